/*
 * Checks the encyclopedia search from stored season records to the finished grid. Tests append
 * player or team seasons to files in a temporary folder, then build a request and call
 * DisplayGrid, which reads those files, filters, sorts and returns rows together with messages and
 * record numbers. The base fixture holds the files and the Write and Show helpers; the filter
 * tests add one parameter to it. Record numbers count from 1 in the order of writing, and that is
 * how a sorted row is traced back to its record.
 */
#include <gtest/gtest.h>

#include <set>

#include "history/EncyclopediaFiles.h"
#include "history/EncyclopediaSearch.h"
#include "history/PlayerSeasonSearch.h"
#include "platform/TextTrim.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

// Filled by position, so the order of the fields matters; the year may be left off and is then
// 1975.
struct SearchSeasonFixture {
  std::string name;
  std::string shortName;
  std::string offense;
  std::string defense;
  std::string team;
  int year = 1975;
};

PlayerBlock PlayerSeasonSearchSeason(const SearchSeasonFixture& season) {
  PlayerBlock block;
  block.player.teamNumber = 7;
  block.player.fullName = season.name;
  block.player.shortName = season.shortName;
  block.player.offensePosition = season.offense;
  block.player.defensePosition = season.defense;
  block.ratings.currentTeam = season.team;
  block.realSeason.games = 12;
  // The year goes into the real season only; the replay season's byte isn't set here.
  block.realSeason.seasonYearByte = static_cast<std::uint8_t>(season.year - kSeasonYearByteBase);
  return block;
}

class EncyclopediaSearchTest : public testing::Test {
 protected:
  // Adds to what earlier calls wrote, so a test can grow the file step by step and record numbers
  // carry on.
  void Write(const std::vector<PlayerBlock>& blocks) {
    std::vector<std::uint8_t> bytes;
    for (const PlayerBlock& block : blocks) {
      const auto image = PlayerSeasonImage(block);
      bytes.insert(bytes.end(), image.begin(), image.end());
    }
    AppendPlayerSeasons(files_.player, bytes);
  }

  // Builds a new request each time, so the result reflects the files as they are at this call. A
  // statsKind of 1 shows the real season's figures and 2 the replay's.
  EncyclopediaDisplay Show(std::string report, EncyclopediaFilter filter = {}, int statsKind = 1) {
    EncyclopediaDisplayRequest request;
    request.reportText = std::move(report);
    request.filter = std::move(filter);
    request.statsKind = statsKind;
    request.files = files_;
    return DisplayGrid(request);
  }

  static std::vector<std::string> Column(const EncyclopediaDisplay& shown, int column) {
    std::vector<std::string> cells;
    // Name and team cells carry padding, so they are trimmed before comparing; at throws on a
    // column outside the row.
    for (const auto& row : shown.grid.rows) cells.emplace_back(TrimBlanks(row.at(static_cast<std::size_t>(column))));
    return cells;
  }

  // Must stay ahead of files_: members are initialized in order of declaration, and files_ needs
  // the folder's path.
  test::TempFolder root_;
  EncyclopediaFileSet files_ = EncyclopediaFilesNamed("Test Encyclopedia", root_.Path());
};

TEST_F(EncyclopediaSearchTest, CountMessagesWrapTheCountInTwoBlanks) {
  const EncyclopediaDisplay none = Show("Rushing");
  EXPECT_EQ(none.matchesText, "  No Records Found.  ");
  EXPECT_FALSE(none.viewPrintEnabled);
  EXPECT_EQ(none.entryCount, 0);

  std::vector<PlayerBlock> blocks(25, PlayerSeasonSearchSeason({"Runner,Ray", "Runner", "RB", "", "CHI"}));
  // The Rushing report needs a rushing figure to list a season.
  for (auto& block : blocks) block.realSeason.rushingAttempts = 5;
  Write({blocks.front()});
  const EncyclopediaDisplay one = Show("Rushing");
  EXPECT_EQ(one.matchesText, "  1 Record Found.  ");
  EXPECT_TRUE(one.viewPrintEnabled);

  // The first block is already in the file, so 24 more bring it to 25.
  Write(std::vector<PlayerBlock>(blocks.begin() + 1, blocks.end()));
  const EncyclopediaDisplay many = Show("Rushing");
  EXPECT_EQ(many.matchesText, "  25 Records Found.  ");
  EXPECT_EQ(many.entryCount, 25);
}

