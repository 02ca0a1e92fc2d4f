#pragma once
// The base platoons each team starts a series with, and the pre-game point
// spread.

#include <string>

#include "engine/GameState.h"
#include "roster/EffectiveRatings.h"
#include "store/LeagueRules.h"
#include "store/ParksFile.h"

namespace fb {

class Game;

// Platoon values the game screens read beside the calls.
struct PlatoonState {
  int PreviousOffenseFormation = 1;
  int PreviousDefenseFormation = 1;
  // The defensive call as the play-result display shows it.
  std::string ShownDefensivePlayCall = "BASIC";
  std::string ShownCoverageKind = "MAN";
  std::string ShownCoverageDepth = "NORMAL";
  std::string ShownCoverageSpread = "NORMAL";
};

inline constexpr int kWishboneAlignment = 8;

// Does nothing in the "EXTRAPOINTDEFENSE" box.
void SelectActivePlatoons(Game& game, const LeagueRulesRecord& rules);

// 0 no favourite, 1 the visitor, 2 the home team.
struct GameLine {
  int LineFavorite = 0;
  int LinePoints = 0;
};

// From the teams in sides 1 and 2 and the home team's park.
GameLine ComputeGameLine(const Game& game, const LeagueRulesRecord& rules, const ParkTable& parks);

}  // namespace fb
