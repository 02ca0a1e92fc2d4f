// The pass-yardage formula: the figures of a completion (previews, no draws)
// and the yards drawn for a live one with scripted draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/formulas/PassYardage.h"
#include "store/EraTable.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

using test::FixtureSlot;

constexpr int kSeason2017 = 2017;
using test::kHigh;
using test::RollOf;

// Scripted reals, then kHigh for ever; counts what it hands out.
class ScriptDraws final : public test::CountedDraws {
 public:
  explicit ScriptDraws(std::vector<double> script = {}) : CountedDraws(std::move(script), kHigh) {}
};

struct YardageFixture {
  YardageFixture() {
    test::TempFolder folder;
    LoadLeagueEraTable(folder.Path(), era);
    for (int s = 1; s <= 2; ++s) {
      PlaySide& side = game->Side(s);
      side.team.seasonYear = kSeason2017;
      for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
        PlayerStatLine& line = side.players[slot].realSeason;
        if (line.games == 0) continue;
        line.seasonYearByte = static_cast<std::uint8_t>(kSeason2017 - kSeasonYearByteBase);
        line.longestReception = static_cast<std::int16_t>(line.receptions > 0 ? 45 : 0);
        line.passingTouchdowns = static_cast<std::uint8_t>(line.passAttempts / 25);
        line.receivingTouchdowns = static_cast<std::uint8_t>(line.receptions / 10);
      }
    }
    league.era = &era;
    league.GameInProgress = true;
    GameSituation& s = game->situation;
    s.BallSpot = 70;
    s.Quarter = 1;
    s.ClockSeconds = 900;
    s.CoachControl = {' ', 'H', 'H', 'H', 'H'};
    s.PlayBoxState = PlayBoxCode::Offense;
    game->defense.DefensivePlayCall = "BASIC";
    game->defense.CoverageKind = "ZONE";
    game->snap.Passer = FixtureSlot("Archer");
    Target("Hale", 3);
    game->result.PassResult = "C";
  }

  void Target(const char* lastName, int formationSlot) {
    game->offense.BallCarrier = FixtureSlot(lastName);
    matchups.CarrierSlot = formationSlot;
  }

  PlayerStatLine& Real(const char* lastName) {
    return game->Side(1).players[FixtureSlot(lastName)].realSeason;
  }

  // The figures of the current call as a preview shows them.
  PassYardageFigures Preview() {
    game->modes.FormulaPreview = 1;
    PassYardageFigures out;
    LocalDraws draws;
    EXPECT_EQ(Yards(out, draws), 0);
    game->modes.FormulaPreview = 0;
    return out;
  }

  int Yards(PassYardageFigures& out, FormulaDraws& draws) {
    PassYardageInputs pass;
    pass.CompletionChance = 0.6;
    const PlayerStatLine& passer = game->Offense().players[game->snap.Passer].realSeason;
    const PlayerStatLine& target =
        game->Offense().players[game->offense.BallCarrier].realSeason;
    return ComputePassYardage(*game, {matchups, league}, pass, 1.0 * passer.passingYards / passer.completions,
                              target.longestReception, out, tallies, draws);
  }

  EraTables era;
  std::unique_ptr<Game> game = test::MakeFixtureGame();
  PassMatchupFigures matchups;
  PassLeagueFigures league;
  PassCalibrationTallies tallies;
};

