// The host's gate: a client's call is taken only when it answers the box the
// game waits on for the client's side and passes the checks of a local call;
// answers count once; everything a client could not have sent ends the
// session with the host's game as it was.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/AudibleBox.h"
#include "engine/calls/CallReads.h"
#include "net/NetCalls.h"
#include "net/NetChat.h"
#include "net/NetHostGate.h"
#include "net/NetLineup.h"
#include "net/NetMeters.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

// The host coaches side 1 and has the ball; the client defends with side 2.
struct GateFixture {
  // The flow is built on the game and the environment, so it is declared after them and destroyed
  // before them.
  test::TestEnvironment environment;
  std::unique_ptr<Game> game = test::MakeFixtureGame();
  std::unique_ptr<GameFlow> flow;
  HostSession session;

  GateFixture() {
    // Allows the formations on both sides of the ball, so a refusal in a test comes from what that
    // test changes. The case of a forbidden formation sets a single entry back to 0.
    environment.rules.OffensivePlatoonsAllowed.fill(1);
    environment.rules.DefensivePlatoonsAllowed.fill(1);
    auto& s = game->situation;
    // These arrays are indexed by the side's own number, with the two sides at 1 and 2.
    s.CoachControl = {' ', 'H', 'H', ' ', ' '};
    s.TimeoutsLeft = {0, 3, 3, 0, 0};
    s.BallSpot = 60;
    s.PlayBoxState = PlayBoxCode::Defense;
    session.HostSide = 1;
    session.RemoteSide = 2;
    // The name counts as already received, which is why a HereIsMyName sent later is a second one.
    session.nameReceived = true;
    session.awaiting = HostAwait::Call;
    // The awaited box matches the game's PlayBoxState above. A test that moves the game to another
    // call box for the gate to accept moves both.
    session.awaitedBox = PlayBoxCode::Defense;
    flow = std::make_unique<GameFlow>(*game, environment.Env());
  }

  // Hands the message straight to the gate without a frame reader. The tag is looked up from its
  // first characters and dereferenced unchecked, so the message must start with a known tag. With
  // pending false the gate gets no flow, as when the host's game has no box waiting.
  HostDispatch Send(const std::string& message, bool pending = true) {
    NetFrame frame;
    frame.tag = *FindNetTag(message.substr(0, kNetTagWidth));
    frame.bytes = message;
    return DispatchClientMessage(session, frame, pending ? flow.get() : nullptr);
  }
};

// A defence the gate accepts in the plain fixture. The refusal tests damage one thing in it, so it
// must stay valid or they would pass for the wrong reason.
DefenseCallRecord GoodDefense() {
  DefenseCallRecord r;
  r.DefensivePlayCall = "RUN";
  r.CoverageKind = "ZONE";
  r.CoverageDepth = "NORMAL";
  r.LinePlay = "NORMAL";
  r.DefenseAttitude = "NORMAL";
  r.CoverageSpread = "NORMAL";
  r.DefenseFormation = 1;
  r.CoverPreference.fill(kCoverClassUnset);
  return r;
}

// What the refusals must leave alone.
struct GameImage {
  // A sample of the game, not the whole of it: a change to a field that is not listed here goes
  // unnoticed.
  std::string defenseCall, offenseCall;
  int defenseFormation, keyed, box;
  std::uint8_t kicker1, kicker2;
  double meter;
  bool operator==(const GameImage&) const = default;
};

GameImage ImageOf(const Game& g) {
  // The values are given by position and must keep the order of the members above.
  return {g.defense.DefensivePlayCall,
          g.offense.OffensivePlayCall,
          g.defense.DefenseFormation,
          g.defense.DoubledReceiver,
          static_cast<int>(g.situation.PlayBoxState),
          g.Side(1).roles.kicker,
          g.Side(2).roles.kicker,
          g.Side(1).fatigueMeter[1]};
}

