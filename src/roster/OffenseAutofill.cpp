// The offensive fill: every empty place of offensive formations 1..13 gets
// the candidate with the highest value, in which the depth chart dominates,
// then position fit, freshness, the usage settings and the real season.

#include "platform/TextTrim.h"
#include "roster/LineupAutofill.h"
#include "roster/LineupFillShared.h"
#include "store/FormationLineups.h"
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

// Everything the value of one candidate at one place depends on besides the
// player himself.
struct OffensePlace {
  int formation = 0;
  int slot = 0;
  int tableFormation = 0;
  std::string_view label;
  int rbCount = 0;  // of the table formation
  int wrCount = 0;
};

class OffenseFill {
 public:
  OffenseFill(PlaySide& side, const LineupFillSituation& situation) : side_(side), s_(situation) {}

  void Run() {
    // Step 1.
    for (int f = 1; f <= kOffenseFormationCount; ++f) {
      BySlot<bool> standing{};
      bool hasEmpty = false;
      for (int slot = 1; slot <= kFormationSlotCount; ++slot) {
        const int p = side_.offenseLineups[f][slot];
        if (p == 0) hasEmpty = true;
        if (p >= 1 && p <= kMaxPlayerSlot) standing[p] = true;
      }
      if (!hasEmpty) continue;
      // Step 2.
      if (s_.gameInProgress) MoveReceivingBacks(f);
      // Step 3.
      FillFormation(f, standing);
    }
  }

 private:
  bool RecordAssignments() const { return !s_.quickRefill; }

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

  void FillFormation(int f, const BySlot<bool>& stoodAtStart) {
    FillOpenPlaces(
        side_, s_, side_.offenseLineups[f], side_.offenseFormationSlots[f], stoodAtStart,
        [&](int slot, int p) { return Value(f, slot, p); }, [&](int slot, int p) { Place(f, slot, p); });
  }

  OffensePlace PlaceAt(int f, int slot, std::string_view position) const {
    OffensePlace place;
    place.formation = f;
    place.slot = slot;
    place.tableFormation =
        CheckOffensiveSlotFit(side_.plan, f, slot, position, s_.playerWindowShown).slotTableFormation;
    place.label = kFormationTables.offenseSlotPositions[place.tableFormation][slot];
    place.rbCount = kFormationTables.formationRBCount[place.tableFormation];
    place.wrCount = kFormationTables.formationWRCount[place.tableFormation];
    return place;
  }

  // The rushing rate is only counted before a game, in exhibitions and in
  // league games; the catching value goes with it.
  bool RatesCounted() const {
    return !s_.gameInProgress || s_.gameType == GameTypeCode::Exhibition || s_.gameType == GameTypeCode::League;
  }

  int RushingRate(const PlayerStatLine& real) const {
    if (!RatesCounted()) return 0;
    const int k = !s_.gameInProgress || s_.gameType == GameTypeCode::Exhibition ? 3 : 1;
    return RoundHalfEven(real.rushingAttempts * 10.0 / (real.games + k));
  }

  bool InPosition(const OffensePlace& place, const PlayerBlock& block, std::string_view position) const {
    bool fits =
        CheckOffensiveSlotFit(side_.plan, place.formation, place.slot, position, s_.playerWindowShown).inPosition;
    const auto& l = place.label;
    if ((l == "QB" && DepthNumber(block, DepthChart::QB) != 0) ||
        (l == "RB" && (DepthNumber(block, DepthChart::RB) != 0 || DepthNumber(block, DepthChart::BlockingBack) != 0)) ||
        (l == "WR" && DepthNumber(block, DepthChart::WR) != 0) ||
        (l == "TE" && DepthNumber(block, DepthChart::TE) != 0) ||
        (l == "C" && DepthNumber(block, DepthChart::Center) != 0) ||
        (l == "G" && DepthNumber(block, DepthChart::Guard) != 0) ||
        (l == "T" && DepthNumber(block, DepthChart::Tackle) != 0))
      fits = true;
    if (side_.plan.AlwaysUseSingleWing != 0 && place.slot == 1) fits = StartsWith(position, "QB");
    return fits;
  }

  int BaseValue(const OffensePlace& place, const PlayerBlock& block, std::string_view position) const {
    const auto& real = block.realSeason;
    const auto& ratings = block.ratings;
    const int blocking = ratings.runBlockRating + ratings.passBlockRating;
    const int rate = RushingRate(real);
    const int catching = RatesCounted() ? ratings.receivingRating * 10 : 0;
    const auto& l = place.label;
    if (l == "QB") return DepthNumber(block, DepthChart::QB) * 10000 + real.passAttempts;
    if (l == "RB") {
      // The last of several backs is a blocking back for modern teams.
      if (place.rbCount > 1 && place.slot == place.rbCount && side_.team.seasonYear >= 1978) {
        int v = DepthNumber(block, DepthChart::BlockingBack) * 100;
        if (StartsWith(position, "RB") || StartsWith(position, "HB")) v += blocking * 10;
        return v;
      }
      int d = DepthNumber(block, DepthChart::RB);
      if (DepthNumber(block, DepthChart::WR) > 5) d = RoundHalfEven(d * 0.1);
      if (place.wrCount > 2) {
        if (DepthNumber(block, DepthChart::RB) != 0 && ratings.receivingRating > 4) d += ratings.receivingRating - 5;
        return d * 10000 + catching;
      }
      return d * 10000 + rate;
    }
    if (l == "WR") return DepthNumber(block, DepthChart::WR) * 10000 + catching;
    if (l == "TE" || l == "T/W")
      return DepthNumber(block, DepthChart::TE) * 10000 + catching + ratings.runBlockRating * 10;
    if (l == "G") return DepthNumber(block, DepthChart::Guard) * 10000 + blocking * 10;
    if (l == "T") return DepthNumber(block, DepthChart::Tackle) * 10000 + blocking * 10;
    if (l == "C") return DepthNumber(block, DepthChart::Center) * 10000 + blocking * 10;
    return 0;
  }

