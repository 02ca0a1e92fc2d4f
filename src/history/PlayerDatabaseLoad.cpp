/*
 * Gathers the players of every occupied team and the free agents of the pool into one table. The
 * team records are read first; if a roster is in the older layout, the occupied teams are loaded
 * and saved to convert them, and the records are read again. Team players are added before free
 * agents, and that order gives the table its two parts. File errors are counted and told to the
 * user, and the load goes on with what it can still read.
 */
#include "history/PlayerDatabaseLoad.h"

#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "office/FreeAgentPool.h"
#include "platform/FolderSession.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "store/LeagueTypes.h"
#include "store/PlaySide.h"
#include "store/RosterFile.h"
#include "store/TeamFiles.h"
#include "team/TeamLoad.h"

namespace fb {

const std::span<const AgentRatingCorrection> kAgentRatingCorrections{};

namespace {

constexpr std::string_view kReadFailureTitle = "Database";
constexpr std::uint8_t kLeastAgentLineBlock = 3;
// Agents are read this many blocks at a time, so that a damaged pool file of
// any length never asks for one huge buffer.
constexpr int kAgentsPerRead = 512;

// A slot with a blank city holds no team and is skipped by both the upgrade and the read.
bool Occupied(const LeagueTeamList& teams, int t) {
  return !TrimRightBlanks(std::string_view(teams.TeamCities[t])).empty();
}

void Tell(Prompt& prompt, const std::exception& e) {
  prompt.Inform(std::string("The player database could not read a file.\n") + e.what(), kReadFailureTitle);
}

// The result is exactly three characters: NY comes back with one blank after it.
std::string Abbreviation(const TeamRecord& team) {
  std::string text = team.abbreviation.substr(0, 3);
  text.resize(3, ' ');
  return text;
}

bool IsAgentLineman(std::string_view position) {
  static constexpr std::array<std::string_view, 7> kLineCodes = {"G", "T", "C", "C-G", "C-T", "OL", "G-T"};
  const std::string_view code = TrimBlanks(position);
  return std::find(kLineCodes.begin(), kLineCodes.end(), code) != kLineCodes.end();
}

// Works on the decoded entry, so it runs after DecodePlayerBlock. Line-block ratings below 3 rise
// to 3 and higher ones stay; when several corrections match a player, the last one wins.
void AdjustAgent(DatabaseEntry& entry, std::span<const AgentRatingCorrection> corrections) {
  PlayerRatingsRecord& r = entry.block.ratings;
  if (IsAgentLineman(entry.block.player.offensePosition)) {
    r.runBlockRating = std::max(r.runBlockRating, kLeastAgentLineBlock);
    r.passBlockRating = std::max(r.passBlockRating, kLeastAgentLineBlock);
  }
  const std::string_view name = TrimBlanks(std::string_view(entry.block.player.fullName));
  for (const AgentRatingCorrection& c : corrections) {
    // An empty start would match every name, so such a correction is skipped.
    if (c.nameStart.empty() || entry.SeasonYear() != c.seasonYear || !name.starts_with(c.nameStart)) continue;
    r.totalDefenseRating = c.totalDefenseRating;
    r.runDefenseRating = c.runDefenseRating;
    r.passRushRating = c.passRushRating;
  }
}

// The `TEAMS` record of every slot, read in one run.
std::vector<TeamRecord> ReadAllTeams(FolderSession& folder) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(kTeamSlotCount) * TeamRecord::kLength);
  folder.Read(kTeamsFileName, 0, bytes);
  // Indexed by team number: element 0 stays unused, and team t comes from byte (t - 1) * kLength.
  std::vector<TeamRecord> teams(kTeamSlotCount + 1);
  for (int t = 1; t <= kTeamSlotCount; ++t)
    teams[static_cast<std::size_t>(t)] = DecodeRecord<TeamRecord>(std::span<const std::uint8_t>(bytes).subspan(
        static_cast<std::size_t>(t - 1) * TeamRecord::kLength, TeamRecord::kLength));
  return teams;
}

