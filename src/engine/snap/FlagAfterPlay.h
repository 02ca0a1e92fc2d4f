#pragma once
// The penalty flag of a scrimmage play, decided once the play is resolved:
// the odds of an offensive and a defensive foul, whether a flag flew and the
// situations that wave it off, the fouls the narration itself showed, the
// side the flag is against, and the facemask the officials missed. The flag
// is assessed later, after the clock has run (CheckForPenalty).

namespace fb {

class Game;
struct GameEnvironment;

// The odds of the snap, per 1000 snaps, kept from the first decision to the
// category drawn once the narration has been built.
struct FlagOdds {
  int OffensePenaltyOdds = 0;
  // The defence's own odds until FoulChances ends; then the total of both,
  // from which the category is drawn.
  int DefensePenaltyOdds = 0;
};

// Sets the odds and throws the flag on a draw of 1000 below their total. A
// draft-league team's penalty setting is put back to the average first: its
// players' marks count instead.
void FoulChances(Game& game, GameEnvironment& env);

// Waves the flag off where the play leaves no foul worth calling, and draws
// the offsetting fouls that replay the down.
void DecideFlag(Game& game, GameEnvironment& env);

// The fouls the narration showed (a ball thrown away, interference, a late
// hit on the passer, a facemask), then the second round of waving off.
void ForceFoulsAfterPlay(Game& game, GameEnvironment& env);

// "OFF" or "DEF" for a flag on the play; a forced foul names its own side.
void SetFoulCategory(Game& game, GameEnvironment& env);

// A facemask that drew no flag is told, and marked as missed.
void NarrateMissedFacemask(Game& game, GameEnvironment& env);

}  // namespace fb
