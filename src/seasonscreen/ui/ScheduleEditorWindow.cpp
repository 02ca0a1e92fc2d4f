/*
 * Edits the league schedule a week at a time: adding, removing and generating games, switching
 * coaches, and viewing one team's season. The handlers change the schedule in memory through
 * Games(), and most then call DisplaySked to rebuild the week grid. Rows and list positions are
 * turned into game and team numbers through weekGameRows_, teamListMap_ and favoriteTeamMap_,
 * which must be refilled together with the widgets they describe. Saving writes the schedule to
 * the league folder, while cancelling and restoring read the file back over the edits.
 */
#include "seasonscreen/ui/ScheduleEditorWindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <array>
#include <cctype>

#include "office/ui/CsvForm.h"
#include "office/ui/ScheduleImportForm.h"
#include "platform/Cp1252.h"
#include "platform/TextTrim.h"
#include "platform/ui/GridTable.h"
#include "reports/output/ReportOutput.h"
#include "season/ScheduleGenerator.h"
#include "seasonscreen/ScheduleEditing.h"
#include "seasonscreen/ui/WeekdayDialog.h"

namespace fb {

namespace {

// These positions must match the order of the cells array in DisplaySked, since ClickWeekGrid
// decides by column number what a click does.
constexpr int kDayColumn = 0;
constexpr int kVisitorCoachColumn = 2;
constexpr int kHomeCoachColumn = 4;
// Column widths in hundredths of the grid's visible width: at 500 pixels the day column gets 45
// and the visitor column 100.
constexpr std::array<int, 6> kWeekColumnShares{9, 20, 17, 20, 17, 20};

// Record text is in code page 1252 and must be converted before Qt reads it as UTF-8, or accented
// letters would be garbled.
QString ScheduleEditorWindowFromRecord(std::string_view text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

// The leading whole number of typed text, 0 when it has none.
int TypedNumber(const QString& typed) {
  const std::string text = typed.trimmed().toStdString();
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) i = 1;
  int value = 0;
  // Reading stops at the first character that is not a digit, so "-12x" gives -12. The bound on
  // value stops long input before it can overflow: "1234567" stops at 123456.
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && value < 100000; ++i)
    value = value * 10 + (text[i] - '0');
  return negative ? -value : value;
}

QLineEdit* MakeBox(QWidget* parent, const char* name, const char* text) {
  auto* box = new QLineEdit(QString::fromLatin1(text), parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setMaximumWidth(60);
  return box;
}

QPushButton* MakeButton(QWidget* parent, const char* caption, const char* name) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

}  // namespace

// BuildControls must come before BuildMenu, which attaches the menu bar to the layout made there.
ScheduleEditorWindow::ScheduleEditorWindow(ReportContext reports, DialogRunner& dialogs, QWidget* parent)
    : QDialog(parent), reports_(reports), dialogs_(dialogs) {
  setObjectName(QStringLiteral("SCHEDULEMENU"));
  setWindowTitle(QStringLiteral("Schedule Menu"));
  if (parent != nullptr) setWindowIcon(parent->windowIcon());
  BuildControls();
  BuildMenu();
  resize(1000, 640);
}

void ScheduleEditorWindow::BuildControls() {
  auto* layout = new QHBoxLayout(this);

  auto* left = new QVBoxLayout;
  auto* weekRow = new QHBoxLayout;
  weekRow->addWidget(new QLabel(QStringLiteral("Week:"), this));
  weekLabel_ = new QLabel(this);
  weekLabel_->setObjectName(QStringLiteral("WeekLabel"));
  weekRow->addWidget(weekLabel_);
  weekRow->addStretch(1);
  gameCount_ = new QLabel(this);
  gameCount_->setObjectName(QStringLiteral("GameCtLabel"));
  weekRow->addWidget(gameCount_);
  left->addLayout(weekRow);
  weekGrid_ = new GridTable(this);
  weekGrid_->setObjectName(QStringLiteral("SKEDgrid"));
  // Cells cannot be typed into; day and coach changes go through ClickWeekGrid.
  weekGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  weekGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  weekGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
  weekGrid_->verticalHeader()->hide();
  left->addWidget(weekGrid_, 1);
  auto* buttons = new QHBoxLayout;
  QPushButton* next = MakeButton(this, "&Next Week", "NEXTWEEK");
  QPushButton* previous = MakeButton(this, "&Previous Week", "PREVIOUSWEEK");
  QPushButton* remove = MakeButton(this, "&Remove Game", "REMOVEGAME");
  QPushButton* save = MakeButton(this, "&Save Sked", "SAVESKED");
  QPushButton* cancel = MakeButton(this, "&Cancel", "CANCELSKED");
  for (QPushButton* b : {previous, next, remove, save, cancel}) buttons->addWidget(b);
  left->addLayout(buttons);
  layout->addLayout(left, 3);

  auto* right = new QVBoxLayout;
  auto* build = new QGroupBox(QStringLiteral("Build New Game"), this);
  auto* buildGrid = new QGridLayout(build);
  buildGrid->addWidget(new QLabel(QStringLiteral("Road"), build), 0, 0);
  buildGrid->addWidget(new QLabel(QStringLiteral("Home"), build), 0, 1);
  roadList_ = new QListWidget(build);
  roadList_->setObjectName(QStringLiteral("ROADList"));
  homeList_ = new QListWidget(build);
  homeList_->setObjectName(QStringLiteral("HOMEList"));
  buildGrid->addWidget(roadList_, 1, 0);
  buildGrid->addWidget(homeList_, 1, 1);
  QPushButton* add = MakeButton(build, "&Add Above Game", "ADDCommand");
  buildGrid->addWidget(add, 2, 0, 1, 2);
  right->addWidget(build, 2);

  right->addWidget(new QLabel(QStringLiteral("Favorite Team  (human coached)"), this));
  favorite_ = new QComboBox(this);
  favorite_->setObjectName(QStringLiteral("FavoriteTeam"));
  right->addWidget(favorite_);
  right->addWidget(new QLabel(QStringLiteral("Click 'coach' to toggle between computer/human."), this));

  auto* view = new QGroupBox(QStringLiteral("View Schedule"), this);
  auto* viewColumn = new QVBoxLayout(view);
  viewList_ = new QComboBox(view);
  viewList_->setObjectName(QStringLiteral("ViewList"));
  viewGrid_ = new GridTable(view);
  viewGrid_->setObjectName(QStringLiteral("ViewGrid"));
  viewGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  viewGrid_->verticalHeader()->hide();
  viewGrid_->horizontalHeader()->hide();
  viewColumn->addWidget(viewList_);
  viewColumn->addWidget(viewGrid_);
  right->addWidget(view, 3);

  auto* scheduler = new QGroupBox(QStringLiteral("Computer Scheduler"), this);
  auto* schedulerRow = new QGridLayout(scheduler);
  // These starting values are set once, when the window is built. Activate does not touch them, so
  // typed numbers stay from one showing to the next.
  divisionText_ = MakeBox(scheduler, "DIVISIONTEXT", "2");
  weekText_ = MakeBox(scheduler, "WEEKTEXT", "17");
  gameText_ = MakeBox(scheduler, "GAMETEXT", "16");
  schedulerRow->addWidget(new QLabel(QStringLiteral("Div/Opp"), scheduler), 0, 0);
  schedulerRow->addWidget(new QLabel(QStringLiteral("Weeks"), scheduler), 0, 1);
  schedulerRow->addWidget(new QLabel(QStringLiteral("Games"), scheduler), 0, 2);
  schedulerRow->addWidget(divisionText_, 1, 0);
  schedulerRow->addWidget(weekText_, 1, 1);
  schedulerRow->addWidget(gameText_, 1, 2);
  QPushButton* generate = MakeButton(scheduler, "&Generate Schedule", "GENERATECommand");
  schedulerRow->addWidget(generate, 2, 0, 1, 3);
  right->addWidget(scheduler);
  layout->addLayout(right, 2);

  // The buttons may ask for a week past either end; ShowWeek does the range check.
  connect(next, &QPushButton::clicked, this, [this] { ShowWeek(week_ + 1); });
  connect(previous, &QPushButton::clicked, this, [this] { ShowWeek(week_ - 1); });
  connect(remove, &QPushButton::clicked, this, [this] { RemoveGame(weekGrid_->currentRow()); });
  connect(save, &QPushButton::clicked, this, [this] { SaveSked(); });
  connect(cancel, &QPushButton::clicked, this, [this] { CancelSked(); });
  connect(add, &QPushButton::clicked, this, [this] { AddGame(roadList_->currentRow(), homeList_->currentRow()); });
  connect(weekGrid_, &QTableWidget::cellClicked, this, [this](int row, int column) { ClickWeekGrid(row, column); });
  // activated fires on a user's choice and not on changes made by code, so refilling the two boxes
  // in Activate cannot trigger a view or set a favorite team.
  connect(viewList_, &QComboBox::activated, this, [this](int position) { ViewTeam(position); });
  connect(favorite_, &QComboBox::activated, this, [this](int position) { ChooseFavorite(position); });
  connect(generate, &QPushButton::clicked, this, [this] { Generate(); });
}

// The edits made from this menu change the schedule in memory and then redraw the week, because
// the grid holds copies of the text and does not follow the data by itself.
void ScheduleEditorWindow::BuildMenu() {
  auto* menus = new QMenuBar(this);
  tools_ = menus->addMenu(QStringLiteral("&Tools"));
  tools_->addAction(QStringLiteral("Remove &All Games"), this, [this] {
    constexpr std::string_view kQuestion = "Remove All Games From The Schedule?";
    if (!reports_.prompt.AskYesNo(kQuestion, "Remove All Games", PromptKind::Critical)) return;
    // This empties the list in memory; the league's file is not written here, so Cancel can still
    // bring the games back from it.
    Games().ScheduleGames.clear();
    DisplaySked();
  });
  tools_->addAction(QStringLiteral("Set All Coaches to &Computer"), this, [this] {
    SetAllCoaches(Games(), "C");
    DisplaySked();
  });
  tools_->addAction(QStringLiteral("Set All Coaches To &Human"), this, [this] {
    SetAllCoaches(Games(), "H");
    DisplaySked();
  });
  tools_->addAction(QStringLiteral("&Erase All Scores"), this, [this] { EraseScores(); });
  tools_->addAction(QStringLiteral("Import Schedule"), this, [this] { ImportSchedule(); });
  tools_->addAction(QStringLiteral("Export Schedule"), this, [this] { ExportSchedule(); });
  tools_->addAction(QStringLiteral("Restore &Original Schedule"), this, [this] { RestoreOriginal(); });
  tools_->addAction(QStringLiteral("&Print Schedule"), this, [this] { PrintSchedule(); });
  layout()->setMenuBar(menus);
}

// Show events from the window system, such as a restore after minimizing, are passed over;
// activating on them would clear the team view and the list selections.
void ScheduleEditorWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) Activate();
}

