#pragma once
// The try after a touchdown, kicked or run for two, and the close of the
// scoring drive: the scoring line, the drive chart, the score narration and
// the next box.

namespace fb {

class GameFlow;

void RunConversionPlay(GameFlow& flow);

}  // namespace fb
