// The address book's edits: numbers kept for life, the lowest free number
// taken, the statistician's post, fields trimmed and cut to their widths.

#include <gtest/gtest.h>

#include <string>

#include "net/AddressBookEditing.h"

namespace fb {
namespace {

// Member numbers index the record's arrays directly, so {1, 2, 4} leaves 3 as a gap; a number not
// listed keeps the record's defaults.
AddressBookRecord AddressBookWith(std::initializer_list<int> members) {
  AddressBookRecord book;
  for (const int member : members) {
    book.MemberInUse[member] = 1;
    book.MemberNames[member] = "Member " + std::to_string(member);
    book.MemberInternetAddresses[member] = "10.0.0." + std::to_string(member);
  }
  return book;
}

TEST(AddressBookEditing, AnAdditionTakesTheLowestFreeNumberAndKeepsItsOldAddress) {
  AddressBookRecord book = AddressBookWith({1, 2, 4});
  // Number 3 is free but still holds an address and a set auto-report flag, which separates what
  // an addition resets (name, flag) from what it leaves (address).
  book.MemberInternetAddresses[3] = "192.168.1.3";
  book.MemberAutoReport[3] = 1;
  EXPECT_EQ(AddMember(book), 3);
  EXPECT_EQ(MemberNumbers(book), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(book.MemberNames[3], "Noname");
  EXPECT_EQ(book.MemberAutoReport[3], 0);
  EXPECT_EQ(book.MemberInternetAddresses[3], "192.168.1.3");

  AddressBookRecord full;
  for (int member = 1; member <= kAddressBookMembers; ++member) full.MemberInUse[member] = 1;
  // The copy proves that an addition with no free number returns nullopt and also leaves the whole
  // record unchanged.
  const AddressBookRecord before = full;
  EXPECT_EQ(AddMember(full), std::nullopt);
  EXPECT_EQ(full, before);
}

TEST(AddressBookEditing, TheStatisticiansPostGoesOnlyWithHimself) {
  struct Case {
    const char* what;
    int statistician;
    int deleted;  // 0: unchecked instead of deleted
    // 0 skips this edit, so each row runs exactly one of the two.
    int unchecked;
    int after;
  };
  const Case cases[] = {
      {"deleting the statistician", 2, 2, 0, 0},
      {"deleting another member", 2, 1, 0, 2},
      {"unchecking the statistician", 2, 0, 2, 0},
      {"unchecking another member", 2, 0, 4, 2},
  };
  for (const Case& c : cases) {
    AddressBookRecord book = AddressBookWith({1, 2, 4});
    // Set directly rather than through SetStatistician, so a row depends only on the edit it
    // tries; 0 afterwards means the post is vacant.
    book.LeagueStatistician = static_cast<std::uint8_t>(c.statistician);
    if (c.deleted != 0) DeleteMember(book, c.deleted);
    if (c.unchecked != 0) SetStatistician(book, c.unchecked, false);
    EXPECT_EQ(book.LeagueStatistician, c.after) << c.what;
  }
  AddressBookRecord book = AddressBookWith({1, 2});
  DeleteMember(book, 1);
  EXPECT_EQ(book.MemberInUse[1], 0);
  EXPECT_EQ(book.MemberNames[1], "");
  EXPECT_EQ(book.MemberInternetAddresses[1], "");
  SetStatistician(book, 2, true);
  EXPECT_EQ(book.LeagueStatistician, 2);
}

TEST(AddressBookEditing, TextsAreTrimmedAndCutToTheirFields) {
  AddressBookRecord book = AddressBookWith({1});
  // Trimming has to come before cutting: taking 70 characters of the untrimmed text would keep the
  // two leading blanks and only 68 Ns.
  SetMemberField(book, 1, MemberField::Name, "  " + std::string(80, 'N') + " ");
  EXPECT_EQ(book.MemberNames[1], std::string(70, 'N'));
  SetMemberField(book, 1, MemberField::Address, " 203.0.113.77   ");
  EXPECT_EQ(book.MemberInternetAddresses[1], "203.0.113.77");
  // Neither 0 nor 51 is a member in use here; no expectation follows, so the calls need only
  // return.
  SetMemberField(book, 0, MemberField::Email, "nobody");
  SetMemberField(book, 51, MemberField::Email, "nobody");
  // A league name loses only its trailing blanks, whereas the identity below is trimmed at both
  // ends.
  EXPECT_EQ(LeagueNameToStore("  Valley League   "), "  Valley League");
  EXPECT_EQ(LeagueNameToStore(std::string(45, 'L')), std::string(40, 'L'));
  EXPECT_EQ(InternetIdentityToStore("   Coach Ray "), "Coach Ray");
}

}  // namespace
}  // namespace fb