TEST_F(EncyclopediaSearchTest, ListsAtMost7999AndTheNextMatchListsNothing) {
  PlayerBlock block = PlayerSeasonSearchSeason({"Runner,Ray", "Runner", "RB", "", "CHI"});
  block.realSeason.rushingAttempts = 5;
  const auto image = PlayerSeasonImage(block);
  std::vector<std::uint8_t> bytes;
  // One image is repeated and appended in a single call, so the same block is encoded just once.
  for (int i = 0; i < kEncyclopediaFoundLimit; ++i) bytes.insert(bytes.end(), image.begin(), image.end());
  AppendPlayerSeasons(files_.player, bytes);

  const EncyclopediaDisplay full = Show("Rushing");
  EXPECT_FALSE(full.limitReached);
  EXPECT_EQ(full.grid.RowCount(), 7999);
  EXPECT_EQ(full.matchesText, "  7999 Records Found.  ");
  EXPECT_EQ(full.rowEntries.size(), 7999u);

  // Record 8000 is one more than the grid may hold: the rows are dropped altogether rather than
  // cut off at 7999.
  Write({block});
  const EncyclopediaDisplay over = Show("Rushing");
  EXPECT_TRUE(over.limitReached);
  EXPECT_EQ(over.grid.RowCount(), 0);
  EXPECT_FALSE(over.viewPrintEnabled);
  EXPECT_EQ(over.matchesText, " This search resulted in more than 8000 entries. Please narrow your search. ");
  // The record numbers gathered before the limit stay, although the grid is empty.
  EXPECT_EQ(over.foundRecords.size(), 7999u);
  EXPECT_EQ(over.entryCount, 8000);
}

struct FilterCase {
  std::string name;
  std::function<void(EncyclopediaFilter&)> set;
  std::set<std::string> found;
};

void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

// Five player-seasons the filter cases choose among; Brown's 1917 season is
// never found.
std::vector<PlayerBlock> FilterFixture() {
  // Each of the five has a rushing attempt, so the Rushing report could list them and, apart from
  // Brown, the filter alone decides.
  PlayerBlock smith = PlayerSeasonSearchSeason({"Smith,John", "Smith", "RB", "", "CHI", 1975});
  smith.realSeason.rushingAttempts = 10;
  smith.realSeason.rushingYards = 50;
  smith.realSeason.receptions = 3;
  smith.ratings.runBlockRating = 7;
  smith.ratings.passBlockRating = 6;
  // The short name Smitty is here so that smi finds Jones through it, and RB-WR so that rb must
  // not match part of a position.
  PlayerBlock jones = PlayerSeasonSearchSeason({"Jones,Bob", "Smitty", "RB-WR", "", "GB", 1980});
  jones.realSeason.rushingAttempts = 2;
  // A loss, to tell a minimum of 0 yards from no minimum.
  jones.realSeason.rushingYards = -5;
  PlayerBlock brown = PlayerSeasonSearchSeason({"Brown,Al", "Brown", "QB", "", "CHI", 1917});
  brown.realSeason.rushingAttempts = 5;
  PlayerBlock adams = PlayerSeasonSearchSeason({"Adams,Cy", "Adams", "", "LB", "CHI", 2000});
  adams.realSeason.rushingAttempts = 1;
  adams.realSeason.tackles = 50;
  adams.realSeason.sacks = 5;
  adams.ratings.totalDefenseRating = 8;
  PlayerBlock green = PlayerSeasonSearchSeason({"Green,Dee", "Green", "RB", "", "MIA", 1970});
  green.realSeason.rushingAttempts = 100;
  green.realSeason.rushingYards = 400;
  green.realSeason.safeties = 1;
  // Averages 6.0, just under the 6.5 that Smith's 7 and 6 give.
  green.ratings.runBlockRating = 6;
  green.ratings.passBlockRating = 6;
  return {smith, jones, brown, adams, green};
}

class EncyclopediaFilterTest : public EncyclopediaSearchTest, public testing::WithParamInterface<FilterCase> {};

TEST_P(EncyclopediaFilterTest, FindsExactlyTheMatchingSeasons) {
  Write(FilterFixture());
  EncyclopediaFilter filter;
  GetParam().set(filter);
  const std::vector<std::string> names = Column(Show("Rushing", filter), 2);
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), GetParam().found);
  // The set hides a season listed twice; the size shows it.
  EXPECT_EQ(names.size(), GetParam().found.size());
}

