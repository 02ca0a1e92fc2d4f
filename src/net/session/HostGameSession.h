#pragma once
// The host's half of an internet game. The game runs on the game thread as
// any other; every question of the side the client coaches becomes a
// request that waits, on the window thread, for the client's message. The
// message passes the host's gate and answers the request as a panel would;
// a message the gate refuses ends the session with nothing applied. When the
// session ends, for whatever cause, the question waiting goes to the host's
// own windows and the game goes on with both sides coached by the host's
// user. The game's own sends (play boxes, scoreboard, the end of the game)
// leave through the same object, on the window thread, where the
// connection lives.

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameEnvironment.h"
#include "engine/GameHost.h"
#include "net/NetFraming.h"
#include "net/NetHostGate.h"
#include "net/SessionGreeting.h"
#include "season/GameThreadHost.h"
#include "store/ProgramState.h"

namespace fb {

// How long the host waits for the client to have, and to have shown, a play
// before it takes the client for gone: a show with its pauses takes well
// under a minute.
inline constexpr std::chrono::milliseconds kPlayAcknowledgementTimeLimit{120000};

class HostGameSession {
 public:
  // `send` writes one whole message on the session's connection.
  HostGameSession(ProgramState& program, std::function<void(std::string_view)> send);
  ~HostGameSession();
  HostGameSession(const HostGameSession&) = delete;
  HostGameSession& operator=(const HostGameSession&) = delete;

  // A caller was accepted: the session runs. A game of an earlier session
  // that still runs asks nothing of this one.
  void Begin();
  // The host's user has chosen the side the opponent coaches: both sides
  // are coached by a human, and the client is sent the game (GAME-COMING),
  // the fatigue meters and both teams' scouting logs.
  void OpponentChosen(Game& game, int remoteSide, bool twoPointConversions);
  // The session game starts on the game thread, played in `env`, which the
  // gate checks the client's calls with. Called on the window thread before
  // the game's first request can run there.
  void GameStarting(GameEnvironment& env);
  // The game has ended or was left; nothing more is asked of the client.
  void GameEnded();

  // A message of the running session, on the window thread. Chat is the
  // session windows' own.
  void Receive(const NetFrame& frame);
  // The session has ended, for whatever cause: the question waiting, if
  // any, goes to the host's own windows, and so do the ones after it.
  void SessionEnded();
  bool Live() const { return live_; }
  // From GameStarting to GameEnded.
  bool GameRunning() const { return gameRunning_; }

  // The host of the game's sends (GameThreadHost::SetInternetHost).
  GameHost& Sender();
  // The client's receipt of the play just sent, and its end of showing it:
  // `resume` runs once it has come, or the session has ended.
  void AwaitReceived(std::function<void()> resume);
  void AwaitViewed(std::function<void()> resume);
  // The time limit of those waits, on `timer`; a client silent past it ends
  // the session as a refused message does. Without one a wait has no limit.
  void SetAcknowledgementTimer(SessionTimer& timer, std::chrono::milliseconds limit = kPlayAcknowledgementTimeLimit);

  // A message refused: the reason, for the session's end. The question
  // waiting goes to the host's windows once this has run.
  std::function<void(const std::string& reason)> onRefused;

  // What the client is asked now, for the windows and the tests: the kind,
  // the box of a call, and a number that grows with every question.
  HostAwait Awaiting() const { return open_.what; }
  PlayBoxCode AwaitedBox() const { return open_.box; }
  int QuestionNumber() const { return questions_; }
  // The game of the question open, readable only while it is open.
  const Game* QuestionGame() const { return open_.game; }
  int RemoteSide() const { return gate_.RemoteSide; }
  // The client's answers the game took, in order.
  struct Taken {
    HostAwait what = HostAwait::Nothing;
    PlayBoxCode box = PlayBoxCode::Blank;
  };
  const std::vector<Taken>& AnswersTaken() const { return taken_; }

 private:
  friend class HostSessionWindowSide;
  class Sends;

  // The question of the client's side that a request of the game waits on.
  struct Open {
    HostAwait what = HostAwait::Nothing;
    PlayBoxCode box = PlayBoxCode::Blank;
    Game* game = nullptr;
    // Answers the request with what the gate made of the client's message.
    std::function<void(const HostDispatch&)> answer;
    // A call question only: the client's offence turned its down into
    // `kick`, whose box the game asks next.
    std::function<void(PlayBoxCode kick)> turn;
    // Hands the request to the host's own windows.
    std::function<void()> local;
  };

