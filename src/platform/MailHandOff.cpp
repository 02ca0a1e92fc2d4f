/*
 * Turns a message into a MIME file in an outbox folder and then asks the desktop's mail client to
 * take it over. HandOffMail runs the steps in order: it checks subject and addresses, writes the
 * file, looks for the mail tool on PATH, and starts it and waits. The file comes before the tool,
 * so a copy stays in the outbox when no tool is found or the tool fails. Refused input, a
 * FileError while writing and a failed run come back as a reason in the result.
 */
#include "platform/MailHandOff.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>

#include "platform/RecordFile.h"

// POSIX leaves this declaration to the program; RunMailTool passes it on so that the tool inherits
// this process's environment.
extern char** environ;

namespace fb {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kMailTool = "xdg-email";
// Base64 lines stay well under the 998 characters a mail line may hold.
constexpr std::size_t kBase64LineLength = 76;
constexpr std::size_t kLongestMailAddress = 254;
// An attachment is a league file or an archive of them; anything larger is
// not what the program means to send.
constexpr std::uintmax_t kLongestAttachment = std::uintmax_t{256} << 20;
// Every part's body is Base64, which has neither '-' nor '_', so no body line can be mistaken for
// a delimiter. The '=' is why the header has to quote the value.
constexpr std::string_view kBoundary = "=_FbMailPart_7f3a9c";

// Each three bytes form a 24-bit group that is cut into four digits of six bits. A short last
// group is filled with zero bits, and the digits past n become '='. The single byte "A" (0x41)
// gives the group 0x410000, digits 16 and 16, hence "QQ==".
std::string Base64(std::string_view bytes) {
  static constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    // Without the unsigned cast a byte from 0x80 up could be sign-extended and overwrite the bytes
    // already in the group.
    for (std::size_t k = 0; k < 3; ++k) group = (group << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kDigits[(group >> (18 - 6 * k)) & 0x3F] : '=';
  }
  return out;
}

bool IsAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

bool HoldsLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// A header value outside ASCII goes as one encoded word.
std::string HeaderText(std::string_view text) {
  // Line breaks count as ASCII and would pass through here unchanged, so callers have to keep them
  // out beforehand.
  if (IsAscii(text)) return std::string(text);
  return "=?UTF-8?B?" + Base64(text) + "?=";
}

// "Report-20261004-193005.eml", numbered on when that name is taken.
fs::path FreshMessageFile(const fs::path& outbox) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = std::string("Report-") + stamp;
  fs::path file = outbox / (base + ".eml");
  std::error_code ec;
  // When the look itself fails, exists returns false and the loop ends with the name it has
  // reached.
  for (int n = 2; fs::exists(file, ec); ++n) file = outbox / (base + "-" + std::to_string(n) + ".eml");
  return file;
}

// Runs `program` with `arguments` and waits for it; the exit status, or the
// reason it could not run.
MailHandOffResult RunMailTool(const fs::path& program, const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  std::string programText = program.string();
  argv.push_back(programText.data());
  // posix_spawn wants pointers to writable characters, hence the copy. argv points into these
  // strings, so the vector must not grow or go away before the call.
  std::vector<std::string> owned = arguments;
  for (std::string& argument : owned) argv.push_back(argument.data());
  argv.push_back(nullptr);

  MailHandOffResult result;
  pid_t pid = 0;
  // The error comes back as the return value, not in errno. No shell is involved, so each argument
  // arrives as one string, spaces and quotes included.
  const int spawned = posix_spawn(&pid, programText.c_str(), nullptr, nullptr, argv.data(), environ);
  if (spawned != 0) {
    result.reason = program.string() + " could not be started (" + std::strerror(spawned) + ")";
    return result;
  }
  int status = 0;
  // A signal can interrupt the wait while the tool still runs, so EINTR only means waiting again.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      result.reason = program.string() + " could not be followed (" + std::strerror(errno) + ")";
      return result;
    }
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    result.outcome = MailOutcome::HandedToClient;
  } else {
    result.reason = program.string() + " did not take the message (status " + std::to_string(status) + ")";
  }
  return result;
}

}  // namespace

fs::path OutboxFolder(const fs::path& dataRoot) { return dataRoot / kOutboxFolderName; }

// A leading '-' is refused because the address becomes a bare argument of the mail tool, which
// could take it for an option. Refusing control characters also keeps an address from breaking the
// To header. "a@b" passes, while "a@" and "a@b@c" do not.
bool IsPlainMailAddress(std::string_view address) {
  if (address.empty() || address.size() > kLongestMailAddress || address.front() == '-') return false;
  const std::size_t at = address.find('@');
  if (at == std::string_view::npos || at == 0 || at + 1 == address.size()) return false;
  if (address.find('@', at + 1) != std::string_view::npos) return false;
  for (const char c : address) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || c == ' ') return false;
    if (std::string_view(",;<>?&%:=\"").find(c) != std::string_view::npos) return false;
  }
  return true;
}

