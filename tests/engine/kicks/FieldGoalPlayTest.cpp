/*
 * Plays whole field goal attempts through RunFieldGoalPlay and checks where they leave the score,
 * the ball, the statistics, the log and the narration; two tests call the distance and missed-kick
 * spot functions directly. A FieldGoalGame sets up one fixed fourth-down situation, a test changes
 * what it needs, and Run then plays the attempt with chosen random draws. The draws are matched by
 * position, so the outcome depends on the engine taking them in a known order. Setup changes must
 * come before Run, and the results are read from the same game afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/PlayBox.h"
#include "engine/kicks/FieldGoalPlay.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

using test::FixtureSlot;
using test::kHigh;
using test::RollOf;

// The kick's narration as the tests need it: it decides the return of a
// missed kick and names the blocker, as the real narration does.
class KickNarration final : public SnapNarration {
 public:
  // The touchdown flag goes up when the return is as long as the catch spot, so 105 and 105 score
  // while 30 and 105 would not. With returnYards left at 0 a miss stays unreturned and the flag is
  // not touched.
  void BuildPlayNarration(Game& game, GameEnvironment&) override {
    ++built;
    if (game.kick.KickResult == "M" && returnYards > 0) {
      game.kick.MissedKickReturned = 1;
      game.kick.MissedKickReturnYards = returnYards;
      game.kick.MissedKickCatchSpot = catchSpot;
      game.situation.TouchdownFlag = returnYards == catchSpot;
    }
  }
  void DescribePrePlaySituation(Game&, GameEnvironment&) override {}
  void DescribeHurryUp(Game&, GameEnvironment&) override {}

  // A count of 0 after Run shows that the attempt ended before its kick was narrated, as after a
  // pre-snap foul, a bad snap or a warning that stops the play.
  int built = 0;
  int returnYards = 0;
  int catchSpot = 0;
};

// Side 1 ("Fixture City", FXC) kicks from the defence's 15 on fourth down
// against side 2 ("Home Town", HOM) in the first quarter of a 1985 pro
// league, the clock stopped; the defence goes for the block. Draws are
// scripted by their place in the play (0-based); every other draw comes out
// at the top of its range, so no one-in-n event happens and a kick misses.
struct FieldGoalGame {
  FieldGoalGame() {
    auto& rules = environment.rules;
    rules.LeagueLevel = "P";
    rules.RulesYear = 1985;
    rules.QuarterMinutes = 15;
    rules.GoalPostPosition = "ENDLINE";
    rules.MissedFieldGoalSpot = "LINE+7";
    rules.PenaltyFrequency = 10;
    rules.GameEra = 1;
    // Setting this to 0 brings in the announcement, whose draw comes first and would shift the
    // draw places named below.
    environment.program->setup.record.ShortPlayByPlay = 1;
    // The scrimmage driver is replaced by a counter, so a bad snap can be seen handed over without
    // a run being played. The lambda holds this fixture's address, so the fixture must not be
    // moved after construction.
    environment.phases.RunScrimmagePlay = [this](GameFlow&) {
      ++snaps;
      return PlayBoxCode::Offense;
    };

    PlaySide& kicking = game->Side(1);
    kicking.roles.kicker = Slot("Tully");
    kicking.roles.holder = Slot("Bascom");
    kicking.roles.longSnapper = Slot("Vance");
    for (const char* name : {"Tully", "Bascom", "Vance"}) kicking.lastNames[Slot(name)] = name;
    kicking.shortNames[Slot("Tully")] = "Tully,W";
    PlaySide& receiving = game->Side(2);
    receiving.team.city = "Home Town";
    receiving.team.abbreviation = "HOM";
    receiving.roles.kickReturners[1] = Slot("Odom");
    receiving.lastNames[Slot("Odom")] = "Odom";

    GameSituation& s = game->situation;
    s.Quarter = 1;
    s.ClockSeconds = 600;
    s.ClockStopped = true;
    s.BallSpot = 15;
    s.Down = 4;
    s.YardsToGo = 5;
    s.DrivePlays = 3;
    // One log row already counts as used, so the attempt writes row 2, the one the tests read
    // back.
    s.DriveGridRowCount = 1;
    s.FilmPlayCount = 1;
    s.CoachControl = {' ', 'C', 'C', 'C', 'C'};
    s.PlayBoxState = PlayBoxCode::FieldGoalReturn;
    game->modes.InstantMode = true;
    game->offense.OffensivePlayCall = "FIELDGOAL";
    game->flow.FieldGoalDefenseChoice = "BLOCK";
    game->clock.RunoffSeconds = {35, 12, 40};
  }

  static std::uint8_t Slot(const char* name) { return static_cast<std::uint8_t>(FixtureSlot(name)); }

  // Runs the attempt with the draws at these places set.
  PlayBoxCode Run(const std::map<int, double>& at = {}) {
    // The map is ordered by place, so the script grows to the highest place given and the gaps are
    // filled with kHigh. Asking for place 7 at 0.0 makes eight entries: seven high draws and then
    // the 0.0.
    std::vector<double> script;
    for (const auto& [place, real] : at) {
      if (script.size() <= static_cast<std::size_t>(place)) script.resize(static_cast<std::size_t>(place) + 1, kHigh);
      script[static_cast<std::size_t>(place)] = real;
    }
    // Kept in the fixture rather than on the stack so that Taken() can still be read after Run
    // returns; a second Run would replace it.
    draws = std::make_unique<test::CountedDraws>(script, kHigh);
    const GameEnvironment& e = environment.Env();
    // Passes on the test environment's members but puts in the scripted draws and this fixture's
    // narration. It lives only for this call, while the draws and narration it refers to belong to
    // the fixture.
    GameEnvironment env{e.program,
                        e.league,
                        e.rules,
                        e.era,
                        e.parks,
                        e.norms,
                        e.host,
                        e.computer,
                        e.phases,
                        e.snap,
                        *draws,
                        e.tallies,
                        e.alternateRatings,
                        e.prompt,
                        &narration,
                        nullptr};
    GameFlow flow(*game, env);
    return RunFieldGoalPlay(flow);
  }

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (int k = 1; k <= NarrationLineCount(*game); ++k)
      lines.push_back(game->narration.Text(static_cast<std::size_t>(k)).str());
    return lines;
  }

  std::string ResultColumn(int row) const {
    return std::string(game->log.DriveGridRows.at(static_cast<std::size_t>(row)).Column(DriveGridColumn::ResultText));
  }

  const PlayerStatLine& KickerGame() const {
    return PlayerStats(game->Side(1), StatsKindCode::CurrentGame, Slot("Tully"));
  }

  test::TestEnvironment environment;
  std::unique_ptr<Game> game = test::MakeFixtureGame();
  KickNarration narration;
  std::unique_ptr<test::CountedDraws> draws;
  int snaps = 0;
};

// Places of the draws with the clock stopped and no announcement: the
// pre-snap foul, the flag, the four bad-snap draws, then the kick formula's
// distance draw, its make draw and (on a good kick) its fumbled-hold draw.
constexpr int kPreSnapFoulDraw = 0;
constexpr int kFlagDraw = 1;
constexpr int kWildSnapDraw = 2;
// The bad-snap draws fill places 2 to 5 and the distance draw is 6, so 7 decides the kick. A draw
// of 0.0 makes it and the default high draw misses.
constexpr int kMakeDraw = 7;
// Holds for a good kick only, because that kick takes the fumbled-hold draw at place 8 ahead of
// it.
constexpr int kInjuryDrawOnGoodKick = 11;

TEST(FieldGoalDistance, PostsAndRulesYearSetTheAttempt) {
  struct Case {
    int ballSpot;
    const char* posts;
    int rulesYear;
    int distance;
  };
  // From the 15 with the posts on the end line, 15 + 10 yards of end zone + 7 back to the hold
  // gives 32; in the 2008 case the hold is one yard deeper, giving 33. Posts on the goal line drop
  // the 10, so 15 + 7 = 22. The 2007 case, 30 + 17 = 47, pins the last year of the shorter hold.
  for (const Case& c : {Case{15, "ENDLINE", 1985, 32}, Case{15, "ENDLINE", 2008, 33}, Case{15, "GOALLINE", 1970, 22},
                        Case{30, "ENDLINE", 2007, 47}}) {
    LeagueRulesRecord rules;
    rules.GoalPostPosition = c.posts;
    rules.RulesYear = static_cast<std::int16_t>(c.rulesYear);
    EXPECT_EQ(FieldGoalDistanceFor(c.ballSpot, rules), c.distance) << c.posts << " " << c.rulesYear;
  }
}

TEST(FieldGoalPlay, AnnouncementNamesTheDistanceOfTheRulesYear) {
  for (const auto& [year, line] :
       {std::pair{1985, "32 yard attempt for Tully"}, std::pair{2008, "33 yard attempt for Tully"}}) {
    FieldGoalGame fg;
    fg.environment.program->setup.record.ShortPlayByPlay = 0;
    fg.environment.rules.RulesYear = static_cast<std::int16_t>(year);
    // With the announcement on, its wording takes draw 0, and a roll of 1 in 10 picks the sentence
    // expected here.
    fg.Run({{0, RollOf(1, 10)}});
    // Calling front() on an empty vector is undefined, so the test has to stop here if nothing was
    // narrated.
    ASSERT_FALSE(fg.Lines().empty());
    EXPECT_EQ(fg.Lines().front(), line);
  }
}

TEST(FieldGoalMissedSpot, EachRuleGivesItsSpot) {
  struct Case {
    int ballSpot;
    const char* rule;
    int rulesYear;
    int spot;
  };
  // The spot is measured for the team taking over, so it is 100 less the yards: 100 - (30 + 7) =
  // 63, or 62 with the deeper 2008 hold, and 100 - 30 = 70 for the line itself. From the 15 the
  // line would give 85, but the result is held at 80, the defence's own 20.
  for (const Case& c : {Case{30, "LINE+7", 2007, 63}, Case{30, "LINE+7", 2008, 62}, Case{30, "LINE", 2008, 70},
                        Case{30, "20", 2008, 80}, Case{15, "LINE", 1985, 80}}) {
    LeagueRulesRecord rules;
    rules.MissedFieldGoalSpot = c.rule;
    rules.RulesYear = static_cast<std::int16_t>(c.rulesYear);
    EXPECT_EQ(MissedFieldGoalSpot(c.ballSpot, rules), c.spot) << c.rule << " " << c.rulesYear;
  }
}

TEST(FieldGoalPlay, MissGivesTheDefenceTheBallWhereTheRuleSays) {
  struct Case {
    const char* rule;
    int rulesYear;
    int spot;
  };
  for (const Case& c :
       {Case{"LINE+7", 1985, 63}, Case{"LINE+7", 2008, 62}, Case{"LINE", 1985, 70}, Case{"20", 1985, 80}}) {
    FieldGoalGame fg;
    fg.environment.rules.MissedFieldGoalSpot = c.rule;
    fg.environment.rules.RulesYear = static_cast<std::int16_t>(c.rulesYear);
    // From the fixture's 15 the LINE and 20 rules would both give 80; from the 30 they differ, 70
    // against 80.
    fg.game->situation.BallSpot = 30;
    const PlayBoxCode next = fg.Run();
    const GameSituation& s = fg.game->situation;
    EXPECT_EQ(fg.game->kick.KickResult, "M");
    EXPECT_EQ(next, PlayBoxCode::Offense);
    EXPECT_EQ(s.OffenseSide, 2) << c.rule;
    EXPECT_EQ(s.BallSpot, c.spot) << c.rule << " " << c.rulesYear;
    EXPECT_EQ(s.Down, 1);
    EXPECT_EQ(s.YardsToGo, 10);
    EXPECT_EQ(fg.KickerGame().fieldGoalsAttempted, 1);
    EXPECT_EQ(fg.KickerGame().fieldGoalsMade, 0);
    EXPECT_EQ(fg.game->drive.DriveResultText, "Missed Field Goal");
  }
}

TEST(FieldGoalPlay, GoodKickScoresWithAPaddedScoringLine) {
  FieldGoalGame fg;
  const PlayBoxCode next = fg.Run({{kMakeDraw, 0.0}});
  const Game& g = *fg.game;
  ASSERT_EQ(g.kick.KickResult, "G");
  EXPECT_EQ(next, PlayBoxCode::Kickoff);
  EXPECT_EQ(g.situation.Score[1], 3);
  EXPECT_EQ(g.situation.OffenseSide, 2);

  // The count is one past the last line used, so a single score leaves it at 2 with the line at
  // index 1.
  ASSERT_EQ(g.tables.ScoringSummaryCount, 2);
  const std::string& line = g.tables.ScoringSummaryLines.at(1);
  // The text is padded to 82 characters, then come one space and a four-character score whose
  // first number is right-aligned in two places. A line shorter than 82 would make substr(82)
  // throw, so the test must stop here on a wrong size.
  ASSERT_EQ(line.size(), 82U + 1U + 4U) << line;
  EXPECT_EQ(line.substr(82), "  3-0");
  // The team name fills 16 columns, and the 4 is the setup's three drive plays plus the kick
  // itself.
  EXPECT_NE(line.find("Fixture City    FG Tully 32 (4-0-0:00)"), std::string::npos) << line;
  EXPECT_EQ(line.substr(0, 2), "1 ");

  EXPECT_EQ(fg.ResultColumn(2).substr(0, 17), "FXC FG Tully 32/G");
  EXPECT_EQ(g.drive.DriveResultText, "Field Goal, FXC 3 HOM 0");
  EXPECT_EQ(fg.KickerGame().fieldGoalsMade, 1);
  EXPECT_EQ(fg.KickerGame().longestFieldGoal, 32);
  EXPECT_EQ(g.tables.TeamFieldGoalsMade[1], 1);
  // A red-zone field goal for the kickers, one allowed by the defence.
  EXPECT_EQ(g.Side(1).misc.bytePairs615[5], 1);
  EXPECT_EQ(g.Side(2).misc.bytePairs615[11], 1);
  EXPECT_EQ(fg.Lines().back(), "Fixture City 3 Home Town 0");
}

TEST(FieldGoalPlay, MissRunBackForATouchdownScoresForTheDefence) {
  FieldGoalGame fg;
  fg.narration.returnYards = 105;
  fg.narration.catchSpot = 105;
  const PlayBoxCode next = fg.Run();
  const Game& g = *fg.game;
  EXPECT_EQ(next, PlayBoxCode::ExtraPoint);
  EXPECT_EQ(g.situation.Score[2], 6);
  EXPECT_EQ(g.situation.OffenseSide, 2);
  EXPECT_EQ(fg.ResultColumn(2).substr(0, 23), "FXC FG/M Return 105/TD ");
  // Compared whole, so unlike the good kick's line this one must carry no trailing padding and no
  // score yet, with the extra point still to come.
  EXPECT_EQ(g.tables.ScoringSummaryLines.at(1), "Home Town       TD Odom 105 field goal return");
  const PlayerStatLine& returner = PlayerStats(g.Side(2), StatsKindCode::CurrentGame, FieldGoalGame::Slot("Odom"));
  EXPECT_EQ(returner.kickReturns, 1);
  EXPECT_EQ(returner.kickReturnYards, 105);
  EXPECT_EQ(returner.kickReturnTouchdowns, 1);
}

TEST(FieldGoalPlay, BadSnapGoesToTheSnapDriverWithoutTheKicksLogRow) {
  FieldGoalGame fg;
  // A low draw at the first bad-snap place ends the kick there: the call is rewritten as a run by
  // the kicker and passed to the snap driver.
  fg.Run({{kWildSnapDraw, 0.0}});
  EXPECT_EQ(fg.snaps, 1);
  EXPECT_EQ(fg.game->offense.OffensivePlayCall, "BADSNAP-KICKERRUN");
  EXPECT_EQ(fg.game->offense.BallCarrier, FieldGoalGame::Slot("Tully"));
  // Both counts stay at their starting 1: the attempt must add nothing to the log or film when it
  // hands over, and the fixture's driver adds nothing either.
  EXPECT_EQ(fg.game->situation.DriveGridRowCount, 1);
  EXPECT_EQ(fg.game->situation.FilmPlayCount, 1);
  EXPECT_EQ(fg.narration.built, 0);
}

TEST(FieldGoalPlay, SeventyPerCentFewerPenaltiesStillAllowsAFewPreSnapFouls) {
  // One in 656 chances scaled by 0.3: 4.5 of them.
  for (const auto& [roll, foul] : {std::pair{4, true}, std::pair{5, false}}) {
    FieldGoalGame fg;
    fg.environment.rules.PenaltyFrequency = 3;
    // The cut-off of 4.5 falls between rolls 4 and 5. With roll 5 there is no foul and place 2 is
    // the wild-snap draw, so a roll of 1 in 12 must not be low enough to spoil the snap, or the
    // kick would go unnarrated and the check below would fail.
    fg.Run({{kPreSnapFoulDraw, RollOf(roll, 656)}, {kPreSnapFoulDraw + 2, RollOf(1, 12)}});
    EXPECT_EQ(fg.narration.built == 0, foul) << roll;
    EXPECT_EQ(fg.ResultColumn(2).starts_with("FXC FXC Pen "), foul) << fg.ResultColumn(2);
  }
}

TEST(FieldGoalPlay, TwoMinuteWarningFallsOnTheKicksOwnSeconds) {
  FieldGoalGame fg;
  fg.game->situation.Quarter = 4;
  // The clock is stopped, so nothing runs off before the snap, and from one second above 2:00 the
  // kick's own time crosses the warning. The kick is still played, with the warning recorded
  // inside it.
  fg.game->situation.ClockSeconds = 121;
  fg.Run();
  EXPECT_EQ(fg.game->drive.TwoMinuteWarningInPlay, 1);
  const auto lines = fg.Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Two Minute Warning"), lines.end());
}

TEST(FieldGoalPlay, RunningClockReachingTheWarningStopsTheKick) {
  FieldGoalGame fg;
  fg.game->situation.Quarter = 2;
  // Here the clock is running and the ten seconds above 2:00 are gone before the snap. The play
  // ends with the clock held at 120, the same side keeping the ball and no kick narrated.
  fg.game->situation.ClockSeconds = 130;
  fg.game->situation.ClockStopped = false;
  const PlayBoxCode next = fg.Run();
  EXPECT_EQ(next, PlayBoxCode::Offense);
  EXPECT_EQ(fg.game->situation.ClockSeconds, 120);
  EXPECT_EQ(fg.game->situation.OffenseSide, 1);
  EXPECT_EQ(fg.narration.built, 0);
  EXPECT_EQ(fg.Lines(), (std::vector<std::string>{"Fixture City won't get the kick off", "Two Minute Warning"}));
  EXPECT_EQ(fg.ResultColumn(2).substr(0, 22), "FXC Two Minute Warning");
}

TEST(FieldGoalPlay, KickerHurtLateInTheFourthQuarter) {
  FieldGoalGame fg;
  fg.game->situation.Quarter = 4;
  fg.game->situation.ClockSeconds = 600;
  // Both draws are needed: the good kick is what puts the injury draw at place 11, and 0.0 there
  // makes the injury happen.
  fg.Run({{kMakeDraw, 0.0}, {kInjuryDrawOnGoodKick, 0.0}});
  const Game& g = *fg.game;
  const auto lines = fg.Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Tully was injured on the play"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Out this game."), lines.end());
  EXPECT_EQ(g.injury.InjuryNarration, "Tully out this game.");
  EXPECT_EQ(g.tables.PlayInjuryList, "Tully(FXC-0)");
  ASSERT_EQ(g.tables.InjuryNotes[1].size(), 1U);
  EXPECT_TRUE(g.tables.InjuryNotes[1][0].ends_with("Out 1 Week"));
  // The note opens with the quarter and the clock, 600 seconds as 10:00, then the team and the
  // kicker's short name padded with blanks, which is why the fixture fills in shortNames.
  EXPECT_EQ(g.tables.InjuryNotes[1][0].substr(0, 25), "4 10:00 FXC Tully,W      ");
}

TEST(FieldGoalPlay, FlagBeforeTheKickIsDrawnInInstantModeToo) {
  // A flag that stands takes the foul's draws after the kick.
  const auto drawsTaken = [](double flagDraw, int noFlagOnKick) {
    FieldGoalGame fg;
    EXPECT_TRUE(fg.game->modes.InstantMode);
    fg.game->kick.FieldGoalNoFlag = noFlagOnKick;
    fg.Run({{kFlagDraw, flagDraw}});
    return fg.draws->Taken();
  };
  // A roll of 2 in 100 raises no flag and gives the base count; a roll of 1 raises one and must
  // take more draws.
  const std::size_t plain = drawsTaken(RollOf(2, 100), 0);
  EXPECT_GT(drawsTaken(RollOf(1, 100), 0), plain);
  // With FieldGoalNoFlag at 1 the same low roll must cost nothing extra, so the count matches the
  // base exactly.
  EXPECT_EQ(drawsTaken(RollOf(1, 100), 1), plain);
}

}  // namespace
}  // namespace fb
