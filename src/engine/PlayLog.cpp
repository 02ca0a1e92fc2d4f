#include "engine/PlayLog.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/Game.h"
#include "engine/formulas/FormulaDraws.h"
#include "engine/stats/GameRecords.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"
#include "store/League.h"
#include "store/ProgramState.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

constexpr std::array<std::string_view, kOffenseFormationCount + 1> kOffenseCodes{
    "", "2W2", "2W2", "2W2", "3W1", "3W2", "4WR", "4WT", "5WR", "2T1", "2T2", "3TE", "3RB", "BLO"};
constexpr std::array<std::string_view, kDefenseFormationCount + 1> kDefenseCodes{
    "", "4-3", "3-4", "5-2", "3-3", "4-2", "5-1", "2-4", "3-2", "4-1", "3-1", "4-4", "5-3", "5-4", "6-2", "6-3", "BLO"};
// Every formation's code is of three characters, written as three.
constexpr std::size_t kFormationCodeSize = 3;
static_assert(std::all_of(kOffenseCodes.begin() + 1, kOffenseCodes.end(),
                          [](std::string_view code) { return code.size() == kFormationCodeSize; }));
static_assert(std::all_of(kDefenseCodes.begin() + 1, kDefenseCodes.end(),
                          [](std::string_view code) { return code.size() == kFormationCodeSize; }));

// Characters a game's play-by-play lines usually come to, and the plays it
// usually tells.
constexpr std::size_t kUsualPlayListRoom = 64 * 1024;
constexpr std::size_t kUsualPlayListPlays = kMaxLoggedPlays + 2;
// Characters a game's formation names and play summaries usually come to.
constexpr std::size_t kUsualPlayTextsRoom = 24 * 1024;

// Drive-grid rows a game usually fills, so that logging a play rarely grows
// the table.
constexpr std::size_t kUsualDriveGridRows = 400;

// A number with the one leading blank the numeric conversion gives a
// positive value.
std::string Spaced(int n) { return (n >= 0 ? " " : "") + std::to_string(n); }

// A drive-grid column is a few characters: it is put together in a buffer of
// its own, its numbers written as std::to_string writes them, and made a
// string once, rather than joined from a temporary per piece.
class PlayLogColumnText {
 public:
  void Add(char c) { Add(std::string_view(&c, 1)); }
  void Add(std::string_view piece) {
    const std::size_t kept = std::min(piece.size(), kRoom - size_);
    std::copy_n(piece.data(), kept, chars_.data() + size_);
    size_ += kept;
  }
  void AddNumber(int n) {
    size_ = static_cast<std::size_t>(WriteFigure(chars_.data() + size_, chars_.data() + kRoom, n) - chars_.data());
  }
  void InsertBlanks(std::size_t at, std::size_t count) {
    count = std::min(count, kRoom - size_);
    std::copy_backward(chars_.data() + at, chars_.data() + size_, chars_.data() + size_ + count);
    std::fill_n(chars_.data() + at, count, ' ');
    size_ += count;
  }
  std::size_t Size() const { return size_; }
  // Right-aligned in `width` characters; a longer text is kept whole.
  std::string_view RightAligned(std::size_t width) {
    if (width > size_) InsertBlanks(0, width - size_);
    return {chars_.data(), size_};
  }

 private:
  // Two numbers of an int's widest text, with their blanks and signs.
  static constexpr std::size_t kRoom = 32;
  std::array<char, kRoom> chars_{};
  std::size_t size_ = 0;
};

char LowerFirst(std::string_view text) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(text.front())));
}

std::uint8_t PlayLogAsByte(int v) { return static_cast<std::uint8_t>(v); }

// A count that reads "2 tackles" from two on.
std::string Counted(int n, std::string_view word) {
  std::string text = std::to_string(n);
  text += word;
  if (n > 1) text += 's';
  return text;
}

bool PlayLogIsOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

int AtPlay(const Game& game) { return game.situation.PlayIndex + 1; }

bool InPlayTables(int index) { return index >= 1; }

std::string LastName(const PlaySide& side, int slot) {
  if (slot < 1 || slot > kMaxPlayerSlot) return " ";
  return side.lastNames[slot] + " ";
}

std::string TeamName(const PlaySide& side) { return std::string(TrimBlanks(side.team.city)); }

const PlayerStatLine& GameStatLine(const PlaySide& side, int slot) {
  return PlayerStats(side, StatsKindCode::CurrentGame, slot);
}

bool PlayLogValidSlot(int slot) { return slot >= 1 && slot <= kMaxPlayerSlot; }

// The spoken summary and the notes are shown only outside instant mode, so
// they draw from a generator of their own, one sequence per play: the
// game's own draws stay the same whatever the display.
constexpr std::uint64_t kNotesSeedMix = 0x6A09E667F3BCC909ULL;
std::uint64_t ScreenTextSeed(const Game& game) {
  return static_cast<std::uint64_t>(game.situation.PlayIndex + 1) * 0x9E3779B97F4A7C15ULL + 0x5DEECE66DULL;
}

}  // namespace

PlayLog::PlayLog() : FilmPlays(1) {
  DriveGridRows.reserve(kUsualDriveGridRows);
  DriveGridPlayFilm.reserve(kUsualDriveGridRows);
}

