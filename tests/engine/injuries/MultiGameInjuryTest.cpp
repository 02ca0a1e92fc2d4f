#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/GameEnvironment.h"
#include "engine/injuries/InjuryCandidate.h"
#include "engine/injuries/MultiGameInjury.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"
#include "team/PlayerNames.h"

namespace fb {
namespace {

GameEnvironment MultiGameInjuryWithDraws(test::TestEnvironment& environment, FormulaDraws& draws) {
  const GameEnvironment& e = environment.Env();
  return GameEnvironment{e.program, e.league,   e.rules,  e.era,  e.parks, e.norms,
                         e.host,    e.computer, e.phases, e.snap, draws,   e.tallies};
}

// A player who owes more games than his team has left is made to miss them
// on four draws that all come out 1; one who owes no more than are left is
// left to chance, and a top roll spares him. Side 2's cornerback Moss has
// missed games of his real season that he has not yet missed in the replay,
// in the second quarter with 3 games left.
TEST(MultiGameInjuryTest, AnyDebtPastTheGamesLeftCanForceTheInjury) {
  struct Case {
    int owed;
    bool hurt;
  };
  for (const Case& c : {Case{3, false}, Case{4, true}}) {
    SCOPED_TRACE(c.owed);
    test::TestEnvironment environment;
    environment.rules.MultiGameInjuries = 1;
    std::unique_ptr<Game> game = test::MakeFixtureGame();
    game->situation.Quarter = 2;
    game->situation.ClockSeconds = 485;
    PlaySide& defence = game->Side(2);
    InjuryCandidate candidate;
    candidate.side = 2;
    candidate.formationSlot = 8;
    candidate.player = test::FixtureSlot("Moss");
    candidate.roster = &defence;
    candidate.quarterOrdinal = "2nd";
    candidate.clockSeconds = 485;
    candidate.realMissed = 4;
    candidate.gamesLeft = 3;
    SplitPlayerName(defence, candidate.player);
    defence.players[candidate.player].depth.durabilityRating = 8;
    defence.load.SeasonGames = 16;
    defence.load.SideGamesPlayed = 13;
    defence.load.GamesOwed[candidate.player] = static_cast<std::int16_t>(c.owed);
    // The spare roll, the debt's four, then every roll at its top.
    test::CountedDraws draws({test::kHigh, 0, 0, 0, 0}, test::kHigh);
    GameEnvironment env = MultiGameInjuryWithDraws(environment, draws);

    EXPECT_EQ(CheckMultiGameInjury(*game, env, candidate), c.hurt);
    EXPECT_EQ(game->injury.InjuryOnPlay, c.hurt);
  }
}

}  // namespace
}  // namespace fb
