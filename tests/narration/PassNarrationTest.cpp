// The pass play's narration driver and its throw lines: every call and route
// is told without a question to the user, the facts it decides follow the
// game's draws whatever the words before them, and its own rules (the
// route words, the spike, the lateral, the catch spot, the wear on the
// passer).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Game.h"
#include "narration/PassNarration.h"
#include "narration/ThrowLines.h"
#include "platform/Prompt.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

const std::vector<std::string> kCalls = {
    "SHORT",           "MEDIUM",  "LONG",     "BOMB",     "SCREEN",     "SECONDARY", "HAILMARY", "FLEAFLKR",
    "REVERSEFLEAFLKR", "RBPASS",  "WRPASS",   "TEPASS",   "DOUBLEPASS", "QBPASS",    "PASSTOQB", "FAKEPASS",
    "FAKEPASS-HOLDER", "ODDPASS", "DEFLECTL", "DEFLECTQB"};
const std::vector<std::string> kRoutes = {"",       "QUICK", "FADE",  "SHOVEL", "FLAT",    "FLY",
                                          "POST",   "SLANT", "SEAM",  "SLUGO",  "ISOLATE", "OUT",
                                          "LADDER", "CROSS", "HITCH", "IN",     "STRAIGHT"};

std::string LastName(const PlaySide& side, int slot) {
  const std::string& full = side.players[slot].player.fullName;
  return TrimBlanks(full.substr(0, full.find(',')));
}

struct PassFixture {
  std::unique_ptr<Game> game = test::MakeFixtureGame();
  test::TestEnvironment environment;
  ScriptedPrompt prompt;

  PassFixture() {
    Env().prompt = &prompt;
    for (int s = 1; s <= 2; ++s) {
      PlaySide& side = game->Side(s);
      for (int p = 1; p <= kMaxPlayerSlot; ++p) side.lastNames[p] = LastName(side, p);
    }
  }

  GameEnvironment& Env() { return environment.Env(); }
  Game& G() { return *game; }
  int Receiver(int slot) const { return game->Side(1).offenseLineups[1][slot]; }
  std::string Text(int line) const { return game->narration.Text(line).str(); }

  // A pass by the formation's quarterback to the receiver in slot 1, told
  // after one pre-snap line.
  void Snap(const std::string& call, const std::string& route, const std::string& result,
            const std::string& lastLine = "first and ten at the 30") {
    Game& g = *game;
    g.narration.Reset();
    g.result = PlayResult{};
    g.marks = PlayMarks{};
    g.penalty = PenaltyState{};
    g.statMarks = PlayStatMarks{};
    g.situation.BallSpot = 70;
    g.situation.YardsToGo = 10;
    g.situation.TouchdownFlag = false;
    g.result.PlayKind = kPlayKindPass;
    g.result.PassResult = result;
    g.result.PlayYards = result == "C" ? 12 : 0;
    g.result.InterceptionDepth = 14;
    g.offense.OffensivePlayCall = call;
    g.offense.PassRoute = route;
    g.offense.OffenseFormation = 1;
    g.offense.BallCarrier = Receiver(1);
    g.snap.Passer = g.Side(1).offenseLineups[1][kQuarterbackSlot];
    g.matchups.PassDepth = 10;
    g.matchups.CatchDepth = 10;
    g.drive.PasserScrambleYards = 0;
    g.narration.cast.PasserName = g.Side(1).lastNames[g.snap.Passer];
    g.narration.cast.CarrierName = g.Side(1).lastNames[g.offense.BallCarrier];
    g.narration.Append(lastLine);
  }
};

TEST(PassNarration, EveryCallAndRouteToldEveryWayGetsAThrowLineAndAsksNothing) {
  PassFixture f;
  f.G().narrationDraws = LocalDraws(7);
  SeedRandom(11);
  for (const std::string& call : kCalls) {
    for (const std::string& route : kRoutes) {
      for (const char* result : {"C", "X", "I"}) {
        for (int round = 0; round < 3; ++round) {
          f.Snap(call, route, result);
          SetPassRouteWord(f.G(), f.Env());
          TellThrowLine(f.G(), f.Env());
          const int count = f.G().narration.LineCount();
          ASSERT_GT(count, 1) << call << "-" << route << " " << result;
          for (int line = 2; line <= count; ++line)
            EXPECT_FALSE(TrimBlanks(f.Text(line)).empty()) << call << "-" << route << " " << result << " line " << line;

          f.Snap(call, route, result);
          DescribePassPlay(f.G(), f.Env());
        }
      }
    }
  }
  EXPECT_TRUE(f.prompt.History().empty());
}

