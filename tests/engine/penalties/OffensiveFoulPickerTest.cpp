// The offence's fouls during the play: which foul, its yards, who decides
// and what the decision does to the play.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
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
#include "support/OffensiveFoulSample.h"
#include "support/PreparedLeague.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

using test::FixturePlayer;
using test::kHigh;
using test::RollOf;

// Answers the referee's question as scripted and keeps it.
class FoulPickerRecordingHost : public test::IdleHost {
 public:
  PenaltyAnswer DecidePenalty(const Game&, const PenaltyQuestion& question) override {
    questions.push_back(question);
    return answer;
  }
  PenaltyAnswer answer;
  std::vector<PenaltyQuestion> questions;
};

// A first and ten at the offence's own 30 in an instant game between two
// computer coaches: a 6-yard completion to Hale, with the candidates
// CheckForPenalty would have drawn set by hand (Pike the offence's, Ealing
// the skill candidate, Archer taking the snap). Draws are scripted; every
// draw past the script comes out at its top, so no one-in-n event happens
// and an unscripted foul is holding.
class OffensiveFoulFixture {
 public:
  OffensiveFoulFixture() : game_(test::MakeFixtureGame()) {
    Game& g = *game_;
    for (int s = 1; s <= 2; ++s) {
      PlaySide& side = g.Side(s);
      for (int slot = 1; slot <= static_cast<int>(test::kFixtureRoster.size()); ++slot) {
        const std::string full(test::kFixtureRoster[static_cast<std::size_t>(slot - 1)].fullName);
        side.lastNames[slot] = full.substr(0, full.find(','));
      }
    }
    GameSituation& s = g.situation;
    s.BallSpot = 70;
    s.Down = 1;
    s.YardsToGo = 10;
    s.Quarter = 1;
    s.ClockSeconds = 900;
    s.CoachControl = {' ', 'C', 'C', 'C', 'C'};
    g.modes.InstantMode = true;
    g.result.PlayKind = kPlayKindPass;
    g.result.PassResult = "C";
    g.result.PlayYards = 6;
    g.offense.OffensivePlayCall = "SHORT";
    g.offense.PassRoute = "SLANT";
    g.offense.BallCarrier = FixturePlayer("Hale");

    PenaltyState& p = g.penalty;
    p.FoulCategory = "OFF";
    p.FlagOnPlay = true;
    p.PenalizedSide = 1;
    p.PenaltyDecisionSide = 2;
    p.PenaltyYards = 10;
    FoulCandidates& c = p.candidates;
    c.OffenseFoulCandidate = FixturePlayer("Pike");
    c.OffenseFoulCandidateName = "Pike";
    c.SkillFoulCandidate = FixturePlayer("Ealing");
    c.SkillFoulCandidateName = "Ealing";
    c.Runner = FixturePlayer("Archer");
    c.RunnerName = "Archer";
  }

  void Script(std::vector<double> script, std::optional<double> rest = kHigh) {
    draws_ = std::make_unique<test::CountedDraws>(std::move(script), rest);
  }

  void Pick() {
    const GameEnvironment& e = env_.Env();
    GameEnvironment env{e.program, e.league,   e.rules,  e.era,  e.parks, e.norms,
                        host,      e.computer, e.phases, e.snap, *draws_, e.tallies};
    PickOffensivePenalty(*game_, env);
  }

  Game& G() { return *game_; }
  LeagueRulesRecord& Rules() { return env_.rules; }
  std::size_t Taken() const { return draws_->Taken(); }

  FoulPickerRecordingHost host;

 private:
  test::TestEnvironment env_;
  std::unique_ptr<test::CountedDraws> draws_ = std::make_unique<test::CountedDraws>(std::vector<double>{}, kHigh);
  std::unique_ptr<Game> game_;
};

// The first draw of a foul, landing on holding.
constexpr double kHoldingRow = RollOf(50, 100);

struct FoulCase {
  const char* name;
  void (*setUp)(Game&, LeagueRulesRecord&);
  std::vector<double> script;
  // What the foul comes to.
  const char* penaltyName;
  const char* culprit;  // last name; empty for none
  int yards;
  const char* decision;
  bool accepted;
  bool playCounts;
  int playYards;
};

std::ostream& operator<<(std::ostream& out, const FoulCase& c) { return out << c.name; }

