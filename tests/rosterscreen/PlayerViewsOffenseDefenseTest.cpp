// The offence, defence and kicking views on a generated team, with a few
// hand-set players for the exact figures.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "roster/RatingsConversion.h"
#include "rosterscreen/PlayerViewsFixture.h"

namespace fb {
namespace {

// Checks the rows, sort keys and formatted figures that BuildPlayerView produces for tabs 0 to 9.
// A typical test adds players to the loaded team with AddPlayer, sets their statistics through
// Real or their ratings directly, builds a grid with View and finds their rows with RowOf. Cells
// are addressed by column number, with the sort key in column 1 and the position in column 3.
// Building a defence view also writes to the team, so there the order of the View calls matters.
// SetUp reloads the team and the options before each test, which keeps such changes from reaching
// the next one.
constexpr int kPlayerViewsOffenseDefenseQbTab = 0;
constexpr int kPlayerViewsOffenseDefenseSkillTab = 1;
constexpr int kRbTab = 2;
constexpr int kReceiverTab = 3;
constexpr int kLineTab = 4;
constexpr int kPlayerViewsOffenseDefenseDlTab = 5;
constexpr int kLbTab = 6;
constexpr int kPlayerViewsOffenseDefenseDbTab = 7;
constexpr int kKickingTab = 8;
constexpr int kReturnsTab = 9;

using PlayerViewsOffenseDefenseTest = test::PlayerViewsFixture;

// Keeps just the given slots, in the order the grid lists them, so that the order of hand-made
// players can be checked whatever generated players stand between them. A slot that is not listed
// is left out, so the size of the result also tells how many were found.
std::vector<int> ListedAmong(const TextGrid& grid, std::initializer_list<int> slots) {
  std::vector<int> order;
  for (const int listed : grid.rowSlots)
    for (const int slot : slots)
      if (listed == slot) order.push_back(slot);
  return order;
}

TEST_F(PlayerViewsOffenseDefenseTest, TheRealTeamFillsEveryViewWithItsOwnPositions) {
  struct Expect {
    int tab;
    std::size_t columns;
  };
  for (const Expect e : {Expect{kPlayerViewsOffenseDefenseQbTab, 30},
                         {kPlayerViewsOffenseDefenseSkillTab, 32},
                         {kRbTab, 32},
                         {kReceiverTab, 32},
                         {kLineTab, 15},
                         {kPlayerViewsOffenseDefenseDlTab, 26},
                         {kLbTab, 26},
                         {kPlayerViewsOffenseDefenseDbTab, 26},
                         {kKickingTab, 23},
                         {kReturnsTab, 20}}) {
    SCOPED_TRACE(e.tab);
    const TextGrid grid = View(e.tab);
    EXPECT_EQ(grid.columns.size(), e.columns);
    EXPECT_FALSE(grid.rows.empty());
    for (std::size_t r = 0; r < grid.rows.size(); ++r) {
      const int slot = grid.rowSlots[r];
      // rowSlots leads from a grid row back to the player's record; row and slot numbers are not
      // the same once the grid is sorted.
      EXPECT_EQ(side->players[slot].player.teamNumber, side->teamNumber);
      EXPECT_EQ(grid.rows[r].size(), e.columns);
      EXPECT_FALSE(grid.rows[r][1].empty()) << "every row has a sort key";
    }
  }
  // Every quarterback of the roster, and no one else, is in the QB view.
  std::vector<int> quarterbacks;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    const PlayerRecord& p = side->players[slot].player;
    // Three position texts count as quarterback, the two mixed ones included. The team number is
    // checked first because a free slot has team number 0.
    if (p.teamNumber == side->teamNumber &&
        (p.offensePosition == "QB" || p.offensePosition == "QB-RB" || p.offensePosition == "QB-WR"))
      quarterbacks.push_back(slot);
  }
  std::vector<int> listed = View(kPlayerViewsOffenseDefenseQbTab).rowSlots;
  // The view is ordered by its key while the expected list runs by slot, so the listed slots are
  // sorted before the two are compared.
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, quarterbacks);
}

