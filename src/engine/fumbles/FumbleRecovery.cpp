/*
 * Settles a fumble from the loose ball to the next play's state: which side recovers, which
 * player, how far he runs, whether that scores, and what the script says. ResolveFumble builds one
 * resolver per fumble and runs it once. The steps pass their findings through the game's own
 * records, so side, recoverer and slot are stored before the return yards are computed, and the
 * score is settled before the narration that reads it. Random draws come from one shared stream,
 * so adding, dropping or reordering a roll changes everything drawn after it.
 */
#include "engine/fumbles/FumbleRecovery.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/formulas/FormulaDraws.h"
#include "engine/fumbles/FumbleReturn.h"
#include "store/BuiltInPhrases.h"
#include "store/FormationLineups.h"
#include "store/ProgramState.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

// A candidate recoverer is redrawn at most this often; the last one stands.
constexpr int kMaxRecovererDraws = 1000;
// Bounds the random looks at players' recovery records in RecoveringSide; the length of a chain of
// fumbles is set by kMaxChainLinks.
constexpr int kFumbleChainTries = 5;
constexpr int kMaxChainLinks = 5;
// These four are phrase numbers, looked up in the current set first and in the built-in set when
// that text is too short.
constexpr int kPhraseLooseBall = 16;
constexpr int kPhraseOneManToBeat = 12;
constexpr int kPhraseGoingAllTheWay = 41;
constexpr int kPhraseScoreCall = 139;

// On these calls OffensiveRecoverer overrides its choice with a man from slots 7 to 11.
bool IsFakeKickCall(std::string_view call) {
  return call == "FAKEPASS-HOLDER" || call == "FAKERUN-KICKER" || call == "FAKERUN-HOLDER" || call == "FAKEPASS" ||
         call == "FAKERUN";
}

// Strips spaces only, not tabs. The early return is needed because a blank text has no first
// character for the cut below to start from.
std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The line of a draw: entry k of `byDraw` for draw k (1 first), with "%"
// standing for the name; a draw without an entry of its own (past the end,
// or an empty entry) takes `otherwise`.
std::string LineByDraw(std::initializer_list<std::string_view> byDraw, std::string_view otherwise, int draw,
                       std::string_view name = {}) {
  // The default also carries the weight of missing entries: six entries under a roll of 10 leave
  // draws 7 to 10 to `otherwise`, and an empty string in the list adds its own draw.
  std::string_view pick = otherwise;
  if (draw >= 1 && draw <= static_cast<int>(byDraw.size()) && !byDraw.begin()[draw - 1].empty())
    pick = byDraw.begin()[draw - 1];
  // The name is appended whole and not scanned again, so a "%" inside it stays as it is.
  std::string line;
  for (char c : pick) {
    if (c == '%')
      line += name;
    else
      line += c;
  }
  return line;
}

// Meant for a single Run: the display code changes as the script goes along and is not reset at
// the start.
class FumbleResolver {
 public:
  // r_ and s_ refer to parts of the same game, so what is written through them is seen at once by
  // functions that are handed g_. The call is copied and stays as it was at the start.
  FumbleResolver(Game& game, GameEnvironment& env)
      : g_(game), env_(env), r_(game.result), s_(game.situation), call_(game.offense.OffensivePlayCall) {}

  void Run() {
    // Leaves before any roll, so such a play uses no draws here and keeps its other fumble fields.
    if (r_.PassResult == "X"sv) {
      SetLetterMark(r_.FumbleState, 'N');
      return;
    }
    // Cleared up front because Lateral sets it only on the few returns that have one.
    g_.statMarks.FumbleLateralTo = 0;
    if (Kicking()) g_.kick.KickFumbleNoFlag = 1;

    r_.FumbleState = RecoveringSide();
    // The side comes first, since it decides which team's lineup is searched.
    int recoverer = r_.FumbleState == "D"sv ? DefensiveRecoverer() : OffensiveRecoverer();
    {
      // Rolled for any call so that the number of draws does not depend on it. On a bad snap seven
      // in ten go back to the quarterback, and the side is set to the offence with him so that
      // player and team agree.
      const bool backToPasser = Roll(10) < 8;
      if (call_ == "BADSNAP"sv && backToPasser) {
        SetLetterMark(r_.FumbleState, 'O');
        recoverer = OffenseAt(kQuarterbackSlot);
      }
    }
    // Read from the state only after the bad-snap rule has had its chance to change it.
    r_.FumbleSide = Defends() ? s_.DefenseSide : s_.OffenseSide;
    g_.snap.FumbleRecoverer = recoverer;
    r_.FumbleRecovererSlot = RecovererSlot(recoverer);

    // This call gets only the game and its environment, so the recovery has to be stored in the
    // game before it is made.
    r_.FumbleReturnYards = ComputeFumbleReturnYards(g_, env_);
    // Trims the return at the goal line and sets the score flags that the script and the play box
    // below depend on.
    SettleScore();
    g_.kick.KickBlocked = Blocked();

    // A muffed punt gets no lines from here, though its recovery and score are settled like the
    // others.
    if (g_.kick.PuntMuffed != 1) Narrate();
    s_.PlayBoxState = s_.TouchdownFlag ? PlayBoxCode::ExtraPoint : PlayBoxCode::Offense;
  }

