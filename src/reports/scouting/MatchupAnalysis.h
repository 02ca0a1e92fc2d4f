#pragma once
// The match-up analysis of a game's play: how the offence's formation fares
// against the defence's, receiver by receiver against the man who would
// cover him, against zone coverage, and run by run against the front, each
// figure as one of eleven grade words. Formations other than the game's may
// be tried; the game itself is never changed: the sides are rated as copies.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "store/PlaySide.h"

namespace fb {

class Game;

inline constexpr std::array<std::string_view, 11> kMatchupGradeWords = {
    "Very Poor-",    "Very Poor", "Poor",      "Fair",      "Below Average", "Average",
    "Above Average", "Good",      "Very Good", "Excellent", "Excellent+"};

// The grade's word: rounded (halves to even), held to 0..10.
std::string_view MatchupGradeWord(double grade);

// `TempCover`: the five receivers of the offensive formation in coverage
// order, each with the player slot of the defender who covers him (0 none).
// A receiver slot left empty leaves every receiver uncovered.
struct MatchupCover {
  int receiver = 0;
  int defender = 0;
};
struct CoverSwitches {
  bool rotateWhenBlitzing = false;
  bool cornerbacksSwapped = false;
  // By player slot of the defence, 1 for a blitzer; none when null.
  const BySlot<int>* blitzers = nullptr;
};
std::vector<MatchupCover> TempCover(const PlaySide& offense, int offenseFormation, const PlaySide& defense,
                                    int defenseFormation, const CoverSwitches& switches);

// The three grids: rows of cell texts, row 0 the headings.
struct MatchupGrids {
  std::vector<std::vector<std::string>> cover;
  std::vector<std::vector<std::string>> zone;
  std::vector<std::vector<std::string>> run;
};

// `DisplayData` for the game's offence and defence sides and the formations
// given.
MatchupGrids MatchupAnalysis(const Game& game, int offenseFormation, int defenseFormation);

}  // namespace fb
