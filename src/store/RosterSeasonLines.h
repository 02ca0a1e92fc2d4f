#pragma once
// The part of a roster the league's norms read after every game: for each
// player of the team, his own record and his real and replay season lines,
// without decoding the rest of his block.

#include <filesystem>
#include <vector>

#include "store/PlayerRecords.h"

namespace fb {

struct RosterSeasonLines {
  PlayerRecord player;
  PlayerStatLine realSeason;
  PlayerStatLine replaySeason;
};

// The slots, in order, whose player record names team `teamNumber`, from
// one read of its roster in `seasonFolder`; the file is checked against
// `rosterFormat` and throws as ReadRoster does.
std::vector<RosterSeasonLines> ReadTeamSeasonLines(const std::filesystem::path& seasonFolder, int teamNumber,
                                                   int rosterFormat);

}  // namespace fb
