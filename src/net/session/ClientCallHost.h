#pragma once
// The host the client's session game is played with: the game screen's own
// host for everything the client's coach sees and answers, and the wire for
// what the engine hands to the other copy. The client computes no play, so
// the play box runs here only for the client's own side: the moment it would
// ask for the host's side (the other half of a play, or any question of the
// host's coach), the client's call is complete, goes to the host, and the
// play box is left by `ClientCallSent`.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ForwardingGameHost.h"

namespace fb {

// Leaves the play box once the client's share of the decision is made.
struct ClientCallSent {};

// What the client tells its own screen about the turn: whether its coach may
// act, and the text over the panels while the opponent decides.
using ClientTurnShown = std::function<void(bool myTurn, const std::string& coverText)>;

// Everything else reaches the screen's host as it is.
class ClientCallHost final : public ForwardingGameHost {
 public:
  // `screen` answers the client's coach (the game thread's host of the game
  // screen); `send` hands a whole message to the connection.
  ClientCallHost(GameHost& screen, int remoteSide, std::function<void(std::string)> send, ClientTurnShown turn);

  int RemoteSide() const { return remoteSide_; }
  void Send(std::string message) const;
  // Works out the turn of `game`'s play box and shows it.
  bool ShowTurn(const Game& game);

  void CallOffense(Game& game, PlayBoxCode box) override;
  void CallDefense(Game& game, PlayBoxCode box) override;
  SpecialTeamsAnswer ChooseSpecialTeams(const Game& game, const SpecialTeamsPanel& panel) override;
  AudibleAnswer AskAudible(const Game& game, const AudibleOffer& offer) override;
  bool AskDefenseTimeout(const Game& game, int side) override;
  PenaltyAnswer DecidePenalty(const Game& game, const PenaltyQuestion& question) override;
  bool AskChallenge(const Game& game, const ChallengeQuestion& question) override;
  bool AskOvertime(const Game& game, const OvertimeQuestion& question) override;
  AutoplayResume PauseAutoplay(const Game& game) override;

  void SetInternetTurnIndicator(const Game& game) override;
  void SendOffenseCall(const Game& game) override;
  void SendDefenseCall(const Game& game) override;
  void SendSpecialTeamsCall(const Game& game, PlayBoxCode box, int choice) override;
  void SendLineup(const Game& game, int side) override;
  void ShowOpponentCover(const Game& game, const std::string& text) override;
  // The host's own messages: a client sends none of them.
  void SendStatsUpdate(const Game&) override {}
  void SendSpecialTeamsUpdate(const Game&, const std::vector<std::uint8_t>&) override {}
  void SendGameDone(const Game&) override {}
  void SendPlaybox(const Game&) override {}
  void SendCoinTossForm(const Game&, const std::string&) override {}

 private:
  bool Mine(int side) const { return side == remoteSide_; }

  int remoteSide_;
  std::function<void(std::string)> send_;
  ClientTurnShown turn_;
};

}  // namespace fb
