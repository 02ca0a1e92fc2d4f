/*
 * Builds the dialog in which season folders and data options are picked, hands them to
 * AddDataToEncyclopedia and shows its progress. The constructor makes the controls and lists the
 * folders; each opening then refreshes the encyclopedia's name and the years already present, but
 * not the picks. A finished run shows the new years and closes the dialog with accept, while any
 * other outcome leaves it open with the picks in place. The program state, rules and prompt are
 * held by reference and must outlive the dialog.
 */
#include "history/ui/AddDataForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "history/AddData.h"
#include "history/EncyclopediaFiles.h"
#include "platform/Cp1252.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

QString ToQ(std::string_view cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

// `CurrentEncyclopedia` counts from 1 and `EncName` from 0, so encyclopedia 1 reads `EncName[0]`.
// A number outside 1 to kEncyclopediaCount gives an empty name instead of reading past the array.
std::string CurrentName(const ProgramSetupRecord& record) {
  const int current = record.CurrentEncyclopedia;
  if (current < 1 || current > kEncyclopediaCount) return {};
  return std::string(TrimBlanks(record.EncName[static_cast<std::size_t>(current - 1)]));
}

}  // namespace

ADDENCYCLOPEDIA::ADDENCYCLOPEDIA(ProgramState& state, const LeagueRulesRecord& rules, Prompt& prompt, QWidget* parent)
    : QDialog(parent), state_(state), rules_(rules), prompt_(prompt) {
  setObjectName(QStringLiteral("ADDENCYCLOPEDIA"));
  if (parent) setWindowIcon(parent->window()->windowIcon());

  folderLabel_ = new QLabel(this);
  folderLabel_->setObjectName(QStringLiteral("Dir1"));
  folderList_ = new QListWidget(this);
  folderList_->setObjectName(QStringLiteral("FolderList"));
  // In this mode a click switches one folder on or off and leaves the others as they are.
  folderList_->setSelectionMode(QAbstractItemView::MultiSelection);
  auto* selectAll = new QPushButton(QStringLiteral("Select All Seasons"), this);
  selectAll->setObjectName(QStringLiteral("SelectAllSeasonsCommand"));
  auto* deselect = new QPushButton(QStringLiteral("Deselect All Seasons"), this);
  deselect->setObjectName(QStringLiteral("DeSelectCommand"));

  auto* options = new QGroupBox(QStringLiteral("Data Options"), this);
  options->setObjectName(QStringLiteral("Frame1"));
  playerDataCheck_ = new QCheckBox(QStringLiteral("Add Player Data"), options);
  playerDataCheck_->setObjectName(QStringLiteral("PlayerDataCheck"));
  playerDataCheck_->setChecked(true);
  teamDataCheck_ = new QCheckBox(QStringLiteral("Add Team Data"), options);
  teamDataCheck_->setObjectName(QStringLiteral("TeamDataCheck"));
  teamDataCheck_->setChecked(true);
  // The one option that starts unchecked, so the encyclopedia is emptied first only when the user
  // asks for it.
  deleteCurrentCheck_ = new QCheckBox(QStringLiteral("Delete Current Encyclopedia Before Adding Data"), options);
  deleteCurrentCheck_->setObjectName(QStringLiteral("DeleteCurrentEncyCheck"));
  auto* optionsLayout = new QVBoxLayout(options);
  optionsLayout->addWidget(playerDataCheck_);
  optionsLayout->addWidget(teamDataCheck_);
  optionsLayout->addWidget(deleteCurrentCheck_);

  includedList_ = new QListWidget(this);
  includedList_->setObjectName(QStringLiteral("IncludedList"));
  currentLabel_ = new QLabel(this);
  currentLabel_->setObjectName(QStringLiteral("CurrentEncyclopediaLabel"));
  instructionLabel_ = new QLabel(this);
  instructionLabel_->setObjectName(QStringLiteral("Label1"));
  instructionLabel_->setWordWrap(true);
  auto* add = new QPushButton(QStringLiteral("&Add Data"), this);
  add->setObjectName(QStringLiteral("AddDataCommand"));
  auto* ok = new QPushButton(QStringLiteral("Ok"), this);
  ok->setObjectName(QStringLiteral("Command2"));

  auto* layout = new QGridLayout(this);
  layout->addWidget(instructionLabel_, 0, 0, 1, 2);
  layout->addWidget(currentLabel_, 1, 0, 1, 2);
  layout->addWidget(folderLabel_, 2, 0);
  layout->addWidget(folderList_, 3, 0, 3, 1);
  auto* selection = new QHBoxLayout;
  selection->addWidget(selectAll);
  selection->addWidget(deselect);
  layout->addLayout(selection, 6, 0);
  layout->addWidget(options, 2, 1, 2, 1);
  layout->addWidget(new QLabel(QStringLiteral("Years Already Present In Encyclopedia:"), this), 4, 1);
  layout->addWidget(includedList_, 5, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(add);
  buttons->addWidget(ok);
  layout->addLayout(buttons, 7, 0, 1, 2);
  layout->setRowStretch(5, 1);

  connect(selectAll, &QPushButton::clicked, folderList_, &QListWidget::selectAll);
  connect(deselect, &QPushButton::clicked, folderList_, &QListWidget::clearSelection);
  connect(add, &QPushButton::clicked, this, &ADDENCYCLOPEDIA::AddDataClicked);
  // Ok adds nothing and closes through reject; accept is left to a finished run in AddDataClicked.
  connect(ok, &QPushButton::clicked, this, &QDialog::reject);

  // Takes 85 percent of the free screen height and derives the width from the proportion 7920 to
  // 9915: 1000 free pixels give a window 678 wide and 850 high.
  if (const QScreen* screen = this->screen()) {
    const int height = static_cast<int>(screen->availableGeometry().height() * 0.85);
    resize(static_cast<int>(height * 7920.0 / 9915.0), height);
  }
  // Called here and not in showEvent, because listing the folders again drops the user's
  // selection.
  ListFolders();
}

void ADDENCYCLOPEDIA::ListFolders() {
  folderLabel_->setText(QString::fromStdString(state_.folders.seasons.string()));
  folderList_->clear();
  for (const std::string& name : ListSeasonFolders(state_.folders.seasons))
    folderList_->addItem(QString::fromStdString(name));
  folderList_->clearSelection();
}

void ADDENCYCLOPEDIA::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show event comes from the window system, for instance when a minimized window is
  // restored. Only a show made by the program refreshes the texts and reads the player file again.
  if (event->spontaneous()) return;
  const QString name = ToQ(CurrentName(state_.setup.record));
  setWindowTitle(QStringLiteral("Add Data To '%1'").arg(name));
  currentLabel_->setText(QStringLiteral("Current Encyclopedia: ") + name);
  instructionLabel_->setText(
      QStringLiteral("Select the seasons and data types you would like to add to '%1' and press Add Data.").arg(name));
  FillIncludedList();
}

