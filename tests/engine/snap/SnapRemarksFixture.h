#pragma once
// A fixture game in the middle of a snap whose play is told: the visitor
// (Harbor) on offence at the defence's 40, 2nd and 10 in the second quarter,
// with last names split, the narration's names set and a script of
// `lines` lines. Draws come from a script that counts what it hands out.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb::test {

class SnapRemarksFixture : public ::testing::Test {
 protected:
  SnapRemarksFixture() {
    for (int s = 1; s <= 2; ++s) {
      PlaySide& side = game->Side(s);
      for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
        const std::string& full = side.players[slot].player.fullName;
        side.lastNames[slot] = full.substr(0, full.find(','));
      }
      side.team.city = s == 1 ? "Harbor         " : "Ridge          ";
    }
    GameSituation& s = game->situation;
    s.BallSpot = 40;
    s.Down = 2;
    s.YardsToGo = 10;
    s.Quarter = 2;
    s.ClockSeconds = 600;
    s.PlayIndex = 37;
    game->result.PlayKind = kPlayKindRun;
    game->result.FumbleState = "N";
    game->offense.OffensivePlayCall = "OFFTACKLE";
    game->offense.BallCarrier = FixturePlayer("Dunmore");
    game->narration.cast.CarrierName = "Dunmore";
    game->snap.Passer = FixturePlayer("Archer");
    game->snap.PasserName = "Archer";
    Lines(6);
  }

  // A script of `count` lines, "line 1" ...
  void Lines(int count) {
    ResetNarration(*game);
    for (int i = 1; i <= count; ++i) AppendNarrationLine(*game, "line " + std::to_string(i), 0);
  }
  std::vector<std::string> Script() const {
    std::vector<std::string> lines;
    for (int i = 1; i <= game->narration.LineCount(); ++i) lines.push_back(game->narration.Text(i).str());
    return lines;
  }
  // The lines after the first `from`.
  std::vector<std::string> Added(int from) const {
    std::vector<std::string> all = Script();
    return {all.begin() + std::min<std::ptrdiff_t>(from, static_cast<std::ptrdiff_t>(all.size())), all.end()};
  }

  // Draws `script` first, then `rest` for ever.
  GameEnvironment& Env(std::vector<double> script = {}, double rest = kHigh) {
    draws = std::make_unique<CountedDraws>(std::move(script), rest);
    const GameEnvironment& e = environment.Env();
    env.emplace(GameEnvironment{e.program, e.league, e.rules, e.era, e.parks, e.norms, e.host, e.computer, e.phases,
                                e.snap, *draws, e.tallies});
    return *env;
  }
  std::size_t Taken() const { return draws->Taken(); }

  PlayerStatLine& GameStats(int side, const char* lastName) {
    return game->Side(side).gameStats[FixturePlayer(lastName)];
  }
  PlayerStatLine& SeasonStats(int side, const char* lastName) {
    return game->Side(side).players[FixturePlayer(lastName)].replaySeason;
  }

  std::unique_ptr<Game> game = MakeFixtureGame();
  TestEnvironment environment;
  std::unique_ptr<CountedDraws> draws;
  std::optional<GameEnvironment> env;
};

}  // namespace fb::test
