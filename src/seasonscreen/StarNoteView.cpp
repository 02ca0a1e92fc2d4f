/*
 * Gathers what a star-player note displays into one StarNoteView and works out where its window
 * opens. BuildStarNoteView reads the player's names, positions, colours and ratings from the game
 * by side and slot, then tries for a photo through StarNotePhotoPath. That path checks the name
 * first and the file on disk last, and any failure on the way leads to a stock figure instead.
 * PlaceStarNote is independent of the view and works on plain coordinates.
 */
#include "seasonscreen/StarNoteView.h"

#include <algorithm>

#include "engine/Game.h"
#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "platform/TextCase.h"
#include "platform/TextTrim.h"
#include "store/PasserRating.h"

namespace fb {

namespace {

// A photo file this short holds no picture.
constexpr std::uintmax_t kStarNoteViewShortestPhoto = 50;

// Positions are counted from the end, 1 being the last character. In "AB_.BMP" the dot is 4th and
// the underscore 5th from the end; in "AB_.JPEG" they are 5th and 6th. The length tests keep the
// index inside the name.
bool UnderscoreBeforeExtension(std::string_view name) {
  const std::size_t n = name.size();
  const auto at = [&](std::size_t fromEnd) { return name[n - fromEnd]; };
  if (n >= 5 && at(4) == '.' && at(5) == '_') return true;
  return n >= 6 && at(5) == '.' && at(6) == '_';
}

bool StarNoteViewPictureEnding(std::string_view name) {
  if (name.size() < 4) return false;
  const std::string ending = UpperAscii(name.substr(name.size() - 4));
  // Four characters are compared in each case, which is why "JPEG" stands without its dot.
  return ending == ".BMP" || ending == ".GIF" || ending == ".JPG" || ending == "JPEG";
}

}  // namespace

std::string StarNoteNameLabel(int uniformNumber, std::string_view first, std::string_view last,
                              std::string_view offensivePosition, std::string_view defensivePosition) {
  std::string label;
  if (uniformNumber != 0) label = std::to_string(uniformNumber) + "     ";
  label += std::string(first) + " " + std::string(last) + "     ";
  label += std::string(TrimBlanks(offensivePosition)) + " " + std::string(defensivePosition);
  // Trimming the whole label also removes the five separating blanks when both positions are
  // blank, so it then ends with the last name.
  return std::string(TrimBlanks(std::string_view(label)));
}

bool StarNotePhotoUsable(std::string_view photoFile) {
  const std::string_view name = TrimBlanks(photoFile);
  return !UnderscoreBeforeExtension(name) && StarNoteViewPictureEnding(name);
}

std::optional<std::filesystem::path> StarNotePhotoPath(std::string_view photoFile,
                                                       const std::filesystem::path& photoFolder) {
  if (!StarNotePhotoUsable(photoFile)) return std::nullopt;
  const std::optional<std::string> bare = ReduceToBareName(TrimBlanks(photoFile));
  if (!bare) return std::nullopt;
  const std::filesystem::path path = ResolveInFolder(photoFolder, *bare);
  // A file of exactly 50 bytes is refused and one of 51 is accepted.
  if (FileLength(path) <= kStarNoteViewShortestPhoto) return std::nullopt;
  return path;
}

StarNoteView BuildStarNoteView(const Game& game, const StarNote& note, const std::filesystem::path& photoFolder) {
  StarNoteView view;
  // Set before the range check, so even the empty view tells whether the note closes by itself.
  view.closesByItself = game.situation.CoachControl[1] != 'H' && game.situation.CoachControl[2] != 'H';
  if (note.side < 1 || note.side > 2 || note.slot < 1 || note.slot > kMaxPlayerSlot) return view;

  const PlaySide& side = game.Side(note.side);
  const PlayerBlock& block = side.players[note.slot];
  const std::string& first = side.firstNames[note.slot];
  const std::string& last = side.lastNames[note.slot];
  view.caption = first + " " + last;
  view.nameLabel = StarNoteNameLabel(block.player.uniformNumber, first, last, block.player.offensePosition,
                                     block.player.defensePosition);
  view.foreColor = side.misc.primaryColor;
  view.backColor = side.misc.secondaryColor;
  view.borderColor = side.misc.thirdColor;

  // The note's lines are parted by carriage returns.
  std::string text(TrimBlanks(std::string_view(note.text)));
  std::replace(text.begin(), text.end(), '\r', '\n');
  view.text = "\n" + text;

  view.photo = StarNotePhotoPath(block.ratings.photoFileName, photoFolder);
  // Filled only when no photo was found, so a view with a photo has an empty imageKind.
  if (!view.photo) view.imageKind = std::string(GetPlayerImageKind(block.player, block.realSeason));
  return view;
}

NotePosition PlaceStarNote(NotePosition stored, std::int32_t width, std::int32_t height, std::int32_t screenWidth,
                           std::int32_t screenHeight) {
  // A position left of or above the screen is brought back as well: the
  // note must open where it can be read and closed.
  NotePosition placed = stored;
  // The sum is made in 64 bits because a large stored position plus the width could overflow 32.
  // On a screen 1920 wide, a 300 wide note at 1620 ends at 1920 and stays, while one at 1621 moves
  // to 0.
  if (placed.left < 0 || static_cast<std::int64_t>(placed.left) + width > screenWidth) placed.left = 0;
  if (placed.top < 0 || static_cast<std::int64_t>(placed.top) + height > screenHeight) placed.top = 0;
  return placed;
}

}  // namespace fb
