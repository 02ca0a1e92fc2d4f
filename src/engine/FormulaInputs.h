#pragma once
// Fills the run and pass formulas' inputs from a game and its environment:
// the situation, both calls, the formations (labels and counts of the
// effective ones, the players of the called lineups), the players with their
// ratings and statistics lines, the pre-play match-ups (`game.matchups`) and
// coverage (`game.coverage`), what game preparation derived
// (`game.prepared`), the weather, and the league's rules and era table. The
// coverage and the match-ups must be current for the calls.
//
// The unfilled-input checks start every input from its unset mark
// (engine/FormulaInputFields.h), so an input the adapter never fills is found
// by the tests rather than taken for a figure.

#include <optional>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/formulas/PassFormula.h"
#include "engine/formulas/RunFormula.h"

namespace fb {

// The run of `game.offense.BallCarrier`, a roster slot of the offence. A
// holder, a kicker, a lineman or a punt-snap runner runs with his own
// statistics; his formation slot is where he stands among slots 1..6 of the
// called lineup, 0 when he stands in none of them.
RunPlayInputs RunPlayInputsFrom(const Game& game, const GameEnvironment& environment);
// The same run written over `inputs`, whatever it held: every input is
// written on every fill (the unfilled-input checks hold it to that), so a
// caller may keep one object for all its runs rather than set a fresh one
// to its defaults first.
void FillRunPlayInputs(RunPlayInputs& inputs, const Game& game, const GameEnvironment& environment);

// Both halves of the pass formulas' inputs; `Inputs()` refers into this
// object, so keep it alive while the formula runs.
struct PassFormulaFigures {
  PassFormulaFigures() = default;
  // For the pass to `game.offense.BallCarrier` thrown by `game.snap.Passer`.
  PassFormulaFigures(const Game& game, const GameEnvironment& environment);
  // `league.OffenseAlternate` points into the object itself.
  PassFormulaFigures(const PassFormulaFigures&) = delete;
  PassFormulaFigures& operator=(const PassFormulaFigures&) = delete;

  PassMatchupFigures matchups;
  PassLeagueFigures league;
  // The offence's alternate seasons while the league plays them; built only
  // then, as setting a table of every slot's defaults on each pass costs more
  // than the rest of the figures.
  std::optional<BySlot<PassAlternateFactors>> offenseAlternate;
  PassFormulaInputs Inputs() const { return {matchups, league}; }
};

// For the pass to `game.offense.BallCarrier` thrown by `game.snap.Passer`.
PassFormulaFigures PassFormulaFiguresFrom(const Game& game, const GameEnvironment& environment);
// The same pass written over `figures`, whatever they held: every figure is
// written on every fill (the unfilled-input checks hold it to that), and
// `league.OffenseAlternate` is set afresh, so a caller may keep one object
// for all its passes.
void FillPassFormulaFigures(PassFormulaFigures& figures, const Game& game, const GameEnvironment& environment);

// The names of the inputs the adapters leave unset for this game; empty when
// they fill every one.
std::vector<std::string> UnfilledRunInputs(const Game& game, const GameEnvironment& environment);
std::vector<std::string> UnfilledPassInputs(const Game& game, const GameEnvironment& environment);

}  // namespace fb
