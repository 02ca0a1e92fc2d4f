// The defensive fill: every empty place of defensive formations 1..16 gets
// the candidate with the highest value, built from the defensive depth
// charts, the ratings weighed by the formation's number of backs, real
// tackles and interceptions, the usage settings and freshness.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "roster/FormationFit.h"
#include "roster/LineupAutofill.h"
#include "roster/LineupFillShared.h"
#include "store/FormationLineups.h"
#include "store/PositionWord.h"
#include "store/RandomDraw.h"

namespace fb {

using namespace lineup_fill;

namespace {

constexpr int kBlowoutFormation = 16;
// The formations whose two safeties the computer coach puts in order.
constexpr int kLastSafetyOrderedFormation = 9;
constexpr int kNeutralSituation = 3;
constexpr std::uint8_t kPreferLeft = 1;
constexpr std::uint8_t kPreferRight = 2;

enum class DefenseFillLabel { DE, DT, DL, ILB, OLB, LB, CB, S, DB, Other };
constexpr std::size_t kDefenseFillLabelCount = 10;

DefenseFillLabel DefenseFillLabelOf(std::string_view l) {
  if (l == "DE") return DefenseFillLabel::DE;
  if (l == "DT") return DefenseFillLabel::DT;
  if (l == "DL") return DefenseFillLabel::DL;
  if (l == "ILB") return DefenseFillLabel::ILB;
  if (l == "OLB") return DefenseFillLabel::OLB;
  if (l == "LB") return DefenseFillLabel::LB;
  if (l == "CB") return DefenseFillLabel::CB;
  if (l == "S") return DefenseFillLabel::S;
  if (l == "DB") return DefenseFillLabel::DB;
  return DefenseFillLabel::Other;
}

bool IsLineLabel(DefenseFillLabel l) {
  return l == DefenseFillLabel::DE || l == DefenseFillLabel::DT || l == DefenseFillLabel::DL;
}
bool IsLinebackerLabel(DefenseFillLabel l) {
  return l == DefenseFillLabel::LB || l == DefenseFillLabel::OLB || l == DefenseFillLabel::ILB;
}
bool IsBackLabel(DefenseFillLabel l) {
  return l == DefenseFillLabel::CB || l == DefenseFillLabel::S || l == DefenseFillLabel::DB;
}

// The chart of a label that names one depth position, or none.
bool SingleChart(DefenseFillLabel label, DepthChart& chart) {
  switch (label) {
    case DefenseFillLabel::DE:
      chart = DepthChart::DE;
      return true;
    case DefenseFillLabel::DT:
      chart = DepthChart::DT;
      return true;
    case DefenseFillLabel::OLB:
      chart = DepthChart::OLB;
      return true;
    case DefenseFillLabel::ILB:
      chart = DepthChart::ILB;
      return true;
    case DefenseFillLabel::CB:
      chart = DepthChart::CB;
      return true;
    case DefenseFillLabel::S:
      chart = DepthChart::Safety;
      return true;
    default:
      return false;
  }
}

// The two charts of a group label (line, linebackers, backs), or none.
bool GroupCharts(DefenseFillLabel label, DepthChart& first, DepthChart& second) {
  switch (label) {
    case DefenseFillLabel::DL:
      first = DepthChart::DT;
      second = DepthChart::DE;
      return true;
    case DefenseFillLabel::LB:
      first = DepthChart::ILB;
      second = DepthChart::OLB;
      return true;
    case DefenseFillLabel::DB:
      first = DepthChart::CB;
      second = DepthChart::Safety;
      return true;
    default:
      return false;
  }
}

// What a man's positions say to the values, read once a fill: each open place
// asks it of every candidate.
enum DefensePositionKind : std::uint16_t {
  kDefenseNamed = 1 << 0,
  kPlainLine = 1 << 1,       // "DL"
  kPlainBacker = 1 << 2,     // "LB"
  kPlainBack = 1 << 3,       // "DB"
  kLineCode = 1 << 4,        // "DL", "DT" or "DE"
  kBackerCode = 1 << 5,      // any linebacker code
  kBackCode = 1 << 6,        // "S", "CB" or "DB"
  kOffensiveLine = 1 << 7,   // on offence, a lineman
  kOffensiveBack = 1 << 8,   // on offence, "RB"
  kOffensiveSkill = 1 << 9,  // on offence, "WR" or "RB"
};

// One switch a position, not a list of comparisons a kind.
std::uint16_t DefenceCodeKinds(PositionCode dc) {
  switch (dc) {
    case "DL"_pos:
      return kPlainLine | kLineCode;
    case "DT"_pos:
    case "DE"_pos:
      return kLineCode;
    case "LB"_pos:
      return kPlainBacker | kBackerCode;
    case "DE-LB"_pos:
    case "ILB"_pos:
    case "OLB"_pos:
      return kBackerCode;
    case "DB"_pos:
      return kPlainBack | kBackCode;
    case "S"_pos:
    case "CB"_pos:
      return kBackCode;
    default:
      return 0;
  }
}

std::uint16_t OffenceKindsOnDefence(PositionCode oc) {
  switch (oc) {
    case "G"_pos:
    case "T"_pos:
    case "C"_pos:
    case "C-T"_pos:
    case "C-G"_pos:
    case "OL"_pos:
    case "G-T"_pos:
      return kOffensiveLine;
    case "RB"_pos:
      return kOffensiveBack | kOffensiveSkill;
    case "WR"_pos:
      return kOffensiveSkill;
    default:
      return 0;
  }
}

std::uint16_t DefensePositionKinds(std::string_view d, std::string_view o) {
  const auto named = static_cast<std::uint16_t>(d.empty() ? 0 : kDefenseNamed);
  return static_cast<std::uint16_t>(named | DefenceCodeKinds(PositionCodeOf(d)) | OffenceKindsOnDefence(PositionCodeOf(o)));
}

// Everything the value of one candidate at one place depends on besides the
// player himself, worked out once a place.
struct DefensePlace {
  int formation = 0;
  int slot = 0;
  DefenseFillLabel label = DefenseFillLabel::Other;
  int dl = 0;  // counts of the table formation
  int lb = 0;
  int db = 0;
  std::uint32_t fitBits = 0;  // the positions the table formation's place takes
  std::uint8_t sideAsked = 0;
  // Where a plain group code fits less well than the specialist.
  bool plainLineOff = false;
  bool plainBackerOff = false;
  bool plainBackOff = false;
  std::size_t backs = 0;  // which of a man's rating terms the count of backs takes
};

// What a candidate brings to every place of a fill. Written for the
// candidates only, and only they are read: a refill in a game reads the
// roster for a place or two.
struct DefenseMan {
  std::uint32_t fitBit;  // his trimmed defensive position, for the fit
  std::uint16_t kinds;
  double freshness;
  bool playsNow;
  bool tooTired;
  std::uint8_t preferredSide;
  int total;
  // The ratings as four, three or fewer, and five or more backs weigh them.
  std::array<int, 3> byBacks;
  double tackleTenths;
  int interceptionTerm;  // counted with five or more backs
};

// What a place's label alone makes of a man, the same at each place with the
// label: worked out for every candidate when the first such place is met.
struct DefenseLabelTerms {
  int depth;     // his depth numbers on the label's charts
  int reversed;  // the backwards ranking of the blowout formation
  int group;     // his positions and ratings for the label's group
  bool depthFits;
};

constexpr std::size_t kFourBacks = 0;
constexpr std::size_t kFewBacks = 1;
constexpr std::size_t kManyBacks = 2;
constexpr std::size_t kBacksCounts = 3;

class DefenseFill {
 public:
  DefenseFill(PlaySide& side, const LineupFillSituation& situation, LineupFillPositions* positions)
      : side_(side), s_(situation), positions_(positions) {
    if (s_.usageSituationNow < 1) s_.usageSituationNow = kNeutralSituation;
    if (!s_.gameInProgress) s_.blowoutMode = false;
  }