TEST(PassNarration, CallsWithoutWordingOfTheirOwnGetThePlainThrowLine) {
  PassFixture f;
  const std::string passer = f.G().Side(1).lastNames[f.G().Side(1).offenseLineups[1][kQuarterbackSlot]];
  const std::string receiver = f.G().Side(1).lastNames[f.Receiver(1)];
  for (const auto& [call, route] : std::vector<std::pair<std::string, std::string>>{
           {"WRPASS", ""}, {"TEPASS", "OUT"}, {"DOUBLEPASS", ""}, {"QBPASS", "FLY"}, {"PASSTOQB", "POST"}}) {
    // No one-in-n rewrite of the line (a back-shoulder throw, a throw off
    // the back foot) comes up.
    const std::vector<double> none(400, test::kHigh);
    {
      ScopedRandomScript script(none);
      f.Snap(call, route, "X");
      SetPassRouteWord(f.G(), f.Env());
      TellThrowLine(f.G(), f.Env());
    }
    EXPECT_EQ(f.Text(2), passer + " throws to " + receiver) << call << "-" << route;
    EXPECT_EQ(f.G().marks.pass.ReceiverNamedFlag, 1);
    EXPECT_EQ(f.G().marks.PassThrownLine, 2) << "the animation's throw call-out stands in for it";
    // After a line that ends with his name, the passer is "he".
    {
      ScopedRandomScript script(none);
      f.Snap(call, route, "X", "the ball goes to " + passer);
      SetPassRouteWord(f.G(), f.Env());
      TellThrowLine(f.G(), f.Env());
    }
    EXPECT_EQ(f.Text(2), "he throws to " + receiver) << call << "-" << route;
  }
}

// A call and route joined by a dash choose the throw line's own wording;
// any other pair gets the plain line. Words the call table lacks are read
// as that text: such a word may hold a dash, so "FAKEPASS" with the route
// "HOLDER-" reads as the holder's fake pass, and a call that holds a key's
// text without being its call and route gets the plain line.
TEST(PassNarration, TheCallAndRouteJoinedChooseTheThrowWording) {
  struct Case {
    std::string call, route, start;  // an empty start: the plain line
  };
  const std::vector<Case> cases = {
      {"SHORT", "SHOVEL", "shovel pass to "},
      {"SHORT", "QUICK", "quick out to "},
      {"FLEAFLKR", "", "he throws downfield to "},
      {"REVERSEFLEAFLKR", "", "he throws downfield to "},
      {"RBPASS", "", "he throws to "},
      {"FAKEPASS", "", "he throws"},
      {"FAKEPASS-HOLDER", "", "he throws"},
      {"FAKEPASS", "HOLDER-", "he throws"},
      {"FAKEPASS", "HOLDER", ""},
      {"SCREEN", "", "screen"},
      {"SHORT", "SHOVELS", "short pass"},
      {"SHORT-SHOVEL", "", ""},
      {"SHORT-", "SHOVEL", ""},
      {"RBPASS", "FLY", ""},
      {"MEDIUM", "LADDER", "sideline pass to "},
  };
  PassFixture f;
  const std::string passer = f.G().Side(1).lastNames[f.G().Side(1).offenseLineups[1][kQuarterbackSlot]];
  const std::string receiver = f.G().Side(1).lastNames[f.Receiver(1)];
  // No one-in-n rewrite of the line comes up.
  const std::vector<double> none(400, test::kHigh);
  for (const Case& c : cases) {
    {
      ScopedRandomScript script(none);
      f.G().narrationDraws = LocalDraws(3);
      f.Snap(c.call, c.route, "X", "the snap");
      TellThrowLine(f.G(), f.Env());
    }
    const std::string line = f.Text(2);
    if (c.start.empty()) {
      EXPECT_EQ(line, passer + " throws to " + receiver) << c.call << "|" << c.route;
    } else {
      EXPECT_TRUE(line.starts_with(c.start)) << c.call << "|" << c.route << ": " << line;
    }
  }
}

