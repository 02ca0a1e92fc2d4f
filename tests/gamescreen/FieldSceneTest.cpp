/*
 * Checks how the game screen's field is laid out and labelled. Most tests feed plain numbers to
 * the placing, sizing and text functions and compare exact results, since marker positions are
 * rounded to whole twips. Formation spots are abstract steps across and in depth, which the Place
 * functions turn into twips. The later tests run BuildFieldScene, BuildLineupGrids and the redraw
 * and logo rules on a fixture game, changing one condition at a time to find what blocks each of
 * them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "gamescreen/FieldPictures.h"
#include "gamescreen/FieldScene.h"
#include "gamescreen/LineupGrids.h"
#include "gamescreen/PanelFixture.h"
#include "gamescreen/Scoreboard.h"
#include "store/ParksFile.h"

namespace fb {
namespace {

// The worked placement: a 10000-twip field at the top of a form 14480 wide
// (u = 0.5) and 11400 high, the ball 180 x 120 at top 3000, markers 1230 x 245.
VerticalFrame WorkedFrame() {
  VerticalFrame f;
  f.formWidth = 14480;
  f.formHeight = 11400;
  f.fieldWidth = 10000;
  f.fieldTop = 0;
  f.ballTop = 3000;
  return f;
}

// The expected edges are doubles but hold whole twips, so they can be compared without a
// tolerance.
struct PlacementCase {
  bool offense;
  FieldSpot spot;
  double left, top;
};

TEST(FieldSceneTest, VerticalMarkersLandWhereTheWorkedPlacementPutsThem) {
  // The centre starts at 5000 + 90 - 615 = 4475: field middle, plus half the ball, less half a
  // marker. Its top is 3000 + 60. Each step of depth then moves an offensive marker 275 twips down
  // (3060, 3335, 3610) and a defensive one 295 up (2685 at depth 1, 2095 at 3, 1210 at 6).
  const PlacementCase cases[] = {
      {true, {0, 0}, 4475, 3060},       // centre
      {true, {2.01, 1}, 6467, 3335},    // right tackle: 7082.5 rounds to the even 7082
      {true, {-2.01, 1}, 2483, 3335},   // left tackle
      {true, {11, 2}, 8645, 3610},      // stops at the right margin
      {true, {-11, 2}, 172, 3610},      // the least left edge, 172.5 to the even 172
      {false, {-1.7, 1}, 2268, 2685},   // lineman
      {false, {0, 3}, 4495, 2095},      // linebacker
      {false, {1.4, 6}, 6329, 1210},    // back
  };
  for (const PlacementCase& c : cases) {
    const TwipPoint at = c.offense ? PlaceVerticalOffense(WorkedFrame(), c.spot, 1230, 245)
                                   : PlaceVerticalDefense(WorkedFrame(), c.spot, 1230, 245, false);
    EXPECT_EQ(at.x, c.left) << c.offense << " " << c.spot.across << "," << c.spot.depth;
    EXPECT_EQ(at.y, c.top) << c.offense << " " << c.spot.across << "," << c.spot.depth;
  }
}

TEST(FieldSceneTest, MarkerSizesTextsAndTheScrollFollowTheirRules) {
  const MarkerSize narrow = SizePlayerMarkers(16800, 7, true);
  EXPECT_EQ(narrow.width, 1230);
  EXPECT_EQ(narrow.height, 245);
  EXPECT_EQ(SizePlayerMarkers(12000, 7, false).width, 285);
  EXPECT_EQ(SizePlayerMarkers(25200, 7, false).fontPoints, 9);

  // A long name is cut to six letters and two dots before the grade, so this text has 11
  // characters against a limit of 10. A short name keeps a space instead.
  EXPECT_EQ(MarkerText("Brightwater", "7.5", 10), "Bright..7.5");
  EXPECT_EQ(MarkerText("Lowe", "7", 10), "Lowe 7");
  EXPECT_EQ(GradeText(7.5), "7.5");
  EXPECT_EQ(GradeText(7), "7");
  // Grades above 10 all read the same, and the leading space is part of the text.
  EXPECT_EQ(GradeText(10.5), " 10+");
  EXPECT_EQ(MarkerLabelLimit(1230, 7), 13);
  EXPECT_EQ(MarkerLabelLimit(200, 12), 7);

  EXPECT_EQ(VerticalImageTop(11400, 19380, 40, "OFFENSE"), -1550);
  EXPECT_EQ(VerticalImageTop(11400, 19380, 56, "OFFENSE"), 11400 - 19380 - 750);
  EXPECT_EQ(VerticalImageTop(11400, 19380, 20, "OFFENSE"), -50);
  // With a kickoff at 50 the image stays at -50, as it does for a play at 20.
  EXPECT_EQ(VerticalImageTop(11400, 19380, 50, "KICKOFF"), -50);
}

using Spots = std::vector<std::pair<double, double>>;

// Compares as many slots as the list has entries, starting from the given one. A short list
// therefore leaves the other slots unchecked, and slot 0 is skipped by default.
void ExpectSpots(const FieldSpots& s, const Spots& expected, int first = 1) {
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const FieldSpot& got = s[static_cast<std::size_t>(first) + i];
    EXPECT_DOUBLE_EQ(got.across, expected[i].first) << "slot " << first + static_cast<int>(i);
    EXPECT_DOUBLE_EQ(got.depth, expected[i].second) << "slot " << first + static_cast<int>(i);
  }
}

TEST(FieldSceneTest, VerticalOffenceSpotsFollowTheFormation) {
  // The untouched input is the plain formation, and each later change is read against these eleven
  // spots.
  OffenseSpotInput in;
  ExpectSpots(VerticalOffenseSpots(in), {{-1, 5},
                                         {1, 5},
                                         {-11, 2},
                                         {11, 2},
                                         {2.4, 2},
                                         {0, 2},
                                         {-2.01, 1},
                                         {-1, 1},
                                         {0, 0},
                                         {1, 1},
                                         {2.01, 1}});
  // The quarterback in slot 6 goes from depth 2 to 4 and both backs from 5 to 6, so they stay
  // behind him.
  in.shotgun = true;
  const FieldSpots gun = VerticalOffenseSpots(in);
  EXPECT_EQ(gun[6].depth, 4);
  EXPECT_EQ(gun[1].depth, 6);
  EXPECT_EQ(gun[2].depth, 6);

  OffenseSpotInput house;
  house.baseFormation = 12;
  ExpectSpots(VerticalOffenseSpots(house), {{-1.5, 6}, {1.5, 6}, {0, 6}});
  // The alignment moves all three backs up, the middle one further: he goes from 6 to 4 and the
  // outer two from 6 to 5.
  house.alignment = 8;
  ExpectSpots(VerticalOffenseSpots(house), {{-1.5, 5}, {1.5, 5}, {0, 4}});

  OffenseSpotInput five;
  five.baseFormation = 8;
  const FieldSpots spread = VerticalOffenseSpots(five);
  EXPECT_EQ(spread[5].depth, 7);
  // The depth is set but the place across is left at the marker value for "unset", so code that
  // uses the spot has to test for it.
  EXPECT_EQ(spread[5].across, kSpotUnset) << "drawn at the left margin";
}

TEST(FieldSceneTest, VerticalDefenceAnswersTheOffence) {
  DefenseSpotInput in;
  ExpectSpots(VerticalDefenseSpots(in), {{-1.7, 1},
                                         {1.7, 1},
                                         {0.5, 1},
                                         {-0.5, 1},
                                         {-1.25, 3},
                                         {0, 3},
                                         {1.25, 3},
                                         {11, 1},
                                         {-11, 1},
                                         {1.4, 6},
                                         {-1.4, 6}});
  // The ends widen from 1.7 to 2.2 and the inner pair from 0.5 to 0.75. The list stops at four
  // because the linemen are what this tests.
  in.linePlay = "OUTSIDE";
  ExpectSpots(VerticalDefenseSpots(in), {{-2.2, 1}, {2.2, 1}, {0.75, 1}, {-0.75, 1}});

  DefenseSpotInput shown;
  shown.coverageDepth = "DEEP";
  shown.showCoverage = 1;
  EXPECT_EQ(VerticalDefenseSpots(shown)[6].depth, 2) << "the shown tight coverage, not the real deep one";

  // The safety to be moved is named by his slot, and only that slot is compared. Run support
  // brings him to depth 3, level with the linebackers of the plain defence.
  DefenseSpotInput stack;
  stack.baseDefense = 11;
  stack.freeSafetySlot = 11;
  stack.runSupport = 1;
  ExpectSpots(VerticalDefenseSpots(stack), {{1, 3}}, 11);
}

TEST(FieldSceneTest, HorizontalSpotsFollowTheFormationAndTheKickingUnits) {
  OffenseSpotInput in;
  // In this view depth runs the other way: players behind the line have negative values, where the
  // vertical spots use positive ones.
  ExpectSpots(HorizontalOffenseSpots(in),
              {{-3, -7}, {3, -7}, {15, -1}, {-15, 0}, {-9, 0}, {0, -3}, {6, 0}, {3, 0}, {0, 0}, {-3, 0}, {-6, 0}});
  // Quarterback and backs all drop five further, from -3 to -8 and from -7 to -12.
  in.shotgun = true;
  const FieldSpots gun = HorizontalOffenseSpots(in);
  EXPECT_EQ(gun[6].depth, -8);
  EXPECT_EQ(gun[1].depth, -12);

  OffenseSpotInput punt;
  punt.box = "PUNT";
  punt.ballSpot = 98;
  EXPECT_EQ(HorizontalOffenseSpots(punt)[6].depth, -11);
  // The box is still the punt, so the flag alone must switch to the kicking line, with slots 1 and
  // 11 at its two ends.
  punt.safetyKick = true;
  const FieldSpots safety = HorizontalOffenseSpots(punt);
  EXPECT_EQ(safety[1].across, -17.5);
  EXPECT_EQ(safety[11].across, 17.5);
  EXPECT_EQ(safety[11].depth, -1);

  HorizontalDefenseInput kick;
  kick.box = "KICKOFF";
  // The rule turns on the season of the kicking side: 1975 is the last year at 7 back and 1976 the
  // first at 8.
  kick.kickingSeasonYear = 1975;
  EXPECT_EQ(HorizontalDefenseSpots(kick)[6].across, 0);
  EXPECT_EQ(HorizontalDefenseSpots(kick)[6].depth, -7);
  kick.kickingSeasonYear = 1976;
  EXPECT_EQ(HorizontalDefenseSpots(kick)[6].depth, -8);

  HorizontalDefenseInput near;
  near.ballSpot = 1;
  EXPECT_EQ(HorizontalDefenseSpots(near)[10].depth, -9) << "held inside the end zone";
  // One spot further out the safety already has his -11, so the limit applies at 1 but not at 2.
  near.ballSpot = 2;
  EXPECT_EQ(HorizontalDefenseSpots(near)[10].depth, -11);
}

TEST(FieldSceneTest, ScoreboardTextsFollowTheGame) {
  EXPECT_EQ(BallPositionText(50, "ABC", "XYZ", "OFFENSE"), " Ball:  50 ");
  EXPECT_EQ(BallPositionText(0, "ABC", "XYZ", "OFFENSE"), " Ball: Goal ");
  // Spots above 50 are in the first team's half and are counted back from 100: 65 reads as 35.
  // Below 50 the second team's name is used, and a blank one becomes "Def".
  EXPECT_EQ(BallPositionText(65, "ABC", "XYZ", "OFFENSE"), " Ball: ABC 35 ");
  EXPECT_EQ(BallPositionText(35, "ABC", "   ", "OFFENSE"), " Ball: Def 35 ");
  EXPECT_EQ(BallPositionText(35, "ABC", "   ", "KICKOFF"), " Ball:  35 ") << "no fallback while kicking";
  EXPECT_EQ(DownDistanceText(3, 7, 50, "OFFENSE"), "3rd-7");
  EXPECT_EQ(DownDistanceText(4, 0, 50, "OFFENSE"), "4th-inches");
  // With 8 to go from the 8 the line to gain is the goal itself, so no distance is printed. No
  // yards to go reads "inches", and a try has no down at all.
  EXPECT_EQ(DownDistanceText(1, 8, 8, "OFFENSE"), "1st-goal");
  EXPECT_EQ(DownDistanceText(1, 3, 3, "EXTRAPOINT"), "");
  EXPECT_EQ(DriveSummaryText(5, 32, 125), " Drive: 5-32   2:05 ");
  EXPECT_EQ(DriveSummaryText(0, 0, 0), "");
  // The challenges appear only when the flag is set; the count of 2 passed beside a false flag is
  // ignored.
  EXPECT_EQ(TimeoutsText(3, true, 2), "TOL: 3  Ch: 2");
  EXPECT_EQ(TimeoutsText(3, false, 2), "TOL: 3");
  EXPECT_EQ(ScoreboardClockText(125), "2:05");
  EXPECT_EQ(ScoreboardClockText(7), "0:07");
  // The clock turns red at 120 seconds and not at 121. The third quarter stays plain even at 30,
  // while the fifth follows the rule of the second.
  EXPECT_TRUE(ScoreboardClockRed(2, 120));
  EXPECT_FALSE(ScoreboardClockRed(2, 121));
  EXPECT_FALSE(ScoreboardClockRed(3, 30));
  EXPECT_TRUE(ScoreboardClockRed(5, 100));

  TeamLineFigures f;
  f.rushAttempts = 25;
  f.rushYards = 110;
  f.rushTouchdowns = 2;
  // The average is 110 / 25 = 4.4. A single touchdown is printed without its number, as the next
  // check shows.
  EXPECT_EQ(RushingLine(f), "Rushing  25/110  4.4  2 Td");
  f.rushTouchdowns = 1;
  EXPECT_EQ(RushingLine(f), "Rushing  25/110  4.4  Td");
  f.passYards = 150;
  // The net figure adds both kinds of yards, 110 + 150.
  EXPECT_EQ(TotalsLine(f), "Net  260");

  CaptionInput caption;
  caption.teams[1] = {1985, "Visitors", 12, 4, 0};
  // A record of all zeros is left out of the caption, and spaces stand in its place.
  caption.teams[2] = {1986, "Hosts", 0, 0, 0};
  caption.leagueGame = true;
  caption.temperature = 72;
  caption.precipitation = "NONE";
  caption.wind = "15";
  caption.windDirection = '-';
  caption.windTeam = "Visitors";
  // The two escaped bytes are the degree sign in UTF-8. The space after them also ends the escape,
  // which would otherwise take in a following hex digit.
  EXPECT_EQ(GameWindowCaption(caption),
            "1985 Visitors (12-4)  vs 1986 Hosts        72\xC2\xB0 Clear   Visitors Into The Wind: 15 mph");
}

TEST(FieldSceneTest, PictureNamesFollowTheParkTheSeasonAndTheWeather) {
  struct Case {
    bool vertical;
    int stadium, year, rain, snow;
    const char* name;
  };
  // The vertical names carry a "2" for 1990, while the horizontal ones do not. On the horizontal
  // grass, rain alone changes the picture in 1990 but not in 2010. Snow wins over rain where both
  // are given.
  const Case cases[] = {
      {false, 3, 2010, 2, 3, "hGrass-snow.jpg"},  // rain and snow give snow
      {false, 3, 1990, 2, 0, "hGrass-rain.jpg"},
      {false, 3, 2010, 2, 0, "hGrass.jpg"},
      {true, 1, 2010, 2, 3, "VerticalDome.jpg"},  // a dome ignores the weather
      {true, 1, 1990, 0, 0, "VerticalDome2.jpg"},
      {true, 2, 1990, 0, 1, "VerticalTurf2-snow.jpg"},
      {true, 3, 1990, 1, 0, "VerticalGrass2-rain.jpg"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DefaultFieldPictureName(c.vertical, c.stadium, c.year, c.rain, c.snow), c.name) << c.name;
  EXPECT_TRUE(LogoNameUsable("a.jpeg"));
  EXPECT_TRUE(LogoNameUsable("Logo.WMF"));
  EXPECT_FALSE(LogoNameUsable("a.jpg"));
  EXPECT_FALSE(LogoNameUsable("Logo.png"));
  EXPECT_TRUE(FieldPictureNameUsable("grass.jpg"));
  EXPECT_FALSE(FieldPictureNameUsable("hDm.jpg"));
  EXPECT_EQ(kLeastLogoBytes, 50u);
  EXPECT_EQ(kLeastFieldPictureBytes, 251u);
}

TEST(FieldSceneTest, LetterGradesHaveAWholePointForAnA) {
  // The scores sit on the edges of their grades. They are not rounded first: 7.99 stays an A- and
  // 2.99 an F.
  const std::pair<double, const char*> cases[] = {{9, "A+"}, {8, "A"}, {7.99, "A-"}, {3, "D-"}, {2.99, "F"}};
  for (const auto& [score, grade] : cases) EXPECT_EQ(LetterGrade(score), grade) << score;
}

TEST(FieldSceneTest, TheFixtureGameShowsAllTwentyTwoMarkersInBothViewsAndTheirHitTests) {
  test::PanelFixture f;
  Game& g = f.G();
  g.modes.GameStarted = true;
  for (const bool vertical : {false, true}) {
    FieldSceneSettings set;
    set.formWidth = 19200;
    set.formHeight = 11500;
    set.field = vertical ? TwipRect{50, 1000, 9500, 10500} : TwipRect{1920, 1000, 15360, 5000};
    set.screenWidth = 19200;
    set.screenHeight = 12000;
    set.vertical = vertical;
    const FieldScene scene = BuildFieldScene(g, set);
    ASSERT_TRUE(scene.drawn);
    // Hits are kept in a set, with defensive markers negative, so the same number on both sides
    // counts as two.
    std::set<int> hit;
    for (const SceneMarker& m : scene.markers) {
      EXPECT_TRUE(m.shown) << vertical << " " << m.offense << m.marker;
      EXPECT_FALSE(m.caption.empty()) << vertical << " " << m.offense << m.marker;
      EXPECT_NE(m.playerSlot, 0);
      // The marker's own middle finds it unless another lies over it.
      const int at = MarkerAt(scene, m.rect.left + m.rect.width / 2, m.rect.top + m.rect.height / 2);
      // Where markers overlap, the middle of one may report another. Such a hit is left out, and
      // for that reason 18 of 22 is enough below.
      if (at == (m.offense ? m.marker : -m.marker)) hit.insert(at);
    }
    EXPECT_GE(hit.size(), 18u) << "most markers stand free of the others";
    // A point outside the field gives 0, which no marker uses as its number.
    EXPECT_EQ(MarkerAt(scene, -500, -500), 0);
  }
  // An injury in the play's narration keeps the field as the play left it.
  EXPECT_TRUE(FieldRedrawAllowed(g));
  ResetNarration(g);
  AppendNarrationLine(g, "he is slow to get up", 0);
  AppendNarrationLine(g, "and is helped off", 0);
  // The injury is put on the second line, so a check that looked at the first one alone would miss
  // it.
  g.narration.At(2).hurtSide = 1;
  EXPECT_FALSE(FieldRedrawAllowed(g));
  // Cleared again, or the injury would go on blocking the redraw and hide what the punt return
  // does.
  ResetNarration(g);
  g.situation.PlayBoxState = PlayBoxCode::PuntReturn2;
  EXPECT_FALSE(FieldRedrawAllowed(g));
  // The box is restored so that instant mode is the only thing left to block the redraw.
  g.situation.PlayBoxState = PlayBoxCode::Offense;
  // In instant mode nothing is placed.
  g.modes.InstantMode = true;
  EXPECT_FALSE(FieldRedrawAllowed(g));
  EXPECT_FALSE(BuildFieldScene(g, FieldSceneSettings{}).drawn);
}

TEST(FieldSceneTest, AnEmptyLineSlotLeavesEveryMarkerUnplaced) {
  test::PanelFixture f;
  Game& g = f.G();
  // Slot 9 is the centre. One empty place there is enough to leave all the markers of both teams
  // unshown, in either view.
  g.Offense().offenseLineups[g.offense.OffenseFormation][9] = 0;
  for (const bool vertical : {false, true}) {
    FieldSceneSettings set;
    set.vertical = vertical;
    set.field = {0, 1000, 9000, 5000};
    const FieldScene scene = BuildFieldScene(g, set);
    for (const SceneMarker& m : scene.markers) EXPECT_FALSE(m.shown) << vertical;
  }
}

TEST(FieldSceneTest, TheLineGridRatesBothSidesAndListsJobsOnKicks) {
  test::PanelFixture f;
  Game& g = f.G();
  const LineupGrids grids = BuildLineupGrids(g, true);
  const LineupGrid& offense = grids.sides[1];
  const LineupGrid& defense = grids.sides[2];
  ASSERT_EQ(offense.rows.size(), 11u);
  ASSERT_EQ(defense.rows.size(), 11u);
  // The rows count from 0 and the lineup slots from 1, so row 5 is slot 6 and row 8 is slot 9.
  EXPECT_EQ(offense.rows[5].position, "QB");
  EXPECT_EQ(offense.rows[8].position, "C");
  // Searching backwards from position 0 can match only at the start, so this tests the prefix
  // without depending on the figure after it.
  EXPECT_EQ(offense.run.rfind("Run: ", 0), 0u);
  EXPECT_TRUE(offense.sack.empty());
  EXPECT_EQ(defense.overall.rfind("Overall: ", 0), 0u);
  EXPECT_EQ(defense.pass.rfind("Sack: ", 0), 0u);

  // 99.4 rounds to 99 and is shown. 99.5 rounds to 100, and a fully rested player's cell stays
  // empty.
  g.Side(1).fatigueMeter[g.Side(1).offenseLineups[g.offense.OffenseFormation][6]] = 99.4;
  EXPECT_EQ(BuildLineupGrids(g, true).sides[1].rows[5].fatigue, "99%");
  g.Side(1).fatigueMeter[g.Side(1).offenseLineups[g.offense.OffenseFormation][6]] = 99.5;
  EXPECT_EQ(BuildLineupGrids(g, true).sides[1].rows[5].fatigue, "");

  g.situation.PlayBoxState = PlayBoxCode::Kickoff;
  const LineupGrids kick = BuildLineupGrids(g, true);
  EXPECT_TRUE(kick.sides[1].specialTeams);
  // A kick lists nine jobs in place of the eleven line positions.
  ASSERT_EQ(kick.sides[1].rows.size(), 9u);
}

TEST(FieldSceneTest, AMissingLogoIsRetriedUnderItsGenericNameOnlyEarlyInTheGame) {
  test::PanelFixture f;
  Game& g = f.G();
  // The table is large: kept off the stack.
  const auto table = std::make_unique<ParkTable>();
  const ParkTable& parks = *table;
  g.Side(1).misc.logoFileName = "Gone.jpg";
  // This is a copy, taken so that the retry can be shown to return a new name without storing it
  // in the team's record.
  const TeamMiscRecord before = g.Side(1).misc;
  g.situation.Quarter = 1;
  // 800 seconds is the last moment at which a retry is allowed, and 799 below is already too late.
  g.situation.ClockSeconds = 800;
  const std::string retried = RetriedLogoName(g, 1, parks);
  EXPECT_FALSE(retried.empty());
  EXPECT_NE(retried, "Gone.jpg");
  EXPECT_EQ(g.Side(1).misc.logoFileName, before.logoFileName) << "the team keeps its own name";
  EXPECT_EQ(g.Side(1).misc.stored, before.stored);
  g.situation.ClockSeconds = 799;
  EXPECT_EQ(RetriedLogoName(g, 1, parks), "");
  // The clock goes back above the limit so that the second quarter alone explains the empty
  // answer.
  g.situation.ClockSeconds = 900;
  g.situation.Quarter = 2;
  EXPECT_EQ(RetriedLogoName(g, 1, parks), "");
  g.situation.Quarter = 1;
  // Quarter and clock allow a retry again, so the refusal comes from the name "None.jpg" itself.
  g.Side(1).misc.logoFileName = "None.jpg";
  EXPECT_EQ(RetriedLogoName(g, 1, parks), "");
  // There are two sides, and any other number is answered with an empty name.
  EXPECT_EQ(RetriedLogoName(g, 3, parks), "");
}

}  // namespace
}  // namespace fb
