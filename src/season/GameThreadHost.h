#pragma once
// Every game of the program runs on the game thread. The computer's
// questions are answered there at once; each question for a person, each
// notice for the screen and each prompt becomes one request that the window
// thread answers while the game thread waits. The window thread never waits
// on a game: it is handed each request by a queued call, answers it at once
// or once the dialog or panel it opened has finished, and touches the game,
// its environment and the generator only while a request is pending.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "engine/GameHost.h"
#include "engine/GameNotices.h"
#include "engine/InstantHost.h"
#include "engine/formulas/FormulaDraws.h"
#include "platform/Prompt.h"
#include "season/GameEnvironmentOwner.h"

namespace fb {

// Thrown on the game thread by the request that finds its game abandoned
// (the program closes during the game). It unwinds the game before anything
// more is saved.
class GameAbandoned : public std::runtime_error {
 public:
  GameAbandoned() : std::runtime_error("The game was abandoned.") {}
};

// A seed for a game's generator, drawn from the calling thread's.
std::uint64_t DrawGameSeed();

// Hands a task to the window thread, to run there later (a queued call).
// Called on the game thread.
using GameRequestPost = std::function<void(std::function<void()>)>;

// How the window thread answers a request: with the answer, or with
// nothing for a notice.
template <class T>
struct GameReplyOf {
  using type = std::function<void(T)>;
};
template <>
struct GameReplyOf<void> {
  using type = std::function<void()>;
};
template <class T>
using GameReply = typename GameReplyOf<T>::type;

// What a coach's call came to: taken, refused (the text in a box with its
// caption, or a beep without one; the game as it was), a question to answer
// before it is taken, or a choice of the panel that is not yet a call.
struct CallVerdict {
  enum class Kind { Taken, Refused, Question, Chosen };
  Kind kind = Kind::Taken;
  std::string text;
  std::string caption;

  static CallVerdict Take() { return {}; }
  static CallVerdict Refuse(std::string text, std::string caption) {
    return {Kind::Refused, std::move(text), std::move(caption)};
  }
  static CallVerdict Ask(std::string text, std::string caption) {
    return {Kind::Question, std::move(text), std::move(caption)};
  }
  static CallVerdict Choose() { return {Kind::Chosen, {}, {}}; }
};

// A coach's call, made on the window thread and run on the game thread, so
// that its draws (a random route, the Hail Mary's target, the computer's
// call for a CPU button) are the game's own.
using CoachCall = std::function<CallVerdict(Game&, GameEnvironment&)>;

// The window thread's side of a game. Each call comes on the window thread
// while the game thread waits; the side ends the request by calling `reply`
// exactly once, at once or later, and may read and change the game until
// then. A question defaults to the computer's answer and a notice to
// nothing shown, so a side overrides only what its windows show.
class GameWindowSide {
 public:
  explicit GameWindowSide(ComputerDecisions& computer) : computer_(computer) {}
  virtual ~GameWindowSide() = default;
  GameWindowSide(const GameWindowSide&) = delete;
  GameWindowSide& operator=(const GameWindowSide&) = delete;

  // The coaches' questions; only those of a human coach, and the computer's
  // that someone watches, come here. The offence's and the defence's panels
  // answer with the call to run; the game thread runs it and, when it is not
  // taken, hands its verdict to ReviewCall.
  virtual void CallOffense(Game& game, PlayBoxCode box, GameReply<CoachCall> reply);
  virtual void CallDefense(Game& game, PlayBoxCode box, GameReply<CoachCall> reply);
  // A call refused or asking first: the answer is the call to run next, or
  // none to ask the panel again. The default tells a refusal, asks a
  // question, and asks the panel again either way.
  virtual void ReviewCall(const Game& game, const CallVerdict& verdict, GameReply<CoachCall> reply);
  virtual void ChooseSpecialTeams(const Game& game, const SpecialTeamsPanel& panel,
                                  GameReply<SpecialTeamsAnswer> reply);
  virtual void AskAudible(const Game& game, const AudibleOffer& offer, GameReply<AudibleAnswer> reply);
  virtual void AskDefenseTimeout(const Game& game, int side, GameReply<bool> reply);
  virtual void DecidePenalty(const Game& game, const PenaltyQuestion& question, GameReply<PenaltyAnswer> reply);
  virtual void AskChallenge(const Game& game, const ChallengeQuestion& question, GameReply<bool> reply);
  virtual void ShowPenaltyNotice(const Game& game, const PenaltyQuestion& question, GameReply<void> reply);
  virtual void ShowChallengeRuling(const Game& game, GameReply<void> reply);
  virtual void ChooseCoinToss(const Game& game, const CoinTossQuestion& question, GameReply<CoinTossChoice> reply);
  virtual void ChooseSecondHalf(const Game& game, int chooser, GameReply<SecondHalfChoice> reply);
  virtual void AskOvertime(const Game& game, const OvertimeQuestion& question, GameReply<bool> reply);
  virtual void PauseAutoplay(const Game& game, GameReply<AutoplayResume> reply);

