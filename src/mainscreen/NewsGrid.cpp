/*
 * Grows and sorts a grid of numbers held as one flat run of cells, row after row, rows counting
 * from 1, and answers two lookups on the news tables. Sorting orders row numbers first, then
 * copies whole rows.
 */
#include <algorithm>
#include <numeric>

#include "mainscreen/NewsTables.h"

namespace fb {

int NewsGrid::AddRow() {
  cells_.resize(cells_.size() + static_cast<std::size_t>(columns_), kEmpty);
  return Rows();
}

void NewsGrid::SortRows(int column, bool descending) {
  const int rows = Rows();
  std::vector<int> order(static_cast<std::size_t>(rows));
  std::iota(order.begin(), order.end(), 1);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const double x = Cell(a, column);
    const double y = Cell(b, column);
    // A NaN goes after the numbers in either direction and two NaNs tie, which keeps the strict
    // ordering the sort requires.
    if (std::isnan(x) || std::isnan(y)) return !std::isnan(x) && std::isnan(y);
    return descending ? x > y : x < y;
  });
  std::vector<double> sorted;
  sorted.reserve(cells_.size());
  for (const int row : order) {
    const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(Index(row, 0));
    sorted.insert(sorted.end(), first, first + columns_);
  }
  cells_ = std::move(sorted);
}

int NewsTables::TeamOfView(int position) const {
  const int k = position - kPlayoffsView;
  // Position kPlayoffsView + 1 gives the first listed team.
  if (k < 1 || k > static_cast<int>(NewsTeamList.size())) return 0;
  return NewsTeamList[static_cast<std::size_t>(k - 1)];
}

bool NewsTables::AnyTeamPlayed() const {
  return std::any_of(teams.begin(), teams.end(), [&](int t) {
    const TeamRecord& r = LeagueTeams[static_cast<std::size_t>(t)];
    return r.won + r.lost + r.tied > 0;
  });
}

}  // namespace fb