void PlayLog::Reset() {
  FilmPlays.clear();
  FilmPlays.emplace_back();
  DriveGridRows.clear();
  DriveGridRows.reserve(kUsualDriveGridRows);
  DriveGridPlayFilm.clear();
  DriveGridPlayFilm.reserve(kUsualDriveGridRows);
  PlayOffenseSideTrace.Reset();
  PlayKindTrace.Reset();
  PlayChanceTrace.Reset();
  PlayExtraPointChance.Reset();
  RunCallEffects.Reset();
  PassCallEffects.Reset();
  PlayExpectedPuntDistance.Reset();
  PlayReturnAverage.Reset();
  PlayNoteOffensePlayer.Reset();
  PlayNoteDefensePlayer.Reset();
  PlayNoteOffenseText.Reset();
  PlayNoteDefenseText.Reset();
  PlayAnalysisFigures.Reset();
  PlayPassAttemptTrace.Reset();
  PlayResultTrace.Reset();
  PlayOffenseFormationNames.Clear();
  PlayDefenseFormationNames.Clear();
  PlayListText.Clear();
}

SharedText& SharedText::operator=(const SharedText& other) {
  if (this == &other) return *this;
  // A copy takes the room of the text alone, as a string's would; kept room
  // is used again.
  if (other.size_ > capacity_) {
    chars_ = std::make_unique_for_overwrite<char[]>(other.size_);
    capacity_ = other.size_;
  }
  if (other.size_ > 0) std::memcpy(chars_.get(), other.chars_.get(), other.size_);
  size_ = other.size_;
  return *this;
}

SharedText& SharedText::operator=(SharedText&& other) noexcept {
  chars_ = std::move(other.chars_);
  size_ = std::exchange(other.size_, 0);
  capacity_ = std::exchange(other.capacity_, 0);
  return *this;
}

void SharedText::Regrow(std::size_t room) {
  auto grown = std::make_unique_for_overwrite<char[]>(room);
  if (size_ > 0) std::memcpy(grown.get(), chars_.get(), size_);
  chars_ = std::move(grown);
  capacity_ = room;
}

// The old characters stay until the piece, which may be among them, is
// copied.
void SharedText::AppendGrowing(std::string_view piece) {
  const std::size_t room = std::max(size_ + piece.size(), 2 * capacity_);
  auto grown = std::make_unique_for_overwrite<char[]>(room);
  if (size_ > 0) std::memcpy(grown.get(), chars_.get(), size_);
  std::memcpy(grown.get() + size_, piece.data(), piece.size());
  chars_ = std::move(grown);
  capacity_ = room;
  size_ += piece.size();
}

void SharedText::replace(std::size_t at, std::size_t count, std::string_view text) {
  const std::string_view whole = view();
  std::string joined;
  joined.reserve(size_ - count + text.size());
  joined.append(whole.substr(0, at)).append(text).append(whole.substr(at + count));
  reserve(joined.size());
  std::memcpy(chars_.get(), joined.data(), joined.size());
  size_ = joined.size();
}

std::string_view PlayListTexts::Line(std::size_t play, int n) const {
  if (play >= plays_.size() || n < 1 || n > plays_[play].count) return {};
  const Play& p = plays_[play];
  const auto at = static_cast<std::size_t>(n);
  const std::uint32_t length = p.ends[at] - p.ends[at - 1];
  // An empty line reads nothing, wherever its play last lay.
  if (length == 0) return {};
  return text_.view().substr(p.start + p.ends[at - 1], length);
}

void PlayListTexts::Set(std::size_t play, int n, std::string_view text) {
  if (n < 1 || n > kMostLines) throw std::out_of_range("play-by-play line outside 1..30");
  if (play >= plays_.size()) {
    // A game's plays and their lines are given room once rather than
    // doubled up to them play by play.
    if (plays_.capacity() < kUsualPlayListPlays) plays_.reserve(kUsualPlayListPlays);
    plays_.resize(play + 1);
  }
  if (text_.capacity() < kUsualPlayListRoom) text_.reserve(kUsualPlayListRoom);
  Play& p = plays_[play];
  const auto count = static_cast<std::size_t>(p.count);
  // A play with no text yet goes on the end, where the plays after it can
  // never lie.
  if (p.ends[count] == 0) p.start = static_cast<std::uint32_t>(text_.size());
  const std::size_t end = p.start + p.ends[count];
  const auto at = static_cast<std::size_t>(n);
  const auto length = static_cast<std::uint32_t>(text.size());
  std::uint32_t grown = length;
  if (at > count) {
    // Past the play's last line: the lines between stay empty.
    for (auto line = count + 1; line < at; ++line) p.ends[line] = p.ends[count];
    // The usual line goes on the end of the text: appended, it skips the
    // insert's move of what follows and its check for overlapping text.
    if (end == text_.size())
      text_.append(text);
    else
      text_.replace(end, 0, text);
    p.ends[at] = p.ends[count] + length;
    p.count = n;
  } else {
    const std::uint32_t oldLength = p.ends[at] - p.ends[at - 1];
    text_.replace(p.start + p.ends[at - 1], oldLength, text);
    grown = length - oldLength;
    for (auto line = at; line <= count; ++line) p.ends[line] += grown;
  }
  // The usual play is the last in the text; an earlier one told again moves
  // the plays told after it.
  if (p.start + p.ends[static_cast<std::size_t>(p.count)] == text_.size()) return;
  for (Play& other : plays_) {
    if (&other != &p && other.ends[static_cast<std::size_t>(other.count)] > 0 && other.start >= end)
      other.start += grown;
  }
}

