/*
 * Checks how AssessChallengeablePlay turns a finished play into a pending challenge: an overturn
 * chance, a kind of close call and the side that may contest it. The fixture starts from a plain
 * run, a test bends it towards a close call, and Assess then feeds scripted random draws in the
 * order the assessment takes them, overturn draws first and kind draws after. Several tests also
 * compare the draws taken with the script's length, since taking one more or one fewer would shift
 * whatever is drawn next. The last test repeats scripted runs from the seeded generator.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/challenges/ChallengeAssessment.h"
#include "engine/credit/CreditFixture.h"
#include "store/RandomDraw.h"

namespace fb::test {
namespace {

// The assessment's draws after the overturn chance, in the order it takes
// them.
enum KindDraw : std::size_t {
  // The enumerators double as indices into the draws that Assess scripts. A draw added, removed or
  // moved in the assessment needs the same change here, or a test would bring up a different
  // chance from the one it names.
  kSpotChance,
  kRunFumbleChance,
  kPassFumbleChance,
  kSackFumbleChance,
  kBarelyChance,
  // A bound is a roll held against the play's gain, not a chance. A high draw gives the loosest
  // bound but makes a chance miss, so filling the script with kHigh shuts the chances and leaves
  // this bound open.
  kBarelyGainBound,
  kShortChance,
  kShortGainBound,
  kTrappedChance,
  kDiveChance,
  kHitChance,
  kDroppedChance,
  kPickedChance,
  kPossiblePickChance,
  // Has to stay last, because it sizes the arrays of kind draws.
  kKindDrawCount
};

// Makes any roll come out 1: every one-in-n chance happens.
constexpr double kHit = 0.0;

// Overturn draws giving 30 + 40 = 70, with neither replacement.
const std::vector<double> kSeventyPercent = {RollOf(30, 50), RollOf(40, 50), RollOf(2, 2), RollOf(2, 20)};
// 20 + 20 = 40.
const std::vector<double> kFortyPercent = {RollOf(20, 50), RollOf(20, 50), RollOf(2, 2), RollOf(2, 20)};

// Side 1 runs for 3 yards on first and ten from the 40 in the second
// quarter, 9:00 left; both sides have their challenges and timeouts.
struct AssessFixture : CreditFixture {
  AssessFixture() {
    env_.rules.ChallengesPerGame = 2;
    GameSituation& s = G().situation;
    s.Quarter = 2;
    // 540 seconds keeps the play clear of the last three minutes of the half, when nothing is
    // offered.
    s.ClockSeconds = 540;
    s.Down = 1;
    s.YardsToGo = 10;
    // The spot counts yards left to the goal line, so a larger number is deeper in the offence's
    // own end.
    s.BallSpot = 40;
    for (int side = 1; side <= 2; ++side) {
      s.ChallengesLeft[side] = 2;
      s.TimeoutsLeft[side] = 3;
    }
    G().result.PlayKind = kPlayKindRun;
    G().result.PlayYards = 3;
  }

  // A run stopped a yard short of the goal line: the offence's close call
  // whenever its chance comes up.
  void RunStoppedAtTheOne() {
    // From the 5, a gain of 4 leaves 5 - 4 = 1 yard to go for the score.
    G().situation.BallSpot = 5;
    G().result.PlayYards = 4;
  }

  // An incompletion thrown 15 yards from the 40.
  void Incompletion() {
    // The pass result and the zero gain go together with the kind; a test that wants an
    // interception instead overwrites PassResult after this call.
    G().result.PlayKind = kPlayKindPass;
    G().result.PlayYards = 0;
    G().result.PassResult = "X";
    G().matchups.PassDepth = 15;
  }

  // Runs the assessment with the overturn draws given and the kind draws
  // `hits` coming up; every other draw comes out at its top.
  void Assess(const std::vector<KindDraw>& hits, const std::vector<double>& overturn = kSeventyPercent) {
    std::array<double, kKindDrawCount> kinds{};
    kinds.fill(kHigh);
    for (KindDraw d : hits) kinds[d] = kHit;
    std::vector<double> script = overturn;
    // The overturn part runs from four to six draws depending on its replacements, so the kind
    // draws are appended after it and not placed at a fixed offset.
    script.insert(script.end(), kinds.begin(), kinds.end());
    scripted = script.size();
    Script(script);
    GameEnvironment env = Env();
    AssessChallengeablePlay(G(), env);
  }

  std::string Kind() { return G().result.ChallengeKind; }
  int Challenger() { return G().challenge.ChallengingSide; }

  // Length of the latest script, zero until Assess has run. It equals Taken() when the assessment
  // has used up its draws exactly.
  std::size_t scripted = 0;
};

TEST(ChallengeAssessment, OverturnChanceIsOneToNinetyNine) {
  struct Case {
    std::vector<double> draws;
    int chance;
  };
  // In the third row the one-in-two chance comes up, and the 1 + 1 = 2 gives way to 50 + 37 = 87.
  // In the last two rows the one-in-twenty chance comes up and a roll of 100 replaces the figure:
  // a 100 is held down to 99, and a 1 stands even though the first two draws made 100.
  const Case cases[] = {
      {kSeventyPercent, 70},
      // Two top draws make 100.
      {{RollOf(50, 50), RollOf(50, 50), RollOf(2, 2), RollOf(2, 20)}, 99},
      {{RollOf(1, 50), RollOf(1, 50), RollOf(1, 2), RollOf(37, 50), RollOf(2, 20)}, 87},
      {{RollOf(1, 50), RollOf(1, 50), RollOf(1, 2), RollOf(50, 50), RollOf(1, 20), RollOf(100, 100)}, 99},
      {{RollOf(50, 50), RollOf(50, 50), RollOf(2, 2), RollOf(1, 20), RollOf(1, 100)}, 1},
  };
  for (const Case& c : cases) {
    AssessFixture f;
    f.Assess({}, c.draws);
    EXPECT_EQ(f.G().challenge.OverturnChance, c.chance);
    // The kind draws follow whatever the chance took.
    EXPECT_EQ(f.Taken(), f.scripted);
    // With no kind draw coming up there is no call to contest, yet the challenger is still set, to
    // the offence.
    EXPECT_EQ(f.Kind(), "");
    EXPECT_EQ(f.Challenger(), 1);
  }
}

// The time limit applies in the second quarter, the fourth and overtime, but not in the third. It
// closes at exactly 180 seconds: 181 is still offered.
TEST(ChallengeAssessment, NothingIsChallengeableLateInAHalfOnFourthDownOrInHurryUp) {
  struct Case {
    const char* name;
    int down;
    int tempo;
    int quarter;
    int seconds;
    bool offered;
  };
  const Case cases[] = {
      {"first down", 1, 0, 2, 540, true},
      {"fourth down", 4, 0, 2, 540, false},
      {"hurry-up", 1, 1, 2, 540, false},
      {"3:01 before the half", 1, 0, 2, 181, true},
      {"3:00 before the half", 1, 0, 2, 180, false},
      {"3:00 left in the third", 1, 0, 3, 180, true},
      {"late in the fourth", 1, 0, 4, 100, false},
      {"late in overtime", 1, 0, 5, 150, false},
  };
  for (const Case& c : cases) {
    AssessFixture f;
    f.RunStoppedAtTheOne();
    GameSituation& s = f.G().situation;
    s.Down = c.down;
    s.Tempo = c.tempo;
    s.Quarter = c.quarter;
    s.ClockSeconds = c.seconds;
    // The play and its draws would give a close call in each row, so an empty kind can come only
    // from the situation.
    f.Assess({kShortChance});
    EXPECT_EQ(f.Kind(), c.offered ? "RUN-SHORT-OF-TOUCHDOWN" : "") << c.name;
    // A play ruled out by down, tempo or clock takes no draws, not even those for the overturn
    // chance.
    EXPECT_EQ(f.Taken(), c.offered ? f.scripted : 0u) << c.name;
    EXPECT_FALSE(f.G().challenge.BoothReview) << c.name;
  }
}

// The second and third rows each differ from the first by one mark, so either the fumble or the
// leap is enough to drop the call.
TEST(ChallengeAssessment, AnInterceptionIsNotChallengedAfterALeapOrAFumble) {
  struct Case {
    const char* fumble;
    int leapt;
    bool offered;
  };
  for (const Case& c : {Case{"N", 0, true}, Case{"O", 0, false}, Case{"N", 1, false}}) {
    AssessFixture f;
    f.Incompletion();
    f.G().result.PassResult = "I";
    f.G().result.FumbleState = c.fumble;
    f.G().marks.LeapingCatch = c.leapt;
    f.Assess({kPickedChance});
    EXPECT_EQ(f.Kind(), c.offered ? "INTERCEPTION-TRAPPED" : "") << c.fumble << c.leapt;
  }
}

// These calls are dropped after the draws, unlike those ruled out by the clock: the kind ends
// empty but the whole script is still taken.
TEST(ChallengeAssessment, ACallTheChallengerCannotPayForOrThatAFlagDecidedIsCancelled) {
  struct Case {
    const char* name;
    void (*change)(Game&, LeagueRulesRecord&);
  };
  const Case cases[] = {
      {"no timeouts", [](Game& g, LeagueRulesRecord&) { g.situation.TimeoutsLeft[1] = 0; }},
      {"no challenges", [](Game& g, LeagueRulesRecord&) { g.situation.ChallengesLeft[1] = 0; }},
      // The booth reviewed the play before; this one is the coach's.
      {"no timeouts after a booth review",
       [](Game& g, LeagueRulesRecord&) {
         g.situation.TimeoutsLeft[1] = 0;
         // The mark is left over from the earlier play. Booth reviews cost no timeout, so trusting
         // the old mark would let a coach with none left keep this call.
         g.challenge.BoothReview = true;
       }},
      {"safety", [](Game& g, LeagueRulesRecord&) { g.snap.SafetyFlag = true; }},
      {"flag", [](Game& g, LeagueRulesRecord&) { g.penalty.FlagOnPlay = true; }},
      {"foul", [](Game& g, LeagueRulesRecord&) { g.penalty.FoulCategory = "DEF"; }},
      {"play wiped out", [](Game& g, LeagueRulesRecord&) { g.penalty.PlayCounts = false; }},
      {"no challenges in the league", [](Game&, LeagueRulesRecord& r) { r.ChallengesPerGame = 0; }},
  };
  for (const Case& c : cases) {
    AssessFixture f;
    f.RunStoppedAtTheOne();
    // The defence's timeouts do not pay for the offence's challenge.
    f.G().situation.TimeoutsLeft[2] = 3;
    // Runs after the close call is set up, so that the row's single change is what cancels it.
    c.change(f.G(), f.env_.rules);
    f.Assess({kShortChance});
    EXPECT_EQ(f.Kind(), "") << c.name;
    EXPECT_EQ(f.Taken(), f.scripted) << c.name;
  }
}

// Kinds are tried in draw order and a later match overwrites an earlier one, challenger included.
// With the dive, the drop and the possible interception all coming up, the side moves from 1 to 2
// along with the kind.
TEST(ChallengeAssessment, TheLastMatchingKindStandsWithItsChallenger) {
  struct Case {
    std::vector<KindDraw> hits;
    const char* kind;
    int challenger;
  };
  // A dive and a hit at the catch that jarred the ball loose match three
  // kinds; the possible interception is the defence's.
  const Case cases[] = {
      {{kDiveChance}, "CATCH-NOT-TRAPPED", 1},
      {{kDiveChance, kDroppedChance}, "CATCH-NOT-DROPPED", 1},
      {{kDiveChance, kDroppedChance, kPossiblePickChance}, "POSSIBLE-INTERCEPTION", 2},
      {{kHitChance, kPossiblePickChance}, "POSSIBLE-INTERCEPTION", 2},
  };
  for (const Case& c : cases) {
    AssessFixture f;
    f.Incompletion();
    f.G().marks.DivingCatch = 1;
    f.G().marks.CatchAndHitTold = 1;
    f.G().marks.HitJarredBall = 1;
    f.Assess(c.hits);
    EXPECT_EQ(f.Kind(), c.kind);
    EXPECT_EQ(f.Challenger(), c.challenger) << c.kind;
  }
}

TEST(ChallengeAssessment, AnInternetGameOffersNoCatchOrTrappedInterceptionCall) {
  AssessFixture f;
  f.Incompletion();
  f.G().marks.DivingCatch = 1;
  f.G().marks.CatchAndHitTold = 1;
  f.G().marks.HitJarredBall = 1;
  // The same marks with the dive and drop draws give CATCH-NOT-DROPPED in the test above, so this
  // setting is what leaves the kind empty.
  f.env_.program->InternetHost = true;
  f.Assess({kDiveChance, kHitChance, kDroppedChance});
  EXPECT_EQ(f.Kind(), "");
}

TEST(ChallengeAssessment, AShortTouchdownRunIsCloseUnlessABigHoleWasCalled) {
  struct Case {
    int gain;
    bool bigHole;
    double gainBound;
    const char* kind;
  };
  const Case cases[] = {
      {3, false, kHigh, "RUN-BARELY-TOUCHDOWN"},
      {3, true, kHigh, ""},
      // The gain must be at most the drawn bound.
      {3, false, RollOf(3, 5), "RUN-BARELY-TOUCHDOWN"},
      {3, false, RollOf(2, 5), ""},
  };
  for (const Case& c : cases) {
    AssessFixture f;
    // Spot and gain are equal, so the run just reaches the goal line.
    f.G().situation.BallSpot = c.gain;
    f.G().result.PlayYards = c.gain;
    f.G().situation.TouchdownFlag = true;
    f.G().marks.BigHoleCalled = c.bigHole;
    // The script is built by hand because Assess can set a draw to kHit or kHigh but not to a
    // bound in between. A gain of 3 passes a bound of 3 and fails a bound of 2.
    std::vector<double> script = kSeventyPercent;
    std::array<double, kKindDrawCount> kinds{};
    kinds.fill(kHigh);
    kinds[kBarelyChance] = kHit;
    kinds[kBarelyGainBound] = c.gainBound;
    script.insert(script.end(), kinds.begin(), kinds.end());
    f.Script(script);
    GameEnvironment env = f.Env();
    AssessChallengeablePlay(f.G(), env);
    EXPECT_EQ(f.Kind(), c.kind) << c.bigHole << c.gainBound;
    if (!f.Kind().empty()) {
      EXPECT_EQ(f.Challenger(), 2);
    }
  }
}

// From the 40 a 40 per cent chance is enough. From the 70 in the first quarter 40 is refused and
// 70 accepted, while in the second quarter 40 will do; from the 85 it is refused in the third and
// accepted in the fourth. The side hurt by the measurement challenges: the defence after GOOD, the
// offence after SHORT.
TEST(ChallengeAssessment, AMeasuredSpotDeepInOwnEndIsOfferedEarlyOnlyWhenLikelyToWin) {
  struct Case {
    int quarter;
    int spot;
    const char* measure;
    const std::vector<double>* chance;
    const char* kind;
    int challenger;
  };
  const Case cases[] = {
      {2, 40, "GOOD", &kFortyPercent, "FIRSTDOWN-BALL-SPOT", 2},
      {2, 40, "SHORT", &kFortyPercent, "FIRSTDOWN-BALL-SPOT", 1},
      {1, 70, "GOOD", &kFortyPercent, "", 0},
      {1, 70, "GOOD", &kSeventyPercent, "FIRSTDOWN-BALL-SPOT", 2},
      {2, 70, "GOOD", &kFortyPercent, "FIRSTDOWN-BALL-SPOT", 2},
      {3, 85, "GOOD", &kFortyPercent, "", 0},
      {4, 85, "GOOD", &kFortyPercent, "FIRSTDOWN-BALL-SPOT", 2},
  };
  for (const Case& c : cases) {
    AssessFixture f;
    f.G().situation.Quarter = c.quarter;
    f.G().situation.BallSpot = c.spot;
    f.G().result.PlayYards = 10;
    f.G().snap.MeasureResult = c.measure;
    f.Assess({kSpotChance}, *c.chance);
    EXPECT_EQ(f.Kind(), c.kind) << c.quarter << " " << c.spot;
    // A zero marks a row with no call, where the challenging side is not checked.
    if (c.challenger != 0) {
      EXPECT_EQ(f.Challenger(), c.challenger) << c.quarter << " " << c.spot;
    }
  }
}

TEST(ChallengeAssessment, AMeasuredSpotRulesOutEveryOtherKind) {
  AssessFixture f;
  f.RunStoppedAtTheOne();
  f.G().snap.MeasureResult = "GOOD";
  // The spot's own chance is left to miss, so the empty kind shows that a measurement blocks the
  // short run even when no spot call replaces it.
  f.Assess({kShortChance});
  EXPECT_EQ(f.Kind(), "");
}


// A play's assessment reads its draws in place from the batch when the batch
// holds enough of them, and draws them one by one otherwise (a script, a
// batch near its end): both take the same draws and come to the same call.
TEST(ChallengeAssessment, DrawsReadInPlaceAreTheDrawsTakenOneByOne) {
  const std::vector<std::pair<const char*, std::function<void(AssessFixture&)>>> cases = {
      {"plain run", [](AssessFixture&) {}},
      {"run stopped at the one", [](AssessFixture& f) { f.RunStoppedAtTheOne(); }},
      {"barely a touchdown",
       [](AssessFixture& f) {
         f.G().situation.BallSpot = 2;
         f.G().result.PlayYards = 2;
         f.G().situation.TouchdownFlag = true;
       }},
      {"lost fumble short of the goal", [](AssessFixture& f) { f.G().result.FumbleState = "D"; }},
      {"diving incompletion, hit and jarred",
       [](AssessFixture& f) {
         f.Incompletion();
         f.G().marks.DivingCatch = 1;
         f.G().marks.CatchAndHitTold = 1;
         f.G().marks.HitJarredBall = 1;
       }},
      {"deep interception",
       [](AssessFixture& f) {
         f.G().result.PlayKind = kPlayKindPass;
         f.G().result.PassResult = "I";
         f.G().matchups.PassDepth = 25;
       }},
      {"measured spot in the fourth quarter",
       [](AssessFixture& f) {
         f.G().situation.Quarter = 4;
         f.G().result.PlayYards = 10;
         f.G().snap.MeasureResult = "SHORT";
       }},
  };
  for (const auto& [name, set] : cases) {
    SCOPED_TRACE(name);
    AssessFixture f;
    set(f);
    GameEnvironment& env = f.env_.Env();
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
      SeedRandom(seed);
      // Must hold more than one assessment can take, at most 6 overturn and 14 kind draws, because
      // reals[taken] is read afterwards.
      std::vector<double> reals(40);
      for (double& r : reals) r = RandomReal();
      std::size_t taken = 0;
      std::string kind;
      int challenger = 0;
      int chance = 0;
      {
        // The inner scope ends the script before the second run, which must draw from the
        // generator itself.
        ScopedRandomScript script(reals);
        AssessChallengeablePlay(f.G(), env);
        taken = reals.size() - script.Remaining();
        kind = f.Kind();
        challenger = f.Challenger();
        chance = f.G().challenge.OverturnChance;
      }
      // Seeding again rewinds the generator to the numbers recorded in reals.
      SeedRandom(seed);
      AssessChallengeablePlay(f.G(), env);
      EXPECT_EQ(f.Kind(), kind) << "seed " << seed;
      EXPECT_EQ(f.Challenger(), challenger) << "seed " << seed;
      EXPECT_EQ(f.G().challenge.OverturnChance, chance) << "seed " << seed;
      // The next number must be the first one the scripted run left unused. This catches a run
      // that reaches the same call but leaves the generator at a different place.
      EXPECT_EQ(RandomReal(), reals[taken]) << "seed " << seed;
    }
  }
}

}  // namespace
}  // namespace fb::test