// Column widths are worked out from the visible width, so they have to be set again after a
// resize.
void ScheduleEditorWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  SizeColumns();
}

// Refills the team lists and redraws the current week. The schedule is not loaded from disk here,
// and week_ is kept, so the window reopens on the week last shown.
void ScheduleEditorWindow::Activate() {
  // The view starts with no rows but must have three columns, the count SizeColumns looks for.
  viewGrid_->Reset(0, 3);
  const TeamCityTable& cities = Cities();
  teamListMap_ = TeamsByCity(cities);
  for (QListWidget* list : {roadList_, homeList_}) list->clear();
  viewList_->clear();
  // The three lists are filled in the order of teamListMap_, so a position in any of them is also
  // an index into that map.
  for (const int t : teamListMap_) {
    const QString city = ScheduleEditorWindowFromRecord(TrimBlanks(cities[t]));
    roadList_->addItem(city);
    homeList_->addItem(city);
    viewList_->addItem(city);
  }
  viewList_->setCurrentIndex(-1);
  DisplaySked();
  favorite_->clear();
  favoriteTeamMap_.clear();
  // The favorite box lists teams by slot number and so needs its own map. Blank slots are skipped:
  // with slots 1 and 3 named and 2 blank, position 1 stands for team 3.
  for (int t = 1; t <= kTeamSlotCount; ++t) {
    if (TrimBlanks(cities[t]).empty()) continue;
    favorite_->addItem(ScheduleEditorWindowFromRecord(TrimBlanks(cities[t])));
    favoriteTeamMap_.push_back(t);
  }
  favorite_->setCurrentIndex(-1);
}

