#include "engine/PlayFilmEntry.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/CallWord.h"
#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/NarrationScript.h"
#include "engine/PassCoverage.h"
#include "engine/stats/GameRecords.h"
#include "platform/TextCase.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"
#include "store/ProgramState.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

// The film's lines beyond this are not shown by its readers, which take a
// larger count for a broken entry.
constexpr int kMostFilmLines = FilmPlay::kLineCount;
constexpr std::string_view kNoGridCode = "---";
// A two-point try is traced as its run or pass kind plus this.
constexpr int kTryKindOffset = 60;

template <class Text>
void AppendLower(Text& out, std::string_view text) {
  const std::size_t from = out.size();
  out += text;
  for (std::size_t i = from; i < out.size(); ++i) out[i] = LowerAsciiLetter(out[i]);
}

// The summary shows a play's coverage, spread and attitude lowered: a known
// word comes lowered from the table.
template <class Text>
void AppendLower(Text& out, const CallWord& word) {
  if (word.Code() == 0) return AppendLower(out, word.view());
  out += call_word_detail::CasedWord(call_word_detail::kLoweredWords, word.Code());
}

// The call summary as the film keeps it: its first characters up to the
// film's width, written straight into the film's line, what runs past them
// dropped as it comes. Worded on the stack, it was copied into the line in
// wide moves that read back its pieces' small stores just made, and each
// stalled.
class FilmLineText {
 public:
  static constexpr std::size_t kRoom = FilmPlay::kLineWidth;
  static_assert(kRoom <= kMostShortText, "a piece is copied by CopyShortText");

  explicit FilmLineText(char* room) : chars_(room) {}

  // A piece that fits is copied at its own size, so that a literal's size,
  // known while compiling, stays known and its copy is a store or two in
  // place; cut to the room, every piece was a call of the shared copy.
  [[gnu::always_inline]] FilmLineText& operator+=(std::string_view piece) {
    if (piece.size() <= kRoom - size_) [[likely]] {
      CopyShortText(chars_ + size_, piece.data(), piece.size());
      size_ += piece.size();
    } else {
      CopyShortText(chars_ + size_, piece.data(), kRoom - size_);
      size_ = kRoom;
    }
    return *this;
  }
  FilmLineText& operator+=(char c) {
    if (size_ < kRoom) chars_[size_++] = c;
    return *this;
  }
  FilmLineText& operator=(std::string_view text) {
    size_ = 0;
    return *this += text;
  }
  void clear() { size_ = 0; }
  std::size_t size() const { return size_; }
  char& operator[](std::size_t i) { return chars_[i]; }

 private:
  char* chars_;
  std::size_t size_ = 0;
};

std::string Lower(std::string_view text) {
  std::string out;
  AppendLower(out, text);
  return out;
}

// "NORMAL" reads "Normal".
std::string Capitalised(std::string_view text) {
  std::string out = Lower(text);
  if (!out.empty()) out.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(out.front())));
  return out;
}

std::string FirstLetterUpper(std::string_view text) {
  return text.empty() ? std::string()
                      : std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(text.front()))));
}

