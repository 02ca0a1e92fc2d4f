#pragma once
// `FBREPORTVALID`: the user picks the divisions a league report covers. "&Ok"
// derives the team slots; the close box leaves them as they were.

#include <QDialog>

#include "reports/output/Report.h"
#include "store/TeamList.h"

class QListWidget;

namespace fb {

class FBREPORTVALID final : public QDialog {
  Q_OBJECT

 public:
  FBREPORTVALID(ReportState& reports, const DivisionNameTable& names, QWidget* parent = nullptr);
  FBREPORTVALID(const FBREPORTVALID&) = delete;
  FBREPORTVALID& operator=(const FBREPORTVALID&) = delete;

  QListWidget* List1() const { return list_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillList();
  void Toggle(int row);

  ReportState& reports_;
  const DivisionNameTable& names_;
  QListWidget* list_ = nullptr;
};

}  // namespace fb
