/*
 * Picks the word for the computer's defensive call, such as "BASIC", "RUN" or "PASS", and then its
 * attitude. CallWeights turns the plan into five weights and may swap the formation; DrawCallType
 * rolls over their sum, and a roll that lands on basic goes on to KeyOrDouble. Later guesses and
 * checks overwrite that word in place in `game.defense`, so the last rule that matches decides.
 * The margin, offence tally and marks travel in DefenseCallValues, and the tallies must be read
 * before the call type is chosen. Random draws are taken in a fixed order, many of them before the
 * test that uses them.
 */
#include "engine/calls/DefenseCallType.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

#include "coach/SnapSituation.h"
#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/calls/DefenseCall.h"
#include "engine/calls/RunDraws.h"
#include "engine/calls/SlotTables.h"
#include "engine/formulas/RunOfDraws.h"
#include "store/GamePlanRecord.h"
#include "store/RandomDraw.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

// The tallies the record keeps are read no higher than this.
constexpr int kTallyCap = 5000;

// The five call kinds a plan weighs, in its table order.
enum Kind { kBasic = 1, kRun, kPass, kPrevent, kGoalLine };
using Weights = std::array<double, 6>;

bool IsAny(std::string_view word, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// A formation outside the table counts 0 backs, so the tests for three backs or fewer treat it
// like a heavy formation.
int DefenseTypeDefensiveBacks(int formation) {
  if (formation < 1 || formation > kDefenseFormationCount) return 0;
  return kFormationTables.formationDBCount[static_cast<std::size_t>(formation)];
}

int DefensiveLinemen(int formation) {
  if (formation < 1 || formation > kDefenseFormationCount) return 0;
  return kFormationTables.formationDLCount[static_cast<std::size_t>(formation)];
}

// Unlike the defence's lookups this one lets formation 0 through to the table; only numbers below
// 0 or past the last column give 0.
int OffenseBacks(int formation) {
  if (formation < 0 || formation > kOffenseFormationColumns) return 0;
  return kFormationTables.formationRBCount[static_cast<std::size_t>(formation)];
}

int OffenseReceivers(int formation) {
  if (formation < 0 || formation > kOffenseFormationColumns) return 0;
  return kFormationTables.formationWRCount[static_cast<std::size_t>(formation)];
}

// The offence's men of the formation it called, as the call type reads
// them: its rules look the first back up four times and the second twice,
// and nothing they do moves the offence's formation or its lineups, so the
// lineup and the two backs' loads are looked up once.
class OffenseMen {
 public:
  // Reads the formation as called, not the effective one. An unknown formation leaves the lineup
  // null, and then both slots are empty and both loads 0. The object refers into the game's own
  // side, so it must not outlive it.
  explicit OffenseMen(const Game& game) : side_(game.Offense()) {
    const int formation = game.offense.OffenseFormation;
    if (formation >= 1 && formation <= kOffenseFormationCount) lineup_ = &side_.offenseLineups[formation];
    for (int slot = 1; slot <= 2; ++slot) {
      const int p = At(slot);
      loads_[static_cast<std::size_t>(slot)] = p == 0 ? 0.0 : side_.lossFactors.RunWorkload[p];
    }
  }

  const PlaySide& Side() const { return side_; }
  // The player in a slot, 0 for none.
  int At(int slot) const {
    // A stored number outside the player range also reads as 0, so a caller that has ruled out 0
    // can index the player tables with the result.
    if (lineup_ == nullptr || slot < 1 || slot > kFormationSlotCount) return 0;
    const int p = (*lineup_)[slot];
    return p >= 1 && p <= kMaxPlayerSlot ? p : 0;
  }
  // The run workload of the back in slot 1 or 2.
  double Load(int slot) const { return loads_[static_cast<std::size_t>(slot)]; }

 private:
  const PlaySide& side_;
  const FormationLineup* lineup_ = nullptr;
  std::array<double, 3> loads_{};
};

// A plan entry of the 28-cell tables at the call's cell of the snap's down
// and to-go bands.
int DownBandEntry(const std::array<std::uint8_t, 28>& table, const DefenseCallValues& call) {
  // PlanCell is used as it stands, so it must already hold a cell from 0 to 27.
  return table[static_cast<std::size_t>(call.PlanCell)];
}

// A band outside the table takes the nearest edge cell.
int TimeScoreEntry(const std::array<std::uint8_t, 88>& table, const SnapSituation& coach) {
  const int timeBand = std::clamp(coach.TimeBand, 0, kTimeBandCount - 1);
  const int scoreBand = std::clamp(coach.ScoreBand, 0, kScoreBandCount - 1);
  return table[static_cast<std::size_t>(TimeScoreIndex(timeBand, scoreBand))];
}

// floor(x) for a call type's share, which lies within a few hundred of zero
// for any plan: the cut to an int, moved down where it went up, is a third
// of the library's rounding. A share past an int's range (weights that all
// but cancel out) still takes the library's.
double ShareFloor(double x) {
  // Written as a negated "less than" so that a NaN also goes to the library and never reaches the
  // int cast. On the short path -2.5 is cut to -2, which lies above it, so the result is -3.
  if (!(std::abs(x) < 0x1p31)) return std::floor(x);
  const auto cut = static_cast<std::int32_t>(x);
  return static_cast<double>(x < static_cast<double>(cut) ? cut - 1 : cut);
}

bool IsRunWord(std::string_view call) { return IsAny(call, {"SWEEP", "TRAP", "OFFTACKLE", "PITCH", "DIVE"}); }
bool IsPassWord(std::string_view call) { return IsAny(call, {"SHORT", "MEDIUM", "LONG", "BOMB"}); }

// The weights of the call type and the rules that bend them, in their order.
template <class Draws>
class CallWeights {
 public:
  CallWeights(Game& game, Draws& draws, DefenseCallValues& call, const OffenseMen& men)
      : g_(game),
        d_(draws),
        call_(call),
        men_(men),
        s_(game.situation),
        coach_(game.flow.CoachSituation),
        plan_(game.Defense().plan) {}

  // The order carries meaning. Steps before ToPercentages scale raw plan weights; later ones add
  // or remove percentage points. Nothing rescales afterwards, so the sum may end above or below
  // 100, and DrawCallType therefore rolls over the actual sum.
  Weights Build() {
    FromPlan();
    DropGoalLineOutside();
    ApplySlider();
    w_[kPass] *= 1.03;
    ReadOffenseHistory();
    PeekAtHumanCall();
    RunAgainstThreeBacks();
    ShortYardage();
    LateLeadPrevent();
    ToPercentages();
    SpecialAdjustment();
    if (g_.offense.OffenseAlignment == 4) w_[kRun] += 10;
    MoveNegativesToBasic();
    ByFormationInForce();
    // Only the upper end needs a cap here, as MoveNegativesToBasic has already lifted run and pass
    // to at least 0.
    w_[kRun] = std::min(w_[kRun], 100.0);
    w_[kPass] = std::min(w_[kPass], 100.0);
    ForcingWord();
    EndOfFirstHalf();
    LateLeadNoRun();
    return w_;
  }

 private:
  void FromPlan() {
    // Each kind's table lies a whole table past the one before, at the cell.
    for (int kind = kBasic; kind <= kGoalLine; ++kind) {
      w_[static_cast<std::size_t>(kind)] =
          plan_.DefenseCallPreference[static_cast<std::size_t>(call_.PlanCell + DownBandChoiceIndex(1, 1, kind))];
    }
  }

  void DropGoalLineOutside() {
    // A ball exactly on the plan's limit already counts as outside, and the goal-line weight goes.
    if (s_.BallSpot >= plan_.GoalLineInside) w_[kGoalLine] = 0;
  }

  void ApplySlider() {
    const int v = plan_.NextGameDefenseRunAdjustment;
    if (v == 5) return;
    // Five is neutral and each step away from it is worth 5 percent, in opposite directions: 8
    // gives run times 1.15 and pass times 0.85.
    w_[kRun] *= 1 + 0.05 * (v - 5);
    w_[kPass] *= 1 - 0.05 * (v - 5);
  }

  void ReadOffenseHistory() {
    const int t = call_.TimeLeftAfterRunoff;
    // Late in either half the clock drives the offence's choice more than its habits, so its
    // history is passed over and no draw is taken.
    if ((s_.Quarter == 4 && t < 360) || (s_.Quarter == 2 && t < 150)) return;
    const int close = d_.Roll(10) + 10;
    // The margin must be inside a rolled 11 to 20 points. The tally includes the four calls that
    // ReadOffenseTallies adds, so 100 means 96 recorded ones.
    if (std::abs(call_.ScoreMargin) >= close || call_.OffenseCallTally < 100) return;
    const double p = call_.OffensePassShare;
    // Each failed test draws a new number for the next. A pass share of 0.8 misses the first bar,
    // then halves run and lifts pass by half if the draw is at most 0.5. A share of 0.15 gets the
    // strong run tilt on a draw above 0.5 and otherwise the milder one.
    if (p >= 0.9 + 0.1 * d_.Real()) {
      Scale(0.2, 1.5);
    } else if (p >= 0.7 + 0.2 * d_.Real()) {
      Scale(0.5, 1.5);
    } else if (p < 0.1 + 0.1 * d_.Real()) {
      Scale(2.5, 0.2);
    } else if (p < 0.2 + 0.2 * d_.Real()) {
      Scale(1.5, 0.5);
    }
  }

  void Scale(double run, double pass) {
    w_[kRun] *= run;
    w_[kPass] *= pass;
  }

  // The computer sees a person's call before the snap, as the screen does.
  void PeekAtHumanCall() {
    if (s_.CoachControl[s_.OffenseSide] != 'H') return;
    const CallWord& call = g_.offense.OffensivePlayCall;
    if (IsRunWord(call)) w_[kRun] *= 1.05;
    if (IsPassWord(call)) w_[kPass] *= 1.05;
  }

  void RunAgainstThreeBacks() {
    if (OffenseBacks(g_.offense.EffectiveOffenseFormation) == 3) {
      // Added to the raw weights before they become percentages, so its effect depends on how
      // large the plan's other entries are.
      w_[kRun] += 10 * DownBandEntry(plan_.RunVersusThreeBacksOption, call_);
    }
  }

  void ShortYardage() {
    // The product of down and distance sets the limit: third and 6 gives 18 and goes on, third and
    // 7 gives 21 and stops.
    if (s_.Down * s_.YardsToGo >= 21) return;
    const double j = men_.Load(1) + men_.Load(2);
    // Loads of 0.5 and 0.3 raise run by 16 percent; with no load on either back run loses 5
    // percent instead.
    w_[kRun] *= j > 0 ? 1 + 0.2 * j : 0.95;
  }

  void LateLeadPrevent() {
    // Acts only if the plan gave prevent some weight here. The 100 is still a raw weight: with
    // basic cut from 40 to 12 and pass at 30 the total is 142, and prevent ends at 70 percent.
    if (w_[kPrevent] >= 1 && s_.Quarter == 4 && s_.ClockSeconds < 60 &&
        s_.Score[s_.DefenseSide] > s_.Score[s_.OffenseSide] + 10 && s_.BallSpot > 59) {
      w_[kBasic] *= 0.3;
      w_[kRun] = 0;
      w_[kGoalLine] = 0;
      w_[kPrevent] = 100;
    }
  }

  void ToPercentages() {
    double total = 0;
    for (int kind = kBasic; kind <= kGoalLine; ++kind) total += w_[static_cast<std::size_t>(kind)];
    // With every weight at 0 this avoids dividing by zero and leaves them all 0.
    if (total == 0) total = 1;
    for (int kind = kBasic; kind <= kGoalLine; ++kind) {
      double& w = w_[static_cast<std::size_t>(kind)];
      // Adding a half before the floor rounds to the nearest whole number, so the sum can miss
      // 100: three equal weights give 33 each, 99 in all.
      w = ShareFloor(0.5 + 100 * w / total);
    }
  }

  // Codes 1 to 3 move 10, 20 or 30 points from pass to run; 4 to 6 move the same amounts the other
  // way, and 5 and 6 also drop the goal line. Code 7 leaves the goal-line weight beside run, and
  // code 8 leaves prevent beside pass.
  void SpecialAdjustment() {
    const int a = TimeScoreEntry(plan_.DefenseSpecialAdjustment, coach_);
    switch (a) {
      case 1:
      case 2:
      case 3:
        Shift(10.0 * a);
        break;
      case 4:
        Shift(-10);
        break;
      case 5:
      case 6:
        Shift(-10.0 * (a - 3));
        w_[kGoalLine] = 0;
        break;
      case 7:
        w_[kRun] = 100;
        w_[kBasic] = w_[kPass] = w_[kPrevent] = 0;
        break;
      case 8:
        w_[kPass] = 100;
        w_[kBasic] = w_[kRun] = w_[kGoalLine] = 0;
        break;
      default:
        break;
    }
  }

  void Shift(double towardsRun) {
    w_[kRun] += towardsRun;
    w_[kPass] -= towardsRun;
  }

  // A shortfall is charged to basic, which keeps the sum unchanged until basic reaches 0. With
  // pass at 15, code 3 makes it -15; pass becomes 0 and a basic of 40 drops to 25.
  void MoveNegativesToBasic() {
    for (const Kind kind : {kRun, kPass}) {
      double& w = w_[static_cast<std::size_t>(kind)];
      if (w < 0) {
        w_[kBasic] += w;
        w = 0;
      }
    }
    if (w_[kBasic] < 0) w_[kBasic] = 0;
  }

  void ByFormationInForce() {
    const int formation = g_.defense.DefenseFormation;
    if (formation >= 4 && formation <= 10) w_[kGoalLine] = 0;
    if (formation >= 11 && formation <= 15) w_[kPass] = w_[kPrevent] = 0;
  }

  void ForcingWord() {
    // A reference, so this step changes the formation itself. ByFormationInForce has already made
    // its cuts by the earlier formation, and the effective formation, from which the backs are
    // counted, is not touched here.
    int& formation = g_.defense.DefenseFormation;
    const int backs = DefenseTypeDefensiveBacks(g_.defense.EffectiveDefenseFormation);
    if (coach_.RunPassTendency == RunPassWord::MustPass) {
      w_[kRun] = 0;
      // Not a certainty of pass: the basic, prevent and goal-line weights stay in the draw.
      w_[kPass] = 100;
      if (backs <= 3) {
        formation = call_.BaseFormation;
        if (call_.DefenseSeason > 1977) {
          // Gives 4 to 9. Formation 7 stands only after 2009 and on a one-in-ten roll, and
          // otherwise becomes 4; the fallback then steps down from a formation that is not
          // available.
          formation = d_.Roll(6) + 3;
          const bool keepNickel = d_.Roll(10) == 1 && call_.DefenseSeason > 2009;
          if (formation == 7 && !keepNickel) formation = 4;
        }
        formation = FallBackDefenseFormation(call_, formation);
      }
    } else if (coach_.RunPassTendency == RunPassWord::MustRun) {
      // Basic and goal line keep their weights beside the full run weight.
      w_[kRun] = 100;
      w_[kPass] = 0;
      w_[kPrevent] = 0;
      if (backs > 4) formation = call_.BaseFormation;
    }
  }

  void EndOfFirstHalf() {
    if (call_.DefenseSeason > 1979 && s_.Quarter == 2 && call_.TimeLeftAfterRunoff < 60 && s_.BallSpot > 30 &&
        DefenseTypeDefensiveBacks(g_.defense.EffectiveDefenseFormation) < 4) {
      g_.defense.DefenseFormation = call_.BaseFormation;
    }
  }

  void LateLeadNoRun() {
    // Rolled before the situation is tested, so this draw is used up on each snap. The limit falls
    // from 21 to 40.
    const int far = d_.Roll(20) + 20;
    if (s_.Quarter == 4 && call_.TimeLeftAfterRunoff < 120 && call_.ScoreMargin > 0 && s_.BallSpot > far) {
      w_[kRun] = 0;
    }
  }

  Game& g_;
  Draws& d_;
  DefenseCallValues& call_;
  const OffenseMen& men_;
  const GameSituation& s_;
  const SnapSituation& coach_;
  const TeamGamePlan& plan_;
  Weights w_{};
};

// Within "BASIC": key a runner, double a receiver, or neither.
template <class Draws>
class KeyOrDouble {
 public:
  KeyOrDouble(Game& game, Draws& draws, DefenseCallValues& call, const OffenseMen& men)
      : g_(game),
        d_(draws),
        call_(call),
        men_(men),
        s_(game.situation),
        out_(game.defense.DefensivePlayCall),
        word_(WordOf(out_)),
        first_(word_),
        keyOption_(DownBandEntry(game.Defense().plan.KeyRunnersOption, call)),
        doubleOption_(DownBandEntry(game.Defense().plan.DoubleReceiversOption, call)) {}

  // Each step may overwrite the word of the one before, so their order is their precedence. With
  // only a runner flagged or only a receiver marked, that alone settles the word at this point;
  // with both, the earlier result stands. The steps take at most 32 draws, a figure counted into
  // kCallTypeMostDraws, so a new draw here must be added there.
  void Run() {
    NamedByChance();
    EitherByOption();
    FurtherKeyTests();
    KeyOnLoadedBacks();
    WorkhorseBack();
    StarReceiver();
    MarkedOrRunner();
    if (call_.MarkedReceiver == 0 && call_.RunnerFlag) word_ = Word::Key;
    if (call_.MarkedReceiver > 0 && !call_.RunnerFlag) word_ = Word::Double;
    DropLateOrShortDouble();
    CarriesThisGame();
    KeyToDoubleOnLongYardage();
    // A marked receiver wins nine times in ten even over a key. CarriesThisGame clears the mark
    // when it sets a key, which keeps this line from undoing it.
    const int roll = Roll(10);
    if (word_ != Word::Double && call_.MarkedReceiver > 0 && roll < 10) word_ = Word::Double;
    Publish();
  }

 private:
  // The call's word while the tests run: they set and test it some dozens of
  // times, and only its last value is the call's.
  enum class Word { Other, Basic, Key, Double };

  double Real() { return d_.Real(); }
  int Roll(std::int16_t n) { return d_.Roll(n); }

  static Word WordOf(const CallWord& word) {
    if (word.Is("BASIC")) return Word::Basic;
    if (word.Is("KEY")) return Word::Key;
    if (word.Is("DOUBLE")) return Word::Double;
    return Word::Other;
  }

  void Publish() {
    // An unchanged word is not written back. No test sets Other, so its case below has nothing to
    // do.
    if (word_ == first_) return;
    switch (word_) {
      case Word::Basic:
        out_ = "BASIC"_word;
        break;
      case Word::Key:
        out_ = "KEY"_word;
        break;
      case Word::Double:
        out_ = "DOUBLE"_word;
        break;
      case Word::Other:
        break;
    }
  }

  double Load(int slot) const { return men_.Load(slot); }

  // An entry of 3 succeeds on rolls 1 to 3, three times in five; 0 cannot succeed and 5 cannot
  // fail. Each call takes a new roll.
  bool KeyByOption() { return keyOption_ >= Roll(5); }
  bool DoubleByOption() { return doubleOption_ >= Roll(5); }

  void NamedByChance() {
    // One roll in three or so tries the key and the rest try the double; if the option's own roll
    // fails, the word stays as it was.
    if (Roll(100) <= 35) {
      if (KeyByOption()) word_ = Word::Key;
    } else if (DoubleByOption()) {
      word_ = Word::Double;
    }
  }

  void EitherByOption() {
    // Both options are rolled whatever the word is. The double is tried first, and once set it
    // blocks the key.
    const bool doubles = DoubleByOption();
    if (word_ != Word::Key && doubles) word_ = Word::Double;
    const bool keys = KeyByOption();
    if (word_ != Word::Double && keys) word_ = Word::Key;
  }

  // The offence's heavy-duty backs draw a key even with a receiver marked.
  void FurtherKeyTests() {
    struct Test {
      int slot;
      double floor;
    };
    // The second back is tested before the first, each against a bar of 0 to 0.5 and then 0.2 to
    // 0.7. A double already chosen is left alone.
    for (const Test test : {Test{2, 0.0}, Test{2, 0.2}, Test{1, 0.0}, Test{1, 0.2}}) {
      const bool keys = KeyByOption();
      const double bar = test.floor + 0.5 * Real();
      if (word_ != Word::Double && keys && Load(test.slot) >= bar) word_ = Word::Key;
    }
  }

  void KeyOnLoadedBacks() {
    // A marked receiver ends the step before any draw. Unlike FurtherKeyTests, the tests below
    // turn a double into a key.
    if (call_.MarkedReceiver != 0) return;
    for (const double floor : {0.0, 0.5}) {
      // The second pass asks for a load of 0.5 to 1 but is easier on the plan: an entry of 1
      // succeeds half the time and 2 cannot fail.
      const bool keys = floor == 0.0 ? KeyByOption() : keyOption_ >= Roll(2);
      for (const int slot : {1, 2}) {
        const double bar = floor + 0.5 * Real();
        if (keys && Load(slot) >= bar) word_ = Word::Key;
      }
    }
  }

  void WorkhorseBack() {
    // Both draws come before the empty-slot return, so a missing back does not shift the draws
    // that follow.
    const int k = Roll(5);
    const double r = Real();
    const int p = men_.At(1);
    if (p == 0) return;
    const PlayerStatLine& real = PlayerStats(men_.Side(), StatsKindCode::RealSeason, p);
    // The extra game avoids a division by zero and damps short seasons: 320 carries in 15 games
    // count as 20 a game, against a bar of 6 to 10.
    const double perGame = real.rushingAttempts / (real.games + 1.0);
    if (perGame < k + 5 || real.rushingAttempts <= 0) return;
    const double perCarry = static_cast<double>(real.rushingYards) / real.rushingAttempts;
    if (perCarry > 4 + 2 * r && call_.MarkedReceiver == 0) word_ = Word::Key;
  }

  void StarReceiver() {
    // Takes the slot just after the backs, so slot 3 in a two-back formation. An empty slot rates
    // 0 and cannot reach either bar.
    const int p = men_.At(OffenseBacks(g_.offense.EffectiveOffenseFormation) + 1);
    const int rating = p == 0 ? 0 : men_.Side().players[p].ratings.receivingRating;
    // Two chances to double: half the time against 10 to 13, then eight times in ten against 11 to
    // 14. Either replaces a key.
    const bool first = Roll(2) == 1;
    const int firstBar = Roll(4) + 9;
    if (first && rating >= firstBar) word_ = Word::Double;
    const bool second = Roll(10) < 9;
    const int secondBar = Roll(4) + 10;
    if (second && rating >= secondBar) word_ = Word::Double;
  }

  void MarkedOrRunner() {
    // A coin picks which mark to look at; if that one is not set, the word stays.
    const int pick = Roll(2);
    if (pick == 1 && call_.RunnerFlag) word_ = Word::Key;
    if (pick == 2 && call_.MarkedReceiver > 0) word_ = Word::Double;
  }

  void DropLateOrShortDouble() {
    if (word_ == Word::Double && call_.ScoreMargin < 0 && s_.Quarter == 4 && call_.TimeLeftAfterRunoff < 180) {
      word_ = Word::Basic;
    }
    // The rolls give 1 to 4 yards and down 2 or 3. On second and 2 the double is dropped three
    // times in four; on fourth down this test cannot hold.
    const int yards = Roll(4);
    const int downs = Roll(2) + 1;
    if (word_ == Word::Double && yards >= s_.YardsToGo && downs >= s_.Down) word_ = Word::Basic;
  }

  void CarriesThisGame() {
    // Quarters played so far, held to at least 0.3 so that a few early carries do not look like a
    // huge rate. Midway through the second quarter it is 1.5, so 9 carries make 6 a quarter and
    // pass the bar of 5 to 7 on a draw up to 0.5.
    const double elapsed = std::clamp((s_.Quarter - 1) + (900 - s_.ClockSeconds) / 900.0, 0.3, 5.0);
    const double r = Real();
    const int p = men_.At(1);
    if (p == 0) return;
    const int carries = PlayerStats(men_.Side(), StatsKindCode::CurrentGame, p).rushingAttempts;
    if (carries / elapsed >= 5 + 2 * r && carries > 2) {
      word_ = Word::Key;
      // Clearing the mark also changes the call's own values, so whatever reads them afterwards
      // finds no marked receiver.
      call_.MarkedReceiver = 0;
    }
  }

  void KeyToDoubleOnLongYardage() {
    // Remembered before the change below, so that a key just turned into a double can still drop
    // to basic when trailing by more than 8 in the fourth quarter. The yardage bars are 11 to 14
    // on first down, 9 to 12 on second and 4 to 6 after that.
    const bool wasKey = word_ == Word::Key;
    const int first = Roll(4) + 10;
    const int second = Roll(4) + 8;
    const int late = Roll(3) + 3;
    const int g = s_.YardsToGo;
    if (wasKey && ((s_.Down == 1 && g >= first) || (s_.Down == 2 && g >= second) || (s_.Down >= 3 && g >= late))) {
      word_ = Word::Double;
    }
    if (wasKey && s_.Quarter == 4 && call_.ScoreMargin < -8) word_ = Word::Basic;
  }

  Game& g_;
  Draws& d_;
  DefenseCallValues& call_;
  // The tests read the first two backs' loads up to eight times.
  const OffenseMen& men_;
  const GameSituation& s_;
  CallWord& out_;
  Word word_;
  Word first_;
  int keyOption_;
  int doubleOption_;
};

// Lays the weights end to end and finds where the roll lands. With basic 40, run 30 and pass 20, a
// roll of 65 passes 40 but not 70 and gives "RUN", while 75 gives "PASS". The word is set to
// "BASIC" first because KeyOrDouble starts from it.
template <class Draws>
void DrawCallType(Game& game, Draws& draws, DefenseCallValues& call, const OffenseMen& men, const Weights& w) {
  CallWord& word = game.defense.DefensivePlayCall;
  word = "BASIC"_word;
  const double total = w[kBasic] + w[kRun] + w[kPass] + w[kPrevent] + w[kGoalLine];
  // The clamp keeps the sum within the 16-bit argument.
  const int x = draws.Roll(static_cast<std::int16_t>(std::clamp(total, 0.0, 32767.0)));
  const bool losingLate = call.ScoreMargin < 0 && game.flow.CoachSituation.SecondsLeftInGame < 120;
  double upTo = w[kBasic];
  if (x <= upTo) {
    KeyOrDouble(game, draws, call, men).Run();
    return;
  }
  if (x <= (upTo += w[kRun])) {
    word = "RUN"_word;
  } else if (x <= (upTo += w[kPass])) {
    word = losingLate ? "BASIC"_word : "PASS"_word;
  } else if (x <= (upTo += w[kPrevent])) {
    word = "PREVENT"_word;
    // The zone stays set even when one of the next two lines replaces the prevent word.
    game.defense.CoverageKind = "ZONE"_word;
    if (game.situation.YardsToGo < 11) word = "PASS"_word;
    if (losingLate) word = "BASIC"_word;
  } else if (x <= upTo + w[kGoalLine]) {
    word = "GOALLINE"_word;
  }
}

template <class Draws>
void LateGameGuess(Game& game, Draws& draws, const DefenseCallValues& call) {
  const GameSituation& s = game.situation;
  CallWord& word = game.defense.DefensivePlayCall;
  const int m = call.ScoreMargin;
  const int seconds = game.flow.CoachSituation.SecondsLeftInGame;
  // Both limits are rolled before the return: 121 to 540 seconds, and a ball spot of 6 to 15.
  const int late = draws.Roll(420) + 120;
  const int away = draws.Roll(10) + 5;
  if (seconds >= late || s.BallSpot <= away) return;

  if (m > 14 && !word.Is("PREVENT")) word = "PASS"_word;
  const int yards = draws.Roll(5);
  if (m > 8 && yards < s.YardsToGo && !word.Is("PREVENT")) word = "PASS"_word;
  // Down times distance again: trailing by more than 14, third and 8 gives 24 and expects a run,
  // third and 9 gives 27 and does not. A deficit of 9 to 14 needs a product below 17.
  if ((m < -14 && s.Down * s.YardsToGo < 27) || (m < -8 && s.Down * s.YardsToGo < 17)) {
    word = "RUN"_word;
    game.defense.DefenseFormation = call.BaseFormation;
  }
  const int deep = draws.Roll(10) + 40;
  const int clock = draws.Roll(40) + 30;
  // Needs a ball spot beyond a rolled 41 to 50 and less than a rolled 31 to 70 seconds.
  if (m > 0 && s.BallSpot > deep && call.TimeLeftAfterRunoff < clock) word = "PREVENT"_word;
  if ((word.Is("PASS") || word.Is("PREVENT")) && m < 0 && seconds < 120) word = "BASIC"_word;
}

// The guess's twelve draws are all taken; from the 10 on no test can hold
// (the deepest reaches the 9), and they are passed over unread.
constexpr int kGoalLineGuessDraws = 12;
constexpr int kGoalLineGuessReach = 10;

// Every block takes its rolls before testing them, so the total stays at twelve whichever test
// holds. In the second block, with the ball on the 2 on second down, the chance is two thirds
// times a half times three quarters, or one in four. A hit replaces whatever word stood before.
template <class Draws>
void GoalLineGuess(Game& game, Draws& draws) {
  const GameSituation& s = game.situation;
  const int b = s.BallSpot;
  const int d = s.Down;
  if (b >= kGoalLineGuessReach) {
    calls::SkipOf(draws, kGoalLineGuessDraws);
    return;
  }
  bool goalLine = false;
  {
    const bool hit = draws.Roll(4) < 4;
    goalLine = goalLine || (b == 1 && hit);
  }
  {
    const int a = draws.Roll(3), c = draws.Roll(2), e = draws.Roll(4);
    goalLine = goalLine || (a >= b && c == 1 && e >= d);
  }
  {
    const int a = draws.Roll(4), c = draws.Roll(3), e = draws.Roll(3);
    goalLine = goalLine || (a >= b && c >= d && e == 1);
  }
  {
    const int a = draws.Roll(5), c = draws.Roll(2), e = draws.Roll(3);
    goalLine = goalLine || (a >= b && c >= d && e == 1);
  }
  {
    const int a = draws.Roll(10), c = draws.Roll(5);
    goalLine = goalLine || (s.YardsToGo < 2 && b < a && c == 1 && game.flow.CoachSituation.SecondsLeftInGame > 360);
  }
  if (goalLine) game.defense.DefensivePlayCall = "GOALLINE"_word;
}

void GuessByScoreAndClock(Game& game, const DefenseCallValues& call) {
  const GameSituation& s = game.situation;
  CallWord& word = game.defense.DefensivePlayCall;
  const int m = call.ScoreMargin;
  const int q = s.Quarter;
  const int b = s.BallSpot;
  const int seconds = game.flow.CoachSituation.SecondsLeftInGame;
  const int half = game.flow.CoachSituation.SecondsLeftInHalf;
  // The tests feed one another: trailing by 20 in the fourth quarter, "PREVENT" becomes "PASS"
  // here and "BASIC" on the next line.
  if (word.Is("PREVENT") && ((m < -14 && s.YardsToGo < 20) || (q == 4 && m < -8))) word = "PASS"_word;
  if (word.Is("PASS") && m < -14 && q > 2) word = "BASIC"_word;
  // The less time the half has left, the closer to the goal a run is still ruled out: beyond 60
  // under 90 seconds, 50 under 60, and 40 under 40.
  if (word.Is("RUN") && ((m > 14 && q > 3) || (m > 8 && seconds < 240) || (m < 0 && seconds < 60 && b > 50) ||
                         (half < 90 && b > 60) || (half < 60 && b > 50) || (half < 40 && b > 40))) {
    word = "BASIC"_word;
  }
}

constexpr std::size_t kLatePreventDraws = 2;

template <class Draws>
void LatePrevent(Game& game, Draws& draws, const DefenseCallValues& call) {
  const GameSituation& s = game.situation;
  // Only a fourth-quarter lead reads the two draws; other snaps pass over them.
  if (call.ScoreMargin <= 0 || s.Quarter != 4) {
    calls::SkipOf(draws, kLatePreventDraws);
    return;
  }
  const int deep = draws.Roll(15) + 30;
  const int clock = draws.Roll(20) + 20;
  if (call.ScoreMargin > 0 && s.Quarter == 4 && s.BallSpot >= deep && call.TimeLeftAfterRunoff < clock) {
    DefensiveCall& d = game.defense;
    d.DefensivePlayCall = "PREVENT"_word;
    d.CoverageDepth = "DEEP"_word;
    // The count and the flags are cleared together so that they agree that nobody blitzes.
    d.BlitzerCount = 0;
    calls::ClearSlots(d.BlitzFlags);
  }
}

// The attitude's draws: five for the quarter's tests and four for the tests
// that take it back.
constexpr std::size_t kAttitudeMostDraws = 5 + 4;

template <class Draws>
void ChooseAttitude(Game& game, Draws& draws, const DefenseCallValues& call) {
  const GameSituation& s = game.situation;
  const TeamGamePlan& plan = game.Defense().plan;
  const SnapSituation& coach = game.flow.CoachSituation;
  CallWord& attitude = game.defense.DefenseAttitude;
  const int m = call.ScoreMargin;
  const int seconds = coach.SecondsLeftInGame;
  attitude = "NORMAL"_word;
  if (s.Quarter == 4) {
    if (seconds < draws.Roll(600) + 120) {
      // The roll stands before the margin in each test, so all four are taken. Trailing by 20 gets
      // two chances of one in three, five in nine in all; trailing by 10 gets only the second.
      const auto oneIn = [&draws](int n) { return draws.Roll(static_cast<std::int16_t>(n)) == 1; };
      if (oneIn(3) && m < -14) attitude = "AGGRESSIVE"_word;
      if (oneIn(3) && m < -7) attitude = "AGGRESSIVE"_word;
      if (oneIn(5) && m > 14) attitude = "CONSERVATIVE"_word;
      if (oneIn(5) && m > 7) attitude = "CONSERVATIVE"_word;
    }
  } else {
    if (draws.Roll(125) == 1) attitude = "CONSERVATIVE"_word;
    if (draws.Roll(125) == 1) attitude = "AGGRESSIVE"_word;
    const int lateGame = draws.Roll(200) + 100;
    if ((call.TimeLeftAfterRunoff < 120 && s.Quarter == 2) || seconds < lateGame) {
      const bool aggressive = draws.Roll(25) == 1;
      if (m < 7 && aggressive) attitude = "AGGRESSIVE"_word;
      const bool conservative = draws.Roll(25) == 1;
      if (m > 6 && conservative) attitude = "CONSERVATIVE"_word;
    }
  }

  // The last three tests only take an attitude back to normal; a normal one
  // reads none of their four draws.
  if (attitude.Is("NORMAL")) {
    // Must match the four rolls below, so that a normal attitude leaves the draws at the same
    // place as any other.
    calls::SkipOf(draws, 4);
    return;
  }
  const int nearGoal = draws.Roll(10) + 10;
  if (attitude.Is("CONSERVATIVE") && s.BallSpot < nearGoal) attitude = "NORMAL"_word;
  const int longYards = draws.Roll(5) + 11;
  const int aggressive = draws.Roll(4);
  // The plan's entry must reach a roll of 1 to 4 for the attitude to last: 0 takes it back each
  // time, 4 lets it stand as far as the plan goes.
  if (attitude.Is("AGGRESSIVE") && (s.YardsToGo >= longYards || (s.Down > 2 && s.YardsToGo > 9) ||
                                     DownBandEntry(plan.AggressiveOption, call) < aggressive)) {
    attitude = "NORMAL"_word;
  }
  const int conservative = draws.Roll(4);
  if (attitude.Is("CONSERVATIVE") && DownBandEntry(plan.ConservativeOption, call) < conservative) {
    attitude = "NORMAL"_word;
  }
}

// Deep cover comes up to normal near the goal.
template <class Draws>
void DepthNearGoal(Game& game, Draws& draws) {
  // Reaches at most 21, while LatePrevent needs a ball spot of 31 or more, so the deep cover that
  // LatePrevent sets is not undone here.
  const int reach = draws.Roll(10) + 11;
  CallWord& depth = game.defense.CoverageDepth;
  if (depth.Is("DEEP") && game.situation.BallSpot < reach) depth = "NORMAL"_word;
}

template <class Draws>
void GuessPassAgainstEmptyBackfield(Game& game, Draws& draws, const DefenseCallValues& call) {
  const OffensiveCall& o = game.offense;
  // A back in slot 1 or 2 who is split wide no longer counts as being in the backfield.
  const int backs =
      OffenseBacks(o.EffectiveOffenseFormation) - (o.RbWideFlags[1] == 1 ? 1 : 0) - (o.RbWideFlags[2] == 1 ? 1 : 0);
  if (backs >= 1) return;
  CallWord& word = game.defense.DefensivePlayCall;
  const bool wasRun = word.Is("RUN");
  // The run is given up for certain; the coin below only decides whether "BASIC" goes on to
  // "PASS".
  if (wasRun) word = "BASIC"_word;
  if (!wasRun && !IsAny(word, {"BASIC", "KEY", "DOUBLE"})) return;
  if (draws.Roll(2) != 1) return;
  word = "PASS"_word;
  int& formation = game.defense.DefenseFormation;
  // Formations above 10 do not go with a pass guess, as in ByFormationInForce, so 4 is used if
  // available and 1 if not.
  if (formation > 10) formation = call.FormationAvailable[4] ? 4 : 1;
}

// The most draws the attitude's step takes: the late prevent twice, the
// attitude, the depth near the goal one and the empty backfield's coin.
constexpr std::size_t kAttitudeStepMostDraws = kLatePreventDraws + kAttitudeMostDraws + 1 + 1 + kLatePreventDraws;

// The most draws the call type takes: the offence's history five, the
// forcing word two and the late lead one; the draw one and the BASIC
// branch thirty-two; the late-game guess five and the goal-line twelve.
constexpr std::size_t kCallTypeMostDraws = 5 + 2 + 1 + 1 + 32 + 5 + kGoalLineGuessDraws;

}  // namespace

