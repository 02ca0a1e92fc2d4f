/*
 * Checks how a player leaves his places in the lineups and among the kick returners, and which
 * kind of injury he is given. RemoveScratchedPlayer is told whom to take out, remembers where he
 * stood and leaves the gaps to its caller; ApplyInjury reads the side, player and length from the
 * game's injury state, remembers nothing and refills the lineups itself. PickInjuryType reads the
 * same state, so a test must fill it before either call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameEnvironment.h"
#include "engine/injuries/InjuryApplication.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/IdleHost.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

using test::FixtureSlot;
using test::RollOf;

// Notes the side of each lineup sent, in order, so that a test can tell both whether and how often
// one went out.
class LineupHost : public test::IdleHost {
 public:
  void SendLineup(const Game&, int side) override { sent.push_back(side); }
  std::vector<int> sent;
};

// Side 1 has the ball in formation 1; Dunmore, Fenn and Jarvis return
// kicks in that order, Hale returns punts. Each lineup player's own slot is
// recorded in formation 1 and, for Dunmore, in formation 3 too.
struct ApplicationFixture {
  // Declared before the environment, which keeps a pointer to it, so that it is destroyed after
  // it.
  LineupHost host;
  test::TestEnvironment environment;
  std::unique_ptr<Game> game = test::MakeFixtureGame();
  int dunmore = FixtureSlot("Dunmore");
  int fenn = FixtureSlot("Fenn");
  int jarvis = FixtureSlot("Jarvis");

  ApplicationFixture() {
    environment.host = &host;
    game->modes.GameStarted = true;
    PlaySide& side = Offense();
    // The formation slots are the lineup read the other way: the lineup gives the player at a
    // place, these give the place of a player. Dunmore at place 1 gets a 1.
    for (int k = 1; k <= kFormationSlotCount; ++k) {
      side.offenseFormationSlots[1][side.offenseLineups[1][k]] = static_cast<std::uint8_t>(k);
    }
    side.offenseLineups[3][2] = static_cast<std::uint8_t>(dunmore);
    side.offenseFormationSlots[3][dunmore] = 2;
    // Places count from 1, so the entry at 0 is only a filler.
    side.roles.kickReturners = {0, static_cast<std::uint8_t>(dunmore), static_cast<std::uint8_t>(fenn),
                                static_cast<std::uint8_t>(jarvis)};
    side.roles.returner = static_cast<std::uint8_t>(FixtureSlot("Hale"));
  }

  GameEnvironment& Env() { return environment.Env(); }
  PlaySide& Offense() { return game->Side(1); }

  // Searches the lineups themselves and not the recorded slots, so it also finds a player whose
  // place was never recorded.
  bool StandsAnywhere(int player) {
    const PlaySide& side = Offense();
    for (int f = 1; f <= kOffenseFormationCount; ++f) {
      for (int k = 1; k <= kFormationSlotCount; ++k) {
        if (side.offenseLineups[f][k] == player) return true;
      }
    }
    return false;
  }
};

TEST(InjuryApplicationTest, RemovingAReturnerMovesTheOnesBehindHimUp) {
  struct Case {
    const char* removed;
    // Counted from 0, unlike the returners it is compared with, hence the k - 1 below.
    std::array<const char*, 3> after;
  };
  // With Fenn gone, Dunmore keeps place 1 and Jarvis moves from 3 to 2.
  for (const Case& c : {Case{"Dunmore", {"Fenn", "Jarvis", ""}}, Case{"Fenn", {"Dunmore", "Jarvis", ""}},
                        Case{"Jarvis", {"Dunmore", "Fenn", ""}}}) {
    SCOPED_TRACE(c.removed);
    ApplicationFixture f;
    RemoveScratchedPlayer(*f.game, f.Env(), 1, FixtureSlot(c.removed));
    for (int k = 1; k <= kKickReturnerCount; ++k) {
      EXPECT_EQ(f.Offense().roles.kickReturners[k], FixtureSlot(c.after[static_cast<std::size_t>(k - 1)]));
    }
  }
}

TEST(InjuryApplicationTest, ARemovedPlayerIsRememberedWhereHeStoodAndLeftForHisCallerToReplace) {
  ApplicationFixture f;
  f.game->injury.InjuryLength = 3;
  f.Env().program.InternetHost = true;
  PlaySide& side = f.Offense();
  side.roles.kickoffKicker = static_cast<std::uint8_t>(f.fenn);

  // The order matters to the saved places: Fenn goes while Dunmore still stands before him and is
  // saved as second.
  RemoveScratchedPlayer(*f.game, f.Env(), 1, f.fenn);
  RemoveScratchedPlayer(*f.game, f.Env(), 1, f.dunmore);

  const InjurySavedPlaces& saved = side.injurySaved[f.dunmore];
  // Saved by formation: place 1 in formation 1, place 2 in formation 3, and 0 for formation 2,
  // where no place was recorded.
  EXPECT_EQ(saved.InjurySavedOffenseSlot[1], 1);
  EXPECT_EQ(saved.InjurySavedOffenseSlot[3], 2);
  EXPECT_EQ(saved.InjurySavedOffenseSlot[2], 0);
  // Fenn had gone from in front of him: Dunmore was the first returner still.
  EXPECT_EQ(saved.InjurySavedKickReturner, 1);
  EXPECT_EQ(side.injurySaved[f.fenn].InjurySavedKickReturner, 2);
  EXPECT_EQ(side.injurySaved[f.fenn].InjurySavedKickoffKicker, 1);
  EXPECT_EQ(saved.InjurySavedKickoffKicker, 0);

  // Both directions must be cleared, or the slots would still give a place the lineup no longer
  // has him in.
  EXPECT_EQ(side.offenseFormationSlots[1][f.dunmore], 0);
  EXPECT_EQ(side.offenseFormationSlots[3][f.dunmore], 0);
  EXPECT_FALSE(f.StandsAnywhere(f.dunmore));
  // Nobody refilled: his places stay empty, and the check is told to refill.
  EXPECT_EQ(side.offenseLineups[1][1], 0);
  EXPECT_EQ(side.roles.kickoffKicker, 0);
  EXPECT_EQ(f.game->injury.VacatedSlot, 1);
  // Counts one for each removal, whereas the pending refill is a flag of the side and stays at 1
  // after two.
  EXPECT_EQ(f.game->injuryCheck.InjuriesThisPlay, 2);
  EXPECT_EQ(f.game->injuryCheck.AutofillPending[1], 1);
  EXPECT_EQ(f.game->injuryCheck.AutofillPending[2], 0);

  const PlayerBlock& block = side.players[f.dunmore];
  // The length of 3 goes whole to the player and his game line; the replay season gets one less,
  // 2. In the next test a length of 1 leaves 0 there.
  EXPECT_EQ(block.player.injuryGames, 3);
  EXPECT_EQ(side.gameStats[f.dunmore].injuryMarker, 3);
  EXPECT_EQ(block.replaySeason.injuryMarker, 2);
  EXPECT_EQ(f.game->injury.InjurySubstitution, 1);
  EXPECT_EQ(f.host.sent, (std::vector<int>{1, 1}));
}

TEST(InjuryApplicationTest, AnInjuryTakesThePlayerOutOfEveryPlaceAndRefillsTheLineups) {
  // Hosting over the internet decides only whether the lineup is sent; the player is taken out and
  // replaced alike in both runs.
  for (const bool internet : {false, true}) {
    SCOPED_TRACE(internet);
    ApplicationFixture f;
    f.Env().program.InternetHost = internet;
    PlaySide& side = f.Offense();
    // A quick refill put him in formation 5 without recording the place.
    side.offenseLineups[5][4] = static_cast<std::uint8_t>(f.fenn);
    f.game->injury.InjuredSide = 1;
    f.game->injury.InjuredPlayer = f.fenn;
    f.game->injury.InjuryLength = 1;

    ApplyInjury(*f.game, f.Env());

    EXPECT_FALSE(f.StandsAnywhere(f.fenn));
    EXPECT_NE(side.offenseLineups[5][4], 0);
    EXPECT_EQ(side.roles.kickReturners[1], f.dunmore);
    EXPECT_EQ(side.roles.kickReturners[2], f.jarvis);
    // Asks only that Fenn is not there, leaving open whether the last place is empty or filled.
    EXPECT_NE(side.roles.kickReturners[3], f.fenn);
    EXPECT_EQ(side.players[f.fenn].player.injuryGames, 1);
    EXPECT_EQ(side.gameStats[f.fenn].injuryMarker, 1);
    EXPECT_EQ(side.players[f.fenn].replaySeason.injuryMarker, 0);
    // Nothing is remembered: he is out for the game.
    EXPECT_EQ(side.injurySaved[f.fenn].InjurySavedKickReturner, 0);
    // Unlike RemoveScratchedPlayer, which adds to this count, ApplyInjury leaves it at 0.
    EXPECT_EQ(f.game->injuryCheck.InjuriesThisPlay, 0);
    EXPECT_EQ(f.host.sent, internet ? std::vector<int>{1} : std::vector<int>{});
  }
}

TEST(InjuryApplicationTest, AnInjuryOfNobodyChangesNothing) {
  ApplicationFixture f;
  // The side and length are set but no player, so it is the missing player alone that must stop
  // the change.
  f.game->injury.InjuredSide = 1;
  f.game->injury.InjuryLength = 4;
  const PlaySide before = f.Offense();
  ApplyInjury(*f.game, f.Env());
  EXPECT_EQ(f.Offense().offenseLineups[1], before.offenseLineups[1]);
  EXPECT_EQ(f.Offense().roles.kickReturners, before.roles.kickReturners);
  EXPECT_EQ(f.game->injury.InjurySubstitution, 0);
}

TEST(InjuryApplicationTest, TheKindOfInjuryFollowsItsLengthAndTheSeason) {
  struct Case {
    const char* name;
    int season;
    int length;
    std::vector<double> draws;
    int kind;
  };
  // In both of these rolls a 1 takes the special kind and a 2 passes it by.
  const double noUnusual = RollOf(2, 10);
  const double noKnee = RollOf(2, 5);
  // The roll of 12 gives an ordinary kind: 11 stays 11. An unusual one is 50 plus a roll of 9, so
  // 6 gives 56. At length 4 a roll of 13 is added to 79: 4 gives 83 and 13 gives 92, the
  // concussion. In 2004 that 92 is refused and a last roll of 12, taken after the knee's, gives 79
  // + 12 = 91. A knee replaces whatever was rolled with 2.
  for (const Case& c : {
           Case{"ordinary", 1985, 0, {RollOf(11, 12), noUnusual, RollOf(1, 4), noKnee}, 11},
           Case{"unusual", 1985, 0, {RollOf(3, 12), RollOf(1, 10), RollOf(6, 9), RollOf(1, 4), noKnee}, 56},
           Case{"serious", 2010, 4, {RollOf(3, 12), noUnusual, RollOf(1, 4), RollOf(4, 13), noKnee}, 83},
           Case{"a knee whatever the length",
                2010,
                4,
                {RollOf(3, 12), noUnusual, RollOf(1, 4), RollOf(4, 13), RollOf(1, 5)},
                2},
           Case{"a concussion", 2005, 4, {RollOf(3, 12), noUnusual, RollOf(1, 4), RollOf(13, 13), noKnee}, 92},
           Case{"no concussion before 2005",
                2004,
                4,
                {RollOf(3, 12), noUnusual, RollOf(1, 4), RollOf(13, 13), noKnee, RollOf(12, 12)},
                91},
       }) {
    SCOPED_TRACE(c.name);
    ApplicationFixture f;
    // The season is that of the injured player's own team, here side 2.
    f.game->Side(2).team.seasonYear = static_cast<std::int16_t>(c.season);
    InjuryState& injury = f.game->injury;
    injury.InjuredSide = 2;
    injury.InjuredPlayer = FixtureSlot("Moss");
    injury.InjuryLength = c.length;
    ScopedRandomScript script(c.draws);
    PickInjuryType(*f.game, f.Env());
    // Nothing may be left over: the roll of 4, for one, is taken even at length 0, where no roll
    // of 13 follows.
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(f.game->Side(2).players[FixtureSlot("Moss")].player.injuryKind, c.kind);
    EXPECT_EQ(injury.InjuryKind, c.kind);
  }
}

TEST(InjuryApplicationTest, NoConcussionIsEverChosenBefore2005) {
  ApplicationFixture f;
  f.game->Side(2).team.seasonYear = 1999;
  InjuryState& injury = f.game->injury;
  injury.InjuredSide = 2;
  injury.InjuredPlayer = FixtureSlot("Moss");
  // A fixed seed, so that a failure comes back at the same pick.
  SeedRandom(21);
  for (int length = 0; length < 2000; ++length) {
    // Runs the lengths 0 to 29 over and over, mixing short injuries with long ones in 2000 picks.
    injury.InjuryLength = length % 30;
    PickInjuryType(*f.game, f.Env());
    ASSERT_NE(injury.InjuryKind, 92);
  }
}

}  // namespace
}  // namespace fb
