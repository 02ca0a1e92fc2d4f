/*
 * Draws game information as text and tables in two views. The info box keeps three sets of lines
 * and shows the one for the current mode; its buttons only announce a choice and leave the switch
 * to whoever receives the signal. The tab pages are looked up by caption once, at construction,
 * and a page that is not found leaves its widget pointers null. The Show methods test for that and
 * then replace the page's content with the given model.
 */
#include "gamescreen/ui/InfoPanelViews.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gamescreen/ui/FieldWidget.h"
#include "platform/Cp1252.h"

namespace fb {

namespace {

// Game texts are in Windows code page 1252, so they are converted to UTF-8 before Qt reads them;
// otherwise accented letters would come out wrong.
QString InfoText(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

// Returns the first tab with exactly this caption, or null, which callers take as "leave this page
// out".
QWidget* InfoTabPage(QTabWidget* tabs, const QString& caption) {
  for (int i = 0; i < tabs->count(); ++i)
    if (tabs->tabText(i) == caption) return tabs->widget(i);
  return nullptr;
}

// A display-only table: no editing, no selection, and no keyboard focus taken by a click. Both
// headers are hidden because ShowGrid draws row 0 and column 0 as the fixed cells.
QTableWidget* InfoTable(QWidget* parent, const QString& name) {
  auto* grid = new QTableWidget(parent);
  grid->setObjectName(name);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::NoSelection);
  grid->setFocusPolicy(Qt::NoFocus);
  QFont font("Arial");
  font.setPointSizeF(7.5);
  grid->setFont(font);
  grid->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 2);
  return grid;
}

QPlainTextEdit* FixedPitchText(QWidget* parent, const QString& name, double points, bool bold) {
  auto* text = new QPlainTextEdit(parent);
  text->setObjectName(name);
  text->setReadOnly(true);
  // The lines are laid out in fixed-pitch columns, which wrapping would break; a long line scrolls
  // sideways instead.
  text->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont font("Courier New");
  font.setStyleHint(QFont::Monospace);
  font.setPointSizeF(points);
  font.setBold(bold);
  text->setFont(font);
  return text;
}

QString JoinLines(const std::vector<std::string>& lines) {
  QStringList out;
  for (const std::string& line : lines) out << InfoText(line);
  return out.join('\n');
}

}  // namespace

InfoBoxView::InfoBoxView(QWidget* parent) : QFrame(parent) {
  setObjectName("HidePicture");
  setFrameShape(QFrame::Box);
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);
  auto* buttons = new QHBoxLayout();
  struct Choice {
    const char* name;
    const char* caption;
    InfoBoxMode mode;
  };
  for (const Choice& c : {Choice{"BoxCommand", "Box", InfoBoxMode::Box},
                          Choice{"RecentPBPCommand", "Recent PBP", InfoBoxMode::RecentPlays},
                          Choice{"LastPlayCommand", "Last Play", InfoBoxMode::LastPlay}}) {
    auto* button = new QPushButton(c.caption, this);
    button->setObjectName(c.name);
    button->setFocusPolicy(Qt::NoFocus);
    buttons->addWidget(button);
    // Copied out of the loop because the list of choices is gone by the time a button is clicked.
    const InfoBoxMode mode = c.mode;
    connect(button, &QPushButton::clicked, this, [this, mode] { Q_EMIT ModeChosen(mode); });
  }
  buttons->addStretch(1);
  layout->addLayout(buttons);
  text_ = FixedPitchText(this, "InfoBoxText", 10, true);
  layout->addWidget(text_, 1);
  hide();
}

// Redraws in the current mode, so new lines do not undo the choice of text.
void InfoBoxView::SetLines(std::array<std::vector<std::string>, 3> lines) {
  lines_ = std::move(lines);
  ShowMode(mode_);
}

void InfoBoxView::ShowMode(InfoBoxMode mode) {
  // The mode's numeric value is the index into lines_, so the array given to SetLines must follow
  // the order of InfoBoxMode. A value outside the array changes neither the mode nor the text.
  const auto index = static_cast<std::size_t>(mode);
  if (index >= lines_.size()) return;
  mode_ = mode;
  text_->setPlainText(JoinLines(lines_[index]));
}

