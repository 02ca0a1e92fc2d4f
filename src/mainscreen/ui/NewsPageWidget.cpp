/*
 * Paints one news picture and answers clicks and tool tips on it, with the same twips-to-pixels
 * mapping for both, so what is hit is what is seen. SetPicture replaces the content and empties
 * the image cache, and painting fills the cache again through ImageOf. Labels, images and the line
 * are painted in that order, so the hit tests walk the lists from the back to find the item on
 * top.
 */
#include "mainscreen/ui/NewsPageWidget.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <cmath>

#include "platform/Cp1252.h"
#include "reports/boxview/BoxPhotos.h"
#include "rosterscreen/ui/StockFigure.h"

namespace fb {

namespace {

QColor ToColor(std::int32_t value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

QString NewsPageWidgetFromRecordText(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

// Left leaves the switch for the shared return, so a value that matches no case is set left as
// well.
Qt::Alignment ToAlignment(NewsAlign align) {
  switch (align) {
    case NewsAlign::Right:
      return Qt::AlignRight;
    case NewsAlign::Center:
      return Qt::AlignHCenter;
    case NewsAlign::Left:
      break;
  }
  return Qt::AlignLeft;
}

}  // namespace

NewsPageWidget::NewsPageWidget(std::filesystem::path stockFolder, QWidget* parent)
    : QWidget(parent), stockFolder_(std::move(stockFolder)) {
  // Qt does not clear the background of a widget with this attribute, so paintEvent has to cover
  // the whole area itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The page's label widths were set for a face of Arial's measure; a wider
  // one cuts the figures at the left of their labels.
  QFont face(QStringLiteral("Liberation Sans"));
  face.setStyleHint(QFont::SansSerif);
  setFont(face);
}

void NewsPageWidget::SetPicture(NewsPicture picture) {
  // Pointers that LabelAt gave out point into the old picture and must not be used after this.
  picture_ = std::move(picture);
  images_.clear();
  update();
}

// The scale is zero while the picture has no width. ToPixels then gives empty boxes, which
// paintEvent skips, and ToTwips avoids a division by zero.
double NewsPageWidget::ScaleX() const {
  return picture_.widthTwips > 0 ? static_cast<double>(width()) / picture_.widthTwips : 0;
}

double NewsPageWidget::ScaleY() const {
  return picture_.heightTwips > 0 ? static_cast<double>(height()) / picture_.heightTwips : 0;
}

QRect NewsPageWidget::ToPixels(const NewsRect& rect) const {
  const double sx = ScaleX();
  const double sy = ScaleY();
  const int left = static_cast<int>(std::lround(rect.left * sx));
  const int top = static_cast<int>(std::lround(rect.top * sy));
  // Edges are rounded, not sizes, so that labels that meet in twips meet
  // on the screen too.
  const int right = static_cast<int>(std::lround(rect.Right() * sx));
  const int bottom = static_cast<int>(std::lround(rect.Bottom() * sy));
  return QRect(left, top, right - left, bottom - top);
}

// Rounds down to whole twips: at a scale of 0.5, pixel 3 gives twip 6. Without a usable scale it
// answers (-1, -1).
QPoint NewsPageWidget::ToTwips(QPoint pixel) const {
  const double sx = ScaleX();
  const double sy = ScaleY();
  if (sx <= 0 || sy <= 0) return {-1, -1};
  return QPoint(static_cast<int>(std::floor(pixel.x() / sx)), static_cast<int>(std::floor(pixel.y() / sy)));
}

const NewsLabel* NewsPageWidget::LabelAt(QPoint pixel) const {
  // The later label lies on top where two overlap.
  for (auto it = picture_.labels.rbegin(); it != picture_.labels.rend(); ++it) {
    if (it->visible && ToPixels(it->rect).contains(pixel)) return &*it;
  }
  return nullptr;
}

QString NewsPageWidget::ToolTipAt(QPoint pixel) const {
  // Images are asked first because they are painted over the labels. An image without a tip still
  // hides the tip of the label below it.
  for (auto it = picture_.images.rbegin(); it != picture_.images.rend(); ++it) {
    if (it->Visible() && ToPixels(it->rect).contains(pixel)) return NewsPageWidgetFromRecordText(it->toolTip);
  }
  const NewsLabel* label = LabelAt(pixel);
  return label == nullptr ? QString() : NewsPageWidgetFromRecordText(label->toolTip);
}

// Returns the cached picture or reads it on first use. A file that cannot be read is cached as a
// null image, so it is not tried again at each paint. The reference stays valid while other
// entries are added to the map, but not once the cache is cleared.
const QImage& NewsPageWidget::ImageOf(const NewsImage& image, QSize size) {
  std::string key;
  std::filesystem::path file;
  if (image.kind == NewsImageKind::File) {
    file = image.file;
    // The prefixes keep a file path and a stock kind with the same text apart.
    key = "file:" + file.string();
  } else {
    file = stockFolder_ / std::string(BoxStockFigureFile(image.stockKind));
    key = "stock:" + image.stockKind;
  }
  auto found = images_.find(key);
  if (found != images_.end()) return found->second;
  QImage read(QString::fromStdString(file.string()));
  // A stock figure is always shown: the program draws one when its
  // picture is missing.
  if (read.isNull() && image.kind == NewsImageKind::Stock)
    read = DrawStockFigure(image.stockKind, size, Qt::darkGray, Qt::white).toImage();
  return images_.emplace(key, std::move(read)).first->second;
}

void NewsPageWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  QFont font = this->font();
  // The font follows the picture's scale as the labels do: at 15 twips a
  // pixel it is the page's own size.
  const double fontScale = ScaleY() * 15;
  // Twice the pixels a twip doubles an 8 point font to 16. The floor of 1 keeps the size valid in
  // a tiny widget.
  if (picture_.fontPoints > 0 && fontScale > 0) font.setPointSizeF(std::max(1.0, picture_.fontPoints * fontScale));

  for (const NewsLabel& label : picture_.labels) {
    if (!label.visible) continue;
    const QRect box = ToPixels(label.rect);
    if (box.isEmpty()) continue;
    painter.fillRect(box, ToColor(label.back));
    // The clip is undone after each label, or it would cut off the labels that follow.
    painter.save();
    painter.setClipRect(box);
    font.setBold(label.bold);
    painter.setFont(font);
    painter.setPen(ToColor(label.fore));
    painter.drawText(box, static_cast<int>(ToAlignment(label.align) | Qt::AlignTop | Qt::TextIncludeTrailingSpaces),
                     NewsPageWidgetFromRecordText(label.caption));
    painter.restore();
  }
  for (const NewsImage& image : picture_.images) {
    if (!image.Visible()) continue;
    const QRect box = ToPixels(image.rect);
    if (box.isEmpty()) continue;
    const QImage& picture = ImageOf(image, box.size());
    if (!picture.isNull()) painter.drawImage(box, picture);
  }
  if (picture_.line) {
    const NewsLine& line = *picture_.line;
    const QRect span = ToPixels(NewsRect{line.x1, line.y, line.x2 - line.x1, 0});
    painter.setPen(QPen(ToColor(line.color), 2));
    // QRect::right is one less than left plus width, so one is added to reach x2: a span from 0 to
    // 100 has a right of 99.
    painter.drawLine(span.left(), span.top(), span.right() + 1, span.top());
  }
}

// The topmost label alone decides, so one without a link blocks a linked label under it. Images
// are not asked and do not block a click.
void NewsPageWidget::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton) return;
  const NewsLabel* label = LabelAt(event->position().toPoint());
  if (label == nullptr || label->link == NewsLink::None) return;
  // The signal takes its arguments by value, so a handler may replace the picture; the label
  // pointer is not touched afterwards.
  Q_EMIT LinkClicked(label->link, label->target);
}

void NewsPageWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A drawn stock figure is made at the size it was first asked for.
  images_.clear();
  update();
}

// Labels are not widgets of their own, so the tip is looked up by position. Where there is none, a
// tip still on the screen is hidden.
bool NewsPageWidget::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QString tip = ToolTipAt(help->pos());
    if (tip.isEmpty()) {
      QToolTip::hideText();
      event->ignore();
    } else {
      QToolTip::showText(help->globalPos(), tip, this);
    }
    return true;
  }
  return QWidget::event(event);
}

}  // namespace fb
