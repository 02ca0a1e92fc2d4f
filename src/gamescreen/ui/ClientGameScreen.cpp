#include "gamescreen/ui/ClientGameScreen.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QMetaObject>
#include <QPointer>
#include <memory>
#include <string>
#include <utility>

#include "gamescreen/ui/GameScreenWindow.h"
#include "narration/ui/PlayPresenter.h"
#include "season/GameThreadHost.h"

namespace fb {
namespace {

constexpr const char* kClientCoverName = "HideLabel";

// The client tells the host of every play it has shown; it never sends one.
class ClientViewedPeer final : public PresenterPeer {
 public:
  explicit ClientViewedPeer(std::function<void(std::string)> send) : send_(std::move(send)) {}
  bool IsHost() const override { return false; }
  void SendPlay(const ShownPlay&, std::function<void()> resume) override { resume(); }
  void AwaitViewed(std::function<void()> resume) override { resume(); }
  void ReportViewed() override {
    if (send_) send_(EncodeNetFrame(NetTag::ClientViewedPbp));
  }

 private:
  std::function<void(std::string)> send_;
};

// One client game from its start to its end, shared by the game thread's
// body, the end of the game and the session's stop.
struct ClientRun {
  std::shared_ptr<ClientInbox> inbox;
  std::function<void(std::string)> send;
  std::function<void(const ClientGameEnd&, bool)> ended;
  std::function<void()> closed;
  // Written on the game thread; read once the thread has ended.
  ClientGameEnd end;
  bool running = true;

  void Finish(const ClientGameEnd& how, bool userLeft) {
    if (!running) return;
    running = false;
    inbox->Close();
    if (ended) ended(how, userLeft);
    if (closed) closed();
  }
};

// Runs `task` on the window thread, after what is already waiting there.
void OnWindowThread(std::function<void()> task) {
  QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(task), Qt::QueuedConnection);
}

void ShowTurn(GameScreenWindow& screen, bool myTurn, const std::string& cover) {
  auto* label = screen.findChild<QLabel*>(kClientCoverName);
  if (label == nullptr) {
    label = new QLabel(&screen);
    label->setObjectName(kClientCoverName);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
  }
  // Red while the opponent decides, green while the client's coach may act.
  label->setStyleSheet(myTurn ? "QLabel { background-color: green; color: white; }"
                              : "QLabel { background-color: red; color: white; }");
  label->setText(QString::fromStdString(cover));
  label->setGeometry(0, 0, screen.width(), label->sizeHint().height() + 6);
  label->setVisible(!myTurn);
  if (!myTurn) label->raise();
}

// The window of the client's screen that a message of the host closes:
// the host's own answer, or its end of the question, makes it moot.
const char* ClientClosedWindowName(NetTag tag) {
  switch (tag) {
    case NetTag::CoinFormHide:
      return "COINTOSS";
    case NetTag::SecondHalfHide:
      return "SECONDHALF";
    case NetTag::Penalty:
      return "REFEREE";
    case NetTag::ReplayNoChallenge:
    case NetTag::ChallengeResults:
      return "FBReplayChallenge";
    default:
      return nullptr;
  }
}

void CloseHostClosedWindow(GameScreenWindow& screen, NetTag tag) {
  const char* name = ClientClosedWindowName(tag);
  if (name == nullptr) return;
  for (QDialog* dialog : screen.findChildren<QDialog*>(QString::fromLatin1(name)))
    if (dialog->isVisible()) dialog->done(QDialog::Rejected);
}

}  // namespace

QLabel* ClientTurnCover(const GameScreenWindow& screen) { return screen.findChild<QLabel*>(kClientCoverName); }

std::function<void()> PlayClientGameOnScreen(GameScreenWindow& screen, GameThreadRunner& games, ClientGameStart start,
                                             std::function<void()> closed) {
  if (start.closeWindow)
    *start.closeWindow = [shown = QPointer<GameScreenWindow>(&screen)](NetTag tag) {
      if (shown) CloseHostClosedWindow(*shown, tag);
    };
  auto run = std::make_shared<ClientRun>();
  run->inbox = start.inbox;
  run->send = std::move(start.send);
  run->ended = std::move(start.ended);
  run->closed = std::move(closed);
  QPointer<GameScreenWindow> shown(&screen);

  const bool presenterReports = screen.Presenter() != nullptr;
  if (PlayPresenter* presenter = screen.Presenter()) {
    auto* peer = new ClientViewedPeer(run->send);
    presenter->SetPeer(peer);
    QObject::connect(&screen, &QObject::destroyed, [peer] { delete peer; });
  }

  // The game thread's messages and turns reach the window thread in the
  // order they were made.
  auto send = [run](std::string message) {
    OnWindowThread([run, message = std::move(message)] {
      if (run->running && run->send) run->send(message);
    });
  };
  auto turn = [shown](bool myTurn, const std::string& cover) {
    OnWindowThread([shown, myTurn, cover] {
      if (shown) ShowTurn(*shown, myTurn, cover);
    });
  };
  const bool started = games.Play(
      std::move(start.game), screen, DrawGameSeed(),
      [run, session = std::move(start.session), send, turn, version = std::move(start.versionCaption),
       presenterReports](Game& game, GameEnvironment& env) mutable {
        const ClientGameLink link{*run->inbox, send, turn, version, presenterReports};
        run->end = PlayClientGame(game, env, session, link);
      },
      [run, shown](std::unique_ptr<Game>, GameThreadHost::Outcome outcome) {
        ClientGameEnd how = run->end;
        if (outcome == GameThreadHost::Outcome::Failed) how = {ClientGameEnd::Kind::Closed, {}};
        if (shown) shown->GameOver();
        run->Finish(how, false);
      });
  if (!started) {
    screen.GameOver();
    run->Finish({ClientGameEnd::Kind::Closed, {}}, false);
    return [] {};
  }
  screen.SetEnvironment(games.Environment());
  screen.SetAbandon([run, &games] {
    run->inbox->Close();
    games.Abandon();
    run->Finish({ClientGameEnd::Kind::Closed, {}}, true);
  });
  screen.show();
  return [run, shown, &games] {
    if (!run->running) return;
    run->inbox->Close();
    games.Abandon();
    if (shown) shown->GameOver();
    run->Finish({ClientGameEnd::Kind::Closed, {}}, false);
  };
}

}  // namespace fb
