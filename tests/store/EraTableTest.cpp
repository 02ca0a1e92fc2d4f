/*
 * Checks the built-in season averages and the tables made from them. LoadLeagueEraTable writes the
 * rows as text into a folder, reads them back, fills the gaps from other seasons or from the NFL,
 * and leaves the file empty. Tests compare the raw rows, the filled tables and the norms computed
 * from them, with league 1 as the NFL and 2 as the second league. A failed rebuild or a text with
 * too few rows must leave the previous tables untouched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/RecordFile.h"
#include "store/EraTable.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

// The twelve row figures of one league and season, for whole-season comparisons.
std::vector<double> RowFigures(const EraTables& t, int league, int year) {
  // Same order as in the EraRow overload below and as the columns after season and league in the
  // file. Whole-row comparisons rely on that order.
  return {static_cast<double>(t.EraGames(league, year)),
          t.EraYardsPerRush(league, year),
          static_cast<double>(t.EraRushAttempts(league, year)),
          t.EraCompletionPct(league, year),
          t.EraInterceptionPct(league, year),
          t.EraYardsPerCompletion(league, year),
          static_cast<double>(t.EraPassAttempts(league, year)),
          t.EraSackPct(league, year),
          t.EraPuntReturnAvg(league, year),
          t.EraKickReturnAvg(league, year),
          t.EraPuntAvg(league, year),
          t.EraFieldGoalRate(league, year)};
}

// Gives the figures as recorded, with 0 where none is known, while the overload above gives them
// after filling.
std::vector<double> RowFigures(const EraRow& r) {
  return {static_cast<double>(r.games),
          r.yardsPerRush,
          static_cast<double>(r.rushAttempts),
          r.completionPct,
          r.interceptionPct,
          r.yardsPerCompletion,
          static_cast<double>(r.passAttempts),
          r.sackPct,
          r.puntReturnAvg,
          r.kickReturnAvg,
          r.puntAvg,
          r.fieldGoalRate};
}

const EraRow& FindRow(int season, std::string_view league) {
  const auto it = std::find_if(kBuiltInEraRows.begin(), kBuiltInEraRows.end(),
                               [&](const EraRow& r) { return r.season == season && r.league == league; });
  // Throwing makes a mistyped season or league fail the test that asked for it, instead of
  // dereferencing end().
  if (it == kBuiltInEraRows.end()) throw std::logic_error("no such built-in row");
  return *it;
}

// The tables are built once for the whole suite and shared by its tests. T() hands them out as
// const, so one test cannot change what the next one reads.
class EraTableTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new test::TempFolder;
    tables_ = new EraTables;
    LoadLeagueEraTable(folder_->Path(), *tables_);
  }
  static void TearDownTestSuite() {
    delete tables_;
    delete folder_;
  }
  static const EraTables& T() { return *tables_; }

 private:
  static inline test::TempFolder* folder_ = nullptr;
  static inline EraTables* tables_ = nullptr;
};

TEST(EraRows, PrintedRowsStandAsPrinted) {
  const struct {
    int season;
    std::string_view league;
    std::vector<double> figures;
  } printed[] = {
      {1932, "NFL", {12, 3.3, 405, 35.6, 9.4, 14.1, 131, 0, 9.3, 22.5, 0, 0}},
      {1960, "AFL", {14, 3.2, 424, 48.5, 5.9, 13.6, 462, 8.7, 8.9, 23.2, 37.9, 0.44}},
      {1982, "NFL", {9, 3.8, 277, 56.4, 4.4, 12.4, 283, 9.9, 8.1, 20.1, 40.6, 0.69}},
      {1987, "NFL", {12, 3.9, 471, 54.8, 4, 12.7, 482, 8.7, 8.8, 19.4, 39.2, 0.71}},
      {2017, "NFL", {16, 4.08, 430, 62.1, 2.5, 11.3, 547, 6.4, 8.2, 21.6, 45.6, 0.84}},
  };
  // Compared exactly, not within a tolerance: equal decimal literals give equal doubles.
  for (const auto& p : printed) {
    EXPECT_EQ(RowFigures(FindRow(p.season, p.league)), p.figures) << p.season << " " << p.league;
  }
}

TEST(EraRows, HundredRowsInSeasonOrderSecondLeagueFirst) {
  int nfl = 0, aafc = 0, afl = 0;
  for (std::size_t i = 0; i < kBuiltInEraRows.size(); ++i) {
    const EraRow& r = kBuiltInEraRows[i];
    if (r.league == "NFL") {
      ++nfl;
      // The nth NFL row must be season 1931 + n, so a missing, repeated or misplaced season fails
      // from that row on. With 86 rows the last season is 2017.
      EXPECT_EQ(r.season, 1932 + nfl - 1) << "one NFL row a season, 1932 onwards";
    } else if (r.league == "AAFC") {
      ++aafc;
      EXPECT_TRUE(r.season >= 1946 && r.season <= 1949) << r.season;
    } else {
      EXPECT_EQ(r.league, "AFL");
      ++afl;
      EXPECT_TRUE(r.season >= 1960 && r.season <= 1969) << r.season;
    }
    if (r.league != "NFL") {
      // A row of the second league can never be the last one. The check also keeps the i + 1 below
      // inside the table.
      ASSERT_LT(i + 1, kBuiltInEraRows.size());
      EXPECT_EQ(kBuiltInEraRows[i + 1].season, r.season);
      EXPECT_EQ(kBuiltInEraRows[i + 1].league, "NFL") << "the second league's row precedes the NFL row";
    }
  }
  // 86 + 4 + 10 makes the 100 rows that reading the text requires.
  EXPECT_EQ(nfl, 86);
  EXPECT_EQ(aafc, 4);
  EXPECT_EQ(afl, 10);
}

TEST(EraRows, FileLineFormat) {
  // Numbers are written without trailing zeros, the league stands in quotes, and the line ends
  // with CR LF.
  EXPECT_EQ(FormatEraLine(FindRow(1960, "AFL")),
            "1960,\"AFL\",14,3.2,424,48.5,5.9,13.6,462,8.7,8.9,23.2,37.9,0.44\r\n");
  EXPECT_EQ(FormatEraLine(FindRow(1932, "NFL")), "1932,\"NFL\",12,3.3,405,35.6,9.4,14.1,131,0,9.3,22.5,0,0\r\n");
}

TEST_F(EraTableTest, LeagueFiguresMatchThePublishedAverages) {
  const struct {
    int league;
    int year;
    int games;
    double yardsPerRush;
    int passAttempts;
  } cases[] = {
      {1, 1950, 12, 4.16, 331},
      {2, 1965, 14, 3.80, 457},
      {1, 1975, 14, 4.01, 384},
      {1, 2000, 16, 4.08, 527},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.league << "/" << c.year);
    EXPECT_EQ(T().EraGames(c.league, c.year), c.games);
    EXPECT_DOUBLE_EQ(T().EraYardsPerRush(c.league, c.year), c.yardsPerRush);
    EXPECT_EQ(T().EraPassAttempts(c.league, c.year), c.passAttempts);
  }
}

TEST_F(EraTableTest, EveryRecordedFigureSurvivesTheFileRoundTrip) {
  for (const EraRow& r : kBuiltInEraRows) {
    // Anything that is not the NFL goes into table 2, so the AAFC and the AFL share it. Their
    // seasons, 1946 to 1949 and 1960 to 1969, do not overlap.
    const int league = r.league == "NFL" ? 1 : 2;
    const std::vector<double> given = RowFigures(r);
    const std::vector<double> loaded = RowFigures(T(), league, r.season);
    for (std::size_t i = 0; i < given.size(); ++i) {
      // A zero stands for a figure that was not recorded and is filled from elsewhere, so it is
      // not expected to come back. The others must return exactly, without rounding by the text.
      if (given[i] != 0) {
        EXPECT_EQ(loaded[i], given[i]) << r.season << " " << r.league << " column " << i + 3;
      }
    }
  }
}

TEST_F(EraTableTest, FillRules) {
  EXPECT_EQ(T().EraGames(1, 2030), 16);
  // Seasons after the last row copy 2017 and seasons before the first copy 1932. A missing figure
  // inside the rows takes the next season that has one.
  EXPECT_EQ(RowFigures(T(), 1, 2030), RowFigures(T(), 1, 2017));
  EXPECT_EQ(RowFigures(T(), 1, 2100), RowFigures(T(), 1, 2017));

  EXPECT_EQ(T().EraGames(1, 1925), 12);
  EXPECT_EQ(RowFigures(T(), 1, 1925), RowFigures(T(), 1, 1932));
  EXPECT_EQ(RowFigures(T(), 1, 1900), RowFigures(T(), 1, 1932)) << "seasons before 1919 are filled too";

  // The data records no NFL sacks before 1963, so earlier seasons take 1963's.
  EXPECT_DOUBLE_EQ(T().EraSackPct(1, 1940), 8.5);
  EXPECT_DOUBLE_EQ(T().EraSackPct(1, 1962), 8.5);
  EXPECT_DOUBLE_EQ(T().EraPuntReturnAvg(1, 1940), 12.7) << "1940 holds none; 1941 does";
  EXPECT_DOUBLE_EQ(T().EraPuntAvg(1, 1932), 39.7) << "first recorded punting average, 1940";
  EXPECT_DOUBLE_EQ(T().EraFieldGoalRate(1, 1932), 0.41) << "first recorded field-goal rate, 1938";

  EXPECT_EQ(T().EraGames(2, 1965), 14);
  EXPECT_EQ(T().EraGames(2, 1975), 14);
  // Where the second league has no rows, it takes the NFL's figures for the same season, which are
  // themselves filled ones for 1910.
  EXPECT_EQ(RowFigures(T(), 2, 1975), RowFigures(T(), 1, 1975));
  EXPECT_EQ(RowFigures(T(), 2, 1910), RowFigures(T(), 1, 1910));
  EXPECT_DOUBLE_EQ(T().EraSackPct(2, 1946), 8.0) << "the 1946 AAFC row records no sacks";
  EXPECT_DOUBLE_EQ(T().EraSackPct(2, 1947), 7.9);
}

TEST_F(EraTableTest, DerivedNorms) {
  // Plays per game are rushes, passes and sacks, rounded and divided by the games: 430 + 547 + 547
  // * 6.4 / 100 = 1012.008, so 1012 / 16 = 63.25.
  EXPECT_DOUBLE_EQ(T().EraPlaysPerGame(1, 2017), 1012.0 / 16.0);
  EXPECT_DOUBLE_EQ(T().EraPlaysPerGame(1, 2017), 63.25);
  // Not the value the formula gives. The second league takes the same 1987 row but does follow the
  // formula, and so comes out at about 82.9.
  EXPECT_DOUBLE_EQ(T().EraPlaysPerGame(1, 1987), 62.0);
  // round(471 + 482 + 482 x 8.7 / 100) = round(994.934) = 995 over 12 games.
  EXPECT_DOUBLE_EQ(T().EraPlaysPerGame(2, 1987), 995.0 / 12.0);
  // 0.564 x 283 / 9 x 42 / 19 = 39.2 -> 39, x 9 / 16 = 21.94 -> 22.
  EXPECT_EQ(T().EraReceptionNorm(1, 1982), 22);
  EXPECT_EQ(T().EraReceptionNorm(2, 1982), 22);
  // 0.621 * 547 / 16 * 42 / 19 = 46.93, rounded to 47. The extra factor of 9 / 16 belongs to the
  // 1982 case, and the 14-game season of 1960 below goes without one too.
  EXPECT_EQ(T().EraReceptionNorm(1, 2017), 47);
  // AFL 1960: the NFL completion rate over the AFL's attempts and games.
  // 0.502 x 462 / 14 x 42 / 19 = 36.62 -> 37.
  EXPECT_EQ(T().EraReceptionNorm(2, 1960), 37);
  EXPECT_EQ(T().EraReceptionNorm(1, 1900), T().EraReceptionNorm(1, 1932));
}

TEST_F(EraTableTest, NoSeasonOfEitherLeagueHoldsAZero) {
  for (int league = 1; league <= kEraLeagueCount; ++league) {
    for (int year = kEraFirstYear; year <= kEraLastYear; ++year) {
      // Formulas divide by some of these figures, so one unfilled gap would give an infinite or
      // meaningless norm.
      for (const double f : RowFigures(T(), league, year)) ASSERT_GT(f, 0) << league << "/" << year;
      ASSERT_GT(T().EraReceptionNorm(league, year), 0) << league << "/" << year;
      ASSERT_GT(T().EraPlaysPerGame(league, year), 0) << league << "/" << year;
    }
  }
}

TEST_F(EraTableTest, ReadsOutsideTheTableTakeTheNearestSeasonAndTheNfl) {
  EXPECT_EQ(RowFigures(T(), 1, 1855), RowFigures(T(), 1, kEraFirstYear));
  EXPECT_EQ(RowFigures(T(), 1, 2155), RowFigures(T(), 1, kEraLastYear));
  // League numbers other than 1 and 2 read as the NFL.
  EXPECT_EQ(RowFigures(T(), 0, 1960), RowFigures(T(), 1, 1960));
  EXPECT_EQ(RowFigures(T(), 7, 1960), RowFigures(T(), 1, 1960));
  // Makes the two comparisons above meaningful: if both leagues held the same figures for 1960, a
  // wrong choice of league would go unnoticed.
  EXPECT_NE(RowFigures(T(), 2, 1960), RowFigures(T(), 1, 1960));
}

TEST(EraFile, RebuildReplacesAnyFileOfThatNameAndLeavesItEmpty) {
  test::TempFolder folder;
  // Season folders may come from a system that ignores case.
  const auto stale = folder / "football era.TXT";
  // The stream is a temporary that closes at the end of this statement, so the old rows are in the
  // file before the rebuild starts.
  std::ofstream(stale) << "stale rows\r\n";

  EraTables first;
  LoadLeagueEraTable(folder.Path(), first);
  EXPECT_TRUE(std::filesystem::exists(stale));
  EXPECT_EQ(FileLength(stale), 0u);
  EXPECT_FALSE(std::filesystem::exists(folder / "Football Era.txt")) << "the existing spelling is used";

  auto second = std::make_unique<EraTables>();
  LoadLeagueEraTable(folder.Path(), *second);
  EXPECT_TRUE(first == *second) << "every rebuild gives the same tables";
}

TEST(EraFile, AFailedRebuildKeepsThePreviousTables) {
  test::TempFolder folder;
  EraTables tables;
  LoadLeagueEraTable(folder.Path(), tables);
  const EraTables before = tables;

  // The missing folder is not created. The error has to come before the tables are changed, which
  // the comparison with the earlier copy shows.
  EXPECT_THROW(LoadLeagueEraTable(folder / "no such folder", tables), FileError);
  EXPECT_TRUE(tables == before);
}

// The rows come back from a file, which someone may have cut short meanwhile:
// a text with fewer rows than were written is refused, so no season is left
// without games for the formulas to divide by.
TEST(EraFile, AnEraTextWithTooFewRowsIsRefusedAndTheTablesKept) {
  test::TempFolder folder;
  auto built = std::make_unique<EraTables>();
  LoadLeagueEraTable(folder.Path(), *built);
  const fs::path path = folder / "Football Era.txt";

  std::string allRows;
  for (const EraRow& row : kBuiltInEraRows) allRows += FormatEraLine(row);
  // Drops the last row. The search starts at size - 3, just before the final line end, and so
  // finds the one before it, which + 2 keeps. For "A\r\nB\r\n" it starts at 3, finds 1 and keeps
  // "A\r\n".
  const std::string allButLast = allRows.substr(0, allRows.rfind("\r\n", allRows.size() - 3) + 2);

  // Empty lines do not count as rows, and 99 complete rows are refused just like none at all.
  const struct {
    std::string text;
    std::size_t rows;
  } cases[] = {{"", 0}, {"\r\n\r\n", 0}, {FormatEraLine(kBuiltInEraRows[0]), 1}, {allButLast, 99}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    // Starts from complete tables each time, so rows stored before the refusal would show up as a
    // difference.
    auto tables = std::make_unique<EraTables>(*built);
    try {
      ReadEraText(c.text, path, *tables);
      // Reached only when nothing was thrown, which would mean that the short text was accepted.
      ADD_FAILURE() << "the text was taken";
    } catch (const FileError& e) {
      EXPECT_EQ(std::string(e.what()),
                "The era file holds " + std::to_string(c.rows) + " of its 100 rows: " + path.string());
    }
    EXPECT_TRUE(*tables == *built) << "the built-in table stays";
  }

  // Starts from empty tables, so a match shows that the text alone supplies all the data,
  // including what the filling derives from it.
  auto whole = std::make_unique<EraTables>();
  ReadEraText(allRows, path, *whole);
  EXPECT_TRUE(*whole == *built) << "the full text gives the rebuilt tables";
}

}  // namespace
}  // namespace fb
