// The team panels of the news page on small hand-made tables: which teams
// are ranked and in what order, how figures read, where lines go, and the
// leader's logo and team colours. The last test draws Team Statistics for
// the demo league after a whole autoplayed season.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "mainscreen/NewsPanels.h"
#include "mainscreen/NewsTables.h"
#include "support/DemoSeason.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

constexpr int kWidth = 6000;  // W and W1
constexpr int kHeight = 7000;
constexpr int kTeamPanelsLabelHeight = 240;
// The panels take their origin from the first standings label, which Draw places at this corner.
constexpr int kOriginLeft = 90;
constexpr int kOriginTop = 102;

// One drawn line: its captions in order are rank, team name and values. The pointer is to the rank
// label inside page.lines, so first + 1 is the name and first + 2 the first value; it holds until
// the next Draw.
struct TeamPanelsLine {
  int team = 0;
  std::vector<std::string> captions;
  const NewsLabel* first = nullptr;
};

class TeamPanelsTest : public ::testing::Test {
 protected:
  TeamPanelsTest() {
    // Both pictures get the same size, so the fixed positions expected below all rest on one 6000
    // by 7000 area.
    geometry.picture1 = NewsRect{0, 0, kWidth, kHeight};
    geometry.picture2 = NewsRect{0, 0, kWidth, kHeight};
  }

  // A team with `games` played, put in the grid below those added before
  // (standings order).
  TeamRecord& AddTeam(int team, const std::string& city, int games) {
    // Records are indexed by team number while grid rows follow the order of the calls. All games
    // count as wins, which is enough for a games total. The returned record lets a test fill in
    // season totals.
    TeamRecord& record = tables.LeagueTeams[static_cast<std::size_t>(team)];
    record.city = city;
    record.won = static_cast<std::uint8_t>(games);
    tables.teams.push_back(team);
    const int row = tables.TeamGrid.AddRow();
    tables.TeamGrid.Set(row, kTeamGridTeam, team);
    return record;
  }

  void SetCell(int team, int column, double value) {
    // Rows count from 1 and are found by team, since row and team number need not agree. A team
    // that was not added has no row, and the call then changes nothing.
    for (int row = 1; row <= tables.TeamGrid.Rows(); ++row)
      if (tables.TeamGrid.Cell(row, kTeamGridTeam) == team) tables.TeamGrid.Set(row, column, value);
  }

  // Builds a new page each time, with one standings label as the only thing already on it. Tests
  // draw several panels in turn, and their lines must not mix.
  void Draw(TeamPanel panel, int statsKind = kReplaySeasonStats) {
    page = NewsPage{};
    page.labelHeight = kTeamPanelsLabelHeight;
    NewsLabel slab;
    slab.rect = NewsRect{kOriginLeft, kOriginTop, 1000, kTeamPanelsLabelHeight};
    page.standings.push_back(slab);
    PanelCursor cursor(page);
    NewsPanelContext context{tables, rules, setup, geometry, photos.Path(), logos.Path(), statsKind};
    DrawTeamPanel(panel, context, cursor);
  }

  // The lines of the list whose title is `title` (the `occurrence`-th such
  // title), each `values` value labels long.
  std::vector<TeamPanelsLine> Lines(const std::string& title, int values, int occurrence = 1) const {
    // Stops at the wanted title, counting equal captions on the way. If it is not found, the check
    // below fails and the result is empty, because the index is then past the end.
    std::size_t at = 0;
    for (int seen = 0; at < page.lines.size(); ++at)
      if (page.lines[at].caption == title && ++seen == occurrence) break;
    EXPECT_LT(at, page.lines.size()) << title;
    ++at;
    while (at < page.lines.size() && page.lines[at].link == NewsLink::None) ++at;
    std::vector<TeamPanelsLine> lines;
    // A line is its rank and name plus the values, so 4 values make 6 labels. The count must match
    // the panel, or the steps would land in the middle of lines.
    const auto perLine = static_cast<std::size_t>(2 + values);
    // The first label that is not a team link, such as the next list's title, ends the list. The
    // list needs at least one line, since the skip over headers above would otherwise run on into
    // the next list.
    while (at + perLine <= page.lines.size() && page.lines[at].link == NewsLink::Team) {
      TeamPanelsLine line{page.lines[at].target, {}, &page.lines[at]};
      for (std::size_t i = 0; i < perLine; ++i) line.captions.push_back(page.lines[at + i].caption);
      lines.push_back(line);
      at += perLine;
    }
    return lines;
  }

