/*
 * Shows a game in progress and collects the coach's decisions for it. The game side calls
 * CallOffense, CallDefense or ChooseSpecialTeams with a reply; the window keeps the reply, fills a
 * panel and, while game_ is set, lets clicks change the game directly. Answer and AnswerKick give
 * up the window's hold before they send the reply. An offence or defence reply carries a function
 * for the game to run, and a call that is refused or not yet complete returns through ReviewCall,
 * which reopens the panel. ApplyLayout finds the widgets by the object names Build gives them, so
 * building must come first.
 */
#include "gamescreen/ui/GameScreenWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/Game.h"
#include "gamescreen/ComboPass.h"
#include "gamescreen/DefenseLists.h"
#include "gamescreen/GameScreenPlay.h"
#include "gamescreen/ui/InGameDialogs.h"
#include "gamescreen/PlayClock.h"
#include "engine/AudibleBox.h"
#include "engine/PlayBox.h"
#include "gamescreen/ui/AudibleDialog.h"
#include "gamescreen/ui/DefenseTimeoutDialog.h"
#include "gamescreen/ui/TimeoutOptionsDialog.h"
#include "gamescreen/PanelCalls.h"
#include "gamescreen/PlayPreviews.h"
#include "gamescreen/ui/KickAndCallBoxes.h"
#include "platform/Cp1252.h"
#include "platform/TextTrim.h"
#include "reports/playercard/ui/PlayerCardOpener.h"
#include "platform/ui/OpenMessageBox.h"
#include "platform/ui/QtPrompt.h"
#include "reports/scouting/ui/MatchupWindow.h"
#include "reports/scouting/ui/ScoutingWindows.h"
#include "store/ProgramSetup.h"
#include "store/FormationLineups.h"
#include "store/League.h"
#include "store/ProgramState.h"

namespace fb {

namespace {

// Twips to pixels on a 96-dot screen, the size the design's twips assume.
constexpr double kGameScreenWindowTwipsPerPixel = 15;
constexpr int kQuarterbackSlot = 6;
// The timer fires once a second, and each firing is one step of the play clock in TickPlayClock.
constexpr int kPlayClockTickMs = 1000;
constexpr int kLineupSlots = 11;

// Expects UTF-8. Text from the store is in code page 1252 and must go through Cp1252ToUtf8 first,
// as Stored does.
QString GameScreenWindowText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
QString Stored(const std::string& text) { return GameScreenWindowText(Cp1252ToUtf8(TrimBlanks(text))); }

QFrame* MakeFrame(QWidget* parent, const char* name) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(name);
  frame->setFrameShape(QFrame::StyledPanel);
  frame->setAutoFillBackground(true);
  return frame;
}

QPushButton* GameScreenWindowButton(QWidget* parent, const QString& name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
  // one the coach never meant to press.
  button->setAutoDefault(false);
  return button;
}

QString Clock(int seconds) {
  // The seconds are padded to two digits: 125 gives "2:05".
  return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString BallOn(int ballSpot) {
  // Spots count yards from the opponent's goal line: 20 reads "Opp 20", 75 reads "Own 25", and
  // midfield has no side.
  if (ballSpot == 50) return QStringLiteral("50");
  return ballSpot < 50 ? QStringLiteral("Opp %1").arg(ballSpot) : QStringLiteral("Own %1").arg(100 - ballSpot);
}

int SlotPlayer(const Game& game, int slot) {
  // The formation is clamped before it indexes the lineups, so an unset or stray value reads a
  // real row. A result of 0 means the slot is empty or holds a number out of range, and callers
  // must test for it before they look up a name.
  const int formation = std::clamp(game.offense.OffenseFormation, 1, kOffenseFormationCount);
  const int p = game.Offense().offenseLineups[formation][slot];
  return p >= 1 && p <= kMaxPlayerSlot ? p : 0;
}

}  // namespace

GameScreenWindow::GameScreenWindow(ComputerDecisions& computer, ProgramState& program, const GameScreenHeading& heading,
                                   QWidget* parent)
    : QDialog(parent), GameWindowSide(computer), program_(program), heading_(heading) {
  setObjectName("GAMEFORM");
  setWindowTitle("Tolvane");
  setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
  setSizeGripEnabled(true);
  dialogs_ = new InGameDialogs(program_, heading_, this);
  // The menu bar is made before the rest because ApplyLayout measures its height.
  BuildMenus();
  Build();
  playClockTimer_ = new QTimer(this);
  playClockTimer_->setInterval(kPlayClockTickMs);
  connect(playClockTimer_, &QTimer::timeout, this, &GameScreenWindow::TickPlayClock);
  playClockTimer_->start();
  resize(1024, 640);
  // Called outright, since Qt sends a hidden widget its resize event only when it is about to be
  // shown, and ShowPanel on the next line already copies the offence panel's geometry for the info
  // box.
  ApplyLayout();
  ShowPanel(Panel::None);
}

GameScreenWindow::~GameScreenWindow() { ReleaseAnimation(); }

// Widgets get names, texts and handlers here, but mostly no position. Clicks can arrive while no
// box is waiting, so handlers that touch the game test game_ or pending_ first, and a new one must
// do the same.
void GameScreenWindow::Build() {
  scoreboard_ = MakeFrame(this, "Picture1");
  for (int side : {1, 2}) {
    auto* logo = new QLabel(Stored(heading_.names[side]), scoreboard_);
    logo->setObjectName(QStringLiteral("TeamImage%1").arg(side));
    logo->setAlignment(Qt::AlignCenter);
    logo->setWordWrap(true);
    // The arrays here start at 0 while sides, slots and receivers count from 1, hence the "- 1" in
    // these stores.
    logos_[static_cast<std::size_t>(side - 1)] = logo;
  }
  playClock_ = new QLabel(scoreboard_);
  playClock_->setObjectName("PlayClockLabel");
  playClock_->setAlignment(Qt::AlignCenter);
  playClock_->setStyleSheet("QLabel { background-color: black; color: #ffd000; }");
  playClock_->hide();
  score_ = new QLabel(scoreboard_);
  score_->setObjectName("ScoreboardLabel0");

  field_ = MakeFrame(this, "FieldPicture");
  field_->setStyleSheet("QFrame#FieldPicture { background-color: #2e7d32; }");

  pbpPanel_ = MakeFrame(this, "PbpPicture");
  auto* pbpLayout = new QVBoxLayout(pbpPanel_);
  pbpLayout->setContentsMargins(2, 2, 2, 2);
  pbp_ = new QListWidget(pbpPanel_);
  pbp_->setObjectName("PbpList");
  pbp_->setWordWrap(true);
  pbpLayout->addWidget(pbp_);

  info_ = new QTabWidget(this);
  info_->setObjectName("InfoTab");
  // The order of the captions fixes the tab indices that the set-up stores and that kScoutTab
  // relies on.
  for (const char* caption : {"%", "Line", "Box", "Stat", "Use", "Out", "Man", "YTD", "Sct"})
    info_->addTab(new QWidget(info_), caption);
  BuildFieldDisplay();

  // The offence's panel.
  offense_ = MakeFrame(this, "OffenseFrame");
  offenseTeam_ = new QLabel(offense_);
  offenseTeam_->setObjectName("OffPlayCallTeamLabel");
  for (int k = 1; k <= 6; ++k) {
    auto* label = new QLabel(offense_);
    label->setObjectName(QStringLiteral("PlayerLabel%1").arg(k));
    playerLabels_[static_cast<std::size_t>(k - 1)] = label;
  }
  offenseTab_ = new QTabWidget(offense_);
  offenseTab_->setObjectName("OffenseTab");
  std::array<QWidget*, 2> pages{};
  for (std::size_t page = 0; page < pages.size(); ++page) {
    pages[page] = new QWidget(offenseTab_);
    offenseTab_->addTab(pages[page], page == 0 ? "Plays" : "Specials");
  }
  // Label i keeps its number throughout: it picks the caption and the page, is the index
  // FillOffense enables by, and is what OpenPlayList receives.
  for (int i = 0; i < kPlayLabelCount; ++i) {
    QPushButton* label =
        GameScreenWindowButton(pages[static_cast<std::size_t>(PlayLabelPage(i))], QStringLiteral("OffLabel%1").arg(i),
                               GameScreenWindowText(PlayLabelCaption(i)));
    playLabels_[static_cast<std::size_t>(i)] = label;
    connect(label, &QPushButton::clicked, this, [this, i] { OpenPlayList(i); });
  }
  // The basic page: a category, and the runner or receiver from a list or
  // left to the computer.
  auto* basicPage = new QWidget(offenseTab_);
  offenseTab_->addTab(basicPage, "Basic");
  auto* basic = MakeFrame(basicPage, "BasicOffensePlayCallPicture");
  for (int b = 0; b < kBasicLabelCount; ++b) {
    // A category without a caption gets no button, so its entry in basicLabels_ stays null and
    // FillOffense has to skip it.
    if (BasicLabelCaption(b).empty()) continue;
    QPushButton* label = GameScreenWindowButton(basic, QStringLiteral("BasicOffLabel%1").arg(b),
                                                GameScreenWindowText(BasicLabelCaption(b)));
    basicLabels_[static_cast<std::size_t>(b)] = label;
    connect(label, &QPushButton::clicked, this, [this, b] {
      if (game_ == nullptr || pending_ != Panel::Offense) return;
      // With the box ticked there is no list to choose from: the category alone goes to the game,
      // which picks the runner or receiver.
      if (computerSelect_->isChecked()) {
        playListBox_->hide();
        // The function given to Answer is run later by the game, so it captures the number by
        // value and works on the g it is passed, not on game_.
        Answer([b](Game& g, GameEnvironment& env) { return CallBasicByComputer(g, env, b); });
        return;
      }
      OpenBasicList(b);
    });
  }
  computerSelect_ = new QCheckBox("Computer Select Runner/Receiver", basic);
  computerSelect_->setObjectName("ComputerSelectRunnerReceiverCheck");
  // The clicked signal comes from the user alone; setChecked in FillOffense does not write the
  // setting back.
  connect(computerSelect_, &QCheckBox::clicked, this,
          [this](bool checked) { program_.setup.record.ComputerSelectRunnerReceiver = checked ? 1 : 0; });
  fieldGoal_ = GameScreenWindowButton(offense_, "FgCommand", "FG");
  punt_ = GameScreenWindowButton(offense_, "PuntCommand", "Punt");
  offenseTimeout_ = GameScreenWindowButton(offense_, "OffenseTimeoutCommand", "Timeout");
  offenseComputer_ = GameScreenWindowButton(offense_, "OffenseComputerCommand", "CPU");
  connect(fieldGoal_, &QPushButton::clicked, this, [this] {
    if (pending_ == Panel::Offense)
      Answer([](Game& g, GameEnvironment&) { return TurnToKick(g, PlayBoxCode::FieldGoal); });
  });
  connect(punt_, &QPushButton::clicked, this, [this] {
    if (pending_ == Panel::Offense) Answer([](Game& g, GameEnvironment&) { return TurnToKick(g, PlayBoxCode::Punt); });
  });
  connect(offenseTimeout_, &QPushButton::clicked, this, &GameScreenWindow::OffenseTimeoutClicked);
  connect(offenseComputer_, &QPushButton::clicked, this, [this] {
    if (pending_ != Panel::Offense) return;
    // The box code is copied now, because box_ may already belong to a later request when the
    // function runs.
    const PlayBoxCode box = box_;
    ComputerDecisions& computer = Computer();
    Answer([&computer, box](Game& g, GameEnvironment&) { return CallByComputer(computer, g, box); });
  });

  // The options, the backfield's alignment and the platoons.
  optionsFrame_ = MakeFrame(offense_, "OffenseOptionsFrame");
  auto* optionGrid = new QGridLayout(optionsFrame_);
  optionGrid->setContentsMargins(2, 2, 2, 2);
  optionGrid->setSpacing(1);
  // Options count from 1 and stand four to a row, so option 5 lands in row 1, column 0. The
  // alignment list takes row 4, which leaves room for 16 options above it.
  for (int k = 1; k <= kOffenseOptionCount; ++k) {
    QPushButton* option = GameScreenWindowButton(optionsFrame_, QStringLiteral("OffOption%1").arg(k), QString());
    option->setCheckable(true);
    option->setStyleSheet("QPushButton { padding: 0px; } QPushButton:checked { font-weight: bold; background: cyan; }");
    options_[static_cast<std::size_t>(k)] = option;
    optionGrid->addWidget(option, (k - 1) / 4, (k - 1) % 4);
    connect(option, &QPushButton::clicked, this, [this, k] {
      if (game_ == nullptr || pending_ != Panel::Offense) return;
      // Options change the game at once, without a reply: the box stays open and OptionChanged
      // redraws the panel from the result.
      OptionChanged(ToggleOffenseOption(*game_, static_cast<OffenseOption>(k), previous_));
    });
  }
  alignments_ = new QComboBox(optionsFrame_);
  alignments_->setObjectName("SpecialFormationsList");
  for (int a = 0; a < kAlignmentCount; ++a) alignments_->addItem(GameScreenWindowText(AlignmentCaption(a)));
  optionGrid->addWidget(alignments_, 4, 0, 1, 4);
  connect(alignments_, &QComboBox::activated, this, [this](int index) {
    // filling_ is set while FillOffenseOptions writes to the controls, and handlers that test it
    // ignore such changes.
    if (filling_ || game_ == nullptr || pending_ != Panel::Offense) return;
    OptionChanged(ChooseAlignment(*game_, index));
  });
  platoons_ = new QListWidget(offense_);
  platoons_->setObjectName("OffensePlatoonList");
  for (int n = 1; n <= kOffenseFormationCount; ++n)
    platoons_->addItem(GameScreenWindowText(kFormationTables.offenseFormationNames[static_cast<std::size_t>(n)]));
  connect(platoons_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (filling_ || game_ == nullptr || pending_ != Panel::Offense) return;
    const int formation = platoons_->row(item) + 1;
    // Clicking the platoon that is already on the field must not send an answer, which would close
    // the panel for nothing.
    if (formation == game_->offense.OffenseFormation) return;
    // The platoon's lineup is put on the field with the game's own rules;
    // the panel is then filled again for the call.
    Answer([formation](Game& g, GameEnvironment& env) {
      GameFlow flow(g, env);
      const PanelOutcome outcome = ChoosePlatoon(flow, formation);
      // Choose, not Take, tells the game that no play has been called yet. A refusal travels back
      // as a verdict with its text instead.
      return outcome.Refused() ? VerdictOf(outcome) : CallVerdict::Choose();
    });
  });
  // Each W and BK button sits on its player's label. Which back or tight end it stands for is
  // worked out anew by FillOffenseOptions, so the handlers look up the index at the click; an
  // index of 0 means the slot has no such button.
  for (std::size_t k = 0; k < playerLabels_.size(); ++k) {
    QLabel* label = playerLabels_[k];
    wide_[k] = GameScreenWindowButton(label, QStringLiteral("WideCheck%1").arg(k + 1), "W");
    blocker_[k] = GameScreenWindowButton(label, QStringLiteral("ExtraPassBlockerLabel%1").arg(k + 1), "BK");
    for (QPushButton* button : {wide_[k], blocker_[k]}) {
      button->setCheckable(true);
      button->setStyleSheet("QPushButton { padding: 0px; } QPushButton:checked { font-weight: bold; background: cyan; }");
    }
    connect(wide_[k], &QPushButton::clicked, this, [this, k] {
      if (game_ == nullptr || pending_ != Panel::Offense || wideIndex_[k] == 0) return;
      OptionChanged(ToggleSplitWide(*game_, wideTightEnd_[k], wideIndex_[k]));
    });
    connect(blocker_[k], &QPushButton::clicked, this, [this, k] {
      if (game_ == nullptr || pending_ != Panel::Offense || blockerIndex_[k] == 0) return;
      OptionChanged(ToggleExtraBlocker(*game_, blockerIndex_[k]));
    });
  }

