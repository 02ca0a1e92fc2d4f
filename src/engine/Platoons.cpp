/*
 * Turns each side's game plan and the league's rules into the formations, alignment and default
 * defensive call written to the game, and works out a point spread from the two teams' records.
 * For each formation the plan's base is first rotated against the one that side's drive last
 * started in, then checked against the rules, and the result is what the alignment choice reads.
 * The spread only reads the game and hands its answer back.
 */
#include "engine/Platoons.h"

#include <cmath>
#include <cstdlib>

#include "engine/Game.h"
#include "engine/SnapPhases.h"
#include "store/FormationLineups.h"

namespace fb {

namespace {

constexpr int kFirstSpreadFormation = 1;
// The flex formations 1 and 2 alternate series by series when the plan asks.
int RotatedFlexFormation(int base, bool rotate, int driveStartFormation) {
  // Only a base below 3 rotates. With rotation on, a drive start of 1 gives 2, and a drive start
  // of 0 or 2 gives 1, whichever of the two the base names.
  if (base >= 3 || !rotate) return base;
  if (driveStartFormation == 1) return 2;
  if (driveStartFormation == 0 || driveStartFormation == 2) return 1;
  return base;
}

// Element 0 of the rules' table is no formation: a plan that names none, or
// one past the table, takes the first formation like a forbidden one.
template <std::size_t N>
int AllowedOrFirst(int formation, const std::array<std::uint8_t, N>& allowed) {
  // The range test must come before the lookup below, since the formation is used there as an
  // index.
  if (formation < 1 || static_cast<std::size_t>(formation) >= N) return kFirstSpreadFormation;
  return allowed[formation] == 0 ? kFirstSpreadFormation : formation;
}

constexpr int kHomeFieldPoints = 3;

}  // namespace

void SelectActivePlatoons(Game& game, const LeagueRulesRecord& rules) {
  if (game.situation.PlayBoxState == PlayBoxCode::ExtraPointDefense) return;
  const SnapDriverValues& drive = game.drive;
  PlatoonState& platoons = game.platoons;
  const int offenseSide = game.situation.OffenseSide;
  const int defenseSide = game.situation.DefenseSide;
  const TeamGamePlan& offensePlan = game.Side(offenseSide).plan;
  const TeamGamePlan& defensePlan = game.Side(defenseSide).plan;
  const auto side = [](int s) { return static_cast<std::size_t>(s); };

  game.defense.QuickDefenseChoice = 0;

  int offenseFormation = RotatedFlexFormation(offensePlan.BaseOffenseFormation, offensePlan.RotateFlexOffenses != 0,
                                              drive.DriveStartOffenseFormation[side(offenseSide)]);
  // Checked after the rotation, which may land on a forbidden formation: base 1 with a drive start
  // of 1 becomes 2, and goes back to 1 if the rules bar 2.
  offenseFormation = AllowedOrFirst(offenseFormation, rules.OffensivePlatoonsAllowed);
  game.offense.OffenseFormation = offenseFormation;

  int defenseFormation = RotatedFlexFormation(defensePlan.BaseDefenseFormation, defensePlan.RotateFlexDefenses != 0,
                                              drive.DriveStartDefenseFormation[side(defenseSide)]);
  defenseFormation = AllowedOrFirst(defenseFormation, rules.DefensivePlatoonsAllowed);
  game.defense.DefenseFormation = defenseFormation;

  platoons.PreviousOffenseFormation = offenseFormation;
  platoons.PreviousDefenseFormation = defenseFormation;

  const int backs = kFormationTables.formationRBCount[offenseFormation];
  // Later tests override earlier ones, so the single wing wins whatever the number of backs. With
  // none of them met the alignment stays 0.
  int alignment = 0;
  if (backs == 2) alignment = offensePlan.DefaultTwoBackSet;
  if (backs == 3 && offensePlan.AlwaysUseWishbone != 0) alignment = kWishboneAlignment;
  if (offensePlan.AlwaysUseSingleWing != 0) alignment = kSingleWingAlignment;
  game.offense.OffenseAlignment = alignment;

  game.defense.BlitzOption = 0;
  game.defense.ShowCoverageOption = 0;
  game.defense.DefensivePlayCall = "BASIC"_word;
  const std::string& kind = drive.CoverageKindBySide[side(defenseSide)];
  // The side's stored kind carries over only if it is exactly one of these two words; an empty or
  // other value becomes man coverage.
  game.defense.CoverageKind = (kind == "MAN" || kind == "ZONE") ? kind : "MAN";
  game.defense.CoverageDepth = "NORMAL"_word;
  platoons.ShownDefensivePlayCall = "BASIC";
  platoons.ShownCoverageKind = "MAN";
  platoons.ShownCoverageDepth = "NORMAL";
  platoons.ShownCoverageSpread = "NORMAL";
}

GameLine ComputeGameLine(const Game& game, const LeagueRulesRecord& rules, const ParkTable& parks) {
  GameLine line;
  const TeamRecord& visitor = game.Side(1).team;
  const TeamRecord& home = game.Side(2).team;
  double advantage = 0;
  // The park number is checked before the lookup; with home field off or a number outside the
  // table, the advantage stays 0.
  if (rules.HomeFieldOn != 0 && home.parkNumber >= 1 && home.parkNumber < static_cast<int>(parks.Parks.size())) {
    advantage = parks.Park(home.parkNumber).HomeAdvantage;
  }
  const int visitorGames = visitor.won + visitor.lost + visitor.tied;
  const int homeGames = home.won + home.lost + home.tied;
  // Without a game played by both there is no line, not a home favourite.
  if (visitorGames <= 0 || homeGames <= 0) return line;
  const double r1 = static_cast<double>(visitor.powerFigure) / visitorGames;
  // Both game counts are above zero here, so neither division can fail.
  const double r2 = static_cast<double>(home.powerFigure) / homeGames;
  double points = 0;
  if (r1 > r2 + advantage) {
    line.LineFavorite = 1;
    points = r1 - (r2 + kHomeFieldPoints);
  } else if (r1 < r2 + advantage) {
    line.LineFavorite = 2;
    points = (r2 + kHomeFieldPoints) - r1;
  }
  // Rounded to whole points: a visitor at 6.0 and a home team at 8.0 give 8 + 3 - 6, a line of 5
  // for the home team.
  line.LinePoints = static_cast<int>(std::abs(std::nearbyint(points)));
  return line;
}

}  // namespace fb
