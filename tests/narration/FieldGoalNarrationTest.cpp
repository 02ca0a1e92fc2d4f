// The field goal told: the miss run back (never in the last minute), the
// blocker credited, the home crowd, and the same facts in every display
// setting.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "narration/FieldGoalNarration.h"
#include "store/RandomDraw.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

// Every roll comes out 1.
constexpr double kLow = 0.0001;

// Unless a test changes it, the play is a missed 50-yard try by side 1 with ten minutes left in
// the second quarter.
struct FieldGoalFixture {
  std::unique_ptr<Game> game = test::MakeFixtureGame();
  test::TestEnvironment environment;

  FieldGoalFixture() {
    for (int s = 1; s <= 2; ++s) {
      PlaySide& side = game->Side(s);
      for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
        const std::string& full = side.players[slot].player.fullName;
        // The last names are filled in because the block test compares the blocker's name with
        // this table.
        side.lastNames[slot] = full.substr(0, full.find(','));
      }
      // Both sides get the same kicker, holder, snapper and returner, so a test may swap offence
      // and defence without setting the roles again.
      side.roles.kicker = test::FixturePlayer("Tully");
      side.roles.holder = test::FixturePlayer("Bascom");
      side.roles.longSnapper = test::FixturePlayer("Vance");
      side.roles.kickReturners[1] = test::FixturePlayer("Odom");
    }
    GameSituation& s = game->situation;
    s.OffenseSide = 1;
    s.DefenseSide = 2;
    s.Quarter = 2;
    s.ClockSeconds = 600;
    game->flow.FieldGoalDistance = 50;
    game->flow.FieldGoalChance = 0.6;
    game->kick.KickResult = "M";
    PlayCast& cast = game->narration.cast;
    cast.KickerName = "Tully";
    cast.HolderName = "Bascom";
    cast.LongSnapperName = "Vance";
    cast.OffenseCoachName = "Coach";
    environment.rules.GoalPostPosition = "ENDLINE";
    environment.rules.RulesYear = 2017;
  }

  ProgramSetupRecord& Setup() { return environment.program->setup.record; }
  PlaySide& Defense() { return game->Side(game->situation.DefenseSide); }
  const NarrationScript& Script() const { return game->narration; }
  // Lines are numbered from 1, so the count is also the number of the last line.
  std::string LastLine() const { return Script().Text(Script().LineCount()).str(); }

  void Kick() { DescribeFieldGoalKick(*game, environment.Env()); }
  // The kick with every draw of the game's generator coming out 1.
  void KickOnLowDraws() {
    // The list is declared before the script that reads from it and is therefore destroyed after
    // it. The script is still in force while Kick runs and ends with this function.
    const std::vector<double> ones(60, kLow);
    ScopedRandomScript script(ones);
    Kick();
  }
};

