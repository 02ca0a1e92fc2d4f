/*
 * Checks the texts, colours, picture, derived ratings and opening size of the player card. Most
 * tests edit the fixture's side, wrap it in a PlayerCardContext for slot 5 and pass that context
 * to the function under test. The context refers to the live side, so a change made after
 * Context() shows in the next call. The position, injury and total defense tests pass plain values
 * or records instead, and the layout test needs no fixture. Era-dependent expectations are worked
 * out from the loaded era tables rather than written as constants.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>

#include "reports/playercard/PlayerCardHeader.h"
#include "reports/playercard/PlayerCardLayout.h"
#include "store/EraTable.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

// One side with a team of 2017 and a player in slot 5, and the era table
// the program ships.
class PlayerCardHeaderTest : public ::testing::Test {
 protected:
  PlayerCardHeaderTest() {
    // The folder is local to the constructor, so the tests rely on the tables held in
    // program.eraTables and not on files in it.
    test::TempFolder eraFolder;
    LoadLeagueEraTable(eraFolder.Path(), program.eraTables);
    side->teamNumber = 3;
    side->team.city = "Portland Pioneers";
    side->team.nickname = "Pioneers";
    side->team.abbreviation = "POR";
    side->team.seasonYear = 2017;
    side->misc.primaryColor = 0x00FFFF;
    side->misc.secondaryColor = 0x800000;
    PlayerBlock& block = side->players[5];
    block.player.teamNumber = 3;
    block.player.fullName = "Kessler,Dane";
    block.player.offensePosition = "WR";
    // Salary is held in thousands: 1250 appears in the header as 1,250,000.
    block.player.salary = 1250;
    // The year is stored as an offset from kSeasonYearByteBase, and an offset of 0 stands for no
    // season, as the yearless test shows.
    block.realSeason.seasonYearByte = 2017 - kSeasonYearByteBase;
    block.ratings.receivingRating = 7;
    // The same abbreviation as the side's team, so by default the header shows no original team.
    // Tests that want the reference must change this or make the player an outside one.
    block.ratings.originalTeam = "POR";
    side->firstNames[5] = "Dane";
    side->lastNames[5] = "Kessler";
  }

  // Slot 5 here has to agree with Player() and with the names set in the constructor. A test that
  // changes one of them alone would read a blank player.
  PlayerCardContext Context() {
    PlayerCardContext context{program, league, prompt, *side};
    context.slot = 5;
    return context;
  }

  PlayerBlock& Player() { return side->players[5]; }

  ProgramState program;
  League league;
  ScriptedPrompt prompt;
  std::unique_ptr<PlaySide> side = std::make_unique<PlaySide>();
};

TEST_F(PlayerCardHeaderTest, PositionsCarryTheirRatings) {
  struct Case {
    const char* offense;
    const char* defense;
    const char* special;
    int catchRating, runBlock, passBlock, totalDefense;
    const char* text;
  };
  // Guards, tackles and centers show the mean of run and pass block: (7 + 8) / 2 = 7.5, while (7 +
  // 7) / 2 prints as 7 with no decimal. Values above 10 become 10+, as with (12 + 9) / 2 = 10.5.
  // Receivers and tight ends show the receiving rating, defenders the total defense, and a
  // quarterback none although 9 is stored. An empty offense leaves its separating blank in front,
  // and LB after DE reads OLB.
  const Case cases[] = {
      {"G", "", "", 0, 7, 8, 0, "G(7.5)"},
      {"T", "", "", 0, 7, 7, 0, "T(7)"},
      {"C-G", "", "", 0, 12, 9, 0, "C-G(10+)"},
      {"WR", "", "KR", 7, 0, 0, 0, "WR(7) KR"},
      {"WR", "", "", 11, 0, 0, 0, "WR(10+)"},
      {"", "DE-LB", "", 0, 0, 0, 8, " DE-OLB(8)"},
      {"TE", "LB", "", 4, 0, 0, 11, "TE(4) LB(10+)"},
      {"QB", "", "", 9, 0, 0, 0, "QB"},
  };
  for (const Case& c : cases) {
    PlayerRecord player;
    player.offensePosition = c.offense;
    player.defensePosition = c.defense;
    player.specialTeamsPosition = c.special;
    PlayerRatingsRecord ratings;
    ratings.receivingRating = static_cast<std::uint8_t>(c.catchRating);
    ratings.runBlockRating = static_cast<std::uint8_t>(c.runBlock);
    ratings.passBlockRating = static_cast<std::uint8_t>(c.passBlock);
    ratings.totalDefenseRating = static_cast<std::uint8_t>(c.totalDefense);
    EXPECT_EQ(PlayerPositionText(player, ratings), c.text) << c.offense << "/" << c.defense;
  }
}

// The letter matters only for an injury of one week. Zero weeks gives no text whatever the letter,
// longer injuries show just the count, and a true last argument replaces the count with Out. An
// empty letter reads the same as R.
TEST_F(PlayerCardHeaderTest, InjuryWordsReadEitherCase) {
  EXPECT_EQ(PlayerInjuryText(0, "q", false), "");
  EXPECT_EQ(PlayerInjuryText(1, "q", false), "  Injured: 1 Week(Questionable)  ");
  EXPECT_EQ(PlayerInjuryText(1, "P", false), "  Injured: 1 Week(Probable)  ");
  EXPECT_EQ(PlayerInjuryText(1, "D", false), "  Injured: 1 Week(Doubtful)  ");
  EXPECT_EQ(PlayerInjuryText(1, "R", false), "  Injured: 1 Week(Out)  ");
  EXPECT_EQ(PlayerInjuryText(1, "", false), "  Injured: 1 Week(Out)  ");
  EXPECT_EQ(PlayerInjuryText(4, "q", false), "  Injured: 4 Weeks  ");
  EXPECT_EQ(PlayerInjuryText(4, "q", true), "  Injured: Out  ");
}

TEST_F(PlayerCardHeaderTest, HeaderTextsOfARosterPlayer) {
  Player().player.uniformNumber = 0;
  // A number on any teammate is what makes the player's 0 a real number, printed as 00. Without it
  // the name line drops the number, as the second half shows.
  side->players[2].player.uniformNumber = 12;
  Player().player.age = 27;
  Player().profile.college = "Oregon State";
  Player().profile.heightFeet = 6;
  Player().profile.heightInches = 2;
  Player().profile.weight = 215;
  Player().ratings.contract = "FA2019";
  Player().player.canHold = 1;
  PlayerCardContext context = Context();
  const PlayerCardHeader header = BuildPlayerCardHeader(context);
  ASSERT_TRUE(header.complete);
  EXPECT_EQ(header.nameLine, "00  Dane Kessler  WR(7)");
  EXPECT_EQ(header.yearText, " 2017 ");
  EXPECT_EQ(header.teamText, " Portland Pioneers ");
  // The double blank after the dash comes from the team text, which keeps its own padding inside
  // the caption.
  EXPECT_EQ(header.windowCaption, " 00  Dane Kessler -  Portland Pioneers ");
  EXPECT_EQ(header.webCaption, "Dane Kessler on the Web");
  EXPECT_EQ(header.valueText, "  Value: 1,250,000  ");
  EXPECT_EQ(header.ageText, "  Age: 27  ");
  EXPECT_EQ(header.collegeText, "  Oregon State  ");
  EXPECT_EQ(header.heightWeightText, "  6-2  215  ");
  EXPECT_EQ(header.contractText, "Contract: FA2019");
  EXPECT_EQ(header.specialText, " Holder ");
  EXPECT_EQ(header.originalTeamText, "") << "his own team is no reference";
  // The name is drawn in the side's primary color, in contrast to the fixed colors of an outside
  // player.
  EXPECT_EQ(header.nameFore, 0x00FFFF);
  EXPECT_FALSE(OriginalTeamDeletable(context));

  // Nobody on the team wears a number; a short contract and a city that
  // lacks the nickname.
  side->players[2].player.uniformNumber = 0;
  // FA2019 was long enough to show; this text is one character shorter, leading blank included,
  // and leaves the contract line empty.
  Player().ratings.contract = " FA20";
  Player().ratings.originalTeam = "sea";
  // The nickname is added only when the city lacks it, so both Portland and Portland Pioneers give
  // the same team text.
  side->team.city = "Portland";
  // The context from the first half is used again; it sees the edits because it refers to the same
  // side.
  const PlayerCardHeader plain = BuildPlayerCardHeader(context);
  EXPECT_EQ(plain.nameLine, "Dane Kessler  WR(7)");
  EXPECT_EQ(plain.contractText, "");
  EXPECT_EQ(plain.teamText, " Portland Pioneers ");
  // The abbreviation is shown as stored, in lower case, and a foreign team also makes the
  // reference deletable.
  EXPECT_EQ(plain.originalTeamText, "(sea)");
  EXPECT_TRUE(OriginalTeamDeletable(context));
}

TEST_F(PlayerCardHeaderTest, AYearlessSeasonTakesItsOwnSidesYear) {
  Player().realSeason.seasonYearByte = 0;
  Player().ratings.originalTeam = "SEA";
  side->team.seasonYear = 1995;
  PlayerCardContext context = Context();
  context.sideNumber = 2;
  // The repair writes the team's year, 1995, as an offset into the player's record and clears his
  // original team as well, so it changes stored data and not just the display.
  ASSERT_TRUE(RepairPlayerSeasonYear(context));
  EXPECT_EQ(Player().realSeason.seasonYearByte, 1995 - kSeasonYearByteBase);
  EXPECT_EQ(Player().ratings.originalTeam, "");

  // A side without a team season shows the picture alone and repairs
  // nothing.
  Player().realSeason.seasonYearByte = 0;
  side->team.seasonYear = 0;
  EXPECT_FALSE(RepairPlayerSeasonYear(context));
  EXPECT_EQ(Player().realSeason.seasonYearByte, 0);
  EXPECT_FALSE(BuildPlayerCardHeader(context).complete);
}

TEST_F(PlayerCardHeaderTest, AnOutsidePlayerIsAFreeAgentInWhiteOnBlack) {
  PlayerCardContext context = Context();
  context.outsidePlayer = true;
  // This equals the side's own abbreviation, which would hide the reference for a roster player.
  // An outside player has no team here to compare with, so it is shown, yet it cannot be deleted.
  Player().ratings.originalTeam = "POR";
  Player().ratings.photoFileName = "kessler.jpg";
  const PlayerCardHeader header = BuildPlayerCardHeader(context);
  EXPECT_EQ(header.teamText, " Free Agent ");
  EXPECT_EQ(header.teamFore, 0);
  EXPECT_EQ(header.teamBack, 0xFFFFFF);
  EXPECT_EQ(header.nameFore, 0xFFFFFF);
  EXPECT_EQ(header.nameBack, 0);
  EXPECT_EQ(header.windowCaption, "");
  EXPECT_EQ(header.originalTeamText, "(POR)");
  EXPECT_FALSE(OriginalTeamDeletable(context));
  EXPECT_FALSE(ChoosePlayerPicture(context, "/nonexistent").photo.has_value());
}

TEST_F(PlayerCardHeaderTest, PhotosAreBareNamesOfRealPictures) {
  test::TempFolder folder;
  // The files hold only the letter x, so a picture is judged by its name, extension and size and
  // not by its content. The temporary stream closes at the end of the statement, which puts the
  // full size on disk before any lookup.
  const auto write = [&](const char* name, std::size_t bytes) {
    std::ofstream(folder.Path() / name, std::ios::binary) << std::string(bytes, 'x');
  };
  write("kessler.jpg", 500);
  write("tiny.jpg", 100);
  write("Dane_.jpg", 500);
  write("kessler.png", 500);
  PlayerCardContext context = Context();
  // Each call stores the name in the fixture's player and then looks it up through the shared
  // context, so the last name tried stays in place afterwards.
  const auto photo = [&](const char* stored) {
    Player().ratings.photoFileName = stored;
    return ChoosePlayerPicture(context, folder.Path()).photo;
  };
  EXPECT_EQ(photo("kessler.jpg"), folder.Path() / "kessler.jpg");
  // Folders in a stored Windows path are cut off at the backslash, and only the bare name is
  // looked up in the given folder. This has to hold on systems where a backslash is an ordinary
  // character too.
  EXPECT_EQ(photo("C:\\Pics\\kessler.jpg"), folder.Path() / "kessler.jpg");
  EXPECT_FALSE(photo("tiny.jpg")) << "100 bytes is a placeholder";
  EXPECT_FALSE(photo("Dane_.jpg")) << "the name of a player without a first name";
  // The file exists and is large enough, so the extension alone rules it out.
  EXPECT_FALSE(photo("kessler.png"));
  EXPECT_FALSE(photo("missing.jpg"));
  EXPECT_EQ(photo("..\\..\\kessler.jpg"), folder.Path() / "kessler.jpg") << "read inside the folder only";
  // The stock kind follows the position and is filled even though a photo was found.
  EXPECT_EQ(ChoosePlayerPicture(context, folder.Path()).stockKind, "WR");
}

TEST_F(PlayerCardHeaderTest, TotalDefenseRating) {
  PlayerRatingsRecord ratings;
  ratings.runDefenseRating = 6;
  ratings.passDefenseRating = 4;
  ratings.passRushRating = 2;
  // The terms add up to 5.1 + 4 + 0.5 = 9.6, yet 9 is expected. Rounding the finished sum to the
  // nearest whole number would give 10 and fail here.
  EXPECT_EQ(ComputeTotalDefense(ratings), 9) << "0.85 x 6 + 4 + 0.5";
  ratings.runDefenseRating = 0;
  ratings.passDefenseRating = 0;
  ratings.passRushRating = 10;
  EXPECT_EQ(ComputeTotalDefense(ratings), 5) << "0.45 x the rush stands for coverage";
}

TEST_F(PlayerCardHeaderTest, OutsideRunnerFigures) {
  PlayerBlock block;
  block.player.offensePosition = "RB";
  // With one game, the season's carries are also the carries per game, which keeps the sums below
  // easy to follow.
  block.realSeason.games = 1;
  block.realSeason.rushingAttempts = 12;
  block.realSeason.seasonYearByte = 2011 - kSeasonYearByteBase;
  const EraTables& era = program.eraTables;
  OutsidePlayerFigures figures = ComputeOutsidePlayerFigures(block, era);
  // 1.5 x 12 / 23 is 0.783, and less 2 that gives -1.217.
  EXPECT_NEAR(figures.keyedCorrectlyLoss, 1.5 * 12 / 23 - 2, 1e-9);
  EXPECT_NEAR(figures.keyedCorrectlyLoss, -1.217, 0.001);
  // The cast keeps this a fraction; two whole counts would otherwise be divided as integers.
  const double share = static_cast<double>(era.rushAttempts(1, 2011)) / era.passAttempts(1, 2011);
  const double eraFactor = std::pow(share / 0.7904411764705882, 1.2);
  EXPECT_NEAR(figures.workhorseBonus, std::pow(eraFactor, 1.2) * 0.05 + 0.1, 1e-9);

  block.realSeason.rushingAttempts = 5;
  figures = ComputeOutsidePlayerFigures(block, era);
  // Five carries give 1.5 x 5 / 23 - 2 = -1.674 before the bound applies, and the workhorse bonus
  // drops to zero.
  EXPECT_DOUBLE_EQ(figures.keyedCorrectlyLoss, -2.5) << "-1.674 lowered by the carries bounds";
  EXPECT_EQ(figures.workhorseBonus, 0);

  block.player.offensePosition = "OL";
  EXPECT_DOUBLE_EQ(ComputeOutsidePlayerFigures(block, era).keyedCorrectlyLoss, -5);
}

TEST_F(PlayerCardHeaderTest, OutsideReceiverFigures) {
  PlayerBlock block;
  block.player.offensePosition = "WR";
  block.ratings.receivingRating = 0;
  block.realSeason.seasonYearByte = 2008 - kSeasonYearByteBase;
  OutsidePlayerFigures figures = ComputeOutsidePlayerFigures(block, program.eraTables);
  EXPECT_EQ(figures.doubleCoveredPercent, -25);
  EXPECT_EQ(figures.receivingRacRating, 0) << "no catches";

  block.ratings.receivingRating = 10;
  block.realSeason.receptions = 79;
  block.realSeason.receivingYards = 1200;
  figures = ComputeOutsidePlayerFigures(block, program.eraTables);
  EXPECT_EQ(figures.doubleCoveredPercent, -15) << "-19 + 6 reaches -14";
  // The expected rating is worked from 15 whole yards a catch, though 1200 / 79 is 15.19. The
  // result is rounded and then held between 1 and 11; the 0 seen above is kept for a player
  // without catches.
  const double factor = 1.1 * program.eraTables.yardsPerCompletion(1, 2008);
  const int expected = static_cast<int>(std::nearbyint(std::pow(15.0 / factor, 2.3) * 5));
  EXPECT_EQ(figures.receivingRacRating, std::clamp(expected, 1, 11));

  // The same catches give a quarterback no rating, so position is tested as well as production.
  block.player.offensePosition = "QB";
  EXPECT_EQ(ComputeOutsidePlayerFigures(block, program.eraTables).receivingRacRating, 0);
}

TEST_F(PlayerCardHeaderTest, PreparingAnOutsidePlayerFillsHisSlotOnly) {
  Player().player.offensePosition = "RB";
  Player().realSeason.games = 1;
  Player().realSeason.rushingAttempts = 12;
  Player().ratings.runDefenseRating = 3;
  PlayerCardContext context = Context();
  context.outsidePlayer = true;
  // Preparation writes its results into the side itself: the total defense into the player's
  // ratings and the run loss into the side's table at his slot.
  PreparePlayerCard(context);
  // Only run defense was set, and 0.85 x 3 = 2.55 comes out as 3.
  EXPECT_EQ(Player().ratings.totalDefenseRating, 3);
  EXPECT_NEAR(side->lossFactors.KeyedRunLoss[5], -1.217, 0.001);
  EXPECT_EQ(side->lossFactors.KeyedRunLoss[4], 0);
}

TEST_F(PlayerCardHeaderTest, ListEntriesTakeTheFirstPositionHeld) {
  side->players[7].player.defensePosition = "CB";
  side->lastNames[7] = "Orr";
  side->players[9].player.specialTeamsPosition = "K";
  side->lastNames[9] = "Vale";
  // Entries follow the order of the slots passed in, with no sorting. Offense is taken first, then
  // defense, then special teams.
  EXPECT_EQ(PlayerListEntries(*side, {9, 5, 7}), (std::vector<std::string>{"K Vale", "WR Kessler", "CB Orr"}));
}

TEST(PlayerCardLayoutTest, OpeningSizeFollowsTheScreensShape) {
  const double design = kPlayerCardDesignWidth / kPlayerCardDesignHeight;
  struct Case {
    double width, height, aspect, share;
  };
  // On the wide screen the share falls with the aspect, so the width works out as 0.85 x the
  // design ratio x the screen height. The narrower shapes would get more than that and stop at
  // 0.92 of the width.
  const Case cases[] = {
      {1920, 1080, 1920.0 / 1080, design * 0.85 / (1920.0 / 1080)},
      {1280, 1024, 1.25, 0.92},  // narrow: the largest share
      {1600, 1200, 4.0 / 3, 0.92},
  };
  for (const Case& c : cases) {
    const PlayerCardSize size = ChoosePlayerCardSize(c.width, c.height, c.aspect);
    EXPECT_NEAR(size.width, c.width * c.share, 1e-6) << c.width;
    EXPECT_NEAR(size.height, size.width / 1.66, 1e-6);
    EXPECT_NEAR(size.scaleY, size.height * 15 / kPlayerCardDesignHeight, 1e-9);
  }
  // A low screen: 5 % narrower once, still allowed above 95 % of its height.
  const PlayerCardSize low = ChoosePlayerCardSize(2000, 700, 1.25);
  // The aspect is passed apart from the size, so 1.25 selects the 0.92 share even for 2000 x 700.
  // The width goes from 1840 to 1748, and the height, about 1053, still exceeds 665; a loop that
  // shrank until it fitted would fail here.
  EXPECT_NEAR(low.width, 0.92 * 0.95 * 2000, 1e-6);
  EXPECT_GT(low.height, 0.95 * 700);
  // 8 x 1.37 is 10.96 and is cut to 10, not rounded. The next case, 0.4, is raised to 1 so that a
  // font size never reaches zero.
  EXPECT_EQ(ScaledGridFontSize(8, 1.37), 10);
  EXPECT_EQ(ScaledGridFontSize(8, 0.05), 1);
}

}  // namespace
}  // namespace fb
