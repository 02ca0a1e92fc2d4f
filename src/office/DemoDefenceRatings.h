#pragma once
// The demo league's defenders rated for the play formulas it feeds, as a
// data provider rates the players of the seasons it ships.

#include "roster/DefaultRatings.h"
#include "store/PlaySide.h"

namespace fb {

// What the pass formula reads of a team's starting defence (defensive
// formation 1, nobody blitzing): the down linemen's pass rush and the
// coverage of the men behind them, linebackers counted one and a half times
// and the deep safeties 1.2 times.
struct StartingDefenceFigures {
  double linePassRush = 0;
  double coverage = 0;
  // The coverage's two parts: the linebackers' and the backs'.
  double linebackerCoverage = 0;
  double backCoverage = 0;
};
StartingDefenceFigures StartingDefenceOf(const PlaySide& side);

// Where the pass formula's own slopes put a starting defence of a team with
// these figures: its neutral pass rush plus two points for each sack per
// 100 passes above the league's; the coverage norm of the season for the
// formation's backs plus a point for each point of completions held under
// the league's. The norm also grows with every further back, so the
// coverage is split between linebackers and backs such that a back put deep
// in place of a linebacker adds what the norm adds for him.
StartingDefenceFigures NeutralStartingDefence(const TeamFigures& team, const LeagueFigures& league, int season);

// Scales the pass rush of the team's down linemen, the pass defence of its
// linebackers and that of its backs, each group by one factor, so that its
// starting defence reaches `NeutralStartingDefence`. The default ratings leave an
// average team's defence short of both points. Each rating keeps the bounds
// the team load holds it to, so the load keeps them as they stand.
void RateDefenceAtNeutralPoints(PlaySide& side, const TeamFigures& team, const LeagueFigures& league, int season);

}  // namespace fb