// A minimum of 0 rushing yards drops Jones at -5, but -3 attempts filters nothing, and "10
// carries" counts as 10, which Smith meets exactly. A points box of 2 finds Green by one safety,
// unlike the points cell of the SCORING report, which gives a safety nothing.
INSTANTIATE_TEST_SUITE_P(
    Boxes, EncyclopediaFilterTest,
    testing::Values(
        FilterCase{"Empty", [](EncyclopediaFilter&) {}, {"Smith,John", "Jones,Bob", "Adams,Cy", "Green,Dee"}},
        FilterCase{
            "NameBeginsFullOrShortName", [](EncyclopediaFilter& f) { f.name = "smi"; }, {"Smith,John", "Jones,Bob"}},
        FilterCase{"NameAfterABlankFindsNobody", [](EncyclopediaFilter& f) { f.name = " smi"; }, {}},
        FilterCase{"NameTrailingBlanksIgnored", [](EncyclopediaFilter& f) { f.name = "SMITH,J  "; }, {"Smith,John"}},
        FilterCase{
            "OffensePositionIsExact", [](EncyclopediaFilter& f) { f.offense = "rb"; }, {"Smith,John", "Green,Dee"}},
        FilterCase{"OffenseCombinedPosition", [](EncyclopediaFilter& f) { f.offense = "RB-WR "; }, {"Jones,Bob"}},
        FilterCase{"DefensePosition", [](EncyclopediaFilter& f) { f.defense = "lb"; }, {"Adams,Cy"}},
        FilterCase{"BlankPositionBoxIsNoFilter",
                   [](EncyclopediaFilter& f) { f.special = "   "; },
                   {"Smith,John", "Jones,Bob", "Adams,Cy", "Green,Dee"}},
        FilterCase{
            "TeamInAnyBox", [](EncyclopediaFilter& f) { f.abbreviations[1] = "chi"; }, {"Smith,John", "Adams,Cy"}},
        FilterCase{"TeamBoxesAreAlternatives",
                   [](EncyclopediaFilter& f) {
                     // Blanks and case are ignored here, whereas a leading blank in the name box
                     // finds nobody. The empty second box adds no condition.
                     f.abbreviations[0] = " chi";
                     f.abbreviations[2] = "MIA";
                   },
                   {"Smith,John", "Adams,Cy", "Green,Dee"}},
        FilterCase{
            "FirstYear", [](EncyclopediaFilter& f) { f.firstYear = "1975"; }, {"Smith,John", "Jones,Bob", "Adams,Cy"}},
        FilterCase{"LastYear", [](EncyclopediaFilter& f) { f.lastYear = "1975"; }, {"Smith,John", "Green,Dee"}},
        FilterCase{"OneYear",
                   [](EncyclopediaFilter& f) {
                     // Both ends count as inside the range, so equal years select a single season.
                     f.firstYear = "1975";
                     f.lastYear = "1975";
                   },
                   {"Smith,John"}},
        FilterCase{"YearsBefore1918NeverFound",
                   [](EncyclopediaFilter& f) {
                     // Brown's 1917 lies inside this range and is still left out.
                     f.firstYear = "1900";
                     f.lastYear = "1917";
                   },
                   {}},
        FilterCase{"YearThatIsNoNumberIsNoBound",
                   [](EncyclopediaFilter& f) { f.firstYear = "abc"; },
                   {"Smith,John", "Jones,Bob", "Adams,Cy", "Green,Dee"}},
        FilterCase{"RushYardsZeroDropsALoss",
                   [](EncyclopediaFilter& f) { f.rushYards = "0"; },
                   {"Smith,John", "Adams,Cy", "Green,Dee"}},
        FilterCase{"RushYardsBelowTheLoss",
                   [](EncyclopediaFilter& f) { f.rushYards = "-10"; },
                   {"Smith,John", "Jones,Bob", "Adams,Cy", "Green,Dee"}},
        FilterCase{"RushAttemptsNotAboveZeroPassAll",
                   [](EncyclopediaFilter& f) { f.rushAttempts = "-3"; },
                   {"Smith,John", "Jones,Bob", "Adams,Cy", "Green,Dee"}},
        FilterCase{
            "RushAttempts", [](EncyclopediaFilter& f) { f.rushAttempts = "10 carries"; }, {"Smith,John", "Green,Dee"}},
        FilterCase{"Receptions", [](EncyclopediaFilter& f) { f.receptions = "3"; }, {"Smith,John"}},
        FilterCase{"TacklesAndSacks",
                   [](EncyclopediaFilter& f) {
                     // Both boxes must hold at once; Adams has 50 tackles and exactly 5 sacks, so
                     // the minimum is inclusive.
                     f.tackles = "40";
                     f.sacks = "5";
                   },
                   {"Adams,Cy"}},
        FilterCase{
            "DefenseRatingReadsTheTotalRating", [](EncyclopediaFilter& f) { f.defense_rating = "8"; }, {"Adams,Cy"}},
        FilterCase{"BlockingIsTheAverageOfTheTwo", [](EncyclopediaFilter& f) { f.blocking = "6.5"; }, {"Smith,John"}},
        FilterCase{"PointsCountSafeties", [](EncyclopediaFilter& f) { f.points = "2"; }, {"Green,Dee"}}),
    [](const testing::TestParamInfo<FilterCase>& info) { return info.param.name; });