  static std::vector<int> Teams(const std::vector<TeamPanelsLine>& lines) {
    std::vector<int> teams;
    for (const TeamPanelsLine& line : lines) teams.push_back(line.team);
    return teams;
  }

  // Returns the first label with this caption; meant for captions that the drawn panel is sure to
  // hold.
  const NewsLabel& Titled(const std::string& caption) const {
    return *std::find_if(page.lines.begin(), page.lines.end(),
                         [&](const NewsLabel& label) { return label.caption == caption; });
  }

  // Four teams: team 1 has no game but stands first in the grid with the
  // best figures, as a team without games never should be listed.
  void FourTeams() {
    AddTeam(1, "Abbot", 0);
    AddTeam(2, "Bexley", 2);
    AddTeam(3, "Carver", 2);
    AddTeam(4, "Dunmore", 2);
    // Scored most first gives teams 3, 4, 2 and allowed fewest first gives 3, 2, 4. The two orders
    // differ, so a list sorted by the wrong column or in the wrong direction is noticed.
    const double pointsFor[] = {99, 15, 25, 20};
    const double pointsAgainst[] = {1, 20, 10, 30};
    for (int team = 1; team <= 4; ++team) {
      SetCell(team, kTeamGridPointsPerGame, pointsFor[team - 1]);
      SetCell(team, kTeamGridPointsAllowedPerGame, pointsAgainst[team - 1]);
    }
  }

  NewsTables tables;
  LeagueRulesRecord rules;
  ProgramSetupRecord setup;
  NewsGeometry geometry;
  // Photos and logos have separate folders, so a logo is found only if the panel looks in the logo
  // folder.
  test::TempFolder photos;
  test::TempFolder logos;
  NewsPage page;
};

TEST_F(TeamPanelsTest, WithoutGamesEveryPanelShowsOnlyNoGamesPlayed) {
  FourTeams();
  for (const TeamPanel panel : {TeamPanel::Statistics, TeamPanel::Offense, TeamPanel::Defense, TeamPanel::Special}) {
    // The teams do have games in their records; it is the real season kind that reduces each panel
    // to the note.
    Draw(panel, kRealSeasonStats);
    ASSERT_EQ(page.lines.size(), 1u);
    const NewsLabel& label = page.lines.front();
    EXPECT_EQ(label.caption, "No Games Played");
    EXPECT_TRUE(label.HasHeadingColors());
    EXPECT_EQ(label.rect.width, 1860 - 14);
    EXPECT_EQ(label.rect.left, kOriginLeft);
    EXPECT_EQ(label.rect.top, kOriginTop);
    EXPECT_TRUE(std::none_of(page.leaderImages.begin(), page.leaderImages.end(),
                             [](const NewsImage& image) { return image.Visible(); }));
  }
}

