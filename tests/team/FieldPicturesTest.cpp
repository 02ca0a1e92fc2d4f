/*
 * Checks how a team's city, abbreviation, season and park become the file names of its field
 * pictures, and how a pending generic logo request takes the place of that work. The fixture fills
 * the side with recognisable old names, sets up a team and runs AssignFieldPictures, so a test can
 * tell a replaced name from one left standing. Further tests look up the picture table directly
 * and map city names to time zones.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "store/PlaySide.h"
#include "team/FieldPictures.h"

namespace fb {
namespace {

constexpr int kGrassPark = 2;
constexpr int kTurfPark = 3;
constexpr int kDomePark = 4;

// Holds one park of each stadium kind and a side that already has picture names. The "old-" names
// are found in no expected new result, so seeing one afterwards means that the field was not
// written.
class AssignFieldPicturesTest : public ::testing::Test {
 protected:
  AssignFieldPicturesTest() {
    parks_.Park(kNeutralPark).StadiumKind = kStadiumGrass;
    parks_.Park(kGrassPark).StadiumKind = kStadiumGrass;
    parks_.Park(kTurfPark).StadiumKind = kStadiumArtificialTurf;
    parks_.Park(kDomePark).StadiumKind = kStadiumDome;
    side_.plan.FieldPictureName = {"old-v-fair.jpg", "old-v-rain.jpg", "old-v-snow.jpg"};
    side_.misc.horizontalFieldPictures = {"old-h-fair", "old-h-rain", "old-h-snow"};
    side_.misc.pictureNames830 = {"a.jpg", "b.jpg"};
    side_.misc.logoFileName = "TLVHELM5.WMF";
  }
  void Team(const char* city, const char* abbreviation, int year, int park) {
    side_.team.city = city;
    side_.team.abbreviation = abbreviation;
    side_.team.seasonYear = static_cast<std::int16_t>(year);
    side_.team.parkNumber = static_cast<std::int16_t>(park);
  }
  // The flag is passed as a member, not as a literal, because AssignFieldPictures clears it once
  // the logo is done and the logo test checks that.
  void Assign(bool genericLogo = false) {
    pending_ = genericLogo;
    AssignFieldPictures(side_, parks_, pending_);
  }
  using Names = std::array<std::string, 3>;
  Names Vertical() const { return side_.plan.FieldPictureName; }
  Names Horizontal() const { return side_.misc.horizontalFieldPictures; }

  ParkTable parks_;
  PlaySide side_;
  bool pending_ = false;
};

// Names from the table get ".jpg" added, and the horizontal set also gets an "h" in front. The
// pair in pictureNames830 is emptied, while the logo stays because no generic one was asked for.
TEST_F(AssignFieldPicturesTest, KnownTeamInAGrassPark) {
  Team("Boston", "Bos", 2010, kGrassPark);
  Assign();
  EXPECT_EQ(Vertical(), (Names{"Boston.jpg", "Boston-rain.jpg", "Boston-snow.jpg"}));
  EXPECT_EQ(Horizontal(), (Names{"hBoston.jpg", "hBoston-rain.jpg", "hBoston-snow.jpg"}));
  EXPECT_EQ(side_.misc.pictureNames830, (std::array<std::string, 2>{"", ""}));
  EXPECT_EQ(side_.misc.logoFileName, "TLVHELM5.WMF");
}

// Toledo has no pictures of its own, so the city supplies only the fair name and the turf defaults
// supply rain and snow. The horizontal defaults carry no extension, unlike the name made from the
// city.
TEST_F(AssignFieldPicturesTest, UnknownTeamInATurfParkKeepsTurfForRainAndSnow) {
  Team("Toledo", "Tol", 1995, kTurfPark);
  Assign();
  EXPECT_EQ(Vertical(), (Names{"Toledo.jpg", "VerticalTurf2.jpg", "VerticalTurf2-snow.jpg"}));
  EXPECT_EQ(Horizontal(), (Names{"hToledo.jpg", "hTurf2", "hTurf2-snow"}));
}

// With no city and no key the park decides alone. A dome replaces just the fair picture, and the
// season picks the version: plain in 2010, "2" in 1990.
TEST_F(AssignFieldPicturesTest, DomeDefaultsLeaveRainAndSnow) {
  Team("", "", 2010, kDomePark);
  Assign();
  EXPECT_EQ(Vertical(), (Names{"VerticalDome.jpg", "old-v-rain.jpg", "old-v-snow.jpg"}));
  EXPECT_EQ(Horizontal(), (Names{"hDome", "old-h-rain", "old-h-snow"}));
  Team("", "", 1990, kDomePark);
  Assign();
  EXPECT_EQ(Vertical()[0], "VerticalDome2.jpg");
  EXPECT_EQ(Horizontal()[0], "hDome2");
}

TEST_F(AssignFieldPicturesTest, ParkOutsideTheTableBecomesTheNeutralPark) {
  // Zero, a negative number and the first number past the table are the edges of the range check.
  for (int park : {0, -4, kMaxParks + 1}) {
    Team("", "", 2010, park);
    Assign();
    // The corrected number is written back to the team. The grass names follow from it, since the
    // fixture makes the neutral park a grass one.
    EXPECT_EQ(side_.team.parkNumber, kNeutralPark) << park;
    EXPECT_EQ(Vertical(), (Names{"VerticalGrass.jpg", "VerticalGrass-rain.jpg", "VerticalGrass-snow.jpg"}));
  }
}

TEST_F(AssignFieldPicturesTest, GenericLogoLeavesTheFieldPicturesAlone) {
  const struct {
    const char* city;
    const char* abbreviation;
    int year;
    const char* logo;
  } cases[] = {
      {"Atlanta", "Atl", 2010, "Atlanta.jpg"},
      {"Philadelphia", "Phi", 1965, "Philadelphia2.jpg"},  // only a trailing 3 or 4 goes
      {"New York", "NYG", 1970, "NewYorkG.jpg"},
      {"Toledo", "Tol", 1995, "Toledo.jpg"},
      {"Pittsburgh", "Pit", 1965, "Pittsburgh.jpg"},  // "Pittsburgh3" loses its 3
  };
  // The side is not reset between rounds, so the old field names must survive all five logo
  // assignments.
  for (const auto& c : cases) {
    Team(c.city, c.abbreviation, c.year, kTurfPark);
    Assign(true);
    EXPECT_EQ(side_.misc.logoFileName, c.logo) << c.abbreviation;
    EXPECT_FALSE(pending_);
    EXPECT_EQ(Vertical(), (Names{"old-v-fair.jpg", "old-v-rain.jpg", "old-v-snow.jpg"})) << c.abbreviation;
    EXPECT_EQ(Horizontal()[0], "old-h-fair");
    EXPECT_EQ(side_.misc.pictureNames830[0], "a.jpg");
  }
}

// Folders and drive letters are cut off at the last separator, whichever slash is used:
// "..\..\Win" leaves "Win". A city name can therefore not lead to a file in another folder.
TEST_F(AssignFieldPicturesTest, NamesFromTheCityAreBareFileNames) {
  Team("..\\..\\Win", "Xyz", 2010, kGrassPark);
  Assign();
  EXPECT_EQ(Vertical()[0], "Win.jpg");
  EXPECT_EQ(Horizontal()[0], "hWin.jpg");
  Team("C:/x/Evil", "Xyz", 2010, kGrassPark);
  Assign(true);
  EXPECT_EQ(side_.misc.logoFileName, "Evil.jpg");
  // Nothing usable remains: the defaults and the old logo stand.
  Team("Bad\x01Name", "Xyz", 2010, kGrassPark);
  Assign();
  EXPECT_EQ(Vertical()[0], "VerticalGrass.jpg");
  Assign(true);
  // "Evil.jpg" is still there from the earlier logo call, so this check depends on the order of
  // the calls in this test.
  EXPECT_EQ(side_.misc.logoFileName, "Evil.jpg");
}

// A key's seasons are split into bands, and the neighbouring years pin the borders: "Atl" changes
// between 1991 and 1992. A later band may return to an earlier picture, as "KC" does with "Kansas
// City" in 1971 and 1994.
TEST(TeamPictureTable, SeasonBandsAndSharedKeys) {
  EXPECT_EQ(FindTeamPictures("Atl", 1991)->fair, "Atlanta3");
  EXPECT_EQ(FindTeamPictures("Atl", 1992)->fair, "Atlanta2");
  EXPECT_EQ(FindTeamPictures("Atl", 2003)->fair, "Atlanta");
  EXPECT_EQ(FindTeamPictures("KC", 1971)->fair, "Kansas City");
  EXPECT_EQ(FindTeamPictures("KC", 1972)->snow, "Kansas City2-snow");
  EXPECT_EQ(FindTeamPictures("KC", 1994)->fair, "Kansas City");
  EXPECT_EQ(FindTeamPictures("ChB", 1950)->logo, "Chicago1");
  EXPECT_EQ(FindTeamPictures("NYT", 2010)->rain, "NewYorkG2");
  EXPECT_EQ(FindTeamPictures("TB", 2000)->snow, "TampaBay-rain");
  EXPECT_EQ(FindTeamPictures("GB", 1960)->fair, "Green Bay");
  // A key that is not in the table gives an empty result, so a caller has to test it before
  // reading a name.
  EXPECT_FALSE(FindTeamPictures("Xyz", 2000));
  EXPECT_FALSE(FindTeamPictures("", 2000));
  EXPECT_FALSE(FindTeamPictures("bos", 2000));  // keys match as written
}

// Zones count westward from 0 to 3, as Boston, Chicago, Denver and Seattle show.
TEST(CityTimeZone, Names) {
  const struct {
    const char* name;
    int zone;
  } cases[] = {
      {"Boston", 0},
      {"Chicago", 1},
      {"Denver", 2},
      {"Seattle", 3},
      {"  Seattle  ", 3},  // trimmed
      {"Calgary", 3},      // a city of the list, then "Cal" at the start
      {"Minnesota", 1},
      {"Wichita State", 1},
      {"BYU", 2},
      {"UCLA", 3},
      {"UC Davis", 3},
      {"North Carolina", 2},
      {"East Carolina", 2},
      {"Carolina Tech", 2},
      {"Old Carolinan", 0},  // only in the middle: the lists decide
      {"Kansas State", 1},
      {"New York", 0},
      {"New York Tech", 0},
      {"Dakota Wesleyan", 2},
      {"North Dakota St", 2},
      {"Cal Poly", 3},
      {"Los Angeles Tech", 3},
      {"Georgia Tech", 0},
      {"Arizona", 2},
      {"Oregon State", 3},
      {"Texas", 1},
      {"Florida", 0},
      {"Utah State", 2},
  };
  for (const auto& c : cases) EXPECT_EQ(CityTimeZone(c.name), c.zone) << c.name;
}

TEST(CityTimeZone, StoredInTheTeamMiscRecord) {
  TeamMiscRecord misc;
  // The record starts with Seattle's zone, so a call that stored nothing would be noticed.
  misc.timeZone = 3;
  GetCityTimeZone(misc, "South Carolina");
  EXPECT_EQ(misc.timeZone, TeamMiscRecord::kMountain);
}

}  // namespace
}  // namespace fb
