// The host's half of an internet game: a demo-team game on the game thread
// whose home side is coached by a client over an in-memory connection. The
// client's answers are taken at the boxes they answer and the game plays to
// its end; a message the gate refuses ends the session with the host's game
// as it was, and the game goes on with the host's user coaching both sides.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/AudibleBox.h"
#include "engine/Game.h"
#include "engine/PlayBox.h"
#include "engine/QuickGameStart.h"
#include "net/InMemoryPipe.h"
#include "net/NetCalls.h"
#include "net/NetClient.h"
#include "net/NetFraming.h"
#include "net/NetGameSetup.h"
#include "net/NetLineup.h"
#include "net/NetMeters.h"
#include "net/NetPlayByPlay.h"
#include "net/NetText.h"
#include "net/session/HostGameSession.h"
#include "season/GameThreadHost.h"
#include "store/RandomDraw.h"
#include "support/FixtureGame.h"
#include "support/RealLeague.h"

namespace fb {
namespace {

using test::RealLeague;

constexpr std::uint64_t kSessionSeed = 53;
constexpr int kSessionVisitor = 2;
constexpr int kSessionHome = 5;
constexpr int kClientSide = 2;

// The host's own user: plain calls in turn and a punt on fourth down, for
// both sides once the client has gone.
class HostUser final : public GameWindowSide {
 public:
  explicit HostUser(ComputerDecisions& computer) : GameWindowSide(computer) {}

  void CallOffense(Game& game, PlayBoxCode, GameReply<CoachCall> reply) override {
    sides.push_back(game.situation.OffenseSide);
    Answer([this, reply] {
      reply([this](Game& g, GameEnvironment&) {
        // Fourth down: the punt's box is decided next.
        if (g.situation.Down == 4) {
          g.situation.PlayBoxState = PlayBoxCode::Punt;
          return CallVerdict::Take();
        }
        static const char* const kCalls[] = {"DIVE", "SWEEP", "SLANT"};
        g.offense.OffensivePlayCall = kCalls[calls++ % 3];
        return CallVerdict::Take();
      });
    });
  }
  void CallDefense(Game& game, PlayBoxCode, GameReply<CoachCall> reply) override {
    sides.push_back(game.situation.DefenseSide);
    Answer([reply] {
      reply([](Game& g, GameEnvironment&) {
        g.defense.DefensivePlayCall = "BASIC";
        return CallVerdict::Take();
      });
    });
  }
  void ChooseCoinToss(const Game& game, const CoinTossQuestion& question, GameReply<CoinTossChoice> reply) override {
    Answer([this, &game, question, reply] { GameWindowSide::ChooseCoinToss(game, question, reply); });
  }
  void Inform(std::string_view, std::string_view, GameReply<void> reply) override { reply(); }
  void AskYesNo(std::string_view, std::string_view, PromptKind, GameReply<bool> reply) override { reply(false); }
  void AskYesNoCancel(std::string_view, std::string_view, GameReply<PromptAnswer> reply) override {
    reply(PromptAnswer::No);
  }

  // Keeps the next answer until Release, so that the game stands still
  // while the test reads it.
  void HoldNext() { hold_ = true; }
  void Release() {
    if (held_) std::exchange(held_, nullptr)();
    hold_ = false;
  }

  int calls = 0;
  // The side of each scrimmage call the host's user was asked for.
  std::vector<int> sides;

 private:
  void Answer(std::function<void()> answer) {
    if (!hold_) {
      answer();
      return;
    }
    hold_ = false;
    held_ = std::move(answer);
  }

