/*
 * Checks the percentage chance of an audible that the engine derives from the defence's look, and
 * when its label is shown. A fixture sets up a plain situation worth 5, a table of cases each
 * changes a few fields of a new fixture, and ComputeAudibleChance writes the result into the
 * offence's state. The expected values are sums of separate parts, capped at 100, with some
 * situations forcing 0 or 100 outright. Two further tests cover formations redirected by the plan
 * and the label's text, colour and updates.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/AudibleChance.h"
#include "engine/PlayBox.h"
#include "support/FixtureGame.h"
#include "support/IdleHost.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

using test::FixturePlayer;

// Counts only the updates that show the audible chance, so other screen traffic cannot disturb the
// label test.
class LabelScreen final : public test::IdleHost {
 public:
  int shown = 0;
  void UpdateScreen(const Game&, ScreenUpdate what) override {
    if (what == ScreenUpdate::ShowAudibleChance) ++shown;
  }
};

// Side 1's "DIVE" from formation 1 (two receivers) against side 2's plain
// 4-3 (four backs) at the 5, second and 5: a chance of 5.
struct AudibleChanceFixture {
  test::TestEnvironment environment;
  std::unique_ptr<Game> game = test::MakeFixtureGame();
  LabelScreen screen;
  std::unique_ptr<GameFlow> flow;

  AudibleChanceFixture() {
    // Has to be above zero, because a league without audibles gets a chance of 0 whatever the
    // defence shows.
    environment.rules.AudiblesPerHalf = 2;
    environment.host = &screen;
    auto& s = game->situation;
    s.BallSpot = 5;
    s.Down = 2;
    s.YardsToGo = 5;
    game->offense.OffensivePlayCall = "DIVE";
    game->defense.DefensivePlayCall = "BASIC";
    flow = std::make_unique<GameFlow>(*game, environment.Env());
  }

  void Blitz(const char* name) {
    // The flag is kept by player slot and the count beside it, so both must move together. Naming
    // a player twice would count him twice.
    game->defense.BlitzFlags[FixturePlayer(name)] = 1;
    ++game->defense.BlitzerCount;
  }
  void Depth(const char* depth, int spot, int toGo) {
    game->defense.CoverageDepth = depth;
    game->situation.BallSpot = spot;
    game->situation.YardsToGo = toGo;
  }
  // The 4-3 lineup standing in another formation.
  void Formation(int formation) {
    game->defense.DefenseFormation = formation;
    // The same players take the same places, but the place names now come from the new formation,
    // which can change what a blitzer is worth.
    game->Side(2).defenseLineups[formation] = test::FixtureFourThreeLineup();
  }
};

struct ChanceCase {
  const char* name;
  std::function<void(AudibleChanceFixture&)> setUp;
  int chance;
};

// Each expected value is the plain look's 5 plus whatever the case adds. Short coverage at the 30
// with 10 to go is past two of the yard lines, so 5 + 2 x 5 = 15; the 30 itself does not yet count
// as past.
const std::vector<ChanceCase> kCases{
    {"plain look", [](AudibleChanceFixture&) {}, 5},
    // Coverage depth: 5 a band past the 10, 20 and 30, more with the distance.
    {"short, past the 30, 15 to go", [](AudibleChanceFixture& t) { t.Depth("SHORT", 31, 15); }, 50},
    {"tight, past the 20, 11 to go", [](AudibleChanceFixture& t) { t.Depth("TIGHT", 21, 11); }, 25},
    {"short, at the 30, 10 to go", [](AudibleChanceFixture& t) { t.Depth("SHORT", 30, 10); }, 15},
    {"deep, past the 30, 3 to go", [](AudibleChanceFixture& t) { t.Depth("DEEP", 35, 3); }, 35},
    {"loose, past the 10, 4 to go", [](AudibleChanceFixture& t) { t.Depth("LOOSE", 11, 4); }, 10},
    {"deep at the 10", [](AudibleChanceFixture& t) { t.Depth("DEEP", 10, 3); }, 5},
    // Shown coverage: the depth played is hidden behind a normal look, and a
    // tight or loose look is shown over a normal depth.
    {"short shown as normal",
     [](AudibleChanceFixture& t) {
       // A disguise adds 65, giving 70, and replaces the depth part. Openly shown, short coverage
       // with 15 to go past the 30 is worth 50 in all, yet that 45 is not added here.
       t.Depth("SHORT", 35, 15);
       t.game->defense.ShowCoverageOption = 2;
     },
     70},
    {"normal shown tight", [](AudibleChanceFixture& t) { t.game->defense.ShowCoverageOption = 1; }, 70},
    {"normal shown loose", [](AudibleChanceFixture& t) { t.game->defense.ShowCoverageOption = 3; }, 70},
    {"normal shown as normal", [](AudibleChanceFixture& t) { t.game->defense.ShowCoverageOption = 2; }, 5},
    {"deep shown loose, which is no disguise",
     [](AudibleChanceFixture& t) {
       // Deep and loose count as the same kind of look. The ball at the 5 is short of the first
       // band, so depth adds nothing either and 5 remains.
       t.Depth("DEEP", 5, 5);
       t.game->defense.ShowCoverageOption = 3;
     },
     5},
    // Blitzers behind the line: 10 for "OLB" and "LB" places, 15 elsewhere.
    {"outside linebacker, inside linebacker and corner blitz",
     [](AudibleChanceFixture& t) {
       // 5 + 10 + 15 + 15 = 45. The outside linebacker is worth 10; the inside one's place in this
       // formation is neither "OLB" nor "LB", so he counts 15 like the corner.
       t.Blitz("Grant");
       t.Blitz("Ingle");
       t.Blitz("Moss");
     },
     45},
    {"a lineman's blitz flag is not read", [](AudibleChanceFixture& t) { t.Blitz("Abbot"); }, 5},
    {"delayed blitz",
     [](AudibleChanceFixture& t) {
       t.Blitz("Moss");
       // A delayed blitz is not visible before the snap, so the corner's 15 is left out.
       t.game->defense.BlitzOption = 1;
     },
     5},
    {"three-man line sending an \"LB\"",
     [](AudibleChanceFixture& t) {
       // Behind a three-man line a lone blitzer is worth 5 less: 5 + 5 = 10 here, where an "LB"
       // place would otherwise add 10.
       t.Formation(8);  // 3-2 Dime: "LB" at places 4 and 5
       t.Blitz("Eads");
     },
     10},
    {"three-man line sending a corner",
     [](AudibleChanceFixture& t) {
       // The same reduction for a corner: 15 less 5, so 5 + 10 = 15.
       t.Formation(2);  // 3-4: corner at place 8
       t.Blitz("Moss");
     },
     15},
    {"free safety in run support", [](AudibleChanceFixture& t) { t.game->defense.RunSupport = 1; }, 15},
    {"one back short", [](AudibleChanceFixture& t) { t.game->offense.OffenseFormation = 8; }, 15},  // 5 WR against 4
    {"two backs short",
     [](AudibleChanceFixture& t) {
       // Each receiver without a back adds 10: five receivers against three backs gives 5 + 2 x 10
       // = 25.
       t.game->offense.OffenseFormation = 8;
       t.game->defense.DefenseFormation = 11;  // 4-4 stack: three backs
     },
     25},
    {"end and linebacker swapped", [](AudibleChanceFixture& t) { t.game->swaps.DELBSwap[2][1] = 1; }, 15},
    {"both swaps",
     [](AudibleChanceFixture& t) {
       // Each swap adds 10. The second index is the formation, and only the one in play is read,
       // as the next case shows.
       t.game->swaps.DELBSwap[2][1] = 1;
       t.game->swaps.OLBSwap[2][1] = 1;
     },
     25},
    {"a swap in another formation", [](AudibleChanceFixture& t) { t.game->swaps.OLBSwap[2][2] = 1; }, 5},
    {"goal line past the 10",
     [](AudibleChanceFixture& t) {
       t.game->defense.DefensivePlayCall = "GOALLINE";
       t.game->situation.BallSpot = 11;
     },
     100},
    {"goal line at the 10",
     [](AudibleChanceFixture& t) {
       // The goal-line call gives the full 100 only beyond the 10; at the 10 itself it is an
       // ordinary look.
       t.game->defense.DefensivePlayCall = "GOALLINE";
       t.game->situation.BallSpot = 10;
     },
     5},
    // No time or no right to change the call.
    {"both defences by the computer",
     [](AudibleChanceFixture& t) {
       // The tight look alone would give 70, so the 0 can only come from the rule under test. The
       // league, tempo and no-huddle cases use the same look for that reason.
       t.game->defense.ShowCoverageOption = 1;
       t.game->modes.ComputerBothDefenses = true;
     },
     0},
    {"no audibles in the league",
     [](AudibleChanceFixture& t) {
       t.game->defense.ShowCoverageOption = 1;
       // Changed after the flow was built, so the flow has to see the live rules and not a copy.
       t.environment.rules.AudiblesPerHalf = 0;
     },
     0},
    {"slow tempo",
     [](AudibleChanceFixture& t) {
       t.game->defense.ShowCoverageOption = 1;
       t.game->situation.Tempo = 2;
     },
     0},
    {"kneel against a goal-line look",
     [](AudibleChanceFixture& t) {
       // This look at the 40 would give 100, so the 0 shows that the kneel call outranks it.
       t.game->defense.DefensivePlayCall = "GOALLINE";
       t.game->situation.BallSpot = 40;
       t.game->offense.OffensivePlayCall = "QBKNEEL";
     },
     0},
    {"no-huddle",
     [](AudibleChanceFixture& t) {
       t.game->defense.ShowCoverageOption = 1;
       t.game->offense.NoHuddle = true;
     },
     0},
    // A blitz look is always read, even where the tempo leaves no time.
    {"blitz look", [](AudibleChanceFixture& t) { t.game->defense.BlitzOption = 2; }, 100},
    {"blitz look in the hurry-up",
     [](AudibleChanceFixture& t) {
       t.game->defense.BlitzOption = 2;
       t.game->situation.Tempo = 1;
     },
     100},
    {"everything at once is capped",
     [](AudibleChanceFixture& t) {
       // The parts add up to 5 + 65 + 10 + 20 + 20 = 120 and are cut to 100. The swaps are set
       // under formation 11 because that is the one in play.
       t.game->defense.ShowCoverageOption = 1;
       t.game->defense.RunSupport = 1;
       t.game->offense.OffenseFormation = 8;
       t.game->defense.DefenseFormation = 11;
       t.game->swaps.DELBSwap[2][11] = 1;
       t.game->swaps.OLBSwap[2][11] = 1;
     },
     100},
    {"delay of game against a blitz look",
     [](AudibleChanceFixture& t) {
       // A blitz look beats a hurried tempo but not the offence's own call: with "DELAY",
       // "NO-PLAY" or "SPIKE" there is no play to change, so the chance is 0.
       t.game->defense.BlitzOption = 2;
       t.game->offense.OffensivePlayCall = "DELAY";
     },
     0},
    {"no play against a goal-line look",
     [](AudibleChanceFixture& t) {
       t.game->defense.DefensivePlayCall = "GOALLINE";
       t.game->situation.BallSpot = 40;
       t.game->offense.OffensivePlayCall = "NO-PLAY";
     },
     0},
    {"spike against a blitz look",
     [](AudibleChanceFixture& t) {
       t.game->defense.BlitzOption = 2;
       t.game->offense.OffensivePlayCall = "SPIKE";
     },
     0},
};

TEST(AudibleChance, TheDefencesLookSetsTheChance) {
  for (const ChanceCase& c : kCases) {
    // A new fixture for each case, since a case's changes would otherwise carry over into the next
    // one.
    AudibleChanceFixture t;
    c.setUp(t);
    ComputeAudibleChance(*t.flow);
    EXPECT_EQ(t.game->offense.AudibleChance, c.chance) << c.name;
  }
}

TEST(AudibleChance, PlatoonFormationsCountAsTheFormationThePlanStoresForThem) {
  AudibleChanceFixture t;
  // The offence's formation 1 plays as its 5 WR set, the defence's as its
  // 4-4 stack with three backs.
  t.game->Side(1).plan.FlexOffenseFormation[1] = 8;
  // Both formation numbers stay at 1 and only the plans redirect them, so the result has to match
  // the table's case of two backs short.
  t.game->Side(2).plan.FlexDefenseFormation[1] = 11;
  ComputeAudibleChance(*t.flow);
  EXPECT_EQ(t.game->offense.AudibleChance, 25);
}

TEST(AudibleChance, TheLabelFollowsTheChanceOutsideInstantMode) {
  AudibleChanceFixture t;
  ComputeAudibleChance(*t.flow);
  EXPECT_EQ(t.screen.shown, 1);
  // Instant mode must not raise another update, so the counter stays at the 1 left by the first
  // call.
  t.game->modes.InstantMode = true;
  ComputeAudibleChance(*t.flow);
  EXPECT_EQ(t.screen.shown, 1);

  // The label turns red from 30 upward, so 29 and 30 pin both sides of the limit.
  EXPECT_EQ(AudibleChanceLabelOf(29).text, "Audible: 29%");
  EXPECT_FALSE(AudibleChanceLabelOf(29).red);
  EXPECT_EQ(AudibleChanceLabelOf(30).text, "Audible: 30%");
  EXPECT_TRUE(AudibleChanceLabelOf(30).red);
}

}  // namespace
}  // namespace fb