  void Run() {
    for (int f = 1; f <= kDefenseFormationCount; ++f) {
      if (!HasOpenPlace(side_.defenseLineups[f])) continue;
      BySlot<bool> standing{};
      for (int slot = 1; slot <= kFormationSlotCount; ++slot) {
        const int p = side_.defenseLineups[f][slot];
        if (p >= 1 && p <= kMaxPlayerSlot) standing[p] = true;
      }
      FillFormation(f, standing);
    }
    // The side being filled decides, not the defence of the last
    // snap played.
    if (!s_.gameInProgress && s_.computerCoached) OrderSafeties();
  }

 private:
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
      DefenseMan& man = men_[k];
      if (positions_ != nullptr && positions_->defenseRead[k]) {
        man.fitBit = positions_->defenseFitBit[k];
        man.kinds = positions_->defenseKinds[k];
      } else {
        const auto d = position_word::TrimStoredBlanks(block.player.defensePosition);
        man.fitBit = FormationFit::DefensePositionBit(position_word::Pack(d));
        man.kinds = DefensePositionKinds(d, position_word::TrimStoredBlanks(block.player.offensePosition));
        if (positions_ != nullptr) {
          positions_->defenseFitBit[k] = man.fitBit;
          positions_->defenseKinds[k] = man.kinds;
          positions_->defenseRead[k] = true;
        }
      }
      man.freshness = Freshness(side_, p, s_);
      man.playsNow = PlaysInSituation(block.profile.defenseUsage, s_.usageSituationNow);
      man.tooTired = TooTiredToPlay(side_, p, man.freshness, block.profile, s_);
      man.preferredSide = block.profile.defensePreferredSide;
      const auto& ratings = block.ratings;
      const int run = ratings.runDefenseRating;
      const int pass = ratings.passDefenseRating;
      const int rush = ratings.passRushRating;
      man.total = ratings.totalDefenseRating;
      man.byBacks[kFourBacks] = man.total;
      man.byBacks[kFewBacks] = run * 3 + pass + rush;
      man.byBacks[kManyBacks] = run + pass * 3 + rush * 3;
      man.tackleTenths = block.realSeason.tackles / 10.0;
      man.interceptionTerm = block.realSeason.interceptions * 3;
      candidatesSet_.Add(p);
      if ((man.kinds & kDefenseNamed) != 0) {
        named_.Add(p);
      } else {
        unnamedFitBits_ |= man.fitBit;
      }
      if (man.tooTired) tired_.Add(p);
      for (std::uint32_t bits = man.fitBit; bits != 0; bits &= bits - 1)
        fitMen_[static_cast<std::size_t>(std::countr_zero(bits))].Add(p);
    }
  }

