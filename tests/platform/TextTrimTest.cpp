#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/TextTrim.h"

namespace fb {
namespace {

using namespace std::string_view_literals;

struct TrimCase {
  std::string_view text;
  std::string_view both;        // TrimBlanks
  std::string_view right;       // TrimRightBlanks
  std::string_view blankOrNul;  // TrimBlanksAndNuls
};

const TrimCase kCases[] = {
    {"", "", "", ""},
    {"   ", "", "", ""},
    {"QB", "QB", "QB", "QB"},
    // One character is both edges.
    {"Q", "Q", "Q", "Q"},
    {" ", "", "", ""},
    {"  QB", "QB", "  QB", "QB"},
    {"QB   ", "QB", "QB", "QB"},
    {"  Green Bay  ", "Green Bay", "  Green Bay", "Green Bay"},
    {"a  b", "a  b", "a  b", "a  b"},
    // A tab is data, never padding.
    {"\tQB\t ", "\tQB\t", "\tQB\t", "\tQB\t"},
    // Only the phrase records take NUL for padding.
    {"\0\0 run \0"sv, "\0\0 run \0"sv, "\0\0 run \0"sv, "run"},
    {"\0\0\0"sv, "\0\0\0"sv, "\0\0\0"sv, ""},
    {" a\0b "sv, "a\0b"sv, " a\0b"sv, "a\0b"sv},
};

TEST(TextTrim, EachVariantStripsOnlyItsPadding) {
  for (const auto& c : kCases) {
    const std::string shown = std::string(c.text) + "|";
    EXPECT_EQ(TrimBlanks(c.text), c.both) << shown;
    EXPECT_EQ(TrimRightBlanks(c.text), c.right) << shown;
    EXPECT_EQ(TrimBlanksAndNuls(c.text), c.blankOrNul) << shown;
  }
}

// A view into a temporary would dangle once the caller's statement ends, so
// a temporary string trims into a string of its own, for every variant.
TEST(TextTrim, ATemporaryStringTrimsIntoAStringOfItsOwn) {
  static_assert(std::is_same_v<decltype(TrimBlanks(std::string())), std::string>);
  static_assert(std::is_same_v<decltype(TrimRightBlanks(std::string())), std::string>);
  static_assert(std::is_same_v<decltype(TrimBlanksAndNuls(std::string())), std::string>);
  static_assert(std::is_same_v<decltype(TrimBlanks(std::declval<const std::string&&>())), std::string>);
  static_assert(std::is_same_v<decltype(TrimBlanks(std::declval<std::string&>())), std::string_view>);
  static_assert(std::is_same_v<decltype(TrimBlanks(std::declval<const std::string&>())), std::string_view>);
  static_assert(std::is_same_v<decltype(TrimBlanks("QB ")), std::string_view>);

  const auto kept = TrimBlanks(std::string("  Dallas  "));
  EXPECT_EQ(kept, "Dallas");
  EXPECT_EQ(TrimRightBlanks(std::string("  Dallas  ")), "  Dallas");
  EXPECT_EQ(TrimBlanksAndNuls(std::string("\0 Dallas \0", 10)), "Dallas");
}

}  // namespace
}  // namespace fb
