// The calls the game screen's panels hand to the game thread refuse exactly
// what a remote call is refused, with the same text, and leave the game as
// it was when they do.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "engine/CalledPlay.h"
#include "engine/InstantHost.h"
#include "gamescreen/PanelCalls.h"
#include "gamescreen/PanelFixture.h"
#include "support/QuietWindowSide.h"

namespace fb {
namespace {

constexpr int kPanelCallsDime = 8;  // six defensive backs
// The taken case below finds "LONG" in OffensivePlayCall, so the first word is the one a remote
// call must carry to ask for the same play.
const PlayLabelCall kLongFly{"LONG", "FLY", "", true};

// What a refused call could have touched.
std::string PanelCallsCallState(const Game& g) {
  // Only what is joined here can show up as a change, so a further field that a call may touch has
  // to be added to this string. The two timeout counts stand side by side without a separator,
  // "33" in a fresh fixture.
  return g.offense.OffensivePlayCall + "|" + g.offense.PassRoute + "|" + std::to_string(g.offense.BallCarrier) + "|" +
         g.defense.DefensivePlayCall + "|" + std::to_string(g.defense.DefenseFormation) + "|" +
         std::to_string(g.situation.TimeoutsLeft[1]) + std::to_string(g.situation.TimeoutsLeft[2]) + "|" +
         std::string(PlayBoxCodeText(g.situation.PlayBoxState));
}

TEST(PanelCalls, ALongPassIsRefusedFromInsideTheTwentyAsARemoteCallIs) {
  // BallSpot counts the yards left to the goal line. The two spots sit on either side of the
  // limit: 14 is refused and 15 is taken, so moving the limit by a yard fails one of them.
  for (const auto& [spot, refused] : {std::pair{14, true}, std::pair{15, false}}) {
    test::PanelFixture f;
    f.G().situation.BallSpot = spot;
    const std::string before = PanelCallsCallState(f.G());
    const CallVerdict verdict = CallOffenseRow(f.G(), kLongFly, 1);
    PlayCall remote;
    remote.side = 1;
    remote.box = PlayBoxCode::Offense;
    remote.call = "LONG";
    GameFlow flow = f.Flow();
    // The remote check runs on the same game after the panel's call. When that call was refused
    // the game is unchanged, so both checks have judged the same position.
    const auto remoteRefusal = CheckPlayCall(flow, remote);
    if (refused) {
      EXPECT_EQ(verdict.kind, CallVerdict::Kind::Refused);
      EXPECT_EQ(verdict.text, "Illegal play from inside the 20!");
      EXPECT_EQ(PanelCallsCallState(f.G()), before) << "the game is as it was";
      // An absent refusal becomes an empty string here, which cannot equal the message checked
      // above, so a remote call let through fails the test.
      EXPECT_EQ(remoteRefusal.value_or(""), verdict.text);
    } else {
      EXPECT_EQ(verdict.kind, CallVerdict::Kind::Taken) << verdict.text;
      EXPECT_EQ(f.G().offense.OffensivePlayCall, "LONG");
      EXPECT_FALSE(remoteRefusal.has_value());
    }
  }
}

TEST(PanelCalls, ARunDefenceWithSixBacksIsRefusedOneClickAndTwoStep) {
  struct Case {
    bool twoStep;
    const char* text;
  };
  // Both cases use the same formation and the same list entry, and only the calling mode differs.
  // Six backs break either limit, so the message is what shows which one was applied: 6 for one
  // click, 5 for two steps.
  for (const Case& c : {Case{false, "You may not call a RUN defense with 6 or more defensive backs!"},
                        Case{true, "You may not call a RUN defense with 5 or more defensive backs!"}}) {
    test::PanelFixture f;
    f.G().situation.PlayBoxState = PlayBoxCode::Defense;
    f.G().defense.DefenseFormation = kPanelCallsDime;
    // A known call is put in place first, so that a refused call that still wrote its own would
    // change the state string.
    f.G().defense.DefensivePlayCall = "BASIC";
    const std::string before = PanelCallsCallState(f.G());
    // The last argument is false, so in two-step mode this is the first click. The refusal comes
    // already there, before the entry can be chosen.
    const CallVerdict verdict = CallDefenseEntry(f.G(), f.Env(), 1, c.twoStep, false);
    EXPECT_EQ(verdict.kind, CallVerdict::Kind::Refused);
    EXPECT_EQ(verdict.text, c.text);
    EXPECT_EQ(PanelCallsCallState(f.G()), before);
  }
  // The remote call meets the one-click limit.
  test::PanelFixture f;
  f.G().situation.PlayBoxState = PlayBoxCode::Defense;
  f.G().defense.DefenseFormation = kPanelCallsDime;
  PlayCall remote;
  // The fixture has side 1 on offence, so the defensive call has to come from side 2.
  remote.side = 2;
  remote.box = PlayBoxCode::Defense;
  remote.call = "RUN";
  GameFlow flow = f.Flow();
  EXPECT_EQ(CheckPlayCall(flow, remote).value_or(""), "You may not call a RUN defense with 6 or more defensive backs!");
}

TEST(PanelCalls, TwoStepCallingChoosesFirstAndCallsOnTheSecondClick) {
  test::PanelFixture f;
  f.G().situation.PlayBoxState = PlayBoxCode::Defense;
  f.G().defense.DefenseFormation = 1;
  // The last argument says whether the entry has already been chosen. The caller passes it in:
  // false gives Chosen, and the same entry with true is Taken and writes PASS.
  const CallVerdict first = CallDefenseEntry(f.G(), f.Env(), 2, true, false);
  EXPECT_EQ(first.kind, CallVerdict::Kind::Chosen) << "a choice, not yet a call";
  EXPECT_EQ(CallDefenseEntry(f.G(), f.Env(), 2, true, true).kind, CallVerdict::Kind::Taken);
  EXPECT_EQ(f.G().defense.DefensivePlayCall, "PASS");
}

TEST(PanelCalls, ASecondTimeoutBeforeTheSnapIsRefusedAndChargesNothing) {
  test::PanelFixture f;
  // Side 1 already has a timeout on record for this snap. The state string holds both sides'
  // remaining timeouts, so comparing it also proves that the refused call cost none.
  f.G().situation.TimeoutCalled[1] = 1;
  const std::string before = PanelCallsCallState(f.G());
  const CallVerdict verdict = CallOffenseTimeoutAt(f.G(), 0);
  EXPECT_EQ(verdict.kind, CallVerdict::Kind::Refused);
  EXPECT_EQ(verdict.text, "You may not call back-to-back timeouts!");
  EXPECT_EQ(PanelCallsCallState(f.G()), before);
}

// A computer whose every call is the one word given.
class OneWordComputer final : public ComputerDecisions {
 public:
  explicit OneWordComputer(std::string word) : word_(std::move(word)) {}
  // The word goes into the game unchecked, even one the panel would not take, which leaves it to
  // CallByComputer to put a usable call in its place.
  void CallOffense(Game& game, PlayBoxCode) override { game.offense.OffensivePlayCall = word_; }
  void CallDefense(Game& game, PlayBoxCode) override { game.defense.DefensivePlayCall = word_; }
  SpecialTeamsAnswer ChooseSpecialTeams(const Game&, const SpecialTeamsPanel&) override { return {}; }
  bool WantsDefenseTimeout(const Game&, int) override { return false; }
  PenaltyAnswer DecidePenalty(const Game&, const PenaltyQuestion&) override { return {}; }
  bool WantsChallenge(const Game&, const ChallengeQuestion&) override { return false; }
  CoinTossChoice ChooseCoinToss(const Game&, const CoinTossQuestion&) override { return {}; }
  SecondHalfChoice ChooseSecondHalf(const Game&, int) override { return {}; }

