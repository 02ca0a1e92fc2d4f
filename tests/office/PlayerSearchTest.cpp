/*
 * Checks a league-wide player search whose filter boxes each match the start of one field, and a
 * per-team list ordered by short name. Most tests build single player blocks in memory and compare
 * exact text or yes/no answers. The league test instead searches a generated league on disk,
 * counts the expected players by reading the rosters itself, and compares folder snapshots to
 * prove that searching writes nothing.
 */
#include <gtest/gtest.h>

#include "office/PlayerSearch.h"
#include "support/SavingLeague.h"
#include "support/TestLeague.h"

namespace fb {
namespace {

using test::SnapshotFolder;
using test::TestLeague;

PlayerBlock PlayerSearchTestPlayer(std::string name, std::string offense, std::string defense, std::string special,
                                   std::string college) {
  PlayerBlock b;
  b.player.fullName = std::move(name);
  b.player.offensePosition = std::move(offense);
  b.player.defensePosition = std::move(defense);
  b.player.specialTeamsPosition = std::move(special);
  b.profile.college = std::move(college);
  return b;
}

struct FilterCase {
  PlayerSearchFilter filter;
  bool passes;
};

TEST(PlayerSearchFilter, EachBoxMatchesTheBeginningOfItsField) {
  const PlayerBlock smith = PlayerSearchTestPlayer("Smith,John", "QB-RB", "S", "KR", "Ohio State");
  // Filter boxes run name, offense, defense, special teams, college, and every filled box must
  // match. Case and trailing blanks are ignored, but a leading blank counts, so " smi" fails.
  // "QB-RB-" fails because it is longer than the field it should begin.
  const FilterCase cases[] = {
      {{}, true},
      {{"smi", "", "", "", ""}, true},
      {{"SMITH,J  ", "", "", "", ""}, true},
      {{" smi", "", "", "", ""}, false},
      {{"john", "", "", "", ""}, false},
      {{"", "Q", "", "", ""}, true},
      {{"", "QB-RB-", "", "", ""}, false},
      {{"", "Q", "C", "", ""}, false},
      {{"", "", "S", "K", "ohio"}, true},
      {{"", "", "", "", "Ohio Sta   "}, true},
      {{"", "", "", "", "Iowa"}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PassesSearchFilter(smith, c.filter), c.passes)
        << c.filter.name << "|" << c.filter.offense << "|" << c.filter.defense << "|" << c.filter.college;
}

TEST(PlayerSearchLine, BlankPositionsAreLeftOut) {
  // The blank offense leaves no gap: DE starts right after the 4-character team part and the
  // 21-character name part.
  EXPECT_EQ(PlayerSearchLine("NYG", PlayerSearchTestPlayer("Jones,Al", "", "DE", "", "Tulane")),
            "NYG Jones,Al             DE                 Tulane                        ");
  EXPECT_EQ(PlayersFoundText(12), "12 Players Found");
}

TEST(PlayerSearch, EmptyBoxesFindEveryPlayerOfEveryTeam) {
  TestLeague league(4, 57);
  const auto before = SnapshotFolder(league.Folder());
  ScriptedPrompt prompt;
  const auto everyone = SearchLeaguePlayers(league.Folder(), {}, prompt);
  ASSERT_TRUE(everyone);
  int expected = 0;
  int lastTeam = 0;
  const auto teams = ReadSeasonTeams(league.Folder(), prompt);
  ASSERT_TRUE(teams);
  for (const auto& team : *teams) {
    const auto roster = ReadSeasonRoster(league.Folder(), team.teamNumber, prompt);
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) expected += PlaysForBrowsedTeam(*roster, slot) ? 1 : 0;
  }
  EXPECT_EQ(everyone->size(), static_cast<std::size_t>(expected));
  // Results must come grouped by team in rising team number, so a smaller number after a larger
  // one fails.
  for (const auto& r : *everyone) {
    EXPECT_GE(r.teamNumber, lastTeam);
    lastTeam = r.teamNumber;
  }

  PlayerSearchFilter quarterbacks;
  quarterbacks.offense = "Q";
  const auto found = SearchLeaguePlayers(league.Folder(), quarterbacks, prompt);
  ASSERT_TRUE(found);
  EXPECT_FALSE(found->empty());
  // The filter guarantees an offense position, so it is the first one printed, at offset 25.
  for (const auto& r : *found) EXPECT_EQ(r.line.substr(4 + 21, 1), "Q") << r.line;
  EXPECT_TRUE(prompt.History().empty());
  EXPECT_EQ(SnapshotFolder(league.Folder()), before);
}

TEST(ResearchPlayerList, PlayersAreOrderedByShortName) {
  BrowsedRoster roster;
  roster.teamNumber = 3;
  const char* names[][2] = {{"Young,Bo", "Young"}, {"Adams,Cy", "Adams"}, {"Miller,Ed", "Miller"}};
  int slot = 0;
  for (const auto& n : names) {
    auto& b = roster.players[++slot];
    b = PlayerSearchTestPlayer(n[0], "RB", "", "KR", "");
    b.player.shortName = n[1];
    b.player.teamNumber = 3;
  }
  // This block never gets team number 3, so the list must leave it out although its slot is
  // filled.
  roster.players[++slot] = PlayerSearchTestPlayer("Gone,Al", "QB", "", "", "");
  const auto list = ResearchPlayerList(roster);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].slot, 2);
  EXPECT_EQ(list[0].line, "Adams RB  KR");
  EXPECT_EQ(list[1].slot, 3);
  EXPECT_EQ(list[2].slot, 1);
}

}  // namespace
}  // namespace fb
