#pragma once
// The roster screen on a team of a small generated league, with a dialog
// runner that hands each window the screen opens to the test, shown.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>

#include "office/ui/DrivingRunner.h"
#include "platform/ui/DialogRunner.h"
#include "rosterscreen/RosterScreen.h"
#include "rosterscreen/ui/RosterForm.h"
#include "support/DemoSeason.h"
#include "support/QtApp.h"
#include "support/RecordingReportPresenter.h"

namespace fb::test {

class PlayerToolsFormTest : public ::testing::Test {
 protected:
  PlayerToolsFormTest() : demo_(4, 7) {
    QtApp();
    ProgramSetup& setup = demo_.program.setup;
    for (int n = 1; n <= 99; ++n) setup.OrdinalTexts[n] = std::to_string(n) + "th";
    demo_.program.ScreenMode = "ROSTER";
    RosterContext context{demo_.program, demo_.season, demo_.prompt, *side_, 1, nullptr, {}};
    TeamLoadContext load = RosterTeamLoadContext(context);
    EXPECT_TRUE(LoadTeam(*side_, kTeam, load));
    form_ = std::make_unique<RosterForm>(demo_.program, demo_.season, demo_.prompt, *side_, 1, nullptr, reports_,
                                         presenter_);
    form_->SetDialogRunner(runner_);
    form_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    // The "All" view lists every player of the team.
    form_->findChild<QTabWidget*>("ROSTERTAB")->setCurrentIndex(kAllPlayersTab);
    QApplication::processEvents();
  }
  ~PlayerToolsFormTest() override { form_->hide(); }

  void Trigger(const char* control) {
    QAction* action = form_->ActionFor(control);
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->isEnabled()) << control;
    action->trigger();
  }

  static constexpr int kTeam = 1;
  static constexpr int kAllPlayersTab = 14;
  DemoSeason demo_;
  ReportState reports_;
  RecordingReportPresenter presenter_;
  std::unique_ptr<PlaySide> side_ = std::make_unique<PlaySide>();
  DrivingRunner runner_;
  std::unique_ptr<RosterForm> form_;
};

}  // namespace fb::test