 private:
  // Every draw a test names is taken even when an earlier part of the test
  // already decided it; each draw is therefore made before the test reads it.
  int Roll(int n) { return env_.draws.Roll(static_cast<std::int16_t>(n)); }
  // Put to the left of && or kept in a local so that the roll happens whatever the rest of the
  // test says; moved to the right it would be skipped on some plays.
  bool OneIn(int n) { return Roll(n) == 1; }

  bool Kicking() const { return r_.PlayKind > kPlayKindPass; }
  // Relies on the numeric order of the play kinds: runs and passes have to stay below the punt.
  bool Scrimmage() const { return r_.PlayKind < kPlayKindPunt; }
  bool Sack() const { return r_.PlayKind == kPlayKindPass && r_.PassResult == "K"sv; }
  bool Defends() const { return r_.FumbleState == "D"sv; }
  // A block may be noted in either of two fields, so callers ask here rather than test one.
  bool Blocked() const { return g_.kick.KickOutcome == "BK"sv || g_.kick.KickResult == "BK"sv; }
  bool Intercepted() const { return r_.PassResult == "I"sv; }

  PlaySide& OffenseTeam() { return g_.Offense(); }
  PlaySide& DefenseTeam() { return g_.Defense(); }

  // Slots and formations count from 1, and a bad value of either gives 0, meaning nobody. The
  // lookups below accept 0, so callers need not check before using the result.
  int OffenseAt(int slot) {
    const int formation = g_.offense.OffenseFormation;
    if (slot < 1 || slot > kFormationSlotCount || formation < 1 || formation > kOffenseFormationCount) return 0;
    return OffenseTeam().offenseLineups[formation][slot];
  }
  int DefenseAt(int slot) {
    const int formation = g_.defense.DefenseFormation;
    if (slot < 1 || slot > kFormationSlotCount || formation < 1 || formation > kDefenseFormationCount) return 0;
    return DefenseTeam().defenseLineups[formation][slot];
  }
  // Checks the range first because a candidate can be 0.
  bool Blitzes(int player) const {
    return player >= 1 && player <= kMaxPlayerSlot && g_.defense.BlitzFlags[player] == 1;
  }

  // Returns a reference, so the empty line for an unknown player is static and outlives the call;
  // its counts are zero and fail every roll they are tested against.
  static const PlayerStatLine& Real(const PlaySide& side, int player) {
    static const PlayerStatLine kNone{};
    if (player < 1 || player > kMaxPlayerSlot) return kNone;
    return PlayerStats(side, StatsKindCode::RealSeason, player);
  }
  static std::string LastName(const PlaySide& side, int player) {
    if (player < 1 || player > kMaxPlayerSlot) return {};
    return side.lastNames[player];
  }
  // A phrase of the current set; a phrase too short to say reads as the
  // built-in one.
  std::string Phrase(int id, int variant) const {
    std::string text = Trimmed(env_.program.phrases.Variant(id, variant));
    // The built-in text stands in when fewer than three characters are left after trimming. The
    // cut to width comes last so that it covers both sources.
    if (text.size() < 3) text = Trimmed(BuiltInPhrase(id));
    if (text.size() > static_cast<std::size_t>(kPhraseTextWidth)) text.resize(kPhraseTextWidth);
    return text;
  }

  // Side that ends up with the ball, "O" or "D".
  std::string RecoveringSide() {
    // Starts even, and the rules below overwrite one another, so the last that applies wins. The
    // order runs from general tendencies to kick results that leave no choice.
    std::string side(Roll(100) <= 50 ? "D"sv : "O"sv);
    // Half the sacks go straight to the offence and the rest keep the even split, about three in
    // four in total.
    if (OneIn(2) && Sack()) side = "O"sv;
    if (call_ == "WRONGWAY"sv) side = "D"sv;
    if (OneIn(2) && Scrimmage()) {
      // Looks at five random men from either team. One with three recoveries passes for certain,
      // one with none cannot, and the last to pass names the side, so earlier hits may be undone.
      for (int attempt = 1; attempt <= kFumbleChainTries; ++attempt) {
        const int pick = Roll(2);
        const int slot = Roll(11);
        const bool offense = pick == 1;
        const int player = offense ? OffenseAt(slot) : DefenseAt(slot);
        const PlaySide& team = offense ? OffenseTeam() : DefenseTeam();
        if (Real(team, player).fumblesRecovered >= Roll(3)) side = offense ? "O"sv : "D"sv;
      }
    }
    if (r_.FumbledPitch) side = "D"sv;
    if (OneIn(2) && r_.PlayKind == kPlayKindKickoff) {
      if (Real(OffenseTeam(), g_.offense.BallCarrier).fumblesRecovered >= Roll(3)) side = "O"sv;
    }
    // A recorded kick outcome starts the choice afresh: the offence first, then half the time the
    // defence, with one more chance for a returner who has a record of recoveries. It also rules
    // out a flag.
    if (!Trimmed(g_.kick.KickOutcome).empty()) {
      g_.penalty.FlagAllowed = 0;
      side = "O"sv;
      if (OneIn(2)) side = "D"sv;
      const bool lucky = OneIn(2);
      const int returner = DefenseTeam().roles.returner;
      if (Real(DefenseTeam(), returner).fumblesRecovered >= Roll(3) && lucky) side = "D"sv;
    }
    if (r_.PlayKind == kPlayKindPunt && g_.kick.KickOutcome == "BK"sv) side = "D"sv;
    // Comes last, so a recorded kick result gives the ball to the defence whatever was decided
    // above.
    if (!Trimmed(g_.kick.KickResult).empty()) {
      g_.penalty.FlagAllowed = 0;
      side = "D"sv;
    }
    return side;
  }

