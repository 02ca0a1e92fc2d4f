// The team reports on the played league: golden copies of the text reports
// of a fixture team, the messages that stand in for missing data, the
// custom report of chosen sections, and the game list with its box scores.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Prompt.h"
#include "platform/TextTrim.h"
#include "reports/league/PlayedLeague.h"
#include "reports/teamreports/TeamGameList.h"
#include "reports/teamreports/TeamReportTabs.h"
#include "reports/teamreports/TeamReportText.h"
#include "reports/teamreports/TeamReports.h"
#include "support/GoldenFiles.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

// The lines are joined by ReportFileText before the comparison, so a golden copy covers line ends
// and empty lines as well as the words.
void ExpectTeamReportGolden(std::string_view name, const std::vector<std::string>& lines) {
  test::ExpectMatchesGoldenIn(test::FindGoldenFolder(std::filesystem::path(__FILE__).parent_path() / "golden",
                                                     "tests/reports/teamreports/golden"),
                              name, test::ReportFileText(lines));
}

// The fixture team: the lowest city of the played league, as the window
// opens on it.
LoadedTeamReport TeamReportsTestFixtureTeam(test::PlayedLeague& played) {
  const std::vector<int> byCity = TeamSlotsByCity(played.season.teams.TeamCities);
  // These checks are EXPECT and not ASSERT because a failing ASSERT returns without a value, which
  // GoogleTest allows only in functions returning void.
  EXPECT_FALSE(byCity.empty());
  auto loaded = LoadTeamForReport(played.program, played.season, played.prompt, byCity.front());
  EXPECT_TRUE(loaded);
  // The loaded report is moved out of its holder, so the team's data is handed on without a copy.
  return std::move(*loaded);
}

TEST(TeamReportsTest, TheFixtureTeamsReportsMatchTheirGoldenCopies) {
  test::PlayedLeague& played = test::PlayedLeague::Shared();
  const LoadedTeamReport team = TeamReportsTestFixtureTeam(played);
  const TeamReportSubject subject = team.Subject(played.season.teams.TeamCities);
  ASSERT_GT(subject.gamesPlayed, 0);
  // The statistics report takes the games as ready lines next to the count, so the two have to
  // agree before its golden copy means anything.
  ASSERT_EQ(subject.gameLines.size(), static_cast<std::size_t>(subject.gamesPlayed));

  ExpectTeamReportGolden("Roster.txt", RosterReportLines(*team.side, team.teamNumber));
  ExpectTeamReportGolden("Salary.txt", SalaryReportLines(*team.side, team.teamNumber));
  ExpectTeamReportGolden("OffensiveDepth.txt", OffenseDepthReportLines(*team.side));
  ExpectTeamReportGolden("DefensiveDepth.txt", DefenseDepthReportLines(*team.side));
  ExpectTeamReportGolden("QuarterbackAnalysis.txt", QuarterbackAnalysisLines(*team.side, team.teamNumber));
  ExpectTeamReportGolden("ReceivingAnalysis.txt", ReceivingAnalysisLines(*team.side, team.teamNumber));
  ExpectTeamReportGolden("RushingAnalysis.txt", RushingAnalysisLines(*team.side, team.teamNumber));
  ExpectTeamReportGolden("OffenseAnalysis.txt", OffenseAnalysisLines(*team.side, team.teamNumber));
  ExpectTeamReportGolden("FormationAnalysis.txt", FormationAnalysisLines(*team.side));
  ExpectTeamReportGolden("Blocking.txt", BlockingReportLines(*team.side, team.teamNumber, StatsKindCode::ReplaySeason));
  ExpectTeamReportGolden("Penalties.txt", PenaltyReportLines(*team.side, team.teamNumber, StatsKindCode::ReplaySeason));
  EXPECT_EQ(BlockingReportLines(*team.side, team.teamNumber, StatsKindCode::RealSeason).size(), 2u)
      << "the real season has headings alone";
  const std::vector<std::string> stats = TeamStatsReportLines(*team.side, subject.gamesPlayed, subject.gameLines);
  ExpectTeamReportGolden("TeamStats.txt", stats);

  // The games stand beside the first lines of the comparison block, from
  // column 48.
  const auto points =
      std::find_if(stats.begin(), stats.end(), [](const std::string& line) { return line.starts_with("     Points"); });
  ASSERT_NE(points, stats.end());
  // substr counts from zero, so 47 is column 48. The first game has to share its line with Points,
  // which ties the two blocks of the report together.
  EXPECT_EQ(points->substr(47), subject.gameLines.front());
  const std::string pointsFor = std::to_string(team.side->team.Total(kPointsScored));
  // The figure is right-aligned, so its start depends on its length: a three-digit total starts at
  // offset 21 - 3 = 18 and fills offsets 18 to 20, the last of which is column 21.
  EXPECT_EQ(points->substr(21 - pointsFor.size(), pointsFor.size()), pointsFor) << "last digit in column 21";
}

