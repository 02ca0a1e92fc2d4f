/*
 * Plays out fights on a fixture game and checks what they tell, whom they send off and when they
 * cannot start. CheckFight takes the whole path from the state of the play to the fighter and the
 * telling, while CheckFightAndEjection starts from a fighter already set in the drive. Two streams
 * of draws are scripted apart: the words come from the game's narration draws, the facts from a
 * ScopedRandomScript. A script with nothing remaining shows that the code took as many fact draws
 * as the test laid out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameEnvironment.h"
#include "engine/injuries/Fights.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"
#include "support/WordDraws.h"
#include "team/PlayerNames.h"

namespace fb {
namespace {

using test::FixtureSlot;
using test::RollOf;

// A 6-yard run by side 1 on second down in the third quarter; the play's
// narration has three lines.
struct FightFixture {
  test::TestEnvironment environment;
  std::unique_ptr<Game> game = test::MakeFixtureGame();

  FightFixture() {
    game->modes.GameStarted = true;
    game->result.PlayKind = kPlayKindRun;
    game->result.PlayYards = 6;
    game->situation.Down = 2;
    game->situation.Quarter = 3;
    // Sides and slots count from 1; the names are split before a test asks for a line that names a
    // player.
    for (int s = 1; s <= 2; ++s) {
      for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) SplitPlayerName(game->Side(s), slot);
    }
    // These three lines put a fight's own lines at 4 and 5.
    for (const char* line : {"Ealing up the middle", "he's hit", "a gain of 6"}) AppendNarrationLine(*game, line, 0);
  }

  GameEnvironment& Env() { return environment.Env(); }

  // Sets by hand the two fields CheckFight fills when it picks a fighter, so that the ejection can
  // be tested without the draws of the pick.
  void Fighter(int side, const char* name) {
    game->drive.FightSide = side;
    game->drive.FightPlayer = FixtureSlot(name);
  }
  const ScriptText& Line(int n) const { return game->narration.Text(n); }
};

TEST(FightsTest, AFightWithoutAnEjectionAddsTwoLinesAndTouchesNobody) {
  FightFixture f;
  f.Fighter(2, "Abbot");
  // A copy, not a reference: the check below changes the game's side in place.
  const PlaySide before = f.game->Side(2);
  // A pair is the roll and its number of sides: 1 of 10 opens with "fists are flying", 2 of 10
  // with "some pushing and shoving".
  f.game->narrationDraws = test::WordDrawsRolling({{1, 10}});
  // The ejection's coin: 2 of 2 lets the fighter stay, 1 of 2 sends him off.
  const std::vector<double> draws = {RollOf(2, 2)};
  ScopedRandomScript script(draws);
  CheckFightAndEjection(*f.game, f.Env());
  EXPECT_EQ(script.Remaining(), 0u);

  EXPECT_EQ(NarrationLineCount(*f.game), 5);
  EXPECT_EQ(f.Line(4), "fists are flying");
  EXPECT_EQ(f.Line(5), "no ejections");
  // The length stands at 1 even with nobody sent off; it is the player left at 0 that says no one
  // was taken out.
  EXPECT_EQ(f.game->injury.InjuryLength, 1);
  EXPECT_EQ(f.game->injury.InjuredPlayer, 0);
  const PlaySide& side = f.game->Side(2);
  EXPECT_EQ(side.defenseLineups[1], before.defenseLineups[1]);
  EXPECT_EQ(side.players[FixtureSlot("Abbot")].player.injuryGames, 0);
  EXPECT_EQ(f.game->tables.EjectedPlayers[2][FixtureSlot("Abbot")], 0);
  EXPECT_EQ(f.Env().program.penaltyTallies.EjectionTally, 0);
}

TEST(FightsTest, AnEjectedPlayerIsNamedAndSentOffForTheGame) {
  struct Case {
    int side;
    const char* name;
    int draw;
    std::string line;
  };
  for (const Case& c : {
           Case{2, "Abbot", 1, "Abbot (FXC) is being tossed!"},
           Case{2, "Moss", 2, "Moss (FXC) is being asked to leave!"},
           Case{2, "Abbot", 3, "Abbot (FXC) is done for the day!"},
           Case{1, "Pike", 4, "they're ejecting Pike (FXC)"},
           Case{1, "Pike", 6, "Pike (FXC) gone!"},
           Case{1, "Marsh", 10, "Marsh (FXC) has been ejected!"},
       }) {
    SCOPED_TRACE(c.line);
    FightFixture f;
    f.Fighter(c.side, c.name);
    const int player = FixtureSlot(c.name);
    // The first word roll, 5 of 10, opens the fight and the second words the ejection: for Moss, 2
    // of 10 gives "is being asked to leave!".
    f.game->narrationDraws = test::WordDrawsRolling({{5, 10}, {c.draw, 10}});
    const std::vector<double> draws = {RollOf(1, 2)};
    ScopedRandomScript script(draws);
    CheckFightAndEjection(*f.game, f.Env());
    EXPECT_EQ(script.Remaining(), 0u);

    EXPECT_EQ(NarrationLineCount(*f.game), 5);
    EXPECT_EQ(f.Line(4), "there is a fight on the field");
    EXPECT_EQ(f.Line(5), c.line);
    // A defender's ejection shows the rest of the play in the defence's
    // colours.
    const int colours = c.side == 2 ? 1 : 0;
    EXPECT_EQ(f.game->narration.Line(4).displayCode, 0);
    EXPECT_EQ(f.game->narration.Line(5).displayCode, colours);
    // Appended without a display code, so it shows that the colours hold for what follows and not
    // for the ejection's line alone.
    f.game->narration.Append("a later line");
    EXPECT_EQ(f.game->narration.Line(6).displayCode, colours);

    const PlaySide& side = f.game->Side(c.side);
    EXPECT_EQ(f.game->tables.EjectedPlayers[c.side][player], 1);
    EXPECT_EQ(f.Env().program.penaltyTallies.EjectionTally, 1);
    EXPECT_EQ(f.game->injury.InjuredSide, c.side);
    EXPECT_EQ(f.game->injury.InjuredPlayer, player);
    // An ejection uses the same fields as an injury of length 1, which keeps the player out of
    // this game.
    EXPECT_EQ(side.players[player].player.injuryGames, 1);
    EXPECT_EQ(side.gameStats[player].injuryMarker, 1);
    const auto& lineup = c.side == 2 ? side.defenseLineups[1] : side.offenseLineups[1];
    // His place must be filled again, not just emptied, so neither he nor a 0 may stand in the
    // lineup.
    for (int k = 1; k <= kFormationSlotCount; ++k) {
      EXPECT_NE(lineup[k], player);
      EXPECT_NE(lineup[k], 0) << "slot " << k;
    }
  }
}

// How many lines the words of the play took never decides a fact.
TEST(FightsTest, ALongPlayStillHasItsFight) {
  FightFixture f;
  f.Fighter(2, "Abbot");
  while (NarrationLineCount(*f.game) <= 25) AppendNarrationLine(*f.game, "and more", 0);
  // The loop stops at 26 lines, so the fight must bring the count to 28. The words are not
  // scripted here, and only their number is checked.
  const int lines = NarrationLineCount(*f.game);
  const std::vector<double> draws = {RollOf(2, 2)};
  ScopedRandomScript script(draws);
  CheckFightAndEjection(*f.game, f.Env());
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(NarrationLineCount(*f.game), lines + 2);
  EXPECT_EQ(f.game->injury.InjuryLength, 1);
}

TEST(FightsTest, AFightBreaksOutOnlyAfterAnOrdinaryRunOrPass) {
  struct Case {
    const char* name;
    std::function<void(Game&)> play;
    // How many of the two scripted draws the check may take: 0 when the play itself rules a fight
    // out before chance is asked, 2 when only the quarter's roll refuses it.
    std::size_t draws;
  };
  for (const Case& c : {
           Case{"a punt", [](Game& g) { g.result.PlayKind = kPlayKindPunt; }, 0},
           Case{"a touchdown", [](Game& g) { g.situation.TouchdownFlag = true; }, 0},
           Case{"a safety", [](Game& g) { g.snap.SafetyFlag = true; }, 0},
           Case{"a lost fumble", [](Game& g) { g.result.FumbleState = "D"; }, 0},
           Case{"an interception", [](Game& g) { g.result.PassResult = "I"; }, 0},
           Case{"fourth down", [](Game& g) { g.situation.Down = 4; }, 0},
           Case{"an injury", [](Game& g) { g.injury.InjuryOnPlay = true; }, 0},
           Case{"a player back", [](Game& g) { g.drive.LineupChanged = 1; }, 0},
           Case{"overtime", [](Game& g) { g.situation.Quarter = 5; }, 2},
           Case{"the first quarter", [](Game& g) { g.situation.Quarter = 1; }, 2},
       }) {
    SCOPED_TRACE(c.name);
    FightFixture f;
    c.play(*f.game);
    // A fight on every draw that could start one, save the quarter's.
    const std::vector<double> draws = {RollOf(1, 1200), RollOf(2, 4)};
    ScopedRandomScript script(draws);
    CheckFight(*f.game, f.Env());
    // The script's size less what remains is what was taken.
    EXPECT_EQ(draws.size() - script.Remaining(), c.draws);
    EXPECT_EQ(f.game->drive.FightFlag, 0);
    EXPECT_EQ(NarrationLineCount(*f.game), 3);
  }
}

TEST(FightsTest, AFightPicksItsFighterAndIsTold) {
  FightFixture f;
  // The fight, then the pick of the defence's slot 1 (a blank tendency,
  // kept), then the fight without an ejection, told in the words drawn.
  f.game->narrationDraws = test::WordDrawsRolling({{2, 10}});
  // The first two rolls start the fight, the four in the middle pick the fighter, and the last is
  // the ejection's coin. A draw added or dropped along the way shifts the meaning of those after
  // it.
  const std::vector<double> draws = {RollOf(1, 1200), RollOf(3, 4),      RollOf(2, 4), RollOf(1, 11),
                                     RollOf(1, 1000), RollOf(501, 1000), RollOf(2, 2)};
  ScopedRandomScript script(draws);
  CheckFight(*f.game, f.Env());
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(f.game->drive.FightFlag, 1);
  EXPECT_EQ(f.game->drive.FightSide, 2);
  EXPECT_EQ(f.game->drive.FightPlayer, FixtureSlot("Abbot"));
  EXPECT_EQ(f.Line(4), "some pushing and shoving");
  EXPECT_EQ(f.Line(5), "no ejections");
}

}  // namespace
}  // namespace fb