  // Most refills in a game meet only a label or two.
  void ReadLabel(DefenseFillLabel label) {
    const auto l = static_cast<std::size_t>(label);
    if (labelRead_[l]) return;
    labelRead_[l] = true;
    auto& terms = labelTerms_[l];
    for (int p = 1; p <= kMaxPlayerSlot; ++p) {
      if (!candidates_[static_cast<std::size_t>(p)]) continue;
      terms[static_cast<std::size_t>(p)] = LabelTermsOf(label, p);
      if (terms[static_cast<std::size_t>(p)].depthFits) depthFits_[l].Add(p);
    }
  }

  // The highest value the plain men (below) of a label may reach at a place
  // with the count of backs, over all the candidates, and whether a value of
  // one of them is left to the draws. Found when first asked.
  struct PlainBound {
    bool found = false;
    bool anyUnknown = false;
    double high = -1e300;
  };

  const PlainBound& PlainBoundOf(DefenseFillLabel label, std::size_t backs) {
    const auto l = static_cast<std::size_t>(label);
    PlainBound& bound = plainBounds_[l][backs];
    if (bound.found) return bound;
    bound.found = true;
    const MenSet plain = candidatesSet_ & ~named_ & ~tired_ & ~depthFits_[l];
    plain.Each([&](int p) {
      const auto k = static_cast<std::size_t>(p);
      const Outlook o = PlainOutlook(men_[k], labelTerms_[l][k], backs);
      if (!o.known) {
        bound.anyUnknown = true;
        return false;
      }
      bound.high = std::max(bound.high, o.value);
      return true;
    });
    return bound;
  }