  static int PositionBonus(int v, const OffensePlace& place, const PlayerBlock& block, std::string_view position) {
    const auto& real = block.realSeason;
    const auto& ratings = block.ratings;
    const auto& l = place.label;
    const int coverage = ratings.passDefenseRating * 10;
    auto receiverTail = [&](int value) {
      if (position != "QB") value = RoundHalfEven(value + real.rushingAttempts / 50.0 + real.receptions / 10.0);
      return value + coverage;
    };
    if (l == "QB") {
      if (IsOneOf(position, {"RB", "RB-WR"})) v += 1000;
      if (IsOneOf(position, {"WR", "TE-WR"})) v += 500;
      return RoundHalfEven(v + real.rushingAttempts / 10.0 + real.receptions / 10.0) + coverage;
    }
    if (l == "RB") {
      if (IsOneOf(position, {"WR", "RB-WR", "TE-WR"})) v += 500;
      if (position != "QB") v = RoundHalfEven(v + real.rushingAttempts / 10.0 + real.receptions / 10.0);
      return v + coverage;
    }
    if (l == "WR") {
      if (IsOneOf(position, {"TE", "TE-WR", "RB-WR"})) v += 1000;
      if (IsOneOf(position, {"RB", "HB"})) v = 500;
      return receiverTail(v);
    }
    if (l == "TE" || l == "T/W") {
      if (IsOneOf(position, {"TE-WR", "WR", "HB"})) v += 1000;
      if (IsOneOf(position, {"RB", "RB-WR"})) v = 500;
      return receiverTail(v);
    }
    if (IsOneOf(l, {"C", "G", "T"})) {
      if (IsOneOf(position, {"C", "G", "T", "G-T", "C-G", "C-T", "OL"})) v += 1000;
      if (position == "TE") v += 100;
      return v + (ratings.runBlockRating + ratings.passBlockRating) * 10 + ratings.runDefenseRating * 2 +
             ratings.passRushRating;
    }
    return v;
  }

  // A player with a preferred side is out of place on the other side of the
  // line and at the other one of the first two receiver places.
  static bool SideAcceptable(const OffensePlace& place, std::uint8_t preferred) {
    if (preferred == 0) return true;
    const auto& l = place.label;
    if (l == "T" || l == "G") {
      if ((place.slot == kLeftTackleSlot || place.slot == kLeftGuardSlot) && preferred != kOffenseAutofillPreferLeft)
        return false;
      if ((place.slot == kRightGuardSlot || place.slot == kRightTackleSlot) && preferred != kOffenseAutofillPreferRight)
        return false;
    }
    if (l == "WR" && place.wrCount > 1) {
      if (place.slot == place.rbCount + 1 && preferred != kOffenseAutofillPreferLeft) return false;
      if (place.slot == place.rbCount + 2 && preferred != kOffenseAutofillPreferRight) return false;
    }
    return true;
  }

  int Value(int f, int slot, int p) const {
    const auto& block = side_.players[p];
    const auto& profile = block.profile;
    const auto& real = block.realSeason;
    const auto position = TrimBlanks(block.player.offensePosition);
    const OffensePlace place = PlaceAt(f, slot, position);
    const double m = Freshness(side_, p, s_);
    const bool playsNow = PlaysInSituation(profile.offenseUsage, s_.usageSituationNow);

    // Steps 1 and 2.
    const bool inPosition = InPosition(place, block, position);
    int v = BaseValue(place, block, position);
    // Step 3. The blowout formation puts the backups ahead of the starters.
    if (f == kOffenseAutofillBlowoutFormation && v > 10 && inPosition) v = 99999 - v;
    if (inPosition) v += 10000;
    // Step 4.
    v = PositionBonus(v, place, block, position);
    // Step 5.
    if (InStartedGame(s_)) {
      if (m >= 90 && playsNow) v += 100;
      if (m >= 80) v += 10000;
    }
    // Steps 6 and 7.
    if (inPosition) {
      if (SideAcceptable(place, profile.offensePreferredSide)) v += 120000;
      if (s_.gameInProgress) v = InGameUsageTerms(v, m, playsNow, profile, s_);
    }
    // Step 8.
    if (TooTiredToPlay(side_, p, m, profile, s_)) v = 0;
    // Step 9.
    if (inPosition) {
      v = m + v + 100000;
      if (!s_.crunchTime && m >= 80 && !s_.blowoutMode) v += 10000;
      if (m >= 75) v = std::max(v, 650);
      if (m >= 65) v = std::max(v, 550);
    }
    // Step 10.
    if (s_.gameStarted && v > 300 && m >= 70) v += m - 70;
    // Step 11.
    const bool ownPlace = side_.offenseFormationSlots[f][p] == slot;
    if (InStartedGame(s_) && KeepsOwnPlace(m, ownPlace, playsNow, profile, s_)) v += 99999;
    // Step 12.
    if (slot <= kLastSkillSlot && ((place.label == "RB" && real.rushingAttempts > 0) ||
                                   ((place.label == "WR" || place.label == "TE") && real.receptions > 0)))
      v += 100000;
    // Step 13.
    if (v == 0) v = RollNumber(3);
    if (!position.empty()) v += 5;
    return v;
  }

  PlaySide& side_;
  const LineupFillSituation& s_;
};

}  // namespace

void AutofillOffensiveLineups(PlaySide& side, const LineupFillSituation& situation) {
  OffenseFill(side, situation).Run();
}

}  // namespace fb
