// The narrator's pronunciation table as a user or another program left it:
// any text reads as some table, and the table written back reads as itself.

#include <string>
#include <string_view>

#include "fuzz/FuzzTarget.h"
#include "store/NarratorTranslations.h"

namespace fb::fuzz::narrator_translations {
namespace {

constexpr const char* kName = "narrator-translations";

void Run(Input input) {
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  const NarratorTranslations table = ReadNarratorTranslations(text);
  if (table.size() > text.size()) Fail(kName, "more entries than bytes");
  if (ReadNarratorTranslations(WriteNarratorTranslations(table)) != table)
    Fail(kName, "a written table reads back otherwise");
}

std::vector<Bytes> Seeds(const SeedSource&) {
  const std::string text =
      "Bayou,By-you\r\n  Mesa, \"May, sah\"\r\nlonely\r\n\"Ed \"\"Too Tall\"\"\" x,Ed \n\n\rAbe,\r\nlast,line";
  return {Bytes(text.begin(), text.end())};
}

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::narrator_translations
