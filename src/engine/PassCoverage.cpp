#include "engine/PassCoverage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "engine/Game.h"
#include "engine/LineupMen.h"
#include "engine/PassCoverageSteps.h"
#include "platform/BitCount.h"
#include "platform/HalfEvenRounding.h"
#include "store/FormationLineups.h"

namespace fb {

namespace {

// Used when a plan predates its tight-end cover minimums.
constexpr int kDefaultTightEndCoverRating = 8;
constexpr int kDefaultTightEndCoverAverage = 15;
constexpr int kPassCoverageWishboneAlignment = 8;
constexpr int kCornerMatchByLeftRight = 1;
constexpr int kListLength = 7;
// A defender rated this high or more is never picked to play deep or to
// pick up an open receiver.
constexpr int kDeepRatingCeiling = 100;
constexpr int kSpareRatingCeiling = 99;

constexpr int kCornerBand = 3000;
constexpr int kSafetyBand = 2000;
constexpr int kLinebackerBand = 1000;

// The list a defensive slot's man goes to, by its label, and whether he may
// play deep. The labels are fixed, so both are worked out for every
// formation when the program is built rather than compared on each snap.
enum PassCoverageSlotList : std::uint8_t {
  kPassCoverageNoList,
  kPassCoverageCornerList,      // CB, DB
  kPassCoverageSafetyList,      // S
  kPassCoverageLinebackerList,  // LB, OLB, ILB
};

struct PassCoverageSlotKind {
  PassCoverageSlotList list = kPassCoverageNoList;
  bool deep = false;  // S, DB
};

constexpr PassCoverageSlotKind PassCoverageSlotKindOf(const std::string_view& label) {
  const auto is = [&label](std::string_view word) { return FormationLabelIs(label, word); };
  PassCoverageSlotKind kind;
  if (is("CB") || is("DB")) {
    kind.list = kPassCoverageCornerList;
  } else if (is("S")) {
    kind.list = kPassCoverageSafetyList;
  } else if (is("LB") || is("OLB") || is("ILB")) {
    kind.list = kPassCoverageLinebackerList;
  }
  kind.deep = is("S") || is("DB");
  return kind;
}

constexpr auto kPassCoverageSlotKinds =
    FormationLabelKinds(kFormationTables.defenseSlotPositions, PassCoverageSlotKindOf);

// A formation's slots that fill one defender list, first to last: the lists
// are built from these rather than from every slot asked which list it
// fills, a branch that follows the formation's labels.
struct PassCoverageListSlots {
  std::array<std::uint8_t, kFormationSlotCount> slots{};
  int count = 0;
};

struct PassCoverageFormationLists {
  PassCoverageListSlots corners;
  PassCoverageListSlots safeties;
  PassCoverageListSlots linebackers;
};

template <std::size_t N>
constexpr auto PassCoverageListsOf(const std::array<std::array<PassCoverageSlotKind, kFormationSlotCount + 1>, N>& kinds) {
  std::array<PassCoverageFormationLists, N> lists{};
  for (std::size_t f = 0; f < N; ++f) {
    for (int s = 1; s <= kFormationSlotCount; ++s) {
      PassCoverageListSlots* list = nullptr;
      switch (kinds[f][static_cast<std::size_t>(s)].list) {
        case kPassCoverageCornerList:
          list = &lists[f].corners;
          break;
        case kPassCoverageSafetyList:
          list = &lists[f].safeties;
          break;
        case kPassCoverageLinebackerList:
          list = &lists[f].linebackers;
          break;
        default:
          break;
      }
      if (list != nullptr) list->slots[static_cast<std::size_t>(list->count++)] = static_cast<std::uint8_t>(s);
    }
  }
  return lists;
}

constexpr auto kPassCoverageLists = PassCoverageListsOf(kPassCoverageSlotKinds);

// No defender list takes a slot of the front line, nor a deep one: the
// pairing reads the linemen's places only for the blitz of a free safety
// planned there, which its key holds by slot, so the key leaves their men out.
constexpr bool ListsPassOverTheLine() {
  for (std::size_t f = 0; f < kPassCoverageLists.size(); ++f) {
    const int line = kFormationTables.formationDLCount[f];
    if (line < 0 || line >= 7) return false;
    for (const PassCoverageListSlots* list :
         {&kPassCoverageLists[f].corners, &kPassCoverageLists[f].safeties, &kPassCoverageLists[f].linebackers})
      for (int n = 0; n < list->count; ++n)
        if (list->slots[static_cast<std::size_t>(n)] <= line) return false;
    for (int s = 1; s <= line; ++s)
      if (kPassCoverageSlotKinds[f][static_cast<std::size_t>(s)].deep) return false;
  }
  return true;
}
static_assert(ListsPassOverTheLine());

// The receiver an offensive slot's label names, worked out for every
// formation when the program is built like the defensive slots above.
enum PassCoverageReceiverLabel : std::uint8_t {
  kPassCoverageOtherLabel,
  kPassCoverageRunningBack,    // RB
  kPassCoverageHalfback,       // HB, QB-RB
  kPassCoverageBackReceiver,   // RB-WR
  kPassCoverageWideReceiver,   // WR
  kPassCoverageTightEnd,       // TE
};

constexpr PassCoverageReceiverLabel PassCoverageReceiverLabelOf(const std::string_view& label) {
  const auto is = [&label](std::string_view word) { return FormationLabelIs(label, word); };
  if (is("RB")) return kPassCoverageRunningBack;
  if (is("HB") || is("QB-RB")) return kPassCoverageHalfback;
  if (is("RB-WR")) return kPassCoverageBackReceiver;
  if (is("WR")) return kPassCoverageWideReceiver;
  if (is("TE")) return kPassCoverageTightEnd;
  return kPassCoverageOtherLabel;
}

constexpr auto kPassCoverageReceiverLabels =
    FormationLabelKinds(kFormationTables.offenseSlotPositions, PassCoverageReceiverLabelOf);

// Eight bytes, so that the sorts' exchanges move each entry as one word;
// a formation slot and a lineup's man, kept in a byte, fit in sixteen bits.
// Without initialisers, so that a builder whose pairing is kept clears no
// lists; `Entry{}` is the empty entry, all zeros.
struct Entry {
  Entry() = default;
  Entry(int slotNumber, int playerNumber, int sortKey)
      : slot(static_cast<std::int16_t>(slotNumber)), player(static_cast<std::int16_t>(playerNumber)), key(sortKey) {}

