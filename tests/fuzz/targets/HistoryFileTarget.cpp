// A season history file: either every record is read with its numbers in
// their ranges (the header left out), or the file is refused with a line
// inside the text.

#include <algorithm>
#include <string>
#include <string_view>

#include "fuzz/FuzzTarget.h"
#include "tools/HistoryImport.h"

namespace fb::fuzz::history_file {
namespace {

constexpr const char* kName = "history-file";

// A refusal ends the run once its fault has been checked, so the row checks below see only files
// that were read whole.
void Run(Input input) {
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  const HistoryFileText read = CheckHistoryFileText(text, "2005RSR.csv");
  // Counts both characters of a CR LF pair, so this is an upper bound that holds for either line
  // ending: the seed's three CR LF lines give 1 + 3 + 3 = 7.
  const int lines =
      1 + static_cast<int>(std::count(text.begin(), text.end(), '\n') + std::count(text.begin(), text.end(), '\r'));
  if (read.fault) {
    if (!read.rows.empty()) Fail(kName, "a refused file left rows");
    if (read.fault->line < 1 || read.fault->line > lines) Fail(kName, "a refusal names a line outside the file");
    return;
  }
  // Reaching kHistoryMostRecords already fails; the largest count let through is one less.
  if (static_cast<int>(read.rows.size()) >= kHistoryMostRecords) Fail(kName, "more records than a file may hold");
  for (const HistoryBioRow& row : read.rows) {
    if (row.weight < 0 || row.weight > 999 || row.uniform < 0 || row.uniform > 99) Fail(kName, "a number out of range");
    if (row.heightInches < 0 || row.heightInches > 11 || row.birthMonth < 0 || row.birthMonth > 12)
      Fail(kName, "a height or birth date out of range");
    if (row.college.size() > 30) Fail(kName, "a college longer than its field");
    // The result is dropped: the call only runs the name matching on whatever names the row holds.
    HistoryNameMatch(row, "Abe", "Zorin");
  }
}

std::vector<Bytes> Seeds(const SeedSource&) {
  // The second record covers a quoted name and an empty weight and number.
  const std::string text =
      "id,team,a,b,last,first,second,born,height,weight,college,number\r\n"
      "1,abc,x,y,Zorin,Abe,,1/15/1980,6-11,233,State,44\r\n"
      "2,ABC,x,y,\"Roe\",Jim,Jimmy,12/1/1979,5-9,,Tech,\r\n";
  return {Bytes(text.begin(), text.end())};
}

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::history_file
