#pragma once
// The host of a game nobody watches: every question is answered at once, as
// the computer coach would answer it, and no pause waits.

#include "engine/GameHost.h"
#include "platform/Prompt.h"

namespace fb {

// The computer coach's side of each decision the host is asked. The coach
// plugs in here; InstantHost never makes up an answer of its own where the
// coach's rules decide.
class ComputerDecisions {
 public:
  virtual ~ComputerDecisions() = default;
  virtual void CallOffense(Game& game, PlayBoxCode box) = 0;
  virtual void CallDefense(Game& game, PlayBoxCode box) = 0;
  virtual SpecialTeamsAnswer ChooseSpecialTeams(const Game& game, const SpecialTeamsPanel& panel) = 0;
  virtual bool WantsDefenseTimeout(const Game& game, int side) = 0;
  virtual PenaltyAnswer DecidePenalty(const Game& game, const PenaltyQuestion& question) = 0;
  virtual bool WantsChallenge(const Game& game, const ChallengeQuestion& question) = 0;
  virtual CoinTossChoice ChooseCoinToss(const Game& game, const CoinTossQuestion& question) = 0;
  virtual SecondHalfChoice ChooseSecondHalf(const Game& game, int chooser) = 0;
};

class InstantHost final : public GameHost {
 public:
  // `prompt` answers the one question the rules put to a person even in a
  // game nobody watches: overtime in an exhibition. Without one the
  // exhibition ends level.
  explicit InstantHost(ComputerDecisions& computer, Prompt* prompt = nullptr) : computer_(computer), prompt_(prompt) {}

  void CallOffense(Game& game, PlayBoxCode box) override;
  void CallDefense(Game& game, PlayBoxCode box) override;
  SpecialTeamsAnswer ChooseSpecialTeams(const Game& game, const SpecialTeamsPanel& panel) override;
  AudibleAnswer AskAudible(const Game& game, const AudibleOffer& offer) override;
  bool AskDefenseTimeout(const Game& game, int side) override;
  PenaltyAnswer DecidePenalty(const Game& game, const PenaltyQuestion& question) override;
  bool AskChallenge(const Game& game, const ChallengeQuestion& question) override;
  CoinTossChoice ChooseCoinToss(const Game& game, const CoinTossQuestion& question) override;
  SecondHalfChoice ChooseSecondHalf(const Game& game, int chooser) override;
  bool AskOvertime(const Game& game, const OvertimeQuestion& question) override;
  AutoplayResume PauseAutoplay(const Game& game) override;
  void Pace(PaceKind kind, int milliseconds) override;

 private:
  ComputerDecisions& computer_;
  Prompt* prompt_;
};

}  // namespace fb
