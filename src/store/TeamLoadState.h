#pragma once
// What a side carries from its team load besides the records PlaySide
// names: the team's other per-team records, which the save writes back, and
// the values the load derives for the coming game.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/OneBased.h"
#include "store/LeagueTypes.h"
#include "store/TeamRecords.h"

namespace fb {

struct FolderReadBytes;

struct TeamLoadState {
  template <class T>
  using PerSlot = OneBased<T, kMaxPlayerSlot>;

  ScoutingLog scoutOffense;
  ScoutingLog scoutDefense;
  PerSlot<PlayerGameDataRecord> gameData{};
  // The nickname is the record's text, at most NicknameRecord::kNicknameWidth
  // characters.
  PerSlot<NicknameRecord> nicknames{};
  PerSlot<AlternateRealityRecord> alternateReality{};

  // Games of the team's real season, and of the replay season so far; also
  // called `SeasonLengthBySide` and `GamesPlayedBySide`.
  int SeasonGames = 0;
  int SideGamesPlayed = 0;
  // The league's season over the team's real one (at least 1), by which the
  // usage rules stretch real-season totals; a playoff folder adds the
  // playoff games played.
  double UsageProration = 1;
  double SeasonProgress = 1;
  double ScheduleLengthFactor = 1;
  int KickBlockerCount = 0;
  // Last names of the injured players, joined by ", ".
  std::string InjuredList;
  std::array<double, 5> HistoryCorrections{};
  std::int32_t TeamPassAttempts = 0;

  // Real-season games the player has still to miss in the replay season.
  PerSlot<std::int16_t> GamesOwed{};
  // 1 when the player's usage-penalty level in his own group is above 0;
  // also called `OveruseFlag`.
  PerSlot<std::uint8_t> MustRestFlag{};
  PerSlot<std::uint8_t> KickBlockerFlag{};

  // The team's records as the load read them from the folder (the files it
  // rewrote left out): the team's next save leaves alone what still stands
  // as read, without opening its file. Shared, not copied, with every copy
  // of the side.
  std::shared_ptr<const FolderReadBytes> readBytes;

  // Set once the end-of-game save has counted the injuries down, so that a
  // second save of the same game cannot count them again.
  bool injuriesCountedDown = false;
};

}  // namespace fb
