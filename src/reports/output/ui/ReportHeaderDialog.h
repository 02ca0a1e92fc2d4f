#pragma once
// `FBREPORTHEADER`: the header and footer lines that printed, saved and HTML
// copies of reports carry. The boxes open empty every time, so the texts
// already set are replaced, never edited.

#include <QDialog>

class QLineEdit;

namespace fb {

struct ReportState;

class FBREPORTHEADER final : public QDialog {
  Q_OBJECT

 public:
  explicit FBREPORTHEADER(ReportState& reports, QWidget* parent = nullptr);
  FBREPORTHEADER(const FBREPORTHEADER&) = delete;
  FBREPORTHEADER& operator=(const FBREPORTHEADER&) = delete;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Ok();
  void Cancel();

  ReportState& reports_;
  QLineEdit* HeaderText;
  QLineEdit* FooterText;
};

}  // namespace fb
