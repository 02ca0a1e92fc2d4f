/*
 * Provides do-nothing implementations of the two decision interfaces, one for the host and one for
 * the computer coach. Neither class keeps state, and their play calls leave the game untouched, so
 * a test that needs a play chosen must supply it. Answers are constants or default-constructed
 * values, except for overtime.
 */
#pragma once
// A host and a computer coach that answer every question plainly and at
// once: the base of the test doubles, which override only the questions a
// test is about.

#include "engine/GameHost.h"
#include "engine/InstantHost.h"

namespace fb::test {

class IdleHost : public GameHost {
 public:
  void CallOffense(Game&, PlayBoxCode) override {}
  void CallDefense(Game&, PlayBoxCode) override {}
  // The empty braces hand the choice to the answer type's own defaults, so changing those changes
  // what this host decides.
  SpecialTeamsAnswer ChooseSpecialTeams(const Game&, const SpecialTeamsPanel&) override { return {}; }
  AudibleAnswer AskAudible(const Game&, const AudibleOffer&) override { return {}; }
  bool AskDefenseTimeout(const Game&, int) override { return false; }
  PenaltyAnswer DecidePenalty(const Game&, const PenaltyQuestion&) override { return {}; }
  bool AskChallenge(const Game&, const ChallengeQuestion&) override { return false; }
  CoinTossChoice ChooseCoinToss(const Game&, const CoinTossQuestion&) override { return CoinTossChoice::Continue; }
  SecondHalfChoice ChooseSecondHalf(const Game&, int) override { return SecondHalfChoice::Receive; }
  // Passes on the answer carried in the question, so overtime follows the computer's decision.
  bool AskOvertime(const Game&, const OvertimeQuestion& question) override { return question.computerAnswer; }
  AutoplayResume PauseAutoplay(const Game&) override { return AutoplayResume::Continue; }
  // Returns without waiting, so tests run at full speed.
  void Pace(PaceKind, int) override {}
};

class IdleComputer : public ComputerDecisions {
 public:
  void CallOffense(Game&, PlayBoxCode) override {}
  void CallDefense(Game&, PlayBoxCode) override {}
  SpecialTeamsAnswer ChooseSpecialTeams(const Game&, const SpecialTeamsPanel&) override { return {}; }
  bool WantsDefenseTimeout(const Game&, int) override { return false; }
  PenaltyAnswer DecidePenalty(const Game&, const PenaltyQuestion&) override { return {}; }
  bool WantsChallenge(const Game&, const ChallengeQuestion&) override { return false; }
  CoinTossChoice ChooseCoinToss(const Game&, const CoinTossQuestion&) override { return CoinTossChoice::Continue; }
  SecondHalfChoice ChooseSecondHalf(const Game&, int) override { return SecondHalfChoice::Receive; }
};

}  // namespace fb::test
