// The offensive fill: every empty place of offensive formations 1..13 gets
// the candidate with the highest value, in which the depth chart dominates,
// then position fit, freshness, the usage settings and the real season.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/TextTrim.h"
#include "roster/FormationFit.h"
#include "roster/LineupAutofill.h"
#include "roster/LineupFillShared.h"
#include "store/FormationLineups.h"
#include "store/PositionWord.h"
#include "store/RandomDraw.h"

namespace fb {

using namespace lineup_fill;

namespace {

constexpr int kOffenseAutofillBlowoutFormation = 13;
constexpr int kLeftTackleSlot = 7;
constexpr int kLeftGuardSlot = 8;
constexpr int kRightGuardSlot = 10;
constexpr int kRightTackleSlot = 11;
constexpr int kLastSkillSlot = 5;
constexpr std::uint8_t kOffenseAutofillPreferLeft = 1;
constexpr std::uint8_t kOffenseAutofillPreferRight = 2;

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

enum class OffenseFillLabel { QB, RB, WR, TE, TightEndOrReceiver, Guard, Tackle, Center, Other };

OffenseFillLabel OffenseFillLabelOf(std::string_view l) {
  if (l == "QB") return OffenseFillLabel::QB;
  if (l == "RB") return OffenseFillLabel::RB;
  if (l == "WR") return OffenseFillLabel::WR;
  if (l == "TE") return OffenseFillLabel::TE;
  if (l == "T/W") return OffenseFillLabel::TightEndOrReceiver;
  if (l == "G") return OffenseFillLabel::Guard;
  if (l == "T") return OffenseFillLabel::Tackle;
  if (l == "C") return OffenseFillLabel::Center;
  return OffenseFillLabel::Other;
}

// What a man's offensive position says to the values, read once a fill: each
// open place asks it of every candidate.
enum OffensePositionKind : std::uint16_t {
  kNamed = 1 << 0,
  kQuarterback = 1 << 1,        // "QB"
  kStartsQuarterback = 1 << 2,  // "QB..."
  kStartsRunner = 1 << 3,       // "RB..." or "HB..."
  kBackOrReceivingBack = 1 << 4,
  kReceiverOrReceivingEnd = 1 << 5,
  kPassCatcher = 1 << 6,  // a receiver of some kind who is not a plain tight end
  kEndOrCatchingBack = 1 << 7,
  kRunner = 1 << 8,  // "RB" or "HB"
  kEndReceiverOrHalfback = 1 << 9,
  kLineman = 1 << 10,
  kTightEnd = 1 << 11,  // "TE"
};

// One switch a position, not a list of comparisons a kind.
std::uint16_t OffenseCodeKinds(PositionCode code) {
  switch (code) {
    case "QB"_pos:
      return kQuarterback;
    case "RB"_pos:
      return kBackOrReceivingBack | kRunner;
    case "RB-WR"_pos:
      return kBackOrReceivingBack | kPassCatcher | kEndOrCatchingBack;
    case "WR"_pos:
      return kReceiverOrReceivingEnd | kPassCatcher | kEndReceiverOrHalfback;
    case "TE-WR"_pos:
      return kReceiverOrReceivingEnd | kPassCatcher | kEndOrCatchingBack | kEndReceiverOrHalfback;
    case "TE"_pos:
      return kEndOrCatchingBack | kTightEnd;
    case "HB"_pos:
      return kRunner | kEndReceiverOrHalfback;
    case "C"_pos:
    case "G"_pos:
    case "T"_pos:
    case "G-T"_pos:
    case "C-G"_pos:
    case "C-T"_pos:
    case "OL"_pos:
      return kLineman;
    default:
      return 0;
  }
}

std::uint16_t OffensePositionKinds(std::string_view position) {
  std::uint16_t kinds = OffenseCodeKinds(PositionCodeOf(position));
  auto set = [&kinds](bool on, OffensePositionKind kind) {
    if (on) kinds = static_cast<std::uint16_t>(kinds | kind);
  };
  set(!position.empty(), kNamed);
  set(StartsWith(position, "QB"), kStartsQuarterback);
  set(StartsWith(position, "RB") || StartsWith(position, "HB"), kStartsRunner);
  return kinds;
}

// How a place weighs a man: its label, and for a back place whether it is
// the blocking back's or a back's among three receivers or more.
enum class OffenseValueKind {
  QB,
  BlockingBack,
  SpreadBack,
  RB,
  WR,
  TE,
  TightEndOrReceiver,
  Guard,
  Tackle,
  Center,
  Other
};
constexpr std::size_t kOffenseValueKindCount = 11;

// Everything the value of one candidate at one place depends on besides the
// player himself, worked out once a place.
struct OffensePlace {
  int formation = 0;
  int slot = 0;
  OffenseFillLabel label = OffenseFillLabel::Other;
  int rbCount = 0;  // of the table formation
  int wrCount = 0;
  std::uint32_t fitBits = 0;  // the positions the table formation's place takes
  OffenseValueKind kind = OffenseValueKind::Other;
  // The side of the line a man with a preferred side must prefer, 0 for
  // either.
  std::uint8_t sideNeeded = 0;
  bool singleWingPasser = false;  // the first back place of a single-wing plan
};

// What a candidate brings to every place of a fill. Written for the
// candidates only, and only they are read: a refill in a game reads the
// roster for a place or two.
struct OffenseMan {
  std::uint32_t fitBit;  // his trimmed position, for the fit
  std::uint16_t kinds;
  double freshness;
  bool playsNow;
  bool tooTired;
  std::uint8_t preferredSide;
  int rushingRate;
  int catching;
  double receptionTenths;
};

// What a kind of place makes of a man, the same at each place of the kind:
// worked out for every candidate when the first such place is met. The
// position bonus turns the value v into
// (replaces ? 500 : v + add), rounded with the carries and receptions when
// `rounds`, plus `tail`.
struct OffenseKindTerms {
  int base;
  int add;
  int tail;
  double carries;
  bool depthFits;
  bool replaces;
  bool rounds;
  bool skillBonus;  // a runner or catcher with real-season figures there
  // His value out of position, but for his own place and the skill places'
  // bonus: every other term of it is the kind's and his own.
  int outOfPosition;
};

class OffenseFill {
 public:
  OffenseFill(PlaySide& side, const LineupFillSituation& situation, LineupFillPositions* positions)
      : side_(side), s_(situation), positions_(positions) {}

