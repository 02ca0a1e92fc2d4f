// The lineup fills over the demo league's own teams, through a pre-game fill
// and a long run of in-game refills after scripted injuries, fatigue and
// changing situations. Every lineup, formation slot, job and formation rating
// the fills leave, and the next draw after each fill (so the draws they take
// are counted too), go into one checksum that must not move: a faster fill
// has to pick exactly the men the plain one picked.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Game.h"
#include "roster/EffectiveRatings.h"
#include "roster/LineupAutofill.h"
#include "store/RandomDraw.h"
#include "support/PreparedLeague.h"

namespace fb {
namespace {

class Checksum {
 public:
  template <class T>
  void Add(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (const unsigned char b : bytes) Byte(b);
  }
  void Add(std::string_view text) {
    for (const char c : text) Byte(static_cast<unsigned char>(c));
    Byte(0);
  }
  std::uint64_t Value() const { return hash_; }

 private:
  void Byte(unsigned char b) {
    hash_ ^= b;
    hash_ *= 1099511628211ULL;
  }
  std::uint64_t hash_ = 14695981039346656037ULL;
};

void AddSide(Checksum& sum, const PlaySide& side) {
  for (int f = 1; f <= kOffenseFormationCount; ++f) {
    for (int k = 1; k <= kFormationSlotCount; ++k) sum.Add(side.offenseLineups[f][k]);
    for (int p = 1; p <= kMaxPlayerSlot; ++p) sum.Add(side.offenseFormationSlots[f][p]);
  }
  for (int f = 1; f <= kDefenseFormationCount; ++f) {
    for (int k = 1; k <= kFormationSlotCount; ++k) sum.Add(side.defenseLineups[f][k]);
    for (int p = 1; p <= kMaxPlayerSlot; ++p) sum.Add(side.defenseFormationSlots[f][p]);
  }
  const SpecialTeamsRoles& roles = side.roles;
  for (const std::uint8_t job : {roles.kicker, roles.kickoffKicker, roles.punter, roles.returner, roles.secondReturner,
                                 roles.holder, roles.longSnapper})
    sum.Add(job);
  for (int k = 1; k <= kKickReturnerCount; ++k) sum.Add(roles.kickReturners[k]);
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    const PlayerRecord& player = side.players[p].player;
    for (const std::uint8_t flag :
         {player.kicker, player.kickoffKicker, player.punter, player.puntReturner, player.kickReturnerNumber,
          player.holder, player.longSnapper, side.players[p].depth.secondPuntReturner})
      sum.Add(flag);
  }
  const FormationRatings& r = side.formationRatings;
  for (int f = 1; f <= kOffenseFormationCount; ++f) {
    sum.Add(r.FormationRunBlock[f]);
    sum.Add(r.FormationPassBlock[f]);
    sum.Add(r.FormationRunBlockLeft[f]);
    sum.Add(r.FormationRunBlockMiddle[f]);
    sum.Add(r.FormationRunBlockRight[f]);
  }
  for (int f = 1; f <= kDefenseFormationCount; ++f) {
    for (const int v :
         {r.FormationRunDefense[f], r.FormationPassDefense[f], r.FormationPassRush[f], r.FormationDefenseTotal[f],
          r.FormationRunDefenseLeft[f], r.FormationRunDefenseMiddle[f], r.FormationRunDefenseRight[f],
          r.FormationShortZone[f], r.FormationMediumZone[f], r.FormationLongZone[f]})
      sum.Add(v);
  }
  sum.Add(r.CoverageUnitRating);
}

// What an injury does to the lineups before the refill: the man leaves every
// place and job he holds.
void TakeOut(PlaySide& side, int p) {
  for (int f = 1; f <= kOffenseFormationCount; ++f) {
    for (int k = 1; k <= kFormationSlotCount; ++k)
      if (side.offenseLineups[f][k] == p) side.offenseLineups[f][k] = 0;
    side.offenseFormationSlots[f][p] = 0;
  }
  for (int f = 1; f <= kDefenseFormationCount; ++f) {
    for (int k = 1; k <= kFormationSlotCount; ++k)
      if (side.defenseLineups[f][k] == p) side.defenseLineups[f][k] = 0;
    side.defenseFormationSlots[f][p] = 0;
  }
  SpecialTeamsRoles& roles = side.roles;
  for (std::uint8_t* job :
       {&roles.kicker, &roles.kickoffKicker, &roles.punter, &roles.returner, &roles.holder, &roles.longSnapper,
        &roles.secondReturner, &roles.kickReturners[1], &roles.kickReturners[2], &roles.kickReturners[3]})
    if (*job == p) *job = 0;
}

// A man with no defensive position given a defensive place of his own that
// stands open, fresh and playing in every situation, as a hand edit or a man
// back from sitting out plays can leave him: the defensive fill values him
// with his own place's bonus.
void OpenOwnPlace(PlaySide& side, std::minstd_rand& pick) {
  auto roll = [&pick](int n) { return static_cast<int>(pick() % static_cast<unsigned>(n)); };
  for (int tries = 0; tries < 20; ++tries) {
    const int p = 1 + roll(kMaxPlayerSlot);
    if (side.players[p].player.defensePosition.find_first_not_of(' ') != std::string::npos) continue;
    const int f = 1 + roll(kDefenseFormationCount);
    const int k = 1 + roll(kFormationSlotCount);
    for (int s = 1; s <= kFormationSlotCount; ++s)
      if (side.defenseLineups[f][s] == p) side.defenseLineups[f][s] = 0;
    side.defenseLineups[f][k] = 0;
    side.defenseFormationSlots[f][p] = static_cast<std::uint8_t>(k);
    side.fatigueMeter[p] = 100;
    for (int situation = 1; situation <= kUsageSituationCount; ++situation)
      UsageSituationFlag(side.players[p].profile.defenseUsage, situation) = 1;
    return;
  }
}

// One side through a pre-game fill and a game's worth of refills; `pick`
// scripts the game, the program's own draws decide the fills.
void RunSide(Checksum& sum, PlaySide& side, std::minstd_rand& pick, bool ownPlaces = false,
             LineupFillPositions* positions = nullptr) {
  auto roll = [&pick](int n) { return static_cast<int>(pick() % static_cast<unsigned>(n)); };
  LineupFillSituation before;
  before.computerCoached = roll(4) != 0;
  EraseLineups(side);
  AutofillLineups(side, before);
  AddSide(sum, side);
  sum.Add(RandomReal());

  for (int p = 1; p <= kMaxPlayerSlot; ++p) side.gameStartFatigueMeter[p] = 100 - roll(25);
  for (int step = 0; step < 40; ++step) {
    // Tire everybody a little, rest a few.
    for (int p = 1; p <= kMaxPlayerSlot; ++p) {
      double& meter = side.fatigueMeter[p];
      meter = roll(6) == 0 ? 100.0 : std::max(40.0, meter - roll(7) * 0.75);
      if (step == 0) meter = 100.0 - roll(30) * 0.5;
    }
    // An injury, a sidelined man, a rest.
    const int hurt = 1 + roll(kMaxPlayerSlot);
    side.players[hurt].player.injuryGames = static_cast<std::uint8_t>(roll(3));
    if (roll(5) == 0) side.players[1 + roll(kMaxPlayerSlot)].depth.injuryStatus = roll(2) ? "Q" : " ";
    if (roll(6) == 0) side.playsOut[1 + roll(kMaxPlayerSlot)] = static_cast<std::int16_t>(roll(3));
    TakeOut(side, hurt);
    if (roll(8) == 0) {
      // A formation emptied whole, as a hand edit can leave it.
      const int f = 1 + roll(kDefenseFormationCount);
      side.defenseLineups[f] = {};
    }
    if (ownPlaces) OpenOwnPlace(side, pick);
    LineupFillSituation fill;
    fill.gameInProgress = roll(10) != 0;
    fill.gameStarted = roll(5) != 0;
    fill.gameType = std::array{GameTypeCode::League, GameTypeCode::Exhibition, GameTypeCode::Scenario}[roll(3)];
    fill.computerCoached = roll(4) != 0;
    fill.usageSituationNow = roll(6);
    fill.crunchTime = roll(4) == 0;
    fill.blowoutMode = roll(5) == 0;
    fill.quickRefill = roll(3) == 0;
    fill.playerWindowShown = roll(12) == 0;
    fill.bulkTeamUpdate = roll(15) == 0;
    FormationRatingContext ratings;
    ratings.gameInProgress = fill.gameInProgress;
    ratings.offenseAlignment = roll(3) == 0 ? kSingleWingAlignment : 1;
    side.plan.AlwaysUseSingleWing = roll(10) == 0 ? 1 : 0;
    AutofillLineups(side, fill, ratings, nullptr, positions);
    AddSide(sum, side);
    sum.Add(RandomReal());
  }
}

TEST(LineupRefillTest, DemoLeagueRefillsKeepTheirChecksum) {
  test::PreparedLeague league(10, 2017);
  std::minstd_rand pick(56);
  Checksum sum;
  SeedRandom(4242);
  for (int visitor = 1; visitor <= 9; visitor += 2) {
    auto game = std::make_unique<Game>();
    ASSERT_TRUE(league.Load(*game, visitor, visitor + 1));
    for (int s = 1; s <= 2; ++s) RunSide(sum, game->Side(s), pick);
  }
  EXPECT_EQ(sum.Value(), 18375391470227393580u);
}

TEST(LineupRefillTest, OpenOwnPlacesOfMenWithNoDefensivePositionKeepTheirChecksum) {
  test::PreparedLeague league(10, 2017);
  std::minstd_rand pick(91);
  Checksum sum;
  SeedRandom(977);
  for (int visitor = 1; visitor <= 5; visitor += 2) {
    auto game = std::make_unique<Game>();
    ASSERT_TRUE(league.Load(*game, visitor, visitor + 1));
    for (int s = 1; s <= 2; ++s) RunSide(sum, game->Side(s), pick, true);
  }
  EXPECT_EQ(sum.Value(), 16889229904882540623u);
}

// A running game keeps each side's reading of the men's positions from one
// refill to the next: the same scripted refills with the reading kept leave
// every lineup, job and rating, and take every draw, as fresh readings do.
TEST(LineupRefillTest, AKeptReadingOfThePositionsRefillsAsFreshOnes) {
  test::PreparedLeague league(10, 2017);
  for (const bool ownPlaces : {false, true}) {
    SCOPED_TRACE(ownPlaces ? "own places open" : "injuries only");
    Checksum fresh;
    Checksum kept;
    for (int visitor = 1; visitor <= 5; visitor += 2) {
      auto game = std::make_unique<Game>();
      ASSERT_TRUE(league.Load(*game, visitor, visitor + 1));
      for (int s = 1; s <= 2; ++s) {
        PlaySide copy = game->Side(s);
        const auto seed = static_cast<std::uint32_t>(31 * visitor + s);
        std::minstd_rand pick(seed);
        SeedRandom(seed);
        RunSide(fresh, game->Side(s), pick, ownPlaces);
        auto positions = std::make_unique<LineupFillPositions>();
        std::minstd_rand pickAgain(seed);
        SeedRandom(seed);
        RunSide(kept, copy, pickAgain, ownPlaces, positions.get());
      }
    }
    EXPECT_EQ(kept.Value(), fresh.Value());
  }
}

}  // namespace
}  // namespace fb
