#pragma once
// The narration driver: the play's cast and blitz flags, the phrase draw, the pre-snap
// sections, the builder of the play's kind and the end of a run or a pass.
// Each builder decides the facts of its part of the play from the game's
// generator in every display setting, then tells them in words drawn from
// the game's narration generator.

namespace fb {

class Game;
struct GameEnvironment;
struct PhraseTable;

// The script of the play just resolved; `phrases` is the table its wording
// is drawn from.
void BuildPlayNarration(Game& game, GameEnvironment& env, const PhraseTable& phrases);

}  // namespace fb
