#pragma once
// The script of the play being told: numbered lines, each with its text and
// cues, the lines marked as the line of an event, the phrases drawn for the
// play and the names of the play's cast. The play's drivers and the
// narration's builders write it; the play list, the film and the internet
// message read it. It has no capacity: the presentation cuts it to what it
// shows.

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/CastName.h"
#include "platform/OneBased.h"
#include "store/BuiltInPhrases.h"

namespace fb {

// `LineDisplayCodes`: whose colours a line is shown in.
inline constexpr int kOffenseColoursCode = 0;
inline constexpr int kDefenseColoursCode = 1;
// White on black: "Two Minute Warning", the end of a quarter.
inline constexpr int kBannerDisplayCode = 99;
inline constexpr int kVisitorColoursCode = 101;
inline constexpr int kHomeColoursCode = 102;

// A line's text, held in the line itself: a play's lines are a few words,
// well within the room, so a join is written straight into it and read where
// it lies, with no heap block's pointer, growth checks or the library's copy
// chosen by the size. A longer text is kept in a string of its own. The
// script moves its lines as it grows, and their texts with them: a view of a
// line held across the growth is lost.
class ScriptText {
 public:
  static constexpr std::size_t kRoom = 64;

  ScriptText() = default;
  ScriptText(std::string_view text) { assign(text); }
  ScriptText(const char* text) { assign(std::string_view(text)); }
  ScriptText(const std::string& text) { assign(std::string_view(text)); }
  ScriptText& operator=(std::string_view text) { return assign(text); }
  ScriptText& operator=(const char* text) { return assign(std::string_view(text)); }
  ScriptText& operator=(const std::string& text) { return assign(std::string_view(text)); }

  std::string_view view() const {
    return size_ <= kRoom ? std::string_view(room_.data(), size_) : std::string_view(long_);
  }
  operator std::string_view() const { return view(); }
  // Not a conversion: a string made unasked would be a temporary that a
  // reference to the line's text could outlive.
  std::string str() const { return std::string(view()); }

  std::size_t size() const { return size_; }
  std::size_t length() const { return size_; }
  bool empty() const { return size_ == 0; }
  const char* data() const { return view().data(); }
  char operator[](std::size_t i) const { return view()[i]; }
  char front() const { return view().front(); }
  char back() const { return view().back(); }
  auto begin() const { return view().begin(); }
  auto end() const { return view().end(); }

  std::size_t find(std::string_view what, std::size_t from = 0) const { return view().find(what, from); }
  std::size_t find(char what, std::size_t from = 0) const { return view().find(what, from); }
  std::size_t rfind(std::string_view what, std::size_t from = std::string_view::npos) const {
    return view().rfind(what, from);
  }
  std::size_t rfind(char what, std::size_t from = std::string_view::npos) const { return view().rfind(what, from); }
  bool starts_with(std::string_view what) const { return view().starts_with(what); }
  bool ends_with(std::string_view what) const { return view().ends_with(what); }
  std::string substr(std::size_t from, std::size_t count = std::string_view::npos) const {
    return std::string(view().substr(from, count));
  }

  // The long text's string keeps its block for a later long text.
  void clear() { size_ = 0; }
  // The text may view this text itself.
  ScriptText& assign(std::string_view text);
  ScriptText& append(std::string_view text);
  ScriptText& operator+=(std::string_view text) { return append(text); }
  ScriptText& operator+=(char c) { return append(std::string_view(&c, 1)); }
  ScriptText& insert(std::size_t at, std::string_view text);
  // As a string's resize: a longer text is padded with nulls.
  void resize(std::size_t size);

  // The room, for a text of at most kRoom characters written in place and
  // then given its size; what the text held is gone once it is written.
  char* Room() { return room_.data(); }
  void SetRoomSize(std::size_t size) { size_ = static_cast<std::uint32_t>(size); }
  // Whether `text` lies in this text's room.
  bool Holds(std::string_view text) const {
    return reinterpret_cast<std::uintptr_t>(text.data()) - reinterpret_cast<std::uintptr_t>(room_.data()) <= kRoom;
  }

  friend bool operator==(const ScriptText& a, const ScriptText& b) { return a.view() == b.view(); }
  friend bool operator==(const ScriptText& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const ScriptText& a, const char* b) { return a.view() == std::string_view(b); }
  friend bool operator==(const ScriptText& a, const std::string& b) { return a.view() == std::string_view(b); }
  friend std::string operator+(const ScriptText& a, std::string_view b) { return a.str().append(b); }
  friend std::string operator+(const ScriptText& a, const char* b) { return a.str().append(b); }
  friend std::string operator+(const ScriptText& a, const std::string& b) { return a.str().append(b); }
  friend std::string operator+(std::string_view a, const ScriptText& b) { return std::string(a).append(b.view()); }
  friend std::string operator+(const char* a, const ScriptText& b) { return std::string(a).append(b.view()); }
  friend std::string operator+(const std::string& a, const ScriptText& b) { return std::string(a).append(b.view()); }
  friend std::string operator+(std::string&& a, const ScriptText& b) { return std::move(a.append(b.view())); }
  friend std::ostream& operator<<(std::ostream& out, const ScriptText& text);

