/*
 * Shows team comparison charts for the chosen divisions and prints a report from one of them. A
 * change in the division list runs LoadTeamDataCompare(), which loads the teams, rebuilds the
 * three charts in shown_ and draws them through ShowChart(); a header click sorts the stored chart
 * and draws it again. The grids are therefore a view of shown_, and ViewReport() reads the same
 * stored chart. The signals fired while the selection is being set in code are held back by
 * selectionBusy_. Exit() stores the division choice and the leader counts for the next session.
 */
#include "reports/compare/ui/TeamCompareWindow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/Cp1252.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/FixedPitchFont.h"
#include "reports/output/ReportOutput.h"
#include "store/League.h"
#include "store/LeagueRules.h"
#include "store/ProgramSetup.h"
#include "store/ProgramState.h"

namespace fb {

namespace {

// Written for a selected division when the window exits. The constructor reads back any nonzero
// flag as selected, so this value matters to the stored record and not to the reading here.
constexpr std::uint8_t kCompareChosen = 255;
constexpr double kTeamCompareWindowTwipsPerPixel = 15;
constexpr double kCompareScreenShare = 0.9;
// Width to height ratio of the window, about 1.47, used to derive the width from the height taken
// from the screen.
constexpr double kCompareWidthPerHeight = 15780.0 / 10725.0;
// The position in this array also numbers charts_, leagues_ and options_, while Index() finds them
// by the enum's own value. The order here must therefore agree with the enum values, or a click on
// one chart would redraw another.
constexpr std::array<CompareChartKind, 3> kCompareKinds = {CompareChartKind::Offense, CompareChartKind::Defense,
                                                           CompareChartKind::Special};

// The stored texts are CP1252 and Qt needs UTF-8 here, so any name or figure from the league data
// passes through this before it reaches a widget.
QString CompareText(std::string_view cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

// Builds a read-only grid without row numbers or cell selection; the fixed-pitch font keeps
// figures lined up. The parent owns the grid, so the pointers kept in the window are not deleted
// by hand.
QTableWidget* NewCompareGrid(QWidget* parent) {
  auto* grid = new QTableWidget(parent);
  grid->setFont(FixedPitchFont());
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->verticalHeader()->hide();
  grid->setSelectionMode(QAbstractItemView::NoSelection);
  return grid;
}

}  // namespace

// Builds the widgets first, then connects the signals, then restores the stored selection and
// loads once. selectionBusy_ starts out true, so that restoring the selection does not load the
// teams again for each restored item.
TEAMCOMPAREFORM::TEAMCOMPAREFORM(ReportContext reports, QWidget* parent) : QDialog(parent), reports_(reports) {
  setObjectName(QStringLiteral("TEAMCOMPAREFORM"));
  setWindowTitle("Team Comparison Charts");
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  constexpr std::array<const char*, 3> kFrames = {"Offense", "Defense", "Special Teams"};
  auto* bottom = new QHBoxLayout;
  for (std::size_t k = 0; k < kCompareKinds.size(); ++k) {
    auto* frame = new QGroupBox(kFrames[k], this);
    auto* frameLayout = new QVBoxLayout(frame);
    charts_[k] = NewCompareGrid(frame);
    leagues_[k] = NewCompareGrid(frame);
    leagues_[k]->horizontalHeader()->hide();
    // Two text lines high, enough for the single League row with its cell margins. The row has
    // neither a header nor a scroll bar of its own, because it follows the chart above it.
    leagues_[k]->setFixedHeight(leagues_[k]->fontMetrics().height() * 2);
    leagues_[k]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frameLayout->addWidget(charts_[k], 1);
    frameLayout->addWidget(leagues_[k]);
    // The League line scrolls with its chart.
    connect(charts_[k]->horizontalScrollBar(), &QScrollBar::valueChanged, leagues_[k]->horizontalScrollBar(),
            &QScrollBar::setValue);
    // Copied for the lambda below, which outlives this pass of the loop and must remember its own
    // chart.
    const CompareChartKind kind = kCompareKinds[k];
    connect(charts_[k]->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this, kind](int column) { ClickHeader(kind, column); });
    // The offence and defence charts each take a full row of the window. The special-teams chart
    // shares the bottom row with the divisions and the report controls.
    if (k < 2) {
      layout->addWidget(frame, 2);
    } else {
      bottom->addWidget(frame, 3);
    }
  }

  auto* divisionFrame = new QGroupBox("Divisions", this);
  auto* divisionLayout = new QVBoxLayout(divisionFrame);
  divisions_ = new QListWidget(divisionFrame);
  divisions_->setSelectionMode(QAbstractItemView::MultiSelection);
  divisions_->addItem("All Teams");
  // Row 0 is "All Teams", so a division's list row equals its one-based number. The selection
  // flags rely on this numbering.
  for (int d = 1; d <= kDivisionCount; ++d)
    divisions_->addItem("Division: " + CompareText(reports_.league.teams.DivisionNames[d]));
  auto* selectAll = new QPushButton("Select All", divisionFrame);
  auto* clearAll = new QPushButton("Clear All", divisionFrame);
  divisionLayout->addWidget(divisions_, 1);
  auto* divisionButtons = new QHBoxLayout;
  divisionButtons->addWidget(selectAll);
  divisionButtons->addWidget(clearAll);
  divisionLayout->addLayout(divisionButtons);
  bottom->addWidget(divisionFrame, 1);

