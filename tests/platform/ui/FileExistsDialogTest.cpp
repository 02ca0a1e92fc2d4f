/*
 * Drives one DISKCHOICE dialog by mouse and keyboard and checks the string FileExistsChoice()
 * gives once it has closed. The same object is shown several times within a test, so a choice left
 * by one showing must not survive into the result of the next. Buttons are looked up by their
 * text, with the mnemonic ampersand included.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "platform/ui/FileExistsDialog.h"
#include "support/QtApp.h"

namespace fb {
namespace {

QPushButton* Button(DISKCHOICE& dialog, const QString& text) {
  for (auto* button : dialog.findChildren<QPushButton*>()) {
    if (button->text() == text) return button;
  }
  ADD_FAILURE() << text.toStdString();
  return nullptr;
}

TEST(FileExistsDialog, EachButtonGivesItsChoice) {
  test::QtApp();
  DISKCHOICE dialog;
  EXPECT_EQ(dialog.windowTitle(), "File already exits");
  const auto labels = dialog.findChildren<QLabel*>();
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels[0]->text(), "Warning: This file already exists!");

  struct Case {
    QString button;
    std::string choice;
  };
  for (const auto& c :
       {Case{"&Overwrite file", "OUTPUT"}, Case{"&Add to existing file", "APPEND"}, Case{"&Cancel", "CANCEL"}}) {
    dialog.show();
    QTest::mouseClick(Button(dialog, c.button), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible()) << c.choice;
    EXPECT_EQ(dialog.FileExistsChoice(), c.choice);
  }
}

TEST(FileExistsDialog, ClosingItAnyOtherWayCancels) {
  test::QtApp();
  DISKCHOICE dialog;
  dialog.show();
  // Leaves APPEND behind, so the CANCEL expected after the close box can only come from the
  // closing itself.
  QTest::mouseClick(Button(dialog, "&Add to existing file"), Qt::LeftButton);
  ASSERT_EQ(dialog.FileExistsChoice(), "APPEND");

  dialog.show();
  dialog.close();  // the close box
  EXPECT_EQ(dialog.FileExistsChoice(), "CANCEL");

  dialog.show();
  // Likewise leaves the overwrite choice behind for Escape to replace.
  QTest::mouseClick(Button(dialog, "&Overwrite file"), Qt::LeftButton);
  dialog.show();
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.FileExistsChoice(), "CANCEL");

  dialog.show();
  QTest::keyClick(&dialog, Qt::Key_Return);
  EXPECT_EQ(dialog.FileExistsChoice(), "CANCEL") << "Enter does not overwrite";
}

}  // namespace
}  // namespace fb
