#pragma once
// Punt, field goal or play on: a word that every rule that holds overwrites,
// so later rules win. Runs on every scrimmage snap that reaches it, not on a
// conversion try.

#include "engine/CallWord.h"

#include "engine/calls/CallValues.h"

namespace fb {

class Game;
struct GameEnvironment;

// True when the call ended in a kick ("PT", "PUNTQUICK", "FIELDGOAL") or in
// the timeout before a field goal ("TIME-OFFENSE"; the clock value it is
// called at, `TimeoutCallAt`, goes to the snap as the seconds to run off first,
// `TimeoutRunoffChoice`). The
// play box moves to the kick; `PlayKind` 3 or 4 is set in every mode, and only
// the field's redraw waits for a screen.
bool DecideKick(Game& game, GameEnvironment& env, OffenseCallValues& call);

// The steps in their order, each a rule list of its own so that a test can
// script one of them. Each reads and rewrites the word ("FG", "PT" or "").
void EarlyEraQuickKick(Game& game, GameEnvironment& env, const OffenseCallValues& call, CallWord& word);
// Rules 1-11, the in-range rules (F1-F9, G1-G15) and the out-of-range rules;
// R is redrawn late in the game and raised to 35 here.
void FourthDownDecision(Game& game, GameEnvironment& env, OffenseCallValues& call, CallWord& word);
void PuntSecondThoughts(Game& game, GameEnvironment& env, const OffenseCallValues& call, CallWord& word);
// C1-C20.
void CommonKickRules(Game& game, GameEnvironment& env, const OffenseCallValues& call, CallWord& word);
bool CarryOutKickDecision(Game& game, GameEnvironment& env, const OffenseCallValues& call, CallWord& word);

}  // namespace fb
