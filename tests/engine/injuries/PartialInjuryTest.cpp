#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameEnvironment.h"
#include "engine/formulas/FormulaDraws.h"
#include "engine/injuries/InjuryCandidate.h"
#include "engine/injuries/MultiGameInjury.h"
#include "engine/injuries/PartialInjury.h"
#include "engine/stats/GameRecords.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"
#include "team/PlayerNames.h"

namespace fb {
namespace {

using test::RollOf;

GameEnvironment PartialInjuryWithDraws(test::TestEnvironment& environment, FormulaDraws& draws) {
  const GameEnvironment& e = environment.Env();
  return GameEnvironment{e.program, e.league,   e.rules,  e.era,  e.parks, e.norms,
                         e.host,    e.computer, e.phases, e.snap, draws,   e.tallies};
}

// Side 2's cornerback Moss, an average-grade defender who has not played a
// snap, after a first-down run in the second quarter, 8:05 left (76 plays
// to go); injuries at the normal rate.
struct PartialFixture {
  test::TestEnvironment environment;
  std::unique_ptr<Game> game = test::MakeFixtureGame();
  InjuryCandidate c;

  PartialFixture() {
    LeagueRulesRecord& rules = environment.rules;
    rules.InjuryRate = 2;
    rules.MultiGameInjuries = 1;
    rules.PartialGameInjuries = 1;
    game->situation.Quarter = 2;
    game->situation.ClockSeconds = 485;
    game->result.PlayKind = kPlayKindRun;
    PlaySide& defence = game->Side(2);
    c.side = 2;
    c.formationSlot = 8;
    c.player = test::FixtureSlot("Moss");
    c.offense = false;
    c.displayCode = 1;
    c.roster = &defence;
    c.quarterOrdinal = "2nd";
    c.clockSeconds = 485;
    c.playsLeft = 76;
    SplitPlayerName(defence, c.player);
    defence.players[c.player].depth.durabilityQualifier = 'd';
    defence.gameStartFatigueMeter[c.player] = 100;
    defence.fatigueMeter[c.player] = 100;
  }

