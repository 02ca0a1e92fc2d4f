#pragma once
// The environment a launched game is prepared and played in: the computer
// coach, the snap phases, the narration, the post-game records and the
// end-of-game routines around an instant host. The Game Over window of a
// finished game is asked through `gameOver`.

#include <functional>

#include "engine/GameEnvironment.h"
#include "engine/GamePhases.h"
#include "engine/InstantHost.h"
#include "engine/calls/ComputerCoach.h"
#include "engine/snap/EngineSnapPhases.h"
#include "narration/GameNarration.h"
#include "postgame/GameBoxRecords.h"
#include "store/League.h"
#include "store/ProgramState.h"

namespace fb {

class InstantGameEnvironment {
 public:
  // `person` answers what a human coach decides; the computer does when null.
  InstantGameEnvironment(ProgramState& program, League& league, Prompt& prompt, GameHost* person = nullptr);
  InstantGameEnvironment(const InstantGameEnvironment&) = delete;
  InstantGameEnvironment& operator=(const InstantGameEnvironment&) = delete;
  ~InstantGameEnvironment();

  GameEnvironment& Env() { return env_; }
  // Called once the game is over and saved, to show the Game Over window.
  std::function<void(Game&)> gameOver;

 private:
  class Host;

  LeagueNormsCache norms_;
  GamePhases phases_;
  GameDraws draws_;
  PlayTallies tallies_;
  ComputerCoach coach_;
  InstantHost instant_;
  std::unique_ptr<Host> host_;
  EngineSnapPhases snap_;
  GameNarration narration_;
  GameBoxRecords records_;
  GameEnvironment env_;
};

}  // namespace fb
