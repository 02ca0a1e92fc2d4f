#pragma once
// "GAME-COMING": everything the client needs to follow the game, sent once
// when the host's user has chosen the side the client coaches: a header with
// the situation, both sides' lineups and jobs, then both teams' records and
// every player's eleven records, side 1 first. The coaches' passwords never
// travel: the password text and its hash are zero in every coach record
// sent. "SCOREBOARD": the clock, the score and the drive.

#include <optional>
#include <string>
#include <string_view>

#include "engine/Game.h"

namespace fb {

inline constexpr int kGameComingPlayersAt = 30860;  // offset of side 1's player 1
inline constexpr int kGameComingBlockBytes = 1100;

// Builds the message from the host's game. As the layout's own clamps ask,
// a negative ball spot and lineup entries above 100 are first set to 0 in
// the host's game.
std::string BuildGameComing(Game& game, int remoteSide, int hostSide, bool twoPointConversions);

struct GameComingHeader {
  int RemoteSide = 0;
  int HostSide = 0;
  int TwoPointConversions = 0;
};

// Rebuilds the client's own session game from the message: both sides'
// teams, players, lineups and jobs and the situation. Nullopt, the game
// untouched, for a message whose sides, teams, slots or texts no host could
// have sent.
std::optional<GameComingHeader> ApplyGameComing(std::string_view message, Game& game);

std::string BuildScoreboard(Game& game);
// Nullopt, the game untouched, for a scoreboard out of range.
bool ApplyScoreboard(std::string_view message, Game& game);

// "UPDATESPECIAL": five (slot, side) pairs and the current-game lines of
// their players, stored into the client's game; a pair of no player is 0
// and 0 and its line is skipped. False, the game untouched, for a pair out
// of range.
bool ApplyUpdateSpecial(std::string_view message, Game& game);

}  // namespace fb
