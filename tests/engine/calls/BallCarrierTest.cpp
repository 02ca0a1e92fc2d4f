#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/calls/BallCarrier.h"
#include "engine/calls/OffensePositions.h"
#include "store/PositionCodes.h"
#include "store/PositionWord.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

using test::FixturePlayer;
using test::FixtureSlot;
using namespace std::string_view_literals;

// The fixture offence in formation 1: Dunmore and Ealing at the backs'
// places, Hale and Ives wide, Marsh at tight end, Archer at quarterback.
struct CarrierCase {
  test::TestEnvironment t;
  std::unique_ptr<Game> game = test::MakeFixtureGame();

  CarrierCase() {
    game->situation.ClockSeconds = 900;
    game->offense.InsideRunCall = "DIVE";
    game->offense.OutsideRunCall = "SWEEP";
    game->offense.OffensivePlayCall = "DIVE";
  }
  PlaySide& Off() { return game->Side(1); }
  void NoRushes(const char* lastName) { Off().players[FixtureSlot(lastName)].realSeason.rushingAttempts = 0; }
  void OnlyRunner(const char* lastName) {
    for (const char* name : {"Dunmore", "Ealing", "Hale", "Ives", "Marsh", "Archer"})
      if (std::string(name) != lastName) NoRushes(name);
  }
  // Every draw the choice takes is `level`; the count of draws it took.
  std::size_t Choose(double level) {
    test::CountedDraws draws({}, level);
    const GameEnvironment& e = t.Env();
    GameEnvironment env{e.program, e.league,   e.rules,  e.era,  e.parks, e.norms,
                        e.host,    e.computer, e.phases, e.snap, draws,   e.tallies};
    ChooseRunBallCarrier(*game, env);
    return draws.Taken();
  }
};

TEST(BallCarrier, SplitWideOnlyRunnerEndsWithQuarterbackSweep) {
  // Whatever is drawn, the first back is the only man with a weight, and he
  // stands split wide: the choice is made again and again until the
  // quarterback takes a sweep.
  for (const double level : {0.05, 0.5, 0.95}) {
    CarrierCase c;
    c.OnlyRunner("Dunmore");
    c.game->offense.RbWideFlags[1] = 1;
    c.game->offense.RbWidePlayers[1] = FixturePlayer("Dunmore");
    c.Choose(level);
    EXPECT_EQ(c.game->offense.BallCarrier, FixtureSlot("Archer")) << level;
    EXPECT_EQ(c.game->offense.OffensivePlayCall, "SWEEP") << level;
    EXPECT_EQ(c.game->matchups.CarrierSlot, 6) << level;
    EXPECT_EQ(c.game->narration.cast.CarrierPositionWord, "QB") << level;
  }
}

TEST(BallCarrier, FirstBackInTheBackfieldCarries) {
  CarrierCase c;
  c.OnlyRunner("Dunmore");
  c.Choose(0.5);
  EXPECT_EQ(c.game->offense.BallCarrier, FixtureSlot("Dunmore"));
  EXPECT_EQ(c.game->offense.OffensivePlayCall, "DIVE");
  EXPECT_EQ(c.game->matchups.CarrierSlot, 1);
  EXPECT_EQ(c.game->narration.cast.CarrierPositionWord, "RB");
}

// A quarterback who ends up with the ball keeps the call only on the one
// draw in ten that leaves it; otherwise he sweeps, or bootlegs on a ten. His
// draw (nobody else has run this season) and his sneak stand whatever is
// drawn.
struct QuarterbackCallCase {
  const char* name;
  int yardsToGo;
  bool quarterbackRuns;  // false: nobody has a run this season
  double level;
  const char* call;
};

class QuarterbackCarrier : public testing::TestWithParam<QuarterbackCallCase> {};

TEST_P(QuarterbackCarrier, CallFollowsTheCarrier) {
  const QuarterbackCallCase& k = GetParam();
  CarrierCase c;
  c.OnlyRunner(k.quarterbackRuns ? "Archer" : "");
  c.game->situation.Down = 4;
  c.game->situation.YardsToGo = k.yardsToGo;
  c.Choose(k.level);
  EXPECT_EQ(c.game->offense.BallCarrier, FixtureSlot("Archer"));
  EXPECT_EQ(c.game->matchups.CarrierSlot, 6);
  EXPECT_EQ(c.game->offense.OffensivePlayCall, k.call);
}

