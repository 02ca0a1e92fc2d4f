#pragma once
// Man coverage for the coming snap: each of the offence's five eligible
// receivers is paired with one defender, the backs that play deep are held
// back, the free safety is settled and the backs left over are counted. The
// pass formulas, the pass narration, the match-up display and the field read
// the pairing from `CoverageAssignment` in the game's snap values.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/GameState.h"
#include "engine/formulas/FormulaDraws.h"

namespace fb {

class Game;

inline constexpr int kReceiverSlotCount = 5;

// The receiver classes a defence covers with a cornerback, a safety or a
// linebacker. Anything else is unclassified: the coverage classifies him
// itself, and game preparation, a resumed game and the Reset button set -1.
inline constexpr int kCoverClassCorner = 1;
inline constexpr int kCoverClassSafety = 2;
inline constexpr int kCoverClassLinebacker = 3;
inline constexpr int kCoverClassUnset = -1;

// A pairing worked out with no receiver left to classify, with every value
// it read packed into `key`: the doubling and the coverage touches work the
// same snap out twice, and a later call that finds the same key gives these
// back instead. The key holds the run of the play box's loop it was kept in
// and the values that may move within one; a copied or restored game, or a
// later run, takes a run of its own and never another's pairing.
struct PassCoverageMemo {
  std::array<std::uint64_t, 10> key{};  // all zeros until the memo is filled
  std::array<int, kReceiverSlotCount + 1> coverMen{};  // by receiver slot
  std::array<int, kReceiverSlotCount + 1> receiverOrder{};
  std::array<int, kReceiverSlotCount + 1> receiverKeys{};
  std::array<int, 12> deepReservedSlots{};
  int freeSafetySlot = 0;
  int blitzingBackCount = 0;
  int defaultDeepCount = 0;
  int spareBackCount = 0;
  int freeBackCount = 0;
  int backCoverNeed = 0;
  int deepCountAdjust = 0;
  // The backs and linebackers free to double-cover, once a man coverage
  // has counted them on this pairing.
  bool doublesCounted = false;
  int freeDefensiveBacks = 0;
  int freeLinebackers = 0;
};

inline constexpr std::size_t kPassCoverageMemosPerSide = 8;

struct PassCoverage {
  // Kept for the whole game, by side and roster slot; the "vs CB", "vs S" and
  // "vs LB" lists of the game screen set them too.
  BySide<BySlot<int>> ReceiverCoverClass{};
  // The defence's coverage switches, by side.
  BySide<int> RotateCoverageWhenBlitzing{};
  BySide<int> CornerbacksSwapped{};

  // Rebuilt by every call, except that the free safety may keep his slot.
  // The five receivers by roster slot, most dangerous first, with their keys.
  std::array<int, kReceiverSlotCount + 1> CoverageReceiverOrder{};
  std::array<int, kReceiverSlotCount + 1> CoverageReceiverKeys{};
  int FreeSafetySlot = 0;  // defensive formation slot, 0 none
  int BlitzingBackCount = 0;
  int DefaultDeepCount = 0;
  int SpareBackCount = 0;
  int FreeBackCount = 0;
  // Counted again before each run or pass: the backs and linebackers free
  // to double-cover (0..2 together), which the pass formulas read.
  int FreeDefensiveBacks = 0;
  int FreeLinebackers = 0;
  std::array<int, 12> DeepReservedSlots{};  // by defensive formation slot 0..11
  int BackCoverNeed = 0;

  // The last pairings of each defence, first side's then second's: the
  // doubling reads the last snap's blitzes and the touches this snap's, and a
  // change of possession brings back the other side's pairings. A new pairing
  // takes the place of its own side's oldest, so that a long possession does
  // not drop every pairing of the other side, and a call looks through its
  // own side's alone.
  std::array<std::array<PassCoverageMemo, kPassCoverageMemosPerSide>, 2> Memos{};
  std::array<int, 2> NextMemo{};
};

// Sets every receiver's cover class to kCoverClassUnset.
void ResetReceiverCoverClasses(PassCoverage& coverage);

// Called when the coverage hands an open receiver to a spare back of a
// defence coached by a person, so the screen redraws its man-coverage
// labels.
using ShowManCoverageLabels = std::function<void(const Game&)>;

// Does nothing while either side of the snap is 0. Draws from `draws` once
// for each back it has to classify: the coin that may send him to the
// linebackers. A real snap passes the game's draws; a preview or a screen
// refresh passes draws of its own, so that it leaves the game's sequence
// alone.
void AssignPassCoverage(Game& game, FormulaDraws& draws, const ShowManCoverageLabels& showLabels = {});

// Counts the defensive backs and then the linebackers on the field who
// neither blitz, nor cover a receiver, nor are the free safety in run
// support: at most two in all, none in zone coverage or when a formation
// beyond the first three has more than four down linemen. Draws nothing.
void CountDoubleCoverageDefenders(Game& game);

// The two above, one after the other: a pairing given back from the memo
// gives back its count too.
void AssignPassCoverageAndCountDoubles(Game& game, FormulaDraws& draws);

}  // namespace fb
