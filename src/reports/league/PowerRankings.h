#pragma once
// The power rankings: every listed team by its power points per game, with
// its won-lost record and a point-differential figure. The power points are
// summed game by game by the end-of-game saves; this report divides and
// orders them.

#include <optional>
#include <string>
#include <vector>

#include "platform/Prompt.h"
#include "reports/output/Report.h"
#include "store/League.h"
#include "store/ProgramState.h"
#include "store/TeamRecords.h"

namespace fb {

struct PowerEntry {
  int teamNumber = 0;
  double power = 0;
  std::string record;  // " 9-7  ", "10-5-1"; empty before the first game
  double pointDifferential = 0;
};

PowerEntry MakePowerEntry(int teamNumber, const TeamRecord& team);

// Highest power first. The exchange sort compares the powers as they stand
// after every exchange, so equal powers come out in the order it gives, not
// necessarily in slot order; the figures printed depend on that order.
void SortByPower(std::vector<PowerEntry>& entries);

// Reads the team records of the league folder (read-only; a missing file
// reads as empty). A file that cannot be read is told through the prompt
// and gives no report.
std::optional<Report> BuildPowerRankings(const ProgramState& state, const League& league, Prompt& prompt);

}  // namespace fb
