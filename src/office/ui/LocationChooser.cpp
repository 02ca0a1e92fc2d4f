/*
 * Lets the user pick one team slot out of a division and hands it to a callback supplied by the
 * caller. Choosing a division refills the list, and a double click or the command button turns the
 * current row back into a slot for that callback. The last division shown is held in a file-level
 * variable rather than in the window, so it outlasts each window and the next one starts from it.
 */
#include "office/ui/LocationChooser.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "office/TeamSlots.h"
#include "platform/ui/FixedPitchFont.h"
#include "postgame/FixedColumnText.h"
#include "store/TeamList.h"

namespace fb {

namespace {

// The division listed last; the window opens on it again.
int rememberedDivision = 1;

QString LocationChooserToQ(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

LocationChooser::LocationChooser(const League& league, Prompt& prompt, const std::string& caption,
                                 const std::string& command, Work work, QWidget* parent)
    : QDialog(parent), league_(league), prompt_(prompt), work_(std::move(work)) {
  setWindowTitle(LocationChooserToQ(caption));
  setModal(true);
  captionLabel_ = new QLabel(LocationChooserToQ(caption), this);
  divisionList_ = new QComboBox(this);
  // Divisions count from 1 and combo rows from 0, so division n stands at row n - 1: division 5 is
  // row 4. The signals are connected only after this loop, because adding the first item already
  // changes the current row.
  for (int n = 1; n <= kDivisionCount; ++n)
    divisionList_->addItem(LocationChooserToQ(LeadingBlankNumber(n) + " " + league.teams.DivisionNames[n]));
  locationList_ = new QListWidget(this);
  locationList_->setFont(FixedPitchFont());
  command_ = new QPushButton(LocationChooserToQ(command), this);
  auto* cancel = new QPushButton(tr("&Cancel"), this);

  auto* form = new QGridLayout;
  form->addWidget(new QLabel(tr("Divison"), this), 0, 0);
  form->addWidget(divisionList_, 0, 1);
  form->addWidget(new QLabel(tr("New Location"), this), 1, 0, Qt::AlignTop);
  form->addWidget(locationList_, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(command_);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(captionLabel_);
  layout->addLayout(form);
  layout->addLayout(buttons);

  connect(divisionList_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0) ChooseDivision(index + 1);
  });
  connect(locationList_, &QListWidget::itemDoubleClicked, this, [this] { RunCommand(); });
  connect(command_, &QPushButton::clicked, this, [this] { RunCommand(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  ChooseDivision(rememberedDivision < 1 ? 1 : rememberedDivision);
}

void LocationChooser::ChooseDivision(int division) {
  if (division < 1 || division > kDivisionCount) return;
  rememberedDivision = division;
  if (divisionList_->currentIndex() != division - 1) {
    // The row change made here would come back through currentIndexChanged and run this method a
    // second time, so the signal is held back and the list is filled once, below.
    const QSignalBlocker quiet(divisionList_);
    divisionList_->setCurrentIndex(division - 1);
  }
  DisplayDivision();
}

int LocationChooser::Division() const { return divisionList_->currentIndex() + 1; }

void LocationChooser::DisplayDivision() {
  locationList_->clear();
  for (const int slot : DivisionSlots(Division())) {
    std::string city = league_.teams.TeamCities[slot].substr(0, CityRecord::kLength);
    city.resize(CityRecord::kLength, ' ');
    locationList_->addItem(LocationChooserToQ(LeadingBlankNumber(slot) + " " + city));
  }
}

// Maps the row back by asking DivisionSlots again, so it relies on DisplayDivision having listed
// the same slots in the same order. Slot 0 is kept free to mean no pick.
int LocationChooser::PickedSlot() const {
  const int row = locationList_->currentRow();
  const std::vector<int> slots = DivisionSlots(Division());
  if (row < 0 || static_cast<std::size_t>(row) >= slots.size()) return 0;
  return slots[static_cast<std::size_t>(row)];
}

void LocationChooser::RunCommand() {
  const int slot = PickedSlot();
  if (slot == 0) {
    prompt_.Inform("You must select a location.", "You must select a location.");
    return;
  }
  if (work_(slot)) accept();
}

}  // namespace fb