  auto* reportFrame = new QGroupBox("View\\Print Report", this);
  auto* reportLayout = new QGridLayout(reportFrame);
  constexpr std::array<const char*, 3> kOptions = {"Offense", "Defense", "Special"};
  for (std::size_t k = 0; k < options_.size(); ++k) {
    options_[k] = new QRadioButton(kOptions[k], reportFrame);
    reportLayout->addWidget(options_[k], static_cast<int>(k), 0);
  }
  options_[0]->setChecked(true);
  mainCount_ = new QLineEdit(QString::number(reports_.state.setup.record.CompareMainValue), reportFrame);
  secondaryCount_ = new QLineEdit(QString::number(reports_.state.setup.record.CompareOptionValue), reportFrame);
  reportLayout->addWidget(new QLabel("Main Leader", reportFrame), 0, 1);
  reportLayout->addWidget(mainCount_, 0, 2);
  reportLayout->addWidget(new QLabel("Secondary", reportFrame), 1, 1);
  reportLayout->addWidget(secondaryCount_, 1, 2);
  auto* view = new QPushButton("&View/Print Report", reportFrame);
  auto* exit = new QPushButton("E&xit", reportFrame);
  view->setObjectName(QStringLiteral("VIEWCOMMAND"));
  exit->setObjectName(QStringLiteral("Command3"));
  // Push buttons in a QDialog are auto-default unless told otherwise, so Enter in one of the count
  // fields would press a button. Turning this off keeps Enter from opening the report or closing
  // the window.
  for (QPushButton* button : {view, exit, selectAll, clearAll}) button->setAutoDefault(false);
  reportLayout->addWidget(view, 3, 0, 1, 3);
  reportLayout->addWidget(exit, 4, 0, 1, 3);
  auto* playoffs = new QLabel(" Playoffs ", reportFrame);
  playoffs->setVisible(reports_.league.rules.IsPlayoffFolder != 0);
  reportLayout->addWidget(playoffs, 5, 0, 1, 3);
  bottom->addWidget(reportFrame, 1);
  layout->addLayout(bottom, 2);

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // Takes 90 percent of the usable screen height and derives the width from it: 1000 usable
    // pixels give a height of 900 and a width of 1324. Without a screen the size is left to the
    // layout.
    const int height = static_cast<int>(screen->availableGeometry().height() * kCompareScreenShare);
    resize(static_cast<int>(height * kCompareWidthPerHeight), height);
  }

  connect(divisions_, &QListWidget::itemSelectionChanged, this, [this] { LoadTeamDataCompare(); });
  connect(selectAll, &QPushButton::clicked, this, [this] { SelectAllDivisions(true); });
  connect(clearAll, &QPushButton::clicked, this, [this] { SelectAllDivisions(false); });
  // The counts go into the setup record with each edit, but reach storage only when ViewReport()
  // or Exit() saves the setup.
  connect(mainCount_, &QLineEdit::textChanged, this, [this](const QString& text) {
    reports_.state.setup.record.CompareMainValue = static_cast<std::uint8_t>(CompareCountOf(text.toStdString()));
  });
  connect(secondaryCount_, &QLineEdit::textChanged, this, [this](const QString& text) {
    reports_.state.setup.record.CompareOptionValue = static_cast<std::uint8_t>(CompareCountOf(text.toStdString()));
  });
  connect(view, &QPushButton::clicked, this, [this] { ViewReport(); });
  connect(exit, &QPushButton::clicked, this, [this] { Exit(); });

  // The divisions come from the rules, a league without them choosing all.
  const auto& flags = reports_.league.rules.CompareChoices;
  for (int i = 0; i < divisions_->count(); ++i)
    divisions_->item(i)->setSelected(flags[static_cast<std::size_t>(i)] != 0);
  // From here on a change of selection reloads the charts. The explicit load that follows is
  // needed because the signals fired so far were ignored.
  selectionBusy_ = false;
  LoadTeamDataCompare();
}

TEAMCOMPAREFORM::~TEAMCOMPAREFORM() = default;

void TEAMCOMPAREFORM::SelectAllDivisions(bool selected) {
  // Each setSelected() that changes an item emits itemSelectionChanged, and each of those would
  // load the teams and rebuild three charts. The flag holds them back so that one load at the end
  // covers the whole change.
  selectionBusy_ = true;
  for (int i = divisions_->count() - 1; i >= 0; --i) divisions_->item(i)->setSelected(selected);
  selectionBusy_ = false;
  LoadTeamDataCompare();
}

