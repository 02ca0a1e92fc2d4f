// A whole internet game between two copies of the program in one process,
// over the machine's own loopback: each copy has its own state and its own
// data root holding the demo league, and plays on its own game thread. The
// host launches an unscheduled league game whose home side the caller
// coaches; both coaches let the computer call, the caller's calls travel
// over the wire. Both copies see the same game, the host saves it, and the
// caller's league folder is left as it was.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QPushButton>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Game.h"
#include "gamescreen/GameScreenPlay.h"
#include "gamescreen/PanelCalls.h"
#include "net/NetFraming.h"
#include "net/session/ClientGame.h"
#include "net/session/HostGameSession.h"
#include "net/ui/HostSessionWindow.h"
#include "net/ui/InternetSessions.h"
#include "postgame/GameResults.h"
#include "season/GameEnvironmentOwner.h"
#include "season/GameLaunch.h"
#include "season/GameThreadHost.h"
#include "support/DemoSeason.h"
#include "support/PumpEvents.h"
#include "support/QtApp.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

constexpr int kTcpVisitorTeam = 1;
constexpr int kTcpHomeTeam = 2;
constexpr int kTcpClientSide = 2;
// A whole game with its pauses answered at once takes seconds; the limit
// only keeps a broken game from hanging the run.
constexpr int kTcpGameLimitMs = 30000;

