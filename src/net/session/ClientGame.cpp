#include "net/session/ClientGame.h"

#include <utility>

#include "engine/AudibleBox.h"
#include "engine/Game.h"
#include "engine/PlayBox.h"
#include "engine/penalties/PenaltyResolution.h"
#include "engine/stats/StarPlayerNote.h"
#include "narration/PlayPresentation.h"
#include "net/ClientGameDerivations.h"
#include "net/NetCalls.h"
#include "net/NetTurn.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"

namespace fb {
namespace {

constexpr const char* kClientRefusedCallTitle = "Illegal Play Call!";

// "Visitors 17, Home 21": the score the game ended with.
std::string FinalScoreLine(const Game& game) {
  std::string line;
  for (int side = 1; side <= 2; ++side) {
    if (side == 2) line += ", ";
    line += std::string(TrimBlanks(std::string_view(game.Side(side).team.city))) + " " +
            std::to_string(game.situation.Score[side]);
  }
  return line;
}

LeagueRulesRecord ClientGameRulesOf(const LeagueRulesRecord& own, const ClientSession& session) {
  LeagueRulesRecord rules = own;
  rules.TwoPointConversions = session.TwoPointConversions;
  return rules;
}

class ClientGameRun {
 public:
  ClientGameRun(Game& game, GameEnvironment& env, ClientSession& session, const ClientGameLink& link)
      : game_(game),
        session_(session),
        link_(link),
        host_(env.host, session.RemoteSide, link.send, link.turn),
        rules_(ClientGameRulesOf(env.rules, session)),
        env_{env.program, env.league, rules_,          env.era,    env.parks,
             env.norms,   host_,      env.computer,    env.phases, env.snap,
             env.draws,   env.tallies, env.alternateRatings, env.prompt, env.narration,
             env.postGame} {}

  ClientGameEnd Run() {
    host_.UpdateScreen(game_, ScreenUpdate::RefreshGameScreen);
    host_.ShowTurn(game_);
    for (;;) {
      NetFrame frame;
      switch (link_.inbox.Next(frame, kClientIdleCheck)) {
        case ClientInbox::Wait::Closed:
          return {ClientGameEnd::Kind::Closed, {}};
        case ClientInbox::Wait::TimedOut:
          // A request of no consequence: a game the program has abandoned
          // ends at it.
          host_.Pace(PaceKind::PlayResult, 0);
          continue;
        case ClientInbox::Wait::Message:
          break;
      }
      const ClientApply applied = ReceiveHostMessage(session_, frame, game_);
      for (const std::string& reply : applied.replies) host_.Send(reply);
      if (applied.kind == ClientApply::Kind::Disconnect) return {ClientGameEnd::Kind::Refused, applied.reason};
      if (applied.kind == ClientApply::Kind::Deferred) {
        lastChallenge_ = frame.bytes;
        continue;
      }
      if (frame.tag == NetTag::GameDone) {
        host_.UpdateScreen(game_, ScreenUpdate::RefreshGameScreen);
        return {ClientGameEnd::Kind::GameDone, FinalScoreLine(game_)};
      }
      Act(frame, applied);
    }
  }

 private:
  int Remote() const { return session_.RemoteSide; }

