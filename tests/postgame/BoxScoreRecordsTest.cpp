/*
 * Pins down the byte layout of the box score file's records, since a file can only be read back if
 * no field moves. One typed test runs over six record types and checks their field bounds and a
 * byte-for-byte round trip; the plain tests then compare record lengths and field positions with
 * literal numbers. The literals are written out here on purpose: a changed constant or field in
 * the record definitions fails a test instead of moving both sides together.
 */
#include <gtest/gtest.h>

#include <random>

#include "postgame/BoxScoreRecords.h"
#include "support/RecordLayout.h"

namespace fb {
namespace {

// The fixture holds no state; it only carries the record type into the typed test as TypeParam. A
// new record type is covered once it is added to the list below.
template <class R>
class BoxRecordTest : public ::testing::Test {};

using BoxRecords =
    ::testing::Types<BoxHeader, BoxTeamLine, BoxGameState, PlayerGameRecord, BoxSummary, BoxDriveGridRow>;
TYPED_TEST_SUITE(BoxRecordTest, BoxRecords);

TYPED_TEST(BoxRecordTest, FieldsStayInsideTheBytesTheRecordUsesAndRoundTripByteExact) {
  test::ExpectSoundLayout<TypeParam>();
  // The seed is fixed and the mt19937 sequence is laid down by the C++ standard, so a failure
  // comes back with the same bytes on the next run.
  std::mt19937 draw(7);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(TypeParam::kLength));
  // The cast keeps the low eight bits of a draw. Arbitrary bytes also reach places where tidy
  // sample values would be zero, so a byte lost or changed on the round trip shows up.
  for (auto& b : bytes) b = static_cast<std::uint8_t>(draw());
  test::ExpectByteExact<TypeParam>(bytes);
}

TEST(BoxRecordLayout, LengthsAndBytesUsedAreTheFileRegions) {
  EXPECT_EQ(BoxHeader::kLength, 100);
  EXPECT_EQ(BoxTeamLine::kLength, 100);
  EXPECT_EQ(BoxGameState::kLength, 100);
  EXPECT_EQ(PlayerGameRecord::kLength, 250);
  // Length and bytes used differ where a record ends in filler: 250 - 232 leaves 18 bytes here,
  // and 10000 - 9403 leaves 597 in the summary.
  EXPECT_EQ(PlayerGameRecord::kBytesUsed, 232);
  EXPECT_EQ(BoxSummary::kLength, 10000);
  EXPECT_EQ(BoxSummary::kBytesUsed, 9403);
  EXPECT_EQ(BoxDriveGridRow::kLength, 100);
  // The drive grid is the last region of the file, so its start plus all its rows of 100 bytes
  // must come to exactly the file's length.
  EXPECT_EQ(static_cast<std::size_t>(kBoxDriveGridRowCount * BoxDriveGridRow::kLength) + kBoxDriveGridAt,
            kBoxScoreFileLength);
}

TEST(BoxRecordLayout, DocumentedOffsets) {
  using K = FieldKind;
  // An entry is offset, kind and length in bytes, with offsets counted from 0. The doubles at 82
  // and 90 lie back to back, and the text at 99 fills the last of the 100 bytes.
  test::ExpectFields<BoxHeader>({{0, K::Text, 20},
                                 {20, K::Text, 15},
                                 {36, K::Integer, 2},
                                 {57, K::Byte, 1},
                                 {62, K::Text, 9},
                                 {72, K::Text, 8},
                                 {82, K::Double, 8},
                                 {90, K::Double, 8},
                                 {99, K::Text, 1}});
  // Fields are packed without alignment: the four-byte Long starts at the odd offset 51 and the
  // next Byte follows directly at 55.
  test::ExpectFields<BoxTeamLine>({{2, K::Byte, 1},
                                   {7, K::Text, 1},
                                   {10, K::Integer, 2},
                                   {15, K::Integer, 2},
                                   {25, K::Integer, 2},
                                   {46, K::Byte, 1},
                                   {50, K::Byte, 1},
                                   {51, K::Long, 4},
                                   {55, K::Byte, 1},
                                   {58, K::Text, 40},
                                   {99, K::Byte, 1}});
  test::ExpectFields<BoxGameState>({{1, K::Text, 1},
                                    {2, K::Text, 1},
                                    {7, K::Byte, 1},
                                    {26, K::Integer, 2},
                                    {36, K::Double, 8},
                                    {51, K::Byte, 1},
                                    {58, K::Text, 6},
                                    {64, K::Text, 12},
                                    {76, K::Text, 12},
                                    {91, K::Byte, 1},
                                    {92, K::Integer, 2},
                                    {96, K::Byte, 1},
                                    {99, K::Byte, 1}});
  // Two-byte integers stand at odd offsets too, as at 199 and 201, so fields must be found by
  // offset and not by the layout a compiler would give a struct.
  test::ExpectFields<PlayerGameRecord>({{2, K::Integer, 2},
                                        {22, K::Byte, 1},
                                        {142, K::Integer, 2},
                                        {172, K::Byte, 1},
                                        {186, K::Integer, 2},
                                        {199, K::Integer, 2},
                                        {201, K::Integer, 2},
                                        {207, K::Integer, 2},
                                        {211, K::Byte, 1},
                                        {214, K::Byte, 1}});
  // Offsets here build on one another. From 6739 a Byte, 15 and 40 characters and another Byte
  // lead to 6796, so one wrong length would shift whatever follows it.
  test::ExpectFields<BoxSummary>({{0, K::Byte, 1},
                                  {3, K::Text, 40},
                                  {2403, K::Text, 55},
                                  {4458, K::Byte, 1},
                                  {4459, K::Text, 40},
                                  {4950, K::Integer, 2},
                                  {5105, K::Byte, 1},
                                  {5406, K::Text, 12},
                                  {5418, K::Byte, 1},
                                  {5419, K::Text, 30},
                                  {6079, K::Text, 30},
                                  {6739, K::Byte, 1},
                                  {6740, K::Text, 15},
                                  {6755, K::Text, 40},
                                  {6795, K::Byte, 1},
                                  {6796, K::Text, 70},
                                  {8896, K::Byte, 1},
                                  {8902, K::Byte, 1}});
  // The text at 94 is 6 long and ends at 100, the row's full length, so a longer text would run
  // into the next row.
  test::ExpectFields<BoxDriveGridRow>(
      {{0, K::Text, 5}, {17, K::Text, 25}, {42, K::Text, 3}, {66, K::Text, 7}, {94, K::Text, 6}});
}

}  // namespace
}  // namespace fb