  // The combo pass: two to four receivers marked with a depth each.
  comboLabel_ = GameScreenWindowButton(offenseTab_, "ComboPassLabel", " Combo Pass");
  connect(comboLabel_, &QPushButton::clicked, this, &GameScreenWindow::OpenComboPass);
  // The combo pass belongs to the "Plays" page. FillOffense repeats this test itself, because it
  // changes the page with signals blocked.
  connect(offenseTab_, &QTabWidget::currentChanged, comboLabel_, [this](int page) { comboLabel_->setVisible(page == 0); });
  // The page the coach turns to is the one the next box, and the next game,
  // opens on.
  connect(offenseTab_, &QTabWidget::currentChanged, this, [this](int page) {
    playListBox_->hide();
    auto& choice = program_.setup.record.OffenseTabChoice;
    // Turning to the page already stored saves nothing, so the set-up file is written only on a
    // real change.
    if (page < 0 || choice == page) return;
    choice = static_cast<std::uint8_t>(page);
    SaveSetup();
  });
  comboFrame_ = MakeFrame(offense_, "ComboPassFrame");
  auto* comboGrid = new QGridLayout(comboFrame_);
  comboGrid->setContentsMargins(4, 4, 4, 4);
  comboGrid->setSpacing(2);
  auto* comboTitle = new QLabel("Combo Pass Routes", comboFrame_);
  comboGrid->addWidget(comboTitle, 0, 0, 1, 5);
  for (int k = 1; k <= kComboReceivers; ++k) {
    auto* name = new QLabel(comboFrame_);
    name->setObjectName(QStringLiteral("ComboPassPlayerLabel%1").arg(k));
    comboNames_[static_cast<std::size_t>(k - 1)] = name;
    comboGrid->addWidget(name, k, 0);
    const std::array<const char*, 4> depths{"S", "M", "L", "B"};
    const std::array<const char*, 4> names{"ComboS", "ComboM", "ComboL", "ComboB"};
    // Depths are stored one higher than the column, because 0 stands for no depth: "S" is 1, "M"
    // is 2, "L" is 3 and "B" is 4.
    for (int d = 0; d < 4; ++d) {
      QPushButton* button =
          GameScreenWindowButton(comboFrame_, QStringLiteral("%1%2").arg(names[static_cast<std::size_t>(d)]).arg(k),
                                 depths[static_cast<std::size_t>(d)]);
      button->setCheckable(true);
      button->setStyleSheet("QPushButton:checked { font-weight: bold; background: red; }");
      comboDepths_[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(d)] = button;
      comboGrid->addWidget(button, k, d + 1);
      connect(button, &QPushButton::clicked, this, [this, k, d] {
        if (game_ == nullptr || pending_ != Panel::Offense) return;
        ToggleComboDepth(*game_, k, d + 1);
        // The whole table is refilled from the game, so the checked buttons show what was stored
        // rather than what Qt toggled on the click.
        FillComboPass(*game_);
      });
    }
  }
  auto* clearCombo = GameScreenWindowButton(comboFrame_, "ClearComboCommand", "Clear");
  auto* okCombo = GameScreenWindowButton(comboFrame_, "ComboPassOkCommand", "Ok");
  auto* cancelCombo = GameScreenWindowButton(comboFrame_, "ComboPassCommand", "Cancel");
  comboGrid->addWidget(clearCombo, kComboReceivers + 1, 0);
  comboGrid->addWidget(okCombo, kComboReceivers + 1, 1, 1, 2);
  comboGrid->addWidget(cancelCombo, kComboReceivers + 1, 3, 1, 2);
  connect(clearCombo, &QPushButton::clicked, this, [this] {
    if (game_ == nullptr || pending_ != Panel::Offense) return;
    ClearComboDepths(*game_);
    FillComboPass(*game_);
  });
  connect(cancelCombo, &QPushButton::clicked, comboFrame_, &QWidget::hide);
  connect(okCombo, &QPushButton::clicked, this, [this] {
    if (game_ == nullptr || pending_ != Panel::Offense) return;
    // The marks are already in the game, so Ok passes no data of its own: SubmitComboPass reads
    // them there and its outcome becomes the verdict.
    comboFrame_->hide();
    Answer([](Game& g, GameEnvironment&) { return VerdictOf(SubmitComboPass(g)); });
  });
  comboFrame_->hide();

  // The running clock's frame: the pace and "No Play".
  clockFrame_ = MakeFrame(offense_, "ClockRunningFrame");
  auto* clockCaption = new QLabel("Clock (20-25)", clockFrame_);
  clockCaption->setObjectName("ClockRunningFrameCaption");
  clockCaption->move(4, 0);
  hurry_ = new QCheckBox("Hurry 10-15", clockFrame_);
  hurry_->setObjectName("HurryCheck");
  slow_ = new QCheckBox("Slow 30-35", clockFrame_);
  slow_->setObjectName("SlowCheck");
  noPlay_ = GameScreenWindowButton(clockFrame_, "NoPlayCommand", "No Play");
  // The two pace boxes share one handler, and its first argument tells them apart: true for hurry,
  // false for slow.
  connect(hurry_, &QCheckBox::clicked, this, [this](bool checked) { PaceChanged(true, checked); });
  connect(slow_, &QCheckBox::clicked, this, [this](bool checked) { PaceChanged(false, checked); });
  connect(noPlay_, &QPushButton::clicked, this, [this] {
    if (pending_ == Panel::Offense) Answer([](Game& g, GameEnvironment&) { return CallNoPlay(g); });
  });

