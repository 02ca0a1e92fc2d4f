#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameEnvironment.h"
#include "engine/condition/InjuryRecovery.h"
#include "engine/stats/GameRecords.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"
#include "team/PlayerNames.h"

namespace fb {
namespace {

using test::RollOf;

// Side 1 has the ball in formation 1 against side 2's 4-3 after a pass in
// the second quarter, 8:05 left.
struct InjuryFixture {
  test::TestEnvironment environment;
  std::unique_ptr<Game> game = test::MakeFixtureGame();

  InjuryFixture() {
    game->result.PlayKind = kPlayKindPass;
    game->situation.Quarter = 2;
    game->situation.ClockSeconds = 485;
    game->modes.InstantMode = true;
    // The names the team load splits.
    for (int s = 1; s <= 2; ++s) {
      for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) SplitPlayerName(game->Side(s), slot);
    }
  }

  GameEnvironment& Env() { return environment.Env(); }
  PlaySide& Offense() { return game->Side(1); }

  // Whether `slot` of side `s` is in the lineup on the field.
  bool OnTheField(int s, int slot) {
    const PlaySide& side = game->Side(s);
    const auto& lineup = s == 1 ? side.offenseLineups[game->offense.OffenseFormation]
                                : side.defenseLineups[game->defense.DefenseFormation];
    return std::find(lineup.begin(), lineup.end(), slot) != lineup.end();
  }

  // A man of side `s` off the field, ruled probable, who has played this
  // game, sitting out two more plays.
  void SitOut(int s, int slot) {
    PlaySide& side = game->Side(s);
    PlayerBlock& block = side.players[slot];
    block.player.teamNumber = side.teamNumber;
    block.player.injuryGames = 0;
    block.depth.injuryStatus = "P";
    block.depth.offensivePlays[kGameElement] = 3;
    side.playsOut[slot] = 2;
  }