  void Run() {
    for (int f = 1; f <= kOffenseFormationCount; ++f) {
      if (!HasOpenPlace(side_.offenseLineups[f])) continue;
      BySlot<bool> standing{};
      for (int slot = 1; slot <= kFormationSlotCount; ++slot) {
        const int p = side_.offenseLineups[f][slot];
        if (p >= 1 && p <= kMaxPlayerSlot) standing[p] = true;
      }
      ReadRoster();
      if (s_.gameInProgress) MoveReceivingBacks(f);
      FillFormation(f, standing);
    }
  }

 private:
  bool RecordAssignments() const { return !s_.quickRefill; }

  // Read when the first formation with an open place is met: most refills in
  // a game find only a few.
  void ReadRoster() {
    if (rosterRead_) return;
    rosterRead_ = true;
    candidates_ = CandidatesOf(side_, s_);
    for (int p = 1; p <= kMaxPlayerSlot; ++p) {
      if (!candidates_[static_cast<std::size_t>(p)]) continue;
      const auto k = static_cast<std::size_t>(p);
      const auto& block = side_.players[p];
      OffenseMan& man = men_[k];
      if (positions_ != nullptr && positions_->offenseRead[k]) {
        man.fitBit = positions_->offenseFitBit[k];
        man.kinds = positions_->offenseKinds[k];
      } else {
        const auto position = position_word::TrimStoredBlanks(block.player.offensePosition);
        man.fitBit = FormationFit::OffensePositionBit(position_word::Pack(position));
        man.kinds = OffensePositionKinds(position);
        if (positions_ != nullptr) {
          positions_->offenseFitBit[k] = man.fitBit;
          positions_->offenseKinds[k] = man.kinds;
          positions_->offenseRead[k] = true;
        }
      }
      man.freshness = Freshness(side_, p, s_);
      man.playsNow = PlaysInSituation(block.profile.offenseUsage, s_.usageSituationNow);
      man.tooTired = TooTiredToPlay(side_, p, man.freshness, block.profile, s_);
      man.preferredSide = block.profile.offensePreferredSide;
      man.rushingRate = RushingRate(block.realSeason);
      man.catching = RatesCounted() ? block.ratings.receivingRating * 10 : 0;
      man.receptionTenths = block.realSeason.receptions / 10.0;
      for (std::uint32_t bits = man.fitBit; bits != 0; bits &= bits - 1)
        fitMen_[static_cast<std::size_t>(std::countr_zero(bits))].Add(p);
    }
  }