TEST(TeamReportsTest, ReportsNeedingReplayDataShowTheirMessageInstead) {
  test::PlayedLeague& played = test::PlayedLeague::Shared();
  const LoadedTeamReport team = TeamReportsTestFixtureTeam(played);
  TeamReportSubject subject = team.Subject(played.season.teams.TeamCities);
  const Report real = TeamTabReport(subject, TeamReportTab::Team, StatsKindCode::RealSeason);
  EXPECT_EQ(real.lines, std::vector<std::string>{std::string(kRealDataMessage)});
  // A message is not a report of its own kind, so setsKind stays false and the caller can tell it
  // from a written report.
  EXPECT_FALSE(real.setsKind);

  const Report roster = TeamTabReport(subject, TeamReportTab::Roster, StatsKindCode::RealSeason);
  EXPECT_EQ(roster.kind, "ROSTER");
  EXPECT_EQ(roster.lines.back(), "") << "a written report ends with an empty line";

  // The subject is a local value, so setting its count to zero imitates a team without games and
  // leaves the played league as it is for the other tests.
  subject.gamesPlayed = 0;
  for (const TeamReportTab tab : {TeamReportTab::Players, TeamReportTab::Team}) {
    const Report none = TeamTabReport(subject, tab, StatsKindCode::ReplaySeason);
    EXPECT_EQ(none.lines, std::vector<std::string>{std::string(kNoGamesMessage)});
  }
  // The real season's listing needs no game.
  EXPECT_EQ(TeamTabReport(subject, TeamReportTab::Players, StatsKindCode::RealSeason).kind, "TEAMREPORT");
  // Salaries do not rest on played games either, so this tab still gives its report with the count
  // at zero.
  EXPECT_EQ(TeamTabReport(subject, TeamReportTab::Salaries, StatsKindCode::ReplaySeason).kind, "SALARY");
}

TEST(TeamReportsTest, TheCustomReportWritesItsSectionsWithTheMessageOnce) {
  test::PlayedLeague& played = test::PlayedLeague::Shared();
  const LoadedTeamReport team = TeamReportsTestFixtureTeam(played);
  const TeamReportSubject subject = team.Subject(played.season.teams.TeamCities);
  // Builds the section switches from a list: all start false, and each named section turns on the
  // element at its enum value. The order in the list therefore has no effect, and only the report
  // decides the order of the sections.
  const auto tick = [](std::initializer_list<TeamReportSection> chosen) {
    TeamReportSections sections{};
    for (const TeamReportSection s : chosen) sections[static_cast<std::size_t>(s)] = true;
    return sections;
  };

  const Report empty = BuildReport(subject, tick({}), StatsKindCode::ReplaySeason);
  // With nothing ticked there is no text, not even a message, and the kind is left unset.
  EXPECT_TRUE(empty.lines.empty());
  EXPECT_FALSE(empty.setsKind);

  // With "Real" the team statistics give way to the message; the roster and
  // the depth after it are still written, and the kind is the last one's.
  const Report real = BuildReport(
      subject, tick({TeamReportSection::TeamStats, TeamReportSection::Roster, TeamReportSection::OffensiveDepth}),
      StatsKindCode::RealSeason);
  std::vector<std::string> expected{std::string(kRealDataMessage)};
  // The expected text follows the report's own order, roster before depth. Each written section is
  // closed by an empty line, while the message in front of them has none.
  for (auto lines : {RosterReportLines(*team.side, team.teamNumber), OffenseDepthReportLines(*team.side)}) {
    expected.insert(expected.end(), lines.begin(), lines.end());
    expected.emplace_back();
  }
  EXPECT_EQ(real.lines, expected);
  EXPECT_EQ(real.kind, "OFFENSEDEPTH");

  const Report replay = BuildReport(subject, tick({TeamReportSection::TeamStats, TeamReportSection::PlayerStats}),
                                    StatsKindCode::ReplaySeason);
  // Comparing the first line is enough to show that the team statistics come first. The player
  // section after them then sets the kind to TEAMREPORT, whereas the team statistics alone give
  // TEAMSTATS.
  EXPECT_EQ(replay.lines.front(), TeamStatsReportLines(*team.side, subject.gamesPlayed, subject.gameLines).front());
  EXPECT_EQ(replay.kind, "TEAMREPORT");
  EXPECT_EQ(BuildReport(subject, tick({TeamReportSection::TeamStats}), StatsKindCode::ReplaySeason).kind, "TEAMSTATS");
  // The last sections name their own kinds, as their tabs do.
  EXPECT_EQ(BuildReport(subject, tick({TeamReportSection::OffenseAnalysis}), StatsKindCode::RealSeason).kind,
            "OFFENSEANALYSIS");
  EXPECT_EQ(BuildReport(subject, tick({TeamReportSection::FormationAnalysis}), StatsKindCode::RealSeason).kind,
            "FORMATIONANALYSIS");
}

