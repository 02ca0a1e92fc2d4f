/*
 * Sizes, reads, extends and thins the two pool files and the tables that mirror them in memory. An
 * agent's number fixes his offset in both files and his index in the tables, so taking him out
 * rewrites his player record in place and closes no gap. LoadAgents has to fill the tables before
 * DeleteAgent or DeletePartialRoutine can work on them. AppendFreeAgent and DeleteAgent write
 * through the caller's session and leave the commit to him, while DeletePartialRoutine opens and
 * commits its own.
 */
#include "office/FreeAgentPool.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <unordered_map>

#include "office/AgentValues.h"
#include "platform/FileIo.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"

namespace fb {

// With 700-byte blocks this is (10 * length + 6300) / 7000: 770 bytes give 14000 / 7000 = 2
// agents, 769 bytes give 1, and an empty file gives 0.
int FreeAgentCount(std::uintmax_t agentsLength) {
  // Whole part of length / 700 + 0.9, kept in whole numbers so that a block
  // of exactly 70 bytes is never lost to rounding.
  constexpr std::uintmax_t kScale = 10;
  constexpr std::uintmax_t kBlock = kPlayerBlockBytes * kScale;
  return static_cast<int>((agentsLength * kScale + kBlock - kPlayerBlockBytes) / kBlock);
}

// LoadAgents takes its count from this checked length, so the limit holds before it reserves
// memory or reads a block.
std::uintmax_t AgentsFileLength(FolderSession& folder) {
  const std::uintmax_t length = folder.Length(kAgentsFileName);
  CheckWholeFileLength(length, kMostFreeAgents * static_cast<std::uintmax_t>(kPlayerBlockBytes),
                       folder.PathOf(kAgentsFileName));
  return length;
}

// The new number is one past the count: after 3 agents he is agent 4, with his block at byte 2100
// and his profile at record index 3. A trailing piece too short to count is overwritten. The team
// byte is set on a copy, so the caller's block keeps its own.
int AppendFreeAgent(FolderSession& folder, const PlayerBlock& block) {
  const int agent = FreeAgentCount(folder.Length(kAgentsFileName)) + 1;
  PlayerBlock pooled = block;
  pooled.player.teamNumber = kInPoolTeamNumber;
  std::array<std::uint8_t, kPlayerBlockBytes> records{};
  std::array<std::uint8_t, kPlayerRecordLength> profile{};
  EncodePlayerBlock(pooled, records, profile);
  const auto index = static_cast<std::uint64_t>(agent - 1);
  folder.Write(kAgentsFileName, index * kPlayerBlockBytes, records);
  folder.Write(kAgentProfilesFileName, index * kPlayerRecordLength, profile);
  return agent;
}

}  // namespace fb

