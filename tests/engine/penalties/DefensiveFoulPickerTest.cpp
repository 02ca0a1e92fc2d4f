#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/penalties/FoulPickers.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/IdleHost.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

using test::CountedDraws;
using test::FixturePlayer;
using test::kHigh;

// Answers the referee's question as told and keeps the last question.
class RefereeHost final : public test::IdleHost {
 public:
  PenaltyAnswer DecidePenalty(const Game&, const PenaltyQuestion& question) override {
    asked = question;
    return answer;
  }
  PenaltyAnswer answer;
  // Empty until a question arrives, which lets a test tell "not asked" from "asked". A test that
  // picks more than once has to reset it.
  std::optional<PenaltyQuestion> asked;
};

// A defensive flag on a first-and-10 run from midfield in the second
// quarter between two computer coaches in an instant game, with the
// candidates CheckForPenalty would have drawn set by hand: the end Abbot on
// the line, the linebacker Grant, the corner Moss, Nash covering the ball
// carrier and Ingle the tackler.
class DefensiveFoulFixture : public ::testing::Test {
 protected:
  DefensiveFoulFixture() {
    // The environment keeps a pointer to the host member. The host is declared before the
    // environment, so it is destroyed after it.
    environment.host = &host;
    LeagueRulesRecord& rules = environment.rules;
    rules.PenaltyFrequency = 1;
    rules.RulesYear = 1985;
    rules.QuarterMinutes = 15;
    rules.PenaltyRuleFacemask = 2;
  }

  // Static because it also initialises the game member before the constructor body runs. Tests
  // call it again for a clean game; anything changed in the environment stays changed.
  static std::unique_ptr<Game> FreshGame() {
    auto game = test::MakeFixtureGame();
    for (int s = 1; s <= 2; ++s) {
      PlaySide& side = game->Side(s);
      for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
        const std::string& full = side.players[slot].player.fullName;
        // Keeps the part of the full name before the comma. Without a comma, find returns npos and
        // the whole name is kept.
        side.lastNames[slot] = full.substr(0, full.find(','));
      }
    }
    GameSituation& s = game->situation;
    s.BallSpot = 50;
    s.Down = 1;
    s.YardsToGo = 10;
    s.Quarter = 2;
    s.ClockSeconds = 600;
    // Two computer coaches and instant mode are the default. The tests that expect a question at
    // the host set side 1 to 'H' and turn instant mode off.
    s.CoachControl[1] = 'C';
    s.CoachControl[2] = 'C';
    game->modes.InstantMode = true;
    game->result.PlayKind = kPlayKindRun;
    game->result.PlayYards = 3;
    game->offense.OffensivePlayCall = "RUN";
    game->offense.BallCarrier = FixturePlayer("Dunmore");

    PenaltyState& p = game->penalty;
    p.FoulCategory = "DEF";
    p.FlagOnPlay = true;
    // Side 2 defends and is charged; side 1 has the ball and decides whether to accept.
    p.PenalizedSide = 2;
    p.PenaltyDecisionSide = 1;
    Candidate(p.candidates.LineFoulCandidate, p.candidates.LineFoulCandidateName, "Abbot");
    Candidate(p.candidates.LinebackerFoulCandidate, p.candidates.LinebackerFoulCandidateName, "Grant");
    Candidate(p.candidates.SecondaryFoulCandidate, p.candidates.SecondaryFoulCandidateName, "Moss");
    Candidate(p.candidates.CoverFoulCandidate, p.candidates.CoverManName, "Nash");
    Candidate(p.candidates.PenaltyTackler, p.candidates.PenaltyTacklerName, "Ingle");
    Candidate(p.candidates.ExtraPointFoulCandidate, p.candidates.ExtraPointFoulCandidateName, "Drake");
    return game;
  }

  // Sets slot and name together, since the tests check both PenalizedPlayer and the name at the
  // front of PenaltyName.
  static void Candidate(int& slot, std::string& name, const char* lastName) {
    slot = FixturePlayer(lastName);
    name = lastName;
  }

  // Draws `script` first, then `rest` for ever.
  void Pick(std::vector<double> script, std::optional<double> rest) {
    // New draws for each pick, so Taken() counts that pick alone.
    draws = std::make_unique<CountedDraws>(std::move(script), rest);
    const GameEnvironment& e = environment.Env();
    // Copies the environment field by field with only the draws replaced. The values are matched
    // by position, so they must stay in the order in which GameEnvironment declares its fields.
    env.emplace(GameEnvironment{e.program, e.league, e.rules, e.era, e.parks, e.norms, e.host, e.computer, e.phases,
                                e.snap, *draws, e.tallies});
    PickDefensivePenalty(*game, *env);
  }
  void Pick(double every) { Pick({}, every); }

  ProgramState::PenaltyTallies& Tallies() { return environment.program->penaltyTallies; }

  std::unique_ptr<Game> game = FreshGame();
  RefereeHost host;
  test::TestEnvironment environment;
  std::unique_ptr<CountedDraws> draws;
  std::optional<GameEnvironment> env;
};

