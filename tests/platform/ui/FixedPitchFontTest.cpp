#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <iostream>
#include <string>

#include "platform/ui/FixedPitchFont.h"
#include "support/QtApp.h"

namespace fb {
namespace {

// Whatever the machine has installed, the font is fixed-pitch; where one of
// the program's own families is there, it is the one.
TEST(FixedPitchFont, IsFixedPitchAndPrefersTheProgramsOwnFamilies) {
  test::QtApp();
  const QFontInfo chosen(FixedPitchFont());
  const std::string family = chosen.family().toStdString();
  std::cout << "[          ] fixed-pitch family: " << family << "\n";
  RecordProperty("FixedPitchFamily", family);
  EXPECT_TRUE(chosen.fixedPitch()) << family;

  for (const std::string_view own : kFixedPitchFamilies) {
    const QString name = QString::fromUtf8(own.data(), static_cast<qsizetype>(own.size()));
    if (!QFontDatabase::hasFamily(name) || !QFontInfo(QFont(name)).fixedPitch()) continue;
    EXPECT_EQ(family, own);
    break;
  }
}

TEST(FixedPitchFont, TheOtherPlatformsFixedFamiliesComeOutFixedPitch) {
  test::QtApp();
  const QString fixed = QFontInfo(FixedPitchFont()).family();
  for (const char* family : {"Courier New", "courier new", "Courier", "Lucida Console", "Terminal"}) {
    const QFont font = FontOfFamily(family);
    EXPECT_TRUE(QFontInfo(font).fixedPitch()) << family;
    EXPECT_EQ(QFontInfo(font).family(), fixed) << family;
  }
  // Any other family is asked for as it stands.
  EXPECT_EQ(FontOfFamily("Arial").family(), "Arial");
  EXPECT_EQ(FontOfFamily("Times New Roman").family(), "Times New Roman");
}

}  // namespace
}  // namespace fb
