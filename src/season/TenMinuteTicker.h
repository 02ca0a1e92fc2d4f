#pragma once
// The ten-minute ticker's list: how the week's other schedule games stood at
// the same moment of the same period as the game being played, read from
// the records those games left in the league's TICKER file.

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "store/ScoreTickerFile.h"
#include "store/TeamList.h"

namespace fb {

// The records of TICKER in file order (`TickerGames`); a missing file gives
// none. Throws FileError for a file that cannot be read or is far longer
// than the ticker ever writes.
std::vector<ScoreTickerRecord> ReadTickerGames(const std::filesystem::path& leagueFolder);
// The same from the file's bytes; a short last record reads as zeros past
// its end, and one shorter than a tenth of a record is no record.
std::vector<ScoreTickerRecord> DecodeTickerGames(std::span<const std::uint8_t> bytes);

// Where the game being played stands.
struct TickerMoment {
  int week = 0;  // `ScheduleWeek` of the game
  int quarter = 0;
  int clockSeconds = 0;
  std::array<int, 2> teams{};  // its visitor and home team slots
  bool college = false;        // `LeagueTypeCode` "C"
};

class Game;
struct Schedule;

// Where `game`, a schedule game, stands: its week is the `ScheduleWeek` of
// its game in `schedule` (0 when the schedule lacks it).
TickerMoment TickerMomentOf(const Game& game, const Schedule& schedule, bool college);

// What the list leaves for the game screen's ticker labels, kept from one
// display to the next.
struct TickerShown {
  // 1 from 600 to 999 seconds, 2 from 300, 3 below; left as it was at 1000
  // or more.
  int CurrentTickerPhase = 0;
  std::array<std::string, 2> TickerLines;  // visitor, home of the latest entry
  std::string TickerTimeText;              // "3rd 9:58"
  // By phase 1..3: an entry of that phase was listed.
  std::array<bool, 4> TickerPhaseShown{};
};

// `DisplayTicker2011`: the list's text, one entry a listed game, and the
// latest entry's own text. A game is listed once, by its first record of
// this week, period and phase; never the game being played, a start of a
// period ("15:00"), or a record naming a team slot outside the league map.
struct TickerList {
  std::string text;
  std::string latestEntry;
};
TickerList DisplayTicker2011(const std::vector<ScoreTickerRecord>& games, const TickerMoment& now,
                             const TeamCityTable& cities, TickerShown& shown);

class FormulaDraws;

// The game screen's ticker labels, kept from one update to the next.
struct ScoreTickerLabels {
  int TickerLastClock = 0;  // 0: update at the next call
  bool visible = false;
  bool TickerReady = false;
  std::array<std::string, 2> TickerLines;  // visitor, home
  std::string TickerTimeText;
  // The teams of the shown item (their colours), 0 before the first.
  std::array<int, 2> teams{};
  std::array<bool, 4> phaseShown{};
  // The items shown of late, newest last, by their place in the file.
  std::vector<int> recent;
};

// `UpdateScoreTicker`: once a game-clock reading, shows another game of the
// same week at the same point of its period, now and then another one. The
// ticker shows in a schedule game only (`scheduleGame`: no exhibition,
// playoff or internet game). The draws are the screen's own, never the
// game's. False when nothing changed.
bool UpdateScoreTicker(const std::vector<ScoreTickerRecord>& games, const TickerMoment& now, bool scheduleGame,
                       const TeamCityTable& cities, FormulaDraws& draws, ScoreTickerLabels& labels);

}  // namespace fb
