/*
 * Checks the roster tools: the test for suspicious players, its listing line, the starter list,
 * and the tools that age players or rename teams. The first tests build players in memory and call
 * one function each. The league tests change a team, save it to the folder and run the tool with
 * its context, then judge the returned report, the reloaded team or the table of cities. Several
 * cases come in near pairs that differ in one value, so they mark where a rule begins.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/DemoSeason.h"
#include "team/TeamLoad.h"
#include "tools/RosterChecks.h"
#include "tools/ToolTeams.h"

namespace fb {
namespace {

struct Build {
  std::string off, def, special;
  int number, feet, inches, weight;
};

// Fills in just the values a Build carries. The rest keep their defaults, so a test that needs
// returns, an age or a college sets them afterwards.
PlayerBlock Player(const Build& b) {
  PlayerBlock block;
  block.player.offensePosition = b.off;
  block.player.defensePosition = b.def;
  block.player.specialTeamsPosition = b.special;
  block.player.uniformNumber = static_cast<std::uint8_t>(b.number);
  block.profile.heightFeet = static_cast<std::uint8_t>(b.feet);
  block.profile.heightInches = static_cast<std::uint8_t>(b.inches);
  block.profile.weight = static_cast<std::int16_t>(b.weight);
  return block;
}

TEST(SuspiciousCheck, FlagsBuildsAndNumbersThatDoNotFitThePosition) {
  struct Case {
    Build build;
    std::string last;
    bool listed;
  };
  // Read the cases against each other. The ends numbered 49 and 50 share one build, so the number
  // alone decides. At 6-5, a 210-pound receiver passes while a 215-pound tight end is listed, so
  // the rule for tall, light players depends on the position.
  for (const Case& c : std::vector<Case>{
           {{"", "DE", "", 49, 6, 4, 250}, "Zorin", true},  // a lineman's number is 50 or more
           {{"", "DE", "", 50, 6, 4, 250}, "Zorin", false},
           {{"", "DE", "", 90, 6, 4, 235}, "Zorin", true},  // too light
           {{"", "S", "", 24, 6, 4, 210}, "Zorin", true},   // tall safety: two rules, one line
           {{"", "CB", "", 24, 6, 0, 195}, "Zorin", false},
           {{"", "", "K", 3, 6, 0, 190}, "Zorin", false},  // no defensive position, no offensive ranges
           {{"WR", "", "", 85, 6, 5, 210}, "Zorin", false},
           {{"WR", "", "", 55, 6, 0, 190}, "Zorin", true},
           {{"G", "", "", 66, 6, 4, 245}, "Zorin", true},
           {{"G", "", "", 66, 6, 4, 300}, "Zorin", false},
           {{"TE", "", "", 88, 6, 5, 215}, "Zorin", true},  // tall and light, not a skill position
           {{"QB", "", "", 12, 6, 3, 215}, "Smith", true},  // a common surname
       }) {
    EXPECT_EQ(SuspiciousCheck(Player(c.build), c.last), c.listed)
        << c.build.off << c.build.def << c.build.special << " #" << c.build.number << " " << c.build.weight;
  }
  // A running back of 235 pounds with 3 kick returns and 2 punt returns must be listed. The
  // returns are set here because Build has no place for them.
  PlayerBlock returner = Player({"RB", "", "", 30, 5, 11, 235});
  returner.realSeason.kickReturns = 3;
  returner.realSeason.puntReturns = 2;
  EXPECT_TRUE(SuspiciousCheck(returner, "Zorin"));
}

TEST(SuspiciousCheck, TheListingLineKeepsItsColumns) {
  PlayerBlock block = Player({"RB", "", "", 30, 6, 1, 215});
  block.player.fullName = "Zorin,Abe";
  block.player.age = 27;
  block.profile.college = "Lakeside";
  const std::string line = PrintSuspiciousGuy("Ashford", block);
  // An empty defensive position still takes five blanks. Without them the age, height, weight and
  // college would move left and no longer line up with other rows.
  EXPECT_EQ(line, std::string("Ashford            ") + "Zorin,Abe           " + "RB   " + "     " + "Age: 27    " +
                      " 6-1   215  " + "Lakeside                      ");
}

TEST(StarterList, StartersComeFirstAndOverTwentyIsLeftOut) {
  auto side = std::make_unique<PlaySide>();
  side->team.city = "Ashford";
  // The starts go into importValue and the games into the season record, each held in a byte.
  const auto set = [&](int slot, const char* name, const char* off, int starts, int games) {
    side->players[slot].player.fullName = name;
    side->players[slot].player.offensePosition = off;
    side->players[slot].player.importValue = static_cast<std::uint8_t>(starts);
    side->players[slot].realSeason.games = static_cast<std::uint8_t>(games);
  };
  set(1, "Backup,Bo", "RB", 0, 16);
  set(2, "Starter,Sam", "RB", 16, 16);
  set(3, "Over,Otto", "RB", 21, 21);
  const std::vector<std::string> page = StarterListPage(*side);
  // The lines below index into the page, so a shorter one must stop the test.
  ASSERT_GE(page.size(), 6u);
  EXPECT_EQ(page[0], "Ashford        ");
  // The 29 blanks are the widths of a row before its starts: 20 for the name, 1 blank, 5 for the
  // position and 3 more blanks. That puts GS above the starts and G above the games.
  EXPECT_EQ(page[2], std::string(29, ' ') + "GS    " + " G");
  // Sam sits in slot 2 and Bo in slot 1, so the order comes from the starts, 16 against 0, and not
  // from the slot.
  EXPECT_EQ(page[3], "Starter,Sam         " + std::string(" ") + "RB   " + std::string(3, ' ') + "16    16");
  EXPECT_EQ(page[4].substr(0, 9), "Backup,Bo");
  EXPECT_TRUE(std::none_of(page.begin(), page.end(), [](const std::string& l) { return l.starts_with("Over"); }));
}

class RosterChecksLeague : public ::testing::Test {
 protected:
  // Declared before the tools context, which is built from it.
  test::DemoSeason demo{4, 17};
  LeagueToolsContext tools{demo.program, demo.season, demo.prompt};
};

TEST_F(RosterChecksLeague, TheValidDataCheckListsTheDefensiveEndNumbered49) {
  auto side = std::make_unique<PlaySide>();
  TeamLoadContext load = ToolLoadContext(tools, demo.league.Folder(), demo.season.teams.TeamCities);
  ASSERT_TRUE(LoadTeam(*side, 2, load));
  std::vector<int> slots;
  // Takes the first two slots that belong to team 2, wherever they are.
  for (int slot = 1; slot <= kMaxPlayerSlot && slots.size() < 2; ++slot)
    if (side->players[slot].player.teamNumber == 2) slots.push_back(slot);
  ASSERT_EQ(slots.size(), 2u);
  // Gives both players the same position and build and clears their returns, so that besides the
  // name only the uniform number differs.
  const auto make = [&](int slot, const char* name, int number) {
    PlayerBlock& b = side->players[slot];
    b.player.fullName = name;
    b.player.offensePosition.clear();
    b.player.defensePosition = "DE";
    b.player.uniformNumber = static_cast<std::uint8_t>(number);
    b.profile.weight = 250;
    b.profile.heightFeet = 6;
    b.profile.heightInches = 4;
    b.realSeason.kickReturns = 0;
    b.realSeason.puntReturns = 0;
  };
  make(slots[0], "Zorin,Abe", 49);
  make(slots[1], "Quill,Bo", 50);
  // The check is handed the tools context and not this side, so the changes must be in the league
  // folder before it runs.
  ASSERT_TRUE(SaveTeam(*side, load));

  const Report report = ValidStuffCheck(tools);
  EXPECT_EQ(report.kind, "DATA");
  ASSERT_GE(report.lines.size(), 2u);
  EXPECT_EQ(report.lines[0], "Suspicious List:");
  // Looks for the name anywhere in a line, so the test does not depend on the columns.
  const auto has = [&](const char* name) {
    return std::any_of(report.lines.begin(), report.lines.end(),
                       [&](const std::string& l) { return l.find(name) != std::string::npos; });
  };
  EXPECT_TRUE(has("Zorin,Abe"));
  EXPECT_FALSE(has("Quill,Bo"));
}

TEST_F(RosterChecksLeague, AgePlusOneAgesEverySlotOfEveryTeam) {
  // A separate side keeps the old ages, since the second load must not overwrite them.
  auto before = std::make_unique<PlaySide>();
  TeamLoadContext load = ToolLoadContext(tools, demo.league.Folder(), demo.season.teams.TeamCities);
  ASSERT_TRUE(LoadTeam(*before, 1, load));
  ASSERT_TRUE(AddOneYearToAge(tools));
  auto after = std::make_unique<PlaySide>();
  ASSERT_TRUE(LoadTeam(*after, 1, load));
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
    if (before->players[slot].player.age > 0) {
      EXPECT_EQ(after->players[slot].player.age, before->players[slot].player.age + 1) << slot;
    }
}

TEST_F(RosterChecksLeague, TeamsNamedByNumber) {
  ASSERT_TRUE(NameTeamsByNumber(tools));
  // The first and last named entries are checked, and entry 86 shows where the naming stops.
  EXPECT_EQ(demo.season.teams.TeamCities[1], "Team 1");
  EXPECT_EQ(demo.season.teams.TeamCities[85], "Team 85");
  EXPECT_EQ(demo.season.teams.TeamCities[86], "");
}

}  // namespace
}  // namespace fb