  // Most refills in a game meet only a kind of place or two.
  void ReadKind(OffenseValueKind kind) {
    const auto k = static_cast<std::size_t>(kind);
    if (kindRead_[k]) return;
    kindRead_[k] = true;
    auto& terms = kindTerms_[k];
    KindSets& sets = kindSets_[k];
    for (int p = 1; p <= kMaxPlayerSlot; ++p) {
      if (!candidates_[static_cast<std::size_t>(p)]) continue;
      const OffenseKindTerms& t = terms[static_cast<std::size_t>(p)] = KindTermsOf(kind, p);
      if (t.depthFits) sets.depthFits.Add(p);
      for (std::size_t skill = 0; skill < 2; ++skill) {
        const int out = t.outOfPosition + (skill != 0 && t.skillBonus ? 100000 : 0);
        if (out == 0) {
          sets.zeroOut[skill].Add(p);
        } else {
          sets.highestOut[skill] = std::max(sets.highestOut[skill], out);
        }
      }
    }
  }

  static OffenseFillLabel LabelOf(OffenseValueKind kind) {
    switch (kind) {
      case OffenseValueKind::QB:
        return OffenseFillLabel::QB;
      case OffenseValueKind::BlockingBack:
      case OffenseValueKind::SpreadBack:
      case OffenseValueKind::RB:
        return OffenseFillLabel::RB;
      case OffenseValueKind::WR:
        return OffenseFillLabel::WR;
      case OffenseValueKind::TE:
        return OffenseFillLabel::TE;
      case OffenseValueKind::TightEndOrReceiver:
        return OffenseFillLabel::TightEndOrReceiver;
      case OffenseValueKind::Guard:
        return OffenseFillLabel::Guard;
      case OffenseValueKind::Tackle:
        return OffenseFillLabel::Tackle;
      case OffenseValueKind::Center:
        return OffenseFillLabel::Center;
      default:
        return OffenseFillLabel::Other;
    }
  }

  OffenseKindTerms KindTermsOf(OffenseValueKind kind, int p) const {
    const auto& block = side_.players[p];
    const auto& real = block.realSeason;
    const auto& ratings = block.ratings;
    const OffenseMan& man = men_[static_cast<std::size_t>(p)];
    const std::uint16_t kinds = man.kinds;
    const OffenseFillLabel label = LabelOf(kind);
    OffenseKindTerms t{BaseValue(kind, block, man), 0, 0, 0, DepthFits(label, block), false, false, false, 0};
    auto bonus = [kinds](std::uint16_t k, int value) { return (kinds & k) != 0 ? value : 0; };
    const bool quarterback = (kinds & kQuarterback) != 0;
    const int coverage = ratings.passDefenseRating * 10;
    switch (label) {
      case OffenseFillLabel::QB:
        t.add = bonus(kBackOrReceivingBack, 1000) + bonus(kReceiverOrReceivingEnd, 500);
        t.rounds = true;
        t.carries = real.rushingAttempts / 10.0;
        t.tail = coverage;
        break;
      case OffenseFillLabel::RB:
        t.add = bonus(kPassCatcher, 500);
        t.rounds = !quarterback;
        t.carries = real.rushingAttempts / 10.0;
        t.tail = coverage;
        t.skillBonus = real.rushingAttempts > 0;
        break;
      case OffenseFillLabel::WR:
        t.add = bonus(kEndOrCatchingBack, 1000);
        t.replaces = (kinds & kRunner) != 0;
        t.rounds = !quarterback;
        t.carries = real.rushingAttempts / 50.0;
        t.tail = coverage;
        t.skillBonus = real.receptions > 0;
        break;
      case OffenseFillLabel::TE:
      case OffenseFillLabel::TightEndOrReceiver:
        t.add = bonus(kEndReceiverOrHalfback, 1000);
        t.replaces = (kinds & kBackOrReceivingBack) != 0;
        t.rounds = !quarterback;
        t.carries = real.rushingAttempts / 50.0;
        t.tail = coverage;
        t.skillBonus = label == OffenseFillLabel::TE && real.receptions > 0;
        break;
      case OffenseFillLabel::Center:
      case OffenseFillLabel::Guard:
      case OffenseFillLabel::Tackle:
        t.add = bonus(kLineman, 1000) + bonus(kTightEnd, 100);
        t.tail = (ratings.runBlockRating + ratings.passBlockRating) * 10 + ratings.runDefenseRating * 2 +
                 ratings.passRushRating;
        break;
      default:
        break;
    }
    t.outOfPosition = OutOfPositionValue(t, man);
    return t;
  }

