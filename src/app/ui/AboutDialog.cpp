/*
 * Builds a modal-style box of picture buttons, labels and a notice, and sends clicks on the
 * pictures to web pages. The constructor lays everything out once from the label texts held
 * outside the dialog. Each time the program shows the box, those texts are activated for the build
 * date and the current file label is read again. The labels, the opener and the prompt are held by
 * reference, so they must outlive the dialog.
 */
#include "app/ui/AboutDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace fb {

namespace {

// The escape is stored in the compiler's execution character set, which has to be UTF-8 because
// the constructor decodes the text with fromUtf8.
constexpr char kLegalNotice[] =
    "Tolvane Football \u00a9 Brellin. All rights reserved. This program is protected by copyright law; "
    "copying or distributing it without permission is prohibited.";

// The length is passed along, so the text need not end in a null character.
QString ToQt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

FBabout::FBabout(AboutLabels& labels, BuildDate buildDate, UrlOpener& opener, Prompt& prompt, QWidget* parent)
    : QDialog(parent),
      labels_(labels),
      buildDate_(buildDate),
      opener_(opener),
      prompt_(prompt),
      editionLabel_(new QLabel(this)),
      currentFileLabel_(new QLabel(this)),
      noticeLabel_(new QLabel(this)) {
  setWindowTitle(QStringLiteral("Tolvane"));
  // With no parent the dialog keeps the application's default icon; with one it takes the icon of
  // the parent's top-level window, even if the parent is a child widget.
  if (parent) setWindowIcon(parent->window()->windowIcon());

  editionLabel_->setObjectName(QStringLiteral("EditionLabel"));
  currentFileLabel_->setObjectName(QStringLiteral("CurrentFileLabel"));
  noticeLabel_->setObjectName(QStringLiteral("noticeLabel"));
  editionLabel_->setText(ToQt(labels_.EditionLabel));
  currentFileLabel_->setText(ToQt(labels_.CurrentFileLabel));
  // The notice never changes, and setting it before the first layout keeps
  // the wrapped text from being cut off.
  noticeLabel_->setText(QString::fromUtf8(kLegalNotice));
  noticeLabel_->setWordWrap(true);

  auto* productPicture = new QToolButton(this);
  auto* makerPicture = new QToolButton(this);
  auto* socialPicture = new QToolButton(this);
  productPicture->setObjectName(QStringLiteral("productPicture"));
  makerPicture->setObjectName(QStringLiteral("makerPicture"));
  socialPicture->setObjectName(QStringLiteral("socialPicture"));
  productPicture->setText(QStringLiteral("Tolvane"));
  makerPicture->setText(QStringLiteral("Brellin"));
  socialPicture->setText(QStringLiteral("Follow Us"));
  for (QToolButton* picture : {productPicture, makerPicture, socialPicture}) {
    picture->setAutoRaise(true);
    picture->setCursor(Qt::PointingHandCursor);
  }

  const std::string_view home = WebLinkFor(WebLink::MakerHomePicture).address;
  auto* siteLabel = new QLabel(QStringLiteral("For game and season information visit ") + ToQt(home), this);
  auto* ok = new QPushButton(QStringLiteral("Ok"), this);
  ok->setDefault(true);

  auto* pictures = new QHBoxLayout;
  pictures->addWidget(productPicture);
  pictures->addWidget(makerPicture);
  pictures->addWidget(socialPicture);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(pictures);
  layout->addWidget(editionLabel_);
  layout->addWidget(currentFileLabel_);
  layout->addWidget(noticeLabel_);
  layout->addWidget(siteLabel);
  layout->addWidget(ok, 0, Qt::AlignRight);

  // Each click handler keeps its own copy of this small function, which outlives the constructor;
  // it reaches the opener and prompt through the dialog.
  const auto open = [this](WebLink link) { OpenWebLink(link, opener_, prompt_); };
  connect(productPicture, &QToolButton::clicked, this, [open] { open(WebLink::MakerHomePicture); });
  connect(makerPicture, &QToolButton::clicked, this, [open] { open(WebLink::MakerHomePicture); });
  connect(socialPicture, &QToolButton::clicked, this, [open] { open(WebLink::MakerSocialMedia); });
  connect(ok, &QPushButton::clicked, this, &FBabout::accept);
}

void FBabout::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous event comes from the window system, for example when a minimised window is
  // restored, and does not count as a new showing.
  if (event->spontaneous()) return;
  labels_.Activate(buildDate_);
  // The constructor copied this text before the activation above, so the label must be filled
  // again to show what the activation left there.
  currentFileLabel_->setText(ToQt(labels_.CurrentFileLabel));
}

}  // namespace fb