namespace fb {
namespace {

constexpr std::string_view kFreeAgentPoolNoAgentsText = "There are no free agents!";
constexpr std::string_view kNoAgentsTitle = "No Free Agents!";
constexpr std::string_view kDeletePartialText = "Delete partial player records?";
constexpr std::string_view kDeletionCompleteText = "Deletion complete!";

// Salaries are kept in thousands and never above this.
constexpr std::int32_t kMaxAgentSalary = 32000;
constexpr std::uint8_t kLeastLinemanBlock = 3;

// Drops trailing blanks so that stored codes compare equal to plain literals. The result is a view
// into `stored` and must not outlive it.
std::string_view FreeAgentPoolCode(const std::string& stored) { return TrimRightBlanks(std::string_view(stored)); }

bool FreeAgentPoolIsLineman(std::string_view code) {
  static constexpr std::string_view kLineCodes[] = {"G", "T", "C", "C-G", "C-T", "OL", "G-T"};
  return std::find(std::begin(kLineCodes), std::end(kLineCodes), code) != std::end(kLineCodes);
}

// Changes memory only, but a repaired salary reaches the disk if the agent's player record is
// written later. A salary of 32000 stays, while 32001 or -1 becomes 0 and is not clamped. A
// receiving rating of 0 counts as missing only when he has receptions.
void Repair(PlayerBlock& agent, bool college, const EraTables& era) {
  if (FreeAgentPoolIsLineman(FreeAgentPoolCode(agent.player.offensePosition))) {
    agent.ratings.runBlockRating = std::max(agent.ratings.runBlockRating, kLeastLinemanBlock);
    agent.ratings.passBlockRating = std::max(agent.ratings.passBlockRating, kLeastLinemanBlock);
  }
  if (agent.player.salary > kMaxAgentSalary || agent.player.salary < 0) agent.player.salary = 0;
  if (agent.realSeason.receptions > 0 && agent.ratings.receivingRating == 0)
    agent.ratings.receivingRating = static_cast<std::uint8_t>(FreeAgentReceiverRating(agent, college, era));
}

double CollegeEraFactor(int year) {
  if (year < 1950) return 1.4;
  if (year < 1960) return 1.3;
  if (year < 1970) return 1.2;
  if (year < 1980) return 1.1;
  return 1;
}

std::string FreeAgentPoolUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Overwrites just the player record at the head of the agent's block; his other records and his
// profile stay as they are on disk.
void WritePlayerRecord(FolderSession& folder, int agent, const PlayerRecord& record) {
  const auto bytes = EncodeRecord(record);
  folder.Write(kAgentsFileName, static_cast<std::uint64_t>(agent - 1) * kPlayerBlockBytes, bytes);
}

}  // namespace

int FreeAgentReceiverRating(const PlayerBlock& agent, bool college, const EraTables& era) {
  const PlayerStatLine& s = agent.realSeason;
  const int year = s.seasonYearByte + kSeasonYearByteBase;
  const int league = agent.player.leagueOfOrigin == 2 ? 2 : 1;
  double seasonGames = era.EraGames(league, year);
  // Keeps the divisions below away from zero when the era table has no usable season length.
  if (seasonGames < 1) seasonGames = 16;
  int rating = 0;
  if (s.receptions > 0 && s.games > 0) {
    double normPerGame = era.EraReceptionNorm(league, year) / seasonGames;
    if (normPerGame == 0) normPerGame = 2;
    double t = (static_cast<double>(s.receptions) / s.games) / normPerGame;
    if (college) t *= CollegeEraFactor(year);
    // Both branches give 5 at the norm, and above it the rating climbs more slowly. Against a norm
    // of 2 a game, 48 catches in 16 games make t = 1.5 and 5 * 5.5 / 4 + 0.5 = 7.375, so 7.
    rating =
        t <= 1 ? static_cast<int>(std::floor(5 * t + 0.5)) : static_cast<int>(std::floor(5 * (1 + 3 * t) / 4 + 0.5));
    // Few games cap the rating: in a 16-game season 4 games are 4 / 17 = 0.24 and allow at most 7,
    // 8 games are 0.47 and allow 8, and 9 games lift the cap.
    double share = s.games / (seasonGames + 1);
    if (college) share *= 1.33;
    if (share < 0.25)
      rating = std::min(rating, 7);
    else if (share < 0.5)
      rating = std::min(rating, 8);
    // Zero stands for a missing rating, so a player with catches gets at least 1.
    if (rating == 0) rating = 1;
  }
  // A back who catches often is a receiver too.
  if (FreeAgentPoolCode(agent.player.offensePosition) == "RB" && s.receptions > 9) {
    // The added 1 avoids dividing by zero. 30 catches and 59 rushes give 0.5 and one point, which
    // comes after the caps above and may exceed them.
    const double r = static_cast<double>(s.receptions) / (s.rushingAttempts + 1);
    if (r > 0.6)
      rating += 2;
    else if (r > 0.3)
      rating += 1;
  }
  return std::min(rating, 13);
}

void LoadAgents(const std::filesystem::path& leagueFolder, bool college, const EraTables& era,
                FreeAgentPoolTables& pool, Prompt& prompt) {
  // Emptied and marked loaded before any file is touched, so an early return or a failure leaves
  // an empty pool.
  pool = FreeAgentPoolTables{};
  pool.FreeAgentsLoaded = true;
  try {
    FolderSession folder(leagueFolder);
    const int count = FreeAgentCount(AgentsFileLength(folder));
    if (count == 0) {
      prompt.Inform(kFreeAgentPoolNoAgentsText, kNoAgentsTitle);
      return;
    }
    // Filled apart from `pool`, so a read that fails halfway leaves no half-read table behind. The
    // flag is set again because the move below replaces the whole struct.
    FreeAgentPoolTables loaded;
    loaded.FreeAgentsLoaded = true;
    loaded.agents.reserve(static_cast<std::size_t>(count));
    std::array<std::uint8_t, kPlayerBlockBytes> records{};
    std::array<std::uint8_t, kPlayerRecordLength> profile{};
    for (int a = 1; a <= count; ++a) {
      const auto index = static_cast<std::uint64_t>(a - 1);
      folder.Read(kAgentsFileName, index * kPlayerBlockBytes, records);
      folder.Read(kAgentProfilesFileName, index * kPlayerRecordLength, profile);
      loaded.agents.push_back(DecodePlayerBlock(records, profile));
      Repair(loaded.agents.back(), college, era);
    }
    // Has to follow the repairs, so that the draft values are worked out from the mended ratings.
    ComputeAgentValues(loaded);
    pool = std::move(loaded);
  } catch (const FileError& e) {
    prompt.Inform(std::string("The free agents could not be read.\n") + e.what(), kNoAgentsTitle);
  }
}

// The table changes only after the write has gone through, so a FileError leaves it as it was. A
// number outside the table makes at() throw std::out_of_range.
void DeleteAgent(FolderSession& folder, FreeAgentPoolTables& pool, int agent) {
  PlayerRecord& record = pool.agents.at(static_cast<std::size_t>(agent - 1)).player;
  PlayerRecord removed = record;
  removed.teamNumber = 0;
  WritePlayerRecord(folder, agent, removed);
  record = removed;
}

bool DeletePartialRoutine(const std::filesystem::path& leagueFolder, FreeAgentPoolTables& pool, Prompt& prompt) {
  if (!prompt.AskYesNo(kDeletePartialText, kDeletePartialText, PromptKind::Critical)) return false;
  // A record is partial when another of the same name and age has more
  // games; the fullest record of each name and age is never taken out, so
  // grouping by name and age gives the same result as comparing every pair.
  // A blank name names nobody and is left alone.
  std::unordered_map<std::string, int> mostGames;
  // The line break keeps name and age apart: without it "A1" aged 2 and "A" aged 12 would share a
  // key.
  const auto key = [](const PlayerRecord& p) { return FreeAgentPoolUpper(p.fullName) + '\n' + std::to_string(p.age); };
  for (const PlayerBlock& agent : pool.agents) {
    if (FreeAgentPoolCode(agent.player.fullName).empty()) continue;
    int& most = mostGames.try_emplace(key(agent.player), 0).first->second;
    most = std::max(most, static_cast<int>(agent.realSeason.games));
  }
  // Edits go to a copy that replaces the table after the commit, so a failed write leaves memory
  // unchanged as well.
  std::vector<PlayerBlock> updated = pool.agents;
  try {
    FolderSession folder(leagueFolder);
    for (int a = 1; a <= pool.Count(); ++a) {
      PlayerBlock& agent = updated[static_cast<std::size_t>(a - 1)];
      if (FreeAgentPoolCode(agent.player.fullName).empty()) continue;
      // Ties stay: of three records with 16, 16 and 5 games only the last is taken out.
      if (agent.realSeason.games >= mostGames.at(key(agent.player))) continue;
      agent.player.teamNumber = 0;
      // The blank name makes a later run pass over this record.
      agent.player.fullName.clear();
      agent.player.shortName.clear();
      agent.player.offensePosition.clear();
      agent.player.defensePosition.clear();
      agent.player.specialTeamsPosition.clear();
      WritePlayerRecord(folder, a, agent.player);
    }
    folder.Commit();
  } catch (const FileError& e) {
    prompt.Inform(std::string("The free agents could not be written.\n") + e.what(), kDeletePartialText);
    return false;
  }
  pool.agents = std::move(updated);
  prompt.Inform(kDeletionCompleteText, kDeletionCompleteText);
  return true;
}

}  // namespace fb
