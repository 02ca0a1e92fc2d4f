#pragma once
// Zeroing a league's replayed season: every team's and player's season
// figures, results, leaders, box scores, scouting logs, the injury history
// and the schedule's results. League Tools runs it on the current league;
// the playoff folder creation and league modelling run it on a new folder.

#include "team/TeamLoad.h"

namespace fb {

enum class ResetMode {
  Season,           // League Tools and league modelling
  PlayoffCreation,  // a new playoff folder: keeps the regular season's usage first
};

// `ResetStats` on the league folder of `load` (whose rules, cities, parks,
// era and prompt belong to that folder). Returns false when a team could not
// be loaded or saved (told through the prompt); file removals and
// truncations from the box scores on go on past errors, as a reset must not
// stop half-way for a file that is already gone.
bool ResetStats(TeamLoadContext& load, ResetMode mode);

}  // namespace fb
