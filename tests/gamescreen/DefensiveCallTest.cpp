/*
 * Puts defensive calls to a fixture game and checks whether they are accepted, refused or answered
 * with a question. A DefensePanel carries the choices. ChooseDefensiveCall takes the first step of
 * two-step calling, while SubmitDefensiveCall makes the call and writes it into the game's defence
 * state. A refusal has to leave that state untouched, so it is captured before and compared after.
 * CheckPlayCall applies the platoon limits to a call that arrives without a panel.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "gamescreen/DefensiveCall.h"
#include "gamescreen/PanelFixture.h"

namespace fb {
namespace {

// Defensive formations by their backs: 4-3 (4), 3-3 Nickel (5), 3-2 Dime
// (6), 5-3 Stack (3), 5-4 Stack (2).
constexpr int kFourThree = 1;
constexpr int kNickel = 4;
constexpr int kDime = 8;
constexpr int kThreeBacks = 12;
constexpr int kTwoBacks = 13;

const std::string kIllegal = "Illegal Play Call!";

// Nine defence fields are gathered into one tuple, so that a single comparison shows whether a
// refused call altered any of them.
auto DefenseState(const Game& g) {
  const auto& d = g.defense;
  return std::tuple{d.DefensivePlayCall, d.DefenseFormation, d.CoverageKind, d.CoverageDepth,     d.BlitzerCount,
                    d.DoubledReceiver,   d.DoubledReceivers, d.BlitzFlags,   d.ShowCoverageOption};
}

// One row of the refusal table. The defaults give man coverage, no run support and one free
// doubler, so a row that stops after its message can be refused for its platoon alone.
struct Refusal {
  const char* name;
  DefenseEntry entry;
  int platoon;
  DefenseCallClicks clicks;
  const char* message;
  int runSupport = 0;
  const char* coverage = "MAN";
  int freeDoublers = 1;
};

// A single click goes to SubmitDefensiveCall and the two-step form to ChooseDefensiveCall, because
// the two apply different limits to some entries.
TEST(DefensiveCallTest, RefusesWhatThePlatoonCannotPlayAndLeavesTheGameAsItWas) {
  using enum DefenseEntry;
  const auto one = DefenseCallClicks::Single;
  const auto two = DefenseCallClicks::Double;
  // The same platoon can meet two limits. The dime has six backs: a run on one click is refused at
  // the limit of 6, in two steps at the limit of 5. Three backs are enough for a one-click pass,
  // whose limit is 3, but not for a two-step pass, whose limit is 4.
  const Refusal cases[] = {
      {"dime run, one click", Run, kDime, one, "You may not call a RUN defense with 6 or more defensive backs!"},
      {"dime run, two steps", Run, kDime, two, "You may not call a RUN defense with 5 or more defensive backs!"},
      {"dime key", RunKey, kDime, one, "You may not call a RUN defense with 5 or more defensive backs!"},
      {"nickel key", RunKey, kNickel, one, "You may not call a RUN defense with 5 or more defensive backs!"},
      {"pass with two backs", Pass, kTwoBacks, one,
       "You may not call a PASS defense with fewer than 3 defensive backs!"},
      {"pass with three backs, two steps", Pass, kThreeBacks, two,
       "You may not call a PASS defense with fewer than 4 defensive backs!"},
      {"short pass with three backs", PassShort, kThreeBacks, one,
       "You may not call a PASS defense with fewer than 4 defensive backs!"},
      {"long pass with three backs", PassLong, kThreeBacks, one,
       "You may not call a PASS defense with fewer than 4 defensive backs!"},
      {"double with three backs", PassDouble, kThreeBacks, one,
       "You may not call a PASS defense with fewer than 4 defensive backs!"},
      {"prevent with three backs", Prevent, kThreeBacks, two,
       "You may not call a PREVENT defense with fewer than 4 defensive backs!"},
      {"goal line in the nickel", GoalLine, kNickel, one,
       "You may not call a GOAL LINE defense with 5 or more defensive backs!"},
      {"goal line in the nickel, two steps", GoalLine, kNickel, two,
       "You may not call a GOAL LINE defense with 5 or more defensive backs!"},
      {"pass, safety in run support", Pass, kFourThree, one,
       "You may not call a PASS defense with the FS in run support!", 1},
      {"long pass, safety in run support", PassLong, kFourThree, one,
       "You may not call a PASS defense with the FS in run support!", 1},
      {"prevent, safety in run support", Prevent, kFourThree, one,
       "You may not call a PREVENT defense with the FS in run support!", 1},
      {"double in a zone", PassDouble, kFourThree, one, "You may not double cover while playng a zone!", 0, "ZONE", 0},
      {"double without a free man", PassDouble, kFourThree, one,
       "You don't have enough available players for double coverage!", 0, "MAN", 0},
  };
  for (const Refusal& c : cases) {
    test::PanelFixture f;
    f.G().defense.RunSupport = c.runSupport;
    // The coverage must be set before the state is captured, since CoverageKind is part of what is
    // compared.
    f.G().defense.CoverageKind = c.coverage;
    const auto before = DefenseState(f.G());
    DefensePanel panel;
    panel.entry = c.entry;
    panel.platoon = c.platoon;
    panel.freeDoublers = c.freeDoublers;
    const PanelOutcome out = c.clicks == DefenseCallClicks::Single ? SubmitDefensiveCall(f.G(), f.Env(), panel)
                                                                   : ChooseDefensiveCall(f.G(), panel);
    // ASSERT ends the whole test at the first call that is not refused. The text checks after it
    // make sense only for a refusal.
    ASSERT_TRUE(out.Refused()) << c.name;
    EXPECT_EQ(out.text, c.message) << c.name;
    EXPECT_EQ(out.caption, kIllegal) << c.name;
    EXPECT_EQ(DefenseState(f.G()), before) << c.name;
  }
}

TEST(DefensiveCallTest, OneClickTakesWhatTwoStepCallingWouldNotYet) {
  test::PanelFixture f;
  DefensePanel panel;
  panel.entry = DefenseEntry::Pass;
  panel.platoon = kThreeBacks;
  // The refused choice leaves the game as it was, so the same fixture and panel can be submitted
  // straight afterwards.
  EXPECT_TRUE(ChooseDefensiveCall(f.G(), panel).Refused());
  ASSERT_TRUE(SubmitDefensiveCall(f.G(), f.Env(), panel).Submitted());
  EXPECT_EQ(f.G().defense.DefensivePlayCall, "PASS");
  EXPECT_EQ(f.G().defense.DefenseFormation, kThreeBacks);

  // The run support is only checked when the call is made.
  test::PanelFixture support;
  // A fresh fixture is used here because the first one already holds a submitted call.
  support.G().defense.RunSupport = 1;
  panel.platoon = kFourThree;
  // The four-back platoon passes both limits, so the run support is the sole reason for the
  // refusal that follows. Choosing still succeeds with it set.
  EXPECT_EQ(ChooseDefensiveCall(support.G(), panel).kind, PanelOutcome::Kind::Chosen);
  EXPECT_TRUE(SubmitDefensiveCall(support.G(), support.Env(), panel).Refused());
}

TEST(DefensiveCallTest, KeyingAReceiverToRunIsAskedFirst) {
  test::PanelFixture f;
  DefensePanel panel;
  panel.entry = DefenseEntry::Basic;
  panel.keySlot = 3;  // a wide receiver of the offence's formation
  const PanelOutcome ask = SubmitDefensiveCall(f.G(), f.Env(), panel);
  EXPECT_EQ(ask.kind, PanelOutcome::Kind::Ask);
  EXPECT_EQ(ask.question, PanelQuestion::KeyReceiver);
  EXPECT_EQ(ask.text, "Warning: You have chosen to key a WR to run! Continue?");
  // While the question is open nothing is written to the game, and the call stays empty until the
  // answer comes.
  EXPECT_TRUE(f.G().defense.DefensivePlayCall.empty());
  // The last argument answers the question with yes. The caller submits the same panel again; no
  // state is kept between the two calls on the test's side.
  EXPECT_TRUE(SubmitDefensiveCall(f.G(), f.Env(), panel, true).Submitted());
  EXPECT_EQ(f.G().defense.DefensivePlayCall, "BASIC");

  panel.keySlot = 1;  // a back: no question
  EXPECT_TRUE(SubmitDefensiveCall(f.G(), f.Env(), panel).Submitted());
}

TEST(DefensiveCallTest, KeyAndDoubleTakeTheOffencesTopPlayersAndTheDoubleEndsHisCoverMansBlitz) {
  test::PanelFixture f;
  Game& g = f.G();
  auto& off = g.Side(1);
  // The lineup maps slots to player numbers. Statistics, keys, doubles and cover assignments below
  // all go by player number, so every slot is translated through it.
  const auto& lineup = off.offenseLineups[1];
  for (int slot = 1; slot <= 6; ++slot) {
    auto& line = off.players.at(lineup[slot]).realSeason;
    // The fixture's own season figures are wiped for slots 1 to 6 and all six get 15 games, which
    // leaves the planted yards as the only difference between them.
    line = {};
    line.games = 15;
  }
  off.players.at(lineup[2]).realSeason.rushingYards = 900;     // the second back
  off.players.at(lineup[4]).realSeason.receivingYards = 1100;  // the second receiver
  // Slots 4 and 5 both hold 1100 yards, so the expected double on slot 4 shows that a later equal
  // figure does not replace an earlier one.
  off.players.at(lineup[5]).realSeason.receivingYards = 1100;  // a tie goes to the earlier slot

  DefensePanel panel;
  panel.entry = DefenseEntry::RunKey;
  ASSERT_TRUE(SubmitDefensiveCall(g, f.Env(), panel).Submitted());
  EXPECT_EQ(g.defense.DefensivePlayCall, "RUN");
  // The field holds the keyed runner's player number here, not his slot: slot 2 has the 900 yards.
  EXPECT_EQ(g.defense.DoubledReceiver, lineup[2]);

  const int coverMan = 30;
  // The assignment is indexed by the receiver's player number and holds the defender who covers
  // him.
  g.snap.CoverageAssignment[lineup[4]] = coverMan;
  g.defense.BlitzFlags[coverMan] = 1;
  // Defender 31 also blitzes but has no link to the doubled receiver. He must keep his flag, so
  // the count falls from 2 to 1 and not to 0.
  g.defense.BlitzFlags[31] = 1;
  g.defense.BlitzerCount = 2;
  panel.entry = DefenseEntry::PassDouble;
  panel.freeDoublers = 1;
  ASSERT_TRUE(SubmitDefensiveCall(g, f.Env(), panel).Submitted());
  EXPECT_EQ(g.defense.DefensivePlayCall, "PASS");
  // The double from the panel lands in the first place of the doubles list.
  EXPECT_EQ(g.defense.DoubledReceivers[1], lineup[4]);
  EXPECT_EQ(g.defense.CoverageKind, "MAN");
  EXPECT_EQ(g.defense.BlitzFlags[coverMan], 0);
  EXPECT_EQ(g.defense.BlitzFlags[31], 1);
  EXPECT_EQ(g.defense.BlitzerCount, 1);
}

TEST(DefensiveCallTest, ASecondClickOnTheChosenSpreadGoesBackToNormal) {
  test::PanelFixture f;
  // The reference follows the game's own field, so each check reads the value the toggle has just
  // left.
  auto& spread = f.G().defense.CoverageSpread;
  ToggleCoverageSpread(f.G(), "IN");
  EXPECT_EQ(spread, "IN");
  // A different spread replaces the current one directly. NORMAL returns only when the spread
  // already set is clicked again.
  ToggleCoverageSpread(f.G(), "OUT");
  EXPECT_EQ(spread, "OUT");
  ToggleCoverageSpread(f.G(), "OUT");
  EXPECT_EQ(spread, "NORMAL");
}

TEST(DefensiveCallTest, ARemoteDefenceMeetsThePlatoonLimits) {
  test::PanelFixture f;
  Game& g = f.G();
  g.situation.PlayBoxState = PlayBoxCode::Defense;
  // There is no panel here: the platoon that is checked is the one already stored in the game.
  g.defense.DefenseFormation = kDime;
  PlayCall call;
  call.side = 2;
  call.box = PlayBoxCode::Defense;
  call.call = "RUN";
  auto flow = f.Flow();
  // An empty result means the call is allowed, and value_or turns that into an empty text that
  // fails the comparison. The limit is the one-click one, 6 backs.
  EXPECT_EQ(CheckPlayCall(flow, call).value_or(""), "You may not call a RUN defense with 6 or more defensive backs!");
  call.call = "PASS";
  EXPECT_FALSE(CheckPlayCall(flow, call).has_value());
}

}  // namespace
}  // namespace fb
