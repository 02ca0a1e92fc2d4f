/*
 * Decides who is hurt on a play, for how long, and how the narration, the box score and the
 * summary tell it. A player the play has marked takes one path: his severity is regraded, then
 * becomes plays on the sideline or the rest of the game. Without a mark the other path weighs
 * everyone on the field, picks the heaviest and may put him out for games. Both leave their result
 * in `game.injury` and call ApplyInjury once the length is settled. Chance comes from the
 * environment's draws, so moving, adding or skipping a roll changes the outcome of those after it.
 */
#include "engine/injuries/InjuryReport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/condition/FatigueMeters.h"
#include "engine/injuries/InjuryApplication.h"
#include "engine/injuries/InjuryKinds.h"
#include "engine/stats/GameRecords.h"
#include "platform/TextTrim.h"
#include "store/BuiltInPhrases.h"
#include "store/FormationLineups.h"

namespace fb {

namespace {

constexpr int kInjuryNoteWidth = 25;
// The top of the durability scale: Length gives such a player 0, and Weight mostly spares him.
constexpr int kNeverMissesTime = 10;
// A candidate the search keeps turning down is drawn again at most this many
// times; after that the play has no injury, so a roster whose heaviest
// weights all fall on protected players cannot hold the game up.
constexpr int kMaxWeightRedraws = 100;
// These three limits drop optional remarks once the narration script has grown to that many lines;
// the lines that carry the injury itself are added regardless.
constexpr int kFewerLinesThanForPhrase = 15;
constexpr int kFewerLinesThanForRemark = 40;
constexpr int kFewerLinesThanForSeasonEnd = 12;
constexpr int kPhraseVariants = 20;
constexpr int kShakenUpPhrase = 190;
constexpr int kLastTimeoutSecond = 119;
constexpr int kMostRestPlays = 30;
constexpr int kMostRestPlaysStrong = 25;

// Entry 0 is empty so that the quarter is the index; the constructor clamps the quarter to 1-8
// before it looks here.
constexpr std::array<std::string_view, 9> kPeriodOrdinals{"", "1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th"};

// These severities cost a few plays and go to RestForAWhile; the others go to SitOut.
bool IsShortSeverity(std::string_view severity) {
  return severity == "BREATHER" || severity == "ONE-PLAY" || severity == "BELL-RUNG";
}

// The player the routine reports on.
struct Hurt {
  int side = 0;
  int player = 0;
  int formationSlot = 0;  // 0 when he is not in the current formation
  bool offense = false;
};

class InjuryReporter {
 public:
  InjuryReporter(Game& game, GameEnvironment& env, InjuryReportState& report)
      : game_(game), env_(env), report_(report), s_(game.situation) {
    const int quarter = s_.Quarter;
    ordinal_ = kPeriodOrdinals[static_cast<std::size_t>(std::clamp(quarter, 1, 8))];
    const std::string clock = TimeText(s_.ClockSeconds);
    clockText_ = clock.size() > 5 ? clock.substr(clock.size() - 5) : clock;
    // The plays left are reckoned at one per 30 seconds, plus 30 for each full quarter still to
    // come. In the second quarter with 600 seconds left that is 20 + 60 = 80. The floor of 10
    // keeps a late injury from lasting no plays at all.
    int plays = s_.ClockSeconds / 30;
    if (quarter == 1) plays += 90;
    if (quarter == 2) plays += 60;
    if (quarter == 3) plays += 30;
    playsLeft_ = std::max(plays, 10);
  }

  void Run() {
    if (report_.MarkedInjury == 1)
      ReportMarkedInjury();
    else
      SearchTheField();
  }

 private:
  int Roll(int n) { return env_.draws.Roll(static_cast<std::int16_t>(n)); }
  double Random() { return env_.draws.Real(); }
  // Ten is the one losing number, so this holds for rolls of 1 to 9.
  bool NineInTen() { return Roll(10) < 10; }

  PlaySide& SideOf(const Hurt& h) { return game_.Side(h.side); }
  PlayerBlock& Block(const Hurt& h) { return SideOf(h).players[h.player]; }
  PlayerStatLine& Stats(const Hurt& h, StatsKindCode set) { return PlayerStats(SideOf(h), set, h.player); }
  int Durability(const Hurt& h) { return std::clamp<int>(Block(h).depth.durabilityRating, 0, kNeverMissesTime); }
  // The grade is a letter handled as its character code, which lets it be compared with numbers:
  // 'c' is 99, 'd' 100 and 'e' 101.
  int Grade(const Hurt& h) { return Block(h).depth.durabilityQualifier; }
  // A negative balance of games owed counts as none.
  int GamesToMiss(const Hurt& h) { return std::max<int>(SideOf(h).load.GamesOwed[h.player], 0); }
  int DisplayCode(const Hurt& h) const { return h.side == s_.DefenseSide ? 1 : 0; }

  std::string LastName(const Hurt& h) { return LastNameOf(SideOf(h), h.player); }
  std::string PlayerText(const Hurt& h) {
    const PlayerRecord& p = Block(h).player;
    const std::string& position = h.side == s_.OffenseSide ? p.offensePosition : p.defensePosition;
    return LastName(h) + " (" + std::string(TrimBlanks(position)) + ")";
  }

