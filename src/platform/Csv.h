#pragma once
// Comma-separated text as spreadsheets write and read it: a field holding a
// comma, a quote, a CR or a LF is put in quotes with its quotes doubled,
// every other byte stands as it is, and lines end in CR LF. The reader takes
// the same form back and refuses text that breaks it, naming the line.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fb {

inline constexpr std::string_view kCsvLineEnd = "\r\n";

// `text` as one field of a line.
std::string CsvField(std::string_view text);
// The fields separated by commas, with the line end.
std::string CsvLine(std::span<const std::string> fields);

struct CsvRecord {
  int line = 0;  // 1-based, where the record begins
  std::vector<std::string> fields;
};

struct CsvReadError {
  int line = 0;
  std::string reason;
};

struct CsvText {
  std::vector<CsvRecord> records;
  // Set when the text is not well formed; `records` is then empty.
  std::optional<CsvReadError> error;
};

// Splits `text` into records of fields. CR LF, LF and a lone CR each end a
// line; an empty line is no record. Blanks between a comma and an opening
// quote, or between a closing quote and the next comma, are dropped, since
// hand-written files put them there; the blanks of an unquoted field stay.
// A quoted field that is never closed, a quote inside an unquoted field, and
// text after a closing quote are refused.
CsvText ReadCsv(std::string_view text);

}  // namespace fb
