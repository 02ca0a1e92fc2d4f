#include "net/session/HostGameSession.h"

#include <algorithm>
#include <utility>

#include "engine/CalledPlay.h"
#include "engine/Game.h"
#include "engine/PlayBox.h"
#include "engine/challenges/ChallengeTexts.h"
#include "net/NetCalls.h"
#include "net/NetGameSetup.h"
#include "net/NetLineup.h"
#include "net/NetMeters.h"
#include "net/NetPlayBox.h"
#include "net/NetPlayByPlay.h"
#include "net/NetReferee.h"
#include "net/NetScout.h"
#include "net/NetTurn.h"
#include "net/NetUpdate.h"
#include "net/NetWeather.h"

namespace fb {

namespace {

constexpr char kSessionHumanCoach = 'H';

// The messages of the game that wait for a question of the client's: calls,
// answers and lineups. Everything else is taken as it comes.
bool SessionHoldsForQuestion(NetTag tag) {
  if (BoxOfCallTag(tag) != PlayBoxCode::Blank) return true;
  switch (tag) {
    case NetTag::Timeout:
    case NetTag::Penalty:
    case NetTag::Lineup:
    case NetTag::ResetKickoff:
    case NetTag::ResetOffense:
    case NetTag::DefenseTimeout:
    case NetTag::ClientCoinReceive:
    case NetTag::ClientCoinKick:
    case NetTag::ClientCoinDefer:
    case NetTag::Client2ndKick:
    case NetTag::Client2ndReceive:
    case NetTag::ChallengeYes:
    case NetTag::ChallengeCancel:
      return true;
    default:
      return false;
  }
}

// The boxes an offence's coach may turn his box into, as the host's own
// panels do: his down into a punt or a field goal from the play list, his
// try into a two-point play.
bool SessionBoxTurnsInto(PlayBoxCode awaited, PlayBoxCode turned) {
  return (awaited == PlayBoxCode::Offense && (turned == PlayBoxCode::Punt || turned == PlayBoxCode::FieldGoal)) ||
         (awaited == PlayBoxCode::ExtraPoint && turned == PlayBoxCode::ExtraPointOffense);
}

// The try's panel: going for two is its second choice.
constexpr int kSessionTwoPointChoice = 2;

// The calls and requests that answer a play box, each of which the client
// sends only once it has been sent the box.
bool SessionBoxAnswer(NetTag tag) {
  return BoxOfCallTag(tag) != PlayBoxCode::Blank || tag == NetTag::Timeout || tag == NetTag::ResetKickoff ||
         tag == NetTag::ResetOffense;
}

// Whether `tag`, a box answer, answers `box`: the box's own call, a timeout
// at the offence's box or its audible, the reset of a return, or the kick
// an offence turns its down into.
bool SessionAnswersBox(NetTag tag, PlayBoxCode box) {
  switch (tag) {
    case NetTag::Timeout:
    case NetTag::Offense:
      if (box == PlayBoxCode::OffenseAudible) return true;
      break;
    case NetTag::ResetKickoff:
      return box == PlayBoxCode::KickReturn || box == PlayBoxCode::KickReturn2;
    case NetTag::ResetOffense:
      return box == PlayBoxCode::PuntReturn || box == PlayBoxCode::PuntReturn2;
    default:
      break;
  }
  const PlayBoxCode called = tag == NetTag::Timeout ? PlayBoxCode::Offense : BoxOfCallTag(tag);
  return called != PlayBoxCode::Blank && (called == box || SessionBoxTurnsInto(box, called));
}

std::string SessionDigit(int side) { return std::string(1, static_cast<char>('0' + side)); }

// The host's own penalty decision as the client's window takes it.
PenaltyChoiceRecord SessionPenaltyChoice(const Game& game, const PenaltyAnswer& answer) {
  PenaltyChoiceRecord r;
  r.PenaltyDecision = answer.accept ? "A" : "D";
  const int option = answer.accept && answer.option >= 1 && answer.option <= 2 ? answer.option : 0;
  if (game.result.PlayKind == kPlayKindPunt) r.PuntPenaltyOption = option;
  if (game.result.PlayKind == kPlayKindFieldGoal) r.FieldGoalPenaltyOption = option;
  return r;
}

// DISPLAY-CHALLENGE: the question, the overturn chance, the challenging
// side and whether the booth reviews.
std::string SessionChallengeText(const ChallengeQuestion& question) {
  std::string text = question.text.substr(0, 200);
  text.resize(200, ' ');
  std::string chance = std::to_string(std::clamp(question.overturnPercent, 0, 100));
  text += std::string(3 - chance.size(), ' ') + chance;
  text += SessionDigit(question.side);
  text += question.boothReview ? "Y" : "N";
  return text;
}

// The review as the host's own challenge window tells it, the teams named
// as its game screen names them.
ChallengeScene SessionChallengeScene(const Game& game) {
  return ChallengeSceneOf(game, game.Side(1).team.city, game.Side(2).team.city);
}

}  // namespace

// The game's sends, made on the window thread while the game thread waits
// on the notice that carries them, so the game may be read there.
class HostGameSession::Sends final : public GameHost {
 public:
  explicit Sends(HostGameSession& session) : s_(session) {}

