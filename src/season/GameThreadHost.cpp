/*
 * Plays a game on a thread of its own while the window thread answers for the people at the
 * screen. GameThreadHost sends each question either to the computer's decisions or, through Ask,
 * as a task posted to the window thread; the game thread then sleeps until a reply or an
 * abandonment arrives. Host, queued tasks and replies share one channel, whose mutex guards the
 * running and abandoned flags and the number of the current request. GameWindowSide holds the
 * answers given when no panel is shown. GameThreadRunner builds a new host and environment for
 * each game and must end the thread before either goes.
 */
#include "season/GameThreadHost.h"

#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/Game.h"
#include "engine/PlayBox.h"
#include "season/ComputerCallForPanel.h"
#include "store/RandomDraw.h"

namespace fb {

namespace {

constexpr char kGameThreadHostHumanCoach = 'H';

}  // namespace

// Scaling by 2 to the 53rd keeps the full precision of a double: a draw of 0.5 gives 2 to the
// 52nd, and draws below 1 give whole numbers below 2 to the 53rd, which a double holds exactly.
std::uint64_t DrawGameSeed() { return static_cast<std::uint64_t>(RandomReal() * 0x1.0p53); }

// No panel shows: the computer calls for the coach as his "CPU" button
// would, so the call is one his panel takes.
void GameWindowSide::CallOffense(Game&, PlayBoxCode box, GameReply<CoachCall> reply) {
  // The reply carries a function, not a finished call. CoachDecides runs it later on the game
  // thread with the game's environment, so this object must still exist then.
  reply([this, box](Game& g, GameEnvironment&) { return CallByComputer(computer_, g, box); });
}

void GameWindowSide::CallDefense(Game&, PlayBoxCode box, GameReply<CoachCall> reply) {
  reply([this, box](Game& g, GameEnvironment&) { return CallByComputer(computer_, g, box); });
}

void GameWindowSide::ReviewCall(const Game&, const CallVerdict& verdict, GameReply<CoachCall> reply) {
  // An empty reply here does not end the matter: CoachDecides takes it as no replacement call and
  // asks for the call from the start. With nothing to say to the coach, that happens at once.
  if (verdict.kind == CallVerdict::Kind::Chosen || verdict.text.empty()) {
    reply({});
    return;
  }
  if (verdict.kind == CallVerdict::Kind::Question) {
    // Yes and no both lead to the empty reply, so either answer brings a fresh call. The reply
    // moves into the callback because the answer may come after this method has returned.
    AskYesNo(verdict.text, verdict.caption, PromptKind::Question, [reply = std::move(reply)](bool) { reply({}); });
    return;
  }
  Inform(verdict.text, verdict.caption, [reply = std::move(reply)] { reply({}); });
}

void GameWindowSide::ChooseSpecialTeams(const Game& game, const SpecialTeamsPanel& panel,
                                        GameReply<SpecialTeamsAnswer> reply) {
  reply(computer_.ChooseSpecialTeams(game, panel));
}

void GameWindowSide::AskAudible(const Game&, const AudibleOffer&, GameReply<AudibleAnswer> reply) { reply({}); }

void GameWindowSide::AskDefenseTimeout(const Game& game, int side, GameReply<bool> reply) {
  reply(computer_.WantsDefenseTimeout(game, side));
}

void GameWindowSide::DecidePenalty(const Game& game, const PenaltyQuestion& question, GameReply<PenaltyAnswer> reply) {
  reply(computer_.DecidePenalty(game, question));
}

void GameWindowSide::AskChallenge(const Game& game, const ChallengeQuestion& question, GameReply<bool> reply) {
  reply(computer_.WantsChallenge(game, question));
}

void GameWindowSide::ShowPenaltyNotice(const Game&, const PenaltyQuestion&, GameReply<void> reply) { reply(); }

void GameWindowSide::ShowChallengeRuling(const Game&, GameReply<void> reply) { reply(); }

void GameWindowSide::ChooseCoinToss(const Game& game, const CoinTossQuestion& question,
                                    GameReply<CoinTossChoice> reply) {
  reply(computer_.ChooseCoinToss(game, question));
}

void GameWindowSide::ChooseSecondHalf(const Game& game, int chooser, GameReply<SecondHalfChoice> reply) {
  reply(computer_.ChooseSecondHalf(game, chooser));
}

void GameWindowSide::AskOvertime(const Game&, const OvertimeQuestion& question, GameReply<bool> reply) {
  // Only an exhibition puts the question to a person; for other games the answer already worked
  // out in the question is handed back.
  if (!question.exhibition) {
    reply(question.computerAnswer);
    return;
  }
  AskYesNo("Play Overtime?", "Play Overtime?", PromptKind::Critical, std::move(reply));
}

void GameWindowSide::PauseAutoplay(const Game&, GameReply<AutoplayResume> reply) { reply(AutoplayResume::Continue); }

void GameWindowSide::Pace(PaceKind, int, GameReply<void> reply) { reply(); }

void GameWindowSide::UpdateScreen(const Game&, ScreenUpdate, GameReply<void> reply) { reply(); }

void GameWindowSide::ShowPlay(const Game&, const ShownPlay&, GameReply<void> reply) { reply(); }

void GameWindowSide::ShowOvertimeCoinToss(const Game&, const std::string&, GameReply<void> reply) { reply(); }

void GameWindowSide::EndZoom(const Game&, GameReply<void> reply) { reply(); }

void GameWindowSide::ShowStarPlayerNote(const Game&, const StarNote&, GameReply<void> reply) { reply(); }

void GameWindowSide::UpdateNowPlaying(Game&, GameReply<void> reply) { reply(); }

void GameWindowSide::ShowGameOver(Game&, GameReply<void> reply) { reply(); }

// The send must run before the reply. It refers to objects the waiting game thread holds, and the
// reply lets that thread go on and leave them behind.
void GameWindowSide::InternetNotice(const std::function<void()>& send, GameReply<void> reply) {
  send();
  reply();
}

GameThreadHost::GameThreadHost(ComputerDecisions& computer, GameWindowSide& window, GameRequestPost post)
    : computer_(computer, &prompt_), window_(window), post_(std::move(post)) {}

// The thread must be joined before the members go: it uses them, and destroying a std::thread that
// is still joinable ends the program.
GameThreadHost::~GameThreadHost() { Abandon(); }

// Posts one request to the window thread and blocks the game thread until it is answered. A reply
// without a value is stored as std::monostate, so that has_value marks the answer in both cases.
template <class T>
T GameThreadHost::Ask(std::function<void(GameWindowSide&, GameReply<T>)> ask) {
  using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
  // Replies and queued tasks keep their own share of the channel and of the answer, so one that
  // comes late still finds valid memory even when this call or the whole host is gone.
  const std::shared_ptr<Channel> channel = channel_;
  auto answer = std::make_shared<std::optional<Stored>>();
  std::uint64_t id = 0;
  {
    std::lock_guard lock(channel->mutex);
    // Waiting here would block the one thread that runs the posted tasks, so the request is
    // counted and refused before anything is posted.
    if (std::this_thread::get_id() == windowThread_) {
      // Nobody would answer: the answer comes on this very thread.
      ++channel->windowThreadWaits;
      throw std::logic_error("a game's request was made on the window thread");
    }
    // Abandonment travels as an exception, which unwinds the game's code from whatever depth it
    // asked at, up to the catch in RunGame.
    if (channel->abandoned) throw GameAbandoned();
    // Each request takes the next number, by which late replies are known: once request 8 has
    // begun, a reply made for request 7 finds 8 in the channel and is dropped.
    id = ++channel->request;
  }
  GameReply<T> reply;
  if constexpr (std::is_void_v<T>) {
    reply = [channel, id, answer] {
      std::lock_guard lock(channel->mutex);
      // Only the first reply to the current request counts; one that is stale, repeated or made
      // after abandonment changes nothing.
      if (channel->abandoned || channel->request != id || answer->has_value()) return;
      answer->emplace();
      channel->answered.notify_all();
    };
  } else {
    reply = [channel, id, answer](T value) {
      std::lock_guard lock(channel->mutex);
      if (channel->abandoned || channel->request != id || answer->has_value()) return;
      answer->emplace(std::move(value));
      channel->answered.notify_all();
    };
  }
  // The task may still be queued when the host is gone, so it looks at the channel before it
  // touches the window through this.
  post_([this, channel, id, ask = std::move(ask), reply = std::move(reply)] {
    {
      std::lock_guard lock(channel->mutex);
      if (channel->abandoned || channel->request != id) return;
    }
    // The lock has been released by now, and must be: a window that answers at once calls reply
    // inside ask, and reply takes the same mutex.
    ask(window_, reply);
  });
  std::unique_lock lock(channel->mutex);
  // The condition is tested before sleeping too, so an answer that came between the post and this
  // line is not missed.
  channel->answered.wait(lock, [&] { return answer->has_value() || channel->abandoned; });
  // Abandonment wins even over an answer that has already arrived.
  if (channel->abandoned) throw GameAbandoned();
  if constexpr (!std::is_void_v<T>) return std::move(**answer);
}

// A notice waits for its reply like a question does. That is what lets callers capture the game,
// texts and plays by reference: their frames stay in place, and the game stands still, while the
// window reads them.
void GameThreadHost::Notify(std::function<void(GameWindowSide&, GameReply<void>)> notice) {
  Ask<void>(std::move(notice));
}

void GameThreadHost::Internet(std::function<void(GameHost&)> send) {
  // Without an internet host nothing is posted, so a local game does not stop for any of the sends
  // below.
  if (internet_ == nullptr) return;
  // The send is wrapped for InternetNotice to run, so it happens on the window thread while the
  // game waits.
  Notify([this, send = std::move(send)](GameWindowSide& w, GameReply<void> reply) {
    w.InternetNotice([this, &send] { send(*internet_); }, std::move(reply));
  });
}

bool GameThreadHost::Watched(const Game& game) const { return !game.modes.InstantMode; }

bool GameThreadHost::Human(const Game& game, int side) const {
  // The range test comes first and guards the index: a side such as 0 counts as not human, which
  // leaves the decision to the computer.
  return side >= 1 && side <= 2 && game.situation.CoachControl[side] == kGameThreadHostHumanCoach;
}

// Starts the game thread and returns at once. On false, the game passed in is destroyed and done
// is not called; on true, done gets the game back on the window thread unless the host is
// abandoned first.
bool GameThreadHost::RunGame(std::unique_ptr<Game> game, std::uint64_t seed, std::function<void(Game&)> body,
                             Done done) {
  {
    std::lock_guard lock(channel_->mutex);
    // The joinable test also refuses a start while an earlier thread has not been joined, since
    // assigning over a joinable std::thread ends the program.
    if (channel_->running || channel_->abandoned || thread_.joinable()) return false;
    channel_->running = true;
  }
  Game* played = game.release();
  thread_ = std::thread([this, played, seed, body = std::move(body), done = std::move(done)]() mutable {
    std::unique_ptr<Game> owned(played);
    // Seeding comes before the body's first draw, so that the game's draws follow from the seed it
    // was given.
    SeedRandom(seed);
    Outcome outcome = Outcome::Finished;
    try {
      body(*owned);
    } catch (const GameAbandoned&) {
      outcome = Outcome::Abandoned;
    } catch (const std::exception&) {
      // A failed game is still handed to done, in the state in which the exception left it.
      outcome = Outcome::Failed;
    }
    // An abandoned game has nobody to go to: it is destroyed here as the thread ends, and Abandon
    // has already cleared the running flag.
    if (outcome == Outcome::Abandoned) return;
    // The game travels to the window thread in a copyable task.
    auto handover = std::make_shared<std::unique_ptr<Game>>(std::move(owned));
    const std::shared_ptr<Channel> channel = channel_;
    post_([this, channel, handover, outcome, done = std::move(done)] {
      {
        std::lock_guard lock(channel->mutex);
        // Abandonment can also fall between the end of the game and this task; the game then goes
        // with the handover and done is not called.
        if (channel->abandoned) return;
      }
      // The thread has little left to do after posting, so the join is short. It must come before
      // running is cleared and done is called, or a new game started from done would be refused by
      // the joinable test.
      JoinThread();
      {
        std::lock_guard lock(channel->mutex);
        channel->running = false;
      }
      // Nothing of the host is touched after this call, because done may start the next game, and
      // GameThreadRunner::Play then replaces this very host.
      done(std::move(*handover), outcome);
    });
  });
  return true;
}

int GameThreadHost::WindowThreadWaits() const {
  std::lock_guard lock(channel_->mutex);
  return channel_->windowThreadWaits;
}

bool GameThreadHost::Running() const {
  std::lock_guard lock(channel_->mutex);
  return channel_->running;
}

void GameThreadHost::JoinThread() {
  // A thread that joined itself would fail with an error, and a second join finds nothing
  // joinable, so repeated calls do nothing.
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

// Ends the game from outside and returns when its thread is gone. The flag is read only at
// requests, so a game in the middle of a calculation runs on to its next question, or to its end,
// before the join returns.
void GameThreadHost::Abandon() {
  {
    std::lock_guard lock(channel_->mutex);
    channel_->abandoned = true;
    channel_->running = false;
  }
  // The flag is set under the lock before this wake-up, so a waiting Ask either sees it when it
  // tests its condition or is woken to see it.
  channel_->answered.notify_all();
  JoinThread();
}

// Repeats until the game takes a call. An empty answer to the first question ends the loop with
// the game's call untouched, while an empty answer to the review only sends the coach back to the
// first question.
void GameThreadHost::CoachDecides(Game& game,
                                  const std::function<void(GameWindowSide&, GameReply<CoachCall>)>& ask) {
  CoachCall call;
  for (;;) {
    // On later rounds a call that came back from the review is tried directly, without asking the
    // coach anew.
    if (!call) call = Ask<CoachCall>(ask);
    // A window that answers with no call leaves the game's call as it is.
    if (!call || env_ == nullptr) return;
    // The call runs here on the game thread, after Ask has returned, so it may change the game
    // while the window is not reading it.
    const CallVerdict verdict = call(game, *env_);
    if (verdict.kind == CallVerdict::Kind::Taken) return;
    call = Ask<CoachCall>([&game, &verdict](GameWindowSide& w, GameReply<CoachCall> reply) {
      w.ReviewCall(game, verdict, std::move(reply));
    });
  }
}

void GameThreadHost::CallOffense(Game& game, PlayBoxCode box) {
  // The box decides which side is calling. The computer's call is made directly on the game
  // thread, without a trip to the window.
  if (!Human(game, DecidingSide(game, box))) {
    computer_.CallOffense(game, box);
    return;
  }
  CoachDecides(game,
               [&game, box](GameWindowSide& w, GameReply<CoachCall> reply) { w.CallOffense(game, box, std::move(reply)); });
}

void GameThreadHost::CallDefense(Game& game, PlayBoxCode box) {
  if (!Human(game, DecidingSide(game, box))) {
    computer_.CallDefense(game, box);
    return;
  }
  CoachDecides(game,
               [&game, box](GameWindowSide& w, GameReply<CoachCall> reply) { w.CallDefense(game, box, std::move(reply)); });
}

SpecialTeamsAnswer GameThreadHost::ChooseSpecialTeams(const Game& game, const SpecialTeamsPanel& panel) {
  if (!Human(game, panel.side)) return computer_.ChooseSpecialTeams(game, panel);
  return Ask<SpecialTeamsAnswer>([&game, &panel](GameWindowSide& w, GameReply<SpecialTeamsAnswer> reply) {
    w.ChooseSpecialTeams(game, panel, std::move(reply));
  });
}

AudibleAnswer GameThreadHost::AskAudible(const Game& game, const AudibleOffer& offer) {
  // The audible belongs to the side with the ball, whichever side that is at this snap.
  if (!Human(game, game.situation.OffenseSide)) return computer_.AskAudible(game, offer);
  return Ask<AudibleAnswer>([&game, &offer](GameWindowSide& w, GameReply<AudibleAnswer> reply) {
    w.AskAudible(game, offer, std::move(reply));
  });
}

bool GameThreadHost::AskDefenseTimeout(const Game& game, int side) {
  if (!Human(game, side)) return computer_.AskDefenseTimeout(game, side);
  return Ask<bool>(
      [&game, side](GameWindowSide& w, GameReply<bool> reply) { w.AskDefenseTimeout(game, side, std::move(reply)); });
}

PenaltyAnswer GameThreadHost::DecidePenalty(const Game& game, const PenaltyQuestion& question) {
  if (!Human(game, question.side)) return computer_.DecidePenalty(game, question);
  return Ask<PenaltyAnswer>([&game, &question](GameWindowSide& w, GameReply<PenaltyAnswer> reply) {
    w.DecidePenalty(game, question, std::move(reply));
  });
}

bool GameThreadHost::AskChallenge(const Game& game, const ChallengeQuestion& question) {
  const auto ask = [&game, &question](GameWindowSide& w, GameReply<bool> reply) {
    w.AskChallenge(game, question, std::move(reply));
  };
  // A booth review is never left to the coach: the computer rules on it even when the side is a
  // human's.
  if (Human(game, question.side) && !question.boothReview) return Ask<bool>(ask);
  const bool computerAnswer = computer_.AskChallenge(game, question);
  // Someone watching sees the review; what the window answers changes
  // nothing.
  if (Watched(game)) Ask<bool>(ask);
  return computerAnswer;
}

void GameThreadHost::ShowPenaltyNotice(const Game& game, const PenaltyQuestion& question) {
  if (!Watched(game)) return;
  Notify([&game, &question](GameWindowSide& w, GameReply<void> reply) {
    w.ShowPenaltyNotice(game, question, std::move(reply));
  });
}

void GameThreadHost::ShowChallengeRuling(const Game& game) {
  if (!Watched(game)) return;
  Notify([&game](GameWindowSide& w, GameReply<void> reply) { w.ShowChallengeRuling(game, std::move(reply)); });
}

CoinTossChoice GameThreadHost::ChooseCoinToss(const Game& game, const CoinTossQuestion& question) {
  const auto ask = [&game, &question](GameWindowSide& w, GameReply<CoinTossChoice> reply) {
    w.ChooseCoinToss(game, question, std::move(reply));
  };
  // A human chooser is asked even when the game runs in instant mode; being watched matters only
  // for showing the computer's choice.
  if (Human(game, question.choosingSide)) return Ask<CoinTossChoice>(ask);
  const CoinTossChoice computerAnswer = computer_.ChooseCoinToss(game, question);
  // The computer's choice, told to someone watching.
  if (Watched(game)) Ask<CoinTossChoice>(ask);
  return computerAnswer;
}

SecondHalfChoice GameThreadHost::ChooseSecondHalf(const Game& game, int chooser) {
  if (!Human(game, chooser)) return computer_.ChooseSecondHalf(game, chooser);
  return Ask<SecondHalfChoice>([&game, chooser](GameWindowSide& w, GameReply<SecondHalfChoice> reply) {
    w.ChooseSecondHalf(game, chooser, std::move(reply));
  });
}

bool GameThreadHost::AskOvertime(const Game& game, const OvertimeQuestion& question) {
  // Out of sight the rule decides, and only an exhibition asks, through the
  // game's prompt.
  if (!Watched(game)) return computer_.AskOvertime(game, question);
  return Ask<bool>([&game, &question](GameWindowSide& w, GameReply<bool> reply) {
    w.AskOvertime(game, question, std::move(reply));
  });
}

void GameThreadHost::ShowOvertimeCoinToss(const Game& game, const std::string& text) {
  // Unlike ShowPlay, this is posted in instant mode as well, so it is for the window to decide
  // whether to show it.
  Notify([&game, &text](GameWindowSide& w, GameReply<void> reply) {
    w.ShowOvertimeCoinToss(game, text, std::move(reply));
  });
}

void GameThreadHost::EndZoom(const Game& game) {
  Notify([&game](GameWindowSide& w, GameReply<void> reply) { w.EndZoom(game, std::move(reply)); });
}

AutoplayResume GameThreadHost::PauseAutoplay(const Game& game) {
  return Ask<AutoplayResume>(
      [&game](GameWindowSide& w, GameReply<AutoplayResume> reply) { w.PauseAutoplay(game, std::move(reply)); });
}

void GameThreadHost::Pace(PaceKind kind, int milliseconds) {
  // The delay lies in the reply: the game thread sleeps for as long as the window holds it back.
  // The plain GameWindowSide replies at once, so there the game runs without pauses.
  Notify(
      [kind, milliseconds](GameWindowSide& w, GameReply<void> reply) { w.Pace(kind, milliseconds, std::move(reply)); });
}

void GameThreadHost::UpdateScreen(const Game& game, ScreenUpdate what) {
  Notify([&game, what](GameWindowSide& w, GameReply<void> reply) { w.UpdateScreen(game, what, std::move(reply)); });
}

void GameThreadHost::ShowPlay(const Game& game, const ShownPlay& play) {
  // Leaving here in instant mode spares the game a wait for the window thread on every play.
  if (!Watched(game)) return;
  Notify([&game, &play](GameWindowSide& w, GameReply<void> reply) { w.ShowPlay(game, play, std::move(reply)); });
}

void GameThreadHost::ShowStarPlayerNote(const Game& game, const StarNote& note) {
  Notify(
      [&game, &note](GameWindowSide& w, GameReply<void> reply) { w.ShowStarPlayerNote(game, note, std::move(reply)); });
}

void GameThreadHost::UpdateNowPlaying(Game& game) {
  Notify([&game](GameWindowSide& w, GameReply<void> reply) { w.UpdateNowPlaying(game, std::move(reply)); });
}

void GameThreadHost::ShowGameOver(Game& game) {
  Notify([&game](GameWindowSide& w, GameReply<void> reply) { w.ShowGameOver(game, std::move(reply)); });
}

void GameThreadHost::SendStatsUpdate(const Game& game) {
  Internet([&game](GameHost& h) { h.SendStatsUpdate(game); });
}

void GameThreadHost::SendSpecialTeamsUpdate(const Game& game, const std::vector<std::uint8_t>& image) {
  // The image is passed by reference, not copied, which holds because the game thread waits inside
  // Internet until the window has replied.
  Internet([&game, &image](GameHost& h) { h.SendSpecialTeamsUpdate(game, image); });
}

void GameThreadHost::SendGameDone(const Game& game) {
  Internet([&game](GameHost& h) { h.SendGameDone(game); });
}

void GameThreadHost::SendPlaybox(const Game& game) {
  Internet([&game](GameHost& h) { h.SendPlaybox(game); });
}

void GameThreadHost::SetInternetTurnIndicator(const Game& game) {
  Internet([&game](GameHost& h) { h.SetInternetTurnIndicator(game); });
}

void GameThreadHost::SendOffenseCall(const Game& game) {
  Internet([&game](GameHost& h) { h.SendOffenseCall(game); });
}

void GameThreadHost::SendDefenseCall(const Game& game) {
  Internet([&game](GameHost& h) { h.SendDefenseCall(game); });
}

void GameThreadHost::SendSpecialTeamsCall(const Game& game, PlayBoxCode box, int choice) {
  Internet([&game, box, choice](GameHost& h) { h.SendSpecialTeamsCall(game, box, choice); });
}

void GameThreadHost::SendCoinTossForm(const Game& game, const std::string& form) {
  Internet([&game, &form](GameHost& h) { h.SendCoinTossForm(game, form); });
}

void GameThreadHost::SendLineup(const Game& game, int side) {
  Internet([&game, side](GameHost& h) { h.SendLineup(game, side); });
}

void GameThreadHost::ShowOpponentCover(const Game& game, const std::string& text) {
  Internet([&game, &text](GameHost& h) { h.ShowOpponentCover(game, text); });
}

void GameThreadHost::RequestPrompt::Inform(std::string_view message, std::string_view title) {
  // The views are captured as they are, without copying the text; the caller's strings stay alive
  // because Notify does not return before the reply.
  host_.Notify(
      [message, title](GameWindowSide& w, GameReply<void> reply) { w.Inform(message, title, std::move(reply)); });
}

bool GameThreadHost::RequestPrompt::AskYesNo(std::string_view question, std::string_view title, PromptKind kind) {
  return host_.Ask<bool>([question, title, kind](GameWindowSide& w, GameReply<bool> reply) {
    w.AskYesNo(question, title, kind, std::move(reply));
  });
}

PromptAnswer GameThreadHost::RequestPrompt::AskYesNoCancel(std::string_view question, std::string_view title) {
  return host_.Ask<PromptAnswer>([question, title](GameWindowSide& w, GameReply<PromptAnswer> reply) {
    w.AskYesNoCancel(question, title, std::move(reply));
  });
}

GameThreadRunner::GameThreadRunner(GameEnvironmentOwner& owner, GameRequestPost post)
    : owner_(owner), post_(std::move(post)) {}

// The game's body works with env_, so its thread must have ended before the members are destroyed.
GameThreadRunner::~GameThreadRunner() { Abandon(); }

bool GameThreadRunner::Play(std::unique_ptr<Game> game, GameWindowSide& window, std::uint64_t seed,
                            std::function<void(Game&, GameEnvironment&)> body, GameThreadHost::Done done) {
  // A refusal destroys the game passed in and leaves the running one alone.
  if (Running()) return false;
  // The last game's host has ended its thread; its environment goes with it.
  env_.reset();
  // A fresh host brings a fresh channel, so a game can be played after an earlier one was
  // abandoned; the old host would refuse it.
  host_ = std::make_unique<GameThreadHost>(owner_.Computer(), window, post_);
  env_ = owner_.MakeEnvironment(*host_, draws_, &host_->GamePrompt());
  // Host and environment need each other: the environment is built around the host, so the host
  // can learn of it only now. Until then CoachDecides would drop a human coach's calls, so this
  // must precede RunGame.
  host_->SetEnvironment(env_.get());
  host_->SetInternetHost(internet_);
  GameEnvironment& env = *env_;
  // The body keeps a plain reference to the environment, which stays in place after the game until
  // the next Play replaces it.
  return host_->RunGame(
      std::move(game), seed, [&env, body = std::move(body)](Game& g) { body(g, env); }, std::move(done));
}

void GameThreadRunner::Abandon() {
  // Before the first game there is no host and nothing to do. Afterwards the host is kept,
  // abandoned, until the next Play puts a new one in its place.
  if (host_ != nullptr) host_->Abandon();
}

}  // namespace fb
