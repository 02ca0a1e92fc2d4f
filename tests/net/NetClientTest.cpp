// The client's copy of the game: the set-up rebuilt from GAME-COMING with
// no password on the wire, the scoreboard at its 87 characters, and the
// receiver's refusals that leave the client's game as it was.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Matchups.h"
#include "net/ClientGameDerivations.h"
#include "net/NetClient.h"
#include "net/NetGameSetup.h"
#include "net/NetMeters.h"
#include "net/NetPlayBox.h"
#include "net/NetPlayByPlay.h"
#include "net/NetReferee.h"
#include "net/NetScout.h"
#include "net/NetWeather.h"
#include "platform/RecordCodec.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

TEST(NetGameSetup, GameComingCarriesBothTeamsWithoutTheirPasswords) {
  auto host = test::MakeFixtureGame();
  host->SideTeamNumber = {0, 3, 7, 0, 0};
  for (int k = 1; k <= 2; ++k) {
    CoachRecord& coach = host->Side(k).coach;
    coach.lockPassword = "secret";
    coach.passwordHashMarker = CoachRecord::kPasswordHashMarker;
    coach.passwordIterations = 1000;
    coach.passwordSalt.fill(0x55);
    coach.passwordDigest.fill(0x66);
  }
  host->situation.BallSpot = -3;
  host->Side(2).offenseLineups[2][4] = 140;
  for (int n = 1; n <= 45; ++n) host->tables.ScoringSummaryLines.push_back("Score " + std::to_string(n));
  const std::string message = BuildGameComing(*host, 2, 1, true);
  ASSERT_EQ(message.size(), 195860u);
  // The layout's clamps hold in the host's game too.
  EXPECT_EQ(host->situation.BallSpot, 0);
  EXPECT_EQ(host->Side(2).offenseLineups[2][4], 0);
  // Side 1's first player block starts at position 30861, side 2's at 113361.
  const auto player1 = EncodeRecord(host->Side(1).players[1].player);
  EXPECT_EQ(message.compare(30860, 100, reinterpret_cast<const char*>(player1.data()), 100), 0);
  const auto side2player1 = EncodeRecord(host->Side(2).players[1].player);
  EXPECT_EQ(message.compare(113360, 100, reinterpret_cast<const char*>(side2player1.data()), 100), 0);
  for (const int coachAt : {7020, 8520}) {
    EXPECT_EQ(message.substr(static_cast<std::size_t>(coachAt + 973), 12), std::string(12, '\0'));
    EXPECT_EQ(message.substr(static_cast<std::size_t>(coachAt + 986), 53), std::string(53, '\0'));
  }

  auto client = std::make_unique<Game>();
  ClientSession session;
  NetFrame frame{NetTag::GameComing, message};
  const ClientApply applied = ReceiveHostMessage(session, frame, *client);
  ASSERT_EQ(applied.kind, ClientApply::Kind::Applied) << applied.reason;
  EXPECT_EQ(applied.replies, std::vector<std::string>{EncodeNetFrame(NetTag::GameReady)});
  EXPECT_EQ(session.RemoteSide, 2);
  EXPECT_EQ(client->SideTeamNumber[2], 7);
  EXPECT_EQ(client->Side(1).players[5].player.fullName, host->Side(1).players[5].player.fullName);
  EXPECT_EQ(client->Side(2).defenseLineups[1], host->Side(2).defenseLineups[1]);
  EXPECT_EQ(client->Side(1).coach.passwordHashMarker, 0);
  ASSERT_EQ(client->tables.ScoringSummaryLines.size(), 40u);
  EXPECT_EQ(client->tables.ScoringSummaryLines[39], "Score 40");

  // A side out of range: refused, the client's game as it was.
  std::string bad = message;
  bad[20] = 3;
  auto untouched = std::make_unique<Game>();
  EXPECT_EQ(ReceiveHostMessage(session, {NetTag::GameComing, bad}, *untouched).kind, ClientApply::Kind::Disconnect);
  EXPECT_EQ(untouched->Side(1).players[5].player.fullName, "");
}

