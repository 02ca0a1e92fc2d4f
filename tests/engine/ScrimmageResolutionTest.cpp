// The run and pass of a scrimmage snap on a generated league: what watching
// may and may not change, and what every resolved throw leaves behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Game.h"
#include "engine/PlayBox.h"
#include "engine/ScrimmageResolution.h"
#include "engine/formulas/FumbleChance.h"
#include "engine/snap/SecondReceiver.h"
#include "store/RandomDraw.h"
#include "support/PreparedLeague.h"

namespace fb {
namespace {

struct ResolutionFixture {
  ResolutionFixture() {
    // The pass formula itself reads the mode when audibles are allowed.
    league.rules.AudiblesPerHalf = 0;
    loaded = league.LoadFirstSnap(base);
  }

  // The base snap with `call`, in instant mode or watched.
  std::unique_ptr<Game> Snap(const std::string& call, bool instant) const {
    auto game = std::make_unique<Game>(base);
    game->modes.InstantMode = instant;
    game->offense.OffensivePlayCall = call;
    const bool pass = call != "OFFTACKLE" && call != "DIVE" && call != "BADSNAP" && call != "TAKESAFETY";
    game->result.PlayKind = pass ? kPlayKindPass : kPlayKindRun;
    game->offense.PassRoute = pass && call != "SCREEN" ? "SLANT" : "";
    game->offense.BallCarrier = base.Side(1).offenseLineups[1][pass ? 3 : 1];
    return game;
  }

  // The snap's resolution as the driver asks for it.
  void Resolve(Game& game) {
    GameEnvironment& env = league.Env();
    GameFlow flow(game, env);
    if (game.result.PlayKind == kPlayKindPass) {
      ResolvePassInSnap(flow, PassThrow::First);
      if (game.result.PassResult == "S") {
        ChooseSecondReceiver(game, env);
        ResolvePassInSnap(flow, PassThrow::Secondary);
      }
      if (game.result.PassResult == "R") {
        game.offense.OffensivePlayCall = "SCRAMBLE";
        game.result.PlayKind = kPlayKindRun;
      }
    }
    if (game.result.PlayKind == kPlayKindRun) ResolveRunInSnap(flow);
  }

  test::PreparedLeague league;
  Game base;
  bool loaded = false;
};

// What a snap decided, for comparing two resolutions of it.
std::vector<std::string> Facts(const Game& g) {
  const PlayResult& r = g.result;
  return {g.offense.OffensivePlayCall,
          r.PassResult,
          std::to_string(r.PlayYards),
          r.FumbleState,
          std::to_string(r.Tackler),
          std::to_string(r.Interceptor),
          std::to_string(r.InterceptionDepth),
          std::to_string(r.InterceptionReturnYards),
          std::to_string(r.Sacker),
          std::to_string(r.PassDeflector),
          std::to_string(r.PasserHurried),
          std::to_string(r.HurryCredited),
          std::to_string(r.BadThrow),
          std::to_string(r.PassDropped),
          std::to_string(r.BattedAtLine),
          std::to_string(r.BigHoleBy),
          std::to_string(r.BadRunBy),
          std::to_string(g.offense.BallCarrier)};
}

TEST(ScrimmageResolution, WatchingMeasuresTheDefenceWithoutChangingThePlay) {
  ResolutionFixture f;
  ASSERT_TRUE(f.loaded);
  const int play = f.base.situation.PlayIndex + 1;
  for (const std::string call : {"OFFTACKLE", "SHORT", "LONG", "SCREEN"}) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
      auto instant = f.Snap(call, true);
      SeedRandom(seed);
      f.Resolve(*instant);
      const double nextAfterInstant = RandomReal();

      auto watched = f.Snap(call, false);
      SeedRandom(seed);
      f.Resolve(*watched);
      EXPECT_EQ(RandomReal(), nextAfterInstant) << call << " seed " << seed << ": the same draws were taken";
      EXPECT_EQ(Facts(*watched), Facts(*instant)) << call << " seed " << seed;

      EXPECT_EQ(instant->log.RunCallEffects[play], (std::array<double, 4>{})) << "instant mode measures nothing";
      EXPECT_EQ(instant->log.PassCallEffects[play], (std::array<double, 5>{}));
    }
  }
}

