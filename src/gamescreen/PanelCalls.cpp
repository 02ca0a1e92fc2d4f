/*
 * Carries out the panels' commands and reports each as a verdict for the game thread. Functions
 * that hand work to a panel command pass its outcome through VerdictOf; the others build their
 * verdict directly. The offence calls are tested against the field limit, either before anything
 * is set or after a draw that is then undone.
 */
#include "gamescreen/PanelCalls.h"

#include "engine/Game.h"
#include "engine/InstantHost.h"
#include "engine/calls/CallLimits.h"
#include "gamescreen/DefensiveCall.h"
#include "gamescreen/PlayPreviews.h"
#include "gamescreen/Timeouts.h"

namespace fb {

CallVerdict VerdictOf(const PanelOutcome& outcome) {
  switch (outcome.kind) {
    case PanelOutcome::Kind::Submitted:
      return CallVerdict::Take();
    case PanelOutcome::Kind::Refused:
      return CallVerdict::Refuse(outcome.text, outcome.caption);
    case PanelOutcome::Kind::Ask:
      return CallVerdict::Ask(outcome.text, outcome.caption);
    case PanelOutcome::Kind::Chosen:
      return CallVerdict::Choose();
    case PanelOutcome::Kind::Ignored:
      break;
  }
  // An ignored click becomes a refusal with empty text and caption.
  return CallVerdict::Refuse({}, {});
}

CallVerdict CallOffenseRow(Game& game, const PlayLabelCall& call, int slot) {
  // Tested before the row's call is set, so this refusal has nothing to undo. The message serves
  // as its own caption.
  if (auto refusal = OffensiveFieldLimit(game.situation.BallSpot, call.call, call.route))
    return CallVerdict::Refuse(*refusal, *refusal);
  if (!SetPlayerRowCall(game, call, slot)) return CallVerdict::Refuse({}, {});
  return CallVerdict::Take();
}

CallVerdict CallBasicByComputer(Game& game, GameEnvironment& env, int basic) {
  // The draw is made on the game's generator; a refusal leaves the call as
  // it stood.
  const OffensiveCall before = game.offense;
  // Kept beside the call because the draw may pick a new carrier, and the two must go back
  // together.
  const int slot = game.matchups.CarrierSlot;
  if (!CallBasicPlayByComputer(game, env, basic)) return CallVerdict::Refuse({}, {});
  if (auto refusal = OffensiveFieldLimit(game.situation.BallSpot, game.offense.OffensivePlayCall, game.offense.PassRoute)) {
    game.offense = before;
    game.matchups.CarrierSlot = slot;
    return CallVerdict::Refuse(*refusal, *refusal);
  }
  return CallVerdict::Take();
}

CallVerdict TurnToKick(Game& game, PlayBoxCode kick) {
  game.situation.PlayBoxState = kick;
  return CallVerdict::Take();
}

CallVerdict CallNoPlay(Game& game) {
  game.offense.OffensivePlayCall = "NO-PLAY";
  return CallVerdict::Take();
}

CallVerdict CallOffenseTimeoutAt(Game& game, int runoff) { return VerdictOf(CallOffenseTimeout(game, runoff)); }

CallVerdict CallDefenseTimeoutNow(Game& game) { return VerdictOf(CallDefenseTimeout(game)); }

CallVerdict CallDefenseEntry(Game& game, GameEnvironment& env, int entry, bool twoStep, bool submit,
                             DefensePanel shown) {
  // The number must be checked before it is cast to the enum.
  if (entry < 0 || entry >= static_cast<int>(DefenseEntry::Count)) return CallVerdict::Refuse({}, {});
  DefensePanel panel = shown;
  panel.entry = static_cast<DefenseEntry>(entry);
  // The platoon comes from the game, whatever the caller's copy holds.
  panel.platoon = game.defense.DefenseFormation;
  // With one-click calling the entry is submitted at once, and the submit flag has no effect.
  if (twoStep && !submit) return VerdictOf(ChooseDefensiveCall(game, panel));
  return VerdictOf(SubmitDefensiveCall(game, env, panel));
}

}  // namespace fb
