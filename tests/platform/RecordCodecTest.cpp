#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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

// Fields wider than eight bytes are trimmed and compared a word at a time:
// a non-blank byte anywhere in the padding, a NUL among blanks, or a value
// that ends in a blank must give the same bytes as a byte-by-byte trim.
TEST(RecordCodec, UnchangedTextKeepsItsPaddingWhateverItsWidth) {
  using namespace std::string_literals;
  struct Case {
    std::string stored;
    std::string value;
    std::string after;
  };
  const Case cases[] = {
      {"Ab\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"s, "Ab", "Ab\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"s},
      {"Ab \0 \0\0  \0\0\0 \0 \0\0\0  "s, "Ab", "Ab \0 \0\0  \0\0\0 \0 \0\0\0  "s},
      {"Ab\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0x"s, "Ab", "Ab                  "},
      {"Ab\0\0\0\0\0\0\0\0x\0\0\0\0\0\0\0\0\0"s, "Ab", "Ab                  "},
      {"Ab\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"s, "Ab ", "Ab                  "},
      {"\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"s, "", "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"s},
      {"\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0!"s, "", "                "},
      {"  Ab\0\0\0\0\0\0\0\0\0\0\0\0"s, "  Ab", "  Ab\0\0\0\0\0\0\0\0\0\0\0\0"s},
      {"  Ab\0\0\0\0\0\0\0\0\0\0\0\0"s, "Ab", "Ab              "},
      {"Abcdefghijklmnop"s, "Abcdefghijklmnopq", "Abcdefghijklmnop"},
      {"Abcdefghijklmnop"s, "Abcdefghijklmnoz", "Abcdefghijklmnoz"},
      {"Ab\0\0\0"s, "Ab", "Ab\0\0\0"s},
      {"Ab\0\0x"s, "Ab", "Ab   "},
      // Widths that are not whole words: the last word read overlaps the one
      // before it, and the text's own bytes in it are not taken for padding.
      {"Abcdefghi\0"s, "Abcdefghi", "Abcdefghi\0"s},
      {"Abcdefgh\0x"s, "Abcdefgh", "Abcdefgh  "},
      {"Abcdefgh\0\0"s, "Abcdefgh", "Abcdefgh\0\0"s},
      {"Abcdefg\0\0"s, "Abcdefgh", "Abcdefgh "},
      {"Ab\0\0\0\0\0\0x"s, "Ab", "Ab       "},
      {"Ab\0\0\0\0\0x"s, "Ab", "Ab      "},
      {"Ab\0\0\0\0\0\0"s, "Ab", "Ab\0\0\0\0\0\0"s},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes(c.stored.begin(), c.stored.end());
    RecordWriter(bytes).Text(0, static_cast<int>(bytes.size()), c.value);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.after) << "value \"" << c.value << '"';
  }
}

TEST(RecordCodec, TextDropsOnlyTheRightPadding) {
  using namespace std::string_literals;
  const std::pair<std::string, std::string> cases[] = {
      {"  Name\0\0 \0  \0\0\0 \0\0\0 \0\0 \0"s, "  Name"},
      {"Name\0\0\0\0\0\0\0\0\0\0\0\0Z\0\0\0\0\0\0\0"s, "Name\0\0\0\0\0\0\0\0\0\0\0\0Z"s},
      {"Name\0 \0 \0 \0\0"s, "Name"},
      {"ABCDEFGHIJKLMNOP"s, "ABCDEFGHIJKLMNOP"},
      {"\0\0\0\0\0\0\0\0        "s, ""},
  };
  for (const auto& [stored, text] : cases) {
    std::string read;
    RecordReader(std::span(reinterpret_cast<const std::uint8_t*>(stored.data()), stored.size()))
        .Text(0, static_cast<int>(stored.size()), read);
    EXPECT_EQ(read, text);
  }
}

