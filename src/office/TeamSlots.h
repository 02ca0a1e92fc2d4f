#pragma once
// Which of the league's slots hold a team: the team list's grids, and the
// commands that put a team into a slot, empty a slot or carry a team to
// another slot. Each command that changes several files commits them as one
// operation on the league folder: a failure is told once and leaves every
// file as it was.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Prompt.h"
#include "store/League.h"
#include "store/PlaySide.h"
#include "store/ProgramState.h"
#include "team/TeamLoad.h"

namespace fb {

struct TeamSlotContext {
  ProgramState& program;
  League& league;
  Prompt& prompt;
};

// The load and save context of a team outside any game.
TeamLoadContext TeamSlotLoadContext(TeamSlotContext& context);

bool SlotHoldsTeam(const League& league, int slot);

// The team list shows nine divisions on each of its two tabs (0 and 1).
constexpr int kTeamListGridCount = 9;
// Rows of grid 1..9 on a tab.
int TeamListGridRows(int tab, int grid);
// The slot shown in row `row` (from 0) of a grid; 0 outside the grid.
int TeamListSlot(int tab, int grid, int row);

// The slots of division 1..18 in slot order; empty outside.
std::vector<int> DivisionSlots(int division);

// Won and lost joined by "-", ties added only when there are any; empty for
// a team that has not played.
std::string WonLostText(const TeamRecord& team);

// Whether the team list shows a team's logo file: a picture name of six or
// more characters that names a file of the logo folder itself, and a file of
// at least 50 bytes.
bool TeamListLogoShown(std::string_view name, std::uintmax_t fileBytes);

// Refuses, with its message, a slot that cannot take a new team.
bool CheckCreateTeamSlot(TeamSlotContext& context, int slot);
// A new team in `slot` that owes nothing to the team the side held before:
// no players, a coach with no password, no scouting, and the game plan and
// misc record that the next load fills with their defaults.
void PrepareNewTeam(PlaySide& side, int slot);
// Stages the one record of "CITY" that `slot` owns; a file that ends
// before it is padded with blank records, which read as empty slots.
void StageCity(FolderSession& folder, int slot, const std::string& city);

// The league's lists in memory take a new team once the team information
// editor has written it.
void NoteNewTeam(League& league, const PlaySide& side);

// Asks twice, then empties the slot: its city and its roster file, together.
// A team that has played is refused.
bool EraseTeam(TeamSlotContext& context, int slot);

// Refuses, with its message, a team that cannot be moved: no team in the
// slot, or one that has played.
bool CheckMoveTeam(TeamSlotContext& context, int slot);
// Refuses, with its message, a place the team cannot move to.
bool CheckMoveDestination(TeamSlotContext& context, int destination);
// Carries the team of `from` with all its records to the empty slot `to`:
// the team, its city in both slots and its scheduled games are written
// together.
bool MoveTeam(TeamSlotContext& context, int from, int to);

}  // namespace fb