  void AddLine(const Hurt& h, std::string line) { AppendNarrationLine(game_, std::move(line), DisplayCode(h)); }
  // Overwrites the last line, or adds one to an empty script.
  void ReplaceLastLine(const Hurt& h, std::string line) {
    if (NarrationLineCount(game_) < 1) {
      AddLine(h, std::move(line));
      return;
    }
    game_.narration.Replace(std::move(line));
  }
  void ExtendLastLine(const Hurt& h, std::string_view text) {
    if (NarrationLineCount(game_) < 1) {
      AddLine(h, std::string(text));
      return;
    }
    ScriptText& line = game_.narration.Current().text;
    // Trailing blanks go first so that the added text, which brings its own leading blank, follows
    // the last word directly.
    line = std::string(TrimRightBlanks(line)) + std::string(text);
  }

  // The box-score line: quarter, clock, team and name in 25 characters,
  // then the status.
  void AddInjuryNote(const Hurt& h, std::string_view status) {
    // The blanks in front right-align the clock in six characters: "9:05" becomes "  9:05" and
    // "12:05" becomes " 12:05".
    const std::string clock = "      " + clockText_;
    const std::string prefix = std::to_string(s_.Quarter) + clock.substr(clock.size() - 6) + " " +
                               AbbreviationField(SideOf(h)) + " " + LastName(h);
    game_.tables.InjuryNotes[h.side].push_back(FitText(prefix, kInjuryNoteWidth) + std::string(status));
  }

  void AddSummaryEntry(const Hurt& h, std::string_view tail) {
    std::string& list = game_.tables.PlayInjuryList;
    // The list gathers the game's injuries in one string, parted by commas. The caller's tail
    // closes the bracket, as in "2nd-Name (ABC-temp)".
    if (!TrimBlanks(list).empty()) list += ", ";
    list += std::string(ordinal_) + "-" + LastName(h) + " (" +
            std::string(TrimRightBlanks(SideOf(h).team.abbreviation)) + std::string(tail);
  }

  void SetStatusLetter(const Hurt& h, std::string letter) { Block(h).depth.injuryStatus = std::move(letter); }

  void SetPeriodEndText(const Hurt& h) {
    game_.marks.PeriodEndText =
        LastName(h) + " is injured on the play for " + std::string(TrimBlanks(SideOf(h).team.city));
  }

  // Season and game snaps over the team's plays while he was on the roster,
  // on the side of the ball his team has now.
  double SnapShare(const Hurt& h) {
    const PlayerDepthRecord& d = Block(h).depth;
    const bool offense = h.side == s_.OffenseSide;
    const IntegerCounter& snaps = offense ? d.offensivePlays : d.defensivePlays;
    const IntegerCounter& plays = offense ? d.teamOffensivePlays : d.teamDefensivePlays;
    const int gamePlays = offense ? TeamOffensivePlaysInGame(SideOf(h), h.player)
                                  : TeamDefensivePlaysInGame(SideOf(h), h.player);
    // The 0.01 prevents a division by zero before his team has run a play. It also pulls the share
    // slightly down: 450 snaps of 500 plays give 0.89998, just short of the 0.9 that RestPlays
    // asks for.
    return (snaps[kSeasonElement] + snaps[kGameElement]) / (plays[kSeasonElement] + gamePlays + 0.01);
  }

  bool IsBallCarrier(const Hurt& h) const { return h.side == s_.OffenseSide && game_.offense.BallCarrier == h.player; }

  // A player the play marked as hurt: his grade and workload may change the
  // severity, which decides how long he sits.

  void ReportMarkedInjury() {
    InjuryState& injury = game_.injury;
    Hurt h;
    h.side = report_.MarkedInjurySide;
    h.player = report_.MarkedInjuryPlayer;
    // A mark that names no real side or roster slot is dropped before anything is changed.
    if (h.side < 1 || h.side > 2 || h.player < 1 || h.player > kMaxPlayerSlot) return;
    h.offense = h.side == s_.OffenseSide;
    // The length is cleared so that an old one cannot stand: on this path only SitOut sets it, to
    // 1, for a player who is out for the game.
    injury.InjuryLength = 0;
    injury.InjuredSide = h.side;
    injury.InjuredPlayer = h.player;
    ++report_.GameInjuryCount[h.side][h.player];
    SetStatusLetter(h, "");

    std::string severity = std::string(TrimBlanks(injury.InjurySeverity));
    // Both steps edit the severity in place. The workload is judged last, so it can turn even a
    // freshly softened grade into "OUT", and the result is stored before the injury is told and
    // applied.
    GradeSeverity(h, severity);
    HeavyUse(h, severity);
    injury.InjurySeverity = severity;

    // The telling must come before the rest or the sit-out, since RestForAWhile adds its number of
    // plays to the last line spoken.
    TellMarkedInjury(h, severity);
    if (IsShortSeverity(severity))
      RestForAWhile(h, severity);
    else
      SitOut(h, severity);
    if (severity != "BREATHER") SetPeriodEndText(h);
    ApplyInjury(game_, env_);
    injury.InjuryOnPlay = true;
  }

