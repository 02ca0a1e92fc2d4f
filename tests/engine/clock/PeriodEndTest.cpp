/*
 * Covers the two calls made around the end of a period: HandleEndOfQuarter, which moves the game
 * on to the next quarter, the second half, overtime or its end, and CheckOvertimeEnd, which
 * decides whether the score finishes an overtime. PeriodFixture holds a game whose quarter has run
 * out, and each test changes the score, rules or coaches before calling one of them. RecordingHost
 * answers the questions a person would be asked and keeps them for checking. Where chance matters
 * the draws are scripted, and the number left over shows how many were used.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameEnvironment.h"
#include "engine/PlayLog.h"
#include "engine/clock/PeriodEnd.h"
#include "engine/stats/GameRecords.h"
#include "platform/TextTrim.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/IdleHost.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

using test::RollOf;

// Plays the person at the screen: it returns the answers set beforehand and records who was asked
// and what was shown, so a test can also prove that no question came.
class RecordingHost final : public test::IdleHost {
 public:
  SecondHalfChoice secondHalfAnswer = SecondHalfChoice::Receive;
  bool overtimeAnswer = true;
  std::vector<int> secondHalfChoosers;
  std::vector<OvertimeQuestion> overtimeQuestions;
  std::vector<std::string> tossNotices;

  SecondHalfChoice ChooseSecondHalf(const Game&, int chooser) override {
    secondHalfChoosers.push_back(chooser);
    return secondHalfAnswer;
  }
  bool AskOvertime(const Game&, const OvertimeQuestion& question) override {
    overtimeQuestions.push_back(question);
    return overtimeAnswer;
  }
  void ShowOvertimeCoinToss(const Game&, const std::string& text) override { tossNotices.push_back(text); }
};

// A pro league of 15-minute quarters and 10-minute overtime periods; the
// fixture teams of 1985, 5 games into a 16-game season. Both coached by the
// computer, nobody watching; the clock of the quarter has run out.
struct PeriodFixture {
  // The environment is given pointers to the host and the era tables, so both are declared before
  // it and are destroyed after it.
  RecordingHost host;
  EraTables era;
  test::TestEnvironment environment;
  // A reference into the environment, so it must be declared after it; members are initialised in
  // the order of declaration.
  LeagueRulesRecord& rules = environment.rules;
  std::unique_ptr<Game> game = test::MakeFixtureGame();

  PeriodFixture() {
    // The season's length matters to the overtime rule: a home team that has played all 16 games
    // falls under the playoff rule. Three wins and two losses keep the fixture clear of that.
    era.games.At(1, test::kFixtureSeason) = 16;
    environment.era = &era;
    environment.host = &host;
    rules.LeagueLevel = "P";
    rules.RulesYear = 2017;
    rules.QuarterMinutes = 15;
    rules.OvertimeMinutes = 10;
    rules.KickoffSpot = 35;
    rules.AudiblesPerHalf = 2;
    rules.OvertimeRuleSeason = 1;
    rules.OvertimeRulePlayoffs = 2;
    game->Side(2).team.won = 3;
    game->Side(2).team.lost = 2;
    GameSituation& s = game->situation;
    s.CoachControl = {' ', 'C', 'C', ' ', ' '};
    s.ClockSeconds = 0;
    // Left alone, side 2 receives the second half although side 1 is the chooser. A test can thus
    // tell a choice that was made from the arrangement left by the toss.
    s.SecondHalfOffenseSide = 2;
    s.SecondHalfDefenseSide = 1;
    game->tables.SecondHalfChooser = 1;
    game->modes.InstantMode = true;
  }

  void Score(int visitor, int home) { game->situation.Score = {0, visitor, home, 0, 0}; }
  void EndQuarter() { HandleEndOfQuarter(*game, environment.Env()); }
  void CheckEnd() { CheckOvertimeEnd(*game, environment.Env()); }
};

// The half starts from spent figures: side 1 has no timeouts left and side 2 one, and both must
// come back to 3. A human chooser is asked even though the game runs in instant mode.
TEST(PeriodEndTest, HalftimeResetsTheHalfAndAsksAHumanChooser) {
  for (const bool humanChooser : {false, true}) {
    SCOPED_TRACE(humanChooser);
    PeriodFixture f;
    GameSituation& s = f.game->situation;
    s.Quarter = 2;
    s.TimeoutsLeft = {0, 0, 1, 0, 0};
    if (humanChooser) s.CoachControl[1] = 'H';
    f.EndQuarter();

    EXPECT_EQ(s.Quarter, 3);
    EXPECT_EQ(s.ClockSeconds, 900);
    EXPECT_EQ(s.TimeoutsLeft[1], 3);
    EXPECT_EQ(s.TimeoutsLeft[2], 3);
    EXPECT_EQ(s.AudiblesLeft[1], 2);
    EXPECT_EQ(s.PlayBoxState, PlayBoxCode::Kickoff);
    // The kickoff spot of 35 is the kicker's own, which leaves 100 - 35 = 65 yards to the goal
    // line.
    EXPECT_EQ(s.BallSpot, 65);
    EXPECT_EQ(f.game->offense.OffensivePlayCall, "STARTHALF");
    EXPECT_EQ(f.game->marks.QuarterEnded, 1);
    EXPECT_FALSE(f.game->modes.GameOver);
    if (humanChooser) {
      // The chooser receives, though the toss had left him to kick.
      EXPECT_EQ(f.host.secondHalfChoosers, std::vector<int>{1});
      // At a kickoff OffenseSide names the receiving side. The choice must also rewrite the stored
      // second-half sides, or they would contradict the kickoff.
      EXPECT_EQ(s.OffenseSide, 1);
      EXPECT_EQ(s.SecondHalfOffenseSide, 1);
      EXPECT_EQ(s.SecondHalfDefenseSide, 2);
    } else {
      EXPECT_TRUE(f.host.secondHalfChoosers.empty());
      EXPECT_EQ(s.OffenseSide, 2);
    }
    EXPECT_EQ(s.DefenseSide, 3 - s.OffenseSide);
  }
}

// A computer's touchdown leaves the game in the second quarter with one second on the clock. With
// a human coach the same touchdown goes straight on to the third quarter and a full 900 seconds.
TEST(PeriodEndTest, AComputerTouchdownAsTheHalfRunsOutLeavesASecondForTheTry) {
  for (const char coach : {'C', 'H'}) {
    PeriodFixture f;
    GameSituation& s = f.game->situation;
    s.Quarter = 2;
    s.TouchdownFlag = true;
    s.CoachControl[1] = coach;
    f.EndQuarter();
    EXPECT_EQ(s.Quarter, coach == 'C' ? 2 : 3) << coach;
    EXPECT_EQ(s.ClockSeconds, coach == 'C' ? 1 : 900) << coach;
  }
}

TEST(PeriodEndTest, ADecidedOvertimePeriodEndsTheGameAndLeavesPossessionTimesAlone) {
  PeriodFixture f;
  GameSituation& s = f.game->situation;
  s.Quarter = 5;
  f.Score(20, 17);
  f.game->modes.PossessionOvertime = 0;
  f.game->tables.TimeOfPossession = {0, 2150.5, 2049.5, 0, 0};
  f.EndQuarter();
  EXPECT_TRUE(f.game->modes.GameOver);
  EXPECT_EQ(f.game->drive.DriveResultText, "Game Over");
  // Four quarters and a ten-minute period ran 4,200 seconds, every one of
  // them credited to the side that had the ball.
  EXPECT_EQ(f.game->tables.TimeOfPossession[1], 2150.5);
  EXPECT_EQ(f.game->tables.TimeOfPossession[2], 2049.5);
}

TEST(PeriodEndTest, ALevelGameAfterRegulationGoesToOvertimeByTheLeaguesRule) {
  struct Case {
    bool playoff;
    bool playOvertime;
    int quarter;
    bool overtime;
  };
  // A level season game goes to overtime just when the league plays it, and is over as a tie if
  // still level after one period. A playoff game goes on whatever that setting says, and plays a
  // second period as well.
  for (const Case& c : {Case{false, false, 4, false}, Case{false, true, 4, true}, Case{true, false, 4, true},
                        Case{false, true, 5, false}, Case{true, false, 5, true}}) {
    SCOPED_TRACE(testing::Message() << "playoff " << c.playoff << " rule " << c.playOvertime << " q" << c.quarter);
    PeriodFixture f;
    GameSituation& s = f.game->situation;
    s.Quarter = c.quarter;
    f.Score(17, 17);
    f.game->tables.PlayoffGameFlag = c.playoff;
    f.rules.PlayOvertime = c.playOvertime ? 1 : 0;
    // RollOf(2, 2) is a draw that comes up 2 out of 2, so side 2 wins the toss and receives the
    // overtime kickoff.
    const std::array<double, 1> toss = {RollOf(2, 2)};
    ScopedRandomScript script(toss);
    f.EndQuarter();

    EXPECT_TRUE(f.host.overtimeQuestions.empty());
    // The quarter moves on even when the game is over, so a tied season game ends with the number
    // of a period that is not played.
    EXPECT_EQ(s.Quarter, c.quarter + 1);
    EXPECT_EQ(f.game->modes.GameOver, !c.overtime);
    EXPECT_EQ(f.game->period.HalfStarting, c.overtime);
    if (!c.overtime) continue;
    EXPECT_EQ(s.ClockSeconds, 600);
    EXPECT_EQ(s.TimeoutsLeft[1], 2);
    EXPECT_EQ(s.TimeoutsLeft[2], 2);
    // The toss belongs to the first overtime period alone, so the use of the draw, the sides and
    // the kickoff are checked only after the fourth quarter.
    if (c.quarter == 4) {
      EXPECT_EQ(script.Remaining(), 0u);
      EXPECT_EQ(s.OffenseSide, 2);
      EXPECT_EQ(s.SecondHalfOffenseSide, 1);
      EXPECT_EQ(s.PlayBoxState, PlayBoxCode::Kickoff);
      EXPECT_EQ(s.BallSpot, 65);
    }
  }
}

TEST(PeriodEndTest, AnExhibitionAsksPlayOvertimeEvenInInstantMode) {
  PeriodFixture f;
  f.game->situation.Quarter = 4;
  f.game->situation.GameType = GameTypeCode::Exhibition;
  f.Score(10, 10);
  // Answering no proves that the host decides here: instant mode does not suppress the question
  // for an exhibition, and the game ends level at 10-10.
  f.host.overtimeAnswer = false;
  f.EndQuarter();
  ASSERT_EQ(f.host.overtimeQuestions.size(), 1u);
  EXPECT_TRUE(f.host.overtimeQuestions[0].exhibition);
  EXPECT_TRUE(f.game->modes.GameOver);
}

TEST(PeriodEndTest, AWatchedGameAsksAboutOvertimeAndAnnouncesTheToss) {
  for (const bool college : {false, true}) {
    SCOPED_TRACE(college);
    PeriodFixture f;
    GameSituation& s = f.game->situation;
    f.game->modes.InstantMode = false;
    // The level picks the kind of overtime. A college period has no kickoff and starts on offence
    // at the 25, while a pro period kicks off from 65; the wording of the toss notice follows the
    // same split.
    if (college) f.rules.LeagueLevel = "C";
    f.rules.PlayOvertime = 1;
    s.Quarter = 4;
    f.Score(21, 21);
    const std::array<double, 1> toss = {RollOf(1, 2)};
    ScopedRandomScript script(toss);
    f.EndQuarter();

    ASSERT_EQ(f.host.overtimeQuestions.size(), 1u);
    EXPECT_FALSE(f.host.overtimeQuestions[0].exhibition);
    // PlayOvertime is 1, and the question carries that as the answer the computer would give.
    EXPECT_TRUE(f.host.overtimeQuestions[0].computerAnswer);
    EXPECT_EQ(f.game->modes.PossessionOvertime, college ? 1 : 0);
    EXPECT_EQ(s.OffenseSide, 1);
    ASSERT_EQ(f.host.tossNotices.size(), 1u);
    EXPECT_EQ(f.host.tossNotices[0],
              college ? "Fixture City will receive the ball first." : "Fixture City will receive the overtime kick.");
    EXPECT_EQ(s.BallSpot, college ? 25 : 65);
    EXPECT_EQ(s.PlayBoxState, college ? PlayBoxCode::Offense : PlayBoxCode::Kickoff);
  }
}

TEST(PeriodEndTest, ProOvertimeEndsByTheRuleOfTheSeasonOrThePlayoffs) {
  struct Case {
    const char* name;
    int margin;
    bool playoff;
    int homeGames;
    std::array<int, 3> possessed;
    std::array<int, 3> periodPoints;
    bool over;
  };
  // The season's rule is sudden death, the playoffs' the 2010 rule.
  for (const Case& c : {
           // A touchdown ends the game under either rule, and a field goal ends it at once under
           // sudden death. Under the 2010 rule a field goal on the first possession does not,
           // unless the other side has also had the ball or has scored in the period.
           Case{"touchdown in the playoffs", 6, true, 5, {0, 1, 0}, {0, 6, 0}, true},
           Case{"field goal in the season", 3, false, 5, {0, 1, 0}, {0, 3, 0}, true},
           Case{"field goal on the first playoff possession", 3, true, 5, {0, 1, 0}, {0, 3, 0}, false},
           Case{"field goal after the season's last game", 3, false, 16, {0, 1, 0}, {0, 3, 0}, false},
           Case{"field goal once both had the ball", 3, true, 5, {0, 1, 1}, {0, 3, 0}, true},
           Case{"both scored in the period", 3, true, 5, {0, 1, 0}, {0, 6, 3}, true},
       }) {
    SCOPED_TRACE(c.name);
    PeriodFixture f;
    GameSituation& s = f.game->situation;
    s.Quarter = 5;
    s.ClockSeconds = 400;
    f.Score(17 + c.margin, 17);
    f.game->tables.PlayoffGameFlag = c.playoff;
    // The home team's wins and losses give the games played. Sixteen equals the season's length,
    // which brings in the playoff rule even though PlayoffGameFlag is false.
    f.game->Side(2).team.won = static_cast<std::uint8_t>(c.homeGames);
    f.game->Side(2).team.lost = 0;
    for (int side = 1; side <= 2; ++side) {
      f.game->tables.OvertimePossessed[side] = c.possessed[static_cast<std::size_t>(side)];
      // Index 5 is the fifth quarter, the first overtime period. These points are set apart from
      // the total score, which is built from the margin alone.
      f.game->tables.QuarterScores[side][5] = c.periodPoints[static_cast<std::size_t>(side)];
    }
    f.CheckEnd();
    EXPECT_EQ(f.game->modes.GameOver, c.over);
  }
}

// The try never comes: the touchdown's line and its play-log row both end
// on the final score.
TEST(PeriodEndTest, AProOvertimeTouchdownEndsTheGameOnTheFinalScore) {
  PeriodFixture f;
  GameSituation& s = f.game->situation;
  s.Quarter = 5;
  s.ClockSeconds = 400;
  // The row count also names the row in use, so the final score is looked for in row 150 of the
  // play log below.
  s.DriveGridRowCount = 150;
  s.PlayBoxState = PlayBoxCode::ExtraPoint;
  f.Score(17, 17);
  AddScore(*f.game, 1, 6, "Visitors        TD Runner 91 pass to Catcher");
  f.CheckEnd();

  ASSERT_TRUE(f.game->modes.GameOver);
  const std::string& line = f.game->tables.ScoringSummaryLines.back();
  EXPECT_EQ(line.substr(line.size() - 6), " 23-17");
  EXPECT_EQ(TrimBlanks(f.game->log.Row(150).Column(DriveGridColumn::Score)), "23-17");
}

// In regulation no overtime test may end the game or reset its clock, even
// for a league whose overtime alternates possessions; only a game already
// over on its touchdown's try box still has the line finished.
// The half's end completes the open drive's line as the drive's last play
// left it, though nothing has read the line since.
TEST(PeriodEndTest, TheHalfsEndCompletesTheOpenDriveLineItsLastPlayLeft) {
  PeriodFixture f;
  Game& g = *f.game;
  g.situation.Quarter = 2;
  g.situation.BallSpot = 80;
  for (int yards : {4, 6}) {
    g.result.PlayYards = yards;
    CountDrivePlay(g);
  }
  // The line is read from a copy, because reading it on g would complete it there and hide whether
  // the half's end does so by itself. The two plays add up to 4 + 6 = 10 yards.
  auto read = std::make_unique<Game>(g);
  const std::string open = DriveChartLines(*read)[0];
  ASSERT_NE(open.find(" 2 plays  10 yards"), std::string::npos) << open;
  f.EndQuarter();
  const std::string& line = g.tables.DriveChartLines[0];
  EXPECT_EQ(line.substr(0, open.size()), open);
  // Column 53, counted from 0, is where the drive's result begins; what stood before it must be
  // unchanged.
  EXPECT_EQ(line.substr(53, 8), "End Half") << line;
}

TEST(PeriodEndTest, RegulationLeavesTheGameAloneUnlessItEndedOnATouchdown) {
  struct Case {
    const char* name;
    bool over;
    PlayBoxCode box;
    const char* lineEnd;
  };
  for (const Case& c : {
           Case{"touchdown before its try", false, PlayBoxCode::ExtraPoint, "Catcher"},
           Case{"finished game, another box", true, PlayBoxCode::Kickoff, "Catcher"},
           Case{"finished game on the try box", true, PlayBoxCode::ExtraPoint, " 23-17"},
       }) {
    SCOPED_TRACE(c.name);
    PeriodFixture f;
    GameSituation& s = f.game->situation;
    s.Quarter = 4;
    s.ClockSeconds = 0;
    s.DriveGridRowCount = 150;
    s.PlayBoxState = c.box;
    f.game->modes.GameOver = c.over;
    // Alternating possessions, one series each and a 23-17 lead are what would finish a college
    // overtime. Only the fourth quarter stands against it, so a check that forgot to look at the
    // quarter would end the first case.
    f.game->modes.PossessionOvertime = 1;
    f.game->flow.OvertimeSeriesCount = {0, 1, 1, 0, 0};
    f.Score(17, 17);
    AddScore(*f.game, 1, 6, "Visitors        TD Runner 91 pass to Catcher");
    f.CheckEnd();

    EXPECT_EQ(f.game->modes.GameOver, c.over);
    EXPECT_EQ(s.ClockSeconds, 0);
    const std::string& line = f.game->tables.ScoringSummaryLines.back();
    EXPECT_TRUE(line.ends_with(c.lineEnd)) << line;
  }
}

TEST(PeriodEndTest, CollegeOvertimeEndsOnlyAfterTheTryWithEvenSeries) {
  struct Case {
    const char* name;
    int margin;
    PlayBoxCode box;
    int series1;
    int series2;
    bool over;
  };
  // Side 1 leads in each case, so the margin never decides. A touchdown must wait for its try,
  // whose box is still up, and a lead after one series to none must wait for the other side's
  // turn. With the series level and the try over, even one point is enough.
  for (const Case& c : {
           Case{"touchdown before its try", 6, PlayBoxCode::ExtraPoint, 1, 1, false},
           Case{"try made after even series", 7, PlayBoxCode::Kickoff, 1, 1, true},
           Case{"try made by the first team of the period", 7, PlayBoxCode::Kickoff, 1, 0, false},
           Case{"try missed after even series", 6, PlayBoxCode::Kickoff, 2, 2, true},
           Case{"one point after even series", 1, PlayBoxCode::Kickoff, 1, 1, true},
       }) {
    SCOPED_TRACE(c.name);
    PeriodFixture f;
    f.rules.LeagueLevel = "C";
    GameSituation& s = f.game->situation;
    s.Quarter = 5;
    s.ClockSeconds = 280;
    s.PlayBoxState = c.box;
    f.game->modes.PossessionOvertime = 1;
    f.game->flow.OvertimeSeriesCount = {0, c.series1, c.series2, 0, 0};
    f.Score(24 + c.margin, 24);
    f.CheckEnd();
    EXPECT_EQ(f.game->modes.GameOver, c.over);
    // The clock is set back to 300 from 280 whether or not the game is over, as it plays no part
    // in this kind of overtime.
    EXPECT_EQ(s.ClockSeconds, 300);
  }
}

// A hurt player of side 1 who has taken snaps in this game.
void Hurt(Game& game, int slot, const char* status, int playsOut) {
  PlaySide& side = game.Side(1);
  side.players[slot].depth.injuryStatus = status;
  side.players[slot].depth.offensivePlays[kGameElement] = 12;
  side.gameStats[slot].games = 1;
  side.playsOut[slot] = static_cast<std::int16_t>(playsOut);
}

TEST(PeriodEndTest, BreaksRunDownInjuries) {
  const int temporary = test::FixtureSlot("Kemp");
  const int questionable = test::FixtureSlot("Lund");
  const int lateTemporary = test::FixtureSlot("Orr");

  PeriodFixture quarter;
  quarter.game->situation.Quarter = 1;
  Hurt(*quarter.game, temporary, "R", 10);
  Hurt(*quarter.game, questionable, "Q", 3);
  {
    // One draw for two hurt players: the "R" player's count drops from 10 to 5 without chance,
    // while the "Q" player gets a single try. It comes up 2 of 3, which fails, so he still misses
    // 3 plays.
    const std::array<double, 1> oneChance = {RollOf(2, 3)};
    ScopedRandomScript script(oneChance);
    quarter.EndQuarter();
    EXPECT_EQ(script.Remaining(), 0u);
  }
  EXPECT_EQ(quarter.game->Side(1).playsOut[temporary], 5);
  EXPECT_EQ(quarter.game->Side(1).playsOut[questionable], 3);
  EXPECT_EQ(quarter.game->drive.LineupChanged, 0);

  PeriodFixture half;
  half.game->situation.Quarter = 2;
  Hurt(*half.game, temporary, "R", 30);
  Hurt(*half.game, lateTemporary, "R", 25);
  Hurt(*half.game, questionable, "Q", 4);
  {
    // Six chances at halftime: the last one comes good.
    const std::array<double, 6> sixChances = {RollOf(2, 4), RollOf(3, 4), RollOf(4, 4),
                                              RollOf(2, 4), RollOf(3, 4), RollOf(1, 4)};
    // The "R" players again take no draws: halftime brings 30 down to 5 and 25 down to 0. The six
    // draws belong to the "Q" player, and the last, a 1 out of 4, clears both his count and his
    // status.
    ScopedRandomScript script(sixChances);
    half.EndQuarter();
    EXPECT_EQ(script.Remaining(), 0u);
  }
  const PlaySide& side = half.game->Side(1);
  EXPECT_EQ(side.playsOut[temporary], 5);
  EXPECT_EQ(side.playsOut[lateTemporary], 0);
  EXPECT_EQ(side.playsOut[questionable], 0);
  EXPECT_EQ(side.players[questionable].depth.injuryStatus, "");
  EXPECT_EQ(side.players[lateTemporary].depth.injuryStatus, "");
  // Two players are fit again, so the lineup must be marked as changed. After the first quarter
  // nobody had returned and the mark stayed 0.
  EXPECT_EQ(half.game->drive.LineupChanged, 1);
  // The break tells nobody.
  EXPECT_EQ(NarrationLineCount(*half.game), 0);
}

}  // namespace
}  // namespace fb
