#include "gamescreen/ComputerCallButton.h"

#include "engine/Game.h"
#include "engine/GameEnvironment.h"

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
    case PlayBoxCode::ExtraPointOffense:
      env.computer.CallOffense(game, box);
      s.NewSeries = false;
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
      return PanelOutcome::Submit();
    case PlayBoxCode::Defense:
    case PlayBoxCode::ExtraPointDefense:
      env.computer.CallDefense(game, box);
      return PanelOutcome::Submit();
    default:
      return PanelOutcome::Ignore();
  }
}

}  // namespace fb
