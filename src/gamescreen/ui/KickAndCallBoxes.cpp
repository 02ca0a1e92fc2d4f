/*
 * Two modal boxes that report an answer by signal and then delete themselves. Every way of
 * answering ends in Answer, which sets answered_ before it emits, so a second click or a close
 * during the signal has no effect. Because of the deleteLater there, a box must be created with
 * new and not used after its answer. The punt box resists closing until a row is chosen, while the
 * other box takes closing as an answer.
 */
#include "gamescreen/ui/KickAndCallBoxes.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/OpenMessageBox.h"

namespace fb {

namespace {

constexpr const char* kMakeASelection = "You Must Make A Selection!";

}  // namespace

PuntStrategyDialog::PuntStrategyDialog(const std::array<std::string, 5>& rows, QWidget* parent) : QDialog(parent) {
  setObjectName("FbChangePuntStrategyForm");
  setWindowTitle("Change Punt Stategy?");
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(
      "Your opponent may have changed his return man. Double-click your punt strategy to continue.", this);
  label->setObjectName("Label1");
  label->setWordWrap(true);
  layout->addWidget(label);
  list_ = new QListWidget(this);
  list_->setObjectName("List");
  list_->setFont(QFont("Courier New"));
  for (const std::string& row : rows) list_->addItem(QString::fromStdString(row));
  list_->setMinimumWidth(list_->sizeHintForColumn(0) + 24);
  layout->addWidget(list_);
  // A single click is enough, and activation, such as the Enter key, answers too. One gesture may
  // raise both signals; answered_ drops the second. Row 0 becomes choice 1.
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { Answer(list_->row(item) + 1); });
  connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { Answer(list_->row(item) + 1); });
}

void PuntStrategyDialog::Answer(int choice) {
  // row() gives -1 for an item that is not in the list, which arrives here as 0 and is ignored.
  if (answered_ || choice < 1) return;
  answered_ = true;
  Q_EMIT Answered(choice);
  done(QDialog::Accepted);
  // Deletion waits for the event loop, since this runs inside a signal of the list that would be
  // destroyed.
  deleteLater();
}

void PuntStrategyDialog::RefuseToClose() {
  OpenMessageBox(this, QMessageBox::Warning, kMakeASelection, kMakeASelection, QMessageBox::Ok,
                 [](QMessageBox::StandardButton) {});
}

// Escape arrives here. Leaving out the base call is what keeps the box open.
void PuntStrategyDialog::reject() {
  if (!answered_) RefuseToClose();
}

void PuntStrategyDialog::closeEvent(QCloseEvent* event) {
  if (answered_) {
    event->accept();
    return;
  }
  event->ignore();
  RefuseToClose();
}

PoorPlayChoiceDialog::PoorPlayChoiceDialog(const std::string& question, QWidget* parent) : QDialog(parent) {
  setObjectName("FbStupidCallWarning");
  setWindowTitle("Poor Play Choice?");
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(QString::fromStdString(question), this);
  label->setObjectName("Label1");
  layout->addWidget(label);
  auto* buttons = new QHBoxLayout;
  auto* yes = new QPushButton("Yes, Call This Play", this);
  yes->setObjectName("Command1");
  auto* no = new QPushButton("No! Do Not Call This Play", this);
  no->setObjectName("Command2");
  buttons->addWidget(yes);
  buttons->addWidget(no);
  layout->addLayout(buttons);
  dontAsk_ = new QCheckBox("Don't ask me again this game.", this);
  dontAsk_->setObjectName("DontAskAgainCheck");
  dontAsk_->setChecked(false);
  layout->addWidget(dontAsk_);
  connect(yes, &QPushButton::clicked, this, [this] { Answer(true); });
  connect(no, &QPushButton::clicked, this, [this] { Answer(false); });
}

void PoorPlayChoiceDialog::Answer(bool call) {
  if (answered_) return;
  answered_ = true;
  // The tick is reported with either answer, so "No" or closing the box can also carry it.
  Q_EMIT Answered(call, dontAsk_->isChecked());
  done(call ? QDialog::Accepted : QDialog::Rejected);
  deleteLater();
}

// Closing the box withdraws the call, as "No" does.
void PoorPlayChoiceDialog::reject() { Answer(false); }

}  // namespace fb