  // The highest value a named man out of position may reach at a place of
  // the label with the count of backs, outside the blowout formation and
  // his own place, over all the named candidates. Found when first asked;
  // a value of 0, which draws, leaves it unknown.
  struct NamedBound {
    bool found = false;
    bool known = true;
    double high = -1e300;
  };

  [[gnu::noinline]] const NamedBound& NamedBoundOf(DefenseFillLabel label, std::size_t backs) {
    const auto l = static_cast<std::size_t>(label);
    NamedBound& bound = namedBounds_[l][backs];
    if (bound.found) return bound;
    bound.found = true;
    bound.known = named_.Each([&](int p) {
      const auto k = static_cast<std::size_t>(p);
      const DefenseMan& man = men_[k];
      const DefenseLabelTerms& terms = labelTerms_[l][k];
      const double m = man.freshness;
      int v = terms.depth + man.byBacks[backs];
      v = RoundHalfToEven(v + man.tackleTenths + (backs == kManyBacks ? man.interceptionTerm : 0));
      v += terms.group;
      if (man.tooTired) v = 0;
      v += 100;
      if (s_.gameStarted && v > 300 && m >= 70) v += m - 70;
      if (v == 0) return false;
      // With the 5 of a name.
      bound.high = std::max(bound.high, static_cast<double>(v + 5));
      return true;
    });
    return bound;
  }

  DefenseLabelTerms LabelTermsOf(DefenseFillLabel l, int p) const {
    const auto& block = side_.players[p];
    const auto& ratings = block.ratings;
    const std::uint16_t kinds = men_[static_cast<std::size_t>(p)].kinds;
    DefenseLabelTerms t{0, ReversedDepthValue(l, block), 0, false};
    DepthChart chart{};
    DepthChart first{};
    DepthChart second{};
    if (SingleChart(l, chart)) {
      t.depth = DepthNumber(block, chart) * 1000;
      t.depthFits = DepthNumber(block, chart) != 0;
    } else if (GroupCharts(l, first, second) && !s_.blowoutMode) {
      t.depth = std::max(DepthNumber(block, first), DepthNumber(block, second)) * 1000;
    }
    auto bonus = [kinds](std::uint16_t kind, int value) { return (kinds & kind) != 0 ? value : 0; };
    if (IsLineLabel(l)) {
      t.group = bonus(kOffensiveLine, 10) + bonus(kLineCode, 500) + bonus(kBackerCode, 200) + ratings.runDefenseRating +
                ratings.passRushRating;
    } else if (IsLinebackerLabel(l)) {
      t.group =
          bonus(kOffensiveBack, 10) + bonus(kBackerCode, 500) + bonus(kLineCode, 200) + ratings.totalDefenseRating;
    } else if (IsBackLabel(l)) {
      t.group =
          bonus(kOffensiveSkill, 10) + bonus(kBackerCode, 100) + bonus(kBackCode, 500) + ratings.passDefenseRating;
    }
    return t;
  }

  void Place(int f, int slot, int p) {
    side_.defenseLineups[f][slot] = static_cast<std::uint8_t>(p);
    if (!s_.quickRefill) side_.defenseFormationSlots[f][p] = static_cast<std::uint8_t>(slot);
  }

  // Each open place, in place order, takes the man of highest value who does
  // not stand in the formation yet and holds no other place of it; a place
  // nobody values above 0 stays open.
  void FillFormation(int f, const BySlot<bool>& stoodAtStart) {
    ReadRoster();
    const int table = TableFormation(f);
    const auto& lineup = side_.defenseLineups[f];
    BySlot<bool> open = OpenMen(candidates_, stoodAtStart);
    MenSet openSet = SlotsHolding(open, 1);
    for (int slot = 1; slot <= kFormationSlotCount; ++slot) {
      if (lineup[slot] != 0) continue;
      const DefensePlace place = PlaceAt(f, table, slot);
      int best = BestOfSets(place, openSet);
      if (best == 0) best = BestAt(place, open);
      if (best == 0) continue;
      Place(f, slot, best);
      open[best] = false;
      openSet.Remove(best);
    }
  }

  // What a look at a man tells of his value at a place before any draw: the
  // value itself, or a bound it cannot pass, and the draws it takes; nothing
  // where the draws decide how many draws he takes.
  struct Outlook {
    bool known = false;
    bool certain = false;
    double value = 0;
    std::size_t draws = 0;
  };

