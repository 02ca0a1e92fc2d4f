#pragma once
// The season history import: every player of the open league's teams gets
// college, height, weight, uniform number and age from the per-season
// history files, found by team code and name in his own season first and
// then in the seasons around it.
//
// All teams are matched before any is saved, so a missing file, a damaged
// one or a team code that its season's file lacks leaves the league as it
// was; each team is then saved whole.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "office/LeagueTools.h"
#include "tools/ImportFields.h"

namespace fb {

inline constexpr int kHistoryMostRecords = 3501;
inline constexpr int kHistoryFirstSeason = 1920;
inline constexpr int kHistoryLastSeason = 2016;

struct HistoryBioRow {
  std::string team;  // trimmed, upper-cased
  std::string last, first, second;
  int birthMonth = 0, birthYear = 0;
  int heightFeet = 0, heightInches = 0, weight = 0, uniform = 0;
  std::string college;
};

struct HistoryFileText {
  // Record 1, the header, is kept but never matched.
  std::vector<HistoryBioRow> rows;
  std::optional<ImportFault> fault;
};

// A history file: records of 12 comma-separated fields, at most 3,501.
HistoryFileText CheckHistoryFileText(std::string_view text, std::string_view fileName);

// A correction of a player's name before he is sought: the stored name it
// applies to, and what the search (and, for a stored name, the team) takes
// instead. The shipped table is empty.
struct HistoryNameCorrection {
  std::string fullName;        // the stored "Last,First" it applies to
  std::string storedFullName;  // when set, the stored name becomes this and is saved
  std::string storedShortName;
  std::string last, first;  // when set, the names the files are searched under
  int fromSeason = 0;       // it holds from this season on (0: always)
  int beforeSeason = 0;     // and before this one (0: always)
};
const std::vector<HistoryNameCorrection>& BuiltInHistoryNameCorrections();

// The code a team's abbreviation is sought under in the files of `season`.
std::string HistoryTeamCode(std::string_view abbreviation, int season);

// The first of the five name comparisons that `row` meets for a player of
// the given names, 0 for none.
int HistoryNameMatch(const HistoryBioRow& row, std::string_view first, std::string_view last);

// "Import Bio Data?", then the import. `corrections` are applied before each
// search. Returns true when the teams were saved.
bool ImportSeasonHistory(LeagueToolsContext& tools, const std::vector<HistoryNameCorrection>& corrections);

}  // namespace fb
