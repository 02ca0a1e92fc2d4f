// The run's narration: the hand-off and run-kind lines, the facts the run
// decides from the game's generator whatever the display, and the missed
// tackle's defender.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Game.h"
#include "narration/PlayPhraseDraw.h"
#include "narration/RunNarration.h"
#include "store/PhraseFile.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/TablePhrases.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

// A run by Dunmore from spot 70, with Moss down as the tackler and both sides carrying the same
// roster. Tests change the game first and then call `Run`, which sets the call, the yards and the
// wording seed itself.
struct RunFixture {
  std::unique_ptr<Game> game = test::MakeFixtureGame();
  test::TestEnvironment te;

  RunFixture() {
    for (int s = 1; s <= 2; ++s) {
      for (std::size_t i = 0; i < test::kFixtureRoster.size(); ++i) {
        const std::string_view full = test::kFixtureRoster[i].fullName;
        // The roster counts from 0 and the slots from 1, hence the + 1. The comma splits the name,
        // last name first. Without a comma both parts would be the whole name, since `npos` + 1
        // wraps round to 0.
        game->Side(s).lastNames[static_cast<int>(i) + 1] = std::string(full.substr(0, full.find(',')));
        game->Side(s).firstNames[static_cast<int>(i) + 1] = std::string(full.substr(full.find(',') + 1));
      }
    }
    game->result.PlayKind = kPlayKindRun;
    game->offense.BallCarrier = test::FixturePlayer("Dunmore");
    game->offense.PlayDirection = "R";
    game->situation.BallSpot = 70;
    game->situation.YardsToGo = 10;
    game->situation.Quarter = 1;
    game->situation.ClockSeconds = 900;
    game->result.Tackler = test::FixturePlayer("Moss");
    game->narration.cast.TacklerName = "Moss";
    game->narration.cast.LinemanName = "Vance";
    game->narration.cast.FirstBackName = "Dunmore";
  }

  // Replaces the wording generator, so a seed set earlier matters only for what was drawn before
  // this call.
  void Run(const std::string& call, int yards, std::uint64_t wordSeed = 1) {
    game->offense.OffensivePlayCall = call;
    game->result.PlayYards = yards;
    // A gain that covers the whole distance to the goal is a touchdown: 80 yards from spot 80 sets
    // the flag, 12 from spot 70 does not.
    game->situation.TouchdownFlag = yards >= game->situation.BallSpot;
    game->narrationDraws = LocalDraws(wordSeed);
    DescribeRunPlay(*game, te.Env());
  }

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (int n = 1; n <= game->narration.LineCount(); ++n) lines.push_back(game->narration.Text(n).str());
    return lines;
  }
};

// Every draw of the game's generator at its top: no one-in-n event, and the
// run is told at the line.
std::vector<double> HighDraws(std::size_t count = 400) { return std::vector<double>(count, test::kHigh); }

TEST(RunNarration, DrawnEarholedIsToldBroughtDownInTheStuffedRunTackle) {
  PhraseTable table;
  // Every variant of phrase 1 gets the same words, so "earholed by" is what phrase 1 draws
  // whichever variant comes up.
  for (int v = 1; v <= kPhraseVariants; ++v) table.Variant(1, v) = "earholed by";
  bool toldPhraseOne = false;
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    RunFixture f;
    f.game->narrationDraws = LocalDraws(seed);
    DrawPlayPhrases(*f.game, table);
    const std::vector<double> draws = HighDraws();
    ScopedRandomScript script(draws);
    // The wording seed differs from the one that drew the phrases, so the two sets of draws do not
    // run in step.
    f.Run("DIVE", 0, seed * 7919);
    // The tackle must have been told during the run itself; otherwise the lines below would have
    // no tackle wording to check.
    ASSERT_EQ(f.game->narration.cast.TackleNarrated, 1);
    for (const std::string& line : f.Lines()) {
      ASSERT_EQ(line.find("earholed"), std::string::npos) << line;
      if (line == "brought down by Moss") toldPhraseOne = true;
    }
  }
  // The absence of "earholed" proves little if phrase 1 is never used. At least one seed must show
  // its replacement.
  EXPECT_TRUE(toldPhraseOne);
}

