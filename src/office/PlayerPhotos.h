#pragma once
// Player photos: the names of the picture files in the photo folder that the
// players' ratings records point at, the lists the photo screen shows, the
// suggestions it makes and the naming patterns it applies to a whole team.
// Everything here works on the side in memory; the roster screen saves the
// team with the names.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/PlaySide.h"

namespace fb {

namespace fs = std::filesystem;

inline constexpr std::size_t kPhotoNameLength = 30;
inline constexpr std::size_t kMaxPhotoListNames = 150000;
inline constexpr std::string_view kBlankPhotoName = "Blank.jpg";

// A name that can only ever name a file directly inside the photo folder:
// separators, drive colons, wildcards, quotes and control characters are
// dropped, the blanks at either end go, and "." or ".." become empty. A name
// over 30 characters is cut before its extension, so that it keeps its type.
std::string SafePhotoName(std::string_view name);

// The files of the photo folder by name, at most kMaxPhotoListNames; empty
// when the folder cannot be read. Sub-folders are not photos.
std::vector<std::string> ListPhotoFiles(const fs::path& folder);

// The column 1..3 of name `position` (from 1) of `count`, the list shown in
// three columns of about a third each.
int PhotoColumnOf(std::size_t position, std::size_t count);
std::array<std::vector<std::string>, 3> SplitPhotoColumns(const std::vector<std::string>& names);

// The column (1..3) and the row within it (from 0) of the first name equal
// to `photoFile` ignoring case and the trailing blanks; nullopt for none.
struct PhotoPlace {
  int column = 1;
  int row = 0;
};
std::optional<PhotoPlace> FindPhotoPlace(const std::vector<std::string>& names, std::string_view photoFile);

// The team's players (slots whose team byte is the side's team) by last
// name, character codes compared, as "Last,First".
struct PhotoPlayer {
  int slot = 0;
  std::string listText;
};
std::vector<PhotoPlayer> PhotoPlayers(const PlaySide& side);

// The names that contain the player's last and first names (ignoring case)
// first, then those that contain only his last name, each in list order.
std::vector<std::string> SuggestPhotos(const std::vector<std::string>& names, std::string_view first,
                                       std::string_view last);

enum class PhotoNamePattern { FirstLast, LastFirst, CommaFirstLast, CommaLastFirst };

struct PhotoNameOptions {
  PhotoNamePattern pattern = PhotoNamePattern::FirstLast;
  std::string customSuffix;
  bool yearPrefix = false;
  bool yearSuffix = false;
  std::string type = "jpg";
};

// The photo name the pattern gives a player of these names and season year,
// reduced to a safe name of at most 30 characters.
std::string PatternPhotoName(const PhotoNameOptions& options, std::string_view first, std::string_view last, int year);
// The name shown in the question before the names are given.
std::string PatternPhotoExample(const PhotoNameOptions& options);
// Gives every slot 1..75 of the side its pattern name.
void ResetPhotoNames(PlaySide& side, const PhotoNameOptions& options);

// Every slot 1..75 of the side gets `name`.
void AssignPhotoToAll(PlaySide& side, std::string_view name);

// The file of a stored photo name when it is a picture of one of the kinds
// the cards print (".JPG", ".BMP", ".WMF", ".GIF", "JPEG"), a bare name, and
// longer than `minimumBytes`. The file is only measured, never opened, so a
// missing one stays missing.
std::optional<fs::path> PrintablePhoto(const fs::path& folder, std::string_view photoFile, std::uintmax_t minimumBytes);

// Removes every file under 10 bytes, left behind by failed downloads and
// copies, from each of `folders`; a folder that cannot be read is passed over.
void RemoveBlankImageFiles(const std::vector<fs::path>& folders);

// The search text of a web picture search for a player: his names when a
// player is selected, blanks otherwise.
std::string PhotoSearchText(bool playerSelected, std::string_view first, std::string_view last);

// Where the web picture search is sent; the search path and key are added.
// Any https service that answers "/search?q=" will do.
struct PhotoSearchSettings {
  std::string endpoint = "https://www.bing.com";
};

}  // namespace fb
