#pragma once
// Mail leaves the program through the desktop's mail client: the message is
// first kept as a standard ".eml" file in the data root's outbox, then handed
// to `xdg-email`, which opens the user's client with it. Without that tool
// the file stays in the outbox for the user to send.

#include <filesystem>
#include <string>
#include <vector>

namespace fb {

inline constexpr std::string_view kOutboxFolderName = "Outbox";

// Texts are UTF-8. The addresses must already be checked: the hand-off
// refuses a message whose address or subject holds a line break rather than
// write a header that says more than it was given.
struct MailMessage {
  std::vector<std::string> to;
  std::string subject;
  std::string body;
  // Files sent along, each under its own file name.
  std::vector<std::filesystem::path> attachments{};
};

// One plain address ("name@host"): nothing a mail tool could read as a
// second address, a header or a "mailto:" parameter.
bool IsPlainMailAddress(std::string_view address);

enum class MailOutcome {
  HandedToClient,  // the desktop's mail client took the message
  LeftInOutbox,    // no mail tool on this desktop: the ".eml" waits in the outbox
  Failed,          // the outbox could not be written, or the mail tool failed
};

struct MailHandOffResult {
  MailOutcome outcome = MailOutcome::Failed;
  std::filesystem::path emlFile;  // empty when none was written
  std::string reason;             // why it failed, for the user
};

// The outbox folder of the data root.
std::filesystem::path OutboxFolder(const std::filesystem::path& dataRoot);

// The message as a MIME text: headers, then the body in base64 UTF-8,
// CR LF line ends; with attachments, a multipart message whose first part is
// the body and each further part one file in base64. Throws FileError when
// an attachment cannot be read.
std::string MimeMessageText(const MailMessage& message);

// The executable `name` in the first folder of `searchPath` (folders split by
// ':') that holds one; empty when none does.
std::filesystem::path FindProgramOnPath(std::string_view name, std::string_view searchPath);

// Writes the ".eml" into the outbox of `dataRoot`, then runs `xdg-email`
// from `$PATH` with the subject, the body and the addresses as separate
// arguments (no shell), each attachment after "--attach", and waits for it.
// An address that is not plain is refused before anything is written.
MailHandOffResult HandOffMail(const MailMessage& message, const std::filesystem::path& dataRoot);

}  // namespace fb
