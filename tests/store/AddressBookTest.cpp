/*
 * Checks how the league's address book is laid out, loaded and saved. The 30000-byte file holds
 * the same record twice, and Current() is the second copy, while the first is merely carried
 * along. Tests write bytes by hand or at random, load them, compare fields and then compare the
 * saved file byte for byte. Missing data loads as an empty book without a word, but a missing
 * folder is a failure that ScriptedPrompt records in its history.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "store/AddressBook.h"
#include "support/ByteImage.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

// Also the length of one copy, so a field's place within the record plus this number is its place
// in the file. Member 7's name, for example, starts at 8559 + 51 + 7 * 70 = 9100.
constexpr std::size_t kAddressBookTestInUse = 8559;  // the copy the program works on

TEST(AddressBook, Layout) {
  EXPECT_EQ(AddressBook::kLength, 30000);
  const auto probe = ProbeLayout<AddressBook>();
  struct Field {
    int offset, width;
    FieldKind kind;
  };
  // Arrays have 51 elements, 0 to 50, which gives the offsets: 51 flags end at 51, 51 names of 70
  // bytes end at 3621, the e-mails at 7191 and 51 more flags at 7242. After two single bytes and
  // the 40-byte league name, 51 addresses of 25 bytes run from 7284 to 8559, where the second copy
  // begins.
  for (const auto& f :
       {Field{0, 1, FieldKind::Byte}, Field{51, 70, FieldKind::Text}, Field{3621, 70, FieldKind::Text},
        Field{7191, 1, FieldKind::Byte}, Field{7242, 1, FieldKind::Byte}, Field{7244, 40, FieldKind::Text},
        Field{7284, 25, FieldKind::Text}, Field{8559, 1, FieldKind::Byte}, Field{8559 + 51 + 70, 70, FieldKind::Text},
        Field{15680, 70, FieldKind::Text},  // member 50's e-mail in the copy in use
        Field{8559 + 7242, 1, FieldKind::Byte}, Field{8559 + 7244, 40, FieldKind::Text},
        Field{8559 + 7284 + 50 * 25, 25, FieldKind::Text}}) {
    const auto* found = probe.At(f.offset);
    ASSERT_NE(found, nullptr) << f.offset;
    EXPECT_EQ(found->width, f.width) << f.offset;
    EXPECT_EQ(found->kind, f.kind) << f.offset;
  }
  // Counts how many fields claim a byte: 0 would be a gap and 2 an overlap. A field reaching past
  // the used length makes at() throw, which fails the test too.
  std::vector<int> cover(AddressBook::kBytesUsed, 0);
  for (const auto& f : probe.Fields())
    for (int i = 0; i < f.width; ++i) ++cover.at(static_cast<std::size_t>(f.offset + i));
  EXPECT_TRUE(std::all_of(cover.begin(), cover.end(), [](int n) { return n == 1; }))
      << "the two copies fill 17118 bytes without gap or overlap";
}

TEST(AddressBook, ReadsHandWrittenBytesAndWritesThemBackByteForByte) {
  test::TempFolder league;
  test::ByteImage file(30000);
  // Fills member 3 of the copy in use. The name is at 8559 + 51 + 210 = 8820.
  file.Byte(kAddressBookTestInUse + 3, 1)
      .Text(kAddressBookTestInUse + 51 + 3 * 70, 70, "Pat Rivera")
      .Text(kAddressBookTestInUse + 3621 + 3 * 70, 70, "pat@example.org");
  file.Byte(kAddressBookTestInUse + 7191 + 3, 1)
      .Byte(kAddressBookTestInUse + 7242, 3)
      .Byte(kAddressBookTestInUse + 7243, 0x42);
  file.Text(kAddressBookTestInUse + 7244, 40, "Valley League")
      .Text(kAddressBookTestInUse + 7284 + 3 * 25, 25, "192.0.2.7");
  // Member 50 is the last element of the arrays, and the e-mail offset is 8559 + 3621 + 50 * 70 =
  // 15680. A record one element short would miss it.
  file.Byte(kAddressBookTestInUse + 50, 1).Text(15680, 70, "last@example.org");
  file.Byte(2, 1).Text(51 + 2 * 70, 70, "Old Copy");  // the first copy is carried along
  // Two copies of 8559 bytes end at 17118. The bytes after that belong to no field, yet they must
  // come back unchanged when the book is saved.
  file.Fill(17118, 50, 0x77);                         // bytes past both copies
  ReplaceFileAtomically(league / "FBADDRESSBOOK", file.Bytes());

  ScriptedPrompt prompt;
  AddressBook book;
  ASSERT_TRUE(LoadAddressBook(league.Path(), book, prompt));
  const auto& current = book.Current();
  EXPECT_EQ(current.MemberInUse[3], 1);
  EXPECT_EQ(current.MemberNames[3], "Pat Rivera");
  EXPECT_EQ(current.MemberEmails[3], "pat@example.org");
  EXPECT_EQ(current.MemberAutoReport[3], 1);
  EXPECT_EQ(current.LeagueStatistician, 3);
  EXPECT_EQ(current.AddressBookReserved, 0x42);
  EXPECT_EQ(current.AddressBookLeagueName, "Valley League");
  EXPECT_EQ(current.MemberInternetAddresses[3], "192.0.2.7");
  EXPECT_EQ(current.MemberInUse[50], 1);
  EXPECT_EQ(current.MemberEmails[50], "last@example.org");
  EXPECT_EQ(book.Copies[0].MemberNames[2], "Old Copy");
  // Member 2 has a name in the first copy alone, so an empty text here shows that the copies are
  // not mixed.
  EXPECT_EQ(current.MemberNames[2], "");

  test::TempFolder copy;
  ASSERT_TRUE(SaveAddressBook(copy.Path(), book, prompt));
  EXPECT_EQ(*ReadWholeFile(copy / "FBADDRESSBOOK", test::kAnyTestFileLength), file.Bytes());
  EXPECT_TRUE(prompt.History().empty());
}

TEST(AddressBook, MissingZeroOrFirstCopyOnlyFileIsAnEmptyBook) {
  test::TempFolder league;
  ScriptedPrompt prompt;
  AddressBook book;
  // Put in beforehand so that a load which leaves the old contents in place is caught.
  book.Current().MemberInUse[1] = 1;
  ASSERT_TRUE(LoadAddressBook(league.Path(), book, prompt));
  EXPECT_EQ(book, AddressBook{});

  // An older writer filled only the first copy.
  test::ByteImage firstOnly(8559);
  // The file ends exactly where the second copy would begin, so the bytes that are not there must
  // read as an empty record. The file is also spelled with different capitals, and the loaded
  // first copy proves that it was found.
  firstOnly.Fill(0, 8559, 1);
  ReplaceFileAtomically(league / "FbAddressBook", firstOnly.Bytes());
  ASSERT_TRUE(LoadAddressBook(league.Path(), book, prompt));
  EXPECT_EQ(book.Current(), AddressBookRecord{});
  EXPECT_EQ(book.Current().LeagueStatistician, 0);
  EXPECT_EQ(book.Copies[0].MemberInUse[50], 1);
  EXPECT_TRUE(prompt.History().empty());
}

TEST(AddressBook, ArbitraryBytesSurviveLoadSaveLoadSave) {
  test::TempFolder league;
  std::vector<std::uint8_t> noise(30000);
  // A fixed seed gives the same bytes on each run, so a failure can be repeated. Random bytes also
  // put values into text fields that are not readable text, and these must survive as well.
  std::mt19937 gen(3);
  for (auto& b : noise) b = static_cast<std::uint8_t>(gen());
  ReplaceFileAtomically(league / "FBADDRESSBOOK", noise);

  ScriptedPrompt prompt;
  AddressBook book;
  // The second pass reads what the program itself wrote, which catches a change that would appear
  // only on a later save.
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_TRUE(LoadAddressBook(league.Path(), book, prompt));
    ASSERT_TRUE(SaveAddressBook(league.Path(), book, prompt));
    EXPECT_EQ(*ReadWholeFile(league / "FBADDRESSBOOK", test::kAnyTestFileLength), noise) << "pass " << pass;
  }
}

TEST(AddressBook, EditedMemberLandsInTheSecondCopy) {
  test::TempFolder league;
  ScriptedPrompt prompt;
  AddressBook book;
  book.Current().MemberInUse[7] = 1;
  book.Current().MemberNames[7] = "Lee Okafor";
  book.Current().LeagueStatistician = 7;
  ASSERT_TRUE(SaveAddressBook(league.Path(), book, prompt));
  const auto bytes = *ReadWholeFile(league / "FBADDRESSBOOK", test::kAnyTestFileLength);
  ASSERT_EQ(bytes.size(), 30000u);
  EXPECT_EQ(bytes[kAddressBookTestInUse + 7], 1);
  // Text is padded with spaces to the full field width: 10 letters and 60 spaces make 70 bytes.
  EXPECT_EQ(std::string(bytes.begin() + kAddressBookTestInUse + 51 + 7 * 70,
                        bytes.begin() + kAddressBookTestInUse + 51 + 8 * 70),
            "Lee Okafor" + std::string(60, ' '));
  EXPECT_EQ(bytes[kAddressBookTestInUse + 7242], 7);
  EXPECT_EQ(bytes[7], 0) << "the first copy stays as it was";
}

TEST(AddressBook, FailedLoadIsReportedAndLeavesAnEmptyBook) {
  test::TempFolder root;
  const auto gone = root / "deleted-season";
  ScriptedPrompt prompt;
  AddressBook book;
  book.Current().MemberInUse[1] = 1;
  book.Current().MemberEmails[1] = "someone@example.org";

  // A missing folder is treated differently from a missing file: the load fails, adds one message
  // and still empties the book.
  EXPECT_FALSE(LoadAddressBook(gone, book, prompt));
  EXPECT_EQ(book, AddressBook{}) << "no member of the previous book stays to be mailed";
  ASSERT_EQ(prompt.History().size(), 1u);
  EXPECT_EQ(prompt.History()[0].title, "Address Book");
  EXPECT_FALSE(std::filesystem::exists(gone));

  // Saving adds the second message and must not create the folder.
  EXPECT_FALSE(SaveAddressBook(gone, book, prompt));
  EXPECT_EQ(prompt.History().size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(gone));
}

}  // namespace
}  // namespace fb
