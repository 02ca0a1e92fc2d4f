#pragma once
// The edits the address book window makes to the league's book. Members keep
// their numbers for life: a deletion frees the number and the next addition
// takes the lowest free one, so the rules live here, away from the window.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/AddressBook.h"

namespace fb {

constexpr int kMemberNameWidth = 70;
constexpr int kMemberEmailWidth = 70;
constexpr int kMemberAddressWidth = 25;
constexpr int kLeagueNameWidth = 40;

// The numbers of the members in use, lowest first: the window's list order.
std::vector<int> MemberNumbers(const AddressBookRecord& book);

// Takes the lowest free number as "Noname" with no e-mail and no automatic
// reports; its internet address stays as it was. Nothing when all are in use.
std::optional<int> AddMember(AddressBookRecord& book);

// Frees the number and blanks its fields; the statistician goes with him.
void DeleteMember(AddressBookRecord& book, int member);

enum class MemberField { Name, Email, Address };
// The text trimmed and cut to the field's width.
void SetMemberField(AddressBookRecord& book, int member, MemberField field, std::string_view text);

// Checked makes the member the statistician; unchecked clears only his own
// post, never another member's.
void SetStatistician(AddressBookRecord& book, int member, bool checked);

// Trailing blanks removed and cut to the book's width.
std::string LeagueNameToStore(std::string_view text);

// The user's screen name and own internet address as the program set-up
// keeps them: trimmed and cut to 25.
constexpr int kInternetIdentityWidth = 25;
std::string InternetIdentityToStore(std::string_view text);

}  // namespace fb
