#pragma once
// The Team Reports window's reports by tab and the custom team report of
// chosen sections (`BuildReport`), for one team loaded in a side of the
// caller's own. The league web site writes each team's page from
// `BuildReport` as well.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reports/output/Report.h"
#include "reports/teamreports/TeamGameList.h"
#include "store/PlaySide.h"
#include "store/TeamList.h"

namespace fb {

// The tabs of the window, in their order.
enum class TeamReportTab {
  Players,
  Team,
  Roster,
  Salaries,
  QbAnalysis,
  RushingAnalysis,
  ReceivingAnalysis,
  Blocking,
  Penalties,
  OffenseAnalysis,
  FormationAnalysis,
  OffensiveDepth,
  DefensiveDepth,
  Count
};

inline constexpr std::array<std::string_view, static_cast<std::size_t>(TeamReportTab::Count)> kTeamReportTabNames = {
    "Players",
    "Team",
    "Roster",
    "Salaries",
    "QB Analysis",
    "Rushing Analysis",
    "Receiving Analysis",
    "Blocking",
    "Penalties",
    "Offense Analysis",
    "Formation Analysis",
    "Offensive Depth",
    "Defensive Depth"};

// The sections of the custom report, in the order they are written.
enum class TeamReportSection {
  TeamStats,
  PlayerStats,
  Roster,
  Salaries,
  QbAnalysis,
  ReceivingAnalysis,
  RunAnalysis,
  OffenseAnalysis,
  FormationAnalysis,
  OffensiveDepth,
  DefensiveDepth,
  Count
};

inline constexpr std::array<std::string_view, static_cast<std::size_t>(TeamReportSection::Count)>
    kTeamReportSectionNames = {"Team Stats",         "Player Stats",    "Roster",         "Salaries",
                               "QB Analysis",        "Rec Analysis",    "Run Analysis",   "Offense Analysis",
                               "Formation Analysis", "Offensive Depth", "Defensive Depth"};

using TeamReportSections = std::array<bool, static_cast<std::size_t>(TeamReportSection::Count)>;

inline constexpr std::string_view kRealDataMessage = "Real life data is not available for this report.";
inline constexpr std::string_view kNoGamesMessage = "No games played.";

// The team a report is written for: loaded in a side of the caller's own,
// its number, the games it has played (`SideGamesPlayed`) and the lines of
// its played games (`PlayedGameLine`, in "SCORES" order).
struct TeamReportSubject {
  const PlaySide& side;
  int teamNumber = 0;
  int gamesPlayed = 0;
  std::vector<std::string> gameLines;
};

// `DisplayTeam2007`'s report of a tab for the statistics set `set` (1 real,
// 2 replay), followed by one empty line; a report that needs replay data it
// lacks is the one message line instead, and then sets no kind.
Report TeamTabReport(const TeamReportSubject& subject, TeamReportTab tab, StatsKindCode set);

// `BuildReport`: the ticked sections in order, each followed by an empty
// line. A section needing replay data the team lacks is left out; the
// message says so once, where the first such section stood. The kind is the
// last section's; with nothing written the report sets none.
Report BuildReport(const TeamReportSubject& subject, const TeamReportSections& sections, StatsKindCode set);

}  // namespace fb

namespace fb {

struct ProgramState;
struct League;
class Prompt;

// The listed team slots (a city not blank) ordered by city as the window
// lists them; equal cities keep slot order.
std::vector<int> TeamSlotsByCity(const TeamCityTable& cities);

// A team loaded into a side of its own with what its reports need.
struct LoadedTeamReport {
  std::unique_ptr<PlaySide> side;
  int teamNumber = 0;
  std::vector<TeamGameEntry> games;
  TeamReportSubject Subject(const TeamCityTable& cities) const;
};

// Loads the team of `slot` as the reports load any team; a team that cannot
// be read is told through the prompt and gives nothing.
std::optional<LoadedTeamReport> LoadTeamForReport(const ProgramState& state, const League& league, Prompt& prompt,
                                                  int slot);

// "All Teams": `BuildReport` for every listed team in city order, each team
// loaded once into a side of its own. nullopt when a team could not be read.
std::optional<Report> BuildAllTeamsReport(const ProgramState& state, const League& league, Prompt& prompt,
                                          const TeamReportSections& sections, StatsKindCode set);

}  // namespace fb
