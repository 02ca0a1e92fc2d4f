// The table of rules tied to real team names: its text, the shipped file and
// what a missing or foreign file gives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "store/TeamNameRules.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

TEST(TeamNameRules, DamagedLinesAreSkippedAndTheRestKept) {
  const std::string text =
      "# a comment\r\n"
      "\n"
      "  Green Bay | 1994 | 9999 | STANDS-LEAP \r\n"
      "Houston|0|1967|RUNSHARE-CUT\n"
      "Boston|1950|1940|RUNSHARE-CUT\n"  // seasons out of order
      "|1950|1960|RUNSHARE-CUT\n"        // no team
      "Denver|19x0|1960|RUNSHARE-CUT\n"  // not a season
      "Denver|1950|1960|UNKNOWN-RULE\n"
      "Denver|1950|1960\n"
      "Denver|1950|1960|RUNSHARE-CUT|extra\n"
      "Buffalo|0|1967|RUNSHARE-CUT";  // no line end
  const TeamNameRuleTable table = ParseTeamNameRules(text);
  ASSERT_EQ(table.rules.size(), 3u);
  EXPECT_EQ(table.rules[0].teamName, "Green Bay");
  EXPECT_EQ(table.rules[0].firstSeason, 1994);
  EXPECT_EQ(table.rules[0].lastSeason, 9999);
  EXPECT_EQ(table.rules[0].kind, TeamNameRuleKind::StandsLeap);
  EXPECT_EQ(table.rules[2].teamName, "Buffalo");
  EXPECT_TRUE(ParseTeamNameRules("").rules.empty());
}

// The shipped file holds the rows the program always had; the seasons are
// inclusive, the name is the padded record field, and a rule applies only
// to its own kind.
TEST(TeamNameRules, TheShippedTableAppliesToItsTeamsAndSeasonsOnly) {
  const TeamNameRuleTable table = LoadTeamNameRules(InstalledDataFolder());
  struct Case {
    TeamNameRuleKind kind;
    const char* name;
    int season;
    bool applies;
  };
  const std::vector<Case> cases = {
      {TeamNameRuleKind::RunShareCut, "Houston        ", 1967, true},
      {TeamNameRuleKind::RunShareCut, "Houston", 1968, false},
      {TeamNameRuleKind::RunShareCut, "Buffalo", 1960, true},
      {TeamNameRuleKind::StandsLeap, "Buffalo", 1960, false},
      {TeamNameRuleKind::StandsLeap, "Green Bay", 1993, false},
      {TeamNameRuleKind::StandsLeap, "Green Bay", 1994, true},
      {TeamNameRuleKind::StandsLeap, "Green Bay", 2020, true},
      {TeamNameRuleKind::StandsLeap, "Green", 2020, false},
  };
  for (const Case& c : cases) EXPECT_EQ(table.Applies(c.kind, c.name, c.season), c.applies) << c.name << c.season;
}

TEST(TeamNameRules, AMissingOrOversizedFileGivesAnEmptyTable) {
  test::TempFolder folder;
  EXPECT_TRUE(LoadTeamNameRules(folder.Path()).rules.empty());
  std::string huge(1 << 20, '#');
  huge += "\nHouston|0|1967|RUNSHARE-CUT\n";
  ReplaceFileAtomically(folder.Path() / std::string(kTeamNameRulesFileName), huge);
  EXPECT_TRUE(LoadTeamNameRules(folder.Path()).rules.empty());
}

}  // namespace
}  // namespace fb
