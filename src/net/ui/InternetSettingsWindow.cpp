/*
 * Edits the user's internet identity and the live score choices held in the program's setup
 * record. Opening the window fills the fields from the record, so it can be kept and shown again.
 * The two text boxes write to the record as the user types, while the check boxes are copied there
 * when Ok is clicked. Ok then saves the whole setup and hides the window.
 */
#include "net/ui/InternetSettingsWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "net/AddressBookEditing.h"
#include "platform/Cp1252.h"
#include "platform/TextTrim.h"
#include "store/ProgramSetup.h"

namespace fb {

namespace {

// Record text to screen text: surrounding blanks are trimmed and code page 1252 becomes UTF-8, so
// "Ann   " is shown as "Ann".
QString InternetSettingsWindowShown(std::string_view cp1252) {
  return QString::fromStdString(Cp1252ToUtf8(TrimBlanks(cp1252)));
}
// The way back, from UTF-8 to code page 1252. Nothing is trimmed here; InternetIdentityToStore
// gives the text the form the record takes.
std::string InternetSettingsWindowTyped(const QLineEdit* box) { return Utf8ToCp1252(box->text().toStdString()); }

QCheckBox* Check(const char* name, const char* caption, QWidget* parent) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  return box;
}

}  // namespace

InternetSettingsWindow::InternetSettingsWindow(ProgramState& program, Prompt& prompt, QWidget* parent)
    : QDialog(parent), program_(program), prompt_(prompt) {
  setWindowTitle("Internet Settings");
  if (parent) setWindowIcon(parent->window()->windowIcon());
  setModal(false);
  // The book is read as the window is made, as the join window's list will
  // want it; a failure has reported itself.
  LoadAddressBook(program_.setup.LeagueFolder, program_.addressBook, prompt_);

  screenName_ = new QLineEdit(this);
  screenName_->setObjectName("MyScreenNameText");
  ownAddress_ = new QLineEdit(this);
  ownAddress_->setObjectName("MyIpAddressText");
  auto* note = new QLabel(
      "To receive scores with a dynamic IP address your screen name must match your member name in the league "
      "address book.",
      this);
  note->setObjectName("Label1");
  note->setWordWrap(true);
  auto* frame = new QGroupBox("Live Score Updates", this);
  frame->setObjectName("Frame1");
  receive_ = Check("ReceiveLiveScoreUpdatesCheck", "Receive Live Score Updates", frame);
  send_ = Check("SendLiveScoreUpdatesCheck", "Send Live Score Updates", frame);
  alwaysShow_ = Check("AlwaysDisplayLiveUpdatesCheck",
                      "Always Display Live Score Updates Box When Opening Tolvane Software", frame);
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->addWidget(receive_);
  frameLayout->addWidget(send_);
  frameLayout->addWidget(alwaysShow_);
  auto* ok = new QPushButton("Ok", this);
  ok->setObjectName("OkCommand");
  // Enter in either text box therefore works as Ok.
  ok->setDefault(true);

  auto* identity = new QGridLayout;
  identity->addWidget(new QLabel("My Screen Name", this), 0, 0);
  identity->addWidget(screenName_, 0, 1);
  identity->addWidget(new QLabel("My IP Address", this), 1, 0);
  identity->addWidget(ownAddress_, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(identity);
  layout->addWidget(note);
  layout->addWidget(frame);
  layout->addLayout(buttons);

  // textEdited is emitted for the user's typing but not for setText. With textChanged, filling the
  // boxes in showEvent would write the trimmed text straight back into the record.
  connect(screenName_, &QLineEdit::textEdited, this, [this] {
    program_.setup.record.InternetScreenName = InternetIdentityToStore(InternetSettingsWindowTyped(screenName_));
  });
  connect(ownAddress_, &QLineEdit::textEdited, this, [this] {
    program_.setup.record.InternetAddress = InternetIdentityToStore(InternetSettingsWindowTyped(ownAddress_));
  });
  connect(ok, &QPushButton::clicked, this, [this] { OkClicked(); });
}

void InternetSettingsWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  screenName_->setText(InternetSettingsWindowShown(program_.setup.record.InternetScreenName));
  ownAddress_->setText(InternetSettingsWindowShown(program_.setup.record.InternetAddress));
  // Only 1 counts as checked. A stored 2 would show an empty box, and Ok would then store 0.
  receive_->setChecked(program_.setup.record.ReceiveLiveScoreUpdates == 1);
  send_->setChecked(program_.setup.record.SendLiveScoreUpdates == 1);
  // Boxes changed but not confirmed with Ok are set back here the next time the window is shown.
  alwaysShow_->setChecked(program_.setup.record.AlwaysShowLiveUpdates == 1);
}

void InternetSettingsWindow::OkClicked() {
  program_.setup.record.ReceiveLiveScoreUpdates = receive_->isChecked() ? 1 : 0;
  program_.setup.record.SendLiveScoreUpdates = send_->isChecked() ? 1 : 0;
  program_.setup.record.AlwaysShowLiveUpdates = alwaysShow_->isChecked() ? 1 : 0;
  // All three choices must be in the record by now, since this call saves what the record holds.
  SaveProgramSetup(program_.setup, prompt_);
  hide();
}

}  // namespace fb
