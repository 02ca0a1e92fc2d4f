/*
 * Plays the try after a touchdown and sets the game up for what follows it. One short-lived object
 * walks through the steps in order: note how the touchdown was scored, decide whether overtime
 * leaves room for a try, resolve the kick or the two-point play, narrate it, book it, then place
 * the next box. The steps talk to each other through the conversion kind in the game's flow state,
 * which comes in as the try called, is replaced by the result code and is emptied at the end. The
 * sides are not exchanged until the last step, so earlier steps can read the offense as the
 * scoring side.
 */
#include "engine/kicks/ConversionPlay.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "engine/FormulaInputs.h"
#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/Platoons.h"
#include "engine/PlayBox.h"
#include "engine/PlayFilmEntry.h"
#include "engine/PlayLog.h"
#include "engine/clock/PeriodEnd.h"
#include "engine/condition/FatigueMeters.h"
#include "engine/condition/InjuryRecovery.h"
#include "engine/credit/PassRushCredit.h"
#include "engine/formulas/PassFormula.h"
#include "engine/formulas/RunFormula.h"
#include "engine/kicks/ExtraPointKick.h"
#include "engine/penalties/PenaltyResolution.h"
#include "engine/snap/NarrationAdditions.h"
#include "engine/snap/SavedGame.h"
#include "engine/stats/GameRecords.h"
#include "platform/TextTrim.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

constexpr int kTrySpot = 2;
// The gain that scores from the try spot, so it has to agree with kTrySpot.
constexpr int kTwoPointYards = 2;
// Added to the plain run or pass kind once a two-point play is narrated, which keeps it apart from
// an ordinary play in the log.
constexpr int kPlayKindTryOffset = 60;
constexpr int kQuarterbackSlot = 6;
// A sack on the try always costs the same yards; any loss fails the try, so the size matters only
// to what reads PlayYards.
constexpr int kSackYards = -7;
// A completed two-point pass is measured against a plain 10-yard catch.
constexpr double kTryPassYards = 10;
constexpr double kTryPassLongest = 10;
constexpr int kScoringLineWidth = 82;
constexpr int kMaxFilmPlays = 251;
constexpr int kLastQuarter = 4;
// The end of the quarter is looked at from here on down.
constexpr int kQuarterEndWatchSeconds = 165;
// A blocked try's blocker is looked for this long, then taken from the base
// defence.
constexpr int kMaxBlockerDraws = 1000;
constexpr int kBlockerFormations = 7;
// Formation slots from 8 on are the deep backs, who rarely get to a kick.
constexpr int kFrontSlots = 8;
constexpr int kChampionshipGame = 15;
constexpr int kChampionshipLeadLow = 15;
constexpr int kChampionshipLeadHigh = 27;
constexpr int kKickoffFoulOdds = 50;
constexpr int kKickoffFoulClockFloor = 60;
constexpr int kSecondsPerMinute = 60;

bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// Slots count from 1, so 0 and anything above kMaxPlayerSlot mean no usable player. Check before
// indexing players or gameStats with a slot taken from a lineup or a role.
bool ValidSlot(int slot) { return slot >= 1 && slot <= kMaxPlayerSlot; }

// The call must match a listed word exactly; whatever is not listed is played as a run. A new pass
// call has to be added here or its try goes to the run formula.
bool IsPassCall(std::string_view call) {
  return IsOneOf(call, {"SCREEN", "SHORT", "MEDIUM", "LONG", "BOMB", "FLEAFLKR", "HAILMARY", "REVERSEFLEAFLKR",
                        "FAKEPASS", "FAKEPASS-HOLDER", "RBPASS", "PASSTOQB", "TEPASS", "WRPASS"});
}

std::string Abbreviation(const PlaySide& side) { return TrimBlanks(AbbreviationField(side)); }

std::string City(const PlaySide& side) { return std::string(TrimRightBlanks(side.team.city)); }