  // Value's terms for a man out of position, up to those of the place itself.
  int OutOfPositionValue(const OffenseKindTerms& t, const OffenseMan& man) const {
    const double m = man.freshness;
    int v = t.replaces ? 500 : t.base + t.add;
    if (t.rounds) v = RoundHalfToEven(v + t.carries + man.receptionTenths);
    v += t.tail;
    if (InStartedGame(s_)) {
      if (m >= 90 && man.playsNow) v += 100;
      if (m >= 80) v += 10000;
    }
    if (man.tooTired) v = 0;
    if (s_.gameStarted && v > 300 && m >= 70) v += m - 70;
    return v;
  }

  // In a game a receiving back who stands at a receiver place moves into an
  // empty first back place; old-time teams move one into the second too.
  void MoveReceivingBacks(int f) {
    const int rb = kFormationTables.formationRBCount[f];
    const int wr = kFormationTables.formationWRCount[f];
    if (rb < 1 || wr < 1) return;
    MoveReceivingBackInto(f, 1, rb, wr);
    if (side_.team.seasonYear < 1980 && rb > 1) MoveReceivingBackInto(f, 2, rb, wr);
  }

  void MoveReceivingBackInto(int f, int target, int rb, int wr) {
    auto& lineup = side_.offenseLineups[f];
    if (lineup[target] != 0) return;
    int movedFrom = 0;
    for (int i = rb + 1; i <= rb + wr + 1 && i <= kFormationSlotCount; ++i) {
      const int p = lineup[i];
      if (p < 1 || p > kMaxPlayerSlot || !IsReceivingBack(p)) continue;
      // A later receiving back takes the place from an earlier one, who goes
      // back where he stood instead of being left out of the formation while
      // still holding the place.
      if (movedFrom != 0) Place(f, movedFrom, lineup[target]);
      Place(f, target, p);
      lineup[i] = 0;
      movedFrom = i;
    }
  }

  bool IsReceivingBack(int p) const {
    const auto& block = side_.players[p];
    return TrimBlanks(block.player.offensePosition) == "RB-WR" && block.realSeason.rushingAttempts > 49 &&
           block.realSeason.receptions < 80 && DepthNumber(block, DepthChart::RB) > 4;
  }

  void Place(int f, int slot, int p) {
    side_.offenseLineups[f][slot] = static_cast<std::uint8_t>(p);
    if (RecordAssignments()) side_.offenseFormationSlots[f][p] = static_cast<std::uint8_t>(slot);
  }

  // Each open place, in place order, takes the man of highest value who does
  // not stand in the formation yet and holds no other place of it; a place
  // nobody values above 0 stays open.
  void FillFormation(int f, const BySlot<bool>& stoodAtStart) {
    const int table = TableFormation(f);
    const auto& lineup = side_.offenseLineups[f];
    BySlot<bool> open = OpenMen(candidates_, stoodAtStart);
    MenSet openSet = SlotsHolding(open, 1);
    for (int slot = 1; slot <= kFormationSlotCount; ++slot) {
      if (lineup[slot] != 0) continue;
      const OffensePlace place = PlaceAt(f, table, slot);
      int best = BestOfSets(place, openSet);
      if (best == 0) best = BestValuedInTurn(place, open);
      if (best == 0) continue;
      Place(f, slot, best);
      open[best] = false;
      openSet.Remove(best);
    }
  }

