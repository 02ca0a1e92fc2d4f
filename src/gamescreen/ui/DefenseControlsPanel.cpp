// The defence panel's shaping controls and the man-coverage match-up panel
// of the game screen. Each click changes the call of the game the panel
// waits with and shows the panel again; nothing is called yet.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <utility>
#include <cmath>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "gamescreen/DefenseControls.h"
#include "gamescreen/DefensiveCall.h"
#include "gamescreen/MismatchWarning.h"
#include "platform/ui/OpenMessageBox.h"
#include "gamescreen/ui/GameScreenWindow.h"
#include "platform/Cp1252.h"

namespace fb {

namespace {

constexpr double kDefenseControlsPanelTwipsPerPixel = 15;
// The bold cyan look of a checked button is what shows the coach which options are in the call.
constexpr const char* kToggleStyle =
    "QPushButton { padding: 0px; } QPushButton:checked { font-weight: bold; background: cyan; }";

QString DefenseControlsPanelText(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

// Makes a button that stays down. Qt flips its check on a click by itself, so FillDefenseControls
// sets the check again from the call, which is what counts.
QPushButton* Toggle(QWidget* parent, const QString& name, const QString& caption, const QString& tip) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  button->setCheckable(true);
  button->setStyleSheet(kToggleStyle);
  if (!tip.isEmpty()) button->setToolTip(tip);
  return button;
}

QLabel* Caption(QWidget* parent, const char* name, const char* caption) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  return label;
}

}  // namespace

// Runs after each change to the call. An option can affect the match-ups too, so the open match-up
// panel is filled again; a hidden one is left alone, since OpenMatchups fills it when it opens.
void GameScreenWindow::DefenseControlChanged() {
  if (game_ == nullptr) return;
  FillDefenseLists(*game_);
  if (matchups_->isVisible()) FillMatchups(*game_);
}

