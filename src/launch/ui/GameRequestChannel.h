#pragma once
// The window thread's end of the game thread: each request the game posts
// runs here as a queued call, and the requests of a game nobody watches are
// answered here: its messages and questions in message boxes that never
// keep the window thread waiting, and its Game Over window.

#include <QObject>
#include <functional>
#include <string_view>

#include "season/GameThreadHost.h"

class QWidget;

namespace fb {

class GameRequestChannel final : public QObject, public GameWindowSide {
  Q_OBJECT

 public:
  // Message boxes open over `dialogParent`. The channel must outlive every
  // game whose requests it takes.
  GameRequestChannel(ComputerDecisions& computer, QWidget* dialogParent);

  // Hands a task to this object's thread; callable from any thread.
  GameRequestPost Poster();

  // Opens the Game Over window over the finished game and calls `left` once
  // the user has left it. Without one the game goes on at once.
  using GameOverOpener = std::function<void(Game& game, std::function<void()> left)>;
  void SetGameOverOpener(GameOverOpener opener) { gameOverOpener_ = std::move(opener); }

  // Shows the star-player note of a play and calls `closed` once the note
  // is gone. Without one the game goes on at once.
  using StarNoteOpener = std::function<void(const Game& game, const StarNote& note, std::function<void()> closed)>;
  void SetStarNoteOpener(StarNoteOpener opener) { starNoteOpener_ = std::move(opener); }

  // Shows a finished play of a watched game and calls `shown` once it has
  // been shown. Without one the game goes on at once.
  using PlayShower = std::function<void(const Game& game, const ShownPlay& play, std::function<void()> shown)>;
  void SetPlayShower(PlayShower shower) { playShower_ = std::move(shower); }

  void ShowPlay(const Game& game, const ShownPlay& play, GameReply<void> reply) override;
  void ShowGameOver(Game& game, GameReply<void> reply) override;
  void ShowStarPlayerNote(const Game& game, const StarNote& note, GameReply<void> reply) override;
  void Inform(std::string_view message, std::string_view title, GameReply<void> reply) override;
  void AskYesNo(std::string_view question, std::string_view title, PromptKind kind, GameReply<bool> reply) override;
  void AskYesNoCancel(std::string_view question, std::string_view title, GameReply<PromptAnswer> reply) override;

 private:
  QWidget* dialogParent_;
  GameOverOpener gameOverOpener_;
  StarNoteOpener starNoteOpener_;
  PlayShower playShower_;
};

}  // namespace fb
