#pragma once
// The environment a test game is played in: its own program, league, rules,
// norms, routines, draws and tallies, with stand-ins for the host, the
// computer coach and the snap phases that a test does not bring itself. Set
// `host`, `computer` or `snap` before the first call of Env() to use your
// own. The engine's phases join the environment once it exists. A test that
// wants its plays told puts `gameNarration` in `Env().narration`.

#include <memory>

#include "engine/GameEnvironment.h"
#include "engine/GamePhases.h"
#include "engine/InstantHost.h"
#include "engine/calls/ComputerCoach.h"
#include "engine/snap/EngineSnapPhases.h"
#include "narration/GameNarration.h"
#include "store/PhraseFile.h"
#include "support/StandInPhases.h"

namespace fb::test {

struct TestEnvironment {
  std::unique_ptr<ProgramState> program = std::make_unique<ProgramState>();
  std::unique_ptr<League> league = std::make_unique<League>();
  LeagueRulesRecord& rules = league->rules;
  // Null: the program's own.
  const EraTables* era = nullptr;
  const ParkTable* parks = nullptr;
  LeagueNormsCache norms{LeagueNorms{}};
  GamePhases phases;
  GameDraws draws;
  PlayTallies tallies;
  StandInSnapPhases standInSnap;
  // The phases a real game runs; set `snap = &engineSnap` to play with them.
  EngineSnapPhases engineSnap;
  // The narration a real game tells its plays with, over the built-in
  // phrases; set `Env().narration = &gameNarration` to tell the plays.
  PhraseTable builtInPhrases;
  GameNarration gameNarration{builtInPhrases};
  StandInComputer standInComputer;
  InstantHost instantHost{standInComputer};
  GameHost* host = &instantHost;
  ComputerDecisions* computer = &standInComputer;
  SnapPhases* snap = &standInSnap;
  // The real computer coach and an instant host that asks it; UseComputerCoach
  // puts both in place of the stand-ins.
  ComputerCoach realCoach;
  InstantHost realCoachHost{realCoach};

  // Call before the first Env(): the computer's calls come from the real
  // coach, and a host still the stand-in's becomes the real coach's.
  void UseComputerCoach() {
    computer = &realCoach;
    if (host == &instantHost) host = &realCoachHost;
  }

  GameEnvironment& Env() {
    if (!env_) {
      env_ = std::make_unique<GameEnvironment>(GameEnvironment{
          *program, *league, rules, era != nullptr ? *era : program->eraTables,
          parks != nullptr ? *parks : program->parks, norms, *host, *computer, phases, *snap, draws, tallies});
      engineSnap.Attach(*env_);
      realCoach.Attach(*env_);
    }
    return *env_;
  }

  // The same environment with another host (a second copy of the program in
  // an internet game, say).
  GameEnvironment WithHost(GameHost& other) {
    const GameEnvironment& e = Env();
    return GameEnvironment{
        e.program, e.league,           e.rules, e.era, e.parks, e.norms, other, e.computer, e.phases, e.snap, e.draws,
        e.tallies, e.alternateRatings, e.prompt};
  }

 private:
  std::unique_ptr<GameEnvironment> env_;
};

}  // namespace fb::test
