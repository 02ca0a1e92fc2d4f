#include "roster/EffectiveRatings.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/HalfEvenRounding.h"
#include "platform/TextTrim.h"
#include "roster/FormationFit.h"
#include "roster/LineupAutofill.h"
#include "store/FormationLineups.h"
#include "store/PositionWord.h"
#include "store/StoredRatingsWord.h"

namespace fb {

namespace {

// std::floor for the few-digit figures a rating forms: the baseline
// instruction set has no rounding instruction, and the library's inline
// sequence guards magnitudes no rating reaches. Truncation moved down for a
// negative fraction is the same number for every |x| < 2^63 (but -0, which
// comes out +0: every figure ends as a whole number, where the two are one).
double FloorOf(double x) {
  const auto t = static_cast<double>(static_cast<std::int64_t>(x));
  return t > x ? t - 1 : t;
}

// Effective ratings round halves up; the formation sums, kept as whole
// numbers, round halves to even.
double RoundUp(double x) { return FloorOf(x + 0.5); }

constexpr double kTiredFactor = 0.8;
constexpr double kOutOfPositionFactor = 0.75;
constexpr int kCenterSlot = 9;
constexpr int kZoneLimit = 10;

// Codes are a few letters, compared for every player rated: in place, not
// through a library call per code.
bool RatingSameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k)
    if (a[k] != b[k]) return false;
  return true;
}

bool EffectiveRatingsIsOneOf(std::string_view code, std::initializer_list<std::string_view> codes) {
  for (const std::string_view c : codes)
    if (RatingSameWord(code, c)) return true;
  return false;
}

bool IsHurtOrTired(const PlaySide& side, int playerSlot, const EffectiveRatingContext& context) {
  return side.playsOut[playerSlot] > 0 || (context.playerWindowShown && context.playingTiredChecked);
}

std::string_view DefenseLabel(int formation, int slot) {
  if (formation < 0 || formation > kDefenseFormationCount || slot < 1 || slot > kFormationSlotCount) return {};
  return kFormationTables.defenseSlotPositions[formation][slot];
}

std::string_view OffenseLabel(int formation, int slot) {
  if (formation < 0 || formation > kOffenseFormationCount || slot < 1 || slot > kFormationSlotCount) return {};
  return kFormationTables.offenseSlotPositions[formation][slot];
}

// Where a defensive slot lies in its formation: the groups always run line,
// linebackers, backs from slot 1. A formation out of range has no groups.
enum class DefenseGroup { Line, Linebacker, Back };

DefenseGroup EffectiveRatingsGroupOf(int formation, int slot) {
  if (formation < 0 || formation > kDefenseFormationCount) return DefenseGroup::Back;
  const int line = kFormationTables.formationDLCount[formation];
  const int linebackers = kFormationTables.formationLBCount[formation];
  if (slot <= line) return DefenseGroup::Line;
  if (slot <= line + linebackers) return DefenseGroup::Linebacker;
  return DefenseGroup::Back;
}

struct DefenseValues {
  double rd = 0;
  double pd = 0;
  double pr = 0;
};

// The cost of standing outside his own position group, by the group he
// comes from and the slot he stands at.
void ApplyOutOfPosition(DefenseValues& v, std::string_view d, std::string_view label, DefenseGroup group) {
  v.rd = RoundUp(kOutOfPositionFactor * v.rd);
  v.pd = RoundUp(kOutOfPositionFactor * v.pd);
  if (EffectiveRatingsIsOneOf(label, {"DE", "DT", "DL"})) v.pd = 0;

  if (EffectiveRatingsIsOneOf(d, {"DL", "DE", "DT"})) {
    if (group != DefenseGroup::Line) {
      v.rd = FloorOf(0.7 * v.rd) - 1;
      if (d == "DE" && label == "OLB") v.rd += 1;
      v.pr -= 1;
    }
    if (group == DefenseGroup::Back) {
      v.rd -= 3;
      v.pr -= 2;
      v.pr = std::min(v.pr, 2.0);
      v.rd = std::min(v.rd, 2.0);
    }
    if (d == "DE" && label == "DT") v.pr -= 1;
  } else if (EffectiveRatingsIsOneOf(d, {"DE-LB", "ILB", "OLB", "LB"})) {
    if (d == "OLB" && label == "DE") v.rd += 1;
    if (d == "OLB" && label == "ILB" && v.rd >= 5 && v.pd + v.pr <= 3) v.rd += 1;
    if (group == DefenseGroup::Back) {
      v.rd -= 2;
      v.pr -= 2;
      v.pd -= 2;
      v.pr = std::min(v.pr, 2.0);
      v.rd = std::min(v.rd, 2.0);
    }
    if (group == DefenseGroup::Line) v.rd -= 1;
    if (d == "OLB" && label == "ILB") v.pr -= 1;
  } else if (EffectiveRatingsIsOneOf(d, {"S", "CB", "DB"})) {
    if (group != DefenseGroup::Back) v.pd = RoundUp(kOutOfPositionFactor * v.pd) - 1;
    if (group == DefenseGroup::Line) v.rd -= 1;
  }

  v.rd = std::max(v.rd, 0.0);
  v.pd = std::max(v.pd, 0.0);
  v.pr = std::max(v.pr, 0.0);
}

// How much a lineman's or outside linebacker's run defence guards each
// direction, by his slot and the formation's line count.
struct DirectionWeights {
  double left;
  double middle;
  double right;
};

constexpr DirectionWeights kEndRight{-1, -0.5, 1.5};
constexpr DirectionWeights kEndLeft{1.5, -0.5, -1};
constexpr DirectionWeights kNose{-0.5, 1, -0.5};
constexpr DirectionWeights kTackleLeaningRight{-1.5, 1, 0.5};
constexpr DirectionWeights kTackleLeaningLeft{0.5, 1, -1.5};

constexpr const DirectionWeights* FrontWeights(int slot, int lineCount) {
  switch (slot) {
    case 1:
      return &kEndRight;
    case 2:
      return &kEndLeft;
    case 3:
      if (lineCount == 3 || lineCount == 5) return &kNose;
      if (lineCount == 4) return &kTackleLeaningRight;
      return nullptr;
    case 4:
      if (lineCount == 3) return &kEndRight;
      if (lineCount == 4) return &kTackleLeaningLeft;
      return nullptr;
    case 5:
      return lineCount == 4 ? &kTackleLeaningLeft : nullptr;
    default:
      return nullptr;
  }
}

// The offensive line's share of run blocking toward each direction, slots
// 7 (left tackle) to 11 (right tackle).
constexpr std::array<DirectionWeights, 5> kLineWeights{{
    {1.01, -0.21, -0.8},
    {0.5, 0, -0.5},
    {-0.3, 0.6, -0.3},
    {-0.5, 0, 0.5},
    {-0.8, -0.21, 1.01},
}};
constexpr int kFirstLineSlot = 7;

// Each formation sum is a whole number after every addition. A rating
// rounds some ten thousand sums a game: in line, not through the library's
// nearbyint, and kept as the whole double it rounds to until the formation
// is summed: taken to an int and back at every addition, and stored in the
// side's figures each time, the sum cost twice its addition. The line's
// middle, an int16 in the figures, stays far inside one: a blocker's rating
// is a byte and his weight toward the middle below one.
struct RoundedSum {
  double whole = 0;
  void Add(double value) { whole = RoundHalfToEvenWhole(whole + value); }
  int Value() const { return static_cast<int>(whole); }
};