// The touchdown's own scoring line tells how it was scored, whatever plays
// ran since.
bool ScoredOnInterceptionReturn(std::string_view line) {
  constexpr std::string_view kReturn = "interception return";
  return TrimRightBlanks(line).ends_with(kReturn);
}

// Holds references into the game, so it must not outlive the call that made it. Scorer, return
// flag and drive summary are captured by Start because later steps change what they are read from.
class Conversion {
 public:
  explicit Conversion(GameFlow& flow) : g_(flow.game), env_(flow.env), s_(flow.game.situation), d_(flow.env.draws) {}

  void Run() {
    Start();
    // Only overtime can do away with the try. Start has to come first, since it keeps the drive
    // summary before the drive counters are zeroed below.
    if (s_.Quarter > kLastQuarter) {
      const bool series = SeriesOvertime();
      g_.modes.PossessionOvertime = series ? 1 : 0;
      if (!series) {
        ProfessionalOvertimeTouchdown();
        return;
      }
      auto& count = g_.flow.OvertimeSeriesCount;
      ++count[scorer_];
      s_.DrivePlays = 0;
      g_.flow.DriveSeconds = 0;
      g_.flow.DriveYards = 0;
      // The scorer's series is counted before this test. With one series each and the scorer ahead
      // 30 to 24, the other side has no answer left and the try is skipped; at 30 to 30, or with
      // the counts at 1 and 0, the try is played.
      if (count[1] == count[2] && s_.Score[scorer_] > s_.Score[3 - scorer_]) {
        StampPlayLogScore(g_, env_.league);
        NextBox();
        return;
      }
    }
    SetUp();
    if (kind() != "TRYTWO"sv) {
      const int kicker = Kicker();
      // The kicker's real rate is made over attempted, for example 38 of 40 gives 0.95. No valid
      // kicker, or one without attempts, gives 0 and avoids dividing by zero.
      const PlayerStatLine* real = ValidSlot(kicker) ? &g_.Offense().players[kicker].realSeason : nullptr;
      double rate = real != nullptr && real->extraPointsAttempted > 0
                        ? static_cast<double>(real->extraPointsMade) / real->extraPointsAttempted
                        : 0;
      // From here on the kind holds the result code, F, BK, M or G, in place of the try that was
      // called.
      kind() = ResolveExtraPointKick(g_, env_, rate);
    } else {
      TwoPointPlay();
    }
    NarrateTry();
    BookTry();
    NarrateScore();
    NextBox();
  }

 private:
  std::string& kind() { return g_.flow.ConversionKind; }
  int Kicker() const { return g_.Offense().roles.kicker; }

