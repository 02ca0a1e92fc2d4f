/*
 * Drives the game plan window through its widgets and checks what reaches the team's plan. Every
 * test works on its own copy of a side that is loaded once, usually plants values in the plan,
 * opens the form, and then selects, clicks or emits signals as a user would. The plan tables hold
 * one cell for each down and distance, with further blocks of 28 cells for each kind of play. Much
 * of the checking is therefore about which cells change and which stay. Questions are answered by
 * a scripted prompt, and imports read from a temporary folder.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "coach/ui/CoachSideFixture.h"
#include "coach/ui/GamePlanForm.h"
#include "platform/FolderSession.h"
#include "platform/Prompt.h"
#include "platform/ui/DialogRunner.h"
#include "store/FormationLineups.h"
#include "store/TeamFiles.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

// Both are band numbers counted from one, as DownBandIndex takes them; the list rows are one
// lower.
constexpr int kThirdDown = 3;
constexpr int kSixteenPlus = 7;

// Notes the title and returns at once, since running a modal dialog would leave the test waiting
// for someone to close it.
class NoDialogs final : public DialogRunner {
 public:
  void Run(QDialog& dialog) override { titles.push_back(dialog.windowTitle().toStdString()); }
  std::vector<std::string> titles;
};

class GamePlanFormTest : public ::testing::Test {
 protected:
  // The application object has to exist before a widget is made. The side is then copied from the
  // shared one, so a plan changed in one test does not reach the next.
  GamePlanFormTest() {
    test::QtApp();
    EXPECT_TRUE(Shared().loaded);
    side_ = std::make_unique<PlaySide>(*Shared().side);
  }
  static test::CoachSide& Shared() { return test::CoachSide::Shared(); }

  // The form works on the fixture's own side, so results can be read from Plan() while it is open.
  // Without a selection it has no place to restore and opens on its defaults.
  std::unique_ptr<GamePlanForm> Open(GamePlanSelection* selection = nullptr) {
    const GamePlanFormServices services{*side_,
                                        Shared().demo.program.eraTables,
                                        100.0,
                                        folder_.Path(),
                                        Shared().demo.season.teams.TeamCities,
                                        prompt_,
                                        dialogs_,
                                        selection};
    auto form = std::make_unique<GamePlanForm>(services);
    form->show();
    return form;
  }
  template <class T>
  static T* Find(QWidget& form, const QString& name) {
    return form.findChild<T*>(name);
  }
  // Both lists count rows from zero, so third down with the seventh distance band selects rows 2
  // and 6. The form is left to react to the row changes, as it would for a user.
  static void ShowSituation(GamePlanForm& form, int down, int toGo) {
    Find<QListWidget>(form, "DownList")->setCurrentRow(down - 1);
    Find<QListWidget>(form, "ToGoList")->setCurrentRow(toGo - 1);
  }
  TeamGamePlan& Plan() { return side_->plan; }

  std::unique_ptr<PlaySide> side_;
  test::TempFolder folder_;
  ScriptedPrompt prompt_;
  NoDialogs dialogs_;
};

TEST_F(GamePlanFormTest, ApplyAllWritesEverySituationAndShowingOneWritesNone) {
  Plan().ShotgunLevel.fill(2);
  Plan().OtherTwoBackSetLevel.fill(2);
  auto form = Open();
  ShowSituation(*form, kThirdDown, kSixteenPlus);
  const int s = DownBandIndex(kThirdDown, kSixteenPlus);
  EXPECT_EQ(form->Situation(), s);

  auto* shotgun = Find<QComboBox>(*form, "ShotgunList");
  shotgun->setCurrentIndex(1);
  // There are 28 situations, four downs by seven distances. With the box unticked one cell changes
  // from 2 to 1, so 27 must still hold 2.
  EXPECT_EQ(std::count(Plan().ShotgunLevel.begin(), Plan().ShotgunLevel.end(), 2), 27) << "unticked: one cell";
  EXPECT_EQ(Plan().ShotgunLevel[s], 1);

  Find<QCheckBox>(*form, "ApplyOffensiveChangesToAllSituationsCheck")->setChecked(true);
  shotgun->setCurrentIndex(4);  // "Often"
  EXPECT_EQ(std::count(Plan().ShotgunLevel.begin(), Plan().ShotgunLevel.end(), 4), 28);
  Find<QComboBox>(*form, "IformationList")->setCurrentIndex(0);
  EXPECT_EQ(std::count(Plan().OtherTwoBackSetLevel.begin(), Plan().OtherTwoBackSetLevel.end(), 2), 27)
      << "the two-back level has no apply-all";

  // With the box still ticked, showing situations of other values copies
  // nothing into the rest.
  Plan().ShotgunLevel[DownBandIndex(1, 1)] = 0;
  // The copy is taken after one cell has been set to 0 directly in the plan. Showing that cell
  // moves the shotgun list to 0; if the form took that for a user's choice, the ticked box would
  // spread the 0 over the other situations. Changing tabs redisplays the lists as well, so it is
  // tried too.
  const TeamGamePlan before = Plan();
  ShowSituation(*form, 1, 1);
  EXPECT_EQ(shotgun->currentIndex(), 0);
  ShowSituation(*form, 2, 3);
  Find<QTabWidget>(*form, "CoachTab")->setCurrentIndex(1);
  Find<QTabWidget>(*form, "CoachTab")->setCurrentIndex(2);
  Find<QTabWidget>(*form, "CoachTab")->setCurrentIndex(0);
  EXPECT_EQ(Plan().ShotgunLevel, before.ShotgunLevel);
  EXPECT_EQ(Plan().BlitzOneOption, before.BlitzOneOption);
}

TEST_F(GamePlanFormTest, TheDisplayRepairsImpossibleValuesAndShowsShares) {
  const int s = DownBandIndex(1, 5);  // the load shows 1st and "9 to 11 yards"
  // The bad values have to be in the plan before the form opens, because the display of a
  // situation is what repairs them. The repairs are written back to the plan: formation 14 becomes
  // 1, the preference 130 becomes 100 and the two-back level 7 becomes 2.
  Plan().OffenseFormationChoice[s] = 14;
  Plan().RunPreference[s] = 130;
  Plan().OtherTwoBackSetLevel[s] = 7;
  // The cell of run kind k lies (k - 1) * 28 places after the situation's own index. With the
  // other three kinds at 0, the first has the whole share once 130 is cut to 100.
  for (int k = 1; k <= 4; ++k) Plan().RunPreference[s + (k - 1) * 28] = k == 1 ? 130 : 0;
  Plan().FlexDefenseFormation[1] = 1;
  auto form = Open();
  EXPECT_EQ(Plan().OffenseFormationChoice[s], 1);
  EXPECT_EQ(Plan().RunPreference[s], 100);
  EXPECT_EQ(Plan().OtherTwoBackSetLevel[s], 2);
  EXPECT_EQ(Find<QLabel>(*form, "RunPreLabel0")->text(), "Draw 100%");
  EXPECT_EQ(Find<QLabel>(*form, "RunPreLabel3")->text(), "Trick 0%");
  // The override list has one entry ahead of the formations, so the first formation stands at
  // index 1 there and at index 0 in the platoon list. Its FLEX mark must appear in both.
  EXPECT_EQ(Find<QComboBox>(*form, "DefPlatoonList1")->itemText(0), "1> 4-3 Basic     FLEX 1");
  EXPECT_EQ(Find<QComboBox>(*form, "DefenseFormationOverrideList")->itemText(1), "4-3 Basic     FLEX 1");
  EXPECT_EQ(Find<QGroupBox>(*form, "RushingPreferencesFrame")->title(), "Rushing: 1st Down, 9 to 11 yards");

  // The third tab holds choices that do not depend on down, distance, time or score, so both
  // situation frames must be hidden there.
  Find<QTabWidget>(*form, "CoachTab")->setCurrentIndex(2);
  EXPECT_FALSE(Find<QGroupBox>(*form, "DownAndDistanceFrame")->isVisible());
  EXPECT_FALSE(Find<QGroupBox>(*form, "SpecialSituationFrame")->isVisible());
  EXPECT_EQ(Find<QComboBox>(*form, "OnsideKickList")->currentIndex(), Plan().OnsideKickOption);

  // Saves a picture of the first tab when the variable names a folder. Nothing is checked here, so
  // the test's result does not depend on it.
  if (const char* folder = std::getenv("FB_SCREENSHOT_DIR")) {
    Find<QTabWidget>(*form, "CoachTab")->setCurrentIndex(0);
    form->resize(1280, 800);
    QApplication::processEvents();
    form->grab().save(QString::fromStdString((std::filesystem::path(folder) / "computer-game-plan.png").string()));
  }
}

TEST_F(GamePlanFormTest, GlobalStepsAndDefaultAllAskAndStayInBounds) {
  const int trick = 3;
  // The fourth run kind starts at 3 * 28 = 84. Every third cell is 0 and one is 100, so both ends
  // of the range are met among cells of 50.
  for (int s = 0; s < 28; ++s) Plan().RunPreference[s + trick * 28] = static_cast<std::uint8_t>(s % 3 == 0 ? 0 : 50);
  Plan().RunPreference[trick * 28 + 1] = 100;
  const TeamGamePlan before = Plan();
  auto form = Open();
  Find<QPushButton>(*form, "LowerRunCommand3")->click();
  // A zero must stay zero: these are unsigned bytes, where going one below would wrap round to
  // 255. The 50s become 49 and the 100 becomes 99.
  for (int s = 0; s < 28; ++s) {
    const int was = before.RunPreference[s + trick * 28];
    EXPECT_EQ(Plan().RunPreference[s + trick * 28], was == 0 ? 0 : was - 1) << s;
  }
  // Two steps are needed to test the upper end: the first brings 99 back to 100 and the second
  // must leave it there.
  Find<QPushButton>(*form, "HigherRunCommand3")->click();
  Find<QPushButton>(*form, "HigherRunCommand3")->click();
  EXPECT_EQ(Plan().RunPreference[trick * 28 + 1], 100);

  prompt_.Script(PromptAnswer::No);
  // The signal is emitted directly because Qt sends activated for a user's choice and not when the
  // index is set from code. The refused question has to leave the formations untouched.
  Q_EMIT Find<QComboBox>(*form, "DefaultAllOffenseOption")->activated(3);
  EXPECT_EQ(prompt_.History().back().text, "Set All Offensive Formations To:  3 WR - 1 RB");
  EXPECT_EQ(Plan().OffenseFormationChoice, before.OffenseFormationChoice);
  Find<QTabWidget>(*form, "CoachTab")->setCurrentIndex(1);
  prompt_.Script(PromptAnswer::Yes);
  Q_EMIT Find<QComboBox>(*form, "DefaultAllDefenseOption")->activated(2);
  EXPECT_EQ(prompt_.History().back().text,
            "Set All Defensive Formations To: " + std::string(kFormationTables.defenseFormationNames[3]));
  // Index 2 in the list stands for formation 3, as the formations count from one. The 140 cells
  // are five blocks of 28, so the choice reaches the whole table and not just the situation shown.
  EXPECT_EQ(std::count(Plan().DefenseFormationChoice.begin(), Plan().DefenseFormationChoice.end(), 3), 140);
}

TEST_F(GamePlanFormTest, SpecialSituationsNeedATimeAndScore) {
  const std::size_t cell = static_cast<std::size_t>(TimeScoreIndex(2, 4));
  // The 9 is out of range. It must survive the refused selection below, because the cell is
  // repaired when it is displayed, and that needs both a time and a score.
  Plan().OffenseSpecialAdjustment[cell] = 9;
  const TeamGamePlan before = Plan();
  auto form = Open();
  Find<QListWidget>(*form, "SpecialAdjustmentList")->setCurrentRow(3);
  EXPECT_EQ(prompt_.History().back().text, "You must specify a time and score situation!");
  EXPECT_EQ(Plan().OffenseSpecialAdjustment, before.OffenseSpecialAdjustment);

  // With both rows chosen the cell is shown for the first time, and its 9 turns into 0, the No
  // Change entry. Row 8 is then accepted and stored as it is.
  Find<QListWidget>(*form, "TimeList")->setCurrentRow(2);
  Find<QListWidget>(*form, "ScoreList")->setCurrentRow(4);
  EXPECT_EQ(Plan().OffenseSpecialAdjustment[cell], 0);
  EXPECT_EQ(Find<QListWidget>(*form, "SpecialAdjustmentList")->currentItem()->text(), "No Change");
  Find<QListWidget>(*form, "SpecialAdjustmentList")->setCurrentRow(8);
  EXPECT_EQ(Plan().OffenseSpecialAdjustment[cell], 8);
}

TEST_F(GamePlanFormTest, TheFreeSafetyListUsesTheTeamsOwnLineup) {
  int threeBacks = 0;
  int fourBacks = 0;
  // Counting down leaves the lowest suitable formation from 3 upwards in each variable: one with
  // fewer than four defensive backs and one with exactly four.
  for (int f = kDefenseFormationCount; f >= 3; --f) {
    if (kFormationTables.formationDBCount[static_cast<std::size_t>(f)] < 4) threeBacks = f;
    if (kFormationTables.formationDBCount[static_cast<std::size_t>(f)] == 4) fourBacks = f;
  }
  ASSERT_NE(threeBacks, 0);
  ASSERT_NE(fourBacks, 0);
  const auto fk = static_cast<std::size_t>(fourBacks);
  // A lineup lists the linemen, then the linebackers, then the backs, and counts from one. With
  // four linemen and three linebackers this is 7, so the backs stand at 8 to 11 and the third one
  // planted here is slot 10. The plan's own table starts at formation 1, hence the index one
  // lower.
  const int before = kFormationTables.formationDLCount[fk] + kFormationTables.formationLBCount[fk];
  Plan().FreeSafetySlotByFormation[fk - 1] = static_cast<std::uint8_t>(before + 3);
  auto form = Open();
  Find<QTabWidget>(*form, "CoachTab")->setCurrentIndex(1);
  auto* platoon = Find<QComboBox>(*form, "FreeSafetyPlatoon");
  auto* slots = Find<QListWidget>(*form, "FreeSafetySlot");
  // A formation with fewer than four backs offers no choice of free safety, so its list is empty.
  platoon->setCurrentIndex(threeBacks - 1);
  EXPECT_EQ(slots->count(), 0);
  platoon->setCurrentIndex(fourBacks - 1);
  ASSERT_EQ(slots->count(), 4);
  EXPECT_EQ(slots->currentRow(), 2);
  const int player = side_->defenseLineups[fourBacks][before + 3];
  // Zero would mean an empty place in the lineup and would make the name check below pointless.
  ASSERT_NE(player, 0);
  { EXPECT_TRUE(slots->item(2)->text().endsWith(QString::fromStdString(side_->lastNames[player]))); }
  slots->setCurrentRow(0);
  EXPECT_EQ(Plan().FreeSafetySlotByFormation[fk - 1], before + 1);
}

TEST_F(GamePlanFormTest, AnImportTakesTheSavedPlanAndAFailedReadChangesNothing) {
  auto form = Open();
  // The entries run parallel to the import lists, so activating index 1 asks for the team at
  // position 1. The reference belongs to the form and is good as long as the form lives.
  const std::vector<int>& teams = form->ImportTeams();
  ASSERT_GE(teams.size(), 2U);
  const int source = teams[1];
  const TeamGamePlan before = Plan();

  // No plan file in the folder yet: told, nothing changed.
  prompt_.Script(PromptAnswer::Yes);
  Q_EMIT Find<QComboBox>(*form, "ImportOffenseList")->activated(1);
  EXPECT_EQ(prompt_.History().back().title, "Import Offense");
  EXPECT_EQ(Plan().RunPreference, before.RunPreference);

  TeamGamePlan saved = before;
  // Gives the first cell of a kind counted from one: kind 4 starts at 84 and kind 6 at 140. One
  // cell in each block is enough to tell whether that block was copied.
  const auto kind = [](int k) { return static_cast<std::size_t>((k - 1) * 28); };
  saved.RunPreference[kind(4)] = 77;   // Trick run
  saved.PassPreference[kind(5)] = 66;  // Bomb
  saved.PassPreference[kind(6)] = 55;  // Trick pass: not copied
  saved.BlitzOneOption.fill(4);        // defence: not copied
  {
    // The session is committed and closed within its own block, so the plan is on disk before the
    // form tries to read it.
    FolderSession folder(folder_.Path());
    WriteGamePlan(folder, source, saved);
    folder.Commit();
  }
  prompt_.Script(PromptAnswer::No);
  Q_EMIT Find<QComboBox>(*form, "ImportOffenseList")->activated(1);
  EXPECT_EQ(prompt_.History().back().text,
            "Import Offense From " + Shared().demo.season.teams.TeamCities[source] + "?");
  EXPECT_EQ(Plan().RunPreference, before.RunPreference);

  prompt_.Script(PromptAnswer::Yes);
  Q_EMIT Find<QComboBox>(*form, "ImportOffenseList")->activated(1);
  // The offence import takes the run kinds and the fifth pass kind but leaves the trick passes and
  // the blitz settings as they were. The saved plan differs from the current one in just these
  // cells, so a copy that went too far shows up here.
  EXPECT_EQ(Plan().RunPreference[kind(4)], 77);
  EXPECT_EQ(Plan().PassPreference[kind(5)], 66);
  EXPECT_EQ(Plan().PassPreference[kind(6)], before.PassPreference[kind(6)]);
  EXPECT_EQ(Plan().BlitzOneOption, before.BlitzOneOption);
}

TEST_F(GamePlanFormTest, TheWishboneIsStoredAtOnceAndExitKeepsThePlaceForTheNextOpening) {
  Plan().AlwaysUseWishbone = 0;
  // Declared ahead of the forms that are given its address, so that it outlives them.
  GamePlanSelection selection;
  auto form = Open(&selection);
  auto* wishbone = Find<QCheckBox>(*form, "AlwaysUseWishboneCheck");
  wishbone->setChecked(true);
  // The tick reaches the plan without leaving the form. The tab and situation, in contrast, are
  // looked for in the selection after the exit button.
  EXPECT_EQ(Plan().AlwaysUseWishbone, 1);
  ShowSituation(*form, kThirdDown, kSixteenPlus);
  Find<QTabWidget>(*form, "CoachTab")->setCurrentIndex(1);
  EXPECT_TRUE(wishbone->isChecked()) << "a redisplay keeps the tick";
  Find<QPushButton>(*form, "Command1")->click();
  EXPECT_FALSE(form->isVisible());

  auto again = Open(&selection);
  EXPECT_EQ(Find<QTabWidget>(*again, "CoachTab")->currentIndex(), 1);
  EXPECT_EQ(again->Situation(), DownBandIndex(kThirdDown, kSixteenPlus));
  // Closing through reject, unlike the exit button, leaves no place behind: the next form opens on
  // the first tab with first down and 9 to 11 yards, although it gets the same selection.
  again->reject();
  auto fresh = Open(&selection);
  EXPECT_EQ(Find<QTabWidget>(*fresh, "CoachTab")->currentIndex(), 0);
  EXPECT_EQ(fresh->Situation(), DownBandIndex(1, 5));
}

}  // namespace
}  // namespace fb
