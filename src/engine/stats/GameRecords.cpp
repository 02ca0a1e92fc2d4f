#include "engine/stats/GameRecords.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Game.h"
#include "engine/PlayLog.h"
#include "platform/TextTrim.h"
#include "store/League.h"

namespace fb {

namespace {

constexpr int kResultColumnWidth = 25;
constexpr int kTeamNameWidth = 15;
constexpr int kDriveSpotWidth = 6;
// The drive line before its completion ends with " yards "; the completion
// keeps all of it but that last blank.
constexpr int kDriveLineKept = 44;
constexpr int kDriveTimeWidth = 7;
constexpr int kDriveResultWidth = 35;
constexpr int kSafetyLineWidth = 82;
constexpr int kMidfield = 50;

bool ValidSlot(int slot) { return slot >= 1 && slot <= kMaxPlayerSlot; }

// The clock texts are rebuilt on every play, so they are written straight
// into the string rather than through formatted pieces.
void AppendNumber(std::string& out, int value) {
  char digits[16];
  const auto end = WriteFigure(digits, digits + sizeof digits, value);
  out.append(digits, static_cast<std::size_t>(end - digits));
}

// Appends "m:ss" right-aligned in `width`.
void AppendMinutesAndSeconds(std::string& out, int seconds, int width) {
  if (seconds < 0) {
    out += fmt::format("{:>{}}", fmt::format("{}:{:02}", seconds / 60, seconds % 60), width);
    return;
  }
  char digits[16];
  char* end = WriteFigure(digits, digits + sizeof digits, seconds / 60);
  const int rest = seconds % 60;
  *end++ = ':';
  *end++ = static_cast<char>('0' + rest / 10);
  *end++ = static_cast<char>('0' + rest % 10);
  const auto length = static_cast<int>(end - digits);
  if (length < width) out.append(static_cast<std::size_t>(width - length), ' ');
  out.append(digits, static_cast<std::size_t>(end - digits));
}

std::string MinutesAndSeconds(int seconds, int width) {
  std::string text;
  AppendMinutesAndSeconds(text, seconds, width);
  return text;
}

// " m:ss" for m >= 0, "-m:ss" below: the minutes as NumberText shows them.
// The clock's time is told on every play: the text is put together on the
// stack and appended once.
void AppendTimeText(std::string& out, int seconds) {
  const int minutes = seconds / 60;
  const int rest = seconds - 60 * minutes;
  char text[24];
  char* at = text;
  if (minutes >= 0) *at++ = ' ';
  at = WriteFigure(at, text + sizeof text, minutes);
  *at++ = ':';
  if (rest < 0 || rest >= 100) {
    out.append(text, static_cast<std::size_t>(at - text));
    out += fmt::format("{:02}", rest);
    return;
  }
  *at++ = static_cast<char>('0' + rest / 10);
  *at++ = static_cast<char>('0' + rest % 10);
  out.append(text, static_cast<std::size_t>(at - text));
}

template <class T>
[[gnu::cold, gnu::noinline]] void GrowList(std::vector<T>& list, int number) {
  list.resize(static_cast<std::size_t>(number));
}

// Grows a record list to hold entry `number` (1-based) and returns it. The
// open drive's line is asked for on every play and is nearly always there:
// the test is made in line, the growth out of it.
template <class T>
T& Entry(std::vector<T>& list, int number) {
  if (static_cast<int>(list.size()) < number) [[unlikely]]
    GrowList(list, number);
  return list[static_cast<std::size_t>(number - 1)];
}

int ScoredPeriod(int quarter) { return std::clamp(quarter, 1, kScoredPeriodCount); }

}  // namespace

namespace {
// Made on the stack and copied once: a string joined to a blank is a second
// string and an insert.
std::string_view NumberDigits(int value, char (&text)[16]) {
  char* at = text;
  if (value >= 0) *at++ = ' ';
  at = WriteFigure(at, text + sizeof text, value);
  return {text, static_cast<std::size_t>(at - text)};
}
}  // namespace

std::string NumberText(int value) {
  char text[16];
  return std::string(NumberDigits(value, text));
}

void AppendNumberText(std::string& text, int value) {
  char digits[16];
  text.append(NumberDigits(value, digits));
}

std::string FitText(std::string_view text, int width) {
  std::string fitted(text.substr(0, static_cast<std::size_t>(width)));
  fitted.resize(static_cast<std::size_t>(width), ' ');
  return fitted;
}

std::string_view LastNameView(const PlaySide& side, int slot) {
  if (!ValidSlot(slot)) return {};
  return TrimRightBlanks(std::string_view(side.lastNames[slot]));
}

std::string LastNameOf(const PlaySide& side, int slot) { return std::string(LastNameView(side, slot)); }

std::string ShortNameOf(const PlaySide& side, int slot) {
  if (!ValidSlot(slot)) return {};
  return std::string(TrimRightBlanks(side.shortNames[slot]));
}

std::string TeamNameField(const PlaySide& side) { return FitText(side.team.city, kTeamNameWidth); }

AbbreviationPiece::AbbreviationPiece(const PlaySide& side) {
  // Each of the three characters is picked in place: a copy and a fill of
  // the lengths the text has were a library call on every play's result.
  const std::string_view text = side.team.abbreviation;
  const std::size_t size = text.size();
  for (std::size_t i = 0; i < sizeof chars; ++i) chars[i] = i < size ? text[i] : ' ';
}

std::string AbbreviationField(const PlaySide& side) { return std::string(std::string_view(AbbreviationPiece(side))); }

std::string TimeText(int seconds) {
  std::string text;
  AppendTimeText(text, seconds);
  return text;
}

namespace {

void WriteClockText(std::string& text, int quarter, int seconds) {
  if (seconds < 0) [[unlikely]] {
    text.clear();
    AppendNumber(text, quarter);
    AppendMinutesAndSeconds(text, seconds, 6);
    text += "  ";
    return;
  }
  // The text is put together on the stack and assigned once, rather than
  // appended in four pieces. The clock is laid over the blanks of its width
  // as one block of a size known while compiling, its own blanks after it,
  // where a fill and a copy of the lengths the time has were a library call
  // each.
  constexpr int kClockWidth = 6;
  std::array<char, 16> digits;
  digits.fill(' ');
  char* end = WriteFigure(digits.data(), digits.data() + 12, seconds / 60);
  const int rest = seconds % 60;
  *end++ = ':';
  *end++ = static_cast<char>('0' + rest / 10);
  *end++ = static_cast<char>('0' + rest % 10);
  const auto length = end - digits.data();
  char room[48];
  char* at = WriteFigure(room, room + 12, quarter);
  std::memset(at, ' ', kClockWidth);
  at += std::max<std::ptrdiff_t>(kClockWidth - length, 0);
  std::memcpy(at, digits.data(), digits.size());
  at += length + 2;
  text.assign(room, static_cast<std::size_t>(at - room));
}

}  // namespace

const std::string& RebuildClockText(Game& game) {
  PerGameTables& t = game.tables;
  t.ClockTextNoted = false;
  WriteClockText(t.ClockText, game.situation.Quarter, game.situation.ClockSeconds);
  return t.ClockText;
}

void NoteBookedClock(Game& game) {
  PerGameTables& t = game.tables;
  t.ClockTextQuarter = game.situation.Quarter;
  t.ClockTextSeconds = game.situation.ClockSeconds;
  t.ClockTextNoted = true;
  t.ClockText.clear();
}

// Every drive shows its own time: a drive that ran no seconds shows " 0:00",
// never the time of the drive before. The clock writes it after every play,
// so it is cleared and appended in place rather than assigned a new text;
// the booking that follows finds it written for the same seconds, and a
// text is the same text for the same seconds.
void RebuildDriveTimeText(Game& game) {
  PerGameTables& t = game.tables;
  const int seconds = std::max(game.flow.DriveSeconds, 0);
  if (seconds == t.DriveStartTextSeconds) return;
  t.DriveStartTextSeconds = seconds;
  // A drive's clock moves on nearly every play and stays under ten minutes:
  // its " m:ss" is written over the last one's five characters in place,
  // where clearing and appending would call into the string twice.
  std::string& text = t.DriveStartText;
  if (seconds < 600 && text.size() == 5) [[likely]] {
    const int minutes = seconds / 60;
    const int rest = seconds - 60 * minutes;
    char* at = text.data();
    at[0] = ' ';
    at[1] = static_cast<char>('0' + minutes);
    at[2] = ':';
    at[3] = static_cast<char>('0' + rest / 10);
    at[4] = static_cast<char>('0' + rest % 10);
    return;
  }
  text.clear();
  AppendTimeText(text, seconds);
}

std::string ScoreText(const Game& game) {
  std::string text;
  AppendScoreText(text, game.situation);
  return text;
}

void AppendScoreText(std::string& text, const GameSituation& s) {
  char score[24];
  char* at = score;
  const int first = s.Score[1];
  if (first >= 0 && first <= 9) *at++ = ' ';
  at = std::to_chars(at, score + sizeof score, first).ptr;
  *at++ = '-';
  at = std::to_chars(at, score + sizeof score, s.Score[2]).ptr;
  text.append(score, at);
}

void SetResultColumn(Game& game, std::string_view text) {
  game.log.Row(game.situation.DriveGridRowCount).SetColumn(DriveGridColumn::ResultText, text);
}

void AppendResultColumn(Game& game, std::string_view text) {
  // The column and its addition are joined on the stack up to the column's
  // width: what runs past it is never stored.
  DriveGridRow& row = game.log.Row(game.situation.DriveGridRowCount);
  const std::string_view now = TrimRightBlanks(row.Column(DriveGridColumn::ResultText));
  std::array<char, kResultColumnWidth> joined;
  char* at = std::copy(now.begin(), now.end(), joined.data());
  const std::size_t room = joined.size() - now.size();
  at = std::copy_n(text.data(), std::min(text.size(), room), at);
  const auto size = static_cast<std::size_t>(at - joined.data());
  row.SetColumn(DriveGridColumn::ResultText, std::string_view(joined.data(), size));
}

std::string HighlightPrefix(const Game& game, int side) {
  const GameSituation& s = game.situation;
  return std::to_string(s.Quarter) + " " + MinutesAndSeconds(s.ClockSeconds, 5) + "  " +
         AbbreviationField(game.Side(side)) + " ";
}

void AddHighlight(Game& game, std::string text) {
  PerGameTables& t = game.tables;
  t.HighlightCount = std::min(t.HighlightCount + 1, kMaxHighlightPlays);
  Entry(t.HighlightPlays, t.HighlightCount) = HighlightPlay{std::move(text), game.situation.FilmPlayCount};
}

void OpenDriveLine(Game& game) {
  // The drive before may have had no end of its own: its line keeps what
  // its last play showed.
  SettleDriveChartLine(game);
  PerGameTables& t = game.tables;
  const GameSituation& s = game.situation;
  t.DriveChartCount = std::min(t.DriveChartCount + 1, kMaxDriveChartLines);
  t.DriveStartQuarter = s.Quarter;
  if (s.BallSpot == kMidfield) {
    t.DriveStartSpot = "    50";
  } else {
    // The side's abbreviation and the yard line as NumberText writes it, put
    // together on the stack rather than joined from two strings.
    const bool ownHalf = s.BallSpot > kMidfield;
    const AbbreviationPiece abbreviation(ownHalf ? game.Offense() : game.Defense());
    char digits[16];
    const std::string_view line = NumberDigits(ownHalf ? 100 - s.BallSpot : s.BallSpot, digits);
    char text[sizeof abbreviation.chars + sizeof digits];
    std::memcpy(text, abbreviation.chars, sizeof abbreviation.chars);
    std::memcpy(text + sizeof abbreviation.chars, line.data(), line.size());
    t.DriveStartSpot.assign(text, sizeof abbreviation.chars + line.size());
  }
  Entry(t.DriveChartFilmIndex, t.DriveChartCount) = s.FilmPlayCount;
  Entry(t.DriveChartLines, t.DriveChartCount).clear();
}

namespace {

// The open drive's line is written again on every play of the drive: put
// together on the stack and copied once. Its pieces are cut to their widths
// and an int has at most 11 characters, so the room always holds a line.
// The room starts blank and stays blank past the text written so far: a
// field or a figure is written over its blanks, a figure as one block of a
// width known while compiling, and only a name takes a copy whose length the
// play decides, where a fill and a copy of lengths known only at run time
// were a library call each.
class DriveLineText {
 public:
  DriveLineText() { room_.fill(' '); }

