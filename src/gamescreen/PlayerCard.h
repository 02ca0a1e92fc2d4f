#pragma once
// The small card that opens beside a player's marker while a play is being
// called: his name and number, position, effective ratings in his slot,
// the man he covers or who covers him, and a line of statistics.

#include <array>
#include <cstdint>
#include <string>

namespace fb {

class Game;

struct PlayerCard {
  bool shown = false;
  int side = 0;
  int player = 0;  // roster slot
  std::string name;
  std::string position;
  std::array<std::string, 4> ratings{};
  std::array<std::string, 3> statistics{};
  std::string defended;
  // The photo's file name as stored (trimmed) and the stock figure's kind
  // ("QB", "RB" ...) shown when there is no photo to show.
  std::string photoName;
  std::string imageKind;
  // Windows colour numbers: the frame in the home text colour, the lines
  // in the road colours.
  std::int32_t frame = 0;
  std::int32_t ratingText = 0;
  std::int32_t ratingBack = 0xFFFFFF;
};

// `marker` 1..11 of the offence, -1..-11 of the defence; `statsSet` is the
// preference's 0 real season, 1 replay season, 2 this game.
PlayerCard BuildPlayerCard(const Game& game, int marker, int statsSet);

}  // namespace fb
