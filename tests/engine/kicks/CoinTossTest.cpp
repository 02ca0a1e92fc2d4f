// The opening coin toss and the first-half choice.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/PlayBox.h"
#include "engine/kicks/CoinToss.h"
#include "support/CountedDraws.h"
#include "support/IdleHost.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

using test::RollOf;

// Drives TossCoin with scripted random draws and a host that answers from a queue, then checks
// which side receives in each half and which side chooses for the second. A test builds a
// TossFixture from two coach letters, adjusts the rules, queues the answers and calls Toss, which
// returns the number of draws taken. The results are then read from the game and from what the
// host recorded. Rules and answers have to be in place before Toss, because the host uses up the
// queue while the coin is being tossed.
class TossHost : public test::IdleHost {
 public:
  // The question is recorded before the queue is looked at, so it is kept even when no answer was
  // set. An empty queue answers Continue.
  CoinTossChoice ChooseCoinToss(const Game&, const CoinTossQuestion& question) override {
    questions.push_back(question);
    if (answers.empty()) return CoinTossChoice::Continue;
    const CoinTossChoice answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  void SendCoinTossForm(const Game&, const std::string& message) override { messages.push_back(message); }

  // Used up from the front, in the order the questions arrive.
  std::vector<CoinTossChoice> answers;
  std::vector<CoinTossQuestion> questions;
  std::vector<std::string> messages;
};

// The environment keeps a pointer to this fixture's own host, so a copied fixture would still
// report to the first one's host.
struct TossFixture {
  TossFixture(char visitorCoach, char homeCoach) {
    environment.host = &host;
    // Indexed by side: 1 is the visitor, 2 the home team, and the other entries stay blank. The
    // tests use 'C' for a computer coach and 'H' for a human.
    game->situation.CoachControl = {' ', visitorCoach, homeCoach, ' ', ' '};
    // Blank-padded to 15 characters; the Internet message test expects the padding trimmed off
    // again.
    game->Side(1).team.city = "Harbor City    ";
    game->Side(2).team.city = "Lakeside       ";
    // Starts away from Kickoff, so that finding Kickoff in ExpectSides shows the toss set it.
    game->situation.PlayBoxState = PlayBoxCode::Blank;
  }

  // Tosses with `script` first; returns the draws taken.
  std::size_t Toss(std::vector<double> script) {
    // Once the script runs out, further draws give 0.5. They are still counted, so an unexpected
    // draw shows in the total.
    test::CountedDraws draws(std::move(script), 0.5);
    const GameEnvironment& e = environment.Env();
    // Rebuilt only to put the counting draws in place of the usual ones. The values go in by
    // position, so their order has to match GameEnvironment.
    GameEnvironment env{e.program, e.league,   e.rules,  e.era,  e.parks, e.norms,
                        e.host,    e.computer, e.phases, e.snap, draws,   e.tallies};
    GameFlow flow(*game, env);
    TossCoin(flow);
    return draws.Taken();
  }

  // Receiving side of each half, and the second half's chooser.
  void ExpectSides(int firstReceiver, int secondReceiver, int chooser, const char* what) const {
    const GameSituation& s = game->situation;
    EXPECT_EQ(s.OffenseSide, firstReceiver) << what;
    // 3 minus a side gives the other one: 1 becomes 2 and 2 becomes 1.
    EXPECT_EQ(s.DefenseSide, 3 - firstReceiver) << what;
    // Passed separately from the first receiver, because one side can receive both kickoffs when
    // the loser of a deferred toss decides to kick.
    EXPECT_EQ(s.SecondHalfOffenseSide, secondReceiver) << what;
    EXPECT_EQ(s.SecondHalfDefenseSide, 3 - secondReceiver) << what;
    EXPECT_EQ(game->tables.SecondHalfChooser, chooser) << what;
    EXPECT_EQ(s.PlayBoxState, PlayBoxCode::Kickoff) << what;
  }

