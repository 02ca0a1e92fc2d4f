/*
 * Shows the play analysis board as a dialog whose state lives in an AnalysisBoard, while the
 * widgets mirror it. Build creates the widgets once and records their places in design units,
 * which ApplyPlacement scales at each resize. A click hands its row or number to the board, and
 * Fill then redraws the controls from the board's answers. The shared flag filling_ is set during
 * Fill, so that signals raised by the redraw are not taken for choices. PlayAnalysisOpener keeps
 * one window and, when called from the roster screen, saves the team before the board opens and
 * reloads it afterwards.
 */
#include "tools/ui/PlayAnalysisWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTabWidget>
#include <algorithm>
#include <cmath>

#include "engine/Game.h"
#include "platform/ui/BackgroundPicture.h"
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
// The board is designed at this size in twips; every control's place and
// font follow the window's size in the same proportion. The program's other
// windows count 15 twips to the pixel.
constexpr double kBoardDesignWidth = 19185;
constexpr double kBoardDesignHeight = 9660;
constexpr double kBoardTwipsPerPixel = 15;
constexpr double kBoardDesignPoints = 7;
// One row of the design: its height and the step to the next.
constexpr int kBoardRow = 300;
// Leaves a gap of 30 between rows that are 300 high.
constexpr int kBoardStep = 330;

QString BoardText(const std::string& text) { return QString::fromStdString(text); }

// A stored colour value keeps red in its lowest byte.
QString BoardCss(std::int32_t value) {
  // Unsigned, so that the shifts work on plain bits; the top byte is ignored. A stored 8388608
  // (0x800000) gives red 0, green 0 and blue 128, the same navy as the default background below.
  const auto v = static_cast<std::uint32_t>(value);
  return QStringLiteral("rgb(%1, %2, %3)").arg(v & 0xFF).arg((v >> 8) & 0xFF).arg((v >> 16) & 0xFF);
}

// Background and text colour of one side as style-sheet text. The defaults, white on navy, stand
// for a side whose team number is still 0.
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
// Builds the pair the other way round, so the side's text colour becomes the background and its
// background the text.
QString BoardSwappedLook(const BoardColors& c) { return BoardSetLook(BoardColors{c.text, c.back}); }

// The button holds no on or off state of its own. What the user sees as "set" is the style sheet,
// which FillToggles and FillDefenceToggles choose from the board's answers after each click.
QPushButton* BoardToggle(QWidget* parent, const QString& name, const QString& caption, const QString& tip = {}) {
  auto* label = new QPushButton(caption, parent);
  label->setObjectName(name);
  // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then press
  // one of them. With it off, a focused label is worked with the space bar.
  label->setAutoDefault(false);
  label->setFlat(true);
  // Toggle labels take the keyboard focus, so the board works without a mouse.
  label->setFocusPolicy(Qt::StrongFocus);
  label->setStyleSheet(BoardPlainLook());
  if (!tip.isEmpty()) label->setToolTip(tip);
  return label;
}

// For the situation's combos the rows stay as given here and Fill moves just the current index, so
// a row's number can stand for its value in SituationChanged.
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

// Rebuilds the list and then marks `current` if it is a row of the list; -1 leaves it without a
// current row. Clearing and marking can both raise currentRowChanged, so this must run while
// filling_ is set. The old selection is lost with the old items, which is why the multi-selection
// lists are selected anew after their refill.
void BoardRefill(QListWidget* list, const std::vector<std::string>& rows, int current) {
  list->clear();
  for (const std::string& row : rows) list->addItem(BoardText(row));
  if (current >= 0 && current < list->count()) list->setCurrentRow(current);
}

}  // namespace

PlayAnalysisWindow::PlayAnalysisWindow(ProgramState& program, League& league, Prompt& prompt, ReportContext reports,
                                       QWidget* parent, const std::filesystem::path& backgroundPicture)
    : QDialog(parent),
      program_(program),
      prompt_(prompt),
      reports_(reports),
      board_(std::make_unique<AnalysisBoard>(program, league, prompt)) {
  setObjectName("FbGameBoard2013");
  setWindowTitle("Tolvane Play Analysis");
  if (parent != nullptr) setWindowIcon(parent->windowIcon());
  SetBackgroundPicture(*this, backgroundPicture);
  // Has to come before the resize below: the resize event leads to ApplyPlacement, which uses the
  // header and list pointers set here. The team and play lists stay empty until Activate fills
  // them.
  Build();
  // At most 80 % of the screen's width, in the board's own shape.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    int width = static_cast<int>(area.width() * 0.8);
    int height = static_cast<int>(width / kBoardWindowAspect);
    // With 1920 by 1040 available, 80 % gives a width of 1536 and a height of 942. That is over 85
    // % of the height (884), so the height becomes 884 and the width follows it to 1440.
    if (height > area.height() * 0.85) {
      height = static_cast<int>(area.height() * 0.85);
      width = static_cast<int>(height * kBoardWindowAspect);
    }
    // The floor of 1000 by 620 wins over the screen's share, even on a smaller screen.
    resize(std::max(width, 1000), std::max(height, 620));
    // Kept for ApplyPlacement, which limits the header font by it. A window not yet shown gets its
    // resize event when it is shown, so the ratio is in place by then.
    screenAspect_ = area.height() > 0 ? static_cast<double>(area.width()) / area.height() : kBoardWindowAspect;
  }
}

PlayAnalysisWindow::~PlayAnalysisWindow() = default;

