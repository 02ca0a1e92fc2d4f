#include "engine/calls/ComputerCoach.h"

#include <stdexcept>

#include "engine/GameEnvironment.h"
#include "engine/calls/DefenseCall.h"
#include "engine/calls/DefenseClock.h"
#include "engine/calls/OffenseCall.h"

namespace fb {

namespace {

GameEnvironment& Joined(GameEnvironment* env) {
  if (env == nullptr)
    throw std::logic_error("the computer coach is asked for a call before it joins a game environment");
  return *env;
}

}  // namespace

void ComputerCoach::CallOffense(Game& game, PlayBoxCode box) { ComputerCallOffense(game, Joined(env_), box); }

void ComputerCoach::CallDefense(Game& game, PlayBoxCode box) { ComputerCallDefense(game, Joined(env_), box); }

bool ComputerCoach::WantsDefenseTimeout(const Game& game, int) {
  return DecideDefenseClockStrategy(game, Joined(env_).rules).clockStopWanted;
}

// The engine settles these for computer sides by its own rules, so the host
// puts them to the coach only for a human side nobody watches: the screens'
// defaults answer.
SpecialTeamsAnswer ComputerCoach::ChooseSpecialTeams(const Game&, const SpecialTeamsPanel&) { return {}; }

PenaltyAnswer ComputerCoach::DecidePenalty(const Game&, const PenaltyQuestion&) { return {}; }

bool ComputerCoach::WantsChallenge(const Game&, const ChallengeQuestion&) { return false; }

CoinTossChoice ComputerCoach::ChooseCoinToss(const Game&, const CoinTossQuestion&) {
  return CoinTossChoice::ReceiveFirstHalf;
}

SecondHalfChoice ComputerCoach::ChooseSecondHalf(const Game&, int) { return SecondHalfChoice::Receive; }

}  // namespace fb