  void GradeSeverity(const Hurt& h, std::string& severity) {
    const bool quarterback = TrimBlanks(Block(h).player.offensePosition) == "QB";
    const bool marked = IsShortSeverity(severity);
    // An 'e' player's longer severity, "OUT" included, is thrown away and drawn anew. The rolls
    // are independent and a later hit overrides an earlier one, so the rarest and worst result
    // wins.
    if (!marked && Grade(h) == 'e') {
      severity = "BELL-RUNG";
      if (Roll(3) == 1) severity = "BREATHER";
      if (Roll(50) == 1) severity = "PROBABLE";
      if (Roll(200) == 1) severity = "QUESTIONABLE";
      // A quarterback's result is softened again, up to two steps. From "QUESTIONABLE" he ends on
      // "BELL-RUNG" 81 times in 100, on "PROBABLE" 9 times, and stays as he was 10 times.
      if (quarterback) {
        if (severity == "QUESTIONABLE") {
          if (NineInTen()) {
            severity = "PROBABLE";
            if (NineInTen()) severity = "BELL-RUNG";
          }
        } else if (severity == "PROBABLE") {
          if (NineInTen()) {
            severity = "BREATHER";
            if (NineInTen()) severity = "BELL-RUNG";
          }
        } else if (severity == "BREATHER") {
          if (NineInTen()) severity = "BELL-RUNG";
        }
      }
    }
    // The sum is 99 or 100, so 'c' and 'd' each match half the time and go on to a possible
    // worsening. An 'e' is 101 and cannot match, which keeps the softening above and the worsening
    // below apart.
    if (Grade(h) != Roll(2) + 98) return;
    // `marked` still tells of the severity before any grading. A short one rises here in one case
    // of five, and one in ten of those goes on to "QUESTIONABLE".
    if (marked) {
      if (Roll(5) == 1) {
        severity = "PROBABLE";
        if (Roll(10) == 1) severity = "QUESTIONABLE";
      }
    } else if (severity == "PROBABLE") {
      if (Roll(5) == 1) {
        severity = "QUESTIONABLE";
        if (Roll(5) == 1) severity = "DOUBTFUL";
      }
    } else if (severity == "QUESTIONABLE") {
      if (Roll(10) == 1) severity = "DOUBTFUL";
    }
  }

  // A player worn down by a season of snaps is out for the game.
  void HeavyUse(const Hurt& h, std::string& severity) {
    // The three rolls are taken before the test, so they are drawn whoever the player is and
    // whatever the first one gives.
    const bool chosen = Roll(3) == 1;
    const bool played = Stats(h, StatsKindCode::ReplaySeason).games >= Roll(4);
    const bool worn = Block(h).depth.defensivePlays[kSeasonElement] >= Roll(50);
    if (!chosen || !played || !worn || severity == "OUT") return;
    const int grade = Grade(h);
    if (grade != 'c' && grade != 'd') return;
    // The weaker grade needs a smaller share of the snaps. If Random() gives 0.2 the bounds are
    // 0.44 for 'c' and 0.69 for 'd', so a share of 0.5 ends the game for the first but not for the
    // second.
    const double bound = grade == 'c' ? 0.4 + 0.2 * Random() : 0.65 + 0.2 * Random();
    if (SnapShare(h) > bound) severity = "OUT";
  }

  void TellMarkedInjury(const Hurt& h, const std::string& severity) {
    const std::string text = PlayerText(h);
    if (severity == "BELL-RUNG") {
      AddLine(h, text + " got his bell rung");
    } else if (severity == "BREATHER" || severity == "ONE-PLAY") {
      const int pick = Roll(10);
      AddLine(h, text + (pick <= 2   ? " is jogging off"
                         : pick <= 4 ? " is leaving the field"
                         : pick == 5 ? " is coming out"
                                     : " to the sideline"));
      // The extra phrase comes at most half the time. Its number is 190 or 191, and one time in
      // five the text is read from the editable table instead of the built-in one.
      if (Roll(2) == 1 && NarrationLineCount(game_) < kFewerLinesThanForPhrase) {
        const int id = kShakenUpPhrase + Roll(2) - 1;
        AddLine(h, Roll(5) == 1 ? EditablePhrase(id) : std::string(BuiltInPhrase(id)));
      }
    } else {
      const int pick = Roll(10);
      // The default stands for picks 3 and 10, which none of the tests below names.
      std::string_view walk = " is limping off";
      if (pick == 1) walk = " is walking off";
      if (pick == 2) walk = " is hobbling off";
      if (pick == 4) walk = " is slow getting up";
      if (pick == 5 || pick == 9) walk = " is shaken up";
      if (pick == 6) walk = " coming out";
      if (pick == 7) walk = " to the sideline";
      if (pick == 8) walk = " is jogging off";
      AddLine(h, text + std::string(walk));
    }
    // One roll serves all three severities, and the chance of this remark falls as the injury gets
    // worse: 25, 15 and 5 in 100.
    const int look = Roll(100);
    const bool mayNeedALook = (severity == "PROBABLE" && look <= 25) || (severity == "QUESTIONABLE" && look <= 15) ||
                              (severity == "DOUBTFUL" && look <= 5);
    if (mayNeedALook) AddLine(h, Roll(10) == 1 ? "he may need to get re-taped" : "they'll need to take a look at him");
  }

