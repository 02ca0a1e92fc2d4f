#include <gtest/gtest.h>

#include <memory>

#include "team/TeamLoadFixture.h"

namespace fb::test {
namespace {

class TeamLoadUsage : public TeamLoadFixture {
 protected:
  // The fixture team after five replay games (its record is 3-2) in which
  // the first back, the first receiver and the passer ran and caught well
  // past their real seasons.
  TeamLoadUsage() {
    rules_.UsagePenaltyPercent = {0, 0, 10, 20};
    rules_.SeasonUsagePenalties = 1;
    rules_.GameFatigueMeter = 1;
    auto side = std::make_unique<PlaySide>(MakeFixtureSide(kTeam));
    for (int slot : {kBack, kReceiver, kPasser}) side->players[slot].replaySeason.games = 5;
    side->players[kBack].replaySeason.rushingAttempts = 270;    // of 260 real
    side->players[kReceiver].replaySeason.receptions = 80;      // of 70
    side->players[kPasser].replaySeason.rushingAttempts = 100;  // of 40
    WriteTeamRecord(TeamImage());
    WriteRoster(RosterImage(*side));
    // A first load builds the new game plan's lineups, as outside a game,
    // which clears the levels; the save keeps the plan built.
    TeamLoadContext context = Context();
    EXPECT_TRUE(LoadTeam(*side, kTeam, context));
    EXPECT_TRUE(SaveTeam(*side, context));
  }

  std::unique_ptr<PlaySide> LoadFor(GameTypeCode type, bool inProgress) {
    auto side = std::make_unique<PlaySide>();
    TeamLoadContext context = Context();
    context.gameType = type;
    context.gameInProgress = inProgress;
    EXPECT_TRUE(LoadTeam(*side, kTeam, context));
    return side;
  }

  const int kBack = FixtureSlot("Dunmore");
  const int kReceiver = FixtureSlot("Hale");
  const int kPasser = FixtureSlot("Archer");
};

TEST_F(TeamLoadUsage, LeagueGameMarksPlayersOverusedInTheirOwnGroup) {
  ASSERT_EQ(era_->EraGames(1, kFixtureSeason), 16);
  auto side = LoadFor(GameTypeCode::League, true);
  EXPECT_EQ(side->rushingUsageLevel[kBack], 1);
  EXPECT_EQ(side->receivingUsageLevel[kReceiver], 2);
  EXPECT_EQ(side->load.MustRestFlag[kBack], 1);
  EXPECT_EQ(side->load.MustRestFlag[kReceiver], 1);
  // The passer's running does not rest him: his group is passing.
  EXPECT_EQ(side->rushingUsageLevel[kPasser], 3);
  EXPECT_EQ(side->load.MustRestFlag[kPasser], 0);
  EXPECT_EQ(side->load.SeasonGames, 16);

  // The meters start after the levels, from the season length they set: the
  // back touched the ball 54 times a game against 18.6.
  EXPECT_NEAR(side->fatigueMeter[kBack], 88.4, 1e-9);
  EXPECT_NEAR(side->gameStartFatigueMeter[kBack], 88.4, 1e-9);
  EXPECT_EQ(side->fatigueMeter[kPasser], 100);
}

// A side that held another team's players (or this team in an earlier game)
// starts from the levels the new load computes, not from what it held.
TEST_F(TeamLoadUsage, ALoadDoesNotKeepTheLevelsTheSideHeldBefore) {
  auto side = std::make_unique<PlaySide>();
  side->receivingUsageLevel.fill(3);
  side->rushingUsageLevel.fill(3);
  TeamLoadContext context = Context();
  context.gameInProgress = true;
  ASSERT_TRUE(LoadTeam(*side, kTeam, context));
  EXPECT_EQ(side->rushingUsageLevel[kBack], 1);
  EXPECT_EQ(side->receivingUsageLevel[kReceiver], 2);
  EXPECT_EQ(side->rushingUsageLevel[kReceiver], 0);
}

TEST_F(TeamLoadUsage, ExhibitionOrNoGameClearsLevelsAndMarks) {
  for (const bool inProgress : {true, false}) {
    auto side = LoadFor(inProgress ? GameTypeCode::Exhibition : GameTypeCode::League, inProgress);
    for (int slot : {kBack, kReceiver, kPasser}) {
      EXPECT_EQ(side->rushingUsageLevel[slot] + side->receivingUsageLevel[slot] + side->passingUsageLevel[slot], 0)
          << slot;
      EXPECT_EQ(side->load.MustRestFlag[slot], 0) << slot;
    }
  }
  EXPECT_EQ(LoadFor(GameTypeCode::Exhibition, true)->fatigueMeter[kBack], 100);
}

}  // namespace
}  // namespace fb::test
