/*
 * Runs Schedule2002 on made-up leagues and checks the games it produces. A league is a table of
 * city names in which a filled slot is a team and the slot number decides its division; the
 * settings are weeks, games per team and divisional rounds, in that order. The generator draws
 * from a shared random source, so the tests seed it before each run. Check tests the rules that
 * hold for any schedule and returns a Tally, from which a test reads the counts that belong to its
 * own league.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "season/ScheduleGenerator.h"
#include "store/RandomDraw.h"

namespace fb {
namespace {

// Both ends of a range are included. Slots outside the ranges keep an empty name and do not count
// as teams.
TeamCityTable CitiesForSlots(const std::vector<std::pair<int, int>>& ranges) {
  TeamCityTable cities;
  for (const auto& [first, last] : ranges)
    for (int slot = first; slot <= last; ++slot) cities[slot] = "City" + std::to_string(slot);
  return cities;
}

// A team or pair without games has no key here. Reading with at() therefore throws and fails the
// test, while operator[] gives 0.
struct Tally {
  std::map<int, int> games;
  std::map<int, int> homeGames;
  std::map<int, int> divisionGames;
  // Games of each unordered pair, and of each ordered home-visitor pair.
  std::map<std::pair<int, int>, int> meetings;
  std::map<std::pair<int, int>, int> homeVisitor;
};

// Counts the schedule and checks what must hold of every generated game.
Tally Check(const Schedule& schedule, int weekCount) {
  Tally t;
  // Holds each team and week already used. Inserting the same pair again returns false, which
  // means that the team would play twice in that week.
  std::set<std::pair<int, int>> teamWeeks;
  for (const auto& g : schedule.ScheduleGames) {
    EXPECT_EQ(g.GameStatus, "U");
    EXPECT_EQ(g.HomeCoach, "C");
    EXPECT_EQ(g.VisitorCoach, "C");
    EXPECT_EQ(g.ScoreText, "     ");
    EXPECT_EQ(g.Weekday, 0);
    EXPECT_GE(g.Week, 1);
    EXPECT_LE(g.Week, weekCount);
    EXPECT_NE(g.HomeTeam, g.VisitorTeam);
    EXPECT_TRUE(teamWeeks.insert({g.HomeTeam, g.Week}).second) << "team " << int{g.HomeTeam} << " week " << int{g.Week};
    EXPECT_TRUE(teamWeeks.insert({g.VisitorTeam, g.Week}).second)
        << "team " << int{g.VisitorTeam} << " week " << int{g.Week};
    // A game counts once for both of its teams, so these counts add up to twice the number of
    // games.
    ++t.games[g.HomeTeam];
    ++t.games[g.VisitorTeam];
    ++t.homeGames[g.HomeTeam];
    if (TeamSlotDivision(g.HomeTeam) == TeamSlotDivision(g.VisitorTeam)) {
      ++t.divisionGames[g.HomeTeam];
      ++t.divisionGames[g.VisitorTeam];
    }
    // Sorting the two slots makes 3 v 7 and 7 v 3 the same key. std::minmax returns references
    // that may point to temporaries, so the result has to be used within this statement and not be
    // kept in an auto variable.
    ++t.meetings[std::minmax<int>(g.HomeTeam, g.VisitorTeam)];
    ++t.homeVisitor[{g.HomeTeam, g.VisitorTeam}];
  }
  return t;
}

std::vector<std::tuple<int, int, int>> Games(const Schedule& schedule) {
  std::vector<std::tuple<int, int, int>> games;
  for (const auto& g : schedule.ScheduleGames) games.emplace_back(g.Week, g.HomeTeam, g.VisitorTeam);
  return games;
}

TEST(ScheduleGenerator, FourDivisionsOfEightMakeAFullSixteenGameSeason) {
  for (const std::uint64_t seed : {2024u, 1u, 99u}) {
    SCOPED_TRACE(seed);
    SeedRandom(seed);
    Schedule schedule;
    schedule.ScheduleGames.resize(3);  // an old schedule is replaced, not added to
    // 32 teams x 16 games / 2 = 256. Two rounds against seven division rivals make 14 games, which
    // leaves two per team for the other divisions.
    const auto result = Schedule2002(CitiesForSlots({{1, 32}}), {17, 16, 2}, schedule);

    EXPECT_EQ(result.ActiveTeamCount, 32);
    EXPECT_EQ(result.TargetGameCount, 256);
    EXPECT_EQ(result.GameCount, 256);
    EXPECT_EQ(result.GamesOutsideWeeks, 0);
    ASSERT_EQ(schedule.ScheduleGameCount(), 256);
    EXPECT_EQ(ScheduleResultMessage(result), "Schedule complete");

    const Tally t = Check(schedule, 17);
    for (int slot = 1; slot <= 32; ++slot) {
      EXPECT_EQ(t.games.at(slot), 16) << slot;
      EXPECT_EQ(t.divisionGames.at(slot), 14) << slot;
      // The limit refuses only a home team already above H = 8.
      EXPECT_LE(t.homeGames.at(slot), 9) << slot;
      for (int other = 1; other <= 32; ++other) {
        if (other == slot || TeamSlotDivision(other) != TeamSlotDivision(slot)) continue;
        // Home and away against every division rival.
        EXPECT_EQ(t.homeVisitor.at({slot, other}), 1) << slot << " v " << other;
      }
    }
    for (const auto& [pair, count] : t.meetings) {
      if (TeamSlotDivision(pair.first) == TeamSlotDivision(pair.second)) continue;
      // Teams of different divisions meet once at most as long as the run ends before this attempt
      // number. From there on repeats are allowed, so the count is not checked.
      if (result.AttemptCount < kRepeatMeetingsFromAttempt) {
        EXPECT_EQ(count, 1);
      }
    }
  }
}

TEST(ScheduleGenerator, TheSameSeedGivesTheSameSchedule) {
  const auto cities = CitiesForSlots({{1, 24}});
  Schedule first;
  Schedule second;
  SeedRandom(77);
  const auto firstResult = Schedule2002(cities, {17, 16, 2}, first);
  // The first run has moved the random source on, so it must be seeded again to give the same
  // draws.
  SeedRandom(77);
  const auto secondResult = Schedule2002(cities, {17, 16, 2}, second);
  EXPECT_EQ(firstResult.AttemptCount, secondResult.AttemptCount);
  // Without this, two empty schedules would pass as equal.
  ASSERT_FALSE(first.ScheduleGames.empty());
  EXPECT_EQ(Games(first), Games(second));
}

// Twelve-slot divisions of 9 to 12 teams play each other like the smaller
// divisions do: once with one round, home and away with two.
TEST(ScheduleGenerator, LargeDivisionsPlayAFullRoundRobin) {
  struct Case {
    int teams, rounds;
  };
  for (const Case c : {Case{10, 2}, Case{9, 1}, Case{12, 1}, Case{11, 2}}) {
    SCOPED_TRACE(testing::Message() << c.teams << " teams, " << c.rounds << " rounds");
    SeedRandom(5);
    // In an even division all teams play each week, so 10 teams need 9 weeks for a round. In an
    // odd one a team rests each week, so 9 teams need 9 weeks for 8 games each.
    const int roundWeeks = c.teams % 2 == 0 ? c.teams - 1 : c.teams;
    const int weeks = roundWeeks * c.rounds;
    const int gamesEach = (c.teams - 1) * c.rounds;
    Schedule schedule;
    // Slot 49 starts a twelve-slot division. The division games alone reach the target, 10 x 18 /
    // 2 = 90 for ten teams and two rounds, so a single attempt is enough.
    const auto result = Schedule2002(CitiesForSlots({{49, 48 + c.teams}}), {weeks, gamesEach, c.rounds}, schedule);
    EXPECT_EQ(result.GameCount, c.teams * gamesEach / 2);
    EXPECT_EQ(result.MissingGameCount(), 0);
    EXPECT_EQ(result.AttemptCount, 1);

    const Tally t = Check(schedule, weeks);
    for (int a = 49; a < 49 + c.teams; ++a) {
      EXPECT_EQ(t.games.at(a), gamesEach);
      for (int b = a + 1; b < 49 + c.teams; ++b) {
        EXPECT_EQ(t.meetings.at({a, b}), c.rounds);
        if (c.rounds == 2) {
          // The pair meets twice, so one game at a's home leaves the other for b's.
          EXPECT_EQ(t.homeVisitor.at({a, b}), 1);
        }
      }
    }
  }
}

TEST(ScheduleGenerator, GamesThatDoNotFitInTheWeeksAreReportedNotDropped) {
  SeedRandom(3);
  Schedule schedule;
  // Two rounds for a division of 8 need 14 weeks; only 10 are given.
  const auto result = Schedule2002(CitiesForSlots({{1, 8}}), {10, 14, 2}, schedule);
  EXPECT_EQ(result.TargetGameCount, 56);
  // Eight teams play 4 games a week, so 10 weeks hold 40 of the 56 and the last 4 weeks, 16 games,
  // are left over. The target stays out of reach, so the run uses up its attempts.
  EXPECT_EQ(result.GamesOutsideWeeks, 16);
  EXPECT_EQ(result.GameCount, 40);
  EXPECT_EQ(result.MissingGameCount(), 16);
  EXPECT_EQ(result.AttemptCount, kMaxAttempts);
  Check(schedule, 10);
  EXPECT_EQ(schedule.ScheduleGameCount(), 40);

  ScriptedPrompt prompt;
  ReportScheduleResult(result, prompt);
  ASSERT_EQ(prompt.History().size(), 1u);
  EXPECT_EQ(prompt.History()[0].title, "Complete Schedule");
  EXPECT_EQ(prompt.History()[0].text,
            "Schedule is missing 16 Games\n16 division games did not fit in 10 weeks and were left out.");
}

TEST(ScheduleGenerator, NoWeeksLeavesNothingAndSaysSo) {
  SeedRandom(3);
  Schedule schedule;
  // Four teams have 6 pairs, so two rounds make 12 games and none of them finds a week. With 0
  // games per team the target is 0, nothing counts as missing, and the message still begins with
  // "Schedule complete".
  const auto result = Schedule2002(CitiesForSlots({{1, 4}}), {0, 0, 2}, schedule);
  EXPECT_TRUE(schedule.ScheduleGames.empty());
  EXPECT_EQ(result.GamesOutsideWeeks, 12);
  EXPECT_EQ(ScheduleResultMessage(result),
            "Schedule complete\n12 division games did not fit in 0 weeks and were left out.");
}

// N and G both odd: the target is whole games, so a season one half game
// short of N x G / 2 is complete.
TEST(ScheduleGenerator, OddTeamsAndOddGamesAimForWholeGames) {
  SeedRandom(11);
  Schedule schedule;
  // 15 teams x 15 games / 2 = 112.5, which becomes 112. Ending below the attempt limit shows that
  // the run stops at the whole number instead of chasing the half game.
  const auto result = Schedule2002(CitiesForSlots({{1, 5}, {9, 13}, {17, 21}}), {20, 15, 2}, schedule);
  EXPECT_EQ(result.TargetGameCount, 112);
  EXPECT_EQ(result.GameCount, 112);
  EXPECT_LT(result.AttemptCount, kMaxAttempts);
  EXPECT_EQ(ScheduleResultMessage(result), "Schedule complete");
  Check(schedule, 20);
}

TEST(ScheduleGenerator, DivisionalRoundsAndGameCountShapeTheRun) {
  struct Case {
    int rounds, gamesPerTeam, expectedGames;
  };
  // One division of 8 and no other division: the fill finds no opponent.
  for (const Case c : {Case{2, 0, 56}, Case{3, 0, 56}, Case{1, 0, 28}, Case{0, 0, 0}, Case{-1, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "rounds " << c.rounds);
    SeedRandom(1);
    Schedule schedule;
    const auto result = Schedule2002(CitiesForSlots({{1, 8}}), {17, c.gamesPerTeam, c.rounds}, schedule);
    EXPECT_EQ(result.GameCount, c.expectedGames);
    EXPECT_EQ(result.TargetGameCount, 0);
    EXPECT_EQ(result.AttemptCount, 1);
    Tally t = Check(schedule, 17);
    // Each game counts for two of the 8 teams, hence a quarter of the games per team: 56 / 4 = 14.
    // With no rounds the map is empty, and operator[] reads the missing teams as 0.
    for (int slot = 1; slot <= 8; ++slot) EXPECT_EQ(t.divisionGames[slot], c.expectedGames / 4);
  }
}

TEST(ScheduleGenerator, ASevenTeamDivisionRestsOneTeamEachWeek) {
  SeedRandom(9);
  Schedule schedule;
  // Seven teams make 21 pairs, and six of them can play in a week, so 3 games a week fill exactly
  // 7 weeks. With 6 games each, every team rests once.
  const auto result = Schedule2002(CitiesForSlots({{1, 7}}), {7, 6, 1}, schedule);
  EXPECT_EQ(result.GameCount, 21);
  const Tally t = Check(schedule, 7);
  std::map<int, int> gamesInWeek;
  for (const auto& g : schedule.ScheduleGames) ++gamesInWeek[g.Week];
  for (int w = 1; w <= 7; ++w) EXPECT_EQ(gamesInWeek[w], 3);
  for (int slot = 1; slot <= 7; ++slot) EXPECT_EQ(t.games.at(slot), 6);
}

}  // namespace
}  // namespace fb