TEST(TeamReportsTest, AllTeamsGiveOneRosterPerTeamInCityOrder) {
  test::PlayedLeague& played = test::PlayedLeague::Shared();
  TeamReportSections roster{};
  roster[static_cast<std::size_t>(TeamReportSection::Roster)] = true;
  // Real season statistics are asked for, yet the rosters are all written, since a roster does not
  // depend on which season's figures are chosen.
  const auto all = BuildAllTeamsReport(played.program, played.season, played.prompt, roster, StatsKindCode::RealSeason);
  ASSERT_TRUE(all);
  EXPECT_EQ(all->kind, "ROSTER");
  std::vector<std::string> expected;
  // The expected text is put together team by team from the single-team loader, so the all-teams
  // report has to equal the separate rosters placed one after the other.
  for (const int slot : TeamSlotsByCity(played.season.teams.TeamCities)) {
    const auto team = LoadTeamForReport(played.program, played.season, played.prompt, slot);
    ASSERT_TRUE(team);
    // The loop keeps the returned vector alive until it ends, so its lines can be moved out one by
    // one.
    for (std::string& line : RosterReportLines(*team->side, slot)) expected.push_back(std::move(line));
    // The empty line follows every roster, the last one included, so the report also ends with
    // one.
    expected.emplace_back();
  }
  EXPECT_EQ(all->lines, expected);
  const std::vector<int> byCity = TeamSlotsByCity(played.season.teams.TeamCities);
  ASSERT_EQ(byCity.size(), static_cast<std::size_t>(test::PlayedLeague::kTeams));
  // Neighbours are compared with "less or equal" so that two teams of the same city are allowed;
  // the size check above makes sure no team is left out.
  for (std::size_t i = 1; i < byCity.size(); ++i)
    EXPECT_LE(played.season.teams.TeamCities[byCity[i - 1]], played.season.teams.TeamCities[byCity[i]]);
}

TEST(TeamReportsTest, ThePlayedGamesOfEveryTeamMatchItsRecord) {
  test::PlayedLeague& played = test::PlayedLeague::Shared();
  for (const int slot : TeamSlotsByCity(played.season.teams.TeamCities)) {
    const auto team = LoadTeamForReport(played.program, played.season, played.prompt, slot);
    ASSERT_TRUE(team);
    const TeamRecord& record = team->side->team;
    // Each played game adds one to wins, losses or ties, so a team at 5-3-1 must have nine entries
    // in its game list.
    ASSERT_EQ(static_cast<int>(team->games.size()), record.won + record.lost + record.tied) << slot;
    const GameResultRecord& last = team->games.back().result;
    // A game's result holds the team's record after that game. The last one must therefore equal
    // the season record, which also shows that the games are in playing order at the end.
    EXPECT_EQ(std::tuple(last.Wins, last.Losses, last.Ties), std::tuple(record.won, record.lost, record.tied));
    // Every game's box score opens, marked as a stored box score.
    const auto box = StoredBoxScoreReport(played.Folder(), team->games.front(), played.prompt);
    ASSERT_TRUE(box) << slot;
    EXPECT_EQ(box->kind, "BOXSCORE--xxx");
    EXPECT_GT(box->lines.size(), 10u);
    // Played and unplayed games together must make up the team's whole schedule, counted here as
    // visitor or as home team. A game missing from both lists or standing in both would upset the
    // sum.
    EXPECT_EQ(
        UnplayedGameLines(played.season.schedule, slot, played.season.teams.TeamCities).size() + team->games.size(),
        static_cast<std::size_t>(
            std::count_if(played.season.schedule.ScheduleGames.begin(), played.season.schedule.ScheduleGames.end(),
                          [slot](const ScheduleGame& g) { return g.VisitorTeam == slot || g.HomeTeam == slot; })));
  }
}

