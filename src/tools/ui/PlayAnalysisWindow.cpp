#include "tools/ui/PlayAnalysisWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include "engine/Game.h"
#include "platform/ui/FixedPitchFont.h"
#include "reports/output/ReportOutput.h"
#include "rosterscreen/RosterScreen.h"
#include "rosterscreen/ui/RosterForm.h"
#include "store/FormationLineups.h"
#include "team/TeamLoad.h"

namespace fb {

namespace {

const char* const kBoardQuarterRows[] = {"1st", "2nd", "3rd", "4th", "5th"};
const char* const kBoardDownRows[] = {"1st", "2nd", "3rd", "4th"};

// The board is drawn for a screen of this shape: its width over its height.
constexpr double kBoardWindowAspect = 1.63;

QString BoardText(const std::string& text) { return QString::fromStdString(text); }

// A stored colour value keeps red in its lowest byte.
QString BoardCss(std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  return QStringLiteral("rgb(%1, %2, %3)").arg(v & 0xFF).arg((v >> 8) & 0xFF).arg((v >> 16) & 0xFF);
}

struct BoardColors {
  QString back = QStringLiteral("rgb(0, 0, 128)");
  QString text = QStringLiteral("rgb(255, 255, 255)");
};

BoardColors BoardColorsOf(const PlaySide& side) {
  BoardColors colors;
  if (side.teamNumber == 0) return colors;
  colors.back = BoardCss(side.misc.primaryColor);
  colors.text = BoardCss(side.misc.secondaryColor);
  return colors;
}

// The look of a toggle label: plain grey, set in the side's colours and
// bold, or, for the carrier and call labels, the colours swapped.
QString BoardPlainLook() {
  return QStringLiteral(
      "QPushButton { background: rgb(192, 192, 192); color: black; font-weight: normal; "
      "border: 1px solid gray; padding: 1px 4px; } QPushButton:focus { border: 1px dotted black; }");
}
QString BoardSetLook(const BoardColors& c) {
  return QStringLiteral(
             "QPushButton { background: %1; color: %2; font-weight: bold; border: 1px solid gray; "
             "padding: 1px 4px; } QPushButton:focus { border: 1px dotted black; }")
      .arg(c.back, c.text);
}
QString BoardSwappedLook(const BoardColors& c) { return BoardSetLook(BoardColors{c.text, c.back}); }

QPushButton* BoardToggle(QWidget* parent, const QString& name, const QString& caption, const QString& tip = {}) {
  auto* label = new QPushButton(caption, parent);
  label->setObjectName(name);
  label->setAutoDefault(false);
  label->setFlat(true);
  // Toggle labels take the keyboard focus, so the board works without a mouse.
  label->setFocusPolicy(Qt::StrongFocus);
  label->setStyleSheet(BoardPlainLook());
  if (!tip.isEmpty()) label->setToolTip(tip);
  return label;
}

QComboBox* BoardCombo(QWidget* parent, const char* name, const std::vector<std::string>& rows) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  for (const std::string& row : rows) box->addItem(BoardText(row));
  return box;
}

QListWidget* BoardList(QWidget* parent, const char* name) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  return list;
}

void BoardRefill(QListWidget* list, const std::vector<std::string>& rows, int current) {
  list->clear();
  for (const std::string& row : rows) list->addItem(BoardText(row));
  if (current >= 0 && current < list->count()) list->setCurrentRow(current);
}

}  // namespace

PlayAnalysisWindow::PlayAnalysisWindow(ProgramState& program, League& league, Prompt& prompt, ReportContext reports,
                                       QWidget* parent)
    : QDialog(parent),
      program_(program),
      prompt_(prompt),
      reports_(reports),
      board_(std::make_unique<AnalysisBoard>(program, league, prompt)) {
  setObjectName("FbGameBoard2013");
  setWindowTitle("Tolvane Play Analysis");
  if (parent != nullptr) setWindowIcon(parent->windowIcon());
  Build();
  // At most 80 % of the screen's width, in the board's own shape.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    int width = static_cast<int>(area.width() * 0.8);
    int height = static_cast<int>(width / kBoardWindowAspect);
    if (height > area.height() * 0.85) {
      height = static_cast<int>(area.height() * 0.85);
      width = static_cast<int>(height * kBoardWindowAspect);
    }
    resize(std::max(width, 1000), std::max(height, 620));
  }
}

PlayAnalysisWindow::~PlayAnalysisWindow() = default;

