#pragma once
// The roster screen's tools that change who is on the team and what it has
// recorded: delete, release (one, several or all), reset the replay season,
// the inactive mark of several players at once, and the games each player
// is scheduled to sit out. They work on the team loaded in one side; a tool
// that writes commits the team and the free-agent pool as one operation on
// the league folder, and a failure leaves the side and the files as they
// were.

#include <string>
#include <vector>

#include "platform/Prompt.h"
#include "store/PlaySide.h"
#include "team/TeamLoad.h"

namespace fb {

struct PlayerToolContext {
  PlaySide& side;
  // How the team is saved and loaded again; the tools join the save to
  // their own operation on the folder. Its prompt answers every question.
  TeamLoadContext load;
  // The screen works on a side of a running game.
  bool duringGame = false;
};

// The slot holds a player of the side's team.
bool OnTeam(const PlaySide& side, int slot);

// "&Delete Player": the highlighted player leaves the league; the change
// stays in memory until the team is saved. A player who has played in the
// replay season is refused, and the screen then stays as it is.
enum class DeleteOutcome { Deleted, Kept, HasPlayed };
DeleteOutcome DeletePlayer(PlayerToolContext& tools, int selectedSlot);
// "&Release Player": the highlighted player goes to the free-agent pool.
bool ReleasePlayer(PlayerToolContext& tools, int selectedSlot);
// "&Release All Players": every player of the team goes to the pool and the
// team is loaded again.
bool ReleaseAllPlayers(PlayerToolContext& tools);
// "R&eset Stats": the replay season of the players and the team starts
// again from nothing; the team is loaded again.
bool ResetStats(PlayerToolContext& tools);

// Several players at once, in the order given.
enum class PlayerGroupAction { MakeInactive, MakeActive, Delete, Release };

// The question of `action` for `count` players, which is also its title.
std::string PlayerGroupQuestion(PlayerGroupAction action, int count);
// The name a player is listed by: first name, a blank, last name.
std::string PlayerListName(const PlaySide& side, int slot);
// Asks, then applies `action` to `slots`. True when anything changed.
bool ApplyToPlayers(PlayerToolContext& tools, PlayerGroupAction action, const std::vector<int>& slots);

// The games-off table: one row per listed player, games 1..kGamesOffEntries.
struct GamesOffRow {
  int slot = 0;
  // The position as the roster grid shows it.
  std::string position;
};
// Heading of column 0 (the players) or of game column 1..20.
std::string GamesOffHeading(int column);
std::string GamesOffPlayerText(const PlaySide& side, const GamesOffRow& row);
std::string GamesOffCellText(const PlaySide& side, int slot, int game);
// A click on a game: off becomes available, anything else off.
void ToggleGameOff(PlaySide& side, int slot, int game);
// "Clear": asks, then every listed player is available for every game.
bool ClearGamesOff(Prompt& prompt, PlaySide& side, const std::vector<GamesOffRow>& rows);

}  // namespace fb