// A week outside the schedule's range leaves week_ unchanged, so Next on the last week just
// redraws it.
void ScheduleEditorWindow::ShowWeek(int week) {
  if (week >= kFirstScheduleWeek && week <= kLastScheduleWeek) week_ = week;
  DisplaySked();
}

// Rebuilds the week label, game count and grid from the schedule in memory. Call it after an edit
// that can change which games are listed, or weekGameRows_ will no longer match them.
void ScheduleEditorWindow::DisplaySked() {
  weekLabel_->setText(QString::number(week_));
  const bool ticker = reports_.league.rules.TenMinuteTicker == "Y";
  const std::vector<WeekGridRow> rows = WeekGridRows(Games(), week_, Cities(), ticker);
  gameCount_->setText(QString::fromStdString(ScheduleGameCountText(Games())));
  weekGrid_->Reset(static_cast<int>(rows.size()), 6);
  const std::array<const char*, 6> headings{"Day", "Visitor", "Coach", "Home", "Coach", "  Score"};
  for (int c = 0; c < 6; ++c) weekGrid_->SetHeading(c, QString::fromLatin1(headings[static_cast<std::size_t>(c)]));
  weekGameRows_.clear();
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const WeekGridRow& row = rows[static_cast<std::size_t>(r)];
    // Keeps the game number behind each grid row. Numbers count from 1, so game 5 is
    // ScheduleGames[4].
    weekGameRows_.push_back(row.game);
    const std::array<const std::string*, 6> cells{&row.day,  &row.visitor,   &row.visitorCoach,
                                                  &row.home, &row.homeCoach, &row.score};
    for (int c = 0; c < 6; ++c)
      weekGrid_->SetText(r, c, ScheduleEditorWindowFromRecord(*cells[static_cast<std::size_t>(c)]));
  }
  SizeColumns();
}