TEST(FieldGoalNarration, AMissInTheLastMinuteIsNeverRunBack) {
  // On these draws the miss is beyond the kicker's range and may be run back.
  for (const int clock : {600, 60, 59, 0}) {
    SCOPED_TRACE(clock);
    FieldGoalFixture f;
    f.game->situation.Quarter = 4;
    f.game->situation.ClockSeconds = clock;
    // A longest return of 0 keeps this run short of the goal line. The touchdown test uses the
    // same draws with 99 instead.
    f.Defense().players[test::FixturePlayer("Odom")].realSeason.longestKickReturn = 0;
    f.KickOnLowDraws();
    if (clock >= 60) {
      const KickState& kick = f.game->kick;
      ASSERT_EQ(kick.MissedKickReturned, 1);
      EXPECT_EQ(kick.MissedKickCatchSpot, 101);
      // The catch at 101 is one yard deep in the end zone. Running 27 yards leaves 101 - 27 = 74
      // to go, which is the returner's own 26, the spot named in the last line.
      EXPECT_EQ(kick.MissedKickReturnYards, 27);
      EXPECT_FALSE(f.game->situation.TouchdownFlag);
      EXPECT_EQ(f.LastLine(), "he's tackled at the 26");
    } else {
      EXPECT_EQ(f.game->kick.MissedKickReturned, 0);
      // The flag could be 0 while the words still promised a return, so the lines are searched
      // too.
      for (int n = 1; n <= f.Script().LineCount(); ++n) {
        EXPECT_EQ(f.Script().Text(n).find("return it"), std::string::npos) << f.Script().Text(n);
      }
    }
  }

  // Whatever the draws.
  int returned = 0;
  for (std::uint64_t seed = 1; seed <= 300; ++seed) {
    for (const int clock : {59, 600}) {
      FieldGoalFixture f;
      f.game->situation.Quarter = 4;
      f.game->situation.ClockSeconds = clock;
      f.game->flow.FieldGoalDistance = 58;
      SeedRandom(seed);
      f.Kick();
      if (clock == 59) {
        ASSERT_EQ(f.game->kick.MissedKickReturned, 0) << seed;
      }
      // Runs with 59 seconds left have just been held to 0, so the sum counts returns from the
      // 600-second runs alone. It must end above 0, or the ban would have been tested on kicks
      // that never came back.
      returned += f.game->kick.MissedKickReturned;
    }
  }
  EXPECT_GT(returned, 0);
}

TEST(FieldGoalNarration, AReturnAllTheWayIsATouchdownCall) {
  FieldGoalFixture f;
  f.Defense().players[test::FixturePlayer("Odom")].realSeason.longestKickReturn = 99;
  f.KickOnLowDraws();

  const KickState& kick = f.game->kick;
  ASSERT_EQ(kick.MissedKickReturned, 1);
  // A return as long as the catch spot covers the whole way to the other goal line, which is what
  // makes it a touchdown.
  EXPECT_EQ(kick.MissedKickReturnYards, kick.MissedKickCatchSpot);
  EXPECT_TRUE(f.game->situation.TouchdownFlag);
  const NarrationScript& script = f.Script();
  const int n = script.LineCount();
  // The lines are read backwards from the last one, down to n - 4. At least five lines are
  // required, so the lowest number read is 1.
  ASSERT_GE(n, 5);
  EXPECT_EQ(script.Text(n - 4), "Odom will try and return it!");
  EXPECT_EQ(script.Text(n - 3), "has room to run");
  EXPECT_EQ(script.Text(n - 2), "big return!");
  EXPECT_EQ(script.Text(n - 1), "he'll score!");
  EXPECT_EQ(script.Text(n), "Touchdown!");
  // NarrationEventLine1 must point at the line with the touchdown call, which is the last one
  // told.
  EXPECT_EQ(script.NarrationEventLine1, n);
}

TEST(FieldGoalNarration, ABlockIsCreditedToADefenderOnTheField) {
  FieldGoalFixture f;
  f.game->kick.KickResult = "BK";
  // A fixed seed makes the choice of blocker the same on each run; the checks ask only that he is
  // in the lineup, not who he is.
  SeedRandom(7);
  f.Kick();

  const int blocker = f.game->kick.BlockedKickBy;
  ASSERT_NE(blocker, 0);
  const FormationLineup& lineup = f.Defense().defenseLineups[1];
  EXPECT_NE(std::find(lineup.begin(), lineup.end(), blocker), lineup.end());
  EXPECT_EQ(f.game->kick.BlockedKickByName, f.Defense().lastNames[blocker]);
  // The block is entered in two places, the player's own line and the side's game table, and each
  // must show exactly one.
  EXPECT_EQ(f.Defense().players[blocker].lineStats.kicksBlocked, 1);
  EXPECT_EQ(f.Defense().gameLineStats[blocker].kicksBlocked, 1);
  EXPECT_TRUE(f.LastLine().ends_with("blocked by " + f.Defense().lastNames[blocker] + "!"));
  // The home crowd defends.
  EXPECT_EQ(f.Script().Line(f.Script().LineCount()).crowdSound, 60);

  // A defence with nobody in its lineups ends the search all the same.
  FieldGoalFixture empty;
  empty.game->kick.KickResult = "BK";
  // Slot 0 means nobody, so no name can be found however long the search goes on. The call has to
  // return and leave the blocker at 0.
  for (FormationLineup& formation : empty.Defense().defenseLineups) formation.fill(0);
  empty.Kick();
  EXPECT_EQ(empty.game->kick.BlockedKickBy, 0);
}