  void Act(const NetFrame& frame, const ClientApply& applied) {
    const std::string& bytes = frame.bytes;
    switch (frame.tag) {
      case NetTag::PlayBox:
        PlayBox();
        break;
      case NetTag::PlayByPlay:
        ShowPlay();
        break;
      case NetTag::Scoreboard:
        host_.UpdateScreen(game_, ScreenUpdate::DisplayScoreboard);
        break;
      case NetTag::Update:
      case NetTag::UpdateSpecial:
      case NetTag::Meter:
      case NetTag::Scout:
      case NetTag::Weather:
      case NetTag::Lineup:
        host_.UpdateScreen(game_, ScreenUpdate::RefreshGameScreen);
        break;
      case NetTag::Referee:
        Penalty();
        break;
      case NetTag::CoinTossForm:
        if (bytes[21] - '0' == Remote()) {
          CoinTossQuestion question;
          question.winner = bytes[20] - '0';
          question.loser = 3 - question.winner;
          question.choosingSide = Remote();
          question.deferAllowed = bytes[71] == '1';
          CoinToss(question);
        }
        break;
      case NetTag::ServerDeferred: {
        // The host's coach deferred: the client's coach chooses now.
        CoinTossQuestion question;
        question.winner = 3 - Remote();
        question.loser = Remote();
        question.choosingSide = Remote();
        question.deferred = true;
        CoinToss(question);
        break;
      }
      case NetTag::SecondHalf:
        if (applied.value == Remote()) {
          const SecondHalfChoice choice = host_.ChooseSecondHalf(game_, Remote());
          AnswerUnlessClosed(
              NetTag::SecondHalfHide,
              EncodeNetFrame(choice == SecondHalfChoice::Receive ? NetTag::Client2ndReceive : NetTag::Client2ndKick));
        }
        break;
      case NetTag::DefenseTimeOption:
        if (applied.value == Remote()) {
          const bool timeout = host_.AskDefenseTimeout(game_, Remote());
          AnswerUnlessClosed(NetTag::CloseDefenseTime, EncodeNetFrame(NetTag::DefenseTimeout, timeout ? "Y" : "N"));
        }
        break;
      case NetTag::DisplayChallenge:
        Challenge(frame, applied);
        break;
      case NetTag::ChallengeResults:
      case NetTag::OpponentExeDate:
        Inform(frame.tag, applied.text);
        break;
      case NetTag::StarPlayerData:
        if (const std::optional<StarNote> note = DecodeStarPlayerMessage(bytes)) {
          host_.ShowStarPlayerNote(game_, *note);
          host_.Send(EncodeNetFrame(NetTag::ClientDoneStarPlay));
        }
        break;
      default:
        break;
    }
  }

  // The host's play box: the client's coach decides only when the box
  // awaits the client's side; otherwise the screen shows that the opponent
  // is calling.
  void PlayBox() {
    const GameSituation& s = game_.situation;
    const bool myTurn = host_.ShowTurn(game_);
    host_.UpdateScreen(game_, ScreenUpdate::RefreshGameScreen);
    // The kick the client's offence turned its down into went to the host
    // with its choice, which answers the kick's box there too; so did the
    // play of a try it went for two with.
    const PlayBoxCode kickSent = std::exchange(kickSent_, PlayBoxCode::Blank);
    if (!myTurn || NetCallingSide(s.PlayBoxState, s.OffenseSide, s.DefenseSide) != Remote()) return;
    if (s.PlayBoxState == kickSent) return;
    if (s.PlayBoxState == PlayBoxCode::OffenseAudible) {
      AnswerAudible();
      return;
    }
    GameFlow flow(game_, env_);
    const PlayBoxCode asked = s.PlayBoxState;
    for (;;) {
      PlayBoxStop stop = PlayBoxStop::SentToHost;
      try {
        stop = SetPlaybox(flow);
      } catch (const ClientCallSent&) {
        // A try the coach went for two with went to the host with its play,
        // which answers the two-point box there too.
        if (asked == PlayBoxCode::ExtraPoint) kickSent_ = PlayBoxCode::ExtraPointOffense;
        return;
      }
      if (stop == PlayBoxStop::SentToHost && asked == PlayBoxCode::Offense &&
          (s.PlayBoxState == PlayBoxCode::Punt || s.PlayBoxState == PlayBoxCode::FieldGoal)) {
        kickSent_ = s.PlayBoxState;
      }
      if (stop != PlayBoxStop::CallRefused) return;
      if (env_.prompt != nullptr) env_.prompt->Inform(game_.flow.RefusedCallMessage, kClientRefusedCallTitle);
    }
  }

  void ShowPlay() {
    session_.playShowing = true;
    ShowPlayResult(game_, env_);
    if (!link_.screenReportsViewed) host_.Send(EncodeNetFrame(NetTag::ClientViewedPbp));
    if (const std::optional<ClientApply> held = ClientShowEnded(session_, game_)) {
      if (held->kind == ClientApply::Kind::Notice) {
        NetFrame frame;
        frame.tag = NetTag::DisplayChallenge;
        frame.bytes = lastChallenge_;
        Challenge(frame, *held);
      }
    }
  }

  // The client's offence is offered an audible: its coach keeps the call,
  // changes it from the box's lists, or stops the clock. The host finds the
  // change in its own box from the call sent.
  void AnswerAudible() {
    game_.offense.EffectiveOffenseFormation =
        EffectiveOffenseFormationOf(game_.Offense(), game_.offense.OffenseFormation);
    const AudibleOffer offer = BuildAudibleOffer(game_);
    const AudibleAnswer answer = host_.AskAudible(game_, offer);
    if (answer.choice == AudibleChoice::Timeout) {
      host_.Send(EncodeNetFrame(NetTag::Timeout));
      return;
    }
    const bool changed = ApplyAudibleChange(game_, offer, answer);
    OffenseCallRecord call = OffenseCallFromGame(game_);
    call.tag = NetTag::Offense;
    call.AudibleCalled = changed ? 1 : 0;
    host_.Send(EncodeOffenseCall(call));
  }

