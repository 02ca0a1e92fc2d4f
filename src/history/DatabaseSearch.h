#pragma once
// `DisplayGrid` of the player database window: the fixed chain of filters
// over every database entry, the common and option columns around the
// chosen report's own, the report's default order and the count caption.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "history/PlayerDatabase.h"
#include "history/ReportGrid.h"

namespace fb {

struct EraTables;

// `PositionList` as listed.
extern const std::array<std::string_view, 28> kDatabasePositions;

// The window's choices as the search reads them.
struct DatabaseChoices {
  int reportIndex = 0;    // `ReportList`, 0..20
  int minimumIndex = 0;   // `MinList`, 0 = "No Minimum"
  int positionIndex = 0;  // `PositionList`, 0..27
  // `TeamList` index: 0 all teams, 1..n the teams of `teamListEntries`,
  // n + 1..n + 18 the divisions, n + 19 free agents only.
  int teamIndex = 0;
  // `TeamListEntries`: the team number of list entries 1..n, in list order.
  std::vector<int> teamListEntries;
  std::string searchText;    // `SearchText`, as typed
  std::string firstYear;     // `FirstYearText`
  std::string lastYear;      // `LastYearText`
  bool freeAgents = false;   // `FreeAgentCheck`
  bool position = false;     // `PositionCheck`
  bool age = false;          // `AgeCheck`
  bool fumbles = false;      // `FumbleCheck`
  bool value = false;        // `ValueCheck`
  int statsKind = 1;         // `StatsKind`; another value is taken as 1
  double gridWidth = 13380;  // the grid's width in twips, for the column widths
  // The league averages "Skill Ratings" measures a season against: the
  // program's own once start-up has read them; none, the built-in rows.
  const EraTables* era = nullptr;
};

struct DatabaseDisplay {
  // Column 0 row numbers, 1 name, 2 team, then the option and report
  // columns; the hidden `ValueKeyColumn` with Value, and the hidden
  // `IndexColumn` last (the row's database index, from 1).
  ReportGrid grid;
  // `RecordsFoundLabel`: "1 Record Found", "n Records Found"; empty (hidden)
  // with no row.
  std::string recordsFound;
  // The column the Value heading sorts on, -1 without Value.
  int valueKeyColumn = -1;
  // The fixed cells' colours: from the chosen team's colours, else black
  // background and white text. Red in the low byte.
  std::int32_t headerBackground = 0;
  std::int32_t headerText = 0xFFFFFF;
};

// A player whose catch rating the league files give wrongly: the entry of
// that real season, trimmed full name and real-season receptions is shown
// with `catchRating`.
struct CatchRatingCorrection {
  int seasonYear = 0;
  std::string_view fullName;
  int receptions = 0;
  std::uint8_t catchRating = 0;
};

// The corrections the program ships with (none at present).
extern const std::span<const CatchRatingCorrection> kCatchRatingCorrections;

// `DisplayGrid`. Changes the tables only where the search must: the one
// built-in catch rating, the special-teams marks and a negative salary that
// Value shows as 0. `teamColors` gives the (first, second) colours of a team
// number for the heading cells; none: black and white.
DatabaseDisplay DisplayDatabaseGrid(PlayerDatabase& database, const DatabaseChoices& choices,
                                    const std::vector<std::array<std::int32_t, 2>>& teamColors = {},
                                    std::span<const CatchRatingCorrection> catchCorrections = kCatchRatingCorrections);

}  // namespace fb
