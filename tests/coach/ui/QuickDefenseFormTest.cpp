/*
 * Drives the quick defense setup form through its real widgets and checks what lands in the side's
 * game plan. The fixture copies the shared loaded side, a test edits that copy's plan before
 * calling Open, then looks widgets up by object name, operates them and reads the plan back.
 * Confirmation questions go to a scripted prompt, so no dialog waits for a person. Quick defenses
 * are numbered from 1 in the blitzer index but from 0 in the other plan arrays and in the list
 * rows.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "coach/DefaultPlans.h"
#include "coach/ui/CoachSideFixture.h"
#include "coach/ui/QuickDefenseForm.h"
#include "platform/Prompt.h"
#include "store/FormationLineups.h"
#include "support/QtApp.h"

namespace fb {
namespace {

// The first non-flex defensive formation whose back count passes `test`.
template <class Test>
int FormationWithBacks(Test test) {
  // Formations count from 1, so the upper bound is inclusive and the search skips 1 and 2, the
  // flex ones. Zero means no match, which the tests assert against before using the number.
  for (int f = 3; f <= kDefenseFormationCount; ++f)
    if (test(kFormationTables.formationDBCount[static_cast<std::size_t>(f)])) return f;
  return 0;
}

class QuickDefenseFormTest : public ::testing::Test {
 protected:
  QuickDefenseFormTest() {
    // Qt needs its application object before the first widget is built, so this comes first.
    test::QtApp();
    EXPECT_TRUE(test::CoachSide::Shared().loaded);
    // A private copy keeps plan edits out of the shared side, which later serves as the untouched
    // reference for the neighbouring quick defense.
    side_ = std::make_unique<PlaySide>(*test::CoachSide::Shared().side);
    fourBacks_ = FormationWithBacks([](int n) { return n == 4; });
    fiveBacks_ = FormationWithBacks([](int n) { return n > 4; });
  }

  std::unique_ptr<QuickDefenseForm> Open() {
    // The form edits the fixture's own side and prompt, so it has to be destroyed before them; a
    // local in the test body is.
    auto form = std::make_unique<QuickDefenseForm>(*side_, prompt_);
    form->show();
    return form;
  }
  template <class T>
  T* Find(QuickDefenseForm& form, const char* name) {
    // findChild matches both object name and widget type and gives null if either differs, so
    // renaming a widget in the form breaks these lookups.
    return form.findChild<T*>(name);
  }
  TeamGamePlan& Plan() { return side_->plan; }

  std::unique_ptr<PlaySide> side_;
  ScriptedPrompt prompt_;
  int fourBacks_ = 0;
  int fiveBacks_ = 0;
};

TEST_F(QuickDefenseFormTest, CoverageAndFormationKeepDoublesAndKeyRunnerConsistent) {
  ASSERT_NE(fourBacks_, 0);
  ASSERT_NE(fiveBacks_, 0);
  Plan().QuickDefenseFormation[0] = static_cast<std::uint8_t>(fourBacks_);
  Plan().QuickDefenseCoverage[0] = 0;
  Plan().QuickDefenseKeyRunner[0] = 0;
  Plan().QuickDefenseDoubleOne[0] = 1;
  Plan().QuickDefenseDoubleTwo[0] = 0;
  auto form = Open();
  auto* doubleOne = Find<QCheckBox>(*form, "Double1ReceiverCheck");
  auto* keyRunner = Find<QCheckBox>(*form, "KeyRunnerCheck");
  EXPECT_TRUE(doubleOne->isChecked());
  EXPECT_TRUE(doubleOne->isEnabled());

  // The row number is the stored coverage code. A double cover was set beforehand so that this
  // change has something to clear as well as disable.
  Find<QListWidget>(*form, "CoverageList")->setCurrentRow(5);  // "Deep Zone"
  EXPECT_EQ(Plan().QuickDefenseCoverage[0], 5);
  EXPECT_EQ(Plan().QuickDefenseDoubleOne[0], 0);
  EXPECT_FALSE(doubleOne->isChecked());
  EXPECT_FALSE(doubleOne->isEnabled());
  EXPECT_FALSE(Find<QCheckBox>(*form, "Double2ReceiversCheck")->isEnabled());

  // The key runner is switched on while the four-back formation still allows it, so the move to
  // more than four backs must clear it.
  keyRunner->click();
  EXPECT_EQ(Plan().QuickDefenseKeyRunner[0], 1);
  // Rows start at 0 and formations at 1, hence the minus one; formation 5 would be row 4.
  Find<QListWidget>(*form, "DefensePlatoonList")->setCurrentRow(fiveBacks_ - 1);
  EXPECT_EQ(Plan().QuickDefenseFormation[0], fiveBacks_);
  EXPECT_EQ(Plan().QuickDefenseKeyRunner[0], 0);
  EXPECT_FALSE(keyRunner->isChecked());
  EXPECT_FALSE(keyRunner->isEnabled());

  // The run-support box keeps what the user sets.
  Find<QCheckBox>(*form, "RunSupportCheck")->click();
  EXPECT_EQ(Plan().QuickDefenseRunSupport[0], 1);
}

TEST_F(QuickDefenseFormTest, TheBlitzListShowsAndStoresTheQuickDefencesOwnBlitzers) {
  ASSERT_NE(fourBacks_, 0);
  const int q = 3;
  Plan().QuickDefenseFormation[q - 1] = static_cast<std::uint8_t>(fourBacks_);
  // Clearing each entry first leaves the one set below as the only box that may show checked.
  for (int entry = 1; entry <= QuickDefenseForm::kBlitzEntries; ++entry)
    Plan().QuickDefenseBlitzer[QuickDefenseBlitzerIndex(q, entry)] = 0;
  const int lines = kFormationTables.formationDLCount[static_cast<std::size_t>(fourBacks_)];
  // Linemen get no entry, so the list holds the slots behind them: 11 slots with 4 linemen would
  // give 7 rows.
  const int last = kFormationSlotCount - lines;
  Plan().QuickDefenseBlitzer[QuickDefenseBlitzerIndex(q, last)] = 1;

  auto form = Open();
  Find<QListWidget>(*form, "CustomList")->setCurrentRow(q - 1);
  auto* blitz = Find<QListWidget>(*form, "BlitzList");
  // Fatal on mismatch, because the item lookups below would return null past the end of the list.
  ASSERT_EQ(blitz->count(), last);
  for (int row = 0; row < last; ++row)
    EXPECT_EQ(blitz->item(row)->checkState(), row == last - 1 ? Qt::Checked : Qt::Unchecked) << row;
  // Entry e stands for lineup slot lines + e, so the last entry is the player in the last slot.
  const int player = side_->defenseLineups[fourBacks_][kFormationSlotCount];
  ASSERT_NE(player, 0);
  { EXPECT_TRUE(blitz->item(last - 1)->text().contains(QString::fromStdString(side_->lastNames[player]))); }

  blitz->item(0)->setCheckState(Qt::Checked);
  blitz->item(last - 1)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(Plan().QuickDefenseBlitzer[QuickDefenseBlitzerIndex(q, 1)], 1);
  EXPECT_EQ(Plan().QuickDefenseBlitzer[QuickDefenseBlitzerIndex(q, last)], 0);
  // The next quick defense must still equal the shared original, which shows that the edits stayed
  // within q's own entries.
  EXPECT_EQ(Plan().QuickDefenseBlitzer[QuickDefenseBlitzerIndex(q + 1, 1)],
            test::CoachSide::Shared().side->plan.QuickDefenseBlitzer[QuickDefenseBlitzerIndex(q + 1, 1)]);
}

TEST_F(QuickDefenseFormTest, TheNameIsCutToTwentyFiveAndDefaultAllAsksFirst) {
  auto form = Open();
  auto* name = Find<QLineEdit>(*form, "DefenseNameText");
  // With the old name selected, the first key typed replaces it instead of adding to it.
  name->selectAll();
  QTest::keyClicks(name, "A Very Long Quick Defense Name Indeed");
  EXPECT_EQ(Plan().QuickDefenseLabel[0], "A Very Long Quick Defense");
  EXPECT_EQ(Find<QListWidget>(*form, "CustomList")->item(0)->text(), "A Very Long Quick Defense");

  // The expected defaults are worked out on a copy, leaving the form's plan alone until the prompt
  // is answered Yes.
  TeamGamePlan defaults = Plan();
  SetDefaultQuickDefenses(defaults);
  // The answer has to be queued before the click, since the click runs the handler and its
  // question at once.
  prompt_.Script(PromptAnswer::No);
  Find<QPushButton>(*form, "DefaultCommand")->click();
  EXPECT_EQ(Plan().QuickDefenseLabel[0], "A Very Long Quick Defense");
  prompt_.Script(PromptAnswer::Yes);
  Find<QPushButton>(*form, "DefaultCommand")->click();
  EXPECT_EQ(Plan().QuickDefenseLabel, defaults.QuickDefenseLabel);
  EXPECT_EQ(Plan().QuickDefenseBlitzer, defaults.QuickDefenseBlitzer);
  EXPECT_EQ(prompt_.History().back().text, "Default All Quick Defense?");
  EXPECT_EQ(Find<QListWidget>(*form, "CustomList")->currentRow(), 0);

  if (const char* folder = std::getenv("FB_SCREENSHOT_DIR")) {
    form->resize(900, 560);
    // Lets the resize and layout take effect before the window is grabbed. The picture is made
    // only when the environment variable names a folder.
    QApplication::processEvents();
    form->grab().save(QString::fromStdString((std::filesystem::path(folder) / "quick-defense-setup.png").string()));
  }
}

}  // namespace
}  // namespace fb
