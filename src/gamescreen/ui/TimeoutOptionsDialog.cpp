/*
 * Offers the moments at which a timeout can be called and sends the choice out through the
 * Answered signal. List rows and both buttons lead to Answer, which lets one choice through and
 * then closes and deletes the dialog. Until then a close event is ignored.
 */
#include "gamescreen/ui/TimeoutOptionsDialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "gamescreen/Timeouts.h"

namespace fb {

TimeoutOptionsDialog::TimeoutOptionsDialog(const std::vector<std::string>& rows, const QString& team,
                                           QWidget* parent)
    : QDialog(parent) {
  setObjectName("FbTimeoutMsgbox");
  setWindowTitle("Timeout Options");
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* teamLabel = new QLabel(team, this);
  teamLabel->setObjectName("TimeoutLabel");
  layout->addWidget(teamLabel);
  layout->addWidget(new QLabel("Call Time At:", this));
  list_ = new QListWidget(this);
  list_->setObjectName("TimeOutRunOffList");
  for (const std::string& row : rows) list_->addItem(QString::fromStdString(row));
  layout->addWidget(list_);
  auto* buttons = new QHBoxLayout;
  auto* now = new QPushButton("Call Time Now", this);
  now->setObjectName("TimeNowCommand");
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("CancelCommand");
  buttons->addWidget(now);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  // The row's position in the list is the answer, so the third row sends 2. The "Call Time Now"
  // button sends 0, the same as the first row.
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { Answer(list_->row(item)); });
  connect(now, &QPushButton::clicked, this, [this] { Answer(0); });
  connect(cancel, &QPushButton::clicked, this, [this] { Answer(kTimeoutCancelled); });
}

void TimeoutOptionsDialog::Answer(int runoff) {
  if (answered_) return;
  answered_ = true;
  Q_EMIT Answered(runoff);
  done(QDialog::Accepted);
  // Deletion waits for the event loop, because the clicked widget's signal is still being handled
  // here.
  deleteLater();
}

void TimeoutOptionsDialog::closeEvent(QCloseEvent* event) {
  if (answered_) {
    event->accept();
    return;
  }
  event->ignore();
}

}  // namespace fb
