/*
 * Checks what a printed player card holds and where it stands on the sheet, for the small and the
 * large layout. The fixture side gets first and last names split from its full names, and a test
 * alters a few fields of a player before asking SmallCardContent or LargeCardContent for the card.
 * Ratings and statistics come back as lists of lines, which HasBold and Labelled find by their
 * exact bold label, blanks included. Photos are looked up in a temporary folder that holds just
 * what a test writes there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "office/PlayerCards.h"
#include "support/FixtureSide.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

PlaySide NamedFixtureSide() {
  PlaySide side = test::MakeFixtureSide();
  for (int s = 1; s <= kMaxPlayerSlot; ++s) {
    const std::string& full = side.players[s].player.fullName;
    const auto comma = full.find(',');
    // Without a comma find gives npos, and substr then takes the whole name as the last name; an
    // empty name leaves both parts empty.
    side.lastNames[s] = full.substr(0, comma);
    side.firstNames[s] = comma == std::string::npos ? "" : full.substr(comma + 1);
  }
  return side;
}

bool HasBold(const std::vector<CardLine>& lines, std::string_view bold) {
  return std::any_of(lines.begin(), lines.end(), [bold](const CardLine& l) { return l.bold == bold; });
}

// The pointer leads into the caller's vector, so the card has to be held in a variable while it is
// used. Null means that no line has this label.
const CardLine* Labelled(const std::vector<CardLine>& lines, std::string_view bold) {
  const auto it = std::find_if(lines.begin(), lines.end(), [bold](const CardLine& l) { return l.bold == bold; });
  return it == lines.end() ? nullptr : &*it;
}

class PlayerCardsTest : public testing::Test {
 protected:
  PlaySide side_ = NamedFixtureSide();
  test::TempFolder photos_;
  PlayerBlock& Player(int slot) { return side_.players[slot]; }
};

TEST_F(PlayerCardsTest, CardsStandInTheirPlacesOnEachSheet) {
  const CardSheet small = SmallCardSheet(15840, 12240);
  // Five small cards make a row and two rows a sheet: card 5 stands four widths to the right, card
  // 6 starts the second row, and card 11 is back at the top left.
  const CardOrigin sixth = SmallCardOrigin(6, small);
  EXPECT_DOUBLE_EQ(sixth.x, small.leftMargin + 1);
  EXPECT_DOUBLE_EQ(sixth.y, small.height + small.topMargin + 1);
  const CardOrigin eleventh = SmallCardOrigin(11, small);
  EXPECT_DOUBLE_EQ(eleventh.x, small.leftMargin + 1);
  EXPECT_DOUBLE_EQ(eleventh.y, small.topMargin + 1);
  EXPECT_DOUBLE_EQ(SmallCardOrigin(5, small).x, 4 * small.width + small.leftMargin + 1);

  // Half of 12240 is 6120 and half of 15840 is 7920, so with the offset of 1 the second column
  // starts at 6121 and the second row at 7921. Card 5 takes the place of card 1 again.
  const CardSheet large = LargeCardSheet(12240, 15840);
  const struct {
    int n;
    double x, y;
  } kLarge[] = {{1, 1, 1}, {2, 6121, 1}, {3, 1, 7921}, {4, 6121, 7921}, {5, 1, 1}};
  for (const auto& c : kLarge) {
    EXPECT_DOUBLE_EQ(LargeCardOrigin(c.n, large).x, c.x) << c.n;
    EXPECT_DOUBLE_EQ(LargeCardOrigin(c.n, large).y, c.y) << c.n;
  }
}

TEST_F(PlayerCardsTest, PhotosAreScaledToTheirPlace) {
  EXPECT_NEAR(ScaleSmallCardPhoto({800, 1200}).height, 1790, 1e-9);
  EXPECT_NEAR(ScaleSmallCardPhoto({1000, 3000}).height, 1889.37, 0.01);
  EXPECT_LE(ScaleSmallCardPhoto({2400, 1800}).width, 1490);
  const PictureSize large = ScaleLargeCardPhoto({1000, 3000});
  EXPECT_LT(large.height, 2835);
  EXPECT_GT(large.height, 2834);
  EXPECT_DOUBLE_EQ(ScaleLargeCardPhoto({1000, 1000}).height, 1500);
  EXPECT_EQ(PrintCardsQuestion(3, CardSize::Small), "Print 3 small cards?");
  EXPECT_EQ(PrintCardsQuestion(5, CardSize::Large), "Print 5 large cards?");
}

TEST_F(PlayerCardsTest, RatingsLinesFollowThePositions) {
  const int qb = 1;
  // The distance from begin() counts from 0 and slots from 1, hence the added 1. The fixture
  // roster has to hold such a player, since end() would give a slot past the last one.
  const int linebacker = std::find_if(side_.players.begin(), side_.players.end(),
                                      [](const PlayerBlock& b) { return b.player.defensePosition == "LB"; }) -
                         side_.players.begin() + 1;
  // An age of 0 drops the Age line from the card, while the linebacker below keeps his 26.
  Player(qb).player.age = 0;
  const CardContent quarterback = SmallCardContent(side_, qb, StatsKindCode::RealSeason, photos_.Path());
  EXPECT_FALSE(HasBold(quarterback.ratings, "Age "));
  EXPECT_FALSE(HasBold(quarterback.ratings, "Block"));
  EXPECT_FALSE(HasBold(quarterback.ratings, "Defense"));
  EXPECT_FALSE(HasBold(quarterback.statistics, " Def "));
  EXPECT_EQ(quarterback.name, "Quinn Archer");
  EXPECT_EQ(quarterback.teamLine, "1985 Fixture City");

  const CardContent lb = SmallCardContent(side_, linebacker, StatsKindCode::RealSeason, photos_.Path());
  ASSERT_TRUE(Labelled(lb.ratings, "Defense"));
  EXPECT_TRUE(Labelled(lb.ratings, "Defense")->underline);
  EXPECT_EQ(Labelled(lb.ratings, "Age ")->plain, "26");
  EXPECT_TRUE(HasBold(lb.statistics, " Def "));

  const int back = std::find_if(side_.players.begin(), side_.players.end(),
                                [](const PlayerBlock& b) { return b.player.offensePosition == "RB"; }) -
                   side_.players.begin() + 1;
  // With number 0 the large card shows the bare name; the quarterback's, further down, ends in two
  // blanks and his 1.
  Player(back).player.uniformNumber = 0;
  const CardContent rb = LargeCardContent(side_, back, StatsKindCode::RealSeason, photos_.Path());
  EXPECT_TRUE(HasBold(rb.ratings, "Run Block  "));
  EXPECT_EQ(Labelled(rb.ratings, "Short Yardage ")->plain, "4");
  EXPECT_EQ(rb.name, side_.firstNames[back] + " " + side_.lastNames[back]);
  const CardContent qbLarge = LargeCardContent(side_, qb, StatsKindCode::RealSeason, photos_.Path());
  EXPECT_FALSE(HasBold(qbLarge.ratings, "Run Block  "));
  EXPECT_FALSE(HasBold(qbLarge.ratings, "Short Yardage "));
  EXPECT_EQ(qbLarge.name, "Quinn Archer  1");
  EXPECT_EQ(qbLarge.ratings.front().bold, "Durability   ");
}

TEST_F(PlayerCardsTest, StatisticsComeFromTheChosenSetAndStopAtTheLineBudget) {
  const int slot = 20;
  PlayerBlock& b = Player(slot);
  b.player.offensePosition = "WR";
  b.player.defensePosition = "DB";
  b.player.specialTeamsPosition = "KR";
  // Both sets start empty and only the replay set is filled, so a Run line on the real-season card
  // would show that the wrong set was read.
  b.realSeason = {};
  b.replaySeason = {};
  PlayerStatLine& replay = b.replaySeason;
  replay.rushingAttempts = 10;
  replay.rushingYards = 45;
  replay.interceptions = 2;
  replay.kickReturns = 3;
  replay.puntReturns = 4;
  replay.punts = 5;
  replay.fieldGoalsAttempted = 2;
  replay.fieldGoalsMade = 1;

  const CardContent small = SmallCardContent(side_, slot, StatsKindCode::ReplaySeason, photos_.Path());
  ASSERT_TRUE(Labelled(small.statistics, " Run "));
  EXPECT_EQ(Labelled(small.statistics, " Run ")->plain, " 10   45  4.5  0");
  for (const char* label : {" Def ", " Int ", "KRet ", "PRet ", "Punt "}) EXPECT_TRUE(HasBold(small.statistics, label));
  // Two field goals were attempted, yet kicking gets no line: the ones before it, down to punting,
  // have used up the budget.
  EXPECT_FALSE(HasBold(small.statistics, "Kick "));
  EXPECT_FALSE(HasBold(SmallCardContent(side_, slot, StatsKindCode::RealSeason, photos_.Path()).statistics, " Run "));

  const CardContent large = LargeCardContent(side_, slot, StatsKindCode::ReplaySeason, photos_.Path());
  EXPECT_EQ(large.positions, "WR DB KR");
  EXPECT_EQ(Labelled(large.statistics, " Rushing ")->plain, " 10   45  4.5  0  0");
  EXPECT_TRUE(HasBold(large.statistics, "Punting "));
  EXPECT_FALSE(HasBold(large.statistics, "Kicking "));

  // A kicker printed after him starts a budget of his own.
  PlayerBlock& kicker = Player(21);
  kicker.player.defensePosition = "";
  kicker.realSeason = {};
  kicker.realSeason.fieldGoalsAttempted = 10;
  kicker.realSeason.fieldGoalsMade = 8;
  const CardContent kick = LargeCardContent(side_, 21, StatsKindCode::RealSeason, photos_.Path());
  ASSERT_TRUE(Labelled(kick.statistics, "Kicking "));
  // 8 made of 10 is 80.0 percent, and the last number is 8 field goals at 3 points, 24.
  EXPECT_EQ(Labelled(kick.statistics, "Kicking ")->plain, "  10   8  80.0   0   0   0.0  24");
}

TEST_F(PlayerCardsTest, OnlyUsablePhotosArePrintedAndNoneIsMade) {
  {
    // Each temporary stream closes at its semicolon, so the file is complete before a card looks
    // for it. The bytes are filler, not a real picture.
    std::ofstream(photos_ / "Big.gif", std::ios::binary) << std::string(2000, 'g');
    std::ofstream(photos_ / "Small.jpg", std::ios::binary) << std::string(30, 'j');
  }
  const struct {
    const char* name;
    bool small;
    bool large;
  } kCases[] = {{"Big.gif", true, true},       {"Small.jpg", true, false}, {"Missing.jpg", false, false},
                {"Picture.png", false, false}, {"", false, false},         {"../Big.gif", false, false}};
  // 30 bytes are enough for the small card but too few for the large one, so the two lookups
  // differ for Small.jpg alone.
  for (const auto& c : kCases) {
    Player(2).ratings.photoFileName = c.name;
    EXPECT_EQ(SmallCardContent(side_, 2, StatsKindCode::RealSeason, photos_.Path()).photo.has_value(), c.small)
        << c.name;
    EXPECT_EQ(LargeCardContent(side_, 2, StatsKindCode::RealSeason, photos_.Path()).photo.has_value(), c.large)
        << c.name;
  }
  EXPECT_FALSE(fs::exists(photos_ / "Missing.jpg"));
}

}  // namespace
}  // namespace fb
