/*
 * Builds and runs a dialog that edits one team's computer game plan, held in plan_, over the tabs
 * Offense, Defense and Misc. The selected down and distance give a situation number that indexes
 * the plan's tables, and separate lists pick field position, time and score. User changes go
 * straight from widget signals into plan_, and DisplayGamePlan carries plan_ back into the
 * widgets. Both directions share the flag filling_: code that sets widgets raises it, and the
 * storing handlers return early while it is up. The constructor has to build the tabs and frames
 * before Connect, and must call TabChanged before the dialog is usable, since that fills the lists
 * that depend on the tab.
 */
#include "coach/ui/GamePlanForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <string>

#include "coach/DefaultPlans.h"
#include "coach/ui/QuickDefenseForm.h"
#include "platform/Cp1252.h"
#include "platform/FolderSession.h"
#include "platform/Prompt.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/FixedPitchFont.h"
#include "platform/ui/GridTable.h"
#include "store/FormationLineups.h"
#include "store/TeamFiles.h"

namespace fb {

namespace {

using Cells = std::array<std::uint8_t, 28>;

// These must match the order of the addTab calls in the constructor, because they are compared
// with tabs_->currentIndex().
constexpr int kOffenseTab = 0;
constexpr int kDefenseTab = 1;
constexpr int kMiscTab = 2;
// Flexible formation names are brought to this width before the " FLEX n" suffix, which keeps the
// suffix at the same character position for both of them.
constexpr int kFlexNameWidth = 13;
// Formation number that DisplayGamePlan writes over a stored choice lying beyond the last known
// formation.
constexpr int kSpareFormation = 1;

// The position in this array is what the plan stores, so 2 means "Average". Reordering the entries
// would change the meaning of plans already stored.
constexpr const char* kLevels[] = {"Never", "Below Average", "Average", "Above Average", "Often"};
constexpr const char* kAggressiveness[] = {"Very Conservative", "Conservative", "Average", "Aggressive",
                                           "Very Aggressive"};
// The first seven entries also fill the field position list, while the last two, "Must Run" and
// "Must Pass", are offered for time and score situations alone. TabChanged relies on that order,
// and kDefenseAdjustments has to keep the same layout.
constexpr const char* kOffenseAdjustments[] = {"No Change",     "Run 10% more",  "Run 20% more",
                                               "Run 30% more",  "Pass 10% more", "Pass 20% more",
                                               "Pass 30% more", "Must Run",      "Must Pass"};
constexpr const char* kDefenseAdjustments[] = {"No Change",           "Guess Run 10% more",  "Guess Run 20% more",
                                               "Guess Run 30% more",  "Guess Pass 10% more", "Guess Pass 20% more",
                                               "Guess Pass 30% more", "Must Guess Run",      "Must Guess Pass"};
constexpr const char* kDowns[] = {"1st Down", "2nd Down", "3rd Down", "4th Down"};
constexpr const char* kToGo[] = {"0 to 1 yard",   "2 to 3 yards",   "4 to 5 yards", "6 to 8 yards",
                                 "9 to 11 yards", "12 to 15 yards", "16+ yards"};
// A row counted from 0, so 4 is the fifth entry of kToGo.
constexpr int kDefaultToGoRow = 4;  // "9 to 11 yards"
// The order is the order of the blocks in RunPreference: "Outside" is kind 2 and owns cells 56 to
// 83. kPassKinds and kDefenseKinds relate to PassPreference and DefenseCallPreference in the same
// way, and the loops that build the scroll bars must run as many times as there are names.
constexpr const char* kRunKinds[] = {"Draw", "Inside", "Outside", "Trick"};
constexpr const char* kPassKinds[] = {"Screen", "Short", "Medium", "Long", "Bomb", "Trick"};
constexpr const char* kDefenseKinds[] = {"Basic", "Run", "Pass", "Prevent", "*Goal Line"};

// Plan and team texts are Windows-1252 bytes, so they go through UTF-8 on the way to a QString.
// Passing them directly would garble accented letters, because QString::fromStdString expects
// UTF-8.
QString Q(std::string_view cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

// Creates a combo box owned by its Qt parent. Qt selects row 0 as soon as the first entry enters
// an empty box, so a filled box shows that entry until SelectCombo sets the stored one.
QComboBox* Combo(const char* name, QWidget* parent, std::initializer_list<const char*> entries = {}) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  for (const char* entry : entries) box->addItem(entry);
  return box;
}

QComboBox* LevelCombo(const char* name, QWidget* parent) {
  auto* box = Combo(name, parent);
  for (const char* entry : kLevels) box->addItem(entry);
  return box;
}

QComboBox* AggressivenessCombo(const char* name, QWidget* parent) {
  auto* box = Combo(name, parent);
  for (const char* entry : kAggressiveness) box->addItem(entry);
  return box;
}

QListWidget* List(const char* name, QWidget* parent, std::initializer_list<const char*> entries = {}) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  for (const char* entry : entries) list->addItem(entry);
  return list;
}

// The range 0 to 100 matches the limit that StepAll and DisplayGamePlan put on weights, and it
// lets the value handlers narrow the position to a byte without loss.
QScrollBar* Scroll(const QString& name, QWidget* parent) {
  auto* bar = new QScrollBar(Qt::Horizontal, parent);
  bar->setObjectName(name);
  bar->setRange(0, 100);
  bar->setMinimumWidth(120);
  return bar;
}

QPushButton* Button(const QString& name, const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  return button;
}

QGroupBox* Frame(const char* name, const QString& title, QWidget* parent) {
  auto* frame = new QGroupBox(title, parent);
  frame->setObjectName(name);
  return frame;
}

// An index outside the box becomes -1, which shows a blank box instead of a wrong entry.
// ConnectCombo drops -1, so displaying such a value never overwrites it. For example, a stored
// one-based number of 0 arrives here as -1 and shows nothing.
void SelectCombo(QComboBox* box, int index) { box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1); }
// The list counterpart of SelectCombo: a row outside the list clears the current row, and the row
// handlers treat negative rows as no choice.
void SelectRow(QListWidget* list, int row) { list->setCurrentRow(row >= 0 && row < list->count() ? row : -1); }

// Converts an index for use with the standard arrays. The index must not be negative, since -1
// would turn into a huge position far outside the array.
std::size_t At(int index) { return static_cast<std::size_t>(index); }

// The share of each weight of a situation, as the labels show it; a
// situation whose weights are all 0 shows 0% throughout.
void ShowShares(std::span<QLabel* const> labels, std::span<const char* const> names, const std::vector<int>& weights) {
  int sum = 0;
  for (int w : weights) sum += w;
  // Replaces a zero sum so that the division below is defined.
  if (sum == 0) sum = 1;
  for (std::size_t k = 0; k < labels.size(); ++k)
    labels[k]->setText(QString("%1 %2%").arg(names[k]).arg(static_cast<int>(weights[k] * 100.0 / sum)));
}

}  // namespace

// Assembles the widgets, connects them and then restores a selection in one quiet step. The order
// matters: Connect walks the option lists that the tab builders fill, and the restore needs the
// lists and tabs to exist.
GamePlanForm::GamePlanForm(const GamePlanFormServices& services, QWidget* parent)
    : QDialog(parent), services_(services), plan_(services.side.plan) {
  setObjectName("ZEVudaz2007");
  setWindowTitle("Computer Game Plan");
  if (parent != nullptr) setWindowIcon(parent->window()->windowIcon());
  setSizeGripEnabled(true);

  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  teamButton_ = new QLabel(this);
  // The style sheet set in Activate selects the label by this object name, so the two must be
  // changed together.
  teamButton_->setObjectName("TeamButton");
  teamButton_->setAutoFillBackground(true);
  teamButton_->setMargin(4);
  top->addWidget(teamButton_, 1);
  importOffense_ = Combo("ImportOffenseList", this);
  importDefense_ = Combo("ImportDefenseList", this);
  for (QComboBox* box : {importOffense_, importDefense_}) box->setMinimumContentsLength(16);
  auto* importOffenseLabel = new QLabel("Import &Offense", this);
  importOffenseLabel->setBuddy(importOffense_);
  auto* importDefenseLabel = new QLabel("Import D&efense", this);
  importDefenseLabel->setBuddy(importDefense_);
  top->addWidget(importOffenseLabel);
  top->addWidget(importOffense_);
  top->addWidget(importDefenseLabel);
  top->addWidget(importDefense_);
  layout->addLayout(top);

  auto* middle = new QHBoxLayout;
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("CoachTab");
  // The calls must stay in the order of the tab constants. The builders create the controls but
  // leave the formation names out, because those depend on the plan and are filled in by
  // SetPlatoonLists.
  tabs_->addTab(BuildOffenseTab(), "Offense");
  tabs_->addTab(BuildDefenseTab(), "Defense");
  tabs_->addTab(BuildMiscTab(), "Misc");
  middle->addWidget(tabs_, 3);
  middle->addWidget(BuildSituationFrames(), 1);
  layout->addLayout(middle, 1);

  auto* bottom = new QHBoxLayout;
  auto* defaultOffense = Button("Command4", "Default Offense", this);
  auto* defaultDefense = Button("Command5", "Default Defense", this);
  auto* exitButton = Button("Command1", "E&xit", this);
  bottom->addWidget(defaultOffense);
  bottom->addWidget(defaultDefense);
  bottom->addStretch();
  bottom->addWidget(exitButton);
  layout->addLayout(bottom);

  connect(defaultOffense, &QPushButton::clicked, this, [this] {
    // The generator replaces the team's settings, so nothing is touched until the user has agreed.
    if (!services_.prompt.AskYesNo("Generate Default Offense?", "Generate Default Offense?", PromptKind::Critical))
      return;
    // Cleared before the call so that the generator does not see the earlier base formation.
    // Clearing it afterwards would wipe out anything the generator stored there. The defense
    // button follows the same order.
    plan_.BaseOffenseFormation = 0;
    GenerateDefaultOffensePlan(plan_, {services_.side, services_.era, services_.draftLeagueSizeFactor});
    DisplayGamePlan();
  });
  connect(defaultDefense, &QPushButton::clicked, this, [this] {
    if (!services_.prompt.AskYesNo("Generate Default Defense?", "Generate Default Defense?", PromptKind::Critical))
      return;
    plan_.BaseDefenseFormation = 0;
    GenerateDefaultDefensePlan(plan_, {services_.side, services_.era, services_.draftLeagueSizeFactor});
    DisplayGamePlan();
  });
  // Leaving through accept gives done the Accepted result, on which it keeps the current selection
  // for the next opening.
  connect(exitButton, &QPushButton::clicked, this, &QDialog::accept);
  Connect();

  // A fresh load starts on the offence tab on "9 to 11 yards" and the first
  // fourth-down cell; after "Exit" the editor starts where it was left.
  GamePlanSelection start;
  start.toGo = kDefaultToGoRow;
  // With no down selected, DisplayGamePlan moves the list to row 0, so a fresh load ends up on
  // "1st Down".
  start.down = -1;
  if (services_.selection != nullptr && services_.selection->kept) start = *services_.selection;
  // Restoring the tab and the rows one by one would otherwise start a redisplay after each step,
  // with the later rows still unset. The flag holds them back, and the explicit calls below do the
  // work once.
  filling_ = true;
  tabs_->setCurrentIndex(start.tab);
  SelectRow(fourthField_, start.fourthField);
  SelectRow(fourthToGo_, start.fourthToGo);
  SelectRow(downList_, start.down);
  SelectRow(toGoList_, start.toGo);
  SelectRow(timeList_, start.time);
  SelectRow(scoreList_, start.score);
  // Has to be set before TabChanged, which rebuilds the free safety formation box and selects
  // freeSafetyFormation_ - 1 in it.
  freeSafetyFormation_ = start.freeSafetyFormation;
  filling_ = false;
  // Called by hand because the signal was muted, and because Qt sends none at all when the
  // restored tab is the one already showing.
  TabChanged();
  // Comes after TabChanged, which empties and refills the very lists in which this call selects
  // the stored rows.
  ShowSpecialSituation();
}