  // The pacing and the displays of a watched game.
  virtual void Pace(PaceKind kind, int milliseconds, GameReply<void> reply);
  virtual void UpdateScreen(const Game& game, ScreenUpdate what, GameReply<void> reply);
  // The game screen plays the play out and replies once it is shown.
  virtual void ShowPlay(const Game& game, const ShownPlay& play, GameReply<void> reply);
  virtual void ShowOvertimeCoinToss(const Game& game, const std::string& text, GameReply<void> reply);
  virtual void EndZoom(const Game& game, GameReply<void> reply);
  virtual void ShowStarPlayerNote(const Game& game, const StarNote& note, GameReply<void> reply);
  virtual void UpdateNowPlaying(Game& game, GameReply<void> reply);
  // The Game Over window; the reply comes once the user has left it.
  virtual void ShowGameOver(Game& game, GameReply<void> reply);

  // Internet play: each call is the host's own (GameHost), made on the
  // window thread, where the connection lives.
  virtual void InternetNotice(const std::function<void()>& send, GameReply<void> reply);

  // The game's prompts: a message, and the two questions.
  virtual void Inform(std::string_view message, std::string_view title, GameReply<void> reply) = 0;
  virtual void AskYesNo(std::string_view question, std::string_view title, PromptKind kind, GameReply<bool> reply) = 0;
  virtual void AskYesNoCancel(std::string_view question, std::string_view title, GameReply<PromptAnswer> reply) = 0;

 protected:
  ComputerDecisions& Computer() { return computer_; }

 private:
  ComputerDecisions& computer_;
};

// The host of one game on the game thread. Made on the window thread, it
// starts the thread with RunGame; its destructor abandons a game still
// running and joins the thread.
class GameThreadHost final : public GameHost, public GameNotices {
 public:
  // `computer` answers the computer's questions on the game thread; `window`
  // answers the rest on the window thread, reached through `post`.
  GameThreadHost(ComputerDecisions& computer, GameWindowSide& window, GameRequestPost post);
  GameThreadHost(const GameThreadHost&) = delete;
  GameThreadHost& operator=(const GameThreadHost&) = delete;
  ~GameThreadHost() override;

  // What the game's environment reports to: each call is one request.
  Prompt& GamePrompt() { return prompt_; }

  // How a game on the thread ended.
  enum class Outcome { Finished, Failed, Abandoned };
  using Done = std::function<void(std::unique_ptr<Game>, Outcome)>;

  // Plays `game` on the game thread: seeds that thread's generator with
  // `seed`, runs `body` (the play box to the end), then hands the game back
  // to the window thread through `done`, after the thread has ended. An
  // abandoned game gets no `done`. False, and nothing started, while a game
  // runs on this host.
  bool RunGame(std::unique_ptr<Game> game, std::uint64_t seed, std::function<void(Game&)> body, Done done);
  // True from RunGame until `done` has been called.
  bool Running() const;
  // Window thread: the request pending, or the next one, throws
  // GameAbandoned on the game thread; returns once the thread has ended.
  void Abandon();
  // How often a request was made on the thread that made the host, the
  // window thread, where waiting for its answer would hang the windows:
  // such a request fails at once instead. Never more than 0 in a sound
  // program.
  int WindowThreadWaits() const;

  void CallOffense(Game& game, PlayBoxCode box) override;
  void CallDefense(Game& game, PlayBoxCode box) override;
  SpecialTeamsAnswer ChooseSpecialTeams(const Game& game, const SpecialTeamsPanel& panel) override;
  AudibleAnswer AskAudible(const Game& game, const AudibleOffer& offer) override;
  bool AskDefenseTimeout(const Game& game, int side) override;
  PenaltyAnswer DecidePenalty(const Game& game, const PenaltyQuestion& question) override;
  bool AskChallenge(const Game& game, const ChallengeQuestion& question) override;
  void ShowPenaltyNotice(const Game& game, const PenaltyQuestion& question) override;
  void ShowChallengeRuling(const Game& game) override;
  CoinTossChoice ChooseCoinToss(const Game& game, const CoinTossQuestion& question) override;
  SecondHalfChoice ChooseSecondHalf(const Game& game, int chooser) override;
  bool AskOvertime(const Game& game, const OvertimeQuestion& question) override;
  void ShowOvertimeCoinToss(const Game& game, const std::string& text) override;
  void EndZoom(const Game& game) override;
  AutoplayResume PauseAutoplay(const Game& game) override;
  void Pace(PaceKind kind, int milliseconds) override;
  void UpdateScreen(const Game& game, ScreenUpdate what) override;
  void ShowPlay(const Game& game, const ShownPlay& play) override;
  void ShowStarPlayerNote(const Game& game, const StarNote& note) override;
  void SendStatsUpdate(const Game& game) override;
  void SendSpecialTeamsUpdate(const Game& game, const std::vector<std::uint8_t>& image) override;
  void UpdateNowPlaying(Game& game) override;
  void ShowGameOver(Game& game) override;
  void SendGameDone(const Game& game) override;
  void SendPlaybox(const Game& game) override;
  void SetInternetTurnIndicator(const Game& game) override;
  void SendOffenseCall(const Game& game) override;
  void SendDefenseCall(const Game& game) override;
  void SendSpecialTeamsCall(const Game& game, PlayBoxCode box, int choice) override;
  void SendCoinTossForm(const Game& game, const std::string& form) override;
  void SendLineup(const Game& game, int side) override;
  void ShowOpponentCover(const Game& game, const std::string& text) override;

