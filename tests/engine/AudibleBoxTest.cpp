// The audible box: the lists it offers each slot, and what each answer does
// to the snap: a change runs the new call, an answer the box could not have
// given keeps the old one, and a timeout is booked instead of the snap.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AudibleBox.h"
#include "engine/PlayBox.h"
#include "support/FixtureGame.h"
#include "support/IdleHost.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

using Plays = std::vector<std::string>;

// The arguments are the slot's position, whether the offence is in the shotgun, and the ball spot.
// A position without plays of its own gets an empty list.
TEST(AudibleBox, EachSlotIsOfferedThePlaysOfItsPosition) {
  EXPECT_EQ(AudiblePlays("QB", false, 50), (Plays{"Draw", "Sneak", "Bootleg"}));
  EXPECT_EQ(AudiblePlays("RB", true, 50), (Plays{"Draw", "Screen", "Short-Flat"})) << "no handoffs from the shotgun";
  EXPECT_EQ(AudiblePlays("RB", false, 50).size(), 6u);
  EXPECT_EQ(AudiblePlays("TE", false, 50), (Plays{"Short-Hitch", "Medium-Hitch"}));
  // The deep routes drop off the end of the list as the field shortens: at 25 the bomb is the one
  // extra entry over 20, and at 14 the long routes are gone too.
  const Plays at20 = AudiblePlays("WR", false, 20);
  EXPECT_EQ(at20.back(), "Long-Fly") << "no bomb inside the 25";
  const Plays at25 = AudiblePlays("WR", false, 25);
  EXPECT_EQ(at25.back(), "Bomb-Fly");
  EXPECT_EQ(at25.size(), at20.size() + 1);
  EXPECT_EQ(AudiblePlays("WR", false, 14).back(), "Medium-Fly");
  EXPECT_TRUE(AudiblePlays("QB-WIDE", false, 50).empty());
}

// Answers the box as the test says and keeps the snap's call.
class AudibleHost final : public test::IdleHost {
 public:
  // Keeps the offer so a test can inspect the lists and captions, and counts the calls to show
  // that the box was opened once.
  AudibleAnswer AskAudible(const Game&, const AudibleOffer& offer) override {
    offered = offer;
    ++asked;
    return answer;
  }
  AudibleAnswer answer;
  AudibleOffer offered;
  int asked = 0;
};

// The environment points at the host and the snap hook captures this, so a fixture has to stay
// where it was built. The flow comes last in the constructor, once the game and environment are
// set up.
struct AudibleFixture {
  test::TestEnvironment environment;
  std::unique_ptr<Game> game = test::MakeFixtureGame();
  AudibleHost host;
  std::unique_ptr<GameFlow> flow;
  std::string snappedCall;
  int snaps = 0;

  AudibleFixture() {
    environment.host = &host;
    // Stands in for the scrimmage play: it notes the call in force at the snap and counts the
    // snap, without playing anything out.
    environment.phases.RunScrimmagePlay = [this](GameFlow& f) {
      snappedCall = f.game.offense.OffensivePlayCall;
      ++snaps;
      return PlayBoxCode::Offense;
    };
    auto& s = game->situation;
    s.BallSpot = 40;
    s.Down = 1;
    s.YardsToGo = 10;
    s.PlayBoxState = PlayBoxCode::OffenseAudible;
    s.TimeoutsLeft[1] = 3;
    s.TimeoutsLeft[2] = 3;
    game->offense.OffensivePlayCall = "DIVE";
    game->offense.AudibleOffered = 1;
    game->defense.DefensivePlayCall = "BASIC";
    flow = std::make_unique<GameFlow>(*game, environment.Env());
  }
};

TEST(AudibleBox, TheOffenceKeepsItsCallWhenTheBoxClosesOrAnswersOutsideItsLists) {
  // A default answer is the box being closed. "Bomb-Fly" is a real play name but not on the
  // quarterback's list in slot 6, and "Draw" is offered to slot 6 but comes back under entry 9.
  for (const AudibleAnswer& answer : {AudibleAnswer{}, AudibleAnswer{AudibleChoice::ChangeCall, 6, "Bomb-Fly"},
                                      AudibleAnswer{AudibleChoice::ChangeCall, 9, "Draw"}}) {
    AudibleFixture f;
    f.host.answer = answer;
    EXPECT_EQ(RunAudibleBox(*f.flow), PlayBoxCode::Offense);
    EXPECT_EQ(f.host.asked, 1);
    EXPECT_EQ(f.snaps, 1);
    EXPECT_EQ(f.snappedCall, "DIVE") << answer.entry;
    EXPECT_EQ(f.game->offense.AudibleUsed, 0);
    EXPECT_EQ(f.game->situation.TimeoutsLeft[1], 3);
  }
}

TEST(AudibleBox, AChangeFromAListRunsTheNewCall) {
  AudibleFixture f;
  f.host.answer = {AudibleChoice::ChangeCall, 6, "Sneak"};
  RunAudibleBox(*f.flow);
  ASSERT_EQ(f.host.offered.plays[6], (Plays{"Draw", "Sneak", "Bootleg"})) << "slot 6 is the quarterback's";
  // The list caption is turned into the engine's own call name before the snap: "Sneak" becomes
  // "QBSNEAK".
  EXPECT_EQ(f.snappedCall, "QBSNEAK");
  EXPECT_EQ(f.snaps, 1);
  EXPECT_EQ(f.host.offered.timeoutCaption, "Timeout (3 left)");
  EXPECT_TRUE(f.host.offered.timeoutAllowed);
}

TEST(AudibleBox, ATimeoutFromTheBoxIsBookedInsteadOfTheSnap) {
  AudibleFixture f;
  f.host.answer = {AudibleChoice::Timeout, 0, {}};
  // The result is the same code as after a snap, so only the snap count tells the two outcomes
  // apart.
  EXPECT_EQ(RunAudibleBox(*f.flow), PlayBoxCode::Offense);
  EXPECT_EQ(f.snaps, 0);
  const auto& s = f.game->situation;
  EXPECT_EQ(s.TimeoutsLeft[1], 2);
  EXPECT_EQ(s.TimeoutCalled[1], 1);
  EXPECT_TRUE(s.ClockStopped);
  // The defence's call is dropped as well, so "BASIC" does not carry over past the timeout.
  EXPECT_TRUE(f.game->defense.DefensivePlayCall.empty());
  ASSERT_GE(f.game->narration.LineCount(), 1);
  // The narration gives the count after the timeout is charged: 3 less 1 leaves "2 remaining". Its
  // lines are numbered from 1.
  EXPECT_NE(f.game->narration.Text(1).find(" calls time(2 remaining)"), std::string::npos)
      << f.game->narration.Text(1);

  // A second one before the snap is not taken: the call stands.
  AudibleFixture again;
  // This flag marks a timeout already called before the snap, so the count stays at 3 and the play
  // is run.
  again.game->situation.TimeoutCalled[1] = 1;
  again.host.answer = {AudibleChoice::Timeout, 0, {}};
  RunAudibleBox(*again.flow);
  EXPECT_EQ(again.snaps, 1);
  EXPECT_EQ(again.game->situation.TimeoutsLeft[1], 3);
}

}  // namespace
}  // namespace fb
