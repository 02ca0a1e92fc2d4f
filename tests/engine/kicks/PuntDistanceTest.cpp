// The distance of a punt from the punter's average, with scripted draws.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameEnvironment.h"
#include "engine/kicks/PuntDistance.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

using test::kHigh;
using test::RollOf;

// Side 1 punts deep from its own 20 (`BallSpot` 80) on fourth down in fair
// weather. Umber, its punter, averaged 42 yards on 80 punts in 1985; the era
// table and the league's correction are neutral unless a test sets them.
struct PuntFixture {
  test::TestEnvironment environment;
  EraTables era;
  std::unique_ptr<Game> game = test::MakeFixtureGame();
  int umber = test::FixtureSlot("Umber");

  PuntFixture() {
    environment.era = &era;
    for (int side = 1; side <= 2; ++side) game->Side(side).roles.punter = static_cast<std::uint8_t>(umber);
    PlayerStatLine& real = Punter().realSeason;
    real.punts = 80;
    real.puntingYards = 3360;
    GameSituation& s = game->situation;
    s.BallSpot = 80;
    s.Down = 4;
    s.PlayIndex = 6;
    game->offense.OffensivePlayCall = "PUNTDEEP";
    game->weather.Temperature = 60;
  }

  PlayerBlock& Punter() { return game->Side(1).players[umber]; }
};

struct Kick {
  int yards = 0;
  double base = 0;  // as the routine leaves the caller's figure
  std::size_t draws = 0;
};

// Without `rest` the script must cover every draw: anything past it comes
// from the program's generator and shows in the count.
Kick Punt(PuntFixture& f, const std::vector<double>& script, double base = 42,
          std::optional<double> rest = std::nullopt) {
  test::CountedDraws draws(script, rest);
  const double yards = ComputePuntDistance(*f.game, f.environment.Env(), draws, base);
  return {static_cast<int>(yards), base, draws.Taken()};
}

// The three weather draws before the kind: no cold.
const std::vector<double> kFairWeather{kHigh, kHigh, kHigh};

