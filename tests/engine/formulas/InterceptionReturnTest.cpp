// Interception returns with scripted draws: which draws each branch takes,
// how the touchdown, long and ordinary returns end, the end zone, the late
// touchdown of a long return and the end of a half.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/formulas/InterceptionReturn.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"

namespace fb {
namespace {

using test::FixtureSlot;

using test::CountedDraws;
using test::kHigh;
using test::RollOf;

std::uint8_t SeasonByte(int year) { return static_cast<std::uint8_t>(year - kSeasonYearByteBase); }

// Side 2 defends in its 4-3; Moss, a corner in place 8, has picked off the
// pass. His real season: 3 interceptions for 45 yards, all three returned
// for scores, the longest 40 yards.
struct ReturnFixture {
  ReturnFixture() {
    game->situation.Quarter = 1;
    game->situation.ClockSeconds = 900;
    game->offense.OffensivePlayCall = "MEDIUM";
    game->Defense().team.seasonYear = 2017;
    Returner("Moss", 2017);
    Place(80, 10);
  }

  void Returner(const char* lastName, int year) {
    game->result.Interceptor = FixtureSlot(lastName);
    PlayerStatLine& real = Line(StatsKindCode::RealSeason);
    real.seasonYearByte = SeasonByte(year);
    real.interceptions = 3;
    real.interceptionReturnYards = 45;
    real.interceptionReturnTouchdowns = 3;
    real.longestInterceptionReturn = 40;
    Line(StatsKindCode::ReplaySeason) = PlayerStatLine{};
    Line(StatsKindCode::CurrentGame) = PlayerStatLine{};
  }

  PlayerStatLine& Line(StatsKindCode set) { return PlayerStats(game->Defense(), set, game->result.Interceptor); }

  // The distance to a score is depth - spot + 100.
  void Place(int ballSpot, int interceptionDepth) {
    game->situation.BallSpot = ballSpot;
    game->result.InterceptionDepth = interceptionDepth;
  }

  // `prefix` draws at the top of their range, then `tail`, then the top
  // again up to `total`, the number of draws the return must take.
  double Run(int prefix, const std::vector<double>& tail, std::size_t total, double average) {
    std::vector<double> script(static_cast<std::size_t>(prefix), kHigh);
    script.insert(script.end(), tail.begin(), tail.end());
    if (script.size() < total) script.resize(total, kHigh);
    ScopedRandomScript scripted(script);
    CountedDraws draws;
    game->situation.TouchdownFlag = true;  // the return sets it afresh
    const double yards = ComputeInterceptionReturnYards(*game, average, 0, draws);
    EXPECT_EQ(scripted.Remaining(), 0U);
    EXPECT_EQ(draws.Taken(), total);
    return yards;
  }

