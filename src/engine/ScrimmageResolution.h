#pragma once
// The resolution of a scrimmage snap: the run formula for a run (a called
// run, an option kept, a fake, a bad snap, a scramble) and the pass formula
// for a pass, each result written into the game. Outside instant mode the
// same play is also resolved, on a copy of the game with a generator of its
// own, against a plain "BASIC" defence, and the difference is kept per play
// as the measure of what the defensive call did.
//
// The play's credits (tacklers, blockers, pass defenders and rushers) are
// asked of the credit routines at the moment the play gives them, so their
// draws fall where the play's own do.

#include <string>

#include "engine/formulas/PassFormula.h"
#include "engine/formulas/RunFormula.h"

namespace fb {

class Game;
class GameFlow;
struct GameEnvironment;

// The run of the snap: the carrier's fumble check, then the yards.
void ResolveRunInSnap(GameFlow& flow);

// A snap's throw: the first one, or the throw to a second receiver after the
// first target was covered ("S"), which is resolved as a "SECONDARY" pass.
enum class PassThrow { First, Secondary };
void ResolvePassInSnap(GameFlow& flow, PassThrow which);

// The formulas' expected figures for the game's calls as they stand (the
// run of `BallCarrier`, or the pass of kind `kind` thrown by `Passer`),
// worked out on a copy of the game with a generator of its own: the game and
// its draws are exactly as they were. With `basicDefence` the defence is
// first put back to a plain "BASIC" call, as the play trace compares.
RunPreviewFigures PreviewRun(const Game& game, const GameEnvironment& env, bool basicDefence = false);
PassOutcomeFigures PreviewPass(const Game& game, const GameEnvironment& env, const std::string& kind,
                               bool basicDefence = false);

// The chance, as a fraction, that `carrier` fumbles on a play of kind
// `playKind` (kFumbleRunPlay, kFumblePassPlay) with the game's calls as they
// stand: the snap's own fumble inputs, with nothing drawn.
double PreviewFumbleChance(const Game& game, const GameEnvironment& env, int carrier, int playKind);

}  // namespace fb
