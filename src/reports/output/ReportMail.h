#pragma once
// Mailing the report to the league's members: who in the address book
// asked for reports, which of their addresses can be used, the message
// built from the report file, and its hand-off to the desktop's mail client.

#include <string>
#include <string_view>
#include <vector>

#include "reports/output/Report.h"

namespace fb {

struct AddressBookRecord;

inline constexpr std::string_view kReportMailSubject = "Tolvane Report";

// True when some member is in use, asked for reports and has an e-mail
// address of more than 6 and a name of more than 2 characters.
bool HasReportMembers(const AddressBookRecord& book);

struct ReportRecipients {
  // Members 1 to 50 in order who asked for reports and whose address is
  // longer than 6 characters; each address once (case aside).
  std::vector<std::string> addresses;
  // "Name: address" of every such member whose address cannot be used.
  std::vector<std::string> refused;
};

// Texts as the book holds them (Windows-1252).
ReportRecipients ChooseReportRecipients(const AddressBookRecord& book);

// Each line of the report file after a line break, then 12 blanks; kind
// lines stay in.
std::string ReportMailBody(const std::vector<std::string>& fileLines);

// `EMAILLEAGUEMEMBERS`: reads the report file and the league's address book
// and hands one message to the chosen members to the desktop's mail client,
// telling the user of every address left out and of any failure.
void MailReportToMembers(const ReportContext& context);

}  // namespace fb