// QDialog sends accept, reject and closing the window through done, which makes it the one place
// to save the selection. It is reset first, so any result other than Accepted leaves a default
// selection behind. The plan itself is not rolled back here, since edits went into plan_ as they
// were made.
void GamePlanForm::done(int result) {
  if (services_.selection != nullptr) {
    GamePlanSelection& kept = *services_.selection;
    kept = GamePlanSelection{};
    if (result == QDialog::Accepted) {
      // The values are matched to the members of GamePlanSelection by position, so a member that
      // is added or moved there needs the same change here. Rows may be -1 when nothing is
      // selected, which SelectRow accepts on the way back.
      kept = {true,
              tabs_->currentIndex(),
              downList_->currentRow(),
              toGoList_->currentRow(),
              timeList_->currentRow(),
              scoreList_->currentRow(),
              fourthField_->currentRow(),
              fourthToGo_->currentRow(),
              freeSafetyFormation_};
    }
  }
  QDialog::done(result);
}

// Creates the lists that stand beside the tabs and serve both offense and defense. The handlers
// look at the current tab to decide which half of the plan a choice belongs to. The adjustment and
// formation lists are left empty here, because their entries differ by tab.
QWidget* GamePlanForm::BuildSituationFrames() {
  auto* box = new QWidget(this);
  box->setMinimumWidth(420);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);

  downAndDistance_ = Frame("DownAndDistanceFrame", "Down And Distance", box);
  auto* dd = new QGridLayout(downAndDistance_);
  downList_ = List("DownList", downAndDistance_);
  for (const char* entry : kDowns) downList_->addItem(entry);
  toGoList_ = List("ToGoList", downAndDistance_);
  for (const char* entry : kToGo) toGoList_->addItem(entry);
  auto* downLabel = new QLabel("&Down", downAndDistance_);
  downLabel->setBuddy(downList_);
  auto* toGoLabel = new QLabel("&To Go", downAndDistance_);
  toGoLabel->setBuddy(toGoList_);
  dd->addWidget(downLabel, 0, 0);
  dd->addWidget(toGoLabel, 0, 1);
  dd->addWidget(downList_, 1, 0);
  dd->addWidget(toGoList_, 1, 1);
  layout->addWidget(downAndDistance_);

  specialFrame_ = Frame("SpecialSituationFrame", QString(), box);
  auto* sf = new QVBoxLayout(specialFrame_);
  sf->addWidget(new QLabel("Field Position Adjustments", specialFrame_));
  // The row is used directly as the index into the field position adjustment tables of both
  // offense and defense, so the six entries must keep their order.
  fieldPositionList_ = List(
      "FieldPositionList", specialFrame_,
      {"Offense Goal to 9", "Offense 10 to 50", "Defense 49 to 20", "Defense 19 to 10", "Defense 9 to 2", "Defense 1"});
  fieldAdjustmentList_ = List("FieldPositionAdjustmentList", specialFrame_);
  auto* field = new QHBoxLayout;
  field->addWidget(fieldPositionList_);
  field->addWidget(fieldAdjustmentList_);
  sf->addLayout(field);
  sf->addWidget(new QLabel("Special Situations ", specialFrame_));
  // The row goes to TimeScoreIndex counted from 0, together with the row of the score list. The 8
  // time entries and 11 score entries give 88 combinations, and inserting an entry in either list
  // would shift what stored cells mean.
  timeList_ = List("TimeList", specialFrame_,
                   {"1st Half", "1st Half, under 3 minutes", "3rd Quarter", "4th Quarter", "4th Quarter, under 6 min",
                    "4th Quarter, under 3 min", "4th Quarter, under 1 min", "Overtime"});
  scoreList_ = List("ScoreList", specialFrame_,
                    {"Tied", "Trailing By 1-3 Pts", "Trailing By 4-7 Pts", "Trailing By 8-14 Pts",
                     "Trailing By 15-21 Pts", "Trailing By 22+ Pts", "Leading By 1-3 Pts", "Leading By 4-7 Pts",
                     "Leading By 8-14 Pts", "Leading By 15-21 Pts", "Leading By 22+ Pts"});
  auto* timeScore = new QHBoxLayout;
  timeScore->addWidget(timeList_);
  timeScore->addWidget(scoreList_);
  sf->addLayout(timeScore);
  sf->addWidget(new QLabel("Special Situation  Adjustments", specialFrame_));
  specialAdjustmentList_ = List("SpecialAdjustmentList", specialFrame_);
  specialPlatoonList_ = List("SpecialPlatoonList", specialFrame_);
  auto* special = new QHBoxLayout;
  special->addWidget(specialAdjustmentList_);
  special->addWidget(specialPlatoonList_);
  sf->addLayout(special);
  layout->addWidget(specialFrame_, 1);
  return box;
}

