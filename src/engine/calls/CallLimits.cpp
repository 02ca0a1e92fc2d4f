/*
 * Each check returns the message of the first rule a call breaks, or nullopt when it breaks none.
 * Field limits go by the ball's spot, platoon limits by the formation's defensive back count. The
 * functions taking a Game only hand its stored values to the plain ones and change nothing in it.
 */
#include "engine/calls/CallLimits.h"

#include "engine/Game.h"
#include "store/FormationLineups.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

// Spots count yards to the goal under attack, so 80 and up lies inside the offence's own 20. A
// BOMB is refused at 24 and allowed at 25; TAKESAFETY is refused at 79 and allowed at 80.
constexpr int kLongLimit = 14;
constexpr int kDeepLimit = 24;
constexpr int kFadeLimit = 20;
constexpr int kSafetyLimit = 79;

// Narrows the fade rule to passes, so a run still carrying an old FADE route is not refused.
bool IsPassCall(std::string_view call) {
  return call == "SCREEN"sv || call == "SHORT"sv || call == "MEDIUM"sv || call == "LONG"sv || call == "BOMB"sv ||
         call == "FLEAFLKR"sv || call == "HAILMARY"sv;
}

}  // namespace

int DefensiveBacks(int formation) {
  // With 0 backs, DefensivePlatoonLimit passes RUN and GOALLINE but refuses PASS and PREVENT.
  if (formation < 1 || formation > kDefenseFormationCount) return 0;
  return kFormationTables.formationDBCount[static_cast<std::size_t>(formation)];
}

std::optional<std::string> OffensiveFieldLimit(int ballSpot, std::string_view call, std::string_view route) {
  if (call == "LONG"sv && ballSpot <= kLongLimit) return "Illegal play from inside the 20!";
  if ((call == "BOMB"sv || call == "HAILMARY"sv || call == "FLEAFLKR"sv) && ballSpot <= kDeepLimit) {
    return "Illegal play from inside the 30!";
  }
  // The fade label is off beyond the 20; a fade left over from an earlier
  // call must not reach the snap from farther out.
  if (IsPassCall(call) && route == "FADE"sv && ballSpot > kFadeLimit)
    return "Illegal play: a fade is thrown only from inside the 20!";
  if (call == "TAKESAFETY"sv && ballSpot <= kSafetyLimit) return "Illegal play from outside your own 20!";
  return std::nullopt;
}

std::optional<std::string> DefensivePlatoonLimit(int formation, std::string_view call, int runSupport) {
  const int backs = DefensiveBacks(formation);
  if (call == "RUN"sv && backs > 5) return "You may not call a RUN defense with 6 or more defensive backs!";
  if (call == "PASS"sv) {
    // The back count is tested before run support, so a call breaking both rules gets this
    // message.
    if (backs <= 2) return "You may not call a PASS defense with fewer than 3 defensive backs!";
    if (runSupport == 1) return "You may not call a PASS defense with the FS in run support!";
  }
  if (call == "PREVENT"sv) {
    if (backs <= 3) return "You may not call a PREVENT defense with fewer than 4 defensive backs!";
    if (runSupport == 1) return "You may not call a PREVENT defense with the FS in run support!";
  }
  if (call == "GOALLINE"sv && backs > 4) return "You may not call a GOAL LINE defense with 5 or more defensive backs!";
  return std::nullopt;
}

std::optional<std::string> OffensiveCallLimit(const Game& game) {
  return OffensiveFieldLimit(game.situation.BallSpot, game.offense.OffensivePlayCall, game.offense.PassRoute);
}

std::optional<std::string> DefensiveCallLimit(const Game& game) {
  return DefensivePlatoonLimit(game.defense.DefenseFormation, game.defense.DefensivePlayCall, game.defense.RunSupport);
}

}  // namespace fb
