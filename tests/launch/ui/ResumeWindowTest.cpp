/*
 * Takes one resume window through its working life over a temporary folder that holds two .hal
 * files in different letter case and one other file. A refused delete, a granted delete, a pick by
 * keyboard and a clear follow each other, and each step works on the rows the previous one left.
 */
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "launch/ui/ResumeWindow.h"
#include "season/GameResume.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

void Touch(const fs::path& path) { std::ofstream(path) << "x"; }

TEST(ResumeWindowTest, ListsPicksAndDeletesOnlyAfterAYes) {
  test::QtApp();
  test::TempFolder folder;
  for (const char* name : {"A @ B.HAL", "Resume Previous Play - A @ B.hal", "SKED"}) Touch(folder.Path() / name);
  ScriptedPrompt prompt;
  ResumeWindow window(folder.Path(), prompt);
  EXPECT_EQ(window.windowTitle(), "Available Games");
  QListWidget& files = *window.Files();
  ASSERT_EQ(files.count(), 2);

  files.setCurrentRow(0);
  prompt.Script(PromptAnswer::No);
  window.DeleteSelected();
  ASSERT_EQ(prompt.History().size(), 1u);
  EXPECT_EQ(prompt.History()[0].text, "Delete A @ B.HAL");
  EXPECT_EQ(files.count(), 2);
  // The single scripted No is used up by now, so this second request goes through and takes both
  // row and file.
  window.DeleteSelected();
  EXPECT_EQ(files.count(), 1);
  EXPECT_FALSE(fs::exists(folder.Path() / "A @ B.HAL"));

  files.setCurrentRow(0);
  QTest::keyClick(&files, Qt::Key_Return);
  EXPECT_EQ(window.Chosen(), "Resume Previous Play - A @ B.hal");

  QTest::mouseClick(window.ClearButton(), Qt::LeftButton);
  EXPECT_EQ(prompt.History().back().text, kClearSavedGamesQuestion);
  EXPECT_EQ(files.count(), 0);
  EXPECT_TRUE(fs::exists(folder.Path() / "SKED"));
}

}  // namespace
}  // namespace fb