TEST_F(PlayerViewsOffenseDefenseTest, QuarterbackViewHeadingsAndPassingFigures) {
  const int passer = AddPlayer("Passer,P", "QB");
  // Worked from 20 attempts: 12 completions are 60.0 %, 150 yards are 7.5 per attempt and 12.5 per
  // completion, and one touchdown or interception is 5.0 %. The rating's four parts are 1.5,
  // 1.125, 1 and 1.125; their sum 4.75, divided by 6 and times 100, is 79.2.
  PlayerStatLine& s = Real(passer);
  s.passAttempts = 20;
  s.completions = 12;
  s.passingYards = 150;
  s.passingTouchdowns = 1;
  s.interceptionsThrown = 1;
  // The sack rate counts sacks among the plays as well: 5 / (20 + 5) = 20.0 %, not 25 %.
  s.timesSacked = 5;
  s.longestPass = 41;
  s.rushingAttempts = 4;
  s.rushingYards = 10;
  const int runner = AddPlayer("Runner,R", "QB-RB");
  Real(runner).rushingAttempts = 3;
  Real(runner).rushingYards = 7;
  side->players[runner].depth.audibleRating = 6;
  side->players[runner].depth.pressureRating = 4;

  const TextGrid grid = View(kPlayerViewsOffenseDefenseQbTab);
  EXPECT_EQ(test::PlayerViewsFixture::Headings(grid),
            (std::vector<std::string>{"",     "",     "Status", "Pos",   "Player", "Age",   " Att", "Cmp",
                                      "  C%", " Yds", "  Y/A",  "  Y/C", " Lg",    "Td",    "Td%",  "  Int",
                                      "Int%", "Sack", "Sk%",    "Rate",  "",       "Run",   " Yds", " Avg",
                                      "",     " F",   "Aud",    " Pre",  "Dur",    " Value"}));

  const auto& row = RowOf(grid, passer);
  // The key of this view is the number of pass attempts, so passers with more attempts stand
  // higher in the default order.
  EXPECT_EQ(row[1], "20");
  // Columns 6 to 19, from " Att" to "Rate"; the end iterator at 20 is not included.
  const std::vector<std::string> passing(row.begin() + 6, row.begin() + 20);
  EXPECT_EQ(passing, (std::vector<std::string>{"20", "12", "60.0", "150", "7.5", "12.5", "41", "1", "5.0", "1", "5.0",
                                               "5", "20.0", "79.2"}));
  EXPECT_EQ(row[21], "4");
  EXPECT_EQ(row[23], "2.5");
  EXPECT_EQ(row[25], "") << "no fumbles";

  // Without pass attempts only the running figures and ratings show.
  const auto& run = RowOf(grid, runner);
  EXPECT_EQ(run[1], "0");
  // Without attempts the passing cells are blank, not "0", although the key in column 1 is still
  // written as "0".
  for (int c = 6; c <= 19; ++c) EXPECT_EQ(run[static_cast<std::size_t>(c)], "") << c;
  EXPECT_EQ(run[21], "3");
  EXPECT_EQ(run[22], "7");
  // 7 yards in 3 runs are 2.33, shown with one decimal.
  EXPECT_EQ(run[23], "2.3");
  EXPECT_EQ(run[26], "6");
  EXPECT_EQ(run[27], "4");
}

