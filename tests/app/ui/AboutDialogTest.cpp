/*
 * Checks the about box through its widgets, with an opener that records addresses instead of
 * starting a browser and a scripted prompt whose history shows whether the box said anything. Each
 * test builds the box over its own AboutLabels and finds widgets by object name. The build date
 * reaches the labels only when the box is shown, so the order of building, showing and reading
 * matters.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "app/ui/AboutDialog.h"
#include "support/QtApp.h"

namespace fb {
namespace {

class RecordingOpener final : public UrlOpener {
 public:
  bool Open(const QUrl& url) override {
    opened.push_back(url.toString().toStdString());
    return succeed;
  }
  std::vector<std::string> opened;
  // The answer Open gives. The address is recorded before it is returned, so a failed opening
  // still leaves its entry.
  bool succeed = true;
};

TEST(AboutDialog, ShowingTheBoxSetsTheVersionLabel) {
  test::QtApp();
  AboutLabels labels;
  RecordingOpener opener;
  ScriptedPrompt prompt;
  FBabout about(labels, BuildDate{2018, 4, 30}, opener, prompt);
  auto* version = about.findChild<QLabel*>("CurrentFileLabel");
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(labels.CurrentFileLabel, "Version: 3/28/2014") << "built but never shown";
  EXPECT_EQ(version->text(), "Version: 3/28/2014");

  about.show();
  EXPECT_EQ(about.windowTitle(), "Tolvane");
  EXPECT_EQ(about.findChild<QLabel*>("EditionLabel")->text(), "2018 Edition");
  // The build date {2018, 4, 30} comes out as month-day-year without padding, in the shared labels
  // as well as in the widget.
  EXPECT_EQ(labels.CurrentFileLabel, "Version: 4-30-2018");
  EXPECT_EQ(version->text(), "Version: 4-30-2018");
  EXPECT_FALSE(about.findChild<QLabel*>("noticeLabel")->text().isEmpty());

  QTest::keyClick(&about, Qt::Key_Escape);
  EXPECT_FALSE(about.isVisible());
}

TEST(AboutDialog, PicturesOpenTheMakersPages) {
  test::QtApp();
  AboutLabels labels;
  RecordingOpener opener;
  ScriptedPrompt prompt;
  FBabout about(labels, BuildDate{2018, 4, 30}, opener, prompt);
  about.show();
  for (const char* picture : {"productPicture", "makerPicture", "socialPicture"}) {
    auto* button = about.findChild<QToolButton*>(picture);
    ASSERT_NE(button, nullptr) << picture;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  const std::string home(WebLinkFor(WebLink::MakerHomePicture).address);
  const std::string social(WebLinkFor(WebLink::MakerSocialMedia).address);
  // The product and maker pictures share one address, so it is expected twice.
  EXPECT_EQ(opener.opened, (std::vector<std::string>{home, home, social}));

  opener.succeed = false;
  QTest::mouseClick(about.findChild<QToolButton*>("socialPicture"), Qt::LeftButton);
  EXPECT_TRUE(prompt.History().empty()) << "a picture that fails to open says nothing";
  EXPECT_TRUE(about.isVisible());
}

}  // namespace
}  // namespace fb