  std::int16_t slot;  // formation slot: a receiver's 1..5 or a defender's 1..11
  std::int16_t player;
  int key;
};
static_assert(sizeof(Entry) == 8);

using DefenderList = std::array<Entry, kListLength + 1>;

// Highest key first, by the exchange the coverage has always used, so equal
// keys keep the order it gives them. The first entry's pass leaves the
// smallest key in front, and each later entry carries that smallest key away
// from the entries before it; holding it, its comparisons with the entries
// after it never swap. They are left out: the order is the full exchange's
// (every ordering of up to seven keys, ties included, checked against it).
// The lists are short: the loops are laid out flat for each length, leaving
// only the comparisons and exchanges.
template <int Count, std::size_t N>
void ExchangeSort(std::array<Entry, N>& entries) {
  static_assert(Count >= 1 && static_cast<std::size_t>(Count) < N);
#pragma GCC unroll 8
  for (int i = 1; i <= Count; ++i) {
    const int last = i == 1 ? Count : i - 1;
#pragma GCC unroll 8
    for (int j = 1; j <= last; ++j)
      if (entries[i].key > entries[j].key) std::swap(entries[i], entries[j]);
  }
}

// A defender list is filled from the front; the entries past the last one
// filled are empty, keyed 0, below every defender's key. The first pass
// carries one of them to the front, after which none of them is ever
// exchanged again: the sort stops one entry past the last one filled
// (checked against the full exchange for every arrangement of up to seven
// keys, empty entries among them).
void ExchangeSortFilled(DefenderList& entries, int filled) {
  switch (std::min(filled + 1, kListLength)) {
    case 1:
      return;
    case 2:
      return ExchangeSort<2>(entries);
    case 3:
      return ExchangeSort<3>(entries);
    case 4:
      return ExchangeSort<4>(entries);
    case 5:
      return ExchangeSort<5>(entries);
    case 6:
      return ExchangeSort<6>(entries);
    default:
      return ExchangeSort<kListLength>(entries);
  }
}

// Whether any man's blitz flag is set at all, the whole table looked at
// together: a few wide ors, where each man's flag is a lookup of his own.
bool AnyBlitzFlagSet(const BySlot<int>& flags) {
  int any = 0;
  for (const int flag : flags) any |= flag;
  return any != 0;
}

// The slots past `last` to the last one, each in its bit.
constexpr std::uint32_t SlotsPast(int last) {
  constexpr std::uint32_t kSlots = (2U << kFormationSlotCount) - 2U;
  if (last <= 0) return kSlots;
  if (last >= kFormationSlotCount) return 0;
  return kSlots & ~((2U << last) - 1U);
}
static_assert(SlotsPast(0) == 0xFFE && SlotsPast(4) == 0xFE0 && SlotsPast(10) == 0x800 && SlotsPast(11) == 0);

class CoverageBuilder {
 public:
  CoverageBuilder(Game& game, PassCoverage& coverage, FormulaDraws& draws, const ShowManCoverageLabels& showLabels)
      : g_(game),
        c_(coverage),
        draws_(draws),
        show_(showLabels),
        offense_(game.Offense()),
        defense_(game.Defense()),
        offPlan_(offense_.plan),
        defPlan_(defense_.plan) {}

  // The memo that holds this call's pairing, or none when it is not kept.
  PassCoverageMemo* Run() {
    Repair();
    offFormation_ = g_.offense.OffenseFormation;
    defFormation_ = g_.defense.DefenseFormation;
    offLineup_ = &offense_.offenseLineups[offFormation_];
    defLineup_ = &defense_.defenseLineups[defFormation_];
    offLabels_ = OffenseLabelFormation(offFormation_);
    defLabels_ = DefenseLabelFormation(defFormation_);
    dl_ = kFormationTables.formationDLCount[defLabels_];
    lb_ = kFormationTables.formationLBCount[defLabels_];
    db_ = kFormationTables.formationDBCount[defLabels_];
    wr_ = kFormationTables.formationWRCount[offLabels_];
    te_ = kFormationTables.formationTECount[offLabels_];
    rotate_ = c_.RotateCoverageWhenBlitzing[g_.situation.DefenseSide] != 0;
    cornerMatch_ = defPlan_.CornerMatchOption == kCornerMatchByLeftRight && wr_ > 1 && db_ > 3;
    teRatingMinimum_ = kDefaultTightEndCoverRating;
    teAverageMinimum_ = kDefaultTightEndCoverAverage;
    if (defPlan_.CoverTightEndMarker == TeamGamePlan::kCoverTightEndMarker) {
      teRatingMinimum_ = defPlan_.CoverTightEndRatingMinimum;
      teAverageMinimum_ = defPlan_.CoverTightEndAvgMinimum;
    }
    method_ = CoverageRankMethod(defPlan_);
    if (method_ > 4) method_ = 2;

    // A call that may show the labels, or that classifies a receiver and so
    // may draw, is always worked out. The key is read only when it was
    // filled, every word of it, so it is not cleared first.
    MemoKey key;
    const bool memoable = !show_ && FillMemoKey(key);
    // Every side's number finds one of the two rings: the key names the
    // sides, so the ring only decides which pairings are looked at and kept.
    const std::size_t ring = static_cast<std::size_t>(g_.situation.DefenseSide - 1) & 1U;
    auto& memos = c_.Memos[ring];
    // A place in the ring not yet filled holds a key of zeros, and every
    // key names its two sides, neither of them 0: no key finds it, so the
    // places are looked at without asking whether they were filled.
    if (memoable) {
      for (PassCoverageMemo& memo : memos) {
        if (SameKey(memo.key, key)) {
          GiveBack(memo);
          return &memo;
        }
      }
    }
    Work();
    if (!memoable) return nullptr;
    int& oldest = c_.NextMemo[ring];
    const auto next = static_cast<std::size_t>(oldest) % memos.size();
    Keep(key, memos[next]);
    oldest = static_cast<int>((next + 1) % memos.size());
    return &memos[next];
  }

 private:
  using MemoKey = std::array<std::uint64_t, std::tuple_size_v<decltype(PassCoverageMemo::key)>>;

  // The slots of a lineup that hold a man, each in its bit.
  [[gnu::cold, gnu::noinline]] static std::uint32_t FilledSlots(const FormationLineup& lineup) {
    std::uint32_t filled = 0;
    for (int slot = 1; slot <= kFormationSlotCount; ++slot)
      filled |= static_cast<std::uint32_t>(lineup[slot] != 0) << slot;
    return filled;
  }

