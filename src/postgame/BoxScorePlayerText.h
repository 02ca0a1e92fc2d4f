#pragma once
// The player part of a box score, in each of the box-score styles of the
// program set-up, and the statistics listing of one side that the expanded
// style and the team reports share. Every writer puts whole lines into a
// FixedColumnText.

#include <string_view>

#include "engine/Game.h"
#include "engine/stats/StatLists.h"
#include "postgame/FixedColumnText.h"

namespace fb {

struct PlayerTextOptions {
  // `ReportKind` "TEAMREPORT": the team reports start the listing at once,
  // where a box score puts an empty line before it.
  bool teamReport = false;
  // `CompactBoxScore`: the game screen's small views stop after receiving
  // (passing, for the summary lines).
  bool compact = false;
};

// The side's game totals as the box score shows them: the running tallies
// of the game, then the sums over its listed players (SumTeamTotals).
TeamTotals GameTeamTotals(const Game& game, int side);

// The full statistics listing of the players of `teamNumber` in the side,
// in the statistics set `set`: passing, rushing and receiving, returns,
// kicking, punting, fumbles, the defensive columns, tackles and
// interceptions. `totals` holds the game's running tallies on entry in the
// game set (TakeGameTotals) and is left holding the side's totals.
void WriteTeamPlayerStats(FixedColumnText& out, const PlaySide& side, int teamNumber, StatsKindCode set,
                          TeamTotals& totals, const PlayerTextOptions& options);

// The game's player lines of both sides at once, the visitor on the left
// and the home team from column 45. `totals` are the sides' game totals
// (GameTeamTotals).
void WriteBoxScorePlayerStats(FixedColumnText& out, const Game& game, const BySide<TeamTotals>& totals,
                              const PlayerTextOptions& options);

// The traditional box score's player part: per category a heading and per
// team one run-on line in newspaper style ("Archer 12-20-150 1 Int 2 TD").
void WriteGameSummaryLines(FixedColumnText& out, const Game& game, const PlayerTextOptions& options);

// The player part of the box-score style `style` ("SIDEBYSIDE", "EXPANDED2",
// any other value the traditional one), from the game's statistics.
void WriteBoxScorePlayerPart(FixedColumnText& out, const Game& game, std::string_view style,
                             const PlayerTextOptions& options);

}  // namespace fb
