/*
 * Checks the ways a called play turns into another one: accidents at the snap, the computer's
 * audibles, option plays that become runs, and the switch to a ladder route. Each test builds a
 * CallFixture, sets the call and the defence on its game, lays out a script of draws and runs one
 * function, then reads the call, kind and ball carrier back from the same game. The draws are
 * taken strictly in order, so a script must list the misses as well as the hits, and it has to be
 * in place before the function runs. Where a test asks for nothing remaining, it fixes the number
 * of draws too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameEnvironment.h"
#include "engine/snap/CallChanges.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

using test::FixturePlayer;
using test::kHigh;
using test::RollOf;

// The fixture offence in formation 1 (Dunmore and Ealing the backs, Hale and
// Ives wide, Marsh the tight end, Archer at quarterback, Vance at centre),
// first and ten in the first quarter, coached by the computer.
struct CallFixture {
  test::TestEnvironment environment;
  std::unique_ptr<Game> game = test::MakeFixtureGame();

  // The per-side arrays are indexed by side number, so entry 0 is a filler and entries 1 and 2 are
  // the teams. Both sides belong to the computer and have two audibles left, which lets
  // ComputerAudible act unless a test takes that away.
  CallFixture() {
    auto& s = game->situation;
    s.Quarter = 1;
    s.ClockSeconds = 600;
    s.Down = 1;
    s.YardsToGo = 10;
    s.BallSpot = 65;
    s.CoachControl = {' ', 'C', 'C', ' ', ' '};
    s.AudiblesLeft = {0, 2, 2, 0, 0};
    game->offense.BallCarrier = FixturePlayer("Dunmore");
  }

  GameEnvironment& Env() { return environment.Env(); }
  // The kind is not worked out from the call's name, so the caller must pass one that suits it.
  void Call(const char* call, int kind) {
    game->offense.OffensivePlayCall = call;
    game->result.PlayKind = kind;
  }
};

TEST(CallChangesTest, WrongWayRunsBackIntoTheOwnEndZone) {
  struct Case {
    const char* call;
    int spot;
    const char* after;
    int yards;
  };
  const Case cases[] = {
      {"DIVE", 80, "WRONGWAY", -20}, {"TRAP", 99, "WRONGWAY", -1}, {"DIVE", 70, "DIVE", 0}, {"SWEEP", 80, "SWEEP", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.call) + " at " + std::to_string(c.spot));
    CallFixture f;
    f.Call(c.call, kPlayKindRun);
    f.game->situation.BallSpot = c.spot;
    // Each roll is a hit. The third would tip a pass and the fifth start a scramble pitch, as the
    // next test shows; here they change nothing, since the play is a run.
    const std::vector<double> draws{RollOf(1, 1000), RollOf(1, 250), RollOf(1, 1200), RollOf(1, 10), RollOf(1, 3000)};
    ScopedRandomScript script(draws);
    SnapAccidents(*f.game, f.Env());
    EXPECT_EQ(script.Remaining(), 0u) << "a run takes the draws of the pass accidents too";
    EXPECT_EQ(f.game->offense.OffensivePlayCall, c.after);
    // The loss is the way back to the own goal, with the ball spot counted up to 100: 80 - 100 =
    // -20 and 99 - 100 = -1. At 70 the dive stays as called, and a sweep does so even at 80.
    EXPECT_EQ(f.game->result.PlayYards, c.yards);
    EXPECT_FALSE(f.game->result.BattedAtLine);
  }
}

TEST(CallChangesTest, PassTippedAtTheLineOrPitchedAwayScrambling) {
  {
    SCOPED_TRACE("a short pass tipped into the centre's hands");
    CallFixture f;
    f.Call("SHORT", kPlayKindPass);
    f.game->offense.BallCarrier = FixturePlayer("Hale");
    // The third roll tips the ball. Two further rolls, 2 and 3 out of 5, then come before the last
    // check, so a tipped pass takes seven draws where an untouched one takes five.
    const std::vector<double> draws{kHigh, kHigh, RollOf(1, 1200), kHigh, RollOf(2, 5), RollOf(3, 5), kHigh};
    ScopedRandomScript script(draws);
    SnapAccidents(*f.game, f.Env());
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_TRUE(f.game->result.BattedAtLine);
    EXPECT_EQ(f.game->offense.OffensivePlayCall, "DEFLECTL");
    EXPECT_EQ(f.game->offense.BallCarrier, FixturePlayer("Vance"));
  }
  {
    SCOPED_TRACE("a long pass is tipped only by the draw of 10");
    CallFixture f;
    f.Call("LONG", kPlayKindPass);
    // The same tip roll as above, but the fourth draw, the one out of 10, misses. That did not
    // save the short pass and does save the long one.
    const std::vector<double> draws{kHigh, kHigh, RollOf(1, 1200), kHigh, kHigh};
    ScopedRandomScript script(draws);
    SnapAccidents(*f.game, f.Env());
    EXPECT_EQ(f.game->offense.OffensivePlayCall, "LONG");
  }
  {
    SCOPED_TRACE("the scramble pitch goes to the first back");
    CallFixture f;
    f.Call("MEDIUM", kPlayKindPass);
    f.game->offense.BallCarrier = FixturePlayer("Hale");
    // Four misses, then the pitch itself on the fifth draw, which brings rolls out of 5 and 3 and
    // one last draw. The play ends as a run, with the ball moved from Hale to Dunmore.
    const std::vector<double> draws{kHigh, kHigh, kHigh, kHigh, RollOf(1, 3000), RollOf(1, 5), RollOf(1, 3), kHigh};
    ScopedRandomScript script(draws);
    SnapAccidents(*f.game, f.Env());
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(f.game->offense.OffensivePlayCall, "SCRAMBLE-PITCH");
    EXPECT_EQ(f.game->result.PlayKind, kPlayKindRun);
    EXPECT_EQ(f.game->offense.BallCarrier, FixturePlayer("Dunmore"));
  }
}

// The defence's safety supports the run: only the last of the wish's tests
// gives it, so the draws before it all miss.
std::vector<double> RunSupportWish() {
  return {RollOf(1, 2), kHigh, kHigh, kHigh, kHigh, kHigh, kHigh, kHigh, RollOf(1, 2)};
}

TEST(CallChangesTest, ComputerAudibleTurnsARunIntoAPassToTheDrawnReceiver) {
  CallFixture f;
  f.Call("OFFTACKLE", kPlayKindRun);
  f.game->defense.RunSupport = 1;
  // Press coverage and a blitz would each change a called pass as well.
  f.game->defense.CoverageDepth = "TIGHT";
  f.game->defense.BlitzOption = 1;
  std::vector<double> draws = RunSupportWish();
  // The run audible: its coin, slot 3 (Hale, wide), his catch rating against
  // 3 plus 1, then neither the medium nor the long throw.
  draws.insert(draws.end(), {RollOf(1, 3), RollOf(3, 5), RollOf(1, 5), kHigh, kHigh});
  ScopedRandomScript script(draws);
  ComputerAudible(*f.game, f.Env());
  // An exact count matters here: once the run has become a pass, neither the press coverage nor
  // the blitz may go on to change it with draws of its own.
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(f.game->offense.OffensivePlayCall, "SHORT");
  EXPECT_EQ(f.game->offense.PassRoute, "SLANT");
  EXPECT_EQ(f.game->offense.BallCarrier, FixturePlayer("Hale"));
  // The slot is stored beside the player, and the two must name the same man after the switch.
  EXPECT_EQ(f.game->matchups.CarrierSlot, 3);
  EXPECT_EQ(f.game->result.PlayKind, kPlayKindPass);
  EXPECT_EQ(f.game->offense.AudibleOffered, 1);
  EXPECT_EQ(f.game->offense.AudibleUsed, 1);
}

TEST(CallChangesTest, ComputerAudibleVetoes) {
  struct Case {
    const char* what;
    void (*set)(Game&);
  };
  // Each case spoils one condition of the audible that succeeds in the test above, with the same
  // draws. If its veto were missing, the run would turn into a pass. The clock case stands at 479
  // seconds, just under eight minutes.
  const Case cases[] = {
      {"fourth down", [](Game& g) { g.situation.Down = 4; }},
      {"late in the fourth quarter",
       [](Game& g) {
         g.situation.Quarter = 4;
         g.situation.ClockSeconds = 479;
       }},
      {"special alignment", [](Game& g) { g.offense.OffenseAlignment = 1; }},
      {"a back split wide", [](Game& g) { g.offense.RbWideFlags[2] = 1; }},
      {"a tight end split wide", [](Game& g) { g.offense.TeWideFlags[1] = 1; }},
      {"no audibles left", [](Game& g) { g.situation.AudiblesLeft[1] = 0; }},
      {"a person calls the plays", [](Game& g) { g.situation.CoachControl[1] = 'H'; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CallFixture f;
    f.Call("OFFTACKLE", kPlayKindRun);
    f.game->defense.RunSupport = 1;
    c.set(*f.game);
    std::vector<double> draws = RunSupportWish();
    draws.insert(draws.end(), {RollOf(1, 3), RollOf(3, 5), RollOf(1, 5), kHigh, kHigh});
    ScopedRandomScript script(draws);
    ComputerAudible(*f.game, f.Env());
    EXPECT_EQ(f.game->offense.OffensivePlayCall, "OFFTACKLE");
    EXPECT_EQ(f.game->result.PlayKind, kPlayKindRun);
    EXPECT_EQ(f.game->offense.AudibleUsed, 0);
  }
}

TEST(CallChangesTest, ADelayOfGameStaysADelay) {
  CallFixture f;
  f.Call("DELAY", kPlayKindRun);
  f.game->defense.RunSupport = 1;
  std::vector<double> draws = RunSupportWish();
  draws.insert(draws.end(), {RollOf(1, 3), RollOf(3, 5), RollOf(1, 5), kHigh, kHigh});
  {
    ScopedRandomScript script(draws);
    ComputerAudible(*f.game, f.Env());
    // Nine of the fourteen draws go to forming the wish; the five meant for the audible stay
    // unused.
    EXPECT_EQ(script.Remaining(), draws.size() - 9) << "the wish is formed, then given up";
  }
  f.game->offense.OptionPlayFlag = 1;
  f.game->offense.OptionPlayFlag2 = 1;
  f.game->offense.BallCarrier = FixturePlayer("Archer");
  // Low rolls throughout, so that an option would come off if the call allowed it, and more of
  // them than are needed, so that the count left over shows how many were taken.
  const std::vector<double> option(10, RollOf(1, 2));
  {
    ScopedRandomScript script(option);
    OptionPlayToRun(*f.game, f.Env());
    // With both option flags set, each kind takes its two draws and stops there: 10 - 2 - 2 = 6
    // remain.
    EXPECT_EQ(script.Remaining(), option.size() - 2 - 2);
  }
  EXPECT_EQ(f.game->offense.OffensivePlayCall, "DELAY");
  EXPECT_EQ(f.game->result.PlayKind, kPlayKindRun);
  EXPECT_EQ(f.game->offense.AudibleUsed, 0);
}

TEST(CallChangesTest, BlitzAudibleChargedEvenWhenTheReceiverCannotCatch) {
  CallFixture f;
  f.Call("MEDIUM", kPlayKindPass);
  f.game->offense.PassRoute = "OUT";
  f.game->defense.BlitzerCount = 1;
  f.game->defense.RunSupport = 1;
  std::vector<double> draws = RunSupportWish();
  // The run coin, then slot 5 (Marsh, catch rating 6) against 3 plus 4.
  draws.insert(draws.end(), {kHigh, RollOf(5, 5), RollOf(4, 5)});
  ScopedRandomScript script(draws);
  ComputerAudible(*f.game, f.Env());
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(f.game->offense.OffensivePlayCall, "MEDIUM");
  EXPECT_EQ(f.game->offense.AudibleOffered, 1);
  EXPECT_EQ(f.game->offense.AudibleUsed, 1);
}

TEST(CallChangesTest, OptionPlaysBecomeRuns) {
  struct Case {
    const char* what;
    int flag;
    int flag2;
    const char* carrier;
    bool keyed;
    std::vector<double> draws;
    const char* call;
    const char* runner;
  };
  // The second and third cases share their draws and differ only in whether the back is keyed,
  // which is what lets the quarterback keep the ball. The first kind of option takes two draws,
  // the second kind eight.
  const Case cases[] = {
      {"the quarterback pitches", 1, 0, "Archer", false, {RollOf(1, 4), kHigh}, "PITCH", "Dunmore"},
      {"the back is keyed, the quarterback keeps", 1, 0, "Dunmore", true, {kHigh, RollOf(1, 2)}, "SWEEP", "Archer"},
      {"not keyed, no run", 1, 0, "Dunmore", false, {kHigh, RollOf(1, 2)}, "OPTION", "Dunmore"},
      {"second kind: the dive by slot 2, the line plays inside",
       0,
       1,
       "Archer",
       false,
       {RollOf(1, 2), kHigh, RollOf(1, 3), kHigh, RollOf(1, 2), kHigh, kHigh, kHigh},
       "DIVE",
       "Ealing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CallFixture f;
    f.Call("OPTION", kPlayKindPass);
    f.game->offense.OptionPlayFlag = c.flag;
    f.game->offense.OptionPlayFlag2 = c.flag2;
    f.game->offense.BallCarrier = FixturePlayer(c.carrier);
    // Keying means that the defence's doubled man is the ball carrier himself, so the carrier has
    // to be set before this line.
    f.game->defense.DoubledReceiver = c.keyed ? f.game->offense.BallCarrier : 0;
    f.game->defense.LinePlay = "INSIDE";
    ScopedRandomScript script(c.draws);
    OptionPlayToRun(*f.game, f.Env());
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(f.game->offense.OffensivePlayCall, c.call);
    EXPECT_EQ(f.game->offense.BallCarrier, FixturePlayer(c.runner));
    // The kind turns to a run only along with the call; an option that nobody runs stays a pass.
    EXPECT_EQ(f.game->result.PlayKind, std::string(c.call) == "OPTION" ? kPlayKindPass : kPlayKindRun);
  }
}

TEST(CallChangesTest, LadderRouteOnlyForAMediumHitchOrOutBeyondThe30) {
  struct Case {
    const char* call;
    const char* route;
    int spot;
    bool switched;
  };
  // The roll of 1 in 300 hits in each case, so call, route and spot alone decide. Spot 31 switches
  // and 30 does not, which puts the border strictly beyond 30.
  const Case cases[] = {{"MEDIUM", "HITCH", 31, true},
                        {"MEDIUM", "OUT", 80, true},
                        {"MEDIUM", "HITCH", 30, false},
                        {"MEDIUM", "SLANT", 50, false},
                        {"SHORT", "OUT", 50, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.call) + " " + c.route + " at " + std::to_string(c.spot));
    CallFixture f;
    f.Call(c.call, kPlayKindPass);
    f.game->offense.PassRoute = c.route;
    f.game->situation.BallSpot = c.spot;
    const std::vector<double> draws{RollOf(1, 300)};
    ScopedRandomScript script(draws);
    LadderRoute(*f.game, f.Env());
    EXPECT_EQ(f.game->offense.PassRoute, c.switched ? "LADDER" : c.route);
    EXPECT_EQ(f.game->offense.OffensivePlayCall, c.call);
  }
}

}  // namespace
}  // namespace fb
