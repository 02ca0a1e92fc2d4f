#pragma once
// Launching a game by hand: the state each Play menu command puts the launch
// in, the checks of the team choice, the loading of both teams, the start of
// the game after the set-up screen and the scheduled game launched from the
// news page. Every step returns what comes next (a window to show, the game
// screen, an instant run) or the text of its refusal, so the whole chain runs
// without a window.

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "platform/Prompt.h"
#include "store/League.h"
#include "store/ProgramState.h"
#include "store/TeamList.h"

namespace fb {

namespace fs = std::filesystem;

inline constexpr std::string_view kInvalidGameInformation = "Invalid Game Information";
inline constexpr std::string_view kChooseTwoTeamsMessage = "You must select two teams for a game!";
inline constexpr std::string_view kDifferentTeamsMessage = "Visiting and Home teams must be different!";

// The Play menu commands that open the team choice.
// `UnscheduledPlayoff`: a playoff game chosen by hand, outside the bracket.
enum class LaunchCommand { Exhibition, Scenario, UnscheduledLeague, UnscheduledPlayoff };

// The launch's share of the program-wide values: what the menu command set,
// what the team choice chose and what the set-up screen answered.
struct LaunchState {
  GameTypeCode GameType = GameTypeCode::League;
  bool ScenarioGame = false;
  // 'H' or 'C' by side; every launch by hand starts with two humans.
  BySide<char> CoachControl{};
  bool GameSetupCancelled = false;
  bool GameScreenClosed = false;
  bool CrossFolderExhibition = false;
  bool ScheduleGameFlag = false;
  bool PlayoffGameFlag = false;
  int PlayoffGameNumber = 0;
  // The schedule game launched from the news page (1-based), 0 for none.
  int CurrentGameIndex = 0;
  bool PlayNowChosen = false;
  bool NewsRefreshPending = false;
  // Side 1 visitor, side 2 home. A Cancel on the set-up screen keeps them,
  // so a second Play repeats the launch with the same teams.
  BySide<int> SideTeamNumber{};
  // The season folder each side's team comes from, and that folder's cities:
  // the team choice keeps a table of its own for each side, so a look at
  // another season never replaces the league's cities.
  BySide<fs::path> SideFolder;
  BySide<TeamCityTable> SideCities;
};

// The caption of the team choice for the game type.
std::string TeamChoiceCaption(GameTypeCode type);
// "(7-3)" or, with ties, "(6-3-1)".
std::string WonLostText(int won, int lost, int tied);
// The team choice's label of a chosen team: city and season, and in a
// league game, once the team has played, its record; two blanks at the end.
std::string TeamChoiceLabel(const TeamRecord& team, GameTypeCode type);
// The game preview's label: the city, and its record after one blank once
// the team has played.
std::string PreviewTeamLabel(std::string_view city, const TeamRecord& team);
// The preview's park and week lines.
std::string PreviewArenaText(std::string_view parkName);
std::string PreviewWeekText(int week);

// What the game preview shows of schedule game `index` (1-based): each
// team's label and colours, the home park and the week.
struct GamePreview {
  BySide<std::string> labels;
  BySide<std::int32_t> fore{};
  BySide<std::int32_t> back{};
  std::string arena;
  std::string week;
};
// nullopt when the schedule has no such game.
std::optional<GamePreview> MakeGamePreview(const ProgramState& program, const League& league, int index);

// The refusal of the team choice's Play, empty when the choice may play.
// Two teams are always needed; one slot on both sides only for an exhibition
// or scenario between two different folders.
std::string CheckTeamChoice(const LaunchState& state);

// The fast-forward of the set-up screen's zoom list, index 0 for none.
inline constexpr int kZoomChoiceCount = 14;
// The seconds left in the game at which zoom `index` (1..13) ends, for a
// league of `quarterMinutes`; "N" for index 0 or out of range.
std::string ZoomTargetFor(int index, int quarterMinutes);
// Seconds left in regulation as the game stands.
int SecondsLeftInGame(int quarter, int clockSeconds, int quarterMinutes);

// What the set-up screen's Ok hands to the game start.
struct GameStartChoices {
  BySide<bool> computerCoach{};
  bool computerBothOffenses = false;
  bool computerBothDefenses = false;
  int zoomIndex = 0;
};

// What the launch goes on with.
enum class LaunchStep {
  Refused,         // `refusal` says why (empty when a load has told it); the window stays
  Ended,           // nothing more to do (a Cancel, a preview closed)
  ShowSetup,       // show the game set-up screen in its launch context
  ShowScenario,    // show the scenario window before the toss
  OpenGameScreen,  // a watched or coached game: the game screen with `heading`
  PlayInstant,     // two computer coaches at the instant speed: RunInstant
};

// The game screen's heading: the two names and their colours.
struct GameScreenHeading {
  BySide<std::string> names;
  BySide<std::int32_t> textColor{};
  BySide<std::int32_t> backColor{};
};

struct LaunchOutcome {
  LaunchStep step = LaunchStep::Ended;
  std::string refusal;
  GameScreenHeading heading;
};

// The heading of the game screen for the teams in sides 1 and 2; a label's
// text colour is the team's back colour, its fore colour when that equals
// `labelBack`.
GameScreenHeading MakeGameScreenHeading(const Game& game, std::int32_t labelBack);

// Tosses the coin of a started game that needs it and runs the play box to
// the end of the game.
void PlayStartedGame(Game& game, GameEnvironment& env);

class GameLaunch {
 public:
  GameLaunch(ProgramState& program, League& league, Prompt& prompt);
  GameLaunch(const GameLaunch&) = delete;
  GameLaunch& operator=(const GameLaunch&) = delete;
  ~GameLaunch();

