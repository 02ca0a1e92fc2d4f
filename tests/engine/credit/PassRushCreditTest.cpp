#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Game.h"
#include "engine/credit/PassRushCredit.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/PreparedLeague.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

using test::FixturePlayer;

GameEnvironment WithDraws(const GameEnvironment& e, FormulaDraws& draws) {
  return GameEnvironment{
      e.program, e.league,           e.rules, e.era, e.parks, e.norms, e.host, e.computer, e.phases, e.snap, draws,
      e.tallies, e.alternateRatings, e.prompt};
}

// The fixture's 4-3 against its offence, everyone fresh, no blitz.
std::unique_ptr<Game> MakeRushGame() {
  auto game = test::MakeFixtureGame();
  for (int s = 1; s <= 2; ++s) game->Side(s).fatigueMeter.fill(100);
  game->defense.DefenseFormation = 1;
  game->offense.OffenseFormation = 1;
  game->offense.BallCarrier = FixturePlayer("Archer");
  game->result.PlayKind = kPlayKindPass;
  game->result.PassResult = "K";
  return game;
}

// A blitzing outside linebacker without a real or replay sack, so that no
// pace test touches him: only his sacks of this game change his weight.
TEST(SackerWeight, SacksOfThisGameCutItTenfoldFromTheSecondOn) {
  test::TestEnvironment t;
  auto game = MakeRushGame();
  const int rusher = FixturePlayer("Grant");  // slot 5 of the 4-3
  PlaySide& defense = game->Side(2);
  defense.players[rusher].realSeason.sacks = 0;
  defense.players[rusher].replaySeason = PlayerStatLine{};
  game->defense.BlitzerCount = 1;
  game->defense.BlitzFlags[rusher] = 1;

  auto weightWith = [&](int sacks) {
    defense.gameStats[rusher].sacks = static_cast<std::uint8_t>(sacks);
    test::CountedDraws draws({}, 0.5);
    GameEnvironment env = WithDraws(t.Env(), draws);
    return SackerDrawWeight(*game, env, 5);
  };
  const double fresh = weightWith(0);
  ASSERT_GT(fresh, 0);
  struct Case {
    int sacks;
    double factor;
  };
  for (const Case c : {Case{1, 1}, Case{2, 0.1}, Case{3, 0.01}, Case{4, 0.001}, Case{6, 0.001}})
    EXPECT_NEAR(weightWith(c.sacks), fresh * c.factor, fresh * 1e-9) << c.sacks << " sacks";
}

// A blitzer well past his share of the defence's plays weighs a fifth: the
// plays are the defence's with those not yet settled into his block.
TEST(SackerWeight, ABlitzersShareCountsTheDefencesUnsettledPlays) {
  test::TestEnvironment t;
  auto game = MakeRushGame();
  const int rusher = FixturePlayer("Grant");  // slot 5 of the 4-3
  PlaySide& defense = game->Side(2);
  game->defense.BlitzerCount = 1;
  game->defense.BlitzFlags[rusher] = 1;
  defense.players[rusher].depth.blitzes[kGameElement] = 6;
  auto weightWith = [&](int kept, int unsettled) {
    defense.players[rusher].depth.teamDefensivePlays[kGameElement] = static_cast<std::int16_t>(kept);
    defense.unsettledDefensivePlays = unsettled;
    test::CountedDraws draws({}, 0.5);
    GameEnvironment env = WithDraws(t.Env(), draws);
    return SackerDrawWeight(*game, env, 5);
  };
  const double withinShare = weightWith(30, 0);
  EXPECT_EQ(weightWith(10, 20), withinShare);
  EXPECT_LT(weightWith(10, 0), withinShare) << "six blitzes in ten plays are past any share";
}

TEST(SackerWeight, AnOldBlitzerWeighsThreeTimesAModernOne) {
  test::TestEnvironment t;
  auto game = MakeRushGame();
  const int rusher = FixturePlayer("Grant");
  PlaySide& defense = game->Side(2);
  defense.players[rusher].realSeason.sacks = 0;
  defense.players[rusher].replaySeason = PlayerStatLine{};
  game->defense.BlitzerCount = 1;
  game->defense.BlitzFlags[rusher] = 1;

  auto weightIn = [&](int year) {
    defense.players[rusher].realSeason.seasonYearByte = static_cast<std::uint8_t>(year - kSeasonYearByteBase);
    test::CountedDraws draws({}, 0.5);
    GameEnvironment env = WithDraws(t.Env(), draws);
    return SackerDrawWeight(*game, env, 5);
  };
  EXPECT_DOUBLE_EQ(weightIn(1975), 3 * weightIn(1995));
}