  // True when `side` is the client's while the session runs.
  bool Remote(int side) const;
  void Ask(Open open);
  void Drain();
  bool TwoPointTryAllowed() const;
  void Carry(const HostDispatch& d);
  void Refuse(const std::string& reason);
  void Send(std::string_view message);
  void SendPlayByPlay(const Game& game);
  void SendScoreboard(Game& game);
  void SendReferee(const Game& game, const PenaltyQuestion& question);
  void SendChallenge(const Game& game, const ChallengeQuestion& question);
  void SendChallengeResults(const Game& game);
  void ResumeWaits();
  void Wait(std::vector<std::function<void()>>& waits, std::function<void()> resume);
  void WaitsChanged();

  ProgramState& program_;
  std::function<void(std::string_view)> send_;
  std::unique_ptr<Sends> sends_;
  HostSession gate_;
  GameEnvironment* env_ = nullptr;
  bool live_ = false;
  bool gameRunning_ = false;
  bool weatherSent_ = false;
  Open open_;
  int questions_ = 0;
  // The game's messages wait here until a question of the client's is
  // open: a call may arrive before the game thread has reached its box.
  std::deque<NetFrame> held_;
  // The client's box last sent and not yet answered: a call may come
  // before the game asks for it, and is held for it.
  PlayBoxCode boxSent_ = PlayBoxCode::Blank;
  std::vector<Taken> taken_;
  std::vector<std::function<void()>> receivedWaits_;
  std::vector<std::function<void()>> viewedWaits_;
  SessionTimer* ackTimer_ = nullptr;
  std::chrono::milliseconds ackLimit_ = kPlayAcknowledgementTimeLimit;
  bool ackRunning_ = false;
};

// The game screen's side of a session game: the client's questions wait for
// its messages, everything else goes to the screen.
class HostSessionWindowSide final : public GameWindowSide {
 public:
  HostSessionWindowSide(HostGameSession& session, GameWindowSide& screen, ComputerDecisions& computer);

  void CallOffense(Game& game, PlayBoxCode box, GameReply<CoachCall> reply) override;
  void CallDefense(Game& game, PlayBoxCode box, GameReply<CoachCall> reply) override;
  void ReviewCall(const Game& game, const CallVerdict& verdict, GameReply<CoachCall> reply) override;
  void ChooseSpecialTeams(const Game& game, const SpecialTeamsPanel& panel,
                          GameReply<SpecialTeamsAnswer> reply) override;
  void AskAudible(const Game& game, const AudibleOffer& offer, GameReply<AudibleAnswer> reply) override;
  void AskDefenseTimeout(const Game& game, int side, GameReply<bool> reply) override;
  void DecidePenalty(const Game& game, const PenaltyQuestion& question, GameReply<PenaltyAnswer> reply) override;
  void AskChallenge(const Game& game, const ChallengeQuestion& question, GameReply<bool> reply) override;
  void ShowPenaltyNotice(const Game& game, const PenaltyQuestion& question, GameReply<void> reply) override;
  void ShowChallengeRuling(const Game& game, GameReply<void> reply) override;
  void ChooseCoinToss(const Game& game, const CoinTossQuestion& question, GameReply<CoinTossChoice> reply) override;
  void ChooseSecondHalf(const Game& game, int chooser, GameReply<SecondHalfChoice> reply) override;
  void AskOvertime(const Game& game, const OvertimeQuestion& question, GameReply<bool> reply) override;
  void PauseAutoplay(const Game& game, GameReply<AutoplayResume> reply) override;
  void Pace(PaceKind kind, int milliseconds, GameReply<void> reply) override;
  void UpdateScreen(const Game& game, ScreenUpdate what, GameReply<void> reply) override;
  void ShowPlay(const Game& game, const ShownPlay& play, GameReply<void> reply) override;
  void ShowOvertimeCoinToss(const Game& game, const std::string& text, GameReply<void> reply) override;
  void EndZoom(const Game& game, GameReply<void> reply) override;
  void ShowStarPlayerNote(const Game& game, const StarNote& note, GameReply<void> reply) override;
  void UpdateNowPlaying(Game& game, GameReply<void> reply) override;
  void ShowGameOver(Game& game, GameReply<void> reply) override;
  void InternetNotice(const std::function<void()>& send, GameReply<void> reply) override;
  void Inform(std::string_view message, std::string_view title, GameReply<void> reply) override;
  void AskYesNo(std::string_view question, std::string_view title, PromptKind kind, GameReply<bool> reply) override;
  void AskYesNoCancel(std::string_view question, std::string_view title, GameReply<PromptAnswer> reply) override;

 private:
  // Asks the client when `side` is its own while the session runs; the
  // host's own windows otherwise, and when the session ends first.
  void AskSide(int side, HostAwait what, PlayBoxCode box, const Game& game,
               std::function<void(const HostDispatch&)> answer, std::function<void()> local,
               std::function<void(PlayBoxCode)> turn = nullptr);

  HostGameSession& session_;
  GameWindowSide& screen_;
};

}  // namespace fb
