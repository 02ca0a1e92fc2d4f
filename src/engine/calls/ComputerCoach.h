#pragma once
// The computer coach as the engine asks it: the calls of offence and
// defence and the defence's timeout after a play. The other questions are
// only ever put to the host for a human side (the engine settles tosses,
// kicks, penalties and challenges of computer sides by its own rules), so a
// game nobody watches answers them as the screens' defaults do.

#include "engine/InstantHost.h"

namespace fb {

struct GameEnvironment;

class ComputerCoach final : public ComputerDecisions {
 public:
  // The environment names this coach, so the two are joined once both exist.
  void Attach(GameEnvironment& env) { env_ = &env; }

  void CallOffense(Game& game, PlayBoxCode box) override;
  void CallDefense(Game& game, PlayBoxCode box) override;
  bool WantsDefenseTimeout(const Game& game, int side) override;
  SpecialTeamsAnswer ChooseSpecialTeams(const Game& game, const SpecialTeamsPanel& panel) override;
  PenaltyAnswer DecidePenalty(const Game& game, const PenaltyQuestion& question) override;
  bool WantsChallenge(const Game& game, const ChallengeQuestion& question) override;
  CoinTossChoice ChooseCoinToss(const Game& game, const CoinTossQuestion& question) override;
  SecondHalfChoice ChooseSecondHalf(const Game& game, int chooser) override;

 private:
  GameEnvironment* env_ = nullptr;
};

}  // namespace fb
