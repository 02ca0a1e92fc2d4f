#pragma once
// The kind of game being played. The saved game and the internet messages
// carry it as its letter.

#include <string_view>

namespace fb {

enum class GameTypeCode { League, Exhibition, Scenario };

// "L", "E" or "S".
constexpr std::string_view GameTypeLetter(GameTypeCode type) {
  switch (type) {
    case GameTypeCode::Exhibition:
      return "E";
    case GameTypeCode::Scenario:
      return "S";
    case GameTypeCode::League:
      break;
  }
  return "L";
}

// Any other letter is a league game, as the screens treat it.
constexpr GameTypeCode ParseGameType(std::string_view letter) {
  if (letter == "E") return GameTypeCode::Exhibition;
  if (letter == "S") return GameTypeCode::Scenario;
  return GameTypeCode::League;
}

}  // namespace fb