TEST(NetHostGate, TheClientsDefenceAtItsBoxIsTakenAsALocalCallWouldBe) {
  GateFixture f;
  DefenseCallRecord call = GoodDefense();
  // The keyed runner has no field of its own in the game; it arrives as DoubledReceiver.
  call.KeyedRunner = 3;
  call.CoverPreference[4] = kCoverClassSafety;
  // The coverage the defence shows: 0 none, 1 tight, 2 normal, 3 loose; the
  // computer's defence shows the loose one at times.
  call.ShowCoverageOption = 3;
  const HostDispatch d = f.Send(EncodeDefenseCall(call));
  ASSERT_EQ(d.kind, HostDispatch::Kind::CallTaken) << d.reason;
  EXPECT_EQ(f.game->defense.DefensivePlayCall, "RUN");
  EXPECT_EQ(f.game->defense.DoubledReceiver, 3);
  EXPECT_EQ(f.game->defense.ShowCoverageOption, 3);
  // The encoder writes the 4 as it is, and the decoder refuses it by naming the field. The value
  // is put back to 3 so that the call sent again below is truly the same one.
  call.ShowCoverageOption = 4;
  EXPECT_EQ(DecodeDefenseCall(EncodeDefenseCall(call)).fault, "ShowCoverageOption");
  call.ShowCoverageOption = 3;
  // The client ranks the host's receivers for its defence.
  EXPECT_EQ(f.game->coverage.ReceiverCoverClass[1][5], kCoverClassSafety);
  // Taking a call closes the question, and this alone makes the identical call below a reason to
  // disconnect.
  EXPECT_EQ(f.session.awaiting, HostAwait::Nothing);
  // The box has its call: the same call again is out of turn.
  EXPECT_EQ(f.Send(EncodeDefenseCall(call)).kind, HostDispatch::Kind::Disconnect);
}

