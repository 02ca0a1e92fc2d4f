#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/MainMenus.h"
#include "app/StartUp.h"
#include "app/ui/MainWindow.h"
#include "mainscreen/NewsScreen.h"
#include "mainscreen/ui/NewsArea.h"
#include "mainscreen/ui/NewsPageWidget.h"
#include "office/DemoPackage.h"
#include "platform/Cp1252.h"
#include "platform/TextTrim.h"
#include "reports/output/ReportOutput.h"
#include "reports/playercard/ui/PlayerForm.h"
#include "rosterscreen/ui/RosterForm.h"
#include "store/TeamFiles.h"
#include "support/DemoPackageOnce.h"
#include "support/DemoSeason.h"
#include "support/QtApp.h"
#include "support/RecordingReportPresenter.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

// Reports success without launching anything, so no click in a test can start a browser.
class NoOpener final : public UrlOpener {
 public:
  bool Open(const QUrl&) override { return true; }
};

// Keeps what each window showed while it was open.
class RecordingRunner final : public DialogRunner {
 public:
  // Values are copied out because the dialog is only lent to Run. The slot stays 0 and the name
  // empty for every window that is not a player card.
  struct Shown {
    std::string kind;
    QString title;
    int cardSlot = 0;
    std::string cardName;
  };
  // Returns without entering the dialog's modal loop, so the code that opened the window goes on
  // as if the user had closed it at once.
  void Run(QDialog& dialog) override {
    // The meta-object gives the dynamic class with its namespace, which is why the tests compare
    // with names such as "fb::RosterForm".
    Shown shown{dialog.metaObject()->className(), {}, 0, {}};
    // The roster screen names its team only once it is shown.
    if (qobject_cast<RosterForm*>(&dialog) != nullptr) {
      dialog.show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
      shown.title = dialog.windowTitle();
      dialog.hide();
    }
    // The card is never shown here, so its slot and header must already be filled when the runner
    // receives it.
    if (const auto* card = qobject_cast<PLAYERFORM*>(&dialog)) {
      shown.cardSlot = card->ShownSlot();
      shown.cardName = card->Header().nameLine;
    }
    windows.push_back(std::move(shown));
  }
  std::vector<Shown> windows;
};

// The main window on a league as the program opens it from a data root.
class NewsWindow {
 public:
  // The order counts: the application object comes before any widget, and the variable is set
  // before the data root is located. An empty season keeps the league that the start-up load
  // picked.
  NewsWindow(const fs::path& root, const fs::path& demoPackage, const std::string& season) {
    test::QtApp();
    setenv("FB_DATA_ROOT", root.c_str(), 1);
    state.folders = DataFoldersAt(LocateDataRoot());
    state.demoPackage = demoPackage;
    StartUpInitialize(state, league, prompt);
    StartUpLoad(state, league, {}, prompt);
    if (!season.empty()) {
      EXPECT_TRUE(ChooseSeason(state, league, season, prompt));
    }
    window = std::make_unique<MainWindow>(state, league, prompt, opener, runner, &presenter);
    // Layout checks, such as the hidden standings scroll bar, are made at this size.
    window->resize(1500, 950);
    window->show();
    window->Activate();
  }
  // The window goes first, while the variable is still set and the state, league and services it
  // was built on still exist.
  ~NewsWindow() {
    window.reset();
    unsetenv("FB_DATA_ROOT");
  }

  NewsArea& Area() const { return window->NewsControls(); }
  const NewsTables& Tables() const { return window->News().Tables(); }

  ProgramState state;
  League league;
  ScriptedPrompt prompt{PromptAnswer::No};
  NoOpener opener;
  RecordingRunner runner;
  test::RecordingReportPresenter presenter;
  std::unique_ptr<MainWindow> window;
};

// The first visible label of a picture with a link of `kind` that a click
// at its middle reaches.
const NewsLabel* LinkedLabel(const NewsPageWidget& picture, NewsLink kind) {
  for (const NewsLabel& label : picture.Picture().labels) {
    // Comparing addresses rejects a label whose middle is covered by another, because the click
    // would then reach the upper one. The result points into the widget's own picture, so it must
    // not be used once that picture is replaced.
    if (label.visible && label.link == kind && picture.LabelAt(picture.ToPixels(label.rect).center()) == &label)
      return &label;
  }
  return nullptr;
}

// The rectangle is in twips and is converted at the widget's present size, so the label must
// belong to the picture this widget is showing.
void Click(NewsPageWidget& picture, const NewsLabel& label) {
  QTest::mouseClick(&picture, Qt::LeftButton, {}, picture.ToPixels(label.rect).center());
}

// The team number is used directly as the index. The stored city is trimmed and turned from
// Windows-1252 into UTF-8 so that it can be compared with a window title.
std::string CityOf(const NewsTables& tables, int team) {
  return Cp1252ToUtf8(TrimBlanks(tables.LeagueTeams[static_cast<std::size_t>(team)].city));
}

