/*
 * Picks one of three player layouts from the blank-trimmed style text and hands each writer the
 * totals it expects. The side-by-side writer gets finished totals for both sides, the expanded
 * writer gets one side's running tallies at a time, and the traditional writer gets none.
 */
#include "postgame/BoxScorePlayerText.h"

#include "platform/TextTrim.h"
#include "store/ProgramSetup.h"

namespace fb {

namespace {

constexpr int kPlayerTextSides = 2;

}  // namespace

TeamTotals GameTeamTotals(const Game& game, int side) {
  TeamTotals totals;
  TakeGameTotals(game.tables, side, totals);
  SumTeamTotals(game.Side(side), game.SideTeamNumber[side], StatsKindCode::CurrentGame, totals);
  return totals;
}

void WriteBoxScorePlayerPart(FixedColumnText& out, const Game& game, std::string_view style,
                             const PlayerTextOptions& options) {
  style = TrimBlanks(style);
  if (style == kLayoutSideBySide) {
    BySide<TeamTotals> totals;
    for (int side = 1; side <= kPlayerTextSides; ++side) totals[side] = GameTeamTotals(game, side);
    WriteBoxScorePlayerStats(out, game, totals, options);
  } else if (style == kLayoutExpanded) {
    for (int side = 1; side <= kPlayerTextSides; ++side) {
      TeamTotals totals;
      // SumTeamTotals is not called here, because WriteTeamPlayerStats itself leaves the side's
      // finished totals in `totals`.
      TakeGameTotals(game.tables, side, totals);
      WriteTeamPlayerStats(out, game.Side(side), game.SideTeamNumber[side], StatsKindCode::CurrentGame, totals,
                           options);
    }
  } else {
    WriteGameSummaryLines(out, game, options);
  }
}

}  // namespace fb
