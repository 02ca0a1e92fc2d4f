#include "engine/formulas/SackYardage.h"

#include "store/FormationLineups.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

// The offence's own goal line in `BallSpot` terms.
constexpr int kOwnGoalLine = 100;
// Passers sacked this close to their goal line are usually brought down on
// the 1 rather than in the end zone.
constexpr int kLastRescueSpot = 96;

int QuarterbackSeasonYear(const Game& game) {
  const PlaySide& offense = game.Offense();
  const int formation = game.offense.OffenseFormation;
  if (formation < 1 || formation > kOffenseFormationCount) return 0;
  const int slot = offense.offenseLineups[formation][kQuarterbackSlot];
  if (slot < 1 || slot > kMaxPlayerSlot) return 0;
  return PlayerStats(offense, StatsKindCode::RealSeason, slot).seasonYearByte + kSeasonYearByteBase;
}

}  // namespace

int ComputeSackYards(Game& game, std::string_view call, FormulaDraws& draws) {
  auto roll = [&](int n) { return draws.Roll(static_cast<std::int16_t>(n)); };
  int y = 0;
  if (call == "SHORT"sv) {
    y = -(roll(4) + roll(4));
  } else if (call == "LONG"sv || call == "BOMB"sv || call == "SCREEN"sv) {
    y = -(roll(7) + roll(7));
    if (roll(100) == 1) y = -(roll(15) + roll(15));
  } else {
    y = -(roll(6) + roll(6));
  }
  const int season = QuarterbackSeasonYear(game);
  if (season >= roll(20) + 1980) y -= 1;
  if (roll(20) + 1960 >= season) y += 1;
  if (y >= -1) y = -1;
  const int b = game.situation.BallSpot;
  const int rescue = roll(10);
  if (b <= kLastRescueSpot && b - y >= kOwnGoalLine && rescue <= 7) y = b - (kOwnGoalLine - 1);
  if (b - y >= kOwnGoalLine) {
    y = b - kOwnGoalLine;
    game.snap.SafetyFlag = true;
  }
  return y;
}

}  // namespace fb