// Every occupied team is checked, not a sample: a team left in the older
// layout would otherwise be read as seven-record blocks it does not hold.
bool AnyOlderRoster(const LeagueTeamList& list, const std::vector<TeamRecord>& teams) {
  for (int t = 1; t <= kTeamSlotCount; ++t)
    if (Occupied(list, t) && teams[static_cast<std::size_t>(t)].rosterFormat != kSevenRecordRosterFormat) return true;
  return false;
}

// Loads and saves every occupied team on a side of its own; the save writes
// the seven-record layout and marks the team record, all in one commit.
void UpgradeTeams(PlayerDatabaseLoadContext& context, PlayerDatabaseLoadResult& result) {
  auto scratch = std::make_unique<PlaySide>();
  TeamLoadContext load{context.leagueFolder, context.rules, context.teams.TeamCities,
                       context.parks,        context.era,   context.prompt};
  load.draftLeagueSizeFactor = context.teams.DraftTeamShare;
  for (int t = 1; t <= kTeamSlotCount; ++t) {
    if (!Occupied(context.teams, t)) continue;
    // Saving is tried only after a good load, and a failure counts once and leaves the next team
    // its turn. Teams already in the newer layout go through this too and count as upgraded.
    if (LoadTeam(*scratch, t, load) && SaveTeam(*scratch, load))
      ++result.teamsUpgraded;
    else
      ++result.failures;
  }
}

void ReadTeamPlayers(FolderSession& folder, int t, const TeamRecord& team, std::vector<std::uint8_t>& buffer,
                     PlayerDatabase& database) {
  // A team the upgrade could not convert is still read in the layout it has.
  const bool sevenRecords = team.rosterFormat == kSevenRecordRosterFormat;
  const int perSlot = sevenRecords ? kPlayerBlockRecordCount : kOldFormatRecordsPerSlot;
  buffer.resize(static_cast<std::size_t>(kRosterRecordCount) * kRosterRecordLength);
  // The whole roster is read before any entry is added, so a failed read leaves nothing of this
  // team in the database.
  folder.Read(RosterFileName(t), 0, buffer);
  const std::span<const std::uint8_t> bytes(buffer);
  const std::string abbreviation = Abbreviation(team);
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    // Slot 3 of a seven-record roster starts after (3 - 1) * 7 = 14 records.
    const std::size_t first = static_cast<std::size_t>((p - 1) * perSlot) * kRosterRecordLength;
    // The third byte of a slot's first record must hold this team's number; with any other value
    // the slot is passed over.
    if (bytes[first + 2] != t) continue;
    const std::size_t profile = static_cast<std::size_t>(ProfileRecordNumber(p) - 1) * kRosterRecordLength;
    DatabaseEntry& entry = database.entries.emplace_back();
    entry.block = DecodePlayerBlock(bytes.subspan(first, static_cast<std::size_t>(perSlot) * kRosterRecordLength),
                                    bytes.subspan(profile, kRosterRecordLength));
    entry.teamAbbreviation = abbreviation;
    entry.teamNumber = t;
    entry.slot = p;
  }
}

