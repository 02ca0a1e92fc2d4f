// The leader lines: the team rankings read from "TEAMS" with their layout,
// order and blank ranks, and the individual leaders read from "FbLeaders".

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "mainscreen/LeaderLines.h"
#include "platform/FolderSession.h"
#include "store/TeamFiles.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

const std::string kBlankLine = std::string(static_cast<std::size_t>(kLeaderLineWidth), ' ');

// Resizing also cuts text longer than a line, so an expected text that is too long would lose its
// end here without notice.
std::string Padded(std::string text) {
  text.resize(static_cast<std::size_t>(kLeaderLineWidth), ' ');
  return text;
}

class LeaderLinesTest : public ::testing::Test {
 protected:
  // Team totals as pairs of (total, value).
  void AddTeam(int team, const std::string& city, int games, std::initializer_list<std::pair<TeamTotal, int>> totals) {
    TeamRecord record;
    record.city = city;
    // All games are entered as wins, which makes the won count the divisor of the per-game
    // figures: Bexley's 50 points in 2 games give 25.0.
    record.won = static_cast<std::uint8_t>(games);
    for (const auto& [total, value] : totals) record.Total(total) = static_cast<std::int16_t>(value);
    WriteTeamRecord(folder.Path(), team, record);
    // The city goes into the table as well as the file because BuildLeaders is given both.
    // SixTeams relies on this to make the two disagree.
    cities[team] = city;
  }

  // Abbot and Dunmore score as many points per game and Bexley and Dunmore
  // allow as few; Carver has no game, Easton's slot is empty, and Fenwick
  // played without gaining or allowing a yard.
  void SixTeams() {
    AddTeam(1, "Abbot", 2,
            {{kRushingAttempts, 100},
             {kRushingYards, 900},
             {kPassAttempts, 100},
             {kPassingYards, 1800},
             {kPointsScored, 40},
             {kPointsAllowed, 30},
             {kOpponentRushingAttempts, 50},
             {kOpponentRushingYards, 100},
             {kOpponentPassAttempts, 10},
             {kOpponentSackYardsLost, 40},
             {kOpponentTimesSacked, 5}});
    // Bexley's line can be worked out from these totals. Passing is (500 - 30) / 2 = 235.0 after
    // sack yards, and with 260 / 2 = 130.0 rushing the total is 365.0. Third downs are 12 / 30 =
    // 40.0 and turnovers 3 / 2 = 1.5. Plays count sacks too: 730 / (60 + 70 + 6) gives 5.4.
    AddTeam(2, "Bexley", 2,
            {{kRushingAttempts, 60},
             {kRushingYards, 260},
             {kPassAttempts, 70},
             {kPassingYards, 500},
             {kSackYardsLost, 30},
             {kTimesSacked, 6},
             {kTurnovers, 3},
             {kThirdDownsConverted, 12},
             {kThirdDownsPlayed, 30},
             {kPointsScored, 50},
             {kPointsAllowed, 20},
             {kOpponentRushingAttempts, 40},
             {kOpponentRushingYards, 200},
             {kOpponentPassAttempts, 40},
             {kOpponentPassingYards, 300},
             {kOpponentSackYardsLost, 10},
             {kOpponentTimesSacked, 4}});
    AddTeam(3, "Carver", 0, {{kRushingYards, 500}, {kPointsScored, 70}});
    AddTeam(4, "Dunmore", 2,
            {{kRushingAttempts, 10},
             {kRushingYards, 150},
             {kPassAttempts, 10},
             {kPassingYards, 250},
             {kPointsScored, 40},
             {kPointsAllowed, 20},
             {kOpponentRushingAttempts, 30},
             {kOpponentRushingYards, 100},
             {kOpponentPassAttempts, 30},
             {kOpponentPassingYards, 200}});
    AddTeam(5, "Easton", 2, {{kRushingYards, 500}, {kPointsScored, 90}});
    // The blank is set after AddTeam has stored the city, so the file still holds 90 points in 2
    // games. Those would lead the scoring if the empty slot were not skipped.
    cities[5] = "   ";
    AddTeam(6, "Fenwick", 1, {});
  }

