#pragma once
// The plans a team gets when nobody has coached it: offence and defence
// shaped by how the team really played and by its era, the twenty ready-made
// quick defences, and the fourth-down table. Each generator rewrites only the
// tables it owns; everything else in the plan keeps its value.

#include <cstdint>

#include "store/EraTable.h"
#include "store/GamePlanRecord.h"
#include "store/PlaySide.h"

namespace fb {

// What the offensive and defensive generators read besides the plan. The side
// supplies the team record (season, level, city), its number and the roster;
// only players whose record carries the side's team number count as the
// team's, except in the tight-end count, which looks at every slot.
struct DefaultPlanInputs {
  const PlaySide& side;
  const EraTables& era;
  // The league's draft-league size factor (25..100); it scales the pass rush
  // of a draft-league team only.
  double draftLeagueSizeFactor = 100.0;
};

struct DefaultOffenseOutcome {
  // Set when the team was given the single wing as its base formation. A
  // loader that regenerates a plan and then puts back the base formation it
  // kept must put back this one instead, or the single wing is lost again.
  bool singleWingBase = false;
};

// Fills the offensive half of the plan: run percentages, run and pass mix,
// formation choices, options, field-position and special-situation
// adjustments. A base formation of 0 (the editor's "Default Offense") starts
// from formation 1. Same inputs, same plan: no random draws.
DefaultOffenseOutcome GenerateDefaultOffensePlan(TeamGamePlan& plan, const DefaultPlanInputs& inputs);

// Fills the defensive half of the plan with the special-teams attitudes and
// the tight-end cover minimums: call weights, formation choices, the options
// of every situation, formation overrides, field-position and special-
// situation adjustments. A base formation of 0 (the editor's "Default
// Defense") starts from formation 1. No random draws.
void GenerateDefaultDefensePlan(TeamGamePlan& plan, const DefaultPlanInputs& inputs);

// Rewrites all twenty quick defences with the ready-made ones. Leaves
// QuickDefenseMarker alone: the loader sets it itself.
void SetDefaultQuickDefenses(TeamGamePlan& plan);

// Sets every cell of the fourth-down go-for-it table to "Average".
void SetDefaultFourthDownPlan(TeamGamePlan& plan);

}  // namespace fb