// Every file below `folder`, by its path there, with its bytes.
std::map<std::string, std::string> TcpFolderImage(const fs::path& folder) {
  std::map<std::string, std::string> image;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    image[fs::relative(entry.path(), folder).string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return image;
}

// A play as a copy shows it: its narration, its kind and its yards.
struct TcpShownPlay {
  std::vector<std::string> lines;
  int kind = 0;
  int yards = 0;

  bool operator==(const TcpShownPlay&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TcpShownPlay& play) {
  out << "kind " << play.kind << ", " << play.yards << " yards:";
  for (const std::string& line : play.lines) out << " | " << line;
  return out;
}

// The coach in front of a copy's screen: the computer calls for its side
// (the CPU button), every message is read at once, and every play shown is
// kept.
class TcpCoach final : public GameWindowSide {
 public:
  using GameWindowSide::GameWindowSide;

  void ShowPlay(const Game& game, const ShownPlay& shown, GameReply<void> reply) override {
    TcpShownPlay play;
    // The wire carries each line without its trailing blanks.
    for (int n = game.narration.NarrationFirstLine; n <= game.narration.LineCount(); ++n) {
      std::string line = game.narration.Line(n).text.str();
      line.erase(line.find_last_not_of(' ') + 1);
      play.lines.push_back(std::move(line));
    }
    play.kind = game.result.PlayKind;
    play.yards = game.result.PlayYards;
    plays.push_back(std::move(play));
    // The host's presenter goes on once the caller has the play, and again
    // once the caller has shown it.
    if (awaitsCaller == nullptr || shown.replay) {
      reply();
      return;
    }
    awaitsCaller->AwaitReceived([session = awaitsCaller, reply] { session->AwaitViewed(reply); });
  }
  HostGameSession* awaitsCaller = nullptr;
  void UpdateScreen(const Game& game, ScreenUpdate what, GameReply<void> reply) override {
    // After the last scoreboard the host's game moves on to a period that
    // is never played; the client is told only that the game is over.
    if (what == ScreenUpdate::DisplayScoreboard && !game.modes.GameOver)
      lastClock = {game.situation.Quarter, game.situation.ClockSeconds};
    if (what == ScreenUpdate::RefreshGameScreen)
      boxes += std::to_string(static_cast<int>(game.situation.PlayBoxState)) + "/" + std::to_string(plays.size()) + " ";
    reply();
  }
  std::string boxes;
  std::pair<int, int> lastClock;
  std::vector<std::string> refusals;
  // The panels' "CPU" button.
  void CallOffense(Game& game, PlayBoxCode box, GameReply<CoachCall> reply) override {
    last = &game;
    reply([this, box](Game& g, GameEnvironment&) { return CallByComputer(Computer(), g, box); });
  }
  void CallDefense(Game& game, PlayBoxCode box, GameReply<CoachCall> reply) override {
    last = &game;
    reply([this, box](Game& g, GameEnvironment&) { return CallByComputer(Computer(), g, box); });
  }
  const Game* last = nullptr;
  void Inform(std::string_view message, std::string_view, GameReply<void> reply) override {
    if (last && refusals.size() < 5)
      refusals.push_back(
          std::string(message) + " off[" + last->offense.OffensivePlayCall + "] def[" +
          last->defense.DefensivePlayCall + "] box " + std::to_string(static_cast<int>(last->situation.PlayBoxState)) +
          " f" + std::to_string(last->defense.DefenseFormation) + " o" + std::to_string(last->situation.OffenseSide) +
          " c" + last->situation.CoachControl[1] + last->situation.CoachControl[2]);
    told.emplace_back(message);
    reply();
  }
  void AskYesNo(std::string_view, std::string_view, PromptKind, GameReply<bool> reply) override { reply(true); }
  void AskYesNoCancel(std::string_view, std::string_view, GameReply<PromptAnswer> reply) override {
    reply(PromptAnswer::Yes);
  }

  std::vector<TcpShownPlay> plays;
  std::vector<std::string> told;
};

// One copy of the program: its data root with the demo league, its state,
// its game thread and its internet session.
struct TcpCopy {
  explicit TcpCopy(const char* screenName)
      : owner(demo.program, demo.season, demo.prompt),
        games(owner,
              [](std::function<void()> task) {
                QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(task), Qt::QueuedConnection);
              }),
        coach(owner.Computer()) {
    demo.program.setup.record.InternetScreenName = screenName;
    // A game someone watches: the host shows every play, which is what
    // sends it to the caller.
    demo.program.setup.record.DisplaySpeed = "REGULAR";
  }
  ~TcpCopy() {
    sessions.reset();
    games.Abandon();
  }

  void Connect(std::uint16_t port) {
    InternetSessionOptions options;
    options.port = port;
    options.listenAddress = QHostAddress::LocalHost;
    sessions = std::make_unique<InternetSessions>(
        demo.program, demo.prompt, main, nullptr, [] {}, options);
  }

  bool appReady = (test::QtApp(), true);
  test::DemoSeason demo;
  GameEnvironmentOwner owner;
  GameThreadRunner games;
  TcpCoach coach;
  QWidget main;
  std::unique_ptr<InternetSessions> sessions;
  // The copy's game as it ended.
  std::unique_ptr<Game> finalGame;
  bool gameOver = false;
  std::vector<std::string> sent;
};

// The caller's game, as the program's game screen plays it, with the coach
// in the screen's place.
std::function<void()> PlayTcpClientGame(TcpCopy& copy, ClientGameStart start, ClientGameEnd& end) {
  auto inbox = start.inbox;
  auto send = [sender = start.send, &copy](std::string message) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [sender, &copy, message = std::move(message)] {
          copy.sent.push_back(message.substr(0, 20) + "@" + std::to_string(copy.coach.plays.size()));
          sender(message);
        },
        Qt::QueuedConnection);
  };
  const bool started = copy.games.Play(
      std::move(start.game), copy.coach, DrawGameSeed(),
      [inbox, send, session = start.session, version = start.versionCaption, &end](Game& game,
                                                                                   GameEnvironment& env) mutable {
        const ClientGameLink link{*inbox, send, nullptr, version, false};
        end = PlayClientGame(game, env, session, link);
      },
      [&copy, &end, ended = start.ended, inbox](std::unique_ptr<Game> game, GameThreadHost::Outcome) {
        inbox->Close();
        copy.finalGame = std::move(game);
        copy.gameOver = true;
        ended(end, false);
      });
  EXPECT_TRUE(started);
  return [&copy, inbox] {
    inbox->Close();
    copy.games.Abandon();
  };
}

// The host's game, as the program launches it from the menu once the
// opponent is chosen, and plays it on the game screen.
bool PlayTcpHostGame(TcpCopy& host, GameLaunch& launch, InstantHost& launchHost, GameDraws& launchDraws,
                     std::unique_ptr<HostSessionWindowSide>& sessionSide) {
  std::unique_ptr<GameEnvironment> env = host.owner.MakeEnvironment(launchHost, launchDraws);
  launch.SetGameScreenAvailable(true);
  launch.Begin(LaunchCommand::UnscheduledLeague);
  if (!launch.ChooseTeam(1, kTcpVisitorTeam) || !launch.ChooseTeam(2, kTcpHomeTeam)) return false;
  if (launch.Play(*env).step != LaunchStep::ShowSetup) return false;
  HostGameSession& session = host.sessions->HostGame();
  session.OpponentChosen(*launch.CurrentGame(), kTcpClientSide, host.demo.season.rules.TwoPointConversions == 1);
  if (launch.StartAfterSetup(GameStartChoices{}, *env).step != LaunchStep::OpenGameScreen) return false;

  host.coach.awaitsCaller = &session;
  sessionSide = std::make_unique<HostSessionWindowSide>(session, host.coach, host.owner.Computer());
  host.games.SetInternetHost(&session.Sender());
  const bool started = host.games.Play(
      launch.TakeGame(), *sessionSide, DrawGameSeed(),
      [](Game& g, GameEnvironment& gameEnv) { PlayOnGameScreen(g, gameEnv, false); },
      [&host](std::unique_ptr<Game> game, GameThreadHost::Outcome) {
        host.sessions->HostedGameEnded();
        host.finalGame = std::move(game);
        host.gameOver = true;
      });
  if (started) session.GameStarting(*host.games.Environment());
  return started;
}