TEST_F(TeamPanelsTest, TeamStatisticsRanksPointsScoredMostFirstAndAllowedFewestFirst) {
  FourTeams();
  TeamRecord& carver = tables.LeagueTeams[3];
  // Over 2 games, 301 rushing yards are 150.5, and 420 passing yards less 20 lost on sacks are
  // 200.0, together 350.5. On defense 150 gives 75.0 and 90 less 30 gives 30.0, together 105.0.
  // The totals of 50 and 20 points agree with the 25 and 10 in the grid.
  carver.Total(kPointsScored) = 50;
  carver.Total(kRushingYards) = 301;
  carver.Total(kPassingYards) = 420;
  carver.Total(kSackYardsLost) = 20;
  carver.Total(kOpponentRushingYards) = 150;
  carver.Total(kOpponentPassingYards) = 90;
  carver.Total(kOpponentSackYardsLost) = 30;
  carver.Total(kPointsAllowed) = 20;
  Draw(TeamPanel::Statistics);

  const std::vector<TeamPanelsLine> offense = Lines("Offense", 4);
  const std::vector<TeamPanelsLine> defense = Lines("Defense", 4);
  // Teams 2 and 4 have no totals at all, yet they stand in opposite orders in the two lists: the
  // ranking goes by the grid's cells and not by the records.
  EXPECT_EQ(Teams(offense), (std::vector<int>{3, 4, 2}));
  EXPECT_EQ(Teams(defense), (std::vector<int>{3, 2, 4}));
  ASSERT_EQ(offense.size(), 3u);
  // Ranks are counted over the listed teams, so leaving out team 1 makes no gap and the last of
  // three is 3.
  EXPECT_EQ(offense[2].captions[0], " 3");
  EXPECT_EQ(offense[0].captions,
            (std::vector<std::string>{" 1", "      Carver          ", "150.5 ", "200.0 ", "350.5 ", "25.0 "}));
  EXPECT_EQ(defense[0].captions,
            (std::vector<std::string>{" 1", "      Carver          ", "75.0 ", "30.0 ", "105.0 ", "10.0 "}));
  EXPECT_EQ(Titled("Defense").rect.left, 3060);
  EXPECT_EQ(Titled("Defense").rect.width, 1440 - 7);
  EXPECT_EQ(defense[0].first->rect.left, 3060);
}

TEST_F(TeamPanelsTest, LinesStandBelowTheirHeaderAndRunAlongTheRow) {
  FourTeams();
  Draw(TeamPanel::Statistics);
  const NewsLabel& header = Titled("Offense");
  EXPECT_EQ(header.rect.left, kOriginLeft);
  EXPECT_EQ(header.rect.top, kOriginTop);
  const std::vector<TeamPanelsLine> offense = Lines("Offense", 4);
  ASSERT_EQ(offense.size(), 3u);
  const NewsLabel* rank = offense[0].first;
  EXPECT_EQ(rank->rect.left, kOriginLeft);
  // The first line stands at 102 + 240 - 7 + 24 = 359. Neighbouring labels overlap by 7 in both
  // directions, so the next line is 233 lower, and the name starts at 90 + 198 - 7 = 281.
  EXPECT_EQ(rank->rect.top, kOriginTop + kTeamPanelsLabelHeight - 7 + 24);
  EXPECT_EQ(rank->rect.width, 198);
  EXPECT_EQ(rank->align, NewsAlign::Right);
  const NewsLabel* name = rank + 1;
  EXPECT_EQ(name->rect.left, kOriginLeft + 198 - 7);
  EXPECT_EQ(name->rect.width, 1302 - 60);
  const NewsLabel* value = rank + 2;
  // The name is 1242 wide, so the first value starts at 281 + 1242 - 7 = 1516.
  EXPECT_EQ(value->rect.left, name->rect.left + name->rect.width - 7);
  EXPECT_EQ(value->rect.width, 360);
  EXPECT_EQ(value->align, NewsAlign::Right);
  EXPECT_EQ(offense[1].first->rect.top, rank->rect.top + kTeamPanelsLabelHeight - 7);
}