// The facts of a play rest on the game's draws alone: the words before the
// throw, the short play-by-play and the narration's own generator change
// none of them, nor where the game's generator stands afterwards. (Whether
// the receiver was named is the words' own business.)
TEST(PassNarration, SameGameDrawsDecideTheSameFactsWhateverTheWords) {
  struct Facts {
    bool scramble;
    int lateHit, knockedDown, hits, plea, coverManFoul, thrownAway, carrierSlot, depth, interceptionDepth, ladder;
    int outcomeTold, hitOnThrow, hitLater, receiverHit, difficult, coverage;
    std::string route, style, fumble;
    double next;
    bool operator==(const Facts&) const = default;
  };
  const auto play = [](const std::string& call, const std::string& route, const std::string& result, std::uint64_t seed,
                       bool shortPlay, bool namedBefore, std::uint64_t wordSeed) {
    PassFixture f;
    f.Env().program.setup.record.ShortPlayByPlay = shortPlay ? 1 : 0;
    f.G().narrationDraws = LocalDraws(wordSeed);
    f.Snap(call, route, result);
    const std::string passer = f.G().narration.cast.PasserName.str();
    f.G().narration.Replace(namedBefore ? passer + " looks downfield" : "first and ten");
    f.G().result.PasserHurried = true;
    f.G().result.HurryCredited = true;
    f.G().marks.HurrierName = "Birch";
    f.G().result.BadThrow = seed % 3 == 0;
    f.G().result.PassDropped = result == "X" && seed % 2 == 0;
    SeedRandom(seed);
    DescribePassPlay(f.G(), f.Env());
    const Game& g = f.G();
    const PassNarrationMarks& m = g.marks.pass;
    return Facts{g.result.PasserScrambling,
                 g.penalty.LateHitSeen,
                 g.marks.QuarterbackKnockedDown,
                 g.tables.PasserHits[1][g.snap.Passer],
                 g.penalty.InterferenceSeen,
                 g.penalty.CoverManFoul,
                 g.result.PassThrownAway,
                 g.matchups.CarrierSlot,
                 g.matchups.PassDepth,
                 g.result.InterceptionDepth,
                 g.statMarks.LadderReceiver,
                 m.OutcomeToldFlag,
                 m.QBHitToldOnThrow,
                 m.QBHitToldLater,
                 m.ReceiverHitFlag,
                 m.DifficultCatchFlag,
                 m.CoverageRemark,
                 g.offense.PassRoute,
                 m.CatchStyle,
                 g.result.FumbleState,
                 f.Env().draws.Real()};
  };
  int seen = 0;
  for (const std::string call : {"SHORT", "MEDIUM", "LONG", "BOMB", "SECONDARY", "SCREEN"}) {
    for (const std::string route : {"IN", "FLY", "OUT", "LADDER", "SLANT"}) {
      for (const std::string result : {"C", "X", "I"}) {
        for (std::uint64_t seed = 1; seed <= 4; ++seed) {
          const Facts plain = play(call, route, result, seed, false, false, 1);
          EXPECT_EQ(plain, play(call, route, result, seed, true, true, 99)) << call << "-" << route << " " << result;
          EXPECT_EQ(plain, play(call, route, result, seed, true, false, 5)) << call << "-" << route << " " << result;
          ++seen;
        }
      }
    }
  }
  EXPECT_GT(seen, 0);
}