void FifteenYardHolding(Game&, LeagueRulesRecord& rules) { rules.PenaltyRuleHolding = 1; }
void AtOwnSix(Game& g, LeagueRulesRecord&) { g.situation.BallSpot = 94; }
void RunFromOwnOne(Game& g, LeagueRulesRecord&) {
  g.situation.BallSpot = 99;
  g.result.PlayKind = kPlayKindRun;
  g.result.PassResult = "";
  g.result.PlayYards = 0;
  g.offense.BallCarrier = FixturePlayer("Dunmore");
}
void ThirdDownShort(Game& g, LeagueRulesRecord&) {
  g.situation.Down = 3;
  g.situation.YardsToGo = 8;
  g.result.PlayYards = 3;
}
void Intercepted(Game& g, LeagueRulesRecord&) {
  g.result.PassResult = "I";
  g.result.PlayYards = 0;
}
// The play forced a grounding from the own 2.
void Grounding(Game& g, LeagueRulesRecord&) {
  g.situation.BallSpot = 98;
  g.result.PassResult = "X";
  g.result.PlayYards = 0;
  g.result.PassThrownAway = 1;
  g.penalty.ForcedFoul = "INTENTIONAL GROUNDING";
}
// Third down and short, where the computer would decline a foul.
void OffsettingOnThirdDown(Game& g, LeagueRulesRecord&) {
  g.penalty.DownNotCounted = true;
  g.situation.Down = 3;
  g.result.PlayYards = 2;
}
// A target who is never let off with holding, under the 15-yard option for
// the offence's interference.
void Interferer(Game& g, LeagueRulesRecord& rules) {
  rules.PenaltyRuleOffenseInterference = 1;
  g.Side(1).players[FixturePlayer("Hale")].player.penaltyTendency = "-";
}
void InterfererOnShovel(Game& g, LeagueRulesRecord& rules) {
  Interferer(g, rules);
  g.offense.PassRoute = "SHOVEL";
}

// Offside by the offence's candidate, no other foul of the pass, then
// interference on the completion.
const std::vector<double> kInterference{RollOf(11, 100), kHigh, kHigh, kHigh, RollOf(16, 100)};

const FoulCase kFoulCases[] = {
    // An accepted holding wipes the completion.
    {"Holding", nullptr, {}, "Pike-Holding-Offense", "Pike", -10, "A", true, false, 0},
    {"FifteenYardHolding", FifteenYardHolding, {}, "Pike-Holding-Offense", "Pike", -15, "A", true, false, 0},
    // Holding on a pass inside the own 7 is offside: half the distance from the 6.
    {"OffsideInsideOwnSeven", AtOwnSix, {kHoldingRow}, "Pike-Offside-Offense", "Pike", -3, "A", true, false, 0},
    {"NoYardsOnOwnOne", RunFromOwnOne, {}, "Pike-Holding-Offense", "Pike", 0, "A", true, false, 0},
    // The short gain stands.
    {"ThirdDownShortDeclined", ThirdDownShort, {}, "Pike-Holding-Offense", "Pike", 0, "D", false, true, 3},
    {"InterceptionDeclined", Intercepted, {}, "Pike-Holding-Offense", "Pike", 0, "D", false, true, 0},
    // Half the distance and the down; the play counts.
    {"GroundingFromOwnTwo", Grounding, {}, "Archer-Intentional Grounding-Offense", "Archer", -1, "A", true, true, 0},
    {"OffsettingFouls", OffsettingOnThirdDown, {}, "Offsetting Penalties", "", 0, "A", true, false, 0},
    {"Interference", Interferer, kInterference, "Hale-Pass Interference-Offense", "Hale", -15, "A", true, false, 0},
    // A shovel pass never draws interference: the same draws start again,
    // and the second draw is holding.
    {"ShovelPass", InterfererOnShovel, kInterference, "Pike-Holding-Offense", "Pike", -10, "A", true, false, 0},
};

class OffensiveFoulCases : public testing::TestWithParam<FoulCase> {};

TEST_P(OffensiveFoulCases, SettleAsTheRulesSay) {
  const FoulCase& c = GetParam();
  OffensiveFoulFixture f;
  if (c.setUp != nullptr) c.setUp(f.G(), f.Rules());
  f.Script(c.script);
  f.Pick();
  const PenaltyState& p = f.G().penalty;
  EXPECT_EQ(p.PenaltyName, c.penaltyName);
  EXPECT_EQ(p.PenalizedPlayer, test::FixtureSlot(c.culprit));
  EXPECT_EQ(p.PenaltyYards, c.yards);
  EXPECT_EQ(p.PenaltyDecision, c.decision);
  EXPECT_EQ(p.PenaltyAccepted, c.accepted);
  EXPECT_EQ(p.PlayCounts, c.playCounts);
  EXPECT_EQ(f.G().result.PlayYards, c.playYards);
}

INSTANTIATE_TEST_SUITE_P(Table, OffensiveFoulCases, testing::ValuesIn(kFoulCases),
                         [](const testing::TestParamInfo<FoulCase>& info) { return std::string(info.param.name); });

