/*
 * Turns the team files and rosters of a season into entries and files the index of each accepted
 * player under every category whose test it passes. LoadLeaders widens the chosen divisions by the
 * requested scope, fills the team tables for each slot with a city, then reads the rosters of
 * chosen teams. That order matters, because the entry labels are built from the abbreviations
 * stored in the middle step.
 */
#include "reports/leaders/LeaderPool.h"

#include <algorithm>
#include <cmath>

#include "platform/FolderSession.h"
#include "platform/RecordCodec.h"
#include "platform/TextTrim.h"
#include "store/RosterFile.h"
#include "store/TeamFiles.h"

namespace fb {

namespace {

constexpr int kShortNameWidth = 10;
constexpr int kAbbreviationWidth = 3;
constexpr std::uint8_t kNoTeamByte = 255;

// A block that fails these is not player data: a blank slot, a profile
// record read as a block, or a damaged line.
constexpr int kMaxPoolGames = 30;
constexpr int kMaxPoolSafeties = 5;
constexpr int kMaxPoolRushingAttempts = 999;
constexpr int kMaxPoolTwoPointConversions = 15;

// Cuts a longer text and pads a shorter one, so "GB" at width 3 gains one blank. Fixed widths are
// what let a team be found in a line by character position.
std::string PoolFixedWidth(std::string_view text, int width) {
  std::string out(text.substr(0, static_cast<std::size_t>(std::min<std::size_t>(text.size(), width))));
  out.resize(static_cast<std::size_t>(width), ' ');
  return out;
}

// The figures tested are those of the chosen kind, so a player without a game in that kind of
// season gets no entry. The test needs the team byte as the roster holds it and therefore runs
// before LoadLeaders replaces that byte.
bool IsPlayerBlock(const PlayerRecord& player, const PlayerStatLine& stats) {
  return player.teamNumber != 0 && player.teamNumber != kNoTeamByte && stats.games >= 1 &&
         stats.games <= kMaxPoolGames && stats.safeties <= kMaxPoolSafeties &&
         stats.rushingAttempts <= kMaxPoolRushingAttempts && stats.twoPointConversions <= kMaxPoolTwoPointConversions;
}

std::span<const std::uint8_t> PoolRecordOf(const std::vector<std::uint8_t>& image, int recordNumber) {
  const auto offset = static_cast<std::size_t>(recordNumber - 1) * kRosterRecordLength;
  return std::span<const std::uint8_t>(image).subspan(offset, kRosterRecordLength);
}

}  // namespace

// Entries and lists go together, since the lists hold indexes into the entries. The kind, the
// chosen divisions and the team tables stay.
void LeaderPool::Clear() {
  entries.clear();
  for (auto& list : lists) list.clear();
}

// Choice 5 flags division 5 - 2 = 3. Divisions 9 to 18 are in neither conference, so they are
// reached by choice 0 or their own choice; a number outside 0..20 flags nothing.
OneBased<bool, kDivisionCount> LeaderScopeDivisions(int conferenceChoice) {
  OneBased<bool, kDivisionCount> divisions{};
  const auto flag = [&divisions](std::initializer_list<int> numbers) {
    for (int d : numbers) divisions[d] = true;
  };
  if (conferenceChoice == 0) {
    for (int d = 1; d <= kDivisionCount; ++d) divisions[d] = true;
  } else if (conferenceChoice == 1) {
    flag({1, 2, 3, 7});
  } else if (conferenceChoice == 2) {
    flag({4, 5, 6, 8});
  } else if (conferenceChoice >= 3 && conferenceChoice - 2 <= kDivisionCount) {
    divisions[conferenceChoice - 2] = true;
  }
  return divisions;
}

int RealSeasonTeamGames(int seasonYear) {
  if (seasonYear >= 1976) return 16;
  if (seasonYear >= 1960) return 14;
  return 12;
}

// The real season leaves `line` and `depth` at zero, so Penalties and Blocking stay empty there.
// In a replay a kicker with no attempt but one touchback still enters Kicking, as 0 + 0 + 1 > 0.
bool InLeaderCategory(LeaderCategory c, const LeaderEntry& e) {
  const PlayerStatLine& s = e.stats;
  switch (c) {
    case LeaderCategory::Scoring:
      return s.safeties + s.twoPointConversions + s.fieldGoalsMade + s.extraPointsMade + s.fumbleReturnTouchdowns +
                 s.puntReturnTouchdowns + s.kickReturnTouchdowns + s.interceptionReturnTouchdowns +
                 s.receivingTouchdowns + s.rushingTouchdowns !=
             0;
    case LeaderCategory::Rushing:
      return s.rushingAttempts > 0;
    case LeaderCategory::Receiving:
      return s.receptions != 0;
    case LeaderCategory::Passing:
      return s.passAttempts > 0;
    case LeaderCategory::KickReturns:
      return s.kickReturns != 0;
    case LeaderCategory::PuntReturns:
      return s.puntReturns > 0;
    case LeaderCategory::Penalties:
      return e.line.penalties != 0;
    case LeaderCategory::Interceptions:
      return s.interceptions != 0;
    case LeaderCategory::Tackles:
      return s.tackles != 0;
    case LeaderCategory::Sacks:
      return s.sacks + s.hurries != 0;
    case LeaderCategory::Fumbles:
      return s.fumbles + s.fumblesRecovered != 0;
    case LeaderCategory::Punting:
      return s.punts != 0;
    case LeaderCategory::Kicking:
      return s.fieldGoalsAttempted + s.extraPointsAttempted + KickingTouchbacks(e) > 0;
    case LeaderCategory::Blocking:
      return e.line.badRuns != 0 || e.line.bigHoles != 0 || e.line.sacksAllowed != 0;
    case LeaderCategory::Count:
      break;
  }
  return false;
}

void LoadLeaders(const std::filesystem::path& seasonFolder, const TeamCityTable& cities, LeaderStatsKind kind,
                 int conferenceChoice, LeaderPool& pool) {
  pool.kind = kind;
  // The scope is added to the divisions already chosen: with 1 and 2 set, a load for choice 5
  // reads 1, 2 and 3. A caller that changes the scope clears `ChosenDivisions` first, as the
  // window's conference handler does.
  const auto scope = LeaderScopeDivisions(conferenceChoice);
  for (int d = 1; d <= kDivisionCount; ++d)
    if (scope[d]) pool.ChosenDivisions[d] = true;
  for (int s = 1; s <= kTeamSlotCount; ++s) pool.ChosenTeams[s] = pool.ChosenDivisions[TeamSlotDivision(s)];
  const auto chosen = pool.ChosenTeams;

  pool.Clear();
  pool.HighlightList = {"-----"};
  // A FileError from here on can leave the pool partly filled, so the caller has to clear it, as
  // the window does.
  FolderSession folder(seasonFolder);
  // Both team files in one read each: the pool needs a few fields of every
  // slot, and 192 small reads would cost more than the bytes.
  const auto teams = folder.Read(kTeamsFileName, 0, static_cast<std::size_t>(kTeamSlotCount) * TeamRecord::kLength);
  const auto misc =
      folder.Read(kTeamMiscFileName, 0, static_cast<std::size_t>(kTeamSlotCount) * TeamMiscRecord::kLength);
  for (int s = 1; s <= kTeamSlotCount; ++s) {
    if (TrimBlanks(std::string_view(cities[s])).empty()) continue;
    const auto team = DecodeRecord<TeamRecord>(std::span<const std::uint8_t>(teams).subspan(
        static_cast<std::size_t>(s - 1) * TeamRecord::kLength, TeamRecord::kLength));
    pool.TeamAbbreviations[s] = PoolFixedWidth(team.abbreviation, kAbbreviationWidth);
    pool.HighlightList.push_back(TrimBlanks(std::string(pool.TeamAbbreviations[s])));
    pool.TeamGamesPlayed[s] =
        kind == LeaderStatsKind::Real ? RealSeasonTeamGames(team.seasonYear) : team.won + team.lost + team.tied;
    const auto colors = DecodeRecord<TeamMiscRecord>(std::span<const std::uint8_t>(misc).subspan(
        static_cast<std::size_t>(s - 1) * TeamMiscRecord::kLength, TeamMiscRecord::kLength));
    pool.TeamForeColors[s] = colors.primaryColor;
    pool.TeamBackColors[s] = colors.secondaryColor;
  }

  for (int s = 1; s <= kTeamSlotCount; ++s) {
    if (!chosen[s] || TrimBlanks(std::string_view(cities[s])).empty()) continue;
    const std::string name = RosterFileName(s);
    const auto length = folder.Length(name);
    // A length of 74.6 blocks counts as 75; one of 0.4 counts as 0 and the roster is skipped.
    const auto rounded = static_cast<int>(std::lround(static_cast<double>(length) / kPlayerBlockBytes));
    const int blocks = std::min(rounded, kMaxPlayerSlot);
    if (blocks <= 0) continue;
    const auto image = folder.Read(name, 0, static_cast<std::size_t>(blocks) * kPlayerBlockBytes);
    for (int p = 1; p <= blocks; ++p) {
      // Records count from 1. With seven to a block, block 2 starts at 7 * 2 - 6 = 8, and the
      // offsets up to 6 used below stay inside the block.
      const int first = kPlayerBlockRecordCount * p - 6;
      LeaderEntry e;
      e.player = DecodeRecord<PlayerRecord>(PoolRecordOf(image, first));
      e.stats =
          DecodeRecord<PlayerStatLine>(PoolRecordOf(image, kind == LeaderStatsKind::Real ? first + 1 : first + 2));
      if (!IsPlayerBlock(e.player, e.stats)) continue;
      if (kind == LeaderStatsKind::Replay) {
        e.line = DecodeRecord<PlayerLineStats>(PoolRecordOf(image, first + 3));
        e.depth = DecodeRecord<PlayerDepthRecord>(PoolRecordOf(image, first + 6));
      }
      // `TeamSlot` indexes the team tables with this byte, so the slot of the file replaces the
      // number the roster carried.
      e.player.teamNumber = static_cast<std::uint8_t>(s);
      e.rosterSlot = p;
      e.label = PoolFixedWidth(e.player.shortName, kShortNameWidth) + ' ' + pool.TeamAbbreviations[s];
      // A position stays valid when `entries` grows and moves its elements; a pointer would not.
      const int index = static_cast<int>(pool.entries.size());
      pool.entries.push_back(std::move(e));
      for (int c = 0; c < kLeaderCategoryCount; ++c)
        if (InLeaderCategory(static_cast<LeaderCategory>(c), pool.entries.back()))
          pool.lists[static_cast<std::size_t>(c)].push_back(index);
    }
  }
}

}  // namespace fb