TEST_F(EncyclopediaSearchTest, ReplayChangesTheFiguresButNotTheYear) {
  PlayerBlock both = PlayerSeasonSearchSeason({"Both,Ben", "Both", "RB", "", "CHI", 1975});
  both.realSeason.rushingAttempts = 10;
  both.realSeason.rushingYards = 50;
  both.replaySeason.rushingAttempts = 3;
  both.replaySeason.rushingYards = 9;
  // No year in the replay half, so the 1975 in the replay listing must come from the real season.
  both.replaySeason.seasonYearByte = 0;
  PlayerBlock realOnly = PlayerSeasonSearchSeason({"Real,Rex", "Real", "RB", "", "CHI", 1976});
  realOnly.realSeason.rushingAttempts = 4;
  Write({both, realOnly});

  const EncyclopediaDisplay real = Show("Rushing");
  EXPECT_EQ(Column(real, 2), (std::vector<std::string>{"Both,Ben", "Real,Rex"}));
  EncyclopediaFilter minimum;
  minimum.rushAttempts = "5";
  EXPECT_EQ(Show("Rushing", minimum).grid.RowCount(), 1);

  const EncyclopediaDisplay replay = Show("Rushing", {}, 2);
  // Real,Rex has no replay attempts and drops out.
  ASSERT_EQ(replay.grid.RowCount(), 1);
  // The average is 9 / 3 = 3.0; the name and team cells keep their padding, as nothing trims them
  // here.
  EXPECT_EQ(replay.grid.rows[0],
            (std::vector<std::string>{"1", "1975", "Both,Ben            ", "CHI ", "3", "9", "3.0", "0", "0"}));
  EncyclopediaFilter year;
  year.firstYear = "1975";
  year.lastYear = "1975";
  EXPECT_EQ(Show("Rushing", year, 2).grid.RowCount(), 1);
  // The minimum is now held against the 3 replay attempts.
  EXPECT_EQ(Show("Rushing", minimum, 2).grid.RowCount(), 0);
}

TEST_F(EncyclopediaSearchTest, DeletedSeasonIsNeverListed) {
  std::vector<PlayerBlock> blocks = FilterFixture();
  // Gives everybody a defensive position, so that the defensive reports can list them as well.
  for (auto& block : blocks) block.player.defensePosition = "S";
  Write(blocks);
  // Record numbers start at 1, and Smith is written first.
  const std::array<int, 1> smith{1};
  BlankPlayerSeasons(files_.player, smith);

  for (const std::string_view report : kEncyclopediaPlayerReports) {
    const EncyclopediaDisplay shown = Show(std::string(report));
    for (const std::string& name : Column(shown, 2)) EXPECT_NE(name, "Smith,John") << report;
    EXPECT_EQ(std::count(shown.rowEntries.begin(), shown.rowEntries.end(), 1), 0) << report;
    // Blanking leaves the record in place: the count stays 5 and later records keep their numbers.
    EXPECT_EQ(shown.entryCount, 5);
  }
}