void PlayAnalysisWindow::Build() {
  auto* top = new QHBoxLayout(this);
  auto* left = new QVBoxLayout();
  auto* teams = new QGroupBox("Teams", this);
  auto* teamGrid = new QGridLayout(teams);
  teamGrid->addWidget(new QLabel("Offense", teams), 0, 0);
  teamGrid->addWidget(new QLabel("Defense", teams), 0, 1);
  offenseTeams_ = BoardList(teams, "TeamListOffense");
  defenseTeams_ = BoardList(teams, "TeamListDefense");
  teamGrid->addWidget(offenseTeams_, 1, 0);
  teamGrid->addWidget(defenseTeams_, 1, 1);
  left->addWidget(teams, 2);
  left->addWidget(BuildSituation());
  auto* exit = new QPushButton("Exit", this);
  exit->setObjectName("ExitCommand");
  exit->setAutoDefault(false);
  left->addWidget(exit);
  top->addLayout(left, 2);

  auto* middle = new QVBoxLayout();
  middle->addWidget(BuildOffense());
  middle->addWidget(BuildLists(), 1);
  top->addLayout(middle, 5);
  top->addWidget(BuildDefense(), 3);

  connect(offenseTeams_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (filling_ || row < 0) return;
    board_->ChooseOffenseTeam(row);
    Fill();
  });
  connect(defenseTeams_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (filling_ || row < 0) return;
    board_->ChooseDefenseTeam(row);
    Fill();
  });
  connect(exit, &QPushButton::clicked, this, [this] { QDialog::done(QDialog::Accepted); });
}

QWidget* PlayAnalysisWindow::BuildSituation() {
  auto* box = new QGroupBox("Game Time", this);
  box->setObjectName("GameTimeLabel");
  auto* grid = new QGridLayout(box);
  const auto add = [&](int row, int column, const char* caption, QWidget* control) {
    grid->addWidget(new QLabel(caption, box), row, column);
    grid->addWidget(control, row, column + 1);
  };
  quarter_ = BoardCombo(box, "QuarterList", {std::begin(kBoardQuarterRows), std::end(kBoardQuarterRows)});
  clock_ = BoardCombo(box, "ClockTicksList", BoardClockRows());
  down_ = BoardCombo(box, "DownList", {std::begin(kBoardDownRows), std::end(kBoardDownRows)});
  toGo_ = BoardCombo(box, "ToGoList", BoardToGoRows());
  std::vector<std::string> goal;
  for (int yards = 1; yards <= 99; ++yards) goal.push_back(std::to_string(yards));
  toGoal_ = BoardCombo(box, "YardsToGoalList", goal);
  temperature_ = BoardCombo(box, "GameTempList", BoardTemperatureRows());
  precipitation_ = BoardCombo(box, "PrecipList", BoardPrecipitationRows());
  wind_ = BoardCombo(box, "WindList", BoardWindRows());
  qbUsage_ = BoardCombo(box, "QBUsageList", BoardUsageRows());
  usage_ = BoardCombo(box, "UsageList", BoardUsageRows());
  add(0, 0, "Quarter", quarter_);
  add(0, 2, "Clock", clock_);
  add(1, 0, "Down", down_);
  add(1, 2, "To Go", toGo_);
  add(2, 0, "To Goal", toGoal_);
  add(2, 2, "Temp", temperature_);
  add(3, 0, "Precip", precipitation_);
  add(3, 2, "Wind", wind_);
  add(4, 0, "QB Usage", qbUsage_);
  add(4, 2, "RB/WR Usage", usage_);
  home_ = new QCheckBox("Offense @ Home", box);
  home_->setObjectName("HomeTeamCheck");
  grid->addWidget(home_, 5, 0, 1, 2);
  auto* pace = new QGroupBox("Clock (20-25)", box);
  auto* paceRow = new QHBoxLayout(pace);
  slow_ = new QCheckBox("Slow 30-35", pace);
  slow_->setObjectName("SlowCheck");
  hurry_ = new QCheckBox("Hurry 10-15", pace);
  hurry_->setObjectName("HurryCheck");
  paceRow->addWidget(slow_);
  paceRow->addWidget(hurry_);
  grid->addWidget(pace, 5, 2, 1, 2);
  testCount_ = BoardCombo(box, "TestList", BoardTestCountRows());
  testCount_->setEditable(true);
  testCount_->setCurrentIndex(3);
  add(6, 0, "Test", testCount_);
  auto* hint = new QLabel("Double-click to test a play.", box);
  hint->setObjectName("Label25");
  grid->addWidget(hint, 6, 2, 1, 2);

  for (QComboBox* combo :
       {quarter_, clock_, down_, toGo_, toGoal_, temperature_, precipitation_, wind_, qbUsage_, usage_}) {
    connect(combo, &QComboBox::activated, this, [this] { SituationChanged(); });
  }
  for (QCheckBox* check : {home_, slow_, hurry_})
    connect(check, &QCheckBox::clicked, this, [this] { SituationChanged(); });
  return box;
}

