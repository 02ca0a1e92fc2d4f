/*
 * Passes each call with its arguments to a second host, held by reference, and returns what that
 * host answers. The two notice methods take another path, since the host behind need not show
 * notices: they look up its notice interface first and drop the call when there is none. The
 * reference is the only state kept here.
 */
#pragma once
// A host that hands every question, notice and send to another host. A host
// that answers a few of them its own way derives from it and overrides only
// those; the rest reach the host behind it unchanged.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameHost.h"
#include "engine/GameNotices.h"

namespace fb {

// A virtual with a default body added to GameHost needs a forward here too; without one the call
// ends in that default and never reaches the inner host. Forwarding runs one way: when the inner
// host calls a method of its own, it gets its own version, not an override from a class derived
// from this one.
class ForwardingGameHost : public GameHost, public GameNotices {
 public:
  // Borrows the host and never deletes it, so the host must outlive this object.
  explicit ForwardingGameHost(GameHost& inner) : inner_(inner) {}

  // The game is writable here, as in CallDefense, UpdateNowPlaying and ShowGameOver, so values
  // read from it before the call may be stale afterwards.
  void CallOffense(Game& game, PlayBoxCode box) override { inner_.CallOffense(game, box); }
  void CallDefense(Game& game, PlayBoxCode box) override { inner_.CallDefense(game, box); }
  SpecialTeamsAnswer ChooseSpecialTeams(const Game& game, const SpecialTeamsPanel& panel) override {
    return inner_.ChooseSpecialTeams(game, panel);
  }
  AudibleAnswer AskAudible(const Game& game, const AudibleOffer& offer) override {
    return inner_.AskAudible(game, offer);
  }
  bool AskDefenseTimeout(const Game& game, int side) override { return inner_.AskDefenseTimeout(game, side); }
  PenaltyAnswer DecidePenalty(const Game& game, const PenaltyQuestion& question) override {
    return inner_.DecidePenalty(game, question);
  }
  bool AskChallenge(const Game& game, const ChallengeQuestion& question) override {
    return inner_.AskChallenge(game, question);
  }
  CoinTossChoice ChooseCoinToss(const Game& game, const CoinTossQuestion& question) override {
    return inner_.ChooseCoinToss(game, question);
  }
  SecondHalfChoice ChooseSecondHalf(const Game& game, int chooser) override {
    return inner_.ChooseSecondHalf(game, chooser);
  }
  bool AskOvertime(const Game& game, const OvertimeQuestion& question) override {
    return inner_.AskOvertime(game, question);
  }
  void ShowOvertimeCoinToss(const Game& game, const std::string& text) override {
    inner_.ShowOvertimeCoinToss(game, text);
  }
  void EndZoom(const Game& game) override { inner_.EndZoom(game); }
  AutoplayResume PauseAutoplay(const Game& game) override { return inner_.PauseAutoplay(game); }
  void Pace(PaceKind kind, int milliseconds) override { inner_.Pace(kind, milliseconds); }
  void UpdateScreen(const Game& game, ScreenUpdate what) override { inner_.UpdateScreen(game, what); }
  void ShowPlay(const Game& game, const ShownPlay& play) override { inner_.ShowPlay(game, play); }
  void ShowStarPlayerNote(const Game& game, const StarNote& note) override { inner_.ShowStarPlayerNote(game, note); }
  void SendStatsUpdate(const Game& game) override { inner_.SendStatsUpdate(game); }
  void SendSpecialTeamsUpdate(const Game& game, const std::vector<std::uint8_t>& image) override {
    inner_.SendSpecialTeamsUpdate(game, image);
  }
  void UpdateNowPlaying(Game& game) override { inner_.UpdateNowPlaying(game); }
  void ShowGameOver(Game& game) override { inner_.ShowGameOver(game); }
  void SendGameDone(const Game& game) override { inner_.SendGameDone(game); }
  void SendPlaybox(const Game& game) override { inner_.SendPlaybox(game); }
  void SetInternetTurnIndicator(const Game& game) override { inner_.SetInternetTurnIndicator(game); }
  void SendOffenseCall(const Game& game) override { inner_.SendOffenseCall(game); }
  void SendDefenseCall(const Game& game) override { inner_.SendDefenseCall(game); }
  void SendSpecialTeamsCall(const Game& game, PlayBoxCode box, int choice) override {
    inner_.SendSpecialTeamsCall(game, box, choice);
  }
  void SendCoinTossForm(const Game& game, const std::string& form) override { inner_.SendCoinTossForm(game, form); }
  void SendLineup(const Game& game, int side) override { inner_.SendLineup(game, side); }
  void ShowOpponentCover(const Game& game, const std::string& text) override { inner_.ShowOpponentCover(game, text); }

  // A host behind that shows nothing takes no notices.
  void ShowPenaltyNotice(const Game& game, const PenaltyQuestion& question) override {
    // The test has to be made here: this class is itself a GameNotices whatever stands behind it,
    // so its type tells a caller nothing about the inner host.
    if (GameNotices* notices = NoticesOf(inner_)) notices->ShowPenaltyNotice(game, question);
  }
  void ShowChallengeRuling(const Game& game) override {
    if (GameNotices* notices = NoticesOf(inner_)) notices->ShowChallengeRuling(game);
  }

 protected:
  // For an override that settles some cases and hands on the rest; calling its own method again
  // would recurse. The const covers only the reference, so the host returned can still be changed.
  GameHost& Inner() const { return inner_; }

 private:
  GameHost& inner_;
};

}  // namespace fb
