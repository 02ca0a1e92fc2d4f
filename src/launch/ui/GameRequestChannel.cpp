/*
 * Passes each request of the game thread to the opener installed for it, or to a message box over
 * the dialog parent, and moves the reply along so that whoever shows the window can call it when
 * the user is done. A request with no opener is replied to on the spot.
 */
#include "launch/ui/GameRequestChannel.h"

#include <QMetaObject>
#include <utility>

#include "platform/ui/OpenMessageBox.h"

namespace fb {

GameRequestChannel::GameRequestChannel(ComputerDecisions& computer, QWidget* dialogParent)
    : GameWindowSide(computer), dialogParent_(dialogParent) {}

GameRequestPost GameRequestChannel::Poster() {
  // A queued call returns at once and runs the task later from this object's event loop, even when
  // the poster is already on that thread.
  return [this](std::function<void()> task) { QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection); };
}

void GameRequestChannel::ShowPlay(const Game& game, const ShownPlay& play, GameReply<void> reply) {
  // Calling an empty std::function throws, so a missing shower has to be answered here.
  if (!playShower_) {
    reply();
    return;
  }
  playShower_(game, play, std::move(reply));
}

void GameRequestChannel::ShowGameOver(Game& game, GameReply<void> reply) {
  if (!gameOverOpener_) {
    reply();
    return;
  }
  gameOverOpener_(game, std::move(reply));
}

void GameRequestChannel::ShowStarPlayerNote(const Game& game, const StarNote& note, GameReply<void> reply) {
  if (!starNoteOpener_) {
    reply();
    return;
  }
  starNoteOpener_(game, note, std::move(reply));
}

void GameRequestChannel::Inform(std::string_view message, std::string_view title, GameReply<void> reply) {
  OpenInform(dialogParent_, message, title, std::move(reply));
}

void GameRequestChannel::AskYesNo(std::string_view question, std::string_view title, PromptKind kind,
                                  GameReply<bool> reply) {
  OpenYesNo(dialogParent_, question, title, kind, std::move(reply));
}

void GameRequestChannel::AskYesNoCancel(std::string_view question, std::string_view title,
                                        GameReply<PromptAnswer> reply) {
  OpenYesNoCancel(dialogParent_, question, title, std::move(reply));
}

}  // namespace fb