struct ZoneWeights {
  double shortZone;
  double mediumZone;
  double longZone;
};

constexpr ZoneWeights kSafetyZones{-0.3, -0.1, 0.8};
constexpr ZoneWeights kCornerZones{0.1, 0.3, -0.3};
constexpr ZoneWeights kLinebackerZones{0.3, 0.1, -0.8};

// What a defensive place adds to its formation's directions and zones, by
// the formation's own slot label and line count: every place of every
// formation is summed at each rating, so the tables are read once, when the
// program starts. Chosen at each place, the directions cost a jump through
// a table whose target changed from one place to the next.
struct DefensePlaceRole {
  // A lineman or outside linebacker guards a direction, where his slot
  // and the line count give him one.
  const DirectionWeights* directions = nullptr;
  const ZoneWeights* zones = nullptr;
};

template <std::size_t N>
constexpr auto DefensePlaceRoles(const std::array<std::array<FormationSlotLabel, kFormationSlotCount + 1>, N>& labels,
                                 const std::array<int, N>& lineCounts) {
  std::array<std::array<DefensePlaceRole, kFormationSlotCount + 1>, N> roles{};
  for (std::size_t f = 0; f < N; ++f) {
    for (std::size_t s = 1; s <= kFormationSlotCount; ++s) {
      const FormationSlotLabel& label = labels[f][s];
      DefensePlaceRole& role = roles[f][s];
      if (label == "DE" || label == "DT" || label == "DL" || label == "OLB")
        role.directions = FrontWeights(static_cast<int>(s), lineCounts[f]);
      if (label == "S") role.zones = &kSafetyZones;
      if (label == "CB") role.zones = &kCornerZones;
      if (label == "LB" || label == "ILB" || label == "OLB") role.zones = &kLinebackerZones;
    }
  }
  return roles;
}

const auto kDefensePlaceRoles =
    DefensePlaceRoles(kFormationTables.defenseSlotPositions, kFormationTables.formationDLCount);

bool IsAvailable(const PlaySide& side, int slot) {
  const PlayerBlock& b = side.players[slot];
  return b.player.status != kInactiveListMark && b.player.injuryGames == 0 && side.scheduledRest[slot] == 0 &&
         TrimBlanks(b.depth.injuryStatus).empty() && side.playsOut[slot] == 0;
}

std::string_view LastName(const PlayerRecord& p) {
  const std::string_view full = p.fullName;
  return TrimBlanks(full.substr(0, full.find(',')));
}

void CalculateCoverageUnit(PlaySide& side, bool gameInProgress) {
  FormationRatings& out = side.formationRatings;
  out.CoverageUnitRating = 0;
  out.CoverageUnitNames.clear();
  // The unit takes the best first, each value's men in roster order: the
  // first men of each value the unit could take are listed in one walk of
  // the roster, not one walk a value.
  constexpr int kBestCoverage = 3;
  std::array<std::array<std::uint8_t, kCoverageUnitSize>, kBestCoverage + 1> listed;
  std::array<int, kBestCoverage + 1> counts{};
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    const PlayerBlock& b = side.players[slot];
    const int value = b.profile.coverageRating;
    if (value < 1 || value > kBestCoverage || b.player.teamNumber != side.teamNumber) continue;
    int& count = counts[static_cast<std::size_t>(value)];
    if (count == kCoverageUnitSize) continue;
    if (gameInProgress && !IsAvailable(side, slot)) continue;
    listed[static_cast<std::size_t>(value)][static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(slot);
  }
  int taken = 0;
  for (int value = kBestCoverage; value >= 1; --value) {
    const auto v = static_cast<std::size_t>(value);
    for (int k = 0; k < counts[v] && taken < kCoverageUnitSize; ++k) {
      out.CoverageUnitRating += value;
      if (taken > 0) out.CoverageUnitNames += '-';
      out.CoverageUnitNames += LastName(side.players[listed[v][static_cast<std::size_t>(k)]].player);
      ++taken;
    }
  }
}

// What a back's run blocking is held to at a place, by its label in the
// layout that rated him: a receiver gives at most one, a tight end at least
// one. Read from a table, not by comparing the label at each back: the
// labels follow no pattern from one place to the next, and the comparisons
// missed their guesses.
struct BackBlockBounds {
  int least = std::numeric_limits<int>::min();
  int most = std::numeric_limits<int>::max();
};

constexpr BackBlockBounds BackBlockBoundsOf(const FormationSlotLabel& label) {
  BackBlockBounds bounds;
  if (FormationLabelIs(label, "WR")) bounds.most = 1;
  if (FormationLabelIs(label, "TE")) bounds.least = 1;
  return bounds;
}

constexpr auto kBackBlockBounds = FormationLabelKinds(kFormationTables.offenseSlotPositions, BackBlockBoundsOf);

// `rate(player, slot)` gives ComputeBlockerRatings' answer for the formation.
template <class Rate>
void CalculateOffense(PlaySide& side, int formation, const FormationRatingContext& context, Rate rate) {
  FormationRatings& out = side.formationRatings;
  const int f = formation;
  int runBlock = 0;
  int passBlock = 0;
  RoundedSum left;
  RoundedSum middle;
  RoundedSum right;

  for (int slot = kFirstLineSlot; slot <= kFormationSlotCount; ++slot) {
    const int player = side.offenseLineups[f][slot];
    if (player == 0) continue;
    const EffectiveRatings r = rate(player, slot);
    runBlock += r.EffectiveRunRating;
    passBlock += r.EffectivePassRating;
    const DirectionWeights& w = kLineWeights[slot - kFirstLineSlot];
    left.Add(r.EffectiveRunRating * w.left);
    middle.Add(r.EffectiveRunRating * w.middle);
    right.Add(r.EffectiveRunRating * w.right);
  }
  out.FormationPassBlock[f] = passBlock;
  out.FormationRunBlockLeft[f] = left.Value();
  out.FormationRunBlockMiddle[f] = static_cast<std::int16_t>(middle.Value());
  out.FormationRunBlockRight[f] = right.Value();

  // In the single wing the quarterback lines up as a blocking back too.
  const bool singleWing = side.plan.AlwaysUseSingleWing != 0 && context.offenseAlignment == kSingleWingAlignment;
  const int lastBack = singleWing ? kQuarterbackSlot : 5;
  for (int slot = 1; slot <= lastBack; ++slot) {
    const int player = side.offenseLineups[f][slot];
    if (player == 0) continue;
    const EffectiveRatings r = rate(player, slot);
    int backBlock = r.EffectiveRunRating;
    // A layout past the tables has no labels, as OffenseLabel reads them.
    const int layout = r.slotTableFormation;
    if (layout >= 0 && layout <= kOffenseFormationCount) {
      const BackBlockBounds& bounds = kBackBlockBounds[static_cast<std::size_t>(layout)][static_cast<std::size_t>(slot)];
      backBlock = std::min(std::max(backBlock, bounds.least), bounds.most);
    }
    runBlock += backBlock;
  }
  out.FormationRunBlock[f] = runBlock;
}

