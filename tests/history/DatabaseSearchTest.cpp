/*
 * Builds a small player database in memory, sets choices as a user would, and checks the grid that
 * DisplayDatabaseGrid returns. Helpers prepare the entries and choices, turn list texts into
 * indexes, and sort the listed names so that filter checks do not depend on row order. The search
 * also writes to the database it is given, clamping salaries and setting catch ratings, so the
 * tests build their own database and the filter table builds a new one per case. The later tests
 * cover columns, row order, captions, widths and colours.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "history/DatabaseReports.h"
#include "history/DatabaseSearch.h"
#include "platform/TextTrim.h"

namespace fb {
namespace {

// An unknown text records a test failure but does not stop the test; the index returned is then
// one past the last report.
int ReportIndex(std::string_view text) {
  const auto at = std::find(kDatabaseReports.begin(), kDatabaseReports.end(), text);
  EXPECT_NE(at, kDatabaseReports.end()) << text;
  return static_cast<int>(at - kDatabaseReports.begin());
}

int PositionIndex(std::string_view text) {
  const auto at = std::find(kDatabasePositions.begin(), kDatabasePositions.end(), text);
  EXPECT_NE(at, kDatabasePositions.end()) << text;
  return static_cast<int>(at - kDatabasePositions.begin());
}

// Appends an entry and returns a reference to it, so a caller can set one more figure in the same
// statement. Use the reference before the next Add, since growing the list may move the entries.
// Slots count from 1, as the size is read after the entry is in.
DatabaseEntry& Add(PlayerDatabase& db, std::string name, int team, std::string offense, std::string defense = "",
                   int year = 2000) {
  DatabaseEntry& e = db.entries.emplace_back();
  e.block.player.fullName = std::move(name);
  e.block.player.offensePosition = std::move(offense);
  e.block.player.defensePosition = std::move(defense);
  // The season is one byte counted from kSeasonYearByteBase, so a year more than 255 above the
  // base would wrap around.
  e.block.realSeason.seasonYearByte = static_cast<std::uint8_t>(year - kSeasonYearByteBase);
  e.teamNumber = team;
  e.teamAbbreviation =
      team == kDatabaseFreeAgentTeam ? std::string(kDatabaseFreeAgentAbbreviation) : "T" + std::to_string(team) + " ";
  e.slot = static_cast<int>(db.entries.size());
  return e;
}

// Teams 1 and 2 play in division 1, team 9 in division 4.
PlayerDatabase Fixture() {
  // Several figures sit on either side of a limit that the cases probe: 100 and 99 pass attempts,
  // 10 and 9 field goal attempts, the years 1870 and 1869.
  PlayerDatabase db;
  Add(db, "Passer,Hundred", 1, "QB").block.realSeason.passAttempts = 100;
  Add(db, "Passer,Ninetynine", 1, "QB-RB").block.realSeason.passAttempts = 99;
  Add(db, "Kicker,Ten", 2, "", "", 1870).block.realSeason.fieldGoalsAttempted = 10;
  Add(db, "Kicker,Nine", 2, "", "", 1869).block.realSeason.fieldGoalsAttempted = 9;
  // The Rushing report is expected to leave out 1000 attempts while 120 and 40 stay, so this
  // runner is listed under Roster Info and RB but not there.
  Add(db, "Runner,Busy", 2, "RB").block.realSeason.rushingAttempts = 1000;
  Add(db, "Runner,Plain", 9, "RB").block.realSeason.rushingAttempts = 120;
  Add(db, "Halfback,Hal", 1, "HB").block.realSeason.rushingAttempts = 40;
  Add(db, "End,Tight", 1, "TE");
  Add(db, "Safety,Two", 2, "", "S").block.realSeason.safeties = 2;
  Add(db, "Van Dyke,Al", 9, "WR");
  Add(db, "Vance,Bo", 9, "WR");
  Add(db, "Agent,Free", kDatabaseFreeAgentTeam, "WR");
  for (DatabaseEntry& e : db.entries) {
    e.block.player.specialTeamsPosition = e.block.player.fullName.starts_with("Kicker") ? "K" : "";
    e.block.replaySeason.seasonYearByte = 0;
  }
  return db;
}

// The three listed teams fix what teamIndex means in these tests: 0 is all teams, 1 to 3 are teams
// 1, 2 and 9, 4 to 21 are divisions 1 to 18, and 22 is free agents only.
DatabaseChoices Choices(std::string_view report = "Roster Info") {
  DatabaseChoices c;
  c.reportIndex = ReportIndex(report);
  c.teamListEntries = {1, 2, 9};
  return c;
}

std::vector<std::string> Names(const DatabaseDisplay& d) {
  std::vector<std::string> names;
  // Names come padded with blanks, so they are trimmed to compare equal; at() throws if a row has
  // no column 1.
  for (const auto& row : d.grid.rows) names.emplace_back(TrimRightBlanks(std::string_view(row.at(1))));
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

TEST(DisplayDatabaseGrid, TheFilterChainKeepsWhatEachChoiceAsksFor) {
  const std::vector<std::string> allTeamPlayers = {"End,Tight",      "Halfback,Hal",      "Kicker,Nine", "Kicker,Ten",
                                                   "Passer,Hundred", "Passer,Ninetynine", "Runner,Busy", "Runner,Plain",
                                                   "Safety,Two",     "Van Dyke,Al",       "Vance,Bo"};
  struct Case {
    const char* what;
    std::function<void(DatabaseChoices&)> choose;
    std::vector<std::string> listed;
  };
  // Year boxes tolerate stray characters: " 1870" and "1870x" both read as 1870, and both limits
  // include their own year. In the name search a typed blank counts, so "Van " finds Van Dyke but
  // not Vance, while blanks alone are no search.
  const std::vector<Case> cases = {
      {"year boxes outside 1870..2100 filter nothing",
       [](DatabaseChoices& c) {
         c.firstYear = "19";
         c.lastYear = "1869";
       },
       allTeamPlayers},
      {"a first year of 1870 drops 1869", [](DatabaseChoices& c) { c.firstYear = " 1870"; },
       [&] {
         auto v = allTeamPlayers;
         v.erase(std::find(v.begin(), v.end(), "Kicker,Nine"));
         return v;
       }()},
      {"a last year of 1870", [](DatabaseChoices& c) { c.lastYear = "1870x"; }, {"Kicker,Nine", "Kicker,Ten"}},
      {"name prefix in any case", [](DatabaseChoices& c) { c.searchText = "vAN"; }, {"Van Dyke,Al", "Vance,Bo"}},
      {"a typed blank counts", [](DatabaseChoices& c) { c.searchText = "Van "; }, {"Van Dyke,Al"}},
      {"a name longer than any", [](DatabaseChoices& c) { c.searchText = "Vance,Bobby"; }, {}},
      {"blanks alone search nothing", [](DatabaseChoices& c) { c.searchText = "   "; }, allTeamPlayers},
      {"one team", [](DatabaseChoices& c) { c.teamIndex = 3; }, {"Runner,Plain", "Van Dyke,Al", "Vance,Bo"}},
      {"a division never lists agents",
       [](DatabaseChoices& c) {
         // With three teams listed, index 3 + d is division d, so this is division 4, where team 9
         // plays. Checking the free-agent box adds nobody.
         c.teamIndex = 3 + 4;
         c.freeAgents = true;
       },
       {"Runner,Plain", "Van Dyke,Al", "Vance,Bo"}},
      {"free agents only, box unchecked", [](DatabaseChoices& c) { c.teamIndex = 3 + 19; }, {"Agent,Free"}},
      {"the free-agent box adds agents to all teams", [](DatabaseChoices& c) { c.freeAgents = true; },
       [&] {
         auto v = allTeamPlayers;
         v.push_back("Agent,Free");
         return Sorted(v);
       }()},
      {"passing 100 attempts",
       [](DatabaseChoices& c) {
         c.reportIndex = ReportIndex("Passing");
         // Passing steps rise by 50, so step 2 asks for 100 attempts: exactly 100 is enough and 99
         // is not.
         c.minimumIndex = 2;
       },
       {"Passer,Hundred"}},
      {"passing without minimum",
       [](DatabaseChoices& c) { c.reportIndex = ReportIndex("Passing"); },
       {"Passer,Hundred", "Passer,Ninetynine"}},
      {"kicking 10 attempts",
       [](DatabaseChoices& c) {
         c.reportIndex = ReportIndex("Kicking");
         c.minimumIndex = 1;
       },
       {"Kicker,Ten"}},
      {"rushing drops 1000 attempts",
       [](DatabaseChoices& c) { c.reportIndex = ReportIndex("Rushing"); },
       {"Halfback,Hal", "Runner,Plain"}},
      {"two safeties score", [](DatabaseChoices& c) { c.reportIndex = ReportIndex("Scoring"); }, {"Safety,Two"}},
      {"two safeties are 4 points, under 10",
       [](DatabaseChoices& c) {
         c.reportIndex = ReportIndex("Scoring");
         // Two safeties make 4 points, enough to be listed without a minimum but short of the 10
         // points that step 1 asks for.
         c.minimumIndex = 1;
       },
       {}},
      {"TE lists HB", [](DatabaseChoices& c) { c.positionIndex = PositionIndex("TE"); }, {"End,Tight", "Halfback,Hal"}},
      {"RB lists HB and QB-RB",
       [](DatabaseChoices& c) { c.positionIndex = PositionIndex("RB"); },
       {"Halfback,Hal", "Passer,Ninetynine", "Runner,Busy", "Runner,Plain"}},
      {"safeties by the defensive code",
       [](DatabaseChoices& c) { c.positionIndex = PositionIndex("S"); },
       {"Safety,Two"}},
      {"kickers by the special-teams code",
       [](DatabaseChoices& c) { c.positionIndex = PositionIndex("K"); },
       {"Kicker,Nine", "Kicker,Ten"}},
      {"the replay season qualifies on its own figures",
       [](DatabaseChoices& c) {
         c.reportIndex = ReportIndex("Passing");
         // Kind 2 reads the replay season, while the fixture put its pass attempts in the real
         // season, so nobody qualifies.
         c.statsKind = 2;
       },
       {}},
  };
  for (const Case& c : cases) {
    PlayerDatabase db = Fixture();
    DatabaseChoices choices = Choices();
    c.choose(choices);
    EXPECT_EQ(Names(DisplayDatabaseGrid(db, choices)), Sorted(c.listed)) << c.what;
  }
}

// Salaries are held in thousands: 1500 shows as 1,500,000 under Value, and the hidden column
// beside it keeps the plain 1500 for sorting.
TEST(DisplayDatabaseGrid, ValueShowsTheSalaryInFullAndClampsANegativeOneInTheTable) {
  PlayerDatabase db;
  Add(db, "Cheap,Al", 1, "QB").block.player.salary = -5;
  Add(db, "Free,Bo", 1, "QB").block.player.salary = 0;
  Add(db, "Rich,Cy", 1, "QB").block.player.salary = 1500;
  Add(db, "Richer,Di", 1, "QB").block.player.salary = 12345;
  DatabaseChoices choices = Choices();
  choices.value = true;
  const DatabaseDisplay d = DisplayDatabaseGrid(db, choices);
  // With Value on, the last three columns are Value, its key "***" and the hidden database index.
  const int value = d.grid.ColumnCount() - 3;
  ASSERT_EQ(d.grid.headers[static_cast<std::size_t>(value)], "       Value");
  ASSERT_EQ(d.valueKeyColumn, value + 1);
  EXPECT_EQ(d.grid.headers[static_cast<std::size_t>(value + 1)], "***");
  EXPECT_EQ(d.grid.widths[static_cast<std::size_t>(value + 1)], 0);
  EXPECT_EQ(d.grid.widths.back(), 0);
  // The clamp is made in the entry itself, so the stored -5 has become 0 after the call.
  EXPECT_EQ(db.entries[0].block.player.salary, 0);
  std::map<std::string, std::pair<std::string, std::string>> shown;
  for (const auto& row : d.grid.rows)
    shown[std::string(TrimRightBlanks(std::string_view(row[1])))] = {row[static_cast<std::size_t>(value)],
                                                                     row[static_cast<std::size_t>(value + 1)]};
  EXPECT_EQ(shown["Cheap,Al"], std::make_pair(std::string("0"), std::string("0")));
  EXPECT_EQ(shown["Free,Bo"], std::make_pair(std::string("0"), std::string("0")));
  EXPECT_EQ(shown["Rich,Cy"], std::make_pair(std::string("1,500,000"), std::string("1500")));
  EXPECT_EQ(shown["Richer,Di"], std::make_pair(std::string("12,345,000"), std::string("12345")));
}

TEST(DisplayDatabaseGrid, OptionColumnsStandAroundTheReportsOwn) {
  PlayerDatabase db = Fixture();
  DatabaseChoices choices = Choices("Rushing");
  choices.position = true;
  choices.age = true;
  choices.fumbles = true;
  DatabaseDisplay d = DisplayDatabaseGrid(db, choices);
  const std::vector<std::string> report = DatabaseReportHeaders("RUSHING");
  // Three leading columns come first, then Pos and Age, the report's own columns, Fmb and the
  // hidden index. The report's columns therefore start at 5 and Fmb follows at 5 + report.size().
  ASSERT_EQ(d.grid.ColumnCount(), 3 + 2 + static_cast<int>(report.size()) + 1 + 1);
  EXPECT_EQ(d.grid.headers[1], "Rushing");
  EXPECT_EQ(d.grid.headers[3], "Pos");
  EXPECT_EQ(d.grid.headers[4], " Age");
  EXPECT_EQ(d.grid.headers[5 + report.size()], " Fmb");
  for (const auto& row : d.grid.rows) {
    ASSERT_EQ(row.size(), static_cast<std::size_t>(d.grid.ColumnCount()));
    EXPECT_EQ(row[1].size(), 20u);
    // The last cell is the entry's place in the database counted from 1, which leads from a
    // filtered and sorted row back to its player.
    const DatabaseEntry& e = db.entries[static_cast<std::size_t>(std::stoi(row.back()) - 1)];
    EXPECT_EQ(TrimRightBlanks(std::string_view(row[1])), e.block.player.fullName);
    EXPECT_EQ(row[3], " " + e.block.player.offensePosition);
  }

  // No Pos in Roster Info; Fmb only with the reports that count fumbles.
  choices = Choices("Roster Info");
  choices.position = true;
  choices.fumbles = true;
  d = DisplayDatabaseGrid(db, choices);
  EXPECT_EQ(d.grid.FindColumn("POS"), -1);
  EXPECT_EQ(d.grid.FindColumn("FMB"), -1);
}

// The players are added in neither name nor yardage order, so the scan order would fail both
// sorted reports. Rushing puts 1200 yards before 800 and 300; Roster Info goes by name. Column 0
// is numbered after the sort.
TEST(DisplayDatabaseGrid, RowsComeInTheReportsOrderNumberedFromTheTop) {
  PlayerDatabase db;
  for (const auto& [name, yards] :
       std::vector<std::pair<std::string, int>>{{"Banks,Al", 300}, {"Archer,Bo", 1200}, {"Cole,Cy", 800}}) {
    DatabaseEntry& e = Add(db, name, 1, "RB");
    e.block.realSeason.rushingAttempts = 100;
    e.block.realSeason.rushingYards = static_cast<std::int16_t>(yards);
  }
  const auto order = [](const DatabaseDisplay& d) {
    std::vector<std::string> out;
    for (std::size_t r = 0; r < d.grid.rows.size(); ++r) {
      EXPECT_EQ(d.grid.rows[r][0], std::to_string(r + 1));
      out.emplace_back(TrimRightBlanks(std::string_view(d.grid.rows[r][1])));
    }
    return out;
  };
  EXPECT_EQ(order(DisplayDatabaseGrid(db, Choices("Rushing"))),
            (std::vector<std::string>{"Archer,Bo", "Cole,Cy", "Banks,Al"}));
  EXPECT_EQ(order(DisplayDatabaseGrid(db, Choices("Roster Info"))),
            (std::vector<std::string>{"Archer,Bo", "Banks,Al", "Cole,Cy"}));
  // No key: the reverse of the scan.
  EXPECT_EQ(order(DisplayDatabaseGrid(db, Choices("Rushing and Receiving"))),
            (std::vector<std::string>{"Cole,Cy", "Archer,Bo", "Banks,Al"}));
}

TEST(DisplayDatabaseGrid, CountCaptionWidthsAndHeaderColours) {
  PlayerDatabase db = Fixture();
  DatabaseChoices choices = Choices();
  choices.searchText = "Nobody";
  DatabaseDisplay d = DisplayDatabaseGrid(db, choices);
  // A search that finds nobody still returns the headings, but its caption is empty instead of
  // counting zero.
  EXPECT_EQ(d.grid.RowCount(), 0);
  EXPECT_GT(d.grid.ColumnCount(), 3);
  EXPECT_EQ(d.recordsFound, "");
  choices.searchText = "Vance";
  EXPECT_EQ(DisplayDatabaseGrid(db, choices).recordsFound, "1 Record Found");
  choices.searchText = "Van";
  EXPECT_EQ(DisplayDatabaseGrid(db, choices).recordsFound, "2 Records Found");

  // Team 9 chosen: its second colour behind the headings, its first on them.
  std::vector<std::array<std::int32_t, 2>> colors(10, {0x111111, 0x222222});
  colors[9] = {0x0000FF, 0x00FF00};
  choices = Choices("Rushing");
  choices.teamIndex = 3;
  choices.gridWidth = 2 * 13380;
  d = DisplayDatabaseGrid(db, choices, colors);
  EXPECT_EQ(d.headerBackground, 0x00FF00);
  EXPECT_EQ(d.headerText, 0x0000FF);
  EXPECT_EQ(d.grid.widths[0], 1000);
  EXPECT_EQ(d.grid.widths[1], 4000);
  EXPECT_EQ(d.grid.widths[static_cast<std::size_t>(d.grid.FindColumn("LONG"))], 1060);
  // A division has no single team to take colours from, so the headings fall back to white on
  // black.
  choices.teamIndex = 3 + 4;
  d = DisplayDatabaseGrid(db, choices, colors);
  EXPECT_EQ(d.headerBackground, 0);
  EXPECT_EQ(d.headerText, 0xFFFFFF);

  // Roster Info's blank spacer columns are narrowed.
  choices = Choices("Roster Info");
  d = DisplayDatabaseGrid(db, choices);
  // The last column is left out because it is the hidden index, whose width is 0 and not 150.
  for (int c = 4; c < d.grid.ColumnCount() - 1; ++c) {
    if (TrimBlanks(d.grid.headers[static_cast<std::size_t>(c)]).empty()) {
      EXPECT_EQ(d.grid.widths[static_cast<std::size_t>(c)], 150) << c;
    }
  }
}

// A correction must match year, name and receptions together. The first entry does; the second has
// 41 catches and the third is from 2001, so their ratings stay 0. Since the search lists nobody,
// the change must come from a pass over the whole database.
TEST(DisplayDatabaseGrid, ACatchCorrectionAppliesToTheOnePlayerItNamesWhateverIsListed) {
  PlayerDatabase db;
  Add(db, "Catcher,Invented", 1, "WR").block.realSeason.receptions = 40;
  Add(db, "Catcher,Invented", 2, "WR").block.realSeason.receptions = 41;
  Add(db, "Catcher,Invented", 3, "WR", "", 2001).block.realSeason.receptions = 40;
  const std::array<CatchRatingCorrection, 1> table = {{{2000, "Catcher,Invented", 40, 9}}};
  DatabaseChoices choices = Choices();
  choices.searchText = "Nobody";
  DisplayDatabaseGrid(db, choices, {}, table);
  EXPECT_EQ(db.entries[0].block.ratings.receivingRating, 9);
  EXPECT_EQ(db.entries[1].block.ratings.receivingRating, 0);
  EXPECT_EQ(db.entries[2].block.ratings.receivingRating, 0);
}

}  // namespace
}  // namespace fb
