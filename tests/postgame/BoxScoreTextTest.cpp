/*
 * Checks the team section of the box text, the play-by-play log and the box score file that stores
 * the text. The helpers run a writer into a new FixedColumnText and return either the raw buffer,
 * for golden files, or the separate lines, for checks by position. The game is passed as a
 * changeable reference because the team section writes settled tallies back into it. Tests that
 * vary a setting therefore mostly start again from a new game, and those that look at the tallies
 * do so after the writer has run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "postgame/BoxScoreText.h"
#include "postgame/BoxScoreTextTestGame.h"
#include "postgame/GoldenFile.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

using test::BoxTextFixture;
using test::MakeBoxTextGame;

std::string TeamSection(Game& game, const BoxTextSettings& settings) {
  FixedColumnText out;
  WriteBoxScoreTeamSection(out, game, settings);
  return out.Buffer();
}

std::vector<std::string> TeamSectionLines(Game& game, const BoxTextSettings& settings) {
  FixedColumnText out;
  WriteBoxScoreTeamSection(out, game, settings);
  return out.Lines();
}

std::string PlayLog(Game& game) {
  FixedColumnText out;
  WritePlayByPlayLog(out, game);
  return out.Buffer();
}

// Compares whole lines, trailing blanks included, so a heading followed by figures on the same
// line has to be looked for by its prefix.
bool HasLine(const std::vector<std::string>& lines, std::string_view line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Values end in columns 22 and 33.
const std::string kFourthDownRow = "Fourth Down" + std::string(8, ' ') + "2-2" + std::string(8, ' ') + "1-1";
const std::string kNetOffenseRow = "Net Offense" + std::string(8, ' ') + "305" + std::string(8, ' ') + "221";

// Fits the full section only: in compact form the first line is the period heading.
std::string HeaderOf(Game& game, const BoxTextSettings& settings) { return TeamSectionLines(game, settings).front(); }

TEST(BoxScoreTeamSection, MatchesGolden) {
  BoxTextFixture fixture;
  auto game = MakeBoxTextGame();
  test::ExpectMatchesGolden("TeamSection.txt", TeamSection(*game, fixture.Settings()));
}

TEST(BoxScorePlayLog, MatchesGolden) {
  auto game = MakeBoxTextGame();
  test::ExpectMatchesGolden("PlayLog.txt", PlayLog(*game));
}

// Each case changes one group of facts in a new game and states the complete header, so a piece
// that should vanish must take its blanks with it.
TEST(BoxScoreTeamSection, HeaderPieces) {
  struct Case {
    const char* what;
    std::function<void(Game&, BoxTextFixture&)> change;
    std::string header;
  };
  const Case cases[] = {
      {"the fixture", [](Game&, BoxTextFixture&) {},
       "10-04-2026 Lakeside Field  Temp:55 Wind:10-20 Light Rain  Line:HOM by 3  MVP:Archer,Q  HFA:ON(3)"},
      {"neutral park, no line, no player of the game, fair weather",
       [](Game& g, BoxTextFixture&) {
         // Without a stadium the park's name goes, and so does the number after HFA:ON.
         g.weather.StadiumIndex = 0;
         g.prepared.line = {};
         // A name made of blanks counts as no player of the game, and the MVP piece is dropped.
         g.tables.PlayerOfGameName = "            ";
         g.tables.PrecipitationText = "None";
       },
       "10-04-2026   Temp:55 Wind:10-20  No Line  HFA:ON"},
      {"league home advantage, championship, internet",
       [](Game& g, BoxTextFixture& f) {
         // The league's own value is printed with a blank after the colon, "HFA: ON(2)", unlike
         // the "HFA:ON(3)" of the unchanged fixture.
         f.rules.HomeFieldAdvantage = 2;
         g.tables.PlayoffGameFlag = true;
         // The game number decides the label: 15 is shown as the championship, while 3 in the next
         // case is an ordinary playoff game.
         g.tables.PlayoffGameNumber = 15;
       },
       "* Championship * 10-04-2026 Lakeside Field  Temp:55 Wind:10-20 Light Rain  Line:HOM by 3  MVP:Archer,Q  "
       "HFA: ON(2)"},
      {"home field off, a playoff game",
       [](Game& g, BoxTextFixture& f) {
         f.rules.HomeFieldOn = 0;
         g.tables.PlayoffGameFlag = true;
         g.tables.PlayoffGameNumber = 3;
       },
       "* Playoff * 10-04-2026 Lakeside Field  Temp:55 Wind:10-20 Light Rain  Line:HOM by 3  MVP:Archer,Q  "
       "HFA:OFF"},
  };
  for (const Case& c : cases) {
    BoxTextFixture fixture;
    auto game = MakeBoxTextGame();
    c.change(*game, fixture);
    EXPECT_EQ(HeaderOf(*game, fixture.Settings()), c.header) << c.what;
  }

  BoxTextFixture fixture;
  auto game = MakeBoxTextGame();
  // A copy is changed so that the scenario check below still gets plain settings from the fixture.
  // Setting the host side is what brings up the *Internet* mark.
  BoxTextSettings internet = fixture.Settings();
  internet.hostSide = 2;
  EXPECT_NE(HeaderOf(*game, internet).find("Light Rain  *Internet* Line:"), std::string::npos);
  game->situation.GameType = GameTypeCode::Scenario;
  // The scenario notice takes the line directly under the header, so it pushes the later lines
  // down by one.
  EXPECT_EQ(TeamSectionLines(*game, fixture.Settings())[1],
            "***************************** Scenario Game Only *****************************************");
}

TEST(BoxScoreTeamSection, HeaderShowsTheStoredDateOfAFinishedGameAndTodayForARunningOne) {
  BoxTextFixture fixture;
  auto game = MakeBoxTextGame();
  game->tables.GameDateText = "09-27-2026  ";
  EXPECT_EQ(HeaderOf(*game, fixture.Settings()).substr(0, 11), "09-27-2026 ");
  // Clearing GameOver is enough to switch from the stored date to the one in the settings, even
  // though the stored date is still there.
  game->modes.GameOver = false;
  EXPECT_EQ(HeaderOf(*game, fixture.Settings()).substr(0, 11), "10-04-2026 ");
}

// The heading of the score by quarter: numbers ending in columns 34, 38 ...,
// "Tot" at column 54.
std::string PeriodHeading(int periods) {
  std::string line(30, ' ');
  // Each period takes four columns, so the number q ends in column 30 + 4q.
  for (int q = 1; q <= periods; ++q) line += "   " + std::to_string(q);
  // With four periods 54 - 31 - 16 leaves 7 blanks, and 30 + 16 + 7 = 53 characters stand before
  // "Tot". The count must not pass 5: at 6 it would be negative, and the cast would turn it into a
  // huge length.
  return line + std::string(static_cast<std::size_t>(54 - 31 - 4 * periods), ' ') + "Tot";
}

TEST(BoxScoreTeamSection, PeriodColumns) {
  struct Case {
    const char* what;
    int quarter;
    double possession;
    int overtimePoints;
    int periods;
  };
  // A fifth column needs points scored in it: the quarter number alone, or possession beyond 3600
  // seconds, does not add one.
  const Case cases[] = {
      {"second quarter", 2, 900, 0, 2},
      {"after four quarters", 5, 3600, 0, 4},
      {"scoreless overtime", 6, 4200, 0, 4},
      {"overtime score", 6, 4200, 3, 5},
  };
  for (const Case& c : cases) {
    BoxTextFixture fixture;
    auto game = MakeBoxTextGame();
    game->situation.Quarter = c.quarter;
    // Splitting the time in two halves makes the sides' possession add up to the case's figure.
    game->tables.TimeOfPossession = {0, c.possession / 2, c.possession / 2};
    game->tables.QuarterScores[2][5] = c.overtimePoints;
    EXPECT_EQ(TeamSectionLines(*game, fixture.Settings())[2], PeriodHeading(c.periods)) << c.what;
  }
}

TEST(BoxScoreTeamSection, SideLabels) {
  BoxTextFixture fixture;
  auto game = MakeBoxTextGame();
  // A city that is itself a year's number gets three blanks and no "1985" before it. The label is
  // filled to 30 characters: 14 and 16 here, 19 and 11 for the home side.
  game->Side(1).team.city = "49ers";
  game->Side(2).team.tied = 1;
  const std::string quarters = "   7   7   0   7" + std::string(6, ' ') + "  21";
  const std::string homeQuarters = "   3   0   7   7" + std::string(6, ' ') + "  17";
  auto lines = TeamSectionLines(*game, fixture.Settings());
  EXPECT_EQ(lines[3], "   49ers (0-0)" + std::string(16, ' ') + quarters);
  EXPECT_EQ(lines[4], "1985 Homers (2-1-1)" + std::string(11, ' ') + homeQuarters);
  game->situation.GameType = GameTypeCode::Exhibition;
  // An exhibition drops the won-lost record, and the fill grows to 19 so that the scores keep
  // their columns.
  EXPECT_EQ(TeamSectionLines(*game, fixture.Settings())[4], "1985 Homers" + std::string(19, ' ') + homeQuarters);
}

TEST(BoxScoreTeamSection, NoScoringLeavesTheHeadingWithTheEmptyEntrysFilmNumber) {
  BoxTextFixture fixture;
  auto game = MakeBoxTextGame();
  // A count of 1 stands for no scores at all, as entry 0 is the empty one.
  game->tables.ScoringSummaryCount = 1;
  game->tables.ScoringSummaryLines = {""};
  game->tables.ScoringPlayFilmIndex = {0};
  const auto lines = TeamSectionLines(*game, fixture.Settings());
  // The 15 letters and 94 blanks put the film number in column 110, on the heading's own line.
  EXPECT_EQ(lines[6], "Scoring Summary" + std::string(94, ' ') + "0");
  EXPECT_EQ(lines[7], "");
  EXPECT_EQ(lines[8], "Drive Summary");
}

TEST(BoxScoreTeamSection, SettlesTalliesAndRoundsPossession) {
  BoxTextFixture fixture;
  auto game = MakeBoxTextGame();
  // 1805.6 rounds up to 1806 seconds, or 30:06, and 1794.4 rounds down to 1794, or 29:54, so the
  // two still make 3600.
  game->tables.TimeOfPossession = {0, 1805.6, 1794.4};
  const auto lines = TeamSectionLines(*game, fixture.Settings());
  EXPECT_TRUE(HasLine(lines, "Time" + std::string(13, ' ') + "30:06" + std::string(6, ' ') + "29:54"));
  EXPECT_TRUE(HasLine(lines, kFourthDownRow));
  EXPECT_TRUE(HasLine(lines, kNetOffenseRow));
  // The rounded times, the conversions and the net offense are stored in the game as well as
  // printed, so whatever reads the tables after this writer sees the settled values.
  EXPECT_EQ(game->tables.TimeOfPossession[1], 1806);
  EXPECT_EQ(game->tables.TimeOfPossession[2], 1794);
  EXPECT_EQ(game->tables.FourthDownConversions[1], 2);
  EXPECT_EQ(game->tables.TeamNetOffense[1], 305);
}

TEST(BoxScoreTeamSection, InjuryReportColumns) {
  BoxTextFixture fixture;
  auto game = MakeBoxTextGame();
  game->tables.InjuryNotes[2].clear();
  auto lines = TeamSectionLines(*game, fixture.Settings());
  // The visitor's note is filled to 44 characters even with no home note beside it: 11 letters and
  // 33 blanks.
  EXPECT_TRUE(HasLine(lines, "Hale, ankle" + std::string(33, ' ')));

  game->tables.InjuryNotes[1].clear();
  game->tables.InjuryNotes[2] = {"Dunmore, hamstring"};
  lines = TeamSectionLines(*game, fixture.Settings());
  const auto report = std::find(lines.begin(), lines.end(), "Injury Report");
  ASSERT_NE(report, lines.end());
  // With only the home side hurt, its note moves to the left edge and gets no fill.
  EXPECT_EQ(report[1], "Dunmore, hamstring");

  game->tables.InjuryNotes[2].clear();
  EXPECT_FALSE(HasLine(TeamSectionLines(*game, fixture.Settings()), "Injury Report"));
}

TEST(BoxScoreTeamSection, OptionsLeaveTheirPartsOut) {
  BoxTextFixture fixture;
  fixture.setup.DriveSummaryInBox = 0;
  fixture.setup.ExpandedTeamTotals = 0;
  fixture.setup.PlayersNotAvailableInBox = 0;
  fixture.setup.NonScoringHighlightsInBox = 0;
  auto game = MakeBoxTextGame();
  const auto lines = TeamSectionLines(*game, fixture.Settings());
  for (const char* part : {"Drive Summary", "Highlights", "Not Available Due To Injury:"})
    EXPECT_FALSE(HasLine(lines, part)) << part;
  // Looked for by prefix, since HasLine would miss a row that has more text after the word.
  EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("Blitzers"); }));
  // The injury report is tied to none of the four switches and has to stay.
  EXPECT_TRUE(HasLine(lines, "Injury Report"));
}

TEST(BoxScoreTeamSection, CompactStopsAfterNetOffense) {
  BoxTextFixture fixture;
  auto game = MakeBoxTextGame();
  const auto lines = TeamSectionLines(*game, fixture.Settings(true));
  EXPECT_EQ(lines.front(), PeriodHeading(4));
  // Compact form drops the date header at the top and everything after net offense at the bottom,
  // so the first and last lines mark both cuts.
  EXPECT_EQ(lines.back(), kNetOffenseRow);
  EXPECT_FALSE(HasLine(lines, "Drive Summary"));
}

TEST(BoxScorePlayLog, StopsAtANegativeClockAndClosesOnlyAFinishedGame) {
  auto game = MakeBoxTextGame();
  game->modes.GameOver = false;
  std::string log = PlayLog(*game);
  EXPECT_FALSE(log.ends_with("Game\r\n"));
  // A running game's log has four lines, and none of them is the closing "Game".
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 4);

  game = MakeBoxTextGame();
  // The log ends at a row with a negative time. That leaves two lines, and the closing line is
  // missing although this game is finished.
  game->log.Row(4).SetColumn(DriveGridColumn::Time, "-1:00");
  log = PlayLog(*game);
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2);
  EXPECT_FALSE(log.ends_with("Game\r\n"));
}

TEST(BoxScoreText, BoxFileStoresTheTextAndTheDateItsHeaderShows) {
  test::TempFolder folder;
  BoxTextFixture fixture;
  auto game = MakeBoxTextGame();
  game->modes.GameOver = false;
  BoxScoreInputs inputs = test::BoxScoreTestInputs();
  // Set to a date other than the header's, so that the checks at the end can tell which one was
  // stored in the game.
  inputs.dateText = "01-01-2000";
  WriteBoxScoreFileWithText(folder.Path(), "TempBoxFile", *game, fixture.Settings(), inputs);
  const auto image = ReadWholeFile(folder / "TempBoxFile", test::kAnyTestFileLength);
  ASSERT_TRUE(image);
  const std::vector<std::string> stored = ReadBoxTextLines(*image);
  // The text is built again from a second game in the same starting state, because writing the
  // file has already changed the first.
  auto again = MakeBoxTextGame();
  again->modes.GameOver = false;
  std::vector<std::string> text = BuildBoxTextLines(*again, fixture.Settings());
  // A running game has no closing "Game" line, so the reader goes on over
  // the empty lines after the text; each line is stored cut at 100.
  ASSERT_GE(stored.size(), text.size());
  for (std::size_t n = 0; n < stored.size(); ++n) {
    std::string line = n < text.size() ? text[n] : "";
    // Brings the expected line to the stored width by padding or cutting it; the blanks on the
    // right are then trimmed, as the reader returns lines without them. Past the end of the text
    // the expected line is empty.
    line.resize(kBoxTextLineWidth, ' ');
    EXPECT_EQ(stored[n], std::string(TrimRightBlanks(line))) << "line " << n + 1;
  }
  EXPECT_EQ(game->tables.GameDateText, "10-04-2026");
  EXPECT_TRUE(stored.front().starts_with("10-04-2026 Lakeside Field"));
  EXPECT_TRUE(HasLine(stored, "Starting Lineups"));
}

}  // namespace
}  // namespace fb