// `rate(player, slot, line)` gives ComputeDefenderRatings' answer for the
// formation, where `line` (a std::bool_constant) tells whether the slot is
// among the first `lineSlots`, the layout's line: the line's places and the
// others are walked apart, in order, so each knows which it is.
template <class Rate>
void CalculateDefense(PlaySide& side, int formation, int lineSlots, Rate rate) {
  FormationRatings& out = side.formationRatings;
  const int f = formation;
  int runDefense = 0;
  int passDefense = 0;
  int passRush = 0;
  RoundedSum left;
  RoundedSum middle;
  RoundedSum right;
  RoundedSum shortZone;
  RoundedSum mediumZone;
  RoundedSum longZone;

  const auto place = [&](int slot, auto line) {
    const int player = side.defenseLineups[f][slot];
    if (player == 0) return;
    const EffectiveRatings r = rate(player, slot, line);
    runDefense += r.EffectiveRunRating;
    passDefense += r.EffectivePassRating;
    passRush += r.EffectivePassRush;

    // Directions and zones go by the formation's own slot labels, not the
    // flex layout the slot fit looked at.
    const DefensePlaceRole& role = kDefensePlaceRoles[static_cast<std::size_t>(f)][static_cast<std::size_t>(slot)];
    if (const DirectionWeights* w = role.directions) {
      left.Add(r.EffectiveRunRating * w->left);
      middle.Add(r.EffectiveRunRating * w->middle);
      right.Add(r.EffectiveRunRating * w->right);
    }
    // Coverage depth reads his own pass defence, before any cost of where
    // he stands.
    if (const ZoneWeights* z = role.zones) {
      const double storedPassDefense = side.players[player].ratings.passDefenseRating;
      shortZone.Add(storedPassDefense * z->shortZone);
      mediumZone.Add(storedPassDefense * z->mediumZone);
      longZone.Add(storedPassDefense * z->longZone);
    }
  };
  int slot = 1;
  for (; slot <= std::min(lineSlots, kFormationSlotCount); ++slot) place(slot, std::true_type{});
  for (; slot <= kFormationSlotCount; ++slot) place(slot, std::false_type{});
  out.FormationRunDefense[f] = runDefense;
  out.FormationPassDefense[f] = passDefense;
  out.FormationPassRush[f] = passRush;
  out.FormationDefenseTotal[f] = runDefense + passDefense + passRush;
  out.FormationRunDefenseLeft[f] = left.Value();
  out.FormationRunDefenseMiddle[f] = middle.Value();
  out.FormationRunDefenseRight[f] = right.Value();
  out.FormationShortZone[f] = std::clamp(shortZone.Value(), -kZoneLimit, kZoneLimit);
  out.FormationMediumZone[f] = std::clamp(mediumZone.Value(), -kZoneLimit, kZoneLimit);
  out.FormationLongZone[f] = std::clamp(longZone.Value(), -kZoneLimit, kZoneLimit);
}

// The bits of a formation's key in the ratings' memo besides the men who
// play hurt (bits 1 to 11, by place) and the layout (from bit 12).
constexpr std::uint32_t kMemoKept = 1;
constexpr int kMemoLayoutShift = 12;
constexpr std::uint32_t kMemoWindowShown = 1u << 20;
constexpr std::uint32_t kMemoTiredChecked = 1u << 21;
constexpr std::uint32_t kMemoSingleWing = 1u << 22;

// Whether each man plays hurt, a byte a man, read once a rating: every
// formation's key asks it of its eleven places, some 29 formations a rating,
// where each place read his count of plays to sit out and compared it.
using HurtMen = std::array<std::uint8_t, kMaxPlayerSlot + 1>;
HurtMen HurtMenOf(const PlaySide& side) {
  HurtMen hurt;
  const std::int16_t* playsOut = side.playsOut.data();
  for (std::size_t k = 0; k < hurt.size(); ++k) hurt[k] = static_cast<std::uint8_t>(playsOut[k] > 0);
  return hurt;
}

// False for a lineup with a man past the roster, whom the ratings rate as
// nobody without a look at him: such a formation is rated afresh.
bool MemoKeyOf(const HurtMen& hurtMen, const FormationLineup& lineup, int layout, std::uint32_t settings,
               FormationRatingsMemo::Key& key) {
  key.men = lineup;
  std::uint32_t hurt = 0;
  // An empty place reads element 0, whose answer no figure takes.
  for (int slot = 1; slot <= kFormationSlotCount; ++slot) {
    const int player = lineup[slot];
    if (player > kMaxPlayerSlot) return false;
    hurt |= static_cast<std::uint32_t>(hurtMen[static_cast<std::size_t>(player)]) << slot;
  }
  key.setting = settings | hurt | static_cast<std::uint32_t>(layout) << kMemoLayoutShift;
  return true;
}

}  // namespace

namespace {

// ComputeDefenderRatings past the slot fit: `d` is the man's trimmed
// defensive position and `fit` its answer at the place.
EffectiveRatings RateDefender(const PlaySide& side, int playerSlot, int formationSlot, std::string_view d,
                              const SlotFit& fit, const EffectiveRatingContext& context) {
  EffectiveRatings out;
  const PlayerBlock& block = side.players[playerSlot];
  const PlayerRatingsRecord& stored = block.ratings;

  DefenseValues v{static_cast<double>(stored.runDefenseRating), static_cast<double>(stored.passDefenseRating),
                  static_cast<double>(stored.passRushRating)};
  if (context.alternateRatings != nullptr) {
    const AlternateDefenseRatings& alt = (*context.alternateRatings)[playerSlot];
    v = {static_cast<double>(alt.runDefense), static_cast<double>(alt.passDefense), static_cast<double>(alt.passRush)};
  }

  out.inPosition = fit.inPosition;
  out.slotTableFormation = fit.slotTableFormation;
  const DefenseGroup group = EffectiveRatingsGroupOf(fit.slotTableFormation, formationSlot);
  if (group == DefenseGroup::Line) v.pd = 0;

  if (IsHurtOrTired(side, playerSlot, context)) {
    v.rd *= kTiredFactor;
    v.pd *= kTiredFactor;
    v.pr *= kTiredFactor;
  }

  if (!fit.inPosition) {
    ApplyOutOfPosition(v, d, DefenseLabel(fit.slotTableFormation, formationSlot), group);
    // Away from the line a real defender never rates a flat zero.
    if (group != DefenseGroup::Line) {
      if (v.pd == 0 && stored.passDefenseRating > 1) v.pd = 1;
      if (v.rd == 0 && stored.runDefenseRating > 1) v.rd = 1;
      if (v.pr == 0 && stored.passRushRating != 0) v.pr = 1;
    }
  }

  const int rd = static_cast<int>(RoundUp(v.rd));
  const int pd = static_cast<int>(RoundUp(v.pd));
  const int pr = static_cast<int>(RoundUp(v.pr));
  int td = static_cast<int>(FloorOf(std::max<double>(pd, 0.45 * pr) + 0.85 * rd + 0.5));
  td = std::max({td, rd, pd});
  td = std::min<int>(td, stored.totalDefenseRating);
  out.EffectiveRunRating = rd;
  out.EffectivePassRating = pd;
  out.EffectivePassRush = pr;
  out.EffectiveTotalDefense = td;
  return out;
}

// ComputeBlockerRatings past the slot fit: `o` is the man's trimmed
// offensive position and `fit` its answer at the place.
EffectiveRatings RateBlocker(const PlaySide& side, int playerSlot, int formationSlot, std::string_view o,
                             const SlotFit& fit, const EffectiveRatingContext& context) {
  EffectiveRatings out;
  const PlayerBlock& block = side.players[playerSlot];

  out.inPosition = fit.inPosition;
  out.slotTableFormation = fit.slotTableFormation;
  double rb = block.ratings.runBlockRating;
  double pb = block.ratings.passBlockRating;

  if (IsHurtOrTired(side, playerSlot, context)) {
    rb = FloorOf(kTiredFactor * rb);
    pb = FloorOf(kTiredFactor * pb);
  }

  if (!fit.inPosition) {
    rb = RoundUp(kOutOfPositionFactor * rb);
    pb = RoundUp(kOutOfPositionFactor * pb);
    double penalty = 0;
    if (formationSlot == kCenterSlot) penalty += 1;
    if (!EffectiveRatingsIsOneOf(o, {"T", "G-T", "C-T", "OL", "G", "C", "C-G"})) penalty += 1;
    rb -= penalty;
    pb -= penalty;
    if (OffenseLabel(fit.slotTableFormation, formationSlot) == "TE") {
      if (EffectiveRatingsIsOneOf(o, {"T", "G-T", "C-T", "OL"})) {
        rb -= 2;
        pb -= 2;
      } else if (EffectiveRatingsIsOneOf(o, {"G", "C", "C-G", "RB"})) {
        rb = FloorOf(0.7 * rb) - 3;
        pb = FloorOf(0.7 * pb) - 3;
      } else {
        rb = 0;
        pb = 0;
      }
    }
  }

  out.EffectiveRunRating = std::max(0, static_cast<int>(rb));
  out.EffectivePassRating = std::max(0, static_cast<int>(pb));
  return out;
}

}  // namespace