  bool hold_ = false;
  std::function<void()> held_;
};

// What a strike sends in place of the client's answer, at the first question
// that `at` picks.
struct Strike {
  std::function<bool(const HostGameSession&, const Game&)> at;
  std::function<std::string(const Game&)> message;
  // The message answers the question: the game goes on at once.
  bool answers = false;
};

// What the game's situation and calls are, for "the game is as it was".
std::string SessionImage(const Game& g) {
  std::ostringstream out;
  const auto& s = g.situation;
  out << PlayBoxCodeText(s.PlayBoxState) << ' ' << s.Quarter << ' ' << s.ClockSeconds << ' ' << s.Down << ' '
      << s.BallSpot << ' ' << s.YardsToGo << ' ' << s.Score[1] << '-' << s.Score[2] << ' ' << s.TimeoutsLeft[1]
      << s.TimeoutsLeft[2] << ' ' << g.offense.OffensivePlayCall << '|' << g.offense.OffenseFormation << '|'
      << g.offense.BallCarrier << '|' << g.defense.DefensivePlayCall << '|' << g.defense.DefenseFormation << '|'
      << g.defense.BlitzerCount << '|' << g.flow.PlayListChoice;
  for (int side = 1; side <= 2; ++side) {
    const auto& r = g.Side(side).roles;
    out << '|' << int{r.kicker} << ',' << int{r.punter} << ',' << int{r.returner};
  }
  return out.str();
}

// A session game played to its end: the host's game on its thread, this
// thread in the window's place, and a client at the connection's far end
// that answers every question of its side from the encoders, with the plain
// calls of the host's user.
class SessionGame {
 public:
  SessionGame() : league(nullptr, true), user(league.league.environment.realCoach) {
    league.league.environment.program->setup.record.DisplaySpeed = "REGULAR";
    league.league.environment.program->setup.LeagueFolder = league.league.league.Folder();
    program().InternetHost = true;
    // The league's rules allow every formation, as a new league's do.
    // The fixture's end of the game counts it; the program's also tells
    // the client.
    league.league.environment.phases.FinishGame = [this](GameFlow& f) {
      ++league.finishedGames;
      f.host.SendGameDone(f.game);
    };
    auto& rules = league.league.rules;
    std::fill(rules.OffensivePlatoonsAllowed.begin() + 1, rules.OffensivePlatoonsAllowed.end(), 1);
    std::fill(rules.DefensivePlatoonsAllowed.begin() + 1, rules.DefensivePlatoonsAllowed.end(), 1);
    // Audibles are the league's choice; this one allows a few a half, and
    // the offence is asked at its box.
    rules.AudiblesPerHalf = 3;
    league.league.environment.phases.RunAudibleBox = &RunAudibleBox;
    session = std::make_unique<HostGameSession>(program(), [this](std::string_view bytes) {
      ++hostMessages;
      pipe.First().Write(bytes);
    });
    session->Begin();
    session->onRefused = [this](const std::string& reason) {
      refusal = reason;
      pipe.First().Close();
    };
    side = std::make_unique<HostSessionWindowSide>(*session, user, league.league.environment.realCoach);
    pipe.First().OnBytes([this](std::string_view bytes) { HostHears(bytes); });
    pipe.Second().OnBytes([this](std::string_view bytes) { ClientHears(bytes); });
  }

  ProgramState& program() { return *league.league.environment.program; }

  // Plays the game; `strike` replaces one answer with a message of its own.
  GameThreadHost::Outcome Play(std::optional<Strike> strike = std::nullopt) {
    auto game = std::make_unique<Game>();
    if (!league.league.Load(*game, kSessionVisitor, kSessionHome)) return GameThreadHost::Outcome::Failed;
    session->OpponentChosen(*game, kClientSide, false);
    pipe.Pump();

    GameThreadHost host(league.league.environment.realCoach, *side, Poster());
    GameEnvironment env = league.league.environment.WithHost(host);
    env.narration = &league.league.environment.gameNarration;
    env.postGame = &league.records;
    env.prompt = &host.GamePrompt();
    host.SetEnvironment(&env);
    host.SetInternetHost(&session->Sender());
    league.league.environment.engineSnap.Attach(env);
    league.league.environment.realCoach.Attach(env);
    session->GameStarting(env);

    std::optional<GameThreadHost::Outcome> outcome;
    EXPECT_TRUE(host.RunGame(
        std::move(game), kSessionSeed,
        [&env](Game& g) {
          StartQuickAutoplayGame(g, env, nullptr);
          GameFlow flow(g, env);
          for (int tick = 0; tick < 20000; ++tick) {
            g.modes.SpectatorStepDone = false;
            if (SetPlaybox(flow) == PlayBoxStop::GameDone) break;
          }
        },
        [&](std::unique_ptr<Game> played, GameThreadHost::Outcome how) {
          finalLog = std::to_string(played->situation.Score[1]) + "-" + std::to_string(played->situation.Score[2]);
          outcome = how;
        }));
    int answered = 0;
    while (!outcome) {
      if (!RunNext()) {
        ADD_FAILURE() << "the game stopped waiting on " << static_cast<int>(session->Awaiting());
        return GameThreadHost::Outcome::Abandoned;
      }
      pipe.Pump();
      if (session->Awaiting() == HostAwait::Nothing || session->QuestionNumber() == answered) continue;
      answered = session->QuestionNumber();
      const Game& g = *session->QuestionGame();
      if (strike && !struck && strike->at(*session, g)) {
        struck = true;
        messagesAtStrike = hostMessages;
        if (strike->answers) {
          ClientSends(strike->message(g));
        } else {
          before = SessionImage(g);
          user.HoldNext();
          ClientSends(strike->message(g));
          pipe.Pump();
          after = SessionImage(g);
          user.Release();
        }
      } else {
        ClientSends(Answer(g));
      }
      pipe.Pump();
    }
    session->GameEnded();
    return *outcome;
  }

