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
#include "team/TeamLoad.h"
#include "store/FormationLineups.h"

namespace fb {

namespace {

const char* const kQuarterRows[] = {"1st", "2nd", "3rd", "4th", "5th"};
const char* const kDownRows[] = {"1st", "2nd", "3rd", "4th"};

// The board is drawn for a screen of this shape: its width over its height.
constexpr double kBoardAspect = 1.63;

QString Text(const std::string& text) { return QString::fromStdString(text); }

// A stored colour value keeps red in its lowest byte.
QString CssColor(std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  return QStringLiteral("rgb(%1, %2, %3)").arg(v & 0xFF).arg((v >> 8) & 0xFF).arg((v >> 16) & 0xFF);
}

struct TeamColors {
  QString back = QStringLiteral("rgb(0, 0, 128)");
  QString text = QStringLiteral("rgb(255, 255, 255)");
};

TeamColors ColorsOf(const PlaySide& side) {
  TeamColors colors;
  if (side.teamNumber == 0) return colors;
  colors.back = CssColor(side.misc.primaryColor);
  colors.text = CssColor(side.misc.secondaryColor);
  return colors;
}

// The look of a toggle label: plain grey, set in the side's colours and
// bold, or, for the carrier and call labels, the colours swapped.
QString PlainLook() {
  return QStringLiteral("QPushButton { background: rgb(192, 192, 192); color: black; font-weight: normal; "
                        "border: 1px solid gray; padding: 1px 4px; } QPushButton:focus { border: 1px dotted black; }");
}
QString SetLook(const TeamColors& c) {
  return QStringLiteral("QPushButton { background: %1; color: %2; font-weight: bold; border: 1px solid gray; "
                        "padding: 1px 4px; } QPushButton:focus { border: 1px dotted black; }")
      .arg(c.back, c.text);
}
QString SwappedLook(const TeamColors& c) { return SetLook(TeamColors{c.text, c.back}); }

QPushButton* ToggleLabel(QWidget* parent, const QString& name, const QString& caption, const QString& tip = {}) {
  auto* label = new QPushButton(caption, parent);
  label->setObjectName(name);
  label->setAutoDefault(false);
  label->setFlat(true);
  // Toggle labels take the keyboard focus, so the board works without a mouse.
  label->setFocusPolicy(Qt::StrongFocus);
  label->setStyleSheet(PlainLook());
  if (!tip.isEmpty()) label->setToolTip(tip);
  return label;
}

QComboBox* Combo(QWidget* parent, const char* name, const std::vector<std::string>& rows) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  for (const std::string& row : rows) box->addItem(Text(row));
  return box;
}

QListWidget* List(QWidget* parent, const char* name) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  return list;
}

