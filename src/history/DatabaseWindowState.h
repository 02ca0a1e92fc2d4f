#pragma once
// What the player database window shows and remembers, without its widgets:
// the entries of its lists, the choices the search reads, the rules that tie
// one choice to another, and which choices go into the set-up record at
// which moment. The window calls SaveProgramSetup whenever a call here says
// the record changed.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "history/DatabaseSearch.h"
#include "history/DatabaseTextReport.h"
#include "history/ReportGrid.h"
#include "store/ProgramSetup.h"
#include "store/TeamList.h"

namespace fb {

// `Zlist` as listed: index + 1 is the statistics set.
inline constexpr std::array<std::string_view, 2> kDatabaseStatsChoices = {"Real", "Replay"};

inline constexpr std::string_view kNoMinimum = "No Minimum";
inline constexpr std::string_view kAllTeams = "All Teams";
inline constexpr std::string_view kFreeAgentsOnly = "Free Agents Only";
// `PositionList` index the "Skill Ratings" report always shows.
inline constexpr int kSkillPlayersPosition = 3;

// `MinList` for report `reportIndex` (`ReportList` index): "No Minimum" and
// the report's minimum steps; "No Minimum" alone for a report without any.
std::vector<std::string> DatabaseMinimumEntries(int reportIndex);

// `TeamList` and `TeamListEntries`.
struct DatabaseTeamList {
  // "All Teams", the occupied slots' cities in character order, "Div:" and
  // the 18 division names, "Free Agents Only".
  std::vector<std::string> entries;
  // The team number of entries 1..n, in list order.
  std::vector<int> TeamListEntries;
};

DatabaseTeamList BuildDatabaseTeamList(const TeamCityTable& cities, const DivisionNameTable& divisions);

// The order a header click asks for.
struct DatabaseHeaderSort {
  int column = -1;
  bool descending = false;
};

class DatabaseWindowState {
 public:
  // `record` outlives the state; the choice handlers below write into it.
  explicit DatabaseWindowState(ProgramSetupRecord& record);

  // Activation: builds the team list anew and puts the saved choices back,
  // each with the effects of its click, so that a stored index outside its
  // list reads as the list's first entry and a stored statistics set of 0
  // as "Real". The record is then as the handlers left it: save it.
  void Restore(const TeamCityTable& cities, const DivisionNameTable& divisions);

  // The handlers of the clicks that store their choice at once; each leaves
  // the record to be saved. An index outside its list is taken as 0.
  void ChooseReport(int index);
  void ChooseMinimum(int index);
  void ChoosePosition(int index);
  void ChooseTeam(int index);
  void ChooseStatsList(int index);  // `Zlist` index: 0 "Real", 1 "Replay"

  // The check boxes, the text boxes and `PrintDiskMax`: nothing is stored
  // until View/Print or Cancel.
  DatabaseChoices& Choices() { return choices_; }
  const DatabaseChoices& Choices() const { return choices_; }
  int printMax = 0;

  // What View/Print and Cancel store; save afterwards.
  void StoreForViewPrint();
  void StoreForCancel();

  const DatabaseTeamList& TeamList() const { return teams_; }
  const std::vector<std::string>& MinList() const { return minimums_; }

  // A click on heading `column` of `grid`: the Value heading sorts on its
  // hidden key column beside it, and clicks on one column alternate between
  // ascending and descending, ascending first.
  DatabaseHeaderSort ClickHeader(const ReportGrid& grid, int column);
  // Every refill of the grid forgets the last header sort.
  void ForgetHeaderSort() { lastSortColumn_ = -1; }

 private:
  ProgramSetupRecord& record_;
  DatabaseChoices choices_;
  DatabaseTeamList teams_;
  std::vector<std::string> minimums_;
  int lastSortColumn_ = -1;
  bool lastSortDescending_ = false;
};

}  // namespace fb
