/*
 * Checks how free agents are judged and picked: whether a player may be drafted under the league's
 * limits, what he is worth on offense, defense and special teams, and which one a team takes from
 * the pool. The agents come from one helper and are then varied field by field. ComputeAgentValues
 * fills the pool's value tables, and FindFreeAgent chooses from a pool so prepared. Both the
 * values and the picks can depend on the shared random generator, so tests that need exact or
 * repeatable results script the draws or seed it first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "office/AgentValues.h"
#include "office/DraftBoard.h"
#include "store/RandomDraw.h"

namespace fb {
namespace {

// The season is kept in one byte as years since 1850, so 1990 is stored as 140. The agent starts
// in the pool, and a test that wants him elsewhere overwrites teamNumber.
PlayerBlock AgentValuesTestAgent(const char* offense, const char* defense = "", const char* special = "") {
  PlayerBlock a;
  a.player.teamNumber = kInPoolTeamNumber;
  a.player.age = 25;
  a.player.offensePosition = offense;
  a.player.defensePosition = defense;
  a.player.specialTeamsPosition = special;
  a.depth.durabilityRating = 6;
  a.realSeason.games = 16;
  a.realSeason.seasonYearByte = 1990 - 1850;
  return a;
}

TEST(DraftEligibility, TheLeaguesLimitsIncludeTheirEnds) {
  struct Case {
    const char* what;
    int team, age, year;
    int minAge, maxAge, minYear, maxYear;
    bool eligible;
  };
  // A maximum of 0 sets no limit: in "exactly the oldest" maxYear is 0, yet a 1990 season passes.
  // Limits that are set include their own value, so age 30 passes a maximum of 30 and 31 fails.
  const Case cases[] = {
      {"no limits", 255, 25, 1990, 0, 99, 0, 9999, true},
      {"drafted", 0, 25, 1990, 0, 99, 0, 9999, false},
      {"on a team", 7, 25, 1990, 0, 0, 0, 0, false},
      {"exactly the oldest", 255, 30, 1990, 0, 30, 0, 0, true},
      {"a year too old", 255, 31, 1990, 0, 30, 0, 0, false},
      {"too young", 255, 21, 1990, 22, 0, 0, 0, false},
      {"exactly the last season", 255, 25, 1990, 0, 0, 0, 1990, true},
      {"a season too late", 255, 25, 1991, 0, 0, 0, 1990, false},
      {"a season too early", 255, 25, 1979, 0, 0, 1980, 0, false},
  };
  for (const Case& c : cases) {
    PlayerBlock a = AgentValuesTestAgent("WR");
    a.player.teamNumber = static_cast<std::uint8_t>(c.team);
    a.player.age = static_cast<std::uint8_t>(c.age);
    a.realSeason.seasonYearByte = static_cast<std::uint8_t>(c.year - 1850);
    LeagueRulesRecord rules;
    rules.DraftAgeMinimum = static_cast<std::int16_t>(c.minAge);
    rules.DraftAgeMaximum = static_cast<std::int16_t>(c.maxAge);
    rules.DraftYearMinimum = static_cast<std::int16_t>(c.minYear);
    rules.DraftYearMaximum = static_cast<std::int16_t>(c.maxYear);
    EXPECT_EQ(IsDraftEligible(a, rules), c.eligible) << c.what;
  }
}

TEST(ComputeAgentValue, HandSetAgents) {
  PlayerBlock kicker = AgentValuesTestAgent("", "", "K");
  kicker.realSeason.fieldGoalsAttempted = 25;
  kicker.realSeason.fieldGoalsMade = 20;
  kicker.realSeason.extraPointsAttempted = 40;
  kicker.realSeason.extraPointsMade = 40;
  kicker.realSeason.longestFieldGoal = 55;
  // One is added to the attempts before dividing: 20 of 25 field goals count as 20/26 and 40 of 40
  // extra points as 40/41. That gives about 46.15 + 14.63 + 5 = 65.79.
  EXPECT_NEAR(ComputeAgentValue(kicker).special, 20.0 / 26 * 60 + 40.0 / 41 * 15 + 5, 1e-9);
  EXPECT_EQ(ComputeAgentValue(kicker).offense, 0);
  EXPECT_EQ(ComputeAgentValue(kicker).defense, 0);

  PlayerBlock punter = AgentValuesTestAgent("", "", "P");
  punter.realSeason.punts = 10;
  punter.realSeason.puntingYards = 440;
  // The punts are raised by one as well, so 440 yards over 10 punts average 440/11 = 40, not 44,
  // and the result is 28.
  EXPECT_NEAR(ComputeAgentValue(punter).special, 40.0 * 1.4 * 0.5, 1e-9);

  PlayerBlock guard = AgentValuesTestAgent("G", "DT");
  guard.ratings.runBlockRating = 6;
  guard.ratings.passBlockRating = 5;
  guard.ratings.totalDefenseRating = 7;
  guard.realSeason.interceptions = 10;
  guard.realSeason.sacks = 20;
  {
    // The script fixes the random part of both figures, which come to 56.6 on offense and 78.5 on
    // defense. A single call supplies both, because a second call would need draws of its own.
    const double draws[] = {0.2, 0.6, 0.5};
    ScopedRandomScript script(draws);
    const AgentValue v = ComputeAgentValue(guard);
    EXPECT_NEAR(v.offense, (6 * 1.02 + 5) / 2 * 10 + 3 + 1 - 3, 1e-9);
    EXPECT_NEAR(v.defense, 70 + 3 + 2 + 1 + 2.5, 1e-9);
  }

  // A back who did nothing is still worth the floor.
  PlayerBlock back = AgentValuesTestAgent("RB");
  back.realSeason.rushingAttempts = 10;
  back.realSeason.fumbles = 5;
  EXPECT_EQ(ComputeAgentValue(back).offense, 1);
}

TEST(ComputeAgentValues, AgentsOutOfThePoolAreWorthNothing) {
  FreeAgentPoolTables pool;
  // Ratings that keep the worth above the random swing of the figure.
  PlayerBlock agent = AgentValuesTestAgent("G", "DT");
  agent.ratings.runBlockRating = 5;
  agent.ratings.passBlockRating = 5;
  agent.ratings.totalDefenseRating = 5;
  pool.agents = {agent, agent};
  // The two agents are copies, so the team number alone can account for any difference in their
  // values.
  pool.agents[0].player.teamNumber = 0;
  ComputeAgentValues(pool);
  EXPECT_EQ(pool.AgentOffenseValue[0], 0);
  EXPECT_EQ(pool.AgentDefenseValue[0], 0);
  EXPECT_GT(pool.AgentOffenseValue[1], 0);
  EXPECT_GT(pool.AgentDefenseValue[1], 0);
}

FreeAgentPoolTables MixedPool() {
  FreeAgentPoolTables pool;
  const char* offense[] = {"QB", "RB", "WR", "TE", "C", "G-T", "OL", "", "", "RB-WR"};
  const char* defense[] = {"", "", "", "", "", "", "", "CB", "DL", "LB"};
  for (int i = 0; i < 30; ++i) {
    // Positions repeat every ten agents and the kicking job every seven, so agent 7 is both a CB
    // and a K. The two rows with no offense position have a defense position, which leaves nobody
    // without one.
    PlayerBlock a = AgentValuesTestAgent(offense[i % 10], defense[i % 10], i % 7 == 0 ? "K" : "");
    a.player.age = static_cast<std::uint8_t>(21 + i % 15);
    a.realSeason.passAttempts = static_cast<std::int16_t>(100 + 13 * i);
    a.realSeason.completions = static_cast<std::int16_t>(60 + 7 * i);
    a.realSeason.passingYards = static_cast<std::int16_t>(800 + 90 * i);
    a.realSeason.rushingAttempts = static_cast<std::int16_t>(20 + 9 * i);
    a.realSeason.rushingYards = static_cast<std::int16_t>(80 + 41 * i);
    a.realSeason.receptions = static_cast<std::uint8_t>(5 + 3 * i);
    a.realSeason.receivingYards = static_cast<std::int16_t>(60 + 37 * i);
    a.realSeason.fieldGoalsAttempted = static_cast<std::uint8_t>(i);
    a.realSeason.fieldGoalsMade = static_cast<std::uint8_t>(i * 3 / 4);
    a.ratings.runBlockRating = static_cast<std::uint8_t>(2 + i % 6);
    a.ratings.passBlockRating = static_cast<std::uint8_t>(3 + i % 5);
    a.ratings.totalDefenseRating = static_cast<std::uint8_t>(1 + i % 9);
    pool.agents.push_back(a);
  }
  // Seeding here gives each call the same value tables. It also resets the shared generator, so a
  // test that needs a certain sequence has to seed again after building the pool.
  SeedRandom(21);
  ComputeAgentValues(pool);
  return pool;
}

TEST(FindFreeAgent, ASeededPickIsRepeatable) {
  const FreeAgentPoolTables pool = MixedPool();
  const auto roster = std::make_unique<RosterBlocks>();
  std::array<std::uint8_t, 11> priorities{};
  priorities.fill(5);
  const LeagueRulesRecord rules;
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    SeedRandom(seed);
    const AgentPick first = FindFreeAgent(pool, *roster, 7, priorities, rules);
    // The first search may have used up draws, so the generator has to be put back before the
    // second can be compared with it.
    SeedRandom(seed);
    const AgentPick second = FindFreeAgent(pool, *roster, 7, priorities, rules);
    EXPECT_EQ(first.BestAgent, second.BestAgent);
    EXPECT_EQ(first.BestAgentValue, second.BestAgentValue);
    ASSERT_GE(first.BestAgent, 1);
    EXPECT_GT(first.BestAgentValue, 0);
  }
}

TEST(FindFreeAgent, NobodyAvailableLeavesNoPick) {
  const auto roster = std::make_unique<RosterBlocks>();
  std::array<std::uint8_t, 11> priorities{};
  priorities.fill(5);
  LeagueRulesRecord rules;
  SeedRandom(5);
  EXPECT_EQ(FindFreeAgent(FreeAgentPoolTables{}, *roster, 7, priorities, rules).BestAgent, 0);
  // The youngest agent in MixedPool is 21, so a maximum age of 20 rules out all thirty.
  rules.DraftAgeMaximum = 20;
  const AgentPick none = FindFreeAgent(MixedPool(), *roster, 7, priorities, rules);
  EXPECT_EQ(none.BestAgent, 0);
  EXPECT_EQ(none.BestAgentValue, 0);
}

// Only the eligible are ever chosen, whoever else the pool holds.
TEST(FindFreeAgent, ThePickIsAlwaysEligible) {
  FreeAgentPoolTables pool = MixedPool();
  // The value tables were filled while these agents were still in the pool and are not recomputed,
  // so a good value alone must not get an agent picked.
  for (std::size_t i = 0; i < pool.agents.size(); i += 2) pool.agents[i].player.teamNumber = 0;
  const auto roster = std::make_unique<RosterBlocks>();
  std::array<std::uint8_t, 11> priorities{};
  priorities.fill(5);
  const LeagueRulesRecord rules;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    SeedRandom(seed);
    const AgentPick pick = FindFreeAgent(pool, *roster, 7, priorities, rules);
    ASSERT_GE(pick.BestAgent, 1);
    // BestAgent counts from 1, with 0 for no pick. The agents left in the pool have odd indexes 1,
    // 3, 5, which are picks 2, 4, 6.
    EXPECT_EQ(pick.BestAgent % 2, 0) << seed;
  }
}

}  // namespace
}  // namespace fb
