/*
 * Checks the record book, 5 places for each of 400 kinds kept as 30-byte records in a file named
 * RECORDS, from the numbering of its records to loading, saving and failure. The file tests build
 * bytes by hand or from a generator, put them in a temporary folder, load them into a book and
 * compare its entries, then save and compare the file. Load and save also take a scripted prompt,
 * whose history tells whether a failure was reported or the call stayed silent. The tests share
 * only the two helpers at the top, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "store/RecordBook.h"
#include "store/RecordBookImage.h"
#include "support/ByteImage.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

// 5 places times 400 kinds make 2000 records of 30 bytes, 60000 bytes in all.
constexpr std::size_t kRecordBookTestFileLength = 2000 * 30;

// Record numbers start at 1, so record 201 begins at byte 6000 and record 2000 at 59970. Zero must
// not be passed: the cast would turn -1 into a huge offset.
std::size_t OffsetOfRecord(int recordNumber) { return static_cast<std::size_t>(recordNumber - 1) * 30; }

TEST(RecordBook, RecordNumbersFollowPlacesWithinEachHalf) {
  struct Case {
    int place, kind, record;
  };
  // Kinds 1 to 200 fill records 1 to 1000 and kinds 201 to 400 the rest, each half holding all its
  // kinds for place 1, then for place 2, and so on. Place 2 of kind 201 is 1000 + 1 * 200 + 1 =
  // 1201.
  for (const auto& c : {Case{1, 1, 1}, Case{2, 1, 201}, Case{5, 200, 1000}, Case{1, 201, 1001}, Case{1, 400, 1200},
                        Case{2, 201, 1201}, Case{5, 400, 2000}}) {
    EXPECT_EQ(RecordBookRecordNumber(c.place, c.kind), c.record) << "place " << c.place << " kind " << c.kind;
  }
  // Without the range check these would land on another entry's record: place 6 of kind 1 on 5 *
  // 200 + 1 = 1001, which belongs to place 1 of kind 201.
  EXPECT_THROW(RecordBookRecordNumber(6, 1), std::out_of_range);
  EXPECT_THROW(RecordBookRecordNumber(1, 401), std::out_of_range);
}

TEST(RecordBook, EntryLayout) {
  EXPECT_EQ(RecordBookEntry::kLength, 30);
  const auto probe = ProbeLayout<RecordBookEntry>();
  struct Field {
    int offset, width;
    FieldKind kind;
  };
  // The fields lie end to end with no padding, each offset being the one before plus its width: 0
  // + 2, 2 + 10, 12 + 3.
  for (const auto& f : {Field{0, 2, FieldKind::Integer}, Field{2, 10, FieldKind::Text}, Field{12, 3, FieldKind::Text},
                        Field{15, 12, FieldKind::Text}}) {
    const auto* found = probe.At(f.offset);
    ASSERT_NE(found, nullptr) << f.offset;
    EXPECT_EQ(found->width, f.width) << f.offset;
    EXPECT_EQ(found->kind, f.kind) << f.offset;
  }
  // The loop looks only at the offsets it lists; the count catches a field added anywhere else.
  EXPECT_EQ(probe.Fields().size(), 4u);
  EXPECT_EQ(15 + 12, RecordBookEntry::kBytesUsed);
}

TEST(RecordBook, ReadsHandWrittenRecordsAndWritesThemBackByteForByte) {
  test::TempFolder league;
  test::ByteImage file(kRecordBookTestFileLength);
  const auto last = OffsetOfRecord(2000);  // kind 400, place 5
  // The negative value shows that the two-byte integer is read as signed.
  file.Integer(last, -12).Text(last + 2, 10, "Abilene").Text(last + 12, 3, "ABL").Text(last + 15, 12, "1999 Season");
  file.Fill(last + 27, 3, 0xAB);            // bytes beyond the used part must survive
  const auto second = OffsetOfRecord(201);  // kind 1, place 2
  file.Integer(second, 312)
      .Text(second + 2, 10, "Smith,J")
      .Text(second + 12, 3, "DAL")
      .Text(second + 15, 12, "10/12/2003");
  ReplaceFileAtomically(league / "RECORDS", file.Bytes());

  ScriptedPrompt prompt;
  RecordBook book;
  ASSERT_TRUE(LoadLeagueRecords(league.Path(), book, prompt));
  EXPECT_EQ(book.At(5, 400).RecordValue, -12);
  EXPECT_EQ(book.At(5, 400).RecordHolder, "Abilene");
  EXPECT_EQ(book.At(5, 400).RecordTeam, "ABL");
  EXPECT_EQ(book.At(5, 400).RecordDate, "1999 Season");
  EXPECT_EQ(book.At(2, 1).RecordValue, 312);
  EXPECT_EQ(book.At(2, 1).RecordHolder, "Smith,J");
  EXPECT_EQ(book.At(1, 1), RecordBookEntry{});

  // Saving to a different folder means the 0xAB bytes can only have come through the book, not
  // from a file already in place.
  test::TempFolder copy;
  ASSERT_TRUE(SaveLeagueRecords(copy.Path(), book, prompt));
  EXPECT_EQ(*ReadWholeFile(copy / "RECORDS", test::kAnyTestFileLength), file.Bytes());
  EXPECT_TRUE(prompt.History().empty());
}

// An entry's texts are compared whole wherever a book is held against
// another: a text that once held more must compare as one that never did,
// and one given more than its field keeps what the file would.
TEST(RecordBook, EntryTextsCompareByWhatTheyHoldAndKeepTheirFieldsWidth) {
  RecordBookEntry once;
  once.RecordHolder = "Ab";
  RecordBookEntry shortened;
  shortened.RecordHolder = "Abcdefghij";
  shortened.RecordHolder = "Ab";
  EXPECT_EQ(shortened, once);
  shortened.RecordHolder.clear();
  EXPECT_EQ(shortened, RecordBookEntry{});

  struct Case {
    std::string given;
    std::string kept;
  };
  // The length is given because building the string from the literal alone would stop at the zero
  // byte and lose the trailing space, and both must be kept.
  const std::string nulInside("A\0 ", 3);
  for (const auto& c : {Case{"", ""}, Case{"Abc", "Abc"}, Case{"Abcd", "Abc"}, Case{nulInside, nulInside}}) {
    RecordBookEntry entry;
    entry.RecordTeam = c.given;
    EXPECT_EQ(std::string_view(entry.RecordTeam), c.kept) << c.given;
    // Encoding shows that the file gets the same cut text as the entry holds; the team field
    // starts at byte 12.
    std::array<std::uint8_t, RecordBookEntry::kLength> written{};
    EncodeRecordBookEntry(entry, written);
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(&written[12]), c.kept.size()), c.kept) << c.given;
  }
}

TEST(RecordBook, ArbitraryBytesSurviveLoadSaveLoadSave) {
  test::TempFolder league;
  std::vector<std::uint8_t> noise(kRecordBookTestFileLength);
  // A fixed seed gives the same noise on every run, so a failure can be repeated.
  std::mt19937 gen(7);
  for (auto& b : noise) b = static_cast<std::uint8_t>(gen());
  ReplaceFileAtomically(league / "RECORDS", noise);

  ScriptedPrompt prompt;
  RecordBook book;
  ASSERT_TRUE(LoadLeagueRecords(league.Path(), book, prompt));
  ASSERT_TRUE(SaveLeagueRecords(league.Path(), book, prompt));
  const auto first = *ReadWholeFile(league / "RECORDS", test::kAnyTestFileLength);
  EXPECT_EQ(first, noise);
  ASSERT_TRUE(LoadLeagueRecords(league.Path(), book, prompt));
  ASSERT_TRUE(SaveLeagueRecords(league.Path(), book, prompt));
  EXPECT_EQ(*ReadWholeFile(league / "RECORDS", test::kAnyTestFileLength), first);
}

// Each entry of a new book is made field by field, not cleared whole: a
// field left out would show as stray bytes in the file of a league's first
// game, whose book starts blank.
TEST(RecordBook, ANewBookIsBlankAndWritesAFileOfZeros) {
  // Made over bytes that are not zeros, as a book's storage may be.
  alignas(RecordBookEntry) std::array<unsigned char, sizeof(RecordBookEntry)> room;
  // With a nonzero fill, a field the constructor leaves unset shows up as 0xA5 instead of passing
  // for zero by luck.
  room.fill(0xA5);
  const RecordBookEntry* entry = new (room.data()) RecordBookEntry();
  EXPECT_EQ(entry->RecordValue, 0);
  EXPECT_TRUE(entry->RecordHolder.empty() && entry->RecordTeam.empty() && entry->RecordDate.empty());
  EXPECT_EQ(std::count(entry->stored.begin(), entry->stored.end(), 0), RecordBookEntry::kLength);
  // An object made by placement new has no owner, so its destructor is called by hand; the array
  // only provides the bytes.
  std::destroy_at(entry);

  const auto book = std::make_unique<RecordBook>();
  const std::vector<std::uint8_t> bytes = EncodeRecordBook(*book);
  ASSERT_EQ(bytes.size(), kRecordBookFileLength);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0), static_cast<std::ptrdiff_t>(bytes.size()));
}

TEST(RecordBook, MissingOrShortFileReadsAsAnEmptyBook) {
  test::TempFolder league;
  ScriptedPrompt prompt;
  RecordBook book;
  // The load has to clear this value: a missing file must replace what the book held, not leave
  // it.
  book.At(3, 250).RecordValue = 9;
  ASSERT_TRUE(LoadLeagueRecords(league.Path(), book, prompt));
  for (const auto& entry : book.Records()) ASSERT_EQ(entry, RecordBookEntry{});

  // 45 bytes hold record 1 whole and only half of record 2, which is place 1 of kind 2.
  test::ByteImage shortFile(45);
  shortFile.Integer(0, 77).Text(2, 10, "Jones");
  ReplaceFileAtomically(league / "records", shortFile.Bytes());  // the name is matched without regard to case
  ASSERT_TRUE(LoadLeagueRecords(league.Path(), book, prompt));
  EXPECT_EQ(book.At(1, 1).RecordValue, 77);
  EXPECT_EQ(book.At(1, 1).RecordHolder, "Jones");
  EXPECT_EQ(book.At(1, 2), RecordBookEntry{}) << "a record cut short by the end of the file reads as zeros";
  EXPECT_TRUE(prompt.History().empty());

  ASSERT_TRUE(SaveLeagueRecords(league.Path(), book, prompt));
  EXPECT_FALSE(std::filesystem::exists(league / "RECORDS")) << "the existing spelling is rewritten";
  // Saving writes all 2000 records, so the 45-byte file grows to full length.
  EXPECT_EQ(FileLength(league / "records"), kRecordBookTestFileLength);
}

// An empty path and the bare root are refused silently, unlike a folder that doesn't exist, whose
// failure is reported.
TEST(RecordBook, SavingWithoutABookFolderWritesNothing) {
  ScriptedPrompt prompt;
  RecordBook book;
  EXPECT_FALSE(SaveLeagueRecords({}, book, prompt));
  EXPECT_FALSE(SaveLeagueRecords("/", book, prompt));
  EXPECT_TRUE(prompt.History().empty());
}

TEST(RecordBook, FailuresAreReportedAndChangeNothing) {
  test::TempFolder root;
  // This folder is never created. That is a failure, whereas an existing folder without the file
  // loads as a blank book.
  const auto gone = root / "deleted-season";
  ScriptedPrompt prompt;
  RecordBook book;
  book.At(1, 1).RecordValue = 5;

  EXPECT_FALSE(LoadLeagueRecords(gone, book, prompt));
  EXPECT_EQ(book.At(1, 1).RecordValue, 5);
  // Stops the test here if nothing was reported, since the next line reads the first message.
  ASSERT_EQ(prompt.History().size(), 1u);
  EXPECT_EQ(prompt.History()[0].title, "Record Book");

  EXPECT_FALSE(SaveLeagueRecords(gone, book, prompt));
  EXPECT_EQ(prompt.History().size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(gone));
}

TEST(RecordBook, KindNames) {
  const auto& names = RecordNames();
  struct Case {
    int kind;
    const char* name;
  };
  // Names are looked up by kind number directly, counted from 1. The cases sit mostly at the edges
  // of named runs, where a shifted table would show: 63 has a name and 64 is empty. Unused kinds
  // give an empty name, and some names recur 100 kinds later, as 1 and 101 do.
  for (const auto& c : {Case{1, "Rushing Att"},
                        Case{63, "Punt Long"},
                        Case{64, ""},
                        Case{101, "Rushing Att"},
                        Case{163, "Punt Long"},
                        Case{200, ""},
                        Case{201, "Wins"},
                        Case{211, ""},
                        Case{238, "Penalty Yards"},
                        Case{239, ""},
                        Case{249, ""},
                        Case{250, "Opp Points"},
                        Case{258, ""},
                        Case{259, "Opp Rushing Yards"},
                        Case{285, "Opp Penalty Yards"},
                        Case{286, ""},
                        Case{291, "Fewest Opp Points"},
                        Case{298, "Fewest Opp First Downs"},
                        Case{299, ""},
                        Case{301, "Wins"},
                        Case{338, "Penalty Yards"},
                        Case{350, "Opp Points"},
                        Case{351, ""},
                        Case{400, ""}}) {
    EXPECT_EQ(names[c.kind], c.name) << "kind " << c.kind;
  }
}

// The all-time book sits directly in the data root, with no subfolder of its own.
TEST(RecordBook, AllTimeBookLivesInTheDataRoot) {
  test::TempFolder root;
  EXPECT_EQ(AllTimeRecordBookFolder(DataFoldersAt(root.Path())), root.Path());
}

}  // namespace
}  // namespace fb