  LeaderLines Build(int sort) {
    ProgramSetupRecord setup;
    // Mode 1 asks for the team rankings; the individual leaders test uses a default setup record
    // instead.
    setup.LeaderPanelMode = 1;
    setup.OpeningLeadersChoice = static_cast<std::uint8_t>(sort);
    return BuildLeaders(folder.Path(), cities, setup, leaders);
  }

  // The city of each rank line of a block, "" for a blank line.
  static std::vector<std::string> Cities(const LeaderLines& lines, int firstLine, int count) {
    std::vector<std::string> cities;
    for (int i = 0; i < count; ++i) {
      const std::string& line = lines.lines[static_cast<std::size_t>(firstLine + i)];
      const std::string city = line.substr(4, 15);
      // On a blank line find_last_not_of gives npos, and npos + 1 wraps round to 0, so the result
      // is an empty string.
      cities.push_back(city.substr(0, city.find_last_not_of(' ') + 1));
    }
    return cities;
  }

  test::TempFolder folder;
  TeamCityTable cities;
  LeagueLeaders leaders;
};

TEST_F(LeaderLinesTest, TeamRankingsAreLaidOutUnderTheirTitles) {
  SixTeams();
  const LeaderLines lines = Build(2);
  EXPECT_EQ(lines.LeaderLineCount, 31);
  EXPECT_EQ(lines.lines[0], Padded("    Offense          Pts    Run   Pass  Total  3rd%   To  Play"));
  EXPECT_EQ(lines.lines[16], Padded("    Defense          Pts    Run   Pass  Total  3rd%   To  Play"));
  EXPECT_EQ(lines.lines[1], Padded("  1 Bexley          25.0  130.0  235.0  365.0  40.0  1.5   5.4"));
  // Abbot's yards are held at 399 rushing, 799 passing and 999 in all; the
  // yards its opponents lost on sacks leave them below 0 passing, shown as 0.
  EXPECT_EQ(lines.lines[2], Padded("  2 Abbot           20.0  399.0  799.0  999.0    .0   .0  13.5"));
  // The total keeps the negative passing yards that the passing column hides: (100 - 40) / 2 =
  // 30.0. Per play it is 60 / (50 + 10 + 5), shown as 0.9. The rank is 4 because Fenwick's blank
  // line uses up rank 1 of the defense.
  EXPECT_EQ(lines.lines[20], Padded("  4 Abbot           15.0   50.0    0.0   30.0    .0   .0   0.9"));
  for (const std::string& line : lines.lines) EXPECT_EQ(line.size(), static_cast<std::size_t>(kLeaderLineWidth));
  for (std::size_t i = 5; i <= 15; ++i) EXPECT_EQ(lines.lines[i], kBlankLine) << i;
  for (std::size_t i = 21; i < lines.lines.size(); ++i) EXPECT_EQ(lines.lines[i], kBlankLine) << i;
}

