#pragma once
// A team's season game by game, as the Team Reports window lists it: its
// played games read from "SCORES" with the record after each, its coming
// games from the schedule, and the stored box score of a played game.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "postgame/GameResults.h"
#include "reports/output/Report.h"
#include "store/ScheduleFile.h"
#include "store/TeamList.h"

namespace fb {

class Prompt;

// One played game of the team (`TeamGames`): its own "SCORES" record and
// the game's number, which names its box score file.
struct TeamGameEntry {
  GameResultRecord result;
  int gameNumber = 0;
};

// `LoadGameScores`: the team's records of "SCORES" in file order. A missing,
// empty or unreadable file gives no games.
std::vector<TeamGameEntry> LoadGameScores(const std::filesystem::path& leagueFolder, int teamNumber);

// The list line of a played game: record after it, score, " @" for an away
// game, opponent and score padded to 18, temperature with "°" (code 176, as
// every report line), wind unless calm, precipitation unless none.
std::string PlayedGameLine(const GameResultRecord& game, const TeamCityTable& cities);

// `DisplayUnplayedGames`: "Week n" and the opponent of every unplayed game
// of the team, in schedule order.
std::vector<std::string> UnplayedGameLines(const Schedule& schedule, int teamNumber, const TeamCityTable& cities);

// The stored box score of a played game, kind "BOXSCORE--xxx". Current box
// files are read by the box score reader; older ones line by line, every
// record checked. A missing or short old text file is told through the
// prompt ("This boxscore is not available!") and gives nothing.
std::optional<Report> StoredBoxScoreReport(const std::filesystem::path& leagueFolder, const TeamGameEntry& game,
                                           Prompt& prompt);

// The lines of an old box file of 100-character records (format 2) and of an
// old "BOXTEXT.<g>" text, as the reader above takes them; for the fuzz
// target and the tests.
std::vector<std::string> OldBoxFileLines(const std::vector<std::uint8_t>& image);
std::vector<std::string> BoxTextLines(const std::vector<std::uint8_t>& text);
// What every stored box score keeps: its lines up to a helmet marker, and
// no "GAME" line after the 200th with what follows it.
std::vector<std::string> TrimStoredBoxLines(std::vector<std::string> lines);

}  // namespace fb
