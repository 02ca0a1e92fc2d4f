/*
 * Keeps one game running by entering SetPlaybox again after a refused call or a spectator tick,
 * and marks the news for rebuilding once another stop ends the loop.
 */
#include "gamescreen/GameScreenPlay.h"

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/PlayBox.h"
#include "platform/Prompt.h"

namespace fb {

void PlayOnGameScreen(Game& game, GameEnvironment& env, bool resumed) {
  GameFlow flow(game, env);
  PlayBoxStop stop = resumed ? SetPlaybox(flow) : StartGame(flow);
  while (stop == PlayBoxStop::CallRefused || stop == PlayBoxStop::SpectatorTick) {
    // A null prompt skips the message but not the retry.
    if (stop == PlayBoxStop::CallRefused && env.prompt != nullptr) {
      env.prompt->Inform(game.flow.RefusedCallMessage, kIllegalPlayCallTitle);
    }
    stop = SetPlaybox(flow);
  }
  env.program.NewsRebuildPending = true;
}

}  // namespace fb
