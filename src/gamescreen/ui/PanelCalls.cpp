/*
 * Translates panel clicks into changes of the game's state. An empty PanelRefusal means the call
 * was made, and a text is the reason to show. A timeout takes two steps, first a request that
 * checks the rules and then the call itself, and the first refusal ends it. The computer's calls
 * are handed to ComputerDecisions and report nothing back.
 */
#include "gamescreen/ui/PanelCalls.h"

#include <array>
#include <string_view>

#include "engine/CalledPlay.h"
#include "engine/Game.h"
#include "engine/InstantHost.h"
#include "gamescreen/Timeouts.h"

namespace fb {

namespace {

// Indexed by the panel entry. Names repeat, so the text alone does not identify an entry: 7 and 8
// are both "PASS" and differ in the coverage depth set by CallDefenseEntry.
constexpr std::array<std::string_view, 9> kDefenseEntries{"BASIC", "RUN",  "PASS", "PREVENT", "GOALLINE",
                                                          "RUN",   "PASS", "PASS", "PASS"};

}  // namespace

PanelRefusal CallOffenseRow(Game& game, const PlayLabelCall& call, int slot) {
  if (!SetPlayerRowCall(game, call, slot)) return "No player stands in that slot.";
  return std::nullopt;
}

// The timeout buttons meet the screen's own rules (back-to-back, none left).
// The window asks neither "Timeout Options" nor "Timeout?" yet: a click on
// the button is taken as the answer, the offence's timeout taken now.
PanelRefusal TakeOffenseTimeout(Game& game) {
  const PanelOutcome asked = RequestTimeout(game, TimeoutButton::Offense);
  if (asked.Refused()) return asked.text;
  // Ignored is not a refusal and is tested apart, so the panel still gets a text to show.
  if (asked.kind == PanelOutcome::Kind::Ignored) return "No timeout can be called now.";
  const PanelOutcome called = CallOffenseTimeout(game, 0);
  if (called.Refused()) return called.text;
  return std::nullopt;
}

PanelRefusal TurnToKick(Game& game, PlayBoxCode kick) {
  game.situation.PlayBoxState = kick;
  return std::nullopt;
}

void CallOffenseByComputer(ComputerDecisions& computer, Game& game, PlayBoxCode box) {
  computer.CallOffense(game, box);
}

// Entries without a branch below leave the coverage as it was: entry 1 chosen after entry 3 is
// "RUN" still in "ZONE", "DEEP".
PanelRefusal CallDefenseEntry(Game& game, int entry) {
  if (entry < 0 || entry >= static_cast<int>(kDefenseEntries.size())) return "That call is not on the panel.";
  DefensiveCall& d = game.defense;
  d.DefensivePlayCall = kDefenseEntries[static_cast<std::size_t>(entry)];
  if (entry == 3) {
    d.CoverageKind = "ZONE";
    d.CoverageDepth = "DEEP";
  } else if (entry == 4) {
    d.CoverageKind = "MAN";
    d.CoverageDepth = "TIGHT";
  } else if (entry == 7) {
    // Entries 7 and 8 keep the coverage kind and change only its depth. Under "ZONE" they give
    // "SHORT" and "DEEP", under any other kind "TIGHT" and "LOOSE".
    d.CoverageDepth = d.CoverageKind == "ZONE" ? "SHORT" : "TIGHT";
  } else if (entry == 8) {
    d.CoverageDepth = d.CoverageKind == "ZONE" ? "DEEP" : "LOOSE";
  }
  return std::nullopt;
}

PanelRefusal TakeDefenseTimeout(Game& game) {
  const PanelOutcome asked = RequestTimeout(game, TimeoutButton::Defense);
  if (asked.Refused()) return asked.text;
  if (asked.kind == PanelOutcome::Kind::Ignored) return "No timeout can be called now.";
  const PanelOutcome called = CallDefenseTimeout(game);
  if (called.Refused()) return called.text;
  return std::nullopt;
}

void CallDefenseByComputer(ComputerDecisions& computer, Game& game, PlayBoxCode box) {
  computer.CallDefense(game, box);
}

}  // namespace fb
