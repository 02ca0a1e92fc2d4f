/*
 * Checks the window that makes several players inactive or releases them together. The shared
 * fixture shows the roster form on its view of the whole team; each test sets `runner_.drive`,
 * triggers the menu command and works the dialog inside that callback. Results are then read from
 * the player records, the prompt history and the free agent files in the season's folder.
 */
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "office/FreeAgentPool.h"
#include "office/PlayerTools.h"
#include "office/ui/MovePlayersForm.h"
#include "office/ui/PlayerToolsFixture.h"
#include "platform/TextTrim.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

using MovePlayersFormTest = test::PlayerToolsFormTest;

void MovePlayersFormClick(QDialog& dialog, const char* button) {
  QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
}

TEST_F(MovePlayersFormTest, ListsOnlyTheTeamsPlayersInTheGridsOrder) {
  // A reference to the form's own grid, not a copy, so it follows whatever the form does to its
  // rows.
  const TextGrid& shown = form_->PlayerGrid();
  ASSERT_GT(shown.rowSlots.size(), 3u);
  // A released player still has his records in the slot; he is not listed.
  const int gone = shown.rowSlots[1];
  // Just the record changes here; the grid is not refreshed and still has the row. `expected`
  // therefore skips it, and the dialog must do the same.
  side_->players[gone].player.teamNumber = kInPoolTeamNumber;
  std::vector<std::string> expected;
  for (const int slot : shown.rowSlots)
    if (OnTeam(*side_, slot)) expected.push_back(PlayerListName(*side_, slot));

  runner_.drive = [&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Delete\\Release Multiple Players");
    EXPECT_EQ(dialog.findChild<QLabel*>("TeamLabel")->text().trimmed().toStdString(),
              std::string(TrimBlanks(std::string_view(side_->team.city))));
    auto* list = dialog.findChild<QListWidget*>("PlayerList");
    std::vector<std::string> listed;
    for (int i = 0; i < list->count(); ++i) listed.push_back(list->item(i)->text().toStdString());
    EXPECT_EQ(listed, expected);

    MovePlayersFormClick(dialog, "InactiveCommand");
    EXPECT_EQ(demo_.prompt.History().back().text, "No Players Selected!");
    EXPECT_TRUE(dialog.isVisible());
    // Item 1 is left out on purpose as the one that must not change. These are list positions, not
    // grid rows: with grid row 1 skipped, list item 2 comes from a later row.
    for (const int i : {0, 2, 3}) list->item(i)->setSelected(true);
    MovePlayersFormClick(dialog, "InactiveCommand");
    // No answer was scripted, so the prompt's default reply lets the command go ahead.
    EXPECT_EQ(demo_.prompt.History().back().title, "Make 3 Players Inactive?");
    EXPECT_FALSE(dialog.isVisible());
  };
  form_->MutableState().SelectedPlayerSlot = shown.rowSlots[0];
  // Copied before the command, which may rebuild the grid behind `shown`.
  const std::vector<int> slots = shown.rowSlots;
  Trigger("MoveMultiplePlayersMenu");
  EXPECT_EQ(runner_.runs, 1);
  // Repeats the dialog's filter to turn list positions back into slots. It still works after the
  // command, because inactive players stay on the team.
  std::vector<int> listedSlots;
  for (const int slot : slots)
    if (OnTeam(*side_, slot)) listedSlots.push_back(slot);
  for (const std::size_t i : {0u, 2u, 3u}) EXPECT_EQ(side_->players[listedSlots[i]].player.status, kInactiveListMark);
  EXPECT_EQ(side_->players[listedSlots[1]].player.status, 0);
  // The slot selected before the command must be cleared by it.
  EXPECT_EQ(form_->State().SelectedPlayerSlot, 0);
}

TEST_F(MovePlayersFormTest, ReleasingTwoPlayersAddsThemToThePoolInListOrder) {
  std::vector<std::string> released;
  runner_.drive = [&](QDialog& dialog) {
    auto* list = dialog.findChild<QListWidget*>("PlayerList");
    // Selected from the bottom up, 4 before 1, so the order of selection differs from the order in
    // the list.
    list->item(4)->setSelected(true);
    list->item(1)->setSelected(true);
    released = {list->item(1)->text().toStdString(), list->item(4)->text().toStdString()};
    MovePlayersFormClick(dialog, "ReleaseCommand");
    EXPECT_EQ(demo_.prompt.History().back().text, "Release 2 Players To The Free Agent Pool?");
  };
  Trigger("MoveMultiplePlayersMenu");
  // Two released players account for both files: 2 x 700 = 1400 bytes and 2 x 100 = 200 bytes.
  EXPECT_EQ(fs::file_size(demo_.Folder() / "AGENTS"), 1400u);
  EXPECT_EQ(fs::file_size(demo_.Folder() / "AGENTS-II"), 200u);
  std::vector<std::string> onTeam;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
    if (OnTeam(*side_, slot)) onTeam.push_back(PlayerListName(*side_, slot));
  // Names are compared, not slots, so the check relies on no remaining teammate sharing a released
  // player's name.
  for (const std::string& name : released) EXPECT_EQ(std::count(onTeam.begin(), onTeam.end(), name), 0) << name;
}

TEST_F(MovePlayersFormTest, ExitChangesNothing) {
  runner_.drive = [&](QDialog& dialog) {
    dialog.findChild<QListWidget*>("PlayerList")->item(0)->setSelected(true);
    MovePlayersFormClick(dialog, "ExitCommand");
    EXPECT_FALSE(dialog.isVisible());
  };
  // The fixture does not clear the history, so the count is taken just before the command and
  // compared afterwards.
  const auto history = demo_.prompt.History().size();
  Trigger("MoveMultiplePlayersMenu");
  EXPECT_EQ(demo_.prompt.History().size(), history);
  EXPECT_FALSE(fs::exists(demo_.Folder() / "AGENTS"));
}

}  // namespace
}  // namespace fb
