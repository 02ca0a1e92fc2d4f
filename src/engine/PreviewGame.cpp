/*
 * Lends each preview its thread's scratch game, or gives it an owned copy while another preview
 * holds that one.
 */
#include "engine/PreviewGame.h"

#include "engine/Game.h"

namespace fb {

namespace {

struct PreviewGameScratch {
  std::unique_ptr<Game> game;
  bool leased = false;
};

PreviewGameScratch& PreviewGameScratchOfThread() {
  thread_local PreviewGameScratch scratch;
  return scratch;
}

}  // namespace

PreviewGame::PreviewGame(const Game& from) {
  PreviewGameScratch& scratch = PreviewGameScratchOfThread();
  if (scratch.leased) {
    own_ = std::make_unique<Game>(from);
    game_ = own_.get();
    return;
  }
  if (scratch.game == nullptr) {
    scratch.game = std::make_unique<Game>(from);
  } else {
    *scratch.game = from;
  }
  scratch.leased = true;
  game_ = scratch.game.get();
}

PreviewGame::~PreviewGame() {
  // An empty own_ means this preview holds the lease, so it must end on the thread that began it.
  if (own_ == nullptr) PreviewGameScratchOfThread().leased = false;
}

}  // namespace fb