// The client's game runs the play box's loop between the host's messages:
// the set-up the host sends and the client's own derivation of it change the
// men's seasons and teams, and the next snap figures the league norms as a
// game that remembers no norms does.
TEST(NetClient, TheHostsSetUpShowsInTheNextSnapsLeagueNorms) {
  struct Case {
    const char* name;
    std::function<void(Game&, const GameEnvironment&)> write;
  };
  const int moss = test::FixtureSlot("Moss");
  const std::vector<Case> cases{
      {"the set-up",
       [moss](Game& client, const GameEnvironment&) {
         auto host = std::make_unique<Game>(client);
         host->Side(2).players[moss].realSeason.seasonYearByte = 1990 - kSeasonYearByteBase;
         ClientSession session;
         const ClientApply applied =
             ReceiveHostMessage(session, {NetTag::GameComing, BuildGameComing(*host, 2, 1, true)}, client);
         ASSERT_EQ(applied.kind, ClientApply::Kind::Applied) << applied.reason;
       }},
      {"the client's derivation",
       [](Game& client, const GameEnvironment& env) {
         client.SideTeamNumber[2] = 3;
         for (int slot = 1; slot <= 3; ++slot) {
           client.Side(2).players[slot].player.teamNumber = 3;
           client.Side(2).players[slot].realSeason.seasonYearByte = 1990 - kSeasonYearByteBase;
         }
         DeriveClientGame(client, 2, env.era);
       }},
  };
  for (const Case& c : cases) {
    test::TestEnvironment environment;
    for (const int year : {1985, 1990}) environment.program->eraTables.yardsPerRush.At(1, year) = year - 1980;
    const GameEnvironment& env = environment.Env();
    auto client = test::MakeFixtureGame();
    client->SideTeamNumber = {0, 1, 2, 0, 0};
    client->Side(1).teamNumber = 1;
    client->Side(2).teamNumber = 2;
    client->flow.LoopRunning = true;
    LocalDraws draws;
    ComputePrePlayMatchups(*client, env, draws);
    const double before = client->matchups.EraNormYardsPerRush;
    c.write(*client, env);
    client->flow.LoopRunning = true;
    ComputePrePlayMatchups(*client, env, draws);
    Game fresh(*client);
    fresh.matchups.EraNormsBySide = {};
    ComputePrePlayMatchups(fresh, env, draws);
    EXPECT_NE(client->matchups.EraNormYardsPerRush, before) << c.name;
    EXPECT_EQ(client->matchups.EraNormYardsPerRush, fresh.matchups.EraNormYardsPerRush) << c.name;
  }
}

TEST(NetClient, TheScoreboardIsTakenAtEightySevenCharacters) {
  auto host = test::MakeFixtureGame();
  host->situation.Quarter = 3;
  host->situation.ClockSeconds = 431;
  host->situation.Score = {0, 14, 10, 0, 0};
  host->situation.YardsToGo = -1;
  const std::string board = BuildScoreboard(*host);
  ASSERT_EQ(board.size(), 87u);
  EXPECT_EQ(host->situation.YardsToGo, 0);
  NetFrameReader reader(NetSide::Client);
  reader.Feed(board + EncodeNetFrame(NetTag::GameDone));
  const NetRead read = reader.Next();
  ASSERT_EQ(read.status, NetReadStatus::Message);
  auto client = test::MakeFixtureGame();
  ClientSession session;
  ASSERT_EQ(ReceiveHostMessage(session, read.frame, *client).kind, ClientApply::Kind::Applied);
  EXPECT_EQ(client->situation.ClockSeconds, 431);
  EXPECT_EQ(client->situation.Score[2], 10);
  EXPECT_EQ(reader.Next().frame.tag, NetTag::GameDone);
}