  // Both rolls are made on every call. On a sack two in three give slot 6 and the rest any slot
  // from 1 to 11; on other plays the second roll has no effect.
  int DrawSlot() {
    const int slot = Roll(11);
    const bool sackSpot = Roll(3) < 3;
    return Sack() && sackSpot ? 6 : slot;
  }

  // Draws a slot, moves it to where the ball is likely to be, then rejects men who do not fit the
  // play. Slots run linemen, linebackers, backs, so the formation's counts turn a depth into a
  // slot range.
  int DefensiveRecoverer() {
    const PlaySide& team = DefenseTeam();
    const int formation = EffectiveDefenseFormationOf(team, g_.defense.DefenseFormation);
    const int linemen = kFormationTables.formationDLCount[formation];
    const int backers = kFormationTables.formationLBCount[formation];
    const int backs = kFormationTables.formationDBCount[formation];
    const int gain = r_.PlayYards;
    // Stays 0 when no carrier is known, which guards the array read.
    const int coverMan = g_.offense.BallCarrier >= 1 && g_.offense.BallCarrier <= kMaxPlayerSlot
                             ? g_.snap.CoverageAssignment[g_.offense.BallCarrier]
                             : 0;
    int candidate = 0;
    for (int draw = 1; draw <= kMaxRecovererDraws; ++draw) {
      int s = DrawSlot();
      if (Scrimmage()) {
        // After a gain the ball comes loose downfield, among the deeper men.
        const auto behindLine = [&] { return linemen + Roll(backers + backs); };
        const auto secondary = [&] { return linemen + backers + Roll(backs); };
        {
          // The gain needed grows from one test to the next, 6 to 10, then 11 to 15, then 16 to
          // 20, while the chance to skip shrinks from 1 in 10 to 1 in 1000, so a lineman all but
          // drops out after a long gain.
          const int needed = Roll(5) + 5;
          if (Roll(10) < 10 && gain >= needed) s = behindLine();
        }
        {
          const int needed = Roll(5) + 10;
          if (Roll(100) < 100 && gain >= needed) s = behindLine();
        }
        {
          const int needed = Roll(5) + 15;
          if (Roll(1000) < 1000 && gain >= needed) s = behindLine();
        }
        // Past roughly 21 and again past 31 yards only the backs remain. Running last, it
        // overrides the wider range above.
        for (int base : {20, 30}) {
          const int needed = Roll(15) + base;
          if (Roll(100) < 100 && gain >= needed) s = secondary();
        }
      }
      // A run stopped at or behind the line is recovered near it, by slots 1 to 7, unless the man
      // drawn was blitzing.
      if (r_.PlayKind == kPlayKindRun && r_.PassResult.empty() && gain <= 0 && !Blitzes(DefenseAt(s))) {
        s = Roll(7);
      }
      candidate = DefenseAt(s);
      bool redraw = Sack() && s > 6 && !Blitzes(candidate);
      // On half the tries of a sack only the sacker will do, which favours him without shutting
      // out the others; the completed pass below treats the cover man the same way.
      if (OneIn(2) && Sack() && candidate != r_.Sacker) redraw = true;
      if (OneIn(2) && r_.PassResult == "C"sv && candidate != coverMan) redraw = true;
      // A blitzer is seldom near the ball after a gain, so nine in ten of them are turned down.
      if (Roll(10) != 10 && Blitzes(candidate) && gain > 0) redraw = true;
      if (!redraw) break;
    }
    // Rolled on every play but used only for a punt that was not blocked, where the returner falls
    // on the ball one time in three.
    const bool toReturner = OneIn(3);
    if (r_.PlayKind == kPlayKindPunt && !Blocked() && toReturner) candidate = team.roles.returner;
    return candidate;
  }