  static std::uint64_t Halves(int low, int high) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(low)) |
           static_cast<std::uint64_t>(static_cast<std::uint32_t>(high)) << 32;
  }

  // Every value the pairing reads that may move between two snaps of one run
  // of the play box's loop, each in a field of its own width, under the
  // run's number: the men's ratings and real seasons are read only from the
  // men the key names, and within a run nothing writes those (the network
  // client's set-up and the screens' edits come while the loop waits, and
  // the next run takes a new number). False outside the loop, when a
  // receiver slot is empty or a receiver is still to be classified.
  bool FillMemoKey(MemoKey& key) {
    if (!g_.flow.LoopRunning) return false;
    key[kRunWord] = g_.platoons.checkMemos.run.Id();
    const auto& classes = c_.ReceiverCoverClass[g_.situation.OffenseSide];
    // The receivers' men are keyed as the lineup's bytes 1 to 5 stand, and
    // looked at together, as the defenders' are below: an empty slot or a
    // man past the roster makes the call unkept. Their classes, 1 to 3 as
    // they are kept, take two bits each above them, and a class still to be
    // set makes it unkept too, all five judged at once. A test for each man
    // and each class went its own way from call to call.
    static_assert(kReceiverSlotCount == 5 && sizeof(FormationLineup) >= 8);
    static_assert(kCoverClassCorner == 1 && kCoverClassLinebacker == 3);
    // A man past the roster's last place carries his byte's top bit once 0x34 is added.
    static_assert(kMaxPlayerSlot == 127 - 0x34);
    constexpr std::uint64_t kReceiverBytes = 0x0000FFFFFFFFFF00;
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kTops = 0x8080808080808080;
    std::uint64_t men;
    std::memcpy(&men, offLineup_->data(), sizeof men);
    // The other bytes stand in as man 1, neither empty nor past the roster.
    men = (men & kReceiverBytes) | (kOnes & ~kReceiverBytes);
    const std::uint64_t empty = (men - kOnes) & ~men & kTops;
    const std::uint64_t past = ((men + 0x3434343434343434) | men) & kTops;
    if ((empty | past) != 0) return false;
    // A class within 0 to 3 has no bit past its two; of those, 0 alone has
    // neither of them. Each class is packed as it stands, and the five are
    // judged together: any bit past a field's two, or a field of 0.
    unsigned any = 0;
    std::uint64_t kinds = 0;
#pragma GCC unroll 5
    for (int i = 1; i <= kReceiverSlotCount; ++i) {
      const auto cls = static_cast<unsigned>(classes[Receiver(i)]);
      any |= cls;
      kinds |= static_cast<std::uint64_t>(cls) << (2 * (i - 1));
    }
    constexpr std::uint64_t kFieldLows = 0x155;
    if ((any & ~3U) != 0 || ((kinds | kinds >> 1) & kFieldLows) != kFieldLows) return false;
    key[kReceiversWord] = (men & kReceiverBytes) | kinds << 48;
    // A man past the roster makes the call unkept: the eleven men are looked
    // at together before any is read, so that each is then read without a
    // test. Man 0 (an empty slot) has his stored blitz flag, which counts for
    // nothing. The lineup's bytes are keyed as they stand, but for element 0,
    // which is no slot, and the blitzing slots as bits beside the last four.
    static_assert(kFormationSlotCount == 11 && sizeof(FormationLineup) == 12);
    const FormationLineup& lineup = *defLineup_;
    if (!LineupWithinRoster(lineup)) return false;
    std::uint64_t front;
    std::uint32_t last;
    std::memcpy(&front, lineup.data(), sizeof front);
    std::memcpy(&last, lineup.data() + sizeof front, sizeof last);
    const int* blitzFlags = g_.defense.BlitzFlags.data();
    // Whether each slot's man blitzes, in the slot's bit, and how many backs
    // do. Most snaps send nobody: a table with no flag set at all leaves
    // every slot's man unread, here and in the pairing.
    std::uint32_t blitzing = 0;
    int blitzingBacks = 0;
    anyBlitz_ = AnyBlitzFlagSet(g_.defense.BlitzFlags);
    if (anyBlitz_) {
      // Laid out slot by slot: the eleven tests are a few instructions
      // each, and a loop's own count and shift came to as many again. An
      // empty slot reads man 0's flag, which the picks never set: only where
      // it is set are the empty slots' bits taken out again.
#pragma GCC unroll 11
      for (int slot = 1; slot <= kFormationSlotCount; ++slot)
        blitzing |= static_cast<std::uint32_t>(blitzFlags[lineup[slot]] == 1) << slot;
      if (blitzFlags[0] == 1) [[unlikely]]
        blitzing &= FilledSlots(lineup);
      // Only the backs' blitzes are counted: the bits past the front's.
      const int lastFront = std::min(dl_ + lb_, kFormationSlotCount);
      blitzingBacks = BitCount(blitzing >> (lastFront + 1));
    }
    // Element 0 and the front line's men are left out: no pairing reads them.
    key[kDefendersWord] = front & (~std::uint64_t{0} << (8 * (dl_ + 1)));
    key[kDefendersWord + 1] = static_cast<std::uint64_t>(last) | static_cast<std::uint64_t>(blitzing) << 32;

    const GameSituation& s = g_.situation;
    const DefensiveCall& def = g_.defense;
    const auto& off = g_.offense;
    const int planned = defPlan_.FreeSafetySlotByFormation[static_cast<std::size_t>(defFormation_ - 1)];
    const auto byte = [](int value, int place) { return static_cast<std::uint64_t>(value & 0xff) << (8 * place); };
    // The sides, the formations and their labels each name a place in a
    // table of a few places, a byte each.
    static_assert(kPlaySideCount < 256 && kOffenseFormationCount < 256 && kDefenseFormationCount < 256);
    static_assert(std::tuple_size_v<decltype(kFormationTables.formationWRCount)> <= 256 &&
                  std::tuple_size_v<decltype(kFormationTables.formationDBCount)> <= 256);
    key[kSidesWord] = byte(s.OffenseSide, 0) | byte(s.DefenseSide, 1) | byte(offFormation_, 2) |
                      byte(defFormation_, 3) | byte(offLabels_, 4) | byte(defLabels_, 5);
    key[kSidesWord + 1] = byte(method_, 0) | byte(cornerMatch_, 1) | byte(teRatingMinimum_, 2) |
                          byte(teAverageMinimum_, 3) | byte(rotate_, 4) |
                          byte(c_.CornerbacksSwapped[s.DefenseSide] != 0, 5) | byte(planned, 6);
    // Two values are keyed as the pairing comes to read them, so that a call
    // after a change it never reads still finds its pairing: a zone has its
    // deep count change put to 0 before anything reads it, and the free
    // safety kept from the call before counts only when the plan's does not
    // take his place (the backs blitzing as the pairing counts them).
    const int freeSafety = planned != 0 && db_ - blitzingBacks >= 4 ? planned : c_.FreeSafetySlot;
    key[kSidesWord + 2] = Halves(freeSafety, def.CoverageKind.Is("ZONE") ? 0 : def.DeepCountAdjust);
    const int flags = (def.RunSupport != 0 ? 1 : 0) | (off.TeWideFlags[1] == 1 ? 2 : 0) |
                      (off.TeWideFlags[2] == 1 ? 4 : 0) | (off.RbWideFlags[1] == 1 ? 8 : 0) |
                      (off.RbWideFlags[2] == 1 ? 16 : 0);
    key[kSidesWord + 3] = Halves(flags, def.QBSpy[s.DefenseSide]);
    key[kSidesWord + 4] = Halves(off.TeWidePlayers[1], off.TeWidePlayers[2]);
    key[kSidesWord + 5] = Halves(off.RbWidePlayers[1], off.RbWidePlayers[2]);
    static_assert(kSidesWord + 6 == std::tuple_size_v<MemoKey>);
    return true;
  }