std::uint8_t AsByte(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

bool ValidSlot(int slot) { return slot >= 1 && slot <= kMaxPlayerSlot; }

std::string OffenseLastName(const Game& game, int slot) {
  return ValidSlot(slot) ? std::string(TrimRightBlanks(std::string_view(game.Offense().lastNames[slot])))
                         : std::string();
}

std::string_view PlayFilmEntryShortName(const Game& game, int slot) {
  return ValidSlot(slot) ? TrimRightBlanks(std::string_view(game.Offense().players[slot].player.shortName))
                         : std::string_view();
}

// " Dbl-" and the doubled receivers' last names between slashes; nothing when
// no name shows. A doubled receiver before the first name shown adds
// nothing, one after it a slash and its name.
template <class Text>
void PlayFilmEntryAppendDoubled(const Game& game, Text& text) {
  bool shown = false;
  for (int k = 1; k <= kReceiverSlotCount; ++k) {
    const int receiver = game.defense.DoubledReceivers[k];
    if (receiver == 0) continue;
    const std::string_view name = ValidSlot(receiver)
                                      ? TrimRightBlanks(std::string_view(game.Offense().lastNames[receiver]))
                                      : std::string_view();
    if (shown) {
      text += '/';
    } else {
      if (name.empty()) continue;
      text += " Dbl-"sv;
      shown = true;
    }
    text += name;
  }
}

std::string DefenseFormationName(const Game& game) {
  const int formation = EffectiveDefenseFormationOf(game.Defense(), game.defense.DefenseFormation);
  if (formation < 1 || formation > kDefenseFormationCount) return {};
  return std::string(kFormationTables.defenseFormationNames[formation]);
}

// The drivers trace the play being shown at `PlayIndex` + 1.
int TracedPlayKind(const Game& game) {
  return game.log.PlayKindTrace[static_cast<std::size_t>(std::max(game.situation.PlayIndex + 1, 0))];
}

// The defence's code of a scrimmage play: front, call, depth and kind of the
// coverage, then the keyed and doubled players and the blitzers.
std::string DefenseCode(const Game& game) {
  const DefensiveCall& def = game.defense;
  std::string text = " " + DefenseFormationName(game);
  if (game.offense.OffensivePlayCall.IsOneOf({"NO-PLAY", "QBKNEEL", "SPIKE"})) return text;
  const CallWord& call = def.DefensivePlayCall;
  const std::string shownCall = call.IsOneOf({"KEY", "DOUBLE", "TIME-DEFENSE"}) ? std::string("BASIC") : call;
  text += "  '" + shownCall + "' " + Capitalised(def.CoverageDepth) + "-" + FirstLetterUpper(def.CoverageKind);
  if (def.CoverageSpread.Is("IN")) text += "/In";
  if (def.CoverageSpread.Is("OUT")) text += "/Out";
  if (def.DoubledReceiver > 0) text += " Key:" + OffenseLastName(game, def.DoubledReceiver);
  for (int k = 1; k <= kReceiverSlotCount; ++k) {
    if (def.DoubledReceivers[k] > 0) text += " Dbl:" + OffenseLastName(game, def.DoubledReceivers[k]);
  }
  // The count is written as the numeric conversion writes it, with a blank
  // before a positive number.
  if (def.BlitzerCount == 1) text += " 1 Blitzer";
  if (def.BlitzerCount > 1) text += "  " + std::to_string(def.BlitzerCount) + " Blitzers";
  return text;
}

// A run, a pass or a two-point try: the front, the call in quotes, its
// blitzers and named players, the coverage's depth and kind. Every play's
// film entry says it, so it is written into one text rather than joined
// from pieces.
template <class Text>
void AppendScrimmageSummary(const Game& game, Text& text) {
  const DefensiveCall& def = game.defense;
  const CallWord& call = def.DefensivePlayCall;
  const int formation = EffectiveDefenseFormationOf(game.Defense(), def.DefenseFormation);
  if (formation >= 1 && formation <= kDefenseFormationCount) text += kFormationTables.defenseFormationNames[formation];
  text += " '";
  text += call;
  text += '\'';
  if (def.BlitzerCount > 0) {
    text += " Bz";
    text += FigureText(def.BlitzerCount);
  }

  const int keyed = def.DoubledReceiver;
  if (call.Is("BASIC")) {
    if (keyed > 0) {
      text += " Key-";
      text += PlayFilmEntryShortName(game, keyed);
    }
    PlayFilmEntryAppendDoubled(game, text);
  } else if (call.Is("RUN")) {
    if (keyed > 0) {
      text += '-';
      text += PlayFilmEntryShortName(game, keyed);
    }
  } else if (call.Is("PASS")) {
    PlayFilmEntryAppendDoubled(game, text);
  }

  const CallWord& depth = def.CoverageDepth;
  text += depth.Is("TIGHT")   ? " t-"sv
          : depth.Is("SHORT") ? " s-"sv
          : depth.Is("DEEP")  ? " d-"sv
          : depth.Is("LOOSE") ? " l-"sv
                               : "   "sv;
  AppendLower(text, def.CoverageKind);
}

// A grid column is padded to its width with blanks, often a dozen or more
// after a short code: the padding is passed over eight characters at a time.
std::string_view UnpaddedColumn(std::string_view column) {
  constexpr std::uint64_t kEightBlanks = 0x2020202020202020ULL;
  static_assert(std::endian::native == std::endian::little);
  std::size_t size = column.size();
  while (size >= sizeof(kEightBlanks)) {
    std::uint64_t word;
    std::memcpy(&word, column.data() + size - sizeof(word), sizeof(word));
    // The highest byte that is not a blank is the last character kept.
    const std::uint64_t kept = word ^ kEightBlanks;
    if (kept != 0) return column.substr(0, size - sizeof(word) + (63 - std::countl_zero(kept)) / 8 + 1);
    size -= sizeof(word);
  }
  while (size > 0 && column[size - 1] == ' ') --size;
  return column.substr(0, size);
}

// The characters every string holds without a heap block of its own.
constexpr std::size_t kInlineRoom = 15;

// A call text longer than a string's inline room, out of line: the film's
// texts seldom are.
[[gnu::cold, gnu::noinline]] void PutLongGridText(std::string& to, std::string_view text) { to.append(text); }

// A row the grid never had reads as a fresh one: made once, rather than
// blanked on the stack every play for the rare play without its row.
constinit const DriveGridRow kBlankGridRow{};

// What the drive-grid row shows of the play's calls, as the film keeps it.
void CopyGridCalls(const Game& game, FilmPlay& film) {
  const int row = game.situation.DriveGridRowCount;
  const auto& rows = game.log.DriveGridRows;
  const DriveGridRow& r =
      row >= 0 && static_cast<std::size_t>(row) < rows.size() ? rows[static_cast<std::size_t>(row)] : kBlankGridRow;

  // Written in place: a film entry keeps its strings from play to play, and
  // the row's columns never lie in them, so clearing and appending skips
  // assign's checks for a source inside the string. A column's text is a
  // prefix of the row's, which runs on past it: a text that fits a string's
  // inline room is copied as the row's next kInlineRoom characters, a size
  // known while compiling and so a couple of moves, and then cut to its own
  // size; a copy of its own size was a loop of a character a turn.
  const char* const rowEnd = r.Text().data() + r.Text().size();
  const auto put = [rowEnd](std::string& to, std::string_view text) {
    to.clear();
    if (text.empty()) return;
    if (text.size() <= kInlineRoom && static_cast<std::size_t>(rowEnd - text.data()) >= kInlineRoom) [[likely]] {
      to.append(text.data(), kInlineRoom);
      to.erase(text.size());
      return;
    }
    PutLongGridText(to, text);
  };
  const std::string_view personnel = UnpaddedColumn(r.Column(DriveGridColumn::OffenseFormationCode));
  put(film.offenseFormationCode, personnel == kNoGridCode ? std::string_view() : personnel);
  put(film.offenseCallText, UnpaddedColumn(r.Column(DriveGridColumn::OffenseCode)));
  const std::string_view front = r.Column(DriveGridColumn::DefenseFormationCode);
  put(film.defenseFront, front.starts_with(kNoGridCode) ? std::string_view() : UnpaddedColumn(front));
  std::string_view call = r.Column(DriveGridColumn::DefenseCode);
  if (call.starts_with(kNoGridCode)) call.remove_prefix(kNoGridCode.size());
  put(film.defenseCallText, UnpaddedColumn(call));
}

// The boxes whose words begin "EXTR", "KICK" or "PUNT" stand together, from
// the extra point's to the second punt return's: asked every play, the box
// is placed in that run rather than its word looked up and read. A code past
// the boxes is looked up, as it always was, so that it is refused as before.
bool FilmEntryIsKickBox(PlayBoxCode box) {
  if (box >= PlayBoxCode::Count) [[unlikely]] {
    const std::string_view text = PlayBoxCodeText(box);
    return text.starts_with("KICK") || text.starts_with("PUNT") || text.starts_with("EXTR");
  }
  return box >= PlayBoxCode::ExtraPoint && box <= PlayBoxCode::PuntReturn2;
}

}  // namespace