TEST(PassYardageTest, SureScoresAndTheFade) {
  struct Case {
    const char* name;
    const char* call;
    const char* route;
    const char* target;
    int slot;
    int ballSpot;
    double wantTouchdownChance;
    double wantExpected;  // negative: not checked
    double wantDepth;     // negative: not checked
  };
  const std::vector<Case> cases{
      // A tight end at the 3 always scores, whatever else the figures say.
      {"tight end at the 3", "SHORT", "", "Marsh", 5, 3, 100, -1, -1},
      {"tight end at the 3, deep call", "MEDIUM", "CROSS", "Marsh", 5, 3, 100, -1, -1},
      // A fade is thrown to the end zone: the gain is the distance, the
      // catch five yards deep in it.
      {"fade at the 12", "SHORT", "FADE", "Hale", 3, 12, 100, 12, 17},
      {"fade at the 30", "MEDIUM", "FADE", "Ives", 4, 30, 100, 30, 35},
  };
  for (const Case& c : cases) {
    YardageFixture f;
    f.game->offense.OffensivePlayCall = c.call;
    f.game->offense.PassRoute = c.route;
    f.Target(c.target, c.slot);
    f.game->situation.BallSpot = c.ballSpot;
    const PassYardageFigures out = f.Preview();
    EXPECT_DOUBLE_EQ(out.TouchdownChance, c.wantTouchdownChance) << c.name;
    if (c.wantExpected >= 0) {
      EXPECT_DOUBLE_EQ(out.ExpectedPassYards, c.wantExpected) << c.name;
    }
    if (c.wantDepth >= 0) {
      EXPECT_DOUBLE_EQ(out.CatchDepth, c.wantDepth) << c.name;
    }
  }
}

// Two teams of different seasons: each one before 1990 moves the gain by
// 0.025 a year, years before 1960 counting as 1960.
TEST(PassYardageTest, MixedErasCountFrom1960) {
  auto expected = [](int offenseYear, int defenseYear) {
    YardageFixture f;
    f.game->offense.OffensivePlayCall = "MEDIUM";
    f.game->Side(1).team.seasonYear = offenseYear;
    f.game->Side(2).team.seasonYear = defenseYear;
    return f.Preview().ExpectedPassYards;
  };
  EXPECT_DOUBLE_EQ(expected(1950, 1955), expected(1950, 1950));
  EXPECT_DOUBLE_EQ(expected(1950, 1930), expected(1950, 1950));
  // 1950 against 1980: +0.75 for the offence's season, -0.25 for the
  // defence's.
  EXPECT_GT(expected(1950, 1980), expected(1950, 1950));
  EXPECT_LT(expected(1980, 1950), expected(1980, 1980));
}

// The no-huddle term of a preview counts only while the offence calls.
TEST(PassYardageTest, NoHuddleInAPreviewOnlyFromTheOffenceBox) {
  for (const auto& [box, applies] : {std::pair{PlayBoxCode::Offense, true}, std::pair{PlayBoxCode::Defense, false}}) {
    YardageFixture f;
    f.game->offense.OffensivePlayCall = "MEDIUM";
    f.game->situation.PlayBoxState = box;
    const double plain = f.Preview().ExpectedPassYards;
    f.game->offense.NoHuddle = true;
    const double hurried = f.Preview().ExpectedPassYards;
    if (applies) {
      EXPECT_GT(plain - hurried, 1) << static_cast<int>(box);
    } else {
      EXPECT_DOUBLE_EQ(plain, hurried) << static_cast<int>(box);
    }
  }
}

TEST(PassYardageTest, PreviewDrawsNothingAndLeavesTheGame) {
  YardageFixture f;
  f.game->offense.OffensivePlayCall = "LONG";
  f.game->situation.TouchdownFlag = true;
  f.game->modes.FormulaPreview = 1;
  PassYardageFigures out;
  ScriptDraws draws;
  EXPECT_EQ(f.Yards(out, draws), 0);
  EXPECT_EQ(draws.Taken(), 0U);
  EXPECT_TRUE(f.game->situation.TouchdownFlag);
  EXPECT_EQ(f.tallies.longCompletions, 0);
}