 private:
  std::array<char, kRoom> room_;
  std::uint32_t size_ = 0;
  // The text while it is longer than the room.
  std::string long_;
};

struct NarrationLine {
  ScriptText text;
  int displayCode = kOffenseColoursCode;
  // Sound codes of the game's sounds, 0 none; a crowd code may stand in
  // `effectSound` too. The volume (0..1) applies to both.
  int effectSound = 0;
  int crowdSound = 0;
  double crowdVolume = 0;
  // The player hurt at this line (side and formation slot), 0 none; the
  // same for a serious injury.
  int hurtSide = 0;
  int hurtPlayer = 0;
  int seriousInjurySide = 0;
  int seriousInjuryPlayer = 0;

  bool operator==(const NarrationLine&) const = default;
};

// Who the play's lines name, set before any builder runs, and the flags the
// builders share. Names are last names, trimmed.
// The snap's own `PasserName` and `TacklerName` (SnapValues) stay where
// they are: the play log reads them after the play is cleared.
struct PlayCast {
  CastName OffenseCoachName;
  CastName SnapTakerName;
  CastName PasserName;
  CastName CarrierName;
  CastName CarrierCallName;
  CastName CarrierPositionWord;
  CastName KickerName;
  CastName PunterName;
  CastName HolderName;
  CastName LongSnapperName;
  CastName FirstBackName;
  CastName SecondHandlerName;
  CastName LinemanName;
  CastName TacklerName;
  CastName TacklerCallName;

  // "Y" when a blitzer stands in a safety's or a cornerback's slot.
  CastName SafetyBlitzFlag;
  CastName CornerBlitzFlag;
  // 1 when the pre-snap lines named the player the defence keys on.
  int ReceiverSpotlighted = 0;
  int DefenseConfusedFlag = 0;
  int TackleNarrated = 0;

  bool operator==(const PlayCast&) const = default;
};

struct PhraseTable;

// By phrase id 1..200: the text drawn for this play. A play draws a variant
// of every id but tells only a handful, so a drawn id keeps where in the
// narration's sequence its variant lies, and the variant becomes text the
// first time it is read. An id not drawn is empty and reads as the built-in
// phrase.
class DrawnPhrases {
 public:
  // Makes an id's text out of the draw; the narration supplies it, as the
  // wording rules are its own. The text is a view of what lasts while the
  // draw is read (the table, the built-in phrases, the narration's own
  // words), so a told id copies nothing.
  using Wording = std::string_view (*)(const DrawnPhrases& draw, int id);

  // Where each id's variant lies in the coming draw, written by the draw
  // itself before `Draw`: which of the draws after the start are an id's
  // first, marked draw by draw rather than placed id by id: the draw learns
  // them from the bands of many draws at once, and a play reads only a
  // handful of ids. Bit b of group g marks draw 32 g + b + 1; id k's first
  // draw is the k-th marked one, and `before[g]` counts the marks of the
  // groups before g (kNotReached for a group past the last id's, whatever
  // its marks say). Two hundred ids of one or two draws reach 13 groups.
  struct Places {
    static constexpr std::size_t kGroups = 16;
    static constexpr std::uint8_t kNotReached = 0xFF;
    std::array<std::uint32_t, kGroups> firsts{};
    std::array<std::uint8_t, kGroups> before{};
  };
  static_assert(kPhraseIds < Places::kNotReached && 2 * kPhraseIds <= 32 * Places::kGroups);
  Places& ComingPlaces() { return places_; }
  // A fresh draw of every id of `table`, told by `wording`: the variant of
  // id is drawn at the id's place in `ComingPlaces()`, counted in draws
  // after the narration generator's state `drawStart`. The table must stay
  // while the draw is read.
  void Draw(const PhraseTable& table, std::uint64_t drawStart, bool wetSlip, Wording wording);

  const PhraseTable& Table() const { return *table_; }
  std::uint64_t DrawStart() const { return drawStart_; }
  const Places& PlacesDrawn() const { return places_; }
  bool WetSlip() const { return wetSlip_; }

  std::string_view operator[](int id) const;

  bool operator==(const DrawnPhrases& other) const;

 private:
  void Tell(int id) const;

  mutable OneBased<std::string_view, kPhraseIds> texts_{};
  // Ids drawn whose text is not made yet.
  mutable std::array<bool, kPhraseIds + 1> untold_{};
  Places places_{};
  std::uint64_t drawStart_ = 0;
  const PhraseTable* table_ = nullptr;
  Wording wording_ = nullptr;
  bool wetSlip_ = false;
};

class NarrationScript {
 public:
  // The number of the last line written, 0 for an empty script.
  int LineCount() const { return count_; }
  // Line n; a number outside the lines kept reads as an empty line with no
  // cues.
  const NarrationLine& Line(int n) const {
    if (n < 1 || static_cast<std::size_t>(n) > used_) return NoLine();
    return lines_[static_cast<std::size_t>(n - 1)];
  }
  const ScriptText& Text(int n) const { return Line(n).text; }
  // Lines 1..LineCount() where they lie, line n at [n - 1], for a reader
  // of a run of them: the count never passes the lines in use, so no line
  // of the run needs Line's test.
  const NarrationLine* CountedLines() const { return lines_.data(); }
  // Line n for writing (n >= 1); the script grows to hold it without moving
  // the count. A number below 1 throws std::out_of_range. A line already
  // written or cued, the usual case, is reached here without a call.
  NarrationLine& At(int n) {
    marksClear_ = false;
    return LineAt(n);
  }