int ShownPlayKind(const Game& game) {
  const CallWord& call = game.offense.OffensivePlayCall;
  if (call.IsOneOf({"FUMBLEPUNT", "FUMBLEPUNT-RUN"})) return kPlayKindPunt;
  if (call.IsOneOf({"BADSNAP-HOLDERRUN", "BADSNAP-KICKERRUN"})) return kPlayKindFieldGoal;
  return TracedPlayKind(game);
}

std::string DefenseCallLine(const Game& game) {
  const int kind = ShownPlayKind(game);
  std::string text;
  if (kind == kPlayKindPunt) {
    text = " Punt";
  } else if (kind == kPlayKindFieldGoal) {
    text = " Field Goal";
  } else if (kind == kPlayKindKickoff) {
    text = " Kick Off";
  } else {
    text = DefenseCode(game);
  }
  if (game.flow.ConversionKind == "TRYTWO"sv || kind == kPlayKindExtraPoint) text = " Extra Point Attempt";
  // A kickoff or a scrimmage play has no fake to watch for, whatever the
  // defence's mark still says.
  const bool fakeWatched = game.kick.WatchFakes && kind != kPlayKindKickoff && kind > kPlayKindPass;
  if (fakeWatched) text = " Watch-Fake";
  return text;
}

namespace {

// Written into the caller's text, which the film keeps from play to play.
template <class Text>
void PlayFilmEntryWriteCallSummary(const Game& game, Text& text) {
  const DefensiveCall& def = game.defense;
  const int kind = TracedPlayKind(game);
  text.clear();
  if (game.situation.PlayBoxState == PlayBoxCode::ExtraPoint) {
    text = "Extra Point";
    return;
  }
  if (kind == kPlayKindPunt) {
    text = "Punt: ";
    AppendLower(text, game.kick.PuntReturnChoice);
  } else if (kind == kPlayKindFieldGoal) {
    text = "Field Goal Attempt";
  } else if (kind == kPlayKindKickoff) {
    text = "Kickoff: ";
    AppendLower(text, game.offense.OffensivePlayCall);
  } else if (kind == kPlayKindRun || kind == kPlayKindPass || kind == kPlayKindRun + kTryKindOffset ||
             kind == kPlayKindPass + kTryKindOffset) {
    AppendScrimmageSummary(game, text);
  } else {
    text = DefenseCallLine(game);
  }

  const CallWord& spread = def.CoverageSpread;
  if (spread.Is("IN") || spread.Is("OUT")) {
    text += '-';
    AppendLower(text, spread);
  }
  const CallWord& line = def.LinePlay;
  if (line.Is("OUTSIDE")) text += " line-out";
  if (line.Is("INSIDE")) text += " line-I";
  if (line.Is("LEFT")) text += " line-L";
  if (line.Is("RIGHT")) text += " line-R";
  const CallWord& attitude = def.DefenseAttitude;
  if (attitude.Is("AGGRESSIVE") || attitude.Is("CONSERVATIVE")) {
    text += ' ';
    AppendLower(text, attitude);
  }
}

}  // namespace

