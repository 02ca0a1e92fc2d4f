#pragma once
// The coach lock's two dialogs: "Enter Password", which asks for the
// password before a coaching window opens, and "Computer Coach Password",
// which sets or removes it. The typed text is masked, at most twelve
// characters long (the lock's width, so nothing is cut without the user
// seeing it), and emptied whenever a dialog closes: it is never shown,
// logged or kept.

#include <QDialog>
#include <cstdint>
#include <optional>
#include <string>

#include "coach/CoachPassword.h"
#include "store/TeamRecords.h"

class QLineEdit;

namespace fb {

class DialogRunner;
class Prompt;

// PASSWORDCHECK. Closing it any way but "Ok" gives no entry, which refuses
// the command that asked.
class PasswordCheckForm final : public QDialog {
  Q_OBJECT

 public:
  explicit PasswordCheckForm(QWidget* parent = nullptr);
  // The entry in the program's code page, once "Ok" was pressed.
  std::optional<std::string> Entry() const { return entry_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLineEdit* text_ = nullptr;
  std::optional<std::string> entry_;
};

// Runs "Enter Password" through `runner` over `parent` and returns what was
// typed, or nothing when it was closed without "Ok".
std::optional<std::string> AskCoachPassword(DialogRunner& runner, QWidget* parent);

// PASSWORDCHANGE, on the coach record of the team shown; the record reaches
// the file when the team is saved. `iterations` is the hash's work factor.
class CoachPasswordForm final : public QDialog {
  Q_OBJECT

 public:
  CoachPasswordForm(CoachRecord& record, Prompt& prompt, std::uint32_t iterations = kCoachPasswordIterations,
                    QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void Save();
  void DeletePassword();

  CoachRecord& record_;
  Prompt& prompt_;
  std::uint32_t iterations_;
  QLineEdit* text_ = nullptr;
};

}  // namespace fb