EffectiveRatings ComputeDefenderRatings(const PlaySide& side, int playerSlot, int formation, int formationSlot,
                                        const EffectiveRatingContext& context) {
  if (playerSlot < 1 || playerSlot > kMaxPlayerSlot) {
    EffectiveRatings out;
    out.slotTableFormation = formation;
    return out;
  }
  const std::string_view d = TrimBlanks(side.players[playerSlot].player.defensePosition);
  const SlotFit fit = CheckDefensiveSlotFit(side.plan, formation, formationSlot, d, context.playerWindowShown);
  return RateDefender(side, playerSlot, formationSlot, d, fit, context);
}

EffectiveRatings ComputeBlockerRatings(const PlaySide& side, int playerSlot, int formation, int formationSlot,
                                       const EffectiveRatingContext& context) {
  if (playerSlot < 1 || playerSlot > kMaxPlayerSlot) {
    EffectiveRatings out;
    out.slotTableFormation = formation;
    return out;
  }
  const std::string_view o = TrimBlanks(side.players[playerSlot].player.offensePosition);
  const SlotFit fit = CheckOffensiveSlotFit(side.plan, formation, formationSlot, o, context.playerWindowShown);
  return RateBlocker(side, playerSlot, formationSlot, o, fit, context);
}

namespace {

bool RememberedPlace(int playerSlot, int formation, int lastFormation, int formationSlot) {
  return playerSlot >= 1 && playerSlot <= kMaxPlayerSlot && formation >= 0 && formation <= lastFormation &&
         formationSlot >= 1 && formationSlot <= kFormationSlotCount;
}

// A rating that fits a byte of the key; an alternate season's may not.
bool KeyByte(int rating, std::uint64_t& word, int at) {
  if (rating < 0 || rating > 0xFF) return false;
  word |= static_cast<std::uint64_t>(rating) << (8 * at);
  return true;
}

constexpr std::uint64_t kAlternateSeasonBit = std::uint64_t{1} << 16;

// Position lengths run to 8 (a longer one is not remembered), layouts to 16.
std::uint64_t KeySetting(std::size_t positionSize, int layout, bool hurtOrTired, bool playerWindowShown) {
  return static_cast<std::uint64_t>(layout) | static_cast<std::uint64_t>(hurtOrTired) << 8 |
         static_cast<std::uint64_t>(playerWindowShown) << 9 | static_cast<std::uint64_t>(positionSize) << 12;
}

// A whole lineup's answers, remembered with all they were figured from: a
// snap asks for the same eleven men nearly every time, and checking that
// none of them changed is far cheaper than recalling each place. The
// answers are those of the places themselves, so any number of memos may
// share them; a lineup that cannot be written down this way (a position not
// coded or too long, an alternate season) is figured place by place.
struct LineupMan {
  std::uint64_t position = 0;
  // His six ratings, his roster slot, whether he plays hurt, the position's
  // length. An empty place, or one past the roster, holds only its number,
  // which no man's slot is.
  std::uint64_t rest = 0;
  bool operator==(const LineupMan&) const = default;
};

struct LineupSignature {
  // The formation's layout after the flex choice, and the player window.
  std::uint64_t setting = 0;
  std::array<LineupMan, kFormationSlotCount> men{};
  bool operator==(const LineupSignature&) const = default;
};

// The side's own bytes a signature was made from, as they stood: while none
// of them has moved the lineup signs as it did, and it is found so by
// comparing them, without the signature being made again. By place, where
// in the side they lie and what they held: the man's position code with its
// length and whether it is coded, his six ratings in the word that holds
// them (with the two bytes after them: a change there only signs the lineup
// afresh), and the plays he sits out. A place holding no roster slot reads element 0,
// which the signature never reads: its bytes only need to stand.
struct LineupReading {
  std::array<std::uint8_t, kFormationSlotCount + 1> men{};
  std::array<std::uint32_t, kFormationSlotCount> codesAt{};
  std::array<std::uint32_t, kFormationSlotCount> ratingsAt{};
  std::array<std::uint32_t, kFormationSlotCount> outAt{};
  // The position's code and its length lie side by side: each place's two
  // words are read as one vector, against a kept pair aligned for it.
  struct alignas(16) Position {
    std::uint64_t word = 0;
    std::uint64_t size = 0;
  };
  std::array<Position, kFormationSlotCount> positions{};
  std::array<std::uint64_t, kFormationSlotCount> coded{};
  std::array<std::uint64_t, kFormationSlotCount> ratings{};
  std::array<std::uint64_t, kFormationSlotCount> out{};
  bool held = false;
  // The side it was read of, and the marks that stood when its bytes were
  // last found to stand.
  const PlaySide* side = nullptr;
  LineupMarks marks;
};

struct LineupAnswers {
  LineupSignature signature;
  PlaceRatingsMemo::LineupRatings ratings{};
  bool filled = false;
  // Taken whenever the lineup asked is found to sign as these answers.
  LineupReading reading;
};

// Two a formation, one for each team's lineup of it.
struct LineupPair {
  std::array<LineupAnswers, 2> answers{};
  std::uint8_t older = 0;
};

thread_local std::array<LineupPair, kDefenseFormationCount + 1> tDefenceLineupAnswers{};
thread_local std::array<LineupPair, kOffenseFormationCount + 1> tOffenceLineupAnswers{};

std::uint64_t LineupSetting(int layout, const EffectiveRatingContext& context) {
  return static_cast<std::uint64_t>(layout) | static_cast<std::uint64_t>(context.playerWindowShown) << 8 |
         static_cast<std::uint64_t>(context.playerWindowShown && context.playingTiredChecked) << 9;
}

// What a place of a signature holds for the man standing there; false for a
// man who cannot be signed.
template <bool Defence>
bool SignMan(const PlaySide& side, int player, LineupMan& man) {
  if (player < 1 || player > kMaxPlayerSlot) {
    man = {0, static_cast<std::uint64_t>(player) << 48};
    return true;
  }
  const PlayerPositionCodes& codes = side.positionCodes[player];
  const PackedPosition& position = Defence ? codes.defense : codes.offense;
  if (!codes.coded || position.size > sizeof position.word) return false;
  man.position = position.word;
  man.rest = StoredRatingsWord(side.players[player].ratings) | static_cast<std::uint64_t>(player) << 48 |
             static_cast<std::uint64_t>(side.playsOut[player] > 0) << 56 |
             static_cast<std::uint64_t>(position.size) << 57;
  return true;
}

template <bool Defence>
bool SignLineup(const PlaySide& side, const FormationLineup& lineup, int layout, const EffectiveRatingContext& context,
                LineupSignature& signature) {
  if (context.alternateRatings != nullptr) return false;
  signature.setting = LineupSetting(layout, context);
  for (int s = 1; s <= kFormationSlotCount; ++s)
    if (!SignMan<Defence>(side, lineup[s], signature.men[static_cast<std::size_t>(s - 1)])) return false;
  return true;
}

// Whether the lineup would sign as `kept`, read man by man without the
// signature being written down: a side keeps its men from snap to snap, so
// this nearly always holds for the lineup asked last.
template <bool Defence>
bool SignsAs(const PlaySide& side, const FormationLineup& lineup, std::uint64_t setting, const LineupSignature& kept) {
  if (kept.setting != setting) return false;
  for (int s = 1; s <= kFormationSlotCount; ++s) {
    LineupMan man;
    if (!SignMan<Defence>(side, lineup[s], man) || !(man == kept.men[static_cast<std::size_t>(s - 1)])) return false;
  }
  return true;
}

// Where in a man's codes his position for this side of the ball lies, its
// code and then its length, each a word; and whether the side is coded.
template <bool Defence>
constexpr std::size_t kReadPositionAt =
    Defence ? offsetof(PlayerPositionCodes, defense) : offsetof(PlayerPositionCodes, offense);
constexpr std::size_t kReadCodedAt = offsetof(PlayerPositionCodes, coded);
static_assert(std::is_standard_layout_v<PlayerPositionCodes> && std::is_standard_layout_v<PackedPosition> &&
              offsetof(PackedPosition, word) == 0 && offsetof(PackedPosition, size) == sizeof(std::uint64_t) &&
              sizeof(PackedPosition) == 2 * sizeof(std::uint64_t) && sizeof(bool) == 1);

std::uint64_t ReadWord(const unsigned char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

std::uint32_t SideOffset(const PlaySide& side, const void* at) {
  return static_cast<std::uint32_t>(static_cast<const unsigned char*>(at) -
                                    reinterpret_cast<const unsigned char*>(&side));
}

// Nonzero where the lineup's men differ from the kept ones.
std::uint64_t LineupMenDiffer(const FormationLineup& lineup,
                              const std::array<std::uint8_t, kFormationSlotCount + 1>& men) {
  static_assert(sizeof(lineup) == sizeof(men) && sizeof(men) == 12);
  std::uint64_t nowFront;
  std::uint64_t keptFront;
  std::uint32_t nowBack;
  std::uint32_t keptBack;
  std::memcpy(&nowFront, lineup.data(), sizeof nowFront);
  std::memcpy(&keptFront, men.data(), sizeof keptFront);
  std::memcpy(&nowBack, lineup.data() + 8, sizeof nowBack);
  std::memcpy(&keptBack, men.data() + 8, sizeof keptBack);
  return (nowFront ^ keptFront) | (nowBack ^ keptBack);
}

// Taken of a lineup just found to sign as `answers`.
template <bool Defence>
void TakeReading(const PlaySide& side, const FormationLineup& lineup, const LineupMarks& marks,
                 LineupAnswers& answers) {
  LineupReading& r = answers.reading;
  r.side = &side;
  r.marks = marks;
  const auto* bytes = reinterpret_cast<const unsigned char*>(&side);
  std::memcpy(r.men.data(), lineup.data(), r.men.size());
  for (int s = 1; s <= kFormationSlotCount; ++s) {
    const int p = lineup[s];
    const auto k = static_cast<std::size_t>(s - 1);
    const std::size_t at = p >= 1 && p <= kMaxPlayerSlot ? static_cast<std::size_t>(p) : 0;
    r.codesAt[k] = SideOffset(side, &side.positionCodes.data()[at]);
    r.ratingsAt[k] = SideOffset(side, &side.players.data()[at].ratings) + kStoredRatingsAt;
    r.outAt[k] = SideOffset(side, &side.playsOut.data()[at]);
    const unsigned char* codes = bytes + r.codesAt[k];
    r.positions[k] = {ReadWord(codes + kReadPositionAt<Defence>), ReadWord(codes + kReadPositionAt<Defence> + 8)};
    r.coded[k] = codes[kReadCodedAt];
    r.ratings[k] = ReadWord(bytes + r.ratingsAt[k]);
    r.out[k] = static_cast<std::uint16_t>(side.playsOut.data()[at]);
  }
  r.held = true;
}

// Whether every byte a reading holds stands as it was read: then the lineup
// signs as the answers it was taken for. Asked every snap and nearly always
// true: the differences are gathered, not tested man by man. Kept a loop:
// laid out place by place, the compiler ran out of registers and kept the
// places' addresses on the stack.
template <bool Defence>
bool ReadsAs(const PlaySide& side, const FormationLineup& lineup, const LineupReading& r) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&side);
  std::uint64_t differences = LineupMenDiffer(lineup, r.men);
  // The other team's reading, tried when the ball has changed hands, holds
  // other men: its bytes are not read.
  if (differences != 0) return false;
#if defined(__SSE2__)
  __m128i positions = _mm_setzero_si128();
#endif
#pragma GCC unroll 1
  for (std::size_t k = 0; k < kFormationSlotCount; ++k) {
    const unsigned char* codes = bytes + r.codesAt[k];
    std::uint16_t out;
    std::memcpy(&out, bytes + r.outAt[k], sizeof out);
#if defined(__SSE2__)
    positions = _mm_or_si128(
        positions,
        _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(codes + kReadPositionAt<Defence>)),
                      _mm_load_si128(reinterpret_cast<const __m128i*>(&r.positions[k]))));
