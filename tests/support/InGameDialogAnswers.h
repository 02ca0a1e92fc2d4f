#pragma once
// Answers the in-game dialog a game screen has up (the referee, a challenge,
// the toss, the second-half choice, the defence's timeout) with its first
// choice, as a coach in a hurry would: accept the foul, receive, continue,
// let the ruling stand, let the clock run.

#include <QDialog>
#include <QPushButton>

#include "gamescreen/ui/GameScreenWindow.h"

namespace fb::test {

// True when a button was clicked; a dialog that only shows something closes
// by itself and is left alone.
inline bool AnswerInGameDialog(GameScreenWindow& screen) {
  QDialog* dialog = screen.InGameDialog();
  if (dialog == nullptr || !dialog->isVisible()) return false;
  for (const char* name : {"ACCEPT", "DECLINE", "RECEIVECommand", "ContinueCommand", "CancelCommand", "NoCommand"}) {
    auto* button = dialog->findChild<QPushButton*>(name);
    if (button != nullptr && button->isVisible() && button->isEnabled()) {
      button->click();
      return true;
    }
  }
  return false;
}

}  // namespace fb::test
