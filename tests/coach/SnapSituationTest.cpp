/*
 * Checks how a snap is judged: the bands it falls in, the run or pass word forced on it, and the
 * blowout, recheck and crunch flags. Snap builds the inputs, a ScopedRandomScript supplies the
 * random draws, and SetRunPassSituation fills the SnapSituation that the tests compare. The word
 * can depend on the draws, so they are scripted, and several tests also count how many were taken.
 * The later tests judge the same snap repeatedly and compare the result with one from a new
 * thread, because an answer kept from an earlier judgement must match a newly worked out one and
 * move the random sequence equally far.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

#include "coach/SnapSituation.h"
#include "store/RandomDraw.h"

namespace fb {
namespace {

// The forcing rules make eleven draws; the old-era step one or two more.
constexpr int kWordDraws = 11;

// Gives thirteen equal draws, enough for the eleven of the rules, the year draw and the
// even-chance draw. What is left over is not checked here; tests that care about the number of
// draws open their own script and ask for Remaining.
SnapSituation Judge(const SnapInputs& in, double everyDraw) {
  const std::vector<double> draws(kWordDraws + 2, everyDraw);
  ScopedRandomScript script(draws);
  SnapSituation s;
  SetRunPassSituation(in, s);
  return s;
}

constexpr double kLowest = 0.0;     // RollNumber(n) = 1
constexpr double kHighest = 0.999;  // RollNumber(n) = n

// The values sit on both sides of the band edges, so an edge that moves by one fails here. Values
// beyond the table take the nearest end band: -4 to go counts as 1, and a margin of -130 stays in
// band 5.
TEST(SnapSituation, BandsFollowTheirRowsAndClampOutsideThem) {
  struct Case {
    int value;
    int band;
  };
  for (auto [toGo, band] : std::vector<Case>{{-4, 1},
                                             {0, 1},
                                             {1, 1},
                                             {2, 2},
                                             {3, 2},
                                             {4, 3},
                                             {5, 3},
                                             {6, 4},
                                             {8, 4},
                                             {9, 5},
                                             {11, 5},
                                             {12, 6},
                                             {15, 6},
                                             {16, 7},
                                             {99, 7}}) {
    EXPECT_EQ(ToGoBandOf(toGo), band) << "to go " << toGo;
  }
  // Margins are seen from the offence. A tie is band 0, deficits take bands 1 to 5 and leads 6 to
  // 10, with the same edges at 3, 7, 14 and 21 points. So -7 gives band 2 and 7 gives band 7.
  for (auto [margin, band] :
       std::vector<Case>{{0, 0},   {-1, 1},  {-3, 1},  {-4, 2},   {-7, 2},  {-8, 3},  {-14, 3}, {-15, 4},
                         {-21, 4}, {-22, 5}, {-99, 5}, {-130, 5}, {1, 6},   {3, 6},   {4, 7},   {7, 7},
                         {8, 8},   {14, 8},  {15, 9},  {21, 9},   {22, 10}, {99, 10}, {100, 10}}) {
    EXPECT_EQ(ScoreBandOf(margin), band) << "margin " << margin;
  }
  // The spot falls as the offence nears the goal it attacks, while the band number rises: 30 is
  // still band 1, 29 starts band 2 and 9 starts band 3.
  for (auto [spot, band] : std::vector<Case>{{99, 1}, {30, 1}, {29, 2}, {10, 2}, {9, 3}, {0, 3}}) {
    EXPECT_EQ(FieldZoneBandOf(spot), band) << "spot " << spot;
  }
  struct TimeCase {
    int quarter, clock, band;
  };
  // The clock splits the second and fourth quarters but not the third, and 180 seconds already
  // belongs to the later band in both. Any period past the fourth shares band 7: 600 seconds in
  // the fifth and 10 in the sixth give the same result.
  for (auto [quarter, clock, band] : std::vector<TimeCase>{{1, 100, 0},
                                                           {2, 181, 0},
                                                           {2, 180, 1},
                                                           {3, 10, 2},
                                                           {4, 361, 3},
                                                           {4, 360, 4},
                                                           {4, 180, 5},
                                                           {4, 60, 6},
                                                           {4, 0, 6},
                                                           {5, 600, 7},
                                                           {6, 10, 7}}) {
    EXPECT_EQ(TimeBandOf(quarter, clock), band) << "quarter " << quarter << " clock " << clock;
  }
}

// The margin is offence minus defence, here 3 - 10 = -7, which is score band 2. A count of 901
// seconds stands for an end that the current quarter does not lead up to. The third quarter
// therefore shows 901 for both counts, the second shows its clock for the half, and the fifth
// shows its clock for the game.
TEST(SnapSituation, SnapFillsBandsAndSecondsLeftFromTheOffencesView) {
  SnapInputs in;
  in.offenseScore = 3;
  in.defenseScore = 10;
  in.quarter = 3;
  in.clockSeconds = 200;
  in.down = 3;
  in.yardsToGo = 7;
  in.ballSpot = 25;
  SnapSituation s = Judge(in, kHighest);
  EXPECT_EQ(s.ScoreMargin, -7);
  EXPECT_EQ(s.SecondsLeftInGame, 901);
  EXPECT_EQ(s.SecondsLeftInHalf, 901);
  EXPECT_EQ(s.DownBand, 3);
  EXPECT_EQ(s.ToGoBand, 4);
  EXPECT_EQ(s.FieldZoneBand, 2);
  EXPECT_EQ(s.TimeBand, 2);
  EXPECT_EQ(s.ScoreBand, 2);

  in.quarter = 2;
  s = Judge(in, kHighest);
  EXPECT_EQ(s.SecondsLeftInGame, 901);
  EXPECT_EQ(s.SecondsLeftInHalf, 200);
  in.quarter = 5;
  s = Judge(in, kHighest);
  EXPECT_EQ(s.SecondsLeftInGame, 200);
  EXPECT_EQ(s.SecondsLeftInHalf, 901);
}

// The name becomes part of the test's name, so it must be unique within the suite and hold nothing
// but letters, digits and underscores. The usage follows from the word: the two MUST words go with
// the obvious situations, and RUN+ and PASS+ with the likely ones.
struct WordCase {
  const char* name;
  SnapInputs in;
  RunPassWord word;
  UsageSituation usage;
};

// Turns one signed margin into two scores by leaving the side that is behind at zero: -14 becomes
// 0 against 14. A margin of zero gives 0 to 0. The defaults describe first and ten with three
// timeouts, so a case spells out just what differs from that.
SnapInputs Snap(int quarter, int clock, int margin, int spot, int toGo = 10, int down = 1, int timeouts = 3) {
  SnapInputs in;
  in.quarter = quarter;
  in.clockSeconds = clock;
  in.offenseScore = margin > 0 ? margin : 0;
  in.defenseScore = margin < 0 ? -margin : 0;
  in.ballSpot = spot;
  in.yardsToGo = toGo;
  in.down = down;
  in.offenseTimeoutsLeft = timeouts;
  return in;
}

class ForcingWord : public ::testing::TestWithParam<WordCase> {};

// Each case holds whatever the draws are: checked with the lowest and the
// highest value of every draw.
TEST_P(ForcingWord, HoldsForEveryDraw) {
  const WordCase& c = GetParam();
  for (double draw : {kLowest, kHighest}) {
    const SnapSituation s = Judge(c.in, draw);
    EXPECT_EQ(s.RunPassTendency, c.word) << RunPassWordText(s.RunPassTendency) << " with draw " << draw;
    EXPECT_EQ(s.CurrentUsageSituation, c.usage);
  }
}

// Several cases come in pairs that differ in one input. At 33 points down the word is RUN+ from
// spot 50 but Neutral from spot 1, where a score is near, and at 26 points down it is Neutral from
// spot 50 too. With no timeouts the half-end pass is forced at 25 seconds; the case with one
// timeout has 35. The big lead forces a run even on third and 21, since its 240 seconds lie below
// the bound for the lowest roll as well.
INSTANTIATE_TEST_SUITE_P(
    SnapSituation, ForcingWord,
    ::testing::Values(
        WordCase{"EarlyGameIsNeutral", Snap(1, 600, -30, 50), RunPassWord::Neutral, UsageSituation::Neutral},
        WordCase{"TiedLateMustPass", Snap(4, 89, 0, 11), RunPassWord::MustPass, UsageSituation::ObviousPassing},
        WordCase{"TiedLateMustPassDeep", Snap(4, 89, 0, 69), RunPassWord::MustPass, UsageSituation::ObviousPassing},
        WordCase{"BigLeadRunsOutTheClock", Snap(4, 240, 30, 50, 21, 3), RunPassWord::MustRun,
                 UsageSituation::ObviousRunning},
        WordCase{"HopelessDeficitRuns", Snap(4, 120, -33, 50), RunPassWord::RunPlus, UsageSituation::LikelyRunning},
        WordCase{"HopelessDeficitClearedAtTheGoalLine", Snap(4, 120, -33, 1), RunPassWord::Neutral,
                 UsageSituation::Neutral},
        WordCase{"BadDeficitIsNeutral", Snap(4, 120, -26, 50), RunPassWord::Neutral, UsageSituation::Neutral},
        WordCase{"HalfEndsDeepInOwnEnd", Snap(2, 15, -20, 85), RunPassWord::MustRun, UsageSituation::ObviousRunning},
        WordCase{"HalfEndsInRangeNoTimeouts", Snap(2, 25, 0, 30, 10, 1, 0), RunPassWord::MustPass,
                 UsageSituation::ObviousPassing},
        WordCase{"HalfEndsInRangeOneTimeout", Snap(2, 35, 7, 30, 10, 1, 1), RunPassWord::MustPass,
                 UsageSituation::ObviousPassing},
        WordCase{"TwoMinuteDrillMidfield", Snap(2, 50, 0, 60), RunPassWord::PassPlus, UsageSituation::LikelyPassing},
        WordCase{"TrailingLateInOwnEnd", Snap(4, 59, -1, 75), RunPassWord::MustPass, UsageSituation::ObviousPassing}),
    [](const ::testing::TestParamInfo<WordCase>& info) { return std::string(info.param.name); });

// The two judgements share clock, margin, field and draws, so the overtime setting alone decides.
// With overtime to come a tie at 170 seconds forces nothing; without it the same tie must be
// broken by passing.
TEST(SnapSituation, TiedFourthQuarterWithoutOvertimeGoesForTheWin) {
  SnapInputs in = Snap(4, 170, 0, 75);
  in.playOvertime = true;
  EXPECT_EQ(Judge(in, kHighest).RunPassTendency, RunPassWord::Neutral);
  in.playOvertime = false;
  EXPECT_EQ(Judge(in, kHighest).RunPassTendency, RunPassWord::MustPass);
}

// The year draw gives 1940 here, later than 1925, so a further even-chance draw is taken. A low
// value there turns MUST-PASS into PASS++ and a high one leaves it. The usage stays ObviousPassing
// after the softening, so it cannot be told from the usage which word was given.
TEST(SnapSituation, OldSeasonSoftensTheWordOneStepHalfOfTheTime) {
  SnapInputs in = Snap(4, 30, -10, 50);
  in.offenseSeasonYear = 1925;
  auto judgeWith = [&](double evenChance) {
    std::vector<double> draws(kWordDraws, kHighest);
    draws.push_back(kHighest);  // 1930 + 10
    draws.push_back(evenChance);
    ScopedRandomScript script(draws);
    SnapSituation s;
    SetRunPassSituation(in, s);
    // Thirteen draws were supplied, so nothing left proves that both the year draw and the
    // even-chance draw were taken.
    EXPECT_EQ(script.Remaining(), 0U);
    return s;
  };
  EXPECT_EQ(judgeWith(kLowest).RunPassTendency, RunPassWord::PassPlusPlus);
  EXPECT_EQ(judgeWith(kLowest).CurrentUsageSituation, UsageSituation::ObviousPassing);
  EXPECT_EQ(judgeWith(kHighest).RunPassTendency, RunPassWord::MustPass);

  // A 1935 team is softened only when the year draw reaches 5 or more.
  in.offenseSeasonYear = 1935;
  // A draw of 0.3 on a roll of ten gives 4, hence 1934, which does not reach 1935. The even-chance
  // draw is then skipped, and the twelve supplied draws are used up exactly.
  std::vector<double> draws(kWordDraws, kHighest);
  draws.push_back(0.3);  // 1930 + 4
  ScopedRandomScript script(draws);
  SnapSituation s;
  SetRunPassSituation(in, s);
  EXPECT_EQ(s.RunPassTendency, RunPassWord::MustPass);
  EXPECT_EQ(script.Remaining(), 0U);
}

// Away from the end of a half no rule forces a word, whatever the margin,
// field and draws, yet the judgement takes as many draws as anywhere else.
TEST(SnapSituation, NoWordBeforeTheClockMattersAndTheDrawsAreTakenAllTheSame) {
  // These 120 combinations all have 20 seconds on the clock, a time at which the second or fourth
  // quarter could force a word. The quarter alone keeps them Neutral. Twelve draws must still go,
  // eleven for the rules and one for the year, or later random events in the game would shift.
  for (const int quarter : {1, 3})
    for (const int margin : {-40, -14, 0, 9, 30})
      for (const int spot : {1, 50, 95})
        for (const int timeouts : {0, 3})
          for (const double draw : {kLowest, kHighest}) {
            const SnapInputs in = Snap(quarter, 20, margin, spot, 1, 2, timeouts);
            const std::vector<double> draws(kWordDraws + 1, draw);
            ScopedRandomScript script(draws);
            SnapSituation s;
            SetRunPassSituation(in, s);
            EXPECT_EQ(s.RunPassTendency, RunPassWord::Neutral) << quarter << " " << margin << " " << spot;
            EXPECT_EQ(script.Remaining(), 0U);
          }
  // The sequence stands where a judgement whose rules are all tested leaves it.
  const auto nextDrawAfter = [](const SnapInputs& in) {
    // The same seed is set before each judgement, so the number drawn afterwards shows how far the
    // sequence has moved. Equal numbers from a skipped and a fully tested judgement mean that both
    // took equally many draws.
    SeedRandom(56);
    SnapSituation s;
    SetRunPassSituation(in, s);
    return RandomReal();
  };
  EXPECT_EQ(nextDrawAfter(Snap(1, 20, 0, 50)), nextDrawAfter(Snap(4, 900, 0, 50)));
  EXPECT_EQ(nextDrawAfter(Snap(3, 700, -30, 5)), nextDrawAfter(Snap(2, 700, -30, 5)));
}

// The judgement skips its rules until one of them can hold: the longest
// game bound (300 seconds and a roll of up to 180) and the half's last
// minute are where the words begin.
TEST(SnapSituation, WordsBeginAtTheLongestBoundOfTheirRules) {
  struct Case {
    SnapInputs in;
    double draw;
    RunPassWord word;
  };
  // With the highest roll the game bound is 300 + 180 = 480 seconds and must be strictly above the
  // clock: 479 forces the run, 480 does not. With the lowest roll it is 301, so 479 is Neutral.
  // The fifth quarter follows the same bound as the fourth. In the half 59 seconds gives a word
  // and 60 does not.
  for (const auto& [in, draw, word] : std::vector<Case>{
           {Snap(4, 479, 30, 50), kHighest, RunPassWord::MustRun},
           {Snap(4, 480, 30, 50), kHighest, RunPassWord::Neutral},
           {Snap(5, 479, 30, 50), kHighest, RunPassWord::MustRun},
           {Snap(4, 479, 30, 50), kLowest, RunPassWord::Neutral},
           {Snap(2, 59, 0, 50), kLowest, RunPassWord::PassPlus},
           {Snap(2, 60, 0, 50), kLowest, RunPassWord::Neutral},
       }) {
    const std::vector<double> draws(kWordDraws + 1, draw);
    ScopedRandomScript script(draws);
    SnapSituation s;
    SetRunPassSituation(in, s);
    EXPECT_EQ(s.RunPassTendency, word) << "quarter " << in.quarter << " clock " << in.clockSeconds;
    EXPECT_EQ(script.Remaining(), 0U);
  }
}

TEST(SnapSituation, BlowoutBoundDependsOnTwoPointConversionsAndClock) {
  struct Case {
    int quarter, clock, margin, twoPoint;
    bool inProgress, blowout;
  };
  // The needed margin grows with the time left and counts for either side, as -15 shows. Without
  // two-point conversions 15 is enough at 50 seconds, but 21 fails and 22 passes at 100, 35 fails
  // and 36 passes at 500, and 42 fails and 43 passes at 800. Two-point conversions raise the
  // bound, so 47 falls short at 800. The third quarter and a game not in progress give no blowout
  // even at margins that would otherwise do.
  for (const Case& c : std::vector<Case>{
           {4, 50, 15, 1, true, false},
           {4, 50, 15, 0, true, true},
           {4, 50, -15, 0, true, true},
           {4, 100, 22, 0, true, true},
           {4, 100, 21, 0, true, false},
           {4, 250, 29, 0, true, true},
           {4, 500, 36, 0, true, true},
           {4, 500, 35, 0, true, false},
           {4, 800, 42, 0, true, false},
           {4, 800, 43, 0, true, true},
           {4, 800, 47, 1, true, false},
           {5, 50, 15, 0, true, true},
           {3, 50, 60, 0, true, false},
           {4, 50, 15, 0, false, false},
       }) {
    SnapInputs in = Snap(c.quarter, c.clock, c.margin, 50);
    in.twoPointConversions = c.twoPoint;
    in.gameInProgress = c.inProgress;
    EXPECT_EQ(Judge(in, kHighest).BlowoutMode, c.blowout)
        << "quarter " << c.quarter << " clock " << c.clock << " margin " << c.margin << " T " << c.twoPoint;
  }
}

TEST(SnapSituation, LineupRecheckInCloseSecondHalvesAndBigFourthQuarterDeficits) {
  struct Case {
    int quarter, clock, margin;
    bool inProgress, recheck;
  };
  // In the third quarter the margin must be close: 8 asks for a recheck and -9 does not. In the
  // fourth a deficit of 21 still asks for one at 300 seconds but no longer at 180, and a lead of
  // 21 does not. A game that is not in progress asks for none, even when tied.
  for (const Case& c : std::vector<Case>{
           {2, 300, 0, true, false},
           {3, 300, 8, true, true},
           {3, 300, -9, true, false},
           {4, 300, -21, true, true},
           {4, 180, -21, true, false},
           {4, 300, 21, true, false},
           {3, 300, 0, false, false},
       }) {
    SnapInputs in = Snap(c.quarter, c.clock, c.margin, 50);
    in.gameInProgress = c.inProgress;
    EXPECT_EQ(Judge(in, kHighest).LineupRecheck, c.recheck)
        << "quarter " << c.quarter << " clock " << c.clock << " margin " << c.margin;
  }
}

TEST(SnapSituation, CrunchTimeOnlyInCloseLateGames) {
  struct Case {
    int quarter, clock, margin, twoPoint, crunch;
  };
  // In the fourth quarter crunch time starts at 450 seconds, while overtime has it even at 800.
  // The margin allowed then shrinks: 21 passes and 22 fails at 300 seconds, and 15 passes at 121
  // but fails at 120. Two-point conversions widen it, so 24 passes at 300 and 15 at 120.
  for (const Case& c : std::vector<Case>{
           {3, 100, 0, 0, 0},
           {4, 451, 0, 0, 0},
           {4, 450, 0, 0, 1},
           {4, 300, 21, 0, 1},
           {4, 300, 22, 0, 0},
           {4, 300, 24, 1, 1},
           {4, 121, 15, 0, 1},
           {4, 120, 15, 0, 0},
           {4, 120, 15, 1, 1},
           {5, 800, 3, 0, 1},
       }) {
    SnapInputs in = Snap(c.quarter, c.clock, c.margin, 50);
    in.twoPointConversions = c.twoPoint;
    EXPECT_EQ(Judge(in, kHighest).CrunchTime, c.crunch)
        << "quarter " << c.quarter << " clock " << c.clock << " margin " << c.margin << " T " << c.twoPoint;
  }
}

// A judgement and the draws it left of its script.
struct Judged {
  SnapSituation s;
  std::size_t drawsLeft = 0;
};

Judged JudgeWith(const SnapInputs& in, const std::vector<double>& draws) {
  ScopedRandomScript script(draws);
  Judged j;
  SetRunPassSituation(in, j.s);
  // Must be read while the script is still open, since it belongs to this one judgement.
  j.drawsLeft = script.Remaining();
  return j;
}

// What a thread that never judged a snap makes of it.
Judged JudgedAfresh(const SnapInputs& in, const std::vector<double>& draws) {
  Judged fresh;
  // The script is opened inside the new thread, by JudgeWith, so that the judgement there finds
  // its draws. The join comes before the return because the thread writes to the local result.
  std::thread([&] { fresh = JudgeWith(in, draws); }).join();
  return fresh;
}

// Compares the draws left as well as the fields, so a kept answer that is right but leaves the
// random sequence in another place counts as different. A field added to SnapSituation has to be
// added here too, or the repeat tests will not notice when it is stale.
bool Same(const Judged& a, const Judged& b) {
  const SnapSituation& x = a.s;
  const SnapSituation& y = b.s;
  return a.drawsLeft == b.drawsLeft && x.ScoreMargin == y.ScoreMargin && x.SecondsLeftInGame == y.SecondsLeftInGame &&
         x.SecondsLeftInHalf == y.SecondsLeftInHalf && x.DownBand == y.DownBand && x.ToGoBand == y.ToGoBand &&
         x.FieldZoneBand == y.FieldZoneBand && x.TimeBand == y.TimeBand && x.ScoreBand == y.ScoreBand &&
         x.RunPassTendency == y.RunPassTendency && x.BlowoutMode == y.BlowoutMode &&
         x.LineupRecheck == y.LineupRecheck && x.CurrentUsageSituation == y.CurrentUsageSituation &&
         x.CrunchTime == y.CrunchTime;
}

// Away from the end of the game and of the half a repeated judgement is
// not worked out again. Each input, changed after a judgement of the same
// snap, must give what a thread that never judged gives, with the draws
// moved as far.
TEST(SnapSituation, RepeatedSettledJudgementFollowsEveryInput) {
  // The year draw of 0.9 takes a 1935 team to the even-chance draw.
  std::vector<double> draws(kWordDraws, 0.5);
  // Fourteen draws are given and the base snap takes twelve, leaving two. A 1935 team also takes
  // the even-chance draw and leaves one. That difference is enough for the old season case to
  // count as changed, even with no word to soften.
  draws.insert(draws.end(), {0.9, 0.1, 0.3});
  // A blowout by the ten-minute bound, with nothing left to force a word.
  SnapInputs base = Snap(4, 599, 37, 45, 6, 2);
  // The last member says whether the changed input alters the result at all. The timeouts and the
  // overtime setting do not for this snap, which has no word to force; they are listed so that a
  // repeat after changing them is tried too.
  struct Case {
    const char* input;
    std::function<void(SnapInputs&)> change;
    bool changesJudgement;
  };
  for (const Case& c : std::vector<Case>{
           {"same snap", [](SnapInputs&) {}, false},
           {"offence score", [](SnapInputs& in) { in.offenseScore = 30; }, true},
           {"defence score", [](SnapInputs& in) { in.defenseScore = 7; }, true},
           {"quarter", [](SnapInputs& in) { in.quarter = 3; }, true},
           {"clock", [](SnapInputs& in) { in.clockSeconds = 600; }, true},
           {"clock into the last minutes", [](SnapInputs& in) { in.clockSeconds = 400; }, true},
           {"down", [](SnapInputs& in) { in.down = 3; }, true},
           {"to go", [](SnapInputs& in) { in.yardsToGo = 12; }, true},
           {"ball spot", [](SnapInputs& in) { in.ballSpot = 20; }, true},
           {"timeouts", [](SnapInputs& in) { in.offenseTimeoutsLeft = 0; }, false},
           {"game over", [](SnapInputs& in) { in.gameInProgress = false; }, true},
           {"old season", [](SnapInputs& in) { in.offenseSeasonYear = 1935; }, true},
           {"two-point conversions", [](SnapInputs& in) { in.twoPointConversions = 1; }, true},
           {"no overtime", [](SnapInputs& in) { in.playOvertime = false; }, false},
       }) {
    SnapInputs changed = base;
    c.change(changed);
    const Judged fresh = JudgedAfresh(changed, draws);
    // Judging the base snap on this thread, directly before the changed one, gives the repeat
    // something to reuse wrongly. The first check shows that the case can expose that: where the
    // change matters, the base answer differs from the fresh one. The second is the real demand.
    // The clock case, for example, moves 599 to 600 seconds, where a margin of 37 is no longer a
    // blowout.
    const Judged first = JudgeWith(base, draws);
    EXPECT_EQ(Same(first, fresh), !c.changesJudgement) << c.input;
    EXPECT_TRUE(Same(JudgeWith(changed, draws), fresh)) << c.input;
  }
}

// Late in the game a repeat of a snap's judgement keeps what its inputs
// decide and works out its word again from its own draws: each repeat,
// whatever the draws before it gave, is what a thread that never judged
// makes of the same draws. A late deficit must pass on high draws and not
// on low ones; an old season's even-chance draw then softens the pass.
TEST(SnapSituation, LateRepeatWorksOutItsWordFromItsOwnDraws) {
  struct Case {
    int season;
    std::vector<double> lowTail, highTail;
    RunPassWord pass;
  };
  // The tails supply what follows the eleven rule draws. The 2000 team needs just the year draw.
  // The 1935 team gets 0.9, which makes the year 1940, and then an even-chance draw: low in the
  // high script, which softens MUST-PASS to PASS++.
  for (const Case& c : {Case{2000, {kLowest}, {kHighest}, RunPassWord::MustPass},
                        Case{1935, {0.9, kHighest}, {0.9, kLowest}, RunPassWord::PassPlusPlus}}) {
    SnapInputs in = Snap(4, 150, -15, 50);
    in.offenseSeasonYear = c.season;
    std::vector<double> low(kWordDraws, kLowest);
    std::vector<double> high(kWordDraws, kHighest);
    low.insert(low.end(), c.lowTail.begin(), c.lowTail.end());
    high.insert(high.end(), c.highTail.begin(), c.highTail.end());
    std::vector<RunPassWord> words;
    // The order goes from Neutral to a pass, repeats the pass, and returns to Neutral. A word kept
    // from the judgement before would show in either direction. The 1935 team takes its
    // even-chance draw even when the word is Neutral, which is why nothing may be left after the
    // low script either.
    for (const std::vector<double>* draws : {&low, &high, &high, &low}) {
      const Judged repeat = JudgeWith(in, *draws);
      EXPECT_TRUE(Same(repeat, JudgedAfresh(in, *draws))) << c.season << " judgement " << words.size();
      EXPECT_EQ(repeat.drawsLeft, 0U) << c.season;
      words.push_back(repeat.s.RunPassTendency);
    }
    EXPECT_EQ(words, (std::vector<RunPassWord>{RunPassWord::Neutral, c.pass, c.pass, RunPassWord::Neutral}))
        << c.season;
  }
}

// The texts are pinned letter by letter because they cannot be derived from the enum names:
// PassPlusPlus reads PASS++.
TEST(SnapSituation, WordTextsAreTheGamesOwn) {
  EXPECT_EQ(RunPassWordText(RunPassWord::MustPass), "MUST-PASS");
  EXPECT_EQ(RunPassWordText(RunPassWord::PassPlusPlus), "PASS++");
  EXPECT_EQ(RunPassWordText(RunPassWord::PassPlus), "PASS+");
  EXPECT_EQ(RunPassWordText(RunPassWord::RunPlus), "RUN+");
  EXPECT_EQ(RunPassWordText(RunPassWord::MustRun), "MUST-RUN");
  EXPECT_EQ(RunPassWordText(RunPassWord::Neutral), "");
}

}  // namespace
}  // namespace fb