// Throws FileError when an attachment is missing. Addresses and subject are written without being
// checked here, so they must have passed HandOffMail's tests.
std::string MimeMessageText(const MailMessage& message) {
  std::string text;
  auto header = [&text](std::string_view name, std::string_view value) {
    text += name;
    text += ": ";
    text += value;
    text += kLineEnd;
  };
  std::string to;
  for (const std::string& address : message.to) {
    if (!to.empty()) to += ", ";
    to += address;
  }
  header("To", to);
  header("Subject", HeaderText(message.subject));
  // Mail clients open a message so marked as a draft to be sent, not as one
  // already received.
  header("X-Unsent", "1");
  header("MIME-Version", "1.0");
  const auto base64Lines = [&text](std::string_view bytes) {
    const std::string encoded = Base64(bytes);
    // substr shortens the last line by itself: 60 bytes encode to 80 digits, a line of 76 and one
    // of 4. Empty input adds no line.
    for (std::size_t i = 0; i < encoded.size(); i += kBase64LineLength) {
      text += encoded.substr(i, kBase64LineLength);
      text += kLineEnd;
    }
  };
  if (message.attachments.empty()) {
    header("Content-Type", "text/plain; charset=utf-8");
    header("Content-Transfer-Encoding", "base64");
    // The empty line ends the headers; whatever follows is body.
    text += kLineEnd;
    base64Lines(message.body);
    return text;
  }
  header("Content-Type", "multipart/mixed; boundary=\"" + std::string(kBoundary) + "\"");
  text += kLineEnd;
  const std::string delimiter = "--" + std::string(kBoundary);
  text += delimiter + std::string(kLineEnd);
  header("Content-Type", "text/plain; charset=utf-8");
  header("Content-Transfer-Encoding", "base64");
  text += kLineEnd;
  base64Lines(message.body);
  for (const fs::path& file : message.attachments) {
    const auto bytes = ReadWholeFile(file, kLongestAttachment);
    if (!bytes) throw FileError(file, "No such file");
    std::string plainName = file.filename().string();
    for (char& c : plainName) {
      // These characters could end the quoted name or the header line early. The cast keeps UTF-8
      // bytes, negative where char is signed, from being taken for control characters.
      if (static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\') c = '_';
    }
    const std::string name = HeaderText(plainName);
    text += delimiter + std::string(kLineEnd);
    header("Content-Type", "application/octet-stream; name=\"" + name + "\"");
    header("Content-Transfer-Encoding", "base64");
    header("Content-Disposition", "attachment; filename=\"" + name + "\"");
    text += kLineEnd;
    base64Lines(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  }
  // The two trailing dashes mark the end of the last part.
  text += delimiter + "--" + std::string(kLineEnd);
  return text;
}

fs::path FindProgramOnPath(std::string_view name, std::string_view searchPath) {
  while (!searchPath.empty()) {
    const std::size_t colon = searchPath.find(':');
    const std::string_view folder = searchPath.substr(0, colon);
    searchPath = colon == std::string_view::npos ? std::string_view{} : searchPath.substr(colon + 1);
    // An empty entry would mean the working folder, which is no place to
    // pick up a program from.
    if (folder.empty()) continue;
    const fs::path candidate = fs::path(folder) / name;
    std::error_code ec;
    // A folder can pass the X_OK test too, so the candidate must also be a regular file. The first
    // match in PATH order wins.
    if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

MailHandOffResult HandOffMail(const MailMessage& message, const fs::path& dataRoot) {
  MailHandOffResult result;
  if (HoldsLineBreak(message.subject)) {
    result.reason = "The subject holds a line break.";
    return result;
  }
  for (const std::string& address : message.to) {
    if (!IsPlainMailAddress(address)) {
      result.reason = "The address \"" + address + "\" cannot be used.";
      return result;
    }
  }

  const fs::path outbox = OutboxFolder(dataRoot);
  try {
    std::error_code ec;
    fs::create_directories(outbox, ec);
    if (ec) throw FileError(outbox, "Could not create (" + ec.message() + ")");
    result.emlFile = FreshMessageFile(outbox);
    ReplaceFileAtomically(result.emlFile, MimeMessageText(message));
  } catch (const FileError& e) {
    // The name was set before the write, so it is cleared lest the caller look for a file that was
    // not written.
    result.emlFile.clear();
    result.reason = e.what();
    return result;
  }

  // getenv returns null for an unset variable, from which no string_view may be made; the empty
  // text simply finds no tool.
  const char* searchPath = std::getenv("PATH");
  const fs::path tool = FindProgramOnPath(kMailTool, searchPath ? searchPath : "");
  if (tool.empty()) {
    result.outcome = MailOutcome::LeftInOutbox;
    return result;
  }
  // The tool gets the message's fields and the attachments' own paths, not the file in the outbox.
  std::vector<std::string> arguments{"--subject", message.subject, "--body", message.body};
  for (const fs::path& file : message.attachments) {
    arguments.push_back("--attach");
    arguments.push_back(file.string());
  }
  arguments.insert(arguments.end(), message.to.begin(), message.to.end());
  MailHandOffResult ran = RunMailTool(tool, arguments);
  // RunMailTool starts from a fresh result, so the path is carried over, whether the run succeeded
  // or not.
  ran.emlFile = result.emlFile;
  return ran;
}

}  // namespace fb
