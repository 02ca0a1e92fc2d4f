/*
 * Triggers the import command on an open roster screen while a dialog runner plays the user in the
 * import window. The player count taken before the command must grow by one both in the side held
 * in memory and in the roster read back from the season folder.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QTest>
#include <memory>

#include "office/SeasonBrowse.h"
#include "office/ui/ImportPlayerForm.h"
#include "platform/ui/DialogRunner.h"
#include "rosterscreen/RosterScreen.h"
#include "rosterscreen/ui/RosterForm.h"
#include "support/DemoSeason.h"
#include "support/QtApp.h"
#include "support/RecordingReportPresenter.h"
#include "support/TestLeague.h"

namespace fb {
namespace {

// Slots run from 1 to kMaxPlayerSlot, and a slot counts when its player carries the side's own
// team number.
int PlayersOf(const PlaySide& side) {
  int count = 0;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) count += side.players[slot].player.teamNumber == side.teamNumber;
  return count;
}

// Imports the first player of the first team of `source` and closes.
class ImportingRunner final : public DialogRunner {
 public:
  explicit ImportingRunner(std::filesystem::path source) : source_(std::move(source)) {}
  void Run(QDialog& dialog) override {
    auto* window = dynamic_cast<FbImportPlayer*>(&dialog);
    // A failed ASSERT leaves only this method, so `runs` stays at 0 and the check in the test
    // fails too.
    ASSERT_NE(window, nullptr);
    window->show();
    window->ChooseFolder(source_);
    auto* teams = window->findChild<QListWidget*>("TEAMLIST");
    auto* players = window->findChild<QListWidget*>("PlayerList");
    ASSERT_GT(teams->count(), 0);
    // The order matters: folder, then team, then player, with each list read only after the step
    // before it. The signals are emitted by hand in place of mouse clicks.
    Q_EMIT teams->itemClicked(teams->item(0));
    ASSERT_GT(players->count(), 0);
    Q_EMIT players->itemClicked(players->item(0));
    window->hide();
    ++runs;
  }
  int runs = 0;

 private:
  std::filesystem::path source_;
};

TEST(ImportPlayerCommand, TheRosterScreenShowsTheTeamWithItsImportedPlayer) {
  test::QtApp();
  test::DemoSeason demo(4, 31);
  test::TestLeague source(4, 57);
  demo.program.ScreenMode = "ROSTER";
  auto side = std::make_unique<PlaySide>();
  const int team = BuildRosterTeamList(demo.season.teams.TeamCities).slots.front();
  RosterContext context{demo.program, demo.season, demo.prompt, *side, 1, nullptr, {}};
  TeamLoadContext load = RosterTeamLoadContext(context);
  ASSERT_TRUE(LoadTeam(*side, team, load));
  const int before = PlayersOf(*side);

  ReportState reports;
  test::RecordingReportPresenter presenter;
  RosterForm form(demo.program, demo.season, demo.prompt, *side, 1, nullptr, reports, presenter);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  ImportingRunner runner(source.Folder());
  // Must come before the trigger, so that the command hands its window to this runner.
  form.SetDialogRunner(runner);
  QAction* command = form.ActionFor("ImportPlayerMenu");
  ASSERT_NE(command, nullptr);
  ASSERT_TRUE(command->isEnabled());
  command->trigger();

  EXPECT_EQ(runner.runs, 1);
  EXPECT_EQ(PlayersOf(*side), before + 1);
  // Read while the screen is still open, so the import itself must have saved the player.
  const auto stored = ReadSeasonRoster(demo.Folder(), team, demo.prompt);
  ASSERT_NE(stored, nullptr);
  int onDisk = 0;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) onDisk += PlaysForBrowsedTeam(*stored, slot) ? 1 : 0;
  EXPECT_EQ(onDisk, before + 1);
}

}  // namespace
}  // namespace fb