// The column count is checked because a resize can arrive before Activate has given the grids
// their columns.
void ScheduleEditorWindow::SizeColumns() {
  const int width = weekGrid_->viewport()->width();
  for (int c = 0; c < weekGrid_->columnCount() && c < 6; ++c)
    weekGrid_->SetColumnPixels(c, width * kWeekColumnShares[static_cast<std::size_t>(c)] / 100);
  const int viewWidth = viewGrid_->viewport()->width();
  if (viewGrid_->columnCount() == 3) {
    viewGrid_->SetColumnPixels(0, viewWidth * 11 / 100);
    viewGrid_->SetColumnPixels(1, viewWidth * 89 / 100);
    // The score column is given no width, so its text is in the grid but not on view.
    viewGrid_->SetColumnPixels(2, 0);
  }
}

// A click on the day opens the weekday dialog, and a click on a coach switches that coach; other
// columns do nothing. The row and then the game number are checked before the schedule is indexed.
void ScheduleEditorWindow::ClickWeekGrid(int row, int column) {
  if (row < 0 || row >= static_cast<int>(weekGameRows_.size())) return;
  const int game = weekGameRows_[static_cast<std::size_t>(row)];
  if (game < 1 || game > Games().ScheduleGameCount()) return;
  ScheduleGame& g = Games().ScheduleGames[static_cast<std::size_t>(game - 1)];
  if (column == kDayColumn) {
    WeekdayDialog dialog(Games(), game, week_, reports_.prompt, this);
    dialogs_.Run(dialog);
    // The dialog is given the schedule itself, so the week is redrawn from it afterwards. The
    // reference g is not used again once the dialog has run.
    DisplaySked();
  } else if (column == kVisitorCoachColumn) {
    // Only the clicked cell is rewritten, with the text FlipCoach returns; switching a coach does
    // not move games, so no full redraw is needed.
    weekGrid_->SetText(row, column, QString::fromStdString(FlipCoach(g.VisitorCoach)));
  } else if (column == kHomeCoachColumn) {
    weekGrid_->SetText(row, column, QString::fromStdString(FlipCoach(g.HomeCoach)));
  }
}

// List positions become team numbers through teamListMap_. With nothing selected the position is
// -1 and team 0 is passed on. The week is redrawn only when AddScheduleGame returns a number above
// 0.
void ScheduleEditorWindow::AddGame(int roadPosition, int homePosition) {
  const auto team = [this](int position) {
    return position >= 0 && position < static_cast<int>(teamListMap_.size())
               ? teamListMap_[static_cast<std::size_t>(position)]
               : 0;
  };
  if (AddScheduleGame(Games(), week_, team(roadPosition), team(homePosition), Cities(), reports_.prompt) > 0)
    DisplaySked();
}

void ScheduleEditorWindow::RemoveGame(int row) {
  if (row >= 0 && row < static_cast<int>(weekGameRows_.size())) {
    const int game = weekGameRows_[static_cast<std::size_t>(row)];
    ScheduleGame& g = Games().ScheduleGames[static_cast<std::size_t>(game - 1)];
    // The question is put together in the record's code page and converted once, as a whole, when
    // it is asked.
    const std::string question = "Remove " + std::string(TrimBlanks(Cities()[g.VisitorTeam])) + " @ " +
                                 std::string(TrimBlanks(Cities()[g.HomeTeam])) + "?";
    // The game is marked empty and stays in the list, so the numbers of the games after it do not
    // shift: removing game 5 leaves game 6 as game 6.
    if (reports_.prompt.AskYesNo(Cp1252ToUtf8(question), "Remove Game?")) g.GameStatus = kGameTeamEmpty;
  }
  DisplaySked();
}