TEST(NetHostGate, BadMessagesEndTheSessionWithTheGameUntouched) {
  struct Case {
    const char* name;
    // A null setUp leaves the fixture as built: the client at its own defence box with a call
    // awaited.
    std::function<void(GateFixture&)> setUp;
    std::function<std::string()> message;
  };
  // Damages the encoded bytes and not the record, so a value can be sent that a well-behaved
  // sender would not write. The inner lambda copies damage because it is called after defenseWith
  // has returned.
  const auto defenseWith = [](std::function<void(std::string&)> damage) {
    return [damage] {
      std::string m = EncodeDefenseCall(GoodDefense());
      damage(m);
      return m;
    };
  };
  // Moves the game and the session to the same box together, leaving the side or the open question
  // as the thing that is wrong. 3 - offense gives the other side: 1 becomes 2 and 2 becomes 1.
  const auto at = [](PlayBoxCode box, int offense, HostAwait awaiting) {
    return [=](GateFixture& f) {
      f.game->situation.PlayBoxState = box;
      f.game->situation.OffenseSide = offense;
      f.game->situation.DefenseSide = 3 - offense;
      f.session.awaiting = awaiting;
      f.session.awaitedBox = box;
    };
  };
  const std::vector<Case> cases{
      {"defence out of turn", at(PlayBoxCode::Offense, 1, HostAwait::Nothing),
       [] { return EncodeDefenseCall(GoodDefense()); }},
      {"defence at the host's own defence", at(PlayBoxCode::Defense, 2, HostAwait::Call),
       [] { return EncodeDefenseCall(GoodDefense()); }},
      {"extra point at an offence box", at(PlayBoxCode::Offense, 2, HostAwait::Call),
       [] {
         // The record is a proper extra point call; what refuses it is the box, which awaits an
         // offence.
         SpecialTeamsCallRecord r;
         r.tag = NetTag::ExtraPoint;
         r.PlayListChoice = 1;
         return EncodeSpecialTeamsCall(r);
       }},
      {"meter from the client", nullptr, [] { return EncodeNetFrame(NetTag::Meter, {}, '\0'); }},
      {"slot 200", nullptr, defenseWith([](std::string& m) { m[55] = static_cast<char>(200); })},
      {"a keyed runner of an empty slot", nullptr, defenseWith([](std::string& m) { m[55] = 70; })},
      {"defence formation 0", nullptr, defenseWith([](std::string& m) { m[69] = 0; })},
      {"defence formation 17", nullptr, defenseWith([](std::string& m) { m[69] = 17; })},
      {"a formation the rules forbid", [](GateFixture& f) { f.environment.rules.DefensivePlatoonsAllowed[1] = 0; },
       [] { return EncodeDefenseCall(GoodDefense()); }},
      {"an unknown call word", nullptr, defenseWith([](std::string& m) { m.replace(20, 5, "BLITZ"); })},
      {"a control character in a word", nullptr, defenseWith([](std::string& m) { m[21] = '\n'; })},
      {"a cover class out of range", nullptr, defenseWith([](std::string& m) { m[184] = 9; })},
      {"nine blitzers", nullptr, defenseWith([](std::string& m) {
         // Nine separate bytes, offsets 80 to 88, are set, one more than the eight blitzers a call
         // may carry.
         for (int i = 0; i < 9; ++i) m[static_cast<std::size_t>(80 + i)] = 1;
       })},
      {"a second name", nullptr, [] { return EncodeNetFrame(NetTag::HereIsMyName, "Again"); }},
      {"reset kickoff outside the kick return", nullptr, [] { return EncodeNetFrame(NetTag::ResetKickoff); }},
      {"reset offence outside the punt return", nullptr, [] { return EncodeNetFrame(NetTag::ResetOffense); }},
      {"a timeout on the host's defence", nullptr, [] { return EncodeNetFrame(NetTag::Timeout); }},
      {"a lineup with a player twice", nullptr,
       [] {
         // Starts from a valid lineup and writes player 5 into the first two bytes after the tag,
         // so the repeated player is what the gate has to find.
         std::string m = EncodeLineup(LineupFromSide(test::MakeFixtureSide(2), 1));
         m[20] = 5;
         m[21] = 5;
         return m;
       }},
  };
  for (const Case& c : cases) {
    // A new fixture for each case, so that no earlier message has changed the session or the game.
    GateFixture f;
    // Calling an empty std::function throws, hence the test before the call.
    if (c.setUp) c.setUp(f);
    // The image is taken after setUp, which may itself change the box.
    const GameImage before = ImageOf(*f.game);
    const HostDispatch d = f.Send(c.message());
    EXPECT_EQ(d.kind, HostDispatch::Kind::Disconnect) << c.name;
    EXPECT_FALSE(d.reason.empty()) << c.name;
    EXPECT_EQ(ImageOf(*f.game), before) << c.name;
  }
}