TEST_F(PlayerViewsOffenseDefenseTest, SkillViewsListSortAndHideByPosition) {
  const int back = AddPlayer("Back,B", "RB");
  Real(back).rushingAttempts = 2;
  const int halfback = AddPlayer("Half,H", "HB");
  Real(halfback).receptions = 30;
  const int twoWay = AddPlayer("Both,Q", "QB-WR");
  Real(twoWay).receptions = 40;
  const int fumbler = AddPlayer("Drop,F", "WR");
  Real(fumbler).fumbles = 2;
  side->players[fumbler].ratings.receivingRating = 12;
  side->players[fumbler].player.rushingStyle = "I";

  const TextGrid rb = View(kRbTab);
  // The key puts a base for the position before the player's own figure: 5000 + 2 carries for the
  // back, 500 + 30 catches for the halfback. The gap between the bases keeps the groups apart.
  EXPECT_EQ(RowOf(rb, back)[1], "5002");
  EXPECT_EQ(RowOf(rb, halfback)[1], "530");
  EXPECT_FALSE(Lists(rb, twoWay));
  // The halfback's 30 catches leave him below every back.
  bool halfbackSeen = false;
  for (std::size_t r = 0; r < rb.rows.size(); ++r) {
    // The flag is set before the row is tested, so the halfback's own row is covered too. From
    // there down no "RB" or "RB-WR" may follow.
    if (rb.rowSlots[r] == halfback) halfbackSeen = true;
    const std::string position = rb.rows[r][3];
    if (halfbackSeen) {
      EXPECT_TRUE(position != "RB" && position != "RB-WR") << "row " << r;
    }
  }
  // A view hides columns by a width of 0 and does not remove them. The three skill views therefore
  // share one set of 32 column numbers, and hidden cells are still filled, as column 24 of the
  // receivers view shows below.
  EXPECT_EQ(rb.columns[22].width, 0);
  EXPECT_EQ(rb.columns[23].width, 0);
  EXPECT_GT(rb.columns[27].width, 0);

  const TextGrid receivers = View(kReceiverTab);
  EXPECT_TRUE(Lists(receivers, twoWay));
  // His 40 catches do not count toward the key, so in the default order he comes after the players
  // who have one.
  EXPECT_EQ(RowOf(receivers, twoWay)[1], "0") << "no key of its own";
  const auto& f = RowOf(receivers, fumbler);
  EXPECT_EQ(f[18], "2");
  // With no touches there is nothing to divide by, and the rate is written as "0.0" here; the
  // returns view leaves such a cell blank.
  EXPECT_EQ(f[19], "0.0") << "fumbles without touches";
  // The receiving rating of 12 is shown as "10+", the form for values above 10.
  EXPECT_EQ(f[20], "10+");
  EXPECT_EQ(f[24], "   I");
  for (int c = 24; c <= 28; ++c) EXPECT_EQ(receivers.columns[static_cast<std::size_t>(c)].width, 0) << c;

  const TextGrid skill = View(kPlayerViewsOffenseDefenseSkillTab);
  EXPECT_EQ(skill.columns[27].width, 0);
  EXPECT_EQ(skill.columns[28].width, 0);
  EXPECT_GT(skill.columns[22].width, 0);
  EXPECT_EQ(ListedAmong(skill, {back, halfback, twoWay, fumbler}).size(), 4u);
}

TEST_F(PlayerViewsOffenseDefenseTest, LineViewCapsRatingsAndShowsLineFiguresOnlyForTheReplaySeason) {
  const int tackle = AddPlayer("Wall,W", "T");
  auto& ratings = side->players[tackle].ratings;
  ratings.runBlockRating = 11;
  ratings.passBlockRating = 10;
  side->players[tackle].player.penaltyTendency = "+";
  side->players[tackle].lineStats.bigHoles = 4;
  side->players[tackle].lineStats.sacksAllowed = 0;

  const TextGrid real = View(kLineTab);
  const auto& row = RowOf(real, tackle);
  // The key adds the uncapped ratings: 1000 + 11 + 10 = 1021. Only the displayed cells are capped,
  // so players above 10 are still ranked among themselves.
  EXPECT_EQ(row[1], "1021");
  EXPECT_EQ(row[6], "10+");
  EXPECT_EQ(row[7], "10+");
  // A rating of exactly 10 is shown plain; the plus starts at 11.
  EXPECT_EQ(row[8], "10");
  EXPECT_EQ(row[9], "+");
  for (int c = 10; c <= 12; ++c) EXPECT_EQ(real.columns[static_cast<std::size_t>(c)].width, 0) << c;

  // Statistics choice 2 gives the three line columns a width. The options belong to the state
  // shared by the whole suite, and SetUp puts the first-start values back for the next test.
  Options().RosterStatsChoice = 2;
  const TextGrid replay = View(kLineTab);
  EXPECT_EQ(replay.columns[10].heading, "Holes");
  for (int c = 10; c <= 12; ++c) EXPECT_EQ(replay.columns[static_cast<std::size_t>(c)].width, 490) << c;
  EXPECT_EQ(RowOf(replay, tackle)[10], "4");
  // A line figure of zero is left blank, unlike the 4 in the "Holes" column.
  EXPECT_EQ(RowOf(replay, tackle)[12], "");
}

