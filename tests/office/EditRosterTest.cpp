// The Edit Roster grid on a fixture team: what each tab shows, which cells
// are stored, the defaults the Ratings tab gives every row, and the one
// message that lists the cells left out.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "office/EditRoster.h"
#include "roster/RatingsConversion.h"
#include "support/FixtureSide.h"

namespace fb {
namespace {

using Cells = std::vector<std::vector<std::string>>;

// Gives each test its own side made from the fixture team, so edits in one test cannot reach
// another. Tests usually take the cells as shown, change a few, save them and then read the player
// records.
class EditRosterTest : public ::testing::Test {
 protected:
  EditRosterTest() : side_(std::make_unique<PlaySide>(test::MakeFixtureSide())) {}

  // Returns a reference into the side, so what a test sets here is what the next grid shows.
  PlayerBlock& Block(std::string_view lastName) { return side_->players[test::FixtureSlot(lastName)]; }

  // The tab's grid for `names`, every cell as shown, so that a save
  // changes only what a test changes.
  Cells Shown(const std::vector<int>& slots, EditRosterTab tab) {
    return BuildEditRosterGrid(*side_, slots, tab).cells;
  }

  // Finds a column by its heading, which keeps tests independent of the column order. An unknown
  // heading is recorded as a failure and yields 0, the name column, so that the caller can still
  // index the row.
  static int Column(const std::vector<int>& slots, const PlaySide& side, EditRosterTab tab, std::string_view heading) {
    const EditRosterGrid grid = BuildEditRosterGrid(side, slots, tab);
    for (std::size_t c = 0; c < grid.headings.size(); ++c)
      if (grid.headings[c] == heading) return static_cast<int>(c);
    ADD_FAILURE() << heading;
    return 0;
  }

