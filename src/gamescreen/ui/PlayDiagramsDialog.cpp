/*
 * Pages through the play diagrams one at a time. The current position lives in DiagramIndex, not
 * in the dialog, so it outlasts each window and would be shared by two open at once. The
 * constructor and both paging methods change that index and then call ShowPlayInfo, which brings
 * it into range and redraws everything.
 */
#include "gamescreen/ui/PlayDiagramsDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gamescreen/PlayDiagrams.h"
#include "gamescreen/ui/DialogPictures.h"

namespace fb {

namespace {

// The play shown last, for the whole run of the program: a selected play
// without a diagram reopens there. 0 until the first showing.
int& DiagramIndex() {
  static int index = 0;
  return index;
}

}  // namespace

PlayDiagramsDialog::PlayDiagramsDialog(std::filesystem::path diagramFolder, const std::string& selectedCaption,
                                       QWidget* parent)
    : QDialog(parent), folder_(std::move(diagramFolder)) {
  setObjectName("FbPlayDiagrams");
  setWindowTitle("Tolvane Play Diagrams");
  auto* layout = new QVBoxLayout(this);
  name_ = new QLabel(this);
  name_->setObjectName("PlayNameLabel");
  QFont bold = name_->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 3);
  name_->setFont(bold);
  layout->addWidget(name_);
  auto* middle = new QHBoxLayout;
  picture_ = new QLabel(this);
  picture_->setObjectName("PlayImage");
  picture_->setFixedSize(320, 240);
  // The pixmap is stretched to the fixed 320 by 240, so a picture of other proportions is
  // distorted rather than cropped.
  picture_->setScaledContents(true);
  middle->addWidget(picture_);
  description_ = new QLabel(this);
  description_->setObjectName("PlayDescription");
  description_->setWordWrap(true);
  description_->setMinimumWidth(260);
  description_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  middle->addWidget(description_, 1);
  layout->addLayout(middle);
  auto* buttons = new QHBoxLayout;
  number_ = new QLabel(this);
  number_->setObjectName("PlayNumberLabel");
  auto* previous = new QPushButton("Previous", this);
  previous->setObjectName("Command2");
  auto* next = new QPushButton("Next", this);
  next->setObjectName("Command1");
  auto* exit = new QPushButton("Exit", this);
  exit->setObjectName("HiddenCancelCommand");
  // Buttons in a dialog are auto-default, and Enter would otherwise press one of them.
  for (QPushButton* b : {previous, next, exit}) b->setAutoDefault(false);
  buttons->addWidget(number_);
  buttons->addStretch();
  buttons->addWidget(previous);
  buttons->addWidget(next);
  buttons->addWidget(exit);
  layout->addLayout(buttons);
  connect(next, &QPushButton::clicked, this, &PlayDiagramsDialog::ShowNext);
  connect(previous, &QPushButton::clicked, this, &PlayDiagramsDialog::ShowPrevious);
  connect(exit, &QPushButton::clicked, this, &QDialog::accept);

  // A caption without a diagram leaves the index alone. On the first showing that is 0, which
  // ShowPlayInfo raises to 1.
  if (const auto play = PlayDiagramForCaption(selectedCaption)) DiagramIndex() = *play;
  ShowPlayInfo();
}

// In range whenever a caller can ask, as the constructor and each paging step end in ShowPlayInfo.
int PlayDiagramsDialog::Shown() const { return DiagramIndex(); }

void PlayDiagramsDialog::ShowNext() {
  // What follows the last play is decided by NextPlayDiagram; its result is still clamped before
  // use.
  DiagramIndex() = NextPlayDiagram(DiagramIndex());
  ShowPlayInfo();
}

void PlayDiagramsDialog::ShowPrevious() {
  DiagramIndex() = PreviousPlayDiagram(DiagramIndex());
  ShowPlayInfo();
}

void PlayDiagramsDialog::ShowPlayInfo() {
  // Being a reference, the clamped value is written back, so the next paging step starts from the
  // play really shown.
  int& index = DiagramIndex();
  index = std::clamp(index, 1, kPlayDiagramCount);
  const PlayDiagram& play = PlayDiagramAt(index);
  number_->setText(QString::fromStdString(PlayDiagramNumberText(index)));
  // The length is passed along because these texts are given as data and size, not as
  // null-terminated strings.
  name_->setText(QString::fromUtf8(play.name.data(), static_cast<qsizetype>(play.name.size())));
  description_->setText(QString::fromUtf8(play.description.data(), static_cast<qsizetype>(play.description.size())));
  // A missing picture hides the picture and keeps the texts.
  if (const auto picture = LoadDialogPicture(folder_, play.picture, {})) {
    picture_->setPixmap(*picture);
    picture_->show();
  } else {
    // Drops the previous play's diagram, which the label would otherwise keep while hidden.
    picture_->clear();
    picture_->hide();
  }
}

}  // namespace fb
