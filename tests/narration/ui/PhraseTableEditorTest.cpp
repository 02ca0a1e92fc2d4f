/*
 * Exercises the editor of the play-by-play phrase table, first alone over a temporary program
 * folder and then opened from the main window after a full start-up. Edits go into the shared
 * program state as they are typed, and the tests follow them from the boxes to the state and on to
 * fixed positions in the phrase file. They also cover leaving without saving, saving under another
 * name, switching files and searching. The helpers find widgets by object name, so renaming a
 * widget in the editor breaks them.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <functional>

#include "app/StartUp.h"
#include "app/ui/MainWindow.h"
#include "narration/ui/PhraseTableEditor.h"
#include "platform/RecordFile.h"
#include "platform/ui/QtSpeaker.h"
#include "store/ProgramState.h"
#include "support/QtApp.h"
#include "support/RecordingReportPresenter.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// 35 characters, five more than a box holds.
const std::string kTyped35 = "a kick that hooks left and then hoo";
// Record (116 - 1) * 20 + 2 of 30 bytes.
constexpr std::size_t kId116Box2 = 69030;

std::string FileBytes(const fs::path& path, std::size_t at, std::size_t count) {
  const auto bytes = ReadWholeFile(path, test::kAnyTestFileLength);
  // A missing file or one that ends before the wanted range gives a marker, so the comparison
  // fails instead of reading past the buffer.
  if (!bytes || bytes->size() < at + count) return "<short>";
  return std::string(bytes->begin() + static_cast<std::ptrdiff_t>(at),
                     bytes->begin() + static_cast<std::ptrdiff_t>(at + count));
}

QLineEdit* Box(QWidget& editor, int variant) {
  // Boxes are numbered from 1, like the table's variants.
  return editor.findChild<QLineEdit*>(QStringLiteral("PBPtext%1").arg(variant));
}

void Click(QWidget& editor, const char* name) {
  auto* button = editor.findChild<QPushButton*>(name);
  // An ASSERT leaves only this helper, and compiles only because the helper returns void; the
  // calling test runs on after the failure.
  ASSERT_NE(button, nullptr) << name;
  QTest::mouseClick(button, Qt::LeftButton);
}

void ClickFile(QWidget& editor, const QString& name) {
  auto* list = editor.findChild<QListWidget*>("PbpFileList");
  const auto items = list->findItems(name, Qt::MatchExactly);
  ASSERT_EQ(items.size(), 1) << name.toStdString();
  // A list takes its mouse events on the viewport, and the item's rectangle is in viewport
  // coordinates. The editor must be shown first so that the row has a place.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items[0]).center());
}

void SaveAs(QWidget& editor, const QString& name) {
  // The first button begins the entry of a name, the second confirms it.
  Click(editor, "SaveAsCommand");
  editor.findChild<QLineEdit*>("SaveAsText")->setText(name);
  Click(editor, "SmallSaveAsCommandCommand");
}

class PhraseTableEditorTest : public ::testing::Test {
 protected:
  PhraseTableEditorTest() {
    // The application has to exist before a test body builds its editor, since Qt allows no widget
    // without one.
    test::QtApp();
    state_.setup.ProgramFolder = program_.Path();
    state_.setup.record.PhraseFileName = "DEvid.UDi";
    PhraseTable table;
    table.Variant(116, 3) = "but he shanked it";
    table.Variant(116, 4) = "kept on file";
    EXPECT_TRUE(SavePbpPhraseFile(program_.Path(), "DEvid.UDi", table, prompt_));
    // The two files differ only in this variant, which is how a test tells which of them is
    // loaded.
    table.Variant(116, 4) = "from the other file";
    EXPECT_TRUE(SavePbpPhraseFile(program_.Path(), "Other.FBp", table, prompt_));
  }

  // Rows count from 0 and ids from 1, so id 116 is row 115.
  void Choose(PhraseTableEditor& editor, int id) { editor.findChild<QListWidget*>("PbpList")->setCurrentRow(id - 1); }

  test::TempFolder program_;
  ProgramState state_;
  ScriptedPrompt prompt_;
};

TEST_F(PhraseTableEditorTest, ShowsRepairsEditsAndSavesTheCurrentPhrase) {
  PhraseTableEditor editor(state_, prompt_);
  editor.show();
  EXPECT_EQ(editor.findChild<QListWidget*>("PbpList")->count(), 191);
  Choose(editor, 116);
  EXPECT_EQ(editor.findChild<QGroupBox*>("PBPframe")->title().toStdString(),
            "'" + state_.phrases.BuiltInPhrases[116] + "'");
  EXPECT_EQ(Box(editor, 3)->text(), "but wide left");
  // The file was written with "but he shanked it" here, so the repaired wording must reach the
  // table itself and not just the box.
  EXPECT_EQ(state_.phrases.Variant(116, 3), "but wide left");

  Box(editor, 2)->clear();
  // Real key clicks respect the box's limit: of the 35 characters typed, the first 30 are kept.
  QTest::keyClicks(Box(editor, 2), QString::fromStdString(kTyped35));
  EXPECT_EQ(state_.phrases.Variant(116, 2), kTyped35.substr(0, 30));
  Box(editor, 4)->setText("changed, then cancelled");
  // Command2 saves the whole table and closes, so the text in box 4 is kept as well, whatever its
  // wording says.
  Click(editor, "Command2");
  EXPECT_FALSE(editor.isVisible());
  // Records count from 1, so record 2302 starts after 2301 others, at 2301 * 30 = 69030.
  EXPECT_EQ(FileBytes(program_ / "DEvid.UDi", kId116Box2, 30), kTyped35.substr(0, 30));

  editor.show();
  Choose(editor, 116);
  EXPECT_EQ(Box(editor, 4)->text(), "changed, then cancelled");
  Box(editor, 4)->setText("never saved");
  // Command1 closes without saving. As typing has already changed the shared table, it must put
  // the saved phrase back there.
  Click(editor, "Command1");
  EXPECT_FALSE(editor.isVisible());
  EXPECT_EQ(state_.phrases.Variant(116, 4), "changed, then cancelled");
  EXPECT_TRUE(prompt_.History().empty());
}

TEST_F(PhraseTableEditorTest, SaveAsTakesABareNameAndTheFileListSwitchesFiles) {
  PhraseTableEditor editor(state_, prompt_);
  editor.show();
  EXPECT_FALSE(editor.findChild<QPushButton*>("DeleteCommand")->isEnabled());

  SaveAs(editor, "..\\x");
  ASSERT_EQ(prompt_.History().size(), 1U);
  EXPECT_EQ(prompt_.History()[0].title, "Play By Play Descriptions");
  EXPECT_EQ(state_.setup.record.PhraseFileName, "DEvid.UDi");
  // Just the two files from the fixture: the refused name wrote neither a phrase file nor a setup
  // file.
  EXPECT_EQ(std::distance(fs::directory_iterator(program_.Path()), fs::directory_iterator()), 2);

  SaveAs(editor, "Mine");
  // The extension is added to the bare name, and the setup file is written too, so the choice
  // outlasts the program.
  EXPECT_EQ(state_.setup.record.PhraseFileName, "Mine.FBp");
  EXPECT_TRUE(fs::exists(program_ / "Mine.FBp"));
  EXPECT_TRUE(fs::exists(program_ / std::string(kProgramSetupFileName)));
  // The folder now holds three phrase files, but the list has only the two ending in .FBp.
  EXPECT_EQ(editor.findChild<QListWidget*>("PbpFileList")->count(), 2);

  // Choosing a file saves the edits first, whatever the answer.
  Choose(editor, 116);
  Box(editor, 5)->setText("saved before the question");
  // Emptied so that the count below covers only the question about switching files.
  prompt_.ClearHistory();
  prompt_.Script(PromptAnswer::No);
  ClickFile(editor, "Other.FBp");
  ASSERT_EQ(prompt_.History().size(), 1U);
  EXPECT_EQ(prompt_.History()[0].text, "Change play-by-play file to Other.FBp?");
  EXPECT_EQ(state_.setup.record.PhraseFileName, "Mine.FBp");
  // Here the position counts from 0: 115 ids of 20 variants, then 4 more, gives 2304 * 30 = 69120
  // for variant 5.
  EXPECT_EQ(FileBytes(program_ / "Mine.FBp", (115 * 20 + 4) * 30, 25), "saved before the question");

  prompt_.Script(PromptAnswer::Yes);
  ClickFile(editor, "Other.FBp");
  EXPECT_EQ(state_.setup.record.PhraseFileName, "Other.FBp");
  EXPECT_EQ(Box(editor, 4)->text(), "from the other file");
  EXPECT_EQ(editor.findChild<QListWidget*>("PbpList")->currentRow(), 115);
}

TEST_F(PhraseTableEditorTest, AnEmptySearchListsTheFirstTenVariantsOfEveryId) {
  PhraseTableEditor editor(state_, prompt_);
  editor.show();
  Click(editor, "SearchCommand");
  // Ten variants for each of 200 ids, more ids than the 191 rows the phrase list shows.
  EXPECT_EQ(editor.findChild<QListWidget*>("SearchList")->count(), 2000);
  QTest::keyClicks(editor.findChild<QLineEdit*>("SearchText"), "SHANKED");
  Click(editor, "SearchCommand");
  EXPECT_EQ(editor.findChild<QListWidget*>("SearchList")->count(), 1);
}

class DrivingRunner final : public DialogRunner {
 public:
  explicit DrivingRunner(std::function<void(QDialog&)> drive) : drive_(std::move(drive)) {}
  void Run(QDialog& dialog) override {
    // Shows the dialog and hands it to the callback without a modal loop, so Run returns as soon
    // as the callback has finished.
    dialog.show();
    drive_(dialog);
  }

 private:
  std::function<void(QDialog&)> drive_;
};

TEST(PhraseTableEditorFromMainWindow, SetupPlayByPlayEditsTheFreshPhraseFile) {
  test::QtApp();
  test::TempFolder root;
  // Must come before the data root is located below, or start-up would work on another folder.
  setenv("FB_DATA_ROOT", root.Path().c_str(), 1);
  ProgramState state;
  League league;
  ScriptedPrompt prompt{PromptAnswer::No};
  state.folders = DataFoldersAt(LocateDataRoot());
  StartUpInitialize(state, league, prompt);
  StartUpLoad(state, league, {}, prompt);
  const fs::path phraseFile = state.setup.ProgramFolder / "DEvid.UDi";
  const auto before = ReadWholeFile(phraseFile, test::kAnyTestFileLength);
  ASSERT_TRUE(before.has_value());

  // The checks inside the callback would be skipped silently if the menu action opened nothing, so
  // the flag is tested at the end.
  bool driven = false;
  DrivingRunner runner([&](QDialog& dialog) {
    driven = true;
    // A cast to a reference throws if the menu opened some other dialog.
    auto& editor = dynamic_cast<PhraseTableEditor&>(dialog);
    editor.resize(1100, 700);
    editor.findChild<QListWidget*>("PbpList")->setCurrentRow(115);
    Box(editor, 2)->clear();
    QTest::keyClicks(Box(editor, 2), QString::fromStdString(kTyped35));

    prompt.ClearHistory();
    SaveAs(editor, "..\\x");
    EXPECT_EQ(prompt.History().size(), 1U);
    // Box 2 has already been edited in memory, so unchanged bytes show that a refused name saves
    // nothing to the current file either.
    EXPECT_EQ(ReadWholeFile(phraseFile, test::kAnyTestFileLength), before);
    // A backslash is an ordinary character in POSIX file names, so both outcomes are ruled out: an
    // oddly named file here and one in the parent folder.
    EXPECT_FALSE(fs::exists(state.setup.ProgramFolder / "..\\x.FBp"));
    EXPECT_FALSE(fs::exists(state.setup.ProgramFolder.parent_path() / "x.FBp"));

    if (const char* folder = std::getenv("FB_SCREENSHOT_DIR"))
      editor.grab().save(QString::fromStdString((fs::path(folder) / "play-by-play-descriptions.png").string()));
    Click(editor, "Command2");
  });
  test::RecordingReportPresenter presenter;
  class NoOpener final : public UrlOpener {
   public:
    bool Open(const QUrl&) override { return true; }
  } opener;
  {
    MainWindow window(state, league, prompt, opener, runner, &presenter);
    window.show();
    window.Activate();
    auto* action = window.ActionFor("PLAYBYPLAY");
    ASSERT_TRUE(action->isEnabled());
    // The runner is called within the trigger, so the editing is over when this returns.
    action->trigger();
  }
  // Cleared so that later tests in this process don't inherit a folder that is about to be
  // deleted.
  unsetenv("FB_DATA_ROOT");
  EXPECT_TRUE(driven);
  EXPECT_EQ(FileBytes(phraseFile, kId116Box2, 30), kTyped35.substr(0, 30));
}

}  // namespace
}  // namespace fb
