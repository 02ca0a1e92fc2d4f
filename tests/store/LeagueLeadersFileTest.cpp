/*
 * Checks how the league leaders table is laid out, read and written back. The layout tests work in
 * memory through DecodeRecord and EncodeRecord, while the LeagueLeadersFolder tests go through a
 * FolderSession on a temporary folder. There a read fills the caller's table in place, a staged
 * table waits in the session, and Commit puts it on disk. Several tests fill the table with stale
 * values before reading, because a read has to replace whatever was there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/FolderSession.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "store/LeagueLeadersFile.h"
#include "support/ByteImage.h"
#include "support/RecordLayout.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Truncates first, so a shorter file put over a longer one leaves no old tail behind.
void Put(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Turns a failed read into empty bytes, so a caller that must tell the two apart has to check the
// size as well.
Bytes Get(const fs::path& path) { return ReadWholeFile(path, test::kAnyTestFileLength).value_or(Bytes{}); }

// Converts the element number to an unsigned array index. Category 6 place 1, for example, is 6 +
// 31 * 1 = 37.
std::size_t LeagueLeadersFileTestAt(int category, int place) {
  return static_cast<std::size_t>(LeagueLeadersRecord::Element(category, place));
}

TEST(LeagueLeadersFile, TablesLieBackToBackFromTheMarkerToByte11254) {
  struct Table {
    int offset;
    FieldKind kind;
    int width;
  };
  const auto layout = ProbeLayout<LeagueLeadersRecord>();
  // Each start follows from the table before it, with 341 elements apiece: 1 + 341 * 25 = 8526,
  // 8526 + 341 * 3 = 9549, and so on to 10572 + 341 * 2 = 11254.
  for (const Table& t : std::vector<Table>{{1, FieldKind::Text, 25},
                                           {8526, FieldKind::Text, 3},
                                           {9549, FieldKind::Integer, 2},
                                           {10231, FieldKind::Byte, 1},
                                           {10572, FieldKind::Integer, 2}}) {
    // Element 1 exposes a wrong stride and the last element a wrong count; element 0 alone would
    // show neither.
    for (int element : {0, 1, kLeaderElements - 1}) {
      const FieldSpan* f = layout.At(t.offset + element * t.width);
      ASSERT_NE(f, nullptr) << t.offset << " element " << element;
      EXPECT_EQ(f->kind, t.kind) << t.offset;
      EXPECT_EQ(f->width, t.width) << t.offset;
    }
  }
  // Walks the fields in order of offset and expects each to start where the last one ended, so
  // both a gap and an overlap fail here.
  int next = 0;
  for (const auto& f : test::SortedFields(layout)) {
    EXPECT_EQ(f.offset, next);
    next = f.offset + f.width;
  }
  EXPECT_EQ(next, 11254);
  EXPECT_EQ(LeagueLeadersRecord::kLength, 30000);
}

TEST(LeagueLeadersFile, AnElementLiesAtItsCategoryPlusThirtyOneTimesItsPlace) {
  // Category 3 place 2 is element 65; category 30 place 10 the last, 340.
  test::ByteImage img(LeagueLeadersRecord::kLength);
  img.Byte(0, 99);
  img.Text(1 + 65 * 25, 25, "Pat Runner").Text(8526 + 65 * 3, 3, "ABC");
  // The negative value shows that the two-byte integers are read as signed.
  img.Integer(9549 + 65 * 2, -12).Byte(10231 + 65, 44).Integer(10572 + 65 * 2, 191);
  img.Text(1 + 340 * 25, 25, "Last Entry").Integer(9549 + 340 * 2, 1583);
  img.Byte(20000, 0x5A);  // past the tables, carried along

  const auto record = std::make_unique<LeagueLeadersRecord>(DecodeRecord<LeagueLeadersRecord>(img.Bytes()));
  EXPECT_EQ(record->Marker, kLeagueLeadersMarker);
  EXPECT_EQ(record->Names[LeagueLeadersFileTestAt(3, 2)], "Pat Runner");
  EXPECT_EQ(record->TeamAbbreviations[LeagueLeadersFileTestAt(3, 2)], "ABC");
  EXPECT_EQ(record->Values[LeagueLeadersFileTestAt(3, 2)], -12);
  EXPECT_EQ(record->Slots[LeagueLeadersFileTestAt(3, 2)], 44);
  EXPECT_EQ(record->TeamNumbers[LeagueLeadersFileTestAt(3, 2)], 191);
  EXPECT_EQ(record->Names[LeagueLeadersFileTestAt(30, 10)], "Last Entry");
  EXPECT_EQ(record->Values[LeagueLeadersFileTestAt(30, 10)], 1583);

  // Encoding has to reproduce the whole image, including byte 20000, which belongs to no table and
  // survives only because the record keeps it.
  const auto bytes = EncodeRecord(*record);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), img.Bytes());
}

// Gives each test its own temporary folder and a default-made table. The file itself is not
// created, so a test that needs one puts it there first.
class LeagueLeadersFolder : public ::testing::Test {
 protected:
  fs::path File() const { return folder_.Path() / std::string(kLeagueLeadersFileName); }
  test::TempFolder folder_;
  std::unique_ptr<LeagueLeadersRecord> record_ = std::make_unique<LeagueLeadersRecord>();
};

TEST_F(LeagueLeadersFolder, AMissingOrShortFileReadsAsAnUnmarkedTable) {
  // The short file's marker would say "initialised" but the table behind it
  // is not all there.
  // Every field of the table it is read into is stale, and comes out as in
  // a table made afresh.
  const auto fresh = std::make_unique<LeagueLeadersRecord>();
  // Empty bytes stand for no file at all. That case has to come first, because the second pass
  // leaves its 5000-byte file in the folder.
  for (const Bytes& file : {Bytes{}, test::ByteImage(5000).Byte(0, 99).Text(1, 25, "Cut Short").Bytes()}) {
    if (!file.empty()) Put(File(), file);
    record_->stored.fill(0x5A);
    record_->Marker = kLeagueLeadersMarker;
    record_->Names.fill("Stale Name");
    // At 46 characters this is longer than the 25-byte field and than the usual in-object string
    // buffer, so the read also has to clear a name that owns heap storage.
    record_->Names[LeagueLeadersFileTestAt(0, 1)] = "A stale name too long to be kept in its string";
    record_->TeamAbbreviations.fill("STL");
    record_->Values.fill(-7);
    record_->Slots.fill(9);
    record_->TeamNumbers.fill(33);
    FolderSession season(folder_.Path());
    // A missing or short file counts as a successful read. Callers learn that the table is
    // unusable from its marker, not from the result.
    ASSERT_TRUE(ReadLeagueLeaders(season, *record_));
    EXPECT_NE(record_->Marker, kLeagueLeadersMarker) << file.size();
    EXPECT_EQ(record_->Names[LeagueLeadersFileTestAt(0, 1)], "") << file.size();
    EXPECT_TRUE(record_->stored == fresh->stored) << file.size();
    EXPECT_EQ(record_->Marker, fresh->Marker) << file.size();
    EXPECT_TRUE(record_->Names == fresh->Names) << file.size();
    EXPECT_TRUE(record_->TeamAbbreviations == fresh->TeamAbbreviations) << file.size();
    EXPECT_TRUE(record_->Values == fresh->Values) << file.size();
    EXPECT_TRUE(record_->Slots == fresh->Slots) << file.size();
    EXPECT_TRUE(record_->TeamNumbers == fresh->TeamNumbers) << file.size();
  }
}

TEST_F(LeagueLeadersFolder, AFileThatCannotBeReadLeavesTheTable) {
  // The entry exists but cannot be opened, which sets it apart from a missing file: the read
  // reports failure and must not reset the table.
  fs::create_symlink(File(), File());  // a loop: opening it fails
  record_->Names[LeagueLeadersFileTestAt(0, 1)] = "Kept";
  FolderSession season(folder_.Path());
  EXPECT_FALSE(ReadLeagueLeaders(season, *record_));
  EXPECT_EQ(record_->Names[LeagueLeadersFileTestAt(0, 1)], "Kept");
}

TEST_F(LeagueLeadersFolder, StagingWritesRecordOneInPlaceAndKeepsTheLaterBytes) {
  Bytes old(40000, 0);
  old[0] = 99;
  old[25000] = 0x11;  // unused bytes of record 1
  old[35000] = 0x22;  // beyond record 1
  Put(File(), old);
  {
    FolderSession season(folder_.Path());
    // Reading before staging matters: the table then holds the old file's contents, and only the
    // two entries changed below differ from them.
    ASSERT_TRUE(ReadLeagueLeaders(season, *record_));
    EXPECT_EQ(record_->Marker, kLeagueLeadersMarker);
    record_->Names[LeagueLeadersFileTestAt(6, 1)] = "Lee Thrower";
    record_->Values[LeagueLeadersFileTestAt(6, 1)] = 4100;
    StageLeagueLeaders(season, *record_);
    EXPECT_EQ(Get(File()), old) << "nothing reaches the disk before the commit";
    season.Commit();
  }
  const Bytes now = Get(File());
  // The file stays at 40000 bytes although the record is 30000 long, so the commit neither cuts it
  // to the record nor extends it.
  ASSERT_EQ(now.size(), old.size());
  EXPECT_EQ(now[25000], 0x11);
  EXPECT_EQ(now[35000], 0x22);
  // Element 37 starts at 1 + 37 * 25 = 926 and ends before 951. The 11 letters of the name are
  // followed by 14 blanks to fill the 25 bytes.
  EXPECT_EQ(std::string(now.begin() + 1 + 6 * 25 + 31 * 25, now.begin() + 1 + 7 * 25 + 31 * 25),
            "Lee Thrower" + std::string(14, ' '));

  // A new table and a new session make sure that the values come from the disk and not from what
  // was staged.
  auto again = std::make_unique<LeagueLeadersRecord>();
  FolderSession season(folder_.Path());
  ASSERT_TRUE(ReadLeagueLeaders(season, *again));
  EXPECT_EQ(again->Names[LeagueLeadersFileTestAt(6, 1)], "Lee Thrower");
  EXPECT_EQ(again->Values[LeagueLeadersFileTestAt(6, 1)], 4100);
}

// The table is read over where it is kept: every field, and the record's
// bytes, come out as a read into a fresh table gives them, whatever the
// table held before.
TEST_F(LeagueLeadersFolder, AReadOverAFilledTableGivesWhatAFreshReadGives) {
  Bytes file(LeagueLeadersRecord::kLength, 0);
  // The bytes run from 'A' to 'W' and repeat after 23, which divides none of the field widths, so
  // neighbouring elements differ and none is blank or zero.
  for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<std::uint8_t>('A' + i % 23);
  file[0] = kLeagueLeadersMarker;
  Put(File(), file);
  auto fresh = std::make_unique<LeagueLeadersRecord>();
  auto stale = std::make_unique<LeagueLeadersRecord>();
  stale->stored.fill(0x5A);
  stale->Names.fill("Stale Name");
  stale->TeamAbbreviations.fill("STL");
  stale->Values.fill(-7);
  stale->Slots.fill(9);
  stale->TeamNumbers.fill(33);
  FolderSession season(folder_.Path());
  ASSERT_TRUE(ReadLeagueLeaders(season, *fresh));
  ASSERT_TRUE(ReadLeagueLeaders(season, *stale));
  EXPECT_TRUE(stale->stored == fresh->stored);
  EXPECT_EQ(stale->Marker, fresh->Marker);
  EXPECT_TRUE(stale->Names == fresh->Names);
  EXPECT_TRUE(stale->TeamAbbreviations == fresh->TeamAbbreviations);
  EXPECT_TRUE(stale->Values == fresh->Values);
  EXPECT_TRUE(stale->Slots == fresh->Slots);
  EXPECT_TRUE(stale->TeamNumbers == fresh->TeamNumbers);
  // Comparing with the file itself catches a fault that both reads share, which the comparisons of
  // the two tables would miss.
  EXPECT_TRUE(std::equal(fresh->stored.begin(), fresh->stored.end(), file.begin()));
}

}  // namespace
}  // namespace fb
