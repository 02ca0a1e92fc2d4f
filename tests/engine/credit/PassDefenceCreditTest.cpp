#include <gtest/gtest.h>

#include "engine/credit/CreditFixture.h"
#include "engine/credit/PassDefenceCredit.h"

namespace fb::test {
namespace {

class PassDefenceCredit : public ::testing::Test, protected CreditFixture {
 protected:
  PassDefenceCredit() {
    G().result.PlayKind = kPlayKindPass;
    G().offense.BallCarrier = kHale;
    G().offense.OffensivePlayCall = "SHORT";
    G().matchups.PassDepth = 8;
    G().defense.CoverageKind = "MAN";
  }

  void EveryoneBlitzes() {
    for (int k = 1; k <= kFormationSlotCount; ++k) G().defense.BlitzFlags[Defence().defenseLineups[1][k]] = 1;
  }

  const int kMoss = FixtureSlot("Moss");
  const int kHale = FixtureSlot("Hale");
};

TEST_F(PassDefenceCredit, CornerCoveringAnOutRouteInManBreaksItUpAtOnce) {
  G().offense.PassRoute = "OUT";
  G().snap.CoverageAssignment[kHale] = kMoss;
  GameEnvironment env = Env();
  FindPassDeflector(G(), env);
  EXPECT_EQ(G().result.PassDeflector, kMoss);
  EXPECT_EQ(G().marks.DeflectorSlot, 8);
  EXPECT_EQ(G().marks.PassDefenderName, "Moss");
  EXPECT_EQ(Taken(), 2u);  // the coverage's and the call's chances
}

TEST_F(PassDefenceCredit, DeflectorSearchNamesNobodyAfterTenThousandTries) {
  // Every defender blitzes, so none weighs anything; the top roll never
  // takes the one-in-ten-thousand exit either.
  EveryoneBlitzes();
  G().marks.DeflectorSlot = 4;
  G().marks.PassDefenderName = "Old";
  GameEnvironment env = Env();
  FindPassDeflector(G(), env);
  EXPECT_EQ(G().result.PassDeflector, 0);
  EXPECT_EQ(G().marks.DeflectorSlot, 0);
  EXPECT_EQ(G().marks.PassDefenderName, "");
  // Each try: the slot (always 11 at the top roll), the doubled-receiver
  // chance of slot 11, the acceptance and the exit.
  EXPECT_EQ(Taken(), 4u * 10000u);
}

TEST_F(PassDefenceCredit, InterceptorSearchEndsAtItsBoundOnTheCoverManOrSlotEleven) {
  EveryoneBlitzes();
  struct Case {
    int coverMan;
    const char* coverage;
    int interceptor;
    long manCount;
    long coverManCount;
  };
  const Case cases[] = {
      {kMoss, "MAN", kMoss, 1, 1},
      {0, "MAN", FixtureSlot("Quinn"), 1, 0},
      {kMoss, "ZONE", kMoss, 0, 0},
  };
  for (const Case& c : cases) {
    auto fixture = CreditFixture();
    Game& g = fixture.G();
    g.result.PlayKind = kPlayKindPass;
    g.offense.BallCarrier = kHale;
    g.defense.CoverageKind = c.coverage;
    g.defense.BlitzFlags = G().defense.BlitzFlags;
    g.snap.CoverageAssignment[kHale] = c.coverMan;
    GameEnvironment env = fixture.Env();
    FindInterceptor(g, env);
    EXPECT_EQ(g.result.Interceptor, c.interceptor) << c.coverage << c.coverMan;
    EXPECT_EQ(env.program.ManCoverageInterceptions, c.manCount) << c.coverage << c.coverMan;
    EXPECT_EQ(env.program.CoverManInterceptions, c.coverManCount) << c.coverage << c.coverMan;
    EXPECT_EQ(fixture.Taken(), 9999u) << c.coverage << c.coverMan;  // the slot of each try
  }
}

TEST_F(PassDefenceCredit, QuarterbackSpyInterceptsOnlyShortPassesAndThenHalfTheTime) {
  // The spy is the only defender who may intercept: every other one blitzes.
  const int spy = FixtureSlot("Ingle");
  EveryoneBlitzes();
  G().defense.BlitzFlags[spy] = 0;
  G().defense.QBSpy[2] = spy;
  G().defense.CoverageKind = "ZONE";
  // An exhibition leaves out the replay season's pace and limits.
  G().situation.GameType = GameTypeCode::Exhibition;
  struct Case {
    int depth;
    double coin;  // the spy's half-time chance
    bool passes;
  };
  for (const Case c : {Case{5, RollOf(2, 2), true}, Case{5, RollOf(1, 2), false}, Case{6, RollOf(2, 2), false}}) {
    G().matchups.PassDepth = c.depth;
    Script({RollOf(6, 11), c.coin}, 0.0);
    GameEnvironment env = Env();
    FindInterceptor(G(), env);
    // Past the spy's gate, every later chance comes out low and names him
    // on the first try; stopped at it, the search runs to its bound.
    EXPECT_EQ(G().result.Interceptor == spy && Taken() < 100, c.passes) << c.depth << " " << c.coin;
  }
}

TEST_F(PassDefenceCredit, LineDeflectorIsADownLinemanOrABlitzer) {
  // Only Abbot stands on the line; with no sacks or deflections he still
  // weighs 1 (times the part-timer factors he does not earn: he starts).
  auto& lineup = Defence().defenseLineups[1];
  for (int k = 2; k <= 4; ++k) lineup[k] = 0;
  PlayerStatLine& abbot = Defence().players[FixtureSlot("Abbot")].realSeason;
  abbot.sacks = 0;
  abbot.passesDeflected = 0;
  GameEnvironment env = Env();
  FindLineDeflector(G(), env);
  EXPECT_EQ(G().statMarks.LineDeflector, FixtureSlot("Abbot"));
  EXPECT_EQ(G().marks.LineDeflectorName, "Abbot");

  // A front without anyone on the line or rushing: nobody is credited.
  lineup[1] = 0;
  FindLineDeflector(G(), env);
  EXPECT_EQ(G().statMarks.LineDeflector, 0);
  EXPECT_EQ(G().marks.LineDeflectorName, "");

  // A blitzing linebacker with sacks is the only one left who weighs.
  const int grant = FixtureSlot("Grant");
  Defence().players[grant].realSeason.sacks = 8;
  G().defense.BlitzFlags[grant] = 1;
  FindLineDeflector(G(), env);
  EXPECT_EQ(G().statMarks.LineDeflector, grant);
}

}  // namespace
}  // namespace fb::test
