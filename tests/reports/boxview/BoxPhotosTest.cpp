// The star players' photo places: which star takes which place, when a
// photo file is taken, when the stock figure stands in, and where the places
// stand around the logos.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "postgame/BoxScoreRecords.h"
#include "reports/boxview/BoxPhotos.h"
#include "reports/boxview/PlayedBoxScore.h"
#include "support/TempFolder.h"

namespace fb::test {
namespace {

namespace fs = std::filesystem;

// Builds a star with a chosen photo name and picture kind and everything else fixed. The positions
// carry padding blanks and the middle one is empty, so the caption "Ashby\nQB H" expected below
// proves that blanks are trimmed and that an empty position leaves no gap.
BoxStarPlayer Star(std::string photo, std::string kind = "QB") {
  BoxStarPlayer star;
  star.lastName = "Ashby";
  star.offensivePosition = "QB   ";
  star.defensivePosition = "";
  star.specialTeamsPosition = "H    ";
  star.photoName = std::move(photo);
  star.imageKind = std::move(kind);
  return star;
}

// The first colour, 255, must come back as the caption's text colour.
const BoxSide kVisitor{"Visitors", "VIS", 255, 65535};

struct PhotoCase {
  const char* name;
  std::string photo;
  bool generic;
  bool shown;
  bool photoFile;
  std::string stock;
};

// The two sizes, 200 and 50 bytes, lie on either side of the least size a picture file must have.
// "ashby.jpg" has to find "Ashby.JPG", so letter case may not matter, even where the file system
// tells the two apart.
TEST(BoxPhotos, APlaceTakesAPictureFileOrTheStockFigure) {
  TempFolder photos;
  ReplaceFileAtomically(photos.Path() / "Ashby.JPG", std::string(200, 'x'));
  ReplaceFileAtomically(photos.Path() / "Tiny.jpg", std::string(50, 'x'));
  ReplaceFileAtomically(photos.Path() / "Ashby.png", std::string(200, 'x'));
  const std::vector<PhotoCase> cases{
      {"a photo file", "ashby.jpg", false, true, true, ""},
      {"no file, no stock figure", "Nobody.jpg", false, false, false, ""},
      {"no file, the stock figure", "Nobody.jpg", true, true, false, "StockQb.png"},
      {"a file of 50 bytes holds no picture", "Tiny.jpg", true, true, false, "StockQb.png"},
      {"a PNG photo is not taken", "Ashby.png", false, false, false, ""},
      {"a PNG photo gives the stock figure", "Ashby.png", true, true, false, "StockQb.png"},
      {"no bare name", "../Ashby.JPG", false, false, false, ""},
      {"an empty name", "", true, true, false, "StockQb.png"},
  };
  for (const PhotoCase& c : cases) {
    // Fresh places for each case, so that a figure left by one case can't satisfy the next. Places
    // are numbered from 1 in the call, so place 2 is index 1.
    BoxPhotoPlaces places{};
    DisplayOneBoxPhoto(places, 2, 1, Star(c.photo), kVisitor, photos.Path(), c.generic);
    const BoxPhotoPlace& p = places[1];
    EXPECT_TRUE(p.captionShown) << c.name;
    EXPECT_EQ(p.caption, "Ashby\nQB H") << c.name;
    EXPECT_EQ(p.captionText, 255) << c.name;
    EXPECT_EQ(p.shown, c.shown) << c.name;
    EXPECT_EQ(!p.photoFile.empty(), c.photoFile) << c.name;
    EXPECT_EQ(p.stockFigure, c.stock) << c.name;
  }
  EXPECT_FALSE(fs::exists(photos.Path() / "Nobody.jpg")) << "looking never creates a file";
}

// The place is filled beforehand, because only then can the check tell a place left alone from one
// that was emptied. The stock figure is switched off, so nothing else could have put the picture
// there.
TEST(BoxPhotos, ANameWithAnUnderscoreBeforeItsExtensionKeepsThePlaceAsItWas) {
  TempFolder photos;
  BoxPhotoPlaces places{};
  places[0].shown = true;
  places[0].stockFigure = "StockRb.png";
  DisplayOneBoxPhoto(places, 1, 1, Star("Ashby_.jpg"), kVisitor, photos.Path(), false);
  EXPECT_TRUE(places[0].shown);
  EXPECT_EQ(places[0].stockFigure, "StockRb.png");
}

TEST(BoxPhotos, StockFiguresFollowThePictureKind) {
  EXPECT_EQ(BoxStockFigureFile("QB-RUN"), "StockRunningQb.png");
  EXPECT_EQ(BoxStockFigureFile("TE"), "StockWr.png");
  EXPECT_EQ(BoxStockFigureFile("GENERIC"), "StockGeneric.png");
  EXPECT_EQ(BoxStockFigureFile(""), "StockGeneric.png");
  // Holds the figure names against the installed data folder: a renamed or dropped picture fails
  // here with the kind that needs it.
  for (const char* kind : {"QB", "QB-RUN", "RB", "WR", "OL", "DL", "LB", "DB", "K", "P", "GENERIC"})
    EXPECT_TRUE(fs::exists(InstalledDataFolder() / std::string(BoxStockFigureFile(kind)))) << kind;
}

// All three calls share one set of places. The first two must leave it without captions, so
// whatever the third finds there is its own work.
TEST(BoxPhotos, StarsTakeTheirPlacesOnlyWithTheMarkAndSoundSlots) {
  TempFolder photos;
  BoxSummary summary;
  summary.starSlots = {1, 2, 3, 4, 5, 6};
  std::array<BoxStarPlayer, 6> stars;
  for (std::size_t i = 0; i < stars.size(); ++i) {
    stars[i] = Star("");
    // A one-digit name makes the first character of each caption the star's number, from which the
    // order is read back below.
    stars[i].lastName = std::to_string(i + 1);
  }
  const std::array<BoxSide, 2> sides{kVisitor, BoxSide{"Homers", "HOM", 1, 2}};

  BoxPhotoPlaces places{};
  DisplayBoxPhotos(places, &summary, stars, sides, photos.Path(), true);
  EXPECT_FALSE(places[0].captionShown) << "no photos mark";

  summary.marks.fill('c');
  // Only the fifth star's slot is out of range, yet the place of star 2 stays empty as well: the
  // slots are checked before the first place is filled.
  summary.starSlots[4] = 76;
  DisplayBoxPhotos(places, &summary, stars, sides, photos.Path(), true);
  EXPECT_FALSE(places[0].captionShown) << "a slot above 75";

  summary.starSlots[4] = 5;
  DisplayBoxPhotos(places, &summary, stars, sides, photos.Path(), true);
  std::string order;
  for (const BoxPhotoPlace& p : places) order += p.caption.substr(0, 1);
  EXPECT_EQ(order, "213546") << "star 1 in the middle, star 2 beside the logo";
  // Index 4 holds star 4, the first star of the home side, so its caption takes the home colour 1.
  EXPECT_EQ(places[4].captionText, 1);
}

TEST(BoxPhotos, APlayedGamesStarsComeFromTheirRostersWithCaptionsAndFigures) {
  PlayedBoxScore played;
  // The fourth mark is the one that lets photos show. Without it the places below would stay empty
  // for a reason this test isn't about.
  ASSERT_EQ(played.summary->marks[3], 'c');
  const std::array<int, 2> teams{played.teams[0].teamNumber, played.teams[1].teamNumber};
  const auto stars = ReadBoxStars(played.league.Folder(), teams, *played.summary);
  for (std::size_t i = 0; i < stars.size(); ++i) {
    // Stars 1 to 3 belong to side 1 and stars 4 to 6 to side 2: index 2 gives 2 / 3 + 1 = 1, index
    // 3 gives 2.
    const int side = static_cast<int>(i / 3) + 1;
    const int slot = played.summary->starSlots[i];
    EXPECT_EQ(stars[i].lastName, played.game->Side(side).lastNames[slot]) << "star " << i + 1;
    EXPECT_FALSE(stars[i].imageKind.empty()) << "star " << i + 1;
  }
  TempFolder photos;
  BoxPhotoPlaces places{};
  const std::array<BoxSide, 2> sides{kVisitor, BoxSide{"Homers", "HOM", 1, 2}};
  DisplayBoxPhotos(places, played.summary.get(), stars, sides, photos.Path(), true);
  for (const BoxPhotoPlace& place : places) {
    EXPECT_TRUE(place.captionShown);
    EXPECT_TRUE(place.shown) << "without photos the stock figures stand in";
    EXPECT_FALSE(place.stockFigure.empty());
  }
  // Team numbers 0 and 400 must give a star with an empty name, not a failure.
  EXPECT_EQ(ReadBoxStars(played.league.Folder(), {0, 400}, *played.summary)[0].lastName, "");
}

// Each place is 1000 wide and stands 1100 from its neighbour. The visitor's run right from the
// logo at 100, to 1200 for the first and 3400 for the third; the home side's run left from the
// logo at 9000, to 7900 and 6800. Each side keeps the top of its own logo.
TEST(BoxPhotos, PlacesRunOutwardFromTheLogos) {
  const BoxPhotoGeometry g = PlaceBoxPhotos({100, 50, 1000}, {9000, 60, 1000}, 1100);
  EXPECT_DOUBLE_EQ(g.width, 1000);
  EXPECT_DOUBLE_EQ(g.labelHeight, 0.335 * 1100);
  EXPECT_DOUBLE_EQ(g.left[0], 100 + 1100);
  EXPECT_DOUBLE_EQ(g.left[2], 100 + 1100 + 2200);
  EXPECT_DOUBLE_EQ(g.left[3], 9000 - 100 - 1000);
  EXPECT_DOUBLE_EQ(g.left[4], 7900 - 1100);
  EXPECT_DOUBLE_EQ(g.top[5], 60);
}

}  // namespace
}  // namespace fb::test
