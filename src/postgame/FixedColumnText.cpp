#include "postgame/FixedColumnText.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <stdexcept>

#include "platform/NumberFormat.h"

namespace fb {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Appends the last `width` characters of `width` blanks followed by the text.
void AppendCut(std::string& out, std::string_view text, int width) {
  const std::size_t n = static_cast<std::size_t>(std::max(width, 0));
  if (text.size() >= n) {
    out += text.substr(text.size() - n);
    return;
  }
  out.append(n - text.size(), ' ');
  out += text;
}

// Room for any long long in the forms below, sign or leading blank included.
using NumberRoom = std::array<char, 24>;

std::string_view Whole(long long value, NumberRoom& room) {
  const auto end = std::to_chars(room.data(), room.data() + room.size(), value).ptr;
  return std::string_view(room.data(), static_cast<std::size_t>(end - room.data()));
}

// As LeadingBlankNumber, without a string of its own.
std::string_view LeadingBlank(long long value, NumberRoom& room) {
  char* at = room.data();
  if (value >= 0) *at++ = ' ';
  const auto end = std::to_chars(at, room.data() + room.size(), value).ptr;
  return std::string_view(room.data(), static_cast<std::size_t>(end - room.data()));
}

}  // namespace

std::string PlainNumber(long long value) {
  // Made straight, not through a format string: the box text makes hundreds.
  NumberRoom room;
  return std::string(Whole(value, room));
}

std::string LeadingBlankNumber(long long value) {
  // Made straight too: the game's notes and milestones make one a figure.
  NumberRoom room;
  return std::string(LeadingBlank(value, room));
}

namespace {

// A whole number below 10^15 keeps all its digits in the 15 the general
// formatting takes, and shows as those digits, a "-" before a negative one:
// made straight, as the box text's figures nearly all are. A negative zero
// shows its sign, and is left to the general formatting.
bool IsPlainWhole(double value) {
  constexpr double kWholeDigitsLimit = 1e15;
  return std::fabs(value) < kWholeDigitsLimit && value == std::trunc(value) && !(value == 0 && std::signbit(value));
}

std::string WholeText(double value) {
  NumberRoom room;
  return std::string(Whole(static_cast<long long>(value), room));
}

}  // namespace

std::string FormatNumber(double value, std::string_view format) {
  const bool plainWhole = IsPlainWhole(value);
  if (format == "#0" || format == "##0" || format == "###0")
    return plainWhole ? WholeText(value) : FormatFixed(value, 0);
  if (format == "###") {
    std::string text = plainWhole ? WholeText(value) : FormatFixed(value, 0);
    return text == "0" || text == "-0" ? std::string() : text;
  }
  if (format == "#0.0" || format == "##0.0") return plainWhole ? WholeText(value) + ".0" : FormatFixed(value, 1);
  throw std::invalid_argument(fmt::format("no number format \"{}\"", format));
}

std::string FormatMask(double value, std::string_view mask) {
  const std::size_t point = mask.find('.');
  const std::string_view whole = mask.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : mask.substr(point + 1);
  const auto digits = [](std::string_view part) {
    return static_cast<int>(std::count_if(part.begin(), part.end(), [](char c) { return c == '0' || c == '#'; }));
  };
  const int decimals = digits(fraction);
  const int minWhole = static_cast<int>(std::count(whole.begin(), whole.end(), '0'));
  const bool grouped = whole.find(',') != std::string_view::npos;
  if (!std::isfinite(value)) value = 0;

  std::string text = FormatFixed(std::fabs(value), decimals);
  const std::size_t dot = text.find('.');
  std::string wholeDigits = text.substr(0, dot);
  std::string fractionDigits = dot == std::string::npos ? std::string() : text.substr(dot + 1);
  // Trailing "#" places of the fraction show only significant digits.
  int optional = 0;
  for (auto it = fraction.rbegin(); it != fraction.rend() && (*it == '#' || *it == ','); ++it) optional += *it == '#';
  while (optional-- > 0 && !fractionDigits.empty() && fractionDigits.back() == '0') fractionDigits.pop_back();
  if (wholeDigits == "0" && minWhole == 0) wholeDigits.clear();
  if (static_cast<int>(wholeDigits.size()) < minWhole)
    wholeDigits.insert(0, static_cast<std::size_t>(minWhole) - wholeDigits.size(), '0');
  if (grouped) {
    for (int at = static_cast<int>(wholeDigits.size()) - 3; at > 0; at -= 3)
      wholeDigits.insert(static_cast<std::size_t>(at), 1, ',');
  }
  std::string result = wholeDigits;
  if (point != std::string_view::npos) result += '.' + fractionDigits;
  const bool allZero =
      std::all_of(result.begin(), result.end(), [](char c) { return c == '0' || c == '.' || c == ','; });
  if (value < 0 && !allZero) result.insert(0, 1, '-');
  return result;
}