  // The word of the sides and the formations and the word of the last
  // defenders with the blitzes are tested first: a ring holds one defence's
  // pairings, and the formations and the blitzes are what most often set
  // two of its snaps apart.
  static bool SameKey(const MemoKey& kept, const MemoKey& key) {
    if (((kept[kSidesWord] ^ key[kSidesWord]) | (kept[kDefendersWord + 1] ^ key[kDefendersWord + 1])) != 0)
      return false;
    return SameWholeKey(kept, key);
  }
  // Out of line: the ring's walk is laid out memo by memo, and with each
  // memo's whole compare between two first tests it fetched some two lines
  // of code a memo; few memos pass the first test.
  [[gnu::noinline]] static bool SameWholeKey(const MemoKey& kept, const MemoKey& key) {
    std::uint64_t differ = 0;
    for (std::size_t k = 0; k < key.size(); ++k) differ |= kept[k] ^ key[k];
    return differ == 0;
  }
  static constexpr std::size_t kRunWord = 0;
  static constexpr std::size_t kReceiversWord = 1;
  static constexpr std::size_t kDefendersWord = 2;
  static constexpr std::size_t kSidesWord = 4;

  // Every pairing writes the same fields; the cover men are kept by receiver
  // slot, as they stand at the end, so a man in two slots keeps his last.
  void GiveBack(const PassCoverageMemo& m) {
    auto& cover = g_.snap.CoverageAssignment;
    cover.fill(0);
    for (int i = 1; i <= kReceiverSlotCount; ++i) cover[Receiver(i)] = m.coverMen[static_cast<std::size_t>(i)];
    c_.CoverageReceiverOrder = m.receiverOrder;
    c_.CoverageReceiverKeys = m.receiverKeys;
    c_.DeepReservedSlots = m.deepReservedSlots;
    c_.FreeSafetySlot = m.freeSafetySlot;
    c_.BlitzingBackCount = m.blitzingBackCount;
    c_.DefaultDeepCount = m.defaultDeepCount;
    c_.SpareBackCount = m.spareBackCount;
    c_.FreeBackCount = m.freeBackCount;
    c_.BackCoverNeed = m.backCoverNeed;
    g_.defense.DeepCountAdjust = m.deepCountAdjust;
  }

  void Keep(const MemoKey& key, PassCoverageMemo& m) const {
    m.doublesCounted = false;
    m.key = key;
    for (int i = 1; i <= kReceiverSlotCount; ++i)
      m.coverMen[static_cast<std::size_t>(i)] = g_.snap.CoverageAssignment[Receiver(i)];
    m.receiverOrder = c_.CoverageReceiverOrder;
    m.receiverKeys = c_.CoverageReceiverKeys;
    m.deepReservedSlots = c_.DeepReservedSlots;
    m.freeSafetySlot = c_.FreeSafetySlot;
    m.blitzingBackCount = c_.BlitzingBackCount;
    m.defaultDeepCount = c_.DefaultDeepCount;
    m.spareBackCount = c_.SpareBackCount;
    m.freeBackCount = c_.FreeBackCount;
    m.backCoverNeed = c_.BackCoverNeed;
    m.deepCountAdjust = g_.defense.DeepCountAdjust;
  }

  // Out of line: most calls find their pairing kept, and the path that
  // gives it back then stays a short run of code.
  [[gnu::noinline]] void Work() {
    upgraded_ = {};
    receivers_ = {};
    corners_ = {};
    safeties_ = {};
    linebackers_ = {};
    used_ = {};
    g_.snap.CoverageAssignment.fill(0);
    c_.DeepReservedSlots.fill(0);
    c_.CoverageReceiverOrder.fill(0);
    c_.CoverageReceiverKeys.fill(0);

    Classify();
    CountDeep();
    SettleFreeSafety();
    ReserveDeep();
    if (!ReceiverKeys()) return;
    DropFreeSafetyWhenBacksAreNeeded();
    BuildDefenderLists();
    Assign();
    CountBacks();
    if (rotate_) CoverOpenReceivers();
  }

  void Repair() {
    auto& def = g_.defense;
    if (def.DefenseFormation < 1 || def.DefenseFormation > kDefenseFormationCount) {
      const int base = defPlan_.BaseDefenseFormation;
      def.DefenseFormation = base >= 1 && base <= kDefenseFormationCount ? base : 1;
    }
    auto& off = g_.offense;
    // A formation past the last one has no lineup to read: it is put right
    // the same way as a missing one.
    if (off.OffenseFormation < 1 || off.OffenseFormation > kOffenseFormationCount) {
      off.OffenseFormation = 1;
      off.OffenseAlignment = 0;
      const int backs = kFormationTables.formationRBCount[OffenseLabelFormation(1)];
      if (backs == 2) off.OffenseAlignment = offPlan_.DefaultTwoBackSet;
      if (backs == 3 && offPlan_.AlwaysUseWishbone != 0) off.OffenseAlignment = kPassCoverageWishboneAlignment;
    }
  }

