/*
 * Shows the offence its audible choices and runs a countdown beside them until one answer is
 * given. A double click, the continue button, the close box and the end of the countdown lead to
 * the same answering step, which lets the first one through and drops the rest. The timeout button
 * merely signals; the dialog stays open and keeps counting until its owner answers.
 */
#include "gamescreen/ui/AudibleDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace fb {

namespace {

constexpr int kTickMs = 1000;
// Slots are numbered from 1, so the arrays they index have an unused entry 0 and slot k stands in
// grid column k - 1.
constexpr int kSlots = 6;

QString AudibleDialogText(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

AudibleDialog::AudibleDialog(const AudibleOffer& offer, Allowed allowed, QWidget* parent)
    : QDialog(parent), offer_(offer), allowed_(std::move(allowed)), countdown_(offer.secondsAllowed) {
  setObjectName("FbAudible");
  setWindowTitle(AudibleDialogText(offer.caption));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* qb = new QLabel(AudibleDialogText(offer.quarterbackLabel), this);
  qb->setObjectName("QBLabel");
  time_ = new QLabel(AudibleDialogText(countdown_.Label()), this);
  time_->setObjectName("AudibleTimeLabel");
  top->addWidget(qb);
  top->addStretch();
  top->addWidget(time_);
  layout->addLayout(top);
  for (std::size_t i = 0; i < offer.showing.size(); ++i) {
    auto* showing = new QLabel(AudibleDialogText(offer.showing[i]), this);
    showing->setObjectName(QStringLiteral("AudibleShowingLabel%1").arg(i));
    showing->setWordWrap(true);
    layout->addWidget(showing);
  }
  auto* grid = new QGridLayout;
  for (int k = 1; k <= kSlots; ++k) {
    QString label = AudibleDialogText(offer.playerLabels[static_cast<std::size_t>(k)]);
    // The labels part their lines with carriage returns, while QLabel breaks plain text at
    // newlines.
    label.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    auto* player = new QLabel(label, this);
    player->setObjectName(QStringLiteral("AudiblePlayerLabel%1").arg(k));
    auto* list = new QListWidget(this);
    list->setObjectName(QStringLiteral("AudibleList%1").arg(k));
    for (const std::string& play : offer.plays[static_cast<std::size_t>(k)]) list->addItem(AudibleDialogText(play));
    lists_[static_cast<std::size_t>(k)] = list;
    grid->addWidget(player, 0, k - 1);
    grid->addWidget(list, 1, k - 1);
    // One list's choice at a time.
    connect(list, &QListWidget::itemClicked, this, [this, k] {
      for (int other = 1; other <= kSlots; ++other)
        if (other != k) lists_[static_cast<std::size_t>(other)]->clearSelection();
    });
    connect(list, &QListWidget::itemDoubleClicked, this, [this, k](QListWidgetItem* item) {
      AudibleAnswer answer{AudibleChoice::ChangeCall, k, item->text().toStdString()};
      // A change that is turned down beeps and leaves the dialog open with the countdown still
      // running. Without a check function, each listed play is accepted.
      if (allowed_ && !allowed_(answer)) {
        QApplication::beep();
        return;
      }
      Answer(answer);
    });
  }
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  auto* timeout = new QPushButton(AudibleDialogText(offer.timeoutCaption), this);
  timeout->setObjectName("AudibleTimeoutCommand");
  timeout->setEnabled(offer.timeoutAllowed);
  // Keeps the Enter key from pressing the button by default; the same goes for the continue
  // button.
  timeout->setAutoDefault(false);
  auto* keep = new QPushButton("Continue With Original Play Call..", this);
  keep->setObjectName("AudibleContinueCommand");
  keep->setAutoDefault(false);
  buttons->addWidget(timeout);
  buttons->addStretch();
  buttons->addWidget(keep);
  layout->addLayout(buttons);
  connect(timeout, &QPushButton::clicked, this, &AudibleDialog::TimeoutClicked);
  connect(keep, &QPushButton::clicked, this, [this] { Answer(KeepCallAnswer()); });

  timer_ = new QTimer(this);
  timer_->setInterval(kTickMs);
  connect(timer_, &QTimer::timeout, this, &AudibleDialog::Tick);
  // The countdown starts with construction, not when the dialog is shown; the first tick comes a
  // second later.
  timer_->start();
}

void AudibleDialog::Tick() {
  if (answered_) return;
  const bool out = countdown_.Tick();
  time_->setText(AudibleDialogText(countdown_.Label()));
  if (out) Answer(KeepCallAnswer());
}

// The flag is set before the signal goes out, so a handler that leads back here finds the answer
// already given. Listeners get the answer before the dialog finishes. The dialog then deletes
// itself from the event loop, so it must be created with new and not be used afterwards.
void AudibleDialog::Answer(const AudibleAnswer& answer) {
  if (answered_) return;
  answered_ = true;
  timer_->stop();
  Q_EMIT Answered(answer);
  done(QDialog::Accepted);
  deleteLater();
}

// Escape comes through here. It counts as keeping the call, and the dialog's result is Accepted as
// for the other answers.
void AudibleDialog::reject() { Answer(KeepCallAnswer()); }

void AudibleDialog::closeEvent(QCloseEvent* event) {
  // The close itself is refused because answering closes the dialog.
  event->ignore();
  Answer(KeepCallAnswer());
}

}  // namespace fb
