#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <optional>

#include "mainscreen/ui/NewsPageWidget.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

// A picture of 3000 by 1500 twips shown at 400 by 200 pixels: 7.5 twips a
// pixel, so that a widget that took 15 twips a pixel whatever its size
// would miss every label.
constexpr int kWidthTwips = 3000;
constexpr int kHeightTwips = 1500;

NewsLabel Label(std::string caption, NewsRect rect, NewsLink link = NewsLink::None, int target = 0) {
  NewsLabel label;
  label.caption = std::move(caption);
  label.rect = rect;
  label.link = link;
  label.target = target;
  return label;
}

// One row of a leader line: rank, name and team, each overlapping the one
// before by 7 twips as the panels place them, then a heading without a link
// and a hidden label over the name.
NewsPicture LeaderRow() {
  NewsPicture picture;
  picture.widthTwips = kWidthTwips;
  picture.heightTwips = kHeightTwips;
  picture.labels.push_back(Label("1.", {150, 300, 307, 240}, NewsLink::Player, 41));
  picture.labels.push_back(Label("Vantrell", {450, 300, 1207, 240}, NewsLink::Player, 42));
  picture.labels.push_back(Label("Ostwick", {1650, 300, 757, 240}, NewsLink::Team, 7));
  NewsLabel heading = Label("Passing", {150, 0, 2000, 240});
  PanelCursor::MakeHeading(heading);
  heading.toolTip = "Passing leaders";
  picture.labels.push_back(heading);
  NewsLabel hidden = Label("old line", {450, 300, 1207, 240}, NewsLink::Team, 99);
  hidden.visible = false;
  picture.labels.push_back(hidden);
  return picture;
}

QPoint AtTwips(int x, int y) { return QPoint(x * 400 / kWidthTwips, y * 200 / kHeightTwips); }

class NewsPageWidgetTest : public ::testing::Test {
 protected:
  NewsPageWidgetTest() : widget_(stock_.Path()) {
    test::QtApp();
    widget_.resize(400, 200);
    widget_.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget_));
  }

  test::TempFolder stock_;
  NewsPageWidget widget_;
};

struct ClickCase {
  const char* what;
  int x;  // twips
  int y;
  std::optional<std::pair<NewsLink, int>> opened;
};

TEST_F(NewsPageWidgetTest, AClickOpensTheLinkOfTheLabelOnTop) {
  widget_.SetPicture(LeaderRow());
  const ClickCase cases[] = {
      {"rank", 200, 400, std::pair{NewsLink::Player, 41}},
      {"name, where the hidden label lies too", 1000, 400, std::pair{NewsLink::Player, 42}},
      // 1650..1657 belongs to both the name and the team: the team was
      // placed later and lies on top.
      {"overlap of name and team", 1652, 400, std::pair{NewsLink::Team, 7}},
      {"team", 2300, 400, std::pair{NewsLink::Team, 7}},
      {"heading", 500, 100, std::nullopt},
      {"below every label", 1000, 1200, std::nullopt},
  };
  for (const ClickCase& c : cases) {
    QSignalSpy spy(&widget_, &NewsPageWidget::LinkClicked);
    QTest::mouseClick(&widget_, Qt::LeftButton, {}, AtTwips(c.x, c.y));
    if (!c.opened) {
      EXPECT_EQ(spy.count(), 0) << c.what;
      continue;
    }
    ASSERT_EQ(spy.count(), 1) << c.what;
    EXPECT_EQ(spy[0][0].value<NewsLink>(), c.opened->first) << c.what;
    EXPECT_EQ(spy[0][1].toInt(), c.opened->second) << c.what;
  }
  QSignalSpy spy(&widget_, &NewsPageWidget::LinkClicked);
  QTest::mouseClick(&widget_, Qt::RightButton, {}, AtTwips(200, 400));
  EXPECT_EQ(spy.count(), 0) << "only the left button follows a link";
}

