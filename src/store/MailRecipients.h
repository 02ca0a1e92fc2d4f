#pragma once
// Who in the league's address book receives mail: the members who asked for
// game reports, the league's statistician, and whether the book holds anyone
// at all. Every command that mails the league (reports, zipped league files,
// box scores, game data) chooses its recipients here, so one member is
// judged alike everywhere.

#include <optional>
#include <string>
#include <vector>

#include "store/AddressBook.h"

namespace fb {

// True when some member is in use, asked for reports and has an e-mail
// address of more than 6 and a name of more than 2 characters.
bool HasReportMembers(const AddressBookRecord& book);

// True when some member is in use with an e-mail address of more than 6
// and a name of more than 2 characters, reports asked for or not.
bool HasMailMembers(const AddressBookRecord& book);

struct ReportRecipients {
  // Members 1 to 50 in order who asked for reports and whose address is
  // longer than 6 characters; each address once (case aside).
  std::vector<std::string> addresses;
  // "Name: address" of every such member whose address cannot be used.
  std::vector<std::string> refused;
};

// Texts as the book holds them (Windows-1252).
ReportRecipients ChooseReportRecipients(const AddressBookRecord& book);

// The statistician's address (Windows-1252, right-trimmed) when the book
// names a statistician who is in use with a usable address of more than 6
// and a name of more than 2 characters; nullopt otherwise.
std::optional<std::string> StatisticianAddress(const AddressBookRecord& book);

}  // namespace fb
