#pragma once
// The chain of windows that launches a game: the Play menu command opens the
// team choice, its Play the set-up screen, whose Ok starts the game on the
// game screen or plays it out of sight to its Game Over window; the news
// page's upcoming game goes through the game preview instead of the team
// choice. Every window is opened with open() and the chain goes on from its
// answer, so the window thread never waits.

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

#include "platform/Prompt.h"
#include "season/GameLaunch.h"

class QWidget;

namespace fb {

class TeamChoiceWindow;
class UpcomingGameWindow;

// What the chain needs of the program around it. The windows of other
// parts of the program come in as openers, each answering through its
// callback once its window has finished.
struct LaunchServices {
  ProgramState& program;
  League& league;
  Prompt& prompt;
  // The environment a launched game is loaded and prepared in.
  std::function<GameEnvironment&()> environment;
  // Plays the started game of `launch` out of sight to its end and its
  // saves, the Game Over window included; `done` follows once all is over.
  std::function<void(GameLaunch& launch, std::function<void()> done)> playInstant;
  // The game set-up screen for a game not yet begun: the choices of its Ok,
  // or nullopt for Cancel.
  std::function<void(Game& game, std::function<void(std::optional<GameStartChoices>)> answer)> openSetup;
  // The scenario window: `answer(true)` once it has set the situation,
  // `answer(false)` when it made the game a league game from the kickoff,
  // nullopt when it was cancelled.
  std::function<void(Game& game, std::function<void(std::optional<bool> situationSet)> answer)> openScenario;
  // The game screen with its heading, for a watched or coached game; null
  // while the program has none.
  std::function<void(Game& game, const GameScreenHeading& heading)> openGameScreen;
  // The news page is to show what the game changed.
  std::function<void()> refreshNews;
  // While this copy hosts an internet session: the window in which the user
  // hands a side of `game` to the opponent; `next` follows once it is done.
  std::function<void(Game& game, std::function<void()> next)> chooseInternetOpponent;
};

class LaunchChain final : public QObject {
 public:
  LaunchChain(LaunchServices services, QWidget& parent);
  LaunchChain(const LaunchChain&) = delete;
  LaunchChain& operator=(const LaunchChain&) = delete;
  ~LaunchChain() override;

  // A Play menu command: the team choice opens.
  void Begin(LaunchCommand command);
  // The news page's upcoming game `index` (1-based): its preview opens.
  void PreviewUpcomingGame(int index);
  // Bracket game `game` of the playoff record in memory: the set-up screen
  // opens for its two teams.
  void PlayBracketGame(int game);

  GameLaunch& Launch() { return launch_; }
  // From the start of a game's instant run until it is over and its Game
  // Over window left.
  bool Playing() const { return playing_; }
  // The windows while they are open, null otherwise.
  TeamChoiceWindow* TeamChoice() const { return teamChoice_; }
  UpcomingGameWindow* Preview() const { return preview_; }

 private:
  std::string PlayChosenTeams();
  void SetupAnswered(std::optional<GameStartChoices> choices);
  void GoOn(const LaunchOutcome& outcome);
  void Finished();

  LaunchServices services_;
  QWidget& parent_;
  GameLaunch launch_;
  TeamChoiceWindow* teamChoice_ = nullptr;
  UpcomingGameWindow* preview_ = nullptr;
  bool playing_ = false;
};

}  // namespace fb