// Fenwick gained and allowed no yards: its rank keeps its place as a blank
// line. Equal keys stand in team-number order.
TEST_F(LeaderLinesTest, TeamsRankByTheChosenKeyWithTiesInTeamOrder) {
  SixTeams();
  struct Case {
    int sort;
    std::vector<std::string> offense;
    std::vector<std::string> defense;
  };
  // Sort 0 ranks by yards per play: Dunmore has 400 / 20 = 20.0, ahead of Abbot's 13.5 and
  // Bexley's 5.4. Sort 1 ranks by total yards per game, with Abbot at 1350, Bexley at 365 and
  // Dunmore at 200. Sort 2 ranks by points, where Abbot and Dunmore tie at 20. For the defense the
  // lowest figure comes first. Sort 7 leaves both blocks in team-number order here.
  const Case cases[] = {
      {0, {"Dunmore", "Abbot", "Bexley", ""}, {"", "Abbot", "Dunmore", "Bexley"}},
      {1, {"Abbot", "Bexley", "Dunmore", ""}, {"", "Abbot", "Dunmore", "Bexley"}},
      {2, {"Bexley", "Abbot", "Dunmore", ""}, {"", "Bexley", "Dunmore", "Abbot"}},
      {7, {"Abbot", "Bexley", "Dunmore", ""}, {"Abbot", "Bexley", "Dunmore", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sort);
    const LeaderLines lines = Build(c.sort);
    EXPECT_EQ(Cities(lines, 1, 4), c.offense);
    EXPECT_EQ(Cities(lines, 17, 4), c.defense);
  }
}

TEST_F(LeaderLinesTest, IndividualLeadersShowPlacesByTheirValueRules) {
  LeagueLeadersRecord record;
  const auto put = [&](int category, int place, const std::string& name, const std::string& team, int value) {
    const auto at = static_cast<std::size_t>(LeagueLeadersRecord::Element(category, place));
    record.Names[at] = name;
    record.TeamAbbreviations[at] = team;
    record.Values[at] = static_cast<std::int16_t>(value);
  };
  put(0, 1, "Runner,Ray", "ABB", 1234);
  put(0, 2, "Nobody,Ned", "BEX", 0);
  // The 25-letter name is cut to the 21 columns before the team, and the value is in tenths, so
  // 1034 reads 103.4.
  put(5, 1, "Abcdefghijklmnopqrstuvwxy", "CAR", 1034);
  put(6, 1, "Thrower,Tom", "DUN", 4321);
  put(6, 2, "Backup,Bob", "DUN", 0);
  put(10, 3, "Tackler,Ted", "EAS", 0);
  {
    // The record has to be committed before BuildLeaders reads the folder; the inner scope also
    // ends the session first.
    FolderSession season(folder.Path());
    StageLeagueLeaders(season, record);
    season.Commit();
  }

  const LeaderLines lines = BuildLeaders(folder.Path(), cities, ProgramSetupRecord{}, leaders);
  EXPECT_EQ(lines.LeaderLineCount, 23);
  EXPECT_TRUE(leaders.read);
  EXPECT_EQ(leaders.folder, folder.Path());
  EXPECT_EQ(leaders.record.Values[LeagueLeadersRecord::Element(5, 1)], 1034);

  // Blocks are six lines long, a title and five places, so place 3 of the tackles is 42 + 3 = 45.
  // Blocks do not follow the category numbers: category 5 fills the block at 24, 6 the one at 30
  // and 10 the one at 42. A value of 0 is treated by category: rushing drops the figure, passing
  // yards drop the team too, and tackles print the 0.
  const std::vector<std::pair<std::size_t, std::string>> expected = {
      {0, " Rushing Yards "},
      {1, " Runner,Ray           ABB  1234"},
      {2, " Nobody,Ned           BEX"},
      {6, " Receptions "},
      {7, " "},
      {12, " Receiving Yards "},
      {18, " Interceptions "},
      {24, " Pass Rating "},
      {25, " AbcdefghijklmnopqrstuCAR 103.4"},
      {30, " Passing Yards"},
      {31, " Thrower,Tom          DUN  4321"},
      {32, " Backup,Bob"},
      {36, " Sacks "},
      {42, " Tackles "},
      {45, " Tackler,Ted          EAS     0"},
  };
  for (const auto& [index, text] : expected) EXPECT_EQ(lines.lines[index], Padded(text)) << index;
}

// A file in place of the season folder makes every read fail.
TEST_F(LeaderLinesTest, AFolderThatCannotBeReadLeavesTheLinesBlank) {
  const std::filesystem::path notAFolder = folder.Path() / "season";
  std::ofstream(notAFolder) << "not a folder";
  // With a city in the table, mode 1 has a team to rank, so its blank lines come from the failed
  // read and not from an empty table.
  cities[1] = "Abbot";
  for (const int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    ProgramSetupRecord setup;
    setup.LeaderPanelMode = static_cast<std::uint8_t>(mode);
    LeagueLeaders untouched;
    // The 5 is a marker: a failed read must leave the caller's record as it was, not clear it or
    // fill it in part.
    untouched.record.Values[1] = 5;
    const LeaderLines lines = BuildLeaders(notAFolder, cities, setup, untouched);
    EXPECT_EQ(lines.LeaderLineCount, -1);
    EXPECT_FALSE(untouched.read);
    EXPECT_EQ(untouched.record.Values[1], 5);
    for (const std::string& line : lines.lines) EXPECT_EQ(line, kBlankLine);
  }
}

}  // namespace
}  // namespace fb