  // A variant of the league's phrase table; one too short to say reads as
  // the built-in text.
  std::string EditablePhrase(int id) {
    std::string text(TrimBlanks(env_.program.phrases.Variant(id, Roll(kPhraseVariants))));
    if (text.size() < 3) text = std::string(BuiltInPhrase(id));
    return text;
  }

  // "PROBABLE", "QUESTIONABLE", "DOUBTFUL" and "OUT": a part of the game or
  // the rest of it.
  void SitOut(const Hurt& h, const std::string& severity) {
    PlaySide& side = SideOf(h);
    const std::string text = PlayerText(h);
    InjuryState& injury = game_.injury;
    // The share is taken of the plays left in the game. With 80 left, "PROBABLE" sits 24 plays,
    // "QUESTIONABLE" 56 and "DOUBTFUL" 96, which is more than the estimate of what remains.
    struct Partial {
      std::string_view severity;
      double share;
      std::string_view line;
      std::string_view narration;
      std::string_view letter;
      std::string_view box;
    };
    static constexpr std::array<Partial, 3> kPartials{{
        {"PROBABLE", 0.3, "his return is probable", " - return probable", "P", "Probable"},
        {"QUESTIONABLE", 0.7, "his return is questionable", " - return questionable", "Q", "Questionable"},
        {"DOUBTFUL", 1.2, "his return is doubtful", " - return doubtful", "D", "Doubtful"},
    }};
    for (const Partial& p : kPartials) {
      if (severity != p.severity) continue;
      side.playsOut[h.player] = static_cast<std::int16_t>(std::lround(p.share * playsLeft_));
      AddLine(h, std::string(p.line));
      injury.InjuryNarration = text + std::string(p.narration);
      AddSummaryEntry(h, "-temp)");
      SetStatusLetter(h, std::string(p.letter));
      if (TempInjuryInBox()) AddInjuryNote(h, p.box);
      return;
    }
    // "OUT", and a severity of no kind the routine knows, end his game.
    side.playsOut[h.player] = 0;
    AddLine(h, Roll(10) <= 3 ? "he won't return" : "out for the game");
    AddSummaryEntry(h, "-game)");
    // The case of the letter matters: the part-game entries use capitals, while this one and those
    // of RecordGamesOut are lower case, the form the injury history compares with.
    SetStatusLetter(h, "o");
    injury.InjuryLength = 1;
    if (TempInjuryInBox()) AddInjuryNote(h, "Out");
  }

  bool TempInjuryInBox() const { return env_.program.setup.record.PartialGameInjuriesInBox != 0; }

  // "BREATHER", "BELL-RUNG" and "ONE-PLAY": a few plays on the sideline, by
  // the play and his workload, announced to the nearest step.
  void RestForAWhile(const Hurt& h, const std::string& severity) {
    int plays = severity == "ONE-PLAY" ? Roll(3) : RestPlays(h);
    // A short rest is often called a single play: 1 always passes this test, 2 passes on a roll of
    // 2 or 3, and 3 only on a 3.
    const bool atMostFew = plays <= Roll(3);
    int step = 1;
    if (plays > 0 && !atMostFew) {
      const int bound = Roll(5);
      // The random bound shifts the limits between steps. A rest of 12 becomes 10 with a bound of
      // 2 or more and 15 with a bound of 1. As RestPlays gives 30 at most, the last step catches
      // everything above.
      step = plays <= bound + 5    ? 5
             : plays <= bound + 10 ? 10
             : plays <= bound + 15 ? 15
             : plays <= bound + 20 ? 20
                                   : 25;
    }
    // The rounded figure is what he really sits, so the count stored and the count announced
    // agree.
    plays = step;
    SideOf(h).playsOut[h.player] = static_cast<std::int16_t>(plays);
    ExtendLastLine(h, plays == 1 ? " (about 1 play)" : " (about " + std::to_string(plays) + " plays)");
    game_.injury.InjuryNarration = PlayerText(h) + (severity == "ONE-PLAY" ? " - will return." : " - will return");
    SetStatusLetter(h, "R");
    if (TempInjuryInBox()) AddInjuryNote(h, plays == 1 ? "1 Play" : std::to_string(plays) + " Plays");
  }

