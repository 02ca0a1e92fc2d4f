#pragma once
// The About box: edition, version and the maker's notice. Its two labels
// live in `AboutLabels`, which other parts read without showing the box.

#include <QDialog>

#include "app/ui/WebLinks.h"
#include "platform/Prompt.h"
#include "store/VersionLabel.h"

class QLabel;

namespace fb {

class FBabout final : public QDialog {
  Q_OBJECT

 public:
  FBabout(AboutLabels& labels, BuildDate buildDate, UrlOpener& opener, Prompt& prompt, QWidget* parent = nullptr);
  FBabout(const FBabout&) = delete;
  FBabout& operator=(const FBabout&) = delete;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  AboutLabels& labels_;
  BuildDate buildDate_;
  UrlOpener& opener_;
  Prompt& prompt_;

  QLabel* editionLabel_;
  QLabel* currentFileLabel_;
  QLabel* noticeLabel_;
};

}  // namespace fb
