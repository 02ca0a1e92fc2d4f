#pragma once
// The player card's opening size: chosen from the screen's shape so that the
// window keeps the proportions it was drawn in, with two scale factors that
// its fonts follow. After the opening the window's layouts take over.

namespace fb {

// The size the window was drawn at, in twips.
inline constexpr double kPlayerCardDesignWidth = 17100;
inline constexpr double kPlayerCardDesignHeight = 10533;

struct PlayerCardSize {
  // In the screen's units (pixels).
  double width = 0;
  double height = 0;
  // Window size over the designed size, both in twips.
  double scaleX = 1;
  double scaleY = 1;
};

// `screenWidth` and `screenHeight` in pixels; `screenAspect` their ratio as
// the main window's layout records it (the maximised main window's shape
// where that differs from the screen's). `twipsPerPixel` turns pixels into
// the design's twips.
PlayerCardSize ChoosePlayerCardSize(double screenWidth, double screenHeight, double screenAspect,
                                    double twipsPerPixel = 15);

// A grid's designed point size scaled by the vertical factor, rounded down
// to a whole size and never below 1.
int ScaledGridFontSize(double designedPointSize, double scaleY);

}  // namespace fb
