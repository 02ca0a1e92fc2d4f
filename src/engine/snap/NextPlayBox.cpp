#include "engine/snap/NextPlayBox.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/PlayBox.h"
#include "engine/clock/PeriodEnd.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

constexpr int kFreeKickSpot = 80;
// Below this the period may be over; the end-of-quarter routine itself acts
// only once the clock is at 0.
constexpr int kPeriodEndWatchSeconds = 150;
constexpr int kFourthQuarter = 4;
constexpr int kSecondOvertime = 6;
constexpr int kSecondsPerMinute = 60;

}  // namespace

bool SetNextPlayBox(Game& game, GameEnvironment& env) {
  GameSituation& s = game.situation;
  if (game.modes.GameOver) return false;
  const bool safety = game.snap.SafetyFlag;
  if (safety && s.Quarter > kFourthQuarter) {
    game.modes.GameOver = true;
    return true;
  }

  const CallWord& call = game.offense.OffensivePlayCall;
  if (safety) {
    s.BallSpot = kFreeKickSpot;
    s.PlayBoxState = PlayBoxCode::Punt;
  } else if (call.Is("STARTHALF")) {
    s.PlayBoxState = PlayBoxCode::Kickoff;
  } else if (call.Is("KICKOFF")) {
    s.PlayBoxState = PlayBoxCode::KickReturn;
  } else {
    s.PlayBoxState = PlayBoxCode::Offense;
  }
  // A fake kick is a scrimmage down like any other; a safety on one still
  // gives the free kick.
  if (!safety && call.IsOneOf({"FAKERUN", "FAKEPASS", "FAKERUN-HOLDER", "FAKEPASS-HOLDER", "FAKERUN-KICKER"}))
    s.PlayBoxState = PlayBoxCode::Offense;
  if (s.TouchdownFlag) s.PlayBoxState = PlayBoxCode::ExtraPoint;

  if (!s.TouchdownFlag && s.ClockSeconds < kPeriodEndWatchSeconds) HandleEndOfQuarter(game, env);
  if (s.Quarter > kFourthQuarter) CheckOvertimeEnd(game, env);

  const int fullQuarter = env.rules.QuarterMinutes * kSecondsPerMinute;
  if (game.period.HalfStarting && !env.rules.IsCollege() && s.Quarter < kSecondOvertime &&
      s.ClockSeconds == fullQuarter)
    s.PlayBoxState = PlayBoxCode::Kickoff;
  game.period.HalfStarting = false;
  return false;
}

void PlaceOvertimePossession(Game& game, GameEnvironment& env) {
  if (game.situation.PlayBoxState == PlayBoxCode::Kickoff) ApplyOvertimePlacement(game, env.rules);
}

}  // namespace fb
