/*
 * Runs the player tools of the roster form one after another: release, erase, reset of statistics,
 * release of all. Each step starts from the state the last one left, so their order can't be
 * changed freely. After a command the test looks at the question asked, the side's data or the
 * redrawn grid.
 */
#include <QAction>
#include <algorithm>
#include <filesystem>
#include <string>

#include "office/PlayerTools.h"
#include "office/ui/PlayerToolsFixture.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

using PlayerToolCommandsTest = test::PlayerToolsFormTest;

bool Listed(const RosterForm& form, int slot) {
  const std::vector<int>& slots = form.PlayerGrid().rowSlots;
  return std::find(slots.begin(), slots.end(), slot) != slots.end();
}

TEST_F(PlayerToolCommandsTest, TheScreensPlayerToolsChangeTheTeamAndRedrawIt) {
  // Both slots are taken before the first command, because the redraw after a release moves the
  // rows.
  const int released = form_->PlayerGrid().rowSlots.at(0);
  const int deleted = form_->PlayerGrid().rowSlots.at(1);
  ASSERT_TRUE(Listed(*form_, released));

  form_->MutableState().SelectedPlayerSlot = released;
  Trigger("RELEASEPLAYER");
  EXPECT_EQ(demo_.prompt.History().back().text.rfind("Are you sure you want to release ", 0), 0u);
  EXPECT_EQ(fs::file_size(demo_.Folder() / "AGENTS"), 700u);
  EXPECT_FALSE(Listed(*form_, released));

  // The release has cleared the highlight, so erasing now only asks for a player.
  Trigger("ERASEPLAYER");
  EXPECT_EQ(demo_.prompt.History().back().text, "You must highlight a player to erase.");
  form_->MutableState().SelectedPlayerSlot = deleted;
  Trigger("ERASEPLAYER");
  EXPECT_EQ(side_->players[deleted].player.teamNumber, kNoTeam);
  EXPECT_FALSE(Listed(*form_, deleted));

  // Set to a value other than 0, so the reset has something to clear.
  side_->team.won = 4;
  Trigger("RESETALLSTATS");
  EXPECT_EQ(demo_.prompt.History().back().text, "Reset all team and player stats?");
  EXPECT_EQ(side_->team.won, 0);

  Trigger("RELEASEALLPLAYERS");
  EXPECT_TRUE(form_->PlayerGrid().rowSlots.empty());
  // Looks at the side itself, since an empty grid alone wouldn't prove that the players left the
  // team.
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) EXPECT_FALSE(OnTeam(*side_, slot)) << slot;
}

}  // namespace
}  // namespace fb