void ReadOffenseTallies(Game& game, GameEnvironment& /*env*/, DefenseCallValues& call) {
  TeamMiscRecord& misc = game.Offense().misc;
  for (auto* pair : {&misc.pair67, &misc.pair71}) {
    // The clamped values are written back, so the side's own record changes too.
    for (auto& tally : *pair) tally = static_cast<std::int16_t>(std::clamp<int>(tally, 0, kTallyCap));
  }
  const int runs = misc.pair67[0] + misc.pair67[1];
  const int passes = misc.pair71[0] + misc.pair71[1];
  // Two runs and two passes are added to the counts, so an offence with no history reads as 0.5
  // rather than a division by zero; 30 runs and 66 passes give 68 / 100.
  call.OffenseCallTally = runs + passes + 4;
  call.OffensePassShare = (passes + 2.0) / call.OffenseCallTally;
}

// Expects the tallies, plan cell, margin, marks and base formation to be in `call` already. A draw
// added to any step in the batch must also be counted in kCallTypeMostDraws.
void ChooseDefenseCallType(Game& game, GameEnvironment& env, DefenseCallValues& call) {
  // The weights, the draw with its BASIC branch and the two guesses draw one
  // after another, nothing else drawing between: they read their draws where
  // they lie in the batch.
  clock_draws::Run(env.draws, kCallTypeMostDraws, [&](auto& run) {
    const OffenseMen men(game);
    const Weights weights = CallWeights(game, run, call, men).Build();
    DrawCallType(game, run, call, men, weights);

    const GameSituation& s = game.situation;
    // Written after DrawCallType, which tests the value held before. Ahead of the fourth quarter
    // the 900 lies above the highest limit LateGameGuess can roll, 540, so that guess does nothing
    // there.
    game.flow.CoachSituation.SecondsLeftInGame = s.Quarter > 3 ? s.ClockSeconds : 900;
    LateGameGuess(game, run, call);
    GoalLineGuess(game, run);
  });
  GuessByScoreAndClock(game, call);
}

