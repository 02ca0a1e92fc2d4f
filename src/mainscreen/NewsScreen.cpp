/*
 * Keeps the main window's news page current: decides whether a call may touch the page, loads the
 * league again when needed, and lays out the captions, standings, chosen panel and games grids.
 * `SetNews` goes through its guards and then either paints from the tables in hand or runs
 * `Rebuild` first. `PaintNews` sets the frame's captions and hands the rest to `PaintPage`. The
 * handlers for user choices store and save the choice before they paint. Tables and page persist
 * between calls, and a paint needs tables that have been built.
 */
#include "mainscreen/NewsScreen.h"

#include <algorithm>
#include <array>
#include <exception>
#include <limits>

#include "mainscreen/NewsPainting.h"
#include "mainscreen/NewsPanels.h"
#include "season/Standings.h"
#include "store/PlaySide.h"
#include "store/ProgramSetup.h"
#include "store/ScheduleFile.h"
#include "team/LeagueWidePass.h"
#include "team/TeamLoad.h"

namespace fb {

namespace {

// Windows that edit what the page shows: while one is open the page is
// neither rebuilt nor painted.
bool EditingWindowOpen(const OpenWindows& w) { return w.gameWindow || w.rosterWindow || w.autoplayWindow; }

// What a paint works on besides its geometry.
struct PaintParts {
  ProgramState& program;
  League& league;
  Prompt& prompt;
  // Not const: the lists of a panel sort these grids in place.
  NewsTables& tables;
  NewsPage& page;
  // The scratch side a team page reads its team into.
  PlaySide& side;
};

// Everything below the frame.
void PaintPage(const PaintParts& parts, const NewsGeometry& geometry, bool playoffMode) {
  ProgramState& program = parts.program;
  League& league = parts.league;
  NewsTables& tables = parts.tables;
  NewsPage& page = parts.page;
  const fs::path& folder = program.setup.LeagueFolder;
  LeagueRulesRecord& rules = league.rules;

  // Every label, image and grid starts afresh.
  NewsPage fresh;
  // `PaintNews` sets the frame's captions before it calls `PaintPage`, so they are carried over;
  // the fresh page would otherwise wipe them. A new frame field set there needs a line here too.
  fresh.currentLabelCaption = std::move(page.currentLabelCaption);
  fresh.currentLabelToolTip = std::move(page.currentLabelToolTip);
  fresh.leagueFolderCaption = std::move(page.leagueFolderCaption);
  fresh.leagueFolderToolTip = std::move(page.leagueFolderToolTip);
  fresh.seasonModeCaption = std::move(page.seasonModeCaption);
  fresh.seasonModeBack = page.seasonModeBack;
  fresh.alternateRealityShown = page.alternateRealityShown;
  fresh.playoffToggleCaption = std::move(page.playoffToggleCaption);
  // The standings layout reads the label height from the page, so it is set before any drawing.
  fresh.labelHeight = NewsLabelHeight(geometry);
  fresh.labelFontSize = NewsLabelFontSize(fresh.labelHeight);
  page = std::move(fresh);

  const StandingsTable standings = RankStandings(folder, league.teams.TeamCities, rules.RulesYear);
  // An earlier paint's panel may have left the grid in another order, so the standings order is
  // set anew each time.
  tables.TeamGrid.SortRows(kTeamGridStandingsKey, true);

  if (playoffMode) {
    LayOutPlayoffMatchups(league.playoffs.InUse(), league.teams.TeamCities, geometry, page);
  } else {
    const StandingsSources sources{
        tables, standings, league.teams.DivisionNames, rules, program.setup.record, program.folders.logos};
    LayOutDivisionStandings(sources, geometry, page);
  }

  // Settled before the context below is built, because the context takes a copy of the value.
  tables.StatsKind = tables.AnyTeamPlayed() ? kReplaySeasonStats : kRealSeasonStats;
  std::uint8_t& stored = program.setup.record.LeaderPictureChoice;
  // The view list can be shorter than the stored choice expects: with 20 entries, 0 to 19 are kept
  // and 20 becomes the snapshot view. `stored` is a reference, so the set-up record in memory
  // changes as well, though nothing is saved here.
  if (stored >= tables.viewList.size()) stored = kSnapshotView;
  const int view = stored;
  page.viewIndex = view;

  // Holds the address of the local `standings`, so it must not outlive this function. `teamSide`
  // stays null until a team has been loaded.
  NewsPanelContext context{tables,
                           rules,
                           program.setup.record,
                           geometry,
                           program.PhotoFolder,
                           program.folders.logos,
                           tables.StatsKind,
                           nullptr,
                           &standings,
                           &program.setup.OrdinalTexts};
  PanelCursor cursor(page);
  cursor.PlacementLeft = kPanelPlacementStart;
  // The position where the closing team panels start, counted back from the list's end because the
  // entries before them vary. With 20 entries and 3 panel texts it is 17, so views 17, 18 and 19
  // pick offense, defense and special teams.
  const int teamPanels = static_cast<int>(tables.viewList.size()) - static_cast<int>(kTeamPanelViewTexts.size());
  if (view < kTeamStatisticsView) {
    // The view number is used directly as the enum value, so the order of `LeaderPanel` must
    // follow the view list.
    DrawLeaderPanel(static_cast<LeaderPanel>(view), context, cursor);
  } else if (view == kTeamStatisticsView) {
    DrawTeamPanel(TeamPanel::Statistics, context, cursor);
  } else if (view >= kFirstTeamView && view >= teamPanels) {
    constexpr std::array<TeamPanel, 3> kPanels = {TeamPanel::Offense, TeamPanel::Defense, TeamPanel::Special};
    DrawTeamPanel(kPanels[static_cast<std::size_t>(view - teamPanels)], context, cursor);
  } else if (const int team = tables.TeamOfView(view); team != 0) {
    TeamLoadContext load{folder, rules, league.teams.TeamCities, program.parks, program.eraTables, parts.prompt};
    load.draftLeagueSizeFactor = league.teams.DraftTeamShare;
    // When the team does not load, the panel stays empty but the standings and grids are still
    // laid out.
    if (LoadTeam(parts.side, team, load)) {
      context.teamSide = &parts.side;
      DrawTeamPage(context, cursor, geometry.viewList);
    }
  }

  // Works on labels already placed, so it has to follow the panel.
  DecorateHeadingLines(page, view);
  // Follows the standings layout, whose last row decides whether the grids have room.
  if (!playoffMode) FillGamesGrids(league.schedule, league.teams.TeamCities, tables, geometry, page);
}

}  // namespace

NewsScreen::NewsScreen(ProgramState& program, League& league, Prompt& prompt)
    : program_(program), league_(league), prompt_(prompt), pageSide_(std::make_unique<PlaySide>()) {}

// Defined here, where `PlaySide` is complete; the header only declares it, and `unique_ptr` needs
// the full type to delete it.
NewsScreen::~NewsScreen() = default;

SetNewsOutcome NewsScreen::SetNews(const NewsGeometry& geometry, const std::function<void()>& refillSeasonList) {
  // Tested before the skip flag, so a refused call leaves that flag set for a later one.
  if (program_.windows.modelWindow || program_.GameInProgress || EditingWindowOpen(program_.windows))
    return SetNewsOutcome::Refused;
  if (program_.NewsSkipOnce) {
    program_.NewsSkipOnce = false;
    return SetNewsOutcome::SkippedOnce;
  }

  program_.ScreenMode.clear();
  const LabelTexts folder = LeagueFolderTexts(program_.setup.LeagueFolder, program_.folders.seasons);
  page_.leagueFolderCaption = folder.caption;
  page_.leagueFolderToolTip = folder.toolTip;

  const OpenWindows& w = program_.windows;
  if (w.autoplayWindow || w.gameWindow || w.rosterWindow || w.modelWindow || w.penaltyWindow ||
      program_.GameInProgress || program_.InstantMode || program_.InternetClient)
    return SetNewsOutcome::LabelOnly;

  // Tables never built are rebuilt whatever the flag says: the
  // league-wide pass of the start-up clears it before the window first
  // shows, and the page would stay empty.
  if (!program_.NewsRebuildPending && tables_.built)
    return PaintNews(geometry) ? SetNewsOutcome::Repainted : SetNewsOutcome::LabelOnly;

  try {
    if (refillSeasonList) refillSeasonList();
  } catch (const std::exception&) {
    // The season list is the window's; the page goes on without it.
  }
  Rebuild();
  PaintNews(geometry);
  // Cleared whatever the paint returned: the tables are now current, and a later call only has to
  // paint.
  program_.NewsRebuildPending = false;
  return SetNewsOutcome::Rebuilt;
}

void NewsScreen::Rebuild() {
  TeamListLoadOptions options;
  options.leagueWidePass = MakeLeagueWidePassHook(program_, league_, prompt_);
  // Teams come first, since the news tables are built from them.
  LoadLeagueTeamList(program_.setup.LeagueFolder, league_.teams, prompt_, options);
  // The matchups come from the bracket in memory, which nothing else reads
  // in when the season folder changes.
  LoadPlayoffs(program_.setup.LeagueFolder, league_.playoffs, prompt_);
  tables_ = BuildNewsTables({program_.setup.LeagueFolder, league_.teams, league_.rules, program_.eraTables});
  // Set after the assignment, which replaces the whole object. If building throws, the earlier
  // tables and their flag remain.
  tables_.built = true;
}

bool NewsScreen::PaintNews(const NewsGeometry& geometry) {
  const OpenWindows& w = program_.windows;
  if (w.modelWindow || EditingWindowOpen(w) || program_.GameInProgress || !tables_.built) return false;
  if (program_.NewsSkipOnce) {
    program_.NewsSkipOnce = false;
    return false;
  }

  // A file that cannot be read, here or in a panel, leaves the page as far
  // as it got; the window goes on.
  try {
    const fs::path& folder = program_.setup.LeagueFolder;
    // Rules are loaded at each paint, so a changed rule has to be saved before painting or it
    // would be lost.
    LoadRules(program_, league_, prompt_);
    LeagueRulesRecord& rules = league_.rules;
    LoadSchedule(folder, league_.teams.TeamCities, league_.schedule, prompt_);

    if (!LeagueNameUsable(rules.LeagueName)) {
      // A paint can therefore write to the league folder: the replacement name is saved at once.
      rules.LeagueName = FolderOwnName(folder);
      SaveLeagueRules(folder, rules, prompt_);
    }
    const LabelTexts current = CurrentLeagueTexts(rules.LeagueName, folder);
    page_.currentLabelCaption = current.caption;
    page_.currentLabelToolTip = current.toolTip;

    const bool playoffMode = rules.IsPlayoffFolder == 1;
    page_.seasonModeCaption = playoffMode ? "Playoffs" : "Regular Season";
    page_.seasonModeBack = playoffMode ? kNewsRed : kNewsCommandColor;
    page_.playoffToggleCaption = playoffMode ? "Switch To Regular Season" : "Switch To Playoffs";
    page_.alternateRealityShown = rules.AlternateRealityMode != 0;

    // The frame is all a game in instant mode or a client shows.
    if (program_.InstantMode || program_.InternetClient) return false;

    // The braces fill `PaintParts` by position, so their order must match its fields.
    PaintPage({program_, league_, prompt_, tables_, page_, *pageSide_}, geometry, playoffMode);
  } catch (const std::exception&) {
    return false;
  }
  // Reached only after a complete layout. It must follow `PaintPage`, which swaps in a new page
  // without carrying this flag over.
  page_.painted = true;
  return true;
}

void NewsScreen::ChooseView(int position, const NewsGeometry& geometry) {
  // Checked before narrowing to a byte, where 260 would wrap to 4. Here -1 and 260 both give the
  // snapshot view; the list's real length is checked in `PaintPage`.
  const bool fits = position >= 0 && position <= std::numeric_limits<std::uint8_t>::max();
  program_.setup.record.LeaderPictureChoice = static_cast<std::uint8_t>(fits ? position : kSnapshotView);
  SaveProgramSetup(program_.setup, prompt_);
  PaintNews(geometry);
}

void NewsScreen::ScrollStandings(int value, const NewsGeometry& geometry) {
  // The scroll counts from 0 and divisions from 1: value 0 stores 1, and values past the end store
  // `kDivisionCount`.
  league_.rules.StandingsScrollPosition = static_cast<std::uint8_t>(std::clamp(value + 1, 1, kDivisionCount));
  SaveLeagueRules(program_.setup.LeagueFolder, league_.rules, prompt_);
  PaintNews(geometry);
}

void NewsScreen::RebuildLeaderLines(const NewsGeometry& geometry) {
  // The game preferences were just saved: their choices come from the file.
  if (auto setup = LoadProgramSetup(program_.folders, program_.screen, prompt_)) program_.setup = std::move(*setup);
  // Built from the set-up just loaded, and kept even when a guard then stops the paint.
  leaders_ =
      BuildLeaders(program_.setup.LeagueFolder, league_.teams.TeamCities, program_.setup.record, league_.leaders);
  PaintNews(geometry);
}

}  // namespace fb
