// Comma-separated text from outside: the reader either refuses it with a
// line inside the text, or gives records that the writer writes back into
// text that reads as the same records.

#include <algorithm>
#include <string>
#include <string_view>

#include "fuzz/FuzzTarget.h"
#include "platform/Csv.h"

namespace fb::fuzz::csv {
namespace {

// Feeds raw bytes to ReadCsv as text and judges either outcome. A refusal is checked for its line
// and reason and ends the run. Accepted records are joined by CsvLine into a second text, which is
// read again and compared field by field.
constexpr const char* kName = "csv";

void Run(Input input) {
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  const CsvText read = ReadCsv(text);
  // Counts both characters of a "\r\n" pair, so this is an upper bound: the seed text has 7 lines,
  // but 5 "\n" and 4 "\r" give 10.
  const int lines =
      1 + static_cast<int>(std::count(text.begin(), text.end(), '\n') + std::count(text.begin(), text.end(), '\r'));
  if (read.error) {
    if (!read.records.empty()) Fail(kName, "a refused text left records");
    if (read.error->line < 1 || read.error->line > lines) Fail(kName, "a refusal names a line outside the text");
    if (read.error->reason.empty()) Fail(kName, "a refusal without a reason");
    return;
  }
  // Starting at 0 also forces the first record's line to be at least 1.
  int lastLine = 0;
  std::string written;
  for (const CsvRecord& record : read.records) {
    if (record.fields.empty()) Fail(kName, "a record without fields");
    if (record.line <= lastLine || record.line > lines) Fail(kName, "record lines out of order");
    lastLine = record.line;
    written += CsvLine(record.fields);
  }
  const CsvText again = ReadCsv(written);
  if (again.error) Fail(kName, "the writer's text is refused: " + again.error->reason);
  // The loop below indexes both lists by the first one's size, so the sizes are compared first.
  if (again.records.size() != read.records.size()) Fail(kName, "a round trip changed the record count");
  for (std::size_t i = 0; i < read.records.size(); ++i)
    if (again.records[i].fields != read.records[i].fields) Fail(kName, "a round trip changed a record");
}

std::vector<Bytes> Seeds(const SeedSource&) {
  const std::string text =
      "team,first,last\r\n\"Smith, John\",\"say \"\"hi\"\"\",\"two\r\nlines\"\r\n 1 , a ,b\n\n2,\"c\" , d\r3,e,f";
  return {Bytes(text.begin(), text.end())};
}

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::csv