void TEAMCOMPAREFORM::LoadTeamDataCompare() {
  if (selectionBusy_) return;
  // Starts with nothing chosen, so a flag without a list row stays false. The loop stops at the
  // shorter of the list and the flag array.
  CompareDivisionChoice chosen{};
  for (int i = 0; i < divisions_->count() && i < static_cast<int>(chosen.size()); ++i)
    chosen[static_cast<std::size_t>(i)] = divisions_->item(i)->isSelected();
  BusyCursor busy;
  const std::vector<CompareTeam> teams =
      LoadCompareTeams(reports_.state.setup.LeagueFolder, reports_.league.teams.TeamCities, chosen);
  for (const CompareChartKind kind : kCompareKinds) {
    // Replaces the stored chart, so an order made by a header click does not survive a change of
    // divisions.
    shown_[Index(kind)] = BuildCompareChart(kind, teams);
    ShowChart(kind);
  }
}

// Draws one stored chart and its League line. Each row, and a League line that is not empty, must
// hold as many texts as there are headers, because the cells are read by header position.
// setItem() gives the item to the grid, which deletes the one it replaces, so repeated drawing
// does not pile up items.
void TEAMCOMPAREFORM::ShowChart(CompareChartKind kind) {
  const CompareChart& chart = shown_[Index(kind)];
  QTableWidget& grid = *charts_[Index(kind)];
  QTableWidget& league = *leagues_[Index(kind)];
  const int columns = static_cast<int>(chart.headers.size());
  grid.setColumnCount(columns);
  grid.setRowCount(static_cast<int>(chart.rows.size()));
  league.setColumnCount(columns);
  league.setRowCount(1);
  for (int c = 0; c < columns; ++c) {
    const auto column = static_cast<std::size_t>(c);
    grid.setHorizontalHeaderItem(c, new QTableWidgetItem(CompareText(chart.headers[column])));
    // Fifteen twips make a pixel, and the result is widened by a fifth: 1200 twips become 80 and
    // then 96 pixels.
    const int width =
        static_cast<int>(CompareColumnTwips(kind, chart.headers[column]) / kTeamCompareWindowTwipsPerPixel * 1.2);
    grid.setColumnWidth(c, width);
    league.setColumnWidth(c, width);
    // A column of zero width is hidden in both grids to keep them aligned. Setting the flag on
    // each pass also brings back a column that was hidden before and now has a width.
    grid.setColumnHidden(c, width == 0);
    league.setColumnHidden(c, width == 0);
    for (std::size_t r = 0; r < chart.rows.size(); ++r) {
      auto* item = new QTableWidgetItem(CompareText(chart.rows[r][column]));
      // The first column stays left-aligned as text; the others hold figures and are aligned
      // right.
      if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      grid.setItem(static_cast<int>(r), c, item);
    }
    // With no team the League line keeps what it showed.
    if (!chart.league.empty()) {
      auto* item = new QTableWidgetItem(CompareText(chart.league[column]));
      if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      league.setItem(0, c, item);
    }
  }
}

void TEAMCOMPAREFORM::ClickHeader(CompareChartKind kind, int column) {
  // One headerSort_ serves all three charts, so whatever it remembers between clicks is shared
  // among them. It works on the stored chart, which is why the grid has to be drawn again
  // afterwards.
  headerSort_.Click(shown_[Index(kind)], column);
  ShowChart(kind);
}

// Offence is the fallback, so the answer is defined even when neither of the other two buttons is
// checked.
CompareChartKind TEAMCOMPAREFORM::ChosenKind() const {
  if (options_[1]->isChecked()) return CompareChartKind::Defense;
  if (options_[2]->isChecked()) return CompareChartKind::Special;
  return CompareChartKind::Offense;
}

void TEAMCOMPAREFORM::ViewReport() {
  // Saves the counts typed so far, so they are kept even if the window is later closed without
  // Exit().
  SaveProgramSetup(reports_.state.setup, reports_.prompt);
  const CompareChartKind kind = ChosenKind();
  Report report;
  report.kind = "TEAMCOMPARE";
  {
    // The block ends the busy cursor before the report is handed on. The chart passed below is the
    // stored one, so the report starts from the row order now on the screen.
    BusyCursor busy;
    const CompareReportRequest request{kind, CompareCountOf(mainCount_->text().toStdString()),
                                       CompareCountOf(secondaryCount_->text().toStdString()),
                                       reports_.league.rules.LeagueName};
    // The leader lists rank every team of the league; the window keeps its
    // charts on the chosen divisions.
    report.lines =
        BuildCompareCharts(request, shown_[Index(kind)],
                           LoadAllCompareTeams(reports_.state.setup.LeagueFolder, reports_.league.teams.TeamCities));
  }
  StatReportXXX(reports_, report);
}

void TEAMCOMPAREFORM::Exit() {
  // The division choice is copied into the rules only here. Closing the dialog with Escape goes
  // through QDialog's reject() and leaves the stored choice as it was.
  auto& flags = reports_.league.rules.CompareChoices;
  for (int i = 0; i < divisions_->count() && i < static_cast<int>(flags.size()); ++i)
    flags[static_cast<std::size_t>(i)] = divisions_->item(i)->isSelected() ? kCompareChosen : 0;
  SaveLeagueRules(reports_.state.setup.LeagueFolder, reports_.league.rules, reports_.prompt);
  SaveProgramSetup(reports_.state.setup, reports_.prompt);
  accept();
}

}  // namespace fb
