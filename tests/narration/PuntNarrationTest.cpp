// The punt's narration: the facts it settles (the muff and who, the block
// and its credit, the return bobble, a fair catch let roll, the dead-ball
// spot) come from the game's generator whatever the display settings, and
// the words told for them.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/stats/GameRecords.h"
#include "narration/PuntNarration.h"
#include "store/RandomDraw.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

// Draws a test scripts to fall on the high side of every chance: no rare
// event happens on them.
constexpr double kNo = 0.99;
// The low end of every chance: the event a draw decides does happen.
constexpr double kYes = 0.0;

// Building an environment costs more than a narration: the fixtures share
// one, and each sets the display settings it plays with.
GameEnvironment& SharedEnvironment() {
  // Built on the first call and kept for the rest of the run. The short setting is put back to 0
  // on each call, so a fixture does not inherit it from the test before; two fixtures alive
  // together would still share it.
  static test::TestEnvironment environment;
  environment.Env().program.setup.record.ShortPlayByPlay = 0;
  return environment.Env();
}

// A punt from spot 70 with Hale to return and Umber kicking, side 2 receiving. Yard lines in the
// tests follow from that spot: a 40-yard punt comes down at 70 - 40 = 30.
struct PuntFixture {
  std::unique_ptr<Game> game = test::MakeFixtureGame();
  GameEnvironment& env = SharedEnvironment();

  PuntFixture() {
    for (int s = 1; s <= 2; ++s) {
      PlaySide& side = game->Side(s);
      for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
        // Full names are written with the last name first, so the part before the comma is kept. A
        // name without a comma, or an empty one, is kept whole.
        const std::string& full = side.players[slot].player.fullName;
        side.lastNames[slot] = full.substr(0, full.find(','));
      }
    }
    game->situation.Quarter = 1;
    game->situation.BallSpot = 70;
    game->offense.OffensivePlayCall = "PUNTDEEP";
    game->result.PlayKind = kPlayKindPunt;
    game->kick.PuntReturnChoice = "RETURN";
    game->kick.PuntReturner = test::FixtureSlot("Hale");
    game->marks.ReturnerName = "Hale";
    game->narration.cast.PunterName = "Umber";
    game->narration.cast.LongSnapperName = "Vance";
  }

  PlaySide& Receiving() { return game->Side(2); }
  const ScriptText& LastLine() const { return game->narration.Text(game->narration.LineCount()); }
  // Changes the shared environment, so it has to come after the fixture's constructor, which sets
  // the full telling again.
  void SetShort(bool on) { env.program.setup.record.ShortPlayByPlay = on ? 1 : 0; }

  // The outcome is only a starting point: the narration may rewrite it in the game, as when "FC"
  // ends as "RD", so tests read the result from `kick` and not from the arguments. The kick goes
  // first because both parts add to the same script.
  void Punt(const std::string& outcome, int distance, int returnYards = 0) {
    game->kick.KickOutcome = outcome;
    game->kick.KickDistance = distance;
    game->kick.KickReturnYards = returnYards;
    DescribePuntKick(*game, env);
    DescribePuntReturn(*game, env);
  }
};

// What the punt driver books after the narration.
struct PuntFacts {
  std::string outcome;
  int distance = 0;
  int returnYards = 0;
  std::string fumble;
  std::string choice;
  int muffed = 0;
  int muffedBy = 0;
  int blocker = 0;
  int tackler = 0;
  // The next value of the game's generator once the narration is over. It matches between two runs
  // when they took the same number of draws, which catches an extra draw that changed no other
  // fact.
  double nextGameDraw = 0;

  // Compares every member, so a fact added here is checked as soon as `PlayPunt` fills it.
  bool operator==(const PuntFacts&) const = default;
};