  // The running score and the clock stand as the touchdown left them.
  void Start() {
    scorer_ = s_.OffenseSide;
    // Must be read before BookTry adds the try to the line, because the test looks at how the line
    // ends.
    interceptionReturn_ = ScoredOnInterceptionReturn(ScoringLine());
    g_.marks.SpokenResult.clear();
    g_.marks.PeriodEndText.clear();
    g_.marks.ConversionTried = 0;
    g_.drive.DisplayOffenseSide = s_.OffenseSide;
    g_.injury.InjurySubstitution = 0;
    g_.drive.ClockAtSnap = s_.ClockSeconds;
    RebuildClockText(g_);

    // Gives plays, yards and time: 8 plays, 75 yards and 245 seconds become "(8-75-4:05) ", the
    // zero being put in for seconds below 10. A drive with no plays leaves the summary empty, and
    // the scoring line then ends without it.
    const int seconds = g_.flow.DriveSeconds;
    if (s_.DrivePlays != 0) {
      driveSummary_ = "(" + std::to_string(s_.DrivePlays) + "-" + std::to_string(g_.flow.DriveYards) + "-" +
                      std::to_string(seconds / kSecondsPerMinute) + ":" +
                      (seconds % kSecondsPerMinute < 10 ? "0" : "") + std::to_string(seconds % kSecondsPerMinute) +
                      ") ";
    }

    g_.offense.NoHuddle = false;
    g_.result.ChallengeKind.clear();
    // PlayIndex is not advanced here; the try writes its traces in the row after it, and the
    // two-point steps use the same row.
    const auto play = static_cast<std::size_t>(s_.PlayIndex + 1);
    g_.log.PlayKindTrace[play] = kPlayKindExtraPoint;
    g_.log.PlayOffenseSideTrace[play] = scorer_;
    // The try is a film play of its own; the film keeps the first 250 plays
    // and the latest one.
    s_.FilmPlayCount = std::min(s_.FilmPlayCount, kMaxFilmPlays - 1) + 1;
    // Holder and kicker are marked as having played even when the try is for two. The mark is set
    // to 1, not added to, so further tries do not count more games.
    PlaySide& offense = g_.Offense();
    for (const int player : {static_cast<int>(offense.roles.holder), Kicker()}) {
      if (ValidSlot(player)) offense.gameStats[player].games = 1;
    }
    g_.narration.cast.KickerName = LastNameOf(offense, Kicker());
    g_.narration.FlagLine = 0;
    g_.narration.NarrationEventLine3 = 0;
    // Only the kick gets its play kind here; a two-point try gets one in TwoPointPlay, once the
    // call shows whether it is a run or a pass.
    if (kind() == "TRYONE"sv) g_.result.PlayKind = kPlayKindExtraPoint;
    // Clamped because the formation is used as an index into the lineups on the next line.
    const int formation = std::clamp(g_.offense.OffenseFormation, 1, kOffenseFormationCount);
    g_.snap.Passer = offense.offenseLineups[formation][kQuarterbackSlot];
  }

  bool SeriesOvertime() const { return env_.rules.IsCollege() || env_.rules.HighSchoolRules != 0; }

  // The touchdown ended the game: no try, only the records of the drive.
  // With no try to stamp it, the touchdown's own row takes the final score.
  void ProfessionalOvertimeTouchdown() {
    // The touchdown's points are already in the score, so the result text shows the final score
    // without anything being booked here.
    EndDrive(g_, TouchdownResultText());
    ClockFirst();
    StampPlayLogScore(g_, env_.league);
    kind().clear();
  }

  void SetUp() {
    SelectActivePlatoons(g_, env_.rules);
    s_.BallSpot = kTrySpot;
    s_.TouchdownFlag = false;
    // The kicking branch never sets the yards, so the touchdown play's gain would otherwise stay
    // in the result.
    g_.result.PlayYards = 0;
    s_.ClockStopped = true;
    // ForeseeKickoffFoul refuses to act while this is set, so an old mark would block a new foul.
    g_.period.PenaltyOnKickoff = 0;
    g_.marks.PlayResultLine = 0;
    g_.penalty.PenaltyYards = 0;
    SetLetterMark(g_.penalty.FoulCategory, 'N');
    g_.penalty.FlagOnPlay = false;
    Show(ScreenUpdate::RefreshGameScreen);
  }

