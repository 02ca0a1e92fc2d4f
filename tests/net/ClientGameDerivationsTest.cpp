// The joined copy rebuilds from the host's set-up the tables the host's team
// load derives: a real league's game sent across shows the same lineups,
// assignments, short names and loss factors on both copies.

#include "net/ClientGameDerivations.h"

#include <gtest/gtest.h>

#include "net/NetGameSetup.h"
#include "support/FixtureGame.h"
#include "support/PreparedLeague.h"

namespace fb {
namespace {

TEST(ClientGameDerivations, SeasonLengthFollowsTheYear) {
  const struct {
    int year;
    int games;
  } cases[] = {{1939, 16}, {1940, 12}, {1961, 12}, {1962, 14}, {1977, 14}, {1978, 16}, {2017, 16}};
  for (const auto& c : cases) EXPECT_EQ(ClientSeasonGames(c.year), c.games) << c.year;
}

TEST(ClientGameDerivations, EstimatedGamesComeFromDurabilityWhenTheSeasonIsUnknown) {
  const struct {
    int realGames;
    int durability;
    int games;
  } cases[] = {{0, 5, 8}, {0, 2, 6}, {0, 10, 16}, {11, 2, 11}, {3, 9, 6}};
  for (const auto& c : cases) {
    PlayerBlock block;
    block.realSeason.games = static_cast<std::uint8_t>(c.realGames);
    block.depth.durabilityRating = static_cast<std::uint8_t>(c.durability);
    EXPECT_EQ(ClientEstimatedGames(block, 16), c.games) << c.realGames << " " << c.durability;
  }
}

bool SameJobs(const SpecialTeamsRoles& a, const SpecialTeamsRoles& b) {
  return a.kicker == b.kicker && a.kickoffKicker == b.kickoffKicker && a.punter == b.punter &&
         a.returner == b.returner && a.secondReturner == b.secondReturner && a.kickReturners == b.kickReturners &&
         a.longSnapper == b.longSnapper && a.holder == b.holder;
}

// The host's game as a game start prepares it, sent and taken on the client.
class ClientSetUp : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(league.Load(host, 1, 2));
    for (int k = 1; k <= 2; ++k) host.SideTeamNumber[k] = host.Side(k).teamNumber;
    host.situation.Quarter = 1;
    host.situation.ClockSeconds = 900;
    host.situation.Down = 1;
    host.situation.YardsToGo = 10;
  }
  void Send() {
    const std::string message = BuildGameComing(host, 2, 1, true);
    ASSERT_TRUE(ApplyGameComing(message, client));
    DeriveClientGame(client, 2, *league.era);
  }

  test::PreparedLeague league;
  Game host;
  Game client;
};

TEST_F(ClientSetUp, TheClientShowsTheHostsLineupsNamesAndFactors) {
  // Two players of one team who share a last name.
  PlaySide& visitor = host.Side(1);
  int first = 0;
  int second = 0;
  for (int p = 1; p <= kMaxPlayerSlot && second == 0; ++p) {
    if (visitor.players[p].player.teamNumber != visitor.teamNumber) continue;
    (first == 0 ? first : second) = p;
  }
  ASSERT_NE(second, 0);
  visitor.players[first].player.fullName = "Carver,Tom";
  visitor.players[second].player.fullName = "Carver,Ted";
  // A font the plan's field holds whole.
  host.Side(2).plan.TeamFontName = "Brellin Sans Bold";
  Send();

  EXPECT_EQ(client.Side(1).shortNames[first], "Carver,T");
  EXPECT_EQ(client.Side(1).shortNames[second], "Carver,T");
  EXPECT_EQ(client.Side(2).plan.TeamFontName, "Brellin Sans Bold");
  for (int k = 1; k <= 2; ++k) {
    const PlaySide& h = host.Side(k);
    const PlaySide& c = client.Side(k);
    EXPECT_EQ(c.offenseLineups, h.offenseLineups) << k;
    EXPECT_EQ(c.defenseLineups, h.defenseLineups) << k;
    EXPECT_EQ(c.offenseFormationSlots, h.offenseFormationSlots) << k;
    EXPECT_EQ(c.defenseFormationSlots, h.defenseFormationSlots) << k;
    EXPECT_TRUE(SameJobs(c.roles, h.roles)) << k;
    EXPECT_EQ(c.load.SeasonGames, ClientSeasonGames(h.team.seasonYear)) << k;
    for (int p = 1; p <= kMaxPlayerSlot; ++p) {
      if (p != first && p != second) {
        EXPECT_EQ(c.shortNames[p], h.shortNames[p]) << k << " " << p;
      }
      EXPECT_EQ(c.lossFactors.KeyedRunLoss[p], h.lossFactors.KeyedRunLoss[p]) << k << " " << p;
      EXPECT_EQ(c.lossFactors.RouteDepthClass[p], h.lossFactors.RouteDepthClass[p]) << k << " " << p;
      // A player's real season is never of no games on the client.
      if (c.players[p].player.teamNumber == c.teamNumber) {
        EXPECT_NE(c.players[p].realSeason.games, 0) << k << " " << p;
      }
    }
  }
}

TEST_F(ClientSetUp, AHurtPlayerLeavesTheClientsLineupsButTheHostsJobsStay) {
  PlaySide& home = host.Side(2);
  const int kicker = home.roles.kicker;
  ASSERT_NE(kicker, 0);
  const int hurt = home.offenseLineups[1][1];
  ASSERT_NE(hurt, 0);
  home.players[hurt].player.injuryGames = 2;
  Send();
  const PlaySide& c = client.Side(2);
  for (int f = 1; f <= kOffenseFormationCount; ++f)
    for (int s = 1; s <= kFormationSlotCount; ++s) EXPECT_NE(c.offenseLineups[f][s], hurt) << f << " " << s;
  EXPECT_EQ(c.roles.kicker, kicker);
}

// The client's computer calls weigh their run share by the game's factor,
// which only the host's game start works out: the client's takes the neutral
// one, or its "CPU" button would never call a run.
TEST_F(ClientSetUp, TheClientsComputerCallsTakeTheNeutralRunShare) {
  Send();
  for (int k = 1; k <= 2; ++k) EXPECT_EQ(client.prepared.RunShareFactor[k], 1.0) << "side " << k;
}

}  // namespace
}  // namespace fb