// Plays one punt from two separate seeds: `gameSeed` settles the facts and `wordSeed` only the
// wording. The caller varies the words and the display and expects equal facts.
PuntFacts PlayPunt(const std::string& outcome, int distance, int returnYards, std::uint64_t gameSeed,
                   std::uint64_t wordSeed, bool shortPlayByPlay, bool instant) {
  PuntFixture f;
  f.SetShort(shortPlayByPlay);
  f.game->modes.InstantMode = instant;
  f.game->narrationDraws = LocalDraws(wordSeed);
  // A ball rolling dead goes with a returner who lets it roll, not with the fixture's "RETURN".
  if (outcome == "RD") f.game->kick.PuntReturnChoice = "LETROLL";
  // Seeded last, so nothing in the setup can shift the draws the narration takes.
  SeedRandom(gameSeed);
  f.Punt(outcome, distance, returnYards);
  const KickState& k = f.game->kick;
  // The values are matched to `PuntFacts` by position, so both must keep the same order. Braces
  // evaluate from left to right, which leaves the extra draw until last.
  return {k.KickOutcome, k.KickDistance, k.KickReturnYards, f.game->result.FumbleState, k.PuntReturnChoice,
          k.PuntMuffed,  k.MuffedBy,     k.BlockedKickBy,   f.game->result.Tackler,     RandomReal()};
}

TEST(PuntNarration, TheSameGameDrawsSettleTheSameFactsInEveryDisplaySetting) {
  struct Case {
    const char* outcome;
    int distance;
    int returnYards;
  };
  // From spot 70 the rolling punt of 75 runs 5 yards past the goal line and has to be pulled back,
  // while the one of 50 stops at the 20.
  const std::vector<Case> cases = {
      {"RET", 42, 8}, {"RET", 45, 35}, {"FC", 40, 0}, {"RD", 50, 0}, {"RD", 75, 0},
      {"BK", -8, 0},  {"OB", 38, 0},   {"TB", 70, 0}, {"F", 0, 0},
  };
  for (const Case& c : cases) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
      // The full telling is the yardstick. The short one keeps its word seed, and the instant one
      // changes the word seed as well.
      const PuntFacts told = PlayPunt(c.outcome, c.distance, c.returnYards, seed, 7, false, false);
      EXPECT_EQ(PlayPunt(c.outcome, c.distance, c.returnYards, seed, 7, true, false), told)
          << c.outcome << " seed " << seed;
      EXPECT_EQ(PlayPunt(c.outcome, c.distance, c.returnYards, seed, 99, false, true), told)
          << c.outcome << " seed " << seed;
    }
  }
}

TEST(PuntNarration, AFairCatchSignalMayTurnIntoABallLetRoll) {
  PuntFixture f;
  // The let-roll draw, then the muff's two.
  const std::array<double, 3> draws = {kYes, kNo, kNo};
  ScopedRandomScript script(draws);
  f.Punt("FC", 40);
  EXPECT_EQ(f.game->kick.PuntReturnChoice, "LETROLL");
  EXPECT_EQ(f.game->kick.KickOutcome, "RD");
  EXPECT_EQ(f.game->result.FumbleState, "N");
  const NarrationScript& s = f.game->narration;
  int letRoll = 0;
  // Keeps the number of the last matching line. 0 means none was found, and at least 2 is needed
  // because the line before it is read.
  for (int n = 1; n <= s.LineCount(); ++n) {
    if (s.Text(n).find("let it roll") != std::string::npos) letRoll = n;
  }
  ASSERT_GE(letRoll, 2);
  // The signal names the returner, and the receiving team's colours start there.
  EXPECT_NE(s.Text(letRoll - 1).find("Hale"), std::string::npos) << s.Text(letRoll - 1);
  EXPECT_EQ(s.Line(letRoll - 1).displayCode, kDefenseColoursCode);
  EXPECT_TRUE(s.Text(s.LineCount()).find("dead at the 30") != std::string::npos) << s.Text(s.LineCount());
}

TEST(PuntNarration, ABallRolledDeadAtTheGoalLineStopsShortOfItAndIsCalled) {
  PuntFixture f;
  // No muff; the ball dies 3 yards short of the goal line.
  const std::array<double, 3> draws = {kNo, kNo, 0.5};
  ScopedRandomScript script(draws);
  f.Punt("RD", 75);
  // 75 yards from spot 70 would cross the goal line, so the distance is cut to 70 - 3 = 67 and the
  // call names the 3.
  EXPECT_EQ(f.game->kick.KickDistance, 67);
  EXPECT_TRUE(f.LastLine().ends_with(" 3!")) << f.LastLine();
  EXPECT_EQ(f.game->marks.KickFieldedLine, f.game->narration.LineCount());
}

