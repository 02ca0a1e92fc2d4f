/*
 * Shows a player's career seasons in grids spread over inner tabs, steered by three lists whose
 * choices live in the program set-up. Activate fills the encyclopedia list and sets all three from
 * the set-up; ShowPlayer and a change of inner tab only redraw. A pick in a list goes through
 * Choose, which stores it, saves the set-up and redraws. Each redraw reads the options from the
 * set-up again and takes the statistics grids from their source, if one is set, before it builds
 * the history.
 */
#include "reports/playercard/ui/HistoryTab.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>
#include <string>

#include "platform/Cp1252.h"
#include "platform/TextTrim.h"
#include "platform/ui/GridTable.h"
#include "reports/playercard/SeasonStatGrids.h"

namespace fb {
namespace {

constexpr int kHistoryTabTwipsPerPixel = 15;

QString HistoryTabToQ(std::string_view text) { return QString::fromStdString(Cp1252ToUtf8(std::string(text))); }

QComboBox* HistoryTabList(const char* name, QWidget* parent) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  return list;
}

// Cells beyond the last column are dropped, and a short row leaves the rest of its cells unset. A
// column of 1500 twips becomes 100 pixels. Widening comes last, when the headings and texts are in
// place.
void HistoryTabPaintGrid(GridTable* table, const TextGrid& grid) {
  const int columns = static_cast<int>(grid.columns.size());
  table->Reset(static_cast<int>(grid.rows.size()), columns);
  for (int c = 0; c < columns; ++c) {
    const GridColumn& column = grid.columns[static_cast<std::size_t>(c)];
    table->SetHeading(c, HistoryTabToQ(column.heading));
    table->SetColumnPixels(c, column.width / kHistoryTabTwipsPerPixel);
  }
  for (std::size_t r = 0; r < grid.rows.size(); ++r)
    for (std::size_t c = 0; c < grid.rows[r].size() && c < grid.columns.size(); ++c)
      table->SetText(static_cast<int>(r), static_cast<int>(c), HistoryTabToQ(grid.rows[r][c]));
  table->SetHeadingColors(grid.fixedForeColor, grid.fixedBackColor);
  table->WidenToContents();
}

// Shows a stored choice without sending signals. An index outside the list, such as -1 or one past
// the last entry, falls back to the first entry.
void Select(QComboBox* list, int index) {
  const QSignalBlocker quiet(list);
  list->setCurrentIndex(index >= 0 && index < list->count() ? index : 0);
}

}  // namespace

HistoryTab::HistoryTab(QWidget* parent) : PlayerCardTab(parent) {
  setObjectName("HistoryPage");
  auto* layout = new QVBoxLayout(this);

  pages_ = new QTabWidget(this);
  pages_->setObjectName("HistoryTab");
  for (const HistoryTabPage& page : kHistoryTabPages) {
    auto* holder = new QWidget(pages_);
    auto* row = new QHBoxLayout(holder);
    for (const int number : page.grids) {
      // A negative number marks an unused place on the page; the others index grids_, so each must
      // be below kHistoryGridCount.
      if (number < 0) continue;
      auto* grid = new GridTable(holder);
      grid->setObjectName(QString("HistoryGrid%1").arg(number));
      grids_[static_cast<std::size_t>(number)] = grid;
      row->addWidget(grid);
    }
    pages_->addTab(holder, HistoryTabToQ(page.caption));
  }
  layout->addWidget(pages_, 1);

  auto* lists = new QHBoxLayout;
  historyLabel_ = new QLabel(this);
  historyLabel_->setObjectName("HistoryLabel");
  lists->addWidget(historyLabel_);
  lists->addStretch(1);
  encyclopediaList_ = HistoryTabList("EncyclopediaList", this);
  historySeasons_ = HistoryTabList("HistorySeasons", this);
  for (const std::string_view name : kHistorySeasonNames) historySeasons_->addItem(HistoryTabToQ(name));
  encyclopediaZlist_ = HistoryTabList("EncyclopediaZlist", this);
  for (const std::string_view name : kHistorySourceNames) encyclopediaZlist_->addItem(HistoryTabToQ(name));
  lists->addWidget(encyclopediaList_);
  lists->addWidget(historySeasons_);
  lists->addWidget(encyclopediaZlist_);
  layout->addLayout(lists);

  connect(pages_, &QTabWidget::currentChanged, this, [this] { DisplayHistory(); });
  connect(historySeasons_, &QComboBox::activated, this, [this](int index) {
    Choose([](ProgramSetupRecord& r, int i) { r.PlayerHistorySeasons = static_cast<std::uint8_t>(i); }, index);
  });
  connect(encyclopediaZlist_, &QComboBox::activated, this, [this](int index) {
    Choose([](ProgramSetupRecord& r, int i) { r.PlayerEncyclopediaView = static_cast<std::uint8_t>(i); }, index);
  });
  connect(encyclopediaList_, &QComboBox::activated, this, [this](int index) {
    // The set-up counts encyclopedias from 1: picking the first entry, index 0, stores 1, and
    // Activate takes the 1 off again. A stored 0 gives -1, which Select shows as the first entry.
    Choose([](ProgramSetupRecord& r, int i) { r.CurrentEncyclopedia = static_cast<std::uint8_t>(i + 1); }, index);
  });
}

