#pragma once
// The panels of the news page: the six league leader panels, the four team
// panels and a team's own page. Each draws its labels and pictures into the
// page from the tables; none reads a league file apart from the photo and
// logo look-ups.

#include <filesystem>
#include <string>
#include <string_view>

#include "mainscreen/NewsPage.h"
#include "mainscreen/NewsTables.h"
#include "platform/OneBased.h"
#include "season/Standings.h"
#include "store/LeagueRules.h"
#include "store/PlaySide.h"
#include "store/ProgramSetup.h"

namespace fb {

namespace fs = std::filesystem;

// What every panel reads.
struct NewsPanelContext {
  // The grids are sorted in place by each list, and the default photo
  // names go into the entries.
  NewsTables& tables;
  const LeagueRulesRecord& rules;   // `FavoriteTeams`, `LeagueLevel`, `IsPlayoffFolder`
  const ProgramSetupRecord& setup;  // `HighlightPlayerLeaders`, `GenericPhoto`
  const NewsGeometry& geometry;
  fs::path photoFolder;
  fs::path logoFolder;
  int StatsKind = kRealSeasonStats;

  // A team's page only: the team of the chosen entry, read into a side of
  // its own; the standings of the paint; `OrdinalTexts`.
  const PlaySide* teamSide = nullptr;
  const StandingsTable* standings = nullptr;
  const OneBased<std::string, 99>* ordinalTexts = nullptr;

  // W1, H1 and W2, H2 of the layout rules.
  int W1() const { return geometry.picture1.width; }
  int H1() const { return geometry.picture1.height; }
  int W2() const { return geometry.picture2.width; }
  int H2() const { return geometry.picture2.height; }
};

// The panel origin L0, T0: the left and top of the first standings label.
int PanelOriginLeft(const NewsPage& page);
int PanelOriginTop(const NewsPage& page);

// --- League leader panels --------------------------------------------------

enum class LeaderPanel { Snapshot, Passing, Rushing, Receiving, Defense, SpecialTeams };

// `DisplayOpeningSnapshot`, `DisplayOpeningPassing`, ... `DisplayOpeningSpecial`.
void DrawLeaderPanel(LeaderPanel panel, NewsPanelContext& context, PanelCursor& cursor);

// `DisplayOpeningSnapShotPlayerAndTeam`: the rank, name and team labels
// that open the line of database entry `entry`.
void OpenPlayerLine(NewsPanelContext& context, PanelCursor& cursor, int entry);
// `DisplaySnapShotImageAndColor`: links and colours of the line's last
// `LineLabelCount` labels and, on a list's first line, the leader's picture.
void FinishPlayerLine(NewsPanelContext& context, PanelCursor& cursor, int entry);

// `FigureKind`: the stock figure that stands in for a player without a
// photo. Reads the real-season line, which the entry holds only while the
// page shows the real season; otherwise every figure counts as zero.
std::string_view FigureKind(const NewsEntry& entry, int statsKind);

// --- Team panels -----------------------------------------------------------

enum class TeamPanel { Statistics, Offense, Defense, Special };

// `DisplayOpeningTeamStatistics`, `DisplayOpeningTeamOffense`,
// `DisplayOpeningTeamDefense`, `DisplayOpeningTeamSpecial`.
void DrawTeamPanel(TeamPanel panel, NewsPanelContext& context, PanelCursor& cursor);

// `DisplayOpeningSnapshotTeamOnly`: the rank and name labels of team `team`.
void OpenTeamLine(NewsPanelContext& context, PanelCursor& cursor, int team);
// `DisplayOpeningTeamLogo`: links and colours of the line's labels and, on a
// list's first line, the team's logo.
void FinishTeamLine(NewsPanelContext& context, PanelCursor& cursor, int team);

// --- A team's page ---------------------------------------------------------

// `DisplaySnapShotFavoriteTeam` with `DisplayLogo` and
// `DisplaySnapShotQuarterback`, for `context.teamSide`.
void DrawTeamPage(NewsPanelContext& context, PanelCursor& cursor, const NewsRect& viewList);

}  // namespace fb
