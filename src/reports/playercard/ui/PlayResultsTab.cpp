#include "reports/playercard/ui/PlayResultsTab.h"

#include <QGridLayout>
#include <QHeaderView>
#include <array>
#include <cmath>

#include "platform/Cp1252.h"
#include "platform/ui/FixedPitchFont.h"
#include "reports/playercard/AnalysisGrids.h"

namespace fb {

namespace {

// The widths of the core's grids are twips of a screen of 96 dots an inch.
constexpr double kPlayResultsTabTwipsPerPixel = 15;
// Room the header leaves around its text.
constexpr int kHeadingMarginPixels = 12;

QString FromRecord(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

class PlayResultsTab final : public PlayerCardTab {
 public:
  explicit PlayResultsTab(QWidget* parent) : PlayerCardTab(parent) {
    auto* layout = new QGridLayout(this);
    for (std::size_t k = 0; k < grids_.size(); ++k) {
      grids_[k] = new GridTable(this);
      grids_[k]->setObjectName(QString("AnalGrid%1").arg(k + 1));
      grids_[k]->setFont(FixedPitchFont());
      grids_[k]->horizontalHeader()->setFont(grids_[k]->font());
      grids_[k]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      grids_[k]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    // Rushing at the top left, receiving beside it, passing under receiving.
    layout->addWidget(grids_[0], 0, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(grids_[1], 0, 1, Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(grids_[2], 1, 1, Qt::AlignLeft | Qt::AlignTop);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(2, 1);
  }

  QString Caption() const override { return "Play Results"; }

  void ShowPlayer(PlayerCardContext& context) override {
    const auto built = BuildAnalysisGrids(context, grids_[0]->font().pointSizeF());
    for (std::size_t k = 0; k < grids_.size(); ++k) {
      PaintFixedPitchGrid(*grids_[k], built[k]);
      FitToContents(*grids_[k]);
    }
  }

 private:
  // Each table shows whole, without scrolling.
  static void FitToContents(GridTable& table) {
    int width = 2 * table.frameWidth();
    for (int c = 0; c < table.columnCount(); ++c) width += table.columnWidth(c);
    int height = 2 * table.frameWidth() + table.horizontalHeader()->sizeHint().height();
    for (int r = 0; r < table.rowCount(); ++r) height += table.rowHeight(r);
    table.setFixedSize(width, height);
  }

  std::array<GridTable*, static_cast<std::size_t>(AnalysisTable::Count)> grids_{};
};

}  // namespace

PlayerCardTab* MakePlayResultsTab(QWidget* parent) { return new PlayResultsTab(parent); }

void PaintFixedPitchGrid(GridTable& table, const TextGrid& grid) {
  const int columns = static_cast<int>(grid.columns.size());
  table.Reset(static_cast<int>(grid.rows.size()), columns);
  table.horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  for (int c = 0; c < columns; ++c) {
    const GridColumn& column = grid.columns[static_cast<std::size_t>(c)];
    table.SetHeading(c, FromRecord(column.heading));
    table.SetColumnPixels(c, static_cast<int>(std::lround(column.width / kPlayResultsTabTwipsPerPixel)));
  }
  for (std::size_t r = 0; r < grid.rows.size(); ++r) {
    const std::vector<std::string>& row = grid.rows[r];
    for (std::size_t c = 0; c < row.size() && c < grid.columns.size(); ++c)
      table.SetText(static_cast<int>(r), static_cast<int>(c), FromRecord(row[c]));
  }
  table.SetHeadingColors(grid.fixedForeColor, grid.fixedBackColor);
  // Nothing on these pages is chosen; no cell stands out as the current one.
  table.setCurrentCell(-1, -1);
  // The widths were made for the designed face; a wider face that stands in
  // for it on this machine still shows every line whole.
  table.WidenToContents();
  for (int c = 0; c < columns; ++c) {
    if (table.isColumnHidden(c)) continue;
    const int headingWidth =
        table.horizontalHeader()->fontMetrics().horizontalAdvance(table.Heading(c)) + kHeadingMarginPixels;
    if (table.columnWidth(c) < headingWidth) table.setColumnWidth(c, headingWidth);
  }
}

}  // namespace fb
