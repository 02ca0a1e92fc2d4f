#pragma once
// The field-goal formula: the chance of the kick, kept in
// `FieldGoalChance`, and its drawn result "G", "M", "BK" or "F". The chance
// alone is worked out without touching the game or drawing, so a preview
// (the computer coach asks for one every snap) costs no copy of the game.

#include <string>
#include <string_view>

namespace fb {

class FormulaDraws;
class Game;
struct GameEnvironment;

// The kick's chance before its own luck and form, and what the kick goes on
// with: the distance from the spot, the kicker's range, his longest as the
// formula moves it, the snap and hold risk, and the season proration of the
// usage check.
struct FieldGoalOdds {
  double chance = 0;
  int distance = 0;
  int range = 0;
  double longest = 0;
  int risk = 1;
  int realAttempts = 0;
  double proration = 1;
};

// The odds of a kick by the offence's player in slot `kicker`; the wind and
// the cold weigh by `askedDistance`, the distance the caller set.
FieldGoalOdds FieldGoalOddsOf(const Game& game, const GameEnvironment& env, int kicker, int askedDistance,
                              std::string_view defenseChoice, double ratio, double longest);

// `ratio` is the kicker's made / attempted (0.2 with fewer than two tries)
// and holds the final chance on return; `longest` his longest field goal,
// which the routine changes.
std::string ResolveFieldGoalKick(Game& game, GameEnvironment& env, FormulaDraws& draws, double& ratio, double& longest);

}  // namespace fb