  // Until the program has its game screen, every launch is a game between
  // two computer coaches; the set-up screen then offers nothing else.
  void SetGameScreenAvailable(bool available) { gameScreenAvailable_ = available; }
  bool GameScreenAvailable() const { return gameScreenAvailable_; }

  LaunchState& State() { return state_; }
  const LaunchState& State() const { return state_; }
  // The game being launched or played; null before a Play and after the
  // game was dropped.
  Game* CurrentGame() { return game_.get(); }

  // A Play menu command: the launch state its row of the table sets. The
  // team choice opens next.
  void Begin(LaunchCommand command);
  // The team choice's folder list of side s: reads that folder's cities into
  // the side's own table. False, and the table emptied, when it cannot.
  bool ChooseFolder(int side, const fs::path& folder);
  // A team clicked in side s's list: loads it from the side's folder into
  // the side of the game being chosen. False when the slot is empty or the
  // team could not be loaded.
  bool ChooseTeam(int side, int team);
  // The team choice's Play: the checks, both teams loaded from their
  // folders, the park and the weather. ShowSetup, or Refused.
  LaunchOutcome Play(GameEnvironment& env);
  // The team choice's Cancel: the launch ends and the league's team list is
  // read again.
  void CancelChoice();

  // The news page's upcoming game `index` after "Play Now!": the schedule's
  // two teams loaded and the weather drawn. ShowSetup, or Refused when a team
  // could not be loaded.
  LaunchOutcome PlayScheduledGame(int index, GameEnvironment& env);
  // Bracket game `game` (1..15) of the playoff record in memory, its two
  // teams from the current season: ShowSetup, or Refused when a team could
  // not be loaded. Its end books the result into the bracket.
  LaunchOutcome PlayBracketGame(int game, GameEnvironment& env);

  // The set-up screen closed before the kickoff.
  void SetupCancelled();
  // The set-up screen's Ok in the launch: the coaches, the zoom, the
  // kickoff state, the toss. What follows: the scenario window, the game
  // screen or the instant run.
  LaunchOutcome StartAfterSetup(const GameStartChoices& choices, GameEnvironment& env);
  // After the scenario window: `situationSet` when it set the game's
  // situation, which then needs no toss; false when it turned the game into
  // a league game from the kickoff. Then the game screen or the instant run.
  LaunchOutcome ContinueAfterScenario(bool situationSet);

  // Plays the started game here, out of sight, to its end and its saves;
  // the Game Over window is the environment host's `ShowGameOver`. The game
  // stays until DropGame.
  void RunInstant(GameEnvironment& env);
  // The started game, handed to the thread that plays it.
  std::unique_ptr<Game> TakeGame() { return std::move(game_); }
  // The launch is over: the game is dropped.
  void DropGame();

 private:
  bool LoadSide(int side, const fs::path& folder, int team);
  void PrepareLoadedGame(GameEnvironment& env);
  // Both sides' teams from the current season, then the game prepared:
  // ShowSetup, or Refused when a team could not be loaded.
  LaunchOutcome LoadCurrentSeasonPair(GameEnvironment& env);
  LaunchOutcome AfterStart();

  ProgramState& program_;
  League& league_;
  Prompt& prompt_;
  LaunchState state_;
  std::unique_ptr<Game> game_;
  bool gameScreenAvailable_ = false;
};

}  // namespace fb
