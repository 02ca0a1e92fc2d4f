#pragma once
// A game between two fixture sides: side 1 on offence in formation 1 (backs,
// wide receivers and a tight end in places 1 to 5), side 2 on defence in its
// 4-3, formation 1. Engine tests start from it and change what they test.

#include <memory>

#include "engine/Game.h"
#include "support/FixtureSide.h"

namespace fb::test {

inline std::uint8_t FixturePlayer(const char* lastName) { return static_cast<std::uint8_t>(FixtureSlot(lastName)); }

inline FormationLineup FixtureOffenseLineup() {
  return {0,
          FixturePlayer("Dunmore"),
          FixturePlayer("Ealing"),
          FixturePlayer("Hale"),
          FixturePlayer("Ives"),
          FixturePlayer("Marsh"),
          FixturePlayer("Archer"),
          FixturePlayer("Pike"),
          FixturePlayer("Stroud"),
          FixturePlayer("Vance"),
          FixturePlayer("Tate"),
          FixturePlayer("Quill")};
}

inline FormationLineup FixtureFourThreeLineup() {
  return {0,
          FixturePlayer("Abbot"),
          FixturePlayer("Birch"),
          FixturePlayer("Drake"),
          FixturePlayer("Eads"),
          FixturePlayer("Grant"),
          FixturePlayer("Ingle"),
          FixturePlayer("Hearn"),
          FixturePlayer("Moss"),
          FixturePlayer("Nash"),
          FixturePlayer("Pratt"),
          FixturePlayer("Quinn")};
}

inline std::unique_ptr<Game> MakeFixtureGame() {
  auto game = std::make_unique<Game>();
  game->Side(1) = MakeFixtureSide(1);
  game->Side(2) = MakeFixtureSide(2);
  for (int s = 1; s <= 2; ++s) {
    PlaySide& side = game->Side(s);
    side.offenseLineups[1] = FixtureOffenseLineup();
    side.defenseLineups[1] = FixtureFourThreeLineup();
  }
  game->situation.OffenseSide = 1;
  game->situation.DefenseSide = 2;
  return game;
}

}  // namespace fb::test