std::string PlayCallSummary(const Game& game) {
  std::string text;
  PlayFilmEntryWriteCallSummary(game, text);
  return text;
}

void RecordPlayFilmEntry(Game& game, const ProgramState& program) {
  const GameSituation& s = game.situation;
  if (game.modes.ReplayingStoredPlay || program.InternetClient || s.FilmPlayCount < 1) return;
  FilmPlay& film = game.log.Film(s.FilmPlayCount);

  // The play log opened the entry with the teams' names, as a rule, so the
  // names nearly always match: a name of 8 to 16 characters, the usual city,
  // is told the same by two overlapping words rather than the library's
  // compare, a call every play for each side.
  const auto putName = [](std::string& to, const std::string& name) {
    const std::size_t size = name.size();
    if (to.size() == size && size >= 8 && size <= 16) {
      std::uint64_t a[2], b[2];
      std::memcpy(&a[0], to.data(), 8);
      std::memcpy(&a[1], to.data() + size - 8, 8);
      std::memcpy(&b[0], name.data(), 8);
      std::memcpy(&b[1], name.data() + size - 8, 8);
      if (((a[0] ^ b[0]) | (a[1] ^ b[1])) == 0) return;
    }
    if (to != name) to = name;
  };
  putName(film.visitorName, game.Side(1).team.city);
  putName(film.homeName, game.Side(2).team.city);
  const int lines = std::clamp(NarrationLineCount(game), 0, kMostFilmLines);
  film.lineCount = AsByte(lines);
  // Every line past the play's own reads empty; the last is the summary's.
  film.lines.Clear();
  const int told = std::min(lines, FilmPlay::kLineCount - 1);
  // Read where they lie: the count never passes the script's lines, so no
  // line needs the test of the script's own reader. A line held in its
  // text's room is copied as the room's first row of the film's width.
  const NarrationLine* const said = game.narration.CountedLines();
  static_assert(ScriptText::kRoom >= FilmLines::kWidth, "a row is read from the line's room");
  for (int n = 0; n < told; ++n) {
    const ScriptText& text = said[n].text;
    const auto i = static_cast<std::size_t>(n);
    if (text.size() <= ScriptText::kRoom) [[likely]] {
      film.lines.SetFromRoom(i, text.data(), text.size());
    } else {
      film.lines.Set(i, text);
    }
  }
  constexpr std::size_t kSummaryLine = FilmPlay::kLineCount - 1;
  static_assert(FilmLineText::kRoom == FilmLines::kWidth);
  FilmLineText summary(film.lines.Room(kSummaryLine));
  PlayFilmEntryWriteCallSummary(game, summary);
  film.lines.SetSize(kSummaryLine, summary.size());

  film.playKind = AsByte(ShownPlayKind(game));
  film.offenseFormation = AsByte(game.offense.OffenseFormation);
  film.defenseFormation = AsByte(game.defense.DefenseFormation);
  CopyGridCalls(game, film);
  // Readers show the entry in the colours of the play's offence, as its
  // driver traced it (the kicking side of a punt or a field goal).
  const int traced = game.log.PlayOffenseSideTrace[static_cast<std::size_t>(std::max(s.PlayIndex + 1, 0))];
  film.possessionSide = AsByte(traced == 1 || traced == 2 ? traced : s.OffenseSide);
  if (!FilmEntryIsKickBox(s.PlayBoxState)) {
    film.down = AsByte(s.Down);
    film.yardsToGo = AsByte(s.YardsToGo);
  }
}

void RecordOneLineFilmEntry(Game& game, std::string_view line, int kind) {
  if (game.situation.FilmPlayCount < 1) return;
  FilmPlay& film = game.log.Film(game.situation.FilmPlayCount);
  film.lineCount = 1;
  film.lines.Clear();
  film.lines.Set(0, line);
  film.playKind = AsByte(kind);
}

void RecordReplacedKickFilmKind(Game& game, const ProgramState& program, int kind) {
  if (program.InternetClient || game.situation.FilmPlayCount < 1) return;
  game.log.Film(game.situation.FilmPlayCount).playKind = AsByte(kind);
}

void ShowFinishedPlay(Game& game, GameEnvironment& env) {
  RecordPlayFilmEntry(game, env.program);
  if (env.narration != nullptr) env.narration->ShowPlayResult(game, env);
}

}  // namespace fb
