/*
 * Writes small team-season files and runs the encyclopedia's team search over them, checking the
 * cells of the filled grid and the record numbers that were kept. Seasons are built in memory,
 * encoded into a temporary file by TeamFile and searched through SearchSeasons, which returns the
 * grid together with the search outcome. The plain tests pin the figures of the report layouts,
 * the file-missing case and the size limit; the parameterised ones pin which seasons a filter
 * keeps. Record numbers count from 1 in the order the seasons are given, and a season the filter
 * drops still uses up its number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history/EncyclopediaSearch.h"
#include "platform/RecordCodec.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

// The casts take the year to 16 signed bits and the won, lost and tied counts to one unsigned byte
// each, so 256 wins would become 0. Totals are left alone here; a test that needs them adds them
// with Set.
TeamRecord TeamSeasonSearchSeason(std::string name, std::string abbreviation, int year, int won, int lost, int tied) {
  TeamRecord team;
  team.city = std::move(name);
  team.abbreviation = std::move(abbreviation);
  team.seasonYear = static_cast<std::int16_t>(year);
  team.won = static_cast<std::uint8_t>(won);
  team.lost = static_cast<std::uint8_t>(lost);
  team.tied = static_cast<std::uint8_t>(tied);
  return team;
}

// Total hands back a reference into the record, so the assignment changes the team itself. The
// value is cut to 16 signed bits, which the largest total used here, 3600, fits.
void Set(TeamRecord& team, TeamTotal total, int value) { team.Total(total) = static_cast<std::int16_t>(value); }

// Owns the temporary folder as well as the file in it, so the object has to stay alive until the
// search has read the file. SearchSeasons does this by holding it as a local until after
// DisplayTeamGrid returns.
class TeamFile {
 public:
  explicit TeamFile(const std::vector<TeamRecord>& seasons) {
    std::vector<std::uint8_t> bytes;
    for (const TeamRecord& team : seasons) {
      const auto image = EncodeRecord(team);
      // The images lie end to end without a separator, so the place in the vector decides the
      // record number: the first season becomes 1, the second 2.
      bytes.insert(bytes.end(), image.begin(), image.end());
    }
    AppendTeamSeasons(Path(), bytes);
  }
  fs::path Path() const { return folder_.Path() / "Enc-TEAM"; }

 private:
  test::TempFolder folder_;
};

// The grid as the display cycle hands it over: columns 0 to 3 and the
// report's own headings, which for Rushing and Passing are the player
// reports'.
ReportGrid GridFor(std::string_view code) {
  ReportGrid grid;
  // A width of 0 hides a column, so the running number starts out hidden while year, name and
  // abbreviation start at 430.
  for (int c = 0; c < 4; ++c) grid.AddColumn("", c == 0 ? 0 : 430);
  std::vector<std::string> headers = TeamReportHeaders(code);
  if (code == "RUSHING") headers = {"    Att", "  Yds", "  Avg", " Lg", " TD"};
  if (code == "PASSING")
    headers = {"    Att", " Cmp", " C%", "  Yds", "Yd/A", "Yd/C", " TD", " TD%", " Int", " Int%", "Sack", "  Rate"};
  for (std::string& header : headers) grid.AddColumn(std::move(header), 430);
  return grid;
}

// Drops the number, year, name and abbreviation, so index 0 of the result is grid column 4. The
// row must have at least four cells.
std::vector<std::string> Figures(const std::vector<std::string>& row) { return {row.begin() + 4, row.end()}; }

struct Search {
  ReportGrid grid;
  TeamSearchOutcome outcome;
};

Search SearchSeasons(const std::vector<TeamRecord>& seasons, std::string_view code,
                     const EncyclopediaFilter& filter = {}) {
  const TeamFile file(seasons);
  Search search{GridFor(code), {}};
  search.outcome = DisplayTeamGrid(search.grid, code, filter, file.Path());
  return search;
}

TEST(TeamSeasonSearch, GeneralRowsShowRecordPercentageAndPointsPerGame) {
  TeamRecord mixed = TeamSeasonSearchSeason("Chicago", "CHI", 1985, 10, 5, 1);
  Set(mixed, kPointsScored, 410);
  Set(mixed, kPointsAllowed, 300);
  const Search search = SearchSeasons({mixed, TeamSeasonSearchSeason("Miami", "MIA", 1972, 14, 0, 0)}, "GENERAL");

  ASSERT_EQ(search.grid.RowCount(), 2);
  // A tie counts as half a win: (10 + 0.5) / 16 = 0.65625 shows as .656. Points are averaged over
  // all 16 games, the tie included: 410 / 16 = 25.625 gives 25.6 and 300 / 16 = 18.75 gives 18.8.
  // The name cell keeps its trailing blanks, so they are part of the expectation.
  EXPECT_EQ(search.grid.rows[0], (std::vector<std::string>{"1", "1985", "Chicago        ", "CHI", "10", "5", "1",
                                                           ".656", "410", "25.6", "300", "18.8"}));
  // A perfect record keeps its leading digit, while a fraction such as .656 is shown without the
  // zero.
  EXPECT_EQ(search.grid.rows[1][7], "1.000");
  EXPECT_EQ(search.outcome.foundRecords, (std::vector<int>{1, 2}));
  EXPECT_EQ(search.outcome.entryCount, 2);
}

// One side's figures, put into the team's own totals or its opponents'.
void SetSide(TeamRecord& team, bool opponents) {
  // One flag picks the target of each value, so both sides receive the same numbers and can be
  // held against one expected row.
  const auto put = [&](TeamTotal own, TeamTotal theirs, int value) { Set(team, opponents ? theirs : own, value); };
  // Points have no opponent total of their own name: what the opponents scored is kPointsAllowed.
  put(kPointsScored, kPointsAllowed, 400);
  put(kRushingAttempts, kOpponentRushingAttempts, 450);
  put(kRushingYards, kOpponentRushingYards, 1800);
  put(kRushingTouchdowns, kOpponentRushingTouchdowns, 15);
  put(kPassAttempts, kOpponentPassAttempts, 500);
  put(kCompletions, kOpponentCompletions, 300);
  put(kPassingYards, kOpponentPassingYards, 3600);
  put(kSackYardsLost, kOpponentSackYardsLost, 200);
  put(kTouchdownPasses, kOpponentTouchdownPasses, 25);
  put(kInterceptionsThrown, kOpponentInterceptionsThrown, 10);
  put(kTimesSacked, kOpponentTimesSacked, 30);
  put(kTurnovers, kOpponentTurnovers, 20);
  put(kFirstDowns, kOpponentFirstDowns, 320);
  put(kThirdDownsConverted, kOpponentThirdDownsConverted, 80);
  put(kThirdDownsPlayed, kOpponentThirdDownsPlayed, 200);
  put(kFumbles, kOpponentFumbles, 12);
}

// Offense reads the team's own totals and Defense its opponents'; the side
// not shown is left at 0, so a figure read from the wrong side shows.
TEST(TeamSeasonSearch, OffenseAndDefenseFillOneLayoutFromTheirOwnSide) {
  // Derived cells, for 16 games: net passing is 3600 - 200 = 3400, or 3400 / 500 = 6.8 an attempt;
  // sacks are 30 / (500 + 30) = 5.7 percent; first downs 320 / 16 = 20.0; third downs 80 / 200 =
  // 40.0 percent. Yards a game are 1800 / 16 = 112.5 rushing, 3400 / 16 = 212.5 passing and 325.0
  // together. Yards a play are 5200 / (450 + 500 + 30) = 5.3; without the sacks among the plays it
  // would be 5.5.
  const std::vector<std::string> expected = {"16",   "400",  "25.0", "450",  "1800",  "4.0",   "15",    "500", "300",
                                             "60.0", "3400", "6.8",  "25",   "5.0",   "10",    "2.0",   "30",  "5.7",
                                             "90.4", "20",   "20.0", "40.0", "112.5", "212.5", "325.0", "5.3"};
  for (const bool defense : {false, true}) {
    TeamRecord team = TeamSeasonSearchSeason("Chicago", "CHI", 1985, 10, 5, 1);
    SetSide(team, defense);
    const Search search = SearchSeasons({team}, defense ? "DEFENSE" : "OFFENSE");
    ASSERT_EQ(search.grid.RowCount(), 1);
    // The rating of 90.4 rests on the gross 3600 yards: 1.5 for completions, 1.05 for yards, 1.0
    // for touchdowns and 1.875 for interceptions make 5.425, and 5.425 / 6 * 100 = 90.4. The net
    // yards would give 88.75.
    EXPECT_EQ(Figures(search.grid.rows[0]), expected) << (defense ? "Defense" : "Offense");
  }
}

TEST(TeamSeasonSearch, PassingFiguresWithoutAttemptsAreZeroButSacksStillCount) {
  TeamRecord team = TeamSeasonSearchSeason("Chicago", "CHI", 1985, 1, 0, 0);
  // The sack percentage divides by attempts plus sacks, 3 / (0 + 3), so it still has a divisor and
  // shows 100.0. The other rates checked below have nothing to divide by and must fall back to
  // 0.0.
  Set(team, kTimesSacked, 3);
  const std::vector<std::string> row = Figures(SearchSeasons({team}, "OFFENSE").grid.rows.at(0));
  EXPECT_EQ(row[9], "0.0");     // completion %
  EXPECT_EQ(row[11], "0.0");    // per attempt
  EXPECT_EQ(row[13], "0.0");    // touchdown %
  EXPECT_EQ(row[15], "0.0");    // interception %
  EXPECT_EQ(row[17], "100.0");  // sack %
  EXPECT_EQ(row[18], "0.0");    // rating
}

// In the passing row Yd/C comes from the gross yards, 3600 / 300 = 12.0, although the yards column
// beside it shows the net 3400.
TEST(TeamSeasonSearch, SpecialRushingAndPassingRows) {
  TeamRecord team = TeamSeasonSearchSeason("Chicago", "CHI", 1985, 10, 5, 1);
  // The averages come out even: 1100 / 50 = 22.0, 255 / 30 = 8.5, 2905 / 70 = 41.5 and 39 / 40 =
  // 97.5 percent. Field goals are 0 of 0, which has to show 0.0.
  for (const auto& [total, value] : std::vector<std::pair<TeamTotal, int>>{{kKickReturns, 50},
                                                                           {kKickReturnYards, 1100},
                                                                           {kPuntReturns, 30},
                                                                           {kPuntReturnYards, 255},
                                                                           {kPunts, 70},
                                                                           {kPuntingYards, 2905},
                                                                           {kExtraPointsMade, 39},
                                                                           {kExtraPointsAttempted, 40},
                                                                           {kFieldGoalsMade, 0},
                                                                           {kFieldGoalsAttempted, 0}})
    Set(team, total, value);
  SetSide(team, false);

  EXPECT_EQ(Figures(SearchSeasons({team}, "SPECIAL").grid.rows.at(0)),
            (std::vector<std::string>{"16", "50", "1100", "22.0", "30", "255", "8.5", "70", "2905", "41.5", "39", "40",
                                      "97.5", "0", "0", "0.0"}));

  const Search rushing = SearchSeasons({team}, "RUSHING");
  // A team row has no longest run, so the Lg cell stays empty. It is index 3 here and column 7 in
  // the grid, the one whose width drops to 0.
  EXPECT_EQ(Figures(rushing.grid.rows.at(0)), (std::vector<std::string>{"450", "1800", "4.0", "", "15"}));
  EXPECT_EQ(rushing.grid.widths[7], 0) << "the empty longest-run column is hidden";

  // Yd/A divides the net yards shown beside it (3,400), not the gross 3,600.
  EXPECT_EQ(
      Figures(SearchSeasons({team}, "PASSING").grid.rows.at(0)),
      (std::vector<std::string>{"500", "300", "60.0", "3400", "6.8", "12.0", "25", "5.0", "10", "2.0", "30", "90.4"}));
}

TEST(TeamSeasonSearch, MissingFileFindsNothingAndLeavesTheLongestRunColumn) {
  const test::TempFolder folder;
  ReportGrid grid = GridFor("RUSHING");
  const TeamSearchOutcome outcome = DisplayTeamGrid(grid, "RUSHING", {}, folder.Path() / "Enc-TEAM");
  EXPECT_EQ(outcome.entryCount, 0);
  EXPECT_EQ(grid.RowCount(), 0);
  EXPECT_EQ(grid.widths[7], 430);
}

// The fixture: what each case's filter should keep, by record number.
struct TeamSeasonSearchFilterCase {
  const char* what;
  std::string_view code;
  EncyclopediaFilter filter;
  std::vector<int> found;
};

// Without a filter, records 4 (1917), 6 (2101) and 8 (year 0) fall outside the year range and 5
// has no games, which leaves 1, 2, 3 and 7. Newark, as record 8, is therefore out by its year
// whatever the name filter says.
std::vector<TeamRecord> FilterSeasons() {
  std::vector<TeamRecord> seasons = {
      TeamSeasonSearchSeason("New York", "NYG", 1970, 10, 4, 0),
      TeamSeasonSearchSeason("New Orleans", "NO", 1985, 4, 12, 0),
      TeamSeasonSearchSeason("Chicago", "CHI", 1969, 1, 13, 0),
      TeamSeasonSearchSeason("Old Timers", "OLD", 1917, 5, 5, 0),
      TeamSeasonSearchSeason("Empty", "EMP", 2000, 0, 0, 0),
      TeamSeasonSearchSeason("Future", "FUT", 2101, 8, 8, 0),
      TeamSeasonSearchSeason("Chicago", "CHI", 2001, 9, 7, 0),
      TeamSeasonSearchSeason("Newark", "NWK", 0, 3, 3, 0),
  };
  for (TeamRecord& team : seasons) {
    Set(team, kPassingYards, 2000);
    Set(team, kRushingAttempts, 300);
  }
  // An index is one less than its record number. The 500 attempts lift record 1 above the minimum
  // of 400 used below, while the others stay at 300.
  Set(seasons[0], kRushingAttempts, 500);
  // Against the minimum of 41 in the defense case, 45 passes and the 40 of the next season misses
  // by one.
  Set(seasons[1], kOpponentTimesSacked, 45);
  Set(seasons[2], kOpponentTimesSacked, 40);
  Set(seasons[2], kFieldGoalsMade, 25);
  // Sacks cost Chicago 2001 more than it gained passing.
  Set(seasons[6], kPassingYards, 10);
  // Net passing is 10 - 50 = -40. An empty minimum acts as 0, so OFFENSE drops record 7 while
  // GENERAL, which tests no minimum, keeps it.
  Set(seasons[6], kSackYardsLost, 50);
  return seasons;
}

// Lets a filter be filled in the middle of the case list. The parameter is a plain function
// pointer, so the lambdas passed in cannot capture anything.
EncyclopediaFilter With(void (*fill)(EncyclopediaFilter&)) {
  EncyclopediaFilter filter;
  fill(filter);
  return filter;
}

class TeamSeasonFilter : public testing::TestWithParam<TeamSeasonSearchFilterCase> {};

TEST_P(TeamSeasonFilter, KeepsExactlyTheMatchingSeasons) {
  const TeamSeasonSearchFilterCase& c = GetParam();
  EXPECT_EQ(SearchSeasons(FilterSeasons(), c.code, c.filter).outcome.foundRecords, c.found) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TeamSeasonFilter,
    testing::Values(
        TeamSeasonSearchFilterCase{
            "no filter: years outside 1918-2100 and seasons without games drop", "GENERAL", {}, {1, 2, 3, 7}},
        TeamSeasonSearchFilterCase{
            "first year alone", "GENERAL", With([](EncyclopediaFilter& f) { f.firstYear = "1970"; }), {1, 2, 7}},
        TeamSeasonSearchFilterCase{"0 is no bound",
                                   "GENERAL",
                                   With([](EncyclopediaFilter& f) {
                                     // Read as a real bound, 0 would change nothing visible by
                                     // itself; the last year is what cuts here, and it is
                                     // inclusive: 1985 stays and 2001 goes.
                                     f.firstYear = "0";
                                     f.lastYear = "1985";
                                   }),
                                   {1, 2, 3}},
        TeamSeasonSearchFilterCase{
            "name in any case", "GENERAL", With([](EncyclopediaFilter& f) { f.name = "new "; }), {1, 2}},
        TeamSeasonSearchFilterCase{
            "name after a blank", "GENERAL", With([](EncyclopediaFilter& f) { f.name = " NEW"; }), {}},
        TeamSeasonSearchFilterCase{"second abbreviation box alone",
                                   "GENERAL",
                                   With([](EncyclopediaFilter& f) { f.abbreviations[1] = "chi"; }),
                                   {3, 7}},
        TeamSeasonSearchFilterCase{"abbreviation boxes are alternatives",
                                   "GENERAL",
                                   With([](EncyclopediaFilter& f) {
                                     // Abbreviations match trimmed and in any case, so these boxes
                                     // find records 1 and 2. The box of blanks counts as empty and
                                     // neither adds nor removes a season.
                                     f.abbreviations[0] = "nyg";
                                     f.abbreviations[2] = " no ";
                                     f.abbreviations[3] = "   ";
                                   }),
                                   {1, 2}},
        TeamSeasonSearchFilterCase{"an empty minimum drops negative net passing yards", "OFFENSE", {}, {1, 2, 3}},
        TeamSeasonSearchFilterCase{"General tests no minimum",
                                   "GENERAL",
                                   With([](EncyclopediaFilter& f) { f.rushAttempts = "400"; }),
                                   {1, 2, 3, 7}},
        TeamSeasonSearchFilterCase{
            "offense rushing attempts", "OFFENSE", With([](EncyclopediaFilter& f) { f.rushAttempts = "400"; }), {1}},
        TeamSeasonSearchFilterCase{
            "defense sacks are the sacks made", "DEFENSE", With([](EncyclopediaFilter& f) { f.sacks = "41"; }), {2}},
        TeamSeasonSearchFilterCase{
            "special field goals made", "SPECIAL", With([](EncyclopediaFilter& f) { f.fieldGoals = "20x"; }), {3}}));

TEST(TeamSeasonSearch, ListsSevenThousandNineHundredNinetyNineAndStopsAtTheNext) {
  std::vector<TeamRecord> seasons(7999, TeamSeasonSearchSeason("Chicago", "CHI", 1985, 10, 5, 1));
  const Search full = SearchSeasons(seasons, "GENERAL");
  EXPECT_FALSE(full.outcome.limitReached);
  EXPECT_EQ(full.grid.RowCount(), 7999);
  EXPECT_EQ(full.grid.rows.back()[0], "7999");

  // One more copy makes 8000 matches, the first count that trips the limit.
  seasons.push_back(seasons.back());
  const Search over = SearchSeasons(seasons, "GENERAL");
  EXPECT_TRUE(over.outcome.limitReached);
  // Past the limit the grid comes back empty, yet the list of found records keeps the 7999
  // collected before the stop.
  EXPECT_EQ(over.grid.RowCount(), 0);
  EXPECT_EQ(over.outcome.foundRecords.size(), 7999u);
}

}  // namespace
}  // namespace fb