#else
    differences |= (ReadWord(codes + kReadPositionAt<Defence>) ^ r.positions[k].word) |
                   (ReadWord(codes + kReadPositionAt<Defence> + 8) ^ r.positions[k].size);
#endif
    differences |= (codes[kReadCodedAt] ^ r.coded[k]) | (ReadWord(bytes + r.ratingsAt[k]) ^ r.ratings[k]) |
                   (out ^ r.out[k]);
  }
#if defined(__SSE2__)
  differences |= static_cast<std::uint64_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(positions, _mm_setzero_si128())) ^ 0xFFFF);
#endif
  return differences == 0;
}

// Whether the reading's bytes stand by the marks alone: the same men of the
// same side, with no change marked since they were found to stand.
bool StandsMarked(const PlaySide& side, const FormationLineup& lineup, const LineupMarks& marks,
                  const LineupReading& r) {
  return (marks.run != 0) & (r.marks == marks) & (r.side == &side) & (LineupMenDiffer(lineup, r.men) == 0);
}

// The lineup asked last is tried first: a side keeps its men from snap to
// snap.
LineupAnswers* RecallLineup(LineupPair& pair, const LineupSignature& signature) {
  const std::size_t newer = 1u - pair.older;
  for (const std::size_t k : {newer, static_cast<std::size_t>(pair.older)}) {
    LineupAnswers& a = pair.answers[k];
    if (a.filled && a.signature == signature) {
      pair.older = static_cast<std::uint8_t>(1 - k);
      return &a;
    }
  }
  return nullptr;
}

