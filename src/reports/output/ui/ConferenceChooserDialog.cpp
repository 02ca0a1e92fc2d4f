/*
 * Lets the user switch divisions on and off for league reports. Clicks, Space and the two select
 * buttons change the shared report state at once, and FillList then writes the list anew from that
 * state, so the list holds no choice of its own. The Ok button derives the chosen teams from the
 * divisions as its last step; closing in another way skips that step but does not undo the
 * switches.
 */
#include "reports/output/ui/ConferenceChooserDialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Cp1252.h"
#include "platform/ui/FixedPitchFont.h"
#include "reports/output/ConferenceChooser.h"

namespace fb {

FBREPORTVALID::FBREPORTVALID(ReportState& reports, const DivisionNameTable& names, QWidget* parent)
    : QDialog(parent), reports_(reports), names_(names) {
  setWindowTitle("Choose conferences for this report,");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Select divisions/conferences to be included in league reports.", this));
  list_ = new QListWidget(this);
  list_->setFont(FixedPitchFont());
  list_->installEventFilter(this);
  layout->addWidget(list_);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton("&Ok", this);
  auto* all = new QPushButton("Select &All", this);
  auto* none = new QPushButton("&Unselect All", this);
  // With no automatic default button, Enter in the list cannot press one by accident.
  ok->setAutoDefault(false);
  all->setAutoDefault(false);
  none->setAutoDefault(false);
  buttons->addWidget(ok);
  buttons->addWidget(all);
  buttons->addWidget(none);
  layout->addLayout(buttons);

  // The row number is the division's index, so the list must keep the order of DivisionChoiceItems
  // and must not be sorted.
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { Toggle(list_->row(item)); });
  connect(all, &QPushButton::clicked, this, [this] {
    ChooseAllDivisions(reports_, true);
    FillList();
  });
  connect(none, &QPushButton::clicked, this, [this] {
    ChooseAllDivisions(reports_, false);
    FillList();
  });
  connect(ok, &QPushButton::clicked, this, [this] {
    // The teams have to be derived before accept(), so that whoever ran the dialog finds them
    // ready.
    DeriveChosenTeams(reports_);
    accept();
  });
  FillList();
}

// The items are rewritten in place: a click's item must outlive its signal.
void FBREPORTVALID::FillList() {
  const auto items = DivisionChoiceItems(reports_, names_);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const QString text = QString::fromStdString(Cp1252ToUtf8(items[i]));
    // The first call adds the rows, later calls find them and change only their text. Surplus rows
    // would stay, as none is removed.
    if (static_cast<int>(i) < list_->count()) {
      list_->item(static_cast<int>(i))->setText(text);
    } else {
      list_->addItem(text);
    }
  }
  // A current row is needed for Space to work before the first click.
  if (list_->currentRow() < 0) list_->setCurrentRow(0);
}

void FBREPORTVALID::Toggle(int row) {
  ToggleDivision(reports_, row);
  FillList();
}

// Space toggles the current division as a click does.
bool FBREPORTVALID::eventFilter(QObject* watched, QEvent* event) {
  // The filter sees the key before the list does. Returning true keeps the list from handling
  // Space a second time.
  if (watched == list_ && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space &&
      list_->currentRow() >= 0) {
    Toggle(list_->currentRow());
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace fb