TEST(ScrimmageResolution, ComparisonFillsTheCallEffectsOfItsKind) {
  ResolutionFixture f;
  ASSERT_TRUE(f.loaded);
  const int play = f.base.situation.PlayIndex + 1;
  // A defence that differs from the plain one, so the comparison has
  // something to measure.
  f.base.defense.DefensivePlayCall = "GOALLINE";
  f.base.defense.CoverageKind = "MAN";
  f.base.defense.LinePlay = "INSIDE";

  auto run = f.Snap("OFFTACKLE", false);
  SeedRandom(7);
  f.Resolve(*run);
  EXPECT_NE(run->log.RunCallEffects[play], (std::array<double, 4>{}));
  EXPECT_EQ(run->log.PassCallEffects[play], (std::array<double, 5>{}));

  auto pass = f.Snap("SHORT", false);
  SeedRandom(7);
  f.Resolve(*pass);
  EXPECT_NE(pass->log.PassCallEffects[play], (std::array<double, 5>{}));
}

// The previews of one thread share one scratch copy of the game: each must
// see its own game alone, whatever the preview before it left there.
TEST(ScrimmageResolution, EachPreviewSeesOnlyItsOwnGame) {
  ResolutionFixture f;
  ASSERT_TRUE(f.loaded);
  auto plain = f.Snap("SHORT", false);
  auto stacked = f.Snap("SHORT", false);
  stacked->defense.DefensivePlayCall = "GOALLINE";
  stacked->defense.CoverageKind = "MAN";
  stacked->defense.LinePlay = "INSIDE";
  const GameEnvironment& env = f.league.Env();
  const auto figures = [&env](const Game& game) {
    const PassOutcomeFigures pass = PreviewPass(game, env, "SHORT");
    const RunPreviewFigures run = PreviewRun(game, env);
    return std::vector<double>{pass.CompletionPercent, pass.InterceptionPercent, pass.yardage.ExpectedPassYards,
                               run.ExpectedGain, static_cast<double>(run.GainChance)};
  };

  std::vector<double> stackedAlone;
  std::thread([&] { stackedAlone = figures(*stacked); }).join();
  const std::vector<double> plainFirst = figures(*plain);
  ASSERT_NE(plainFirst, stackedAlone) << "the two defences must differ for the check to mean anything";
  EXPECT_EQ(figures(*stacked), stackedAlone);
  EXPECT_EQ(figures(*plain), plainFirst);
}

TEST(ScrimmageResolution, EveryThrowEndsSettled) {
  ResolutionFixture f;
  ASSERT_TRUE(f.loaded);
  int intercepted = 0;
  int brokenUp = 0;
  for (const std::string call : {"SHORT", "MEDIUM", "LONG", "BOMB", "SCREEN", "HAILMARY"}) {
    for (std::uint64_t seed = 1; seed <= 150; ++seed) {
      auto g = f.Snap(call, true);
      g->situation.BallSpot = call == "HAILMARY" ? 45 : 70;
      SeedRandom(seed);
      f.Resolve(*g);
      const PlayResult& r = g->result;
      const std::string where = call + " seed " + std::to_string(seed);
      ASSERT_NE(r.PassResult, "S") << where;
      if (r.PassResult == "R") {
        EXPECT_EQ(g->offense.BallCarrier, g->snap.Passer) << where;
      }
      if (r.PassResult == "I") {
        ++intercepted;
        EXPECT_NE(r.Interceptor, 0) << where;
        EXPECT_LE(r.InterceptionDepth, g->situation.BallSpot + 9) << where;
        if (call == "HAILMARY") {
          EXPECT_GE(r.InterceptionDepth, 35) << where;
          EXPECT_LE(r.InterceptionDepth, 54) << where;
        }
      }
      if (r.PassBrokenUp != 0) {
        ++brokenUp;
        EXPECT_NE(r.PassDeflector, 0) << where << ": a break-up names its defender";
        EXPECT_FALSE(r.PassDropped) << where;
      }
      EXPECT_FALSE(r.PassDropped && r.BadThrow) << where;
      EXPECT_FALSE(r.HurryCredited && !r.PasserHurried) << where;
    }
  }
  EXPECT_GT(intercepted, 0);
  EXPECT_GT(brokenUp, 0);
}

TEST(ScrimmageResolution, FumbleOfARunIsDecidedByItsCall) {
  ResolutionFixture f;
  ASSERT_TRUE(f.loaded);
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    auto badSnap = f.Snap("BADSNAP", true);
    SeedRandom(seed);
    f.Resolve(*badSnap);
    EXPECT_EQ(badSnap->result.FumbleState, "Y") << seed;

    auto safety = f.Snap("TAKESAFETY", true);
    SeedRandom(seed);
    f.Resolve(*safety);
    EXPECT_EQ(safety->result.FumbleState, "N") << seed;
  }
}

