#include "gamescreen/ui/ClientGameScreen.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QMetaObject>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/Game.h"
#include "gamescreen/DefenseTimeoutQuestion.h"
#include "gamescreen/ui/DefenseTimeoutDialog.h"
#include "gamescreen/ui/GameScreenWindow.h"
#include "narration/ui/PlayPresenter.h"
#include "platform/ui/GridTable.h"
#include "season/GameThreadHost.h"

namespace fb {
namespace {

// The cover over the play calls is the info box; its caption is a label of
// its own, as the info box's buttons and text stay usable beneath it.
constexpr const char* kClientCoverPictureName = "HidePicture";
constexpr const char* kClientCoverLabelName = "HideLabel";
constexpr const char* kClientTurnShapeName = "MessageShape";
constexpr double kClientTwipsPerPixel = 15;
// The turn shape's size, and where the caption stands within the cover, in
// twips.
constexpr QSize kClientTurnShapeTwips{469, 415};
constexpr int kClientTurnShapeMarginTwips = 90;
constexpr int kClientCoverTopTwips = 45;
constexpr int kClientCoverHeightTwips = 430;
constexpr const char* kClientDefenseTimeoutName = "FBDefenseTimeoutQuestion";

int ClientPixels(int twips) { return static_cast<int>(twips / kClientTwipsPerPixel + 0.5); }

// The light on the scoreboard strip: green while the client's coach may act,
// red while the opponent decides, black once the session has ended. It is
// drawn, so no picture file is needed.
class ClientTurnShape final : public QWidget {
 public:
  explicit ClientTurnShape(QWidget* parent) : QWidget(parent) {
    setObjectName(kClientTurnShapeName);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    Paint(Qt::red);
  }
  void Paint(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(palette().color(QPalette::Window));
    painter.drawEllipse(rect().adjusted(1, 1, -1, -1));
  }
};

ClientTurnShape* TurnShapeOf(GameScreenWindow& screen) {
  auto* shape = screen.findChild<ClientTurnShape*>(kClientTurnShapeName);
  if (shape != nullptr) return shape;
  auto* strip = screen.findChild<QWidget*>("Picture1");
  shape = new ClientTurnShape(strip != nullptr ? strip : static_cast<QWidget*>(&screen));
  shape->show();
  return shape;
}

// The strip's names, scores and clock are laid out to the window's width,
// so the light keeps to the strip's free right end, left of a home logo.
QRect TurnShapePlace(const QWidget& strip) {
  const QSize size(ClientPixels(kClientTurnShapeTwips.width()), ClientPixels(kClientTurnShapeTwips.height()));
  const int margin = ClientPixels(kClientTurnShapeMarginTwips);
  QRect place(QPoint(strip.width() - size.width() - margin, (strip.height() - size.height()) / 2), size);
  const auto* logo = strip.findChild<QWidget*>("TeamImage2", Qt::FindDirectChildrenOnly);
  if (logo != nullptr && logo->isVisible() && logo->geometry().intersects(place))
    place.moveRight(logo->geometry().left() - margin);
  return place;
}

void PaintTurnShape(GameScreenWindow& screen, const QColor& colour) {
  ClientTurnShape* shape = TurnShapeOf(screen);
  if (const QWidget* strip = shape->parentWidget()) shape->setGeometry(TurnShapePlace(*strip));
  shape->Paint(colour);
  shape->show();
  shape->raise();
}

QLabel* CoverLabelOf(QWidget& cover) {
  auto* label = cover.findChild<QLabel*>(kClientCoverLabelName, Qt::FindDirectChildrenOnly);
  if (label != nullptr) return label;
  label = new QLabel(&cover);
  label->setObjectName(kClientCoverLabelName);
  label->setAlignment(Qt::AlignCenter);
  label->setAutoFillBackground(true);
  QFont font("Arial");
  font.setPointSize(12);
  label->setFont(font);
  return label;
}

// Red with the cover while the opponent decides: the info box stands over the
// play calls with the caption, and the play clock is hidden. On the client's
// turn the cover goes and the panel of the play box takes its place.
void ShowClientTurn(GameScreenWindow& screen, bool myTurn, const std::string& cover) {
  PaintTurnShape(screen, myTurn ? QColor(Qt::green) : QColor(Qt::red));
  auto* picture = screen.findChild<QWidget*>(kClientCoverPictureName);
  if (picture == nullptr) return;
  QLabel* label = CoverLabelOf(*picture);
  if (myTurn) {
    label->hide();
    return;
  }
  if (auto* clock = screen.findChild<QWidget*>("PlayClockLabel")) clock->hide();
  label->setText(QString::fromStdString(cover));
  // The caption stands below the info box's buttons, which stay in use.
  int top = ClientPixels(kClientCoverTopTwips);
  if (auto* buttons = picture->findChild<QWidget*>("BoxCommand")) top += buttons->geometry().bottom();
  const int width = std::min(picture->width(), label->sizeHint().width() + 8);
  label->setGeometry((picture->width() - width) / 2, top, width, ClientPixels(kClientCoverHeightTwips));
  picture->show();
  picture->raise();
  label->show();
  label->raise();
}

// The client tells the host of every play it has shown; it never sends one.
class ClientViewedPeer final : public PresenterPeer {
 public:
  ClientViewedPeer(std::function<void(std::string)> send, std::function<void()> shown)
      : send_(std::move(send)), shown_(std::move(shown)) {}
  bool IsHost() const override { return false; }
  void SendPlay(const ShownPlay&, std::function<void()> resume) override { resume(); }
  void AwaitViewed(std::function<void()> resume) override { resume(); }
  void ReportViewed() override {
    if (send_) send_(EncodeNetFrame(NetTag::ClientViewedPbp));
    // The play is shown; the client waits for the host's next play box.
    if (shown_) shown_();
  }

