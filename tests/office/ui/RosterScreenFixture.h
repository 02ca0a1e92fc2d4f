#pragma once
// The roster screen on the first demo team, with a dialog runner that
// shows each window it opens and hands it to the test to drive. Leaving the
// screen saves the team, so a test reads what its window changed back from
// the roster file.

#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "office/ui/DrivingRunner.h"
#include "platform/ui/DialogRunner.h"
#include "rosterscreen/RosterScreen.h"
#include "rosterscreen/ui/RosterForm.h"
#include "store/RosterFile.h"
#include "support/DemoSeason.h"
#include "support/QtApp.h"
#include "support/RecordingReportPresenter.h"

namespace fb::test {

class RosterScreenFixture : public ::testing::Test {
 protected:
  static constexpr int kAllPlayersTab = 14;

  RosterScreenFixture() {
    QtApp();
    demo_.program.ScreenMode = "ROSTER";
    demo_.program.setup.record.RosterTab = kAllPlayersTab;  // every player in the grid
    team_ = BuildRosterTeamList(demo_.season.teams.TeamCities).slots.front();
    RosterContext context{demo_.program, demo_.season, demo_.prompt, *side_, 1, nullptr, {}};
    TeamLoadContext load = RosterTeamLoadContext(context);
    EXPECT_TRUE(LoadTeam(*side_, team_, load));
    form_ = std::make_unique<RosterForm>(demo_.program, demo_.season, demo_.prompt, *side_, 1, nullptr, reports_,
                                         presenter_);
    form_->SetDialogRunner(runner_);
    form_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
  }

  // Runs a roster screen command as its menu entry does.
  void Command(const char* control) {
    ASSERT_NE(form_->ActionFor(control), nullptr) << control;
    ASSERT_TRUE(form_->ActionFor(control)->isEnabled()) << control;
    form_->ActionFor(control)->trigger();
  }

  // Leaves the screen, which saves the team, and reads the roster file.
  std::unique_ptr<RosterBlocks> LeaveAndReadRoster() {
    QTest::mouseClick(form_->findChild<QPushButton*>("PLAYGAME"), Qt::LeftButton);
    EXPECT_FALSE(form_->isVisible());
    auto blocks = std::make_unique<RosterBlocks>();
    ReadRoster(demo_.Folder(), team_, kSevenRecordRosterFormat, *blocks);
    return blocks;
  }

  std::vector<int> ShownSlots() const {
    std::vector<int> slots;
    for (const int slot : form_->PlayerGrid().rowSlots)
      if (slot > 0) slots.push_back(slot);
    return slots;
  }

  DemoSeason demo_;
  ReportState reports_;
  RecordingReportPresenter presenter_;
  std::unique_ptr<PlaySide> side_ = std::make_unique<PlaySide>();
  int team_ = 0;
  DrivingRunner runner_;
  std::unique_ptr<RosterForm> form_;
};

}  // namespace fb::test
