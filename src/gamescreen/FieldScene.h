#pragma once
// The field between plays as one display list: the field picture and its
// scroll, end zones, ball, lines and the 22 player markers with their
// sizes, colours, captions and statistics lines, all in twips of the field
// picture. It is built from a const Game while a screen update is pending
// and refers to nothing in the game afterwards, so the window, a second
// monitor and an offscreen image all paint the same list.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "gamescreen/FieldSpots.h"
#include "rosterscreen/RosterLayout.h"

namespace fb {

class Game;

// Marker sizes for a screen width (twips) and the "Player Font Size"
// choice (the point size minus 1).
struct MarkerSize {
  double factor = 1;
  int fontPoints = 8;
  double width = 0;
  double height = 0;
};
MarkerSize SizePlayerMarkers(double screenWidthTwips, int fontChoice, bool vertical);

// The most characters a vertical marker's text may hold.
int MarkerLabelLimit(double markerWidth, int fontChoice);
// A grade as the markers write it: 7, 7.5, or " 10+" above 10.
std::string GradeText(double grade);
// The name and its grade within `limit` characters: "Bright..7.5".
std::string MarkerText(std::string_view name, std::string_view grade, int limit);

// Where the vertical field's parts stand, all in twips.
struct VerticalFrame {
  double formWidth = 0;
  double formHeight = 0;
  double fieldWidth = 0;  // `FieldPicture`
  double fieldTop = 0;    // of `FieldPicture` on the form
  double ballLeft = 0;
  double ballTop = 0;
  double ballWidth = 180;
  double ballHeight = 120;
  bool upright = true;  // orientation 1; false for the unscrolled orientation 2
};
// The field image's top for the ball's spot: the image scrolls so the ball
// stays in view.
double VerticalImageTop(double formHeight, double imageHeight, int ballSpot, std::string_view box);
// The left and top of a marker at `spot`.
struct TwipPoint {
  double x = 0;
  double y = 0;
};
TwipPoint PlaceVerticalOffense(const VerticalFrame& frame, FieldSpot spot, double width, double height);
TwipPoint PlaceVerticalDefense(const VerticalFrame& frame, FieldSpot spot, double width, double height,
                               bool kickoffLimit);

// What the screen adds to the game: its size and the preferences read.
struct FieldSceneSettings {
  double formWidth = 16800;  // twips
  double formHeight = 11400;
  TwipRect field;  // `FieldPicture` on the form
  double screenWidth = 16800;
  double screenHeight = 11370;
  bool vertical = false;
  int fontChoice = 7;
  bool offenseStats = false;
  bool defenseStats = false;
  int statColor = 1;
  bool uniformNumbers = false;
  bool genericEndZones = false;
  int kickoffYardLine = 35;
  std::string goalPostPosition;
};

struct SceneMarker {
  bool offense = true;
  int marker = 0;  // 1..11
  int side = 0;
  int playerSlot = 0;  // roster slot shown, 0 for none
  TwipRect rect;
  std::string caption;
  std::string tip;
  // Windows colour numbers (red in the low byte).
  std::int32_t back = 0;
  std::int32_t text = 0;
  std::int32_t border = 0;
  bool shown = false;
  std::string statLine;
  TwipRect statRect;
  bool statShown = false;
};

struct FieldScene {
  bool drawn = false;  // false in instant mode: nothing is placed
  bool vertical = false;
  double width = 0;  // the field picture
  double height = 0;
  // What of the picture the window shows: the rest lies below its edge.
  double visibleHeight = 0;
  TwipRect image;
  // The end zone at the image's top (vertical) or left (horizontal) is
  // side 1's goal on the horizontal field and the attacked goal upright.
  std::int32_t homeBack = 0;
  std::int32_t homeText = 0xFFFFFF;
  std::string endZoneText;
  std::array<TwipRect, 2> endZones{};
  bool endZonesShown = false;
  double endZoneFontPoints = 36;
  TwipRect ball;
  bool firstDownShown = false;
  double firstDown = 0;  // y upright, x across
  bool downShown = false;
  std::string downText;
  TwipRect downMarker;
  bool goalPostsShown = false;
  std::array<TwipRect, 2> goalPosts{};
  int markerFontPoints = 8;
  bool markerBold = false;
  std::int32_t statColor = 0xFFFFFF;
  // Element 0..10 offence markers 1..11, 11..21 defence markers 1..11.
  std::array<SceneMarker, 22> markers{};
  // The spots the markers stand on, the animation's starting frame.
  FieldSpots offenseSpots{};
  FieldSpots defenseSpots{};
};

FieldScene BuildFieldScene(const Game& game, const FieldSceneSettings& settings);

// Whether the field is drawn anew now: never in instant mode or during a
// return's second choice, and not while a line of the play reports an
// injury, so the field keeps the play's last picture.
bool FieldRedrawAllowed(const Game& game);

// The marker under a point of the picture: 1..11 offence, -1..-11 defence,
// 0 none. Later markers lie over earlier ones.
int MarkerAt(const FieldScene& scene, double x, double y);

}  // namespace fb