TEST(NetHostGate, AnswersCountOnceWhileTheirQuestionIsOpen) {
  GateFixture f;
  f.session.awaiting = HostAwait::CoinToss;
  // Side 2 is the client's, so the choice is the client's to make.
  f.session.coinToss.choosingSide = 2;
  f.session.coinToss.deferAllowed = false;
  // A refused answer does not close the question: the kick sent next is still accepted. The gate
  // just returns its verdict, and ending the session is left to its caller.
  EXPECT_EQ(f.Send(EncodeNetFrame(NetTag::ClientCoinDefer)).kind, HostDispatch::Kind::Disconnect);
  const HostDispatch kick = f.Send(EncodeNetFrame(NetTag::ClientCoinKick));
  ASSERT_EQ(kick.kind, HostDispatch::Kind::CoinToss);
  EXPECT_EQ(kick.coinToss, CoinTossChoice::KickFirstHalf);
  EXPECT_EQ(kick.replies, std::vector<std::string>{EncodeNetFrame(NetTag::CoinFormHide)});
  // An answer that comes after the question has closed is passed over, unlike a play call out of
  // turn, which disconnects.
  EXPECT_EQ(f.Send(EncodeNetFrame(NetTag::ClientCoinReceive)).kind, HostDispatch::Kind::Nothing);
  // While Defer is shown, Kick 1st Half is no choice the toss offers.
  f.session.awaiting = HostAwait::CoinToss;
  f.session.coinToss.deferAllowed = true;
  EXPECT_EQ(f.Send(EncodeNetFrame(NetTag::ClientCoinKick)).kind, HostDispatch::Kind::Disconnect);
  EXPECT_EQ(f.Send(EncodeNetFrame(NetTag::ClientCoinDefer)).coinToss, CoinTossChoice::DeferToSecondHalf);

  // The timeout question: the first answer counts, a late one does nothing.
  f.session.awaiting = HostAwait::DefenseTimeout;
  // The first answer also sends back the message that closes the client's question.
  const HostDispatch yes = f.Send(EncodeNetFrame(NetTag::DefenseTimeout, "Y"));
  EXPECT_EQ(yes.kind, HostDispatch::Kind::DefenseTimeout);
  EXPECT_TRUE(yes.yes);
  EXPECT_EQ(yes.replies, std::vector<std::string>{EncodeNetFrame(NetTag::CloseDefenseTime)});
  EXPECT_EQ(f.Send(EncodeNetFrame(NetTag::DefenseTimeout, "N")).kind, HostDispatch::Kind::Nothing);
  // No question is open any more, yet "?" still disconnects where "N" was passed over: an answer
  // that is neither yes nor no is refused whether or not it is late.
  EXPECT_EQ(f.Send(EncodeNetFrame(NetTag::DefenseTimeout, "?")).kind, HostDispatch::Kind::Disconnect);

  f.session.awaiting = HostAwait::Penalty;
  // With no options on offer, option 1 is out of range. Raising the count to 2 below makes the
  // same option valid.
  f.session.penaltyOptionCount = 0;
  PenaltyChoiceRecord penalty;
  penalty.PuntPenaltyOption = 1;
  EXPECT_EQ(f.Send(EncodePenaltyChoice(penalty)).kind, HostDispatch::Kind::Disconnect);
  f.session.penaltyOptionCount = 2;
  penalty.PenaltyDecision = "D";
  const HostDispatch declined = f.Send(EncodePenaltyChoice(penalty));
  ASSERT_EQ(declined.kind, HostDispatch::Kind::Penalty);
  // "D" declines the penalty; the option number is carried along all the same.
  EXPECT_FALSE(declined.penalty.accept);
  EXPECT_EQ(declined.penalty.option, 1);
}

