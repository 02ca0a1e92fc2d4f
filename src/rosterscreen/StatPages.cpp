/*
 * Picks the statistics set and lets one builder of `StatPageText.h` fill a page that starts out
 * empty. A page number out of range returns before the team's data is touched.
 */
#include "rosterscreen/StatPages.h"

#include "rosterscreen/StatPageText.h"

namespace fb {

namespace {

constexpr int kReplayChoice = 2;

}  // namespace

StatPage BuildStatPage(RosterContext& context, int page) {
  StatPage built;
  if (page < 0 || page >= static_cast<int>(kStatPageNames.size())) return built;
  // Only the value 2 selects the replay; 0 or an unknown choice falls back to the real season.
  const StatsKindCode set = context.program.setup.record.RosterStatsChoice == kReplayChoice
                                ? StatsKindCode::ReplaySeason
                                : StatsKindCode::RealSeason;
  const StatPageSource source = MakeStatGridSource(context.side, context.side.teamNumber, set);
  switch (page) {
    case 0:
      AddOffenseGrids(source, built);
      break;
    case 1:
      AddDefenseGrids(source, built);
      break;
    case 2:
      AddSpecialTeamGrids(source, built);
      break;
    default:
      AddInjuryGrid(context, built);
      break;
  }
  return built;
}

}  // namespace fb