// Creates the offense controls in frames. Scroll bars, step buttons and formation boxes get their
// handlers on the spot, while the level boxes are collected in offenseOptions_ so that Connect and
// DisplayGamePlan can treat them in one loop.
QWidget* GamePlanForm::BuildOffenseTab() {
  auto* page = new QWidget(this);
  auto* grid = new QGridLayout(page);

  rushingFrame_ = Frame("RushingPreferencesFrame", "Rushing Preferences", page);
  auto* rush = new QGridLayout(rushingFrame_);
  rush->addWidget(new QLabel("Global +/-", rushingFrame_), 0, 2, 1, 2);
  for (int k = 0; k < 4; ++k) {
    runPrefScroll_[At(k)] = Scroll(QString("OffRunPrefScroll%1").arg(k), rushingFrame_);
    runPrefLabel_[At(k)] = new QLabel(rushingFrame_);
    runPrefLabel_[At(k)]->setObjectName(QString("RunPreLabel%1").arg(k));
    rush->addWidget(runPrefLabel_[At(k)], k + 1, 0);
    rush->addWidget(runPrefScroll_[At(k)], k + 1, 1);
    auto* up = Button(QString("HigherRunCommand%1").arg(k), "+", rushingFrame_);
    auto* down = Button(QString("LowerRunCommand%1").arg(k), "-", rushingFrame_);
    rush->addWidget(up, k + 1, 2);
    rush->addWidget(down, k + 1, 3);
    // The buttons change this kind in all 28 situations, unlike the scroll bar beside them, which
    // changes the selected situation. StepAll counts kinds from 1, hence k + 1.
    connect(up, &QPushButton::clicked, this, [this, k] { StepAll(plan_.RunPreference, k + 1, 1); });
    connect(down, &QPushButton::clicked, this, [this, k] { StepAll(plan_.RunPreference, k + 1, -1); });
    // Writes the weight of this kind for the selected situation. In situation 10, "Outside" (k =
    // 2) is cell 10 + 2 * 28 = 66. A full redisplay follows because one changed weight alters the
    // shares shown for all the run kinds.
    connect(runPrefScroll_[At(k)], &QScrollBar::valueChanged, this, [this, k](int value) {
      if (filling_) return;
      plan_.RunPreference[At(Situation() + k * 28)] = static_cast<std::uint8_t>(value);
      DisplayGamePlan();
    });
  }
  rush->setRowStretch(5, 1);
  grid->addWidget(rushingFrame_, 0, 0);

  passingFrame_ = Frame("PassingPreferencesFrame", "Passing Preferences", page);
  auto* pass = new QGridLayout(passingFrame_);
  pass->addWidget(new QLabel("Global +/-", passingFrame_), 0, 2, 1, 2);
  // Six pass kinds, laid out and handled like the run kinds above, with PassPreference holding the
  // blocks.
  for (int k = 0; k < 6; ++k) {
    passPrefScroll_[At(k)] = Scroll(QString("OffPassPrefScroll%1").arg(k), passingFrame_);
    passPrefLabel_[At(k)] = new QLabel(passingFrame_);
    passPrefLabel_[At(k)]->setObjectName(QString("PassPreLabel%1").arg(k));
    pass->addWidget(passPrefLabel_[At(k)], k + 1, 0);
    pass->addWidget(passPrefScroll_[At(k)], k + 1, 1);
    auto* up = Button(QString("HigherPassCommand%1").arg(k), "+", passingFrame_);
    auto* down = Button(QString("LowerPassCommand%1").arg(k), "-", passingFrame_);
    pass->addWidget(up, k + 1, 2);
    pass->addWidget(down, k + 1, 3);
    connect(up, &QPushButton::clicked, this, [this, k] { StepAll(plan_.PassPreference, k + 1, 1); });
    connect(down, &QPushButton::clicked, this, [this, k] { StepAll(plan_.PassPreference, k + 1, -1); });
    connect(passPrefScroll_[At(k)], &QScrollBar::valueChanged, this, [this, k](int value) {
      if (filling_) return;
      plan_.PassPreference[At(Situation() + k * 28)] = static_cast<std::uint8_t>(value);
      DisplayGamePlan();
    });
  }
  pass->setRowStretch(7, 1);
  grid->addWidget(passingFrame_, 1, 0);

  standardOffenseFrame_ = Frame("StandardOffenseFrame", "Standard Game Situations", page);
  auto* standard = new QGridLayout(standardOffenseFrame_);
  standard->addWidget(new QLabel("Formation Preferences(20% each)", standardOffenseFrame_), 0, 0, 1, 2);
  for (int c = 0; c < 5; ++c) {
    // The temporary byte array lives until the end of this statement, which is long enough because
    // Combo uses the name during the call and Qt keeps its own copy.
    offPlatoonList_[At(c)] = Combo(QString("OffPlatoonList%1").arg(c + 1).toLatin1().constData(), page);
    standard->addWidget(offPlatoonList_[At(c)], c + 1, 0, 1, 2);
    // Choice c of a situation has its own block of 28 cells. Formation numbers start at 1 and rows
    // at 0, so the first row is stored as 1, and DisplayGamePlan subtracts the 1 again.
    ConnectCombo(offPlatoonList_[At(c)], [this, c](int position) {
      plan_.OffenseFormationChoice[At(Situation() + c * 28)] = static_cast<std::uint8_t>(position + 1);
    });
  }
  defaultAllOffense_ = Combo("DefaultAllOffenseOption", standardOffenseFrame_);
  auto* defaultAllLabel = new QLabel("Default &All Formations", standardOffenseFrame_);
  defaultAllLabel->setBuddy(defaultAllOffense_);
  standard->addWidget(defaultAllLabel, 6, 0);
  standard->addWidget(defaultAllOffense_, 6, 1);
  // The signal activated is sent for a choice by the user, even of the entry already shown, and
  // not when code sets the index. That suits a box that works as a command, and it is why no check
  // of filling_ is needed.
  connect(defaultAllOffense_, &QComboBox::activated, this,
          [this](int position) { DefaultAllFormations(true, position); });
  standard->addWidget(new QLabel("Global Run% Change", standardOffenseFrame_), 7, 0, 1, 2);
  offRunScroll_ = Scroll("OffRunScroll", standardOffenseFrame_);
  offRunLabel_ = new QLabel(standardOffenseFrame_);
  offRunLabel_->setObjectName("OffRunLabel");
  auto* runRow = new QHBoxLayout;
  auto* runDown = Button("Command2", "-", standardOffenseFrame_);
  auto* runUp = Button("Command3", "+", standardOffenseFrame_);
  runRow->addWidget(offRunLabel_);
  runRow->addWidget(offRunScroll_, 1);
  runRow->addWidget(runDown);
  runRow->addWidget(runUp);
  standard->addLayout(runRow, 8, 0, 1, 2);
  // Updates its own label without a full redisplay, since no other figure on the form is worked
  // out from the run percentage.
  connect(offRunScroll_, &QScrollBar::valueChanged, this, [this](int value) {
    if (filling_) return;
    plan_.RunPercent[At(Situation())] = static_cast<std::uint8_t>(value);
    offRunLabel_->setText(QString(" Run %1% ").arg(value));
  });
  // RunPercent has a single block of cells, so it is stepped as kind 1, which covers cells 0 to
  // 27.
  connect(runUp, &QPushButton::clicked, this, [this] { StepAll(plan_.RunPercent, 1, 1); });
  connect(runDown, &QPushButton::clicked, this, [this] { StepAll(plan_.RunPercent, 1, -1); });
  // The row is stored as it stands, so the neutral setting "No Change" is 5, not 0. It is one
  // value for the whole plan and does not depend on the situation.
  nextGameOffense_ = Combo("NextGameOffenseRunList", standardOffenseFrame_,
                           {"Run 50% Less", "Run 40% Less", "Run 30% Less", "Run 20% Less", "Run 10% Less", "No Change",
                            "Run 10% More", "Run 20% More", "Run 30% More", "Run 40% More", "Run 50% More"});
  auto* nextLabel = new QLabel("&Next Game Adjustment", standardOffenseFrame_);
  nextLabel->setBuddy(nextGameOffense_);
  standard->addWidget(nextLabel, 9, 0);
  standard->addWidget(nextGameOffense_, 9, 1);
  ConnectCombo(nextGameOffense_,
               [this](int position) { plan_.NextGameOffenseRunAdjustment = static_cast<std::int16_t>(position); });
  standard->setRowStretch(10, 1);
  grid->addWidget(standardOffenseFrame_, 0, 1, 2, 1);

  offensiveOptionsFrame_ = Frame("OffensiveOptionsFrame", "Offensive Options", page);
  auto* options = new QFormLayout(offensiveOptionsFrame_);
  const std::pair<const char*, const char*> names[] = {{"ShotgunList", "&Shotgun"},
                                                       {"PlayactionList", "&Play Action"},
                                                       {"RuncounterList", "Run &Counter"},
                                                       {"RunWeakList", "Run &Weak"},
                                                       {"ExtraPassBlockersList", "Extra Pass &Blockers"},
                                                       {"PistolList", "Pis&tol"},
                                                       {"HardCountList", "&Hard Count"},
                                                       {"QbOptionList", "&QB Option Plays"}};
  // Pointers to members, in the same order as the names above. Each pair ties a box to the table
  // it edits, so an entry added to or moved in one array must be treated the same way in the
  // other.
  Cells TeamGamePlan::*fields[] = {&TeamGamePlan::ShotgunLevel,           &TeamGamePlan::PlayActionLevel,
                                   &TeamGamePlan::RunCounterLevel,        &TeamGamePlan::RunWeakLevel,
                                   &TeamGamePlan::ExtraPassBlockersLevel, &TeamGamePlan::PistolLevel,
                                   &TeamGamePlan::HardCountLevel,         &TeamGamePlan::QbOptionPlaysLevel};
  for (std::size_t i = 0; i < std::size(names); ++i) {
    QComboBox* box = LevelCombo(names[i].first, offensiveOptionsFrame_);
    options->addRow(names[i].second, box);
    offenseOptions_.push_back({box, fields[i]});
  }
  // Ticking this box changes nothing by itself. Its state is read when an option is next changed,
  // and it then decides whether one situation or all of them receive the new value.
  applyOffenseAll_ = new QCheckBox("Apply Changes To All &Downs And Distances", offensiveOptionsFrame_);
  applyOffenseAll_->setObjectName("ApplyOffensiveChangesToAllSituationsCheck");
  options->addRow(applyOffenseAll_);
  options->addRow(new QLabel("Note:Option settings are adjustments to", offensiveOptionsFrame_));
  grid->addWidget(offensiveOptionsFrame_, 0, 2);

  auto* frame2 = Frame("Frame2", "Offensive Options", page);
  auto* more = new QFormLayout(frame2);
  wishbone_ = new QCheckBox("Always Use Wishbone with Full House Backfield", frame2);
  wishbone_->setObjectName("AlwaysUseWishboneCheck");
  singleWing_ = new QCheckBox("Always Use Single Wing", frame2);
  singleWing_->setObjectName("AlwaysUseSingleWingCheck");
  otherTwoBackSet_ = LevelCombo("IformationList", frame2);
  defaultRbSet_ = Combo("DefaultRbsetList", frame2, {"Pro Set", "I Formation"});
  more->addRow(wishbone_);
  more->addRow(singleWing_);
  more->addRow("Use &Other 2-Rb Setup", otherTwoBackSet_);
  more->addRow("Default &2-Rb Setup", defaultRbSet_);
  grid->addWidget(frame2, 1, 2);
  return page;
}

