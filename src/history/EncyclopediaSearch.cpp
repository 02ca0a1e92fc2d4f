/*
 * Builds the encyclopedia grid for one request: headings and widths first, then the rows of the
 * player or team search, then the default order and the final numbering. The searches add their
 * rows to the grid they are given, so the headings must already be set. Column 0 carries the found
 * number from the search through the sort; it links each row to its file entry and is overwritten
 * last.
 */
#include "history/EncyclopediaSearch.h"

#include <charconv>
#include <cmath>

#include "history/GridOrder.h"
#include "history/PlayerSeasonLayouts.h"
#include "history/PlayerSeasonSearch.h"
#include "platform/TextCase.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

// The grid's widths were laid out for a window this wide.
constexpr double kDesignWidth = 12750;
constexpr double kYearWidth = 520;
constexpr int kPlayerNameWidth = 2100;
constexpr int kTeamNameWidth = 1500;
constexpr double kEncyclopediaSearchFigureWidth = 430;
constexpr double kRateWidening = 1.1;

constexpr int kFixedColumns = 4;

struct HeaderFactor {
  std::string_view header;
  double factor;
};

// Narrow headings get narrow columns.
constexpr std::array<HeaderFactor, 25> kHeaderFactors{{
    {"G", 0.72},   {"W", 0.72},   {"L", 0.72},   {"T", 0.72},   {"KR", 0.85},  {"PR", 0.85}, {"PT", 0.85},
    {"XPA", 0.95}, {"XPM", 0.95}, {"FGA", 0.95}, {"FGM", 0.95}, {"AVG", 0.95}, {"TD", 0.70}, {"SK", 0.70},
    {"INT", 0.70}, {"TO", 0.70},  {"LG", 0.70},  {"NO", 0.70},  {"FC", 0.70},  {"TB", 0.70}, {"20", 0.70},
    {"BLK", 0.70}, {"FF", 0.70},  {"R/G", 1.05}, {"P/G", 1.05},
}};
constexpr std::string_view kTotalHeader = "TOT";
constexpr double kTotalFactor = 1.05;

// Expects the key trimmed and in capitals; a heading outside the table keeps the full width.
double HeaderFactorOf(std::string_view key) {
  if (key == kTotalHeader) return kTotalFactor;
  for (const HeaderFactor& f : kHeaderFactors)
    if (f.header == key) return f.factor;
  return 1.0;
}

struct TeamReportOrder {
  std::string_view code;
  int column;
  bool descending;
};

// Team reports that are not also player reports; "RUSHING" and "PASSING"
// keep the player reports' order on both tabs. "SPECIAL" by the found
// number, descending, lists the last season found first.
constexpr std::array<TeamReportOrder, 4> kTeamReportOrders{{
    {"GENERAL", 1, false},
    {"OFFENSE", 6, true},
    {"DEFENSE", 6, false},
    {"SPECIAL", 0, true},
}};

const std::string kLimitMessage = " This search resulted in more than 8000 entries. Please narrow your search. ";

std::string MatchesText(int rows) {
  if (rows == 0) return "  No Records Found.  ";
  if (rows == 1) return "  1 Record Found.  ";
  return "  " + std::to_string(rows) + " Records Found.  ";
}

// The first four columns are laid out alike for every report and the report's own follow. Only the
// name column ignores the window width.
void SetHeaders(ReportGrid& grid, const EncyclopediaDisplayRequest& request, std::string_view code) {
  // A window 6375 wide gives 0.5, so the year column shrinks from 520 to 260.
  const double f = request.windowWidth / kDesignWidth;
  const bool players = request.tab == EncyclopediaTab::Players;
  grid.AddColumn("", 0);
  grid.AddColumn("", static_cast<int>(std::lround(kYearWidth * f)));
  grid.AddColumn(request.reportText, players ? kPlayerNameWidth : kTeamNameWidth);
  grid.AddColumn("", static_cast<int>(std::lround(kEncyclopediaSearchFigureWidth * f)));

  // An empty list means the code is not a team report of its own, so the player headings serve;
  // RUSHING on the Teams tab gets its headings this way.
  std::vector<std::string> own = TeamReportHeaders(code);
  if (own.empty()) own = PlayerReportHeaders(code);
  for (std::string& header : own) {
    // Taken before the heading is moved into the grid below. At the design width TD gets 430 *
    // 0.70 = 301.
    const std::string key = UpperAscii(TrimBlanks(header));
    double width = kEncyclopediaSearchFigureWidth * f * (key == "RATE" ? kRateWidening : 1.0);
    width *= HeaderFactorOf(key);
    grid.AddColumn(std::move(header), static_cast<int>(std::lround(width)));
  }
}

