/*
 * Rates the teams once when the window opens, then shows the result as one offence grid and one
 * defence grid with a tab for each formation. The analysis is kept in analysis_, and a change of
 * tab or a click on a header only builds the affected grid again from it, using the current tab
 * and the column last clicked. The two sides keep separate tabs and sort columns, so they do not
 * disturb each other.
 */
#include "reports/compare/ui/TeamRatingsWindow.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/Cp1252.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/FixedPitchFont.h"
#include "store/FormationLineups.h"

namespace fb {

namespace {

// These counts set how many formation names are read from the tables, starting at index 1, so each
// table needs at least one entry more than its count.
constexpr int kRatingsOffenseTabs = 12;
constexpr int kRatingsDefenseTabs = 15;
constexpr double kRatingsTwipsPerPixel = 15;

QString RatingsText(std::string_view cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

// Replaces the whole content of a table. clear() deletes the old items and headers, so a smaller
// grid leaves nothing behind from the previous formation. The width list must be at least as long
// as the header list, since both are read with the same index.
void FillRatingsGrid(QTableWidget& table, const TeamRatingsGrid& grid) {
  table.clear();
  table.setColumnCount(static_cast<int>(grid.headers.size()));
  table.setRowCount(static_cast<int>(grid.rows.size()));
  for (std::size_t c = 0; c < grid.headers.size(); ++c) {
    table.setHorizontalHeaderItem(static_cast<int>(c), new QTableWidgetItem(RatingsText(grid.headers[c])));
    // Twips become pixels at 15 to 1 and are then widened by a fifth: 900 twips give 60 and then
    // 72 pixels.
    table.setColumnWidth(static_cast<int>(c), static_cast<int>(grid.widthTwips[c] / kRatingsTwipsPerPixel * 1.2));
  }
  for (std::size_t r = 0; r < grid.rows.size(); ++r)
    for (std::size_t c = 0; c < grid.rows[r].size(); ++c) {
      auto* item = new QTableWidgetItem(RatingsText(grid.rows[r][c]));
      // The first and the last column stay left-aligned; those between them are aligned right. The
      // test uses the length of the row itself, so a short row treats its own last cell as the
      // last column.
      if (c > 0 && c + 1 < grid.rows[r].size()) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      table.setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
}

QTableWidget* NewRatingsGrid(QWidget* parent) {
  auto* grid = new QTableWidget(parent);
  grid->setFont(FixedPitchFont());
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->verticalHeader()->hide();
  return grid;
}

}  // namespace

FBTeamRatingsAnalysis::FBTeamRatingsAnalysis(ReportContext reports, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FBTeamRatingsAnalysis"));
  setWindowTitle("Team Ratings Analysis");
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  auto* sides = new QTabWidget(this);
  layout->addWidget(sides, 1);
  // Offence comes first, so it is the page shown when the window opens. Both sides go through the
  // same steps and differ in their name table, tab count and target members.
  for (const bool offense : {true, false}) {
    auto* page = new QWidget(sides);
    auto* pageLayout = new QVBoxLayout(page);
    auto* tabs = new QTabBar(page);
    const int count = offense ? kRatingsOffenseTabs : kRatingsDefenseTabs;
    for (int f = 1; f <= count; ++f) {
      // The formation tables are read from index 1, while tabs count from 0. The Show methods add
      // the 1 back when they ask for a grid.
      const auto at = static_cast<std::size_t>(f);
      tabs->addTab(RatingsText(offense ? kFormationTables.offenseFormationNames[at]
                                       : kFormationTables.defenseFormationNames[at]));
    }
    QTableWidget* grid = NewRatingsGrid(page);
    pageLayout->addWidget(tabs);
    pageLayout->addWidget(grid, 1);
    sides->addTab(page, offense ? "Offense" : "Defense");
    (offense ? offenseTabs_ : defenseTabs_) = tabs;
    (offense ? offenseGrid_ : defenseGrid_) = grid;
  }
  auto* ok = new QPushButton("Ok", this);
  ok->setObjectName(QStringLiteral("Command1"));
  ok->setAutoDefault(false);
  layout->addWidget(ok);
  resize(1100, 700);

  {
    BusyCursor busy;
    // Runs before the signals are connected and before the first drawing, because both Show
    // methods return without drawing while analysis_ is empty.
    analysis_ = AnalyseTeamRatings(reports.state, reports.league, reports.prompt);
  }
  // Connected only after the tabs exist: adding the first tab to a QTabBar changes its current
  // index and would otherwise call the slot too early.
  connect(offenseTabs_, &QTabBar::currentChanged, this, [this] { ShowOffense(); });
  connect(defenseTabs_, &QTabBar::currentChanged, this, [this] { ShowDefense(); });
  connect(offenseGrid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int column) { ClickOffenseColumn(column); });
  connect(defenseGrid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int column) { ClickDefenseColumn(column); });
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  ShowDefense();
  ShowOffense();
}

void FBTeamRatingsAnalysis::ClickOffenseColumn(int column) {
  // The column is remembered, so a later change of formation keeps the same sort column. Column 0
  // is also the starting value, so a click on the first header gives the same grid as before any
  // click.
  offenseColumn_ = column;
  ShowOffense();
}

void FBTeamRatingsAnalysis::ClickDefenseColumn(int column) {
  defenseColumn_ = column;
  ShowDefense();
}

void FBTeamRatingsAnalysis::ShowOffense() {
  if (!analysis_) return;
  // The grid is built afresh from the analysis with a one-based formation number, so tab 0 asks
  // for formation 1.
  FillRatingsGrid(*offenseGrid_, OffenseRatingsGrid(*analysis_, offenseTabs_->currentIndex() + 1, offenseColumn_));
}

void FBTeamRatingsAnalysis::ShowDefense() {
  if (!analysis_) return;
  FillRatingsGrid(*defenseGrid_, DefenseRatingsGrid(*analysis_, defenseTabs_->currentIndex() + 1, defenseColumn_));
}

}  // namespace fb