  playListBox_ = MakeFrame(offense_, "PlayListBox");
  playListLabel_ = new QLabel(playListBox_);
  playListLabel_->setObjectName("PlayListLabel");
  playListHeader_ = new QLabel(playListBox_);
  playListHeader_->setObjectName("PlayListHeader");
  playListHeader_->setFont(QFont("Courier New"));
  playList_ = new QListWidget(playListBox_);
  playList_->setObjectName("PlayList");
  playList_->setFont(QFont("Courier New"));
  // A player's card calls on a double click only; a play's list on a click.
  connect(playList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (listSlot_ == 0) RowChosen(playList_->row(item));
  });
  // Activation also covers the Enter key. If the click before a double click has already answered,
  // game_ is null and RowChosen ignores the second call.
  connect(playList_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { RowChosen(playList_->row(item)); });
  auto* closeList = GameScreenWindowButton(playListBox_, "XPlayBoxCommand", "X");
  connect(closeList, &QPushButton::clicked, playListBox_, &QWidget::hide);
  auto* diagrams = GameScreenWindowButton(playListBox_, "PlayDiagramsCommand", "?");
  connect(diagrams, &QPushButton::clicked, this, &GameScreenWindow::OpenPlayDiagrams);
  SetUpPlayerCallCard();

  // The defence's panel.
  defense_ = MakeFrame(this, "DefenseFrame");
  defenseTeam_ = new QLabel(defense_);
  defenseTeam_->setObjectName("DefPlayCallTeamLabel");
  // The position in this array is the entry number given to CallDefenseEntry. FillDefenseLists
  // also relies on it when it enables entry 6, so the order must not change.
  const std::array<const char*, 9> defenseCaptions{"Basic", "Run",     "Pass",         "Prevent",    "Goal Line",
                                                   "Run -", "Pass - ", "Pass - Short", "Pass - Long"};
  for (int i = 0; i < 9; ++i) {
    QPushButton* label = GameScreenWindowButton(defense_, QStringLiteral("DefLabel%1").arg(i),
                                                defenseCaptions[static_cast<std::size_t>(i)]);
    defenseLabels_[static_cast<std::size_t>(i)] = label;
    connect(label, &QPushButton::clicked, this, [this, i] {
      if (pending_ != Panel::Defense) return;
      // Two-step calling: a first click chooses, a click on the chosen
      // entry calls it.
      const bool twoStep = program_.setup.record.DefensivePlayListChoice == 1;
      // With two-step calling and nothing chosen, a click on entry 2 stores 2 and does not submit;
      // a second click on 2 submits. A click on 5 in between moves the choice to 5 and the count
      // starts over.
      const bool submit = !twoStep || chosenDefense_ == i;
      if (twoStep) chosenDefense_ = i;
      // The panel's state is read here, before Answer, because the function runs on the game's
      // side and must not touch widgets.
      const DefensePanel shown = ShownDefense(*game_);
      Answer([i, twoStep, submit, shown](Game& g, GameEnvironment& env) {
        return CallDefenseEntry(g, env, i, twoStep, submit, shown);
      });
    });
  }
  defenseTimeout_ = GameScreenWindowButton(defense_, "DefenseTimeoutCommand", "Timeout");
  defenseComputer_ = GameScreenWindowButton(defense_, "DefenseComputerCommand", "CPU");
  connect(defenseTimeout_, &QPushButton::clicked, this, &GameScreenWindow::DefenseTimeoutClicked);
  connect(defenseComputer_, &QPushButton::clicked, this, [this] {
    if (pending_ != Panel::Defense) return;
    const PlayBoxCode box = box_;
    ComputerDecisions& computer = Computer();
    Answer([&computer, box](Game& g, GameEnvironment&) { return CallByComputer(computer, g, box); });
  });

  // The platoons, the coverage, the key, the doubles and the blitzers.
  defensePlatoons_ = new QListWidget(defense_);
  defensePlatoons_->setObjectName("DefensePlatoonList");
  for (int n = 1; n <= kDefenseFormationCount; ++n)
    defensePlatoons_->addItem(
        GameScreenWindowText(kFormationTables.defenseFormationNames[static_cast<std::size_t>(n)]));
  connect(defensePlatoons_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (filling_ || game_ == nullptr || pending_ != Panel::Defense) return;
    const int formation = defensePlatoons_->row(item) + 1;
    // As with the offence, the platoon already in place sends no answer.
    if (formation == game_->defense.DefenseFormation) return;
    Answer([formation](Game& g, GameEnvironment& env) {
      GameFlow flow(g, env);
      return VerdictOf(ChooseDefensePlatoon(flow, formation));
    });
  });
  quickDefenses_ = new QComboBox(defense_);
  quickDefenses_->setObjectName("QuickDefenseList");
  connect(quickDefenses_, &QComboBox::activated, this, [this](int index) {
    if (filling_ || game_ == nullptr || pending_ != Panel::Defense || index < 0) return;
    // The game numbers its quick defences from 1, the list from 0.
    const int q = index + 1;
    Answer([q](Game& g, GameEnvironment& env) {
      GameFlow flow(g, env);
      return VerdictOf(ApplyQuickDefense(flow, q));
    });
  });
  auto* coverageFrame = MakeFrame(defense_, "CoverageFrame");
  coverage_ = new QListWidget(coverageFrame);
  coverage_->setObjectName("CoverageList");
  for (int entry = 0; entry < kCoverageEntries; ++entry) coverage_->addItem(CoverageEntryCaption(entry));
  connect(coverage_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (filling_ || game_ == nullptr || pending_ != Panel::Defense) return;
    // Coverage, key, doubles and blitzers are written straight into the game while the box stays
    // open. All the lists are then refilled, because whether a list is enabled and what its rows
    // say is worked out from the game's current state.
    ChooseCoverage(*game_, coverage_->row(item));
    FillDefenseLists(*game_);
  });
  auto* blitzFrame = MakeFrame(defense_, "BlitzFrame");
  blitzList_ = new QListWidget(blitzFrame);
  blitzList_->setObjectName("BlitzList");
  blitzList_->setFont(QFont("Courier New"));
  connect(blitzList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (filling_ || game_ == nullptr || pending_ != Panel::Defense) return;
    const int row = blitzList_->row(item);
    // Rows are turned into lineup slots through blitzSlots_, which is filled together with the
    // list; the check keeps a row without a slot from indexing it.
    if (row < 0 || row >= static_cast<int>(blitzSlots_.size())) return;
    ToggleBlitzer(*game_, blitzSlots_[static_cast<std::size_t>(row)]);
    FillDefenseLists(*game_);
  });
  autoBlitz_ = new QCheckBox("Auto Blitz", blitzFrame);
  autoBlitz_->setObjectName("AutoBlitzCheck");
  auto* keyFrame = MakeFrame(defense_, "KeyedDoubledFrame");
  auto* keyLabel = new QLabel("Keyed", keyFrame);
  keyLabel->setObjectName("KeyedRunnerLabel");
  keyList_ = new QListWidget(keyFrame);
  keyList_->setObjectName("KeyList");
  keyList_->setFont(QFont("Courier New"));
  connect(keyList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (filling_ || game_ == nullptr || pending_ != Panel::Defense) return;
    ChooseKeyedRunner(*game_, keyList_->row(item));
    FillDefenseLists(*game_);
  });
  keyedRuns_ = new QComboBox(keyFrame);
  keyedRuns_->setObjectName("KeyedOffenseList");
  keyedRuns_->setToolTip(" Estimate results based on type of run. ");
  for (int e = 0; e < kKeyedRunEntries; ++e) keyedRuns_->addItem(KeyedRunCaption(e));
  doubledPasses_ = new QComboBox(keyFrame);
  doubledPasses_->setObjectName("DoubledPassList");
  doubledPasses_->setToolTip("Estimate results based on type of pass.");
  for (int e = 0; e < kDoubledPassEntries; ++e) doubledPasses_->addItem(DoubledPassCaption(e));
  for (QComboBox* assumed : {keyedRuns_, doubledPasses_}) {
    // The two assumptions change no call. They feed the estimates in the key and doubled rows, so
    // a refill is the whole effect.
    connect(assumed, &QComboBox::activated, this, [this] {
      if (filling_ || game_ == nullptr || pending_ != Panel::Defense) return;
      FillDefenseLists(*game_);
    });
  }
  doubledLabel_ = new QLabel(keyFrame);
  doubledLabel_->setObjectName("DoubledLabel");
  doubledList_ = new QListWidget(keyFrame);
  doubledList_->setObjectName("DoubledList");
  doubledList_->setFont(QFont("Courier New"));
  connect(doubledList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (filling_ || game_ == nullptr || pending_ != Panel::Defense) return;
    const int row = doubledList_->row(item);
    // Row 0 stands for doubling nobody and always passes false. On any other row the click
    // reverses what the game holds: a receiver already doubled is released, another one is
    // doubled.
    const bool doubled = row > 0 && !DoubledEntries(*game_)[static_cast<std::size_t>(row)];
    ChooseDoubled(*game_, row, doubled);
    FillDefenseLists(*game_);
  });

  BuildDefenseControls(coverageFrame, blitzFrame, keyFrame);

  // The kicking game's panel.
  kick_ = MakeFrame(this, "SpecialTeamsFrame");
  kickLabel_ = new QLabel(kick_);
  kickLabel_->setObjectName("SpecialTeamPlayCallLabel");
  for (int i = 1; i <= 7; ++i) {
    QPushButton* button = GameScreenWindowButton(kick_, QStringLiteral("SpecialCommand%1").arg(i), QString());
    kickButtons_[static_cast<std::size_t>(i - 1)] = button;
    // Button i answers with i itself, the same numbering the punt-strategy box sends through
    // AnswerKick.
    connect(button, &QPushButton::clicked, this, [this, i] { AnswerKick(i); });
  }
  returnSafe_ = new QCheckBox("Return Safe", kick_);
  returnSafe_->setObjectName("ReturnSafeCheck");
  BuildInfoPanels();
  BuildInfoExtras();
}

