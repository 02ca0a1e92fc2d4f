#pragma once
// The encyclopedia window's display cycle: the grid of the chosen report,
// filled by the player-season search on the Players tab or the team-season
// search on the Teams tab, with its count message, default order and row
// numbers. Every display reads the chosen file again from its first entry.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "history/EncyclopediaFiles.h"
#include "history/ReportGrid.h"
#include "store/TeamRecords.h"

namespace fb {

// The window's filter boxes, as typed.
struct EncyclopediaFilter {
  std::string name;                          // `NAMEText`
  std::string offense, defense, special;     // `POText`, `PDText`, `PSText`
  std::array<std::string, 4> abbreviations;  // `ABBREVText` 1..4
  std::string firstYear, lastYear;           // `FIRSTYEARText`, `LASTYEARText`
  // The minimum boxes.
  std::string rushAttempts;    // `RNATTEXT`
  std::string rushYards;       // `RNYDText`
  std::string receptions;      // `CANOTEXT`
  std::string receivingYards;  // `CAYDTEXT`
  std::string passAttempts;    // `PAATTEXT`
  std::string passYards;       // `PAYDText`
  std::string interceptions;   // `INNOTEXT`
  std::string punts;           // `PTNOTEXT`
  std::string fumbles;         // `FMNOTEXT`
  std::string puntReturns;     // `PRNOTEXT`
  std::string kickReturns;     // `KRNOTEXT`
  std::string tackles;         // `TKText`
  std::string sacks;           // `SKText`
  std::string defense_rating;  // `DEFText`
  std::string blocking;        // `BLOCKText`
  std::string fieldGoals;      // `FGMText`
  std::string points;          // `PointsText`
};

enum class EncyclopediaTab { Players, Teams };

// The player reports of `ReportList` and the team reports of
// `TeamReportList`, as listed.
extern const std::array<std::string_view, 13> kEncyclopediaPlayerReports;
extern const std::array<std::string_view, 6> kEncyclopediaTeamReports;

struct EncyclopediaDisplayRequest {
  EncyclopediaTab tab = EncyclopediaTab::Players;
  std::string reportText;  // the chosen list entry as shown, e.g. "Rushing & Receiving"
  int statsKind = 1;       // 1 real season, 2 replay season (Players tab)
  EncyclopediaFilter filter;
  // None when the current name cannot be used: nothing is read.
  std::optional<EncyclopediaFileSet> files;
  // `EncLoading`: the headers and count are built, no file is read.
  bool loading = false;
  // The window's width in grid units, for the column widths.
  double windowWidth = 12750;
};

struct EncyclopediaDisplay {
  ReportGrid grid;          // column 0 hidden row numbers, 1 year, 2 name, 3 abbreviation
  std::string reportCode;   // `EncReportCode`
  std::string matchesText;  // `MatchesLabel`, blanks included
  bool viewPrintEnabled = false;
  bool limitReached = false;
  int entryCount = 0;  // `EncEntryCount`
  // `EncFoundRecords`: the entry number in its file of each found entry, in
  // found order (the grid's rows are sorted afterwards; column 0 before the
  // final numbering is not kept, so a row's entry is found by `rowEntries`).
  std::vector<int> foundRecords;
  // The entry number of each grid row after the sort, row by row.
  std::vector<int> rowEntries;
  std::vector<TeamRecord> foundTeams;  // `EncFoundTeams` (Teams tab)
};

// `DisplayGrid`. Throws FileError when a file cannot be read.
EncyclopediaDisplay DisplayGrid(const EncyclopediaDisplayRequest& request);

// The player reports' own headings from column 4 on, by report code in
// capitals ("RUSHING & RECEIVING" ...); none for another code.
std::vector<std::string> PlayerReportHeaders(std::string_view reportCode);

// The team reports' headings from column 4 on for "GENERAL", "OFFENSE",
// "DEFENSE" and "SPECIAL"; none for another code ("RUSHING" and "PASSING"
// take the player reports' headings).
std::vector<std::string> TeamReportHeaders(std::string_view reportCode);

struct TeamSearchOutcome {
  std::vector<int> foundRecords;
  std::vector<TeamRecord> foundTeams;
  int entryCount = 0;
  bool limitReached = false;
};

// `DisplayTeamGrid`: adds one row per found team-season to `grid`, whose
// headings are already set; at the limit no row is added. Throws FileError.
TeamSearchOutcome DisplayTeamGrid(ReportGrid& grid, std::string_view reportCode, const EncyclopediaFilter& filter,
                                  const fs::path& teamFile);

}  // namespace fb