QWidget* PlayAnalysisWindow::BuildOffense() {
  auto* frame = new QGroupBox("Offense", this);
  frame->setObjectName("OffenseFrame");
  auto* row = new QHBoxLayout(frame);
  offensePlatoons_ = BoardList(frame, "OffensePlatoonList");
  alignments_ = BoardList(frame, "SpecialFormationsList");
  for (const std::string& caption : BoardAlignmentRows()) alignments_->addItem(BoardText(caption));
  row->addWidget(offensePlatoons_, 2);
  row->addWidget(alignments_, 2);

  auto* playerColumn = new QVBoxLayout();
  for (int slot = 1; slot <= 6; ++slot) {
    QPushButton* label = BoardToggle(frame, QStringLiteral("PlayerLabel%1").arg(slot), {});
    players_[static_cast<std::size_t>(slot)] = label;
    playerColumn->addWidget(label);
    connect(label, &QPushButton::clicked, this, [this, slot] {
      if (filling_) return;
      tabs_->setCurrentIndex(board_->ChooseCarrier(slot) ? 0 : 1);
      Fill();
    });
  }
  auto* backGrid = new QGridLayout();
  for (int k = 1; k <= 4; ++k) {
    const bool tightEnd = k > 2;
    const int index = tightEnd ? k - 2 : k;
    auto* name = new QLabel(frame);
    name->setObjectName(tightEnd ? QStringLiteral("TightEndLabel%1").arg(index)
                                 : QStringLiteral("RbLabel%1").arg(index));
    QPushButton* wide = BoardToggle(
        frame, tightEnd ? QStringLiteral("TeWideCheck%1").arg(index) : QStringLiteral("RbWideCheck%1").arg(index), "W",
        tightEnd ? " Click to move the tight end outside or inside. "
                 : " Click to move the running back outside or to the backfield. ");
    QPushButton* block = BoardToggle(frame, QStringLiteral("ExtraPassBlockerLabel%1").arg(k), "BK",
                                     " Hold this player in to provide extra pass blocking. ");
    backNames_[static_cast<std::size_t>(k)] = name;
    wideLabels_[static_cast<std::size_t>(k)] = wide;
    blockers_[static_cast<std::size_t>(k)] = block;
    backGrid->addWidget(name, k - 1, 0);
    backGrid->addWidget(wide, k - 1, 1);
    backGrid->addWidget(block, k - 1, 2);
    connect(wide, &QPushButton::clicked, this, [this, tightEnd, index] {
      if (filling_) return;
      board_->ToggleWide(tightEnd, index);
      Fill();
    });
    connect(block, &QPushButton::clicked, this, [this, k] {
      if (filling_) return;
      board_->ToggleExtraBlocker(k);
      Fill();
    });
  }
  playerColumn->addLayout(backGrid);
  row->addLayout(playerColumn, 2);

  auto* optionGrid = new QGridLayout();
  for (int k = 1; k <= kBoardOptionCount; ++k) {
    const auto option = static_cast<BoardOption>(k);
    QPushButton* label =
        BoardToggle(frame, QStringLiteral("OffOption%1").arg(k), {}, BoardText(BoardOptionTooltip(option)));
    options_[static_cast<std::size_t>(k)] = label;
    optionGrid->addWidget(label, (k - 1) / 2, (k - 1) % 2);
    connect(label, &QPushButton::clicked, this, [this, option] {
      if (filling_) return;
      Tell(board_->ToggleOption(option));
      Fill();
    });
  }
  row->addLayout(optionGrid, 3);

  auto* coverColumn = new QVBoxLayout();
  coverColumn->addWidget(new QLabel("Coverage Matchups", frame));
  coverList_ = BoardList(frame, "CoverList");
  coverList_->setFont(FixedPitchFont());
  coverColumn->addWidget(coverList_);
  row->addLayout(coverColumn, 4);

  connect(offensePlatoons_, &QListWidget::currentRowChanged, this, [this](int r) {
    if (filling_ || r < 0) return;
    board_->ChooseOffenseFormation(r);
    Fill();
  });
  connect(alignments_, &QListWidget::currentRowChanged, this, [this](int r) {
    if (filling_ || r < 0) return;
    Tell(board_->ChooseAlignment(r));
    Fill();
  });
  return frame;
}

