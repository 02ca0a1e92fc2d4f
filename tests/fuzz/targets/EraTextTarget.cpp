// "Football Era.txt" from outside: a text is either read whole or refused
// with the tables left exactly as they were; no figure read from it is
// undefined.

#include <cmath>
#include <memory>
#include <string_view>

#include "fuzz/FuzzTarget.h"
#include "platform/RecordFile.h"
#include "store/EraTable.h"

namespace fb::fuzz::era_text {
namespace {

constexpr const char* kName = "eratext";

void Run(Input input) {
  static const auto built = [] {
    auto tables = std::make_unique<EraTables>();
    LoadLeagueEraTable(SeedLeague().programFolder, *tables);
    return tables;
  }();
  static auto tables = std::make_unique<EraTables>();
  *tables = *built;
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  try {
    ReadEraText(text, "Football Era.txt", *tables);
  } catch (const FileError&) {
    if (!(*tables == *built)) Fail(kName, "a refused text changed the tables");
    return;
  }
  for (int year = 1920; year <= 2050; ++year)
    if (!std::isfinite(tables->EraYardsPerRush(1, year))) Fail(kName, "a figure that is not a number");
}

std::vector<Bytes> Seeds(const SeedSource&) {
  std::string text;
  for (const EraRow& row : kBuiltInEraRows) text += FormatEraLine(row);
  return {Bytes(text.begin(), text.end())};
}

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::era_text
