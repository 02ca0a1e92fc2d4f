#pragma once
// The record every snap leaves behind: a row of the game film, a row of the
// drive grid, the formation names of the play, a one-sentence summary to
// speak and a short note on one offensive and one defensive player.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/GameState.h"
#include "platform/FixedMove.h"

namespace fb {

class FormulaDraws;
class Game;
struct League;
struct ProgramState;

inline constexpr int kMaxFilmPlays = 251;

// Copies `size` characters, at most 48, in a few fixed moves that overlap
// where the size falls between them: the library's copy is a call that
// dispatches on the size, and a film entry's dozen lines and summary pieces
// of every length mispredicted that dispatch at most of them. From 16
// characters on, three 16-byte moves cover every size up to 48, the middle
// one placed without a branch; below, two moves of 8 or 4, or three single
// characters.
inline constexpr std::size_t kMostShortText = 48;
[[gnu::always_inline]] inline void CopyShortTextInPlace(char* to, const char* from, std::size_t size) {
  if (size >= 16) {
    const std::size_t middle = std::min<std::size_t>(16, size - 16);
    char head[16], mid[16], tail[16];
    std::memcpy(head, from, 16);
    std::memcpy(mid, from + middle, 16);
    std::memcpy(tail, from + size - 16, 16);
    std::memcpy(to, head, 16);
    std::memcpy(to + middle, mid, 16);
    std::memcpy(to + size - 16, tail, 16);
  } else if (size >= 8) {
    std::uint64_t head, tail;
    std::memcpy(&head, from, 8);
    std::memcpy(&tail, from + size - 8, 8);
    std::memcpy(to, &head, 8);
    std::memcpy(to + size - 8, &tail, 8);
  } else if (size >= 4) {
    std::uint32_t head, tail;
    std::memcpy(&head, from, 4);
    std::memcpy(&tail, from + size - 4, 4);
    std::memcpy(to, &head, 4);
    std::memcpy(to + size - 4, &tail, 4);
  } else if (size > 0) {
    const char first = from[0], middle = from[size / 2], last = from[size - 1];
    to[0] = first;
    to[size / 2] = middle;
    to[size - 1] = last;
  }
}

// The same for pieces of every kind: a size known while compiling is copied
// in place, any other by the one shared copy, so that its code is not
// repeated at every piece of the film's summary.
void CopyShortTextOf(char* to, const char* from, std::size_t size);
inline void CopyShortText(char* to, const char* from, std::size_t size) {
  if (__builtin_constant_p(size)) {
    std::memcpy(to, from, size);
  } else {
    CopyShortTextOf(to, from, size);
  }
}

// A film play's narration lines, 0..kCount - 1, each cut to the film's
// width and kept in the entry itself: most lines are longer than a string's
// inline room, and a game's film would cost a heap block a line.
class FilmLines {
 public:
  static constexpr int kCount = 20;
  static constexpr int kWidth = 40;

  // A line's characters past its size are never read, so a new entry (one a
  // play) leaves them as they are rather than zeroing 800 bytes.
  constexpr FilmLines() {}

  static constexpr std::size_t size() { return kCount; }
  // Line i; empty for a number outside the lines.
  std::string_view Line(std::size_t i) const {
    return i < size() ? std::string_view(chars_[i].data(), sizes_[i]) : std::string_view();
  }
  // Stores line i (a number outside the lines is ignored), cut to the width.
  void Set(std::size_t i, std::string_view text) {
    if (i >= size()) return;
    // Copied here rather than by the shared copy of the summary's pieces:
    // lines are mostly of 16 characters and more, pieces mostly shorter, and
    // each copy's tests of the size then nearly always go the same way.
    static_assert(kWidth <= kMostShortText, "a line is copied by CopyShortTextInPlace");
    const std::size_t kept = std::min(text.size(), static_cast<std::size_t>(kWidth));
    CopyShortTextInPlace(chars_[i].data(), text.data(), kept);
    sizes_[i] = static_cast<std::uint8_t>(kept);
  }
  // Stores line i (i < kCount) from characters of which the first kWidth
  // may all be read, whatever the text's size: the whole row is copied in
  // the same two moves for every line, with no test of its size, and the
  // characters past it are never read.
  void SetFromRoom(std::size_t i, const char* from, std::size_t size) {
    MoveFixedBytes<kWidth>(chars_[i].data(), from);
    sizes_[i] = static_cast<std::uint8_t>(std::min(size, static_cast<std::size_t>(kWidth)));
  }
  void Clear() { sizes_.fill(0); }
  // Line i's room of kWidth characters (i < kCount), for a line worded in
  // place; SetSize then stores how many of them it holds.
  char* Room(std::size_t i) { return chars_[i].data(); }
  void SetSize(std::size_t i, std::size_t size) { sizes_[i] = static_cast<std::uint8_t>(size); }

