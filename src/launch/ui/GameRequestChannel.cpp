#include "launch/ui/GameRequestChannel.h"

#include <QMessageBox>
#include <QMetaObject>
#include <QString>
#include <utility>

namespace fb {

namespace {

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A message box that answers through `answered` with the button the user
// left it by (NoButton for the close box), and never waits.
void OpenBox(QWidget* parent, QMessageBox::Icon icon, std::string_view text, std::string_view title,
             QMessageBox::StandardButtons buttons, std::function<void(QMessageBox::StandardButton)> answered) {
  auto* box = new QMessageBox(icon, Text(title), Text(text), buttons, parent);
  box->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(box, &QMessageBox::finished, box, [box, answered = std::move(answered)](int) {
    answered(box->clickedButton() != nullptr ? box->standardButton(box->clickedButton()) : QMessageBox::NoButton);
  });
  box->open();
}

}  // namespace

GameRequestChannel::GameRequestChannel(ComputerDecisions& computer, QWidget* dialogParent)
    : GameWindowSide(computer), dialogParent_(dialogParent) {}

GameRequestPost GameRequestChannel::Poster() {
  return [this](std::function<void()> task) { QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection); };
}

void GameRequestChannel::ShowPlay(const Game& game, const ShownPlay& play, GameReply<void> reply) {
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
  OpenBox(dialogParent_, QMessageBox::Information, message, title, QMessageBox::Ok,
          [reply = std::move(reply)](QMessageBox::StandardButton) { reply(); });
}

void GameRequestChannel::AskYesNo(std::string_view question, std::string_view title, PromptKind kind,
                                  GameReply<bool> reply) {
  OpenBox(dialogParent_, kind == PromptKind::Critical ? QMessageBox::Critical : QMessageBox::Question, question, title,
          QMessageBox::Yes | QMessageBox::No,
          [reply = std::move(reply)](QMessageBox::StandardButton button) { reply(button == QMessageBox::Yes); });
}

void GameRequestChannel::AskYesNoCancel(std::string_view question, std::string_view title,
                                        GameReply<PromptAnswer> reply) {
  OpenBox(dialogParent_, QMessageBox::Question, question, title,
          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
          [reply = std::move(reply)](QMessageBox::StandardButton button) {
            reply(button == QMessageBox::Yes  ? PromptAnswer::Yes
                  : button == QMessageBox::No ? PromptAnswer::No
                                              : PromptAnswer::Cancel);
          });
}

}  // namespace fb