LineupAnswers& KeepLineup(LineupPair& pair, const LineupSignature& signature,
                          const PlaceRatingsMemo::LineupRatings& ratings) {
  LineupAnswers& a = pair.answers[pair.older];
  a.signature = signature;
  a.ratings = ratings;
  a.filled = true;
  pair.older = static_cast<std::uint8_t>(1 - pair.older);
  return a;
}

// The answers kept for a lineup whose reading still stands, none when no
// reading does. Both teams' lineups are read so: the other team's, kept in
// the older answers, comes back with the ball. Asked of a lineup rated
// without the alternate season's ratings.
template <bool Defence>
const PlaceRatingsMemo::LineupRatings* ReadAgain(const PlaySide& side, const FormationLineup& lineup,
                                                 std::uint64_t setting, const LineupMarks& marks,
                                                 LineupPair& known) {
  const std::size_t newerAt = 1u - known.older;
  for (const std::size_t k : {newerAt, static_cast<std::size_t>(known.older)}) {
    LineupAnswers& a = known.answers[k];
    if (a.filled && a.reading.held && a.signature.setting == setting &&
        (StandsMarked(side, lineup, marks, a.reading) || ReadsAs<Defence>(side, lineup, a.reading))) {
      a.reading.side = &side;
      a.reading.marks = marks;
      known.older = static_cast<std::uint8_t>(1 - k);
      return &a.ratings;
    }
  }
  return nullptr;
}

// Once no reading stands: a lineup whose men can all be signed and that was
// asked before is answered whole; otherwise each place is figured by
// `place(player, formationSlot)` into `figured` and the answers kept for the
// next ask.
template <bool Defence, class Place>
const PlaceRatingsMemo::LineupRatings& FillLineup(const PlaySide& side, const FormationLineup& lineup, int layout,
                                                  const EffectiveRatingContext& context, const LineupMarks& marks,
                                                  LineupPair& known, PlaceRatingsMemo::LineupRatings& figured,
                                                  Place place) {
  if (context.alternateRatings == nullptr) {
    const std::uint64_t setting = LineupSetting(layout, context);
    LineupAnswers& newer = known.answers[1u - known.older];
    if (newer.filled && SignsAs<Defence>(side, lineup, setting, newer.signature)) {
      TakeReading<Defence>(side, lineup, marks, newer);
      return newer.ratings;
    }
  }
  LineupSignature signature;
  const bool signedLineup = SignLineup<Defence>(side, lineup, layout, context, signature);
  if (signedLineup) {
    if (LineupAnswers* answers = RecallLineup(known, signature)) {
      TakeReading<Defence>(side, lineup, marks, *answers);
      return answers->ratings;
    }
  }
  for (int s = 1; s <= kFormationSlotCount; ++s) figured[static_cast<std::size_t>(s)] = place(lineup[s], s);
  if (signedLineup) TakeReading<Defence>(side, lineup, marks, KeepLineup(known, signature, figured));
  return figured;
}

}  // namespace

template <class Figure>
EffectiveRatings PlaceRatingsMemo::Recall(Place& place, const Key& key, Figure figure) {
  for (std::size_t k = 0; k < place.entries.size(); ++k) {
    const Entry& e = place.entries[k];
    if (e.key == key) {
      place.older = static_cast<std::uint8_t>(1 - k);
      return e.ratings;
    }
  }
  Entry& e = place.entries[place.older];
  e.key = key;
  e.ratings = figure();
  place.older = static_cast<std::uint8_t>(1 - place.older);
  return e.ratings;
}

// A position up to eight letters, trimmed of blanks as the ratings read it,
// packed into a word: with its length the word is the position.
inline bool PlaceRatingsMemo::DefenderKey(const PlaySide& side, int playerSlot, int layout,
                                          const EffectiveRatingContext& context, Key& key) {
  const PlayerBlock& block = side.players[playerSlot];
  const PlayerPositionCodes& codes = side.positionCodes[playerSlot];
  const PackedPosition position =
      position_word::KeptOrPacked(codes.coded, codes.defense, block.player.defensePosition);
  if (position.size > sizeof position.word) return false;
  key.position = position.word;
  key.ratings = StoredRatingsWord(block.ratings);
  key.setting = KeySetting(position.size, layout, IsHurtOrTired(side, playerSlot, context), context.playerWindowShown);
  if (context.alternateRatings != nullptr) {
    const AlternateDefenseRatings& alt = (*context.alternateRatings)[playerSlot];
    key.setting |= kAlternateSeasonBit;
    if (!KeyByte(alt.runDefense, key.setting, 3) || !KeyByte(alt.passDefense, key.setting, 4) ||
        !KeyByte(alt.passRush, key.setting, 5))
      return false;
  }
  return true;
}

inline bool PlaceRatingsMemo::BlockerKey(const PlaySide& side, int playerSlot, int layout,
                                         const EffectiveRatingContext& context, Key& key) {
  const PlayerBlock& block = side.players[playerSlot];
  const PlayerPositionCodes& codes = side.positionCodes[playerSlot];
  const PackedPosition position =
      position_word::KeptOrPacked(codes.coded, codes.offense, block.player.offensePosition);
  if (position.size > sizeof position.word) return false;
  key.position = position.word;
  key.ratings = StoredRatingsWord(block.ratings);
  key.setting = KeySetting(position.size, layout, IsHurtOrTired(side, playerSlot, context), context.playerWindowShown);
  return true;
}

EffectiveRatings PlaceRatingsMemo::Defender(const PlaySide& side, int playerSlot, int formation, int formationSlot,
                                            const EffectiveRatingContext& context) {
  const auto figure = [&] { return ComputeDefenderRatings(side, playerSlot, formation, formationSlot, context); };
  if (!RememberedPlace(playerSlot, formation, kDefenseFormationCount, formationSlot)) return figure();
  Key key;
  if (!DefenderKey(side, playerSlot, EffectiveDefenseFormationOf(side.plan, formation), context, key)) return figure();
  return Recall(defenders_[static_cast<std::size_t>(formation)][static_cast<std::size_t>(formationSlot)], key, figure);
}