TEST(OffensiveFoulSafety, GroundingInTheEndZoneGivesASafetyWhenTheDrawsSaySo) {
  for (const bool inEndZone : {true, false}) {
    OffensiveFoulFixture f;
    Game& g = f.G();
    g.situation.BallSpot = 98;
    g.result.PassResult = "X";
    g.result.PlayYards = 0;
    g.result.PassThrownAway = 1;
    g.penalty.ForcedFoul = "INTENTIONAL GROUNDING";
    // Two quarter draws of 1 reach the own 2; the tenth draw calls it.
    f.Script({RollOf(1, 4), RollOf(1, 4), RollOf(inEndZone ? 1 : 10, 10)});
    f.Pick();
    const PenaltyState& p = g.penalty;
    EXPECT_EQ(p.SafetyByPenalty, inEndZone ? 1 : 0);
    EXPECT_EQ(g.snap.SafetyFlag, inEndZone);
    EXPECT_EQ(p.PenaltyYards, inEndZone ? 98 - 101 : -1);
    EXPECT_EQ(p.PenaltyDecision, "A");
    EXPECT_TRUE(p.PenaltyAccepted);
    EXPECT_EQ(p.LossOfDown, !inEndZone);
  }
}

// A fight takes the place of a holding in the end zone: the safety that
// holding gave goes with it.
TEST(OffensiveFoulSafety, AFoulPutInPlaceOfAnEndZoneHoldingGivesNoSafety) {
  OffensiveFoulFixture f;
  Game& g = f.G();
  g.situation.BallSpot = 98;
  g.drive.FightFlag = 1;
  g.drive.FightPlayer = FixturePlayer("Stroud");
  // Holding and nothing else of the pass, then the end-zone draws.
  f.Script({kHigh, kHigh, kHigh, kHigh, kHigh, kHigh, kHigh, RollOf(1, 4), RollOf(1, 4), RollOf(1, 10)});
  f.Pick();
  const PenaltyState& p = g.penalty;
  EXPECT_EQ(p.PenaltyName, "Stroud-Personal Foul-Offense");
  EXPECT_EQ(p.SafetyByPenalty, 0);
  EXPECT_FALSE(g.snap.SafetyFlag);
  EXPECT_EQ(p.PenaltyYards, -1);
}

TEST(OffensiveFoulCelebration, GoesToTheKickoffAndTheTouchdownStands) {
  OffensiveFoulFixture f;
  Game& g = f.G();
  f.Rules().PenaltyRuleCelebration = 1;
  g.situation.BallSpot = 20;
  g.situation.TouchdownFlag = true;
  g.result.PlayKind = kPlayKindRun;
  g.result.PassResult = "";
  g.result.PlayYards = 20;
  g.offense.BallCarrier = FixturePlayer("Dunmore");
  g.penalty.CelebrationMoment = 1;
  // Holding, no skill culprit, no crack-back; then the celebration.
  f.Script({kHoldingRow, kHigh, kHigh, kHigh, RollOf(1, 2)});
  f.Pick();
  const PenaltyState& p = g.penalty;
  EXPECT_EQ(p.PenaltyName, "Dunmore-Excessive Celebration-Offense");
  EXPECT_EQ(p.PenaltyDecision, "Assess On Kickoff");
  EXPECT_EQ(p.PenaltyYards, -15);
  EXPECT_EQ(g.period.PenaltyOnKickoff, 1);
  EXPECT_EQ(g.period.KickoffPenaltyYards, -15);
  EXPECT_FALSE(p.PenaltyAccepted);
  EXPECT_TRUE(p.PlayCounts);
  EXPECT_TRUE(g.situation.TouchdownFlag);
  EXPECT_EQ(g.result.PlayYards, 20);
  EXPECT_EQ(g.tables.PenaltiesBySide[1], 1);
  EXPECT_EQ(g.tables.PenaltyYardsBySide[1], 15);
}

// A foul waiting for the kickoff from the touchdown is no celebration of a
// later play.
TEST(OffensiveFoulCelebration, AFoulAlreadyWaitingForTheKickoffIsNotOne) {
  OffensiveFoulFixture f;
  Game& g = f.G();
  g.period.PenaltyOnKickoff = 1;
  g.period.KickoffPenaltyYards = 15;
  g.situation.BallSpot = 2;
  g.situation.YardsToGo = 2;
  g.result.PlayYards = 0;
  g.result.PassResult = "X";
  f.Pick();
  EXPECT_EQ(g.penalty.PenaltyDecision, "A");
  EXPECT_EQ(g.period.KickoffPenaltyYards, 15);
}