// Works in twips, as the design does: a 1024 by 640 window is 15360 by 9600. The result is turned
// back into pixels for each named widget, then corrections follow for parts the design does not
// place. It runs on every resize, so it must give the same result when repeated.
void GameScreenWindow::ApplyLayout() {
  GameScreenLayoutInput in;
  in.formWidth = width() * kGameScreenWindowTwipsPerPixel;
  in.formHeight = height() * kGameScreenWindowTwipsPerPixel;
  if (const QScreen* s = screen()) {
    in.screenWidthPixels = s->size().width();
    in.screenHeightPixels = s->size().height();
  }
  in.gameStarted = true;
  in.verticalField = program_.setup.record.FieldOrientation == 1;
  // The screen is laid out below the menu bar.
  const int menuHeight = menuBar_->sizeHint().height();
  menuBar_->setGeometry(0, 0, width(), menuHeight);
  // The menu bar's share comes off the height before the layout is computed. A bar of 24 pixels
  // takes 360 twips, and the window's own controls are moved down by the same 24 pixels below.
  in.formHeight -= menuHeight * kGameScreenWindowTwipsPerPixel;
  GameScreenLayout layout = LayOutGameScreen(in);
  // If no layout comes back, the previous one stays in layout_ and the widgets stay where they
  // are.
  if (!layout.laidOut) return;
  layout_ = std::move(layout);
  for (const LaidOutControl& c : layout_.controls) {
    auto* widget = findChild<QWidget*>(QString::fromStdString(c.name));
    // The layout may name controls that this window has no widget for; they are passed over.
    if (widget == nullptr) continue;
    // Coordinates are relative to the control's parent, and each edge or size is rounded by
    // itself: 100 twips become 7 pixels.
    const TwipRect& r = c.rect;
    // Only the window's own controls stand below the menu bar; a control
    // inside a frame is placed in the frame.
    const int below = c.parent.empty() ? menuHeight : 0;
    widget->setGeometry(static_cast<int>(std::lround(r.left / kGameScreenWindowTwipsPerPixel)),
                        static_cast<int>(std::lround(r.top / kGameScreenWindowTwipsPerPixel)) + below,
                        static_cast<int>(std::lround(r.width / kGameScreenWindowTwipsPerPixel)),
                        static_cast<int>(std::lround(r.height / kGameScreenWindowTwipsPerPixel)));
    // A size of 0 or less means that the design sets no font, and the widget keeps its own.
    if (c.fontPoints > 0) {
      QFont font = widget->font();
      font.setPointSizeF(c.fontPoints);
      widget->setFont(font);
    }
  }
  // The panels' lowest controls reach their frames' bottom edge; below a
  // menu bar on a low window, rounding to pixels can take one past the
  // window's edge, and the panels rise by that much. The play list and the
  // combo pass are placed as they open.
  int overhang = 0;
  for (QWidget* panel : {static_cast<QWidget*>(offense_), static_cast<QWidget*>(defense_),
                         static_cast<QWidget*>(kick_)}) {
    for (const QWidget* child : panel->findChildren<QWidget*>()) {
      const QString name = child->objectName();
      const QString parent = child->parentWidget()->objectName();
      // Unnamed children and Qt's own "qt_" parts are not controls of the design and would distort
      // the measure.
      if (name.isEmpty() || name.startsWith("qt_") || name == "PlayListBox" || name == "ComboPassFrame" ||
          parent == "PlayListBox" || parent == "ComboPassFrame")
        continue;
      // QRect's bottom is the last row inside it, hence the + 1. A child at 630 with height 15 in
      // a 640-pixel window has its bottom at 644 and overhangs by 5.
      const QRect place(child->mapTo(this, QPoint(0, 0)), child->size());
      overhang = std::max(overhang, place.bottom() + 1 - height());
    }
  }
  if (overhang > 0) {
    // All three panels move by the largest overhang found, so they keep standing at the same
    // height.
    for (QWidget* panel : {static_cast<QWidget*>(offense_), static_cast<QWidget*>(defense_),
                           static_cast<QWidget*>(kick_)})
      panel->move(panel->x(), panel->y() - overhang);
  }
  auto* closeList = playListBox_->findChild<QWidget*>("XPlayBoxCommand");
  // The "?" button takes the size and row of the "X" button and stands two pixels to its left.
  if (auto* diagrams = playListBox_->findChild<QWidget*>("PlayDiagramsCommand"))
    diagrams->setGeometry(closeList->x() - closeList->width() - 2, closeList->y(), closeList->width(),
                          closeList->height());
  for (std::size_t k = 0; k < playerLabels_.size(); ++k) {
    const QSize label = playerLabels_[k]->size();
    // Both buttons scale with the label's height. On a label 100 by 20, BK starts at 70 and is 30
    // wide, and W starts at 50 and is 20 wide, so they meet without overlapping. The minimum of 1
    // keeps them from vanishing on a label without height.
    const int side = std::max(label.height(), 1);
    blocker_[k]->setGeometry(label.width() - side * 3 / 2, 0, side * 3 / 2, side);
    wide_[k]->setGeometry(label.width() - side * 5 / 2, 0, side, side);
  }
  QFont listFont = playList_->font();
  listFont.setPointSizeF(layout_.playListFontPoints);
  playList_->setFont(listFont);
  PlaceReplayButton();
}

void GameScreenWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  ApplyLayout();
}

// Brings up one panel, or none, and records it in pending_, the value the click handlers test.
// Filling a panel is the caller's work and comes before this in CallOffense and CallDefense, so
// the coach does not see the last play's contents.
void GameScreenWindow::ShowPanel(Panel panel) {
  offense_->setVisible(panel == Panel::Offense);
  defense_->setVisible(panel == Panel::Defense);
  kick_->setVisible(panel == Panel::Kick);
  if (panel != Panel::Offense) playListBox_->hide();
  if (panel != Panel::Defense) matchups_->hide();
  // With no box open the game may be moving on, so the pointer is dropped; the report menus find
  // null and do nothing.
  if (panel == Panel::None) shown_ = nullptr;
  pending_ = panel;
  // The info box uses the panels' space, so it shows exactly when no panel does.
  ShowInfoBox(panel == Panel::None);
}

void GameScreenWindow::Refresh(const Game& game) {
  const auto& s = game.situation;
  // Remembered for closeEvent, which has no game at hand to ask.
  bothComputer_ = s.CoachControl[1] == 'C' && s.CoachControl[2] == 'C';
  QString text = QStringLiteral("%1 %2    %3 %4    Qtr %5  %6")
                     .arg(Stored(heading_.names[1]))
                     .arg(s.Score[1])
                     .arg(Stored(heading_.names[2]))
                     .arg(s.Score[2])
                     .arg(s.Quarter)
                     .arg(Clock(s.ClockSeconds));
  // Down, distance and ball position are added only for an offence or defence box; in other states
  // the line ends with the clock.
  if (s.PlayBoxState == PlayBoxCode::Offense || s.PlayBoxState == PlayBoxCode::Defense)
    text += QStringLiteral("    Down %1  To Go %2  Ball On %3").arg(s.Down).arg(s.YardsToGo).arg(BallOn(s.BallSpot));
  score_->setText(text);
  // The label must take its new text's size before the next line can centre it by its width.
  score_->adjustSize();
  score_->move((scoreboard_->width() - score_->width()) / 2, scoreboard_->height() - score_->height() - 4);
  ShowFieldDisplay(game);
  ShowPlayByPlay(game);
  UpdateTicker(game);
}

void GameScreenWindow::UpdateTicker(const Game& game) {
  if (league_ == nullptr) return;
  // Only a regular league game from the schedule, played on this machine alone, has other scores
  // to show. Playoffs, games without a schedule index and internet games go on with an empty list.
  const bool scheduleGame = game.situation.GameType == GameTypeCode::League && !game.tables.PlayoffGameFlag &&
                            game.tables.CurrentGameIndex != 0 && !program_.InternetHost && !program_.InternetClient;
  const TickerMoment now = TickerMomentOf(game, league_->schedule, league_->rules.IsCollege());
  // Refresh can run several times at one clock reading; the file is then not read again. A stored
  // clock of 0 never counts as a match, so the first call always goes through.
  if (ticker_.TickerLastClock != 0 && ticker_.TickerLastClock == now.clockSeconds) return;
  std::vector<ScoreTickerRecord> games;
  if (scheduleGame) {
    try {
      games = ReadTickerGames(program_.setup.LeagueFolder);
    } catch (const std::exception&) {
      // A ticker that cannot be read shows nothing; the game goes on.
      games.clear();
    }
  }
  // On false the labels keep their present text and visibility.
  if (!UpdateScoreTicker(games, now, scheduleGame, league_->teams.TeamCities, tickerDraws_, ticker_)) return;
  const bool shown = ticker_.visible && ticker_.TickerReady && !ticker_.TickerLines[0].empty();
  for (std::size_t k = 0; k < tickerLabels_.size(); ++k) {
    QLabel* label = tickerLabels_[k];
    if (label == nullptr) continue;
    // The first two labels carry the ticker's lines, and any after them the time.
    label->setText(GameScreenWindowText(Cp1252ToUtf8(k < 2 ? ticker_.TickerLines[k] : ticker_.TickerTimeText)));
    label->setVisible(shown);
  }
}

// Rebuilds the rows of the current play instead of appending, since the script is passed whole
// each time. If it grows from three lines to five with the same first line, the three rows from
// playStartRow_ on are deleted and five are written. A shorter script or another first line is a
// new play: playStartRow_ moves to the end of the list and older rows remain.
void GameScreenWindow::ShowPlayByPlay(const Game& game) {
  const NarrationScript& script = game.narration;
  const int count = script.LineCount();
  const std::string first = count > 0 ? script.Text(1).str() : std::string();
  // A new play's script starts afresh: the rows shown so far stay.
  if (count < playLines_ || first != firstLine_) playStartRow_ = pbp_->count();
  while (pbp_->count() > playStartRow_) delete pbp_->takeItem(pbp_->count() - 1);
  // Script lines count from 1. Empty ones get no row, which is why playLines_ keeps the script's
  // count and not the number of rows.
  for (int n = 1; n <= count; ++n) {
    const std::string& line = script.Text(n).str();
    if (!line.empty()) pbp_->addItem(GameScreenWindowText(line));
  }
  playLines_ = count;
  firstLine_ = first;
  pbp_->scrollToBottom();
}