  PlaySide& Defence() { return game->Side(2); }
  std::string Line(int line) const { return game->narration.Text(line).str(); }
};

TEST(PartialInjuryTest, EachSeverityHasItsPlaysStatusAndLines) {
  struct Case {
    int severityDraw;  // RollNumber(5): the severity plus one
    bool boxOption;
    const char* severity;
    const char* status;
    int playsOut;
    const char* lastLine;
    const char* summary;
    const char* box;  // "" for none
  };
  for (const Case& c : {
           Case{1, false, "TEMP", "R", 20, "Moss is walking off (out about 20 plays)", "", ""},
           Case{1, true, "TEMP", "R", 20, "Moss is walking off (out about 20 plays)", "", "Temporary(20)"},
           Case{2, false, "PROBABLE", "P", 23, "his return is probable", "2nd-Moss (FXC-temp)", ""},
           Case{2, true, "PROBABLE", "P", 23, "his return is probable", "2nd-Moss (FXC-temp)", "Probable"},
           Case{4, true, "DOUBTFUL", "D", 91, "his return is doubtful", "2nd-Moss (FXC-temp)", "Doubtful"},
           Case{5, false, "OUT", "o", 0, "he won't return", "2nd-Moss (FXC-game)", "Out"},
       }) {
    SCOPED_TRACE(c.severity);
    PartialFixture f;
    f.environment.program->setup.record.PartialGameInjuriesInBox = c.boxOption ? 1 : 0;
    f.game->injury.InjuryNarration = "earlier";
    // Eight workload draws, the severity, then every roll comes out 1.
    test::CountedDraws draws({0, 0, 0, 0, 0, 0, 0, 0, RollOf(c.severityDraw, 5)}, 0.0);
    GameEnvironment env = PartialInjuryWithDraws(f.environment, draws);

    ASSERT_TRUE(CheckPartialGameInjury(*f.game, env, f.c));

    const InjuryState& injury = f.game->injury;
    const bool out = std::string(c.severity) == "OUT";
    EXPECT_EQ(injury.InjurySeverity, c.severity);
    EXPECT_TRUE(injury.InjuryOnPlay);
    EXPECT_EQ(injury.InjuryLength, out ? 1 : 0);
    EXPECT_EQ(injury.InjuryNarration, out                                     ? "earlier"
                                      : std::string(c.severity) == "TEMP"     ? "Moss - will return"
                                      : std::string(c.severity) == "PROBABLE" ? "Moss - return probable"
                                                                              : "Moss - return doubtful");
    const PlayerBlock& moss = f.Defence().players[f.c.player];
    EXPECT_EQ(moss.depth.injuryStatus, c.status);
    EXPECT_EQ(f.Defence().playsOut[f.c.player], c.playsOut);
    EXPECT_EQ(moss.player.injuryGames, out ? 1 : 0);
    EXPECT_EQ(f.Defence().gameStats[f.c.player].injuryMarker, out ? 1 : 0);

    EXPECT_EQ(f.Line(1), "Moss was shaken-up on the play");
    EXPECT_EQ(f.Line(2), "..");
    EXPECT_EQ(f.Line(3),
              "Moss is walking off" + std::string(std::string(c.severity) == "TEMP" ? " (out about 20 plays)" : ""));
    EXPECT_EQ(f.Line(NarrationLineCount(*f.game)), c.lastLine);
    EXPECT_EQ(f.game->narration.Line(1).displayCode, 1);
    EXPECT_EQ(f.game->tables.PlayInjuryList, c.summary);
    const std::vector<std::string> box = std::string(c.box).empty()
                                             ? std::vector<std::string>{}
                                             : std::vector<std::string>{FitText("2  8:05 FXC Moss", 25) + c.box};
    EXPECT_EQ(f.game->tables.InjuryNotes[2], box);
  }
}

// The severity's draws by grade and rate: the usual case's draw, the strong
// and the weak grade's own and the rate's coin lie in turn after the
// workload's passed-over draws (none of Moss's snaps count), and the one
// that strikes follows them. A coin the rate does not read is still taken:
// its place holds a draw that would spare him.
TEST(PartialInjuryTest, TheSeverityReadsItsDrawsByGradeAndRate) {
  struct Case {
    char grade;
    int rate;
    std::vector<double> draws;  // after the workload's, up to the strike
    const char* severity;
  };
  const double spare = test::kHigh;
  for (const Case& c : {
           Case{'d', 2, {RollOf(3, 5), RollOf(1, 10), spare}, "QUESTIONABLE"},
           Case{'d', 1, {RollOf(3, 5), RollOf(1, 10), RollOf(1, 2), RollOf(2, 2)}, "PROBABLE"},
           Case{'d', 3, {RollOf(3, 5), RollOf(9, 10), RollOf(1, 2), RollOf(2, 2)}, "DOUBTFUL"},
           Case{'d', 3, {RollOf(3, 5), RollOf(1, 10), RollOf(2, 2)}, "QUESTIONABLE"},
           Case{'e',
                2,
                {RollOf(5, 5), RollOf(1, 10), RollOf(1, 10), RollOf(2, 2), spare, spare, spare},
                "QUESTIONABLE"},
           Case{'e', 2, {RollOf(5, 5), RollOf(9, 10), spare}, "OUT"},
           Case{'c', 2, {RollOf(1, 5), RollOf(1, 10), RollOf(1, 3), RollOf(3, 3), spare}, "QUESTIONABLE"},
           Case{'c', 2, {RollOf(1, 5), RollOf(9, 10), spare}, "TEMP"},
       }) {
    SCOPED_TRACE(testing::Message() << c.grade << " " << c.rate << " " << c.severity);
    PartialFixture f;
    f.environment.rules.InjuryRate = static_cast<std::uint8_t>(c.rate);
    f.Defence().players[f.c.player].depth.durabilityQualifier = static_cast<std::uint8_t>(c.grade);
    const std::size_t workload = c.grade == 'e' ? 6 : c.grade == 'd' ? 8 : 4;
    std::vector<double> script(workload, spare);
    script.insert(script.end(), c.draws.begin(), c.draws.end());
    script.push_back(0.0);
    test::CountedDraws draws(script, spare);
    GameEnvironment env = PartialInjuryWithDraws(f.environment, draws);
    ASSERT_TRUE(CheckPartialGameInjury(*f.game, env, f.c));
    EXPECT_EQ(f.game->injury.InjurySeverity, c.severity);
  }
}

// A man who carries a light share of the defence's snaps is hurt less often:
// the defence's plays of the game include those not yet settled into his
// block. Every draw at 0.005 hurts him at the odds of a heavy share only.
TEST(PartialInjuryTest, TheWorkloadCountsTheDefencesUnsettledPlays) {
  struct Case {
    int kept;
    int unsettled;
    bool hurt;
  };
  for (const Case& c : {Case{1000, 0, false}, Case{0, 1000, false}, Case{0, 0, true}}) {
    SCOPED_TRACE(c.kept);
    SCOPED_TRACE(c.unsettled);
    PartialFixture f;
    PlayerDepthRecord& depth = f.Defence().players[f.c.player].depth;
    depth.defensivePlays = {1000, 0};
    depth.teamDefensivePlays = {1000, static_cast<std::int16_t>(c.kept)};
    f.Defence().unsettledDefensivePlays = c.unsettled;
    test::CountedDraws draws({}, 0.005);
    GameEnvironment env = PartialInjuryWithDraws(f.environment, draws);
    EXPECT_EQ(CheckPartialGameInjury(*f.game, env, f.c), c.hurt);
  }
}

// Every workload test wants more season snaps than a roll past its base, the
// lowest base 50 for a strong player and 100 for any other: one snap past
// that bound a roll of one lets the first test change his odds.
TEST(PartialInjuryTest, TheWorkloadCountsFromOneSnapPastItsLowestBase) {
  struct Case {
    char grade;
    std::int16_t seasonSnaps;
    std::int16_t teamSnaps;
    double draw;  // every draw
    bool hurt;
  };
  for (const Case& c : {
           // A heavy share halves an average man's odds of 350 to 175.
           Case{'d', 101, 101, 0.005, false},
           Case{'d', 102, 102, 0.005, true},
           // A light share triples a strong man's odds of 700 to 2100.
           Case{'e', 51, 104, 0.0009, true},
           Case{'e', 52, 104, 0.0009, false},
       }) {
    SCOPED_TRACE(testing::Message() << c.grade << " " << c.seasonSnaps);
    PartialFixture f;
    PlayerDepthRecord& depth = f.Defence().players[f.c.player].depth;
    depth.durabilityQualifier = static_cast<std::uint8_t>(c.grade);
    depth.defensivePlays = {c.seasonSnaps, 0};
    depth.teamDefensivePlays = {c.teamSnaps, 0};
    test::CountedDraws draws({}, c.draw);
    GameEnvironment env = PartialInjuryWithDraws(f.environment, draws);
    EXPECT_EQ(CheckPartialGameInjury(*f.game, env, f.c), c.hurt);
  }
}

TEST(PartialInjuryTest, OffUnlessTheRuleIsSet) {
  PartialFixture f;
  f.environment.rules.PartialGameInjuries = 0;
  test::CountedDraws draws({}, 0.0);
  GameEnvironment env = PartialInjuryWithDraws(f.environment, draws);
  EXPECT_FALSE(CheckPartialGameInjury(*f.game, env, f.c));
  CheckBreather(*f.game, env, f.c);
  EXPECT_EQ(draws.Taken(), 0u);
  EXPECT_FALSE(f.game->injury.InjuryOnPlay);
  // The shaken-up player only makes the narration.
  CheckShakenUp(*f.game, env, f.c);
  EXPECT_EQ(f.Line(1), "Moss was shaken-up on the play");
  EXPECT_EQ(f.Line(NarrationLineCount(*f.game)), "but he'll be okay");
  EXPECT_FALSE(f.game->injury.InjuryOnPlay);
  EXPECT_EQ(f.Defence().playsOut[f.c.player], 0);
}

TEST(PartialInjuryTest, NoBreatherLateInTheGame) {
  struct Case {
    int quarter;
    int clock;
    double clockDraw;  // for RollNumber(300) + 240
    bool breather;
  };
  for (const Case& c : {
           Case{4, 240, test::kHigh, false},
           Case{4, 240, 0, false},
           Case{5, 539, test::kHigh, false},
           Case{4, 540, test::kHigh, true},
           Case{3, 60, test::kHigh, true},
       }) {
    SCOPED_TRACE(testing::Message() << c.quarter << " " << c.clock);
    PartialFixture f;
    f.game->situation.Quarter = c.quarter;
    f.game->situation.ClockSeconds = c.clock;
    test::CountedDraws draws({c.clockDraw}, 0.0);
    GameEnvironment env = PartialInjuryWithDraws(f.environment, draws);
    CheckBreather(*f.game, env, f.c);
    EXPECT_EQ(f.game->injury.InjuryOnPlay, c.breather);
    EXPECT_EQ(f.Defence().playsOut[f.c.player], c.breather ? 1 : 0);
    if (c.breather) {
      EXPECT_EQ(f.game->injury.InjurySeverity, "TEMP");
      EXPECT_EQ(f.Line(NarrationLineCount(*f.game)), "he'll be back (out a few plays)");
    }
  }
}

// The one call for a candidate reads every check's draws from the game's
// batch in one run: it must take the draws and tell the lines the checks
// asked one by one would, whichever of them strikes, in a playoff league
// (whose coin may pass over the multi-game check) or not. Moss is made a
// weak defender short of his real season's missed games, so that every
// outcome comes up within two hundred seeds.
TEST(PartialInjuryTest, OneCallForACandidateActsAsTheChecksInTurn) {
  const auto prepare = [](PartialFixture& f, int playoff) {
    f.environment.rules.IsPlayoffFolder = static_cast<std::uint8_t>(playoff);
    f.c.realMissed = 4;
    f.c.gamesLeft = 3;
    PlayerBlock& block = f.Defence().players[f.c.player];
    block.depth.durabilityQualifier = 'c';
    block.depth.durabilityRating = 5;
    f.Defence().load.SeasonGames = 16;
    f.Defence().load.SideGamesPlayed = 13;
  };
  int struck = 0;
  for (const int playoff : {0, 1}) {
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
      SCOPED_TRACE(testing::Message() << playoff << " " << seed);
      PartialFixture together;
      PartialFixture inTurn;
      prepare(together, playoff);
      prepare(inTurn, playoff);
      GameDraws draws;

      SeedRandom(seed);
      GameEnvironment env = PartialInjuryWithDraws(together.environment, draws);
      CheckSlotInjuries(*together.game, env, together.c);
      const double nextTogether = RandomReal();

      SeedRandom(seed);
      GameEnvironment envInTurn = PartialInjuryWithDraws(inTurn.environment, draws);
      const bool coin = draws.Roll(2) == 1;
      if (!(playoff == 1 && coin) && CheckMultiGameInjury(*inTurn.game, envInTurn, inTurn.c)) {
        ++struck;
      } else if (!CheckPartialGameInjury(*inTurn.game, envInTurn, inTurn.c)) {
        CheckBreather(*inTurn.game, envInTurn, inTurn.c);
        CheckShakenUp(*inTurn.game, envInTurn, inTurn.c);
      }
      EXPECT_EQ(nextTogether, RandomReal());

      ASSERT_EQ(NarrationLineCount(*together.game), NarrationLineCount(*inTurn.game));
      for (int line = 1; line <= NarrationLineCount(*inTurn.game); ++line)
        EXPECT_EQ(together.Line(line), inTurn.Line(line));
      EXPECT_EQ(together.game->injury.InjurySeverity, inTurn.game->injury.InjurySeverity);
      EXPECT_EQ(together.game->injury.InjuryLength, inTurn.game->injury.InjuryLength);
      EXPECT_EQ(together.Defence().playsOut[together.c.player], inTurn.Defence().playsOut[inTurn.c.player]);
    }
  }
  EXPECT_GT(struck, 0);
}

}  // namespace
}  // namespace fb