void CopyShortTextOf(char* to, const char* from, std::size_t size) { CopyShortTextInPlace(to, from, size); }

bool PlayListTexts::OpenNewPlay(std::size_t play, int first, std::size_t count) {
  const bool told = play < plays_.size() && plays_[play].count != 0;
  if (told || first < 1 || count > static_cast<std::size_t>(kMostLines - first + 1)) return false;
  if (play >= plays_.size()) {
    if (plays_.capacity() < kUsualPlayListPlays) plays_.reserve(kUsualPlayListPlays);
    // The usual play is the next one, made in place rather than through the
    // general resize.
    if (play == plays_.size())
      plays_.emplace_back();
    else
      plays_.resize(play + 1);
  }
  if (text_.capacity() < kUsualPlayListRoom) text_.reserve(kUsualPlayListRoom);
  // A play with no lines goes on the end, where no play after it lies, and
  // the lines before the first stay empty; the first is nearly always line 1.
  Play& p = plays_[play];
  p.start = static_cast<std::uint32_t>(text_.size());
  p.ends[0] = 0;
  if (first > 1) [[unlikely]]
    std::fill(p.ends.begin() + 1, p.ends.begin() + first, 0U);
  return true;
}

void PlayListTexts::SetLed(std::size_t play, int n, char lead, std::string_view text) {
  std::string line(1, lead);
  line.append(text);
  Set(play, n, line);
}

void PlayListTexts::Clear() {
  text_.clear();
  plays_.clear();
}

// A game's plays and their texts are given room at once rather than one by
// one, so that every play's look-up after the first is the span alone: the
// growth is made out of line, where its saved registers and calls stay off
// the two summaries a play writes.
PlayTexts::Span& PlayTexts::SpanOf(std::size_t play) {
  if (play < spans_.size() && text_.capacity() >= kUsualPlayTextsRoom) [[likely]]
    return spans_[play];
  return GrowTo(play);
}

// A play not written yet is an empty text.
PlayTexts::Span& PlayTexts::GrowTo(std::size_t play) {
  if (play >= spans_.size()) spans_.resize(std::max(play + 1, kUsualPlayListPlays));
  if (text_.capacity() < kUsualPlayTextsRoom) text_.reserve(kUsualPlayTextsRoom);
  return spans_[play];
}

void PlayTexts::Start(std::size_t play) {
  Span& s = SpanOf(play);
  // The text at the end is written over; one before it is left behind, read
  // by no play, until the next game clears the text.
  if (s.size > 0 && AtEnd(s)) text_.resize(s.start);
  s = {static_cast<std::uint32_t>(text_.size()), 0};
}

bool PlayTexts::LiesInText(std::string_view piece) const {
  const auto from = reinterpret_cast<std::uintptr_t>(piece.data());
  const auto own = reinterpret_cast<std::uintptr_t>(text_.data());
  return !piece.empty() && from >= own && from < own + text_.capacity();
}

void PlayTexts::Set(std::size_t play, std::string_view text) {
  // What starting the play and appending the text does, with one look-up of
  // the play: a play's summary is written whole, once a play. A text read
  // from the shared text itself takes the two steps.
  if (LiesInText(text)) [[unlikely]] {
    SetFromOwnText(play, text);
    return;
  }
  Span& s = SpanOf(play);
  if (s.size > 0 && AtEnd(s)) text_.resize(s.start);
  s.start = static_cast<std::uint32_t>(text_.size());
  char* to = text_.Extend(text.size());
  // A formation name or a summary's shorter half fits the fixed moves.
  if (text.size() <= kMostShortText) {
    CopyShortTextInPlace(to, text.data(), text.size());
  } else {
    std::memcpy(to, text.data(), text.size());
  }
  s.size = static_cast<std::uint32_t>(text.size());
}

void PlayTexts::SetFromOwnText(std::size_t play, std::string_view text) {
  Start(play);
  Append(play, text);
}

void PlayTexts::Append(std::size_t play, std::string_view piece) {
  // A piece read from the shared text itself is copied out first: the text
  // may move under it.
  if (LiesInText(piece)) {
    const std::string copy(piece);
    Append(play, copy);
    return;
  }
  Span& s = SpanOf(play);
  if (s.size == 0) {
    s.start = static_cast<std::uint32_t>(text_.size());
  } else if (!AtEnd(s)) {
    // An earlier play's text is moved to the end, where it can grow.
    const auto start = static_cast<std::uint32_t>(text_.size());
    text_.append(text_.view().substr(s.start, s.size));
    s.start = start;
  }
  text_.append(piece);
  s.size += static_cast<std::uint32_t>(piece.size());
}

void PlayTexts::Clear() {
  text_.clear();
  spans_.clear();
}

std::string_view PlayLog::PlayListLine(int line, int play) const {
  return PlayListText.Line(static_cast<std::size_t>(std::max(play, 0)), line);
}

