/*
 * Tests the computer coach's choices around kicks: kickoffs, conversion tries, punts, punt
 * returns, the re-picking of returners, and the play clock. A test builds a KickFixture, changes
 * the situation, rules or statistics, calls one choice function on its GameFlow, then reads the
 * call, ball spot or next play box back from the game. The fixture's stub plays only count runs
 * and, for a conversion, swap the sides, so what is read afterwards comes from the choice and not
 * from a simulated kick. Randomness is either seeded, where the result must hold whatever is
 * drawn, or scripted, where single draws decide the outcome.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/InstantHost.h"
#include "engine/KickingGameChoices.h"
#include "engine/Returners.h"
#include "store/RandomDraw.h"
#include "support/IdleHost.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

using NoDecisions = test::IdleComputer;

// Side 1 has the ball (on kickoffs: receives), side 2 defends (kicks off);
// both computer-coached.
struct KickFixture {
  // Members are built in this order and destroyed in reverse: host takes a reference to decisions,
  // and flow is made from game and environment, so flow has to stay declared after them. The stub
  // phases capture this, so a fixture must stay where it was built and not be moved.
  test::TestEnvironment environment;
  std::unique_ptr<Game> game = std::make_unique<Game>();
  ProgramState* program = environment.program.get();
  LeagueRulesRecord& rules = environment.rules;
  GamePhases& phases = environment.phases;
  NoDecisions decisions;
  InstantHost host{decisions};
  std::unique_ptr<GameFlow> flow;
  // The sides whose special teams were asked to be refilled, in order of the calls.
  std::vector<int> autofills;
  int kickRuns = 0;

  KickFixture() {
    auto& s = game->situation;
    // Sides are numbered from 1, so entry 0 is filler and entries 1 and 2 mark both sides as
    // computer-coached.
    s.CoachControl = {' ', 'C', 'C', ' ', ' '};
    s.OffenseSide = 1;
    s.DefenseSide = 2;
    s.Quarter = 1;
    s.ClockSeconds = 900;
    // Records the side but picks nobody, so a role that was cleared before the refill stays at 0
    // for a test to see.
    phases.AutofillSpecialTeams = [this](GameFlow&, int side) { autofills.push_back(side); };
    const auto kick = [this](GameFlow&) {
      ++kickRuns;
      return PlayBoxCode::Offense;
    };
    phases.RunKickoffPlay = kick;
    phases.RunPuntPlay = kick;
    phases.RunFieldGoalPlay = kick;
    // Swaps offence and defence as part of the try. Code that runs after it therefore sees side 2
    // as the offence, which is the side that receives the following kickoff.
    phases.RunConversionPlay = [this](GameFlow& f) {
      ++kickRuns;
      std::swap(f.game.situation.OffenseSide, f.game.situation.DefenseSide);
    };
    environment.host = &host;
    environment.computer = &decisions;
    // Comes last, once the phases, host and computer that Env() hands over are in place.
    flow = std::make_unique<GameFlow>(*game, environment.Env());
  }

  // Takes the score of side 1 first, then that of side 2. On a kickoff side 2 kicks, so Score(0,
  // 3) means the kicker leads by 3.
  void Score(int offense, int defense) { game->situation.Score = {0, offense, defense, 0, 0}; }
};

TEST(KickingGameChoicesTest, ATrailingKickerLateInTheFourthAlwaysKicksOnside) {
  for (int a = 0; a <= 3; ++a) {
    for (int deficit : {1, 3, 7, 8, 9, 14, 15, 30}) {
      for (int seconds : {90, 45, 1}) {
        for (std::uint64_t seed = 1; seed <= 5; ++seed) {
          KickFixture f;
          SeedRandom(seed);
          // Runs through the options 0 to 3 to show that the kicking team's own onside setting
          // makes no difference in this situation.
          f.game->Side(2).plan.OnsideKickOption = static_cast<std::uint8_t>(a);
          f.game->situation.Quarter = 4;
          f.game->situation.ClockSeconds = seconds;
          f.Score(deficit, 0);  // the receiving offence leads
          // The returned code is the play box that comes next, while the kick chosen is left in
          // OffensivePlayCall.
          EXPECT_EQ(ChooseComputerKickoff(*f.flow), PlayBoxCode::KickReturn);
          EXPECT_EQ(f.game->offense.OffensivePlayCall, "KICKONSIDE")
              << "a " << a << " down " << deficit << " with " << seconds << "s";
        }
      }
    }
  }
}

TEST(KickingGameChoicesTest, ALeadingKickerSquibsInTheLastTenSeconds) {
  for (int seconds : {10, 5, 0}) {
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
      KickFixture f;
      SeedRandom(seed);
      f.game->situation.Quarter = 4;
      f.game->situation.ClockSeconds = seconds;
      f.Score(0, 3);
      ChooseComputerKickoff(*f.flow);
      EXPECT_EQ(f.game->offense.OffensivePlayCall, "KICKSQUIB") << seconds;
    }
  }
}

TEST(KickingGameChoicesTest, AReturnerWithoutKickReturnTouchdownsIsKickedDeep) {
  KickFixture f;
  auto& side = f.game->Side(1);
  side.roles.kickReturners[1] = 20;
  // Forty returns with no touchdown leave this returner harmless. The second half gives its man 2
  // touchdowns on 20 returns and gets an angled kick from the same low draws.
  PlayerStats(side, StatsKindCode::RealSeason, 20).kickReturns = 40;
  // Draws of 1 everywhere would angle the kick if the returner rule applied.
  const std::vector<double> lows(20, 0.0);
  ScopedRandomScript script(lows);
  f.game->Side(2).plan.OnsideKickOption = 0;
  ChooseComputerKickoff(*f.flow);
  EXPECT_EQ(f.game->offense.OffensivePlayCall, "KICKDEEP");

  KickFixture dangerous;
  auto& danger = dangerous.game->Side(1);
  danger.roles.kickReturners[1] = 20;
  PlayerStats(danger, StatsKindCode::RealSeason, 20).kickReturns = 20;
  PlayerStats(danger, StatsKindCode::RealSeason, 20).kickReturnTouchdowns = 2;
  ScopedRandomScript again(lows);
  ChooseComputerKickoff(*dangerous.flow);
  EXPECT_EQ(dangerous.game->offense.OffensivePlayCall, "KICKANGLE");
}

TEST(KickingGameChoicesTest, FourthQuarterTwoPointMargins) {
  for (int margin = -25; margin <= 25; ++margin) {
    for (int rule : {0, 1}) {
      KickFixture f;
      f.rules.TwoPointConversions = static_cast<std::uint8_t>(rule);
      f.game->situation.Quarter = 4;
      // The margin is offence minus defence at the time of the try. A margin of -5 becomes
      // Score(0, 5) and a margin of 5 becomes Score(5, 0), so neither score goes negative.
      f.Score(margin > 0 ? margin : 0, margin < 0 ? -margin : 0);
      const PlayBoxCode next = ChooseComputerConversion(*f.flow);
      // Without the league rule the answer is one point at any margin.
      const bool two = rule == 1 && GoesForTwoAtMargin(margin);
      EXPECT_EQ(next == PlayBoxCode::ExtraPointOffense, two) << margin << " rule " << rule;
      EXPECT_EQ(f.game->flow.ConversionKind, two ? "TRYTWO" : "TRYONE");
    }
  }
  // The loop above takes its expected value from GoesForTwoAtMargin itself, so it would not notice
  // a changed table. These literal margins pin the table down; negative ones mean the offence
  // trails.
  for (int m : {1, 4, 5, 12, 14, 19, -2, -5, -12, -14, -19}) EXPECT_TRUE(GoesForTwoAtMargin(m)) << m;
}

TEST(KickingGameChoicesTest, AKickedTrySetsUpTheKickoffFromTheRulesSpot) {
  KickFixture f;
  f.rules.KickoffSpot = 35;
  f.game->situation.BallSpot = 15;
  EXPECT_EQ(ChooseComputerConversion(*f.flow), PlayBoxCode::Kickoff);
  // The spot is counted from the far goal: a kickoff from the 35 gives 100 - 35 = 65.
  EXPECT_EQ(f.game->situation.BallSpot, 65);
  // One run is the try alone; the kickoff is set up but not played.
  EXPECT_EQ(f.kickRuns, 1);
  // The other side receives now, and a computer receiver re-picks its
  // returners for the kickoff.
  EXPECT_EQ(f.autofills, std::vector<int>{2});

  KickFixture shifted;
  shifted.rules.KickoffSpot = 35;
  shifted.game->modes.KickoffSpotAdjustment = -15;
  ChooseComputerConversion(*shifted.flow);
  // The adjustment is added to the rule's spot before it is turned round: 100 - (35 - 15) = 80.
  EXPECT_EQ(shifted.game->situation.BallSpot, 80);

  // In overtime no kickoff follows the try; the next series starts at first down from a fixed
  // spot. The third row sets both rules and shows that the high school spot of 10 wins over the
  // college 25.
  for (const auto& [college, highSchool, spot] :
       {std::tuple{true, false, 25}, std::tuple{false, true, 10}, std::tuple{true, true, 10}}) {
    KickFixture ot;
    ot.rules.LeagueLevel = college ? "C" : "P";
    ot.rules.HighSchoolRules = highSchool ? 1 : 0;
    ot.game->situation.Quarter = 5;
    EXPECT_EQ(ChooseComputerConversion(*ot.flow), PlayBoxCode::Offense);
    EXPECT_EQ(ot.game->situation.BallSpot, spot);
    EXPECT_EQ(ot.game->situation.Down, 1);
  }
}

TEST(KickingGameChoicesTest, AComputerTwoPointTryIsRunFromTheTwo) {
  KickFixture f;
  f.rules.LeagueLevel = "C";
  f.rules.ExtraPointKickLine = 1;
  f.game->situation.Quarter = 6;
  // Starts away from the 2, so that the spot checked below must have been set by the choice.
  f.game->situation.BallSpot = 15;
  f.game->flow.OvertimeSeriesCount[1] = 2;
  EXPECT_EQ(ChooseComputerConversion(*f.flow), PlayBoxCode::ExtraPointOffense);
  EXPECT_EQ(f.game->situation.BallSpot, 2);
  EXPECT_EQ(f.game->situation.YardsToGo, 2);
  // A two-point try is only set up here. It is run later from the extra point box, unlike a kicked
  // try, which runs inside the choice.
  EXPECT_EQ(f.kickRuns, 0);
}

TEST(KickingGameChoicesTest, PuntReturnsLetShortPuntsRollAndBlockOnlyDeepInTheKickersEnd) {
  for (int spot = 0; spot <= 100; spot += 5) {
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
      KickFixture f;
      SeedRandom(seed);
      f.game->situation.BallSpot = spot;
      ChooseComputerPuntReturn(*f.flow);
      const std::string& choice = f.game->kick.PuntReturnChoice;
      // Spots 40, 45, 95 and 100 fall outside both ranges, so for them only the fakes flag and the
      // single punt run are checked.
      if (spot <= 35) {
        EXPECT_EQ(choice, "LETROLL") << spot;
      }
      if (spot >= 50 && spot <= 91) {
        EXPECT_EQ(choice, "RETURN") << spot;
      }
      EXPECT_FALSE(f.game->kick.WatchFakes);
      EXPECT_EQ(f.kickRuns, 1);
    }
  }
  // With no appetite for blocks, above the 91 one time in ten.
  struct Case {
    double blockDraw;
    const char* choice;
  };
  for (const auto& c : {Case{0.09, "BLOCK"}, Case{0.10, "RETURN"}}) {
    KickFixture f;
    f.game->situation.BallSpot = 92;
    // The third draw decides the block. The limit is strict: 0.09 blocks, while 0.10 already
    // returns.
    const std::vector<double> draws{0.5, 0.0, c.blockDraw};
    ScopedRandomScript script(draws);
    ChooseComputerPuntReturn(*f.flow);
    EXPECT_EQ(f.game->kick.PuntReturnChoice, c.choice) << c.blockDraw;
  }
}

// Each rule takes every draw it names, whichever way its other tests go, so
// the draws after it stay the same whatever the situation.
TEST(KickingGameChoicesTest, EveryDrawARuleNamesIsTaken) {
  struct Case {
    const char* name;
    std::function<void(KickFixture&)> setUp;
    std::function<PlayBoxCode(GameFlow&)> choose;
    std::size_t draws;
  };
  const std::vector<Case> cases{
      {"kickoff of a team leading with minutes left",
       [](KickFixture& f) {
         f.game->situation.Quarter = 4;
         f.game->situation.ClockSeconds = 300;
         f.Score(0, 3);
       },
       ChooseComputerKickoff, 2 + 5},
      {"punt kind of a computer offence far from midfield", [](KickFixture& f) { f.game->situation.BallSpot = 90; },
       ChooseComputerPuntFromOffense, 3},
      {"punt kind in the punt box", [](KickFixture& f) { f.game->situation.BallSpot = 90; }, ChooseComputerPunt, 3},
      {"punt return at midfield", [](KickFixture& f) { f.game->situation.BallSpot = 50; }, ChooseComputerPuntReturn, 3},
  };
  for (const auto& c : cases) {
    KickFixture f;
    c.setUp(f);
    // One draw more than the rule should take. Exactly one left over is then the only right
    // result: a skipped draw leaves two, and an extra one leaves none.
    const std::vector<double> draws(c.draws + 1, 0.5);
    ScopedRandomScript script(draws);
    c.choose(*f.flow);
    EXPECT_EQ(script.Remaining(), 1u) << c.name;
  }
}

TEST(KickingGameChoicesTest, PuntKinds) {
  KickFixture late;
  late.game->situation.Quarter = 4;
  late.game->situation.ClockSeconds = 100;
  late.game->situation.BallSpot = 90;
  // Leading by 7 with 100 seconds left in the fourth quarter turns a punt from deep in the own end
  // to the sideline. The next fixture, in the first quarter, punts deep from 80.
  late.Score(10, 3);
  SeedRandom(4);
  EXPECT_EQ(ChooseComputerPunt(*late.flow), PlayBoxCode::PuntReturn);
  EXPECT_EQ(late.game->offense.OffensivePlayCall, "PUNTSIDELINE");

  KickFixture deep;
  deep.game->situation.BallSpot = 80;
  SeedRandom(4);
  ChooseComputerPunt(*deep.flow);
  EXPECT_EQ(deep.game->offense.OffensivePlayCall, "PUNTDEEP");

  KickFixture midfield;
  // Near midfield the sideline is chosen without any lead or late clock.
  midfield.game->situation.BallSpot = 47;
  SeedRandom(4);
  ChooseComputerPuntFromOffense(*midfield.flow);
  EXPECT_EQ(midfield.game->offense.OffensivePlayCall, "PUNTSIDELINE");
}

TEST(KickingGameChoicesTest, ComputerReceiversRepickTheirReturnersExceptDraftTeams) {
  struct Case {
    char coach;
    const char* level;
    bool repicks;
  };
  // The last row has the level that passes in the first row but a coach other than the computer,
  // so the coach code alone stops the re-pick.
  for (const auto& c : {Case{'C', "P", true}, Case{'C', "C", true}, Case{'C', "D", false}, Case{'H', "P", false}}) {
    KickFixture f;
    f.game->situation.CoachControl[1] = c.coach;
    f.game->Side(1).team.levelCode = c.level;
    f.game->Side(1).roles.kickReturners = {0, 21, 22, 23};
    CheckComputerKickReturner(*f.flow);
    EXPECT_EQ(f.autofills.size(), c.repicks ? 1u : 0u) << c.coach << c.level;
    // A re-pick clears the slot to 0 before asking for the refill; otherwise player 21 keeps it.
    EXPECT_EQ(f.game->Side(1).roles.kickReturners[1], c.repicks ? 0 : 21);
  }

  // Punts: every computer team but a draft-league one re-picks.
  KickFixture pro;
  pro.game->Side(2).team.levelCode = "P";
  // Side 2 is the defence, and on a punt the defence receives.
  pro.game->Side(2).roles.returner = 30;
  CheckComputerPuntReturner(*pro.flow);
  EXPECT_EQ(pro.autofills, std::vector<int>{2});
  EXPECT_EQ(pro.game->Side(2).roles.returner, 0);
}

TEST(KickingGameChoicesTest, DraftTeamsRepickTheirPuntReturnerByTheirRule) {
  struct Case {
    const char* name;
    int realReturns, replayReturns, punterPunts, season;
    // A low draw is a hit: 0.1 passes both the draw of 3 and the draw of 2, while 0.5 misses the
    // first and 0.9 misses the second.
    std::vector<double> draws;  // share, draw of 3, draw of 10, draw of 2
    bool repicks;
  };
  // Rows one to four differ from the first in one thing each: the punter's punts, the draw of 3,
  // or the replay returns (9 against 10 real ones, where 12 was too many). The early era rows have
  // no replay returns, so only the coin can cause a re-pick. In 1936 the coin hits and the re-pick
  // still fails.
  const std::vector<Case> cases{
      {"overused returner, fresh punter", 10, 12, 0, 1990, {0.5, 0.1, 0.5, 0.9}, true},
      {"overused but the punter has punted", 10, 12, 2, 1990, {0.5, 0.1, 0.5, 0.9}, false},
      {"overused, draw of 3 misses", 10, 12, 0, 1990, {0.5, 0.5, 0.5, 0.9}, false},
      {"within his share", 10, 9, 0, 1990, {0.5, 0.1, 0.5, 0.9}, false},
      {"early era on the coin", 10, 0, 0, 1930, {0.5, 0.5, 0.5, 0.1}, true},
      {"early era, coin misses", 10, 0, 0, 1930, {0.5, 0.5, 0.5, 0.9}, false},
      {"too late for the era rule", 10, 0, 0, 1936, {0.5, 0.5, 0.99, 0.1}, false},
  };
  for (const auto& c : cases) {
    KickFixture f;
    auto& receiving = f.game->Side(2);
    receiving.team.levelCode = "D";
    receiving.team.seasonYear = static_cast<std::int16_t>(c.season);
    receiving.roles.returner = 30;
    PlayerStats(receiving, StatsKindCode::RealSeason, 30).puntReturns = static_cast<std::int16_t>(c.realReturns);
    PlayerStats(receiving, StatsKindCode::ReplaySeason, 30).puntReturns = static_cast<std::int16_t>(c.replayReturns);
    auto& punting = f.game->Side(1);
    punting.roles.punter = 40;
    PlayerStats(punting, StatsKindCode::CurrentGame, 40).punts = static_cast<std::uint8_t>(c.punterPunts);
    ScopedRandomScript script(c.draws);
    CheckComputerPuntReturner(*f.flow);
    EXPECT_EQ(f.autofills.size(), c.repicks ? 1u : 0u) << c.name;
    // The four draws are used up in each row, even where an earlier condition has already settled
    // the answer.
    EXPECT_EQ(script.Remaining(), 0u) << c.name;
  }
}

TEST(KickingGameChoicesTest, PlayClock) {
  struct Case {
    const char* name;
    PlayBoxCode box;
    bool usePlayClock, internet, bothRule, instant, touchdown;
    int running;  // the clock before
    bool shown;
    int clock;
  };
  // The set-up allows 20 seconds for the offence and 15 for the defence;
  // the league 30 and 25.
  const std::vector<Case> cases{
      {"offence starts", PlayBoxCode::Offense, true, false, false, false, false, 999, true, 25},
      {"offence keeps a running clock", PlayBoxCode::Offense, true, false, false, false, false, 12, true, 12},
      {"offence clock run out starts again", PlayBoxCode::Offense, true, false, false, false, false, 0, true, 25},
      {"defence always starts again", PlayBoxCode::Defense, true, false, false, false, false, 4, true, 20},
      {"no clock in the set-up", PlayBoxCode::Offense, false, false, false, false, false, 999, false, 999},
      {"internet league clock", PlayBoxCode::Offense, false, true, true, false, false, 999, true, 35},
      {"instant mode", PlayBoxCode::Offense, true, false, false, true, false, 999, false, 999},
      {"instant mode leaves a running clock", PlayBoxCode::Offense, true, false, false, true, false, 12, false, 12},
      {"instant mode in a kick box", PlayBoxCode::Kickoff, true, false, false, true, false, 12, false, 999},
      {"after a touchdown", PlayBoxCode::Offense, true, false, false, false, true, 999, false, 999},
      {"kick boxes", PlayBoxCode::Kickoff, true, false, false, false, false, 12, false, 999},
  };
  for (const auto& c : cases) {
    KickFixture f;
    // The internet row turns this off and still gets a clock, because the league rule for both
    // sides replaces the set-up's choice there.
    f.program->setup.record.UsePlayClock = c.usePlayClock ? 1 : 0;
    f.program->setup.record.OffensePlayClockChoice = 20;
    f.program->setup.record.DefensePlayClockChoice = 15;
    f.rules.OffensePlayClock = 30;
    f.rules.DefensePlayClock = 25;
    f.rules.PlayClockForBoth = c.bothRule ? 1 : 0;
    f.program->InternetHost = c.internet;
    f.game->modes.InstantMode = c.instant;
    f.game->situation.TouchdownFlag = c.touchdown;
    f.game->situation.PlayBoxState = c.box;
    f.game->flow.PlayClock = c.running;
    ShowPlayClock(*f.flow);
    EXPECT_EQ(f.game->flow.PlayClockShown, c.shown) << c.name;
    EXPECT_EQ(f.game->flow.PlayClock, c.clock) << c.name;
  }

  KickFixture timeout;
  timeout.program->setup.record.UsePlayClock = 1;
  timeout.game->situation.PlayBoxState = PlayBoxCode::Offense;
  // A time-out called by the defence hides the clock even in the offence box and marks it as
  // halted.
  timeout.game->defense.DefensivePlayCall = "TIME-DEFENSE";
  ShowPlayClock(*timeout.flow);
  EXPECT_FALSE(timeout.flow->game.flow.PlayClockShown);
  EXPECT_TRUE(timeout.game->marks.PlayClockHalted);

  // Seconds are padded to two digits, so the label keeps its width as the clock drops below 10.
  EXPECT_EQ(PlayClockLabelText(7), " :07 ");
  EXPECT_EQ(PlayClockLabelText(25), " :25 ");
}

}  // namespace
}  // namespace fb
