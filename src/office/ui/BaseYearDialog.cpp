/*
 * Lists the allowed base years and writes the double-clicked one straight into the loaded side,
 * then closes as accepted. Cancel closes it with the side untouched.
 */
#include "office/ui/BaseYearDialog.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "roster/PlayerEntry.h"

namespace fb {

FBPLAYERBASEYEAR::FBPLAYERBASEYEAR(PlaySide& side, int slot, QWidget* parent)
    : QDialog(parent), side_(side), slot_(slot) {
  setObjectName(QStringLiteral("FBPLAYERBASEYEAR"));
  setWindowTitle(QStringLiteral("Select Base Year For Player"));
  if (parent) setWindowIcon(parent->window()->windowIcon());

  yearList_ = new QListWidget(this);
  yearList_->setObjectName(QStringLiteral("YearList"));
  // One row per year in unbroken rising order: ChooseYear works the year out from the row number,
  // so sorting or skipping rows would set wrong years.
  for (int year = kFirstBaseYear; year <= kLastBaseYear; ++year) yearList_->addItem(QString::number(year));
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("Command1"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Double-click year to modify player's base year."), this));
  layout->addWidget(yearList_);
  layout->addWidget(cancel);

  connect(yearList_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { ChooseYear(yearList_->row(item)); });
  connect(cancel, &QPushButton::clicked, this, &FBPLAYERBASEYEAR::reject);
}

void FBPLAYERBASEYEAR::ChooseYear(int row) {
  // QListWidget::row gives -1 for an item it does not hold.
  if (row < 0) return;
  // Row 0 is kFirstBaseYear, row 3 is three years later.
  SetPlayerBaseYear(side_, slot_, kFirstBaseYear + row);
  accept();
}

}  // namespace fb