TEST(RunNarration, HandOffStageLinesAndHowTheStageEnds) {
  struct Case {
    std::string call;
    int yards;
    std::vector<std::string> lines;
    int handoffLine;
  };
  // `handoffLine` is the number of the line on which the hand-off stage ends: 2 after two lines, 3
  // for the double reverse with its extra exchange. The kneel has no hand-off and leaves 0.
  const std::vector<Case> cases = {
      {"QBPITCH", 4, {"Archer on the option", "pitchs to Dunmore"}, 2},
      {"BOOTLEG", 4, {"Archer fakes the hand off", "Bootleg!"}, 2},
      {"DOUBLEREV", 4, {"Archer hands to Dunmore", "reverse to Ealing", "reverses to Dunmore!"}, 3},
      {"QBKNEEL", -1, {"Archer kneels down"}, 0},
  };
  for (const Case& c : cases) {
    RunFixture f;
    f.game->narration.cast.SecondHandlerName = "Ealing";
    f.game->situation.Quarter = 2;
    f.game->situation.ClockSeconds = 100;
    const std::vector<double> draws = HighDraws();
    ScopedRandomScript script(draws);
    f.Run(c.call, c.yards);
    const std::vector<std::string> lines = f.Lines();
    // The run goes on to tell more after this stage, so only the opening lines are compared and
    // the script may be longer.
    ASSERT_GE(lines.size(), c.lines.size()) << c.call;
    for (std::size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(lines[i], c.lines[i]) << c.call;
    EXPECT_EQ(f.game->marks.RunHandoffLine, c.handoffLine) << c.call;
  }
}

// Calls the snap sets itself (a busted play, either kind) or that only a
// trick play carries are told by their own lines, whatever the wording draws.
TEST(RunNarration, BustedAndTrickRunsAreToldAsTheirOwnCall) {
  const std::vector<std::string> busted = {"busted play!", "mix up in the backfield"};
  const std::vector<std::string> statue = {"Archer fades back to pass"};
  struct Case {
    std::string call;
    // A reference to one of the two lists above, which have to outlive the cases.
    const std::vector<std::string>& told;
    bool expected;
  };
  // The plain "DIVE" is the control for both lists: under the same seeds and game draws it must
  // tell none of these lines.
  const std::vector<Case> cases = {
      {"BUSTED", busted, true}, {"BUSTEDL", busted, true}, {"DIVE", busted, false},
      {"STATUE", statue, true}, {"DIVE", statue, false},
  };
  for (const Case& c : cases) {
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
      RunFixture f;
      const std::vector<double> draws = HighDraws();
      ScopedRandomScript script(draws);
      f.Run(c.call, 4, seed);
      const std::vector<std::string> lines = f.Lines();
      // True as soon as one whole line equals one of the listed wordings; a line that merely
      // contains one does not count.
      const bool told = std::find_first_of(lines.begin(), lines.end(), c.told.begin(), c.told.end()) != lines.end();
      EXPECT_EQ(told, c.expected) << c.call << " " << seed;
    }
  }
}

TEST(RunNarration, FumbledQuickPitchStopsWithoutDecidingTheRun) {
  RunFixture f;
  f.game->result.FumbledPitch = true;
  SeedRandom(77);
  // Looks ahead at the first value this seed gives, then the generator is seeded again. If that
  // same value comes out after the run, the run took no draw from the game.
  const double next = RandomReal();
  SeedRandom(77);
  f.Run("QUICK", -3);
  ASSERT_EQ(f.game->narration.LineCount(), 1);
  EXPECT_TRUE(f.game->narration.Text(1).ends_with("pitch to Dunmore") ||
              f.game->narration.Text(1).ends_with("toss to Dunmore"));
  // 0 shows that the hand-off stage never finished, so later narration finds no hand-off line to
  // go by.
  EXPECT_EQ(f.game->marks.RunHandoffLine, 0);
  EXPECT_EQ(RandomReal(), next);
}

