/*
 * Maps each kind of team graphic to the record field that stores its name, and turns stored names
 * into files that can be shown or played. Reading and writing a name both go through NameField, so
 * the two cannot disagree about the field. The picture lookups trim and check the name first and
 * touch the disk last, giving nullopt as soon as a test fails.
 */
#include "office/TeamGraphics.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>

#include "platform/Cp1252.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

constexpr std::size_t kLogoNameWidth = 40;
constexpr std::size_t kPictureNameWidth = 30;
constexpr std::size_t kFightSongWidth = 24;
constexpr std::string_view kWaveExtension = ".wav";

constexpr std::size_t kShortestFieldPictureName = 6;
// Sizes below this are turned away, so 50 bytes fail and 51 pass.
constexpr std::uintmax_t kSmallestFieldPicture = 51;
constexpr std::uintmax_t kSmallestLogoPreview = 20;

// A name shorter than four characters comes back whole. The cast to unsigned char is needed
// because toupper is undefined for negative values, which accented single-byte letters can have.
std::string UpperLastFour(std::string_view name) {
  std::string tail(name.substr(name.size() - std::min<std::size_t>(4, name.size())));
  for (char& c : tail) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return tail;
}

std::optional<fs::path> FileOfAtLeast(const fs::path& folder, std::string_view name, std::uintmax_t bytes) {
  const auto path = GraphicFile(folder, name);
  if (!path) return std::nullopt;
  std::error_code error;
  const std::uintmax_t size = fs::file_size(*path, error);
  if (error || size < bytes) return std::nullopt;
  return path;
}

}  // namespace

// The index runs from 1 to 6, so 4 gives VerticalDryField. Anything outside, 0 included, makes
// `at` throw std::out_of_range.
TeamGraphic FieldGraphic(int index) {
  static constexpr std::array<TeamGraphic, 6> kFields = {
      TeamGraphic::HorizontalDryField, TeamGraphic::HorizontalRainField, TeamGraphic::HorizontalSnowField,
      TeamGraphic::VerticalDryField,   TeamGraphic::VerticalRainField,   TeamGraphic::VerticalSnowField};
  return kFields.at(static_cast<std::size_t>(index - 1));
}

std::size_t GraphicNameWidth(TeamGraphic graphic) {
  switch (graphic) {
    case TeamGraphic::Logo:
      return kLogoNameWidth;
    case TeamGraphic::FightSong:
      return kFightSongWidth;
    default:
      return kPictureNameWidth;
  }
}

namespace {

// For a const side too, so that reading a name cannot change it.
template <class Side>
auto& NameField(Side& side, TeamGraphic graphic) {
  // The `auto&` result has one deduced type, so all the fields returned here must share it.
  // FightSong leaves the switch and gets the field returned at the end.
  switch (graphic) {
    case TeamGraphic::Logo:
      return side.misc.logoFileName;
    case TeamGraphic::RoadUniform:
      return side.plan.UniformPictureName[0];
    case TeamGraphic::HomeUniform:
      return side.plan.UniformPictureName[1];
    case TeamGraphic::CoachPhoto:
      return side.plan.CoachPictureName;
    case TeamGraphic::HorizontalDryField:
      return side.misc.horizontalFieldPictures[0];
    case TeamGraphic::HorizontalRainField:
      return side.misc.horizontalFieldPictures[1];
    case TeamGraphic::HorizontalSnowField:
      return side.misc.horizontalFieldPictures[2];
    case TeamGraphic::VerticalDryField:
      return side.plan.FieldPictureName[0];
    case TeamGraphic::VerticalRainField:
      return side.plan.FieldPictureName[1];
    case TeamGraphic::VerticalSnowField:
      return side.plan.FieldPictureName[2];
    case TeamGraphic::FightSong:
      break;
  }
  return side.misc.soundName;
}

}  // namespace

std::string GraphicName(const PlaySide& side, TeamGraphic graphic) {
  return std::string(TrimBlanks(NameField(side, graphic)));
}

// Stores the name as given, neither trimmed nor measured; CheckGraphicName is the place for those
// tests, before this call.
void SetGraphicName(PlaySide& side, TeamGraphic graphic, std::string name) {
  NameField(side, graphic) = std::move(name);
}

// Length is tested first, so a name that is both too long and not bare is reported as TooLong. An
// empty name fits, which lets a graphic be cleared.
GraphicNameCheck CheckGraphicName(TeamGraphic graphic, std::string_view name) {
  if (name.size() > GraphicNameWidth(graphic)) return GraphicNameCheck::TooLong;
  if (!name.empty() && !IsSafeBareName(name)) return GraphicNameCheck::NotBare;
  return GraphicNameCheck::Fits;
}

// "charge.wav" gives "charge". The ending is cut by length without being compared, and a name of
// four characters or fewer stays whole.
std::string FightSongName(std::string_view waveFileName) {
  std::string_view name = TrimBlanks(waveFileName);
  if (name.size() > kWaveExtension.size()) name.remove_suffix(kWaveExtension.size());
  return std::string(name);
}

std::optional<fs::path> FightSongFile(const fs::path& soundFolder, std::string_view songName) {
  const std::string_view song = TrimBlanks(songName);
  if (song.empty()) return std::nullopt;
  return JoinInside(soundFolder, Cp1252ToUtf8(song) + std::string(kWaveExtension));
}

std::optional<fs::path> GraphicFile(const fs::path& folder, std::string_view name) {
  // Record texts are single-byte; the file system's names are UTF-8.
  const std::string onDisk = Cp1252ToUtf8(TrimBlanks(name));
  // The check runs on the converted name, since that is the one the file system will see.
  if (onDisk.empty() || !IsSafeBareName(onDisk)) return std::nullopt;
  const fs::path path = ResolveInFolder(folder, onDisk);
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return std::nullopt;
  return path;
}

std::optional<fs::path> FieldPictureFile(const fs::path& folder, std::string_view name) {
  name = TrimBlanks(name);
  if (name.size() < kShortestFieldPictureName) return std::nullopt;
  const std::string tail = UpperLastFour(name);
  // The last four characters of ".jpeg" are "JPEG", hence the entry without a dot. With the
  // minimum of six, "a.jpeg" is just long enough, while "a.bmp" with five is not.
  if (tail != ".BMP" && tail != ".GIF" && tail != ".JPG" && tail != "JPEG") return std::nullopt;
  return FileOfAtLeast(folder, name, kSmallestFieldPicture);
}

std::optional<fs::path> LogoPreviewFile(const fs::path& folder, std::string_view name) {
  name = TrimBlanks(name);
  const std::string tail = UpperLastFour(name);
  // Unlike field pictures, logos may be ".WMF" but not ".jpeg", and the name has no minimum length
  // of its own.
  if (tail != ".JPG" && tail != ".BMP" && tail != ".GIF" && tail != ".WMF") return std::nullopt;
  return FileOfAtLeast(folder, name, kSmallestLogoPreview);
}

}  // namespace fb