void HistoryTab::Activate(PlayerCardContext& context) {
  // Kept by address, not copied, so the context must outlive any click or tab change that can
  // reach this page.
  context_ = &context;
  const ProgramSetupRecord& setup = context.program.setup.record;
  {
    const QSignalBlocker quiet(encyclopediaList_);
    encyclopediaList_->clear();
    for (const std::string& name : setup.EncName) encyclopediaList_->addItem(HistoryTabToQ(TrimBlanks(name)));
  }
  Select(encyclopediaList_, setup.CurrentEncyclopedia - 1);
  Select(encyclopediaZlist_, setup.PlayerEncyclopediaView);
  Select(historySeasons_, setup.PlayerHistorySeasons);
}

void HistoryTab::ShowPlayer(PlayerCardContext& context) {
  context_ = &context;
  DisplayHistory();
}

// The value must be in the record before the other two steps, as the saving and the redraw both
// work from the set-up. `store` is a plain function pointer, so the lambdas passed in can capture
// nothing.
void HistoryTab::Choose(void (*store)(ProgramSetupRecord&, int), int index) {
  if (context_ == nullptr) return;
  store(context_->program.setup.record, index);
  SaveProgramSetup(context_->program.setup, context_->prompt);
  DisplayHistory();
}

void HistoryTab::DisplayHistory() {
  if (context_ == nullptr) return;
  const CareerHistoryOptions options =
      CareerHistoryChoices(context_->program.setup.record, width() * kHistoryTabTwipsPerPixel);
  // The lists show what is used, a list without a choice the real figures.
  Select(encyclopediaZlist_, options.source == StatsKindCode::ReplaySeason ? 1 : 0);
  const std::vector<TextGrid> statGrids =
      statisticsGrids_ ? statisticsGrids_(*context_, options.tabWidth) : std::vector<TextGrid>{};
  history_ = BuildCareerHistory(*context_, options, statGrids, index_);
  // Grids on tabs not in front are painted too; a number that no page uses has no table and is
  // skipped.
  for (std::size_t k = 0; k < grids_.size(); ++k)
    if (grids_[k] != nullptr) HistoryTabPaintGrid(grids_[k], history_.grids[k]);
  historyLabel_->setText(HistoryTabToQ(history_.recordsFound));
}

PlayerCardTab* MakeHistoryTab(QWidget* parent) {
  auto* tab = new HistoryTab(parent);
  // The history grids take their headings, widths and current season from
  // the statistics page's grids, built here as that page builds them.
  tab->SetStatisticsGrids([tab](const PlayerCardContext& context, int tabWidthTwips) {
    // pointSizeF is -1 for a font sized in pixels; the standard size then stands in.
    const double points = tab->font().pointSizeF() > 0 ? tab->font().pointSizeF() : kStandardStatFontPoints;
    std::vector<TextGrid> grids;
    for (const StatGrid& grid : BuildStatGrids(context, StatGridMetricsFor(points, tabWidthTwips)))
      grids.push_back(grid.cells);
    return grids;
  });
  return tab;
}

}  // namespace fb
