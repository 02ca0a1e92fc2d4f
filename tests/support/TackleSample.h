#pragma once
// Tackles credited on many short runs between two teams of the prepared
// demo league, for the plausibility test and the credit benchmark: who made
// them, by the group of his formation slot.

#include <array>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/credit/TacklerCredit.h"
#include "store/FormationLineups.h"

namespace fb::test {

struct TackleShares {
  int runs = 0;
  int byFront = 0;  // linemen and linebackers
  int byBacks = 0;
  int nobody = 0;
};

// Runs of 0 to 3 yards, to the left, the middle and the right in turn, at
// the defence's called formation; draws from `env`'s generator. `first`
// numbers the first run, so that a sample taken run by run varies the same.
inline TackleShares SampleShortRunTackles(Game& game, GameEnvironment& env, int runs, int first = 0) {
  TackleShares shares;
  constexpr std::array<std::string_view, 3> kDirections{"L", "", "R"};
  const PlaySide& defence = game.Side(game.situation.DefenseSide);
  const int formation = game.defense.DefenseFormation;
  const int labels = EffectiveDefenseFormationOf(defence, formation);
  for (int i = first; i < first + runs; ++i) {
    game.result = PlayResult{};
    game.result.PlayKind = kPlayKindRun;
    game.result.PassResult = " ";
    game.result.PlayYards = i % 4;
    game.offense.PlayDirection = std::string(kDirections[static_cast<std::size_t>(i % 3)]);
    const int tackler = FindTackler(game, env, "DIVE");
    ++shares.runs;
    int slot = 0;
    for (int k = 1; k <= kFormationSlotCount; ++k) {
      if (tackler != 0 && defence.defenseLineups[formation][k] == tackler) slot = k;
    }
    if (slot == 0) {
      ++shares.nobody;
      continue;
    }
    const std::string_view label = kFormationTables.defenseSlotPositions[labels][slot];
    const bool back = label == "CB" || label == "S" || label == "DB";
    ++(back ? shares.byBacks : shares.byFront);
  }
  return shares;
}

}  // namespace fb::test