  void SendPlaybox(const Game& game) override {
    if (!s_.live_ || s_.env_ == nullptr || game.modes.GameOver) return;
    // The defence's timeout question awaits no call: its own message asks
    // it, and the client reads a box it has no panel for as its offence's,
    // which would have the client call its next play twice.
    if (game.situation.PlayBoxState == PlayBoxCode::DefenseTimeOption) return;
    if (!s_.weatherSent_) {
      s_.Send(BuildWeather(game));
      s_.weatherSent_ = true;
    }
    // The meters change after every play; the client shows them with the box.
    s_.Send(EncodeMeters(MetersFromGame(game)));
    // Building the box only reads the game; the builder shares its field
    // table with the reader, which is why it takes the game unqualified.
    s_.Send(BuildPlayBox(const_cast<Game&>(game), s_.env_->rules));
    const GameSituation& situation = game.situation;
    const PlayBoxCode box = situation.PlayBoxState;
    s_.boxSent_ = NetCallingSide(box, situation.OffenseSide, situation.DefenseSide) == s_.gate_.RemoteSide
                      ? box
                      : PlayBoxCode::Blank;
  }
  void SetInternetTurnIndicator(const Game& game) override {
    if (!s_.live_) return;
    const auto& situation = game.situation;
    s_.program_.MyTurn = DecideNetTurn(situation.PlayBoxState, situation.OffenseSide, situation.DefenseSide,
                                       NetRole::Host, s_.gate_.HostSide)
                             .myTurn;
  }
  void SendStatsUpdate(const Game& game) override {
    if (!s_.live_ || s_.env_ == nullptr) return;
    s_.Send(BuildStatsUpdate(game, s_.env_->rules.TwoPointConversions != 0));
  }
  void SendSpecialTeamsUpdate(const Game&, const std::vector<std::uint8_t>& image) override {
    if (image.size() != static_cast<std::size_t>(NetTagLength(NetTag::UpdateSpecial))) return;
    s_.Send(std::string(image.begin(), image.end()));
  }
  void SendGameDone(const Game&) override { s_.Send(EncodeNetFrame(NetTag::GameDone)); }
  void SendCoinTossForm(const Game&, const std::string& form) override {
    if (form.size() == static_cast<std::size_t>(NetTagLength(NetTag::CoinTossForm))) s_.Send(form);
  }
  void SendLineup(const Game& game, int side) override {
    if (side != 1 && side != 2) return;
    s_.Send(EncodeLineup(LineupFromSide(game.Side(side), game.offense.OffenseFormation)));
  }

  // The questions are the window side's; this host only sends.
  void CallOffense(Game&, PlayBoxCode) override {}
  void CallDefense(Game&, PlayBoxCode) override {}
  SpecialTeamsAnswer ChooseSpecialTeams(const Game&, const SpecialTeamsPanel&) override { return {}; }
  AudibleAnswer AskAudible(const Game&, const AudibleOffer&) override { return {}; }
  bool AskDefenseTimeout(const Game&, int) override { return false; }
  PenaltyAnswer DecidePenalty(const Game&, const PenaltyQuestion&) override { return {}; }
  bool AskChallenge(const Game&, const ChallengeQuestion&) override { return false; }
  CoinTossChoice ChooseCoinToss(const Game&, const CoinTossQuestion&) override {
    return CoinTossChoice::ReceiveFirstHalf;
  }
  SecondHalfChoice ChooseSecondHalf(const Game&, int) override { return SecondHalfChoice::Receive; }
  bool AskOvertime(const Game&, const OvertimeQuestion&) override { return false; }
  AutoplayResume PauseAutoplay(const Game&) override { return AutoplayResume::Continue; }
  void Pace(PaceKind, int) override {}