long long NearestWhole(double value) {
  // A figure no game can reach (a damaged file's NaN or a huge number) must
  // not become undefined behaviour in the conversion.
  constexpr double kLimit = 9.0e18;
  if (!std::isfinite(value)) return 0;
  return static_cast<long long>(std::nearbyint(std::clamp(value, -kLimit, kLimit)));
}

int FixedColumnText::Column() const { return static_cast<int>(text_.size() - lineStart_) + 1; }

FixedColumnText& FixedColumnText::Tab(int column) {
  column = std::max(column, 1);
  if (Column() > column) End();
  return Blanks(column - Column());
}

FixedColumnText& FixedColumnText::Text(std::string_view text) {
  text_ += text;
  return *this;
}

FixedColumnText& FixedColumnText::Blanks(int count) {
  if (count > 0) text_.append(static_cast<std::size_t>(count), ' ');
  return *this;
}

FixedColumnText& FixedColumnText::Zone() {
  constexpr int kZoneWidth = 14;
  const int column = Column();
  return Blanks(kZoneWidth - (column - 1) % kZoneWidth);
}

// The numbers are written straight into the line, not through strings of
// their own: a box score writes thousands of them.
FixedColumnText& FixedColumnText::Number(long long value) {
  NumberRoom room;
  return Text(LeadingBlank(value, room)).Text(" ");
}

FixedColumnText& FixedColumnText::Plain(long long value) {
  NumberRoom room;
  return Text(Whole(value, room));
}

FixedColumnText& FixedColumnText::Field(int width, double value, std::string_view format) {
  return RightAligned(width, FormatNumber(value, format));
}

FixedColumnText& FixedColumnText::RightAligned(int width, std::string_view text) {
  // A text of plain characters is as wide as it is long, and is padded here:
  // the box text right-aligns a hundred figures, each of which went through
  // the format's parse. Any other text is measured as the format measures it.
  const auto plain = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
  if (!std::all_of(text.begin(), text.end(), plain)) {
    fmt::format_to(std::back_inserter(text_), "{:>{}}", text, std::max(width, 0));
    return *this;
  }
  const auto columns = static_cast<std::size_t>(std::max(width, 0));
  if (text.size() < columns) text_.append(columns - text.size(), ' ');
  text_ += text;
  return *this;
}

FixedColumnText& FixedColumnText::R(int width, long long value) {
  NumberRoom room;
  AppendCut(text_, LeadingBlank(value, room), width);
  return *this;
}

FixedColumnText& FixedColumnText::F(int width, double value, std::string_view format) {
  AppendCut(text_, FormatNumber(value, format), width);
  return *this;
}

FixedColumnText& FixedColumnText::P(int width, long long a, long long b) {
  std::array<char, 2 * std::tuple_size_v<NumberRoom>> room;
  NumberRoom first, second;
  const std::string_view left = Whole(a, first), right = Whole(b, second);
  char* at = std::copy(left.begin(), left.end(), room.data());
  *at++ = '-';
  at = std::copy(right.begin(), right.end(), at);
  AppendCut(text_, std::string_view(room.data(), static_cast<std::size_t>(at - room.data())), width);
  return *this;
}

FixedColumnText& FixedColumnText::End() {
  text_ += kLineEnd;
  lineStart_ = text_.size();
  ++ended_;
  return *this;
}

std::vector<std::string_view> FixedColumnText::LineViews() const {
  std::vector<std::string_view> lines;
  // A text written with line ends of its own has more lines, which only
  // grow the list further.
  lines.reserve(ended_ + 1);
  const std::string_view text = text_;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find(kLineEnd, start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + kLineEnd.size();
  }
  return lines;
}

std::vector<std::string> FixedColumnText::Lines() const {
  const std::vector<std::string_view> views = LineViews();
  return std::vector<std::string>(views.begin(), views.end());
}

}  // namespace fb
