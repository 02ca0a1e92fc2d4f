// The joined copy's game screen, fed the host's messages over an in-memory
// connection as a recorded session would bring them: the screen follows the
// host's game, its coach's calls go out as the host reads them, and a
// message no host could send ends the session.

#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMetaObject>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gamescreen/DefenseTimeoutQuestion.h"
#include "gamescreen/ui/AudibleDialog.h"
#include "gamescreen/ui/ClientGameScreen.h"
#include "gamescreen/ui/GameScreenWindow.h"
#include "net/InMemoryPipe.h"
#include "net/NetCalls.h"
#include "net/NetGameSetup.h"
#include "net/NetPlayBox.h"
#include "net/NetPlayByPlay.h"
#include "net/NetReferee.h"
#include "net/ui/InternetSessions.h"
#include "season/GameEnvironmentOwner.h"
#include "season/GameLaunch.h"
#include "support/DemoSeason.h"
#include "support/FixtureGame.h"
#include "support/PumpEvents.h"
#include "support/QtApp.h"

namespace fb {
namespace {

using test::PumpUntil;

// The joined copy of the program with the test in the host's place: what
// the client sends is kept whole message by message.
class JoinedCopy {
 public:
  JoinedCopy()
      : owner_(demo.program, demo.season, demo.prompt), games_(owner_, [](std::function<void()> task) {
          QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(task), Qt::QueuedConnection);
        }) {
    demo.program.setup.record.InternetScreenName = "Visitor Coach";
    sessions = std::make_unique<InternetSessions>(demo.program, demo.prompt, main_, nullptr, [] {});
    sessions->SetClientGameOpener([this](ClientGameStart start) {
      const GameScreenHeading heading = MakeGameScreenHeading(*start.game, 0);
      screen = new GameScreenWindow(owner_.Computer(), demo.program, heading, &main_);
      screen->setAttribute(Qt::WA_DeleteOnClose);
      screen->resize(1280, 800);
      return PlayClientGameOnScreen(*screen, games_, std::move(start), [] {});
    });
    host_.OnBytes([this](std::string_view bytes) { reader_.Feed(bytes); });
    auto client = std::shared_ptr<ByteStream>(&pipe_.Second(), [](ByteStream*) {});
    EXPECT_TRUE(sessions->Join().Connecting(client));
    sessions->Join().Connected();
    Host(EncodeNetFrame(NetTag::IdRequest));
    Host(EncodeNetFrame(NetTag::CallAccepted));
  }
  ~JoinedCopy() {
    sessions.reset();
    games_.Abandon();
  }

  // The host sends; the connection delivers it in small pieces.
  void Host(const std::string& message) {
    host_.Write(message);
    pipe_.SetChunkSize(997);
    pipe_.Pump();
    QCoreApplication::processEvents();
  }
  // The client's messages so far, whole.
  std::vector<NetFrame> Sent() {
    pipe_.Pump();
    for (NetRead read = reader_.Next(); read.status == NetReadStatus::Message; read = reader_.Next())
      sent_.push_back(read.frame);
    return sent_;
  }
  bool SentTag(NetTag tag) {
    for (const NetFrame& frame : Sent())
      if (frame.tag == tag) return true;
    return false;
  }
  const NetFrame* LastSent(NetTag tag) {
    Sent();
    for (auto it = sent_.rbegin(); it != sent_.rend(); ++it)
      if (it->tag == tag) return &*it;
    return nullptr;
  }
  bool Told(std::string_view text) const {
    for (const auto& shown : demo.prompt.History())
      if (shown.text == text) return true;
    return false;
  }

  // The application comes before any window.
  bool appReady = (test::QtApp(), true);
  test::DemoSeason demo;
  std::unique_ptr<InternetSessions> sessions;
  QPointer<GameScreenWindow> screen;

