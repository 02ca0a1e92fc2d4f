#pragma once
// The side totals the run and pass formulas read for the coming snap: the
// blocking of the eleven on offence against the run defence, pass rush and
// coverage of the eleven on defence, the blitzers by kind, the spare cover
// men, the era's passing factor and the league norms of the defence's
// seasons. Must run after the coverage, whose pairing it reads.

#include <array>
#include <cstdint>

#include "engine/GameState.h"
#include "engine/formulas/FormulaDraws.h"
#include "roster/EffectiveRatings.h"

namespace fb {

class Game;
struct EraTables;
struct GameEnvironment;
struct PassCoverage;

// The era norms of one side's roster as last worked out, and what they were
// worked out from: each man's team, season and league. The sums run over all
// the slots and come out the same until one of those changes, so a snap only
// checks that none did.
struct EraNormsMemo {
  const EraTables* era = nullptr;
  int teamNumber = -1;
  // The sixteen bytes of a man's block that hold his team, season and
  // league, the rest of them cleared.
  using Source = std::array<std::uint8_t, 16>;
  // By slot, each on a vector's bounds.
  alignas(16) std::array<Source, kMaxPlayerSlot + 1> slots{};
  std::array<double, 9> norms{};
  // The run of the play box's loop and the game's mark of the men's origins
  // the slots were last found standing under: while both hold, the men are
  // not read again. No run outside the loop.
  std::uint64_t run = 0;
  std::uint32_t originsStamp = 0;
};

struct MatchupTotals {
  int SpareCoverRating = 0;  // 0..12
  double EraPassFactor = 0;
  int LinebackerBlitzers = 0;
  int InsideLinebackerBlitzers = 0;
  int OutsideLinebackerBlitzers = 0;
  int BackBlitzers = 0;
  int DoubledCount = 0;
  int CarrierSlot = 0;  // offensive slot 1..6 of the ball carrier
  double BaseSkillRunBlock = 0;
  double BaseSkillPassBlock = 0;
  double SkillRunBlock = 0;
  double SkillPassBlock = 0;
  int TeamRunBlock = 0;
  int TeamPassBlock = 0;
  double TeamRunDefense = 0;
  double TeamPassRush = 0;
  int TeamPassCoverage = 0;
  int LinePassRush = 0;
  int TeamOverallDefense = 0;
  int BlitzPressure = 0;  // about one for each blitzer, more for the better rushers
  int TargetCoverRating = 0;
  double EraNormYardsPerRush = 0;
  double EraNormCompletionPct = 0;
  double EraNormYardsPerCompletion = 0;
  double EraNormInterceptionPct = 0;
  double EraNormSackPct = 0;
  double EraNormYardsPerPunt = 0;
  double EraNormPuntReturnAvg = 0;
  double EraNormKickReturnAvg = 0;
  double EraNormFieldGoalRate = 0;
  int PassCallDepthCode = 5;
  int BackCount = 0;
  int FirstBack = 0;
  int LastBack = 0;
  int PassDepth = 0;
  double NonBlitzShare = 1;
  double BackBlitzRatio = 1;
  int FirstBlitzSlot = 0;

  // Kept between calls: the pass narration and the pass yardage set the
  // depth base after a pass, the pass formula the backs kept in to protect.
  int PassDepthBase = 0;
  int PassProtectBacks = 0;
  // Yards beyond the line where the last completed pass arrived, as the pass
  // yardage left it; the interceptor's pick reads it.
  double CatchDepth = 0;
  std::array<EraNormsMemo, kPlaySideCount + 1> EraNormsBySide{};
};

// 1.5 up to 1959, rising by a tenth a year to 3.5 in 1979, 4.2 from 1980.
double EraPassFactorFor(int seasonYear);

// Also settles the goal-line and prevent coverage of the defensive call and
// puts formation 0 back to 1. Does nothing without a defence; without an
// offence only the spare cover, the era factor and the blitzers by kind are
// made. The pass depth is drawn from `draws`: the game's generator for a
// snap, a private one for a preview. Outside a game (the analysis board,
// `PlayAnalysisActive`) the norms come from sides 3 and 4.
void ComputePrePlayMatchups(Game& game, const GameEnvironment& env, FormulaDraws& draws);

}  // namespace fb
