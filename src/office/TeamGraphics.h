#pragma once
// The names of a team's pictures and fight song, as the team graphics
// editor assigns them: which record field holds each, how wide it is, which
// media folder its file lives in, and when a stored name is shown at all.
// Only names are stored; the files stay where they are. Names are record
// text (single-byte), converted where they meet the file system.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Paths.h"
#include "store/PlaySide.h"

namespace fb {

namespace fs = std::filesystem;

enum class TeamGraphic {
  Logo,
  RoadUniform,
  HomeUniform,
  CoachPhoto,
  // The horizontal field view's pictures live in the misc record, the
  // vertical view's in the game plan; each set is dry, rain, snow.
  HorizontalDryField,
  HorizontalRainField,
  HorizontalSnowField,
  VerticalDryField,
  VerticalRainField,
  VerticalSnowField,
  FightSong,  // stored without ".wav"
};

inline constexpr std::string_view kFileNameNote = "Note: File names are limited to 30 characters.";

// Field pictures 1..3 are the horizontal view's, 4..6 the vertical view's.
TeamGraphic FieldGraphic(int index);

std::size_t GraphicNameWidth(TeamGraphic graphic);

// The stored name, without its padding.
std::string GraphicName(const PlaySide& side, TeamGraphic graphic);
void SetGraphicName(PlaySide& side, TeamGraphic graphic, std::string name);

enum class GraphicNameCheck {
  Fits,
  TooLong,  // longer than its field: refused rather than cut to a name no file has
  NotBare,  // a name that could reach outside its folder
};
GraphicNameCheck CheckGraphicName(TeamGraphic graphic, std::string_view name);

// The fight song a wave file stands for: its trimmed name less the last four
// characters (the ".wav").
std::string FightSongName(std::string_view waveFileName);
// The file a stored fight song plays from; nullopt for a blank or unsafe one.
std::optional<fs::path> FightSongFile(const fs::path& soundFolder, std::string_view songName);

// The file of a stored picture name, when there is one to show: a blank,
// unsafe or missing name shows nothing.
std::optional<fs::path> GraphicFile(const fs::path& folder, std::string_view name);
// A field picture is shown only under a picture name of six characters or
// more with a picture extension, and from a file of more than 50 bytes.
std::optional<fs::path> FieldPictureFile(const fs::path& folder, std::string_view name);
// A logo in the file list is previewed only as a picture of at least 20
// bytes.
std::optional<fs::path> LogoPreviewFile(const fs::path& folder, std::string_view name);

}  // namespace fb