// The client's offence is offered an audible: the host takes only a change
// its own box offers, and lets the box make it.
TEST(NetHostGate, AnAudibleAnswerIsAChangeTheHostsBoxOffers) {
  // Turns the fixture round: the client now has the ball and the host defends, so the audible is
  // the client's to answer.
  const auto audibleFixture = [](GateFixture& f) {
    auto& s = f.game->situation;
    s.OffenseSide = 2;
    s.DefenseSide = 1;
    s.PlayBoxState = PlayBoxCode::OffenseAudible;
    f.game->offense.OffensivePlayCall = "SWEEP";
    f.game->defense.DefensivePlayCall = "RUN";
    f.session.awaiting = HostAwait::Audible;
    f.session.awaitedBox = PlayBoxCode::OffenseAudible;
  };
  // The first change the box offers, as the client's copy makes it.
  const auto offered = [](const Game& game) {
    // ApplyAudibleChange writes into the game it is given, so it works on a copy and the caller's
    // game stays as it was.
    auto owned = std::make_unique<Game>(game);
    Game& copy = *owned;
    const AudibleOffer offer = BuildAudibleOffer(copy);
    for (int slot = 1; slot <= 6; ++slot)
      for (const std::string& entry : offer.plays[static_cast<std::size_t>(slot)])
        if (ApplyAudibleChange(copy, offer, {AudibleChoice::ChangeCall, slot, entry})) {
          OffenseCallRecord r = OffenseCallFromGame(copy);
          // This mark makes the record a change. Without it the host reads the message as keeping
          // the call, whatever else the record says.
          r.AudibleCalled = 1;
          return std::make_pair(AudibleAnswer{AudibleChoice::ChangeCall, slot, entry}, r);
        }
    // Records the failure without stopping, since the lambda must still return a pair.
    ADD_FAILURE() << "the box offers no change";
    return std::make_pair(AudibleAnswer{}, OffenseCallRecord{});
  };

  {
    GateFixture f;
    audibleFixture(f);
    // The message carries the changed call, not the slot and entry chosen. The gate has to find
    // those again from its own offer, and the answer kept here is what it should arrive at.
    const auto [answer, call] = offered(*f.game);
    const GameImage before = ImageOf(*f.game);
    const HostDispatch d = f.Send(EncodeOffenseCall(call));
    ASSERT_EQ(d.kind, HostDispatch::Kind::Audible) << d.reason;
    EXPECT_EQ(d.audible.choice, AudibleChoice::ChangeCall);
    EXPECT_EQ(d.audible.slot, answer.slot);
    EXPECT_EQ(d.audible.entry, answer.entry);
    EXPECT_EQ(ImageOf(*f.game), before) << "the box makes the change, not the gate";
    EXPECT_EQ(f.session.awaiting, HostAwait::Nothing);
    EXPECT_EQ(f.Send(EncodeOffenseCall(call)).kind, HostDispatch::Kind::Disconnect) << "answered once";
  }
  struct Case {
    const char* name;
    std::function<std::string(const Game&)> message;
    HostDispatch::Kind kind;
    AudibleChoice choice;
  };
  const std::vector<Case> cases{
      {"the call kept",
       [](const Game& g) {
         OffenseCallRecord r = OffenseCallFromGame(g);
         r.OffensivePlayCall = "BOMB";  // ignored: nothing changes
         return EncodeOffenseCall(r);
       },
       HostDispatch::Kind::Audible, AudibleChoice::KeepCall},
      {"a timeout from the box", [](const Game&) { return EncodeNetFrame(NetTag::Timeout); },
       HostDispatch::Kind::Audible, AudibleChoice::Timeout},
      {"a change the box does not offer",
       [](const Game& g) {
         // The same BOMB as in the kept call, but marked as an audible, so it has to match a
         // change on offer.
         OffenseCallRecord r = OffenseCallFromGame(g);
         r.OffensivePlayCall = "BOMB";
         r.AudibleCalled = 1;
         return EncodeOffenseCall(r);
       },
       HostDispatch::Kind::Disconnect, AudibleChoice::KeepCall},
      {"a change given to a player at no skill slot",
       [&offered](const Game& g) {
         // Starts from a change the box does offer and spoils just the ball carrier.
         OffenseCallRecord r = offered(g).second;
         r.BallCarrier = kMaxPlayerSlot;
         // Looks for a player at none of the skill slots 1 to 6, counting down from the highest
         // slot number. If slot 3 holds the highest number, the carrier drops by one and the six
         // slots are checked again. placed starts true just to enter the loop.
         for (bool placed = true; placed && r.BallCarrier > 1;) {
           placed = false;
           for (int slot = 1; slot <= 6; ++slot) placed = placed || calls::OffensePlayerAt(g, slot) == r.BallCarrier;
           if (placed) --r.BallCarrier;
         }
         return EncodeOffenseCall(r);
       },
       HostDispatch::Kind::Disconnect, AudibleChoice::KeepCall},
      {"a two-point try's call",
       [](const Game& g) {
         OffenseCallRecord r = OffenseCallFromGame(g);
         // The tag belongs to another box than the audible one the host is waiting on.
         r.tag = NetTag::ExtraPointOffense;
         return EncodeOffenseCall(r);
       },
       HostDispatch::Kind::Disconnect, AudibleChoice::KeepCall},
  };
  for (const Case& c : cases) {
    GateFixture f;
    audibleFixture(f);
    const GameImage before = ImageOf(*f.game);
    // The message is built from this fixture's own game, so the offer it was made from is the one
    // the gate builds.
    const HostDispatch d = f.Send(c.message(*f.game));
    EXPECT_EQ(d.kind, c.kind) << c.name << ": " << d.reason;
    // The choice means something just for an audible; in the rows that disconnect it is filler.
    if (d.kind == HostDispatch::Kind::Audible) {
      EXPECT_EQ(d.audible.choice, c.choice) << c.name;
    }
    // Holds for the accepted answers too, because the change is left to the box.
    EXPECT_EQ(ImageOf(*f.game), before) << c.name;
  }
}

