#pragma once
// Message boxes that never keep the window thread waiting: each opens with
// open() and answers through its callback once the user has left it.

#include <QMessageBox>
#include <functional>
#include <string_view>

#include "platform/Prompt.h"

namespace fb {

// Answers with the button the user left the box by (NoButton for the close
// box).
void OpenMessageBox(QWidget* parent, QMessageBox::Icon icon, std::string_view text, std::string_view title,
                    QMessageBox::StandardButtons buttons, std::function<void(QMessageBox::StandardButton)> answered);

// The prompt's message and its two questions, answered as the prompt is.
void OpenInform(QWidget* parent, std::string_view message, std::string_view title, std::function<void()> answered);
void OpenYesNo(QWidget* parent, std::string_view question, std::string_view title, PromptKind kind,
               std::function<void(bool)> answered);
void OpenYesNoCancel(QWidget* parent, std::string_view question, std::string_view title,
                     std::function<void(PromptAnswer)> answered);

}  // namespace fb
