// The play's figures and the pauses of its show travel with the host's
// play-by-play: the client shows each line in the colours and with the
// pause and markers the host gave it, and keeps the play's formations, blitzers and the
// players' injury marks as the host has them.

#include <gtest/gtest.h>

#include "net/NetPlayByPlay.h"
#include "support/FixtureGame.h"

namespace fb {
namespace {

std::unique_ptr<Game> FiguresGame() {
  auto game = test::MakeFixtureGame();
  for (int k = 1; k <= 2; ++k) game->SideTeamNumber[k] = game->Side(k).teamNumber;
  return game;
}

// Side 1's player 3 is on loan from no team: the host sends nothing of him.
constexpr int kStranger = 3;

std::unique_ptr<Game> HostPlay() {
  auto host = FiguresGame();
  ResetNarration(*host);
  AppendNarrationLine(*host, "Pass is complete", kOffenseColoursCode);
  AppendNarrationLine(*host, "Moss is shaken up on the play", kDefenseColoursCode);
  AppendNarrationLine(*host, "Two Minute Warning", kBannerDisplayCode);
  host->narration.At(2).hurtSide = 2;
  host->narration.At(2).hurtPlayer = 8;
  host->narration.FlagLine = 2;
  host->narration.NarrationEventLine3 = 1;
  const auto play = static_cast<std::size_t>(host->situation.PlayIndex + 1);
  host->log.PlayOffenseFormationNames[play] = "Pro Set";
  host->log.PlayDefenseFormationNames[play] = "4-3";
  for (int p : {4, 9, 12}) host->defense.BlitzFlags[p] = 1;
  host->defense.BlitzerCount = 7;
  host->Side(1).players[kStranger].player.teamNumber = 99;
  host->Side(1).players[kStranger].depth.injuryStatus = "d";
  host->Side(1).players[5].depth.injuryStatus = "q";
  host->Side(2).playsOut[6] = 3;
  host->snap.CoverageMatchupLines[2] = "WR Hale vs CB Moss";
  host->snap.PasserName = "Ives";
  host->result.FumbleState = "D";
  host->result.InterceptionReturnYards = -4;
  host->result.AssistTackler2 = 11;
  host->result.AssistTackler3 = 999;
  host->marks.SpokenResult = "Complete to Hale for 12";
  host->offense.OffenseAlignment = 3;
  return host;
}

TEST(PlayByPlayFigures, TheClientShowsTheLinesAndKeepsThePlaysFigures) {
  auto host = HostPlay();
  auto client = FiguresGame();
  client->Side(1).players[kStranger].player.teamNumber = 99;
  client->Side(1).players[kStranger].depth.injuryStatus = "p";
  ASSERT_TRUE(ApplyPlayByPlay(BuildPlayByPlay(*host), *client));

  ASSERT_EQ(client->narration.LineCount(), 3);
  EXPECT_EQ(client->narration.Line(1).displayCode, kOffenseColoursCode);
  EXPECT_EQ(client->narration.Line(2).displayCode, kDefenseColoursCode);
  EXPECT_EQ(client->narration.Line(3).displayCode, kBannerDisplayCode);
  EXPECT_EQ(client->narration.Line(2).hurtSide, 2);
  EXPECT_EQ(client->narration.Line(2).hurtPlayer, 8);
  EXPECT_EQ(client->narration.Line(1).hurtSide, 0);
  EXPECT_EQ(client->narration.FlagLine, 2);
  EXPECT_EQ(client->narration.NarrationEventLine3, 1);
  EXPECT_EQ(client->narration.NarrationEventLine2, 0);

  const auto play = static_cast<std::size_t>(client->situation.PlayIndex);
  EXPECT_EQ(client->log.PlayOffenseFormationNames[play], "Pro Set");
  EXPECT_EQ(client->log.PlayDefenseFormationNames[play], "4-3");
  // The count is the client's own, whatever the host holds.
  EXPECT_EQ(client->defense.BlitzerCount, 3);
  EXPECT_EQ(client->defense.BlitzFlags[9], 1);
  EXPECT_EQ(client->Side(1).players[5].depth.injuryStatus, "q");
  EXPECT_EQ(client->Side(2).playsOut[6], 3);
  EXPECT_EQ(client->Side(1).players[kStranger].depth.injuryStatus, "p");

  EXPECT_EQ(client->snap.CoverageMatchupLines[2], "WR Hale vs CB Moss");
  EXPECT_EQ(client->snap.PasserName, "Ives");
  EXPECT_EQ(client->result.FumbleState, "D");
  EXPECT_EQ(client->result.InterceptionReturnYards, -4);
  EXPECT_EQ(client->result.AssistTackler2, 11);
  EXPECT_EQ(client->result.AssistTackler3, 999);
  EXPECT_EQ(client->marks.SpokenResult, "Complete to Hale for 12");
  EXPECT_EQ(client->offense.OffenseAlignment, 3);
}

TEST(PlayByPlayFigures, AnAlignmentTheScreenDoesNotKnowArrivesAsNone) {
  std::string sent = BuildPlayByPlay(*HostPlay());
  sent[4223] = 8;
  auto client = FiguresGame();
  ASSERT_TRUE(ApplyPlayByPlay(sent, *client));
  EXPECT_EQ(client->offense.OffenseAlignment, 0);
}

TEST(PlayByPlayFigures, FiguresNoHostCouldSendAreRefused) {
  const std::string sent = BuildPlayByPlay(*HostPlay());
  const struct {
    const char* what;
    std::size_t at;
    char value;
  } cases[] = {
      {"a pause code of no display", 4318 + 1, 7},
      {"a flashing player of side 3", 5172 + 1, 3},
      {"a flashing player's slot past the roster", 5222 + 1, 76},
      {"a marker on a line past the play's", 3023, 51},
      {"a blitz flag that is not a flag", 4146 + 3, 2},
      {"an injury letter that is a control character", 4538 + 4, '\x07'},
      {"a formation name with a control character", 3589 + 2, '\x01'},
      {"a fumble state of no kind", 5436, 'Z'},
      {"an assisting tackler past the roster", 5374, 76},
      {"a return longer than the field", 5440, 1},
  };
  for (const auto& c : cases) {
    std::string bad = sent;
    bad[c.at] = c.value;
    auto client = FiguresGame();
    client->defense.BlitzerCount = 5;
    EXPECT_FALSE(ApplyPlayByPlay(bad, *client)) << c.what;
    EXPECT_EQ(client->defense.BlitzerCount, 5) << c.what;
    EXPECT_EQ(client->narration.LineCount(), 0) << c.what;
  }
}

}  // namespace
}  // namespace fb
