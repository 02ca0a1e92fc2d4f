/*
 * Mails the report file to the league members who want reports. The file is read and split into
 * lines, the address book is loaded, the recipients are chosen, and only then is a single message
 * built and handed off. An error on the way, or a book without usable members, is told to the user
 * and ends the command before the hand-off. Text stays in Windows-1252 until it enters a prompt or
 * the message, where it becomes UTF-8.
 */
#include "reports/output/ReportMail.h"

#include "platform/Cp1252.h"
#include "platform/MailHandOff.h"
#include "platform/Prompt.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "reports/output/ReportOutput.h"
#include "store/AddressBook.h"
#include "store/ProgramState.h"

namespace fb {

namespace {

constexpr std::string_view kMailTitle = "Email League Members";
constexpr std::string_view kNoMembersMessage = "Address book doesn't contain memebers who would like reports!";
constexpr std::string_view kFailedMessage = "Unable to send report!";
// A report file is a few hundred lines; anything near this is not one.
constexpr std::uintmax_t kLongestReportFile = std::uintmax_t{64} << 20;

// Takes both LF and CR LF endings. A final line break adds no empty line: "A\r\nB\r\n" gives A and
// B, while "A\n\nB" keeps the empty line between them.
std::vector<std::string> SplitFileLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.emplace_back(line);
    // Adding 1 to npos would wrap to 0 and yield the same text forever, so a last line without a
    // break has to end the loop here.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  }
  return lines;
}

}  // namespace

std::string ReportMailBody(const std::vector<std::string>& fileLines) {
  std::string body;
  for (const std::string& line : fileLines) {
    // The break comes before the line, so the body opens with an empty line and the 12 blanks
    // directly follow the last line's text.
    body += "\r\n";
    body += line;
  }
  body += std::string(12, ' ');
  return body;
}

void MailReportToMembers(const ReportContext& context) {
  const ProgramState& state = context.state;
  Prompt& prompt = context.prompt;
  auto fail = [&prompt] { prompt.Inform(kFailedMessage, kFailedMessage); };

  std::vector<std::string> fileLines;
  try {
    const auto bytes = ReadWholeFile(ReportFilePath(state), kLongestReportFile);
    // If no bytes come back and no error is thrown, the lines stay empty and the body is the 12
    // blanks alone.
    if (bytes)
      fileLines = SplitFileLines(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  } catch (const FileError&) {
    fail();
    return;
  }

  // A book of its own: the address book window may hold the program's copy
  // with changes not yet saved.
  AddressBook book;
  if (!LoadAddressBook(state.setup.LeagueFolder, book, prompt)) {
    fail();
    return;
  }
  if (!HasReportMembers(book.Current())) {
    prompt.Inform(kNoMembersMessage, kMailTitle);
    return;
  }

  const ReportRecipients recipients = ChooseReportRecipients(book.Current());
  if (!recipients.refused.empty()) {
    std::string message = "These addresses cannot be used and get no report:";
    for (const std::string& refused : recipients.refused) message += "\n" + Cp1252ToUtf8(refused);
    prompt.Inform(message, kMailTitle);
  }
  // When every chosen address was refused, the user sees the list above first and then this
  // failure.
  if (recipients.addresses.empty()) {
    fail();
    return;
  }

  MailMessage message;
  for (const std::string& address : recipients.addresses) message.to.push_back(Cp1252ToUtf8(address));
  message.subject = std::string(kReportMailSubject);
  message.body = Cp1252ToUtf8(ReportMailBody(fileLines));
  const MailHandOffResult result = HandOffMail(message, state.folders.root);
  switch (result.outcome) {
    case MailOutcome::HandedToClient:
      break;
    case MailOutcome::LeftInOutbox:
      prompt.Inform("No mail program was found on this desktop. The report waits as a mail message in:\n" +
                        result.emlFile.string(),
                    kMailTitle);
      break;
    case MailOutcome::Failed:
      fail();
      break;
  }
}

}  // namespace fb
