/*
 * Checks the standings report by whole lines and by single columns, on small seasons written by
 * hand and on the demo league after two weeks. A hand-made season gathers teams, games and records
 * in memory, and Write has to put them on disk before the report is built, because the report
 * reads the season folder. The helpers below build the report, check its kind and cut columns out
 * of its lines. The later tests point the current folder at a playoff folder, whose figures must
 * come from the regular season named in the rules, and check which stored folder names are
 * accepted and where the command writes its output.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "reports/league/StandingsReport.h"
#include "reports/league/StandingsReportFixture.h"
#include "reports/output/ReportOutput.h"
#include "season/Standings.h"
#include "store/TeamFiles.h"
#include "support/RecordingReportPresenter.h"

namespace fb {
namespace {

using StandingsReportLines = std::vector<std::string>;

// These 68 characters follow the 20 columns of the division name, so a plain line is 88 columns
// wide. The two blanks at the end count: the Internet heading is added after them.
const std::string kHeadings = " W  L  T   Pct Pts  Ave Opp  Ave  Diff     Home      Div      Conf  ";

// The name has columns 3 to 20, so this fits names of up to 18 characters. A longer one would be
// cut by the resize, and the test for long names writes out its lines instead.
std::string StandingsReportHeading(const std::string& division) {
  std::string line = "  " + division;
  line.resize(20, ' ');
  return line + kHeadings;
}

// Columns first..first + width - 1 of a line, counted from 1.
std::string StandingsReportColumns(const std::string& line, int first, int width) {
  // A short line gives a text that matches no expected column, so the failure shows the whole line
  // and substr is not asked for a position beyond its end.
  if (line.size() < static_cast<std::size_t>(first - 1 + width)) return "<short line: " + line + ">";
  return line.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(width));
}

// When no report came back, the failure shows the last message the prompt got. The empty result
// then fails the caller's check of the line count.
StandingsReportLines StandingsReportBuilt(const test::HandSeason& s, std::optional<Report> report) {
  EXPECT_TRUE(report) << (s.prompt.History().empty() ? "" : s.prompt.History().back().text);
  if (!report) return {};
  EXPECT_EQ(report->kind, "STANDINGS");
  return report->lines;
}

// Call Write first: what was only added to the season in memory is not in the files the report
// reads.
StandingsReportLines StandingsReportStandings(test::HandSeason& s) {
  return StandingsReportBuilt(s, BuildStandings(s.program, s.league, s.prompt));
}

// Three teams of division 1 and one alone in division 4. Avon beat Bexley
// away and tied Corby at home; Dorset, of the other conference, won at
// Corby.
struct FourTeams : test::HandSeason {
  // Only memory is filled here, so a test can add games or change records before it calls Write.
  // The records come out as Avon 1-0-1, Corby 0-1-1, Bexley 0-1-0 and Dorset 1-0-0. Each of these
  // games is also scheduled as played, so no game is left unless a test adds one.
  FourTeams() {
    Team(1, "Avon", "AVN");
    Team(2, "Bexley", "BEX");
    Team(3, "Corby", "COR");
    Team(9, "Dorset", "DOR");
    Game(1, 2, 21, 7);
    Game(3, 1, 10, 10);
    Game(9, 3, 14, 3);
  }
};

TEST(StandingsReportTest, TeamLinesFollowTheColumnLayout) {
  FourTeams s;
  // One game left between Bexley and Corby lets Corby reach Avon's 1.5, so the first block has no
  // mark. Avon's line can be worked out by hand: (1 + 0.5) / 2 = .750, 21 + 10 = 31 points or 15.5
  // a game, 7 + 10 = 17 allowed or 8.5, and a difference of 7.0. Corby's loss to Dorset counts in
  // its home record but in neither its division nor its conference record.
  s.Scheduled(2, 3);
  s.Write();
  EXPECT_EQ(StandingsReportStandings(s),
            (StandingsReportLines{
                "Hand League Standings",
                "",
                "",
                StandingsReportHeading("East"),
                "  Avon               1  0  1  .750  31 15.5  17  8.5   7.0   0  0  1   1  0  1   1  0  1",
                "  Corby              0  1  1  .250  13  6.5  24 12.0  -5.5   0  1  0   0  0  1   0  0  1",
                "  Bexley             0  1  0  .000   7  7.0  21 21.0 -14.0   0  1  0   0  1  0   0  1  0",
                "",
                StandingsReportHeading("East"),
                "x-Dorset             1  0  0 1.000  14 14.0   3  3.0  11.0   0  0  0   0  0  0   0  0  0",
            }));
  EXPECT_TRUE(s.prompt.History().empty());
}

// Avon leads division 1 on 1.5 (a win and a tie); Corby has 0.5, Bexley 0.
TEST(StandingsReportTest, TheLeaderIsMarkedOnlyWhenNoClubOfItsDivisionCanReachIt) {
  // A visitor of 0 means that no game is added to the four teams' season.
  struct Case {
    const char* what;
    int visitor, home;
    const char* status;
    const char* mark;
  };
  // Drawing level is enough to keep the mark away: a win takes Corby from 0.5 to 1.5, which is
  // Avon's figure. A win takes Bexley only from 0 to 1, so the mark stays.
  const Case cases[] = {
      {"no game left", 0, 0, "", "x-"},
      {"Corby can still tie", 2, 3, kGameUnplayed, "  "},
      {"a game marked to play next counts", 3, 2, kGamePlayNext, "  "},
      {"one game more leaves Bexley short", 2, 9, kGameUnplayed, "x-"},
      {"a played game is no game left", 2, 3, kGamePlayed, "x-"},
      {"the leader's own games do not count", 1, 2, kGameUnplayed, "x-"},
      {"a game against an empty slot is none", 3, 7, kGameUnplayed, "x-"},
  };
  // Each case starts from a fresh season in its own folder, so no schedule carries over to the
  // next.
  for (const Case& c : cases) {
    FourTeams s;
    if (c.visitor != 0) s.Scheduled(c.visitor, c.home, c.status);
    s.Write();
    const StandingsReportLines lines = StandingsReportStandings(s);
    ASSERT_EQ(lines.size(), 10u) << c.what;
    EXPECT_EQ(StandingsReportColumns(lines[4], 1, 6), std::string(c.mark) + "Avon") << c.what;
    EXPECT_EQ(StandingsReportColumns(lines[5], 1, 2), "  ") << c.what;
    // Dorset has no rival in its division, so its mark must stay in each case, also when it has a
    // game left itself.
    EXPECT_EQ(StandingsReportColumns(lines[9], 1, 2), "x-") << c.what << ": alone in its division";
  }
}

// An old schedule of 15-byte games is read as it stands: its unplayed game
// keeps Avon unmarked, and the file is not converted.
TEST(StandingsReportTest, AnOldScheduleIsReadWithoutConvertingIt) {
  // Write comes first because it makes a schedule in the current format, which the old record then
  // replaces. The old game is Bexley at Corby, so Corby can still draw level with Avon. That the
  // mark is missing proves the old game was read.
  FourTeams s;
  s.Write();
  ScheduleGameOld old;
  old.GameStatus = kGameUnplayed;
  old.Week = 3;
  old.VisitorTeam = 2;
  old.HomeTeam = 3;
  const auto record = EncodeRecord(old);
  const std::string bytes(record.begin(), record.end());
  ReplaceFileAtomically(s.Folder() / "SKED", bytes);
  const StandingsReportLines lines = StandingsReportStandings(s);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(StandingsReportColumns(lines[4], 1, 6), "  Avon");
  // The file must hold the same bytes as before, so a report that saved the schedule in the newer
  // format would fail here.
  const auto after = ReadWholeFile(s.Folder() / "SKED", test::kAnyTestFileLength);
  ASSERT_TRUE(after);
  EXPECT_EQ(std::string(after->begin(), after->end()), bytes);
}

// Slots from 73 on make a conference of each division: a game of slots 73
// and 84, both of division 9, is a conference game.
TEST(StandingsReportTest, TheLargeDivisionsCountTheirOwnGamesAsConferenceGames) {
  // Slot 85 belongs to the next division, so Corby stands in a block of its own, three lines below
  // Bexley.
  test::HandSeason s;
  s.Team(73, "Avon", "AVN");
  s.Team(84, "Bexley", "BEX");
  s.Team(85, "Corby", "COR");
  s.Game(73, 84, 21, 7);
  s.Game(85, 84, 3, 10);
  s.Write();
  const StandingsReportLines lines = StandingsReportStandings(s);
  ASSERT_EQ(lines.size(), 9u);
  ASSERT_EQ(StandingsReportColumns(lines[4], 3, 4), "Avon");
  ASSERT_EQ(StandingsReportColumns(lines[5], 3, 6), "Bexley");
  ASSERT_EQ(StandingsReportColumns(lines[8], 3, 5), "Corby");
  // Home, division and conference records from column 59.
  EXPECT_EQ(StandingsReportColumns(lines[4], 59, 30), "   0  0  0   1  0  0   1  0  0");
  // Bexley lost to Avon and beat Corby, both at home, which makes 1-1-0 there. Only the loss to
  // Avon counts for the division and the conference, since Corby is in another of each.
  EXPECT_EQ(StandingsReportColumns(lines[5], 59, 30), "   1  1  0   0  1  0   0  1  0");
  EXPECT_EQ(StandingsReportColumns(lines[8], 59, 30), "   0  0  0   0  0  0   0  0  0");
}

TEST(StandingsReportTest, UpToNineteenSeventyOneTiesStayOutOfThePercentageButCountAsGames) {
  struct Case {
    int rulesYear;
    const char* avon[3];    // Pct, Ave, Diff
    const char* bexley[3];  // only ties
  };
  // Avon has a win and a tie. Without the tie the percentage is 1 / 1, with it 1.5 / 2 = .750,
  // while the average is 21 / 2 = 10.5 in both years. Bexley has two ties and nothing else: up to
  // 1971 its percentage and its average show zero, from 1972 they are .500 and 14 / 2 = 7.0.
  const Case cases[] = {
      {1971, {" 1.000", " 10.5", "   7.0"}, {"  .000", "  0.0", "   0.0"}},
      {1972, {"  .750", " 10.5", "   7.0"}, {"  .500", "  7.0", "   0.0"}},
  };
  for (const Case& c : cases) {
    test::HandSeason s;
    s.league.rules.RulesYear = static_cast<std::int16_t>(c.rulesYear);
    s.Team(1, "Avon", "AVN");
    s.Team(2, "Bexley", "BEX");
    s.Team(3, "Corby", "COR");
    s.Game(1, 2, 7, 7);
    s.Game(1, 3, 14, 0);
    s.Game(2, 3, 7, 7);
    s.Write();
    const StandingsReportLines lines = StandingsReportStandings(s);
    ASSERT_EQ(lines.size(), 7u);
    ASSERT_EQ(StandingsReportColumns(lines[4], 3, 4), "Avon");
    ASSERT_EQ(StandingsReportColumns(lines[5], 3, 6), "Bexley");
    // Only the first two rows are compared; Corby is there to give both of them a second game.
    for (int row = 0; row < 2; ++row) {
      const std::string& line = lines[static_cast<std::size_t>(4 + row)];
      const char* const* want = row == 0 ? c.avon : c.bexley;
      EXPECT_EQ(StandingsReportColumns(line, 29, 6), want[0]) << c.rulesYear << " " << line;
      EXPECT_EQ(StandingsReportColumns(line, 39, 5), want[1]) << c.rulesYear << " " << line;
      EXPECT_EQ(StandingsReportColumns(line, 53, 6), want[2]) << c.rulesYear << " " << line;
    }
  }
}

TEST(StandingsReportTest, InternetColumnShowsOnlyForPlausibleInternetRecords) {
  struct Case {
    const char* what;
    int avon[3];
    int bexley[3];
    bool shown;
    const char* avonTail;
    const char* bexleyTail;
  };
  // Avon is 22-22-11 and Bexley 22-22-12 by their records.
  const Case cases[] = {
      {"both plausible", {1, 0, 0}, {2, 3, 4}, true, "   1  0  0", "   2  3  4"},
      {"21 wins drop all three", {1, 0, 0}, {21, 1, 1}, true, "   1  0  0", "   0  0  0"},
      {"21 losses drop all three", {0, 21, 1}, {0, 0, 0}, false, "", ""},
      {"11 ties drop all three", {1, 1, 11}, {0, 0, 0}, false, "", ""},
      {"more than the season's own is 0", {23, 1, 0}, {0, 0, 0}, true, "   0  1  0", "   0  0  0"},
  };
  // Record sets the clubs' figures without any games behind them, high enough that 21 wins do not
  // exceed the season's own 22. In the last case 23 do, and only that figure becomes 0 while the
  // loss stays. A figure above the season's own must therefore be cleared before the limits are
  // tested, or 23 would drop all three.
  for (const Case& c : cases) {
    test::HandSeason s;
    s.Team(1, "Avon", "AVN");
    s.Team(2, "Bexley", "BEX");
    s.Record(1, 22, 22, 11);
    s.Record(2, 22, 22, 12);
    s.Internet(1, c.avon[0], c.avon[1], c.avon[2]);
    s.Internet(2, c.bexley[0], c.bexley[1], c.bexley[2]);
    s.Write();
    const StandingsReportLines lines = StandingsReportStandings(s);
    ASSERT_EQ(lines.size(), 6u) << c.what;
    // One club with a figure left is enough for the heading, and the other club of the division
    // then shows zeros. With no figure left the column is missing altogether.
    EXPECT_EQ(lines[3], StandingsReportHeading("East") + (c.shown ? "  Internet" : "")) << c.what;
    // 20 columns for the name and 68 for the headings. The length is checked as well as the text,
    // so a line without the column may not end in extra blanks.
    const std::size_t plainLength = 88;
    for (const auto& [line, tail] : {std::pair{lines[4], c.avonTail}, std::pair{lines[5], c.bexleyTail}}) {
      ASSERT_EQ(line.size(), plainLength + std::string(tail).size()) << c.what << ": " << line;
      EXPECT_EQ(line.substr(plainLength), tail) << c.what;
    }
  }
}

TEST(StandingsReportTest, ASplitAboveTheClubsOwnFigureShowsAsZero) {
  // The record has to be set after the games, since Game adds each result to the team's record.
  // Setting it changes neither the results nor the schedule.
  FourTeams s;
  // Avon's record says 0-0-0 although its results hold a conference win and
  // tie: those show as 0, while the home and division records are shown as
  // counted.
  s.Record(1, 0, 0, 0);
  s.Write();
  const StandingsReportLines lines = StandingsReportStandings(s);
  ASSERT_EQ(StandingsReportColumns(lines[5], 3, 4), "Avon") << "now below Corby";
  // The percentage follows the record, not the results, which is why Avon drops behind Corby's
  // .250.
  EXPECT_EQ(StandingsReportColumns(lines[5], 20, 15), "  0  0  0  .000");
  EXPECT_EQ(StandingsReportColumns(lines[5], 59, 30), "   0  0  1   1  0  1   0  0  0");
}

TEST(StandingsReportTest, DivisionNamesLongerThanEighteenCharactersPushTheHeadingsDown) {
  test::HandSeason s;
  s.Team(1, "Avon", "AVN");
  s.Team(9, "Dorset", "DOR");
  // One quoted name stands on each line, in the order of the divisions: the first is for Avon's
  // division 1, the fourth for Dorset's division 4. The first has 24 characters and the fourth
  // exactly the 18 that still fit.
  s.DivisionNames("\"Northern Lights Division\"\r\n\"\"\r\n\"\"\r\n\"Eighteen Character\"\r\n");
  s.Write();
  const StandingsReportLines lines = StandingsReportStandings(s);
  // One line more than two divisions of one team would otherwise take, because the long name has a
  // line to itself and the headings start in column 21 of the next.
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[3], "  Northern Lights Division");
  EXPECT_EQ(lines[4], std::string(20, ' ') + kHeadings);
  EXPECT_EQ(lines[7], StandingsReportHeading("Eighteen Character"));
}

TEST(StandingsReportTest, MissingFilesReadAsEmptyAndNothingIsCreated) {
  test::HandSeason s;
  s.Team(1, "Avon", "AVN");
  s.Team(2, "Bexley", "BEX");
  // Without games Write makes neither results nor a schedule, and the team records are removed
  // next. What is left has to be enough for a report.
  s.Write();
  fs::remove(s.Folder() / "TEAMS");
  // Listed after the removal, so a team file made again by the report would show up as a
  // difference.
  const auto before = test::FolderListing(s.Folder());
  const StandingsReportLines lines = StandingsReportStandings(s);
  ASSERT_EQ(lines.size(), 6u);
  // No game yet: the ranking's order, and a possible tie keeps Avon
  // unmarked.
  const StandingsTable ranking = RankStandings(s.Folder(), s.league.teams.TeamCities, 2000);
  // With equal records the order is the ranking's own choice, so the test asks the ranking for the
  // leader and compares the first four letters.
  EXPECT_EQ(StandingsReportColumns(lines[4], 3, 4),
            TrimBlanks(s.league.teams.TeamCities[ranking.DivisionOrder[1][1]]).substr(0, 4));
  // Everything from column 20 on is zero, including the averages, which have no games to be
  // divided by.
  for (const std::size_t row : {4u, 5u})
    EXPECT_EQ(lines[row].substr(19), "  0  0  0  .000   0  0.0   0  0.0   0.0   0  0  0   0  0  0   0  0  0");
  EXPECT_EQ(test::FolderListing(s.Folder()), before);
}

TEST(StandingsReportTest, ADamagedScheduleIsToldAndGivesNoReport) {
  FourTeams s;
  s.Write();
  // Sixteen bytes are one more than a single old game of 15, and the letters make no usable record
  // either.
  ReplaceFileAtomically(s.Folder() / "SKED", std::string(16, 'x'));
  EXPECT_FALSE(BuildStandings(s.program, s.league, s.prompt));
  // Exactly one message is expected, and it has to name the file so that the user knows which one
  // is damaged.
  ASSERT_EQ(s.prompt.History().size(), 1u);
  EXPECT_NE(s.prompt.History()[0].text.find("SKED"), std::string::npos) << s.prompt.History()[0].text;
}

TEST(StandingsReportTest, APlayoffFolderShowsItsRegularSeason) {
  FourTeams s;
  s.Write();
  const StandingsReportLines regular = StandingsReportStandings(s);

  const fs::path playoffs = s.program.folders.seasons / "Hand League PLAYOFFS";
  fs::create_directories(playoffs);
  // The new current folder is empty, so any figures in the report can only come from the folder
  // stored in the rules.
  s.program.setup.LeagueFolder = playoffs;
  s.league.rules.IsPlayoffFolder = 1;
  // The stored folder may be a full path with a separator at its end or a bare name with blanks
  // after it. Both must lead to the same season.
  for (const std::string& stored : {s.Folder().string() + "/", std::string("Hand League  ")}) {
    s.league.rules.PlayoffSourceFolder = stored;
    StandingsReportLines lines = StandingsReportStandings(s);
    ASSERT_FALSE(lines.empty()) << stored;
    EXPECT_EQ(lines[0], "Hand League Regular Season Standings");
    // Only the title may differ, so it is put back to the regular one before the remaining lines
    // are compared.
    lines[0] = regular[0];
    EXPECT_EQ(lines, regular) << stored;
  }
  EXPECT_TRUE(fs::is_empty(playoffs)) << "only the report output writes there";

  // Any other flag value leaves the title out and reads the current folder.
  s.league.rules.IsPlayoffFolder = 2;
  // With a flag of 2 the stored folder is not followed, so the current folder has to be the
  // regular season again for the figures to match.
  s.program.setup.LeagueFolder = s.Folder();
  EXPECT_EQ(StandingsReportStandings(s), StandingsReportLines(regular.begin() + 1, regular.end()));
}

TEST(StandingsReportTest, ARegularSeasonOutsideTheSeasonsFolderIsRefused) {
  FourTeams s;
  s.Write();
  s.league.rules.IsPlayoffFolder = 1;
  for (const std::string& stored : {(s.Root() / "Program").string(), std::string("../Program"), std::string("  ")}) {
    // Clears the message of the round before, so that the count of one below belongs to this
    // stored name alone.
    s.prompt.ClearHistory();
    s.league.rules.PlayoffSourceFolder = stored;
    EXPECT_FALSE(BuildStandings(s.program, s.league, s.prompt)) << stored;
    ASSERT_EQ(s.prompt.History().size(), 1u) << stored;
    EXPECT_NE(s.prompt.History()[0].text.find("no standings"), std::string::npos) << s.prompt.History()[0].text;
  }
}

TEST(StandingsReportTest, RegularSeasonFolderStaysInsideTheSeasonsFolder) {
  test::TempFolder root;
  const fs::path seasons = root.Path() / "Seasons";
  fs::create_directories(seasons / "League 2017");
  fs::create_directories(root.Path() / "Elsewhere");
  // The link lies in the seasons folder by name, but its target does not. It must be refused,
  // which takes a check of the resolved path and not only of the text.
  fs::create_directory_symlink(root.Path() / "Elsewhere", seasons / "Link Out");
  // The expected path is resolved too, as the temporary folder may itself be reached through a
  // link.
  const fs::path inside = fs::weakly_canonical(seasons / "League 2017");
  struct Case {
    std::string stored;
    bool accepted;
  };
  // The accepted forms differ in blanks, a trailing separator, a full path and a detour through
  // "..", yet all mean one folder. Refused are an empty name, the seasons folder itself, whatever
  // resolves outside it, and a folder that does not exist.
  const Case cases[] = {
      {"League 2017", true},
      {" League 2017/ ", true},
      {(seasons / "League 2017").string() + "/", true},
      {(seasons / "x" / ".." / "League 2017").string(), true},
      {"", false},
      {seasons.string(), false},
      {"..", false},
      {"../Elsewhere", false},
      {(root.Path() / "Elsewhere").string(), false},
      {"Link Out", false},
      {"Not There", false},
  };
  for (const Case& c : cases) {
    const auto folder = RegularSeasonFolder(c.stored, seasons);
    EXPECT_EQ(folder.has_value(), c.accepted) << "'" << c.stored << "'";
    if (folder) {
      EXPECT_EQ(*folder, inside) << c.stored;
    }
  }
}

// The played demo league: every division block lists its teams in the
// ranking's order with the records of their team files and the home,
// division and conference splits the ranking counted.
TEST(StandingsReportTest, DemoLeagueAfterTwoWeeksAgreesWithTheRankingAndItsGolden) {
  test::DemoSeason& demo = test::DemoAfterTwoWeeks();
  const auto report = BuildStandings(demo.program, demo.season, demo.prompt);
  ASSERT_TRUE(report);
  EXPECT_TRUE(demo.prompt.History().empty());
  test::ExpectReportMatchesGolden("Standings.txt", report->lines);

  const TeamCityTable& cities = demo.season.teams.TeamCities;
  const StandingsTable ranking = RankStandings(demo.Folder(), cities, demo.season.rules.RulesYear);
  // stoi skips leading blanks but throws on a field without digits, so a shifted or empty column
  // cannot pass as 0.
  const auto number = [](const std::string& field) { return std::stoi(field); };
  int division = 0;
  int place = 0;
  int teamsSeen = 0;
  int gamesSeen = 0;
  // The divisions the demo teams are in, in the order of the report's blocks. Each has eight
  // teams, so the teams seen so far pick the next one: 0 gives division 1, 8 gives 2, 16 gives 4
  // and 24 gives 5.
  const int walk[] = {1, 2, 4, 5};
  for (const std::string& line : report->lines) {
    // The headings are searched for within the line because the division name stands before them.
    if (line.find(kHeadings) != std::string::npos) {
      division = walk[teamsSeen / 8];
      place = 0;
      continue;
    }
    // Passes over the title lines above the first block and the blank lines between blocks, so
    // that place moves on only for a team.
    if (division == 0 || line.empty()) continue;
    // Places count from 1, and a 0 there would mean that the block lists more teams than the
    // ranking has.
    const int team = ranking.DivisionOrder[division][++place];
    ASSERT_NE(team, 0) << line;
    SCOPED_TRACE(line);
    EXPECT_EQ(std::string(TrimBlanks(StandingsReportColumns(line, 3, 17))),
              std::string(TrimBlanks(cities[team])).substr(0, 15));
    // The record is read from the team file rather than taken from the ranking, so the line is
    // checked against both sources.
    const TeamRecord record = ReadTeamRecord(demo.Folder(), team);
    EXPECT_EQ(number(StandingsReportColumns(line, 20, 3)), record.won);
    EXPECT_EQ(number(StandingsReportColumns(line, 23, 3)), record.lost);
    EXPECT_EQ(number(StandingsReportColumns(line, 26, 3)), record.tied);
    const StandingsCounters& c = ranking.Counters[team];
    const int splits[] = {c.HomeWins,     c.HomeLosses,     c.HomeTies,         c.DivisionWins,  c.DivisionLosses,
                          c.DivisionTies, c.ConferenceWins, c.ConferenceLosses, c.ConferenceTies};
    // Each split is three columns wide, with one more column before each group of three. The home
    // wins are at 60, the division wins at 60 + 9 + 1 = 70 and the last figure at 60 + 24 + 2 =
    // 86.
    for (int k = 0; k < 9; ++k) EXPECT_EQ(number(StandingsReportColumns(line, 60 + 3 * k + k / 3, 3)), splits[k]) << k;
    // A game is counted once for each of its two teams; the sum only has to show that the zeros of
    // an unplayed league were not compared.
    gamesSeen += record.won + record.lost + record.tied;
    ++teamsSeen;
  }
  EXPECT_EQ(teamsSeen, kDemoTeamCount);
  EXPECT_GT(gamesSeen, 0) << "the fixture played its games";
}

// The command hands the report to the output, which writes it into the
// current folder: in a playoff folder that is the playoff folder, not the
// regular season the figures come from.
TEST(StandingsReportTest, TheCommandShowsTheReportFromTheCurrentFolder) {
  FourTeams s;
  s.Write();
  const StandingsReportLines regular = StandingsReportStandings(s);
  const fs::path playoffs = s.program.folders.seasons / "Hand League PLAYOFFS";
  fs::create_directories(playoffs);
  s.program.setup.LeagueFolder = playoffs;
  s.league.rules.IsPlayoffFolder = 1;
  s.league.rules.PlayoffSourceFolder = "Hand League";

  ReportState reports;
  // Starts from another kind, so that the change to STANDINGS is seen to come from the command.
  reports.ReportKind = "BOXSCORE";
  test::RecordingReportPresenter presenter;
  ReportContext context{s.program, s.league, reports, s.prompt, presenter};
  RunStandingsReport(context);
  EXPECT_EQ(presenter.windowShows, 1);
  EXPECT_EQ(reports.ReportKind, "STANDINGS");
  // The file must hold the whole report with the playoff title, and the check after it makes sure
  // the regular season folder got no copy.
  const auto written = ReadWholeFile(playoffs / "TEMPTLV.TXT", test::kAnyTestFileLength);
  ASSERT_TRUE(written);
  StandingsReportLines expected = regular;
  expected[0] = "Hand League Regular Season Standings";
  EXPECT_EQ(std::string(written->begin(), written->end()), test::ReportFileText(expected));
  EXPECT_FALSE(fs::exists(s.Folder() / "TEMPTLV.TXT"));

  // A regular season that cannot be used: told, and nothing shown.
  s.league.rules.PlayoffSourceFolder = "../Program";
  // Uses the same presenter and prompt as the first run. The window count staying at 1 means
  // nothing was shown this time, and a single message means the first run had nothing to tell.
  RunStandingsReport(context);
  EXPECT_EQ(presenter.windowShows, 1);
  EXPECT_EQ(s.prompt.History().size(), 1u);
}

}  // namespace
}  // namespace fb
