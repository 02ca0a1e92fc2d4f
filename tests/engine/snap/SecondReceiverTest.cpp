// The passer's second look after a covered first target.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/PlayLog.h"
#include "engine/snap/SecondReceiver.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

using test::kHigh;
using test::RollOf;

struct SecondLookFixture {
  SecondLookFixture() : game(test::MakeFixtureGame()) {
    for (int slot = 1; slot <= static_cast<int>(test::kFixtureRoster.size()); ++slot) {
      const std::string full(test::kFixtureRoster[static_cast<std::size_t>(slot - 1)].fullName);
      game->Side(1).lastNames[slot] = full.substr(0, full.find(',')) + "   ";
    }
    Game& g = *game;
    g.offense.OffenseFormation = 1;
    g.offense.EffectiveOffenseFormation = 1;
    g.offense.OffensivePlayCall = "SHORT";
    g.snap.Passer = At(6);
    g.situation.DriveGridRowCount = 1;
    g.log.Row(1).SetColumn(DriveGridColumn::OffenseCode, "S-Slant");
  }

  int At(int slot) const { return game->Side(1).offenseLineups[1][slot]; }

  // Leaves no receiver worth a throw: every route of the combo runs deep.
  void ExcludeAll() {
    game->offense.ComboPassCall = 1;
    for (int k = 1; k <= 5; ++k) game->offense.ComboDepths[k] = 2;
  }

  // Chooses with `script` first and then top draws; returns the draws taken.
  std::size_t Choose(std::vector<double> script = {}) {
    test::CountedDraws draws(std::move(script), kHigh);
    const GameEnvironment& e = environment.Env();
    GameEnvironment env{e.program, e.league,   e.rules,  e.era,  e.parks, e.norms,
                        e.host,    e.computer, e.phases, e.snap, draws,   e.tallies};
    ChooseSecondReceiver(*game, env);
    return draws.Taken();
  }

  // The draws taken before the odd-pass draw of a choice with nobody open.
  std::size_t DrawsBeforeOddPass() {
    SecondLookFixture probe;
    probe.ExcludeAll();
    probe.game->offense.BallCarrier = game->offense.BallCarrier;
    probe.game->snap.Passer = game->snap.Passer;
    return probe.Choose() - 2;
  }

  test::TestEnvironment environment;
  std::unique_ptr<Game> game;
};

TEST(SecondReceiver, WithNobodyOpenTheFirstBackIsTheTarget) {
  struct Case {
    int firstTargetSlot;
    int passerSlot;
    int expectedSlot;
  };
  for (const Case c : {Case{1, 6, 2}, Case{3, 6, 1}, Case{3, 1, 5}}) {
    SecondLookFixture f;
    f.ExcludeAll();
    f.game->offense.BallCarrier = f.At(c.firstTargetSlot);
    f.game->snap.Passer = f.At(c.passerSlot);
    f.Choose();
    const Game& g = *f.game;
    EXPECT_EQ(g.offense.BallCarrier, f.At(c.expectedSlot)) << c.firstTargetSlot << "/" << c.passerSlot;
    EXPECT_EQ(g.offense.OffensivePlayCall, "SECONDARY");
    const std::string last(g.Side(1).lastNames[f.At(c.expectedSlot)]);
    EXPECT_EQ(g.narration.cast.CarrierName, last.substr(0, last.find(' ')));
    EXPECT_EQ(g.log.DriveGridRows[1].Column(DriveGridColumn::OffenseCode).substr(0, 11), "S-Slant/sec");
  }
}

TEST(SecondReceiver, QuarterbackSlotIsNeverDrawn) {
  // Under alignment 7 the quarterback weighs 500 and the first back 1, yet
  // the draw runs over the five skill slots only.
  SecondLookFixture f;
  f.ExcludeAll();
  f.game->offense.ComboDepths[1] = 0;
  f.game->offense.OffenseAlignment = 7;
  f.game->offense.BallCarrier = f.At(2);
  f.Choose();
  EXPECT_EQ(f.game->offense.BallCarrier, f.At(1));
}

TEST(SecondReceiver, AnOddPassGoesToALinemanOrTheQuarterback) {
  SecondLookFixture f;
  f.ExcludeAll();
  f.game->offense.BallCarrier = f.At(3);
  std::vector<double> script(f.DrawsBeforeOddPass(), kHigh);
  script.push_back(RollOf(1, 1500));
  script.push_back(RollOf(3, 6));
  f.Choose(script);
  EXPECT_EQ(f.game->offense.OffensivePlayCall, "ODDPASS");
  EXPECT_EQ(f.game->offense.BallCarrier, f.At(8));
  EXPECT_EQ(f.game->narration.cast.CarrierName, "Stroud");
}

TEST(SecondReceiver, PressureFollowsThePassersSackShare) {
  struct Case {
    int sacked;
    int draw;
    bool hurried;
  };
  // No sacks still leaves a 10 per cent pressure; a sack every 3.3 throws
  // is held at 60.
  for (const Case c : {Case{0, 10, true}, Case{0, 11, false}, Case{30, 60, true}, Case{30, 61, false}}) {
    SecondLookFixture f;
    f.ExcludeAll();
    f.game->offense.BallCarrier = f.At(3);
    PlayerStatLine& line = f.game->Side(1).players[f.At(6)].realSeason;
    line.passAttempts = 100;
    line.timesSacked = static_cast<std::uint8_t>(c.sacked);
    std::vector<double> script(f.DrawsBeforeOddPass(), kHigh);
    script.push_back(kHigh);
    script.push_back(RollOf(c.draw, 100));
    f.Choose(script);
    EXPECT_EQ(f.game->result.PasserHurried, c.hurried) << c.sacked << " " << c.draw;
  }
}

}  // namespace
}  // namespace fb