TEST_F(EncyclopediaSearchTest, RowsStartInEachReportsOrderAndKeepTheirEntries) {
  std::vector<PlayerBlock> blocks;
  for (const auto& [name, yards, net] : std::vector<std::tuple<std::string, int, int>>{
           {"Few,Al", 100, 1800}, {"Most,Bo", 300, 1400}, {"Some,Cy", 200, 1600}}) {
    PlayerBlock block = PlayerSeasonSearchSeason({name, name, "RB", "", "CHI"});
    block.realSeason.rushingAttempts = 20;
    block.realSeason.rushingYards = static_cast<std::int16_t>(yards);
    block.realSeason.punts = 40;
    block.realSeason.puntingYards = 2000;
    // Equal punts and punting yards leave the net to decide. Few allows 200 return yards, and 1800
    // / 40 is 45.0, against 40.0 for Some and 35.0 for Most.
    block.realSeason.puntReturnYardsAllowed = static_cast<std::int16_t>(2000 - net);
    blocks.push_back(block);
  }
  Write(blocks);

  const EncyclopediaDisplay rushing = Show("Rushing");
  EXPECT_EQ(Column(rushing, 2), (std::vector<std::string>{"Most,Bo", "Some,Cy", "Few,Al"}));
  // The row's record number moves with it in the sort, while foundRecords stays in file order and
  // column 0 is numbered afresh.
  EXPECT_EQ(rushing.rowEntries, (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(rushing.foundRecords, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Column(rushing, 0), (std::vector<std::string>{"1", "2", "3"}));

  // Punting by its last column, the net average, not by the yards.
  const EncyclopediaDisplay punting = Show("Punting");
  EXPECT_EQ(Column(punting, 2), (std::vector<std::string>{"Few,Al", "Some,Cy", "Most,Bo"}));
  EXPECT_EQ(punting.rowEntries, (std::vector<int>{1, 3, 2}));
}

TEST_F(EncyclopediaSearchTest, HeadingsAndWidthsFollowTheReportAndTheWindow) {
  const EncyclopediaDisplay rushing = Show("Rushing");
  EXPECT_EQ(rushing.reportCode, "RUSHING");
  EXPECT_EQ(rushing.grid.headers,
            (std::vector<std::string>{"", "", "Rushing", "", "    Att", "  Yds", "  Avg", " Lg", " TD"}));
  EXPECT_EQ(rushing.grid.widths, (std::vector<int>{0, 520, 2100, 430, 430, 430, 409, 301, 301}));

  EncyclopediaDisplayRequest wide;
  wide.reportText = "Passing";
  // At this window width column 1 is 1040 wide rather than 520, while the name column keeps its
  // 2100.
  wide.windowWidth = 25500;
  // Loading skips the search, so no files need to be named.
  wide.loading = true;
  const EncyclopediaDisplay passing = DisplayGrid(wide);
  EXPECT_EQ(passing.grid.headers.at(2), "Passing");
  EXPECT_EQ(passing.grid.widths.at(1), 1040);
  EXPECT_EQ(passing.grid.widths.at(2), 2100);
  EXPECT_EQ(passing.grid.headers.at(15), "  Rate");
  EXPECT_EQ(passing.grid.widths.at(15), 946);
}

TEST_F(EncyclopediaSearchTest, LoadingOrAnUnusableNameReadsNothing) {
  PlayerBlock block = PlayerSeasonSearchSeason({"Runner,Ray", "Runner", "RB", "", "CHI"});
  block.realSeason.rushingAttempts = 5;
  Write({block});
  for (const bool loading : {true, false}) {
    EncyclopediaDisplayRequest request;
    request.reportText = "Rushing";
    request.loading = loading;
    // Only the loading pass gets the files, so its empty grid is due to the flag; the other pass
    // keeps a default file set.
    if (loading) request.files = files_;
    const EncyclopediaDisplay shown = DisplayGrid(request);
    EXPECT_EQ(shown.grid.RowCount(), 0);
    // The headings are set up even when nothing is read.
    EXPECT_EQ(shown.grid.ColumnCount(), 9);
    EXPECT_EQ(shown.matchesText, "  No Records Found.  ");
    EXPECT_FALSE(shown.viewPrintEnabled);
    EXPECT_EQ(shown.entryCount, 0);
  }
}

TEST_F(EncyclopediaSearchTest, TeamsTabListsTeamSeasonsByYear) {
  std::vector<std::uint8_t> bytes;
  // Written out of order, so sorting by year must give records 2, 3, 1.
  for (const int year : {1990, 1975, 1982}) {
    TeamRecord team;
    team.city = "Chicago";
    team.abbreviation = "CHI";
    team.seasonYear = static_cast<std::int16_t>(year);
    team.won = 9;
    team.lost = 7;
    const auto image = EncodeRecord(team);
    bytes.insert(bytes.end(), image.begin(), image.end());
  }
  AppendTeamSeasons(files_.team, bytes);

  EncyclopediaDisplayRequest request;
  request.tab = EncyclopediaTab::Teams;
  request.reportText = "General";
  request.files = files_;
  const EncyclopediaDisplay shown = DisplayGrid(request);
  EXPECT_EQ(shown.reportCode, "GENERAL");
  EXPECT_EQ(shown.grid.widths.at(2), 1500);
  EXPECT_EQ(Column(shown, 1), (std::vector<std::string>{"1975", "1982", "1990"}));
  EXPECT_EQ(shown.rowEntries, (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(shown.matchesText, "  3 Records Found.  ");
}

}  // namespace
}  // namespace fb