  // Searches like the defensive version, but here slots 1 to 5 are preferred after a gain and
  // slots 7 to 11 near the line. Special cases after the loop may replace the man found.
  int OffensiveRecoverer() {
    const int gain = r_.PlayYards;
    const bool runOrPass = r_.PlayKind == kPlayKindRun || r_.PlayKind == kPlayKindPass;
    const int carrier = g_.offense.BallCarrier;
    int candidate = 0;
    int s = 0;
    for (int draw = 1; draw <= kMaxRecovererDraws; ++draw) {
      s = DrawSlot();
      if (Kicking() && s == 6) s = Roll(5) + 6;
      if (runOrPass && s >= 6) {
        {
          // From slot 6 up, a gain of 6 to 10 yards or more moves the choice to slots 1 to 5 nine
          // times in ten; the tests for longer gains catch most of those left.
          const int needed = Roll(5) + 5;
          if (Roll(10) < 10 && gain >= needed) s = Roll(5);
        }
        {
          const int needed = Roll(5) + 15;
          if (Roll(100) < 100 && gain >= needed) s = Roll(5);
        }
        if (gain >= Roll(5) + 25) s = Roll(5);
        // Follows the downfield moves so that a sack ends among slots 6 to 11.
        if (Sack()) s = Roll(6) + 5;
      }
      candidate = OffenseAt(s);
      // On a kick the carrier is not accepted as recoverer. The limit on draw lets the last try go
      // on to the end of the loop instead of being skipped too.
      if (Kicking() && candidate == carrier && draw < kMaxRecovererDraws) continue;
      // On a short play the candidate is either the carrier himself or one of slots 7 to 11.
      if (candidate != carrier && gain < 3) {
        s = Roll(5) + 6;
        candidate = OffenseAt(s);
      }
      bool redraw = Kicking() && s == 6;
      // Past 20 yards a man from slots 7 up gets through one time in twenty; past 40 both rolls
      // apply and only one in 400 does.
      if (Roll(100) <= 95 && runOrPass && s >= 7 && gain > 20) redraw = true;
      if (Roll(100) <= 95 && runOrPass && s >= 7 && gain > 40) redraw = true;
      // Slot 6 is not expected downfield unless he was the one carrying the ball.
      if (Scrimmage() && s == 6 && gain > 0 && carrier != OffenseAt(6)) redraw = true;
      if (!redraw) break;
    }
    // These overrides run in order and the last that applies stands: half the sacks replace this
    // man with the quarterback, and a fake kick or a punt replaces whoever was picked before.
    if (r_.PlayKind == kPlayKindPass && gain <= 0) candidate = OffenseAt(Roll(5) + 6);
    if (OneIn(2) && Sack()) candidate = OffenseAt(kQuarterbackSlot);
    if (IsFakeKickCall(call_)) candidate = OffenseAt(Roll(5) + 6);
    if (r_.PlayKind == kPlayKindPunt) {
      candidate = OffenseAt(Roll(5) + 6);
      // Together with the one-in-ten roll this gives the long snapper 3 punts in 40.
      const bool early = Roll(100) <= 75;
      if (OneIn(10) && early) candidate = OffenseTeam().roles.longSnapper;
    }
    return candidate;
  }

  // Searches the lineup of the side that recovered, so the fumble state must be final. There is no
  // early exit: a man listed twice gets his last slot. Someone outside the lineup, such as a
  // returner, gets a random slot from 1 to 5, and only then is a roll used.
  int RecovererSlot(int recoverer) {
    int found = 0;
    if (recoverer > 0) {
      for (int slot = 1; slot <= kFormationSlotCount; ++slot) {
        if ((Defends() ? DefenseAt(slot) : OffenseAt(slot)) == recoverer) found = slot;
      }
    }
    return found > 0 ? found : Roll(5);
  }

  void SettleScore() {
    // Yards the offence still had to its target goal line when the ball came loose. From spot 40
    // with a gain of 5 and no kick, p is 35.
    const int p = s_.BallSpot - r_.PlayYards - g_.kick.KickDistance + g_.kick.KickReturnYards;
    if (r_.FumbleState == "O"sv) {
      if (p - r_.FumbleReturnYards > 99) g_.snap.SafetyFlag = true;
      // With p at 35 an offensive return of 36 would pass the line, so it scores and is trimmed to
      // 35. A return far enough backward is the safety above.
      if (p - r_.FumbleReturnYards < 1) {
        s_.TouchdownFlag = true;
        r_.FumbleReturnYards = p;
      }
      return;
    }
    // The defence runs the other way, so its distance is what p leaves of the field: 65 yards when
    // p is 35.
    const int q = 100 - p;
    if (q - r_.FumbleReturnYards <= 0) {
      s_.TouchdownFlag = true;
      r_.FumbleReturnYards = q + 1;
    }
  }

  // The play's script.
  void Line(std::string text) { AppendNarrationLine(g_, std::move(text), displayCode_); }
  // Swaps the current line for a better one, display code included, so general lines can be
  // written first and refined later. With an empty script there is nothing to swap and the text is
  // added.
  void ReplaceLine(std::string text) {
    if (Lines() < 1) {
      Line(std::move(text));
      return;
    }
    NarrationLine& line = g_.narration.Current();
    line.text = std::move(text);
    line.displayCode = displayCode_;
  }
  int Lines() const { return NarrationLineCount(g_); }