TEST(PuntNarration, ABlockedPuntCreditsTheBlockerAndGetsNoKickLine) {
  PuntFixture f;
  const int abbot = test::FixtureSlot("Abbot");
  // No muff; the first blocker round draws slot 1 of formation 1 on a long
  // shot.
  const std::array<double, 8> draws = {kNo, kNo, kYes, kYes, kNo, kYes, kNo, kNo};
  ScopedRandomScript script(draws);
  f.Punt("BK", -8);
  EXPECT_EQ(f.game->kick.BlockedKickBy, abbot);
  EXPECT_EQ(f.game->kick.BlockedKickByName, "Abbot");
  EXPECT_TRUE(f.LastLine().ends_with("blocked by Abbot!")) << f.LastLine();
  // The block is booked twice, in the player's own line and in the side's line for this game, and
  // each must rise by exactly one.
  EXPECT_EQ(f.Receiving().players[abbot].lineStats.kicksBlocked, 1);
  EXPECT_EQ(f.Receiving().gameLineStats[abbot].kicksBlocked, 1);
  const NarrationScript& s = f.game->narration;
  for (int n = 1; n <= s.LineCount(); ++n) {
    // Wordings that belong to a punt that got away. Every line is searched, since one told before
    // the block would contradict it.
    for (const char* kickLine : {"the kick", "boots it", "punts it", "here's the kick", "tipped", ".."})
      EXPECT_EQ(s.Text(n).find(kickLine), std::string::npos) << s.Text(n);
  }
}

TEST(PuntNarration, AMuffedBallLetRollStaysLooseAndTheDrawAlwaysEnds) {
  struct Case {
    const char* name;
    bool onlyHardLinebacker;  // else nobody the ball can hit
  };
  for (const Case c : {Case{"one linebacker of top rating", true}, Case{"nobody to hit", false}}) {
    PuntFixture f;
    PlaySide& receiving = f.Receiving();
    const int kirk = test::FixtureSlot("Kirk");
    // With everybody a "DT" there is nobody the ball can hit; the first case then makes Kirk the
    // one exception.
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) receiving.players[slot].player.defensePosition = "DT";
    if (c.onlyHardLinebacker) {
      receiving.players[kirk].player.defensePosition = "LB";
      receiving.players[kirk].ratings.totalDefenseRating = 15;
    }
    f.game->kick.PuntReturnChoice = "LETROLL";
    // Fixes the game's generator too, so the test repeats itself whatever is drawn beyond the two
    // scripted values.
    SeedRandom(3);
    const std::array<double, 2> draws = {kYes, kYes};
    ScopedRandomScript script(draws);
    f.Punt("RD", 40);
    EXPECT_EQ(f.game->kick.PuntMuffed, 1) << c.name;
    EXPECT_EQ(f.game->result.FumbleState, "Y") << c.name;
    // When nobody can be hit the search still has to end, and the returner is charged with the
    // muff.
    const int expected = c.onlyHardLinebacker ? kirk : f.game->kick.PuntReturner;
    EXPECT_EQ(f.game->kick.MuffedBy, expected) << c.name;
    EXPECT_EQ(f.LastLine(), "it hit " + LastNameOf(receiving, expected) + " in the leg!") << c.name;
  }
}

TEST(PuntNarration, AReturnBobbleEndsInALooseBallAtTheCatch) {
  PuntFixture f;
  SeedRandom(11);
  // No muff; the bobble's first draw.
  const std::array<double, 3> draws = {kNo, kNo, kYes};
  ScopedRandomScript script(draws);
  f.Punt("RET", 44, 12);
  // The 12 return yards asked for are wiped out, because the ball comes loose where it was caught.
  EXPECT_EQ(f.game->kick.KickReturnYards, 0);
  EXPECT_EQ(f.game->result.FumbleState, "Y");
  EXPECT_GE(f.game->result.Tackler, 1);
  const NarrationScript& s = f.game->narration;
  // The bobble is the line before the last, as one more line follows it.
  EXPECT_EQ(s.Text(s.LineCount() - 1), "he bobbles it");
}

TEST(PuntNarration, TheShortPlayByPlayTellsOnlyThePunterKicking) {
  PuntFixture f;
  f.SetShort(true);
  f.game->kick.KickOutcome = "RET";
  f.game->kick.KickDistance = 40;
  // Called without the return's narration, so the single line counted is the kick's own.
  DescribePuntKick(*f.game, f.env);
  EXPECT_EQ(f.game->narration.LineCount(), 1);
  EXPECT_EQ(f.LastLine(), "Umber kicks");
}

}  // namespace
}  // namespace fb