  std::unique_ptr<PlaySide> side_;
};

TEST_F(EditRosterTest, EveryTabHasItsHeadingsAndWidthsAndOneRowPerListedPlayer) {
  struct Expected {
    EditRosterTab tab;
    std::size_t columns;
    int nameWidth;
    std::string_view lastHeading;
  };
  const std::vector<int> slots{test::FixtureSlot("Archer"), test::FixtureSlot("Moss")};
  // The two slots listed must give two rows in the same order, with the player's short name in the
  // first cell. Column counts, widths and the last heading differ by tab.
  for (const Expected e :
       {Expected{EditRosterTab::General, 16, 450, "Contract"}, Expected{EditRosterTab::Ratings, 13, 750, "Receiving"},
        Expected{EditRosterTab::Offense, 18, 475, "FTd"}, Expected{EditRosterTab::Passing, 10, 575, "25+"},
        Expected{EditRosterTab::Defense, 12, 750, "Force Fmb"}, Expected{EditRosterTab::Returns, 10, 575, "TD"},
        Expected{EditRosterTab::Kicking, 18, 485, "Yards"}}) {
    const EditRosterGrid grid = BuildEditRosterGrid(*side_, slots, e.tab);
    ASSERT_EQ(grid.headings.size(), e.columns) << EditRosterTabCode(e.tab);
    EXPECT_EQ(grid.widths.size(), e.columns);
    EXPECT_EQ(grid.widths[0], e.nameWidth);
    EXPECT_EQ(grid.headings.back(), e.lastHeading);
    ASSERT_EQ(grid.cells.size(), 2u);
    EXPECT_EQ(grid.cells[0].size(), e.columns);
    EXPECT_EQ(grid.cells[0][0], side_->players[slots[0]].player.shortName);
  }
  // The limit depends on the tab: 20 fits the long names of the General tab, while 4 is enough for
  // the kicking figures.
  EXPECT_EQ(EditRosterCellLimit(EditRosterTab::General), 20);
  EXPECT_EQ(EditRosterCellLimit(EditRosterTab::Kicking), 4);
}

TEST_F(EditRosterTest, CellsShowBlankZerosNotPositiveFiguresAndTheDurabilityModifier) {
  PlayerBlock& moss = Block("Moss");
  moss.realSeason.interceptions = 0;
  // A negative figure is shown as blank, just like zero, although the field can hold it.
  moss.realSeason.interceptionReturnYards = -4;
  moss.realSeason.tackles = 31;
  moss.depth.durabilityRating = 6;
  // A qualifier of 101 is shown as a plus sign after the rating, hence "6+" below.
  moss.depth.durabilityQualifier = 101;
  moss.player.canHold = 1;
  const std::vector<int> slots{test::FixtureSlot("Moss")};

  const Cells defense = Shown(slots, EditRosterTab::Defense);
  EXPECT_EQ(defense[0][Column(slots, *side_, EditRosterTab::Defense, "Int")], "");
  EXPECT_EQ(defense[0][Column(slots, *side_, EditRosterTab::Defense, "Int Yds")], "") << "not positive";
  EXPECT_EQ(defense[0][Column(slots, *side_, EditRosterTab::Defense, "Tackles")], "31");
  EXPECT_EQ(Shown(slots, EditRosterTab::Ratings)[0][1], "6+");
  const Cells general = Shown(slots, EditRosterTab::General);
  EXPECT_EQ(general[0][1], "Moss,Odie");
  EXPECT_EQ(general[0][14], "Y");
  EXPECT_EQ(general[0][13], "");
}

// The Ratings tab stores every row: its defaults reach the players whose
// cells were left as they were.
TEST_F(EditRosterTest, TheRatingsTabAppliesItsPositionRulesAndDefaultsToEveryRow) {
  const int back = test::FixtureSlot("Dunmore");
  const int receiver = test::FixtureSlot("Hale");
  const int quarterback = test::FixtureSlot("Archer");
  const int linebacker = test::FixtureSlot("Grant");
  const std::vector<int> slots{back, receiver, quarterback, linebacker};
  // The old values are kept because a refused cell must leave its field as it was.
  const int oldReceiverBlock = side_->players[receiver].ratings.runBlockRating;
  const PlayerRatingsRecord oldLinebacker = side_->players[linebacker].ratings;

  Cells cells = Shown(slots, EditRosterTab::Ratings);
  // An empty short yardage cell is not an error but asks for the default: 6 with a base of 3 for a
  // back, 1 and 1 for the receiver further down.
  cells[0][8] = "";   // the back's short yardage
  cells[1][2] = "5";  // a receiver blocks 1 to 2
  // The quarterback's entry is replaced by 0 without being reported, unlike the receiver's 5,
  // which is refused and listed.
  cells[2][2] = "6";  // a quarterback never blocks
  // Each 9 is judged together with the other two: 9 + 9 + 9 = 27 breaks the limit of 25, so all
  // three cells are refused and none is stored.
  cells[3][4] = "9";  // 27 in all is more than 25
  cells[3][5] = "9";
  cells[3][6] = "9";
  const std::vector<RefusedEditCell> refused = SaveEditRosterGrid(*side_, slots, EditRosterTab::Ratings, cells);

  EXPECT_EQ(side_->players[back].depth.shortYardageRating, 6);
  EXPECT_EQ(side_->players[back].player.shortYardageBase, 3);
  EXPECT_EQ(side_->players[receiver].ratings.runBlockRating, oldReceiverBlock);
  EXPECT_EQ(side_->players[quarterback].ratings.runBlockRating, 0);
  const PlayerRatingsRecord& lb = side_->players[linebacker].ratings;
  EXPECT_EQ(lb.runDefenseRating, oldLinebacker.runDefenseRating);
  EXPECT_EQ(lb.passDefenseRating, oldLinebacker.passDefenseRating);
  EXPECT_EQ(lb.passRushRating, oldLinebacker.passRushRating);

  std::vector<std::pair<int, std::string>> listed;
  // Rows count from 0 in the order of `slots`, so row 1 is the receiver and row 3 the linebacker.
  for (const RefusedEditCell& cell : refused) listed.emplace_back(cell.row, cell.heading);
  const std::vector<std::pair<int, std::string>> expected{{1, "Run Bk"}, {3, "Run Def"}, {3, "Pass Def"}, {3, "Rush"}};
  EXPECT_EQ(listed, expected) << "the empty cell and the quarterback's are not errors";

  // Short yardage left empty on anyone but a back gives 1 and 1.
  cells = Shown(slots, EditRosterTab::Ratings);
  cells[1][8] = "";
  SaveEditRosterGrid(*side_, slots, EditRosterTab::Ratings, cells);
  EXPECT_EQ(side_->players[receiver].depth.shortYardageRating, 1);
  EXPECT_EQ(side_->players[receiver].player.shortYardageBase, 1);
}

TEST_F(EditRosterTest, DurabilityTakesItsHalfScaleAndTheModifierFromTheCellsLastCharacter) {
  const int slot = test::FixtureSlot("Moss");
  const std::vector<int> slots{slot};
  PlayerBlock& moss = side_->players[slot];
  moss.depth.durabilityRating = 6;
  moss.depth.durabilityQualifier = 101;
  struct Case {
    std::string cell;
    int durability;
    int base;
    int modifier;
  };
  // The base is half the rating, rounded up: 9 gives 5, 1 gives 1 and 10 gives 5. The modifier is
  // 99 for a minus, 101 for a plus and 100 without a sign, so "6" also takes away the plus set
  // above. The cases run in order on one player, and "12+" must leave the same values as the "1+"
  // before it.
  for (const Case& c : {Case{"6", 6, 3, 100}, Case{"9-", 9, 5, 99}, Case{"1+", 1, 1, 101}, Case{"12+", 1, 1, 101},
                        Case{"10", 10, 5, 100}}) {
    Cells cells = Shown(slots, EditRosterTab::Ratings);
    cells[0][1] = c.cell;
    SaveEditRosterGrid(*side_, slots, EditRosterTab::Ratings, cells);
    EXPECT_EQ(moss.depth.durabilityRating, c.durability) << c.cell;
    EXPECT_EQ(moss.player.durabilityBase, c.base) << c.cell;
    EXPECT_EQ(moss.depth.durabilityQualifier, c.modifier) << c.cell;
  }
}

TEST_F(EditRosterTest, UpToColumnsReadTheFieldAsStoredByTheCellsToTheirLeft) {
  const int slot = test::FixtureSlot("Archer");
  const std::vector<int> slots{slot};
  PlayerStatLine& line = side_->players[slot].realSeason;
  line.passAttempts = 10;
  line.completions = 5;

  Cells cells = Shown(slots, EditRosterTab::Passing);
  // Cells are stored from left to right. The 12 attempts go in first, so the limit for completions
  // is already 12 when 15 is tried; it is refused and the old 5 stays.
  cells[0][1] = "12";
  cells[0][2] = "15";
  std::vector<RefusedEditCell> refused = SaveEditRosterGrid(*side_, slots, EditRosterTab::Passing, cells);
  EXPECT_EQ(line.passAttempts, 12);
  EXPECT_EQ(line.completions, 5);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].heading, "Comp");

