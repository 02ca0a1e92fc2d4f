/*
 * Builds the text of one depth chart grid, with the ranks in the first column and the name and a
 * figure of the player holding each rank in the second. TabsOf gives a grid's first chart and its
 * headings, DepthChartOfTab turns a tab into a chart, and BuildDepthGrid scans the side's player
 * slots and places each match in the row its depth number gives. The player slots go into rowSlots
 * beside the text, so a row can be led back to its player.
 */
#include "rosterscreen/DepthGrids.h"

#include <span>
#include <string>

#include "rosterscreen/LineupFigures.h"

namespace fb {

using namespace lineup_figures;

namespace {

constexpr int kRankColumnTwips = 350;
constexpr int kGridColumnCount = 6;
constexpr int kNameWidth = 17;

struct GridTabs {
  int firstChart;  // the chart of tab 0; the tabs follow the chart order
  std::span<const std::string_view> titles;
};

constexpr std::array<std::string_view, 5> kSkillTitles = {"Quarterback", "Running Back", "Blocking Back",
                                                          "Wide Receiver", "Tight End"};
constexpr std::array<std::string_view, 3> kLineTitles = {"Guard", "Center", "Tackle"};
constexpr std::array<std::string_view, 6> kDefenseTitles = {
    "Defensive End", "Defensive Tackle", "Inside Linebacker", "Outside Linebacker", "Cornerback", "Safety"};

// A title table must follow the DepthChart values in order and without gaps, because a tab becomes
// a chart by adding its index to firstChart: tab 2 of the Line grid is Guard + 2 under the heading
// Tackle.
GridTabs TabsOf(DepthGridKind kind) {
  switch (kind) {
    case DepthGridKind::Line:
      return {static_cast<int>(DepthChart::Guard), kLineTitles};
    case DepthGridKind::Defense:
      return {static_cast<int>(DepthChart::DE), kDefenseTitles};
    case DepthGridKind::Skill:
      break;
  }
  return {static_cast<int>(DepthChart::QB), kSkillTitles};
}

// The figure after the name, from the real season whatever set the screen
// shows.
std::string DepthGridsFigure(const PlayerBlock& block, DepthChart chart) {
  const PlayerStatLine& real = block.realSeason;
  const PlayerRatingsRecord& ratings = block.ratings;
  switch (chart) {
    case DepthChart::QB:
      return " " + RightAlign(PasserRatingText(real), 5);
    case DepthChart::RB:
    case DepthChart::BlockingBack:
      return " " + RightAlign(YardsPerText(real.rushingYards, real.rushingAttempts), 4);
    case DepthChart::WR:
    case DepthChart::TE:
      return " " + RightAlign(RatingText(ratings.receivingRating), 3) + "  " +
             RightAlign(YardsPerText(real.receivingYards, real.receptions), 4);
    case DepthChart::Guard:
    case DepthChart::Center:
    case DepthChart::Tackle:
      return RightAlign(BlockMeanText(ratings.runBlockRating, ratings.passBlockRating), 3);
    default:
      break;
  }
  return RightAlign(RatingText(ratings.totalDefenseRating), 3);
}

}  // namespace

std::optional<DepthChart> DepthChartOfTab(DepthGridKind kind, int tab) {
  const GridTabs tabs = TabsOf(kind);
  if (tab < 0 || tab >= static_cast<int>(tabs.titles.size())) return std::nullopt;
  return static_cast<DepthChart>(tabs.firstChart + tab);
}

TextGrid BuildDepthGrid(const RosterContext& context, DepthGridKind kind, int tab, int gridWidthTwips) {
  const PlaySide& side = context.side;
  const GridTabs tabs = TabsOf(kind);
  const std::optional<DepthChart> chart = DepthChartOfTab(kind, tab);

  TextGrid grid;
  grid.columns.resize(kGridColumnCount);
  grid.columns[0].width = kRankColumnTwips;
  grid.columns[1].width = gridWidthTwips - kRankColumnTwips;
  if (chart) grid.columns[1].heading = tabs.titles[static_cast<std::size_t>(tab)];
  grid.fixedForeColor = side.misc.primaryColor;
  grid.fixedBackColor = side.misc.secondaryColor;
  grid.rows.assign(kDepthRanksListed, std::vector<std::string>(kGridColumnCount));
  grid.rowSlots.assign(kDepthRanksListed, 0);
  for (int rank = 1; rank <= kDepthRanksListed; ++rank)
    grid.rows[static_cast<std::size_t>(rank - 1)][0] = std::to_string(rank);
  // A tab the grid lacks still yields the rank column, with no heading and no players.
  if (!chart) return grid;

  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    const PlayerBlock& block = side.players[p];
    const int team = block.player.teamNumber;
    // Without the kNoTeam test a side that has no team would list the players who have none
    // either.
    if (team != side.teamNumber || team == kNoTeam) continue;
    const int depth = DepthNumber(block, *chart);
    // A depth byte past the chart's ten ranks has no row to show in.
    if (depth < 1 || depth > kFirstRankDepth) continue;
    // The highest depth number is the first rank: kFirstRankDepth itself gives row 0, and one less
    // gives row 1. When two players share a number, the one in the later slot takes over both the
    // text and the row slot.
    const auto row = static_cast<std::size_t>(kFirstRankDepth - depth);
    grid.rows[row][1] = PadCut(block.player.fullName, kNameWidth) + " " + DepthGridsFigure(block, *chart);
    grid.rowSlots[row] = p;
  }
  return grid;
}

}  // namespace fb
