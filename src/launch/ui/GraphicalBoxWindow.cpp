/*
 * Draws the graphical box score from a plain record of texts, colours and rows. Each show event
 * runs BuildPage(), which fetches a fresh record from BuildGraphicalBox() and lays it out as a
 * header line above two columns of grids, one column per team, with MakeGrid() making and sizing
 * each grid. The finished page is handed to the scroll area, which owns it and deletes the one
 * before. The widget pointers behind Body(), Logo() and TeamLine() are therefore null until the
 * first showing and are replaced at every later one.
 */
#include "launch/ui/GraphicalBoxWindow.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include "engine/Game.h"
#include "platform/Cp1252.h"

namespace fb {

namespace {

// The name column is 15 characters of the grid font wide, a figure 4.
constexpr int kNameColumnChars = 15;
constexpr int kFigureColumnChars = 4;
constexpr int kGridFontSize = 10;
// Height over width of the logo's box: 120 wide gives 91.2, cut to 91 pixels.
constexpr double kLogoAspect = 0.76;
constexpr int kLogoWidth = 120;

QString GraphicalBoxWindowScreenText(std::string_view cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

// Colour values keep red in the lowest byte.
QColor GraphicalBoxWindowColorOf(std::int32_t value) {
  // Unsigned, so the shifts bring in zeros whatever the sign. 0x00336699 gives red 0x99, green
  // 0x66 and blue 0x33; the top byte is ignored.
  const auto v = static_cast<std::uint32_t>(value);
  return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

// Builds a read-only grid of one name column and N - 1 figure columns, fixed at exactly the size
// of its contents. It has no scroll bars of its own, so the whole page scrolls as one.
template <std::size_t N>
QTableWidget* MakeGrid(QWidget* parent, const std::array<std::string_view, N>& headings,
                       const std::vector<GraphicalBoxRow>& rows, const GraphicalBoxSide& side) {
  auto* grid = new QTableWidget(static_cast<int>(rows.size()), static_cast<int>(N), parent);
  QFont font = grid->font();
  font.setPointSize(kGridFontSize);
  grid->setFont(font);
  grid->horizontalHeader()->setFont(font);
  grid->verticalHeader()->hide();
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setStyleSheet(
      QString("QHeaderView::section { background-color: %1; color: %2; }")
          .arg(GraphicalBoxWindowColorOf(side.backColor).name(), GraphicalBoxWindowColorOf(side.textColor).name()));
  // Columns are measured by the width of a digit plus 8 pixels. With digits 7 pixels wide, the
  // name column gets 15 * 7 + 8 = 113 and a figure column 4 * 7 + 8 = 36.
  const int charWidth = grid->fontMetrics().horizontalAdvance('0');
  int width = 0;
  for (std::size_t c = 0; c < N; ++c) {
    auto* heading = new QTableWidgetItem(GraphicalBoxWindowScreenText(headings[c]));
    heading->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->setHorizontalHeaderItem(static_cast<int>(c), heading);
    const int columnWidth = charWidth * (c == 0 ? kNameColumnChars : kFigureColumnChars) + 8;
    grid->setColumnWidth(static_cast<int>(c), columnWidth);
    width += columnWidth;
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    grid->setItem(static_cast<int>(r), 0, new QTableWidgetItem(GraphicalBoxWindowScreenText(rows[r].name)));
    // Cell c belongs in column c + 1, after the name. The second bound drops cells beyond the
    // headings, and a row with fewer cells leaves its last columns blank.
    for (std::size_t c = 0; c < rows[r].cells.size() && c + 1 < N; ++c) {
      auto* item = new QTableWidgetItem(GraphicalBoxWindowScreenText(rows[r].cells[c]));
      item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      grid->setItem(static_cast<int>(r), static_cast<int>(c + 1), item);
    }
  }
  // Must come before the heights are added up, as it changes them. The header's size hint is used
  // because the grid has not been laid out yet.
  grid->resizeRowsToContents();
  int height = grid->horizontalHeader()->sizeHint().height() + 2 * grid->frameWidth();
  for (int r = 0; r < grid->rowCount(); ++r) height += grid->rowHeight(r);
  grid->setFixedSize(width + 2 * grid->frameWidth(), height);
  return grid;
}

}  // namespace

// Makes only the frame and the empty scroll area; the page waits for the first showing. Without a
// known screen the window keeps its default size.
GraphicalBoxWindow::GraphicalBoxWindow(const Game& game, std::filesystem::path logoFolder, QWidget* parent)
    : QDialog(parent), game_(game), logoFolder_(std::move(logoFolder)) {
  setObjectName("FbBox2013");
  setWindowTitle("Box");
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName("BoxPicture");
  scroll_->setWidgetResizable(true);
  layout->addWidget(scroll_);
  if (const QScreen* s = screen()) {
    const QRect available = s->availableGeometry();
    resize(static_cast<int>(available.width() * 0.7), static_cast<int>(available.height() * 0.9));
  }
}

GraphicalBoxWindow::~GraphicalBoxWindow() = default;

// Sides count from 1 for callers but from 0 in the arrays. Nothing is range-checked, so section
// must be 0 or 1 and side 1 or 2.
QTableWidget* GraphicalBoxWindow::Body(int section, int side) const { return bodies_[section][side - 1]; }

QLabel* GraphicalBoxWindow::Logo(int side) const { return logos_[side - 1]; }

// Widgets fetched through the accessors before a showing must not be used after it, since the
// rebuild deletes them.
void GraphicalBoxWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  BuildPage();
  scroll_->setFocus();
}

void GraphicalBoxWindow::BuildPage() {
  // One record feeds the title, header and grids, so they all show the same moment of the game.
  const GraphicalBox box = BuildGraphicalBox(game_, logoFolder_);
  setWindowTitle(GraphicalBoxWindowScreenText(box.caption));

  // Has no parent until setWidget() at the end takes it over; the labels and grids are its
  // children and go with it.
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  auto* top = new QHBoxLayout;
  top->addStretch(1);
  for (int side = 0; side < 2; ++side) {
    logos_[side] = new QLabel(page);
    logos_[side]->setObjectName(QString("LogoImage%1").arg(side + 1));
    QPixmap logo;
    const auto& file = box.sides[static_cast<std::size_t>(side)].logo;
    // A logo that is missing or cannot be loaded hides its label, which then takes no room in the
    // row. A loaded one is fitted inside 120 by 91 with its proportions kept, so a 240 by 240
    // picture becomes 91 by 91.
    if (!file.empty() && logo.load(QString::fromStdString(file.string()))) {
      logos_[side]->setPixmap(logo.scaled(kLogoWidth, static_cast<int>(kLogoWidth * kLogoAspect), Qt::KeepAspectRatio,
                                          Qt::SmoothTransformation));
    } else {
      logos_[side]->hide();
    }
  }
  teamLine_ = new QLabel(GraphicalBoxWindowScreenText(box.teamLine), page);
  teamLine_->setObjectName("TeamLabel");
  teamLine_->setAlignment(Qt::AlignCenter);
  QFont big = teamLine_->font();
  big.setPointSize(big.pointSize() + 6);
  big.setBold(true);
  teamLine_->setFont(big);
  top->addWidget(logos_[0]);
  top->addSpacing(20);
  top->addWidget(teamLine_);
  top->addSpacing(20);
  top->addWidget(logos_[1]);
  top->addStretch(1);
  column->addLayout(top);
  auto* rule = new QFrame(page);
  rule->setObjectName("HeaderSpaceLine");
  rule->setFrameShape(QFrame::HLine);
  column->addWidget(rule);

  auto* sides = new QGridLayout;
  for (int side = 0; side < 2; ++side) {
    const GraphicalBoxSide& shown = box.sides[static_cast<std::size_t>(side)];
    auto* nickname = new QLabel(GraphicalBoxWindowScreenText(shown.nickname), page);
    nickname->setObjectName(QString("NicknameLabel%1").arg(side + 1));
    nickname->setAlignment(Qt::AlignCenter);
    nickname->setAutoFillBackground(true);
    nickname->setStyleSheet(
        QString("QLabel { background-color: %1; color: %2; padding: 2px 12px; }")
            .arg(GraphicalBoxWindowColorOf(shown.backColor).name(), GraphicalBoxWindowColorOf(shown.textColor).name()));
    sides->addWidget(nickname, 0, side, Qt::AlignHCenter);
    bodies_[0][side] = MakeGrid(page, kGraphicalPassingHeadings, shown.passers, shown);
    // The names step by 11 from side to side: the passing grids are Grid1 and Grid12, the rushing
    // grids below them Grid2 and Grid13.
    bodies_[0][side]->setObjectName(QString("Grid%1").arg(11 * (side + 1) - 10));
    bodies_[1][side] = MakeGrid(page, kGraphicalRushingHeadings, shown.rushers, shown);
    bodies_[1][side]->setObjectName(QString("Grid%1").arg(11 * (side + 1) - 9));
    // Both rushing grids start below the longer passing grid.
    sides->addWidget(bodies_[0][side], 1, side, Qt::AlignHCenter | Qt::AlignTop);
    sides->addWidget(bodies_[1][side], 2, side, Qt::AlignHCenter | Qt::AlignTop);
  }
  sides->setVerticalSpacing(20);
  column->addLayout(sides);
  column->addStretch(1);
  // Comes last because the scroll area expects the page's layout to be in place. The previous page
  // is deleted here, after the members already point to the new widgets.
  scroll_->setWidget(page);
}

}  // namespace fb
