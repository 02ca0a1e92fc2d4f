/*
 * Tests the tables behind the news page: the standings key and team pass rate as plain functions,
 * then BuildNewsTables on a small league of four teams. The league is generated once, and SetUp
 * copies it to a folder of the test's own, so edits to team and roster files stay within one test.
 * A test changes the files first and calls Build afterwards, because the tables are a result of
 * what the folder holds at that call. Entries and grid rows count from 1, and column 0 of a player
 * grid links a row back to its entry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mainscreen/NewsTables.h"
#include "platform/Prompt.h"
#include "store/PasserRating.h"
#include "store/RosterFile.h"
#include "store/TeamFiles.h"
#include "support/TempFolder.h"
#include "support/TestLeague.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// The counts are stored in bytes, so arguments must lie between 0 and 255; the other fields keep
// their defaults.
TeamRecord Team(int won, int lost, int tied) {
  TeamRecord team;
  team.won = static_cast<std::uint8_t>(won);
  team.lost = static_cast<std::uint8_t>(lost);
  team.tied = static_cast<std::uint8_t>(tied);
  return team;
}

struct KeyCase {
  int year;
  int aWon, aLost, aTied;
  int bWon, bLost, bTied;
  bool aAbove;
};

// Team a is number 1, team b number 2; both without division games.
TEST(NewsStandingsKeyTest, RanksByTheRulesOfTheLeaguesYear) {
  // Worked out for 1972: 8-4-2 is 9 of 14, or .643, below the .667 of 8-4-0, while 9-3-2 is .714
  // against .679 for 9-4-1. In 1970 the ties drop out, and 8 of 12 is .667 against .692 for 9 of
  // 13. The last case has no games, so a key spoiled by dividing by zero would fail the
  // comparison.
  const KeyCase cases[] = {
      // Up to 1971 a tie is no half win: 8-4-2 has the pct of 8-4-0, and its
      // ties term puts it just above.
      {1970, 8, 4, 2, 8, 4, 0, true},
      {1970, 8, 4, 2, 9, 4, 0, false},
      // From 1972 each tie is half a win, and half a win is less than 8 of 12.
      {1972, 8, 4, 2, 8, 4, 0, false},
      {1972, 9, 3, 2, 9, 4, 1, true},
      // Equal records: the lower number ranks higher.
      {1972, 5, 5, 0, 5, 5, 0, true},
      {1970, 0, 0, 0, 0, 0, 0, true},
  };
  const TeamMiscRecord misc;
  for (const KeyCase& c : cases) {
    const double a = NewsStandingsKey(Team(c.aWon, c.aLost, c.aTied), misc, 1, c.year);
    const double b = NewsStandingsKey(Team(c.bWon, c.bLost, c.bTied), misc, 2, c.year);
    // The comparison is strict, so two equal keys would fail the cases where the lower number must
    // rank higher.
    EXPECT_EQ(a > b, c.aAbove) << c.year << ": " << c.aWon << "-" << c.aLost << "-" << c.aTied << " against " << c.bWon
                               << "-" << c.bLost << "-" << c.bTied;
  }
}

TEST(NewsStandingsKeyTest, DivisionRecordBreaksEqualOverallRecords) {
  TeamMiscRecord better;
  better.divisionWon = 4;
  better.divisionLost = 2;
  TeamMiscRecord worse;
  worse.divisionWon = 3;
  worse.divisionLost = 3;
  // The better division record, 4-2 against 3-3, goes to team 20. By number alone team 3 would
  // rank higher, so the division term has to outweigh the number.
  EXPECT_GT(NewsStandingsKey(Team(9, 7, 0), better, 20, 2000), NewsStandingsKey(Team(9, 7, 0), worse, 3, 2000));
}

TEST(TeamPassRateTest, FollowsTheFourPartsAndRoundsHalfUp) {
  struct Case {
    int attempts, completions, yards, touchdowns, interceptions;
    double rate;
  };
  // The parts in the notes are completions, touchdowns, interceptions and yards, in that order.
  // The first case also pins the factor: 4.875 times 16.666 rounds to 81.2, whereas an exact 100/6
  // would give 81.25 and round up to 81.3. With no attempts the rate is 0 and nothing is divided.
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0.0},
      // 1.5 + 1.0 + 1.125 + 1.25 = 4.875 parts, 81.24675.
      {20, 12, 160, 1, 1, 81.2},
      // Every part at its cap: 9.5 x 16.666 = 158.327.
      {10, 10, 200, 4, 0, 158.3},
      // Every part below its floor.
      {10, 0, 0, 0, 5, 0.0},
      // 0.5 + 0 + 2.375 + 0 = 2.875 parts, 47.91475.
      {10, 4, 30, 0, 0, 47.9},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(TeamPassRate(c.attempts, c.completions, c.yards, c.touchdowns, c.interceptions), c.rate)
        << c.attempts << " attempts";
}

// A generated league copied for each test, so that each can edit its files.
class NewsTablesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    source_ = new test::TestLeague(4, 7);
    era_ = new EraTables;
    LoadLeagueEraTable(source_->ProgramFolder(), *era_);
  }
  static void TearDownTestSuite() {
    delete source_;
    delete era_;
    source_ = nullptr;
    era_ = nullptr;
  }

  // The copy comes first, since the team list is read from the test's own folder. With 2000 as the
  // rules year a tie counts as half a win in the standings.
  void SetUp() override {
    fs::copy(source_->Folder(), folder_.Path(), fs::copy_options::recursive);
    ScriptedPrompt prompt;
    TeamListLoadOptions options;
    options.teamsOnly = true;
    LoadLeagueTeamList(folder_.Path(), list_, prompt, options);
    rules_.RulesYear = 2000;
  }

  // Takes the team list and rules from memory and the rest from the folder, so it can be called
  // again after a file edit within the same test.
  NewsTables Build() { return BuildNewsTables({folder_.Path(), list_, rules_, *era_}); }

  // Sets a team's won-lost-tied record in TEAMS.
  void SetRecord(int t, int won, int lost, int tied) {
    // Read, changed and written back, so the team's other totals survive.
    TeamRecord team = ReadTeamRecord(folder_.Path(), t);
    team.won = static_cast<std::uint8_t>(won);
    team.lost = static_cast<std::uint8_t>(lost);
    team.tied = static_cast<std::uint8_t>(tied);
    WriteTeamRecord(folder_.Path(), t, team);
  }

  // Edits the block of the first player of team `t` whose slot holds one of
  // its players; returns the slot.
  template <class Edit>
  int EditFirstPlayer(int t, Edit edit) {
    TeamRecord team = ReadTeamRecord(folder_.Path(), t);
    const auto blocks = std::make_unique<RosterBlocks>();
    ReadRoster(folder_.Path(), t, team.rosterFormat, *blocks);
    // Slots count from 1. The search has no upper bound, so the team must have at least one player
    // of its own.
    int slot = 1;
    while ((*blocks)[slot].player.teamNumber != t) ++slot;
    edit((*blocks)[slot]);
    WriteRoster(folder_.Path(), t, *blocks);
    // TEAMS must name the layout the roster file now has; with a format that does not match, Build
    // would leave the team out as unreadable.
    team.rosterFormat = kSevenRecordRosterFormat;
    WriteTeamRecord(folder_.Path(), t, team);
    return slot;
  }

  // Returns 0 when the player has no entry, which cannot be mistaken for a hit because entries
  // start at 1.
  static int EntryOf(const NewsTables& tables, int t, int slot) {
    for (int i = 1; i <= tables.DatabaseCount(); ++i)
      if (tables.entries[static_cast<std::size_t>(i)].team == t &&
          tables.entries[static_cast<std::size_t>(i)].slot == slot)
        return i;
    return 0;
  }
  // Compares doubles exactly, which holds for whole numbers such as the entry numbers in column 0.
  // Returns 0 if no row matches, so callers assert a row above 0 before reading cells.
  static int RowOf(const NewsGrid& grid, int column, double value) {
    for (int row = 1; row <= grid.Rows(); ++row)
      if (grid.Cell(row, column) == value) return row;
    return 0;
  }
  static int RowsOfTeam(const NewsGrid& grid, int t) {
    int rows = 0;
    // The comparison adds 1 for a match and 0 otherwise; column 1 holds the team number.
    for (int row = 1; row <= grid.Rows(); ++row) rows += grid.Cell(row, 1) == t;
    return rows;
  }

  // Owned by the suite: created in SetUpTestSuite and deleted in TearDownTestSuite, with the tests
  // just reading them.
  static test::TestLeague* source_;
  static EraTables* era_;
  test::TempFolder folder_;
  LeagueTeamList list_;
  LeagueRulesRecord rules_;
};

test::TestLeague* NewsTablesTest::source_ = nullptr;
EraTables* NewsTablesTest::era_ = nullptr;

TEST_F(NewsTablesTest, AnUnplayedLeagueShowsRealSeasonsAndLeavesPerGameColumnsEmpty) {
  const NewsTables tables = Build();

  EXPECT_TRUE(tables.built);
  EXPECT_EQ(tables.StatsKind, kRealSeasonStats);
  EXPECT_EQ(tables.NewsStatsKind, kRealSeasonStats);
  ASSERT_EQ(tables.TeamGrid.Rows(), 4);
  for (int row = 1; row <= 4; ++row) {
    EXPECT_EQ(tables.TeamGrid.Cell(row, kTeamGridTeam), row);
    for (int column = 11; column <= 15; ++column) EXPECT_TRUE(tables.TeamGrid.IsEmpty(row, column)) << column;
    for (int column = 21; column <= 44; ++column) EXPECT_TRUE(tables.TeamGrid.IsEmpty(row, column)) << column;
    EXPECT_EQ(tables.TeamGrid.Cell(row, kTeamGridYardsPerPlay), 0);
    EXPECT_EQ(tables.TeamGrid.Cell(row, kTeamGridYardsAllowedPerPlay), 0);
  }

  EXPECT_EQ(tables.DatabaseCount(), 4 * kNewsEntriesPerTeam);
  // Without a row the loop below would pass without checking anything.
  ASSERT_GT(tables.PlayerOffGrid.Rows(), 0);
  for (int row = 1; row <= tables.PlayerOffGrid.Rows(); ++row) {
    // Column 0 gives the index into entries, through which the row's other cells are checked
    // against the player's own season.
    const NewsEntry& e = tables.entries[static_cast<std::size_t>(tables.PlayerOffGrid.Cell(row, 0))];
    const int year = e.stats.seasonYearByte + kSeasonYearByteBase;
    // The games expected are those of the season's year, not the player's own. A year outside 1910
    // to 2050 is not looked up in the era table and counts as 16 games.
    const int games = year < 1910 || year > 2050 ? 16 : era_->EraGames(1, year);
    EXPECT_EQ(tables.PlayerOffGrid.Cell(row, 3), games);
    EXPECT_EQ(tables.PlayerOffGrid.Cell(row, 1), e.team);
  }
}

TEST_F(NewsTablesTest, EqualRecordsRankTheLowerTeamNumberHigher) {
  SetRecord(2, 6, 3, 1);
  SetRecord(3, 6, 3, 1);
  const NewsTables tables = Build();
  // Two teams with recorded games are enough to turn the whole league from real-season to replay
  // statistics.
  EXPECT_EQ(tables.StatsKind, kReplaySeasonStats);
  EXPECT_GT(tables.TeamGrid.Cell(2, kTeamGridStandingsKey), tables.TeamGrid.Cell(3, kTeamGridStandingsKey));
  EXPECT_FALSE(tables.TeamGrid.IsEmpty(2, kTeamGridPointsPerGame));
}

TEST_F(NewsTablesTest, ImplausiblePassTotalsAreClearedInMemoryOnly) {
  SetRecord(1, 1, 0, 0);
  TeamRecord team = ReadTeamRecord(folder_.Path(), 1);
  team.Total(kRushingAttempts) = 30;
  team.Total(kRushingYards) = 120;
  // Too many attempts to be believed, so attempts and sacks are cleared from the play count while
  // the yards remain: 120 + 180 = 300. Had the passing yards gone too, the 30 runs would average 4
  // and not 10.
  team.Total(kPassAttempts) = 3001;
  team.Total(kCompletions) = 20;
  team.Total(kPassingYards) = 180;
  team.Total(kTimesSacked) = 2;
  team.Total(kSackYardsLost) = 0;
  WriteTeamRecord(folder_.Path(), 1, team);

  const NewsTables tables = Build();
  EXPECT_EQ(tables.LeagueTeams[1].Total(kPassAttempts), 0);
  EXPECT_EQ(tables.LeagueTeams[1].Total(kTimesSacked), 0);
  // Read again from disk to show that the stored total was left alone.
  EXPECT_EQ(ReadTeamRecord(folder_.Path(), 1).Total(kPassAttempts), 3001);
  // 300 yards over the 30 runs left.
  EXPECT_EQ(tables.TeamGrid.Cell(1, kTeamGridYardsPerPlay), 10);
  EXPECT_EQ(tables.TeamGrid.Cell(1, 24), 0);
  // Written before the clearing, from the totals as stored.
  EXPECT_EQ(tables.TeamGrid.Cell(1, kTeamGridYardsPerGame), 300);
}

TEST_F(NewsTablesTest, TheViewListPutsCitiesInExchangeSortOrder) {
  // The exchange sort leaves the second "B" ahead of the first.
  list_.TeamCities[1] = "C";
  list_.TeamCities[2] = "B";
  list_.TeamCities[3] = "B";
  list_.TeamCities[4] = "A";
  const NewsTables tables = Build();

  // Comparing each place with the later ones and swapping whenever the later city is smaller takes
  // 1 2 3 4 through 2 1 3 4, 4 1 3 2 and 4 3 1 2 to 4 3 2 1. A stable sort would give 4 2 3 1, so
  // replacing the sort would change which "B" a view entry opens.
  EXPECT_EQ(tables.NewsTeamList, (std::vector<int>{4, 3, 2, 1}));
  // Eight fixed views come first, then the sorted cities, then three team summaries, so a team's
  // place in the list depends on the sort and not on its number.
  const std::vector<std::string> expected = {
      "Snapshot", "Passing", "Rushing", "Receiving", "Defense",      "Special Teams", "Team Statistics", "Playoffs",
      "A",        "B",       "B",       "C",         "Team Offense", "Team Defense",  "Team Special"};
  EXPECT_EQ(tables.viewList, expected);
  EXPECT_EQ(tables.teams, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(NewsTablesTest, APasserBelowFourteenAttemptsPerTeamGameRatesZero) {
  SetRecord(1, 10, 5, 0);
  // 10-5 makes 15 team games, and 15 x 14 = 210 attempts: 200 falls short and rates 0, while
  // exactly 210 is enough.
  for (const int attempts : {200, 210}) {
    const int slot = EditFirstPlayer(1, [attempts](PlayerBlock& b) {
      b.player.fullName = "Smith,Jr,John";
      // Cleared first, so generated figures cannot leak in and the two rounds differ in attempts
      // alone.
      b.replaySeason = PlayerStatLine{};
      b.replaySeason.games = 15;
      b.replaySeason.passAttempts = static_cast<std::int16_t>(attempts);
      b.replaySeason.completions = 120;
      b.replaySeason.passingYards = 1500;
      b.replaySeason.passingTouchdowns = 10;
      b.replaySeason.interceptionsThrown = 5;
    });
    const NewsTables tables = Build();
    ASSERT_EQ(tables.StatsKind, kReplaySeasonStats);
    const int entry = EntryOf(tables, 1, slot);
    const NewsEntry& e = tables.entries[static_cast<std::size_t>(entry)];
    // The name splits at its first comma; a second comma stays in the first name.
    EXPECT_EQ(e.lastName, "Smith");
    EXPECT_EQ(e.firstName, "Jr,John");
    const int row = RowOf(tables.PlayerOffGrid, 0, entry);
    ASSERT_GT(row, 0);
    EXPECT_EQ(tables.PlayerOffGrid.Cell(row, 3), 15);
    const double rating = attempts < 210 ? 0 : ComputePasserRating(attempts, 120, 1500, 10, 5);
    EXPECT_DOUBLE_EQ(tables.PlayerOffGrid.Cell(row, 5), rating) << attempts;
    // The entry number is added as a small fraction, so equal attempts still give distinct values
    // and the later entry is the larger: entry 7 with 200 attempts holds 200.00007.
    EXPECT_DOUBLE_EQ(tables.PlayerOffGrid.Cell(row, 6), attempts + entry / 100000.0);
    EXPECT_TRUE(tables.PlayerOffGrid.IsEmpty(row, 14)) << "no runs, no rushing average";
  }
}

TEST_F(NewsTablesTest, ACornerbackNeedsMoreThanTwoTargetsPerTeamGameForACoverageRatio) {
  SetRecord(2, 6, 4, 0);
  // 6-4 makes 10 team games, so the limit is 20 targets. Exactly 20 is not enough; 21 is.
  for (const int targets : {20, 21}) {
    const int slot = EditFirstPlayer(2, [targets](PlayerBlock& b) {
      b.player.defensePosition = "CB";
      b.replaySeason = PlayerStatLine{};
      b.replaySeason.games = 10;
      b.replaySeason.tackles = 30;
      b.depth.passesAgainst[kSeasonElement] = static_cast<std::uint8_t>(targets);
      b.depth.completionsAllowed[kSeasonElement] = 12;
    });
    const NewsTables tables = Build();
    const int row = RowOf(tables.PlayerDefGrid, 0, EntryOf(tables, 2, slot));
    ASSERT_GT(row, 0);
    // 12 of 21 is 0.5714, kept to three places. Below the limit the cell holds 9999, far above a
    // real ratio, instead of 12 of 20.
    const double expected = targets == 20 ? 9999 : 0.571;
    EXPECT_DOUBLE_EQ(tables.PlayerDefGrid.Cell(row, 15), expected) << targets << " targets";
  }
}

TEST_F(NewsTablesTest, AMissingRosterGivesNoPlayersAndIsNotCreated) {
  // This is the roster file of team 2, whose rows must vanish from the player grids below.
  fs::remove(folder_.Path() / "FB3.2");
  const NewsTables tables = Build();

  EXPECT_FALSE(fs::exists(folder_.Path() / "FB3.2"));
  // A missing file counts as a team without players, not as an unreadable one, so its block of
  // entries is still reserved.
  EXPECT_TRUE(tables.unreadableTeams.empty());
  EXPECT_EQ(tables.DatabaseCount(), 4 * kNewsEntriesPerTeam);
  for (const NewsGrid* grid : {&tables.PlayerOffGrid, &tables.PlayerDefGrid, &tables.PlayerSpeGrid}) {
    EXPECT_EQ(RowsOfTeam(*grid, 2), 0);
    EXPECT_GT(RowsOfTeam(*grid, 1), 0);
  }
}

TEST_F(NewsTablesTest, ADamagedRosterLeavesOnlyItsTeamOutAndChangesNothing) {
  // TEAMS says three records per player while the file holds seven.
  TeamRecord team = ReadTeamRecord(folder_.Path(), 3);
  team.rosterFormat = 0;
  WriteTeamRecord(folder_.Path(), 3, team);
  // Taken after the edit to TEAMS, so that change is in both snapshots. Names and sizes are
  // compared, which catches a file that was added, removed or resized.
  std::map<std::string, std::uintmax_t> before;
  for (const auto& entry : fs::directory_iterator(folder_.Path()))
    before[entry.path().filename().string()] = entry.is_regular_file() ? entry.file_size() : 0;

  const NewsTables tables = Build();

  EXPECT_EQ(tables.unreadableTeams, std::vector<int>{3});
  EXPECT_EQ(tables.teams, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(tables.TeamGrid.Rows(), 4);
  // Unlike a missing roster, a damaged one takes no entries, so three blocks remain for four
  // teams; the team grid still has its row.
  EXPECT_EQ(tables.DatabaseCount(), 3 * kNewsEntriesPerTeam);
  // The search begins at index 1 because element 0 is not a player entry.
  EXPECT_TRUE(
      std::none_of(tables.entries.begin() + 1, tables.entries.end(), [](const NewsEntry& e) { return e.team == 3; }));
  for (const NewsGrid* grid : {&tables.PlayerOffGrid, &tables.PlayerDefGrid, &tables.PlayerSpeGrid}) {
    EXPECT_EQ(RowsOfTeam(*grid, 3), 0);
    EXPECT_GT(RowsOfTeam(*grid, 4), 0);
  }
  // Entries keep their rows: the fourth team's players follow the second's.
  EXPECT_EQ(tables.entries[2 * kNewsEntriesPerTeam + 1].team, 4);

  std::map<std::string, std::uintmax_t> after;
  for (const auto& entry : fs::directory_iterator(folder_.Path()))
    after[entry.path().filename().string()] = entry.is_regular_file() ? entry.file_size() : 0;
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace fb
