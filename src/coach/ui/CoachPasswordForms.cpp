/*
 * Builds and runs the two password dialogs of the coach lock. The asking dialog turns the typed
 * text into an optional entry that AskCoachPassword hands back, without judging whether it is
 * right. The changing dialog edits the coach record directly: Save stores a new password or clears
 * the old one, while deleting only switches the lock off. Both empty their text box as soon as its
 * content has been read, and again when shown.
 */
#include "coach/ui/CoachPasswordForms.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Cp1252.h"
#include "platform/Prompt.h"
#include "platform/TextTrim.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/DialogRunner.h"

namespace fb {

namespace {

QLineEdit* PasswordBox(QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName("Text1");
  box->setEchoMode(QLineEdit::Password);
  box->setMaxLength(kCoachPasswordWidth);
  return box;
}

}  // namespace

// The box belongs to the dialog through its parent, and the label's buddy lets the shortcut in its
// text move the focus there.
PasswordCheckForm::PasswordCheckForm(QWidget* parent) : QDialog(parent) {
  setObjectName("PASSWORDCHECK");
  setWindowTitle("Enter Password");
  if (parent != nullptr) setWindowIcon(parent->window()->windowIcon());
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel("&Enter password:", this);
  text_ = PasswordBox(this);
  label->setBuddy(text_);
  auto* ok = new QPushButton("Ok", this);
  ok->setObjectName("Command1");
  ok->setDefault(true);
  layout->addWidget(label);
  layout->addWidget(text_);
  layout->addWidget(ok, 0, Qt::AlignRight);
  // The entry is set before the dialog closes. An empty box still gives an entry, an empty string,
  // which differs from no entry at all.
  connect(ok, &QPushButton::clicked, this, [this] {
    entry_ = Utf8ToCp1252(text_->text().toStdString());
    text_->clear();
    accept();
  });
}

// Drops the entry of an earlier showing, so that closing the dialog this time cannot return the
// old one.
void PasswordCheckForm::showEvent(QShowEvent* event) {
  entry_.reset();
  text_->clear();
  text_->setFocus();
  QDialog::showEvent(event);
}

// The runner's result is not needed, because only the "Ok" button sets an entry.
std::optional<std::string> AskCoachPassword(DialogRunner& runner, QWidget* parent) {
  PasswordCheckForm dialog(parent);
  runner.Run(dialog);
  return dialog.Entry();
}

// The record and the prompt are held by reference and must outlive the dialog.
CoachPasswordForm::CoachPasswordForm(CoachRecord& record, Prompt& prompt, std::uint32_t iterations, QWidget* parent)
    : QDialog(parent), record_(record), prompt_(prompt), iterations_(iterations) {
  setObjectName("PASSWORDCHANGE");
  setWindowTitle("Computer Coach Password");
  if (parent != nullptr) setWindowIcon(parent->window()->windowIcon());
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel("Enter &New Password", this);
  text_ = PasswordBox(this);
  label->setBuddy(text_);
  layout->addWidget(label);
  layout->addWidget(text_);
  auto* buttons = new QHBoxLayout;
  auto* save = new QPushButton("&Save", this);
  save->setObjectName("Command1");
  save->setDefault(true);
  auto* cancel = new QPushButton("&Cancel", this);
  cancel->setObjectName("Command2");
  auto* remove = new QPushButton("&Delete Password", this);
  remove->setObjectName("Command3");
  buttons->addWidget(save);
  buttons->addWidget(cancel);
  buttons->addWidget(remove);
  layout->addLayout(buttons);
  connect(save, &QPushButton::clicked, this, &CoachPasswordForm::Save);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(remove, &QPushButton::clicked, this, &CoachPasswordForm::DeletePassword);
}

void CoachPasswordForm::showEvent(QShowEvent* event) {
  text_->clear();
  text_->setFocus();
  QDialog::showEvent(event);
}

// Covers the ways of closing that do not go through Save, such as Cancel, so no typed text stays
// in the hidden box.
void CoachPasswordForm::hideEvent(QHideEvent* event) {
  text_->clear();
  QDialog::hideEvent(event);
}

void CoachPasswordForm::Save() {
  const std::string typed = Utf8ToCp1252(text_->text().toStdString());
  text_->clear();
  // Blanks alone count as nothing typed. The trimmed text serves only this test; the password is
  // passed on as typed.
  if (!TrimBlanks(std::string_view(typed)).empty()) {
    if (!prompt_.AskYesNo("Change password? Original password will be lost!", "WARNING:Changing Password!",
                          PromptKind::Critical)) {
      reject();
      return;
    }
    // Declared outside the block so that the result outlives the busy cursor, which is gone before
    // the failure message appears.
    bool stored = false;
    {
      // The hash takes a noticeable moment by design.
      BusyCursor busy;
      stored = SetCoachPassword(record_, typed, iterations_);
    }
    if (!stored)
      prompt_.Inform("The password could not be set; the team keeps its previous one.", "Computer Coach Password");
    accept();
    return;
  }
  // With nothing typed, "yes" leaves the record as it was and "no" clears the password.
  if (prompt_.AskYesNo("Save original password?", "Save original password?")) {
    reject();
    return;
  }
  prompt_.Inform("This team will not use a password", "Password not in use!");
  ClearCoachPassword(record_);
  accept();
}

void CoachPasswordForm::DeletePassword() {
  // A refusal leaves the dialog open and the record unchanged.
  if (!prompt_.AskYesNo("Delete password?", "Delete password?", PromptKind::Critical)) return;
  // Only the lock goes off; the stored password stays for a later "on".
  record_.lockFlag = 0;
  accept();
}

}  // namespace fb
