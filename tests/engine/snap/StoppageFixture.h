#pragma once
// The fixture game set up for the stoppages that take the place of a snap:
// side 1 ("Fixture City", FXC) on offence against side 2 ("Home Town",
// HOM), first and ten at its own 30 with the clock running in the first
// quarter, three timeouts each, in a pro league of 15-minute quarters. The
// narration is a double that writes one line for the situation and one for a
// hurry-up offence; the host records the defence's time option.

#include <memory>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/IdleHost.h"
#include "support/TestEnvironment.h"

namespace fb::test {

class StoppageNarration final : public SnapNarration {
 public:
  void BuildPlayNarration(Game&, GameEnvironment&) override {}
  void DescribePrePlaySituation(Game& game, GameEnvironment&) override {
    AppendNarrationLine(game, "1st and 10 at the 30", 7);
  }
  void DescribeHurryUp(Game& game, GameEnvironment&) override { AppendNarrationLine(game, "hurrying up", 7); }
};

class StoppageHost final : public IdleHost {
 public:
  bool AskDefenseTimeout(const Game&, int side) override {
    askedSides.push_back(side);
    return wantsTimeout;
  }
  void UpdateScreen(const Game&, ScreenUpdate what) override {
    if (what == ScreenUpdate::RefreshGameScreen) ++refreshes;
  }
  bool wantsTimeout = false;
  std::vector<int> askedSides;
  int refreshes = 0;
};

struct StoppageGame {
  StoppageGame() {
    environment.host = &host;
    environment.rules.QuarterMinutes = 15;
    environment.rules.LeagueLevel = "P";
    Env().narration = &narration;
    game->Side(2).team.city = "Home Town";
    game->Side(2).team.abbreviation = "HOM";
    // The quarterback's last name as the team load leaves it.
    game->Side(1).lastNames[static_cast<std::size_t>(FixtureSlot("Archer"))] = "Archer    ";
    GameSituation& s = game->situation;
    s.Quarter = 1;
    s.ClockSeconds = 600;
    s.ClockStopped = false;
    s.BallSpot = 70;
    s.CoachControl = {' ', 'H', 'H', 'C', 'C'};
    s.TimeoutsLeft = {0, 3, 3, 0, 0};
    s.DriveGridRowCount = 1;
    s.FilmPlayCount = 1;
    s.PlayBoxState = PlayBoxCode::Offense;
    game->modes.InstantMode = true;
    game->offense.OffensivePlayCall = "DIVE";
    game->defense.DefensivePlayCall = "BASIC";
    game->result.PlayKind = kPlayKindRun;
    game->clock.RunoffSeconds = {35, 12, 40};
    game->clock.RunoffHighBound = {40, 15, 0};
  }

  GameEnvironment& Env() { return environment.Env(); }

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (int k = 1; k <= NarrationLineCount(*game); ++k)
      lines.push_back(game->narration.Text(static_cast<std::size_t>(k)).str());
    return lines;
  }
  int PauseOf(int line) const { return game->narration.Line(static_cast<std::size_t>(line)).displayCode; }
  DriveGridRow& Row() { return game->log.Row(game->situation.DriveGridRowCount); }
  std::string Column(DriveGridColumn column) {
    std::string text(Row().Column(column));
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

  StoppageHost host;
  StoppageNarration narration;
  TestEnvironment environment;
  std::unique_ptr<Game> game = MakeFixtureGame();
};

}  // namespace fb::test