EffectiveRatings PlaceRatingsMemo::Blocker(const PlaySide& side, int playerSlot, int formation, int formationSlot,
                                           const EffectiveRatingContext& context) {
  const auto figure = [&] { return ComputeBlockerRatings(side, playerSlot, formation, formationSlot, context); };
  if (!RememberedPlace(playerSlot, formation, kOffenseFormationCount, formationSlot)) return figure();
  Key key;
  if (!BlockerKey(side, playerSlot, EffectiveOffenseFormationOf(side.plan, formation), context, key)) return figure();
  return Recall(blockers_[static_cast<std::size_t>(formation)][static_cast<std::size_t>(formationSlot)], key, figure);
}

// A snap asks for a lineup that mostly reads as it did: that is answered
// here, in a few lines of code, and the rest out of line.
const PlaceRatingsMemo::LineupRatings& PlaceRatingsMemo::Defenders(const PlaySide& side, int formation,
                                                                   const EffectiveRatingContext& context,
                                                                   const LineupMarks& marks) {
  if (formation >= 0 && formation <= kDefenseFormationCount && context.alternateRatings == nullptr) {
    const std::uint64_t setting = LineupSetting(EffectiveDefenseFormationOf(side.plan, formation), context);
    const auto f = static_cast<std::size_t>(formation);
    if (const LineupRatings* known = ReadAgain<true>(side, side.defenseLineups[formation], setting, marks,
                                                     tDefenceLineupAnswers[f]))
      return *known;
  }
  return FigureDefenders(side, formation, context, marks);
}

const PlaceRatingsMemo::LineupRatings& PlaceRatingsMemo::Blockers(const PlaySide& side, int formation,
                                                                  const EffectiveRatingContext& context,
                                                                  const LineupMarks& marks) {
  if (formation >= 0 && formation <= kOffenseFormationCount && context.alternateRatings == nullptr) {
    const std::uint64_t setting = LineupSetting(EffectiveOffenseFormationOf(side.plan, formation), context);
    const auto f = static_cast<std::size_t>(formation);
    if (const LineupRatings* known = ReadAgain<false>(side, side.offenseLineups[formation], setting, marks,
                                                      tOffenceLineupAnswers[f]))
      return *known;
  }
  return FigureBlockers(side, formation, context, marks);
}

const PlaceRatingsMemo::LineupRatings& PlaceRatingsMemo::FigureDefenders(const PlaySide& side, int formation,
                                                                         const EffectiveRatingContext& context,
                                                                         const LineupMarks& marks) {
  if (formation < 0 || formation > kDefenseFormationCount) {
    for (int s = 1; s <= kFormationSlotCount; ++s)
      figuredDefenders_[static_cast<std::size_t>(s)] = Defender(side, 0, formation, s, context);
    return figuredDefenders_;
  }
  const int layout = EffectiveDefenseFormationOf(side.plan, formation);
  // A lineup is figured here nearly always when it is first asked in a game,
  // where the places' entries hold nothing for its men: each place is figured
  // as ComputeDefenderRatings figures it, without keying it for the places'
  // memo, and with the formation's slot fit looked up once, not once a place.
  const int fitLayout = context.playerWindowShown ? formation : layout;
  const FormationFit fit = FormationFit::DefenseLayout(fitLayout);
  return FillLineup<true>(side, side.defenseLineups[formation], layout, context, marks,
                          tDefenceLineupAnswers[static_cast<std::size_t>(formation)], figuredDefenders_,
                          [&](int player, int s) {
                            if (formation == 0 || player < 1 || player > kMaxPlayerSlot)
                              return ComputeDefenderRatings(side, player, formation, s, context);
                            const std::string_view d = TrimBlanks(side.players[player].player.defensePosition);
                            const std::uint64_t packed = position_word::Pack(position_word::TrimStoredBlanks(d));
                            return RateDefender(side, player, s, d, SlotFit{fit.InPosition(s, packed), fitLayout},
                                                context);
                          });
}

const PlaceRatingsMemo::LineupRatings& PlaceRatingsMemo::FigureBlockers(const PlaySide& side, int formation,
                                                                        const EffectiveRatingContext& context,
                                                                        const LineupMarks& marks) {
  if (formation < 0 || formation > kOffenseFormationCount) {
    for (int s = 1; s <= kFormationSlotCount; ++s)
      figuredBlockers_[static_cast<std::size_t>(s)] = Blocker(side, 0, formation, s, context);
    return figuredBlockers_;
  }
  const int layout = EffectiveOffenseFormationOf(side.plan, formation);
  // As FigureDefenders figures a lineup's places.
  const int fitLayout = context.playerWindowShown ? formation : layout;
  const FormationFit fit = FormationFit::OffenseLayout(fitLayout);
  return FillLineup<false>(side, side.offenseLineups[formation], layout, context, marks,
                           tOffenceLineupAnswers[static_cast<std::size_t>(formation)], figuredBlockers_,
                           [&](int player, int s) {
                             if (formation == 0 || player < 1 || player > kMaxPlayerSlot)
                               return ComputeBlockerRatings(side, player, formation, s, context);
                             const std::string_view o = TrimBlanks(side.players[player].player.offensePosition);
                             const std::uint64_t packed = position_word::Pack(position_word::TrimStoredBlanks(o));
                             return RateBlocker(side, player, s, o, SlotFit{fit.InPosition(s, packed), fitLayout},
                                                context);
                           });
}