// Live completions with every draw at the top of its range, so that no
// one-in-n event happens unless the script says so.
TEST(PassYardageTest, DrawnYards) {
  struct Case {
    const char* name;
    const char* call;
    const char* route;
    const char* target;
    int slot;
    int ballSpot;
    std::int16_t longest;  // the target's longest catch; 0 keeps the fixture's
    // Reals for the last draws of the plain run, counted from its end.
    std::vector<double> tail;
    int tailFromEnd;
    int wantYards;
    bool wantTouchdown;
  };
  const std::vector<Case> cases{
      // Every touchdown draw scores for a tight end at the 3.
      {"tight end at the 3", "SHORT", "", "Marsh", 5, 3, 0, {}, 0, 3, true},
      // A 99-yard fade from the own 1 to a receiver whose longest reaches 60.
      {"fade from the own 1", "MEDIUM", "FADE", "Hale", 3, 99, 50, {}, 0, 99, true},
      // A pass batted back to the quarterback: 1 - 10 = -9 yards, no worse
      // than -3 in the end.
      {"batted at midfield", "DEFLECTQB", "", "Hale", 3, 50, 0, {RollOf(1, 10), RollOf(10, 10)}, 5, -3, false},
      // The same from the own 2 is no loss at all.
      {"batted at the own 2", "DEFLECTQB", "", "Hale", 3, 98, 0, {RollOf(1, 10), RollOf(10, 10)}, 5, 0, false},
      {"batted and caught",
       "DEFLECTQB",
       "",
       "Hale",
       3,
       70,
       0,
       {RollOf(5, 10), RollOf(5, 10), RollOf(1, 50), RollOf(20, 100)},
       5,
       20,
       false},
      // A pass tipped at the line: 3 + 5 - 10, the rolls taken in that order.
      {"tipped at the line",
       "DEFLECTL",
       "",
       "Hale",
       3,
       50,
       0,
       {RollOf(3, 10), RollOf(5, 5), RollOf(10, 10)},
       6,
       -2,
       false},
  };
  for (const Case& c : cases) {
    YardageFixture f;
    f.game->offense.OffensivePlayCall = c.call;
    f.game->offense.PassRoute = c.route;
    f.Target(c.target, c.slot);
    f.game->situation.BallSpot = c.ballSpot;
    if (c.longest != 0) f.Real(c.target).longestReception = c.longest;
    PassYardageFigures out;
    ScriptDraws plain;
    f.Yards(out, plain);
    std::vector<double> script(plain.Taken() - static_cast<std::size_t>(c.tailFromEnd), kHigh);
    script.insert(script.end(), c.tail.begin(), c.tail.end());
    f.game->situation.TouchdownFlag = false;
    ScriptDraws draws(script);
    EXPECT_EQ(f.Yards(out, draws), c.wantYards) << c.name;
    EXPECT_EQ(out.ResolvedYards, c.wantYards) << c.name;
    EXPECT_EQ(f.game->situation.TouchdownFlag, c.wantTouchdown) << c.name;
  }
}

// A receiver marked to stay in and block who still catches the ball: one
// time in two a short gain of 5 - 3 .. 5 - 1 replaces the drawn yards, its
// two rolls taken last and in that order.
TEST(PassYardageTest, ReceiverKeptInToBlockGainsLittle) {
  struct Case {
    const char* name;
    int formationSlot;
    std::vector<double> tail;
    int wantYards;
  };
  const std::vector<Case> cases{
      {"coin falls", 3, {RollOf(1, 2), RollOf(5, 5), RollOf(1, 3)}, 4},
      {"coin falls, smallest gain", 3, {RollOf(1, 2), RollOf(1, 5), RollOf(3, 3)}, -2},
  };
  for (const Case& c : cases) {
    YardageFixture f;
    f.game->offense.OffensivePlayCall = "MEDIUM";
    f.Target("Hale", c.formationSlot);
    f.game->offense.ExtraBlockerFlags[2] = 1;
    f.game->offense.ExtraBlockerPlayers[2] = f.game->offense.BallCarrier;
    PassYardageFigures out;
    ScriptDraws plain;
    const int drawn = f.Yards(out, plain);
    EXPECT_GT(drawn, 4) << c.name;  // the top coin keeps the drawn yards
    std::vector<double> script(plain.Taken() - 1, kHigh);
    script.insert(script.end(), c.tail.begin(), c.tail.end());
    ScriptDraws draws(script);
    EXPECT_EQ(f.Yards(out, draws), c.wantYards) << c.name;
    EXPECT_EQ(draws.Taken(), script.size()) << c.name;
  }
}