  // The formations whose labels apply (the repair has put the called ones
  // inside the tables).
  int OffenseLabelFormation(int formation) const { return EffectiveOffenseFormationOf(offense_, formation); }
  int DefenseLabelFormation(int formation) const { return EffectiveDefenseFormationOf(defense_, formation); }

  int Receiver(int slot) const { return (*offLineup_)[slot]; }
  int Defender(int slot) const { return (*defLineup_)[slot]; }
  PassCoverageReceiverLabel OffenseLabel(int slot) const { return kPassCoverageReceiverLabels[offLabels_][slot]; }
  PassCoverageSlotKind DefenseSlotKind(int slot) const { return kPassCoverageSlotKinds[defLabels_][slot]; }
  bool Blitzes(int slot) const {
    const int d = Defender(slot);
    return anyBlitz_ && d > 0 && g_.defense.BlitzFlags[d] == 1;
  }
  int PassDefense(int slot) const { return defense_.players[Defender(slot)].ratings.passDefenseRating; }
  int PassRush(int slot) const { return defense_.players[Defender(slot)].ratings.passRushRating; }
  int Catching(int player) const { return offense_.players[player].ratings.receivingRating; }
  double Yards(int player) const { return offense_.players[player].realSeason.receivingYards; }
  double Catches(int player) const { return offense_.players[player].realSeason.receptions; }
  double YardsPerCatch(int player) const { return Catches(player) > 0 ? Yards(player) / Catches(player) : 0; }
  int& CoverClass(int player) { return c_.ReceiverCoverClass[g_.situation.OffenseSide][player]; }
  bool IsBackSlot(int slot) const { return slot > dl_ + lb_; }

  double Metric(int player) const {
    switch (method_) {
      case 0:
        return Catching(player);
      case 1:
        return YardsPerCatch(player);
      case 3:
        return Catching(player) + YardsPerCatch(player) / 4.5;
      case 4:
        return Catching(player) + YardsPerCatch(player) / 1.5;
      default:
        return Catching(player) + YardsPerCatch(player) / 3;
    }
  }

  bool PassesTightEndMinimums(int player) const {
    return Catching(player) >= teRatingMinimum_ && Yards(player) / (Catches(player) + 0.01) >= teAverageMinimum_;
  }

  void Classify() {
    for (int i = 1; i <= kReceiverSlotCount; ++i) {
      const int p = Receiver(i);
      if (p == 0) continue;
      int& cls = CoverClass(p);
      if (cls >= kCoverClassCorner && cls <= kCoverClassLinebacker) continue;
      const PassCoverageReceiverLabel label = OffenseLabel(i);
      const int rating = Catching(p);
      const double perTry = Yards(p) / (Catches(p) + 1);
      const bool safetyBack =
          (rating > 8 && perTry >= 9) || (rating > 6 && perTry >= 10) || (rating > 4 && perTry >= 11);
      if (label == kPassCoverageRunningBack || label == kPassCoverageHalfback) {
        cls = safetyBack ? kCoverClassSafety : kCoverClassLinebacker;
        const int down = g_.situation.Down;
        const int toGo = g_.situation.YardsToGo;
        if (((cls != kCoverClassLinebacker && toGo > 10) || (down > 2 && toGo > 4) || (down > 1 && toGo > 9)) &&
            perTry < 10)
          cls = kCoverClassLinebacker;
        if (draws_.Roll(2) == 1) cls = kCoverClassLinebacker;
      } else if (label == kPassCoverageBackReceiver) {
        cls = safetyBack ? kCoverClassSafety : kCoverClassLinebacker;
        if ((rating > 6 && perTry >= 11) || (rating > 5 && perTry >= 12) || (rating > 4 && perTry >= 13))
          cls = kCoverClassCorner;
      } else if (label == kPassCoverageWideReceiver) {
        cls = kCoverClassCorner;
      } else if (label == kPassCoverageTightEnd) {
        cls = PassesTightEndMinimums(p) ? kCoverClassCorner : kCoverClassSafety;
      } else {
        cls = rating > 6 ? kCoverClassCorner : kCoverClassSafety;
      }
    }
  }

  int ClassAt(int slot) {
    const int p = Receiver(slot);
    return p == 0 ? 0 : CoverClass(p);
  }

  void CountDeep() {
    c_.BlitzingBackCount = 0;
    for (int s = dl_ + lb_ + 1; s <= kFormationSlotCount; ++s)
      if (Blitzes(s)) ++c_.BlitzingBackCount;

    int deep = db_ - wr_ - te_ - c_.BlitzingBackCount;
    for (int i = 1; i <= kReceiverSlotCount; ++i) {
      if (OffenseLabel(i) == kPassCoverageTightEnd && ClassAt(i) == kCoverClassLinebacker) ++deep;
      if (OffenseLabel(i) == kPassCoverageRunningBack && ClassAt(i) != kCoverClassLinebacker) --deep;
    }
    if (dl_ == 5) deep -= 1;
    if (dl_ == 6) deep -= 2;
    if (dl_ == 4 && db_ == 5) deep = std::min(deep, 2);
    c_.DefaultDeepCount = std::max(deep, 0);

    // Stands until the backs are counted after the assignment; a lineup with
    // an empty receiver slot stops before that and leaves this one.
    int spare = db_ - wr_ - c_.BlitzingBackCount;
    if (dl_ == 5) spare -= 1;
    if (dl_ == 6) spare -= 2;
    if (dl_ == 4) spare = std::min(spare, 2);
    c_.SpareBackCount = spare;

    if (g_.defense.CoverageKind.Is("ZONE")) g_.defense.DeepCountAdjust = 0;

    c_.BackCoverNeed = 0;
    for (int i = 1; i <= kReceiverSlotCount; ++i) {
      const int cls = ClassAt(i);
      if (cls == kCoverClassCorner || cls == kCoverClassSafety) ++c_.BackCoverNeed;
    }
    if (g_.defense.DeepCountAdjust > 0) c_.BackCoverNeed -= g_.defense.DeepCountAdjust;
  }

  void SettleFreeSafety() {
    const int planned = defFormation_ >= 1 && defFormation_ <= kDefenseFormationCount
                            ? defPlan_.FreeSafetySlotByFormation[defFormation_ - 1]
                            : 0;
    if (planned != 0 && db_ - c_.BlitzingBackCount >= 4) c_.FreeSafetySlot = planned;
    if (c_.FreeSafetySlot < 0 || c_.FreeSafetySlot > kFormationSlotCount) c_.FreeSafetySlot = 0;
    if ((c_.FreeSafetySlot != 0 && Blitzes(c_.FreeSafetySlot)) || db_ < 4) c_.FreeSafetySlot = 0;
  }