  void TwoPointPlay() {
    PlayResult& r = g_.result;
    const std::string call = g_.offense.OffensivePlayCall;
    r.PlayKind = IsPassCall(call) ? kPlayKindPass : kPlayKindRun;
    // The plain kind stands in the trace only until the narration step writes the raised one over
    // it.
    g_.log.PlayKindTrace[static_cast<std::size_t>(s_.PlayIndex + 1)] = r.PlayKind;
    g_.modes.FormulaPreview = 0;

    if (r.PlayKind == kPlayKindRun) {
      RunResult result;
      ResolveRunPlay(RunPlayInputsFrom(g_, env_), RunMode::Real, d_, &result, &env_.tallies.run);
      r.PlayYards = result.Yards;
      return;
    }

    const PassFormulaFigures figures = PassFormulaFiguresFrom(g_, env_);
    PassWorkFigures five;
    // Without a valid passer the attempts, completions and sacks stay at their defaults instead of
    // being read from a bad slot.
    if (ValidSlot(g_.snap.Passer)) {
      const PlayerStatLine& line = g_.Offense().players[g_.snap.Passer].realSeason;
      five.attempts = line.passAttempts;
      five.completions = line.completions;
      five.sacked = line.timesSacked;
    }
    PassOutcomeFigures out;
    r.PassResult = ResolvePassOutcome(g_, figures.Inputs(), five, call, out, env_.tallies.pass, d_);
    // K is a sack and C a catch. Every other pass result gains nothing, and with 0 yards the try
    // fails.
    if (r.PassResult == "K"sv) {
      r.PlayYards = kSackYards;
      FindSacker(g_, env_);
    } else if (r.PassResult == "C"sv) {
      PassYardageInputs pass;
      pass.CoverageNorm = out.CoverageNorm;
      pass.TargetValue = out.TargetValue;
      pass.CompletionChance = out.CompletionChance;
      PassYardageFigures yardage;
      r.PlayYards = ComputePassYardage(g_, figures.Inputs(), pass, kTryPassYards, kTryPassLongest, yardage,
                                       env_.tallies.pass, d_);
    } else {
      r.PlayYards = 0;
    }
  }

  void Line(std::string text) { AppendNarrationLine(g_, std::move(text), 0); }

  void NarrateTry() {
    ResetNarration(g_);
    const PlaySide& offense = g_.Offense();
    // Taken before the branches below, because the two-point branch replaces the kind with its own
    // result.
    const bool twoPoint = kind() == "TRYTWO"sv;
    Line(twoPoint ? std::string("they're going for two!")
                  : ShortNameOf(offense, Kicker()) + " will try the point after");
    g_.marks.KickLine = 0;

    const std::string result = kind();
    if (result == "F"sv) {
      Line("the snap is fumbled!");
    } else if (result == "BK"sv) {
      NarrateBlock();
    } else if (result == "M"sv) {
      NarrateMiss();
    } else if (result == "G"sv) {
      NarrateGood();
    } else if (twoPoint) {
      NarrateTwoPointPlay();
    }
  }

  void NarrateBlock() {
    PlaySide& defense = g_.Defense();
    const int blocker = FindKickBlocker();
    const std::string name = LastNameOf(defense, blocker);
    // Rolls 1, 2, 5 and 6 give "it's blocked by", 3 and 4 give "the kick is blocked by", and 7 to
    // 10 keep the short opening.
    const int pick = d_.Roll(10);
    std::string opening("blocked by "sv);
    if (pick <= 2 || (pick >= 5 && pick <= 6)) opening = "it's blocked by "sv;
    if (pick >= 3 && pick <= 4) opening = "the kick is blocked by "sv;
    Line(opening + name + "!");
    // The search can end on an empty slot, so the credit is checked. The block goes into both the
    // player's own line and his line for this game, which have to move together.
    if (ValidSlot(blocker)) {
      ++defense.players[blocker].lineStats.kicksBlocked;
      ++defense.gameLineStats[blocker].kicksBlocked;
    }
  }

  // Every try of the search takes all its draws, whoever stands in the slot.
  int FindKickBlocker() {
    const PlaySide& defense = g_.Defense();
    // When the defense has flagged kick blockers, an unflagged player gets through only on a 1 in
    // 100 draw, so the search nearly always runs on until it meets a flagged one.
    const bool noted = defense.load.KickBlockerCount > 0;
    for (int n = 0; n < kMaxBlockerDraws; ++n) {
      const int k = d_.Roll(kFormationSlotCount);
      const int formation = d_.Roll(kBlockerFormations);
      const int player = defense.defenseLineups[formation][k];
      const bool lucky = d_.Roll(100) == 1;
      const bool deepReaches = d_.Roll(3) == 1;
      // The bar runs from 4 to 10. A rating of 7 clears it on rolls 1 to 4, four times in seven;
      // otherwise he needs the 1 in 50 long shot.
      const int bar = d_.Roll(7) + 3;
      const bool longShot = d_.Roll(50) == 1;
      if (!ValidSlot(player)) continue;
      // A flagged blocker is taken at once, with no test of his rating or of how deep he lines up.
      if (defense.load.KickBlockerFlag[player] != 0) return player;
      const bool strong = defense.players[player].ratings.totalDefenseRating >= bar || longShot;
      if ((!noted || lucky) && (k < kFrontSlots || deepReaches) && strong) return player;
    }
    // Last resort after all the draws failed: any slot of formation 1, with no check that a player
    // stands in it.
    return defense.defenseLineups[1][d_.Roll(kFormationSlotCount)];
  }