// Creates the controls once and connects them; what they show comes later from FillDefenseControls
// and FillMatchups. The handlers read game_ at the click and not here, so they work on whichever
// game the screen holds then.
void GameScreenWindow::BuildDefenseControls(QWidget* coverageFrame, QWidget* blitzFrame, QWidget* keyFrame) {
  // Every control acts only while the defence's panel waits.
  const auto act = [this](auto change) {
    // The change is captured by value, because the handler lives on in the connection after this
    // method has returned.
    return [this, change] {
      // Clicks are dropped while the controls are being filled, without a game, or while another
      // panel waits, so none of them can alter a call that is not being made.
      if (filling_ || game_ == nullptr || pending_ != Panel::Defense) return;
      change(*game_);
      DefenseControlChanged();
    };
  };

  auto* match = new QPushButton("Match", coverageFrame);
  match->setObjectName("MatchCommandLabel");
  match->setAutoDefault(false);
  match->setToolTip("Edit man-to man coverage match-ups.");
  // Connected without the wrapper because opening the panel changes no call; OpenMatchups checks
  // the game and the waiting panel itself.
  connect(match, &QPushButton::clicked, this, &GameScreenWindow::OpenMatchups);
  Caption(coverageFrame, "SpreadLabel", "Spread");
  const std::array<std::pair<const char*, const char*>, 2> spreads{
      {{"In", " Defend against inside pass routes. "}, {"Out", "Defend against outside pass routes."}}};
  // The labels are numbered from 1 and the table from 0: k = 2 takes spreads[1], "Out", and is
  // kept in spreadLabels_[2]. Entry 0 of the member array stays unused here.
  for (int k = 1; k <= 2; ++k) {
    const auto& [caption, tip] = spreads[static_cast<std::size_t>(k - 1)];
    QPushButton* label = Toggle(coverageFrame, QStringLiteral("CoverSpreadLabel%1").arg(k), caption, tip);
    spreadLabels_[static_cast<std::size_t>(k)] = label;
    connect(label, &QPushButton::clicked, this, act([k](Game& g) { ToggleCoverageSpread(g, k == 1 ? "IN" : "OUT"); }));
  }
  // The warning waits behind the "!" until the coach asks for it.
  misMatch_ = new QPushButton("!", coverageFrame->parentWidget());
  // The button belongs to the parent of the coverage frame, so the frame's edges do not clip it.
  // The frame must therefore already have a parent.
  misMatch_->setObjectName("MisMatchLabel");
  misMatch_->setAutoDefault(false);
  misMatch_->setStyleSheet("QPushButton { color: red; font-weight: bold; }");
  misMatch_->hide();
  connect(misMatch_, &QPushButton::clicked, this, [this] {
    // The tool tip doubles as the store for the warning: FillDefenseControls writes it there
    // before it shows the button, and the box repeats it.
    OpenMessageBox(this, QMessageBox::Warning, misMatch_->toolTip().toStdString(), "Matchup Warning!", QMessageBox::Ok,
                   [](QMessageBox::StandardButton) {});
  });
  zoneBackLabel_ = Caption(coverageFrame, "CoverLabel", "Zone DB");
  zoneBackLabel_->setToolTip(" Select the number of defensive backs to not use in man coverage.");
  const std::array<const char*, 4> deepTips{
      " No defensive backs playing deep without a coverage assignment.",
      " 1 defensive back playing deep without a coverage assignment.",
      " 2 defensive backs playing deep without a coverage assignment.",
      " 3 defensive backs playing deep without a coverage assignment."};
  // Here the index is the number of backs itself, so entry 0 is in use, unlike in the other label
  // arrays.
  for (int k = 0; k <= 3; ++k) {
    QPushButton* label = Toggle(coverageFrame, QStringLiteral("CoverDeepLabel%1").arg(k), QString::number(k),
                                deepTips[static_cast<std::size_t>(k)]);
    zoneBacks_[static_cast<std::size_t>(k)] = label;
    connect(label, &QPushButton::clicked, this, [this, k] {
      // The guard is written out because this handler needs the result of ChooseZoneBacks, which
      // the common wrapper would drop.
      if (filling_ || game_ == nullptr || pending_ != Panel::Defense) return;
      const bool changed = ChooseZoneBacks(*game_, k);
      DefenseControlChanged();
      // A choice that was not taken is answered with a beep; the lists have been filled again by
      // then in either case.
      if (!changed) QApplication::beep();
      // The first snap of a drive shows whom each back now covers.
      if (changed && game_->situation.DrivePlays == 0) OpenMatchups();
    });
  }
  auto* show = Caption(coverageFrame, "ShowCoverageLabel", "Show Coverage");
  show->setToolTip(" Show a different coverage prior to the snap. ");
  const std::array<const char*, 3> shownDepths{"Tight", "Normal", "Loose"};
  for (int k = 1; k <= 3; ++k) {
    QPushButton* label = Toggle(coverageFrame, QStringLiteral("ShowCoverLabel%1").arg(k),
                                shownDepths[static_cast<std::size_t>(k - 1)], "Show a fake coverage depth before the snap.");
    showCoverage_[static_cast<std::size_t>(k)] = label;
    connect(label, &QPushButton::clicked, this, act([k](Game& g) { ToggleShowCoverage(g, k); }));
  }

  const std::array<std::pair<const char*, const char*>, 2> blitzOptions{
      {{"Delay", "Delay Blitzers"}, {"Show", " Show a fake blitz. "}}};
  for (int k = 1; k <= 2; ++k) {
    const auto& [caption, tip] = blitzOptions[static_cast<std::size_t>(k - 1)];
    QPushButton* label = Toggle(blitzFrame, QStringLiteral("BlitzOptionLabel%1").arg(k), caption, tip);
    blitzOptions_[static_cast<std::size_t>(k)] = label;
    connect(label, &QPushButton::clicked, this, act([k](Game& g) { ToggleBlitzOption(g, k); }));
  }

  Caption(keyFrame, "DefLineLabel", "Line");
  const std::array<std::pair<const char*, const char*>, 4> lines{{
      {"In", " Anticipate an inside run. "},
      {"Out", " Anticipate an outside run. "},
      {"Left", " Shift the line to the left, anticipating a run to the right. "},
      {"Right", " Shift the line to the right, anticipating a run to the left. "},
  }};
  // The number k is the value handed to ToggleLinePlay and compared with LinePlayLabel when
  // filling, so the order of the table must stay: 1 In, 2 Out, 3 Left, 4 Right.
  for (int k = 1; k <= 4; ++k) {
    const auto& [caption, tip] = lines[static_cast<std::size_t>(k - 1)];
    QPushButton* label = Toggle(keyFrame, QStringLiteral("DefLinePlayLabel%1").arg(k), caption, tip);
    linePlays_[static_cast<std::size_t>(k)] = label;
    connect(label, &QPushButton::clicked, this, act([k](Game& g) { ToggleLinePlay(g, k); }));
  }
  Caption(keyFrame, "StyleLabel0", "Style");
  const std::array<std::pair<const char*, const char*>, 2> styles{
      {{"Aggressive", " Play aggressive defense. "}, {"Conservative", " Play conservative defense. "}}};
  for (int k = 1; k <= 2; ++k) {
    const auto& [caption, tip] = styles[static_cast<std::size_t>(k - 1)];
    QPushButton* label = Toggle(keyFrame, QStringLiteral("StyleLabel%1").arg(k), caption, tip);
    styles_[static_cast<std::size_t>(k)] = label;
    connect(label, &QPushButton::clicked, this, act([k](Game& g) { ToggleStyle(g, k); }));
  }
  Caption(keyFrame, "DEOLBSwapLabel", "Swap");
  // Makes a plain button and not a toggle, so it shows no state of its own. The function pointer
  // is copied into the handler; the local references are used only while building.
  const auto swap = [&](const char* name, const char* caption, const char* tip, void (*change)(Game&)) {
    auto* button = new QPushButton(caption, keyFrame);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setToolTip(tip);
    connect(button, &QPushButton::clicked, this, act([change](Game& g) { change(g); }));
  };
  swap("SwapDElabel", "DE's", " Swap Defensive Ends. ", &SwapDefensiveEnds);
  swap("SwapOLBlabel", "OLB's", " Swap Outside Linebackers. ", &SwapOutsideLinebackers);
  swap("SwapCommand", "CB's", "Swap coverage assignments for the top two cornerbacks.", &ToggleCornerbackSwap);
  Caption(keyFrame, "RunSupportLabel", "Run Support");
  // Starts without a caption; FillDefenseControls sets it from RunSupportCaption.
  runSupport_ = Toggle(keyFrame, "RunSupportCheck", QString(), " Bring safety close to the line for extra run support. ");
  connect(runSupport_, &QPushButton::clicked, this, act([](Game& g) { ToggleRunSupport(g); }));
  // Takes the place of the button whenever run support is not offered; FillDefenseControls shows
  // just one of the two.
  runSupportNotAvailable_ = Caption(keyFrame, "RunSupportNotAvailableLabel", "N/A");
  runSupportNotAvailable_->setToolTip(" Run Support Option Is Not Available ");
  Caption(keyFrame, "QbSpyLabel", "QB Spy");
  spyList_ = new QComboBox(keyFrame);
  spyList_->setObjectName("QBspyList");
  spyList_->setToolTip("Select  A Player To Watch For Quarterback Runs");
  // QComboBox sends activated only when the user picks an entry, so clearing and refilling the
  // list does not choose a spy.
  connect(spyList_, &QComboBox::activated, this, [this](int entry) {
    if (filling_ || game_ == nullptr || pending_ != Panel::Defense) return;
    ChooseSpy(*game_, entry);
    DefenseControlChanged();
  });

  // The match-up panel opens over the field, above the panels.
  matchups_ = new QFrame(this);
  matchups_->setObjectName("MatchupPicture");
  matchups_->setFrameShape(QFrame::StyledPanel);
  // A child widget lets its parent show through by default, and this one lies over other parts of
  // the window.
  matchups_->setAutoFillBackground(true);
  auto* grid = new QGridLayout(matchups_);
  grid->setContentsMargins(6, 4, 6, 4);
  grid->setSpacing(3);
  grid->addWidget(new QLabel("Man Coverage Match-Ups Preferences", matchups_), 0, 0, 1, 3);
  // Grid rows follow the slot numbers: the title is row 0, slots 1 to 5 take rows 1 to 5, and the
  // free safety, zone backs, rotation and buttons follow in rows 6 to 9.
  for (int slot = 1; slot <= 5; ++slot) {
    auto* prefs = new QComboBox(matchups_);
    prefs->setObjectName(QStringLiteral("CoverPrefList%1").arg(slot));
    // The position in this list is the preference: picking "vs S" passes 1 to
    // ChooseCoverPreference, and CoverPreferenceEntry gives the position back when filling.
    // Reordering the entries would change what a pick means.
    prefs->addItems({"vs CB", "vs S", "vs LB"});
    coverPrefs_[static_cast<std::size_t>(slot)] = prefs;
    connect(prefs, &QComboBox::activated, this, [this, slot](int entry) {
      if (filling_ || game_ == nullptr || pending_ != Panel::Defense) return;
      ChooseCoverPreference(*game_, slot, entry);
      DefenseControlChanged();
    });
    auto* line = new QLabel(matchups_);
    line->setObjectName(QStringLiteral("MatchUpLabel%1").arg(slot));
    // A fixed-width font keeps the characters of the five lines under one another.
    line->setFont(QFont("Courier New"));
    matchUpLabels_[static_cast<std::size_t>(slot)] = line;
    grid->addWidget(prefs, slot, 0);
    grid->addWidget(line, slot, 1, 1, 2);
  }
  freeSafetyLabel_ = Caption(matchups_, "FreeSafetyLabel", "Free Safety:");
  freeSafety_ = new QComboBox(matchups_);
  freeSafety_->setObjectName("FreeSafetySlotList");
  connect(freeSafety_, &QComboBox::activated, this, [this](int entry) {
    if (filling_ || game_ == nullptr || pending_ != Panel::Defense) return;
    ChooseFreeSafety(*game_, entry);
    DefenseControlChanged();
  });
  grid->addWidget(freeSafetyLabel_, 6, 0);
  grid->addWidget(freeSafety_, 6, 1, 1, 2);
  zoneDbLabel_ = Caption(matchups_, "ZoneDbLabel", "Zone DB(s):");
  grid->addWidget(zoneDbLabel_, 7, 0, 1, 3);
  rotateCoverage_ = new QCheckBox("Rotate Coverage When Blitzing", matchups_);
  rotateCoverage_->setObjectName("RotateCoverageCheck");
  // The new state is passed on as a value and not toggled. Filling uses setChecked, which does not
  // send clicked, so it cannot come back here.
  connect(rotateCoverage_, &QCheckBox::clicked, this, [this](bool checked) {
    if (filling_ || game_ == nullptr || pending_ != Panel::Defense) return;
    SetRotateCoverage(*game_, checked);
    DefenseControlChanged();
  });
  grid->addWidget(rotateCoverage_, 8, 0, 1, 3);
  auto* reset = new QPushButton("Reset", matchups_);
  reset->setObjectName("ResetCoverCommand");
  reset->setAutoDefault(false);
  connect(reset, &QPushButton::clicked, this, act([](Game& g) { ResetCoverage(g); }));
  auto* hide = new QPushButton("Hide", matchups_);
  hide->setObjectName("HideMatchupsCommand");
  hide->setAutoDefault(false);
  // Hiding changes nothing in the call, so it needs no guard and no refill.
  connect(hide, &QPushButton::clicked, matchups_, &QWidget::hide);
  grid->addWidget(reset, 9, 1);
  grid->addWidget(hide, 9, 2);
  // Without this the panel would appear together with the window, before it has been filled.
  matchups_->hide();
}

