// Passes not caught: the interference plea's chance, the strip on the throw
// that turns a batted pass into a hurry, the throw-away and end-zone flags,
// the near interception that makes a bad pass, the predictable-routes remark
// once a game, and the facts decided whatever the play-by-play setting.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "narration/IncompletionLines.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"
#include "support/PassStory.h"

namespace fb {
namespace {

using test::kHigh;
using test::PassStory;
using test::RollOf;
using test::Script;

TEST(IncompletionLines, ThePleaChanceFollowsTheCoverMansTendency) {
  struct Case {
    std::string tendency;
    std::string league;
    int passRush;
    int seasonYear;
    int passDefense;
    int pressDraw;
    int chance;
  };
  const std::vector<Case> cases = {
      {"-", "P", 0, 1985, 6, 1, 45},  // more fouls than most
      {"-", "D", 0, 1985, 6, 1, 30},  // a Draft League side's
      {"-", "P", 5, 1985, 6, 5, 60},  // and a pass rusher who presses
      {"+", "P", 5, 1985, 6, 1, 7},   // fewer fouls
      {"", "P", 0, 1985, 9, 1, 24},   // before 2012: 25 + 3 - 9 / 2, halves to even
      {"", "P", 0, 2015, 9, 1, 25},   // a season with the tendency known
  };
  for (const Case& c : cases) {
    for (const int margin : {0, 1}) {
      PassStory s;
      PlayerBlock& cover = s.G().Defense().players[s.cover];
      cover.player.penaltyTendency = c.tendency;
      cover.ratings.passRushRating = static_cast<std::uint8_t>(c.passRush);
      cover.ratings.passDefenseRating = static_cast<std::uint8_t>(c.passDefense);
      cover.realSeason.seasonYearByte = static_cast<std::uint8_t>(c.seasonYear - kSeasonYearByteBase);
      s.G().Defense().team.levelCode = c.league;
      const std::vector<double> draws = {RollOf(c.pressDraw, 5), RollOf(c.chance + margin, 100)};
      ScopedRandomScript script(draws);
      DecideInterferencePlea(s.G(), s.Env());
      EXPECT_EQ(s.G().penalty.InterferenceSeen, margin == 0 ? 1 : 0)
          << "tendency '" << c.tendency << "' chance " << c.chance << " margin " << margin;
    }
  }
}

TEST(IncompletionLines, AStripOnTheThrowIsAHurryNotADeflection) {
  struct Case {
    double stripDraw;
    bool hurried;
    bool strip;
  };
  const std::vector<Case> cases = {
      {RollOf(1, 15), false, true},
      {RollOf(2, 15), false, false},
      {RollOf(1, 15), true, false},  // an already hurried passer keeps his batted pass
  };
  for (const Case& c : cases) {
    for (const bool shortPlay : {false, true}) {
      PassStory s;
      s.SetShort(shortPlay);
      PlayResult& r = s.G().result;
      r.PassResult = "X";
      r.BattedAtLine = true;
      r.PasserHurried = c.hurried;
      r.Hurrier = 0;
      r.PassDeflector = s.cover;
      s.G().statMarks.LineDeflector = s.lineman;
      s.G().marks.LineDeflectorName = "Abbot";
      const std::vector<double> draws = Script({c.stripDraw});
      ScopedRandomScript script(draws);
      DescribeBattedPass(s.G(), s.Env());
      EXPECT_EQ(r.BattedAtLine, !c.strip);
      EXPECT_EQ(r.PasserHurried, c.hurried || c.strip);
      EXPECT_EQ(r.Hurrier, c.strip ? s.lineman : 0);
      EXPECT_EQ(r.PassDeflector, c.strip ? 0 : s.cover);
      if (!shortPlay && c.strip) {
        EXPECT_EQ(s.LastLine(), "incomplete");
        EXPECT_EQ(s.G().narration.Text(s.G().narration.LineCount() - 1), "but Archer's arm was coming forward");
      }
      if (shortPlay) {
        EXPECT_EQ(s.G().narration.LineCount(), 0);
      }
    }
  }
}

// A bad pass of a scrambling passer: the draw of 1 in 2 throws it away
// unless the down or the clock forbids it; near the goal line it may go
// through the back of the end zone.
TEST(IncompletionLines, ThrowAwayAndEndZoneFlags) {
  struct Case {
    int down;
    int quarter;
    int seconds;
    int spot;
    int thrownAway;
    int endZone;
  };
  const std::vector<Case> cases = {
      {1, 1, 600, 60, 1, 0},
      {4, 1, 600, 60, 0, 0},  // never on fourth down
      {1, 4, 20, 60, 0, 0},   // nor in the last half minute of the game
      {4, 1, 600, 5, 0, 1},   // at the 5 the ball sails out of the end zone
  };
  for (const Case& c : cases) {
    PassStory s;
    Game& g = s.G();
    g.result.PassResult = "X";
    g.result.BadThrow = true;
    g.marks.pass.ScrambleFlag = true;
    g.marks.pass.ReceiverNamedFlag = 1;
    g.situation.Down = c.down;
    g.situation.Quarter = c.quarter;
    g.situation.ClockSeconds = c.seconds;
    g.situation.BallSpot = c.spot;
    // The four earlier cases fail on their own draws; then the scramble's
    // coin, the end zone's draw and the flag hint's two.
    const std::vector<double> draws = Script({kHigh, kHigh, kHigh, kHigh, kHigh, kHigh, RollOf(1, 2)});
    ScopedRandomScript script(draws);
    DescribeIncompletion(g, s.Env());
    EXPECT_EQ(g.result.PassThrownAway, c.thrownAway) << "down " << c.down << " spot " << c.spot;
    EXPECT_EQ(g.result.ThrownOutOfEndZone, c.endZone) << "down " << c.down << " spot " << c.spot;
    bool toldAway = false;
    for (const std::string& line : s.Lines())
      toldAway =
          toldAway || line.find("threw it away") != std::string::npos || line.find("thrown away") != std::string::npos;
    EXPECT_EQ(toldAway, c.thrownAway == 1);
  }
}

TEST(IncompletionLines, ANearInterceptionMayMakeTheThrowABadOne) {
  for (const int badDraw : {1, 2}) {
    PassStory s;
    Game& g = s.G();
    g.result.PassResult = "X";
    const std::vector<double> draws = Script({RollOf(1, 10), RollOf(badDraw, 2)});
    ScopedRandomScript script(draws);
    DescribeCatchAttempt(g, s.Env());
    EXPECT_EQ(g.result.BadThrow, badDraw == 1);
    EXPECT_EQ(g.marks.DefenderName, "Pratt");
    EXPECT_NE(s.G().narration.Text(1).find("Pratt"), std::string::npos) << s.G().narration.Text(1);
  }
}

TEST(IncompletionLines, PredictableRoutesAreRemarkedOnceAGame) {
  PassStory s;
  Game& g = s.G();
  g.result.PassResult = "X";
  PlaySide& offense = g.Offense();
  offense.lossFactors.RouteDepthClass[s.receiver] = 4;
  offense.players[s.receiver].replaySeason.passTargets = 50;
  offense.players[s.receiver].playKindStats.byteTables[0][0] = 1;
  const std::string remark = "Hale is running predictable routes(downfield)";
  for (int play = 1; play <= 2; ++play) {
    g.narration.Reset();
    const std::vector<double> draws = Script({});
    ScopedRandomScript script(draws);
    DescribeCatchAttempt(g, s.Env());
    const std::vector<std::string> lines = s.Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), remark), play == 1 ? 1 : 0) << "play " << play;
  }
}

