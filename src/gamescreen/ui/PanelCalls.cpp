#include "gamescreen/ui/PanelCalls.h"

#include <array>
#include <string_view>

#include "engine/CalledPlay.h"
#include "engine/Game.h"
#include "engine/InstantHost.h"

namespace fb {

namespace {

constexpr std::array<std::string_view, 9> kDefenseEntries{"BASIC", "RUN",  "PASS", "PREVENT", "GOALLINE",
                                                          "RUN",   "PASS", "PASS", "PASS"};

}  // namespace

PanelRefusal CallOffenseRow(Game& game, const PlayLabelCall& call, int slot) {
  if (!SetPlayerRowCall(game, call, slot)) return "No player stands in that slot.";
  return std::nullopt;
}

PanelRefusal CallOffenseTimeout(Game& game) {
  if (auto refusal = CheckTimeoutRequest(game, game.situation.OffenseSide)) return refusal;
  game.offense.OffensivePlayCall = "TIME-OFFENSE";
  return std::nullopt;
}

PanelRefusal TurnToKick(Game& game, PlayBoxCode kick) {
  game.situation.PlayBoxState = kick;
  return std::nullopt;
}

void CallOffenseByComputer(ComputerDecisions& computer, Game& game, PlayBoxCode box) {
  computer.CallOffense(game, box);
}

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
    d.CoverageDepth = d.CoverageKind == "ZONE" ? "SHORT" : "TIGHT";
  } else if (entry == 8) {
    d.CoverageDepth = d.CoverageKind == "ZONE" ? "DEEP" : "LOOSE";
  }
  return std::nullopt;
}

PanelRefusal CallDefenseTimeout(Game& game) {
  if (auto refusal = CheckTimeoutRequest(game, game.situation.DefenseSide)) return refusal;
  game.defense.DefensivePlayCall = "TIME-DEFENSE";
  return std::nullopt;
}

void CallDefenseByComputer(ComputerDecisions& computer, Game& game, PlayBoxCode box) {
  computer.CallDefense(game, box);
}

}  // namespace fb