// Sets the controls from the call and the rules around it, without changing the game. In each
// group the button whose number matches is checked; a value that matches none, such as a spread
// that is neither "IN" nor "OUT", leaves the whole group up.
void GameScreenWindow::FillDefenseControls(const Game& game) {
  const auto& d = game.defense;
  for (int k = 1; k <= 2; ++k)
    spreadLabels_[static_cast<std::size_t>(k)]->setChecked(d.CoverageSpread == (k == 1 ? "IN" : "OUT"));
  const std::string mismatch = DefensiveMismatchText(game);
  // The warning needs three things: a mismatch text, an environment to read the rules from, and
  // the rule switched on.
  const bool warn = !mismatch.empty() && env_ != nullptr && env_->rules.DefensiveMismatchWarning != 0;
  if (warn) {
    QString tip = DefenseControlsPanelText(" " + mismatch + " ");
    // Carriage returns in the text become line feeds, which Qt shows as line breaks.
    tip.replace('\r', '\n');
    misMatch_->setToolTip(tip);
  }
  // An old text may stay in the tool tip when there is no warning, but the hidden button cannot
  // bring it up.
  misMatch_->setVisible(warn);
  for (int k = 1; k <= 3; ++k) showCoverage_[static_cast<std::size_t>(k)]->setChecked(d.ShowCoverageOption == k);
  const ZoneBacks zone = ZoneBacksOf(game);
  zoneBackLabel_->setVisible(zone.shown);
  for (int k = 0; k <= 3; ++k) {
    QPushButton* label = zoneBacks_[static_cast<std::size_t>(k)];
    // "0" stays on offer whenever the row is shown, whatever the limit. With a limit of 2 the
    // buttons 0, 1 and 2 are visible and 3 is hidden.
    label->setVisible(zone.shown && (k == 0 || k <= zone.limit));
    label->setChecked(k == zone.choice);
  }
  for (int k = 1; k <= 4; ++k) linePlays_[static_cast<std::size_t>(k)]->setChecked(LinePlayLabel(game) == k);
  for (int k = 1; k <= 2; ++k) styles_[static_cast<std::size_t>(k)]->setChecked(StyleLabel(game) == k);
  for (int k = 1; k <= 2; ++k) blitzOptions_[static_cast<std::size_t>(k)]->setChecked(d.BlitzOption == k);
  const bool support = RunSupportOffered(game);
  runSupport_->setVisible(support);
  runSupport_->setText(DefenseControlsPanelText(RunSupportCaption(game)));
  // Both conditions count: a call that still holds run support shows no check once the option is
  // not offered.
  runSupport_->setChecked(support && d.RunSupport == 1);
  runSupportNotAvailable_->setVisible(!support);
  // The list is rebuilt because the rows depend on the game. ChooseSpy receives the position of a
  // row, so the entries must be added in the order SpyRows gives them.
  spyList_->clear();
  for (const SpyRow& row : SpyRows(game)) spyList_->addItem(DefenseControlsPanelText(row.text));
  spyList_->setCurrentIndex(SpyEntry(game));
  if (matchups_->isVisible()) FillMatchups(game);
}