FilmPlay& PlayLog::GrowFilm(std::size_t index) {
  // A game's film fills play by play: one allocation for the whole film
  // spares the moves of every doubling on the way. The usual growth is the
  // next play, made in place rather than through the general resize.
  FilmPlays.reserve(kMaxFilmPlays + 1);
  if (index == FilmPlays.size()) return FilmPlays.emplace_back();
  FilmPlays.resize(index + 1);
  return FilmPlays[index];
}

DriveGridRow& PlayLog::GrowRows(std::size_t index) {
  if (DriveGridPlayFilm.size() == index)
    DriveGridPlayFilm.push_back(0);
  else
    DriveGridPlayFilm.resize(index + 1);
  if (index == DriveGridRows.size()) return DriveGridRows.emplace_back();
  DriveGridRows.resize(index + 1);
  return DriveGridRows[index];
}

namespace {

// The drive grid's columns are written on every play: each is put together
// in a buffer on the stack rather than piece by piece in a string.
std::string_view DriveGridDownDistanceText(PlayLogColumnText& text, int down, int yardsToGo) {
  text.AddNumber(down);
  const std::size_t before = text.Size();
  text.AddNumber(yardsToGo);
  // One blank before a distance of two or more characters, two before one.
  text.InsertBlanks(before, text.Size() - before >= 2 ? 1 : 2);
  return text.RightAligned(0);
}

std::string_view DriveGridSpotText(PlayLogColumnText& text, int ballSpot) {
  const int line = ballSpot <= 50 ? ballSpot : 100 - ballSpot;
  if (ballSpot < 50) text.Add("opp");
  if (ballSpot > 50) text.Add("own");
  text.AddNumber(line);
  return text.RightAligned(5);
}

std::string_view DriveGridTimeText(PlayLogColumnText& text, int clockSeconds) {
  const int seconds = clockSeconds % 60;
  text.AddNumber(clockSeconds / 60);
  text.Add(":");
  if (seconds < 10) text.Add("0");
  text.AddNumber(seconds);
  return text.RightAligned(5);
}

// The row's opening columns, the down and distance, the spot and the time,
// as the texts above word them and the row pads them, for the figures of
// every usual play: a digit's down, a distance of up to 99, a spot on the
// field and a clock of up to 99 minutes. Laid on blanks and copied in one
// move, rather than worded piece by piece and padded column by column.
// False, with the row untouched, for any other figures.
bool WordOpeningColumns(DriveGridRow& row, int down, int yardsToGo, int ballSpot, int clockSeconds) {
  if (static_cast<unsigned>(down) > 9 || static_cast<unsigned>(yardsToGo) > 99 ||
      static_cast<unsigned>(ballSpot) > 100 || static_cast<unsigned>(clockSeconds) >= 100 * 60)
    return false;
  std::array<char, DriveGridRow::WidthOf(DriveGridColumn::DownDistance, DriveGridColumn::Time)> text;
  text.fill(' ');
  const auto digit = [](int n) { return static_cast<char>('0' + n); };
  // "3  5", "1 10".
  text[0] = digit(down);
  if (yardsToGo >= 10) text[2] = digit(yardsToGo / 10);
  text[3] = digit(yardsToGo % 10);
  // " opp5", "own20", "   50", right-aligned in five.
  char* spot = text.data() + DriveGridRow::WidthOf(DriveGridColumn::DownDistance, DriveGridColumn::DownDistance);
  const int line = ballSpot <= 50 ? ballSpot : 100 - ballSpot;
  const int digits = line >= 10 ? 2 : 1;
  spot[4] = digit(line % 10);
  if (digits == 2) spot[3] = digit(line / 10);
  if (ballSpot != 50) std::memcpy(spot + 5 - digits - 3, ballSpot < 50 ? "opp" : "own", 3);
  // " 9:05", "12:00", right-aligned in five.
  char* time = text.data() + DriveGridRow::WidthOf(DriveGridColumn::DownDistance, DriveGridColumn::Spot);
  const int minutes = clockSeconds / 60;
  const int seconds = clockSeconds % 60;
  if (minutes >= 10) time[0] = digit(minutes / 10);
  time[1] = digit(minutes % 10);
  time[2] = ':';
  time[3] = digit(seconds / 10);
  time[4] = digit(seconds % 10);
  row.SetPaddedColumns<DriveGridColumn::DownDistance, DriveGridColumn::Time>(text);
  return true;
}

[[gnu::cold, gnu::noinline]] void WordOddOpeningColumns(DriveGridRow& row, int down, int yardsToGo, int ballSpot,
                                                        int clockSeconds) {
  {
    PlayLogColumnText text;
    row.SetColumn(DriveGridColumn::DownDistance, DriveGridDownDistanceText(text, down, yardsToGo));
  }
  {
    PlayLogColumnText text;
    row.SetColumn(DriveGridColumn::Spot, DriveGridSpotText(text, ballSpot));
  }
  {
    PlayLogColumnText text;
    row.SetColumn(DriveGridColumn::Time, DriveGridTimeText(text, clockSeconds));
  }
}

}  // namespace

std::string DriveGridDownDistance(int down, int yardsToGo) {
  PlayLogColumnText text;
  return std::string(DriveGridDownDistanceText(text, down, yardsToGo));
}

std::string DriveGridSpot(int ballSpot) {
  PlayLogColumnText text;
  return std::string(DriveGridSpotText(text, ballSpot));
}

