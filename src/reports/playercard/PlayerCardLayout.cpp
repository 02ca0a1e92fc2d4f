#include "reports/playercard/PlayerCardLayout.h"

#include <algorithm>
#include <cmath>

namespace fb {

namespace {

// The window keeps a share of the screen's width that leaves the main
// window visible around it, and the height follows from a fixed shape.
constexpr double kWidthShare = 0.85;
constexpr double kLargestWidthShare = 0.92;
constexpr double kShape = 1.66;
constexpr double kLargestHeightShare = 0.95;

}  // namespace

PlayerCardSize ChoosePlayerCardSize(double screenWidth, double screenHeight, double screenAspect,
                                    double twipsPerPixel) {
  const double design = kPlayerCardDesignWidth / kPlayerCardDesignHeight;
  const double share =
      screenAspect > 0 ? std::min(design / screenAspect * kWidthShare, kLargestWidthShare) : kLargestWidthShare;
  PlayerCardSize size;
  size.width = screenWidth * share;
  size.height = size.width / kShape;
  // One step only: a very low screen may still get a window taller than
  // its share.
  if (size.height > kLargestHeightShare * screenHeight) {
    size.width = share * kLargestHeightShare * screenWidth;
    size.height = size.width / kShape;
  }
  size.scaleX = size.width * twipsPerPixel / kPlayerCardDesignWidth;
  size.scaleY = size.height * twipsPerPixel / kPlayerCardDesignHeight;
  return size;
}

int ScaledGridFontSize(double designedPointSize, double scaleY) {
  return std::max(1, static_cast<int>(std::floor(designedPointSize * scaleY)));
}

}  // namespace fb