// Moves nothing yet: the place is remembered in design units, relative to the widget's own parent,
// and takes effect in ApplyPlacement. A widget that is not recorded here gets no position or size
// from the scaling. The list keeps plain pointers and is not pruned, so a placed widget has to
// live as long as the window.
void PlayAnalysisWindow::Place(QWidget* widget, int left, int top, int width, int height) {
  placements_.push_back({widget, QRect(left, top, width, height)});
}

QLabel* PlayAnalysisWindow::Caption(QWidget* parent, const QString& text, int left, int top, int width) {
  auto* label = new QLabel(text, parent);
  Place(label, left, top, width, kBoardRow);
  return label;
}

// Runs once, from the constructor. The design has three columns with gaps of 60: 60 to 4700, 4760
// to 12760 and 12820 to 19125, which leaves 60 to the design width of 19185. Widening one column
// therefore means taking the room from another.
void PlayAnalysisWindow::Build() {
  Caption(this, "Offense", 60, 60, 2000);
  Caption(this, "Defense", 2410, 60, 2000);
  offenseTeams_ = BoardList(this, "TeamListOffense");
  defenseTeams_ = BoardList(this, "TeamListDefense");
  Place(offenseTeams_, 60, 360, 2290, 2600);
  Place(defenseTeams_, 2410, 360, 2290, 2600);
  Place(BuildSituation(), 60, 4380, 4640, 4600);
  auto* exit = new QPushButton("Exit", this);
  exit->setObjectName("ExitCommand");
  exit->setAutoDefault(false);
  Place(exit, 60, 9060, 1300, 450);
  Place(BuildOffense(), 4760, 60, 8000, 4300);
  Place(BuildLists(), 4760, 4420, 8000, 5180);
  Place(BuildDefense(), 12820, 60, 6305, 9540);

  connect(offenseTeams_, &QListWidget::currentRowChanged, this, [this](int row) {
    // Clearing a list reports row -1, and Fill's own refills report rows too. Without these two
    // tests a refill would be taken for the user's choice and call Fill again from inside Fill.
    // The other row handlers keep the same guard.
    if (filling_ || row < 0) return;
    board_->ChooseOffenseTeam(row);
    // Rebuilds the list that raised the signal as well, so a handler must have finished with its
    // items before this call.
    Fill();
  });
  connect(defenseTeams_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (filling_ || row < 0) return;
    board_->ChooseDefenseTeam(row);
    Fill();
  });
  // Ends the dialog through the base class, past this window's reject and closeEvent, which beep
  // and keep the board open.
  connect(exit, &QPushButton::clicked, this, [this] { QDialog::done(QDialog::Accepted); });
}

void PlayAnalysisWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  ApplyPlacement();
}

// Works from the recorded design places each time, not from the present geometry, so rounding
// errors do not add up over many resizes.
void PlayAnalysisWindow::ApplyPlacement() {
  // Width and height scale separately, because the design is about 1.99 times as wide as high
  // while the window opens near 1.63. At 1000 by 620 the factors are 0.0521 and 0.0642, so the
  // offence's team list at 60, 360 with size 2290 by 2600 lands at 3, 23 with 119 by 167 pixels.
  const double across = width() / kBoardDesignWidth;
  const double down = height() / kBoardDesignHeight;
  for (const Placement& p : placements_) {
    const QRect& t = p.twips;
    p.widget->setGeometry(static_cast<int>(std::lround(t.left() * across)),
                          static_cast<int>(std::lround(t.top() * down)),
                          std::max(1, static_cast<int>(std::lround(t.width() * across))),
                          std::max(1, static_cast<int>(std::lround(t.height() * down))));
  }
  // Font sizes follow the vertical factor, in the window's twips.
  const double factor = down * kBoardTwipsPerPixel;
  // A window 644 pixels high (9660 / 15) has the factor 1 and a font of 7 points; at 1288 pixels
  // it is 2 and 14. Below 4 points it does not shrink further.
  QFont scaled = font();
  scaled.setPointSizeF(std::max(4.0, kBoardDesignPoints * factor));
  setFont(scaled);
  // The list headers one point under the design's size, at most 10 (9 on a
  // squarer screen); the lists as their headers.
  const int most = screenAspect_ < 1.3 ? 9 : 10;
  // Header and list share one size because the header is a single line of text over the list's
  // columns, and these line up only at equal character widths. A factor of 1.37 gives 8.2, so 8
  // points; a factor of 2 gives 12, cut to 10, or to 9 when the screen's ratio is under 1.3.
  const int headerPoints = std::clamp(static_cast<int>(std::lround((kBoardDesignPoints - 1) * factor)), 4, most);
  for (QWidget* fixed : {static_cast<QWidget*>(runHeader_), static_cast<QWidget*>(passHeader_),
                         static_cast<QWidget*>(runList_), static_cast<QWidget*>(passList_)}) {
    // Starts from the widget's own font, so that its fixed-pitch family is kept and just the size
    // changes.
    QFont f = fixed->font();
    f.setPointSize(headerPoints);
    fixed->setFont(f);
  }
  for (QWidget* fixed : {static_cast<QWidget*>(coverList_), static_cast<QWidget*>(blitz_)}) {
    QFont f = fixed->font();
    // These two lists have the floor of 4 points but no upper limit, and keep fractions of a
    // point.
    f.setPointSizeF(std::max(4.0, (kBoardDesignPoints - 1) * factor));
    fixed->setFont(f);
  }
}