// The demo league with its first two weeks played, shared by the suite:
// the links only read it.
class NewsLinksUiTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    season_ = new test::DemoSeason();
    season_->MarkWeeks(2);
    season_->Play(3);
  }
  static void TearDownTestSuite() {
    delete season_;
    season_ = nullptr;
  }

  // Runs for every test, so the recorded windows and the state flags start afresh while the season
  // folder is shared. The season is chosen by its folder name, and no demo package is given.
  NewsLinksUiTest() : news_(season_->league.Root(), {}, season_->league.Folder().filename().string()) {}

  static test::DemoSeason* season_;
  NewsWindow news_;
};

test::DemoSeason* NewsLinksUiTest::season_ = nullptr;

TEST_F(NewsLinksUiTest, ALeaderLineOpensTheCardOfThatPlayersOwnTeamAndSlot) {
  NewsPageWidget& panel = *news_.Area().PanelPicture();
  const NewsLabel* line = LinkedLabel(panel, NewsLink::Player);
  ASSERT_NE(line, nullptr) << "the snapshot lists leaders";
  // A player link's target is an index into the entries table, whereas a team link's target is the
  // team number itself.
  const NewsEntry& entry = news_.Tables().entries[static_cast<std::size_t>(line->target)];
  Click(panel, *line);
  ASSERT_EQ(news_.runner.windows.size(), 1u);
  const RecordingRunner::Shown& card = news_.runner.windows[0];
  EXPECT_EQ(card.kind, "fb::PLAYERFORM");
  EXPECT_EQ(card.cardSlot, entry.slot);
  EXPECT_NE(card.cardName.find(entry.lastName), std::string::npos) << card.cardName;
  EXPECT_TRUE(news_.state.NewsSkipOnce) << "closing the card leaves the page as it was";

  // Cleared by hand so that the flag left by the first card does not carry over into the second
  // click.
  news_.state.NewsSkipOnce = false;
  news_.state.GameInProgress = true;
  Click(panel, *LinkedLabel(panel, NewsLink::Player));
  // The first card is still recorded, so a count that stays at 1 means the second click opened
  // nothing.
  EXPECT_EQ(news_.runner.windows.size(), 1u) << "no link acts during a game";
  news_.state.GameInProgress = false;
}

TEST_F(NewsLinksUiTest, ATeamLineOpensThatTeamsRosterScreen) {
  // A standings row, then a line of the team statistics panel.
  for (const bool panelLine : {false, true}) {
    if (panelLine) {
      QComboBox* views = news_.Area().ViewList();
      views->setCurrentIndex(kTeamStatisticsView);
      // Setting the index from code does not emit activated, which Qt keeps for a choice by the
      // user, so the signal is sent by hand.
      Q_EMIT views->activated(kTeamStatisticsView);
      EXPECT_EQ(news_.window->News().Page().viewIndex, kTeamStatisticsView);
    }
    NewsPageWidget& picture = panelLine ? *news_.Area().PanelPicture() : *news_.Area().StandingsPicture();
    const NewsLabel* line = LinkedLabel(picture, NewsLink::Team);
    ASSERT_NE(line, nullptr) << panelLine;
    // Copied before the click, so the title check does not depend on the label surviving whatever
    // the roster screen changes.
    const int team = line->target;
    // Drops the window of the previous pass, so the count of 1 below belongs to this click alone.
    news_.runner.windows.clear();
    Click(picture, *line);
    ASSERT_EQ(news_.runner.windows.size(), 1u) << panelLine;
    EXPECT_EQ(news_.runner.windows[0].kind, "fb::RosterForm");
    EXPECT_TRUE(news_.runner.windows[0].title.contains(QString::fromStdString(CityOf(news_.Tables(), team))))
        << news_.runner.windows[0].title.toStdString();
    EXPECT_EQ(news_.state.ScreenMode, "ROSTER");
    EXPECT_FALSE(news_.state.NewsSkipOnce) << "the roster may change what the page shows";
  }
}

