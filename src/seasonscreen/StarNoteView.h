#pragma once
// What the star-player note shows of its player and where it opens: the
// texts, the colours of the player's team, the photo it may use, and the
// stored position brought back onto the screen.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/GameHost.h"

namespace fb {

class Game;

// Colour values as the team files keep them, red in the lowest byte.
struct StarNoteView {
  std::string caption;    // "First Last"
  std::string nameLabel;  // "23     First Last     RB DB", trimmed
  std::string text;       // a line break, then the note, trimmed
  std::int32_t foreColor = 0;
  std::int32_t backColor = 0;
  std::int32_t borderColor = 0;
  // The photo file to show, or none: then the stock figure of `imageKind`.
  std::optional<std::filesystem::path> photo;
  std::string imageKind;  // `GetPlayerImageKind`
  // Neither side is coached by a person: the note closes by itself.
  bool closesByItself = false;
};

// From the game the note follows; `photoFolder` is where player photos are.
// A slot or side out of range gives an empty view.
StarNoteView BuildStarNoteView(const Game& game, const StarNote& note, const std::filesystem::path& photoFolder);

// The name label's text: the uniform number and five blanks (left out for
// number 0), the name, five blanks and the two positions, trimmed.
std::string StarNoteNameLabel(int uniformNumber, std::string_view first, std::string_view last,
                              std::string_view offensivePosition, std::string_view defensivePosition);

// Whether `photoFile` names a picture the note may show: a ".BMP", ".GIF",
// ".JPG" or "JPEG" ending, and no underscore right before a three- or
// four-letter extension (such a name marks a picture not meant for notes).
bool StarNotePhotoUsable(std::string_view photoFile);

// The found photo file, when it is usable, lies in the folder and holds more
// than 50 bytes.
std::optional<std::filesystem::path> StarNotePhotoPath(std::string_view photoFile,
                                                       const std::filesystem::path& photoFolder);

// A stored position whose window would run past the screen's right (or
// bottom) edge starts at 0 on that axis; all in the same units.
struct NotePosition {
  std::int32_t left = 0;
  std::int32_t top = 0;
};
NotePosition PlaceStarNote(NotePosition stored, std::int32_t width, std::int32_t height, std::int32_t screenWidth,
                           std::int32_t screenHeight);

}  // namespace fb
