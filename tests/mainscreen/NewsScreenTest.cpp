/*
 * Tests when activating the news page rebuilds, repaints, skips or refuses it, and what the page
 * and the saved files hold afterwards. One played season serves the whole suite; SetUp puts its
 * flags back and makes a fresh NewsScreen, so the first unblocked SetNews of a test rebuilds and a
 * plain second one repaints. The tests act through SetNews, ChooseView or ScrollStandings, then
 * read Page or load the stored records again. What a test saves to disk outlasts it, so rules that
 * would change another test's page have to be put back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mainscreen/NewsScreen.h"
#include "season/Standings.h"
#include "store/LeagueRules.h"
#include "store/ProgramSetup.h"
#include "support/DemoSeason.h"

namespace fb {
namespace {

// The demo league after its first two weeks: 32 teams in divisions 1, 2, 4
// and 5, eight to a division.
class NewsScreenTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    season_ = std::make_unique<test::DemoSeason>();
    season_->MarkWeeks(2);
    season_->Play(34);
    season_->Open();
    // The set-up as the start-up reads it, so that what a test saves reads
    // back unchanged.
    ProgramState& program = season_->program;
    const auto setup = LoadProgramSetup(program.folders, program.screen, season_->prompt);
    // A failed assertion leaves this function at once, so the empty result is not dereferenced
    // below.
    ASSERT_TRUE(setup);
    program.setup.record = setup->record;
  }
  static void TearDownTestSuite() { season_.reset(); }

  // Puts back the program's windows, flags and chosen view in memory. The season's rules and the
  // files are not touched here, so a test that saves different rules must restore them itself.
  void SetUp() override {
    ProgramState& program = season_->program;
    program.windows = OpenWindows{};
    program.GameInProgress = false;
    program.InstantMode = false;
    program.InternetClient = false;
    program.NewsSkipOnce = false;
    // The start-up's league-wide pass has already cleared the flag.
    program.NewsRebuildPending = false;
    program.setup.record.LeaderPictureChoice = kSnapshotView;
    // A new screen has no tables yet, which makes its first SetNews rebuild even though
    // NewsRebuildPending is false.
    screen_ = std::make_unique<NewsScreen>(program, season_->season, season_->prompt);
  }

  ProgramState& Program() { return season_->program; }
  League& Season() { return season_->season; }
  const NewsPage& Page() const { return screen_->Page(); }

  // Loads before changing, so the save writes the stored rules plus this one change and not what
  // an earlier test left in memory. A failed save ends this helper but not the calling test, which
  // runs on with the failure recorded.
  void SaveRules(const std::function<void(LeagueRulesRecord&)>& change) {
    LoadRules(Program(), Season(), season_->prompt);
    change(Season().rules);
    ASSERT_TRUE(SaveLeagueRules(season_->Folder(), Season().rules, season_->prompt));
  }

  // The team rows of the page under each division heading, in drawing
  // order.
  std::vector<std::vector<int>> RowsByDivision() const {
    std::vector<std::vector<int>> rows;
    for (const NewsLabel& label : Page().standings) {
      // A left-aligned label in heading colors opens a new group, and the team rows after it fall
      // into that group.
      if (label.HasHeadingColors() && label.align == NewsAlign::Left) rows.emplace_back();
      // Team links ahead of the first heading are dropped, since back() on an empty vector is
      // undefined.
      if (label.link == NewsLink::Team && label.align == NewsAlign::Left && !rows.empty())
        rows.back().push_back(label.target);
    }
    return rows;
  }

  static std::unique_ptr<test::DemoSeason> season_;
  const NewsGeometry geometry_ = LayOutNewsArea(14850, 9000, 600);
  std::unique_ptr<NewsScreen> screen_;
};

std::unique_ptr<test::DemoSeason> NewsScreenTest::season_;

TEST_F(NewsScreenTest, AFirstStartShowsTheDivisionsRankedAndTheGames) {
  EXPECT_EQ(screen_->SetNews(geometry_), SetNewsOutcome::Rebuilt);
  EXPECT_FALSE(Program().NewsRebuildPending);
  EXPECT_TRUE(Page().painted);
  EXPECT_EQ(Page().seasonModeCaption, "Regular Season");

  // The expected order is ranked straight from the season folder, not taken from the page's
  // labels.
  const StandingsTable standings =
      RankStandings(season_->Folder(), Season().teams.TeamCities, Season().rules.RulesYear);
  const auto rows = RowsByDivision();
  ASSERT_EQ(rows.size(), 4u);
  std::vector<int> divisions;
  for (const std::vector<int>& teams : rows) {
    // Fatal, because front() below needs at least one team in the group.
    ASSERT_EQ(teams.size(), 8u);
    const int division = standings.DivisionOfTeam[teams.front()];
    divisions.push_back(division);
    // DivisionOrder counts ranks from 1 and the row vector from 0, so rank 1 is compared with
    // teams[0].
    for (std::size_t rank = 1; rank <= teams.size(); ++rank)
      EXPECT_EQ(teams[rank - 1], standings.DivisionOrder[division][static_cast<int>(rank)]) << division;
  }
  EXPECT_EQ(divisions, (std::vector<int>{1, 2, 4, 5}));
  EXPECT_TRUE(Page().recentGames.visible);
  EXPECT_FALSE(Page().recentGames.rows.empty());
  EXPECT_TRUE(Page().upcomingGames.visible);
  EXPECT_FALSE(Page().upcomingGames.rows.empty());
  EXPECT_FALSE(Page().lines.empty());

  // A plain activation afterwards only repaints.
  EXPECT_EQ(screen_->SetNews(geometry_), SetNewsOutcome::Repainted);
}

// Refused leaves the page untouched, while LabelOnly still fills in the folder caption; neither
// builds tables or standings.
TEST_F(NewsScreenTest, OpenWindowsAndGamesKeepThePageAsItWas) {
  struct Case {
    const char* name;
    void (*open)(ProgramState&);
    SetNewsOutcome outcome;
  };
  const std::vector<Case> cases = {
      {"game screen", [](ProgramState& p) { p.windows.gameWindow = true; }, SetNewsOutcome::Refused},
      {"roster screen", [](ProgramState& p) { p.windows.rosterWindow = true; }, SetNewsOutcome::Refused},
      {"league model", [](ProgramState& p) { p.windows.modelWindow = true; }, SetNewsOutcome::Refused},
      {"scheduled games", [](ProgramState& p) { p.windows.autoplayWindow = true; }, SetNewsOutcome::Refused},
      {"game in progress", [](ProgramState& p) { p.GameInProgress = true; }, SetNewsOutcome::Refused},
      {"penalty window", [](ProgramState& p) { p.windows.penaltyWindow = true; }, SetNewsOutcome::LabelOnly},
      {"instant mode", [](ProgramState& p) { p.InstantMode = true; }, SetNewsOutcome::LabelOnly},
      {"internet client", [](ProgramState& p) { p.InternetClient = true; }, SetNewsOutcome::LabelOnly},
  };
  for (const Case& c : cases) {
    // Called by hand because the cases share one test: without it the flag set by one case would
    // still be set in the next, and its filled caption would remain.
    SetUp();
    // The pending request must survive the blocked activation, so that a later one can still act
    // on it.
    Program().NewsRebuildPending = true;
    c.open(Program());
    EXPECT_EQ(screen_->SetNews(geometry_), c.outcome) << c.name;
    EXPECT_TRUE(Program().NewsRebuildPending) << c.name;
    EXPECT_FALSE(screen_->Tables().built) << c.name;
    EXPECT_TRUE(Page().standings.empty()) << c.name;
    // Both sides are true for a refused case and false for a label-only one, so one comparison
    // covers both outcomes.
    EXPECT_EQ(Page().leagueFolderCaption.empty(), c.outcome == SetNewsOutcome::Refused) << c.name;
    EXPECT_FALSE(screen_->PaintNews(geometry_)) << c.name;
  }
}

TEST_F(NewsScreenTest, TheFolderLabelShowsTheSeasonFolderAndTheSkipCoversOneActivation) {
  ASSERT_EQ(screen_->SetNews(geometry_), SetNewsOutcome::Rebuilt);
  const std::string name = season_->Folder().filename().string();
  EXPECT_EQ(Page().leagueFolderCaption, " " + name + " ");
  EXPECT_EQ(Page().currentLabelToolTip, "  " + name + "  ");

  // The stored view changes together with the skip. The skipped activation clears the flag but
  // leaves the page on Snapshot; the next one repaints and takes up the Rushing view.
  Program().NewsSkipOnce = true;
  Program().setup.record.LeaderPictureChoice = kRushingView;
  EXPECT_EQ(screen_->SetNews(geometry_), SetNewsOutcome::SkippedOnce);
  EXPECT_FALSE(Program().NewsSkipOnce);
  EXPECT_EQ(Page().viewIndex, kSnapshotView);
  EXPECT_EQ(screen_->SetNews(geometry_), SetNewsOutcome::Repainted);
  EXPECT_EQ(Page().viewIndex, kRushingView);
}

TEST_F(NewsScreenTest, AStoredViewBeyondTheListReadsAsSnapshot) {
  // 250 lies far past the end of a view list for 32 teams. Both the page and the record in memory
  // must fall back to Snapshot.
  Program().setup.record.LeaderPictureChoice = 250;
  ASSERT_EQ(screen_->SetNews(geometry_), SetNewsOutcome::Rebuilt);
  EXPECT_EQ(Page().viewIndex, kSnapshotView);
  EXPECT_EQ(Program().setup.record.LeaderPictureChoice, kSnapshotView);
}

TEST_F(NewsScreenTest, ThePlayoffsEntryPagesNoTeamAndATeamEntryPagesItsTeam) {
  ASSERT_EQ(screen_->SetNews(geometry_), SetNewsOutcome::Rebuilt);
  screen_->ChooseView(kPlayoffsView, geometry_);
  EXPECT_EQ(Page().viewIndex, kPlayoffsView);
  EXPECT_FALSE(Page().teamPage.shown);
  EXPECT_TRUE(Page().lines.empty());

  screen_->ChooseView(kFirstTeamView, geometry_);
  EXPECT_TRUE(Page().teamPage.shown);
  // The choice reached the set-up file.
  const auto stored = LoadProgramSetup(Program().folders, Program().screen, season_->prompt);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->record.LeaderPictureChoice, kFirstTeamView);
}

TEST_F(NewsScreenTest, ThePlayoffFolderShowsTheMatchupsAndNoGames) {
  SaveRules([](LeagueRulesRecord& r) { r.IsPlayoffFolder = 1; });
  ASSERT_EQ(screen_->SetNews(geometry_), SetNewsOutcome::Rebuilt);
  // The page keeps what it has built, so the flag can go back before the checks; a failure below
  // then cannot leave the shared folder in playoff mode.
  SaveRules([](LeagueRulesRecord& r) { r.IsPlayoffFolder = 0; });

  EXPECT_EQ(Page().seasonModeCaption, "Playoffs");
  EXPECT_EQ(Page().seasonModeBack, kNewsRed);
  EXPECT_EQ(Page().playoffToggleCaption, "Switch To Regular Season");
  ASSERT_FALSE(Page().standings.empty());
  EXPECT_EQ(Page().standings.front().caption, "  Playoffs");
  EXPECT_FALSE(Page().recentGames.visible);
  EXPECT_FALSE(Page().upcomingGames.visible);
}

TEST_F(NewsScreenTest, AShortLeagueNameIsReplacedByTheFolderNameAndSaved) {
  SaveRules([](LeagueRulesRecord& r) { r.LeagueName = "Demo"; });
  ASSERT_EQ(screen_->SetNews(geometry_), SetNewsOutcome::Rebuilt);
  const std::string name = season_->Folder().filename().string();
  EXPECT_EQ(Page().currentLabelCaption, " " + name + " ");
  // Emptied in memory first, so the name compared below can only have come from the saved rules.
  Season().rules.LeagueName.clear();
  LoadRules(Program(), Season(), season_->prompt);
  EXPECT_EQ(Season().rules.LeagueName, name);
}

TEST_F(NewsScreenTest, ScrollingTheStandingsStartsTheWalkLaterAndIsSaved) {
  ASSERT_EQ(screen_->SetNews(geometry_), SetNewsOutcome::Rebuilt);
  // The scroll value counts from 0 and the stored position from 1, so 4 is saved as 5.
  screen_->ScrollStandings(4, geometry_);
  LoadRules(Program(), Season(), season_->prompt);
  EXPECT_EQ(Season().rules.StandingsScrollPosition, 5);
  // Positions 5 to 18 reach divisions 4 and 5 only.
  EXPECT_EQ(RowsByDivision().size(), 2u);
  screen_->ScrollStandings(0, geometry_);
  EXPECT_EQ(RowsByDivision().size(), 4u);
}

}  // namespace
}  // namespace fb
