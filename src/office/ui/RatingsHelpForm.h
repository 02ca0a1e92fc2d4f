#pragma once
// The glossary of the player ratings, one line each. The player card opens
// it from its " ? " label.

#include <QDialog>

namespace fb {

class FbRatingsHelpForm final : public QDialog {
  Q_OBJECT

 public:
  explicit FbRatingsHelpForm(QWidget* parent = nullptr);
  FbRatingsHelpForm(const FbRatingsHelpForm&) = delete;
  FbRatingsHelpForm& operator=(const FbRatingsHelpForm&) = delete;
};

}  // namespace fb