 private:
  std::function<void(std::string)> send_;
  std::function<void()> shown_;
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

// The session is over: the light goes black and the cover goes, and so
// does a timeout question answered and waiting for the host to close it.
void EndClientTurn(GameScreenWindow& screen) {
  PaintTurnShape(screen, Qt::black);
  for (QDialog* dialog : screen.findChildren<QDialog*>(kClientDefenseTimeoutName))
    if (dialog->isVisible()) dialog->done(QDialog::Rejected);
  if (auto* picture = screen.findChild<QWidget*>(kClientCoverPictureName))
    if (auto* label = picture->findChild<QLabel*>(kClientCoverLabelName, Qt::FindDirectChildrenOnly)) label->hide();
}

// The host asks the client's defence whether it stops the clock: the
// window takes the coach's one answer, which goes to the host, and stays
// until the host closes the question; closed first, it answers nothing.
void AskClientDefenseTimeout(GameScreenWindow& screen, const Game& game, int side, GameReply<bool> reply) {
  QPixmap logo;
  const DefenseTimeoutShown shown = DefenseTimeoutShownOnScreen(game, side, screen, logo);
  auto* dialog = new DefenseTimeoutDialog(shown, &screen);
  auto replied = std::make_shared<bool>(false);
  auto answer = [reply = std::move(reply), replied](bool timeout) {
    if (std::exchange(*replied, true)) return;
    reply(timeout);
  };
  QObject::connect(dialog, &DefenseTimeoutDialog::Answered, dialog, answer);
  QObject::connect(dialog, &QDialog::finished, dialog, [dialog, answer](int) {
    answer(false);
    dialog->deleteLater();
  });
  dialog->setModal(true);
  dialog->show();
}

// Runs `task` on the window thread, after what is already waiting there.
void OnWindowThread(std::function<void()> task) {
  QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(task), Qt::QueuedConnection);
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
    case NetTag::CloseDefenseTime:
      return kClientDefenseTimeoutName;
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

std::function<void()> PlayClientGameOnScreen(GameScreenWindow& screen, GameThreadRunner& games, ClientGameStart start,
                                             std::function<void()> closed) {
  if (start.closeWindow)
    *start.closeWindow = [shown = QPointer<GameScreenWindow>(&screen)](NetTag tag) {
      if (shown) CloseHostClosedWindow(*shown, tag);
    };
  screen.SetDefenseTimeoutAsker(
      [shown = QPointer<GameScreenWindow>(&screen)](const Game& game, int side, GameReply<bool> reply) {
        if (shown) {
          AskClientDefenseTimeout(*shown, game, side, std::move(reply));
        } else {
          reply(false);
        }
      });
  auto run = std::make_shared<ClientRun>();
  run->inbox = start.inbox;
  run->send = std::move(start.send);
  run->ended = std::move(start.ended);
  run->closed = std::move(closed);
  QPointer<GameScreenWindow> shown(&screen);

  const bool presenterReports = screen.Presenter() != nullptr;
  if (PlayPresenter* presenter = screen.Presenter()) {
    auto* peer = new ClientViewedPeer(run->send, [shown] {
      if (shown) PaintTurnShape(*shown, Qt::red);
    });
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
      if (shown) ShowClientTurn(*shown, myTurn, cover);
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
        if (shown) EndClientTurn(*shown);
        if (outcome == GameThreadHost::Outcome::Failed) how = {ClientGameEnd::Kind::Closed, {}};
        if (shown) shown->GameOver();
        run->Finish(how, false);
      });
  if (!started) {
    screen.GameOver();
    run->Finish({ClientGameEnd::Kind::Closed, {}}, false);
    return [] {};
  }
  // The client waits for the host's first play box.
  PaintTurnShape(screen, Qt::red);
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
    if (shown) {
      EndClientTurn(*shown);
      shown->GameOver();
    }
    run->Finish({ClientGameEnd::Kind::Closed, {}}, false);
  };
}

}  // namespace fb
