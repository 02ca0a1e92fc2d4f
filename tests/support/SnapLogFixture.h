#pragma once
// The fixture game with every player named from his "Last,First" and the
// first drive-grid row open, as the logging of a snap finds it.

#include <memory>
#include <string>

#include "engine/Game.h"
#include "platform/TextTrim.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb::test {

class SnapLogFixture {
 public:
  SnapLogFixture() : owned_(MakeFixtureGame()), game(*owned_) {
    for (int s = 1; s <= 2; ++s) {
      PlaySide& side = game.Side(s);
      for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
        const std::string& full = side.players[slot].player.fullName;
        const auto comma = full.find(',');
        if (comma == std::string::npos) continue;
        side.lastNames[slot] = full.substr(0, comma);
        side.firstNames[slot] = full.substr(comma + 1);
      }
    }
    game.situation.DriveGridRowCount = 1;
    game.situation.PlayIndex = 0;
  }

  // Sets the call as it stood at the snap and as it is run.
  void Call(const std::string& call, int kind, const std::string& route = "", const std::string& direction = "") {
    game.offense.OffensivePlayCall = call;
    game.drive.PlayCallAtSnap = call;
    game.offense.PassRoute = route;
    game.offense.PlayDirection = direction;
    game.result.PlayKind = kind;
  }

  std::string Column(DriveGridColumn column) {
    return std::string(TrimRightBlanks(game.log.Row(game.situation.DriveGridRowCount).Column(column)));
  }

 private:
  std::unique_ptr<Game> owned_;

 public:
  Game& game;
  TestEnvironment environment;
  GameEnvironment& env = environment.Env();
};

}  // namespace fb::test
