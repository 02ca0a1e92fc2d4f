/*
 * Checks the lists behind the database window and the state that carries its choices to and from
 * the stored setup record. The minimum list depends on the report and the team list on the filled
 * city slots, so a stored index has meaning only against the list it belongs to.
 * DatabaseWindowState works on the caller's record: Restore reads it and writes corrected values
 * back, the choose methods store at once, and the two store methods save different sets of
 * choices. Header clicks are tested last, with no Restore before them.
 */
#include <gtest/gtest.h>

#include "history/DatabaseReports.h"
#include "history/DatabaseWindowState.h"

namespace fb {
namespace {

int DatabaseWindowStateReportIndex(std::string_view name) {
  for (std::size_t i = 0; i < kDatabaseReports.size(); ++i)
    if (kDatabaseReports[i] == name) return static_cast<int>(i);
  // The failure is recorded but the test goes on with report 0, so later checks may fail as well.
  ADD_FAILURE() << "no report " << name;
  return 0;
}

// count includes the "No Minimum" entry that heads the list. first is the entry after it, or that
// same entry when the list has no steps.
struct MinimumCase {
  std::string_view report;
  std::size_t count;
  std::string_view first;
  std::string_view last;
};

TEST(DatabaseMinimumEntries, EachReportOffersItsOwnSteps) {
  const MinimumCase cases[] = {
      {"Kicking", 10, "10 Attempts", "50 Attempts"},
      {"Passing", 11, "50 Attempts", "500 Attempts"},
      {"Expanded Rushing", 11, "50 Attempts", "500 Attempts"},
      {"Receiving", 11, "10 Catches", "100 Catches"},
      {"Punt Returns", 11, "10 Returns", "100 Returns"},
      {"Punting", 11, "10 Punts", "100 Punts"},
      {"Scoring", 11, "10 Points", "100 Points"},
      {"Blocking Rating", 11, "1 Points", "10 Points"},
      {"Interceptions", 11, "1 Interceptions", "10 Interceptions"},
      {"Roster Info", 1, "No Minimum", "No Minimum"},
      {"Penalties", 1, "No Minimum", "No Minimum"},
  };
  for (const MinimumCase& c : cases) {
    const auto entries = DatabaseMinimumEntries(DatabaseWindowStateReportIndex(c.report));
    // A wrong size ends the test here, before the indexing below could reach past the end of the
    // list.
    ASSERT_EQ(entries.size(), c.count) << c.report;
    EXPECT_EQ(entries.front(), "No Minimum") << c.report;
    EXPECT_EQ(entries[c.count > 1 ? 1 : 0], c.first) << c.report;
    EXPECT_EQ(entries.back(), c.last) << c.report;
  }
  EXPECT_EQ(DatabaseMinimumEntries(DatabaseWindowStateReportIndex("Kicking"))[2], "15 Attempts");
}

TEST(DatabaseTeamList, CitiesInExchangeOrderThenDivisionsThenFreeAgents) {
  TeamCityTable cities;
  DivisionNameTable divisions;
  for (int d = 1; d <= kDivisionCount; ++d) divisions[d] = "D" + std::to_string(d);
  // Two teams of one city: the exchanges leave the later slot first.
  cities[1] = "Boston   ";
  cities[2] = "Boston";
  cities[3] = "Atlanta";
  cities[100] = "Zeno";
  const DatabaseTeamList list = BuildDatabaseTeamList(cities, divisions);
  // Four filled slots give four team entries, and the other 20 are "All Teams", 18 divisions and
  // "Free Agents Only". Empty city slots add nothing.
  ASSERT_EQ(list.entries.size(), 4U + 20U);
  EXPECT_EQ(list.entries[0], "All Teams");
  EXPECT_EQ((std::vector<std::string>(list.entries.begin() + 1, list.entries.begin() + 5)),
            (std::vector<std::string>{"Atlanta", "Boston", "Boston", "Zeno"}));
  // Holds the team number for the entry one place further on in the list: entry 1, Atlanta, is
  // team 3. "Boston   " lost its trailing blanks, so teams 2 and 1 show the same text and differ
  // only here.
  EXPECT_EQ(list.TeamListEntries, (std::vector<int>{3, 2, 1, 100}));
  EXPECT_EQ(list.entries[5], "Div:D1");
  EXPECT_EQ(list.entries[22], "Div:D18");
  EXPECT_EQ(list.entries[23], "Free Agents Only");
}

TEST(DatabaseTeamList, ThirtyTeamsGiveFiftyEntries) {
  TeamCityTable cities;
  for (int t = 1; t <= 30; ++t) cities[t] = "City " + std::to_string(100 + t);
  const DatabaseTeamList list = BuildDatabaseTeamList(cities, DivisionNameTable{});
  // 1 + 30 + 18 + 1 entries. The divisions start at 31, and an unnamed one still gets its "Div:"
  // line.
  ASSERT_EQ(list.entries.size(), 50U);
  EXPECT_EQ(list.entries[31], "Div:");
  EXPECT_EQ(list.entries[49], "Free Agents Only");
}

// Four teams make a list of 24 entries: teams at 1 to 4, divisions at 5 to 22 and free agents at
// 23. The record is declared here so that it outlives the state each test builds on it.
class DatabaseWindowStateTest : public testing::Test {
 protected:
  void SetUp() override {
    for (int t = 1; t <= 4; ++t) cities[t] = "Town" + std::to_string(t);
  }

