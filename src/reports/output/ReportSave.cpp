/*
 * Builds a copy of a report as text or as an HTML page and writes it to the file the user chose.
 * CopyPathWithExtension and CopyNeedsChoice serve the steps before the write: they settle the
 * file's name and tell whether it already has content. SaveReportCopy takes the path and the
 * choice between replacing and appending as given and checks neither again.
 */
#include "reports/output/ReportSave.h"

#include <cctype>

#include "platform/Prompt.h"
#include "platform/RecordFile.h"
#include "reports/output/HtmlStatReport.h"

namespace fb {

namespace {

constexpr std::string_view kReportSaveLineEnd = "\r\n";
constexpr std::string_view kReportSaveMessageTitle = "Save Report";

bool EndsWithNoCase(std::string_view text, std::string_view end) {
  // Without this check the subtraction below would wrap around for a text shorter than the ending.
  if (text.size() < end.size()) return false;
  const std::string_view tail = text.substr(text.size() - end.size());
  for (std::size_t i = 0; i < end.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(tail[i])) != std::tolower(static_cast<unsigned char>(end[i])))
      return false;
  }
  return true;
}

}  // namespace

std::filesystem::path CopyPathWithExtension(const std::filesystem::path& chosen, std::string_view extension) {
  const std::string name = chosen.filename().string();
  if (EndsWithNoCase(name, extension)) return chosen;
  std::filesystem::path withExtension = chosen;
  // The extension is appended, not exchanged: "week1.old" becomes "week1.old.txt" and keeps its
  // own ending.
  withExtension.replace_filename(name + std::string(extension));
  return withExtension;
}

bool CopyNeedsChoice(const std::filesystem::path& file) {
  std::error_code ec;
  // The error code form does not throw for a missing file; it sets `ec`, and the answer is then
  // false.
  const auto size = std::filesystem::file_size(file, ec);
  return !ec && size > 0;
}

std::string ReportTextCopy(const std::vector<std::string>& lines, std::string_view header, std::string_view footer) {
  std::string text;
  auto add = [&text](std::string_view line) {
    text += line;
    text += kReportSaveLineEnd;
  };
  if (!header.empty()) add(header);
  for (const std::string& line : lines) {
    // Drops the kind lines. The header and footer skip this test, so they are kept even when they
    // begin with a dot.
    if (!line.starts_with('.')) add(line);
  }
  if (!footer.empty()) add(footer);
  return text;
}

bool SaveReportCopy(const ReportCopy& copy, CopyFormat format, CopyWrite write, const std::filesystem::path& file,
                    Prompt& prompt) {
  std::string text = format == CopyFormat::Text ? ReportTextCopy(copy.lines, copy.header, copy.footer)
                                                : HtmlStatReport(copy.lines, copy.header, copy.footer);
  try {
    if (write == CopyWrite::Replace) {
      ReplaceFileAtomically(file, text);
    } else {
      // The first break closes the old text's last line if it was left open; after a closed line
      // the two breaks give two empty lines.
      AppendToFile(file, std::string(kReportSaveLineEnd) + std::string(kReportSaveLineEnd) + text);
    }
    return true;
  } catch (const FileError& e) {
    prompt.Inform("The report could not be saved to " + file.string() + ".\n" + e.what(), kReportSaveMessageTitle);
    return false;
  }
}

}  // namespace fb
