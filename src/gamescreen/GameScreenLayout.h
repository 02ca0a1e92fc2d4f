#pragma once
// Where every control of the game screen stands, worked out from the window
// and screen sizes alone, so that the window only applies it and a test can
// check any size without opening one. The screen is designed at
// 16800 x 11400 twips and stretched: widths and horizontal offsets by one
// factor, heights, vertical offsets and fonts by the other.

#include <string>
#include <string_view>
#include <vector>

#include "rosterscreen/RosterLayout.h"

namespace fb {

inline double RightOf(const TwipRect& r) { return r.left + r.width; }
inline double BottomOf(const TwipRect& r) { return r.top + r.height; }

struct GameScreenLayoutInput {
  double formWidth = 0;  // twips
  double formHeight = 0;
  double screenWidthPixels = 0;
  double screenHeightPixels = 0;
  bool gameStarted = false;
  bool verticalField = false;
  // 1 puts a vertical field at the right edge and a horizontal field's
  // information tab at the left.
  int fieldSide = 0;
};

// A place is in twips, relative to the control's parent.
struct LaidOutControl {
  std::string name;
  std::string parent;  // empty: the form itself
  TwipRect rect;
  double fontPoints = 0;  // 0 leaves the font alone
};

struct GameScreenLayout {
  // False for a window too low to lay out: the previous layout stands.
  bool laidOut = false;
  double scaleX = 1;
  double scaleY = 1;
  // The play list's font is a point smaller on a narrow window.
  double playListFontPoints = 10;
  bool playByPlayShown = false;
  // Parents come before their children.
  std::vector<LaidOutControl> controls;

  const LaidOutControl* Find(std::string_view name) const;
  // The control's place on the form, through its parents.
  TwipRect OnForm(std::string_view name) const;
};

// The panels that take turns in the play-calling area.
inline constexpr std::string_view kCallingPanels[] = {"OffenseFrame", "DefenseFrame", "SpecialTeamsFrame",
                                                      "SpectatorPicture"};

GameScreenLayout LayOutGameScreen(const GameScreenLayoutInput& input);

// Where the play list box opens in the offence's panel for play label
// `label`: beside the label, kept inside the panel.
TwipRect PlayListBoxPlace(const GameScreenLayout& layout, int label);

}  // namespace fb