  // The crossbar comes up one time in three, the upright otherwise.
  std::string UprightLine() { return d_.Roll(3) == 1 ? "it hit the crossbar" : "it hit the upright"; }

  void NarrateMiss() {
    // Colour only: the result stays a miss and is booked as a kick attempt, unlike the F result,
    // which books none.
    if (d_.Roll(300) == 1) {
      Line("the snap is fumbled!");
      Line("but he got the kick off");
      Line("he missed it");
      return;
    }
    // One miss in five first tells where the ball went: left on 1 to 3, right on 4 and 5, off the
    // frame on 6 to 10. The verdict line follows either way.
    if (d_.Roll(5) == 1) {
      const int how = d_.Roll(10);
      if (how <= 3) {
        Line("wide left");
      } else if (how <= 5) {
        Line("wide right");
      } else {
        Line(UprightLine());
      }
    }
    const int verdict = d_.Roll(10);
    Line(verdict <= 3 ? "he missed it!" : verdict <= 5 ? "it's no good" : "no good!");
  }

  void NarrateGood() {
    // One roll decides everything: 1 and 2 are the rare stories, 3 to 100 say "he made it", 101 to
    // 250 "it's good", and the other 350 just "good".
    const int pick = d_.Roll(600);
    if (pick == 1) {
      Line("the snap is fumbled!");
      Line("but he got the kick off");
      Line("it's good!");
    } else if (pick == 2) {
      Line(UprightLine());
      Line("but it's good!");
    } else {
      Line(pick <= 100 ? "he made it" : pick <= 250 ? "it's good" : "good");
    }
  }

  void NarrateTwoPointPlay() {
    PlayResult& r = g_.result;
    const PlaySide& offense = g_.Offense();
    g_.narration.cast.CarrierName = ShortNameOf(offense, g_.offense.BallCarrier);
    g_.snap.PasserName = ShortNameOf(offense, g_.snap.Passer);
    // Runs while PlayKind is still the plain run or pass kind. The offset must come afterwards,
    // since a raised kind no longer equals either constant. The narration builder is optional;
    // without it the try is still decided below.
    if (env_.narration != nullptr) env_.narration->BuildPlayNarration(g_, env_);
    s_.TouchdownFlag = r.PlayYards >= kTwoPointYards;
    g_.log.PlayOffenseSideTrace[static_cast<std::size_t>(s_.PlayIndex + 1)] = s_.OffenseSide;
    LogFormationNames(g_);
    r.PlayKind += kPlayKindTryOffset;
    g_.log.PlayKindTrace[static_cast<std::size_t>(s_.PlayIndex + 1)] = r.PlayKind;
    Line("");
    // The yards alone decide: 2 or more is good, while 1, 0 or a sack's -7 fails.
    kind() = r.PlayYards < kTwoPointYards ? "2NO" : "2YES";
  }

  // The touchdown's line in the scoring summary.
  std::string& ScoringLine() {
    auto& lines = g_.tables.ScoringSummaryLines;
    // An empty summary is treated as having one line, and the list is grown to reach it, so
    // callers always get a real line. The count itself is left alone. The reference holds only
    // while the list does not grow.
    const int count = std::max(g_.tables.ScoringSummaryCount, 1);
    if (static_cast<int>(lines.size()) < count) lines.resize(static_cast<std::size_t>(count));
    return lines[static_cast<std::size_t>(count - 1)];
  }

