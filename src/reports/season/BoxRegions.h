#pragma once
// The parts of a box score file that the season reports read, each read on
// its own so that no report reads a whole 225,000-byte file: the header
// records (score, both sides' tallies with their team numbers, the game
// state with its week), the game lines of all 150 player slots, and the
// printable box text. A missing or short file reads as zeros.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "postgame/BoxScoreRecords.h"
#include "store/PlayerGameRecord.h"
#include "store/PlayerRecords.h"

namespace fb {

inline constexpr int kBoxSlotsPerSide = 75;

struct BoxHeaderRegion {
  BoxHeader header;
  std::array<BoxTeamLine, 2> sides;  // visitor, home
  BoxGameState state;
};

struct BoxPlayerRegion {
  // [side 0 visitor / 1 home][slot - 1]
  std::array<std::array<PlayerStatLine, kBoxSlotsPerSide>, 2> lines;
  std::array<std::array<PlayerGameRecord, kBoxSlotsPerSide>, 2> records;
};

// Throws FileError when the file cannot be read.
BoxHeaderRegion ReadBoxHeaderRegion(const std::filesystem::path& file);
void ReadBoxPlayerRegion(const std::filesystem::path& file, BoxPlayerRegion& out);
// Text records 1501..2000 as stored (100 characters each), up to the first
// whose first four characters read "GAME" in any case; all 500 without one.
std::vector<std::string> ReadBoxTextRegion(const std::filesystem::path& file);

}  // namespace fb