  // The cells still hold the 15 that was refused. With 20 attempts stored ahead of it, the same
  // entry now fits.
  cells[0][1] = "20";
  refused = SaveEditRosterGrid(*side_, slots, EditRosterTab::Passing, cells);
  EXPECT_TRUE(refused.empty());
  EXPECT_EQ(line.passAttempts, 20);
  EXPECT_EQ(line.completions, 15);
}

// Numbers are read by their leading part and rounded halves to even; a
// value outside the column's range leaves the field as it was.
TEST_F(EditRosterTest, NumericCellsAreRoundedAndKeptWithinTheirRanges) {
  const int slot = test::FixtureSlot("Dunmore");
  const std::vector<int> slots{slot};
  PlayerStatLine& line = side_->players[slot].realSeason;
  struct Case {
    std::string cell;
    int rushes;  // "Rush", 0 to 999
    int yards;   // "Yds", -999 to 3999
  };
  line.rushingAttempts = 7;
  line.rushingYards = 30;
  // The cases build on each other. 2.5 goes down to 2 and 3.5 up to 4, the nearest even numbers;
  // 1000 and -1 fall outside 0 to 999 and leave that 4 in place. "12abc" is read as 12, and "abc",
  // having no leading number, as 0. The yards cell goes back as shown, so its 30 must survive
  // throughout.
  for (const Case& c : {Case{"2.5", 2, 30}, Case{"3.5", 4, 30}, Case{"1000", 4, 30}, Case{"-1", 4, 30},
                        Case{"12abc", 12, 30}, Case{"abc", 0, 30}}) {
    Cells cells = Shown(slots, EditRosterTab::Offense);
    cells[0][1] = c.cell;
    SaveEditRosterGrid(*side_, slots, EditRosterTab::Offense, cells);
    EXPECT_EQ(line.rushingAttempts, c.rushes) << c.cell;
    EXPECT_EQ(line.rushingYards, c.yards) << c.cell;
  }
  Cells cells = Shown(slots, EditRosterTab::Offense);
  // The lowest value allowed is itself accepted.
  cells[0][2] = "-999";
  SaveEditRosterGrid(*side_, slots, EditRosterTab::Offense, cells);
  EXPECT_EQ(line.rushingYards, -999);
  // A number far too large must be refused like any other out of range, not wrapped or cut down to
  // the limit.
  cells[0][2] = "99999999999999999999";
  EXPECT_EQ(SaveEditRosterGrid(*side_, slots, EditRosterTab::Offense, cells).size(), 1u);
  EXPECT_EQ(line.rushingYards, -999);
}