  // Points of a try on the first play of a quarter belong to the quarter
  // that just ended.
  void AddPoints(int points) {
    int period = s_.Quarter;
    if (s_.ClockSeconds == env_.rules.QuarterMinutes * kSecondsPerMinute) --period;
    // The lower bound keeps a full clock in quarter 1 from giving period 0; the upper one adds all
    // later periods to the last column.
    period = std::clamp(period, 1, kScoredPeriodCount);
    s_.Score[scorer_] += points;
    g_.tables.QuarterScores[scorer_][static_cast<std::size_t>(period)] += points;
  }

  void BookTry() {
    PlaySide& offense = g_.Offense();
    const std::string result = kind();
    const int kicker = Kicker();
    std::string& line = ScoringLine();
    if (result == "2YES"sv) {
      const int carrier = g_.offense.BallCarrier;
      const std::string name = LastNameOf(offense, carrier);
      // The ball carrier gets the credit and the name in the scoring line, for passes as well as
      // runs.
      if (ValidSlot(carrier)) ++offense.gameStats[carrier].twoPointConversions;
      AddPoints(2);
      line.append(" (2 - "sv).append(name).append(") "sv).append(driveSummary_);
      AppendResultColumn(g_, " (2-" + name + ") ");
      StampPlayLogScore(g_, env_.league);
    } else if (result == "2NO"sv) {
      line.append(" (2 - failed) "sv).append(driveSummary_);
    } else if (result == "F"sv) {
      // A fumbled snap never became a kick, so neither the kicker nor the team is charged with an
      // attempt.
      line.append(" (fumbled) "sv).append(driveSummary_);
    } else if (result == "BK"sv || result == "M"sv) {
      // Blocked and missed kicks count as attempts for the kicker and the team. The team's count
      // goes up even when the kicker's slot is not valid.
      if (ValidSlot(kicker)) ++offense.gameStats[kicker].extraPointsAttempted;
      ++g_.tables.TeamExtraPointAttempts[scorer_];
      line.append(" (no good) "sv).append(driveSummary_);
    } else if (result == "G"sv) {
      ++g_.tables.TeamExtraPointAttempts[scorer_];
      ++g_.tables.TeamExtraPointsMade[scorer_];
      if (ValidSlot(kicker)) {
        ++offense.gameStats[kicker].extraPointsAttempted;
        ++offense.gameStats[kicker].extraPointsMade;
      }
      AddPoints(1);
      line.append(" ("sv).append(ShortNameOf(offense, kicker)).append(") "sv).append(driveSummary_);
      AppendResultColumn(g_, " (" + g_.narration.cast.KickerName + ")");
      StampPlayLogScore(g_, env_.league);
    }

    // Comes after the points are added, because the result text quotes the score. ClockFirst also
    // waits until the try's text is on the line.
    EndDrive(g_, TouchdownResultText());
    ClockFirst();
    StampPlayLogScore(g_, env_.league);
  }

  std::string TouchdownResultText() {
    const std::string opening(interceptionReturn_ ? "Touchdown(Int), "sv : "Touchdown, "sv);
    return opening + Abbreviation(g_.Side(1)) + NumberText(s_.Score[1]) + " " + Abbreviation(g_.Side(2)) +
           NumberText(s_.Score[2]);
  }

  // The clock goes in front of the scoring line once: a line that starts
  // with a period number already has it.
  void ClockFirst() {
    const std::string& clock = RebuildClockText(g_);
    std::string& line = ScoringLine();
    if (!line.empty() && line.front() >= '1' && line.front() <= '9') return;
    line = clock + std::string(TrimBlanks(std::string_view(line)));
  }

