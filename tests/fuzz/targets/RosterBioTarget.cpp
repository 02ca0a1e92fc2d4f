// A roster text file read for the biography import: either every player is
// read with his numbers in their ranges, or the file is refused with a line
// inside the text.

#include <algorithm>
#include <string>
#include <string_view>

#include "fuzz/FuzzTarget.h"
#include "tools/ProjectionTools.h"

namespace fb::fuzz::roster_bio {
namespace {

constexpr const char* kName = "roster-bio";

void Run(Input input) {
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  const RosterBioText read = CheckRosterBioText(text, "Ashford.txt");
  const int lines =
      1 + static_cast<int>(std::count(text.begin(), text.end(), '\n') + std::count(text.begin(), text.end(), '\r'));
  if (read.fault) {
    if (!read.rows.empty()) Fail(kName, "a refused file left players");
    if (read.fault->line < 1 || read.fault->line > lines) Fail(kName, "a refusal names a line outside the file");
    return;
  }
  for (const RosterBioRow& row : read.rows) {
    if (row.uniform < 0 || row.uniform > 99 || row.age < 0 || row.age > 99) Fail(kName, "a number out of range");
    if (row.weight < 0 || row.weight > 999 || row.heightFeet > 9 || row.heightInches > 11)
      Fail(kName, "a build out of range");
  }
}

std::vector<Bytes> Seeds(const SeedSource&) {
  const std::string text =
      "12\r\nDoe, John\r\nQB\r\nx\r\n27\r\n6-2\r\n215\r\nState\r\n\r\n\r\n\r\n"
      "55\r\n\"Roe\",\"Jim\"\r\nOLB\r\n\r\n31\r\n6-11\r\n250\r\nTech\r\na\r\nb\r\nc\r\n";
  return {Bytes(text.begin(), text.end())};
}

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::roster_bio