QWidget* PlayAnalysisWindow::BuildDefense() {
  auto* frame = new QGroupBox("Defense", this);
  frame->setObjectName("DefenseFrame");
  auto* column = new QVBoxLayout(frame);
  defensePlatoons_ = BoardList(frame, "DefensePlatoonList");
  column->addWidget(defensePlatoons_, 3);
  auto* callGrid = new QGridLayout();
  for (int k = 0; k < kBoardCallCount; ++k) {
    QPushButton* label = BoardToggle(frame, QStringLiteral("DefLabel%1").arg(k), BoardText(BoardCallCaption(k)));
    calls_[static_cast<std::size_t>(k)] = label;
    callGrid->addWidget(label, k / 3, k % 3);
    connect(label, &QPushButton::clicked, this, [this, k] {
      if (filling_) return;
      Tell(board_->ChooseCall(k));
      Fill();
    });
  }
  column->addLayout(callGrid);
  auto* coverageBox = new QGroupBox("Coverage", frame);
  auto* coverageRow = new QVBoxLayout(coverageBox);
  coverage_ = BoardList(coverageBox, "CoverageList");
  for (const std::string& caption : BoardCoverageRows()) coverage_->addItem(BoardText(caption));
  coverageRow->addWidget(coverage_);
  column->addWidget(coverageBox, 2);
  auto* blitzBox = new QGroupBox("Blitzers", frame);
  auto* blitzRow = new QVBoxLayout(blitzBox);
  blitz_ = BoardList(blitzBox, "BlitzList");
  blitz_->setSelectionMode(QAbstractItemView::MultiSelection);
  blitz_->setFont(FixedPitchFont());
  blitzRow->addWidget(blitz_);
  column->addWidget(blitzBox, 3);
  column->addWidget(BuildDefenceToggles(frame));
  auto* keyBox = new QGroupBox("Keyed", frame);
  keyBox->setToolTip(" Key A Runner ");
  auto* keyRow = new QVBoxLayout(keyBox);
  key_ = BoardList(keyBox, "KeyList");
  keyRow->addWidget(key_);
  auto* doubledBox = new QGroupBox("Doubled", frame);
  doubledBox->setToolTip(" Double Cover One Or More Receivers ");
  auto* doubledRow = new QVBoxLayout(doubledBox);
  doubled_ = BoardList(doubledBox, "DoubleList");
  doubled_->setSelectionMode(QAbstractItemView::MultiSelection);
  doubledRow->addWidget(doubled_);
  auto* spyBox = new QGroupBox("QB Spy", frame);
  auto* spyRow = new QVBoxLayout(spyBox);
  spy_ = BoardList(spyBox, "QBspyList");
  spy_->setToolTip("Select  A Player To Watch For Quarterback Runs");
  spyRow->addWidget(spy_);
  auto* lists = new QHBoxLayout();
  lists->addWidget(keyBox);
  lists->addWidget(doubledBox);
  lists->addWidget(spyBox);
  column->addLayout(lists, 2);
  column->addWidget(BuildMatchups(frame));
  connect(doubled_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (filling_ || item == nullptr) return;
    board_->ChooseDoubled(doubled_->row(item), item->isSelected());
    Fill();
  });
  connect(spy_, &QListWidget::currentRowChanged, this, [this](int r) {
    if (filling_ || r < 0) return;
    board_->ChooseSpy(r);
    Fill();
  });

  connect(defensePlatoons_, &QListWidget::currentRowChanged, this, [this](int r) {
    if (filling_ || r < 0) return;
    board_->ChooseDefenseFormation(r);
    Fill();
  });
  connect(coverage_, &QListWidget::currentRowChanged, this, [this](int r) {
    if (filling_ || r < 0) return;
    board_->ChooseCoverage(r);
    Fill();
  });
  connect(blitz_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (filling_ || item == nullptr) return;
    board_->ToggleBlitz(blitz_->row(item));
    Fill();
  });
  connect(key_, &QListWidget::currentRowChanged, this, [this](int r) {
    if (filling_ || r < 0) return;
    board_->ChooseKey(r);
    Fill();
  });
  return frame;
}

QWidget* PlayAnalysisWindow::BuildLists() {
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("SSTab1");
  const QFont fixed = FixedPitchFont();
  const auto page = [&](const char* tab, const char* headerName, const char* header, const char* listName,
                        QLabel*& headerLabel, QListWidget*& list) {
    auto* widget = new QWidget(tabs_);
    auto* column = new QVBoxLayout(widget);
    headerLabel = new QLabel(header, widget);
    headerLabel->setObjectName(headerName);
    headerLabel->setFont(fixed);
    list = BoardList(widget, listName);
    list->setFont(fixed);
    column->addWidget(headerLabel);
    column->addWidget(list, 1);
    tabs_->addTab(widget, tab);
  };
  page("Runs", "Label14", AnalysisBoard::RunHeader(), "RunList", runHeader_, runList_);
  page("Passes", "Label16", AnalysisBoard::PassHeader(), "PassList", passHeader_, passList_);
  connect(runList_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { TestRow(false, runList_->row(item)); });
  connect(passList_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { TestRow(true, passList_->row(item)); });
  return tabs_;
}

