/*
 * Puts together what a launched game runs with and gives the engine a single host that shares out
 * its questions. Play calls and special teams go to the person when there is one, the other
 * decisions and the pacing to the instant host, and the end of the game to the `gameOver`
 * callback. The environment points at members of the same object, so that object must stay in
 * place and outlive every use of Env().
 */
#include "launch/InstantGameEnvironment.h"

#include "engine/PlayBox.h"
#include "postgame/FinishGame.h"

namespace fb {

// The instant host with the Game Over window behind it.
class InstantGameEnvironment::Host final : public GameHost {
 public:
  // Without a person, `person_` refers to the instant host too, so the forwarding methods need no
  // null test. The host owns none of the three objects it refers to.
  Host(InstantHost& instant, GameHost* person, InstantGameEnvironment& owner)
      : instant_(instant), person_(person != nullptr ? *person : instant), owner_(owner) {}
  void CallOffense(Game& g, PlayBoxCode box) override { person_.CallOffense(g, box); }
  void CallDefense(Game& g, PlayBoxCode box) override { person_.CallDefense(g, box); }
  SpecialTeamsAnswer ChooseSpecialTeams(const Game& g, const SpecialTeamsPanel& p) override {
    return person_.ChooseSpecialTeams(g, p);
  }
  // From here on the instant host answers even when a person plays: audibles, timeouts, penalties,
  // challenges, the toss and overtime are settled without asking that person.
  AudibleAnswer AskAudible(const Game& g, const AudibleOffer& o) override { return instant_.AskAudible(g, o); }
  bool AskDefenseTimeout(const Game& g, int side) override { return instant_.AskDefenseTimeout(g, side); }
  PenaltyAnswer DecidePenalty(const Game& g, const PenaltyQuestion& q) override { return instant_.DecidePenalty(g, q); }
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
  void ShowGameOver(Game& g) override {
    // The callback is looked up only when the game ends, so it may be set after construction.
    // Calling an empty std::function would throw, hence the test.
    if (owner_.gameOver) owner_.gameOver(g);
  }

 private:
  InstantHost& instant_;
  GameHost& person_;
  InstantGameEnvironment& owner_;
};

// Members are initialised in the order the class declares them, not in the order written here.
// `coach_` must come before `instant_`, `instant_` before `host_`, and `env_` last, because it
// dereferences `host_`; reordering the declarations would break this.
InstantGameEnvironment::InstantGameEnvironment(ProgramState& program, League& league, Prompt& prompt, GameHost* person)
    : norms_(program.setup.LeagueFolder, league.teams.TeamCities, &prompt),
      instant_(coach_, &prompt),
      host_(std::make_unique<Host>(instant_, person, *this)),
      narration_(program.phrases),
      env_{program, league, league.rules, program.eraTables, program.parks, norms_, *host_, coach_,
           phases_, snap_,  draws_,       tallies_} {
  phases_.FinishGame = &FinishGame;
  // Out of sight the coach's call always stands.
  phases_.RunAudibleBox = [](GameFlow& f) { return f.phases.RunScrimmagePlay(f); };
  env_.prompt = &prompt;
  env_.narration = &narration_;
  env_.postGame = &records_;
  // The snap phases and the coach are attached last, when the environment already has its prompt,
  // narration and post-game records.
  snap_.Attach(env_);
  coach_.Attach(env_);
}

// Defined here because destroying the unique_ptr needs the complete Host class, which the header
// only declares.
InstantGameEnvironment::~InstantGameEnvironment() = default;

}  // namespace fb
