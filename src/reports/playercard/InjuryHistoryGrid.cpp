/*
 * Cuts fixed columns out of the text of the injury history to find a player's lines and turns them
 * into a one-column grid. BuildInjuryHistoryGrid sets the heading and colours first, so an early
 * return still gives a usable grid, then reads the file and passes its items to InjuryHistoryRows,
 * which filters them by city and name.
 */
#include "reports/playercard/InjuryHistoryGrid.h"

#include <cstdint>
#include <optional>

#include "engine/injuries/InjuryHistory.h"
#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "reports/league/InjuryReports.h"
#include "store/TeamList.h"

namespace fb {

namespace {

// Decades of seasons of injuries stay far below this; anything larger is not
// a history the games wrote.
constexpr std::uintmax_t kInjuryHistoryGridMostInjuryHistoryBytes = 64u << 20;

// The columns of a history line, counted from 1.
constexpr std::size_t kLabelWidth = 17;
constexpr std::size_t kCityColumn = 18;
constexpr std::size_t kInjuryHistoryGridCityWidth = 15;
constexpr std::size_t kNameColumn = 34;
constexpr std::size_t kInjuryHistoryGridNameWidth = 20;
constexpr std::size_t kStatusColumn = 55;
constexpr std::size_t kStatusWidth = 20;

// `first` counts from 1 and must not be 0. An item of 17 characters gives nothing for column 18,
// and one of 20 gives its last three. The view points into `item`.
std::string_view Columns(std::string_view item, std::size_t first, std::size_t width) {
  if (first > item.size()) return {};
  return item.substr(first - 1, width);
}

}  // namespace

std::vector<std::string> InjuryHistoryRows(const std::vector<std::string>& items, std::string_view city,
                                           std::string_view fullName) {
  const std::string_view wantedCity = TrimBlanks(city);
  const std::string_view wantedName = TrimBlanks(fullName);
  std::vector<std::string> rows;
  for (const std::string& item : items) {
    if (TrimBlanks(Columns(item, kCityColumn, kInjuryHistoryGridCityWidth)) != wantedCity) continue;
    if (TrimBlanks(Columns(item, kNameColumn, kInjuryHistoryGridNameWidth)) != wantedName) continue;
    // The label keeps its blanks, so the statuses line up from row to row.
    std::string row(Columns(item, 1, kLabelWidth));
    row += ' ';
    row += TrimBlanks(Columns(item, kStatusColumn, kStatusWidth));
    rows.push_back(std::move(row));
  }
  return rows;
}

TextGrid BuildInjuryHistoryGrid(const PlayerCardContext& context, int gridWidthTwips) {
  TextGrid grid;
  grid.columns = {{"Injury History", gridWidthTwips}};
  grid.fixedForeColor = context.fixedForeColor;
  grid.fixedBackColor = context.fixedBackColor;
  const int team = context.side.teamNumber;
  // The team number indexes TeamCities below, so it is checked before the file is read.
  if (team < 1 || team > kTeamSlotCount) return grid;

  std::optional<std::vector<std::uint8_t>> bytes;
  try {
    bytes = ReadWholeFile(ResolveInFolder(context.program.setup.LeagueFolder, kInjuryHistoryFileName),
                          kInjuryHistoryGridMostInjuryHistoryBytes);
  } catch (const FileError&) {
    return grid;
  }
  if (!bytes) return grid;
  const std::string text(bytes->begin(), bytes->end());
  for (std::string& row : InjuryHistoryRows(InjuryHistoryItems(text), context.league.teams.TeamCities[team],
                                            context.Player().player.fullName)) {
    grid.rows.push_back({std::move(row)});
    // One slot goes in for each row, keeping both lists the same length.
    grid.rowSlots.push_back(context.slot);
  }
  return grid;
}

}  // namespace fb
