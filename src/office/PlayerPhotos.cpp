/*
 * Turns photo file names and the players of a side into the lists the user picks from, and writes
 * chosen or pattern-built names into the players' ratings records. Pattern names leave through
 * SafePhotoName, and PrintablePhoto runs a stored name through it again before joining it to the
 * folder, so a change to its rules affects both. SplitPhotoColumns and FindPhotoPlace share
 * PhotoColumnOf and agree only when given the same list.
 */
#include "office/PlayerPhotos.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "platform/TextTrim.h"

namespace fb {

namespace {

constexpr std::string_view kUnsafeCharacters = "/\\:*?\"<>|";

// toupper is only defined for unsigned char values, so a byte above 0x7F has to be cast first
// where char is signed.
char PlayerPhotosUpper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

std::string PlayerPhotosUpperText(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(), PlayerPhotosUpper);
  return upper;
}

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
  return PlayerPhotosUpperText(text).find(PlayerPhotosUpperText(part)) != std::string::npos;
}

bool PlayerPhotosOfTeam(const PlaySide& side, int slot) {
  return side.teamNumber != 0 && side.players[slot].player.teamNumber == side.teamNumber;
}

}  // namespace

std::string SafePhotoName(std::string_view name) {
  std::string kept;
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || kUnsafeCharacters.find(c) != std::string_view::npos)
      continue;
    kept.push_back(c);
  }
  std::string safe(TrimBlanks(kept));
  if (safe == "." || safe == "..") return {};
  if (safe.size() <= kPhotoNameLength) return safe;
  const auto dot = safe.rfind('.');
  // A name without a dot, with only a leading dot, or whose extension alone would fill the limit
  // is cut plainly at 30.
  if (dot == std::string::npos || dot == 0 || safe.size() - dot >= kPhotoNameLength)
    return std::string(TrimBlanks(std::string_view(safe).substr(0, kPhotoNameLength)));
  const std::string extension = safe.substr(dot);
  // A 36-character name ending in ".jpg" keeps 30 - 4 = 26 characters of stem. Trimming the cut
  // stem removes a blank left before the dot, so the result may be shorter than 30.
  std::string stem(TrimBlanks(std::string_view(safe).substr(0, kPhotoNameLength - extension.size())));
  return stem + extension;
}

std::vector<std::string> ListPhotoFiles(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  fs::directory_iterator it(folder, error);
  if (error) return names;
  for (const fs::directory_entry& entry : it) {
    std::error_code kindError;
    if (!entry.is_regular_file(kindError)) continue;
    std::string name = entry.path().filename().string();
    if (!name.empty()) names.push_back(std::move(name));
  }
  // The folder's own order differs between systems; by name it stays put.
  std::sort(names.begin(), names.end());
  // Cut after the sort, so an oversized folder loses the names that sort last, not an arbitrary
  // set.
  if (names.size() > kMaxPhotoListNames) names.resize(kMaxPhotoListNames);
  return names;
}

// With 10 names, positions 1 to 3 (up to 0.3) go to column 1, 4 to 6 (up to 0.6) to column 2 and 7
// to 10 to column 3. The count must not be 0; the callers ask only from inside a loop over the
// names.
int PhotoColumnOf(std::size_t position, std::size_t count) {
  const double share = static_cast<double>(position) / static_cast<double>(count);
  if (share <= 0.333) return 1;
  if (share <= 0.666) return 2;
  return 3;
}

std::array<std::vector<std::string>, 3> SplitPhotoColumns(const std::vector<std::string>& names) {
  std::array<std::vector<std::string>, 3> columns;
  for (std::size_t i = 0; i < names.size(); ++i)
    columns[static_cast<std::size_t>(PhotoColumnOf(i + 1, names.size()) - 1)].push_back(names[i]);
  return columns;
}

std::optional<PhotoPlace> FindPhotoPlace(const std::vector<std::string>& names, std::string_view photoFile) {
  const std::string wanted = PlayerPhotosUpperText(TrimRightBlanks(photoFile));
  // Counts the names already passed in each column, which is the row the next one takes. Of 10
  // names the fifth is in column 2 after one other, the fourth, so its place is column 2, row 1.
  std::array<int, 3> before{};
  for (std::size_t i = 0; i < names.size(); ++i) {
    const int column = PhotoColumnOf(i + 1, names.size());
    if (PlayerPhotosUpperText(names[i]) == wanted)
      return PhotoPlace{column, before[static_cast<std::size_t>(column - 1)]};
    ++before[static_cast<std::size_t>(column - 1)];
  }
  return std::nullopt;
}

std::vector<PhotoPlayer> PhotoPlayers(const PlaySide& side) {
  // Equal names need not stay in slot order: with B, B and A in slots 1, 2 and 3, the first
  // exchange swaps 1 with 3 and leaves 3, 2, 1.
  std::vector<int> slots;
  for (int s = 1; s <= kMaxPlayerSlot; ++s)
    if (PlayerPhotosOfTeam(side, s)) slots.push_back(s);
  // The list has always been ordered by this exchange sort; equal last names
  // keep the order it leaves them in.
  for (std::size_t i = 0; i < slots.size(); ++i)
    for (std::size_t j = i + 1; j < slots.size(); ++j)
      if (side.lastNames[slots[j]] < side.lastNames[slots[i]]) std::swap(slots[i], slots[j]);
  std::vector<PhotoPlayer> players;
  for (const int s : slots) {
    std::string text(TrimBlanks(side.lastNames[s]));
    text += ',';
    text += TrimBlanks(side.firstNames[s]);
    players.push_back({s, std::move(text)});
  }
  return players;
}

