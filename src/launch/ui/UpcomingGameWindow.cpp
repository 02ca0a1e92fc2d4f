/*
 * Shows one upcoming game and lets the user play it now or leave. The constructor copies what it
 * needs from the preview into labels, so the preview is not used afterwards. The caller learns the
 * answer from PlayNowChosen, which turns true only through the play button.
 */
#include "launch/ui/UpcomingGameWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/GridTable.h"

namespace fb {

namespace {

// A string_view need not end in a null character, so the length is passed along.
QString UpcomingGameWindowToQ(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

UpcomingGameWindow::UpcomingGameWindow(const GamePreview& preview, QWidget* parent) : QDialog(parent) {
  setObjectName("FbUpcomingGamePreview");
  setWindowTitle("Game Preview");
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  visitor_ = new QLabel(this);
  home_ = new QLabel(this);
  visitor_->setObjectName("TeamLabel1");
  home_->setObjectName("TeamLabel2");
  for (int s : {1, 2}) {
    // TeamLabel returns visitor_ or home_, so both must exist before this loop. The preview's
    // arrays are read at 1 and 2, the side numbers.
    QLabel* label = TeamLabel(s);
    label->setText(UpcomingGameWindowToQ(preview.labels[s]));
    label->setAlignment(Qt::AlignCenter);
    label->setMargin(8);
    label->setStyleSheet(
        QString("color: %1; background-color: %2;")
            .arg(ColorFromRgbValue(preview.fore[s]).name(), ColorFromRgbValue(preview.back[s]).name()));
  }
  auto* at = new QLabel("at", this);
  at->setAlignment(Qt::AlignCenter);
  arena_ = new QLabel(UpcomingGameWindowToQ(preview.arena), this);
  arena_->setObjectName("ArenaLabel");
  arena_->setAlignment(Qt::AlignCenter);
  date_ = new QLabel(UpcomingGameWindowToQ(preview.week), this);
  date_->setObjectName("GameDateLabel");
  date_->setAlignment(Qt::AlignCenter);
  layout->addWidget(visitor_);
  layout->addWidget(at);
  layout->addWidget(home_);
  layout->addWidget(arena_);
  layout->addWidget(date_);
  layout->addStretch(1);

  auto* buttons = new QHBoxLayout;
  playNowButton_ = new QPushButton("Play Now!", this);
  playNowButton_->setObjectName("PlayNowCommand");
  playNowButton_->setDefault(true);
  cancelButton_ = new QPushButton("Cancel", this);
  cancelButton_->setObjectName("OkCommand");
  buttons->addStretch(1);
  buttons->addWidget(playNowButton_);
  buttons->addWidget(cancelButton_);
  layout->addLayout(buttons);
  connect(playNowButton_, &QPushButton::clicked, this, [this] {
    // Set before accept, because accept emits signals whose handlers may already ask
    // PlayNowChosen.
    playNow_ = true;
    accept();
  });
  // Rejecting leaves playNow_ false.
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
  resize(420, 260);
}

}  // namespace fb
