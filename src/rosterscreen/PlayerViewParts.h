#pragma once
// How one player view plugs into the player grid's frame: its headings and
// widths from column 6 on, which slots it lists, the position text, the sort
// key and its cells. The frame (PlayerViews.cpp) supplies the common columns
// and the status mark.

#include <string>
#include <string_view>
#include <vector>

#include "rosterscreen/RosterContext.h"
#include "platform/TextGrid.h"

namespace fb {

// The player being listed, as the frame has worked him out.
struct ListedPlayer {
  int slot = 0;
  // Trimmed; a defensive "DE-LB" is taken as "DE-OLB"; when all three are
  // blank the special position is "KR".
  std::string offensive;
  std::string defensive;
  std::string special;
  std::string name;
};

struct ViewEnv {
  RosterContext& context;
  int tab = 0;
  // The view's key: the tab's caption in capitals.
  std::string_view key;
  double screenAspect = 16.0 / 9.0;
};

struct ViewRow {
  std::string position;  // column 3
  std::string sortKey;   // column 1
  // Column 4 when the view shows another name than the frame's ("ALL" shows
  // the full name); empty leaves the frame's `ListedPlayer::name`.
  std::string name;
  std::vector<std::string> cells;  // columns 6 and on
};

struct PlayerViewDef {
  std::string_view key;
  // Appends the view's own columns (6 and on), widths for a window 14,400
  // twips wide. May also change the widths of the common columns 0..5
  // already in `columns` where the view's Part says so.
  void (*columns)(const ViewEnv& env, std::vector<GridColumn>& columns);
  // The row of a player the view lists; false when it does not list him.
  bool (*row)(ViewEnv& env, const ListedPlayer& player, ViewRow& out);
  // The view's own final widths, after the option columns (null: none).
  void (*finalWidths)(const ViewEnv& env, TextGrid& grid);
};

// Widths of the columns several views share.
inline constexpr int kDurabilityColumnWidth = 330;  // "Dur"
inline constexpr int kSeparatorColumnWidth = 120;   // an empty heading
inline constexpr int kValueColumnWidth = 500;       // " Value"

// The cells every view fills the same way: "Dur" (the durability followed by
// "-" or "+" when his condition marks it) and " Value" (the salary in
// thousands).
std::string DurabilityCell(const PlayerBlock& block);
std::string ValueCell(const PlayerBlock& block);

// The statistics set the grid shows (`StatsKind`): the set-up's choice of
// real or replay season.
StatsKindCode ShownStatsKind(const ProgramSetup& setup);
const PlayerStatLine& ShownStats(const ViewEnv& env, int slot);

// The views of the offence, defence and kicking tabs: "QB", "SKILL", "RB",
// "WR/TE", "OL", "DL", "LB", "DB", "KICKING", "RETURNS".
const PlayerViewDef* FindOffenseDefenseView(std::string_view key);
// The views of the special, playing-time, roster and usage tabs: "SPECIAL",
// "PLAY", "ALL", "USAGE-O", "USAGE-S".
const PlayerViewDef* FindOtherPlayerView(std::string_view key);

}  // namespace fb