  // A base rest, then five plays more for each sign of a heavy load: a ball
  // carrier used beyond his real season's pace, a defender sent on blitz
  // after blitz, a weak constitution, a player who is hardly ever off the
  // field. Late in the game the rest is shorter, since there is less of it.
  int RestPlays(const Hurt& h) {
    const PlayResult& r = game_.result;
    int plays = Roll(5);
    // The two rolls together give a base of 3 to 13 plays.
    plays += Roll(7) + 1;
    const bool longGain = IsBallCarrier(h) && ((r.PlayKind == kPlayKindPass && r.PlayYards > 35) ||
                                               (r.PlayKind == kPlayKindRun && r.PlayYards > 25));
    // A carrier winded by a long gain starts from one play instead, though the signs of heavy load
    // below can still add to it.
    if (longGain) plays = 1;

    const PlayerStatLine& real = Stats(h, StatsKindCode::RealSeason);
    const PlayerStatLine& now = Stats(h, StatsKindCode::CurrentGame);
    // At least one game is assumed, so that a player without a real season does not divide by
    // zero.
    const double realGames = std::max<int>(real.games, 1);
    // With 160 real carries in 16 games the pace is 10; on a roll of 2 his 13th carry today is the
    // first to count as too many.
    if (IsBallCarrier(h) && r.PlayKind == kPlayKindRun &&
        now.rushingAttempts > real.rushingAttempts / realGames + Roll(3))
      plays += 5;
    if (IsBallCarrier(h) && r.PlayKind == kPlayKindPass && now.receptions > real.receptions / realGames + Roll(2))
      plays += 5;
    if (!h.offense && Block(h).depth.blitzes[kGameElement] >= Roll(3) + 3) plays += 5;
    if (Grade(h) == 'c') plays += 5;
    if (SnapShare(h) >= 0.9) plays += 5;

    plays = std::min(plays, Grade(h) == 'e' ? kMostRestPlaysStrong : kMostRestPlays);
    // Quarters past the fourth count as late too. The limits tighten in turn, so 50 seconds leave
    // at most 5 plays, and the rounding in RestForAWhile does not lift a rest over 15, 10 or 5
    // back above its limit.
    if (s_.Quarter >= 4) {
      if (s_.ClockSeconds <= 300) plays = std::min(plays, 15);
      if (s_.ClockSeconds <= 180) plays = std::min(plays, 10);
      if (s_.ClockSeconds <= 60) plays = std::min(plays, 5);
    }
    return plays;
  }

  // No mark: the 22 players on the field are weighed by the games their real
  // season says they still miss, and the heaviest may be hurt for games.

  void NoInjury() {
    // Only the flag and the length are cleared; the injured side and player keep what they last
    // held, so the flag says whether they apply to this play.
    game_.injury.InjuryOnPlay = false;
    game_.injury.InjuryLength = 0;
  }

  std::string_view OffenseSlotLabel(int formationSlot) {
    // The formation is clamped to the table, but the slot is not: callers pass slots that
    // OnTheField numbered from 1.
    const int formation = std::clamp(game_.offense.OffenseFormation, 1, kOffenseFormationCount);
    return kFormationTables.offenseSlotPositions[static_cast<std::size_t>(
        EffectiveOffenseFormationOf(game_.Offense(), formation))][static_cast<std::size_t>(formationSlot)];
  }

  // The slots of the current formations, the offence's first.
  std::array<Hurt, 2 * kFormationSlotCount> OnTheField() {
    std::array<Hurt, 2 * kFormationSlotCount> field{};
    const int offenseFormation = std::clamp(game_.offense.OffenseFormation, 1, kOffenseFormationCount);
    const int defenseFormation = std::clamp(game_.defense.DefenseFormation, 1, kDefenseFormationCount);
    for (int k = 1; k <= kFormationSlotCount; ++k) {
      // The lineups count from 1 and the array from 0. An empty place keeps its entry here and is
      // passed over by HeaviestWeight.
      const auto at = static_cast<std::size_t>(k - 1);
      field[at] = {s_.OffenseSide, game_.Offense().offenseLineups[offenseFormation][k], k, true};
      field[at + kFormationSlotCount] = {s_.DefenseSide, game_.Defense().defenseLineups[defenseFormation][k], k, false};
    }
    return field;
  }

  std::int64_t Weight(const Hurt& h) {
    const PlayerStatLine& real = Stats(h, StatsKindCode::RealSeason);
    const PlayerStatLine& replay = Stats(h, StatsKindCode::ReplaySeason);
    const PlayerStatLine& now = Stats(h, StatsKindCode::CurrentGame);
    const int toMiss = GamesToMiss(h);
    const int durability = Durability(h);
    const std::string_view label = h.offense ? OffenseSlotLabel(h.formationSlot) : std::string_view();

    // Games owed lead the weight and low durability adds to it. With 2 owed and durability 6,
    // rolls of 3 and 5 give 30 + 5 = 35.
    std::int64_t w = std::int64_t{Roll(2 * toMiss)} * 10;
    w += Roll(15 - durability);
    // These factors mark a player who has already appeared about as often as in his real season.
    // With 12 games in both, the first test passes and the second only on a roll of 1; together
    // they turn 35 into 10,500.
    if (replay.games + 1 >= real.games) w *= 10;
    if (replay.games + 1 >= real.games + Roll(3)) w *= 30;
    // The factors can stack to 300,000 for a back, which is why the weight is 64 bits wide.
    const bool heavyRusher = real.rushingAttempts + Roll(20) < replay.rushingAttempts + now.rushingAttempts;
    if (label == "RB" && replay.games + 1 >= real.games && heavyRusher) w *= 100;
    const bool owesGames = toMiss >= Roll(7);
    if ((label == "RB" || label == "WR") && owesGames) w *= 10;
    w += 3;
    const bool spared = Roll(10) < 10;
    // 'd' and 'e' pass whatever the roll, 'c' half the time. A player of top durability who owes
    // nothing then drops to 0 in nine cases of ten, yet the last roll leaves him a small weight,
    // so he can still be the heaviest of a light field.
    const bool strong = Grade(h) >= Roll(2) + 98;
    if (spared && durability == kNeverMissesTime && strong && toMiss == 0) w = 0;
    return w + Roll(10);
  }

