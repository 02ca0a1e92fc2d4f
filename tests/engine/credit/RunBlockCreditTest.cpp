#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/credit/RunBlockCredit.h"
#include "store/PositionCodes.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/PreparedLeague.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

using test::FixturePlayer;

GameEnvironment RunBlockWithDraws(const GameEnvironment& e, FormulaDraws& draws) {
  return GameEnvironment{
      e.program, e.league,           e.rules, e.era, e.parks, e.norms, e.host, e.computer, e.phases, e.snap, draws,
      e.tallies, e.alternateRatings, e.prompt};
}

std::unique_ptr<Game> MakeRunGame(const char* call, const char* direction) {
  auto game = test::MakeFixtureGame();
  game->offense.OffenseFormation = 1;
  game->offense.OffensivePlayCall = call;
  game->offense.PlayDirection = direction;
  game->offense.BallCarrier = FixturePlayer("Dunmore");  // slot 1
  game->result.PlayKind = kPlayKindRun;
  return game;
}

// The fixture line, left to right: Pike (run block 8), Stroud 9, Vance 8,
// Tate 8, Quill 7; Ealing (4) is the other back, Marsh (6) the tight end.
// A draw of r picks the first slot whose running total exceeds r.
struct DrawCase {
  const char* call;
  const char* direction;
  int rollOf;  // the total the draw is taken over, which the case checks
  int roll;
  const char* credited;
};

// Big hole weights on a sweep right: Ealing 40, Marsh 30, then the line
// Pike 90 x 0.1 + 3, Stroud 105 + 3, Vance 90 x 0.5 + 3, Tate 90 x 1.5 + 3,
// Quill 75 x 3 + 3 (totals 40, 70, 82, 190, 238, 376, 604); on a dive
// Pike 36 + 3, Stroud 105 + 3, Vance 135 + 3, Tate 135 + 3, Quill 30 + 3
// (109, 217, 355, 493, 526); a trap in no direction has no factors (535).
const DrawCase kDraws[] = {
    {"SWEEP", "R", 604, 39, "Ealing"}, {"SWEEP", "R", 604, 40, "Marsh"},  {"SWEEP", "R", 604, 81, "Pike"},
    {"SWEEP", "R", 604, 82, "Stroud"}, {"SWEEP", "R", 604, 376, "Quill"}, {"SWEEP", "R", 604, 604, ""},
    {"DIVE", "L", 526, 108, "Pike"},   {"DIVE", "L", 526, 109, "Stroud"}, {"DIVE", "L", 526, 525, "Quill"},
    {"TRAP", "", 535, 534, "Quill"},
};

TEST(RunBlockDraw, RunningTotalsFollowTheCallAndDirection) {
  test::TestEnvironment t;
  for (const DrawCase& c : kDraws) {
    auto game = MakeRunGame(c.call, c.direction);
    test::CountedDraws draws({test::RollOf(c.roll, c.rollOf)});
    GameEnvironment env = RunBlockWithDraws(t.Env(), draws);
    FindBigHoleBlocker(*game, env);
    const std::string credited =
        game->result.BigHoleBy > 0 ? game->Side(1).players[game->result.BigHoleBy].player.fullName : "";
    EXPECT_EQ(credited.substr(0, credited.find(',')), c.credited) << c.call << " " << c.direction << " r=" << c.roll;
    EXPECT_EQ(draws.Taken(), 1u);
  }
}

