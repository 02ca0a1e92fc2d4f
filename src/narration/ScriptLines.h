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
[[gnu::cold, gnu::noinline]] void WithJoinedAtLength(std::initializer_list<std::string_view> pieces, Write write) {
  std::string text;
  for (const std::string_view piece : pieces) text.append(piece);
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
void WithJoined(std::initializer_list<std::string_view> pieces, Write write) {
  std::array<char, kJoinRoom> room;
  std::size_t at = 0;
  for (const std::string_view piece : pieces) {
    if (piece.size() > kJoinRoom - at) [[unlikely]] {
      WithJoinedAtLength(pieces, write);
      return;
    }
    CopyPiece(room.data() + at, piece);
    at += piece.size();
  }
  write(std::string_view(room.data(), at));
}

// The joined text into a line: the join never lies in the line, so the line
// is cleared and appended to, without assign's checks for a source inside it.
inline void Write(std::string& line, std::string_view joined) {
  line.clear();
  line.append(joined);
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

// The text script.Replace(a + b + ...) would write, in the current line's
// own storage.
inline void ReplaceLine(NarrationScript& script, std::initializer_list<std::string_view> pieces) {
  script_lines::WithJoined(pieces,
                           [&script](std::string_view text) { script_lines::Write(script.Current().text, text); });
}

// The text script.Append(a + b + ...) would write, in the next line's own
// storage.
inline void AppendLine(NarrationScript& script, std::initializer_list<std::string_view> pieces) {
  script_lines::WithJoined(pieces, [&script](std::string_view text) {
    script.OpenLine();
    script_lines::Write(script.Current().text, text);
  });
}

}  // namespace fb