  // A hurt player of side 1 who has taken snaps in this game.
  int Hurt(const char* name, const char* status, int playsOut) {
    const int slot = test::FixtureSlot(name);
    PlaySide& side = Offense();
    side.players[slot].depth.injuryStatus = status;
    side.players[slot].depth.offensivePlays[kGameElement] = 12;
    side.playsOut[slot] = static_cast<std::int16_t>(playsOut);
    return slot;
  }
};

TEST(InjuryRecoveryTest, ABenchedTemporaryInjuryLosesAPlayThenTakesFiveChances) {
  // Each chance draws its one in ten first, then its bound.
  const std::array<double, 10> misses = {RollOf(2, 10), RollOf(1, 7),  RollOf(2, 10), RollOf(1, 10), RollOf(2, 10),
                                         RollOf(1, 15), RollOf(2, 10), RollOf(1, 15), RollOf(2, 10), RollOf(1, 15)};
  const std::array<double, 10> hits = {RollOf(1, 10), RollOf(3, 7),  RollOf(1, 10), RollOf(2, 10), RollOf(1, 10),
                                       RollOf(1, 15), RollOf(1, 10), RollOf(1, 15), RollOf(1, 10), RollOf(1, 15)};
  struct Case {
    const std::array<double, 10>* draws;
    int playsOut;
    std::string narration;
  };
  for (const Case& c : {Case{&misses, 3, ""}, Case{&hits, 0, " < Kemp(FXC) is available >"}}) {
    InjuryFixture f;
    const int kemp = f.Hurt("Kemp", "R", 4);
    {
      ScopedRandomScript script(*c.draws);
      UpdateInjuryRecovery(*f.game, f.Env());
      EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_EQ(f.Offense().playsOut[kemp], c.playsOut);
    EXPECT_EQ(f.game->narration.Text(1), c.narration);
  }
}

TEST(InjuryRecoveryTest, OnlyEligiblePlayersRunDown) {
  struct Case {
    const char* name;
    const char* status;
    int playsOut;
    bool inLineup;
    bool injuryOnPlay;
    int after;
    std::size_t draws;
  };
  for (const Case& c : {
           Case{"in the lineup", "R", 4, true, false, 4, 0},
           Case{"another man hurt, long", "R", 3, false, true, 1, 0},
           Case{"another man hurt, short", "R", 2, false, true, 1, 0},
           Case{"another man hurt, last play", "R", 1, false, true, 1, 0},
           Case{"another man hurt, not temporary", "Q", 3, false, true, 3, 0},
           Case{"brought into the game", "q", 3, false, false, 3, 0},
           Case{"ruled out", "o", 3, false, false, 3, 0},
           Case{"probable, one in one", "P", 1, false, false, 0, 1},
       }) {
    SCOPED_TRACE(c.name);
    InjuryFixture f;
    const int slot = f.Hurt(c.inLineup ? "Hale" : "Kemp", c.status, c.playsOut);
    f.game->injury.InjuryOnPlay = c.injuryOnPlay;
    const std::array<double, 2> draws = {RollOf(1, 1), RollOf(1, 1)};
    ScopedRandomScript script(draws);
    UpdateInjuryRecovery(*f.game, f.Env());
    EXPECT_EQ(f.Offense().playsOut[slot], c.after);
    EXPECT_EQ(draws.size() - script.Remaining(), c.draws);
  }
}

// Men sitting out anywhere on either roster, first and last slots, both
// sides of every four-slot boundary and of slot 64 included, are each gone
// through once, in side and slot order; a count below zero is nobody's.
TEST(InjuryRecoveryTest, EverySidelinedManOfBothSidesIsGoneThroughInOrder) {
  InjuryFixture f;
  std::vector<std::pair<int, int>> sidelined;
  for (int s = 1; s <= 2; ++s) {
    for (const int slot : {1, 3, 4, 5, 7, 8, 9, 59, 60, 63, 64, 65, 72, 75}) {
      if (f.OnTheField(s, slot)) continue;
      f.SitOut(s, slot);
      sidelined.emplace_back(s, slot);
    }
    for (const int slot : {2, 61, 74}) {
      f.SitOut(s, slot);
      f.game->Side(s).playsOut[slot] = -1;
    }
  }
  ASSERT_GE(sidelined.size(), 10u);
  // Each man draws his one in two; the first of each pair comes back.
  std::vector<double> draws;
  for (std::size_t k = 0; k < sidelined.size(); ++k) draws.push_back(RollOf(k % 2 == 0 ? 1 : 2, 2));
  ScopedRandomScript script(draws);
  UpdateInjuryRecovery(*f.game, f.Env());
  EXPECT_EQ(script.Remaining(), 0u);
  for (std::size_t k = 0; k < sidelined.size(); ++k) {
    const auto [s, slot] = sidelined[k];
    EXPECT_EQ(f.game->Side(s).playsOut[slot], k % 2 == 0 ? 0 : 2) << "side " << s << " slot " << slot;
  }
  EXPECT_EQ(NarrationLineCount(*f.game), static_cast<int>((sidelined.size() + 1) / 2));
  for (int s = 1; s <= 2; ++s) {
    for (const int slot : {2, 61, 74})
      EXPECT_EQ(f.game->Side(s).playsOut[slot], -1) << "side " << s << " slot " << slot;
  }
}

// A lone man sitting out, with nobody else out on either roster, is still
// found: on the second side as on the first, in the first slot or the last.
TEST(InjuryRecoveryTest, ALoneSidelinedManIsFoundOnEitherSideAtEitherEnd) {
  for (const auto& [s, slot] : {std::pair{1, kMaxPlayerSlot}, std::pair{2, 1}, std::pair{2, kMaxPlayerSlot}}) {
    InjuryFixture f;
    for (int t = 1; t <= 2; ++t) f.game->Side(t).playsOut.fill(0);
    ASSERT_FALSE(f.OnTheField(s, slot));
    f.SitOut(s, slot);
    const std::vector<double> draws{RollOf(1, 2)};
    ScopedRandomScript script(draws);
    UpdateInjuryRecovery(*f.game, f.Env());
    EXPECT_EQ(script.Remaining(), 0u) << "side " << s << " slot " << slot;
    EXPECT_EQ(f.game->Side(s).playsOut[slot], 0) << "side " << s << " slot " << slot;
  }
}

TEST(InjuryRecoveryTest, APlayerRuledOutIsNeverAnnouncedBack) {
  InjuryFixture f;
  const int kemp = f.Hurt("Kemp", "R", 40);
  const std::array<double, 5> draws = {RollOf(1, 120), RollOf(1, 120), RollOf(1, 2), RollOf(kemp, 75), RollOf(1, 50)};
  ScopedRandomScript script(draws);

  // Nobody is ruled out before the game has its first injury note.
  AnnounceInjury(*f.game, f.Env());
  EXPECT_EQ(f.Offense().playsOut[kemp], 40);

  f.game->tables.InjuryNotes[2].push_back("1 12:00 FXC Moss");
  AnnounceInjury(*f.game, f.Env());
  EXPECT_EQ(script.Remaining(), 0u);
  const PlayerBlock& block = f.Offense().players[kemp];
  EXPECT_EQ(f.game->narration.Text(1), "Kemp has been ruled out for the game");
  EXPECT_EQ(f.game->tables.PlayInjuryList, "2nd-Kemp (FXC-game)");
  EXPECT_EQ(f.game->tables.InjuryNotes[1], std::vector<std::string>{FitText("2  8:05 FXC Kemp", 25) + "Out"});
  EXPECT_EQ(block.depth.injuryStatus, "o");
  EXPECT_EQ(block.player.injuryGames, 1);
  EXPECT_EQ(f.Offense().gameStats[kemp].injuryMarker, 1);
  EXPECT_EQ(f.Offense().playsOut[kemp], 0);

  for (int play = 0; play < 3; ++play) UpdateInjuryRecovery(*f.game, f.Env());
  AnnouncePlayerAvailability(*f.game, f.Env(), 1, kemp);
  EXPECT_EQ(NarrationLineCount(*f.game), 1);
  EXPECT_EQ(block.depth.injuryStatus, "o");
}

TEST(InjuryRecoveryTest, ABackPlayerTakesBackHisPlacesAndJobs) {
  for (const bool playedHurt : {false, true}) {
    SCOPED_TRACE(playedHurt);
    InjuryFixture f;
    PlaySide& side = f.Offense();
    const int hale = f.Hurt("Hale", "R", 0);
    const int kemp = test::FixtureSlot("Kemp");
    // The injury put Kemp in Hale's place in formation 1 and took Hale's
    // punt returns.
    side.offenseLineups[1][3] = static_cast<std::uint8_t>(kemp);
    side.offenseFormationSlots[1][hale] = 0;
    side.offenseFormationSlots[1][kemp] = 3;
    side.injurySaved[hale].InjurySavedOffenseSlot[1] = 3;
    side.injurySaved[hale].InjurySavedPuntReturner = 1;
    side.roles.returner = static_cast<std::uint8_t>(kemp);
    side.restingPlayerEntered[hale] = playedHurt ? 1 : 0;

    AnnouncePlayerAvailability(*f.game, f.Env(), 1, hale);

    EXPECT_EQ(f.game->narration.Text(1),
              playedHurt ? " < Hale(FXC) is full strength >" : " < Hale(FXC) is available >");
    EXPECT_EQ(f.game->narration.Line(1).displayCode, 99);
    EXPECT_EQ(side.offenseLineups[1][3], hale);
    EXPECT_EQ(side.offenseFormationSlots[1][hale], 3);
    EXPECT_EQ(side.offenseFormationSlots[1][kemp], 0);
    EXPECT_EQ(side.injurySaved[hale].InjurySavedOffenseSlot[1], 0);
    EXPECT_EQ(side.roles.returner, hale);
    EXPECT_EQ(side.restingPlayerEntered[hale], 0);
    EXPECT_EQ(side.players[hale].depth.injuryStatus, "");
    EXPECT_EQ(f.game->drive.LineupChanged, 1);
  }
}

GameEnvironment WithDraws(test::TestEnvironment& environment, FormulaDraws& draws) {
  const GameEnvironment& e = environment.Env();
  return GameEnvironment{e.program, e.league,   e.rules,  e.era,  e.parks, e.norms,
                         e.host,    e.computer, e.phases, e.snap, draws,   e.tallies};
}

TEST(InjuryRecoveryTest, AFightPickAmongCleanPlayersEndsAfterAThousandRedraws) {
  InjuryFixture f;
  for (int s = 1; s <= 2; ++s) {
    for (PlayerBlock& block : f.game->Side(s).players) block.player.penaltyTendency = "+";
  }
  // Every roll comes out 1: the offence, then its slot 1, and never the one
  // draw in a thousand that lets a clean player start a fight.
  test::CountedDraws draws({}, 0.0);
  GameEnvironment env = WithDraws(f.environment, draws);
  f.game->penalty.ForcedFoul = "FACEMASK TACKLE";
  PickFightPlayer(*f.game, env);
  EXPECT_EQ(draws.Taken(), 5u * 1001u);
  EXPECT_EQ(f.game->drive.FightSide, 1);
  EXPECT_EQ(f.game->drive.FightPlayer, test::FixtureSlot("Dunmore"));
  EXPECT_EQ(f.game->penalty.ForcedFoul, "");
}

TEST(InjuryRecoveryTest, AFightPickOfAPlayerWithoutATendencyIsACoinToss) {
  for (const int coin : {500, 501}) {
    InjuryFixture f;
    // The defence, its slot 1; on a refusal the same pick comes again.
    test::CountedDraws draws({RollOf(2, 4), RollOf(1, 11), RollOf(1, 1000), RollOf(coin, 1000), RollOf(2, 4),
                              RollOf(1, 11), RollOf(1, 1000), RollOf(501, 1000)});
    GameEnvironment env = WithDraws(f.environment, draws);
    PickFightPlayer(*f.game, env);
    EXPECT_EQ(draws.Taken(), coin > 500 ? 4u : 8u);
    EXPECT_EQ(f.game->drive.FightSide, 2);
    EXPECT_EQ(f.game->drive.FightPlayer, test::FixtureSlot("Abbot"));
  }
}

}  // namespace
}  // namespace fb
