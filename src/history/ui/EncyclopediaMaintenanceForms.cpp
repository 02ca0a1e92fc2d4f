/*
 * Runs four small windows that gather text from edit boxes and hand it to the maintenance
 * functions together with a shared EncyclopediaWork. That side takes and gives Cp1252 text while
 * the boxes hold QString, so text is converted at each crossing. The year and encyclopedia-name
 * windows close themselves once their work succeeds and stay open otherwise. The player and
 * abbreviation windows stay open after a change, ready for another, until Exit is pressed. Each
 * window keeps only a reference to the work, which must therefore outlive it.
 */
#include "history/ui/EncyclopediaMaintenanceForms.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "platform/Cp1252.h"

namespace fb {

namespace {

QString EncyclopediaMaintenanceFormsToQ(std::string_view cp1252) {
  return QString::fromStdString(Cp1252ToUtf8(cp1252));
}
std::string EncyclopediaMaintenanceFormsFromQ(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

// The parent owns the box and deletes it, so callers keep plain pointers. The object name lets
// findChild and style sheets reach it.
QLineEdit* EncyclopediaMaintenanceFormsNewBox(const QString& object, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(object);
  return box;
}

QPushButton* NewButton(const char* caption, const char* object, QWidget* parent) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setObjectName(QString::fromLatin1(object));
  return button;
}

// The window's two buttons, right-aligned on a row of their own.
QHBoxLayout* ButtonRow(QPushButton* first, QPushButton* second) {
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(first);
  buttons->addWidget(second);
  return buttons;
}

// Without a parent the dialog keeps its default icon. With one, window() climbs to the top-level
// window, since the parent may be a widget inside it.
void TakeIcon(QDialog& dialog, QWidget* parent) {
  if (parent) dialog.setWindowIcon(parent->window()->windowIcon());
}

}  // namespace

FBEncyclopediaDeleteYear::FBEncyclopediaDeleteYear(EncyclopediaWork& work, QWidget* parent)
    : QDialog(parent), work_(work) {
  setObjectName(QStringLiteral("FBEncyclopediaDeleteYear"));
  setWindowTitle(QStringLiteral("Delete Year From Encyclopedia"));
  TakeIcon(*this, parent);
  yearText_ = EncyclopediaMaintenanceFormsNewBox(QStringLiteral("YearText"), this);
  deleteCommand_ = NewButton("Delete", "DeleteCommand", this);
  auto* cancel = NewButton("Cancel", "CancelCommand", this);
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Year To Delete:"), this), 0, 0);
  layout->addWidget(yearText_, 0, 1);
  layout->addWidget(deleteCommand_, 1, 0);
  layout->addWidget(cancel, 1, 1);
  // Rebuilds the button's caption from the year box at each change of its text. The signal does
  // not fire for an untouched box, so the plain "Delete" stands until the first edit.
  connect(yearText_, &QLineEdit::textChanged, this, [this](const QString& text) {
    deleteCommand_->setText(
        EncyclopediaMaintenanceFormsToQ(DeleteYearCaption(EncyclopediaMaintenanceFormsFromQ(text))));
  });
  connect(deleteCommand_, &QPushButton::clicked, this, &FBEncyclopediaDeleteYear::DeleteClicked);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FBEncyclopediaDeleteYear::DeleteClicked() {
  MaintenanceResult result = DeleteYear(EncyclopediaMaintenanceFormsFromQ(yearText_->text()), work_);
  // Any outcome but Done leaves the window open with the year still in its box and seasons_
  // unchanged.
  if (result.outcome != MaintenanceOutcome::Done) return;
  // A deletion that returns no season list still stores an empty one, because Seasons() shows by
  // having a value that a year was deleted.
  seasons_ = result.seasons ? std::move(*result.seasons) : SeasonsIncluded{};
  accept();
}

FbEncEditNames::FbEncEditNames(EncyclopediaWork& work, QWidget* parent) : QDialog(parent), work_(work) {
  setObjectName(QStringLiteral("FbEncEditNames"));
  setWindowTitle(QStringLiteral("Edit Encyclopedia Names"));
  TakeIcon(*this, parent);
  auto* layout = new QGridLayout(this);
  // Encyclopedias count from 1 on the screen and in object names but from 0 in the array and the
  // grid: n = 0 gives label "1", box "EncText1", encText_[0] and row 0.
  for (int n = 0; n < kEncyclopediaCount; ++n) {
    auto* label = new QLabel(QString::number(n + 1), this);
    label->setObjectName(QStringLiteral("EncLabel%1").arg(n + 1));
    encText_[static_cast<std::size_t>(n)] =
        EncyclopediaMaintenanceFormsNewBox(QStringLiteral("EncText%1").arg(n + 1), this);
    layout->addWidget(label, n, 0);
    layout->addWidget(encText_[static_cast<std::size_t>(n)], n, 1);
  }
  auto* save = NewButton("Save", "Command1", this);
  auto* cancel = NewButton("Cancel", "Command2", this);
  // The names fill rows 0 to kEncyclopediaCount - 1, so the buttons take the next row, across both
  // columns.
  layout->addLayout(ButtonRow(save, cancel), kEncyclopediaCount, 0, 1, 2);
  connect(save, &QPushButton::clicked, this, &FbEncEditNames::SaveClicked);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FbEncEditNames::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example when a minimized window is
  // restored. Loading the names again then would wipe out what the user has typed.
  if (event->spontaneous()) return;
  // Read at each showing and not in the constructor, so a window shown again after Cancel drops
  // the abandoned edits and starts from the names now in the setup record.
  oldNames_ = TrimmedEncyclopediaNames(work_.program.setup.record);
  for (std::size_t n = 0; n < encText_.size(); ++n) encText_[n]->setText(EncyclopediaMaintenanceFormsToQ(oldNames_[n]));
}

void FbEncEditNames::SaveClicked() {
  // The two lists go by position: boxes[n] is the text now in the box that was filled from
  // oldNames_[n].
  EncyclopediaNameList boxes{};
  for (std::size_t n = 0; n < encText_.size(); ++n) boxes[n] = EncyclopediaMaintenanceFormsFromQ(encText_[n]->text());
  // A name that cannot be a file name was told; the window stays for
  // another.
  if (SaveEncyclopediaNames(oldNames_, boxes, work_)) accept();
}

FbEditEncyclopediaPlayerNames::FbEditEncyclopediaPlayerNames(EncyclopediaWork& work, QWidget* parent)
    : QDialog(parent), work_(work) {
  setObjectName(QStringLiteral("FbEditEncyclopediaPlayerNames"));
  setWindowTitle(QStringLiteral("Edit Encyclopedia Player Names"));
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Edit Current Encyclopedia Player Names"), this), 0, 0, 1, 3);
  layout->addWidget(new QLabel(QStringLiteral("First Name"), this), 1, 1);
  layout->addWidget(new QLabel(QStringLiteral("Last Name"), this), 1, 2);
  // Pass 0 builds the current name on grid row 2 and pass 1 the new name on row 3, below the title
  // and the column headings. Object names count from 0 here, so "FirstNameText1" is the new first
  // name.
  for (int i = 0; i < 2; ++i) {
    firstNameText_[static_cast<std::size_t>(i)] =
        EncyclopediaMaintenanceFormsNewBox(QStringLiteral("FirstNameText%1").arg(i), this);
    lastNameText_[static_cast<std::size_t>(i)] =
        EncyclopediaMaintenanceFormsNewBox(QStringLiteral("LastNameText%1").arg(i), this);
    layout->addWidget(new QLabel(i == 0 ? QStringLiteral("Current") : QStringLiteral("New"), this), 2 + i, 0);
    layout->addWidget(firstNameText_[static_cast<std::size_t>(i)], 2 + i, 1);
    layout->addWidget(lastNameText_[static_cast<std::size_t>(i)], 2 + i, 2);
  }
  auto* edit = NewButton("Make Changes", "EditCommand", this);
  auto* exit = NewButton("Exit", "Command1", this);
  layout->addLayout(ButtonRow(edit, exit), 4, 0, 1, 3);
  // The new name starts as a copy of the current one.
  connect(firstNameText_[0], &QLineEdit::textChanged, this,
          [this](const QString& text) { firstNameText_[1]->setText(text.trimmed()); });
  // Each edit of the current name overwrites the new one, so the current name has to be entered
  // first: changing it later discards a new name already typed. The copy is trimmed, so " Smith "
  // arrives as "Smith".
  connect(lastNameText_[0], &QLineEdit::textChanged, this,
          [this](const QString& text) { lastNameText_[1]->setText(text.trimmed()); });
  connect(edit, &QPushButton::clicked, this, &FbEditEncyclopediaPlayerNames::EditClicked);
  // Exit accepts because there is nothing left to confirm: each change is carried out when "Make
  // Changes" is pressed, and leaving does not undo it.
  connect(exit, &QPushButton::clicked, this, &QDialog::accept);
}

void FbEditEncyclopediaPlayerNames::EditClicked() {
  // The boxes are filled by position: current first name, current last name, new first name, new
  // last name. All four are strings, so a swapped pair would still compile and rename the wrong
  // way.
  const PlayerRenameBoxes boxes{EncyclopediaMaintenanceFormsFromQ(firstNameText_[0]->text()),
                                EncyclopediaMaintenanceFormsFromQ(lastNameText_[0]->text()),
                                EncyclopediaMaintenanceFormsFromQ(firstNameText_[1]->text()),
                                EncyclopediaMaintenanceFormsFromQ(lastNameText_[1]->text())};
  // The window is not closed and the boxes keep their text, so another rename can follow at once.
  RenameEncyclopediaPlayer(boxes, work_);
}

FbEditEncyclopediaTeamAbbreviations::FbEditEncyclopediaTeamAbbreviations(EncyclopediaWork& work, QWidget* parent)
    : QDialog(parent), work_(work) {
  setObjectName(QStringLiteral("FbEditEncyclopediaTeamAbbreviations"));
  setWindowTitle(QStringLiteral("Edit Encyclopedia Team Abbreviations"));
  TakeIcon(*this, parent);
  oldText_ = EncyclopediaMaintenanceFormsNewBox(QStringLiteral("OldText"), this);
  newText_ = EncyclopediaMaintenanceFormsNewBox(QStringLiteral("NewText"), this);
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Edit Current Encyclopedia Team Abbreviations"), this), 0, 0, 1, 2);
  layout->addWidget(new QLabel(QStringLiteral("Current Abbreviation"), this), 1, 0);
  layout->addWidget(oldText_, 1, 1);
  layout->addWidget(new QLabel(QStringLiteral("Change To"), this), 2, 0);
  layout->addWidget(newText_, 2, 1);
  auto* edit = NewButton("Make Changes", "EditCommand", this);
  auto* exit = NewButton("Exit", "Command1", this);
  layout->addLayout(ButtonRow(edit, exit), 3, 0, 1, 2);
  connect(edit, &QPushButton::clicked, this, &FbEditEncyclopediaTeamAbbreviations::EditClicked);
  connect(exit, &QPushButton::clicked, this, &QDialog::accept);
}

void FbEditEncyclopediaTeamAbbreviations::EditClicked() {
  // The trimmed text is put back in the box, so the user sees exactly the abbreviation that is
  // passed on: " DAL " becomes "DAL". The new abbreviation is passed as typed.
  oldText_->setText(oldText_->text().trimmed());
  ReletterEncyclopediaAbbreviation(EncyclopediaMaintenanceFormsFromQ(oldText_->text()),
                                   EncyclopediaMaintenanceFormsFromQ(newText_->text()), work_);
}

}  // namespace fb
