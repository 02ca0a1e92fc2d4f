#include <gtest/gtest.h>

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
  ASSERT_NE(guard, 0);
  offense.players[guard].player.offensePosition = "G";
  offense.players[guard].ratings.runBlockRating = 7;
  offense.players[guard].ratings.passBlockRating = 8;
  offense.fatigueMeter[guard] = 90.2;
  FieldInsets insets = BuildFieldInsets(g, InsetLineupChoice::Ratings, 0);
  ASSERT_TRUE(insets.offense.shown);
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
  g.situation.PlayBoxState = PlayBoxCode::Offense;
  g.offense.OffenseFormation = kOffenseFormationCount;
  EXPECT_TRUE(BuildFieldInsets(g, InsetLineupChoice::Ratings, 0).unchanged);
}

TEST(FieldInsetsTest, TheTiredInsetListsPlayersBelowTheChosenLevel) {
  test::PanelFixture f;
  Game& g = f.G();
  PlaySide& visitor = g.Side(1);
  int tired = 0, fresh = 0;
  for (int p = 1; p <= kMaxPlayerSlot && (tired == 0 || fresh == 0); ++p) {
    if (visitor.players[p].player.teamNumber != visitor.teamNumber) continue;
    (tired == 0 ? tired : fresh) = p;
  }
  ASSERT_NE(fresh, 0);
  for (int p = 1; p <= kMaxPlayerSlot; ++p) visitor.fatigueMeter[p] = 100;
  // List index 21 reads "Player Below 80".
  visitor.fatigueMeter[tired] = 79.4;
  visitor.fatigueMeter[fresh] = 79.5;
  const FieldInsets insets = BuildFieldInsets(g, InsetLineupChoice::None, 21);
  const InsetGrid& grid = insets.tired[0];
  ASSERT_TRUE(grid.shown);
  ASSERT_EQ(grid.rows.size(), 2u);
  EXPECT_EQ(grid.rows[1][1], visitor.players[tired].player.fullName);
  EXPECT_EQ(grid.rows[1][2], "79%");
  EXPECT_FALSE(insets.defense.shown) << "no lineup insets were chosen";
  EXPECT_FALSE(BuildFieldInsets(g, InsetLineupChoice::None, 0).tired[0].shown) << "\"Never\"";
}

TEST(FieldInsetsTest, PictureNamesPassTheirTests) {
  const std::pair<const char*, bool> uniforms[] = {
      {"Uni-Road-Troy.jpg", true}, {"u.gif", false}, {"Uni-1.JPEG", true}, {"Uni-Home.png", false}, {"a.wmf1", false}};
  for (const auto& [name, usable] : uniforms) EXPECT_EQ(UniformNameUsable(name), usable) << name;
  const std::pair<const char*, bool> photos[] = {
      {"smith.jpg", true}, {"smith_.jpg", false}, {"smith_.jpeg", false}, {"smith.png", false}, {"x.BMP", true}};
  for (const auto& [name, usable] : photos) EXPECT_EQ(SkillPhotoNameUsable(name), usable) << name;
}

}  // namespace
}  // namespace fb

namespace fb {
namespace {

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
  const double h = 8000.0 / 8;
  const double w = h / 1.1;
  FormationPictures pictures = BuildFormationPictures(g, PictureScene(6000), {.skillPhotos = true, .vertical = false});
  ASSERT_TRUE(pictures.shown);
  EXPECT_NEAR(pictures.places[6].left, 6100 + 6 * 300, 0.01);
  EXPECT_NEAR(pictures.places[6].top, 4000 - h / 2, 0.01);
  EXPECT_NEAR(pictures.places[6].width, w, 0.01);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_GE(pictures.places[static_cast<std::size_t>(k)].top, 100) << k;
    EXPECT_LE(pictures.places[static_cast<std::size_t>(k)].top + h + 100, 8000 + 0.01) << k;
  }
  // Near the right edge the picture is held 20 twips inside it.
  pictures = BuildFormationPictures(g, PictureScene(11000), {.skillPhotos = true, .vertical = false});
  EXPECT_NEAR(pictures.places[6].left, 12000 - w - 20, 0.01);

  EXPECT_FALSE(BuildFormationPictures(g, PictureScene(6000), {.skillPhotos = false, .vertical = false}).shown);
  g.situation.BallSpot = 95;
  EXPECT_FALSE(BuildFormationPictures(g, PictureScene(6000), {.skillPhotos = true, .vertical = true}).shown)
      << "inside the offence's own six on the upright field";
}

}  // namespace
}  // namespace fb