 private:
  std::array<std::array<char, kWidth>, kCount> chars_;
  std::array<std::uint8_t, kCount> sizes_{};
};

// One play of the game film; the film file stores it as record p for play p.
struct FilmPlay {
  static constexpr int kLength = 900;
  static constexpr int kBytesUsed = 895;
  static constexpr int kLineCount = FilmLines::kCount;
  static constexpr int kLineWidth = FilmLines::kWidth;

  // Provided, so that an entry made by the film's growth is not zeroed whole
  // before its members are set: its lines' unused characters stay unwritten.
  // The film record starts as the stored bytes and the fields then cover
  // every used one, so only the unused tail is zeroed here; a record read
  // from a file sets them all.
  constexpr FilmPlay() { std::fill(stored.begin() + kBytesUsed, stored.end(), std::uint8_t{0}); }

  std::array<std::uint8_t, kLength> stored;

  std::string visitorName;
  std::string homeName;
  std::uint8_t quarter = 0;
  std::int16_t clockSeconds = 0;
  std::uint8_t visitorScore = 0;
  std::uint8_t homeScore = 0;
  std::uint8_t down = 0;  // 1..4; anything else shows no down
  std::uint8_t yardsToGo = 0;
  std::uint8_t ballSpot = 0;
  std::uint8_t lineCount = 0;  // narration lines stored, at most 20
  // Line 20 is overwritten with the description of the defensive call.
  FilmLines lines;
  std::uint8_t playKind = 0;  // `PlayKindTrace`
  std::uint8_t offenseFormation = 0;
  std::uint8_t defenseFormation = 0;
  std::string offenseFormationCode;
  std::string offenseCallText;
  std::string defenseFront;
  std::string defenseCallText;
  // The side whose colours the film shows the play in: the play's offence,
  // the kicking side on a punt or a field goal.
  std::uint8_t possessionSide = 0;

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    io.Text(0, 15, r.visitorName);
    io.Text(15, 15, r.homeName);
    io.Byte(30, r.quarter);
    io.Integer(31, r.clockSeconds);
    io.Byte(33, r.visitorScore);
    io.Byte(34, r.homeScore);
    io.Byte(35, r.down);
    io.Byte(36, r.yardsToGo);
    io.Byte(37, r.ballSpot);
    io.Byte(38, r.lineCount);
    io.Texts(39, kLineWidth, r.lines);
    io.Byte(839, r.playKind);
    io.Byte(840, r.offenseFormation);
    io.Byte(841, r.defenseFormation);
    io.Text(842, 3, r.offenseFormationCode);
    io.Text(845, 21, r.offenseCallText);
    io.Text(866, 7, r.defenseFront);
    io.Text(873, 21, r.defenseCallText);
    io.Byte(894, r.possessionSide);
  }
};

// The columns of a drive-grid row, in their order along its 100 characters.
enum class DriveGridColumn : std::uint8_t {
  DownDistance,          // 5
  Spot,                  // 6
  Time,                  // 6
  ResultText,            // 25
  OffenseFormationCode,  // 3
  OffenseCode,           // 21
  DefenseFormationCode,  // 7
  DefenseCode,           // 21
  Score,                 // 6
  Count
};

