// A league notebook page as a folder holds it. Whatever the file holds, the
// reader gives text without trailing blanks, and that text written back as a
// page reads back the same.

#include <string>

#include "fuzz/FuzzTarget.h"
#include "office/LeagueNotebook.h"

namespace fb::fuzz::notebook_page {
namespace {

constexpr const char* kName = "notebookpage";

void Run(Input input) {
  const std::string text = ParseNotebookPage(input);
  if (!text.empty() && text.back() == ' ') Fail(kName, "a page text that ends in a blank");
  const std::string file = FormatNotebookPage(text);
  const std::string again =
      ParseNotebookPage(std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()));
  // Characters without a Windows-1252 byte come back as '?', so only a text
  // that already went through the page format must come back unchanged.
  const std::string third = FormatNotebookPage(again);
  if (ParseNotebookPage(std::span(reinterpret_cast<const std::uint8_t*>(third.data()), third.size())) != again)
    Fail(kName, "a page that does not read back what was written");
}

std::vector<Bytes> Seeds(const SeedSource&) {
  const std::string page = "\"He said \"wait\" twice\r\nand left   \"\r\n";
  return {Bytes(page.begin(), page.end()), Bytes{'"', '"', '\r', '\n'}};
}

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::notebook_page
