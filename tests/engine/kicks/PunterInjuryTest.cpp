// The punter's injury check after a punt, with scripted draws.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameEnvironment.h"
#include "engine/kicks/PunterInjury.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"
#include "team/PlayerNames.h"

namespace fb {
namespace {

using test::kHigh;
using test::RollOf;

// Side 1 has punted in the second quarter, 8:05 left. Both teams are 5-3 in
// a 16-game season. Umber, its punter (durability 6), played 12 games of his
// real season and all 8 so far: four real games missed, none yet.
struct InjuryFixture {
  test::TestEnvironment environment;
  EraTables era;
  std::unique_ptr<Game> game = test::MakeFixtureGame();
  int umber = test::FixtureSlot("Umber");
  int tully = test::FixtureSlot("Tully");

  InjuryFixture() {
    environment.era = &era;
    GameSituation& s = game->situation;
    s.Quarter = 2;
    s.ClockSeconds = 485;
    for (int side = 1; side <= 2; ++side) {
      PlaySide& ps = game->Side(side);
      ps.team.won = 5;
      ps.team.lost = 3;
      ps.load.SeasonGames = 16;
      for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) SplitPlayerName(ps, slot);
    }
    PlaySide& kicking = game->Side(1);
    kicking.roles.punter = static_cast<std::uint8_t>(umber);
    PlayerBlock& punter = Punter();
    punter.realSeason.games = 12;
    punter.realSeason.punts = 70;
    punter.replaySeason.games = 8;
    punter.depth.durabilityRating = 6;
  }