QWidget* PlayAnalysisWindow::BuildDefenceToggles(QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  struct Entry {
    const char* group;
    const char* name;
    const char* caption;
    const char* tip;
  };
  // Kinds: 1 line play, 2 style, 3 spread, 4 show coverage, 5 blitz option.
  const std::array<std::vector<Entry>, 5> kinds{{
      {{"Line", "DefLinePlayLabel1", "In", " Anticipate an inside run. "},
       {"", "DefLinePlayLabel2", "Out", " Anticipate an outside run. "},
       {"", "DefLinePlayLabel3", "Left", " Shift the line to the left, anticipating a run to the right. "},
       {"", "DefLinePlayLabel4", "Right", " Shift the line to the right, anticipating a run to the left. "}},
      {{"Style", "StyleLabel1", "Aggressive", " Play aggressive defense. "},
       {"", "StyleLabel2", "Conservative", " Play conservative defense. "}},
      {{"Spread", "CoverSpreadLabel1", "In", " Defend against inside pass routes. "},
       {"", "CoverSpreadLabel2", "Out", "Defend against outside pass routes."}},
      {{"Show Coverage", "ShowCoverLabel1", "Tight", "Show a fake coverage depth before the snap."},
       {"", "ShowCoverLabel2", "Normal", "Show a fake coverage depth before the snap."},
       {"", "ShowCoverLabel3", "Loose", "Show a fake coverage depth before the snap."}},
      {{"Blitz", "BlitzOptionLabel1", "Delay", "Delay Blitzers"},
       {"", "BlitzOptionLabel2", "Show", " Show a fake blitz. "}},
  }};
  for (int kind = 1; kind <= 5; ++kind) {
    const auto& entries = kinds[static_cast<std::size_t>(kind - 1)];
    auto* caption = new QLabel(entries.front().group, box);
    if (kind == 4) caption->setToolTip(" Show a different coverage prior to the snap. ");
    grid->addWidget(caption, kind - 1, 0);
    for (int number = 1; number <= static_cast<int>(entries.size()); ++number) {
      const Entry& e = entries[static_cast<std::size_t>(number - 1)];
      QPushButton* label = BoardToggle(box, e.name, e.caption, e.tip);
      grid->addWidget(label, kind - 1, number);
      defenceToggles_.push_back({label, kind, number});
      connect(label, &QPushButton::clicked, this, [this, kind, number] {
        if (filling_) return;
        switch (kind) {
          case 1:
            board_->ToggleLinePlay(number);
            break;
          case 2:
            board_->ToggleStyle(number);
            break;
          case 3:
            board_->ToggleSpread(number);
            break;
          case 4:
            board_->ToggleShowCoverage(number);
            break;
          default:
            board_->ToggleBlitzOption(number);
            break;
        }
        Fill();
      });
    }
  }
  auto* zone = new QLabel("Zone DB", box);
  zone->setObjectName("CoverLabel");
  zone->setToolTip(" Select the number of defensive backs to not use in man coverage.");
  grid->addWidget(zone, 5, 0);
  const std::array<const char*, 4> zoneTips{" No defensive backs playing deep without a coverage assignment.",
                                            " 1 defensive back playing deep without a coverage assignment.",
                                            " 2 defensive backs playing deep without a coverage assignment.",
                                            " 3 defensive backs playing deep without a coverage assignment."};
  for (int n = 0; n <= 3; ++n) {
    QPushButton* label = BoardToggle(box, QStringLiteral("CoverDeepLabel%1").arg(n), QString::number(n),
                                     zoneTips[static_cast<std::size_t>(n)]);
    zoneBacks_[static_cast<std::size_t>(n)] = label;
    grid->addWidget(label, 5, n + 1);
    connect(label, &QPushButton::clicked, this, [this, n] {
      if (filling_) return;
      if (!board_->ChooseZoneBacks(n)) QApplication::beep();
      Fill();
    });
  }
  grid->addWidget(new QLabel("Run Support", box), 6, 0);
  runSupport_ =
      BoardToggle(box, "RunSupportCheck", "Run___Support", " Bring safety close to the line for extra run support. ");
  grid->addWidget(runSupport_, 6, 1, 1, 2);
  swap_ = BoardToggle(box, "SwapCommand", "Swap", "Swap coverage assignments for the top two cornerbacks.");
  grid->addWidget(swap_, 6, 3);
  auto* match = BoardToggle(box, "MatchCommandLabel", "Match", "Edit man-to man coverage match-ups.");
  grid->addWidget(match, 6, 4);
  connect(runSupport_, &QPushButton::clicked, this, [this] {
    if (filling_) return;
    board_->ToggleRunSupport();
    Fill();
  });
  connect(swap_, &QPushButton::clicked, this, [this] {
    if (filling_) return;
    board_->ToggleSwap();
    Fill();
  });
  connect(match, &QPushButton::clicked, this, [this] {
    if (filling_) return;
    matchups_->show();
    Fill();
  });
  return box;
}

