// Remarks on the game around the play: a player's last game, made once a
// game and only against a team of the league, the windy day told once for
// both teams, no remark on a flagged play, and the match-up introduction.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "narration/ContextRemarks.h"
#include "narration/NarrationBuilderFixture.h"

namespace fb {
namespace {

using test::AnyLine;
using test::NarrationBuilderFixture;

// Positions of a runner's figures in lastGameValues. The test's "24/130, 1 Td" comes from slots 0,
// 1 and 2 in that order.
constexpr int kLastRushAttempts = 0;
constexpr int kLastRushYards = 1;
constexpr int kLastRushTouchdowns = 2;

// A 12-yard run by a back who ran for 130 yards last game.
void SetRunnerWithABigLastGame(NarrationBuilderFixture& f, int opponent, int touchdowns) {
  // The figures go into the record of whoever is the ball carrier on the side now on offense, so
  // the fixture must have set both before this call.
  Game& g = *f.game;
  g.result.PlayYards = 12;
  PlayerGameDataRecord& last = g.Offense().load.gameData[g.offense.BallCarrier];
  last.lastGameValues[kLastRushAttempts] = 24;
  last.lastGameValues[kLastRushYards] = 130;
  last.lastGameValues[kLastRushTouchdowns] = static_cast<std::int16_t>(touchdowns);
  // The field is one byte wide; the largest opponent used here, 250, still fits.
  last.lastGameOpponent = static_cast<std::uint8_t>(opponent);
  // Index 5 receives the city that the expected text shows in brackets.
  f.environment.league->teams.TeamCities[5] = "Toledo";
}

// Plays the same game on and on. Resetting the narration clears the lines between plays but leaves
// the rest of the game alone, so a mark that a remark was already made can carry over.
std::vector<std::string> RemarksOverPlays(NarrationBuilderFixture& f, int plays) {
  std::vector<std::string> remarks;
  for (int play = 0; play < plays; ++play) {
    f.game->narration.Reset();
    AddPlayerContextRemark(*f.game, f.env);
    // Lines are numbered from 1 up to and including the line count.
    for (int n = 1; n <= f.game->narration.LineCount(); ++n) remarks.push_back(f.game->narration.Text(n).str());
  }
  return remarks;
}

TEST(ContextRemarks, ARunnersBigLastGameIsRecalledOnceAgainstALeagueTeam) {
  struct Case {
    int opponent;
    int touchdowns;
    std::string expected;
  };
  // With one touchdown the text ends in ", 1 Td"; with none that part is left out altogether.
  const std::vector<Case> cases = {
      {5, 1, "Dunmore ran for 130 last game (Toledo), 24/130, 1 Td"},
      {5, 0, "Dunmore ran for 130 last game (Toledo), 24/130"},
      // An opponent outside the league names no city and makes no remark.
      {0, 0, ""},
      {250, 0, ""},
  };
  for (const Case& c : cases) {
    NarrationBuilderFixture f;
    SetRunnerWithABigLastGame(f, c.opponent, c.touchdowns);
    const std::vector<std::string> remarks = RemarksOverPlays(f, 60);
    if (c.expected.empty()) {
      EXPECT_TRUE(remarks.empty()) << c.opponent;
    } else {
      // A size of 1 after 60 plays shows both that the remark comes and that it is not repeated.
      ASSERT_EQ(remarks.size(), 1U) << c.expected;
      EXPECT_EQ(remarks[0], c.expected);
    }
  }
}

TEST(ContextRemarks, AFlaggedPlayGetsNoRemark) {
  NarrationBuilderFixture f;
  SetRunnerWithABigLastGame(f, 5, 1);
  // The same setup without the flag yields a remark in the test above, so the empty result here is
  // due to the flag.
  f.game->penalty.FlagOnPlay = true;
  EXPECT_TRUE(RemarksOverPlays(f, 60).empty());
}

TEST(ContextRemarks, WindIsMentionedOnceAGameForBothTeams) {
  NarrationBuilderFixture f;
  Game& g = *f.game;
  g.weather.WindSpeed = 30;
  g.situation.Quarter = 4;
  g.situation.DrivePlays = 0;
  int windy = 0;
  for (int play = 0; play < 80; ++play) {
    // The sides swap on each play: play 0 has side 1 on offense and side 2 on defense, play 1 the
    // reverse.
    g.situation.OffenseSide = 1 + play % 2;
    g.situation.DefenseSide = 2 - play % 2;
    g.narration.Reset();
    AddSituationRemark(g, f.env);
    for (int n = 1; n <= g.narration.LineCount(); ++n) {
      if (g.narration.Text(n).find("windy") != std::string::npos) ++windy;
    }
  }
  // Counted over both sides together, so a mark kept separately for each team would let the total
  // reach 2.
  EXPECT_EQ(windy, 1);
}

TEST(ContextRemarks, TheIntroductionNamesTheRecordsThatCount) {
  struct Case {
    int visitorWon, visitorLost, homeWon, homeLost;
    std::size_t lines;
    std::string second;
  };
  // Two teams at 0-2 get the opening line alone, while two at 3-0 get a second line about being
  // undefeated.
  const std::vector<Case> cases = {
      {0, 2, 0, 2, 1, ""},
      {3, 0, 3, 0, 2, "a battle of undefeated teams today"},
  };
  for (const Case& c : cases) {
    NarrationBuilderFixture f;
    Game& g = *f.game;
    g.narration.Reset();
    g.Side(1).team.city = "Toledo";
    g.Side(2).team.city = "Akron";
    g.Side(1).team.won = static_cast<std::uint8_t>(c.visitorWon);
    g.Side(1).team.lost = static_cast<std::uint8_t>(c.visitorLost);
    g.Side(2).team.won = static_cast<std::uint8_t>(c.homeWon);
    g.Side(2).team.lost = static_cast<std::uint8_t>(c.homeLost);
    DescribeMatchupIntro(g, f.env);
    const std::vector<std::string> lines = f.Lines();
    ASSERT_EQ(lines.size(), c.lines);
    // Searching backwards from position 0 can only match at the start, so this tests a prefix:
    // side 1, the visitor, is named first.
    EXPECT_EQ(lines[0].rfind("Toledo", 0), 0U);
    EXPECT_TRUE(test::EndsWith(lines[0], "Akron"));
    if (c.lines > 1) {
      EXPECT_EQ(lines[1], c.second);
    }
  }
}

}  // namespace
}  // namespace fb
