/*
 * Offers the league-wide resets, roster, draft and photo tasks as check boxes, grouped under one
 * button each. The boxes are found by name through checks_, which the constructor fills by way of
 * AddCheck. A button's handler copies the state of its group into a choice and gives it to
 * RunTask, which shows the hourglass, calls the core and closes the window if the task ran.
 * Deleting the playoff folder works apart from this: it acts at once and leaves the window open.
 * Opening the window clears the task boxes again through Activate.
 */
#include "office/ui/LeagueToolsForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <array>

#include "office/LeagueToolsBatch.h"

namespace fb {

namespace {

// The task boxes every activation clears; "Delete Teams" and the photo-name
// boxes keep their state between uses.
constexpr std::array<const char*, 14> kClearedChecks{"RESETCheck",
                                                     "RECORDSCheck",
                                                     "AllTimeRecordsCheck",
                                                     "DeleteAllInjuriesCheck",
                                                     "SALARYCheck",
                                                     "ACTIVECheck",
                                                     "USAGECheck",
                                                     "ClearDepthCheck",
                                                     "DepthChartsCheck",
                                                     "ClearLineupsCheck",
                                                     "AUTOFILLCheck",
                                                     "DEFAULTCOACHCheck",
                                                     "AssignGenericTeamLogoCheck",
                                                     "RELEASEPLAYERSCheck"};

// The object name identifies the button in the widget tree, while the caption is what the user
// sees; an ampersand in the caption marks the shortcut letter.
QPushButton* AddButton(const char* name, const char* caption, QWidget* parent) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

// The hourglass while a tool runs.
class BusyPointer {
 public:
  // Set and restore are tied to the object's lifetime, so the pointer comes back on every way out
  // of the scope, an exception included. Copying is barred because a copy would restore a second
  // time and take another cursor off the stack.
  BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyPointer() { QApplication::restoreOverrideCursor(); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;
};

}  // namespace

// Builds the four groups and their buttons but sets no state that depends on the league; that
// waits for Activate. Handlers look the boxes up by the names given here, so a renamed box must be
// renamed there too.
FBLEAGUETOOLS::FBLEAGUETOOLS(ProgramState& program, League& league, Prompt& prompt, QWidget* parent)
    : QDialog(parent),
      program_(program),
      league_(league),
      tools_{program, league, prompt},
      weeksList_(new QComboBox(this)),
      fileTypeList_(new QComboBox(this)) {
  setObjectName(QStringLiteral("FBLEAGUETOOLS"));
  setWindowTitle(QStringLiteral("Tolvane League Tools"));

  auto* reset = new QGroupBox(this);
  auto* resetLayout = new QVBoxLayout(reset);
  // Each pair is an object name and a caption. The name is also the key in checks_, so it has to
  // be unique in the whole window, not just in its group.
  for (const auto& [name, caption] :
       {std::pair{"RESETCheck", "Reset Statistics - Set All League Statistics To Zero."},
        std::pair{"RECORDSCheck", "Reset League Records - Set All LEAGUE Records To Zero."},
        std::pair{"AllTimeRecordsCheck", "Reset All-Time Records - Set All ALL-TIME Records To Zero."}})
    resetLayout->addWidget(AddCheck(name, caption, reset));
  auto* weeksLabel = new QLabel(QStringLiteral("Weeks Off - Rest all Players For:"), reset);
  weeksLabel->setObjectName(QStringLiteral("Label1"));
  weeksList_->setObjectName(QStringLiteral("WeeksList"));
  auto* weeksRow = new QHBoxLayout;
  weeksRow->addWidget(weeksLabel);
  weeksRow->addWidget(weeksList_);
  weeksRow->addWidget(AddCheck("DeleteAllInjuriesCheck", "Delete All Injuries", reset));
  resetLayout->addLayout(weeksRow);
  auto* resetButton = AddButton("Command2", "Reset League &Statistics", reset);
  // Kept in a member, unlike the other buttons, because its enabled state follows the league's
  // rules.
  deletePlayoffFolder_ = AddButton("DeletePlayoffFolderCommand", "Delete Playoff Folder For This League", reset);
  auto* resetButtons = new QHBoxLayout;
  resetButtons->addWidget(resetButton);
  resetButtons->addWidget(deletePlayoffFolder_);
  resetLayout->addLayout(resetButtons);

  auto* roster = new QGroupBox(QStringLiteral("League Roster Tools"), this);
  auto* rosterLayout = new QVBoxLayout(roster);
  for (const auto& [name, caption] :
       {std::pair{"SALARYCheck", "Calculate Salaries - Calculate Salaries For All Players."},
        std::pair{"ACTIVECheck", "All Active - Set all Players To Active Status."},
        std::pair{"USAGECheck", "Real Usage - Set All Players To Real Life Usage Targets And Coach Settings."},
        std::pair{"ClearDepthCheck", "Clear Depth Charts - Clear Depth Charts For all Teams."},
        std::pair{"DepthChartsCheck", "Default Depth Charts - Set Depth Charts For All Teams."},
        std::pair{"ClearLineupsCheck", "Clear Lineups - Clear Lineups For All Teams."},
        std::pair{"AUTOFILLCheck", "Autofill Lineups - Fill Empty Lineup Slots For All Teams."},
        std::pair{"DEFAULTCOACHCheck", "Default Coaches - Generate Default Coaches For All Teams."},
        std::pair{"AssignGenericTeamLogoCheck", "Assign Generic Team Logos - Assign A Logo To Each Team."}})
    rosterLayout->addWidget(AddCheck(name, caption, roster));
  auto* rosterButton = AddButton("Command3", "Perform Selected Tasks", roster);
  rosterLayout->addWidget(rosterButton);

  auto* draft = new QGroupBox(QStringLiteral("League Draft Tools"), this);
  auto* draftLayout = new QVBoxLayout(draft);
  draftLayout->addWidget(
      AddCheck("RELEASEPLAYERSCheck", "Release Players - Release All Players To Free Agent Pool.", draft));
  draftLayout->addWidget(AddCheck("EraseTeamsCheck", "Delete Teams - Delete All Teams.", draft));
  auto* draftButton = AddButton("Command4", "Perform &Draft Tasks", draft);
  draftLayout->addWidget(draftButton);

  auto* photos = new QGroupBox(QStringLiteral("Reset Player Photos - Default Photo Names"), this);
  auto* photoLayout = new QGridLayout(photos);
  photoLayout->addWidget(AddCheck("LastFirstCheck", "Last_First", photos), 0, 0);
  photoLayout->addWidget(AddCheck("FirstLastCheck", "First_Last", photos), 0, 1);
  photoLayout->addWidget(AddCheck("ComaLastFirstCheck", "Last,First", photos), 1, 0);
  photoLayout->addWidget(AddCheck("ComaFirstLastCheck", "First,Last", photos), 1, 1);
  photoLayout->addWidget(new QLabel(QStringLiteral("File Type"), photos), 2, 0);
  fileTypeList_->setObjectName(QStringLiteral("FileTypeList"));
  // Filled once here, unlike the weeks list, so the chosen file type survives a second opening of
  // the same window.
  for (const std::string& type : PhotoFileTypes()) fileTypeList_->addItem(QString::fromStdString(type));
  fileTypeList_->setCurrentIndex(0);
  photoLayout->addWidget(fileTypeList_, 2, 1);
  auto* photoButton = AddButton("ResetPlayerPhotosCommand", "Reset Player Photos", photos);
  photoLayout->addWidget(photoButton, 3, 0, 1, 2);

  auto* cancel = AddButton("Command1", "&Cancel", this);

  auto* right = new QVBoxLayout;
  right->addWidget(draft);
  right->addWidget(photos);
  right->addStretch();
  auto* columns = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(reset);
  left->addWidget(roster);
  columns->addLayout(left);
  columns->addLayout(right);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addWidget(cancel, 0, Qt::AlignRight);

  // Each button reads only the boxes of its own group: a check set under the roster tools has no
  // effect when the draft button is pressed.
  connect(resetButton, &QPushButton::clicked, this, &FBLEAGUETOOLS::ResetStatistics);
  connect(deletePlayoffFolder_, &QPushButton::clicked, this, &FBLEAGUETOOLS::RemovePlayoffFolder);
  connect(rosterButton, &QPushButton::clicked, this, &FBLEAGUETOOLS::PerformRosterTasks);
  connect(draftButton, &QPushButton::clicked, this, &FBLEAGUETOOLS::PerformDraftTasks);
  connect(photoButton, &QPushButton::clicked, this, &FBLEAGUETOOLS::ResetPhotoNames);
  connect(cancel, &QPushButton::clicked, this, &FBLEAGUETOOLS::Cancel);
}

// Qt's parent owns the box; checks_ holds a plain pointer for lookup. emplace would silently keep
// the first box under a repeated name, and the second would be visible but never read.
QCheckBox* FBLEAGUETOOLS::AddCheck(const char* name, const char* caption, QWidget* parent) {
  auto* box = new QCheckBox(QString::fromLatin1(caption), parent);
  box->setObjectName(QString::fromLatin1(name));
  checks_.emplace(name, box);
  return box;
}

void FBLEAGUETOOLS::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous shows, such as restoring a minimized window, are skipped, or the boxes the user
  // had just checked would be cleared.
  if (!event->spontaneous()) Activate();
}

void FBLEAGUETOOLS::Activate() {
  if (parentWidget()) setWindowIcon(parentWidget()->window()->windowIcon());
  // Asked at each opening, since the rules may have changed since the window was built.
  deletePlayoffFolder_->setEnabled(CanDeletePlayoffFolder(league_.rules));
  // at() throws for a name that was never added, so each name in the list must belong to a box
  // made in the constructor.
  for (const char* name : kClearedChecks) checks_.at(name)->setChecked(false);
  // Clearing and refilling move the current index several times; blocking the signals hides these
  // steps from anything connected to the list.
  const QSignalBlocker quiet(weeksList_);
  weeksList_->clear();
  for (const std::string& item : WeeksListItems()) weeksList_->addItem(QString::fromStdString(item));
  // The first entry is selected again, so a number of weeks picked earlier does not carry over
  // into the next reset.
  weeksList_->setCurrentIndex(0);
}

// Common frame of the four check-box handlers. The task takes no arguments and returns whether it
// ran; false keeps the window open with the checks as they were, so the user can change them and
// try again.
template <class Task>
void FBLEAGUETOOLS::RunTask(Task task) {
  // Declared outside the inner block because that block must end first: the hourglass is gone
  // before accept() closes the window.
  bool ran = false;
  {
    const BusyPointer busy;
    ran = task();
  }
  if (ran) accept();
}

void FBLEAGUETOOLS::ResetStatistics() {
  StatisticsResetChoice choice;
  choice.resetStatistics = checks_.at("RESETCheck")->isChecked();
  choice.leagueRecords = checks_.at("RECORDSCheck")->isChecked();
  choice.allTimeRecords = checks_.at("AllTimeRecordsCheck")->isChecked();
  // Passes the position in the list, not the text or a number read from it, so the order of
  // WeeksListItems is part of the meaning.
  choice.weeksIndex = weeksList_->currentIndex();
  choice.deleteAllInjuries = checks_.at("DeleteAllInjuriesCheck")->isChecked();
  // The choice is copied into the task, which therefore works on the state at the moment of the
  // click. RunTask calls it before returning, so the captured this stays valid.
  RunTask([this, choice] { return ResetLeagueStatistics(tools_, choice); });
}

void FBLEAGUETOOLS::PerformRosterTasks() {
  // Keeps the lines below to one name each; a misspelled name throws at run time rather than
  // reading as unchecked.
  const auto on = [this](const char* name) { return checks_.at(name)->isChecked(); };
  RosterTaskChoice choice;
  choice.salaries = on("SALARYCheck");
  choice.allActive = on("ACTIVECheck");
  choice.realUsage = on("USAGECheck");
  choice.clearDepth = on("ClearDepthCheck");
  choice.defaultDepth = on("DepthChartsCheck");
  choice.clearLineups = on("ClearLineupsCheck");
  choice.autofill = on("AUTOFILLCheck");
  choice.defaultCoaches = on("DEFAULTCOACHCheck");
  choice.genericLogos = on("AssignGenericTeamLogoCheck");
  // The fb:: is needed: inside the class the member of the same name hides the free function, and
  // the call with two arguments would not compile.
  RunTask([this, choice] { return fb::PerformRosterTasks(tools_, choice); });
}

void FBLEAGUETOOLS::PerformDraftTasks() {
  DraftTaskChoice choice;
  choice.releasePlayers = checks_.at("RELEASEPLAYERSCheck")->isChecked();
  // This box is not cleared on activation, so it can still be checked from an earlier use when the
  // window is shown again.
  choice.eraseTeams = checks_.at("EraseTeamsCheck")->isChecked();
  // Qualified for the same reason as in the roster handler, to reach the free function behind the
  // member's name.
  RunTask([this, choice] { return fb::PerformDraftTasks(tools_, choice); });
}

void FBLEAGUETOOLS::ResetPhotoNames() {
  std::vector<PhotoNaming> namings;
  // The order of the pairs, not the order of clicking, decides the order of the list. With
  // Last_First and First,Last checked, namings becomes LastFirst, CommaFirstLast; with nothing
  // checked it is empty and still handed on.
  for (const auto& [name, naming] :
       {std::pair{"LastFirstCheck", PhotoNaming::LastFirst}, std::pair{"FirstLastCheck", PhotoNaming::FirstLast},
        std::pair{"ComaLastFirstCheck", PhotoNaming::CommaLastFirst},
        std::pair{"ComaFirstLastCheck", PhotoNaming::CommaFirstLast}})
    if (checks_.at(name)->isChecked()) namings.push_back(naming);
  // Here the text itself is passed, not the index, so it is one of the strings that PhotoFileTypes
  // returned.
  const std::string fileType = fileTypeList_->currentText().toStdString();
  RunTask([this, namings, fileType] { return ResetPlayerPhotos(tools_, namings, fileType); });
}

// Goes around RunTask: no hourglass is set and the window stays open, so other tasks can follow.
void FBLEAGUETOOLS::RemovePlayoffFolder() {
  DeletePlayoffFolder(tools_);
  // Asks the rules again instead of just disabling the button, so it stays usable if the deletion
  // did not take place.
  deletePlayoffFolder_->setEnabled(CanDeletePlayoffFolder(league_.rules));
}

// Marks the news for rebuilding before the dialog ends. RunTask closes through accept() instead
// and does not set this flag itself.
void FBLEAGUETOOLS::Cancel() {
  program_.NewsRebuildPending = true;
  reject();
}

void RegisterLeagueToolsCommands(LeagueToolsCommandMap& commands, ProgramState& program, League& league, Prompt& prompt,
                                 DialogRunner& dialogs, QWidget& window) {
  // The window is built anew for each call, so even the boxes that Activate leaves alone start
  // unchecked here. The references are captured, not copied, and emplace does not replace a
  // command already registered under this name.
  commands.emplace("LEAGUETOOLS", [&program, &league, &prompt, &dialogs, &window] {
    FBLEAGUETOOLS form(program, league, prompt, &window);
    dialogs.Run(form);
  });
}

}  // namespace fb
