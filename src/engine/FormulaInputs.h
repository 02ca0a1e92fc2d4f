#pragma once
// Fills the run and pass formulas' inputs from a game: the situation, both
// calls, the called formations, the players and their statistics lines, the
// pre-play match-up totals (`game.matchups`, `game.coverage`) and what game
// preparation derived (`game.prepared`). The match-ups must have been
// computed for the current calls; the league around the game comes from a
// `FormulaLeague`. Usage levels of receivers and runners, play-analysis
// target counts and alternate-reality factors are not kept by the game and
// keep their neutral defaults for the caller to set.

#include <string>

#include "engine/Game.h"
#include "engine/formulas/PassFormula.h"
#include "engine/formulas/RunFormula.h"
#include "store/EraTable.h"
#include "store/LeagueRules.h"

namespace fb {

// The league, rules, park and weather of the game.
struct FormulaLeague {
  explicit FormulaLeague(const EraTables& eraTables, const LeagueRulesRecord* leagueRules = nullptr)
      : era(eraTables), rules(leagueRules) {}

  const EraTables& era;
  const LeagueRulesRecord* rules = nullptr;  // null: every rule option off
  double ParkHomeAdvantage = 0;              // the game park's figure
  std::string WindDirection;                 // "+" with the offence, "-" against, "" calm
  double WindSpeed = 0;
  double WeatherFactor = 0;  // 0 fair, down to -1.5 in heavy precipitation
};

RunnerLine RunnerLineFrom(const PlayerStatLine& line);

// The carrier is the player in `carrierFormationSlot` (1..6) of the
// offence's called formation.
RunPlayInputs RunPlayInputsFrom(const Game& game, int carrierFormationSlot, const FormulaLeague& league);

// Both halves of the pass formulas' inputs; `Inputs()` refers into this
// object, so keep it alive while the formula runs.
struct PassFormulaFigures {
  PassMatchupFigures matchups;
  PassLeagueFigures league;
  PassFormulaInputs Inputs() const { return {matchups, league}; }
};

// For the pass to `game.offense.BallCarrier` thrown by `game.snap.Passer`.
PassFormulaFigures PassFormulaFiguresFrom(const Game& game, const FormulaLeague& league);

struct GameEnvironment;

// The game's own league, rules, park and weather; the carrier is
// `BallCarrier`, found in the called formation's skill slots.
RunPlayInputs RunPlayInputsFrom(const Game& game, const GameEnvironment& env);
PassFormulaFigures PassFormulaFiguresFrom(const Game& game, const GameEnvironment& env);

}  // namespace fb