  // The internet connection's host on the window thread, which the Send
  // calls reach; none outside internet play.
  void SetInternetHost(GameHost* internet) { internet_ = internet; }
  // The environment the game is played in, which the coaches' calls run
  // with. Set before RunGame.
  void SetEnvironment(GameEnvironment* env) { env_ = env; }

 private:
  class RequestPrompt final : public Prompt {
   public:
    explicit RequestPrompt(GameThreadHost& host) : host_(host) {}
    void Inform(std::string_view message, std::string_view title) override;
    bool AskYesNo(std::string_view question, std::string_view title, PromptKind kind) override;
    PromptAnswer AskYesNoCancel(std::string_view question, std::string_view title) override;

   private:
    GameThreadHost& host_;
  };

  template <class T>
  T Ask(std::function<void(GameWindowSide&, GameReply<T>)> ask);
  void Notify(std::function<void(GameWindowSide&, GameReply<void>)> notice);
  void Internet(std::function<void(GameHost&)> send);
  bool Watched(const Game& game) const;
  bool Human(const Game& game, int side) const;
  void JoinThread();
  void CoachDecides(Game& game, const std::function<void(GameWindowSide&, GameReply<CoachCall>)>& ask);

  InstantHost computer_;
  GameWindowSide& window_;
  GameRequestPost post_;
  RequestPrompt prompt_{*this};
  GameHost* internet_ = nullptr;
  GameEnvironment* env_ = nullptr;

  // What the tasks and replies handed to the window thread share with the
  // host: they may outlast it (a queued call that runs after the program
  // abandoned the game), and then find the game abandoned and do nothing.
  struct Channel {
    std::mutex mutex;
    std::condition_variable answered;
    bool abandoned = false;
    bool running = false;
    // Counts the requests, so that a late reply to one the game no longer
    // waits for changes nothing.
    std::uint64_t request = 0;
    int windowThreadWaits = 0;
  };
  std::shared_ptr<Channel> channel_ = std::make_shared<Channel>();
  std::thread::id windowThread_ = std::this_thread::get_id();
  std::thread thread_;
};

// Plays the program's games on the game thread, one at a time, each with a
// host of its own and an environment from the owner: the launch's instant
// games and the game screen's.
class GameThreadRunner {
 public:
  GameThreadRunner(GameEnvironmentOwner& owner, GameRequestPost post);
  GameThreadRunner(const GameThreadRunner&) = delete;
  GameThreadRunner& operator=(const GameThreadRunner&) = delete;
  // Abandons a game still running.
  ~GameThreadRunner();

  // Plays a prepared `game` with `window` answering for the people: `body`
  // runs on the game thread with the game's environment (the kickoff and the
  // play box to the end); `done` gets the game back on the window thread.
  // False, and nothing started, while another game runs.
  bool Play(std::unique_ptr<Game> game, GameWindowSide& window, std::uint64_t seed,
            std::function<void(Game&, GameEnvironment&)> body, GameThreadHost::Done done);
  bool Running() const { return host_ != nullptr && host_->Running(); }
  // The requests of the last game made on the window thread (see
  // GameThreadHost::WindowThreadWaits).
  int WindowThreadWaits() const { return host_ != nullptr ? host_->WindowThreadWaits() : 0; }
  // The environment of the game playing now, or of the last one; the window
  // thread reads it only while one of the game's requests is pending.
  GameEnvironment* Environment() const { return env_.get(); }
  // The program closes: the game is left where it stands and its thread
  // ends; nothing of it is saved from here on.
  void Abandon();
  // The internet session's host that the next games' sends reach, on the
  // window thread; null outside a session.
  void SetInternetHost(GameHost* internet) { internet_ = internet; }

 private:
  GameEnvironmentOwner& owner_;
  GameRequestPost post_;
  GameDraws draws_;
  std::unique_ptr<GameThreadHost> host_;
  std::unique_ptr<GameEnvironment> env_;
  GameHost* internet_ = nullptr;
};

}  // namespace fb