std::vector<double> Join(std::vector<double> a, const std::vector<double>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A 1935 punter's expected distance is 38 whatever his base, the weather or
// the kind, and over many punts from deep in his own half he averages it.
TEST(PuntDistanceTest, PunterOf1935AveragesThirtyEight) {
  struct Case {
    std::string call;
    double base;
    char wind;
    int tempo;
  };
  const std::vector<Case> cases{
      {"PUNTDEEP", 42, '+', 0}, {"PUNTPOOCH", 30, '-', 1}, {"PUNTSIDELINE", 55, '+', 2}, {"PUNTQUICK", 20, '-', 0}};
  for (const Case& c : cases) {
    PuntFixture f;
    f.Punter().realSeason.seasonYearByte = 1935 - kSeasonYearByteBase;
    f.game->offense.OffensivePlayCall = c.call;
    f.game->weather.WindSpeed = 15;
    f.game->weather.WindDirection = c.wind;
    f.game->situation.Tempo = c.tempo;
    Punt(f, {}, c.base, 0.5);
    EXPECT_DOUBLE_EQ(f.game->kick.ExpectedPuntDistance, 38) << c.call;
    EXPECT_DOUBLE_EQ(f.game->log.PlayExpectedPuntDistance[7], 38) << c.call;
    EXPECT_EQ(f.game->log.PlayKindTrace[7], kPlayKindPunt) << c.call;
  }

  PuntFixture f;
  f.Punter().realSeason.seasonYearByte = 1935 - kSeasonYearByteBase;
  f.game->situation.BallSpot = 70;
  LocalDraws draws(1935);
  double total = 0;
  constexpr int kPunts = 4000;
  for (int i = 0; i < kPunts; ++i) {
    double base = 45;
    total += ComputePuntDistance(*f.game, f.environment.Env(), draws, base);
  }
  EXPECT_NEAR(total / kPunts, 38, 0.6);
}

// Everything before the draw shapes the expected distance: era, tempo, the
// free kick, the 1965 season, the floor of 20, wind, cold, the kind and the
// usage penalty (which follows the kind).
TEST(PuntDistanceTest, ExpectedDistanceAdjustments) {
  struct Case {
    const char* what;
    std::function<void(PuntFixture&)> setUp;
    std::vector<double> script;  // draws up to the expected figure
    double want;
    double base = 42;
  };
  const auto none = [](PuntFixture&) {};
  const auto call = [](const char* c) { return [c](PuntFixture& f) { f.game->offense.OffensivePlayCall = c; }; };
  const auto usage = [](int replayPunts, int exemption) {
    return [=](PuntFixture& f) {
      f.environment.rules.SpecialTeamsUsagePenalties = 1;
      f.environment.rules.PuntingSeasonUsage = static_cast<std::uint8_t>(exemption);
      f.Punter().replaySeason.punts = static_cast<std::uint8_t>(replayPunts);
    };
  };
  const std::vector<double> sidelineKept = Join(kFairWeather, {kHigh, kHigh, kHigh, kHigh});
  const std::vector<double> sidelineCut =
      Join(kFairWeather, {RollOf(1, 2), RollOf(1, 10), RollOf(1, 2), RollOf(1, 10)});
  const std::vector<Case> cases{
      {"deep", none, kFairWeather, 45},
      {"own era 40 against 44",
       [](PuntFixture& f) {
         f.era.puntAvg.At(1, 1985) = 40;
         f.game->matchups.EraNormYardsPerPunt = 44;
       },
       kFairWeather, 49},
      {"season before 1910 reads 2010",
       [](PuntFixture& f) {
         f.Punter().realSeason.seasonYearByte = 1905 - kSeasonYearByteBase;
         f.era.puntAvg.At(1, 2010) = 38;
         f.era.puntAvg.At(1, 1905) = 50;
         f.game->matchups.EraNormYardsPerPunt = 44;
       },
       kFairWeather, 51},
      {"league row above 2 reads 2",
       [](PuntFixture& f) {
         f.Punter().player.leagueOfOrigin = 3;
         f.era.puntAvg.At(2, 1985) = 36;
         f.game->matchups.EraNormYardsPerPunt = 44;
       },
       kFairWeather, 53},
      {"hurry-up", [](PuntFixture& f) { f.game->situation.Tempo = 1; }, kFairWeather, 42 * 0.97 + 3},
      {"free kick", [](PuntFixture& f) { f.game->snap.SafetyFlag = true; }, kFairWeather, 58},
      {"1965", [](PuntFixture& f) { f.game->Side(1).team.seasonYear = 1965; }, kFairWeather, 48.6},
      {"floor of 20", none, kFairWeather, 23, 10},
      {"wind behind",
       [](PuntFixture& f) {
         f.game->weather.WindSpeed = 10;
         f.game->weather.WindDirection = '+';
       },
       kFairWeather, 52},
      {"wind against",
       [](PuntFixture& f) {
         f.game->weather.WindSpeed = 10;
         f.game->weather.WindDirection = '-';
       },
       kFairWeather, 38},
      {"bitter cold",
       [](PuntFixture& f) { f.game->weather.Temperature = 5; },
       {kHigh, kHigh, RollOf(1, 3)},
       42 * 0.81 + 3},
      {"cold, not bitter",
       [](PuntFixture& f) { f.game->weather.Temperature = 25; },
       {RollOf(20, 20), kHigh, RollOf(1, 3)},
       42 * 0.9 + 3},
      {"sideline", call("PUNTSIDELINE"), sidelineKept, 34.5},
      {"sideline, long kicker cut once", call("PUNTSIDELINE"), sidelineCut, 42, 60},
      {"sideline, long kicker cut twice", call("PUNTSIDELINE"), sidelineCut, 46, 80},
      {"pooch", call("PUNT-POOCH"), kFairWeather, 30},
      {"quick kick on fourth down", call("PUNTQUICK"), kFairWeather, 30},
      {"quick kick on third down",
       [](PuntFixture& f) {
         f.game->offense.OffensivePlayCall = "PUNTQUICK";
         f.game->situation.Down = 3;
       },
       kFairWeather, 38},
      {"quick kick against an early defence, held below the base",
       [](PuntFixture& f) {
         f.game->offense.OffensivePlayCall = "PUNTQUICK";
         f.game->situation.Down = 3;
         f.game->Side(2).players[f.umber].realSeason.seasonYearByte = 1939 - kSeasonYearByteBase;
       },
       kFairWeather, 41},
      {"quick kick at least 20", call("PUNTQUICK"), kFairWeather, 20, 25},
      {"usage far past his season", usage(250, 0), kFairWeather, 45 * 0.8},
      {"usage twice his season", usage(200, 0), kFairWeather, 45 * 0.84},
      {"usage past his season", usage(85, 0), kFairWeather, 45 * 0.92},
      {"usage exempt by his punts", usage(250, 8), kFairWeather, 45},
  };
  for (const Case& c : cases) {
    PuntFixture f;
    c.setUp(f);
    test::CountedDraws draws(c.script, 0.5);
    double base = c.base;
    ComputePuntDistance(*f.game, f.environment.Env(), draws, base);
    EXPECT_NEAR(f.game->kick.ExpectedPuntDistance, c.want, 1e-9) << c.what;
  }
}

// The draw around k = Int(b + u): long punts, shanks (which may also shake
// the caller's figure), the wider rows and the common one with its rounding.
TEST(PuntDistanceTest, DrawRows) {
  struct Case {
    const char* what;
    std::vector<double> draw;  // from u on
    int want;
    double wantBase;
  };
  const std::vector<Case> cases{
      {"long punt", {0.5, RollOf(1, 100), RollOf(30, 61), kHigh, kHigh, kHigh}, 75, 45},
      {"shank", {0.5, RollOf(2, 100), RollOf(10, 21), kHigh, kHigh}, 35, 45},
      {"shank that shakes the figure",
       {0.5, RollOf(2, 100), RollOf(10, 21), RollOf(1, 100), RollOf(3, 15), RollOf(8, 15), kHigh},
       35,
       50},
      {"short row", {0.5, RollOf(3, 100), RollOf(4, 10), RollOf(6, 10)}, 35, 45},
      {"long row", {0.5, RollOf(4, 100), RollOf(4, 10), RollOf(6, 10)}, 55, 45},
      {"wide row", {0.5, RollOf(5, 100), RollOf(2, 12), RollOf(9, 12)}, 52, 45},
      {"common row", {0.5, RollOf(51, 100), RollOf(2, 7), RollOf(5, 7), kHigh}, 48, 45},
      {"common row, spread", {0.5, RollOf(51, 100), RollOf(4, 7), RollOf(4, 7), RollOf(1, 5), 0.9, 0.1}, 49, 45},
      // 45 + 0.5 - 1 = 44.5 goes to the even 44.
      {"common row, half to even", {0.5, RollOf(51, 100), RollOf(4, 7), RollOf(4, 7), RollOf(1, 5), 0.1, 0.2}, 44, 45},
  };
  for (const Case& c : cases) {
    PuntFixture f;
    const std::vector<double> script = Join(Join(kFairWeather, c.draw), {kHigh, kHigh});
    const Kick k = Punt(f, script);
    EXPECT_EQ(k.yards, c.want) << c.what;
    EXPECT_DOUBLE_EQ(k.base, c.wantBase) << c.what;
    EXPECT_EQ(k.draws, script.size()) << c.what;
  }
}

// Long punts into the wind lose up to 20 yards; a long sideline punt or
// pooch is held to its own range.
TEST(PuntDistanceTest, LongPuntsHeldByWindAndKind) {
  struct Case {
    const char* call;
    char wind;
    std::vector<double> draw;  // from the long punt's 61 on
    int want;
  };
  const std::vector<Case> cases{
      {"PUNTDEEP", '-', {RollOf(30, 61), RollOf(5, 10), RollOf(12, 20), kHigh, kHigh}, 63},
      {"PUNTDEEP", '-', {RollOf(30, 61), RollOf(6, 10), kHigh, kHigh}, 75},
      {"PUNTSIDELINE", '+', {RollOf(30, 61), kHigh, RollOf(1, 10), RollOf(4, 10), kHigh}, 54},
      {"PUNTPOOCH", '+', {RollOf(30, 61), kHigh, kHigh, RollOf(1, 15), RollOf(7, 15)}, 47},
  };
  for (const Case& c : cases) {
    PuntFixture f;
    f.game->offense.OffensivePlayCall = c.call;
    f.game->weather.WindSpeed = 5;
    f.game->weather.WindDirection = c.wind;
    // The base is set so that every kind starts its draw from 45.
    const double base = std::string(c.call) == "PUNTDEEP" ? 42 : std::string(c.call) == "PUNTPOOCH" ? 57 : 52.5;
    const double windBase = c.wind == '-' ? base + 3.5 : base - 3.5;
    std::vector<double> script = kFairWeather;
    if (std::string(c.call) == "PUNTSIDELINE") script = Join(script, {kHigh, kHigh, kHigh, kHigh});
    script = Join(Join(script, {0.5, RollOf(1, 100)}), c.draw);
    script = Join(script, {kHigh, kHigh});
    const Kick k = Punt(f, script, windBase);
    EXPECT_EQ(k.yards, c.want) << c.call << " " << c.wind;
    EXPECT_EQ(k.draws, script.size()) << c.call << " " << c.wind;
  }
}

// After the draw: the sideline punt's 10-yard miss, the free kick's 10-yard
// least, the coffin corner, the deep punt to the goal line and the end zone.
TEST(PuntDistanceTest, WhereThePuntEnds) {
  struct Case {
    const char* what;
    const char* call;
    int spot;
    bool freeKick;
    double base;
    std::vector<double> script;
    int want;
  };
  const std::vector<double> sideline = Join(kFairWeather, {kHigh, kHigh, kHigh, kHigh});
  // k = 35 for a sideline punt from a base of 42, 45 for a deep one.
  const std::vector<double> common{0.5, RollOf(51, 100), RollOf(4, 7), RollOf(4, 7), kHigh};
  const std::vector<double> longRow{0.5, RollOf(4, 100), RollOf(10, 10), RollOf(10, 10)};
  const std::vector<Case> cases{
      {"sideline punt missing its spot", "PUNTSIDELINE", 80, false, 42,
       Join(Join(sideline, common), {RollOf(1, 10), kHigh}), 25},
      {"sideline coffin corner", "PUNTSIDELINE", 40, false, 42,
       Join(Join(sideline, longRow), {kHigh, RollOf(1, 15), RollOf(7, 10), kHigh, RollOf(3, 7)}), 37},
      {"sideline coffin corner missed", "PUNTSIDELINE", 40, false, 42,
       Join(Join(sideline, longRow), {kHigh, RollOf(1, 15), RollOf(8, 10), kHigh}), 40},
      {"deep coffin corner from beyond the 44", "PUNTDEEP", 50, false, 42,
       Join(Join(kFairWeather, longRow), {kHigh, RollOf(1, 15), kHigh, RollOf(4, 10), RollOf(6, 7)}), 44},
      {"deep punt from the 45 into the end zone", "PUNTDEEP", 44, false, 42,
       Join(Join(kFairWeather, longRow), {kHigh, RollOf(1, 15), kHigh, RollOf(4, 10)}), 44},
      {"deep punt inside the 30 reaches the goal line", "PUNTDEEP", 29, false, 42,
       Join(Join(kFairWeather, common), {kHigh, kHigh}), 29},
      {"free kick at least 10", "PUNTPOOCH", 80, true, 10,
       Join(kFairWeather, {0.5, RollOf(2, 100), RollOf(21, 21), kHigh, kHigh, kHigh, kHigh}), 10},
  };
  for (const Case& c : cases) {
    PuntFixture f;
    f.game->offense.OffensivePlayCall = c.call;
    f.game->situation.BallSpot = c.spot;
    f.game->snap.SafetyFlag = c.freeKick;
    const Kick k = Punt(f, c.script, c.base);
    EXPECT_EQ(k.yards, c.want) << c.what;
    EXPECT_EQ(k.draws, c.script.size()) << c.what;
  }
}

// The receiving team's let-roll choice and the punter's replay form move the
// figure after the expected distance is fixed; the caller keeps the result.
TEST(PuntDistanceTest, LetRollAndReplayForm) {
  struct Case {
    const char* what;
    bool letRoll;
    int replayYards;            // on 50 replay punts; 0 leaves the replay season empty
    std::vector<double> draws;  // after the weather
    double wantBase;
    bool bounce;
  };
  const std::vector<Case> cases{
      {"let roll", true, 0, {RollOf(2, 15), RollOf(5, 5)}, 53, false},
      {"let roll, bad bounce", true, 0, {RollOf(1, 15), RollOf(7, 15)}, 38, true},
      {"kicking well above his season", false, 2250, {0.9}, 43, false},
      {"a little above", false, 2150, {0.5}, 44.5, false},
      {"well below", false, 2050, {0.5, 0.2}, 47, false},
      {"a little below", false, 2050, {0.5, 0.5}, 45.5, false},
      {"on his form", false, 2100, {0.5, 0.5}, 45, false},
  };
  for (const Case& c : cases) {
    PuntFixture f;
    if (c.letRoll) f.game->kick.PuntReturnChoice = "LETROLL";
    if (c.replayYards > 0) {
      f.Punter().replaySeason.punts = 50;
      f.Punter().replaySeason.puntingYards = static_cast<std::int16_t>(c.replayYards);
    }
    f.game->kick.LetRollBadBounce = !c.bounce;
    test::CountedDraws draws(Join(kFairWeather, c.draws), 0.5);
    double base = 42;
    ComputePuntDistance(*f.game, f.environment.Env(), draws, base);
    EXPECT_DOUBLE_EQ(f.game->kick.ExpectedPuntDistance, 45) << c.what;
    EXPECT_DOUBLE_EQ(base, c.wantBase) << c.what;
    EXPECT_EQ(f.game->kick.LetRollBadBounce, c.bounce) << c.what;
  }
}

}  // namespace
}  // namespace fb