TEST_F(TeamPanelsTest, OffenseAndDefenseTablesShowTheTwelveFigures) {
  FourTeams();
  TeamRecord& carver = tables.LeagueTeams[3];
  // Each pair holds a team's own total and the matching one of its opponents. Both get the same
  // number, so the offense and defense tables must show the same first eleven figures.
  const std::pair<TeamTotal, TeamTotal> totals[] = {
      {kRushingAttempts, kOpponentRushingAttempts},
      {kRushingYards, kOpponentRushingYards},
      {kPassAttempts, kOpponentPassAttempts},
      {kCompletions, kOpponentCompletions},
      {kPassingYards, kOpponentPassingYards},
      {kSackYardsLost, kOpponentSackYardsLost},
      {kTimesSacked, kOpponentTimesSacked},
      {kInterceptionsThrown, kOpponentInterceptionsThrown},
      {kTouchdownPasses, kOpponentTouchdownPasses},
      {kTurnovers, kOpponentTurnovers},
      {kThirdDownsConverted, kOpponentThirdDownsConverted},
      {kThirdDownsPlayed, kOpponentThirdDownsPlayed},
  };
  const std::int16_t values[] = {50, 200, 60, 40, 500, 20, 5, 3, 4, 4, 10, 25};
  for (std::size_t i = 0; i < std::size(values); ++i) {
    carver.Total(totals[i].first) = values[i];
    carver.Total(totals[i].second) = values[i];
  }
  for (const int team : {2, 3, 4}) {
    // Team 3 leads both tables, with the most yards gained and the fewest allowed. The totals
    // would give 340 yards per game on both sides, so the 50 allowed shows that the last column is
    // read from the grid.
    SetCell(team, kTeamGridYardsPerGame, team == 3 ? 340 : 100);
    SetCell(team, kTeamGridYardsAllowedPerGame, team == 3 ? 50 : 100);
  }
  // Over 2 games: 200 / 2 rushing yards, 200 / 50 per rush, (500 - 20) / 2 passing yards, 40 of 60
  // completed, 500 / 40 per completion, 4 touchdowns and 3 interceptions in 60 attempts, 5 sacks
  // in 65 plays, a passer rating of 93.75 shown as 93.7, 10 of 25 third downs and 4 turnovers in 2
  // games.
  const std::vector<std::string> figures = {"100.0 ", "4.0 ", "240.0 ", "66.7 ", "12.5 ", "6.7 ",
                                            "5.0 ",   "7.7 ", "93.7 ",  "40.0 ", "2.0 "};
  const auto expected = [&](const std::string& yards) {
    std::vector<std::string> line = {" 1", "      Carver          "};
    line.insert(line.end(), figures.begin(), figures.end());
    line.push_back(yards);
    return line;
  };

  Draw(TeamPanel::Offense);
  std::vector<TeamPanelsLine> offense = Lines("Offense", 12);
  ASSERT_EQ(offense.size(), 3u);
  EXPECT_EQ(offense[0].captions, expected("340.0 "));
  // The title takes index 0, so index 12 is the header of the twelfth and last figure.
  EXPECT_EQ(page.lines[12].caption, "Yds ");
  EXPECT_EQ(page.lines[12].rect.width, 420);

  Draw(TeamPanel::Defense);
  std::vector<TeamPanelsLine> defense = Lines("Defense", 12);
  ASSERT_EQ(defense.size(), 3u);
  EXPECT_EQ(defense[0].captions, expected("50.0 "));
}

