#pragma once
// The box score text cuts a player's name to 11 characters; the view puts
// back the whole surname of the long surnames that our leagues carry. The
// list is a data file of the program folder, one surname a line, so that a
// league with names of its own can add them.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "reports/boxview/BoxCells.h"

namespace fb {

inline constexpr std::string_view kLongSurnameFileName = "FbLongNames";
// The box score text's name width: the key of every long surname.
inline constexpr std::size_t kBoxNameWidth = 11;

class LongSurnameTable {
 public:
  // One surname a line (Windows-1252); blank lines and lines beginning with
  // "#" are passed over, and so is a surname of 11 characters or fewer,
  // which the text never cuts. The first surname of a key wins.
  static LongSurnameTable Parse(std::string_view text);
  // The full surname for a cut name (exact, case-sensitive), or nullptr.
  const std::string* Find(std::string_view key) const;
  std::size_t Size() const { return byKey_.size(); }

 private:
  std::map<std::string, std::string, std::less<>> byKey_;
};

// "FbLongNames" of the program folder; a missing or unreadable file gives an
// empty table.
LongSurnameTable LoadLongSurnameTable(const std::filesystem::path& programFolder);

// `AddPossibleLongerName`: the cell's caption becomes one blank and the full
// surname when its trimmed caption is a key, else one blank and the trimmed
// caption.
void AddPossibleLongerName(BoxCell& cell, const LongSurnameTable& table);

}  // namespace fb