TEST(OffensiveFoulPunt, TheReceivingCoachChoosesBetweenAReKickAndTheNextPlay) {
  for (const int option : {1, 2}) {
    OffensiveFoulFixture f;
    Game& g = f.G();
    f.Rules().PuntTeamPenaltyOption = 1;
    g.situation.Down = 4;
    g.situation.CoachControl[2] = 'H';
    g.modes.InstantMode = false;
    g.result.PlayKind = kPlayKindPunt;
    g.result.PassResult = "";
    g.result.PlayYards = 0;
    g.kick.KickOutcome = "RET";
    g.kick.KickDistance = 45;
    g.kick.KickReturnYards = 5;
    g.penalty.PuntFoulOption = 2;
    f.host.answer = {true, option};
    f.Pick();
    const PenaltyState& p = g.penalty;
    ASSERT_EQ(f.host.questions.size(), 1u);
    EXPECT_EQ(f.host.questions[0].side, 2);
    EXPECT_EQ(f.host.questions[0].acceptOptions, (std::vector<std::string>{"Punt Again", "Assess On Next Play"}));
    // On a punt the punting team's holding is called offside.
    EXPECT_EQ(p.PenaltyName, "Pike-Offside-Offense");
    EXPECT_EQ(p.PenaltyYards, -5);
    EXPECT_TRUE(p.PenaltyAccepted);
    if (option == 2) {
      EXPECT_EQ(p.PenaltyDecision, "Tack-On Next Play");
      EXPECT_TRUE(p.PlayCounts);
      EXPECT_EQ(g.kick.KickDistance, 45);
    } else {
      EXPECT_EQ(p.PenaltyDecision, "A");
      EXPECT_FALSE(p.PlayCounts);
      EXPECT_EQ(g.kick.KickDistance, 0);
    }
    EXPECT_EQ(g.tables.PenaltiesBySide[1], 1);
  }
}

TEST(OffensiveFoulDecision, AHumanDefenceCannotAcceptAFoulOnAnInterception) {
  OffensiveFoulFixture f;
  Game& g = f.G();
  g.situation.CoachControl[2] = 'H';
  g.result.PassResult = "I";
  g.result.PlayYards = 0;
  f.host.answer = {true, 0};
  f.Pick();
  ASSERT_EQ(f.host.questions.size(), 1u);
  EXPECT_TRUE(f.host.questions[0].autoDeclined);
  EXPECT_EQ(g.penalty.PenaltyDecision, "D");
  EXPECT_EQ(g.result.PassResult, "I");
  EXPECT_EQ(g.tables.PenaltiesBySide[1], 0);
}

TEST(OffensiveFoulDecision, AnAcceptedFoulChargesTheOffenceAndMovesTheDrive) {
  OffensiveFoulFixture f;
  Game& g = f.G();
  g.flow.DriveYards = 25;
  f.Pick();
  EXPECT_EQ(g.penalty.PenalizedPlayer, FixturePlayer("Pike"));
  EXPECT_EQ(g.penalty.PenaltyCallText, "Holding-Offense");
  EXPECT_EQ(g.result.PassResult, " ");
  EXPECT_EQ(g.tables.PenaltiesBySide[1], 1);
  EXPECT_EQ(g.tables.PenaltyYardsBySide[1], 10);
  EXPECT_EQ(g.tables.PenaltiesBySide[2], 0);
  EXPECT_EQ(g.flow.DriveYards, 15);
}

// Every draw a shovel pass with interference: the redraws stop at their
// bound and plain holding stands.
TEST(OffensiveFoulRedraw, DrawsThatNeverFitFallBackToHolding) {
  OffensiveFoulFixture f;
  Game& g = f.G();
  g.offense.PassRoute = "SHOVEL";
  // Every roll of 100 comes out 16: the holding row, then interference.
  f.Script({}, RollOf(16, 100));
  f.Pick();
  EXPECT_EQ(g.penalty.PenaltyName, "Pike-Holding-Offense");
  EXPECT_EQ(g.penalty.PenaltyYards, -10);
  // Seven draws a try for 1,001 tries, and a few after the foul is drawn.
  EXPECT_GE(f.Taken(), 1001u * 7);
  EXPECT_LE(f.Taken(), 1001u * 7 + 10);
}

TEST(OffensiveFoulPlausibility, MostFoulsOnPassesAreHolding) {
  test::PreparedLeague league;
  auto game = std::make_unique<Game>();
  ASSERT_TRUE(league.LoadFirstSnap(*game));
  GameEnvironment& env = league.Env();
  SeedRandom(2017);
  const test::OffensiveFoulShares shares = test::SampleOffensivePassFouls(*game, env, 10000);
  EXPECT_EQ(shares.fouls, 10000);
  EXPECT_GE(shares.holding, 6000);
  EXPECT_LE(shares.holding, 9500);
}

}  // namespace
}  // namespace fb
