// The defensive fill: every empty place of defensive formations 1..16 gets
// the candidate with the highest value, built from the defensive depth
// charts, the ratings weighed by the formation's number of backs, real
// tackles and interceptions, the usage settings and freshness.

#include "platform/TextTrim.h"
#include "roster/LineupAutofill.h"
#include "roster/LineupFillShared.h"
#include "store/FormationLineups.h"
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

struct DefensePlace {
  int formation = 0;
  int slot = 0;
  int tableFormation = 0;
  std::string_view label;
  int dl = 0;  // counts of the table formation
  int lb = 0;
  int db = 0;
  bool inPosition = false;  // the player's code fits the place
};

// The chart of a label that names one depth position, or none.
bool SingleChart(std::string_view label, DepthChart& chart) {
  if (label == "DE")
    chart = DepthChart::DE;
  else if (label == "DT")
    chart = DepthChart::DT;
  else if (label == "OLB")
    chart = DepthChart::OLB;
  else if (label == "ILB")
    chart = DepthChart::ILB;
  else if (label == "CB")
    chart = DepthChart::CB;
  else if (label == "S")
    chart = DepthChart::Safety;
  else
    return false;
  return true;
}

// The two charts of a group label (line, linebackers, backs), or none.
bool GroupCharts(std::string_view label, DepthChart& first, DepthChart& second) {
  if (label == "DL") {
    first = DepthChart::DT;
    second = DepthChart::DE;
  } else if (label == "LB") {
    first = DepthChart::ILB;
    second = DepthChart::OLB;
  } else if (label == "DB") {
    first = DepthChart::CB;
    second = DepthChart::Safety;
  } else {
    return false;
  }
  return true;
}

bool IsLinebackerCode(std::string_view d) { return IsOneOf(d, {"LB", "DE-LB", "ILB", "OLB"}); }

class DefenseFill {
 public:
  DefenseFill(PlaySide& side, const LineupFillSituation& situation) : side_(side), s_(situation) {
    if (s_.usageSituationNow < 1) s_.usageSituationNow = kNeutralSituation;
    if (!s_.gameInProgress) s_.blowoutMode = false;
  }

  void Run() {
    // Steps 1 and 2.
    for (int f = 1; f <= kDefenseFormationCount; ++f) {
      BySlot<bool> standing{};
      bool hasEmpty = false;
      for (int slot = 1; slot <= kFormationSlotCount; ++slot) {
        const int p = side_.defenseLineups[f][slot];
        if (p == 0) hasEmpty = true;
        if (p >= 1 && p <= kMaxPlayerSlot) standing[p] = true;
      }
      if (hasEmpty) FillFormation(f, standing);
    }
    // Step 4. The side being filled decides, not the defence of the last
    // snap played.
    if (!s_.gameInProgress && s_.computerCoached) OrderSafeties();
  }

 private:
  void Place(int f, int slot, int p) {
    side_.defenseLineups[f][slot] = static_cast<std::uint8_t>(p);
    if (!s_.quickRefill) side_.defenseFormationSlots[f][p] = static_cast<std::uint8_t>(slot);
  }

