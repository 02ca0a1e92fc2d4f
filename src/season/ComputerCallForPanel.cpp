#include "season/ComputerCallForPanel.h"

#include <string>

#include "engine/Game.h"
#include "engine/InstantHost.h"

namespace fb {

CallVerdict CallByComputer(ComputerDecisions& computer, Game& game, PlayBoxCode box) {
  if (box == PlayBoxCode::Defense || box == PlayBoxCode::ExtraPointDefense) {
    computer.CallDefense(game, box);
    // The computer's keyed and doubled defences are its basic defence with
    // the man already marked, which is how the snap reads them; a coach's
    // panel calls them so, or the call would be refused as no defence.
    CallWord& call = game.defense.DefensivePlayCall;
    if (call.IsOneOf({"KEY", "DOUBLE"})) call = "BASIC";
    return CallVerdict::Take();
  }
  computer.CallOffense(game, box);
  // The computer kicks by its call word; a coach's panel by the kick's own
  // box, whose panel then picks the kick.
  const CallWord& call = game.offense.OffensivePlayCall;
  if (box == PlayBoxCode::Offense && call == "PT") {
    game.situation.PlayBoxState = PlayBoxCode::Punt;
  } else if (box == PlayBoxCode::Offense && (call == "FG" || call == "FIELDGOAL")) {
    game.situation.PlayBoxState = PlayBoxCode::FieldGoal;
  }
  return CallVerdict::Take();
}

}  // namespace fb
