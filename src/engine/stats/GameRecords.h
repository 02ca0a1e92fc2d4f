#pragma once
// The four running text records of a game: the result column of each
// drive-grid row, the drive chart, the scoring summary and the highlights.
// The per-play statistics, the kick routines and the game clock all write
// them through these functions, so every line has the one format the box
// score and the printed texts expect.

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fb {

class Game;
struct GameSituation;
struct League;
struct PlaySide;

// Writes `value` in [at, end) as std::to_chars does and returns the end of
// what it wrote. A play's clock, downs, yards and counts are nearly all below
// 100, and those are written from their digits in line, without the
// conversion's count of digits and its loop.
inline char* WriteFigure(char* at, char* end, int value) {
  const auto u = static_cast<unsigned>(value);
  if (end - at < 2) [[unlikely]]
    return std::to_chars(at, end, value).ptr;
  if (u < 10) {
    *at = static_cast<char>('0' + u);
    return at + 1;
  }
  if (u < 100) {
    at[0] = static_cast<char>('0' + u / 10);
    at[1] = static_cast<char>('0' + u % 10);
    return at + 2;
  }
  return std::to_chars(at, end, value).ptr;
}

// A figure as std::to_string writes it, kept on the stack for a text put
// together in place.
struct FigureText {
  explicit FigureText(int value)
      : size(static_cast<std::size_t>(WriteFigure(digits, digits + sizeof digits, value) - digits)) {}
  operator std::string_view() const { return {digits, size}; }  // NOLINT(google-explicit-constructor)
  char digits[12];
  std::size_t size;
};

// A number as text with a leading blank when 0 or positive (" 5", "-3").
std::string NumberText(int value);
// The same text appended to one being put together in place.
void AppendNumberText(std::string& text, int value);
// Minutes and seconds of a clock: the minutes as NumberText writes them,
// ":" and two digits (" 2:05", " 12:30").
std::string TimeText(int seconds);
// Blank-padded on the right or cut to the width.
std::string FitText(std::string_view text, int width);

// A player's last name without trailing blanks, and his display name
// ("Last,F"); empty for slot 0.
std::string LastNameOf(const PlaySide& side, int slot);
// The same name as a view into the side, for texts put together in place.
std::string_view LastNameView(const PlaySide& side, int slot);
std::string ShortNameOf(const PlaySide& side, int slot);
// The side's 15-character team name and 3-character abbreviation, padded.
std::string TeamNameField(const PlaySide& side);
std::string AbbreviationField(const PlaySide& side);
// The same abbreviation kept in place, for a text put together on every play.
struct AbbreviationPiece {
  explicit AbbreviationPiece(const PlaySide& side);
  operator std::string_view() const { return {chars, sizeof chars}; }  // NOLINT(google-explicit-constructor)
  char chars[3];
};

// Rebuilds `ClockText`: the quarter, the clock right-aligned in 6 and two
// blanks (|2 12:34  |).
const std::string& RebuildClockText(Game& game);
// Notes the clock of a booked play for `ClockText` and empties the text: the
// next safety's line writes it from the note, as RebuildClockText would have
// then, unless a text was set in between.
void NoteBookedClock(Game& game);
// Rewrites `DriveStartText` in its own buffer: the drive's seconds as
// TimeText writes them, a drive that ran none (or less) as " 0:00".
void RebuildDriveTimeText(Game& game);
// The score after the play: the visitor's right-aligned in 2, "-" and the
// home score (| 7-3|).
std::string ScoreText(const Game& game);
// The same score written onto the end of a line in place, for the scoring
// lines that are built up piece by piece.
void AppendScoreText(std::string& text, const GameSituation& s);

// The current drive-grid row's result column: written whole, or extended
// after its text without trailing blanks; always cut to its 25 characters.
void SetResultColumn(Game& game, std::string_view text);
void AppendResultColumn(Game& game, std::string_view text);

// The 13-character start of a highlight for the side's abbreviation
// (|2 12:34  ABC |).
std::string HighlightPrefix(const Game& game, int side);
// Adds an entry for the current film play; past the last entry it replaces
// the last.
void AddHighlight(Game& game, std::string text);

// On a drive's first play: takes the next drive-chart line (the last again
// past the limit) and notes the quarter, the start spot and the film play.
void OpenDriveLine(Game& game);
// Counts the play into the drive (plays, yards) and notes its line anew,
// owed until read, opening it on the drive's first play and completing it
// when the drive already has a result.
void CountDrivePlay(Game& game);
// Writes the open drive's line its last play left owed, if it left one.
// Whatever reads or completes a drive-chart line while the game runs calls
// it first; the texts written after the game read through DriveChartLines.
void SettleDriveChartLine(Game& game);
// The drive-chart lines, none of them owed.
std::vector<std::string>& DriveChartLines(Game& game);
// A drive's line completed: the line as it stood cut or padded to its 44
// characters, a blank, the drive's time in 7, a blank and the result in 35.
void WriteCompletedDriveLine(std::string& line, std::string_view time, std::string_view result);
// Ends the drive with a result: `DriveResultText` is set, the plays and
// yards return to 0, and the line is completed with the drive's time. The
// result is copied into the text's own room: the callers' fixed results
// would each have made a string of their own, and the longer ones a block.
void EndDrive(Game& game, std::string_view result);

// Adds a score of the side (to `Score` and the quarter's points) and its
// scoring-summary line, with the current film play.
void AddScore(Game& game, int side, int points, std::string line);
// The safety's scoring line (complete when written) and the score column of
// the drive grid. A safety the offence's foul gave names the foul after the
// defender, in brackets.
void AddSafetyLine(Game& game, const League& league, int side, int defender, std::string_view foul = {});

}  // namespace fb
