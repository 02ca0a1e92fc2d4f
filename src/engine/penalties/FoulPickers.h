#pragma once
// The pickers of the foul categories. Only CheckForPenalty calls them, after
// it has drawn the candidates (`game.penalty.candidates`) and set
// `PenalizedSide` and `PenaltyDecisionSide`. Each chooses the foul, its
// yards, flags and culprit, asks ShowRefereeDecision and applies the answer.

namespace fb {

class Game;
struct GameEnvironment;

// Fouls during a scrimmage play, a punt, a field goal or an extra-point kick:
// "OFF", and "DEF" with every category CheckForPenalty does not know.
void PickOffensivePenalty(Game& game, GameEnvironment& env);
void PickDefensivePenalty(Game& game, GameEnvironment& env);

// Fouls before the snap ("OFFPRE", "DEFPRE"); these move the ball themselves.
void PickOffensivePreSnapPenalty(Game& game, GameEnvironment& env);
void PickDefensivePreSnapPenalty(Game& game, GameEnvironment& env);
// Kickoff fouls: offside or too many men ("KICK", kicked again), a kick out
// of bounds ("KICKOB", which places the ball), and a return-team foul on a
// punt or kickoff return ("CLIP"). The kick drivers place the ball after the
// first and the last.
void PickKickoffPenalty(Game& game, GameEnvironment& env);
void PickKickOutOfBoundsPenalty(Game& game, GameEnvironment& env);
void PickReturnTeamPenalty(Game& game, GameEnvironment& env);

}  // namespace fb
