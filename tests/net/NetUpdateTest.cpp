// The host's booked statistics as the client stores them: the players'
// lines land on their own sides and slots, the team figures and the newest
// drive row follow the host's, an update sent twice for one play changes
// nothing more, and an update no host could send is refused untouched.

#include "net/NetUpdate.h"

#include <gtest/gtest.h>

#include <string>

#include "net/NetClient.h"
#include "net/NetGameSetup.h"
#include "support/FixtureGame.h"

namespace fb {
namespace {

// Books figures unlike the fixture's on both sides, so a value that lands on the wrong side or
// slot shows.
std::unique_ptr<Game> BookedHostGame() {
  auto host = test::MakeFixtureGame();
  GameSituation& s = host->situation;
  // The ball carrier is a slot of the offence and the tackler one of the defence, so 9 belongs to
  // side 2 and 14 to side 1, where their lines are set below.
  s.OffenseSide = 2;
  s.DefenseSide = 1;
  host->offense.BallCarrier = 9;
  host->result.Tackler = 14;
  host->Side(2).gameStats[9].rushingYards = 57;
  host->Side(1).gameStats[14].tackles = 6;
  host->tables.TeamRushYards[2] = 312;
  host->tables.FirstDowns[1] = 11;
  host->flow.ThirdDownConversions[2] = 4;
  host->tables.QuarterScores[2][3] = 10;
  s.ChallengesLeft = {0, 2, 1, 0, 0};
  s.TimeoutsLeft = {0, 3, 1, 0, 0};
  s.DriveGridRowCount = 5;
  // Drive rows count from 1, so row 5 needs six elements. The scoring lines count from 0: with a
  // count of 2 the newest is at index 1.
  host->log.DriveGridRows.resize(6);
  host->log.DriveGridRows[5].SetColumn(DriveGridColumn::ResultText, "Run for 12");
  host->tables.ScoringSummaryCount = 2;
  host->tables.ScoringSummaryLines = {"", "Q3 Home TD run 12"};
  host->Side(2).playsOut[30] = 2;
  return host;
}

TEST(NetUpdate, TheClientStoresTheHostsBookedStatistics) {
  auto host = BookedHostGame();
  const std::string update = BuildStatsUpdate(*host, true);
  ASSERT_EQ(update.size(), 2785u);

  auto client = test::MakeFixtureGame();
  // One row behind the host, which makes the row in the update a new one.
  client->situation.DriveGridRowCount = 4;
  client->situation.ChallengesLeft = {0, 2, 2, 0, 0};
  ClientSession session;
  ASSERT_EQ(ReceiveHostMessage(session, {NetTag::Update, update}, *client).kind, ClientApply::Kind::Applied);
  EXPECT_EQ(client->Side(2).gameStats[9].rushingYards, 57);
  EXPECT_EQ(client->Side(1).gameStats[14].tackles, 6);
  EXPECT_EQ(client->tables.TeamRushYards[2], 312);
  EXPECT_EQ(client->tables.FirstDowns[1], 11);
  EXPECT_EQ(client->flow.ThirdDownConversions[2], 4);
  EXPECT_EQ(client->tables.QuarterScores[2][3], 10);
  EXPECT_EQ(client->situation.ChallengesLeft[2], 1);
  EXPECT_EQ(client->situation.TimeoutsLeft[2], 1);
  EXPECT_EQ(client->Side(2).playsOut[30], 2);
  ASSERT_EQ(client->situation.DriveGridRowCount, 5);
  // "Run for 12" is ten characters; what the column holds after them is not compared.
  EXPECT_EQ(client->log.DriveGridRows[5].Column(DriveGridColumn::ResultText).substr(0, 10), "Run for 12");
  ASSERT_EQ(client->tables.ScoringSummaryCount, 2);
  EXPECT_EQ(client->tables.ScoringSummaryLines[1], "Q3 Home TD run 12");

  // The same play's update again: no new row, no new scoring line; a count
  // of challenges no rule allows keeps the client's own.
  host->tables.ScoringSummaryLines[1] = "changed";
  // A bad count here is passed over on its own, and the rest of the update is still applied.
  host->situation.ChallengesLeft[2] = 255;
  ASSERT_EQ(ReceiveHostMessage(session, {NetTag::Update, BuildStatsUpdate(*host, true)}, *client).kind,
            ClientApply::Kind::Applied);
  EXPECT_EQ(client->tables.ScoringSummaryLines[1], "Q3 Home TD run 12");
  EXPECT_EQ(client->situation.ChallengesLeft[2], 1);
}

TEST(NetUpdate, AnUpdateNoHostCouldSendIsRefusedUntouched) {
  struct Case {
    const char* name;
    int at;
    char value;
  };
  // A valid update, damaged by one byte in each case. The host's offence is side 2, so a 2 at
  // offset 25 gives both sides the same number.
  const std::string update = BuildStatsUpdate(*BookedHostGame(), true);
  for (const Case& c : {Case{"both sides the same", 25, 2}, Case{"a tackler of slot 200", 54, static_cast<char>(200)},
                        Case{"a usage level of 9", 1100, 9}, Case{"a bell in the wind", 1822, '\x07'},
                        Case{"a formation of 0", 26, 0}}) {
    std::string bad = update;
    bad[static_cast<std::size_t>(c.at)] = c.value;
    auto client = test::MakeFixtureGame();
    // The update carries 312 for this figure. The 5 would be overwritten if part of it were stored
    // before the bad byte was found.
    client->tables.TeamRushYards[2] = 5;
    EXPECT_FALSE(ApplyStatsUpdate(bad, *client)) << c.name;
    EXPECT_EQ(client->tables.TeamRushYards[2], 5) << c.name;
  }
}

TEST(NetUpdate, TheGameSetUpBringsTheWeatherAndTheUsageLevels) {
  auto host = test::MakeFixtureGame();
  host->SideTeamNumber = {0, 3, 7, 0, 0};
  host->weather.SnowLevel = 5;
  host->tables.WindText = "10-15";
  host->Side(2).passingUsageLevel[12] = 2;
  // An empty game, not the fixture, so the values compared below can have come just from the
  // message.
  auto client = std::make_unique<Game>();
  ASSERT_TRUE(ApplyGameComing(BuildGameComing(*host, 2, 1, true), *client));
  EXPECT_EQ(client->weather.SnowLevel, 5);
  EXPECT_EQ(client->tables.WindText, "10-15");
  EXPECT_EQ(client->Side(2).passingUsageLevel[12], 2);
}

}  // namespace
}  // namespace fb