  Outlook OutlookOf(const DefensePlace& place, int p) const {
    const DefenseMan& man = men_[static_cast<std::size_t>(p)];
    if ((man.kinds & kDefenseNamed) != 0) {
      const int v = ValueBeforeDraw(place, p);
      // A value of 0 turns into a draw of 1 to 3, with the 5 of a name.
      if (v == 0) return {true, false, 8, 1};
      return {true, true, static_cast<double>(v + 5), 0};
    }
    const DefenseLabelTerms& terms = labelTerms_[static_cast<std::size_t>(place.label)][static_cast<std::size_t>(p)];
    const bool inPosition = (place.fitBits & man.fitBit) != 0 || terms.depthFits;
    if (inPosition) return {};
    const double m = man.freshness;
    const bool keeps =
        InStartedGame(s_) && KeepsOwnPlace(m, side_.defenseFormationSlots[place.formation][p] == place.slot,
                                           man.playsNow, side_.players[p].profile, s_);
    const int own = keeps ? 99999 : 0;
    // Past his first draw, of 1 to 10, the value of a man with no defensive
    // position who stands out of position is that draw added to a whole
    // number and rounded with his tackles and interceptions (or else the
    // blowout formation's ranking, or the 0 of a tired man), then added to;
    // a 0 at the end draws again.
    if (man.tooTired) return own != 0 ? Outlook{true, true, static_cast<double>(own), 1} : Outlook{true, false, 3, 2};
    if (place.formation == kBlowoutFormation) {
      int v = terms.reversed + terms.group;
      if (s_.gameStarted && v > 300 && m >= 70) v += m - 70;
      v += own;
      return v != 0 ? Outlook{true, true, static_cast<double>(v), 1} : Outlook{true, false, 3, 2};
    }
    Outlook o = PlainOutlook(man, terms, place.backs);
    o.value += own;
    return o;
  }

  // The outlook of a man with no defensive position at a place of a
  // formation other than the blowout one, out of position there, neither
  // tired nor keeping his own place: the place's label and count of backs
  // alone decide it.
  Outlook PlainOutlook(const DefenseMan& man, const DefenseLabelTerms& terms, std::size_t backs) const {
    const double rounded = static_cast<double>(terms.depth + man.byBacks[backs]) + man.tackleTenths +
                           (backs == kManyBacks ? man.interceptionTerm : 0);
    // The rounding and the sums' last bits move it by a half and a little at
    // most; a value that may come to 0 leaves the draws to decide.
    constexpr double kSlack = 0.5 + 1e-6;
    if (!(rounded + 1 - kSlack + terms.group > 0)) return {};
    double high = rounded + 10 + kSlack + terms.group;
    if (s_.gameStarted && man.freshness >= 70) high += man.freshness - 70;
    return {true, false, high, 1};
  }