// One row of the drive grid, kept as the fixed-width text the box score
// stores; a fresh row is all blanks.
class DriveGridRow {
 public:
  static constexpr int kWidth = 100;

  // Every character is written here, so the text is not zeroed first.
  constexpr DriveGridRow() { text_.fill(' '); }
  // The column as stored, blank-padded to its width.
  std::string_view Column(DriveGridColumn column) const {
    const auto c = static_cast<std::size_t>(column);
    return {text_.data() + kColumnStarts[c], kColumnWidths[c]};
  }
  // Pads with blanks or cuts to the column's width. Every play writes a
  // dozen columns, each a named one: in line, its place and width are
  // known where it is written, and the text is laid on blanks on the stack
  // and the whole width copied in one go, rather than a copy and a fill of
  // lengths known only at run time. The text is read before the row is
  // written, so it may come from the row itself.
  void SetColumn(DriveGridColumn column, std::string_view value) {
    const auto c = static_cast<std::size_t>(column);
    const std::size_t width = kColumnWidths[c];
    char padded[kWidestColumn];
    std::memset(padded, ' ', sizeof padded);
    static_assert(kWidestColumn <= kMostShortText);
    CopyShortText(padded, value.data(), std::min(width, value.size()));
    std::memcpy(text_.data() + kColumnStarts[c], padded, width);
  }
  std::string_view Text() const { return {text_.data(), text_.size()}; }

  // The characters of columns `first` to `last`, which lie end to end.
  static constexpr std::size_t WidthOf(DriveGridColumn first, DriveGridColumn last) {
    std::size_t width = 0;
    for (auto c = static_cast<std::size_t>(first); c <= static_cast<std::size_t>(last); ++c) width += kColumnWidths[c];
    return width;
  }
  // Columns `first` to `last` from their texts already padded to their
  // widths and laid end to end: a play's opening columns are worded
  // together on blanks and copied in one move.
  template <DriveGridColumn first, DriveGridColumn last>
  void SetPaddedColumns(const std::array<char, WidthOf(first, last)>& padded) {
    std::memcpy(text_.data() + kColumnStarts[static_cast<std::size_t>(first)], padded.data(), padded.size());
  }

 private:
  static constexpr std::size_t kColumnCount = static_cast<std::size_t>(DriveGridColumn::Count);
  static constexpr std::array<std::size_t, kColumnCount> kColumnWidths{5, 6, 6, 25, 3, 21, 7, 21, 6};
  // Each column's first character, summed once at compile time.
  static constexpr std::array<std::size_t, kColumnCount> kColumnStarts = [] {
    std::array<std::size_t, kColumnCount> starts{};
    for (std::size_t c = 1; c < starts.size(); ++c) starts[c] = starts[c - 1] + kColumnWidths[c - 1];
    return starts;
  }();
  static constexpr std::size_t kWidestColumn = 32;
  static_assert(*std::max_element(kColumnWidths.begin(), kColumnWidths.end()) <= kWidestColumn);

  std::array<char, kWidth> text_;
};

// The characters a game's play texts share, end to end, with the room they
// took kept when emptied. Unlike a string's, its growth leaves the new
// characters for their writer: a play's lines or summary are copied straight
// into the stretch, where a string first filled it or took each piece
// through its append's checks and the library's copy.
class SharedText {
 public:
  SharedText() = default;
  SharedText(const SharedText& other) { *this = other; }
  SharedText& operator=(const SharedText& other);
  SharedText(SharedText&& other) noexcept { *this = std::move(other); }
  SharedText& operator=(SharedText&& other) noexcept;
  ~SharedText() = default;

