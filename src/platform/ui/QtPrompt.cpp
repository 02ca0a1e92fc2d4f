/*
 * Asks through the static QMessageBox calls and turns the button into the Prompt interface's
 * answer. Unlike the OpenMessageBox functions, these block the caller in a nested event loop until
 * the box closes, so timers and other events can still run in between.
 */
#include "platform/ui/QtPrompt.h"

#include <QMessageBox>
#include <QString>

namespace fb {

namespace {
QString FromUtf8(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
}  // namespace

void QtPrompt::Inform(std::string_view message, std::string_view title) {
  QMessageBox::information(parent_, FromUtf8(title), FromUtf8(message));
}

bool QtPrompt::AskYesNo(std::string_view question, std::string_view title, PromptKind kind) {
  const auto buttons = QMessageBox::Yes | QMessageBox::No;
  const auto answer = kind == PromptKind::Critical
                          ? QMessageBox::critical(parent_, FromUtf8(title), FromUtf8(question), buttons)
                          : QMessageBox::question(parent_, FromUtf8(title), FromUtf8(question), buttons);
  // Any result but Yes counts as a no, closing the box included.
  return answer == QMessageBox::Yes;
}

PromptAnswer QtPrompt::AskYesNoCancel(std::string_view question, std::string_view title) {
  switch (QMessageBox::question(parent_, FromUtf8(title), FromUtf8(question),
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
      return PromptAnswer::Yes;
    case QMessageBox::No:
      return PromptAnswer::No;
    // Escape and the close box end here too, as the Cancel button does.
    default:
      return PromptAnswer::Cancel;
  }
}

}  // namespace fb
