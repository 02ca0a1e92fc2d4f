#pragma once
// The host the client's session game is played with: the game screen's own
// host for everything the client's coach sees and answers, and the wire for
// what the engine hands to the other copy. The client computes no play, so
// the play box runs here only for the client's own side: the moment it would
// ask for the host's side (the other half of a play, or any question of the
// host's coach), the client's call is complete, goes to the host, and the
// play box is left by `ClientCallSent`.

#include <functional>
#include <string>
#include <string_view>

#include "engine/GameHost.h"
#include "engine/GameNotices.h"

namespace fb {

// Leaves the play box once the client's share of the decision is made.
struct ClientCallSent {};

// What the client tells its own screen about the turn: whether its coach may
// act, and the text over the panels while the opponent decides.
using ClientTurnShown = std::function<void(bool myTurn, const std::string& coverText)>;

class ClientCallHost final : public GameHost, public GameNotices {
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
  void UpdateNowPlaying(Game& game) override;
  void ShowGameOver(Game& game) override;

  void SetInternetTurnIndicator(const Game& game) override;
  void SendOffenseCall(const Game& game) override;
  void SendDefenseCall(const Game& game) override;
  void SendSpecialTeamsCall(const Game& game, PlayBoxCode box, int choice) override;
  void SendLineup(const Game& game, int side) override;
  void ShowOpponentCover(const Game& game, const std::string& text) override;

  void ShowPenaltyNotice(const Game& game, const PenaltyQuestion& question) override;
  void ShowChallengeRuling(const Game& game) override;

 private:
  bool Mine(int side) const { return side == remoteSide_; }

  GameHost& screen_;
  int remoteSide_;
  std::function<void(std::string)> send_;
  ClientTurnShown turn_;
};

}  // namespace fb