// The tabs must already have their pages, since a page added later is not picked up. This object
// is a child of the tab widget and goes away with it.
InfoTabPages::InfoTabPages(QTabWidget* tabs) : QObject(tabs), tabs_(tabs) {
  if (QWidget* page = InfoTabPage(tabs, "Stat")) {
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    // Index 0 is side 1, and object names count from 1: k = 0 gives "SmallLogoImage1".
    for (std::size_t k = 0; k < 2; ++k) {
      auto* column = new QVBoxLayout();
      auto* heading = new QHBoxLayout();
      statsLogo_[k] = new QLabel(page);
      statsLogo_[k]->setObjectName(QStringLiteral("SmallLogoImage%1").arg(k + 1));
      statsLogo_[k]->setFixedSize(24, 24);
      statsTeam_[k] = new QLabel(page);
      statsTeam_[k]->setObjectName(QStringLiteral("ScreenTabTeamLabel%1").arg(k + 1));
      statsTeam_[k]->setAutoFillBackground(true);
      heading->addWidget(statsLogo_[k]);
      heading->addWidget(statsTeam_[k], 1);
      column->addLayout(heading);
      statsText_[k] = FixedPitchText(page, QStringLiteral("ScreenTabStatsPicture%1").arg(k + 1), 8.25, false);
      column->addWidget(statsText_[k], 1);
      layout->addLayout(column);
    }
  }
  // Each entry points at the member array its two grids go into, so one loop can build all three
  // pages.
  struct GridPage {
    const char* caption;
    const char* name;
    std::array<QTableWidget*, 2>* grids;
  };
  for (const GridPage& g : {GridPage{"Use", "UsageGrid", &usage_}, GridPage{"Out", "OutGrid", &out_},
                            GridPage{"YTD", "YtdGrid", &ytd_}}) {
    QWidget* page = InfoTabPage(tabs, g.caption);
    if (page == nullptr) continue;
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    for (std::size_t k = 0; k < 2; ++k) {
      (*g.grids)[k] = InfoTable(page, QStringLiteral("%1%2").arg(g.name).arg(k + 1));
      layout->addWidget((*g.grids)[k]);
    }
  }
  if (QWidget* page = InfoTabPage(tabs, "Sct")) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    scoutHeading_ = new QLabel(page);
    scoutHeading_->setObjectName("ScoutDownAndDistanceLabel");
    layout->addWidget(scoutHeading_);
    scoutGrid_ = InfoTable(page, "ScoutGrid");
    // The size is set once here; ShowScout only replaces cells and never resizes the grid.
    scoutGrid_->setRowCount(15);
    scoutGrid_->setColumnCount(4);
    layout->addWidget(scoutGrid_, 1);
  }
  // A double click on a player of the out list opens his player window; the
  // header row and rows without a player do nothing.
  for (int side : {1, 2}) {
    QTableWidget* grid = out_[Index(side)];
    if (grid == nullptr) continue;
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this, grid, side](int row, int) {
      const QTableWidgetItem* item = grid->item(row, 0);
      // The slot is always read from column 0, whichever column was clicked, because ShowGrid
      // stores it only there. An item without a stored slot reads as 0 and sends no signal.
      const int slot = row > 0 && item != nullptr ? item->data(Qt::UserRole).toInt() : 0;
      if (slot > 0) Q_EMIT OutPlayerChosen(side, slot);
    });
  }
}

// Null means either an unknown caption or a page that was not found.
QTableWidget* InfoTabPages::Grid(const QString& caption, int side) const {
  const std::size_t k = Index(side);
  if (caption == "Use") return usage_[k];
  if (caption == "Out") return out_[k];
  if (caption == "YTD") return ytd_[k];
  return nullptr;
}

