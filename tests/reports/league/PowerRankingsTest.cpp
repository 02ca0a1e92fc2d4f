// The power rankings on a league after its first weeks of games, and the figures
// and order of the ranking on teams made to show the rules' corners.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/league/LeagueReportGolden.h"
#include "reports/league/PlayedLeague.h"
#include "reports/league/PowerRankings.h"

namespace fb {
namespace {

// The casts narrow the arguments, so the counts must fit 0 to 255 and the power a signed 16-bit
// value. The totals keep their defaults, and a test sets those it needs.
TeamRecord Team(int won, int lost, int tied, int power) {
  TeamRecord team;
  team.won = static_cast<std::uint8_t>(won);
  team.lost = static_cast<std::uint8_t>(lost);
  team.tied = static_cast<std::uint8_t>(tied);
  team.powerFigure = static_cast<std::int16_t>(power);
  team.levelCode = "P";
  return team;
}

TEST(PowerRankingsTest, ALeagueAfterItsFirstWeeksMatchesItsGoldenCopy) {
  test::PlayedLeague& played = test::PlayedLeague::Shared();
  // Keeps the golden comparison from running on a league whose autoplay stopped early or played
  // nothing.
  ASSERT_GE(played.played, 8);
  const auto report = BuildPowerRankings(played.program, played.season, played.prompt);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->kind, "POWER");
  // Three lines besides one for each team, so 11 for the eight teams.
  ASSERT_EQ(report->lines.size(), 3u + test::PlayedLeague::kTeams);
  test::ExpectReportMatchesGolden("PowerRankings.txt", report->lines);
  EXPECT_TRUE(played.prompt.History().empty());
}

TEST(PowerRankingsTest, FiguresAndRecordTexts) {
  // A team with points but no games gets 0 for both averages and no record text, so nothing is
  // divided by a count of zero.
  TeamRecord before = Team(0, 0, 0, 0);
  before.Total(kPointsScored) = 50;
  const PowerEntry none = MakePowerEntry(3, before);
  EXPECT_EQ(none.power, 0);
  EXPECT_EQ(none.record, "");
  EXPECT_EQ(none.pointDifferential, 0);

  // Over 16 games a power figure of 1600 gives 100. Sack yards come off the passing yards on both
  // sides: 2000 + 3000 - 200 = 4800 gained and 1800 + 2600 - 40 = 4360 allowed.
  TeamRecord team = Team(9, 7, 0, 1600);
  team.Total(kPointsScored) = 400;
  team.Total(kPointsAllowed) = 320;
  team.Total(kRushingYards) = 2000;
  team.Total(kPassingYards) = 3000;
  team.Total(kSackYardsLost) = 200;
  team.Total(kOpponentRushingYards) = 1800;
  team.Total(kOpponentPassingYards) = 2600;
  team.Total(kOpponentSackYardsLost) = 40;
  const PowerEntry nine = MakePowerEntry(1, team);
  EXPECT_EQ(nine.record, " 9-7  ");
  EXPECT_DOUBLE_EQ(nine.power, 100);
  // (80 points + (4800 - 4360) net yards / 10) / 16 games.
  EXPECT_DOUBLE_EQ(nine.pointDifferential, 80.0 / 16 + 440.0 / 16 / 10);

  // Record texts are six characters wide, whether or not ties are shown.
  EXPECT_EQ(MakePowerEntry(1, Team(10, 5, 1, 0)).record, "10-5-1");
  EXPECT_EQ(MakePowerEntry(1, Team(0, 1, 0, 0)).record, " 0-1  ");

  struct College {
    int level;
    double power;
  };
  // The expected values fit 10 + 2 * (level - 8) for one game: 10, 14 and 0.
  for (const College c : {College{8, 10}, College{10, 14}, College{3, 0}}) {
    TeamRecord college = Team(1, 0, 0, 10);
    college.levelCode = "C";
    college.scheduleStrength = static_cast<std::uint8_t>(c.level);
    EXPECT_DOUBLE_EQ(MakePowerEntry(1, college).power, c.power) << c.level;
  }
}

TEST(PowerRankingsTest, TheExchangeSortDecidesTies) {
  const auto order = [](std::vector<double> powers) {
    std::vector<PowerEntry> entries;
    for (std::size_t i = 0; i < powers.size(); ++i) entries.push_back({static_cast<int>(i + 1), powers[i], "", 0});
    SortByPower(entries);
    std::vector<int> teams;
    for (const PowerEntry& e : entries) teams.push_back(e.teamNumber);
    return teams;
  };
  // The two sevens keep their order but the two fives do not. Exchanging only on a greater power
  // turns 1 2 3 4 into 2 1 3 4 and then 2 4 3 1; a stable sort would end in 1, 3.
  EXPECT_EQ(order({5, 7, 5, 7}), (std::vector<int>{2, 4, 3, 1}));
  EXPECT_EQ(order({0, -2.5, 3}), (std::vector<int>{3, 1, 2})) << "a negative power ranks below one without games";
}

}  // namespace
}  // namespace fb