  // The answer to a question of the client's coach goes to the host unless
  // the host closed the question (`hide` waits) while the coach decided.
  void AnswerUnlessClosed(NetTag hide, std::string answer) {
    if (link_.inbox.Holds(hide)) return;
    host_.Send(std::move(answer));
  }

  // The penalty window opens on both copies; its buttons belong to the
  // deciding side, and the host's own decision closes it here.
  void Penalty() {
    PenaltyState& p = game_.penalty;
    if (p.PenaltyDecisionSide != Remote()) {
      // The host's decision: the window shows the foul until the host's
      // choice arrives; the client's copy takes the outcome from the play.
      if (link_.inbox.Holds(NetTag::Penalty)) return;
      const PenaltyState kept = p;
      ShowRefereeDecision(game_, env_);
      p = kept;
      return;
    }
    ShowRefereeDecision(game_, env_);
    if (link_.inbox.Holds(NetTag::Penalty)) return;
    PenaltyChoiceRecord choice;
    choice.PenaltyDecision = p.PenaltyDecision == "D" ? "D" : "A";
    choice.FieldGoalPenaltyOption =
        p.FieldGoalFoulOption >= 0 && p.FieldGoalFoulOption <= 2 ? p.FieldGoalFoulOption : 0;
    choice.PuntPenaltyOption = p.PuntFoulOption >= 0 && p.PuntFoulOption <= 2 ? p.PuntFoulOption : 0;
    host_.Send(EncodePenaltyChoice(choice));
  }

  void CoinToss(const CoinTossQuestion& question) {
    const CoinTossChoice choice = host_.ChooseCoinToss(game_, question);
    if (link_.inbox.Holds(NetTag::CoinFormHide)) return;
    switch (choice) {
      case CoinTossChoice::ReceiveFirstHalf:
        host_.Send(EncodeNetFrame(NetTag::ClientCoinReceive));
        break;
      case CoinTossChoice::KickFirstHalf:
        host_.Send(EncodeNetFrame(NetTag::ClientCoinKick));
        break;
      case CoinTossChoice::DeferToSecondHalf:
        if (question.deferAllowed && !question.deferred) host_.Send(EncodeNetFrame(NetTag::ClientCoinDefer));
        break;
      case CoinTossChoice::Continue:
        break;
    }
  }

  void Challenge(const NetFrame& frame, const ClientApply& applied) {
    const std::string& bytes = frame.bytes;
    if (bytes.size() < 225) return;
    lastChallenge_ = bytes;
    ChallengeQuestion question;
    question.side = bytes[223] - '0';
    question.boothReview = bytes[224] == 'Y';
    question.overturnPercent = applied.value;
    question.text = applied.text;
    if (question.side != Remote() || question.boothReview) return;
    const bool challenge = host_.AskChallenge(game_, question);
    if (link_.inbox.Holds(NetTag::ChallengeResults)) return;
    AnswerUnlessClosed(NetTag::ReplayNoChallenge,
                       EncodeNetFrame(challenge ? NetTag::ChallengeYes : NetTag::ChallengeCancel));
  }

  void Inform(NetTag tag, const std::string& text) {
    if (env_.prompt == nullptr) return;
    if (tag == NetTag::OpponentExeDate) {
      env_.prompt->Inform("Your Game File: " + link_.versionCaption + "\r\rYour Opponent: " + text,
                          "Verify Game File Date");
    } else {
      env_.prompt->Inform(text, "Challenge The Ruling On The Field?");
    }
  }

  Game& game_;
  ClientSession& session_;
  const ClientGameLink& link_;
  ClientCallHost host_;
  // The client's own league's rules, with the host's where its calls must
  // be the host's to take.
  LeagueRulesRecord rules_;
  GameEnvironment env_;
  std::string lastChallenge_;
  PlayBoxCode kickSent_ = PlayBoxCode::Blank;
};

}  // namespace

ClientGameEnd PlayClientGame(Game& game, GameEnvironment& env, ClientSession& session, const ClientGameLink& link) {
  DeriveClientGame(game, session.RemoteSide, env.era);
  ClientGameRun run(game, env, session, link);
  return run.Run();
}

}  // namespace fb