  // Made after the deep backs are held back and the fewer-deep receivers
  // raised, so both count: the free safety may already be held deep.
  void DropFreeSafetyWhenBacksAreNeeded() {
    if (c_.BackCoverNeed >= db_ - c_.BlitzingBackCount) c_.FreeSafetySlot = 0;
  }

  bool RunSupportOn() const { return g_.defense.RunSupport != 0; }

  void ReserveDeep() {
    int deep = c_.DefaultDeepCount + g_.defense.DeepCountAdjust;
    if (db_ == 7) deep = std::min(deep, 2);
    if (deep > 0) {
      if (!RunSupportOn()) {
        c_.DeepReservedSlots[c_.FreeSafetySlot] = 1;
        --deep;
      }
      for (; deep > 0; --deep) {
        int best = 0;
        int bestRating = 0;
        for (int s = dl_ + lb_ + 1; s <= kFormationSlotCount; ++s) {
          if (c_.DeepReservedSlots[s] != 0 || Defender(s) == 0 || Blitzes(s)) continue;
          if (!DefenseSlotKind(s).deep) continue;
          if (RunSupportOn() && s == c_.FreeSafetySlot) continue;
          // Equal ratings go to the later slot.
          if (PassDefense(s) < kDeepRatingCeiling && (best == 0 || PassDefense(s) <= bestRating)) {
            best = s;
            bestRating = PassDefense(s);
          }
        }
        if (best != 0) c_.DeepReservedSlots[best] = 1;
      }
    }

    for (int n = 0; n < -g_.defense.DeepCountAdjust; ++n) {
      int best = 0;
      int bestRating = 0;
      for (int i = 1; i <= kReceiverSlotCount; ++i) {
        if (upgraded_[i] || ClassAt(i) != kCoverClassLinebacker) continue;
        if (Catching(Receiver(i)) > bestRating) {
          best = i;
          bestRating = Catching(Receiver(i));
        }
      }
      if (best == 0) continue;
      upgraded_[best] = true;
      ++c_.BackCoverNeed;
    }
  }

  // False when a receiver slot is empty, which leaves everyone uncovered.
  bool ReceiverKeys() {
    for (int i = 1; i <= kReceiverSlotCount; ++i) {
      const int p = Receiver(i);
      c_.CoverageReceiverOrder[i] = p;
      if (p == 0) return false;
      PassCoverageReceiverLabel label = OffenseLabel(i);
      if (label == kPassCoverageTightEnd && PassesTightEndMinimums(p)) label = kPassCoverageWideReceiver;
      const bool tightEnd = label == kPassCoverageTightEnd;
      int key = 0;
      int base = -1;
      if (label == kPassCoverageWideReceiver) base = 300;
      if (tightEnd) base = 200;
      if (label == kPassCoverageRunningBack) base = 100;
      if (base >= 0) key = RoundHalfToEven(Metric(p) + base);
      if (tightEnd || label == kPassCoverageRunningBack) {
        for (int choice = 1; choice <= 2; ++choice) {
          const auto& flags = tightEnd ? g_.offense.TeWideFlags : g_.offense.RbWideFlags;
          const auto& players = tightEnd ? g_.offense.TeWidePlayers : g_.offense.RbWidePlayers;
          if (flags[choice] == 1 && players[choice] == p) key += 100;
        }
      }
      if (label == kPassCoverageWideReceiver && cornerMatch_) {
        if (i == wr_ + 1) key += 20000;
        if (i == wr_ + 2) key += 10000;
      }
      int band = 0;
      switch (CoverClass(p)) {
        case kCoverClassCorner:
          band = kCornerBand;
          break;
        case kCoverClassSafety:
          band = kSafetyBand;
          break;
        case kCoverClassLinebacker:
          band = kLinebackerBand;
          break;
        default:
          break;
      }
      if (upgraded_[i] && band < kSafetyBand) band = kSafetyBand;
      receivers_[i] = {i, p, key + band};
      c_.CoverageReceiverKeys[i] = key + band;
    }
    return true;
  }

  void BuildDefenderLists() {
    // Each list takes its slots in order; none reads another's.
    const PassCoverageFormationLists& lists = kPassCoverageLists[defLabels_];
    int corners = 0;
    for (int n = 0; n < lists.corners.count; ++n) {
      const int s = lists.corners.slots[static_cast<std::size_t>(n)];
      if (c_.DeepReservedSlots[s] != 0) continue;
      int key = PassDefense(s) + kCornerBand;
      if (cornerMatch_ && s == dl_ + lb_ + 1) key += 20000;
      if (cornerMatch_ && s == dl_ + lb_ + 2) key += 10000;
      if (s == c_.FreeSafetySlot) key -= 100;
      if (corners < kListLength) corners_[++corners] = {s, Defender(s), key};
    }
    int safeties = 0;
    for (int n = 0; n < lists.safeties.count; ++n) {
      const int s = lists.safeties.slots[static_cast<std::size_t>(n)];
      if (c_.DeepReservedSlots[s] != 0) continue;
      Entry e{s, Defender(s), PassDefense(s) + kSafetyBand};
      if (s == c_.FreeSafetySlot) e.key -= 100;
      if (rotate_ && Blitzes(s)) e = {};
      if (safeties < kListLength) safeties_[++safeties] = e;
    }
    int backers = 0;
    for (int n = 0; n < lists.linebackers.count; ++n) {
      const int s = lists.linebackers.slots[static_cast<std::size_t>(n)];
      if (c_.DeepReservedSlots[s] != 0) continue;
      Entry e{s, Defender(s), std::max(0, RoundHalfToEven(3.0 * PassDefense(s) - PassRush(s) / 2.0)) + kLinebackerBand};
      if (lb_ == 3 && s == dl_ + 2) e.key -= 2;
      if (rotate_ && Blitzes(s)) e = {};
      if (backers < kListLength) linebackers_[++backers] = e;
    }
    if ((g_.defense.DeepCountAdjust <= -1 && c_.FreeSafetySlot == kFormationSlotCount) || c_.BackCoverNeed >= db_)
      c_.FreeSafetySlot = 0;

    ExchangeSort<kReceiverSlotCount>(receivers_);
    for (int k = 1; k <= kReceiverSlotCount; ++k) {
      c_.CoverageReceiverOrder[k] = receivers_[k].player;
      c_.CoverageReceiverKeys[k] = receivers_[k].key;
    }
    ExchangeSortFilled(corners_, corners);
    if (c_.CornerbacksSwapped[g_.situation.DefenseSide] != 0 && defFormation_ != 13 && defFormation_ != 16)
      std::swap(corners_[1], corners_[2]);
    ExchangeSortFilled(safeties_, safeties);
    ExchangeSortFilled(linebackers_, backers);
  }

