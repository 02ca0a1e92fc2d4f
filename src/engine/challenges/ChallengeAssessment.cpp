#include "engine/challenges/ChallengeAssessment.h"

#include <cstddef>
#include <cstdint>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/formulas/RunOfDraws.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

constexpr int kFourthQuarter = 4;
// The end of a half, where only the booth reviews: no coach's challenge in
// its last three minutes, and the booth's own window in the last two.
constexpr int kNoChallengeSeconds = 180;
constexpr int kBoothReviewSeconds = 120;
constexpr int kMaxOverturnChance = 99;
// The overturn chance's two to six draws and the fourteen of the calls.
constexpr std::size_t kMostAssessDraws = 6 + 14;

class Assessment {
 public:
  Assessment(Game& game, GameEnvironment& env)
      : g_(game),
        env_(env),
        s_(game.situation),
        r_(game.result),
        m_(game.marks),
        ch_(game.challenge),
        passDepth_(game.matchups.PassDepth),
        unmeasured_(game.snap.MeasureResult.empty()),
        internet_(env.program.InternetHost || env.program.InternetClient) {}

  void Run() {
    r_.ChallengeKind.clear();
    ch_.ChallengingSide = s_.OffenseSide;
    if (NothingChallengeable()) return;
    // Every play that can be challenged takes its twenty-odd draws one after
    // another with nothing else drawing between: they are read as one run.
    clock_draws::Run(env_.draws, kMostAssessDraws, [this](auto& draws) {
      DrawOverturnChance(draws);
      NameTheCall(draws);
    });
    MarkBoothReview();
    CancelUnchargeable();
  }

 private:
  template <class Draws>
  static bool OneIn(Draws& draws, int n) {
    return draws.Roll(static_cast<std::int16_t>(n)) == 1;
  }

  bool EndOfHalf(int seconds) const {
    return (s_.Quarter == 2 || s_.Quarter >= kFourthQuarter) && s_.ClockSeconds <= seconds;
  }

  bool NothingChallengeable() const {
    const bool intercepted = r_.PassResult == "I"sv;
    return s_.Down == 4 || EndOfHalf(kNoChallengeSeconds) || s_.Tempo == 1 ||
           (intercepted && r_.FumbleState != "N"sv) || (intercepted && m_.LeapingCatch == 1);
  }

  // A replacement's draw is taken only when its chance comes up, and which
  // chance stands is picked rather than branched on.
  template <class Draws>
  void DrawOverturnChance(Draws& draws) {
    const int first = draws.Roll(50);
    int chance = first + draws.Roll(50);
    const bool even = OneIn(draws, 2);
    const int evenChance = draws.RollIf(even, 50) + 50;
    chance = even ? evenChance : chance;
    const bool wide = OneIn(draws, 20);
    const int wideChance = draws.RollIf(wide, 100);
    chance = wide ? wideChance : chance;
    ch_.OverturnChance = chance > kMaxOverturnChance ? kMaxOverturnChance : chance;
  }

  void Offer(std::string_view kind, int side) {
    r_.ChallengeKind = kind;
    ch_.ChallengingSide = side;
  }

