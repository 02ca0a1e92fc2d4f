#include "engine/snap/OutOfBoundsAndClock.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/SnapPhases.h"
#include "engine/clock/PlayDuration.h"
#include "engine/formulas/FormulaDraws.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

constexpr int kWarningSeconds = 120;
// The period-end summary gains the warning only while it is short.
constexpr std::size_t kWarningTextRoom = 15;

// Every second the play runs off belongs to the offence's time of
// possession and to its drive.
void BookPlayTime(Game& game, int seconds) {
  game.tables.TimeOfPossession.at(game.situation.OffenseSide) += seconds;
  game.flow.DriveSeconds += seconds;
}

// A timeout or another event that took the place of the snap ran no play,
// so it cannot run the quarter out either.
bool SnapWasRun(const Game& game) {
  return game.result.SnapReplaced == 0 && !game.offense.OffensivePlayCall.Is("TIME-OFFENSE") &&
         !game.offense.OffensivePlayCall.Is("NO-PLAY") && !game.defense.DefensivePlayCall.Is("TIME-DEFENSE");
}

// The decision takes the same draws whatever the play: a test that does not
// apply still takes its draws, so their number is fixed.
constexpr std::size_t kOutOfBoundsDraws = 36;

class OutOfBoundsDecision {
 public:
  OutOfBoundsDecision(Game& game, GameEnvironment& env)
      : g_(game),
        d_(env.draws),
        out_(game.result.OutOfBounds),
        call_(game.offense.OffensivePlayCall),
        route_(game.offense.PassRoute),
        spread_(game.defense.CoverageSpread),
        headOut_(game.offense.HeadOutOfBoundsOption),
        run_(game.result.PlayKind == kPlayKindRun),
        pass_(game.result.PlayKind == kPlayKindPass),
        yards_(game.result.PlayYards),
        depth_(game.matchups.PassDepth) {
    const GameSituation& s = game.situation;
    const int margin = s.Score.at(s.OffenseSide) - s.Score.at(s.DefenseSide);
    trailing_ = s.Quarter > 2 && margin < 0;
    leading_ = s.Quarter > 2 && margin > 0;
  }

  // Each test takes its draws whether or not the play is of its kind, so
  // they come from the batch at once and are read in their order.
  void Run() {
    // Only a play along the sideline can end out of bounds: any other ends
    // in bounds whatever its draws say, so they are passed over unread and
    // only the scores' and fumbles' marks are kept.
    const bool sidelinePlay =
        (run_ && call_.IsOneOf({"SWEEP", "PITCH"})) || (pass_ && route_.IsOneOf({"OUT", "SCREEN", "FLAT"}));
    if (!sidelinePlay) {
      d_.Skip(drawn_.size());
      ScoresAndFumbles();
      out_ = false;
      return;
    }
    d_.Reals(drawn_.data(), drawn_.size());
    const bool caught = g_.result.PassResult == "C"sv;
    OutRoute(caught && route_.Is("OUT"));
    FlyOrFlatRoute(caught && route_.IsOneOf({"FLY", "FLAT"}));
    SidelineRun(run_ && call_.IsOneOf({"PITCH", "REVERSE", "DOUBLEREV", "QBRUN", "SWEEP", "STRETCH", "QUICK"}));
    LongRun();
    LongPass();
    StayInBounds();
    ScoresAndFumbles();
    OutsideSpread();
    if (yards_ >= g_.situation.BallSpot && g_.result.FumbleState == "N"sv) out_ = false;
  }

 private:
  // The next of the decision's draws as a roll of 1..n.
  int Roll(std::int16_t n) { return random_detail::RollOf(drawn_[next_++], n); }

  void OutRoute(bool applies) {
    const int usual = Roll(100);
    const int againstSpreadIn = Roll(2);
    const int whenTrailing = Roll(2);
    if (applies && (usual <= 70 || (spread_.Is("IN") && againstSpreadIn == 1) || (trailing_ && whenTrailing == 1)))
      out_ = true;
    HeadOutAfterCatch(applies);
  }

  void FlyOrFlatRoute(bool applies) {
    if (Roll(100) <= 20 && applies) out_ = true;
    HeadOutAfterCatch(applies);
  }

  void HeadOutAfterCatch(bool applies) {
    const int quick = Roll(10);
    const int pastDepth = depth_ + Roll(10);
    const int afterRun = Roll(10);
    if (applies && headOut_ && quick <= 7) out_ = true;
    if (applies && headOut_ && yards_ > pastDepth && afterRun < 8) out_ = true;
  }

  void SidelineRun(bool applies) {
    const int usual = Roll(100);
    const int whenTrailing = Roll(3);
    const int headingOut = Roll(10);
    const int either = Roll(2);
    const int gained = Roll(7);
    if (applies && (usual <= 15 || (trailing_ && whenTrailing == 1) ||
                    (headOut_ && headingOut < 7 && (either == 1 || yards_ > gained))))
      out_ = true;
    const int cutOff = Roll(3);
    const int shortGain = Roll(10);
    const int anyway = Roll(5);
    if (applies && spread_.Is("OUT") && cutOff == 1 && (yards_ < shortGain || anyway == 1)) out_ = false;
  }