// Creates the defense controls. Most option boxes are gathered in defenseOptions_ like their
// offense counterparts, but settings that exist once per plan get handlers of their own here.
QWidget* GamePlanForm::BuildDefenseTab() {
  auto* page = new QWidget(this);
  auto* grid = new QGridLayout(page);

  frame1_ = Frame("Frame1", "Main Play Call", page);
  auto* main = new QGridLayout(frame1_);
  main->addWidget(new QLabel("Formation Preferences(20% each)", frame1_), 0, 0, 1, 2);
  for (int c = 0; c < 5; ++c) {
    defPlatoonList_[At(c)] = Combo(QString("DefPlatoonList%1").arg(c + 1).toLatin1().constData(), frame1_);
    main->addWidget(defPlatoonList_[At(c)], c + 1, 0, 1, 2);
    ConnectCombo(defPlatoonList_[At(c)], [this, c](int position) {
      plan_.DefenseFormationChoice[At(Situation() + c * 28)] = static_cast<std::uint8_t>(position + 1);
    });
  }
  defaultAllDefense_ = Combo("DefaultAllDefenseOption", frame1_);
  auto* defaultAllLabel = new QLabel("Default &All", frame1_);
  defaultAllLabel->setBuddy(defaultAllDefense_);
  main->addWidget(defaultAllLabel, 6, 0);
  main->addWidget(defaultAllDefense_, 6, 1);
  connect(defaultAllDefense_, &QComboBox::activated, this,
          [this](int position) { DefaultAllFormations(false, position); });
  main->addWidget(new QLabel("Global +/-", frame1_), 7, 2, 1, 2);
  for (int k = 0; k < 5; ++k) {
    defPrefScroll_[At(k)] = Scroll(QString("DefPrefScroll%1").arg(k), frame1_);
    defPrefLabel_[At(k)] = new QLabel(frame1_);
    defPrefLabel_[At(k)]->setObjectName(QString("DefPreLabel%1").arg(k));
    main->addWidget(defPrefLabel_[At(k)], k + 8, 0);
    main->addWidget(defPrefScroll_[At(k)], k + 8, 1);
    auto* up = Button(QString("HigherDefCommand%1").arg(k), "+", frame1_);
    auto* down = Button(QString("LowerDefCommand%1").arg(k), "-", frame1_);
    main->addWidget(up, k + 8, 2);
    main->addWidget(down, k + 8, 3);
    connect(up, &QPushButton::clicked, this, [this, k] { StepAll(plan_.DefenseCallPreference, k + 1, 1); });
    connect(down, &QPushButton::clicked, this, [this, k] { StepAll(plan_.DefenseCallPreference, k + 1, -1); });
    connect(defPrefScroll_[At(k)], &QScrollBar::valueChanged, this, [this, k](int value) {
      if (filling_) return;
      plan_.DefenseCallPreference[At(Situation() + k * 28)] = static_cast<std::uint8_t>(value);
      DisplayGamePlan();
    });
  }
  auto* settings = new QFormLayout;
  nextGameDefense_ =
      Combo("NextGameDefenseRunList", frame1_,
            {"50% Less Run Defense", "40% Less Run Defense", "30% Less Run Defense", "20% Less Run Defense",
             "10% Less Run Defense", "No Change", "10% More Run Defense", "20% More Run Defense",
             "30% More Run Defense", "40% More Run Defense", "50% More Run Defense"});
  settings->addRow("&Next Game Adjustment", nextGameDefense_);
  goalLine_ = Combo("GoallineList", frame1_);
  // Entries run from 1 to 99, so the row is one less than the yard line: "5" sits in row 4 and is
  // stored as 5.
  for (int n = 1; n <= 99; ++n) goalLine_->addItem(QString::number(n));
  settings->addRow("*Only Use &Goal Line Inside:", goalLine_);
  rankCover_ = Combo("RankCoverList", frame1_,
                     {"Catch Rating", "Receiving Avg", "Blend", "Blend - Lean Rating", "Blend - Lean Average"});
  settings->addRow("Cover Opposing &Receivers Based On:", rankCover_);
  coverTeRating_ = Combo("CoverTightEndWithCbRatingMinimumList", frame1_);
  // These two lists start at +0, so row and stored minimum are the same number and need no offset.
  for (int n = 0; n <= 10; ++n) coverTeRating_->addItem(QString("+%1").arg(n));
  coverTeAverage_ = Combo("CoverTightEndWithCbAverageMinimumList", frame1_);
  for (int n = 0; n <= 20; ++n) coverTeAverage_->addItem(QString("+%1").arg(n));
  auto* coverTe = new QHBoxLayout;
  coverTe->addWidget(new QLabel("Rec:", frame1_));
  coverTe->addWidget(coverTeRating_);
  coverTe->addWidget(new QLabel("Avg:", frame1_));
  coverTe->addWidget(coverTeAverage_);
  settings->addRow("Cover TE With CB When:", coverTe);
  offenseOverride_ = Combo("OffenseFormationOverrideList", frame1_);
  defenseOverride_ = Combo("DefenseFormationOverrideList", frame1_);
  settings->addRow(new QLabel("Formation Overrides", frame1_));
  settings->addRow("When Offense &Plays:", offenseOverride_);
  settings->addRow("&Switch Defense To:", defenseOverride_);
  settings->addRow(new QLabel("vs 1 WR", frame1_));
  auto* quick = Button("SetQuickDefenseCommand", "Set &Quick Defenses", frame1_);
  settings->addRow(quick);
  main->addLayout(settings, 13, 0, 1, 4);
  main->setRowStretch(14, 1);
  grid->addWidget(frame1_, 0, 0, 2, 1);

  ConnectCombo(nextGameDefense_,
               [this](int position) { plan_.NextGameDefenseRunAdjustment = static_cast<std::int16_t>(position); });
  ConnectCombo(goalLine_, [this](int position) { plan_.GoalLineInside = static_cast<std::uint8_t>(position + 1); });
  ConnectCombo(rankCover_, [this](int position) { plan_.CoverReceiversBasis = static_cast<std::uint8_t>(position); });
  ConnectCombo(coverTeRating_,
               [this](int position) { plan_.CoverTightEndRatingMinimum = static_cast<std::uint8_t>(position); });
  ConnectCombo(coverTeAverage_,
               [this](int position) { plan_.CoverTightEndAvgMinimum = static_cast<std::uint8_t>(position); });
  // This box only chooses which override is looked at and stores nothing. The matching defense
  // entry is selected with filling_ raised, so that the change does not run the handler of the
  // defense box as if the user had picked it.
  ConnectCombo(offenseOverride_, [this](int position) {
    filling_ = true;
    SelectCombo(defenseOverride_, plan_.FormationOverride[At(position)]);
    filling_ = false;
  });
  // Row 0 is "No Change" and the formations follow from row 1, so the row is itself the formation
  // number and 0 means no override. Without a selected offense there is no cell to write to.
  ConnectCombo(defenseOverride_, [this](int position) {
    const int offense = offenseOverride_->currentIndex();
    if (offense < 0) return;
    plan_.FormationOverride[At(offense)] = static_cast<std::uint8_t>(position);
  });
  connect(quick, &QPushButton::clicked, this, [this] {
    // The window lives on the stack and is run through the dialog service, after which Activate
    // rebuilds the names and lists, so that changes made there to this side's data become visible
    // here.
    QuickDefenseForm window(services_.side, services_.prompt, this);
    services_.dialogs.Run(window);
    Activate();
  });

  auto* frame4 = Frame("Frame4", "Free Safety Slot", page);
  auto* free = new QFormLayout(frame4);
  freeSafetyPlatoon_ = Combo("FreeSafetyPlatoon", frame4);
  freeSafetySlot_ = List("FreeSafetySlot", frame4);
  free->addRow("&Formation", freeSafetyPlatoon_);
  free->addRow("Free Safety S&lot", freeSafetySlot_);
  grid->addWidget(frame4, 1, 1);
  // Remembers the formation as a number from 1, with 0 standing for none, and lists its slots.
  // Nothing in the plan changes until a slot is picked.
  ConnectCombo(freeSafetyPlatoon_, [this](int position) {
    freeSafetyFormation_ = position + 1;
    ShowFreeSafetySlots();
  });
  // Turns a row back into a slot number, reversing ShowFreeSafetySlots. Slots of linemen and
  // linebackers come first and are not listed: with 4 linemen and 3 linebackers, before is 7, so
  // row 0 is slot 8 and row 3 is slot 11. The counts come from the effective formation, but the
  // result is stored under the chosen number f.
  connect(freeSafetySlot_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (filling_ || row < 0 || freeSafetyFormation_ == 0) return;
    const int f = freeSafetyFormation_;
    const int kind = EffectiveDefenseFormationOf(plan_, f);
    const int before = kFormationTables.formationDLCount[At(kind)] + kFormationTables.formationLBCount[At(kind)];
    plan_.FreeSafetySlotByFormation[At(f - 1)] = static_cast<std::uint8_t>(row + before + 1);
  });

  defensiveOptionsFrame_ = Frame("DefensiveOptionsFrame", "Defensive Options", page);
  auto* options = new QGridLayout(defensiveOptionsFrame_);
  const char* labels[] = {"Blitz 1",      "Blitz 2",          "Blitz 3",    "Key Runners",      "Dble Receivers",
                          "Man Coverage", "Vary Cover Depth", "Line Slant", "Aggressive",       "Conservative",
                          "QB Spy",       "Run% vs 3-RB",     "Blitz 4+",   "Dble 2 Receivers", "Swap CB's",
                          "Swap DE's",    "Corner Match",     "Swap OLB's", "DB Blitz"};
  // Runs parallel to the 19 labels. The null entry belongs to "Corner Match", which is one value
  // for the whole plan and so has no table of situations.
  Cells TeamGamePlan::*fields[] = {&TeamGamePlan::BlitzOneOption,
                                   &TeamGamePlan::BlitzTwoOption,
                                   &TeamGamePlan::BlitzThreeOption,
                                   &TeamGamePlan::KeyRunnersOption,
                                   &TeamGamePlan::DoubleReceiversOption,
                                   &TeamGamePlan::ManCoverageOption,
                                   &TeamGamePlan::VaryCoverDepthOption,
                                   &TeamGamePlan::LineSlantOption,
                                   &TeamGamePlan::AggressiveOption,
                                   &TeamGamePlan::ConservativeOption,
                                   &TeamGamePlan::QbSpyOption,
                                   &TeamGamePlan::RunVersusThreeBacksOption,
                                   &TeamGamePlan::BlitzFourPlusOption,
                                   &TeamGamePlan::DoubleTwoReceiversOption,
                                   &TeamGamePlan::CornerbackSwapOption,
                                   &TeamGamePlan::DefensiveEndSwapOption,
                                   nullptr,
                                   &TeamGamePlan::OutsideLinebackerSwapOption,
                                   &TeamGamePlan::DefensiveBackBlitzOption};
  // These two positions refer to the labels and fields arrays, and must be adjusted if entries are
  // inserted before them.
  constexpr int kCornerMatch = 16;
  constexpr int kRunVersusThreeBacks = 11;
  for (int n = 0; n < 19; ++n) {
    const QString name = QString("DefOption%1").arg(n);
    QComboBox* box = nullptr;
    if (n == kCornerMatch) {
      box = Combo(name.toLatin1().constData(), defensiveOptionsFrame_, {"By Rate", "By Left\\Right"});
      cornerMatch_ = box;
      ConnectCombo(box, [this](int position) { plan_.CornerMatchOption = static_cast<std::uint8_t>(position); });
    } else if (n == kRunVersusThreeBacks) {
      box =
          Combo(name.toLatin1().constData(), defensiveOptionsFrame_, {"No Change", "+ 10%", "+ 20%", "+ 30%", "+ 40%"});
    } else {
      box = LevelCombo(name.toLatin1().constData(), defensiveOptionsFrame_);
    }
    // The corner match box is left out because its field is null, and both ApplyOption and
    // DisplayGamePlan follow the field pointer of each listed option.
    if (n != kCornerMatch) defenseOptions_.push_back({box, fields[n]});
    auto* label = new QLabel(labels[n], defensiveOptionsFrame_);
    label->setObjectName(QString("DefLabel%1").arg(n));
    label->setBuddy(box);
    // Ten options go down one pair of columns, then the next pair begins. Option 12 lands in row
    // 2, with its label in column 2 and its box in column 3. Row 10 stays free for the check box.
    options->addWidget(label, n % 10, (n / 10) * 2);
    options->addWidget(box, n % 10, (n / 10) * 2 + 1);
  }
  applyDefenseAll_ = new QCheckBox("Apply Changes To All Downs And &Distances", defensiveOptionsFrame_);
  applyDefenseAll_->setObjectName("ApplyDefensiveChangesToAllSituationsCheck");
  options->addWidget(applyDefenseAll_, 10, 0, 1, 4);
  grid->addWidget(defensiveOptionsFrame_, 0, 1);
  return page;
}