// A short quick, flat or out pass is thrown before the passer can scramble;
// the same call with another route, or another call with the route, may see
// him scramble on a bad throw. The call and route are read joined.
TEST(PassNarration, OnlyTheShortQuickFlatAndOutRoutesNeverScramble) {
  struct Case {
    std::string call, route;
    bool mayScramble;
  };
  const std::vector<Case> cases = {
      {"SHORT", "QUICK", false}, {"SHORT", "FLAT", false}, {"SHORT", "OUT", false},
      {"SHORT", "IN", true},     {"MEDIUM", "OUT", true},  {"LONG", "QUICK", true},
      // Words the call table lacks are read as their joined text.
      {"SHORTQ", "UICK", false}, {"SHORT", "QUICKS", true},
  };
  PassFixture f;
  for (const Case& c : cases) {
    bool scrambled = false;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
      f.Snap(c.call, c.route, "I");
      f.G().result.BadThrow = true;
      SeedRandom(seed);
      DescribePassPlay(f.G(), f.Env());
      scrambled = scrambled || f.G().result.PasserScrambling;
    }
    EXPECT_EQ(scrambled, c.mayScramble) << c.call << "-" << c.route;
  }
}

TEST(PassNarration, RouteWordsAndTheRoutesTheCallsClear) {
  struct Case {
    std::string call, route, word, routeAfter;
  };
  const std::vector<Case> cases = {
      {"SHORT", "QUICK", "pass", "QUICK"},
      {"MEDIUM", "SLUGO", "slant and go", "SLUGO"},
      {"LONG", "ISOLATE", "isolation pass", "ISOLATE"},
      {"MEDIUM", "POST", "post", "POST"},
      {"SHORT", "SEAM", "seam", "SEAM"},
      {"MEDIUM", "IN", "", "IN"},
      {"LONG", "STRAIGHT", "", "STRAIGHT"},
      {"SCREEN", "FLAT", "flat", ""},
      {"SECONDARY", "SLANT", "slant", ""},
      {"FAKEPASS", "FLY", "fly", ""},
      {"FAKEPASS-HOLDER", "SHOVEL", "shovel", ""},
  };
  PassFixture f;
  for (const Case& c : cases) {
    f.Snap(c.call, c.route, "C");
    SetPassRouteWord(f.G(), f.Env());
    EXPECT_EQ(f.G().marks.pass.RouteWord, c.word) << c.route;
    EXPECT_EQ(f.G().offense.PassRoute, c.routeAfter) << c.call;
  }
  // The drawn words of a route stay among its own.
  for (int round = 0; round < 200; ++round) {
    f.Snap("MEDIUM", "CROSS", "C");
    SetPassRouteWord(f.G(), f.Env());
    const std::string& word = f.G().marks.pass.RouteWord;
    EXPECT_TRUE(word == "in" || word == "crossing pattern" || word == "crossing pass" || word == "cross") << word;
  }
}

TEST(PassNarration, SpikeSetsTheDepthAndWritesNothing) {
  PassFixture f;
  f.Snap("SPIKE", "", "C");
  f.G().drive.PasserScrambleYards = 7;
  f.G().matchups.CatchDepth = 4.5;
  DescribePassPlay(f.G(), f.Env());
  EXPECT_EQ(f.G().narration.LineCount(), 1);
  EXPECT_EQ(f.G().drive.PasserScrambleYards, 0);
  EXPECT_EQ(f.G().matchups.PassDepth, 4);  // halves go to the even number
}

TEST(PassNarration, SackOrBattedPassGetsNoThrowLineAndAMissAlwaysEndsTheFumble) {
  PassFixture f;
  // A throw line names the receiver; no line of a sack or a batted pass does.
  const auto namesNoReceiver = [&f] {
    const std::string receiver = f.G().narration.cast.CarrierName.str();
    for (int line = 2; line <= f.G().narration.LineCount(); ++line)
      EXPECT_EQ(f.Text(line).find(receiver), std::string::npos) << f.Text(line);
  };
  f.Snap("MEDIUM", "IN", "K");
  DescribePassPlay(f.G(), f.Env());
  EXPECT_GT(f.G().narration.LineCount(), 1);
  namesNoReceiver();
  EXPECT_EQ(f.G().marks.PassThrownLine, 0);

  f.Snap("MEDIUM", "IN", "X");
  f.G().result.BattedAtLine = true;
  f.G().result.FumbleState = "Y";
  DescribePassPlay(f.G(), f.Env());
  namesNoReceiver();
  EXPECT_EQ(f.G().marks.PassThrownLine, 0);
  EXPECT_EQ(f.G().result.FumbleState, "N");
}

