// The key-play pause rules of a game followed live, as a table of plays:
// each row sets up one moment of a game and the league's settings and says
// whether the game stops there.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "season/KeyPlayPause.h"
#include "store/LeagueRules.h"

namespace fb {
namespace {

// Sides 1 and 2 of the game map to teams 3 and 9, and PauseTeams is filled at the team numbers. A
// lookup that used the side by mistake would therefore miss the marked entries.
constexpr int kKeyPlayPauseVisitor = 3;
constexpr int kKeyPlayPauseHome = 9;

// One step of a row: `play` changes the game, then the pause rule is asked at `moment` and must
// answer `pauses`. The game carries over from step to step, so `play` sets only what differs from
// the step before.
struct Call {
  std::function<void(Game&)> play;
  KeyPlayMoment moment;
  bool pauses;
};

// One row of the table. `rules` edits a record in which both teams already count as pause teams,
// and the calls share one game and one pause state, so their order is part of what is tested.
struct PauseCase {
  const char* name;
  std::function<void(LeagueRulesRecord&)> rules;
  std::vector<Call> calls;
  // The run's flags before the first call.
  bool nextPlay = false;
  // Rows fill this flag and `nextPlay` by position, and both are bool, so swapping the two fields
  // would still compile and quietly change what the rows mean.
  bool finishGame = false;
};

// With `pauseTeams` false the record stays as constructed, which is how the second test gets a
// league where neither side is a pause team.
LeagueRulesRecord Rules(bool pauseTeams) {
  LeagueRulesRecord rules;
  if (pauseTeams) {
    rules.PauseTeams[kKeyPlayPauseVisitor] = 255;
    rules.PauseTeams[kKeyPlayPauseHome] = 255;
  }
  return rules;
}

// The 40 yards sit between the settings the rows use: 30 lets the touchdown count, 41 just
// excludes it.
void TouchdownRun(Game& g) {
  g.situation.Quarter = 2;
  g.result.PlayKind = kPlayKindRun;
  g.result.PlayYards = 40;
  g.situation.TouchdownFlag = true;
}

// By the time of the try, `result` describes the kick with its 0 yards, so the touchdown's own
// kind, length and fumble state have to come from `finished`.
void TryAfterTouchdownRun(Game& g) {
  g.situation.TouchdownFlag = false;
  g.result.PlayKind = kPlayKindExtraPoint;
  g.result.PlayYards = 0;
  g.finished.TouchdownPlayKind = kPlayKindRun;
  g.finished.TouchdownPlayYards = 40;
  g.finished.TouchdownFumbleState = "N";
}

// Captures by value because the returned function runs long after the arguments are gone. The
// clock is in seconds, so 5:00 is passed as 5 * 60.
std::function<void(Game&)> FourthQuarterRun(int clockSeconds, int visitor, int home) {
  return [=](Game& g) {
    g.situation.Quarter = 4;
    g.situation.ClockSeconds = clockSeconds;
    g.situation.Score[1] = visitor;
    g.situation.Score[2] = home;
    g.result.PlayKind = kPlayKindRun;
    g.result.PlayYards = 3;
  };
}

// Two yards are enough for a rushing setting of 1. Quarter, clock, score and blowout mode are left
// alone, so it can follow another step without undoing it.
void ShortRun(Game& g) {
  g.result.PlayKind = kPlayKindRun;
  g.result.PlayYards = 2;
}

void GameOver(Game& g) {
  g.situation.Quarter = 4;
  g.situation.ClockSeconds = 0;
  g.modes.GameOver = true;
  g.situation.Score[1] = 10;
  g.situation.Score[2] = 17;
}

TEST(KeyPlayPauseTest, TheRulesPauseWhereTheSettingsSay) {
  const std::vector<PauseCase> cases = {
      {"a long touchdown run pauses after its try, not on the run",
       [](LeagueRulesRecord& r) { r.PauseOffensiveTDs = 30; },
       {{TouchdownRun, KeyPlayMoment::PlayBooked, false}, {TryAfterTouchdownRun, KeyPlayMoment::TryDone, true}}},
      {"a touchdown shorter than the setting never pauses",
       [](LeagueRulesRecord& r) { r.PauseOffensiveTDs = 41; },
       {{TouchdownRun, KeyPlayMoment::PlayBooked, false}, {TryAfterTouchdownRun, KeyPlayMoment::TryDone, false}}},
      {"an interception return is a defensive touchdown, not an offensive one",
       [](LeagueRulesRecord& r) { r.PauseOffensiveTDs = 1; },
       {{[](Game& g) {
           // Keeps the 40 yards of the try set-up, far over the setting of 1, so only the
           // intercepted pass can be what stops the pause.
           TryAfterTouchdownRun(g);
           g.finished.TouchdownPlayKind = kPlayKindPass;
           g.finished.TouchdownPassResult = "I";
         },
         KeyPlayMoment::TryDone, false}}},
      {"a tie at 5:00 in the fourth pauses once until the next score",
       [](LeagueRulesRecord& r) {
         // The time setting is in minutes and the clock in seconds: 6 * 60 = 360 is too early,
         // while 5 * 60 = 300 is exactly on the limit and pauses.
         r.PauseFourthQuarterTime = 5;
         r.PauseFourthQuarterScore = 0;
       },
       {{FourthQuarterRun(6 * 60, 7, 7), KeyPlayMoment::PlayBooked, false},
        {FourthQuarterRun(5 * 60, 7, 7), KeyPlayMoment::PlayBooked, true},
        {FourthQuarterRun(4 * 60, 7, 7), KeyPlayMoment::PlayBooked, false},
        {[](Game& g) {
           // The third call stays quiet because the second already paused. The good field goal
           // makes the rule pause again, although the score fields still read 7-7.
           FourthQuarterRun(3 * 60, 7, 7)(g);
           g.result.PlayKind = kPlayKindFieldGoal;
           g.kick.KickResult = "G";
         },
         KeyPlayMoment::KickDone, true}}},
      {"the punt rule measures the return",
       [](LeagueRulesRecord& r) { r.PausePuntReturns = 20; },
       {{[](Game& g) {
           // The 45-yard punt alone would pass the setting of 20, so the expected false shows that
           // the 5 return yards are what counts. The next step raises only the return, to 25.
           g.result.PlayKind = kPlayKindPunt;
           g.result.PlayYards = 45;
           g.kick.KickReturnYards = 5;
         },
         KeyPlayMoment::KickDone, false},
        {[](Game& g) { g.kick.KickReturnYards = 25; }, KeyPlayMoment::KickDone, true}}},
      {"a lost fumble or an interception pauses with the turnover setting",
       [](LeagueRulesRecord& r) { r.PauseTurnovers = 1; },
       {{ShortRun, KeyPlayMoment::PlayBooked, false},
        {[](Game& g) { g.result.FumbleState = "D"; }, KeyPlayMoment::PlayBooked, true},
        {[](Game& g) {
           // The previous step left the fumble state at "D". Without this reset the lost fumble
           // could cause the pause and the interception would go untested.
           g.result.FumbleState = "N";
           g.result.PlayKind = kPlayKindPass;
           g.result.PassResult = "I";
         },
         KeyPlayMoment::PlayBooked, true}}},
      {"a blowout suspends the rules with the blowout setting",
       [](LeagueRulesRecord& r) {
         // The 2-yard run meets this setting of 1 in both steps, so the blowout flag alone turns
         // the answer from true to false.
         r.PauseRushingPlays = 1;
         r.PauseOn = 1;
       },
       {{ShortRun, KeyPlayMoment::PlayBooked, true},
        {[](Game& g) { g.flow.BlowoutMode = true; }, KeyPlayMoment::PlayBooked, false}}},
      {"a blowout does not suspend Next",
       [](LeagueRulesRecord& r) { r.PauseOn = 1; },
       {{[](Game& g) {
           // The row starts with `nextPlay` set, which gives the first pause despite the blowout.
           // The second call finds it used up, and no play rule is set to replace it.
           ShortRun(g);
           g.flow.BlowoutMode = true;
         },
         KeyPlayMoment::PlayBooked, true},
        {ShortRun, KeyPlayMoment::PlayBooked, false}},
       true},
      {"the end of the game pauses",
       [](LeagueRulesRecord& r) { r.PauseEndOfGame = 1; },
       {{GameOver, KeyPlayMoment::GameDone, true}}},
      {"after Finish the end of the game does not",
       [](LeagueRulesRecord& r) { r.PauseEndOfGame = 1; },
       {{GameOver, KeyPlayMoment::GameDone, false}},
       false,
       true},
      {"after Finish no rule pauses before the end",
       [](LeagueRulesRecord& r) { r.PauseRushingPlays = 1; },
       {{ShortRun, KeyPlayMoment::PlayBooked, false}},
       true,
       true},
      {"the end of a quarter before the fourth",
       [](LeagueRulesRecord& r) { r.PauseEndOfQuarter = 1; },
       {{[](Game& g) { g.situation.Quarter = 3; }, KeyPlayMoment::QuarterDone, true},
        {[](Game& g) { g.situation.Quarter = 4; }, KeyPlayMoment::QuarterDone, false}}},
  };
  // Each row gets its own rules, game and state, so no flag or score leaks into the next row.
  for (const PauseCase& c : cases) {
    SCOPED_TRACE(c.name);
    LeagueRulesRecord rules = Rules(true);
    c.rules(rules);
    auto game = std::make_unique<Game>();
    game->SideTeamNumber[1] = kKeyPlayPauseVisitor;
    game->SideTeamNumber[2] = kKeyPlayPauseHome;
    // Declared outside the inner loop because KeyPlayPause updates it: pausing once for a tie, or
    // once for Next, depends on what earlier calls left here.
    KeyPlayPauseState state;
    state.nextPlay = c.nextPlay;
    state.finishGame = c.finishGame;
    for (std::size_t i = 0; i < c.calls.size(); ++i) {
      c.calls[i].play(*game);
      EXPECT_EQ(KeyPlayPause(*game, rules, c.calls[i].moment, state), c.calls[i].pauses) << "call " << i;
    }
  }
}

// Both settings would apply to a pause team, yet neither moment stops the game here. Next needs no
// pause team, and it clears itself when it pauses, so the same play asked again gives false.
TEST(KeyPlayPauseTest, WithoutAPauseTeamOnlyNextPauses) {
  LeagueRulesRecord rules = Rules(false);
  rules.PauseRushingPlays = 1;
  rules.PauseEndOfQuarter = 1;
  auto game = std::make_unique<Game>();
  game->SideTeamNumber[1] = kKeyPlayPauseVisitor;
  game->SideTeamNumber[2] = kKeyPlayPauseHome;
  ShortRun(*game);
  KeyPlayPauseState state;
  EXPECT_FALSE(KeyPlayPause(*game, rules, KeyPlayMoment::PlayBooked, state));
  EXPECT_FALSE(KeyPlayPause(*game, rules, KeyPlayMoment::QuarterDone, state));
  state.nextPlay = true;
  EXPECT_TRUE(KeyPlayPause(*game, rules, KeyPlayMoment::PlayBooked, state));
  EXPECT_FALSE(state.nextPlay) << "Next pauses once";
  EXPECT_FALSE(KeyPlayPause(*game, rules, KeyPlayMoment::PlayBooked, state));
}

// Seconds are padded to two digits after the colon, so 3 gives ":03" and 15 gives ":15"; zero
// still shows as ":00".
TEST(KeyPlayPauseTest, TheCountdownReadsTwoDigits) {
  std::vector<std::string> shown;
  for (int s = 3; s >= 0; --s) shown.push_back(PauseCountdownText(s));
  EXPECT_EQ(shown, (std::vector<std::string>{":03", ":02", ":01", ":00"}));
  EXPECT_EQ(PauseCountdownText(15), ":15");
}

}  // namespace
}  // namespace fb
