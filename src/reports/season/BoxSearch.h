#pragma once
// "Box Search": every box score of the league folder scanned for player
// game lines that reach a set of minimums, the hits listed under one of
// twelve statistic views. Names, teams and opponents come from the current
// rosters and team list, so a hit shows who holds the slot now.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/OneBased.h"
#include "store/LeagueTypes.h"
#include "store/TeamList.h"

namespace fb {

inline constexpr int kBoxSearchBoxes = 57;
inline constexpr std::string_view kBoxSearchReportKind = "DATABASE";

enum class BoxSearchView {
  Rushing,
  Receiving,
  Passing,
  KickReturns,
  PuntReturns,
  Punting,
  Kicking,
  Defense,
  Tackles,
  Sacks,
  Interceptions,
  Penalties,
  Count
};
inline constexpr int kBoxSearchViewCount = static_cast<int>(BoxSearchView::Count);

// The filter boxes' group captions and captions, in box order (box 0
// "Fumbles" and box 56 "Penalties" belong to no group).
struct BoxSearchBoxInfo {
  std::string_view group;
  std::string_view caption;
};
const std::array<BoxSearchBoxInfo, kBoxSearchBoxes>& BoxSearchBoxes();
std::string_view BoxSearchViewName(BoxSearchView view);

// The number at the start of a box's text: leading blanks skipped, a sign
// and a decimal point allowed, 0 when none. A box is set above 0.
double BoxFilterValue(std::string_view text);

struct BoxSearchFilter {
  std::array<double, kBoxSearchBoxes> minimums{};  // 0: not set
  bool AnySet() const;
  // Whether the view's own group has a minimum; false for the views that
  // have none of their own.
  bool ViewGroupSet(BoxSearchView view) const;
};
// The views whose group is asked about when it has no minimum.
bool BoxSearchAsksForView(BoxSearchView view);

// Full name and team number of every slot of every team with a city.
struct BoxSearchRosters {
  OneBased<OneBased<std::string, kMaxPlayerSlot>, kTeamSlotCount> names;
  OneBased<OneBased<int, kMaxPlayerSlot>, kTeamSlotCount> teams{};
};
void ReadBoxSearchRosters(const std::filesystem::path& leagueFolder, const TeamCityTable& cities,
                          BoxSearchRosters& out);

// The box score files a search reads: names starting "BOX" in any case, at
// least 200,000 bytes long, in name order.
std::vector<std::string> BoxSearchFiles(const std::filesystem::path& leagueFolder);

struct BoxSearchHit {
  std::string file;
  // Columns 1 .. : week, name, team, opponent, then the view's figures.
  std::vector<std::string> cells;
};

// The column headings after the hidden file column: "Wk", the view's name,
// "Team", "Opponent", then the view's statistic headings.
std::vector<std::string> BoxSearchHeadings(BoxSearchView view);

// Appends the hits of one box score file.
void SearchBoxFile(const std::filesystem::path& leagueFolder, std::string_view file, const BoxSearchFilter& filter,
                   BoxSearchView view, const BoxSearchRosters& rosters, const TeamCityTable& cities,
                   std::vector<BoxSearchHit>& hits);

// Sorts by column `column` (1-based after the file): ascending for the week,
// name and teams, descending for the figures; two cells that both read as
// numbers compare as numbers, else as text.
void SortBoxSearchHits(std::vector<BoxSearchHit>& hits, int column);

// "1 Record Found." / "n Records Found."
std::string BoxSearchStatus(int count);

// The report of the hits: a heading line, then one line per hit.
std::vector<std::string> BoxSearchReport(BoxSearchView view, const std::vector<BoxSearchHit>& hits);

}  // namespace fb