  void FillFormation(int f, const BySlot<bool>& stoodAtStart) {
    FillOpenPlaces(
        side_, s_, side_.defenseLineups[f], side_.defenseFormationSlots[f], stoodAtStart,
        [&](int slot, int p) { return Value(f, slot, p); }, [&](int slot, int p) { Place(f, slot, p); });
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

  DefensePlace PlaceAt(int f, int slot, std::string_view position) const {
    DefensePlace place;
    place.formation = f;
    place.slot = slot;
    const SlotFit fit = CheckDefensiveSlotFit(side_.plan, f, slot, position, s_.playerWindowShown);
    place.tableFormation = fit.slotTableFormation;
    place.inPosition = fit.inPosition;
    place.label = kFormationTables.defenseSlotPositions[place.tableFormation][slot];
    place.dl = kFormationTables.formationDLCount[place.tableFormation];
    place.lb = kFormationTables.formationLBCount[place.tableFormation];
    place.db = kFormationTables.formationDBCount[place.tableFormation];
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

  // The side of the field a slot asks for, 0 for either.
  static std::uint8_t SideAsked(const DefensePlace& place) {
    const auto& l = place.label;
    const int s = place.slot;
    if (l == "DE") return s == 1 ? kPreferRight : s == 2 ? kPreferLeft : 0;
    if (l == "DT" && place.dl > 3) return s == 3 ? kPreferLeft : s == 4 ? kPreferRight : 0;
    if (l == "OLB" && (place.lb == 3 || place.lb == 4)) {
      if (s == place.dl + 1) return kPreferRight;
      if (s == place.dl + place.lb) return kPreferLeft;
    }
    if (l == "ILB" && place.lb == 4) return s == place.dl + 2 ? kPreferLeft : s == place.dl + 3 ? kPreferRight : 0;
    if (l == "CB" && place.db > 3) {
      if (s == place.dl + place.lb + 1) return kPreferRight;
      if (s == place.dl + place.lb + 2) return kPreferLeft;
    }
    return 0;
  }

  // The blowout formation, and any place in blowout mode, ranks the players
  // on the chart backwards so the backups play.
  static int ReversedDepthValue(std::string_view label, const PlayerBlock& block) {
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

  int Value(int f, int slot, int p) const {
    const auto& block = side_.players[p];
    const auto& profile = block.profile;
    const auto& ratings = block.ratings;
    const auto& real = block.realSeason;
    const auto d = TrimBlanks(block.player.defensePosition);
    const auto o = TrimBlanks(block.player.offensePosition);
    const DefensePlace place = PlaceAt(f, slot, d);
    const auto& l = place.label;
    const double m = Freshness(side_, p, s_);
    const bool playsNow = PlaysInSituation(profile.defenseUsage, s_.usageSituationNow);
    const int total = ratings.totalDefenseRating;
    const int run = ratings.runDefenseRating;
    const int pass = ratings.passDefenseRating;
    const int rush = ratings.passRushRating;

    // Step 1.
    int v = d.empty() ? RollNumber(10) : 0;
    // Step 2.
    bool inPosition = place.inPosition;
    // Steps 3 and 4.
    DepthChart chart{};
    DepthChart first{};
    DepthChart second{};
    if (SingleChart(l, chart)) {
      v += DepthNumber(block, chart) * 1000;
      if (DepthNumber(block, chart) != 0) inPosition = true;
    } else if (GroupCharts(l, first, second) && !s_.blowoutMode) {
      v += std::max(DepthNumber(block, first), DepthNumber(block, second)) * 1000;
    }
    if (inPosition) v += 1000;
    // Step 5.
    if (place.db == 4)
      v += total;
    else if (place.db <= 3)
      v += run * 3 + pass + rush;
    else
      v += run + pass * 3 + rush * 3;
    if (inPosition) v *= 50;
    v = RoundHalfEven(v + real.tackles / 10.0 + (place.db >= 5 ? real.interceptions * 3 : 0));
    // Step 6.
    if (inPosition) {
      v += total;
      if (PlainCodeOffBest(place, d)) v -= 500;
    }
    // Step 7.
    if ((s_.gameInProgress && s_.blowoutMode && inPosition) || f == kBlowoutFormation) v = ReversedDepthValue(l, block);
    // Step 8.
    if (IsOneOf(l, {"DE", "DT", "DL"})) {
      if (IsOneOf(o, {"G", "T", "C", "C-T", "C-G", "OL", "G-T"})) v += 10;
      if (IsOneOf(d, {"DL", "DT", "DE"})) v += 500;
      if (IsLinebackerCode(d)) v += 200;
      v += run + rush;
    } else if (IsOneOf(l, {"LB", "OLB", "ILB"})) {
      if (o == "RB") v += 10;
      if (IsLinebackerCode(d)) v += 500;
      if (IsOneOf(d, {"DL", "DT", "DE"})) v += 200;
      v += total;
    } else if (IsOneOf(l, {"CB", "S", "DB"})) {
      if (IsOneOf(o, {"WR", "RB"})) v += 10;
      if (IsLinebackerCode(d)) v += 100;
      if (IsOneOf(d, {"S", "CB", "DB"})) v += 500;
      v += pass;
    }
    // Steps 9 and 10.
    if (inPosition) {
      const std::uint8_t asked = SideAsked(place);
      const std::uint8_t preferred = profile.defensePreferredSide;
      if (preferred == 0 || asked == 0 || preferred == asked) v += 120000;
      if (s_.gameInProgress) v = InGameUsageTerms(v, m, playsNow, profile, s_);
    }
    // Step 11.
    if (TooTiredToPlay(side_, p, m, profile, s_)) v = 0;
    // Step 12.
    if (inPosition) {
      v = m + v + 10000;
      if (!s_.crunchTime && m >= 80 && !s_.blowoutMode) v += 10000;
      if (m >= 75 && v < 450) v = total + 450;
      if (m >= 65 && v < 350) v = total + 350;
    }
    // Step 13.
    if (!d.empty()) v += 100;
    // Step 14.
    if (s_.gameStarted && v > 300 && m >= 70) v += m - 70;
    // Step 15.
    const bool ownPlace = side_.defenseFormationSlots[f][p] == slot;
    if (InStartedGame(s_) && KeepsOwnPlace(m, ownPlace, playsNow, profile, s_)) v += 99999;
    // Step 16.
    if (v == 0) v = RollNumber(3);
    if (!d.empty()) v += 5;
    return v;
  }

  PlaySide& side_;
  LineupFillSituation s_;
};

}  // namespace

void AutofillDefensiveLineups(PlaySide& side, const LineupFillSituation& situation) {
  DefenseFill(side, situation).Run();
}

}  // namespace fb
