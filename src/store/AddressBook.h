#pragma once
// The league's address book: its members for e-mailing reports and box
// scores, naming the league statistician and internet play. The file
// "FBADDRESSBOOK" keeps two copies of the book side by side; the program
// works on the second and carries the first along unchanged.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/OneBased.h"
#include "platform/Prompt.h"

namespace fb {

constexpr int kAddressBookMembers = 50;  // numbered 1..50

struct AddressBookRecord {
  static constexpr int kLength = 8559;
  using MemberBytes = OneBased<std::uint8_t, kAddressBookMembers>;
  using MemberTexts = OneBased<std::string, kAddressBookMembers>;

  MemberBytes MemberInUse{};  // 1 when the member exists
  MemberTexts MemberNames;
  MemberTexts MemberEmails;
  MemberBytes MemberAutoReport{};       // 1: send automatic game reports
  std::uint8_t LeagueStatistician = 0;  // member number, 0 none
  std::uint8_t AddressBookReserved = 0;
  std::string AddressBookLeagueName;
  MemberTexts MemberInternetAddresses;

  // The fields of one copy, placed `base` bytes into the file record.
  template <class Io, class Self>
  static constexpr void DescribeAt(Io& io, Self& r, int base) {
    io.Bytes(base + 0, r.MemberInUse);
    io.Texts(base + 51, 70, r.MemberNames);
    io.Texts(base + 3621, 70, r.MemberEmails);
    io.Bytes(base + 7191, r.MemberAutoReport);
    io.Byte(base + 7242, r.LeagueStatistician);
    io.Byte(base + 7243, r.AddressBookReserved);
    io.Text(base + 7244, 40, r.AddressBookLeagueName);
    io.Texts(base + 7284, 25, r.MemberInternetAddresses);
  }

  bool operator==(const AddressBookRecord&) const = default;
};

struct AddressBook {
  static constexpr int kLength = 30000;
  static constexpr int kBytesUsed = 2 * AddressBookRecord::kLength;
  std::array<std::uint8_t, kLength> stored{};

  std::array<AddressBookRecord, 2> Copies;

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    AddressBookRecord::DescribeAt(io, r.Copies[0], 0);
    AddressBookRecord::DescribeAt(io, r.Copies[1], AddressBookRecord::kLength);
  }

  // The book every operation of the program reads and changes.
  AddressBookRecord& Current() { return Copies[1]; }
  const AddressBookRecord& Current() const { return Copies[1]; }

  bool operator==(const AddressBook&) const = default;
};

// Clears `book`, then reads it from `leagueFolder`; a missing file reads as an
// empty book. When the folder is gone or the file cannot be read the failure
// is reported, the book stays empty and the result is false; the caller's
// choice of season folder is never touched.
bool LoadAddressBook(const std::filesystem::path& leagueFolder, AddressBook& book, Prompt& prompt);

// Writes the whole file; a failure is reported, leaves the old file whole and
// returns false.
bool SaveAddressBook(const std::filesystem::path& leagueFolder, const AddressBook& book, Prompt& prompt);

}  // namespace fb
