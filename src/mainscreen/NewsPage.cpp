/*
 * Works out where the news page's pieces sit for a given window size, and places the labels of the
 * panel picture one after another. The layout runs from top to bottom and reuses rectangles
 * already computed, so its steps depend on their order. The cursor keeps no list of its own: it
 * appends to the page's lines and derives each new position from the label handed out last.
 */
#include "mainscreen/NewsPage.h"

#include <algorithm>
#include <cmath>

namespace fb {

namespace {

int NewsPageWhole(double twips) { return static_cast<int>(std::floor(twips)); }

}  // namespace

NewsGeometry LayOutNewsArea(double windowWidth, double windowHeight, double commandRowBottom) {
  NewsGeometry g;
  g.windowWidth = windowWidth;
  g.windowHeight = windowHeight;
  // Both scales are 1 for a window of 14850 by 9000 twips and stop shrinking at 0.3; the minimums
  // further down keep fonts and pictures from reaching zero.
  g.scaleY = std::max(0.3, windowHeight / 9000);
  g.scaleX = std::max(0.3, windowWidth / 14850);

  const int currentFont = std::max(2, NewsPageWhole(11 * g.scaleY));
  g.currentLabel.top = NewsPageWhole(commandRowBottom + 50 * g.scaleY);
  g.currentLabel.height = 28 * currentFont;

  g.picture1.height = std::max(100, NewsPageWhole(0.808 * windowHeight));
  g.picture1.width = std::max(100, NewsPageWhole((windowWidth - 230 * g.scaleX) / 2));
  g.picture1.left = NewsPageWhole(100 * g.scaleX);
  g.picture1.top = NewsPageWhole(g.currentLabel.Bottom() + 50 * g.scaleX);

  g.picture2.width = g.picture1.width;
  g.picture2.height = g.picture1.height;
  // With a width of 14850, each picture is (14850 - 230) / 2 = 7310 wide and the first starts at
  // 100. The second then starts at 14850 - 7310 - 100 + 20 = 7460, leaving 50 between them.
  g.picture2.left = NewsPageWhole(windowWidth - g.picture2.width - g.picture1.left + 20 * g.scaleX);
  g.picture2.top = g.picture1.top;

  g.gridFontSize = std::max(2, NewsPageWhole(8 * g.scaleY));

  g.standingsScroll.height = NewsPageWhole(264 * g.scaleY);
  g.standingsScroll.width = NewsPageWhole(0.7 * g.picture1.width);
  g.standingsScroll.left = (g.picture1.width - g.standingsScroll.width) / 2;
  g.standingsScroll.top = g.picture1.height - 50 - g.standingsScroll.height;

  // A one-line list box: as tall as its font makes it.
  g.viewList.width = NewsPageWhole(1600 * g.scaleX);
  g.viewList.height = 30 * g.gridFontSize + 60;
  // Relative to the second picture, not the window: the list ends 50 twips from its right and
  // bottom edges.
  g.viewList.left = g.picture2.width - 50 - g.viewList.width;
  g.viewList.top = g.picture2.height - 50 - g.viewList.height;

  const int seasonFont = std::max(2, NewsPageWhole(9 * g.scaleY));
  g.seasonModeLabel.width = NewsPageWhole(2200 * g.scaleX);
  g.seasonModeLabel.height = 30 * seasonFont;
  g.seasonModeLabel.left = g.picture1.left;
  g.seasonModeLabel.top = NewsPageWhole(windowHeight - g.seasonModeLabel.height - 80 * g.scaleY);

  g.yearLabel.width = NewsPageWhole(1700 * g.scaleX);
  g.yearLabel.height = 34 * seasonFont;
  g.yearLabel.left = g.picture2.Right() - g.yearLabel.width;
  g.yearLabel.top = g.seasonModeLabel.top;
  return g;
}

PanelCursor::PanelCursor(NewsPage& page) : page_(page) {
  // Labels are handed out by reference while a row is built; the pool never
  // grows past its limit, so it never moves.
  page_.lines.reserve(kLineLabelLimit);
  lastIsSpare_ = false;
}

NewsLabel& PanelCursor::Add(std::string caption, NewsRect rect) {
  NewsLabel* label = &spare_;
  // Decided before the label is added, so label 1000 still goes into the pool and the next one to
  // the spare. The spare is reused, so a reference to it holds the earlier label only until the
  // next call.
  lastIsSpare_ = page_.lines.size() >= static_cast<std::size_t>(kLineLabelLimit);
  if (!lastIsSpare_) label = &page_.lines.emplace_back();
  *label = NewsLabel{};
  label->caption = std::move(caption);
  label->rect = rect;
  return *label;
}

const NewsLabel* PanelCursor::Previous() const {
  // Once the pool is full, rows go on from the spare's position rather than from label 1000.
  if (lastIsSpare_) return &spare_;
  return page_.lines.empty() ? nullptr : &page_.lines.back();
}

NewsLabel& PanelCursor::AtPlacement(std::string caption, int width) {
  return Add(std::move(caption), NewsRect{PlacementLeft, PlacementTop, width, page_.labelHeight});
}

NewsLabel& PanelCursor::NextInRow(std::string caption, int width, int overlap) {
  const NewsLabel* before = Previous();
  if (before == nullptr) return AtPlacement(std::move(caption), width);
  return Add(std::move(caption), NewsRect{before->rect.Right() - overlap, before->rect.top, width, page_.labelHeight});
}

NewsLabel& PanelCursor::StartLine(std::string caption, int width, bool firstLine, int overlap) {
  const NewsLabel* before = Previous();
  // With the label before ending at 300 and an overlap of 7, the line starts at 293; as a first
  // line under a label 1 of height 200 it moves down 20, to 313.
  int top = before == nullptr ? PlacementTop : before->rect.Bottom() - overlap;
  if (firstLine) {
    const int firstHeight = page_.lines.empty() ? page_.labelHeight : page_.lines.front().rect.height;
    top += static_cast<int>(std::lround(firstHeight / 10.0));
  }
  return Add(std::move(caption), NewsRect{PlacementLeft, top, width, page_.labelHeight});
}

NewsLabel& PanelCursor::Place(std::string caption, NewsRect rect) { return Add(std::move(caption), rect); }

void PanelCursor::MakeHeading(NewsLabel& label) {
  label.back = kNewsBlack;
  label.fore = kNewsWhite;
  label.bold = true;
}

}  // namespace fb