  PlayerBlock& Punter() { return game->Side(1).players[umber]; }
};

// The first roll of 100 hurts him (frail, and behind his real season's
// misses); the second does not; the early-season damping does not apply.
const std::vector<double> kHurtingRolls{RollOf(1, 100), kHigh, kHigh, kHigh};
// The body part of the injury: four rolls with nothing unusual.
const std::vector<double> kPlainKind{kHigh, kHigh, kHigh, kHigh};

std::vector<double> PunterInjuryJoin(std::vector<double> a, const std::vector<double>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::size_t Check(InjuryFixture& f, const std::vector<double>& script) {
  ScopedRandomScript scripted(script);
  test::CountedDraws draws;
  const GameEnvironment& e = f.environment.Env();
  GameEnvironment env{e.program, e.league,   e.rules,  e.era,  e.parks, e.norms,
                      e.host,    e.computer, e.phases, e.snap, draws,   e.tallies};
  CheckPunterInjury(*f.game, env);
  return draws.Taken();
}

// A hurt punter: the lines, the injury's length from the games he still owes
// (four here), the lists of the game and his records.
TEST(PunterInjuryTest, HurtPunterIsRecorded) {
  struct Case {
    int length;
    std::vector<double> tail;  // the status letter's roll, when there is one
    std::string line;
    std::string narration;
    std::string status;
    std::string listEntry;
    std::string sideLine;
  };
  const std::vector<Case> cases{
      {3,
       {RollOf(2, 4)},
       "Out this game plus 2 game(s).",
       "Umber out this game plus 2 game(s).",
       "q",
       "2   8:05 FXC Umber Out 2 Games",
       "2  8:05 FXC Umber        Out 2 Weeks"},
      {1,
       {},
       "Out this game.",
       "Umber out this game.",
       "",
       "2   8:05 FXC Umber Out 1 Game",
       "2  8:05 FXC Umber        Out 1 Week"},
  };
  for (const Case& c : cases) {
    InjuryFixture f;
    f.game->tables.PlayInjuryList = "1st-Smith (ABC-temp)";
    const std::vector<double> script =
        PunterInjuryJoin(PunterInjuryJoin(PunterInjuryJoin(kHurtingRolls, {RollOf(c.length, 4)}), kPlainKind), c.tail);
    EXPECT_EQ(Check(f, script), script.size()) << c.length;
    const Game& g = *f.game;
    EXPECT_EQ(g.kick.PunterInjured, 1);
    EXPECT_EQ(g.injury.InjuredSide, 1);
    EXPECT_EQ(g.injury.InjuredPlayer, f.umber);
    EXPECT_EQ(g.injury.InjuryLength, c.length);
    ASSERT_EQ(g.narration.LineCount(), 2);
    EXPECT_EQ(g.narration.Text(1), "Umber was injured on the play");
    EXPECT_EQ(g.narration.Text(2), c.line);
    EXPECT_EQ(g.injury.InjuryNarration, c.narration);
    EXPECT_EQ(f.Punter().depth.injuryStatus, c.status);
    EXPECT_EQ(g.Side(1).gameStats[f.umber].injuryMarker, c.length);
    EXPECT_EQ(f.Punter().replaySeason.injuryMarker, c.length - 1);
    EXPECT_EQ(g.tables.PlayInjuryList, "1st-Smith (ABC-temp), " + c.listEntry);
    ASSERT_EQ(g.tables.InjuryNotes[1].size(), 1U);
    EXPECT_EQ(g.tables.InjuryNotes[1][0], c.sideLine);
    EXPECT_EQ(g.Side(1).load.SideGamesPlayed, 8);
  }
}

// Whatever the rolls, no punter is hurt when one of the exclusions holds;
// each takes the same four rolls.
TEST(PunterInjuryTest, ExclusionsSpareHim) {
  struct Case {
    const char* what;
    std::function<void(InjuryFixture&)> setUp;
    std::vector<double> script = kHurtingRolls;
  };
  const std::vector<Case> cases{
      {"early in the receiving team's season",
       [](InjuryFixture& f) {
         f.game->Side(2).team.won = 1;
         f.game->Side(2).team.lost = 0;
       },
       {RollOf(1, 100), kHigh, RollOf(2, 3), RollOf(1, 2)}},
      {"full durability",
       [](InjuryFixture& f) { f.Punter().depth.durabilityRating = 10; },
       {RollOf(1, 100), RollOf(1, 100), kHigh, kHigh}},
      {"no real games missed",
       [](InjuryFixture& f) { f.Punter().realSeason.games = 16; },
       {RollOf(1, 100), RollOf(1, 100), kHigh, kHigh}},
      {"a fumble", [](InjuryFixture& f) { f.game->result.FumbleState = "D"; }},
      {"a safety", [](InjuryFixture& f) { f.game->snap.SafetyFlag = true; }},
      {"a touchdown", [](InjuryFixture& f) { f.game->situation.TouchdownFlag = true; }},
      {"a flag", [](InjuryFixture& f) { f.game->penalty.FlagOnPlay = true; }},
      {"an internet game", [](InjuryFixture& f) { f.environment.program->InternetHost = true; }},
      {"the backup punter is out",
       [](InjuryFixture& f) {
         PlayerBlock& kicker = f.game->Side(1).players[f.tully];
         kicker.realSeason.punts = 3;
         kicker.player.injuryGames = 2;
       }},
      {"the backup punter sits out plays",
       [](InjuryFixture& f) {
         f.game->Side(1).players[f.tully].realSeason.punts = 3;
         f.game->Side(1).playsOut[f.tully] = 4;
       }},
      {"nobody on a pro roster has punted", [](InjuryFixture& f) { f.Punter().realSeason.punts = 0; }},
      {"a muffed punt", [](InjuryFixture& f) { f.game->kick.MuffedBy = 8; }},
  };
  for (const Case& c : cases) {
    InjuryFixture f;
    c.setUp(f);
    EXPECT_EQ(Check(f, c.script), 4U) << c.what;
    EXPECT_EQ(f.game->kick.PunterInjured, 0) << c.what;
    EXPECT_EQ(f.game->injury.InjuredPlayer, 0) << c.what;
    EXPECT_EQ(f.game->narration.LineCount(), 0) << c.what;
    EXPECT_TRUE(f.game->tables.InjuryNotes[1].empty()) << c.what;
  }
}

// The second roll hurts any punter who missed real games, frail or not, and
// a draft-league team's punter can be hurt even when nobody has punted.
TEST(PunterInjuryTest, SecondRollAndDraftLeague) {
  InjuryFixture f;
  f.Punter().depth.durabilityRating = 9;  // his misses are capped at 1.6
  f.Punter().realSeason.punts = 0;
  f.game->Side(1).team.levelCode = "D";
  const std::vector<double> script = PunterInjuryJoin(
      PunterInjuryJoin({kHigh, RollOf(1, 100), kHigh, kHigh, RollOf(2, 2)}, kPlainKind), {RollOf(4, 4)});
  EXPECT_EQ(Check(f, script), script.size());
  EXPECT_EQ(f.game->kick.PunterInjured, 1);
  EXPECT_EQ(f.game->injury.InjuryLength, 2);
  EXPECT_EQ(f.Punter().depth.injuryStatus, "o");
}

// Under the alternate-reality rule the games he is expected to miss come
// from his own season's length: (10 - 6) x 16 / 10 = 6.4, so up to 6 games,
// though he missed none in his real season.
TEST(PunterInjuryTest, AlternateRealityUsesHisOwnSeason) {
  InjuryFixture f;
  f.environment.rules.AlternateRealityMode = 1;
  f.era.games.At(1, test::kFixtureSeason) = 16;
  f.Punter().realSeason.games = 16;
  const std::vector<double> script = PunterInjuryJoin(
      PunterInjuryJoin({RollOf(1, 100), kHigh, kHigh, kHigh, RollOf(6, 6)}, kPlainKind), {RollOf(1, 4)});
  EXPECT_EQ(Check(f, script), script.size());
  EXPECT_EQ(f.game->injury.InjuryLength, 6);
  EXPECT_EQ(f.Punter().depth.injuryStatus, "p");
}

}  // namespace
}  // namespace fb
