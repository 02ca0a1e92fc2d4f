// The Play menu's "&Playoffs" entries and the season-mode label on the demo
// league: the playoff folder is created from the menu and the program goes on
// there, the bracket, the picture and the schedule editor open, and the
// label switches back and forth.

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <cstdlib>

#include "app/StartUp.h"
#include "app/ui/MainWindow.h"
#include "mainscreen/ui/NewsArea.h"
#include "seasonscreen/PlayoffFolder.h"
#include "support/DemoSeason.h"
#include "support/QtApp.h"
#include "support/RecordingReportPresenter.h"

namespace fb {
namespace {

class NoOpener final : public UrlOpener {
 public:
  bool Open(const QUrl&) override { return false; }
};

class RecordingRunner final : public DialogRunner {
 public:
  void Run(QDialog& dialog) override { shown.push_back(dialog.objectName().toStdString()); }
  std::vector<std::string> shown;
};

class PlayoffMenusTest : public ::testing::Test {
 protected:
  PlayoffMenusTest() : state_(demo_.program), league_(demo_.season) {
    test::QtApp();
    window_ = std::make_unique<MainWindow>(state_, league_, prompt_, opener_, runner_, &presenter_);
    window_->resize(1200, 800);
    window_->show();
    window_->Activate();
    prompt_.ClearHistory();
  }

  void Trigger(std::string_view control) {
    QAction* action = window_->ActionFor(control);
    ASSERT_TRUE(action != nullptr && action->isEnabled()) << control;
    action->trigger();
  }
  std::string LastMessage() const { return prompt_.History().empty() ? "" : prompt_.History().back().text; }
  QString SeasonMode() const { return window_->NewsControls().SeasonModeLabel()->text(); }

  test::DemoSeason demo_;
  ProgramState state_;
  League league_;
  ScriptedPrompt prompt_{PromptAnswer::No};
  NoOpener opener_;
  RecordingRunner runner_;
  test::RecordingReportPresenter presenter_;
  std::unique_ptr<MainWindow> window_;
};

TEST_F(PlayoffMenusTest, CreateThePlayoffFolderAndSwitchBackAndForth) {
  const std::filesystem::path regular = NormalizeLeagueFolder(state_.setup.LeagueFolder);
  EXPECT_EQ(SeasonMode(), "Regular Season");
  Trigger("ScheduledPlayoffGamesChartMenu");
  EXPECT_EQ(LastMessage(), kNotPlayoffFolder);
  Trigger("UnscheduledPlayoffGamesMenu");
  EXPECT_EQ(LastMessage(), kNotPlayoffFolder);

  // The unplayed games are no obstacle once the user goes on.
  prompt_.Script(PromptAnswer::Yes);
  prompt_.Script(PromptAnswer::Yes);
  Trigger("CreatePlayoffFolderMenu");
  EXPECT_EQ(NormalizeLeagueFolder(state_.setup.LeagueFolder), PlayoffFolderOf(regular));
  EXPECT_EQ(league_.rules.IsPlayoffFolder, 1);
  EXPECT_EQ(SeasonMode(), "Playoffs");
  EXPECT_EQ(league_.schedule.ScheduleGameCount(), 0);

  Trigger("ScheduledPlayoffGamesChartMenu");
  Trigger("PlayoffPictureMenu");
  Trigger("PlyoffPictureMenu");
  Trigger("SCHEDULELEAGUE");
  EXPECT_EQ(runner_.shown,
            (std::vector<std::string>{"FBPLAYOFFS", "FbPlayoffPicture", "FbPlayoffPicture", "SCHEDULEMENU"}));
  EXPECT_FALSE(state_.GameInProgress) << "the bracket's end lets the news page paint again";

  // The label goes back to the regular season, and on to the playoffs
  // again without building anything.
  QLabel* label = window_->NewsControls().SeasonModeLabel();
  QMouseEvent click(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(label, &click);
  EXPECT_EQ(NormalizeLeagueFolder(state_.setup.LeagueFolder), regular);
  EXPECT_EQ(SeasonMode(), "Regular Season");
  prompt_.Script(PromptAnswer::Yes);
  Trigger("PlayoffRegularSeasonToggleMenu");
  EXPECT_EQ(NormalizeLeagueFolder(state_.setup.LeagueFolder), PlayoffFolderOf(regular));
  EXPECT_EQ(SeasonMode(), "Playoffs");
}

}  // namespace
}  // namespace fb
