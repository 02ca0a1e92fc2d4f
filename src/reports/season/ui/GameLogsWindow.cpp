/*
 * Shows one player's game logs, picked by team, player and category tab, and sends them to the
 * report output. ChooseTeam loads the team into team_ and fills the player list; ChoosePlayer sets
 * slot_, the index into that team's roster; DisplayPlayer builds shown_ from both and the current
 * tab. ViewPrint reports from shown_, so it prints what the grid displays. slot_ is 0 while no
 * player is chosen.
 */
#include "reports/season/ui/GameLogsWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

#include "platform/Cp1252.h"
#include "platform/TextTrim.h"
#include "platform/ui/FixedPitchFont.h"
#include "platform/ui/GridTable.h"
#include "reports/output/ReportOutput.h"
#include "store/League.h"
#include "store/ProgramState.h"

namespace fb {

namespace {

QString GameLogText(const std::string& cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

// Builds a style sheet from two stored color values; name() gives each as "#rrggbb", a form that
// style sheets accept.
QString GameLogLabelStyle(std::int32_t fore, std::int32_t back) {
  return QString("QLabel { color: %1; background: %2; }")
      .arg(ColorFromRgbValue(fore).name(), ColorFromRgbValue(back).name());
}

}  // namespace

FBGAMELOG::FBGAMELOG(ReportContext context, QWidget* parent) : QDialog(parent), context_(context) {
  setWindowTitle("Game Logs");
  setSizeGripEnabled(true);
  auto* layout = new QHBoxLayout(this);
  auto* lists = new QVBoxLayout;
  teams_ = new QListWidget(this);
  players_ = new QListWidget(this);
  lists->addWidget(teams_, 1);
  lists->addWidget(players_, 2);
  layout->addLayout(lists);

  auto* right = new QVBoxLayout;
  auto* labels = new QHBoxLayout;
  teamLabel_ = new QLabel(this);
  playerLabel_ = new QLabel(this);
  teamLabel_->setAutoFillBackground(true);
  playerLabel_->setAutoFillBackground(true);
  labels->addWidget(teamLabel_);
  labels->addWidget(playerLabel_, 1);
  right->addLayout(labels);
  tabs_ = new QTabWidget(this);
  // The pages are empty: only the tab bar is used, and the one grid below serves each category.
  // The tab index is cast back to GameLogCategory in DisplayPlayer, so tabs must stay in enum
  // order.
  for (int c = 0; c < kGameLogCategoryCount; ++c)
    tabs_->addTab(new QWidget(tabs_), QString::fromUtf8(GameLogCategoryCaption(static_cast<GameLogCategory>(c))));
  tabs_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  right->addWidget(tabs_);
  grid_ = new GridTable(this);
  grid_->setFont(FixedPitchFont());
  right->addWidget(grid_, 1);
  auto* buttons = new QHBoxLayout;
  auto* view = new QPushButton("View/Print", this);
  auto* cancel = new QPushButton("&Cancel", this);
  buttons->addStretch(1);
  buttons->addWidget(view);
  buttons->addWidget(cancel);
  right->addLayout(buttons);
  layout->addLayout(right, 1);
  resize(1000, 640);

  connect(teams_, &QListWidget::currentRowChanged, this, &FBGAMELOG::ChooseTeam);
  connect(players_, &QListWidget::currentRowChanged, this, &FBGAMELOG::ChoosePlayer);
  // Connected after the tabs exist, since adding the first tab to an empty QTabWidget already
  // emits currentChanged.
  connect(tabs_, &QTabWidget::currentChanged, this, [this] { DisplayPlayer(); });
  connect(view, &QPushButton::clicked, this, &FBGAMELOG::ViewPrint);
  connect(cancel, &QPushButton::clicked, this, &QDialog::hide);
}

void FBGAMELOG::Activate() {
  if (keepDisplay_) return;
  grid_->Reset(20, 2);
  grid_->SetHeading(0, "Wk");
  // Weeks count from 1 and grid rows from 0, so week 1 stands in row 0 and week 20 in row 19.
  for (int i = 1; i <= 20; ++i) grid_->SetText(i - 1, 0, QString::number(i));
  teamLabel_->clear();
  playerLabel_->clear();
  slot_ = 0;
  // Clearing a list can change its current row. The blockers keep ChooseTeam and ChoosePlayer from
  // running while a list and its choices vector do not match.
  const QSignalBlocker blockTeams(teams_);
  const QSignalBlocker blockPlayers(players_);
  teams_->clear();
  players_->clear();
  teamChoices_ = GameLogTeams(context_.league.teams.TeamCities);
  for (const auto& t : teamChoices_) teams_->addItem(GameLogText(t.city));
}

// The list row is an index into teamChoices_, and -1 means no row. slot_ goes back to 0 before the
// new team is read, because an old slot would point at a different player in the new roster.
void FBGAMELOG::ChooseTeam(int row) {
  if (row < 0 || row >= static_cast<int>(teamChoices_.size())) return;
  slot_ = 0;
  playerLabel_->clear();
  const GameLogTeamChoice& choice = teamChoices_[static_cast<std::size_t>(row)];
  ReadGameLogTeam(context_.state.setup.LeagueFolder, choice.teamNumber, team_);
  grid_->Reset(0, 3);
  teamLabel_->setText(GameLogText(choice.city));
  teamLabel_->setStyleSheet(GameLogLabelStyle(team_.foreColor, team_.backColor));
  playerLabel_->setStyleSheet(GameLogLabelStyle(team_.foreColor, team_.backColor));
  const QSignalBlocker block(players_);
  players_->clear();
  playerChoices_ = GameLogPlayers(team_);
  for (const auto& p : playerChoices_) players_->addItem(GameLogText(p.shortName));
}

// The row is the position in the list, while slot is the player's place in the roster; the two
// need not agree. Clearing keepDisplay_ lets the next Activate build fresh lists.
void FBGAMELOG::ChoosePlayer(int row) {
  if (row < 0 || row >= static_cast<int>(playerChoices_.size())) return;
  keepDisplay_ = false;
  slot_ = playerChoices_[static_cast<std::size_t>(row)].slot;
  DisplayPlayer();
}

// Runs for a new player and for a new tab alike. Team number 0 means no team has been read, so
// there is nothing to build from.
void FBGAMELOG::DisplayPlayer() {
  if (team_.teamNumber == 0) return;
  const auto category = static_cast<GameLogCategory>(tabs_->currentIndex());
  shown_ = BuildPlayerGameLogs(context_.state.setup.LeagueFolder, context_.league.teams, team_, slot_, category);
  // Slot 0 names no player, so the label is left as it is. Trailing blanks of the stored name are
  // cut.
  if (slot_ > 0) playerLabel_->setText(GameLogText(TrimRightBlanks(std::string(team_.roster[slot_].player.fullName))));
  ShowGrid(shown_);
}

// Reset must come first, as it sets the size that the cell writes depend on; widening comes last,
// when the texts it measures are in place.
void FBGAMELOG::ShowGrid(const TextGrid& grid) {
  grid_->Reset(static_cast<int>(grid.rows.size()), static_cast<int>(grid.columns.size()));
  for (std::size_t c = 0; c < grid.columns.size(); ++c)
    grid_->SetHeading(static_cast<int>(c), GameLogText(grid.columns[c].heading));
  for (std::size_t r = 0; r < grid.rows.size(); ++r)
    for (std::size_t c = 0; c < grid.rows[r].size(); ++c)
      grid_->SetText(static_cast<int>(r), static_cast<int>(c), GameLogText(grid.rows[r][c]));
  grid_->SetHeadingColors(grid.fixedForeColor, grid.fixedBackColor);
  grid_->WidenToContents();
}

// Needs a team and a player. The flag is set before the report opens, so that Activate leaves the
// lists and the grid alone on the way back.
void FBGAMELOG::ViewPrint() {
  if (team_.teamNumber == 0 || slot_ == 0) return;
  keepDisplay_ = true;
  context_.reports.KeepReportOnActivate = true;
  StatReportXXX(context_,
                TextReport(std::string(kGameLogsReportKind), PlayerGameLogReport(team_.roster[slot_].player, shown_)));
}

void RegisterGameLogsCommand(CommandMap& commands, const ReportContext& context, DialogRunner& dialogs,
                             QWidget& window) {
  // The window is made at the first use of the command and kept in a slot shared by the command's
  // copies; its parent, the main window, deletes it.
  auto form = std::make_shared<FBGAMELOG*>(nullptr);
  commands.emplace("PLAYERGAMELOGS", [form, context, &dialogs, &window] {
    if (*form == nullptr) *form = new FBGAMELOG(context, &window);
    (*form)->Activate();
    dialogs.Run(**form);
  });
}

}  // namespace fb
