#include "engine/kicks/KickFlightPhrases.h"

#include <string>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"

namespace fb {

namespace {

// The receiving team's 5-yard line, counted from the kicking team's goal
// line: a bounce is never named closer to the goal than that.
constexpr int kDeepestNamedBounce = 95;

// The phrase goes on the line the count points at; a script without a line
// yet starts its first.
void WritePhrase(Game& game, const std::string& phrase) { game.narration.ExtendAfter(phrase); }

}  // namespace

void AddLineDriveKickPhrase(Game& game, GameEnvironment& env) {
  const int r = env.draws.Roll(10);
  WritePhrase(game, r <= 3 ? "low line drive kick" : r == 4 ? "low liner" : "line drive kick");
}

void AddSidelineKickPhrase(Game& game, GameEnvironment& env) {
  const int r = env.draws.Roll(10);
  WritePhrase(game, r <= 2 ? "towards the sideline" : r <= 4 ? "near the sideline" : "heading towards the sideline");
}

void AddKickBouncePhrase(Game& game, GameEnvironment& env) {
  KickoffValues& kick = game.kickoff;
  kick.BounceSpot = kick.KickSpot + kick.KickoffDistance - env.draws.Roll(15);
  if (kick.BounceSpot >= kDeepestNamedBounce) kick.BounceSpot = env.draws.Roll(5) + 90;
  kick.BounceYardText = std::to_string(100 - kick.BounceSpot);
  env.draws.Roll(10);
  WritePhrase(game, "it bounces at the " + kick.BounceYardText);
}

}  // namespace fb
