/*
 * Builds each QMessageBox on the heap, shows it without a nested event loop and passes the pressed
 * button to a callback. The narrower functions choose icon and buttons, then reduce the button to
 * a plain notice, a bool or a PromptAnswer. A call returns before the user has answered, so code
 * that depends on the answer belongs in the callback.
 */
#include "platform/ui/OpenMessageBox.h"

#include <QString>
#include <utility>

namespace fb {

namespace {

// The size is passed along because a string_view need not end in a null character.
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

void OpenMessageBox(QWidget* parent, QMessageBox::Icon icon, std::string_view text, std::string_view title,
                    QMessageBox::StandardButtons buttons, std::function<void(QMessageBox::StandardButton)> answered) {
  auto* box = new QMessageBox(icon, Text(title), Text(text), buttons, parent);
  // No pointer to the box is kept, so it has to delete itself once closed.
  box->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(box, &QMessageBox::finished, box, [box, answered = std::move(answered)](int) {
    // Without a recorded button NoButton is passed on, which OpenYesNo reports as false and
    // OpenYesNoCancel as Cancel.
    answered(box->clickedButton() != nullptr ? box->standardButton(box->clickedButton()) : QMessageBox::NoButton);
  });
  box->open();
}

void OpenInform(QWidget* parent, std::string_view message, std::string_view title, std::function<void()> answered) {
  OpenMessageBox(parent, QMessageBox::Information, message, title, QMessageBox::Ok,
                 [answered = std::move(answered)](QMessageBox::StandardButton) { answered(); });
}

void OpenYesNo(QWidget* parent, std::string_view question, std::string_view title, PromptKind kind,
               std::function<void(bool)> answered) {
  OpenMessageBox(parent, kind == PromptKind::Critical ? QMessageBox::Critical : QMessageBox::Question, question, title,
                 QMessageBox::Yes | QMessageBox::No,
                 [answered = std::move(answered)](QMessageBox::StandardButton b) { answered(b == QMessageBox::Yes); });
}

void OpenYesNoCancel(QWidget* parent, std::string_view question, std::string_view title,
                     std::function<void(PromptAnswer)> answered) {
  OpenMessageBox(parent, QMessageBox::Question, question, title,
                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                 [answered = std::move(answered)](QMessageBox::StandardButton b) {
                   answered(b == QMessageBox::Yes  ? PromptAnswer::Yes
                            : b == QMessageBox::No ? PromptAnswer::No
                                                   : PromptAnswer::Cancel);
                 });
}

}  // namespace fb