// Shows the chosen team's games as they stand at that moment. DisplaySked does not refresh this
// grid, so later edits appear when the team is picked again.
void ScheduleEditorWindow::ViewTeam(int position) {
  if (position < 0 || position >= static_cast<int>(teamListMap_.size())) return;
  const std::vector<TeamScheduleRow> rows =
      TeamScheduleRows(Games(), teamListMap_[static_cast<std::size_t>(position)], Cities());
  viewGrid_->Reset(static_cast<int>(rows.size()), 3);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const TeamScheduleRow& row = rows[static_cast<std::size_t>(r)];
    viewGrid_->SetText(r, 0, QString::number(row.week));
    viewGrid_->SetText(r, 1, ScheduleEditorWindowFromRecord(row.text));
    viewGrid_->SetText(r, 2, ScheduleEditorWindowFromRecord(row.score));
  }
  SizeColumns();
}

// The position is looked up in favoriteTeamMap_, not teamListMap_, because this box is filled in
// slot order.
void ScheduleEditorWindow::ChooseFavorite(int position) {
  if (position < 0 || position >= static_cast<int>(favoriteTeamMap_.size())) return;
  SetFavoriteTeam(Games(), favoriteTeamMap_[static_cast<std::size_t>(position)]);
  DisplaySked();
}

// Builds a request from the three boxes and lets Schedule2002 work on the schedule in memory. A
// box without a leading number gives 0, which is passed on unchanged.
void ScheduleEditorWindow::Generate() {
  ScheduleRequest request;
  request.WeekCount = TypedNumber(weekText_->text());
  request.GamesPerTeam = TypedNumber(gameText_->text());
  request.DivisionalRounds = TypedNumber(divisionText_->text());
  // The argument is evaluated first, so the generator has finished by the time its result is
  // reported; the week is redrawn whatever that result is.
  ReportScheduleResult(Schedule2002(Cities(), request, Games()), reports_.prompt);
  DisplaySked();
}

void ScheduleEditorWindow::EraseScores() {
  if (!reports_.prompt.AskYesNo("Erase All Scores?", "Erase Scores", PromptKind::Critical)) return;
  EraseAllScores(Games());
  DisplaySked();
}

void ScheduleEditorWindow::ExportSchedule() {
  FbCsv csv(reports_.state.setup.ProgramFolder, reports_.state.setup.LeagueFolder, reports_.prompt, this);
  // The grid is handed to the form before it opens, so it has the schedule as currently edited,
  // including changes not yet saved.
  csv.CopyGrid(ScheduleExportGrid(Games(), Cities()));
  dialogs_.Run(csv);
}

void ScheduleEditorWindow::ImportSchedule() {
  FBImportCSVSchedule import(reports_.state.setup.ProgramFolder, reports_.state.setup.LeagueFolder, reports_.league,
                             reports_.prompt, this);
  dialogs_.Run(import);
  // The week is redrawn however the form was closed, since it may have changed the league's
  // schedule.
  DisplaySked();
}

// Replaces the schedule in memory with the one on disk and then saves it again. A failed load
// returns before the save, so the file is not overwritten with whatever is in memory at that
// point.
bool ScheduleEditorWindow::ReloadAndWriteBack() {
  const std::filesystem::path& folder = reports_.state.setup.LeagueFolder;
  if (!LoadSchedule(folder, Cities(), Games(), reports_.prompt)) return false;
  return SaveSchedule(folder, Cities(), Games(), reports_.prompt);
}

// What comes back is the schedule last written to the league folder, so edits since then are
// dropped. The window stays open and shows the result.
void ScheduleEditorWindow::RestoreOriginal() {
  ReloadAndWriteBack();
  DisplaySked();
}

// Prints from memory, so unsaved edits are included.
void ScheduleEditorWindow::PrintSchedule() {
  StatReportXXX(reports_,
                TextReport("SCHEDULE", SchedulePrintLines(Games(), Cities(), reports_.league.rules.LeagueName)));
}

void ScheduleEditorWindow::SaveSked() {
  // A schedule that could not be written stays open with its edits.
  if (!SaveSchedule(reports_.state.setup.LeagueFolder, Cities(), Games(), reports_.prompt)) return;
  accept();
}

// The edits live in the shared schedule and not in a private copy, so closing alone would not drop
// them; the reload does. The window closes even if the reload fails.
void ScheduleEditorWindow::CancelSked() {
  ReloadAndWriteBack();
  reject();
}

}  // namespace fb
