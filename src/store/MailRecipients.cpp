/*
 * Reads an address book record and decides which members mail can go to, leaving the record
 * unchanged. Two private predicates judge a single member on trimmed lengths; the public functions
 * scan the member slots with them or check the statistician's slot alone. The two yes/no checks do
 * not test whether an address is usable, so a yes can still end in an empty recipient list.
 */
#include "store/MailRecipients.h"

#include <algorithm>
#include <cctype>

#include "platform/MailHandOff.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

constexpr std::size_t kShortestAddress = 7;
constexpr std::size_t kShortestName = 3;

bool HasAddressAndName(const AddressBookRecord& book, int member) {
  return book.MemberInUse[member] == 1 && TrimBlanks(book.MemberEmails[member]).size() >= kShortestAddress &&
         TrimBlanks(book.MemberNames[member]).size() >= kShortestName;
}

// Leaves the name out, so a nameless member can still be a recipient.
bool AsksForReports(const AddressBookRecord& book, int member) {
  return book.MemberInUse[member] == 1 && book.MemberAutoReport[member] == 1 &&
         TrimBlanks(book.MemberEmails[member]).size() >= kShortestAddress;
}

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  // The unsigned char cast matters: std::tolower is undefined for negative values, which
  // Windows-1252 letters above 127 can be.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace

bool HasReportMembers(const AddressBookRecord& book) {
  for (int member = 1; member <= kAddressBookMembers; ++member) {
    if (AsksForReports(book, member) && HasAddressAndName(book, member)) return true;
  }
  return false;
}

bool HasMailMembers(const AddressBookRecord& book) {
  for (int member = 1; member <= kAddressBookMembers; ++member) {
    if (HasAddressAndName(book, member)) return true;
  }
  return false;
}

ReportRecipients ChooseReportRecipients(const AddressBookRecord& book) {
  ReportRecipients recipients;
  std::vector<std::string> seen;
  for (int member = 1; member <= kAddressBookMembers; ++member) {
    if (!AsksForReports(book, member)) continue;
    const std::string address(TrimRightBlanks(book.MemberEmails[member]));
    // Runs before the duplicate check, so a bad address held by two members is listed twice.
    if (!IsPlainMailAddress(address)) {
      recipients.refused.push_back(std::string(TrimBlanks(book.MemberNames[member])) + ": " + address);
      continue;
    }
    // Only the comparison uses lower case; the first member's spelling is the one kept.
    std::string key = LowerAscii(address);
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
    seen.push_back(std::move(key));
    recipients.addresses.push_back(address);
  }
  return recipients;
}

std::optional<std::string> StatisticianAddress(const AddressBookRecord& book) {
  const int member = book.LeagueStatistician;
  // The statistician's own entry is what the mail goes to; another member's
  // address must not make an empty one pass.
  if (member < 1 || member > kAddressBookMembers || !HasAddressAndName(book, member)) return std::nullopt;
  std::string address(TrimRightBlanks(book.MemberEmails[member]));
  if (!IsPlainMailAddress(address)) return std::nullopt;
  return address;
}

}  // namespace fb
