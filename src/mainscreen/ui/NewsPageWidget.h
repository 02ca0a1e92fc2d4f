#pragma once
// One picture of the news page, drawn by hand: the labels and images that
// the page model placed in twips, scaled to the widget's size. The page
// holds up to 1500 labels; drawing them here keeps the window from carrying
// a control for each one.

#include <QImage>
#include <QWidget>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "mainscreen/NewsPage.h"

namespace fb {

// A line across the picture, in twips (the team page's accent line).
struct NewsLine {
  int x1 = 0;
  int x2 = 0;
  int y = 0;
  std::int32_t color = kNewsBlack;
};

// What one picture draws. Labels are drawn in order, a later one over an
// earlier one, and the images over the labels.
struct NewsPicture {
  int widthTwips = 0;
  int heightTwips = 0;
  double fontPoints = 8;
  std::vector<NewsLabel> labels;
  std::vector<NewsImage> images;
  std::optional<NewsLine> line;
};

class NewsPageWidget final : public QWidget {
  Q_OBJECT

 public:
  // `stockFolder` holds the program's stock figure pictures.
  explicit NewsPageWidget(std::filesystem::path stockFolder, QWidget* parent = nullptr);

  void SetPicture(NewsPicture picture);
  const NewsPicture& Picture() const { return picture_; }

  // Twips of the picture to pixels of the widget, and back.
  QRect ToPixels(const NewsRect& rect) const;
  QPoint ToTwips(QPoint pixel) const;

  // The visible label on top at a pixel, or null.
  const NewsLabel* LabelAt(QPoint pixel) const;
  // The tool tip of the image or label on top at a pixel; empty for none.
  QString ToolTipAt(QPoint pixel) const;

 Q_SIGNALS:
  void LinkClicked(fb::NewsLink kind, int target);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  double ScaleX() const;
  double ScaleY() const;
  const QImage& ImageOf(const NewsImage& image, QSize size);

  std::filesystem::path stockFolder_;
  NewsPicture picture_;
  // Pictures read for the current content, by file; read again after the
  // content changes, since a rebuild may have replaced a file.
  std::map<std::string, QImage> images_;
};

}  // namespace fb