std::vector<std::string> SuggestPhotos(const std::vector<std::string>& names, std::string_view first,
                                       std::string_view last) {
  const std::string_view firstName = TrimBlanks(first);
  const std::string_view lastName = TrimBlanks(last);
  std::vector<std::string> full;
  std::vector<std::string> lastOnly;
  for (const std::string& name : names) {
    // For Tavin Venmar, "venmar_TAVIN.jpg" goes to the full matches, "venmar2.jpg" to the
    // last-name ones, and "tavin.jpg" is dropped here.
    if (!ContainsIgnoringCase(name, lastName)) continue;
    (ContainsIgnoringCase(name, firstName) ? full : lastOnly).push_back(name);
  }
  full.insert(full.end(), lastOnly.begin(), lastOnly.end());
  return full;
}

std::string PatternPhotoName(const PhotoNameOptions& options, std::string_view first, std::string_view last, int year) {
  const std::string f(TrimBlanks(first));
  const std::string l(TrimBlanks(last));
  std::string name;
  switch (options.pattern) {
    case PhotoNamePattern::FirstLast:
      name = f + "_" + l;
      break;
    case PhotoNamePattern::LastFirst:
      name = l + "_" + f;
      break;
    case PhotoNamePattern::CommaFirstLast:
      name = f + "," + l;
      break;
    case PhotoNamePattern::CommaLastFirst:
      name = l + "," + f;
      break;
  }
  // A custom suffix shuts out both year options. Without one, FirstLast with the year prefix gives
  // "1957-Tavin_Venmar.jpg" for 1957.
  if (!options.customSuffix.empty()) {
    name += options.customSuffix;
  } else {
    if (options.yearPrefix) name = std::to_string(year) + "-" + name;
    if (options.yearSuffix) name += "-" + std::to_string(year);
  }
  return SafePhotoName(name + "." + options.type);
}

std::string PatternPhotoExample(const PhotoNameOptions& options) {
  constexpr int kExampleYear = 1957;
  return PatternPhotoName(options, "Tavin", "Venmar", kExampleYear);
}

void ResetPhotoNames(PlaySide& side, const PhotoNameOptions& options) {
  for (int s = 1; s <= kMaxPlayerSlot; ++s) {
    // The year comes from the player's own real-season record, so players of one side can get
    // different years in their names.
    const int year = kSeasonYearByteBase + side.players[s].realSeason.seasonYearByte;
    side.players[s].ratings.photoFileName = PatternPhotoName(options, side.firstNames[s], side.lastNames[s], year);
  }
}

void AssignPhotoToAll(PlaySide& side, std::string_view name) {
  for (int s = 1; s <= kMaxPlayerSlot; ++s) side.players[s].ratings.photoFileName = std::string(name);
}

std::optional<fs::path> PrintablePhoto(const fs::path& folder, std::string_view photoFile,
                                       std::uintmax_t minimumBytes) {
  const std::string name(TrimBlanks(photoFile));
  // A stored name that is not a bare file name would reach outside the folder.
  if (name.empty() || SafePhotoName(name) != name) return std::nullopt;
  if (name.size() < 4) return std::nullopt;
  // Four characters cover ".JPG" as well as "JPEG", the tail of a longer ".jpeg".
  const std::string type = PlayerPhotosUpperText(std::string_view(name).substr(name.size() - 4));
  if (type != ".JPG" && type != ".BMP" && type != ".WMF" && type != ".GIF" && type != "JPEG") return std::nullopt;
  const fs::path file = folder / name;
  std::error_code error;
  if (!fs::is_regular_file(file, error)) return std::nullopt;
  const std::uintmax_t bytes = fs::file_size(file, error);
  // file_size returns the largest possible value on an error, so without the error test a failed
  // measurement would pass. A file of exactly `minimumBytes` is refused.
  if (error || bytes <= minimumBytes) return std::nullopt;
  return file;
}

void RemoveBlankImageFiles(const std::vector<fs::path>& folders) {
  constexpr std::uintmax_t kBlankBelow = 10;
  for (const fs::path& folder : folders) {
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) continue;
    for (const fs::directory_entry& entry : it) {
      std::error_code fileError;
      if (!entry.is_regular_file(fileError)) continue;
      const std::uintmax_t bytes = entry.file_size(fileError);
      // Files of 0 to 9 bytes go whatever their extension; a removal that fails is ignored and the
      // sweep continues.
      if (!fileError && bytes < kBlankBelow) fs::remove(entry.path(), fileError);
    }
  }
}

std::string PhotoSearchText(bool playerSelected, std::string_view first, std::string_view last) {
  if (!playerSelected) return "  Football Images ";
  std::string text = " ";
  text += first;
  text += ' ';
  text += last;
  text += " Football Images";
  return text;
}

}  // namespace fb
