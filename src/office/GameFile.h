#pragma once
// The exported game file (".XBX"): one finished game carried from the copy of
// a league where a member played it to the copy that collects the results.
// It is a byte copy of the game's box score file followed by the game's film,
// play k as record 255 + k of a 900-byte view, which lies past every region
// of the box layout. It has no header of its own: the box summary names the
// film and counts its plays.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Game.h"
#include "platform/Prompt.h"

namespace fb {

inline constexpr std::string_view kExportedGameExtension = ".XBX";
// Record 256 of the 900-byte view.
inline constexpr std::size_t kExportedFilmAt = 229500;
// Anything shorter cannot hold a game's box score.
inline constexpr std::size_t kShortestExportedGame = 60000;
// A box score and the longest film a game writes.
inline constexpr std::size_t kLongestExportedGame = kExportedFilmAt + std::size_t{900} * kMaxFilmPlays;

// "Week " and the week in two digits, a blank, the score line of the box
// header ("VIS 21 HOM 14") and ".XBX". Separators, colons and control
// characters of the score line drop out; nullopt when no bare name is left.
std::optional<std::string> ExportedGameFileName(int week, std::string_view scoreLine);

// The box score file, then, when the film has plays, the film from record
// 256 on. Without a film the file is the box score file alone.
std::vector<std::uint8_t> BuildExportedGame(std::span<const std::uint8_t> box, std::span<const std::uint8_t> film);

// What an exported game file holds, read and checked.
struct ExportedGame {
  // The box score read into a game: the two teams, the score, the game
  // statistics of every slot, the call logs, the summary.
  std::unique_ptr<Game> game;
  // The box score part and its printable text, for the league's own copy.
  std::vector<std::string> boxText;
  // The film's bare name (ending in ".flm", any case) and its plays,
  // 900 bytes each; empty when the game has no film.
  std::string filmName;
  std::vector<std::uint8_t> film;
  int week = 0;
};

// The message every file refused on its own gets: its name, then
// " is an invalid file!".
std::string InvalidGameFileMessage(std::string_view fileName);

// Reads an exported game. A file shorter than 60,000 bytes or longer than a
// game can be, a box score the box reader refuses, call-log counts above the
// log's 150 entries, a playoff game outside 1 - 15, two sides of one team,
// or a film whose play count the file does not hold, is refused with a
// message naming the file; nothing is read then.
std::optional<ExportedGame> ReadExportedGame(std::span<const std::uint8_t> bytes, std::string_view fileName,
                                             Prompt& prompt);

}  // namespace fb
