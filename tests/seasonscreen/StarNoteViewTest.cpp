/*
 * Checks the functions that turn a star note into what its window shows: the name label, the
 * choice of photo, the starting position and the finished view. The first three tests call their
 * functions alone with literal values. The last one builds a whole view from a fixture game and
 * then changes single inputs to see which part of the view follows. Photo tests write real files
 * into a temporary folder, because a usable name alone does not give a photo.
 */
#include <gtest/gtest.h>

#include "platform/RecordFile.h"
#include "seasonscreen/StarNoteView.h"
#include "support/FixtureGame.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

// Padding around a position is dropped and an all-blank second position adds nothing, so "RB   "
// ends the first label as plain "RB".
TEST(StarNoteView, NameLabelLeavesOutNumberZero) {
  EXPECT_EQ(StarNoteNameLabel(34, "Walter", "Hale", "RB   ", "     "), "34     Walter Hale     RB");
  EXPECT_EQ(StarNoteNameLabel(0, "Walter", "Hale", " RB", "DB"), "Walter Hale     RB DB");
}

TEST(StarNoteView, OnlyAPictureNotMarkedByAnUnderscoreIsUsed) {
  const struct {
    std::string_view file;
    bool usable;
  } cases[] = {{"Hale.jpg", true},  {"Hale.JPEG ", true}, {"Hale_.jpg", false}, {"Hale_.jpeg", false},
               {"Ha_le.gif", true}, {"Hale.png", false},  {"Blank", false},     {"", false}};
  // The extension is matched without regard to case or a trailing blank. An underscore counts only
  // right before the dot, so "Ha_le.gif" passes and "Hale_.jpg" does not.
  for (const auto& c : cases) EXPECT_EQ(StarNotePhotoUsable(c.file), c.usable) << c.file;

  test::TempFolder photos;
  // 51 and 50 bytes sit on either side of the size limit. Hale_.jpg is far above it, so only its
  // name can rule it out.
  ReplaceFileAtomically(photos / "Hale.jpg", std::string(51, 'x'));
  ReplaceFileAtomically(photos / "Short.jpg", std::string(50, 'x'));
  ReplaceFileAtomically(photos / "Hale_.jpg", std::string(500, 'x'));
  // The lookup ignores case and drops a stored Windows folder, yet gives back the spelling found
  // on disk.
  EXPECT_EQ(StarNotePhotoPath("HALE.JPG", photos.Path()), photos / "Hale.jpg");
  EXPECT_EQ(StarNotePhotoPath("C:\\Pics\\Hale.jpg", photos.Path()), photos / "Hale.jpg");
  EXPECT_FALSE(StarNotePhotoPath("Short.jpg", photos.Path()));
  EXPECT_FALSE(StarNotePhotoPath("Hale_.jpg", photos.Path()));
  EXPECT_FALSE(StarNotePhotoPath("Gone.jpg", photos.Path()));
}

TEST(StarNoteView, AStoredPositionOffTheScreenStartsAtItsEdge) {
  const struct {
    NotePosition stored;
    NotePosition placed;
  } cases[] = {{{1000, 2000}, {1000, 2000}},
               {{9000, 2000}, {0, 2000}},  // past the right edge
               {{1000, 7000}, {1000, 0}},  // past the bottom
               {{-300, -15}, {0, 0}}};
  for (const auto& c : cases) {
    // The note's own size counts: 9000 is still on a 10000 wide screen, but 9000 + 3000 is not, so
    // left becomes 0. Each axis is corrected separately, and top keeps its 2000.
    const NotePosition placed = PlaceStarNote(c.stored, 3000, 2000, 10000, 8000);
    EXPECT_EQ(placed.left, c.placed.left) << c.stored.left;
    EXPECT_EQ(placed.top, c.placed.top) << c.stored.top;
  }
}

TEST(StarNoteView, ShowsThePlayerInHisTeamsColours) {
  auto game = test::MakeFixtureGame();
  const int slot = test::FixtureSlot("Hale");
  PlaySide& side = game->Side(2);
  side.firstNames[slot] = "Walter";
  side.lastNames[slot] = "Hale";
  side.players[slot].player.uniformNumber = 34;
  side.players[slot].ratings.photoFileName = "Hale_.jpg";
  side.misc.primaryColor = 0x0000FF;
  side.misc.secondaryColor = 0xFFFFFF;
  side.misc.thirdColor = 0x00FF00;
  // Both sides start with 'C'. One 'H' further down, on the side the note is not about, is enough
  // to stop the note closing by itself.
  game->situation.CoachControl[1] = 'C';
  game->situation.CoachControl[2] = 'C';

  test::TempFolder photos;
  ReplaceFileAtomically(photos / "Hale_.jpg", std::string(500, 'x'));
  // The note's outer blanks are trimmed, each carriage return becomes a line feed, and one more
  // line feed is put in front of the text.
  const StarNoteView view = BuildStarNoteView(*game, {slot, 2, " 155 Yards Rushing Today\r\r20/155 "}, photos.Path());
  EXPECT_EQ(view.caption, "Walter Hale");
  EXPECT_TRUE(view.nameLabel.starts_with("34     Walter Hale     "));
  EXPECT_EQ(view.text, "\n155 Yards Rushing Today\n\n20/155");
  EXPECT_EQ(view.foreColor, 0x0000FF);
  EXPECT_EQ(view.backColor, 0xFFFFFF);
  EXPECT_EQ(view.borderColor, 0x00FF00);
  EXPECT_FALSE(view.photo) << "the stock figure, not the photo";
  EXPECT_FALSE(view.imageKind.empty());
  EXPECT_TRUE(view.closesByItself);

  game->situation.CoachControl[1] = 'H';
  EXPECT_FALSE(BuildStarNoteView(*game, {slot, 2, "Note"}, photos.Path()).closesByItself);
  // A slot of 99 still yields a view, with an empty caption.
  EXPECT_TRUE(BuildStarNoteView(*game, {99, 2, "Note"}, photos.Path()).caption.empty());
}

}  // namespace
}  // namespace fb