// Odd fronts and lines: every search stops at its bound with its fallback.
TEST(PassRushOddFronts, AFrontWithoutDownLinemenNamesNobodyAndReturns) {
  test::TestEnvironment t;
  auto game = MakeRushGame();
  for (int k = 1; k <= 4; ++k) game->Side(2).defenseLineups[1][k] = 0;
  game->result.Sacker = 99;
  game->result.Hurrier = 99;
  game->marks.SecondRusher = 99;
  SeedRandom(3);

  test::CountedDraws draws;
  GameEnvironment env = WithDraws(t.Env(), draws);
  FindSacker(*game, env);
  EXPECT_EQ(game->result.Sacker, 0);
  EXPECT_EQ(game->marks.SackerName, "");
  FindHurryDefender(*game, env);
  EXPECT_EQ(game->result.Hurrier, 0);
  EXPECT_EQ(game->marks.SecondRusher, 0);
  EXPECT_EQ(game->marks.HurrierName, "");
  // Each redraw of the sacker takes at most some fifteen draws a defender,
  // each hurry try three.
  EXPECT_LT(draws.Taken(), 1000u * 200 + 1000u * 3);
}

TEST(PassRushOddFronts, TheHurryFallsBackToTheFirstDownLinemanWhenTheOthersAreGone) {
  test::TestEnvironment t;
  auto game = MakeRushGame();
  // Only slot 1 keeps a lineman, and a script of top draws never names him.
  for (int k = 2; k <= 11; ++k) game->Side(2).defenseLineups[1][k] = 0;
  test::CountedDraws draws({}, test::kHigh);
  GameEnvironment env = WithDraws(t.Env(), draws);
  game->modes.InstantMode = true;
  FindHurryDefender(*game, env);
  EXPECT_EQ(game->result.Hurrier, FixturePlayer("Abbot"));
  EXPECT_LE(draws.Taken(), 1000u * 3);
}

TEST(PassRushOddFronts, ALineOfReceiversIsNeverChargedWithTheSack) {
  test::TestEnvironment t;
  auto game = MakeRushGame();
  PlaySide& offense = game->Side(1);
  for (int k = 1; k <= 11; ++k) offense.players[offense.offenseLineups[1][k]].player.offensePosition = "WR";
  game->result.Sacker = FixturePlayer("Abbot");
  game->result.SackAllowedBy = 99;
  SeedRandom(5);
  test::CountedDraws draws;
  GameEnvironment env = WithDraws(t.Env(), draws);
  FindSackAllowedBlocker(*game, env);
  EXPECT_EQ(game->result.SackAllowedBy, 0);
  // The eleven rating draws, two a try, and the final 35 in 100.
  EXPECT_EQ(draws.Taken(), 11u + 2u * 10000 + 1);
}

TEST(SackerNames, AHomeSackerIsCalledByHisNicknameAndTheLineDeflectorIsHim) {
  test::TestEnvironment t;
  auto game = MakeRushGame();
  const int rusher = FixturePlayer("Abbot");
  PlaySide& defense = game->Side(2);
  defense.lastNames[rusher] = "Abbot";
  defense.load.nicknames[rusher].nickname = "The Hammer  ";
  // Only the left end rushes, with no replay season to hold him back; even
  // draws pass every gate and leave the written name alone.
  defense.players[rusher].replaySeason = PlayerStatLine{};
  for (int k = 2; k <= 11; ++k) defense.defenseLineups[1][k] = 0;
  test::CountedDraws draws({}, 0.5);
  GameEnvironment env = WithDraws(t.Env(), draws);
  FindSacker(*game, env);
  EXPECT_EQ(game->result.Sacker, rusher);
  EXPECT_EQ(game->marks.SackerCallName, "The Hammer");
  EXPECT_EQ(game->marks.SackerName, "Abbot");
  EXPECT_EQ(game->snap.TacklerName, "Abbot");
  EXPECT_EQ(game->statMarks.LineDeflector, rusher);
  EXPECT_EQ(game->marks.LineDeflectorName, "Abbot");
}

// Sacks and their charged blockers between two demo teams.
TEST(PassRushPlausibility, AboutAThirdOfSacksChargeNoBlocker) {
  test::PreparedLeague league;
  auto game = std::make_unique<Game>();
  ASSERT_TRUE(league.LoadFirstSnap(*game));
  GameEnvironment& env = league.Env();
  game->result.PlayKind = kPlayKindPass;
  game->result.PassResult = "K";
  game->offense.BallCarrier = game->snap.Passer;
  SeedRandom(2017);
  constexpr int kSacks = 10000;
  int unchargedSacks = 0;
  int namedSackers = 0;
  for (int i = 0; i < kSacks; ++i) {
    game->defense.BlitzerCount = 0;
    FindSacker(*game, env);
    if (game->result.Sacker > 0) ++namedSackers;
    FindSackAllowedBlocker(*game, env);
    if (game->result.SackAllowedBy == 0) ++unchargedSacks;
  }
  EXPECT_EQ(namedSackers, kSacks);
  EXPECT_GE(unchargedSacks, kSacks * 28 / 100);
  EXPECT_LE(unchargedSacks, kSacks * 42 / 100);
}

}  // namespace
}  // namespace fb