 private:
  HostGameSession& s_;
};

HostGameSession::HostGameSession(ProgramState& program, std::function<void(std::string_view)> send)
    : program_(program), send_(std::move(send)), sends_(std::make_unique<Sends>(*this)) {}

HostGameSession::~HostGameSession() = default;

GameHost& HostGameSession::Sender() { return *sends_; }

void HostGameSession::Begin() {
  live_ = true;
  boxSent_ = PlayBoxCode::Blank;
  gameRunning_ = false;
  open_ = {};
  gate_ = {};
  held_.clear();
  taken_.clear();
  receivedWaits_.clear();
  viewedWaits_.clear();
}

void HostGameSession::OpponentChosen(Game& game, int remoteSide, bool twoPointConversions) {
  if (remoteSide != 1 && remoteSide != 2) return;
  const int hostSide = 3 - remoteSide;
  program_.RemoteSide = remoteSide;
  program_.HostSide = hostSide;
  game.situation.CoachControl[1] = kSessionHumanCoach;
  game.situation.CoachControl[2] = kSessionHumanCoach;
  gate_.RemoteSide = remoteSide;
  gate_.HostSide = hostSide;
  // The caller named itself in the greeting; another name is refused.
  gate_.nameReceived = true;
  gate_.ClientReady = false;
  Send(BuildGameComing(game, remoteSide, hostSide, twoPointConversions));
  Send(EncodeMeters(MetersFromGame(game)));
  Send(EncodeScout(ScoutFromGame(game)));
}

void HostGameSession::GameStarting(GameEnvironment& env) {
  env_ = &env;
  boxSent_ = PlayBoxCode::Blank;
  gameRunning_ = true;
  weatherSent_ = false;
  held_.clear();
  taken_.clear();
}

void HostGameSession::GameEnded() {
  gameRunning_ = false;
  boxSent_ = PlayBoxCode::Blank;
  open_ = {};
  gate_.awaiting = HostAwait::Nothing;
  held_.clear();
  env_ = nullptr;
}

bool HostGameSession::Remote(int side) const {
  return live_ && gameRunning_ && side >= 1 && side <= 2 && side == gate_.RemoteSide;
}

void HostGameSession::Send(std::string_view message) {
  if (live_ && send_) send_(message);
}

void HostGameSession::Receive(const NetFrame& frame) {
  if (!live_) return;
  if (SessionHoldsForQuestion(frame.tag)) {
    if (open_.what == HostAwait::Nothing && SessionBoxAnswer(frame.tag)) {
      // Early for its box: the client has the box, the game has yet to ask
      // for it. A call for any other box, or a second one for this box,
      // would otherwise wait to answer a later box it was never meant for.
      if (boxSent_ == PlayBoxCode::Blank || !SessionAnswersBox(frame.tag, boxSent_)) {
        Refuse("a call for a box that is not open");
        return;
      }
      boxSent_ = PlayBoxCode::Blank;
    }
    held_.push_back(frame);
    Drain();
    return;
  }
  Carry(DispatchClientMessage(gate_, frame, nullptr));
}

void HostGameSession::Ask(Open open) {
  ++questions_;
  open_ = std::move(open);
  gate_.awaiting = open_.what;
  gate_.awaitedBox = open_.box;
  Drain();
}

void HostGameSession::Drain() {
  while (live_ && open_.what != HostAwait::Nothing && !held_.empty()) {
    const NetFrame frame = std::move(held_.front());
    held_.pop_front();
    const PlayBoxCode kick = BoxOfCallTag(frame.tag);
    if (open_.turn && SessionBoxTurnsInto(open_.box, kick)) {
      // The client's offence has turned its box (its down into a kick, its
      // try into a two-point play): the box turns as the host's panel would
      // turn it, and the call answers the new box, which the game asks next.
      if (open_.box == PlayBoxCode::ExtraPoint && !TwoPointTryAllowed()) {
        Refuse("a two-point try the rules do not allow");
        return;
      }
      held_.push_front(frame);
      Open turned = std::exchange(open_, {});
      gate_.awaiting = HostAwait::Nothing;
      turned.turn(kick);
      return;
    }
    // The game waits on this question, so the window thread may read and
    // change it until the answer goes back.
    std::optional<GameFlow> flow;
    if (open_.game != nullptr && env_ != nullptr) flow.emplace(*open_.game, *env_);
    Carry(DispatchClientMessage(gate_, frame, flow ? &*flow : nullptr));
  }
}

// The try's panel offers going for two only where the host's rules allow
// it; a turn it would refuse would be asked, and turned, again and again.
bool HostGameSession::TwoPointTryAllowed() const {
  if (open_.game == nullptr || env_ == nullptr) return false;
  GameFlow flow(*open_.game, *env_);
  PlayCall call;
  call.side = gate_.RemoteSide;
  call.box = PlayBoxCode::ExtraPoint;
  call.PlayListChoice = kSessionTwoPointChoice;
  return !CheckPlayCall(flow, call).has_value();
}

void HostGameSession::Carry(const HostDispatch& d) {
  using K = HostDispatch::Kind;
  if (d.kind == K::Disconnect) {
    Refuse(d.reason);
    return;
  }
  for (const std::string& reply : d.replies) Send(reply);
  switch (d.kind) {
    case K::ResetKickoff:
    case K::ResetOffense:
      // The client changed its return men while asked for the return: the
      // kicking side chooses again, and the return is asked after it.
      if (open_.game != nullptr)
        open_.game->situation.PlayBoxState = d.kind == K::ResetKickoff ? PlayBoxCode::Kickoff : PlayBoxCode::Punt;
      [[fallthrough]];
    case K::CallTaken:
    case K::SpecialTeams:
    case K::CoinToss:
    case K::SecondHalf:
    case K::Challenge:
    case K::Penalty:
    case K::DefenseTimeout:
    case K::Audible: {
      Open answered = std::exchange(open_, {});
      // The client's box has its answer: another call waits for a new box.
      if (answered.what == HostAwait::Call || answered.what == HostAwait::SpecialTeams ||
          answered.what == HostAwait::Audible)
        boxSent_ = PlayBoxCode::Blank;
      if (!answered.answer) return;
      taken_.push_back({answered.what, answered.box});
      answered.answer(d);
      return;
    }
    case K::AskAgain:
      // The question stays open; only the client's copy of its box is new.
      if (open_.game != nullptr) sends_->SendPlaybox(*open_.game);
      return;
    case K::ReceivedPlay:
      for (auto& resume : std::exchange(receivedWaits_, {})) resume();
      WaitsChanged();
      return;
    case K::ViewedPlay:
      for (auto& resume : std::exchange(viewedWaits_, {})) resume();
      WaitsChanged();
      return;
    default:
      return;
  }
}

void HostGameSession::Refuse(const std::string& reason) {
  if (!live_) return;
  // The roles drop first, so that the host's windows take the question
  // waiting as an ordinary game's.
  if (onRefused) onRefused(reason);
  SessionEnded();
}

void HostGameSession::SessionEnded() {
  if (!live_) return;
  live_ = false;
  held_.clear();
  gate_.awaiting = HostAwait::Nothing;
  Open waiting = std::exchange(open_, {});
  ResumeWaits();
  if (waiting.local) waiting.local();
}

void HostGameSession::ResumeWaits() {
  for (auto& resume : std::exchange(receivedWaits_, {})) resume();
  for (auto& resume : std::exchange(viewedWaits_, {})) resume();
  WaitsChanged();
}

void HostGameSession::SetAcknowledgementTimer(SessionTimer& timer, std::chrono::milliseconds limit) {
  ackTimer_ = &timer;
  ackLimit_ = limit;
}

void HostGameSession::AwaitReceived(std::function<void()> resume) {
  if (!live_ || gate_.ClientReceivedPlay) {
    resume();
    return;
  }
  Wait(receivedWaits_, std::move(resume));
}

void HostGameSession::AwaitViewed(std::function<void()> resume) {
  if (!live_ || gate_.ClientViewedPlay) {
    resume();
    return;
  }
  Wait(viewedWaits_, std::move(resume));
}

void HostGameSession::Wait(std::vector<std::function<void()>>& waits, std::function<void()> resume) {
  waits.push_back(std::move(resume));
  WaitsChanged();
}

void HostGameSession::WaitsChanged() {
  if (ackTimer_ == nullptr) return;
  const bool waiting = !receivedWaits_.empty() || !viewedWaits_.empty();
  if (waiting == ackRunning_) return;
  ackRunning_ = waiting;
  if (!waiting) {
    ackTimer_->Stop();
    return;
  }
  ackTimer_->Start(ackLimit_, [this] {
    ackRunning_ = false;
    Refuse("the client fell silent while the host showed a play");
  });
}

void HostGameSession::SendPlayByPlay(const Game& game) {
  if (!live_ || !gameRunning_) return;
  gate_.ClientReceivedPlay = false;
  gate_.ClientViewedPlay = false;
  Send(BuildPlayByPlay(game));
}

void HostGameSession::SendScoreboard(Game& game) {
  if (!live_ || !gameRunning_ || game.modes.GameOver) return;
  Send(BuildScoreboard(game));
}

void HostGameSession::SendChallenge(const Game& game, const ChallengeQuestion& question) {
  // The client's window names the challenging side; a review without one
  // is the host's alone.
  if (!live_ || !gameRunning_ || (question.side != 1 && question.side != 2)) return;
  ChallengeQuestion shown = question;
  if (shown.text.empty()) shown.text = ChallengeQuestionText(SessionChallengeScene(game));
  Send(EncodeNetFrame(NetTag::DisplayChallenge, SessionChallengeText(shown)));
}

void HostGameSession::SendChallengeResults(const Game& game) {
  if (!live_ || !gameRunning_) return;
  const std::string ruling = ChallengeRulingText(SessionChallengeScene(game), game.challenge.ChallengeResult == "WON");
  Send(EncodeNetFrame(NetTag::ChallengeResults, ruling));
}

void HostGameSession::SendReferee(const Game& game, const PenaltyQuestion& question) {
  if (!live_ || !gameRunning_) return;
  Send(BuildReferee(game, !question.acceptOptions.empty(), question.onKickoff));
}

// ------------------------------------------------------------ window side

HostSessionWindowSide::HostSessionWindowSide(HostGameSession& session, GameWindowSide& screen,
                                             ComputerDecisions& computer)
    : GameWindowSide(computer), session_(session), screen_(screen) {}

// The requests hand the window thread a game the game thread does not touch
// until the answer; a question of the client's changes it through the gate
// as the host's own panel would.
namespace {
Game& SessionGameOf(const Game& game) { return const_cast<Game&>(game); }
}  // namespace

void HostSessionWindowSide::AskSide(int side, HostAwait what, PlayBoxCode box, const Game& game,
                                    std::function<void(const HostDispatch&)> answer, std::function<void()> local,
                                    std::function<void(PlayBoxCode)> turn) {
  if (!session_.Remote(side)) {
    local();
    return;
  }
  HostGameSession::Open open;
  open.what = what;
  open.box = box;
  open.game = &SessionGameOf(game);
  open.answer = std::move(answer);
  open.turn = std::move(turn);
  open.local = std::move(local);
  session_.Ask(std::move(open));
}

void HostSessionWindowSide::CallOffense(Game& game, PlayBoxCode box, GameReply<CoachCall> reply) {
  // The gate has put the client's call into the game: it stands as it is.
  AskSide(
      DecidingSide(game, box), HostAwait::Call, box, game, [reply](const HostDispatch&) { reply({}); },
      [this, &game, box, reply] { screen_.CallOffense(game, box, reply); },
      [reply](PlayBoxCode kick) {
        reply([kick](Game& g, GameEnvironment&) {
          g.situation.PlayBoxState = kick;
          return CallVerdict::Take();
        });
      });
}

void HostSessionWindowSide::CallDefense(Game& game, PlayBoxCode box, GameReply<CoachCall> reply) {
  AskSide(
      DecidingSide(game, box), HostAwait::Call, box, game, [reply](const HostDispatch&) { reply({}); },
      [this, &game, box, reply] { screen_.CallDefense(game, box, reply); });
}

void HostSessionWindowSide::ReviewCall(const Game& game, const CallVerdict& verdict, GameReply<CoachCall> reply) {
  screen_.ReviewCall(game, verdict, std::move(reply));
}

void HostSessionWindowSide::ChooseSpecialTeams(const Game& game, const SpecialTeamsPanel& panel,
                                               GameReply<SpecialTeamsAnswer> reply) {
  // The client's offence went for two: its try's call answers the box the
  // panel's second choice turns the try into, which the game asks next.
  std::function<void(PlayBoxCode)> turn;
  if (panel.box == PlayBoxCode::ExtraPoint)
    turn = [reply](PlayBoxCode) {
      SpecialTeamsAnswer twoPoint;
      twoPoint.PlayListChoice = kSessionTwoPointChoice;
      reply(twoPoint);
    };
  AskSide(
      panel.side, HostAwait::SpecialTeams, panel.box, game, [reply](const HostDispatch& d) { reply(d.specialTeams); },
      [this, &game, panel, reply] { screen_.ChooseSpecialTeams(game, panel, reply); }, std::move(turn));
}

void HostSessionWindowSide::AskAudible(const Game& game, const AudibleOffer& offer, GameReply<AudibleAnswer> reply) {
  // The client's offence answers its audible box as the next play box asks.
  AskSide(
      game.situation.OffenseSide, HostAwait::Audible, PlayBoxCode::OffenseAudible, game,
      [reply](const HostDispatch& d) { reply(d.audible); },
      [this, &game, offer, reply] { screen_.AskAudible(game, offer, reply); });
}

void HostSessionWindowSide::AskDefenseTimeout(const Game& game, int side, GameReply<bool> reply) {
  // The question opens on both copies; the host's own answer closes the
  // client's.
  session_.Send(EncodeNetFrame(NetTag::DefenseTimeOption, SessionDigit(side)));
  AskSide(
      side, HostAwait::DefenseTimeout, PlayBoxCode::Blank, game, [reply](const HostDispatch& d) { reply(d.yes); },
      [this, &game, side, reply] {
        screen_.AskDefenseTimeout(game, side, [this, reply](bool yes) {
          session_.Send(EncodeNetFrame(NetTag::CloseDefenseTime));
          reply(yes);
        });
      });
}

void HostSessionWindowSide::DecidePenalty(const Game& game, const PenaltyQuestion& question,
                                          GameReply<PenaltyAnswer> reply) {
  session_.SendReferee(game, question);
  if (session_.Remote(question.side))
    session_.gate_.penaltyOptionCount = static_cast<int>(question.acceptOptions.size());
  AskSide(
      question.side, HostAwait::Penalty, PlayBoxCode::Blank, game, [reply](const HostDispatch& d) { reply(d.penalty); },
      [this, &game, question, reply] {
        screen_.DecidePenalty(game, question, [this, &game, reply](const PenaltyAnswer& answer) {
          // The host's decision closes the client's penalty window.
          session_.Send(EncodePenaltyChoice(SessionPenaltyChoice(game, answer)));
          reply(answer);
        });
      });
}

void HostSessionWindowSide::AskChallenge(const Game& game, const ChallengeQuestion& question, GameReply<bool> reply) {
  session_.SendChallenge(game, question);
  AskSide(
      question.boothReview ? 0 : question.side, HostAwait::Challenge, PlayBoxCode::Blank, game,
      [reply](const HostDispatch& d) { reply(d.yes); },
      [this, &game, question, reply] {
        screen_.AskChallenge(game, question, [this, question, reply](bool challenged) {
          if (!challenged && !question.boothReview) session_.Send(EncodeNetFrame(NetTag::ReplayNoChallenge));
          reply(challenged);
        });
      });
}

void HostSessionWindowSide::ShowPenaltyNotice(const Game& game, const PenaltyQuestion& question,
                                              GameReply<void> reply) {
  session_.SendReferee(game, question);
  screen_.ShowPenaltyNotice(game, question, std::move(reply));
}

void HostSessionWindowSide::ShowChallengeRuling(const Game& game, GameReply<void> reply) {
  // The client's window tells the same ruling, and closes on it.
  session_.SendChallengeResults(game);
  screen_.ShowChallengeRuling(game, std::move(reply));
}

void HostSessionWindowSide::ChooseCoinToss(const Game& game, const CoinTossQuestion& question,
                                           GameReply<CoinTossChoice> reply) {
  if (session_.Remote(question.choosingSide)) {
    session_.gate_.coinToss = question;
    // The host's coach deferred: the client's coach chooses now.
    if (question.deferred) session_.Send(EncodeNetFrame(NetTag::ServerDeferred));
  }
  AskSide(
      question.choosingSide, HostAwait::CoinToss, PlayBoxCode::Blank, game,
      [reply](const HostDispatch& d) { reply(d.coinToss); },
      [this, &game, question, reply] {
        screen_.ChooseCoinToss(game, question, [this, question, reply](CoinTossChoice choice) {
          // A deferral leaves the choice to the client, whose window stays.
          const bool deferred = choice == CoinTossChoice::DeferToSecondHalf && question.deferAllowed;
          if (choice != CoinTossChoice::Continue && !deferred) session_.Send(EncodeNetFrame(NetTag::CoinFormHide));
          reply(choice);
        });
      });
}

void HostSessionWindowSide::ChooseSecondHalf(const Game& game, int chooser, GameReply<SecondHalfChoice> reply) {
  session_.Send(
      EncodeNetFrame(NetTag::SecondHalf, SessionDigit(chooser) + SessionDigit(chooser) + "Second Half Choice"));
  AskSide(
      chooser, HostAwait::SecondHalf, PlayBoxCode::Blank, game, [reply](const HostDispatch& d) { reply(d.secondHalf); },
      [this, &game, chooser, reply] {
        screen_.ChooseSecondHalf(game, chooser, [this, reply](SecondHalfChoice choice) {
          session_.Send(EncodeNetFrame(NetTag::SecondHalfHide));
          reply(choice);
        });
      });
}

void HostSessionWindowSide::AskOvertime(const Game& game, const OvertimeQuestion& question, GameReply<bool> reply) {
  screen_.AskOvertime(game, question, std::move(reply));
}

void HostSessionWindowSide::PauseAutoplay(const Game& game, GameReply<AutoplayResume> reply) {
  screen_.PauseAutoplay(game, std::move(reply));
}

void HostSessionWindowSide::Pace(PaceKind kind, int milliseconds, GameReply<void> reply) {
  screen_.Pace(kind, milliseconds, std::move(reply));
}

void HostSessionWindowSide::UpdateScreen(const Game& game, ScreenUpdate what, GameReply<void> reply) {
  // The client's scoreboard follows the host's whenever the host's changes.
  if (what == ScreenUpdate::DisplayScoreboard || what == ScreenUpdate::RefreshGameScreen)
    session_.SendScoreboard(SessionGameOf(game));
  screen_.UpdateScreen(game, what, std::move(reply));
}

void HostSessionWindowSide::ShowPlay(const Game& game, const ShownPlay& play, GameReply<void> reply) {
  // The client gets the play before the host's screen shows it.
  if (!play.replay) session_.SendPlayByPlay(game);
  screen_.ShowPlay(game, play, std::move(reply));
}

void HostSessionWindowSide::ShowOvertimeCoinToss(const Game& game, const std::string& text, GameReply<void> reply) {
  screen_.ShowOvertimeCoinToss(game, text, std::move(reply));
}

void HostSessionWindowSide::EndZoom(const Game& game, GameReply<void> reply) {
  screen_.EndZoom(game, std::move(reply));
}

void HostSessionWindowSide::ShowStarPlayerNote(const Game& game, const StarNote& note, GameReply<void> reply) {
  screen_.ShowStarPlayerNote(game, note, std::move(reply));
}

void HostSessionWindowSide::UpdateNowPlaying(Game& game, GameReply<void> reply) {
  screen_.UpdateNowPlaying(game, std::move(reply));
}

void HostSessionWindowSide::ShowGameOver(Game& game, GameReply<void> reply) {
  screen_.ShowGameOver(game, std::move(reply));
}

void HostSessionWindowSide::InternetNotice(const std::function<void()>& send, GameReply<void> reply) {
  screen_.InternetNotice(send, std::move(reply));
}

void HostSessionWindowSide::Inform(std::string_view message, std::string_view title, GameReply<void> reply) {
  screen_.Inform(message, title, std::move(reply));
}

void HostSessionWindowSide::AskYesNo(std::string_view question, std::string_view title, PromptKind kind,
                                     GameReply<bool> reply) {
  screen_.AskYesNo(question, title, kind, std::move(reply));
}

void HostSessionWindowSide::AskYesNoCancel(std::string_view question, std::string_view title,
                                           GameReply<PromptAnswer> reply) {
  screen_.AskYesNoCancel(question, title, std::move(reply));
}

}  // namespace fb