// Top draws make the plain offside by the line candidate.
TEST_F(DefensiveFoulFixture, OffsideIsHalfTheDistanceNearTheGoalAndNothingFromTheOne) {
  struct Case {
    int ballSpot;
    int yards;
  };
  // The full 5 yards are still marked off from the 9. Closer in it is half the distance: 3 from
  // the 6 and 1 from the 2. From the 1 nothing is left, yet the foul is still accepted and named.
  for (const Case c : {Case{50, 5}, Case{10, 5}, Case{9, 5}, Case{6, 3}, Case{2, 1}, Case{1, 0}}) {
    SCOPED_TRACE(testing::Message() << "ball on the defence's " << c.ballSpot);
    game = FreshGame();
    game->situation.BallSpot = c.ballSpot;
    game->result.PlayYards = 0;
    Pick(kHigh);

    EXPECT_EQ(game->penalty.PenaltyName, "Abbot-Offside-Defense");
    EXPECT_EQ(game->penalty.PenaltyCallText, "Offside-Defense");
    EXPECT_EQ(game->penalty.PenalizedPlayer, FixturePlayer("Abbot"));
    EXPECT_EQ(game->penalty.PenaltyYards, c.yards);
    EXPECT_FALSE(game->penalty.AutomaticFirstDown);
    EXPECT_EQ(game->penalty.PenaltyDecision, "A");
    EXPECT_EQ(game->tables.PenaltyYardsBySide[2], c.yards);
  }
}

TEST_F(DefensiveFoulFixture, AcceptedFoulWipesThePlayUnlessAddedToItAndChargesTheDefence) {
  Pick(kHigh);
  const PenaltyState& p = game->penalty;
  EXPECT_TRUE(p.PenaltyAccepted);
  EXPECT_FALSE(p.PlayCounts);
  EXPECT_EQ(game->result.PlayYards, 0);
  EXPECT_EQ(game->tables.PenaltiesBySide[2], 1);
  EXPECT_EQ(game->tables.PenaltyYardsBySide[2], 5);
  EXPECT_EQ(game->tables.PenaltiesBySide[1], 0);
  // The run's 3 yards are wiped, so the drive gains only the foul's 5.
  EXPECT_EQ(game->flow.DriveYards, 5);
  // The foul was the drive's first play, so it opened the drive's line.
  EXPECT_EQ(game->situation.DrivePlays, 1);
  EXPECT_EQ(game->tables.DriveChartCount, 1);

  // A facemask on the tackle is added to the 7-yard run, which stands.
  game = FreshGame();
  // A forced foul overrides the draws: the same top draws gave offside by Abbot above, and now the
  // tackler Ingle is named.
  game->penalty.ForcedFoul = "FACEMASK TACKLE";
  game->result.PlayYards = 7;
  // With four plays behind it the drive is already open, so the foul makes five plays and adds no
  // line to the drive chart.
  game->situation.DrivePlays = 4;
  Pick(kHigh);
  EXPECT_EQ(game->penalty.PenaltyName, "Ingle-Grabbing The Facemask-Defense");
  EXPECT_TRUE(game->penalty.PenaltyAddedToPlay);
  EXPECT_TRUE(game->penalty.AutomaticFirstDown);
  EXPECT_TRUE(game->penalty.PenaltyAccepted);
  EXPECT_TRUE(game->penalty.PlayCounts);
  EXPECT_EQ(game->result.PlayYards, 7);
  EXPECT_EQ(game->penalty.PenaltyYards, 15);
  EXPECT_EQ(game->situation.DrivePlays, 5);
  EXPECT_EQ(game->tables.DriveChartCount, 0);
}

TEST_F(DefensiveFoulFixture, EncroachmentForcedByThePlayIsFiveYardsWithoutAFirstDown) {
  game->penalty.ForcedFoul = "ENCROACHMENT";
  Pick(kHigh);
  const PenaltyState& p = game->penalty;
  EXPECT_EQ(p.PenaltyName, "Abbot-Encroachment-Defense");
  EXPECT_EQ(p.PenaltyYards, 5);
  EXPECT_FALSE(p.AutomaticFirstDown);
  EXPECT_FALSE(p.PenaltyAddedToPlay);
  // Tallies belong to the environment, which is new for each test, so this pick alone accounts for
  // the 1.
  EXPECT_EQ(Tallies().EncroachmentTally, 1);
}