  // Writes the script in the order the play is told. The steps add lines or replace the current
  // one, so moving a step can overwrite a different line.
  void Narrate() {
    const bool blocked = Blocked();
    const bool kickSnap = call_ == "FUMBLEPUNT"sv || call_ == "FUMBLE-FG"sv;
    if (!blocked) SnapOverTheHead();
    // Skips the loose-ball line where something else tells it: a block, a fumbled pitch, a bad
    // snap, or a fumble already narrated.
    if (!blocked && !r_.FumbledPitch && call_ != "BADSNAP"sv && !kickSnap && g_.marks.FumbleNarrated == 0) {
      LooseBall();
    }
    if (Scrimmage() && !Intercepted()) ForcedFumble();
    Scramble(kickSnap);
    ChainOfFumbles();
    RecoveryLine();
    Lateral();
    if (call_ == "WRONGWAY"sv) Line("he's going the wrong way!");
    if (r_.FumbleReturnYards > 9) Line(Roll(10) <= 3 ? "he has running room" : "he has room to run");
    YardLineCalls();
    EndOfReturn(blocked);
    ChangeOfPossession();
    // Marked before the closing lines about possession, so it points at the end of the play
    // itself.
    g_.marks.PlayResultLine = Lines();
    OffenseKeepsIt();
  }

  void SnapOverTheHead() {
    const int yards = r_.PlayYards;
    // Needs a deep loss for the set in use, more than 8 yards from the shotgun or more than 6 from
    // the pistol, since a shallow one is no snap over the head.
    if (call_ == "BADSNAP"sv &&
        ((g_.offense.ShotgunOption && yards < -8) || (g_.offense.PistolOption == 1 && yards < -6))) {
      const std::string name = LastName(OffenseTeam(), OffenseAt(kQuarterbackSlot));
      Line((yards < -10 ? "snapped way over the head of " : "snapped over the head of ") + name + "!");
    }
    if (call_ == "FUMBLEPUNT"sv) {
      const bool lucky = OneIn(2);
      // A loss of 9 to 12 is told this way half the time and a deeper one every time. A loss of 26
      // then gets both follow-up lines as well.
      if ((yards < -8 && lucky) || yards < -12) {
        ReplaceLine(Roll(10) <= 2 ? "bad snap!" : "high snap!");
        const std::string kicker = LastName(OffenseTeam(), OffenseTeam().roles.punter);
        Line((yards < -10 ? "way over the head of " : "over the head of ") + kicker);
        if (yards < -18) Line("it's still rolling");
        if (yards < -25) Line("way back there");
      }
    }
  }

  void LooseBall() {
    std::string line;
    switch (Roll(15)) {
      case 1:
        line = "and he fumbled!"sv;
        break;
      case 2:
        line = "he fumbled!"sv;
        break;
      case 5:
        line = "the ball is on the ground!"sv;
        break;
      case 6:
        line = "the ball is loose!"sv;
        break;
      case 7:
        line = "loose ball!"sv;
        break;
      case 9:
        line = "there's a fumble!"sv;
        break;
      case 10:
        line = "ball's out!"sv;
        break;
      case 11:
      case 12:
        line = "fumble! "sv;
        break;
      case 13:
      case 14:
      case 15: {
        // Half the time the first variant is used, otherwise one of twenty.
        const int variant = OneIn(2) ? 1 : Roll(20);
        line = Phrase(kPhraseLooseBall, variant);
        break;
      }
      default:
        line = "fumble!"sv;
        break;
    }
    // Phrases from the set may lack the exclamation mark; the fixed lines without a need for one
    // are left alone.
    if (line.find('!') == std::string::npos) line += '!';
    const int carrier = g_.offense.BallCarrier;
    // One time in three a scrimmage carrier with a fumble on his game line gets this wording,
    // which discards the line built above.
    const bool again = OneIn(3);
    if (Scrimmage() && again && carrier >= 1 && carrier <= kMaxPlayerSlot &&
        PlayerStats(OffenseTeam(), StatsKindCode::CurrentGame, carrier).fumbles > 0) {
      line = g_.narration.cast.CarrierName + " fumbled again!";
    }
    Line(std::move(line));
    g_.narration.NarrationEventLine2 = Lines();
  }

  // Credits the tackler when any of three tests passes: plain luck, his forced fumbles of the real
  // season, or his defensive ratings added up and set against 6 to 10. The rolls are made before
  // the check for a tackler so the draw count holds.
  void ForcedFumble() {
    const int tackler = r_.Tackler;
    const PlaySide& defense = DefenseTeam();
    const bool lucky = OneIn(10);
    const bool habit = Real(defense, tackler).forcedFumbles >= Roll(6);
    int playmaking = 0;
    if (tackler >= 1 && tackler <= kMaxPlayerSlot) {
      for (std::uint8_t figure : defense.players[tackler].player.baseDefenseRatings) playmaking += figure;
    }
    const bool playmaker = playmaking >= Roll(5) + 5;
    // Nobody to name when no defender made the tackle.
    if (!(lucky || habit || playmaker) || tackler < 1) return;
    const std::string name = g_.snap.TacklerName;
    // The empty fourth entry falls to the default, as do draws 7 to 10, so the default is used
    // five times in ten.
    std::string line = LineByDraw({"% ripped the ball out!", "% knocked the ball out!", "% forced a fumble!", "",
                                   "stripped by %!", "% forced a fumble!"},
                                  "% stripped the ball out!", Roll(10), name);
    // When the tackle has already been told, this takes the place of its line; after a completion
    // it is added so the catch stays in the script.
    if ((Sack() || g_.marks.TackleAlreadyTold == 1) && r_.PassResult != "C"sv) {
      ReplaceLine(std::move(line));
    } else {
      Line(std::move(line));
    }
    g_.narration.NarrationEventLine2 = Lines();
  }

