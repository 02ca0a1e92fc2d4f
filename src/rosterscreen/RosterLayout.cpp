#include "rosterscreen/RosterLayout.h"

#include <algorithm>
#include <cmath>

namespace fb {

namespace {

constexpr double kScreenShare = 0.9;
constexpr double kSmallScreenPixels = 800;
constexpr double kSmallScreenBonus = 0.1;
constexpr double kHeightShare = 0.95;
constexpr double kHeightRuleAspect = 1.63;

// Design places of the photo strip: the strip is as wide as the player grid.
constexpr double kPhotoBoxWidth = 13695;
constexpr TwipRect kFirstPhoto{225, 90, 900, 960};
constexpr TwipRect kFirstLabel{90, 1125, 1215, 480};

// The outer frame's design size: the tab control's right edge plus the left
// margin, and the master tab's height with its top margin twice.
constexpr double kFrameWidth = 4050 + 13860 + 135;
constexpr double kFrameHeight = 90 + 9645 + 90;

}  // namespace

RosterLayout LayOutRosterScreen(double screenPixelWidth, double screenPixelHeight) {
  RosterLayout layout;
  const double screenAspect = screenPixelHeight > 0 ? screenPixelWidth / screenPixelHeight : 1;
  const double rosterAspect = kRosterDesignWidth / kRosterDesignHeight;

  double share = rosterAspect / screenAspect * kScreenShare;
  if (screenPixelHeight < kSmallScreenPixels) share += kSmallScreenBonus;
  double width = std::min(screenPixelWidth * share, kScreenShare * screenPixelWidth);
  if (width / kHeightRuleAspect > kHeightShare * screenPixelHeight)
    width = screenPixelHeight * kHeightShare * kHeightRuleAspect;
  const double height = width / rosterAspect;

  layout.scaleX = width * kRosterTwipsPerPixel / kRosterDesignWidth;
  layout.scaleY = height * kRosterTwipsPerPixel / kRosterDesignHeight;

  // The photo strip, its labels and their margin all scale alike, so the
  // count is that of the design.
  const double boxWidth = kPhotoBoxWidth * layout.scaleX;
  const TwipRect label{kFirstLabel.left * layout.scaleX, kFirstLabel.top * layout.scaleY,
                       kFirstLabel.width * layout.scaleX, kFirstLabel.height * layout.scaleY};
  const TwipRect photo{kFirstPhoto.left * layout.scaleX, kFirstPhoto.top * layout.scaleY,
                       kFirstPhoto.width * layout.scaleX, kFirstPhoto.height * layout.scaleY};
  layout.photoSlotCount =
      std::min(kMaxRosterPhotoSlots, static_cast<int>(std::floor(boxWidth / (label.width + 1.5 * label.left) + 0.5)));
  for (int i = 0; i < layout.photoSlotCount; ++i) {
    TwipRect& l = layout.photoLabels[static_cast<std::size_t>(i)];
    l = label;
    if (i > 0) {
      const TwipRect& before = layout.photoLabels[static_cast<std::size_t>(i - 1)];
      l.left = before.left + before.width + label.left;
    }
    TwipRect& p = layout.photos[static_cast<std::size_t>(i)];
    p = photo;
    p.left = l.left + l.width / 2 - p.width / 2;
  }

  layout.windowWidth = static_cast<int>(std::lround(kFrameWidth * layout.scaleX / kRosterTwipsPerPixel));
  layout.windowHeight = static_cast<int>(std::lround(kFrameHeight * layout.scaleY / kRosterTwipsPerPixel));
  return layout;
}

int ScaledPixelsX(const RosterLayout& layout, double twips) {
  return static_cast<int>(std::lround(twips * layout.scaleX / kRosterTwipsPerPixel));
}

int ScaledPixelsY(const RosterLayout& layout, double twips) {
  return static_cast<int>(std::lround(twips * layout.scaleY / kRosterTwipsPerPixel));
}

}  // namespace fb
