/*
 * Hands out the numbered cells of the box score view and gives them position and colour. A section
 * takes cells one after another; each starts from the reset style at the current BoxTop, and the
 * section then fills in caption, width and colours. BoxLabelCount, not the vector's size, says how
 * many cells are in use.
 */
#include "reports/boxview/BoxCells.h"

#include <cmath>

#include "platform/TextTrim.h"

namespace fb {

namespace {

// The section headline's font follows the page: its height and top give the
// first row's top.
constexpr double kHeadlineTop = 100;

// Rounded down to a whole size: a width of 14750 gives 11, and 13000 gives 9.
double HeadlineFontSize(double pageWidth) { return std::floor(pageWidth / 14750 * 11); }

}  // namespace

// Members are initialised in the order the class declares them, and height and row height build on
// the font size, so that order must stay.
BoxRender::BoxRender(const BoxViewInput& viewInput, double pageWidth)
    : input(viewInput),
      W(pageWidth),
      BoxLabelFontSize(0.96 * pageWidth / 14678 * 9),
      BoxLabelHeight(BoxLabelFontSize * 23.75 * 1.1),
      BoxRowHeight(BoxLabelHeight + 30),
      BoxMargin(0.05 * pageWidth),
      BoxFirstRowTop(HeadlineFontSize(pageWidth) * 30 + 2 * kHeadlineTop) {
  BoxTop = BoxFirstRowTop;
  BoxSectionTop = BoxTop;
  cells_.reserve(256);
}

BoxCell BoxRender::Reset() const {
  BoxCell cell;
  cell.fontSize = BoxLabelFontSize;
  cell.height = BoxLabelHeight;
  return cell;
}

BoxCell& BoxRender::TakeCellAt(double left) {
  if (PoolFull()) {
    scratch_ = Reset();
    return scratch_;
  }
  ++BoxLabelCount;
  // The vector only grows, as a cell given back stays in it. Growth past the reserved 256 can move
  // the cells, so don't keep a reference across another take.
  if (static_cast<int>(cells_.size()) < BoxLabelCount) cells_.resize(static_cast<std::size_t>(BoxLabelCount));
  BoxCell& cell = cells_[static_cast<std::size_t>(BoxLabelCount - 1)];
  cell = Reset();
  cell.left = left;
  cell.top = BoxTop;
  return cell;
}

BoxCell& BoxRender::TakeNextCell() {
  if (BoxLabelCount == 0) return TakeCellAt(0);
  const BoxCell& previous = cells_[static_cast<std::size_t>(BoxLabelCount - 1)];
  // The previous cell's width must be set by now, as a reset cell has width 0: left 100 and width
  // 500 put this one at 645.
  return TakeCellAt(previous.left + previous.width + BoxColumnGap);
}

void BoxRender::GiveBackCell() {
  if (BoxLabelCount > 0) --BoxLabelCount;
}

void BoxRender::HeadingStyle(BoxCell& cell) const {
  cell.align = BoxAlign::Center;
  cell.foreColor = kBoxWhite;
  cell.backColor = kBoxBlack;
}

void BoxRender::SideColors(BoxCell& cell, int side) const {
  if (side < 1 || side > 2) return;
  const BoxSide& s = input.sides[static_cast<std::size_t>(side - 1)];
  cell.foreColor = s.textColor;
  cell.backColor = s.backColor;
}

void BoxRender::ColorByTeamName(BoxCell& cell) const {
  const std::string_view caption = TrimBlanks(cell.caption);
  for (int side = 1; side <= 2; ++side) {
    if (caption == TrimBlanks(input.sides[static_cast<std::size_t>(side - 1)].teamName)) {
      SideColors(cell, side);
      return;
    }
  }
}

void BoxRender::ColorByAbbreviation(BoxCell& cell) const {
  const std::string_view caption = TrimBlanks(cell.caption);
  for (int side = 1; side <= 2; ++side) {
    if (caption == TrimBlanks(input.sides[static_cast<std::size_t>(side - 1)].abbreviation)) {
      SideColors(cell, side);
      return;
    }
  }
}

void BoxRender::LinkToLine(BoxCell& cell, int lineNumber) const {
  if (lineNumber >= 1 && lineNumber <= static_cast<int>(input.linePlayNumbers.size()))
    cell.filmPlay = input.linePlayNumbers[static_cast<std::size_t>(lineNumber - 1)];
}

}  // namespace fb
