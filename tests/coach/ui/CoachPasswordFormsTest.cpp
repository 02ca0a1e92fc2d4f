/*
 * Checks the dialogs that set, remove and ask for a coach's password. The form tests press the
 * real buttons, take the answers to its questions from a ScriptedPrompt, and then judge the
 * outcome by the CoachRecord and by what CheckCoachPassword accepts. The check dialog is run
 * through a DialogRunner that types and closes it, so no person is needed.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "coach/CoachPassword.h"
#include "coach/ui/CoachPasswordForms.h"
#include "platform/Prompt.h"
#include "platform/ui/DialogRunner.h"
#include "support/QtApp.h"

namespace fb {
namespace {

constexpr std::uint32_t kFastHash = 1;

// The lookup goes by object name and gives null when no such child exists, so the names here must
// match those set by the forms.
QLineEdit* Text1(QDialog& dialog) { return dialog.findChild<QLineEdit*>("Text1"); }
void Click(QDialog& dialog, const char* name) { dialog.findChild<QPushButton*>(name)->click(); }

// What the answer means depends on the entry. After a new password Yes stores it and No keeps the
// old one; after an empty entry Yes keeps the old one and No drops it. A null message means that
// the last message is not checked.
struct SaveCase {
  const char* name;
  const char* typed;
  PromptAnswer answer;
  bool lockedAfter;
  const char* opens;    // an entry the lock takes afterwards
  const char* refuses;  // one it refuses
  const char* message;  // the last message shown
};

TEST(CoachPasswordFormTest, SaveFollowsTheAnswers) {
  test::QtApp();
  // The first and last cases show the trimming: blanks around River 9 go while the one inside
  // stays, and three blanks count as an empty entry.
  const SaveCase cases[] = {
      {"new password, blanks around", "  River 9  ", PromptAnswer::Yes, true, "River 9", "old", nullptr},
      {"new password refused", "River 9", PromptAnswer::No, true, "old", "River 9", nullptr},
      {"empty, original kept", "", PromptAnswer::Yes, true, "old", "", nullptr},
      {"empty, original dropped", "   ", PromptAnswer::No, false, "", "old", "This team will not use a password"},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    CoachRecord record;
    ASSERT_TRUE(SetCoachPassword(record, "old", kFastHash));
    ScriptedPrompt prompt;
    prompt.Script(c.answer);
    CoachPasswordForm form(record, prompt, kFastHash);
    form.show();
    Text1(form)->setText(c.typed);
    Click(form, "Command1");
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(record.lockFlag == CoachRecord::kLocked, c.lockedAfter);
    EXPECT_TRUE(CheckCoachPassword(record, c.opens));
    EXPECT_FALSE(CheckCoachPassword(record, c.refuses));
    // The text field of the record may hold blanks, but nothing readable, whichever way the
    // question was answered.
    EXPECT_TRUE(record.lockPassword.find_first_not_of(' ') == std::string::npos) << "no clear text kept";
    if (c.message != nullptr) {
      EXPECT_EQ(prompt.History().back().text, c.message);
    }
    EXPECT_TRUE(Text1(form)->text().isEmpty());
  }
}

TEST(CoachPasswordFormTest, TheBoxIsMaskedAndTakesNoMoreThanTwelveCharacters) {
  test::QtApp();
  CoachRecord record;
  ScriptedPrompt prompt;
  CoachPasswordForm form(record, prompt, kFastHash);
  form.show();
  EXPECT_EQ(Text1(form)->echoMode(), QLineEdit::Password);
  // Sixteen letters are typed and the first twelve stay. The later check uses those twelve, so
  // what is stored agrees with what the box could show.
  QTest::keyClicks(Text1(form), "abcdefghijklmnop");
  EXPECT_EQ(Text1(form)->text(), "abcdefghijkl");
  Click(form, "Command1");
  EXPECT_TRUE(CheckCoachPassword(record, "abcdefghijkl"));
  EXPECT_EQ(prompt.History().front().title, "WARNING:Changing Password!");
  EXPECT_EQ(prompt.History().front().kind, PromptKind::Critical);
}

TEST(CoachPasswordFormTest, DeletePasswordSwitchesTheLockOffOnlyOnYes) {
  test::QtApp();
  CoachRecord record;
  ASSERT_TRUE(SetCoachPassword(record, "old", kFastHash));
  ScriptedPrompt prompt;
  prompt.Script(PromptAnswer::No);
  CoachPasswordForm form(record, prompt, kFastHash);
  form.show();
  Click(form, "Command3");
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(record.lockFlag, CoachRecord::kLocked);
  // One answer was scripted and the first click used it up. This click gets the prompt's own
  // answer, which the form takes as consent.
  Click(form, "Command3");
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(record.lockFlag, 0);
  EXPECT_TRUE(CheckCoachPassword(record, "old")) << "the stored password stays for later";
}

// Runs the check dialog as a person would: types, then "Ok" or the close box.
class TypingRunner final : public DialogRunner {
 public:
  explicit TypingRunner(std::optional<QString> typed) : typed_(std::move(typed)) {}
  void Run(QDialog& dialog) override {
    dialog.show();
    // The box should have the focus when the dialog opens, but a window that the platform has not
    // made active cannot have it, so that case is let through.
    EXPECT_TRUE(Text1(dialog)->hasFocus() || !dialog.isActiveWindow());
    EXPECT_TRUE(Text1(dialog)->text().isEmpty());
    if (!typed_) {
      dialog.close();
      return;
    }
    QTest::keyClicks(Text1(dialog), *typed_);
    Click(dialog, "Command1");
    // The dialog object still exists after Ok has closed it, and the typed password must be gone
    // from its box by then.
    EXPECT_TRUE(Text1(dialog)->text().isEmpty());
  }

 private:
  std::optional<QString> typed_;
};

// Closing the window gives no value at all, which a caller can tell apart from an entry.
TEST(PasswordCheckFormTest, OkGivesTheEntryAndTheCloseBoxGivesNone) {
  test::QtApp();
  TypingRunner ok(QString("Bayou"));
  EXPECT_EQ(AskCoachPassword(ok, nullptr), std::optional<std::string>("Bayou"));
  TypingRunner closed(std::nullopt);
  EXPECT_EQ(AskCoachPassword(closed, nullptr), std::nullopt);
}

}  // namespace
}  // namespace fb
