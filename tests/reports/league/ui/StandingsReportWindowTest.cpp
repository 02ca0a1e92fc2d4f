#include <fmt/format.h>
#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "platform/TextTrim.h"
#include "reports/league/StandingsReport.h"
#include "reports/league/StandingsReportFixture.h"
#include "reports/output/ui/ReportWindow.h"
#include "season/Standings.h"
#include "store/TeamFiles.h"
#include "support/QtApp.h"

namespace fb {
namespace {

const std::string kHeadings = " W  L  T   Pct Pts  Ave Opp  Ave  Diff     Home      Div      Conf  ";

// Shows the real report window for the report the command hands over and
// keeps the screen it painted.
class WindowPresenter final : public ReportPresenter {
 public:
  WindowPresenter(ProgramState& state, ReportState& reports, Prompt& prompt)
      : state_(state), reports_(reports), prompt_(prompt) {}

  void ShowReportWindow() override {
    STATREPORT window(state_, reports_, prompt_, {}, {});
    window.resize(window.width(), 2000);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    lines = window.Model().Lines();
    screen = window.Screen();
    window.hide();
  }
  bool OpenWithDesktop(const std::filesystem::path&) override { return false; }

  std::vector<std::string> lines;
  std::vector<PaintedLine> screen;

 private:
  ProgramState& state_;
  ReportState& reports_;
  Prompt& prompt_;
};

// After a few played games the standings command shows every team with the
// won-lost-tied record the ranking reads, in the ranking's places, under
// headings drawn as bands.
TEST(StandingsReportWindow, PlayedStandingsShowTheRankingsRecordsUnderBandedHeadings) {
  test::QtApp();
  test::DemoSeason& demo = test::DemoAfterTwoWeeks();
  demo.program.setup.record.ReportStyle = 0;
  demo.program.setup.record.ReportFontSize = 12;
  ReportState reports;
  WindowPresenter presenter(demo.program, reports, demo.prompt);
  ReportContext context{demo.program, demo.season, reports, demo.prompt, presenter};
  RunStandingsReport(context);
  EXPECT_TRUE(demo.prompt.History().empty());
  ASSERT_FALSE(presenter.screen.empty());

  const TeamCityTable& cities = demo.season.teams.TeamCities;
  const StandingsTable ranking = RankStandings(demo.Folder(), cities, demo.season.rules.RulesYear);
  // The demo league fills divisions 1, 4, 2 and 5, shown in the order 1, 2,
  // 4, 5.
  const int divisions[] = {1, 2, 4, 5};
  int headings = 0;
  int teams = 0;
  int place = 0;
  for (const PaintedLine& painted : presenter.screen) {
    ASSERT_GE(painted.lineNumber, 1);
    const std::string& line = presenter.lines[static_cast<std::size_t>(painted.lineNumber - 1)];
    if (line.find(kHeadings) != std::string::npos) {
      ++headings;
      place = 0;
      EXPECT_FALSE(painted.bands.empty()) << line;
      continue;
    }
    if (line.size() < 28) continue;
    const std::string city(TrimBlanks(line.substr(2, 17)));
    int team = 0;
    for (int t = 1; t <= kTeamSlotCount; ++t)
      if (!city.empty() && TrimBlanks(cities[t]) == city) team = t;
    ASSERT_NE(team, 0) << line;
    EXPECT_TRUE(painted.bands.empty()) << line;
    const TeamRecord record = ReadTeamRecord(demo.Folder(), team);
    EXPECT_EQ(line.substr(19, 9), fmt::format("{:>3}{:>3}{:>3}", int{record.won}, int{record.lost}, int{record.tied}))
        << line;
    ASSERT_TRUE(headings >= 1 && headings <= 4) << line;
    EXPECT_EQ(ranking.DivisionOrder[divisions[headings - 1]][++place], team) << line;
    ++teams;
  }
  // The window is tall enough for the whole report on one screen.
  EXPECT_EQ(headings, 4);
  EXPECT_EQ(teams, kDemoTeamCount);
}

}  // namespace
}  // namespace fb