  // BestValuedInTurn's answer where it can be had from the men in position
  // and those at their own place alone, 0 where it cannot. Every other man
  // is out of position: his value is his kind's terms and the skill places'
  // bonus, which the kind bounds for all of them, or a draw of 1 to 3 where
  // those come to 0. When the best man looked at is above the bound, the
  // others' draws are passed over in one step.
  int BestOfSets(const OffensePlace& place, const MenSet& open) const {
    if (place.singleWingPasser) return 0;
    const auto& formationSlots = side_.offenseFormationSlots[place.formation];
    const MenSet own = SlotsHolding(formationSlots, static_cast<std::uint8_t>(place.slot));
    const MenSet eligible = open & (SlotsHolding(formationSlots, 0) | own);
    const KindSets& sets = kindSets_[static_cast<std::size_t>(place.kind)];
    MenSet fits = sets.depthFits;
    for (std::uint32_t bits = place.fitBits; bits != 0; bits &= bits - 1)
      fits = fits | fitMen_[static_cast<std::size_t>(std::countr_zero(bits))];
    const MenSet looked = eligible & (fits | own);
    int best = 0;
    int bestValue = 0;
    const bool drawless = looked.Each([&](int p) {
      int value = ValueBeforeDraw(place, p);
      if (value == 0) return false;
      if ((men_[static_cast<std::size_t>(p)].kinds & kNamed) != 0) value += 5;
      if (value > bestValue) {
        bestValue = value;
        best = p;
      }
      return true;
    });
    if (!drawless || best == 0) return 0;
    const std::size_t skill = place.slot <= kLastSkillSlot ? 1 : 0;
    const MenSet others = eligible & ~looked;
    const MenSet drawing = others & sets.zeroOut[skill];
    // The 5 of a name on top of the highest value, and a draw's highest.
    const int bound = std::max(sets.highestOut[skill] + 5, drawing.Empty() ? kNoValue : 3 + 5);
    if (bestValue <= bound) return 0;
    SkipReals(static_cast<std::size_t>(drawing.Count()));
    return best;
  }

  int BestValuedInTurn(const OffensePlace& place, const BySlot<bool>& open) const {
    return lineup_fill::BestValuedInTurn(open, side_.offenseFormationSlots[place.formation], place.slot,
                                         [&](int p) { return Value(place, p); });
  }

  // The formation whose layout stands for f's, the same at each of its
  // places and for every man.
  int TableFormation(int f) const {
    return CheckOffensiveSlotFit(side_.plan, f, 1, {}, s_.playerWindowShown).slotTableFormation;
  }

  OffensePlace PlaceAt(int f, int table, int slot) {
    OffensePlace place{f,
                       slot,
                       OffenseFillLabelOf(kFormationTables.offenseSlotPositions[table][slot]),
                       kFormationTables.formationRBCount[table],
                       kFormationTables.formationWRCount[table],
                       FormationFit::OffenseLayout(table).PositionBits(slot)};
    place.kind = KindOf(place);
    place.sideNeeded = SideNeeded(place);
    place.singleWingPasser = side_.plan.AlwaysUseSingleWing != 0 && slot == 1;
    ReadKind(place.kind);
    return place;
  }

  OffenseValueKind KindOf(const OffensePlace& place) const {
    switch (place.label) {
      case OffenseFillLabel::QB:
        return OffenseValueKind::QB;
      case OffenseFillLabel::RB:
        // The last of several backs is a blocking back for modern teams.
        if (place.rbCount > 1 && place.slot == place.rbCount && side_.team.seasonYear >= 1978)
          return OffenseValueKind::BlockingBack;
        return place.wrCount > 2 ? OffenseValueKind::SpreadBack : OffenseValueKind::RB;
      case OffenseFillLabel::WR:
        return OffenseValueKind::WR;
      case OffenseFillLabel::TE:
        return OffenseValueKind::TE;
      case OffenseFillLabel::TightEndOrReceiver:
        return OffenseValueKind::TightEndOrReceiver;
      case OffenseFillLabel::Guard:
        return OffenseValueKind::Guard;
      case OffenseFillLabel::Tackle:
        return OffenseValueKind::Tackle;
      case OffenseFillLabel::Center:
        return OffenseValueKind::Center;
      default:
        return OffenseValueKind::Other;
    }
  }

