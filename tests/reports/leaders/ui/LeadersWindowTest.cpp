#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "platform/Cp1252.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "reports/leaders/LeaderLists.h"
#include "reports/leaders/ui/LeadersWindow.h"
#include "reports/league/PlayedLeague.h"
#include "reports/output/ReportOutput.h"
#include "support/QtApp.h"
#include "support/RecordingReportPresenter.h"

namespace fb {
namespace {

QColor FromVb(std::int32_t v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

// After played games the window opens on its saved tab and kind with the
// primary ranking the pool gives, the chosen team's lines in its colours,
// and builds the report of the checked categories.
TEST(LeadersWindowTest, OpensOnTheSavedTabWithTheRankingAndTheTeamHighlighted) {
  test::QtApp();
  test::PlayedLeague& played = test::PlayedLeague::Shared();
  ProgramState& state = played.program;
  ProgramSetupRecord& r = state.setup.record;
  r.LeaderScope = 1;
  r.LeaderConference = 0;
  r.LeaderTab = static_cast<std::uint8_t>(LeaderCategory::Rushing);
  r.LeaderViewPrimary = 20;
  r.LeaderViewSecondary = 2;

  LeaderPool expected;
  LoadLeaders(played.league.Folder(), played.season.teams.TeamCities, LeaderStatsKind::Replay, 0, expected);
  const auto ranking = BuildPrimaryList(expected, LeaderCategory::Rushing, 999);
  ASSERT_GE(ranking.lines.size(), 2u);
  const std::string team = PrimaryLineTeam(ranking.lines[1]);
  // Typed in lower case, it still matches the stored abbreviation.
  std::string typed = team;
  for (char& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  r.LeaderHighlightText = typed;

  ReportState reports;
  test::RecordingReportPresenter presenter;
  r.ReportStyle = 0;
  ReportContext context{state, played.season, reports, played.prompt, presenter};
  LEADERFORM window(context);
  window.resize(1400, 900);
  window.Activate();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  EXPECT_EQ(window.Tabs().currentIndex(), static_cast<int>(LeaderCategory::Rushing));
  EXPECT_EQ(window.StatsKindList().currentIndex(), 1);
  const auto& lines = window.MainPanel().Lines();
  const std::size_t shown = std::min<std::size_t>(ranking.lines.size(), 35);
  ASSERT_EQ(lines.size(), shown + 1);
  EXPECT_TRUE(lines[0].text.contains("Att  Yds  Ave Lg TD"));
  int slot = 0;
  for (int s = 1; s <= kTeamSlotCount; ++s)
    if (TrimBlanks(std::string(expected.TeamAbbreviations[s])) == team) slot = s;
  ASSERT_GT(slot, 0);
  for (std::size_t k = 0; k < shown; ++k) {
    EXPECT_EQ(lines[k + 1].text.toStdString(), Cp1252ToUtf8(ranking.lines[k]) + " ");
    const bool ours = PrimaryLineTeam(ranking.lines[k]) == team;
    EXPECT_EQ(lines[k + 1].background, ours ? FromVb(expected.TeamBackColors[slot]) : QColor(Qt::white)) << k;
  }
  // Nine rushing statistics in blocks of six labels.
  EXPECT_EQ(window.SecondaryPanel().Lines()[0].text, "Rushing Attempts ");
  EXPECT_EQ(window.SecondaryPanel().Lines()[6].text, "Rushing Average ");

  if (const char* folder = std::getenv("FB_SCREENSHOT_DIR")) {
    QApplication::processEvents();
    window.grab().save(QString::fromStdString((std::filesystem::path(folder) / "league-leaders.png").string()));
  }

  // The report of the checked categories goes to the common output.
  for (int c = 0; c < kLeaderCategoryCount; ++c)
    window.CategoryCheck(static_cast<LeaderCategory>(c)).setChecked(c == static_cast<int>(LeaderCategory::Passing));
  window.BuildReport();
  EXPECT_EQ(presenter.windowShows, 1);
  EXPECT_EQ(reports.ReportKind, "LEADERS");
  EXPECT_EQ(r.LeaderShowPassing, 1);
  EXPECT_EQ(r.LeaderShowRushing, 0);
  const auto file = ReadWholeFile(ReportFilePath(state), 1 << 20);
  ASSERT_TRUE(file.has_value());
  EXPECT_NE(std::string(file->begin(), file->end()).find(" Passing Leaders"), std::string::npos);

  // A tab click redraws the panel for the category and stores the tab.
  window.Tabs().setCurrentIndex(static_cast<int>(LeaderCategory::Scoring));
  EXPECT_EQ(r.LeaderTab, static_cast<int>(LeaderCategory::Scoring));
  for (const auto& line : window.SecondaryPanel().Lines()) EXPECT_TRUE(line.text.isEmpty());
  window.Exit();
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(window.Pool().entries.empty());
}

}  // namespace
}  // namespace fb
