/*
 * Checks the salary worked out from a player's ratings, season figures and the era averages.
 * Helpers build a block for a position and an era table, and Salary runs the computation on a copy
 * and returns the amount. Tests that look at what else the computation writes, such as corrected
 * ratings or the salary marker, call ComputePlayerSalary on a block or side of their own. Expected
 * amounts are whole numbers with the fraction cut off, so 6941.18 is paid as 6941.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "store/PlaySide.h"
#include "team/PlayerSalary.h"

namespace fb {
namespace {

// A season byte of 0 is outside the paid seasons and reads the 2006 figures.
constexpr int kDefaultYear = 2006;

// Fills league 1 for the default year alone; a test of another season has to add that season's
// figures itself.
EraTables SimpleEra() {
  EraTables era;
  era.games.At(1, kDefaultYear) = 16;
  era.yardsPerRush.At(1, kDefaultYear) = 4;
  era.completionPct.At(1, kDefaultYear) = 60;
  era.yardsPerCompletion.At(1, kDefaultYear) = 11.5;
  era.interceptionPct.At(1, kDefaultYear) = 3;
  era.sackPct.At(1, kDefaultYear) = 6.5;
  return era;
}

// Durability 10 gives the factor 20 / 17 that the expected amounts below are built on; changing it
// here shifts them.
PlayerBlock Player(std::string offense, std::string defense = "", std::string special = "") {
  PlayerBlock b;
  b.player.offensePosition = std::move(offense);
  b.player.defensePosition = std::move(defense);
  b.player.specialTeamsPosition = std::move(special);
  b.depth.durabilityRating = 10;
  return b;
}

PlayerBlock Lineman(int runBlock, int passBlock, int durability = 10) {
  PlayerBlock b = Player("G");
  b.ratings.runBlockRating = static_cast<std::uint8_t>(runBlock);
  b.ratings.passBlockRating = static_cast<std::uint8_t>(passBlock);
  b.depth.durabilityRating = static_cast<std::uint8_t>(durability);
  return b;
}

// Works on a copy, so a test can price one block twice with a field changed in between. Ratings
// corrected by the computation are lost to the caller.
int Salary(PlayerBlock b, const EraTables& era = SimpleEra()) {
  ComputePlayerSalary(b, era);
  return b.player.salary;
}

// The weighed value is R x f, with f = R / 83 held between 0.8 and 1.1. A 1960 rating first gains
// 4.8, so 80 becomes 84.8 and 84.8 x 84.8 / 83 = 86.64; the later seasons here use the rating as
// it is.
TEST(PlayerSalary, PasserRatingAsTheSalaryWeighsIt) {
  const struct {
    double rating;
    int year;
    double weighed;
  } cases[] = {
      {80, 1960, 86.64},  // R = 84.8, f = 84.8 / 83
      {83, 2008, 83},     // f = 1
      {100, 2010, 110},   // f limited to 1.1
      {60, 2009, 48},     // f limited to 0.8
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(SalaryPasserRating(c.rating, c.year), c.weighed, 0.005) << c.rating << " in " << c.year;
  }
}

// Coverage pay goes on top of the minimum of 350: 50, 125 and 300 for coverage 1, 2 and 3.
// Durability d scales by (10 + d) / 17, with a further cut at 4 and 1: 5900 x 14 / 17 x 0.9 =
// 4372.9, paid as 4372.
TEST(PlayerSalary, MinimumDurabilityAndCoverage) {
  const struct {
    const char* what;
    PlayerBlock player;
    int coverage;
    int salary;
  } cases[] = {
      {"nothing to pay for", Player(""), 0, kMinimumSalary},
      {"minimum plus top coverage", Player(""), 3, 650},
      {"minimum plus coverage 1", Player(""), 1, 400},
      {"minimum plus coverage 2", Player(""), 2, 475},
      // Z = 10: 750 x 7 + 100 x 3.5 + 150 x 2 = 5900.
      {"lineman, durability 10", Lineman(10, 10), 0, 6941},     // x 20 / 17
      {"lineman, durability 4", Lineman(10, 10, 4), 0, 4372},   // x 14 / 17 x 0.9
      {"lineman, durability 1", Lineman(10, 10, 1), 0, 1908},   // x 11 / 17 x 0.5
      {"low lineman, durability 1", Lineman(4, 4, 1), 0, 350},  // halved below the minimum first
  };
  for (auto c : cases) {
    c.player.profile.coverageRating = static_cast<std::uint8_t>(c.coverage);
    EXPECT_EQ(Salary(c.player), c.salary) << c.what;
  }
}

// Z is the mean of the two blocking ratings: once 14 is zeroed, (0 + 10) / 2 = 5. The base rating
// of 14 must be cleared too, while the 5 beside it stays.
TEST(PlayerSalary, LinemanBlockingAboveThirteenIsZeroedAndStored) {
  PlayerBlock b = Lineman(14, 10);
  b.player.baseBlockingRatings = {14, 5};
  ComputePlayerSalary(b, SimpleEra());
  EXPECT_EQ(b.ratings.runBlockRating, 0);
  EXPECT_EQ(b.ratings.passBlockRating, 10);
  EXPECT_EQ(b.player.baseBlockingRatings[0], 0);
  EXPECT_EQ(b.player.baseBlockingRatings[1], 5);
  EXPECT_EQ(b.player.salary, 1764);  // Z = 5: 1500 x 20 / 17
  EXPECT_EQ(b.depth.salaryMarker, 1);
}

TEST(PlayerSalary, PenaltyTendencyByPosition) {
  const struct {
    const char* offense;
    const char* defense;
    const char* mark;
    double factor;
  } cases[] = {
      {"G", "", "-", 0.93},  {"C-G", "", "+", 1.07}, {"T", "", "+", 1.09},
      {"OL", "", "-", 0.91}, {"C", "", "+", 1.03},   {"G", "", "", 1.0},
  };
  // "C-G" moves by the guard's 0.07, not the centre's 0.03. A guard marked "-" gets 1500 x 0.93 x
  // 20 / 17 = 1641.2, so 1641. The tiny addition before the floor keeps a whole product from
  // dropping by one through rounding error.
  for (const auto& c : cases) {
    PlayerBlock b = Lineman(5, 5);
    b.player.offensePosition = c.offense;
    b.player.penaltyTendency = c.mark;
    // Z = 5: 1500 before the durability factor of 20 / 17.
    EXPECT_EQ(Salary(b), static_cast<int>(std::floor(1500 * c.factor * 20 / 17 + 1e-9))) << c.offense << c.mark;
  }
}

TEST(PlayerSalary, KickerWithoutPositionsIgnoresTheMark) {
  PlayerBlock kicker = Player("", "", "K");
  kicker.realSeason.fieldGoalsAttempted = 30;
  kicker.realSeason.fieldGoalsMade = 25;
  kicker.realSeason.longestFieldGoal = 55;
  kicker.realSeason.extraPointsAttempted = 40;
  kicker.realSeason.extraPointsMade = 40;
  const int plain = Salary(kicker);
  kicker.player.penaltyTendency = "+";
  EXPECT_EQ(Salary(kicker), plain);
  // Without this the two salaries could be equal just because both were raised to the minimum.
  EXPECT_GT(plain, kMinimumSalary);
}

TEST(PlayerSalary, DualPositionsPaidForWhatTheyDidMore) {
  auto dual = [](const char* position, int receptions, int passAttempts) {
    PlayerBlock b = Player(position);
    b.realSeason.games = 16;
    b.realSeason.receptions = static_cast<std::uint8_t>(receptions);
    b.realSeason.receivingYards = 480;
    b.realSeason.passAttempts = static_cast<std::int16_t>(passAttempts);
    b.realSeason.completions = static_cast<std::int16_t>(passAttempts / 2);
    b.realSeason.passingYards = static_cast<std::int16_t>(passAttempts * 6);
    return b;
  };
  // 300 passes outweigh 40 catches and 10 do not. Each equality is paired with an inequality
  // against the other position, which proves that the two positions pay differently for these
  // figures.
  EXPECT_EQ(Salary(dual("QB-WR", 40, 300)), Salary(dual("QB", 40, 300)));
  EXPECT_NE(Salary(dual("QB-WR", 40, 300)), Salary(dual("WR", 40, 300)));
  EXPECT_EQ(Salary(dual("QB-WR", 40, 10)), Salary(dual("WR", 40, 10)));
  EXPECT_NE(Salary(dual("QB-WR", 40, 10)), Salary(dual("QB", 40, 10)));
}

TEST(PlayerSalary, WorkedSeasons) {
  // A 1960 quarterback: rating 84.4, R x f = 95.86, u = 900 / 650, band 65
  // (533 attempts over 16 games), plus 400 / 3 x 16 / 12.
  EraTables era = SimpleEra();
  era.games.At(1, 1960) = 12;
  era.completionPct.At(1, 1960) = 50;
  era.yardsPerCompletion.At(1, 1960) = 13;
  // The passer rating of these figures is (1.5 + 1.125 + 1 + 1.4375) / 6 x 100 = 84.375, taken as
  // 84.4. League and season byte must match the era entries filled above, where 12 games turn 400
  // attempts into 533 over 16.
  PlayerBlock qb = Player("QB");
  qb.player.leagueOfOrigin = 1;
  qb.realSeason.seasonYearByte = 1960 - kSeasonYearByteBase;
  qb.realSeason.games = 12;
  qb.realSeason.passAttempts = 400;
  qb.realSeason.completions = 240;
  qb.realSeason.passingYards = 3000;
  qb.realSeason.passingTouchdowns = 20;
  qb.realSeason.interceptionsThrown = 15;
  EXPECT_EQ(Salary(qb, era), 10359);

  // A 2006 running back: 1000 yards on 250 carries, 8 touchdowns, 30
  // catches for 240 yards, run block 2.
  PlayerBlock rb = Player("RB");
  rb.realSeason.games = 16;
  rb.realSeason.rushingAttempts = 250;
  rb.realSeason.rushingYards = 1000;
  rb.realSeason.rushingTouchdowns = 8;
  rb.realSeason.receptions = 30;
  rb.realSeason.receivingYards = 240;
  rb.realSeason.receivingTouchdowns = 1;
  rb.ratings.runBlockRating = 2;
  EXPECT_EQ(Salary(rb), 5409);
}

// Net yards take off the returns and 20 per touchback: 3600 - 300 - 100 = 3200, and 3200 / 80.1 =
// 39.95 stays just under 40. With 3800 yards the net is 42.4.
TEST(PlayerSalary, LongPuntingBonusStartsAboveFortyNet) {
  auto punter = [](int yards) {
    PlayerBlock b = Player("", "", "P");
    b.realSeason.punts = 80;
    b.realSeason.puntingYards = static_cast<std::int16_t>(yards);
    b.realSeason.puntReturnYardsAllowed = 300;
    b.realSeason.puntTouchbacks = 5;
    return b;
  };
  EXPECT_EQ(Salary(punter(3600)), kMinimumSalary);  // n = 3200 / 80.1, no bonus: 329 raised to 350
  EXPECT_EQ(Salary(punter(3800)), 475);             // n = 3400 / 80.1 with the bonus
}

TEST(PlayerSalary, ZeroFiguresNeverGiveAnInfiniteSalary) {
  // An era table with nothing in it, and extra points made without attempts.
  PlayerBlock all = Player("RB", "LB", "K");
  all.realSeason.games = 16;
  all.realSeason.rushingAttempts = 200;
  all.realSeason.rushingYards = 900;
  all.realSeason.receptions = 20;
  all.realSeason.receivingYards = 200;
  all.realSeason.sacks = 3;
  all.realSeason.interceptions = 2;
  all.realSeason.extraPointsMade = 30;
  all.ratings.totalDefenseRating = 7;
  const int withEmptyEra = Salary(all, EraTables{});
  EXPECT_GE(withEmptyEra, kMinimumSalary);
  EXPECT_LT(withEmptyEra, 100000);

  PlayerBlock kicker = Player("", "", "K");
  kicker.realSeason.extraPointsMade = 30;
  // Extra points made without attempts must pay the same as 30 made from 30.
  const int noAttempts = Salary(kicker);
  kicker.realSeason.extraPointsAttempted = 30;
  EXPECT_EQ(noAttempts, Salary(kicker));
}

TEST(PlayerSalary, SideSlotOutsideTheRosterChangesNothing) {
  PlaySide side;
  for (int slot : {0, kMaxPlayerSlot + 1}) ComputePlayerSalary(side, slot, SimpleEra());
  for (const PlayerBlock& b : side.players) {
    EXPECT_EQ(b.player.salary, 0);
    EXPECT_EQ(b.depth.salaryMarker, 0);
  }
  // A valid slot does get paid, so the zeros above come from the slot check.
  ComputePlayerSalary(side, 5, SimpleEra());
  EXPECT_EQ(side.players[5].player.salary, kMinimumSalary);
}

}  // namespace
}  // namespace fb