  // The heaviest weight of the players on the field, or none when no slot
  // holds a player.
  Hurt HeaviestWeight() {
    Hurt best;
    // Starting below zero lets the first real player in, even at weight 0. On equal weights the
    // earlier slot wins, which favours the offence.
    std::int64_t bestWeight = -1;
    for (const Hurt& h : OnTheField()) {
      if (h.player < 1 || h.player > kMaxPlayerSlot) continue;
      const std::int64_t w = Weight(h);
      if (w > bestWeight) {
        bestWeight = w;
        best = h;
      }
    }
    return best;
  }

  bool TurnedDown(const Hurt& h) {
    if (!h.offense || SideOf(h).team.levelCode == "D") return false;
    const std::string_view label = OffenseSlotLabel(h.formationSlot);
    if (label != "QB" && label != "RB" && label != "WR") return false;
    // A quarterback, back or receiver is let through only one time in ten. The caller then weighs
    // the whole field again, so the next candidate may be somebody else or the same man.
    return NineInTen();
  }

  // The games he missed in his real season as this league counts a season.
  double RealMissed(const Hurt& h) {
    const PlaySide& side = SideOf(h);
    const PlayerStatLine& real = Stats(h, StatsKindCode::RealSeason);
    const int seasonLength = side.load.SeasonGames;
    const int year = real.seasonYearByte + kSeasonYearByteBase;
    // Durability is read as tenths of a season missed: at 7, with EraGames giving 16, the figure
    // is 3 * 16 / 10 = 4.8. The smaller of this and his real absences counts, unless alternate
    // reality mode takes the figure alone.
    const double durabilityFigure = (10 - Durability(h)) * env_.era.EraGames(1, year) / 10.0;
    double missed = std::min<double>(seasonLength - real.games, durabilityFigure);
    if (env_.rules.AlternateRealityMode == 1) missed = durabilityFigure;
    // The result is brought to the league's own season length: 4.8 games of 16 become 2.4 in a
    // league that plays 8. Lengths of 4 or fewer are not scaled.
    if (env_.rules.GamesPerSeason > 4 && seasonLength > 4)
      missed *= static_cast<double>(env_.rules.GamesPerSeason) / seasonLength;
    return missed;
  }

  int ReplayMissed(const Hurt& h) {
    const PlaySide& side = SideOf(h);
    // Absences are the games his team has played less those he appeared in; a playoff folder adds
    // the ones brought over from before. That array counts from 0, hence the slot less one.
    int missed = side.load.SideGamesPlayed - Stats(h, StatsKindCode::ReplaySeason).games;
    if (env_.rules.IsPlayoffFolder == 1)
      missed += side.plan.UsageBaseGamesMissed[static_cast<std::size_t>(h.player - 1)];
    return missed;
  }

  // Games out, this one included, by his real season's missed games.
  int Length(const Hurt& h, double& realMissed, int replayMissed) {
    const PlaySide& side = SideOf(h);
    const LeagueRulesRecord& rules = env_.rules;
    const int toMiss = GamesToMiss(h);
    const int durability = Durability(h);
    const int seasonLength = side.load.SeasonGames;
    const bool limit = rules.LimitGamesMissed != 0;

    // Moves the length by -2 to +2. The first roll is held in a variable because the order of two
    // calls within one expression is not fixed, and the draws have to come in a set order.
    const auto give = [this](int& l) {
      const int more = Roll(3);
      l = l + more - Roll(3);
    };
    // The start is this game plus the games he still owes. Rolls nudge it, then come the caps:
    // nine times in ten 1 once he has missed his share, 1 if he owes nothing, 0 at top durability,
    // and for a quarterback no more than he owes plus this game.
    int l = toMiss + 1;
    if (Roll(3) == 1) give(l);
    l = std::max(l, 1);
    if (realMissed >= Roll(3)) ++l;
    if (l >= Roll(5) + 5) give(l);
    const bool spared = NineInTen();
    if (l > 1 && replayMissed >= realMissed && spared) l = 1;
    l = std::max(l, 0);
    if (toMiss == 0 && l > 1) l = 1;
    if (durability == kNeverMissesTime) l = 0;
    if (TrimBlanks(Block(h).player.offensePosition) == "QB" && l > toMiss + 1) l = toMiss + 1;
    if (realMissed == 0) {
      l = std::min(l, 1);
      if (Roll(5) == 1) l = 0;
    }
    if (rules.GamesPerSeason > 4 && seasonLength > 4) {
      const double factor = static_cast<double>(rules.GamesPerSeason) / seasonLength;
      // Adding a half before the floor rounds to the nearest whole game.
      l = static_cast<int>(std::floor(l * factor + 0.5));
      realMissed *= factor;
    }
    const bool restOfSeason = l >= seasonLength - side.load.SideGamesPlayed;
    // An injury that already covers the rest of the season may run on past it. Durability 6 or
    // less always passes this first test and 10 never does; each further roll is likelier to add
    // games the lower his durability.
    if (Roll(4) + 5 >= durability && restOfSeason) {
      if (Roll(9) >= durability) l += Roll(3);
      if (Roll(7) >= durability) l += Roll(7);
      for (int k : {7, 5, 3}) {
        const bool half = Roll(2) == 1;
        if (Roll(k) >= durability && half) l += Roll(10);
      }
    }
    if (limit && l > 1) {
      if (replayMissed >= realMissed) l = 1;
      // With the limit on, the length is cut to what his real season leaves him. At 4.8 real and 2
      // replay games missed, a length of 6 becomes floor(3.8) = 3; the next line keeps at least
      // this game.
      if (l + replayMissed >= realMissed + 1) l = static_cast<int>(std::floor(realMissed - replayMissed + 1));
      l = std::max(l, 1);
    }
    // A very long absence is drawn anew between 22 and 40, so the extensions above cannot pile up
    // without end.
    if (l > Roll(10) + 20) {
      l = Roll(10);
      l += Roll(10) + 20;
    }
    return l;
  }