INSTANTIATE_TEST_SUITE_P(Cases, QuarterbackCarrier,
                         testing::Values(QuarterbackCallCase{"NoRushesDraw", 10, false, 0.05, "DRAW"},
                                         QuarterbackCallCase{"NoRushesDrawOnASweepDraw", 10, false, 0.5, "DRAW"},
                                         QuarterbackCallCase{"NoRushesDrawOnABootlegDraw", 10, false, 0.95, "DRAW"},
                                         QuarterbackCallCase{"FourthAndZeroSneak", 0, true, 0.05, "QBSNEAK"},
                                         QuarterbackCallCase{"FourthAndZeroSneakOnASweepDraw", 0, true, 0.5, "QBSNEAK"},
                                         QuarterbackCallCase{"RunnerKeepsTheCall", 10, true, 0.05, "DIVE"},
                                         QuarterbackCallCase{"RunnerSweeps", 10, true, 0.5, "SWEEP"},
                                         QuarterbackCallCase{"RunnerBootlegs", 10, true, 0.95, "BOOTLEG"}),
                         [](const testing::TestParamInfo<QuarterbackCallCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(BallCarrier, ReceiversNeverCarryInABlowout) {
  // On a trick run the receivers, with carries of their own, outweigh the
  // backs a hundredfold; a blowout takes them out of it all the same.
  CarrierCase c;
  for (const char* name : {"Hale", "Ives", "Marsh"}) {
    PlayerBlock& b = c.Off().players[FixtureSlot(name)];
    b.realSeason.rushingAttempts = 80;
    b.ratings.runTargets = {80, 12};
  }
  c.Off().plan.RunPreference[static_cast<std::size_t>(DownBandChoiceIndex(1, 1, 4))] = 50;
  const auto receiverCarries = [&c](bool blowout) {
    c.game->flow.CoachSituation.BlowoutMode = blowout;
    int receiverRuns = 0;
    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
      SeedRandom(seed);
      c.game->offense.OffensivePlayCall = "TRICK-RUN";
      ChooseRunBallCarrier(*c.game, c.t.Env());
      const int slot = c.game->matchups.CarrierSlot;
      if (slot >= 3 && slot <= 5) ++receiverRuns;
    }
    return receiverRuns;
  };
  EXPECT_GT(receiverCarries(false), 50);
  EXPECT_EQ(receiverCarries(true), 0);
}

// A man without a carry this season ends with no weight whatever his tests
// find, and his weight passes over their draws: the choice still takes as
// many as it would have weighed him with, in a blowout or not, on a draw, a
// plain run or a trick run.
struct CarrierDrawCountCase {
  const char* call;
  bool blowout;
  double level;
  std::size_t taken;
};

TEST(BallCarrier, MenWithoutCarriesKeepTheDrawCount) {
  for (const CarrierDrawCountCase& k : {CarrierDrawCountCase{"DIVE", false, 0.5, 101},
                                        CarrierDrawCountCase{"DIVE", true, 0.5, 113},
                                        CarrierDrawCountCase{"DRAW", false, 0.3, 101},
                                        CarrierDrawCountCase{"DRAW", true, 0.7, 113},
                                        CarrierDrawCountCase{"TRICK-RUN", false, 0.5, 100},
                                        CarrierDrawCountCase{"TRICK-RUN", true, 0.9, 112}}) {
    CarrierCase c;
    c.NoRushes("Ealing");
    c.NoRushes("Ives");
    c.NoRushes("Marsh");
    c.game->flow.CoachSituation.BlowoutMode = k.blowout;
    c.game->offense.OffensivePlayCall = k.call;
    EXPECT_EQ(c.Choose(k.level), k.taken) << k.call << " " << k.blowout;
  }
}

// A receiver's weight ends at 0, whatever his tests find, on a draw, on an
// inside run and where the plan gives trick runs no weight; it passes over
// their draws, and takes as many as it would have weighed him with: one
// more for a man listed as a back and a receiver whose carries reach his
// bar. Where the call leaves receivers in, they are weighed as before.
struct ReceiverDrawCountCase {
  const char* call;
  bool blowout;
  bool trickRuns;
  bool backAndReceiver;
  double level;
  std::size_t taken;
};

TEST(BallCarrier, ReceiversLeftOutKeepTheDrawCount) {
  for (const ReceiverDrawCountCase& k : {ReceiverDrawCountCase{"DIVE", false, true, false, 0.5, 101},
                                         ReceiverDrawCountCase{"DIVE", true, true, true, 0.5, 114},
                                         ReceiverDrawCountCase{"DRAW", false, true, true, 0.3, 102},
                                         ReceiverDrawCountCase{"DRAW", true, true, false, 0.7, 113},
                                         ReceiverDrawCountCase{"SWEEP", false, false, true, 0.4, 102},
                                         ReceiverDrawCountCase{"SWEEP", true, false, false, 0.6, 113},
                                         ReceiverDrawCountCase{"SWEEP", false, true, true, 0.4, 102},
                                         ReceiverDrawCountCase{"TRICK-RUN", false, true, true, 0.5, 101},
                                         ReceiverDrawCountCase{"TRICK-RUN", true, false, true, 0.5, 113}}) {
    CarrierCase c;
    for (const char* name : {"Hale", "Ives", "Marsh"}) {
      PlayerBlock& b = c.Off().players[FixtureSlot(name)];
      b.realSeason.rushingAttempts = 30;
      b.ratings.runTargets = {30, 3};
    }
    if (k.backAndReceiver) c.Off().players[FixtureSlot("Ives")].player.offensePosition = "RB-WR";
    c.Off().plan.RunPreference[static_cast<std::size_t>(DownBandChoiceIndex(1, 1, 4))] = k.trickRuns ? 50 : 0;
    c.game->flow.CoachSituation.DownBand = 1;
    c.game->flow.CoachSituation.ToGoBand = 1;
    c.game->flow.CoachSituation.BlowoutMode = k.blowout;
    c.game->offense.OffensivePlayCall = k.call;
    EXPECT_EQ(c.Choose(k.level), k.taken) << k.call << " " << k.blowout << " " << k.trickRuns << " " << k.backAndReceiver;
  }
}

// The packed test gives the trimmed text's answer, whether the side packed
// the man's position for the game or still reads his text: blanks around the
// word, a text one letter short or long, one longer than a word, and a text
// whose packed word alone matches but whose length does not.
TEST(OffensePositions, TwoWayPositionsReadAsTheirTrimmedTexts) {
  const std::string withNul("RB-WR\0", 6);
  for (const std::string& text : {std::string("RB-WR"), std::string(" RB-WR  "), std::string("QB-WR"),
                                 std::string("QB-WR "), std::string("RB-W"), std::string("RB-WRX"),
                                 std::string("RB-WR-QB-WR"), std::string(""), std::string("RB"), withNul}) {
    for (const bool coded : {true, false}) {
      SCOPED_TRACE(testing::Message() << "'" << text << "' size " << text.size() << " coded " << coded);
      std::unique_ptr<Game> game = test::MakeFixtureGame();
      PlaySide& side = game->Side(1);
      const int player = side.offenseLineups[1][1];
      ASSERT_NE(player, 0);
      // A side that packed none keeps a stale word, which must not be read.
      side.players[player].player.offensePosition = coded ? text : "QB-WR";
      CodePlayerPositions(side);
      side.players[player].player.offensePosition = text;
      if (!coded) side.positionCodes[player].coded = false;
      const std::string_view trimmed = position_word::TrimStoredBlanks(text);
      const PackedPosition position = calls::OffensePositionOf(side, player);
      EXPECT_EQ(calls::kRunningBackReceiver.Of(position), trimmed == "RB-WR"sv);
      EXPECT_EQ(calls::kQuarterbackReceiver.Of(position), trimmed == "QB-WR"sv);
    }
  }
}

}  // namespace
}  // namespace fb