TEST_F(DefensiveFoulFixture, ShovelPassNeverDrawsInterference) {
  GameSituation& s = game->situation;
  s.BallSpot = 60;
  game->result.PlayKind = kPlayKindPass;
  game->result.PassResult = "X";
  game->result.PlayYards = 0;
  game->offense.OffensivePlayCall = "SHORT";
  game->offense.BallCarrier = FixturePlayer("Hale");
  game->matchups.PassDepth = 12;
  // Saved before the control pick alters the game, so that every shovel pass below starts from the
  // same untouched state.
  const auto start = std::make_unique<Game>(*game);

  // The same draws draw interference on any other route.
  game->offense.PassRoute = "SLANT";
  Pick(0.3);
  EXPECT_EQ(game->penalty.PenaltyCallText, "Pass Interference-Defense");

  SeedRandom(20);
  for (int i = 0; i < 400; ++i) {
    game = std::make_unique<Game>(*start);
    game->offense.PassRoute = "SHOVEL";
    // The first 100 picks each repeat one value, stepping from 0.0001 to about 0.99, to sweep the
    // foul table. The other 300 give no value and use the generator seeded above, which mixes high
    // and low draws within a pick.
    const std::optional<double> every =
        i < 100 ? std::optional<double>(0.0001 + i / 100.0 * 0.9998) : std::optional<double>();
    Pick({}, every);
    EXPECT_NE(game->penalty.PenaltyCallText, "Pass Interference-Defense") << "pick " << i;
  }
  // The tally runs through all the picks, so 1 means that only the slant added to it.
  EXPECT_EQ(Tallies().InterferenceTally, 1);
}

// Draws of 0.25 make a personal foul by the linebacker candidate.
TEST_F(DefensiveFoulFixture, RoughnessOnATouchdownGoesToTheKickoffWhenTheLeagueSaysSo) {
  environment.rules.TouchdownFoulOnKickoff = 1;
  game->situation.BallSpot = 20;
  game->situation.TouchdownFlag = true;
  game->result.PlayYards = 20;
  Pick(0.25);

  const PenaltyState& p = game->penalty;
  EXPECT_EQ(p.PenaltyName, "Grant-Personal Foul-Defense");
  EXPECT_EQ(game->period.PenaltyOnKickoff, 1);
  EXPECT_EQ(game->period.KickoffPenaltyYards, 15);
  // The decision is "A", but PenaltyAccepted stays false and PenaltyYards is 0: the 15 yards wait
  // for the kickoff, and nothing is taken from the scoring play.
  EXPECT_TRUE(p.PenaltyAssessedOnKickoff);
  EXPECT_EQ(p.PenaltyDecision, "A");
  EXPECT_FALSE(p.PenaltyAccepted);
  EXPECT_TRUE(p.PlayCounts);
  EXPECT_EQ(p.PenaltyYards, 0);
  // The touchdown stands; the defence is charged the 15 yards.
  EXPECT_TRUE(game->situation.TouchdownFlag);
  EXPECT_EQ(game->result.PlayYards, 20);
  EXPECT_EQ(game->tables.PenaltyYardsBySide[2], 15);
  EXPECT_EQ(Tallies().PersonalFoulTally, 1);
}

