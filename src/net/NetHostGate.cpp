/*
 * Turns one frame received from the client into a HostDispatch that tells the host what to do
 * next. DispatchClientMessage checks the length, switches on the tag and hands calls, audibles,
 * timeouts, toss answers, penalties and lineups to their own functions. The session's awaiting
 * field ties them together: an answer to an open question is taken while awaiting names that
 * question, and taking it sets the field to Nothing, so a repeat finds nothing open. A call passes
 * turn checks, decoding, checks of slots and then the local coach's own checks before it is
 * accepted. A refusal returns as a Disconnect dispatch with its reason.
 */
#include "net/NetHostGate.h"

#include <algorithm>

#include "engine/AudibleBox.h"
#include "engine/CalledPlay.h"
#include "net/NetCalls.h"
#include "net/NetChat.h"
#include "net/NetLineup.h"
#include "net/NetText.h"
#include "net/NetTossChoice.h"

namespace fb {
namespace {

using GateKind = HostDispatch::Kind;

// Does not close the connection itself: the caller learns of the refusal from the kind and the
// reason.
HostDispatch GateRefuse(std::string reason) {
  HostDispatch d;
  d.kind = GateKind::Disconnect;
  d.reason = std::move(reason);
  return d;
}

// All other fields keep their defaults, and the caller fills in those its kind needs.
HostDispatch GateOf(GateKind kind) {
  HostDispatch d;
  d.kind = kind;
  return d;
}

// Slot 0 means nobody and passes, so a call may leave a player field empty. Any other slot must
// lie in 1 to kMaxPlayerSlot and hold a player whose team is neither of the two no-team markers.
// The side itself is not checked here.
bool GateSlotHolds(const Game& game, int side, int slot) {
  if (slot == 0) return true;
  if (slot < 1 || slot > kMaxPlayerSlot) return false;
  // The range test has to come before this, since the slot indexes the players directly.
  const std::uint8_t team = game.Side(side).players[slot].player.teamNumber;
  return team != kNoTeam && team != kNoTeamAlternate;
}

// The call's fields that the game keeps, stored as a panel stores them.
void GateApplyOffense(Game& game, const OffenseCallRecord& r) {
  // The call is spread over several parts of the game: most fields go to the offence, others to
  // the flow, the snap, the situation and the team's plan.
  OffensiveCall& o = game.offense;
  game.flow.PlayListChoice = r.PlayListChoice;
  o.OffensivePlayCall = r.OffensivePlayCall;
  o.PassRoute = r.PassRoute;
  o.BallCarrier = r.BallCarrier;
  game.snap.Passer = r.Passer;
  o.OffenseFormation = r.OffenseFormation;
  o.PlayDirection = r.PlayDirection;
  o.MotionOption = r.MotionOption;
  o.PlayActionOption = r.PlayActionOption;
  o.ShotgunOption = r.ShotgunOption;
  o.PistolOption = r.PistolOption;
  o.RolloutOption = r.RolloutOption;
  o.RunCounterOption = r.RunCounterOption;
  // An empty text means no choice was sent, so the strong side already in the game stays.
  if (!r.StrongSide.empty()) o.StrongSide = r.StrongSide;
  o.HeadOutOfBoundsOption = r.HeadOutOfBoundsOption;
  o.StayInOption = r.StayInOption;
  o.NDOption = r.NDOption;
  game.flow.RunSafeOption = r.RunSafeOption;
  o.HardCountOption = r.HardCountOption;
  o.QBMustPassOption = r.QBMustPassOption;
  // The record counts from 0 and the game's arrays from 1, so BackSlot[0] lands in RbWideSlots[1]
  // and BackSlot[1] in RbWideSlots[2]. The blocker, combo depth and flex loops below shift the
  // same way.
  for (std::size_t i = 0; i < 2; ++i) {
    o.RbWideFlags[i + 1] = r.BackWide[i];
    o.RbWideSlots[i + 1] = r.BackSlot[i];
    o.RbWidePlayers[i + 1] = r.BackPlayer[i];
    o.TeWideFlags[i + 1] = r.TightEndWide[i];
    o.TeWidePlayers[i + 1] = r.TightEndPlayer[i];
  }
  game.situation.Tempo = r.Tempo;
  o.OffenseAlignment = r.OffenseAlignment;
  for (std::size_t i = 0; i < 4; ++i) o.ExtraBlockerFlags[i + 1] = r.ExtraBlocker[i];
  o.OptionPlayFlag = r.OptionPlayFlag;
  o.OptionPlayFlag2 = r.OptionPlayFlag2;
  o.OptionPlayFlag3 = r.OptionPlayFlag3;
  for (std::size_t i = 0; i < 5; ++i) o.ComboDepths[i + 1] = r.ComboDepths[i];
  o.ComboPassCall = r.ComboPassCall;
  game.flow.PassSafeOption = r.PassSafeOption;
  o.AudibleRequested = r.AudibleRequested;
  o.NoHuddle = r.NoHuddle;
  o.RoutePlusOption = r.RoutePlusOption;
  TeamGamePlan& plan = game.Offense().plan;
  for (std::size_t i = 0; i < r.FlexOffenseFormation.size(); ++i)
    plan.FlexOffenseFormation[i + 1] = static_cast<std::uint8_t>(r.FlexOffenseFormation[i]);
  plan.RotateFlexOffenses = static_cast<std::uint8_t>(r.RotateFlexOffenses);
}

// The two sides choose which per-side entries are written: the client's swap, spy, rotation and
// plan go under remoteSide, while its ranking of receivers goes under hostSide, whose players it
// ranks.
void GateApplyDefense(Game& game, const DefenseCallRecord& r, int hostSide, int remoteSide) {
  DefensiveCall& d = game.defense;
  d.DefensivePlayCall = r.DefensivePlayCall;
  // As with the strong side, an empty text leaves the game's value alone. The same holds for the
  // depth, line play, attitude and spread below.
  if (!r.CoverageKind.empty()) d.CoverageKind = r.CoverageKind;
  if (!r.CoverageDepth.empty()) d.CoverageDepth = r.CoverageDepth;
  // The keyed runner has a field of its own, apart from the five doubled receivers that follow.
  d.DoubledReceiver = r.KeyedRunner;
  // Cleared first so that no slot from an earlier call survives in an entry the loop does not
  // write.
  d.DoubledReceivers.fill(0);
  for (std::size_t i = 0; i < 5; ++i) d.DoubledReceivers[static_cast<int>(i) + 1] = r.DoubledReceivers[i];
  d.BlitzerCount = r.BlitzerCount;
  if (!r.LinePlay.empty()) d.LinePlay = r.LinePlay;
  d.DefenseFormation = r.DefenseFormation;
  // Flag i belongs to player slot i + 1, the same numbering GateCheckDefense uses when it looks up
  // each blitzer.
  for (std::size_t i = 0; i < 75; ++i) d.BlitzFlags[static_cast<int>(i) + 1] = r.BlitzFlags[i];
  // The record's swap array starts at 0 and the game's is indexed by side number: for remoteSide
  // 2, entry 1 is read and entry 2 written.
  game.coverage.CornerbacksSwapped[remoteSide] = r.CornerbackSwap[static_cast<std::size_t>(remoteSide - 1)];
  if (!r.DefenseAttitude.empty()) d.DefenseAttitude = r.DefenseAttitude;
  if (!r.CoverageSpread.empty()) d.CoverageSpread = r.CoverageSpread;
  d.QBSpy[remoteSide] = r.QBSpy;
  // The client ranks the host's receivers for its own defence.
  for (std::size_t i = 0; i < 75; ++i)
    game.coverage.ReceiverCoverClass[hostSide][static_cast<int>(i) + 1] = r.CoverPreference[i];
  game.coverage.RotateCoverageWhenBlitzing[remoteSide] = r.RotateCoverage;
  d.RunSupport = r.RunSupport;
  d.ShowCoverageOption = r.ShowCoverageOption;
  d.BlitzOption = r.BlitzOption;
  d.DeepCountAdjust = r.ZoneDeepShift;
  // A defensive DELAY is written into the offence's call too, so a defensive call can change both
  // halves of the play.
  if (r.DefensivePlayCall == "DELAY") game.offense.OffensivePlayCall = "DELAY";
  // The client's own plan only: the gate took the call from its side.
  TeamGamePlan& plan = game.Side(remoteSide).plan;
  // Copied index to index, without the shift by one that the flex formations below need.
  for (std::size_t i = 0; i < r.FreeSafetySlotByFormation.size(); ++i)
    plan.FreeSafetySlotByFormation[i] = static_cast<std::uint8_t>(r.FreeSafetySlotByFormation[i]);
  for (std::size_t i = 0; i < r.FlexDefenseFormation.size(); ++i)
    plan.FlexDefenseFormation[i + 1] = static_cast<std::uint8_t>(r.FlexDefenseFormation[i]);
  plan.RotateFlexDefenses = static_cast<std::uint8_t>(r.RotateFlexDefenses);
}

// The offence's call, checked against the game: its players, its formation
// and the checks of a local call.
std::optional<std::string> GateCheckOffense(GameFlow& f, OffenseCallRecord& r, int side) {
  // The record is taken by reference because it may be corrected here, and GateApplyOffense later
  // stores the corrected values.
  const Game& g = f.game;
  // A formation past the last runs as the first.
  if (r.OffenseFormation > kOffenseFormationCount) {
    // Must happen before the platoon lookup, which uses the formation as an index. A value of
    // kOffenseFormationCount + 1 becomes 1, and the alignment is reset with it because it belonged
    // to the formation replaced.
    r.OffenseFormation = 1;
    r.OffenseAlignment = 0;
  }
  if (f.rules.OffensivePlatoonsAllowed[static_cast<std::size_t>(r.OffenseFormation)] == 0)
    return "a formation the rules do not allow";
  // Six fields may name a player of the client's side. A 0 in any of them passes as nobody.
  for (const int slot :
       {r.BallCarrier, r.Passer, r.BackPlayer[0], r.BackPlayer[1], r.TightEndPlayer[0], r.TightEndPlayer[1]}) {
    if (!GateSlotHolds(g, side, slot)) return "a player slot of no player";
  }
  return std::nullopt;
}

// Two sides matter here: the keyed runner and doubled receivers are opponents, looked up on
// offenseSide, while the blitzers are the client's own players on side. Mixing them up would test
// the wrong roster.
std::optional<std::string> GateCheckDefense(GameFlow& f, const DefenseCallRecord& r, int side, int offenseSide) {
  const Game& g = f.game;
  if (f.rules.DefensivePlatoonsAllowed[static_cast<std::size_t>(r.DefenseFormation)] == 0)
    return "a formation the rules do not allow";
  if (!GateSlotHolds(g, offenseSide, r.KeyedRunner)) return "a keyed runner of no player";
  for (const int slot : r.DoubledReceivers)
    if (!GateSlotHolds(g, offenseSide, slot)) return "a doubled receiver of no player";
  int blitzers = 0;
  // The flag's position names the player: a flag set at i = 4 is slot 5. Here a slot is never 0,
  // so an empty one is refused.
  for (std::size_t i = 0; i < r.BlitzFlags.size(); ++i) {
    if (r.BlitzFlags[i] == 0) continue;
    ++blitzers;
    if (!GateSlotHolds(g, side, static_cast<int>(i) + 1)) return "a blitzer of no player";
  }
  // Eight blitzers pass and nine are refused.
  if (blitzers > 8) return "more than eight blitzers";
  return std::nullopt;
}

// Runs the local call's checks on the game with the call stored, and keeps
// it there only when they pass.
template <class Apply>
std::optional<std::string> GateTryCall(GameFlow& f, const PlayCall& call, Apply apply) {
  Game& g = f.game;
  // Copies are taken before apply runs, and of both calls, because one call can write to the other
  // half: a defensive DELAY sets the offensive play as well.
  const OffensiveCall offense = g.offense;
  const DefensiveCall defense = g.defense;
  const PlayBoxFlow flow = g.flow;
  const GameSituation situation = g.situation;
  const PassCoverage coverage = g.coverage;
  const SnapValues snap = g.snap;
  // Stored before the check, because the check is meant to see the game as it would stand with
  // this call made.
  apply(g);
  std::optional<std::string> refusal = CheckPlayCall(f, call);
  // A value here means refusal, and these six parts go back to their copies. Callers must read the
  // result the same way: empty is success.
  if (refusal) {
    g.offense = offense;
    g.defense = defense;
    g.flow = flow;
    g.situation = situation;
    g.coverage = coverage;
    g.snap = snap;
  }
  return refusal;
}

bool GateAwaits(const HostSession& s, HostAwait what) { return s.awaiting == what; }

// Takes a scrimmage or special-teams call when the session, the awaited box and the game all agree
// that it is the client's turn. awaiting is cleared at the end of each accepted path, so a refused
// call leaves the session's question open.
HostDispatch GateCall(HostSession& s, const NetFrame& frame, GameFlow* flow) {
  const PlayBoxCode box = BoxOfCallTag(frame.tag);
  if (flow == nullptr) return GateRefuse("a call while no call is awaited");
  Game& g = flow->game;
  // These four tags are the calls awaited as Call; the others routed here, ExtraPoint among them,
  // are awaited as SpecialTeams and use the third branch below.
  const bool scrimmage = frame.tag == NetTag::Offense || frame.tag == NetTag::ExtraPointOffense ||
                         frame.tag == NetTag::Defense || frame.tag == NetTag::ExtraPointDefense;
  if (!GateAwaits(s, scrimmage ? HostAwait::Call : HostAwait::SpecialTeams)) return GateRefuse("a call not awaited");
  if (s.awaitedBox != box) return GateRefuse("a call for another box");
  // A blank box state counts as the offence's box, so an offensive call is still in turn before
  // the state has been set.
  const PlayBoxCode current =
      g.situation.PlayBoxState == PlayBoxCode::Blank ? PlayBoxCode::Offense : g.situation.PlayBoxState;
  // The session's own note is not enough: the game must also show this box and name the client's
  // side as the one deciding.
  if (current != box || DecidingSide(g, box) != s.RemoteSide) return GateRefuse("a call out of turn");

  PlayCall call;
  call.side = s.RemoteSide;
  call.box = box;
  if (frame.tag == NetTag::Offense || frame.tag == NetTag::ExtraPointOffense) {
    NetDecoded<OffenseCallRecord> decoded = DecodeOffenseCall(frame.bytes);
    if (!decoded.record) return GateRefuse("a damaged offensive call: " + decoded.fault);
    OffenseCallRecord& r = *decoded.record;
    // Runs before the call is stored, since storing it would put unchecked slots into the game. It
    // may also change the formation in r, which is why r is not const.
    if (auto why = GateCheckOffense(*flow, r, s.RemoteSide)) return GateRefuse(*why);
    call.call = r.OffensivePlayCall;
    call.PlayListChoice = r.PlayListChoice;
    if (auto why = GateTryCall(*flow, call, [&](Game& game) { GateApplyOffense(game, r); }))
      return GateRefuse("a call a local coach could not make: " + *why);
  } else if (scrimmage) {
    NetDecoded<DefenseCallRecord> decoded = DecodeDefenseCall(frame.bytes);
    if (!decoded.record) return GateRefuse("a damaged defensive call: " + decoded.fault);
    const DefenseCallRecord& r = *decoded.record;
    // The offence's side comes from the game's situation, not from the message.
    if (auto why = GateCheckDefense(*flow, r, s.RemoteSide, g.situation.OffenseSide)) return GateRefuse(*why);
    call.call = r.DefensivePlayCall;
    // The host's side goes first and the client's second; swapped, the per-side settings would
    // land on the wrong teams.
    if (auto why = GateTryCall(*flow, call, [&](Game& game) { GateApplyDefense(game, r, s.HostSide, s.RemoteSide); }))
      return GateRefuse("a call a local coach could not make: " + *why);
  } else {
    NetDecoded<SpecialTeamsCallRecord> decoded = DecodeSpecialTeamsCall(frame.bytes);
    if (!decoded.record) return GateRefuse("a damaged special-teams call: " + decoded.fault);
    const SpecialTeamsCallRecord& r = *decoded.record;
    // The specialists' arrays start at 0, so side 2 reads entry 1. The other side's entries are
    // ignored.
    const auto own = static_cast<std::size_t>(s.RemoteSide - 1);
    for (const int slot : {r.ReturnerBySide[own], r.KickerBySide[own], r.PunterBySide[own], r.KickoffKickerBySide[own],
                           r.KickReturners[own][0], r.KickReturners[own][1], r.KickReturners[own][2]}) {
      if (!GateSlotHolds(g, s.RemoteSide, slot)) return GateRefuse("a specialist of no player");
    }
    call.PlayListChoice = r.PlayListChoice;
    call.ReturnSafe = r.ReturnSafe;
    // No trial store is needed here: the call carries its own values, and the roles are written
    // only after this check passes.
    if (auto why = CheckPlayCall(*flow, call)) return GateRefuse("a call a local coach could not make: " + *why);
    // Only the client's own specialists change.
    SpecialTeamsRoles& roles = g.Side(s.RemoteSide).roles;
    const auto byte = [](int v) { return static_cast<std::uint8_t>(v); };
    // A 0 keeps the present specialist rather than emptying the role. The other roles below follow
    // the same rule.
    if (r.KickerBySide[own] != 0) roles.kicker = byte(r.KickerBySide[own]);
    if (r.KickoffKickerBySide[own] != 0) roles.kickoffKicker = byte(r.KickoffKickerBySide[own]);
    if (r.PunterBySide[own] != 0) roles.punter = byte(r.PunterBySide[own]);
    if (r.ReturnerBySide[own] != 0) roles.returner = byte(r.ReturnerBySide[own]);
    // Returner n is read from entry n - 1, so the first of the three, at entry 0, becomes
    // kickReturners[1].
    for (int n = 1; n <= 3; ++n)
      if (r.KickReturners[own][static_cast<std::size_t>(n - 1)] != 0)
        roles.kickReturners[n] = byte(r.KickReturners[own][static_cast<std::size_t>(n - 1)]);
    s.awaiting = HostAwait::Nothing;
    // Unlike a scrimmage call, the list choice and the return-safe flag are not stored in the
    // game; they travel back in the dispatch.
    HostDispatch d = GateOf(GateKind::SpecialTeams);
    d.specialTeams.PlayListChoice = r.PlayListChoice;
    d.specialTeams.ReturnSafe = r.ReturnSafe;
    return d;
  }
  s.awaiting = HostAwait::Nothing;
  return GateOf(GateKind::CallTaken);
}

// The client's answer to its audible box. The gate does not take the
// call's fields: it finds the change of the box's own list that gives the
// call sent, and the box makes that change itself.
HostDispatch GateAudible(HostSession& s, const NetFrame& frame, GameFlow* flow) {
  // The caller has already seen that an audible is awaited; what remains is to check that the game
  // is in the audible box with the client's side on offence.
  if (flow == nullptr) return GateRefuse("an audible while none is offered");
  Game& g = flow->game;
  if (g.situation.PlayBoxState != PlayBoxCode::OffenseAudible || g.situation.OffenseSide != s.RemoteSide)
    return GateRefuse("an audible out of turn");
  // An extra-point offence tag is also routed here while an audible is awaited, and is refused.
  if (frame.tag != NetTag::Offense) return GateRefuse("an audible of another kind of call");
  const NetDecoded<OffenseCallRecord> decoded = DecodeOffenseCall(frame.bytes);
  if (!decoded.record) return GateRefuse("a damaged audible: " + decoded.fault);
  const OffenseCallRecord& r = *decoded.record;
  HostDispatch d = GateOf(GateKind::Audible);
  // When the client called no audible the search is skipped and the answer keeps its default.
  if (r.AudibleCalled != 0) {
    // Built once, before the trials, so every entry is tried against the same offer.
    const AudibleOffer offer = BuildAudibleOffer(g);
    // The trials below run on the live game, so what they change is kept here and put back after
    // each one.
    const OffensiveCall kept = g.offense;
    const int carrierSlot = g.matchups.CarrierSlot;
    const int playKind = g.result.PlayKind;
    bool found = false;
    // Entries are tried slot by slot, 1 to 6, and the first that yields the sent call wins. Index
    // 0 of the offer is not used.
    for (int slot = 1; slot <= 6 && !found; ++slot) {
      for (const std::string& entry : offer.plays[static_cast<std::size_t>(slot)]) {
        const AudibleAnswer answer{AudibleChoice::ChangeCall, slot, entry};
        if (!ApplyAudibleChange(g, offer, answer)) continue;
        // All four must agree, since the same play name may go with another route, direction or
        // carrier.
        found = g.offense.OffensivePlayCall == r.OffensivePlayCall && g.offense.PassRoute == r.PassRoute &&
                g.offense.PlayDirection == r.PlayDirection && g.offense.BallCarrier == r.BallCarrier;
        // Undone even after a match, because the box will make the change again from the answer;
        // leaving it in place would apply it twice.
        g.offense = kept;
        g.matchups.CarrierSlot = carrierSlot;
        g.result.PlayKind = playKind;
        if (found) {
          d.audible = answer;
          break;
        }
      }
    }
    if (!found) return GateRefuse("an audible the box does not offer");
  }
  s.awaiting = HostAwait::Nothing;
  return d;
}

// Serves two moments: the audible box, where the timeout is passed on as the answer, and an
// ordinary offensive call, where it is stored as the call itself.
HostDispatch GateTimeout(HostSession& s, GameFlow* flow) {
  if (flow != nullptr && GateAwaits(s, HostAwait::Audible) && s.RemoteSide == flow->game.situation.OffenseSide) {
    // The box books the timeout, or keeps the call when none may be called.
    s.awaiting = HostAwait::Nothing;
    HostDispatch d = GateOf(GateKind::Audible);
    d.audible.choice = AudibleChoice::Timeout;
    return d;
  }
  // Outside the audible, a timeout is valid only in place of an offensive call.
  if (flow == nullptr || !GateAwaits(s, HostAwait::Call) || s.awaitedBox != PlayBoxCode::Offense)
    return GateRefuse("a timeout while the client has no call to make");
  Game& g = flow->game;
  if (DecidingSide(g, PlayBoxCode::Offense) != s.RemoteSide) return GateRefuse("a timeout out of turn");
  // With none left, or right after another, the coach is asked again: the
  // box goes back to the client, which cleared its own on sending.
  if (CheckTimeoutRequest(g, s.RemoteSide)) return GateOf(GateKind::AskAgain);
  PlayCall call;
  call.side = s.RemoteSide;
  call.box = PlayBoxCode::Offense;
  call.call = "TIME-OFFENSE";
  // The result is a refusal when it holds a value, so this branch is the failure. awaiting stays
  // at Call there, and the client's next call is still accepted.
  if (GateTryCall(*flow, call, [](Game& game) {
        game.offense.OffensivePlayCall = "TIME-OFFENSE";
        game.offense.NoHuddle = false;
      })) {
    return GateOf(GateKind::AskAgain);
  }
  s.awaiting = HostAwait::Nothing;
  return GateOf(GateKind::CallTaken);
}

HostDispatch GateCoinToss(HostSession& s, NetTag tag) {
  // A late answer to a question already answered on the host counts for nothing.
  if (!GateAwaits(s, HostAwait::CoinToss) || s.coinToss.choosingSide != s.RemoteSide) return GateOf(GateKind::Nothing);
  HostDispatch d = GateOf(GateKind::CoinToss);
  // The dispatcher sends three tags here, so the default case is the deferral.
  switch (tag) {
    case NetTag::ClientCoinReceive:
      d.coinToss = CoinTossChoice::ReceiveFirstHalf;
      break;
    case NetTag::ClientCoinKick:
      d.coinToss = CoinTossChoice::KickFirstHalf;
      break;
    default:
      d.coinToss = CoinTossChoice::DeferToSecondHalf;
      break;
  }
  // The question is rebuilt from the session so that the peer rule can judge the answer by what
  // was open on the host, not by what the client claims.
  PendingTossChoice pending;
  pending.toss = true;
  pending.chooser = s.coinToss.choosingSide;
  // Once the toss has been deferred it cannot be deferred again: with deferAllowed and deferred
  // both true, this is false.
  pending.deferAllowed = s.coinToss.deferAllowed && !s.coinToss.deferred;
  pending.deferShown = pending.deferAllowed;
  if (!PeerTossChoiceApplies(pending, s.RemoteSide, d.coinToss))
    return GateRefuse("a toss choice the toss does not offer");
  s.awaiting = HostAwait::Nothing;
  // Sent only when the choice was taken, so the client's toss form closes on acceptance.
  d.replies.push_back(EncodeNetFrame(NetTag::CoinFormHide));
  return d;
}

// Decoding comes before the turn check, so a damaged choice is refused at any time, while a sound
// one that comes late is merely ignored.
HostDispatch GatePenalty(HostSession& s, const NetFrame& frame) {
  const NetDecoded<PenaltyChoiceRecord> decoded = DecodePenaltyChoice(frame.bytes);
  if (!decoded.record) return GateRefuse("a damaged penalty choice: " + decoded.fault);
  if (!GateAwaits(s, HostAwait::Penalty)) return GateOf(GateKind::Nothing);
  const PenaltyChoiceRecord& r = *decoded.record;
  // The record has separate options for field goals and punts, and the larger is used: 0 and 2
  // give 2. With two options offered, 2 passes and 3 is refused.
  const int option = std::max(r.FieldGoalPenaltyOption, r.PuntPenaltyOption);
  if (option > s.penaltyOptionCount) return GateRefuse("a penalty option not offered");
  HostDispatch d = GateOf(GateKind::Penalty);
  // Any decision other than "A" counts as declining.
  d.penalty.accept = r.PenaltyDecision == "A";
  d.penalty.option = option;
  s.awaiting = HostAwait::Nothing;
  return d;
}

// The client's own lineups, taken as its coach's change on the host's
// screen would be: only while the game waits on the client, and only for
// the client's side, whatever side the message was built for.
HostDispatch GateLineup(HostSession& s, const NetFrame& frame, GameFlow* flow) {
  // With no game flow there is nothing to check the lineup against, so it is neither decoded nor
  // refused but reported as Later.
  if (flow == nullptr) return GateOf(GateKind::Later);
  PlaySide& side = flow->game.Side(s.RemoteSide);
  std::string fault;
  // Decoded against the client's side as it now stands; nothing is written until the whole lineup
  // has passed. awaiting is left alone, so the coach can change the lineup and still make the
  // call.
  const std::optional<LineupRecord> lineup = DecodeLineup(frame.bytes, side, &fault);
  if (!lineup) return GateRefuse("a lineup no coach could set: " + fault);
  ApplyLineup(side, *lineup);
  return GateOf(GateKind::Lineup);
}

}  // namespace

// The session is changed here and in the functions called, and flow may be null when the host is
// not inside a game step; each function that needs the game tests for that.
HostDispatch DispatchClientMessage(HostSession& s, const NetFrame& frame, GameFlow* flow) {
  // Count is no real message, so it is turned away before its length is looked up. The exact
  // length also guarantees that fixed positions read below, such as the timeout answer, exist.
  if (frame.tag == NetTag::Count || frame.bytes.size() != static_cast<std::size_t>(NetTagLength(frame.tag)))
    return GateRefuse("a message of the wrong length");
  switch (frame.tag) {
    case NetTag::HereIsMyName: {
      if (s.nameReceived) return GateRefuse("a second name");
      // The text follows the tag, which takes the first kNetTagWidth bytes.
      const std::string_view raw = std::string_view(frame.bytes).substr(kNetTagWidth);
      if (!NetTextClean(raw)) return GateRefuse("a name with control characters");
      // Set only after the text has passed, and never cleared here, so the name cannot change
      // during the session.
      s.nameReceived = true;
      s.OpponentName = NetTrim(raw);
      HostDispatch d = GateOf(GateKind::Name);
      d.text = s.OpponentName;
      return d;
    }
    // This and the two acknowledgements below only raise a flag. They answer no open question, so
    // awaiting is neither tested nor changed and a repeat does no harm.
    case NetTag::GameReady:
      s.ClientReady = true;
      return GateOf(GateKind::GameReady);
    case NetTag::ClientReceivedPbp:
      s.ClientReceivedPlay = true;
      return GateOf(GateKind::ReceivedPlay);
    case NetTag::ClientViewedPbp:
      s.ClientViewedPlay = true;
      return GateOf(GateKind::ViewedPlay);
    case NetTag::ClientDoneStarPlay:
      return GateOf(GateKind::DoneStarPlay);
    case NetTag::Meter:
      return GateRefuse("fatigue meters from the client");
    case NetTag::Offense:
    case NetTag::ExtraPointOffense:
      // The same tag carries a fresh call and an audible; what the host awaits decides which it
      // is.
      if (GateAwaits(s, HostAwait::Audible)) return GateAudible(s, frame, flow);
      return GateCall(s, frame, flow);
    case NetTag::Defense:
    case NetTag::ExtraPointDefense:
    case NetTag::ExtraPoint:
    case NetTag::Punt:
    case NetTag::PuntReturn:
    case NetTag::PuntReturn2:
    case NetTag::FieldGoal:
    case NetTag::FieldGoalReturn:
    case NetTag::Kickoff:
    case NetTag::KickReturn:
    case NetTag::KickReturn2:
      return GateCall(s, frame, flow);
    case NetTag::Timeout:
      return GateTimeout(s, flow);
    case NetTag::Penalty:
      return GatePenalty(s, frame);
    // Takes the place of a kick-return call, so it is valid only while one of the two return boxes
    // is awaited, and it closes that wait as the call would have done.
    case NetTag::ResetKickoff:
      if ((!GateAwaits(s, HostAwait::SpecialTeams)) ||
          (s.awaitedBox != PlayBoxCode::KickReturn && s.awaitedBox != PlayBoxCode::KickReturn2))
        return GateRefuse("a kickoff reset outside the kick return");
      s.awaiting = HostAwait::Nothing;
      return GateOf(GateKind::ResetKickoff);
    // The same rule for punts: it stands in for a punt-return call.
    case NetTag::ResetOffense:
      if ((!GateAwaits(s, HostAwait::SpecialTeams)) ||
          (s.awaitedBox != PlayBoxCode::PuntReturn && s.awaitedBox != PlayBoxCode::PuntReturn2))
        return GateRefuse("a punt reset outside the punt return");
      s.awaiting = HostAwait::Nothing;
      return GateOf(GateKind::ResetOffense);
    case NetTag::DefenseTimeout: {
      const char answer = frame.bytes[static_cast<std::size_t>(kNetTagWidth)];
      // The letter is checked before the turn, so a wrong one is refused even when no question is
      // open, while a late Y or N is ignored.
      if (answer != 'Y' && answer != 'N') return GateRefuse("a timeout answer that is neither yes nor no");
      if (!GateAwaits(s, HostAwait::DefenseTimeout)) return GateOf(GateKind::Nothing);
      s.awaiting = HostAwait::Nothing;
      HostDispatch d = GateOf(GateKind::DefenseTimeout);
      d.yes = answer == 'Y';
      // Closes the client's question whether the answer was yes or no.
      d.replies.push_back(EncodeNetFrame(NetTag::CloseDefenseTime));
      return d;
    }
    case NetTag::ClientCoinReceive:
    case NetTag::ClientCoinKick:
    case NetTag::ClientCoinDefer:
      return GateCoinToss(s, frame.tag);
    case NetTag::Client2ndKick:
    case NetTag::Client2ndReceive: {
      PendingTossChoice pending;
      // The flag carries the turn check: when the second-half choice is not awaited it is false
      // and the answer is ignored rather than refused.
      pending.secondHalf = GateAwaits(s, HostAwait::SecondHalf);
      pending.chooser = s.RemoteSide;
      if (!PeerSecondHalfChoiceApplies(pending, s.RemoteSide)) return GateOf(GateKind::Nothing);
      s.awaiting = HostAwait::Nothing;
      HostDispatch d = GateOf(GateKind::SecondHalf);
      d.secondHalf = frame.tag == NetTag::Client2ndKick ? SecondHalfChoice::Kickoff : SecondHalfChoice::Receive;
      d.replies.push_back(EncodeNetFrame(NetTag::SecondHalfHide));
      return d;
    }
    case NetTag::ChallengeYes:
    // Cancel is an answer too: it ends the wait just as yes does, with d.yes false.
    case NetTag::ChallengeCancel: {
      if (!GateAwaits(s, HostAwait::Challenge)) return GateOf(GateKind::Nothing);
      s.awaiting = HostAwait::Nothing;
      HostDispatch d = GateOf(GateKind::Challenge);
      d.yes = frame.tag == NetTag::ChallengeYes;
      return d;
    }
    case NetTag::RequestExeDate: {
      HostDispatch d = GateOf(GateKind::Nothing);
      // Answered at any time without touching awaiting. The caption is cut to 50 characters; a
      // shorter one goes whole.
      d.replies.push_back(EncodeNetFrame(NetTag::OpponentExeDate, s.versionCaption.substr(0, 50)));
      return d;
    }
    case NetTag::OpponentExeDate: {
      const std::string_view raw = std::string_view(frame.bytes).substr(kNetTagWidth);
      if (!NetTextClean(raw)) return GateRefuse("a version caption with control characters");
      HostDispatch d = GateOf(GateKind::VersionShown);
      d.text = NetTrim(raw);
      return d;
    }
    case NetTag::Chat: {
      const std::optional<std::string> text = DecodeChatMessage(frame.bytes);
      if (!text) return GateRefuse("a chat line with control characters");
      // A client that leaves says so in a chat line, so the text is examined first; either way it
      // is passed on.
      HostDispatch d = GateOf(ChatIsDisconnectNotice(*text) ? GateKind::PeerLeft : GateKind::Chat);
      d.text = *text;
      return d;
    }
    case NetTag::Lineup:
      return GateLineup(s, frame, flow);
    // A tag without a case above ends the session, so a new client message needs its own case
    // here.
    default:
      return GateRefuse("a message the host never takes");
  }
}

}  // namespace fb
