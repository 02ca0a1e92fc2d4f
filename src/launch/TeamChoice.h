#pragma once
// What the team choice shows of a side: the season folders it may pick
// from, the first lineups of a loaded team and its logo.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "store/GameType.h"
#include "store/ParksFile.h"
#include "store/PlaySide.h"

namespace fb {

namespace fs = std::filesystem;

// The season folders under `seasonsRoot` whose names stand as bare folder
// names, sorted, with `leagueFolder` among them even when it lies elsewhere.
std::vector<fs::path> SeasonFolderChoices(const fs::path& seasonsRoot, const fs::path& leagueFolder);

// The panel's text: a heading and, for formation slots 1 to 11, the position
// and player of the first offensive formation, then from column 30 those of
// the first defensive formation.
std::string TeamChoicePanelText(const PlaySide& side);

// The logo of the side's team. In an exhibition only a team of the current
// league has one. A team whose logo fails the test is given its generic logo
// name once (never for "None.jpg") and tested again.
std::optional<fs::path> TeamChoiceLogo(PlaySide& side, GameTypeCode type, bool fromLeagueFolder,
                                       const fs::path& logoFolder, const ParkTable& parks);

}  // namespace fb
