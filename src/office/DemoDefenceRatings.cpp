/*
 * Rescales a team's defensive ratings so that its starters in the base formation add up to the
 * pass rush and coverage implied by the team's sacks and opponents' completions. StartingDefenceOf
 * sums what the starters have now, NeutralStartingDefence works out what they should have, and
 * RateDefenceAtNeutralPoints applies the ratio of the two to the whole roster, reserves included.
 * Both sums use the same CoverageWeight, which keeps the ratios meaningful. Rounding and rating
 * limits mean the result can miss the target slightly.
 */
#include "office/DemoDefenceRatings.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "engine/formulas/PassNeutralPoints.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"
#include "roster/RatingsConversion.h"

namespace fb {

namespace {

constexpr int kBaseFormation = 1;
// The team load converts again any rating above this.
constexpr int kHighestKeptRating = 12;

bool IsOneOf(std::string_view code, std::initializer_list<std::string_view> codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// "DE-LB" appears here and among the linebackers, so such a player has both his pass rush and his
// pass defence rescaled.
bool IsLineman(std::string_view d) { return IsOneOf(d, {"DE", "DT", "DL", "DE-LB"}); }
bool IsLinebacker(std::string_view d) { return IsOneOf(d, {"LB", "OLB", "ILB", "DE-LB"}); }
bool IsBack(std::string_view d) { return IsOneOf(d, {"CB", "S", "DB"}); }

// The pass formula's weights of a formation slot in the coverage.
constexpr double kLinebackerWeight = 1.5;
constexpr double kDeepBackWeight = 1.2;

bool IsLinebackerSlot(std::string_view label) { return IsOneOf(label, {"LB", "OLB", "ILB"}); }

// Slots run line, linebackers, backs. With four linemen and three linebackers, a safety in slot 10
// or 11 gets the deep weight, while one in slot 8 or 9 counts 1 like a cornerback.
double CoverageWeight(int slot, int lineCount, int linebackerCount, std::string_view label) {
  if (IsLinebackerSlot(label)) return kLinebackerWeight;
  if (IsOneOf(label, {"S", "DB"}) && slot > lineCount + linebackerCount + 2) return kDeepBackWeight;
  return 1;
}

int LineCount() { return kFormationTables.formationDLCount[kBaseFormation]; }
int LinebackerCount() { return kFormationTables.formationLBCount[kBaseFormation]; }
std::string_view Label(int slot) { return kFormationTables.defenseSlotPositions[kBaseFormation][slot]; }

// A rating of 7 with factor 1.2 gives 8.4 and is stored as 8. The inner max keeps the bounds in
// order, as clamp requires: with lowest 14 and highest 12 the result is 14.
std::uint8_t Scaled(int rating, double factor, int lowest, int highest) {
  const int v = static_cast<int>(std::lround(rating * factor));
  return static_cast<std::uint8_t>(std::clamp(v, lowest, std::max(lowest, highest)));
}

}  // namespace

StartingDefenceFigures StartingDefenceOf(const PlaySide& side) {
  StartingDefenceFigures f;
  for (int s = 1; s <= kFormationSlotCount; ++s) {
    const int p = side.defenseLineups[kBaseFormation][s];
    // A lineup place without a valid roster slot adds nothing, and the test keeps the index within
    // the players.
    if (p < 1 || p > kMaxPlayerSlot) continue;
    const PlayerRatingsRecord& r = side.players[p].ratings;
    if (s <= LineCount()) {
      // Linemen count for the rush alone; their pass defence stays out of the coverage sums.
      f.linePassRush += r.passRushRating;
      continue;
    }
    const double cover = r.passDefenseRating * CoverageWeight(s, LineCount(), LinebackerCount(), Label(s));
    (IsLinebackerSlot(Label(s)) ? f.linebackerCoverage : f.backCoverage) += cover;
    f.coverage += cover;
  }
  return f;
}

StartingDefenceFigures NeutralStartingDefence(const TeamFigures& team, const LeagueFigures& league, int season) {
  StartingDefenceFigures f;
  // The sack figures are per 100, so dividing by 100 gives a chance, and dividing by the chance
  // one point of rush adds turns it into rating points. A team with the league's rate gets exactly
  // kNeutralPassRush.
  f.linePassRush = kNeutralPassRush + (team.sacksPer100 - league.sacksPer100) / (100 * kSackChancePerPassRush);

  // The weights the formation's linebackers and backs carry.
  double linebackerWeights = 0;
  double backWeights = 0;
  for (int s = LineCount() + 1; s <= kFormationSlotCount; ++s)
    (IsLinebackerSlot(Label(s)) ? linebackerWeights : backWeights) +=
        CoverageWeight(s, LineCount(), LinebackerCount(), Label(s));
  // With L and B a linebacker's and a back's pass defence:
  //   linebackerWeights L + backWeights B = norm,
  //   kDeepBackWeight B - kLinebackerWeight L = step.
  const int backs = kFormationTables.formationDBCount[kBaseFormation];
  const double norm = CoverageNorm(season, backs);
  // The step is what the norm gains with one more back, matched below to swapping a linebacker for
  // a deep back.
  const double step = CoverageNorm(season, backs + 1) - norm;
  // Putting B = (step + kLinebackerWeight L) / kDeepBackWeight into the first equation and solving
  // for L gives this quotient; a negative solution is held at 0.
  const double linebacker = std::max(0.0, (norm - backWeights * step / kDeepBackWeight) /
                                              (linebackerWeights + backWeights * kLinebackerWeight / kDeepBackWeight));
  const double back = (step + kLinebackerWeight * linebacker) / kDeepBackWeight;

  // Opponents completing less than the league average raise the coverage wanted above the norm.
  f.coverage = norm + (league.completionPct - team.opponentCompletionPct) / (100 * kCompletionPerCoveragePoint);
  // One common factor stretches both parts so that they add up to f.coverage while keeping the
  // balance between linebackers and backs found above.
  const double share = f.coverage / (linebackerWeights * linebacker + backWeights * back);
  f.linebackerCoverage = share * linebackerWeights * linebacker;
  f.backCoverage = share * backWeights * back;
  return f;
}

void RateDefenceAtNeutralPoints(PlaySide& side, const TeamFigures& team, const LeagueFigures& league, int season) {
  // Both sums are taken before the loop changes any rating; measuring later would mix old and new
  // values.
  const StartingDefenceFigures now = StartingDefenceOf(side);
  const StartingDefenceFigures target = NeutralStartingDefence(team, league, season);
  // Where the starters have nothing to scale, the factor 1 leaves the ratings as they are, apart
  // from the limits, and avoids a division by zero.
  auto factor = [](double want, double have) { return have > 0 ? want / have : 1.0; };
  const double rushFactor = factor(target.linePassRush, now.linePassRush);
  const double linebackerFactor = factor(target.linebackerCoverage, now.linebackerCoverage);
  const double backFactor = factor(target.backCoverage, now.backCoverage);
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    PlayerBlock& b = side.players[slot];
    if (side.teamNumber == 0 || b.player.teamNumber != side.teamNumber) continue;
    PlayerRatingsRecord& r = b.ratings;
    const std::string_view d = TrimBlanks(b.player.defensePosition);
    // A rating of 0 is left alone, here and below, since the lower limit would otherwise lift it
    // to 1.
    if (IsLineman(d) && r.passRushRating > 0)
      r.passRushRating = Scaled(r.passRushRating, rushFactor, 1, kHighestKeptRating);
    // A linebacker covers at most a point better than he plays the run, a
    // back at least as well: the load takes anything else for a misrating.
    if (IsLinebacker(d) && r.passDefenseRating > 0)
      r.passDefenseRating =
          Scaled(r.passDefenseRating, linebackerFactor, 1, std::min(kHighestKeptRating, r.runDefenseRating + 1));
    if (IsBack(d) && r.passDefenseRating > 0)
      r.passDefenseRating =
          Scaled(r.passDefenseRating, backFactor, std::max<int>(1, r.runDefenseRating), kHighestKeptRating);
    // The total is derived from the three ratings, so it must be recomputed after they are
    // rescaled.
    r.totalDefenseRating =
        static_cast<std::uint8_t>(TotalDefenseRating(r.runDefenseRating, r.passDefenseRating, r.passRushRating));
  }
}

}  // namespace fb
