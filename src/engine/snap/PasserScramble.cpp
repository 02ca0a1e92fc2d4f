/*
 * Turns the passer's season line into odds of leaving the pocket; one roll of 1000 against them
 * then settles a breakout, a short drift back or nothing. The yards are zeroed first, so plays
 * ruled out early leave 0 and take no draws. The draws come from the environment's sequence, so
 * adding or moving one shifts what later tests read.
 */
#include "engine/snap/PasserScramble.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/SnapPhases.h"
#include "store/FormationLineups.h"

namespace fb {

namespace {

constexpr int kRedZoneLine = 20;
const PlayerStatLine kPasserScrambleNoLine{};

// How often, in tenths of a per cent, the passer leaves the pocket.
int ScrambleOdds(const PlayerStatLine& line, bool college, FormulaDraws& draws) {
  // The added 1 keeps both divisions defined, and an all-zero line ends with odds of 0.
  const double perPass = line.rushingAttempts / (line.passAttempts + 1.0);
  const double perCarry = line.rushingYards / (line.rushingAttempts + 1.0);
  double ratio = college ? perPass / 2 : perPass;

  if (ratio < 0.03 + 0.03 * draws.Real()) ratio *= 0.3;
  if (perCarry < 3 + 1.5 * draws.Real()) ratio *= 0.3;
  if (perCarry < 1 + 1.5 * draws.Real()) ratio *= 0.1;
  if (perCarry > 4 + 2 * draws.Real()) ratio *= 2;
  if (perCarry > 5 + 3 * draws.Real()) ratio *= 2;

  // A great running passer who also throws touchdowns.
  const bool fast = perCarry > 4 + 2 * draws.Real();
  const bool busy = line.rushingAttempts >= 30 + 20 * draws.Real();
  const bool scorer = line.passingTouchdowns >= 25 + draws.Roll(15);
  const bool efficient = line.passingTouchdowns / (line.passAttempts + 1.0) > 0.05 + 0.03 * draws.Real();
  // All four tests have taken their draws by now, so the short-circuit here cannot change how many
  // are used.
  if (fast && busy && scorer && efficient) ratio *= 1.5;

  // A ratio of 0.1 gives 200, or 20 per cent.
  int v = static_cast<int>(std::floor(1000 * ratio + 0.5)) * 2;
  const bool seldomRuns = 0.04 + 0.04 * draws.Real() > perPass;
  if (v > 100 && seldomRuns) v = 100;
  const bool slow = 1 + 2 * draws.Real() > perCarry;
  if (v > 100 && slow) v = 100;
  return std::min(v, 1000);
}

}  // namespace

void DrawPasserScrambleYards(Game& game, GameEnvironment& env) {
  int& yards = game.drive.PasserScrambleYards;
  yards = 0;
  const int spot = game.situation.BallSpot;
  if (game.result.PlayKind != kPlayKindPass || spot <= kRedZoneLine) return;
  if (game.offense.OffensivePlayCall.IsOneOf({"RBPASS", "PASSTOQB", "WRPASS", "TEPASS", "FAKEPASS", "FAKEPASS-HOLDER", "FLEAFLKR", "HAILMARY",
                       "REVERSEFLEAFLKR", "DEFLECTQB", "DEFLECTL"}))
    return;

  const int formation = std::clamp(game.offense.OffenseFormation, 1, kOffenseFormationCount);
  const int passer = game.Offense().offenseLineups[formation][kQuarterbackSlot];
  // Read where the roster keeps it rather than copied; an empty slot reads
  // the zeros of a line nobody holds.
  const PlayerStatLine& line =
      passer >= 1 && passer <= kMaxPlayerSlot ? game.Offense().players[passer].realSeason : kPasserScrambleNoLine;
  FormulaDraws& draws = env.draws;
  const int v = ScrambleOdds(line, env.rules.IsCollege(), draws);

  const int r = draws.Roll(1000);
  // The lowest tenth of the odds is a breakout: with v at 200, rolls 1 to 20 break out, 21 to 200
  // lose 1 to 3 yards and higher ones leave 0.
  if (r <= static_cast<int>(std::floor(v / 10.0 + 0.5))) {
    yards = draws.Roll(35) + draws.Roll(15);
    const bool swing = draws.Roll(5) == 1;
    // The base is 2 to 50 yards; the swing moves it by up to 19 either way, so a breakout can end
    // as a loss.
    if (spot > 39 && swing) yards += draws.Roll(20) - draws.Roll(20);
    if (draws.Roll(5) == 1) {
      if (draws.Roll(10) == 1) {
        yards += draws.Roll(18);
      } else {
        yards -= 2;
      }
    }
  } else if (r <= v) {
    yards = -draws.Roll(3);
  }
}

}  // namespace fb
