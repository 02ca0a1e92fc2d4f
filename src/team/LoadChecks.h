#pragma once
// Repairs a team load runs on what it has just read, before anything else
// uses it: files written by several program generations, editors and import
// tools hold impossible values. Everything here changes memory only; the
// repairs reach the disk with the next save of the team.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/FolderSession.h"
#include "platform/OneBased.h"
#include "platform/Prompt.h"
#include "platform/RecordCodec.h"
#include "store/LeagueRules.h"
#include "store/PlaySide.h"
#include "store/TeamRecords.h"

namespace fb {

// A team's season record wider than this is taken for damage, unless the
// league's rules schedule more games than that.
constexpr int kPlausibleSeasonGames = 25;

// Checks the team record and its team-misc record together: record splits,
// contact block, abbreviation (from `slotCity`, the city of the team's
// league slot), level code and flag bytes; leaves kValidatedMark at 999.
void ValidateTeamRecord(TeamRecord& team, TeamMiscRecord& misc, std::string_view slotCity);

// Clears the current-game element of the team-misc counters; the replay
// season's elements stay.
void ResetTeamMiscCounters(TeamMiscRecord& misc);

// Repairs one player's depth values, season year (from `teamSeasonYear`),
// impossible statistics of both stored lines, and games (from the side's
// `seasonGames`).
void ValidatePlayerRecords(PlayerBlock& block, int teamSeasonYear, int seasonGames);

// A won-lost-tied record that adds up to more games than a season can hold
// is cleared, and a team without a game has no power figure. The bound is
// the larger of kPlausibleSeasonGames and the league's `GamesPerSeason`, so
// that a league playing long seasons keeps its standings.
void ClearImpossibleSeasonRecord(TeamRecord& team, const LeagueRulesRecord& rules);

// File "STAT2000" of the season folder: the per-player breakdown tables of a
// team still in the old roster format, 30 records a team. Only the fields
// the load reads are named; the rest belongs to the box-score writer and
// travels in `stored`.
inline constexpr std::string_view kStat2000FileName = "STAT2000";

struct PlayerGameRecord {
  static constexpr int kLength = 250;
  static constexpr int kBytesUsed = 182;
  static constexpr int kRecordsPerTeam = 30;
  std::array<std::uint8_t, kLength> stored{};

  using IntegerTable = std::array<std::int16_t, 10>;
  using ByteTable = std::array<std::uint8_t, 10>;

  std::uint8_t side = 0;  // the play side it was written for, 1 or 2
  std::uint8_t slot = 0;  // 1..75
  IntegerTable tableA{};
  ByteTable tableB{};
  IntegerTable tableC{};
  ByteTable tableD{};
  ByteTable tableE{};
  ByteTable tableF{};
  ByteTable tableG{};
  ByteTable tableH{};
  IntegerTable tableI{};
  ByteTable tableJ{};
  ByteTable tableK{};
  IntegerTable tableL{};
  ByteTable tableM{};
  ByteTable tableN{};

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    io.Byte(0, r.side);
    io.Byte(1, r.slot);
    io.Integers(2, r.tableA);
    io.Bytes(22, r.tableB);
    io.Integers(32, r.tableC);
    io.Bytes(52, r.tableD);
    io.Bytes(62, r.tableE);
    io.Bytes(72, r.tableF);
    io.Bytes(82, r.tableG);
    io.Bytes(92, r.tableH);
    io.Integers(102, r.tableI);
    io.Bytes(122, r.tableJ);
    io.Bytes(132, r.tableK);
    io.Integers(142, r.tableL);
    io.Bytes(162, r.tableM);
    io.Bytes(172, r.tableN);
  }
};

// The replay-season breakdowns of one side by slot (`PlayerGameRecords` of
// kind 2).
using ReplayGameRecords = OneBased<PlayerGameRecord, kMaxPlayerSlot>;

// True when every entry of the fourteen tables is within what a season can
// hold.
bool HasPlausibleTables(const PlayerGameRecord& record);

// Reads the team's "STAT2000" records from `leagueFolder` into `records`
// and copies their tables into the replay-season line and play-kind figures
// of every slot of `side`. Slots without an accepted record get empty
// tables, never those of a team loaded before. A file that cannot be read is
// reported through `prompt` and then counts as empty.
void LoadTeamStat2000(FolderSession& leagueFolder, int teamNumber, PlaySide& side, ReplayGameRecords& records,
                      Prompt& prompt);

}  // namespace fb