// Creates the special teams and fourth down controls. Apart from the fourth down table, these are
// single values for the whole plan, so the down and distance lists are hidden while this tab is
// showing.
QWidget* GamePlanForm::BuildMiscTab() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  auto* note = new QLabel(
      "Important Note:  The computer coach uses default settings based on personnel,down and distance, field "
      "position, game time, and score. Your settings alter these default coach settings.  The default coach "
      "setting is 'average'. For example, the average recent pro team may blitz more than 30% of the time on 3rd "
      "and long but less than 10% on 3rd and inches. Changing the setting from average to something different "
      "will alter these percentages.",
      page);
  note->setObjectName("ImportantNoteLabel");
  note->setWordWrap(true);
  layout->addWidget(note);

  auto* row = new QHBoxLayout;
  auto* frame3 = Frame("Frame3", "Special Teams", page);
  auto* teams = new QFormLayout(frame3);
  onsideKick_ = AggressivenessCombo("OnsideKickList", frame3);
  sidelinePunt_ = AggressivenessCombo("SidelinePuntList", frame3);
  endZoneReturn_ = AggressivenessCombo("EndZoneKickReturnList", frame3);
  blockPunts_ = AggressivenessCombo("BlockPuntsList", frame3);
  longFieldGoal_ = AggressivenessCombo("AttemptLongFieldGoalsList", frame3);
  deepReturners_ = Combo("DeepPuntReturnersList", frame3, {"1 Man Deep", "2 Men Deep"});
  teams->addRow("&Onside Kick", onsideKick_);
  teams->addRow("&Sideline Punt", sidelinePunt_);
  teams->addRow("&End Zone Kick Returns", endZoneReturn_);
  teams->addRow("&Block Punts", blockPunts_);
  teams->addRow("Attempt &Long Field Goals", longFieldGoal_);
  teams->addRow("Deep &Punt Returners", deepReturners_);
  row->addWidget(frame3);
  // The array copies the box pointers, so it has to come after the boxes have been created. One
  // loop can then give the five settings the same kind of handler.
  const std::pair<QComboBox*, std::uint8_t TeamGamePlan::*> single[] = {
      {onsideKick_, &TeamGamePlan::OnsideKickOption},
      {sidelinePunt_, &TeamGamePlan::SidelinePuntOption},
      {endZoneReturn_, &TeamGamePlan::EndZoneKickReturnOption},
      {blockPunts_, &TeamGamePlan::BlockPuntsOption},
      {longFieldGoal_, &TeamGamePlan::LongFieldGoalOption}};
  for (const auto& [box, field] : single)
    ConnectCombo(box, [this, field](int position) { plan_.*field = static_cast<std::uint8_t>(position); });
  // Stores the number of returners, 1 or 2, and not the row.
  ConnectCombo(deepReturners_,
               [this](int position) { plan_.DeepPuntReturnersOption = static_cast<std::uint8_t>(position + 1); });

  auto* frame11 = Frame("Frame11", "4th Down Go For It Strategy", page);
  auto* fourth = new QGridLayout(frame11);
  fourthDown_ = AggressivenessCombo("FourthDownList", frame11);
  fourthDown_->setItemText(3, "Aggressive ");
  fourthDown_->setItemText(4, "Very Aggressive ");
  fourthField_ = List("FourthDownFieldPositionList", frame11,
                      {"Defense 1 to Goal", "Defense 9 to 2", "Defense 19 to 10", "Defense 29 to 20",
                       "Defense 39 to 30", "Defense 49 to 40", "Own Goal To 50"});
  fourthToGo_ = List("FourthDownToGoList", frame11,
                     {"0 Yards", "1 Yards", "2 Yards", "3 Yards", "4 to 5 Yards", "6 to 9 Yards", "10+ Yards"});
  auto* fieldLabel = new QLabel("&Field Position", frame11);
  fieldLabel->setBuddy(fourthField_);
  auto* toGoLabel = new QLabel("&To Go", frame11);
  toGoLabel->setBuddy(fourthToGo_);
  auto* reset = Button("DefaultFourthDownCommand", "&Default", frame11);
  fourth->addWidget(fieldLabel, 0, 0);
  fourth->addWidget(toGoLabel, 0, 1);
  fourth->addWidget(fourthField_, 1, 0);
  fourth->addWidget(fourthToGo_, 1, 1);
  fourth->addWidget(fourthDown_, 2, 0);
  fourth->addWidget(reset, 2, 1);
  row->addWidget(frame11);
  layout->addLayout(row, 1);
  // The table has a cell for each pair of the 7 distance and 7 field position rows.
  // FourthDownIndex takes the distance first and counts both from 1, and a list without a
  // selection is taken as its first row.
  ConnectCombo(fourthDown_, [this](int position) {
    const int cell =
        FourthDownIndex(std::max(0, fourthToGo_->currentRow()) + 1, std::max(0, fourthField_->currentRow()) + 1);
    plan_.FourthDownPlan[At(cell)] = static_cast<std::uint8_t>(position);
  });
  connect(reset, &QPushButton::clicked, this, [this] {
    SetDefaultFourthDownPlan(plan_);
    DisplayGamePlan();
    services_.prompt.Inform("Fourth Down Settings Reset!", "Fourth Down Settings Reset!");
  });
  return page;
}

// Wraps a handler so that it runs for real choices. Clearing a box or setting it to -1 also sends
// this signal, and passing that on would store a negative position as a byte, 255. Handlers may
// therefore rely on a position of 0 or more. The handler is copied into the connection and
// outlives the caller's object.
void GamePlanForm::ConnectCombo(QComboBox* box, const std::function<void(int)>& handler) {
  connect(box, &QComboBox::currentIndexChanged, this, [this, handler](int position) {
    if (filling_ || position < 0) return;
    handler(position);
  });
}

// Writes a level into the table that the option's field pointer names, either for all 28
// situations or for the selected one. With value 4 and applyAll set, the whole table becomes 4 and
// the earlier differences between situations are lost.
void GamePlanForm::ApplyOption(const OptionList& option, bool applyAll, int value) {
  Cells& cells = plan_.*(option.field);
  if (applyAll) {
    cells.fill(static_cast<std::uint8_t>(value));
  } else {
    cells[At(Situation())] = static_cast<std::uint8_t>(value);
  }
}

