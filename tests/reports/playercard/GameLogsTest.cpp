/*
 * Tests the game logs first as single lines made from hand-filled records, then as whole grids
 * built from a small season folder on disk. The line tests take a fresh busy game, change a figure
 * or two and compare the exact text, so column widths count as much as values. GameLogFolder
 * writes its results file and one box score in the constructor; its tests vary the side looking at
 * them before building a grid. The injury history grid is tested on the same folder, since it
 * picks its lines by the same player's name and city.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/injuries/InjuryHistory.h"
#include "platform/Prompt.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "reports/playercard/GameLogs.h"
#include "reports/playercard/InjuryHistoryGrid.h"
#include "store/League.h"
#include "store/PlaySide.h"
#include "store/ProgramState.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

// What a game he missed shows in any category: 99 dashes and one blank, 100 characters in all.
std::string Dashes() {
  std::string text;
  text.append(99, '-');
  text += ' ';
  return text;
}

// One game of a busy player, a figure or two in every category.
GameLogBoxLine BusyGame() {
  // Returned by value, so a test can spoil its own copy without touching the others.
  GameLogBoxLine game;
  PlayerStatLine& s = game.line;
  s.games = 1;
  s.rushingAttempts = 12;
  s.rushingYards = 57;
  s.runsOf10Plus = 2;
  s.rushingFirstDowns = 3;
  s.longestRun = 15;
  s.rushingTouchdowns = 1;
  s.fumbles = 1;
  s.receptions = 5;
  s.drops = 1;
  s.passTargets = 8;
  s.yardsAfterCatch = 20;
  s.receivingYards = 64;
  s.receptionsOf25Plus = 1;
  s.receivingFirstDowns = 3;
  s.longestReception = 28;
  s.receivingTouchdowns = 1;
  s.passAttempts = 20;
  s.completions = 13;
  s.passingYards = 180;
  s.longestPass = 35;
  s.badPasses = 2;
  s.completionsOf25Plus = 2;
  s.interceptionsThrown = 1;
  s.passingTouchdowns = 2;
  s.timesSacked = 3;
  s.tackles = 6;
  s.sacks = 1;
  s.hurries = 2;
  s.stuffs = 1;
  s.passesDeflected = 1;
  s.interceptions = 1;
  s.kickReturns = 2;
  s.kickReturnYards = 45;
  s.puntReturns = 3;
  s.fairCatches = 1;
  s.puntReturnYards = 21;
  s.puntReturnTouchdowns = 1;
  s.punts = 4;
  s.puntingYards = 170;
  s.longestPunt = 52;
  s.puntTouchbacks = 1;
  s.puntsInside20 = 2;
  s.extraPointsMade = 3;
  s.extraPointsAttempted = 3;
  s.fieldGoalsMade = 2;
  s.fieldGoalsAttempted = 3;
  s.fieldGoalsMade40Plus = 1;
  s.fieldGoalsAttempted40Plus = 2;
  s.fieldGoalsAttempted50Plus = 1;
  s.longestFieldGoal = 51;
  PlayerGameRecord& r = game.record;
  // The first two are the offensive and defensive plays, shown as 40 and 55 in the plays line; the
  // defense line takes the 55 as well.
  r.plays = {40, 55, 60, 58};
  // A game started shows as an X in the plays line. The defensive start stays unset and shows as
  // 0.
  r.gamesStartedOffense = 1;
  // The penalty count of the Pen line comes from this byte, the yards from the field after it.
  r.lineBytes[3] = 2;
  r.penaltyYards = 15;
  r.missedTackles = 2;
  r.blitzes = 4;
  r.passesAgainst = 5;
  r.completionsAllowed = 3;
  return game;
}

struct CategoryLine {
  GameLogCategory category;
  std::string header;
  std::string line;
};

TEST(GameLogLines, EachCategoryLinesUpUnderItsHeader) {
  // Several figures are derived: 57 / 12 is 4.75 and shows as 4.8, 64 / 5 is 12.8, 170 / 4 is
  // 42.5, and 3 + 2 * 3 makes 9 points. The rating comes from 65 percent completed, 9 yards, 10
  // percent touchdowns and 5 percent interceptions: (1.75 + 1.5 + 2 + 1.125) / 6 * 100 = 106.25,
  // shown as 106.3.
  const std::vector<CategoryLine> cases{
      {GameLogCategory::Run, " Run  Yds   Ave  10  Fd  Lg  TD   F", "  12   57   4.8   2   3  15   1   1"},
      {GameLogCategory::Rec, " Rec Dp Att  Rac  Yds   Ave 25 Fd  Lg TD  F",
       "   5  1   8   20   64  12.8  1  3  28  1  1"},
      {GameLogCategory::Pass, " Att Cmp  Yds  Lg Bad  25 Int  TD  Sk    Rate",
       "  20  13  180  35   2   2   1   2   3   106.3"},
      {GameLogCategory::Def, "  Ply Tkl Sk Hur Stf Def Int MT Blz Att-Cmp",
       "   55   6  1   2   1   1   1  2   4   5-3"},
      {GameLogCategory::Ret, " KR  Yds  Ave TD  PR Fc Yds  Ave TD", "  2   45 22.5  0   3  1  21  7.0  1  "},
      {GameLogCategory::Punt, "Punts  Yds  Lg  Tb  Bk  20    Ave", "   4   170  52   1   0   2   42.5"},
      {GameLogCategory::Kick, "   XP     FG    40+    50+   Lg  Pts", "  3-3    2-3    1-2    0-1   51    9"},
      {GameLogCategory::Pen, "Pen Yards", "  2   15"},
      {GameLogCategory::Plays, "  Off Start    Def Start", "   40   X       55   0"},
  };
  const GameLogBoxLine game = BusyGame();
  for (const CategoryLine& c : cases) {
    SCOPED_TRACE(c.header);
    EXPECT_EQ(GameLogHeader(c.category), c.header);
    EXPECT_EQ(GameLogLine(c.category, game), c.line);
  }
}

TEST(GameLogLines, ImpossibleCoverageFiguresShowAsZeros) {
  // Each entry puts a single figure one past its limit: 100 for passes, completions and blitzes,
  // 50 for missed tackles.
  for (const auto& spoil : std::vector<std::function<void(PlayerGameRecord&)>>{
           [](PlayerGameRecord& r) { r.passesAgainst = 101; }, [](PlayerGameRecord& r) { r.completionsAllowed = 101; },
           [](PlayerGameRecord& r) { r.missedTackles = 51; }, [](PlayerGameRecord& r) { r.blitzes = 101; }}) {
    GameLogBoxLine game = BusyGame();
    spoil(game.record);
    // One impossible figure blanks the whole group of missed tackles, blitzes and coverage to
    // zeros, while the plays and the figures from the stat line stay.
    EXPECT_EQ(GameLogLine(GameLogCategory::Def, game), "   55   6  1   2   1   1   1  0   0   0-0");
  }
  // All four exactly at their limits, which still count as possible.
  GameLogBoxLine limits = BusyGame();
  limits.record.passesAgainst = 100;
  limits.record.completionsAllowed = 100;
  limits.record.missedTackles = 50;
  limits.record.blitzes = 100;
  EXPECT_EQ(GameLogLine(GameLogCategory::Def, limits), "   55   6  1   2   1   1   1 50 100  00-100");
}

TEST(GameLogLines, AGameNotPlayedIsDashesWhateverTheCategory) {
  GameLogBoxLine game = BusyGame();
  // Every other figure stays filled in, so the games count alone must decide.
  game.line.games = 0;
  for (int k = 0; k < kGameLogCategoryCount; ++k)
    EXPECT_EQ(GameLogLine(static_cast<GameLogCategory>(k), game), Dashes());
}

TEST(GameLogLines, NoAttemptsRateZero) {
  // Nothing but the game itself is set. With no attempts there is nothing to divide by, and the
  // rate has to come out as 0.0.
  GameLogBoxLine game;
  game.line.games = 1;
  EXPECT_EQ(GameLogLine(GameLogCategory::Pass, game), "   0   0    0   0   0   0   0   0   0     0.0");
}

TEST(GameLogLines, TotalsComeFromTheReplaySeasonAndItsCounters) {
  PlayerBlock player;
  // The stat figures of the totals line are read from here; the plays, coverage and start counts
  // come from the depth record, and the penalties from the line stats.
  PlayerStatLine& s = player.replaySeason;
  s.passAttempts = 300;
  s.completions = 180;
  s.passingYards = 2100;
  s.longestPass = 65;
  s.badPasses = 20;
  s.completionsOf25Plus = 12;
  s.interceptionsThrown = 9;
  s.passingTouchdowns = 15;
  s.timesSacked = 25;
  s.tackles = 48;
  s.sacks = 3;
  s.hurries = 7;
  s.stuffs = 4;
  s.passesDeflected = 5;
  s.interceptions = 2;
  s.extraPointsMade = 30;
  s.extraPointsAttempted = 31;
  s.fieldGoalsMade = 20;
  s.fieldGoalsAttempted = 25;
  s.fieldGoalsMade40Plus = 6;
  s.fieldGoalsAttempted40Plus = 9;
  s.fieldGoalsMade50Plus = 1;
  s.fieldGoalsAttempted50Plus = 3;
  s.longestFieldGoal = 52;
  PlayerDepthRecord& d = player.depth;
  // In these pairs the first element is the season's and the one the totals use. The second
  // differs each time, so reading the wrong one would change the line.
  d.defensivePlays = {612, 70};
  d.missedTackles = {6, 1};
  d.blitzes = {30, 2};
  d.passesAgainst = {40, 5};
  d.completionsAllowed = {22, 3};
  d.offensivePlays = {600, 60};
  d.gamesStartedOffense = {10, 1};
  // For a single game the penalties come from the game record, for the season from here.
  player.lineStats.penalties = 5;
  player.lineStats.penaltyYards = 40;
  // The real season never shows here.
  player.realSeason.passAttempts = 999;

  // The columns are those of the game lines, with blanks added at the end. The rate is worked out
  // from the season's sums: 60 percent, 7 yards, 5 percent touchdowns and 3 percent interceptions
  // give (1.5 + 1 + 1 + 1.625) / 6 * 100 = 85.4.
  EXPECT_EQ(GameLogTotalsLine(GameLogCategory::Pass, player), " 300 180 2100  65  20  12   9  15  25    85.4   ");
  EXPECT_EQ(GameLogTotalsLine(GameLogCategory::Def, player), "  612  48  3   7   4   5   2  6  30  40-22    ");
  // The points are worked out as well: 30 extra points and 20 field goals at three points make 90.
  EXPECT_EQ(GameLogTotalsLine(GameLogCategory::Kick, player), " 30-31  20-25   6-9    1-3   52   90   ");
  EXPECT_EQ(GameLogTotalsLine(GameLogCategory::Pen, player), "  5   40   ");
  // Over a season the starts show as a number, 10, where a single game shows an X.
  EXPECT_EQ(GameLogTotalsLine(GameLogCategory::Plays, player), "  600  10      612   0   ");
}

struct ChoiceCase {
  std::string offense;
  std::string defense;
  std::string special;
  int rushes = 0;
  int receptions = 0;
  int passes = 0;
  GameLogCategory expected;
};

TEST(GameLogLines, TheOpeningCategoryFollowsTheRealSeason) {
  // Offensive position leads: the tight end who is also a linebacker opens on Rec. The cornerback
  // without offensive figures opens on Def, but the linebacker with 2 catches on Run, and so does
  // the player of no position, although he has more catches than carries.
  const std::vector<ChoiceCase> cases{
      {"RB", "", "KR", 200, 40, 0, GameLogCategory::Run}, {"WR", "", "PR", 3, 60, 0, GameLogCategory::Rec},
      {"QB", "", "", 40, 0, 450, GameLogCategory::Pass},  {"TE", "LB", "", 0, 12, 0, GameLogCategory::Rec},
      {"", "CB", "KR", 0, 0, 0, GameLogCategory::Def},    {"", "LB", "", 0, 2, 0, GameLogCategory::Run},
      {"", "", "K", 0, 0, 0, GameLogCategory::Run},       {"", "", "", 1, 5, 0, GameLogCategory::Run},
  };
  for (const ChoiceCase& c : cases) {
    PlayerBlock player;
    player.player.offensePosition = c.offense;
    player.player.defensePosition = c.defense;
    player.player.specialTeamsPosition = c.special;
    player.realSeason.rushingAttempts = static_cast<std::int16_t>(c.rushes);
    player.realSeason.receptions = static_cast<std::uint8_t>(c.receptions);
    player.realSeason.passAttempts = static_cast<std::int16_t>(c.passes);
    // Far more passes than any real figure above; if the replay season were consulted, the choices
    // would tip towards Pass.
    player.replaySeason.passAttempts = 999;
    EXPECT_EQ(ChooseGameLogCategory(player), c.expected) << c.offense << "/" << c.defense << "/" << c.special;
  }
}

// A season folder of two games of team 3: an away win at Weston whose box
// score holds the player's line, and a home tie with Easton whose box score
// is missing. The team has played a third game that the results file does
// not hold.
class GameLogFolder : public ::testing::Test {
 protected:
  static constexpr int kTeam = 3;
  static constexpr int kSlot = 4;

  GameLogFolder() {
    program.setup.LeagueFolder = folder.Path();
    league.teams.TeamCities[kTeam] = "Norton";
    league.teams.TeamCities[5] = "Weston";
    league.teams.TeamCities[7] = "Easton";
    side->teamNumber = kTeam;
    side->load.SideGamesPlayed = 3;
    Player().player.fullName = "Back,Ray";
    // The totals row takes these sums and does not add up the rows. They match the one game he
    // played.
    Player().replaySeason.rushingAttempts = 7;
    Player().replaySeason.rushingYards = 31;

    std::vector<std::uint8_t> scores;
    // A game is stored twice, once from each side, with the points swapped and the home team the
    // same. The grid must pick the record whose first team is the side's own.
    for (const GameResultRecord& r : {Result(kTeam, 5, 5, 21, 14), Result(5, kTeam, 5, 14, 21),
                                      Result(7, kTeam, kTeam, 10, 10), Result(kTeam, 7, kTeam, 10, 10)}) {
      const auto bytes = EncodeRecord(r);
      scores.insert(scores.end(), bytes.begin(), bytes.end());
    }
    ReplaceFileAtomically(folder / "SCORES", scores);

    // Game 1: the visitor's slot 4 ran 7 times for 31 yards.
    PlayerStatLine line;
    // Marks that he played; with zero here the row would be dashes in spite of the figures.
    line.games = 1;
    line.rushingAttempts = 7;
    line.rushingYards = 31;
    PlayerGameRecord record;
    record.plays = {22, 0, 60, 58};
    // Filled with zeros and just long enough for the visitor's game records; the home side's would
    // begin at its end.
    std::vector<std::uint8_t> box(kBoxPlayerGameRecordsAt + kMaxPlayerSlot * kBoxPlayerGameRecordLength);
    const auto lineBytes = EncodeRecord(line);
    // The visitor's lines come first in the box score, so slot 4 lies three lines of 100 bytes
    // after the start.
    std::copy(lineBytes.begin(), lineBytes.end(), box.begin() + kBoxPlayerStatsAt + (kSlot - 1) * 100);
    const auto recordBytes = EncodeRecord(record);
    std::copy(recordBytes.begin(), recordBytes.end(),
              box.begin() + kBoxPlayerGameRecordsAt + (kSlot - 1) * kBoxPlayerGameRecordLength);
    ReplaceFileAtomically(folder / "box1.box", box);
  }

  // The points are given from the team's point of view, its own first, and home is the number of
  // whichever team played at home.
  static GameResultRecord Result(int team, int opponent, int home, int points, int opponentPoints) {
    GameResultRecord r;
    r.TeamNumber = static_cast<std::uint8_t>(team);
    r.OpponentNumber = static_cast<std::uint8_t>(opponent);
    r.HomeTeamNumber = static_cast<std::uint8_t>(home);
    r.Points = static_cast<std::uint8_t>(points);
    r.OpponentPoints = static_cast<std::uint8_t>(opponentPoints);
    return r;
  }

  // A reference into the side, so what a test or the constructor sets here is what the grid reads.
  PlayerBlock& Player() { return side->players[kSlot]; }
  PlayerCardContext Context() { return {program, league, prompt, *side, 1, kSlot}; }

  test::TempFolder folder;
  ProgramState program;
  League league;
  ScriptedPrompt prompt;
  std::unique_ptr<PlaySide> side = std::make_unique<PlaySide>();
};

TEST_F(GameLogFolder, OneRowPerGamePlayedAndTheSeasonTotals) {
  const TextGrid grid = BuildGameLogGrid(Context(), GameLogCategory::Run, 9000);
  ASSERT_EQ(grid.columns.size(), 3u);
  // The three widths share out the 9000 asked for: 400 + 2970 + 5630.
  EXPECT_EQ(grid.columns[0].width, 400);
  EXPECT_EQ(grid.columns[1].width, 2970);
  EXPECT_EQ(grid.columns[2].width, 5630);
  EXPECT_EQ(grid.columns[2].heading, GameLogHeader(GameLogCategory::Run));
  // The score is told from Norton's side, with an @ for the game played away. 31 yards on 7
  // carries are 4.43, shown as 4.4. The side's count of three games sets the number of rows, not
  // the two results found.
  const std::vector<std::vector<std::string>> expected{
      {"1", "W  21 @Weston 14", "   7   31   4.4   0   0   0   0   0"},
      // The box score of game 2 is missing: he shows as not playing.
      {"2", "T  10  Easton 10", Dashes()},
      // The results file holds no third game.
      {"", "", ""},
      {" T", "", "   7   31   4.4   0   0   0   0   0   "},
  };
  EXPECT_EQ(grid.rows, expected);
}

TEST_F(GameLogFolder, TheGameRecordFillsThePlaysLine) {
  const TextGrid grid = BuildGameLogGrid(Context(), GameLogCategory::Plays, 9000);
  // The 22 offensive plays come from the game record in the box score, not from the stat line,
  // which knows only the carries.
  EXPECT_EQ(grid.rows[0][2], "   22   0        0   0");
}

TEST_F(GameLogFolder, AHomeGameReadsTheHomeSideOfTheBoxScore) {
  // Game 1 seen from Weston, the home side: its slot 4 left no line there.
  side->teamNumber = 5;
  // Weston has one result in the file, so this leaves a single game row above the totals.
  side->load.SideGamesPlayed = 1;
  const TextGrid grid = BuildGameLogGrid(Context(), GameLogCategory::Run, 9000);
  ASSERT_EQ(grid.rows.size(), 2u);
  // The same game as Norton's win, now a loss with the scores swapped and no @, since Weston was
  // at home.
  EXPECT_EQ(grid.rows[0][1], "L  14  Norton 21");
  // Had the visitor's half been read, the 7 carries of Norton's slot 4 would appear here.
  EXPECT_EQ(grid.rows[0][2], Dashes());
}

TEST_F(GameLogFolder, APlayerOfNoTeamHasOnlyHisTotals) {
  side->teamNumber = 0;
  // With no games played there are no game rows, which leaves the totals as the only row.
  side->load.SideGamesPlayed = 0;
  const TextGrid grid = BuildGameLogGrid(Context(), GameLogCategory::Run, 9000);
  ASSERT_EQ(grid.rows.size(), 1u);
  EXPECT_EQ(grid.rows[0][0], " T");
  // The injury history looks for his city as well as his name, and without a team it finds no
  // line.
  EXPECT_EQ(BuildInjuryHistoryGrid(Context(), 3000).rows.size(), 0u);
}

TEST_F(GameLogFolder, InjuryHistoryListsTheLinesOfHisNameAndCity) {
  // Builds a line with fixed columns: 17 characters of label, 15 of city, a blank, 20 of name, a
  // blank, then the status. resize pads with blanks but would cut a longer text. The line is
  // quoted and ends in a carriage return and line feed.
  const auto line = [](std::string label, std::string city, std::string name, std::string status) {
    label.resize(17, ' ');
    city.resize(15, ' ');
    name.resize(20, ' ');
    return "\"" + label + city + " " + name + " " + status + "\"\r\n";
  };
  // The stream is a temporary, so the file is flushed and closed at the end of the statement,
  // before the grid reads it. Binary mode keeps the line ends as written on any platform.
  std::ofstream(folder / std::string(kInjuryHistoryFileName), std::ios::binary)
      << line("Game 1  Q2 12:05", "Norton", "Back,Ray", "1 Week(Questionable)")
      << line("Game 1  Q3  4:00", "Weston", "Back,Ray", "Out") << line("Game 2  Pre", "Norton", "Fore,Al", "2 Weeks")
      << line("Game 3  F   Post", "Norton", "Back,Ray", "3 Weeks");
  const TextGrid grid = BuildInjuryHistoryGrid(Context(), 3000);
  ASSERT_EQ(grid.columns.size(), 1u);
  EXPECT_EQ(grid.columns[0].heading, "Injury History");
  EXPECT_EQ(grid.columns[0].width, 3000);
  // Two of the four lines go: one has his name with another city, the other his city with another
  // name. From the rest the city and name are cut out, leaving the padded label and the status.
  const std::vector<std::vector<std::string>> expected{{"Game 1  Q2 12:05  1 Week(Questionable)"},
                                                       {"Game 3  F   Post  3 Weeks"}};
  EXPECT_EQ(grid.rows, expected);
}

TEST_F(GameLogFolder, TheInjuryHistoryIsReadNeverCreated) {
  const fs::path file = folder / std::string(kInjuryHistoryFileName);
  // A missing file is an ordinary case and gives no rows. The check after it makes sure that
  // looking for the file did not create it.
  EXPECT_TRUE(BuildInjuryHistoryGrid(Context(), 3000).rows.empty());
  EXPECT_FALSE(fs::exists(file));
}

}  // namespace
}  // namespace fb
