#pragma once
// The league statistics check: a calibration sheet that sets what the
// league's players did in their real season beside what they did in the
// replay season played here, with the counters the engine raised while it
// resolved the plays. It only reads: the teams are loaded into a side of its
// own and nothing is saved but what a team load itself upgrades.

#include <string>

#include "platform/Prompt.h"
#include "reports/output/Report.h"
#include "season/CalibrationCounters.h"
#include "store/League.h"
#include "store/ProgramState.h"

namespace fb {

// The check of the open season folder with `counters` (the program's, or
// those of a caller's own environment). The league's schedule is read afresh;
// a team that cannot be read is told through the prompt and left out.
Report LeagueStatCheck(const ProgramState& program, const League& league, const CalibrationCounters& counters,
                       Prompt& prompt);

// The report's number pieces, shared with its tests: `text` writes a number
// plainly after one blank (no trailing zeros, no zero before the point),
// `value` the same of the number a pattern shows.
std::string StatCheckText(double x);
std::string StatCheckValue(const char* pattern, double x);

}  // namespace fb
