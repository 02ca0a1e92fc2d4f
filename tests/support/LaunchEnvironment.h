/*
 * Builds a game environment from a program, a league and a prompt, and puts its own host between
 * the game and whoever answers for it. The owner is built first and supplies the computer's
 * decisions to the instant host; the wrapping host then splits the questions between that instant
 * host and an optional person, and the finished environment is made over the wrapper.
 */
#pragma once
// The program's game environment for a launched game played here, with a
// host that answers as the computer (or lets a scripted person call the
// plays) and counts the Game Over windows it was asked for.

#include <memory>

#include "engine/GameEnvironment.h"
#include "engine/InstantHost.h"
#include "engine/formulas/FormulaDraws.h"
#include "season/GameEnvironmentOwner.h"

namespace fb::test {

class LaunchEnvironment {
 public:
  // A null `person` makes the instant host answer the play calls too. A given one is kept by
  // reference, so it must outlive this object.
  LaunchEnvironment(ProgramState& program, League& league, Prompt& prompt, GameHost* person = nullptr)
      : owner_(program, league, prompt),
        instant_(owner_.Computer(), &prompt),
        host_(instant_, person != nullptr ? *person : static_cast<GameHost&>(instant_), *this),
        env_(owner_.MakeEnvironment(host_, draws_, &prompt)) {}

  GameEnvironment& Env() { return *env_; }
  ComputerDecisions& Computer() { return owner_.Computer(); }
  int gameOverShown = 0;

 private:
  // Only the two play calls and the special teams choice go to `person_`; audibles, timeouts,
  // penalties, challenges, the toss and pacing stay with the instant host even when a person is
  // given.
  class Host final : public GameHost {
   public:
    Host(InstantHost& instant, GameHost& person, LaunchEnvironment& owner)
        : instant_(instant), person_(person), owner_(owner) {}
    void CallOffense(Game& g, PlayBoxCode box) override { person_.CallOffense(g, box); }
    void CallDefense(Game& g, PlayBoxCode box) override { person_.CallDefense(g, box); }
    SpecialTeamsAnswer ChooseSpecialTeams(const Game& g, const SpecialTeamsPanel& p) override {
      return person_.ChooseSpecialTeams(g, p);
    }
    AudibleAnswer AskAudible(const Game& g, const AudibleOffer& o) override { return instant_.AskAudible(g, o); }
    bool AskDefenseTimeout(const Game& g, int side) override { return instant_.AskDefenseTimeout(g, side); }
    PenaltyAnswer DecidePenalty(const Game& g, const PenaltyQuestion& q) override {
      return instant_.DecidePenalty(g, q);
    }
    bool AskChallenge(const Game& g, const ChallengeQuestion& q) override { return instant_.AskChallenge(g, q); }
    CoinTossChoice ChooseCoinToss(const Game& g, const CoinTossQuestion& q) override {
      return instant_.ChooseCoinToss(g, q);
    }
    SecondHalfChoice ChooseSecondHalf(const Game& g, int chooser) override {
      return instant_.ChooseSecondHalf(g, chooser);
    }
    bool AskOvertime(const Game& g, const OvertimeQuestion& q) override { return instant_.AskOvertime(g, q); }
    AutoplayResume PauseAutoplay(const Game& g) override { return instant_.PauseAutoplay(g); }
    void Pace(PaceKind kind, int milliseconds) override { instant_.Pace(kind, milliseconds); }
    // Counts and returns at once, so nothing waits for a window to be closed.
    void ShowGameOver(Game&) override { ++owner_.gameOverShown; }

   private:
    InstantHost& instant_;
    GameHost& person_;
    LaunchEnvironment& owner_;
  };

  // Members are built in this order and destroyed in reverse: `instant_` needs `owner_`, `host_`
  // refers to `instant_`, and `env_` is made from `host_` and `draws_`, so it must stay last.
  GameEnvironmentOwner owner_;
  InstantHost instant_;
  GameDraws draws_;
  Host host_;
  std::unique_ptr<GameEnvironment> env_;
};

}  // namespace fb::test