std::string DriveGridTime(int clockSeconds) {
  PlayLogColumnText text;
  return std::string(DriveGridTimeText(text, clockSeconds));
}

std::string_view OffenseFormationCode(int effectiveFormation) {
  if (effectiveFormation < 1 || effectiveFormation > kOffenseFormationCount) return {};
  return kOffenseCodes[effectiveFormation];
}

namespace {

// The defence's column laid on its blanks: the formation's code, the
// depth's letter after one blank (two blanks for a normal depth), the
// coverage's letter and the spread's. The characters worded, or 0 for a
// formation outside the table, which leaves the column as it was.
constexpr std::size_t kDefenseColumnWidth =
    DriveGridRow::WidthOf(DriveGridColumn::DefenseFormationCode, DriveGridColumn::DefenseFormationCode);
using DefenseColumn = std::array<char, kDefenseColumnWidth>;
static_assert(kDefenseColumnWidth >= kFormationCodeSize + 4, "the column holds every letter");

[[gnu::always_inline]] inline std::size_t WordDefenseColumn(DefenseColumn& column, int effectiveFormation,
                                                             const CallWord& coverageKind,
                                                             const CallWord& coverageDepth,
                                                             const CallWord& coverageSpread) {
  if (effectiveFormation < 1 || effectiveFormation > kDefenseFormationCount) return 0;
  column.fill(' ');
  std::memcpy(column.data(), kDefenseCodes[static_cast<std::size_t>(effectiveFormation)].data(), kFormationCodeSize);
  std::size_t at = kFormationCodeSize + 1;
  if (coverageDepth.Is("NORMAL")) {
    ++at;
  } else if (!coverageDepth.empty()) {
    column[at++] = LowerFirst(coverageDepth.view());
  }
  if (!coverageKind.empty()) column[at++] = coverageKind[0];
  if (!coverageSpread.Is("NORMAL") && !coverageSpread.empty()) column[at++] = LowerFirst(coverageSpread.view());
  return at;
}

}  // namespace

std::string DefenseFormationColumn(int effectiveFormation, std::string_view coverageKind,
                                   std::string_view coverageDepth, std::string_view coverageSpread) {
  DefenseColumn column;
  const std::size_t size = WordDefenseColumn(column, effectiveFormation, CallWord(coverageKind),
                                             CallWord(coverageDepth), CallWord(coverageSpread));
  return std::string(column.data(), size);
}

void AddPlayLogEntry(Game& game, const ProgramState& program) {
  // The host logs the client's plays; a fumbled punt snap is logged
  // by the punt itself.
  if (program.InternetClient) return;
  if (game.snap.PuntCallCopy == "FUMBLEPUNT-RUN"sv || game.snap.PuntCallCopy == "FUMBLEPUNT"sv) return;

  // The film keeps the first 250 plays and the latest one.
  GameSituation& s = game.situation;
  if (s.FilmPlayCount > kMaxFilmPlays - 1) s.FilmPlayCount = kMaxFilmPlays - 1;
  ++s.FilmPlayCount;
  if (s.DriveGridRowCount < 1) s.DriveGridRowCount = 1;
  ++s.DriveGridRowCount;

  const int yardsToGo = std::max(s.YardsToGo, 0);
  const int ballSpot = std::max(s.BallSpot, 0);
  FilmPlay& film = game.log.Film(s.FilmPlayCount);
  film.visitorName = game.Side(1).team.city;
  film.homeName = game.Side(2).team.city;
  film.quarter = PlayLogAsByte(s.Quarter);
  film.clockSeconds = static_cast<std::int16_t>(s.ClockSeconds);
  film.visitorScore = PlayLogAsByte(s.Score[1]);
  film.homeScore = PlayLogAsByte(s.Score[2]);
  film.down = PlayLogAsByte(s.Down);
  film.yardsToGo = PlayLogAsByte(yardsToGo);
  film.ballSpot = PlayLogAsByte(ballSpot);

  DriveGridRow& row = game.log.Row(s.DriveGridRowCount);
  game.log.DriveGridPlayFilm[s.DriveGridRowCount] = s.FilmPlayCount;
  if (!WordOpeningColumns(row, s.Down, yardsToGo, ballSpot, s.ClockSeconds)) [[unlikely]]
    WordOddOpeningColumns(row, s.Down, yardsToGo, ballSpot, s.ClockSeconds);

  // An offence outside the tables has no code and leaves its column
  // as it was.
  const int offenseFormation = EffectiveOffenseFormationOf(game.Offense(), game.offense.OffenseFormation);
  const std::string_view offenseCode = OffenseFormationCode(offenseFormation);
  if (!offenseCode.empty()) {
    std::array<char, kFormationCodeSize> code;
    std::memcpy(code.data(), offenseCode.data(), code.size());
    row.SetPaddedColumns<DriveGridColumn::OffenseFormationCode, DriveGridColumn::OffenseFormationCode>(code);
  }
  const int defenseFormation = EffectiveDefenseFormationOf(game.Defense(), game.defense.DefenseFormation);
  const DefensiveCall& def = game.defense;
  DefenseColumn column;
  if (WordDefenseColumn(column, defenseFormation, def.CoverageKind, def.CoverageDepth, def.CoverageSpread) != 0)
    row.SetPaddedColumns<DriveGridColumn::DefenseFormationCode, DriveGridColumn::DefenseFormationCode>(column);
}