  RealLeague league;
  InMemoryPipe pipe;
  HostUser user;
  std::unique_ptr<HostGameSession> session;
  std::unique_ptr<HostSessionWindowSide> side;

  // The client's end.
  ClientSession client;
  Game clientGame;
  std::vector<NetTag> clientHeard;
  // The box of every PLAYBOX the client was sent.
  std::vector<PlayBoxCode> clientBoxes;
  std::vector<std::string> clientRefusals;
  // The questions the client answered, as the session asked them.
  std::vector<HostGameSession::Taken> answers;
  std::optional<std::string> refusal;
  bool struck = false;
  std::string before, after;
  int hostMessages = 0;
  int messagesAtStrike = 0;
  std::string finalLog;
  bool puntedOnce = false;
  bool audibleChanged = false;
  std::string changedCall;

 private:
  GameRequestPost Poster() {
    return [this](std::function<void()> task) {
      std::lock_guard lock(mutex_);
      tasks_.push_back(std::move(task));
      ready_.notify_all();
    };
  }
  // False when nothing came for a long while: the game waits on something
  // nobody will answer.
  bool RunNext() {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      if (!ready_.wait_for(lock, std::chrono::seconds(60), [this] { return !tasks_.empty(); })) return false;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
    return true;
  }

  void HostHears(std::string_view bytes) {
    hostReader_.Feed(bytes);
    for (NetRead read = hostReader_.Next(); read.status != NetReadStatus::NeedMore; read = hostReader_.Next()) {
      if (read.status == NetReadStatus::Refused) {
        session->SessionEnded();
        return;
      }
      session->Receive(read.frame);
    }
  }
  void ClientHears(std::string_view bytes) {
    clientReader_.Feed(bytes);
    for (NetRead read = clientReader_.Next(); read.status == NetReadStatus::Message; read = clientReader_.Next()) {
      clientHeard.push_back(read.frame.tag);
      if (read.frame.tag == NetTag::PlayBox)
        clientBoxes.push_back(ParsePlayBoxCode(NetTrim(std::string_view(read.frame.bytes).substr(20, 25))));
      const ClientApply applied = ReceiveHostMessage(client, read.frame, clientGame);
      if (applied.kind == ClientApply::Kind::Disconnect) clientRefusals.push_back(applied.reason);
      for (const std::string& reply : applied.replies) pipe.Second().Write(reply);
    }
  }
  void ClientSends(const std::string& message) { pipe.Second().Write(message); }

