/*
 * Splits text from outside into fields or lines that carry their line number, and reads bounded
 * numbers out of them. File and CSV faults come back inside the result, so a caller must look at
 * the fault before using the contents.
 */
#include "tools/ImportFields.h"

#include <algorithm>
#include <cctype>

#include "platform/Cp1252.h"
#include "platform/Csv.h"
#include "platform/NumberFormat.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"

namespace fb {

std::string ImportFault::Message() const {
  return Cp1252ToUtf8(file) + ", line " + std::to_string(line) + ": " + reason;
}

ImportFields ReadImportFields(std::string_view text, std::string_view fileName) {
  ImportFields out;
  const CsvText csv = ReadCsv(text);
  if (csv.error) {
    out.fault = ImportFault{std::string(fileName), csv.error->line, csv.error->reason};
    return out;
  }
  // The list is flat and record bounds are lost, so a caller regroups the fields by count.
  for (const CsvRecord& record : csv.records)
    for (const std::string& field : record.fields) out.fields.push_back({field, record.line});
  return out;
}

std::vector<ImportField> SplitImportLines(std::string_view text) {
  std::vector<ImportField> lines;
  int number = 1;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back({std::string(text.substr(start, i - start)), number++});
    // Takes the LF of a CR LF pair along; otherwise it would count as an empty line of its own.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back({std::string(text.substr(start)), number});
  return lines;
}

ImportFields ReadImportLineFields(std::string_view text, std::string_view fileName) {
  ImportFields out;
  for (const ImportField& line : SplitImportLines(text)) {
    if (TrimBlanks(line.text).empty()) {
      out.fields.push_back({"", line.line});
      continue;
    }
    // Each line is parsed alone, so a quoted field can't run on to the next line, and the line
    // number comes from the split, not from the CSV reader.
    const CsvText csv = ReadCsv(line.text);
    if (csv.error) {
      out.fields.clear();
      out.fault = ImportFault{std::string(fileName), line.line, csv.error->reason};
      return out;
    }
    for (const CsvRecord& record : csv.records)
      for (const std::string& field : record.fields) out.fields.push_back({field, line.line});
  }
  return out;
}

ImportFile ReadImportFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
  ImportFile out;
  const std::string name = file.filename().string();
  try {
    const auto bytes = ReadWholeFile(file, maxBytes);
    if (!bytes) {
      out.fault = ImportFault{name, 0, "the file is missing"};
      return out;
    }
    out.text.assign(bytes->begin(), bytes->end());
  } catch (const FileError& e) {
    out.fault = ImportFault{name, 0, std::string("the file could not be read: ") + e.what()};
  }
  return out;
}

std::optional<int> ReadWholeNumberIn(std::string_view text, int low, int high) {
  std::string_view digits = TrimBlanks(text);
  bool negative = false;
  if (!digits.empty() && digits.front() == '-') {
    negative = true;
    digits.remove_prefix(1);
    // A lone minus is refused, whereas an empty field goes on as 0 and still has to lie within the
    // range.
    if (digits.empty()) return std::nullopt;
  }
  long value = 0;
  for (const char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + (c - '0');
    // Stopping here keeps the value small enough that the next multiplication by 10 can't
    // overflow, however many digits follow.
    if (value > 1'000'000) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < low || value > high) return std::nullopt;
  return static_cast<int>(value);
}

int LeadingWholeNumber(std::string_view text) {
  // The clamp must come before the cast, because converting a double outside int's range is
  // undefined.
  return static_cast<int>(std::clamp(LeadingNumber(text), -1'000'000.0, 1'000'000.0));
}

bool IsPlainText(std::string_view text) {
  for (const char c : text) {
    // Where char is signed, accented letters (bytes from 128 up) would be negative and fail the
    // test below 32 without this cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) return false;
  }
  return true;
}

}  // namespace fb