  std::size_t size() const { return size_; }
  std::size_t capacity() const { return capacity_; }
  const char* data() const { return chars_.get(); }
  std::string_view view() const { return {chars_.get(), size_}; }
  void reserve(std::size_t room) {
    if (room > capacity_) Regrow(room);
  }
  // The text grows by `count` characters, left for the caller to write
  // before it reads them; returns the first.
  char* Extend(std::size_t count) {
    if (count > capacity_ - size_) [[unlikely]]
      Regrow(std::max(size_ + count, 2 * capacity_));
    char* at = chars_.get() + size_;
    size_ += count;
    return at;
  }
  // For a writer of many pieces that keeps its own end: room for `count`
  // more characters, grown as Extend grows it, and the text's end, then the
  // end it has written to, handed back once. Its end stays in a register,
  // where the text's own size and room were read again after each piece, as
  // a character written may be any of them.
  [[gnu::cold, gnu::noinline]] char* MakeRoom(std::size_t count) {
    if (count > capacity_ - size_) Regrow(std::max(size_ + count, 2 * capacity_));
    return chars_.get() + size_;
  }
  void WroteTo(const char* end) { size_ = static_cast<std::size_t>(end - chars_.get()); }
  // MakeRoom with its test in line, where the room is usually there.
  char* MakeRoomFor(std::size_t count) {
    if (count > capacity_ - size_) [[unlikely]]
      return MakeRoom(count);
    return chars_.get() + size_;
  }
  // The piece may lie in the text itself.
  void append(std::string_view piece) {
    if (piece.empty()) return;
    if (piece.size() > capacity_ - size_) [[unlikely]] {
      AppendGrowing(piece);
      return;
    }
    std::memcpy(chars_.get() + size_, piece.data(), piece.size());
    size_ += piece.size();
  }
  // Cuts the text to its first `size` characters, fewer than it holds.
  void resize(std::size_t size) { size_ = std::min(size, size_); }
  void clear() { size_ = 0; }
  // The `count` characters from `at` become `text`, which may lie in the
  // text itself; for a play told again, seldom.
  void replace(std::size_t at, std::size_t count, std::string_view text);

 private:
  [[gnu::cold, gnu::noinline]] void Regrow(std::size_t room);
  [[gnu::cold, gnu::noinline]] void AppendGrowing(std::string_view piece);

  std::unique_ptr<char[]> chars_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// Every play's play-by-play, lines 1..kMostLines a play, kept in one text
// for the game: a play writes a dozen lines, and a text a play would be an
// allocation a play. Plays are numbered as the other per-play tables.
class PlayListTexts {
 public:
  static constexpr int kMostLines = 30;

  // The number of the play's last line stored, 0 for none.
  int Count(std::size_t play) const { return play < plays_.size() ? plays_[play].count : 0; }
  // Line n of the play; empty past the lines stored.
  std::string_view Line(std::size_t play, int n) const;
  // Stores line n of the play (1..kMostLines; another number throws
  // std::out_of_range). The lines between the play's last one stored and n
  // are stored empty.
  void Set(std::size_t play, int n, std::string_view text);
  // Stores lines first, first + 1, ... first + count - 1 of the play, each
  // as `lead` and textOf(0), textOf(1), ...: what Set would store line by
  // line. A play told for the first time takes each line on the end of the
  // text as it is read, with no list of the lines made first. Where each
  // text's first `kReadable` characters from its start may all be read,
  // whatever its size, a text of at most that many is copied as that many
  // in fixed moves, with no test of its own size; what lies past it in the
  // text's room is written over by the next line or never read.
  template <std::size_t kReadable = 0, class TextOf>
  void SetLines(std::size_t play, int first, std::size_t count, char lead, TextOf textOf) {
    if (count == 0) return;
    if (!OpenNewPlay(play, first, count)) [[unlikely]] {
      for (std::size_t i = 0; i < count; ++i) SetLed(play, first + static_cast<int>(i), lead, textOf(i));
      return;
    }
    Play& p = plays_[play];
    const auto from = static_cast<std::size_t>(first);
    std::uint32_t end = 0;
    // A line of fixed moves may write as far as its lead and kReadable
    // characters: the room for every line at that width is made once for
    // the play, and only a longer line asks for more.
    constexpr std::size_t kFixedLine = kReadable > 0 ? kReadable + 1 : 0;
    char* to = text_.MakeRoomFor(count * kFixedLine);
    for (std::size_t i = 0; i < count; ++i) {
      const std::string_view text = textOf(i);
      const std::size_t size = text.size() + 1;
      // Each line is its lead and its text, written straight into the room
      // past the text. Most lines are short enough for the fixed moves,
      // which spare the library's dispatch on each line's size.
      if (kReadable > 0 && text.size() <= kReadable) [[likely]] {
        *to = lead;
        MoveFixedBytes<kReadable>(to + 1, text.data());
      } else {
        text_.WroteTo(to);
        to = text_.MakeRoomFor(size + (count - i - 1) * kFixedLine);
        *to = lead;
        if (text.size() <= kMostShortText) {
          CopyShortTextInPlace(to + 1, text.data(), text.size());
        } else {
          std::memcpy(to + 1, text.data(), text.size());
        }
      }
      to += size;
      end += static_cast<std::uint32_t>(size);
      p.ends[from + i] = end;
    }
    text_.WroteTo(to);
    p.count = first + static_cast<int>(count) - 1;
  }
  // No play has lines; the room taken stays for the next game.
  void Clear();