// One played game and the line it must give. Side 1 puts "@" before the opponent's city and side 2
// puts a blank there, so the city starts in the same place either way.
struct GameLineCase {
  int wins, losses, ties, points, opponentPoints, side, temperature;
  const char* wind;
  const char* precipitation;
  const char* expected;
};

TEST(TeamReportsTest, GameLinesKeepTheirColumns) {
  TeamCityTable cities;
  // This city is padded to 15 characters as in the city table. The padding must not reach the
  // line, where the opponent's score follows the name after one blank.
  cities[2] = "Riverton       ";
  cities[3] = "Northwest Falls";
  // The record has six columns and the points three. " 9-10-1" needs seven, so the points and the
  // city move one to the right, but the filling before the temperature takes up the shift and it
  // still starts in column 31. "Northwest Falls 100" leaves no filling, so there a single blank
  // follows and the temperature starts in column 32. "Calm" and "None" are not printed.
  const GameLineCase cases[] = {
      {10, 3, 0, 24, 17, 2, 55, "Calm", "None", "10-3   24  Riverton 17        55\xB0 "},
      {9, 10, 1, 7, 7, 1, -4, "NW 12", "Snow", " 9-10-1  7 @Riverton 7        -4\xB0 NW 12 Snow           "},
      {5, 3, 1, 21, 10, 2, 70, "Calm", "None", " 5-3-1 21  Riverton 10        70\xB0 "},
      {1, 0, 0, 3, 100, 1, 80, "Calm", "None", " 1-0    3 @Northwest Falls 100 80\xB0 "},
  };
  for (const GameLineCase& c : cases) {
    GameResultRecord game;
    game.Wins = static_cast<std::uint8_t>(c.wins);
    game.Losses = static_cast<std::uint8_t>(c.losses);
    game.Ties = static_cast<std::uint8_t>(c.ties);
    game.Points = static_cast<std::uint8_t>(c.points);
    game.OpponentPoints = static_cast<std::uint8_t>(c.opponentPoints);
    game.Side = static_cast<std::uint8_t>(c.side);
    // The case has no field for the opponent, so the score of 100, used in one case alone, picks
    // the city with the long name.
    game.OpponentNumber = c.opponentPoints == 100 ? 3 : 2;
    // The temperature is stored signed, unlike the counts above, because it can be below zero, as
    // the -4 of the second case is.
    game.Temperature = static_cast<std::int16_t>(c.temperature);
    game.WindText = c.wind;
    game.PrecipitationText = c.precipitation;
    EXPECT_EQ(PlayedGameLine(game, cities), c.expected);
  }
}