TEST(NetClient, BadHostMessagesAreRefusedWithTheClientsGameUntouched) {
  struct Case {
    const char* name;
    std::string message;
  };
  auto host = test::MakeFixtureGame();
  std::string quarter = BuildScoreboard(*host);
  quarter[20] = 0;
  std::string meterNaN = EncodeMeters(MetersFromGame(*host));
  std::fill_n(meterNaN.begin() + 20, 8, static_cast<char>(0xFF));
  std::string weatherNaN = BuildWeather(*host);
  std::fill_n(weatherNaN.begin() + 62, 8, static_cast<char>(0xFF));
  host->penalty.PenaltyCallText = "Holding-Offense";
  std::string refereePath = BuildReferee(*host, false, false);
  refereePath.replace(121, 15, "../../etc/x.wav");
  std::string chat = EncodeNetFrame(NetTag::Chat, "ring\x07");
  std::string timeSide = EncodeNetFrame(NetTag::DefenseTimeOption, "7");
  std::string challengeText(200, 'q');
  challengeText.append("2501Y");
  std::string challenge = EncodeNetFrame(NetTag::DisplayChallenge, challengeText);
  for (const Case& c :
       {Case{"quarter 0", quarter}, Case{"a NaN meter", meterNaN}, Case{"a NaN weather factor", weatherNaN},
        Case{"a foul text naming a path", refereePath}, Case{"a bell in a chat", chat},
        Case{"a timeout for side 7", timeSide}, Case{"an overturn chance of 250", challenge}}) {
    auto client = test::MakeFixtureGame();
    client->situation.ClockSeconds = 900;
    client->Side(1).fatigueMeter[1] = 50;
    client->weather.WeatherFactor = -0.3;
    ClientSession session;
    NetFrame frame{*FindNetTag(c.message.substr(0, 20)), c.message};
    const ClientApply applied = ReceiveHostMessage(session, frame, *client);
    EXPECT_EQ(applied.kind, ClientApply::Kind::Disconnect) << c.name;
    EXPECT_EQ(client->situation.ClockSeconds, 900) << c.name;
    EXPECT_EQ(client->Side(1).fatigueMeter[1], 50) << c.name;
    EXPECT_EQ(client->weather.WeatherFactor, -0.3) << c.name;
  }
}

TEST(NetClient, ThePlayBoxOpensTheHostsPhaseWithItsClamps) {
  auto host = test::MakeFixtureGame();
  LeagueRulesRecord rules;
  host->situation.PlayBoxState = PlayBoxCode::GameDone;
  host->offense.OffenseAlignment = 8;
  host->offense.ShotgunOption = true;
  host->defense.DefensivePlayCall = "PASS";
  host->Side(2).roles.punter = 33;
  const std::string box = BuildPlayBox(*host, rules);
  ASSERT_EQ(box.size(), 1577u);
  EXPECT_EQ(box.substr(1060, 20), "OFFENSE" + std::string(13, ' '));
  auto client = test::MakeFixtureGame();
  client->defense.DefensivePlayCall = "RUN";
  ClientSession session;
  ASSERT_EQ(ReceiveHostMessage(session, {NetTag::PlayBox, box}, *client).kind, ClientApply::Kind::Applied);
  EXPECT_EQ(client->situation.PlayBoxState, PlayBoxCode::Offense);
  EXPECT_EQ(client->offense.OffenseAlignment, 0);
  EXPECT_EQ(client->Side(2).roles.punter, 33);
  // The defence's call and the shotgun count only in their own phases.
  EXPECT_EQ(client->defense.DefensivePlayCall, "RUN");
  EXPECT_FALSE(client->offense.ShotgunOption);

  std::string bad = box;
  bad[45] = 2;  // both sides the same
  EXPECT_EQ(ReceiveHostMessage(session, {NetTag::PlayBox, bad}, *client).kind, ClientApply::Kind::Disconnect);
  EXPECT_EQ(client->Side(2).roles.punter, 33);
}