TEST_F(TeamPanelsTest, ShortListsFormatTheirFiguresAndKeepTheirPlaces) {
  FourTeams();
  // These cells hold fractions that are shown as percentages: 0.5 reads "50.0 ". Team 2's zero is
  // a figure like any other and is listed last, not dropped.
  SetCell(2, 27, 0);
  SetCell(3, 27, 0.5);
  SetCell(4, 27, 0.25);
  SetCell(2, 37, 0);
  // The same 7.5 goes into both points columns because the two lists write it differently: "07.5 "
  // in the offense panel and "7.5 " in the defense panel. It puts team 2 last in scoring and first
  // in points allowed.
  SetCell(2, kTeamGridPointsPerGame, 7.5);
  SetCell(2, kTeamGridPointsAllowedPerGame, 7.5);
  SetCell(3, kTeamGridPointsAllowedPerGame, 12);
  SetCell(4, kTeamGridPointsAllowedPerGame, 14);

  Draw(TeamPanel::Offense);
  const std::vector<TeamPanelsLine> thirdDowns = Lines("Third Down%", 1);
  EXPECT_EQ(Teams(thirdDowns), (std::vector<int>{3, 4, 2}));
  EXPECT_EQ(thirdDowns[0].captions[2], "50.0 ");
  EXPECT_EQ(thirdDowns[2].captions[2], "0.0 ");
  const std::vector<TeamPanelsLine> points = Lines("Points", 1);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[2].team, 2);
  EXPECT_EQ(points[2].captions[2], "07.5 ");
  // Three teams fill a list of three; the lists below stay where they are.
  EXPECT_EQ(Titled("Passing").rect.left, kOriginLeft);
  EXPECT_EQ(Titled("Passing").rect.top, 4480);
  EXPECT_EQ(Titled("Turnovers").rect.left, 4080);
  EXPECT_EQ(Titled("Turnovers").rect.width, 1800);

  Draw(TeamPanel::Defense);
  const std::vector<TeamPanelsLine> allowed = Lines("Points", 1);
  ASSERT_EQ(allowed.size(), 3u);
  EXPECT_EQ(allowed[0].team, 2);
  EXPECT_EQ(allowed[0].captions[2], "7.5 ");
  EXPECT_EQ(Lines("Third Down%", 1)[0].captions[2], "0.0 ");

  Draw(TeamPanel::Special);
  // Only the places are checked for this panel, as no figures of its own were filled in.
  EXPECT_EQ(Titled("Punting").rect.top, 3465);
  EXPECT_EQ(Titled("Punt Returns").rect.left, 2070);
  EXPECT_EQ(Titled("Punt Returns").rect.top, kOriginTop);
}

// A logo is looked for on a list's first line only, and only under a name
// that passes every check and names a file of 20 bytes or more.
TEST_F(TeamPanelsTest, ListLeadersShowTheirLogoUnderTheLogoRules) {
  // The stored name is what the team record holds and the file is what lies on disk; they differ
  // where padding matters. A null file means that none is written.
  struct Case {
    const char* stored;
    const char* file;
    int bytes;
    bool shown;
  };
  // The limit is met at 20 bytes and missed at 19. Spaces after the name are ignored but one in
  // front is not. The other refused names have a 40 byte file, so their size cannot be the reason.
  const Case cases[] = {
      {"LION.JPG", "LION.JPG", 20, true},
      {"lion.jpeg   ", "lion.jpeg", 25, true},
      {"LION.JPG", "LION.JPG", 19, false},
      {"LION.JPG", nullptr, 0, false},
      {"L.GIF", "L.GIF", 40, false},
      {"0ION.JPG", "0ION.JPG", 40, false},
      {"_ION.JPG", "_ION.JPG", 40, false},
      {" LION.JPG", "LION.JPG", 40, false},
      {"sub/LION.JPG", "sub/LION.JPG", 40, false},
      {"LION.PNG", "LION.PNG", 40, false},
  };
  FourTeams();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Emptied for each case, so a file of an earlier case cannot be found. The subfolder is made
    // again because one case writes into it.
    std::filesystem::remove_all(logos.Path());
    std::filesystem::create_directories(logos.Path() / "sub");
    if (c.file != nullptr) {
      // The stream closes at the end of this block, so the file has its full size before the panel
      // looks at it.
      std::ofstream out(logos.Path() / c.file, std::ios::binary);
      out << std::string(static_cast<std::size_t>(c.bytes), 'x');
    }
    for (int team = 1; team <= 4; ++team)
      tables.MainMenuTeamMisc[static_cast<std::size_t>(team)].logoFileName = c.stored;
    Draw(TeamPanel::Statistics);
    // All four teams share the name, yet only the first two images may show: Team Statistics has
    // two lists and each gives its leader one logo.
    for (std::size_t i = 0; i < page.leaderImages.size(); ++i)
      EXPECT_EQ(page.leaderImages[i].Visible(), c.shown && i < 2) << i;
  }
  std::filesystem::remove_all(logos.Path());
  std::filesystem::create_directories(logos.Path());
  // The text is exactly 20 bytes long, the least size that is accepted. The temporary stream is
  // closed at the end of the statement, before the draw.
  std::ofstream(logos.Path() / "LION.JPG", std::ios::binary) << "twenty bytes of logo";
  for (int team = 1; team <= 4; ++team)
    tables.MainMenuTeamMisc[static_cast<std::size_t>(team)].logoFileName = "LION.JPG";
  Draw(TeamPanel::Statistics);
  const NewsLabel* leader = Lines("Offense", 4)[0].first;
  const NewsImage& shown = page.leaderImages[0];
  ASSERT_EQ(shown.kind, NewsImageKind::File);
  EXPECT_EQ(shown.file.filename(), "LION.JPG");
  EXPECT_EQ(shown.rect.left, leader->rect.left - 30);
  // The square logo ends level with the bottom of the leader's label: 240 - 528 puts its top 288
  // above the label's top. It also starts 30 to the left of the rank.
  EXPECT_EQ(shown.rect.top, leader->rect.top + kTeamPanelsLabelHeight - 528);
  EXPECT_EQ(shown.rect.width, 528);
  EXPECT_EQ(shown.rect.height, 528);
}

