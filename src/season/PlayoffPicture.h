#pragma once
// The playoff picture: per conference the seeded division winners and the
// wild-card order, each team with its won-lost(-tied) record. A regular
// season shows the standings as they stand; a playoff folder shows the
// picture stored when it was created, with the regular season's records, so
// its playoff games never change it.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "season/Standings.h"
#include "store/LeagueRules.h"
#include "store/PlayoffsFile.h"
#include "store/TeamList.h"

namespace fb {

// Places of each list the playoff record keeps.
constexpr int kStoredPicturePlaces = 20;

struct PlayoffPictureRow {
  std::string place;   // the place with a blank on each side
  std::string city;    // empty for a team without a game or a slot not in use
  std::string record;  // "11-5", "10-5-1"
};

struct PlayoffPicture {
  // By conference 1 and 2 at index 0 and 1.
  std::array<std::vector<PlayoffPictureRow>, kPlayoffConferenceCount> divisionWinners;
  std::array<std::vector<PlayoffPictureRow>, kPlayoffConferenceCount> wildCards;
};

// "11-5", or with ties "10-5-1".
std::string PictureRecordText(int won, int lost, int tied);

// The picture of `seasonFolder`. In a playoff folder (`rules.IsPlayoffFolder`
// 1) it comes from `playoffs`, each list as long as its last stored team;
// elsewhere from a ranking of the standings and the teams' records.
PlayoffPicture BuildPlayoffPicture(const std::filesystem::path& seasonFolder, const LeagueRulesRecord& rules,
                                   const TeamCityTable& cities, const Playoffs& playoffs);

// What the playoff folder keeps of a ranking: its seeds and wild-card order,
// places 1 to 20 of each conference.
void StorePlayoffPicture(const StandingsTable& standings, PlayoffRecord& record);

}  // namespace fb
