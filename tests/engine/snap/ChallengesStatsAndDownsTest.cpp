#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/PlayLog.h"
#include "engine/challenges/ChallengeAssessment.h"
#include "engine/credit/CreditFixture.h"
#include "engine/snap/ChallengesStatsAndDowns.h"
#include "platform/TextTrim.h"
#include "support/IdleHost.h"

namespace fb::test {
namespace {

// Stands in for the person at the screen: it answers a challenge question with throwFlag and keeps
// what it was asked and shown, in order.
class ReviewHost : public IdleHost {
 public:
  bool AskChallenge(const Game&, const ChallengeQuestion& question) override {
    asked.push_back(question);
    // The size at this moment is also the index of the first update that follows the question,
    // which lets a test look up what was drawn once the answer was given.
    updatesBeforeAsking = updates.size();
    return throwFlag;
  }
  void UpdateScreen(const Game&, ScreenUpdate what) override { updates.push_back(what); }
  bool throwFlag = true;
  std::vector<ChallengeQuestion> asked;
  std::vector<ScreenUpdate> updates;
  std::size_t updatesBeforeAsking = 0;
};

// Counts the bookings and notes the down each one saw, so a booking after
// the chains moved shows.
class CountingRecords : public PostGameRecords {
 public:
  void UpdatePlayStats(Game& game, GameEnvironment&) override {
    downsSeen.push_back(game.situation.Down);
    // The host pointer is optional; without it the bookings are still noted and the screen count
    // stays 0.
    if (host != nullptr) screenUpdatesAtBooking = host->updates.size();
  }
  std::vector<std::uint8_t> BoxScoreImage(Game&, GameEnvironment&) override { return {}; }
  std::vector<int> downsSeen;
  const ReviewHost* host = nullptr;
  std::size_t screenUpdatesAtBooking = 0;
};

// Second and 6 at the 40 in the first quarter of a pro league of today,
// visitors (side 1) on offence; an 8-yard completion has just been caught.
// Both coaches are the computer and nobody watches. The league allows no
// coach's challenges, so no assessment runs and a test sets the close call.
struct BooksFixture : CreditFixture {
  // The environment and the records keep pointers to this fixture's own host, so a copied fixture
  // would still report to the original. Each case therefore builds its own.
  BooksFixture() {
    env_.host = &host;
    records.host = &host;
    env_.rules.RulesYear = 2017;
    env_.rules.LeagueLevel = "P";
    GameSituation& s = G().situation;
    s.Quarter = 1;
    s.ClockSeconds = 600;
    s.Down = 2;
    s.YardsToGo = 6;
    s.BallSpot = 40;
    s.Score[1] = 13;
    s.Score[2] = 3;
    s.DriveGridRowCount = 1;  // the snap's own row
    // Indexed by side, with slot 0 unused: 'C' is a computer coach and 'H' a person.
    s.CoachControl = {' ', 'C', 'C', ' ', ' '};
    for (int k = 1; k <= 2; ++k) {
      s.ChallengesLeft[k] = 2;
      s.TimeoutsLeft[k] = 3;
    }
    G().modes.InstantMode = true;
    G().Side(1).team.abbreviation = "VIS";
    // The trailing blanks are deliberate: the narration line expected further down is "Visitors
    // Wins Challenge", with the padding gone.
    G().Side(1).team.city = "Visitors       ";
    G().Side(2).team.abbreviation = "HOM";
    G().Side(2).team.city = "Homers";
    G().offense.OffensivePlayCall = "SHORT";
    G().result.PlayKind = kPlayKindPass;
    G().result.PassResult = "C";
    G().result.PlayYards = 8;
    G().matchups.PassDepth = 8;
  }

  // Leaves a close call waiting for the step, as an assessment would: what is disputed, which side
  // may challenge, and the chance in per cent that the call is overturned.
  void Pend(const char* kind, int side, int chance) {
    G().result.ChallengeKind = kind;
    G().challenge.ChallengingSide = side;
    G().challenge.OverturnChance = chance;
  }

  void Run() {
    GameEnvironment env = Env();
    env.postGame = &records;
    ChallengesStatisticsAndDowns(G(), env);
  }

  // Lines are numbered from 1, so the line count is also the number of the last line.
  std::string LastLine() { return G().narration.Text(NarrationLineCount(G())).str(); }
  const DriveGridRow& LastRow() { return G().log.Row(G().situation.DriveGridRowCount); }

