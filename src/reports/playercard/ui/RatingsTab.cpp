/*
 * Shows two groups of grids for one player: play result estimates on the left and ratings by
 * position on the right. ShowPlayer keeps a copy of the context and fills both groups; the
 * "Playing Tired" box rebuilds only the position grids from that copy. Activate drops the copy, so
 * a click on the box between an opening and its first player does nothing. The builders return
 * views in twips, and RatingsTabPaintGrid turns them into cells, colours and a fixed widget size.
 */
#include "reports/playercard/ui/RatingsTab.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

#include "platform/ui/GridTable.h"
#include "reports/playercard/PlayResultEstimates.h"
#include "reports/playercard/PositionRatings.h"

namespace fb {
namespace {

// 1440 twips to the inch at 96 pixels to the inch; unlike the statistics page, this page doesn't
// ask the screen for its resolution.
constexpr double kRatingsTabTwipsPerPixel = 15;
// The page's grids in twips, as the window first lays them out.
constexpr int kOffenseGridWidth = 3300;
constexpr int kDefenseGridWidth = 4050;
constexpr int kResultFirstColumn = 1150;
constexpr GridRgb kCellText = 0;
constexpr GridRgb kCellBack = 0xFFFFFF;

// Rounds to the nearest pixel: 1150 twips is 76.67 and gives 77.
int RatingsTabPixels(double twips) { return static_cast<int>(std::lround(twips / kRatingsTabTwipsPerPixel)); }

GridTable* MakeGrid(QWidget* parent) {
  auto* grid = new GridTable(parent);
  // No scroll bars are needed because RatingsTabPaintGrid fixes each grid at the size of its
  // content.
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setFocusPolicy(Qt::NoFocus);
  // A row without a basis is a line of hyphens cut at the cell's edge.
  grid->setTextElideMode(Qt::ElideNone);
  return grid;
}

// Paints `grid` whole. Column 0 and the first `fixedDataRows` data rows are
// fixed cells in the grid's fixed colours; the rest are black on white, and
// `back` fills the grid around them.
void RatingsTabPaintGrid(GridTable& table, const TextGrid& grid, int fixedDataRows, GridRgb back, int widthTwips) {
  const int rows = static_cast<int>(grid.rows.size());
  const int columns = static_cast<int>(grid.columns.size());
  table.Reset(rows, columns);
  for (int c = 0; c < columns; ++c) {
    const GridColumn& column = grid.columns[static_cast<std::size_t>(c)];
    table.SetHeading(c, QString::fromStdString(column.heading));
    table.SetColumnPixels(c, RatingsTabPixels(column.width));
  }
  table.SetHeadingColors(grid.fixedForeColor, grid.fixedBackColor);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      table.SetText(r, c, QString::fromStdString(grid.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
      // With fixedDataRows 1, row 0 is coloured right across like a second heading; with 0 only
      // column 0 is.
      const bool fixed = c == 0 || r < fixedDataRows;
      table.SetCellColors(r, c, fixed ? grid.fixedForeColor : kCellText, fixed ? grid.fixedBackColor : kCellBack);
    }
  }
  QPalette palette = table.palette();
  palette.setColor(QPalette::Base, ColorFromRgbValue(back));
  table.setPalette(palette);
  const int frame = 2 * table.frameWidth();
  // Makes room for the heading and all rows inside the frame: five rows of 24 pixels, a heading of
  // 24 and a 1-pixel frame give 24 + 120 + 2 = 146. Run again at each paint, since the number of
  // rows can change.
  table.setFixedSize(RatingsTabPixels(widthTwips) + frame,
                     table.horizontalHeader()->height() + rows * table.verticalHeader()->defaultSectionSize() + frame);
}

// Sums the columns as built, so the widget fits them exactly apart from rounding; a grid without
// columns gives 0.
int GridTwips(const TextGrid& grid) {
  int width = 0;
  for (const GridColumn& column : grid.columns) width += column.width;
  return width;
}

}  // namespace

RatingsTab::RatingsTab(QWidget* parent) : PlayerCardTab(parent) {
  auto* estimates = new QGroupBox("Play Result Estimates", this);
  auto* estimatesLayout = new QGridLayout(estimates);
  // The index fixes both place and content: ShowPlayer fills 0 with rushing, 1 with receiving and
  // 2 with passing, and the captions below sit under columns 0 and 1 to match.
  for (int g = 0; g < 3; ++g) {
    resultGrids_[g] = MakeGrid(estimates);
    estimatesLayout->addWidget(resultGrids_[g], 0, g, Qt::AlignTop | Qt::AlignLeft);
  }
  runningLabel_ = new QLabel(estimates);
  receivingLabel_ = new QLabel(estimates);
  runningLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  receivingLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  estimatesLayout->addWidget(runningLabel_, 1, 0);
  estimatesLayout->addWidget(receivingLabel_, 1, 1);
  routeWarning_ = new QLabel(estimates);
  routeWarning_->hide();
  estimatesLayout->addWidget(routeWarning_, 2, 1, 1, 2);
  auto* note = new QLabel(kPlayResultEstimatesNote, estimates);
  note->setWordWrap(true);
  estimatesLayout->addWidget(note, 3, 0, 1, 3);
  // Row 4 holds nothing and takes the spare height, which keeps the grids and notes together at
  // the top.
  estimatesLayout->setRowStretch(4, 1);

  positionFrame_ = new QGroupBox("Ratings By Position", this);
  auto* positionLayout = new QVBoxLayout(positionFrame_);
  playingTired_ = new QCheckBox("Playing Tired", positionFrame_);
  offenseGrid_ = MakeGrid(positionFrame_);
  defenseGrid_ = MakeGrid(positionFrame_);
  positionLayout->addWidget(playingTired_);
  positionLayout->addWidget(offenseGrid_);
  positionLayout->addWidget(defenseGrid_);
  positionLayout->addStretch(1);

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(estimates, 1);
  layout->addWidget(positionFrame_);

  // `clicked` comes from the user, not from setChecked. The box isn't reset between players, so
  // the next one is rated in the same state.
  connect(playingTired_, &QCheckBox::clicked, this, [this] { ShowPositionRatings(); });
}

QString RatingsTab::Caption() const { return "Ratings"; }

// A new opening may bring another side; until its first player shows, the
// box has no one to rate.
void RatingsTab::Activate(PlayerCardContext&) { context_.reset(); }

void RatingsTab::ShowPlayer(PlayerCardContext& context) {
  // Must precede ShowPositionRatings, which reads the stored copy and returns at once when there
  // is none.
  context_.emplace(context);
  ShowPositionRatings();

  const PlayResultEstimatesView view = BuildPlayResultEstimates(context, kResultFirstColumn);
  // Same order as the columns the constructor gave resultGrids_; the two have to change together.
  const TextGrid* grids[3] = {&view.rushing, &view.receiving, &view.passing};
  for (int g = 0; g < 3; ++g)
    RatingsTabPaintGrid(*resultGrids_[g], *grids[g], 1, view.backColor, PlayResultGridWidth(*grids[g]));
  runningLabel_->setText(QString::fromStdString(view.runningCaption));
  receivingLabel_->setText(QString::fromStdString(view.receivingCaption));
  routeWarning_->setText(QString::fromStdString(view.routeWarning));
  // The warning takes up space only when there is one.
  routeWarning_->setVisible(!view.routeWarning.empty());
}

// Shared by ShowPlayer and the check box; the state of the box is read at each call.
void RatingsTab::ShowPositionRatings() {
  if (!context_) return;
  const PositionRatingsView view =
      BuildPositionRatings(*context_, playingTired_->isChecked(), kOffenseGridWidth, kDefenseGridWidth);
  positionFrame_->setTitle(QString::fromStdString(view.caption));
  RatingsTabPaintGrid(*offenseGrid_, view.offense, 0, view.backColor, GridTwips(view.offense));
  RatingsTabPaintGrid(*defenseGrid_, view.defense, 0, view.backColor, GridTwips(view.defense));
}

// Lets MakePlayerCardTabs create the page without seeing its class; `parent` owns the result.
PlayerCardTab* MakeRatingsTab(QWidget* parent) { return new RatingsTab(parent); }

}  // namespace fb
