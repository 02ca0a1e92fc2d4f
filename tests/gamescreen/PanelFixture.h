#pragma once
// A game waiting on a human coach's call, as the game screen's panels find
// it: the fixture teams, side 1 on offence at its own 40-yard line (60 yards
// to go), both sides coached by people with three timeouts each.

#include <memory>

#include "engine/CalledPlay.h"
#include "engine/PlayBox.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb::test {

struct PanelFixture {
  TestEnvironment environment;
  std::unique_ptr<Game> game = MakeFixtureGame();

  PanelFixture() {
    auto& s = game->situation;
    s.CoachControl = {' ', 'H', 'H', ' ', ' '};
    s.TimeoutsLeft = {0, 3, 3, 0, 0};
    s.BallSpot = 60;
    s.Down = 1;
    s.YardsToGo = 10;
    s.Quarter = 1;
    s.ClockSeconds = 600;
    s.PlayBoxState = PlayBoxCode::Offense;
  }

  GameEnvironment& Env() { return environment.Env(); }
  GameFlow Flow() { return GameFlow(*game, Env()); }
  Game& G() { return *game; }
};

}  // namespace fb::test
