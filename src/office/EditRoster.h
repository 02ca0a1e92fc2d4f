#pragma once
// The Edit Roster grid: one group of fields of every listed player at once,
// as text cells, one tab per group. Building a tab's grid and storing its
// cells back work on the team loaded in a side; writing the team to its
// files stays the roster screen's. Its ranges are its own and are looser
// than the one-player editor's: a cell outside its range is not stored.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/PlaySide.h"

namespace fb {

enum class EditRosterTab { General, Ratings, Offense, Passing, Defense, Returns, Kicking };
inline constexpr int kEditRosterTabCount = 7;

// `EditTabCode` of each tab, and the tab captions, in tab order.
inline constexpr std::array<std::string_view, kEditRosterTabCount> kEditRosterTabCodes{
    "GENERAL", "RATINGS", "OFFENSE", "PASSING", "DEFENSE", "RETURNS", "KICKING"};
inline constexpr std::array<std::string_view, kEditRosterTabCount> kEditRosterTabCaptions{
    "General", "Ratings", "Offense", "Passing", "Defense", "Returns", "Kicking"};

std::string_view EditRosterTabCode(EditRosterTab tab);
// The cell editor's length limit: names are long, numbers short.
int EditRosterCellLimit(EditRosterTab tab);

// A tab's grid. Column 0 holds the players' short names and is never read
// back; row r of `cells` is the player in `slots[r]`. Widths are in the
// form's units (twips).
struct EditRosterGrid {
  std::vector<std::string> headings;
  std::vector<int> widths;
  std::vector<std::vector<std::string>> cells;
};

// Texts are the records' own (CP1252).
EditRosterGrid BuildEditRosterGrid(const PlaySide& side, const std::vector<int>& slots, EditRosterTab tab);

// One cell that was not stored because its value is outside its range.
struct RefusedEditCell {
  int row = 0;     // index into the slots
  int column = 0;  // 1.. as in the grid
  std::string player;
  std::string heading;
  std::string text;
};

// Stores every row's cells of `tab` that pass their rules, then the rules
// every player gets whatever the tab (total defence, a blank defensive
// position's zero ratings, the base ratings copied from the game ratings).
// Rows beyond `cells` and cells beyond a row read as empty. Returns the
// cells typed out of range, in row and column order: an empty cell, or one
// still showing the stored value, is not listed even when that value is
// outside the column's range.
std::vector<RefusedEditCell> SaveEditRosterGrid(PlaySide& side, const std::vector<int>& slots, EditRosterTab tab,
                                                const std::vector<std::vector<std::string>>& cells);

// The one message that lists the refused cells, or empty when there are
// none.
std::string RefusedEditCellsMessage(const std::vector<RefusedEditCell>& refused);

}  // namespace fb
