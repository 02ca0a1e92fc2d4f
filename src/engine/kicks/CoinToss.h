#pragma once
// The coin toss before the opening kickoff: who receives, who kicks, and
// who has the ball in the second half.

namespace fb {

class GameFlow;

void TossCoin(GameFlow& flow);

}  // namespace fb
