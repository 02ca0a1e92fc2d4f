// The "History" tab: which seasons of the encyclopedia's team file belong to
// the team, the figures of the six views, the widths and the click sort.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/RecordFile.h"
#include "rosterscreen/RosterReportsFixture.h"
#include "rosterscreen/TeamHistoryGrid.h"
#include "store/PasserRating.h"
#include "store/TeamRecords.h"

namespace fb {
namespace {

// The order matters: the values are passed as plain view numbers, from 0 for the general view to 5
// for passing.
enum View { kGeneral, kOffense, kDefense, kSpecial, kRushing, kPassing };

// Makes a season with the identity and the result filled in; tests add totals afterwards. The
// casts narrow to the stored types, so wins, losses and ties must each fit in 0 to 255.
TeamRecord Season(std::string_view name, std::string_view abbreviation, int year, int won, int lost, int tied) {
  TeamRecord r;
  r.city = std::string(name);
  r.abbreviation = std::string(abbreviation);
  r.seasonYear = static_cast<std::int16_t>(year);
  r.won = static_cast<std::uint8_t>(won);
  r.lost = static_cast<std::uint8_t>(lost);
  r.tied = static_cast<std::uint8_t>(tied);
  return r;
}

// A desk whose chosen encyclopedia is "Old Times". The choice counts from 1 while the names are
// indexed from 0, so choice 2 reads EncName[1]. One alternative abbreviation is blank on purpose,
// to let a season with a blank abbreviation match.
struct HistoryDesk : test::RosterDesk {
  HistoryDesk() {
    program->setup.record.CurrentEncyclopedia = 2;
    program->setup.record.EncName[1] = "Old Times";
    side->misc.alternativeAbbreviations = {"FCX", "", "ZZZ"};
  }

  // Encodes the seasons one after another with nothing between them and replaces the whole file,
  // so a second call drops what the first wrote. The default name is the encyclopedia's name
  // followed by "-Team"; a test that uses another name must change EncName to match.
  void WriteSeasons(const std::vector<TeamRecord>& seasons, std::string_view fileName = "Old Times-Team") {
    std::vector<std::uint8_t> bytes;
    for (const TeamRecord& r : seasons) {
      const auto record = EncodeRecord(r);
      bytes.insert(bytes.end(), record.begin(), record.end());
    }
    ReplaceFileAtomically(root.Path() / std::string(fileName), bytes);
  }