TEST_F(NewsLinksUiTest, ARecentGameWritesItsBoxScoreUpToTheFirstGameLine) {
  QTableWidget& grid = *news_.Area().RecentGames();
  ASSERT_TRUE(grid.isVisible());
  // Row 0 is the heading, so at least one played game needs two rows.
  ASSERT_GT(grid.rowCount(), 1);
  const fs::path reportFile = ReportFilePath(news_.state);
  // Removed first, so that finding the file later proves that a click in this test wrote it.
  fs::remove(reportFile);
  const auto clickRow = [&grid](int row) {
    // A table receives its mouse events through the viewport, and the item rectangle is in
    // viewport coordinates too.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(row, 1)).center());
  };

  clickRow(0);
  EXPECT_FALSE(fs::exists(reportFile)) << "the heading opens nothing";

  clickRow(1);
  // Grid row 1 is rows[0] of the page because the heading takes grid row 0. Game numbers start at
  // 1, so game 17, for example, is found at index 16 of the schedule.
  const int game = news_.window->News().Page().recentGames.rows[0].game;
  const ScheduleGame& played = news_.league.schedule.ScheduleGames[static_cast<std::size_t>(game - 1)];
  std::ifstream in(reportFile);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_FALSE(lines.empty());
  std::string all;
  for (const std::string& line : lines) {
    // Taking the first four characters in upper case catches "Game" in any spelling of case. A
    // shorter or empty line simply gives a shorter head.
    std::string head = line.substr(0, 4);
    for (char& c : head) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_NE(head, "GAME") << line;
    all += line;
  }
  for (const int team : {played.VisitorTeam, played.HomeTeam})
    EXPECT_NE(all.find(TrimBlanks(news_.Tables().LeagueTeams[team].city)), std::string::npos) << team;
  // The report may reach the user as a window or as an opened file; the sum accepts either way but
  // demands exactly one.
  EXPECT_EQ(news_.presenter.windowShows + static_cast<int>(news_.presenter.openedFiles.size()), 1);
  EXPECT_TRUE(news_.state.NewsSkipOnce);
}

// A first start on an empty data root installs the demo league and shows it.
class NewsFirstStartTest : public ::testing::Test {};

TEST_F(NewsFirstStartTest, TheDemoLeaguesFourDivisionTablesAreShown) {
  test::TempFolder root;
  NewsWindow news(root.Path(), test::DemoPackageOnce(), "");
  const NewsPageWidget& standings = *news.Area().StandingsPicture();
  int divisions = 0;
  int teamRows = 0;
  for (const NewsLabel& label : standings.Picture().labels) {
    // Other alignments are left out before counting, so further cells of a standings row do not
    // raise the totals.
    if (!label.visible || label.align != NewsAlign::Left) continue;
    if (label.HasHeadingColors()) ++divisions;
    if (label.link == NewsLink::Team) ++teamRows;
  }
  EXPECT_EQ(divisions, 4);
  EXPECT_EQ(teamRows, kDemoTeamCount);
  EXPECT_FALSE(news.Area().StandingsScroll()->isVisible()) << "every division fits";
  EXPECT_EQ(news.Area().ViewList()->count(), 8 + kDemoTeamCount + 3);
  EXPECT_TRUE(news.Area().UpcomingGames()->isVisible());
  EXPECT_GT(news.Area().UpcomingGames()->rowCount(), 1);
  EXPECT_FALSE(news.Area().CurrentLabel()->text().isEmpty());

  // Kept for the eye when the run asks for it (under a real display).
  if (const char* folder = std::getenv("FB_SCREENSHOT_DIR")) {
    // Lets pending layout and paint events finish before the window is grabbed.
    QApplication::processEvents();
    news.window->grab().save(QString::fromStdString((fs::path(folder) / "news-page.png").string()));
  }
}

TEST_F(NewsFirstStartTest, ChoosingAnotherSeasonShowsItsTeams) {
  test::TempFolder root;
  NewsWindow news(root.Path(), test::DemoPackageOnce(), "");
  // A second league: the demo league under another name, one team renamed.
  const fs::path demo = NormalizeLeagueFolder(news.state.setup.LeagueFolder);
  // The folder name is also the text looked up in the season list below.
  const fs::path other = news.state.folders.seasons / "Other League";
  fs::copy(demo, other, fs::copy_options::recursive);
  TeamCityTable cities = news.league.teams.TeamCities;
  // Team 1's city stands in both the city list and the team record. Both are changed so that the
  // second league agrees with itself.
  cities[1] = "Newtown";
  ASSERT_TRUE(SaveCityList(other, cities, news.prompt));
  TeamRecord renamed = ReadTeamRecord(other, 1);
  renamed.city = "Newtown";
  WriteTeamRecord(other, 1, renamed);
  // The folder was written after the window came up, so the window is activated again before its
  // list is searched for the new season.
  news.window->Activate();

  QComboBox* seasons = news.window->findChild<QComboBox*>("OpeningSeasonList");
  ASSERT_NE(seasons, nullptr);
  const int row = seasons->findText("Other League");
  ASSERT_GE(row, 0);
  Q_EMIT seasons->activated(row);
  // Fetches the picture at each call, so it sees the one in place after the season was chosen.
  const auto shows = [&](const std::string& city) {
    for (const NewsLabel& label : news.Area().StandingsPicture()->Picture().labels)
      if (label.link == NewsLink::Team && label.caption.find(city) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(shows("Newtown")) << "the page follows the season chosen, without waiting for an activation";
}

}  // namespace
}  // namespace fb
