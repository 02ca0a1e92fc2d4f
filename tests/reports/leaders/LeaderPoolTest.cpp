// The leader pool read from season folders: after played games its figures
// are the sums of the box scores, its scope follows the conference choice,
// and blocks that are not player data stay out.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "../league/PlayedLeague.h"
#include "platform/Prompt.h"
#include "reports/leaders/LeaderLists.h"
#include "reports/leaders/LeaderPool.h"
#include "reports/playercard/GameLogs.h"
#include "store/RosterFile.h"
#include "store/TeamFiles.h"
#include "store/TeamList.h"
#include "support/TestLeague.h"

namespace fb {
namespace {

// Loads the pool once and then rebuilds each checked player's figures straight from the box
// scores, so the pool is compared with a second path through the same folder. The three lists must
// be non-empty first, otherwise the loop below would have nothing to compare and the test would
// pass without checking anything.
TEST(LeaderPoolTest, ReplayFiguresAreTheSumsOfEachSlotsBoxLines) {
  test::PlayedLeague& played = test::PlayedLeague::Shared();
  ASSERT_GT(played.played, 0);
  const auto folder = played.league.Folder();
  LeaderPool pool;
  LoadLeaders(folder, played.season.teams.TeamCities, LeaderStatsKind::Replay, 0, pool);
  ASSERT_FALSE(pool.List(LeaderCategory::Passing).empty());
  ASSERT_FALSE(pool.List(LeaderCategory::Rushing).empty());
  ASSERT_FALSE(pool.List(LeaderCategory::Receiving).empty());

  // The lists hold indices into pool.entries, and one player can rank in several of them. The set
  // keeps each index once, so a player who both runs and catches is summed a single time.
  std::set<int> checked;
  for (LeaderCategory c : {LeaderCategory::Passing, LeaderCategory::Rushing, LeaderCategory::Receiving})
    for (int i : pool.List(c)) checked.insert(i);
  for (int i : checked) {
    const LeaderEntry& e = pool.entries[static_cast<std::size_t>(i)];
    PlayerStatLine sum;
    int games = 0;
    for (const GameLogGame& game : ReadGameLogGames(folder, e.TeamSlot())) {
      const PlayerStatLine l = ReadGameLogBoxLine(folder, game.boxNumber, game.result.Side == 1, e.rosterSlot).line;
      games += l.games;
      // Adding small integers promotes to int, so each sum is cast back to its 16 or 8 bits. An
      // 8-bit total wraps past 255: 250 + 10 would be kept as 4.
      sum.passAttempts = static_cast<std::int16_t>(sum.passAttempts + l.passAttempts);
      sum.passingYards = static_cast<std::int16_t>(sum.passingYards + l.passingYards);
      sum.passingTouchdowns = static_cast<std::uint8_t>(sum.passingTouchdowns + l.passingTouchdowns);
      sum.rushingAttempts = static_cast<std::int16_t>(sum.rushingAttempts + l.rushingAttempts);
      sum.rushingYards = static_cast<std::int16_t>(sum.rushingYards + l.rushingYards);
      sum.rushingTouchdowns = static_cast<std::uint8_t>(sum.rushingTouchdowns + l.rushingTouchdowns);
      sum.receptions = static_cast<std::uint8_t>(sum.receptions + l.receptions);
      sum.receivingYards = static_cast<std::int16_t>(sum.receivingYards + l.receivingYards);
      sum.receivingTouchdowns = static_cast<std::uint8_t>(sum.receivingTouchdowns + l.receivingTouchdowns);
    }
    SCOPED_TRACE(e.label);
    // Without this, a player with no box line at all would pass whenever his pool figures are zero
    // too.
    EXPECT_GT(games, 0);
    EXPECT_EQ(e.stats.passAttempts, sum.passAttempts);
    EXPECT_EQ(e.stats.passingYards, sum.passingYards);
    EXPECT_EQ(e.stats.passingTouchdowns, sum.passingTouchdowns);
    EXPECT_EQ(e.stats.rushingAttempts, sum.rushingAttempts);
    EXPECT_EQ(e.stats.rushingYards, sum.rushingYards);
    EXPECT_EQ(e.stats.rushingTouchdowns, sum.rushingTouchdowns);
    EXPECT_EQ(e.stats.receptions, sum.receptions);
    EXPECT_EQ(e.stats.receivingYards, sum.receivingYards);
    EXPECT_EQ(e.stats.receivingTouchdowns, sum.receivingTouchdowns);
  }
  // The passing leader's line shows his own attempts and yards.
  const auto passing = BuildPrimaryList(pool, LeaderCategory::Passing, 1);
  ASSERT_EQ(passing.lines.size(), 1u);
  // The check relies on the first index in the passing list and the first printed line being the
  // same player.
  const LeaderEntry& leader = pool.entries[static_cast<std::size_t>(pool.List(LeaderCategory::Passing)[0])];
  // Characters 19 to 24 of the line hold the attempts, right-aligned in six places: 37 attempts
  // read as four spaces and "37".
  EXPECT_EQ(passing.lines[0].substr(19, 6), fmt::format("{:>6}", leader.stats.passAttempts));
}

// Loads the pool once for each conference choice. Player entries must come from divisions in
// scope, while the abbreviations and the highlight list must cover every named team whatever the
// choice.
TEST(LeaderPoolTest, ScopeChoosesTheTeamsReadButEveryTeamKeepsItsMarks) {
  test::PlayedLeague& played = test::PlayedLeague::Shared();
  const auto& cities = played.season.teams.TeamCities;
  std::vector<int> slots;
  // Slots count from 1. A city that is empty or all blanks marks a slot without a team.
  for (int s = 1; s <= kTeamSlotCount; ++s)
    if (!cities[s].empty() && cities[s].find_first_not_of(' ') != std::string::npos) slots.push_back(s);
  ASSERT_FALSE(slots.empty());
  // This division is known to hold a team, so a choice whose scope includes it must yield entries;
  // other choices may rightly give an empty pool.
  const int division = TeamSlotDivision(slots.front());

  for (int choice = 0; choice < kLeaderConferenceChoices; ++choice) {
    LeaderPool pool;
    LoadLeaders(played.league.Folder(), cities, LeaderStatsKind::Real, choice, pool);
    const auto scope = LeaderScopeDivisions(choice);
    SCOPED_TRACE(choice);
    // The list has one entry more than there are teams: four named teams give five entries under
    // every choice.
    EXPECT_EQ(pool.HighlightList.size(), slots.size() + 1);
    for (int s : slots) EXPECT_NE(pool.TeamAbbreviations[s], "");
    for (const LeaderEntry& e : pool.entries) EXPECT_TRUE(scope[TeamSlotDivision(e.TeamSlot())]);
    if (scope[division]) {
      EXPECT_FALSE(pool.entries.empty());
    }
  }
  const auto first = LeaderScopeDivisions(1);
  const auto second = LeaderScopeDivisions(2);
  for (int d = 1; d <= kDivisionCount; ++d) {
    // Together the two choices split divisions 1 to 8 without overlap; a division numbered above 8
    // would have to be false in both.
    EXPECT_EQ(first[d], d == 1 || d == 2 || d == 3 || d == 7) << d;
    EXPECT_EQ(second[d], d == 4 || d == 5 || d == 6 || d == 8) << d;
  }
}

// Each bad figure keeps the block out; the files are only read.
TEST(LeaderPoolTest, BlocksThatAreNotPlayerDataStayOutAndNothingIsWritten) {
  // The test overwrites a player block and deletes a file, so it works on a league of its own
  // rather than the shared one.
  test::TestLeague league(2, 5);
  const auto folder = league.Folder();
  LeagueTeamList teams;
  ScriptedPrompt prompt;
  LoadLeagueTeamList(folder, teams, prompt, {});
  int team = 0;
  for (int s = 1; s <= kTeamSlotCount && team == 0; ++s)
    if (!teams.TeamCities[s].empty() && teams.TeamCities[s].find_first_not_of(' ') != std::string::npos) team = s;
  ASSERT_GT(team, 0);
  const int format = ReadTeamRecord(folder, team).rosterFormat;

  using Change = void (*)(PlayerBlock&);
  // Each change spoils a single figure. The lambdas capture nothing, which is what lets them
  // convert to the plain function pointer type of the table.
  const std::pair<const char*, Change> cases[] = {
      {"games 0", [](PlayerBlock& b) { b.realSeason.games = 0; }},
      {"games 31", [](PlayerBlock& b) { b.realSeason.games = 31; }},
      {"safeties 6", [](PlayerBlock& b) { b.realSeason.safeties = 6; }},
      {"rushing attempts 1000", [](PlayerBlock& b) { b.realSeason.rushingAttempts = 1000; }},
      {"two-point conversions 16", [](PlayerBlock& b) { b.realSeason.twoPointConversions = 16; }},
      {"team byte 255", [](PlayerBlock& b) { b.player.teamNumber = 255; }},
  };
  PlayerBlock original = ReadPlayerBlock(folder, team, 1, format);
  // The baseline gets a game count that is accepted, so a later absence can be put down to the one
  // changed figure.
  original.realSeason.games = 10;
  WritePlayerBlock(folder, team, 1, original, format);
  // Every team has its own roster slot 1, so the team must match as well.
  const auto isSlotOne = [team](const LeaderEntry& e) { return e.TeamSlot() == team && e.rosterSlot == 1; };
  LeaderPool pool;
  LoadLeaders(folder, teams.TeamCities, LeaderStatsKind::Real, 0, pool);
  // Proves the unchanged block is listed; the expectations in the loop below would mean nothing
  // without it.
  ASSERT_TRUE(std::any_of(pool.entries.begin(), pool.entries.end(), isSlotOne));

  for (const auto& [name, change] : cases) {
    // Starting from the original each time keeps the changes from piling up: the block with 6
    // safeties has 10 games again, not 31.
    PlayerBlock block = original;
    change(block);
    WritePlayerBlock(folder, team, 1, block, format);
    // The same pool is loaded again, so the load must also drop entries from the round before.
    LoadLeaders(folder, teams.TeamCities, LeaderStatsKind::Real, 0, pool);
    EXPECT_FALSE(std::any_of(pool.entries.begin(), pool.entries.end(), isSlotOne)) << name;
  }

  // Finds the file whatever the case of its name on disk and returns its real path, or an empty
  // path when there is none.
  const auto teamMisc = [&folder] {
    for (const auto& f : std::filesystem::directory_iterator(folder)) {
      std::string name = f.path().filename().string();
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
      if (name == "TEAMMISC") return f.path();
    }
    return std::filesystem::path();
  };
  ASSERT_FALSE(teamMisc().empty());
  std::filesystem::remove(teamMisc());
  LoadLeaders(folder, teams.TeamCities, LeaderStatsKind::Real, 0, pool);
  // Loading without the file must not create it, and the team's back colour must then read as 0,
  // even though this pool was loaded earlier while the file existed.
  EXPECT_TRUE(teamMisc().empty());
  EXPECT_EQ(pool.TeamBackColors[team], 0);
}

}  // namespace
}  // namespace fb