  // BestAt's answer where it can be had without a look at each man: the
  // plain men, most of those a refill meets, take their draws and stay
  // below a bound found once for the label, so only the named men and the
  // few others are looked at. 0 where that does not settle the place (the
  // blowout formation, a place that takes a man with no position, a bound
  // the best man does not pass): BestAt then looks at each man.
  int BestOfSets(const DefensePlace& place, const MenSet& open) {
    if (place.formation == kBlowoutFormation || (place.fitBits & unnamedFitBits_) != 0) return 0;
    const auto& formationSlots = side_.defenseFormationSlots[place.formation];
    const MenSet own = SlotsHolding(formationSlots, static_cast<std::uint8_t>(place.slot));
    const MenSet eligible = open & (SlotsHolding(formationSlots, 0) | own);
    const MenSet unnamed = eligible & ~named_;
    const MenSet special = unnamed & (own | depthFits_[static_cast<std::size_t>(place.label)]);
    const MenSet plain = unnamed & ~special;
    const MenSet plainTired = plain & tired_;
    const MenSet plainFit = plain & ~tired_;
    constexpr double kNone = -1e300;
    double bound = kNone;
    if (!plainFit.Empty()) {
      const PlainBound& b = PlainBoundOf(place.label, place.backs);
      if (b.anyUnknown) return 0;
      bound = b.high;
    }
    // A tired plain man's value is 0, which a second draw turns into 1 to 3.
    if (!plainTired.Empty()) bound = std::max(bound, 3.0);
    std::size_t draws = static_cast<std::size_t>(plain.Count() + plainTired.Count());
    // The named men out of position and away from their own place stay
    // below a bound found once for the label and count of backs, and take
    // no draw: only the others are looked at.
    MenSet named = eligible & named_;
    MenSet fits = depthFits_[static_cast<std::size_t>(place.label)];
    for (std::uint32_t bits = place.fitBits; bits != 0; bits &= bits - 1)
      fits = fits | fitMen_[static_cast<std::size_t>(std::countr_zero(bits))];
    const MenSet namedAway = named & ~(fits | own);
    if (!namedAway.Empty()) {
      const NamedBound& b = NamedBoundOf(place.label, place.backs);
      if (b.known) {
        bound = std::max(bound, b.high);
        named = named & ~namedAway;
      }
    }
    int best = 0;
    double bestValue = 0;
    const bool known = (named | special).Each([&](int p) {
      const Outlook o = OutlookOf(place, p);
      if (!o.known) return false;
      draws += o.draws;
      if (!o.certain) {
        bound = std::max(bound, o.value);
      } else if (o.value > bestValue) {
        bestValue = o.value;
        best = p;
      }
      return true;
    });
    if (!known || best == 0 || bound >= bestValue) return 0;
    SkipReals(draws);
    return best;
  }

  // The man of highest value at the place, the first of them in roster
  // order. Most men a refill values at a defensive place have no defensive
  // position and draw first: when a look at each man finds one whose value
  // is known and whom no other can reach, he is the man, and the draws the
  // values would take are passed over in one step. Otherwise each man is
  // valued in turn, drawing as he goes.
  int BestAt(const DefensePlace& place, const BySlot<bool>& open) const {
    const auto& formationSlots = side_.defenseFormationSlots[place.formation];
    // The highest bound of the men whose value is not known, before the
    // best man known so far and since him: one walk of the men finds both.
    constexpr double kNone = -1e300;
    double boundBefore = kNone;
    double boundSince = kNone;
    std::size_t draws = 0;
    int best = 0;
    double bestValue = 0;
    for (int p = 1; p <= kMaxPlayerSlot; ++p) {
      if (!open[p]) continue;
      const int assigned = formationSlots[p];
      if (assigned != 0 && assigned != place.slot) continue;
      const Outlook o = OutlookOf(place, p);
      if (!o.known) return BestValuedInTurn(place, open);
      draws += o.draws;
      if (!o.certain) {
        boundSince = std::max(boundSince, o.value);
      } else if (o.value > bestValue) {
        bestValue = o.value;
        best = p;
        boundBefore = std::max(boundBefore, boundSince);
        boundSince = kNone;
      }
    }
    if (best == 0 || boundBefore >= bestValue || boundSince > bestValue) return BestValuedInTurn(place, open);
    SkipReals(draws);
    return best;
  }

  int BestValuedInTurn(const DefensePlace& place, const BySlot<bool>& open) const {
    return lineup_fill::BestValuedInTurn(open, side_.defenseFormationSlots[place.formation], place.slot,
                                         [&](int p) { return Value(place, p); });
  }

  // The better cover man plays the first safety place.
  void OrderSafeties() {
    for (int f = 1; f <= kLastSafetyOrderedFormation; ++f) {
      const int backsFrom = kFormationTables.formationDLCount[f] + kFormationTables.formationLBCount[f];
      const int first = backsFrom + 3;
      const int second = backsFrom + 4;
      auto& lineup = side_.defenseLineups[f];
      const int a = lineup[first];
      const int b = lineup[second];
      if (a == 0 || b == 0) continue;
      if (CoverFigure(b) <= CoverFigure(a)) continue;
      lineup[first] = static_cast<std::uint8_t>(b);
      lineup[second] = static_cast<std::uint8_t>(a);
      if (!s_.quickRefill) {
        side_.defenseFormationSlots[f][b] = static_cast<std::uint8_t>(first);
        side_.defenseFormationSlots[f][a] = static_cast<std::uint8_t>(second);
      }
    }
  }