  // Every test takes its draws, matching or not, and a later match replaces
  // an earlier one. The fourteen draws are taken first, in their order, but
  // a draw's real is read only where the play's facts leave it to decide:
  // nearly every play fails on a fact, a test the predictor learns, where a
  // draw's outcome is one it cannot, and the reads it never needs are work
  // for nothing.
  template <class Draws>
  void NameTheCall(Draws& draws) {
    constexpr std::size_t kCallDraws = 14;
    const double* real = nullptr;
    double drawn[kCallDraws];
    if constexpr (requires { draws.Take(kCallDraws); }) {
      real = draws.Take(kCallDraws);
    } else {
      for (double& d : drawn) d = draws.Real();
      real = drawn;
    }
    const auto roll = [real](std::size_t k, int n) {
      return random_detail::RollOf(real[k], static_cast<std::int16_t>(n));
    };
    const auto oneIn = [&roll](std::size_t k, int n) { return roll(k, n) == 1; };
    const auto spotChance = [&] { return oneIn(0, s_.Quarter == kFourthQuarter ? 2 : 4); };
    const auto runFumbleChance = [&] { return oneIn(1, 3); };
    const auto catchFumbleChance = [&] { return oneIn(2, 3); };
    const auto sackFumbleChance = [&] { return oneIn(3, 3); };
    const auto barelyChance = [&] { return oneIn(4, 4); };
    const auto barelyBound = [&] { return roll(5, 5); };
    const auto shortChance = [&] { return oneIn(6, 3); };
    const auto shortBound = [&] { return roll(7, 7); };
    const auto trappedChance = [&] { return oneIn(8, 3); };
    const auto diveChance = [&] { return oneIn(9, 5); };
    const auto hitChance = [&] { return oneIn(10, 10); };
    const auto droppedChance = [&] { return oneIn(11, 3); };
    const auto pickTrappedChance = [&] { return oneIn(12, 3); };
    const auto possiblePickChance = [&] { return oneIn(13, 100); };

    const int offense = s_.OffenseSide;
    const int defense = s_.DefenseSide;
    const int yards = r_.PlayYards;
    const int spot = s_.BallSpot;
    const bool noFumble = r_.FumbleState == "N"sv;

    // A measured spot rules out every other kind.
    if (!unmeasured_) {
      if (spot > 2 && yards + 1 < spot && noFumble && spotChance() && !SpotWithdrawn()) {
        Offer(kBallSpotChallenge, g_.snap.MeasureResult == "SHORT"sv ? offense : defense);
      }
      return;
    }
    const bool run = r_.PlayKind == kPlayKindRun;
    const bool lostShortOfGoal = r_.FumbleState == "D"sv && yards < spot;
    const bool incomplete = r_.PassResult == "X"sv;
    const bool batted = r_.BattedAtLine;

    if (lostShortOfGoal) {
      if (run && runFumbleChance()) Offer(kFumbleLostChallenge, offense);
      if (r_.PassResult == "C"sv && catchFumbleChance()) Offer(kFumbleLostChallenge, offense);
      if (r_.PassResult == "K"sv && sackFumbleChance()) Offer(kSackFumbleChallenge, offense);
    }
    if (run && s_.TouchdownFlag && yards >= spot && noFumble && !m_.BigHoleCalled && barelyChance() &&
        yards <= barelyBound()) {
      Offer(kBarelyTouchdownChallenge, defense);
    }
    if (run && yards + 1 == spot && noFumble && shortChance() && yards < shortBound()) {
      Offer(kShortOfTouchdownChallenge, offense);
    }
    if (r_.PassResult == "C"sv && yards > s_.YardsToGo && m_.DivingCatch == 1 && noFumble && !s_.TouchdownFlag &&
        trappedChance()) {
      Offer(kCatchTrappedChallenge, defense);
    }
    if (incomplete && ((m_.DivingCatch == 1 && diveChance()) || (m_.CatchAndHitTold == 1 && hitChance())) &&
        s_.YardsToGo < passDepth_ && passDepth_ + 7 < spot && !r_.BadThrow && !batted && !internet_) {
      Offer(kCatchNotTrappedChallenge, offense);
    }
    if (incomplete && m_.CatchAndHitTold == 1 && m_.HitJarredBall == 1 && !batted && !internet_ && droppedChance()) {
      Offer(kCatchNotDroppedChallenge, offense);
    }
    if (r_.PassResult == "I"sv && passDepth_ > 10 && !internet_ && pickTrappedChance()) {
      Offer(kInterceptionTrappedChallenge, offense);
    }
    if (incomplete && r_.PassThrownAway != 1 && possiblePickChance()) {
      Offer(kPossibleInterceptionChallenge, defense);
    }
  }

  // A long measurement deep in the offence's own end is not worth a
  // challenge unless the review is likely to win.
  bool SpotWithdrawn() const {
    if (ch_.OverturnChance >= 50) return false;
    return (s_.Quarter == 1 && s_.BallSpot > 60) || (s_.Quarter < kFourthQuarter && s_.BallSpot > 80);
  }

  void MarkBoothReview() { ch_.BoothReview = EndOfHalf(kBoothReviewSeconds); }

  void CancelUnchargeable() {
    const int side = ch_.ChallengingSide;
    const PenaltyState& pen = g_.penalty;
    const bool cancelled = g_.snap.SafetyFlag || pen.FlagOnPlay || pen.FoulCategory != "N"sv ||
                           env_.rules.ChallengesPerGame == 0 || !pen.PlayCounts ||
                           (s_.ChallengesLeft[side] <= 0 && !ch_.BoothReview) ||
                           (s_.TimeoutsLeft[side] <= 0 && !ch_.BoothReview);
    if (cancelled) r_.ChallengeKind.clear();
  }

  Game& g_;
  GameEnvironment& env_;
  GameSituation& s_;
  PlayResult& r_;
  const PlayMarks& m_;
  ChallengeState& ch_;
  const int passDepth_;
  const bool unmeasured_;
  const bool internet_;
};

}  // namespace

void AssessChallengeablePlay(Game& game, GameEnvironment& env) { Assessment(game, env).Run(); }

}  // namespace fb
