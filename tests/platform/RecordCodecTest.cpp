#include <gtest/gtest.h>

#include "platform/OneBased.h"
#include "platform/RecordCodec.h"
#include "support/ByteImage.h"

namespace fb {
namespace {

// A small record with one field of each kind; the real record types follow
// the same pattern.
struct SampleRecord {
  static constexpr int kLength = 40;
  static constexpr int kBytesUsed = 33;
  std::array<std::uint8_t, kLength> stored{};

  std::uint8_t flag = 0;
  std::int16_t year = 0;
  std::int32_t salary = 0;
  float weight = 0;
  double average = 0;
  std::string name;
  std::array<std::int16_t, 2> pair{};

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    io.Byte(0, r.flag);
    io.Integer(1, r.year);
    io.Long(3, r.salary);
    io.Single(7, r.weight);
    io.Double(11, r.average);
    io.Text(19, 10, r.name);
    io.Integers(29, r.pair);
  }
};

TEST(RecordCodec, ReadsFieldsAtTheirOffsetsAndWritesTheSameBytes) {
  test::ByteImage img(SampleRecord::kLength);
  img.Byte(0, 99)
      .Integer(1, -2006)
      .Long(3, 32000)
      .Double(11, 4.08)
      .Text(19, 10, "Smith,Al")
      .Integer(29, 7)
      .Integer(31, -1);
  img.Byte(35, 0xAB);  // an unused byte must survive
  float w = 1.5F;
  std::memcpy(&img.Bytes()[7], &w, 4);

  const auto r = DecodeRecord<SampleRecord>(img.Bytes());
  EXPECT_EQ(r.flag, 99);
  EXPECT_EQ(r.year, -2006);
  EXPECT_EQ(r.salary, 32000);
  EXPECT_FLOAT_EQ(r.weight, 1.5F);
  EXPECT_DOUBLE_EQ(r.average, 4.08);
  EXPECT_EQ(r.name, "Smith,Al");
  EXPECT_EQ(r.pair[0], 7);
  EXPECT_EQ(r.pair[1], -1);

  const auto out = EncodeRecord(r);
  EXPECT_TRUE(std::equal(out.begin(), out.end(), img.Bytes().begin()));
}

TEST(RecordCodec, ShortInputReadsAsZerosAndNulPaddedTextRoundTrips) {
  std::vector<std::uint8_t> shortBytes(5, 0);
  shortBytes[0] = 1;
  const auto r = DecodeRecord<SampleRecord>(shortBytes);
  EXPECT_EQ(r.flag, 1);
  EXPECT_EQ(r.name, "");
  const auto out = EncodeRecord(r);
  EXPECT_EQ(out[19], 0) << "an unchanged empty text keeps its zero bytes";
}

TEST(RecordCodec, ChangedTextIsBlankPaddedAndCut) {
  SampleRecord r{};
  r.name = "Abcdefghijklmno";
  auto out = EncodeRecord(r);
  EXPECT_EQ(std::string(out.begin() + 19, out.begin() + 29), "Abcdefghij");
  r.name = "Ab";
  out = EncodeRecord(r);
  EXPECT_EQ(std::string(out.begin() + 19, out.begin() + 29), "Ab        ");
}

TEST(RecordCodec, AOneBasedTableBindsElementZeroToo) {
  // How the program numbers a table must not change the bytes on disk.
  test::ByteImage img(6);
  img.Integer(0, 5).Integer(2, 6).Integer(4, 7);
  OneBased<std::int16_t, 2> table{};
  RecordReader(img.Bytes()).Integers(0, table);
  EXPECT_EQ(*table.begin(), 5);
  EXPECT_EQ(table[1], 6);
  EXPECT_EQ(table[2], 7);

  std::array<std::uint8_t, 6> out{};
  RecordWriter writer(out);
  writer.Integers(0, table);
  EXPECT_TRUE(std::equal(out.begin(), out.end(), img.Bytes().begin()));
}

TEST(RecordCodec, ProbeListsTheLayout) {
  const auto probe = ProbeLayout<SampleRecord>();
  ASSERT_NE(probe.At(19), nullptr);
  EXPECT_EQ(probe.At(19)->kind, FieldKind::Text);
  EXPECT_EQ(probe.At(19)->width, 10);
  EXPECT_EQ(probe.Fields().size(), 8u);
}

}  // namespace
}  // namespace fb