  std::unique_ptr<Game> game = test::MakeFixtureGame();
};

// 30 yards from a score, the touchdown share is at its ceiling of 50: draws
// 1..50 of the return draw score, 51..100 are long returns. Before the
// return draw the steps take 20 draws: two for the share cut, one each for
// the reach and the distance tests, two for the averages, one distance row,
// one coin and one short-route roll, four for the take-backs, the due-score
// real, the used-up roll, the far real, the spark roll and three ceilings.
constexpr int kShortDrawsBefore = 20;

TEST(InterceptionReturnDrawTest, ScoreAndLongReturnsThirtyYardsOut) {
  struct Case {
    const char* name;
    int defenseYear;
    std::vector<double> tail;  // from the return draw on
    double want;
    bool wantTouchdown;
    std::size_t wantDraws;  // the end zone roll and the late-score rolls follow
  };
  const std::vector<Case> cases{
      {"touchdown draw", 2017, {RollOf(50, 100)}, 30, true, 26},
      {"long return", 2017, {RollOf(51, 100), RollOf(12, 30)}, 12, false, 27},
      {"long return to the goal", 2017, {RollOf(100, 100), RollOf(30, 30)}, 30, true, 27},
      // 27 yards is more than 1 + 25, and 3 yards short is less than 7 + 6:
      // a late score on one coin in two for a modern defence...
      {"late score, modern defence",
       2017,
       {RollOf(60, 100), RollOf(27, 30), kHigh, RollOf(1, 15), kHigh, kHigh, RollOf(1, 2)},
       30,
       true,
       27},
      {"no late score, modern defence",
       2017,
       {RollOf(60, 100), RollOf(27, 30), kHigh, RollOf(1, 15), kHigh, kHigh, RollOf(2, 2)},
       27,
       false,
       27},
      // ...and on one roll in four for a defence older than 1980 + the roll.
      {"late score, older defence",
       1990,
       {RollOf(60, 100), RollOf(27, 30), kHigh, RollOf(1, 15), kHigh, kHigh, RollOf(1, 4)},
       30,
       true,
       27},
      {"no late score, older defence",
       1990,
       {RollOf(60, 100), RollOf(27, 30), kHigh, RollOf(1, 15), kHigh, kHigh, RollOf(2, 4)},
       27,
       false,
       27},
      // 26 yards is not more than 1 + 25: no late score on any coin.
      {"not long enough for a late score",
       2017,
       {RollOf(60, 100), RollOf(26, 30), kHigh, RollOf(1, 15), kHigh, kHigh, RollOf(1, 2)},
       26,
       false,
       27},
  };
  for (const Case& c : cases) {
    ReturnFixture f;
    f.game->Defense().team.seasonYear = static_cast<std::int16_t>(c.defenseYear);
    EXPECT_EQ(f.Run(kShortDrawsBefore, c.tail, c.wantDraws, 15), c.want) << c.name;
    EXPECT_EQ(f.game->situation.TouchdownFlag, c.wantTouchdown) << c.name;
  }
}

// No return counts with under 30 seconds left in the second quarter, the
// fourth or an overtime period.
TEST(InterceptionReturnDrawTest, EndOfAHalfTakesTheReturnBack) {
  struct Case {
    int quarter;
    int seconds;
    double want;
  };
  const std::vector<Case> cases{{2, 29, 0}, {2, 30, 30}, {4, 5, 0}, {5, 29, 0}, {3, 5, 30}, {1, 5, 30}};
  for (const Case& c : cases) {
    ReturnFixture f;
    f.game->situation.Quarter = c.quarter;
    f.game->situation.ClockSeconds = c.seconds;
    EXPECT_EQ(f.Run(kShortDrawsBefore, {RollOf(1, 100)}, 26, 15), c.want) << c.quarter << " " << c.seconds;
    EXPECT_EQ(f.game->situation.TouchdownFlag, c.want > 0) << c.quarter << " " << c.seconds;
  }
}

// Caught 3 yards deep in the end zone at the 5: 103 yards to go, a
// touchdown share cut to the ceiling of 10 for returns that far, and 19
// draws before the return draw (two distance rows are drawn, one ceiling).
constexpr int kEndZoneDrawsBefore = 19;

TEST(InterceptionReturnDrawTest, EndZoneCatchesAndOrdinaryReturns) {
  struct Case {
    const char* name;
    std::vector<double> tail;  // from the return draw on
    double want;
    bool wantTouchdown;
    std::size_t wantDraws;
  };
  // A scoring draw takes the end zone roll and four late-score rolls after
  // it; an ordinary one first its mean's roll of 5, its own draw, the cut
  // and two coins.
  const std::vector<Case> cases{
      // A scoring draw from the end zone stays there seven times in ten.
      {"scoring draw, downed in the end zone", {RollOf(10, 100), RollOf(7, 10)}, 0, false, 25},
      {"scoring draw, brought out", {RollOf(10, 100), RollOf(8, 10)}, 103, true, 25},
      // Expected 10.6 yards against a tenth of the returns scoring from 103
      // yards out: the ordinary mean is negative, the bound 2m + 1 rounds to
      // -11 and the draw gives -10..1.
      {"ordinary return of a negative mean, top draw", {kHigh, kHigh, kHigh}, 0, false, 30},
      {"ordinary return of a negative mean, one yard", {kHigh, kHigh, 0.0}, 1, false, 30},
      {"one yard, taken back on a coin", {kHigh, kHigh, 0.0, kHigh, RollOf(1, 2)}, 0, false, 30},
      {"one yard, cut on the hundred roll", {kHigh, kHigh, 0.0, RollOf(50, 100)}, 0, false, 30},
  };
  for (const Case& c : cases) {
    ReturnFixture f;
    f.Place(5, 8);
    EXPECT_EQ(f.Run(kEndZoneDrawsBefore, c.tail, c.wantDraws, 10), c.want) << c.name;
    EXPECT_EQ(f.game->situation.TouchdownFlag, c.wantTouchdown) << c.name;
  }
}

// The expected return by the returner's place, before the seasons move it:
// a lineman's at most 5, a linebacker's at least 3, anybody else's at least
// 8, also a player the defensive lineup does not show. From 2000 a
// linebacker's is raised and scaled up further.
TEST(InterceptionReturnDrawTest, ExpectedReturnByPlace) {
  struct Case {
    const char* returner;  // Drake a tackle, Grant an outside linebacker, Moss a corner
    int year;
    double average;
    double leagueAdjust;
    double want;
  };
  const std::vector<Case> cases{
      {"Drake", 1990, 30, 0, 5}, {"Drake", 1990, 2, 0, 1.6},    {"Grant", 1990, 1, 0, 3},
      {"Grant", 1990, 10, 1, 9}, {"Moss", 1990, 5, 0, 8},       {"Moss", 1990, 20, 1, 17},
      {"Pike", 1990, 5, 0, 8},   {"Grant", 2017, 10, 0, 19.61}, {"Moss", 2017, 10, 0, 10.6},
  };
  for (const Case& c : cases) {
    ReturnFixture f;
    f.Returner(c.returner, c.year);
    SeedRandom(7);
    GameDraws draws;
    double average = c.average;
    ComputeInterceptionReturnYards(*f.game, average, c.leagueAdjust, draws);
    EXPECT_NEAR(average, c.want, 1e-9) << c.returner << " " << c.year << " " << c.average;
  }
}

}  // namespace
}  // namespace fb