// The blitz terms of the mean gain: one figure with neither a corner nor a
// safety coming, and each one's own figure when they come, both added when
// both come.
TEST(PassYardageTest, CornerAndSafetyBlitzTermsAdd) {
  struct Case {
    const char* call;
    double neither, corner, safety;
  };
  const int blitzers = 2;
  const std::vector<Case> cases{
      {"SHORT", 0.3 * blitzers, 1, 2},
      {"MEDIUM", 0.5, 2, 3},
      {"LONG", 1.5, 3.5, 4},
      {"BOMB", 2.5, 4.5, 5},
  };
  for (const Case& c : cases) {
    auto expected = [&](bool corner, bool safety) {
      YardageFixture f;
      f.game->offense.OffensivePlayCall = c.call;
      f.game->situation.BallSpot = 99;
      f.game->defense.BlitzerCount = blitzers;
      f.game->defense.CornerbackBlitzing = corner;
      f.game->defense.SafetyBlitzing = safety;
      return f.Preview().ExpectedPassYards;
    };
    const double none = expected(false, false);
    EXPECT_NEAR(expected(true, false) - none, c.corner - c.neither, 1e-9) << c.call;
    EXPECT_NEAR(expected(false, true) - none, c.safety - c.neither, 1e-9) << c.call;
    EXPECT_NEAR(expected(true, true) - none, c.corner + c.safety - c.neither, 1e-9) << c.call;
  }
}

// In man coverage a defence with no spare back to help over the top gives up
// more scoring chance than one with some help, never less (the chance once
// fell to nothing for an average receiver).
TEST(PassYardageTest, NoSpareBackRaisesTheScoringChance) {
  for (const char* call : {"SHORT", "MEDIUM", "LONG"}) {
    for (int spot : {25, 40}) {
      const auto chance = [&](double help) {
        YardageFixture f;
        f.game->offense.OffensivePlayCall = call;
        f.game->defense.CoverageKind = "MAN";
        f.game->situation.BallSpot = spot;
        f.matchups.FreeBackHelp = help;
        return f.Preview().TouchdownChance;
      };
      EXPECT_GT(chance(0), chance(5)) << call << " from the " << spot;
    }
  }
}

// The catch's cap against the goal line: a cap that reaches the line keeps
// the scoring chance its figures give, one a yard short of it has none, and
// its cap is then set back to nine tenths of the distance.
TEST(PassYardageTest, ACapShortOfTheGoalLineLeavesNoScoringChance) {
  for (const char* call : {"SHORT", "MEDIUM"}) {
    const auto preview = [&](int spot) {
      YardageFixture f;
      f.game->offense.OffensivePlayCall = call;
      f.game->situation.BallSpot = spot;
      return f.Preview();
    };
    const double cap = preview(99).PassYardsCap;
    ASSERT_LT(cap, 98) << call;
    const int reach = static_cast<int>(std::floor(cap));
    const PassYardageFigures atTheLine = preview(reach);
    EXPECT_GT(atTheLine.TouchdownChance, 0) << call;
    EXPECT_DOUBLE_EQ(atTheLine.PassYardsCap, reach) << call;
    const PassYardageFigures short1 = preview(reach + 1);
    EXPECT_EQ(short1.TouchdownChance, 0) << call;
    EXPECT_DOUBLE_EQ(short1.PassYardsCap, 0.9 * (reach + 1)) << call;
  }
}

// Nobody to throw to, a passer without a pass and no formations: the
// figures stay finite and the yards within the field, in a preview and live.
TEST(PassYardageTest, EmptyPlacesAndFormationZero) {
  for (const char* call : {"SHORT", "MEDIUM", "LONG", "BOMB", "SCREEN", "HAILMARY", "SECONDARY"}) {
    YardageFixture f;
    f.game->offense.OffensivePlayCall = call;
    f.game->offense.OffenseFormation = 0;
    f.game->defense.DefenseFormation = 0;
    f.game->offense.BallCarrier = 0;
    f.matchups.CarrierSlot = 0;
    f.game->snap.Passer = 0;
    // The callers' figures for a passer without completions and a target
    // without catches.
    PassYardageInputs pass;
    PassYardageFigures preview;
    LocalDraws own;
    f.game->modes.FormulaPreview = 1;
    EXPECT_EQ(ComputePassYardage(*f.game, {f.matchups, f.league}, pass, 7, 0, preview, f.tallies, own), 0);
    f.game->modes.FormulaPreview = 0;
    EXPECT_TRUE(std::isfinite(preview.ExpectedPassYards)) << call;
    EXPECT_TRUE(std::isfinite(preview.CatchDepth)) << call;
    EXPECT_TRUE(std::isfinite(preview.TouchdownChance)) << call;
    PassYardageFigures out;
    SeedRandom(5);
    GameDraws draws;
    const int yards = ComputePassYardage(*f.game, {f.matchups, f.league}, pass, 7, 0, out, f.tallies, draws);
    EXPECT_GE(yards, -3) << call;
    EXPECT_LE(yards, f.game->situation.BallSpot) << call;
  }
}

