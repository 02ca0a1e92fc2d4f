#pragma once
// The result of a finished game in the three places that keep it: the
// results file "SCORES" (two 40-byte records a league game, the visitor's
// first), the game's record in the schedule, and the playoff bracket. The
// game's number n, shared by all three and the box score file, is the number
// of complete games in "SCORES" plus one.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "store/PlayoffsFile.h"
#include "store/ScheduleFile.h"

namespace fb {

class FolderSession;
class Game;
struct GameEnvironment;

inline constexpr std::string_view kGameResultsFileName = "SCORES";
inline constexpr std::uint8_t kGameResultMarker = 11;

struct GameResultRecord {
  static constexpr int kLength = 40;
  static constexpr int kBytesUsed = 38;
  std::array<std::uint8_t, kLength> stored{};

  std::uint8_t TeamNumber = 0;
  std::uint8_t OpponentNumber = 0;
  std::uint8_t HomeTeamNumber = 0;
  std::uint8_t Points = 0;
  std::uint8_t OpponentPoints = 0;
  std::uint8_t Side = 0;  // 1 visitor, 2 home
  std::int16_t Temperature = 0;
  std::string WindText;           // 6
  std::string PrecipitationText;  // 15
  std::uint8_t Wins = 0;
  std::uint8_t Losses = 0;
  std::uint8_t Ties = 0;
  std::string ImportedMark;  // "Y" only for an imported game
  std::int16_t GameNumber = 0;
  std::uint8_t Marker = kGameResultMarker;
  std::uint8_t Week = 0;
  std::string InternetMark;  // "Y" or "N"

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    io.Byte(0, r.TeamNumber);
    io.Byte(1, r.OpponentNumber);
    io.Byte(2, r.HomeTeamNumber);
    io.Byte(3, r.Points);
    io.Byte(4, r.OpponentPoints);
    io.Byte(5, r.Side);
    io.Integer(6, r.Temperature);
    io.Text(8, 6, r.WindText);
    io.Text(14, 15, r.PrecipitationText);
    io.Byte(29, r.Wins);
    io.Byte(30, r.Losses);
    io.Byte(31, r.Ties);
    io.Text(32, 1, r.ImportedMark);
    io.Integer(33, r.GameNumber);
    io.Byte(35, r.Marker);
    io.Byte(36, r.Week);
    io.Text(37, 1, r.InternetMark);
  }
};

// The number of a game whose results are appended to a "SCORES" of
// `length` bytes: floor(length / 80 + rounding) + 1.
int GameNumberFromResultsLength(std::uintmax_t length, double rounding = 0.5);

// The game's two records, the visitor's first; the teams' won-lost-tied
// records already hold the game.
std::array<GameResultRecord, 2> GameResultRecordsOf(const Game& game, const GameEnvironment& env, int gameNumber);

// Throws FileError, naming the file, when "SCORES" does not hold whole
// games: a file cut short or grown by a stray byte would take the next game
// between two records and shift every game after it.
void CheckGameResultsWhole(FolderSession& season);

// Appends the two records to "SCORES" as one 80-byte write.
void StageGameResults(FolderSession& season, const std::array<GameResultRecord, 2>& records);

// Marks the schedule game played: status "P", score text, won-lost-tied of
// both teams, the leader lines, the note line and the game's number.
void BookScheduleGame(const Game& game, ScheduleGame& record, int gameNumber);
// Writes record `index` (1-based) of "SKED" in place, after an old-format
// file is staged in the current format. Throws FileError for a file that
// fits neither format.
void StageScheduleGame(FolderSession& season, const ScheduleGame& record, int index);

// Reads record 1 of "PLAYOFFS" as `LoadPlayoffs` does, through the
// transaction; false (and `playoffs` untouched) on a read failure.
bool ReadPlayoffs(FolderSession& season, Playoffs& playoffs);
// Enters the game's result into bracket game `PlayoffGameNumber` and moves
// the winner on.
void BookPlayoffGame(const Game& game, PlayoffRecord& bracket, int gameNumber);
// Writes record 1 of "PLAYOFFS", keeping whatever the file holds after it.
void StagePlayoffs(FolderSession& season, const Playoffs& playoffs);

}  // namespace fb
