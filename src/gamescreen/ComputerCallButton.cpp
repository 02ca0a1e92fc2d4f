#include "gamescreen/ComputerCallButton.h"

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/calls/CallLimits.h"

namespace fb {

namespace {

constexpr int kSidelineSpot = 40;

}  // namespace

PanelOutcome ComputerCallForPanel(Game& game, GameEnvironment& env) {
  if (env.program.InternetHost || env.program.InternetClient) return PanelOutcome::Ignore();
  auto& s = game.situation;
  const PlayBoxCode box = s.PlayBoxState == PlayBoxCode::Blank ? PlayBoxCode::Offense : s.PlayBoxState;
  auto& call = game.offense.OffensivePlayCall;
  switch (box) {
    case PlayBoxCode::Offense:
    case PlayBoxCode::ExtraPointOffense: {
      const OffensiveCall before = game.offense;
      env.computer.CallOffense(game, box);
      if (call == "FG" || call == "FIELDGOAL") {
        call = "FIELDGOAL";
        s.PlayBoxState = PlayBoxCode::FieldGoalReturn;
      } else if (call == "PT") {
        // Short of midfield the punt goes for the sideline.
        call = "PUNTDEEP";
        if (s.BallSpot < kSidelineSpot + env.draws.Roll(15)) call = "PUNTSIDELINE";
        if (env.draws.Roll(5) == 1 && s.BallSpot < kSidelineSpot + env.draws.Roll(15)) call = "PUNTSIDELINE";
        s.PlayBoxState = PlayBoxCode::PuntReturn;
      }
      if (auto refusal = OffensiveCallLimit(game)) {
        game.offense = before;
        s.PlayBoxState = box;
        return PanelOutcome::Refuse(*refusal);
      }
      s.NewSeries = false;
      return PanelOutcome::Submit();
    }
    case PlayBoxCode::Defense:
    case PlayBoxCode::ExtraPointDefense: {
      const DefensiveCall before = game.defense;
      env.computer.CallDefense(game, box);
      // The coach's call answers a person's box, so it meets the limits the
      // panel's own calls meet; one it may not make leaves the panel open.
      if (auto refusal = DefensiveCallLimit(game)) {
        game.defense = before;
        return PanelOutcome::Refuse(*refusal, "Illegal Play Call!");
      }
      return PanelOutcome::Submit();
    }
    default:
      return PanelOutcome::Ignore();
  }
}

}  // namespace fb