// The client's window caption names the side kicking with or into the
// wind, so the box brings the host's wind direction and safety kick.
TEST(NetClient, ThePlayBoxBringsTheWindDirectionAndTheSafetyKick) {
  for (const char wind : {'-', '+'}) {
    auto host = test::MakeFixtureGame();
    LeagueRulesRecord rules;
    host->situation.PlayBoxState = PlayBoxCode::Punt;
    host->weather.WindDirection = wind;
    host->snap.SafetyFlag = wind == '-';
    const std::string box = BuildPlayBox(*host, rules);
    EXPECT_EQ(box[704], wind);
    auto client = test::MakeFixtureGame();
    client->weather.WindDirection = wind == '-' ? '+' : '-';
    client->snap.SafetyFlag = wind != '-';
    ClientSession session;
    ASSERT_EQ(ReceiveHostMessage(session, {NetTag::PlayBox, box}, *client).kind, ClientApply::Kind::Applied);
    EXPECT_EQ(client->weather.WindDirection, wind);
    EXPECT_EQ(client->snap.SafetyFlag, wind == '-');

    std::string bad = box;
    bad[704] = '*';
    EXPECT_EQ(ReceiveHostMessage(session, {NetTag::PlayBox, bad}, *client).kind, ClientApply::Kind::Disconnect);
    EXPECT_EQ(client->weather.WindDirection, wind);
  }
}

TEST(NetClient, AKicksStatisticLinesLandOnTheirPairsPlayers) {
  auto host = test::MakeFixtureGame();
  host->Side(2).gameStats[9].rushingYards = 57;
  std::string message = EncodeNetFrame(NetTag::UpdateSpecial, {}, '\0');
  message[22] = 9;  // pair 2: slot 9 of side 2
  message[23] = 2;
  const auto line = EncodeRecord(host->Side(2).gameStats[9]);
  std::copy(line.begin(), line.end(), message.begin() + 130);
  auto client = test::MakeFixtureGame();
  ClientSession session;
  ASSERT_EQ(ReceiveHostMessage(session, {NetTag::UpdateSpecial, message}, *client).kind, ClientApply::Kind::Applied);
  EXPECT_EQ(client->Side(2).gameStats[9].rushingYards, 57);
  // A pair whose side the punt left unset names no line, as the host's
  // builder sends it.
  message[28] = 33;
  message[29] = 0;
  ASSERT_EQ(ReceiveHostMessage(session, {NetTag::UpdateSpecial, message}, *client).kind, ClientApply::Kind::Applied);
  message[23] = 3;
  EXPECT_EQ(ReceiveHostMessage(session, {NetTag::UpdateSpecial, message}, *client).kind, ClientApply::Kind::Disconnect);
}

TEST(NetClient, ThePlayArrivesWithItsLinesAndCuesAndIsAcknowledged) {
  auto host = test::MakeFixtureGame();
  ResetNarration(*host);
  AppendNarrationLine(*host, "Handoff to Dunmore", 0);
  AppendNarrationLine(*host, "Gain of 7", 0);
  host->narration.At(2).crowdSound = 3;
  host->narration.At(2).crowdVolume = 0.5;
  host->result.PlayKind = kPlayKindRun;
  host->result.PlayYards = 7;
  const std::string play = BuildPlayByPlay(*host);
  ASSERT_EQ(play.size(), 6277u);
  auto client = test::MakeFixtureGame();
  ClientSession session;
  const ClientApply applied = ReceiveHostMessage(session, {NetTag::PlayByPlay, play}, *client);
  ASSERT_EQ(applied.kind, ClientApply::Kind::Applied);
  EXPECT_EQ(applied.replies, std::vector<std::string>{EncodeNetFrame(NetTag::ClientReceivedPbp)});
  EXPECT_EQ(NarrationLineCount(*client), 2);
  EXPECT_EQ(client->narration.Text(2), "Gain of 7");
  EXPECT_EQ(client->narration.Line(2).crowdVolume, 0.5);
  EXPECT_EQ(client->result.PlayYards, 7);

  std::string loud = play;
  const double tooLoud = 3.0;
  std::memcpy(loud.data() + 3126 + 8, &tooLoud, 8);
  EXPECT_EQ(ReceiveHostMessage(session, {NetTag::PlayByPlay, loud}, *client).kind, ClientApply::Kind::Disconnect);
  EXPECT_EQ(client->narration.Text(2), "Gain of 7");
}