// Fills, sizes and places the panel before showing it. The order matters: the texts decide the
// size, and the position is worked out from the size.
void GameScreenWindow::OpenMatchups() {
  if (game_ == nullptr || pending_ != Panel::Defense) return;
  FillMatchups(*game_);
  matchups_->adjustSize();
  // Centred over the panels, its bottom a little above them, inside the
  // window.
  const QRect panel = defense_->geometry();
  // 100 twips at 15 to the pixel are 6.67, rounded to a gap of 7 pixels.
  const int gap = static_cast<int>(std::lround(100 / kDefenseControlsPanelTwipsPerPixel));
  // For example, a centre at 500 and a width of 400 give 300, but a window 600 wide allows at most
  // 200. The inner max keeps the upper bound from going below 0, which std::clamp does not permit,
  // when the window is narrower than the panel.
  const int x = std::clamp(panel.center().x() - matchups_->width() / 2, 0, std::max(0, width() - matchups_->width()));
  // With the panels' top at 300 and a height of 250 this gives 43; with the top at 200 it would be
  // -57 and becomes 0, so the panel then covers part of them.
  const int y = std::clamp(panel.top() - gap - matchups_->height(), 0, std::max(0, height() - matchups_->height()));
  matchups_->move(x, y);
  matchups_->show();
  // Brings the panel to the front of its sibling widgets, which could otherwise cover it.
  matchups_->raise();
}