// Sets every control of the panel from the game, so it can be called again after any change. It
// reads box_, which must be set first, and it hides the play list and the combo frame; a caller
// that wants the list to stay has to open it again.
void GameScreenWindow::FillOffense(const Game& game) {
  const int side = game.situation.OffenseSide;
  offenseTeam_->setText(Stored(heading_.names[side]));
  const PlaySide& team = game.Offense();
  for (int k = 1; k <= 6; ++k) {
    const int p = SlotPlayer(game, k);
    playerLabels_[static_cast<std::size_t>(k - 1)]->setText(
        p == 0 ? QString() : QStringLiteral("%1 %2").arg(k).arg(Stored(team.lastNames[p])));
  }
  // The game decides which plays may be called now; the labels only reflect it.
  const auto allowed = PlayLabelsAllowed(game);
  for (int i = 0; i < kPlayLabelCount; ++i) {
    playLabels_[static_cast<std::size_t>(i)]->setEnabled(allowed[static_cast<std::size_t>(i)]);
  }
  // The basic page's "Long Pass" and "Bomb" follow their play labels.
  for (int b = 0; b < kBasicLabelCount; ++b) {
    if (basicLabels_[static_cast<std::size_t>(b)] == nullptr) continue;
    const bool enabled = b == 8 ? allowed[32] : b == 9 ? allowed[38] : true;
    basicLabels_[static_cast<std::size_t>(b)]->setEnabled(enabled);
  }
  computerSelect_->setChecked(program_.setup.record.ComputerSelectRunnerReceiver != 0);
  // Field goal, punt and the pace frame belong to a regular offence box. For other box codes they
  // are disabled or hidden.
  const bool scrimmage = box_ == PlayBoxCode::Offense;
  // The price the game put on the field goal from here.
  const auto& fieldGoal = game.flow.fieldGoalButton;
  fieldGoal_->setText(scrimmage && !fieldGoal.caption.empty() ? GameScreenWindowText(fieldGoal.caption)
                                                              : QStringLiteral("FG"));
  fieldGoal_->setToolTip(scrimmage ? GameScreenWindowText(fieldGoal.tooltip) : QString());
  fieldGoal_->setEnabled(scrimmage && fieldGoal.enabled);
  punt_->setEnabled(scrimmage);
  clockFrame_->setVisible(scrimmage);
  hurry_->setChecked(game.situation.Tempo == 1);
  slow_->setChecked(game.situation.Tempo == 2);
  playListBox_->hide();
  comboFrame_->hide();
  const int alignment = game.offense.OffenseAlignment;
  // The combo pass is ruled out in the hurry-up (tempo 1), in alignments 5 to 7 and outside a
  // regular offence box.
  comboLabel_->setEnabled(game.situation.Tempo != 1 && (alignment < 5 || alignment > 7) && scrimmage);
  {
    // Without the blocker, setting the page would run the handler for page changes, which hides
    // the play list and may save the set-up. The stored page is clamped, since the byte may name a
    // page that does not exist.
    const QSignalBlocker quiet(offenseTab_);
    offenseTab_->setCurrentIndex(std::clamp<int>(program_.setup.record.OffenseTabChoice, 0, offenseTab_->count() - 1));
  }
  comboLabel_->setVisible(offenseTab_->currentIndex() == 0);
  FillOffenseOptions(game);
}

// Besides drawing the options, this decides which back or tight end each W and BK button stands
// for, and writes the players behind them into the game. Toggles and the snap depend on those
// entries, so it must run again after every change of platoon or lineup.
void GameScreenWindow::FillOffenseOptions(const Game& game) {
  filling_ = true;
  const OffensiveCall& o = game.offense;
  for (int k = 1; k <= kOffenseOptionCount; ++k) {
    const auto option = static_cast<OffenseOption>(k);
    QPushButton* button = options_[static_cast<std::size_t>(k)];
    button->setText(GameScreenWindowText(OffenseOptionCaption(game, option)));
    button->setChecked(OffenseOptionOn(game, option));
  }
  const auto& s = game.situation;
  // An audible needs one left for the side with the ball, and a regular offence box.
  options_[static_cast<std::size_t>(OffenseOption::Audible)]->setEnabled(s.AudiblesLeft[s.OffenseSide] > 0 &&
                                                                        box_ == PlayBoxCode::Offense);
  // Clamped because a stored value outside the list would otherwise select nothing.
  alignments_->setCurrentIndex(std::clamp(o.OffenseAlignment, 0, kAlignmentCount - 1));
  const int formation = std::clamp(o.OffenseFormation, 1, kOffenseFormationCount);
  platoons_->setCurrentRow(formation - 1);
  // No change of platoon in the hurry-up or the no-huddle.
  platoons_->setEnabled(s.Tempo != 1 && !o.NoHuddle);
  // The backs and tight ends of slots 1 to 5, each with its W and BK.
  const int variant =
      std::clamp(EffectiveOffenseFormationOf(game.Offense(), o.OffenseFormation), 0, kOffenseFormationColumns);
  // Backs and tight ends are numbered separately, up to two of each. Blockers share one numbering:
  // 1 and 2 for backs, 3 and 4 for tight ends.
  int backs = 0;
  int tightEnds = 0;
  int blockers = 0;
  for (std::size_t k = 0; k < wide_.size(); ++k) {
    wideIndex_[k] = 0;
    blockerIndex_[k] = 0;
    const int slot = static_cast<int>(k) + 1;
    const int p = SlotPlayer(game, slot);
    std::string position(kFormationTables.offenseSlotPositions[static_cast<std::size_t>(variant)][k + 1]);
    // A "T/W" slot takes either kind, so the player's own position settles it: a tight end counts
    // as "TE", anyone else and an empty slot as "WR".
    if (position == "T/W") {
      const std::string own = p == 0 ? std::string() : std::string(TrimBlanks(game.Offense().players.at(p).player.offensePosition));
      position = own == "TE" ? "TE" : "WR";
    }
    // With slots 1 to 5 holding RB, RB, TE, WR, TE, the wide indices become 1, 2, 1, 0, 2 and the
    // blocker indices 1, 2, 3, 0, 4. A slot without a player is not counted, so the next back
    // takes its number.
    if (slot <= 5 && p != 0 && position == "RB" && backs < 2) {
      wideIndex_[k] = ++backs;
      wideTightEnd_[k] = false;
    } else if (slot <= 5 && p != 0 && position == "TE" && tightEnds < 2) {
      wideIndex_[k] = ++tightEnds;
      wideTightEnd_[k] = true;
    }
    const int n = wideIndex_[k];
    const bool splitWide = n != 0 && (wideTightEnd_[k] ? o.TeWideFlags[static_cast<std::size_t>(n)] == 1
                                                       : o.RbWideFlags[static_cast<std::size_t>(n)] == 1);
    // In alignments 5 and 7 the back in slot 1 gets neither button. He has already been counted,
    // so the second back keeps index 2.
    const bool snapBack = slot == 1 && !wideTightEnd_[k] && (o.OffenseAlignment == 5 || o.OffenseAlignment == 7);
    if (n != 0 && !snapBack && blockers < 4) {
      blockerIndex_[k] = wideTightEnd_[k] ? n + 2 : n;
      ++blockers;
    }
    wide_[k]->setVisible(n != 0 && !snapBack);
    wide_[k]->setChecked(splitWide);
    blocker_[k]->setVisible(blockerIndex_[k] != 0);
    // The index is tested first, so entry 0 of the flags is never read as a blocker.
    blocker_[k]->setChecked(blockerIndex_[k] != 0 && o.ExtraBlockerFlags[static_cast<std::size_t>(blockerIndex_[k])] == 1);
  }
  // The players behind the labels, which the snap reads.
  if (game_ != nullptr) {
    // The const game is only for reading; writing goes through game_, which is null when no box
    // holds the game. Only entries with a current index are written, so the others keep their old
    // values.
    OffensiveCall& call = game_->offense;
    for (std::size_t k = 0; k < wide_.size(); ++k) {
      const int n = wideIndex_[k];
      const int p = SlotPlayer(game, static_cast<int>(k) + 1);
      if (n != 0 && !wideTightEnd_[k]) {
        call.RbWidePlayers[static_cast<std::size_t>(n)] = p;
        call.RbWideSlots[static_cast<std::size_t>(n)] = static_cast<int>(k) + 1;
      } else if (n != 0) {
        call.TeWidePlayers[static_cast<std::size_t>(n)] = p;
      }
      if (blockerIndex_[k] != 0) call.ExtraBlockerPlayers[static_cast<std::size_t>(blockerIndex_[k])] = p;
    }
  }
  // Cleared last, after the final control is set; an early return added above would leave the
  // handlers deaf.
  filling_ = false;
}

void GameScreenWindow::OpenComboPass() {
  if (game_ == nullptr || pending_ != Panel::Offense) return;
  playListBox_->hide();
  FillComboPass(*game_);
  // The frame is sized to its new contents before the centring below uses its width and height.
  comboFrame_->adjustSize();
  const QRect tab = offenseTab_->geometry();
  comboFrame_->move(tab.left() + (tab.width() - comboFrame_->width()) / 2,
                    tab.top() + (tab.height() - comboFrame_->height()) / 2);
  comboFrame_->show();
  comboFrame_->raise();
}

void GameScreenWindow::FillComboPass(const Game& game) {
  const int formation = std::clamp(game.offense.OffenseFormation, 1, kOffenseFormationCount);
  for (int k = 1; k <= kComboReceivers; ++k) {
    const int p = SlotPlayer(game, k);
    const std::string_view position =
        kFormationTables.offenseSlotPositions[static_cast<std::size_t>(formation)][static_cast<std::size_t>(k)];
    comboNames_[static_cast<std::size_t>(k - 1)]->setText(QStringLiteral(" %1 %2").arg(
        GameScreenWindowText(position), p == 0 ? QString() : Stored(game.Offense().lastNames[p])));
    const ComboRow limits = ComboRowLimits(game, k);
    const int depth = game.offense.ComboDepths[static_cast<std::size_t>(k)];
    auto& row = comboDepths_[static_cast<std::size_t>(k - 1)];
    // At most one depth per receiver is checked, since the stored number equals d + 1 for a single
    // column; 0 checks none.
    for (int d = 0; d < 4; ++d) row[static_cast<std::size_t>(d)]->setChecked(depth == d + 1);
    // Long and bomb depend on the limits for this receiver; short and medium stay open.
    row[2]->setEnabled(limits.longAllowed);
    row[3]->setEnabled(limits.bombAllowed);
  }
}

// An ignored click beeps and a refused one shows its reason. The panel is refilled in each case,
// because Qt has already flipped the button that was clicked and it must go back to what the game
// holds.
void GameScreenWindow::OptionChanged(const PanelOutcome& outcome) {
  if (outcome.kind == PanelOutcome::Kind::Ignored) QApplication::beep();
  if (outcome.Refused()) ShowVerdict(VerdictOf(outcome));
  // Read before FillOffense, which hides the play list; afterwards the answer would always be no.
  const bool cardOpen = listSlot_ != 0 && !playListBox_->isHidden();
  if (game_ != nullptr) FillOffense(*game_);
  // The card's expectations follow the options just switched.
  if (cardOpen) ShowPlayerCallCard(listSlot_);
}

void GameScreenWindow::FillDefense(const Game& game) {
  defenseTeam_->setText(Stored(heading_.names[game.situation.DefenseSide]));
  FillDefenseLists(game);
}