void StampPlayLogScore(Game& game, const League& league) {
  const GameSituation& s = game.situation;
  int row = s.DriveGridRowCount;
  if (s.ClockSeconds == league.rules.QuarterMinutes * 60) --row;
  row = std::max(row, 1);
  game.log.Row(row).SetColumn(DriveGridColumn::Score, std::to_string(s.Score[1]) + "-" + std::to_string(s.Score[2]));
}

void LogFormationNames(Game& game) {
  const int at = AtPlay(game);
  if (!InPlayTables(at)) return;
  const auto index = static_cast<std::size_t>(at);
  const int offense = EffectiveOffenseFormationOf(game.Offense(), game.offense.OffenseFormation);
  const int defense = EffectiveDefenseFormationOf(game.Defense(), game.defense.DefenseFormation);
  game.log.PlayOffenseFormationNames.Set(index, offense >= 1 && offense <= kOffenseFormationCount
                                                    ? std::string_view(kFormationTables.offenseFormationNames[offense])
                                                    : std::string_view());
  game.log.PlayDefenseFormationNames.Set(index, defense >= 1 && defense <= kDefenseFormationCount
                                                    ? std::string_view(kFormationTables.defenseFormationNames[defense])
                                                    : std::string_view());
}

void BuildPlaySummaryText(Game& game) {
  LocalDraws draws(ScreenTextSeed(game));
  BuildPlaySummaryText(game, draws);
}

void BuildPlaySummaryText(Game& game, FormulaDraws& draws) {
  const CallWord& call = game.offense.OffensivePlayCall;
  const CallWord& defenseCall = game.defense.DefensivePlayCall;
  const PlayResult& r = game.result;
  const PlaySide& offense = game.Offense();
  const PlaySide& defense = game.Defense();
  std::string& text = game.marks.SpokenResult;

  if (call.IsOneOf({"QBKNEEL", "SPIKE", "NO-PLAY"})) return;
  if (game.penalty.FoulCategory == "OFFPRE"sv || game.penalty.FoulCategory == "DEFPRE"sv) return;

  if (game.snap.DefenseTimeoutWanted || game.marks.DefenseConfusionTimeout == 1 ||
      defenseCall.IsOneOf({"TIME-DEFENSE", "TIMEOUT-DEFENSE"})) {
    text = "timeout , " + TeamName(defense);
    return;
  }
  if (call.IsOneOf({"TIME-OFFENSE", "TIMEOUT-OFFENSE", "TIMEOUT"})) {
    text = "timeout , " + TeamName(offense);
    return;
  }

  text.clear();
  const bool touchdown = game.situation.TouchdownFlag;
  const bool fumble = r.FumbleState != "N"sv;
  const int yards = r.PlayYards;
  bool yardsTold = false;

  // Each draw is taken whether or not its play qualifies.
  if (r.PlayKind == kPlayKindRun) {
    const std::string carrier = LastName(offense, game.offense.BallCarrier);
    const int opening = draws.Roll(10);
    text = carrier + (opening <= 2 ? " with the carry" : opening <= 4 ? " the ball carrier" : " on the carry");
    if (draws.Roll(2) == 1) {
      if (call.IsOneOf({"DRAW", "SWEEP", "PITCH", "BOOTLEG"})) {
        text = carrier + " on the " + call;
      } else if (call.IsOneOf({"REVERSE", "DOUBLEREV", "ENDAROUND"})) {
        text = carrier + " on the reverse";
      } else if (call.Is("QBSNEAK")) {
        text = carrier + (draws.Roll(2) == 1 ? " with the sneak" : " on the sneak");
      } else if (call.Is("DELAYDRAW")) {
        text = carrier + " on the draw";
      }
    }
    if (draws.Roll(2) == 1 && yards < 0) {
      text = carrier + " lost " + Spaced(-yards) + " on the play";
      yardsTold = true;
    }
    if (draws.Roll(2) == 1 && yards > 0 && !touchdown && !fumble) {
      const int form = draws.Roll(10);
      const std::string y = Spaced(yards);
      if (form <= 3) {
        text = carrier + " with a gain of " + y + " on the play";
      } else if (form <= 5) {
        text = carrier + " with a " + y + " yard run";
      } else if (form <= 7) {
        text = y + " yard gain by " + carrier;
      } else {
        text = y + " yard run by " + carrier;
      }
      yardsTold = true;
      if (draws.Roll(3) == 1 && call.IsOneOf({"DRAW", "SWEEP", "PITCH", "QBSNEAK"})) {
        const std::string_view how = call.Is("DRAW")    ? " on the draw"
                                     : call.Is("SWEEP") ? " on the sweep"
                                     : call.Is("PITCH") ? " on the pitch"
                                                        : " on the sneak";
        text = carrier + " gains " + y + std::string(how);
      }
    }
  }

  if (r.PlayKind == kPlayKindPass) {
    const std::string& passer = game.snap.PasserName;
    const std::string target = LastName(offense, game.offense.BallCarrier);
    if (r.PassResult == "K"sv) {
      text = passer + " is sacked by " + LastName(defense, r.Sacker);
    } else if (PlayLogIsOneOf(r.PassResult, {"C", "I", "X"})) {
      const int form = draws.Roll(10);
      text = passer + (form <= 3 ? " passes to " : form == 4 ? " with the pass to " : " to ") + target;
      if (r.PassResult == "I"sv) {
        text = passer + " is intercepted by " + LastName(defense, r.Interceptor);
        if (!fumble) {
          // The closing quote mark is how the sentence has always ended.
          text += touchdown ? std::string(", returned for a touchdown\"")
                            : ", return of " + Spaced(r.InterceptionReturnYards);
        }
      } else if (r.PassResult == "X"sv) {
        text += ", incomplete";
        if (draws.Roll(2) == 1) text = passer + " throws incomplete to " + target;
        const int coverMan =
            PlayLogValidSlot(game.offense.BallCarrier) ? game.snap.CoverageAssignment[game.offense.BallCarrier] : 0;
        // The zone's one-in-three is drawn on every incompletion, named cover
        // man or not, so the draws that follow do not depend on the coverage.
        const bool zoneTold = draws.Roll(3) == 1;
        if (coverMan > 0 && (game.defense.CoverageKind.Is("MAN") || zoneTold) && !call.Is("FAKEPASS")) {
          text +=
              " , " + LastName(defense, coverMan) + (draws.Roll(10) <= 2 ? " with the coverage" : " on the coverage");
        }
      } else if (draws.Roll(2) == 1) {
        text = passer + " completes the pass to " + target;
      }
    }
  }

  const bool runOrPass = r.PlayKind == kPlayKindRun || r.PlayKind == kPlayKindPass;
  if (runOrPass && !touchdown && r.PassResult != "I"sv && r.PassResult != "X"sv && !yardsTold) {
    if (yards == 0) {
      text += ", no gain";
    } else if (yards < 0) {
      text += ", loss of " + Spaced(-yards);
    } else if (draws.Roll(10) <= 2) {
      text += " , " + Spaced(yards) + " yard gain";
    } else {
      text += ", gain of " + Spaced(yards);
    }
    if (r.Tackler > 0 && game.snap.TacklerName.size() > 1 && !fumble) {
      const int form = draws.Roll(10);
      text += " , " + game.snap.TacklerName +
              (form <= 2   ? " with the tackle"
               : form == 3 ? " on the stop"
                           : " on the tackle");
    }
  }

  if (touchdown) {
    if (r.FumbleState != "D"sv && r.PassResult != "I"sv) text += ", Touchdown " + TeamName(offense);
    if (r.FumbleState == "D"sv) text += ", Touchdown " + TeamName(defense);
    if (r.PassResult == "I"sv && r.FumbleState != "O"sv) text += ", Touchdown " + TeamName(defense);
  }

  const std::string& measure = game.snap.MeasureResult;
  if (!touchdown && !fumble && (yards > game.situation.YardsToGo || measure == "GOOD"sv || measure == "AUTOMATIC"sv)) {
    text += ", first down";
  }

  if (r.FumbleState == "O"sv || r.FumbleState == "D"sv) {
    const bool kept = r.FumbleState == "O"sv;
    const PlaySide& recovering = kept ? offense : defense;
    const std::string team = TeamName(recovering);
    text += ", fumble recovered by " + LastName(recovering, game.snap.FumbleRecoverer);
    if (touchdown) {
      text += ", returned for a " + team + " touchdown";
    } else {
      text += " , " + team + (kept ? " maintains possession " : " ball");
    }
  }

  if (game.snap.SafetyFlag) text += ", safety";
}

