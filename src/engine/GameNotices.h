#pragma once
// What a host that shows the game to a person is told besides its
// questions: the fouls a computer coach decides, and a review's ruling once
// the draw has decided it. Nothing is asked and nothing is read back, so a
// host without a screen simply does not take these notices.

#include "engine/GameHost.h"

namespace fb {

class GameNotices {
 public:
  virtual ~GameNotices() = default;
  virtual void ShowPenaltyNotice(const Game& game, const PenaltyQuestion& question) = 0;
  // `ChallengeResult` and the play as the review left it.
  virtual void ShowChallengeRuling(const Game& game) = 0;

 protected:
  GameNotices() = default;
  GameNotices(const GameNotices&) = default;
  GameNotices& operator=(const GameNotices&) = default;
};

// The host's notices, when it takes them; none for a host that shows
// nothing.
inline GameNotices* NoticesOf(GameHost& host) { return dynamic_cast<GameNotices*>(&host); }

}  // namespace fb
