/*
 * Turns the team cities into a list of note pages and moves a page's text between UTF-8 in memory
 * and a quoted Windows-1252 file in the league folder. NotebookPages supplies the file names that
 * ReadNotebookPage and WriteNotebookPage take. Those two deal with paths and failures and leave
 * the layout to ParseNotebookPage and FormatNotebookPage, which must be changed together. Nothing
 * is kept between calls.
 */
#include "office/LeagueNotebook.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "office/SeasonBrowse.h"
#include "platform/Cp1252.h"
#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

constexpr std::string_view kNotebookCaption = "League Notebook";
// Notes are typed by hand; a page file of this size is not one.
constexpr std::uintmax_t kNotebookPageMaxBytes = 8u << 20;

std::string LeagueNotebookUpper(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return out;
}

// A city may hold anything a team editor lets through; in a file name it
// must not reach into another folder.
std::string BareCity(std::string_view city) {
  std::string out(city);
  for (char& c : out) {
    // The unsigned cast keeps accented letters (0x80 and up) from counting as below 0x20 where
    // char is signed.
    const auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7f) c = '_';
  }
  return out;
}

}  // namespace

std::vector<NotebookPage> NotebookPages(const TeamCityTable& cities) {
  std::vector<NotebookPage> teams;
  // The league page's name is taken from the start, so a city "League" in slot 5 gets "Notes
  // League 5.TXT".
  std::set<std::string> taken{LeagueNotebookUpper(kLeagueNotesFileName)};
  for (int slot = 1; slot <= kTeamSlotCount; ++slot) {
    const std::string city(TrimRightBlanks(std::string_view(cities[slot])));
    if (TrimBlanks(city).empty()) continue;
    std::string name = "Notes " + BareCity(city) + ".TXT";
    if (taken.contains(LeagueNotebookUpper(name)))
      name = "Notes " + BareCity(city) + " " + std::to_string(slot) + ".TXT";
    taken.insert(LeagueNotebookUpper(name));
    teams.push_back({slot, city, std::move(name)});
  }
  // Sorting waits until the names are settled, because slot order decides which of two equal
  // cities keeps the plain name.
  ExchangeSort(teams, [](const NotebookPage& page) -> const std::string& { return page.city; });

  std::vector<NotebookPage> pages{{0, "", std::string(kLeagueNotesFileName)}};
  pages.insert(pages.end(), teams.begin(), teams.end());
  return pages;
}

std::string ParseNotebookPage(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kNotebookPageMinimumBytes) return {};
  const std::string_view file(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const auto first = file.find('"');
  if (first == std::string_view::npos) return {};
  const auto last = file.rfind('"');
  // The bytes "ab"c" CR LF give ab"c, since only the outermost quotes bound the text.
  std::string_view quoted = last > first ? file.substr(first + 1, last - first - 1) : file.substr(first + 1);
  // Without a closing quote the file's final line ends would count as text, so they are taken off
  // here.
  if (last == first) {
    while (!quoted.empty() && (quoted.back() == '\n' || quoted.back() == '\r')) quoted.remove_suffix(1);
  }
  std::string text;
  text.reserve(quoted.size());
  for (std::size_t i = 0; i < quoted.size(); ++i) {
    // Only a CR directly before an LF is dropped; a lone CR stays in the text.
    if (quoted[i] == '\r' && i + 1 < quoted.size() && quoted[i + 1] == '\n') continue;
    text += quoted[i];
  }
  return Cp1252ToUtf8(TrimRightBlanks(std::string_view(text)));
}

std::string FormatNotebookPage(std::string_view text) {
  const std::string stored = Utf8ToCp1252(TrimRightBlanks(text));
  std::string file = "\"";
  for (const char c : stored) {
    if (c == '\n') file += '\r';
    file += c;
  }
  file += "\"\r\n";
  return file;
}

std::optional<std::string> ReadNotebookPage(const fs::path& folder, std::string_view fileName, Prompt& prompt) {
  const auto path = JoinInside(folder, fileName);
  if (!path) return std::string{};
  try {
    const auto bytes = ReadWholeFile(ResolveInFolder(folder, fileName), kNotebookPageMaxBytes);
    // No file gives an empty string and a failed read gives nullopt, so the caller can tell the
    // two apart.
    if (!bytes) return std::string{};
    return ParseNotebookPage(*bytes);
  } catch (const FileError& e) {
    prompt.Inform("The notes could not be read.\n" + std::string(e.what()), kNotebookCaption);
    return std::nullopt;
  }
}

bool WriteNotebookPage(const fs::path& folder, std::string_view fileName, std::string_view text, Prompt& prompt) {
  if (!JoinInside(folder, fileName)) return false;
  try {
    // The whole image is built in memory before the replacement starts.
    ReplaceFileAtomically(ResolveInFolder(folder, fileName), FormatNotebookPage(text));
    return true;
  } catch (const FileError& e) {
    prompt.Inform("The notes could not be saved.\n" + std::string(e.what()), kNotebookCaption);
    return false;
  }
}

}  // namespace fb
