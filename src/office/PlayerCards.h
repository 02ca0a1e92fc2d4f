#pragma once
// Printed player cards: what each card of the chosen players says and where
// it stands on the sheet. Small cards go ten to a landscape business-card
// sheet, large cards four to a portrait postcard sheet. The window paints
// these on the printer; nothing here needs one.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "store/PlaySide.h"

namespace fb {

namespace fs = std::filesystem;

enum class CardSize { Small = 0, Large = 1 };

inline constexpr int kSmallCardsPerSheet = 10;
inline constexpr int kLargeCardsPerSheet = 4;
inline constexpr double kTwipsPerInch = 1440;

// A text line of a card: a bold part, then a plain one. A line with neither
// is an empty line.
struct CardLine {
  std::string bold;
  std::string plain;
  bool underline = false;
};

struct CardContent {
  std::string name;       // "First Last", the large card adding the uniform number
  std::string positions;  // the non-blank position codes joined by blanks
  std::string teamLine;   // season year and city
  std::vector<CardLine> ratings;
  std::vector<CardLine> statistics;
  // The photo to print over the stock picture, when a usable one exists.
  std::optional<fs::path> photo;
};

// The card of `slot` of `side` with statistics set `set`; photos are looked
// for in `photoFolder`.
CardContent SmallCardContent(const PlaySide& side, int slot, StatsKindCode set, const fs::path& photoFolder);
CardContent LargeCardContent(const PlaySide& side, int slot, StatsKindCode set, const fs::path& photoFolder);

// The top-left corner of card `n` (from 1) on its sheet, in twips of a page
// `pageWidth` by `pageHeight` twips.
struct CardOrigin {
  double x = 0;
  double y = 0;
};
struct CardSheet {
  double width = 0;  // the card's width and height
  double height = 0;
  double leftMargin = 0;
  double topMargin = 0;
};
CardSheet SmallCardSheet(double pageWidth, double pageHeight);
CardSheet LargeCardSheet(double pageWidth, double pageHeight);
CardOrigin SmallCardOrigin(int n, const CardSheet& sheet);
CardOrigin LargeCardOrigin(int n, const CardSheet& sheet);

struct PictureSize {
  double width = 0;
  double height = 0;
};
// A photo's size on the card, from its natural size in twips.
PictureSize ScaleSmallCardPhoto(PictureSize natural);
PictureSize ScaleLargeCardPhoto(PictureSize natural);

// The question asked before printing `count` cards.
std::string PrintCardsQuestion(int count, CardSize size);

}  // namespace fb
