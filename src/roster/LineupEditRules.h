#pragma once
// Lineups and depth charts changed by hand: which position codes a depth
// chart takes, which players may do a special-teams job, and how a place or
// a job given to one player takes it from whoever had it. The questions
// around these changes belong to the screens that make them.

#include <string_view>

#include "roster/DepthChart.h"
#include "store/PlaySide.h"

namespace fb {

// The game-day jobs in the order the lineup panel lists them.
enum class SpecialTeamsRole {
  FieldGoalKicker = 1,
  KickoffKicker,
  Punter,
  PuntReturner,
  SecondPuntReturner,
  KickReturner1,
  KickReturner2,
  KickReturner3,
  LongSnapper,
  Holder,
};
constexpr int kSpecialTeamsRoleCount = 10;

// The offensive formations that share the quarterback of formation 1: a new
// starter there starts in all of them. The last two formations keep theirs.
constexpr int kLastSharedQuarterbackFormation = 11;

// Whether a player whose (trimmed) position code is `code` belongs on
// `chart` without being asked about; offensive codes for charts QB to
// Tackle, defensive codes for the rest.
bool AcceptedOnDepthChart(DepthChart chart, std::string_view code);

// Whether the player may do `role` (1..10) without being asked about.
bool FitsSpecialTeamsRole(const PlayerRecord& player, int role);

// Gives `player` rank `rank` (1..10) of `chart`: whoever held that rank
// leaves the chart, and the player leaves any other rank of it.
void SetDepthRank(PlaySide& side, DepthChart chart, int rank, int player);

// The player whose own assignment in the formation is `slot`; the highest
// slot number when several hold it, 0 when nobody does.
int OffenseSlotStarter(const PlaySide& side, int formation, int slot);
int DefenseSlotStarter(const PlaySide& side, int formation, int slot);

// Makes `slot` of the formation `player`'s own place: whoever stands there
// now and whoever else is assigned to it lose their assignment in that
// formation. A quarterback set in formation 1 takes slot 6 of every
// formation up to kLastSharedQuarterbackFormation the same way. The lineups
// follow the assignments at the next BuildGameLineups.
void AssignOffenseSlot(PlaySide& side, int formation, int slot, int player);
void AssignDefenseSlot(PlaySide& side, int formation, int slot, int player);

// A substitution for the rest of a game only: `player` stands at `slot` of
// the formation's game lineup and leaves any other place of it; nobody's own
// assignment changes.
void SubstituteOffense(PlaySide& side, int formation, int slot, int player);
void SubstituteDefense(PlaySide& side, int formation, int slot, int player);

// Gives `player` job `role` (1..10), taking it from its holder, along with
// the jobs that do not go with it: a kicker neither holds nor snaps, a punter
// does not snap, a long snapper neither holds, kicks nor punts, a holder
// neither snaps nor kicks. A kick returner leaves his other returner place.
void AssignSpecialTeamsRole(PlaySide& side, int role, int player);

}  // namespace fb
