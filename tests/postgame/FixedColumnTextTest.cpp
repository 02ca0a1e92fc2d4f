/*
 * Checks a text builder that places output by column, together with the number formatters that go
 * with it. The layout cases are a table: each runs its chained calls on a new builder and compares
 * the whole buffer, line ends included. The other tests call the formatters directly, or read the
 * builder back as split lines. Rounding differs between the helpers, so the expected values pin
 * down ties, signs and the ends of the integer range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include "postgame/FixedColumnText.h"

namespace fb {
namespace {

struct FixedColumnTextTestLineCase {
  const char* what;
  // Takes the builder by reference, so the chained calls all write to the one text whose buffer is
  // compared afterwards.
  std::function<void(FixedColumnText&)> write;
  std::string expected;
};

TEST(FixedColumnText, WritesTabsFieldsAndNumbersToTheirColumns) {
  const FixedColumnTextTestLineCase cases[] = {
      {"tab fills to the column", [](auto& t) { t.Text("ab").Tab(5).Text("x"); }, "ab  x"},
      {"tab at the column adds nothing", [](auto& t) { t.Text("abcd").Tab(5).Text("x"); }, "abcdx"},
      {"tab past the column starts a new line there", [](auto& t) { t.Text("abcdef").Tab(3).Text("x"); },
       "abcdef\r\n  x"},
      {"tab 0 counts as tab 1", [](auto& t) { t.Tab(0).Text("x").Tab(0).Text("y"); }, "x\r\ny"},
      {"field right-aligned", [](auto& t) { t.Field(4, 7, "#0"); }, "   7"},
      {"field longer than its width is not cut", [](auto& t) { t.Field(2, 123, "##0"); }, "123"},
      {"### writes zero as nothing", [](auto& t) { t.Text("|").Field(4, 0, "###").Text("|"); }, "|    |"},
      {"###0 writes zero", [](auto& t) { t.Field(4, 0, "###0"); }, "   0"},
      {"one decimal, halves away from zero", [](auto& t) { t.Field(5, 2.25, "#0.0").Field(5, -2.25, "##0.0"); },
       "  2.3 -2.3"},
      {"one decimal keeps one whole digit", [](auto& t) { t.Field(4, 0.04, "#0.0"); }, " 0.0"},
      {"text right-aligned, never cut, width below 0 as 0",
       [](auto& t) { t.RightAligned(5, "ab").RightAligned(2, "abcd").RightAligned(-3, "x").RightAligned(2, ""); },
       "   ababcdx  "},
      // Two bytes, one column.
      {"text beyond plain characters is padded by its columns", [](auto& t) { t.RightAligned(4, "\xC3\xA9t"); },
       "  \xC3\xA9t"},
      {"whole figures as the general formatting writes them, a negative zero signed",
       [](auto& t) {
         // The zeros must be written -0.0: an integer -0 is plain zero and would lose the sign.
         // The sign shows under "#0" and "#0.0", while "###" still leaves four blanks.
         t.Field(4, -0.0, "#0").Field(4, -7, "##0").Field(6, 12, "#0.0").Field(6, -0.0, "#0.0").Field(4, -0.0, "###");
         // 1e15 has 16 digits, so width 17 leaves one blank; fifteen nines leave one blank in
         // width 16, and their minus sign then fills it.
         t.Field(17, 1e15, "#0").Field(16, 999999999999999.0, "###0").Field(16, -999999999999999.0, "#0");
       },
       "  -0  -7  12.0  -0.0    "
       " 1000000000000000 999999999999999-999999999999999"},
      {"R keeps the last n characters", [](auto& t) { t.R(3, 1234).R(4, 1234).R(3, -5).R(3, 0); }, "2341234 -5  0"},
      {"F is cut like R", [](auto& t) { t.F(5, 3.25, "#0.0").F(6, 0, "##0.0").F(3, 123.4, "##0.0"); },
       "  3.3   0.03.4"},
      {"P joins with a dash", [](auto& t) { t.P(5, 2, 3).P(3, 12, 34); }, "  2-3-34"},
      {"plain numbers have no blanks", [](auto& t) { t.Plain(7).Text(",").Plain(-3); }, "7,-3"},
      {"the widest numbers keep every digit",
       [](auto& t) {
         // The smallest long long has no positive counterpart in its type, so writing it by
         // negating first would overflow.
         t.Plain(std::numeric_limits<long long>::min()).Text("|").Number(std::numeric_limits<long long>::max());
         // The number takes 20 characters, so R adds five blanks; the sixth before it is the
         // trailing blank of Number.
         t.R(25, std::numeric_limits<long long>::min());
       },
       "-9223372036854775808| 9223372036854775807      -9223372036854775808"},
      {"P with negative parts, and R and P of width 0", [](auto& t) { t.P(6, -2, -13).R(0, 5).P(0, 1, 2); }, "-2--13"},
      {"a line ends only at End", [](auto& t) { t.Text("a").Text("b").End().End().Text("c"); }, "ab\r\n\r\nc"},
  };
  for (const FixedColumnTextTestLineCase& c : cases) {
    // A new builder for each case starts at column 1, so no case depends on the one before it.
    FixedColumnText text;
    c.write(text);
    EXPECT_EQ(text.Buffer(), c.expected) << c.what;
  }
}

TEST(FixedColumnText, NumberTextsAndRounding) {
  EXPECT_EQ(LeadingBlankNumber(5), " 5");
  EXPECT_EQ(LeadingBlankNumber(0), " 0");
  EXPECT_EQ(LeadingBlankNumber(-3), "-3");
  EXPECT_EQ(LeadingBlankNumber(std::numeric_limits<long long>::max()), " 9223372036854775807");
  EXPECT_EQ(LeadingBlankNumber(std::numeric_limits<long long>::min()), "-9223372036854775808");
  EXPECT_EQ(PlainNumber(0), "0");
  EXPECT_EQ(PlainNumber(-3), "-3");
  EXPECT_EQ(PlainNumber(std::numeric_limits<long long>::min()), "-9223372036854775808");
  EXPECT_EQ(PlainNumber(std::numeric_limits<long long>::max()), "9223372036854775807");
  // Ties go to the even neighbour here: 2.5 gives 2 and 3.5 gives 4. FormatNumber below rounds the
  // same 2.5 away from zero, to 3.
  EXPECT_EQ(NearestWhole(2.5), 2);
  EXPECT_EQ(NearestWhole(3.5), 4);
  EXPECT_EQ(NearestWhole(-2.5), -2);
  // A figure read from a damaged file: no undefined conversion.
  EXPECT_EQ(NearestWhole(std::nan("")), 0);
  // Values too large for a long long stop at this limit, which lies just under the type's maximum
  // of about 9.22e18.
  EXPECT_EQ(NearestWhole(1e300), 9'000'000'000'000'000'000LL);
  EXPECT_EQ(FormatNumber(0.25, "#0.0"), "0.3");
  EXPECT_EQ(FormatNumber(2.5, "#0"), "3");
  // A mask that FormatNumber does not know throws instead of being approximated.
  EXPECT_THROW(FormatNumber(1, "0.00"), std::invalid_argument);
}

TEST(FixedColumnText, DigitMasks) {
  struct Case {
    double value;
    const char* mask;
    const char* expected;
  };
  // A # drops a zero that a 0 would keep, so 0 under "#" is empty, yet the point stays, as in
  // "3.". A negative value that rounds to zero loses its sign: -0.04 gives "0.0".
  const Case cases[] = {
      {0.5, "#.000", ".500"},          {1, "#.000", "1.000"},      {0, "#.000", ".000"},
      {0.6667, "0.000", "0.667"},      {1234.5, "#,##0", "1,235"}, {999, "#,##0", "999"},
      {1234567, "#,###", "1,234,567"}, {-12.04, "#0.0", "-12.0"},  {-0.04, "0.0", "0.0"},
      {2.5, "##0.##", "2.5"},          {3, "#.##", "3."},          {0, "#", ""},
      {0.0005, "#.000", ".001"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatMask(c.value, c.mask), c.expected) << c.value << " in " << c.mask;
}

TEST(FixedColumnText, PrintZonesAndSignedNumbers) {
  FixedColumnText text;
  // Zones are 14 columns wide: "Team" is padded by ten blanks and W lands in column 15. Number
  // adds a sign place before and a blank after, hence "12 -3 ".
  text.Text("Team").Zone().Text("W").Zone().Number(12).Number(-3).End();
  // Fourteen characters fill the first zone exactly, so Zone skips a whole further one and y lands
  // in column 29.
  text.Text("xxxxxxxxxxxxxx").Zone().Text("y").End();
  EXPECT_EQ(text.Lines(),
            (std::vector<std::string>{"Team          W              12 -3 ", "xxxxxxxxxxxxxx              y"}));
}

TEST(FixedColumnText, LinesSplitAtEachEnd) {
  FixedColumnText text;
  // The second End gives an empty line, trailing blanks are kept, and text without an End still
  // counts as the last line.
  text.Text("one").End().End().Text("three  ").End().Text("rest");
  EXPECT_EQ(text.Lines(), (std::vector<std::string>{"one", "", "three  ", "rest"}));
  // Column is the next position to write, counted from 1: after the four letters of "rest" it is
  // 5.
  EXPECT_EQ(text.Column(), 5);
}

}  // namespace
}  // namespace fb