TEST(PassNarration, LadderPitchGoesToAnotherReceiverAndNoneWhenHeIsAlone) {
  PassFixture f;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    SeedRandom(seed);
    f.Snap("MEDIUM", "LADDER", "C");
    DescribePassPlay(f.G(), f.Env());
    const int lateral = f.G().statMarks.LadderReceiver;
    ASSERT_NE(lateral, 0);
    EXPECT_NE(lateral, f.Receiver(1));
    const std::string name = f.G().Side(1).lastNames[lateral];
    bool told = false;
    for (int line = 1; line <= f.G().narration.LineCount(); ++line)
      told = told || f.Text(line) == "he pitched it to " + name + "!";
    EXPECT_TRUE(told) << name;
    EXPECT_EQ(f.G().narration.cast.CarrierName, name);
  }

  // Only the target stands in the five receiver slots.
  for (int k = 2; k <= 5; ++k) f.G().Side(1).offenseLineups[1][k] = 0;
  f.Snap("MEDIUM", "LADDER", "C");
  DescribePassPlay(f.G(), f.Env());
  EXPECT_EQ(f.G().statMarks.LadderReceiver, 0);
  for (int line = 1; line <= f.G().narration.LineCount(); ++line)
    EXPECT_EQ(f.Text(line).find("pitched"), std::string::npos);
}

TEST(PassNarration, CatchSpotWords) {
  struct Case {
    int ballSpot, depth, yards;
    bool touchdown;
    std::string result, phrase;
  };
  // Spots chosen so that no drawn rule of the spot words can fire.
  const std::vector<Case> cases = {
      {5, 8, 4, false, "C", " at the goal line"},  // caught in the end zone, downed short of it
      {5, 8, 5, true, "C", " in the end zone"},   {5, 8, 0, false, "X", " in the end zone"},
      {8, 8, 8, true, "C", " in the end zone"},   {8, 8, 5, false, "C", " at the goal line"},
      {70, 40, 45, false, "C", " at the 30"},     {40, 5, 6, false, "C", " at the 35"},
  };
  PassFixture f;
  for (const Case& c : cases) {
    for (int round = 0; round < 10; ++round) {
      f.Snap("LONG", "POST", c.result);
      f.G().situation.BallSpot = c.ballSpot;
      f.G().situation.TouchdownFlag = c.touchdown;
      f.G().matchups.CatchDepth = c.depth;
      f.G().matchups.PassDepth = c.depth;
      f.G().result.PlayYards = c.yards;
      DescribePassPlay(f.G(), f.Env());
      EXPECT_EQ(f.G().marks.pass.CatchSpotPhrase, c.phrase) << c.ballSpot << " " << c.depth << " " << c.result;
    }
  }
}

TEST(PassNarration, HitsWearThePasserDownOnceAGame) {
  PassFixture f;
  Game& g = f.G();
  const int passer = g.Side(1).offenseLineups[1][kQuarterbackSlot];
  PlayerStatLine& game = g.Side(1).gameStats[passer];
  game.timesSacked = 4;
  game.rushingAttempts = 2;
  g.tables.PasserHits[1][passer] = 4;
  PlayerStatLine& real = g.Side(1).players[passer].realSeason;
  real.games = 16;
  real.timesSacked = 16;
  real.rushingAttempts = 16;
  const std::string remark = "the hits are starting to impact " + g.Side(1).lastNames[passer];
  const auto told = [&f, &remark] {
    for (int line = 1; line <= f.G().narration.LineCount(); ++line)
      if (f.Text(line) == remark) return true;
    return false;
  };

  f.Snap("MEDIUM", "IN", "C");
  DescribePassPlay(g, f.Env());
  EXPECT_FALSE(told());  // not after a completion
  f.Snap("MEDIUM", "IN", "X");
  DescribePassPlay(g, f.Env());
  EXPECT_TRUE(told());
  f.Snap("MEDIUM", "IN", "X");
  DescribePassPlay(g, f.Env());
  EXPECT_FALSE(told());
}

}  // namespace
}  // namespace fb