void RecordPlayerPlayNotes(Game& game) {
  LocalDraws draws(ScreenTextSeed(game) ^ kNotesSeedMix);
  RecordPlayerPlayNotes(game, draws);
}

void RecordPlayerPlayNotes(Game& game, FormulaDraws& draws) {
  const int at = AtPlay(game);
  if (!InPlayTables(at)) return;
  const auto index = static_cast<std::size_t>(at);
  PlayLog& log = game.log;
  int& offensePlayer = log.PlayNoteOffensePlayer[index];
  int& defensePlayer = log.PlayNoteDefensePlayer[index];
  std::string& offenseText = log.PlayNoteOffenseText[index];
  std::string& defenseText = log.PlayNoteDefenseText[index];
  offensePlayer = 0;
  defensePlayer = 0;
  offenseText.clear();
  defenseText.clear();

  const CallWord& call = game.offense.OffensivePlayCall;
  if (game.marks.DefenseConfusionTimeout == 1 || game.defense.DefensivePlayCall.Is("TIMEOUT-DEFENSE") ||
      game.snap.CanceledPlay == 1 || game.penalty.FoulCategory == "OFFPRE"sv ||
      game.penalty.FoulCategory == "DEFPRE"sv ||
      call.IsOneOf({"TIMEOUT-OFFENSE", "TIMEOUT", "NO-PLAY", "TIMEOUT-DEFENSE"})) {
    return;
  }

  const PlaySide& offense = game.Offense();
  const PlaySide& defense = game.Defense();
  const PlayResult& r = game.result;
  const bool touchdown = game.situation.TouchdownFlag;
  const bool fumble = r.FumbleState != "N"sv;
  const bool scoredClean = touchdown && !fumble;
  const int carrier = game.offense.BallCarrier;
  const int passer = game.snap.Passer;

  auto setOffense = [&](int slot, std::string note) {
    offensePlayer = slot;
    offenseText = std::move(note);
  };
  auto setDefense = [&](int slot, std::string note) {
    defensePlayer = slot;
    defenseText = std::move(note);
  };
  auto touchdowns = [](int n) { return n > 0 ? "  " + Counted(n, " Td") : std::string(); };

  if (r.PlayKind == kPlayKindRun && PlayLogValidSlot(carrier)) {
    const PlayerStatLine& line = GameStatLine(offense, carrier);
    setOffense(carrier, std::to_string(line.rushingAttempts + 1) + "/" +
                            std::to_string(line.rushingYards + r.PlayYards) +
                            touchdowns(line.rushingTouchdowns + (scoredClean ? 1 : 0)));
    if (!touchdown && PlayLogValidSlot(r.Tackler)) {
      setDefense(r.Tackler, Counted(GameStatLine(defense, r.Tackler).tackles + 1, " tackle"));
    }
    // Both draws are taken whenever a lineman is named.
    auto lineNote = [&draws](int count) {
      const bool byBits = (count & static_cast<int>(draws.Roll(2))) != 0;
      const bool byChance = draws.Roll(3) == 1;
      return byBits || byChance;
    };
    if (PlayLogValidSlot(r.BigHoleBy)) {
      const int n = offense.gameLineStats[r.BigHoleBy].bigHoles + 1;
      if (lineNote(n)) setOffense(r.BigHoleBy, Counted(n, " big hole"));
    }
    if (PlayLogValidSlot(r.BadRunBy)) {
      const int n = offense.gameLineStats[r.BadRunBy].badRuns + 1;
      if (lineNote(n)) setOffense(r.BadRunBy, Counted(n, " bad run"));
    }
  }

  if (r.PlayKind == kPlayKindPass && PlayLogValidSlot(passer)) {
    const PlayerStatLine& thrower = GameStatLine(offense, passer);
    setOffense(passer, {});
    if (r.PassResult == "C"sv && PlayLogValidSlot(carrier)) {
      const PlayerStatLine& line = GameStatLine(offense, carrier);
      setOffense(carrier, std::to_string(line.receptions + 1) + "/" +
                              std::to_string(line.receivingYards + r.PlayYards) +
                              touchdowns(line.receivingTouchdowns + (scoredClean ? 1 : 0)));
    } else if (r.PassResult == "X"sv || r.PassResult == "I"sv) {
      std::string note = std::to_string(thrower.completions) + "/" + std::to_string(thrower.passAttempts + 1) + "/" +
                         std::to_string(thrower.passingYards);
      if (note.size() < 10) note += touchdowns(thrower.passingTouchdowns);
      const int picks = thrower.interceptionsThrown + (r.PassResult == "I"sv ? 1 : 0);
      if (note.size() < 10 && picks > 0) note += "  " + Counted(picks, " Int");
      setOffense(passer, note);
      if (r.PassResult == "X"sv && r.PassDropped && PlayLogValidSlot(carrier)) {
        setOffense(carrier, Counted(GameStatLine(offense, carrier).drops + 1, " drop"));
      }
      if (r.PassResult == "X"sv && r.BadThrow && thrower.badPasses >= 1) {
        setOffense(passer, std::to_string(thrower.badPasses + 1) + " bad passes");
      }
    } else if (r.PassResult == "K"sv) {
      setOffense(passer, Counted(thrower.timesSacked + 1, " sack"));
    }

    if (r.PassResult == "C"sv && !touchdown && PlayLogValidSlot(r.Tackler)) {
      setDefense(r.Tackler, Counted(GameStatLine(defense, r.Tackler).tackles + 1, " tackle"));
    } else if (r.PassResult == "I"sv && PlayLogValidSlot(r.Interceptor)) {
      setDefense(r.Interceptor, Counted(GameStatLine(defense, r.Interceptor).interceptions + 1, " interception"));
    } else if (r.PassResult == "X"sv) {
      if (PlayLogValidSlot(r.PassDeflector)) {
        setDefense(r.PassDeflector, Counted(GameStatLine(defense, r.PassDeflector).passesDeflected + 1, " deflection"));
      }
      const bool anyway = draws.Roll(3) == 1;
      if (PlayLogValidSlot(r.Hurrier) && (r.PassDeflector == 0 || anyway)) {
        const int n = GameStatLine(defense, r.Hurrier).hurries + 1;
        setDefense(r.Hurrier, std::to_string(n) + (n > 1 ? " hurries" : " hurry"));
      }
    } else if (r.PassResult == "K"sv && PlayLogValidSlot(r.Sacker)) {
      setDefense(r.Sacker, Counted(GameStatLine(defense, r.Sacker).sacks + 1, " sack"));
    }
  }

  if ((r.PlayKind == kPlayKindRun || r.PlayKind == kPlayKindPass) && fumble) {
    const int fumbler = r.PassResult == "K"sv ? passer : carrier;
    if (PlayLogValidSlot(fumbler))
      offenseText += "  " + std::to_string(GameStatLine(offense, fumbler).fumbles + 1) + "-F";
  }
}

}  // namespace fb
