#pragma once
// The tables behind the main window's news page, rebuilt from the season
// folder when the league has changed: the view list, the teams in city
// order, the team table and the player database with its three player
// grids. Everything the page and its panels show comes from here; none of
// them reads a league file again.
//
// Grid cells stay numbers. A count that the panels rank carries the entry
// index / 100,000 so that equal counts keep a fixed order; each cell is held
// as its format would read back (rounded to the format's decimals) and is
// turned into text only where a panel places it.

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "platform/OneBased.h"
#include "platform/Prompt.h"
#include "store/EraTable.h"
#include "store/LeagueRules.h"
#include "store/PlayerRecords.h"
#include "store/TeamList.h"
#include "store/TeamRecords.h"

namespace fb {

namespace fs = std::filesystem;

inline constexpr int kNewsEntriesPerTeam = 75;
inline constexpr int kTeamGridColumns = 50;
inline constexpr int kPlayerOffGridColumns = 30;
inline constexpr int kPlayerDefGridColumns = 20;
inline constexpr int kPlayerSpeGridColumns = 20;

// `StatsKind`: which statistics set the page shows.
inline constexpr int kRealSeasonStats = 1;
inline constexpr int kReplaySeasonStats = 2;

// The fixed entries of the view list, by position.
enum NewsView : int {
  kSnapshotView = 0,
  kPassingView = 1,
  kRushingView = 2,
  kReceivingView = 3,
  kDefenseView = 4,
  kSpecialTeamsView = 5,
  kTeamStatisticsView = 6,
  kPlayoffsView = 7,
  kFirstTeamView = 8,
};
inline constexpr std::array<const char*, 8> kFixedViewTexts = {
    "Snapshot", "Passing", "Rushing", "Receiving", "Defense", "Special Teams", "Team Statistics", "Playoffs"};
// Offered after the team entries: the page draws these panels, and a list
// without them would leave them out of reach.
inline constexpr std::array<const char*, 3> kTeamPanelViewTexts = {"Team Offense", "Team Defense", "Team Special"};

// One of the hidden grids: data rows 1..Rows() (the header row is not
// kept), each cell a number or empty. Text columns (city, names, photo) are
// left empty: the panels take those from the tables by the row's number in
// column 0.
class NewsGrid {
 public:
  explicit NewsGrid(int columns = 0) : columns_(columns) {}

  int Columns() const { return columns_; }
  int Rows() const { return columns_ == 0 ? 0 : static_cast<int>(cells_.size()) / columns_; }
  // Appends a row with every cell empty; returns its number (from 1).
  int AddRow();
  void Clear() { cells_.clear(); }

  bool IsEmpty(int row, int column) const { return std::isnan(Cell(row, column)); }
  // NaN when the cell is empty.
  double Cell(int row, int column) const { return cells_[Index(row, column)]; }
  void Set(int row, int column, double value) { cells_[Index(row, column)] = value; }
  void SetEmpty(int row, int column) { Set(row, column, kEmpty); }

  // Orders the data rows by the number in `column`, highest first or lowest
  // first; rows with an empty cell come after every filled one either way.
  // Rows with equal numbers keep their order, so the result depends only on
  // the order the rows stood in before.
  void SortRows(int column, bool descending);

  static constexpr double kEmpty = std::numeric_limits<double>::quiet_NaN();

 private:
  std::size_t Index(int row, int column) const {
    return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
  }