 private:
  struct Play {
    // No end past the play's last line is read before it is written, so a
    // new play sets only the first rather than zeroing all of them.
    Play() { ends[0] = 0; }
    // The play's lines lie from `start` in the text; line n ends `ends[n]`
    // after it.
    std::uint32_t start = 0;
    std::array<std::uint32_t, kMostLines + 1> ends;
    int count = 0;
  };

  // Readies a play never told for lines from `first` on, on the end of the
  // text; false, and nothing done, for a play told before or lines outside
  // 1..kMostLines, which take the lines one by one.
  bool OpenNewPlay(std::size_t play, int first, std::size_t count);
  // Set with the line as `lead` and `text`.
  [[gnu::cold, gnu::noinline]] void SetLed(std::size_t play, int n, char lead, std::string_view text);

  SharedText text_;
  std::vector<Play> plays_;
};

// One short text a play (the formation names, then the play's summary),
// all kept in one text for the game: a text a play would be a heap block a
// play, as a summary is longer than a string's inline room. A play never
// written reads empty.
class PlayTexts {
 public:
  std::string_view operator[](std::size_t play) const {
    if (play >= spans_.size()) return {};
    const Span& s = spans_[play];
    if (s.size == 0) return {};
    return text_.view().substr(s.start, s.size);
  }
  // The play's text becomes `text`.
  void Set(std::size_t play, std::string_view text);
  // Empties the play's text, ready for its pieces to be appended.
  void Start(std::size_t play);
  void Append(std::size_t play, std::string_view piece);
  void Append(std::size_t play, char c) { Append(play, std::string_view(&c, 1)); }
  // No play has a text; the room taken stays for the next game.
  void Clear();

 private:
  struct Span {
    std::uint32_t start = 0;
    std::uint32_t size = 0;
  };
  // Only the play whose text ends the shared text can grow in place.
  bool AtEnd(const Span& s) const { return s.start + s.size == text_.size(); }
  // Whether a piece lies in the shared text, which may move under it.
  bool LiesInText(std::string_view piece) const;
  Span& SpanOf(std::size_t play);
  [[gnu::cold, gnu::noinline]] Span& GrowTo(std::size_t play);
  // Set for a text read from the shared text itself, which may move under it.
  [[gnu::cold, gnu::noinline]] void SetFromOwnText(std::size_t play, std::string_view text);

  SharedText text_;
  std::vector<Span> spans_;
};

struct PlayLog {
  PlayLog();
  // Reads as a fresh log, keeping the room its film, grid, traces and texts
  // took.
  void Reset();

  // By film play number 1..251; `FilmPlayCount` (in the situation) is the
  // last one used. The film grows as the game is played, so a fresh or
  // copied log costs only the plays it holds.
  std::vector<FilmPlay> FilmPlays;
  // By row number from 1; `DriveGridRowCount` is the last row used. The table
  // grows as a long game needs; the box score keeps the first 255.
  std::vector<DriveGridRow> DriveGridRows;
  // By row: the film play number of the row.
  std::vector<int> DriveGridPlayFilm;

