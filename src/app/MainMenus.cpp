/*
 * Holds the main window's commands as constant tables and works out what the window should do with
 * them: which entry a control or caption names, which entries are enabled, and how the label row
 * is spaced. ComputeMenuEnabling returns its item flags in table order, so they are matched by
 * index. The season functions pass a checked name on to OpenSeasonFolder, which saves the choice
 * and then reloads the shared ProgramState and League in place, in an order the later steps depend
 * on. The rest settles disconnecting and leaving the program.
 */
#include "app/MainMenus.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "app/StartUp.h"
#include "team/LeagueWidePass.h"

namespace fb {

namespace {

using M = MainMenu;

constexpr bool kOff = true;  // switched off while the game window is shown
constexpr bool kKeep = false;
// A kSub row only opens a further menu, so ComputeMenuEnabling never asks whether the program has
// work behind it. The rows inside carry kKeep, because switching off their heading already puts
// them out of reach during a game.
constexpr bool kSub = true;
constexpr bool kItem = false;

// Note that this list is in menu order: the window builds the menus from it
// as it stands.
constexpr MenuEntry kMenuEntries[] = {
    {M::Play, "", "&Exhibition Game", "EXHIBITION", kOff, kItem},
    {M::Play, "", "&Scenario Game", "SCENARIOGAME", kOff, kItem},
    {M::Play, "", "&Resume Game", "RESUMEmenu", kOff, kItem},
    {M::Play, "", "&Playoffs", "PLAYOFFMENU", kOff, kSub},
    {M::Play, "PLAYOFFMENU", "PlayoffRegularSeasonToggle", "PlayoffRegularSeasonToggleMenu", kKeep, kItem},
    {M::Play, "PLAYOFFMENU", "Playoff Bracket", "ScheduledPlayoffGamesChartMenu", kKeep, kItem},
    {M::Play, "PLAYOFFMENU", "Playoff Picture", "PlayoffPictureMenu", kKeep, kItem},
    {M::Play, "PLAYOFFMENU", "Unscheduled Playoff Games", "UnscheduledPlayoffGamesMenu", kKeep, kItem},
    {M::Play, "PLAYOFFMENU", "Scheduled Playoff Games", "ScheduledPlayoffGamesMenu", kKeep, kItem},
    {M::Play, "PLAYOFFMENU", "Create Playoff Folder", "CreatePlayoffFolderMenu", kKeep, kItem},
    {M::Play, "", "&Unscheduled League Game", "League", kOff, kItem},
    {M::Play, "", "Scheduled &League Game(s)", "AUTOPLAYGAME", kOff, kItem},

    {M::Organize, "", "Team Information", "TeamInformationMenu", kOff, kItem},
    {M::Organize, "", "Team Graphics", "TeamLogosMenu", kOff, kItem},
    {M::Organize, "", "&Teams And Rosters", "TEAMS", kOff, kItem},
    {M::Organize, "", "&League Tools", "LEAGUETOOLS", kOff, kItem},
    {M::Organize, "", "&Schedule", "SCHEDULELEAGUE", kOff, kItem},
    {M::Organize, "", "&Rules", "RULESformdisplay", kOff, kItem},
    {M::Organize, "", "&Draft", "DraftPlayersMenu", kOff, kSub},
    {M::Organize, "DraftPlayersMenu", "Draft Players", "DraftPlayers", kKeep, kItem},
    {M::Organize, "DraftPlayersMenu", "Modify Draft Order", "ModifyDraftOrder", kKeep, kItem},
    {M::Organize, "DraftPlayersMenu", "Modify General Managers", "ModifyGeneralManagersMenu", kKeep, kItem},
    {M::Organize, "", "&Encyclopedia", "ENCYCLOPEDIA", kOff, kItem},
    {M::Organize, "", "Pla&yer Search", "PLAYERSEARCH", kOff, kItem},
    {M::Organize, "", "Edit Records", "EDITRECORDS", kOff, kSub},
    {M::Organize, "EDITRECORDS", "League Records", "LeagueRecordsEdit", kKeep, kItem},
    {M::Organize, "EDITRECORDS", "All-Time Records", "AllTimeRecordsEdit", kKeep, kItem},
    {M::Organize, "", "League Address Book", "LeagueAddressBookMenu", kOff, kItem},
    {M::Organize, "", "League Notebook", "LEAGUENOTEBOOK", kOff, kItem},

    {M::Setup, "", "&Game Preferences", "GAMEPREFERENCES", kOff, kItem},
    {M::Setup, "", "&Install Season", "INSTALLSEASON", kOff, kItem},
    {M::Setup, "", "&Active Season", "ACTIVESEASON", kOff, kItem},
    {M::Setup, "", "Play-&By-Play", "PLAYBYPLAY", kOff, kItem},
    {M::Setup, "", "Stadiums", "PARKS", kOff, kItem},

    {M::Reports, "", "&League", "LEAGUESTATS", kOff, kSub},
    {M::Reports, "LEAGUESTATS", "&Standings", "STANDINGS", kKeep, kItem},
    {M::Reports, "LEAGUESTATS", "&Power Rankings", "POWERRANKINGS", kKeep, kItem},
    {M::Reports, "LEAGUESTATS", "Head-To-Head Results", "HeadToHeadResults", kKeep, kItem},
    {M::Reports, "LEAGUESTATS", "Record In Common Games", "RecordInCommonGames", kKeep, kItem},
    {M::Reports, "LEAGUESTATS", "Opponents Records", "OpponentRecordsMenu", kKeep, kItem},
    {M::Reports, "LEAGUESTATS", "Stength Of Victory Rankings", "StrengthOfVictory", kKeep, kItem},
    {M::Reports, "LEAGUESTATS", "&Big Games", "BIGGAMES", kKeep, kItem},
    {M::Reports, "LEAGUESTATS", "&Team Charts", "TEAMCOMPARE", kKeep, kItem},
    {M::Reports, "LEAGUESTATS", "Salary &Cap", "SALARYCAPREPORT", kKeep, kItem},
    {M::Reports, "LEAGUESTATS", "&Awards", "AWARDS", kKeep, kItem},
    {M::Reports, "LEAGUESTATS", "&Directory", "LEAGUEDIRECTORY", kKeep, kItem},
    {M::Reports, "", "&Team", "TEAMSTATS", kOff, kItem},
    {M::Reports, "", "L&eaders", "LEAGUELEADERS", kOff, kItem},
    {M::Reports, "", "Team Charts", "TeamChartsMenu", kOff, kItem},
    {M::Reports, "", "Records", "RECORDS", kOff, kSub},
    {M::Reports, "RECORDS", "League", "RecordsLeague", kKeep, kSub},
    {M::Reports, "RecordsLeague", "Top 1", "LeagueTop1", kKeep, kItem},
    {M::Reports, "RecordsLeague", "Top 5", "LeagueTop5", kKeep, kItem},
    {M::Reports, "RECORDS", "All-Time", "RecordsAllTime", kKeep, kSub},
    {M::Reports, "RecordsAllTime", "Top 1", "AllTimeTop1", kKeep, kItem},
    {M::Reports, "RecordsAllTime", "Top 5", "AllTimeTop5", kKeep, kItem},
    {M::Reports, "", "&Week Reports", "WEEKREPORTS", kOff, kItem},
    {M::Reports, "", "Injuries", "MainInjuriesMenu", kKeep, kSub},
    {M::Reports, "MainInjuriesMenu", "Current", "CurrentInjuriesMenu", kKeep, kItem},
    {M::Reports, "MainInjuriesMenu", "History", "InjuryHistoryMenu", kKeep, kItem},
    {M::Reports, "", "Box Search", "BoxSearchMenu", kKeep, kItem},
    {M::Reports, "", "Player Game Logs", "PLAYERGAMELOGS", kOff, kItem},
    {M::Reports, "", "League Scouting Report", "LeagueScoutingReportMenu", kKeep, kItem},
    {M::Reports, "", "&Team Rating Analysis", "TEAMRATINGPOINTS", kOff, kItem},
    {M::Reports, "", "&Database", "VIEWDATABASE", kOff, kItem},
    {M::Reports, "", "Play Analysis", "GAMEBOARDANAL", kOff, kItem},
    {M::Reports, "", "Player Research", "PlayerResearch", kOff, kItem},
    {M::Reports, "", "Game &Films", "GAMEFILMS", kOff, kItem},
    {M::Reports, "", "Create Website", "CreateWebsite", kOff, kItem},
    {M::Reports, "", "Quick League Report", "QuickLeagueReport", kOff, kItem},
    {M::Reports, "", "Playoff Picture", "PlyoffPictureMenu", kKeep, kItem},

    {M::Internet, "", "&Internet Screen Name", "InternetSetup", kOff, kItem},
    {M::Internet, "", "&Host Game Session", "HostGameSession", kOff, kItem},
    {M::Internet, "", "&Join Game Session", "JoinGameSession", kOff, kItem},
    {M::Internet, "", "Disconnect From Internet Opponent", "InternetDisconnect", kOff, kItem},
    {M::Internet, "", "&Chat", "InternetChat", kOff, kItem},
    {M::Internet, "", "Find My IP Address", "InternetHelpmenu", kOff, kItem},
    {M::Internet, "", "Internet Help", "InternetHelp", kKeep, kItem},
    {M::Internet, "", "Open Windows Firewall Port 32019", "OpenPort32019", kOff, kItem},
    {M::Internet, "", "Forward Port 32019 - Router", "ForwardPort32019", kOff, kItem},
    {M::Internet, "", "Download Varnel Stadium Package", "DownloadVarnelStadiumPackageMenu", kOff, kItem},
    {M::Internet, "", "Service Updates", "CheckForGameUpdates", kOff, kItem},
    {M::Internet, "", "Shop For Football Seasons", "ShopForFootballSeasons", kKeep, kItem},
    {M::Internet, "", "Visit Brellin", "visitBRELLIN", kKeep, kItem},

    {M::Utilities, "", "&Backup League", "BACKUPLEAGUE", kOff, kItem},
    {M::Utilities, "", "&Export Games", "EXPORTGAMES", kOff, kItem},
    {M::Utilities, "", "&Import Games", "IMPORTGAMES", kOff, kItem},
    {M::Utilities, "", "E&xport Coaches", "EXPORTCOACHES", kOff, kItem},
    {M::Utilities, "", "I&mport Coaches", "IMPORTCOACHES", kOff, kItem},
    {M::Utilities, "", "Model League", "ModelLeagueMenu", kOff, kItem},
    {M::Utilities, "", "Create B&lank League", "CREATEBLANKLEAGUE", kOff, kItem},
    {M::Utilities, "", "Copy Data Base", "COPYDATABASEMENU", kOff, kItem},
    {M::Utilities, "", "&Zip League Files", "ZIPLEAGUEFILES", kOff, kItem},
    {M::Utilities, "", "Export League Data", "ExportLeagueData", kOff, kItem},
    {M::Utilities, "", "Import Team Colors, Nicknames, Logos, Stadiums", "ImportTeamColorsNicknamesLogos", kOff, kItem},
    {M::Utilities, "", "Reinstall Sound Files", "ReinstallSoundFilesMenu", kKeep, kItem},
    {M::Utilities, "", "Reinstall Stadiums Photos", "ReinstallStadiumsPhotosMenu", kKeep, kItem},
    {M::Utilities, "", "Remove Blank Photo, Logo, and Stadium Images", "CleanImageFilesMenu", kKeep, kItem},
    {M::Utilities, "", "Delete Original Team Reference From Player Form", "DeletePlayerFormOriginalTeamReference",
     kKeep, kItem},
    {M::Utilities, "", "Edit Narrator Translations", "EditNarratorTranslationsMenu", kOff, kItem},

    {M::Help, "", "Football Manual", "ManualMenu", kKeep, kItem},
    {M::Help, "", "Football Strategy Guide", "StrategyGuideMenu", kKeep, kItem},
    {M::Help, "", "About", "AboutMenu", kKeep, kItem},
};

// The labels do the work of menu items; "Compare" marks every team for the
// charts first, which the charts item does as well.
constexpr std::array<CommandLabelEntry, kCommandLabelCount> kCommandLabels{{
    {"Play", " Play Scheduled Games ", "AUTOPLAYGAME"},
    {"Exhibition", " Play An Exhibition Game ", "EXHIBITION"},
    {"Rosters", " View Teams And Rosters ", "TEAMS"},
    {"Standings", "", "STANDINGS"},
    {"Team Stats", "", "TEAMSTATS"},
    {"Compare", " View Charts Comparing All Teams ", "TEAMCOMPARE"},
    {"Leaders", "", "LEAGUELEADERS"},
    {"Database", "", "VIEWDATABASE"},
    {"Encyclopedia", "", "ENCYCLOPEDIA"},
    {"Rules", "", "RULESformdisplay"},
    {"Tools", "", "LEAGUETOOLS"},
    {"Setup", "", "GAMEPREFERENCES"},
    {"Season", " Change Seasons ", "ACTIVESEASON"},
    {kExitCaption, "", ""},
}};

// Parts of a twip are kept in the widths; only the row's top is rounded.
constexpr double kDesignHeight = 9000;
// At 14850 by 9000 both scales come out as 1 and the labels get font size 10.
constexpr double kDesignWidth = 14850;
// Keeps a very small or zero-sized window from shrinking the scales to nothing: a height of 900
// would give 0.1 and is held at 0.3.
constexpr double kMinimumScale = 0.3;
constexpr int kMinimumFontSize = 2;

}  // namespace

std::span<const MenuEntry> MainMenuEntries() { return kMenuEntries; }

// Searches by control because captions repeat: "Playoff Picture" and "Top 1" each stand in the
// table twice. The match is exact, including case, and the pointer leads into the constant table,
// so it stays valid. An unknown control gives null.
const MenuEntry* FindMenuEntry(std::string_view control) {
  for (const MenuEntry& e : kMenuEntries)
    if (e.control == control) return &e;
  return nullptr;
}

const std::array<CommandLabelEntry, kCommandLabelCount>& CommandLabels() { return kCommandLabels; }

// The caption must match exactly, without the padding spaces the tool tips have. "Exit" is found
// like the others, but its control is empty, so the caller has to handle it before dispatching by
// control. An unknown caption gives null.
const CommandLabelEntry* FindCommandLabel(std::string_view caption) {
  for (const CommandLabelEntry& e : kCommandLabels)
    if (e.caption == caption) return &e;
  return nullptr;
}

// Items start from whether the program has the work behind them, and the later tests can only
// switch them off. The order of those tests therefore does not matter, and a new rule can be added
// in the same way.
MenuEnabling ComputeMenuEnabling(const ProgramState& state, const CommandAvailable& available, bool gamePlaying) {
  const OpenWindows& w = state.windows;
  const bool inGame = w.gameWindow || gamePlaying;
  MenuEnabling out;
  // While the autoplay window is open every menu but Help is off. The item flags below are still
  // worked out as usual, so an item counts as usable only when its menu and any sub-menu heading
  // above it are on too.
  for (int m = 0; m < kMainMenuCount; ++m)
    out.menus[static_cast<std::size_t>(m)] = static_cast<MainMenu>(m) == MainMenu::Help || !w.autoplayWindow;

  const bool connected = state.InternetHost || state.InternetClient;
  out.items.reserve(std::size(kMenuEntries));
  // One flag is pushed for each row, with no row skipped, because the caller pairs the flags with
  // MainMenuEntries() by index. Leaving a row out would shift the state of all the items after it.
  for (const MenuEntry& e : kMenuEntries) {
    bool on = e.submenu || available(e.control);
    // The flag is not inherited. During a game the PLAYOFFMENU heading goes off, while "Playoff
    // Bracket" inside it may still be reported as on.
    if (e.offInGame && inGame) on = false;
    // Chat needs a connection, while hosting and joining need there to be none, so a second
    // session cannot be started over the first. The disconnect item is not tied to the connection
    // here; DisconnectFromInternetOpponent answers with a message when there is nothing to end.
    if (e.control == "InternetChat" && !connected) on = false;
    if ((e.control == "HostGameSession" || e.control == "JoinGameSession") && connected) on = false;
    out.items.push_back(on);
  }

  // Labels do not look at the offInGame flag of the item they stand for. During a game it is this
  // one switch that stops them, even where commandLabels says they are enabled.
  out.commandLabelsInert = inGame || w.rosterWindow || w.modelWindow || w.penaltyWindow;
  for (std::size_t i = 0; i < kCommandLabels.size(); ++i) {
    const CommandLabelEntry& label = kCommandLabels[i];
    // "Exit" has no control to ask about, so only the autoplay window switches it off.
    out.commandLabels[i] = !w.autoplayWindow && (label.control.empty() || available(label.control));
  }
  return out;
}

CommandRowLayout LayOutCommandRow(double width, double height) {
  CommandRowLayout row;
  // Height alone decides the font and the row's height, and width alone decides the spacing. A
  // window 4500 high gives a vertical scale of 0.5, font size 5 and a row 160 high.
  row.ScreenScaleY = std::max(height / kDesignHeight, kMinimumScale);
  row.ScreenScaleX = std::max(width / kDesignWidth, kMinimumScale);
  row.CommandLabelFontSize = std::max(static_cast<int>(std::floor(10 * row.ScreenScaleY)), kMinimumFontSize);

  // A label's share is its caption length plus 2, so that short captions still get some room on
  // both sides. The 14 shares add up to 127, which makes the mean about 9.07. Changing a caption
  // moves the whole row.
  double meanShare = 0;
  for (const CommandLabelEntry& e : kCommandLabels) meanShare += static_cast<double>(e.caption.size()) + 2;
  meanShare /= kCommandLabelCount;

  // The gap is a thousandth of the width. One stands before the first label and one after each
  // label, 15 in all.
  const double gap = width / 1000;
  double left = gap;
  for (std::size_t i = 0; i < kCommandLabels.size(); ++i) {
    const double share = static_cast<double>(kCommandLabels[i].caption.size()) + 2;
    // Each label gives up 15/14 of a gap, so the 14 labels together give up exactly the 15 gaps
    // and the row fills the width. At width 14000 the gap is 14, and "Play" with share 6 gets 1000
    // * 6 / 9.07 - 15, about 646. The next label then starts near 674.
    row.width[i] = width / kCommandLabelCount * share / meanShare - (15.0 / 14.0) * gap;
    row.left[i] = left;
    left += row.width[i] + gap;
  }
  row.top = std::round(1.5 * gap);
  row.height = 32.0 * row.CommandLabelFontSize;
  return row;
}

// Tells a root without seasons, which gives an empty list, from one that cannot be listed, which
// gives nullopt. An error halfway through also gives nullopt, so a partial list is never returned.
std::optional<std::vector<std::string>> ListSeasons(const fs::path& seasonsRoot) {
  std::error_code ec;
  fs::directory_iterator it(seasonsRoot, ec);
  if (ec) return std::nullopt;
  std::vector<std::string> names;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return std::nullopt;
    // The type check has an error code of its own: an entry whose type cannot be read is skipped
    // like a plain file and does not end the listing. A link to a folder counts as a folder.
    std::error_code typeError;
    if (!it->is_directory(typeError)) continue;
    std::string name = it->path().filename().string();
    if (IsSafeBareName(name)) names.push_back(std::move(name));
  }
  // A failed increment turns the iterator into the end iterator, so the loop stops before its own
  // check can see the error. Without this test a listing cut short would pass for a complete one.
  if (ec) return std::nullopt;
  return names;
}