  // The next line gets `text`, with the cues the next line was given. The
  // text is copied into the line's own storage, kept from play to play, so a
  // literal or a view costs no string of its own; it may be a view of any
  // line of the script, the next one included.
  void Append(std::string_view text);
  // A later wording takes the place of the current line; on an empty
  // script it opens line 1. The text may view the current line itself.
  void Replace(std::string_view text);
  void ExtendBefore(std::string_view text);
  void ExtendAfter(std::string_view text);
  // Moves to the next line without writing it: the next replace fills it.
  // Gives that line, now the current one.
  NarrationLine& OpenLine();
  // The same for the usual next line, one kept from an earlier play, whose
  // text nothing can view: it is opened and given, and its text may be
  // written in place from views of any line. Null, with nothing opened, for
  // a line cued ahead, whose text a view may see, or one the script must
  // grow for, which moves every line.
  NarrationLine* OpenKeptLine();
  // Takes the current line back out of the script; its text goes, the count
  // goes down by one.
  void DropLastLine();
  // The current line; on an empty script, line 1 is opened first.
  NarrationLine& Current() {
    marksClear_ = false;
    return CurrentLine();
  }
  // The line a later append or open reaches: cues set here take effect
  // there.
  NarrationLine& Next() { return At(count_ + 1); }
  // Every line not yet written shows in `code` until its own code is set.
  void CueLinesToCome(int code);
  // Silences the crowd under every line, written or cued ahead.
  void ClearCrowdSounds();
  // Sets a marked line to the current line.
  void Mark(int& markedLine) const { markedLine = count_; }

  // The reset before a play: no lines, no cues, the first line shown is 1
  // and no line is marked. The cast and the drawn phrases stay.
  void Reset();
  // The part of that reset the end of a play already does: every display
  // code and injury mark 0, no line marked, the first line shown 1. The
  // texts and their sounds stay for whatever reads the finished play.
  void ClearMarks();

  // The first line the presentation shows.
  int NarrationFirstLine = 1;
  // Marked lines, 0 none: the last line before the snap, the end of the
  // play itself, the penalty flag, the touchdown call, the fumble, the line
  // a short-yardage runner reaches the marker, the audible.
  int NarrationSnapLine = 0;
  int NarrationPlayEndLine = 0;
  int FlagLine = 0;
  int NarrationEventLine1 = 0;
  int NarrationEventLine2 = 0;
  int NarrationEventLine3 = 0;
  int NarrationEventLine4 = 0;

  DrawnPhrases CurrentPhrases;
  PlayCast cast;

  // The phrase drawn for id, or the built-in one when the drawn text is
  // blank; `trimmedBuiltIn` drops the built-in phrase's outer blanks.
  std::string Phrase(int id, bool trimmedBuiltIn = false) const;
  // The same text seen where it is kept (the drawn phrases or the built-in
  // table) rather than copied: valid until the next play's draw.
  std::string_view PhraseView(int id, bool trimmedBuiltIn = false) const;

 private:
  NarrationLine& Arrive();
  // At and Current for the script's own writes of a text, which leave the
  // lines' marks as they were.
  NarrationLine& LineAt(int n) {
    if (n >= 1 && static_cast<std::size_t>(n) <= used_) return lines_[static_cast<std::size_t>(n - 1)];
    return Grow(n);
  }
  NarrationLine& CurrentLine() { return count_ < 1 ? Arrive() : LineAt(count_); }
  NarrationLine& Grow(int n);
  // Grow's rare part: a number below 1, or lines the script never had.
  NarrationLine& Extend(int n);
  static const NarrationLine& NoLine();

  // Line n is lines_[n - 1]; lines past the count hold cues set ahead.
  // Only the first `used_` lines belong to the play: the rest are earlier
  // plays' lines kept for their storage, since a play writes a dozen lines
  // and the script would otherwise grow from nothing every play.
  std::vector<NarrationLine> lines_;
  std::size_t used_ = 0;
  int count_ = 0;
  int codeToCome_ = kOffenseColoursCode;
  // Whether the marks stand as ClearMarks leaves them, every line in use and
  // the lines to come: a play clears them twice, at its end and before the
  // next snap, and seldom hands out a line between. A line's marks are
  // written only through a line handed out (At, Current, Next, the opened
  // lines) or the cue of the lines to come; a line appended or started over
  // takes the marks to come, and a text written in by the script touches no
  // mark.
  bool marksClear_ = false;
};

}  // namespace fb
