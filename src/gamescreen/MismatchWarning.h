#pragma once
// The defence panel's mismatch warning: what the defending coach should
// know about the offence lined up against his platoon (too few backs for the
// receivers, receivers left uncovered or covered by linebackers, heavy
// tight-end sets, special alignments, a quarterback who does not throw, a
// receiver who mostly runs). The panel keeps it behind its "!" label.

#include <string>

namespace fb {

class Game;

// The lines, each after a carriage return; empty when there is nothing to
// warn about.
std::string DefensiveMismatchText(const Game& game);

}  // namespace fb
