#pragma once
// Whether the ruling on the field of a scrimmage play was a close call that a
// coach could challenge: which call, who would challenge it and how likely a
// review is to overturn it. Deciding the challenge is left to the snap driver
// and the challenge's outcome (ChallengeOutcome.h).

#include <string>
#include <string_view>

namespace fb {

class Game;
struct GameEnvironment;

// The challengeable calls, as `ChallengeKind` holds them; empty for none.
inline constexpr std::string_view kBallSpotChallenge = "FIRSTDOWN-BALL-SPOT";
inline constexpr std::string_view kFumbleLostChallenge = "FUMBLE-OFFENSE-LOST";
inline constexpr std::string_view kSackFumbleChallenge = "FUMBLE-SACK-INCOMPLETE";
inline constexpr std::string_view kBarelyTouchdownChallenge = "RUN-BARELY-TOUCHDOWN";
inline constexpr std::string_view kShortOfTouchdownChallenge = "RUN-SHORT-OF-TOUCHDOWN";
inline constexpr std::string_view kCatchTrappedChallenge = "CATCH-TRAPPED";
inline constexpr std::string_view kCatchNotTrappedChallenge = "CATCH-NOT-TRAPPED";
inline constexpr std::string_view kCatchNotDroppedChallenge = "CATCH-NOT-DROPPED";
inline constexpr std::string_view kInterceptionTrappedChallenge = "INTERCEPTION-TRAPPED";
inline constexpr std::string_view kPossibleInterceptionChallenge = "POSSIBLE-INTERCEPTION";

// The close call of the last scrimmage play, beside its `ChallengeKind`.
// Set again by every assessment; the outcome leaves its result here.
struct ChallengeState {
  // The side the ruling hurts, whose challenges and timeouts are charged.
  int ChallengingSide = 0;
  // Per cent, 1..99: the chance that a review reverses the ruling.
  int OverturnChance = 0;
  // The replay booth reviews the call itself; nothing is charged.
  bool BoothReview = false;
  // "WON" or "LOST" once a review has decided; empty when no challenge was
  // made on the play.
  std::string ChallengeResult;
  // Reviews made in the game, the booth's included.
  int ChallengeCount = 0;
};

// Sets `ChallengeKind` (empty: no close call), `ChallengingSide`,
// `OverturnChance` and `BoothReview`. Unless the situation rules every
// challenge out (fourth down, hurry-up, the end of a half), it takes the same
// draws whatever the play.
void AssessChallengeablePlay(Game& game, GameEnvironment& env);

}  // namespace fb