 private:
  std::string word_;
};

TEST(PanelCalls, TheCpuButtonMakesACallItsOwnPanelTakes) {
  struct Case {
    PlayBoxCode box;
    const char* word;
    const char* called;  // the call the box then holds
    PlayBoxCode next;    // the box the game decides next
  };
  // DOUBLE and KEY do not stand as calls and end as BASIC, while PASS and DIVE stay as given. PT
  // and FG are kept too, but they move the game on to the punt or field goal box, where the next
  // decision is made.
  for (const Case& c : {Case{PlayBoxCode::Defense, "DOUBLE", "BASIC", PlayBoxCode::Defense},
                        Case{PlayBoxCode::Defense, "KEY", "BASIC", PlayBoxCode::Defense},
                        Case{PlayBoxCode::Defense, "PASS", "PASS", PlayBoxCode::Defense},
                        Case{PlayBoxCode::Offense, "PT", "PT", PlayBoxCode::Punt},
                        Case{PlayBoxCode::Offense, "FG", "FG", PlayBoxCode::FieldGoal},
                        Case{PlayBoxCode::Offense, "DIVE", "DIVE", PlayBoxCode::Offense}}) {
    test::PanelFixture f;
    f.G().situation.PlayBoxState = c.box;
    OneWordComputer computer(c.word);
    EXPECT_EQ(CallByComputer(computer, f.G(), c.box).kind, CallVerdict::Kind::Taken) << c.word;
    const bool defense = c.box == PlayBoxCode::Defense;
    EXPECT_EQ(defense ? f.G().defense.DefensivePlayCall : f.G().offense.OffensivePlayCall, c.called) << c.word;
    EXPECT_EQ(f.G().situation.PlayBoxState, c.next) << c.word;
    // A window side without a panel calls as the button does.
    test::PanelFixture unshown;
    unshown.G().situation.PlayBoxState = c.box;
    test::QuietWindowSide side(computer);
    // The window side hands back a call instead of making it. This callback runs it at once on the
    // second game, which has to be in the same box as the first for the comparison below to mean
    // anything.
    const auto run = [&unshown](CoachCall call) {
      EXPECT_EQ(call(unshown.G(), unshown.Env()).kind, CallVerdict::Kind::Taken);
    };
    if (c.box == PlayBoxCode::Defense)
      side.CallDefense(unshown.G(), c.box, run);
    else
      side.CallOffense(unshown.G(), c.box, run);
    // A side that never ran its call would fail here for PT, since the box would still be Offense
    // and not Punt.
    EXPECT_EQ(PanelCallsCallState(unshown.G()), PanelCallsCallState(f.G())) << c.word;
    // After PT or FG the game has left the box the call was made in, so checking the call against
    // that box would no longer fit. The other rows stay and go on to the check, DOUBLE and KEY as
    // BASIC.
    if (c.next != c.box) continue;
    // What stays in the box is what the panel's own check takes.
    PlayCall call;
    call.box = c.box;
    call.side = defense ? f.G().situation.DefenseSide : f.G().situation.OffenseSide;
    call.call = c.called;
    GameFlow flow = f.Flow();
    EXPECT_FALSE(CheckPlayCall(flow, call).has_value()) << c.word;
  }
}

}  // namespace
}  // namespace fb
