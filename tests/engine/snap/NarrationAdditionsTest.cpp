/*
 * Exercises what is added to a narration once the play is told: where a flag is mentioned, how a
 * quarter ends, and how a first down is called or measured. Two random streams are scripted apart:
 * Env(...) supplies the game's reals, which Taken() counts, and game->narrationDraws supplies the
 * rolls that choose words and lines. The results land in the narration and in marks on the Game
 * such as FlagLine, ScoreLineAppended and MeasureResult, and some of these marks change what a
 * later call does. The game lives on across the cases of a loop, so a case resets the marks it
 * depends on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/formulas/FormulaDraws.h"
#include "engine/snap/NarrationAdditions.h"
#include "engine/snap/SnapRemarksFixture.h"
#include "support/TablePhrases.h"
#include "support/WordDraws.h"

namespace fb {
namespace {

using test::kHigh;
using test::RollOf;

// The eleven draws of the late-flag tests, none of them firing.
std::vector<double> NoLateFlag() { return std::vector<double>(11, kHigh); }

class FlagPlacement : public test::SnapRemarksFixture {
 protected:
  FlagPlacement() {
    game->penalty.FlagOnPlay = true;
    Lines(10);
  }
};

// The draws belong to separate tests: 0 alone, 1 for a touchdown, 2 and 3 for a long one, 4 and 5
// for a long gain, 6 and 7 for a loss, 8 for a sack, 9 and 10 for a deep breakup. Near misses
// reuse the same rolls: a 45-yard touchdown is late and a 40-yard one is not, a breakup at depth
// 30 is late and one at 29 is not.
TEST_F(FlagPlacement, EveryLateFlagTestTakesItsDrawsAndALateFlagIsToldOnTheLastLine) {
  struct Case {
    const char* what;
    int kind;
    int yards;
    bool touchdown;
    const char* passResult;
    int brokenUp;
    int depth;
    std::vector<std::pair<std::size_t, double>> draws;  // index into the eleven
    bool late;
  };
  const std::vector<Case> cases = {
      {"nothing fires", kPlayKindRun, 4, false, "", 0, 0, {}, false},
      {"one in three", kPlayKindRun, 4, false, "", 0, 0, {{0, RollOf(1, 3)}}, true},
      {"a touchdown", kPlayKindRun, 5, true, "", 0, 0, {{1, RollOf(1, 2)}}, true},
      {"a long touchdown", kPlayKindRun, 45, true, "", 0, 0, {{2, RollOf(1, 2)}, {3, RollOf(20, 30)}}, true},
      {"a touchdown not long enough",
       kPlayKindRun,
       40,
       true,
       "",
       0,
       0,
       {{2, RollOf(1, 2)}, {3, RollOf(20, 30)}},
       false},
      {"a long gain", kPlayKindRun, 40, false, "", 0, 0, {{4, RollOf(1, 2)}, {5, RollOf(5, 30)}}, true},
      {"a loss", kPlayKindRun, -3, false, "", 0, 0, {{6, RollOf(3, 3)}, {7, RollOf(1, 2)}}, true},
      {"a sack", kPlayKindPass, -7, false, "K", 0, 0, {{8, RollOf(1, 2)}}, true},
      {"a run is no sack", kPlayKindRun, -1, false, "K", 0, 0, {{8, RollOf(1, 2)}}, false},
      {"a deep breakup", kPlayKindPass, 0, false, "X", 1, 30, {{9, RollOf(1, 2)}, {10, RollOf(10, 20)}}, true},
      {"a breakup too short", kPlayKindPass, 0, false, "X", 1, 29, {{9, RollOf(1, 2)}, {10, RollOf(10, 20)}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game->result.PlayKind = c.kind;
    game->result.PlayYards = c.yards;
    game->situation.TouchdownFlag = c.touchdown;
    game->result.PassResult = c.passResult;
    game->result.PassBrokenUp = c.brokenUp;
    game->matchups.PassDepth = c.depth;
    game->penalty.FlagPlacementDraw = 0;
    game->penalty.CelebrationMoment = 0;
    // PlaceFlagInNarration can keep a line that is already chosen, so a value left by the case
    // before could pass for this one's answer.
    game->narration.FlagLine = 0;
    std::vector<double> script = NoLateFlag();
    for (const auto& [at, r] : c.draws) script[at] = r;
    // The line the flag is told on is the words' draw: 10 - 5.
    game->narrationDraws = test::WordDrawsRolling({{5, 5}});

    PlaceFlagInNarration(*game, Env(script));

    // All eleven are spent even when the first test has already fired, so the reals that follow
    // keep their place in the game's stream.
    EXPECT_EQ(Taken(), 11u);
    EXPECT_EQ(game->narration.FlagLine, c.late ? 10 : 5);
    EXPECT_EQ(game->penalty.FlagPlacementDraw, c.late ? 1 : 0);
    EXPECT_EQ(game->penalty.CelebrationMoment, c.late ? 1 : 0);
  }
}

// The one-in-three test may fire, and if it does not, the touchdown's one in two may: 1/3 + 2/3 x
// 1/2 = 2/3.
TEST_F(FlagPlacement, AFlagOnAScoringRunIsLateAboutTwoTimesInThree) {
  game->result.PlayYards = 5;
  game->situation.BallSpot = 5;
  game->situation.TouchdownFlag = true;
  LocalDraws local(2024);
  const GameEnvironment& e = environment.Env();
  // The arguments are matched by position: `local` goes where the draws belong and the rest comes
  // from `e`. A change in the order of GameEnvironment's members has to be followed here.
  GameEnvironment seeded{e.program, e.league,   e.rules,  e.era,  e.parks, e.norms,
                         e.host,    e.computer, e.phases, e.snap, local,   e.tallies};
  constexpr int kFlags = 3000;
  int late = 0;
  for (int i = 0; i < kFlags; ++i) {
    game->penalty.FlagPlacementDraw = 0;
    game->narration.FlagLine = 0;
    PlaceFlagInNarration(*game, seeded);
    if (game->penalty.FlagPlacementDraw == 1) {
      ++late;
      EXPECT_EQ(game->narration.FlagLine, 10);
    }
  }
  // Over 3000 flags the share has a standard deviation of about sqrt(2/9 / 3000) = 0.0086, so the
  // margin is roughly four of them. Fewer flags would need a wider one.
  EXPECT_NEAR(static_cast<double>(late) / kFlags, 2.0 / 3.0, 0.035);
}

TEST_F(FlagPlacement, AnEarlyFlagOnAShortScriptFallsOnAnEarlyLineAndNeverBeforeTheFirst) {
  // The line is drawn with the words: a roll of 5 back from the last line,
  // and a roll of 3 when that would be line 2 or less.
  struct Case {
    int lines;
    int back;
    int early;  // 0: not drawn
    int line;
  };
  for (const Case c : {Case{10, 3, 0, 7}, Case{7, 5, 3, 4}, Case{4, 5, 1, 2}, Case{2, 1, 2, 3}}) {
    SCOPED_TRACE(c.lines);
    Lines(c.lines);
    game->narration.FlagLine = 0;
    game->narrationDraws =
        c.early == 0 ? test::WordDrawsRolling({{c.back, 5}}) : test::WordDrawsRolling({{c.back, 5}, {c.early, 3}});
    PlaceFlagInNarration(*game, Env(NoLateFlag()));
    EXPECT_EQ(game->narration.FlagLine, c.line);
    EXPECT_EQ(Taken(), 11u);
  }
}

TEST_F(FlagPlacement, AForcedFoulIsToldWhereTheScriptTellsItAndSomeFlagsAreToldNowhere) {
  struct Case {
    const char* forced;
    int kickLine;
    int facemask;
    bool flag;
    const char* conversion;
    int line;
  };
  for (const Case c :
       {Case{"ENCROACHMENT", 6, 0, true, "", 5}, Case{"ENCROACHMENT", 1, 0, true, "", 1},
        Case{"INTENTIONAL GROUNDING", 6, 0, true, "", 0}, Case{"INTERFERENCE", 6, 0, true, "", 0},
        Case{"FACEMASK TACKLE", 6, 3, true, "", 3}, Case{"", 6, 0, false, "", 0}, Case{"", 6, 0, true, "TRYTWO", 0}}) {
    SCOPED_TRACE(std::string(c.forced) + c.conversion);
    game->penalty.ForcedFoul = c.forced;
    game->marks.KickLine = c.kickLine;
    game->penalty.FacemaskSeen = c.facemask;
    game->penalty.FlagOnPlay = c.flag;
    game->flow.ConversionKind = c.conversion;
    game->narration.FlagLine = 0;
    game->penalty.FlagPlacementDraw = 0;
    // The flag is late, which the forced foul and the cancellations outrank.
    std::vector<double> script = NoLateFlag();
    script[0] = RollOf(1, 3);
    PlaceFlagInNarration(*game, Env(script));
    EXPECT_EQ(game->narration.FlagLine, c.line);
  }
}

TEST_F(FlagPlacement, AKickTakesNoLateFlagDrawsAndKeepsALineAlreadyChosen) {
  game->result.PlayKind = kPlayKindFieldGoal;
  game->narrationDraws = test::WordDrawsRolling({{2, 5}});
  PlaceFlagInNarration(*game, Env());
  EXPECT_EQ(Taken(), 0u);
  EXPECT_EQ(game->narration.FlagLine, 8);
  EXPECT_EQ(game->penalty.FlagPlacementDraw, 0);

  game->narration.FlagLine = 4;
  PlaceFlagInNarration(*game, Env());
  EXPECT_EQ(Taken(), 0u);
  EXPECT_EQ(game->narration.FlagLine, 4);
}

TEST_F(FlagPlacement, APickedUpFlagGetsALineOfItsOwnAndIsSeenOnALineOfThePlay) {
  Lines(6);
  game->narrationDraws = test::WordDrawsRolling({{4, 6}});
  AddFlagPickedUpPhrase(*game, Env());
  EXPECT_EQ(game->marks.FlagPickedUp, 1);
  EXPECT_EQ(game->narration.FlagLine, 4);
  ASSERT_EQ(game->narration.LineCount(), 7);
  EXPECT_EQ(game->narration.Text(7), "they'll pick up the flag, no penalty");
  EXPECT_EQ(game->narration.Line(7).displayCode, 99);
}

using PeriodEnd = test::SnapRemarksFixture;

// The limit applies to the text as it stands before the phrase is added, not to the result: 20
// characters still take the phrase and 21 do not.
TEST_F(PeriodEnd, ThePeriodPhraseGoesOnlyOnAShortTextAndOnlyInTheFirstThreeQuarters) {
  struct Case {
    int quarter;
    const char* before;
    const char* after;
  };
  // The cases hold bare pointers into these strings, so both must be named locals that live
  // through the loop; a temporary would leave c_str() dangling.
  const std::string long21(21, 'x');
  const std::string long20(20, 'x');
  for (const Case c : {Case{1, "", " , end of the first quarter"}, Case{2, "", " , end of the first half"},
                       Case{3, "", " , end of the third quarter"}, Case{4, "", ""}, Case{5, "", ""},
                       Case{1, long21.c_str(), long21.c_str()},
                       Case{3, long20.c_str(), "xxxxxxxxxxxxxxxxxxxx , end of the third quarter"}}) {
    SCOPED_TRACE(c.quarter);
    game->situation.Quarter = c.quarter;
    game->marks.PeriodEndText = c.before;
    AppendEndOfPeriodPhrase(*game, Env());
    EXPECT_EQ(game->marks.PeriodEndText, c.after);
  }
}

TEST_F(PeriodEnd, TheScoreLineNamesTheLeaderFirstAndTheVisitorOnATie) {
  struct Case {
    int visitor;
    int home;
    const char* line;
  };
  for (const Case c : {Case{14, 7, " , Harbor 14, Ridge 7"}, Case{3, 10, " , Ridge 10, Harbor 3"},
                       Case{0, 0, " , Harbor 0, Ridge 0"}, Case{21, 21, " , Harbor 21, Ridge 21"}}) {
    SCOPED_TRACE(c.line);
    game->situation.Score[1] = c.visitor;
    game->situation.Score[2] = c.home;
    game->marks.PeriodEndText.clear();
    // AppendScoreLine adds nothing once this mark is 1, so it has to be cleared along with the
    // text for each case.
    game->marks.ScoreLineAppended = 0;
    AppendScoreLine(*game, Env());
    EXPECT_EQ(game->marks.PeriodEndText, c.line);
    EXPECT_EQ(game->marks.ScoreLineAppended, 1);
  }
}

// Two different guards make the repeated calls harmless. The phrase is stopped by length, as its
// own 24 characters already exceed the 20 allowed, and the score is stopped by ScoreLineAppended.
TEST_F(PeriodEnd, TheScoreGoesOnOncePerPlayEvenWhenTheFirstCallFoundNoRoom) {
  game->situation.Score[1] = 14;
  game->situation.Score[2] = 7;
  game->situation.Quarter = 2;
  AppendEndOfPeriodPhrase(*game, Env());
  AppendScoreLine(*game, Env());
  AppendEndOfPeriodPhrase(*game, Env());
  AppendScoreLine(*game, Env());
  EXPECT_EQ(game->marks.PeriodEndText, " , end of the first half , Harbor 14, Ridge 7");

  const std::string crowded(31, 'x');
  // 31 characters leave no room for the score, while the 24 above did. The refused call sets
  // ScoreLineAppended all the same, so emptying the text afterwards does not bring the score back.
  game->marks.PeriodEndText = crowded;
  game->marks.ScoreLineAppended = 0;
  AppendScoreLine(*game, Env());
  EXPECT_EQ(game->marks.PeriodEndText, crowded);
  game->marks.PeriodEndText.clear();
  AppendScoreLine(*game, Env());
  EXPECT_EQ(game->marks.PeriodEndText, "");
}

// 2nd and 10 at the 40 with six lines told: the run gained exactly 10.
class FirstDown : public test::SnapRemarksFixture {
 protected:
  FirstDown() { game->result.PlayYards = 10; }
};

TEST_F(FirstDown, NoCommentAfterAScoreAFoulAFumbleAMissedPassOrAGainToTheGoalLine) {
  struct Case {
    const char* what;
    void (*set)(Game&);
  };
  const std::vector<Case> cases = {
      {"touchdown", [](Game& g) { g.situation.TouchdownFlag = true; }},
      {"offensive pre-snap foul", [](Game& g) { g.penalty.FoulCategory = "OFFPRE"; }},
      {"defensive pre-snap foul", [](Game& g) { g.penalty.FoulCategory = "DEFPRE"; }},
      {"fumble told in a pile",
       [](Game& g) {
         g.result.FumbleState = "Y";
         g.marks.TackleResultTold = true;
       }},
      {"two-point try", [](Game& g) { g.flow.ConversionKind = "TRYTWO"; }},
      {"fumble kept", [](Game& g) { g.result.FumbleState = "O"; }},
      {"fumble lost", [](Game& g) { g.result.FumbleState = "D"; }},
      {"gain to the goal line", [](Game& g) { g.situation.BallSpot = 10; }},
      {"incomplete", [](Game& g) { g.result.PassResult = "X"; }},
      {"intercepted", [](Game& g) { g.result.PassResult = "I"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh game is made because `set` changes fields that the next case would inherit. The
    // fixture's gain, spot and yards to go went with the old game and must be given again.
    game = test::MakeFixtureGame();
    game->result.PlayYards = 10;
    game->result.FumbleState = "N";
    game->situation.BallSpot = 40;
    game->situation.YardsToGo = 10;
    Lines(6);
    c.set(*game);
    // The scripted 1 of 3 would bring a plain first down, so the silence comes from the play and
    // not from the roll. The play is checked before anything is drawn, which is why Taken() is 0.
    AddFirstDownComment(*game, Env({RollOf(1, 3)}, RollOf(1, 10)));
    EXPECT_EQ(Taken(), 0u);
    EXPECT_EQ(game->narration.LineCount(), 6);
    EXPECT_EQ(game->snap.MeasureResult, "");
  }
}

// Whether the chains come out is drawn from the game's generator, one time
// in three a plain first down, however long the script; the words come from
// the narration's generator.
TEST_F(FirstDown, APlainFirstDownComesOneTimeInThree) {
  struct Case {
    const char* what;
    int lines;
    int yards;
    std::vector<std::pair<int, int>> words;
    const char* phrase153;
    const char* line;
  };
  // The first roll of ten chooses the wording: a 1 takes the drawn phrase, while 2, 3 and 10 give
  // "first down". A gain of 0 yards rolls ten a second time for a "but ..." line, so those cases
  // script two rolls.
  const std::vector<Case> cases = {
      {"by the draw", 6, 10, {{3, 10}}, "", "first down"},
      {"long script", 14, 10, {{10, 10}}, "", "first down"},
      {"built-in phrase", 6, 10, {{2, 10}}, "", "first down"},
      {"drawn phrase", 6, 10, {{1, 10}}, "moving the chains", "moving the chains"},
      {"no gain, 1", 6, 0, {{5, 10}, {2, 10}}, "", "but just enough"},
      {"no gain, 4", 6, 0, {{5, 10}, {4, 10}}, "", "but he got the first down"},
      {"no gain, 5", 6, 0, {{5, 10}, {5, 10}}, "", "but he got to the sticks"},
      {"no gain, 6", 6, 0, {{5, 10}, {6, 10}}, "", "but enough for a first down"},
  };
  test::TablePhrases phrases;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lines(c.lines);
    game->result.PlayYards = c.yards;
    // The yards to go follow the gain, so each case gains exactly what was needed, 0 of 0
    // included.
    game->situation.YardsToGo = c.yards;
    phrases.Draw(*game, 153, c.phrase153);
    game->snap.MeasureResult.clear();
    game->narrationDraws = test::WordDrawsRolling(c.words);
    AddFirstDownComment(*game, Env({RollOf(1, 3)}, 0.0));
    EXPECT_EQ(Taken(), 1u);
    EXPECT_EQ(Added(c.lines), std::vector<std::string>{c.line});
    EXPECT_EQ(game->snap.MeasureResult, "AUTOMATIC");
    EXPECT_EQ(game->narration.Line(c.lines + 1).crowdSound, 0);
  }
}

// A 2 of 3 brings the chains out, and the game then rolls once more, a 1 of 2 being short. The
// word rolls differ in number: two when it is short, four when it is good.
TEST_F(FirstDown, AMeasurementEndsShortOrGoodWithTheCrowdHeardOnlyInTheHomePark) {
  struct Case {
    const char* what;
    int offense;
    double shortDraw;  // the game's roll of 2: 1 short of the marker
    std::vector<std::pair<int, int>> words;
    std::vector<std::string> lines;
    const char* measure;
    int sound;
    double low;
  };
  const std::vector<Case> cases = {
      {"short at home",
       2,
       RollOf(1, 2),
       {{3, 10}, {3, 3}},
       {"close to a first down", "they'll need to measure it", "it's just short"},
       "SHORT",
       70,
       0.1},
      {"short away",
       1,
       RollOf(1, 2),
       {{3, 10}, {3, 3}},
       {"close to a first down", "they'll need to measure it", "it's just short"},
       "SHORT",
       0,
       0},
      {"good, the phrase",
       2,
       RollOf(2, 2),
       {{2, 10}, {2, 3}, {3, 3}, {2, 2}},
       {"near the first down ", "here come the sticks", "they made it!"},
       "GOOD",
       60,
       0.2},
      {"good, he got it",
       2,
       RollOf(2, 2),
       {{7, 10}, {3, 3}, {1, 3}, {2, 2}},
       {"close to the first down marker", "they'll need to measure it", "he got it"},
       "GOOD",
       60,
       0.2},
      {"good, first down!",
       1,
       RollOf(2, 2),
       {{7, 10}, {3, 3}, {3, 3}, {1, 2}},
       {"close to the first down marker", "they'll need to measure it", "first down!"},
       "GOOD",
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game->situation.OffenseSide = c.offense;
    // The sides are numbered 1 and 2, so 3 less one of them is the other: 3 - 2 = 1.
    game->situation.DefenseSide = 3 - c.offense;
    Lines(6);
    game->narrationDraws = test::WordDrawsRolling(c.words);
    AddFirstDownComment(*game, Env({RollOf(2, 3), c.shortDraw}, 0.0));
    EXPECT_EQ(Taken(), 2u);
    EXPECT_EQ(Added(6), c.lines);
    EXPECT_EQ(game->snap.MeasureResult, c.measure);
    EXPECT_EQ(game->narration.Line(9).crowdSound, c.sound);
    if (c.sound != 0) {
      EXPECT_GE(game->narration.Line(9).crowdVolume, c.low);
      // The volume lies in a band that leaves out its upper end: from 0.1 up to 0.3 for a short
      // call, from 0.2 up to 0.4 for a good one.
      EXPECT_LT(game->narration.Line(9).crowdVolume, c.low + 0.2);
    }
    EXPECT_EQ(game->narration.Line(8).crowdSound, 0);
  }
}

// Told as the play draws it, and as stored, the blanks left on.
TEST_F(FirstDown, AShortCallFromThePhraseFileIsTrimmed) {
  test::TablePhrases phrases;
  // With the same word rolls as the short cases above, this phrase takes the place of the built-in
  // "it's just short".
  phrases.Word(159, "  not quite there       ");
  for (const bool asStored : {false, true}) {
    SCOPED_TRACE(asStored);
    Lines(6);
    if (asStored) {
      phrases.DrawAsStored(game->narration.CurrentPhrases);
    } else {
      phrases.Draw(*game);
    }
    game->narrationDraws = test::WordDrawsRolling({{3, 10}, {3, 3}});
    AddFirstDownComment(*game, Env({RollOf(2, 3), RollOf(1, 2)}));
    // Added(8) passes over the six given lines and the two that lead up to the measurement, which
    // leaves the verdict alone.
    EXPECT_EQ(Added(8), std::vector<std::string>{"not quite there"});
  }
}

}  // namespace
}  // namespace fb