TEST(IncompletionLines, TheShortPlayByPlayStillNamesTheIntendedReceiver) {
  PassStory s;
  s.SetShort(true);
  s.G().result.PassResult = "X";
  s.G().marks.pass.CoverageRemark = 2;
  const std::vector<double> draws = Script({});
  ScopedRandomScript script(draws);
  DescribeIntendedReceiver(s.G(), s.Env());
  ASSERT_GE(s.G().narration.LineCount(), 1);
  EXPECT_NE(s.G().narration.Text(1).find("Hale"), std::string::npos);
}

// The same game draws give the same facts with the short play-by-play on
// and off, and leave the game's generator at the same place.
TEST(IncompletionLines, TheSettingChangesTheWordsOnly) {
  struct Facts {
    int thrownAway, endZone, plea, hint, named, told, leap, hurrier, deflector;
    bool bad, dropped, hurried, batted;
    double next;
    bool operator==(const Facts&) const = default;
  };
  for (std::uint64_t seed = 1; seed <= 300; ++seed) {
    std::vector<Facts> facts;
    for (const bool shortPlay : {false, true}) {
      PassStory s;
      s.SetShort(shortPlay);
      Game& g = s.G();
      LocalDraws setup(seed);
      g.narrationDraws = LocalDraws(seed * 17 + (shortPlay ? 1 : 0));
      const char* results[] = {"X", "X", "X", "I", "C"};
      const char* calls[] = {"SHORT", "MEDIUM", "LONG", "BOMB", "DEFLECTQB"};
      const char* routes[] = {"CROSS", "OUT", "FLY", "POST", "HITCH"};
      PlayResult& r = g.result;
      r.PassResult = results[setup.Roll(5) - 1];
      g.offense.OffensivePlayCall = calls[setup.Roll(5) - 1];
      g.offense.PassRoute = routes[setup.Roll(5) - 1];
      g.situation.BallSpot = setup.Roll(99);
      g.situation.Down = setup.Roll(4);
      g.matchups.PassDepth = setup.Roll(30);
      r.PlayYards = r.PassResult == "C" ? g.matchups.PassDepth : 0;
      r.BattedAtLine = setup.Roll(4) == 1;
      r.BadThrow = !r.BattedAtLine && setup.Roll(3) == 1;
      r.PassBrokenUp = !r.BattedAtLine && setup.Roll(4) == 1 ? 1 : 0;
      r.PassDeflector = r.PassBrokenUp == 1 ? s.cover : 0;
      r.PassDropped = r.PassResult == "X" && setup.Roll(5) == 1;
      r.PasserHurried = setup.Roll(3) == 1;
      g.marks.PassDefenderName = "Pratt";
      g.marks.LineDeflectorName = "Abbot";
      g.marks.DefenderName = "Pratt";
      g.statMarks.LineDeflector = s.lineman;
      g.marks.pass.ScrambleFlag = setup.Roll(2) == 1;
      g.marks.pass.ReceiverNamedFlag = setup.Roll(2) - 1;
      g.marks.pass.DifficultCatchFlag = setup.Roll(4) == 1 ? 1 : 0;
      g.marks.pass.ReceiverHitFlag = setup.Roll(4) == 1 ? 1 : 0;
      g.marks.pass.CoverageRemark = setup.Roll(4) - 1;
      g.marks.pass.CatchStyle = setup.Roll(2) == 1 ? "LEAP" : "DIVE";

      SeedRandom(seed);
      PassNarrationMarks& p = g.marks.pass;
      if (r.BattedAtLine) {
        DescribeBattedPass(g, s.Env());
      } else {
        if (r.BadThrow) DescribeIncompletion(g, s.Env());
        if (r.PassBrokenUp == 1) DescribePassBreakup(g, s.Env());
        if (r.PassDropped) DescribeDroppedPass(g, s.Env());
        if (p.OutcomeToldFlag == 0 && r.PassResult == "X") {
          DescribeCatchAttempt(g, s.Env());
          if (p.ReceiverNamedFlag == 0) DescribeIntendedReceiver(g, s.Env());
        }
      }
      facts.push_back({r.PassThrownAway, r.ThrownOutOfEndZone, g.penalty.InterferenceSeen, g.penalty.FlagHintSeen,
                       p.ReceiverNamedFlag, p.OutcomeToldFlag, g.marks.LeapingCatch, r.Hurrier, r.PassDeflector,
                       r.BadThrow, r.PassDropped, r.PasserHurried, r.BattedAtLine, RandomReal()});
    }
    ASSERT_EQ(facts[0], facts[1]) << "seed " << seed;
  }
}

}  // namespace
}  // namespace fb
