#pragma once
// The star players of a box score, three a side, as photos with a caption
// beside the teams' logos; a star without a photo may show the stock figure
// of his position. Only bare photo names are looked up in the photo folder,
// and a photo is measured there without creating anything.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "reports/boxview/BoxCells.h"

namespace fb {

inline constexpr int kBoxPhotoPlaces = 6;

// What a place shows of one star.
struct BoxStarPlayer {
  std::string lastName;
  std::string offensivePosition;
  std::string defensivePosition;
  std::string specialTeamsPosition;
  std::string photoName;  // as stored, 30 characters
  std::string imageKind;  // `GetPlayerImageKind`
};

// The six stars of a box score, visitor's 1..3 then home's, read from the
// two teams' rosters in the league folder (read-only). A star whose slot or
// team is out of range, or whose roster cannot be read, stays blank.
std::array<BoxStarPlayer, 6> ReadBoxStars(const std::filesystem::path& leagueFolder, std::array<int, 2> teamNumbers,
                                          const BoxSummary& summary);

// One photo place and its caption. A place keeps its picture and
// visibility from one rendering to the next unless a step changes them.
struct BoxPhotoPlace {
  bool captionShown = false;
  std::string caption;  // last name, a line break, the positions
  std::int32_t captionText = kBoxBlack;
  std::int32_t captionBack = kBoxWhite;
  bool shown = false;
  // The photo file to show; empty with `stockFigure` empty: no picture.
  std::filesystem::path photoFile;
  // The stock figure's file name in the program folder.
  std::string stockFigure;
};

using BoxPhotoPlaces = std::array<BoxPhotoPlace, kBoxPhotoPlaces>;

// The stock figure file for a picture kind ("QB", "RB", "GENERIC" ...).
std::string_view BoxStockFigureFile(std::string_view imageKind);

// `DisplayOneBoxPhoto`: fills place `place` (1..6) for a star of side `side`
// (1 or 2). A photo is taken only with a picture extension (".BMP", ".GIF",
// ".JPG", "JPEG"), from a file of more than 50 bytes; a name whose extension
// follows an underscore is passed over.
void DisplayOneBoxPhoto(BoxPhotoPlaces& places, int place, int side, const BoxStarPlayer& star, const BoxSide& colors,
                        const std::filesystem::path& photoFolder, bool showGenericPhoto);

// `DisplayBoxPhotos`: the six places from the summary's stars; nothing when
// the photos mark is missing or a star slot is outside 1..75. `stars` holds
// the visitor's stars 1..3, then the home team's.
void DisplayBoxPhotos(BoxPhotoPlaces& places, const BoxSummary* summary, const std::array<BoxStarPlayer, 6>& stars,
                      const std::array<BoxSide, 2>& sides, const std::filesystem::path& photoFolder,
                      bool showGenericPhoto);

// Which place (1..6) star `rank` (1..3) of side `side` takes: star 1 in the
// middle of its team's three, star 2 next to the logo.
int BoxPhotoPlaceOf(int side, int rank);

// The places around the two logos, in twips; `placeHeight` sets each place's
// size (its width is the height / 1.1). Element 0 is place 1.
struct BoxPhotoGeometry {
  std::array<double, kBoxPhotoPlaces> left{};
  std::array<double, kBoxPhotoPlaces> top{};
  double width = 0;
  double height = 0;
  double labelHeight = 0;
  double labelGap = 20;
};
struct BoxLogoPlace {
  double left = 0;
  double top = 0;
  double width = 0;
};
BoxPhotoGeometry PlaceBoxPhotos(const BoxLogoPlace& visitorLogo, const BoxLogoPlace& homeLogo, double placeHeight);

}  // namespace fb