// Redraws every defence list from the game. The handlers call it after each change, so a choice in
// one list shows its effect on the others at once. filling_ is set throughout, so the lists' own
// handlers stay out of it.
void GameScreenWindow::FillDefenseLists(const Game& game) {
  filling_ = true;
  const auto& d = game.defense;
  defensePlatoons_->setCurrentRow(std::clamp(d.DefenseFormation, 1, kDefenseFormationCount) - 1);
  quickDefenses_->clear();
  for (const std::string& name : QuickDefenseNames(game)) quickDefenses_->addItem(Stored(name));
  // A quick defence is applied and not kept as a state, so no entry appears selected.
  quickDefenses_->setCurrentIndex(-1);
  coverage_->setCurrentRow(CoverageEntry(game));
  const auto fill = [](QListWidget* list, const std::vector<std::string>& rows) {
    list->clear();
    for (const std::string& row : rows) list->addItem(GameScreenWindowText(Cp1252ToUtf8(row)));
  };
  // With an environment the rows are built for the assumed type of run; without one a plainer form
  // is used and the list still works.
  fill(keyList_, env_ != nullptr ? KeyListRows(game, *env_, keyedRuns_->currentIndex()) : KeyListRows(game));
  keyList_->setCurrentRow(KeyListEntry(game));
  keyList_->setEnabled(KeyListAllowed(game));
  fill(doubledList_,
       env_ != nullptr ? DoubledListRows(game, *env_, doubledPasses_->currentIndex()) : DoubledListRows(game));
  // Several receivers can be doubled at once, so several rows must be able to stand selected.
  doubledList_->setSelectionMode(QAbstractItemView::MultiSelection);
  const auto doubled = DoubledEntries(game);
  bool anyDoubled = false;
  for (int row = 1; row < doubledList_->count(); ++row) {
    doubledList_->item(row)->setSelected(doubled[static_cast<std::size_t>(row)]);
    anyDoubled = anyDoubled || doubled[static_cast<std::size_t>(row)];
  }
  // Row 0 is marked exactly when no receiver is doubled, so the list never appears without a
  // selection.
  doubledList_->item(0)->setSelected(!anyDoubled);
  doubledList_->setEnabled(DoubledListAllowed(game));
  doubledLabel_->setText(GameScreenWindowText(DoubledCaption(game)));
  const double aspect = static_cast<double>(width()) / (height() + 1);
  // The + 1 keeps the division above defined for a window without height. At 1600 by 900 the ratio
  // is about 1.78 and passes, but 24000 twips is under 25000, so the flag is still true; both
  // limits must be met for it to be false.
  const auto blitzers = BlitzerRows(game, aspect < 1.7 || width() * kGameScreenWindowTwipsPerPixel < 25000);
  blitzList_->clear();
  blitzSlots_.clear();
  for (const BlitzRow& row : blitzers) {
    auto* item = new QListWidgetItem(GameScreenWindowText(Cp1252ToUtf8(row.text)), blitzList_);
    item->setCheckState(row.chosen ? Qt::Checked : Qt::Unchecked);
    // Pushed in the same order as the rows, so that a clicked row finds its slot.
    blitzSlots_.push_back(row.slot);
  }
  // Doubling the top receiver needs a defender free to help.
  defenseLabels_[6]->setEnabled(game.coverage.FreeDefensiveBacks + game.coverage.FreeLinebackers > 0 &&
                                DoubledListAllowed(game));
  FillDefenseControls(game);
  filling_ = false;
}

// A copy of what the panel shows, taken for CallDefenseEntry. The auto-blitz tick is read from its
// widget, while the other values are derived from the game again and so match the lists.
DefensePanel GameScreenWindow::ShownDefense(const Game& game) const {
  DefensePanel panel;
  panel.keySlot = KeyListEntry(game);
  panel.keyListEnabled = KeyListAllowed(game);
  panel.doubledListEnabled = DoubledListAllowed(game);
  panel.freeDoublers = game.coverage.FreeDefensiveBacks + game.coverage.FreeLinebackers;
  panel.autoBlitz = autoBlitz_->isChecked();
  return panel;
}

void GameScreenWindow::OpenPlayList(int label) {
  if (game_ == nullptr || pending_ != Panel::Offense) return;
  // A list is open in one of three modes: listLabel_ for a play label, listBasic_ for a basic
  // category, listSlot_ for a player's card. The unused ones are reset here, to -1 or to 0 for the
  // slot, because RowChosen tells the modes apart by them.
  listLabel_ = label;
  listBasic_ = -1;
  listSlot_ = 0;
  playListBottom_->hide();
  expandedLabel_->hide();
  playListLabel_->setText(GameScreenWindowText(PlayLabelCaption(label)));
  const TwipRect place = PlayListBoxPlace(layout_, label);
  playListBox_->move(static_cast<int>(std::lround(place.left / kGameScreenWindowTwipsPerPixel)),
                     static_cast<int>(std::lround(place.top / kGameScreenWindowTwipsPerPixel)));
  playList_->clear();
  PlayListPreview preview;
  if (env_ != nullptr) {
    preview = PreviewPlayLabel(*game_, *env_, label);
  } else {
    // Without an environment no preview can be computed. The rows then show slot number and name,
    // as in "3 " followed by a name; an empty slot has only the number and RowChosen beeps on it.
    for (int k = 1; k <= 6; ++k) {
      const int p = SlotPlayer(*game_, k);
      preview.rows[static_cast<std::size_t>(k - 1)] =
          std::to_string(k) + " " + (p == 0 ? std::string() : game_->Offense().lastNames[p]);
    }
  }
  playListHeader_->setText(GameScreenWindowText(preview.header));
  for (const std::string& row : preview.rows) playList_->addItem(GameScreenWindowText(Cp1252ToUtf8(row)));
  playListBox_->show();
  playListBox_->raise();
  // The first row is current and the list has focus, so the arrow keys and Enter work at once.
  playList_->setCurrentRow(0);
  playList_->setFocus();
}

void GameScreenWindow::OpenBasicList(int basic) {
  if (game_ == nullptr || pending_ != Panel::Offense) return;
  listLabel_ = -1;
  listBasic_ = basic;
  listSlot_ = 0;
  playListBottom_->hide();
  expandedLabel_->hide();
  playListLabel_->setText(GameScreenWindowText(BasicLabelCaption(basic)));
  // Basic categories have no place of their own in the layout, so the list opens where label 0's
  // would.
  const TwipRect place = PlayListBoxPlace(layout_, 0);
  playListBox_->move(static_cast<int>(std::lround(place.left / kGameScreenWindowTwipsPerPixel)),
                     static_cast<int>(std::lround(place.top / kGameScreenWindowTwipsPerPixel)));
  playList_->clear();
  PlayListPreview preview;
  if (env_ != nullptr) preview = PreviewBasicLabel(*game_, *env_, basic);
  playListHeader_->setText(GameScreenWindowText(preview.header));
  for (const std::string& row : preview.rows) playList_->addItem(GameScreenWindowText(Cp1252ToUtf8(row)));
  playListBox_->show();
  playListBox_->raise();
  playList_->setCurrentRow(0);
  playList_->setFocus();
}

void GameScreenWindow::SaveSetup() {
  // Without a program folder (a window opened on its own) there is nowhere
  // to keep the set-up.
  if (program_.setup.ProgramFolder.empty()) return;
  if (services_.prompt != nullptr) {
    SaveProgramSetup(program_.setup, *services_.prompt);
    return;
  }
  // Windows without services use a prompt of their own, which lives just for this save.
  QtPrompt prompt(this);
  SaveProgramSetup(program_.setup, prompt);
}

// Turns a row of the open list into a pick. In the label and basic modes row r stands for lineup
// slot r + 1; on a player's card the slot is fixed and the row is the play. Nothing happens when
// no list mode is set.
void GameScreenWindow::RowChosen(int row) {
  if (game_ == nullptr || row < 0 || row >= playList_->count() ||
      (listLabel_ < 0 && listBasic_ < 0 && listSlot_ == 0))
    return;
  const std::string rowText = playList_->item(row)->text().toStdString();
  // An empty slot, or a player who may not run the play, only beeps.
  if (SlotPlayer(*game_, listSlot_ != 0 ? listSlot_ : row + 1) == 0 || TrimBlanks(rowText).ends_with("---")) {
    QApplication::beep();
    return;
  }
  PlayListPick pick;
  if (listSlot_ != 0) {
    pick.mode = PlayListMode::Player;
    pick.row = row;
    pick.rowText = rowText;
    pick.selectedPlayerSlot = listSlot_;
  } else {
    // A basic row and a play row are read differently, and the mode set when the list opened
    // decides which reading applies.
    pick = listBasic_ >= 0 ? PickOfBasicRow(listBasic_, row, rowText) : PickOfLabelRow(*game_, listLabel_, row, rowText);
  }
  const auto& s = game_->situation;
  // The pick carries the state at the moment of the click, because the function that uses it runs
  // later and cannot ask the window.
  pick.hurry = s.Tempo == 1;
  pick.slow = s.Tempo == 2;
  // isHidden reports whether the clock itself was hidden; isVisible would also turn false when a
  // parent is not shown.
  pick.playClockInUse = !playClock_->isHidden();
  pick.audibleMark = game_->offense.AudibleRequested == 1;
  pick.noHuddleMark = game_->offense.NoHuddle;
  // The play the offence runs, which a hurry-up after it keeps.
  const int formation = std::clamp(game_->offense.OffenseFormation, 1, kOffenseFormationCount);
  // Formation and eleven slots are copied before the reply goes out, since game_ is null
  // afterwards. ToggleOffenseOption and SetHurryUp receive this record later.
  previous_.formation = game_->offense.OffenseFormation;
  for (int k = 1; k <= kLineupSlots; ++k)
    previous_.lineup[static_cast<std::size_t>(k)] = game_->Offense().offenseLineups[formation][k];
  AnswerPick(pick, {});
}

void GameScreenWindow::AnswerPick(const PlayListPick& pick, const PlayListAnswers& answers) {
  Answer([pick, answers](Game& g, GameEnvironment& env) { return VerdictOf(CallPlayFromPlayList(g, env, pick, answers)); });
  // Set after Answer, which clears askedPick_. In the other order the pick would be lost and a
  // question about it could not be put again.
  askedPick_ = pick;
  askedAnswers_ = answers;
}