void CheckCallAgainstPersonnel(Game& game, GameEnvironment& env, const DefenseCallValues& call) {
  const GameSituation& s = game.situation;
  CallWord& word = game.defense.DefensivePlayCall;
  auto& draws = env.draws;
  const int effective = game.defense.EffectiveDefenseFormation;
  const int backs = DefenseTypeDefensiveBacks(effective);
  const int g = s.YardsToGo;
  const int d = s.Down;
  const int m = call.ScoreMargin;
  const int season = call.DefenseSeason;

  if (backs <= 3) {
    const int yards = draws.Roll(4) + 4;
    const bool half = draws.Roll(2) == 1;
    const int era = draws.Roll(20) + 1945;
    const bool anyway = draws.Roll(5) == 1;
    // Only three backs can keep a pass. The era roll gives 1946 to 1965: a 1950 season passes it
    // on 16 of 20 rolls, and a season after 1965 depends on the one-in-five exception.
    const bool keepPass = backs == 3 && (g > 10 || (d > 2 && g >= yards)) && half && (era >= season || anyway);
    if (word.Is("PASS") && !keepPass) word = "BASIC"_word;
    if (word.Is("PREVENT")) word = "BASIC"_word;
  }

  if (backs > 4) {
    if (word.Is("GOALLINE")) word = "BASIC"_word;
    const int shortYards = draws.Roll(3);
    const bool half = draws.Roll(2) == 1;
    const int era = draws.Roll(20) + 1945;
    const bool anyway = draws.Roll(2) == 1;
    if (word.Is("RUN")) {
      word = "BASIC"_word;
      // The run has just been dropped and returns here only for five backs in short yardage, by
      // the same rolled era test but with an even chance of exception.
      if (backs == 5 && (shortYards >= g || (d > 2 && g < 2)) && half && (era >= season || anyway)) word = "RUN"_word;
      if (backs == 5 && DefensiveLinemen(effective) == 4) {
        // Four linemen restore the run whatever the line above decided; the tests that follow can
        // only take it away. Each rolls before it looks at the situation, so an earlier hit does
        // not change how many draws are used.
        word = "RUN"_word;
        bool basic = false;
        {
          const int a = draws.Roll(5) + 10;
          const bool c = draws.Roll(2) == 1;
          basic = basic || (g >= a && c);
        }
        {
          const bool c = draws.Roll(2) == 1;
          basic = basic || (d == 1 && ((g > 10 && c) || g > 15));
        }
        {
          const bool a = draws.Roll(2) == 1;
          const int c = draws.Roll(3) + 5;
          const int e = draws.Roll(3) + 6;
          const bool f = draws.Roll(2) == 1;
          // Second down has two even chances against rolled bars of 6 to 8 and 7 to 9 yards, and
          // more than 10 yards drops the run outright.
          basic = basic || (d == 2 && ((a && g >= c) || (g >= e && f) || g > 10));
        }
        {
          const int a = draws.Roll(3) + 3;
          const bool c = draws.Roll(2) == 1;
          const int e = draws.Roll(3) + 5;
          const bool f = draws.Roll(2) == 1;
          basic = basic || (d >= 3 && ((g >= a && c) || (g >= e && f) || g > 7));
        }
        {
          const int a = draws.Roll(20);
          const int c = draws.Roll(4);
          const bool e = draws.Roll(4) == 1;
          basic = basic || (m > a && s.Quarter >= c && e);
        }
        // These two leads need no roll: the run is dropped whenever they hold.
        basic = basic || (m > 16 && s.Quarter > 2);
        basic = basic || (m > 8 && s.Quarter == 4 && s.ClockSeconds < 180);
        {
          const int a = draws.Roll(20) + 10;
          basic = basic || (m > 0 && s.Quarter == 4 && s.ClockSeconds < 180 && s.BallSpot > a);
        }
        if (basic) word = "BASIC"_word;
      }
    }
  }

  // Applies to every formation and comes last, but only four backs or more can still hold
  // "PREVENT" here.
  if (word.Is("PREVENT") && s.BallSpot < 30) word = "PASS"_word;
  if (word.Is("RUN") && g > 4 && OffenseReceivers(game.offense.EffectiveOffenseFormation) > 3) word = "BASIC"_word;
}

void ChooseAttitudeAndLatePrevent(Game& game, GameEnvironment& env, DefenseCallValues& call) {
  // The late prevent, the attitude, the depth near the goal, the empty
  // backfield and the late prevent again draw one after another, nothing
  // else drawing between: they read their draws where they lie in the batch.
  clock_draws::Run(env.draws, kAttitudeStepMostDraws, [&](auto& run) {
    // The late prevent gets a second try with new rolls at the end, so it has the last word over
    // the empty-backfield guess. The five steps take at most 15 draws, the bound passed to the
    // batch.
    LatePrevent(game, run, call);
    ChooseAttitude(game, run, call);
    DepthNearGoal(game, run);
    if (game.defense.DefensivePlayCall.Is("PREVENT") && game.situation.BallSpot < 30) {
      game.defense.DefensivePlayCall = "PASS"_word;
    }
    GuessPassAgainstEmptyBackfield(game, run, call);
    LatePrevent(game, run, call);
  });
}

}  // namespace fb
