// The player grid's frame: status marks, names, common columns, option
// columns, widths, the stored sort and the header click that changes it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "roster/RatingsConversion.h"
#include "rosterscreen/PlayerViewsFixture.h"

namespace fb {
namespace {

// Checks what the player views have in common: the status mark, the name and option columns, the
// scaled widths and the sort. Tests based on the fixture change the loaded team or the options and
// then call PlayerStatusMark or build a grid with View, which reads that state anew. Some builds
// also write back to the team, for instance when a name is missing. Header clicks are tested
// without a team, since ChooseRosterSort works on a ProgramSetup and on the last clicked column,
// which the caller keeps and passes in.
constexpr int kPlayerViewsQbTab = 0;
constexpr int kPlayerViewsSkillTab = 1;
constexpr int kPlayerViewsDlTab = 5;
constexpr int kTeamTab = 15;

using PlayerViewsFrameTest = test::PlayerViewsFixture;

TEST_F(PlayerViewsFrameTest, StatusMarksFollowTheLastRuleThatApplies) {
  struct Case {
    const char* what;
    // Receives the slot as an argument because it is known only once AddPlayer has found a free
    // one.
    std::function<void(PlaySide&, int, ProgramState&)> set;
    std::string mark;
  };
  const std::vector<Case> cases = {
      {"fresh", [](PlaySide&, int, ProgramState&) {}, ""},
      {"three games injured", [](PlaySide& s, int p, ProgramState&) { s.players[p].player.injuryGames = 3; },
       "  Inj-3"},
      {"one game injured, letter q",
       [](PlaySide& s, int p, ProgramState&) {
         s.players[p].player.injuryGames = 1;
         // The letter is added after the number of games. During a game the letter instead decides
         // the form of the mark, as the last three cases show.
         s.players[p].depth.injuryStatus = "q";
       },
       "  Inj-1q"},
      {"injured while a game is on",
       [](PlaySide& s, int p, ProgramState& g) {
         // The same kind of injury would read "  Inj-2" outside a game; while one is on, the
         // number gives way to "Out".
         s.players[p].player.injuryGames = 2;
         g.GameInProgress = true;
       },
       "  Out"},
      {"inactive", [](PlaySide& s, int p, ProgramState&) { s.players[p].player.status = kInactiveListMark; }, "  I/A"},
      {"plays to sit out outside a game", [](PlaySide& s, int p, ProgramState&) { s.playsOut[p] = 2; }, "  Inj-?"},
      {"off for the next game",
       [](PlaySide& s, int p, ProgramState&) {
         // The whole record is set because the next game's index is its sum: 2 + 1 + 0 = 3 points
         // at the fourth entry of gamesOff, the one marked here.
         s.team.won = 2;
         s.team.lost = 1;
         s.team.tied = 0;
         s.players[p].depth.gamesOff[3] = kGameOffMark;
       },
       "  Off"},
      {"held out of this game", [](PlaySide& s, int p, ProgramState&) { s.scheduledRest[p] = 1; }, "  Off"},
      {"tired", [](PlaySide& s, int p, ProgramState&) { s.fatigueMeter[p] = 87.4; }, "   87%"},
      {"tired and inactive",
       [](PlaySide& s, int p, ProgramState&) {
         // Fatigue alone would give "   87%", with 87.4 cut to a whole number. The inactive mark
         // replaces it, so fatigue has the weaker claim.
         s.fatigueMeter[p] = 87.4;
         s.players[p].player.status = kInactiveListMark;
       },
       "  I/A"},
      {"hurt in the game, letter D",
       [](PlaySide& s, int p, ProgramState& g) {
         g.GameInProgress = true;
         s.players[p].depth.injuryStatus = "D";
         // For the letter D the count of plays is not shown. With R the same field gives "Temp-3",
         // and with another letter the mark is just "  Inj".
         s.playsOut[p] = 4;
       },
       "  Inj-D"},
      {"hurt in the game, letter R",
       [](PlaySide& s, int p, ProgramState& g) {
         g.GameInProgress = true;
         s.players[p].depth.injuryStatus = "R";
         s.playsOut[p] = 3;
       },
       "Temp-3"},
      {"hurt in the game, another letter",
       [](PlaySide& s, int p, ProgramState& g) {
         g.GameInProgress = true;
         s.players[p].depth.injuryStatus = "X";
         s.playsOut[p] = 1;
       },
       "  Inj"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Restores the team, its record and GameInProgress, since several cases change them and would
    // otherwise alter the marks of the cases that follow.
    SetUp();
    const int slot = AddPlayer("Mark,T", "QB");
    c.set(*side, slot, Program());
    EXPECT_EQ(PlayerStatusMark(Context(), slot), c.mark);
  }
}

TEST_F(PlayerViewsFrameTest, EjectionOutranksEveryOtherMarkWhileTheGameIsOn) {
  const int slot = AddPlayer("Fight,T", "QB");
  side->players[slot].player.injuryGames = 2;
  auto game = std::make_unique<Game>();
  // The first index is the side number, 1, the same one that the fixture's Context passes on.
  game->tables.EjectedPlayers[1][slot] = 1;
  Program().GameInProgress = true;
  EXPECT_EQ(PlayerStatusMark(Context(game.get()), slot), "Eject");
  // The ejection is still recorded, but it counts only while a game is on. Without it the injury
  // shows through again.
  Program().GameInProgress = false;
  EXPECT_EQ(PlayerStatusMark(Context(game.get()), slot), "  Inj-2");
}

TEST_F(PlayerViewsFrameTest, AMissingNameBecomesNonameForGoodAndAnInitialFirstNameTurnsRound) {
  const int unnamed = AddPlayer("", "QB");
  side->players[unnamed].player.shortName.clear();
  const int initial = AddPlayer("J.Smith", "QB");

  const TextGrid grid = View(kPlayerViewsQbTab);
  EXPECT_EQ(RowOf(grid, unnamed)[4], "Noname");
  // The placeholder is written to both name lists and the player's record, not just to the grid,
  // so later builds find a name there.
  EXPECT_EQ(side->shortNames[unnamed], "Noname");
  EXPECT_EQ(side->lastNames[unnamed], "Noname");
  EXPECT_EQ(side->players[unnamed].player.shortName, "Noname");
  EXPECT_EQ(RowOf(grid, initial)[4], "Smith,J");
  // Turning "J.Smith" into "Smith,J" affects the cell alone; the stored short name keeps its form.
  EXPECT_EQ(side->shortNames[initial], "J.Smith");
}

TEST_F(PlayerViewsFrameTest, CommonCellsAndColumnsOfAView) {
  const int slot = AddPlayer("Common,C", "QB");
  side->players[slot].player.age = 0;
  side->players[slot].depth.durabilityRating = 7;
  side->players[slot].depth.durabilityQualifier = 101;
  side->players[slot].player.salary = 1250;

  const TextGrid grid = View(kPlayerViewsQbTab);
  const auto& row = RowOf(grid, slot);
  EXPECT_EQ(row[0], std::to_string(slot));
  EXPECT_EQ(row[3], "QB");
  EXPECT_EQ(row[5], "") << "an age of 0 shows nothing";
  // A durability of 7 with this qualifier is shown as "7+".
  EXPECT_EQ(row[28], "7+");
  // The cell is filled from the salary even though the first-start options hide its column: an
  // option changes the width, not the contents.
  EXPECT_EQ(row[29], "1250");
  EXPECT_EQ(grid.fixedForeColor, side->misc.primaryColor);
  EXPECT_EQ(grid.fixedBackColor, side->misc.secondaryColor);
  for (std::size_t r = 0; r < grid.rows.size(); ++r) {
    EXPECT_EQ(grid.rows[r].size(), grid.columns.size());
    // Column 0 and rowSlots must name the same player in each row, also after sorting, or a row
    // would lead to the wrong record.
    EXPECT_EQ(grid.rows[r][0], std::to_string(grid.rowSlots[r]));
  }

  // The first-start options: age and value hidden, durability shown.
  ASSERT_EQ(grid.columns.size(), 30u);
  // The slot number and the sort key are working columns: they have no width, but the rows are
  // identified and ordered by them.
  EXPECT_EQ(grid.columns[0].width, 0);
  EXPECT_EQ(grid.columns[1].width, 0);
  EXPECT_EQ(grid.columns[2].width, 540);
  EXPECT_EQ(grid.columns[3].width, 350);
  EXPECT_EQ(grid.columns[4].width, 800);
  EXPECT_EQ(grid.columns[5].width, 0);
  EXPECT_EQ(grid.columns[28].width, 330);
  EXPECT_EQ(grid.columns[29].heading, " Value");
  EXPECT_EQ(grid.columns[29].width, 0);
}

TEST_F(PlayerViewsFrameTest, OptionColumnsFollowTheSetUpInEveryView) {
  AddPlayer("Option,O", "RB");
  Options().RosterShowAge = 1;
  Options().RosterShowValue = 1;
  Options().RosterShowDurability = 0;
  // The three views have 30, 32 and 26 columns, so the value column is reached with back(), not by
  // a fixed number.
  for (const int tab : {kPlayerViewsQbTab, kPlayerViewsSkillTab, kPlayerViewsDlTab}) {
    SCOPED_TRACE(tab);
    const TextGrid grid = View(tab);
    EXPECT_EQ(grid.columns[5].width, 360);
    // The heading has no leading space once the column is shown; hidden in the QB view it reads "
    // Value". The comparison is exact, so the space matters.
    EXPECT_EQ(grid.columns.back().heading, "Value");
    EXPECT_EQ(grid.columns.back().width, 500);
    // Counting the matches makes sure that the column exists. Without the count, a view with no
    // "Dur" heading would pass the width check unnoticed.
    int durColumns = 0;
    for (const GridColumn& column : grid.columns) {
      if (column.heading != "Dur") continue;
      ++durColumns;
      EXPECT_EQ(column.width, 0);
    }
    EXPECT_EQ(durColumns, 1);
  }
}

TEST_F(PlayerViewsFrameTest, WidthsScaleWithTheWindowAndTheScreenShape) {
  // Half as wide a window halves every width.
  const TextGrid half = View(kPlayerViewsSkillTab, {7200, 1.77});
  // 540 x 7200 / 14400 = 270. The name column of the skill view is 1200 wide at full size, against
  // 800 in the QB view, and so becomes 600.
  EXPECT_EQ(half.columns[2].width, 270);
  EXPECT_EQ(half.columns[4].width, 600);

  // A squarer screen widens: 16:10 a little, 4:3 by about 9 %.
  const TextGrid wide = View(kPlayerViewsSkillTab, {14400, 1.6});
  // 558 / 540 and 1240 / 1200 are both about 1.033, so the widening is a common factor and not a
  // fixed amount per column.
  EXPECT_EQ(wide.columns[2].width, 558);
  EXPECT_EQ(wide.columns[4].width, 1240);
  const TextGrid fourThree = View(kPlayerViewsSkillTab, {14400, 4.0 / 3.0});
  EXPECT_EQ(fourThree.columns[2].width, 588);
  EXPECT_EQ(fourThree.columns[4].width, 1308);

  // Below 1.3 (5:4) the name column is 680 and the value column 480 in every
  // view before a further 5 % is added.
  Options().RosterShowValue = 1;
  for (const int tab : {kPlayerViewsQbTab, kPlayerViewsSkillTab}) {
    SCOPED_TRACE(tab);
    const TextGrid square = View(tab, {14400, 1.25});
    EXPECT_EQ(square.columns[2].width, 570);
    // Both views arrive at the same width although their usual name columns are 800 and 1200,
    // because 680 replaces either one before the widening. The value column needs its option
    // switched on, or its width would be 0.
    EXPECT_EQ(square.columns[4].width, 718);
    EXPECT_EQ(square.columns.back().width, 507);
  }
}

TEST_F(PlayerViewsFrameTest, TheTeamTabGetsTheBarePreparedGrid) {
  const TextGrid grid = View(kTeamTab);
  // Stops the test here when the count is wrong, so the column numbers below stay within the grid.
  ASSERT_EQ(grid.columns.size(), 14u);
  EXPECT_EQ(grid.columns[2].heading, "Status");
  EXPECT_EQ(grid.columns[3].heading, "Pos");
  EXPECT_EQ(grid.columns[4].heading, "Player");
  EXPECT_EQ(grid.columns[5].heading, "Age");
  EXPECT_TRUE(grid.rows.empty());
}

TEST_F(PlayerViewsFrameTest, AFirstStartSortsEveryViewDescendingOnTheKeyAndTiesKeepRosterOrder) {
  const int first = AddPlayer("Tie,A", "", "DT");
  const int second = AddPlayer("Tie,B", "", "DT");
  for (const int slot : {first, second}) {
    auto& ratings = side->players[slot].ratings;
    ratings.runDefenseRating = 5;
    ratings.passDefenseRating = 2;
    ratings.passRushRating = 5;
    // Stores the total that the ratings yield. The key comes from the stored value, so the two
    // players are tied from the first build, and rebuilding the view does not change their keys.
    ratings.totalDefenseRating = static_cast<std::uint8_t>(TotalDefenseRating(5, 2, 5));
  }
  for (int tab = 0; tab <= 9; ++tab) {
    SCOPED_TRACE(tab);
    const TextGrid grid = View(tab);
    EXPECT_EQ(grid.sortColumn, 1);
    EXPECT_EQ(grid.sortOrder, 2);
    // Neighbours may be equal but must not rise. Keys are text, so GridTextLess does the
    // comparing: as plain strings "530" would rank above "5002".
    for (std::size_t r = 1; r < grid.rows.size(); ++r)
      EXPECT_FALSE(GridTextLess(grid.rows[r - 1][1], grid.rows[r][1])) << "row " << r;
  }
  const TextGrid dl = View(kPlayerViewsDlTab);
  std::vector<int> order;
  for (const int slot : dl.rowSlots)
    if (slot == first || slot == second) order.push_back(slot);
  // The order is descending, yet the player in the lower slot stays first. Sorting upward and then
  // reversing the list would swap such ties.
  EXPECT_EQ(order, (std::vector<int>{first, second}));
}

TEST_F(PlayerViewsFrameTest, TheStoredSortOfTheTabOrdersItsRows) {
  // Column 4 is the name and order 1 is ascending, the opposite of the first-start order 2. The
  // choice is stored per tab, so only the QB entry is set.
  Options().RosterSortColumn[kPlayerViewsQbTab] = 4;
  Options().RosterSortOrder[kPlayerViewsQbTab] = 1;
  const TextGrid grid = View(kPlayerViewsQbTab);
  EXPECT_EQ(grid.sortColumn, 4);
  // With fewer than two rows the loop below would compare nothing and pass.
  ASSERT_GE(grid.rows.size(), 2u);
  for (std::size_t r = 1; r < grid.rows.size(); ++r) EXPECT_LE(grid.rows[r - 1][4], grid.rows[r][4]);
}

TEST(PlayerViewsSortChoiceTest, HeaderClicksChooseTheColumnAndFlipTheOrder) {
  struct Case {
    const char* what;
    int tab;
    int column;
    // The last clicked column is kept apart from the stored one. In the case with tab 9 they
    // differ, 5 against 1: a click on 5 counts as a repeat, so the order flips from 2 to 1 and 5
    // is stored.
    int lastBefore;
    std::uint8_t storedColumn;
    std::uint8_t storedOrder;
    int lastAfter;
    std::uint8_t columnAfter;
    std::uint8_t orderAfter;
    bool changed;
  };
  // In a grouped view a click on column 3 is treated as a click on column 1 before it is compared
  // with the last one. With tab 1 the last column was already 1, so the order flips from 2 to 1.
  // With tab 7 it was 8, so column 1 is new and order 2 stays.
  const Case cases[] = {
      {"a new column keeps the order", 0, 6, 1, 1, 2, 6, 6, 2, true},
      {"the same column flips 2 to 1", 0, 6, 6, 6, 2, 6, 6, 1, true},
      {"the same column flips 1 to 2", 0, 6, 6, 6, 1, 6, 6, 2, true},
      {"any other order becomes 1", 4, 7, 7, 7, 0, 7, 7, 1, true},
      {"the position column of a grouped view sorts by the key", 1, 3, 1, 1, 2, 1, 1, 1, true},
      {"the position column of a grouped defence view", 7, 3, 8, 8, 2, 1, 1, 2, true},
      {"the position column of the QB view is its own", 0, 3, 1, 1, 2, 3, 3, 2, true},
      {"the position column of the kicking view is its own", 8, 3, 1, 1, 2, 3, 3, 2, true},
      {"the column stored for a tab comes from the last click", 9, 5, 5, 1, 2, 5, 5, 1, true},
      {"no tab beyond the set-up's entries", 21, 3, 1, 1, 2, 1, 1, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramSetup setup;
    // Tab 21 has no entry of its own, so entry 0 is filled and checked in its place; it must come
    // back unchanged.
    const auto index = static_cast<std::size_t>(c.tab < 21 ? c.tab : 0);
    setup.record.RosterSortColumn[index] = c.storedColumn;
    setup.record.RosterSortOrder[index] = c.storedOrder;
    int last = c.lastBefore;
    // The result tells whether the set-up changed. The last column is passed by reference and
    // updated in the same call, so it is checked afterwards.
    EXPECT_EQ(ChooseRosterSort(setup, c.tab, c.column, last), c.changed);
    EXPECT_EQ(last, c.lastAfter);
    EXPECT_EQ(setup.record.RosterSortColumn[index], c.columnAfter);
    EXPECT_EQ(setup.record.RosterSortOrder[index], c.orderAfter);
  }
}

}  // namespace
}  // namespace fb
