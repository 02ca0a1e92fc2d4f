#pragma once
// The information tab's "Line" page: each side's eleven on the field with a
// rating apiece, or its special-teams jobs during a kick, and the letter
// grades of its units. Built from a const Game; the window only shows it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fb {

class Game;

// "A+" at 9 and above ... "F" below 3; the "A" band alone is a whole point.
std::string LetterGrade(double score);

struct LineupGridRow {
  std::string position;
  std::string player;
  std::string fatigue;
};

struct LineupGrid {
  std::string teamName;
  bool specialTeams = false;
  std::vector<LineupGridRow> rows;  // rows 1..11 (9 jobs during a kick)
  // Home background and text colours (Windows colour numbers).
  std::int32_t back = 0xFFFFFF;
  std::int32_t text = 0;
  // "Run: ..." and "Pass: ..." always; "Pass: ..." coverage and
  // "Overall: ..." for the defence only (empty for the offence).
  std::string run;
  std::string pass;
  std::string sack;
  std::string overall;
};

struct LineupGrids {
  std::array<LineupGrid, 3> sides{};  // 1 visitor, 2 home
};

LineupGrids BuildLineupGrids(const Game& game, bool fatigueMeterShown);

}  // namespace fb