void ReadFreeAgents(FolderSession& folder, std::span<const AgentRatingCorrection> corrections,
                    PlayerDatabase& database) {
  const int count = DatabaseAgentCount(AgentsFileLength(folder));
  database.FreeAgentCount = count;
  std::vector<std::uint8_t> blocks;
  std::vector<std::uint8_t> profiles;
  for (int from = 1; from <= count; from += kAgentsPerRead) {
    // With 1000 agents the first pass reads 512 and the second, from 513, the remaining 488.
    const int n = std::min(kAgentsPerRead, count - from + 1);
    blocks.resize(static_cast<std::size_t>(n) * kPlayerBlockBytes);
    profiles.resize(static_cast<std::size_t>(n) * kPlayerRecordLength);
    folder.Read(kAgentsFileName, static_cast<std::uint64_t>(from - 1) * kPlayerBlockBytes, blocks);
    // The two files run in parallel: block k and profile k of a pass belong to the same agent.
    folder.Read(kAgentProfilesFileName, static_cast<std::uint64_t>(from - 1) * kPlayerRecordLength, profiles);
    for (int k = 0; k < n; ++k) {
      const std::span<const std::uint8_t> block = std::span<const std::uint8_t>(blocks).subspan(
          static_cast<std::size_t>(k) * kPlayerBlockBytes, kPlayerBlockBytes);
      // Blocks not marked as in the pool are skipped here but still count in FreeAgentCount.
      if (block[2] != kInPoolTeamNumber) continue;
      DatabaseEntry& entry = database.entries.emplace_back();
      entry.block =
          DecodePlayerBlock(block, std::span<const std::uint8_t>(profiles).subspan(
                                       static_cast<std::size_t>(k) * kPlayerRecordLength, kPlayerRecordLength));
      entry.teamAbbreviation = std::string(kDatabaseFreeAgentAbbreviation);
      entry.teamNumber = kDatabaseFreeAgentTeam;
      entry.slot = from + k;
      AdjustAgent(entry, corrections);
    }
  }
}

}  // namespace

int DatabaseAgentCount(std::uintmax_t agentsLength) {
  // Whole part of length / 700 + 0.5, in whole numbers.
  constexpr std::uintmax_t kTwoBlocks = 2 * kPlayerBlockBytes;
  // Half a block or more counts as one: 1049 bytes give (2098 + 700) / 1400 = 1, and 1050 give
  // 2800 / 1400 = 2.
  return static_cast<int>((agentsLength * 2 + kPlayerBlockBytes) / kTwoBlocks);
}

PlayerDatabaseLoadResult LoadPlayerDatabase(PlayerDatabaseLoadContext& context) {
  PlayerDatabaseLoadResult result;
  try {
    std::vector<TeamRecord> teams;
    {
      // The enclosing block ends this session before UpgradeTeams loads and saves in the same
      // folder.
      FolderSession folder(context.leagueFolder);
      teams = ReadAllTeams(folder);
    }
    if (AnyOlderRoster(context.teams, teams)) {
      result.upgradeNeeded = true;
      UpgradeTeams(context, result);
    }

    FolderSession folder(context.leagueFolder);
    // Read again because an upgrade changes rosterFormat, which decides how ReadTeamPlayers splits
    // the roster.
    teams = ReadAllTeams(folder);
    PlayerDatabase& database = result.database;
    std::vector<std::uint8_t> buffer;
    for (int t = 1; t <= kTeamSlotCount; ++t) {
      if (!Occupied(context.teams, t)) continue;
      // Caught per team, so one unreadable roster costs only that team.
      try {
        ReadTeamPlayers(folder, t, teams[static_cast<std::size_t>(t)], buffer, database);
      } catch (const FileError& e) {
        ++result.failures;
        Tell(context.prompt, e);
      }
    }
    // Taken between the two reads: entries up to this index are team players, and those after it
    // are free agents.
    database.teamPlayerCount = database.DatabasePlayerCount();
    try {
      ReadFreeAgents(folder, context.agentCorrections, database);
    } catch (const FileError& e) {
      ++result.failures;
      Tell(context.prompt, e);
    }
  } catch (const FileError& e) {
    ++result.failures;
    Tell(context.prompt, e);
  }
  // Stands outside the try block, so the team list is loaded again even after a file error above.
  LoadLeagueTeamList(context.leagueFolder, context.teams, context.prompt, context.teamListOptions);
  return result;
}

// Leaves agentCorrections and teamListOptions at the context's defaults.
PlayerDatabaseLoadResult LoadPlayerDatabase(ProgramState& program, League& league, Prompt& prompt) {
  PlayerDatabaseLoadContext context{program.setup.LeagueFolder, league.teams, league.rules, program.parks,
                                    program.eraTables,          prompt};
  return LoadPlayerDatabase(context);
}

}  // namespace fb