// Team codes are looked up first, then the player layouts by their key column, highest first. A
// code in neither keeps the found order.
void SortByReport(ReportGrid& grid, std::string_view code) {
  for (const TeamReportOrder& order : kTeamReportOrders)
    if (order.code == code) return SortGridRows(grid, order.column, order.descending);
  if (const PlayerSeasonLayout* layout = FindPlayerSeasonLayout(code)) SortGridRows(grid, layout->keyColumn, true);
}

}  // namespace

// A position here is the playerReport index that picks a totals layout, and the text in capitals
// is the report code, so neither can change alone.
const std::array<std::string_view, 13> kEncyclopediaPlayerReports{
    "Rushing", "Receiving",     "Passing", "Rushing & Receiving",  "Punt Returns",     "Kick Returns",   "Punting",
    "Kicking", "Interceptions", "Scoring", "Defensive Statistics", "Defensive Rating", "Blocking Rating"};
const std::array<std::string_view, 6> kEncyclopediaTeamReports{"General", "Offense", "Defense",
                                                               "Special", "Rushing", "Passing"};

EncyclopediaDisplay DisplayGrid(const EncyclopediaDisplayRequest& request) {
  EncyclopediaDisplay display;
  display.reportCode = UpperAscii(request.reportText);
  SetHeaders(display.grid, request, display.reportCode);

  // While the window first loads, and when the current name cannot name a
  // file (a blank name would be the data root itself), nothing is read.
  if (!request.loading && request.files) {
    if (request.tab == EncyclopediaTab::Players) {
      PlayerSearchOutcome found =
          DisplayPlayerGrid(display.grid, display.reportCode, request.statsKind, request.filter, request.files->player);
      display.foundRecords = std::move(found.foundRecords);
      display.entryCount = found.entryCount;
      display.limitReached = found.limitReached;
    } else {
      TeamSearchOutcome found = DisplayTeamGrid(display.grid, display.reportCode, request.filter, request.files->team);
      display.foundRecords = std::move(found.foundRecords);
      display.foundTeams = std::move(found.foundTeams);
      display.entryCount = found.entryCount;
      display.limitReached = found.limitReached;
    }
  }

  // Printing needs a row, since EncyclopediaTextReport returns nothing for an empty grid.
  display.viewPrintEnabled = display.grid.RowCount() > 0;
  // The limit is tested first: a team search that hits it adds no row, and the count alone would
  // read as no records found.
  display.matchesText = display.limitReached ? kLimitMessage : MatchesText(display.grid.RowCount());

  // Column 0 holds each row's found number until the rows are numbered
  // again, which is what ties a sorted row to its entry in the file.
  SortByReport(display.grid, display.reportCode);
  display.rowEntries.reserve(display.grid.rows.size());
  for (const auto& row : display.grid.rows) {
    // Stays 0 when the cell holds no number, and the range check below then yields entry 0. A row
    // with 3 in column 0 takes foundRecords[2].
    std::size_t found = 0;
    if (!row.empty()) std::from_chars(row[0].data(), row[0].data() + row[0].size(), found);
    display.rowEntries.push_back(found >= 1 && found <= display.foundRecords.size() ? display.foundRecords[found - 1]
                                                                                    : 0);
  }
  // Must come after rowEntries is filled, since it replaces the found numbers.
  NumberGridRows(display.grid);
  return display;
}

}  // namespace fb
