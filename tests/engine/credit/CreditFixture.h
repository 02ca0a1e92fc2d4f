#pragma once
// A fixture game for the credit pickers: side 1 on offence in formation 1,
// side 2 in its 4-3 (DE DE DT DT OLB ILB OLB CB CB S S: Abbot, Birch, Drake,
// Eads, Grant, Ingle, Hearn, Moss, Nash, Pratt, Quinn), every player named,
// and a draw source the test scripts.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb::test {

class CreditFixture {
 public:
  CreditFixture() : game_(MakeFixtureGame()) {
    for (int s = 1; s <= 2; ++s) {
      PlaySide& side = game_->Side(s);
      for (int slot = 1; slot <= static_cast<int>(kFixtureRoster.size()); ++slot) {
        const std::string full(kFixtureRoster[static_cast<std::size_t>(slot - 1)].fullName);
        side.lastNames[slot] = full.substr(0, full.find(','));
      }
    }
  }

  // Draws from `script`, then `rest` for ever.
  void Script(std::vector<double> script, std::optional<double> rest = kHigh) {
    draws_ = std::make_unique<CountedDraws>(std::move(script), rest);
  }

  GameEnvironment Env() {
    const GameEnvironment& e = env_.Env();
    return GameEnvironment{e.program, e.league,   e.rules,  e.era,  e.parks, e.norms,
                           e.host,    e.computer, e.phases, e.snap, *draws_, e.tallies};
  }

  Game& G() { return *game_; }
  PlaySide& Defence() { return game_->Side(2); }
  std::size_t Taken() const { return draws_->Taken(); }

  TestEnvironment env_;
  std::unique_ptr<CountedDraws> draws_ = std::make_unique<CountedDraws>(std::vector<double>{}, kHigh);
  std::unique_ptr<Game> game_;
};

}  // namespace fb::test