void GameScreenWindow::FillMatchups(const Game& game) {
  // The old value is put back at the end and not simply cleared, so a caller that is itself
  // filling keeps its handlers silent after this returns.
  const bool wasFilling = filling_;
  filling_ = true;
  const auto lines = MatchUpLines(game);
  // Both the lines and the widgets are read by slot number from 1; entry 0 is not shown.
  for (int slot = 1; slot <= 5; ++slot) {
    coverPrefs_[static_cast<std::size_t>(slot)]->setCurrentIndex(CoverPreferenceEntry(game, slot));
    matchUpLabels_[static_cast<std::size_t>(slot)]->setText(
        DefenseControlsPanelText(lines[static_cast<std::size_t>(slot)]));
  }
  // The free safety and the zone backs are shown in man coverage only. Their contents are filled
  // in either case, so they are current when they appear.
  const bool man = game.defense.CoverageKind == "MAN";
  freeSafetyLabel_->setVisible(man);
  freeSafety_->setVisible(man);
  zoneDbLabel_->setVisible(man);
  freeSafety_->clear();
  for (const std::string& row : FreeSafetyRows(game)) freeSafety_->addItem(DefenseControlsPanelText(row));
  // Must follow the refill, since clear() drops the current entry along with the rows.
  freeSafety_->setCurrentIndex(FreeSafetyEntry(game));
  zoneDbLabel_->setText(DefenseControlsPanelText(ZoneBacksText(game)));
  rotateCoverage_->setChecked(RotateCoverage(game));
  filling_ = wasFilling;
}

}  // namespace fb
