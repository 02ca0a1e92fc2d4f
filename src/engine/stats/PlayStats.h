#pragma once
// Booking one scrimmage play that stands into the statistics of the game in
// progress: the players' game set, the by-kind breakdowns (replay season and
// game), the defenders' coverage and missed-tackle counters, the red-zone
// counters, the side tallies and the game's text records.

#include <string_view>

namespace fb {

class Game;
struct GameEnvironment;

// Runs once per play that stands, after the play has been resolved (yards,
// pass result, fumble, the credited players, the penalty) and before the
// new spot, down and distance are set. A kick reaches it only when blocked.
void UpdatePlayStats(Game& game, GameEnvironment& env);

// The element of a by-kind breakdown that a call is booked at: runs 1..7
// ("DIVE" .. "PITCH", 7 any other), passes 1..6 ("SCREEN" .. "BOMB", 6 any
// other).
int RunKindIndex(std::string_view call);
int PassKindIndex(std::string_view call);

}  // namespace fb
