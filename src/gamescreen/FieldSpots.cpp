/*
 * Turns a formation, an alignment and the calls in force into an across and a depth for slots 1 to
 * 11 of each side, once for the vertical field and once for the horizontal one. Each builder first
 * places the groups from tables and counts, then lets splits, special alignments and coverage
 * calls overwrite single spots, so later steps win and their order is part of the result. The
 * defence builders also read finished offence spots from their input to line cover men up, so the
 * offence has to be worked out first. Vertical kicking plays are edits to existing spots, while
 * the horizontal builders handle them in branches that return early. Apart from constant tables
 * nothing is kept between calls.
 */
#include "gamescreen/FieldSpots.h"

#include <algorithm>
#include <cmath>

#include "store/FormationLineups.h"

namespace fb {

// In the default rounding mode a tie goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
// Several depths below depend on that.
double NearestEven(double x) { return std::nearbyint(x); }

namespace {

// The member order matters: CountsOf fills the struct by position and callers unpack it as [r, w,
// t].
struct OffenseCounts {
  int r = 0, w = 0, t = 0;
};

// A formation outside the tables falls back to column 0, so the lookups stay in bounds. The counts
// also divide the slots: 1 to r are backs, the next w receivers, and tight ends follow up to slot
// 5.
OffenseCounts CountsOf(int formation) {
  const int f = formation >= 0 && formation <= kOffenseFormationColumns ? formation : 0;
  return {kFormationTables.formationRBCount[static_cast<std::size_t>(f)],
          kFormationTables.formationWRCount[static_cast<std::size_t>(f)],
          kFormationTables.formationTECount[static_cast<std::size_t>(f)]};
}

// An invalid formation or slot gives an empty tag. It equals none of the tags compared below, so
// such a slot falls through the group tests.
std::string_view OffenseTag(int formation, int slot) {
  if (formation < 0 || formation > kOffenseFormationColumns || slot < 1 || slot > 11) return {};
  return kFormationTables.offenseSlotPositions[static_cast<std::size_t>(formation)][static_cast<std::size_t>(slot)];
}

std::string_view DefenseTag(int formation, int slot) {
  if (formation < 0 || formation > kDefenseFormationCount || slot < 1 || slot > 11) return {};
  return kFormationTables.defenseSlotPositions[static_cast<std::size_t>(formation)][static_cast<std::size_t>(slot)];
}

struct DefenseCounts {
  int l = 0, b = 0, d = 0;
};

// Uses the same fallback to column 0 as the offence. Linemen take slots 1 to l, linebackers the
// next b, and the backs run up to slot 11.
DefenseCounts DefenseCountsOf(int formation) {
  const auto f = static_cast<std::size_t>(formation >= 0 && formation <= kDefenseFormationCount ? formation : 0);
  return {kFormationTables.formationDLCount[f], kFormationTables.formationLBCount[f],
          kFormationTables.formationDBCount[f]};
}

bool IsAny(std::string_view tag, std::initializer_list<std::string_view> tags) {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// One unit further from the middle; the middle itself stays.
double Outward(double across, double units) {
  // Negative units pull inward and do not stop at the middle: 0.4 with -1 becomes -0.6.
  if (across < 0) return across - units;
  if (across > 0) return across + units;
  return across;
}

// The direct snaps: the quarterback's spot and another's change places, the
// quarterback taking the other's across to a whole unit.
void ExchangeWithQuarterback(FieldSpots& s, int slot) {
  // The copy is needed because the next line overwrites this slot with the quarterback's spot.
  // Only the spot the quarterback receives is rounded, so a back at -3.2 sends him to -3.
  const FieldSpot other = s[static_cast<std::size_t>(slot)];
  s[static_cast<std::size_t>(slot)] = s[6];
  s[6] = {NearestEven(other.across), NearestEven(other.depth)};
}

// Matches by player, not by slot: the tight end flagged wide has to be the man now in this slot.
// The test against 0 keeps an empty entry from matching an empty slot.
bool IsSplitTightEnd(const OffenseSpotInput& in, int slot) {
  for (int j = 1; j <= 2; ++j) {
    const auto jj = static_cast<std::size_t>(j);
    if (in.tightEndWide[jj] == 1 && in.tightEndPlayer[jj] != 0 &&
        in.slotPlayer[static_cast<std::size_t>(slot)] == in.tightEndPlayer[jj])
      return true;
  }
  return false;
}

// Slots count from 1 and the index is passed straight through, so callers must test computed slots
// before using them.
FieldSpot& At(FieldSpots& s, int slot) { return s[static_cast<std::size_t>(slot)]; }

}  // namespace

// Across is negative on the offence's left, and depth grows away from the line into its own
// backfield. The line and quarterback come first, then backs, receivers and tight ends, and last
// the alignments that rearrange them.
FieldSpots VerticalOffenseSpots(const OffenseSpotInput& in) {
  FieldSpots s{};
  const auto [r, w, t] = CountsOf(in.baseFormation);
  // The first receiver's slot: with two backs it is 3.
  const int f = r + 1;
  const bool back1Wide = in.backWide[1] == 1;
  const bool back2Wide = in.backWide[2] == 1;

  // The line, the tackles a shade wider than a whole unit.
  constexpr std::array<double, 5> lineAcross{-2.01, -1, 0, 1, 2.01};
  // The centre in slot 9 stands at depth 0, a step ahead of the other four.
  constexpr std::array<double, 5> lineDepth{1, 1, 0, 1, 1};
  for (int k = 7; k <= 11; ++k) At(s, k) = {lineAcross[static_cast<std::size_t>(k - 7)], lineDepth[static_cast<std::size_t>(k - 7)]};

  // The quarterback.
  At(s, 6) = {0, 2};
  // Past spot 94 the shotgun is a step shorter. The pistol test comes after it, so with both set
  // the depth is 3.
  if (in.shotgun) At(s, 6).depth = in.ballSpot > 94 ? 3 : 4;
  if (in.pistol == 1) At(s, 6).depth = 3;
  // Read only after shotgun and pistol have been applied, since alignments 1 and 8 measure the
  // backs from it.
  const double qbDepth = At(s, 6).depth;

  // The backs' depths.
  for (int k = 1; k <= r; ++k) {
    // Backs stand at 5, or 3 past spot 96, and shotgun adds 1: at spot 50 that makes 6, at spot 97
    // it makes 4.
    double depth = in.ballSpot > 96 ? 3 : 5;
    if (in.shotgun) depth += 1;
    if (in.playShowing) {
      // The first test finds a split back by slot and brings him to 4. The second finds him by
      // player and, with four receivers, overrides that with 6.
      for (int j = 1; j <= 2; ++j) {
        const auto jj = static_cast<std::size_t>(j);
        if (in.backWide[jj] == 1 && in.backSlot[jj] == k) depth = 4;
        if (in.backWide[jj] == 1 && in.backPlayer[jj] != 0 &&
            in.slotPlayer[static_cast<std::size_t>(k)] == in.backPlayer[jj] && w == 4)
          depth = 6;
      }
    }
    At(s, k).depth = depth;
  }
  // With both backs split beside three receivers the last back drops to 6, whatever the loop gave
  // him.
  if (in.playShowing && back1Wide && back2Wide && w == 3 && r >= 1) At(s, r).depth = 6;

  // The backs' across.
  if (r == 1) {
    At(s, 1).across = back1Wide ? -3.2 : 0;
  } else if (r == 2) {
    At(s, 1).across = -1;
    At(s, 2).across = 1;
    if (back1Wide && back2Wide) {
      At(s, 1).across = -3.2;
      At(s, 2).across = 3.2;
    } else if (back1Wide) {
      At(s, 1).across = -3.2;
      At(s, 2).across = 0;
    } else if (back2Wide) {
      At(s, 1).across = 0;
      At(s, 2).across = -3.2;
    }
    // Stacks both backs behind the quarterback and cancels the splits set just above. With the
    // quarterback at 2 the depths are 7 and 4, or 4 and 3 past spot 96.
    if (in.alignment == 1) {
      At(s, 1).across = At(s, 2).across = 0;
      At(s, 1).depth = qbDepth + (in.ballSpot > 96 ? 2 : 5);
      At(s, 2).depth = qbDepth + (in.ballSpot > 96 ? 1 : 2);
    }
  } else if (r == 3) {
    At(s, 1).across = -1.5;
    At(s, 2).across = 1.5;
    At(s, 3).across = 0;
    // The added half meets ties-to-even rounding, so only odd depths move: 5 becomes 5.5 and then
    // 6, and 3 becomes 4, while 4 and 6 stay because 4.5 and 6.5 round back down.
    for (int k = 1; k <= 3; ++k) At(s, k).depth = NearestEven(At(s, k).depth + 0.5);
    // Slot 3 stands close behind the quarterback with the other two a step deeper. A quarterback
    // at 2 gives 3.5, rounded to 4, and so 5 for slots 1 and 2.
    if (in.alignment == 8) {
      At(s, 3).depth = NearestEven(qbDepth + 1.5);
      At(s, 1).depth = At(s, 2).depth = At(s, 3).depth + 1;
    }
    if (back1Wide && back2Wide) {
      At(s, 1).across = -3.2, At(s, 2).across = 3.2, At(s, 3).across = 0;
    } else if (back1Wide) {
      At(s, 1).across = -3.2, At(s, 2).across = -1, At(s, 3).across = 1;
    } else if (back2Wide) {
      At(s, 1).across = -1, At(s, 2).across = 3.2, At(s, 3).across = 1;
    }
    // Replaces across and depth together, so neither the splits nor the shorter depths near the
    // goal survive here.
    if (in.alignment == 1) {
      At(s, 1) = {0, 7};
      At(s, 2) = {-1, 5};
      At(s, 3) = {1, 5};
    }
  }

  // The receivers.
  if (w > 0) {
    for (int k = f; k <= r + w; ++k) At(s, k).depth = 2;
    if (w == 1) {
      // With three tight ends the third is placed at 11 below, so the lone receiver takes the
      // other side.
      At(s, f).across = t == 3 ? -11 : 11;
    } else if (w == 2) {
      At(s, f).across = -11;
      At(s, f + 1).across = 11;
    } else if (w == 3) {
      At(s, f).across = -11;
      At(s, f + 1).across = 11;
      At(s, f + 2) = {-11, in.ballSpot > 94 ? 3.0 : 5.0};
    } else if (w == 4) {
      // Formation 7 has its four receivers in slots 1 to 4, the others in 2 to 5. Its right-hand
      // pair also stands one deeper, at 2 and 5 instead of 1 and 4.
      const int a = in.baseFormation == 7 ? 1 : 2;
      const int b = in.baseFormation == 7 ? 2 : 1;
      At(s, a) = {-11, 1};
      At(s, a + 1) = {11, static_cast<double>(b)};
      At(s, a + 2) = {-11, 4};
      At(s, a + 3) = {11, static_cast<double>(b + 3)};
      if (in.ballSpot > 94) At(s, 3).depth = At(s, 4).depth = 3;
    } else if (w == 5) {
      // Two receivers stack on each side. Slot 5 gets only a depth here, its across staying at the
      // FieldSpot default.
      constexpr std::array<double, 5> depths{1, 1, 4, 4, 7};
      constexpr std::array<double, 4> across{-11, 11, -11, 11};
      for (int k = 1; k <= 5; ++k) At(s, k).depth = depths[static_cast<std::size_t>(k - 1)];
      for (int k = 1; k <= 4; ++k) At(s, k).across = across[static_cast<std::size_t>(k - 1)];
      if (in.ballSpot > 94) {
        At(s, 3).depth = At(s, 4).depth = 3;
        At(s, 5).depth = 4;
      }
    }
    // The alignment 4 step further down adds 1 to slots tagged WR, so a receiver put at 0 here
    // ends at 1 while one left at 2 ends at 3.
    if (in.alignment == 4) At(s, in.strongLeft ? f : f + 1).depth = 0;
    // The first three receivers line up on one side at depths 1, 4 and 7, the fourth and fifth
    // opposite. The tests against 5 protect the quarterback in slot 6. With two receivers f + 2
    // can be a tight end's slot, which is harmless because tight ends are placed afterwards.
    if (in.alignment == 2 || in.alignment == 3) {
      const double near = in.alignment == 2 ? -11 : 11;
      if (f <= 5) At(s, f) = {near, 1};
      if (f + 1 <= 5) At(s, f + 1) = {near, 4};
      if (f + 2 <= 5) At(s, f + 2) = {near, 7};
      if (w > 3 && f + 3 <= 5) At(s, f + 3) = {-near, 1};
      if (w > 4 && f + 4 <= 5) At(s, f + 4) = {-near, 4};
    }
  }

  // The tight ends.
  if (t == 1) {
    At(s, 5) = {in.strongLeft ? -2.4 : 2.4, 2};
    // In the unbalanced line a tackle leaves this side, and the tight end fills his place. With
    // strongLeft, slot 11 goes to -3 and the end stands at 2.
    if (in.alignment == 4) At(s, 5).across = in.strongLeft ? 2 : -2;
  } else if (t == 2) {
    At(s, 4) = {2.4, 2};
    At(s, 5) = {-2.4, 2};
  } else if (t == 3) {
    At(s, 3) = {2.4, 2};
    At(s, 4) = {-2.4, 2};
    At(s, 5) = {11, 2};
  }
  // Has to follow the placement above, since the sign of across decides the side: 2.4 becomes 4
  // and -2.4 becomes -4.
  for (int k = r + w + 1; k <= 5; ++k) {
    if (IsSplitTightEnd(in, k)) At(s, k) = {At(s, k).across < 0 ? -4.0 : 4.0, 1};
  }

  // The unbalanced line: the left tackle crosses to the strong side.
  if (in.alignment == 4) {
    for (int k = 1; k <= 5; ++k)
      if (OffenseTag(in.baseFormation, k) == "WR") At(s, k).depth += 1;
    const std::array<double, 5> across =
        in.strongLeft ? std::array<double, 5>{-2, -1, 0, 1, -3} : std::array<double, 5>{3, -1, 0, 1, 2};
    for (int k = 7; k <= 11; ++k) At(s, k).across = across[static_cast<std::size_t>(k - 7)];
  }

  // The single wing.
  if (in.alignment == 7) {
    // Goes by the slot's tag, not by the counts, so just the slots tagged WR step back.
    for (int k = 1; k <= 5; ++k)
      if (OffenseTag(in.baseFormation, k) == "WR") At(s, k).depth += 1;
    const double m = in.strongLeft ? -1 : 1;
    if (r == 3) {
      At(s, 1).across = 1.5 * m, At(s, 2).across = 0, At(s, 3).across = -1.5 * m;
    } else {
      At(s, 1).across = 0;
      if (r >= 2) At(s, 2).across = 1.5 * m;
    }
    At(s, 6).across = m;
    // Puts three linemen on the strong side of the centre and one on the other. Slot 9 stays at 0
    // either way.
    const std::array<double, 5> across =
        in.strongLeft ? std::array<double, 5>{-3, -2, 0, -1, 1} : std::array<double, 5>{-1, 1, 0, 2, 3};
    for (int k = 7; k <= 11; ++k) At(s, k).across = across[static_cast<std::size_t>(k - 7)];
  }

  // The direct snaps.
  if (in.alignment == 5) {
    // After the swap the quarterback moves out and up by one. If back 1 stood at -1 and depth 5,
    // the quarterback ends at -2 and depth 4, while the back takes his old spot.
    ExchangeWithQuarterback(s, 1);
    At(s, 6).across = Outward(At(s, 6).across, 1);
    At(s, 6).depth -= 1;
  }
  // The first receiver, in slot f, trades places with the quarterback. The bound on f keeps the
  // swap among slots 1 to 5.
  if (in.alignment == 6 && At(s, 6).across == 0 && f <= 5) ExchangeWithQuarterback(s, f);

  // The full house's flexible ends.
  if (in.baseFormation == 12) {
    // Comes last, so it replaces whatever earlier steps gave slots 4 and 5. An end marked as
    // receiver keeps depth 2 and only moves out to 11 or -11.
    At(s, 4) = {2.4, 2};
    At(s, 5) = {-2.4, 2};
    if (in.slotIsReceiver[4]) At(s, 4).across = 11;
    if (in.slotIsReceiver[5]) At(s, 5).across = -11;
  }
  return s;
}

// Depth grows away from the line on the defence's own side, while across uses the same signs as
// the vertical offence. Coverage depth and run support come last because they adjust depths set by
// the steps before.
FieldSpots VerticalDefenseSpots(const DefenseSpotInput& in) {
  FieldSpots s{};
  const auto [l, b, d] = DefenseCountsOf(in.baseDefense);
  const auto [r, w, t] = CountsOf(in.baseOffense);
  (void)t;

  // The line.
  for (int k = 1; k <= 4; ++k) At(s, k).depth = 1;
  // The row is the number of linemen and the columns follow slot order, outer men first. Rows 0
  // and 1 are fillers so that the count can index directly.
  static constexpr std::array<std::array<double, 6>, 7> kLine{{{},
                                                               {},
                                                               {-1, 1},
                                                               {-1, 1, 0},
                                                               {-1.7, 1.7, 0.5, -0.5},
                                                               {-2, 2, 0, -1, 1},
                                                               {-2.5, 2.5, 0.5, -0.5, 1.5, -1.5}}};
  if (l >= 2 && l <= 6) {
    for (int k = 1; k <= l; ++k) At(s, k).across = kLine[static_cast<std::size_t>(l)][static_cast<std::size_t>(k - 1)];
    // Slots 1 to 4 already have depth 1, so only a fifth and sixth lineman still need it.
    for (int k = 5; k <= l; ++k) At(s, k).depth = 1;
  }

  // Line play.
  for (int k = 1; k <= l; ++k) {
    // LEFT adds to across although the offence's left is negative, because the defence faces the
    // other way.
    double& a = At(s, k).across;
    if (in.linePlay == "LEFT") {
      a += 0.5;
    } else if (in.linePlay == "RIGHT") {
      a -= 0.5;
    } else if (in.linePlay == "OUTSIDE") {
      // Men beyond 1 move by 0.5 and those nearer by 0.25: -1.7 becomes -2.2 and -0.5 becomes
      // -0.75. A man at exactly 1 counts as near, and one at 0 stays.
      if (a < -1) a -= 0.5;
      else if (a < 0) a -= 0.25;
      else if (a > 1) a += 0.5;
      else if (a > 0) a += 0.25;
    } else if (in.linePlay == "INSIDE") {
      if (a < -1) a += 0.1;
      else if (a > 1) a -= 0.1;
    }
  }

  // Linebackers.
  static constexpr std::array<std::array<double, 4>, 5> kBackers{{{}, {0}, {-1, 1}, {-1.25, 0, 1.25}, {-2, 0.7, -0.7, 2}}};
  if (b >= 1 && b <= 4) {
    for (int i = 0; i < b; ++i) At(s, l + 1 + i) = {kBackers[static_cast<std::size_t>(b)][static_cast<std::size_t>(i)], 3};
  }

  // Defensive backs, by slot.
  struct BackSpot {
    int slot;
    double across, depth;
  };
  // The row is the number of backs. Slots are written out because the group ends at 11: four backs
  // fill 8 to 11, seven fill 5 to 11.
  static const std::array<std::vector<BackSpot>, 8> kBacks{
      std::vector<BackSpot>{},
      std::vector<BackSpot>{},
      std::vector<BackSpot>{{10, 2, 6}, {11, -2, 6}},
      std::vector<BackSpot>{{9, 11, 5}, {10, -11, 5}, {11, 0, 7}},
      std::vector<BackSpot>{{8, 11, 1}, {9, -11, 1}, {10, 1.4, 6}, {11, -1.4, 6}},
      std::vector<BackSpot>{{7, 11, 1}, {8, -11, 1}, {9, 1.4, 5}, {10, -1.4, 5}, {11, 0, 7}},
      std::vector<BackSpot>{{6, 11, 1}, {7, -11, 1}, {8, 2, 4}, {9, -2, 5}, {10, 1, 7}, {11, -1, 7}},
      std::vector<BackSpot>{{5, 11, 1}, {6, -11, 1}, {7, 2, 4}, {8, -2, 5}, {9, 1, 6}, {10, -1, 7}, {11, 0, 7}}};
  if (d >= 2 && d <= 7)
    for (const BackSpot& spot : kBacks[static_cast<std::size_t>(d)]) At(s, spot.slot) = {spot.across, spot.depth};

  // The free safety.
  if (in.freeSafetySlot >= 1 && in.freeSafetySlot <= 11 && DefenseTag(in.baseDefense, in.freeSafetySlot) == "CB")
    At(s, in.freeSafetySlot) = {0, 6};

  // The backs over the receivers they cover.
  if (w > 0) {
    // The bound l + b + 4 lets at most the first four backs step up: with three linemen and three
    // linebackers it stops at slot 10. A receiver with no valid covering slot is skipped.
    for (int o = r + 1; o <= std::min(r + w, 5); ++o) {
      const int k = in.coveringSlot[static_cast<std::size_t>(o)];
      if (k >= 1 && k <= l + b + 4 && IsAny(DefenseTag(in.baseDefense, k), {"DB", "S"})) At(s, k).depth -= 1;
    }
    // Only with at least as many backs as receivers do cover men line up across from their man.
    // This loop runs to slot 5 and so includes tight ends: a linebacker on one drops back a step
    // and keeps his across, and linemen never move.
    if (d >= w) {
      for (int o = r + 1; o <= 5; ++o) {
        const int k = in.coveringSlot[static_cast<std::size_t>(o)];
        if (k < 1 || k > 11) continue;
        const std::string_view tag = DefenseTag(in.baseDefense, k);
        if (IsAny(tag, {"DE", "DL", "DT"})) continue;
        if (IsAny(tag, {"ILB", "OLB", "LB"})) {
          if (OffenseTag(in.baseOffense, o) == "TE") At(s, k).depth += 1;
        } else {
          At(s, k).across = in.offense[static_cast<std::size_t>(o)].across;
        }
      }
    }
  }

  // Wide backs stagger their depths, each side on its own.
  if (d > 3) {
    // Replaces the depths of backs at 3 or wider with 1, 3, 5 and so on, in slot order. Two on the
    // left and one on the right stand at 1 and 3, and at 1.
    double left = 1, right = 1;
    for (int k = l + b + 1; k <= 11; ++k) {
      if (At(s, k).across <= -3) {
        At(s, k).depth = left;
        left += 2;
      } else if (At(s, k).across >= 3) {
        At(s, k).depth = right;
        right += 2;
      }
    }
  }

  // Coverage spread.
  for (int k = 4; k <= 11; ++k) {
    // A back exactly in the middle has no side to move to and stays, while one at 1.4 goes to 2.4
    // or 0.4.
    if (!IsAny(DefenseTag(in.baseDefense, k), {"S", "CB", "DB"})) continue;
    double& a = At(s, k).across;
    if (in.coverageSpread == "OUT") a = Outward(a, 1);
    if (in.coverageSpread == "IN") a = Outward(a, -1);
  }

  // Coverage depth, as the offence sees it.
  std::string depth = in.coverageDepth;
  // Values 1 to 3 replace the called depth with the one shown. With other values the call itself
  // counts.
  if (in.showCoverage == 1) depth = "TIGHT";
  if (in.showCoverage == 2) depth = "NORMAL";
  if (in.showCoverage == 3) depth = "LOOSE";
  // Added on top of the stagger, so a wide back at 1 comes up to 0 under TIGHT. Words not listed
  // here change nothing.
  const double change = depth == "TIGHT" || depth == "SHORT" ? -1 : depth == "DEEP" || depth == "LOOSE" ? 1 : 0;
  for (int k = l + 1; k <= 11; ++k)
    if (IsAny(DefenseTag(in.baseDefense, k), {"LB", "OLB", "ILB", "DB", "S", "CB"})) At(s, k).depth += change;

  // Run support.
  if (in.runSupport == 1 && in.freeSafetySlot >= 1 && in.freeSafetySlot <= 11) {
    // Works from the depth already changed by coverage: 7 under DEEP is 8 and becomes 4. The lower
    // limit of 2 stops a safety at 5 from ending at 1.
    FieldSpot& fs = At(s, in.freeSafetySlot);
    fs.across = in.strongLeft ? -1 : 1;
    fs.depth = std::max(2.0, fs.depth - 4);
  }
  return s;
}

// Edits spots that must already be filled in. Slots a branch does not mention keep theirs, such as
// the line in 7 to 11 on field goals and punts, and an unknown box changes nothing.
void VerticalKickingOffense(std::string_view box, FieldSpots& s) {
  if (box == "FIELDGOAL" || box == "FIELDGOALRETURN") {
    At(s, 1) = {0, 5};
    At(s, 6) = {1, 3};
    At(s, 2) = {3, 1};
    At(s, 3) = {-3, 1};
    At(s, 4) = {4, 2};
    At(s, 5) = {-4, 2};
  } else if (box == "KICKOFF" || box == "KICKRETURN") {
    constexpr std::array<double, 6> front{1, 2, 3, -1, -2, -3};
    for (int k = 2; k <= 7; ++k) At(s, k) = {front[static_cast<std::size_t>(k - 2)], 0};
    constexpr std::array<double, 4> back{-2.5, 2.5, -3.5, 3.5};
    for (int k = 8; k <= 11; ++k) At(s, k) = {back[static_cast<std::size_t>(k - 8)], 1};
    At(s, 1) = {0, 4};
  } else if (box == "PUNT" || box == "PUNTRETURN") {
    At(s, 1) = {0, 6};
    // Sets the depth alone, so the across from the regular formation stays.
    At(s, 6).depth = 2;
    At(s, 2) = {-11, 2};
    At(s, 3).across = 11;
    At(s, 4) = {2, 3};
    At(s, 5) = {-2, 3};
  }
}

// Without upright the deep men are drawn in closer, the kickoff's last one at 6 instead of 33.
void VerticalKickingDefense(std::string_view box, bool twoDeepReturners, bool upright, FieldSpots& s) {
  if (box == "KICKOFF" || box == "KICKRETURN" || box == "KICKRETURN-2") {
    constexpr std::array<double, 5> front{-2, -1, 0, 1, 2};
    for (int k = 1; k <= 5; ++k) At(s, k) = {front[static_cast<std::size_t>(k - 1)], upright ? 7.0 : 1.0};
    constexpr std::array<double, 3> middle{-1.5, 0, 1.5};
    for (int k = 6; k <= 8; ++k) At(s, k) = {middle[static_cast<std::size_t>(k - 6)], upright ? 9.0 : 2.0};
    At(s, 9) = {-1, upright ? 15.0 : 4.0};
    At(s, 10) = {1, upright ? 15.0 : 4.0};
    At(s, 11) = {0, upright ? 33.0 : 6.0};
  } else if (box == "PUNT" || box == "PUNTRETURN" || box == "FIELDGOAL" || box == "FIELDGOALRETURN") {
    At(s, 1) = {-11, 2};
    At(s, 2) = {11, 2};
    constexpr std::array<double, 5> line{2, 1, 0, -1, -2};
    for (int k = 3; k <= 7; ++k) At(s, k) = {line[static_cast<std::size_t>(k - 3)], 1};
    At(s, 8) = {-2, 5};
    At(s, 9) = {2, 5};
    At(s, 10) = {0, upright ? 7.0 : 3.0};
    At(s, 11) = {0, 18};
    // The two returners stand side by side at depth 18. Only this branch reads the flag, so the
    // kickoff spots are the same either way.
    if (twoDeepReturners) {
      At(s, 10) = {1, 18};
      At(s, 11).across = -1;
    }
  }
}

// Uses another scale and other signs than the vertical version: linemen stand 3 apart, the
// backfield has negative depth and the offence's left is positive. Kicking boxes return before any
// regular formation is built.
FieldSpots HorizontalOffenseSpots(const OffenseSpotInput& in) {
  FieldSpots s{};
  const std::string_view box = in.box;
  if (box == "FIELDGOALRETURN" || box == "EXTRAPOINT") {
    const bool early = in.seasonYear <= 1975;
    constexpr std::array<FieldSpot, 6> unit{{{0, -7}, {12, -1}, {-6, -3}, {6, -3}, {-9, -1}, {3, -9}}};
    for (int k = 1; k <= 6; ++k) At(s, k) = unit[static_cast<std::size_t>(k - 1)];
    // Seasons up to 1975 put marker 6 deeper and nearly straight behind the middle.
    if (early) At(s, 6) = {1, -11};
    // Slots 7 to 11 come out at 6, 3, 0, -3 and -6.
    for (int k = 7; k <= 11; ++k) At(s, k) = {static_cast<double>(6 - 3 * (k - 7)), 0};
    return s;
  }
  if (box == "PUNTDEFENSE" || box == "PUNTRETURN" || box == "PUNT") {
    // The fifth entry's across is a placeholder, replaced right after the loop. Its depth of 0 is
    // kept.
    constexpr std::array<FieldSpot, 6> unit{{{9, -1}, {16, -1}, {-2, -4}, {-16, -1}, {kSpotUnset, 0}, {0, -15}}};
    for (int k = 1; k <= 6; ++k) At(s, k) = unit[static_cast<std::size_t>(k - 1)];
    // Marker 5 is the unit's other up-back: he stands on the line in the
    // middle of the gap the gunners leave, opposite the first.
    At(s, 5).across = -9;
    // Shortens the depth near the end of the field so that spot and distance add up to 109: spot
    // 99 gives -10. At 94 the formula would give the usual -15, so there is no jump.
    if (in.ballSpot > 94) At(s, 6).depth = in.ballSpot - 109;
    for (int k = 7; k <= 11; ++k) At(s, k) = {static_cast<double>(6 - 3 * (k - 7)), 0};
    if (in.safetyKick) {
      // Overwrites the whole punt unit with one row from -17.5 to 17.5. Slot 6 falls in the middle
      // and is then set back to -3.
      for (int k = 1; k <= 11; ++k) At(s, k) = {3.5 * (k - 6), -1};
      At(s, 6).depth = -3;
    }
    return s;
  }
  if (box == "KICKOFF" || box == "KICKRETURN" || box == "KICKRETURN-2") {
    // With a kickoff line of 35 and no shift, l is 35 and c is 13.75, which puts the front five at
    // 21.25 and marker 1 at -33.75. At 30 the correction c is 0.
    const double l = in.kickoffYardLine - in.kickoffSpotShift;
    const double c = (in.kickoffYardLine - 30) * 2.75;
    At(s, 1) = {0, l - 55 - c};
    At(s, 2) = {7, l - 45 - c};
    At(s, 3) = {-7, l - 45 - c};
    constexpr std::array<double, 3> mid{9, 0, -9};
    for (int k = 4; k <= 6; ++k) At(s, k) = {mid[static_cast<std::size_t>(k - 4)], l - 15 - c};
    for (int k = 7; k <= 11; ++k) At(s, k) = {static_cast<double>(10 - 5 * (k - 7)), l - c};
    return s;
  }

  const auto [r, w, t] = CountsOf(in.baseFormation);
  const int f = r + 1;
  // Everyone on the line, the quarterback behind the centre.
  for (int k = 1; k <= 11; ++k) At(s, k).depth = 0;
  // Shotgun is tested first here, so it wins over pistol, the reverse of the vertical field.
  At(s, 6) = {0, in.shotgun ? -8.0 : in.pistol == 1 ? -5.0 : -3.0};
  for (int k = 7; k <= 11; ++k) At(s, k).across = 6 - 3 * (k - 7);

  // Receivers.
  if (w > 0) {
    // All receivers but the last stand a step off the line. The cases below adjust this by
    // formation.
    for (int k = f; k < r + w; ++k) At(s, k).depth = -1;
    At(s, r + w).depth = 0;
    // Hands out across values from slot f on and drops those past slot 5, so a list longer than
    // the group cannot move the quarterback.
    auto set = [&](std::initializer_list<double> across) {
      int k = f;
      for (double a : across) {
        if (k <= 5) At(s, k).across = a;
        ++k;
      }
    };
    if (w == 1) {
      At(s, f).across = t == 3 ? 17 : 15;
      if (t == 2 || t == 3) At(s, f).depth = -1;
    } else if (w == 2) {
      set({15, -15});
      if (t == 2) At(s, f).depth = At(s, f + 1).depth = -1;
    } else if (w == 3) {
      set({15, -15, 19});
      if (in.baseFormation == 4 || in.baseFormation == 5) At(s, 4).depth = 0;
    } else if (w == 4) {
      set({15, -15, 19, -19});
      if (in.baseFormation == 6) At(s, 4).depth = 0;
    } else if (w == 5) {
      set({13, -13, 17, -17, 21});
    }
    if (in.alignment == 2) {
      if (w == 4) set({-15, 11, 16, 21});
      else if (w == 5) set({16, -13, 21, -21, 11});
      else set({11, 16, 21});
      // The third receiver drops back unless he is the last one, who stays on the line. With two
      // receivers this slot can belong to a tight end, who is placed again below.
      if (f + 2 <= 5 && f + 2 != r + w) At(s, f + 2).depth = -4;
    } else if (in.alignment == 3) {
      if (w == 4) set({15, -13, -17, -21});
      else if (w == 5) set({-17, 13, -21, 21, -13});
      else set({-13, -17, -21});
      if (f + 2 <= 5 && f + 2 != r + w) At(s, f + 2).depth = -4;
    }
  }

  // Tight ends.
  if (t == 1) {
    At(s, 5) = {in.strongLeft ? 9.0 : -9.0, 0};
    // Only an intermediate value: the loop below moves him 3 further out. With strongLeft -3
    // becomes -6, the place slot 11 leaves when it goes to 9.
    if (in.alignment == 4) At(s, 5).across = in.strongLeft ? -3 : 3;
  } else if (t == 2) {
    At(s, 4) = {-9, 0};
    At(s, 5) = {9, 0};
  } else if (t == 3) {
    At(s, 3) = {-9, 0};
    At(s, 4) = {9, 0};
    At(s, 5) = {-12, -1};
  }
  // Both steps can apply to the same man, and each keeps him on his side: a split end at 9 goes to
  // 11.
  for (int k = r + w + 1; k <= 5; ++k) {
    if (IsSplitTightEnd(in, k)) At(s, k).across = Outward(At(s, k).across, 2);
    if (in.alignment == 4) At(s, k).across = Outward(At(s, k).across, 3);
  }

  // Backs.
  const bool wide1 = in.backWide[1] == 1 && in.backSlot[1] != 0;
  const bool wide2 = in.backWide[2] == 1 && in.backSlot[2] != 0;
  // Keeps the backs four behind the quarterback in each case: -8 and -12, -5 and -9, -3 and -7.
  const double backDepth = in.shotgun ? -12 : in.pistol == 1 ? -9 : -7;
  for (int k = 1; k <= r; ++k) At(s, k).depth = backDepth;
  if (r == 1) {
    At(s, 1).across = 0;
    if (wide1) At(s, 1) = {-11, -2};
  } else if (r == 2) {
    At(s, 1).across = -3;
    At(s, 2).across = 3;
    if (in.alignment == 1) {
      At(s, 1) = {0, -11};
      At(s, 2) = {0, -7};
    }
    // Either split back goes to -11, so when both are split the next step must move the second to
    // 11. With one split, the other takes the middle. This also overrides alignment 1.
    if (wide1) At(s, 1) = {-11, -3};
    if (wide2) At(s, 2) = {-11, -3};
    if (wide1 && wide2) {
      At(s, 1).across = -11;
      At(s, 2).across = 11;
    } else if (wide1) {
      At(s, 2).across = 0;
    } else if (wide2) {
      At(s, 1).across = 0;
    }
  } else if (r == 3) {
    At(s, 1).across = -3;
    At(s, 2).across = 3;
    At(s, 3).across = 0;
    if (in.alignment == 8) At(s, 1).depth -= 1.5, At(s, 2).depth -= 1.5;
    if (wide1) At(s, 1) = {-11, -3};
    if (wide2) At(s, 2) = {-11, -3};
    if (wide1 && wide2) {
      At(s, 3).across = 0;
    } else if (wide1) {
      At(s, 2).across = -3, At(s, 3).across = 3;
    } else if (wide2) {
      At(s, 1).across = -3, At(s, 3).across = 3;
    }
  }

  // The unbalanced line.
  if (in.alignment == 4) {
    const std::array<double, 5> across =
        in.strongLeft ? std::array<double, 5>{6, 3, 0, -3, 9} : std::array<double, 5>{-9, 3, 0, -3, -6};
    for (int k = 7; k <= 11; ++k) At(s, k).across = across[static_cast<std::size_t>(k - 7)];
  }
  // Direct snaps.
  if (in.alignment == 5 && r >= 1) ExchangeWithQuarterback(s, 1);
  if (in.alignment == 6 && f <= 5) ExchangeWithQuarterback(s, f);
  // The single wing.
  if (in.alignment == 7) {
    // Written for a strong right side, which is negative here, and mirrored for the left. It
    // replaces slots 1 to 6 completely, the quarterback included.
    constexpr std::array<FieldSpot, 6> right{{{0, -5}, {-3, -4}, {-15, -3}, {6, 0}, {-12, 0}, {-9, -4}}};
    for (int k = 1; k <= 6; ++k) {
      FieldSpot spot = right[static_cast<std::size_t>(k - 1)];
      if (in.strongLeft) spot.across = -spot.across;
      At(s, k) = spot;
    }
    const std::array<double, 5> line =
        in.strongLeft ? std::array<double, 5>{9, 6, 0, 3, -3} : std::array<double, 5>{3, -3, 0, -6, -9};
    for (int k = 7; k <= 11; ++k) At(s, k).across = line[static_cast<std::size_t>(k - 7)];
  }
  return s;
}

// Depth is negative away from the line, and across is mirrored against the offence, so a man
// facing a receiver carries the opposite sign. The regular branch needs the offence's horizontal
// spots in h.offense.
FieldSpots HorizontalDefenseSpots(const HorizontalDefenseInput& h) {
  FieldSpots s{};
  const std::string_view box = h.box;
  if (box == "KICKOFF" || box == "KICKRETURN" || box == "KICKRETURN-2") {
    // Forms a wedge: across runs from -15 to 15 and the depth falls from 0 at the ends to -5 in
    // the middle. Slot 6 is then placed on its own.
    for (int i = 1; i <= 11; ++i) At(s, i) = {3.0 * i - 18, -static_cast<double>(std::min(i - 1, 11 - i))};
    At(s, 6) = h.kickingSeasonYear <= 1975 ? FieldSpot{0, -7} : FieldSpot{3, -8};
    return s;
  }
  if (box == "PUNTDEFENSE" || box == "PUNTRETURN" || box == "PUNT") {
    // Below spot 45 the returner waits where spot and depth add up to 10: spot 30 gives -20. From
    // 45 on the depth follows the form's width, -45 at 15360 twips and about -49.2 at 16800.
    const double deep = h.ballSpot < 45 ? 10.0 - h.ballSpot : h.formWidthTwips / 15360 * -45;
    for (int i = 1; i <= 11; ++i) At(s, i) = {3.0 * i - 23, 0};
    At(s, 1) = {0, deep};
    At(s, 2).across = -16;
    At(s, 4).across = 16;
    // The safety kick is tested first, so two deep returners are ignored then. Slot 1 keeps its
    // deep spot in that case.
    if (h.safetyKick) {
      for (int i = 2; i <= 11; ++i) At(s, i) = {3.5 * (i - 6), -14};
    } else if (h.twoDeepReturners) {
      At(s, 1) = {5, deep};
      At(s, 2) = {-5, deep};
    }
    return s;
  }

  const DefenseSpotInput& in = h.defense;
  const auto [l, b, d] = DefenseCountsOf(in.baseDefense);
  const auto [backs, w, t] = CountsOf(in.baseOffense);
  const int r = backs;  // a lambda below reads it, and clang 14 lambdas cannot capture a structured binding
  // Depths by group.
  std::string word = in.coverageDepth;
  if (in.showCoverage == 1) word = "TIGHT";
  if (in.showCoverage == 2) word = "NORMAL";
  if (in.showCoverage == 3) word = "LOOSE";
  // These are the normal depths, which also stand for any word not matched below.
  double backer = -5, corner = -4, safety = -11;
  if (word == "TIGHT" || word == "SHORT") backer = -4, corner = -1, safety = -8;
  if (word == "DEEP" || word == "LOOSE") backer = -7, corner = -8, safety = -17;
  // Depth comes from the tag, not the slot range, so linemen and untagged slots stay at 0.
  for (int k = 1; k <= 11; ++k) {
    const std::string_view tag = DefenseTag(in.baseDefense, k);
    double depth = 0;
    if (IsAny(tag, {"OLB", "ILB", "LB"})) depth = backer;
    if (tag == "CB") depth = corner;
    if (IsAny(tag, {"S", "DB"})) depth = safety;
    At(s, k) = {0, depth};
  }
  // Laterals by group.
  static constexpr std::array<std::array<double, 6>, 7> kLine{
      {{}, {}, {-5, 5}, {-8, 8, 0}, {-8, 8, 3, -3}, {-8, 8, 0, -4, 4}, {-10, 10, 2, -2, 6, -6}}};
  if (l >= 2 && l <= 6)
    for (int k = 1; k <= l; ++k) At(s, k).across = kLine[static_cast<std::size_t>(l)][static_cast<std::size_t>(k - 1)];
  static constexpr std::array<std::array<double, 4>, 5> kBackers{{{}, {0}, {5, -6}, {-7, 0, 7}, {-8, -3, 3, 8}}};
  if (b >= 1 && b <= 4)
    for (int i = 0; i < b; ++i) At(s, l + 1 + i).across = kBackers[static_cast<std::size_t>(b)][static_cast<std::size_t>(i)];
  auto back = [&](int slot, double across, double depth) { At(s, slot) = {across, depth}; };
  // With two or three backs the depth is fixed by position. From four on each back keeps the depth
  // his tag gave him and only the across is set.
  switch (d) {
    case 2:
      back(10, 11, safety), back(11, -11, safety);
      break;
    case 3:
      back(9, 14, corner), back(10, 0, safety), back(11, -14, corner);
      break;
    case 4:
      back(8, 14, At(s, 8).depth), back(9, -14, At(s, 9).depth), back(10, 6, At(s, 10).depth),
          back(11, -6, At(s, 11).depth);
      break;
    case 5:
      back(7, 14, At(s, 7).depth), back(8, -14, At(s, 8).depth);
      back(9, 8, At(s, 9).depth), back(10, -8, At(s, 10).depth), back(11, 0, At(s, 11).depth);
      break;
    case 6:
      back(6, 14, At(s, 6).depth), back(7, -14, At(s, 7).depth), back(8, 7, At(s, 8).depth);
      back(9, -7, At(s, 9).depth), back(10, 2, At(s, 10).depth), back(11, -2, At(s, 11).depth);
      break;
    case 7:
      back(5, 14, At(s, 5).depth), back(6, -14, At(s, 6).depth), back(7, 4, At(s, 7).depth);
      back(8, -4, At(s, 8).depth), back(9, 9, At(s, 9).depth), back(10, -9, At(s, 10).depth);
      back(11, 0, At(s, 11).depth);
      break;
    default:
      break;
  }
  if (d >= 4 && d <= 7) {
    // The first two backs are the outside pair, slots 8 and 9 when d is 4. If the first has the
    // lower passDefense they change sides, so the higher figure stands at 14. A tie changes
    // nothing.
    const int first = 12 - d;
    if (in.passDefense[static_cast<std::size_t>(first)] < in.passDefense[static_cast<std::size_t>(first + 1)]) {
      At(s, first).across = -14;
      At(s, first + 1).across = 14;
    }
  }
  // Coverage.
  if (in.freeSafetySlot >= 1 && in.freeSafetySlot <= 11 && DefenseTag(in.baseDefense, in.freeSafetySlot) == "CB")
    At(s, in.freeSafetySlot) = {0, safety};
  if (w > 0) {
    for (int o = r + 1; o <= std::min(r + w, 5); ++o) {
      const int k = in.coveringSlot[static_cast<std::size_t>(o)];
      // Puts a covering safety one step nearer the line than the corners: -3 in normal coverage, 0
      // when tight.
      if (k >= 1 && k <= 11 && IsAny(DefenseTag(in.baseDefense, k), {"DB", "S"})) At(s, k).depth = corner + 1;
    }
  }
  // Line play.
  for (int k = 1; k <= l; ++k) {
    // LEFT and RIGHT shift the whole line by 2. INSIDE and OUTSIDE move each man by 1 and leave
    // one at 0 alone.
    double& a = At(s, k).across;
    if (in.linePlay == "LEFT") a += 2;
    if (in.linePlay == "RIGHT") a -= 2;
    if (in.linePlay == "INSIDE") a = Outward(a, -1);
    if (in.linePlay == "OUTSIDE") a = Outward(a, 1);
  }
  // Run support, cover men across from their receivers, the end
  // zone's limit and the spread.
  if (in.runSupport == 1 && in.freeSafetySlot >= 1 && in.freeSafetySlot <= 11)
    At(s, in.freeSafetySlot) = {in.strongLeft ? -3.0 : 3.0, -7};
  // The sign flips because the two sides are mirrored: a receiver at 15 is met at -15. It runs
  // after run support, so a free safety with a man to cover gives up the across he got there but
  // keeps the depth.
  auto lineUp = [&](int last) {
    for (int o = r + 1; o <= std::min(last, 5); ++o) {
      const int k = in.coveringSlot[static_cast<std::size_t>(o)];
      if (k >= 1 && k <= 11) At(s, k).across = -h.offense[static_cast<std::size_t>(o)].across;
    }
  };
  if (w > 0) lineUp(r + w);
  // Starts again at the first receiver, which only repeats the same values before it reaches the
  // tight ends.
  if (t > 0) lineUp(r + w + t);
  // Keeps defenders within the end zone behind them: at spot 4 the limit is -13, so a safety at
  // -17 is brought up to -9 and one at -11 stays.
  for (int k = 1; k <= 11; ++k)
    if (At(s, k).depth < -(h.ballSpot + 9)) At(s, k).depth = -9;
  for (int k = 4; k <= 11; ++k) {
    if (!IsAny(DefenseTag(in.baseDefense, k), {"S", "CB", "DB"})) continue;
    double& a = At(s, k).across;
    // The step depends on how wide the man already is: 14 moves by 3, 5 by 1, and anyone within 1
    // of the middle stays. Since this comes last, it also shifts men lined up with a receiver.
    const double step = std::abs(a) > 5 ? 3 : std::abs(a) > 1 ? 1 : 0;
    if (in.coverageSpread == "IN") a = Outward(a, -step);
    if (in.coverageSpread == "OUT") a = Outward(a, step);
  }
  return s;
}

}  // namespace fb