  // Reads the file and builds the grid anew on each call, so changes to the desk show up in the
  // next grid.
  TextGrid Grid(int view) { return BuildTeamHistoryGrid(Context(), view); }
};

std::vector<std::string> Column(const TextGrid& grid, std::size_t c) {
  std::vector<std::string> cells;
  for (const auto& row : grid.rows) cells.push_back(row.at(c));
  return cells;
}

// A season belongs to the team by city name, ignoring case and trailing spaces, or by its own or
// an alternative abbreviation. The two "XXX" seasons can match by city alone; the one without
// games is dropped, while a single tie is enough to keep the other.
TEST(TeamHistoryGridTest, TheTeamsSeasonsAreListedInFileOrder) {
  HistoryDesk desk;
  desk.WriteSeasons({
      Season("Fixture City", "FXC", 1950, 6, 6, 0),
      Season("Somewhere", "FCX", 1951, 7, 5, 0),     // an alternative abbreviation
      Season("Nowhere", "", 1952, 3, 9, 0),          // blank, as one alternative is
      Season("Fixture City", "FXC", 1917, 8, 4, 0),  // years out of range
      Season("Fixture City", "FXC", 2101, 8, 4, 0),
      Season("fixture city ", "XXX", 1953, 0, 0, 0),  // no games
      Season("fixture city", "XXX", 1954, 0, 0, 1),
      Season("Other Town", "OTT", 1955, 9, 3, 0),
  });
  const TextGrid grid = desk.Grid(kGeneral);
  // Column 0 numbers the seasons that were kept, without gaps for the skipped records.
  EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(Column(grid, 1), (std::vector<std::string>{"1950", "1951", "1952", "1954"}));
  // The name keeps its padding to 15 characters, so comparisons with cells must include the
  // spaces.
  EXPECT_EQ(Column(grid, 2)[1], "Somewhere      ") << "the name as stored";
  EXPECT_EQ(grid.rowSlots, (std::vector<int>(4, 0)));
  EXPECT_EQ(grid.sortColumn, 0);
  EXPECT_EQ(grid.fixedForeColor, desk.side->misc.primaryColor);
}

TEST(TeamHistoryGridTest, GeneralViewFigures) {
  HistoryDesk desk;
  TeamRecord a = Season("Fixture City", "FXC", 1980, 10, 6, 0);
  a.Total(kPointsScored) = 330;
  a.Total(kPointsAllowed) = 287;
  desk.WriteSeasons({a, Season("Fixture City", "FXC", 1981, 8, 7, 1), Season("Fixture City", "FXC", 1982, 16, 0, 0)});
  const TextGrid grid = desk.Grid(kGeneral);
  ASSERT_EQ(grid.columns.size(), 12u);
  EXPECT_EQ(grid.columns[2].heading, "General");
  // Averages are per game over 10 + 6 + 0 = 16 games: 330 / 16 = 20.6 and 287 / 16 = 17.9.
  EXPECT_EQ(grid.rows[0], (std::vector<std::string>{"1", "1980", "Fixture City   ", "FXC", "10", "6", "0", ".625",
                                                    "330", "20.6", "287", "17.9"}));
  // A tie counts as half a win: (8 + 0.5) / 16 = .531. The leading zero is dropped, but a perfect
  // season keeps its 1.
  EXPECT_EQ(grid.rows[1][7], ".531");
  EXPECT_EQ(grid.rows[2][7], "1.000");
}

TEST(TeamHistoryGridTest, WidthsFollowTheHeadings) {
  HistoryDesk desk;
  const TextGrid offense = desk.Grid(kOffense);
  ASSERT_EQ(offense.columns.size(), 30u);
  std::vector<int> widths;
  for (const auto& column : offense.columns) widths.push_back(column.width);
  EXPECT_EQ(widths, (std::vector<int>{0,   620, 1426, 651, 391, 553, 592, 560, 651, 592, 423, 651, 560, 586, 651,
                                      592, 423, 586,  456, 586, 456, 586, 644, 423, 553, 586, 716, 716, 716, 0}));
  // The passing view's rating is headed "  Rate", so it starts from the
  // plain width.
  EXPECT_EQ(desk.Grid(kPassing).columns[15].width, 586);

  EXPECT_EQ(desk.Grid(kSpecial).columns.size(), 20u);
  EXPECT_EQ(desk.Grid(kPassing).columns.size(), 16u);
  // The four leading columns are common to the views, so an unknown view number still gives a
  // usable grid without figures.
  EXPECT_EQ(desk.Grid(9).columns.size(), 4u) << "a view that is none of the six";

  TextGrid rushing = desk.Grid(kRushing);
  ASSERT_EQ(rushing.columns.size(), 9u);
  // Column 7 of the rushing view has a width while no season is listed and collapses to 0, with an
  // empty cell, as soon as one is. The grid has to be rebuilt after writing the file to see this.
  EXPECT_EQ(rushing.columns[7].width, 456) << "no season yet";
  desk.WriteSeasons({Season("Fixture City", "FXC", 1980, 10, 6, 0)});
  rushing = desk.Grid(kRushing);
  EXPECT_EQ(rushing.columns[7].width, 0);
  EXPECT_EQ(rushing.rows[0][7], "");
}

// One season of 16 games with round figures, so that the derived columns can be worked out by
// hand. Totals not set here are expected as zeros in the views.
TeamRecord PassingSeason() {
  TeamRecord r = Season("Fixture City", "FXC", 1985, 9, 7, 0);
  r.Total(kPassAttempts) = 500;
  r.Total(kCompletions) = 280;
  r.Total(kPassingYards) = 3500;
  r.Total(kSackYardsLost) = 250;
  r.Total(kTouchdownPasses) = 25;
  r.Total(kInterceptionsThrown) = 10;
  r.Total(kTimesSacked) = 35;
  r.Total(kRushingAttempts) = 450;
  r.Total(kRushingYards) = 1800;
  r.Total(kThirdDownsConverted) = 80;
  r.Total(kThirdDownsPlayed) = 200;
  r.Total(kFirstDowns) = 320;
  // The opponents threw no pass.
  r.Total(kOpponentRushingAttempts) = 600;
  r.Total(kOpponentRushingYards) = 2400;
  return r;
}

TEST(TeamHistoryGridTest, OffenseDefenseAndPassingFigures) {
  HistoryDesk desk;
  desk.WriteSeasons({PassingSeason()});
  const std::vector<std::string> offense = desk.Grid(kOffense).rows.at(0);
  // Passing yards are net of sacks: 3500 - 250 = 3250, or 6.5 for each of 500 attempts. The sack
  // rate divides by attempts plus sacks, 35 / 535 = 6.5 percent. The last figure is yards per play
  // with sacks counted as plays: (1800 + 3250) / (450 + 500 + 35) = 5.1.
  EXPECT_EQ(std::vector<std::string>(offense.begin() + 4, offense.end()),
            (std::vector<std::string>{"16",   "0",    "0.0",  "450",  "1800",  "4.0",   "0",     "500", "280",
                                      "56.0", "3250", "6.5",  "25",   "5.0",   "10",    "2.0",   "35",  "6.5",
                                      "86.2", "0",    "20.0", "40.0", "112.5", "203.1", "315.6", "5.1"}));

  const std::vector<std::string> defense = desk.Grid(kDefense).rows.at(0);
  EXPECT_EQ(defense[9], "4.0");
  // These columns divide by the opponents' passing figures, which are zero; they must read 0.0 and
  // not fail or print a non-number. The rushing average before them still works: 2400 / 600 = 4.0.
  for (const std::size_t c : {13, 15, 17, 19, 21}) EXPECT_EQ(defense[c], "0.0") << c;
  EXPECT_EQ(defense[22], "0.0");

  const std::vector<std::string> passing = desk.Grid(kPassing).rows.at(0);
  // The 12.5 is gross yards per completion, 3500 / 280. The rating here is the player formula's
  // 86.3, while the offense view shows the team formula's 86.2 for the same season.
  EXPECT_EQ(
      std::vector<std::string>(passing.begin() + 4, passing.end()),
      (std::vector<std::string>{"500", "280", "56.0", "3250", "7.5", "12.5", "25", "5.0", "10", "2.0", "35", "86.3"}));
}

TEST(TeamHistoryGridTest, TeamPassRatingScalesBySixteenPointSixSixSix) {
  EXPECT_EQ(TeamPassRating(0, 0, 0, 0, 0), 0);
  // 280 of 500 for 3500 yards, 25 touchdowns, 10 interceptions: a tenth
  // below the player rating.
  EXPECT_DOUBLE_EQ(TeamPassRating(500, 280, 3500, 25, 10), 86.2);
  EXPECT_DOUBLE_EQ(ComputePasserRating(500, 280, 3500, 25, 10), 86.3);
  // Below 30 percent the completions add nothing, they take nothing away.
  EXPECT_DOUBLE_EQ(TeamPassRating(100, 20, 300, 0, 0), TeamPassRating(100, 30, 300, 0, 0));
  EXPECT_GT(TeamPassRating(100, 31, 300, 0, 0), TeamPassRating(100, 30, 300, 0, 0));
}

// Covers the ways in which no season can be read: no file yet, a name of "..", and no encyclopedia
// chosen. Each must still return a grid, without rows.
TEST(TeamHistoryGridTest, AMissingFileOrUnusableNameGivesTheHeadingsOnly) {
  HistoryDesk desk;
  TextGrid grid = desk.Grid(kSpecial);
  EXPECT_TRUE(grid.rows.empty());
  EXPECT_EQ(grid.columns[16].heading, "    %");

  // An encyclopedia name that reaches out of the data root is read as its
  // last part, inside the root.
  desk.WriteSeasons({Season("Fixture City", "FXC", 1980, 10, 6, 0)}, "Elsewhere-Team");
  // The directories in the name are dropped and "Elsewhere" remains, so the file just written in
  // the root is found.
  desk.program->setup.record.EncName[1] = "../../Elsewhere";
  EXPECT_EQ(desk.Grid(kGeneral).rows.size(), 1u);
  desk.program->setup.record.EncName[1] = "..";
  EXPECT_TRUE(desk.Grid(kGeneral).rows.empty());
  desk.program->setup.record.CurrentEncyclopedia = 0;
  EXPECT_TRUE(desk.Grid(kGeneral).rows.empty());
  // None of the cases above may have put anything before the user; the grid is just left empty.
  EXPECT_TRUE(desk.prompt.History().empty());
}

// A record cut short at the end of the file is read with zeros for what is
// missing.
TEST(TeamHistoryGridTest, ACutLastRecordIsStillRead) {
  HistoryDesk desk;
  TeamRecord season = Season("Fixture City", "FXC", 1980, 10, 6, 0);
  season.Total(kPointsScored) = 300;
  const auto record = EncodeRecord(season);
  std::vector<std::uint8_t> bytes(record.begin(), record.end());
  // The second copy ends after the win, loss and tie counts. Its percentage can therefore still be
  // computed, 10 / 16 = .625, while the points, which lie beyond the cut, read as 0.
  bytes.insert(bytes.end(), record.begin(), record.begin() + 63);  // up to the ties
  ReplaceFileAtomically(desk.root.Path() / "Old Times-Team", bytes);
  const TextGrid grid = desk.Grid(kGeneral);
  ASSERT_EQ(grid.rows.size(), 2u);
  EXPECT_EQ(grid.rows[1][7], ".625");
  EXPECT_EQ(grid.rows[1][8], "0") << "the season totals were cut off";
}

// lastColumn and lastOrder carry the state between clicks: the sort reads them to tell a repeated
// click from a new column, and updates them. The steps below build on one another, so their order
// matters.
TEST(TeamHistoryGridTest, ClickSort) {
  HistoryDesk desk;
  desk.WriteSeasons({Season("Fixture City", "FXC", 1990, 4, 12, 0), Season("Fixture City", "FXC", 1970, 12, 2, 0),
                     Season("Fixture City", "FXC", 1980, 8, 8, 0)});
  TextGrid grid = desk.Grid(kGeneral);
  int lastColumn = 0;
  int lastOrder = 0;
  const auto years = [&] { return Column(grid, 1); };

  SortHistoryGrid(grid, 0, 4, lastColumn, lastOrder);  // a new column other than 1: descending
  // Wins are compared as numbers, 12, 8, 4; as text, "12" would come last.
  EXPECT_EQ(years(), (std::vector<std::string>{"1970", "1980", "1990"}));
  SortHistoryGrid(grid, 1, 4, lastColumn, lastOrder);  // the same again flips
  EXPECT_EQ(years(), (std::vector<std::string>{"1990", "1980", "1970"}));
  SortHistoryGrid(grid, 0, 1, lastColumn, lastOrder);  // column 1 starts ascending
  EXPECT_EQ(years(), (std::vector<std::string>{"1970", "1980", "1990"}));
  EXPECT_EQ(lastColumn, 1);
  // An order of 1 stands for ascending, as the years above show.
  EXPECT_EQ(lastOrder, 1);
  SortHistoryGrid(grid, 2, 1, lastColumn, lastOrder);  // below row 1: nothing
  EXPECT_EQ(lastOrder, 1);
  SortHistoryGrid(grid, 0, 0, lastColumn, lastOrder);  // column 0: file order
  // Column 0 holds the running numbers given when the grid was built, which is how the file order
  // can be restored after other sorts.
  EXPECT_EQ(years(), (std::vector<std::string>{"1990", "1970", "1980"}));
}

}  // namespace
}  // namespace fb