  bool Free(const Entry& e) const { return e.slot != 0 && !used_[e.slot]; }
  bool IsFreeSafety(const Entry& e) const { return c_.FreeSafetySlot != 0 && e.slot == c_.FreeSafetySlot; }
  bool IsSpy(const Entry& e) const {
    const int spy = g_.defense.QBSpy[g_.situation.DefenseSide];
    return spy != 0 && e.player == spy;
  }

  template <class Accept>
  int FirstFree(const DefenderList& list, Accept accept) const {
    for (int e = 1; e <= kListLength; ++e)
      if (Free(list[e]) && accept(list[e])) return list[e].slot;
    return 0;
  }

  int FreeSafetyCover() const {
    return FirstFree(safeties_, [&](const Entry& e) { return !IsFreeSafety(e); });
  }
  int LinebackerCover() const {
    return FirstFree(linebackers_, [&](const Entry& e) { return !IsSpy(e); });
  }

  int CornerFor(int order) const {
    const int firstCorner = dl_ + lb_ + 1;
    for (int e = 1; e <= kListLength; ++e) {
      const Entry& entry = corners_[e];
      if (e <= 2 && IsFreeSafety(entry)) return 0;
      if (rotate_ && order == e && e <= 2 && Blitzes(firstCorner + e - 1)) return 0;
      if (Free(entry) && !IsFreeSafety(entry) && (!Blitzes(entry.slot) || !rotate_)) return entry.slot;
    }
    return 0;
  }

  void Assign() {
    for (int k = 1; k <= kReceiverSlotCount; ++k) {
      const Entry& receiver = receivers_[k];
      int slot = 0;
      if (receiver.key >= kCornerBand) {
        slot = CornerFor(k);
        if (slot == 0) slot = FreeSafetyCover();
        if (slot == 0) slot = LinebackerCover();
      } else if (receiver.key >= kSafetyBand) {
        slot = FirstFree(safeties_, [&](const Entry& e) { return !IsFreeSafety(e) && (!Blitzes(e.slot) || !rotate_); });
        if (slot == 0) slot = FirstFree(corners_, [&](const Entry& e) { return !Blitzes(e.slot); });
        if (slot == 0) slot = LinebackerCover();
      } else if (receiver.key >= kLinebackerBand) {
        slot = LinebackerCover();
        if (slot == 0) slot = FreeSafetyCover();
        if (slot == 0) slot = FirstFree(corners_, [&](const Entry& e) { return !Blitzes(e.slot) && !IsFreeSafety(e); });
      }
      if (slot == 0) continue;
      used_[slot] = true;
      g_.snap.CoverageAssignment[receiver.player] = Defender(slot);
    }
  }

  // The receivers' cover men as the pairing stands, read once for all the
  // backs asked about; an empty receiver slot leaves -1, which no back is.
  std::array<int, kReceiverSlotCount> CoverMen() const {
    std::array<int, kReceiverSlotCount> men{};
    for (int i = 1; i <= kReceiverSlotCount; ++i) {
      const int p = Receiver(i);
      men[static_cast<std::size_t>(i - 1)] = p != 0 ? g_.snap.CoverageAssignment[p] : -1;
    }
    return men;
  }

  bool CoversAnyone(const std::array<int, kReceiverSlotCount>& coverMen, int slot) const {
    const int d = Defender(slot);
    for (const int coverMan : coverMen)
      if (coverMan == d) return true;
    return false;
  }

  void CountBacks() {
    c_.SpareBackCount = std::clamp(db_ - wr_ - c_.BlitzingBackCount, 0, 3);
    c_.FreeBackCount = 0;
    const std::array<int, kReceiverSlotCount> coverMen = CoverMen();
    for (int s = dl_ + lb_ + 1; s <= kFormationSlotCount; ++s) {
      if (Defender(s) == 0 || Blitzes(s) || CoversAnyone(coverMen, s)) continue;
      if (RunSupportOn() && s == c_.FreeSafetySlot) continue;
      ++c_.FreeBackCount;
    }
  }

  int& CoverOf(int slot) { return g_.snap.CoverageAssignment[Receiver(slot)]; }

  // A receiver nobody covers has player 0: no rating.
  int PassDefenseOfPlayer(int player) const { return defense_.players.OrNone(player).ratings.passDefenseRating; }

  void CoverOpenReceivers() {
    for (int pass = 1; pass <= 3; ++pass) {
      int open = 0;
      for (int i = 1; i <= kReceiverSlotCount && open == 0; ++i)
        if (CoverOf(i) == 0) open = i;
      if (open == 0) return;
      int best = 0;
      int bestRating = kSpareRatingCeiling;
      const std::array<int, kReceiverSlotCount> coverMen = CoverMen();
      for (int s = dl_ + lb_ + 1; s <= kFormationSlotCount; ++s) {
        if (Defender(s) == 0 || Blitzes(s) || CoversAnyone(coverMen, s)) continue;
        if (pass <= 2 && s == c_.FreeSafetySlot) continue;
        if (PassDefense(s) < bestRating) {
          best = s;
          bestRating = PassDefense(s);
        }
      }
      if (best == 0) continue;
      CoverOf(open) = Defender(best);
      c_.FreeBackCount = std::max(c_.FreeBackCount - 1, 0);
      if (g_.situation.CoachControl[g_.situation.DefenseSide] == 'H' && show_) show_(g_);
      if (OffenseLabel(open) == kPassCoverageRunningBack && kFormationTables.formationRBCount[offLabels_] == 2) {
        const int first = CoverOf(1);
        const int second = CoverOf(2);
        if (Metric(Receiver(2)) < Metric(Receiver(1)) && PassDefenseOfPlayer(first) < PassDefenseOfPlayer(second))
          std::swap(CoverOf(1), CoverOf(2));
      }
    }
  }

