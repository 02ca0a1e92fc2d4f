/*
 * Turns the star slots of a box summary into up to six captioned photos, and works out where the
 * places stand beside the two logos. ReadBoxStars fetches the names, positions and photo names
 * from the rosters; DisplayBoxPhotos then pairs the stars with places through BoxPhotoPlaceOf and
 * has DisplayOneBoxPhoto fill them. Stars are indexed by side times three plus rank, both counted
 * from 0, in the summary's slots as well as in the star array. The places belong to the caller and
 * carry their picture over between renderings, so filling one changes existing state.
 * PlaceBoxPhotos is pure arithmetic and needs none of the other steps.
 */
#include "reports/boxview/BoxPhotos.h"

#include <system_error>

#include "platform/Paths.h"
#include "platform/PictureFiles.h"
#include "platform/TextTrim.h"
#include "postgame/BoxScoreRecords.h"
#include "reports/boxview/BoxViewText.h"
#include "store/PasserRating.h"
#include "store/RosterFile.h"
#include "store/TeamFiles.h"
#include "team/PlayerNames.h"

namespace fb {

namespace {

// Compared with the fourth of the summary's marks; with another byte there, DisplayBoxPhotos
// leaves the places as they were.
constexpr std::uint8_t kSummaryPresent = 'c';
// A file this short holds no picture: an empty placeholder of a media pack.
constexpr std::uintmax_t kSmallestPhoto = 50;

struct StockFigure {
  std::string_view kind;
  std::string_view file;
};
// Keep the size equal to the number of rows: a spare entry would have an empty kind and match an
// empty image kind before the generic figure is reached.
constexpr std::array<StockFigure, 11> kStockFigures{{
    {"QB", "StockQb.png"},
    {"QB-RUN", "StockRunningQb.png"},
    {"RB", "StockRb.png"},
    {"WR", "StockWr.png"},
    {"TE", "StockWr.png"},
    {"OL", "StockOl.png"},
    {"DL", "StockDl.png"},
    {"LB", "StockLb.png"},
    {"DB", "StockDb.png"},
    {"K", "StockKicker.png"},
    {"P", "StockPunter.png"},
}};
constexpr std::string_view kGenericFigure = "StockGeneric.png";

// The extension passed over: "Name_.jpg" marks a photo that is not to show.
bool ExtensionAfterUnderscore(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  // The test for a dot at position 0 keeps name[dot - 1] below inside the text.
  if (dot == std::string_view::npos || dot == 0) return false;
  // For "Name_.jpg" the dot is at 5 of 9 characters, so the extension counts 3 and the character
  // at 4 is the underscore.
  const std::size_t extension = name.size() - dot - 1;
  return (extension == 3 || extension == 4) && name[dot - 1] == '_';
}

bool PictureExtension(std::string_view name) {
  if (name.size() < 4) return false;
  // Four characters are compared, so "star.jpeg" yields "JPEG" without its dot while "star.jpg"
  // yields ".JPG" with it.
  const std::string last = UpperText(name.substr(name.size() - 4));
  return last == ".BMP" || last == ".GIF" || last == ".JPG" || last == "JPEG";
}

}  // namespace

namespace {

BoxStarPlayer StarFromBlock(const PlayerBlock& block) {
  BoxStarPlayer star;
  star.lastName = SplitFullName(block.player.fullName).last;
  star.offensivePosition = block.player.offensePosition;
  star.defensivePosition = block.player.defensePosition;
  star.specialTeamsPosition = block.player.specialTeamsPosition;
  star.photoName = block.ratings.photoFileName;
  star.imageKind = std::string(GetPlayerImageKind(block.player, block.realSeason));
  return star;
}

}  // namespace

std::array<BoxStarPlayer, 6> ReadBoxStars(const std::filesystem::path& leagueFolder, std::array<int, 2> teamNumbers,
                                          const BoxSummary& summary) {
  std::array<BoxStarPlayer, 6> stars;
  for (std::size_t side = 0; side < 2; ++side) {
    // The try stands inside the loop so that a failure for one team leaves the other team's stars
    // intact.
    try {
      const int team = teamNumbers[side];
      const int format = ReadTeamRecord(leagueFolder, team).rosterFormat;
      for (std::size_t rank = 0; rank < 3; ++rank) {
        // The home team's second star has side 1 and rank 1, hence index 4. A slot outside the
        // range is skipped and its star stays blank.
        const int slot = summary.starSlots[side * 3 + rank];
        if (slot < 1 || slot > kMaxPlayerSlot) continue;
        stars[side * 3 + rank] = StarFromBlock(ReadPlayerBlock(leagueFolder, team, slot, format));
      }
    } catch (const std::exception&) {
      // A team outside the league or an unreadable roster shows no stars.
    }
  }
  return stars;
}

std::string_view BoxStockFigureFile(std::string_view imageKind) {
  for (const StockFigure& figure : kStockFigures)
    if (figure.kind == imageKind) return figure.file;
  return kGenericFigure;
}

void DisplayOneBoxPhoto(BoxPhotoPlaces& places, int place, int side, const BoxStarPlayer& star, const BoxSide& colors,
                        const std::filesystem::path& photoFolder, bool showGenericPhoto) {
  if (place < 1 || place > kBoxPhotoPlaces || side < 1 || side > 2) return;
  BoxPhotoPlace& p = places[static_cast<std::size_t>(place - 1)];
  // The caption.
  std::string positions;
  // Blank positions are left out without a doubled space: "QB", "" and "P" give "QB P".
  for (const std::string& position : {star.offensivePosition, star.defensivePosition, star.specialTeamsPosition}) {
    const std::string_view trimmed = TrimBlanks(position);
    if (trimmed.empty()) continue;
    if (!positions.empty()) positions += ' ';
    positions += trimmed;
  }
  p.caption = star.lastName + "\n" + positions;
  p.captionText = colors.textColor;
  p.captionBack = colors.backColor;
  p.captionShown = true;
  // The photo, by its bare name only.
  const std::string name(TrimBlanks(star.photoName));
  // A name with the underscore skips this whole block, so the place keeps the picture and
  // visibility it had.
  if (!ExtensionAfterUnderscore(name)) {
    if (!PictureExtension(name)) {
      p.photoFile.clear();
      p.stockFigure.clear();
      p.shown = false;
    } else {
      p.photoFile.clear();
      p.stockFigure.clear();
      if (const auto found = CheckedPictureFile(photoFolder, name, kSmallestPhoto + 1)) {
        p.photoFile = *found;
        p.shown = true;
      }
    }
  }
  // Runs after the photo step because it depends on the visibility left there; a place already
  // shown gets no stock figure.
  if (!p.shown && showGenericPhoto) {
    p.photoFile.clear();
    p.stockFigure = std::string(BoxStockFigureFile(star.imageKind));
    p.shown = true;
  }
}

// Places 1 and 4 are the ones nearest the logos, so star 2 maps there and star 1 to 2 or 5. A side
// or rank out of range gives 0, which DisplayOneBoxPhoto ignores.
int BoxPhotoPlaceOf(int side, int rank) {
  static constexpr std::array<int, 3> kVisitor{2, 1, 3};
  static constexpr std::array<int, 3> kHome{5, 4, 6};
  if (rank < 1 || rank > 3) return 0;
  return side == 1   ? kVisitor[static_cast<std::size_t>(rank - 1)]
         : side == 2 ? kHome[static_cast<std::size_t>(rank - 1)]
                     : 0;
}

void DisplayBoxPhotos(BoxPhotoPlaces& places, const BoxSummary* summary, const std::array<BoxStarPlayer, 6>& stars,
                      const std::array<BoxSide, 2>& sides, const std::filesystem::path& photoFolder,
                      bool showGenericPhoto) {
  if (summary == nullptr || summary->marks[3] != kSummaryPresent) return;
  // All six slots are checked before the first place is touched, so a single bad slot leaves the
  // whole set unchanged.
  for (const std::uint8_t slot : summary->starSlots)
    if (slot < 1 || slot > kMaxPlayerSlot) return;
  for (int side = 1; side <= 2; ++side)
    for (int rank = 1; rank <= 3; ++rank)
      DisplayOneBoxPhoto(places, BoxPhotoPlaceOf(side, rank), side,
                         stars[static_cast<std::size_t>((side - 1) * 3 + rank - 1)],
                         sides[static_cast<std::size_t>(side - 1)], photoFolder, showGenericPhoto);
}

// With a height of 1100 the width is 1000. A visitor logo at 0, 500 wide, puts its places at 550,
// 1650 and 2750; a home logo at 10000, also 500 wide, puts places 4 to 6 at 8950, 7850 and 6750,
// running leftward.
BoxPhotoGeometry PlaceBoxPhotos(const BoxLogoPlace& visitorLogo, const BoxLogoPlace& homeLogo, double placeHeight) {
  BoxPhotoGeometry g;
  g.height = placeHeight;
  g.width = placeHeight / 1.1;
  g.labelHeight = 0.335 * placeHeight;
  for (std::size_t i = 0; i < 3; ++i) {
    g.left[i] = visitorLogo.left + 1.1 * visitorLogo.width + 1.1 * static_cast<double>(i) * g.width;
    g.top[i] = visitorLogo.top;
  }
  g.left[3] = homeLogo.left - 0.1 * homeLogo.width - g.width;
  for (std::size_t i = 4; i < 6; ++i) g.left[i] = g.left[i - 1] - 1.1 * g.width;
  for (std::size_t i = 3; i < 6; ++i) g.top[i] = homeLogo.top;
  return g;
}

}  // namespace fb