  // Per-play traces, at `PlayIndex` + 1.
  ByPlay<int> PlayOffenseSideTrace{};
  ByPlay<int> PlayKindTrace{};
  // A field goal's chance in per cent, a kicked try's as a share of 1.
  ByPlay<double> PlayChanceTrace{};
  ByPlay<double> PlayExtraPointChance{};
  PlayTexts PlayOffenseFormationNames;
  PlayTexts PlayDefenseFormationNames;
  ByPlay<std::array<double, 4>> RunCallEffects{};
  ByPlay<std::array<double, 5>> PassCallEffects{};
  // A punt's expected distance, and the punt return average its return was
  // drawn from.
  ByPlay<double> PlayExpectedPuntDistance{};
  ByPlay<double> PlayReturnAverage{};
  ByPlay<int> PlayNoteOffensePlayer{};
  ByPlay<int> PlayNoteDefensePlayer{};
  ByPlay<std::string> PlayNoteOffenseText{};
  ByPlay<std::string> PlayNoteDefenseText{};
  // The figures the play's formula worked with, for the analysis table: a
  // run's average gain, gain, first-down, touchdown and fumble chances; a
  // pass's attempt, completion, interception, touchdown, route depth,
  // average, fumble, sack, scramble and dump-off figures.
  ByPlay<std::array<double, 10>> PlayAnalysisFigures{};
  // The pass formula's own share of snaps on which the pass is thrown as
  // called, in per cent; kept for the internet copy of the play.
  ByPlay<double> PlayPassAttemptTrace{};

  // Written as each play is shown: its narration by line 1..30 (the
  // play-by-play the previous and next buttons replay) and a short result
  // text ("-7 Sack", " Int").
  PlayListTexts PlayListText;
  ByPlay<std::string> PlayResultTrace{};

  // The row, growing the table when the row lies past its end. A play asks
  // for its row and its film play a handful of times, nearly always one
  // already there: that test is made in line, the growth out of it.
  DriveGridRow& Row(int row) {
    const auto index = static_cast<std::size_t>(std::max(row, 0));
    if (index < DriveGridRows.size()) [[likely]]
      return DriveGridRows[index];
    return GrowRows(index);
  }
  // The film play, growing the film up to it.
  FilmPlay& Film(int play) {
    const auto index = static_cast<std::size_t>(std::clamp(play, 0, kMaxFilmPlays));
    if (index < FilmPlays.size()) [[likely]]
      return FilmPlays[index];
    return GrowFilm(index);
  }
  // Line 1.. of play `play`'s play-by-play; empty past what was stored.
  std::string_view PlayListLine(int line, int play) const;

 private:
  DriveGridRow& GrowRows(std::size_t index);
  FilmPlay& GrowFilm(std::size_t index);
};

// Column texts of a drive-grid row.
std::string DriveGridDownDistance(int down, int yardsToGo);
std::string DriveGridSpot(int ballSpot);
std::string DriveGridTime(int clockSeconds);
// "" for a formation outside the table, which leaves the column as it was.
std::string_view OffenseFormationCode(int effectiveFormation);
std::string DefenseFormationColumn(int effectiveFormation, std::string_view coverageKind,
                                   std::string_view coverageDepth, std::string_view coverageSpread);

// Opens the film record and the drive-grid row of the coming play.
void AddPlayLogEntry(Game& game, const ProgramState& program);
// Writes the score after the play into the current row; at the first play of
// a period into the row before.
void StampPlayLogScore(Game& game, const League& league);
void LogFormationNames(Game& game);
// The sentence spoken after the play, in `SpokenResult`, and the notes on
// one offensive and one defensive player. Both are for the screen: without
// a generator they draw from one of their own, seeded by the play.
void BuildPlaySummaryText(Game& game);
void BuildPlaySummaryText(Game& game, FormulaDraws& draws);
void RecordPlayerPlayNotes(Game& game);
void RecordPlayerPlayNotes(Game& game, FormulaDraws& draws);

}  // namespace fb
