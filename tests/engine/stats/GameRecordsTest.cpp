#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Game.h"
#include "engine/PlayLog.h"
#include "engine/stats/GameRecords.h"
#include "engine/stats/StatsFixture.h"
#include "postgame/BoxScoreFile.h"
#include "store/League.h"

namespace fb {
namespace {

// Five plays gaining 38 yards from the offence's own 20.
void PlayDrive(Game& g) {
  for (int yards : {4, 10, -2, 20, 6}) {
    g.result.PlayYards = yards;
    CountDrivePlay(g);
  }
}

TEST(DriveChart, WorkedExampleCompletedByAPunt) {
  auto game = test::MakeStatsGame();
  Game& g = *game;
  PlayDrive(g);
  ASSERT_EQ(g.tables.DriveChartCount, 1);
  EXPECT_EQ(DriveChartLines(g)[0], " 1 Rivertown       ABC 20  5 plays  38 yards ");

  g.flow.DriveSeconds = 155;
  EndDrive(g, "Punt");
  const std::string line = g.tables.DriveChartLines[0];
  EXPECT_EQ(line.size(), 88u);
  EXPECT_EQ(line, " 1 Rivertown       ABC 20  5 plays  38 yards  2:35   Punt" + std::string(31, ' '));
  EXPECT_EQ(g.situation.DrivePlays, 0);
  EXPECT_EQ(g.flow.DriveYards, 0);
  EXPECT_EQ(g.tables.DriveChartFilmIndex[0], 1);
}

// The completion reads the line it rewrites: each piece is cut or padded to
// its width, whatever it held.
TEST(DriveChart, ACompletedLineCutsAndPadsEachPiece) {
  struct Case {
    std::string line, time, result, expected;
  };
  const std::string longLine(50, 'L');
  const Case cases[] = {
      {"", "", "", std::string(88, ' ')},
      {longLine, " 12:345678", std::string(40, 'R'),
       std::string(44, 'L') + " " + " 12:345" + " " + std::string(35, 'R')},
      {"short", " 0:07", "Touchdown",
       "short" + std::string(39, ' ') + "  0:07  " + " Touchdown" + std::string(26, ' ')},
  };
  for (const Case& c : cases) {
    std::string line = c.line;
    WriteCompletedDriveLine(line, c.time, c.result);
    EXPECT_EQ(line, c.expected) << c.line;
  }
}

TEST(DriveChart, ADriveOfNoSecondsShowsItsOwnTime) {
  auto game = test::MakeStatsGame();
  Game& g = *game;
  g.flow.DriveSeconds = 155;
  PlayDrive(g);
  EndDrive(g, "Punt");

  g.flow.DriveSeconds = 0;
  g.situation.BallSpot = 50;
  g.result.PlayYards = 0;
  CountDrivePlay(g);
  EndDrive(g, "End Half");
  ASSERT_EQ(g.tables.DriveChartCount, 2);
  EXPECT_EQ(g.tables.DriveChartLines[1].substr(19, 6), "    50");
  EXPECT_EQ(g.tables.DriveChartLines[1].substr(44, 15), "  0:00   End Ha");

  // A drive as long as one before it shows its time again.
  g.flow.DriveSeconds = 155;
  CountDrivePlay(g);
  EndDrive(g, "Punt");
  ASSERT_EQ(g.tables.DriveChartCount, 3);
  EXPECT_EQ(g.tables.DriveChartLines[2].substr(44, 12), "  2:35   Pun");
}

TEST(DriveChart, StartSpotInTheOpponentsHalfAndTheLastLineReused) {
  auto game = test::MakeStatsGame();
  Game& g = *game;
  g.situation.BallSpot = 35;
  g.tables.DriveChartCount = 50;
  g.situation.FilmPlayCount = 7;
  g.result.PlayYards = 3;
  CountDrivePlay(g);
  EXPECT_EQ(g.tables.DriveChartCount, 50);
  EXPECT_EQ(g.tables.DriveChartLines.size(), 50u);
  EXPECT_EQ(DriveChartLines(g)[49].substr(19, 6), "XYZ 35");
  EXPECT_EQ(g.tables.DriveChartFilmIndex[49], 7);
}

// The open line's fields keep their widths whatever they hold: a long name
// is cut, a figure wider than its place pushes the rest along.
TEST(DriveChart, TheOpenLineKeepsItsWidthsOrOverrunsThem) {
  auto game = test::MakeStatsGame();
  Game& g = *game;
  g.Offense().team.city = "Abcdefghijklmnopqrs";
  g.situation.Quarter = 12;
  g.situation.BallSpot = 50;
  g.result.PlayYards = -3;
  CountDrivePlay(g);
  EXPECT_EQ(DriveChartLines(g)[0], " 12 Abcdefghijklmno     50  1 plays  -3 yards ");

  g.situation.DrivePlays = 99;
  g.result.PlayYards = 1003;
  CountDrivePlay(g);
  EXPECT_EQ(DriveChartLines(g)[0], " 12 Abcdefghijklmno     50 100 plays 1000 yards ");
}

// The name and the start spot are laid in blocks cut to their sizes: a name
// of any length, and a spot shorter than its field, show as fitted.
TEST(DriveChart, TheOpenLineFitsANameOfAnyLength) {
  for (std::size_t size = 0; size <= 16; ++size) {
    auto game = test::MakeStatsGame();
    Game& g = *game;
    const std::string name = std::string("Abcdefghijklmnopq").substr(0, size);
    g.Offense().team.city = name;
    g.situation.BallSpot = 95;
    g.result.PlayYards = 2;
    CountDrivePlay(g);
    EXPECT_EQ(DriveChartLines(g)[0], " 1 " + FitText(name, 15) + " ABC 5   1 plays   2 yards ") << size;
  }
}

// The open line is written only when read: whatever reads or completes it
// while nobody has asked for it finds what the drive's last play showed.
TEST(DriveChart, TheOpenLineIsWrittenForEveryReader) {
  const std::string open = " 1 Rivertown       ABC 20  5 plays  38 yards ";
  struct Case {
    const char* name;
    std::function<void(Game&)> read;
    std::string expected;
  };
  const Case cases[] = {
      {"the drive's end", [](Game& g) { EndDrive(g, "Punt"); }, open + " 0:00   Punt" + std::string(31, ' ')},
      {"the next drive's opening, the drive having no end",
       [](Game& g) {
         g.situation.DrivePlays = 0;
         g.situation.OffenseSide = 2;
         CountDrivePlay(g);
       },
       open},
      {"the box score's tallies", [](Game& g) { SettleBoxTallies(g); }, open},
  };
  for (const Case& c : cases) {
    auto game = test::MakeStatsGame();
    Game& g = *game;
    PlayDrive(g);
    c.read(g);
    ASSERT_GE(g.tables.DriveChartLines.size(), 1u) << c.name;
    EXPECT_EQ(g.tables.DriveChartLines[0], c.expected) << c.name;
  }
}

TEST(GameTexts, ClockAndScoreTexts) {
  auto game = test::MakeStatsGame();
  Game& g = *game;
  g.situation.Quarter = 2;
  g.situation.ClockSeconds = 12 * 60 + 34;
  EXPECT_EQ(RebuildClockText(g), "2 12:34  ");
  g.situation.ClockSeconds = 125;
  EXPECT_EQ(RebuildClockText(g), "2  2:05  ");
  // The clock's field holds six: a longer time pushes the blanks out, and a
  // clock run below zero keeps the formatted text.
  for (const auto& [seconds, text] : {std::pair<int, std::string_view>{0, "2  0:00  "}, {6000, "2100:00  "},
                                      {100 * 60 + 5, "2100:05  "}, {-5, "2  0:-5  "}}) {
    g.situation.ClockSeconds = seconds;
    EXPECT_EQ(RebuildClockText(g), text) << seconds;
  }
  g.situation.ClockSeconds = 125;
  EXPECT_EQ(HighlightPrefix(g, 1), "2  2:05  ABC ");
  g.situation.Score[1] = 7;
  g.situation.Score[2] = 3;
  EXPECT_EQ(ScoreText(g), " 7-3");
  g.situation.Score[1] = 14;
  g.situation.Score[2] = 10;
  EXPECT_EQ(ScoreText(g), "14-10");
}

// A booked play only notes its clock: the safety after it shows that clock,
// not the one the clock has run to since, while a text a kick set since, or
// a clock rebuilt since, stands, and a game with no booked play shows none.
TEST(GameTexts, TheSafetyLineShowsTheClockOfTheLastWriter) {
  const auto league = std::make_unique<League>();
  struct Case {
    const char* name;
    bool booked;
    std::function<void(Game&)> since;
    std::string_view clock;
  };
  const Case cases[] = {
      {"booked play", true, [](Game&) {}, "2  2:05  "},
      {"kick text since", true, [](Game& g) { g.tables.ClockText = " 2:01"; }, " 2:01"},
      {"rebuilt since", true, [](Game& g) { RebuildClockText(g); }, "2  1:58  "},
      {"nothing booked", false, [](Game&) {}, ""},
  };
  for (const Case& c : cases) {
    auto game = test::MakeStatsGame();
    Game& g = *game;
    g.situation.Quarter = 2;
    g.situation.ClockSeconds = 125;
    if (c.booked) NoteBookedClock(g);
    g.situation.ClockSeconds = 118;
    c.since(g);
    AddSafetyLine(g, *league, 2, 0);
    EXPECT_EQ(g.tables.ScoringSummaryLines.back().substr(0, c.clock.size() + 23),
              std::string(c.clock) + "Lakeside        Safety ")
        << c.name;
  }
}

// An addition follows the column's text without its trailing blanks, and
// what runs past the column's 25 characters is dropped.
TEST(GameTexts, ResultColumnAdditionsStayInTheColumn) {
  auto game = test::MakeStatsGame();
  Game& g = *game;
  const auto column = [&g] {
    return std::string(g.log.Row(g.situation.DriveGridRowCount).Column(DriveGridColumn::ResultText));
  };
  AppendResultColumn(g, "/ob");
  EXPECT_EQ(column(), "/ob" + std::string(22, ' '));
  SetResultColumn(g, "ABC R-Smith  7");
  AppendResultColumn(g, "/TD");
  EXPECT_EQ(column(), "ABC R-Smith  7/TD" + std::string(8, ' '));
  AppendResultColumn(g, "/F-Longlastname");
  EXPECT_EQ(column(), "ABC R-Smith  7/TD/F-Longl");
  AppendResultColumn(g, "/ob");
  EXPECT_EQ(column(), "ABC R-Smith  7/TD/F-Longl");
}

// The figures' short way for 0..99 writes what the library's conversion
// writes, at its edges, in a room just big enough and one too small.
TEST(GameTexts, FiguresReadAsTheLibraryWritesThem) {
  for (const int value :
       {0, 9, 10, 99, 100, 12345, -1, -99, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
    char expected[16];
    const auto expectedEnd = std::to_chars(expected, expected + sizeof expected, value).ptr;
    const auto size = static_cast<std::size_t>(expectedEnd - expected);
    for (const std::size_t room : {sizeof expected, size, size - 1}) {
      char written[16];
      const char* end = WriteFigure(written, written + room, value);
      if (room < size) {
        EXPECT_EQ(end, written + room) << value;
      } else {
        EXPECT_EQ(std::string_view(written, static_cast<std::size_t>(end - written)), std::string_view(expected, size))
            << value << " in " << room;
      }
    }
  }
}

// A number and a time as the play texts show them: a blank stands for the
// sign of a figure of 0 or more, the full range included.
TEST(GameTexts, NumberAndTimeTexts) {
  struct Case {
    int value;
    const char* number;
    const char* time;
  };
  const Case cases[] = {
      {0, " 0", " 0:00"},
      {7, " 7", " 0:07"},
      {754, " 754", " 12:34"},
      {-3, "-3", " 0:-3"},
      {-125, "-125", "-2:-5"},
      {2147483647, " 2147483647", " 35791394:07"},
      {-2147483647 - 1, "-2147483648", "-35791394:-8"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumberText(c.value), c.number) << c.value;
    EXPECT_EQ(TimeText(c.value), c.time) << c.value;
  }
}

// The drive's time text follows its clock play by play, whatever width the
// last text had: one written over in place must read as one written afresh.
TEST(GameTexts, DriveTimeTextFollowsTheDriveClock) {
  auto game = test::MakeStatsGame();
  Game& g = *game;
  const int seconds[] = {0, 7, 75, 599, 600, 754, 61, -4, 3599, 3600, 59};
  for (const int s : seconds) {
    g.flow.DriveSeconds = s;
    RebuildDriveTimeText(g);
    EXPECT_EQ(g.tables.DriveStartText, TimeText(std::max(s, 0))) << s;
  }
}

TEST(GameTexts, HighlightsPastTheLastReplaceIt) {
  auto game = test::MakeStatsGame();
  Game& g = *game;
  for (int n = 1; n <= 51; ++n) {
    g.situation.FilmPlayCount = n;
    AddHighlight(g, "play " + std::to_string(n));
  }
  EXPECT_EQ(g.tables.HighlightCount, 50);
  ASSERT_EQ(g.tables.HighlightPlays.size(), 50u);
  EXPECT_EQ(g.tables.HighlightPlays[48].text, "play 49");
  EXPECT_EQ(g.tables.HighlightPlays[49].text, "play 51");
  EXPECT_EQ(g.tables.HighlightPlays[49].film, 51);
}

TEST(GameTexts, EveryScoreStaysInMemory) {
  auto game = test::MakeStatsGame();
  Game& g = *game;
  for (int n = 1; n <= 40; ++n) AddScore(g, 1, 3, "score " + std::to_string(n));
  EXPECT_EQ(g.tables.ScoringSummaryCount, 41);
  ASSERT_EQ(g.tables.ScoringSummaryLines.size(), 41u);
  EXPECT_EQ(g.tables.ScoringSummaryLines[40], "score 40");
  EXPECT_EQ(g.situation.Score[1], 120);
}

}  // namespace
}  // namespace fb