// Creates the situation's controls. Most of them pass their row number to the board as it is;
// yards to goal and temperature are converted, so the order and the first row of their lists must
// agree with SituationChanged and Fill.
QWidget* PlayAnalysisWindow::BuildSituation() {
  auto* box = new QGroupBox("Game Time", this);
  box->setObjectName("GameTimeLabel");
  // Two columns of a caption and its list, a row each.
  const auto add = [&](int row, int column, const char* caption, QWidget* control) {
    // Row 2 starts at 300 + 2 * 400 = 1100. The caption sits 30 lower, to stand level with the
    // text inside the taller combo.
    const int top = kBoardRow + row * 400;
    Caption(box, caption, column == 0 ? 120 : 2300, top + 30, column == 0 ? 1000 : 1080);
    Place(control, column == 0 ? 1130 : 3390, top, column == 0 ? 1080 : 1150, kBoardRow + 40);
  };
  quarter_ = BoardCombo(box, "QuarterList", {std::begin(kBoardQuarterRows), std::end(kBoardQuarterRows)});
  clock_ = BoardCombo(box, "ClockTicksList", BoardClockRows());
  down_ = BoardCombo(box, "DownList", {std::begin(kBoardDownRows), std::end(kBoardDownRows)});
  toGo_ = BoardCombo(box, "ToGoList", BoardToGoRows());
  std::vector<std::string> goal;
  // Row 0 is 1 yard and row 98 is 99 yards: the value is the row plus one.
  for (int yards = 1; yards <= 99; ++yards) goal.push_back(std::to_string(yards));
  toGoal_ = BoardCombo(box, "YardsToGoalList", goal);
  temperature_ = BoardCombo(box, "GameTempList", BoardTemperatureRows());
  precipitation_ = BoardCombo(box, "PrecipList", BoardPrecipitationRows());
  wind_ = BoardCombo(box, "WindList", BoardWindRows());
  qbUsage_ = BoardCombo(box, "QBUsageList", BoardUsageRows());
  usage_ = BoardCombo(box, "UsageList", BoardUsageRows());
  add(0, 0, "Quarter", quarter_);
  add(0, 1, "Clock", clock_);
  add(1, 0, "Down", down_);
  add(1, 1, "To Go", toGo_);
  add(2, 0, "To Goal", toGoal_);
  add(2, 1, "Temp", temperature_);
  add(3, 0, "Precip", precipitation_);
  add(3, 1, "Wind", wind_);
  add(4, 0, "QB Usage", qbUsage_);
  add(4, 1, "RB/WR Usage", usage_);
  home_ = new QCheckBox("Offense @ Home", box);
  home_->setObjectName("HomeTeamCheck");
  Place(home_, 120, 2400, 2100, kBoardRow);
  auto* pace = new QGroupBox("Clock (20-25)", box);
  Place(pace, 2300, 2250, 2240, 1000);
  slow_ = new QCheckBox("Slow 30-35", pace);
  slow_->setObjectName("SlowCheck");
  hurry_ = new QCheckBox("Hurry 10-15", pace);
  hurry_->setObjectName("HurryCheck");
  Place(slow_, 90, kBoardRow, 2000, kBoardRow);
  Place(hurry_, 90, kBoardRow + kBoardStep, 2000, kBoardRow);
  testCount_ = BoardCombo(box, "TestList", BoardTestCountRows());
  // The count can be typed as well as picked. It is not part of the situation: the loop below
  // leaves it out, Fill does not touch it, and TestRow reads its text when a play is tested.
  testCount_->setEditable(true);
  testCount_->setCurrentIndex(3);
  Caption(box, "Test", 120, 3530, 1000);
  Place(testCount_, 1130, 3500, 1500, kBoardRow + 40);
  auto* hint = new QLabel("Double-click to test a play.", box);
  hint->setObjectName("Label25");
  Place(hint, 120, 4000, 4400, kBoardRow);

  // The signals `activated` and, for the check boxes, `clicked` come from the user's action and
  // not from setCurrentIndex or setChecked, so Fill can set these controls without raising them.
  for (QComboBox* combo :
       {quarter_, clock_, down_, toGo_, toGoal_, temperature_, precipitation_, wind_, qbUsage_, usage_}) {
    connect(combo, &QComboBox::activated, this, [this] { SituationChanged(); });
  }
  for (QCheckBox* check : {home_, slow_, hurry_})
    connect(check, &QCheckBox::clicked, this, [this] { SituationChanged(); });
  return box;
}

