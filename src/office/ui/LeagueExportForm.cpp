/*
 * Exports one team or the complete league to a text file under a chosen name. The team list is
 * refilled when the window is opened; clicking or activating an entry stores its number in team_
 * and proposes its text as the file name. Export then reads the fields, packs them into one
 * request and leaves the work to ExportLeagueData. A failed export keeps the window open with the
 * choices still in place.
 */
#include "office/ui/LeagueExportForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>

#include "office/TeamInformation.h"
#include "platform/Cp1252.h"

namespace fb {

namespace {

// Each entry carries its team number under this role, so a choice depends neither on the row nor
// on the text shown.
constexpr int kSlotRole = Qt::UserRole;

// City names are stored in Windows-1252, while fromStdString expects UTF-8. Without the conversion
// an accented letter would be garbled: byte E9 has to become C3 A9 to show as é.
QString LeagueExportFormShow(const std::string& cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

}  // namespace

FbExportLeagueData::FbExportLeagueData(ProgramState& program, League& league, Prompt& prompt, QWidget* parent)
    : QDialog(parent),
      program_(program),
      league_(league),
      prompt_(prompt),
      teamList_(new QListWidget(this)),
      fileName_(new QLineEdit(this)),
      statistics_(new QComboBox(this)) {
  setObjectName(QStringLiteral("FbExportLeagueData"));
  setWindowTitle(QStringLiteral("Export League Data"));
  if (parent) setWindowIcon(parent->window()->windowIcon());

  teamList_->setObjectName(QStringLiteral("TeamList"));
  fileName_->setObjectName(QStringLiteral("Text1"));
  statistics_->setObjectName(QStringLiteral("Zlist"));
  statistics_->addItems({QStringLiteral("Real Statistics"), QStringLiteral("Replay Statistics")});
  statistics_->setCurrentIndex(0);

  auto* exportCommand = new QPushButton(QStringLiteral("Export"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  exportCommand->setObjectName(QStringLiteral("Command2"));
  cancel->setObjectName(QStringLiteral("Command1"));

  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Select Team To Export"), this), 0, 0);
  layout->addWidget(teamList_, 1, 0, 4, 1);
  layout->addWidget(new QLabel(QStringLiteral("Export Text File Name"), this), 0, 1);
  layout->addWidget(fileName_, 1, 1);
  layout->addWidget(statistics_, 2, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(exportCommand);
  buttons->addWidget(cancel);
  layout->addLayout(buttons, 3, 1);

  // A click chooses, not the current row: the list takes a current row of its
  // own when it gets the focus, and the export must not start from a team
  // the user never picked.
  connect(teamList_, &QListWidget::itemClicked, this, &FbExportLeagueData::ChooseEntry);
  // Activation covers the keyboard. Where a double click raises both signals, the same choice is
  // simply stored twice.
  connect(teamList_, &QListWidget::itemActivated, this, &FbExportLeagueData::ChooseEntry);
  connect(exportCommand, &QPushButton::clicked, this, &FbExportLeagueData::Export);
  connect(cancel, &QPushButton::clicked, this, &FbExportLeagueData::reject);
}

void FbExportLeagueData::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, such as restoring a minimized window.
  // Rebuilding then would drop the visible selection while team_ kept its value.
  if (!event->spontaneous()) BuildTeamList();
}

void FbExportLeagueData::BuildTeamList() {
  // The list owns its items and clear() deletes them, so a second opening does not double the
  // entries.
  teamList_->clear();
  auto* complete = new QListWidgetItem(
      QString::fromUtf8(kCompleteLeagueEntry.data(), static_cast<qsizetype>(kCompleteLeagueEntry.size())));
  complete->setData(kSlotRole, kCompleteLeagueExport);
  teamList_->addItem(complete);
  for (const TeamChoice& choice : ListTeamsByCity(league_.teams.TeamCities)) {
    auto* item = new QListWidgetItem(LeagueExportFormShow(choice.city));
    // The slot comes from the choice, not from the row: the complete league already takes row 0.
    item->setData(kSlotRole, choice.slot);
    teamList_->addItem(item);
  }
}

// Overwrites whatever name was typed before, so the user has to pick the entry first and edit the
// name afterwards.
void FbExportLeagueData::ChooseEntry(const QListWidgetItem* item) {
  team_ = item->data(kSlotRole).toInt();
  fileName_->setText(item->text());
}

void FbExportLeagueData::Export() {
  LeagueExportContext context{program_.setup.LeagueFolder, league_.rules, league_.teams.TeamCities, program_.parks,
                              program_.eraTables,          prompt_};
  LeagueExportRequest request;
  request.team = team_;
  request.fileName = fileName_->text().toStdString();
  // Relies on the order in which the constructor added the two items: index 1 is Replay, and
  // everything else counts as Real.
  request.statistics = statistics_->currentIndex() == 1 ? ExportStatistics::Replay : ExportStatistics::Real;
  // With no team chosen the call is still made, only without the hourglass. Override cursors
  // stack, so the test after the call must match this one or the wait cursor would stay on.
  if (team_ != kNoExportTeam) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const bool written = ExportLeagueData(context, request);
  if (team_ != kNoExportTeam) QGuiApplication::restoreOverrideCursor();
  if (written) accept();
}

void RegisterLeagueExportCommands(LeagueExportCommandMap& commands, ProgramState& program, League& league,
                                  Prompt& prompt, DialogRunner& dialogs, QWidget& window) {
  // The form lives on the stack for one run, so no choice carries over to the next. emplace keeps
  // an entry already registered under this name.
  commands.emplace("ExportLeagueData", [&program, &league, &prompt, &dialogs, &window] {
    FbExportLeagueData form(program, league, prompt, &window);
    dialogs.Run(form);
  });
}

}  // namespace fb