  TeamCityTable cities;
  DivisionNameTable divisions;
  ProgramSetupRecord record;
};

TEST_F(DatabaseWindowStateTest, StoredChoicesComeBack) {
  record.DatabaseFreeAgentCheck = 1;
  record.DatabasePositionChoice = 7;
  record.DatabaseReportChoice = static_cast<std::uint8_t>(DatabaseWindowStateReportIndex("Passing"));
  // Minimums are stored per report, so the value goes into the slot of the report chosen above;
  // step 2 of Passing is 100 attempts.
  record.DatabaseMinimums[static_cast<std::size_t>(DatabaseWindowStateReportIndex("Passing"))] = 2;
  record.DatabasePrintMax = 3;
  record.DatabaseAgeCheck = 1;
  record.DatabaseStatsKind = 2;
  record.LeaderShowFumbles = 1;
  record.DatabaseTeamChoice = 22;
  record.DatabaseValueCheck = 1;
  DatabaseWindowState state(record);
  state.Restore(cities, divisions);
  const DatabaseChoices& c = state.Choices();
  EXPECT_TRUE(c.freeAgents);
  EXPECT_EQ(c.positionIndex, 7);
  EXPECT_EQ(c.reportIndex, DatabaseWindowStateReportIndex("Passing"));
  EXPECT_EQ(c.minimumIndex, 2);
  EXPECT_EQ(state.MinList()[2], "100 Attempts");
  EXPECT_EQ(state.printMax, 3);
  EXPECT_TRUE(c.age);
  EXPECT_FALSE(c.position);
  EXPECT_EQ(c.statsKind, 2);
  EXPECT_TRUE(c.fumbles);
  EXPECT_EQ(c.teamIndex, 22);
  EXPECT_EQ(c.teamListEntries, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(c.value);
}

TEST_F(DatabaseWindowStateTest, StoredValuesOutsideTheirListsReadAsTheFirstEntry) {
  record.DatabasePositionChoice = 28;
  record.DatabaseReportChoice = 21;
  record.DatabaseMinimums[0] = 11;
  record.DatabasePrintMax = 5;
  record.DatabaseStatsKind = 0;
  record.DatabaseTeamChoice = 24;  // four teams: 24 entries, 0..23
  // A check box counts as checked only when the record holds 1, so 2 reads as unchecked.
  record.DatabaseValueCheck = 2;
  record.DatabaseAgeCheck = 2;
  DatabaseWindowState state(record);
  state.Restore(cities, divisions);
  const DatabaseChoices& c = state.Choices();
  EXPECT_EQ(c.positionIndex, 0);
  EXPECT_EQ(c.reportIndex, 0);
  EXPECT_EQ(c.minimumIndex, 0);
  EXPECT_EQ(state.printMax, 0);
  EXPECT_EQ(c.statsKind, 1);
  EXPECT_EQ(c.teamIndex, 0);
  EXPECT_FALSE(c.value);
  EXPECT_FALSE(c.age);
  // What the restore chose is what the record now holds, except the team:
  // a choice the list cannot show is left for a league that has the team.
  EXPECT_EQ(record.DatabasePositionChoice, 0);
  EXPECT_EQ(record.DatabaseReportChoice, 0);
  EXPECT_EQ(record.DatabaseMinimums[0], 0);
  EXPECT_EQ(record.DatabaseStatsKind, 1);
  EXPECT_EQ(record.DatabaseTeamChoice, 24);

  // The kind of statistics goes to the nearest end of 1 to 2: the 0 above became 1, and 9 becomes
  // 2. Restore can be called again on the same state and reads the record anew.
  record.DatabaseStatsKind = 9;
  state.Restore(cities, divisions);
  EXPECT_EQ(state.Choices().statsKind, 2);
}

TEST_F(DatabaseWindowStateTest, SkillRatingsForcesSkillPlayers) {
  record.DatabasePositionChoice = 20;
  record.DatabaseReportChoice = static_cast<std::uint8_t>(DatabaseWindowStateReportIndex("Skill Ratings"));
  DatabaseWindowState state(record);
  state.Restore(cities, divisions);
  EXPECT_EQ(state.Choices().positionIndex, kSkillPlayersPosition);
  EXPECT_EQ(kDatabasePositions[kSkillPlayersPosition], "Skill Players");
  EXPECT_EQ(record.DatabasePositionChoice, kSkillPlayersPosition);

  // Leaving Skill Ratings does not bring back the earlier position 20; the position chosen last,
  // 5, stays in force.
  state.ChoosePosition(5);
  state.ChooseReport(DatabaseWindowStateReportIndex("Rushing"));
  EXPECT_EQ(state.Choices().positionIndex, 5);
}

TEST_F(DatabaseWindowStateTest, EachReportKeepsItsOwnMinimum) {
  DatabaseWindowState state(record);
  state.Restore(cities, divisions);
  state.ChooseReport(DatabaseWindowStateReportIndex("Kicking"));
  // Kicking starts at 10 and rises by 5, so step 4 is 25 attempts. Switching to Punting shows that
  // report's own stored 0, and switching back finds the 4 again.
  state.ChooseMinimum(4);
  state.ChooseReport(DatabaseWindowStateReportIndex("Punting"));
  EXPECT_EQ(state.Choices().minimumIndex, 0);
  state.ChooseMinimum(2);
  state.ChooseReport(DatabaseWindowStateReportIndex("Kicking"));
  EXPECT_EQ(state.Choices().minimumIndex, 4);
  EXPECT_EQ(state.MinList()[4], "25 Attempts");
  EXPECT_EQ(record.DatabaseMinimums[static_cast<std::size_t>(DatabaseWindowStateReportIndex("Punting"))], 2);
  EXPECT_EQ(record.DatabaseReportChoice, DatabaseWindowStateReportIndex("Kicking"));
}

TEST_F(DatabaseWindowStateTest, ViewPrintAndCancelStoreTheirOwnChoices) {
  DatabaseWindowState state(record);
  state.Restore(cities, divisions);
  DatabaseChoices& c = state.Choices();
  // Changed on the window without the clicks that store them.
  c.teamIndex = 2;
  c.reportIndex = 4;
  c.freeAgents = true;
  c.age = true;
  c.position = true;
  c.fumbles = true;
  c.value = true;
  c.statsKind = 2;
  state.printMax = 4;

  // The copy serves as the expected values for what cancelling leaves alone, the team and the
  // report, and later puts the record back. Cancelling does store the Value box.
  ProgramSetupRecord before = record;
  state.StoreForCancel();
  EXPECT_EQ(record.DatabaseTeamChoice, before.DatabaseTeamChoice);
  EXPECT_EQ(record.DatabaseReportChoice, before.DatabaseReportChoice);
  EXPECT_EQ(record.DatabaseValueCheck, 1);
  EXPECT_EQ(record.DatabaseFreeAgentCheck, 1);
  EXPECT_EQ(record.DatabaseAgeCheck, 1);
  EXPECT_EQ(record.DatabasePositionCheck, 1);
  EXPECT_EQ(record.LeaderShowFumbles, 1);
  EXPECT_EQ(record.DatabaseStatsKind, 2);
  EXPECT_EQ(record.DatabasePrintMax, 4);

  // Assigning into the same record keeps the state attached to it. View and print then store the
  // team and report but leave the Value box at 0, the reverse of cancelling.
  record = before;
  state.StoreForViewPrint();
  EXPECT_EQ(record.DatabaseTeamChoice, 2);
  EXPECT_EQ(record.DatabaseReportChoice, 4);
  EXPECT_EQ(record.DatabaseValueCheck, 0);
  EXPECT_EQ(record.DatabaseFreeAgentCheck, 1);
  EXPECT_EQ(record.LeaderShowFumbles, 1);
  EXPECT_EQ(record.DatabasePrintMax, 4);
}

// A first click on a column sorts ascending, and further clicks on it alternate. Moving to another
// column or calling ForgetHeaderSort starts again with ascending. A click on Value, column 4, is
// redirected to the key in column 5, because text such as "1,500,000" would not sort by amount.
TEST(DatabaseHeaderSort, ClicksAlternateAndValueSortsOnItsKey) {
  ReportGrid grid;
  for (const char* header : {"", "Rushing", "", " Att", "       Value", "***", ""}) grid.AddColumn(header, 600);
  ProgramSetupRecord record;
  DatabaseWindowState state(record);
  const auto click = [&](int column) {
    const DatabaseHeaderSort sort = state.ClickHeader(grid, column);
    return std::pair(sort.column, sort.descending);
  };
  EXPECT_EQ(click(3), std::pair(3, false));
  EXPECT_EQ(click(3), std::pair(3, true));
  EXPECT_EQ(click(3), std::pair(3, false));
  EXPECT_EQ(click(1), std::pair(1, false));
  EXPECT_EQ(click(4), std::pair(5, false));
  EXPECT_EQ(click(4), std::pair(5, true));
  state.ForgetHeaderSort();
  EXPECT_EQ(click(4), std::pair(5, false));
  // The grid has seven columns, 0 to 6, so 7 is outside it and the answer is column -1, no sort.
  EXPECT_EQ(click(7), std::pair(-1, false));
}

}  // namespace
}  // namespace fb