// The fumble check keeps its defenders' takeaway sums for the men of each
// side's lineup within one run of the play box's loop, where nothing writes
// their real seasons. Another man in the lineup, the next run after an edit
// while the loop waited, a game copied over the one read and a check outside
// the loop must each weigh the men as a game that remembers nothing.
TEST(ScrimmageResolution, FumbleChanceWeighsTheDefendersOfEachSnap) {
  ResolutionFixture f;
  ASSERT_TRUE(f.loaded);
  // The chance shown for a watched run.
  const auto chance = [&](Game& g) {
    SeedRandom(1);
    f.Resolve(g);
    return g.log.PlayAnalysisFigures[g.situation.PlayIndex + 1][4];
  };
  const auto lineupOf = [](Game& g) -> FormationLineup& {
    return g.Defense().defenseLineups[std::clamp(g.defense.DefenseFormation, 1, kDefenseFormationCount)];
  };
  // Every defender forces and recovers as many as the check counts.
  const auto takeaways = [&](Game& g) {
    for (int k = 1; k <= kFormationSlotCount; ++k) {
      PlayerStatLine& line = g.Defense().players[lineupOf(g)[k]].realSeason;
      line.forcedFumbles = 25;
      line.fumblesRecovered = 20;
    }
  };
  // A bench man with many takeaways of his own takes place 9.
  const auto sendInBench = [&](Game& g) {
    FormationLineup& lineup = lineupOf(g);
    int bench = 1;
    while (std::find(lineup.begin() + 1, lineup.end(), bench) != lineup.end()) ++bench;
    g.Defense().players[bench].realSeason.forcedFumbles = 25;
    g.Defense().players[bench].realSeason.fumblesRecovered = 20;
    lineup[9] = static_cast<std::uint8_t>(bench);
  };
  struct Case {
    const char* what;
    std::function<void(Game&)> change;
  };
  const Case cases[] = {
      {"another man in the lineup", [&](Game& g) { sendInBench(g); }},
      {"another man after another formation",
       [&](Game& g) {
         // The first formation's sums stay kept while the second is played.
         const int first = g.defense.DefenseFormation;
         g.defense.DefenseFormation = first == 1 ? 2 : 1;
         chance(g);
         g.defense.DefenseFormation = first;
         sendInBench(g);
       }},
      {"the next run",
       [&](Game& g) {
         takeaways(g);
         g.platoons.checkMemos = {};
       }},
      {"a game copied over",
       [&](Game& g) {
         Game other = g;
         takeaways(other);
         g = other;
       }},
      {"outside the loop",
       [&](Game& g) {
         g.flow.LoopRunning = false;
         takeaways(g);
       }},
  };
  for (const Case& c : cases) {
    auto game = f.Snap("OFFTACKLE", false);
    game->flow.LoopRunning = true;
    chance(*game);
    // Copies take runs of their own, and each check keeps its sums over the
    // last: the changed game is checked first, while its own are kept.
    Game unchanged = *game;
    c.change(*game);
    Game fresh = *game;
    const double changed = chance(*game);
    EXPECT_EQ(changed, chance(fresh)) << c.what;
    EXPECT_NE(changed, chance(unchanged)) << c.what << " leaves the chance as it was";
  }
}

// One set of inputs serves every fumble check of a thread: nothing a check
// for one man reads may stay behind for the next, one for nobody included.
TEST(ScrimmageResolution, FumbleChanceOfNobodyKeepsNothingOfTheManBefore) {
  ResolutionFixture f;
  ASSERT_TRUE(f.loaded);
  auto game = f.Snap("OFFTACKLE", false);
  GameEnvironment& env = f.league.Env();
  const int carrier = game->offense.BallCarrier;
  PlayerStatLine& line = game->Offense().players[carrier].realSeason;
  line.fumbles = 12;
  line.rushingAttempts = 40;
  const double nobody = PreviewFumbleChance(*game, env, 0, kFumbleRunPlay);
  const double fumbler = PreviewFumbleChance(*game, env, carrier, kFumbleRunPlay);
  ASSERT_NE(fumbler, nobody);
  EXPECT_EQ(PreviewFumbleChance(*game, env, 0, kFumbleRunPlay), nobody);
  EXPECT_EQ(PreviewFumbleChance(*game, env, carrier, kFumbleRunPlay), fumbler);
}

}  // namespace
}  // namespace fb