TEST_F(TeamPanelsTest, FavouritesAndHighlightedLeadersTakeTheirTeamColours) {
  FourTeams();
  // Text and back colours of teams 2 to 4; team 4 has none that can be used.
  const std::int32_t text[] = {0x0000FF, 0x00FF00, 0x112233};
  const std::int32_t back[] = {0x00FFFF, 0xFF0000, kNoTeamColor};
  for (int team = 2; team <= 4; ++team) {
    tables.MainMenuTeamMisc[static_cast<std::size_t>(team)].primaryColor = text[team - 2];
    tables.MainMenuTeamMisc[static_cast<std::size_t>(team)].secondaryColor = back[team - 2];
  }
  // The order is back colour, text colour, bold, as look returns them: the secondary colour goes
  // behind and the primary one is the text.
  const auto carverColours = std::tuple(0xFF0000, 0x00FF00, true);
  // Checks that every label of the line looks like its first one and links to the same team, so
  // the returned look stands for the whole line.
  const auto look = [&](const TeamPanelsLine& line) {
    const NewsLabel* first = line.first;
    for (std::size_t i = 1; i < line.captions.size(); ++i) {
      EXPECT_EQ(first[i].back, first->back);
      EXPECT_EQ(first[i].fore, first->fore);
      EXPECT_EQ(first[i].bold, first->bold);
      EXPECT_EQ(first[i].link, NewsLink::Team);
      EXPECT_EQ(first[i].target, line.team);
    }
    return std::tuple(first->back, first->fore, first->bold);
  };
  const auto plain = std::tuple(kNewsWhite, kNewsBlack, false);

  rules.FavoriteTeams[3] = 255;
  // Highlighting is off, so team 3 can owe its colours only to being a favourite, which holds in
  // both lists.
  setup.HighlightPlayerLeaders = 0;
  Draw(TeamPanel::Statistics);
  for (const char* list : {"Offense", "Defense"}) {
    SCOPED_TRACE(list);
    for (const TeamPanelsLine& line : Lines(list, 4)) EXPECT_EQ(look(line), line.team == 3 ? carverColours : plain);
  }

  // Team 4 leads the defence but has no usable colours: its line stays plain.
  rules.FavoriteTeams[3] = 0;
  setup.HighlightPlayerLeaders = 1;
  // Zero points allowed puts team 4 ahead of team 3 with its 10, so a team without a usable back
  // colour leads the list.
  SetCell(4, kTeamGridPointsAllowedPerGame, 0);
  Draw(TeamPanel::Statistics);
  const std::vector<TeamPanelsLine> offense = Lines("Offense", 4);
  ASSERT_EQ(offense[0].team, 3);
  EXPECT_EQ(look(offense[0]), carverColours);
  // With no favourites left, highlighting reaches the leader's line and not the second one.
  EXPECT_EQ(look(offense[1]), plain);
  const std::vector<TeamPanelsLine> defense = Lines("Defense", 4);
  ASSERT_EQ(defense[0].team, 4);
  EXPECT_EQ(look(defense[0]), plain);
}

