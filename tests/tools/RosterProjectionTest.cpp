/*
 * Checks how a projected season is built from roster text files and past seasons. The tests follow
 * the path of the data: roster text is parsed into players, each player is matched by name with a
 * pool of past seasons, and the weighted result becomes a league player. The last tests run the
 * whole tool on disk, with roster files for some of the teams. They check that good files produce
 * the expected team, and that one bad file leaves the projection folder as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "store/RandomDraw.h"
#include "support/DemoSeason.h"
#include "support/SavingLeague.h"
#include "team/TeamLoad.h"
#include "tools/DeveloperFolders.h"
#include "tools/RosterProjection.h"
#include "tools/ToolTeams.h"

namespace fb {
namespace {

// Writes one player as 11 lines, with the age on the fifth and the weight on the seventh. Faults
// are expected at lines counted from this layout. The weight is text so that a test can pass one
// that is not a number.
std::string RosterPlayer(int number, const std::string& name, const std::string& position, int age = 27,
                         const std::string& weight = "210") {
  return std::to_string(number) + "\r\n" + name + "\r\n" + position + "\r\n-\r\n" + std::to_string(age) +
         "\r\n6' 2\"\r\n" + weight + "\r\nLakeside\r\n\r\n\r\n\r\n";
}

TEST(RosterText, PositionsAreTranslatedAndNumbersChecked) {
  struct Code {
    const char* in;
    const char* kept;
  };
  // With two codes joined by a slash the first one decides, so "OT/DE" becomes "T". Codes without
  // a translation, such as "LS" and "XYZ", come back unchanged.
  for (const Code& c : std::vector<Code>{{"OC/OG", "C-G"},
                                         {"OT/DE", "T"},
                                         {"FB", "RB"},
                                         {"HB", "TE"},
                                         {"NT", "DT"},
                                         {"SS", "S"},
                                         {"MLB", "ILB"},
                                         {"OB", "OLB"},
                                         {"LS", "LS"},
                                         {"XYZ", "XYZ"}})
    EXPECT_EQ(KeptPositionCode(c.in), c.kept) << c.in;

  // The blank lines at the top must be skipped and the quoted name accepted, or the count of two
  // players would be wrong.
  const RosterText read = CheckRosterText(
      "\r\n\r\n" + RosterPlayer(12, "Doe, John", "QB/WR") + RosterPlayer(55, "\"Roe\", \"Jim\"", "LBO"), "Ashford.txt");
  ASSERT_FALSE(read.fault) << read.fault->Message();
  ASSERT_EQ(read.players.size(), 2u);
  EXPECT_EQ(read.players[0].last, "Doe");
  EXPECT_EQ(read.players[0].first, "John");
  EXPECT_EQ(read.players[0].code, "QB");
  EXPECT_EQ(read.players[0].heightFeet, 6);
  EXPECT_EQ(read.players[0].heightInches, 2);
  EXPECT_EQ(read.players[1].code, "OLB");

  const RosterText heavy = CheckRosterText(
      RosterPlayer(12, "Doe, John", "QB") + RosterPlayer(13, "Roe, Jim", "QB", 27, "2l0"), "Ashford.txt");
  ASSERT_TRUE(heavy.fault);
  EXPECT_EQ(heavy.fault->line, 18);
  std::string many;
  // One player more than the 100 allowed. The fault belongs to the first line of the last one: 100
  // players of 11 lines, plus 1, gives 1101. The remainder by 99 keeps the uniform numbers between
  // 0 and 98, so that they are not what gets refused.
  for (int i = 0; i < 101; ++i) many += RosterPlayer(i % 99, "P" + std::to_string(i) + ", X", "WR");
  const RosterText tooMany = CheckRosterText(many, "Ashford.txt");
  ASSERT_TRUE(tooMany.fault);
  EXPECT_EQ(tooMany.fault->line, 1101);
}

// The first name is fixed, so a pool entry matches when it is called "Abe" and has the same last
// name.
RosterTextPlayer Rostered(const std::string& last, const std::string& code, int age) {
  RosterTextPlayer p;
  p.last = last;
  p.first = "Abe";
  p.code = code;
  p.age = age;
  return p;
}

// Turns the year into the byte the season record stores, its distance from the base year.
ProjectionPoolEntry PoolEntry(const std::string& name, int season) {
  ProjectionPoolEntry e;
  e.player.fullName = name;
  e.season.seasonYearByte = static_cast<std::uint8_t>(season - kSeasonYearByteBase);
  return e;
}

TEST(ProjectPlayer, OnlyLastSeasonGrowsByPosition) {
  ProjectionPoolEntry back = PoolEntry("Zorin,Abe", 2016);
  back.season.rushingAttempts = 40;
  back.season.games = 10;
  PlayerBlock block;
  ProjectPlayer(Rostered("Zorin", "RB", 28), {back}, 5, EraTables{}, block);
  // Last season has the weight 0.52: 40 attempts give 20.8, rounded to 21. Dividing by 0.52 and
  // multiplying by 2.2 gives about 88.8, so 89. Without the first rounding the result would be 88,
  // so this value also fixes the order of the steps.
  EXPECT_EQ(block.realSeason.rushingAttempts, 89);  // 21 after rounding, by 1 / 0.52 and 2.2
  EXPECT_EQ(block.realSeason.games, 12);            // at least 12
  EXPECT_EQ(block.player.teamNumber, 5);
  EXPECT_EQ(block.player.offensePosition, "RB");
  EXPECT_EQ(block.realSeason.seasonYearByte, 167);
  EXPECT_EQ(block.ratings.ratingsMarker, kRatingsStandMarker);
}

TEST(ProjectPlayer, ThreeSeasonsAreAveragedByTheirWeights) {
  std::vector<ProjectionPoolEntry> pool;
  for (const auto& [season, tackles] : std::vector<std::pair<int, int>>{{2016, 100}, {2015, 50}, {2014, 20}}) {
    // The name is in capitals here and in mixed case on the roster, so matching must ignore case.
    ProjectionPoolEntry e = PoolEntry("ZORIN,ABE", season);
    e.season.tackles = static_cast<std::uint8_t>(tackles);
    e.season.games = 16;
    pool.push_back(e);
  }
  PlayerBlock block;
  // The weights are 0.52, 0.33 and 0.15, which add up to 1. Rounding once at the end would turn
  // 71.5 into 72, so 71 shows that the sum is rounded after each season.
  ProjectPlayer(Rostered("Zorin", "ILB", 27), pool, 1, EraTables{}, block);
  // 52 + 16.5 (17 after the second rounding, halves to even: 68.5 -> 68) + 3
  EXPECT_EQ(block.realSeason.tackles, 71);
  EXPECT_EQ(block.realSeason.games, 16);
  EXPECT_EQ(block.player.defensePosition, "ILB");
}

TEST(ProjectPlayer, RookiesTakeTheDefaults) {
  // Fixes the random numbers, so that a default that is drawn would be the same on each run.
  SeedRandom(3);
  PlayerBlock rookie;
  // An empty pool means no past season was found, so the values below are defaults and not
  // averages.
  ProjectPlayer(Rostered("Newman", "WR", 22), {}, 1, EraTables{}, rookie);
  EXPECT_EQ(rookie.realSeason.games, 14);
  EXPECT_EQ(rookie.player.durabilityBase, 4);
  EXPECT_EQ(rookie.player.breakawayBase, 3);
  EXPECT_EQ(rookie.ratings.receivingRating, 0);
  PlayerBlock snapper;
  ProjectPlayer(Rostered("Snap", "LS", 30), {}, 1, EraTables{}, snapper);
  // A long snapper has no position of his own: he becomes a center with the snapping mark set.
  EXPECT_EQ(snapper.player.offensePosition, "C");
  EXPECT_EQ(snapper.player.canLongSnap, 1);
  PlayerBlock safety;
  ProjectPlayer(Rostered("Safe", "S", 25), {}, 1, EraTables{}, safety);
  EXPECT_EQ(safety.player.defensePosition, "S");
  EXPECT_EQ(safety.ratings.passDefenseRating, 2);
  PlayerBlock unknown;
  ProjectPlayer(Rostered("Odd", "XYZ", 30), {}, 1, EraTables{}, unknown);
  // An unknown code does not fail; the player becomes a quarterback.
  EXPECT_EQ(unknown.player.offensePosition, "QB");
}

// The demo league copied into the three previous seasons and the projection.
class RosterProjectionLeague : public ::testing::Test {
 protected:
  // The members declared below are ready before this body runs, so the league folder already
  // exists when it is copied.
  RosterProjectionLeague() {
    for (const fs::path& folder :
         {PastSeasonFolder(demo.program.folders, 2014), PastSeasonFolder(demo.program.folders, 2015),
          PastSeasonFolder(demo.program.folders, 2016), ProjectionSeasonFolder(demo.program.folders)})
      fs::copy(demo.league.Folder(), folder, fs::copy_options::recursive);
  }
  test::DemoSeason demo{4, 19};
  LeagueToolsContext tools{demo.program, demo.season, demo.prompt};
};

TEST_F(RosterProjectionLeague, BuildsTheTeamsOfTheRosterFiles) {
  const std::string city = demo.season.teams.TeamCities[1];
  const fs::path rosters = DeveloperFoldersAt(demo.program.folders).rosters;
  fs::create_directories(rosters);
  std::string text;
  // Twelve players are enough for the team to be rebuilt, since the limit is 10.
  for (int i = 1; i <= 12; ++i) text += RosterPlayer(i, "Player" + std::to_string(i) + ", Abe", i == 1 ? "QB" : "WR");
  std::ofstream(rosters / (city + ".txt"), std::ios::binary) << text;
  std::ofstream(rosters / (demo.season.teams.TeamCities[2] + ".txt"), std::ios::binary)
      << RosterPlayer(1, "Short, List", "QB");  // fewer than 10: the team stays

  const fs::path target = ProjectionSeasonFolder(demo.program.folders);
  SeedRandom(9);
  demo.prompt.ClearHistory();
  ASSERT_TRUE(CreateRosterProjection(tools));
  ASSERT_FALSE(demo.prompt.History().empty());
  EXPECT_NE(demo.prompt.History().back().text.find("Complete!!!!!"), std::string::npos);

  // The team list is read from the projection folder, so the load below uses the cities stored
  // there and not those of the demo season.
  LeagueTeamList list;
  LoadLeagueTeamList(target, list, demo.prompt, TeamsOnlyLoad());
  auto side = std::make_unique<PlaySide>();
  TeamLoadContext load = ToolLoadContext(tools, target, list.TeamCities);
  ASSERT_TRUE(LoadTeam(*side, 1, load));
  EXPECT_EQ(side->team.seasonYear, 2017);
  // The file has "Player1, Abe"; the blank after the comma is not kept.
  EXPECT_EQ(side->players[1].player.fullName, "Player1,Abe");
  // Players take the slots from 1 in the order of the file. With 12 in it, slot 13 must be empty,
  // so nobody from the copied team remains there.
  EXPECT_EQ(side->players[12].player.teamNumber, 1);
  EXPECT_EQ(side->players[13].player.teamNumber, 0);
  EXPECT_EQ(side->misc.logoFileName, city + ".jpg");
  // The roster files are only read.
  EXPECT_FALSE(fs::exists(rosters / (demo.season.teams.TeamCities[3] + ".txt")));
}

TEST_F(RosterProjectionLeague, ABadRosterFileLeavesTheProjectionAsItWas) {
  const fs::path rosters = DeveloperFoldersAt(demo.program.folders).rosters;
  fs::create_directories(rosters);
  std::string text;
  for (int i = 1; i <= 12; ++i)
    text += RosterPlayer(i, "Player" + std::to_string(i) + ", Abe", "WR", i == 7 ? 200 : 27);
  std::ofstream(rosters / (demo.season.teams.TeamCities[1] + ".txt"), std::ios::binary) << text;
  const fs::path target = ProjectionSeasonFolder(demo.program.folders);
  // Taken after the fixture has filled the folder, so any difference would come from the tool.
  const test::FolderSnapshot before = test::SnapshotFolder(target);
  demo.prompt.ClearHistory();
  EXPECT_FALSE(CreateRosterProjection(tools));
  EXPECT_EQ(test::SnapshotFolder(target), before);
  EXPECT_NE(demo.prompt.History().back().text.find("line 71:"), std::string::npos) << demo.prompt.History().back().text;
}

}  // namespace
}  // namespace fb
