#pragma once
// The limits a called play must keep whoever calls it: the screen's panels
// and a remote player's message are held to the same field-position and
// platoon rules, so a peer can never call what the local panel refuses.

#include <optional>
#include <string>
#include <string_view>

namespace fb {

class Game;

// The defensive backs of a defensive formation; 0 for one out of range.
int DefensiveBacks(int formation);

// Why the offence may not run `call` (a pass with its `route`) from where
// the ball is; nothing when it may. The message is also the caption of its box.
std::optional<std::string> OffensiveFieldLimit(int ballSpot, std::string_view call, std::string_view route);

// Why the platoon of `formation` may not play the defensive `call` at the
// snap, with `runSupport` the free safety's run-support mark; nothing when it
// may.
std::optional<std::string> DefensivePlatoonLimit(int formation, std::string_view call, int runSupport);

// The same two checks for the calls stored in the game.
std::optional<std::string> OffensiveCallLimit(const Game& game);
std::optional<std::string> DefensiveCallLimit(const Game& game);

}  // namespace fb
