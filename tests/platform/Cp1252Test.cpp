/*
 * Checks the conversion between Windows-1252 and UTF-8 in both directions, including characters
 * with no equivalent.
 */
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

namespace fb {
namespace {

TEST(Cp1252, EveryByteRoundTrips) {
  std::string all;
  // Includes 0x81, 0x8D, 0x8F, 0x90 and 0x9D, which the code page leaves unassigned; they too must
  // come back unchanged.
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Cp1252, KnownCharacters) {
  EXPECT_EQ(Cp1252ToUtf8("\x80"), "\xE2\x82\xAC");               // euro sign
  EXPECT_EQ(Cp1252ToUtf8("Pel\xE9"), "Pel\xC3\xA9");             // e acute
  EXPECT_EQ(Utf8ToCp1252("\xE2\x80\x9C" "x" "\xE2\x80\x9D"), "\x93x\x94");
  EXPECT_EQ(Utf8ToCp1252("\xE4\xB8\xAD"), "?") << "no byte for it";
  EXPECT_EQ(Utf8ToCp1252("a\xC3"), "a?") << "cut sequence";
}

}  // namespace
}  // namespace fb