  bool Injured(const Hurt& h, double realMissed, int replayMissed, int length) {
    const bool spared = NineInTen();
    // A player who has missed as many games as he really did is let off nine times in ten; one who
    // really missed less than a single game does not get this relief.
    if (realMissed >= 1 && replayMissed >= realMissed && spared) return false;
    const PlaySide& side = SideOf(h);
    int carrying = 0;
    for (int p = 1; p <= kMaxPlayerSlot; ++p) {
      const PlayerRecord& player = side.players[p].player;
      // Counts the team's players who already carry games out; a side whose team number is 0
      // counts none.
      if (side.teamNumber != 0 && player.teamNumber == side.teamNumber && player.injuryGames != 0) ++carrying;
    }
    const int played = side.load.SideGamesPlayed;
    const bool early = Roll(3) < played;
    const bool fewHurt = carrying < Roll(3) + 3;
    const bool notNow = Roll(2) != 1;
    const bool notTooMany = carrying < Roll(5) + 5;
    const bool notNowEither = Roll(2) != 1;
    // The more players a team has out, the likelier the injury is dropped. With 3 or fewer it
    // passes; with 10 or more the second half rests on one even roll, so about half are dropped.
    // After four games `early` is certain and only that second half still decides.
    if (!((early || fewHurt || notNow) && (notTooMany || notNowEither))) return false;
    return length <= 1 || !SlotVacated(h);
  }

  // A player filling in for a sidelined one is not hurt in his place.
  bool SlotVacated(const Hurt& h) {
    const PlaySide& side = SideOf(h);
    const int formation = h.offense ? std::clamp(game_.offense.OffenseFormation, 1, kOffenseFormationCount)
                                    : std::clamp(game_.defense.DefenseFormation, 1, kDefenseFormationCount);
    for (int p = 1; p <= kMaxPlayerSlot; ++p) {
      const InjurySavedPlaces& saved = side.injurySaved[p];
      const int vacated = h.offense ? saved.InjurySavedOffenseSlot[formation] : saved.InjurySavedDefenseSlot[formation];
      // Slots on this path start at 1, so a saved place of 0 matches nobody.
      if (vacated == h.formationSlot) return true;
    }
    return false;
  }

  void SearchTheField() {
    Hurt h;
    for (int redraw = 0;; ++redraw) {
      h = HeaviestWeight();
      if (h.player == 0) return NoInjury();
      if (!TurnedDown(h)) break;
      // The first draw and a hundred redraws are allowed, after which the play goes by without an
      // injury.
      if (redraw == kMaxWeightRedraws) return NoInjury();
    }
    double realMissed = RealMissed(h);
    const int replayMissed = ReplayMissed(h);
    int length = Length(h, realMissed, replayMissed);
    if (!Injured(h, realMissed, replayMissed, length)) return NoInjury();

    InjuryState& injury = game_.injury;
    injury.InjuredSide = h.side;
    injury.InjuredPlayer = h.player;
    injury.InjuryLength = length;
    // The kind is picked before the telling, which names the body part from it.
    PickInjuryType(game_, env_);
    // A length the real season put at nothing is still an injury, but an
    // unannounced one.
    if (length > 0) TellSearchedInjury(h, length);
    // From here the injury costs at least this game and the next one, so RecordGamesOut has a week
    // or more to write. The telling above still got the length as drawn.
    length = std::max(length, 2);
    injury.InjuryLength = length;
    RecordGamesOut(h, length);
    ChargeInjuryTimeout(h);
    ApplyInjury(game_, env_);
    injury.InjuryOnPlay = true;
  }

  void TellSearchedInjury(const Hurt& h, int length) {
    const std::string text = PlayerText(h);
    static constexpr std::array<std::string_view, 8> kDown{"someone is down",
                                                           "injured player on the field",
                                                           "injury on the field",
                                                           "injury timeout",
                                                           "injury down on the field",
                                                           "we have an injured player",
                                                           "someone is getting up slowly",
                                                           "there's an injury on the field"};
    // The roll goes to 10 but there are eight lines, so the last of them takes 8, 9 and 10 and is
    // heard three times as often as each other.
    AddLine(h, std::string(kDown[static_cast<std::size_t>(std::min(Roll(10), 8) - 1)]));
    AddLine(h, "It's " + text + ", " + std::string(BodyPartText(game_.injury.InjuryKind)));

    // At most one remark stays in the script: the first is added, and a graver one found further
    // down overwrites it.
    bool remarked = false;
    const auto remark = [&](std::string line) {
      if (remarked)
        ReplaceLastLine(h, std::move(line));
      else
        AddLine(h, std::move(line));
      remarked = true;
    };
    if (length >= Roll(3) + 2 && NarrationLineCount(game_) < kFewerLinesThanForRemark) {
      const int pick = Roll(10);
      remark(pick <= 3 ? "this doesn't look good" : pick <= 5 ? "he doesn't look good" : "this looks bad");
    }
    const int gamesPlayed = SideOf(h).load.SideGamesPlayed;
    const bool long4 = length >= Roll(4) + 4;
    // Ten games played and a length of 8 make 18, which is enough on rolls of 1 to 4.
    const bool lateInSeason = gamesPlayed + length >= Roll(10) + 14;
    if (long4 && lateInSeason && NarrationLineCount(game_) < kFewerLinesThanForSeasonEnd) {
      const int pick = Roll(3);
      remark(pick == 1   ? "this may end the season for " + text
             : pick == 2 ? "could be season ending for " + text
                         : text + " may have just seen his season end");
    }
    // Beyond 16 to 22 games the length alone is enough, whatever the date in the season and
    // however long the script already is.
    if (length > Roll(7) + 15) {
      const int pick = Roll(3);
      remark(pick == 1   ? "this should end the season for " + text
             : pick == 2 ? "should be season ending for " + text
                         : text + " just ended his season");
    }
  }