void CalculateFormationRatings(PlaySide& side, const FormationRatingContext& context) {
  CalculateCoverageUnit(side, context.gameInProgress);
  // Every lineup is rated, and a man stands in many of them: his position
  // for a side of the ball is trimmed, packed and given its fit bit when he
  // is first met there (most of the roster stands in no lineup of one side
  // or the other), and each formation's layout is looked up once, not once a
  // place. A place's fit bits are those of the positions it takes, every bit
  // where it takes anyone, so his bit among them is InPosition's answer.
  // Unset until the man is first met: kept as a view, the position would be
  // cleared for the whole roster at every rating, though few men are read.
  struct Position {
    const char* letters;
    std::size_t length;
    std::uint32_t bit;
    std::string_view Text() const { return {letters, length}; }
  };
  std::array<Position, kMaxPlayerSlot + 1> offence;
  std::array<Position, kMaxPlayerSlot + 1> defence;
  std::array<std::uint8_t, kMaxPlayerSlot + 1> read{};
  constexpr std::uint8_t kOffenceRead = 1;
  constexpr std::uint8_t kDefenceRead = 2;
  const auto offenceOf = [&](std::size_t k) -> const Position& {
    Position& position = offence[k];
    if ((read[k] & kOffenceRead) == 0) {
      read[k] |= kOffenceRead;
      const std::string_view text =
          position_word::TrimStoredBlanks(side.players[static_cast<int>(k)].player.offensePosition);
      position.letters = text.data();
      position.length = text.size();
      position.bit = FormationFit::OffensePositionBit(position_word::Pack(text));
    }
    return position;
  };
  const auto defenceOf = [&](std::size_t k) -> const Position& {
    Position& position = defence[k];
    if ((read[k] & kDefenceRead) == 0) {
      read[k] |= kDefenceRead;
      const std::string_view text =
          position_word::TrimStoredBlanks(side.players[static_cast<int>(k)].player.defensePosition);
      position.letters = text.data();
      position.length = text.size();
      position.bit = FormationFit::DefensePositionBit(position_word::Pack(text));
    }
    return position;
  };
  const EffectiveRatingContext& ratings = context.ratings;
  // A man at a place of his own position rates the same wherever it is, but
  // for a defender on the line, who loses his pass defence: those answers are
  // figured at the first such place and read at the others. Nothing the
  // ratings read changes while the formations are rated.
  struct AtHome {
    int run;
    int pass;
    int rush;
    int total;
  };
  AtHome blockersAtHome[kMaxPlayerSlot + 1];
  AtHome defendersAtHome[kMaxPlayerSlot + 1][2];
  // Kept with the read marks, so that a place whose man is known at home
  // asks one byte once: known only once read.
  constexpr std::uint8_t kBlockerKnown = 4;
  constexpr auto kDefenderKnown = [](bool line) { return static_cast<std::uint8_t>(line ? 16 : 8); };
  const auto atHome = [](const AtHome& figures, int layout) {
    EffectiveRatings r;
    r.EffectiveRunRating = figures.run;
    r.EffectivePassRating = figures.pass;
    r.EffectivePassRush = figures.rush;
    r.EffectiveTotalDefense = figures.total;
    r.inPosition = true;
    r.slotTableFormation = layout;
    return r;
  };
  const auto keep = [](AtHome& figures, const EffectiveRatings& r) {
    figures = {r.EffectiveRunRating, r.EffectivePassRating, r.EffectivePassRush, r.EffectiveTotalDefense};
  };
  FormationRatingsMemo* const memo = ratings.alternateRatings == nullptr ? context.memo : nullptr;
  // A memo of another run reads as if nothing were kept: every formation
  // that can be kept is kept below, and the others are unkept.
  const bool recalls = memo != nullptr && memo->run == context.memoRun;
  if (memo != nullptr) memo->run = context.memoRun;
  FormationRatings& out = side.formationRatings;
  const bool singleWing = side.plan.AlwaysUseSingleWing != 0 && context.offenseAlignment == kSingleWingAlignment;
  const std::uint32_t settings = kMemoKept | (ratings.playerWindowShown ? kMemoWindowShown : 0) |
                                 (ratings.playingTiredChecked ? kMemoTiredChecked : 0) |
                                 (singleWing ? kMemoSingleWing : 0);
  FormationRatingsMemo::Key key;
  const HurtMen hurtMen = memo != nullptr ? HurtMenOf(side) : HurtMen{};
  for (int f = 1; f <= kOffenseFormationCount; ++f) {
    const int layout = ratings.playerWindowShown ? f : EffectiveOffenseFormationOf(side.plan, f);
    const bool keyed = memo != nullptr && MemoKeyOf(hurtMen, side.offenseLineups[f], layout, settings, key);
    if (memo != nullptr && !keyed) memo->offense[f].key.setting = 0;
    if (keyed && recalls) {
      const FormationRatingsMemo::Offense& kept = memo->offense[f];
      if (kept.key == key) {
        out.FormationRunBlock[f] = kept.runBlock;
        out.FormationPassBlock[f] = kept.passBlock;
        out.FormationRunBlockLeft[f] = kept.left;
        out.FormationRunBlockMiddle[f] = kept.middle;
        out.FormationRunBlockRight[f] = kept.right;
        continue;
      }
    }
    const FormationFit fit = FormationFit::OffenseLayout(layout);
    CalculateOffense(side, f, context, [&](int player, int slot) {
      if (player < 1 || player > kMaxPlayerSlot) return ComputeBlockerRatings(side, player, f, slot, ratings);
      const auto k = static_cast<std::size_t>(player);
      constexpr std::uint8_t kHome = kOffenceRead | kBlockerKnown;
      if ((read[k] & kHome) == kHome && (fit.PositionBits(slot) & offence[k].bit) != 0)
        return atHome(blockersAtHome[k], layout);
      const Position& position = offenceOf(k);
      const bool inPosition = (fit.PositionBits(slot) & position.bit) != 0;
      const EffectiveRatings r = RateBlocker(side, player, slot, position.Text(), SlotFit{inPosition, layout}, ratings);
      if (inPosition) {
        keep(blockersAtHome[k], r);
        read[k] |= kBlockerKnown;
      }
      return r;
    });
    if (keyed) {
      memo->offense[f] = {key,
                          out.FormationRunBlock[f],
                          out.FormationPassBlock[f],
                          out.FormationRunBlockLeft[f],
                          out.FormationRunBlockRight[f],
                          out.FormationRunBlockMiddle[f]};
    }
  }
  for (int f = 1; f <= kDefenseFormationCount; ++f) {
    const int layout = ratings.playerWindowShown ? f : EffectiveDefenseFormationOf(side.plan, f);
    const bool keyed = memo != nullptr && MemoKeyOf(hurtMen, side.defenseLineups[f], layout, settings, key);
    if (memo != nullptr && !keyed) memo->defense[f].key.setting = 0;
    if (keyed && recalls) {
      const FormationRatingsMemo::Defense& kept = memo->defense[f];
      if (kept.key == key) {
        out.FormationRunDefense[f] = kept.runDefense;
        out.FormationPassDefense[f] = kept.passDefense;
        out.FormationPassRush[f] = kept.passRush;
        out.FormationDefenseTotal[f] = kept.total;
        out.FormationRunDefenseLeft[f] = kept.left;
        out.FormationRunDefenseMiddle[f] = kept.middle;
        out.FormationRunDefenseRight[f] = kept.right;
        out.FormationShortZone[f] = kept.shortZone;
        out.FormationMediumZone[f] = kept.mediumZone;
        out.FormationLongZone[f] = kept.longZone;
        continue;
      }
    }
    const FormationFit fit = FormationFit::DefenseLayout(layout);
    // The layout's line, as EffectiveRatingsGroupOf reads it: DefenseLayout
    // has found the layout in range.
    const int layoutLine = kFormationTables.formationDLCount[layout];
    CalculateDefense(side, f, layoutLine, [&](int player, int slot, auto onLine) {
      if (player < 1 || player > kMaxPlayerSlot) return ComputeDefenderRatings(side, player, f, slot, ratings);
      const auto k = static_cast<std::size_t>(player);
      constexpr bool line = decltype(onLine)::value;
      AtHome& figures = defendersAtHome[k][line ? 1 : 0];
      constexpr std::uint8_t home = kDefenceRead | kDefenderKnown(line);
      if ((read[k] & home) == home && (fit.PositionBits(slot) & defence[k].bit) != 0) return atHome(figures, layout);
      const Position& position = defenceOf(k);
      const bool inPosition = (fit.PositionBits(slot) & position.bit) != 0;
      const EffectiveRatings r = RateDefender(side, player, slot, position.Text(), SlotFit{inPosition, layout}, ratings);
      if (inPosition) {
        keep(figures, r);
        read[k] |= kDefenderKnown(line);
      }
      return r;
    });
    if (keyed) {
      memo->defense[f] = {key,
                          out.FormationRunDefense[f],
                          out.FormationPassDefense[f],
                          out.FormationPassRush[f],
                          out.FormationDefenseTotal[f],
                          out.FormationRunDefenseLeft[f],
                          out.FormationRunDefenseMiddle[f],
                          out.FormationRunDefenseRight[f],
                          out.FormationShortZone[f],
                          out.FormationMediumZone[f],
                          out.FormationLongZone[f]};
    }
  }
}

}  // namespace fb
