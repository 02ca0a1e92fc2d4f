/*
 * Carries a game launch from window to window without waiting on any of them. GameLaunch decides
 * each step, and GoOn() acts on it by opening the next window or starting play; the window's
 * answer comes back through a callback whose new outcome goes into GoOn() again. The team choice,
 * the preview and a bracket game are the three ways in, and each is refused while a chain window
 * is open or an instant game is running. Finished() has the news page refreshed when a launch or
 * an instant game is over.
 */
#include "launch/ui/LaunchChain.h"

#include <QWidget>

#include "launch/ui/TeamChoiceWindow.h"
#include "launch/ui/UpcomingGameWindow.h"

namespace fb {

// The parent widget owns the chain. services_ is declared before launch_ and must stay so, because
// launch_ is built from its references.
LaunchChain::LaunchChain(LaunchServices services, QWidget& parent)
    : QObject(&parent),
      services_(std::move(services)),
      parent_(parent),
      launch_(services_.program, services_.league, services_.prompt) {
  // An empty opener counts as false, so the launch knows beforehand whether a watched or coached
  // game has a screen to go to.
  launch_.SetGameScreenAvailable(static_cast<bool>(services_.openGameScreen));
}

LaunchChain::~LaunchChain() = default;

void LaunchChain::Begin(LaunchCommand command) {
  if (teamChoice_ != nullptr || preview_ != nullptr || playing_) return;
  launch_.Begin(command);
  teamChoice_ = new TeamChoiceWindow(
      launch_, services_.program, services_.prompt, [this] { return PlayChosenTeams(); }, &parent_);
  teamChoice_->setAttribute(Qt::WA_DeleteOnClose);
  // Runs however the window closes, including the accept() calls in GoOn(). With a current game in
  // progress the refresh is skipped here; an instant game does it at its own end.
  connect(teamChoice_, &QDialog::finished, this, [this] {
    teamChoice_ = nullptr;
    if (launch_.CurrentGame() == nullptr || !services_.program.GameInProgress) Finished();
  });
  teamChoice_->open();
}

// Called by the team choice's Play. A refusal goes back to that window as text, while an empty
// string means the launch has gone on.
std::string LaunchChain::PlayChosenTeams() {
  const LaunchOutcome outcome = launch_.Play(services_.environment());
  if (outcome.step == LaunchStep::Refused) return outcome.refusal;
  GoOn(outcome);
  return {};
}

void LaunchChain::PreviewUpcomingGame(int index) {
  if (teamChoice_ != nullptr || preview_ != nullptr || playing_ || services_.program.GameInProgress) return;
  const auto preview = MakeGamePreview(services_.program, services_.league, index);
  if (!preview) return;
  preview_ = new UpcomingGameWindow(*preview, &parent_);
  preview_->setAttribute(Qt::WA_DeleteOnClose);
  connect(preview_, &QDialog::finished, this, [this, index] {
    // Read before the pointer is cleared. The pointer is cleared before the launch goes on, so the
    // chain no longer counts the preview as open.
    const bool playNow = preview_->PlayNowChosen();
    preview_ = nullptr;
    if (!playNow) return;
    const LaunchOutcome outcome = launch_.PlayScheduledGame(index, services_.environment());
    if (outcome.step == LaunchStep::Refused) {
      Finished();
      return;
    }
    GoOn(outcome);
  });
  preview_->open();
}

void LaunchChain::PlayBracketGame(int game) {
  if (teamChoice_ != nullptr || preview_ != nullptr || playing_ || services_.program.GameInProgress) return;
  const LaunchOutcome outcome = launch_.PlayBracketGame(game, services_.environment());
  if (outcome.step == LaunchStep::Refused) {
    Finished();
    return;
  }
  GoOn(outcome);
}

void LaunchChain::SetupAnswered(std::optional<GameStartChoices> choices) {
  if (!choices) {
    // Taken before SetupCancelled(), so the test sees the state the set-up was opened with. For
    // other games the refresh is left to the team choice's finished handler.
    const bool scheduled = launch_.State().ScheduleGameFlag || launch_.State().PlayoffGameNumber > 0;
    launch_.SetupCancelled();
    if (scheduled) Finished();
    return;
  }
  GoOn(launch_.StartAfterSetup(*choices, services_.environment()));
}

void LaunchChain::GoOn(const LaunchOutcome& outcome) {
  Game* game = launch_.CurrentGame();
  switch (outcome.step) {
    case LaunchStep::Refused:
      if (!outcome.refusal.empty()) services_.prompt.Inform(outcome.refusal, kInvalidGameInformation);
      return;
    case LaunchStep::Ended:
      return;
    case LaunchStep::ShowSetup:
      if (game == nullptr || !services_.openSetup) return;
      // A host first hands over a side; the set-up opens only from the `next` callback, with the
      // same game.
      if (services_.program.InternetHost && services_.chooseInternetOpponent) {
        services_.chooseInternetOpponent(*game, [this, game] {
          services_.openSetup(*game, [this](std::optional<GameStartChoices> choices) { SetupAnswered(choices); });
        });
        return;
      }
      services_.openSetup(*game, [this](std::optional<GameStartChoices> choices) { SetupAnswered(choices); });
      return;
    case LaunchStep::ShowScenario:
      if (game == nullptr) return;
      // Without its window a scenario starts from the kickoff.
      if (!services_.openScenario) {
        GoOn(launch_.ContinueAfterScenario(false));
        return;
      }
      services_.openScenario(*game, [this](std::optional<bool> situationSet) {
        // Tests whether there is an answer at all, not its value: nullopt cancels just as the
        // set-up's Cancel does, while false still goes on, from the kickoff.
        if (!situationSet) {
          SetupAnswered(std::nullopt);
          return;
        }
        GoOn(launch_.ContinueAfterScenario(*situationSet));
      });

      return;
    case LaunchStep::OpenGameScreen:
      if (teamChoice_ != nullptr) teamChoice_->accept();
      if (game != nullptr && services_.openGameScreen) services_.openGameScreen(*game, outcome.heading);
      return;
    case LaunchStep::PlayInstant:
      // The team choice has done its work once the game begins.
      if (teamChoice_ != nullptr) teamChoice_->accept();
      // Set before the run starts, so a `done` called before playInstant returns still leaves it
      // false. At the end the game is dropped before the news is refreshed.
      playing_ = true;
      services_.playInstant(launch_, [this] {
        playing_ = false;
        launch_.DropGame();
        Finished();
      });
      return;
  }
}

// The flag is set first, so a refresh started here already finds the rebuild pending.
void LaunchChain::Finished() {
  services_.program.NewsRebuildPending = true;
  if (services_.refreshNews) services_.refreshNews();
}

}  // namespace fb
