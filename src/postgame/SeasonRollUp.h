#pragma once
// A finished game carried into the season records of its two teams in
// memory, before the team save writes them: the players' game highs (after
// every game), and after a league game the players' games, usage counters
// and replay-season lines, the standings and split records, the teams'
// period scores, downs, challenges, possession and season totals, and their
// rating points.

namespace fb {

class Game;
struct GameEnvironment;

// Every game: each taking-part player's game highs and last game.
void RecordGameHighs(Game& game);

// League games, in this order.
void RollUpPlayers(Game& game);
void UpdateStandings(Game& game, const GameEnvironment& env);
void UpdateTeamTotals(Game& game);
void UpdateRatingPoints(Game& game);

// The rating one game earns `side`: even at 50, half the margin's points up
// or down, a win over a winning opponent worth more, the road's bonus, and
// the opponent's own rating so far. A game booked from another copy of the
// league earns the same.
double GameRating(const Game& game, int side);

}  // namespace fb
