#pragma once
// A player's strength at one lineup slot, and the per-formation strength
// tables that the run and pass formulas and the match-up displays read.
// Ratings describe a player at his own position; standing elsewhere, or
// playing hurt or tired, costs him by how far he is from home.

#include "store/PlaySide.h"

namespace fb {

// The three defensive ratings of a player's alternate-reality season, which
// replace his stored ones while the league plays the alternate reality.
struct AlternateDefenseRatings {
  int runDefense = 0;
  int passDefense = 0;
  int passRush = 0;
};

// What besides the side decides a player's effective ratings.
struct EffectiveRatingContext {
  // While the player window is shown the flex formations keep their own
  // labels, and its "Playing Tired" box weakens whoever is rated.
  bool playerWindowShown = false;
  bool playingTiredChecked = false;
  // By player slot; set while the league plays the alternate reality.
  const BySlot<AlternateDefenseRatings>* alternateRatings = nullptr;
};

// Whole numbers, never negative. A blocker has only the run and pass
// ratings; the slot-fit result comes along because every caller wants it
// next.
struct EffectiveRatings {
  int EffectiveRunRating = 0;     // run defence, or run block
  int EffectivePassRating = 0;    // pass defence, or pass block
  int EffectivePassRush = 0;      // defenders only
  int EffectiveTotalDefense = 0;  // defenders only
  bool inPosition = true;
  int slotTableFormation = 0;  // whose slot labels apply, after the flex choice
};

// `playerSlot` 1..75 of `side` standing at `formationSlot` 1..11 of
// defensive `formation` 0..16 (offensive 0..13 for a blocker). An empty
// player slot (0) rates all zeros.
EffectiveRatings ComputeDefenderRatings(const PlaySide& side, int playerSlot, int formation, int formationSlot,
                                        const EffectiveRatingContext& context = {});
EffectiveRatings ComputeBlockerRatings(const PlaySide& side, int playerSlot, int formation, int formationSlot,
                                       const EffectiveRatingContext& context = {});

// What CalculateFormationRatings reads of the game beyond the side.
struct FormationRatingContext {
  EffectiveRatingContext ratings;
  // Outside a game the coverage unit may take hurt and inactive players.
  bool gameInProgress = false;
  // The current offensive alignment: 7, the single wing, lets a plan that
  // always uses it count the quarterback's blocking too.
  int offenseAlignment = 0;
};

inline constexpr int kSingleWingAlignment = 7;
inline constexpr int kCoverageUnitSize = 3;

// Rebuilds side.formationRatings whole from the side's current lineups.
void CalculateFormationRatings(PlaySide& side, const FormationRatingContext& context = {});

}  // namespace fb
