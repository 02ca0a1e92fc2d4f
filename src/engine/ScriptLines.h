#pragma once
// A line put together from pieces and written straight into the script's
// line, whose storage is kept from play to play. Joined with `+`, the line
// would be a fresh string (a heap block once past the string's inline room,
// and another each time the join outgrows it) whose block the line then
// takes in place of its own, freeing that one: two heap calls a line where
// this makes none.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/NarrationScript.h"
#include "engine/PlayLog.h"

namespace fb {

namespace script_lines {

// Longer than any narration line; a longer join goes through a string.
inline constexpr std::size_t kJoinRoom = 192;

// A join too long for the room, never seen in a play, goes through a string.
template <class Write>
[[gnu::cold, gnu::noinline]] void WithJoinedAtLength(const std::string_view* first, const std::string_view* last,
                                                     Write write) {
  std::string text;
  for (; first != last; ++first) text.append(*first);
  write(std::string_view(text));
}

// A piece is a few words: the fixed moves spare the library's call and its
// dispatch on the size, which the pieces' mixed lengths mispredict.
inline void CopyPiece(char* to, std::string_view piece) {
  if (piece.size() <= kMostShortText) [[likely]]
    CopyShortTextInPlace(to, piece.data(), piece.size());
  else
    std::char_traits<char>::copy(to, piece.data(), piece.size());
}

// Calls `write` with the pieces joined. The join is made apart from the
// script, so a piece may be a view of one of its lines. The pieces are
// measured as they are copied, in one walk of the list: the walk's end is
// a branch the list's length decides, and a second walk would guess it
// again.
template <class Write>
void WithJoined(const std::string_view* first, const std::string_view* last, Write write) {
  std::array<char, kJoinRoom> room;
  std::size_t at = 0;
  for (const std::string_view* piece = first; piece != last; ++piece) {
    if (piece->size() > kJoinRoom - at) [[unlikely]] {
      WithJoinedAtLength(first, last, write);
      return;
    }
    CopyPiece(room.data() + at, *piece);
    at += piece->size();
  }
  write(std::string_view(room.data(), at));
}
template <class Write>
void WithJoined(std::initializer_list<std::string_view> pieces, Write write) {
  WithJoined(pieces.begin(), pieces.end(), write);
}

// The joined text into a line: the join never lies in the line, so a short
// one is copied straight into the line's room.
inline void Write(ScriptText& line, std::string_view joined) {
  if (joined.size() <= kMostShortText) [[likely]] {
    CopyShortTextInPlace(line.Room(), joined.data(), joined.size());
    line.SetRoomSize(joined.size());
    return;
  }
  line.assign(joined);
}

}  // namespace script_lines

// A line being worded, kept on the stack: what `std::string line = a + b;`
// and `line += c + d;` would hold, without a heap block for each join. A
// line longer than the room moves to a string of its own.
class LineText {
 public:
  // The line becomes the pieces joined.
  LineText& Set(std::initializer_list<std::string_view> pieces) {
    // A piece may be a view of this line itself: the join is made first.
    script_lines::WithJoined(pieces, [this](std::string_view text) {
      spill_.clear();
      size_ = 0;
      Put(text);
    });
    return *this;
  }
  // The pieces joined go on the end of the line.
  LineText& Add(std::initializer_list<std::string_view> pieces) {
    // A piece that views the line lies in what the line holds, which the
    // pieces go after, so on the stack they are copied straight onto the
    // end, without a join first. A spilled line may move as it grows, and
    // one that would spill is joined and put as before.
    if (!spilled_) {
      std::size_t at = size_;
      bool fits = true;
      for (const std::string_view piece : pieces) {
        if (piece.size() > room_.size() - at) [[unlikely]] {
          fits = false;
          break;
        }
        script_lines::CopyPiece(room_.data() + at, piece);
        at += piece.size();
      }
      if (fits) [[likely]] {
        size_ = at;
        return *this;
      }
    }
    script_lines::WithJoined(pieces, [this](std::string_view text) { Put(text); });
    return *this;
  }
  std::string_view View() const { return spilled_ ? std::string_view(spill_) : std::string_view(room_.data(), size_); }
  std::size_t size() const { return View().size(); }
  bool empty() const { return View().empty(); }

