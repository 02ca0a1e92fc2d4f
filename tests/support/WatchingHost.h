#pragma once
// A host someone watches who never keeps the game waiting.

#include <functional>

#include "engine/GameHost.h"
#include "engine/GameNotices.h"
#include "engine/InstantHost.h"

namespace fb::test {

// Someone watches, but never keeps the game waiting: every question is
// answered as the computer coach answers it in a game nobody watches.
class WatchingHost final : public GameHost, public GameNotices {
 public:
  explicit WatchingHost(ComputerDecisions& computer) : inner_(computer) {}
  void CallOffense(Game& g, PlayBoxCode box) override { inner_.CallOffense(g, box); }
  void CallDefense(Game& g, PlayBoxCode box) override { inner_.CallDefense(g, box); }
  SpecialTeamsAnswer ChooseSpecialTeams(const Game& g, const SpecialTeamsPanel& p) override {
    return inner_.ChooseSpecialTeams(g, p);
  }
  AudibleAnswer AskAudible(const Game& g, const AudibleOffer& o) override { return inner_.AskAudible(g, o); }
  bool AskDefenseTimeout(const Game& g, int side) override { return inner_.AskDefenseTimeout(g, side); }
  PenaltyAnswer DecidePenalty(const Game& g, const PenaltyQuestion& q) override { return inner_.DecidePenalty(g, q); }
  void ShowPenaltyNotice(const Game&, const PenaltyQuestion&) override { ++penaltyNotices; }
  void ShowChallengeRuling(const Game&) override {}
  bool AskChallenge(const Game& g, const ChallengeQuestion& q) override { return inner_.AskChallenge(g, q); }
  CoinTossChoice ChooseCoinToss(const Game& g, const CoinTossQuestion& q) override {
    return inner_.ChooseCoinToss(g, q);
  }
  SecondHalfChoice ChooseSecondHalf(const Game& g, int chooser) override { return inner_.ChooseSecondHalf(g, chooser); }
  bool AskOvertime(const Game& g, const OvertimeQuestion& q) override { return inner_.AskOvertime(g, q); }
  AutoplayResume PauseAutoplay(const Game& g) override { return inner_.PauseAutoplay(g); }
  void Pace(PaceKind, int) override { ++paces; }
  void UpdateScreen(const Game& g, ScreenUpdate what) override {
    ++screenUpdates;
    if (display) display(g, what);
  }

  // What the watcher's screen does with each update; it only reads the game.
  std::function<void(const Game&, ScreenUpdate)> display;

  int screenUpdates = 0;
  int paces = 0;
  int penaltyNotices = 0;

 private:
  InstantHost inner_;
};

}  // namespace fb::test