// Connects the controls that share handlers or work together across frames. It has to run once,
// after the builders: a second call would connect the handlers twice, and a first call before them
// would meet empty option lists and unset pointers.
void GamePlanForm::Connect() {
  for (const OptionList& option : offenseOptions_)
    ConnectCombo(option.box,
                 [this, option](int position) { ApplyOption(option, applyOffenseAll_->isChecked(), position); });
  for (const OptionList& option : defenseOptions_)
    ConnectCombo(option.box,
                 [this, option](int position) { ApplyOption(option, applyDefenseAll_->isChecked(), position); });
  // "Use Other 2-Rb Setup" is set situation by situation only.
  ConnectCombo(otherTwoBackSet_, [this](int position) {
    plan_.OtherTwoBackSetLevel[At(Situation())] = static_cast<std::uint8_t>(position);
  });
  ConnectCombo(defaultRbSet_, [this](int position) { plan_.DefaultTwoBackSet = static_cast<std::uint8_t>(position); });
  connect(singleWing_, &QCheckBox::toggled, this, [this](bool on) {
    if (!filling_) plan_.AlwaysUseSingleWing = on ? 1 : 0;
  });
  // Stored at once like every other box, so that no redisplay and no way
  // of leaving loses a tick.
  connect(wishbone_, &QCheckBox::toggled, this, [this](bool on) {
    if (!filling_) plan_.AlwaysUseWishbone = on ? 1 : 0;
  });

  // A new row here means another cell of the plan is being looked at, so the controls are
  // reloaded. Nothing needs saving first, because edits are already in the plan.
  for (QListWidget* list : {downList_, toGoList_, fourthField_, fourthToGo_})
    connect(list, &QListWidget::currentRowChanged, this, [this] {
      if (!filling_) DisplayGamePlan();
    });
  connect(tabs_, &QTabWidget::currentChanged, this, [this] {
    if (!filling_) TabChanged();
  });

  // Shows the adjustment stored for the chosen field position. Raising filling_ keeps the
  // selection made here from reaching the next handler, which would take it for an edit.
  connect(fieldPositionList_, &QListWidget::currentRowChanged, this, [this](int p) {
    if (filling_ || p < 0) return;
    filling_ = true;
    if (tabs_->currentIndex() == kOffenseTab)
      SelectRow(fieldAdjustmentList_, plan_.OffenseFieldPositionAdjustment[At(p)]);
    if (tabs_->currentIndex() == kDefenseTab)
      SelectRow(fieldAdjustmentList_, plan_.DefenseFieldPositionAdjustment[At(p)]);
    filling_ = false;
  });
  connect(fieldAdjustmentList_, &QListWidget::currentRowChanged, this, [this](int position) {
    if (filling_ || position < 0) return;
    const int p = fieldPositionList_->currentRow();
    // An adjustment needs a field position to belong to. With none selected, the user is told and
    // the plan stays as it is.
    if (p < 0) {
      services_.prompt.Inform("You must specify a field position!", "You must specify a field position!");
      return;
    }
    if (tabs_->currentIndex() == kOffenseTab)
      plan_.OffenseFieldPositionAdjustment[At(p)] = static_cast<std::uint8_t>(position);
    if (tabs_->currentIndex() == kDefenseTab)
      plan_.DefenseFieldPositionAdjustment[At(p)] = static_cast<std::uint8_t>(position);
  });
  // Time and score together pick one cell, so a change in either list reloads the special
  // adjustment and formation.
  for (QListWidget* list : {timeList_, scoreList_})
    connect(list, &QListWidget::currentRowChanged, this, [this] {
      if (!filling_) ShowSpecialSituation();
    });
  // The first argument of StoreSpecial tells formation from adjustment, and is false here and true
  // for the formation list below.
  connect(specialAdjustmentList_, &QListWidget::currentRowChanged, this, [this](int position) {
    if (!filling_ && position >= 0) StoreSpecial(false, position);
  });
  connect(specialPlatoonList_, &QListWidget::currentRowChanged, this, [this](int position) {
    if (!filling_ && position >= 0) StoreSpecial(true, position);
  });

  connect(importOffense_, &QComboBox::activated, this, [this](int position) { Import(true, position); });
  connect(importDefense_, &QComboBox::activated, this, [this](int position) { Import(false, position); });
}

// Gives the cell number of the selected down and distance. DownBandIndex counts from 1, hence the
// + 1, and a list without a selection counts as its first row, so the index is never built from
// row -1.
int GamePlanForm::Situation() const {
  return DownBandIndex(std::max(0, downList_->currentRow()) + 1, std::max(0, toGoList_->currentRow()) + 1);
}

// Refreshing before the base class handles the event means the data is up to date when the dialog
// appears, including when it is shown again after being hidden.
void GamePlanForm::showEvent(QShowEvent* event) {
  Activate();
  QDialog::showEvent(event);
}

// Brings the heading, the formation names, the plan values and the import lists up to date.
// SetPlatoonLists must come before DisplayGamePlan, because refilling the boxes loses the
// selections that the display then puts back.
void GamePlanForm::Activate() {
  const PlaySide& side = services_.side;
  // The name is cut to 15 characters first and trimmed second, so blanks left at the cut are
  // removed as well.
  teamButton_->setText(Q(TrimRightBlanks(std::string_view(side.team.city).substr(0, 15))));
  QFont font = FontOfFamily(TrimBlanks(std::string_view(plan_.TeamFontName)));
  font.setBold(true);
  font.setPointSize(16);
  teamButton_->setFont(font);
  // The team's first color serves for both text and border, its second for the background. The
  // argument %1 is used twice, so two values fill three places.
  teamButton_->setStyleSheet(
      QString("QLabel#TeamButton { color: %1; background-color: %2; border: 2px solid %1; }")
          .arg(ColorFromRgbValue(side.misc.primaryColor).name(), ColorFromRgbValue(side.misc.secondaryColor).name()));
  SetPlatoonLists();
  DisplayGamePlan();

  // importTeams_ translates a row of the import boxes into a team number. If slot 1 is "Denver",
  // slot 2 blank and slot 3 "Austin", it becomes 3, 1 after sorting, and row 0 then means team 3.
  // The boxes must be refilled in this same order.
  importTeams_.clear();
  for (int t = 1; t <= kTeamSlotCount; ++t)
    if (!TrimRightBlanks(std::string_view(services_.teamCities[t])).empty()) importTeams_.push_back(t);
  // Compares the names byte by byte, so capitals sort before small letters. The stable sort keeps
  // teams with equal names in slot order.
  std::stable_sort(importTeams_.begin(), importTeams_.end(), [this](int a, int b) {
    return std::string_view(services_.teamCities[a]) < std::string_view(services_.teamCities[b]);
  });
  filling_ = true;
  for (QComboBox* box : {importOffense_, importDefense_}) {
    box->clear();
    for (int t : importTeams_) box->addItem(Q(TrimRightBlanks(std::string_view(services_.teamCities[t]))));
    // Undoes Qt's selection of the first entry, so that no team looks as if it had been chosen.
    box->setCurrentIndex(-1);
  }
  filling_ = false;
}

// Rebuilds the lists that show formation names. Refilling leaves the choice boxes on their first
// row, so a caller has to follow up with DisplayGamePlan, as Activate and TabChanged do.
void GamePlanForm::SetPlatoonLists() {
  // Formations 1 and 2 are flexible: their name is looked up through the plan and then marked. The
  // name is padded or cut to 13 characters, so an effective name "4-3" becomes "4-3", ten blanks
  // and " FLEX 1".
  const auto entry = [this](bool offense, int k) {
    const int named = offense ? EffectiveOffenseFormationOf(plan_, k) : EffectiveDefenseFormationOf(plan_, k);
    std::string name(offense ? kFormationTables.offenseFormationNames[At(named)]
                             : kFormationTables.defenseFormationNames[At(named)]);
    if (k <= 2) {
      name.resize(kFlexNameWidth, ' ');
      name += " FLEX " + std::to_string(k);
    }
    return Q(name);
  };
  const auto numbered = [&](bool offense, int k) { return QString("%1> ").arg(k) + entry(offense, k); };
  filling_ = true;
  freeSafetyPlatoon_->clear();
  for (int k = 1; k <= kDefenseFormationCount; ++k) freeSafetyPlatoon_->addItem(entry(false, k));
  // With freeSafetyFormation_ at 0 this selects -1, which leaves the box blank.
  freeSafetyPlatoon_->setCurrentIndex(freeSafetyFormation_ - 1);
  for (QComboBox* box : offPlatoonList_) {
    box->clear();
    for (int k = 1; k <= kOffenseFormationCount; ++k) box->addItem(numbered(true, k));
  }
  for (QComboBox* box : defPlatoonList_) {
    box->clear();
    for (int k = 1; k <= kDefenseFormationCount; ++k) box->addItem(numbered(false, k));
  }
  defaultAllDefense_->clear();
  for (int k = 1; k <= kDefenseFormationCount; ++k) defaultAllDefense_->addItem(numbered(false, k));
  offenseOverride_->clear();
  for (int k = 1; k <= kOffenseFormationCount; ++k) offenseOverride_->addItem(entry(true, k));
  defenseOverride_->clear();
  // Taking row 0 for "No Change" makes the row of a formation equal to its number. The special
  // formation list below does the same, so both can store and select without an offset.
  defenseOverride_->addItem("No Change");
  for (int k = 1; k <= kDefenseFormationCount; ++k) defenseOverride_->addItem(entry(false, k));
  specialPlatoonList_->clear();
  specialPlatoonList_->addItem("No Change");
  // The special formation list belongs to whichever side is being edited. On the Misc tab it keeps
  // just its first entry.
  const int tab = tabs_->currentIndex();
  if (tab == kOffenseTab)
    for (int k = 1; k <= kOffenseFormationCount; ++k) specialPlatoonList_->addItem(entry(true, k));
  if (tab == kDefenseTab)
    for (int k = 1; k <= kDefenseFormationCount; ++k) specialPlatoonList_->addItem(entry(false, k));
  defaultAllOffense_->clear();
  if (tab == kOffenseTab)
    for (int k = 1; k <= kOffenseFormationCount; ++k) defaultAllOffense_->addItem(entry(true, k));
  // Lowered before the next call, which raises and lowers the flag for itself.
  filling_ = false;
  ShowFreeSafetySlots();
}