// The years come from the player file alone. When there are no current files, or reading them
// throws FileError, `years` is still empty, so the list is cleared and does not keep the years of
// an earlier opening.
void ADDENCYCLOPEDIA::FillIncludedList() {
  std::vector<std::string> years;
  if (const auto files = CurrentEncyclopediaFiles(state_.setup.record, state_.DataRootFolder)) {
    try {
      years = IncludedYearsList(BuildSeasonsIncludedList(files->player).years);
    } catch (const FileError& error) {
      prompt_.Inform(error.what(), windowTitle().toStdString());
    }
  }
  ShowIncludedYears(years);
}

void ADDENCYCLOPEDIA::ShowIncludedYears(const std::vector<std::string>& years) {
  includedList_->clear();
  for (const std::string& year : years) includedList_->addItem(QString::fromStdString(year));
}

void ADDENCYCLOPEDIA::AddDataClicked() {
  AddDataChoices choices;
  choices.seasonsFolder = state_.folders.seasons;
  // The folders in the order of the list, whatever order they were picked
  // in.
  for (int row = 0; row < folderList_->count(); ++row)
    if (folderList_->item(row)->isSelected()) choices.folders.push_back(folderList_->item(row)->text().toStdString());
  choices.addPlayerData = playerDataCheck_->isChecked();
  choices.addTeamData = teamDataCheck_->isChecked();
  choices.deleteCurrentFirst = deleteCurrentCheck_->isChecked();

  QProgressDialog progress(this);
  progress.setObjectName(QStringLiteral("AddDataProgress"));
  progress.setWindowTitle(windowTitle());
  // Without a cancel button the dialog offers no way to stop a run halfway.
  progress.setCancelButton(nullptr);
  // Shows the progress at once instead of after Qt's usual delay.
  progress.setMinimumDuration(0);
  progress.setWindowModality(Qt::WindowModal);
  bool busy = false;
  const AddDataProgressFn report = [&](const AddDataProgress& step) {
    // The wait cursor is set at the first report, so a run that ends before any step never changes
    // it. `busy` records that there is one to restore, as each override needs exactly one restore.
    if (!busy) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
      busy = true;
    }
    // One step per team over all folders. The inner minimum of 1 still gives a folder a step when
    // `teamCount` is 0, and the outer one avoids the range 0 to 0, which Qt shows as a busy bar
    // without a value.
    progress.setRange(0, std::max(1, step.folderCount * std::max(1, step.teamCount)));
    progress.setLabelText(QStringLiteral("Season folder %1 of %2").arg(step.folder).arg(step.folderCount));
    // Folders count from 1: team 5 of 28 in folder 2 gives 1 * 28 + 5 = 33.
    progress.setValue((step.folder - 1) * std::max(1, step.teamCount) + step.team);
    // Lets the window repaint during the long call but holds back clicks and keys, so Add Data
    // cannot be pressed again meanwhile.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  EncyclopediaWork work{state_, prompt_};
  const AddDataResult result = AddDataToEncyclopedia(choices, rules_, work, report);
  if (busy) QApplication::restoreOverrideCursor();
  progress.reset();
  // Stands before the test of the outcome, so that the callback also runs when the encyclopedia
  // was emptied but the adding did not finish.
  if (result.emptied && emptied_) emptied_();
  if (result.outcome != MaintenanceOutcome::Done) return;
  ShowIncludedYears(result.includedYears);
  accept();
}

}  // namespace fb
