/*
 * Checks how a pending challenge is settled and what it changes: the ruling on the play, the
 * challenger's timeouts and challenges, and the per-game counts of challenges made and won. The
 * fixture plants a close call directly, without running the assessment. Some tests go through
 * DecidePendingChallenge or SettleComputerChallenge, where a draw is held against the overturn
 * chance; others call ChallengeWin or ChallengeLose to fix the result and look at its effects. A
 * recording host stands in for the screen, so a test can see whether a coach was shown the review
 * and choose the answer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/challenges/ChallengeAssessment.h"
#include "engine/challenges/ChallengeOutcome.h"
#include "engine/credit/CreditFixture.h"
#include "support/IdleHost.h"

namespace fb::test {
namespace {

// Shows each review it is handed and throws the flag as told.
class ChallengeHost : public IdleHost {
 public:
  bool AskChallenge(const Game&, const ChallengeQuestion& question) override {
    // Recorded before answering, so a test can inspect the question even when the flag stays in
    // the pocket.
    asked.push_back(question);
    return throwFlag;
  }
  bool throwFlag = true;
  std::vector<ChallengeQuestion> asked;
};

// Side 1 has the ball on the 40, second and six, with two challenges and
// three timeouts a side; a close call of `kind` is pending for `side`, 60 per
// cent to be overturned. Both coaches are the computer.
struct OutcomeFixture : CreditFixture {
  OutcomeFixture(std::string kind = "RUN-SHORT-OF-TOUCHDOWN", int side = 1) {
    // The host is a member of the fixture, so the pointer stays good for as long as the fixture
    // lives.
    env_.host = &host;
    GameSituation& s = G().situation;
    s.Down = 2;
    s.YardsToGo = 6;
    s.BallSpot = 40;
    // 'C' is a computer coach and 'H' a human one. With two computers the host is not asked, so
    // tests of the question must change at least one side.
    s.CoachControl[1] = 'C';
    s.CoachControl[2] = 'C';
    for (int k = 1; k <= 2; ++k) {
      s.ChallengesLeft[k] = 2;
      s.TimeoutsLeft[k] = 3;
    }
    G().result.ChallengeKind = std::move(kind);
    G().challenge.ChallengingSide = side;
    G().challenge.OverturnChance = 60;
  }

  // Made and Won read the side's counts for the current game. Tests write the same elements
  // directly when they need a history of earlier challenges.
  std::uint8_t Made(int side) { return G().Side(side).misc.bytePair194[kGameElement]; }
  std::uint8_t Won(int side) { return G().Side(side).misc.bytePair196[kGameElement]; }

  ChallengeHost host;
};

TEST(ChallengeOutcome, TwoComputerCoachesSettleAChallengeByOneDraw) {
  struct Case {
    int draw;
    const char* result;
    bool touchdown;
  };
  // A draw equal to the chance still wins.
  for (const Case& c : {Case{60, "WON", true}, Case{61, "LOST", false}, Case{1, "WON", true}}) {
    OutcomeFixture f;
    // The run ends a yard short, so a win turns the gain of 4 into the full 5 and a touchdown, and
    // a loss leaves both as they were.
    f.G().situation.BallSpot = 5;
    f.G().result.PlayYards = 4;
    // One roll of 100 is held against the chance of 60: 60 wins and 61 loses.
    f.Script({RollOf(c.draw, 100)});
    GameEnvironment env = f.Env();
    DecidePendingChallenge(f.G(), env);
    EXPECT_EQ(f.Taken(), 1u) << c.draw;
    EXPECT_EQ(f.G().challenge.ChallengeResult, c.result) << c.draw;
    EXPECT_EQ(f.G().situation.TouchdownFlag, c.touchdown) << c.draw;
    EXPECT_EQ(f.G().result.PlayYards, c.touchdown ? 5 : 4) << c.draw;
    EXPECT_TRUE(f.host.asked.empty());
    // Nobody watches: the clock is left to the snap.
    EXPECT_FALSE(f.G().situation.ClockStopped);
  }
}

TEST(ChallengeOutcome, AComputerSettledPossibleInterceptionNamesTheInterceptorFirst) {
  OutcomeFixture f("POSSIBLE-INTERCEPTION", 2);
  Game& g = f.G();
  g.result.PlayKind = kPlayKindPass;
  g.result.PassResult = "X";
  g.offense.BallCarrier = FixtureSlot("Hale");
  g.defense.CoverageKind = "MAN";
  // With every defender blitzing the search ends on the cover man, and the
  // review's top draw loses.
  for (int k = 1; k <= kFormationSlotCount; ++k) g.defense.BlitzFlags[f.Defence().defenseLineups[1][k]] = 1;
  // Indexed by the receiver's slot and holding the defender's, so the man covering Hale is Moss.
  g.snap.CoverageAssignment[FixtureSlot("Hale")] = FixtureSlot("Moss");
  GameEnvironment env = f.Env();
  SettleComputerChallenge(g, env);
  // The interceptor is named although the review is then lost and the pass stays incomplete: the
  // naming comes first and does not wait for the result.
  EXPECT_EQ(g.result.Interceptor, FixtureSlot("Moss"));
  EXPECT_EQ(g.marks.DefenderName, "Moss");
  EXPECT_EQ(g.challenge.ChallengeResult, "LOST");
  EXPECT_EQ(g.result.PassResult, "X");
}

TEST(ChallengeOutcome, AWonReviewReversesTheRulingByKind) {
  struct Case {
    const char* kind;
    int challenger;
    void (*before)(Game&);
    void (*check)(const Game&);
  };
  // Each row puts the play in the state the ruling left it, then checks the state after the
  // reversal. The fields that hang on the ruling, such as yards, flags and fumble details, have to
  // change with it, or the play would contradict itself.
  const Case cases[] = {
      {"CATCH-NOT-TRAPPED", 1,
       // Thrown 45 yards from the 40: the catch gains the 40 and scores.
       [](Game& g) {
         g.result.PassResult = "X";
         g.matchups.PassDepth = 45;
       },
       [](const Game& g) {
         EXPECT_EQ(g.result.PassResult, "C");
         // The gain is held to the 40 yards available, not the 45 thrown.
         EXPECT_EQ(g.result.PlayYards, 40);
         EXPECT_TRUE(g.situation.TouchdownFlag);
         EXPECT_TRUE(g.situation.FirstDownFlag);
       }},
      {"CATCH-NOT-DROPPED", 1,
       [](Game& g) {
         g.result.PassResult = "X";
         g.matchups.PassDepth = 4;
       },
       [](const Game& g) {
         EXPECT_EQ(g.result.PassResult, "C");
         // The 4 yards fall short of the 6 needed, so the catch stands without a first down.
         EXPECT_EQ(g.result.PlayYards, 4);
         EXPECT_FALSE(g.situation.TouchdownFlag);
         EXPECT_FALSE(g.situation.FirstDownFlag);
       }},
      {"CATCH-TRAPPED", 2,
       [](Game& g) {
         g.result.PassResult = "C";
         g.result.PlayYards = 12;
         g.situation.FirstDownFlag = true;
       },
       [](const Game& g) {
         EXPECT_EQ(g.result.PassResult, "X");
         EXPECT_EQ(g.result.PlayYards, 0);
         EXPECT_FALSE(g.situation.FirstDownFlag);
       }},
      {"POSSIBLE-INTERCEPTION", 2,
       [](Game& g) {
         g.result.PassResult = "X";
         g.matchups.PassDepth = 12;
         g.result.Interceptor = FixtureSlot("Moss");
       },
       [](const Game& g) {
         EXPECT_EQ(g.result.PassResult, "I");
         // The pass depth of 12 and the scripted roll of 3 make 15.
         EXPECT_EQ(g.result.InterceptionDepth, 15);  // the depth and a draw of 5
         EXPECT_EQ(g.result.InterceptionReturnYards, 0);
       }},
      {"INTERCEPTION-TRAPPED", 1,
       [](Game& g) {
         g.result.PassResult = "I";
         g.result.InterceptionReturnYards = 60;
         g.situation.TouchdownFlag = true;
       },
       [](const Game& g) {
         EXPECT_EQ(g.result.PassResult, "X");
         EXPECT_EQ(g.result.InterceptionReturnYards, 0);
         EXPECT_FALSE(g.situation.TouchdownFlag);
       }},
      {"RUN-BARELY-TOUCHDOWN", 2,
       // A 2-yard touchdown from the 2 on second and 2: the ball rests at the
       // 1, where a down can still be played.
       [](Game& g) {
         g.situation.BallSpot = 2;
         g.situation.YardsToGo = 2;
         g.result.PlayYards = 2;
         g.situation.TouchdownFlag = true;
         g.situation.FirstDownFlag = true;
         // A touchdown has already moved the play box on to the extra point, so taking the score
         // away must bring it back to the offence.
         g.situation.PlayBoxState = PlayBoxCode::ExtraPoint;
       },
       [](const Game& g) {
         EXPECT_EQ(g.result.PlayYards, 1);
         EXPECT_FALSE(g.situation.TouchdownFlag);
         // The gain of 1 no longer covers the 2 yards needed, so the first down goes together with
         // the touchdown.
         EXPECT_FALSE(g.situation.FirstDownFlag);
         EXPECT_EQ(g.situation.PlayBoxState, PlayBoxCode::Offense);
       }},
      {"FUMBLE-OFFENSE-LOST", 1,
       [](Game& g) {
         g.result.FumbleState = "D";
         g.result.FumbleSide = 2;
         g.result.FumbleReturnYards = 20;
         g.result.FumbleChangedHands = true;
         g.snap.FumbleRecoverer = 7;
       },
       [](const Game& g) {
         EXPECT_EQ(g.result.FumbleState, "N");
         EXPECT_EQ(g.result.FumbleSide, 0);
         EXPECT_EQ(g.result.FumbleReturnYards, 0);
         EXPECT_FALSE(g.result.FumbleChangedHands);
         EXPECT_EQ(g.snap.FumbleRecoverer, 0);
       }},
      {"FUMBLE-SACK-INCOMPLETE", 1,
       [](Game& g) {
         // A sack is held as a run with pass result K. Ruling it an incompletion has to restore
         // the pass kind and remove the loss of 8 as well as the fumble.
         g.result.PlayKind = kPlayKindRun;
         g.result.PassResult = "K";
         g.result.PlayYards = -8;
         g.result.FumbleState = "D";
       },
       [](const Game& g) {
         EXPECT_EQ(g.result.PassResult, "X");
         EXPECT_EQ(g.result.PlayYards, 0);
         EXPECT_EQ(g.result.PlayKind, kPlayKindPass);
         EXPECT_EQ(g.result.FumbleState, "N");
       }},
      {"FIRSTDOWN-BALL-SPOT", 1, [](Game& g) { g.snap.MeasureResult = "SHORT"; },
       [](const Game& g) {
         // The same kind works both ways: the offence's win turns SHORT into GOOD, and the
         // defence's win in the next row turns GOOD into SHORT.
         EXPECT_EQ(g.snap.MeasureResult, "GOOD");
         EXPECT_TRUE(g.situation.FirstDownFlag);
       }},
      {"FIRSTDOWN-BALL-SPOT", 2,
       [](Game& g) {
         g.snap.MeasureResult = "GOOD";
         g.situation.FirstDownFlag = true;
       },
       [](const Game& g) {
         EXPECT_EQ(g.snap.MeasureResult, "SHORT");
         EXPECT_FALSE(g.situation.FirstDownFlag);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " by side " + std::to_string(c.challenger));
    OutcomeFixture f(c.kind, c.challenger);
    c.before(f.G());
    // The possible interception uses this roll for its depth. ChallengeWin is told the result, so
    // no draw is needed to decide the review.
    f.Script({RollOf(3, 5)});
    GameEnvironment env = f.Env();
    ChallengeWin(f.G(), env);
    EXPECT_EQ(f.G().challenge.ChallengeResult, "WON");
    c.check(f.G());
  }
}

// The loss is counted as made but not won, and the other side's timeouts are untouched.
TEST(ChallengeOutcome, ALostCoachChallengeCostsATimeoutAndAChallenge) {
  OutcomeFixture f;
  ChallengeLose(f.G());
  const GameSituation& s = f.G().situation;
  EXPECT_EQ(f.G().challenge.ChallengeResult, "LOST");
  EXPECT_EQ(s.TimeoutsLeft[1], 2);
  EXPECT_EQ(s.ChallengesLeft[1], 1);
  EXPECT_EQ(s.TimeoutCalled[1], 1);
  EXPECT_EQ(f.Made(1), 1);
  EXPECT_EQ(f.Won(1), 0);
  EXPECT_EQ(s.TimeoutsLeft[2], 3);
  EXPECT_EQ(s.TimeoutCalled[2], 0);
}

// The fixture's side 1 is named as challenger, yet its counts stay at 2 challenges and 3 timeouts
// whether the review is won or lost.
TEST(ChallengeOutcome, ABoothReviewChargesAndCountsNothing) {
  for (const bool won : {true, false}) {
    OutcomeFixture f;
    f.G().challenge.BoothReview = true;
    f.G().situation.BallSpot = 5;
    f.G().result.PlayYards = 4;
    GameEnvironment env = f.Env();
    if (won) {
      ChallengeWin(f.G(), env);
      // The ruling is still reversed.
      EXPECT_TRUE(f.G().situation.TouchdownFlag);
    } else {
      ChallengeLose(f.G());
    }
    const GameSituation& s = f.G().situation;
    EXPECT_EQ(s.ChallengesLeft[1], 2) << won;
    EXPECT_EQ(s.TimeoutsLeft[1], 3) << won;
    EXPECT_EQ(s.TimeoutCalled[1], 0) << won;
    EXPECT_EQ(f.Made(1), 0) << won;
    EXPECT_EQ(f.Won(1), 0) << won;
  }
}

// Challenges left go from 2 to 1 on the first win. The second win uses the last one and earns
// another, so the count still reads 1, and the third win takes it to 0. Winning costs no timeout,
// so all three remain.
TEST(ChallengeOutcome, TwoWinsWithNoneLeftGiveAThirdChallenge) {
  OutcomeFixture f;
  GameEnvironment env = f.Env();
  ChallengeWin(f.G(), env);
  EXPECT_EQ(f.G().situation.ChallengesLeft[1], 1);
  ChallengeWin(f.G(), env);
  EXPECT_EQ(f.G().situation.ChallengesLeft[1], 1);
  EXPECT_EQ(f.Made(1), 2);
  EXPECT_EQ(f.Won(1), 2);
  // The third is the last, won or lost.
  ChallengeWin(f.G(), env);
  EXPECT_EQ(f.G().situation.ChallengesLeft[1], 0);
  EXPECT_EQ(f.G().situation.TimeoutsLeft[1], 3);
}

TEST(ChallengeOutcome, AWinAfterALossEarnsNoThirdChallenge) {
  // The first challenge of the game was lost.
  OutcomeFixture f;
  // One challenge left and one made with none won is the state after a loss. The win then makes
  // two challenges but one win, which is not enough for a third.
  f.G().situation.ChallengesLeft[1] = 1;
  f.G().Side(1).misc.bytePair194[kGameElement] = 1;
  GameEnvironment env = f.Env();
  ChallengeWin(f.G(), env);
  EXPECT_EQ(f.G().situation.ChallengesLeft[1], 0);
  EXPECT_EQ(f.Made(1), 2);
  EXPECT_EQ(f.Won(1), 1);
}

TEST(ChallengeOutcome, GameCountersLeftFromAnotherGameStartAgain) {
  OutcomeFixture f;
  // Counts this high cannot come from one game's few challenges, so they are taken as leftovers.
  // The win then counts from zero and gives 1 and 1, not 231 and 202.
  f.G().Side(1).misc.bytePair194[kGameElement] = 230;
  f.G().Side(1).misc.bytePair196[kGameElement] = 201;
  GameEnvironment env = f.Env();
  ChallengeWin(f.G(), env);
  EXPECT_EQ(f.Made(1), 1);
  EXPECT_EQ(f.Won(1), 1);
}

TEST(ChallengeOutcome, AHumanChallengerIsAskedAndALetGoChallengeCostsNothing) {
  struct Case {
    char challengerCoach;
    bool booth;
    bool throwFlag;
    const char* result;
  };
  const Case cases[] = {
      {'H', false, true, "WON"},
      {'H', false, false, ""},
      // The computer's or the booth's review is only shown: the answer does
      // not count.
      {'C', false, false, "WON"},
      {'H', true, false, "WON"},
  };
  for (const Case& c : cases) {
    OutcomeFixture f;
    GameSituation& s = f.G().situation;
    s.CoachControl[1] = c.challengerCoach;
    // A human on the other side makes the review worth showing even when the computer is the
    // challenger.
    s.CoachControl[2] = 'H';
    // Tempo and no-huddle start switched on so the test can see what clears them. Tempo is cleared
    // in each row, even when the coach lets the play go, while no-huddle ends only if a review
    // takes place.
    s.Tempo = 1;
    f.G().offense.NoHuddle = true;
    f.G().challenge.BoothReview = c.booth;
    f.G().challenge.ChallengeResult = "LOST";  // from an earlier play
    f.host.throwFlag = c.throwFlag;
    // A roll of 10 is within the chance of 60, so a review that goes ahead is won. When the coach
    // declines, the roll is left untaken.
    f.Script({RollOf(10, 100)});
    GameEnvironment env = f.Env();
    DecidePendingChallenge(f.G(), env);
    SCOPED_TRACE(std::string(1, c.challengerCoach) + (c.booth ? " booth" : "") + (c.throwFlag ? " flag" : ""));
    // An assertion that stops the test, because the lines below read the first question and there
    // would be none.
    ASSERT_EQ(f.host.asked.size(), 1u);
    EXPECT_EQ(f.host.asked[0].side, 1);
    EXPECT_EQ(f.host.asked[0].ChallengeKind, "RUN-SHORT-OF-TOUCHDOWN");
    EXPECT_EQ(f.host.asked[0].overturnPercent, 60);
    EXPECT_EQ(f.host.asked[0].boothReview, c.booth);
    EXPECT_EQ(f.G().challenge.ChallengeResult, c.result);
    EXPECT_EQ(s.Tempo, 0);
    // An empty result means no review took place, which also shows that the LOST from the earlier
    // play was cleared.
    const bool reviewed = c.result[0] != '\0';
    EXPECT_EQ(f.Taken(), reviewed ? 1u : 0u);
    EXPECT_EQ(s.ClockStopped, reviewed);
    EXPECT_EQ(f.G().offense.NoHuddle, !reviewed);
    // A coach's review uses up a challenge even when won, 2 down to 1. A booth review or a
    // declined one leaves 2.
    EXPECT_EQ(s.ChallengesLeft[1], reviewed && !c.booth ? 1 : 2);
  }
}

}  // namespace
}  // namespace fb::test
