#pragma once
// Where each of the 22 players stands before the snap, in the field's own
// units: the vertical view counts across in marker widths from the middle
// and depth in marker rows from the ball; the horizontal view counts across
// and downfield in yards. The screen placement turns these into twips.

#include <array>
#include <string>
#include <string_view>

namespace fb {

// A spot no step has set. It is drawn like any other: far left, far off.
inline constexpr double kSpotUnset = -99;

struct FieldSpot {
  double across = kSpotUnset;
  double depth = kSpotUnset;  // vertical: rows from the ball; horizontal: downfield yards
};

// Element k is formation slot k (1..11); element 0 is unused.
using FieldSpots = std::array<FieldSpot, 12>;

// What the offence's spots depend on. Slot players are roster slots, 0 for
// an empty place.
struct OffenseSpotInput {
  int baseFormation = 1;
  int alignment = 0;  // 0 none, 1 I, 2 trips left, 3 trips right, 4 unbalanced, 5 RB snap, 6 WR snap, 7 single wing, 8 wishbone
  bool strongLeft = false;
  bool shotgun = false;
  int pistol = 0;
  int ballSpot = 50;
  // While the called play is being shown the backs split wide take their
  // own depths.
  bool playShowing = false;
  std::array<int, 3> backWide{};    // by choice 1..2
  std::array<int, 3> backSlot{};    // formation slot of the back
  std::array<int, 3> backPlayer{};  // roster slot of the back
  std::array<int, 3> tightEndWide{};
  std::array<int, 3> tightEndPlayer{};
  std::array<int, 12> slotPlayer{};
  // Slots 4 and 5 of the full house take a receiver's spot when the player
  // standing there is a receiver.
  std::array<bool, 12> slotIsReceiver{};
  // The play box word; the horizontal view draws its kicking units from it.
  std::string box = "OFFENSE";
  bool safetyKick = false;
  int seasonYear = 2000;
  // The kickoff's tee yard line and its shift for the receiving unit.
  int kickoffYardLine = 35;
  int kickoffSpotShift = 0;
};

struct DefenseSpotInput {
  int baseDefense = 1;
  int baseOffense = 1;
  std::string linePlay = "NORMAL";
  std::string coverageSpread = "NORMAL";
  std::string coverageDepth = "NORMAL";
  int showCoverage = 0;  // 1 tight, 2 normal, 3 loose shown
  int runSupport = 0;
  int freeSafetySlot = 0;
  bool strongLeft = false;
  // By offence slot 1..5: the defence formation slot covering him, 0 none.
  std::array<int, 6> coveringSlot{};
  // By defence slot: the pass-defence rating that orders the horizontal
  // view's outside pair of backs.
  std::array<int, 12> passDefense{};
  FieldSpots offense{};
};

// The vertical field.
FieldSpots VerticalOffenseSpots(const OffenseSpotInput& in);
FieldSpots VerticalDefenseSpots(const DefenseSpotInput& in);

// The kicking units that replace the scrimmage spots on kicks, by play box
// word ("FIELDGOAL", "KICKOFF", "PUNT" ...). `upright` is false for the
// second vertical orientation, whose return team stands shallower.
void VerticalKickingOffense(std::string_view box, FieldSpots& spots);
void VerticalKickingDefense(std::string_view box, bool twoDeepReturners, bool upright, FieldSpots& spots);

// The horizontal field. Across is positive toward the offence's left,
// downfield negative behind the line.
FieldSpots HorizontalOffenseSpots(const OffenseSpotInput& in);
// The defence's depth is 0 on the line and negative into its own half;
// across positive to the offence's right. On kicks the kicking or return
// team's spots.
struct HorizontalDefenseInput {
  DefenseSpotInput defense;
  std::string_view box;
  bool safetyKick = false;
  int ballSpot = 50;
  int kickingSeasonYear = 2000;
  bool twoDeepReturners = false;
  double formWidthTwips = 15360;
  // By offence slot: the stage-0 across of the offence (positive to its left).
  FieldSpots offense{};
};
FieldSpots HorizontalDefenseSpots(const HorizontalDefenseInput& in);

// Nearest whole number, an exact half going to the even neighbour.
double NearestEven(double x);

}  // namespace fb
