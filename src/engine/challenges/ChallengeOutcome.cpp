#include "engine/challenges/ChallengeOutcome.h"

#include <algorithm>
#include <cstdint>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/GameNotices.h"
#include "engine/challenges/ChallengeAssessment.h"
#include "engine/credit/PassDefenceCredit.h"
#include "engine/stats/GameRecords.h"

namespace fb {

namespace {

// The game counters are bytes; a value above this is left over from an
// earlier game and starts again from nothing.
constexpr int kCounterLimit = 200;
// Winning the first two challenges of the game earns a third.
constexpr int kWinsForExtraChallenge = 2;

bool AnyHumanCoach(const Game& game) {
  return game.situation.CoachControl[1] == 'H' || game.situation.CoachControl[2] == 'H';
}

// The team's game entries of `ChallengesMade` and `ChallengesWon`.
std::uint8_t& ChallengesMade(PlaySide& side) { return side.misc.bytePair194[kGameElement]; }
std::uint8_t& ChallengesWon(PlaySide& side) { return side.misc.bytePair196[kGameElement]; }

void CountUp(std::uint8_t& counter) {
  if (counter > kCounterLimit) counter = 0;
  ++counter;
}

// A review with a person watching stops the clock and breaks the hurry-up.
void StopForReview(Game& game) {
  if (!AnyHumanCoach(game)) return;
  game.situation.ClockStopped = true;
  game.offense.NoHuddle = false;
}

void ClearFumble(Game& game) {
  PlayResult& r = game.result;
  SetLetterMark(r.FumbleState, 'N');
  r.FumbleSide = 0;
  r.FumbleReturnYards = 0;
  // A ball that was never loose never changed hands either.
  r.FumbleChangedHands = false;
  game.snap.FumbleRecoverer = 0;
  game.situation.TouchdownFlag = false;
}

void NameInterceptor(Game& game, GameEnvironment& env) {
  FindInterceptor(game, env);
  game.marks.DefenderName = LastNameOf(game.Defense(), game.result.Interceptor);
}

void ReverseRuling(Game& game, GameEnvironment& env) {
  GameSituation& s = game.situation;
  PlayResult& r = game.result;
  const std::string& kind = r.ChallengeKind;
  const int passDepth = game.matchups.PassDepth;

  if (kind == kPossibleInterceptionChallenge) {
    // The review normally names him before it starts; an interception
    // nobody made would be booked to nobody.
    if (r.Interceptor == 0) NameInterceptor(game, env);
    r.PassResult = "I";
    r.InterceptionReturnYards = 0;
    r.InterceptionDepth = passDepth + env.draws.Roll(5);
  } else if (kind == kInterceptionTrappedChallenge) {
    r.PassResult = "X";
    r.InterceptionReturnYards = 0;
    s.TouchdownFlag = false;
  } else if (kind == kCatchNotTrappedChallenge || kind == kCatchNotDroppedChallenge) {
    r.PassResult = "C";
    r.PlayYards = std::min(passDepth, s.BallSpot);
    if (r.PlayYards >= s.BallSpot) s.TouchdownFlag = true;
    if (r.PlayYards >= s.YardsToGo) s.FirstDownFlag = true;
    SetLetterMark(r.FumbleState, 'N');
  } else if (kind == kCatchTrappedChallenge) {
    r.PassResult = "X";
    s.FirstDownFlag = false;
    r.PlayYards = 0;
    s.TouchdownFlag = false;
  } else if (kind == kShortOfTouchdownChallenge) {
    r.PlayYards = s.BallSpot;
    s.TouchdownFlag = true;
    s.FirstDownFlag = true;
  } else if (kind == kBarelyTouchdownChallenge) {
    // Stopped short of the goal line: the ball rests a yard out, not on the
    // line itself, where no down could be played.
    r.PlayYards = std::max(s.BallSpot - 1, 0);
    s.TouchdownFlag = false;
    s.PlayBoxState = PlayBoxCode::Offense;
    if (r.PlayYards < s.YardsToGo) s.FirstDownFlag = false;
  } else if (kind == kFumbleLostChallenge) {
    ClearFumble(game);
  } else if (kind == kSackFumbleChallenge) {
    r.PassResult = "X";
    ClearFumble(game);
    r.PlayYards = 0;
    r.PlayKind = kPlayKindPass;
  } else if (kind == kBallSpotChallenge) {
    const bool offenseChallenged = game.challenge.ChallengingSide == s.OffenseSide;
    game.snap.MeasureResult = offenseChallenged ? "GOOD" : "SHORT";
    s.FirstDownFlag = offenseChallenged;
  }
}

// The review itself: the overturn chance is the share of draws that win.
void Review(Game& game, GameEnvironment& env) {
  if (env.draws.Roll(100) > game.challenge.OverturnChance) {
    ChallengeLose(game);
  } else {
    ChallengeWin(game, env);
  }
}

}  // namespace

void ChallengeWin(Game& game, GameEnvironment& env) {
  ChallengeState& ch = game.challenge;
  ch.ChallengeResult = "WON";
  if (!ch.BoothReview) {
    const int side = ch.ChallengingSide;
    int& left = game.situation.ChallengesLeft[side];
    left = std::max(left - 1, 0);
    PlaySide& team = game.Side(side);
    CountUp(ChallengesMade(team));
    CountUp(ChallengesWon(team));
    if (left == 0 && ChallengesMade(team) == kWinsForExtraChallenge && ChallengesWon(team) == kWinsForExtraChallenge)
      left = 1;
  }
  ReverseRuling(game, env);
  StopForReview(game);
}

void ChallengeLose(Game& game) {
  ChallengeState& ch = game.challenge;
  ch.ChallengeResult = "LOST";
  const int side = ch.ChallengingSide;
  std::uint8_t& made = ChallengesMade(game.Side(side));
  if (made > kCounterLimit) made = 0;
  if (!ch.BoothReview) {
    ++made;
    GameSituation& s = game.situation;
    s.TimeoutsLeft[side] = std::max(s.TimeoutsLeft[side] - 1, 0);
    s.ChallengesLeft[side] = std::max(s.ChallengesLeft[side] - 1, 0);
    s.TimeoutCalled[side] = 1;
  }
  StopForReview(game);
}

void SettleComputerChallenge(Game& game, GameEnvironment& env) {
  if (game.result.ChallengeKind == kPossibleInterceptionChallenge) NameInterceptor(game, env);
  Review(game, env);
}

void DecidePendingChallenge(Game& game, GameEnvironment& env) {
  if (game.result.ChallengeKind.empty()) return;
  ChallengeState& ch = game.challenge;
  ch.ChallengeResult.clear();
  if (!AnyHumanCoach(game)) {
    SettleComputerChallenge(game, env);
    return;
  }

  GameSituation& s = game.situation;
  s.Tempo = 0;
  s.TempoBeforeStop = 0;
  if (game.result.ChallengeKind == kPossibleInterceptionChallenge) NameInterceptor(game, env);
  // A computer challenger has already decided, and the booth needs nobody's
  // flag: the host only shows those reviews, and its answer is not asked for.
  const bool coachDecides = s.CoachControl[ch.ChallengingSide] == 'H' && !ch.BoothReview;
  ChallengeQuestion question;
  question.side = ch.ChallengingSide;
  question.ChallengeKind = game.result.ChallengeKind;
  question.overturnPercent = ch.OverturnChance;
  question.boothReview = ch.BoothReview;
  const bool flagThrown = env.host.AskChallenge(game, question);
  if (coachDecides && !flagThrown) return;
  if (coachDecides) StopForReview(game);
  Review(game, env);
  if (GameNotices* notices = NoticesOf(env.host)) notices->ShowChallengeRuling(game);
}

}  // namespace fb
