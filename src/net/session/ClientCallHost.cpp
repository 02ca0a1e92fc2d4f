#include "net/session/ClientCallHost.h"

#include <optional>
#include <utility>

#include "engine/Game.h"
#include "net/NetCalls.h"
#include "net/NetLineup.h"
#include "net/NetTurn.h"

namespace fb {
namespace {

constexpr const char* kClientCoverText = " Your opponent is calling a play.. ";

// The message that sends the kicking side back to its choice when the
// client's lineups change while `box`, a return, is asked.
std::optional<NetTag> ClientReturnReset(PlayBoxCode box) {
  switch (box) {
    case PlayBoxCode::KickReturn:
    case PlayBoxCode::KickReturn2:
      return NetTag::ResetKickoff;
    case PlayBoxCode::PuntReturn:
    case PlayBoxCode::PuntReturn2:
      return NetTag::ResetOffense;
    default:
      return std::nullopt;
  }
}

std::string ClientOwnLineup(const Game& game, int side) {
  return EncodeLineup(LineupFromSide(game.Side(side), game.offense.OffenseFormation));
}

}  // namespace

ClientCallHost::ClientCallHost(GameHost& screen, int remoteSide, std::function<void(std::string)> send,
                               ClientTurnShown turn)
    : ForwardingGameHost(screen), remoteSide_(remoteSide), send_(std::move(send)), turn_(std::move(turn)) {}

void ClientCallHost::Send(std::string message) const {
  if (send_) send_(std::move(message));
}

bool ClientCallHost::ShowTurn(const Game& game) {
  const GameSituation& s = game.situation;
  const NetTurn turn = DecideNetTurn(s.PlayBoxState, s.OffenseSide, s.DefenseSide, NetRole::Client, remoteSide_);
  if (turn_) turn_(turn.myTurn, turn.myTurn ? std::string() : std::string(kClientCoverText));
  return turn.myTurn;
}

void ClientCallHost::CallOffense(Game& game, PlayBoxCode box) {
  if (!Mine(game.situation.OffenseSide)) throw ClientCallSent{};
  Inner().CallOffense(game, box);
}

void ClientCallHost::CallDefense(Game& game, PlayBoxCode box) {
  if (Mine(game.situation.DefenseSide)) {
    Inner().CallDefense(game, box);
    return;
  }
  // The client's offence has called its play: the host's defence answers
  // it there, and the host runs the snap.
  if (Mine(game.situation.OffenseSide)) {
    OffenseCallRecord call = OffenseCallFromGame(game);
    call.tag = box == PlayBoxCode::ExtraPointDefense ? NetTag::ExtraPointOffense : NetTag::Offense;
    Send(EncodeOffenseCall(call));
  }
  throw ClientCallSent{};
}

SpecialTeamsAnswer ClientCallHost::ChooseSpecialTeams(const Game& game, const SpecialTeamsPanel& panel) {
  if (!Mine(panel.side)) throw ClientCallSent{};
  const std::optional<NetTag> reset = ClientReturnReset(panel.box);
  if (!reset) return Inner().ChooseSpecialTeams(game, panel);
  const std::string before = ClientOwnLineup(game, remoteSide_);
  const SpecialTeamsAnswer answer = Inner().ChooseSpecialTeams(game, panel);
  const std::string after = ClientOwnLineup(game, remoteSide_);
  if (after == before) return answer;
  // The coach changed his return men while the return was asked: the host
  // takes the new lineups, the kicking side chooses again, and the return
  // is asked after it.
  Send(after);
  Send(EncodeNetFrame(*reset));
  throw ClientCallSent{};
}

AudibleAnswer ClientCallHost::AskAudible(const Game& game, const AudibleOffer& offer) {
  if (!Mine(game.situation.OffenseSide)) throw ClientCallSent{};
  return Inner().AskAudible(game, offer);
}

bool ClientCallHost::AskDefenseTimeout(const Game& game, int side) {
  return Mine(side) && Inner().AskDefenseTimeout(game, side);
}

PenaltyAnswer ClientCallHost::DecidePenalty(const Game& game, const PenaltyQuestion& question) {
  if (Mine(question.side)) return Inner().DecidePenalty(game, question);
  // The host's coach decides: the window only shows the foul, and the
  // host's choice closes it.
  if (GameNotices* notices = NoticesOf(Inner())) notices->ShowPenaltyNotice(game, question);
  return {};
}

bool ClientCallHost::AskChallenge(const Game& game, const ChallengeQuestion& question) {
  return Mine(question.side) && Inner().AskChallenge(game, question);
}

// The host decides overtime; the client learns of it by the next play box.
bool ClientCallHost::AskOvertime(const Game&, const OvertimeQuestion& question) { return question.computerAnswer; }

AutoplayResume ClientCallHost::PauseAutoplay(const Game&) { return AutoplayResume::Continue; }

void ClientCallHost::SetInternetTurnIndicator(const Game& game) { ShowTurn(game); }

void ClientCallHost::SendOffenseCall(const Game& game) {
  OffenseCallRecord call = OffenseCallFromGame(game);
  if (game.situation.PlayBoxState == PlayBoxCode::ExtraPointDefense) call.tag = NetTag::ExtraPointOffense;
  Send(EncodeOffenseCall(call));
}

void ClientCallHost::SendDefenseCall(const Game& game) {
  Send(EncodeDefenseCall(DefenseCallFromGame(game, remoteSide_)));
}

void ClientCallHost::SendSpecialTeamsCall(const Game& game, PlayBoxCode box, int choice) {
  Send(EncodeSpecialTeamsCall(SpecialTeamsCallFromGame(game, box, choice)));
}

// Only the client's own side travels: the host's lineups come with its
// next play box.
void ClientCallHost::SendLineup(const Game& game, int side) {
  if (!Mine(side)) return;
  Send(EncodeLineup(LineupFromSide(game.Side(side), game.offense.OffenseFormation)));
}

void ClientCallHost::ShowOpponentCover(const Game&, const std::string& text) {
  if (turn_) turn_(false, text);
}

}  // namespace fb
