#pragma once
// The checks and upgrades a team's game plan gets each time the team is
// loaded. Later versions of the program added fields to the plan, each
// guarded by a marker byte; a plan whose marker is missing gets that field
// group's defaults, and a plan never saved (all zeros) gets every default,
// a freshly generated plan among them.
//
// The team load runs the stages below at its own steps, in this order,
// between the other work it does. Each stage returns true when the plan
// must be written to FbGameplan right away, with every change made so far
// in the load; everything else reaches the disk when the team is saved.
//
// Note that the order of the stages, and of the steps inside each, must not
// change: later steps read what earlier ones wrote.

#include <functional>
#include <vector>

#include "store/EraTable.h"
#include "store/PlaySide.h"

namespace fb {

// Every upgrade a load can apply, named by the field group it fills.
enum class PlanUpgrade {
  CoverReceivers,
  CoverTightEnd,
  UniformPictures,
  CoachPicture,
  FlexFormations,
  SpecialFormations,
  NickelRunWeights,
  FreeSafetySlots,
  OtherTwoBackSet,
  LineupsBuilt,
  PlanGenerated,
  OldEraOffense,
  DefensePlan,
  RunMix,
  FieldPictures,
  WorkloadDurability,
  SwapOptions,
  DefenseSpecialCell,
  NextGameAdjustments,
  FourthDownPlan,
  QuickDefenses,
  FormationNumbering,
  ReceiverLimits,
  TeamFont,
  HistoricalSides,
};

// Work of other parts of the team load that some upgrades start. Every
// member must be set. The load switches the game off around these calls, as
// around the default-plan generators, so they behave as outside a game.
struct PlanLoadServices {
  // Depth charts, a fresh set of lineups and the players' copies of them.
  std::function<void(PlaySide&)> buildLineups;
  // The same, filled for a neutral situation, leaving formation 1 selected.
  std::function<void(PlaySide&)> rebuildNeutralLineups;
  // The stadium's field pictures for the plan.
  std::function<void(PlaySide&)> assignFieldPictures;
  // Durability qualifiers of the team's players derived from their workload.
  std::function<void(PlaySide&)> deriveWorkloadDurability;
};

struct PlanLoadContext {
  PlaySide& side;  // its team record, roster, lineups and `plan`
  const EraTables& era;
  double draftLeagueSizeFactor = 100.0;
  bool playoffFolder = false;
  PlanLoadServices services;
};

// The upgrades whose results must reach the disk at once, before the rest
// of the load goes on.
constexpr bool WritesAtOnce(PlanUpgrade upgrade) {
  return upgrade == PlanUpgrade::FlexFormations || upgrade == PlanUpgrade::SpecialFormations ||
         upgrade == PlanUpgrade::NickelRunWeights || upgrade == PlanUpgrade::DefensePlan ||
         upgrade == PlanUpgrade::RunMix;
}

// Whether the plan as read lacks any mark of an upgrade that writes at once:
// a load that finds one keeps a copy of the side to put back should that
// write's commit fail. It errs towards true.
bool PlanLacksAnUpgradeWrittenAtOnce(const TeamGamePlan& plan);

// What one load did to the plan.
struct PlanLoadLog {
  std::vector<PlanUpgrade> applied;  // in the order they ran
  // Lineups were built from scratch in this load; the renumbering of the
  // formations then leaves them alone.
  bool lineupsBuilt = false;
};

// Right after the plan is read: coverage defaults and picture names.
void RepairPlanAfterRead(PlanLoadContext& context, PlanLoadLog& log);

// Flex formations, special formations and nickel RUN weights.
bool UpgradePlanFlexAndTables(PlanLoadContext& context, PlanLoadLog& log);

// Base formations in range, free-safety slots, two-back set levels.
void RepairPlanRanges(PlanLoadContext& context, PlanLoadLog& log);

// Stack formations on long third and fourth downs, lineups for a new plan,
// the default plans, and the rescaled run mix.
bool UpgradePlanDefaults(PlanLoadContext& context, PlanLoadLog& log);

// The stadium's field pictures, once.
void AssignPlanFieldPictures(PlanLoadContext& context, PlanLoadLog& log);

// Durability qualifiers from workload, once (never for recent seasons or in
// a playoff folder).
void UpgradePlanWorkloadDurability(PlanLoadContext& context, PlanLoadLog& log);

// Swap options, single cells and small tables, the quick defences, the
// formation renumbering with its lineup shifts, and the formation choices
// limited by the receivers on the roster.
void UpgradePlanTables(PlanLoadContext& context, PlanLoadLog& log);

// The team font and, for seasons before 1980, the historical sides.
void RepairPlanFontAndSides(PlanLoadContext& context, PlanLoadLog& log);

// Every stage in order, for a team whose other records are already in the
// side; `writeAtOnce` gets the plan after each stage that asks for it, so
// the disk ends up as the staged writes of a full load leave it.
void RunPlanLoadUpgrades(PlanLoadContext& context, PlanLoadLog& log,
                         const std::function<void(const TeamGamePlan&)>& writeAtOnce);

}  // namespace fb