// Returns true when it has opened a box that can repeat the pick with the question confirmed. On
// false ReviewCall falls back to ShowVerdict. Only a question about an offence pick from a list
// qualifies; other calls have no askedPick_.
bool GameScreenWindow::AskAboutPick(const CallVerdict& verdict) {
  if (!askedPick_ || verdict.kind != CallVerdict::Kind::Question || answered_ != Panel::Offense) return false;
  const PlayListPick pick = *askedPick_;
  const PlayListAnswers answers = askedAnswers_;
  // The caption is what tells the questions apart, so it must match the game's text to the letter.
  if (verdict.caption == "Poor Play Choice?") {
    std::string question = verdict.text;
    if (!pick.previewCall.empty()) question += " " + pick.previewCall;
    auto* box = new PoorPlayChoiceDialog(question, this);
    connect(box, &PoorPlayChoiceDialog::Answered, this, [this, pick, answers](bool call, bool dontAskAgain) {
      // The play clock keeps running while the box is open and may already have answered, so the
      // state is tested again.
      if (game_ == nullptr || pending_ != Panel::Offense) return;
      // The tick holds for the rest of the game, whatever the answer.
      if (dontAskAgain) game_->tables.PoorPlayWarningOn[game_->situation.OffenseSide] = 0;
      if (!call) return;
      // Built from the earlier answers with one more set, so questions already confirmed are not
      // asked again for the same pick.
      PlayListAnswers next = answers;
      next.poorChoiceConfirmed = true;
      AnswerPick(pick, next);
    });
    box->open();
    return true;
  }
  const bool confirm = verdict.caption == "Confirm play choice.";
  OpenYesNo(this, verdict.text, verdict.caption, confirm ? PromptKind::Critical : PromptKind::Question,
            [this, pick, answers, confirm](bool yes) {
              // On no, the panel simply stays open and the coach may choose something else.
              if (!yes || game_ == nullptr || pending_ != Panel::Offense) return;
              PlayListAnswers next = answers;
              (confirm ? next.playConfirmed : next.kickerConfirmed) = true;
              AnswerPick(pick, next);
            });
  return true;
}

void GameScreenWindow::Answer(CoachCall call) {
  // A second click after the answer ends here, because both game_ and callReply_ are empty by
  // then.
  if (game_ == nullptr || !callReply_) return;
  // The game is the game thread's until it asks again.
  game_ = nullptr;
  askedPick_.reset();
  // Must come before ShowPanel, which sets pending_ to None; ReviewCall needs to know which panel
  // to bring back.
  answered_ = pending_;
  playClock_->hide();
  ShowPanel(Panel::None);
  // The member is emptied before the reply is called, so if the reply leads straight to a new
  // request, the new callReply_ is not wiped out.
  std::exchange(callReply_, nullptr)(std::move(call));
}

void GameScreenWindow::ReviewCall(const Game& game, const CallVerdict& verdict, GameReply<CoachCall> reply) {
  // The panel the call came from waits again; the coach calls anew from it.
  if (&game != asked_) {
    // A game this window did not open a box for gets an empty call, so its request does not stay
    // unanswered.
    reply({});
    return;
  }
  // game arrives as const, so the changeable pointer is taken from asked_, kept since the box
  // first opened.
  game_ = asked_;
  shown_ = &game;
  callReply_ = std::move(reply);
  // The panel is shown before it is refilled and before any box opens, since the handlers of those
  // boxes need pending_ to name it again.
  ShowPanel(answered_);
  // A change that is not yet a call (a platoon) shows in the panel again.
  if (verdict.kind == CallVerdict::Kind::Chosen && answered_ == Panel::Offense) FillOffense(game);
  if (verdict.kind == CallVerdict::Kind::Chosen && answered_ == Panel::Defense) FillDefense(game);
  if (!AskAboutPick(verdict)) ShowVerdict(verdict);
  Q_EMIT DecisionPending();
}

// A chosen verdict is silent, one without text beeps, and a question opens a yes/no box whose
// answer has no effect here. What remains is a refusal, shown under its own caption or the general
// title.
void GameScreenWindow::ShowVerdict(const CallVerdict& verdict) {
  if (verdict.kind == CallVerdict::Kind::Chosen) return;
  if (verdict.text.empty()) {
    QApplication::beep();
    return;
  }
  if (verdict.kind == CallVerdict::Kind::Question) {
    OpenYesNo(this, verdict.text, verdict.caption, PromptKind::Question, [](bool) {});
    return;
  }
  OpenMessageBox(this, QMessageBox::Warning, verdict.text,
                 verdict.caption.empty() ? std::string_view(kIllegalPlayCallTitle) : std::string_view(verdict.caption),
                 QMessageBox::Ok, [](QMessageBox::StandardButton) {});
}

void GameScreenWindow::ShowPlayClock(const Game& game) {
  // Each box starts its clock afresh.
  clockPaused_ = false;
  // The game prepares both the flag and the text; the label starts from them and TickPlayClock
  // carries on from the next second.
  playClock_->setVisible(game.flow.PlayClockShown);
  if (game.flow.PlayClockShown) {
    playClock_->setText(GameScreenWindowText(game.flow.PlayClockText));
    playClock_->raise();
  }
}

// Runs each second for the whole life of the window, also between boxes. With no offence or
// defence box open it only hides the clock and closes the match-ups; otherwise it advances the
// clock in the game and passes the new value on.
void GameScreenWindow::TickPlayClock() {
  if (game_ == nullptr || (pending_ != Panel::Offense && pending_ != Panel::Defense)) {
    playClock_->hide();
    // The match-ups read the game, which moves on once the box is answered.
    if (matchup_ != nullptr) matchup_->reject();
    return;
  }
  PlayClockView view;
  view.boxOpen = true;
  view.penaltyDialogOpen = false;
  view.paused = clockPaused_;
  // The fb:: is needed, because the method of the same name hides the free function here.
  const PlayClockTick tick = fb::TickPlayClock(*game_, view);
  if (!tick.shown || clockPaused_) {
    playClock_->hide();
  } else {
    playClock_->setText(GameScreenWindowText(tick.text));
    playClock_->show();
    playClock_->raise();
  }
  // Picks already made stay in the lineups.
  if (tick.closeQuickSub && quickSub_ != nullptr) quickSub_->done(QDialog::Rejected);
  if (matchup_ != nullptr && tick.shown && !clockPaused_)
    static_cast<FBMATCH*>(matchup_.data())->ShowPlayClock(game_->flow.PlayClock);
  if (scout_ != nullptr && tick.shown && !clockPaused_)
    static_cast<FBScout*>(scout_.data())->CloseForPlayClock(game_->flow.PlayClock);
  // Run out: the game has its call (the delay, or "BASIC"); the panel's
  // answer only hands it over.
  if (tick.action == PlayClockTick::Action::OffenseOutOfTime ||
      tick.action == PlayClockTick::Action::DefenseOutOfTime) {
    // The list modes are reset so that no list left from this box can take a row later.
    listLabel_ = -1;
    listBasic_ = -1;
    listSlot_ = 0;
    Answer([](Game&, GameEnvironment&) { return CallVerdict::Take(); });
    // The run-out clock stays in sight until the next tick.
    playClock_->setText(GameScreenWindowText(tick.text));
    // Answer has just hidden the label. The text comes from the local tick, which outlives the
    // game pointer, and the next tick finds game_ null and hides the clock again.
    playClock_->show();
  }
}

void GameScreenWindow::OffenseTimeoutClicked() {
  if (game_ == nullptr || pending_ != Panel::Offense) return;
  playListBox_->hide();
  // Three outcomes matter: a refusal shows its reason, Ask opens the options, and anything else
  // ends the click without a word.
  const PanelOutcome asked = RequestTimeout(*game_, TimeoutButton::Offense);
  if (asked.Refused()) {
    ShowVerdict(VerdictOf(asked));
    return;
  }
  if (asked.kind != PanelOutcome::Kind::Ask) return;
  OpenTimeoutOptions();
}

void GameScreenWindow::OpenTimeoutOptions() {
  // The static record gives the reference something lasting to point to when no league is loaded,
  // so the rows are built from default rules.
  static const LeagueRulesRecord kNoRules{};
  const LeagueRulesRecord& rules = league_ != nullptr ? league_->rules : kNoRules;
  auto* dialog = new TimeoutOptionsDialog(TimeoutRunoffRows(*game_, rules),
                                          Stored(heading_.names[game_->situation.OffenseSide]), this);
  connect(dialog, &TimeoutOptionsDialog::Answered, this, [this](int runoff) {
    // The box may be answered after the play clock has run out, so game and panel are tested again
    // besides the cancel value.
    if (runoff == kTimeoutCancelled || game_ == nullptr || pending_ != Panel::Offense) return;
    Answer([runoff](Game& g, GameEnvironment&) { return CallOffenseTimeoutAt(g, runoff); });
  });
  dialog->open();
}

void GameScreenWindow::DefenseTimeoutClicked() {
  if (game_ == nullptr || pending_ != Panel::Defense) return;
  const PanelOutcome asked = RequestTimeout(*game_, TimeoutButton::Defense);
  if (asked.Refused()) {
    ShowVerdict(VerdictOf(asked));
    return;
  }
  if (asked.kind != PanelOutcome::Kind::Ask) return;
  OpenYesNo(this, asked.text, asked.caption, PromptKind::Question, [this](bool yes) {
    // As for the offence, the request may have been answered by the clock while the question stood
    // open.
    if (!yes || game_ == nullptr || pending_ != Panel::Defense) return;
    Answer([](Game& g, GameEnvironment&) { return CallDefenseTimeoutNow(g); });
  });
}

void GameScreenWindow::PaceChanged(bool hurry, bool checked) {
  if (game_ == nullptr || pending_ != Panel::Offense) return;
  if (hurry) {
    const PanelOutcome outcome = SetHurryUp(*game_, checked, previous_);
    if (outcome.Refused()) {
      // Qt has already ticked the box, so a refused hurry-up must untick it by hand; the return
      // skips the refill that would have done it.
      hurry_->setChecked(false);
      OpenMessageBox(this, QMessageBox::Warning, outcome.text, outcome.caption, QMessageBox::Ok,
                     [](QMessageBox::StandardButton) {});
      return;
    }
  } else {
    SetSlowPace(*game_, checked);
  }
  const bool cardOpen = listSlot_ != 0 && !playListBox_->isHidden();
  // The refill sets both boxes from the game's single tempo value, so hurry and slow are never
  // ticked together.
  FillOffense(*game_);
  if (cardOpen) ShowPlayerCallCard(listSlot_);
}

void GameScreenWindow::AnswerKick(int choice) {
  if (pending_ != Panel::Kick || !kickReply_) return;
  SpecialTeamsAnswer answer;
  answer.PlayListChoice = choice;
  // Read before ShowPanel hides the kick panel. isVisible depends on the parents too, so
  // afterwards the tick would always read as 0.
  answer.ReturnSafe = returnSafe_->isVisible() && returnSafe_->isChecked() ? 1 : 0;
  ShowPanel(Panel::None);
  // Emptied as it is called, like the call reply, so one box gives one answer.
  std::exchange(kickReply_, nullptr)(answer);
}

