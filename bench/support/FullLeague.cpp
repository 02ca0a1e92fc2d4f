/*
 * Pads the demo league out to the last team slot by copying its own teams in rotation. Rosters,
 * team records and misc records go through one folder session that is committed first, and the
 * city list is saved after that session has closed.
 */
#include "support/FullLeague.h"

#include <memory>
#include <string>

#include "platform/FolderSession.h"
#include "store/RosterFile.h"
#include "store/TeamFiles.h"
#include "store/TeamList.h"

namespace fb::bench {

void FillEverySlot(fb::test::DemoSeason& demo) {
  const int sourceCount = demo.league.Result().teamCount;
  TeamCityTable cities = demo.season.teams.TeamCities;
  {
    FolderSession folder(demo.Folder());
    const auto blocks = std::make_unique<RosterBlocks>();
    // Rosters first: TEAMS, which gives their format, is written after them.
    for (int t = sourceCount + 1; t <= kTeamSlotCount; ++t) {
      // With 32 source teams, slot 33 copies team 1, slot 64 copies team 32 and slot 65 starts
      // again at team 1. The league needs at least one team, since the count is a divisor.
      const int source = (t - 1) % sourceCount + 1;
      ReadRoster(folder, source, ReadTeamRecord(folder, source).rosterFormat, *blocks);
      for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
        if ((*blocks)[slot].player.teamNumber == source)
          (*blocks)[slot].player.teamNumber = static_cast<std::uint8_t>(t);
      WriteRoster(folder, t, *blocks);
    }
    for (int t = sourceCount + 1; t <= kTeamSlotCount; ++t) {
      const int source = (t - 1) % sourceCount + 1;
      TeamRecord team = ReadTeamRecord(folder, source);
      team.rosterFormat = kSevenRecordRosterFormat;
      WriteTeamRecord(folder, t, team);
      WriteTeamMiscRecord(folder, t, ReadTeamMiscRecord(folder, source));
      cities[t] = "Town " + std::to_string(t);
    }
    folder.Commit();
  }
  SaveCityList(demo.Folder(), cities, demo.prompt);
}

}  // namespace fb::bench
