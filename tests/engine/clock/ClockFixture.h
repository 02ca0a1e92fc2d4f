#pragma once
// The fixture game set up for the clock: side 1 on offence at its own 30
// against side 2, first and ten at 10:00 of the first quarter with the clock
// stopped, both sides seasons of 2017 with that season's era figures, in a
// pro league of 15-minute quarters.

#include <memory>
#include <string>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "store/EraTable.h"
#include "support/FixtureGame.h"
#include "support/IdleHost.h"
#include "support/TempFolder.h"
#include "support/TestEnvironment.h"

namespace fb::test {

// What the clock asked of the screen and of the host.
class ClockHost final : public IdleHost {
 public:
  void EndZoom(const Game& game) override {
    ++zoomEnds;
    instantAtZoomEnd = game.modes.InstantMode;
  }
  void UpdateScreen(const Game&, ScreenUpdate what) override {
    if (what == ScreenUpdate::DisplayScoreboard) ++scoreboards;
  }
  int zoomEnds = 0;
  bool instantAtZoomEnd = true;
  int scoreboards = 0;
};

struct ClockGame {
  ClockGame() {
    LoadLeagueEraTable(eraFolder.Path(), *era);
    environment.era = era.get();
    environment.host = &host;
    environment.rules.QuarterMinutes = 15;
    environment.rules.RulesYear = 2017;
    environment.rules.LeagueLevel = "P";
    for (int side = 1; side <= 2; ++side) game->Side(side).team.seasonYear = 2017;
    GameSituation& s = game->situation;
    s.Quarter = 1;
    s.ClockSeconds = 600;
    s.BallSpot = 70;
    s.ClockStopped = true;
    s.CoachControl = {' ', 'C', 'C', 'C', 'C'};
    s.TimeoutsLeft = {0, 3, 3, 0, 0};
    s.DriveGridRowCount = 1;
    s.FilmPlayCount = 1;
    game->modes.InstantMode = true;
    game->offense.OffensivePlayCall = "DIVE";
    game->defense.DefensivePlayCall = "BASIC";
    game->result.PlayKind = kPlayKindRun;
  }

  GameEnvironment& Env() { return environment.Env(); }

  // A completed pass of `yards` thrown `depth` yards downfield.
  void Completion(int yards, int depth) {
    game->offense.OffensivePlayCall = "MEDIUM";
    game->offense.PassRoute = "CROSS";
    game->result.PlayKind = kPlayKindPass;
    game->result.PassResult = "C";
    game->result.PlayYards = yards;
    game->matchups.PassDepth = depth;
  }
  void Incompletion(int depth) {
    Completion(0, depth);
    game->result.PassResult = "X";
  }
  void Run(int yards) {
    game->offense.OffensivePlayCall = "DIVE";
    game->offense.PassRoute.clear();
    game->result.PlayKind = kPlayKindRun;
    game->result.PassResult.clear();
    game->result.PlayYards = yards;
  }

  TempFolder eraFolder;
  std::unique_ptr<EraTables> era = std::make_unique<EraTables>();
  ClockHost host;
  TestEnvironment environment;
  std::unique_ptr<Game> game = MakeFixtureGame();
};

}  // namespace fb::test