// The team figures the caller's box score shows, side by side.
std::vector<int> TcpTeamTotals(const Game& g) {
  std::vector<int> totals;
  for (int side = 1; side <= 2; ++side) {
    const auto& t = g.tables;
    for (const int figure :
         {t.FirstDowns[side], t.TeamRushAttempts[side], t.TeamRushYards[side], t.TeamPassAttempts[side],
          t.TeamCompletions[side], t.TeamPassYards[side], t.TeamInterceptionsThrown[side], t.TeamSacksTaken[side],
          t.TeamFumbles[side], t.TeamPunts[side], t.TeamPuntYards[side], t.TeamKickReturns[side],
          t.TeamKickReturnYards[side], t.TeamFieldGoalAttempts[side], t.TeamFieldGoalsMade[side],
          t.TeamExtraPointAttempts[side], t.TeamExtraPointsMade[side], g.situation.Score[side]}) {
      totals.push_back(figure);
    }
  }
  return totals;
}

// The two copies, the caller's session accepted.
struct TcpSession {
  TcpSession() {
    host.Connect(0);
    host.sessions->ShowHostWindow();
    EXPECT_TRUE(host.sessions->Listening());
    client.Connect(host.sessions->ListeningPort());
    client.sessions->SetClientGameOpener(
        [this](ClientGameStart start) { return PlayTcpClientGame(client, std::move(start), clientEnd); });
  }

  bool Meet() {
    if (!client.sessions->Call("127.0.0.1")) return false;
    if (!test::PumpUntil([&] { return host.sessions->Host().CurrentPhase() == HostGreeting::Phase::Called; }))
      return false;
    EXPECT_EQ(host.sessions->Host().OpponentName(), "Visitor Coach");
    host.sessions->HostWindow()->findChild<QPushButton*>("ACCEPTCommand")->click();
    return test::PumpUntil([&] { return bool(client.demo.program.InternetClient); });
  }
  // A game still running (a failed test) stops before what it uses goes.
  ~TcpSession() {
    host.games.Abandon();
    client.games.Abandon();
  }
  bool StartGame() {
    HostGameSession& session = host.sessions->HostGame();
    session.onRefused = [this, told = session.onRefused](const std::string& reason) {
      refusal = reason;
      told(reason);
    };
    return PlayTcpHostGame(host, launch, launchHost, launchDraws, sessionSide);
  }
  std::string refusal;

  ClientGameEnd clientEnd;
  TcpCopy host{"Host Coach"};
  TcpCopy client{"Visitor Coach"};
  GameLaunch launch{host.demo.program, host.demo.season, host.demo.prompt};
  InstantHost launchHost{host.owner.Computer(), &host.demo.prompt};
  GameDraws launchDraws;
  std::unique_ptr<HostSessionWindowSide> sessionSide;
};