  int columns_ = 0;
  std::vector<double> cells_;
};

// Columns of `TeamGrid` that the page and the panels read.
enum TeamGridColumn : int {
  kTeamGridTeam = 0,
  kTeamGridWins = 2,
  kTeamGridLosses = 3,
  kTeamGridTies = 4,
  kTeamGridStandingsKey = 5,
  kTeamGridDivision = 6,
  kTeamGridPointsPerGame = 11,
  kTeamGridPointsAllowedPerGame = 12,
  kTeamGridYardsPerGame = 13,
  kTeamGridYardsAllowedPerGame = 14,
  kTeamGridPowerPerGame = 15,
  kTeamGridYardsPerPlay = 16,
  kTeamGridYardsAllowedPerPlay = 17,
};

// One player database entry: a roster slot of a team read. The figures are
// filled only when the slot's player belongs to that team.
struct NewsEntry {
  int team = 0;         // the team whose roster file was read
  int slot = 0;         // `DatabasePlayerSlot`
  PlayerRecord player;  // `DatabasePlayers`, as read
  // `DatabaseLastNames` and `DatabaseFirstNames`: the trimmed name split at
  // its first comma.
  std::string lastName;
  std::string firstName;
  bool hasFigures = false;
  // `DatabaseStats` of the set shown; a negative punt-return-yards-allowed
  // count is raised to 0.
  PlayerStatLine stats;
  // The first 30 characters of the ratings record, as stored; a panel may
  // put the default photo name here (memory only).
  std::string photoFileName;
  // `MainScreenDepth`: passes thrown at him in man coverage and completions
  // allowed, replay season.
  int coverageTargets = 0;
  int coverageCompletions = 0;
};

struct NewsTables {
  // A rebuild has run since the program started or the league changed.
  bool built = false;

  // The view list: the eight fixed entries, one city per team in
  // `NewsTeamList` order, then `kTeamPanelViewTexts`.
  std::vector<std::string> viewList;
  // `NewsTeamList`: element k - 1 is the team shown by view position 7 + k.
  std::vector<int> NewsTeamList;

  OneBased<int, kDivisionCount> DivisionHasTeams{};
  OneBased<int, kDivisionCount> DivisionTeamCount{};

  // `LeagueTeams` and `MainMenuTeamMisc` by team number (element 0 unused);
  // empty records for slots not in use and teams left out.
  std::vector<TeamRecord> LeagueTeams = std::vector<TeamRecord>(kTeamSlotCount + 1);
  std::vector<TeamMiscRecord> MainMenuTeamMisc = std::vector<TeamMiscRecord>(kTeamSlotCount + 1);
  // The teams the tables hold, in team-number order.
  std::vector<int> teams;
  // Teams whose files could not be read; the page goes on without them.
  std::vector<int> unreadableTeams;

  NewsGrid TeamGrid{kTeamGridColumns};

  // Element 0 unused: entry index i is entries[i]; `DatabaseCount` is
  // entries.size() - 1.
  std::vector<NewsEntry> entries = std::vector<NewsEntry>(1);
  NewsGrid PlayerOffGrid{kPlayerOffGridColumns};
  NewsGrid PlayerDefGrid{kPlayerDefGridColumns};
  NewsGrid PlayerSpeGrid{kPlayerSpeGridColumns};

  // `StatsKind` of the rebuild, and its copy `NewsStatsKind`.
  int StatsKind = kRealSeasonStats;
  int NewsStatsKind = kRealSeasonStats;

  int DatabaseCount() const { return static_cast<int>(entries.size()) - 1; }
  // The team of a view position (8 and up within the teams), else 0.
  int TeamOfView(int position) const;
  // Whether any team of the tables has a won, lost or tied game.
  bool AnyTeamPlayed() const;
};

// What a rebuild reads besides the season folder's files.
struct NewsTablesInputs {
  fs::path leagueFolder;
  const LeagueTeamList& teams;  // `TeamCities`, `DivisionOfTeam`
  const LeagueRulesRecord& rules;
  const EraTables& era;
};

// The standings key of column 5.
double NewsStandingsKey(const TeamRecord& team, const TeamMiscRecord& misc, int teamNumber, int rulesYear);

// Rebuilds every table from the season folder, read only: no file is
// created or changed. A missing roster file gives no players; a team whose
// files cannot be read is left out (and listed) while the rest is built.
NewsTables BuildNewsTables(const NewsTablesInputs& inputs);

}  // namespace fb
