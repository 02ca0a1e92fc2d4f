/*
 * Checks which agents may be drafted, given the age and season limits in the league rules. Each
 * case builds a player block and a rules record with small helpers and asks IsDraftEligible about
 * the pair.
 */
#include <gtest/gtest.h>

#include "office/DraftBoard.h"
#include "office/FreeAgentPool.h"

namespace fb {
namespace {

PlayerBlock AgentOf(int age, int seasonYear, std::uint8_t team = kInPoolTeamNumber) {
  PlayerBlock block;
  block.player.teamNumber = team;
  block.player.age = static_cast<std::uint8_t>(age);
  // The year is stored as a one-byte distance from the base, so it must lie within 255 years after
  // it.
  block.realSeason.seasonYearByte = static_cast<std::uint8_t>(seasonYear - kSeasonYearByteBase);
  return block;
}

LeagueRulesRecord Limits(int minAge, int maxAge, int minYear, int maxYear) {
  LeagueRulesRecord rules;
  rules.DraftAgeMinimum = static_cast<std::int16_t>(minAge);
  rules.DraftAgeMaximum = static_cast<std::int16_t>(maxAge);
  rules.DraftYearMinimum = static_cast<std::int16_t>(minYear);
  rules.DraftYearMaximum = static_cast<std::int16_t>(maxYear);
  return rules;
}

TEST(DraftEligibility, LimitsAdmitTheirOwnBoundsAndNothingBeyond) {
  struct Case {
    int age;
    int year;
    LeagueRulesRecord rules;
    bool eligible;
  };
  // Both bounds are inclusive: with a maximum of 30, age 30 passes and 31 fails. A maximum of 0
  // sets no limit, as age 22 with limits of 22 and 0 shows.
  const Case cases[] = {
      {18, 1920, Limits(0, 99, 0, 9999), true},   {45, 2099, Limits(0, 99, 0, 9999), true},
      {30, 1990, Limits(0, 0, 0, 0), true},       {30, 1990, Limits(0, 30, 0, 0), true},
      {31, 1990, Limits(0, 30, 0, 0), false},     {21, 1990, Limits(22, 0, 0, 0), false},
      {22, 1990, Limits(22, 0, 0, 0), true},      {25, 1985, Limits(0, 0, 0, 1985), true},
      {25, 1986, Limits(0, 0, 0, 1985), false},   {25, 1979, Limits(0, 0, 1980, 0), false},
      {25, 1980, Limits(0, 0, 1980, 1985), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsDraftEligible(AgentOf(c.age, c.year), c.rules), c.eligible) << c.age << " " << c.year;
}

TEST(DraftEligibility, OnlyAnAgentStillInThePoolIsEligible) {
  const LeagueRulesRecord open = Limits(0, 99, 0, 9999);
  // The player and rules stay the same and just the team number changes. Neither 0 nor a real
  // team's number counts as being in the pool.
  EXPECT_TRUE(IsDraftEligible(AgentOf(25, 1990), open));
  EXPECT_FALSE(IsDraftEligible(AgentOf(25, 1990, 0), open));
  EXPECT_FALSE(IsDraftEligible(AgentOf(25, 1990, 7), open));
}

}  // namespace
}  // namespace fb