  void RecordGamesOut(const Hurt& h, int length) {
    const int weeks = length - 1;
    const std::string text = PlayerText(h);
    AddLine(h, length == 2 ? "Out this game plus next week" : "Out this game plus" + NumberText(weeks) + " weeks");
    AddInjuryNote(h, "Out" + NumberText(weeks) + (weeks == 1 ? " Week" : " Weeks"));
    game_.injury.InjuryNarration = text + " out this game plus" + NumberText(weeks) + " week(s)-" +
                                   std::string(BodyPartText(game_.injury.InjuryKind));
    std::string& list = game_.tables.PlayInjuryList;
    if (!TrimBlanks(list).empty()) list += ", ";
    list += std::string(ordinal_) + "-" + LastName(h) + " (" +
            std::string(TrimRightBlanks(SideOf(h).team.abbreviation)) + "-" + std::to_string(weeks) + ")";
    // The marker is a single byte, so a length over 255 is held at 255 rather than wrapping round.
    Stats(h, StatsKindCode::CurrentGame).injuryMarker = static_cast<std::uint8_t>(std::clamp(length, 0, 255));
    // The injury check's survey keeps the men marked while their fitness
    // stands: a new mark must move it.
    game_.platoons.MenChanged(h.side);
    static constexpr std::array<std::string_view, 4> kLetters{"p", "q", "d", "o"};
    // The letter is drawn evenly from the four and stored twice, in the depth record and in this
    // game's statistics, so both must get the same one.
    const std::string letter(kLetters[static_cast<std::size_t>(Roll(4) - 1)]);
    SetStatusLetter(h, letter);
    Stats(h, StatsKindCode::CurrentGame).injuryStatus = letter;
    SetPeriodEndText(h);
  }

  // Late in a half a hurt player whose clock would run costs his side a
  // timeout, when it has one.
  void ChargeInjuryTimeout(const Hurt& h) {
    const PlayResult& r = game_.result;
    const bool runOrPass = r.PlayKind == kPlayKindRun || r.PlayKind == kPlayKindPass;
    const bool passStopped = r.PlayKind == kPlayKindPass && r.PassResult != "C" && r.PassResult != "K";
    // A timeout is charged only if the clock would have kept running: a pass with a result other
    // than "C" or "K", a play out of bounds, a fumble state of "D" or a touchdown rules it out.
    const bool clockRuns = !passStopped && !r.OutOfBounds && r.FumbleState != "D" && !s_.TouchdownFlag;
    int& timeouts = s_.TimeoutsLeft[h.side];
    // The clock is the one from before the play, so a play begun with 120 seconds left costs
    // nothing even if it ends with 110. Overtime is not covered.
    if (timeouts <= 0 || !runOrPass || game_.drive.ClockBeforePlay > kLastTimeoutSecond ||
        (s_.Quarter != 2 && s_.Quarter != 4) || !clockRuns)
      return;
    // `timeouts` refers to the side's own counter, so the line below already speaks of the lowered
    // number: from 3 it says 2 remaining.
    --timeouts;
    s_.TimeoutCalled[h.side] = 1;
    game_.statMarks.InjuryTimeoutCharged = 1;
    AddLine(h, std::string(TrimBlanks(SideOf(h).team.city)) + " will be charged a timeout(" + std::to_string(timeouts) +
                   " remaining)");
    // The flag is up only while the fatigue meters are updated, so this one update sees a break in
    // play and later ones do not.
    game_.condition.BreakInPlay = true;
    UpdateFatigueMeters(game_, env_);
    game_.condition.BreakInPlay = false;
  }

  Game& game_;
  GameEnvironment& env_;
  InjuryReportState& report_;
  GameSituation& s_;
  // These three are worked out once in the constructor from the quarter and the clock, and hold
  // for the single play the reporter lives through.
  std::string_view ordinal_;
  std::string clockText_;
  int playsLeft_ = 10;
};

}  // namespace

void ReportPlayInjury(Game& game, GameEnvironment& env, InjuryReportState& report) {
  // A new reporter is made for each call, so what lasts from play to play lives in the game and in
  // `report`.
  InjuryReporter(game, env, report).Run();
}

}  // namespace fb