void Refill(QListWidget* list, const std::vector<std::string>& rows, int current) {
  list->clear();
  for (const std::string& row : rows) list->addItem(Text(row));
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
    int height = static_cast<int>(width / kBoardAspect);
    if (height > area.height() * 0.85) {
      height = static_cast<int>(area.height() * 0.85);
      width = static_cast<int>(height * kBoardAspect);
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
  offenseTeams_ = List(teams, "TeamListOffense");
  defenseTeams_ = List(teams, "TeamListDefense");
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
  quarter_ = Combo(box, "QuarterList", {std::begin(kQuarterRows), std::end(kQuarterRows)});
  clock_ = Combo(box, "ClockTicksList", BoardClockRows());
  down_ = Combo(box, "DownList", {std::begin(kDownRows), std::end(kDownRows)});
  toGo_ = Combo(box, "ToGoList", BoardToGoRows());
  std::vector<std::string> goal;
  for (int yards = 1; yards <= 99; ++yards) goal.push_back(std::to_string(yards));
  toGoal_ = Combo(box, "YardsToGoalList", goal);
  temperature_ = Combo(box, "GameTempList", BoardTemperatureRows());
  precipitation_ = Combo(box, "PrecipList", BoardPrecipitationRows());
  wind_ = Combo(box, "WindList", BoardWindRows());
  qbUsage_ = Combo(box, "QBUsageList", BoardUsageRows());
  usage_ = Combo(box, "UsageList", BoardUsageRows());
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
  testCount_ = Combo(box, "TestList", BoardTestCountRows());
  testCount_->setEditable(true);
  testCount_->setCurrentIndex(3);
  add(6, 0, "Test", testCount_);
  auto* hint = new QLabel("Double-click to test a play.", box);
  hint->setObjectName("Label25");
  grid->addWidget(hint, 6, 2, 1, 2);

  for (QComboBox* combo : {quarter_, clock_, down_, toGo_, toGoal_, temperature_, precipitation_, wind_, qbUsage_,
                           usage_}) {
    connect(combo, &QComboBox::activated, this, [this] { SituationChanged(); });
  }
  for (QCheckBox* check : {home_, slow_, hurry_}) connect(check, &QCheckBox::clicked, this, [this] { SituationChanged(); });
  return box;
}

QWidget* PlayAnalysisWindow::BuildOffense() {
  auto* frame = new QGroupBox("Offense", this);
  frame->setObjectName("OffenseFrame");
  auto* row = new QHBoxLayout(frame);
  offensePlatoons_ = List(frame, "OffensePlatoonList");
  alignments_ = List(frame, "SpecialFormationsList");
  for (const std::string& caption : BoardAlignmentRows()) alignments_->addItem(Text(caption));
  row->addWidget(offensePlatoons_, 2);
  row->addWidget(alignments_, 2);

  auto* playerColumn = new QVBoxLayout();
  for (int slot = 1; slot <= 6; ++slot) {
    QPushButton* label = ToggleLabel(frame, QStringLiteral("PlayerLabel%1").arg(slot), {});
    players_[static_cast<std::size_t>(slot)] = label;
    playerColumn->addWidget(label);
    connect(label, &QPushButton::clicked, this, [this, slot] {
      if (filling_) return;
      tabs_->setCurrentIndex(board_->ChooseCarrier(slot) ? 0 : 1);
      Fill();
    });
  }
  row->addLayout(playerColumn, 2);

  auto* optionGrid = new QGridLayout();
  for (int k = 1; k <= kBoardOptionCount; ++k) {
    const auto option = static_cast<BoardOption>(k);
    QPushButton* label = ToggleLabel(frame, QStringLiteral("OffOption%1").arg(k), {}, Text(BoardOptionTooltip(option)));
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
  coverList_ = List(frame, "CoverList");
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
  defensePlatoons_ = List(frame, "DefensePlatoonList");
  column->addWidget(defensePlatoons_, 3);
  auto* callGrid = new QGridLayout();
  for (int k = 0; k < kBoardCallCount; ++k) {
    QPushButton* label = ToggleLabel(frame, QStringLiteral("DefLabel%1").arg(k), Text(BoardCallCaption(k)));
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
  coverage_ = List(coverageBox, "CoverageList");
  for (const std::string& caption : BoardCoverageRows()) coverage_->addItem(Text(caption));
  coverageRow->addWidget(coverage_);
  column->addWidget(coverageBox, 2);
  auto* blitzBox = new QGroupBox("Blitzers", frame);
  auto* blitzRow = new QVBoxLayout(blitzBox);
  blitz_ = List(blitzBox, "BlitzList");
  blitz_->setSelectionMode(QAbstractItemView::MultiSelection);
  blitz_->setFont(FixedPitchFont());
  blitzRow->addWidget(blitz_);
  column->addWidget(blitzBox, 3);
  auto* keyBox = new QGroupBox("Keyed", frame);
  keyBox->setToolTip(" Key A Runner ");
  auto* keyRow = new QVBoxLayout(keyBox);
  key_ = List(keyBox, "KeyList");
  keyRow->addWidget(key_);
  column->addWidget(keyBox, 2);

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
    list = List(widget, listName);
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
  testCount_->setEditText(Text(count));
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
  const TeamColors offence = ColorsOf(g.Side(kBoardOffenseSide));
  const TeamColors defence = ColorsOf(g.Side(kBoardDefenseSide));
  const auto labels = board_->PlayerLabels();
  for (int slot = 1; slot <= 6; ++slot) {
    QPushButton* label = players_[static_cast<std::size_t>(slot)];
    label->setText(Text(labels[static_cast<std::size_t>(slot)]));
    label->setStyleSheet(slot == board_->CarrierSlot() ? SwappedLook(offence) : SetLook(offence));
  }
  for (int k = 1; k <= kBoardOptionCount; ++k) {
    const auto option = static_cast<BoardOption>(k);
    QPushButton* label = options_[static_cast<std::size_t>(k)];
    label->setText(Text(board_->OptionCaption(option)));
    label->setToolTip(Text(board_->OptionTooltip(option)));
    label->setStyleSheet(board_->OptionOn(option) ? SetLook(offence) : PlainLook());
  }
  for (int k = 0; k < kBoardCallCount; ++k) {
    QPushButton* label = calls_[static_cast<std::size_t>(k)];
    label->setStyleSheet(k == board_->ChosenCall() ? SwappedLook(defence) : SetLook(defence));
    const std::string tip = board_->CallTooltip(k);
    label->setToolTip(Text(tip));
  }
}

void PlayAnalysisWindow::Fill() {
  filling_ = true;
  Refill(offenseTeams_, board_->TeamListRows(), board_->OffenseRow());
  Refill(defenseTeams_, board_->TeamListRows(), board_->DefenseRow());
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

  Refill(offensePlatoons_, board_->OffensePlatoonRows(), board_->OffenseFormationRow());
  alignments_->setCurrentRow(board_->Alignment());
  Refill(defensePlatoons_, board_->DefensePlatoonRows(), board_->DefenseFormationRow());
  coverage_->setCurrentRow(board_->CoverageRow());
  Refill(blitz_, board_->BlitzRows(), -1);
  const std::vector<bool> chosen = board_->BlitzChosen();
  for (int row = 0; row < blitz_->count() && row < static_cast<int>(chosen.size()); ++row)
    blitz_->item(row)->setSelected(chosen[static_cast<std::size_t>(row)]);
  Refill(key_, board_->KeyRows(), board_->KeyRow());
  Refill(coverList_, board_->CoverRows(), -1);
  Refill(runList_, board_->RunRows(), -1);
  Refill(passList_, board_->PassRows(), -1);
  FillToggles();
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