  // The rushing rate is only counted before a game, in exhibitions and in
  // league games; the catching value goes with it.
  bool RatesCounted() const {
    return !s_.gameInProgress || s_.gameType == GameTypeCode::Exhibition || s_.gameType == GameTypeCode::League;
  }

  int RushingRate(const PlayerStatLine& real) const {
    if (!RatesCounted()) return 0;
    const int k = !s_.gameInProgress || s_.gameType == GameTypeCode::Exhibition ? 3 : 1;
    return RoundHalfToEven(real.rushingAttempts * 10.0 / (real.games + k));
  }

  // A man on the label's depth chart plays in position there.
  static bool DepthFits(OffenseFillLabel label, const PlayerBlock& block) {
    switch (label) {
      case OffenseFillLabel::QB:
        return DepthNumber(block, DepthChart::QB) != 0;
      case OffenseFillLabel::RB:
        return DepthNumber(block, DepthChart::RB) != 0 || DepthNumber(block, DepthChart::BlockingBack) != 0;
      case OffenseFillLabel::WR:
        return DepthNumber(block, DepthChart::WR) != 0;
      case OffenseFillLabel::TE:
        return DepthNumber(block, DepthChart::TE) != 0;
      case OffenseFillLabel::Center:
        return DepthNumber(block, DepthChart::Center) != 0;
      case OffenseFillLabel::Guard:
        return DepthNumber(block, DepthChart::Guard) != 0;
      case OffenseFillLabel::Tackle:
        return DepthNumber(block, DepthChart::Tackle) != 0;
      default:
        return false;
    }
  }

  static int BaseValue(OffenseValueKind kind, const PlayerBlock& block, const OffenseMan& man) {
    const auto& real = block.realSeason;
    const auto& ratings = block.ratings;
    const int blocking = ratings.runBlockRating + ratings.passBlockRating;
    switch (kind) {
      case OffenseValueKind::QB:
        return DepthNumber(block, DepthChart::QB) * 10000 + real.passAttempts;
      case OffenseValueKind::BlockingBack: {
        int v = DepthNumber(block, DepthChart::BlockingBack) * 100;
        if ((man.kinds & kStartsRunner) != 0) v += blocking * 10;
        return v;
      }
      case OffenseValueKind::SpreadBack:
      case OffenseValueKind::RB: {
        int d = DepthNumber(block, DepthChart::RB);
        if (DepthNumber(block, DepthChart::WR) > 5) d = RoundHalfToEven(d * 0.1);
        if (kind == OffenseValueKind::SpreadBack) {
          if (DepthNumber(block, DepthChart::RB) != 0 && ratings.receivingRating > 4) d += ratings.receivingRating - 5;
          return d * 10000 + man.catching;
        }
        return d * 10000 + man.rushingRate;
      }
      case OffenseValueKind::WR:
        return DepthNumber(block, DepthChart::WR) * 10000 + man.catching;
      case OffenseValueKind::TE:
      case OffenseValueKind::TightEndOrReceiver:
        return DepthNumber(block, DepthChart::TE) * 10000 + man.catching + ratings.runBlockRating * 10;
      case OffenseValueKind::Guard:
        return DepthNumber(block, DepthChart::Guard) * 10000 + blocking * 10;
      case OffenseValueKind::Tackle:
        return DepthNumber(block, DepthChart::Tackle) * 10000 + blocking * 10;
      case OffenseValueKind::Center:
        return DepthNumber(block, DepthChart::Center) * 10000 + blocking * 10;
      default:
        return 0;
    }
  }

  // A player with a preferred side is out of place on the other side of the
  // line and at the other one of the first two receiver places.
  static std::uint8_t SideNeeded(const OffensePlace& place) {
    const auto l = place.label;
    if (l == OffenseFillLabel::Tackle || l == OffenseFillLabel::Guard) {
      if (place.slot == kLeftTackleSlot || place.slot == kLeftGuardSlot) return kOffenseAutofillPreferLeft;
      if (place.slot == kRightGuardSlot || place.slot == kRightTackleSlot) return kOffenseAutofillPreferRight;
    }
    if (l == OffenseFillLabel::WR && place.wrCount > 1) {
      if (place.slot == place.rbCount + 1) return kOffenseAutofillPreferLeft;
      if (place.slot == place.rbCount + 2) return kOffenseAutofillPreferRight;
    }
    return 0;
  }