// Builds the offence's panel and also the column of backs and tight ends, which belongs to the
// window itself and is therefore placed in the window's coordinates, not the frame's.
QWidget* PlayAnalysisWindow::BuildOffense() {
  auto* frame = new QGroupBox("Offense", this);
  frame->setObjectName("OffenseFrame");
  offensePlatoons_ = BoardList(frame, "OffensePlatoonList");
  alignments_ = BoardList(frame, "SpecialFormationsList");
  for (const std::string& caption : BoardAlignmentRows()) alignments_->addItem(BoardText(caption));
  Place(offensePlatoons_, 120, kBoardRow, 1600, 3880);
  Place(alignments_, 1760, kBoardRow, 1450, 3880);

  // Slots count from 1, as in the board's calls, so entry 0 of the array is not filled.
  for (int slot = 1; slot <= 6; ++slot) {
    QPushButton* label = BoardToggle(frame, QStringLiteral("PlayerLabel%1").arg(slot), {});
    players_[static_cast<std::size_t>(slot)] = label;
    Place(label, 3280, kBoardRow + (slot - 1) * kBoardStep, 1700, kBoardRow);
    connect(label, &QPushButton::clicked, this, [this, slot] {
      if (filling_) return;
      // The board's answer picks the tab: true shows the runs (tab 0), false the passes (tab 1).
      // The tabs are made later, in BuildLists, which is no matter here because this runs at a
      // click.
      tabs_->setCurrentIndex(board_->ChooseCarrier(slot) ? 0 : 1);
      Fill();
    });
  }
  // One count over four players: k 1 and 2 are running backs 1 and 2, k 3 and 4 are tight ends 1
  // and 2. ToggleWide takes the kind and the index within it, the blocker calls take k itself; k =
  // 4 gives tight end 2.
  for (int k = 1; k <= 4; ++k) {
    const bool tightEnd = k > 2;
    const int index = tightEnd ? k - 2 : k;
    // The backs and tight ends stand in a column under the offence's team list.
    auto* name = new QLabel(this);
    name->setObjectName(tightEnd ? QStringLiteral("TightEndLabel%1").arg(index)
                                 : QStringLiteral("RbLabel%1").arg(index));
    QPushButton* wide = BoardToggle(
        this, tightEnd ? QStringLiteral("TeWideCheck%1").arg(index) : QStringLiteral("RbWideCheck%1").arg(index), "W",
        tightEnd ? " Click to move the tight end outside or inside. "
                 : " Click to move the running back outside or to the backfield. ");
    QPushButton* block = BoardToggle(this, QStringLiteral("ExtraPassBlockerLabel%1").arg(k), "BK",
                                     " Hold this player in to provide extra pass blocking. ");
    backNames_[static_cast<std::size_t>(k)] = name;
    wideLabels_[static_cast<std::size_t>(k)] = wide;
    blockers_[static_cast<std::size_t>(k)] = block;
    // The rows start at 3040, 3370, 3700 and 4030. They fit between the team list, which ends at
    // 2960, and the "Game Time" box at 4380; a fifth row would run into the box.
    const int top = 3040 + (k - 1) * kBoardStep;
    Place(name, 60, top, 1500, kBoardRow);
    Place(wide, 1600, top, 300, kBoardRow);
    Place(block, 1940, top, 380, kBoardRow);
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
  for (int k = 1; k <= kBoardOptionCount; ++k) {
    const auto option = static_cast<BoardOption>(k);
    QPushButton* label =
        BoardToggle(frame, QStringLiteral("OffOption%1").arg(k), {}, BoardText(BoardOptionTooltip(option)));
    options_[static_cast<std::size_t>(k)] = label;
    // Two columns, filled row by row: odd options at 5040, even ones at 6520. Option 4 is in the
    // second column and second row, at 6520, 630.
    Place(label, 5040 + ((k - 1) % 2) * 1480, kBoardRow + ((k - 1) / 2) * kBoardStep, 1440, kBoardRow);
    connect(label, &QPushButton::clicked, this, [this, option] {
      if (filling_) return;
      // Sounds or shows what the board has to say before the redraw. Fill follows whatever the
      // outcome, so the label shows the state the board really holds.
      Tell(board_->ToggleOption(option));
      Fill();
    });
  }
  Caption(frame, "Coverage Matchups", 3280, 2960, 2500);
  coverList_ = BoardList(frame, "CoverList");
  coverList_->setFont(FixedPitchFont());
  Place(coverList_, 3280, 3260, 4680, 950);

  connect(offensePlatoons_, &QListWidget::currentRowChanged, this, [this](int r) {
    if (filling_ || r < 0) return;
    board_->ChooseOffenseFormation(r);
    Fill();
  });
  connect(alignments_, &QListWidget::currentRowChanged, this, [this](int r) {
    if (filling_ || r < 0) return;
    // The click has already moved the list's own mark. Fill puts it back on the alignment the
    // board holds, so a choice the board did not take does not stay marked.
    Tell(board_->ChooseAlignment(r));
    Fill();
  });
  return frame;
}

QWidget* PlayAnalysisWindow::BuildDefense() {
  auto* frame = new QGroupBox("Defense", this);
  frame->setObjectName("DefenseFrame");
  defensePlatoons_ = BoardList(frame, "DefensePlatoonList");
  Place(defensePlatoons_, 120, kBoardRow, 2000, 2850);
  // Calls count from 0, unlike the slots and options. They stand in three columns: call 4 is in
  // the second column and second row, at 3570, 630.
  for (int k = 0; k < kBoardCallCount; ++k) {
    QPushButton* label = BoardToggle(frame, QStringLiteral("DefLabel%1").arg(k), BoardText(BoardCallCaption(k)));
    calls_[static_cast<std::size_t>(k)] = label;
    Place(label, 2200 + (k % 3) * 1370, kBoardRow + (k / 3) * kBoardStep, 1320, kBoardRow);
    connect(label, &QPushButton::clicked, this, [this, k] {
      if (filling_) return;
      Tell(board_->ChooseCall(k));
      Fill();
    });
  }
  Caption(frame, "Coverage", 2200, 1380, 1500);
  coverage_ = BoardList(frame, "CoverageList");
  for (const std::string& caption : BoardCoverageRows()) coverage_->addItem(BoardText(caption));
  Place(coverage_, 2200, 1680, 1500, 1470);
  Caption(frame, "Blitzers", 3780, 1380, 1500);
  blitz_ = BoardList(frame, "BlitzList");
  // Each click turns one row on or off and leaves the others, so the handler listens for clicks on
  // items; the current row would not tell which rows are selected.
  blitz_->setSelectionMode(QAbstractItemView::MultiSelection);
  blitz_->setFont(FixedPitchFont());
  Place(blitz_, 3780, 1680, 2400, 1470);
  BuildDefenceToggles(frame);
  Caption(frame, "Keyed", 120, 5960, 1950)->setToolTip(" Key A Runner ");
  key_ = BoardList(frame, "KeyList");
  Place(key_, 120, 6260, 1950, 3150);
  Caption(frame, "Doubled", 2150, 5960, 1950)->setToolTip(" Double Cover One Or More Receivers ");
  doubled_ = BoardList(frame, "DoubleList");
  doubled_->setSelectionMode(QAbstractItemView::MultiSelection);
  Place(doubled_, 2150, 6260, 1950, 3150);
  Caption(frame, "QB Spy", 4180, 5960, 2000);
  spy_ = BoardList(frame, "QBspyList");
  spy_->setToolTip("Select  A Player To Watch For Quarterback Runs");
  Place(spy_, 4180, 6260, 2000, 3150);
  // Centred on the defence panel, over its top.
  Place(BuildMatchups(frame), 202, 50, 5900, 3150);
  connect(doubled_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (filling_ || item == nullptr) return;
    // Both values are read from the item before Fill, which clears the list and deletes the item.
    // The list has already changed the selection when this runs, so isSelected is the new state.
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
    // Passes the row alone, as a toggle, where the doubled list passes the new state too. Fill
    // then selects the rows again from the board's flags.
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
  // The label and list are passed by reference to the window's own pointers, so each call sets the
  // members that ApplyPlacement, Fill and the double-click handlers use.
  const auto page = [&](const char* tab, const char* headerName, const char* header, const char* listName,
                        QLabel*& headerLabel, QListWidget*& list) {
    auto* widget = new QWidget(tabs_);
    headerLabel = new QLabel(header, widget);
    headerLabel->setObjectName(headerName);
    headerLabel->setFont(fixed);
    list = BoardList(widget, listName);
    list->setFont(fixed);
    // Within the tab's page, under its row of tabs.
    Place(headerLabel, 120, 60, 7700, kBoardRow);
    Place(list, 120, 400, 7700, 4250);
    tabs_->addTab(widget, tab);
  };
  // The order of these two calls fixes the tab numbers, runs 0 and passes 1, which Activate and
  // the carrier labels rely on.
  page("Runs", "Label14", AnalysisBoard::RunHeader(), "RunList", runHeader_, runList_);
  page("Passes", "Label16", AnalysisBoard::PassHeader(), "PassList", passHeader_, passList_);
  connect(runList_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { TestRow(false, runList_->row(item)); });
  connect(passList_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { TestRow(true, passList_->row(item)); });
  return tabs_;
}

// Adds the rows between the coverage lists and the "Keyed" caption. Each label of the first five
// kinds is stored with its kind and its number within the kind; the click handler picks the
// board's call by that pair, and FillDefenceToggles lights the label by it.
void PlayAnalysisWindow::BuildDefenceToggles(QWidget* box) {
  // One row a kind, from this top.
  constexpr int kTogglesTop = 3250;
  // Row 0 starts at 3250 and row 7, the last used, at 5560. It ends at 5860, just above the
  // captions at 5960.
  const auto rowTop = [](int row) { return kTogglesTop + row * kBoardStep; };
  struct Entry {
    // Read from the first entry of a kind alone, as the caption of the whole row; the others leave
    // it empty.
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
  // Kinds and numbers count from 1 while the arrays count from 0, hence the subtractions. The
  // numbers have to start at 1, because FillDefenceToggles starts from 0 for "no label set".
  for (int kind = 1; kind <= 5; ++kind) {
    const auto& entries = kinds[static_cast<std::size_t>(kind - 1)];
    QLabel* caption = Caption(box, entries.front().group, 120, rowTop(kind - 1), 1300);
    if (kind == 4) caption->setToolTip(" Show a different coverage prior to the snap. ");
    for (int number = 1; number <= static_cast<int>(entries.size()); ++number) {
      const Entry& e = entries[static_cast<std::size_t>(number - 1)];
      QPushButton* label = BoardToggle(box, e.name, e.caption, e.tip);
      Place(label, 1450 + (number - 1) * 1150, rowTop(kind - 1), 1100, kBoardRow);
      defenceToggles_.push_back({label, kind, number});
      connect(label, &QPushButton::clicked, this, [this, kind, number] {
        if (filling_) return;
        // The kinds here must match the switch in FillDefenceToggles, where the default likewise
        // means kind 5; a new kind needs a case in both.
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
  QLabel* zone = Caption(box, "Zone DB", 120, rowTop(5), 1300);
  zone->setObjectName("CoverLabel");
  zone->setToolTip(" Select the number of defensive backs to not use in man coverage.");
  const std::array<const char*, 4> zoneTips{" No defensive backs playing deep without a coverage assignment.",
                                            " 1 defensive back playing deep without a coverage assignment.",
                                            " 2 defensive backs playing deep without a coverage assignment.",
                                            " 3 defensive backs playing deep without a coverage assignment."};
  // The number on the label is the number passed to the board, so this array does use entry 0.
  // FillDefenceToggles hides the labels above the board's present limit.
  for (int n = 0; n <= 3; ++n) {
    QPushButton* label = BoardToggle(box, QStringLiteral("CoverDeepLabel%1").arg(n), QString::number(n),
                                     zoneTips[static_cast<std::size_t>(n)]);
    zoneBacks_[static_cast<std::size_t>(n)] = label;
    Place(label, 1450 + n * 560, rowTop(5), 520, kBoardRow);
    connect(label, &QPushButton::clicked, this, [this, n] {
      if (filling_) return;
      // A refused number is answered with a beep alone, and Fill keeps the board's earlier number
      // lit.
      if (!board_->ChooseZoneBacks(n)) QApplication::beep();
      Fill();
    });
  }
  Caption(box, "Run Support", 120, rowTop(6), 1300);
  // This caption is a first text; FillDefenceToggles replaces it with the board's own at each
  // redraw.
  runSupport_ =
      BoardToggle(box, "RunSupportCheck", "Run___Support", " Bring safety close to the line for extra run support. ");
  Place(runSupport_, 1450, rowTop(6), 2000, kBoardRow);
  swap_ = BoardToggle(box, "SwapCommand", "Swap", "Swap coverage assignments for the top two cornerbacks.");
  Place(swap_, 3500, rowTop(6), 1000, kBoardRow);
  auto* match = BoardToggle(box, "MatchCommandLabel", "Match", "Edit man-to man coverage match-ups.");
  Place(match, 4550, rowTop(6), 1100, kBoardRow);
  rotate_ = new QCheckBox("Rotate Coverage When Blitzing", box);
  rotate_->setObjectName("RotateCoverageCheck");
  Place(rotate_, 120, rowTop(7), 5000, kBoardRow);
  connect(rotate_, &QCheckBox::clicked, this, [this](bool on) {
    if (filling_) return;
    board_->SetRotateCoverage(on);
    Fill();
  });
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
    // The panel has to be shown before Fill runs, because FillDefenceToggles passes over its
    // contents while it is not visible. Raising it keeps it over the lists it covers.
    matchups_->show();
    matchups_->raise();
    Fill();
  });
}

// Builds the panel that lies over the top of the defence frame. It is a child of the frame and not
// a window of its own, so it starts hidden and is shown and hidden in place.
QWidget* PlayAnalysisWindow::BuildMatchups(QWidget* parent) {
  auto* panel = new QGroupBox("Man Coverage Match-Ups Preferences", parent);
  panel->setObjectName("MatchupPicture");
  for (int slot = 1; slot <= 5; ++slot) {
    auto* line = new QLabel(panel);
    line->setObjectName(QStringLiteral("MatchUpLabel%1").arg(slot));
    auto* preference = new QComboBox(panel);
    preference->setObjectName(QStringLiteral("CoverPrefList%1").arg(slot));
    // The entry's row number goes to the board as the preference and comes back from it in
    // FillDefenceToggles, so the order of these texts carries meaning.
    preference->addItems({"vs CB", "vs S", "vs LB"});
    matchupLines_[static_cast<std::size_t>(slot)] = line;
    coverPreferences_[static_cast<std::size_t>(slot)] = preference;
    Place(line, 120, kBoardRow + (slot - 1) * kBoardStep, 4400, kBoardRow);
    Place(preference, 4600, kBoardRow + (slot - 1) * kBoardStep, 1180, kBoardRow);
    connect(preference, &QComboBox::activated, this, [this, slot](int entry) {
      if (filling_) return;
      board_->ChooseCoverPreference(slot, entry);
      Fill();
    });
  }
  zoneBackNames_ = new QLabel(panel);
  zoneBackNames_->setObjectName("ZoneDbLabel");
  Place(zoneBackNames_, 120, 1980, 5660, kBoardRow);
  freeSafetyLabel_ = new QLabel("Free Safety:", panel);
  freeSafety_ = new QComboBox(panel);
  freeSafety_->setObjectName("FreeSafetySlotList");
  // Appears while the box has no current row, that is at index -1.
  freeSafety_->setPlaceholderText("None");
  Place(freeSafetyLabel_, 120, 2320, 1300, kBoardRow);
  Place(freeSafety_, 1450, 2310, 3000, kBoardRow + 20);
  connect(freeSafety_, &QComboBox::activated, this, [this](int row) {
    if (filling_) return;
    board_->ChooseFreeSafety(row);
    Fill();
  });
  auto* reset = new QPushButton("Reset", panel);
  reset->setObjectName("ResetCoverCommand");
  reset->setAutoDefault(false);
  auto* hide = new QPushButton("Hide", panel);
  hide->setObjectName("HideMatchupsCommand");
  hide->setAutoDefault(false);
  Place(reset, 120, 2700, 1100, kBoardRow + 30);
  Place(hide, 1300, 2700, 1100, kBoardRow + 30);
  connect(reset, &QPushButton::clicked, this, [this] {
    board_->ResetCover();
    Fill();
  });
  // Hiding changes nothing on the board: the preferences stay in force, and "Match" fills the
  // panel again when it is next shown.
  connect(hide, &QPushButton::clicked, panel, &QWidget::hide);
  panel->hide();
  matchups_ = panel;
  return panel;
}

// The defence's half of the redraw. It is called from Fill while filling_ is set, which the
// refills of the doubled and spy lists below need.
void PlayAnalysisWindow::FillDefenceToggles() {
  const BoardColors defence = BoardColorsOf(board_->BoardGame().Side(kBoardDefenseSide));
  for (const DefenceToggle& t : defenceToggles_) {
    // Holds the number in force for the label's kind. At most one label of a kind can match it,
    // and 0 matches none, so the whole row is then plain.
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
    // With a limit of 1 the labels 0 and 1 are shown and 2 and 3 hidden.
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
  // Row 0 is selected exactly when none of rows 1 to 5 is. If the board's flag is set for row 3
  // alone, row 3 is selected and row 0 is not. Index 0 of the flags is not read, and rows past 5
  // are left unselected.
  for (int row = 1; row < doubled_->count() && row < 6; ++row) {
    doubled_->item(row)->setSelected(doubled[static_cast<std::size_t>(row)]);
    any = any || doubled[static_cast<std::size_t>(row)];
  }
  if (doubled_->count() > 0) doubled_->item(0)->setSelected(!any);
  BoardRefill(spy_, board_->SpyRows(), board_->SpyRow());
  doubled_->setEnabled(board_->DoubledListEnabled());
  rotate_->setChecked(board_->RotateCoverageOn());
  if (matchups_->isVisible()) {
    const auto lines = board_->MatchUpLines();
    for (int slot = 1; slot <= 5; ++slot) {
      matchupLines_[static_cast<std::size_t>(slot)]->setText(BoardText(lines[static_cast<std::size_t>(slot)]));
      // A negative preference is shown as the first entry, since index -1 would leave the box
      // blank.
      coverPreferences_[static_cast<std::size_t>(slot)]->setCurrentIndex(std::max(board_->CoverPreference(slot), 0));
    }
    zoneBackNames_->setText(BoardText(board_->ZoneBacksText()));
    // The rows are rebuilt at each redraw and the index is set after them; set before, it would
    // have no row to point at.
    freeSafety_->clear();
    for (const std::string& row : board_->FreeSafetyRows()) freeSafety_->addItem(BoardText(row));
    freeSafety_->setCurrentIndex(board_->FreeSafetyRow());
    freeSafety_->setEnabled(board_->FreeSafetyOffered());
    const bool man = board_->FreeSafetyShown();
    freeSafetyLabel_->setVisible(man);
    freeSafety_->setVisible(man);
  }
}

// The board takes the team first, as Fill can only show what the board holds. The focus is set
// last, once the lists have their rows.
void PlayAnalysisWindow::Activate(int rosterTeam) {
  board_->Activate(rosterTeam);
  tabs_->setCurrentIndex(0);
  Fill();
  FocusLastList();
}

// Reads all the situation's controls, not just the changed one. It starts from a copy of the
// board's situation, so a field without a control here keeps its value.
void PlayAnalysisWindow::SituationChanged() {
  if (filling_) return;
  BoardSituation s = board_->Situation();
  const int toGoalBefore = s.yardsToGoal;
  s.quarterRow = quarter_->currentIndex();
  s.clockRow = clock_->currentIndex();
  s.downRow = down_->currentIndex();
  s.toGoRow = toGo_->currentIndex();
  s.yardsToGoal = toGoal_->currentIndex() + 1;
  // Row 0 is -20 degrees, so row 72 is 52; Fill adds the 20 back.
  s.temperature = temperature_->currentIndex() - 20;
  s.precipRow = precipitation_->currentIndex();
  s.windRow = wind_->currentIndex();
  s.qbUsageRow = qbUsage_->currentIndex();
  s.usageRow = usage_->currentIndex();
  s.offenseAtHome = home_->isChecked();
  s.slow = slow_->isChecked();
  s.hurry = hurry_->isChecked();
  const int toGoal = s.yardsToGoal;
  // Yards to goal has a call of its own on the board, so the old value goes into SetSituation and
  // the new one is passed separately. Going from 80 to 5, the situation is set with 80 and then
  // ChooseYardsToGoal gets 5; if the value is unchanged, that call is left out.
  s.yardsToGoal = toGoalBefore;
  board_->SetSituation(s);
  if (toGoal != toGoalBefore) board_->ChooseYardsToGoal(toGoal);
  Fill();
  FocusLastList();
}

// The beep and the message are independent: an outcome may have either, both or neither, and an
// empty message opens no box.
void PlayAnalysisWindow::Tell(const BoardOutcome& outcome) {
  if (outcome.beep) QApplication::beep();
  if (!outcome.message.empty()) prompt_.Inform(outcome.message, outcome.caption);
}

void PlayAnalysisWindow::TestRow(bool pass, int row) {
  std::string count = testCount_->currentText().toStdString();
  const BoardTestResult result = pass ? board_->TestPassRow(row, count) : board_->TestRunRow(row, count);
  // Whatever the test left in the count is written back to the box, even after a refusal, so the
  // box shows the count as the board has it.
  testCount_->setEditText(BoardText(count));
  // There are three endings: a refusal shows its message, as text and as title; a result without
  // report lines ends silently; anything else goes out as a report.
  if (result.Refused()) {
    prompt_.Inform(result.message, result.message);
    return;
  }
  if (result.report.lines.empty()) return;
  StatReportXXX(reports_, result.report);
}

// Returns the keyboard to the team list the board names as the last used; any name but "DEFENSE"
// means the offence's list.
void PlayAnalysisWindow::FocusLastList() {
  (board_->LastTeamList() == "DEFENSE" ? defenseTeams_ : offenseTeams_)->setFocus();
}

// Redraws the offence's labels and the defence's calls. The colours are fetched at each redraw,
// because a new team on either side brings its own.
void PlayAnalysisWindow::FillToggles() {
  const Game& g = board_->BoardGame();
  const BoardColors offence = BoardColorsOf(g.Side(board_->OffenseSideNumber()));
  const BoardColors defence = BoardColorsOf(g.Side(kBoardDefenseSide));
  const auto labels = board_->PlayerLabels();
  for (int slot = 1; slot <= 6; ++slot) {
    QPushButton* label = players_[static_cast<std::size_t>(slot)];
    label->setText(BoardText(labels[static_cast<std::size_t>(slot)]));
    // The six player labels and the calls further down are in the team's colours at all times, so
    // the chosen one is told apart by the swap and not by grey.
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
    // An empty caption means there is no such player at present, and his name and "W" label are
    // hidden together.
    const std::string caption = board_->BackCaption(tightEnd, index);
    backNames_[static_cast<std::size_t>(k)]->setText(BoardText(caption));
    backNames_[static_cast<std::size_t>(k)]->setVisible(!caption.empty());
    QPushButton* wide = wideLabels_[static_cast<std::size_t>(k)];
    wide->setVisible(!caption.empty());
    wide->setStyleSheet(board_->Wide(tightEnd, index) ? BoardSetLook(offence) : BoardPlainLook());
    QPushButton* block = blockers_[static_cast<std::size_t>(k)];
    // A block that is on stays visible even when it is no longer offered, so it can still be
    // clicked off.
    block->setVisible(board_->ExtraBlockerOffered(k) || board_->ExtraBlockerOn(k));
    block->setStyleSheet(board_->ExtraBlockerOn(k) ? BoardSetLook(offence) : BoardPlainLook());
    // The tip leaves out the first three characters of the caption. A caption that is not empty
    // must therefore have at least three, or substr throws.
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
  // Stays set until the last line of this method. A return added in between would leave it set,
  // and the guarded handlers would then ignore the user's choices.
  filling_ = true;
  BoardRefill(offenseTeams_, board_->TeamListRows(), board_->OffenseRow());
  BoardRefill(defenseTeams_, board_->TeamListRows(), board_->DefenseRow());
  const BoardSituation& s = board_->Situation();
  quarter_->setCurrentIndex(s.quarterRow);
  clock_->setCurrentIndex(s.clockRow);
  down_->setCurrentIndex(s.downRow);
  toGo_->setCurrentIndex(s.toGoRow);
  // The reverse of SituationChanged: 5 yards is row 4, and below it a temperature of 52 is row 72.
  // A change to either conversion has to be made in both methods.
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
  // The rows of this list, like those of the coverage list, were filled once when the panel was
  // built, so only the mark moves.
  alignments_->setCurrentRow(board_->Alignment());
  BoardRefill(defensePlatoons_, board_->DefensePlatoonRows(), board_->DefenseFormationRow());
  coverage_->setCurrentRow(board_->CoverageRow());
  BoardRefill(blitz_, board_->BlitzRows(), -1);
  const std::vector<bool> chosen = board_->BlitzChosen();
  // Bounded by both the rows and the flags, so a difference in their lengths leaves the extra rows
  // unselected and reads nothing past the end.
  for (int row = 0; row < blitz_->count() && row < static_cast<int>(chosen.size()); ++row)
    blitz_->item(row)->setSelected(chosen[static_cast<std::size_t>(row)]);
  BoardRefill(key_, board_->KeyRows(), board_->KeyRow());
  key_->setEnabled(board_->KeyListEnabled());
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

// Escape reaches a dialog through reject and not through closeEvent, so it needs its own refusal.
void PlayAnalysisWindow::reject() { QApplication::beep(); }

PlayAnalysisOpener::PlayAnalysisOpener(ProgramState& program, League& league, Prompt& prompt, ReportContext reports,
                                       DialogRunner& dialogs, QWidget& mainWindow,
                                       std::filesystem::path backgroundPicture)
    : program_(program),
      league_(league),
      prompt_(prompt),
      reports_(reports),
      dialogs_(dialogs),
      mainWindow_(mainWindow),
      backgroundPicture_(std::move(backgroundPicture)),
      rosterCommands_([this](RosterForm& form, RosterCommandMap& commands) {
        // Both control names run the same command. The command keeps a reference to the form, so
        // it must not be called after the form is gone.
        for (const char* control : {"PlayAnalysisMenu", "PlayAnalysisCommand"})
          commands[control] = [this, &form] { OpenFromRoster(form); };
      }) {}

PlayAnalysisOpener::~PlayAnalysisOpener() = default;

// The window is made at the first opening and used again for later ones. Activate comes before
// Run, so the board is already filled for the team when it appears.
void PlayAnalysisOpener::Open(int rosterTeam) {
  if (!window_)
    window_ =
        std::make_unique<PlayAnalysisWindow>(program_, league_, prompt_, reports_, &mainWindow_, backgroundPicture_);
  window_->Activate(rosterTeam);
  dialogs_.Run(*window_);
}

void PlayAnalysisOpener::OpenFromRoster(RosterForm& form) {
  RosterContext& context = form.Context();
  // The board is refused during a game and while the roster screen is setting a game's lineup;
  // nothing has been saved at this point.
  if (program_.GameInProgress || context.GameLineupMode()) {
    QApplication::beep();
    return;
  }
  // The board reads the team from the league files: the screen's changes
  // go there first, and the screen shows the team as saved afterwards.
  TeamLoadContext load = RosterTeamLoadContext(context);
  // A failed save ends the command before the board opens, since the board would otherwise show
  // the team without the screen's changes.
  if (!SaveTeam(context.side, load)) return;
  const int team = context.side.teamNumber;
  Open(team);
  TeamLoadContext reload = RosterTeamLoadContext(context);
  // The form is redrawn only after a successful reload. The team number was noted before the board
  // opened, so the same team is read back.
  if (LoadTeam(context.side, team, reload)) form.DisplayTeam();
}

}  // namespace fb