// Only a folder directly below the root counts: with root /s, /s/1985 gives "1985" while
// /s/old/1985 gives nothing. Both paths are normalized first because they are then compared as
// text, without asking the file system.
std::string SeasonChooserText(const fs::path& leagueFolder, const fs::path& seasonsRoot) {
  const fs::path league = NormalizeLeagueFolder(leagueFolder);
  const fs::path root = NormalizeLeagueFolder(seasonsRoot);
  // A path such as /s/ has /s as its parent but an empty file name, so the second test keeps the
  // root itself from being taken for a season.
  if (league.parent_path() != root || league.filename().empty()) return {};
  return league.filename().string();
}

bool ChooseSeason(ProgramState& state, League& league, std::string_view name, Prompt& prompt) {
  // The season folder is always a folder of the seasons root: a name that is
  // not a bare folder name would lead elsewhere.
  const auto folder = JoinInside(state.folders.seasons, name);
  // Refusing here, before OpenSeasonFolder has touched anything, is what leaves the current season
  // as it was. True means only that the name was accepted and the opening was run, since
  // OpenSeasonFolder reports no result.
  if (!folder) return false;
  OpenSeasonFolder(state, league, *folder, prompt);
  return true;
}

void OpenSeasonFolder(ProgramState& state, League& league, const fs::path& folder, Prompt& prompt) {
  // The folder is set both as a path and as the stored text, which ends in a separator, and saved
  // before LoadSetup runs on the same state. The steps after that read the folder from state.setup
  // and not from the parameter.
  state.setup.LeagueFolder = folder;
  state.setup.record.StoredLeagueFolder = folder.string() + static_cast<char>(fs::path::preferred_separator);
  SaveProgramSetup(state.setup, prompt);
  LoadSetup(state, prompt);
  OpenLeagueFolder(state, prompt);
  ReportDamagedGameResults(state.setup.LeagueFolder, prompt);

  TeamListLoadOptions listOptions;
  listOptions.leagueWidePass = MakeLeagueWidePassHook(state, league, prompt);
  // The team list has to come before the schedule, which is loaded with this season's city table.
  // Loaded the other way round, the schedule would be given the cities of the season just left.
  const auto listed = LoadLeagueTeamList(state.setup.LeagueFolder, league.teams, prompt, listOptions);
  // A city list that could not be read whole is not written over.
  if (listed != TeamListLoadResult::Unreadable && !league.teams.CitiesIncomplete)
    SaveCityList(state.setup.LeagueFolder, league.teams.TeamCities, prompt);
  LoadRules(state, league, prompt);
  // Opening a league asks again about damaged games the user chose to keep.
  league.schedule.AnsweredFile = 0;
  LoadSchedule(state.setup.LeagueFolder, league.teams.TeamCities, league.schedule, prompt);
  LoadLeagueRecords(state.setup.LeagueFolder, league.records, prompt);
  // Only marks the news as out of date; nothing is rebuilt here.
  state.NewsRebuildPending = true;
}