  void NarrateScore() {
    // Remembers how many lines the play's own story took, before the score lines are added.
    g_.marks.PlayResultLine = NarrationLineCount(g_);
    Line("");
    // The leader is named first; at a level score side 1 is.
    const int leader = s_.Score[2] > s_.Score[1] ? 2 : 1;
    const int trailer = 3 - leader;
    Line(City(g_.Side(leader)) + " " + std::to_string(s_.Score[leader]) + " " + City(g_.Side(trailer)) + " " +
         std::to_string(s_.Score[trailer]));
    const int lead = s_.Score[scorer_] - s_.Score[3 - scorer_];
    if (g_.tables.PlayoffGameFlag && g_.tables.PlayoffGameNumber == kChampionshipGame && s_.Quarter == kLastQuarter &&
        lead >= kChampionshipLeadLow && lead <= kChampionshipLeadHigh) {
      Line("");
      Line(City(g_.Side(scorer_)) + " can smell the championship!");
    }

    if (g_.penalty.FlagOnPlay) PlaceFlagInNarration(g_, env_);
    g_.modes.ReplayingStoredPlay = false;
    UpdateInjuryRecovery(g_, env_);
    SpeakResult();
    AppendScoreLine(g_, env_);
    UpdateFatigueMeters(g_, env_);
    ShowFinishedPlay(g_, env_);

    const auto& series = g_.flow.OvertimeSeriesCount;
    const bool level = s_.Score[1] == s_.Score[2];
    if (env_.rules.IsCollege() && s_.Quarter == kLastQuarter + 1 && series[1] == 0 && series[2] == 0 && !level)
      g_.modes.GameOver = true;

    ForeseeKickoffFoul();
  }

  // Only the kick results make a draw here; the two-point results and a fumbled snap have fixed
  // wording. A miss or block reads "is no good" seven times in ten, and a good kick splits four,
  // three and three.
  void SpeakResult() {
    const std::string result = kind();
    const std::string name = g_.narration.cast.KickerName.str();
    std::string& spoken = g_.marks.SpokenResult;
    if (result == "2YES"sv) {
      spoken = "the conversion is succesful"sv;
    } else if (result == "2NO"sv || result == "F"sv) {
      spoken = "the conversion failed"sv;
    } else if (result == "M"sv || result == "BK"sv) {
      spoken = d_.Roll(10) <= 7 ? "the kick by " + name + " is no good" : name + " missed the extra point";
    } else if (result == "G"sv) {
      const int pick = d_.Roll(10);
      spoken = pick <= 4   ? "the kick by " + name + " is good"
               : pick <= 7 ? name + " makes the extra point"
                           : name + " converts the extra point";
    }
  }

  // A defensive foul on a good kick waits for the kickoff.
  void ForeseeKickoffFoul() {
    // Rolled before the conditions are looked at, so every try that gets this far uses one draw
    // whether or not a foul is possible.
    const bool drawn = d_.Roll(kKickoffFoulOdds) == 1;
    const PeriodState& period = g_.period;
    if (s_.ClockSeconds <= kKickoffFoulClockFloor || g_.modes.GameOver || kind() != "G"sv ||
        env_.rules.ExtraPointFoulOnKickoff == 0 || env_.rules.PenaltyFrequency == 0 ||
        period.KickoffPenaltyYards != 0 || period.PenaltyOnKickoff != 0 || g_.penalty.FlagOnPlay || !drawn)
      return;
    // The category, play kind and kickoff mark are set up before the penalty check is called, as
    // they describe the foul it is to judge. The yards are then kept without their sign.
    g_.penalty.FoulCategory = "DEF"sv;
    g_.result.PlayKind = kPlayKindExtraPoint;
    g_.penalty.ForcedFoul.clear();
    g_.period.PenaltyOnKickoff = 1;
    CheckForPenalty(g_, env_);
    g_.period.KickoffPenaltyYards = std::abs(g_.penalty.PenaltyYards);
  }

