/*
 * Writes and reads comma-separated text. Writing quotes an item only when its characters require
 * it. Reading walks a single position through the text, record by record and item by item, and
 * counts lines so that an error can name one. The first error ends the reading and discards the
 * records gathered so far.
 */
#include "platform/Csv.h"

namespace fb {

namespace {

constexpr char kQuote = '"';
constexpr char kComma = ',';
constexpr char kCr = '\r';
constexpr char kLf = '\n';

bool IsLineEnd(char c) { return c == kCr || c == kLf; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Reads the text one record at a time, keeping count of the lines passed.
class CsvReader {
 public:
  explicit CsvReader(std::string_view text) : text_(text) {}

  CsvText ReadAll() {
    CsvText out;
    while (pos_ < text_.size()) {
      // Empty lines yield no record but still count as lines.
      if (IsLineEnd(text_[pos_])) {
        SkipLineEnd();
        continue;
      }
      CsvRecord record;
      // Taken before the record is read, because quoted items may carry it over several lines.
      record.line = line_;
      if (!ReadRecord(record)) {
        out.error = error_;
        out.records.clear();
        return out;
      }
      out.records.push_back(std::move(record));
    }
    return out;
  }

 private:
  // Returns false so that a caller can record the error and give up in one statement.
  bool Fail(int line, std::string reason) {
    error_ = CsvReadError{line, std::move(reason)};
    return false;
  }

  void SkipLineEnd() {
    // CR followed by LF is one line end, so it counts one line; a lone CR or LF counts one too.
    if (text_[pos_] == kCr && pos_ + 1 < text_.size() && text_[pos_ + 1] == kLf) ++pos_;
    ++pos_;
    ++line_;
  }

  // Leaves `pos_` on the line end that closes the record, or at the end.
  bool ReadRecord(CsvRecord& record) {
    for (;;) {
      std::string field;
      if (!ReadField(field)) return false;
      record.fields.push_back(std::move(field));
      if (pos_ >= text_.size()) return true;
      if (IsLineEnd(text_[pos_])) {
        SkipLineEnd();
        return true;
      }
      // Another item always follows a comma, even an empty one: "a," at the end of the text gives
      // two items, "a" and "".
      ++pos_;  // the comma
    }
  }

  bool ReadField(std::string& field) {
    // Looks past blanks without moving `pos_`. If a quote follows, the blanks are dropped;
    // otherwise they belong to the item, so ` a` keeps its space.
    std::size_t start = pos_;
    while (start < text_.size() && IsBlank(text_[start])) ++start;
    if (start < text_.size() && text_[start] == kQuote) {
      pos_ = start + 1;
      return ReadQuoted(field);
    }
    while (pos_ < text_.size() && text_[pos_] != kComma && !IsLineEnd(text_[pos_])) {
      if (text_[pos_] == kQuote) return Fail(line_, "a quote stands inside an item that does not begin with one");
      field += text_[pos_++];
    }
    return true;
  }

  bool ReadQuoted(std::string& field) {
    // An unclosed quote runs to the end of the text, so the error names the line where the item
    // opened, not the last one.
    const int opened = line_;
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == kQuote) {
        // Two quotes in a row stand for one quote of data; a single one closes the item.
        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == kQuote) {
          field += kQuote;
          pos_ += 2;
          continue;
        }
        ++pos_;
        while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
        // After the closing quote only blanks may stand before the comma, line end or end of text.
        if (pos_ < text_.size() && text_[pos_] != kComma && !IsLineEnd(text_[pos_]))
          return Fail(line_, "text follows the closing quote of an item");
        return true;
      }
      if (IsLineEnd(c)) {
        // A line end inside quotes is data, but it still starts a new line
        // of the file.
        if (c == kCr && pos_ + 1 < text_.size() && text_[pos_ + 1] == kLf) field += text_[pos_++];
        field += text_[pos_++];
        ++line_;
        continue;
      }
      field += c;
      ++pos_;
    }
    return Fail(opened, "a quoted item is not closed");
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
  CsvReadError error_;
};

}  // namespace

// Inside quotes each quote is doubled, so `say "hi"` becomes `"say ""hi"""`. Text without a comma,
// quote or line end goes out unchanged, blanks included.
std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size() + 2);
  out += kQuote;
  for (const char c : text) {
    if (c == kQuote) out += kQuote;
    out += c;
  }
  out += kQuote;
  return out;
}

std::string CsvLine(std::span<const std::string> fields) {
  // A lone empty field written bare would be an empty line, which reads as
  // no record at all.
  if (fields.size() == 1 && fields[0].empty()) return "\"\"" + std::string(kCsvLineEnd);
  // The items "a" and "b,c" give `a,"b,c"` and the line end. No items at all give a bare line end,
  // which ReadCsv skips.
  std::string out;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += kComma;
    out += CsvField(fields[i]);
  }
  out += kCsvLineEnd;
  return out;
}

CsvText ReadCsv(std::string_view text) { return CsvReader(text).ReadAll(); }

}  // namespace fb
