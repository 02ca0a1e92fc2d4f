#pragma once
// The season-folder files the standings and opponent reports read. Every
// file is opened for reading only: a missing file reads as empty and is
// never created, and an old schedule is read as it stands, never converted.
// A file that is there but cannot be read throws FileError.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/OneBased.h"
#include "postgame/GameResults.h"
#include "store/TeamList.h"
#include "store/TeamRecords.h"

namespace fb {

namespace fs = std::filesystem;

// "CITY": a slot whose city is blank reads as empty.
TeamCityTable ReadReportTeamCities(const fs::path& folder);

// "DIVISION", with the names a league gets when the file lacks them.
DivisionNameTable ReadReportDivisionNames(const fs::path& folder);

// Element t is slot t's record of "TEAMS" (element 0 unused).
std::vector<TeamRecord> ReadReportTeamRecords(const fs::path& folder);

// Element t is slot t's record of "TEAMMISC" (element 0 unused).
std::vector<TeamMiscRecord> ReadReportTeamMiscRecords(const fs::path& folder);

// The records of "SCORES": Int(length / 40 + rounding) of them, the last
// one completed with zeros when the file ends inside it.
std::vector<GameResultRecord> ReadReportGameResults(const fs::path& folder, double partialRecordRounding);

// One game of a team in "SCORES": its own record and the game's number, the
// place of the game's pair of records, which names its box score.
struct TeamGameResult {
  GameResultRecord result;
  int gameNumber = 0;
};
// The team's records of "SCORES" in file order. A missing, empty or
// unreadable file gives none; team numbers outside 1..192 have none.
std::vector<TeamGameResult> ReadTeamGameResults(const fs::path& folder, int teamNumber);

// What the clinch test needs of each scheduled game.
struct ScheduledPairing {
  std::string status;
  int visitor = 0;
  int home = 0;
};

// The games of "SKED" in file order, in either of its formats. A file that
// fits neither throws FileError.
std::vector<ScheduledPairing> ReadReportSchedule(const fs::path& folder);

}  // namespace fb
