#pragma once
// The name fields and rates the player parts of the box text share.

#include <cmath>
#include <string>
#include <string_view>

#include "platform/TextTrim.h"
#include "store/PlaySide.h"

namespace fb::player_text {

// The short name the screens show, cut to `width` and, when `padded`,
// filled with blanks to it.
inline std::string ShortNameField(const PlaySide& side, int slot, std::size_t width, bool padded) {
  std::string name = side.shortNames[slot].substr(0, width);
  if (padded) name.resize(width, ' ');
  return name;
}

// The first `width` characters of the player record's 10-character short
// name, blank-padded.
inline std::string RecordShortName(const PlaySide& side, int slot, std::size_t width) {
  std::string name = side.players[slot].player.shortName.substr(0, width);
  name.resize(width, ' ');
  return name;
}

inline std::string_view TrimmedShortName(const PlaySide& side, int slot) {
  return TrimRightBlanks(side.shortNames[slot]);
}

// A quotient, 0 when the divisor is.
inline double Ratio(double dividend, double divisor) { return divisor == 0 ? 0 : dividend / divisor; }

// A rate cut to tenths when it is computed, before any format sees it.
inline double Tenths(double value) { return std::floor(value * 10 + 0.5) / 10; }

inline bool OfTeam(const PlaySide& side, int slot, int teamNumber) {
  return side.players[slot].player.teamNumber == teamNumber;
}

}  // namespace fb::player_text