void InfoTabPages::ShowStats(int side, const PlayerStatsPanel& panel, const QPixmap& logo) {
  const std::size_t k = Index(side);
  // The logo, team label and text of a side are created together, so testing one covers all three.
  if (statsText_[k] == nullptr) return;
  statsTeam_[k]->setText(InfoText(panel.teamName));
  statsTeam_[k]->setStyleSheet(QStringLiteral("color: %1; background-color: %2;")
                                   .arg(WindowsColour(panel.fore).name(), WindowsColour(panel.back).name()));
  // A null logo clears the picture, so the previous team's logo does not stay. Others are fitted
  // into the 24 by 24 label without distortion.
  statsLogo_[k]->setPixmap(logo.isNull() ? QPixmap() : logo.scaled(statsLogo_[k]->size(), Qt::KeepAspectRatio));
  statsText_[k]->setPlainText(JoinLines(panel.lines));
}

void InfoTabPages::ShowGrid(const QString& caption, int side, const SideGrid& model) {
  QTableWidget* grid = Grid(caption, side);
  if (grid == nullptr) return;
  // Old items are removed first because rows may differ in length: a cell the new model does not
  // fill must not keep its earlier text.
  grid->clearContents();
  // The longest row sets the column count. Rows of 1, 3 and 3 cells give 3 columns, and an empty
  // model still gives 1.
  std::size_t columns = 1;
  for (const auto& row : model.cells) columns = std::max(columns, row.size());
  grid->setRowCount(static_cast<int>(model.cells.size()));
  grid->setColumnCount(static_cast<int>(columns));
  const QColor fore = WindowsColour(model.fore);
  const QColor back = WindowsColour(model.back);
  grid->setStyleSheet(QStringLiteral("QTableWidget { background-color: %1; }").arg(back.name()));
  for (std::size_t r = 0; r < model.cells.size(); ++r) {
    for (std::size_t c = 0; c < model.cells[r].size(); ++c) {
      auto* item = new QTableWidgetItem(InfoText(model.cells[r][c]));
      // The players list runs parallel to the rows, header included. This is the slot that a
      // double click on "Out" reads back.
      if (c == 0 && r < model.players.size()) item->setData(Qt::UserRole, model.players[r]);
      // Row 0 and column 0 are the fixed cells.
      if (r == 0 || c == 0) {
        item->setBackground(back);
        item->setForeground(fore);
      }
      grid->setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
  }
  // Widths follow the viewport as it is now and are not recomputed until the next call. At 200
  // pixels, three columns get 80, 60 and 60; four get 92 and three times 36, which again fills
  // 200.
  const int width = grid->viewport()->width();
  if (columns == 1) {
    grid->setColumnWidth(0, width);
  } else if (columns == 3) {
    grid->setColumnWidth(0, static_cast<int>(0.4 * width));
    grid->setColumnWidth(1, static_cast<int>(0.3 * width));
    grid->setColumnWidth(2, static_cast<int>(0.3 * width));
  } else {
    grid->setColumnWidth(0, static_cast<int>(0.46 * width));
    for (int c = 1; c < static_cast<int>(columns); ++c) grid->setColumnWidth(c, static_cast<int>(0.18 * width));
  }
}

void InfoTabPages::ShowScout(const SituationTendencies& t) {
  // Tendencies that are not built leave the last shown ones in place. The heading is created with
  // the grid, so one null test serves both.
  if (scoutGrid_ == nullptr || !t.built) return;
  scoutHeading_->setText(InfoText(t.heading));
  for (std::size_t r = 0; r < t.cells.size(); ++r)
    for (std::size_t c = 0; c < 4; ++c)
      scoutGrid_->setItem(static_cast<int>(r), static_cast<int>(c), new QTableWidgetItem(InfoText(t.cells[r][c])));
  const int width = scoutGrid_->viewport()->width();
  // Columns alternate between wide and narrow: 200 pixels give 72, 28, 72 and 28.
  for (int c = 0; c < 4; ++c) scoutGrid_->setColumnWidth(c, static_cast<int>((c % 2 == 0 ? 0.36 : 0.14) * width));
}

}  // namespace fb
