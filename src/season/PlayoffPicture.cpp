/*
 * Builds the two playoff lists of each conference, division winners and wild cards, as text rows.
 * BuildPlayoffPicture first collects records and city names by team slot, then takes the order of
 * teams either from the stored playoff record or from a fresh ranking. Row joins the two for both
 * sources. StorePlayoffPicture writes a ranking into the record fields that the playoff branch
 * later reads.
 */
#include "season/PlayoffPicture.h"

#include <algorithm>

#include "platform/FolderSession.h"
#include "platform/TextTrim.h"
#include "store/TeamFiles.h"

namespace fb {

namespace {

constexpr std::size_t kPictureCityWidth = 15;

// One team's record and city for the rows. It stays zero for a slot without a city name, which Row
// shows as an empty place.
struct TeamResult {
  int won = 0;
  int lost = 0;
  int tied = 0;
  std::string city;
};

// The place is filled in even when the team is 0, has no city or has played no game, so the
// numbering on screen has no holes.
PlayoffPictureRow Row(int place, int team, const OneBased<TeamResult, kTeamSlotCount>& results,
                      const TeamCityTable& cities) {
  PlayoffPictureRow row{" " + std::to_string(place) + " ", {}, {}};
  if (team < 1 || team > kTeamSlotCount) return row;
  const TeamResult& r = results[team];
  if (r.won + r.lost + r.tied <= 0 || TrimBlanks(cities[team]).empty()) return row;
  row.city = r.city;
  row.record = PictureRecordText(r.won, r.lost, r.tied);
  return row;
}

// The last filled place, not the number of filled places: teams at 1, 2 and 4 give 4, and place 3
// appears as an empty row.
int StoredLength(const std::array<std::uint8_t, 40>& places, int conference) {
  int length = 0;
  for (int k = 1; k <= kStoredPicturePlaces; ++k)
    if (places[PlayoffRecord::PictureIndex(conference, k)] != 0) length = k;
  return length;
}

}  // namespace

std::string PictureRecordText(int won, int lost, int tied) {
  std::string text = std::to_string(won) + "-" + std::to_string(lost);
  if (tied >= 1) text += "-" + std::to_string(tied);
  return text;
}

void StorePlayoffPicture(const StandingsTable& standings, PlayoffRecord& record) {
  for (int c = 1; c <= kPlayoffConferenceCount; ++c) {
    for (int k = 1; k <= kStoredPicturePlaces; ++k) {
      // The ranking may hold fewer places than the record keeps. Places past its end are stored as
      // 0, which also overwrites an older entry.
      const int seed = k <= kMaxConferenceSeeds ? standings.ConferenceSeeds[c][k] : 0;
      const int wild = k <= kMaxWildCardPlaces ? standings.WildCardOrder[c][k] : 0;
      record.PictureDivisionWinners[PlayoffRecord::PictureIndex(c, k)] = static_cast<std::uint8_t>(seed);
      record.PictureWildCards[PlayoffRecord::PictureIndex(c, k)] = static_cast<std::uint8_t>(wild);
    }
  }
}

PlayoffPicture BuildPlayoffPicture(const std::filesystem::path& seasonFolder, const LeagueRulesRecord& rules,
                                   const TeamCityTable& cities, const Playoffs& playoffs) {
  const bool playoffFolder = rules.IsPlayoffFolder == 1;
  const PlayoffRecord& stored = playoffs.InUse();

  OneBased<TeamResult, kTeamSlotCount> results{};
  {
    FolderSession folder(seasonFolder);
    for (int t = 1; t <= kTeamSlotCount; ++t) {
      if (TrimBlanks(cities[t]).empty()) continue;
      const TeamRecord team = ReadTeamRecord(folder, t);
      TeamResult& r = results[t];
      r.city = team.city.substr(0, std::min(team.city.size(), kPictureCityWidth));
      // In a playoff folder the stored regular-season records are used, because the team files
      // there go on to count other games.
      if (playoffFolder) {
        r.won = stored.RegularSeasonWins[t];
        r.lost = stored.RegularSeasonLosses[t];
        r.tied = stored.RegularSeasonTies[t];
      } else {
        r.won = team.won;
        r.lost = team.lost;
        r.tied = team.tied;
      }
    }
  }

  PlayoffPicture picture;
  if (playoffFolder) {
    for (int c = 1; c <= kPlayoffConferenceCount; ++c) {
      auto& winners = picture.divisionWinners[static_cast<std::size_t>(c - 1)];
      auto& wild = picture.wildCards[static_cast<std::size_t>(c - 1)];
      for (int k = 1; k <= StoredLength(stored.PictureDivisionWinners, c); ++k)
        winners.push_back(Row(k, stored.PictureDivisionWinners[PlayoffRecord::PictureIndex(c, k)], results, cities));
      for (int k = 1; k <= StoredLength(stored.PictureWildCards, c); ++k)
        wild.push_back(Row(k, stored.PictureWildCards[PlayoffRecord::PictureIndex(c, k)], results, cities));
    }
    return picture;
  }

  const StandingsTable standings = RankStandings(seasonFolder, cities, rules.RulesYear);
  for (int c = 1; c <= kPlayoffConferenceCount; ++c) {
    auto& winners = picture.divisionWinners[static_cast<std::size_t>(c - 1)];
    auto& wild = picture.wildCards[static_cast<std::size_t>(c - 1)];
    // The count of divisions can exceed the seeds the table holds, so the smaller one ends the
    // loop.
    for (int k = 1; k <= std::min(standings.ConferenceDivisionCount[c], kMaxConferenceSeeds); ++k)
      winners.push_back(Row(k, standings.ConferenceSeeds[c][k], results, cities));
    for (int k = 1; k <= std::min(standings.WildCardCandidateCount[c], kMaxWildCardPlaces); ++k)
      wild.push_back(Row(k, standings.WildCardOrder[c][k], results, cities));
  }
  return picture;
}

}  // namespace fb