// Bottom draws make roughing the kicker on the good kick, 4th and 8 from
// the defence's 20, with a person coaching the kicking team.
TEST_F(DefensiveFoulFixture, GoodFieldGoalOffersTheKickoffAndADeclinedFoulChangesNothing) {
  environment.rules.FieldGoalFoulOption = 1;
  struct Case {
    bool accept;
    // Counts from 1 in the order of acceptOptions: 1 assesses now, 2 on the kickoff. The second
    // case shows that an option sent with a refusal is ignored.
    int option;
    int onKickoff;
    int kickoffYards;
    int yards;
    bool accepted;
  };
  // Assessed now, 15 yards from the 20 are cut to half the distance, 10. Put on the kickoff they
  // stay 15, and the play itself is charged 0.
  for (const Case c : {Case{false, 0, 0, 0, 0, false}, Case{false, 2, 0, 0, 0, false}, Case{true, 2, 1, 15, 0, false},
                       Case{true, 1, 0, 0, 10, true}}) {
    SCOPED_TRACE(testing::Message() << (c.accept ? "accepted" : "declined") << ", option " << c.option);
    game = FreshGame();
    GameSituation& s = game->situation;
    s.BallSpot = 20;
    s.Down = 4;
    s.YardsToGo = 8;
    s.CoachControl[1] = 'H';
    game->modes.InstantMode = false;
    game->result.PlayKind = kPlayKindFieldGoal;
    game->result.PlayYards = 0;
    game->kick.KickResult = "G";
    game->kick.KickDistance = 37;
    host.answer = {c.accept, c.option};
    // The host outlives each case, so without this the question from the case before would satisfy
    // the check below.
    host.asked.reset();
    Pick(0.0001);

    const PenaltyState& p = game->penalty;
    EXPECT_EQ(p.PenaltyName, "Moss-Roughing The Kicker-Defense");
    ASSERT_TRUE(host.asked.has_value());
    EXPECT_EQ(host.asked->acceptOptions, (std::vector<std::string>{"Assess Now", "Assess On Kickoff"}));
    // The coach is shown the full 15 yards, even where accepting now will yield only 10.
    EXPECT_EQ(host.asked->penaltyYards, 15);
    EXPECT_EQ(game->period.PenaltyOnKickoff, c.onKickoff);
    EXPECT_EQ(game->period.KickoffPenaltyYards, c.kickoffYards);
    EXPECT_EQ(p.PenaltyYards, c.yards);
    EXPECT_EQ(p.PenaltyAccepted, c.accepted);
    // The kick stays good in all four cases, including the one where the foul is assessed now.
    EXPECT_EQ(game->kick.KickResult, "G");
    if (!c.accept) {
      EXPECT_EQ(p.PenaltyDecision, "D");
      EXPECT_TRUE(p.PlayCounts);
      EXPECT_EQ(game->kick.KickDistance, 37);
      EXPECT_EQ(game->tables.PenaltiesBySide[2], 0);
      EXPECT_EQ(game->situation.DrivePlays, 0);
    }
  }
}

TEST_F(DefensiveFoulFixture, OffsettingFoulsReplayTheDownWithNoYards) {
  // This flag, set before the pick, turns the foul into an offsetting one: the draws alone would
  // give offside by Abbot. The touchdown from the 3 is taken back with the play.
  game->penalty.DownNotCounted = true;
  game->situation.TouchdownFlag = true;
  game->situation.BallSpot = 3;
  game->result.PlayYards = 3;
  Pick(kHigh);
  const PenaltyState& p = game->penalty;
  EXPECT_EQ(p.PenaltyName, "Offsetting Penalties");
  EXPECT_EQ(p.PenaltyYards, 0);
  EXPECT_EQ(p.PenaltyDecision, "A");
  EXPECT_FALSE(game->situation.TouchdownFlag);
  EXPECT_FALSE(p.PlayCounts);
  EXPECT_EQ(game->result.PlayYards, 0);
}

TEST_F(DefensiveFoulFixture, DefensiveFumbleRecoveryWithADefensiveFoulIsAcceptedWhateverTheCoachSays) {
  game->situation.CoachControl[1] = 'H';
  game->modes.InstantMode = false;
  game->result.FumbleState = "D";
  game->result.FumbleReturnYards = 6;
  // The host refuses, but its answer has no effect. The question is still put to the coach, marked
  // as accepted already, and the recovery and its 6 return yards are undone.
  host.answer = {false, 0};
  Pick(kHigh);
  const PenaltyState& p = game->penalty;
  ASSERT_TRUE(host.asked.has_value());
  EXPECT_TRUE(host.asked->autoAccepted);
  EXPECT_EQ(p.PenaltyDecision, "A");
  EXPECT_TRUE(p.PenaltyAccepted);
  EXPECT_EQ(game->result.FumbleState, "N");
  EXPECT_EQ(game->result.FumbleReturnYards, 0);
  EXPECT_EQ(game->result.PlayYards, 0);
}

TEST_F(DefensiveFoulFixture, EndlessRedrawsFallBackToOffsideByTheLineCandidate) {
  // No facemask foul in this league, and every draw lands on the facemask row.
  environment.rules.PenaltyRuleFacemask = 0;
  // The same value comes back on every redraw, so the refused facemask row would be hit for ever.
  // Only the limit on redraws ends the search.
  Pick(0.095);
  const PenaltyState& p = game->penalty;
  EXPECT_EQ(p.PenaltyName, "Abbot-Offside-Defense");
  EXPECT_EQ(p.PenaltyYards, 5);
  EXPECT_FALSE(p.AutomaticFirstDown);
  // The first draw and 1,000 redraws of three draws each.
  EXPECT_EQ(draws->Taken(), 1001u * 3u);
}

}  // namespace
}  // namespace fb
