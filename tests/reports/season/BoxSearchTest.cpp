// The box score search over a league after played games: the files it
// reads, the minimums and groups that make a hit, the sort and the report.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/Prompt.h"
#include "reports/league/PlayedLeague.h"
#include "reports/season/BoxSearch.h"

namespace fb {
namespace {

struct BoxSearchRun {
  test::PlayedLeague& played = test::PlayedLeague::Shared();
  BoxSearchRosters rosters;
  std::vector<std::string> files;

  BoxSearchRun() {
    ReadBoxSearchRosters(played.league.Folder(), played.season.teams.TeamCities, rosters);
    files = BoxSearchFiles(played.league.Folder());
  }

  std::vector<BoxSearchHit> Search(const BoxSearchFilter& filter, BoxSearchView view) {
    std::vector<BoxSearchHit> hits;
    for (const auto& f : files)
      SearchBoxFile(played.league.Folder(), f, filter, view, rosters, played.season.teams.TeamCities, hits);
    return hits;
  }
};

TEST(BoxSearchTest, FilterBoxesReadTheNumberAtTheirStart) {
  for (const auto& [text, value] : {std::pair<const char*, double>{"12", 12},
                                    {"  5", 5},
                                    {"2.5", 2.5},
                                    {"abc", 0},
                                    {"-3", -3},
                                    {"7x", 7},
                                    {"", 0},
                                    {"+4", 4}})
    EXPECT_DOUBLE_EQ(BoxFilterValue(text), value) << text;
  EXPECT_EQ(BoxSearchStatus(1), "1 Record Found.");
  EXPECT_EQ(BoxSearchStatus(2), "2 Records Found.");
}

TEST(BoxSearchTest, FilesAreTheWholeBoxScoresInNameOrder) {
  BoxSearchRun run;
  ASSERT_EQ(static_cast<int>(run.files.size()), run.played.played);
  EXPECT_TRUE(std::is_sorted(run.files.begin(), run.files.end()));
  // A short file of the same name pattern is passed over.
  const auto small = run.played.league.Folder() / "box999.box";
  { std::ofstream(small) << "short"; }
  EXPECT_EQ(BoxSearchFiles(run.played.league.Folder()).size(), run.files.size());
  std::filesystem::remove(small);
}

TEST(BoxSearchTest, MinimumsAndGroupsDecideTheHits) {
  BoxSearchRun run;
  BoxSearchFilter passers;
  passers.minimums[17] = 1;  // Passing "Att"
  const auto hits = run.Search(passers, BoxSearchView::Passing);
  ASSERT_FALSE(hits.empty());
  int most = 0;
  for (const auto& h : hits) {
    ASSERT_EQ(h.cells.size(), 14u);
    EXPECT_GE(std::stoi(h.cells[4]), 1);
    most = std::max(most, std::stoi(h.cells[6]));
  }
  // The report of a passing search: 3 + 20 + 16 + 16 + 10 x 6 characters.
  for (const auto& line : BoxSearchReport(BoxSearchView::Passing, hits)) EXPECT_EQ(line.size(), 115u);

  // The most passing yards of any game: the one game that reached it.
  BoxSearchFilter best = passers;
  best.minimums[19] = most;
  EXPECT_FALSE(best.ViewGroupSet(BoxSearchView::Defense));
  EXPECT_TRUE(best.ViewGroupSet(BoxSearchView::Passing));
  const auto top = run.Search(best, BoxSearchView::Passing);
  ASSERT_GE(top.size(), 1u);
  for (const auto& h : top) EXPECT_EQ(std::stoi(h.cells[6]), most);

  // Sorting by yards puts the best game first, twice alike.
  auto sorted = hits;
  SortBoxSearchHits(sorted, 7);
  EXPECT_EQ(std::stoi(sorted.front().cells[6]), most);
  auto again = sorted;
  SortBoxSearchHits(again, 7);
  for (std::size_t i = 0; i < sorted.size(); ++i) EXPECT_EQ(again[i].cells, sorted[i].cells);

  // An average minimum never lets a line without attempts through.
  BoxSearchFilter average;
  average.minimums[3] = 5;
  for (const auto& h : run.Search(average, BoxSearchView::Rushing)) EXPECT_GE(std::stoi(h.cells[4]), 1);
}

}  // namespace
}  // namespace fb