  Game& g_;
  PassCoverage& c_;
  FormulaDraws& draws_;
  const ShowManCoverageLabels& show_;
  const PlaySide& offense_;
  const PlaySide& defense_;
  const TeamGamePlan& offPlan_;
  const TeamGamePlan& defPlan_;
  int offFormation_ = 1;
  int defFormation_ = 1;
  // The two lineups of the called formations: the pairing reads a slot's man
  // some hundred times, and held as pointers they stay in place across the
  // many stores of ints it makes, where the formations' numbers are reloaded.
  const FormationLineup* offLineup_ = nullptr;
  const FormationLineup* defLineup_ = nullptr;
  int offLabels_ = 1;
  int defLabels_ = 1;
  int dl_ = 0;
  int lb_ = 0;
  int db_ = 0;
  int wr_ = 0;
  int te_ = 0;
  int method_ = 2;
  int teRatingMinimum_ = kDefaultTightEndCoverRating;
  int teAverageMinimum_ = kDefaultTightEndCoverAverage;
  bool rotate_ = false;
  bool cornerMatch_ = false;
  // False once the key has found no man's blitz flag set; until then, and
  // for a call that is not kept, each man's flag is read.
  bool anyBlitz_ = true;
  // A builder runs once: its marks and lists are cleared when the pairing
  // is worked out, and filled from the front.
  std::array<bool, kReceiverSlotCount + 1> upgraded_;
  std::array<Entry, kReceiverSlotCount + 1> receivers_;
  DefenderList corners_;
  DefenderList safeties_;
  DefenderList linebackers_;
  std::array<bool, kFormationSlotCount + 1> used_;
};

}  // namespace

void ResetReceiverCoverClasses(PassCoverage& coverage) {
  for (auto& side : coverage.ReceiverCoverClass) side.fill(kCoverClassUnset);
}

void AssignPassCoverage(Game& game, FormulaDraws& draws, const ShowManCoverageLabels& showLabels) {
  if (game.situation.OffenseSide == 0 || game.situation.DefenseSide == 0) return;
  CoverageBuilder(game, game.coverage, draws, showLabels).Run();
}

void AssignPassCoverageAndCountDoubles(Game& game, FormulaDraws& draws) {
  if (game.situation.OffenseSide == 0 || game.situation.DefenseSide == 0) return CountDoubleCoverageDefenders(game);
  const ShowManCoverageLabels none;
  PassCoverageMemo* memo = CoverageBuilder(game, game.coverage, draws, none).Run();
  // A zone doubles nobody, and its pairing's key may be a man coverage's:
  // only a man coverage's count is kept with the pairing. Everything else
  // the count reads is the pairing's key or what the pairing gives back.
  if (memo == nullptr || game.defense.CoverageKind.Is("ZONE")) return CountDoubleCoverageDefenders(game);
  PassCoverage& c = game.coverage;
  if (memo->doublesCounted) {
    c.FreeDefensiveBacks = memo->freeDefensiveBacks;
    c.FreeLinebackers = memo->freeLinebackers;
    return;
  }
  CountDoubleCoverageDefenders(game);
  memo->doublesCounted = true;
  memo->freeDefensiveBacks = c.FreeDefensiveBacks;
  memo->freeLinebackers = c.FreeLinebackers;
}

void CountDoubleCoverageDefenders(Game& game) {
  constexpr int kMostFree = 2;
  constexpr int kBaseFormations = 3;
  constexpr int kMostDownLinemen = 4;
  PassCoverage& c = game.coverage;
  c.FreeDefensiveBacks = 0;
  c.FreeLinebackers = 0;
  // A zone doubles nobody, and a good share of snaps play one: asked first.
  if (game.defense.CoverageKind.Is("ZONE")) return;
  const PlaySide& defense = game.Defense();
  const PlaySide& offense = game.Offense();
  const int formation = std::clamp(game.defense.DefenseFormation, 1, kDefenseFormationCount);
  const int offFormation = std::clamp(game.offense.OffenseFormation, 1, kOffenseFormationCount);
  const int labels = EffectiveDefenseFormationOf(defense, formation);
  const int dl = kFormationTables.formationDLCount[labels];
  const int lb = kFormationTables.formationLBCount[labels];
  if (formation > kBaseFormations && dl > kMostDownLinemen) return;

  // A slot is taken when its man covers a receiver, blitzes, or is nobody
  // (man 0): each is marked in the slot's bit, and the free men behind the
  // line and among the linebackers are counted from the bits at once. Which
  // man is free follows the snap's blitz and cover men, no pattern a branch
  // could learn, and a test for each slot cost as much again as its reads.
  const FormationLineup& lineup = defense.defenseLineups[formation];
  const LineupMen men(lineup);
  std::uint32_t taken = men.SlotsOf(0);
  // An empty receiver slot stands for man 0, marked already, and so does a
  // number past what a byte holds, which is no lineup's man.
  for (int i = 1; i <= kReceiverSlotCount; ++i) {
    const int receiver = offense.offenseLineups[offFormation][i];
    const int coverMan = game.snap.CoverageAssignment[receiver];
    taken |= men.SlotsOf(receiver != 0 && static_cast<unsigned>(coverMan) <= 0xFF ? coverMan : 0);
  }
  // Most snaps send nobody: then no man's flag is read. A lineup's man is a
  // player slot, within the flags. A kept loop: laid out in copies for each
  // count of linemen, its code would mostly go unread.
  const BySlot<int>& blitzFlags = game.defense.BlitzFlags;
  if (AnyBlitzFlagSet(blitzFlags)) {
#pragma GCC unroll 1
    for (int slot = dl + 1; slot <= kFormationSlotCount; ++slot)
      taken |= static_cast<std::uint32_t>(blitzFlags[lineup[slot]] == 1) << slot;
  }
  // The free safety helps nobody while he supports the run.
  if (game.defense.RunSupport != 0) {
    const int safety = c.FreeSafetySlot;
    if (safety > dl && safety <= kFormationSlotCount) taken |= std::uint32_t{1} << safety;
  }
  const std::uint32_t backSlots = SlotsPast(dl + lb);
  const std::uint32_t linebackerSlots = SlotsPast(dl) & ~backSlots;
  const int freeBacks = BitCount(~taken & backSlots);
  const int freeLinebackers = BitCount(~taken & linebackerSlots);
  c.FreeDefensiveBacks = std::min(freeBacks, kMostFree);
  c.FreeLinebackers = std::min(freeLinebackers, kMostFree - c.FreeDefensiveBacks);
}

}  // namespace fb