  void Scramble(bool kickSnap) {
    const int yards = r_.FumbleReturnYards;
    // Only a ball recovered about where it fell, within two yards either way, can have a pile over
    // it.
    if (yards < -2 || yards > 2 || r_.FumbledPitch || kickSnap) return;
    if (call_ == "BADSNAP"sv && r_.PlayYards >= 1) return;
    if (OneIn(10)) {
      switch (Roll(5)) {
        case 3:
          Line("who has the ball?");
          break;
        case 4:
          Line("there's a big fight for the ball");
          break;
        case 5:
          Line("it's tough to see who has it");
          break;
        default:
          Line("there's a scramble for the ball!");
          break;
      }
    }
    // The pause is dropped once the script has 15 lines, to save room.
    if (OneIn(2) && Lines() < 15) Line("..");
  }

  // Once in 150 scrimmage fumbles the ball changes hands again before the final recovery. A link
  // writes two lines, so longer chains need a shorter script: five links need fewer than 10 lines,
  // which leaves it at 19 at most.
  void ChainOfFumbles() {
    const bool chain = OneIn(150);
    if (!Scrimmage() || !chain || Lines() >= 13 || r_.FumbledPitch) return;
    int links = 1;
    if (OneIn(10) && Lines() < 13) links = 2;
    if (OneIn(100) && Lines() < 12) links = 3;
    if (OneIn(1000) && Lines() < 11) links = 4;
    // Each test sets the count outright, so this one can jump straight to five without the shorter
    // ones having passed.
    if (OneIn(10000) && Lines() < 10) links = kMaxChainLinks;
    int holder = s_.OffenseSide;
    for (int link = 1; link <= links; ++link) {
      g_.kick.KickFumbleNoFlag = 1;
      const bool offense = Roll(2) == 1;
      int slot = Roll(11);
      // After a gain the link goes to men likely to be downfield: slots 1 to 5 on offence, and 8
      // to 11 on defence past ten yards.
      if (offense && r_.PlayYards > 3) slot = Roll(5);
      if (!offense && r_.PlayYards > 10) slot = Roll(4) + 7;
      const int side = offense ? s_.OffenseSide : s_.DefenseSide;
      const int player = offense ? OffenseAt(slot) : DefenseAt(slot);
      PlaySide& team = g_.Side(side);
      const std::string name = LastName(team, player);
      displayCode_ = offense ? 0 : 1;
      Line(LineByDraw({"% has it", "% with the recovery", "% came away with it", "picked up by %", "covered up by %",
                       "pounced on by %", "% recovers the ball"},
                      "recovered by %", Roll(10), name));
      Line(LineByDraw({"now he fumbled it", "now he fumbled it", "he dropped it", "he dropped it",
                       "he lost the handle on it", "he lost the handle on it", "it squirted away from him"},
                      "now he lost it", Roll(10)));
      // A man who picks the ball up and loses it again is charged with a fumble and credited with
      // a recovery. An empty slot still gets its lines but no statistics.
      if (player >= 1 && player <= kMaxPlayerSlot) {
        PlayerStatLine& line = PlayerStats(team, StatsKindCode::CurrentGame, player);
        ++line.fumbles;
        ++line.fumblesRecovered;
      }
      // Compares with the last holder, so two links by the same team do not count as a change. The
      // offence is charged here only when it also ends up with the ball.
      if (side != holder) {
        r_.FumbleChangedHands = true;
        if (r_.FumbleState == "O"sv && !offense) ++g_.tables.GameTurnovers[s_.OffenseSide];
        holder = side;
      }
    }
  }

