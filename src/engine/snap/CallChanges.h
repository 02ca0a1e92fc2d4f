#pragma once
// What the situation and chance make of the call between the huddle and the
// snap: the computer offence's audible against what the defence shows,
// option plays that become runs, the ladder route a receiver runs instead of
// a hitch or an out, and the rare accidents of the snap itself.

namespace fb {

class Game;
struct GameEnvironment;

// A computer offence with audibles left may change its call against what
// the defence shows; a called run so changed becomes a pass.
void ComputerAudible(Game& game, GameEnvironment& env);
// The option plays may turn into a run by the back or the quarterback.
void OptionPlayToRun(Game& game, GameEnvironment& env);
// One medium hitch or out in 300 beyond the 30 becomes a ladder route.
void LadderRoute(Game& game, GameEnvironment& env);
// A dive or trap run the wrong way into the offence's own end zone, a pass
// tipped at the line, and a scrambling quarterback's pitch.
void SnapAccidents(Game& game, GameEnvironment& env);

}  // namespace fb
