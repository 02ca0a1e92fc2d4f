#pragma once
// The pieces of a news-page paint that need no panel: the frame's captions,
// the division standings or the playoff matchups on the standings picture,
// the decoration of the panel's heading lines and the two games grids. Each
// works on the page model alone, from the tables and the records it is
// handed; `NewsScreen` reads the files and runs them in order.

#include <filesystem>
#include <string>
#include <string_view>

#include "mainscreen/NewsPage.h"
#include "mainscreen/NewsTables.h"
#include "season/Standings.h"
#include "store/LeagueRules.h"
#include "store/PlayoffsFile.h"
#include "store/ProgramSetup.h"
#include "store/ScheduleFile.h"
#include "store/TeamList.h"

namespace fb {

namespace fs = std::filesystem;

// Games the games grids look at, from the start of the schedule.
inline constexpr int kNewsScheduleGames = 3900;
// Divisions the standings picture holds at once.
inline constexpr int kShownDivisionLimit = 8;
inline constexpr int kDivisionRowLimit = 20;
// `PlacementLeft` at the start of every panel; also where a panel starts on
// a page whose standings picture holds nothing.
inline constexpr int kPanelPlacementStart = 122;

struct LabelTexts {
  std::string caption;
  std::string toolTip;
};

// `LeagueFolderLabel`: a folder inside the seasons folder shows its own name;
// any other folder shows whole.
LabelTexts LeagueFolderTexts(const fs::path& leagueFolder, const fs::path& seasonsFolder);

// The folder's own name, the last component whether or not the path ends in
// a separator.
std::string FolderOwnName(const fs::path& folder);
// `CurrentLabel`: the caption from the league's name; the tool tip from the
// folder's own name.
LabelTexts CurrentLeagueTexts(std::string_view leagueName, const fs::path& leagueFolder);
// A name whose caption would read shorter than 5 characters is no name.
bool LeagueNameUsable(std::string_view leagueName);

// Standings and line labels: the whole part of a 35th of the standings
// picture's height; their font in points.
int NewsLabelHeight(const NewsGeometry& geometry);
double NewsLabelFontSize(int labelHeight);

// The division a display position 1..18 of the standings walk shows: the
// first eight read 1, 2, 3, 7, 8, 4, 5, 6.
int DivisionAtPosition(int position);

// What the division standings are drawn from.
struct StandingsSources {
  const NewsTables& tables;  // `LeagueTeams`, `MainMenuTeamMisc`, `DivisionTeamCount`
  const StandingsTable& standings;
  const DivisionNameTable& divisionNames;
  const LeagueRulesRecord& rules;   // `StandingsScrollPosition`, `FavoriteTeams`, `AllTeamsOption`
  const ProgramSetupRecord& setup;  // `HighlightDivisionLeaders`
  fs::path logoFolder;
};

// The division standings into `page.standings`, the leaders' logos and the
// standings scroll. `page.labelHeight` must be set.
void LayOutDivisionStandings(const StandingsSources& sources, const NewsGeometry& geometry, NewsPage& page);

// The matchups of the bracket in use into `page.standings`. Team numbers
// outside the team table count as no team.
void LayOutPlayoffMatchups(const PlayoffRecord& bracket, const TeamCityTable& cities, const NewsGeometry& geometry,
                           NewsPage& page);

// Heading lines of the league panels (view positions 0..7) get "--- "
// before and " ---" after them; every placed line label is shown.
void DecorateHeadingLines(NewsPage& page, int viewPosition);

// The greatest top among the standings labels; 0 without any.
int LastStandingsRowTop(const NewsPage& page);

// The scores a played game's `ScoreText` shows in the recent games: the
// visitor's as the number it starts with (at most two digits), the home
// team's as its last two characters without a hyphen.
int VisitorScore(std::string_view scoreText);
std::string HomeScoreText(std::string_view scoreText);

// Both games grids below the standings, when the standings leave room for
// them (two label heights under the last row); otherwise both stay hidden.
void FillGamesGrids(const Schedule& schedule, const TeamCityTable& cities, const NewsTables& tables,
                    const NewsGeometry& geometry, NewsPage& page);

}  // namespace fb