TEST(NetHostGate, AResetIsTakenInsideItsReturnBox) {
  const struct {
    PlayBoxCode box;
    NetTag tag;
    HostDispatch::Kind kind;
  } cases[] = {{PlayBoxCode::KickReturn, NetTag::ResetKickoff, HostDispatch::Kind::ResetKickoff},
               {PlayBoxCode::KickReturn2, NetTag::ResetKickoff, HostDispatch::Kind::ResetKickoff},
               {PlayBoxCode::PuntReturn, NetTag::ResetOffense, HostDispatch::Kind::ResetOffense},
               {PlayBoxCode::PuntReturn, NetTag::ResetKickoff, HostDispatch::Kind::Disconnect},
               {PlayBoxCode::KickReturn, NetTag::ResetOffense, HostDispatch::Kind::Disconnect}};
  for (const auto& c : cases) {
    GateFixture f;
    f.session.awaiting = HostAwait::SpecialTeams;
    // The fixture's PlayBoxState stays at Defense: the reset is judged by the box the session
    // awaits.
    f.session.awaitedBox = c.box;
    const HostDispatch d = f.Send(EncodeNetFrame(c.tag));
    EXPECT_EQ(d.kind, c.kind) << PlayBoxCodeText(c.box);
    if (d.kind != HostDispatch::Kind::Disconnect) {
      EXPECT_EQ(f.session.awaiting, HostAwait::Nothing);
      EXPECT_EQ(f.Send(EncodeNetFrame(c.tag)).kind, HostDispatch::Kind::Disconnect) << "taken once";
    }
  }
}

TEST(NetHostGate, AKickReturnSetsOnlyTheClientsOwnSpecialists) {
  GateFixture f;
  f.game->situation.OffenseSide = 2;
  f.game->situation.DefenseSide = 1;
  f.game->situation.PlayBoxState = PlayBoxCode::KickReturn;
  f.session.awaiting = HostAwait::SpecialTeams;
  f.session.awaitedBox = PlayBoxCode::KickReturn;
  // Gives the host a kicker unlike the 12 in the client's record, so an overwrite would show.
  f.game->Side(1).roles.kicker = 30;
  SpecialTeamsCallRecord r;
  r.tag = NetTag::KickReturn;
  r.PlayListChoice = 2;
  // The entries run by side from 0: 12 is for side 1 and must be ignored, 14 is for side 2 and is
  // taken.
  r.KickerBySide = {12, 14};
  r.KickReturners[1] = {7, 8, 0};
  const HostDispatch d = f.Send(EncodeSpecialTeamsCall(r));
  ASSERT_EQ(d.kind, HostDispatch::Kind::SpecialTeams) << d.reason;
  EXPECT_EQ(d.specialTeams.PlayListChoice, 2);
  EXPECT_EQ(f.game->Side(1).roles.kicker, 30);
  EXPECT_EQ(f.game->Side(2).roles.kicker, 14);
  // The game counts returners from 1, so the first of the record's three, 7, is found at index 1.
  EXPECT_EQ(f.game->Side(2).roles.kickReturners[1], 7);
  // A choice the panel does not offer is refused.
  f.session.awaiting = HostAwait::SpecialTeams;
  r.PlayListChoice = 3;
  EXPECT_EQ(f.Send(EncodeSpecialTeamsCall(r)).kind, HostDispatch::Kind::Disconnect);
}

