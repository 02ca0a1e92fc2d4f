#pragma once
// Copies of a report saved under a name of the user's choice: the text copy
// and the HTML page. The file the user chose keeps the spelling typed; only
// a missing extension is added. An existing file is replaced as a whole or
// extended, never left half written.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fb {

class Prompt;

inline constexpr std::string_view kTextCopyExtension = ".txt";
inline constexpr std::string_view kHtmlCopyExtension = ".htm";

enum class CopyFormat { Text, Html };
enum class CopyWrite { Replace, Append };

// `chosen` with `extension` added unless its name already ends with it in
// any case.
std::filesystem::path CopyPathWithExtension(const std::filesystem::path& chosen, std::string_view extension);

// True when `file` exists and holds something: the user is asked before it
// is replaced or extended. An empty file is simply replaced.
bool CopyNeedsChoice(const std::filesystem::path& file);

// The text copy: the header, every line not beginning with ".", the footer;
// Windows-1252, CR LF ended. An empty header or footer adds no line.
std::string ReportTextCopy(const std::vector<std::string>& lines, std::string_view header, std::string_view footer);

struct ReportCopy {
  const std::vector<std::string>& lines;  // the report as loaded, Windows-1252
  std::string_view header;                // `ReportHeaderText`
  std::string_view footer;                // `ReportFooterText`
};

// Writes the copy into `file`: a replacement goes through a temporary file
// renamed over the old one; an addition comes after two empty lines. A
// failure is told through `prompt` with the file's name and returns false.
bool SaveReportCopy(const ReportCopy& copy, CopyFormat format, CopyWrite write, const std::filesystem::path& file,
                    Prompt& prompt);

}  // namespace fb
