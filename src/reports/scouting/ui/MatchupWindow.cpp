/*
 * Shows how one offensive formation fares against one defensive formation, in three grids. The
 * constructor fills both formation lists, selects the formations of the current play and only then
 * connects the selection signals. After that each change of selection runs DisplayData, which asks
 * MatchupAnalysis for new results and refills all three grids. ShowPlayClock updates the clock
 * label from outside and closes the dialog when time runs short.
 */
#include "reports/scouting/ui/MatchupWindow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "engine/Game.h"
#include "platform/Cp1252.h"
#include "platform/TextTrim.h"
#include "platform/ui/FixedPitchFont.h"
#include "reports/scouting/MatchupAnalysis.h"
#include "store/FormationLineups.h"

namespace fb {

namespace {

// A twip is 1/1440 inch, so 15 to a pixel corresponds to 96 pixels per inch.
constexpr double kMatchupTwipsPerPixel = 15;

// QString::fromStdString expects UTF-8, so the text is converted first; otherwise characters above
// 127 would come out wrong.
QString MatchupText(std::string_view cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

// The number of widths sets the number of columns. The parent owns the grid, so nobody deletes it
// by hand.
QTableWidget* NewMatchupGrid(QWidget* parent, std::initializer_list<int> twips) {
  auto* grid = new QTableWidget(parent);
  grid->setFont(FixedPitchFont());
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->setColumnCount(static_cast<int>(twips.size()));
  int c = 0;
  // Widths are scaled up by a fifth: 1400 twips become about 112 pixels.
  for (const int width : twips) grid->setColumnWidth(c++, static_cast<int>(width / kMatchupTwipsPerPixel * 1.2));
  return grid;
}

// clearContents deletes the old items and the table takes ownership of each new one. Rows may be
// shorter than the table, which leaves cells blank; surplus cells are dropped.
void FillMatchupGrid(QTableWidget& table, const std::vector<std::vector<std::string>>& rows) {
  table.clearContents();
  table.setRowCount(static_cast<int>(rows.size()));
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size() && static_cast<int>(c) < table.columnCount(); ++c)
      table.setItem(static_cast<int>(r), static_cast<int>(c), new QTableWidgetItem(MatchupText(rows[r][c])));
}

}  // namespace

FBMATCH::FBMATCH(const Game& game, const QString& playClock, QWidget* parent) : QDialog(parent), game_(game) {
  setObjectName(QStringLiteral("FBMATCH"));
  setWindowTitle("Team Match-Up Analysis");
  setSizeGripEnabled(true);
  auto* layout = new QGridLayout(this);
  const std::string city(TrimBlanks(game.Side(game.situation.OffenseSide).team.city));
  layout->addWidget(new QLabel("Offensive Team:", this), 0, 0);
  layout->addWidget(new QLabel(MatchupText(city), this), 0, 1);

  offenseList_ = new QListWidget(this);
  defenseList_ = new QListWidget(this);
  // Formation numbers start at 1 and list rows at 0, so row r stands for formation r + 1 in both
  // lists.
  for (int f = 1; f <= kOffenseFormationCount; ++f)
    offenseList_->addItem(MatchupText(kFormationTables.offenseFormationNames[static_cast<std::size_t>(f)]));
  for (int f = 1; f <= kDefenseFormationCount; ++f)
    defenseList_->addItem(MatchupText(kFormationTables.defenseFormationNames[static_cast<std::size_t>(f)]));
  layout->addWidget(new QLabel("Offense", this), 1, 0);
  layout->addWidget(offenseList_, 2, 0);
  layout->addWidget(new QLabel("Defense", this), 3, 0);
  layout->addWidget(defenseList_, 4, 0);

  cover_ = NewMatchupGrid(this, {2800, 1400});
  zone_ = NewMatchupGrid(this, {1400, 1400});
  run_ = NewMatchupGrid(this, {1400, 400, 1400});
  layout->addWidget(new QLabel("Vs Man Coverages", this), 1, 1);
  layout->addWidget(cover_, 2, 1);
  layout->addWidget(new QLabel("Vs Zone Coverages", this), 3, 1);
  layout->addWidget(zone_, 4, 1);
  layout->addWidget(new QLabel("Blocking vs Defense", this), 1, 2);
  // Spans three layout rows, so this grid stands beside both coverage grids.
  layout->addWidget(run_, 2, 2, 3, 1);

  auto* clockFrame = new QGroupBox(this);
  auto* clockLayout = new QVBoxLayout(clockFrame);
  clockLayout->addWidget(new QLabel("Playclock:", clockFrame));
  playClock_ = new QLabel(playClock.isEmpty() ? QStringLiteral("N/A") : playClock, clockFrame);
  playClock_->setObjectName(QStringLiteral("PlayClockLabel"));
  clockLayout->addWidget(playClock_);
  auto* note =
      new QLabel("Note:Matchup analysis may not be viewed with less than 10 seconds on play clock.", clockFrame);
  note->setWordWrap(true);
  clockLayout->addWidget(note);
  layout->addWidget(clockFrame, 5, 0, 1, 2);
  auto* ok = new QPushButton("&Ok", this);
  ok->setObjectName(QStringLiteral("Command1"));
  // Keeps Enter in one of the lists from pressing the button and closing the dialog.
  ok->setAutoDefault(false);
  layout->addWidget(ok, 5, 2);
  resize(1000, 600);

  // Clamping gives a valid row even when no proper formation is set: 0 selects row 0. Both rows
  // are selected before the signals are connected, so the grids are filled once, by the call at
  // the end.
  offenseList_->setCurrentRow(std::clamp(game.offense.OffenseFormation, 1, kOffenseFormationCount) - 1);
  defenseList_->setCurrentRow(std::clamp(game.defense.DefenseFormation, 1, kDefenseFormationCount) - 1);
  connect(offenseList_, &QListWidget::currentRowChanged, this, [this] { DisplayData(); });
  connect(defenseList_, &QListWidget::currentRowChanged, this, [this] { DisplayData(); });
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  DisplayData();
}

// Recomputes everything from both selections; the + 1 turns list rows back into formation numbers.
void FBMATCH::DisplayData() {
  const MatchupGrids grids = MatchupAnalysis(game_, offenseList_->currentRow() + 1, defenseList_->currentRow() + 1);
  FillMatchupGrid(*cover_, grids.cover);
  FillMatchupGrid(*zone_, grids.zone);
  FillMatchupGrid(*run_, grids.run);
}

// The limit itself closes the window: with 10 seconds left it goes, with 11 it stays. It ends
// through reject(), so the dialog's result differs from that of the Ok button.
bool FBMATCH::ShowPlayClock(int secondsLeft) {
  playClock_->setText(QString::number(secondsLeft));
  if (secondsLeft > kMatchupCloseSeconds) return false;
  reject();
  return true;
}

}  // namespace fb
