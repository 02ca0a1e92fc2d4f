/*
 * Changes an address book record in place, by member numbers that start at 1. The editing
 * functions ignore a number outside the book, and text is trimmed and cut to its field's width
 * before it is stored. A LeagueStatistician of 0 means that nobody holds the post.
 */
#include "net/AddressBookEditing.h"

#include "platform/TextTrim.h"

namespace fb {

namespace {

bool IsBookMember(int member) { return member >= 1 && member <= kAddressBookMembers; }

// The width is an upper limit: shorter text comes back whole. It counts bytes.
std::string CutToBookField(std::string_view text, int width) {
  return std::string(text.substr(0, static_cast<std::size_t>(width)));
}

}  // namespace

std::vector<int> MemberNumbers(const AddressBookRecord& book) {
  std::vector<int> numbers;
  for (int member = 1; member <= kAddressBookMembers; ++member)
    if (book.MemberInUse[member] == 1) numbers.push_back(member);
  return numbers;
}

std::optional<int> AddMember(AddressBookRecord& book) {
  for (int member = 1; member <= kAddressBookMembers; ++member) {
    // Any value but 0 keeps a number from being given out, while MemberNumbers lists only those
    // marked 1.
    if (book.MemberInUse[member] != 0) continue;
    book.MemberInUse[member] = 1;
    book.MemberNames[member] = "Noname";
    book.MemberEmails[member].clear();
    book.MemberAutoReport[member] = 0;
    return member;
  }
  return std::nullopt;
}

void DeleteMember(AddressBookRecord& book, int member) {
  if (!IsBookMember(member)) return;
  book.MemberInUse[member] = 0;
  book.MemberNames[member].clear();
  book.MemberEmails[member].clear();
  book.MemberInternetAddresses[member].clear();
  book.MemberAutoReport[member] = 0;
  // AddMember hands the number out again, so a post left standing would pass to the next member to
  // get it.
  if (book.LeagueStatistician == member) book.LeagueStatistician = 0;
}

void SetMemberField(AddressBookRecord& book, int member, MemberField field, std::string_view text) {
  if (!IsBookMember(member)) return;
  // Trimmed before the cut, so leading blanks take up none of the width.
  const std::string_view trimmed = TrimBlanks(text);
  switch (field) {
    case MemberField::Name:
      book.MemberNames[member] = CutToBookField(trimmed, kMemberNameWidth);
      break;
    case MemberField::Email:
      book.MemberEmails[member] = CutToBookField(trimmed, kMemberEmailWidth);
      break;
    case MemberField::Address:
      book.MemberInternetAddresses[member] = CutToBookField(trimmed, kMemberAddressWidth);
      break;
  }
}

void SetStatistician(AddressBookRecord& book, int member, bool checked) {
  if (!IsBookMember(member)) return;
  if (checked)
    book.LeagueStatistician = static_cast<std::uint8_t>(member);
  else if (book.LeagueStatistician == member)
    book.LeagueStatistician = 0;
}

// Leading blanks stay and count towards the width, unlike in the member fields.
std::string LeagueNameToStore(std::string_view text) { return CutToBookField(TrimRightBlanks(text), kLeagueNameWidth); }

std::string InternetIdentityToStore(std::string_view text) {
  return CutToBookField(TrimBlanks(text), kInternetIdentityWidth);
}

}  // namespace fb