// The row's key is taken from the stored total before the view replaces it with the total worked
// out from the ratings. In the first case 3 is stored and 10 is worked out: the first grid has key
// 3003 but shows "10", and only the second grid has key 3010. A change of ratings thus reaches the
// order one build later.
TEST_F(PlayerViewsOffenseDefenseTest, DefensiveViewsSortByTheStoredTotalAndStoreTheWorkedOutOne) {
  struct Case {
    int run, pass, rush;
    std::uint8_t stored;
    std::string key;
    std::string shown;
    int total;
  };
  const Case cases[] = {
      {6, 4, 10, 3, "3003", "10", 10},
      {9, 9, 0, 17, "3017", "10+", 17},
      {1, 3, 2, 9, "3009", "4", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    // Loads a fresh team for each case, so the player of the case before is gone and the stored
    // totals that his views rewrote do not carry over.
    SetUp();
    const int slot = AddPlayer("Tackle,T", "", "DT");
    // Refers to the record inside the current side, so the value read after View is the one the
    // view stored. SetUp replaces the side, which is why the reference is taken anew in each
    // round.
    auto& ratings = side->players[slot].ratings;
    ratings.runDefenseRating = static_cast<std::uint8_t>(c.run);
    ratings.passDefenseRating = static_cast<std::uint8_t>(c.pass);
    ratings.passRushRating = static_cast<std::uint8_t>(c.rush);
    ratings.totalDefenseRating = c.stored;
    const TextGrid first = View(kPlayerViewsOffenseDefenseDlTab);
    EXPECT_EQ(RowOf(first, slot)[1], c.key);
    EXPECT_EQ(RowOf(first, slot)[6], c.shown);
    EXPECT_EQ(ratings.totalDefenseRating, c.total);
    // RowOf returns a reference into the grid passed to it. The temporary grid lives to the end of
    // this statement, so the cell may be read here but must not be kept.
    EXPECT_EQ(RowOf(View(kPlayerViewsOffenseDefenseDlTab), slot)[1], std::to_string(3000 + c.total));
  }
  // The stored totals of the whole listed defence follow the ratings.
  View(kPlayerViewsOffenseDefenseDlTab);
  // The returned grids are dropped on purpose: building a view is what rewrites the totals of the
  // players it lists.
  View(kLbTab);
  View(kPlayerViewsOffenseDefenseDbTab);
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    const PlayerBlock& b = side->players[slot];
    // Free slots and players without a defensive position are skipped; the check concerns the
    // team's own defenders.
    if (b.player.teamNumber != side->teamNumber || b.player.defensePosition.empty()) continue;
    EXPECT_EQ(b.ratings.totalDefenseRating,
              TotalDefenseRating(b.ratings.runDefenseRating, b.ratings.passDefenseRating, b.ratings.passRushRating))
        << "slot " << slot;
  }
}

TEST_F(PlayerViewsOffenseDefenseTest, LinebackerAndBackViewsPlaceTheTweenersBelowTheirGroups) {
  const int end = AddPlayer("Edge,E", "", "DE-LB");
  const int rover = AddPlayer("Rover,R", "", "LB-S");
  // A total of 15 gives the bare key "15" in the linebacker view, with no base for the position
  // added. Even this high total must leave both players below the true linebackers.
  for (const int slot : {end, rover}) side->players[slot].ratings.totalDefenseRating = 15;
  const int picker = AddPlayer("Pick,P", "", "CB");
  Real(picker).interceptions = 2;
  Real(picker).interceptionReturnYards = 35;
  Real(picker).tackles = 0;
  Real(picker).sacks = 1;

  const TextGrid lb = View(kLbTab);
  // The stored position "DE-LB" is displayed as "DE-OLB" in this view, so compare with the
  // displayed text when reading column 3.
  EXPECT_EQ(RowOf(lb, end)[3], "DE-OLB");
  EXPECT_EQ(RowOf(lb, end)[1], "15");
  EXPECT_EQ(RowOf(lb, rover)[1], "15");
  bool tweenerSeen = false;
  for (std::size_t r = 0; r < lb.rows.size(); ++r) {
    const int slot = lb.rowSlots[r];
    if (slot == end || slot == rover) tweenerSeen = true;
    const std::string position = lb.rows[r][3];
    // Starts checking after the first of the two players and leaves both out, so it does not
    // matter which of them is listed first.
    if (tweenerSeen && slot != end && slot != rover) {
      EXPECT_TRUE(position != "ILB" && position != "OLB" && position != "LB") << "row " << r;
    }
  }
  // A mixed position puts a player in two views: "DE-LB" in line and linebacker, "LB-S" in
  // linebacker and back.
  EXPECT_TRUE(Lists(View(kPlayerViewsOffenseDefenseDlTab), end));

  const TextGrid db = View(kPlayerViewsOffenseDefenseDbTab);
  EXPECT_TRUE(Lists(db, rover));
  EXPECT_FALSE(Lists(db, end));
  const auto& row = RowOf(db, picker);
  // Zeros are not written alike across the row: column 12 is blank, column 22 shows "0".
  EXPECT_EQ(row[12], "");
  EXPECT_EQ(row[13], "1");
  EXPECT_EQ(row[19], "2");
  EXPECT_EQ(row[20], "35");
  // 35 return yards on 2 interceptions average 17.5.
  EXPECT_EQ(row[21], "17.5");
  EXPECT_EQ(row[22], "0");
}