// After a whole season every team of the demo league has games: Team
// Statistics lists all 32, by points per game and by points allowed.
TEST(TeamPanelsSeasonTest, AfterAnAutoplayedSeasonTeamStatisticsRanksEveryTeam) {
  test::DemoSeason demo;
  demo.MarkWholeSeason();
  demo.Play(20240);
  // Here the tables come from BuildNewsTables and the records of played games, so the ranking is
  // tested together with the code that fills the grid.
  NewsTables tables =
      BuildNewsTables(NewsTablesInputs{demo.Folder(), demo.season.teams, demo.season.rules, demo.program.eraTables});
  ASSERT_EQ(tables.teams.size(), 32u);

  NewsGeometry geometry;
  geometry.picture1 = NewsRect{0, 0, kWidth, kHeight};
  geometry.picture2 = geometry.picture1;
  NewsPage page;
  page.labelHeight = kTeamPanelsLabelHeight;
  page.standings.emplace_back().rect = NewsRect{kOriginLeft, kOriginTop, 1000, kTeamPanelsLabelHeight};
  PanelCursor cursor(page);
  ProgramSetupRecord setup;
  NewsPanelContext context{tables, demo.season.rules, setup, geometry, {}, {}, kReplaySeasonStats};
  DrawTeamPanel(TeamPanel::Statistics, context, cursor);

  // Rank, name and four values per line, after each table's five headers.
  ASSERT_EQ(page.lines.size(), 2u * (5 + 32 * 6));
  for (const bool offense : {true, false}) {
    // Offense lines start after 5 headers. Defense lines start after those, 32 lines of 6 labels
    // and 5 more headers, at index 202. From there the rank labels stand 6 apart.
    const std::size_t start = offense ? 5 : 5 + 32 * 6 + 5;
    // A bound that no average reaches, so the first rank passes the comparison in either
    // direction.
    double before = offense ? 1e9 : -1e9;
    std::vector<int> listed;
    for (int rank = 1; rank <= 32; ++rank) {
      const NewsLabel& first = page.lines[start + static_cast<std::size_t>(rank - 1) * 6];
      EXPECT_EQ(first.caption, " " + std::to_string(rank));
      const TeamRecord& team = tables.LeagueTeams[static_cast<std::size_t>(first.target)];
      // Points per game are worked out again from the record, with ties counted as games. Every
      // team must have played, as the division below needs a number above zero.
      const double games = team.won + team.lost + team.tied;
      const double points = (offense ? team.Total(kPointsScored) : team.Total(kPointsAllowed)) / games;
      // The small margin allows for rounding between this average and the one used for ranking.
      // Teams with equal averages may stand in either order.
      EXPECT_TRUE(offense ? points <= before + 1e-3 : points >= before - 1e-3) << rank;
      before = points;
      listed.push_back(first.target);
    }
    // Sorted, the listed teams must equal the table's own list, so each team appears once and none
    // is missing. The comparison relies on tables.teams being in rising order.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, tables.teams);
  }
}

}  // namespace
}  // namespace fb
