/*
 * Checks the draft board from its parts up to the finished list. Small pools are built by hand and
 * passed to SortAgents, which picks the eligible members of a group, orders them and makes the
 * text rows. Group membership, rating keys, headings and single rows are also tested directly, so
 * a failure in a whole board can be traced to one of them. BoardRows holds agent numbers counting
 * from 1, while rows carries the heading at index 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "office/DraftBoard.h"
#include "office/FreeAgentPool.h"

namespace fb {
namespace {

// Group numbers are positions in the board's list of groups, so reordering that list means
// changing these too.
constexpr int kRunningBacks = 1;
constexpr int kWideReceivers = 2;
constexpr int kTightEnds = 3;
constexpr int kCenters = 4;
constexpr int kDefensiveTackles = 7;
constexpr int kKickReturners = 13;
constexpr int kPuntReturners = 14;
constexpr int kLongSnappers = 17;
constexpr int kSpecialTeams = 19;

// Makes an agent that passes the open rules below: in the pool, aged 25, season 1990. A durability
// qualifier of 100 prints no plus or minus, so tests set it when they want a mark.
PlayerBlock DraftBoardTestAgent(const std::string& name, std::string offense = "", std::string defense = "",
                                std::string special = "") {
  PlayerBlock block;
  block.player.teamNumber = kInPoolTeamNumber;
  block.player.fullName = name;
  block.player.age = 25;
  block.player.offensePosition = std::move(offense);
  block.player.defensePosition = std::move(defense);
  block.player.specialTeamsPosition = std::move(special);
  block.realSeason.seasonYearByte = 1990 - kSeasonYearByteBase;
  block.depth.durabilityQualifier = 100;
  return block;
}

// The limits are wide enough that eligibility does not affect tests about order or layout. The
// minimums keep the record's own defaults.
LeagueRulesRecord OpenRules(bool salaryCap = false) {
  LeagueRulesRecord rules;
  rules.DraftAgeMaximum = 99;
  rules.DraftYearMaximum = 9999;
  rules.SalaryCapOn = salaryCap ? 1 : 0;
  return rules;
}

FreeAgentPoolTables Pool(std::vector<PlayerBlock> agents) {
  FreeAgentPoolTables pool;
  pool.agents = std::move(agents);
  pool.FreeAgentsLoaded = true;
  return pool;
}

DraftBoard Board(const FreeAgentPoolTables& pool, int group, BoardSortOrder order, bool salaryCap = false) {
  return SortAgents(pool, group, order, OpenRules(salaryCap), EraTables{});
}

// Agents 1 and 4 tie at 3 yards and agents 2 and 5 at 1, so the rating order shows how ties are
// placed. Salaries and ages have no ties: salary runs from high to low, age from young to old. In
// alphabetical order, adams comes after Zeller because of its small letter.
TEST(DraftBoardOrder, TheExchangePassesPlaceEqualValuesAsTheBoardAlwaysHas) {
  std::vector<PlayerBlock> backs;
  const int yards[] = {3, 1, 2, 3, 1};
  const int salaries[] = {900, 100, 500, 700, 300};
  const int ages[] = {29, 23, 31, 22, 27};
  const char* names[] = {"Mason,Al", "adams,Bo", "Zeller,Cy", "Adams,Di", "Mason,Ab"};
  for (int i = 0; i < 5; ++i) {
    PlayerBlock back = DraftBoardTestAgent(names[i], "RB");
    back.realSeason.rushingYards = static_cast<std::int16_t>(yards[i]);
    back.player.salary = salaries[i];
    back.player.age = static_cast<std::uint8_t>(ages[i]);
    backs.push_back(back);
  }
  const FreeAgentPoolTables pool = Pool(backs);
  struct Case {
    BoardSortOrder order;
    std::vector<int> agents;
  };
  const Case cases[] = {
      {BoardSortOrder::Rating, {1, 4, 3, 2, 5}},
      {BoardSortOrder::Salary, {1, 4, 3, 5, 2}},
      {BoardSortOrder::Age, {4, 2, 5, 1, 3}},
      // Character codes: capitals before small letters.
      {BoardSortOrder::Alphabetical, {4, 5, 1, 3, 2}},
  };
  for (const Case& c : cases) EXPECT_EQ(Board(pool, kRunningBacks, c.order).BoardRows, c.agents);
}

TEST(DraftBoardOrder, AllPlayersByRatingPutsThePuntersFirst) {
  PlayerBlock punter = DraftBoardTestAgent("Kick,Ed", "", "", "P");
  // The divisor is one more than the punts, so 40 punts for 1640 yards give 40, and adding 110
  // makes the key 150. That lifts the punter from second place in the pool to the top, while the
  // other two keep their pool order.
  punter.realSeason.punts = 40;
  punter.realSeason.puntingYards = 1640;  // whole(1640 / 41) + 110
  const FreeAgentPoolTables pool =
      Pool({DraftBoardTestAgent("Run,Al", "RB"), punter, DraftBoardTestAgent("Tackle,Bo", "", "DT")});
  EXPECT_EQ(DraftBoardRatingKey(punter, kAllPlayersGroup), 150);
  EXPECT_EQ(Board(pool, kAllPlayersGroup, BoardSortOrder::Rating).BoardRows, (std::vector<int>{2, 1, 3}));
}

TEST(DraftBoardGroups, MembershipFollowsTheCodesAndTheCoverageRating) {
  // Two returners differ just in the coverage rating. A rating of 3 moves the first from the punt
  // returners to special teams, and without one the second stays a returner.
  PlayerBlock coverageReturner = DraftBoardTestAgent("Cover,Al", "", "", "PR");
  coverageReturner.profile.coverageRating = 3;
  PlayerBlock returner = DraftBoardTestAgent("Return,Bo", "", "", "PR");
  PlayerBlock allRound = DraftBoardTestAgent("Every,Cy", "", "", "ALL");
  // The long snapping flag adds a group and does not replace the one from the position code, so he
  // is found under both.
  PlayerBlock snapper = DraftBoardTestAgent("Snap,Di", "C");
  snapper.player.canLongSnap = 1;
  PlayerBlock blank = DraftBoardTestAgent("Blank,Ed");
  EXPECT_FALSE(IsInDraftBoardGroup(coverageReturner, kPuntReturners));
  EXPECT_TRUE(IsInDraftBoardGroup(coverageReturner, kSpecialTeams));
  EXPECT_TRUE(IsInDraftBoardGroup(returner, kPuntReturners));
  EXPECT_FALSE(IsInDraftBoardGroup(returner, kSpecialTeams));
  for (int group = kKickReturners; group <= kPuntersGroup; ++group) EXPECT_TRUE(IsInDraftBoardGroup(allRound, group));
  EXPECT_TRUE(IsInDraftBoardGroup(snapper, kLongSnappers));
  EXPECT_TRUE(IsInDraftBoardGroup(snapper, kCenters));
  // With no position codes he belongs to none of the groups, yet the list of all players must
  // still show him.
  for (int group = 0; group < kAllPlayersGroup; ++group) EXPECT_FALSE(IsInDraftBoardGroup(blank, group)) << group;
  EXPECT_TRUE(IsInDraftBoardGroup(blank, kAllPlayersGroup));
}

TEST(DraftBoardGroups, RatingKeysAddTheirBonusOnlyPastTheThreshold) {
  PlayerBlock passer = DraftBoardTestAgent("Arm,Al", "QB");
  // These figures give a rating of 85.4, and 1.2 times that is 102.48, cut to 102. At exactly 200
  // attempts there is no bonus.
  passer.realSeason.passAttempts = 200;
  passer.realSeason.completions = 120;
  passer.realSeason.passingYards = 1440;
  passer.realSeason.passingTouchdowns = 12;
  passer.realSeason.interceptionsThrown = 8;  // rating 85.4, key whole(102.48)
  EXPECT_EQ(DraftBoardRatingKey(passer, kQuarterbacksGroup), 102);
  // One more attempt passes the threshold. The rating falls slightly, but the key jumps by 200,
  // which puts regular passers above those with few attempts.
  passer.realSeason.passAttempts = 201;
  EXPECT_EQ(DraftBoardRatingKey(passer, kQuarterbacksGroup), 302);  // rating 85.0, key 102 + 200

  PlayerBlock returner = DraftBoardTestAgent("Back,Bo", "", "", "KR");
  // As with punts, the divisor is the count plus one. Sixteen returns bring no bonus, and the
  // seventeenth adds 110: 20.5 rounds to 20, giving 130.
  returner.realSeason.kickReturns = 16;
  returner.realSeason.kickReturnYards = 374;  // 374 / 17 = 22
  EXPECT_EQ(DraftBoardRatingKey(returner, kKickReturners), 22);
  returner.realSeason.kickReturns = 17;
  returner.realSeason.kickReturnYards = 369;  // 369 / 18 = 20.5, halves to even
  EXPECT_EQ(DraftBoardRatingKey(returner, kKickReturners), 130);
}

TEST(DraftBoardText, HeadingsStandOverTheRows) {
  // The group name fills 18 columns, padded with blanks when shorter, so the headings that follow
  // start at the same place in each group. The salary heading appears when the cap is on.
  EXPECT_EQ(DraftBoardHeading(kQuarterbacksGroup, false),
            "Quarterbacks      "
            "     Age  "
            "   "
            "Att   C%  Int%  TD% Y/C  SK%  Rate  F  Dur   ");
  EXPECT_EQ(DraftBoardHeading(kCenters, true),
            "Centers           "
            "     Age  "
            "   "
            "       Run  Pass  Dur"
            "   Salary");
  EXPECT_EQ(DraftBoardHeading(10, false),
            "Outside Linebacker"
            "     Age  "
            "   "
            "      Tot  Run Pass Rush   Int Sacks   Dur");
  EXPECT_EQ(DraftBoardHeading(kLongSnappers, true),
            "Long Snappers     "
            "     Age  "
            "   "
            "                  Salary");
}

TEST(DraftBoardText, RowsAreFixedWidthText) {
  // The name has 24 letters and is cut to 17 to leave room for the team. The flags for holding and
  // long snapping print as H and LS.
  PlayerBlock center = DraftBoardTestAgent("Kowalczyk-Brandt,Stanley", "C-G");
  center.ratings.originalTeam = "PIT";
  center.player.age = 27;
  center.player.canHold = 1;
  center.player.canLongSnap = 1;
  center.ratings.runBlockRating = 7;
  // Ratings above 10 print as 10+, so this 12 does, while the run block rating of 7 prints as it
  // is.
  center.ratings.passBlockRating = 12;
  center.depth.durabilityRating = 8;
  // A qualifier above 100 puts a plus after the durability rating and one below 100 a minus: 101
  // turns 8 into 8+, and the lineman's 99 turns 5 into 5-.
  center.depth.durabilityQualifier = 101;
  center.player.salary = 1250;

  PlayerBlock passer = DraftBoardTestAgent("Arm,Al", "QB");
  // This team code does not reach the row, where blanks stand in its place.
  passer.ratings.originalTeam = "xx";
  // Round figures make the rates easy to follow: 150 of 250 is 60.0 percent, 10 interceptions are
  // 4.0, 15 touchdowns 6.0, 20 sacks 8.0, and 1800 yards over 150 completions 12.0.
  passer.realSeason.passAttempts = 250;
  passer.realSeason.completions = 150;
  passer.realSeason.passingYards = 1800;
  passer.realSeason.passingTouchdowns = 15;
  passer.realSeason.interceptionsThrown = 10;
  passer.realSeason.timesSacked = 20;
  passer.realSeason.fumbles = 3;
  passer.depth.durabilityRating = 6;

  PlayerBlock lineman = DraftBoardTestAgent("Wall,Bo", "", "DL");
  lineman.player.age = 31;
  lineman.ratings.totalDefenseRating = 11;
  lineman.ratings.runDefenseRating = 9;
  lineman.ratings.passDefenseRating = 8;
  lineman.ratings.passRushRating = 7;
  lineman.realSeason.interceptions = 2;
  // Sacks are a count and not a rating, so 11 prints in full while the total defence rating of 11
  // prints as 10+.
  lineman.realSeason.sacks = 11;
  lineman.depth.durabilityRating = 5;
  lineman.depth.durabilityQualifier = 99;

  PlayerBlock receiver = DraftBoardTestAgent("Hands,Cy", "WR");
  receiver.ratings.receivingRating = 7;
  // The receiver is listed under two groups. The tight end row has an extra column for this 4,
  // just before his fumble.
  receiver.ratings.runBlockRating = 4;
  receiver.realSeason.receptions = 50;
  receiver.realSeason.receivingYards = 700;
  receiver.realSeason.longestReception = 40;
  receiver.realSeason.receivingTouchdowns = 5;
  receiver.realSeason.rushingAttempts = 3;
  receiver.realSeason.rushingYards = 12;
  receiver.realSeason.fumbles = 1;
  receiver.depth.durabilityRating = 7;

  // He has no offensive or defensive position, and those columns must stay blank so that KR lands
  // in the third.
  PlayerBlock cover = DraftBoardTestAgent("Cover,Di", "", "", "KR");
  cover.profile.coverageRating = 4;

  struct Case {
    const PlayerBlock* agent;
    int group;
    bool salaryCap;
    std::string row;
  };
  const Case cases[] = {
      {&center, kCenters, true,
       "Kowalczyk-Brandt, PIT   27 HLS "
       "C-G  "
       " "
       "   7"
       "  "
       " 10+"
       "  "
       " 8+ "
       " "
       "  1250"},
      {&passer, kQuarterbacksGroup, false,
       "Arm,Al                  25     "
       "250"
       " 60.0"
       "  4.0"
       "  6.0"
       " 12.0"
       "  8.0"
       "  85.4"
       " "
       " 3"
       "  "
       " 6  "
       "   "},
      {&lineman, kDefensiveTackles, false,
       "Wall,Bo                 31     "
       "DL   "
       " 10+"
       "   9"
       " "
       "   8"
       " "
       "   7"
       "   "
       "  2"
       "   "
       " 11"
       "   "
       "  5"
       "- "},
      {&receiver, kWideReceivers, false,
       "Hands,Cy                25     "
       " "
       "  7"
       "  "
       " SMLB"
       " "
       " 50"
       "  700"
       " 14.0"
       " 40"
       "  5"
       " "
       "   3"
       "  4.0"
       "  "
       " 1"
       " "
       " 7  "
       " "},
      {&receiver, kTightEnds, false,
       "Hands,Cy                25     "
       " "
       "  7"
       "  "
       " SMLB"
       " "
       " 50"
       "  700"
       " 14.0"
       " 40"
       "  5"
       " "
       "   3"
       "  4.0"
       "  "
       " 4"
       " 1"
       " "
       " 7  "
       " "},
      {&cover, kSpecialTeams, true,
       "Cover,Di                25     "
       "     "
       " "
       "     "
       " "
       "KR   "
       " "
       "ST-4"
       " "
       "     0"},
  };
  // The expected rows are split column by column, and the blanks are part of the check because the
  // board relies on fixed widths.
  for (const Case& c : cases) {
    EXPECT_EQ(DraftBoardRow(*c.agent, c.group, c.salaryCap, EraTables{}), c.row) << c.group;
  }
}

// Agent 1 has left the pool and agent 3 is 40 against a limit of 35, so agents 4 and 2 remain. The
// numbers refer to places in the whole pool, not among those listed.
TEST(DraftBoard, ListsOnlyEligibleMembersAndCountsThem) {
  PlayerBlock drafted = DraftBoardTestAgent("Gone,Al", "RB");
  drafted.player.teamNumber = 0;
  PlayerBlock old = DraftBoardTestAgent("Old,Bo", "RB");
  old.player.age = 40;
  LeagueRulesRecord rules = OpenRules();
  rules.DraftAgeMaximum = 35;
  const FreeAgentPoolTables pool =
      Pool({drafted, DraftBoardTestAgent("Here,Cy", "RB"), old, DraftBoardTestAgent("Also,Di", "RB")});
  const DraftBoard board = SortAgents(pool, kRunningBacks, BoardSortOrder::Alphabetical, rules, EraTables{});
  EXPECT_EQ(board.BoardRows, (std::vector<int>{4, 2}));
  ASSERT_EQ(board.rows.size(), 3u);
  EXPECT_EQ(board.rows[0], DraftBoardHeading(kRunningBacks, false));
  EXPECT_EQ(board.AvailableLabel, "2   Running Backs available");
  EXPECT_EQ(DraftBoardPrintLines(board), board.rows);

  // An empty board still holds its heading, but nothing is printed for it.
  const DraftBoard empty = Board(Pool({}), kQuarterbacksGroup, BoardSortOrder::Rating);
  EXPECT_EQ(empty.rows, (std::vector<std::string>{DraftBoardHeading(kQuarterbacksGroup, false)}));
  EXPECT_EQ(empty.AvailableLabel, "0   Quarterbacks available");
  EXPECT_TRUE(DraftBoardPrintLines(empty).empty());
}

TEST(DraftBoard, SearchPicksTheLastRowThatBeginsWithTheText) {
  const FreeAgentPoolTables pool =
      Pool({DraftBoardTestAgent("Smith,Al", "RB"), DraftBoardTestAgent("Smithers,Bo", "RB"),
            DraftBoardTestAgent("Jones,Cy", "RB")});
  // Sorted by name, Jones is row 1, Smith row 2 and Smithers row 3. Search results are row numbers
  // in this order, not agent numbers.
  const DraftBoard board = Board(pool, kRunningBacks, BoardSortOrder::Alphabetical);
  // The search trims blanks and ignores case. Smith and Smithers both begin with the text, and the
  // later row wins. An empty search fits each row and so gives the last one, or 0 on a board
  // without agents.
  EXPECT_EQ(FindBoardRow(board, "  smith "), 3);
  EXPECT_EQ(FindBoardRow(board, "JONES"), 1);
  EXPECT_EQ(FindBoardRow(board, ""), 3);
  EXPECT_EQ(FindBoardRow(board, "Zed"), 0);
  EXPECT_EQ(FindBoardRow(Board(Pool({}), kRunningBacks, BoardSortOrder::Rating), ""), 0);
}

TEST(DraftBoard, PrintAllWritesEveryGroupButAllPlayers) {
  const FreeAgentPoolTables pool =
      Pool({DraftBoardTestAgent("Arm,Al", "QB"), DraftBoardTestAgent("Wall,Bo", "", "DL")});
  const std::vector<std::string> lines =
      DraftBoardPrintAllLines(pool, BoardSortOrder::Rating, OpenRules(), EraTables{});
  // Title and blank, 20 headings each followed by a blank, three agent rows (the lineman twice).
  ASSERT_EQ(lines.size(), 2u + 40u + 3u);
  EXPECT_EQ(lines[0], "Free Agents");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], DraftBoardHeading(kQuarterbacksGroup, false));
  EXPECT_EQ(lines[3].substr(0, 6), "Arm,Al");
  EXPECT_EQ(lines[4], "");
  // The last line is the blank that closes the final group, so that group's heading is the one
  // before it.
  EXPECT_EQ(lines[lines.size() - 2], DraftBoardHeading(kSpecialTeams, false));
  EXPECT_EQ(std::count(lines.begin(), lines.end(), DraftBoardHeading(kAllPlayersGroup, false)), 0);
}

TEST(DraftWindowLayoutTest, TheWindowTakesMoreOfSmallScreensAndNeverAllOfTheirWidth) {
  struct Case {
    double width, height;
    int expectedWidth, expectedHeight;
  };
  // 1.1875 / (w / h) x 0.9, plus 0.1 at 800 pixels high or less and another
  // 0.1 at 600 or less; at most 0.95 of the width.
  for (const Case& c :
       {Case{1920, 1080, 1154, 972}, Case{1280, 800, 983, 827}, Case{1024, 768, 923, 777}, Case{800, 600, 760, 640}}) {
    // At 1280 by 800 the share is 1.1875 / 1.6 x 0.9 = 0.668, plus 0.1, which makes 983 wide.
    // Dividing by 1.1875 gives 827.8, cut to a height of 827. At 800 by 600 the share would be
    // just over 1, so the limit of 0.95 holds it at 760.
    const DraftWindowLayout layout = LayOutDraftWindow(c.width, c.height);
    EXPECT_EQ(layout.width, c.expectedWidth) << c.width << "x" << c.height;
    EXPECT_EQ(layout.height, c.expectedHeight) << c.width << "x" << c.height;
    // The scale follows from the window's height and not the screen's: 972 x 15 / 10800 is 1.35.
    EXPECT_NEAR(layout.ScreenScaleY, layout.height * 15.0 / 10800, 1e-2);
  }
}

}  // namespace
}  // namespace fb
