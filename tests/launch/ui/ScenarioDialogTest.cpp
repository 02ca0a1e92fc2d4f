/*
 * Types situations into the scenario window's named boxes and checks what reaches the game. A
 * fixture supplies the game, a prompt that answers Yes and a fixed source of draws, and each test
 * opens its own dialog on them. Refusals show up in the prompt's history, while accepted input
 * shows up in the dialog's result and in the game's situation.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "engine/Game.h"
#include "launch/ui/ScenarioDialog.h"
#include "support/CountedDraws.h"
#include "support/QtApp.h"

namespace fb {
namespace {

class ScenarioDialogTest : public testing::Test {
 protected:
  ScenarioDialogTest() {
    test::QtApp();
    // The trailing blanks are there to be trimmed: the visitor's label must read "Riverton 0".
    game_.Side(1).team.city = "Riverton  ";
    game_.Side(2).team.city = "Harbor City";
  }

  void Type(ScenarioDialog& dialog, const char* box, const char* text) {
    auto* edit = dialog.findChild<QLineEdit*>(box);
    // A fatal assertion returns from this helper alone, so the calling test runs on after a box is
    // not found.
    ASSERT_NE(edit, nullptr) << box;
    edit->setText(text);
  }

  Game game_;
  ScriptedPrompt prompt_{PromptAnswer::Yes};
  test::CountedDraws draws_{{}, 0.5};
};

TEST_F(ScenarioDialogTest, ARefusalKeepsTheWindowOpenAndASoundSituationReachesTheGame) {
  ScenarioDialog dialog(game_, 15, true, prompt_, draws_);
  EXPECT_EQ(dialog.windowTitle(), "Scenario Setup");
  EXPECT_EQ(dialog.findChild<QLabel*>("VISITORLabel")->text(), "Riverton 0");
  auto* possession = dialog.findChild<QComboBox*>("POSSLIST");
  ASSERT_EQ(possession->count(), 5);
  EXPECT_EQ(possession->itemText(3), "Harbor City kicking off");

  Type(dialog, "QUARTERText", "6");
  Type(dialog, "MINUTESText", "2");
  dialog.findChild<QPushButton*>("Command1")->click();
  ASSERT_EQ(prompt_.History().size(), 1u);
  EXPECT_EQ(prompt_.History()[0].text, "Invalid Quarter!");
  EXPECT_EQ(prompt_.History()[0].title, "Invalid Quarter!");
  EXPECT_EQ(dialog.result(), QDialog::Rejected);

  Type(dialog, "QUARTERText", "4");
  // The dialog was opened with 15-minute quarters, so 15:01 is one second too long. Quarter 4 is
  // valid, which leaves the time as the cause of the refusal.
  Type(dialog, "MINUTESText", "15");
  Type(dialog, "SECONDSText", "1");
  dialog.accept();
  EXPECT_EQ(prompt_.History().back().text, "Invalid Time!");

  Type(dialog, "MINUTESText", "2");
  Type(dialog, "SECONDSText", "0");
  Type(dialog, "HOMESCORE", "21");
  // Entry 3 has the home side kicking off, so the offense becomes side 1, the receiver.
  possession->setCurrentIndex(3);
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(game_.situation.Quarter, 4);
  EXPECT_EQ(game_.situation.ClockSeconds, 120);
  EXPECT_EQ(game_.situation.Score[2], 21);
  EXPECT_EQ(game_.situation.OffenseSide, 1) << "the visitor receives the home team's kick";
  EXPECT_EQ(game_.situation.PlayBoxState, PlayBoxCode::Kickoff);
  EXPECT_FALSE(dialog.ChangedToLeagueGame());
}

TEST_F(ScenarioDialogTest, AFullGameIsOfferedAsALeagueGameOnlyForTheLeaguesTeams) {
  for (bool leagueTeams : {true, false}) {
    prompt_.ClearHistory();
    ScenarioDialog dialog(game_, 15, leagueTeams, prompt_, draws_);
    Type(dialog, "QUARTERText", "1");
    // First quarter with the full 15 minutes left is a whole game. The league offer then depends
    // on leagueTeams alone, and the prompt's Yes accepts it.
    Type(dialog, "MINUTESText", "15");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ChangedToLeagueGame(), leagueTeams);
    EXPECT_EQ(prompt_.History().size(), leagueTeams ? 1u : 0u);
    EXPECT_EQ(game_.situation.GameType, leagueTeams ? GameTypeCode::League : GameTypeCode::Scenario);
  }
}

TEST_F(ScenarioDialogTest, RandomFillsTheBoxesAndStartsTheScenario) {
  ScenarioDialog dialog(game_, 15, true, prompt_, draws_);
  dialog.findChild<QPushButton*>("RANDOMCommand")->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(dialog.findChild<QLineEdit*>("QUARTERText")->text().isEmpty());
  EXPECT_EQ(game_.situation.GameType, GameTypeCode::Scenario);
}

}  // namespace
}  // namespace fb
