#pragma once
// The roster window's opening size: the window keeps the shape of its design
// (17580 by 10575 twips) and takes a share of the screen that depends on the
// screen's shape; everything inside scales by the two factors this gives.

#include <array>

namespace fb {

inline constexpr double kRosterDesignWidth = 17580;
inline constexpr double kRosterDesignHeight = 10575;
inline constexpr double kRosterTwipsPerPixel = 15;
inline constexpr int kMaxRosterPhotoSlots = 20;

// A place in twips: left, top, width, height.
struct TwipRect {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

struct RosterLayout {
  // The opening window, in pixels.
  int windowWidth = 0;
  int windowHeight = 0;
  // `ScreenScaleX`, `ScreenScaleY`.
  double scaleX = 1;
  double scaleY = 1;
  // `PhotoSlotCount` and the places of photo i and its label inside the
  // photo strip (index i - 1), scaled.
  int photoSlotCount = 0;
  std::array<TwipRect, kMaxRosterPhotoSlots> photos{};
  std::array<TwipRect, kMaxRosterPhotoSlots> photoLabels{};
};

// The layout for a screen (or the main window maximized on it) of the given
// size in pixels.
RosterLayout LayOutRosterScreen(double screenPixelWidth, double screenPixelHeight);

// Twips at the layout's scale as pixels.
int ScaledPixelsX(const RosterLayout& layout, double twips);
int ScaledPixelsY(const RosterLayout& layout, double twips);

}  // namespace fb
