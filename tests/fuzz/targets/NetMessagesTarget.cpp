// The internet messages from a peer: a recorded session's byte streams,
// damaged, cut short or grown, fed in chunks to the host's gate and to the
// client's receiver. Each message is either applied with the game's values
// in their ranges, or refused with the game exactly as before; a refused
// stream reads no further.

#include <algorithm>
#include <memory>
#include <string>

#include "engine/kicks/PuntTexts.h"
#include "fuzz/FuzzTarget.h"
#include "net/ClientGameDerivations.h"
#include "net/NetCalls.h"
#include "net/NetChat.h"
#include "net/NetClient.h"
#include "net/NetGameSetup.h"
#include "net/NetHostGate.h"
#include "net/NetLineup.h"
#include "net/NetMeters.h"
#include "net/NetPlayBox.h"
#include "net/NetPlayByPlay.h"
#include "net/NetReferee.h"
#include "net/NetScout.h"
#include "net/NetUpdate.h"
#include "net/NetWeather.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb::fuzz::net_messages {
namespace {

constexpr const char* kName = "netmessages";

// What a refusal must leave as it was.
struct NetFuzzImage {
  // The strings are copies, so an image taken before a message keeps its values when the message
  // later changes the game.
  std::string defenseCall, offenseCall, name;
  int defenseFormation = 0, offenseFormation = 0, keyed = 0, clock = 0, score = 0, kicker = 0, lineup = 0;
  double meter = 0;
  // The defaulted comparison goes member by member and also supplies the != used below. A new
  // field is compared without further work, but it has to be filled in NetFuzzImageOf as well.
  bool operator==(const NetFuzzImage&) const = default;
};

// The values are matched to the fields by position, so their order must follow the struct's. Two
// ints swapped here would still compile. Scores and kickers of both sides are packed into one int
// each: a score of 14 to 7 becomes 14 * 1000 + 7 = 14007, which stays distinct while side 2's
// number is from 0 to 999.
NetFuzzImage NetFuzzImageOf(const Game& g) {
  return {g.defense.DefensivePlayCall,
          g.offense.OffensivePlayCall,
          g.Side(1).players[5].player.fullName,
          g.defense.DefenseFormation,
          g.offense.OffenseFormation,
          g.defense.DoubledReceiver,
          g.situation.ClockSeconds,
          g.situation.Score[1] * 1000 + g.situation.Score[2],
          g.Side(1).roles.kicker * 1000 + g.Side(2).roles.kicker,
          g.Side(2).offenseLineups[1][1],
          g.Side(1).fatigueMeter[1]};
}

// Runs after each message that was not refused and looks at the same fields whatever the message
// was, so a bad value is reported at the message that brought it in. The starting game must
// therefore already lie within these ranges.
void NetFuzzCheckRanges(const Game& g) {
  if (g.defense.DefenseFormation < 1 || g.defense.DefenseFormation > kDefenseFormationCount)
    Fail(kName, "a defensive formation out of range");
  if (g.offense.OffenseFormation < 1 || g.offense.OffenseFormation > kOffenseFormationCount)
    Fail(kName, "an offensive formation out of range");
  // Zero is allowed here, while the two formations above start at 1.
  if (g.defense.DoubledReceiver < 0 || g.defense.DoubledReceiver > kMaxPlayerSlot) Fail(kName, "a slot out of range");
  // Both traces are read with one index, so the pass figures must have at least as many entries as
  // the sides.
  for (std::size_t play = 0; play < g.log.PlayOffenseSideTrace.size(); ++play) {
    const int side = g.log.PlayOffenseSideTrace[play];
    if (side < 0 || side > 2) Fail(kName, "a logged side out of range");
    const double figure = g.log.PlayPassAttemptTrace[play];
    // The test is written as a negated range because each comparison with NaN is false: a NaN
    // figure fails it, where "figure < low || figure > high" would let it through. Infinities fail
    // too.
    if (!(figure >= -1.0e6 && figure <= 1.0e6)) Fail(kName, "a pass figure out of range");
  }
  for (int k = 1; k <= 2; ++k) {
    for (int s = 1; s <= kFormationSlotCount; ++s)
      if (g.Side(k).offenseLineups[1][s] > kMaxPlayerSlot) Fail(kName, "a lineup slot out of range");
    for (int p = 1; p <= kMaxPlayerSlot; ++p) {
      const double m = g.Side(k).fatigueMeter[p];
      // Negated for the same reason as the pass figure, so a NaN meter is caught along with -1 or
      // 101.
      if (!(m >= 0 && m <= 100)) Fail(kName, "a meter out of range");
    }
  }
}

// Built once, on first use, and then shared by every input in the process. The reference is not
// const, so a change made to it in one run would be seen by the next.
test::TestEnvironment& NetFuzzEnvironment() {
  static test::TestEnvironment environment = [] {
    test::TestEnvironment e;
    e.rules.OffensivePlatoonsAllowed.fill(1);
    e.rules.DefensivePlatoonsAllowed.fill(1);
    return e;
  }();
  return environment;
}

// Each call makes a fresh game, so nothing one stream changed reaches the next receiver or the
// next input.
std::unique_ptr<Game> NetFuzzGame() {
  auto game = test::MakeFixtureGame();
  auto& s = game->situation;
  // Sides count from 1, so entries 1 and 2 are the two teams and the others are filler. The same
  // holds for the timeouts.
  s.CoachControl = {' ', 'H', 'H', ' ', ' '};
  s.TimeoutsLeft = {0, 3, 3, 0, 0};
  s.BallSpot = 60;
  // 100 is the top of the range NetFuzzCheckRanges accepts, so the game passes before a message
  // has touched it.
  for (int k = 1; k <= 2; ++k)
    for (int p = 1; p <= kMaxPlayerSlot; ++p) game->Side(k).fatigueMeter[p] = 100;
  return game;
}

// The host coaches side 1; the client side 2, awaited as `mode` says.
void NetFuzzHost(std::string_view stream, std::size_t chunk, int mode) {
  // The chunk must be above zero, or the feeding loop would never advance; Run sees to that.
  auto game = NetFuzzGame();
  GameFlow flow(*game, NetFuzzEnvironment().Env());
  HostSession session;
  session.HostSide = 1;
  session.RemoteSide = 2;
  auto& s = game->situation;
  // Where a play box is awaited, the game's box and the session's awaited box are set to the same
  // value. Modes 1, 3 and 4 also put the client's side 2 on offence, and the coin toss sets no
  // box.
  switch (mode) {
    case 0:
      s.PlayBoxState = PlayBoxCode::Defense;
      session.awaiting = HostAwait::Call;
      session.awaitedBox = PlayBoxCode::Defense;
      break;
    case 1:
      s.OffenseSide = 2;
      s.DefenseSide = 1;
      s.PlayBoxState = PlayBoxCode::KickReturn;
      session.awaiting = HostAwait::SpecialTeams;
      session.awaitedBox = PlayBoxCode::KickReturn;
      break;
    case 2:
      session.awaiting = HostAwait::CoinToss;
      session.coinToss.choosingSide = 2;
      session.coinToss.deferAllowed = true;
      break;
    case 3:
      s.OffenseSide = 2;
      s.DefenseSide = 1;
      s.PlayBoxState = PlayBoxCode::Offense;
      session.awaiting = HostAwait::Call;
      session.awaitedBox = PlayBoxCode::Offense;
      break;
    // Run reduces the mode modulo 5, so only mode 4, the audible, arrives here. The host's defence
    // already has its call in place.
    default:
      s.OffenseSide = 2;
      s.DefenseSide = 1;
      s.PlayBoxState = PlayBoxCode::OffenseAudible;
      game->defense.DefensivePlayCall = "RUN";
      session.awaiting = HostAwait::Audible;
      session.awaitedBox = PlayBoxCode::OffenseAudible;
      break;
  }
  // One reader serves the whole stream, since a message cut by a chunk's end is completed by the
  // next chunk.
  NetFrameReader reader(NetSide::Host);
  for (std::size_t at = 0; at < stream.size(); at += chunk) {
    reader.Feed(stream.substr(at, chunk));
    // One chunk can complete several messages or none, so the reader is drained before more is
    // fed. The loop ends at the first read that gives no message.
    for (NetRead read = reader.Next(); read.status == NetReadStatus::Message; read = reader.Next()) {
      if (read.frame.bytes.size() != static_cast<std::size_t>(NetTagLength(read.frame.tag)))
        Fail(kName, "a message of the wrong length taken");
      // Taken anew for each message: earlier ones may rightly have changed the game, and only the
      // refused one must leave no trace.
      const NetFuzzImage before = NetFuzzImageOf(*game);
      const HostDispatch d = DispatchClientMessage(session, read.frame, &flow);
      if (d.kind == HostDispatch::Kind::Disconnect) {
        if (NetFuzzImageOf(*game) != before) Fail(kName, "a refused message changed the host's game");
        return;
      }
      NetFuzzCheckRanges(*game);
    }
    // Checked after draining, so messages ahead of the refused one have already been applied and
    // checked. The rest of the stream is never fed.
    if (reader.Refused()) return;
    // With every whole message taken out, what waits can only be the start of one, so it may not
    // exceed the longest message a host accepts.
    if (reader.Waiting() > static_cast<std::size_t>(kNetHostLongest)) Fail(kName, "the host waits on too much");
  }
}

// The client's counterpart of NetFuzzHost. It has no awaited question, so the mode byte has no
// effect on this half of a run.
void NetFuzzClient(std::string_view stream, std::size_t chunk) {
  auto game = NetFuzzGame();
  ClientSession session;
  session.HostSide = 1;
  session.RemoteSide = 2;
  NetFrameReader reader(NetSide::Client);
  for (std::size_t at = 0; at < stream.size(); at += chunk) {
    reader.Feed(stream.substr(at, chunk));
    for (NetRead read = reader.Next(); read.status == NetReadStatus::Message; read = reader.Next()) {
      const NetFuzzImage before = NetFuzzImageOf(*game);
      // Set before the message is received and for each one, so it is true only while a
      // play-by-play message is being handled.
      session.playShowing = read.frame.tag == NetTag::PlayByPlay;
      const ClientApply a = ReceiveHostMessage(session, read.frame, *game);
      if (a.kind == ClientApply::Kind::Disconnect) {
        if (NetFuzzImageOf(*game) != before) Fail(kName, "a refused message changed the client's game");
        return;
      }
      // The client's own tables follow from the set-up it has taken.
      if (read.frame.tag == NetTag::GameComing)
        DeriveClientGame(*game, session.RemoteSide, NetFuzzEnvironment().Env().era);
      NetFuzzCheckRanges(*game);
    }
    if (reader.Refused()) return;
  }
  // Reached only when no message was refused. An empty result passes, and only a disconnect at
  // this late point fails.
  if (const auto later = ClientShowEnded(session, *game); later && later->kind == ClientApply::Kind::Disconnect)
    Fail(kName, "a challenge taken once refused later");
}

// Byte 0: the chunk size (0 for all at once); byte 1: the host's awaited
// question (a defence, a kick return, the toss, an offence, an audible);
// the rest is the stream both receivers read.
void Run(Input input) {
  if (input.size() < 2) return;
  // The input has at least two bytes here, so the chunk is never zero, and input.size() is more
  // than the stream holds. With first byte 7 and a 20-byte input, the 18 stream bytes arrive as 7,
  // 7 and 4.
  const std::size_t chunk = input[0] == 0 ? input.size() : input[0];
  const int mode = input[1] % 5;
  // The view points into the input without copying it. A two-byte input gives an empty stream, and
  // neither feeding loop runs.
  const std::string_view stream(reinterpret_cast<const char*>(input.data()) + 2, input.size() - 2);
  NetFuzzHost(stream, chunk, mode);
  NetFuzzClient(stream, chunk);
}

// Writes the two leading bytes that Run takes off again. The chunk size must fit one byte, 0 to
// 255.
Bytes NetFuzzSeed(int chunk, int mode, const std::string& stream) {
  Bytes seed(stream.size() + 2);
  seed[0] = static_cast<std::uint8_t>(chunk);
  seed[1] = static_cast<std::uint8_t>(mode);
  std::copy(stream.begin(), stream.end(), seed.begin() + 2);
  return seed;
}

// One game is changed step by step while the streams are built from it, so the order of the
// assignments and the encoding calls decides what each stream holds.
std::vector<Bytes> Seeds(const SeedSource&) {
  auto game = NetFuzzGame();
  // The client's side of a session: greeting, readiness, a defence, a
  // lineup, a chat line, the acknowledgements of a play.
  DefenseCallRecord defense;
  defense.DefensivePlayCall = "PASS";
  defense.CoverageKind = "MAN";
  defense.DefenseFormation = 2;
  defense.KeyedRunner = 3;
  defense.CoverPreference.fill(kCoverClassUnset);
  std::string client = EncodeNetFrame(NetTag::HereIsMyName, "Caller") + EncodeNetFrame(NetTag::GameReady) +
                       EncodeLineup(LineupFromSide(game->Side(2), 1)) + EncodeDefenseCall(defense) +
                       EncodeChatMessage("good luck") + EncodeNetFrame(NetTag::ClientReceivedPbp) +
                       EncodeNetFrame(NetTag::ClientViewedPbp) + EncodeNetFrame(NetTag::RequestExeDate);
  SpecialTeamsCallRecord kick;
  kick.tag = NetTag::KickReturn;
  kick.PlayListChoice = 1;
  kick.KickReturners[1] = {7, 8, 0};
  game->situation.PlayBoxState = PlayBoxCode::Offense;
  // Both this call and the box above must be set before OffenseCallFromGame reads the game.
  game->offense.OffensivePlayCall = "RUN";
  const std::string coin = EncodeNetFrame(NetTag::ClientCoinDefer) + EncodeNetFrame(NetTag::ClientCoinKick);
  const std::string offense = EncodeOffenseCall(OffenseCallFromGame(*game)) + EncodeNetFrame(NetTag::Timeout);
  // An audible changed at the line, then the clock stopped from the box.
  OffenseCallRecord audible = OffenseCallFromGame(*game);
  // The record starts as a copy of the "RUN" call, so only the play and the audible mark differ
  // from it.
  audible.OffensivePlayCall = "DRAW";
  audible.AudibleCalled = 1;
  const std::string audibles = EncodeOffenseCall(audible) + EncodeNetFrame(NetTag::Timeout);
  // The play as the host ran it: its call's marks and its formulas' figures.
  game->defense.DoubledReceiver = 4;
  game->defense.DoubledReceivers[1] = 9;
  game->offense.PistolOption = 1;
  game->drive.ClockAtSnap = 512;
  game->flow.ConversionKind = "TRYTWO";
  game->narration.cast.CarrierName = "Runner";
  // The log entries below all go in at this one index, so that together they describe a single
  // play.
  const auto play = static_cast<std::size_t>(game->situation.PlayIndex + 1);
  game->log.PlayAnalysisFigures[play] = {55, 61, 8, 2.5, 1, 7.5, 0, 6, 3, 2};
  game->log.RunCallEffects[play] = {-0.5, 2, 1, 0.25};
  game->log.PlayChanceTrace[play] = 81.5;
  game->log.PlayNoteOffensePlayer[play] = 6;
  game->log.PlayNoteOffenseText[play] = "3 catches";
  // A returned punt logged for the kicking side, marked as a long play.
  game->log.PlayOffenseSideTrace[play] = 2;
  game->punt.PlayKickResult[play] = "23";
  game->log.PlayPassAttemptTrace[play] = 71.5;
  game->kick.LongPlayMark = 1;
  game->result.LongPlayMark = 1;
  // The host's side: meters, a scoreboard, a toss, a challenge, the end.
  const std::string host =
      EncodeNetFrame(NetTag::IdRequest) + EncodeNetFrame(NetTag::CallAccepted) + EncodeMeters(MetersFromGame(*game)) +
      EncodeScout(ScoutFromGame(*game)) + BuildScoreboard(*game) + BuildPlayBox(*game, NetFuzzEnvironment().rules) +
      BuildWeather(*game) + BuildPlayByPlay(*game) + BuildStatsUpdate(*game, true) + BuildReferee(*game, true, false) +
      EncodeNetFrame(NetTag::CoinTossForm, "21Visitors @ Home" + std::string(32, ' ') + "1") +
      EncodeNetFrame(NetTag::DefenseTimeOption, "2") + EncodeNetFrame(NetTag::CloseDefenseTime) +
      EncodeNetFrame(NetTag::DisplayChallenge, std::string(200, ' ') + " 40" + "2N") +
      EncodeNetFrame(NetTag::ChallengeResults, "The ruling on the field stands. Home will be charged a timeout.") +
      EncodeLineup(LineupFromSide(game->Side(1), 1)) + EncodeChatMessage(kChatDisconnectNotice) +
      EncodeNetFrame(NetTag::GameDone);
  const std::vector<std::uint8_t> puntUpdate = BuildPuntSpecialTeamsUpdate(*game);
  // Each stream is paired with the question it answers: the toss replies with mode 2, the audibles
  // with mode 4. The client and host streams appear both whole and cut into chunks, and the toss
  // goes byte by byte.
  std::vector<Bytes> seeds{
      NetFuzzSeed(0, 0, std::string(puntUpdate.begin(), puntUpdate.end()) + EncodeNetFrame(NetTag::GameDone)),
      NetFuzzSeed(0, 0, client),
      NetFuzzSeed(7, 0, client),
      NetFuzzSeed(0, 1, EncodeSpecialTeamsCall(kick)),
      NetFuzzSeed(0, 1, EncodeLineup(LineupFromSide(game->Side(2), 1)) + EncodeNetFrame(NetTag::ResetKickoff)),
      NetFuzzSeed(0, 4, audibles),
      NetFuzzSeed(1, 2, coin),
      NetFuzzSeed(13, 3, offense),
      NetFuzzSeed(0, 0, host),
      NetFuzzSeed(50, 0, host)};
  // Set only after the other streams are built, so just the set-up message below is made with
  // these team numbers.
  game->SideTeamNumber = {0, 3, 7, 0, 0};
  seeds.push_back(NetFuzzSeed(0, 0, BuildGameComing(*game, 2, 1, true) + EncodeNetFrame(NetTag::GameDone)));
  return seeds;
}

const Registration kRegistered{{kName, Run, Seeds, 4}};

}  // namespace
}  // namespace fb::fuzz::net_messages