  void LongRun() {
    const int longGain = 30 + Roll(20);
    const int pastDepth = depth_ + Roll(10);
    const int chance = Roll(5);
    if (run_ && yards_ > longGain && yards_ > pastDepth && chance == 1) out_ = true;
    const int gain = 10 + Roll(10);
    const int pastShortDepth = depth_ + Roll(5);
    const int headingOut = Roll(2);
    if (run_ && headOut_ && yards_ > gain && yards_ > pastShortDepth && headingOut == 1) out_ = true;
  }

  void LongPass() {
    const int gain = 10 + Roll(20);
    const int headingOut = Roll(2);
    if (pass_ && headOut_ && yards_ > gain && headingOut == 1) out_ = true;
    const int pastDepth = depth_ + Roll(10) + 5;
    const int headingOutDeep = Roll(2);
    if (pass_ && headOut_ && yards_ > pastDepth && headingOutDeep == 1) out_ = true;
  }

  void StayInBounds() {
    const int coin = Roll(2);
    const int trap = Roll(3);
    const int stayIn = Roll(10);
    if (coin == 1 && leading_ && !headOut_) out_ = false;
    if (call_.Is("DIVE")) out_ = false;
    if (trap < 3 && call_.Is("TRAP")) out_ = false;
    if (stayIn < 10 && g_.offense.StayInOption == 1) out_ = false;
  }

  void ScoresAndFumbles() {
    PlayResult& r = g_.result;
    if (g_.snap.SafetyFlag || call_.Is("QBKNEEL") || g_.situation.TouchdownFlag) {
      out_ = false;
      SetLetterMark(r.FumbleState, 'N');
    }
    if (r.FumbleState != "N"sv) out_ = false;
  }

  void OutsideSpread() {
    const bool outside = spread_.Is("OUT");
    if (Roll(3) == 1 && outside) out_ = false;
    const int shortGain = Roll(6);
    const int kept = Roll(10);
    if (outside && out_ && yards_ < shortGain && kept < 9) out_ = false;
    const int longerGain = 30 + Roll(30);
    const int keptLonger = Roll(10);
    if (outside && out_ && yards_ <= longerGain && keptLonger < 8) out_ = false;
  }

  Game& g_;
  FormulaDraws& d_;
  bool& out_;
  const CallWord& call_;
  const CallWord& route_;
  const CallWord& spread_;
  const bool headOut_;
  const bool run_;
  const bool pass_;
  const int yards_;
  const int depth_;
  bool trailing_ = false;
  bool leading_ = false;
  std::array<double, kOutOfBoundsDraws> drawn_;
  std::size_t next_ = 0;
};

}  // namespace

void DecideOutOfBounds(Game& game, GameEnvironment& env) { OutOfBoundsDecision(game, env).Run(); }

void TimePlay(Game& game, GameEnvironment& env) {
  GameSituation& s = game.situation;
  SnapDriverValues& v = game.drive;
  v.ClockBeforePlay = s.ClockSeconds;
  ComputePlayDuration(game, env);
  BookPlayTime(game, v.PlaySeconds);

  const bool warningRules = !env.rules.IsCollege() && env.rules.HighSchoolRules == 0;
  const bool warningPeriod = s.Quarter == 2 || s.Quarter == 4 || (s.Quarter >= 5 && s.Quarter <= 7);
  if (warningRules && warningPeriod && v.ClockBeforePlay > kWarningSeconds &&
      s.ClockSeconds - v.PlaySeconds <= kWarningSeconds && v.PlaySeconds > 0) {
    v.TwoMinuteWarningInPlay = 1;
    s.Tempo = 0;
    AppendNarrationLine(game, "Two Minute Warning", kBannerDisplayCode);
    if (game.marks.PeriodEndText.size() < kWarningTextRoom) game.marks.PeriodEndText += " , two minute warning"sv;
  }
}

void RunOutQuarter(Game& game, GameEnvironment& env) {
  GameSituation& s = game.situation;
  SnapDriverValues& v = game.drive;
  const int lastSeconds = 7 + env.draws.Roll(7);
  const bool runsOut = (s.Quarter == 1 || s.Quarter == 3) && s.ClockSeconds > 0 && s.ClockSeconds <= lastSeconds &&
                       game.result.PlayKind < kPlayKindPass && SnapWasRun(game);
  const bool failedFourthDown = s.Down == 4 && game.result.PlayYards < s.YardsToGo;
  if (!runsOut || failedFourthDown || game.penalty.FlagOnPlay || game.penalty.FoulCategory != "N"sv ||
      game.injury.InjuryOnPlay)
    return;

  // The play's own seconds are booked already; only the rest of the quarter
  // is added, so that possession and drive time never exceed the clock.
  BookPlayTime(game, s.ClockSeconds - v.PlaySeconds);
  v.PlaySeconds = s.ClockSeconds;
  s.ClockSeconds = 0;
  AppendNarrationLine(game, "end of the quarter", kBannerDisplayCode);
  env.snap.AppendEndOfPeriodPhrase(game);
  env.snap.AppendScoreLine(game);
}

}  // namespace fb
