#pragma once
// A whole copy of a game for a preview of a play. A shown game previews
// every run and pass against the basic defence, and a copy of a game is a
// few MB (its sides, its log, its film): made fresh each time, that storage
// was allocated, faulted in and freed for every snap. The copy goes instead
// into one scratch game kept per thread, which keeps its storage between
// previews; a preview started inside another gets a fresh copy of its own.

#include <memory>

namespace fb {

class Game;

class PreviewGame {
 public:
  explicit PreviewGame(const Game& from);
  ~PreviewGame();
  PreviewGame(const PreviewGame&) = delete;
  PreviewGame& operator=(const PreviewGame&) = delete;

  Game& operator*() const { return *game_; }
  Game* operator->() const { return game_; }

 private:
  Game* game_ = nullptr;
  std::unique_ptr<Game> own_;
};

}  // namespace fb
