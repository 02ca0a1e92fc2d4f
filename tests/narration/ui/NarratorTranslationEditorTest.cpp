/*
 * Drives the translation editor with simulated keys and mouse clicks, then compares the narrator's
 * table, the saved file, the status label and the speaker's requests. The editor works on the same
 * state, narrator and prompt objects that the fixture owns, so a test can change them behind its
 * back and see the effect. A temporary folder takes the place of the sounds folder. Saving is
 * checked both when the write succeeds and when it fails.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdlib>

#include "narration/SpokenText.h"
#include "narration/ui/NarratorTranslationEditor.h"
#include "platform/RecordFile.h"
#include "store/ProgramState.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

class NarratorTranslationEditorTest : public ::testing::Test {
 protected:
  // This body runs after the editor has been built, so the editor has to look the folder up when
  // it saves; a path copied at construction would miss the temporary folder.
  NarratorTranslationEditorTest() { state_.folders.sounds = sounds_.Path(); }

  QLineEdit* Text(const char* name) { return editor_.findChild<QLineEdit*>(name); }
  QPushButton* Button(const char* name) { return editor_.findChild<QPushButton*>(name); }
  void Type(const char* name, const QString& text) {
    // Key clicks insert into whatever the box holds, and a known name may already have filled the
    // translation box, so it is emptied first.
    Text(name)->clear();
    QTest::keyClicks(Text(name), text);
  }
  void Click(const char* name) { QTest::mouseClick(Button(name), Qt::LeftButton); }
  QString Status() { return editor_.findChild<QLabel*>("TranslationSaveLabel")->text(); }
  std::string File() {
    // A file that can't be read gives a marker, which keeps it distinct from one that exists but
    // is empty.
    const auto bytes = ReadWholeFile(sounds_ / std::string(kNarratorTranslationFileName), test::kAnyTestFileLength);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<missing>";
  }
  bool Enabled(const char* name) { return Button(name)->isEnabled(); }

  // Before the window below.
  QApplication& app_ = test::QtApp();
  test::TempFolder sounds_;
  ProgramState state_;
  QuietSpeaker speaker_;
  Narrator narrator_{speaker_};
  ScriptedPrompt prompt_;
  // Declared last because it takes the three objects above by reference; it is built after them
  // and destroyed before them.
  NarratorTranslationEditor editor_{state_, narrator_, prompt_};
};

TEST_F(NarratorTranslationEditorTest, SavesANewPairAndKeepsACommaInItsSpokenForm) {
  editor_.show();
  for (const char* name : {"NameSpeechCommand", "TestTranslationCommand", "SaveTranslationCommand"})
    EXPECT_FALSE(Enabled(name)) << name;
  Type("NameText", "Bayou");
  // A name alone is enough to hear it, but saving needs both boxes filled.
  EXPECT_TRUE(Enabled("NameSpeechCommand"));
  EXPECT_FALSE(Enabled("SaveTranslationCommand"));
  Type("TranslationText", "By-you");
  EXPECT_TRUE(Enabled("SaveTranslationCommand"));
  Click("SaveTranslationCommand");
  EXPECT_EQ(Status(), "'Bayou' - 'By-you' Saved!");
  EXPECT_EQ(File(), "Bayou,By-you\r\n");
  if (const char* folder = std::getenv("FB_SCREENSHOT_DIR"))
    editor_.grab().save(QString::fromStdString((fs::path(folder) / "narrator-translation-editor.png").string()));
  EXPECT_TRUE(Text("NameText")->text().isEmpty());
  EXPECT_TRUE(Text("TranslationText")->text().isEmpty());
  for (const char* name : {"NameSpeechCommand", "TestTranslationCommand", "SaveTranslationCommand"})
    EXPECT_FALSE(Enabled(name)) << name;

  Type("NameText", "  Tolvane ");
  // A new pair is stored without its outer spaces. The comma inside the spoken form is also the
  // file's separator, so loading must split a row at its first comma only; the reload below proves
  // it.
  Type("TranslationText", " Tol, vane ");
  Click("SaveTranslationCommand");
  EXPECT_EQ(Status(), "'Tolvane' - 'Tol, vane' Saved!");
  Type("NameText", "Mesa");
  Type("TranslationText", "Maysa");
  Click("SaveTranslationCommand");
  EXPECT_EQ(narrator_.translations,
            (NarratorTranslations{{"Bayou", "By-you"}, {"Tolvane", "Tol, vane"}, {"Mesa", "Maysa"}}));
  EXPECT_EQ(LoadNarratorTranslations(sounds_.Path()), narrator_.translations);
}

TEST_F(NarratorTranslationEditorTest, AKnownWordShowsItsLastFormAndSavingChangesEveryMatch) {
  // Matching ignores case and the outer space of the stored "MESA ", so mesa meets two entries.
  // The last one fills the box, and a save changes both.
  narrator_.translations = {{"bayou", "By-you"}, {"Mesa", "Maysa"}, {"MESA ", "Mey-sa"}};
  editor_.show();
  Type("NameText", "BAYOU");
  EXPECT_EQ(Text("TranslationText")->text(), "By-you");
  Type("NameText", "mesa");
  EXPECT_EQ(Text("TranslationText")->text(), "Mey-sa");
  // For a known word the typed form goes into the table with its leading space, while the status
  // line shows it trimmed.
  Type("TranslationText", " May-sah");
  Click("SaveTranslationCommand");
  EXPECT_EQ(narrator_.translations,
            (NarratorTranslations{{"bayou", "By-you"}, {"Mesa", " May-sah"}, {"MESA ", " May-sah"}}));
  EXPECT_EQ(Status(), "'mesa' - 'May-sah' Saved!");
}

TEST_F(NarratorTranslationEditorTest, TestsSpeakInTheLastModeThroughTheTable) {
  narrator_.translations = {{"Mesa", "Maysa"}, {"Maysa", "May-sah"}};
  // The editor has no mode of its own; the test button speaks in the mode left on the narrator.
  narrator_.mode = SpeechMode::Background;
  editor_.show();
  Type("NameText", "Zyx");
  Click("NameSpeechCommand");
  Type("NameText", "mesa");
  Click("NameSpeechCommand");
  // The outer spaces go, lead becomes lleed, and the dropped Jr. leaves the space before it,
  // giving " lleed ".
  Type("TranslationText", "  lead Jr. ");
  Click("TestTranslationCommand");
  ASSERT_EQ(speaker_.spoken.size(), 3U);
  EXPECT_EQ(speaker_.spoken[0].text, " Zyx");
  EXPECT_EQ(speaker_.spoken[1].text, " May-sah");
  EXPECT_EQ(speaker_.spoken[2].text, " lleed ");
  EXPECT_EQ(speaker_.spoken[2].mode, SpeechMode::Background);
}

TEST_F(NarratorTranslationEditorTest, EmptyInputAndAFailedWriteChangeNothing) {
  narrator_.translations = {{"Bayou", "By-you"}};
  editor_.show();
  Type("NameText", "Bayou");
  // Blanking a name that had just matched makes sure the earlier match isn't still used by the
  // save.
  Type("NameText", "   ");
  Type("TranslationText", "Bye");
  Click("SaveTranslationCommand");
  Click("NameSpeechCommand");
  EXPECT_EQ(File(), "<missing>");
  EXPECT_TRUE(speaker_.spoken.empty());

  // A file where the sounds folder should be: the write fails.
  const test::TempFolder root;
  const fs::path blocked = root / "Sounds";
  ReplaceFileAtomically(blocked, std::string_view("x"));
  state_.folders.sounds = blocked;
  Type("NameText", "Bayou");
  Type("TranslationText", "Bye-oh");
  Click("SaveTranslationCommand");
  // The failure is told once, and the table keeps its old form, so it may change only after the
  // write has succeeded. The typed text stays in the box for another try.
  ASSERT_EQ(prompt_.History().size(), 1U);
  EXPECT_EQ(narrator_.translations, (NarratorTranslations{{"Bayou", "By-you"}}));
  EXPECT_TRUE(Status().isEmpty());
  EXPECT_EQ(Text("TranslationText")->text(), "Bye-oh");
}

}  // namespace
}  // namespace fb