  ReviewHost host;
  CountingRecords records;
};

// The computer challenger's draws: 15, 10, 20 and 10, none of which declines
// a challenge of 60 per cent.
std::vector<double> Challenges() { return {RollOf(1, 15), kHigh, kHigh, kHigh}; }

TEST(ChallengesStatsAndDowns, EveryPathMovesTheChainsOnceAndBooksThePlayAtMostOnce) {
  struct Case {
    const char* name;
    std::function<void(BooksFixture&)> setUp;
    std::vector<double> draws;
    std::vector<int> downsBooked;
    int down;
    int ballSpot;
    const char* result;
    std::size_t taken;
  };
  // The ball spot counts down towards the goal: 8 yards from the 40 give the 32, and 8 is enough
  // for the 6 needed, so first down. The booking sees down 2 even when the result is first or
  // third down, because it comes before the chains move.
  const std::vector<Case> cases = {
      {"no close call", [](BooksFixture&) {}, {}, {2}, 1, 32, "", 0},
      {"whistled dead", [](BooksFixture& f) { f.G().snap.CanceledPlay = 1; }, {}, {}, 2, 40, "", 0},
      {"declined by the computer", [](BooksFixture& f) { f.Pend("CATCH-TRAPPED", 2, 5); }, {}, {2}, 1, 32, "", 4},
      // The review of a trapped catch finds the pass incomplete.
      {"won",
       [](BooksFixture& f) { f.Pend("CATCH-TRAPPED", 2, 60); },
       [] {
         // The review reverses the call when its draw is not above the chance: 60 against 60 wins,
         // and the incomplete pass leaves third down at the 40.
         auto d = Challenges();
         d.push_back(RollOf(60, 100));
         return d;
       }(),
       {2},
       3,
       40,
       "WON",
       5},
      {"lost",
       [](BooksFixture& f) { f.Pend("CATCH-TRAPPED", 2, 60); },
       [] {
         // One higher, 61 against 60, and the call stands with the 8 yards kept. Both outcomes
         // take five draws, four for the decision and one for the review.
         auto d = Challenges();
         d.push_back(RollOf(61, 100));
         return d;
       }(),
       {2},
       1,
       32,
       "LOST",
       5},
  };
  for (const Case& c : cases) {
    BooksFixture f;
    c.setUp(f);
    f.Script(c.draws);
    f.Run();
    EXPECT_EQ(f.records.downsSeen, c.downsBooked) << c.name;
    EXPECT_EQ(f.G().situation.Down, c.down) << c.name;
    EXPECT_EQ(f.G().situation.BallSpot, c.ballSpot) << c.name;
    // Set on the cancelled play as well, where nothing is booked and the ball stays put.
    EXPECT_EQ(f.G().marks.DownDistanceDone, 1) << c.name;
    EXPECT_EQ(f.G().challenge.ChallengeResult, c.result) << c.name;
    EXPECT_EQ(f.Taken(), c.taken) << c.name;
  }
}

TEST(ChallengesStatsAndDowns, NoReviewOnAFlagAFoulAKneelOrTheLastSeconds) {
  struct Case {
    const char* name;
    std::function<void(Game&)> setUp;
  };
  const std::vector<Case> cases = {
      {"flag", [](Game& g) { g.penalty.FlagOnPlay = true; }},
      {"foul category", [](Game& g) { g.penalty.FoulCategory = "DEF"; }},
      {"spike", [](Game& g) { g.offense.OffensivePlayCall = "SPIKE"; }},
      {"kneel", [](Game& g) { g.offense.OffensivePlayCall = "QBKNEEL"; }},
      {"bad snap", [](Game& g) { g.offense.OffensivePlayCall = "BADSNAP"; }},
      {"29 seconds", [](Game& g) { g.situation.ClockSeconds = 29; }},
      {"overtime", [](Game& g) { g.situation.Quarter = 5; }},
      {"defence timeout", [](Game& g) { g.defense.DefensivePlayCall = "TIME-DEFENSE"; }},
      {"offence timeout", [](Game& g) { g.offense.OffensivePlayCall = "TIME-OFFENSE"; }},
      {"safety by penalty", [](Game& g) { g.penalty.SafetyByPenalty = 1; }},
  };
  for (const Case& c : cases) {
    BooksFixture f;
    // A chance of 60 would normally be challenged, and the booth flag is set beforehand, so
    // finding both cleared shows that the case itself dropped the call.
    f.Pend("CATCH-TRAPPED", 2, 60);
    f.G().challenge.BoothReview = true;
    c.setUp(f.G());
    f.Run();
    EXPECT_TRUE(f.G().result.ChallengeKind.empty()) << c.name;
    EXPECT_FALSE(f.G().challenge.BoothReview) << c.name;
    // No draw at all means the call was dropped before the computer coach began to weigh it.
    EXPECT_EQ(f.Taken(), 0u) << c.name;
    EXPECT_EQ(f.records.downsSeen.size(), 1u) << c.name;
  }
  // With 30 seconds left the call is still open.
  BooksFixture f;
  f.Pend("CATCH-TRAPPED", 2, 60);
  f.G().situation.ClockSeconds = 30;
  f.Script({RollOf(1, 15), kHigh, kHigh, kHigh, RollOf(60, 100)});
  f.Run();
  EXPECT_EQ(f.G().challenge.ChallengeResult, "WON");
}

TEST(ChallengesStatsAndDowns, TheComputerChallengerWeighsTheCallInOrder) {
  struct Case {
    const char* name;
    std::function<void(BooksFixture&)> setUp;
    std::vector<double> draws;  // the decision's four draws
    bool challenges;
  };
  // A chance of 5 is below 10 plus even the lowest draw of 1, so a challenge here can come only
  // from the lost fumble itself. The 2 yards gained are short of the 6 needed, which matters in
  // the fourth down case.
  const auto fumbleLost = [](BooksFixture& f) {
    f.Pend("FUMBLE-OFFENSE-LOST", 1, 5);
    f.G().result.PlayKind = kPlayKindRun;
    f.G().result.PassResult.clear();
    f.G().result.PlayYards = 2;
    f.G().result.FumbleState = "D";
  };
  const auto ballSpot = [](int down, int quarter, int chance) {
    // The values are captured by copy because the returned function runs after this helper has
    // ended; references to its parameters would dangle.
    return [=](BooksFixture& f) {
      f.Pend("FIRSTDOWN-BALL-SPOT", 2, chance);
      f.G().situation.Down = down;
      f.G().situation.Quarter = quarter;
    };
  };
  // Third and 12: a catch at depth 8 would still be short and is not worth a challenge, while one
  // at 15 would bring the first down.
  const auto catchNotDropped = [](int depth) {
    return [=](BooksFixture& f) {
      f.Pend("CATCH-NOT-DROPPED", 1, 60);
      f.G().situation.Down = 3;
      f.G().situation.YardsToGo = 12;
      f.G().result.PassResult = "X";
      f.G().result.PlayYards = 0;
      f.G().matchups.PassDepth = depth;
    };
  };
  // The first two cases pin the limit: with a chance of 20, a draw of 11 makes 21 and declines,
  // while a draw of 10 makes 20 and challenges. All four decision draws are taken in each case,
  // even where the kind of play settles the matter, so the scripts keep the same layout.
  const std::vector<Case> cases = {
      {"chance below 10 plus the draw",
       [](BooksFixture& f) { f.Pend("CATCH-TRAPPED", 2, 20); },
       {RollOf(11, 15), kHigh, kHigh, kHigh},
       false},
      {"chance equal to 10 plus the draw",
       [](BooksFixture& f) { f.Pend("CATCH-TRAPPED", 2, 20); },
       {RollOf(10, 15), kHigh, kHigh, kHigh},
       true},
      {"offence lost a fumble", fumbleLost, {kHigh, kHigh, kHigh, kHigh}, true},
      {"offence lost a fumble short on fourth down",
       [&](BooksFixture& f) {
         fumbleLost(f);
         f.G().situation.Down = 4;
       },
       {kHigh, kHigh, kHigh, kHigh},
       false},
      {"offence intercepted",
       [](BooksFixture& f) {
         f.Pend("INTERCEPTION-TRAPPED", 1, 5);
         f.G().result.PassResult = "I";
       },
       {kHigh, kHigh, kHigh, kHigh},
       true},
      {"ball spot before third down", ballSpot(2, 4, 80), {RollOf(1, 15), kHigh, RollOf(15, 20), kHigh}, false},
      {"ball spot before third down, sure enough", ballSpot(2, 4, 95), {RollOf(1, 15), kHigh, kHigh, kHigh}, true},
      {"ball spot early in the game", ballSpot(2, 3, 95), {RollOf(1, 15), kHigh, kHigh, RollOf(10, 10)}, false},
      {"ball spot on third down", ballSpot(3, 1, 80), {RollOf(1, 15), kHigh, kHigh, kHigh}, true},
      {"catch short of the line on third down", catchNotDropped(8), {RollOf(1, 15), kHigh, kHigh, kHigh}, false},
      {"catch past the line on third down", catchNotDropped(15), {RollOf(1, 15), kHigh, kHigh, kHigh}, true},
  };
  for (const Case& c : cases) {
    BooksFixture f;
    c.setUp(f);
    f.Script(c.draws);
    f.Run();
    // A challenge that is made takes the review's draw of 100 as well.
    EXPECT_EQ(f.Taken(), c.challenges ? 5u : 4u) << c.name;
    EXPECT_EQ(!f.G().challenge.ChallengeResult.empty(), c.challenges) << c.name;
    EXPECT_EQ(f.records.downsSeen.size(), 1u) << c.name;
    if (!c.challenges) {
      EXPECT_TRUE(f.G().result.ChallengeKind.empty()) << c.name;
    }
  }
}

TEST(ChallengesStatsAndDowns, TheBoothReviewsLateInTheHalfWithoutCharge) {
  BooksFixture f;
  GameSituation& s = f.G().situation;
  s.Quarter = 2;
  // One second inside the last two minutes of the half, where the booth takes over from the
  // coaches.
  s.ClockSeconds = 119;
  s.BallSpot = 5;
  f.G().result.PlayKind = kPlayKindRun;
  f.G().result.PassResult.clear();
  f.G().result.PlayYards = 5;
  s.TouchdownFlag = true;
  f.Pend("RUN-BARELY-TOUCHDOWN", 2, 60);
  // A booth review of a score: the draw of 10 below 9 gives a new chance of
  // 7, and the review's 8 confirms the call.
  f.Script({RollOf(1, 15), RollOf(8, 10), RollOf(7, 20), kHigh, kHigh, RollOf(8, 100)});
  const int rows = s.DriveGridRowCount;
  f.Run();
  // One draw more than a coach's challenge: the new chance of 7 replaces the 60 set above, and the
  // review's 8 is just over it.
  EXPECT_EQ(f.Taken(), 6u);
  EXPECT_TRUE(f.G().challenge.BoothReview);
  EXPECT_EQ(f.G().challenge.OverturnChance, 7);
  EXPECT_EQ(f.G().challenge.ChallengeResult, "LOST");
  // Both counts are as the fixture set them, so side 2 pays nothing although it was named as the
  // challenger and the review went against it.
  EXPECT_EQ(s.TimeoutsLeft[2], 3);
  EXPECT_EQ(s.ChallengesLeft[2], 2);
  // A confirmed call is not logged; the touchdown's drive result is.
  EXPECT_EQ(s.DriveGridRowCount, rows);
  EXPECT_EQ(f.G().drive.DriveResultText, "Touchdown, VIS 13 HOM 3");
}

TEST(ChallengesStatsAndDowns, AReviewThatIsMadeIsLogged) {
  struct Case {
    const char* name;
    const char* kind;
    int side;
    bool booth;
    int review;
    const char* rowText;
    const char* line;
    const char* driveResult;
  };
  const std::vector<Case> cases = {
      {"coach wins a touchdown", "RUN-SHORT-OF-TOUCHDOWN", 1, false, 60, "VIS VIS Wins Challenge",
       "Visitors Wins Challenge", "Touchdown, VIS 13 HOM 3"},
      {"coach loses", "RUN-SHORT-OF-TOUCHDOWN", 1, false, 61, "VIS VIS Loses Challenge", "Visitors Loses Challenge",
       ""},
      {"booth reverses", "CATCH-TRAPPED", 2, true, 60, "VIS Booth Reverses Call", "Replay Booth Reverses Call", ""},
  };
  for (const Case& c : cases) {
    BooksFixture f;
    GameSituation& s = f.G().situation;
    f.G().result.PlayKind = kPlayKindRun;
    f.G().result.PassResult.clear();
    // 39 yards from the 40 end a yard short of the goal, so the touchdown in the first case can
    // come only from the overturned call.
    f.G().result.PlayYards = 39;
    if (c.booth) {
      s.Quarter = 4;
      s.ClockSeconds = 100;
    }
    f.Pend(c.kind, c.side, 60);
    f.Script({RollOf(1, 15), kHigh, kHigh, kHigh, RollOf(c.review, 100)});
    const int rows = s.DriveGridRowCount;
    f.Run();
    // Checked with ASSERT because the lines below read the last row, which would be the play's own
    // if the review had added none.
    ASSERT_EQ(s.DriveGridRowCount, rows + 1) << c.name;
    const DriveGridRow& row = f.LastRow();
    EXPECT_EQ(TrimBlanks(row.Column(DriveGridColumn::ResultText)), c.rowText) << c.name;
    // The row reports a ruling and not a snap, so the columns for calls and formations stay blank.
    for (DriveGridColumn column : {DriveGridColumn::OffenseCode, DriveGridColumn::DefenseCode,
                                   DriveGridColumn::OffenseFormationCode, DriveGridColumn::DefenseFormationCode})
      EXPECT_TRUE(TrimBlanks(row.Column(column)).empty()) << c.name;
    // The narration names the challenger by city, where the grid row uses the abbreviation.
    EXPECT_EQ(f.LastLine(), c.line) << c.name;
    EXPECT_EQ(f.G().drive.DriveResultText, c.driveResult) << c.name;
  }
}

TEST(ChallengesStatsAndDowns, AHumanChallengerIsAskedAndTheScreenRedrawn) {
  for (const bool throwFlag : {false, true}) {
    BooksFixture f;
    f.G().situation.CoachControl[2] = 'H';
    f.G().modes.InstantMode = false;
    f.host.throwFlag = throwFlag;
    f.Pend("CATCH-TRAPPED", 2, 60);
    // A person's decision takes none of the computer's draws, so the one value scripted here is
    // the review's, and it goes unused when the flag stays in the pocket.
    f.Script({RollOf(60, 100)});
    f.Run();
    ASSERT_EQ(f.host.asked.size(), 1u);
    EXPECT_EQ(f.host.asked[0].side, 2);
    // The field comes back once the review window has gone, before the play
    // is booked.
    ASSERT_EQ(f.records.screenUpdatesAtBooking, f.host.updatesBeforeAsking + 1);
    EXPECT_EQ(f.host.updates[f.host.updatesBeforeAsking], ScreenUpdate::RedrawField);
    EXPECT_EQ(f.Taken(), throwFlag ? 1u : 0u);
    EXPECT_EQ(f.G().challenge.ChallengeResult, throwFlag ? "WON" : "");
    EXPECT_EQ(f.records.downsSeen.size(), 1u);
  }
}

TEST(ChallengesStatsAndDowns, ALeagueWithChallengesAssessesThePlayAndAnEarlierResultIsNotLoggedAgain) {
  BooksFixture f;
  f.env_.rules.ChallengesPerGame = 2;
  // A result left over from an earlier play: it has to be cleared without adding another row to
  // the drive grid.
  f.G().challenge.ChallengeResult = "WON";
  const int rows = f.G().situation.DriveGridRowCount;
  f.Run();
  // The assessment draws its overturn chance; the play is no close call.
  EXPECT_GT(f.Taken(), 0u);
  EXPECT_TRUE(f.G().result.ChallengeKind.empty());
  EXPECT_TRUE(f.G().challenge.ChallengeResult.empty());
  EXPECT_EQ(f.G().situation.DriveGridRowCount, rows);
  EXPECT_EQ(f.records.downsSeen.size(), 1u);
}

TEST(ChallengesStatsAndDowns, WithoutPostGameRecordsTheEngineBooksThePlay) {
  BooksFixture f;
  f.G().result.PlayKind = kPlayKindRun;
  f.G().result.PassResult.clear();
  f.G().offense.OffensivePlayCall = "DIVE";
  f.G().offense.BallCarrier = FixtureSlot("Ealing");
  f.G().result.Tackler = FixtureSlot("Ingle");
  GameEnvironment env = f.Env();
  ChallengesStatisticsAndDowns(f.G(), env);
  EXPECT_EQ(f.G().tables.TeamRushAttempts[1], 1);
  EXPECT_EQ(f.G().tables.TeamRushYards[1], 8);
  EXPECT_EQ(f.G().situation.Down, 1);
}

TEST(ChallengesStatsAndDowns, WhileTheClockRunsTheTempoIsKept) {
  for (const bool stopped : {false, true}) {
    BooksFixture f;
    f.G().situation.Tempo = 1;
    f.G().situation.TempoBeforeStop = 0;
    f.G().situation.ClockStopped = stopped;
    f.Run();
    // With the clock running the current tempo of 1 is saved over the 0; with the clock stopped
    // the 0 saved earlier has to survive.
    EXPECT_EQ(f.G().situation.TempoBeforeStop, stopped ? 0 : 1);
  }
}

}  // namespace
}  // namespace fb::test