TEST(RunNarration, RollOutPhraseAgainstThePlayDirectionIsToldAsTheRollOut) {
  // The first two phrases name the side opposite to the play's direction and give way to the
  // roll-out wording for the true side. The third agrees with the direction and is kept, with the
  // runner's name in front.
  for (const auto& [direction, phrase, told] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"R", "sprints left", "he rolls right"},
           {"L", "rolls out right", "he rolls left"},
           {"R", "sprints right", "Dunmore sprints right"}}) {
    RunFixture f;
    f.game->offense.OptionPlayFlag3 = 1;
    f.game->offense.PlayDirection = direction;
    test::TablePhrases phrases;
    phrases.Draw(*f.game, 68, phrase);
    // A fumbled pitch ends the narration early, before the run is decided, so no game draws need
    // to be scripted here.
    f.game->result.FumbledPitch = true;
    f.Run("QUICK", -1);
    EXPECT_EQ(f.game->narration.Text(1), told);
  }
}

TEST(RunNarration, KickSnapRunNamesTheRunnerOfTheCall) {
  for (const auto& [call, runner] : std::vector<std::pair<std::string, std::string>>{{"BADSNAP-HOLDERRUN", "Holder"},
                                                                                     {"BADSNAP-KICKERRUN", "Kicker"}}) {
    RunFixture f;
    f.game->narration.cast.HolderName = "Holder";
    f.game->narration.cast.KickerName = "Kicker";
    f.game->narration.cast.LongSnapperName = "Snapper";
    f.game->flow.FieldGoalDistance = 38;
    const std::vector<double> draws = HighDraws();
    ScopedRandomScript script(draws);
    f.Run(call, -2);
    const std::vector<std::string> lines = f.Lines();
    // Covers the three fixed lines read by index and at least one more for the runner.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_TRUE(lines[0].starts_with("38 ")) << lines[0];
    EXPECT_EQ(lines[1], "Holder to hold");
    EXPECT_EQ(lines[2], "bad snap from Snapper!");
    // Searched for and not indexed, because only the presence of the line matters and not its
    // place.
    EXPECT_NE(std::find(lines.begin(), lines.end(), runner + " is running with it!"), lines.end()) << call;
  }
}

// The facts a run leaves for the engine and the later lines.
struct RunFacts {
  int missedCount;
  // Entries count from 1, as `MissedTackleCount` does, which is why there is one place more than
  // the formation has slots.
  std::array<int, kFormationSlotCount + 1> missed;
  bool hole;
  int scoreCall;
  int cutOutside;
  int bounced;
  // Differs when two runs took a different number of game draws, even if every other fact agrees.
  double nextGameDraw;

  bool operator==(const RunFacts&) const = default;
};

// Takes a draw from the game's generator, so call it once for each run and only after it: a second
// call on the same game would not compare equal to the first.
RunFacts Facts(const Game& game) {
  return {game.marks.MissedTackleCount,
          game.marks.MissedTacklers,
          game.marks.BigHoleCalled,
          game.marks.ScoreCallTold,
          game.marks.CutOutsideFlag,
          game.statMarks.RunnerBobble,
          RandomReal()};
}

