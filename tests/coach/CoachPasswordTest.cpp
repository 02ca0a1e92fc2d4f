/*
 * Follows a coach's password from clear text to a salted hash, both in the record's fields and in
 * its encoded bytes. Sealing or setting a password fills the hash part, blanks the text and turns
 * the lock on; checking works from the hash part alone, also after the record has been encoded and
 * decoded; clearing empties the hash part and turns the lock off. Entries are trimmed, and their
 * case counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "coach/CoachPassword.h"
#include "platform/RecordCodec.h"
#include "support/ByteImage.h"

namespace fb {
namespace {

// The stored count is what a check uses, so a small one keeps the tests fast
// without changing what they prove.
constexpr std::uint32_t kTestIterations = 1000;

// Where the record keeps the password on disk.
constexpr int kTextOffset = 973;
// These offsets are spelled out here so that a shifted field in the record shows up. The text
// fills 973 to 984, the salt 991 to 1006 and the digest 1007 to 1038.
constexpr int kFlagOffset = 985;
constexpr int kPasswordHashOffset = 986;
constexpr int kPasswordSaltOffset = 991;
constexpr int kPasswordDigestOffset = 1007;
constexpr int kPasswordLayoutEnd = 1039;

// A coach record as an older version wrote it: the password in clear, with
// a recognisable pattern in the bytes past the hash layout.
CoachRecord OldClearTextRecord(std::string_view password) {
  test::ByteImage image(CoachRecord::kLength);
  image.Fill(0, 973, 0x11)
      .Text(kTextOffset, 12, password)
      .Byte(kFlagOffset, 1)
      .Fill(kPasswordLayoutEnd, 1370 - kPasswordLayoutEnd, 0x5C);
  return DecodeRecord<CoachRecord>(image.Bytes());
}

// Searches the whole encoded record, so a password left in any field is found, not just one left
// in its own.
bool Contains(const std::array<std::uint8_t, CoachRecord::kLength>& bytes, std::string_view text) {
  return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

TEST(CoachPassword, OldClearTextRecordIsConvertedOnLoadAndSavedBlank) {
  CoachRecord record = OldClearTextRecord("Tr1cky pw");
  ASSERT_EQ(record.lockPassword, "Tr1cky pw");

  EXPECT_TRUE(SealCoachPassword(record, kTestIterations));
  EXPECT_TRUE(record.lockPassword.empty());
  EXPECT_EQ(record.lockFlag, 1);
  // The second call must return false and leave the hash alone; hashing the now blank text would
  // lock the coach out with his own password.
  EXPECT_FALSE(SealCoachPassword(record, kTestIterations)) << "a sealed record needs no second conversion";

  const auto saved = EncodeRecord(record);
  for (int i = kTextOffset; i < kTextOffset + 12; ++i) EXPECT_EQ(saved[static_cast<std::size_t>(i)], ' ') << i;
  EXPECT_FALSE(Contains(saved, "Tr1cky"));
  EXPECT_EQ(saved[kPasswordHashOffset], CoachRecord::kPasswordHashMarker);
  // The settings before the password and the bytes after the hash are untouched.
  EXPECT_TRUE(std::all_of(saved.begin(), saved.begin() + 973, [](std::uint8_t b) { return b == 0x11; }));
  EXPECT_TRUE(
      std::all_of(saved.begin() + kPasswordLayoutEnd, saved.begin() + 1370, [](std::uint8_t b) { return b == 0x5C; }));

  const CoachRecord reloaded = DecodeRecord<CoachRecord>(saved);
  EXPECT_TRUE(CheckCoachPassword(reloaded, "Tr1cky pw"));
  // Spaces around the entry are dropped before the check, while the space inside it still counts.
  EXPECT_TRUE(CheckCoachPassword(reloaded, "  Tr1cky pw "));
  EXPECT_FALSE(CheckCoachPassword(reloaded, "tr1cky pw"));
  EXPECT_FALSE(CheckCoachPassword(reloaded, "Tr1cky"));
  EXPECT_FALSE(CheckCoachPassword(reloaded, ""));
}

TEST(CoachPassword, SetStoresOnlyTheHashAndChecksRightAndWrong) {
  CoachRecord record;
  ASSERT_TRUE(SetCoachPassword(record, " open sesame ", kTestIterations));
  EXPECT_EQ(record.lockFlag, 1);
  EXPECT_TRUE(record.lockPassword.empty());
  EXPECT_FALSE(Contains(EncodeRecord(record), "sesame"));
  EXPECT_TRUE(CheckCoachPassword(record, "open sesame"));
  EXPECT_FALSE(CheckCoachPassword(record, "open sesam"));
  EXPECT_FALSE(CheckCoachPassword(record, "Open sesame"));
}

TEST(CoachPassword, SamePasswordGivesDifferentHashesInTwoRecords) {
  CoachRecord a;
  CoachRecord b;
  ASSERT_TRUE(SetCoachPassword(a, "samepass", kTestIterations));
  ASSERT_TRUE(SetCoachPassword(b, "samepass", kTestIterations));
  const auto bytesA = EncodeRecord(a);
  const auto bytesB = EncodeRecord(b);
  EXPECT_FALSE(std::equal(bytesA.begin() + kPasswordSaltOffset, bytesA.begin() + kPasswordLayoutEnd,
                          bytesB.begin() + kPasswordSaltOffset));
  // Compared separately from the salt: two different salts alone would already satisfy the check
  // above, even with equal digests.
  EXPECT_FALSE(std::equal(bytesA.begin() + kPasswordDigestOffset, bytesA.begin() + kPasswordLayoutEnd,
                          bytesB.begin() + kPasswordDigestOffset));
  EXPECT_TRUE(CheckCoachPassword(a, "samepass"));
  EXPECT_TRUE(CheckCoachPassword(b, "samepass"));
}

// Only the stored password is cut to the 12 characters of the old text field. The entry is not cut
// when checked, so the full 16 characters no longer match.
TEST(CoachPassword, LongEntryIsKeptAsItsFirstTwelveCharacters) {
  CoachRecord record;
  ASSERT_TRUE(SetCoachPassword(record, "abcdefghijklmnop", kTestIterations));
  EXPECT_TRUE(CheckCoachPassword(record, "abcdefghijkl"));
  EXPECT_FALSE(CheckCoachPassword(record, "abcdefghijklmnop"));
}

TEST(CoachPassword, ClearingLeavesAnEmptyPasswordAndTheLockOff) {
  CoachRecord record;
  ASSERT_TRUE(SetCoachPassword(record, "secret", kTestIterations));
  ClearCoachPassword(record);
  EXPECT_EQ(record.lockFlag, 0);
  // A cleared record accepts an empty entry, and blanks count as empty after trimming; it does not
  // accept everything.
  EXPECT_TRUE(CheckCoachPassword(record, ""));
  EXPECT_TRUE(CheckCoachPassword(record, "   "));
  EXPECT_FALSE(CheckCoachPassword(record, "secret"));
  const auto bytes = EncodeRecord(record);
  EXPECT_TRUE(std::all_of(bytes.begin() + kPasswordHashOffset, bytes.begin() + kPasswordLayoutEnd,
                          [](std::uint8_t b) { return b == 0; }));
}

// A count of 0 or below must refuse even the right password instead of running a hash with no
// rounds.
TEST(CoachPassword, DamagedIterationCountAcceptsNoEntry) {
  CoachRecord record;
  ASSERT_TRUE(SetCoachPassword(record, "secret", kTestIterations));
  for (std::int32_t count : {0, -1}) {
    record.passwordIterations = count;
    EXPECT_FALSE(CheckCoachPassword(record, "secret")) << "iteration count " << count;
  }
}

}  // namespace
}  // namespace fb