  TossHost host;
  test::TestEnvironment environment;
  std::unique_ptr<Game> game = std::make_unique<Game>();
};

TEST(CoinToss, TwoComputerCoachesAskNobodyAndTheWinnerReceives) {
  for (const int winner : {1, 2}) {
    TossFixture f('C', 'C');
    f.environment.rules.DeferCoinToss = 1;
    // A single draw although deferring is allowed: between two computers no deferral roll is made.
    EXPECT_EQ(f.Toss({RollOf(winner, 2)}), 1U);
    EXPECT_TRUE(f.host.questions.empty());
    f.ExpectSides(winner, 3 - winner, 3 - winner, "computer toss");
    EXPECT_EQ(f.game->prepared.CoinTossWinner, winner);
    EXPECT_EQ(f.game->prepared.CoinTossLoser, 3 - winner);
    EXPECT_FALSE(f.game->prepared.CoinTossDeferred);
  }
}

TEST(CoinToss, ComputerWinnerAgainstAHumanMayDeferTheChoice) {
  struct Case {
    const char* what;
    bool deferAllowed;
    double windSpeed;
    // Drawn after the toss itself. Left empty where the rules forbid deferring.
    std::vector<double> deferDraws;  // a, b, c, d, e
    CoinTossChoice answer;
    int firstReceiver;
    int secondReceiver;
    int chooser;
    // One for the toss plus five for the deferral decision makes 6; without the option only the
    // toss remains.
    std::size_t draws;
  };
  // Side 1 (computer) wins; side 2 is the human.
  const Case cases[] = {
      {"defers on a low first draw; the human receives",
       true,
       0,
       {RollOf(6, 10), 0.5, 0.5, 0.5, 0.5},
       CoinTossChoice::ReceiveFirstHalf,
       2,
       1,
       1,
       6},
      {"defers; the human kicks and the winner receives both kickoffs",
       true,
       0,
       {RollOf(6, 10), 0.5, 0.5, 0.5, 0.5},
       CoinTossChoice::KickFirstHalf,
       1,
       1,
       1,
       6},
      {"defers in a wind",
       true,
       6,
       {RollOf(7, 10), RollOf(3, 3), RollOf(7, 10), RollOf(3, 3), RollOf(10, 10)},
       CoinTossChoice::ReceiveFirstHalf,
       2,
       1,
       1,
       6},
      {"keeps the choice and receives",
       true,
       5,
       {RollOf(7, 10), RollOf(3, 3), RollOf(7, 10), RollOf(3, 3), RollOf(1, 10)},
       CoinTossChoice::Continue,
       1,
       2,
       2,
       6},
      {"never defers without the option", false, 20, {}, CoinTossChoice::Continue, 1, 2, 2, 1},
  };
  for (const Case& c : cases) {
    TossFixture f('C', 'H');
    f.environment.rules.DeferCoinToss = c.deferAllowed ? 1 : 0;
    f.game->weather.WindSpeed = c.windSpeed;
    // After a deferral this is the human loser's choice; otherwise it merely acknowledges the
    // notice.
    f.host.answers = {c.answer};
    // The toss comes first in the script: a 1 on a roll of two makes the computer side the winner.
    std::vector<double> script{RollOf(1, 2)};
    script.insert(script.end(), c.deferDraws.begin(), c.deferDraws.end());
    EXPECT_EQ(f.Toss(script), c.draws) << c.what;
    f.ExpectSides(c.firstReceiver, c.secondReceiver, c.chooser, c.what);
    // In this table side 1 chooses for the second half only in the rows where it deferred the
    // first.
    const bool deferred = c.chooser == 1;
    EXPECT_EQ(f.game->prepared.CoinTossDeferred, deferred) << c.what;
    // The window: the loser chooses after a deferral, else only a notice.
    ASSERT_EQ(f.host.questions.size(), 1U) << c.what;
    EXPECT_EQ(f.host.questions[0].choosingSide, deferred ? 2 : 1) << c.what;
    EXPECT_EQ(f.host.questions[0].deferred, deferred) << c.what;
  }
}

TEST(CoinToss, HumanWinnerChoosesOrHandsTheChoiceOver) {
  struct Case {
    const char* what;
    char loserCoach;
    std::vector<CoinTossChoice> answers;
    int firstReceiver;
    int secondReceiver;
    int chooser;
    // Two only when the choice passes to a human loser; a computer loser decides without the host.
    std::size_t questions;
  };
  // Side 2 (human) wins.
  const Case cases[] = {
      {"receives", 'C', {CoinTossChoice::ReceiveFirstHalf}, 2, 1, 1, 1},
      {"kicks", 'C', {CoinTossChoice::KickFirstHalf}, 1, 2, 1, 1},
      {"defers to a computer, which receives", 'C', {CoinTossChoice::DeferToSecondHalf}, 1, 2, 2, 1},
      {"defers to a human, who kicks",
       'H',
       {CoinTossChoice::DeferToSecondHalf, CoinTossChoice::KickFirstHalf},
       2,
       1,
       2,
       2},
      {"defers to a human, who receives",
       'H',
       {CoinTossChoice::DeferToSecondHalf, CoinTossChoice::ReceiveFirstHalf},
       1,
       2,
       2,
       2},
  };
  for (const Case& c : cases) {
    TossFixture f(c.loserCoach, 'H');
    f.environment.rules.DeferCoinToss = 1;
    f.host.answers = c.answers;
    // One draw in all rows: neither the human's deferral nor the computer's reply to it costs a
    // roll.
    EXPECT_EQ(f.Toss({RollOf(2, 2)}), 1U) << c.what;
    f.ExpectSides(c.firstReceiver, c.secondReceiver, c.chooser, c.what);
    // Stays false even where the human hands the choice over; in these tests only a computer
    // winner's deferral sets it.
    EXPECT_FALSE(f.game->prepared.CoinTossDeferred) << c.what;
    ASSERT_EQ(f.host.questions.size(), c.questions) << c.what;
    EXPECT_EQ(f.host.questions[0].choosingSide, 2) << c.what;
    EXPECT_TRUE(f.host.questions[0].deferAllowed) << c.what;
    if (c.questions > 1) {
      EXPECT_EQ(f.host.questions[1].choosingSide, 1) << c.what;
      EXPECT_TRUE(f.host.questions[1].deferred) << c.what;
      // The choice can be passed on once, so the loser is not offered a deferral of its own.
      EXPECT_FALSE(f.host.questions[1].deferAllowed) << c.what;
    }
  }
}

// The refused answer ends like a plain choice to receive: side 2 gets the first kickoff, side 1
// the second along with the second-half choice.
TEST(CoinToss, DeferRefusedByTheRulesLeavesTheTossAsItFell) {
  TossFixture f('C', 'H');
  f.environment.rules.DeferCoinToss = 0;
  f.host.answers = {CoinTossChoice::DeferToSecondHalf};
  f.Toss({RollOf(2, 2)});
  f.ExpectSides(2, 1, 1, "no defer");
  EXPECT_FALSE(f.host.questions[0].deferAllowed);
}

TEST(CoinToss, InternetHostSendsTheTossBeforeItsCoachChooses) {
  TossFixture f('C', 'H');
  f.environment.program->InternetHost = true;
  f.environment.rules.DeferCoinToss = 1;
  f.host.answers = {CoinTossChoice::ReceiveFirstHalf};
  f.Toss({RollOf(2, 2)});
  ASSERT_EQ(f.host.messages.size(), 1U);
  const std::string& message = f.host.messages[0];
  // Fixed-width fields: 20 + 2 + 49 + 1 = 72.
  ASSERT_EQ(message.size(), 72U);
  EXPECT_EQ(message.substr(0, 20), "COINTOSSFORM        ");
  EXPECT_EQ(message.substr(20, 2), "22");
  // The trimmed names and " @ " take 11 + 3 + 8 = 22 characters, and 27 blanks fill the field to
  // 49.
  EXPECT_EQ(message.substr(22, 49), std::string("Harbor City @ Lakeside") + std::string(27, ' '));
  EXPECT_EQ(message.substr(71), "1");
}

}  // namespace
}  // namespace fb