  // The client's coach: plain calls, the first kick of each special box,
  // a punt on its first fourth down, and the first choice of every question.
  std::string Answer(const Game& g) {
    const PlayBoxCode box = session->AwaitedBox();
    answers.push_back({session->Awaiting(), box});
    switch (session->Awaiting()) {
      case HostAwait::Call:
        if (box == PlayBoxCode::Offense || box == PlayBoxCode::ExtraPointOffense) {
          if (box == PlayBoxCode::Offense && g.situation.Down == 4 && !puntedOnce) {
            puntedOnce = true;
            // The punt answers the punt's own box, which the call turns to.
            answers.back() = {HostAwait::SpecialTeams, PlayBoxCode::Punt};
            return EncodeSpecialTeamsCall(SpecialTeamsCallFromGame(g, PlayBoxCode::Punt, 1));
          }
          static const char* const kCalls[] = {"SLANT", "DIVE", "SWEEP"};
          OffenseCallRecord r = OffenseCallFromGame(g);
          r.tag = box == PlayBoxCode::Offense ? NetTag::Offense : NetTag::ExtraPointOffense;
          r.OffensivePlayCall = kCalls[offenseCalls_++ % 3];
          // The client's coach asks for a chance to audible.
          r.AudibleRequested = 1;
          return EncodeOffenseCall(r);
        } else {
          DefenseCallRecord r = DefenseCallFromGame(g, kClientSide);
          r.tag = box == PlayBoxCode::Defense ? NetTag::Defense : NetTag::ExtraPointDefense;
          r.DefensivePlayCall = "BASIC";
          return EncodeDefenseCall(r);
        }
      case HostAwait::SpecialTeams: {
        SpecialTeamsCallRecord r = SpecialTeamsCallFromGame(g, box, 1);
        r.tag = *SpecialTeamsTagFor(box);
        return EncodeSpecialTeamsCall(r);
      }
      case HostAwait::CoinToss:
        return EncodeNetFrame(NetTag::ClientCoinReceive);
      case HostAwait::SecondHalf:
        return EncodeNetFrame(NetTag::Client2ndReceive);
      case HostAwait::Challenge:
        return EncodeNetFrame(NetTag::ChallengeCancel);
      case HostAwait::Penalty:
        return EncodePenaltyChoice({});
      case HostAwait::DefenseTimeout:
        return EncodeNetFrame(NetTag::DefenseTimeout, "N");
      case HostAwait::Audible: {
        // The client's coach changes his first call at the line, as his
        // box offers, and keeps the others.
        auto copy = std::make_unique<Game>(g);
        const AudibleOffer offer = BuildAudibleOffer(*copy);
        for (int slot = 1; slot <= 6 && !audibleChanged; ++slot) {
          for (const std::string& entry : offer.plays[static_cast<std::size_t>(slot)]) {
            if (!ApplyAudibleChange(*copy, offer, {AudibleChoice::ChangeCall, slot, entry})) continue;
            audibleChanged = true;
            changedCall = copy->offense.OffensivePlayCall;
            OffenseCallRecord r = OffenseCallFromGame(*copy);
            r.AudibleCalled = 1;
            return EncodeOffenseCall(r);
          }
        }
        OffenseCallRecord r = OffenseCallFromGame(g);
        r.AudibleCalled = 0;
        return EncodeOffenseCall(r);
      }
      case HostAwait::Nothing:
        break;
    }
    return {};
  }

