/*
 * Checks how roster files are read, written and updated in place, against byte images laid out by
 * hand. Tests put known bytes at record offsets, run the store functions in a temporary folder,
 * then compare decoded fields or the raw bytes left on disk. A roster is 600 records of 100 bytes:
 * seven for each slot from 1 to 75, then one profile a slot from record 526. The older layout has
 * three records a slot but the same profile places, so writing seven records over it means
 * converting the whole file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <random>
#include <vector>

#include "platform/RecordFile.h"
#include "store/RosterFile.h"
#include "store/RosterSeasonLines.h"
#include "support/ByteImage.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

using test::ByteImage;
using test::TempFolder;

constexpr int kOldFormat = 0;
constexpr std::size_t kRosterBytes = 600 * 100;

// Record numbers count from 1 and offsets from 0, so record 15 at offset 10 is byte 14 * 100 + 10
// = 1410. Passing the record after the last one wanted gives the exclusive end of a range.
std::size_t RosterFileTestAt(int recordNumber, int offset = 0) {
  return static_cast<std::size_t>(recordNumber - 1) * 100 + offset;
}

void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  // The stream is a temporary, so it is flushed and closed at the end of this statement and a read
  // on the next line sees the complete file. An existing file is truncated first.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> FileBytes(const fs::path& path) {
  return ReadWholeFile(path, test::kAnyTestFileLength).value();
}

TEST(RosterFile, NamesAndRecordNumbers) {
  EXPECT_EQ(RosterFileName(7), "FB3.7");
  EXPECT_EQ(RosterFileName(193), "FB3.193");
  EXPECT_THROW(RosterFileName(0), std::out_of_range);
  EXPECT_THROW(RosterFileName(194), std::out_of_range);

  struct Case {
    int slot, k, format, record;
  };
  // Seven-record numbering is 7 * (slot - 1) + k + 1, so slot 75 with k 6 gives 518 + 7 = 525. The
  // old numbering is 3 * (slot - 1) + k + 1, so slot 75 with k 2 gives 222 + 3 = 225. The last
  // case asks for a fourth record, which the old format does not have: the answer is 0, not an
  // exception, and must not be turned into an offset.
  for (const auto& c : {Case{1, 0, 2004, 1}, Case{1, 6, 2004, 7}, Case{2, 0, 2004, 8}, Case{75, 6, 2004, 525},
                        Case{1, 0, kOldFormat, 1}, Case{2, 2, kOldFormat, 6}, Case{75, 0, kOldFormat, 223},
                        Case{75, 2, 2003, 225}, Case{5, 3, kOldFormat, 0}})
    EXPECT_EQ(RosterRecordNumber(c.slot, c.k, c.format), c.record) << c.slot << "/" << c.k << "/" << c.format;
  EXPECT_EQ(ProfileRecordNumber(1), 526);
  EXPECT_EQ(ProfileRecordNumber(75), 600);
  for (int bad : {0, 76, -1}) {
    EXPECT_THROW(ProfileRecordNumber(bad), std::out_of_range);
    EXPECT_THROW(RosterRecordNumber(bad, 0, 2004), std::out_of_range);
  }
  // k ends at 6. One more would give record 8, which is already the first record of slot 2.
  EXPECT_THROW(RosterRecordNumber(1, 7, 2004), std::out_of_range);
}

TEST(RosterFile, ReadsOneSlotFromHandWrittenRecords) {
  TempFolder dir;
  ByteImage img(kRosterBytes);
  // Slot 3: records 15..21 and profile 528; the file is found in any case.
  img.Text(RosterFileTestAt(15, 10), 20, "Motley,Marion")
      .Byte(RosterFileTestAt(15, 2), 4)
      .Byte(RosterFileTestAt(16, 0), 12)
      .Byte(RosterFileTestAt(17, 0), 9);
  // One marked byte in each remaining record shows which struct it feeds: 18 lineStats, 19
  // playKindStats, 20 ratings, 21 depth. Offset 99 is the last byte of record 19, so a table cut
  // short would lose it.
  img.Byte(RosterFileTestAt(18, 90), 2)
      .Byte(RosterFileTestAt(19, 99), 7)
      .Byte(RosterFileTestAt(20, 59), 1)
      .Byte(RosterFileTestAt(21, 5), kSalaryMarker);
  img.Byte(RosterFileTestAt(528, 0), kProfileMarker).Text(RosterFileTestAt(528, 1), 30, "Nevada");
  WriteFile(dir / "fb3.4", img.Bytes());

  const auto b = ReadPlayerBlock(dir.Path(), 4, 3, kSevenRecordRosterFormat);
  EXPECT_EQ(b.player.fullName, "Motley,Marion");
  EXPECT_EQ(b.player.teamNumber, 4);
  EXPECT_EQ(b.realSeason.games, 12);
  EXPECT_EQ(b.replaySeason.games, 9);
  EXPECT_EQ(b.lineStats.badRuns, 2);
  EXPECT_EQ(b.playKindStats.byteTables[5][9], 7);
  EXPECT_EQ(b.ratings.offenseFormationSlots[0], 1);
  EXPECT_EQ(b.depth.salaryMarker, kSalaryMarker);
  EXPECT_EQ(b.profile.college, "Nevada");
  // Slot 76 would start at 7 * 76 - 6 = 526, the first profile, so it has to be refused rather
  // than read.
  EXPECT_THROW(ReadPlayerBlock(dir.Path(), 4, 76, kSevenRecordRosterFormat), std::out_of_range);
}

TEST(RosterFile, SlotPastTheEndOfAShortOrMissingFileReadsAsZeros) {
  TempFolder dir;
  // 700 bytes hold the seven records of slot 1 and nothing else. Slot 75 starts at byte 51800 and
  // its profile at 59900, both past the end.
  ByteImage first(700);
  first.Text(10, 20, "Only,One").Byte(2, 1);
  WriteFile(dir / "FB3.1", first.Bytes());

  for (int team : {1, 2}) {
    const auto b = ReadPlayerBlock(dir.Path(), team, 75, kSevenRecordRosterFormat);
    // Prefilled with 0xFF so that a byte the encoder skips shows up. Text fields count too: a name
    // read from zeros goes back as zeros, not as the spaces that pad a name set in memory.
    std::vector<std::uint8_t> seven(kPlayerBlockBytes, 0xFF), profile(kPlayerRecordLength, 0xFF);
    EncodePlayerBlock(b, seven, profile);
    EXPECT_TRUE(std::all_of(seven.begin(), seven.end(), [](auto v) { return v == 0; })) << team;
    EXPECT_TRUE(std::all_of(profile.begin(), profile.end(), [](auto v) { return v == 0; })) << team;
  }
  EXPECT_FALSE(fs::exists(dir / "FB3.2")) << "reading never creates a roster";
}

TEST(RosterFile, WholeRosterReadAndWrittenIsByteExact) {
  TempFolder dir;
  ByteImage img(kRosterBytes);
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    const int first = 7 * p - 6;
    img.Byte(RosterFileTestAt(first, 0), static_cast<unsigned>(p))
        .Text(RosterFileTestAt(first, 10), 20, "Player," + std::to_string(p));
    // These bytes, and the 0xE2 run in the profile, are not checked by field below. Only the
    // whole-file comparison at the end catches a block that fails to carry them.
    img.Byte(RosterFileTestAt(first, 3), 0xE0)
        .Byte(RosterFileTestAt(first + 5, 34), 0xE1)
        .Text(RosterFileTestAt(first + 6, 99), 1, "?");
    img.Byte(RosterFileTestAt(first + 1, 91), 100)
        .Integer(RosterFileTestAt(first + 2, 6), -p)
        .Byte(RosterFileTestAt(first + 4, 50), 3);
    img.Integer(RosterFileTestAt(525 + p, 33), 180 + p).Fill(RosterFileTestAt(525 + p, 71), 29, 0xE2);
  }
  WriteFile(dir / "FB3.12", img.Bytes());

  auto roster = std::make_unique<RosterBlocks>();
  ReadRoster(dir.Path(), 12, kSevenRecordRosterFormat, *roster);
  EXPECT_EQ((*roster)[1].player.fullName, "Player,1");
  EXPECT_EQ((*roster)[75].player.uniformNumber, 75);
  EXPECT_EQ((*roster)[40].replaySeason.rushingYards, -40);
  EXPECT_EQ((*roster)[75].profile.weight, 255);

  // With the file gone, WriteRoster has nothing on disk to start from, so the comparison proves
  // that the blocks alone carry all 60000 bytes.
  fs::remove(dir / "FB3.12");
  WriteRoster(dir.Path(), 12, *roster);
  EXPECT_EQ(FileBytes(dir / "FB3.12"), img.Bytes());
}

// A roster is its records: whatever a file holds past them (300 MiB of it,
// once) is not carried into every save.
TEST(RosterFile, WholeRosterWriteIsTheRosterRecordsAlone) {
  TempFolder dir;
  ByteImage img(kRosterBytes + 150);
  img.Fill(kRosterBytes, 150, 0x3C);
  WriteFile(dir / "FB3.9", img.Bytes());
  auto roster = std::make_unique<RosterBlocks>();
  ReadRoster(dir.Path(), 9, kSevenRecordRosterFormat, *roster);
  (*roster)[2].player.fullName = "New,Man";
  WriteRoster(dir.Path(), 9, *roster);
  const auto bytes = FileBytes(dir / "FB3.9");
  ASSERT_EQ(bytes.size(), kRosterBytes);
  EXPECT_EQ(std::string(bytes.begin() + RosterFileTestAt(8, 10), bytes.begin() + RosterFileTestAt(8, 17)), "New,Man");
}

// An old roster: three records a slot (identity, real season, replay season)
// and the profiles at 525 + p.
ByteImage OldRoster() {
  ByteImage img(kRosterBytes);
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    // Slot p has records 3p - 2, 3p - 1 and 3p, so slot 75 ends at record 225. Name, yardage and
    // college all carry p, which shows up a slot converted to the wrong place.
    img.Byte(RosterFileTestAt(3 * p - 2, 0), static_cast<unsigned>(p))
        .Text(RosterFileTestAt(3 * p - 2, 10), 20, "Old," + std::to_string(p));
    // The year byte counts from 1850, so 1960 is stored as 110, the value reread after the
    // conversion.
    img.Byte(RosterFileTestAt(3 * p - 1, 0), 10).Byte(RosterFileTestAt(3 * p - 1, 91), 1960 - 1850);
    img.Byte(RosterFileTestAt(3 * p, 0), 2).Integer(RosterFileTestAt(3 * p, 6), 3 * p);
    img.Byte(RosterFileTestAt(525 + p, 0), kProfileMarker)
        .Text(RosterFileTestAt(525 + p, 1), 30, "College " + std::to_string(p));
  }
  return img;
}

TEST(RosterFile, OldThreeRecordRosterIsWrittenBackAsSevenRecordsPerSlot) {
  TempFolder dir;
  const auto old = OldRoster();
  WriteFile(dir / "FB3.5", old.Bytes());

  auto roster = std::make_unique<RosterBlocks>();
  ReadRoster(dir.Path(), 5, kOldFormat, *roster);
  EXPECT_EQ((*roster)[75].player.fullName, "Old,75");
  EXPECT_EQ((*roster)[75].replaySeason.rushingYards, 225);
  EXPECT_EQ((*roster)[1].ratings.ratingsMarker, 0) << "records the old format lacks read as zeros";
  EXPECT_EQ((*roster)[1].depth.salaryMarker, 0);
  const auto single = ReadPlayerBlock(dir.Path(), 5, 30, kOldFormat);
  EXPECT_EQ(single.player.fullName, "Old,30");
  EXPECT_EQ(single.replaySeason.rushingYards, 90);
  EXPECT_EQ(single.profile.college, "College 30");

  // WriteRoster takes no format: it writes seven records a slot, so the layout on disk changes
  // here and later reads must ask for kSevenRecordRosterFormat.
  WriteRoster(dir.Path(), 5, *roster);
  const auto bytes = FileBytes(dir / "FB3.5");
  ASSERT_EQ(bytes.size(), kRosterBytes);
  for (int p : {1, 2, 38, 75}) {
    const auto oldBytes = old.Bytes();
    for (int k = 0; k < 3; ++k)
      EXPECT_TRUE(std::equal(bytes.begin() + RosterFileTestAt(7 * p - 6 + k),
                             bytes.begin() + RosterFileTestAt(7 * p - 5 + k),
                             oldBytes.begin() + RosterFileTestAt(3 * p - 2 + k)))
          << "slot " << p << " record " << k;
    // The slot's last four records have no old source. For slot 1 they are records 4 to 7, where
    // the old file kept slot 2 and the start of slot 3, so zeros show that no old bytes were left
    // behind.
    EXPECT_TRUE(std::all_of(bytes.begin() + RosterFileTestAt(7 * p - 3), bytes.begin() + RosterFileTestAt(7 * p + 1),
                            [](auto v) { return v == 0; }));
    EXPECT_TRUE(std::equal(bytes.begin() + RosterFileTestAt(525 + p), bytes.begin() + RosterFileTestAt(526 + p),
                           oldBytes.begin() + RosterFileTestAt(525 + p)));
  }
  const auto reread = ReadPlayerBlock(dir.Path(), 5, 75, kSevenRecordRosterFormat);
  EXPECT_EQ(reread.player.fullName, "Old,75");
  EXPECT_EQ(reread.realSeason.seasonYearByte, 110);
}

// The league's norms read of a roster only the team's players, their own
// records and their season lines: the team's slots in order, each as the
// whole roster read gives it, in either format.
TEST(RosterFile, SeasonLinesAreTheTeamsSlotsAsTheWholeReadGivesThem) {
  TempFolder dir;
  ByteImage seven(kRosterBytes);
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    const int first = 7 * p - 6;
    // The test for 3 comes first, so slot 15 gets team 13, not 0. The file of team 12 then holds
    // its own players, another team's and some with team 0, and only the first kind may be
    // returned.
    const unsigned team = p % 3 == 0 ? 13U : p % 5 == 0 ? 0U : 12U;
    seven.Byte(RosterFileTestAt(first, 2), team)
        .Text(RosterFileTestAt(first, 7), 1, p % 2 == 0 ? "I" : "O")
        .Text(RosterFileTestAt(first, 10), 20, "Player," + std::to_string(p));
    seven.Byte(RosterFileTestAt(first + 1, 91), 100U + static_cast<unsigned>(p % 7))
        .Integer(RosterFileTestAt(first + 1, 6), 10 * p)
        .Integer(RosterFileTestAt(first + 2, 6), -p);
  }
  ByteImage old = OldRoster();
  for (int p = 1; p <= kMaxPlayerSlot; ++p) old.Byte(RosterFileTestAt(3 * p - 2, 2), p % 4 == 0 ? 6U : 5U);

  struct Case {
    int team;
    int format;
    const ByteImage& image;
    bool (*onTeam)(int slot);
  };
  const Case cases[] = {
      {12, kSevenRecordRosterFormat, seven, [](int p) { return p % 3 != 0 && p % 5 != 0; }},
      {5, kOldFormat, old, [](int p) { return p % 4 != 0; }},
  };
  for (const Case& c : cases) {
    WriteFile(dir / ("FB3." + std::to_string(c.team)), c.image.Bytes());
    auto roster = std::make_unique<RosterBlocks>();
    ReadRoster(dir.Path(), c.team, c.format, *roster);
    const std::vector<RosterSeasonLines> lines = ReadTeamSeasonLines(dir.Path(), c.team, c.format);
    // k counts the team's slots as p walks all 75, so a skipped or reordered line breaks the match
    // at lines[k], and a surplus line is caught by the size check after the loop.
    std::size_t k = 0;
    for (int p = 1; p <= kMaxPlayerSlot; ++p) {
      if (!c.onTeam(p)) continue;
      ASSERT_LT(k, lines.size()) << "team " << c.team;
      const PlayerBlock& block = (*roster)[static_cast<std::size_t>(p)];
      const std::string& name = lines[k].player.fullName;
      EXPECT_EQ(name.substr(name.find(',') + 1), std::to_string(p)) << "team " << c.team;
      EXPECT_EQ(EncodeRecord(lines[k].player), EncodeRecord(block.player));
      EXPECT_EQ(EncodeRecord(lines[k].realSeason), EncodeRecord(block.realSeason));
      EXPECT_EQ(EncodeRecord(lines[k].replaySeason), EncodeRecord(block.replaySeason));
      ++k;
    }
    EXPECT_EQ(k, lines.size()) << "team " << c.team;
  }
}

TEST(RosterFile, OneSlotWrittenInPlaceTouchesOnlyItsRecords) {
  TempFolder dir;
  ByteImage img(kRosterBytes);
  img.Fill(0, kRosterBytes, 0x11);
  WriteFile(dir / "FB3.3", img.Bytes());

  PlayerBlock b;
  b.player.fullName = "Van Buren,Steve";
  b.depth.depthValues[13] = 10;
  b.profile.college = "LSU";
  // Slot 2 owns records 8 to 14 and profile 527. The return value is the format the file has after
  // the write, here unchanged.
  EXPECT_EQ(WritePlayerBlock(dir.Path(), 3, 2, b, kSevenRecordRosterFormat), kSevenRecordRosterFormat);

  const auto bytes = FileBytes(dir / "FB3.3");
  ASSERT_EQ(bytes.size(), kRosterBytes);
  EXPECT_EQ(std::string(bytes.begin() + RosterFileTestAt(8, 10), bytes.begin() + RosterFileTestAt(8, 30)),
            "Van Buren,Steve     ");
  EXPECT_EQ(bytes[RosterFileTestAt(14, 64)], 10);
  EXPECT_EQ(std::string(bytes.begin() + RosterFileTestAt(527, 1), bytes.begin() + RosterFileTestAt(527, 4)), "LSU");
  // These are the neighbours of both written ranges: the end of record 7, the start of 15, the end
  // of 526 and the start of 528.
  EXPECT_EQ(bytes[RosterFileTestAt(7, 99)], 0x11);
  EXPECT_EQ(bytes[RosterFileTestAt(15, 0)], 0x11);
  EXPECT_EQ(bytes[RosterFileTestAt(526, 99)], 0x11);
  EXPECT_EQ(bytes[RosterFileTestAt(528, 0)], 0x11);
  EXPECT_THROW(WritePlayerBlock(dir.Path(), 3, 0, b, kSevenRecordRosterFormat), std::out_of_range);
}

// Seven records for slot 2 would land on records 8..14, where an old roster
// keeps slots 3 to 5: the whole roster is converted instead.
TEST(RosterFile, OneSlotWrittenIntoAnOldRosterConvertsItWithoutLosingNeighbours) {
  TempFolder dir;
  WriteFile(dir / "FB3.6", OldRoster().Bytes());

  PlayerBlock b;
  b.player.fullName = "New,Two";
  // The file goes in as old and comes out with seven records a slot, so a caller has to use the
  // returned format from then on. The old one would now find the wrong records.
  EXPECT_EQ(WritePlayerBlock(dir.Path(), 6, 2, b, kOldFormat), kSevenRecordRosterFormat);

  for (int p : {1, 3, 4, 5, 75}) {
    const auto other = ReadPlayerBlock(dir.Path(), 6, p, kSevenRecordRosterFormat);
    EXPECT_EQ(other.player.fullName, "Old," + std::to_string(p));
    EXPECT_EQ(other.replaySeason.rushingYards, 3 * p);
    EXPECT_EQ(other.profile.college, "College " + std::to_string(p));
  }
  EXPECT_EQ(ReadPlayerBlock(dir.Path(), 6, 2, kSevenRecordRosterFormat).player.fullName, "New,Two");
}

// A save fills the slots it does not write from the roster as read. Each
// slot must come out as its block read and written back would: any bytes at
// all, in any record, the profiles included; the slots it did encode stay.
TEST(RosterFile, SlotsASaveDoesNotWriteComeOutAsTheirBlocksReadAndWrittenBack) {
  std::mt19937 random(20261217);
  std::vector<std::uint8_t> read(kRosterBytes);
  std::generate(read.begin(), read.end(), [&] { return static_cast<std::uint8_t>(random()); });
  RosterSlotMask encoded{};
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) encoded[slot] = slot % 3 == 0;
  // 0x5A stands for what the save has already encoded: it must survive in every third slot and be
  // replaced in the others.
  std::vector<std::uint8_t> image(kRosterBytes, 0x5A);
  FillRosterImageFrom(image, encoded, read, kSevenRecordRosterFormat);

  const std::span<const std::uint8_t> in(read);
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    const std::size_t blockAt = RosterFileTestAt(7 * slot - 6);
    const std::size_t profileAt = RosterFileTestAt(525 + slot);
    std::vector<std::uint8_t> block(kPlayerBlockBytes, encoded[slot] ? 0x5A : 0);
    std::vector<std::uint8_t> profile(kPlayerRecordLength, encoded[slot] ? 0x5A : 0);
    // The expectation for a slot not encoded is built the long way, by decoding and encoding, and
    // the fill has to match it byte for byte. Where encoding would not give back the bytes that
    // were decoded, the fill must hold the encoder's result, not a plain copy.
    if (!encoded[slot])
      EncodePlayerBlock(DecodePlayerBlock(in.subspan(blockAt, kPlayerBlockBytes), in.subspan(profileAt, 100)), block,
                        profile);
    EXPECT_TRUE(std::equal(block.begin(), block.end(), image.begin() + static_cast<std::ptrdiff_t>(blockAt)))
        << "slot " << slot;
    EXPECT_TRUE(std::equal(profile.begin(), profile.end(), image.begin() + static_cast<std::ptrdiff_t>(profileAt)))
        << "profile of slot " << slot;
  }
}

// A save filled the slots it does not write from the roster as a load read
// it; the file has changed since at one byte. Wherever that byte lies, in a
// block or a profile, at either end of a run of such slots or in an encoded
// slot, the file written holds the slots not written as the file holds them
// now.
TEST(RosterFile, SlotsFilledFromAnEarlierReadAreTakenAgainWhereTheFileHasChanged) {
  std::mt19937 random(20261220);
  std::vector<std::uint8_t> read(kRosterBytes);
  std::generate(read.begin(), read.end(), [&] { return static_cast<std::uint8_t>(random()); });
  RosterSlotMask encoded{};
  // This leaves two runs to fill: slot 20 alone between encoded slots, and slots 41 to 75 at the
  // end.
  for (int slot = 1; slot <= 40; ++slot) encoded[slot] = slot != 20;
  std::vector<std::uint8_t> image(kRosterBytes, 0x5A);
  FillRosterImageFrom(image, encoded, read, kSevenRecordRosterFormat);

  // In order: the first block byte of slot 41, the last profile byte of slot 75, the middle of
  // slot 20's profile, the last block byte of slot 20, and a byte of slot 3, which is encoded and
  // so must not take the change.
  const std::size_t changedAt[] = {RosterFileTestAt(7 * 41 - 6), RosterFileTestAt(525 + 75, 99),
                                   RosterFileTestAt(525 + 20, 50), RosterFileTestAt(7 * 20, 99),
                                   RosterFileTestAt(7 * 3 - 6, 10)};
  for (const std::size_t at : changedAt) {
    TempFolder dir;
    std::vector<std::uint8_t> onDisk = read;
    onDisk[at] ^= 0xFF;
    WriteFile(dir / "FB3.6", onDisk);
    FolderSession folder(dir.Path());
    // The image was filled from the earlier read, so writing it as it stands would put the old
    // byte back over the newer one on disk.
    WriteRosterImageOver(folder, 6, kSevenRecordRosterFormat, image, encoded, read);
    folder.Commit();
    std::vector<std::uint8_t> expected = image;
    FillRosterImageFrom(expected, encoded, onDisk, kSevenRecordRosterFormat);
    EXPECT_EQ(FileBytes(dir / "FB3.6"), expected) << "byte " << at << " changed";
  }
}

TEST(RosterFile, UnreadableRosterLeavesTheCallersBlocksAlone) {
  TempFolder dir;
  fs::create_directory(dir / "FB3.8");  // a folder where the file should be
  auto roster = std::make_unique<RosterBlocks>();
  (*roster)[1].player.fullName = "Kept,As Is";
  // A missing file reads as zeros, but one that cannot be read throws. The blocks may be replaced
  // only after the read has succeeded, or the caller would lose the name set above.
  EXPECT_THROW(ReadRoster(dir.Path(), 8, kSevenRecordRosterFormat, *roster), FileError);
  EXPECT_EQ((*roster)[1].player.fullName, "Kept,As Is");
}

}  // namespace
}  // namespace fb
