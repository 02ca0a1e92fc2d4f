#pragma once
// What the season-data imports share: a file from outside is split into
// fields that remember their line, every number is checked for digits and
// for the range of the field it goes into, and the first fault refuses the
// whole file, naming the file and the line.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextCase.h"

namespace fb {

struct ImportFault {
  std::string file;
  int line = 0;
  std::string reason;
  // "<file>, line <n>: <reason>" in UTF-8, for a message box or a report.
  std::string Message() const;
};

struct ImportField {
  std::string text;  // Windows-1252, as read
  int line = 0;
};

// The comma-separated fields of `text` in order, line ends counting as
// commas; quoted fields as the spreadsheet reader takes them.
struct ImportFields {
  std::vector<ImportField> fields;
  std::optional<ImportFault> fault;
};
ImportFields ReadImportFields(std::string_view text, std::string_view fileName);

// The same, but every line stands for at least one field: an empty line is
// an empty field, as the roster text files give one line per item.
ImportFields ReadImportLineFields(std::string_view text, std::string_view fileName);

// The lines of `text` (CR LF, LF or a lone CR end one), with their numbers.
std::vector<ImportField> SplitImportLines(std::string_view text);

// The whole file, or a fault naming it when it is missing, unreadable or
// longer than `maxBytes`.
struct ImportFile {
  std::string text;
  std::optional<ImportFault> fault;
};
ImportFile ReadImportFile(const std::filesystem::path& file, std::uintmax_t maxBytes);

// A whole number in [low, high]: blanks around it are dropped, an empty
// field is 0, and anything but an optional minus and digits is refused.
std::optional<int> ReadWholeNumberIn(std::string_view text, int low, int high);

// The whole part of the number `text` begins with, as the program's one
// leading-number reader takes it; 0 when there is none. Held to a million
// either way, so that no figure from a file overflows.
int LeadingWholeNumber(std::string_view text);

// True when `text` holds no control character (bytes below 32 or 127):
// names from outside are shown and written into fixed-width fields.
bool IsPlainText(std::string_view text);

}  // namespace fb
