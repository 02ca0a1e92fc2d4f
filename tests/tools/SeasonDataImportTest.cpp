/*
 * Tests how a text file of season statistics is checked, turned into player blocks and imported
 * into a league folder. The helpers build comma-separated records in memory, and the first tests
 * pass them straight to CheckStatsSeasonText and FillStatsPlayer with no folder involved. The
 * import tests write such text into a demo league's folder and run ImportStatsSeason. They then
 * either load the teams back from that folder or compare folder snapshots to show that a refused
 * file changed nothing. Messages are read from the demo's prompt, so its history is cleared before
 * an import whose messages are counted.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/DemoSeason.h"
#include "support/SavingLeague.h"
#include "team/TeamLoad.h"
#include "tools/SeasonDataImport.h"
#include "tools/ToolTeams.h"

namespace fb {
namespace {

// One record of the file with fields 1..60; `set` overrides fields by number.
std::string StatsRecord(const std::string& team, const std::string& last, const std::string& first,
                        const std::string& position, const std::vector<std::pair<int, std::string>>& set = {}) {
  // One extra element lets the vector be indexed by the file's own field numbers, which start at
  // 1; element 0 is never joined into the line. Unset fields stay "0", so a test names only the
  // figures it cares about. The overrides come after the names, so they can replace fields 2 to 5
  // as well.
  std::vector<std::string> fields(kStatsFieldCount + 1, "0");
  fields[2] = team;
  fields[3] = last;
  fields[4] = first;
  fields[5] = position;
  for (const auto& [f, text] : set) fields[static_cast<std::size_t>(f)] = text;
  std::string line;
  for (int f = 1; f <= kStatsFieldCount; ++f) line += (f > 1 ? "," : "") + fields[static_cast<std::size_t>(f)];
  return line + "\r\n";
}

// Binary mode keeps each record's "\r\n" exactly as built on any platform. The temporary stream
// closes at the end of the statement, so the whole text is in the file before the import opens it.
void WriteStatsFile(const std::filesystem::path& folder, const std::string& text) {
  std::ofstream(folder / kStatsSeasonFileName, std::ios::binary) << text;
}

// Puts the games in field 6 and the starts in field 7, then checks the one-record text and fills a
// block for team 1 from its only player. The entries of `more` go in last, so they win when a
// field number repeats.
PlayerBlock Filled(const std::string& position, int games, int starts,
                   const std::vector<std::pair<int, std::string>>& more = {}) {
  std::vector<std::pair<int, std::string>> set = {{6, std::to_string(games)}, {7, std::to_string(starts)}};
  set.insert(set.end(), more.begin(), more.end());
  const StatsSeasonText text = CheckStatsSeasonText(StatsRecord("Alpha", "Doe", "John", position, set), "f");
  EXPECT_FALSE(text.fault);
  PlayerBlock block;
  FillStatsPlayer(text.teams.at(0).players.at(0), 1, block);
  return block;
}

// Grades depend on starts relative to games and not only on their count: a guard with 4 starts in
// 4 games gets 5, while 7 starts in 16 games give 3. Grades that do not belong to the position
// must stay 0, so each row checks all five.
TEST(StatsSeasonPlayer, GradesFollowStartsAndGames) {
  struct Case {
    std::string position;
    int games, starts;
    int passBlock, runBlock, runDefense, passDefense, passRush;
  };
  for (const Case& c : std::vector<Case>{
           {"G", 16, 16, 6, 6, 0, 0, 0},
           {"G", 16, 7, 3, 3, 0, 0, 0},
           {"G", 4, 4, 5, 5, 0, 0, 0},
           {"DE", 16, 16, 0, 0, 4, 0, 2},
           {"DE", 16, 11, 0, 0, 4, 0, 2},  // more than 10 starts: g 6
           {"LB", 16, 0, 0, 0, 2, 1, 0},
           {"DE", 0, 0, 0, 0, 3, 0, 1},  // no games: g takes the floor of 3
           {"CB", 0, 0, 0, 0, 0, 3, 0},
       }) {
    const PlayerRecord p = Filled(c.position, c.games, c.starts).player;
    EXPECT_EQ(p.baseBlockingRatings[0], c.passBlock) << c.position << c.games << "/" << c.starts;
    EXPECT_EQ(p.baseBlockingRatings[1], c.runBlock) << c.position << c.games << "/" << c.starts;
    EXPECT_EQ(p.baseDefenseRatings[0], c.runDefense) << c.position << c.games << "/" << c.starts;
    EXPECT_EQ(p.baseDefenseRatings[1], c.passDefense) << c.position << c.games << "/" << c.starts;
    EXPECT_EQ(p.baseDefenseRatings[2], c.passRush) << c.position << c.games << "/" << c.starts;
  }
}

// The record sets fields 37 and 41 to 3 and 2, and the fullback comes out as "RB" with "RET" as
// his special-teams job. The short name keeps the last name and the first initial only.
TEST(StatsSeasonPlayer, NamesPositionsAndReturnJobs) {
  const StatsSeasonText text = CheckStatsSeasonText(
      StatsRecord("Alpha", "Smith", "Ed", "FB", {{37, "3"}, {41, "2"}, {13, "-4"}, {58, "27"}, {59, "33"}}), "f");
  ASSERT_FALSE(text.fault);
  PlayerBlock block;
  FillStatsPlayer(text.teams[0].players[0], 7, block);
  EXPECT_EQ(block.player.fullName, "Smith,Ed");
  EXPECT_EQ(block.player.shortName, "Smith,E");
  EXPECT_EQ(block.player.offensePosition, "RB");
  EXPECT_EQ(block.player.specialTeamsPosition, "RET");
  EXPECT_EQ(block.player.teamNumber, 7);
  EXPECT_EQ(block.player.age, 27);
  EXPECT_EQ(block.player.uniformNumber, 33);
  // Field 13 accepts a minus sign, so a loss of 4 yards arrives as -4 and is neither refused nor
  // raised to zero.
  EXPECT_EQ(block.realSeason.rushingYards, -4);
  EXPECT_EQ(block.realSeason.seasonYearByte, 167);
  // Fields the file does not give start from zero.
  EXPECT_EQ(block.realSeason.passTargets, 0);
  EXPECT_EQ(block.replaySeason.rushingYards, 0);
  EXPECT_EQ(block.player.salary, 0);
  EXPECT_EQ(block.profile.weight, 0);

  // File positions are mapped to the program's own names: "NT" becomes "DT" and a plain "LB"
  // becomes "OLB".
  EXPECT_EQ(Filled("NT", 1, 0).player.defensePosition, "DT");
  EXPECT_EQ(Filled("LB", 1, 0).player.defensePosition, "OLB");
  const PlayerRecord kicker = Filled("K", 1, 0).player;
  EXPECT_EQ(kicker.specialTeamsPosition, "K");
  // Apart from one game the record holds only zeros here, so the 65 comes from the fill itself and
  // not from the file.
  EXPECT_EQ(kicker.kickoffAverage, 65);
}

TEST(StatsSeasonText, RefusesAFaultNamingItsLine) {
  struct Case {
    std::string text;
    int line;
  };
  const std::string good = StatsRecord("Alpha", "Doe", "John", "QB");
  for (const Case& c : std::vector<Case>{
           {good + StatsRecord("Alpha", "Roe", "Jim", "QB", {{16, "256"}}), 2},  // a byte count over 255
           {good + StatsRecord("Alpha", "Roe", "Jim", "QB", {{12, "1x"}}), 2},
           {good + good + StatsRecord("Alpha", "Roe", "Jim", "QB", {{59, "100"}}), 3},
           {good + "1,Alpha,Doe\r\n", 2},  // a record cut short
           {StatsRecord("ThisCityIsFarTooLong", "Doe", "John", "QB"), 1},
           {StatsRecord("Alpha", "", "John", "QB"), 1},
           {StatsRecord("Alpha", "Doe", "John", "QBRBWR"), 1},
           {"", 1},
       }) {
    const StatsSeasonText read = CheckStatsSeasonText(c.text, "BRELLINFB.TXT");
    ASSERT_TRUE(read.fault) << c.text;
    EXPECT_EQ(read.fault->line, c.line) << c.text;
    // A fault leaves no teams at all, not even those of the good records before it, so a caller
    // cannot go on with half a file.
    EXPECT_TRUE(read.teams.empty());
  }
}

// Too many players is no fault: the first 75 in file order are kept and the names of the rest are
// listed in leftOut. With 80 records that is P76 to P80. The Beta record after them shows that
// reading goes on to the next team.
TEST(StatsSeasonText, ATeamPastTheRosterKeepsSeventyFive) {
  std::string text;
  for (int i = 1; i <= 80; ++i) text += StatsRecord("Alpha", "P" + std::to_string(i), "X", "WR");
  text += StatsRecord("Beta", "Q", "Y", "WR");
  const StatsSeasonText read = CheckStatsSeasonText(text, "f");
  ASSERT_FALSE(read.fault);
  ASSERT_EQ(read.teams.size(), 2u);
  EXPECT_EQ(read.teams[0].players.size(), 75u);
  EXPECT_EQ(read.teams[0].leftOut, (std::vector<std::string>{"Alpha - X P76", "Alpha - X P77", "Alpha - X P78",
                                                             "Alpha - X P79", "Alpha - X P80"}));
}

class StatsSeasonImport : public ::testing::Test {
 protected:
  // Declared before `tools`, which is built from its members; members are initialised in the order
  // they are declared.
  test::DemoSeason demo{4, 11};
  LeagueToolsContext tools{demo.program, demo.season, demo.prompt};
};

// Teams take their numbers from their order in the file: Ashford comes first and becomes team 1,
// Brill team 2.
TEST_F(StatsSeasonImport, ATwoTeamFileMakesTeamsOneAndTwo) {
  WriteStatsFile(demo.league.Folder(), StatsRecord("Ashford", "Doe", "John", "QB", {{6, "16"}, {22, "400"}}) +
                                           StatsRecord("Ashford", "Roe", "Jim", "G", {{6, "16"}, {7, "16"}}) +
                                           StatsRecord("Brill", "Moe", "Max", "S", {{6, "12"}, {33, "4"}}) +
                                           StatsRecord("Brill", "Poe", "Ned", "K", {{6, "16"}, {48, "20"}}));
  ASSERT_TRUE(ImportStatsSeason(tools));
  EXPECT_EQ(demo.season.teams.TeamCities[1], "Ashford");
  EXPECT_EQ(demo.season.teams.TeamCities[2], "Brill");

  const auto side = std::make_unique<PlaySide>();
  TeamLoadContext load = ToolLoadContext(tools, demo.league.Folder(), demo.season.teams.TeamCities);
  // Loading the team from the folder checks what the import wrote there, and not just the city
  // names held in memory.
  ASSERT_TRUE(LoadTeam(*side, 1, load));
  EXPECT_EQ(side->team.city, "Ashford");
  EXPECT_EQ(side->team.seasonYear, kStatsSeasonYear);
  EXPECT_EQ(side->players[1].player.fullName, "Doe,John");
  EXPECT_EQ(side->players[1].realSeason.passAttempts, 400);
  EXPECT_EQ(side->players[2].player.teamNumber, 1);
  // Ashford has two records, so slot 3 is past its roster and must carry no team number.
  EXPECT_EQ(side->players[3].player.teamNumber, 0);
  EXPECT_EQ(side->players[1].replaySeason.passAttempts, 0);
  ASSERT_TRUE(LoadTeam(*side, 2, load));
  EXPECT_EQ(side->players[1].player.fullName, "Moe,Max");
  EXPECT_EQ(side->players[1].realSeason.interceptions, 4);
  EXPECT_EQ(side->misc.secondaryColor, 0xFFFFFF);  // the last team too
  EXPECT_EQ(side->players[2].realSeason.fieldGoalsMade, 20);
  EXPECT_EQ(side->players[3].player.teamNumber, 0);
}

TEST_F(StatsSeasonImport, ABadNumberOnLine37LeavesTheLeagueAsItWas) {
  std::string text;
  for (int line = 1; line <= 40; ++line)
    text += StatsRecord(line <= 20 ? "Ashford" : "Brill", "P" + std::to_string(line), "X", "WR",
                        {{18, line == 37 ? "12a" : "120"}});
  WriteStatsFile(demo.league.Folder(), text);
  // Taken after the statistics file is written, so that file is part of both snapshots and only
  // changes made by the import would show.
  const test::FolderSnapshot before = test::SnapshotFolder(demo.league.Folder());
  demo.prompt.ClearHistory();
  EXPECT_FALSE(ImportStatsSeason(tools));
  ASSERT_EQ(demo.prompt.History().size(), 1u);
  EXPECT_NE(demo.prompt.History()[0].text.find("BRELLINFB.TXT, line 37:"), std::string::npos)
      << demo.prompt.History()[0].text;
  EXPECT_EQ(test::SnapshotFolder(demo.league.Folder()), before);
}

// A one-player roster would be written in a form the team load refuses.
TEST_F(StatsSeasonImport, ATeamOfOnePlayerIsRefusedBeforeAnythingIsWritten) {
  WriteStatsFile(demo.league.Folder(), StatsRecord("Ashford", "Doe", "John", "QB") +
                                           StatsRecord("Ashford", "Roe", "Jim", "G") +
                                           StatsRecord("Brill", "Moe", "Max", "S"));
  const test::FolderSnapshot before = test::SnapshotFolder(demo.league.Folder());
  demo.prompt.ClearHistory();
  EXPECT_FALSE(ImportStatsSeason(tools));
  ASSERT_EQ(demo.prompt.History().size(), 1u);
  EXPECT_NE(demo.prompt.History()[0].text.find("BRELLINFB.TXT, line 3: the team \"Brill\" has one player"),
            std::string::npos)
      << demo.prompt.History()[0].text;
  EXPECT_EQ(test::SnapshotFolder(demo.league.Folder()), before);
}

}  // namespace
}  // namespace fb
