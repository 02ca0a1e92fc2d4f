/*
 * Scripts the random draws behind five foul pickers and checks the foul, its culprit, its yards
 * and the play state left behind: false starts and encroachment before the snap, the kick out of
 * bounds, kickoff fouls and fouls by the return team. A test puts the shared game into a
 * situation, wraps the scripted draws in an environment, calls one picker and reads the game back.
 * The script's order must match the order in which the picker draws, so an added or dropped draw
 * shifts the later rolls. Rules live in the environment and outlast a replaced game.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/penalties/FoulPickers.h"
#include "store/PlayerRecords.h"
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
using test::RollOf;

// Answers the referee's question as told and counts the questions.
class KickFoulRefereeHost : public test::IdleHost {
 public:
  // The question is copied, so a test can read it after the picker returns. The zero beside the
  // answer leaves the choice among several ways of accepting unused; the tests here vary just
  // acceptance.
  PenaltyAnswer DecidePenalty(const Game&, const PenaltyQuestion& question) override {
    ++asked;
    lastQuestion = question;
    return {accept, 0};
  }
  bool accept = true;
  int asked = 0;
  PenaltyQuestion lastQuestion;
};

// Two computer coaches in an instant game, side 1 with the ball. The
// candidates stand as CheckForPenalty would leave them: the offence's Pike
// (left tackle), Hale (receiver) and Archer (quarterback), the defence's
// Abbot (line), Grant (linebacker) and Moss (secondary).
class KickFoulFixture : public ::testing::Test {
 protected:
  // Members are initialised before this body runs, so the game already exists when it is filled
  // in. The host is hooked up once because Fresh replaces the game and leaves the environment
  // alone.
  KickFoulFixture() {
    SetUpGame();
    environment.host = &host;
  }

  // A new game for each case of a table.
  void Fresh() {
    // The old game is destroyed here, so a reference into its penalty or situation must be taken
    // after this call, as the loops below do. Rule settings are not reset: a table that varies a
    // rule has to write it for each case.
    game = test::MakeFixtureGame();
    SetUpGame();
  }

  // Sets a plain second and 7 at the offence's own 30. BallSpot counts the yards left to the
  // opponent's goal, so 70 is the own 30 and a loss raises the number.
  void SetUpGame() {
    for (int s = 1; s <= 2; ++s) {
      PlaySide& side = game->Side(s);
      for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
        const std::string& full = side.players[slot].player.fullName;
        // Full names carry the last name before a comma, and the pickers' results are compared by
        // last name. Without a comma find gives npos and substr keeps the whole string, so an
        // empty slot gets an empty name.
        side.lastNames[slot] = full.substr(0, full.find(','));
      }
    }
    // Instant mode with two computer coaches lets the engine decide on fouls itself. A test that
    // wants the host asked must turn the mode off and give the deciding side 'H'.
    game->modes.InstantMode = true;
    game->situation.CoachControl[1] = 'C';
    game->situation.CoachControl[2] = 'C';
    game->situation.Quarter = 1;
    game->situation.ClockSeconds = 900;
    game->situation.BallSpot = 70;
    game->situation.Down = 2;
    game->situation.YardsToGo = 7;
    game->result.PlayKind = kPlayKindRun;
    FoulCandidates& c = game->penalty.candidates;
    Candidate(c.OffenseFoulCandidate, c.OffenseFoulCandidateName, "Pike");
    Candidate(c.SkillFoulCandidate, c.SkillFoulCandidateName, "Hale");
    Candidate(c.Runner, c.RunnerName, "Archer");
    Candidate(c.LineFoulCandidate, c.LineFoulCandidateName, "Abbot");
    Candidate(c.LinebackerFoulCandidate, c.LinebackerFoulCandidateName, "Grant");
    Candidate(c.SecondaryFoulCandidate, c.SecondaryFoulCandidateName, "Moss");
  }

  // Slot number and name are stored apart but must describe the same player, since the tests check
  // the number in PenalizedPlayer and the name in PenaltyName.
  static void Candidate(int& slot, std::string& name, const char* lastName) {
    slot = FixturePlayer(lastName);
    name = lastName;
  }

  // Draws `script` first, then `rest` for ever.
  GameEnvironment& Env(std::vector<double> script = {}, std::optional<double> rest = kHigh) {
    // The environment built below refers to this object, which is how Taken() can count the
    // picker's draws afterwards. A second call replaces the draws and the environment, so a
    // reference from an earlier call must not be used again, and Taken() has to be read before the
    // next call.
    draws = std::make_unique<CountedDraws>(std::move(script), rest);
    const GameEnvironment& e = environment.Env();
    // Everything but the draws comes from the shared test environment, so changes a test makes to
    // its rules reach the picker. The arguments follow the field order of the aggregate and must
    // be kept in it.
    env.emplace(GameEnvironment{e.program, e.league, e.rules, e.era, e.parks, e.norms, e.host, e.computer, e.phases,
                                e.snap, *draws, e.tallies});
    return *env;
  }

  // A kickoff by side 2 fielded at the receiving team's 5, `returned` yards
  // back.
  void Kickoff(int returned) {
    // Side 1 has the ball and so is the receiving team; side 2 kicks. The return is held in
    // PlayYards here, while a punt keeps it in KickReturnYards.
    game->result.PlayKind = kPlayKindKickoff;
    game->offense.OffensivePlayCall = "KICKDEEP";
    game->situation.BallSpot = 95;
    game->result.PlayYards = returned;
  }

  // A punt by side 1 from its own 40, `distance` yards and `returned` back.
  void Punt(int distance, int returned) {
    // Side 1 is the punting team here, so the return team is side 2, the reverse of Kickoff. From
    // 60 a 45-yard punt comes down at 60 - 45 = 15, the return team's own 15.
    game->result.PlayKind = kPlayKindPunt;
    game->offense.OffensivePlayCall = "PUNTDEEP";
    game->situation.BallSpot = 60;
    game->kick.KickOutcome = "RET";
    game->kick.KickDistance = distance;
    game->kick.KickReturnYards = returned;
    game->marks.ReturnerName = "Hale";
  }

  // Held by pointer so that Fresh can swap the whole game.
  std::unique_ptr<Game> game = test::MakeFixtureGame();
  test::TestEnvironment environment;
  KickFoulRefereeHost host;
  std::unique_ptr<CountedDraws> draws;
  std::optional<GameEnvironment> env;
};

// The distance to the own goal is 100 less BallSpot. From 94 that is 6 yards, so the foul costs 3:
// the ball goes to 97, 10 to go becomes 13 and a drive of 12 falls to 9. The own 9 still costs the
// full five.
TEST_F(KickFoulFixture, FalseStartCostsFiveYardsOrHalfTheDistanceToTheOffencesGoal) {
  struct Case {
    int ballSpot;
    int yards;
  };
  // The offence's own 1, 9, 6 and 20.
  for (const Case c : {Case{99, 0}, Case{91, 5}, Case{94, 3}, Case{80, 5}}) {
    SCOPED_TRACE(c.ballSpot);
    Fresh();
    game->situation.BallSpot = c.ballSpot;
    game->situation.YardsToGo = 10;
    game->flow.DriveYards = 12;
    // Raised beforehand so that the check below shows the picker lowering it.
    game->penalty.FlagOnPlay = true;
    // Top draws: no delay, no quarterback, the offence candidate.
    PickOffensivePreSnapPenalty(*game, Env());

    const PenaltyState& p = game->penalty;
    EXPECT_EQ(p.PenaltyName, "Pike-False Start-Offense");
    EXPECT_EQ(p.PenaltyCallText, "False Start-Offense");
    EXPECT_EQ(p.PenalizedPlayer, FixturePlayer("Pike"));
    EXPECT_TRUE(p.PenaltyAccepted);
    EXPECT_EQ(p.PenaltyYards, c.yards);
    EXPECT_EQ(game->situation.BallSpot, c.ballSpot + c.yards);
    EXPECT_EQ(game->situation.YardsToGo, 10 + c.yards);
    EXPECT_EQ(game->flow.DriveYards, 12 - c.yards);
    // The foul is counted even at the own 1, where half of one yard comes to 0 and nothing moves.
    EXPECT_EQ(game->tables.PenaltiesBySide[1], 1);
    EXPECT_EQ(game->tables.PenaltyYardsBySide[1], c.yards);
    EXPECT_EQ(game->tables.PenaltiesBySide[2], 0);
    EXPECT_FALSE(p.FlagOnPlay);
    // Pins the number of draws, since one more or fewer would shift every later random result of a
    // seeded game.
    EXPECT_EQ(draws->Taken(), 5u);
  }
}

TEST_F(KickFoulFixture, OffensivePreSnapFoulFollowsTheTempoTheClockAndTheCall) {
  constexpr const char* kFalseStart = "Pike-False Start-Offense";
  constexpr const char* kDelay = "Team-Delay Of Game-Offense";
  // The defaults describe an ordinary early run, so a row names just what differs. Designated
  // initialisers must follow the order of declaration, so a new field has to go where the rows can
  // still list theirs in order.
  struct Case {
    const char* what;
    const char* name;
    std::vector<double> script = {};
    int tempo = 0;
    int quarter = 1;
    int lead = 0;
    int clockSeconds = 900;
    bool playClock = false;
    const char* call = "DIVE";
    int playKind = kPlayKindRun;
  };
  // The second draw decides the one in twenty; every other comes out at its
  // top, so that nothing else rare happens.
  const std::vector<double> oneInTwenty = {kHigh, RollOf(1, 20)};
  // Read the rows in pairs. With the same one in twenty, a lead of 10 with 200 seconds left in the
  // fourth quarter prevents the delay, while a lead of 5 does not. Slow tempo brings a delay
  // without that rare draw, except in the fourth quarter, and hurry-up overrides even a DELAY
  // call. The fifth draw that makes the quarterback jump on a run leaves the foul with the line on
  // a punt.
  const std::vector<Case> cases = {
      {.what = "a plain false start", .name = kFalseStart},
      {.what = "the play clock ran out", .name = kDelay, .call = "DELAY"},
      {.what = "one in twenty early in the game", .name = kDelay, .script = oneInTwenty},
      {.what = "one in twenty with a play clock", .name = kFalseStart, .script = oneInTwenty, .playClock = true},
      {.what = "one in twenty leading late",
       .name = kFalseStart,
       .script = oneInTwenty,
       .quarter = 4,
       .lead = 10,
       .clockSeconds = 200},
      {.what = "one in twenty leading by too little",
       .name = kDelay,
       .script = oneInTwenty,
       .quarter = 4,
       .lead = 5,
       .clockSeconds = 200},
      {.what = "slow tempo before the fourth quarter", .name = kDelay, .tempo = 2},
      {.what = "slow tempo in the fourth quarter", .name = kFalseStart, .tempo = 2, .quarter = 4},
      {.what = "hurry-up through a delay", .name = kFalseStart, .tempo = 1, .call = "DELAY"},
      {.what = "the quarterback jumps",
       .name = "Archer-False Start-Offense",
       .script = {kHigh, kHigh, kHigh, kHigh, RollOf(3, 50)}},
      {.what = "nobody but the line on a punt",
       .name = kFalseStart,
       .script = {kHigh, kHigh, kHigh, RollOf(1, 100), RollOf(3, 50)},
       .call = "PUNTDEEP",
       .playKind = kPlayKindPunt},
  };
  // The game is not renewed, so yards and penalty counts pile up from row to row; that is why the
  // checks stop at the name and the player. Each setting that steers the choice is written again
  // for each row.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game->situation.Tempo = c.tempo;
    game->situation.Quarter = c.quarter;
    game->situation.Score[1] = c.lead;
    game->situation.Score[2] = 0;
    game->situation.ClockSeconds = c.clockSeconds;
    game->offense.OffensivePlayCall = c.call;
    game->result.PlayKind = c.playKind;
    environment.rules.PlayClockForBoth = c.playClock ? 1 : 0;
    PickOffensivePreSnapPenalty(*game, Env(c.script));
    EXPECT_EQ(game->penalty.PenaltyName, c.name);
    // A delay belongs to the team and has no culprit, which is stored as slot 0; a false start
    // must name a real slot.
    EXPECT_EQ(game->penalty.PenalizedPlayer == 0, std::string(c.name).starts_with("Team"));
  }
}

// The yards are taken off the distance to go, and reaching zero makes a first down. From 30 with 5
// to go the ball moves to 25 and the new distance is 10. From 4 with 2 to go it moves to 2, and
// the new distance is also 2, because the goal is nearer than ten yards.
TEST_F(KickFoulFixture, EncroachmentMovesTheBallAndGivesAFirstDownAtTheLineToGain) {
  struct Case {
    int ballSpot;
    int down;
    int toGo;
    int yards;
    int downAfter;
    int toGoAfter;
    bool firstDown;
  };
  // At the defence's 4 with 4 and 2 to go, its 1, and midfield with 5 to go.
  for (const Case c : {Case{4, 3, 4, 2, 3, 2, false}, Case{4, 3, 2, 2, 1, 2, true}, Case{1, 2, 1, 0, 2, 1, false},
                       Case{30, 2, 5, 5, 1, 10, true}, Case{30, 2, 8, 5, 2, 3, false}}) {
    SCOPED_TRACE(testing::Message() << "ball on " << c.ballSpot << ", " << c.toGo << " to go");
    Fresh();
    game->situation.BallSpot = c.ballSpot;
    game->situation.Down = c.down;
    game->situation.YardsToGo = c.toGo;
    PickDefensivePreSnapPenalty(*game, Env());

    const GameSituation& s = game->situation;
    EXPECT_EQ(game->penalty.PenaltyName, "Abbot-Encroachment-Defense");
    EXPECT_EQ(game->penalty.PenaltyYards, c.yards);
    EXPECT_EQ(s.BallSpot, c.ballSpot - c.yards);
    EXPECT_EQ(s.Down, c.downAfter);
    EXPECT_EQ(s.YardsToGo, c.toGoAfter);
    EXPECT_EQ(game->flow.DriveYards, c.yards);
    EXPECT_EQ(game->tables.FirstDowns[1], c.firstDown ? 1 : 0);
    EXPECT_EQ(game->Side(1).misc.penaltyFirstDowns[kGameElement], c.firstDown ? 1 : 0);
    // The first down by penalty goes into the game's element alone; the season's element must stay
    // untouched at this point.
    EXPECT_EQ(game->Side(1).misc.penaltyFirstDowns[kSeasonElement], 0);
    EXPECT_EQ(game->tables.PenaltiesBySide[2], 1);
    EXPECT_EQ(game->tables.PenaltyYardsBySide[2], c.yards);
  }
}

// Both years get the same script. Under 2006 rules the one in ten still comes up but the foul
// stays encroachment, and four draws are used either way, so the rules year does not shift the
// random sequence.
TEST_F(KickFoulFixture, UnabatedRusherIsAFoulOfTheShotgunEraYetItsDrawsAreAlwaysTaken) {
  game->offense.ShotgunOption = true;
  // Line candidate, no neutral zone, then the one in ten.
  const std::vector<double> script = {kHigh, kHigh, RollOf(1, 10), kHigh};
  for (const int year : {2010, 2006}) {
    SCOPED_TRACE(year);
    environment.rules.RulesYear = static_cast<std::int16_t>(year);
    PickDefensivePreSnapPenalty(*game, Env(script));
    EXPECT_EQ(game->penalty.PenaltyCallText,
              year > 2006 ? "Unabated To The Quarterback-Defense" : "Encroachment-Defense");
    EXPECT_EQ(draws->Taken(), 4u);
  }
  // A first roll of 5 in 100 turns the culprit from the line candidate to the linebacker, and 1 in
  // 5 then gives the neutral zone foul. The rules year is still the 2006 left by the loop.
  PickDefensivePreSnapPenalty(*game, Env({RollOf(5, 100), RollOf(1, 5)}));
  EXPECT_EQ(game->penalty.PenaltyName, "Grant-Neutral Zone Infraction-Defense");
}

TEST_F(KickFoulFixture, KickOutOfBoundsGivesTheReceivingTeamTheBallByTheLeagueRule) {
  struct Case {
    int rule;
    std::vector<double> script;
    int ballSpot;
  };
  // Under rule 0 the spot is 81 less a roll: 15 gives 66 and 1 gives 80. The roll is out of 15
  // unless the one in ten comes up, which brings a roll out of 35 instead, so 35 gives 46. Rules 1
  // and 2 set fixed spots, the receiving team's own 35 and 40.
  const std::vector<Case> cases = {
      {0, {RollOf(1, 15), kHigh}, 80},                  // its own 20
      {0, {RollOf(15, 15), kHigh}, 66},                 // its own 34
      {0, {kHigh, RollOf(1, 10), RollOf(35, 35)}, 46},  // the kicking team's 46
      {0, {kHigh, RollOf(1, 10), RollOf(1, 35)}, 80},
      {1, {}, 65},
      {2, {}, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rule " << c.rule << ", spot " << c.ballSpot);
    Fresh();
    game->result.PlayKind = kPlayKindKickoff;
    // A spot beyond the goal line, a third down and a drive in progress are all stale values that
    // the picker has to overwrite with a fresh first and ten.
    game->situation.BallSpot = 110;
    game->situation.Down = 3;
    game->situation.YardsToGo = 4;
    game->flow.DriveYards = 30;
    game->penalty.FlagOnPlay = true;
    // The kicker's slot and his name sit in different places and must agree for the two culprit
    // checks below.
    game->Side(2).roles.kickoffKicker = static_cast<std::uint8_t>(FixturePlayer("Tully"));
    game->narration.cast.KickerName = "Tully";
    environment.rules.PenaltyRuleKickOutOfBounds = static_cast<std::uint8_t>(c.rule);
    PickKickOutOfBoundsPenalty(*game, Env(c.script));

    const GameSituation& s = game->situation;
    EXPECT_EQ(s.BallSpot, c.ballSpot);
    EXPECT_EQ(s.Down, 1);
    EXPECT_EQ(s.YardsToGo, 10);
    EXPECT_EQ(game->flow.DriveYards, 0);
    EXPECT_FALSE(game->penalty.FlagOnPlay);
    EXPECT_TRUE(game->penalty.PenaltyAccepted);
    EXPECT_EQ(game->penalty.PenaltyName, "Tully-Kick out of bounds-Kicking Team");
    EXPECT_EQ(game->penalty.PenalizedPlayer, FixturePlayer("Tully"));
    EXPECT_EQ(game->tables.PenaltiesBySide[2], 1);
    // The foul counts against the kicking team but adds no penalty yards, as the ball is simply
    // placed.
    EXPECT_EQ(game->tables.PenaltyYardsBySide[2], 0);
  }
}

// The side that did not foul decides. The kicking team accepts after a long return and declines
// after a short one; the receiving team does the opposite. A ball recovered by the kicking team
// reverses both choices: 40 yards are then declined and 30 accepted. It is "D" because the
// receiving side counts as the offence.
TEST_F(KickFoulFixture, ComputerDecidesAKickoffFoulByTheReturnAndTheKickIsTakenAgain) {
  struct Case {
    const char* what;
    int foulRoll;
    int returned;
    const char* fumble;
    bool accepted;
    int kickoffYards;
    int penalised;
  };
  // The decision's own roll comes out at its top: 23 for a receiving-team
  // foul, 23 for a kicking-team one.
  for (const Case c : {Case{"receiving team offside after a long return", 80, 40, "N", true, 5, 1},
                       Case{"receiving team offside after a short return", 80, 20, "N", false, 0, 1},
                       Case{"receiving team, kicking team recovered", 97 + 2, 40, "D", false, 0, 1},
                       Case{"kicking team offside after a short return", 1, 15, "N", true, -5, 2},
                       Case{"kicking team offside after a long return", 1, 30, "N", false, 0, 2},
                       Case{"kicking team twelve men, kicking team recovered", 97, 30, "D", true, -5, 2}}) {
    SCOPED_TRACE(c.what);
    Fresh();
    Kickoff(c.returned);
    game->result.FumbleState = c.fumble;
    game->situation.TouchdownFlag = true;
    game->period.KickoffPenaltyYards = 0;
    // The first draw picks the culprit and the second the foul: 1 and 80 are offside by the
    // kicking and the receiving team, 97 is twelve men on the kicking team.
    PickKickoffPenalty(*game, Env({kHigh, RollOf(c.foulRoll, 100)}));

    const PenaltyState& p = game->penalty;
    EXPECT_EQ(p.PenalizedSide, c.penalised);
    EXPECT_EQ(p.PenaltyDecisionSide, 3 - c.penalised);
    EXPECT_EQ(p.PenaltyAccepted, c.accepted);
    EXPECT_EQ(p.PlayCounts, !c.accepted);
    // The sign tells whom the next kickoff favours: plus 5 for a foul by the receiving team, minus
    // 5 for one by the kicking team. The penalty table holds the size without a sign.
    EXPECT_EQ(game->period.KickoffPenaltyYards, c.kickoffYards);
    EXPECT_EQ(game->tables.PenaltiesBySide[c.penalised], c.accepted ? 1 : 0);
    EXPECT_EQ(game->tables.PenaltyYardsBySide[c.penalised], c.accepted ? 5 : 0);
    // Acceptance cancels the play: the call goes back to a plain kickoff and a touchdown on the
    // return is wiped. Declining must leave both alone.
    EXPECT_EQ(game->offense.OffensivePlayCall, c.accepted ? "KICKOFF" : "KICKDEEP");
    EXPECT_EQ(game->situation.TouchdownFlag, !c.accepted);
    EXPECT_EQ(p.PenaltyYards, c.accepted ? (c.penalised == 1 ? 5 : -5) : 0);
  }
}

// The same candidates serve both teams, so the culprit roll is read together with the foul roll.
// Twelve men on the field goes to the team although the culprit roll of 7 named Pike just before.
TEST_F(KickFoulFixture, KickoffFoulNamesTheCulpritOfTheTeamThatFouled) {
  Kickoff(40);
  PickKickoffPenalty(*game, Env({RollOf(1, 10), RollOf(1, 100)}));
  EXPECT_EQ(game->penalty.PenaltyName, "Grant-Kicking Team-Offside");
  PickKickoffPenalty(*game, Env({RollOf(7, 10), RollOf(96, 100)}));
  EXPECT_EQ(game->penalty.PenaltyName, "Pike-Receiving Team-Offside");
  PickKickoffPenalty(*game, Env({RollOf(7, 10), RollOf(100, 100)}));
  EXPECT_EQ(game->penalty.PenaltyName, "Team-Receiving Team-12 Men On Field");
  EXPECT_EQ(game->penalty.PenalizedPlayer, 0);
}

// Both changes are needed for the host to be asked. A 40-yard return is one the computer accepts
// in the table above, so the refusal here can come just from the person's answer.
TEST_F(KickFoulFixture, PersonDecidingAKickoffFoulIsAskedOnceAndMayDecline) {
  game->modes.InstantMode = false;
  game->situation.CoachControl[2] = 'H';
  Kickoff(40);
  host.accept = false;
  // A receiving-team foul: the kicking team's coach, a person, decides.
  PickKickoffPenalty(*game, Env({kHigh, RollOf(80, 100)}));
  EXPECT_EQ(host.asked, 1);
  EXPECT_EQ(host.lastQuestion.side, 2);
  EXPECT_EQ(host.lastQuestion.penaltyName, "Pike-Receiving Team-Offside");
  EXPECT_EQ(game->penalty.PenaltyDecision, "D");
  EXPECT_FALSE(game->penalty.PenaltyAccepted);
  EXPECT_EQ(game->period.KickoffPenaltyYards, 0);
}

// Yards are measured from the spot of the foul. A punt fielded at the 15 with the foul 5 yards
// into the return puts it at the 20, where half the distance, 10, caps even the 15-yard rule. From
// the 45 the rules give their full 10 or 15. A return of -4 puts the foul at the 15, and half of
// that, 7.5, becomes 8.
TEST_F(KickFoulFixture, ReturnTeamFoulOnAPuntCutsTheReturnAndCostsTenOrFifteenOrHalfTheDistance) {
  struct Case {
    int clipping;
    int ballSpot;
    int distance;
    int returned;
    double spotDraw;
    int spot;
    int yards;
  };
  // From the punting team's own 40 a 45-yard punt is fielded at the return
  // team's 15 and the foul comes at its 20, inside its 29; from its own 20 a
  // 40-yard punt leaves the foul at the return team's 45.
  for (const Case c :
       {Case{0, 60, 45, 20, 0.6, 5, 10}, Case{1, 60, 45, 20, 0.6, 5, 10}, Case{0, 80, 40, 20, 0.9, 5, 10},
        Case{1, 80, 40, 20, 0.9, 5, 15}, Case{0, 80, 40, 6, 0.5, 3, 10}, Case{0, 60, 45, -4, 0.5, 0, 8}}) {
    SCOPED_TRACE(testing::Message() << "clipping " << c.clipping << ", punt " << c.distance << " from " << c.ballSpot
                                    << ", return " << c.returned);
    Fresh();
    Punt(c.distance, c.returned);
    game->situation.BallSpot = c.ballSpot;
    game->situation.TouchdownFlag = true;
    environment.rules.PenaltyRuleClipping = static_cast<std::uint8_t>(c.clipping);
    // The secondary candidate, the spot, then holding.
    PickReturnTeamPenalty(*game, Env({kHigh, c.spotDraw, RollOf(1, 10)}));

    const PenaltyState& p = game->penalty;
    EXPECT_EQ(p.PenaltyName, "Moss-Holding-Receiving Team");
    EXPECT_TRUE(p.ReturnFoulFlag);
    EXPECT_EQ(p.ReturnFoulSpot, c.spot);
    EXPECT_EQ(p.PenaltyYards, c.yards);
    EXPECT_EQ(p.PenaltyDecision, "A");
    EXPECT_TRUE(p.PenaltyAccepted);
    // The return now ends where the foul happened, so a touchdown beyond that spot goes too.
    // BallSpot stays at the line of the punt; the penalty is carried in PenaltyYards.
    EXPECT_EQ(game->kick.KickReturnYards, c.spot);
    EXPECT_FALSE(game->situation.TouchdownFlag);
    EXPECT_EQ(game->situation.BallSpot, c.ballSpot);
    EXPECT_EQ(game->tables.PenaltiesBySide[2], 1);
    EXPECT_EQ(game->tables.PenaltyYardsBySide[2], c.yards);
  }
}

// The punting side is the offence here, so its recovery is "O", where a kickoff would have "D".
// Declining keeps the ball with the punting team, so return, fumble and fumble return must all
// stay as they were.
TEST_F(KickFoulFixture, ReturnTeamFoulOnAPuntIsDeclinedWhenThePuntingTeamRecoveredAndLeavesTheReturnAsRun) {
  Punt(45, 20);
  game->result.FumbleState = "O";
  game->result.FumbleReturnYards = 3;
  PickReturnTeamPenalty(*game, Env({kHigh, 0.6, kHigh}));
  const PenaltyState& p = game->penalty;
  EXPECT_EQ(p.PenaltyDecision, "D");
  EXPECT_FALSE(p.PenaltyAccepted);
  EXPECT_EQ(p.PenaltyYards, 0);
  EXPECT_EQ(game->kick.KickReturnYards, 20);
  EXPECT_EQ(game->result.FumbleState, "O");
  EXPECT_EQ(game->result.FumbleReturnYards, 3);
  EXPECT_EQ(game->tables.PenaltiesBySide[2], 0);
}

TEST_F(KickFoulFixture, ReturnerIsNeverTheCulpritOfAReturnTeamFoul) {
  Punt(45, 20);
  game->marks.ReturnerName = "Moss";
  // The secondary candidate is drawn first, then the line candidate.
  PickReturnTeamPenalty(*game, Env({RollOf(6, 10), RollOf(1, 10)}));
  EXPECT_EQ(game->penalty.PenalizedPlayerName, "Abbot");

  // Seeding makes the 300 unscripted picks repeatable, covering draw orders that the scripted case
  // above does not.
  SeedRandom(20);
  for (int i = 0; i < 300; ++i) {
    // An accepted foul cuts the return to the foul's spot, so without this reset later rounds
    // would start from an ever shorter return.
    game->kick.KickReturnYards = 20;
    game->result.FumbleState = "N";
    PickReturnTeamPenalty(*game, Env({}, std::nullopt));
    ASSERT_NE(game->penalty.PenalizedPlayerName, "Moss");
    ASSERT_NE(game->penalty.PenalizedPlayer, FixturePlayer("Moss"));
  }
}

// Redrawing stops after a hundred refusals, otherwise this setup would loop for ever. Just the
// names are changed while the slots still point at other players, so it is the name that is
// compared with the returner.
TEST_F(KickFoulFixture, ReturnTeamFoulFallsBackToTheTeamWhenEveryCandidateIsTheReturner) {
  Punt(45, 20);
  FoulCandidates& c = game->penalty.candidates;
  c.LineFoulCandidateName = c.LinebackerFoulCandidateName = c.SecondaryFoulCandidateName = "Hale";
  PickReturnTeamPenalty(*game, Env({}, 0.5));
  EXPECT_EQ(game->penalty.PenalizedPlayerName, "Team");
  EXPECT_EQ(game->penalty.PenalizedPlayer, 0);
  EXPECT_EQ(game->penalty.PenaltyName, "Team-Illegal Block-Receiving Team");
  // A hundred culprit draws, the spot and the foul.
  EXPECT_EQ(draws->Taken(), 102u);
}

// On a kickoff the culprit may come from the receiving team's formation instead of the prepared
// candidates, which takes four draws here. Four more set the spot, and the last three the foul,
// the ball and the new return.
TEST_F(KickFoulFixture, KickoffReturnFoulIsChargedToAReceivingPlayerAndShortensTheReturn) {
  Kickoff(30);
  // Formation 3 (5-2) of the receiving team: slot 5 + 6 is its last safety.
  game->Side(1).defenseLineups[3] = test::FixtureFourThreeLineup();
  PickReturnTeamPenalty(*game, Env({kHigh, RollOf(1, 10), RollOf(1, 13), RollOf(6, 6),
                                    // The spot: 35 yards out, less 5, and no cut.
                                    kHigh, kHigh, kHigh, kHigh,
                                    // Illegal block, the ball, then a new return above 30.
                                    kHigh, kHigh, kHigh}));
  const PenaltyState& p = game->penalty;
  EXPECT_EQ(p.PenaltyName, "Quinn-Illegal Block-Receiving Team");
  EXPECT_EQ(p.PenalizedPlayer, FixturePlayer("Quinn"));
  EXPECT_EQ(p.ReturnFoulSpot, 30);
  EXPECT_EQ(p.PenaltyYards, -10);
  EXPECT_EQ(game->situation.BallSpot, 90);
  EXPECT_TRUE(p.PenaltyAccepted);
  // 10 plus a roll of 15 at its top, within 8 of the return as run.
  EXPECT_EQ(game->result.PlayYards, 25);
  EXPECT_EQ(game->tables.PenaltiesBySide[1], 1);
  EXPECT_EQ(game->tables.PenaltyYardsBySide[1], 10);

  // An empty formation slot leaves the foul to the team.
  Kickoff(30);
  // The game is reused, so Kickoff restores the spot and return that the first foul changed. The
  // checks cover the culprit alone.
  PickReturnTeamPenalty(*game, Env({kHigh, RollOf(8, 10), RollOf(5, 13), RollOf(2, 4)}));
  EXPECT_EQ(game->penalty.PenalizedPlayerName, "Team");
  EXPECT_EQ(game->penalty.PenalizedPlayer, 0);
}

// Int rounds down, not toward zero. For -8 at 0.5 that gives -3 - 4 + 1 = -6, and for -3 at 0.1 it
// gives -1 - 1 + 1 = -1. A return of 0 comes out as 1, so this formula can lengthen a return.
TEST_F(KickFoulFixture, KickoffReturnFoulOnAReturnOfNoYardsFollowsTheRollOfThatNumber) {
  struct Case {
    int returned;
    double roll;
    int shortened;
  };
  // Int(0.3 x n) + floor(r x n) + 1.
  for (const Case c : {Case{0, 0.5, 1}, Case{-3, 0.1, -1}, Case{-3, kHigh, -3}, Case{-8, 0.5, -6}}) {
    SCOPED_TRACE(testing::Message() << c.returned << " yards");
    Fresh();
    Kickoff(c.returned);
    // The culprit (offence candidate), the spot (never below 5, half of it
    // the yards), the foul and the ball, then the new return.
    PickReturnTeamPenalty(*game, Env({kHigh, kHigh, kHigh, kHigh, kHigh, kHigh, kHigh, kHigh, c.roll}));
    EXPECT_TRUE(game->penalty.PenaltyAccepted);
    EXPECT_EQ(game->penalty.ReturnFoulSpot, 5);
    EXPECT_EQ(game->penalty.PenaltyYards, -2);  // half of 5, to the even number
    EXPECT_EQ(game->result.PlayYards, c.shortened);
  }
}

}  // namespace
}  // namespace fb
