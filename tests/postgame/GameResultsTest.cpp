/*
 * Checks what is booked once a game is over: two 40-byte result records added to SCORES, one
 * 350-byte schedule record rewritten in SKED, and the bracket in PLAYOFFS. Most tests start from
 * MakeFinishedGame, let a booking function fill records in memory, and compare those; the file
 * tests go on to stage the records in a FolderSession, commit, and read the bytes back. The team
 * records in the game are those from before it, so the booked ones must include its result. Side
 * arrays hold the visitor at index 1 and the home team at 2.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "platform/FolderSession.h"
#include "platform/Prompt.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "postgame/GameResults.h"
#include "support/FixtureGame.h"
#include "support/TempFolder.h"
#include "support/TestEnvironment.h"
#include "team/PlayerNames.h"

namespace fb {
namespace {

using GameResultsTestBytes = std::vector<std::uint8_t>;

// The two numbers differ from each other and from the side numbers, so a record that mixes up
// team, opponent and side can't pass.
constexpr int kVisitorTeam = 12;
constexpr int kHomeTeam = 31;

// Two fixture sides as teams 12 (visitor) and 31 (home) after a 21-17 game;
// the players of each side belong to its team and carry their split names.
std::unique_ptr<Game> MakeFinishedGame() {
  auto game = test::MakeFixtureGame();
  Game& g = *game;
  // Has to come before the loop, which copies these numbers into the sides and from there into the
  // players. The leader lines skip a player whose team number isn't his side's.
  g.SideTeamNumber = {0, kVisitorTeam, kHomeTeam, 0, 0};
  for (int side = 1; side <= 2; ++side) {
    PlaySide& ps = g.Side(side);
    ps.teamNumber = g.SideTeamNumber[side];
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      // Empty slots keep the team number they had; the name split below still runs for them.
      if (!ps.players[slot].player.fullName.empty())
        ps.players[slot].player.teamNumber = static_cast<std::uint8_t>(ps.teamNumber);
      SplitPlayerName(ps, slot);
    }
  }
  g.situation.Score = {0, 21, 17, 0, 0};
  // A negative temperature shows whether the sign survives in the two bytes of the record.
  g.weather.Temperature = -7;
  g.tables.WindText = "10-20";
  g.tables.PrecipitationText = "Light Rain";
  return game;
}

// A last name gives the same slot on either side, so the side argument decides whose line is
// returned. The reference points into the game and lasts as long as the game does.
PlayerStatLine& Line(Game& game, int side, const char* lastName) {
  return game.Side(side).gameStats[test::FixtureSlot(lastName)];
}

// When the reader returns nothing, this gives an empty vector, so a test fails at its size check
// instead of on an empty optional.
GameResultsTestBytes FileBytes(const test::TempFolder& folder, const std::string& name) {
  return ReadWholeFile(folder / name, test::kAnyTestFileLength).value_or(GameResultsTestBytes{});
}

// Uses a session of its own, committed and closed on return, so the file is on disk before the
// test opens the session it examines.
void WriteFileBytes(const test::TempFolder& folder, const std::string& name, const GameResultsTestBytes& bytes) {
  FolderSession session(folder.Path());
  session.ReplaceWhole(name, bytes);
  session.Commit();
}

TEST(GameResultsNumber, IsTheCompleteGamesInTheFileLengthPlusOne) {
  struct Case {
    std::uintmax_t length;
    double rounding;
    int number;
  };
  // The expected numbers are the whole part of length / 80 + rounding, plus one. With 0.5, 39
  // bytes give 0.9875 and so game 1, while 40 bytes give 1.0 and so game 2. With 0.9 the step
  // comes at 8 bytes, because 8 / 80 + 0.9 reaches 1.0 and 7 bytes stop at 0.9875.
  const Case cases[] = {
      {0, 0.5, 1},   {80, 0.5, 2},           {80 * 7, 0.5, 8}, {39, 0.5, 1}, {40, 0.5, 2}, {0, 0.9, 1},
      {80, 0.9, 2},  {80 * 7, 0.9, 8},       {7, 0.9, 1},      {8, 0.9, 2},  {79, 0.5, 2}, {119, 0.5, 2},
      {120, 0.5, 3}, {80 * 4000, 0.5, 4001},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GameNumberFromResultsLength(c.length, c.rounding), c.number) << c.length << " + " << c.rounding;
}

// A file cut short or grown by a stray byte would take the next game between
// two records: only whole games are booked over.
TEST(GameResultsScores, OnlyAFileOfWholeGamesTakesTheNextOne) {
  struct Case {
    std::size_t length;
    bool whole;
  };
  // 520 bytes are six and a half games and 561 are seven games and one byte. Forty bytes hold one
  // complete record but only half a game, so they're refused too.
  for (const Case& c : {Case{0, true}, Case{80, true}, Case{560, true}, Case{520, false}, Case{561, false},
                        Case{40, false}, Case{1, false}}) {
    SCOPED_TRACE(c.length);
    test::TempFolder folder;
    // For length 0 no file is written at all, so that case shows that a missing results file is
    // accepted like one of whole games.
    if (c.length > 0) WriteFileBytes(folder, "SCORES", GameResultsTestBytes(c.length, 7));
    FolderSession season(folder.Path());
    if (c.whole) {
      EXPECT_NO_THROW(CheckGameResultsWhole(season));
      continue;
    }
    // Caught by hand rather than with a throw macro because the message is checked as well: it
    // must give the length found and name the file.
    try {
      CheckGameResultsWhole(season);
      ADD_FAILURE() << "a results file of " << c.length << " bytes was taken";
    } catch (const FileError& e) {
      const std::string text = e.what();
      EXPECT_NE(text.find("is " + std::to_string(c.length) + " bytes long, not a whole number of 80-byte games"),
                std::string::npos)
          << text;
      EXPECT_NE(text.find("SCORES"), std::string::npos) << text;
    }
  }
}

TEST(GameResultsScores, AfterKGamesTheGameIsNumberedKPlusOneAndFillsRecords2kPlus1And2kPlus2) {
  test::TempFolder folder;
  // Three games are 240 bytes, so the new game is number 4 and fills records 7 and 8, counted from
  // 1.
  constexpr int kGamesBefore = 3;
  const GameResultsTestBytes before(kGamesBefore * 80, 0x41);
  WriteFileBytes(folder, "SCORES", before);

  auto game = MakeFinishedGame();
  game->Side(1).team.won = 4;
  game->Side(1).team.lost = 2;
  game->Side(1).team.tied = 1;
  // Three wins and four losses make seven games, the value expected below as the week. The visitor
  // also has seven, from 4-2-1, but with a tie, so the two team records stay distinguishable.
  game->Side(2).team.won = 3;
  game->Side(2).team.lost = 4;
  test::TestEnvironment environment;
  {
    FolderSession season(folder.Path());
    // The number has to be taken before the records are staged. A session counts staged bytes in
    // its lengths, so asking afterwards would see 320 bytes and give 5.
    const int n = GameNumberFromResultsLength(season.Length(kGameResultsFileName));
    ASSERT_EQ(n, kGamesBefore + 1);
    StageGameResults(season, GameResultRecordsOf(*game, environment.Env(), n));
    season.Commit();
  }
  const GameResultsTestBytes after = FileBytes(folder, "SCORES");
  ASSERT_EQ(after.size(), before.size() + 80);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin())) << "the games before are kept";

  // Record 2k + 1 is the visitor's, 2k + 2 the home team's.
  const auto* visitor = after.data() + kGamesBefore * 80;
  // Written out byte by byte so that a moved field can't hide behind a decoder with the same
  // mistake. The temperature -7 is 0xFFF9, stored low byte first. Wind is padded to 6 characters
  // and rain to 15, so 8 + 6 + 15 = 29 is where the record 4-2-1 begins. The whole comes to 40
  // bytes.
  const GameResultsTestBytes expectedVisitor = {kVisitorTeam,
                                                kHomeTeam,
                                                kHomeTeam,
                                                21,
                                                17,
                                                1,
                                                0xF9,
                                                0xFF,  // teams, points, side, -7
                                                '1',
                                                '0',
                                                '-',
                                                '2',
                                                '0',
                                                ' ',  // wind
                                                'L',
                                                'i',
                                                'g',
                                                'h',
                                                't',
                                                ' ',
                                                'R',
                                                'a',
                                                'i',
                                                'n',
                                                ' ',
                                                ' ',
                                                ' ',
                                                ' ',
                                                ' ',  // rain
                                                4,
                                                2,
                                                1,
                                                'N',
                                                4,
                                                0,
                                                11,
                                                7,
                                                'N',
                                                0,
                                                0};
  EXPECT_EQ(GameResultsTestBytes(visitor, visitor + 40), expectedVisitor);

  // The home record begins at 240 + 40 = 280. Its points are seen from the home side, 17 for and
  // 21 against, while the home team number is the same in both records.
  const GameResultRecord home = DecodeRecord<GameResultRecord>(std::span(after).subspan(kGamesBefore * 80 + 40, 40));
  EXPECT_EQ(home.TeamNumber, kHomeTeam);
  EXPECT_EQ(home.OpponentNumber, kVisitorTeam);
  EXPECT_EQ(home.HomeTeamNumber, kHomeTeam);
  EXPECT_EQ(home.Points, 17);
  EXPECT_EQ(home.OpponentPoints, 21);
  EXPECT_EQ(home.Side, 2);
  EXPECT_EQ(home.Wins, 3);
  EXPECT_EQ(home.Losses, 4);
  EXPECT_EQ(home.Ties, 0);
  EXPECT_EQ(home.GameNumber, 4);
  EXPECT_EQ(home.Marker, 11);
  EXPECT_EQ(home.Week, 7) << "the home team's games so far";
}

TEST(GameResultsScores, WeekComesFromTheScheduleGameAndTheInternetMarkFromEitherHostValue) {
  auto game = MakeFinishedGame();
  // One win makes one game played, so 1 is the week that shows the schedule wasn't used.
  game->Side(2).team.won = 1;
  test::TestEnvironment environment;
  GameEnvironment& env = environment.Env();
  env.league.schedule.ScheduleGames.resize(3);
  // The vector counts from 0 and CurrentGameIndex from 1, so this entry is the one that index 2
  // selects below.
  env.league.schedule.ScheduleGames[1].Week = 9;

  auto records = GameResultRecordsOf(*game, env, 1);
  EXPECT_EQ(records[0].Week, 1);
  EXPECT_EQ(records[0].InternetMark, "N");

  // The flag and a valid index are needed together; the checks below spoil one at a time, and each
  // time the week goes back to 1.
  game->tables.ScheduleGameFlag = "Y";
  game->tables.CurrentGameIndex = 2;
  records = GameResultRecordsOf(*game, env, 1);
  EXPECT_EQ(records[0].Week, 9);
  EXPECT_EQ(records[1].Week, 9);

  // The schedule holds three games, so 4 is the first index beyond its end.
  game->tables.CurrentGameIndex = 4;
  EXPECT_EQ(GameResultRecordsOf(*game, env, 1)[0].Week, 1) << "an index past the schedule falls back";
  game->tables.CurrentGameIndex = 2;
  game->tables.ScheduleGameFlag = "N";
  EXPECT_EQ(GameResultRecordsOf(*game, env, 1)[0].Week, 1);

  // Hosting marks both records, not just the one of the side named here.
  env.program.HostSide = 2;
  records = GameResultRecordsOf(*game, env, 1);
  EXPECT_EQ(records[0].InternetMark, "Y");
  EXPECT_EQ(records[1].InternetMark, "Y");
  // Back to 0 so that InternetHost alone has to bring the mark.
  env.program.HostSide = 0;
  env.program.InternetHost = true;
  EXPECT_EQ(GameResultRecordsOf(*game, env, 1)[1].InternetMark, "Y");
}

TEST(GameResultsSchedule, StatusScoreMarkerBoxNumberAndRecordsAfterTheGame) {
  // In each pair the visitor comes first and the home team second. The figures are totals after
  // the game.
  struct Case {
    int visitorPoints;
    int homePoints;
    std::array<std::uint8_t, 2> wins;
    std::array<std::uint8_t, 2> losses;
    std::array<std::uint8_t, 2> ties;
    const char* scoreText;
  };
  // Before the game: visitor 5-2-0, home 4-3-1.
  const Case cases[] = {
      {21, 17, {6, 4}, {2, 4}, {0, 1}, "21-17"},
      {3, 10, {5, 5}, {3, 3}, {0, 1}, "3-10"},
      {14, 14, {5, 4}, {2, 3}, {1, 2}, "14-14"},
  };
  for (const Case& c : cases) {
    auto game = MakeFinishedGame();
    // For 21-17 the visitor goes from 5 to 6 wins and the home team from 3 to 4 losses. For 14-14
    // wins and losses stay, and the ties go from 0 to 1 and from 1 to 2.
    game->situation.Score = {0, c.visitorPoints, c.homePoints, 0, 0};
    game->Side(1).team.won = 5;
    game->Side(1).team.lost = 2;
    game->Side(2).team.won = 4;
    game->Side(2).team.lost = 3;
    game->Side(2).team.tied = 1;
    ScheduleGame record;
    record.GameStatus = "U";
    // Texts put in beforehand show that booking leaves a line alone when it has nothing to write,
    // rather than clearing it.
    record.RushingLeaderLine = "kept";
    record.InjuryNote = "kept too";
    BookScheduleGame(*game, record, 12);
    EXPECT_EQ(record.GameStatus, "P");
    EXPECT_EQ(record.ScoreText, c.scoreText);
    EXPECT_EQ(record.ResultDetailMarker, 99);
    EXPECT_EQ(record.BoxNumber, 12);
    EXPECT_EQ(record.WinsAfterGame, c.wins) << c.scoreText;
    EXPECT_EQ(record.LossesAfterGame, c.losses) << c.scoreText;
    EXPECT_EQ(record.TiesAfterGame, c.ties) << c.scoreText;
    EXPECT_EQ(record.RushingLeaderLine, "kept") << "no runner gained a yard";
    EXPECT_EQ(record.InjuryNote, "kept too") << "nothing remarkable happened";
    EXPECT_EQ(game->Side(1).team.won, 5) << "the loaded team is not changed";
  }
}

TEST(GameResultsSchedule, LeaderLinesTakeTheFirstPlayerWithTheLargestFigure) {
  auto game = MakeFinishedGame();
  // Empties the line first, so the figures set below are the whole of it, whatever the fixture had
  // put there.
  Line(*game, 1, "Dunmore") = {};
  Line(*game, 1, "Dunmore").rushingAttempts = 22;
  Line(*game, 1, "Dunmore").rushingYards = 120;
  Line(*game, 2, "Ealing").rushingAttempts = 30;
  Line(*game, 2, "Ealing").rushingYards = 120;  // not strictly more
  Line(*game, 2, "Hale").receptions = 6;
  Line(*game, 2, "Hale").receivingYards = 95;
  Line(*game, 2, "Hale").receivingTouchdowns = 1;
  Line(*game, 1, "Ives").receptions = 9;
  // Ives has more catches than Hale, 9 to 6, but one yard less. Yards pick the leader, so Hale
  // gets the line.
  Line(*game, 1, "Ives").receivingYards = 94;
  Line(*game, 1, "Archer").passAttempts = 31;
  Line(*game, 1, "Archer").completions = 19;
  Line(*game, 1, "Archer").passingYards = 250;
  Line(*game, 1, "Archer").passingTouchdowns = 2;
  Line(*game, 1, "Archer").interceptionsThrown = 1;
  // A player of another team in the side's slots is not counted.
  Line(*game, 2, "Bascom").passingYards = 400;
  // With 400 yards Bascom would lead the passers, but he sits on side 2 with the visitor's team
  // number, so Archer's 250 count as the largest.
  game->Side(2).players[test::FixtureSlot("Bascom")].player.teamNumber = kVisitorTeam;

  ScheduleGame record;
  BookScheduleGame(*game, record, 1);
  // Attempts, then yards. The touchdown part is left out at zero, as the second booking below
  // shows from both directions.
  EXPECT_EQ(record.RushingLeaderLine, "Dunmore 22-120");
  EXPECT_EQ(record.ReceivingLeaderLine, "Hale 6-95 1 Td");
  // The order is attempts, completions, yards, then touchdowns and interceptions.
  EXPECT_EQ(record.PassingLeaderLine, "Archer 31-19-250 2 Td 1 Int");

  Line(*game, 1, "Dunmore").rushingTouchdowns = 2;
  Line(*game, 1, "Archer").passingTouchdowns = 0;
  // Booking again into the same record must replace the earlier lines. Dunmore gains the touchdown
  // part, and Archer loses his while keeping the interception.
  BookScheduleGame(*game, record, 1);
  EXPECT_EQ(record.RushingLeaderLine, "Dunmore 22-120 2 Td");
  EXPECT_EQ(record.PassingLeaderLine, "Archer 31-19-250 1 Int");
}

// Each case sets the figures of an earlier and a later player; the later one
// takes the note only with a strictly higher score.
TEST(GameResultsSchedule, NoteLineScoresEachCategoryAndKeepsTheBest) {
  using Set = void (*)(PlayerStatLine&);
  // The setters are plain function pointers, so the lambdas in the table can't capture anything;
  // each changes the one stat line it is handed.
  struct Case {
    const char* name;
    Set first;  // side 1, Abbot
    Set later;  // side 2, Moss
    const char* note;
  };
  // Many cases come in pairs around a tie. Three sacks score 14 and so do 15 tackles, so the
  // earlier player keeps the note, and a sixteenth tackle takes it away. The sack scores fit 4.5
  // each with halves going to the even number: 13.5 gives 14 and 22.5 gives 22, which is why 23
  // tackles don't beat five sacks but 24 do.
  const Case cases[] = {
      {"3 sacks score 14", [](PlayerStatLine& s) { s.sacks = 3; }, [](PlayerStatLine& s) { s.tackles = 15; },
       "Abbot 3 sacks"},
      {"15 tackles score 14", [](PlayerStatLine& s) { s.sacks = 3; }, [](PlayerStatLine& s) { s.tackles = 16; },
       "Moss 16 tackles"},
      {"5 sacks score 22", [](PlayerStatLine& s) { s.sacks = 5; }, [](PlayerStatLine& s) { s.tackles = 23; },
       "Abbot 5 sacks"},
      {"not 23", [](PlayerStatLine& s) { s.sacks = 5; }, [](PlayerStatLine& s) { s.tackles = 24; }, "Moss 24 tackles"},
      {"one sack is no note", [](PlayerStatLine& s) { s.sacks = 1; }, [](PlayerStatLine&) {}, ""},
      {"105-yard kick return scores 12", [](PlayerStatLine& s) { s.longestKickReturn = 105; },
       [](PlayerStatLine& s) { s.tackles = 13; }, "Abbot 105 yd KR"},
      {"not 21", [](PlayerStatLine& s) { s.longestKickReturn = 105; }, [](PlayerStatLine& s) { s.tackles = 14; },
       "Moss 14 tackles"},
      {"punt returns stop at 12 too", [](PlayerStatLine& s) { s.longestPuntReturn = 90; },
       [](PlayerStatLine& s) { s.receptions = 16; }, "Moss 16 catches"},
      {"fumbles", [](PlayerStatLine& s) { s.fumbles = 3; }, [](PlayerStatLine& s) { s.longestRun = 94; },
       "Abbot 3 fumbles"},
      {"a long run", [](PlayerStatLine& s) { s.fumbles = 3; }, [](PlayerStatLine& s) { s.longestRun = 95; },
       "Moss 95 yd run"},
      {"interceptions", [](PlayerStatLine& s) { s.interceptions = 2; },
       [](PlayerStatLine& s) { s.longestInterceptionReturn = 93; }, "Abbot 2 ints"},
      {"a long interception return", [](PlayerStatLine& s) { s.interceptions = 2; },
       [](PlayerStatLine& s) { s.longestInterceptionReturn = 94; }, "Moss 94 yd Int"},
      {"a long pass", [](PlayerStatLine& s) { s.longestPass = 99; }, [](PlayerStatLine& s) { s.passingTouchdowns = 7; },
       "Abbot 99 yd pass"},
      {"touchdown passes", [](PlayerStatLine& s) { s.longestPass = 99; },
       [](PlayerStatLine& s) { s.passingTouchdowns = 8; }, "Moss 8 TD passes"},
  };
  for (const Case& c : cases) {
    auto game = MakeFinishedGame();
    // Side 1 is looked at before side 2, so Abbot is the earlier player and Moss must beat his
    // score, not equal it.
    c.first(Line(*game, 1, "Abbot"));
    c.later(Line(*game, 2, "Moss"));
    ScheduleGame record;
    BookScheduleGame(*game, record, 1);
    EXPECT_EQ(record.InjuryNote, c.note) << c.name;
  }
}

TEST(GameResultsSchedule, AQuarterbackOutForThreeGamesOutranksEveryFigure) {
  auto game = MakeFinishedGame();
  Line(*game, 1, "Abbot").sacks = 200;  // scores 900
  const int archer = test::FixtureSlot("Archer");
  // The marker in the game stats and the game count on the player are set together to the same
  // number, here and in the cases below.
  game->Side(2).gameStats[archer].injuryMarker = 3;
  game->Side(2).players[archer].player.injuryGames = 3;
  // The note prints the short name of the slot, so it's given here in the form expected below.
  game->Side(2).shortNames[archer] = "Archer,Q";
  ScheduleGame record;
  BookScheduleGame(*game, record, 1);
  // The note shows one less than the injury count: 3 becomes out 2, and further down 6 becomes out
  // 5.
  EXPECT_EQ(record.InjuryNote, "Archer,Q out 2");

  // Another player needs more than five games out; a quarterback two.
  auto other = MakeFinishedGame();
  const int dunmore = test::FixtureSlot("Dunmore");
  // Five games for Dunmore and one for the quarterback each stop just short of their limit, so no
  // note is written. Raising each count by one below passes both limits.
  other->Side(1).gameStats[dunmore].injuryMarker = 5;
  other->Side(1).players[dunmore].player.injuryGames = 5;
  other->Side(2).gameStats[archer].injuryMarker = 1;
  other->Side(2).players[archer].player.injuryGames = 1;
  // The assignment inside the call empties the record first, so a note from the booking before
  // can't be mistaken for a new one.
  BookScheduleGame(*other, record = {}, 1);
  EXPECT_EQ(record.InjuryNote, "");
  other->Side(2).gameStats[archer].injuryMarker = 2;
  other->Side(2).players[archer].player.injuryGames = 2;
  other->Side(1).gameStats[dunmore].injuryMarker = 6;
  other->Side(1).players[dunmore].player.injuryGames = 6;
  BookScheduleGame(*other, record = {}, 1);
  EXPECT_EQ(record.InjuryNote, "Dunmore out 5") << "6000 beats the quarterback's 2000";
}

TEST(GameResultsSchedule, StagedRecordReplacesOnlyItsOwnBytes) {
  test::TempFolder folder;
  GameResultsTestBytes sked;
  // Three records of 350 bytes each, told apart by their week, so a record staged in the wrong
  // place would show.
  for (int g = 1; g <= 3; ++g) {
    ScheduleGame game;
    game.GameStatus = "U";
    game.Week = static_cast<std::uint8_t>(g);
    game.VisitorTeam = kVisitorTeam;
    game.HomeTeam = kHomeTeam;
    game.ScheduleFormatMarker = kScheduleFormatMarker;
    // Gives the three records 0xA1, 0xA2 and 0xA3 in a byte that belongs to no field. It comes
    // through a rewrite only if decoding and encoding carry the stored bytes along.
    game.stored[345] = static_cast<std::uint8_t>(0xA0 + g);  // past the used bytes
    const auto bytes = EncodeRecord(game);
    sked.insert(sked.end(), bytes.begin(), bytes.end());
  }
  WriteFileBytes(folder, "SKED", sked);

  auto game = MakeFinishedGame();
  // The second game begins at byte 350. Booking works on this decoded copy, so the fields it
  // doesn't touch keep what the file had.
  ScheduleGame record = DecodeRecord<ScheduleGame>(std::span(sked).subspan(350, 350));
  BookScheduleGame(*game, record, 5);
  {
    FolderSession season(folder.Path());
    // Game numbers count from 1: number 2 replaces bytes 350 to 699, and the neighbours on both
    // sides are compared below.
    StageScheduleGame(season, record, 2);
    season.Commit();
  }
  const GameResultsTestBytes after = FileBytes(folder, "SKED");
  ASSERT_EQ(after.size(), sked.size());
  EXPECT_TRUE(std::equal(sked.begin(), sked.begin() + 350, after.begin()));
  EXPECT_TRUE(std::equal(sked.begin() + 700, sked.end(), after.begin() + 700));
  const ScheduleGame written = DecodeRecord<ScheduleGame>(std::span(after).subspan(350, 350));
  EXPECT_EQ(written.GameStatus, "P");
  // Booking doesn't set the week, so the 2 must come from the record as it was read.
  EXPECT_EQ(written.Week, 2);
  EXPECT_EQ(written.ScoreText, "21-17");
  EXPECT_EQ(written.BoxNumber, 5);
  EXPECT_EQ(written.ScheduleFormatMarker, kScheduleFormatMarker);
  EXPECT_EQ(after[350 + 345], 0xA2);
}

// Game 1 (visitor 1, home 8) and game 2 (visitor 4, home 5) feed game 9;
// game 13 (visitor 1, home 4) and game 14 feed the final.
PlayoffRecord Bracket() {
  // Both places of game 9 are left unset here, and a team number of 0 means a free place. The
  // final, game 15, starts with both places taken.
  PlayoffRecord r;
  r.PlayoffMarker130 = kPlayoffsMarker;
  r.PlayoffMarker132 = kPlayoffsMarker;
  r.ReseedBetweenRounds = 1;
  r.PlayoffVisitorTeams[1] = 1;
  r.PlayoffHomeTeams[1] = 8;
  r.PlayoffVisitorTeams[2] = 4;
  r.PlayoffHomeTeams[2] = 5;
  r.PlayoffVisitorTeams[13] = 1;
  r.PlayoffHomeTeams[13] = 4;
  r.PlayoffVisitorTeams[15] = 1;
  r.PlayoffHomeTeams[15] = 9;
  return r;
}

TEST(GameResultsBracket, TheWinnerMovesOnToTheNextGamesFreePlace) {
  // With next other than 0, winner must appear in that game as visitor or home, as asVisitor says.
  // With next at 0 the winner is recorded for the game itself and nothing else moves.
  struct Case {
    const char* name;
    int game;
    int visitorPoints;
    int homePoints;
    int reseed;
    bool visitorOfNextTaken;
    int next;  // 0: nobody moves
    int winner;
    bool asVisitor;
  };
  // In the first case team 1 wins 24-10 and takes the empty visitor place of game 9. In the second
  // that place is taken, so team 5 goes in as the home team. In the final the visitor place
  // already holds team 1, so team 4 replaces team 9 at home.
  const Case cases[] = {
      {"game 1 fills game 9's empty visitor place", 1, 24, 10, 1, false, 9, 1, true},
      {"game 2 fills game 9's home place", 2, 7, 13, 1, true, 9, 5, false},
      {"a tie counts as a visitor win", 2, 13, 13, 0, false, 9, 4, true},
      {"game 13 feeds the final", 13, 3, 30, 1, true, 15, 4, false},
      {"the final feeds nothing", 15, 20, 27, 1, false, 0, 9, false},
      {"another reseed byte moves nobody", 1, 24, 10, 2, false, 0, 1, false},
  };
  for (const Case& c : cases) {
    auto game = MakeFinishedGame();
    // Built in a lambda called on the spot so the starting bracket can be const. It serves both as
    // the input and as the base for the expected result.
    const PlayoffRecord before = [&] {
      PlayoffRecord r = Bracket();
      r.ReseedBetweenRounds = static_cast<std::uint8_t>(c.reseed);
      // Fills the visitor place of the next game with team 2 only if it's free, so the final keeps
      // the team 1 it already has.
      if (c.next != 0 && c.visitorOfNextTaken && r.PlayoffVisitorTeams[c.next] == 0) r.PlayoffVisitorTeams[c.next] = 2;
      return r;
    }();
    // The game's sides must be the two teams the bracket holds for this game number; the winner is
    // expected as one of those numbers.
    game->SideTeamNumber = {0, before.PlayoffVisitorTeams[c.game], before.PlayoffHomeTeams[c.game], 0, 0};
    game->situation.Score = {0, c.visitorPoints, c.homePoints, 0, 0};
    game->tables.PlayoffGameFlag = true;
    game->tables.PlayoffGameNumber = c.game;
    PlayoffRecord bracket = before;
    BookPlayoffGame(*game, bracket, 40);

    // Starts from the bracket before the game and changes just the winner, the two scores, the box
    // number and, where a team moves on, one place.
    PlayoffRecord expected = before;
    expected.PlayoffWinners[c.game] = static_cast<std::uint8_t>(c.winner);
    expected.PlayoffVisitorScores[c.game] = static_cast<std::uint8_t>(c.visitorPoints);
    expected.PlayoffHomeScores[c.game] = static_cast<std::uint8_t>(c.homePoints);
    expected.PlayoffBoxNumbers[c.game] = 40;
    if (c.next != 0)
      (c.asVisitor ? expected.PlayoffVisitorTeams : expected.PlayoffHomeTeams)[c.next] =
          static_cast<std::uint8_t>(c.winner);
    // Comparing the encoded bytes also catches a change to a field that no case names.
    EXPECT_EQ(EncodeRecord(bracket), EncodeRecord(expected)) << c.name;
  }
}

TEST(GameResultsBracket, ReadThroughTheSessionAsTheLeagueLoadsItAndStagedInPlace) {
  test::TempFolder folder;
  Playoffs onDisk;
  PlayoffRecord& r = onDisk.InUse();  // an older record: no markers yet
  // Seed n is team n, so the team numbers in the pairings below can be read as seeds.
  for (int seed = 1; seed <= kPlayoffSeeds; ++seed) r.PlayoffSeedTeams[seed] = static_cast<std::uint8_t>(seed);
  // Games 9 and 10 as paired by hand (4 against 1, 5 against 8): the reseed
  // pairs 1 with 8 and 4 with 5, the better seed at home.
  r.PlayoffVisitorTeams[9] = 1;
  r.PlayoffHomeTeams[9] = 4;
  r.PlayoffVisitorTeams[10] = 8;
  r.PlayoffHomeTeams[10] = 5;
  // The value goes into record 0, apart from the fields set through InUse, to show that both
  // reading and staging carry that record along.
  onDisk.Records[0].PlayoffSeedTeams[1] = 77;
  const auto record = EncodeRecord(onDisk);
  GameResultsTestBytes file(record.begin(), record.end());
  // A hundred bytes beyond the bracket's own length, all different, so a lost or shifted tail
  // would show at the end.
  for (int k = 0; k < 100; ++k) file.push_back(static_cast<std::uint8_t>(k));
  WriteFileBytes(folder, "PLAYOFFS", file);

  Playoffs loaded;
  ScriptedPrompt prompt;
  // The league's own loader sets the standard: reading through the session must give the same
  // bracket, byte for byte, including the changes made for an older record.
  ASSERT_TRUE(LoadPlayoffs(folder.Path(), loaded, prompt));
  Playoffs read;
  FolderSession season(folder.Path());
  ASSERT_TRUE(ReadPlayoffs(season, read));
  EXPECT_EQ(EncodeRecord(read), EncodeRecord(loaded));
  EXPECT_EQ(read.InUse().PlayoffMarker130, kPlayoffsMarker);
  EXPECT_EQ(read.InUse().ReseedBetweenRounds, 1);
  // On disk team 4 was at home against team 1. After the pairing is redone team 1 is at home, so
  // the read did more than decode the file.
  EXPECT_EQ(read.InUse().PlayoffHomeTeams[9], 1);
  EXPECT_EQ(read.Records[0].PlayoffSeedTeams[1], 77);

  read.InUse().PlayoffWinners[9] = 1;
  StagePlayoffs(season, read);
  Playoffs again;
  ASSERT_TRUE(ReadPlayoffs(season, again)) << "the read sees the staged bracket";
  EXPECT_EQ(again.InUse().PlayoffWinners[9], 1);
  season.Commit();

  const GameResultsTestBytes after = FileBytes(folder, "PLAYOFFS");
  ASSERT_EQ(after.size(), file.size());
  // The staged bytes are those of the bracket as read, so the added markers and the new pairings
  // reach the disk along with the winner of game 9.
  const auto expected = EncodeRecord(read);
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), after.begin()));
  EXPECT_TRUE(std::equal(file.begin() + Playoffs::kLength, file.end(), after.begin() + Playoffs::kLength))
      << "what follows record 1 is kept";
}

TEST(GameResultsBracket, AMissingFileReadsAsAnEmptyBracketWithItsDefaults) {
  test::TempFolder folder;
  FolderSession season(folder.Path());
  Playoffs read;
  // A value left in the target before the read; it must be gone afterwards, so the read may not
  // simply return early when there's no file.
  read.InUse().PlayoffWinners[3] = 9;
  ASSERT_TRUE(ReadPlayoffs(season, read));
  EXPECT_EQ(read.InUse().PlayoffWinners[3], 0);
  EXPECT_EQ(read.InUse().PlayoffMarker132, kPlayoffsMarker);
  EXPECT_EQ(read.InUse().ReseedBetweenRounds, 1);
  // Staging must work with no file to replace, and then creates one of the full bracket length.
  StagePlayoffs(season, read);
  season.Commit();
  EXPECT_EQ(FileBytes(folder, "PLAYOFFS").size(), static_cast<std::size_t>(Playoffs::kLength));
}

}  // namespace
}  // namespace fb
