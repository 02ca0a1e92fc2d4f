#pragma once
// The post-game records a real game books its snaps with: the engine's
// statistics of each play, and the box score writer's image of the game as
// it stands, which the saved game of every snap starts with.

#include <cstdint>
#include <vector>

#include "engine/SnapServices.h"

namespace fb {

class GameBoxRecords final : public PostGameRecords {
 public:
  void UpdatePlayStats(Game& game, GameEnvironment& env) override;
  std::vector<std::uint8_t> BoxScoreImage(Game& game, GameEnvironment& env) override;
};

}  // namespace fb