 private:
  void Put(std::string_view text) {
    if (!spilled_ && size_ + text.size() <= room_.size()) {
      text.copy(room_.data() + size_, text.size());
      size_ += text.size();
      return;
    }
    if (!spilled_) {
      spill_.assign(room_.data(), size_);
      spilled_ = true;
    }
    spill_.append(text);
  }

  std::array<char, script_lines::kJoinRoom> room_;
  std::size_t size_ = 0;
  std::string spill_;
  bool spilled_ = false;
};

// The joined text into the current line, for every kind of pieces: one
// join's code for all of them.
struct IntoCurrentLine {
  NarrationScript& script;
  void operator()(std::string_view text) const { script_lines::Write(script.Current().text, text); }
};

// The text script.Replace(a + b + ...) would write, in the current line's
// own storage.
inline void ReplaceLine(NarrationScript& script, std::initializer_list<std::string_view> pieces) {
  script_lines::WithJoined(pieces, IntoCurrentLine{script});
}

// A line worded in turns, where a later wording takes the place of an
// earlier one and words go on its end: it keeps views of its pieces, which
// must outlast it (literals, the cast's names, words kept for the play or
// on the caller's stack), so only the wording kept is joined, once, into the
// script's line. A line worded on the stack as text (LineText) joins every
// wording it is given and is copied again into the script.
class LinePieces {
 public:
  static constexpr std::size_t kMostPieces = 8;

  LinePieces& Set(std::initializer_list<std::string_view> pieces) {
    count_ = 0;
    return Add(pieces);
  }
  LinePieces& Add(std::initializer_list<std::string_view> pieces) {
    if (pieces.size() > kMostPieces - count_) [[unlikely]]
      TooManyPieces();
    for (const std::string_view piece : pieces) pieces_[count_++] = piece;
    return *this;
  }
  // The length of the line the pieces make.
  std::size_t size() const {
    std::size_t size = 0;
    for (std::size_t k = 0; k < count_; ++k) size += pieces_[k].size();
    return size;
  }
  bool empty() const { return size() == 0; }
  const std::string_view* begin() const { return pieces_.data(); }
  const std::string_view* end() const { return pieces_.data() + count_; }

 private:
  [[noreturn, gnu::cold, gnu::noinline]] static void TooManyPieces() {
    throw std::length_error("a narration line of too many pieces");
  }

  std::array<std::string_view, kMostPieces> pieces_;
  std::size_t count_ = 0;
};

// The line's pieces joined into the current line's own storage.
inline void ReplaceLine(NarrationScript& script, const LinePieces& line) {
  script_lines::WithJoined(line.begin(), line.end(), IntoCurrentLine{script});
}

// The joined text into the next line, for every kind of pieces.
struct IntoNextLine {
  NarrationScript& script;
  void operator()(std::string_view text) const { script_lines::Write(script.OpenLine().text, text); }
};

namespace script_lines {

// The pieces copied straight into the room of a line that no piece can
// view; false when they outgrow it, the pieces being left as they were.
inline bool JoinInRoom(ScriptText& line, const std::string_view* first, const std::string_view* last) {
  char* const room = line.Room();
  std::size_t at = 0;
  for (; first != last; ++first) {
    if (first->size() > ScriptText::kRoom - at) [[unlikely]]
      return false;
    CopyPiece(room + at, *first);
    at += first->size();
  }
  line.SetRoomSize(at);
  return true;
}

// The usual next line, kept from an earlier play, takes the pieces in its
// own room with no join on the stack first; every other line, and a join
// too long for the room, is joined first. One copy for every caller.
[[gnu::noinline]] inline void AppendJoined(NarrationScript& script, const std::string_view* first,
                                           const std::string_view* last) {
  if (NarrationLine* const line = script.OpenKeptLine()) [[likely]] {
    if (JoinInRoom(line->text, first, last)) [[likely]]
      return;
    WithJoined(first, last, [line](std::string_view text) { line->text.assign(text); });
    return;
  }
  WithJoined(first, last, IntoNextLine{script});
}

}  // namespace script_lines

// The text script.Append(a + b + ...) would write, in the next line's own
// storage.
inline void AppendLine(NarrationScript& script, std::initializer_list<std::string_view> pieces) {
  script_lines::AppendJoined(script, pieces.begin(), pieces.end());
}

// The line's pieces joined into the next line's own storage.
inline void AppendLine(NarrationScript& script, const LinePieces& line) {
  script_lines::AppendJoined(script, line.begin(), line.end());
}

}  // namespace fb