QWidget* PlayAnalysisWindow::BuildMatchups(QWidget* parent) {
  auto* panel = new QGroupBox("Man Coverage Match-Ups Preferences", parent);
  panel->setObjectName("MatchupPicture");
  auto* grid = new QGridLayout(panel);
  for (int slot = 1; slot <= 5; ++slot) {
    auto* line = new QLabel(panel);
    line->setObjectName(QStringLiteral("MatchUpLabel%1").arg(slot));
    auto* preference = new QComboBox(panel);
    preference->setObjectName(QStringLiteral("CoverPrefList%1").arg(slot));
    preference->addItems({"vs CB", "vs S", "vs LB"});
    matchupLines_[static_cast<std::size_t>(slot)] = line;
    coverPreferences_[static_cast<std::size_t>(slot)] = preference;
    grid->addWidget(line, slot - 1, 0);
    grid->addWidget(preference, slot - 1, 1);
    connect(preference, &QComboBox::activated, this, [this, slot](int entry) {
      if (filling_) return;
      board_->ChooseCoverPreference(slot, entry);
      Fill();
    });
  }
  zoneBackNames_ = new QLabel(panel);
  zoneBackNames_->setObjectName("ZoneDbLabel");
  grid->addWidget(zoneBackNames_, 5, 0, 1, 2);
  auto* reset = new QPushButton("Reset", panel);
  reset->setObjectName("ResetCoverCommand");
  reset->setAutoDefault(false);
  auto* hide = new QPushButton("Hide", panel);
  hide->setObjectName("HideMatchupsCommand");
  hide->setAutoDefault(false);
  grid->addWidget(reset, 6, 0);
  grid->addWidget(hide, 6, 1);
  connect(reset, &QPushButton::clicked, this, [this] {
    board_->ResetCover();
    Fill();
  });
  connect(hide, &QPushButton::clicked, panel, &QWidget::hide);
  panel->hide();
  matchups_ = panel;
  return panel;
}

void PlayAnalysisWindow::FillDefenceToggles() {
  const BoardColors defence = BoardColorsOf(board_->BoardGame().Side(kBoardDefenseSide));
  for (const DefenceToggle& t : defenceToggles_) {
    int set = 0;
    switch (t.kind) {
      case 1:
        set = board_->LinePlayLabel();
        break;
      case 2:
        set = board_->StyleLabel();
        break;
      case 3:
        set = board_->SpreadLabel();
        break;
      case 4:
        set = board_->ShowCoverageLabel();
        break;
      default:
        set = board_->BlitzOptionLabel();
        break;
    }
    t.label->setStyleSheet(set == t.number ? BoardSetLook(defence) : BoardPlainLook());
  }
  const bool shown = board_->ZoneBacksShown();
  for (int n = 0; n <= 3; ++n) {
    QPushButton* label = zoneBacks_[static_cast<std::size_t>(n)];
    label->setVisible(shown && n <= board_->ZoneBacksLimit());
    label->setStyleSheet(n == board_->ZoneBacksChosen() ? BoardSetLook(defence) : BoardPlainLook());
  }
  runSupport_->setVisible(board_->RunSupportOffered());
  runSupport_->setText(BoardText(board_->RunSupportCaption()));
  runSupport_->setStyleSheet(board_->RunSupportOn() ? BoardSetLook(defence) : BoardPlainLook());
  // "Swap" in the team's colours, not bold, while it is in force.
  swap_->setStyleSheet(board_->Swapped() ? BoardSetLook(defence).replace("bold", "normal") : BoardPlainLook());

  BoardRefill(doubled_, board_->DoubledRows(), -1);
  const auto doubled = board_->DoubledChosen();
  bool any = false;
  for (int row = 1; row < doubled_->count() && row < 6; ++row) {
    doubled_->item(row)->setSelected(doubled[static_cast<std::size_t>(row)]);
    any = any || doubled[static_cast<std::size_t>(row)];
  }
  if (doubled_->count() > 0) doubled_->item(0)->setSelected(!any);
  BoardRefill(spy_, board_->SpyRows(), board_->SpyRow());
  if (matchups_->isVisible()) {
    const auto lines = board_->MatchUpLines();
    for (int slot = 1; slot <= 5; ++slot) {
      matchupLines_[static_cast<std::size_t>(slot)]->setText(BoardText(lines[static_cast<std::size_t>(slot)]));
      coverPreferences_[static_cast<std::size_t>(slot)]->setCurrentIndex(std::max(board_->CoverPreference(slot), 0));
    }
    zoneBackNames_->setText(BoardText(board_->ZoneBacksText()));
  }
}

