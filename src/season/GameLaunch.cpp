/*
 * Carries a hand-launched game from the menu command to its play, keeping the choices in state_
 * and the loaded teams in game_. Begin resets the launch, ChooseFolder and ChooseTeam fill the
 * sides, and Play checks and loads them; scheduled and bracket games fill the state themselves and
 * load through LoadCurrentSeasonPair. Both routes end in PrepareLoadedGame and the set-up screen.
 * StartAfterSetup then applies the answers, and AfterStart picks the game screen or the instant
 * run, after the scenario window if there is one. Sides are indexed 1 for the visitor and 2 for
 * the home team throughout.
 */
#include "season/GameLaunch.h"

#include <algorithm>
#include <array>

#include "engine/PlayBox.h"
#include "engine/QuickGameStart.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "roster/LineupAutofill.h"
#include "season/WeatherDraw.h"
#include "store/FormationLineups.h"
#include "store/PlayoffsFile.h"
#include "store/ScheduleFile.h"
#include "store/TeamFiles.h"
#include "team/TeamLoad.h"

namespace fb {

namespace {

constexpr char kGameLaunchComputerCoach = 'C';
constexpr char kGameLaunchHumanCoach = 'H';
constexpr std::int32_t kWhiteColor = 0xFFFFFF;
// The zoom targets are seconds left in a game of four 15-minute quarters.
constexpr int kZoomQuarterMinutes = 15;
// The index is that of the zoom list, and the values fall, so a later choice plays further into
// the game: 1800 is half of the 3600 seconds. Entry 0 only fills the place of "no zoom";
// ZoomTargetFor returns before reading it.
constexpr std::array<int, kZoomChoiceCount> kZoomTargets = {0,    3060, 2700, 2160, 1980, 1920, 1860,
                                                            1800, 1260, 900,  360,  180,  120,  60};

// Ties count as games, so a 0-0-1 team has played.
bool Played(const TeamRecord& team) { return team.won + team.lost + team.tied > 0; }

std::string WonLostOf(const TeamRecord& team) { return WonLostText(team.won, team.lost, team.tied); }

bool BothComputer(const BySide<char>& coaches) {
  return coaches[1] == kGameLaunchComputerCoach && coaches[2] == kGameLaunchComputerCoach;
}

}  // namespace

// League leaves the switch for the last return, which also gives any value outside the cases a
// caption.
std::string TeamChoiceCaption(GameTypeCode type) {
  switch (type) {
    case GameTypeCode::Exhibition:
      return "Choose teams for an exhibition game.";
    case GameTypeCode::Scenario:
      return "Choose teams for a scenario game.";
    case GameTypeCode::League:
      break;
  }
  return "Choose teams for an unscheduled league game.";
}

std::string WonLostText(int won, int lost, int tied) {
  std::string text = "(" + std::to_string(won) + "-" + std::to_string(lost);
  if (tied > 0) text += "-" + std::to_string(tied);
  return text + ")";
}

// A 7-3 team gives "Dallas 1994  (7-3)  " in a league game and "Dallas 1994  " in an exhibition,
// where the record is left out.
std::string TeamChoiceLabel(const TeamRecord& team, GameTypeCode type) {
  std::string text = std::string(TrimBlanks(team.city)) + " " + std::to_string(team.seasonYear);
  if (type == GameTypeCode::League && Played(team)) text += "  " + WonLostOf(team);
  return text + "  ";
}

std::string PreviewTeamLabel(std::string_view city, const TeamRecord& team) {
  std::string text(TrimBlanks(city));
  if (Played(team)) text += " " + WonLostOf(team);
  return text;
}

std::string PreviewArenaText(std::string_view parkName) { return "  " + std::string(TrimBlanks(parkName)) + "  "; }

std::string PreviewWeekText(int week) { return "  Week " + std::to_string(week) + "  "; }

// Built from the schedule and the teams in memory; only the colours are read from the league
// folder. Neither the game nor the league is changed.
std::optional<GamePreview> MakeGamePreview(const ProgramState& program, const League& league, int index) {
  const auto& games = league.schedule.ScheduleGames;
  if (index < 1 || index > static_cast<int>(games.size())) return std::nullopt;
  const ScheduleGame& game = games[static_cast<std::size_t>(index - 1)];
  GamePreview preview;
  // Slot 0 is a filler so that the side number can index the array directly.
  const std::array<int, 3> teams = {0, game.VisitorTeam, game.HomeTeam};
  for (int s : {1, 2}) {
    const int team = teams[static_cast<std::size_t>(s)];
    // A team number outside the slots leaves its side with an empty label and zero colours; the
    // other side is still filled.
    if (team < 1 || team > kTeamSlotCount) continue;
    const TeamRecord& record = league.teams.CompareTeams[static_cast<std::size_t>(team)];
    preview.labels[s] = PreviewTeamLabel(league.teams.TeamCities[team], record);
    // A team whose record cannot be read is shown in black and white.
    preview.fore[s] = kWhiteColor;
    try {
      // The whole record is read before either colour is set, so a failed read cannot leave one
      // colour from the file beside one default.
      const TeamMiscRecord misc = ReadTeamMiscRecord(program.setup.LeagueFolder, team);
      preview.fore[s] = misc.primaryColor;
      preview.back[s] = misc.secondaryColor;
    } catch (const FileError&) {
    }
  }
  if (game.HomeTeam >= 1 && game.HomeTeam <= kTeamSlotCount) {
    const TeamRecord& home = league.teams.CompareTeams[static_cast<std::size_t>(game.HomeTeam)];
    // A park number below 1 is raised to 1 before the lookup, as PrepareLoadedGame does, so
    // preview and game start from the same park number.
    const int park = WeatherParkNumber(program.parks, std::max<int>(home.parkNumber, 1));
    preview.arena = PreviewArenaText(program.parks.Park(park).StadiumName);
  }
  preview.week = PreviewWeekText(game.Week);
  return preview;
}

// Each side is tested for a usable slot first, so two empty choices get the "select two teams"
// text and not the "must be different" one.
std::string CheckTeamChoice(const LaunchState& state) {
  for (int s : {1, 2}) {
    const int team = state.SideTeamNumber[s];
    if (team < 1 || team > kTeamSlotCount || TrimBlanks(state.SideCities[s][team]).empty())
      return std::string(kChooseTwoTeamsMessage);
  }
  if (state.SideTeamNumber[1] != state.SideTeamNumber[2]) return {};
  // One slot on both sides is two teams only when they come from two
  // different seasons.
  const bool exhibition = state.GameType == GameTypeCode::Exhibition || state.GameType == GameTypeCode::Scenario;
  // Slot 5 against slot 5 passes for an exhibition from two folders, but is refused when the
  // folders are equal or the game is a league game.
  if (exhibition && state.SideFolder[1] != state.SideFolder[2]) return {};
  return std::string(kDifferentTeamsMessage);
}

std::string ZoomTargetFor(int index, int quarterMinutes) {
  if (index < 1 || index >= kZoomChoiceCount) return "N";
  // Multiplying before dividing keeps the integer result right: 2700 with 12-minute quarters gives
  // 2700 * 12 / 15 = 2160, while 12 / 15 alone would already be 0.
  const int target = kZoomTargets[static_cast<std::size_t>(index)] * quarterMinutes / kZoomQuarterMinutes;
  return std::to_string(target);
}

int SecondsLeftInGame(int quarter, int clockSeconds, int quarterMinutes) {
  // From the fourth quarter on no full quarter is left, so the clock is the answer. Earlier,
  // quarter 2 with 300 seconds and 15-minute quarters gives 15 * 60 * 2 + 300 = 2100.
  if (quarter > 3) return clockSeconds;
  return quarterMinutes * 60 * (4 - quarter) + clockSeconds;
}

GameScreenHeading MakeGameScreenHeading(const Game& game, std::int32_t labelBack) {
  GameScreenHeading heading;
  for (int s : {1, 2}) {
    const PlaySide& side = game.Side(s);
    heading.names[s] = std::string(TrimBlanks(side.team.city));
    // Text in the label's own colour would be invisible. With a label of 0, a team whose secondary
    // colour is 0 is therefore written in its primary colour.
    heading.textColor[s] = side.misc.secondaryColor == labelBack ? side.misc.primaryColor : side.misc.secondaryColor;
    heading.backColor[s] = labelBack;
  }
  return heading;
}

GameLaunch::GameLaunch(ProgramState& program, League& league, Prompt& prompt)
    : program_(program), league_(league), prompt_(prompt) {}

GameLaunch::~GameLaunch() = default;

// Clears what an earlier launch left behind before the command sets its own values. An exhibition
// keeps the team numbers already chosen, while the other commands zero them; the folders go back
// to the current league for all of them.
void GameLaunch::Begin(LaunchCommand command) {
  LaunchState& s = state_;
  program_.AutoplayRunning = false;
  program_.ScreenMode = "GAME";
  program_.InstantMode = false;
  program_.PlayoffGameFlag = false;
  program_.GameInProgress = false;
  s.GameScreenClosed = false;
  s.ScheduleGameFlag = false;
  s.PlayoffGameFlag = false;
  s.PlayoffGameNumber = 0;
  s.CurrentGameIndex = 0;
  s.GameSetupCancelled = false;
  s.CoachControl = {};
  const char coach = gameScreenAvailable_ ? kGameLaunchHumanCoach : kGameLaunchComputerCoach;
  s.CoachControl[1] = coach;
  s.CoachControl[2] = coach;
  switch (command) {
    case LaunchCommand::Exhibition:
      s.GameType = GameTypeCode::Exhibition;
      s.ScenarioGame = false;
      s.NewsRefreshPending = true;
      break;
    case LaunchCommand::Scenario:
      // A scenario is carried as an exhibition with ScenarioGame set, so tests for the exhibition
      // type hold for it too.
      s.GameType = GameTypeCode::Exhibition;
      s.ScenarioGame = true;
      s.SideTeamNumber = {};
      break;
    case LaunchCommand::UnscheduledLeague:
      s.GameType = GameTypeCode::League;
      s.ScenarioGame = false;
      s.NewsRefreshPending = true;
      s.SideTeamNumber = {};
      break;
    case LaunchCommand::UnscheduledPlayoff:
      s.GameType = GameTypeCode::League;
      s.ScenarioGame = false;
      s.PlayoffGameFlag = true;
      s.SideTeamNumber = {};
      program_.PlayoffGameFlag = true;
      break;
  }
  // Each side gets its own copy of the city table, which ChooseFolder may replace without touching
  // the league's.
  for (int side : {1, 2}) {
    s.SideFolder[side] = program_.setup.LeagueFolder;
    s.SideCities[side] = league_.teams.TeamCities;
  }
  game_.reset();
}

bool GameLaunch::ChooseFolder(int side, const fs::path& folder) {
  state_.SideFolder[side] = folder;
  // The league's own cities are already in memory, so its folder is not read again.
  if (folder == program_.setup.LeagueFolder) {
    state_.SideCities[side] = league_.teams.TeamCities;
    return true;
  }
  LeagueTeamList list;
  TeamListLoadOptions options;
  options.teamsOnly = true;
  const TeamListLoadResult result = LoadLeagueTeamList(folder, list, prompt_, options);
  if (result == TeamListLoadResult::Unreadable || result == TeamListLoadResult::FolderMissing) {
    // An empty table makes ChooseTeam and CheckTeamChoice refuse every slot of this side, so
    // cities of the previous folder cannot be paired with the new one.
    state_.SideCities[side] = TeamCityTable{};
    return false;
  }
  state_.SideCities[side] = list.TeamCities;
  return true;
}

// Loads one team into its side, builds its lineups and then fills them. It reads the coach, the
// game type and the playoff flag from state_, so callers must set those first. A false return
// leaves the game object in place; callers that need both teams drop it themselves.
bool GameLaunch::LoadSide(int side, const fs::path& folder, int team) {
  if (game_ == nullptr) game_ = std::make_unique<Game>();
  Game& game = *game_;
  const bool computer = state_.CoachControl[side] == kGameLaunchComputerCoach;
  const bool leagueFolder = folder == program_.setup.LeagueFolder;
  // For the current league the live table is used and not the side's copy, which was taken
  // earlier.
  const TeamCityTable& cities = leagueFolder ? league_.teams.TeamCities : state_.SideCities[side];
  TeamLoadContext context{folder, league_.rules, cities, program_.parks, program_.eraTables, prompt_};
  context.gameInProgress = true;
  context.gameType = state_.ScenarioGame ? GameTypeCode::Exhibition : state_.GameType;
  context.computerCoached = computer;
  context.playoffGame = state_.PlayoffGameFlag;
  if (!LoadTeam(game.Side(side), team, context)) return false;
  LineupBuildContext build;
  build.gameInProgress = true;
  build.leagueGame = state_.GameType == GameTypeCode::League;
  build.computerCoached = computer;
  BuildGameLineups(game.Side(side), build);
  LineupFillSituation fill;
  fill.gameInProgress = true;
  fill.gameType = context.gameType;
  fill.computerCoached = computer;
  AutofillLineups(game.Side(side), fill);
  // Set only after a successful load, so a failed load does not give the side a new team number.
  game.SideTeamNumber[side] = team;
  return true;
}

bool GameLaunch::ChooseTeam(int side, int team) {
  // The choice is stored before it is checked, so a refused slot stays in the state and Play
  // checks it again.
  state_.SideTeamNumber[side] = team;
  if (team < 1 || team > kTeamSlotCount || TrimBlanks(state_.SideCities[side][team]).empty()) return false;
  return LoadSide(side, state_.SideFolder[side], team);
}

// Copies the launch state into the loaded game, prepares it and draws its weather. Both sides must
// be loaded, and CrossFolderExhibition and the schedule and playoff fields must be current, since
// they are copied here.
void GameLaunch::PrepareLoadedGame(GameEnvironment& env) {
  Game& game = *game_;
  game.situation.GameType = state_.GameType;
  game.situation.CoachControl = state_.CoachControl;
  game.modes.TwoFolderExhibition = state_.CrossFolderExhibition;
  game.modes.InstantMode = false;
  game.modes.ComputerBothOffenses = false;
  game.modes.ComputerBothDefenses = false;
  game.prepared.AutoCoinToss = false;
  PrepareGame(game, env);
  for (int s : {1, 2}) game.Side(s).playsOut = {};

  // The home park, at least the first, and its weather for the game's
  // month; the set-up screen may draw again for another park or month.
  TeamRecord& home = game.Side(2).team;
  if (home.parkNumber < 1) home.parkNumber = 1;
  const int park = WeatherParkNumber(program_.parks, home.parkNumber);
  // The month follows from how many games the home team has played: 5-3-1 passes 9 to GameMonth.
  // The visitor's record plays no part.
  const int bucket = MonthBucketOf(MonthIndexOf(GameMonth(home.won + home.lost + home.tied)));
  ApplyWeather(game, park, SetWeather(program_.parks.Park(park), bucket, state_.PlayoffGameFlag, env.draws));

  game.situation.Tempo = 0;
  game.flow.ZoomTarget = "N";
  game.modes.GameOver = false;
  game.modes.GameStarted = false;
  game.modes.CoinTossDone = false;
  game.modes.GameOverHandled = false;
  game.tables.ScheduleGameFlag = state_.ScheduleGameFlag ? "Y" : "N";
  game.tables.PlayoffGameFlag = state_.PlayoffGameFlag;
  game.tables.PlayoffGameNumber = state_.PlayoffGameNumber;
  game.tables.CurrentGameIndex = state_.ScheduleGameFlag ? state_.CurrentGameIndex : 0;
  game.tables.ScheduleWeekday = 0;
  if (state_.ScheduleGameFlag) {
    const auto& games = league_.schedule.ScheduleGames;
    const int index = state_.CurrentGameIndex;
    // The schedule index is 1-based and the vector 0-based. An index outside the schedule keeps
    // the weekday at the 0 set above.
    if (index >= 1 && index <= static_cast<int>(games.size()))
      game.tables.ScheduleWeekday = games[static_cast<std::size_t>(index - 1)].Weekday;
  }
  program_.GameStarted = false;
  program_.GameOver = false;
  program_.GameInProgress = true;
}

LaunchOutcome GameLaunch::Play(GameEnvironment& env) {
  state_.PlayoffGameNumber = 0;
  state_.GameSetupCancelled = false;
  // Worked out again on each Play, because Begin does not reset it. A scenario counts as well, its
  // type being Exhibition.
  state_.CrossFolderExhibition =
      state_.GameType == GameTypeCode::Exhibition && state_.SideFolder[1] != state_.SideFolder[2];
  program_.InstantMode = false;
  program_.GameInProgress = true;

  LaunchOutcome outcome;
  outcome.refusal = CheckTeamChoice(state_);
  if (!outcome.refusal.empty()) {
    outcome.step = LaunchStep::Refused;
    return outcome;
  }

  // Each team from its own folder, loaded afresh.
  game_ = std::make_unique<Game>();
  // Teams loaded by ChooseTeam are not reused; a new game object takes both, so nothing from an
  // earlier choice carries over.
  for (int s : {1, 2}) {
    // The load has told why it failed.
    if (!LoadSide(s, state_.SideFolder[s], state_.SideTeamNumber[s])) {
      // The first side may already be loaded, so the whole game is dropped rather than left with
      // one team.
      game_.reset();
      outcome.step = LaunchStep::Refused;
      return outcome;
    }
  }
  // The preparation the engine needs of loaded teams.
  PrepareLoadedGame(env);
  outcome.step = LaunchStep::ShowSetup;
  return outcome;
}

void GameLaunch::CancelChoice() {
  program_.GameInProgress = false;
  state_.NewsRefreshPending = true;
  program_.NewsRebuildPending = true;
  game_.reset();
}

// Fills the launch state from the schedule in place of the menu and the team choice. An index
// outside the schedule returns Ended before any state is touched.
LaunchOutcome GameLaunch::PlayScheduledGame(int index, GameEnvironment& env) {
  LaunchOutcome outcome;
  auto& games = league_.schedule.ScheduleGames;
  if (index < 1 || index > static_cast<int>(games.size())) return outcome;
  const ScheduleGame& scheduled = games[static_cast<std::size_t>(index - 1)];

  program_.GameOver = false;
  program_.GameInProgress = true;
  program_.AutoplayRunning = false;
  program_.PlayoffGameFlag = false;
  state_.GameSetupCancelled = false;
  state_.GameScreenClosed = false;
  SaveSchedule(program_.setup.LeagueFolder, league_.teams.TeamCities, league_.schedule, prompt_);
  state_.ScheduleGameFlag = true;
  state_.PlayoffGameFlag = false;
  state_.PlayoffGameNumber = 0;
  state_.CurrentGameIndex = index;
  state_.CrossFolderExhibition = false;
  // The teams, the coaches and the type must stand before LoadCurrentSeasonPair, which loads from
  // them.
  state_.SideTeamNumber[1] = scheduled.VisitorTeam;
  state_.SideTeamNumber[2] = scheduled.HomeTeam;
  const char coach = gameScreenAvailable_ ? kGameLaunchHumanCoach : kGameLaunchComputerCoach;
  state_.CoachControl[1] = coach;
  state_.CoachControl[2] = coach;
  state_.GameType = GameTypeCode::League;
  state_.ScenarioGame = false;
  state_.NewsRefreshPending = false;

  return LoadCurrentSeasonPair(env);
}

// Shared last step of the scheduled and bracket launches. Both sides are pointed at the current
// season, replacing any folder left from a team choice. On a failed load the game is dropped and
// GameInProgress cleared, since no team choice window is there to return to.
LaunchOutcome GameLaunch::LoadCurrentSeasonPair(GameEnvironment& env) {
  LaunchOutcome outcome;
  game_ = std::make_unique<Game>();
  for (int s : {1, 2}) {
    state_.SideFolder[s] = program_.setup.LeagueFolder;
    state_.SideCities[s] = league_.teams.TeamCities;
    if (!LoadSide(s, program_.setup.LeagueFolder, state_.SideTeamNumber[s])) {
      game_.reset();
      program_.GameInProgress = false;
      outcome.step = LaunchStep::Refused;
      return outcome;
    }
  }
  PrepareLoadedGame(env);
  outcome.step = LaunchStep::ShowSetup;
  return outcome;
}

LaunchOutcome GameLaunch::PlayBracketGame(int game, GameEnvironment& env) {
  // The number indexes the bracket's team tables directly, so it is checked before anything
  // changes; outside the range the step is Ended.
  if (game < 1 || game > kBracketGames) return {};
  const PlayoffRecord& bracket = league_.playoffs.InUse();
  program_.GameOver = false;
  program_.GameInProgress = true;
  program_.AutoplayRunning = false;
  program_.PlayoffGameFlag = true;
  state_.GameSetupCancelled = false;
  state_.GameScreenClosed = false;
  state_.ScheduleGameFlag = false;
  state_.PlayoffGameFlag = true;
  // A number above 0 is what marks a bracket game; a playoff game chosen by hand has the flag
  // alone. SetupCancelled tells the two apart by it.
  state_.PlayoffGameNumber = game;
  state_.CurrentGameIndex = 0;
  state_.CrossFolderExhibition = false;
  state_.SideTeamNumber[1] = bracket.PlayoffVisitorTeams[game];
  state_.SideTeamNumber[2] = bracket.PlayoffHomeTeams[game];
  const char coach = gameScreenAvailable_ ? kGameLaunchHumanCoach : kGameLaunchComputerCoach;
  state_.CoachControl[1] = coach;
  state_.CoachControl[2] = coach;
  state_.GameType = GameTypeCode::League;
  state_.ScenarioGame = false;
  state_.NewsRefreshPending = true;
  return LoadCurrentSeasonPair(env);
}

void GameLaunch::SetupCancelled() {
  state_.GameSetupCancelled = true;
  // A scheduled or bracket game ends with its set-up; a game chosen by hand
  // goes back to the team choice, which keeps its choice.
  if (state_.ScheduleGameFlag || state_.PlayoffGameNumber > 0) {
    program_.GameInProgress = false;
    game_.reset();
  }
}

// Applies the set-up answers in a fixed order: coaches, zoom target, kickoff state, zoom test,
// instant mode. The zoom test needs the quarter and clock of the kickoff state, and the instant
// mode needs the coaches the zoom may have replaced. Without a loaded game the step is Ended.
LaunchOutcome GameLaunch::StartAfterSetup(const GameStartChoices& choices, GameEnvironment& env) {
  LaunchOutcome outcome;
  if (game_ == nullptr) return outcome;
  Game& game = *game_;
  GameSituation& s = game.situation;

  // Who coaches, and the zoom. Choosing a zoom leaves
  // the game not begun, so a zoom picked before the kickoff still gets the
  // kickoff, the toss and the scenario.
  for (int side : {1, 2})
    s.CoachControl[side] = choices.computerCoach[side] ? kGameLaunchComputerCoach : kGameLaunchHumanCoach;
  // When hosting over the internet both sides are human, whatever the set-up screen answered.
  if (program_.InternetHost) {
    s.CoachControl[1] = kGameLaunchHumanCoach;
    s.CoachControl[2] = kGameLaunchHumanCoach;
  }
  // Copied before the zoom can change the coaches, so the launch state keeps the chosen ones.
  state_.CoachControl = s.CoachControl;
  if (state_.GameType == GameTypeCode::League) state_.ScenarioGame = false;
  game.modes.ComputerBothDefenses = choices.computerBothDefenses;
  game.modes.ComputerBothOffenses = choices.computerBothOffenses;
  game.flow.ZoomTarget = ZoomTargetFor(choices.zoomIndex, env.rules.QuarterMinutes);

  // A game already started keeps its situation and is not put back to the kickoff.
  if (!game.modes.GameStarted) BuildKickoffState(game, env.rules);

  if (game.flow.ZoomTarget != "N") {
    const int left = SecondsLeftInGame(s.Quarter, s.ClockSeconds, env.rules.QuarterMinutes);
    // The target is "N" or a number from std::to_string, so stoi is reached only with digits. At a
    // 15-minute kickoff 3600 seconds are left, so a target of 2700 hands both sides to the
    // computer; with 2700 or fewer left the coaches stay as they are.
    if (left > std::stoi(game.flow.ZoomTarget)) {
      // Saved before the overwrite below, which would otherwise lose the human coaches from the
      // game.
      game.flow.SavedCoachControl = s.CoachControl;
      s.CoachControl[1] = kGameLaunchComputerCoach;
      s.CoachControl[2] = kGameLaunchComputerCoach;
    }
  }

  // Tested after the zoom, so a game between two humans can also run in instant mode when a zoom
  // has put computers on both sides.
  game.modes.InstantMode = BothComputer(s.CoachControl) && program_.setup.record.InstantDisplay();
  program_.InstantMode = game.modes.InstantMode;

  // The scenario window comes before any toss.
  if (!game.modes.GameStarted && state_.ScenarioGame) {
    outcome.step = LaunchStep::ShowScenario;
    return outcome;
  }
  return AfterStart();
}

// Clearing ScenarioGame when no situation was set matters for AfterStart, which would otherwise
// mark the toss as done.
LaunchOutcome GameLaunch::ContinueAfterScenario(bool situationSet) {
  if (game_ == nullptr) return {};
  state_.ScenarioGame = situationSet;
  if (!situationSet) state_.GameType = GameTypeCode::League;
  return AfterStart();
}

LaunchOutcome GameLaunch::AfterStart() {
  LaunchOutcome outcome;
  Game& game = *game_;
  // A scenario sets its own situation: no toss follows it.
  if (state_.ScenarioGame) game.modes.CoinTossDone = true;
  game.prepared.AutoCoinToss = false;

  // The opposite of the instant test in StartAfterSetup: one human coach, or a display speed other
  // than instant, is enough to need the game screen.
  const bool watched = !BothComputer(game.situation.CoachControl) || !program_.setup.record.InstantDisplay();
  if (watched) {
    outcome.heading = MakeGameScreenHeading(game, 0);
    // With the game screen closed the step stays Ended, though the heading is already filled in.
    if (state_.GameScreenClosed) return outcome;
    outcome.step = LaunchStep::OpenGameScreen;
    return outcome;
  }
  outcome.step = LaunchStep::PlayInstant;
  return outcome;
}

// The news is marked for rebuilding only after StartGame has returned.
void PlayStartedGame(Game& game, GameEnvironment& env) {
  GameFlow flow(game, env);
  StartGame(flow);
  env.program.NewsRebuildPending = true;
}

// Does nothing when no game is loaded, as after DropGame or TakeGame.
void GameLaunch::RunInstant(GameEnvironment& env) {
  if (game_ != nullptr) PlayStartedGame(*game_, env);
}

// Clears the program's flags along with the game, so they do not report a game that no longer
// exists. The choices in state_ are kept.
void GameLaunch::DropGame() {
  game_.reset();
  program_.GameInProgress = false;
  program_.GameStarted = false;
}

}  // namespace fb
