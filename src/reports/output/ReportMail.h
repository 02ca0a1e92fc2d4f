#pragma once
// Mailing the report to the league's members who asked for reports: the
// message built from the report file, and its hand-off to the desktop's mail
// client.

#include <string>
#include <string_view>
#include <vector>

#include "reports/output/Report.h"
#include "store/MailRecipients.h"

namespace fb {

inline constexpr std::string_view kReportMailSubject = "Tolvane Report";

// Each line of the report file after a line break, then 12 blanks; kind
// lines stay in.
std::string ReportMailBody(const std::vector<std::string>& fileLines);

// `EMAILLEAGUEMEMBERS`: reads the report file and the league's address book
// and hands one message to the chosen members to the desktop's mail client,
// telling the user of every address left out and of any failure.
void MailReportToMembers(const ReportContext& context);

}  // namespace fb