// Opens the offence box. The pointers, box_ and the reply are set first because filling reads
// them. asked_ outlasts the answer, whereas game_ is cleared by it, and ReviewCall recognises the
// game by asked_. DecisionPending goes out last, when the panel can already take a click.
void GameScreenWindow::CallOffense(Game& game, PlayBoxCode box, GameReply<CoachCall> reply) {
  game_ = &game;
  asked_ = &game;
  shown_ = &game;
  box_ = box;
  callReply_ = std::move(reply);
  // Keeping a player in to block is decided afresh for each play.
  game.offense.ExtraBlockerFlags.fill(0);
  Refresh(game);
  FillOffense(game);
  ShowPanel(Panel::Offense);
  ShowPlayClock(game);
  Q_EMIT DecisionPending();
}

void GameScreenWindow::CallDefense(Game& game, PlayBoxCode box, GameReply<CoachCall> reply) {
  game_ = &game;
  asked_ = &game;
  shown_ = &game;
  box_ = box;
  callReply_ = std::move(reply);
  // No entry is chosen yet; otherwise a first click under two-step calling could submit the last
  // play's choice.
  chosenDefense_ = -1;
  // Prepares the game's defence values before the panel is drawn from them.
  PrepareDefensePanel(game);
  Refresh(game);
  FillDefense(game);
  ShowPanel(Panel::Defense);
  ShowPlayClock(game);
  Q_EMIT DecisionPending();
}

void GameScreenWindow::ChooseSpecialTeams(const Game& game, const SpecialTeamsPanel& panel,
                                          GameReply<SpecialTeamsAnswer> reply) {
  // The game is const here and game_ is left alone; the lineup and marker handlers reach it
  // through ChangeableGame while the kick box is open.
  shown_ = &game;
  box_ = panel.box;
  kickReply_ = std::move(reply);
  Refresh(game);
  kickLabel_->setText(Stored(heading_.names[panel.side]));
  // The punt is chosen in the punt-strategy box, which shows what each of
  // the five options is expected to give.
  const bool strategy = panel.box == PlayBoxCode::Punt && env_ != nullptr;
  for (std::size_t i = 0; i < kickButtons_.size(); ++i) {
    // Buttons show for as many captions as the game sends, at most six, and none when the strategy
    // box takes over.
    const bool shown = !strategy && i < panel.buttons.size() && i < 6;
    kickButtons_[i]->setVisible(shown);
    if (shown) kickButtons_[i]->setText(GameScreenWindowText(panel.buttons[i]));
  }
  returnSafe_->setVisible(panel.returnSafeShown);
  ShowPanel(Panel::Kick);
  // Opened after ShowPanel, because its answer goes through AnswerKick, which accepts nothing
  // unless the kick panel is pending.
  if (strategy) OpenPuntStrategy(game);
  Q_EMIT DecisionPending();
}

void GameScreenWindow::OpenPuntStrategy(const Game& game) {
  auto* box = new PuntStrategyDialog(PuntStrategyRows(game, *env_), this);
  connect(box, &PuntStrategyDialog::Answered, this, &GameScreenWindow::AnswerKick);
  box->open();
}

void GameScreenWindow::AskAudible(const Game& game, const AudibleOffer& offer, GameReply<AudibleAnswer> reply) {
  shown_ = &game;
  Refresh(game);
  ShowPanel(Panel::None);
  auto* dialog = new AudibleDialog(
      offer, [&game, offer](const AudibleAnswer& answer) { return AudibleAnswerAllowed(game, offer, answer); }, this);
  // The handler owns the reply through this shared holder, and the exchange empties it before the
  // reply is called, so the dialog can answer once.
  auto answer = std::make_shared<GameReply<AudibleAnswer>>(std::move(reply));
  connect(dialog, &AudibleDialog::Answered, this, [answer](const AudibleAnswer& a) { std::exchange(*answer, nullptr)(a); });
  // The timeout question opens on top of this dialog and may outlast it; the guarded pointer then
  // reads null and the late yes is dropped.
  QPointer<AudibleDialog> box(dialog);
  connect(dialog, &AudibleDialog::TimeoutClicked, this, [this, &game, box] {
    const int side = game.situation.OffenseSide;
    const std::string name = Cp1252ToUtf8(TrimBlanks(heading_.names[side]));
    // Back-to-back timeouts are refused before the count is looked at, so that message wins when
    // both apply.
    if (game.situation.TimeoutCalled[side] == 1) {
      OpenMessageBox(this, QMessageBox::Warning, "You may not call back-to-back timeouts!",
                     "You may not call back-to-back timeouts!", QMessageBox::Ok, [](QMessageBox::StandardButton) {});
      return;
    }
    if (game.situation.TimeoutsLeft[side] <= 0) {
      OpenMessageBox(this, QMessageBox::Warning, "No timeouts remaining for " + name, "No timeouts remaining!",
                     QMessageBox::Ok, [](QMessageBox::StandardButton) {});
      return;
    }
    const std::string question =
        name + " call timeout(" + std::to_string(game.situation.TimeoutsLeft[side]) + " left)?";
    OpenYesNo(this, question, "Timeout?", PromptKind::Question, [box](bool yes) {
      if (yes && box != nullptr) box->Answer(AudibleAnswer{AudibleChoice::Timeout, 0, {}});
    });
  });
  dialog->open();
  Q_EMIT DecisionPending();
}

void GameScreenWindow::UpdateScreen(const Game& game, ScreenUpdate what, GameReply<void> reply) {
  if (what == ScreenUpdate::RefreshGameScreen || what == ScreenUpdate::DisplayScoreboard) Refresh(game);
  if (what == ScreenUpdate::RedrawField || what == ScreenUpdate::FillLineupGrids) ShowFieldDisplay(game);
  // Each update is answered, including kinds that draw nothing, and the answer comes after
  // drawing, because drawing still reads the game.
  reply();
}

void GameScreenWindow::DecidePenalty(const Game& game, const PenaltyQuestion& question,
                                     GameReply<PenaltyAnswer> reply) {
  dialogs_->DecidePenalty(game, question, std::move(reply));
}

void GameScreenWindow::ShowPenaltyNotice(const Game& game, const PenaltyQuestion& question, GameReply<void> reply) {
  dialogs_->ShowPenaltyNotice(game, question, std::move(reply));
}

void GameScreenWindow::AskChallenge(const Game& game, const ChallengeQuestion& question, GameReply<bool> reply) {
  dialogs_->AskChallenge(game, question, std::move(reply));
}

void GameScreenWindow::AskDefenseTimeout(const Game& game, int side, GameReply<bool> reply) {
  // Three ways to an answer, in this order: an asker that has been set takes the question whole,
  // then the computer when it coaches both defences, and the coach's own dialog last.
  if (defenseTimeoutAsker_) {
    defenseTimeoutAsker_(game, side, std::move(reply));
    return;
  }
  // With "Computer Coach Both Defenses" the computer answers for the coach.
  if (game.modes.ComputerBothDefenses) {
    // The class name selects the base version; without it the method would call itself.
    GameWindowSide::AskDefenseTimeout(game, side, std::move(reply));
    return;
  }
  shown_ = &game;
  Refresh(game);
  ShowPanel(Panel::None);
  QPixmap logo;
  dialogs_->AskDefenseTimeout(DefenseTimeoutShownOnScreen(game, side, *this, logo), std::move(reply));
  Q_EMIT DecisionPending();
}

void GameScreenWindow::ShowChallengeRuling(const Game& game, GameReply<void> reply) {
  dialogs_->ShowChallengeRuling(game, std::move(reply));
}

void GameScreenWindow::ChooseCoinToss(const Game& game, const CoinTossQuestion& question,
                                      GameReply<CoinTossChoice> reply) {
  dialogs_->ChooseCoinToss(game, question, std::move(reply));
}

void GameScreenWindow::ChooseSecondHalf(const Game& game, int chooser, GameReply<SecondHalfChoice> reply) {
  dialogs_->ChooseSecondHalf(game, chooser, std::move(reply));
}

QDialog* GameScreenWindow::InGameDialog() const { return dialogs_->Current(); }

void GameScreenWindow::ShowGameOver(Game& game, GameReply<void> reply) {
  ShowPanel(Panel::None);
  if (!gameOverOpener_) {
    // With no opener set the reply goes out at once, so the game does not wait for a window that
    // never comes.
    reply();
    return;
  }
  gameOverOpener_(game, std::move(reply));
}

// Answers at once, so this window adds no pause of its own between plays.
void GameScreenWindow::Pace(PaceKind, int, GameReply<void> reply) { reply(); }

void GameScreenWindow::Inform(std::string_view message, std::string_view title, GameReply<void> reply) {
  OpenInform(this, message, title, std::move(reply));
}

void GameScreenWindow::AskYesNo(std::string_view question, std::string_view title, PromptKind kind,
                                GameReply<bool> reply) {
  OpenYesNo(this, question, title, kind, std::move(reply));
}

void GameScreenWindow::AskYesNoCancel(std::string_view question, std::string_view title,
                                      GameReply<PromptAnswer> reply) {
  OpenYesNoCancel(this, question, title, std::move(reply));
}

void GameScreenWindow::GameOver() {
  // Set before close, so that closeEvent accepts without asking about a game in progress.
  over_ = true;
  game_ = nullptr;
  close();
}

void GameScreenWindow::reject() {
  // Esc closes an open play list before it asks about the game.
  if (playListBox_->isVisible()) {
    playListBox_->hide();
    return;
  }
  // QDialog's own reject would hide the window directly. Going through close puts the question in
  // closeEvent first.
  close();
}

void GameScreenWindow::closeEvent(QCloseEvent* event) {
  if (over_) {
    event->accept();
    return;
  }
  // The question box does not block, so this close is refused now. A yes later sets over_ and
  // closes again, and that second event is accepted at the top; a no leaves the game running.
  event->ignore();
  // Two computer coaches play to the end; nobody's game is left half played.
  if (bothComputer_) {
    QApplication::beep();
    return;
  }
  OpenMessageBox(this, QMessageBox::Warning, "Are you sure?", "End The Game In Progress?",
                 QMessageBox::Yes | QMessageBox::No, [this](QMessageBox::StandardButton button) {
                   if (button != QMessageBox::Yes) return;
                   over_ = true;
                   game_ = nullptr;
                   // The game side is told before the window closes, and the window's own hold on
                   // the game has already been dropped above.
                   if (abandon_) abandon_();
                   close();
                 });
}

}  // namespace fb
