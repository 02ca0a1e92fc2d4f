/*
 * Checks what the news page shows: division standings, playoff matchups, panel headings, the
 * recent and upcoming games, and the folder and league captions. PaintingLeague holds the tables,
 * the geometry and the page; a test adds teams, sets options, calls LayOut and then reads the
 * labels placed on the page. The games grids hang below the last standings row, so standings have
 * to be on the page before FillGamesGrids runs. Expected places are worked out from the picture
 * width and label height with the same factors and rounding as the layout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "mainscreen/NewsPainting.h"
#include "mainscreen/NewsPanels.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

// A window of the design size: the standings picture is about 7200 x 7260
// twips, its labels 207 twips high.
NewsGeometry DesignGeometry() { return LayOutNewsArea(14850, 9000, 600); }

// Rounds to the nearest twip, halves away from zero. Where an expected place uses a plain cast
// instead, the layout cuts the fraction off, and the two can differ by one.
int Twips(double value) { return static_cast<int>(std::lround(value)); }

// A hand-made league: teams numbered from 1 in the order they are added,
// ranked in their division in that order.
struct PaintingLeague {
  NewsTables tables;
  StandingsTable standings;
  DivisionNameTable divisionNames;
  LeagueRulesRecord rules;
  ProgramSetupRecord setup;
  TeamCityTable cities;
  NewsGeometry geometry = DesignGeometry();
  NewsPage page;
  test::TempFolder logos;
  // Starts at 1 because 0 stands for no team, as in a bracket slot that is still open.
  int nextTeam = 1;

  PaintingLeague() {
    // ShownDivisions finds headings by this text and reads the number after it, so the wording has
    // to stay the same in both.
    for (int d = 1; d <= kDivisionCount; ++d) divisionNames[d] = "Division " + std::to_string(d);
    // Depends on the geometry, so a test that changes the picture height must work out the label
    // height again.
    page.labelHeight = NewsLabelHeight(geometry);
  }

  // Enters a team in both tables and standings, which the layout reads together; a team present in
  // only one of them would make the counts disagree. The second team added to division 1 gets rank
  // 2 and stands in DivisionOrder[1][2].
  int AddTeam(int division, const std::string& city, int won = 0, int lost = 0, int tied = 0) {
    const int team = nextTeam++;
    TeamRecord& record = tables.LeagueTeams[static_cast<std::size_t>(team)];
    record.city = city;
    record.won = static_cast<std::uint8_t>(won);
    record.lost = static_cast<std::uint8_t>(lost);
    record.tied = static_cast<std::uint8_t>(tied);
    // Without a usable colour a row is not highlighted, so tests that want highlights set colours
    // themselves.
    tables.MainMenuTeamMisc[static_cast<std::size_t>(team)].secondaryColor = kNoTeamColor;
    tables.teams.push_back(team);
    cities[team] = city;
    const int rank = ++tables.DivisionTeamCount[division];
    tables.DivisionHasTeams[division] = 1;
    standings.DivisionTeamCount[division] = rank;
    standings.DivisionOfTeam[team] = division;
    standings.DivisionOrder[division][rank] = team;
    return team;
  }

  void FillDivisions(int divisions, int teamsEach) {
    for (int d = 1; d <= divisions; ++d)
      for (int t = 0; t < teamsEach; ++t) AddTeam(d, "City " + std::to_string(d) + "-" + std::to_string(t));
  }

  // Records, colours and options must be set before this call, because the page keeps what they
  // gave at that moment.
  void LayOut() {
    LayOutDivisionStandings({tables, standings, divisionNames, rules, setup, logos.Path()}, geometry, page);
  }

  // The divisions whose heading rows were drawn, in drawing order.
  std::vector<int> ShownDivisions() const {
    std::vector<int> shown;
    for (const NewsLabel& label : page.standings) {
      const auto at = label.caption.find("Division ");
      // A heading row has six coloured labels, but only the first names the division, so each
      // division is counted once. The 9 skips "Division " with its blank, and stoi reads the
      // digits that follow.
      if (label.HasHeadingColors() && at != std::string::npos) shown.push_back(std::stoi(label.caption.substr(at + 9)));
    }
    return shown;
  }

  // The six labels of team `team`'s row.
  std::vector<const NewsLabel*> RowOf(int team) const {
    // The pointers lead into page.standings and hold only until that list changes. They come in
    // column order: city, won, lost, tied, points scored, points allowed.
    std::vector<const NewsLabel*> row;
    for (const NewsLabel& label : page.standings)
      if (label.link == NewsLink::Team && label.target == team) row.push_back(&label);
    return row;
  }
};

TEST(NewsStandingsTest, TheWalkShowsAtMostEightDivisionsInDisplayOrderFromTheScrollPosition) {
  struct Case {
    const char* name;
    int divisions;
    int teamsEach;
    int scrollPosition;
    std::vector<int> shown;
    bool scrollShown;
    int scrollMaximum;
  };
  // Display order is 1, 2, 3, 7, 8, 4, 5, 6 and then 9 to 18, and the scroll position counts along
  // it from 1. Position 6 therefore starts at division 4 and shows eight from there, while
  // position 18 leaves only the last. The maximum of 17 is one less than the 18 divisions, and
  // eight or fewer need no scroll bar.
  const std::vector<Case> cases = {
      {"eight small divisions fit", 8, 1, 0, {1, 2, 3, 7, 8, 4, 5, 6}, false, 0},
      {"position 0 reads as 1", 8, 1, 1, {1, 2, 3, 7, 8, 4, 5, 6}, false, 0},
      {"eighteen divisions", 18, 1, 0, {1, 2, 3, 7, 8, 4, 5, 6}, true, 17},
      {"a scroll value of 5 starts at position 6", 18, 1, 6, {4, 5, 6, 9, 10, 11, 12, 13}, true, 17},
      {"the last position", 18, 1, 18, {18}, true, 17},
  };
  for (const Case& c : cases) {
    PaintingLeague league;
    league.FillDivisions(c.divisions, c.teamsEach);
    league.rules.StandingsScrollPosition = static_cast<std::uint8_t>(c.scrollPosition);
    league.LayOut();
    EXPECT_EQ(league.ShownDivisions(), c.shown) << c.name;
    EXPECT_EQ(league.page.scroll.visible, c.scrollShown) << c.name;
    EXPECT_EQ(league.page.scroll.maximum, c.scrollMaximum) << c.name;
  }
}

TEST(NewsStandingsTest, DivisionsWithoutTeamsAreSkippedAndBigOnesStartTheSecondColumn) {
  PaintingLeague league;
  // Divisions 1, 4 and 6 hold teams; three small divisions share the first
  // column.
  for (int d : {1, 4, 6})
    for (int t = 0; t < 4; ++t) league.AddTeam(d, "Town");
  league.LayOut();
  EXPECT_EQ(league.ShownDivisions(), (std::vector<int>{1, 4, 6}));
  EXPECT_FALSE(league.page.scroll.visible);

  const double W = league.geometry.picture1.width;
  std::vector<int> headingLefts;
  // Only the name label of a heading row is left aligned, so this picks one label per division.
  for (const NewsLabel& label : league.page.standings)
    if (label.HasHeadingColors() && label.align == NewsAlign::Left) headingLefts.push_back(label.rect.left);
  ASSERT_EQ(headingLefts.size(), 3u);
  // The picture is 7310 wide, so 0.015 * W is 109.65; the cast expects 109 where rounding would
  // give 110.
  EXPECT_EQ(headingLefts[0], static_cast<int>(0.015 * W));
  EXPECT_EQ(headingLefts[1], headingLefts[0]);

  // Two divisions of teams: the second always heads the second column.
  PaintingLeague two;
  // With two divisions the second moves over although the first column has plenty of room: it
  // starts at 0.51 * 7310, or 3728, level with the top of the first.
  for (int d : {2, 3}) two.AddTeam(d, "Town");
  two.LayOut();
  std::vector<NewsRect> headings;
  for (const NewsLabel& label : two.page.standings)
    if (label.HasHeadingColors() && label.align == NewsAlign::Left) headings.push_back(label.rect);
  ASSERT_EQ(headings.size(), 2u);
  EXPECT_EQ(headings[1].left, Twips(0.51 * W));
  EXPECT_EQ(headings[1].top, Twips(0.017 * W));
}

TEST(NewsStandingsTest, RowsCarryTheirCaptionsWidthsAndTeamLinks) {
  PaintingLeague league;
  const int first = league.AddTeam(1, "Harbor City", 3, 1, 0);
  TeamRecord& record = league.tables.LeagueTeams[static_cast<std::size_t>(first)];
  record.Total(kPointsScored) = 87;
  record.Total(kPointsAllowed) = 45;
  const int second = league.AddTeam(1, "A City Named Longer Than Fifteen", 1, 3, 0);
  league.LayOut();

  const auto& labels = league.page.standings;
  // Six heading labels and two team rows of six make 18.
  ASSERT_EQ(labels.size(), 18u);
  const std::vector<std::string> heading = {"          Division 1", "  W ", "  L ", "  T ", "  Pts ", "  Opp  "};
  const double W = league.geometry.picture1.width;
  const std::vector<int> widths = {Twips(0.24 * W), Twips(0.04 * W), Twips(0.04 * W),
                                   Twips(0.04 * W), Twips(0.06 * W), Twips(0.06 * W)};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(labels[i].caption, heading[i]);
    EXPECT_TRUE(labels[i].HasHeadingColors() && labels[i].bold);
    EXPECT_EQ(labels[i].rect.width, widths[i]);
    EXPECT_EQ(labels[i].link, NewsLink::None);
    if (i > 0) {
      // Neighbours share kLabelOverlap twips, so no gap shows between the columns.
      EXPECT_EQ(labels[i].rect.left, labels[i - 1].rect.Right() - kLabelOverlap);
    }
  }

  const auto row = league.RowOf(first);
  ASSERT_EQ(row.size(), 6u);
  // Ten blanks come before a city field of exactly 15 characters: "Harbor City" is filled up with
  // four blanks, and the long name below is cut to "A City Named Lo".
  const std::vector<std::string> captions = {"          Harbor City    ", "3 ", "1 ", "0 ", "87 ", "45  "};
  const int h = league.page.labelHeight;
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(row[i]->caption, captions[i]);
    // The first row under a heading sits a tenth of a label lower, about 21 twips for labels 207
    // high. The rows after it follow without that extra step.
    EXPECT_EQ(row[i]->rect.top, labels[0].rect.top + h - kLabelOverlap + Twips(0.1 * h));
    EXPECT_EQ(row[i]->align, i == 0 ? NewsAlign::Left : NewsAlign::Right);
    EXPECT_FALSE(row[i]->HasHeadingColors());
  }
  const auto next = league.RowOf(second);
  ASSERT_EQ(next.size(), 6u);
  EXPECT_EQ(next[0]->caption, "          A City Named Lo");
  EXPECT_EQ(next[0]->rect.top, row[0]->rect.top + h - kLabelOverlap);
}

// Idle ranks first but has neither wins nor ties, so the lead passes to the second row. Division 2
// has only a winless team and an idle one, and so gets no leader and no logo.
TEST(NewsStandingsTest, TheLeaderIsTheFirstRowWithWinsOrTiesAndHighlightsFollowTheOptions) {
  PaintingLeague league;
  const int idle = league.AddTeam(1, "Idle", 0, 0, 0);
  const int leader = league.AddTeam(1, "Leader", 2, 1, 0);
  const int other = league.AddTeam(1, "Other", 1, 1, 0);
  const int losing = league.AddTeam(2, "Losing", 0, 3, 0);
  league.AddTeam(2, "Idle Too", 0, 0, 0);
  // All four get usable colours, so a row that stays plain does so because of the leader rule and
  // not for lack of a colour.
  for (int team : {idle, leader, other, losing}) {
    TeamMiscRecord& misc = league.tables.MainMenuTeamMisc[static_cast<std::size_t>(team)];
    misc.primaryColor = 0x00FFFF;
    misc.secondaryColor = 0x800000;
  }
  league.tables.MainMenuTeamMisc[static_cast<std::size_t>(leader)].logoFileName = "Leader.jpg";
  // A standings logo needs at least 50 bytes, so 60 are enough for the file to be taken.
  std::ofstream(league.logos / "Leader.jpg", std::ios::binary) << std::string(60, 'x');

  league.setup.HighlightDivisionLeaders = 1;
  league.LayOut();

  const NewsImage& logo = league.page.divisionLogos[0];
  ASSERT_EQ(logo.kind, NewsImageKind::File);
  EXPECT_EQ(logo.file.filename(), "Leader.jpg");
  const NewsRect city = league.RowOf(leader)[0]->rect;
  EXPECT_EQ(logo.rect.left, city.left);
  // The logo stands on the top edge of the leader's own row, not on the division's first row.
  EXPECT_EQ(logo.rect.Bottom(), city.top);
  EXPECT_EQ(logo.rect.width, Twips(1.5 * league.page.labelHeight));
  // Only losses never lead.
  EXPECT_FALSE(league.page.divisionLogos[1].Visible());

  for (const NewsLabel* label : league.RowOf(leader)) {
    EXPECT_TRUE(label->bold);
    // The secondary colour fills the row and the primary one colours its text.
    EXPECT_EQ(label->back, 0x800000);
    EXPECT_EQ(label->fore, 0x00FFFF);
  }
  for (int team : {idle, other, losing}) EXPECT_FALSE(league.RowOf(team)[0]->bold);

  // A favourite and "all teams" highlight whoever has a usable colour.
  struct Case {
    const char* name;
    bool favorite;
    bool allTeams;
    std::int32_t back;
    bool highlighted;
  };
  // Either option is enough on its own, but a team without a colour stays plain even with both.
  const std::vector<Case> cases = {
      {"favourite", true, false, 0x800000, true},
      {"all teams", false, true, 0x800000, true},
      {"no colour", true, true, kNoTeamColor, false},
      {"neither", false, false, 0x800000, false},
  };
  for (const Case& c : cases) {
    PaintingLeague each;
    // A team at 0-2 cannot lead its division, and the leader option is left alone, so only the two
    // options under test can highlight it.
    const int team = each.AddTeam(1, "Team", 0, 2, 0);
    each.tables.MainMenuTeamMisc[static_cast<std::size_t>(team)].secondaryColor = c.back;
    each.rules.FavoriteTeams[static_cast<std::size_t>(team)] = c.favorite ? 1 : 0;
    each.rules.AllTeamsOption = c.allTeams ? 1 : 0;
    each.LayOut();
    EXPECT_EQ(each.RowOf(team)[0]->bold, c.highlighted) << c.name;
  }
}

TEST(NewsStandingsTest, PlayoffMatchupsListTheBracketWithScoresAndBoxLinks) {
  PaintingLeague league;
  // No teams are added to the league; the matchups take their names from the city table alone.
  league.cities[3] = "Boston";
  league.cities[9] = "Dallas";
  league.cities[12] = "Austin";
  PlayoffRecord bracket;
  bracket.PlayoffVisitorTeams[1] = 3;
  bracket.PlayoffHomeTeams[1] = 9;
  bracket.PlayoffVisitorScores[1] = 24;
  bracket.PlayoffHomeScores[1] = 7;
  bracket.PlayoffBoxNumbers[1] = 41;
  bracket.PlayoffVisitorTeams[2] = 12;  // no home team yet
  bracket.PlayoffVisitorTeams[5] = 12;
  bracket.PlayoffHomeTeams[5] = 3;
  bracket.PlayoffVisitorTeams[6] = 250;  // no such team
  bracket.PlayoffHomeTeams[6] = 3;
  LayOutPlayoffMatchups(bracket, league.cities, league.geometry, league.page);

  const auto& labels = league.page.standings;
  // The heading and slots 1 and 5 remain. Slot 2 has only a visitor and slot 6 names an unknown
  // team, and neither leaves an empty line behind.
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(labels[0].caption, "  Playoffs");
  EXPECT_TRUE(labels[0].HasHeadingColors());
  EXPECT_EQ(labels[0].rect.left, 100);
  EXPECT_EQ(labels[0].rect.top, 100);
  EXPECT_EQ(labels[1].caption, " Boston 24  Dallas 7");
  EXPECT_EQ(labels[1].link, NewsLink::PlayoffBox);
  EXPECT_EQ(labels[1].target, 41);
  // Without scores and a box number the line names visitor @ home and carries no link.
  EXPECT_EQ(labels[2].caption, " Austin @ Boston");
  EXPECT_EQ(labels[2].link, NewsLink::None);
  const int h = league.page.labelHeight;
  // Both parts are rounded before they are added: with h = 207, 348.4 gives 348 and 103.5 gives
  // 104, so the first line is at 452. The next follows 1.2 labels below, at 700.
  EXPECT_EQ(labels[1].rect.top, Twips(100 + 1.2 * h) + Twips(0.5 * h));
  EXPECT_EQ(labels[2].rect.top, Twips(labels[1].rect.top + 1.2 * h));
  for (const NewsLabel& label : labels) EXPECT_EQ(label.rect.width, labels[0].rect.width);
}

TEST(NewsHeadingTest, LeaguePanelHeadingsAreFramedByDashes) {
  struct Case {
    const char* name;
    std::string previous;
    std::string caption;
    bool heading;
    int view;
    std::string shown;
  };
  // Dashes go only around headings on league views. Blanks do not count, so " Pass " has four
  // characters and stays plain; a caption that starts with a number stays plain too, as does one
  // after a line that reads as a number other than 0.
  const std::vector<Case> cases = {
      {"a heading", "", "Passing", true, kPassingView, "--- Passing ---"},
      {"the playoffs view", "", "Rushing", true, kPlayoffsView, "--- Rushing ---"},
      {"a team page", "", "Passing", true, kFirstTeamView, "Passing"},
      {"four characters", "", " Pass ", true, kPassingView, " Pass "},
      {"reads as a number", "", "  12 Sacks", true, kPassingView, "  12 Sacks"},
      {"after a number", " 3.", "Tackles", true, kDefenseView, "Tackles"},
      {"after a zero", " 0 ", "Tackles", true, kDefenseView, "--- Tackles ---"},
      {"a plain line", "", "Passing", false, kPassingView, "Passing"},
  };
  for (const Case& c : cases) {
    NewsPage page;
    NewsLabel& before = page.lines.emplace_back();
    before.caption = c.previous;
    // Both labels start hidden, so the last check shows that decorating also makes the lines
    // visible, framed or not.
    before.visible = false;
    NewsLabel& label = page.lines.emplace_back();
    label.caption = c.caption;
    label.visible = false;
    if (c.heading) PanelCursor::MakeHeading(label);
    DecorateHeadingLines(page, c.view);
    EXPECT_EQ(page.lines[1].caption, c.shown) << c.name;
    EXPECT_TRUE(page.lines[0].visible && page.lines[1].visible) << c.name;
  }
}

TEST(NewsGamesTest, ScoreTextsSplitIntoTheTwoScores) {
  struct Case {
    const char* text;
    int visitor;
    const char* home;
  };
  // The visitor's part is read as a number and the home part stays text. A part that is no number
  // reads as 0, an empty score gives 0 and "", and a trailing blank is dropped.
  const std::vector<Case> cases = {
      {"24-7", 24, "7"}, {"24-7 ", 24, "7"}, {"7-24", 7, "24"}, {"0-0", 0, "0"}, {"", 0, ""}, {"x-3", 0, "3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VisitorScore(c.text), c.visitor) << c.text;
    EXPECT_EQ(HomeScoreText(c.text), c.home) << c.text;
  }
}

ScheduleGame NewsGame(int week, const char* status, int visitor, int home, const char* score = "", int weekday = 1) {
  ScheduleGame game;
  game.Week = static_cast<std::uint8_t>(week);
  game.GameStatus = status;
  game.VisitorTeam = static_cast<std::uint8_t>(visitor);
  game.HomeTeam = static_cast<std::uint8_t>(home);
  game.ScoreText = score;
  game.Weekday = static_cast<std::uint8_t>(weekday);
  return game;
}

std::vector<std::string> Texts(const NewsGamesGrid& grid) {
  std::vector<std::string> texts;
  // The last field is the game's place in the schedule, counted from 1, which tells apart games
  // whose week and teams look alike.
  for (const NewsGameRow& row : grid.rows) texts.push_back(row.week + "|" + row.text + "|" + std::to_string(row.game));
  return texts;
}

TEST(NewsGamesTest, RecentGamesRunLatestFirstAndUpcomingGamesInScheduleOrder) {
  PaintingLeague league;
  const int a = league.AddTeam(1, "Austin", 2, 1, 0);
  const int b = league.AddTeam(1, "Boston", 1, 1, 1);
  const int c = league.AddTeam(2, "Camden", 0, 0, 0);
  league.LayOut();

  Schedule schedule;
  // Games 1 to 3 are played and are listed as 3, 2, 1. Upcoming games go by week first, so game 8
  // of week 1 comes before games 4 and 5 of week 2. Game 6 is left out for its status and game 7
  // for its weekday of 9.
  schedule.ScheduleGames = {
      NewsGame(1, kGamePlayed, a, b, "24-7"),  NewsGame(1, kGamePlayed, b, c, "3-10"), NewsGame(12, kGamePlayed, c, a, "7-24"),
      NewsGame(2, kGameUnplayed, a, c),        NewsGame(2, kGamePlayNext, c, b),       NewsGame(3, kGameTeamEmpty, a, b),
      NewsGame(2, kGameUnplayed, b, a, "", 9), NewsGame(1, kGameUnplayed, c, a),
  };
  FillGamesGrids(schedule, league.cities, league.tables, league.geometry, league.page);

  const NewsGamesGrid& recent = league.page.recentGames;
  ASSERT_TRUE(recent.visible);
  EXPECT_EQ(recent.heading, "Recent Games");
  EXPECT_EQ(Texts(recent), (std::vector<std::string>{"Week 12| Camden 7 Austin 24|3", "Week  1| Boston 3 Camden 10|2",
                                                     "Week  1| Austin 24 Boston 7|1"}));
  const NewsGamesGrid& upcoming = league.page.upcomingGames;
  ASSERT_TRUE(upcoming.visible);
  EXPECT_EQ(upcoming.heading, "Upcoming Games");
  // Upcoming rows add each team's record: Austin's has no ties and reads 2-1, Boston's reads
  // 1-1-1, and Camden, with no games, gets none.
  EXPECT_TRUE(upcoming.textLeftAligned);
  EXPECT_EQ(Texts(upcoming),
            (std::vector<std::string>{" Week  1|Camden @ Austin (2-1)|8", " Week  2|Austin (2-1) @ Camden|4",
                                      " Week  2|Camden @ Boston (1-1-1)|5"}));

  const double W = league.geometry.picture1.width;
  const int h = league.page.labelHeight;
  const int lastTop = LastStandingsRowTop(league.page);
  const int slabLeft = league.page.standings.front().rect.left;
  EXPECT_EQ(recent.rect.left, slabLeft);
  EXPECT_EQ(recent.rect.top, Twips(lastTop + 1.8 * h));
  // The left grid ends short of the middle and the right one starts at 0.51 * W, the same place as
  // the second standings column, so the two cannot meet.
  EXPECT_EQ(recent.rect.width, Twips(0.49 * W - slabLeft + 10));
  // The top cancels out here: the grid's foot is 200 twips above the picture's height wherever the
  // standings end, so longer standings mean a shorter grid.
  EXPECT_EQ(recent.rect.height, league.geometry.picture1.height - recent.rect.top - 200);
  EXPECT_EQ(upcoming.rect.left, Twips(0.51 * W));
  EXPECT_EQ(upcoming.rect.top, recent.rect.top);
}

TEST(NewsGamesTest, NoGridsWhenTheStandingsReachTheFootOfThePicture) {
  PaintingLeague league;
  league.AddTeam(1, "Austin");
  league.geometry.picture1.height = 1000;
  league.page.labelHeight = NewsLabelHeight(league.geometry);
  league.page.standings.push_back(NewsLabel{});
  // The only label is placed by hand, one twip lower than two label heights above the foot, which
  // is just too low for the grids. The played game below would otherwise have a row to show.
  league.page.standings.back().rect = NewsRect{100, 1000 - 2 * league.page.labelHeight + 1, 100, 10};
  Schedule schedule;
  schedule.ScheduleGames = {NewsGame(1, kGamePlayed, 1, 1, "3-0")};
  FillGamesGrids(schedule, league.cities, league.tables, league.geometry, league.page);
  EXPECT_FALSE(league.page.recentGames.visible);
  EXPECT_FALSE(league.page.upcomingGames.visible);
}

TEST(NewsGamesTest, OnlyTheFirstGamesOfALongScheduleAreLookedAt) {
  PaintingLeague league;
  league.AddTeam(1, "Austin");
  league.AddTeam(1, "Boston");
  league.LayOut();
  Schedule schedule;
  // Fills the part of the schedule that is looked at with games neither grid takes. The two good
  // games come right after it, so a limit one too high would show the played one.
  schedule.ScheduleGames.assign(kNewsScheduleGames, NewsGame(50, kGameTeamEmpty, 1, 2));
  schedule.ScheduleGames.push_back(NewsGame(1, kGamePlayed, 1, 2, "3-0"));
  schedule.ScheduleGames.push_back(NewsGame(1, kGameUnplayed, 1, 2));
  FillGamesGrids(schedule, league.cities, league.tables, league.geometry, league.page);
  EXPECT_TRUE(league.page.recentGames.rows.empty());
  EXPECT_TRUE(league.page.upcomingGames.rows.empty());
}

TEST(NewsFrameTest, FolderCaptionsAndTheLeagueName) {
  const fs::path seasons = fs::path("/data") / "Seasons";
  // A league inside the seasons folder is captioned by its name alone, one outside by its full
  // path. The tool tip has the full path in both layouts of the input, ending in a slash.
  const LabelTexts inside = LeagueFolderTexts(seasons / "Demo League", seasons);
  EXPECT_EQ(inside.caption, " Demo League ");
  // Joining an empty name adds a trailing slash, which must not turn the caption into an empty
  // last part.
  EXPECT_EQ(LeagueFolderTexts(seasons / "Demo League" / "", seasons).caption, " Demo League ");
  EXPECT_EQ(inside.toolTip, "  League Folder: /data/Seasons/Demo League/  ");
  const LabelTexts outside = LeagueFolderTexts(fs::path("/elsewhere/Old/"), seasons);
  EXPECT_EQ(outside.caption, " /elsewhere/Old/ ");
  // A folder whose name only starts like the seasons folder lies outside it.
  EXPECT_EQ(LeagueFolderTexts(fs::path("/data/SeasonsOld/X"), seasons).caption, " /data/SeasonsOld/X/ ");

  // The stored name is trimmed first; the caption then gets one blank on each side and the tool
  // tip two.
  const LabelTexts current = CurrentLeagueTexts("  Demo League   ", fs::path("/data/Seasons/Demo League/"));
  EXPECT_EQ(current.caption, " Demo League ");
  EXPECT_EQ(current.toolTip, "  Demo League  ");
  // Outer blanks do not help a short name: the four letters of "Demo" are refused, the five of
  // "Demos" accepted.
  EXPECT_FALSE(LeagueNameUsable("  Demo "));
  EXPECT_TRUE(LeagueNameUsable(" Demos "));

  NewsGeometry geometry;
  // This is 0.808 of a window height of 9000, the design size used above, so 207 is also the label
  // height of the other tests.
  geometry.picture1.height = 7272;
  EXPECT_EQ(NewsLabelHeight(geometry), 207);
  EXPECT_DOUBLE_EQ(NewsLabelFontSize(207), 207 / 29.0);
}

}  // namespace
}  // namespace fb
