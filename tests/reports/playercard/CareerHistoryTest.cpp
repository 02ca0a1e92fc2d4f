// The history page: which encyclopedia seasons are the player's, their
// figures beside his current season, the career totals row, the ratings by
// season, and where the encyclopedia may be read from.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "reports/playercard/CareerHistoryFixture.h"

namespace fb {
namespace {

using test::CareerPlayer;
using test::Column;
using test::HistoryDesk;

// The figures go into the real season alone. The club is the text the history shows beside an
// encyclopedia season, whereas the current season's club comes from the league's abbreviations.
PlayerBlock Runner(std::string_view name, int year, int age, int attempts, int yards, int longest,
                   std::string_view club) {
  PlayerBlock block = CareerPlayer(name, year, age);
  block.realSeason.rushingAttempts = static_cast<std::int16_t>(attempts);
  block.realSeason.rushingYards = static_cast<std::int16_t>(yards);
  block.realSeason.longestRun = static_cast<std::int16_t>(longest);
  block.ratings.currentTeam = std::string(club);
  return block;
}

// The desk's own player is 30 in 1990, so born in 1960, and the records are judged against that:
// 1987 - 27 and 1985 - 25 also give 1960, while 1988 - 25 gives 1963. The file is deliberately out
// of year order, 1987 before 1985, so that the sorting shows.
struct NamesakeDesk : HistoryDesk {
  NamesakeDesk() {
    PlayerBlock deleted = Runner("Smith,John", 1986, 26, 70, 70, 7, "DEL");
    // Name, age and games all fit here (1986 - 26 = 1960), so team number 0 is the one thing that
    // keeps this record out.
    deleted.player.teamNumber = 0;
    PlayerBlock unplayed = Runner("Smith,John", 1984, 24, 30, 30, 3, "NOG");
    // Again everything else fits; a season without games is not listed.
    unplayed.realSeason.games = 0;
    WriteEncyclopedia({
        Runner("Smith,John", 1987, 27, 100, 400, 45, "OLD"),
        Runner("SMITH,JOHN", 1985, 25, 50, 150, 9, "OLD"),
        Runner("Smith,John", 1988, 25, 10, 20, 6, "NEW"),  // born three years later
        Runner("Smith,John", 1989, 0, 5, 5, 3, "OLD"),     // no age: not told apart
        Runner("Smith,John", 1992, 32, 8, 8, 2, "OLD"),    // after his current season
        Runner("Smith,John", 1915, 25, 9, 9, 9, "EAR"),    // before 1920
        Runner("Smith,John", 1990, 30, 1, 1, 1, "CUR"),    // his current season
        deleted,
        unplayed,
        Runner("Jones,Bob", 1986, 26, 60, 60, 6, "OTH"),
    });
    // Row 0 is the "Real" row, from which the current season's figures are taken: 20 carries for
    // 80 yards, the longest 15.
    statGrids[0].rows[0] = {"Real", "20", "80", "4.0", "1", "3", "15", "1"};
  }
};

TEST(CareerHistoryTest, AllSeasonsListEveryNamesakeInYearOrderBeforeTheCurrentSeason) {
  NamesakeDesk desk;
  const CareerHistory history = desk.Build();

  EXPECT_EQ(history.recordsFound, "Records Found: 5");
  const TextGrid& rushing = history.grids[0];
  // The encyclopedia's seasons are sorted among themselves, then the current one follows whatever
  // its year, which is why 1990 stands after 1992. The totals row has no year. The second
  // spelling, in capitals, is found too, as 1985.
  EXPECT_EQ(Column(rushing, 0), (std::vector<std::string>{"1985 ", "1987 ", "1988 ", "1989 ", "1992 ", "1990 ", ""}));
  EXPECT_EQ(Column(rushing, 1), (std::vector<std::string>{"OLD", "OLD", "NEW", "OLD", "OLD", "FXC", "Tot"}));
  // Encyclopedia figures are formatted from numbers and padded on the left, while the current
  // season's cells below are the page's texts unchanged, hence " 100" here and "20" there.
  EXPECT_EQ(rushing.rows[1],
            (std::vector<std::string>{"1987 ", "OLD", " 100", " 400", "4.0", " 0", " 0", " 45", " 0"}));
  EXPECT_EQ(rushing.rows[5], (std::vector<std::string>{"1990 ", "FXC", "20", "80", "4.0", "1", "3", "15", "1"}));
}

TEST(CareerHistoryTest, PreviousSeasonsDropLaterSeasonsAndNamesakesBornApart) {
  NamesakeDesk desk;
  // With this choice 1992 falls out as later than 1990, and 1988 because its player was born in
  // 1963. 1989 stays: an age of 0 gives no birth year to compare.
  desk.options.previousSeasonsOnly = true;
  const CareerHistory history = desk.Build();

  EXPECT_EQ(history.seasonsFound, 3);
  EXPECT_EQ(history.recordsFound, "Records Found: 3");
  const TextGrid& rushing = history.grids[0];
  // The totals below cover just these four seasons: 635 yards over 175 carries is 3.63, shown as
  // 3.6. Compared as texts, the 9 of 1985 would have beaten the 45 of 1987.
  EXPECT_EQ(Column(rushing, 0), (std::vector<std::string>{"1985 ", "1987 ", "1989 ", "1990 ", ""}));
  // 50 + 100 + 5 + 20 carries for 150 + 400 + 5 + 80 yards; the longest run
  // is the largest of the seasons' as a number, not as a text.
  EXPECT_EQ(rushing.rows.back(), (std::vector<std::string>{"", "Tot", "175", "635", "3.6", "1", "3", "45", "1"}));
  // Every grid holds the same seasons, the totals row last.
  for (const int number : kHistoryFigureGrids) {
    const TextGrid& grid = history.grids[static_cast<std::size_t>(number)];
    EXPECT_EQ(Column(grid, 0), Column(rushing, 0)) << "grid " << number;
    EXPECT_EQ(grid.rows.back()[1], "Tot") << "grid " << number;
  }
}

TEST(CareerHistoryTest, TheTotalsRowRecomputesRatesFromTheTotals) {
  PlayerBlock kicker = CareerPlayer("Boot,Al", 1990, 30);
  // The page's row holds averages, not the yards behind them, so the sums must come from the
  // player's block. They agree with the row set below: 180 / 5 attempts is 36.0 and 130 / 4 made
  // is 32.5.
  kicker.depth.fieldGoalAttemptYards[kSeasonElement] = 180;
  kicker.depth.fieldGoalMadeYards[kSeasonElement] = 130;
  // The same holds for the long kicks: the row says only 50.0, and the totals need the 1 of 2
  // behind it.
  kicker.replaySeason.fieldGoalsAttempted40Plus = 2;
  kicker.replaySeason.fieldGoalsMade40Plus = 1;
  HistoryDesk desk(kicker);
  desk.options.source = StatsKindCode::ReplaySeason;
  // Row 1 is the "Replay" row, the one the chosen source reads. Its 21 points are 9 extra points
  // and 4 field goals at three points.
  desk.statGrids[6].rows[1] = {"Replay", "9", "10", "90.0", "4", "5", "80.0", "36.0", "32.5",
                               "50.0",   "",  "48", "21",   "",  "",  "",     "",     ""};

  PlayerBlock season = CareerPlayer("Boot,Al", 1988, 28);
  // CareerPlayer gives games to the real season alone; without this line the replay history would
  // not list 1988.
  season.replaySeason.games = 16;
  season.replaySeason.extraPointsAttempted = 20;
  season.replaySeason.extraPointsMade = 20;
  season.replaySeason.fieldGoalsAttempted = 10;
  season.replaySeason.fieldGoalsMade = 6;
  season.replaySeason.fieldGoalsAttempted40Plus = 4;
  season.replaySeason.fieldGoalsMade40Plus = 2;
  // Shorter than the current season's 48 but greater as a text, so a comparison of texts would put
  // 9 into the totals row.
  season.replaySeason.longestFieldGoal = 9;
  season.depth.fieldGoalAttemptYards[kSeasonElement] = 350;
  season.depth.fieldGoalMadeYards[kSeasonElement] = 190;
  desk.WriteEncyclopedia({season});

  const CareerHistory history = desk.Build();
  const TextGrid& kicking = history.grids[6];
  ASSERT_EQ(kicking.rows.size(), 3u);
  // The season's own rates: 350 / 10 is 35.0, 190 / 6 is 31.67 and shows as 31.7, 2 of 4 is 50.0,
  // and 20 + 3 * 6 makes 38 points. No kick from fifty yards was tried, so that cell is blank.
  EXPECT_EQ(kicking.rows[0], (std::vector<std::string>{"1988 ", "", " 20", " 20", "100.0", " 6", " 10", "60.0", "35.0",
                                                       "31.7", "50.0", "", " 9", " 38", "", "", "", "", ""}));
  // 29 of 30 extra points, 10 of 15 field goals; (350 + 180) / 15 and
  // (190 + 130) / 10; 3 of 6 from forty yards on.
  EXPECT_EQ(kicking.rows[2], (std::vector<std::string>{"", "Tot", "29", "30", "96.7", "10", "15", "66.7", "35.3",
                                                       "32.0", "50.0", "", "48", "59", "", "", "", "", ""}));
}

TEST(CareerHistoryTest, TotalsOfAPasserWithoutCompletionsAndADefenderWithoutReturnYards) {
  HistoryDesk desk;
  PlayerBlock season = CareerPlayer("Smith,John", 1988, 28);
  season.realSeason.passAttempts = 10;
  season.realSeason.tackles = 3;
  season.realSeason.interceptions = 2;
  desk.WriteEncyclopedia({season});

  const CareerHistory history = desk.Build();
  // The club column shifts the figures one place to the right of the statistics grid, so attempts
  // stand at 2, completions at 3, the average at 6 and the rating at 15.
  const auto& passingTotals = history.grids[2].rows.back();
  EXPECT_EQ(passingTotals[2], "10");
  // A total of zero is left blank, while a rate that has attempts to divide by shows 0.0.
  EXPECT_EQ(passingTotals[3], "");
  EXPECT_EQ(passingTotals[6], "0.0");
  // The passer rating of ten attempts with no completion, yard, touchdown or interception: the
  // interception term alone counts, and 2.375 / 6 * 100 is 39.58.
  EXPECT_EQ(passingTotals[15], "39.6");
  // No carries at all: the rushing totals row holds its label alone.
  EXPECT_EQ(history.grids[0].rows.back(), (std::vector<std::string>{"", "Tot", "", "", "", "", "", "", ""}));
  const TextGrid& defense = history.grids[7];
  // Interceptions stand at 16, their yards at 17 and the average at 18. Two interceptions for no
  // yards give a true average of 0.0.
  EXPECT_EQ(defense.rows[0][17], " 0");
  EXPECT_EQ(defense.rows[0][18], "0.0");
  EXPECT_EQ(defense.rows.back()[16], "2");
  EXPECT_EQ(defense.rows.back()[18], "0.0");

  // Without an interception there is nothing to divide by, so the average in the totals row is
  // blank instead of 0.0.
  season.realSeason.interceptions = 0;
  desk.WriteEncyclopedia({season});
  EXPECT_EQ(desk.Build().grids[7].rows.back()[18], "");
}

TEST(CareerHistoryTest, ReplayHistoryListsReplayedSeasonsWithTheirCounters) {
  PlayerBlock shown = CareerPlayer("Smith,John", 1990, 30);
  // The statistics grid has no column for defensive plays, so the current season's share of the
  // blitz rate's divisor must come from his block.
  shown.depth.defensivePlays[kSeasonElement] = 300;
  HistoryDesk desk(shown);
  desk.options.source = StatsKindCode::ReplaySeason;

  // He played this season in reality only. Its replay games are zero, so a replay history skips it
  // despite the 50 tackles.
  PlayerBlock realOnly = CareerPlayer("Smith,John", 1986, 26);
  realOnly.realSeason.tackles = 50;
  PlayerBlock replayed = CareerPlayer("Smith,John", 1987, 27);
  replayed.replaySeason.games = 12;
  replayed.replaySeason.tackles = 30;
  replayed.depth.blitzes[kSeasonElement] = 5;
  // Divides the blitzes: 5 / 200 is the 2.5 percent expected in this season's row.
  replayed.depth.defensivePlays[kSeasonElement] = 200;
  // Two averages with separate sums and counts: 250 / 10 gives the 25.0 and 120 / 6 the 20.0 at
  // the end of the kicking row.
  replayed.depth.kickoffs[kSeasonElement] = 10;
  replayed.depth.kickoffFigure[kSeasonElement] = 4;
  replayed.depth.kickoffYardTotal[kSeasonElement] = 250;
  replayed.depth.kickoffsCounted[kSeasonElement] = 6;
  replayed.depth.kickoffDistance[kSeasonElement] = 120;
  PlayerBlock idleBlitzer = CareerPlayer("Smith,John", 1988, 28);
  idleBlitzer.replaySeason.games = 3;
  idleBlitzer.replaySeason.tackles = 1;
  idleBlitzer.depth.blitzes[kSeasonElement] = 2;
  desk.WriteEncyclopedia({realOnly, replayed, idleBlitzer});

  const CareerHistory history = desk.Build();
  EXPECT_EQ(history.recordsFound, "Records Found: 2");
  const TextGrid& defense = history.grids[7];
  EXPECT_EQ(Column(defense, 0), (std::vector<std::string>{"1987 ", "1988 ", "1990 ", ""}));
  EXPECT_EQ(defense.rows[0][9], " 5");
  EXPECT_EQ(defense.rows[0][10], "2.5");
  // Blitzes without a defensive play counted: a point and one zero.
  EXPECT_EQ(defense.rows[1][10], ".0");
  // 7 blitzes over 200 + 0 + 300 defensive plays.
  EXPECT_EQ(defense.rows.back()[9], "7");
  EXPECT_EQ(defense.rows.back()[10], "1.4");
  const TextGrid& kicking = history.grids[6];
  // The four kickoff columns start at 15, after the blank separator at 14.
  EXPECT_EQ(std::vector<std::string>(kicking.rows[0].begin() + 15, kicking.rows[0].end()),
            (std::vector<std::string>{" 10", " 4", "25.0", "20.0"}));
}

TEST(CareerHistoryTest, TheRatingsGridFollowsTheSeasonsWithPassDefenseUnderRush) {
  // Team number 0 on the player himself makes his current club "FA", although the side he is shown
  // from is still team 3.
  PlayerBlock shown = CareerPlayer("Smith,John", 1990, 30, 0);
  shown.ratings.runBlockRating = 7;
  shown.ratings.passBlockRating = 8;
  shown.ratings.passDefenseRating = 5;
  shown.depth.durabilityQualifier = 'e';
  shown.depth.durabilityRating = 7;
  HistoryDesk desk(shown);
  PlayerBlock later = CareerPlayer("Smith,John", 1989, 29);
  later.ratings.runBlockRating = 6;
  later.ratings.passBlockRating = 7;
  later.ratings.receivingRating = 11;
  later.ratings.passRushRating = 4;
  later.depth.durabilityQualifier = 'c';
  later.depth.durabilityRating = 4;
  PlayerBlock earlier = CareerPlayer("Smith,John", 1986, 26);
  earlier.depth.durabilityQualifier = 'd';
  earlier.depth.durabilityRating = 6;
  // Written with the later season first, so the expected order shows that the ratings are sorted
  // by year like the figures.
  desk.WriteEncyclopedia({later, earlier});

  const CareerHistory history = desk.Build();
  const TextGrid& ratings = history.grids[kHistoryRatingsGrid];
  ASSERT_EQ(ratings.rows.size(), 3u);
  EXPECT_EQ(ratings.rows[0][0], "1986 ");
  // The durability qualifier turns into a sign: 'd' leaves the 6 bare, 'c' puts a minus before the
  // 4 and 'e' a plus before the 7.
  EXPECT_EQ(ratings.rows[0][13], "6");
  // The third cell is the mean of the run and pass block ratings, with halves going to the even
  // number: 6.5 shows as 6 here, and 7.5 shows as 8 in the next row. A receiving rating of 11
  // shows as "10+".
  EXPECT_EQ(ratings.rows[1],
            (std::vector<std::string>{"1989 ", "", "6", "6", "7", "", "10+", "", "0", "0", "4", "0", "", "-4"}));
  EXPECT_EQ(ratings.rows[2],
            (std::vector<std::string>{"1990 ", "", "8", "7", "8", "", "0", "", "0", "0", "0", "5", "", "+7"}));
  // A player of no club.
  EXPECT_EQ(history.grids[0].rows[2][1], "FA");
}

TEST(CareerHistoryTest, HeadingsAndWidthsFollowTheStatisticsGrids) {
  HistoryDesk desk;
  const CareerHistory history = desk.Build();
  const TextGrid& rushing = history.grids[0];
  // Eight headings of the statistics grid and the added club column make nine; the defense grid
  // goes from 20 to 21 in the same way.
  ASSERT_EQ(rushing.columns.size(), 9u);
  EXPECT_EQ(rushing.columns[0].heading, "Rushing");
  EXPECT_EQ(rushing.columns[0].width, 1040);
  EXPECT_EQ(rushing.columns[1].heading, "");
  EXPECT_EQ(rushing.columns[1].width, 560);
  // The counts checked here get two trailing blanks and a wider column, while the average keeps
  // the heading and width of the statistics grid.
  EXPECT_EQ(rushing.columns[2].heading, "   Att  ");
  EXPECT_EQ(rushing.columns[2].width, 554);
  EXPECT_EQ(rushing.columns[3].heading, " Yds  ");
  EXPECT_EQ(rushing.columns[4].heading, "  Avg");
  EXPECT_EQ(rushing.columns[4].width, test::kStatFigureWidth);
  EXPECT_EQ(history.grids[2].columns[3].heading, "Cmp  ");
  EXPECT_EQ(history.grids[7].columns.size(), 21u);
  // A grid without headings stays empty; it does not gain a year or club column.
  EXPECT_TRUE(history.grids[9].columns.empty());
  const TextGrid& ratings = history.grids[kHistoryRatingsGrid];
  ASSERT_EQ(ratings.columns.size(), 14u);
  EXPECT_EQ(ratings.columns[0].width, test::kStatTitleWidth);
  EXPECT_EQ(ratings.columns[11].heading, " Rush");
  EXPECT_EQ(ratings.columns[11].width, 515);
}

struct NameCase {
  const char* encName;
  // The seasons expected, and at the same time the switch for writing a file inside the data root.
  int seasons;
};

TEST(CareerHistoryTest, TheEncyclopediaIsReadOnlyInsideTheDataRoot) {
  // The first name climbs out of the data root and is refused. The last one carries a foreign
  // folder, of which only the file name is used, so it is looked up inside the data root and
  // found.
  for (const NameCase& c : {NameCase{"../Fixture Enc", 0}, NameCase{"", 0}, NameCase{"   ", 0},
                            NameCase{"Not There", 0}, NameCase{"C:\\Old\\Fixture Enc", 1}}) {
    HistoryDesk desk;
    // The data root lies one level below the temporary folder, so "../Fixture Enc" names a file
    // that really exists. Zero seasons then mean that it was refused, not that it was missing.
    const std::filesystem::path root = desk.root.Path() / "data";
    std::filesystem::create_directories(root);
    desk.program->DataRootFolder = root;
    desk.program->setup.record.EncName[0] = c.encName;
    // Beside the data root always, inside it only where the name is found.
    desk.WriteEncyclopedia({CareerPlayer("Smith,John", 1980, 20)});
    if (c.seasons > 0)
      ReplaceFileAtomically(root / "Fixture Enc",
                            HistoryDesk::EncyclopediaBytes({CareerPlayer("Smith,John", 1981, 21)}));

    const CareerHistory history = desk.Build();
    EXPECT_EQ(history.seasonsFound, c.seasons) << c.encName;
    EXPECT_EQ(history.recordsFound, "Records Found: " + std::to_string(c.seasons)) << c.encName;
    // The current season and the totals row stand there even when no encyclopedia can be read.
    EXPECT_EQ(history.grids[0].rows.size(), static_cast<std::size_t>(c.seasons) + 2) << c.encName;
    // An encyclopedia that cannot be used is passed over without putting a message to the user.
    EXPECT_TRUE(desk.prompt.History().empty()) << c.encName;
  }
}

TEST(CareerHistoryTest, TheNameIndexIsReadAgainOnlyWhenTheFileChanges) {
  HistoryDesk desk;
  desk.WriteEncyclopedia({CareerPlayer("Smith,John", 1980, 20)});
  EXPECT_EQ(desk.Build().seasonsFound, 1);
  // The second build finds the same seasons from the index kept in the desk, so the count of reads
  // stays at 1.
  EXPECT_EQ(desk.Build().seasonsFound, 1);
  EXPECT_EQ(desk.index.Reads(), 1);

  // The rewritten file is also longer by one block; the index has to notice and pick up the added
  // season.
  desk.WriteEncyclopedia({CareerPlayer("Smith,John", 1980, 20), CareerPlayer("Smith,John", 1981, 21)});
  EXPECT_EQ(desk.Build().seasonsFound, 2);
  EXPECT_EQ(desk.index.Reads(), 2);

  // Choosing another encyclopedia counts as a change as well. The player of 1970 is 10 there, so
  // he too was born in 1960.
  desk.program->setup.record.CurrentEncyclopedia = 2;
  desk.program->setup.record.EncName[1] = "Second Enc";
  desk.WriteEncyclopedia({CareerPlayer("Smith,John", 1970, 10)}, "Second Enc");
  EXPECT_EQ(desk.Build().seasonsFound, 1);
  EXPECT_EQ(desk.index.Reads(), 3);
}

TEST(CareerHistoryTest, SeasonCountRoundsAPartSeasonFromHalfOn) {
  // A season takes 700 bytes and the quotient is rounded: 1049 / 700 is just under 1.5 and gives
  // 1, 1050 / 700 is 1.5 and gives 2. The last length holds 200000 seasons and is held at the
  // limit of 150000.
  const std::vector<std::pair<std::uintmax_t, int>> cases = {
      {0, 0}, {349, 0}, {350, 1}, {700, 1}, {1049, 1}, {1050, 2}, {std::uintmax_t{200000} * 700, 150000}};
  for (const auto& [length, seasons] : cases) EXPECT_EQ(EncyclopediaSeasonCount(length), seasons) << length;
}

TEST(CareerHistoryTest, TheChoicesComeFromTheSetUp) {
  ProgramSetupRecord setup;
  setup.PlayerEncyclopediaView = 1;
  setup.PlayerHistorySeasons = 1;
  CareerHistoryOptions options = CareerHistoryChoices(setup, 12000);
  EXPECT_EQ(options.source, StatsKindCode::ReplaySeason);
  EXPECT_TRUE(options.previousSeasonsOnly);
  EXPECT_EQ(options.tabWidth, 12000);
  // 7 is no known view, and the choice falls back to the real season.
  setup.PlayerEncyclopediaView = 7;
  setup.PlayerHistorySeasons = 0;
  options = CareerHistoryChoices(setup, 12000);
  EXPECT_EQ(options.source, StatsKindCode::RealSeason);
  EXPECT_FALSE(options.previousSeasonsOnly);
}

}  // namespace
}  // namespace fb