// False covers both having no connection and the user answering no, and in either case the state
// is unchanged.
bool DisconnectFromInternetOpponent(ProgramState& state, Prompt& prompt, const std::function<void()>& endSession) {
  if (!state.InternetHost && !state.InternetClient) {
    prompt.Inform("You are not connected to an internet opponent!", "You are not connected to an internet opponent!");
    return false;
  }
  if (!prompt.AskYesNo("Disconnect from the internet?", "Disconnect from the internet?", PromptKind::Critical))
    return false;
  // With a session to close, the roles are left alone here, so the caller must not expect them to
  // be cleared by this function itself.
  if (endSession) {
    endSession();
    return true;
  }
  // The roles are given up together. A host or client flag left set would keep chat on and hosting
  // and joining off in ComputeMenuEnabling, and would make OtherWorkOpen report work at exit.
  state.MyTurn = true;
  state.InternetHost = false;
  state.InternetClient = false;
  state.HostSide = 0;
  state.RemoteSide = 0;
  return true;
}

// A game in progress or a connection counts even with no window shown for it. ConfirmExit relies
// on this, so a new kind of window has to be added here or the program will end without asking.
bool OtherWorkOpen(const ProgramState& state) {
  const OpenWindows& w = state.windows;
  return w.gameWindow || w.rosterWindow || w.modelWindow || w.penaltyWindow || w.autoplayWindow ||
         w.modelessWindows > 0 || state.GameInProgress || state.InternetHost || state.InternetClient;
}

bool ConfirmExit(const ProgramState& state, Prompt& prompt) {
  if (!OtherWorkOpen(state)) return true;
  return prompt.AskYesNo("A game, a connection or another window is still open. End the program anyway?", "Exit");
}

}  // namespace fb
