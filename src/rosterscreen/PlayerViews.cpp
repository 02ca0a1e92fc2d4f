#include "rosterscreen/PlayerViews.h"

#include <algorithm>
#include <cctype>

#include "platform/TextTrim.h"
#include "postgame/FixedColumnText.h"
#include "rosterscreen/PlayerViewParts.h"

namespace fb {

namespace {

// The views' widths are those of a window this wide.
constexpr double kDesignFormWidth = 14400;
// Screens squarer than this (4:3) get a shorter name and value column, and a
// little more width on top of the shape correction.
constexpr double kPlayerViewsNarrowScreenAspect = 1.3;
constexpr double kNarrowScreenWidening = 1.05;
// The screen shape the widths were drawn for (16:9).
constexpr double kDesignScreenAspect = 1.77;

// The grid is prepared with this many columns and keeps them where no view
// lays out its own.
constexpr int kPreparedColumnCount = 14;
constexpr int kPlayerViewsFirstViewColumn = 6;
constexpr std::size_t kStatusColumn = 2;
constexpr std::size_t kPlayerViewsPositionColumn = 3;
constexpr std::size_t kPlayerViewsNameColumn = 4;
constexpr std::size_t kPlayerViewsAgeColumn = 5;

constexpr int kStatusWidth = 540;
constexpr int kAgeWidth = 360;
constexpr int kPlayerViewsNarrowNameWidth = 680;
constexpr int kPlayerViewsNarrowValueWidth = 480;

// A meter at or above this reads as fresh and earns no mark.
constexpr double kFreshMeterMark = 99.5;
constexpr std::uint8_t kDurabilityMinusMark = 99;
constexpr std::uint8_t kDurabilityPlusMark = 101;
// A row that its view gives no key sorts as this, so that the default sort
// on the key column places it the same way every time.
constexpr std::string_view kPlayerViewsNoSortKey = "0";

std::string PlayerViewsUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// The playing-time and usage views leave out the age and have no value
// column.
bool ViewWithoutValue(std::string_view key) { return key == "PLAY" || key == "USAGE-O" || key == "USAGE-S"; }

const PlayerViewDef* FindPlayerView(std::string_view key) {
  if (const PlayerViewDef* view = FindOffenseDefenseView(key)) return view;
  return FindOtherPlayerView(key);
}

void AddCommonColumns(std::string_view key, std::vector<GridColumn>& columns) {
  columns.assign(kPlayerViewsFirstViewColumn, GridColumn{});
  columns[kStatusColumn] = {"Status", kStatusWidth};
  columns[kPlayerViewsPositionColumn] = {"Pos", key == "QB" ? 350 : (key == "ALL" || key == "PLAY") ? 900 : 650};
  columns[kPlayerViewsNameColumn] = {"Player", key == "QB" ? 800 : key == "ALL" ? 1800 : 1200};
  columns[kPlayerViewsAgeColumn] = {"Age", kAgeWidth};
}

// The name the grid shows: "Last,F" as loaded, an initial-first form turned
// round, and "Noname" written into the player's names when he has none, so
// that the screens that pick him by name find one.
std::string DisplayName(PlaySide& side, int slot) {
  std::string& shortName = side.shortNames[slot];
  if (TrimBlanks(shortName).empty()) {
    shortName = "Noname";
    side.players[slot].player.shortName = shortName;
    side.lastNames[slot] = shortName;
    return shortName;
  }
  if (shortName.size() >= 2 && shortName[1] == '.') return shortName.substr(2) + "," + shortName.substr(0, 1);
  return shortName;
}

ListedPlayer ListPlayer(PlaySide& side, int slot) {
  const PlayerRecord& p = side.players[slot].player;
  ListedPlayer listed;
  listed.slot = slot;
  listed.offensive = std::string(TrimBlanks(p.offensePosition));
  listed.defensive = std::string(TrimBlanks(p.defensePosition));
  listed.special = std::string(TrimBlanks(p.specialTeamsPosition));
  if (listed.defensive == "DE-LB") listed.defensive = "DE-OLB";
  if (listed.offensive.empty() && listed.defensive.empty() && listed.special.empty()) listed.special = "KR";
  listed.name = DisplayName(side, slot);
  return listed;
}

int Scaled(int width, double factor) { return static_cast<int>(NearestWhole(width * factor)); }

}  // namespace

std::string DurabilityCell(const PlayerBlock& block) {
  std::string text = std::to_string(block.depth.durabilityRating);
  if (block.depth.durabilityQualifier == kDurabilityMinusMark) text += '-';
  if (block.depth.durabilityQualifier == kDurabilityPlusMark) text += '+';
  return text;
}

std::string ValueCell(const PlayerBlock& block) { return std::to_string(block.player.salary); }

StatsKindCode ShownStatsKind(const ProgramSetup& setup) {
  return setup.record.RosterStatsChoice == static_cast<int>(StatsKindCode::ReplaySeason) ? StatsKindCode::ReplaySeason
                                                                                         : StatsKindCode::RealSeason;
}

const PlayerStatLine& ShownStats(const ViewEnv& env, int slot) {
  return PlayerStats(env.context.side, ShownStatsKind(env.context.program.setup), slot);
}

std::string PlayerStatusMark(const RosterContext& context, int slot) {
  if (slot < 1 || slot > kMaxPlayerSlot) return {};
  const PlaySide& side = context.side;
  const PlayerBlock& block = side.players[slot];
  const int injuryGames = block.player.injuryGames;
  const int playsOut = side.playsOut[slot];
  const bool inGame = context.program.GameInProgress;

  // Each mark that applies replaces the ones before it.
  std::string mark;
  if (playsOut > 0) mark = "  Inj-?";
  if (block.player.status == kInactiveListMark) mark = "  I/A";
  if (injuryGames > 0) mark = inGame ? "  Out" : "  Inj-" + std::to_string(injuryGames);
  if (injuryGames == 1) mark += block.depth.injuryStatus;
  const int nextGame = side.team.won + side.team.lost + side.team.tied + 1;
  if (nextGame >= 1 && nextGame <= kGamesOffEntries &&
      block.depth.gamesOff[static_cast<std::size_t>(nextGame - 1)] == kGameOffMark)
    mark = "  Off";
  if (inGame && injuryGames == 0) {
    const std::string_view letter = TrimBlanks(block.depth.injuryStatus);
    if (!letter.empty() && playsOut > 0) {
      if (letter == "P" || letter == "Q" || letter == "D")
        mark = "  Inj-" + std::string(letter);
      else if (letter == "R")
        mark = "Temp-" + std::to_string(playsOut);
      else
        mark = "  Inj";
    }
  }
  if (side.scheduledRest[slot] == 1) mark = "  Off";
  const double meter = side.fatigueMeter[slot];
  if (mark.empty() && meter < kFreshMeterMark) mark = "   " + std::to_string(static_cast<long long>(meter + 0.5)) + "%";
  if (inGame && context.game != nullptr &&
      context.game->tables.EjectedPlayers.OrNone(context.sideNumber).OrNone(slot) == 1)
    mark = "Eject";
  return mark;
}

TextGrid BuildPlayerView(RosterContext& context, int tab, const PlayerViewFrame& frame) {
  const ProgramSetupRecord& setup = context.program.setup.record;
  PlaySide& side = context.side;
  const bool playerTab = tab >= 0 && tab < kRosterPlayerViewCount;
  const std::string key =
      playerTab ? PlayerViewsUpper(kRosterTabCaptions[static_cast<std::size_t>(tab)]) : std::string();
  const PlayerViewDef* view = playerTab ? FindPlayerView(key) : nullptr;
  ViewEnv env{context, tab, key, frame.screenAspect};
  const bool narrow = frame.screenAspect < kPlayerViewsNarrowScreenAspect;
  const bool valueColumn = !ViewWithoutValue(key);

  TextGrid grid;
  grid.fixedForeColor = side.misc.primaryColor;
  grid.fixedBackColor = side.misc.secondaryColor;

  // Headings and widths: the common columns, the view's own, then what the
  // frame decides over every view.
  AddCommonColumns(key, grid.columns);
  if (view != nullptr)
    view->columns(env, grid.columns);
  else
    grid.columns.resize(kPreparedColumnCount);
  if (narrow) grid.columns[kPlayerViewsNameColumn].width = kPlayerViewsNarrowNameWidth;
  if (setup.RosterShowAge == 0 || ViewWithoutValue(key)) grid.columns[kPlayerViewsAgeColumn].width = 0;
  if (valueColumn) grid.columns.back() = {" Value", narrow ? kPlayerViewsNarrowValueWidth : kValueColumnWidth};
  const double formScale = frame.formWidthTwips / kDesignFormWidth;
  for (GridColumn& column : grid.columns) column.width = Scaled(column.width, formScale);

  // The rows, in slot order.
  const std::size_t columnCount = grid.columns.size();
  for (int slot = 1; side.teamNumber > 0 && slot <= kMaxPlayerSlot; ++slot) {
    const PlayerBlock& block = side.players[slot];
    if (block.player.teamNumber != side.teamNumber) continue;
    const ListedPlayer listed = ListPlayer(side, slot);
    if (view == nullptr) continue;
    ViewRow row;
    if (!view->row(env, listed, row)) continue;
    std::vector<std::string> cells(columnCount);
    cells[0] = std::to_string(slot);
    cells[1] = row.sortKey.empty() ? std::string(kPlayerViewsNoSortKey) : std::move(row.sortKey);
    cells[kStatusColumn] = PlayerStatusMark(context, slot);
    cells[kPlayerViewsPositionColumn] = std::move(row.position);
    cells[kPlayerViewsNameColumn] = row.name.empty() ? listed.name : std::move(row.name);
    if (block.player.age != 0) cells[kPlayerViewsAgeColumn] = std::to_string(block.player.age);
    const std::size_t own = std::min(row.cells.size(), columnCount - kPlayerViewsFirstViewColumn);
    std::move(row.cells.begin(), row.cells.begin() + static_cast<std::ptrdiff_t>(own),
              cells.begin() + kPlayerViewsFirstViewColumn);
    grid.rows.push_back(std::move(cells));
    grid.rowSlots.push_back(slot);
  }

  // The option columns, then the view's own hidden columns.
  if (setup.RosterShowDurability == 0) {
    for (GridColumn& column : grid.columns)
      if (column.heading == "Dur") column.width = 0;
  }
  if (valueColumn) {
    if (setup.RosterShowValue == 0)
      grid.columns.back().width = 0;
    else
      grid.columns.back().heading = "Value";
  }
  if (view != nullptr && view->finalWidths != nullptr) view->finalWidths(env, grid);

  if (tab >= 0 && static_cast<std::size_t>(tab) < setup.RosterSortColumn.size()) {
    const auto index = static_cast<std::size_t>(tab);
    SortGridRows(grid, setup.RosterSortColumn[index], setup.RosterSortOrder[index]);
  }

  // A squarer screen than the widths were drawn for shows the same text
  // larger; widen the columns to match.
  double shape = (frame.screenAspect / kDesignScreenAspect + 2) / 3;
  if (narrow) shape *= kNarrowScreenWidening;
  if (shape > 0) {
    for (GridColumn& column : grid.columns) column.width = Scaled(column.width, 1 / shape);
  }
  return grid;
}

bool ChooseRosterSort(ProgramSetup& setup, int tab, int column, int& lastSortColumn) {
  ProgramSetupRecord& record = setup.record;
  if (tab < 0 || static_cast<std::size_t>(tab) >= record.RosterSortColumn.size() || column < 0 || column > 255)
    return false;
  const auto index = static_cast<std::size_t>(tab);
  // The position column of the grouped views holds the group's text; the
  // sort key orders those groups properly.
  if (tab < kRosterTabCount) {
    const std::string key = PlayerViewsUpper(kRosterTabCaptions[index]);
    if (column == static_cast<int>(kPlayerViewsPositionColumn) &&
        (key == "SKILL" || key == "RB" || key == "WR/TE" || key == "DL" || key == "LB" || key == "DB"))
      column = 1;
  }
  const std::uint8_t oldColumn = record.RosterSortColumn[index];
  const std::uint8_t oldOrder = record.RosterSortOrder[index];
  if (column == lastSortColumn)
    record.RosterSortOrder[index] = oldOrder == 1 ? 2 : 1;
  else
    lastSortColumn = column;
  record.RosterSortColumn[index] = static_cast<std::uint8_t>(lastSortColumn);
  return record.RosterSortColumn[index] != oldColumn || record.RosterSortOrder[index] != oldOrder;
}

}  // namespace fb