  int offenseCalls_ = 0;
  NetFrameReader hostReader_{NetSide::Host};
  NetFrameReader clientReader_{NetSide::Client};
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> tasks_;
};

int CountOf(const std::vector<NetTag>& tags, NetTag tag) {
  return static_cast<int>(std::count(tags.begin(), tags.end(), tag));
}

TEST(HostGameSession, TheClientCoachesItsSideToTheEndOfTheGame) {
  SessionGame s;
  ASSERT_EQ(s.Play(), GameThreadHost::Outcome::Finished);

  EXPECT_FALSE(s.refusal) << *s.refusal;
  EXPECT_TRUE(s.clientRefusals.empty()) << s.clientRefusals.front();
  // Every answer was taken, at the box it answered.
  const auto& taken = s.session->AnswersTaken();
  ASSERT_EQ(taken.size(), s.answers.size());
  for (std::size_t i = 0; i < taken.size(); ++i) {
    EXPECT_EQ(taken[i].what, s.answers[i].what) << i;
    EXPECT_EQ(taken[i].box, s.answers[i].box) << i;
  }
  EXPECT_TRUE(s.puntedOnce);
  EXPECT_NE(std::find_if(taken.begin(), taken.end(), [](const auto& t) { return t.box == PlayBoxCode::Punt; }),
            taken.end())
      << "the punt the client turned its down into was kicked";
  // The host's user was asked only for the host's side.
  for (const int asked : s.user.sides) EXPECT_EQ(asked, 3 - kClientSide);
  EXPECT_FALSE(s.user.sides.empty());

  // The client was sent the game, a box before every question and the end.
  const auto& heard = s.clientHeard;
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.front(), NetTag::GameComing);
  EXPECT_TRUE(s.client.gameReady);
  EXPECT_EQ(CountOf(heard, NetTag::Weather), 1);
  EXPECT_EQ(CountOf(heard, NetTag::Scout), 1) << "both teams' scouting logs, once";
  // Every toss, second-half and timeout question the client was shown is
  // closed there, whichever copy's coach answered it.
  EXPECT_GT(CountOf(heard, NetTag::DefenseTimeOption), 0);
  EXPECT_EQ(CountOf(heard, NetTag::SecondHalfHide), CountOf(heard, NetTag::SecondHalf));
  EXPECT_EQ(CountOf(heard, NetTag::CoinFormHide), CountOf(heard, NetTag::CoinTossForm));
  EXPECT_EQ(CountOf(heard, NetTag::CloseDefenseTime), CountOf(heard, NetTag::DefenseTimeOption));
  // The client's coach was asked at his audible box, over the wire, and the
  // change he made there ran.
  EXPECT_TRUE(s.audibleChanged);
  EXPECT_NE(std::find_if(taken.begin(), taken.end(), [](const auto& t) { return t.what == HostAwait::Audible; }),
            taken.end());
  EXPECT_GE(CountOf(heard, NetTag::PlayBox), static_cast<int>(taken.size()));
  // The timeout question has its own message: a box for it would read on
  // the client as its offence's, and the client would call twice.
  EXPECT_EQ(std::count(s.clientBoxes.begin(), s.clientBoxes.end(), PlayBoxCode::DefenseTimeOption), 0);
  EXPECT_GT(CountOf(heard, NetTag::PlayByPlay), 100);
  EXPECT_GT(CountOf(heard, NetTag::Scoreboard), 0);
  // Every play's booked figures follow it, and the client takes them.
  EXPECT_GT(CountOf(heard, NetTag::Update), 100);
  EXPECT_EQ(CountOf(heard, NetTag::GameDone), 1);
  EXPECT_EQ(heard.back(), NetTag::GameDone) << "nothing follows the end of the game";
  EXPECT_TRUE(s.client.gameDone);
  // The client's copy holds the host's final score.
  EXPECT_EQ(std::to_string(s.clientGame.situation.Score[1]) + "-" + std::to_string(s.clientGame.situation.Score[2]),
            s.finalLog);
  EXPECT_EQ(s.league.finishedGames, 1);
}

TEST(HostGameSession, ARefusedMessageEndsTheSessionAndTheHostCoachesOn) {
  const auto remoteCall = [](PlayBoxCode box) {
    return [box](const HostGameSession& session, const Game&) {
      return session.Awaiting() == HostAwait::Call && session.AwaitedBox() == box;
    };
  };
  const auto defense = [](int formation) {
    return [formation](const Game& g) {
      DefenseCallRecord r = DefenseCallFromGame(g, kClientSide);
      r.DefensivePlayCall = "BASIC";
      r.DefenseFormation = formation;
      return EncodeDefenseCall(r);
    };
  };
  struct Case {
    const char* name;
    Strike strike;
  };
  const std::vector<Case> cases = {
      {"out-of-turn DEFENSE", {remoteCall(PlayBoxCode::Offense), defense(1)}},
      {"EXTRAPOINT at an OFFENSE box",
       {remoteCall(PlayBoxCode::Offense),
        [](const Game& g) {
          SpecialTeamsCallRecord r = SpecialTeamsCallFromGame(g, PlayBoxCode::ExtraPoint, 1);
          r.tag = NetTag::ExtraPoint;
          return EncodeSpecialTeamsCall(r);
        }}},
      {"METER from the client",
       {remoteCall(PlayBoxCode::Offense), [](const Game& g) { return EncodeMeters(MetersFromGame(g)); }}},
      {"a ball carrier in slot 200",
       {remoteCall(PlayBoxCode::Offense),
        [](const Game& g) {
          OffenseCallRecord r = OffenseCallFromGame(g);
          r.OffensivePlayCall = "DIVE";
          r.BallCarrier = 200;
          return EncodeOffenseCall(r);
        }}},
      {"DEFENSE formation 0", {remoteCall(PlayBoxCode::Defense), defense(0)}},
      {"DEFENSE formation 17", {remoteCall(PlayBoxCode::Defense), defense(17)}},
      {"TIMEOUT at a DEFENSE box",
       {remoteCall(PlayBoxCode::Defense), [](const Game&) { return EncodeNetFrame(NetTag::Timeout); }}},
  };
  for (const Case& c : cases) {
    SessionGame s;
    ASSERT_EQ(s.Play(c.strike), GameThreadHost::Outcome::Finished) << c.name;
    ASSERT_TRUE(s.struck) << c.name;
    ASSERT_TRUE(s.refusal) << c.name;
    EXPECT_FALSE(s.refusal->empty()) << c.name;
    EXPECT_EQ(s.after, s.before) << c.name << ": nothing of the message was applied";
    EXPECT_FALSE(s.session->Live()) << c.name;
    EXPECT_EQ(s.hostMessages, s.messagesAtStrike) << c.name << ": nothing was sent after the refusal";
    EXPECT_EQ(s.session->AnswersTaken().size(), s.answers.size()) << c.name;
    // The question the client left went to the host's user, who coached
    // both sides from there.
    EXPECT_NE(std::find(s.user.sides.begin(), s.user.sides.end(), kClientSide), s.user.sides.end()) << c.name;
    EXPECT_EQ(s.league.finishedGames, 1) << c.name;
  }
}

// The client changed its return men while asked for a return: its new
// lineups are taken, the host's kicking side chooses again, and the return
// is asked of the client after it.
TEST(HostGameSession, AResetSendsTheKickingSideBackToItsChoice) {
  const auto isReturn = [](PlayBoxCode box) {
    return box == PlayBoxCode::KickReturn || box == PlayBoxCode::PuntReturn;
  };
  Strike reset;
  reset.at = [isReturn](const HostGameSession& session, const Game&) {
    return session.Awaiting() == HostAwait::SpecialTeams && isReturn(session.AwaitedBox());
  };
  PlayBoxCode struckBox = PlayBoxCode::Blank;
  reset.message = [&struckBox](const Game& g) {
    struckBox = g.situation.PlayBoxState;
    return EncodeLineup(LineupFromSide(g.Side(kClientSide), g.offense.OffenseFormation)) +
           EncodeNetFrame(struckBox == PlayBoxCode::KickReturn ? NetTag::ResetKickoff : NetTag::ResetOffense);
  };
  reset.answers = true;
  SessionGame s;
  ASSERT_EQ(s.Play(reset), GameThreadHost::Outcome::Finished);
  ASSERT_TRUE(s.struck);
  EXPECT_FALSE(s.refusal) << *s.refusal;
  EXPECT_TRUE(s.session->Live());
  const auto& taken = s.session->AnswersTaken();
  const auto first = std::find_if(taken.begin(), taken.end(), [&](const auto& t) { return t.box == struckBox; });
  ASSERT_NE(first, taken.end());
  ASSERT_NE(first + 1, taken.end());
  EXPECT_EQ((first + 1)->box, struckBox) << "the same kick's return is asked again";
  // The withdrawn return, and each return the client then made.
  const auto returns = [&](const std::vector<HostGameSession::Taken>& list) {
    return std::count_if(list.begin(), list.end(), [&](const auto& t) { return t.box == struckBox; });
  };
  EXPECT_EQ(returns(taken), returns(s.answers) + 1);
  EXPECT_EQ(s.league.finishedGames, 1);
}

struct SessionHandTimer final : SessionTimer {
  void Start(std::chrono::milliseconds, std::function<void()> expired) override { pending = std::move(expired); }
  void Stop() override { pending = nullptr; }
  void Expire() { std::exchange(pending, nullptr)(); }
  std::function<void()> pending;
};

TEST(HostGameSession, AClientSilentAboutAShownPlayEndsTheSession) {
  ProgramState program;
  program.InternetHost = true;
  HostGameSession session(program, [](std::string_view) {});
  SessionHandTimer timer;
  session.SetAcknowledgementTimer(timer);
  session.Begin();
  std::optional<std::string> refusal;
  session.onRefused = [&](const std::string& reason) { refusal = reason; };
  int resumed = 0;

  session.AwaitReceived([&] { ++resumed; });
  EXPECT_TRUE(timer.pending) << "the wait has a limit";
  NetFrame received{NetTag::ClientReceivedPbp, EncodeNetFrame(NetTag::ClientReceivedPbp)};
  session.Receive(received);
  EXPECT_EQ(resumed, 1);
  EXPECT_FALSE(timer.pending) << "the receipt stops the clock";

  session.AwaitViewed([&] { ++resumed; });
  ASSERT_TRUE(timer.pending);
  timer.Expire();
  ASSERT_TRUE(refusal);
  EXPECT_FALSE(session.Live());
  EXPECT_EQ(resumed, 2) << "the show goes on without the client";
}

TEST(HostGameSession, ABallCaughtDeepInTheEndZoneReachesTheClientAtTheGoalLine) {
  auto host = test::MakeFixtureGame();
  host->situation.Quarter = 1;
  host->situation.Down = 1;
  host->situation.BallSpot = 107;
  Game client;
  ASSERT_TRUE(ApplyScoreboard(BuildScoreboard(*host), client));
  EXPECT_EQ(client.situation.BallSpot, 100);
  ASSERT_TRUE(ApplyPlayByPlay(BuildPlayByPlay(*host), client));
  EXPECT_EQ(client.situation.BallSpot, 100);
  EXPECT_EQ(host->situation.BallSpot, 107) << "the host's own game keeps the ball where it is";
}

}  // namespace
}  // namespace fb
