/*
 * Checks the small lineup and tired-player grids laid over or beside the field, and the formation
 * pictures drawn next to the ball. BuildFieldInsets decides from the game what each grid says and
 * whether it is shown. PlaceFieldInsets works out the rectangles from sizes, row counts and the
 * chosen lineup mode alone, without a game. BuildFormationPictures starts from an already built
 * FieldScene, which PictureScene fakes with round numbers so the expected places can be worked out
 * by hand.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "engine/Game.h"
#include "gamescreen/FieldInsets.h"
#include "gamescreen/FormationPictures.h"
#include "gamescreen/PanelFixture.h"
#include "store/FormationLineups.h"

namespace fb {
namespace {

TEST(FieldInsetsTest, TheLineupInsetsRateMarkAndNameTheElevenOfEachUnit) {
  test::PanelFixture f;
  Game& g = f.G();
  PlaySide& offense = g.Offense();
  const int formation = g.offense.OffenseFormation;
  // A guard standing at the centre's slot, out of position: 7 and 8 give
  // 0.75 x 0.9 of each, rounded, and their mean.
  const int centreSlot = 9;
  const int guard = offense.offenseLineups[formation][centreSlot];
  // Slot number 0 would mean an empty place, and the edits below would then go to nobody.
  ASSERT_NE(guard, 0);
  offense.players[guard].player.offensePosition = "G";
  offense.players[guard].ratings.runBlockRating = 7;
  offense.players[guard].ratings.passBlockRating = 8;
  // The 90.2 appears in the row as "*(90)", and it also lowers the value. With the factor 0.75 x
  // 0.9 = 0.675, 7 gives 4.725 and 8 gives 5.4. Both round to 5, so the mean is 5.
  offense.fatigueMeter[guard] = 90.2;
  FieldInsets insets = BuildFieldInsets(g, InsetLineupChoice::Ratings, 0);
  ASSERT_TRUE(insets.offense.shown);
  // Eleven players need twelve rows because row 0 comes before them. Slot numbers therefore index
  // rows and players directly.
  ASSERT_EQ(insets.offense.rows.size(), 12u);
  const auto& row = insets.offense.rows[centreSlot];
  EXPECT_EQ(row[0], "C");
  EXPECT_EQ(row[2], "5");
  EXPECT_NE(row[1].find("*(90)"), std::string::npos) << row[1];
  EXPECT_EQ(insets.offense.players[centreSlot], guard);
  EXPECT_EQ(insets.offense.rows[6][2], "") << "the quarterback carries no value";
  EXPECT_TRUE(insets.defense.shown);
  EXPECT_EQ(insets.defense.rows.size(), 12u);

  // "Uniforms" puts the numbers in place of the values.
  offense.players[guard].player.uniformNumber = 64;
  insets = BuildFieldInsets(g, InsetLineupChoice::Uniforms, 0);
  EXPECT_EQ(insets.offense.rows[centreSlot][2], "64");

  // A kick box hides the lineups; the last formation keeps what was shown.
  g.situation.PlayBoxState = PlayBoxCode::Punt;
  EXPECT_FALSE(BuildFieldInsets(g, InsetLineupChoice::Ratings, 0).offense.shown);
  // Sides count from 1 but the tired grids from 0, hence the subtraction.
  EXPECT_FALSE(BuildFieldInsets(g, InsetLineupChoice::None, 1).tired[f.G().situation.OffenseSide - 1].shown);
  // A try hides the lineups but keeps the tired players listed.
  g.situation.PlayBoxState = PlayBoxCode::ExtraPoint;
  EXPECT_FALSE(BuildFieldInsets(g, InsetLineupChoice::Ratings, 0).offense.shown);
  EXPECT_TRUE(BuildFieldInsets(g, InsetLineupChoice::None, 1).tired[f.G().situation.OffenseSide - 1].shown)
      << "the guard at 90";
  // The box goes back to a normal play first, since a kick or a try would hide the insets before
  // the formation mattered.
  g.situation.PlayBoxState = PlayBoxCode::Offense;
  g.offense.OffenseFormation = kOffenseFormationCount;
  // The result says "unchanged" instead of carrying empty grids, so the caller can tell keeping
  // the old insets from hiding them.
  EXPECT_TRUE(BuildFieldInsets(g, InsetLineupChoice::Ratings, 0).unchanged);
}

TEST(FieldInsetsTest, TheTiredInsetListsPlayersBelowTheChosenLevel) {
  test::PanelFixture f;
  Game& g = f.G();
  PlaySide& visitor = g.Side(1);
  int tired = 0, fresh = 0;
  // The first two players of the visitor's team are picked: the first found becomes the tired one,
  // the next the fresh one.
  for (int p = 1; p <= kMaxPlayerSlot && (tired == 0 || fresh == 0); ++p) {
    if (visitor.players[p].player.teamNumber != visitor.teamNumber) continue;
    (tired == 0 ? tired : fresh) = p;
  }
  // The fresh slot is filled second, so finding it proves that both were found.
  ASSERT_NE(fresh, 0);
  // Everybody starts at 100, so nobody but the two players set below can enter the list.
  for (int p = 1; p <= kMaxPlayerSlot; ++p) visitor.fatigueMeter[p] = 100;
  // List index 21 reads "Player Below 80".
  visitor.fatigueMeter[tired] = 79.4;
  // The two values lie on either side of the rounding: 79.4 becomes 79 and is listed below 80,
  // while 79.5 becomes 80 and is not.
  visitor.fatigueMeter[fresh] = 79.5;
  const FieldInsets insets = BuildFieldInsets(g, InsetLineupChoice::None, 21);
  const InsetGrid& grid = insets.tired[0];
  ASSERT_TRUE(grid.shown);
  // One row precedes the single listed player, who is therefore in row 1.
  ASSERT_EQ(grid.rows.size(), 2u);
  EXPECT_EQ(grid.rows[1][1], visitor.players[tired].player.fullName);
  EXPECT_EQ(grid.rows[1][2], "79%");
  EXPECT_FALSE(insets.defense.shown) << "no lineup insets were chosen";
  EXPECT_FALSE(BuildFieldInsets(g, InsetLineupChoice::None, 0).tired[0].shown) << "\"Never\"";
}

// The insets' places on a form of the design's size: rows of 200 twips,
// the insets 1788 x 0.9 wide; inset 1 the visitor's defence.
TEST(FieldInsetsTest, TheInsetsStandBesideTheHorizontalFieldAndOverTheVerticalOne) {
  // This comes to 1609.2 twips, and the right-hand places below are all worked back from it.
  constexpr double kWidth = 1788 * 0.9;
  InsetPlaceInput base;
  base.formWidth = 16800;
  base.formHeight = 11400;
  base.board = {30, -10, 16740, 782};
  base.rowHeight = 200;
  base.lineupSides = {1, 2};
  // Three rows make the least height, 3.5 rows; eight the most, 5.5.
  base.tiredRows = {3, 8};
  // Each case states the left edges for both insets of a pair but one common top for the lineups,
  // which stand level. The tired insets have a top each, as their heights can differ.
  struct Case {
    const char* what;
    bool vertical;
    InsetLineupChoice lineups;
    double ballTop;
    std::array<double, 2> lineupLefts;
    double lineupTop;
    std::array<double, 2> tiredLefts;
    std::array<double, 2> tiredTops;
  };
  const TwipRect horizontal{1680, 1000, 13440, 4500};
  const TwipRect vertical{50, 800, 8317, 10600};
  // A lineup is 13.5 rows of 200, or 2700 twips high. Beside the horizontal field the tired insets
  // start 30 below it, at 1000 + 2700 + 30 = 3730. At the foot of the vertical field the lineups
  // start at 800 + 10600 - 2700 = 8700. Above that field the tired insets rest on its top edge, so
  // their tops are 800 less their own heights of 800 and 1200.
  const Case cases[] = {
      {"horizontal, lineups: the tired under each team's lineup", false, InsetLineupChoice::Ratings, 0,
       {30, 16800 - 30 - kWidth}, 1000, {30, 16800 - 30 - kWidth}, {1000 + 2700 + 30, 1000 + 2700 + 30}},
      {"horizontal, no lineups", false, InsetLineupChoice::None, 0,
       {30, 16800 - 30 - kWidth}, 1000, {100, 13440 - kWidth - 100}, {1000, 1000}},
      {"vertical, ball low: lineups at the top, tired at the top", true, InsetLineupChoice::None, 6000,
       {50, 8317 - kWidth}, 800, {8317 / 2.0 - kWidth - 100, 8317 / 2.0 + 100}, {800, 800}},
      {"vertical, ball high: lineups at the foot, tired above the field", true, InsetLineupChoice::Ratings, 4560,
       {50, 8317 - kWidth}, 800 + 10600 - 2700, {8317 / 2.0 - kWidth - 100, 8317 / 2.0 + 100}, {800 - 800, 800 - 1200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InsetPlaceInput in = base;
    in.vertical = c.vertical;
    in.field = c.vertical ? vertical : horizontal;
    in.lineups = c.lineups;
    in.ballTop = c.ballTop;
    const InsetPlaces places = PlaceFieldInsets(in);
    for (std::size_t k = 0; k < 2; ++k) {
      SCOPED_TRACE(k);
      EXPECT_NEAR(places.lineups[k].left, c.lineupLefts[k], 1e-6);
      EXPECT_NEAR(places.lineups[k].top, c.lineupTop, 1e-6);
      EXPECT_NEAR(places.lineups[k].width, kWidth, 1e-6);
      EXPECT_NEAR(places.lineups[k].height, 13.5 * 200, 1e-6);
      EXPECT_NEAR(places.tired[k].left, c.tiredLefts[k], 1e-6);
      EXPECT_NEAR(places.tired[k].top, c.tiredTops[k], 1e-6);
      EXPECT_NEAR(places.tired[k].width, kWidth, 1e-6);
    }
    // The heights are the same in all four cases: 3.5 x 200 + 100 = 800 and 5.5 x 200 + 100 =
    // 1200.
    EXPECT_NEAR(places.tired[0].height, 3.5 * 200 + 100, 1e-6);
    EXPECT_NEAR(places.tired[1].height, 5.5 * 200 + 100, 1e-6);
  }

  // The home team's defence: its inset at the right, the visitor's offence
  // at the left; the tired players follow their own team.
  InsetPlaceInput swapped = base;
  swapped.field = horizontal;
  swapped.lineups = InsetLineupChoice::Uniforms;
  // The lineup places are indexed by inset while the tired places are indexed by team. Swapping
  // the sides therefore moves the first lineup to the right but leaves the first tired inset at
  // the left.
  swapped.lineupSides = {2, 1};
  InsetPlaces places = PlaceFieldInsets(swapped);
  EXPECT_NEAR(places.lineups[0].left, 16800 - 30 - kWidth, 1e-6);
  EXPECT_NEAR(places.lineups[1].left, 30, 1e-6);
  EXPECT_NEAR(places.tired[0].left, 30, 1e-6);

  // Uniform numbers on the vertical field: the tired insets keep their last
  // top, the field's top before any.
  InsetPlaceInput uniforms = base;
  uniforms.vertical = true;
  uniforms.field = vertical;
  uniforms.lineups = InsetLineupChoice::Uniforms;
  // Each tired inset has its own memory: the first has none and falls back to 800, the second
  // stays at 1234.
  uniforms.lastTiredTops = {std::nullopt, 1234.0};
  places = PlaceFieldInsets(uniforms);
  EXPECT_NEAR(places.tired[0].top, 800, 1e-6);
  EXPECT_NEAR(places.tired[1].top, 1234, 1e-6);

  // Sizes follow the screen's scale: widths across, the font down.
  InsetPlaceInput scaled = base;
  scaled.field = horizontal;
  // The two factors differ so that a mix-up would show: the width becomes 1609.2 x 1.25 = 2011.5
  // and the font 9 x 0.8 = 7.2 points.
  scaled.scaleX = 1.25;
  scaled.scaleY = 0.8;
  places = PlaceFieldInsets(scaled);
  EXPECT_NEAR(places.lineups[0].width, kWidth * 1.25, 1e-6);
  EXPECT_NEAR(places.fontPoints, 9 * 0.8, 1e-9);
}

TEST(FieldInsetsTest, PictureNamesPassTheirTests) {
  // The extension is matched whatever its case, and it must end the name, so "a.wmf1" fails.
  const std::pair<const char*, bool> uniforms[] = {
      {"Uni-Road-Troy.jpg", true}, {"u.gif", false}, {"Uni-1.JPEG", true}, {"Uni-Home.png", false}, {"a.wmf1", false}};
  for (const auto& [name, usable] : uniforms) EXPECT_EQ(UniformNameUsable(name), usable) << name;
  // An underscore just before the extension rules a photo out, though the same name without it
  // passes.
  const std::pair<const char*, bool> photos[] = {
      {"smith.jpg", true}, {"smith_.jpg", false}, {"smith_.jpeg", false}, {"smith.png", false}, {"x.BMP", true}};
  for (const auto& [name, usable] : photos) EXPECT_EQ(SkillPhotoNameUsable(name), usable) << name;
}

}  // namespace
}  // namespace fb

namespace fb {
namespace {

// Builds a scene by hand with the ball at a chosen left edge. The eleven markers stand in a column
// 400 twips to its right, 500 apart, with tops from 1000 to 6000.
FieldScene PictureScene(double ballLeft) {
  FieldScene scene;
  scene.drawn = true;
  scene.width = 12000;
  scene.height = 8000;
  scene.ball = {ballLeft, 3900, 200, 120};
  for (int k = 0; k < 11; ++k)
    scene.markers[static_cast<std::size_t>(k)].rect = {ballLeft + 400, 1000.0 + 500 * k, 300, 300};
  return scene;
}

TEST(FormationPicturesTest, TheQuarterbacksPictureStandsBesideTheBallWithinTheField) {
  test::PanelFixture f;
  Game& g = f.G();
  // A picture is an eighth of the scene's height, 1000 twips, and about 909 wide.
  const double h = 8000.0 / 8;
  const double w = h / 1.1;
  FormationPictures pictures = BuildFormationPictures(g, PictureScene(6000), {.skillPhotos = true, .vertical = false});
  ASSERT_TRUE(pictures.shown);
  // The ball's middle is 6000 + 100 = 6100, and the picture starts 6 x 300 further right, at 7900.
  // Its top is centred on the scene's middle of 4000, not on the ball's own middle of 3960.
  EXPECT_NEAR(pictures.places[6].left, 6100 + 6 * 300, 0.01);
  EXPECT_NEAR(pictures.places[6].top, 4000 - h / 2, 0.01);
  EXPECT_NEAR(pictures.places[6].width, w, 0.01);
  // The other five follow their markers up and down, so the check is for a margin of 100 twips at
  // top and bottom, not for exact places.
  for (int k = 1; k <= 5; ++k) {
    EXPECT_GE(pictures.places[static_cast<std::size_t>(k)].top, 100) << k;
    EXPECT_LE(pictures.places[static_cast<std::size_t>(k)].top + h + 100, 8000 + 0.01) << k;
  }
  // Near the right edge the picture is held 20 twips inside it.
  pictures = BuildFormationPictures(g, PictureScene(11000), {.skillPhotos = true, .vertical = false});
  // Unheld, the left edge would be 11100 + 1800 = 12900, beyond the scene's width of 12000. Held,
  // it is about 11071.
  EXPECT_NEAR(pictures.places[6].left, 12000 - w - 20, 0.01);

  EXPECT_FALSE(BuildFormationPictures(g, PictureScene(6000), {.skillPhotos = false, .vertical = false}).shown);
  g.situation.BallSpot = 95;
  EXPECT_FALSE(BuildFormationPictures(g, PictureScene(6000), {.skillPhotos = true, .vertical = true}).shown)
      << "inside the offence's own six on the upright field";
}

}  // namespace
}  // namespace fb
