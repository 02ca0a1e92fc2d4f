#pragma once
// The league notebook: free-text notes kept as one small text file per page
// in the league folder, one page for the league and one per team. A page
// file holds the text in double quotes followed by CR LF, in Windows-1252.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Prompt.h"
#include "store/TeamList.h"

namespace fb {

namespace fs = std::filesystem;

inline constexpr std::string_view kLeagueNotesFileName = "Notes LEAGUE.TXT";
// Shorter page files are empty pages: even an empty page is written as its
// two quotes and CR LF.
inline constexpr std::uintmax_t kNotebookPageMinimumBytes = 4;

struct NotebookPage {
  int teamNumber = 0;  // 0 for the league page
  std::string city;    // right-trimmed; empty for the league page
  std::string fileName;
};

// The league page, then one page per slot whose city is not blank, sorted by
// city in character-code order. Each team's file is "Notes " + its city +
// ".TXT" with the city made a bare name (separators and control characters
// become "_"); the names are told apart without regard to case, as the
// folder's files are, so a team whose city another team of a lower slot
// already names (or one called "League") gets its team number added:
// "Notes <city> <n>.TXT". No two pages share a file.
std::vector<NotebookPage> NotebookPages(const TeamCityTable& cities);

// The text of a page file: what stands between its first and its last double
// quote (quotes inside the text survive), or everything after a lone quote;
// CR LF become line feeds, trailing blanks go, and the UTF-8 text is
// returned. A file shorter than kNotebookPageMinimumBytes is empty.
std::string ParseNotebookPage(std::span<const std::uint8_t> bytes);

// The file image of a page's UTF-8 text: right-trimmed, line feeds as CR LF,
// in Windows-1252, between two quotes and followed by CR LF.
std::string FormatNotebookPage(std::string_view text);

// Reads page `fileName` of `folder` (the name matched without regard to
// case). A missing file is an empty page; a file that cannot be read is told
// through `prompt` and gives nullopt.
std::optional<std::string> ReadNotebookPage(const fs::path& folder, std::string_view fileName, Prompt& prompt);

// Replaces the page file whole with `text`. A failure is told through
// `prompt` and leaves the old file as it was; returns false then.
bool WriteNotebookPage(const fs::path& folder, std::string_view fileName, std::string_view text, Prompt& prompt);

}  // namespace fb
