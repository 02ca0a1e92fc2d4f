/*
 * Checks the tools that work on projected seasons: the schedule import, the year advancement, the
 * biography import and the filling in of missing heights. The schedule text and the ageing of one
 * player are tested in memory; the rest runs against a generated league on disk. Those tests
 * change a team through Load and Save, run the tool, then load the team again to see what reached
 * the folder. A refused import is checked by comparing snapshots of the folder from before and
 * after, together with the one message shown.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "store/RandomDraw.h"
#include "support/DemoSeason.h"
#include "support/SavingLeague.h"
#include "team/TeamLoad.h"
#include "tools/DeveloperFolders.h"
#include "tools/ProjectionTools.h"
#include "tools/ToolTeams.h"

namespace fb {
namespace {

const std::string kScheduleHeader = "Week,Day,Date,Time,Team,At,Opponent,a,b,c,d,e,f,g\r\n";

// Seven filled fields followed by seven commas, which add seven empty fields and bring the line to
// the required 14.
std::string GameLine(const std::string& week, const std::string& day, const std::string& first, const std::string& at,
                     const std::string& second) {
  return week + "," + day + ",9/10,1:00," + first + "," + at + "," + second + ",,,,,,,\r\n";
}

// Entry 0 stays empty because teams are numbered from 1.
TeamCityTable FourCities() {
  TeamCityTable cities{};
  for (int t = 1; t <= 4; ++t) cities[t] = "City " + std::to_string(t);
  return cities;
}

TEST(ProjectionSchedule, AtSignMakesTheFirstTeamTheVisitor) {
  // The second game writes " city 3 " with blanks and in lower case, so city names must match
  // regardless of both. The third has "vs" where "@" could stand.
  const ProjectionScheduleText read = CheckProjectionScheduleText(
      kScheduleHeader + GameLine("1", "SUN", "City 1", "@", "City 2") + GameLine("1", "xyz", " city 3 ", "", "City 4") +
          GameLine("2", "Mon", "City 4", "vs", "City 1"),
      "FB2017Schedule.txt", FourCities());
  ASSERT_FALSE(read.fault) << read.fault->Message();
  ASSERT_EQ(read.games.size(), 3u);
  EXPECT_EQ(read.games[0].VisitorTeam, 1);
  EXPECT_EQ(read.games[0].HomeTeam, 2);
  EXPECT_EQ(read.games[1].VisitorTeam, 4);  // no "@": the first team is at home
  EXPECT_EQ(read.games[1].HomeTeam, 3);
  EXPECT_EQ(read.games[1].Weekday, 1);  // an unknown day keeps the one before
  EXPECT_EQ(read.games[2].Weekday, 2);
  EXPECT_EQ(read.games[2].Week, 2);
  EXPECT_EQ(read.games[0].ScheduleMarker, 99);
  EXPECT_EQ(read.games[0].GameStatus, "U");
}

TEST(ProjectionSchedule, RefusesAFileNamingItsLine) {
  struct Case {
    std::string text;
    int line;
    std::string reason;
  };
  for (const Case& c : std::vector<Case>{
           {kScheduleHeader + GameLine("1", "SUN", "City 1", "@", "Nowhere"), 2, "Missing:Nowhere"},
           {kScheduleHeader + GameLine("1", "SUN", "City 1", "@", "City 2") +
                GameLine("x", "SUN", "City 1", "@", "City 2"),
            3, "week"},
           {kScheduleHeader + GameLine("51", "SUN", "City 1", "@", "City 2"), 2, "week"},
           {kScheduleHeader + "1,SUN,9/10\r\n", 2, "14 fields"},
       }) {
    const ProjectionScheduleText read = CheckProjectionScheduleText(c.text, "FB2017Schedule.txt", FourCities());
    // Stops here when there is no fault, because the lines below read through it.
    ASSERT_TRUE(read.fault) << c.text;
    EXPECT_EQ(read.fault->line, c.line) << c.text;
    EXPECT_NE(read.fault->reason.find(c.reason), std::string::npos) << read.fault->reason;
  }
}

class ProjectionToolsLeague : public ::testing::Test {
 protected:
  // Reads the team from the league folder into a new side, so what a test sees is what was saved.
  // A failed load is reported, but the side is still returned.
  std::unique_ptr<PlaySide> Load(int team) {
    auto side = std::make_unique<PlaySide>();
    TeamLoadContext load = ToolLoadContext(tools, demo.league.Folder(), demo.season.teams.TeamCities);
    EXPECT_TRUE(LoadTeam(*side, team, load));
    return side;
  }
  // A failed assertion here ends this helper and not the calling test, which goes on with its next
  // line.
  void Save(PlaySide& side) {
    TeamLoadContext load = ToolLoadContext(tools, demo.league.Folder(), demo.season.teams.TeamCities);
    ASSERT_TRUE(SaveTeam(side, load));
  }

  // Must stay above the tools context: members are initialised in the order they are declared, and
  // the context is built from this league.
  test::DemoSeason demo{4, 13};
  LeagueToolsContext tools{demo.program, demo.season, demo.prompt};
};

TEST_F(ProjectionToolsLeague, TheScheduleImportReplacesTheScheduleOrLeavesIt) {
  const auto& cities = demo.season.teams.TeamCities;
  const fs::path file = demo.program.setup.ProgramFolder / kProjectionScheduleFileName;
  std::ofstream(file, std::ios::binary) << kScheduleHeader << GameLine("3", "SUN", cities[2], "@", cities[1])
                                        << GameLine("4", "SUN", cities[3], "", "Nowhere");
  const test::FolderSnapshot before = test::SnapshotFolder(demo.league.Folder());
  // Clears earlier messages so that the count below covers this import alone.
  demo.prompt.ClearHistory();
  EXPECT_FALSE(ImportProjectionSchedule(tools));
  EXPECT_EQ(test::SnapshotFolder(demo.league.Folder()), before);
  ASSERT_EQ(demo.prompt.History().size(), 1u);
  EXPECT_NE(demo.prompt.History()[0].text.find("line 3: Missing:Nowhere"), std::string::npos);

  // Opening the file again empties it, so the refused lines are gone.
  std::ofstream(file, std::ios::binary) << kScheduleHeader << GameLine("3", "SUN", cities[2], "@", cities[1]);
  ASSERT_TRUE(ImportProjectionSchedule(tools));
  // A count of 1 shows that the old schedule was replaced and not added to.
  ASSERT_EQ(demo.season.schedule.ScheduleGameCount(), 1);
  EXPECT_EQ(demo.season.schedule.ScheduleGames[0].VisitorTeam, 2);
  EXPECT_EQ(demo.season.schedule.ScheduleGames[0].Week, 3);
}

TEST_F(ProjectionToolsLeague, TheYearGuardChecksEveryTeam) {
  auto side = Load(3);
  // Only team 3 carries the new year, so a guard that looked at the first team alone would let the
  // advancement through.
  side->team.seasonYear = kAdvancedSeasonYear;
  Save(*side);
  demo.Open();
  // Taken after the save and the reopening, so the comparison covers nothing but the advancement.
  const test::FolderSnapshot before = test::SnapshotFolder(demo.league.Folder());
  demo.prompt.ClearHistory();
  EXPECT_FALSE(AdvanceProjectionYear(tools));
  EXPECT_EQ(test::SnapshotFolder(demo.league.Folder()), before);
  ASSERT_EQ(demo.prompt.History().size(), 1u);
  EXPECT_EQ(demo.prompt.History()[0].text, "These teams are already listed as 2005!");
}

TEST_F(ProjectionToolsLeague, TheYearAdvancementAgesEveryoneAndKeepsKicksWithinTries) {
  // Held in memory, so it keeps the old ages after the advancement rewrites the folder.
  const auto before = Load(1);
  SeedRandom(5);
  ASSERT_TRUE(AdvanceProjectionYear(tools));
  const auto after = Load(1);
  EXPECT_EQ(after->team.seasonYear, kAdvancedSeasonYear);
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    const PlayerBlock& was = before->players[slot];
    const PlayerBlock& now = after->players[slot];
    // Slots that do not belong to team 1 are passed over, as no ageing is expected of them here.
    if (was.player.teamNumber != 1) continue;
    EXPECT_EQ(now.player.age, was.player.age + 1) << slot;
    // The season is stored in a byte as its distance from a base year, not as the year itself.
    EXPECT_EQ(now.realSeason.seasonYearByte, kAdvancedSeasonYear - kSeasonYearByteBase);
    EXPECT_LE(now.realSeason.extraPointsMade, now.realSeason.extraPointsAttempted);
    EXPECT_LE(now.realSeason.fieldGoalsMade, now.realSeason.fieldGoalsAttempted);
  }
}

// The advancement draws random numbers, so 200 seeds are tried to cover many outcomes.
TEST(ProjectionYear, AYoungPlayerGrowsAndMadeKicksStayWithinTries) {
  for (int seed = 1; seed <= 200; ++seed) {
    SeedRandom(static_cast<std::uint64_t>(seed));
    PlayerBlock block;
    block.player.age = 22;
    // Made kicks start level with the tries, 30 of 30 and 25 of 25. This is the tightest case: one
    // more made kick, or one try fewer, without a matching change to the other breaks the limit.
    block.realSeason.extraPointsAttempted = 30;
    block.realSeason.extraPointsMade = 30;
    block.realSeason.fieldGoalsAttempted = 25;
    block.realSeason.fieldGoalsMade = 25;
    block.realSeason.kickReturns = 20;
    block.realSeason.kickReturnTouchdowns = 1;
    // Starts outside the range tested below, so the call has to write a new value for the test to
    // pass.
    double v = 0.5;
    AdvancePlayerYear(block, v);
    EXPECT_EQ(block.player.age, 23);
    // Never in the older bands: the young band's step lies in [0, 0.2),
    // moved by at most 0.05 either way.
    EXPECT_GE(v, -0.05);
    EXPECT_LT(v, 0.25);
    EXPECT_LE(block.realSeason.extraPointsMade, block.realSeason.extraPointsAttempted);
    EXPECT_LE(block.realSeason.fieldGoalsMade, block.realSeason.fieldGoalsAttempted);
    // Applies just to the seeds that end without a return touchdown. The longest return must then
    // lie between 31 and 60 yards.
    if (block.realSeason.kickReturnTouchdowns == 0) {
      EXPECT_GE(block.realSeason.longestKickReturn, 31);
      EXPECT_LE(block.realSeason.longestKickReturn, 60);
    }
  }
}

TEST_F(ProjectionToolsLeague, TheBiographyImportTakesRosterFilesAndClearsTheRest) {
  auto side = Load(1);
  int slot = 1;
  while (side->players[slot].player.teamNumber != 1) ++slot;
  const std::string name(side->players[slot].player.fullName);
  // The league stores "Last,First" and the roster file writes "Last, First". The name is split
  // here and a blank put in, so the import must match across that difference.
  const auto comma = name.find(',');
  const fs::path rosters = DeveloperFoldersAt(demo.program.folders).rosters;
  fs::create_directories(rosters);
  // One player takes 11 lines: number, name, position, a blank, age, height, weight, college and
  // three blanks.
  std::ofstream(rosters / (demo.season.teams.TeamCities[1] + ".txt"), std::ios::binary)
      << "88\r\n"
      << name.substr(0, comma) << ", " << name.substr(comma + 1) << "\r\nWR\r\n\r\n29\r\n6-1\r\n201\r\n"
      << "Lakeside\r\n\r\n\r\n\r\n";
  demo.prompt.ClearHistory();
  ASSERT_TRUE(ImportProjectionBiographies(tools));
  const auto after = Load(1);
  EXPECT_EQ(after->players[slot].player.uniformNumber, 88);
  EXPECT_EQ(after->players[slot].player.age, 29);
  EXPECT_EQ(after->players[slot].profile.weight, 201);
  EXPECT_EQ(after->players[slot].profile.heightFeet, 6);
  EXPECT_EQ(after->players[slot].profile.college, "Lakeside");
  // These players are missing from the team's roster file, so their old weight has to be cleared
  // to 0.
  for (int other = slot + 1; other <= kMaxPlayerSlot; ++other)
    if (after->players[other].player.teamNumber == 1) {
      EXPECT_EQ(after->players[other].profile.weight, 0) << other;
    }
  // The other teams have no roster file: told, never created.
  ASSERT_FALSE(demo.prompt.History().empty());
  EXPECT_NE(demo.prompt.History().back().text.find(demo.season.teams.TeamCities[2] + ".txt"), std::string::npos);
  EXPECT_FALSE(fs::exists(rosters / (demo.season.teams.TeamCities[2] + ".txt")));
}

TEST_F(ProjectionToolsLeague, ABadRosterFileRefusesTheBiographyImportWhole) {
  const fs::path rosters = DeveloperFoldersAt(demo.program.folders).rosters;
  fs::create_directories(rosters);
  std::ofstream(rosters / (demo.season.teams.TeamCities[2] + ".txt"), std::ios::binary)
      << "88\r\nDoe, John\r\nWR\r\n\r\n29\r\n6-1\r\nheavy\r\nLakeside\r\n\r\n\r\n\r\n";
  const test::FolderSnapshot before = test::SnapshotFolder(demo.league.Folder());
  demo.prompt.ClearHistory();
  EXPECT_FALSE(ImportProjectionBiographies(tools));
  EXPECT_EQ(test::SnapshotFolder(demo.league.Folder()), before);
  ASSERT_EQ(demo.prompt.History().size(), 1u);
  EXPECT_NE(demo.prompt.History()[0].text.find(".txt, line 7:"), std::string::npos) << demo.prompt.History()[0].text;
}

TEST_F(ProjectionToolsLeague, PlayersWithoutHeightTakeItFromTheProjection) {
  // The copies are made before any height is cleared, so they still hold the values the update is
  // to bring back.
  for (const fs::path& folder : {ProjectionSeasonFolder(demo.program.folders), PastSeasonFolder(demo.program.folders, 2016)})
    fs::copy(demo.league.Folder(), folder, fs::copy_options::recursive);
  const auto before = Load(1);
  auto side = Load(1);
  std::vector<int> cleared;
  for (int slot = 1; slot <= kMaxPlayerSlot && cleared.size() < 3; ++slot) {
    // Players listed under five feet are passed over: clearing a height that was already missing
    // would leave nothing to restore.
    if (side->players[slot].player.teamNumber != 1 || side->players[slot].profile.heightFeet < 5) continue;
    side->players[slot].profile.heightFeet = 0;
    side->players[slot].profile.weight = 0;
    cleared.push_back(slot);
  }
  // Exactly three are needed, because the count and the message below both expect 3.
  ASSERT_EQ(cleared.size(), 3u);
  Save(*side);
  demo.prompt.ClearHistory();
  const std::optional<int> updated = UpdatePlayersFromProjection(tools);
  ASSERT_TRUE(updated);
  EXPECT_EQ(*updated, 3);
  EXPECT_EQ(demo.prompt.History().back().text, "PlayersUpdated: 3");
  const auto after = Load(1);
  for (const int slot : cleared) {
    // The values must equal those loaded before the clearing, which shows that each player got
    // back his own and not another's.
    EXPECT_EQ(after->players[slot].profile.heightFeet, before->players[slot].profile.heightFeet) << slot;
    EXPECT_EQ(after->players[slot].profile.weight, before->players[slot].profile.weight) << slot;
  }
}

}  // namespace
}  // namespace fb