 private:
  QWidget main_;
  GameEnvironmentOwner owner_;
  GameThreadRunner games_;
  InMemoryPipe pipe_;
  ByteStream& host_ = pipe_.First();
  NetFrameReader reader_{NetSide::Host};
  std::vector<NetFrame> sent_;
};

// The host's game: side 1 is the host's, side 2 the client's.
std::unique_ptr<Game> HostGame() {
  auto host = test::MakeFixtureGame();
  host->situation.Quarter = 1;
  host->situation.ClockSeconds = 900;
  return host;
}

// The cover over the play calls while the opponent decides: the info box
// with its caption.
QLabel* CoverCaption(GameScreenWindow& screen) {
  auto* picture = screen.findChild<QWidget*>("HidePicture");
  return picture == nullptr ? nullptr : picture->findChild<QLabel*>("HideLabel", Qt::FindDirectChildrenOnly);
}
bool CoverShown(GameScreenWindow& screen) {
  QLabel* caption = CoverCaption(screen);
  return caption != nullptr && caption->isVisible() && screen.findChild<QWidget*>("HidePicture")->isVisible();
}
QColor TurnLight(GameScreenWindow& screen) {
  auto* shape = screen.findChild<QWidget*>("MessageShape");
  return shape == nullptr || !shape->isVisible() ? QColor() : shape->palette().color(QPalette::Window);
}

std::string Box(Game& host, PlayBoxCode box, int offenseSide) {
  host.situation.PlayBoxState = box;
  host.situation.OffenseSide = offenseSide;
  host.situation.DefenseSide = 3 - offenseSide;
  return BuildPlayBox(host, LeagueRulesRecord{});
}

TEST(ClientGameScreenTest, TheScreenFollowsTheHostAndSendsItsCoachsCalls) {
  JoinedCopy copy;
  ASSERT_TRUE(copy.demo.program.InternetClient);
  ASSERT_TRUE(copy.SentTag(NetTag::HereIsMyName));
  auto host = HostGame();
  copy.Host(BuildGameComing(*host, 2, 1, true));
  ASSERT_TRUE(PumpUntil([&] { return copy.screen != nullptr && copy.screen->isVisible(); }));
  EXPECT_TRUE(copy.SentTag(NetTag::GameReady));
  EXPECT_EQ(copy.demo.program.RemoteSide, 2);
  GameScreenWindow& screen = *copy.screen;
  // Until the first play box the client waits.
  ASSERT_TRUE(PumpUntil([&] { return TurnLight(screen) == QColor(Qt::red); }));

  // The client kicks off: its kick panel opens, and its choice goes out.
  copy.Host(Box(*host, PlayBoxCode::Kickoff, 1));
  ASSERT_TRUE(PumpUntil([&] { return screen.Pending() == GameScreenWindow::Panel::Kick; }));
  EXPECT_EQ(TurnLight(screen), QColor(Qt::green));
  EXPECT_FALSE(CoverShown(screen));
  QTest::mouseClick(screen.findChild<QPushButton*>("SpecialCommand1"), Qt::LeftButton);
  ASSERT_TRUE(PumpUntil([&] { return copy.LastSent(NetTag::Kickoff) != nullptr; }));
  const NetDecoded<SpecialTeamsCallRecord> kick = DecodeSpecialTeamsCall(copy.LastSent(NetTag::Kickoff)->bytes);
  ASSERT_TRUE(kick.record) << kick.fault;
  EXPECT_EQ(kick.record->PlayListChoice, 1);
  EXPECT_EQ(screen.Pending(), GameScreenWindow::Panel::None);

  // The host's offence calls: no panel, the cover says so.
  copy.Host(Box(*host, PlayBoxCode::Offense, 1));
  ASSERT_TRUE(PumpUntil([&] { return CoverShown(screen); }));
  EXPECT_EQ(CoverCaption(screen)->text(), " Your opponent is calling a play.. ");
  EXPECT_EQ(TurnLight(screen), QColor(Qt::red));
  EXPECT_FALSE(screen.findChild<QWidget*>("PlayClockLabel")->isVisible());
  if (const char* folder = std::getenv("FB_SCREENSHOT_DIR"))
    screen.grab().save(
        QString::fromStdString((std::filesystem::path(folder) / "client-opponent-calling.png").string()));
  EXPECT_EQ(screen.Pending(), GameScreenWindow::Panel::None);
  // Not the client's turn: its panels' clicks send nothing.
  const std::size_t sentBefore = copy.Sent().size();
  QTest::mouseClick(screen.findChild<QPushButton*>("DefLabel0"), Qt::LeftButton);
  QTest::mouseClick(screen.findChild<QPushButton*>("SpecialCommand1"), Qt::LeftButton);
  PumpUntil([] { return false; }, 100);
  EXPECT_EQ(copy.Sent().size(), sentBefore);

  // Then the client's defence answers, and its call goes out as DEFENSE.
  copy.Host(Box(*host, PlayBoxCode::Defense, 1));
  ASSERT_TRUE(PumpUntil([&] { return screen.Pending() == GameScreenWindow::Panel::Defense; }));
  EXPECT_FALSE(CoverShown(screen));
  EXPECT_EQ(TurnLight(screen), QColor(Qt::green));
  QTest::mouseClick(screen.findChild<QPushButton*>("DefLabel0"), Qt::LeftButton);
  ASSERT_TRUE(PumpUntil([&] { return copy.LastSent(NetTag::Defense) != nullptr; }));
  const NetDecoded<DefenseCallRecord> defense = DecodeDefenseCall(copy.LastSent(NetTag::Defense)->bytes);
  ASSERT_TRUE(defense.record) << defense.fault;
  EXPECT_FALSE(defense.record->DefensivePlayCall.empty());

  // The host's play is acknowledged, shown, and reported viewed.
  ResetNarration(*host);
  AppendNarrationLine(*host, "Handoff to Dunmore", 0);
  AppendNarrationLine(*host, "Gain of 7", 0);
  host->result.PlayKind = kPlayKindRun;
  host->result.PlayYards = 7;
  copy.Host(BuildPlayByPlay(*host));
  ASSERT_TRUE(PumpUntil([&] { return copy.SentTag(NetTag::ClientViewedPbp); }));
  EXPECT_TRUE(copy.SentTag(NetTag::ClientReceivedPbp));

  // The scoreboard shows the host's score and clock.
  host->situation.Score = {0, 3, 7, 0, 0};
  host->situation.ClockSeconds = 431;
  copy.Host(BuildScoreboard(*host));
  auto* board = screen.findChild<QLabel*>("ScoreboardLabel0");
  ASSERT_TRUE(PumpUntil([&] { return board->text().contains("7:11"); })) << board->text().toStdString();
  EXPECT_TRUE(board->text().contains(" 3 ")) << board->text().toStdString();
  auto* plays = screen.findChild<QListWidget*>("PbpList");
  EXPECT_FALSE(plays->findItems("Gain of 7", Qt::MatchContains).isEmpty());

  // A play box no host could send ends the session and the game.
  std::string bad = Box(*host, PlayBoxCode::Offense, 1);
  bad[45] = 2;
  copy.Host(bad);
  ASSERT_TRUE(PumpUntil([&] { return copy.screen == nullptr || !copy.screen->isVisible(); }));
  EXPECT_TRUE(copy.Told("You Are No Longer Connected To Your Opponent!"));
  EXPECT_FALSE(copy.demo.program.InternetClient);
}

TEST(ClientGameScreenTest, AnUnknownTagEndsTheSessionAndClosesTheScreen) {
  JoinedCopy copy;
  auto host = HostGame();
  copy.Host(BuildGameComing(*host, 2, 1, true));
  ASSERT_TRUE(PumpUntil([&] { return copy.screen != nullptr && copy.screen->isVisible(); }));
  copy.Host(Box(*host, PlayBoxCode::Kickoff, 1));
  ASSERT_TRUE(PumpUntil([&] { return copy.screen->Pending() == GameScreenWindow::Panel::Kick; }));
  // The panel still waits for the coach when the host's line goes bad.
  copy.Host(std::string("NOT-A-TAG") + std::string(11, ' '));
  ASSERT_TRUE(PumpUntil([&] { return copy.screen == nullptr || !copy.screen->isVisible(); }));
  EXPECT_TRUE(copy.Told("You Are No Longer Connected To Your Opponent!"));
  EXPECT_FALSE(copy.demo.program.InternetClient);
}

// The windows the host asks the client's coach through: the audible box,
// whose answer goes out as the host reads it, and the penalty window, which
// the host's own decision closes with nothing sent back.
TEST(ClientGameScreenTest, TheHostsQuestionsOpenAndCloseTheClientsWindows) {
  JoinedCopy copy;
  auto host = HostGame();
  copy.Host(BuildGameComing(*host, 2, 1, true));
  ASSERT_TRUE(PumpUntil([&] { return copy.screen != nullptr && copy.screen->isVisible(); }));
  GameScreenWindow& screen = *copy.screen;
  const auto open = [&](const char* name) {
    for (QDialog* dialog : screen.findChildren<QDialog*>(name))
      if (dialog->isVisible()) return dialog;
    return static_cast<QDialog*>(nullptr);
  };

  // The client's offence is offered an audible: it keeps its call, then
  // stops the clock from the box the next time.
  host->defense.DefensivePlayCall = "RUN";
  host->offense.AudibleOffered = 1;
  copy.Host(Box(*host, PlayBoxCode::OffenseAudible, 2));
  ASSERT_TRUE(PumpUntil([&] { return open("FbAudible") != nullptr; }));
  static_cast<AudibleDialog*>(open("FbAudible"))->Answer({AudibleChoice::KeepCall, 0, {}});
  ASSERT_TRUE(PumpUntil([&] { return copy.LastSent(NetTag::Offense) != nullptr; }));
  const NetDecoded<OffenseCallRecord> kept = DecodeOffenseCall(copy.LastSent(NetTag::Offense)->bytes);
  ASSERT_TRUE(kept.record) << kept.fault;
  EXPECT_EQ(kept.record->AudibleCalled, 0);
  copy.Host(Box(*host, PlayBoxCode::OffenseAudible, 2));
  ASSERT_TRUE(PumpUntil([&] { return open("FbAudible") != nullptr; }));
  static_cast<AudibleDialog*>(open("FbAudible"))->Answer({AudibleChoice::Timeout, 0, {}});
  ASSERT_TRUE(PumpUntil([&] { return copy.SentTag(NetTag::Timeout); }));

  // The host's coach decides a foul: the window shows it (for the pause a
  // shown foul keeps) unless his choice closes it first.
  copy.demo.program.setup.record.PenaltyDisplayPause = 1;
  host->penalty.PenaltyDecisionSide = 1;
  host->penalty.PenaltyName = "Offside";
  copy.Host(BuildReferee(*host, false, false));
  ASSERT_TRUE(PumpUntil([&] { return open("REFEREE") != nullptr; }));
  PenaltyChoiceRecord declined;
  declined.PenaltyDecision = "D";
  copy.Host(EncodePenaltyChoice(declined));
  ASSERT_TRUE(PumpUntil([&] { return open("REFEREE") == nullptr; }));

  // The client's own decision, closed by the host first: nothing goes back.
  host->penalty.PenaltyDecisionSide = 2;
  copy.Host(BuildReferee(*host, false, false));
  ASSERT_TRUE(PumpUntil([&] { return open("REFEREE") != nullptr; }));
  copy.Host(EncodePenaltyChoice(declined));
  ASSERT_TRUE(PumpUntil([&] { return open("REFEREE") == nullptr; }));
  PumpUntil([] { return false; }, 200);
  EXPECT_FALSE(copy.SentTag(NetTag::Penalty));
  EXPECT_TRUE(copy.demo.program.InternetClient) << "the session goes on";
}

// The host asks the client's defence whether it stops the clock: the
// window takes one answer, sends it, and stays until the host closes the
// question; a question the host closes first sends nothing.
TEST(ClientGameScreenTest, TheDefencesTimeoutQuestionIsAnsweredOnceAndClosedByTheHost) {
  JoinedCopy copy;
  auto host = HostGame();
  host->situation.TimeoutsLeft = {0, 3, 2, 0, 0};
  copy.Host(BuildGameComing(*host, 2, 1, true));
  ASSERT_TRUE(PumpUntil([&] { return copy.screen != nullptr && copy.screen->isVisible(); }));
  GameScreenWindow& screen = *copy.screen;
  const auto open = [&] {
    for (QDialog* dialog : screen.findChildren<QDialog*>("FBDefenseTimeoutQuestion"))
      if (dialog->isVisible()) return dialog;
    return static_cast<QDialog*>(nullptr);
  };
  const auto answers = [&] {
    int n = 0;
    for (const NetFrame& frame : copy.Sent()) n += frame.tag == NetTag::DefenseTimeout ? 1 : 0;
    return n;
  };

  // The timeouts left come with the scoreboard.
  copy.Host(BuildScoreboard(*host));
  copy.Host(EncodeNetFrame(NetTag::DefenseTimeOption, "2"));
  ASSERT_TRUE(PumpUntil([&] { return open() != nullptr; }));
  QDialog* question = open();
  EXPECT_EQ(question->windowTitle(), "Defense Call Timeout?");
  EXPECT_EQ(question->findChild<QLabel*>("DefenseTimeLabel")->text().toStdString(),
            DefenseTimeoutQuestionText(*host, 2));
  EXPECT_TRUE(question->findChild<QLabel*>("DefenseTimeLabel")->text().endsWith(" Call Timeout (2 left)?"));
  EXPECT_EQ(question->findChild<QLabel*>("ClockLabel")->text(), "15:00");
  auto* timeout = question->findChild<QPushButton*>("YesCommand");
  auto* no = question->findChild<QPushButton*>("NoCommand");
  EXPECT_EQ(timeout->text(), "Timeout");
  EXPECT_EQ(no->text(), "No");
  QTest::mouseClick(timeout, Qt::LeftButton);
  ASSERT_TRUE(PumpUntil([&] { return answers() == 1; }));
  EXPECT_EQ(copy.LastSent(NetTag::DefenseTimeout)->bytes.substr(20), "Y");
  // Answered once: the buttons are grey and the window waits for the host.
  EXPECT_FALSE(timeout->isEnabled());
  EXPECT_FALSE(no->isEnabled());
  QTest::mouseClick(no, Qt::LeftButton);
  PumpUntil([] { return false; }, 100);
  EXPECT_EQ(answers(), 1);
  EXPECT_EQ(open(), question);
  copy.Host(EncodeNetFrame(NetTag::CloseDefenseTime));
  ASSERT_TRUE(PumpUntil([&] { return open() == nullptr; }));

  // The host's coach answered first: the window closes, nothing goes back.
  copy.Host(EncodeNetFrame(NetTag::DefenseTimeOption, "2"));
  ASSERT_TRUE(PumpUntil([&] { return open() != nullptr; }));
  copy.Host(EncodeNetFrame(NetTag::CloseDefenseTime));
  ASSERT_TRUE(PumpUntil([&] { return open() == nullptr; }));
  PumpUntil([] { return false; }, 200);
  EXPECT_EQ(answers(), 1);
  // A question for the host's own defence opens nothing here.
  copy.Host(EncodeNetFrame(NetTag::DefenseTimeOption, "1"));
  PumpUntil([] { return false; }, 200);
  EXPECT_EQ(open(), nullptr);
  EXPECT_TRUE(copy.demo.program.InternetClient) << "the session goes on";
}

// The client's offence goes for two: its try's play goes out with the
// two-point tag, and the host's two-point box, which that play answers
// there, asks nothing more here.
TEST(ClientGameScreenTest, ATryWentForTwoIsCalledOnce) {
  JoinedCopy copy;
  // The try offers two points by the host's rule, not the client's league's.
  copy.demo.season.rules.TwoPointConversions = 0;
  auto host = HostGame();
  copy.Host(BuildGameComing(*host, 2, 1, true));
  ASSERT_TRUE(PumpUntil([&] { return copy.screen != nullptr && copy.screen->isVisible(); }));
  GameScreenWindow& screen = *copy.screen;
  copy.Host(Box(*host, PlayBoxCode::ExtraPoint, 2));
  ASSERT_TRUE(PumpUntil([&] { return screen.Pending() == GameScreenWindow::Panel::Kick; }));
  QTest::mouseClick(screen.findChild<QPushButton*>("SpecialCommand2"), Qt::LeftButton);
  ASSERT_TRUE(PumpUntil([&] { return screen.Pending() == GameScreenWindow::Panel::Offense; }));
  QTest::mouseClick(screen.findChild<QPushButton*>("OffenseComputerCommand"), Qt::LeftButton);
  ASSERT_TRUE(PumpUntil([&] { return copy.LastSent(NetTag::ExtraPointOffense) != nullptr; }));
  EXPECT_FALSE(copy.SentTag(NetTag::ExtraPoint)) << "the try's choice goes with its play";
  const std::size_t sent = copy.Sent().size();

  host->situation.BallSpot = 2;
  host->situation.YardsToGo = 2;
  copy.Host(Box(*host, PlayBoxCode::ExtraPointOffense, 2));
  PumpUntil([] { return false; }, 300);
  EXPECT_EQ(screen.Pending(), GameScreenWindow::Panel::None);
  EXPECT_EQ(copy.Sent().size(), sent);
  // The host's defence then calls; the client waits for the play.
  copy.Host(Box(*host, PlayBoxCode::ExtraPointDefense, 2));
  PumpUntil([] { return false; }, 200);
  EXPECT_EQ(copy.Sent().size(), sent);
  EXPECT_TRUE(copy.demo.program.InternetClient);
}

}  // namespace
}  // namespace fb
