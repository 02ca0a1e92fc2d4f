/*
 * Shows the scouting tallies of one team or of the whole league in two dialogs built around the
 * same panel widget. ScoutPanels holds four filter lists and a grid for each side, and a change of
 * filter runs Display, which tallies again and refills the grid. Each dialog hands over its logs
 * with SetLogs and then, if a game is in progress, calls PresetFromGame to set the filters to the
 * current situation. The panels keep only pointers to the logs, which must stay alive as long as
 * the panels can redraw.
 */
#include "reports/scouting/ui/ScoutingWindows.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "engine/Game.h"
#include "platform/Cp1252.h"
#include "platform/TextTrim.h"
#include "platform/ui/FixedPitchFont.h"
#include "reports/output/ReportOutput.h"
#include "store/League.h"
#include "store/ProgramState.h"

namespace fb {

namespace {

constexpr double kScoutColumnShare = 0.35;
// The order is a contract: the constructor, Filter and PresetFromGame all address the lists by
// these positions.
constexpr std::array<const char*, 4> kScoutListLabels = {"Down", "To Go", "Yards To Goal", "Formation"};

QString ScoutText(std::string_view cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

// A template because the items come as arrays of string views and as a vector of strings. Row 0 is
// "Any", so a new list filters nothing.
template <class Items>
void FillScoutList(QListWidget& list, const Items& items) {
  for (const auto& item : items) list.addItem(ScoutText(std::string_view(item)));
  list.setCurrentRow(0);
}

}  // namespace

ScoutPanels::ScoutPanels(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  layout->addWidget(tabs_, 1);
  blowouts_ = new QCheckBox("Include Blowout Plays", this);
  blowouts_->setChecked(true);
  layout->addWidget(blowouts_);
  constexpr std::array<const char*, 2> kFrames = {"Offensive Scout Filter", "Defensive Scout Filter"};
  constexpr std::array<const char*, 2> kTabs = {"Offense", "Defense"};
  // Index 0 is the offence and 1 the defence, for the lists, the grids and the tabs alike;
  // ShownSide and PresetFromGame rely on this tab order.
  for (std::size_t s = 0; s < 2; ++s) {
    const ScoutSide side = s == 0 ? ScoutSide::Offense : ScoutSide::Defense;
    auto* page = new QWidget(tabs_);
    auto* pageLayout = new QVBoxLayout(page);
    auto* frame = new QGroupBox(kFrames[s], page);
    auto* frameLayout = new QGridLayout(frame);
    for (std::size_t l = 0; l < 4; ++l) {
      auto* list = new QListWidget(frame);
      lists_[s][l] = list;
      frameLayout->addWidget(new QLabel(kScoutListLabels[l], frame), 0, static_cast<int>(l));
      frameLayout->addWidget(list, 1, static_cast<int>(l));
    }
    FillScoutList(*lists_[s][0], kScoutDownItems);
    FillScoutList(*lists_[s][1], kScoutToGoItems);
    FillScoutList(*lists_[s][2], kScoutYardsToGoalItems);
    FillScoutList(*lists_[s][3], ScoutFormationItems(side));
    pageLayout->addWidget(frame);
    auto* grid = new QTableWidget(page);
    grid->setFont(FixedPitchFont());
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setColumnCount(3);
    grids_[s] = grid;
    pageLayout->addWidget(grid, 1);
    tabs_->addTab(page, kTabs[s]);
    // Connected after the lists are filled, so that selecting row 0 there does not start a tally.
    // A filter change redraws just the side on show.
    for (QListWidget* list : lists_[s])
      connect(list, &QListWidget::currentRowChanged, this, [this] { Display(ShownSide()); });
  }
  connect(blowouts_, &QCheckBox::toggled, this, [this] { Display(ShownSide()); });
  // Display does nothing until this is set, because it needs the lists and grids of both sides and
  // the check box.
  ready_ = true;
}

// Any tab index other than 1 counts as the offence, including the -1 that Qt gives for no tab.
ScoutSide ScoutPanels::ShownSide() const {
  return tabs_->currentIndex() == 1 ? ScoutSide::Defense : ScoutSide::Offense;
}

// List rows serve as filter values unchanged, since "Any" is row 0. A list without a selection
// gives -1, which lies below every range and so passes everything as well.
ScoutFilter ScoutPanels::Filter(ScoutSide side) const {
  const auto& lists = lists_[Index(side)];
  return {lists[0]->currentRow(), lists[1]->currentRow(), lists[2]->currentRow(), lists[3]->currentRow()};
}

// Takes over the pointers, not the logs. Both sides are redrawn, so the hidden tab is up to date
// as well.
void ScoutPanels::SetLogs(std::vector<const ScoutingLog*> offense, std::vector<const ScoutingLog*> defense) {
  logs_ = {std::move(offense), std::move(defense)};
  Display(ScoutSide::Offense);
  Display(ScoutSide::Defense);
}

void ScoutPanels::PresetFromGame(const Game& game, int side) {
  const GameSituation& s = game.situation;
  const ScoutFilter offense = ScoutFilterOfSituation(s.Down, s.YardsToGo, s.BallSpot, game.offense.OffenseFormation);
  const ScoutFilter defense = ScoutFilterOfSituation(s.Down, s.YardsToGo, s.BallSpot, game.defense.DefenseFormation);
  // Each row that changes sends its signal at once, so the visible grid may be tallied several
  // times with half-set filters; the Display calls at the end settle the result.
  for (std::size_t k = 0; k < 2; ++k) {
    const ScoutFilter& f = k == 0 ? offense : defense;
    lists_[k][0]->setCurrentRow(f.down);
    lists_[k][1]->setCurrentRow(f.toGo);
    lists_[k][2]->setCurrentRow(f.yardsToGoal);
    lists_[k][3]->setCurrentRow(f.formation);
  }
  // The tab follows the role of `side` in the current play; if it matches neither side number, the
  // tab stays as it is.
  if (side == s.OffenseSide) tabs_->setCurrentIndex(0);
  if (side == s.DefenseSide) tabs_->setCurrentIndex(1);
  // The signals redraw only the visible side, so both are drawn here explicitly.
  Display(ScoutSide::Offense);
  Display(ScoutSide::Defense);
}

void ScoutPanels::Display(ScoutSide side) {
  if (!ready_) return;
  const std::size_t k = Index(side);
  // The grid is kept per side as well as shown, so it can be read again without another tally.
  tallies_[k] = ScoutTallies(side, logs_[k], Filter(side), blowouts_->isChecked());
  QTableWidget& grid = *grids_[k];
  grid.clearContents();
  grid.setRowCount(static_cast<int>(tallies_[k].size()));
  // Each column takes 35 percent of the visible width, rounded, but at least 200 pixels: a width
  // of 1000 gives 350, and 500 gives 200 instead of 175.
  const int width = static_cast<int>(grid.viewport()->width() * kScoutColumnShare + 0.5);
  for (int c = 0; c < 3; ++c) grid.setColumnWidth(c, std::max(width, 200));
  for (std::size_t r = 0; r < tallies_[k].size(); ++r)
    for (std::size_t c = 0; c < 3; ++c)
      grid.setItem(static_cast<int>(r), static_cast<int>(c), new QTableWidgetItem(ScoutText(tallies_[k][r][c])));
}

// The title text is copied into city_, but the logs are not: the panels point into `side`, which
// must therefore outlive the window.
FBScout::FBScout(ReportContext reports, const PlaySide& side, const Game* game, int sideNumber, QWidget* parent)
    : QDialog(parent), reports_(reports), city_(TrimBlanks(side.team.city)) {
  setObjectName(QStringLiteral("FBScout"));
  setWindowTitle(ScoutText(city_ + " Scouting Report"));
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  panels_ = new ScoutPanels(this);
  layout->addWidget(panels_, 1);
  auto* buttons = new QHBoxLayout;
  auto* view = new QPushButton("View/Print", this);
  auto* exit = new QPushButton("Exit", this);
  view->setObjectName(QStringLiteral("Command2"));
  exit->setObjectName(QStringLiteral("Command1"));
  for (QPushButton* button : {view, exit}) {
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  layout->addLayout(buttons);
  resize(900, 700);
  connect(view, &QPushButton::clicked, this, [this] { ViewPrint(); });
  connect(exit, &QPushButton::clicked, this, &QDialog::accept);
  panels_->SetLogs({&side.load.scoutOffense}, {&side.load.scoutDefense});
  // Without a game in progress every filter stays at "Any".
  if (game != nullptr && reports_.state.GameInProgress) panels_->PresetFromGame(*game, sideNumber);
}

// Reports the side on the visible tab, with the filters as they are set at that moment.
void FBScout::ViewPrint() {
  const ScoutSide side = panels_->ShownSide();
  Report report;
  // The kind of the last report stays; the window only shows its text.
  report.setsKind = false;
  report.lines = ScoutReportLines(city_ + " Scouting Report: " + (side == ScoutSide::Offense ? "Offense" : "Defense"),
                                  side, panels_->Filter(side), panels_->Shown(side));
  StatReportXXX(reports_, report);
}

// Closes only below the limit; at exactly kScoutCloseSeconds the window stays open.
bool FBScout::CloseForPlayClock(int secondsLeft) {
  if (secondsLeft >= kScoutCloseSeconds) return false;
  reject();
  return true;
}

// The logs are read once, in the initialiser list, so later changes to the files do not show in an
// open window. They live in logs_ because the panels merely point at them.
FBLeagueScoutingReport::FBLeagueScoutingReport(ReportContext reports, const Game* game, int sideNumber, QWidget* parent)
    : QDialog(parent),
      logs_(ReadLeagueScoutingLogs(reports.state.setup.LeagueFolder, reports.league.teams.TeamCities)) {
  setObjectName(QStringLiteral("FBLeagueScoutingReport"));
  setWindowTitle("League Scouting Report");
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  panels_ = new ScoutPanels(this);
  layout->addWidget(panels_, 1);
  auto* ok = new QPushButton("Ok", this);
  ok->setObjectName(QStringLiteral("OkCommand"));
  ok->setAutoDefault(false);
  layout->addWidget(ok);
  resize(900, 700);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  panels_->SetLogs(logs_.Logs(ScoutSide::Offense), logs_.Logs(ScoutSide::Defense));
  if (game != nullptr && reports.state.GameInProgress) panels_->PresetFromGame(*game, sideNumber);
}

}  // namespace fb
