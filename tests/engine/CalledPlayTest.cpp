/*
 * Checks how a called play is accepted or refused, and what an accepted call does to the box the
 * game waits in. A test puts a game in one box, builds a PlayCall and gives it to CheckPlayCall,
 * ApplyPlayCall or HandlePlayCalled, then reads back the game, the list of routines that ran and,
 * for an internet client, what was sent. The play routines are replaced by recorders, so the
 * results show which routine a call leads to and not how a play turns out. Side 1 is on offence
 * and side 2 on defence throughout, which settles who may answer which box.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/CalledPlay.h"
#include "engine/InstantHost.h"
#include "store/RandomDraw.h"
#include "support/IdleHost.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

// No question reaches the host in these tests: the calls are applied
// directly, or refused before anything runs.
class NoDecisions final : public test::IdleComputer {
 public:
  void CallOffense(Game&, PlayBoxCode) override { ADD_FAILURE() << "asked"; }
  void CallDefense(Game&, PlayBoxCode) override { ADD_FAILURE() << "asked"; }
  SpecialTeamsAnswer ChooseSpecialTeams(const Game&, const SpecialTeamsPanel&) override {
    // ADD_FAILURE records the failure and lets the function run on, so an empty answer still has
    // to be returned.
    ADD_FAILURE() << "asked";
    return {};
  }
};

// Sides 1 and 2 both human; side 1 has the ball. Every routine writes down
// that it ran and leaves "OFFENSE".
struct CallFixture {
  // The environment comes first because the pointer and references below are bound to parts of it
  // as the members are initialised in this order.
  test::TestEnvironment environment;
  std::unique_ptr<Game> game = std::make_unique<Game>();
  ProgramState* program = environment.program.get();
  LeagueRulesRecord& rules = environment.rules;
  GamePhases& phases = environment.phases;
  NoDecisions decisions;
  InstantHost host{decisions};
  // Built at the end of the constructor, once the host, the computer and the recorders are in
  // place. This is the GameFlow around the game; game->flow is a different thing, a part of the
  // game's own data.
  std::unique_ptr<GameFlow> flow;
  std::vector<std::string> ran;

  // The recorders capture this, so a fixture has to stay where it was built: a copied or moved one
  // would leave them writing to the old object's list.
  CallFixture() {
    auto& s = game->situation;
    s.CoachControl = {' ', 'H', 'H', ' ', ' '};
    s.OffenseSide = 1;
    s.DefenseSide = 2;
    // Tables by side are read from index 1, so sides 1 and 2 have three timeouts here and index 0
    // is filler.
    s.TimeoutsLeft = {0, 3, 3, 0, 0};
    s.BallSpot = 40;
    // Makes one recorder per routine name. The name is kept as a bare pointer, which is fine for
    // the string literals passed below. The box a recorder returns is where the game goes after
    // the play, which is why the tests expect Offense after a kick or a snap.
    const auto record = [this](const char* name) {
      return [this, name](GameFlow&) {
        ran.emplace_back(name);
        return PlayBoxCode::Offense;
      };
    };
    phases.RunScrimmagePlay = record("snap");
    phases.RunKickoffPlay = record("kickoff");
    phases.RunPuntPlay = record("punt");
    phases.RunFieldGoalPlay = record("fieldgoal");
    // The try returns no box, so the box that follows it (Kickoff, or Offense in college overtime)
    // has to come from the code under test.
    phases.RunConversionPlay = [this](GameFlow&) { ran.emplace_back("try"); };
    // Leaves the audible chance as it stands. The audible test puts in a routine of its own.
    phases.ComputeAudibleChance = [](GameFlow&) {};
    environment.host = &host;
    environment.computer = &decisions;
    flow = std::make_unique<GameFlow>(*game, environment.Env());
  }

  void At(PlayBoxCode box) { game->situation.PlayBoxState = box; }
};

// The defaults describe a special teams choice: no call word and return safe off. A scrimmage call
// passes choice 0 and a word instead.
PlayCall Call(int side, PlayBoxCode box, int choice, std::string word = "", int returnSafe = 0) {
  PlayCall call;
  call.side = side;
  call.box = box;
  call.PlayListChoice = choice;
  call.call = std::move(word);
  call.ReturnSafe = returnSafe;
  return call;
}

// The parts of the game that a call could alter, copied by value so that a later change to the
// game does not reach the copy. The defaulted comparison goes through the members in turn, so a
// member added here is compared without further work.
struct Snapshot {
  PlayBoxCode box;
  std::string offenseCall, defenseCall, puntReturn, fieldGoalDefense, conversion;
  bool watchOnside;
  int ballSpot, down;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const CallFixture& f) {
  const auto& g = *f.game;
  // The values are matched to the members by position, so this order has to follow the declaration
  // in Snapshot. Several neighbours are strings, and two of them swapped would still compile.
  return {g.situation.PlayBoxState,
          g.offense.OffensivePlayCall,
          g.defense.DefensivePlayCall,
          g.kick.PuntReturnChoice,
          f.game->flow.FieldGoalDefenseChoice,
          f.game->flow.ConversionKind,
          g.kick.WatchOnside,
          g.situation.BallSpot,
          g.situation.Down};
}

// One call that must be refused. The switches at the end are off unless a case names them, so a
// case that needs the third has to spell out the first two.
struct RefusedCase {
  const char* name;
  PlayBoxCode box;  // the box the game waits in
  PlayCall call;
  bool twoPointRule = false;
  bool afterSafety = false;
  bool timeoutJustCalled = false;
};

TEST(CalledPlayTest, CallsOutOfTurnOutOfRangeOrWithTheWrongWordAreRefusedWithNothingChanged) {
  // Most cases differ from a valid call in one respect. Side 1 calling Defense while the box is
  // Defense has the right box and the wrong side; the same call while the box is Offense has the
  // right side and the wrong box. At the kickoff side 2 kicks, so side 1 may not choose, and with
  // choice 4 accepted in the table further down, 0 and 5 lie just outside the range.
  const std::vector<RefusedCase> cases{
      {"defence calls the offence's play", PlayBoxCode::Offense, Call(2, PlayBoxCode::Offense, 0, "DIVE")},
      {"offence calls the defence", PlayBoxCode::Defense, Call(1, PlayBoxCode::Defense, 0, "BASIC")},
      {"answers another box", PlayBoxCode::Offense, Call(1, PlayBoxCode::Defense, 0, "BASIC")},
      {"the receiving team picks the kick", PlayBoxCode::Kickoff, Call(1, PlayBoxCode::Kickoff, 1)},
      {"kick choice past the panel", PlayBoxCode::Kickoff, Call(2, PlayBoxCode::Kickoff, 5)},
      {"kick choice zero", PlayBoxCode::Kickoff, Call(2, PlayBoxCode::Kickoff, 0)},
      {"negative return choice", PlayBoxCode::KickReturn, Call(1, PlayBoxCode::KickReturn, -1)},
      {"field goal choice 6", PlayBoxCode::FieldGoal, Call(1, PlayBoxCode::FieldGoal, 6)},
      {"punt return 6", PlayBoxCode::PuntReturn, Call(2, PlayBoxCode::PuntReturn, 6)},
      {"block a free kick", PlayBoxCode::PuntReturn, Call(2, PlayBoxCode::PuntReturn, 2), false, true},
      {"two-point try the rules do not allow", PlayBoxCode::ExtraPoint, Call(1, PlayBoxCode::ExtraPoint, 2)},
      {"kick word as a scrimmage call", PlayBoxCode::Offense, Call(1, PlayBoxCode::Offense, 0, "KICKONSIDE")},
      {"field goal word as a scrimmage call", PlayBoxCode::Offense, Call(1, PlayBoxCode::Offense, 0, "FIELDGOAL")},
      {"defence's timeout word for the offence", PlayBoxCode::Offense,
       Call(1, PlayBoxCode::Offense, 0, "TIME-DEFENSE")},
      {"empty call", PlayBoxCode::Offense, Call(1, PlayBoxCode::Offense, 0, "")},
      {"lower-case call", PlayBoxCode::Offense, Call(1, PlayBoxCode::Offense, 0, "dive")},
      {"call with a separator", PlayBoxCode::Offense, Call(1, PlayBoxCode::Offense, 0, "DIVE;PASS")},
      {"overlong call", PlayBoxCode::Offense, Call(1, PlayBoxCode::Offense, 0, std::string(64, 'A'))},
      {"quick kick on a two-point try", PlayBoxCode::ExtraPointOffense,
       Call(1, PlayBoxCode::ExtraPointOffense, 0, "PUNTQUICK")},
      {"unknown defence", PlayBoxCode::Defense, Call(2, PlayBoxCode::Defense, 0, "BLITZALL")},
      {"offence word for the defence", PlayBoxCode::Defense, Call(2, PlayBoxCode::Defense, 0, "DIVE")},
      {"call word in a kick box", PlayBoxCode::Punt, Call(1, PlayBoxCode::Punt, 1, "DIVE")},
      {"back-to-back timeout", PlayBoxCode::Offense, Call(1, PlayBoxCode::Offense, 0, "TIME-OFFENSE"), false, false,
       true},
      {"return safe neither on nor off", PlayBoxCode::KickReturn, Call(1, PlayBoxCode::KickReturn, 1, "", 7)},
      {"nothing to call when the game is over", PlayBoxCode::GameDone, Call(0, PlayBoxCode::GameDone, 1)},
  };
  for (const auto& c : cases) {
    CallFixture f;
    f.At(c.box);
    f.rules.TwoPointConversions = c.twoPointRule ? 1 : 0;
    f.game->snap.SafetyFlag = c.afterSafety;
    if (c.timeoutJustCalled) f.game->situation.TimeoutCalled[1] = 1;
    // Both sides start with a real call, so a refusal that cleared or overwrote one of them would
    // show up in the snapshot. The snapshot is taken after this setup and just before the call.
    f.game->offense.OffensivePlayCall = "SLANT";
    f.game->defense.DefensivePlayCall = "PASS";
    const Snapshot before = Take(f);

    EXPECT_EQ(HandlePlayCalled(*f.flow, c.call), PlayBoxStop::CallRefused) << c.name;
    // A refusal has to give its reason as well as the result code, because the message is what a
    // coach can be shown.
    EXPECT_FALSE(f.game->flow.RefusedCallMessage.empty()) << c.name;
    EXPECT_TRUE(Take(f) == before) << c.name;
    EXPECT_TRUE(f.ran.empty()) << c.name;
  }
}

TEST(CalledPlayTest, TimeoutMessagesAreTheScreensOwn) {
  CallFixture f;
  f.At(PlayBoxCode::Offense);
  f.game->situation.TimeoutCalled[1] = 1;
  // No refusal becomes an empty text through value_or, which then fails the comparison instead of
  // reading an empty optional.
  EXPECT_EQ(CheckPlayCall(*f.flow, Call(1, PlayBoxCode::Offense, 0, "TIME-OFFENSE")).value_or(""),
            "You may not call back-to-back timeouts!");
  // The back-to-back mark is cleared first, so that having no timeouts left is the one reason
  // remaining for the refusal.
  f.game->situation.TimeoutCalled[1] = 0;
  f.game->situation.TimeoutsLeft[1] = 0;
  EXPECT_TRUE(CheckPlayCall(*f.flow, Call(1, PlayBoxCode::Offense, 0, "TIME-OFFENSE")).has_value());
}

TEST(CalledPlayTest, SpecialTeamsChoicesSetTheirValuesAndMoveTheBox) {
  struct Case {
    PlayBoxCode box;
    int side, choice;
    PlayBoxCode next;
    std::string ran;  // the routine run, "" for none
  };
  // The first call of a kick moves the box to the other side and runs nothing; the second runs the
  // kick. Kickoff choice 4 leads to KickReturn, and choice 2 there runs the kickoff. Punt 6 and
  // field goal 5 turn the kick down, so the box goes back to Offense with nothing run.
  const std::vector<Case> cases{
      {PlayBoxCode::Kickoff, 2, 4, PlayBoxCode::KickReturn, ""},
      {PlayBoxCode::KickReturn, 1, 2, PlayBoxCode::Offense, "kickoff"},
      {PlayBoxCode::KickReturn2, 1, 2, PlayBoxCode::Offense, "kickoff"},
      {PlayBoxCode::Punt, 1, 2, PlayBoxCode::PuntReturn, ""},
      {PlayBoxCode::Punt, 1, 6, PlayBoxCode::Offense, ""},
      {PlayBoxCode::PuntReturn, 2, 5, PlayBoxCode::Offense, "punt"},
      {PlayBoxCode::PuntReturn2, 2, 2, PlayBoxCode::Offense, "punt"},
      {PlayBoxCode::FieldGoal, 1, 3, PlayBoxCode::FieldGoalReturn, ""},
      {PlayBoxCode::FieldGoal, 1, 5, PlayBoxCode::Offense, ""},
      {PlayBoxCode::FieldGoalReturn, 2, 2, PlayBoxCode::Offense, "fieldgoal"},
  };
  for (const auto& c : cases) {
    CallFixture f;
    f.At(c.box);
    // The call already in decides what the last case runs: with FIELDGOAL the field goal routine
    // is used, while a fake in the same box would be run as a scrimmage play.
    f.game->offense.OffensivePlayCall = "FIELDGOAL";
    const PlayCall call = Call(c.side, c.box, c.choice);
    // ApplyPlayCall is called directly here, so the case is first shown to be a call that the
    // check lets through.
    ASSERT_FALSE(CheckPlayCall(*f.flow, call).has_value()) << PlayBoxCodeText(c.box);
    ApplyPlayCall(*f.flow, call);
    EXPECT_EQ(f.game->situation.PlayBoxState, c.next) << PlayBoxCodeText(c.box);
    // An empty name has to become an empty list. A list holding one empty string would not equal
    // the list of a fixture where nothing ran.
    EXPECT_EQ(f.ran, c.ran.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.ran})
        << PlayBoxCodeText(c.box);
  }

  CallFixture kick;
  kick.At(PlayBoxCode::Kickoff);
  ApplyPlayCall(*kick.flow, Call(2, PlayBoxCode::Kickoff, 4));
  EXPECT_EQ(kick.game->offense.OffensivePlayCall, "KICKONSIDE");

  CallFixture endZone;
  endZone.At(PlayBoxCode::KickReturn2);
  ApplyPlayCall(*endZone.flow, Call(1, PlayBoxCode::KickReturn2, 2));
  EXPECT_EQ(endZone.flow->game.flow.EndZoneReturnChoice, "D");

  // Choice 5 sets two values: the return itself is an ordinary RETURN, and the watch for fakes is
  // a separate mark beside it.
  CallFixture fake;
  fake.At(PlayBoxCode::PuntReturn);
  ApplyPlayCall(*fake.flow, Call(2, PlayBoxCode::PuntReturn, 5));
  EXPECT_EQ(fake.game->kick.PuntReturnChoice, "RETURN");
  EXPECT_TRUE(fake.game->kick.WatchFakes);
}

TEST(CalledPlayTest, AFakeFieldGoalIsRunAsAScrimmagePlay) {
  CallFixture f;
  f.At(PlayBoxCode::FieldGoalReturn);
  // With a fake in, the answer of the defence still counts: choice 1 is stored as BLOCK although
  // the snap routine runs and the field goal routine does not.
  f.game->offense.OffensivePlayCall = "FAKEPASS-HOLDER";
  ApplyPlayCall(*f.flow, Call(2, PlayBoxCode::FieldGoalReturn, 1));
  EXPECT_EQ(f.ran, std::vector<std::string>{"snap"});
  EXPECT_EQ(f.game->flow.FieldGoalDefenseChoice, "BLOCK");
}

TEST(CalledPlayTest, ADefensiveTimeoutAgainstAKickReturnsTheBallToTheOffencesCall) {
  for (const PlayBoxCode box : {PlayBoxCode::PuntReturn, PlayBoxCode::FieldGoalReturn}) {
    CallFixture f;
    f.At(box);
    f.game->offense.OffensivePlayCall = box == PlayBoxCode::PuntReturn ? "PUNTDEEP" : "FIELDGOAL";
    // A count left from an earlier call, to show that the timeout clears the blitz along with the
    // defensive call.
    f.game->defense.BlitzerCount = 3;
    // Put in after the flow was built, which works because the flow looks the routine up when it
    // runs it. It notes the defensive call at that moment, since the call is empty again by the
    // end, and it returns FieldGoal so that the final Offense box can't have come from the
    // routine.
    f.phases.RunScrimmagePlay = [&](GameFlow& flow) {
      f.ran.push_back("snap " + flow.game.defense.DefensivePlayCall);
      return PlayBoxCode::FieldGoal;
    };
    const PlayCall call = Call(2, box, 1, "TIME-DEFENSE");
    ASSERT_FALSE(CheckPlayCall(*f.flow, call).has_value());
    ApplyPlayCall(*f.flow, call);
    EXPECT_EQ(f.ran, std::vector<std::string>{"snap TIME-DEFENSE"}) << PlayBoxCodeText(box);
    EXPECT_EQ(f.game->situation.PlayBoxState, PlayBoxCode::Offense);
    EXPECT_EQ(f.game->defense.DefensivePlayCall, "");
    EXPECT_EQ(f.game->defense.BlitzerCount, 0);
  }
}

TEST(CalledPlayTest, TheTryAfterATouchdown) {
  // Kicked: the kickoff follows.
  CallFixture kick;
  kick.At(PlayBoxCode::ExtraPoint);
  ApplyPlayCall(*kick.flow, Call(1, PlayBoxCode::ExtraPoint, 1));
  EXPECT_EQ(kick.ran, std::vector<std::string>{"try"});
  EXPECT_EQ(kick.flow->game.flow.ConversionKind, "TRYONE");
  EXPECT_EQ(kick.game->situation.PlayBoxState, PlayBoxCode::Kickoff);

  // Going for two: the offence calls a play from the 2.
  CallFixture two;
  // The rule has to be on for a choice of 2 to be a legal call. The first step then moves the ball
  // from the fixture's 40 to the 2 and runs nothing, because both sides still have to call the
  // play.
  two.rules.TwoPointConversions = 1;
  two.At(PlayBoxCode::ExtraPoint);
  ApplyPlayCall(*two.flow, Call(1, PlayBoxCode::ExtraPoint, 2));
  EXPECT_TRUE(two.ran.empty());
  EXPECT_EQ(two.game->situation.PlayBoxState, PlayBoxCode::ExtraPointOffense);
  EXPECT_EQ(two.game->situation.BallSpot, 2);
  EXPECT_EQ(two.game->situation.YardsToGo, 2);

  // Both calls of the two-point play in: it is run, then the overtime
  // placement of a college league.
  two.rules.LeagueLevel = "C";
  // The college rule and the overtime quarter are set after the choice was made, so going for two
  // came from choice 2 and not from overtime. After the try the ball is at the 25 with the box at
  // Offense, where a try in the kicking case above led to Kickoff.
  two.game->situation.Quarter = 5;
  ApplyPlayCall(*two.flow, Call(1, PlayBoxCode::ExtraPointOffense, 0, "SLANT"));
  EXPECT_EQ(two.game->situation.PlayBoxState, PlayBoxCode::ExtraPointDefense);
  ApplyPlayCall(*two.flow, Call(2, PlayBoxCode::ExtraPointDefense, 0, "GOALLINE"));
  EXPECT_EQ(two.ran, std::vector<std::string>{"try"});
  EXPECT_EQ(two.game->situation.PlayBoxState, PlayBoxCode::Offense);
  EXPECT_EQ(two.game->situation.BallSpot, 25);

  // Deep in college overtime a kick is not allowed: the try is for two.
  CallFixture overtime;
  overtime.rules.LeagueLevel = "C";
  overtime.game->situation.Quarter = 7;
  // Side 1 is in its third overtime series. Choice 1, the kick, is then taken as a try for two, so
  // nothing runs and the offence is asked for a play.
  overtime.flow->game.flow.OvertimeSeriesCount[1] = 3;
  overtime.At(PlayBoxCode::ExtraPoint);
  ApplyPlayCall(*overtime.flow, Call(1, PlayBoxCode::ExtraPoint, 1));
  EXPECT_TRUE(overtime.ran.empty());
  EXPECT_EQ(overtime.game->situation.PlayBoxState, PlayBoxCode::ExtraPointOffense);
}

// The connection of an internet copy: what it sends and the cover it shows.
class LinkHost final : public test::IdleHost {
 public:
  std::vector<std::string> sent;
  std::string cover;

  void SendOffenseCall(const Game& game) override { sent.push_back("offense " + game.offense.OffensivePlayCall); }
  void SendDefenseCall(const Game& game) override { sent.push_back("defense " + game.defense.DefensivePlayCall); }
  void SendSpecialTeamsCall(const Game&, PlayBoxCode box, int choice) override {
    // Puts the box's own text before the choice, so choice 4 in the Kickoff box is recorded as
    // "KICKOFF 4".
    sent.push_back(std::string(PlayBoxCodeText(box)) + " " + std::to_string(choice));
  }
  // Holds the latest text shown, so a test sees the cover that was left standing after the call.
  void ShowOpponentCover(const Game&, const std::string& text) override { cover = text; }

  void CallOffense(Game&, PlayBoxCode) override { ADD_FAILURE() << "asked"; }
  void CallDefense(Game&, PlayBoxCode) override { ADD_FAILURE() << "asked"; }
};

// A client sends the call that completes a play, or its half of a kick, and leaves the box where
// it is because the host will run the play. SLANT in the Offense box is applied locally and moves
// the box to Defense; BASIC is then sent as "defense BASIC" and the box stays at Defense.
TEST(CalledPlayTest, TheInternetClientSendsTheCallsThatRunAPlayAndRunsNothing) {
  const std::string calling = " Your opponent is calling a play.. ";
  const std::string viewing = " Your opponent is viewing the play result.. ";
  struct Case {
    PlayCall call;
    std::string offenseCall;  // the call already in
    std::string sent;         // "" when the call is applied here
    PlayBoxCode next;
    // Says which cover is expected. After the second call of a pair the opponent is viewing the
    // result; after a first call he is still calling his play.
    bool secondOfPair;
  };
  const std::vector<Case> cases{
      {Call(2, PlayBoxCode::Kickoff, 4), "", "KICKOFF 4", PlayBoxCode::Kickoff, false},
      {Call(1, PlayBoxCode::KickReturn, 2), "KICKDEEP", "KICKRETURN 2", PlayBoxCode::KickReturn, true},
      {Call(1, PlayBoxCode::KickReturn2, 1), "KICKDEEP", "KICKRETURN-2 1", PlayBoxCode::KickReturn2, true},
      {Call(1, PlayBoxCode::Punt, 3), "", "PUNT 3", PlayBoxCode::Punt, false},
      {Call(1, PlayBoxCode::Punt, 6), "", "", PlayBoxCode::Offense, false},
      {Call(2, PlayBoxCode::PuntReturn, 1, "TIME-DEFENSE"), "PUNTDEEP", "PUNTRETURN 1", PlayBoxCode::PuntReturn, true},
      {Call(2, PlayBoxCode::PuntReturn2, 2), "PUNTDEEP", "PUNTRETURN-2 2", PlayBoxCode::PuntReturn2, true},
      {Call(1, PlayBoxCode::FieldGoal, 2), "", "FIELDGOAL 2", PlayBoxCode::FieldGoal, false},
      {Call(1, PlayBoxCode::FieldGoal, 5), "", "", PlayBoxCode::Offense, false},
      {Call(2, PlayBoxCode::FieldGoalReturn, 1), "FIELDGOAL", "FIELDGOALRETURN 1", PlayBoxCode::FieldGoalReturn, true},
      {Call(1, PlayBoxCode::ExtraPoint, 1), "", "EXTRAPOINT 1", PlayBoxCode::ExtraPoint, false},
      {Call(1, PlayBoxCode::ExtraPoint, 2), "", "", PlayBoxCode::ExtraPointOffense, false},
      {Call(1, PlayBoxCode::Offense, 0, "SLANT"), "", "", PlayBoxCode::Defense, false},
      // The host runs the timeout: it goes with the defence's box like a play.
      {Call(1, PlayBoxCode::Offense, 0, "TIME-OFFENSE"), "", "", PlayBoxCode::Defense, false},
      {Call(2, PlayBoxCode::Defense, 0, "BASIC"), "SLANT", "defense BASIC", PlayBoxCode::Defense, true},
      {Call(2, PlayBoxCode::Defense, 0, "PASS"), "PUNTQUICK", "defense PASS", PlayBoxCode::Defense, true},
      {Call(2, PlayBoxCode::ExtraPointDefense, 0, "GOALLINE"), "DIVE", "defense GOALLINE",
       PlayBoxCode::ExtraPointDefense, true},
  };
  for (const auto& c : cases) {
    CallFixture f;
    LinkHost link;
    GameEnvironment linked = f.environment.WithHost(link);
    // A second flow over the same game, with the link as its host. The fixture's own flow keeps
    // the instant host and is left idle here.
    GameFlow flow(*f.game, linked);
    f.program->InternetClient = true;
    f.program->RemoteSide = c.call.side;
    // Switched on for all cases, since extra point choice 2 would fail the check below without it.
    f.rules.TwoPointConversions = 1;
    f.At(c.call.box);
    f.game->offense.OffensivePlayCall = c.offenseCall;
    const std::string name = std::string(PlayBoxCodeText(c.call.box)) + " " + std::to_string(c.call.PlayListChoice);
    ASSERT_FALSE(CheckPlayCall(flow, c.call).has_value()) << name;

    const CallOutcome outcome = ApplyPlayCall(flow, c.call);
    EXPECT_EQ(outcome == CallOutcome::SentToHost, !c.sent.empty()) << name;
    EXPECT_EQ(link.sent, c.sent.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.sent}) << name;
    EXPECT_EQ(f.game->situation.PlayBoxState, c.next) << name;
    EXPECT_TRUE(f.ran.empty()) << name;
    EXPECT_EQ(link.cover, c.secondOfPair ? viewing : calling) << name;
    // Going for two is applied on the client and so leaves TRYTWO in its game. Kicking is sent,
    // and the client's own game keeps an empty kind.
    EXPECT_EQ(f.game->flow.ConversionKind,
              c.call.box == PlayBoxCode::ExtraPoint && c.call.PlayListChoice == 2 ? "TRYTWO" : "")
        << name;
  }
}

TEST(CalledPlayTest, TheAudibleBoxIsOfferedOnEitherOfTwoDrawsButNeverAfterAClockCall) {
  struct Case {
    std::string call;
    int alignment;
    std::vector<double> draws;  // the two draws of 100
    bool offered;
  };
  // A draw of 100 turns 0.70 into 71 and 0.30 into 31, against a chance of 50. The clock calls and
  // alignment 5 are given 0.10 twice, which is 11 both times and would pass, so a missing offer
  // there comes from the call or the alignment and not from the draws.
  const std::vector<Case> cases{
      {"SLANT", 0, {0.70, 0.30}, true},   // the second draw, 31, is within 50
      {"SLANT", 0, {0.30, 0.90}, true},   // the first
      {"SLANT", 0, {0.70, 0.90}, false},  // neither
      {"SPIKE", 0, {0.10, 0.10}, false}, {"QBKNEEL", 0, {0.10, 0.10}, false}, {"NO-PLAY", 0, {0.10, 0.10}, false},
      {"DELAY", 0, {0.10, 0.10}, false}, {"SLANT", 5, {0.10, 0.10}, false},  // direct snap to a back
      {"SLANT", 8, {0.10, 0.10}, true},                                      // the wishbone keeps it
  };
  for (const auto& c : cases) {
    CallFixture f;
    f.At(PlayBoxCode::Defense);
    // Side 1 needs audibles left, or a lucky draw would have nothing to offer.
    f.game->situation.AudiblesLeft[1] = 2;
    f.game->offense.OffensivePlayCall = c.call;
    f.game->offense.OffenseAlignment = c.alignment;
    f.phases.ComputeAudibleChance = [](GameFlow& flow) { flow.game.offense.AudibleChance = 50; };
    ScopedRandomScript script(c.draws);
    ApplyPlayCall(*f.flow, Call(2, PlayBoxCode::Defense, 0, "BASIC"));
    EXPECT_EQ(f.game->situation.PlayBoxState == PlayBoxCode::OffenseAudible, c.offered) << c.call << c.alignment;
    // Offering the box holds the play back. Exactly one of the two happens: the audible box is
    // open and nothing ran, or the snap was run.
    EXPECT_EQ(f.ran.empty(), c.offered) << c.call << c.alignment;
  }
}

}  // namespace
}  // namespace fb