  // Writes a general line, then lets more specific cases replace it; when several apply, the last
  // one is what the reader sees.
  void RecoveryLine() {
    const PlaySide& team = g_.Side(r_.FumbleSide);
    const int recoverer = g_.snap.FumbleRecoverer;
    const std::string name = LastName(team, recoverer);
    const bool kept = r_.FumbleState == "O"sv;
    displayCode_ = Defends() ? 1 : 0;
    Line(LineByDraw({"% has it", "% with the recovery", "% came away with it", "picked up by %", "covered up by %",
                     "pounced on by %", "% recovers it", "it's recovered by %"},
                    "recovered by %", Roll(10), name));
    if (call_ == "BADSNAP"sv && kept && recoverer == OffenseAt(kQuarterbackSlot)) ReplaceLine(name + " got it back");
    {
      const bool likely = Roll(3) <= 2;
      // A loss or a gain of up to 1 passes for certain, a gain of 3 one time in three, and a gain
      // of 4 or more cannot.
      const bool shortGain = Roll(3) >= r_.PlayYards;
      if (likely && shortGain && Scrimmage() && kept) {
        ReplaceLine(LineByDraw({"% jumps on it", "% pounced on it", "% got it back", "% got it back", "covered up by %",
                                "covered up by %", "covered up by %", "% covered it up", "% covered it up"},
                               "recovered by %", Roll(10), name));
      }
    }
    if (Intercepted()) {
      g_.kick.KickFumbleNoFlag = 1;
      if (kept) {
        displayCode_ = 0;
        const char* verb = Roll(10) <= 3 ? " recovers for " : " got it back for ";
        ReplaceLine(name + verb + Trimmed(OffenseTeam().team.abbreviation) + "!");
        if (s_.YardsToGo >= Roll(10) + 5) Line("that's a first down!");
        // The defence had intercepted and then lost the ball, so the turnover is charged to its
        // side.
        ++g_.tables.GameTurnovers[s_.DefenseSide];
      } else {
        displayCode_ = 1;
        ReplaceLine(LineByDraw({"% jumps on it", "% pounced on it", "covered up by %", "covered up by %",
                                "% covered it up", "% covered it up"},
                               "recovered by %", Roll(10), name));
      }
    }
    // A return of three yards or more needs a ball taken in stride, so this replaces the wording
    // for falling on it.
    if (r_.FumbleReturnYards > 2) {
      ReplaceLine(
          LineByDraw({"into the arms of %", "scooped up by %", "scooped up by %", "% scoops it up", "% picked it up"},
                     "picked up by %", Roll(10), name));
    }
    if (r_.FumbledPitch) ReplaceLine(name + " caught the pitch!");
  }

  // One defensive return in ten that passes four yards at scrimmage gets a lateral. The receiver
  // comes from slots 8 to 11, and his number is stored for the statistics as well as named in the
  // script.
  void Lateral() {
    const bool lucky = OneIn(10);
    if (!Defends() || !Scrimmage() || r_.FumbleReturnYards <= 4 || !lucky) return;
    int receiver = DefenseAt(12 - Roll(4));
    if (receiver == g_.snap.FumbleRecoverer) receiver = DefenseAt(kFormationSlotCount);
    g_.statMarks.FumbleLateralTo = receiver;
    Line("he pitched it to " + LastName(DefenseTeam(), receiver));
  }

  // The yard lines a long defensive return passes.
  void YardLineCalls() {
    // Returns of 12 yards or less get no calls and those of 25 or more do; between them the roll
    // decides.
    const int longReturn = 12 + Roll(12);
    if (!Defends() || r_.FumbleReturnYards <= longReturn) return;
    const std::string name = LastName(DefenseTeam(), g_.snap.FumbleRecoverer);
    // Yards the runner has left at the end. From spot 60 with a gain of 5 and a return of 30 he
    // starts 45 yards out and ends at 15.
    const int runnerAt = r_.PlayYards - s_.BallSpot - r_.FumbleReturnYards + 100;
    // The first line called is at least ten yards beyond the start: from 45 out this gives 30. The
    // loop then calls 30 and 20, and skips 10 because he stops at 15.
    int mark = static_cast<int>(std::floor((r_.PlayYards - s_.BallSpot + 90) / 10.0)) * 10;
    mark = std::min(mark, 70);
    int passed = 0;
    PlayMarks& m = g_.marks;
    for (; mark > 9; mark -= 10) {
      if (runnerAt >= mark + Roll(3) - 1) continue;
      ++passed;
      // Marks count down to the goal line, so those beyond midfield are turned into yard-line
      // numbers: 70 reads as 30 and 60 as 40.
      const std::string label = std::to_string(mark == 70 ? 30 : mark == 60 ? 40 : mark);
      static constexpr std::array<std::string_view, 8> kLeads{"across the ",  "he cuts back at the ",
                                                              "he's at the ", "breaks a tackle at the ",
                                                              "past the ",    "to the ",
                                                              "the ",         "at the "};
      const int lead = Roll(10);
      // Once the score has been called only the bare number is said. Before that, rolls 8 to 10
      // share the last lead.
      Line(m.ScoreCallTold == 1 ? label : std::string(kLeads[std::min(lead, 8) - 1]) + label);
      if (m.BreakawayTold == 0 && m.ScoreCallTold == 0 && m.StillOnFeetTold == 0) {
        if (OneIn(100))
          ReplaceLine((Roll(10) <= 3 ? "hurdles a tackler at the " : "hurdles a defender at the ") + label);
        if (OneIn(5)) {
          ReplaceLine("still on his feet at the " + label);
          m.StillOnFeetTold = 1;
        }
      }
      {
        const int enough = Roll(3) + 2;
        // After three to five lines, half of the calls are cut down to a short form.
        if (OneIn(2) && passed >= enough) ReplaceLine("the " + label);
      }
      {
        const int near = Roll(15);
        const bool lucky = OneIn(3);
        // Said once per play, and only for a runner who ends near the goal line and whose play had
        // already gained more than 25 yards.
        if (lucky && m.BreakawayTold == 0 && m.ScoreCallTold == 0 && runnerAt < near &&
            r_.PlayYards - g_.matchups.PassDepth > 10 && r_.PlayYards > 25) {
          m.BreakawayTold = 1;
          switch (Roll(10)) {
            case 1:
              Line(Phrase(kPhraseOneManToBeat, 1));
              break;
            case 2:
              Line("one man to beat!");
              break;
            default:
              Line("he could go all the way");
              break;
          }
        }
      }
      // The flag was set before the narration, so a score is promised only when it happens. The
      // nearer the line the likelier the call: 10 rolls in 40 at the 30, 30 in 40 at the 10.
      if (s_.TouchdownFlag && m.ScoreCallTold == 0 && mark < Roll(40)) {
        m.ScoreCallTold = 1;
        switch (Roll(10)) {
          case 1:
          case 2:
            ReplaceLine(Phrase(kPhraseGoingAllTheWay, 1));
            break;
          case 3:
            ReplaceLine(name + " " + Phrase(kPhraseScoreCall, 1));
            break;
          case 4:
          case 5:
            ReplaceLine("he'll score!");
            break;
          case 6:
          case 7:
            ReplaceLine("he's gone!");
            break;
          default:
            ReplaceLine("he'll go all the way!");
            break;
        }
      }
    }
  }