  int Value(const OffensePlace& place, int p) const {
    int v = ValueBeforeDraw(place, p);
    if (v == 0) v = RollNumber(3);
    if ((men_[static_cast<std::size_t>(p)].kinds & kNamed) != 0) v += 5;
    return v;
  }

  // All of the value but the draw a value of 0 takes and the 5 of a name.
  int ValueBeforeDraw(const OffensePlace& place, int p) const {
    const OffenseMan& man = men_[static_cast<std::size_t>(p)];
    const OffenseKindTerms& t = kindTerms_[static_cast<std::size_t>(place.kind)][static_cast<std::size_t>(p)];
    const double m = man.freshness;
    const bool playsNow = man.playsNow;
    const int f = place.formation;

    const bool inPosition = place.singleWingPasser ? (man.kinds & kStartsQuarterback) != 0
                                                   : (place.fitBits & man.fitBit) != 0 || t.depthFits;
    if (!inPosition) return PlaceTerms(place, p, t.outOfPosition);
    int v = t.base;
    // The blowout formation puts the backups ahead of the starters.
    if (f == kOffenseAutofillBlowoutFormation && v > 10) v = 99999 - v;
    v += 10000;
    v = t.replaces ? 500 : v + t.add;
    if (t.rounds) v = RoundHalfToEven(v + t.carries + man.receptionTenths);
    v += t.tail;
    if (InStartedGame(s_)) {
      if (m >= 90 && playsNow) v += 100;
      if (m >= 80) v += 10000;
    }
    const std::uint8_t preferred = man.preferredSide;
    if (preferred == 0 || place.sideNeeded == 0 || preferred == place.sideNeeded) v += 120000;
    if (s_.gameInProgress) v = InGameUsageTerms(v, m, playsNow, side_.players[p].profile, s_);
    if (man.tooTired) v = 0;
    v = m + v + 100000;
    if (!s_.crunchTime && m >= 80 && !s_.blowoutMode) v += 10000;
    if (m >= 75) v = std::max(v, 650);
    if (m >= 65) v = std::max(v, 550);
    if (s_.gameStarted && v > 300 && m >= 70) v += m - 70;
    return PlaceTerms(place, p, v);
  }

  // The rest of ValueBeforeDraw, which the place's own slot decides.
  int PlaceTerms(const OffensePlace& place, int p, int v) const {
    const OffenseMan& man = men_[static_cast<std::size_t>(p)];
    if (InStartedGame(s_)) {
      const bool ownPlace = side_.offenseFormationSlots[place.formation][p] == place.slot;
      if (KeepsOwnPlace(man.freshness, ownPlace, man.playsNow, side_.players[p].profile, s_)) v += 99999;
    }
    if (place.slot <= kLastSkillSlot &&
        kindTerms_[static_cast<std::size_t>(place.kind)][static_cast<std::size_t>(p)].skillBonus)
      v += 100000;
    return v;
  }

  PlaySide& side_;
  const LineupFillSituation& s_;
  LineupFillPositions* positions_;
  bool rosterRead_ = false;
  FillCandidates candidates_{};
  std::array<OffenseMan, kMaxPlayerSlot + 1> men_;
  std::array<bool, kOffenseValueKindCount> kindRead_{};
  // Written for the candidates only, and only they are read.
  std::array<std::array<OffenseKindTerms, kMaxPlayerSlot + 1>, kOffenseValueKindCount> kindTerms_;
  // The candidates by the bits of their positions, for a place's fit.
  std::array<MenSet, 32> fitMen_{};
  static constexpr int kNoValue = std::numeric_limits<int>::min();
  // What a kind makes of all its candidates out of position, at the skill
  // places (1) and the others (0): those whose value there comes to 0, and
  // the highest of the rest.
  struct KindSets {
    MenSet depthFits;
    std::array<MenSet, 2> zeroOut;
    std::array<int, 2> highestOut{kNoValue, kNoValue};
  };
  std::array<KindSets, kOffenseValueKindCount> kindSets_{};
};

}  // namespace

void AutofillOffensiveLineups(PlaySide& side, const LineupFillSituation& situation, LineupFillPositions* positions) {
  OffenseFill(side, situation, positions).Run();
}

}  // namespace fb