// The trim finds a text's last byte a word at a time and within the word by
// its bits: for every width and every place of the last byte, whichever of
// its bits is the highest padding lacks (0, again 0 beside bit 5, 6 or 7),
// with NUL and blank padding after it and padding and text before it, it
// ends where a trim byte by byte ends, and the padding test agrees with one
// byte by byte.
TEST(RecordCodec, TextEndsWhereATrimByteByByteEnds) {
  const auto isPadding = [](std::uint8_t b) { return b == 0 || b == ' '; };
  for (int width = 0; width <= 26; ++width) {
    for (int last = -1; last < width; ++last) {
      for (const int mark : {0x01, 0x21, 0x40, 0xFF}) {
        for (const std::uint8_t pad : {std::uint8_t{0}, std::uint8_t{' '}}) {
          std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) + 8, 'x');  // past the field: never read
          for (int i = 0; i < width; ++i)
            bytes[static_cast<std::size_t>(i)] = i % 3 == 0 ? pad : static_cast<std::uint8_t>('a' + i % 26);
          for (int i = last + 1; i < width; ++i) bytes[static_cast<std::size_t>(i)] = (i % 2 == 0) ? pad : ' ';
          if (last >= 0) bytes[static_cast<std::size_t>(last)] = static_cast<std::uint8_t>(mark);
          std::size_t expected = static_cast<std::size_t>(width);
          while (expected > 0 && isPadding(bytes[expected - 1])) --expected;
          ASSERT_EQ(TextView(bytes.data(), width).size(), expected) << "width " << width << ", last " << last;
          for (int from = 0; from <= width; ++from) {
            const bool padding = std::all_of(bytes.begin() + from, bytes.begin() + width, isPadding);
            ASSERT_EQ(AllPadding(bytes.data() + from, static_cast<std::size_t>(width - from)), padding)
                << "width " << width << ", from " << from;
          }
        }
      }
    }
  }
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

// Every array kind at an odd offset, as the files place them: read from
// little-endian bytes and written back to the same bytes, its neighbours
// untouched; one reaching past the record is refused before anything of it
// is read.
TEST(RecordCodec, ArraysAtOddOffsetsReadAndWriteTheirBytes) {
  test::ByteImage img(40);
  img.Byte(0, 0x5A).Integer(1, -3).Integer(3, 300).Long(5, -70000).Long(9, 123456789);
  img.Double(13, -0.25).Double(21, 1e9).Byte(29, 0xA5);
  std::array<std::int16_t, 2> integers{};
  std::array<std::int32_t, 2> longs{};
  std::array<double, 2> doubles{};
  const RecordReader reader(img.Bytes());
  reader.Integers(1, integers);
  reader.Longs(5, longs);
  reader.Doubles(13, doubles);
  EXPECT_EQ(integers, (std::array<std::int16_t, 2>{-3, 300}));
  EXPECT_EQ(longs, (std::array<std::int32_t, 2>{-70000, 123456789}));
  EXPECT_EQ(doubles, (std::array<double, 2>{-0.25, 1e9}));

  std::vector<std::uint8_t> out(img.Bytes().begin(), img.Bytes().end());
  std::fill(out.begin() + 1, out.begin() + 29, std::uint8_t{0});
  RecordWriter writer(out);
  writer.Integers(1, integers);
  writer.Longs(5, longs);
  writer.Doubles(13, doubles);
  EXPECT_TRUE(std::equal(out.begin(), out.end(), img.Bytes().begin()));

  std::array<double, 3> tooMany{7, 7, 7};
  EXPECT_THROW(reader.Doubles(21, tooMany), std::out_of_range);
  EXPECT_EQ(tooMany, (std::array<double, 3>{7, 7, 7}));
}

// An array is tested whole before any of it is written, by the writer of any
// length and by the one of a length known while compiling alike.
template <class Writer>
void ExpectArraysPastTheEndRefused() {
  std::array<std::uint8_t, 8> out{};
  Writer writer(out);
  const std::array<std::int16_t, 3> integers{1, 2, 3};
  const std::array<std::int32_t, 2> longs{1, 2};
  const std::array<double, 1> doubles{1.0};
  EXPECT_THROW(writer.Integers(3, integers), std::out_of_range);
  EXPECT_THROW(writer.Longs(1, longs), std::out_of_range);
  EXPECT_THROW(writer.Doubles(1, doubles), std::out_of_range);
  EXPECT_THROW(writer.Integer(7, integers[0]), std::out_of_range);
  EXPECT_THROW(writer.Integers(-1, integers), std::out_of_range);
  EXPECT_EQ(out, (std::array<std::uint8_t, 8>{}));
  // Exactly to the end is inside.
  writer.Integers(2, integers);
  EXPECT_EQ(out, (std::array<std::uint8_t, 8>{0, 0, 1, 0, 2, 0, 3, 0}));
  writer.Doubles(0, doubles);
  EXPECT_EQ(out, (std::array<std::uint8_t, 8>{0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
}

TEST(RecordCodec, WritersRefuseArraysPastTheRecordBeforeWritingAny) {
  ExpectArraysPastTheEndRefused<RecordWriter>();
  ExpectArraysPastTheEndRefused<BasicRecordWriter<8>>();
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