  void Add(std::string_view piece) { at_ = std::copy(piece.begin(), piece.end(), at_); }
  void Fitted(std::string_view piece, int width) {
    const auto w = static_cast<std::size_t>(width);
    const std::string_view kept = piece.substr(0, w);
    std::copy(kept.begin(), kept.end(), at_);
    at_ += w;
  }
  // Fitted and the blank after it. The team's name and the start spot are
  // written on every play, each a copy of a length only the play knows: a
  // text that fits its width is read instead as one block of kBlock bytes,
  // the bytes past its size masked to blanks. A string's characters always
  // lie in a buffer of its capacity and one more, so a string of at least
  // kBlock - 1 capacity holds a whole block to read.
  template <std::size_t kBlock>
  void FittedAndBlank(const std::string& piece, int width) {
    static_assert(kBlock == 8 || kBlock == 16);
    const auto w = static_cast<std::size_t>(width);
    const std::size_t size = piece.size();
    if (w + 1 > kBlock || size > w || piece.capacity() < kBlock - 1) [[unlikely]] {
      Fitted(piece, width);
      Add(" ");
      return;
    }
    static_assert(std::endian::native == std::endian::little);
    constexpr std::uint64_t kBlanks = 0x2020202020202020ULL;
    // The first `n` (< 8) bytes of a word, as a mask.
    const auto low = [](std::size_t n) { return (std::uint64_t{1} << (8 * n)) - 1; };
    std::uint64_t head;
    std::memcpy(&head, piece.data(), sizeof head);
    const std::uint64_t headKept = size >= 8 ? ~std::uint64_t{0} : low(size);
    head = (head & headKept) | (kBlanks & ~headKept);
    std::memcpy(at_, &head, sizeof head);
    if constexpr (kBlock == 16) {
      std::uint64_t tail;
      std::memcpy(&tail, piece.data() + 8, sizeof tail);
      const std::uint64_t tailKept = size <= 8 ? 0 : low(size - 8);
      tail = (tail & tailKept) | (kBlanks & ~tailKept);
      std::memcpy(at_ + 8, &tail, sizeof tail);
    }
    // The block's bytes past the blank lie where the room is blank still.
    at_ += w + 1;
  }
  // Blanks before the figure up to the width, none when it is wider.
  void RightAligned(int value, int width) {
    // The block's characters past the figure are blanks, as the room's are.
    std::array<char, kFigureRoom> digits;
    digits.fill(' ');
    const auto length = WriteFigure(digits.data(), digits.data() + kLongestNumber, value) - digits.data();
    const auto pad = std::max<std::ptrdiff_t>(width - length, 0);
    std::memcpy(at_ + pad, digits.data(), digits.size());
    at_ += pad + length;
  }
  std::string_view View() const { return {room_.data(), static_cast<std::size_t>(at_ - room_.data())}; }

