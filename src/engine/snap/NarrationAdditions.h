#pragma once
// The pieces of play-by-play a snap adds to a play's script beyond the
// narration of the play itself: where a thrown flag is mentioned, the flag
// picked up, the end of a period with the score, and the call on a gain of
// exactly the distance, which also settles whether it was enough.

namespace fb {

class Game;
struct GameEnvironment;

// Before the snap is narrated: the sack narration's second rusher and
// announcer's name, and the pre-snap foul narration's mark, belong to the
// last play.
void ResetSnapNarrationScratch(Game& game);

// A flag was thrown: picks the line `FlagLine` at which the script mentions
// it (0 when the flag stands for nothing the script tells, or on a try).
// On a run or a pass a late flag, told on the last line, also marks the
// play as one that may draw a celebration foul (`FlagPlacementDraw`,
// `CelebrationMoment`).
void PlaceFlagInNarration(Game& game, GameEnvironment& env);

// The officials pick the flag up: a line of its own, and a line of the
// play at which the flag was seen.
void AddFlagPickedUpPhrase(Game& game, GameEnvironment& env);

// ", end of the first quarter" and its kin on `PeriodEndText`, while that is
// still short.
void AppendEndOfPeriodPhrase(Game& game, GameEnvironment& env);

// The score, leader first, on `PeriodEndText`; once a play at most.
void AppendScoreLine(Game& game, GameEnvironment& env);

// The play gained exactly `YardsToGo`: a first-down line, or a measurement
// that ends short or good; sets `MeasureResult` ("AUTOMATIC", "SHORT" or
// "GOOD") whenever it adds anything.
void AddFirstDownComment(Game& game, GameEnvironment& env);

}  // namespace fb
