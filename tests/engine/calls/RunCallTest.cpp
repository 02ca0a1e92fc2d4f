/*
 * Checks the computer's run call stage by stage: ChooseRunKind picks the word, ShapeRunByCarrier
 * fits word and carrier to each other, and CallRun is run as a whole over many situations. RunCase
 * holds the game, environment and call values that a test adjusts before it calls a stage. Chance
 * is handled in two ways: seeded loops look for results that hold under every seed tried, while
 * CountedDraws fixes the level of the draws and counts them. The last tests cover RunWordChoice,
 * which takes a call word, compares it and writes it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "engine/CallWord.h"
#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/calls/RunCall.h"
#include "engine/calls/RunWordChoice.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

using test::FixtureSlot;

// The fixture offence in formation 1 (two backs, two wide receivers, a
// tight end), first and ten at midfield early in the game.
struct RunCase {
  test::TestEnvironment t;
  std::unique_ptr<Game> game = test::MakeFixtureGame();
  OffenseCallValues call;

  RunCase() {
    game->situation.ClockSeconds = 900;
    game->situation.BallSpot = 50;
    game->offense.InsideRunCall = "DIVE";
    game->offense.OutsideRunCall = "SWEEP";
    game->flow.CoachSituation.DownBand = 1;
    game->flow.CoachSituation.ToGoBand = 1;
    call.RemainingTime = 900;
  }
  // Fills the four run weights for down band 1 and to-go band 1, the bands the constructor sets in
  // CoachSituation. A test that changes those bands has to fill other entries of the plan. Each
  // weight is stored in a byte, so it must lie in 0..255.
  void RunWeights(int draw, int inside, int outside, int trick) {
    const int weights[] = {draw, inside, outside, trick};
    for (int k = 1; k <= 4; ++k)
      game->Side(1).plan.RunPreference[static_cast<std::size_t>(DownBandChoiceIndex(1, 1, k))] =
          static_cast<std::uint8_t>(weights[k - 1]);
  }
  // Shapes the run with every draw at `level`. The environment is rebuilt member by member so that
  // only its draws are replaced; the list is positional and must keep the order of
  // GameEnvironment. It refers to the local draws, so it must not outlive this call.
  void Shape(double level) {
    test::CountedDraws draws({}, level);
    const GameEnvironment& e = t.Env();
    GameEnvironment env{e.program, e.league,   e.rules,  e.era,  e.parks, e.norms,
                        e.host,    e.computer, e.phases, e.snap, draws,   e.tallies};
    ShapeRunByCarrier(*game, env, call);
  }
};

// One run situation and the word it must give. The four weights go to RunWeights in this order,
// and ballSpot counts the yards to the opponent's goal, so 88 is the offence's own 12.
struct KindCase {
  const char* name;
  int draw, inside, outside, trick;
  int quarter, ballSpot, margin, secondsLeft;
  const char* word;
};

class RunKind : public testing::TestWithParam<KindCase> {};

// Each case leaves no room for chance, so every seed must give its word.
TEST_P(RunKind, WordStandsWhateverIsDrawn) {
  const KindCase& k = GetParam();
  RunCase c;
  c.RunWeights(k.draw, k.inside, k.outside, k.trick);
  c.game->situation.Quarter = k.quarter;
  c.game->situation.BallSpot = k.ballSpot;
  c.game->flow.CoachSituation.ScoreMargin = k.margin;
  c.game->flow.CoachSituation.SecondsLeftInGame = k.secondsLeft;
  // The quarter's clock cannot exceed 900 seconds: 901 left in the game gives 900 here, while 250
  // stays 250.
  c.call.RemainingTime = std::min(900, k.secondsLeft);
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    SeedRandom(seed);
    ChooseRunKind(*c.game, c.t.Env(), c.call);
    EXPECT_EQ(c.game->offense.OffensivePlayCall, k.word) << "seed " << seed;
    EXPECT_EQ(c.game->result.PlayKind, kPlayKindRun);
  }
}

// The first four rows put all the weight on the trick run and change only the situation, which
// shows where it is replaced: by the outside word SWEEP near either goal, by the inside word DIVE
// late with a lead. In the last row a lead of 14 with 250 seconds left gives DIVE although only
// the outside run has weight.
INSTANTIATE_TEST_SUITE_P(Cases, RunKind,
                         testing::Values(KindCase{"TrickAtMidfield", 0, 0, 0, 40, 1, 50, 0, 901, "TRICK-RUN"},
                                         KindCase{"TrickInsideTheTen", 0, 0, 0, 40, 1, 8, 0, 901, "SWEEP"},
                                         KindCase{"TrickInsideOwnFifteen", 0, 0, 0, 40, 1, 88, 0, 901, "SWEEP"},
                                         KindCase{"TrickLateWhileAhead", 0, 0, 0, 40, 4, 50, 3, 300, "DIVE"},
                                         KindCase{"InsideOnly", 0, 40, 0, 0, 1, 50, 0, 901, "DIVE"},
                                         KindCase{"DrawEarly", 40, 0, 0, 0, 1, 50, 0, 901, "DRAW"},
                                         KindCase{"DrawProtectingLead", 40, 0, 0, 0, 4, 50, 15, 100, "DIVE"},
                                         KindCase{"AnyRunRunsOutTheClock", 0, 0, 40, 0, 4, 50, 14, 250, "DIVE"}),
                         [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// RunWeights is not called here. Comparing whole sets demands two things at once: no word but the
// inside and outside ones appears, and both turn up within the 40 seeds.
TEST(RunKind, NoWeightsKeepTheFirstWord) {
  RunCase c;
  std::set<std::string> words;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    SeedRandom(seed);
    ChooseRunKind(*c.game, c.t.Env(), c.call);
    words.insert(c.game->offense.OffensivePlayCall);
  }
  EXPECT_EQ(words, (std::set<std::string>{"DIVE", "SWEEP"}));
}

// A carrier and word before shaping, and what must stand afterwards. Only the alignment 2 row
// changes the carrier: Dunmore's DIVE becomes a DRAW by Archer in slot 6.
struct ShapeCase {
  const char* name;
  const char* carrier;
  const char* call;
  int alignment;
  int counterLevel;
  const char* shaped;
  const char* finalCarrier;
  int slot;
  bool counter;
};

class RunShape : public testing::TestWithParam<ShapeCase> {};

// Every draw is 0.5: no one-in-n change of word comes up.
TEST_P(RunShape, CallFitsTheCarrier) {
  const ShapeCase& k = GetParam();
  RunCase c;
  c.game->offense.BallCarrier = FixtureSlot(k.carrier);
  c.game->offense.OffensivePlayCall = k.call;
  c.game->offense.OffenseAlignment = k.alignment;
  // Both options start as true, so the false expected below shows that shaping clears them and
  // does not merely find them unset.
  c.game->offense.PlayActionOption = true;
  c.game->offense.ShotgunOption = true;
  c.game->Side(1).plan.RunCounterLevel[0] = static_cast<std::uint8_t>(k.counterLevel);
  c.Shape(0.5);
  EXPECT_EQ(c.game->offense.OffensivePlayCall, k.shaped);
  EXPECT_EQ(c.game->offense.BallCarrier, FixtureSlot(k.finalCarrier));
  EXPECT_EQ(c.game->matchups.CarrierSlot, k.slot);
  EXPECT_EQ(c.game->offense.RunCounterOption, k.counter);
  EXPECT_FALSE(c.game->offense.PlayActionOption);
  EXPECT_FALSE(c.game->offense.ShotgunOption);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunShape,
    testing::Values(ShapeCase{"QuarterbackOutsideBootleg", "Archer", "SWEEP", 0, 0, "BOOTLEG", "Archer", 6, false},
                    ShapeCase{"QuarterbackTrickBootleg", "Archer", "TRICK-RUN", 0, 0, "BOOTLEG", "Archer", 6, false},
                    ShapeCase{"TightEndTrickEndAround", "Marsh", "TRICK-RUN", 0, 0, "ENDAROUND", "Marsh", 5, false},
                    ShapeCase{"ReceiverTrickEndAround", "Hale", "TRICK-RUN", 0, 0, "ENDAROUND", "Hale", 3, false},
                    ShapeCase{"BackTrickDraw", "Dunmore", "TRICK-RUN", 0, 0, "DRAW", "Dunmore", 1, false},
                    ShapeCase{"TripsLeftQuarterbackDraw", "Dunmore", "DIVE", 2, 0, "DRAW", "Archer", 6, false},
                    ShapeCase{"CounterOnASweep", "Dunmore", "SWEEP", 0, 10, "SWEEP", "Dunmore", 1, true},
                    ShapeCase{"NoCounterOnADive", "Dunmore", "DIVE", 0, 10, "DIVE", "Dunmore", 1, false}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST(CallRun, CarrierStandsInTheLineup) {
  RunCase c;
  c.RunWeights(10, 40, 30, 5);
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    SeedRandom(seed);
    // The remainders sweep downs 1..4, 0..11 yards to go and spots 1..99. Seed 200, for example,
    // gives first down, 8 to go at spot 3.
    c.game->situation.Down = static_cast<int>(seed % 4) + 1;
    c.game->situation.YardsToGo = static_cast<int>(seed % 12);
    c.game->situation.BallSpot = static_cast<int>(seed % 99) + 1;
    CallRun(*c.game, c.t.Env(), c.call);
    const int slot = c.game->matchups.CarrierSlot;
    // These bounds are asserted, not just expected, because the slot indexes the lineup below.
    ASSERT_GE(slot, 1) << "seed " << seed;
    ASSERT_LE(slot, 6) << "seed " << seed;
    EXPECT_EQ(c.game->Side(1).offenseLineups[1][slot], c.game->offense.BallCarrier) << "seed " << seed;
    EXPECT_FALSE(c.game->offense.OffensivePlayCall.empty()) << "seed " << seed;
  }
}

// Only a man who plays as a quarterback or a back split wide can turn a run
// into a trick run; every other man's tests are passed over, their draws
// taken all the same. The draws of the run kind keep their count whoever
// stands in the lineup and whatever is drawn.
TEST(RunKind, TrickRunCandidatesKeepTheDrawCount) {
  // Each row pins the exact number of draws as well as the word, since one draw more or less would
  // shift all later draws of a seeded game. At the high level the split positions change nothing,
  // 47 draws and SWEEP; at 0.01 they turn DRAW after 42 draws into TRICK-RUN after 45.
  struct Case {
    bool splitPositions;
    double level;
    std::size_t taken;
    const char* word;
  };
  for (const Case& k : {Case{false, test::kHigh, 47, "SWEEP"}, Case{false, 0.01, 42, "DRAW"},
                        Case{true, test::kHigh, 47, "SWEEP"}, Case{true, 0.01, 45, "TRICK-RUN"}}) {
    RunCase c;
    // The trick run has weight 0, so a TRICK-RUN can come only from the men given split positions
    // below.
    c.RunWeights(10, 40, 30, 0);
    if (k.splitPositions) {
      c.game->Side(1).players[FixtureSlot("Hale")].player.offensePosition = "QB-WR";
      c.game->Side(1).players[FixtureSlot("Ives")].player.offensePosition = " RB-WR ";
    }
    test::CountedDraws draws({}, k.level);
    const GameEnvironment& e = c.t.Env();
    GameEnvironment env{e.program, e.league,   e.rules,  e.era,  e.parks, e.norms,
                        e.host,    e.computer, e.phases, e.snap, draws,   e.tallies};
    ChooseRunKind(*c.game, env, c.call);
    EXPECT_EQ(draws.Taken(), k.taken) << k.splitPositions << " " << k.level;
    EXPECT_EQ(c.game->offense.OffensivePlayCall, k.word) << k.splitPositions << " " << k.level;
  }
}

// Words the table lacks (from an old file or an older program's message)
// compare by their text, as the call words themselves do.
TEST(RunWordChoice, ComparesAndWritesAsTheCallWordsWould) {
  const CallWord oldWord(std::string("OLDSWEEP"));
  const CallWord otherOld(std::string("OLDTRAP"));
  const CallWord draw("DRAW");
  // Words outside the table share code 0, so comparing codes alone would make OLDSWEEP equal to
  // OLDTRAP. The cases below rest on this.
  ASSERT_EQ(oldWord.Code(), 0);
  ASSERT_EQ(otherOld.Code(), 0);

  struct Case {
    const char* name;
    const CallWord* from;  // the word the choice is set from, or null for "DRAW"_word
    // Held by reference, so the words declared above must outlive the table.
    const CallWord& asked;
    bool same;
  };
  const Case cases[] = {
      {"a word the table lacks matches its own text", &oldWord, oldWord, true},
      {"two words the table lacks differ by their text", &oldWord, otherOld, false},
      {"a known word set from the code matches the known word", nullptr, draw, true},
      {"a known word set from the code matches no word the table lacks", nullptr, oldWord, false},
      {"a known call word matches its word of the code", &draw, draw, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from a different unknown word, so an assignment that left the old text behind would
    // show: the second case would then match OLDTRAP.
    calls::RunWordChoice word(otherOld);
    if (c.from != nullptr) {
      word = *c.from;
    } else {
      word = "DRAW"_word;
    }
    EXPECT_EQ(word.Is(c.asked), c.same);
    // The target already holds another unknown word, which WriteTo must replace in full, text
    // included.
    CallWord written(std::string("LEFTOVER"));
    word.WriteTo(written);
    const CallWord& expected = c.from != nullptr ? *c.from : draw;
    EXPECT_TRUE(written == expected);
    EXPECT_EQ(written.view(), expected.view());
  }
}

// Here the choice is read from and written to the same CallWord, so writing must not destroy the
// text it came from.
TEST(RunWordChoice, WrittenBackToItsOwnWordKeepsIt) {
  CallWord snap(std::string("OLDSWEEP"));
  calls::RunWordChoice word(snap);
  EXPECT_FALSE(word.Is("SWEEP"_word));
  word.WriteTo(snap);
  EXPECT_EQ(snap.view(), "OLDSWEEP");

  // Going through a table word and back to the unknown one must leave no trace of SWEEP; the final
  // step then checks that a table word does replace the text in snap.
  word = "SWEEP"_word;
  word = snap;
  word.WriteTo(snap);
  EXPECT_EQ(snap.view(), "OLDSWEEP");
  word = "SWEEP"_word;
  word.WriteTo(snap);
  EXPECT_TRUE(snap.Is("SWEEP"_word));
}

}  // namespace
}  // namespace fb
