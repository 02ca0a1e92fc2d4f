#pragma once
// The "Man" page of the information tab: the cover-man match-ups of the
// play shown last. The snap writes them for the play it resolves and
// replaces them at the next snap, so the screen keeps its own copy, taken
// as a play is shown.

#include <array>
#include <string>

namespace fb {

class Game;

inline constexpr int kMatchUpLines = 5;

struct PreviousPlayMatchUps {
  // Receiver slots 1..5 (element 0 unused).
  std::array<std::string, kMatchUpLines + 1> lines{};

  // Takes the lines the snap left for the play just shown. A replay shows
  // an older play, whose match-ups are gone: it keeps what is kept.
  void TakeShownPlay(const Game& game, bool replay);

  // The page's five lines at a refresh. At the start of a drive the kept
  // lines are dropped and the page says so.
  std::array<std::string, kMatchUpLines + 1> PageLines(const Game& game);
};

inline constexpr const char* kFirstPlayOfDrive = "       This is the first play of the drive.";

}  // namespace fb
