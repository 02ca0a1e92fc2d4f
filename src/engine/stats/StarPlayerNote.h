#pragma once
// The star-player note after a booked play: a milestone of the game or the
// season, a season high, a longest play of the season, a first interception,
// a forced fumble or a bad day of the play's main player; and the internet
// message that carries the note to the opponent.

#include <optional>
#include <string>
#include <string_view>

#include "engine/GameHost.h"

namespace fb {

class Game;
struct GameEnvironment;

// Builds the note of the play just booked, drawing from the game's
// generator; marks the season highs noted in the game. An empty note has
// slot and side 0 or a text of 3 characters or fewer.
StarNote BuildStarPlayerNote(Game& game, GameEnvironment& env);

// "STAR-PLAYER-DATA": 124 characters.
std::string EncodeStarPlayerMessage(const StarNote& note);
// Nullopt for a message that is not one, or names a slot outside 1..75 or a
// side outside 1..2.
std::optional<StarNote> DecodeStarPlayerMessage(std::string_view message);

}  // namespace fb