TEST(TeamReportsTest, StoredBoxLinesEndAtTheHelmetAndALateGameLine) {
  std::vector<std::string> lines(250, "play");
  lines[230] = "Game Notes";
  lines[100] = "game on";
  EXPECT_EQ(TrimStoredBoxLines(lines).size(), 230u) << "an early GAME line stays";
  lines[20] = "    TLVHEL marker";
  // The helmet line itself is kept, so a marker at index 20 leaves 21 lines. It comes before the
  // late game line and therefore decides the length.
  EXPECT_EQ(TrimStoredBoxLines(lines).size(), 21u);
  // Empty input gives one empty line, so a caller can rely on there being a first line.
  EXPECT_EQ(TrimStoredBoxLines({}), std::vector<std::string>{""});

  // The oldest box files: records 36 on, "ENDBOX" skipping to record 161 and
  // "ENDFINEPRINT" ending the text.
  std::vector<std::uint8_t> image(200 * 100, ' ');
  // Records count from one: record 36 starts at byte 35 * 100 = 3500. No line end is written,
  // since only the position separates one record from the next.
  const auto put = [&image](int record, std::string_view text) {
    std::copy(text.begin(), text.end(), image.begin() + (record - 1) * 100);
  };
  put(35, "before");
  put(36, "first");
  put(37, "ENDBOX");
  put(38, "skipped");
  // The control byte after the text has to be removed along with the blanks that fill the record,
  // as the expected "fine print" shows.
  put(161, "fine print\x01");
  put(162, "ENDFINEPRINT");
  put(163, "after");
  const std::vector<std::string> old = OldBoxFileLines(image);
  ASSERT_FALSE(old.empty());
  EXPECT_EQ(old.front(), "first");
  EXPECT_EQ(old[1], "fine print");
  // Two lines remain of seven records: 35 lies before the text, 38 is jumped over, 163 comes after
  // the end, and the two END markers are not printed themselves.
  EXPECT_EQ(old.size(), 2u);
}

TEST(TeamReportsTest, AShortOldTextBoxIsNotAvailable) {
  test::TempFolder folder;
  // The unnamed stream is destroyed at the end of this statement, which closes the file, so the
  // text is on disk before the report reads it.
  std::ofstream(folder.Path() / "BOXTEXT.4") << "too short";
  ScriptedPrompt prompt;
  TeamGameEntry game;
  game.result.Marker = 0;
  // The game number is the file's extension, so game 4 reads BOXTEXT.4.
  game.gameNumber = 4;
  EXPECT_FALSE(StoredBoxScoreReport(folder.Path(), game, prompt));
  ASSERT_EQ(prompt.History().size(), 1u);
  EXPECT_EQ(prompt.History()[0].text, "This boxscore is not available!");
  EXPECT_EQ(prompt.History()[0].title, "File not found!");

  // Opening the stream again replaces the short text. The first line of 600 characters makes the
  // file long enough to be taken as a box score.
  std::ofstream(folder.Path() / "BOXTEXT.4") << std::string(600, 'x') << "\r\nsecond\r\n";
  const auto box = StoredBoxScoreReport(folder.Path(), game, prompt);
  ASSERT_TRUE(box);
  // A line end closes a line and does not begin another, so the last one adds no empty third line.
  EXPECT_EQ(box->lines, (std::vector<std::string>{std::string(600, 'x'), "second"}));
}

TEST(TeamReportsTest, RatingCellsAndHeadersFollowTheirForms) {
  // The cell has three places, with the last kept for the plus sign. Ratings above 10 show as
  // "10+", while 10 and 7 leave that place blank and so keep their last digits in line. Catch
  // cells have no plus sign and are aligned to the right edge.
  EXPECT_EQ(RatingCell(11), "10+");
  EXPECT_EQ(RatingCell(10), "10 ");
  EXPECT_EQ(RatingCell(7), " 7 ");
  EXPECT_EQ(CatchCell(10), " 10");
  EXPECT_EQ(CatchCell(3), "  3");
  TeamRecord team;
  team.city = "Riverton       ";
  team.nickname = "Otters         ";
  team.seasonYear = 1985;
  // With no games won, lost or tied, the header stops after the name. Ties are added only when
  // there are some, so the same team shows 10-5-1 here and 10-5 below.
  EXPECT_EQ(TeamReportsHeader(team), "1985 Riverton Otters");
  team.won = 10;
  team.lost = 5;
  team.tied = 1;
  EXPECT_EQ(TeamReportsHeader(team), "1985 Riverton Otters 10-5-1");
  // City and nickname are the same text and it already begins with a year. The header prints it
  // once and does not put the season year 1985 in front of it.
  team.city = "1972 Mudcats";
  team.nickname = "1972 Mudcats";
  team.tied = 0;
  EXPECT_EQ(TeamReportsHeader(team), "1972 Mudcats 10-5");
  EXPECT_EQ(TeamReportName(team), " 1972 Mudcats");
}

}  // namespace
}  // namespace fb