TEST_F(PlayerViewsOffenseDefenseTest, KickingViewShowsOnlyTheKicksAPlayerMade) {
  const int kicker = AddPlayer("Boot,K", "", "", "K");
  Real(kicker).extraPointsAttempted = 30;
  Real(kicker).extraPointsMade = 29;
  side->players[kicker].player.kickoffAverage = 0;
  const int punter = AddPlayer("Hang,P", "", "", "P");
  Real(punter).punts = 4;
  Real(punter).puntingYards = 170;
  side->players[punter].player.kickoffAverage = 62;
  side->players[punter].player.kickoffReturnAdjustment = -2;
  const int both = AddPlayer("Both,K", "", "", "K-P");
  const int any = AddPlayer("Any,A", "", "", "ALL");

  const TextGrid grid = View(kKickingTab);
  const auto& k = RowOf(grid, kicker);
  // The key stays at the base of 3000, so his 30 extra point tries add nothing to it. The punter's
  // key does grow, 1000 + 4 punts = 1004.
  EXPECT_EQ(k[1], "3000");
  for (int c = 6; c <= 9; ++c) EXPECT_EQ(k[static_cast<std::size_t>(c)], "") << c;
  EXPECT_EQ(k[10], "29");
  EXPECT_EQ(k[11], "30");
  // 29 of 30 is 96.67 %, shown with one decimal.
  EXPECT_EQ(k[12], "96.7");
  // A kickoff average of 0 leaves this cell and the adjustment beside it blank; the punter below,
  // with 62 and -2, shows both.
  EXPECT_EQ(k[13], "");
  EXPECT_EQ(k[14], "");
  const auto& p = RowOf(grid, punter);
  EXPECT_EQ(p[1], "1004");
  EXPECT_EQ(p[13], "62");
  EXPECT_EQ(p[14], "-2");
  EXPECT_EQ(p[15], "4");
  // 170 yards on 4 punts average 42.5.
  EXPECT_EQ(p[20], "42.5");
  // Players with the position "K-P" or "ALL" are listed but get no base, so they follow the pure
  // kickers and punters.
  EXPECT_EQ(RowOf(grid, both)[1], "0");
  EXPECT_EQ(RowOf(grid, any)[1], "0");
  // Default order: kickers, punters, then the players without a key in
  // roster order.
  EXPECT_EQ(ListedAmong(grid, {kicker, punter, both, any}), (std::vector<int>{kicker, punter, both, any}));
}

TEST_F(PlayerViewsOffenseDefenseTest, ReturnsViewOrdersTheReturnersAndCountsFairCatches) {
  const int all = AddPlayer("All,A", "", "", "ALL");
  Real(all).kickReturns = 40;
  const int punts = AddPlayer("Punt,P", "", "", "PR");
  Real(punts).fairCatches = 6;
  const int ret = AddPlayer("Ret,R", "", "", "RET");
  Real(ret).kickReturns = 1;
  const int kicks = AddPlayer("Kick,K", "", "", "KR");
  Real(kicks).kickReturns = 2;
  Real(kicks).kickReturnYards = 45;
  Real(kicks).fumbles = 1;
  const int unplaced = AddPlayer("Spare,S", "");

  const TextGrid grid = View(kReturnsTab);
  const auto& pr = RowOf(grid, punts);
  // The six fair catches appear in column 12 but do not raise the key above its base of 1000.
  EXPECT_EQ(pr[1], "1000");
  EXPECT_EQ(pr[11], "0");
  EXPECT_EQ(pr[12], "6");
  EXPECT_EQ(pr[15], "0.0");
  EXPECT_EQ(pr[17], "") << "no touches";
  const auto& kr = RowOf(grid, kicks);
  // 45 yards on 2 returns average 22.5; one fumble on those 2 returns is 50.0 %.
  EXPECT_EQ(kr[9], "22.5");
  EXPECT_EQ(kr[17], "50.0");
  EXPECT_EQ(RowOf(grid, unplaced)[3], "KR") << "a player without positions returns kicks";
  // The four were added in exactly the reverse order, so roster order cannot produce this result.
  // The position decides before the figures do: the "ALL" player comes last in spite of his 40
  // returns.
  EXPECT_EQ(ListedAmong(grid, {all, punts, ret, kicks}), (std::vector<int>{kicks, ret, punts, all}));
}

}  // namespace
}  // namespace fb