void PlayAnalysisWindow::Activate(int rosterTeam) {
  board_->Activate(rosterTeam);
  tabs_->setCurrentIndex(0);
  Fill();
  FocusLastList();
}

void PlayAnalysisWindow::SituationChanged() {
  if (filling_) return;
  BoardSituation s = board_->Situation();
  const int toGoalBefore = s.yardsToGoal;
  s.quarterRow = quarter_->currentIndex();
  s.clockRow = clock_->currentIndex();
  s.downRow = down_->currentIndex();
  s.toGoRow = toGo_->currentIndex();
  s.yardsToGoal = toGoal_->currentIndex() + 1;
  s.temperature = temperature_->currentIndex() - 20;
  s.precipRow = precipitation_->currentIndex();
  s.windRow = wind_->currentIndex();
  s.qbUsageRow = qbUsage_->currentIndex();
  s.usageRow = usage_->currentIndex();
  s.offenseAtHome = home_->isChecked();
  s.slow = slow_->isChecked();
  s.hurry = hurry_->isChecked();
  const int toGoal = s.yardsToGoal;
  s.yardsToGoal = toGoalBefore;
  board_->SetSituation(s);
  if (toGoal != toGoalBefore) board_->ChooseYardsToGoal(toGoal);
  Fill();
  FocusLastList();
}

void PlayAnalysisWindow::Tell(const BoardOutcome& outcome) {
  if (outcome.beep) QApplication::beep();
  if (!outcome.message.empty()) prompt_.Inform(outcome.message, outcome.caption);
}

void PlayAnalysisWindow::TestRow(bool pass, int row) {
  std::string count = testCount_->currentText().toStdString();
  const BoardTestResult result = pass ? board_->TestPassRow(row, count) : board_->TestRunRow(row, count);
  testCount_->setEditText(BoardText(count));
  if (result.Refused()) {
    prompt_.Inform(result.message, result.message);
    return;
  }
  if (result.report.lines.empty()) return;
  StatReportXXX(reports_, result.report);
}

void PlayAnalysisWindow::FocusLastList() {
  (board_->LastTeamList() == "DEFENSE" ? defenseTeams_ : offenseTeams_)->setFocus();
}

void PlayAnalysisWindow::FillToggles() {
  const Game& g = board_->BoardGame();
  const BoardColors offence = BoardColorsOf(g.Side(kBoardOffenseSide));
  const BoardColors defence = BoardColorsOf(g.Side(kBoardDefenseSide));
  const auto labels = board_->PlayerLabels();
  for (int slot = 1; slot <= 6; ++slot) {
    QPushButton* label = players_[static_cast<std::size_t>(slot)];
    label->setText(BoardText(labels[static_cast<std::size_t>(slot)]));
    label->setStyleSheet(slot == board_->CarrierSlot() ? BoardSwappedLook(offence) : BoardSetLook(offence));
  }
  for (int k = 1; k <= kBoardOptionCount; ++k) {
    const auto option = static_cast<BoardOption>(k);
    QPushButton* label = options_[static_cast<std::size_t>(k)];
    label->setText(BoardText(board_->OptionCaption(option)));
    label->setToolTip(BoardText(board_->OptionTooltip(option)));
    label->setStyleSheet(board_->OptionOn(option) ? BoardSetLook(offence) : BoardPlainLook());
  }
  for (int k = 1; k <= 4; ++k) {
    const bool tightEnd = k > 2;
    const int index = tightEnd ? k - 2 : k;
    const std::string caption = board_->BackCaption(tightEnd, index);
    backNames_[static_cast<std::size_t>(k)]->setText(BoardText(caption));
    backNames_[static_cast<std::size_t>(k)]->setVisible(!caption.empty());
    QPushButton* wide = wideLabels_[static_cast<std::size_t>(k)];
    wide->setVisible(!caption.empty());
    wide->setStyleSheet(board_->Wide(tightEnd, index) ? BoardSetLook(offence) : BoardPlainLook());
    QPushButton* block = blockers_[static_cast<std::size_t>(k)];
    block->setVisible(board_->ExtraBlockerOffered(k) || board_->ExtraBlockerOn(k));
    block->setStyleSheet(board_->ExtraBlockerOn(k) ? BoardSetLook(offence) : BoardPlainLook());
    if (!caption.empty())
      block->setToolTip(BoardText(" Keep " + caption.substr(3) +
                                  " in the backfield for extra pass protection, will release if defense does not "
                                  "blitz. "));
  }
  for (int k = 0; k < kBoardCallCount; ++k) {
    QPushButton* label = calls_[static_cast<std::size_t>(k)];
    label->setStyleSheet(k == board_->ChosenCall() ? BoardSwappedLook(defence) : BoardSetLook(defence));
    const std::string tip = board_->CallTooltip(k);
    label->setToolTip(BoardText(tip));
  }
}

