#pragma once
// The one line builder of every fixed-column text the program writes: box
// scores, statistics listings, the play log. Text goes into a buffer of
// CR LF ended lines; a line ends only where the writer calls End, so a
// writer may build one line in several steps, as the layouts describe them.
// Columns count from 1.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fb {

// The whole number without blanks: "7", "-3".
std::string PlainNumber(long long value);
// A number turned into text without trimming: one leading blank when it is 0
// or positive, a "-" when negative (" 7", "-3").
std::string LeadingBlankNumber(long long value);
// `value` in one of the number formats "#0", "##0", "###0" (whole, at least
// one digit), "###" (whole, zero as an empty text), "#0.0" and "##0.0" (one
// decimal). Rounding is to the nearest unit shown, halves away from zero.
// Any other format is a mistake of the caller: std::invalid_argument.
std::string FormatNumber(double value, std::string_view format);
// `value` in a digit mask of the report layouts: "0" always shows a digit,
// "#" only a significant one, a "," anywhere in the whole part groups
// thousands and "." places the decimal point ("#.000" gives ".500" for a
// half, "#,##0" gives "1,234"). Rounding is to the nearest unit shown,
// halves away from zero; a negative value that rounds to zero keeps no sign.
std::string FormatMask(double value, std::string_view mask);
// nearest(x): the nearest whole number, an exact half going to the even
// neighbour.
long long NearestWhole(double value);

class FixedColumnText {
 public:
  // The column the next character goes to.
  int Column() const;

  // Continues at column n of the current line, filling with blanks; past
  // column n it goes on at column n of a new line. Tab 0 counts as Tab 1.
  FixedColumnText& Tab(int column);
  FixedColumnText& Text(std::string_view text);
  FixedColumnText& Blanks(int count);
  // A number written plain.
  FixedColumnText& Plain(long long value);
  // A bare comma of the print rules: on to the start of the next 14-column
  // print zone (columns 15, 29, 43 ...), always at least one column on.
  FixedColumnText& Zone();
  // A number printed straight into the line: its sign position (a blank or
  // "-"), its digits and one blank after them.
  FixedColumnText& Number(long long value);
  // A (w, fmt) field: the formatted value right-aligned in w columns, with
  // no blanks when it is w characters or longer.
  FixedColumnText& Field(int width, double value, std::string_view format);
  // Text right-aligned in w columns, never cut.
  FixedColumnText& RightAligned(int width, std::string_view text);
  // Rn: the number right-aligned in n columns; a longer number keeps only
  // its last n characters.
  FixedColumnText& R(int width, long long value);
  // Fn, f: the real in format f, right-aligned and cut like Rn.
  FixedColumnText& F(int width, double value, std::string_view format);
  // Pn: a, "-", b right-aligned and cut like Rn.
  FixedColumnText& P(int width, long long a, long long b);
  // Ends the line: CR LF.
  FixedColumnText& End();

  // Room for `bytes` of text, for a writer that knows about how long its
  // text grows: the buffer is then not moved again and again as it does.
  void Reserve(std::size_t bytes) { text_.reserve(bytes); }

  // Everything written so far, the last line possibly not ended.
  const std::string& Buffer() const { return text_; }
  // The ended lines without their CR LF, then the unended rest when there
  // is one.
  std::vector<std::string> Lines() const;
  // The same lines as views into the buffer, valid while it is not changed.
  std::vector<std::string_view> LineViews() const;

 private:
  std::string text_;
  std::size_t lineStart_ = 0;
  // Lines ended so far, for the room of LineViews.
  std::size_t ended_ = 0;
};

}  // namespace fb
