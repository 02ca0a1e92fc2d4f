#pragma once
// The draft board: the free agents a league may still draft, by position
// group, in the order the user chose, as fixed-width text rows that line up
// in a monospaced font. The window only shows these rows; the computer
// general manager shares the eligibility test so that it never takes an agent
// the user could not.

#include <string>
#include <string_view>
#include <vector>

#include "office/FreeAgentPool.h"
#include "store/EraTable.h"
#include "store/LeagueRules.h"
#include "store/PlayerRecords.h"

namespace fb {

// In the pool and inside the league's age and season-year limits (a limit of
// 0 is none; the limits themselves are admitted).
bool IsDraftEligible(const PlayerBlock& agent, const LeagueRulesRecord& rules);

// The group list's indexes (`DraftBoardGroup`, kept as `BoardGroupIndex`).
inline constexpr int kDraftBoardGroupCount = 21;
inline constexpr int kQuarterbacksGroup = 0;
inline constexpr int kPuntersGroup = 16;
inline constexpr int kAllPlayersGroup = 20;

// `BoardSortOrder`; the window starts on Rating.
enum class BoardSortOrder { Alphabetical = 1, Rating = 2, Salary = 3, Age = 4 };

// "Quarterbacks" .. "All Players"; "" outside 0..20.
std::string_view DraftBoardGroupCaption(int group);

// Whether the agent's positions (or his holder, long-snapper or coverage
// ability) put him in the group. Eligibility is a separate test.
bool IsInDraftBoardGroup(const PlayerBlock& agent, int group);

// The figure the Rating order sorts the group by, from his real season.
int DraftBoardRatingKey(const PlayerBlock& agent, int group);

// Row 0 of the board: the caption, the age column and the group's headings.
std::string DraftBoardHeading(int group, bool salaryCapOn);

// One agent's fixed-width row in the group's layout. The era tables give the
// receivers' route depth.
std::string DraftBoardRow(const PlayerBlock& agent, int group, bool salaryCapOn, const EraTables& era);

struct DraftBoard {
  int group = 0;
  // The grid's rows: the heading first, then one per listed agent.
  std::vector<std::string> rows;
  // `BoardRows`: the agent number of grid row r at index r - 1.
  std::vector<int> BoardRows;
  // The caption of `AvailableLabel`.
  std::string AvailableLabel;

  int BoardCount() const { return static_cast<int>(BoardRows.size()); }
};

// `SortAgents`: the eligible members of the group, in the chosen order.
DraftBoard SortAgents(const FreeAgentPoolTables& pool, int group, BoardSortOrder order, const LeagueRulesRecord& rules,
                      const EraTables& era);

// The grid row (1..) the search text picks: the last row that begins with
// the trimmed text, letter case aside; 0 when none does.
int FindBoardRow(const DraftBoard& board, std::string_view searchText);

// "View/Print": the board's rows, heading first; none when no agent is
// listed, so the window beeps instead of printing a heading alone.
std::vector<std::string> DraftBoardPrintLines(const DraftBoard& board);

// "View/Print All": a title, then every group but "All Players" in the
// chosen order, each followed by an empty line.
std::vector<std::string> DraftBoardPrintAllLines(const FreeAgentPoolTables& pool, BoardSortOrder order,
                                                 const LeagueRulesRecord& rules, const EraTables& era);

// The draft window's size on a screen of the given pixels: about 0.9 of
// the screen's height for its own shape, more on small screens, never wider
// than 0.95 of the screen; the scales relate it to its design size of
// 12,825 x 10,800 twips.
struct DraftWindowLayout {
  int width = 0;
  int height = 0;
  double ScreenScaleX = 1;
  double ScreenScaleY = 1;
};
DraftWindowLayout LayOutDraftWindow(double screenWidth, double screenHeight);

}  // namespace fb