void PlayAnalysisWindow::Fill() {
  filling_ = true;
  BoardRefill(offenseTeams_, board_->TeamListRows(), board_->OffenseRow());
  BoardRefill(defenseTeams_, board_->TeamListRows(), board_->DefenseRow());
  const BoardSituation& s = board_->Situation();
  quarter_->setCurrentIndex(s.quarterRow);
  clock_->setCurrentIndex(s.clockRow);
  down_->setCurrentIndex(s.downRow);
  toGo_->setCurrentIndex(s.toGoRow);
  toGoal_->setCurrentIndex(s.yardsToGoal - 1);
  temperature_->setCurrentIndex(s.temperature + 20);
  precipitation_->setCurrentIndex(s.precipRow);
  wind_->setCurrentIndex(s.windRow);
  qbUsage_->setCurrentIndex(s.qbUsageRow);
  usage_->setCurrentIndex(s.usageRow);
  home_->setChecked(s.offenseAtHome);
  slow_->setChecked(s.slow);
  hurry_->setChecked(s.hurry);

  BoardRefill(offensePlatoons_, board_->OffensePlatoonRows(), board_->OffenseFormationRow());
  alignments_->setCurrentRow(board_->Alignment());
  BoardRefill(defensePlatoons_, board_->DefensePlatoonRows(), board_->DefenseFormationRow());
  coverage_->setCurrentRow(board_->CoverageRow());
  BoardRefill(blitz_, board_->BlitzRows(), -1);
  const std::vector<bool> chosen = board_->BlitzChosen();
  for (int row = 0; row < blitz_->count() && row < static_cast<int>(chosen.size()); ++row)
    blitz_->item(row)->setSelected(chosen[static_cast<std::size_t>(row)]);
  BoardRefill(key_, board_->KeyRows(), board_->KeyRow());
  BoardRefill(coverList_, board_->CoverRows(), -1);
  BoardRefill(runList_, board_->RunRows(), -1);
  BoardRefill(passList_, board_->PassRows(), -1);
  FillToggles();
  FillDefenceToggles();
  filling_ = false;
}

void PlayAnalysisWindow::closeEvent(QCloseEvent* event) {
  // Only "Exit" leaves the board.
  event->ignore();
  QApplication::beep();
}

void PlayAnalysisWindow::reject() { QApplication::beep(); }

PlayAnalysisOpener::PlayAnalysisOpener(ProgramState& program, League& league, Prompt& prompt, ReportContext reports,
                                       DialogRunner& dialogs, QWidget& mainWindow)
    : program_(program),
      league_(league),
      prompt_(prompt),
      reports_(reports),
      dialogs_(dialogs),
      mainWindow_(mainWindow),
      rosterCommands_([this](RosterForm& form, RosterCommandMap& commands) {
        for (const char* control : {"PlayAnalysisMenu", "PlayAnalysisCommand"})
          commands[control] = [this, &form] { OpenFromRoster(form); };
      }) {}

PlayAnalysisOpener::~PlayAnalysisOpener() = default;

void PlayAnalysisOpener::Open(int rosterTeam) {
  if (!window_) window_ = std::make_unique<PlayAnalysisWindow>(program_, league_, prompt_, reports_, &mainWindow_);
  window_->Activate(rosterTeam);
  dialogs_.Run(*window_);
}

void PlayAnalysisOpener::OpenFromRoster(RosterForm& form) {
  RosterContext& context = form.Context();
  if (program_.GameInProgress || context.GameLineupMode()) {
    QApplication::beep();
    return;
  }
  // The board reads the team from the league files: the screen's changes
  // go there first, and the screen shows the team as saved afterwards.
  TeamLoadContext load = RosterTeamLoadContext(context);
  if (!SaveTeam(context.side, load)) return;
  const int team = context.side.teamNumber;
  Open(team);
  TeamLoadContext reload = RosterTeamLoadContext(context);
  if (LoadTeam(context.side, team, reload)) form.DisplayTeam();
}

}  // namespace fb