TEST(FieldGoalNarration, TheHomeCrowdCheersLoudOnlyFromFiftyYards) {
  for (const int distance : {30, 49, 50, 55}) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      FieldGoalFixture f;
      // The home side, 2, is put on offence here, so a good kick is one its crowd cheers.
      f.game->situation.OffenseSide = 2;
      f.game->situation.DefenseSide = 1;
      f.game->kick.KickResult = "G";
      f.game->flow.FieldGoalDistance = distance;
      f.game->narrationDraws = LocalDraws(seed);
      f.Kick();
      const NarrationLine& last = f.Script().Line(f.Script().LineCount());
      // The limit includes 50 itself: 49 yards gets the plain cheer 60, 50 yards the loud one 61.
      ASSERT_EQ(last.crowdSound, distance >= 50 ? 61 : 60) << distance << " " << seed;
      EXPECT_GT(last.crowdVolume, 0.39);
    }
  }
}

struct DecidedFacts {
  int returned, spot, yards, blocker;
  bool touchdown;
  // The next value of the game's generator is kept as a fact of its own. A setting that took one
  // draw more or less would change it, and with it the rest of the game, even if this kick ended
  // the same.
  double nextDraw;
  bool operator==(const DecidedFacts&) const = default;
};

TEST(FieldGoalNarration, TheDisplaySettingsChangeTheWordsOnly) {
  enum Setting { kFull, kShort, kChalkboardAcross, kChalkboardUp };
  for (const std::string result : {"M", "G", "BK", "F"}) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
      std::vector<DecidedFacts> facts;
      std::vector<std::string> lastLines;
      // Each setting gets a new fixture and the generator is seeded again just before the kick, so
      // all four start from the same state.
      for (const Setting setting : {kFull, kShort, kChalkboardAcross, kChalkboardUp}) {
        FieldGoalFixture f;
        f.game->kick.KickResult = result;
        f.game->flow.FieldGoalDistance = 57;
        f.Setup().ShortPlayByPlay = setting == kShort ? 1 : 0;
        // This relies on the order of the enum: both chalkboard settings come last, so comparing
        // with the first of them covers the two.
        f.Setup().ChalkboardOn = setting >= kChalkboardAcross ? 1 : 0;
        f.Setup().FieldOrientation = setting == kChalkboardUp ? 1 : 0;
        SeedRandom(seed);
        f.Kick();
        const KickState& k = f.game->kick;
        // The draw is taken after Kick has returned, so it reads the generator at the point where
        // the narration left it.
        facts.push_back({k.MissedKickReturned, k.MissedKickCatchSpot, k.MissedKickReturnYards, k.BlockedKickBy,
                         f.game->situation.TouchdownFlag, RandomReal()});
        lastLines.push_back(f.LastLine());
        // The short telling must leave out the line about the kick going up, which shows that the
        // setting does change the words.
        if (setting == kShort) {
          for (int n = 1; n <= f.Script().LineCount(); ++n) ASSERT_NE(f.Script().Text(n), "the kick is up");
        }
      }
      // Each setting is measured against the first, the full telling.
      for (std::size_t k = 1; k < facts.size(); ++k) ASSERT_EQ(facts[k], facts[0]) << result << " " << seed;
      // A returned miss is told in every setting, the chalkboard's too.
      if (facts[0].returned == 1) {
        for (const std::string& line : lastLines) {
          EXPECT_TRUE(line.starts_with("he's tackled at the") || line == "Touchdown!") << line;
        }
      }
    }
  }
}

}  // namespace
}  // namespace fb