// Loads the adjustment wording that fits the new tab, then has the names and values rebuilt. It
// works under filling_, as clearing the lists sends row changes that must not reach the plan.
void GamePlanForm::TabChanged() {
  const int tab = tabs_->currentIndex();
  filling_ = true;
  fieldAdjustmentList_->clear();
  specialAdjustmentList_->clear();
  if (tab == kOffenseTab || tab == kDefenseTab) {
    const char* const* entries = tab == kOffenseTab ? kOffenseAdjustments : kDefenseAdjustments;
    for (int i = 0; i < 9; ++i) {
      // The field position list gets the first seven entries. Rows 7 and 8, the two "Must"
      // settings, appear in the special situation list alone.
      if (i < 7) fieldAdjustmentList_->addItem(entries[i]);
      specialAdjustmentList_->addItem(entries[i]);
    }
  }
  filling_ = false;
  specialFrame_->setVisible(tab != kMiscTab);
  SetPlatoonLists();
  DisplayGamePlan();
}

// Loads the controls from the plan for the selected situation. It also repairs the plan on the
// way: values out of range are corrected in plan_ itself, not just on screen. filling_ is a plain
// flag and not a counter, so it is down on return even if the caller had raised it, and a caller
// that still needs it must raise it again.
void GamePlanForm::DisplayGamePlan() {
  BusyCursor busy;
  filling_ = true;
  // A row must be current in both lists before the titles are built, because currentItem returns
  // null without one and its text is read right after.
  if (downList_->currentRow() < 0) downList_->setCurrentRow(0);
  if (toGoList_->currentRow() < 0) toGoList_->setCurrentRow(0);
  const QString d = downList_->currentItem()->text();
  const QString t = toGoList_->currentItem()->text();
  const QString where = d + ", " + t;
  frame1_->setTitle("Defense: " + where);
  offensiveOptionsFrame_->setTitle("Offensive Options: " + where);
  defensiveOptionsFrame_->setTitle("Defensive Options: " + where);
  rushingFrame_->setTitle("Rushing: " + where);
  passingFrame_->setTitle("Passing: " + where);
  standardOffenseFrame_->setTitle("Offense: " + where);

  // These two boxes act as commands and hold no setting, so they go back to blank after use.
  defaultAllOffense_->setCurrentIndex(-1);
  defaultAllDefense_->setCurrentIndex(-1);
  SelectCombo(nextGameOffense_, plan_.NextGameOffenseRunAdjustment);
  SelectCombo(nextGameDefense_, plan_.NextGameDefenseRunAdjustment);
  wishbone_->setChecked(plan_.AlwaysUseWishbone != 0);
  const int tab = tabs_->currentIndex();
  downAndDistance_->setVisible(tab != kMiscTab);
  const int s = Situation();
  SelectCombo(defaultRbSet_, plan_.DefaultTwoBackSet);

  // This part also runs on the Misc tab, because the fourth down box shown there is filled at its
  // end.
  if (tab != kDefenseTab) {
    singleWing_->setChecked(plan_.AlwaysUseSingleWing != 0);
    offRunScroll_->setValue(plan_.RunPercent[At(s)]);
    offRunLabel_->setText(QString(" Run %1% ").arg(plan_.RunPercent[At(s)]));
    std::vector<int> runs, passes;
    // One loop serves both tables, with the run kinds taking part in the first four rounds. w is a
    // reference, so a stored 130 becomes 100 in the plan before the bar and the shares use it.
    for (int k = 0; k < 6; ++k) {
      if (k < 4) {
        auto& w = plan_.RunPreference[At(s + k * 28)];
        if (w > 100) w = 100;
        runPrefScroll_[At(k)]->setValue(w);
        runs.push_back(w);
      }
      auto& w = plan_.PassPreference[At(s + k * 28)];
      if (w > 100) w = 100;
      passPrefScroll_[At(k)]->setValue(w);
      passes.push_back(w);
    }
    for (int c = 0; c < 5; ++c) {
      auto& f = plan_.OffenseFormationChoice[At(s + c * 28)];
      // Replaces numbers above the last formation. A stored 0 passes this check and shows as a
      // blank box, since f - 1 is then -1.
      if (f > kOffenseFormationCount) f = kSpareFormation;
      SelectCombo(offPlatoonList_[At(c)], f - 1);
    }
    ShowShares(runPrefLabel_, kRunKinds, runs);
    ShowShares(passPrefLabel_, kPassKinds, passes);
    for (const OptionList& option : offenseOptions_) SelectCombo(option.box, (plan_.*(option.field))[At(s)]);
    auto& other = plan_.OtherTwoBackSetLevel[At(s)];
    // Levels run from 0 to 4, and anything higher is set back to 2, "Average".
    if (other > 4) other = 2;
    SelectCombo(otherTwoBackSet_, other);
    // If either list lacks a selection, both go to their first row, so the cell number below is
    // built from valid rows.
    if (fourthField_->currentRow() < 0 || fourthToGo_->currentRow() < 0) {
      fourthField_->setCurrentRow(0);
      fourthToGo_->setCurrentRow(0);
    }
    SelectCombo(
        fourthDown_,
        plan_.FourthDownPlan[At(FourthDownIndex(fourthToGo_->currentRow() + 1, fourthField_->currentRow() + 1))]);
  }
  if (tab != kOffenseTab) {
    SelectCombo(rankCover_, plan_.CoverReceiversBasis);
    SelectCombo(coverTeRating_, plan_.CoverTightEndRatingMinimum);
    SelectCombo(coverTeAverage_, plan_.CoverTightEndAvgMinimum);
    for (int c = 0; c < 5; ++c) {
      auto& f = plan_.DefenseFormationChoice[At(s + c * 28)];
      if (f > kDefenseFormationCount) f = kSpareFormation;
      SelectCombo(defPlatoonList_[At(c)], f - 1);
    }
    std::vector<int> calls;
    for (int k = 0; k < 5; ++k) {
      auto& w = plan_.DefenseCallPreference[At(s + k * 28)];
      if (w > 100) w = 100;
      defPrefScroll_[At(k)]->setValue(w);
      calls.push_back(w);
    }
    ShowShares(defPrefLabel_, kDefenseKinds, calls);
    for (const OptionList& option : defenseOptions_) SelectCombo(option.box, (plan_.*(option.field))[At(s)]);
    SelectCombo(cornerMatch_, plan_.CornerMatchOption);
    // The list starts at 1 yard, so the stored yard line is one more than its row.
    SelectCombo(goalLine_, plan_.GoalLineInside - 1);
  }
  if (tab == kMiscTab) {
    SelectCombo(onsideKick_, plan_.OnsideKickOption);
    SelectCombo(longFieldGoal_, plan_.LongFieldGoalOption);
    SelectCombo(endZoneReturn_, plan_.EndZoneKickReturnOption);
    SelectCombo(blockPunts_, plan_.BlockPuntsOption);
    SelectCombo(sidelinePunt_, plan_.SidelinePuntOption);
    SelectCombo(deepReturners_, plan_.DeepPuntReturnersOption - 1);
  }
  filling_ = false;
}

// Selects the stored adjustment and formation for the chosen time and score on the current tab,
// and does nothing until both are chosen. Two of the tables are corrected in the plan first: an
// offense adjustment above 8 and a defense formation above the last one become 0, "No Change".
void GamePlanForm::ShowSpecialSituation() {
  const int a = timeList_->currentRow();
  const int b = scoreList_->currentRow();
  if (a < 0 || b < 0) return;
  const auto cell = At(TimeScoreIndex(a, b));
  if (plan_.OffenseSpecialAdjustment[cell] > 8) plan_.OffenseSpecialAdjustment[cell] = 0;
  if (plan_.DefenseSpecialFormation[cell] > kDefenseFormationCount) plan_.DefenseSpecialFormation[cell] = 0;
  filling_ = true;
  if (tabs_->currentIndex() == kOffenseTab) {
    SelectRow(specialAdjustmentList_, plan_.OffenseSpecialAdjustment[cell]);
    SelectRow(specialPlatoonList_, plan_.OffenseSpecialFormation[cell]);
  } else if (tabs_->currentIndex() == kDefenseTab) {
    SelectRow(specialAdjustmentList_, plan_.DefenseSpecialAdjustment[cell]);
    SelectRow(specialPlatoonList_, plan_.DefenseSpecialFormation[cell]);
  }
  filling_ = false;
}