  int CoverFigure(int p) const {
    const auto& block = side_.players[p];
    return block.ratings.passDefenseRating * 1000 - block.realSeason.tackles;
  }

  // The formation whose layout stands for f's, the same at each of its
  // places and for every man.
  int TableFormation(int f) const {
    return CheckDefensiveSlotFit(side_.plan, f, 1, {}, s_.playerWindowShown).slotTableFormation;
  }

  DefensePlace PlaceAt(int f, int table, int slot) {
    DefensePlace place{f,
                       slot,
                       DefenseFillLabelOf(kFormationTables.defenseSlotPositions[table][slot]),
                       kFormationTables.formationDLCount[table],
                       kFormationTables.formationLBCount[table],
                       kFormationTables.formationDBCount[table],
                       FormationFit::DefenseLayout(table).PositionBits(slot)};
    place.backs = place.db == 4 ? kFourBacks : place.db <= 3 ? kFewBacks : kManyBacks;
    place.sideAsked = SideAsked(place);
    place.plainLineOff = PlainCodeOffBest(place, "DL");
    place.plainBackerOff = PlainCodeOffBest(place, "LB");
    place.plainBackOff = PlainCodeOffBest(place, "DB");
    ReadLabel(place.label);
    return place;
  }

  // A plain group code fits some places of its group less well than the
  // specialist: a "DL" on the outside of a three- or four-man line, an "LB"
  // outside, a "DB" at the cornerback places.
  static bool PlainCodeOffBest(const DefensePlace& place, std::string_view d) {
    if (d == "DL") return (place.dl == 3 && place.slot == 1) || (place.dl == 4 && place.slot <= 2);
    if (d == "LB") return (place.dl == 3 && place.slot == place.dl + 1) || (place.dl == 4 && place.slot <= 6);
    if (d == "DB") {
      const int firstBack = place.dl + place.lb + 1;
      if (place.db == 3) return place.slot == firstBack;
      if (place.db > 3) return place.slot == firstBack || place.slot == firstBack + 1;
    }
    return false;
  }

  static bool PlainCodeOffBest(const DefensePlace& place, std::uint16_t kinds) {
    return ((kinds & kPlainLine) != 0 && place.plainLineOff) || ((kinds & kPlainBacker) != 0 && place.plainBackerOff) ||
           ((kinds & kPlainBack) != 0 && place.plainBackOff);
  }

  // The side of the field a slot asks for, 0 for either.
  static std::uint8_t SideAsked(const DefensePlace& place) {
    const auto l = place.label;
    const int s = place.slot;
    if (l == DefenseFillLabel::DE) return s == 1 ? kPreferRight : s == 2 ? kPreferLeft : 0;
    if (l == DefenseFillLabel::DT && place.dl > 3) return s == 3 ? kPreferLeft : s == 4 ? kPreferRight : 0;
    if (l == DefenseFillLabel::OLB && (place.lb == 3 || place.lb == 4)) {
      if (s == place.dl + 1) return kPreferRight;
      if (s == place.dl + place.lb) return kPreferLeft;
    }
    if (l == DefenseFillLabel::ILB && place.lb == 4)
      return s == place.dl + 2 ? kPreferLeft : s == place.dl + 3 ? kPreferRight : 0;
    if (l == DefenseFillLabel::CB && place.db > 3) {
      if (s == place.dl + place.lb + 1) return kPreferRight;
      if (s == place.dl + place.lb + 2) return kPreferLeft;
    }
    return 0;
  }

  // The blowout formation, and any place in blowout mode, ranks the players
  // on the chart backwards so the backups play.
  static int ReversedDepthValue(DefenseFillLabel label, const PlayerBlock& block) {
    DepthChart chart{};
    if (SingleChart(label, chart)) return 10000 - DepthNumber(block, chart) * 1000;
    DepthChart first{};
    DepthChart second{};
    if (!GroupCharts(label, first, second)) return 0;
    const int a = DepthNumber(block, first);
    const int b = DepthNumber(block, second);
    int g = std::max(a, b);
    if (a != 0) g = 10 - a;
    if (b != 0 && g < b) g = 10 - b;
    return g * 1000;
  }

