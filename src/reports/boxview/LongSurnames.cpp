/*
 * Restores surnames that the box score text cut short. LoadLongSurnameTable reads the list and has
 * Parse build a map from each surname's first 11 characters to the whole surname;
 * AddPossibleLongerName looks up a cell's trimmed caption in it. When the list can't be read the
 * table is empty, and captions keep their cut names.
 */
#include "reports/boxview/LongSurnames.h"

#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

// A list of names; anything near this size is not one.
constexpr std::uintmax_t kMaxLongSurnameFileLength = 1u << 20;

}  // namespace

LongSurnameTable LongSurnameTable::Parse(std::string_view text) {
  LongSurnameTable table;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view name = TrimBlanks(line);
    if (name.empty() || name.front() == '#' || name.size() <= kBoxNameWidth) continue;
    // The length test above makes every key exactly 11 characters: "Abcdefghijklmn" goes under
    // "Abcdefghijk". emplace leaves an existing key alone, which is how the first surname wins.
    table.byKey_.emplace(std::string(name.substr(0, kBoxNameWidth)), std::string(name));
  }
  return table;
}

const std::string* LongSurnameTable::Find(std::string_view key) const {
  const auto it = byKey_.find(key);
  return it == byKey_.end() ? nullptr : &it->second;
}

LongSurnameTable LoadLongSurnameTable(const std::filesystem::path& programFolder) {
  try {
    const auto bytes = ReadWholeFile(ResolveInFolder(programFolder, kLongSurnameFileName), kMaxLongSurnameFileLength);
    if (!bytes) return {};
    return LongSurnameTable::Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  } catch (const FileError&) {
    return {};
  }
}

void AddPossibleLongerName(BoxCell& cell, const LongSurnameTable& table) {
  const std::string trimmed(TrimBlanks(cell.caption));
  const std::string* full = table.Find(trimmed);
  cell.caption = " " + (full != nullptr ? *full : trimmed);
}

}  // namespace fb