TEST(NetHostGate, LineupsApplyToTheClientsSideOnlyAndWaitForARequest) {
  GateFixture f;
  LineupRecord lineup = LineupFromSide(f.game->Side(1), 1);
  // Swaps two players so that the lineup differs from the host's own and its arrival can be seen.
  std::swap(lineup.offenseLineups[1][1], lineup.offenseLineups[1][2]);
  const std::string message = EncodeLineup(lineup);
  // Without a waiting flow the lineup is put off, not refused, and the same message is applied
  // once there is one.
  EXPECT_EQ(f.Send(message, false).kind, HostDispatch::Kind::Later);
  const FormationLineup hostBefore = f.game->Side(1).offenseLineups[1];
  ASSERT_EQ(f.Send(message).kind, HostDispatch::Kind::Lineup);
  EXPECT_EQ(f.game->Side(1).offenseLineups[1], hostBefore);
  // Slot 1 now holds what slot 2 held before the swap.
  EXPECT_EQ(f.game->Side(2).offenseLineups[1][1], hostBefore[2]);
}

TEST(NetHostGate, OnlyTheExactDisconnectNoticeEndsTheSession) {
  GateFixture f;
  EXPECT_EQ(f.Send(EncodeChatMessage(kChatDisconnectNotice)).kind, HostDispatch::Kind::PeerLeft);
  // Begins with the whole notice, so a comparison of the beginning alone would wrongly end the
  // session.
  std::string longer(kChatDisconnectNotice);
  longer.append(" not really");
  const HostDispatch more = f.Send(EncodeChatMessage(longer));
  EXPECT_EQ(more.kind, HostDispatch::Kind::Chat);
  EXPECT_EQ(more.text, "Your opponent has disconnected! not really");
  f.session.versionCaption = "Version 1";
  const HostDispatch asked = f.Send(EncodeNetFrame(NetTag::RequestExeDate));
  EXPECT_EQ(asked.replies, std::vector<std::string>{EncodeNetFrame(NetTag::OpponentExeDate, "Version 1")});
}

TEST(NetMeters, MetersTravelWholeAndANaNIsRefused) {
  auto game = test::MakeFixtureGame();
  game->Side(1).fatigueMeter[1] = 87.5;
  game->Side(2).gameStartFatigueMeter[75] = 99.25;
  const std::string message = EncodeMeters(MetersFromGame(*game));
  // 20 characters of tag and 5400 of body, room for 675 doubles of 8 bytes.
  ASSERT_EQ(message.size(), 5420u);
  auto copy = test::MakeFixtureGame();
  const std::optional<MeterRecord> meters = DecodeMeters(message);
  ASSERT_TRUE(meters);
  ApplyMeters(*copy, *meters);
  // Compared exactly: 87.5 and 99.25 have exact binary forms, so no rounding can excuse a
  // difference.
  EXPECT_EQ(copy->Side(1).fatigueMeter[1], 87.5);
  EXPECT_EQ(copy->Side(2).gameStartFatigueMeter[75], 99.25);
  std::string nan = message;
  const double bad = std::nan("");
  // Overwrites the fourth double, at offset 20 + 24 = 44. memcpy is used because that address need
  // not be aligned for a double.
  std::memcpy(nan.data() + 20 + 8 * 3, &bad, 8);
  // One bad meter refuses the whole message, so no part of it reaches a game.
  EXPECT_FALSE(DecodeMeters(nan));
}

}  // namespace
}  // namespace fb