// Tallies of long completions and of touchdown passes by length.
TEST(PassYardageTest, TalliesCountLongCompletionsAndScores) {
  YardageFixture f;
  f.game->offense.OffensivePlayCall = "MEDIUM";
  f.game->offense.PassRoute = "FADE";
  f.Real("Hale").longestReception = 50;
  f.game->situation.BallSpot = 99;
  PassYardageFigures out;
  ScriptDraws draws;
  EXPECT_EQ(f.Yards(out, draws), 99);
  EXPECT_EQ(f.tallies.longCompletions, 1);
  EXPECT_EQ(f.tallies.touchdownPasses[3], 1);
  EXPECT_EQ(f.tallies.touchdownPasses[2], 0);

  YardageFixture g;
  g.game->offense.OffensivePlayCall = "SHORT";
  g.Target("Marsh", 5);
  g.game->situation.BallSpot = 3;
  ScriptDraws again;
  EXPECT_EQ(g.Yards(out, again), 3);
  EXPECT_EQ(g.tallies.touchdownPasses[1], 1);
  EXPECT_EQ(g.tallies.touchdownPasses[2], 1);
  EXPECT_EQ(g.tallies.longCompletions, 0);
}

// The yards read the batch in place for as many draws as they may take, so
// no completion may take more: one that did would read past the batch.
// Reals near 0 fire the one-in-n rules of the rare paths far more often than
// in play.
TEST(PassYardageTest, NoCompletionTakesMoreDrawsThanTheYardsReadInPlace) {
  constexpr double kReals[] = {0.0, 0.0, 0.0, 0.2, 0.5, 0.8, kHigh};
  LocalDraws pick(11);
  std::size_t most = 0;
  for (const char* call : {"SHORT", "MEDIUM", "LONG", "BOMB", "SCREEN", "HAILMARY", "DEFLECTL", "DEFLECTQB"}) {
    for (const char* route : {"", "SLANT", "CROSS", "FLAT", "LADDER", "QUICK"}) {
      for (int spot : {5, 30, 62, 95}) {
        YardageFixture f;
        f.game->offense.OffensivePlayCall = call;
        f.game->offense.PassRoute = route;
        f.game->situation.BallSpot = spot;
        f.game->situation.Down = 4;
        f.game->situation.YardsToGo = 8;
        f.game->situation.CoachControl = {' ', 'C', 'C', 'C', 'C'};
        const int target = f.game->offense.BallCarrier;
        for (int k = 1; k <= 5; ++k) f.game->defense.DoubledReceivers[k] = target;
        f.game->offense.ExtraBlockerFlags[1] = 1;
        f.game->offense.ExtraBlockerPlayers[1] = target;
        for (int trial = 0; trial < 12; ++trial) {
          std::vector<double> script(200);
          for (double& r : script) r = kReals[pick.Roll(static_cast<std::int16_t>(std::size(kReals))) - 1];
          PassYardageFigures out;
          ScriptDraws draws(script);
          f.Yards(out, draws);
          most = std::max(most, draws.Taken());
        }
      }
    }
  }
  EXPECT_LE(most, kMostPassYardDraws);
  // The walk reaches the long paths, not only the common ones.
  EXPECT_GT(most, 60U);
}

}  // namespace
}  // namespace fb
