#pragma once
// The end of a scrimmage snap's books: the play is offered to a replay
// review, its statistics are booked and the chains are moved. A close call
// holds the books back until the challenger has declined it or the review
// has decided it, so the down and distance move exactly once a snap and the
// statistics are booked at most once.

namespace fb {

class Game;
struct GameEnvironment;

// Assesses the close call, lets a computer challenger decide whether to
// challenge, has a challenge that is made decided, books the play and moves
// the chains, and logs a review that was made. The statistics go through the
// environment's post-game records when it has them, else through the
// engine's own booking.
void ChallengesStatisticsAndDowns(Game& game, GameEnvironment& env);

}  // namespace fb