  // The kickoff follows, or in a college-style overtime the other side's
  // series, placed by the play box's own overtime rule every time.
  void PlaceNextBox() {
    // Kickoff is the default; the overtime rule runs second so that it can replace it.
    s_.PlayBoxState = PlayBoxCode::Kickoff;
    ApplyOvertimePlacement(g_, env_.rules);
  }

  void NextBox() {
    PlaceNextBox();
    Show(ScreenUpdate::RefreshGameScreen);
    // The side that was scored on becomes the offense, which at a kickoff means the receiver. From
    // here on Offense() is no longer the scorer, so the lineups are selected again.
    std::swap(s_.OffenseSide, s_.DefenseSide);
    SelectActivePlatoons(g_, env_.rules);
    if (s_.Quarter > kLastQuarter || s_.ClockSeconds < kQuarterEndWatchSeconds) HandleEndOfQuarter(g_, env_);
    ClearPlayResultState(g_);

    std::string& line = ScoringLine();
    // Pads or cuts the text to 82 columns so the scores line up: a 60-character line gains 22
    // blanks, a 90-character one loses its last 8. One more blank follows before the score.
    line.resize(static_cast<std::size_t>(kScoringLineWidth), ' ');
    line += ' ';
    AppendScoreText(line, s_);

    s_.Down = 1;
    s_.YardsToGo = 10;
    // Placed again because the end-of-quarter handling above lies between the two calls.
    PlaceNextBox();
    if (!g_.modes.InstantMode) SaveResumePoint(g_, env_);

    FilmPlay& film = g_.log.Film(s_.FilmPlayCount);
    film.quarter = static_cast<std::uint8_t>(s_.Quarter);
    film.clockSeconds = static_cast<std::int16_t>(s_.ClockSeconds);
    film.visitorScore = static_cast<std::uint8_t>(s_.Score[1]);
    film.homeScore = static_cast<std::uint8_t>(s_.Score[2]);
    // The film shows a try without down, distance or spot, not the first and ten just set for the
    // next series.
    film.down = 0;
    film.yardsToGo = 0;
    film.ballSpot = 0;

    const bool level = s_.Score[1] == s_.Score[2];
    const auto& series = g_.flow.OvertimeSeriesCount;
    if (s_.Quarter > kLastQuarter) {
      g_.modes.PossessionOvertime = SeriesOvertime() ? 1 : 0;
      if (g_.modes.PossessionOvertime == 1 && !level) CheckOvertimeEnd(g_, env_);
      // With no overtime series counted for either side, a lead in overtime can't be answered by a
      // series still owed, so the game ends.
      if (series[1] == 0 && series[2] == 0 && !level) g_.modes.GameOver = true;
    }
    if (s_.Quarter == kLastQuarter && s_.ClockSeconds < 1 && !level) g_.modes.GameOver = true;

    g_.defense.DefenseHoldMark = false;
    kind().clear();

    // When both sides have had equal series, the exchange above is turned round once more, so the
    // side that went last is first in the next round, as long as nothing between has moved the
    // sides.
    if (SeriesOvertime() && s_.Quarter > kLastQuarter && series[1] == series[2])
      std::swap(s_.OffenseSide, s_.DefenseSide);

    g_.marks.ConversionTried = 1;
    if (env_.program.AutoplayRunning && s_.CoachControl[1] == 'C' && s_.CoachControl[2] == 'C')
      env_.host.UpdateNowPlaying(g_);
  }

  // Instant mode plays without screen updates, so steps should go through here and not call the
  // host directly.
  void Show(ScreenUpdate what) {
    if (!g_.modes.InstantMode) env_.host.UpdateScreen(g_, what);
  }

  Game& g_;
  GameEnvironment& env_;
  GameSituation& s_;
  FormulaDraws& d_;
  // Points and series are booked to this side, which stays the same when NextBox exchanges offense
  // and defense.
  int scorer_ = 1;
  bool interceptionReturn_ = false;
  std::string driveSummary_;
};

}  // namespace

void RunConversionPlay(GameFlow& flow) { Conversion(flow).Run(); }

}  // namespace fb