  void EndOfReturn(bool blocked) {
    const int yards = r_.FumbleReturnYards;
    const int beyond = Roll(5);
    // A return of six yards or more is summed up for certain and a shorter one by chance. A block
    // gets its line even with no return, hence the wording for zero.
    if (!(yards > beyond || blocked || s_.TouchdownFlag)) return;
    if (s_.TouchdownFlag) {
      Line("Touchdown!");
      g_.narration.NarrationEventLine1 = Lines();
      return;
    }
    if (yards > 15) Line(yards > 35 ? "he's finally tackled" : "he's brought down");
    const std::string r = std::to_string(yards);
    switch (Roll(10)) {
      case 1:
        Line(yards == 0 ? "no return" : r + " yard return");
        break;
      case 2:
        Line(yards == 0 ? "no return" : r + " yards on the return");
        break;
      default:
        Line(yards == 0 ? "no return" : "return of " + r);
        break;
    }
  }

  // Interceptions are left out because possession had already changed on the pass. On a punt the
  // kicking side got back, the last line is replaced with the stronger wording.
  void ChangeOfPossession() {
    if (Scrimmage() && Defends() && !s_.TouchdownFlag && !Intercepted()) {
      const std::string city = Trimmed(DefenseTeam().team.city);
      if (OneIn(10)) {
        Line("it's " + city + " ball!");
      } else if (Roll(10) == 2) {
        Line(city + " takes over!");
      } else {
        Line(city + " ball!");
      }
    }
    if (r_.PlayKind == kPlayKindPunt && r_.FumbleState == "O"sv && !s_.TouchdownFlag) {
      const std::string name = LastName(OffenseTeam(), g_.snap.FumbleRecoverer);
      displayCode_ = 0;
      ReplaceLine(LineByDraw({"% jumps on it!", "% pounced on it!", "% got it back!", "% got it back!",
                              "covered up by %!", "covered up by %!", "covered up by %!", "% got it!", "% got it!"},
                             "recovered by %!", Roll(10), name));
    }
  }

  void OffenseKeepsIt() {
    if (!Scrimmage() || r_.FumbleState != "O"sv || s_.TouchdownFlag || Intercepted()) return;
    // On fourth down, a play that did not gain more than was needed keeps nothing for the offence,
    // so no line claims it does.
    if (s_.Down >= 4 && r_.PlayYards <= s_.YardsToGo) return;
    const std::string city = Trimmed(OffenseTeam().team.city);
    displayCode_ = 0;
    Line(LineByDraw({"% keeps possession", "% keeps the ball", "% will keep possession"}, "% maintains possession",
                    Roll(10), city));
    int spot = s_.BallSpot + r_.FumbleReturnYards - r_.PlayYards;
    // Folds the far half of the field into a yard-line number: 63 is read as the 37.
    if (spot > 50) spot = 100 - spot;
    Line((Roll(10) <= 3 ? "at the " : "the ball is marked at the ") + std::to_string(spot));
    // Counts the advance after the recovery as part of the play, so a loss of 3 with a return of 5
    // reads as a gain of 2.
    const int gain = r_.PlayYards + r_.FumbleReturnYards;
    if (gain < 0) {
      Line("loss of " + std::to_string(-gain) + " on the play");
    } else if (gain == 0) {
      Line("no gain on the play");
    } else {
      Line("gain of " + std::to_string(gain) + " on the play");
    }
  }

  Game& g_;
  GameEnvironment& env_;
  PlayResult& r_;
  GameSituation& s_;
  const std::string call_;
  // Goes into the lines as they are written, 0 while the offence is the subject and 1 for the
  // defence, so a step that changes the subject sets it before writing.
  int displayCode_ = 0;
};

}  // namespace

void ResolveFumble(Game& game, GameEnvironment& env) { FumbleResolver(game, env).Run(); }

}  // namespace fb