TEST(NetClient, AChallengeDuringAShowComesWhenTheShowEnds) {
  auto client = test::MakeFixtureGame();
  ClientSession session;
  session.playShowing = true;
  std::string shown(200, ' ');
  shown.append(" 352N");
  const std::string message = EncodeNetFrame(NetTag::DisplayChallenge, shown);
  EXPECT_EQ(ReceiveHostMessage(session, {NetTag::DisplayChallenge, message}, *client).kind,
            ClientApply::Kind::Deferred);
  const std::optional<ClientApply> later = ClientShowEnded(session, *client);
  ASSERT_TRUE(later);
  EXPECT_EQ(later->kind, ClientApply::Kind::Notice);
  EXPECT_EQ(later->value, 35);
  EXPECT_FALSE(ClientShowEnded(session, *client));
}

// SCOUT carries both teams' logs, offence then defence, side 1 then side 2,
// into the client's own session game only.
TEST(NetClient, ScoutingLogsReachTheClientsOwnSessionGame) {
  auto host = test::MakeFixtureGame();
  for (int k = 1; k <= 2; ++k) {
    auto& offense = host->Side(k).load.scoutOffense.entries;
    auto& defense = host->Side(k).load.scoutDefense.entries;
    offense[0] = static_cast<std::uint8_t>(k);  // a logged third-and-long, down k
    offense[3] = static_cast<std::uint8_t>(10 + k);
    defense[10] = 4;
    defense[14] = static_cast<std::uint8_t>(ScoutingLog::kPassCall);
    offense[ScoutingLog::kLength - 10] = 3;
  }
  // A down no log holds: the entry reads as empty everywhere.
  host->Side(2).load.scoutDefense.entries[20] = 9;
  host->Side(2).load.scoutDefense.entries[21] = 77;
  const std::string message = EncodeScout(ScoutFromGame(*host));
  ASSERT_EQ(message.size(), 120020u);
  EXPECT_EQ(message.substr(0, 20), "SCOUT" + std::string(15, ' '));
  EXPECT_EQ(message[20 + 30000 + 10], 4) << "side 1's defensive log follows its offensive log";
  EXPECT_EQ(message[20 + 60000], 2) << "side 2's offensive log is third";

  auto client = test::MakeFixtureGame();
  ClientSession session;
  const ClientApply applied = ReceiveHostMessage(session, {NetTag::Scout, message}, *client);
  ASSERT_EQ(applied.kind, ClientApply::Kind::Applied) << applied.reason;
  for (int k = 1; k <= 2; ++k) {
    EXPECT_EQ(client->Side(k).load.scoutOffense.Down(0), k);
    EXPECT_EQ(client->Side(k).load.scoutOffense.entries[3], 10 + k);
    EXPECT_EQ(client->Side(k).load.scoutOffense.Down(ScoutingLog::kEntryCount - 1), 3);
    EXPECT_EQ(client->Side(k).load.scoutDefense.DefensiveCall(1), ScoutingLog::kPassCall);
  }
  EXPECT_TRUE(client->Side(2).load.scoutDefense.IsEmpty(2));
  EXPECT_EQ(client->Side(2).load.scoutDefense.entries[21], 0) << "the bad entry is stored empty";
  EXPECT_FALSE(DecodeScout(message.substr(0, 120019)));
}

}  // namespace
}  // namespace fb