TEST_F(EditRosterTest, GeneralCellsStoreNamesPositionsInTheirListsAndTheFlags) {
  const int slot = test::FixtureSlot("Hale");
  const std::vector<int> slots{slot};
  PlayerRecord& p = side_->players[slot].player;
  p.salary = 40000;  // stored out of range and left as shown: not the user's entry
  Cells cells = Shown(slots, EditRosterTab::General);
  // The name typed has 21 characters, so the last "r" is dropped without a refusal.
  cells[0][1] = "Halloway,Westbrook Jr";  // cut to the field's 20 characters
  cells[0][2] = "W.Hallowa";
  cells[0][4] = "wr";  // codes are compared case-sensitively
  cells[0][5] = "";    // the grid cannot clear a position
  cells[0][6] = "KR";
  // Unlike position codes, the flag is accepted in lower case.
  cells[0][13] = "y";
  cells[0][14] = "N";
  cells[0][15] = "2yrs";
  const std::vector<RefusedEditCell> refused = SaveEditRosterGrid(*side_, slots, EditRosterTab::General, cells);
  EXPECT_EQ(p.fullName, "Halloway,Westbrook J");
  EXPECT_EQ(p.shortName, "W.Hallowa");
  EXPECT_EQ(p.offensePosition, "WR");
  EXPECT_EQ(p.specialTeamsPosition, "KR");
  EXPECT_EQ(p.canLongSnap, 1);
  EXPECT_EQ(p.canHold, 0);
  EXPECT_EQ(side_->players[slot].ratings.contract, "2yrs");
  EXPECT_EQ(p.salary, 40000);
  // Only "wr" is reported. The empty position and the salary that was out of range beforehand are
  // passed over silently, because neither is a bad entry by the user.
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].heading, "Offense");

  // The message names the player, the heading and what was typed.
  const std::string message = RefusedEditCellsMessage(refused);
  // The player is named by the short name stored in this same save, not by the one he had before.
  EXPECT_EQ(message, "These entries are out of range and were not saved:\nW.Hallowa - Offense: wr");
  EXPECT_EQ(RefusedEditCellsMessage({}), "");
}

TEST_F(EditRosterTest, EverySavedRowGetsTotalDefenceAndItsBaseRatingsFromTheGameRatings) {
  const int end = test::FixtureSlot("Abbot");
  const int tackle = test::FixtureSlot("Pike");
  const std::vector<int> slots{end, tackle};
  PlayerBlock& de = side_->players[end];
  // Total defence and the base ratings are put out of step with the game ratings, so the save has
  // to work them out again for the test to pass.
  de.ratings.totalDefenseRating = 0;
  de.player.baseDefenseRatings = {0, 0, 0};
  PlayerBlock& t = side_->players[tackle];
  // Without a defensive position he may not keep defensive ratings: both fours must come back as
  // 0.
  t.ratings.runDefenseRating = 4;  // a player without a defensive position
  t.ratings.totalDefenseRating = 4;

  // The Kicking tab shows none of these ratings and its cells go back unchanged, so the new values
  // come from the save itself and not from an entry.
  SaveEditRosterGrid(*side_, slots, EditRosterTab::Kicking, Shown(slots, EditRosterTab::Kicking));
  const PlayerRatingsRecord& r = de.ratings;
  EXPECT_EQ(r.totalDefenseRating, TotalDefenseRating(r.runDefenseRating, r.passDefenseRating, r.passRushRating));
  EXPECT_EQ(de.player.baseDefenseRatings[0], r.runDefenseRating);
  EXPECT_EQ(de.player.baseDefenseRatings[1], r.passDefenseRating);
  EXPECT_EQ(de.player.baseDefenseRatings[2], r.passRushRating);
  EXPECT_EQ(t.ratings.runDefenseRating, 0);
  EXPECT_EQ(t.ratings.totalDefenseRating, 0);
  // The order differs between the two arrays: blocking holds pass before run, while defence holds
  // run, pass and rush.
  EXPECT_EQ(t.player.baseBlockingRatings[0], t.ratings.passBlockRating);
  EXPECT_EQ(t.player.baseBlockingRatings[1], t.ratings.runBlockRating);
}

}  // namespace
}  // namespace fb
