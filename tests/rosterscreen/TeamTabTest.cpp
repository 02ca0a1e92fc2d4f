/*
 * Checks BuildTeamTab, which turns a side, the league and the program state into a schedule grid
 * and a rank grid. One fixture shares an autoplayed four-team season among its tests, and what the
 * grids should show is worked out again from the schedule and the team records. The other builds a
 * small league by hand, appends results to "SCORES" in a temporary folder and compares cells with
 * literal texts. Both build the grids through a helper named Tab, so records, files and layout
 * must be set before that call; a grid already returned doesn't follow later changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "postgame/GameResults.h"
#include "rosterscreen/TeamTab.h"
#include "support/DemoSeason.h"
#include "support/TempFolder.h"
#include "team/LeagueWidePass.h"
#include "team/TeamLoad.h"

namespace fb::test {
namespace {

// One row per statistic, from "Points" at row 0 to "Yards/Play" at row 11.
constexpr int kRankRows = 12;

// Four teams after the first weeks of their season, autoplayed with
// every save; built once, only read.
class TeamTabPlayed : public ::testing::Test {
 protected:
  static constexpr int kTeams = 4;

  // GoogleTest makes a new fixture object for each test but calls this once for the suite, which
  // is why the season hangs on a static pointer and not on a member.
  static void SetUpTestSuite() {
    season_ = new DemoSeason(kTeams, 41);
    season_->MarkWeeks(3);
    season_->Play(4142);
    season_->Open();
  }
  static void TearDownTestSuite() { delete season_; }

  // Starts from a new PlaySide each time, so nothing of the team loaded before can leak into the
  // grids. Afterwards side_ still holds this team, and the schedule test reads its record from
  // there. The load is checked with EXPECT because ASSERT can't be used in a function that returns
  // a value.
  TeamTabGrids Tab(int team) {
    side_ = std::make_unique<PlaySide>();
    TeamLoadContext load{season_->Folder(),      season_->season.rules,      season_->season.teams.TeamCities,
                         season_->program.parks, season_->program.eraTables, season_->prompt};
    EXPECT_TRUE(LoadTeam(*side_, team, load));
    RosterContext context{season_->program, season_->season, season_->prompt, *side_, 1, nullptr, {}};
    return BuildTeamTab(context);
  }

  static std::string City(int team) { return season_->season.teams.TeamCities[team]; }

  static DemoSeason* season_;
  std::unique_ptr<PlaySide> side_;
};

DemoSeason* TeamTabPlayed::season_ = nullptr;

TEST_F(TeamTabPlayed, ListsResultsInPlayingOrderThenTheGamesToPlay) {
  for (int team = 1; team <= kTeams; ++team) {
    SCOPED_TRACE(team);
    const TeamTabGrids tab = Tab(team);
    const TeamRecord& record = side_->team;
    const int played = record.won + record.lost + record.tied;
    // Also guards the index playedGames.size() - 1 further down, which would wrap round if no game
    // had been played.
    ASSERT_GT(played, 0);
    std::vector<const ScheduleGame*> playedGames;
    std::vector<const ScheduleGame*> toPlay;
    // Both lists keep the order of the schedule, which is the order the rows must have. A game
    // with a status other than kGamePlayed counts as still to play. The pointers stay good because
    // the schedule isn't changed during the test.
    for (const ScheduleGame& g : season_->season.schedule.ScheduleGames) {
      if (g.HomeTeam != team && g.VisitorTeam != team) continue;
      (g.GameStatus == kGamePlayed ? playedGames : toPlay).push_back(&g);
    }
    ASSERT_EQ(playedGames.size(), static_cast<std::size_t>(played));
    ASSERT_FALSE(toPlay.empty());
    const TextGrid& grid = tab.schedule;
    ASSERT_EQ(grid.rows.size(), playedGames.size() + toPlay.size());
    EXPECT_EQ(grid.columns[1].heading, " " + City(team) + " Schedule");

    for (std::size_t i = 0; i < playedGames.size(); ++i) {
      const ScheduleGame& g = *playedGames[i];
      const std::vector<std::string>& row = grid.rows[i];
      EXPECT_EQ(row[0], std::to_string(g.Week));
      // The visitor and his points first, then the home side.
      EXPECT_EQ(row[1].rfind(" " + City(g.VisitorTeam) + " ", 0), 0u) << row[1];
      // Two blanks part the visitor's half from the home half, as in " Boise 21  Akron 24". The
      // check above is a prefix test, since rfind from position 0 can match only at the start.
      EXPECT_NE(row[1].find("  " + City(g.HomeTeam) + " "), std::string::npos) << row[1];
      EXPECT_FALSE(row[2].empty());
    }
    // The third cell of a played game is the running record, so after the last one it must equal
    // the season record: 2 won and 1 lost gives "2-1", and a tie would make it "2-1-1".
    std::string last = std::to_string(record.won) + "-" + std::to_string(record.lost);
    if (record.tied > 0) last += "-" + std::to_string(record.tied);
    EXPECT_EQ(grid.rows[playedGames.size() - 1][2], last);

    for (std::size_t i = 0; i < toPlay.size(); ++i) {
      const ScheduleGame& g = *toPlay[i];
      const std::vector<std::string>& row = grid.rows[playedGames.size() + i];
      EXPECT_EQ(row[0], std::to_string(g.Week));
      // A game to play names only the opponent, with "@" in front when the team travels.
      EXPECT_EQ(row[1], g.HomeTeam == team ? " " + City(g.VisitorTeam) : " @" + City(g.HomeTeam));
      EXPECT_EQ(row[2], "");
    }
  }
}

TEST_F(TeamTabPlayed, RanksEveryTeamOncePerStatisticBestFirst) {
  // A rank can be judged only against the other teams, so the grids of all four are collected
  // first. They are held by value and outlast side_, which the next Tab call replaces.
  std::vector<TeamTabGrids> tabs;
  for (int team = 1; team <= kTeams; ++team) tabs.push_back(Tab(team));
  for (int row = 0; row < kRankRows; ++row) {
    // Columns 2 and 4 hold the places. Four tabs must give four different texts; if two teams
    // shared a place, the set would have only three entries and the comparison would fail.
    for (const std::size_t column : {2u, 4u}) {
      std::set<std::string> places;
      for (const TeamTabGrids& tab : tabs) places.insert(tab.ranks.rows[static_cast<std::size_t>(row)][column]);
      EXPECT_EQ(places, (std::set<std::string>{"1", "2", "3", "4"})) << tabs[0].ranks.rows[row][0];
    }
  }

  // The best scorer per game and the passers intercepted least and most,
  // worked out from the team records.
  const std::vector<TeamRecord>& teams = season_->season.teams.CompareTeams;
  // The cast comes before the division, or the average would be cut to a whole number and close
  // teams would look equal.
  const auto perGame = [&](int t) {
    return static_cast<double>(teams[t].Total(kPointsScored)) / TeamGamesPlayed(teams[t]);
  };
  // Interceptions per pass attempt: with `own` the passes the team threw, without it the passes
  // its opponents threw.
  const auto intercepted = [&](int t, bool own) {
    const TeamRecord& r = teams[t];
    const int passes = own ? r.Total(kPassAttempts) : r.Total(kOpponentPassAttempts);
    return static_cast<double>(own ? r.Total(kInterceptionsThrown) : r.Total(kOpponentInterceptionsThrown)) / passes;
  };
  std::vector<int> order = {1, 2, 3, 4};
  // Sorts the teams by falling value and returns the first. The two on top must differ, since with
  // a tie either could rightly hold place 1. `order` is reused from call to call, which is
  // harmless because each call sorts it again.
  const auto best = [&](auto value) {
    std::sort(order.begin(), order.end(), [&](int a, int b) { return value(a) > value(b); });
    EXPECT_NE(value(order[0]), value(order[1])) << "the fixture must have one best team";
    return order[0];
  };
  // Team numbers start at 1 and the tabs at index 0.
  const auto rankOf = [&](int team, int row, int column) { return tabs[team - 1].ranks.rows[row][column]; };
  EXPECT_EQ(rankOf(best(perGame), 0, 2), "1");
  // Fewer interceptions thrown is better, so the rate is negated: 0.02 and 0.05 become -0.02 and
  // -0.05, and the first sorts to the top. For the opponents' passes on the next line a high rate
  // is the good one and stays as it is.
  EXPECT_EQ(rankOf(best([&](int t) { return -intercepted(t, true); }), 7, 2), "1");
  EXPECT_EQ(rankOf(best([&](int t) { return intercepted(t, false); }), 7, 4), "1");
  EXPECT_EQ(tabs[0].ranks.rows[0][0], "Points");
  EXPECT_EQ(tabs[0].ranks.rows[11][0], "Yards/Play");
}

// A season folder of hand-made results for one team.
class TeamTabFixture : public ::testing::Test {
 protected:
  static constexpr int kTeam = 5;
  static constexpr int kRival = 9;
  static constexpr int kThird = 12;

  // The side is filled by hand and no team is loaded. The one unplayed game, in week 4, gives
  // every schedule grid a last row to show after the results.
  TeamTabFixture() {
    program_.setup.LeagueFolder = folder_.Path();
    league_.teams.TeamCities[kTeam] = "Akron";
    league_.teams.TeamCities[kRival] = "Boise";
    league_.teams.TeamCities[kThird] = "Camden";
    side_->teamNumber = kTeam;
    side_->team.city = "Akron";
    side_->team.nickname = "Anvils";
    // Two different values, so a mix-up of text and background would show: the primary colour must
    // come out as fixedForeColor, the secondary as fixedBackColor.
    side_->misc.primaryColor = 0x00FFFF;
    side_->misc.secondaryColor = 0x800000;
    ScheduleGame next;
    next.GameStatus = kGameUnplayed;
    next.Week = 4;
    next.VisitorTeam = kTeam;
    next.HomeTeam = kThird;
    league_.schedule.ScheduleGames = {next};
  }

  // Appends the team's view of a game; the other team's view comes between,
  // as "SCORES" keeps both.
  void AddResult(int week, int opponent, bool atHome, int points, int opponentPoints) {
    // Points, weeks and team numbers are stored in single bytes, so arguments must lie between 0
    // and 255.
    GameResultRecord own;
    own.TeamNumber = kTeam;
    own.OpponentNumber = static_cast<std::uint8_t>(opponent);
    own.HomeTeamNumber = static_cast<std::uint8_t>(atHome ? kTeam : opponent);
    own.Points = static_cast<std::uint8_t>(points);
    own.OpponentPoints = static_cast<std::uint8_t>(opponentPoints);
    own.Week = static_cast<std::uint8_t>(week);
    // The same game seen from the other bench: teams and points change places, while the week and
    // the home team stay.
    GameResultRecord other = own;
    other.TeamNumber = own.OpponentNumber;
    other.OpponentNumber = kTeam;
    other.Points = own.OpponentPoints;
    other.OpponentPoints = own.Points;
    // Appending creates the file on the first call, so a test that adds no result has no "SCORES"
    // at all. The order of the calls is the order of the records.
    std::ofstream out(folder_.Path() / "SCORES", std::ios::binary | std::ios::app);
    // The visitor's view goes in before the home side's.
    for (const GameResultRecord& r : {atHome ? other : own, atHome ? own : other}) {
      const auto bytes = EncodeRecord(r);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
  }

  TeamTabGrids Tab() {
    RosterContext context{program_, league_, prompt_, *side_, 1, nullptr, {}};
    return BuildTeamTab(context);
  }

  TempFolder folder_;
  ProgramState program_;
  League league_;
  ScriptedPrompt prompt_;
  std::unique_ptr<PlaySide> side_ = std::make_unique<PlaySide>();
};

TEST_F(TeamTabFixture, WritesScoresVisitorFirstAndTiesOnlyForATeamThatHasOne) {
  AddResult(1, kRival, true, 24, 21);
  AddResult(2, kThird, false, 10, 17);
  AddResult(3, kRival, false, 14, 14);
  side_->team.won = 1;
  side_->team.lost = 1;
  side_->team.tied = 1;
  TeamTabGrids tab = Tab();
  ASSERT_EQ(tab.schedule.rows.size(), 4u);
  // Boise visits, so its 21 points come first although the result was added from Akron's side. The
  // tie figure is there from the first row on, because the season record has a tie.
  EXPECT_EQ(tab.schedule.rows[0], (std::vector<std::string>{"1", " Boise 21  Akron 24", "1-0-0"}));
  EXPECT_EQ(tab.schedule.rows[1], (std::vector<std::string>{"2", " Akron 10  Camden 17", "1-1-0"}));
  EXPECT_EQ(tab.schedule.rows[2], (std::vector<std::string>{"3", " Akron 14  Boise 14", "1-1-1"}));
  EXPECT_EQ(tab.schedule.rows[3], (std::vector<std::string>{"4", " @Camden", ""}));
  EXPECT_EQ(tab.schedule.fixedForeColor, 0x00FFFF);
  EXPECT_EQ(tab.schedule.fixedBackColor, 0x800000);

  // A season record without a tie shows two figures, whatever the results.
  side_->team.tied = 0;
  tab = Tab();
  EXPECT_EQ(tab.schedule.rows[2][2], "1-1");
  EXPECT_TRUE(prompt_.History().empty());
}

TEST_F(TeamTabFixture, WithoutResultsListsTheGamesToPlayAndNoRanks) {
  const TeamTabGrids tab = Tab();
  // Building the grids must not create the file as a side effect.
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "SCORES"));
  ASSERT_EQ(tab.schedule.rows.size(), 1u);
  EXPECT_EQ(tab.schedule.rows[0][1], " @Camden");
  ASSERT_EQ(tab.ranks.rows.size(), 12u);
  ASSERT_EQ(tab.ranks.columns.size(), 6u);
  EXPECT_EQ(tab.ranks.columns[0].heading, "Anvils         ");
  for (const std::vector<std::string>& row : tab.ranks.rows) {
    EXPECT_FALSE(row[0].empty());
    // The statistic's name stays in the first cell, and the other five are blank.
    EXPECT_EQ(row, (std::vector<std::string>{row[0], "", "", "", "", ""}));
  }
  // The columns share out the grid's width.
  int total = 0;
  for (const GridColumn& c : tab.ranks.columns) total += c.width;
  EXPECT_EQ(total, kRankGridDesignWidth);
  EXPECT_EQ(tab.schedule.columns[1].width, 3238);
}

TEST_F(TeamTabFixture, RankHeadingsMoveRightOnAWideScreen) {
  struct Case {
    double scale;
    std::string offense;
    std::string rank;
  };
  // The rank grid is 4,875 twips wide before scaling.
  for (const Case& c : std::vector<Case>{{1.0, " Offense", "   Rank"},
                                         {1.23, " Offense", "   Rank"},
                                         {1.25, "  Offense", "    Rank"},
                                         {1.5, "  Offense", "    Rank"},
                                         {1.54, "   Offense", "     Rank"}}) {
    // The indent grows with the scaled width. 4,875 × 1.23 is about 5,996 and keeps one blank
    // before "Offense"; × 1.25 is about 6,094 and gives two. × 1.5, about 7,313, still gives two,
    // while × 1.54, about 7,508, gives three. "Rank" starts from three blanks and grows in step.
    SCOPED_TRACE(c.scale);
    program_.layout.ScreenScaleX = c.scale;
    const TextGrid ranks = Tab().ranks;
    EXPECT_EQ(ranks.columns[1].heading, c.offense);
    EXPECT_EQ(ranks.columns[2].heading, c.rank);
    EXPECT_EQ(ranks.rows[0][0], "Points");
  }
}

TEST_F(TeamTabFixture, UnreadableResultsAreReportedAndListNothing) {
  // A folder under the file's name exists but can't be read as records, which forces the failure.
  // It must be reported once, and the game to play is still listed.
  std::filesystem::create_directory(folder_.Path() / "SCORES");
  const TeamTabGrids tab = Tab();
  ASSERT_EQ(prompt_.History().size(), 1u);
  ASSERT_EQ(tab.schedule.rows.size(), 1u);
  EXPECT_EQ(tab.schedule.rows[0][1], " @Camden");
}

}  // namespace
}  // namespace fb::test
