/*
 * Builds a dialog that edits the flex formation choices and rotation flags of a game plan in
 * place. The constructor fills each control from the plan first and connects it afterwards, and
 * from then on each user choice is written straight back through a reference. List positions and
 * formation numbers differ by the first formation offered, so the same constant has to be used in
 * filling, selecting and storing. The plan must outlive the dialog.
 */
#include "rosterscreen/ui/FlexLineupsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/Cp1252.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"

namespace fb {

namespace {

// The lists offer offensive formations 3 to 12 and defensive 1 to 15.
constexpr int kFirstFlexOffense = 3;
// Both ends are included, so the offensive list has ten entries, at indexes 0 to 9.
constexpr int kLastFlexOffense = 12;
constexpr int kFirstFlexDefense = 1;
constexpr int kLastFlexDefense = 15;

// The leading blank sets the name off from the edge of the list; the length is passed because a
// string_view need not end in a null.
QString Name(std::string_view name) {
  return QString::fromUtf8(" ") + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// Entry i stands for formation first + i, which the selection and the store in the constructor
// rely on. The parent owns the list and deletes it.
QComboBox* List(QWidget* parent, const QString& name, int first, int last, bool offense) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  for (int f = first; f <= last; ++f)
    list->addItem(Name(offense ? kFormationTables.offenseFormationNames[static_cast<std::size_t>(f)]
                               : kFormationTables.defenseFormationNames[static_cast<std::size_t>(f)]));
  return list;
}

}  // namespace

FlexLineupsDialog::FlexLineupsDialog(TeamGamePlan& plan, const std::string& city, QWidget* parent)
    : QDialog(parent), plan_(plan) {
  setObjectName("FbFlexLineups");
  setWindowTitle("Define Flex Lineup Formations For " +
                 QString::fromStdString(Cp1252ToUtf8(std::string(TrimBlanks(city)))));
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel("Select Preferences For Flexible Formations.", this), 0, 0, 1, 3);
  layout->addWidget(new QLabel(" Offensive Formations (1,2) ", this), 1, 1);
  layout->addWidget(new QLabel(" Defensive Formations (1,2) ", this), 1, 2);
  // The flex formations are numbered from 1, so element 0 of the plan's arrays is not touched. Row
  // k + 1 puts the lists in rows 2 and 3, between the headings and the check boxes.
  for (int k = 1; k <= 2; ++k) {
    layout->addWidget(new QLabel(QStringLiteral("#%1").arg(k), this), k + 1, 0);
    QComboBox* offense = List(this, QStringLiteral("OffenseList%1").arg(k), kFirstFlexOffense, kLastFlexOffense, true);
    QComboBox* defense = List(this, QStringLiteral("DefenseList%1").arg(k), kFirstFlexDefense, kLastFlexDefense, false);
    // These references name elements of the plan itself, so the handlers that capture them stay
    // valid after this pass of the loop ends.
    auto& storedOffense = plan_.FlexOffenseFormation[static_cast<std::size_t>(k)];
    auto& storedDefense = plan_.FlexDefenseFormation[static_cast<std::size_t>(k)];
    // A stored formation the lists do not offer (offence 13, defence 16)
    // selects no entry until one is picked.
    offense->setCurrentIndex(storedOffense >= kFirstFlexOffense && storedOffense <= kLastFlexOffense
                                 ? storedOffense - kFirstFlexOffense
                                 : -1);
    // A stored 4 selects index 3, while a stored 16 gives -1 and leaves the list blank.
    defense->setCurrentIndex(storedDefense >= kFirstFlexDefense && storedDefense <= kLastFlexDefense
                                 ? storedDefense - kFirstFlexDefense
                                 : -1);
    // The activated signal comes only from a user's pick, not from setCurrentIndex, so opening the
    // dialog never overwrites a stored formation that is not on offer. Picking index 2 stores
    // formation 5.
    connect(offense, &QComboBox::activated, this,
            [&storedOffense](int index) { storedOffense = static_cast<std::uint8_t>(index + kFirstFlexOffense); });
    connect(defense, &QComboBox::activated, this,
            [&storedDefense](int index) { storedDefense = static_cast<std::uint8_t>(index + kFirstFlexDefense); });
    layout->addWidget(offense, k + 1, 1);
    layout->addWidget(defense, k + 1, 2);
  }
  auto* rotateOffense = new QCheckBox(
      "Rotate Flex Offenses on 1st down when the game plan calls for a flex offense (1,2).", this);
  rotateOffense->setObjectName("RotateFlexOffensesCheck");
  // Set before the toggled signal is connected, so showing the stored flag does not write it back.
  // Any nonzero value shows as checked; a toggle stores exactly 1 or 0.
  rotateOffense->setChecked(plan_.RotateFlexOffenses != 0);
  auto* rotateDefense = new QCheckBox(
      "Rotate Flex Defenses on 1st down when the game plan calls for a flex defense (1 or 2). ", this);
  rotateDefense->setObjectName("RotateFlexDefenseCheck");
  rotateDefense->setChecked(plan_.RotateFlexDefenses != 0);
  connect(rotateOffense, &QCheckBox::toggled, this,
          [this](bool on) { plan_.RotateFlexOffenses = static_cast<std::uint8_t>(on ? 1 : 0); });
  connect(rotateDefense, &QCheckBox::toggled, this,
          [this](bool on) { plan_.RotateFlexDefenses = static_cast<std::uint8_t>(on ? 1 : 0); });
  layout->addWidget(rotateOffense, 4, 0, 1, 3);
  layout->addWidget(rotateDefense, 5, 0, 1, 3);
  layout->addWidget(new QLabel("Note: When the ROTATE option is selected FLEX formations will be rotated at the "
                               "start of each possesion.",
                               this),
                    6, 0, 1, 3);
  layout->addWidget(
      new QLabel("Important Note: After changing flex lineups check for possible out-of-position players.", this), 7,
      0, 1, 3);
  auto* done = new QPushButton("Done", this);
  done->setObjectName("DoneCommand");
  connect(done, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(done, 8, 2, Qt::AlignRight);
}

}  // namespace fb