TEST(RunNarration, ShortPlayByPlayAndAFullerScriptChangeWordsOnly) {
  struct Case {
    std::string call;
    int spot;
    int yards;
  };
  // The sweep and the trap cover the whole distance and score, while the others stop short, so
  // both endings are compared.
  const std::vector<Case> cases = {
      {"DIVE", 70, 12}, {"SWEEP", 80, 80}, {"OFFTACKLE", 75, 35}, {"PITCH", 60, 24}, {"TRAP", 40, 40}};
  int withMisses = 0;
  int shortened = 0;
  for (const Case& c : cases) {
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
      std::vector<RunFacts> facts;
      // Setting 0 is the full telling, 1 the short one and 2 the full one after a long script.
      // Each gets a new game.
      for (int setting = 0; setting < 3; ++setting) {
        RunFixture f;
        // The sides are swapped from the usual ones, so the defenders come from side 1.
        f.game->situation.OffenseSide = 2;
        f.game->situation.DefenseSide = 1;
        f.game->situation.BallSpot = c.spot;
        f.te.Env().program.setup.record.ShortPlayByPlay = setting == 1 ? 1 : 0;
        // A script already long from the pre-snap lines calls no yard line.
        if (setting == 2) {
          for (int n = 0; n < 12; ++n) f.game->narration.Append("pre-snap");
        }
        // Seeded just before the run, so the three settings start from the same game draws
        // whatever their setup did.
        SeedRandom(seed);
        // The wording seed differs for each setting: game seed 5 runs with 5, 1005 and 2005. The
        // facts therefore have to agree even though the words were drawn differently.
        f.Run(c.call, c.yards, seed + static_cast<std::uint64_t>(setting) * 1000);
        facts.push_back(Facts(*f.game));
        if (setting == 1) {
          // The short telling may add one line at most after the hand-off.
          EXPECT_LE(f.game->narration.LineCount(), f.game->marks.RunHandoffLine + 1) << c.call;
          // Counts short tellings in which a tackle was missed all the same, which shows the
          // misses are decided even when hardly anything is told.
          if (f.game->marks.MissedTackleCount > 0) ++shortened;
        }
      }
      EXPECT_EQ(facts[0], facts[1]) << c.call << " seed " << seed;
      EXPECT_EQ(facts[0], facts[2]) << c.call << " seed " << seed;
      if (facts[0].missedCount > 0) ++withMisses;
    }
  }
  // The cases reach the decided facts at all.
  EXPECT_GT(withMisses, 0);
  EXPECT_GT(shortened, 0);
}

TEST(RunNarration, MissedTackleNeverRepeatsTheLastDefenderNorTheTackler) {
  for (std::uint64_t seed = 1; seed <= 50; ++seed) {
    RunFixture f;
    f.game->result.PlayYards = 25;
    f.game->narrationDraws = LocalDraws(seed);
    SeedRandom(seed);
    // Called directly and not through `Run`, so the misses follow one another in one play and each
    // has the last one to avoid.
    for (int n = 0; n < 8; ++n) DescribeMissedTackle(*f.game, f.te.Env());
    const PlayMarks& m = f.game->marks;
    // All eight calls must find a defender; a search that gave up would leave the count lower and
    // the loop below with less to check.
    ASSERT_EQ(m.MissedTackleCount, 8);
    for (int k = 1; k <= m.MissedTackleCount; ++k) {
      const int defender = m.MissedTacklers[static_cast<std::size_t>(k)];
      EXPECT_NE(defender, 0);
      EXPECT_NE(defender, f.game->result.Tackler);
      // Only neighbours are compared: a defender may miss again once somebody else has missed in
      // between. The first entry has none before it.
      if (k > 1) {
        EXPECT_NE(defender, m.MissedTacklers[static_cast<std::size_t>(k - 1)]);
      }
    }
    // The line and the name both belong to the latest miss, so the name must stand in that very
    // line.
    EXPECT_NE(f.game->narration.Text(m.MissedTackleLine).find(m.FirstContactName), std::string::npos);
  }
}

TEST(RunNarration, NoMissedTackleAfterTheGoneCallOrWhenNobodyQualifies) {
  RunFixture f;
  // Once the score has been called there is no defender left to beat, so the call must neither
  // book a miss nor add a line.
  f.game->marks.ScoreCallTold = 1;
  DescribeMissedTackle(*f.game, f.te.Env());
  EXPECT_EQ(f.game->marks.MissedTackleCount, 0);
  EXPECT_EQ(f.game->narration.LineCount(), 0);

  // Every place of the defence holds the tackler: the search gives up.
  RunFixture g;
  // Moss is the fixture's tackler, who may not be the one to miss, so every candidate is ruled
  // out. The search has to end by itself and book nothing.
  for (int slot = 1; slot <= kFormationSlotCount; ++slot)
    g.game->Side(2).defenseLineups[1][slot] = test::FixturePlayer("Moss");
  SeedRandom(5);
  DescribeMissedTackle(*g.game, g.te.Env());
  EXPECT_EQ(g.game->marks.MissedTackleCount, 0);
}

}  // namespace
}  // namespace fb