 private:
  static constexpr int kLongestNumber = 11;
  // A figure is copied as one block of this many characters.
  static constexpr std::size_t kFigureRoom = 16;
  // Four single blanks, " plays ", " yards ", the two fields and three
  // numbers, and the last figure's block past them.
  static constexpr std::size_t kRoom = 4 + 7 + 7 + kTeamNameWidth + kDriveSpotWidth + 3 * kLongestNumber + kFigureRoom;
  std::array<char, kRoom> room_;
  char* at_ = room_.data();
};

void CompleteDriveLine(Game& game) {
  PerGameTables& t = game.tables;
  if (t.DriveChartCount < 1) return;
  SettleDriveChartLine(game);
  RebuildDriveTimeText(game);
  WriteCompletedDriveLine(Entry(t.DriveChartLines, t.DriveChartCount), t.DriveStartText, game.drive.DriveResultText);
}

}  // namespace

void WriteCompletedDriveLine(std::string& line, std::string_view time, std::string_view result) {
  // Every drive ends so: the line is laid out on the stack from its own
  // text and assigned once, rather than joined from three fitted copies.
  std::array<char, kDriveLineKept + 1 + kDriveTimeWidth + 1 + kDriveResultWidth> text;
  char* at = text.data();
  const auto put = [&at](std::string_view piece, int width) {
    const auto w = static_cast<std::size_t>(width);
    const std::size_t kept = std::min(piece.size(), w);
    at = std::fill_n(std::copy_n(piece.data(), kept, at), w - kept, ' ');
  };
  put(line, kDriveLineKept);
  *at++ = ' ';
  put(time, kDriveTimeWidth);
  *at++ = ' ';
  put(result, kDriveResultWidth);
  line.assign(text.data(), text.size());
}

void CountDrivePlay(Game& game) {
  PerGameTables& t = game.tables;
  GameSituation& s = game.situation;
  ++s.DrivePlays;
  game.flow.DriveYards += game.result.PlayYards;
  if (s.DrivePlays == 1) OpenDriveLine(game);
  if (t.DriveChartCount < 1) return;

  // The line is owed, not written: the next play of the drive nearly always
  // notes it again before anything reads it. The quarter and the start
  // spot stand until the next drive opens, which writes what is owed first.
  t.DriveLineOwed = t.DriveChartCount;
  t.DriveLineSide = s.OffenseSide;
  t.DriveLinePlays = s.DrivePlays;
  t.DriveLineYards = game.flow.DriveYards;
  if (game.flow.DriveSeconds > 0) RebuildDriveTimeText(game);
  if (!game.drive.DriveResultText.empty()) CompleteDriveLine(game);
}

void SettleDriveChartLine(Game& game) {
  PerGameTables& t = game.tables;
  if (t.DriveLineOwed < 1) return;
  DriveLineText text;
  text.Add(" ");
  text.RightAligned(t.DriveStartQuarter, 0);
  text.Add(" ");
  text.FittedAndBlank<16>(game.Side(t.DriveLineSide).team.city, kTeamNameWidth);
  text.FittedAndBlank<8>(t.DriveStartSpot, kDriveSpotWidth);
  text.RightAligned(t.DriveLinePlays, 2);
  text.Add(" plays ");
  text.RightAligned(t.DriveLineYards, 3);
  text.Add(" yards ");
  Entry(t.DriveChartLines, t.DriveLineOwed).assign(text.View());
  t.DriveLineOwed = 0;
}

std::vector<std::string>& DriveChartLines(Game& game) {
  SettleDriveChartLine(game);
  return game.tables.DriveChartLines;
}

void EndDrive(Game& game, std::string_view result) {
  game.drive.DriveResultText.assign(result);
  game.situation.DrivePlays = 0;
  game.flow.DriveYards = 0;
  CompleteDriveLine(game);
}

void AddScore(Game& game, int side, int points, std::string line) {
  PerGameTables& t = game.tables;
  game.situation.Score[side] += points;
  t.QuarterScores[side][static_cast<std::size_t>(ScoredPeriod(game.situation.Quarter))] += points;
  ++t.ScoringSummaryCount;
  Entry(t.ScoringSummaryLines, t.ScoringSummaryCount) = std::move(line);
  Entry(t.ScoringPlayFilmIndex, t.ScoringSummaryCount) = game.situation.FilmPlayCount;
}

void AddSafetyLine(Game& game, const League& league, int side, int defender, std::string_view foul) {
  constexpr int kSafetyPoints = 2;
  PerGameTables& t = game.tables;
  // The clock a booked play noted, unless a kick has set a text since.
  if (t.ClockTextNoted && t.ClockText.empty()) WriteClockText(t.ClockText, t.ClockTextQuarter, t.ClockTextSeconds);
  t.ClockTextNoted = false;
  std::string text = t.ClockText + TeamNameField(game.Side(side)) + " Safety " + LastNameOf(game.Side(side), defender);
  if (!foul.empty()) text += " (" + std::string(foul) + ")";
  // The line ends with the score the safety makes.
  AddScore(game, side, kSafetyPoints, {});
  game.tables.ScoringSummaryLines.back() = FitText(text, kSafetyLineWidth) + " " + ScoreText(game);
  StampPlayLogScore(game, league);
}

}  // namespace fb
