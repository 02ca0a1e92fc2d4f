#pragma once
// The two-side fixture game set up for booking plays: Rivertown (ABC, side
// 1) on offence at its own 20 against Lakeside (XYZ, side 2), first and ten
// at 15:00 of the first quarter, with the names the texts print and an open
// drive-grid row and film play.

#include <memory>
#include <string>

#include "engine/Game.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb::test {

inline std::unique_ptr<Game> MakeStatsGame() {
  auto game = MakeFixtureGame();
  const char* cities[] = {"", "Rivertown", "Lakeside"};
  const char* abbreviations[] = {"", "ABC", "XYZ"};
  for (int s = 1; s <= 2; ++s) {
    PlaySide& side = game->Side(s);
    side.team.city = cities[s];
    side.team.abbreviation = abbreviations[s];
    for (int p = 1; p <= kMaxPlayerSlot; ++p) {
      const std::string& full = side.players[p].player.fullName;
      const auto comma = full.find(',');
      if (comma == std::string::npos) continue;
      side.lastNames[p] = full.substr(0, comma);
      side.shortNames[p] = full.substr(0, comma + 2);
    }
  }
  GameSituation& s = game->situation;
  s.Quarter = 1;
  s.ClockSeconds = 900;
  s.BallSpot = 80;
  s.Down = 1;
  s.YardsToGo = 10;
  s.DriveGridRowCount = 1;
  s.FilmPlayCount = 1;
  game->offense.OffenseFormation = 1;
  game->defense.DefenseFormation = 1;
  return game;
}

inline int Slot(const char* lastName) { return FixtureSlot(lastName); }

}  // namespace fb::test