// Stores a row of the special adjustment or formation list in the cell of the chosen time and
// score, on the side that the current tab stands for.
void GamePlanForm::StoreSpecial(bool formation, int position) {
  const int a = timeList_->currentRow();
  const int b = scoreList_->currentRow();
  if (a < 0 || b < 0) {
    services_.prompt.Inform("You must specify a time and score situation!",
                            "You must specify a time and score situation!");
    // Takes the selection back, as nothing was stored. It also lets the user click the same row
    // again later, because Qt reports a row only when it changes.
    filling_ = true;
    (formation ? specialPlatoonList_ : specialAdjustmentList_)->setCurrentRow(-1);
    filling_ = false;
    return;
  }
  const auto cell = At(TimeScoreIndex(a, b));
  const auto value = static_cast<std::uint8_t>(position);
  const bool offense = tabs_->currentIndex() == kOffenseTab;
  // On the Misc tab neither side is being edited, and without this check the value would go to the
  // defense tables.
  if (tabs_->currentIndex() == kMiscTab) return;
  if (formation) {
    (offense ? plan_.OffenseSpecialFormation : plan_.DefenseSpecialFormation)[cell] = value;
  } else {
    (offense ? plan_.OffenseSpecialAdjustment : plan_.DefenseSpecialAdjustment)[cell] = value;
  }
}

// Lists the defensive backs of the chosen formation, one row per slot, and selects the stored free
// safety slot. The list stays empty when no formation is chosen or the formation has fewer than 4
// backs.
void GamePlanForm::ShowFreeSafetySlots() {
  filling_ = true;
  freeSafetySlot_->clear();
  const int f = freeSafetyFormation_;
  if (f >= 1 && f <= kDefenseFormationCount) {
    const int kind = EffectiveDefenseFormationOf(plan_, f);
    if (kFormationTables.formationDBCount[At(kind)] >= 4) {
      // Slots are numbered linemen first, then linebackers, then backs, so the first back comes
      // right after these two counts.
      const int before = kFormationTables.formationDLCount[At(kind)] + kFormationTables.formationLBCount[At(kind)];
      for (int n = before + 1; n <= kFormationSlotCount; ++n) {
        // Brings the position code to two characters by adding blanks in front and keeping the
        // last two: "S" becomes " S" and "CB" stays "CB", so the names after them start at the
        // same character.
        std::string code = "  " + std::string(kFormationTables.defenseSlotPositions[At(kind)][At(n)]);
        code = code.substr(code.size() - 2);
        // The lineup is looked up by the chosen number f, while the position codes come from the
        // effective formation. A slot whose player number is out of range is still listed, with a
        // blank name, so that rows and slot numbers stay in step.
        const int player = services_.side.defenseLineups[f][n];
        const std::string name = player >= 1 && player <= kMaxPlayerSlot ? services_.side.lastNames[player] : "";
        freeSafetySlot_->addItem(Q(code + " " + name));
      }
      // The reverse of the slot handler: with 7 slots before the backs, stored slot 11 selects row
      // 3. A stored 0 gives -8, which SelectRow turns into no selection.
      SelectRow(freeSafetySlot_, plan_.FreeSafetySlotByFormation[At(f - 1)] - before - 1);
    }
  }
  filling_ = false;
}

// Moves one kind up or down by 1 in all 28 situations, with kinds counted from 1: kind 3 covers
// cells 56 to 83. Only the sign of step matters. The cells must hold at least kind * 28 entries.
void GamePlanForm::StepAll(std::span<std::uint8_t> cells, int kind, int step) {
  for (int s = 0; s < 28; ++s) {
    auto& w = cells[At(s + (kind - 1) * 28)];
    // The sum is worked out as an int, so it cannot wrap before the limit of 100 applies.
    if (step > 0) w = static_cast<std::uint8_t>(std::min(100, w + 1));
    // Stops at 0, since lowering an unsigned byte further would turn it into 255.
    if (step < 0 && w > 0) --w;
  }
  DisplayGamePlan();
}

// Sets all five choices of all situations to one formation, after asking. The row is one less than
// the formation number, and fill covers the complete table, so the individual choices are lost on
// a yes.
void GamePlanForm::DefaultAllFormations(bool offense, int position) {
  const int k = position + 1;
  const std::string name(offense ? kFormationTables.offenseFormationNames[At(k)]
                                 : kFormationTables.defenseFormationNames[At(k)]);
  const std::string question =
      (offense ? "Set All Offensive Formations To:  " : "Set All Defensive Formations To: ") + name;
  if (services_.prompt.AskYesNo(question, question)) {
    (offense ? plan_.OffenseFormationChoice : plan_.DefenseFormationChoice).fill(static_cast<std::uint8_t>(k));
  }
  // Runs after a no as well, because it also sets the command box back to blank.
  DisplayGamePlan();
}

// Copies the offense or defense settings of another team into the edited plan. The work is done in
// three stages, the question, the read and the copy, and plan_ is not touched before the last of
// them.
void GamePlanForm::Import(bool offense, int position) {
  // The row must lie inside importTeams_, which Activate fills in step with the boxes.
  if (position < 0 || At(position) >= importTeams_.size()) return;
  const int team = importTeams_[At(position)];
  const std::string& city = services_.teamCities[team];
  const std::string question = (offense ? "Import Offense From " : "Import Defense From ") + city + "?";
  const bool go = services_.prompt.AskYesNo(question, question);
  // The box is blanked whatever the answer was, so that it does not suggest a lasting link to the
  // other team.
  filling_ = true;
  (offense ? importOffense_ : importDefense_)->setCurrentIndex(-1);
  filling_ = false;
  if (!go) return;

  // The other team's plan as last saved, read into a plan of its own: a
  // read that fails leaves the edited plan as it was.
  TeamGamePlan spare;
  try {
    FolderSession folder(services_.leagueFolder);
    // Plans have a fixed length and teams count from 1, so team 3's record ends at 3 * kLength. A
    // file shorter than that does not hold the full record, and the throw below keeps it from
    // being read.
    const std::uintmax_t end = static_cast<std::uintmax_t>(team) * TeamGamePlan::kLength;
    if (folder.Length(kGamePlanFileName) < end) throw FileError(folder.PathOf(kGamePlanFileName), "no saved plan");
    spare = ReadGamePlan(folder, team);
  } catch (const std::exception&) {
    services_.prompt.Inform("The saved game plan of " + std::string(TrimRightBlanks(std::string_view(city))) +
                                " could not be read. Nothing was imported.",
                            offense ? "Import Offense" : "Import Defense");
    return;
  }
  TeamGamePlan& p = plan_;
  // Copies the leading blocks of a table that holds several kinds. Five kinds are 5 * 28 = 140
  // cells, numbers 0 to 139, and both tables must be at least that long.
  const auto copyKinds = [](auto& to, const auto& from, int kinds) {
    std::copy_n(from.begin(), kinds * 28, to.begin());
  };
  // The fields are copied one by one because the rest has to stay the team's own, such as its font
  // name and its special teams settings. A new field in the plan is not imported until it is added
  // to one of these lists.
  if (offense) {
    p.ShotgunLevel = spare.ShotgunLevel;
    p.PlayActionLevel = spare.PlayActionLevel;
    p.RunWeakLevel = spare.RunWeakLevel;
    p.RunCounterLevel = spare.RunCounterLevel;
    p.ExtraPassBlockersLevel = spare.ExtraPassBlockersLevel;
    p.SpareOffenseLevel = spare.SpareOffenseLevel;
    p.AlwaysUseWishbone = spare.AlwaysUseWishbone;
    p.AlwaysUseSingleWing = spare.AlwaysUseSingleWing;
    p.OffenseSpecialAdjustment = spare.OffenseSpecialAdjustment;
    p.OffenseSpecialFormation = spare.OffenseSpecialFormation;
    p.RunPercent = spare.RunPercent;
    p.OffenseFormationChoice = spare.OffenseFormationChoice;
    copyKinds(p.RunPreference, spare.RunPreference, 5);
    copyKinds(p.PassPreference, spare.PassPreference, 5);
    p.OffenseFieldPositionAdjustment = spare.OffenseFieldPositionAdjustment;
  } else {
    p.BlitzOneOption = spare.BlitzOneOption;
    p.BlitzTwoOption = spare.BlitzTwoOption;
    p.BlitzThreeOption = spare.BlitzThreeOption;
    p.BlitzFourPlusOption = spare.BlitzFourPlusOption;
    p.DefensiveBackBlitzOption = spare.DefensiveBackBlitzOption;
    p.KeyRunnersOption = spare.KeyRunnersOption;
    p.DoubleReceiversOption = spare.DoubleReceiversOption;
    p.DoubleTwoReceiversOption = spare.DoubleTwoReceiversOption;
    p.ManCoverageOption = spare.ManCoverageOption;
    p.VaryCoverDepthOption = spare.VaryCoverDepthOption;
    p.LineSlantOption = spare.LineSlantOption;
    p.CornerbackSwapOption = spare.CornerbackSwapOption;
    p.QbSpyOption = spare.QbSpyOption;
    p.RunVersusThreeBacksOption = spare.RunVersusThreeBacksOption;
    p.DefensiveEndSwapOption = spare.DefensiveEndSwapOption;
    p.OutsideLinebackerSwapOption = spare.OutsideLinebackerSwapOption;
    p.DefenseSpecialAdjustment = spare.DefenseSpecialAdjustment;
    p.DefenseSpecialFormation = spare.DefenseSpecialFormation;
    p.GoalLineInside = spare.GoalLineInside;
    p.BaseDefenseFormation = spare.BaseDefenseFormation;
    p.FormationOverride = spare.FormationOverride;
    p.DefenseFormationChoice = spare.DefenseFormationChoice;
    copyKinds(p.DefenseCallPreference, spare.DefenseCallPreference, 5);
    p.DefenseFieldPositionAdjustment = spare.DefenseFieldPositionAdjustment;
  }
  // Shows the imported values, and at the same time brings weights and formation numbers of the
  // displayed situation back into range.
  DisplayGamePlan();
}

}  // namespace fb