// Each run draws its own game. A failure lists the caller's boxes and sends
// (tag @ plays shown) to follow it up.
TEST(InternetGameOverTcpTest, TwoCopiesPlayTheSameGameToItsEndAndOnlyTheHostSavesIt) {
  TcpSession s;
  TcpCopy& host = s.host;
  TcpCopy& client = s.client;
  const auto clientFolderBefore = TcpFolderImage(client.demo.Folder());
  const fs::path scores = host.demo.Folder() / kGameResultsFileName;
  const auto scoresBefore = fs::exists(scores) ? fs::file_size(scores) : 0;

  ASSERT_TRUE(s.Meet());
  ASSERT_TRUE(s.StartGame());
  ASSERT_TRUE(test::PumpUntil([&] { return host.gameOver && client.gameOver; }, kTcpGameLimitMs))
      << "host over: " << host.gameOver << ", client over: " << client.gameOver << ", plays " << host.coach.plays.size()
      << "/" << client.coach.plays.size() << " refusal " << s.refusal << ", awaiting "
      << static_cast<int>(host.sessions->HostGame().Awaiting()) << " box "
      << static_cast<int>(host.sessions->HostGame().AwaitedBox()) << " q " << host.sessions->HostGame().QuestionNumber()
      << " boxes " << client.coach.boxes.substr(client.coach.boxes.size() > 300 ? client.coach.boxes.size() - 300 : 0)
      << " sent " <<
      [&] {
        std::string all;
        for (const auto& m : client.sent)
          if (m.find("PBP") == std::string::npos) all += m + ";";
        return all;
      }()
      << " live " << host.sessions->HostGame().Live() << " client running " << client.sessions->ClientGameRunning()
      << " host told " << host.demo.prompt.History().size() << " client told " << client.demo.prompt.History().size()
      << (client.demo.prompt.History().empty() ? "" : client.demo.prompt.History().back().text)
      << (host.demo.prompt.History().empty() ? "" : host.demo.prompt.History().back().text) << " coach told "
      << host.coach.told.size() << "/" << client.coach.told.size() << " ["
      << (host.coach.told.empty() ? "" : host.coach.told.front()) << "] ["
      << (client.coach.told.empty() ? "" : client.coach.told.front()) << "] ["
      << (client.coach.told.empty() ? "" : client.coach.told.back()) << "]"
      << (host.coach.refusals.empty() ? "" : host.coach.refusals.front()) << " / "
      << (client.coach.refusals.empty() ? "" : client.coach.refusals.front());
  s.launch.DropGame();

  EXPECT_EQ(s.clientEnd.kind, ClientGameEnd::Kind::GameDone) << s.clientEnd.reason;
  EXPECT_TRUE(host.demo.program.InternetHost) << "the session outlives its game";
  EXPECT_TRUE(host.coach.told.empty()) << host.coach.told.front();
  ASSERT_NE(host.finalGame, nullptr);
  ASSERT_NE(client.finalGame, nullptr);
  const Game& h = *host.finalGame;
  const Game& c = *client.finalGame;
  EXPECT_TRUE(h.modes.GameOver);

  // The same plays, one by one.
  ASSERT_GT(host.coach.plays.size(), 100u);
  ASSERT_EQ(client.coach.plays.size(), host.coach.plays.size());
  for (std::size_t i = 0; i < host.coach.plays.size(); ++i)
    ASSERT_EQ(client.coach.plays[i], host.coach.plays[i]) << "play " << i + 1;
  // The same end: score, clock and the team figures.
  EXPECT_EQ(client.coach.lastClock, host.coach.lastClock);
  EXPECT_GE(host.coach.lastClock.first, 4);
  EXPECT_EQ(TcpTeamTotals(c), TcpTeamTotals(h));

  // The host's SCORES holds the game; the caller wrote nothing.
  ASSERT_TRUE(fs::exists(scores));
  EXPECT_EQ(fs::file_size(scores), scoresBefore + 80);
  EXPECT_TRUE(TcpFolderImage(client.demo.Folder()) == clientFolderBefore);
}

// The host's game reads the session's roles on its thread: a session that
// ends in the middle of the game leaves them to the game, which plays on
// with the host's coach and saves as the internet game it began as; they go
// once it has ended.
TEST(InternetGameOverTcpTest, ACallerLeavingMidGameLeavesTheRolesToTheHostsGameUntilItEnds) {
  TcpSession s;
  ASSERT_TRUE(s.Meet());
  const fs::path scores = s.host.demo.Folder() / kGameResultsFileName;
  const auto scoresBefore = fs::exists(scores) ? fs::file_size(scores) : 0;
  ASSERT_TRUE(s.StartGame());
  ASSERT_TRUE(test::PumpUntil([&] { return s.client.coach.plays.size() >= 8; }, kTcpGameLimitMs));
  s.client.sessions->EndSession();
  ASSERT_TRUE(test::PumpUntil([&] { return !s.host.sessions->HostGame().Live(); }));
  EXPECT_FALSE(s.client.demo.program.InternetClient);
  EXPECT_FALSE(s.client.sessions->ClientGameRunning()) << "the caller's game ends with its session";
  if (!s.host.gameOver) {
    EXPECT_TRUE(s.host.demo.program.InternetHost);
    EXPECT_EQ(s.host.demo.program.RemoteSide, kTcpClientSide);
  }
  ASSERT_TRUE(test::PumpUntil([&] { return s.host.gameOver; }, kTcpGameLimitMs));
  s.launch.DropGame();
  EXPECT_TRUE(s.host.finalGame->modes.GameOver);
  EXPECT_FALSE(s.host.demo.program.InternetHost);
  EXPECT_EQ(s.host.demo.program.RemoteSide, 0);
  EXPECT_EQ(fs::file_size(scores), scoresBefore + 80);
}

}  // namespace
}  // namespace fb