// Stuffed-run weights on a dive: Ealing 8, Marsh 6, Pike 40 x 0.4 + 3,
// Stroud 30 + 3, Vance and Tate 40 x 1.5 + 3, Quill 50 x 0.4 + 3 (totals 8,
// 14, 33, 66, 129, 192, 215). Low rating draws halve every blocker rated 7
// or more: the line then totals 23.5, 40, 71.5, 103, 114.5.
TEST(RunBlockDraw, StrongBlockersAreHalvedOnAStuffedRunAndSixInTenChargeNobody) {
  struct Case {
    double ratingDraw;
    int rollOf;
    double chargeDraw;
    const char* charged;
  };
  const Case cases[] = {{test::kHigh, 215, test::kHigh, "Vance"},
                        {0.0, 114, test::kHigh, "Tate"},
                        {test::kHigh, 215, test::RollOf(60, 100), ""},
                        {test::kHigh, 215, test::RollOf(61, 100), "Vance"}};
  test::TestEnvironment t;
  for (const Case& c : cases) {
    auto game = MakeRunGame("DIVE", "L");
    std::vector<double> script(11, c.ratingDraw);
    script.push_back(test::RollOf(100, c.rollOf));
    script.push_back(c.chargeDraw);
    test::CountedDraws draws(script);
    GameEnvironment env = RunBlockWithDraws(t.Env(), draws);
    FindBadRunBlocker(*game, env);
    const int charged = game->result.BadRunBy;
    const std::string name = charged > 0 ? game->Side(1).players[charged].player.fullName : "";
    EXPECT_EQ(name.substr(0, name.find(',')), c.charged) << c.ratingDraw << " " << c.chargeDraw;
    EXPECT_EQ(draws.Taken(), script.size());
  }
}

TEST(RunBlockDraw, TheCarrierAndReceiversAtBlockingSlotsAreNeverCredited) {
  test::TestEnvironment t;
  // As the texts read, and as the side packs its positions for a game.
  for (const bool coded : {false, true}) {
    auto game = MakeRunGame("OFFTACKLE", "L");
    // A tight end who plays wide receiver stands at the tight-end slot.
    game->Side(1).offenseLineups[1][5] = FixturePlayer("Orr");
    if (coded) CodePlayerPositions(game->Side(1));
    SeedRandom(41);
    std::map<int, int> credited;
    for (int i = 0; i < 2000; ++i) {
      FindBigHoleBlocker(*game, t.Env());
      ++credited[game->result.BigHoleBy];
      FindBadRunBlocker(*game, t.Env());
      ++credited[game->result.BadRunBy];
    }
    EXPECT_EQ(credited.count(FixturePlayer("Dunmore")), 0u) << coded;
    EXPECT_EQ(credited.count(FixturePlayer("Orr")), 0u) << coded;
    EXPECT_EQ(credited.count(FixturePlayer("Archer")), 0u) << coded;
    EXPECT_EQ(credited.count(FixturePlayer("Hale")), 0u) << coded;
    // Off tackle left leans on the left tackle, not the right one.
    EXPECT_GT(credited[FixturePlayer("Pike")], 5 * credited[FixturePlayer("Quill")]) << coded;
  }
}

// Stuffed runs between two demo teams: six in ten charge nobody.
TEST(RunBlockPlausibility, MostStuffedRunsChargeNobody) {
  test::PreparedLeague league;
  auto game = std::make_unique<Game>();
  ASSERT_TRUE(league.LoadFirstSnap(*game));
  GameEnvironment& env = league.Env();
  game->result.PlayKind = kPlayKindRun;
  game->offense.BallCarrier = game->Side(1).offenseLineups[1][1];
  const char* calls[][2] = {{"DIVE", ""}, {"SWEEP", "R"}, {"OFFTACKLE", "L"}, {"TRAP", "R"}, {"PITCH", "L"}};
  SeedRandom(2017);
  constexpr int kRuns = 10000;
  int nobody = 0;
  for (int i = 0; i < kRuns; ++i) {
    game->offense.OffensivePlayCall = calls[i % 5][0];
    game->offense.PlayDirection = calls[i % 5][1];
    FindBadRunBlocker(*game, env);
    if (game->result.BadRunBy == 0) ++nobody;
  }
  EXPECT_GE(nobody, kRuns * 55 / 100);
  EXPECT_LE(nobody, kRuns * 65 / 100);
}

}  // namespace
}  // namespace fb
