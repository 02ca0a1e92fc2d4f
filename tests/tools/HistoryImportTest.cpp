/*
 * Checks the import of player histories from yearly text files, from the matching of names and
 * team codes through the reading of a file to the changes in a saved league. The league tests save
 * teams with known codes, write one file for each season of a range, run ImportSeasonHistory and
 * load the records again to see the result. Rostered players are found through their team's code,
 * free agents by name in lines of other teams too. A fault in the files must leave the league
 * folder as it was.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "office/FreeAgentPool.h"
#include "platform/FolderSession.h"
#include "store/PlayerRecords.h"
#include "support/DemoSeason.h"
#include "support/SavingLeague.h"
#include "team/TeamLoad.h"
#include "tools/DeveloperFolders.h"
#include "tools/HistoryImport.h"
#include "tools/ToolTeams.h"

namespace fb {
namespace {

// The twelve columns here are the ones HistoryLine fills, in the same order and with the same line
// ending; the two must change together.
const std::string kHistoryHeader = "id,team,a,b,last,first,second,born,height,weight,college,number\r\n";

// The arguments cover the columns that the tests vary; the rest get fixed filler. The defaults are
// valid values, so a test can spoil a single field, as with the weight "2x0".
std::string HistoryLine(const std::string& team, const std::string& last, const std::string& first,
                        const std::string& second, const std::string& born, const std::string& height = "6-2",
                        const std::string& weight = "200", const std::string& number = "21") {
  return "1," + team + ",x,y," + last + "," + first + "," + second + "," + born + "," + height + "," + weight +
         ",State," + number + "\r\n";
}

HistoryBioRow Row(const std::string& first, const std::string& second, const std::string& last) {
  HistoryBioRow row;
  row.first = first;
  row.second = second;
  row.last = last;
  return row;
}

TEST(HistoryNames, FivePassesFromExactToNear) {
  struct Case {
    HistoryBioRow row;
    int pass;
  };
  // All rows are matched against Abe Zorin, and a lower pass is a closer match. Letter case does
  // not count in pass 1; pass 2 takes the second name, pass 3 a similar second name, pass 4 the
  // last name alone, pass 5 similar first and last names. Zero means no match.
  for (const Case& c : std::vector<Case>{
           {Row("Abe", "", "Zorin"), 1},
           {Row("ABE", "", "zorin"), 1},
           {Row("Bud", "Abe", "Zorin"), 2},  // listed under his nickname
           {Row("Bud", "Abraham", "Zorin"), 3},
           {Row("Bud", "", "Zorin"), 4},
           {Row("Abelard", "", "Zoriano"), 5},
           {Row("Bud", "", "Zoriano"), 0},
       })
    EXPECT_EQ(HistoryNameMatch(c.row, "Abe", "Zorin"), c.pass) << c.row.first << " " << c.row.last;
  // The code depends on the season: LA becomes SL in 2016 but stays LA in 2015. Lower case is
  // accepted, and a code without a rule comes back as it was.
  EXPECT_EQ(HistoryTeamCode("la", 2016), "SL");
  EXPECT_EQ(HistoryTeamCode("LA", 2015), "LA");
  EXPECT_EQ(HistoryTeamCode("CHI", 1959), "CHIB");
  EXPECT_EQ(HistoryTeamCode("ARI", 2000), "ARZ");
  EXPECT_EQ(HistoryTeamCode("XYZ", 2000), "XYZ");
}

TEST(HistoryFile, HeightsAndFaults) {
  // The first line has a lower-case code, blanks around the name and two-digit inches, so reading
  // must raise the case, trim and take 11 whole.
  const HistoryFileText read =
      CheckHistoryFileText(kHistoryHeader + HistoryLine("abc", " Zorin ", "Abe", "", "1/15/1980", "6-11") +
                               HistoryLine("ABC", "Roe", "Jim", "", "2/15/1980", "6-2"),
                           "2005RSR.csv");
  ASSERT_FALSE(read.fault) << read.fault->Message();
  ASSERT_EQ(read.rows.size(), 2u);  // the header is never a row
  EXPECT_EQ(read.rows[0].team, "ABC");
  EXPECT_EQ(read.rows[0].last, "Zorin");
  EXPECT_EQ(read.rows[0].heightFeet, 6);
  EXPECT_EQ(read.rows[0].heightInches, 11);
  EXPECT_EQ(read.rows[1].heightInches, 2);
  EXPECT_EQ(read.rows[0].birthMonth, 1);
  EXPECT_EQ(read.rows[0].birthYear, 1980);

  const HistoryFileText bad = CheckHistoryFileText(
      kHistoryHeader + HistoryLine("ABC", "Zorin", "Abe", "", "1/15/1980", "6-2", "2x0"), "2005RSR.csv");
  ASSERT_TRUE(bad.fault);
  EXPECT_EQ(bad.fault->line, 2);
  std::string many = kHistoryHeader;
  for (int i = 0; i < kHistoryMostRecords; ++i) many += HistoryLine("ABC", "P", "Q", "", "1/1/1980");
  const HistoryFileText tooMany = CheckHistoryFileText(many, "2005RSR.csv");
  ASSERT_TRUE(tooMany.fault);
  // Record n stands on line n + 1, so the fault falls on the record numbered kHistoryMostRecords,
  // the last one written.
  EXPECT_EQ(tooMany.fault->line, kHistoryMostRecords + 1);
}

class HistoryImportLeague : public ::testing::Test {
 protected:
  // Gives the four teams season 2005 and the codes T1X to T4X and saves them, so that the files
  // written later can name them.
  HistoryImportLeague() {
    history = DeveloperFoldersAt(demo.program.folders).history;
    fs::create_directories(history);
    for (int team = 1; team <= 4; ++team) {
      auto side = Load(team);
      side->team.seasonYear = 2005;
      side->team.abbreviation = "T" + std::to_string(team) + "X";
      TeamLoadContext load = ToolLoadContext(tools, demo.league.Folder(), demo.season.teams.TeamCities);
      EXPECT_TRUE(SaveTeam(*side, load));
    }
  }
  // Each call reads the team into a new object. A side loaded before the import keeps the old
  // values, so tests load again to see the changes.
  std::unique_ptr<PlaySide> Load(int team) {
    auto side = std::make_unique<PlaySide>();
    TeamLoadContext load = ToolLoadContext(tools, demo.league.Folder(), demo.season.teams.TeamCities);
    EXPECT_TRUE(LoadTeam(*side, team, load));
    return side;
  }
  // The file of `season`: every team's code, and the lines given.
  void WriteSeason(int season, const std::string& lines) {
    // The filler lines put all four codes into the file, because a team's code that is absent from
    // its season stops the import.
    std::string text = kHistoryHeader + lines;
    for (int team = 1; team <= 4; ++team)
      text += HistoryLine("T" + std::to_string(team) + "X", "Nobody", "No", "", "1/1/1970");
    std::ofstream(history / (std::to_string(season) + "RSR.csv"), std::ios::binary) << text;
  }
  int FirstPlayer(const PlaySide& side, int team) {
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
      if (side.players[slot].player.teamNumber == team) return slot;
    return 0;
  }

  test::DemoSeason demo{4, 23};
  // Built from demo, so it must stay declared after it: members are initialised in the order of
  // declaration.
  LeagueToolsContext tools{demo.program, demo.season, demo.prompt};
  fs::path history;
};

TEST_F(HistoryImportLeague, FindsPlayersInTheirSeasonAndComputesAge) {
  auto side = Load(1);
  const int slot = FirstPlayer(*side, 1);
  const std::string first = side->firstNames[slot];
  const std::string last = side->lastNames[slot];
  // An invented correction: the second player of team 2 is filed under another name.
  auto two = Load(2);
  const int other = FirstPlayer(*two, 2);
  const std::string otherName(two->players[other].player.fullName);
  // Maps the player's stored name to the one the files use. Without it the Quirke line could not
  // be tied to him by name.
  const std::vector<HistoryNameCorrection> corrections = {{otherName, "", "", "Quirke", "Ulf", 2000, 0}};
  // Files are written for three seasons on either side of 2005. The first player is in the 2005
  // file and the second in that of 2004, so the second can only be found by looking beyond his
  // team's own season.
  for (int season = 2002; season <= 2008; ++season)
    WriteSeason(season, season == 2005   ? HistoryLine("T1X", last, first, "", "1/15/1980", "6-11", "233", "44")
                        : season == 2004 ? HistoryLine("T2X", "Quirke", "Ulf", "", "2/15/1980", "5-10", "180", "7")
                                         : "");
  demo.prompt.ClearHistory();
  ASSERT_TRUE(ImportSeasonHistory(tools, corrections));
  const auto after = Load(1);
  EXPECT_EQ(after->players[slot].profile.weight, 233);
  EXPECT_EQ(after->players[slot].profile.heightFeet, 6);
  EXPECT_EQ(after->players[slot].profile.heightInches, 11);
  EXPECT_EQ(after->players[slot].player.uniformNumber, 44);
  // A birthday on January 15 counts one year more: 2005 - 1980 + 1 = 26. The other player, born on
  // February 15 of the same year, gets 2005 - 1980 = 25.
  EXPECT_EQ(after->players[slot].player.age, 26);  // born in January
  EXPECT_EQ(after->players[slot].realSeason.seasonYearByte, 2005 - kSeasonYearByteBase);
  const auto afterTwo = Load(2);
  EXPECT_EQ(afterTwo->players[other].player.age, 25);  // found a season before, under the corrected name
  EXPECT_EQ(afterTwo->players[other].profile.weight, 180);
  EXPECT_EQ(afterTwo->team.nickname,
            afterTwo->team.city.substr(0, std::min<std::size_t>(15, afterTwo->team.city.size())));
}

TEST_F(HistoryImportLeague, AMissingTeamCodeLeavesEveryTeamAsItWas) {
  for (int season = 2002; season <= 2008; ++season) WriteSeason(season, "");
  // Opening the stream replaces the complete 2005 file with one that names T1X alone. The snapshot
  // follows, so it covers the league after the test's own writing.
  std::ofstream(history / "2005RSR.csv", std::ios::binary)
      << kHistoryHeader << HistoryLine("T1X", "A", "B", "", "1/1/1970");
  const test::FolderSnapshot before = test::SnapshotFolder(demo.league.Folder());
  demo.prompt.ClearHistory();
  EXPECT_FALSE(ImportSeasonHistory(tools, BuiltInHistoryNameCorrections()));
  // Even team 1, whose code is in the file, must not have been saved when the import stops at T2X.
  EXPECT_EQ(test::SnapshotFolder(demo.league.Folder()), before);
  ASSERT_EQ(demo.prompt.History().size(), 2u);
  EXPECT_EQ(demo.prompt.History()[1].text,
            "Team Not Found: T2X  2005  ---  File:" + (history / "2005RSR.csv").string());
}

// Two agents of another season: one in a line of a team the league has not
// (an agent is sought in every line), one found nowhere and left alone.
TEST_F(HistoryImportLeague, FreeAgentsAreSoughtInEveryLineOfTheirSeason) {
  auto side = Load(3);
  // Copying a real player gives the agents a complete record, so the name and the season byte are
  // all that need changing.
  PlayerBlock found = side->players[FirstPlayer(*side, 3)];
  found.player.fullName = "Vantreek,Odo";
  found.realSeason.seasonYearByte = static_cast<std::uint8_t>(1999 - kSeasonYearByteBase);
  PlayerBlock missing = found;
  missing.player.fullName = "Nowhere,Ned";
  {
    // The inner block commits and ends this session before the import opens the folder. The order
    // of the two appends makes them the last two agents.
    FolderSession folder(demo.league.Folder());
    AppendFreeAgent(folder, found);
    AppendFreeAgent(folder, missing);
    folder.Commit();
  }
  // The range runs from three seasons before the agents' 1999 to three after the league's 2005.
  // The matching line is in the 2000 file, a season after his own.
  for (int season = 1996; season <= 2008; ++season)
    WriteSeason(season,
                season == 2000 ? HistoryLine("ZZZ", "Vantreek", "Odo", "", "1/15/1970", "6-3", "215", "88") : "");
  ASSERT_TRUE(ImportSeasonHistory(tools, BuiltInHistoryNameCorrections()));

  FolderSession folder(demo.league.Folder());
  std::array<std::uint8_t, kPlayerBlockBytes> records{};
  std::array<std::uint8_t, kPlayerRecordLength> profile{};
  // Agents are numbered from 1, so agent a starts at (a - 1) record lengths in each of the two
  // files. The buffers are reused, and the decoded block is returned before the next read
  // overwrites them.
  const auto agent = [&](int a) {
    folder.Read(kAgentsFileName, static_cast<std::uint64_t>(a - 1) * kPlayerBlockBytes, records);
    folder.Read(kAgentProfilesFileName, static_cast<std::uint64_t>(a - 1) * kPlayerRecordLength, profile);
    return DecodePlayerBlock(records, profile);
  };
  const int count = FreeAgentCount(folder.Length(kAgentsFileName));
  ASSERT_GE(count, 2);
  const PlayerBlock after = agent(count - 1);
  EXPECT_EQ(after.profile.weight, 215);
  EXPECT_EQ(after.profile.heightFeet, 6);
  EXPECT_EQ(after.profile.heightInches, 3);
  EXPECT_EQ(after.player.uniformNumber, 88);
  // He takes the league's season, and his age in it.
  EXPECT_EQ(after.realSeason.seasonYearByte, 2005 - kSeasonYearByteBase);
  // Born on January 15, 1970, he is 2005 - 1970 + 1 = 36 by the same January rule.
  EXPECT_EQ(after.player.age, 36);
  const PlayerBlock untouched = agent(count);
  EXPECT_EQ(untouched.profile.weight, missing.profile.weight);
  EXPECT_EQ(untouched.realSeason.seasonYearByte, 1999 - kSeasonYearByteBase);
}

}  // namespace
}  // namespace fb
