/*
 * Turns the chosen entry of the defence panel into the fields of the game's defensive call. Both
 * entry points check the entry against the platoon before they write anything, then share
 * ApplyEntry. The submission handles every entry, may first ask about a keyed receiver, and may
 * have blitzers picked at the end. The first click of two-step calling writes just the five plain
 * calls and leaves the keyed, doubled and depth entries to the submission.
 */
#include "gamescreen/DefensiveCall.h"

#include <optional>
#include <string>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/calls/Blitzers.h"
#include "engine/calls/CallLimits.h"
#include "engine/calls/CallReads.h"
#include "store/FormationLineups.h"

namespace fb {

namespace {

constexpr std::string_view kIllegal = "Illegal Play Call!";
constexpr int kRunnerSlots = 6;
constexpr int kDefensiveCallReceiverSlots = 5;

const char* const kRunSix = "You may not call a RUN defense with 6 or more defensive backs!";
const char* const kRunFive = "You may not call a RUN defense with 5 or more defensive backs!";
const char* const kPassFour = "You may not call a PASS defense with fewer than 4 defensive backs!";
const char* const kPassRunSupport = "You may not call a PASS defense with the FS in run support!";
const char* const kPreventFour = "You may not call a PREVENT defense with fewer than 4 defensive backs!";
const char* const kGoalLineFive = "You may not call a GOAL LINE defense with 5 or more defensive backs!";

PanelOutcome Illegal(std::string text) { return PanelOutcome::Refuse(std::move(text), std::string(kIllegal)); }

// Slots outside 1..6 give an empty label, so key slot 0, nobody keyed, never raises the receiver
// warning.
std::string_view OffenseLabel(const Game& game, int slot) {
  if (slot < 1 || slot > kDefensiveCallReceiverSlots + 1) return {};
  return kFormationTables.offenseSlotPositions[static_cast<std::size_t>(calls::OffenseLabelFormation(game))]
                                              [static_cast<std::size_t>(slot)];
}

// The offence's player among `slots` with the most real-season yards a
// game (`yards` of his line over his games + 1); the earlier slot on a tie.
template <class Yards>
int TopPlayer(const Game& game, int slots, Yards yards) {
  int best = 0;
  double bestRate = 0;
  for (int slot = 1; slot <= slots; ++slot) {
    const int player = calls::OffensePlayerAt(game, slot);
    // Empty slots are passed over; when all are empty the result is 0, which ApplyEntry stores as
    // nobody keyed or doubled.
    if (player == 0) continue;
    const PlayerStatLine& line = game.Offense().players.at(player).realSeason;
    // The + 1 avoids a division by zero for a player without games and holds down short samples:
    // 100 yards in 1 game rate 50, the same as 800 yards in 15 games.
    const double rate = static_cast<double>(yards(line)) / (line.games + 1.0);
    // The test for 0 takes the first player found even when his rate is zero or negative.
    if (best == 0 || rate > bestRate) {
      best = player;
      bestRate = rate;
    }
  }
  return best;
}

// The count, the selection and the flags describe the same blitzers, so they must be cleared
// together.
void DefensiveCallClearBlitzers(DefensiveCall& d) {
  d.BlitzerCount = 0;
  d.BlitzSelection.fill(0);
  d.BlitzFlags.fill(0);
}

// Empties the array of doubled receivers only. The similarly named single field DoubledReceiver
// holds the keyed runner and is reset separately.
void ClearDoubles(DefensiveCall& d) { d.DoubledReceivers.fill(0); }

// Why the one-click submission refuses the entry; nothing when it plays.
std::optional<std::string> SubmissionRefusal(const Game& game, const DefensePanel& panel) {
  const int backs = DefensiveBacks(panel.platoon);
  const int runSupport = game.defense.RunSupport;
  switch (panel.entry) {
    case DefenseEntry::Run:
      return DefensivePlatoonLimit(panel.platoon, "RUN", runSupport);
    case DefenseEntry::Pass:
      return DefensivePlatoonLimit(panel.platoon, "PASS", runSupport);
    case DefenseEntry::Prevent:
      return DefensivePlatoonLimit(panel.platoon, "PREVENT", runSupport);
    case DefenseEntry::GoalLine:
      return DefensivePlatoonLimit(panel.platoon, "GOALLINE", runSupport);
    case DefenseEntry::RunKey:
      if (!panel.keyListEnabled) return "You may not key a runner with this setup!";
      if (backs >= 5) return kRunFive;
      return std::nullopt;
    case DefenseEntry::PassDouble:
      // Either a disabled list or the lack of a free doubler refuses the entry; the coverage kind
      // only picks the wording.
      if (!panel.doubledListEnabled || panel.freeDoublers == 0) {
        // The message keeps the spelling the coaches know.
        return game.defense.CoverageKind == "ZONE" ? "You may not double cover while playng a zone!"
                                                   : "You don't have enough available players for double coverage!";
      }
      // A double is still a pass call, so it must also meet the limits on backs and run support
      // below.
      [[fallthrough]];
    case DefenseEntry::PassShort:
    case DefenseEntry::PassLong:
      if (backs <= 3) return kPassFour;
      if (runSupport == 1) return kPassRunSupport;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

void ApplyEntry(Game& game, DefenseEntry entry) {
  auto& d = game.defense;
  // Short and long passes name their depth by the coverage kind: short is "SHORT" in zone but
  // "TIGHT" in man, long is "DEEP" or "LOOSE".
  const bool zone = d.CoverageKind == "ZONE";
  switch (entry) {
    case DefenseEntry::Basic:
      // Only the call's name changes; coverage, key, doubles and blitzers stay as the coach set
      // them.
      d.DefensivePlayCall = "BASIC";
      break;
    case DefenseEntry::Run:
      d.DefensivePlayCall = "RUN";
      // A run call keeps the key and gives up the doubles; the pass call below does the reverse.
      ClearDoubles(d);
      break;
    case DefenseEntry::Pass:
      d.DefensivePlayCall = "PASS";
      d.DoubledReceiver = 0;
      break;
    case DefenseEntry::Prevent:
      d.DefensivePlayCall = "PREVENT";
      d.CoverageKind = "ZONE";
      d.CoverageDepth = "DEEP";
      DefensiveCallClearBlitzers(d);
      break;
    case DefenseEntry::GoalLine:
      d.DefensivePlayCall = "GOALLINE";
      d.CoverageKind = "MAN";
      d.CoverageDepth = "TIGHT";
      ClearDoubles(d);
      d.DoubledReceiver = 0;
      DefensiveCallClearBlitzers(d);
      break;
    case DefenseEntry::RunKey:
      d.DefensivePlayCall = "RUN";
      // Replaces any key set on the panel with the best rusher among slots 1..6.
      d.DoubledReceiver = TopPlayer(game, kRunnerSlots, [](const PlayerStatLine& l) { return l.rushingYards; });
      ClearDoubles(d);
      break;
    case DefenseEntry::PassDouble: {
      d.DefensivePlayCall = "PASS";
      ClearDoubles(d);
      const int receiver =
          TopPlayer(game, kDefensiveCallReceiverSlots, [](const PlayerStatLine& l) { return l.receivingYards; });
      // The array was just emptied, so this is the only double left. With no receiver found it
      // holds 0.
      d.DoubledReceivers[1] = receiver;
      d.CoverageKind = "MAN";
      // His cover man cannot both blitz and help double him.
      const int coverMan = receiver == 0 ? 0 : game.snap.CoverageAssignment[receiver];
      // Flag, selection and count have to change together, and the count is kept from going below
      // zero.
      if (coverMan != 0 && d.BlitzFlags[coverMan] == 1) {
        d.BlitzFlags[coverMan] = 0;
        d.BlitzSelection[coverMan] = 0;
        if (d.BlitzerCount > 0) --d.BlitzerCount;
      }
      break;
    }
    case DefenseEntry::PassShort:
      d.DefensivePlayCall = "PASS";
      d.ShowCoverageOption = 0;
      d.CoverageDepth = zone ? "SHORT" : "TIGHT";
      break;
    case DefenseEntry::PassLong:
      d.DefensivePlayCall = "PASS";
      d.ShowCoverageOption = 0;
      d.CoverageDepth = zone ? "DEEP" : "LOOSE";
      break;
    default:
      break;
  }
}

}  // namespace

// Starts with all four lists on and switches some off, so "BASIC" leaves everything on. The click
// mode matters only for the coverage list after "GOALLINE" or "PREVENT".
DefenseListStates ListStatesAfter(std::string_view call, DefenseCallClicks clicks) {
  DefenseListStates states;
  if (call == "RUN") states.doubledList = false;
  if (call == "PASS") states.keyList = false;
  if (call == "GOALLINE" || call == "PREVENT") {
    states.keyList = false;
    states.doubledList = false;
    states.blitzList = false;
    states.coverageList = clicks == DefenseCallClicks::Single;
  }
  return states;
}

PanelOutcome SubmitDefensiveCall(Game& game, GameEnvironment& env, const DefensePanel& panel, bool keyWarningAccepted) {
  // Asked before any refusal or write, so the caller can submit the same panel again with the
  // warning accepted and find the game unchanged.
  if (!keyWarningAccepted) {
    const std::string_view keyed = OffenseLabel(game, panel.keySlot);
    if (keyed == "WR" || keyed == "TE") {
      std::string text = "Warning: You have chosen to key a " + std::string(keyed) + " to run! Continue?";
      return PanelOutcome::Ask(PanelQuestion::KeyReceiver, text, text);
    }
  }
  if (auto refusal = SubmissionRefusal(game, panel)) return Illegal(std::move(*refusal));

  // The platoon is stored only here, once the entry has been accepted; ChooseDefensiveCall tests
  // the platoon without storing it.
  game.defense.DefenseFormation = panel.platoon;
  ApplyEntry(game, panel.entry);
  const auto& d = game.defense;
  // The count is read after ApplyEntry, so a call that has just cleared its blitzers counts as
  // having chosen none.
  if (game.situation.CoachControl[game.situation.DefenseSide] == 'H' && panel.autoBlitz && d.BlitzerCount == 0) {
    ChooseBlitzers(game, env);
  }
  return PanelOutcome::Submit();
}

PanelOutcome ChooseDefensiveCall(Game& game, const DefensePanel& panel) {
  const int backs = DefensiveBacks(panel.platoon);
  std::optional<std::string> refusal;
  // Four backs satisfy all four limits. Five rule out RUN and GOALLINE, three rule out PASS and
  // PREVENT. Run support is not looked at until the submission.
  switch (panel.entry) {
    case DefenseEntry::Run:
      if (backs > 4) refusal = kRunFive;
      break;
    case DefenseEntry::Pass:
      if (backs <= 3) refusal = kPassFour;
      break;
    case DefenseEntry::Prevent:
      if (backs <= 3) refusal = kPreventFour;
      break;
    case DefenseEntry::GoalLine:
      if (backs > 4) refusal = kGoalLineFive;
      break;
    default:
      break;
  }
  if (refusal) return Illegal(std::move(*refusal));
  switch (panel.entry) {
    case DefenseEntry::Basic:
    case DefenseEntry::Run:
    case DefenseEntry::Pass:
    case DefenseEntry::Prevent:
    case DefenseEntry::GoalLine:
      ApplyEntry(game, panel.entry);
      break;
    default:
      // The keyed, doubled and depth calls are made when they are submitted.
      break;
  }
  return PanelOutcome::Choose();
}

void ToggleCoverageSpread(Game& game, std::string_view spread) {
  auto& current = game.defense.CoverageSpread;
  // A different spread replaces the current one directly, without a stop at "NORMAL".
  current = current == spread ? std::string("NORMAL") : std::string(spread);
}

}  // namespace fb