TEST_F(NewsPageWidgetTest, ToolTipsComeFromTheImageOrLabelUnderThePointer) {
  NewsPicture picture = LeaderRow();
  picture.labels[1].toolTip = "Jos\xE9 Vantrell";  // Windows-1252
  NewsImage photo;
  photo.kind = NewsImageKind::Stock;
  photo.stockKind = "QB";
  photo.rect = {1800, 0, 600, 600};  // over the team label's left part
  photo.toolTip = "Leader";
  picture.images.push_back(photo);
  widget_.SetPicture(std::move(picture));

  const struct {
    int x, y;
    QString tip;
  } cases[] = {
      {1000, 400, QString::fromUtf8("Jos\u00e9 Vantrell")},
      {1900, 400, "Leader"},
      {500, 100, "Passing leaders"},
      {2500, 400, ""},
      {1000, 1200, ""},
  };
  for (const auto& c : cases) {
    const QPoint at = AtTwips(c.x, c.y);
    EXPECT_EQ(widget_.ToolTipAt(at), c.tip) << c.x << "," << c.y;
    QHelpEvent help(QEvent::ToolTip, at, widget_.mapToGlobal(at));
    QApplication::sendEvent(&widget_, &help);
    if (!c.tip.isEmpty()) {
      EXPECT_EQ(QToolTip::text(), c.tip) << c.x << "," << c.y;
    }
  }
  QToolTip::hideText();
}

TEST_F(NewsPageWidgetTest, LabelsAreDrawnInTheirColoursAndClippedToTheirPlace) {
  NewsPicture picture;
  picture.widthTwips = kWidthTwips;
  picture.heightTwips = kHeightTwips;
  picture.fontPoints = 30;
  // Red in the lowest byte: this is red on a yellow ground.
  NewsLabel label = Label("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", {300, 300, 600, 450});
  label.back = 0x00FFFF;
  label.fore = kNewsRed;
  label.bold = true;
  picture.labels.push_back(label);
  NewsImage figure;
  figure.kind = NewsImageKind::Stock;
  figure.stockKind = "K";
  figure.rect = {1500, 300, 600, 900};
  picture.images.push_back(figure);
  picture.line = NewsLine{0, 3000, 1350, kNewsRed};
  widget_.SetPicture(std::move(picture));

  const QImage shot = widget_.grab().toImage();
  const QRect box = widget_.ToPixels({300, 300, 600, 450});
  EXPECT_EQ(box, QRect(40, 40, 80, 60));
  EXPECT_EQ(QColor(shot.pixel(box.left() + 1, box.bottom() - 1)), QColor(255, 255, 0)) << "back colour";
  bool redText = false;
  for (int x = box.left(); x <= box.right(); ++x)
    for (int y = box.top(); y <= box.bottom(); ++y) redText = redText || QColor(shot.pixel(x, y)) == QColor(Qt::red);
  EXPECT_TRUE(redText) << "fore colour";
  // The caption is far wider than its label; nothing of it shows outside.
  for (int x = box.right() + 1; x < box.right() + 30; ++x)
    EXPECT_EQ(QColor(shot.pixel(x, box.center().y())), QColor(Qt::white)) << x;

  // Without a picture of its own the stock figure is drawn.
  const QRect place = widget_.ToPixels({1500, 300, 600, 900});
  int drawn = 0;
  for (int x = place.left(); x <= place.right(); ++x)
    for (int y = place.top(); y <= place.bottom(); ++y) drawn += QColor(shot.pixel(x, y)) != QColor(Qt::white);
  EXPECT_GT(drawn, place.width() * place.height() / 10);
  bool line = false;
  for (int y = 176; y <= 184; ++y) line = line || QColor(shot.pixel(10, y)) == QColor(Qt::red);
  EXPECT_TRUE(line) << "the accent line";

  // Twice the size, twice the label.
  widget_.resize(800, 400);
  EXPECT_EQ(widget_.ToPixels({300, 300, 600, 450}), QRect(80, 80, 160, 120));
}

}  // namespace
}  // namespace fb