  int Value(const DefensePlace& place, int p) const {
    int v = ValueBeforeDraw(place, p);
    if (v == 0) v = RollNumber(3);
    if ((men_[static_cast<std::size_t>(p)].kinds & kDefenseNamed) != 0) v += 5;
    return v;
  }

  // All of the value but the draw a value of 0 takes and the 5 of a name;
  // a man with no defensive position draws first.
  int ValueBeforeDraw(const DefensePlace& place, int p) const {
    const DefenseMan& man = men_[static_cast<std::size_t>(p)];
    const DefenseLabelTerms& terms = labelTerms_[static_cast<std::size_t>(place.label)][static_cast<std::size_t>(p)];
    const std::uint16_t kinds = man.kinds;
    const bool named = (kinds & kDefenseNamed) != 0;
    const int f = place.formation;
    const int slot = place.slot;
    const double m = man.freshness;
    const int total = man.total;

    int v = named ? 0 : RollNumber(10);
    const bool inPosition = (place.fitBits & man.fitBit) != 0 || terms.depthFits;
    v += terms.depth;
    if (inPosition) v += 1000;
    v += man.byBacks[place.backs];
    if (inPosition) v *= 50;
    v = RoundHalfToEven(v + man.tackleTenths + (place.db >= 5 ? man.interceptionTerm : 0));
    if (inPosition) {
      v += total;
      if (PlainCodeOffBest(place, kinds)) v -= 500;
    }
    if ((s_.gameInProgress && s_.blowoutMode && inPosition) || f == kBlowoutFormation) v = terms.reversed;
    v += terms.group;
    if (inPosition) {
      const std::uint8_t asked = place.sideAsked;
      const std::uint8_t preferred = man.preferredSide;
      if (preferred == 0 || asked == 0 || preferred == asked) v += 120000;
      if (s_.gameInProgress) v = InGameUsageTerms(v, m, man.playsNow, side_.players[p].profile, s_);
    }
    if (man.tooTired) v = 0;
    if (inPosition) {
      v = m + v + 10000;
      if (!s_.crunchTime && m >= 80 && !s_.blowoutMode) v += 10000;
      if (m >= 75 && v < 450) v = total + 450;
      if (m >= 65 && v < 350) v = total + 350;
    }
    if (named) v += 100;
    if (s_.gameStarted && v > 300 && m >= 70) v += m - 70;
    if (InStartedGame(s_)) {
      const bool ownPlace = side_.defenseFormationSlots[f][p] == slot;
      if (KeepsOwnPlace(m, ownPlace, man.playsNow, side_.players[p].profile, s_)) v += 99999;
    }
    return v;
  }

  PlaySide& side_;
  LineupFillSituation s_;
  LineupFillPositions* positions_;
  bool rosterRead_ = false;
  FillCandidates candidates_{};
  std::array<DefenseMan, kMaxPlayerSlot + 1> men_;
  std::array<bool, kDefenseFillLabelCount> labelRead_{};
  MenSet candidatesSet_;
  MenSet named_;
  MenSet tired_;
  std::uint32_t unnamedFitBits_ = 0;  // the fit bits of the men with no defensive position
  std::array<MenSet, kDefenseFillLabelCount> depthFits_{};
  std::array<std::array<PlainBound, kBacksCounts>, kDefenseFillLabelCount> plainBounds_{};
  std::array<std::array<NamedBound, kBacksCounts>, kDefenseFillLabelCount> namedBounds_{};
  // The candidates by the bits of their positions, for a place's fit.
  std::array<MenSet, 32> fitMen_{};
  // Written for the candidates only, and only they are read.
  std::array<std::array<DefenseLabelTerms, kMaxPlayerSlot + 1>, kDefenseFillLabelCount> labelTerms_;
};

}  // namespace

void AutofillDefensiveLineups(PlaySide& side, const LineupFillSituation& situation, LineupFillPositions* positions) {
  DefenseFill(side, situation, positions).Run();
}

}  // namespace fb
