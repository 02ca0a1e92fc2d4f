/*
 * Builds the encyclopedia window in code and runs searches from it. The choosers, the filter boxes
 * and the tab bar hold the input. Redisplay gathers them into one request, hands it to DisplayGrid
 * and puts the rows in the grid model, which sorting, printing and CSV export then read. What the
 * search found stays in display_ for the deletions, so a deletion empties the grid and that list
 * together. Each time the window becomes active, Activate reads the encyclopedia names and the
 * current choice again from the set-up record and searches anew. The maintenance menus open
 * dialogs over the same program state.
 */
#include "history/ui/EncyclopediaForm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

#include "history/EncyclopediaMaintenance.h"
#include "history/EncyclopediaNames.h"
#include "history/EncyclopediaReport.h"
#include "history/GridOrder.h"
#include "history/ui/AddDataForm.h"
#include "history/ui/EncyclopediaMaintenanceForms.h"
#include "history/ui/ReportGridModel.h"
#include "office/CsvGrid.h"
#include "office/ui/CsvForm.h"
#include "platform/Cp1252.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "platform/ui/BusyCursor.h"
#include "reports/output/ReportOutput.h"
#include "store/League.h"

namespace fb {

namespace {

constexpr char kCaption[] = "Tolvane Encyclopedia";

// The minimum boxes of the filter, in the order they are laid out.
struct MinimumBox {
  const char* object;
  const char* label;
  // The filter field this box fills. CurrentFilter writes through this pointer in a loop, so the
  // table alone ties a box to its field.
  std::string EncyclopediaFilter::*field;
};

// minimumText_ runs parallel to this table: box i belongs to entry i, both when it is built and
// when it is read. The order here is also the order on screen.
constexpr std::array<MinimumBox, 17> kMinimumBoxes{{
    {"RNATTEXT", "Rush Att", &EncyclopediaFilter::rushAttempts},
    {"RNYDText", "Rush Yds", &EncyclopediaFilter::rushYards},
    {"CANOTEXT", "Receptions", &EncyclopediaFilter::receptions},
    {"CAYDTEXT", "Rec Yds", &EncyclopediaFilter::receivingYards},
    {"PAATTEXT", "Pass Att", &EncyclopediaFilter::passAttempts},
    {"PAYDText", "Pass Yds", &EncyclopediaFilter::passYards},
    {"INNOTEXT", "Ints", &EncyclopediaFilter::interceptions},
    {"PTNOTEXT", "Punts", &EncyclopediaFilter::punts},
    {"FMNOTEXT", "Fumbles", &EncyclopediaFilter::fumbles},
    {"PRNOTEXT", "Punt Ret", &EncyclopediaFilter::puntReturns},
    {"KRNOTEXT", "Kick Ret", &EncyclopediaFilter::kickReturns},
    {"TKText", "Tackles", &EncyclopediaFilter::tackles},
    {"SKText", "Sacks", &EncyclopediaFilter::sacks},
    {"DEFText", "Def Rating", &EncyclopediaFilter::defense_rating},
    {"BLOCKText", "Blocking", &EncyclopediaFilter::blocking},
    {"FGMText", "FG", &EncyclopediaFilter::fieldGoals},
    {"PointsText", "Points", &EncyclopediaFilter::points},
}};

// Names, filter texts and season entries are code page 1252 outside the controls, while Qt holds
// Unicode. Text is converted here on its way into a control and by EncyclopediaFormFromQ on its
// way out.
QString EncyclopediaFormToQ(std::string_view cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }
std::string EncyclopediaFormFromQ(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

QLineEdit* EncyclopediaFormNewBox(const char* object, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(object));
  return box;
}

QComboBox* NewChooser(const char* object, QWidget* parent) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QString::fromLatin1(object));
  return list;
}

}  // namespace

// The prompt is wrapped in a counting one, which lets Activate find out whether a message came up
// while it ran. The controls must be built before the closing Redisplay, which reads the choosers
// and filter boxes and writes to the grid, the label and the View/Print button.
FBENCYCLOPEDIA::FBENCYCLOPEDIA(ProgramState& state, ReportContext reports, Prompt& prompt, DialogRunner& dialogs,
                               QWidget* parent)
    : QDialog(parent),
      state_(state),
      reports_(reports),
      prompt_(std::make_unique<CountingPrompt>(prompt)),
      dialogs_(dialogs) {
  setObjectName(QStringLiteral("FBENCYCLOPEDIA"));
  setWindowTitle(QString::fromLatin1(kCaption));
  if (parent) setWindowIcon(parent->window()->windowIcon());
  BuildControls();

  if (const QScreen* screen = this->screen()) {
    const int height = static_cast<int>(screen->availableGeometry().height() * 0.85);
    // The height is 85% of the free screen and the width follows from the fixed ratio 16000:10335.
    // With 1000 pixels free the window is 850 high and 1315 wide, the fraction being cut off.
    // Without a screen Qt's own size stays.
    resize(static_cast<int>(height * 16000.0 / 10335.0), height);
  }
  // The first display: the headings of "Rushing" and the count of an
  // empty result, with no file read.
  Redisplay();
}

FBENCYCLOPEDIA::~FBENCYCLOPEDIA() = default;

const ReportGrid& FBENCYCLOPEDIA::Grid() const { return model_->Grid(); }

// Makes the controls first and connects them last. Filling a list or adding the first tab changes
// its current index, and a handler run at that point would reach controls that do not exist yet.
void FBENCYCLOPEDIA::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  BuildMenus(*layout);

  encyclopediaList_ = NewChooser("EncyclopediaList", this);
  zlist_ = NewChooser("Zlist", this);
  zlist_->addItems({QStringLiteral("Real"), QStringLiteral("Replay")});
  zlist_->setCurrentIndex(0);
  reportList_ = NewChooser("ReportList", this);
  for (std::string_view report : kEncyclopediaPlayerReports) reportList_->addItem(EncyclopediaFormToQ(report));
  reportList_->setCurrentIndex(0);
  teamReportList_ = NewChooser("TeamReportList", this);
  for (std::string_view report : kEncyclopediaTeamReports) teamReportList_->addItem(EncyclopediaFormToQ(report));
  // No team report is picked until the Teams tab is first opened. TabChosen then selects entry 0,
  // and that change of index is what triggers the display.
  teamReportList_->setCurrentIndex(-1);
  teamReportList_->hide();
  seasonsList_ = NewChooser("SeasonsIncludedList", this);
  seasonsList_->setToolTip(QStringLiteral(" Click Season To View. "));

  auto* choosers = new QGridLayout;
  const auto heading = [this](const char* text) { return new QLabel(QString::fromLatin1(text), this); };
  choosers->addWidget(heading("Encyclopedia"), 0, 0);
  choosers->addWidget(heading("Real\\Replay"), 0, 1);
  choosers->addWidget(heading("Report"), 0, 2);
  choosers->addWidget(heading("Seasons In Encyclopedia"), 0, 3);
  choosers->addWidget(encyclopediaList_, 1, 0);
  choosers->addWidget(zlist_, 1, 1);
  auto* reports = new QHBoxLayout;
  reports->setContentsMargins(0, 0, 0, 0);
  reports->addWidget(reportList_);
  reports->addWidget(teamReportList_);
  choosers->addLayout(reports, 1, 2);
  choosers->addWidget(seasonsList_, 1, 3);
  for (int c = 0; c < 4; ++c) choosers->setColumnStretch(c, 1);
  layout->addLayout(choosers);

  // The filter: names and positions, teams, years, then the minimums.
  auto* filter = new QGroupBox(QStringLiteral("Search Filter"), this);
  filter->setObjectName(QStringLiteral("Frame1"));
  auto* filterLayout = new QGridLayout(filter);
  nameText_ = EncyclopediaFormNewBox("NAMEText", filter);
  offenseText_ = EncyclopediaFormNewBox("POText", filter);
  defenseText_ = EncyclopediaFormNewBox("PDText", filter);
  specialText_ = EncyclopediaFormNewBox("PSText", filter);
  firstYearText_ = EncyclopediaFormNewBox("FIRSTYEARText", filter);
  lastYearText_ = EncyclopediaFormNewBox("LASTYEARText", filter);
  const auto labelled = [&](int row, int column, const char* text, QWidget* box) {
    filterLayout->addWidget(new QLabel(QString::fromLatin1(text), filter), row, column);
    filterLayout->addWidget(box, row + 1, column);
  };
  labelled(0, 0, "Name", nameText_);
  labelled(0, 1, "Offense", offenseText_);
  labelled(0, 2, "Defense", defenseText_);
  labelled(0, 3, "Special", specialText_);
  auto* teams = new QHBoxLayout;
  for (std::size_t i = 0; i < abbrevText_.size(); ++i) {
    abbrevText_[i] = EncyclopediaFormNewBox("ABBREVText", filter);
    // Replaces the name shared by these boxes with a numbered one counted from 1, so index 0
    // becomes "ABBREVText1".
    abbrevText_[i]->setObjectName(QStringLiteral("ABBREVText%1").arg(i + 1));
    teams->addWidget(abbrevText_[i]);
  }
  filterLayout->addWidget(new QLabel(QStringLiteral("Team"), filter), 0, 4);
  filterLayout->addLayout(teams, 1, 4);
  labelled(0, 5, "First Year", firstYearText_);
  labelled(0, 6, "Last Year", lastYearText_);

  auto* minimums = new QGroupBox(QStringLiteral("Minimums"), filter);
  minimums->setObjectName(QStringLiteral("Frame3"));
  auto* minimumLayout = new QGridLayout(minimums);
  constexpr int kPerRow = 9;
  for (std::size_t i = 0; i < kMinimumBoxes.size(); ++i) {
    // Each line of boxes takes two grid rows, labels above and boxes below. Box 16 gives 16 / 9 *
    // 2 = row 2 and column 7, so its text box stands in row 3.
    const int row = static_cast<int>(i) / kPerRow * 2;
    const int column = static_cast<int>(i) % kPerRow;
    minimumText_[i] = EncyclopediaFormNewBox(kMinimumBoxes[i].object, minimums);
    minimumLayout->addWidget(new QLabel(QString::fromLatin1(kMinimumBoxes[i].label), minimums), row, column);
    minimumLayout->addWidget(minimumText_[i], row + 1, column);
  }
  auto* clear = new QPushButton(QStringLiteral("&Clear Filter"), minimums);
  clear->setObjectName(QStringLiteral("CLEARCOMMAND"));
  // The button takes the cell left free at the end of the second line: 17 boxes in lines of nine
  // leave column 8 unused there. An eighteenth box would land on this same cell.
  minimumLayout->addWidget(clear, 3, kPerRow - 1);
  filterLayout->addWidget(minimums, 2, 0, 1, 7);
  layout->addWidget(filter);

  encTab_ = new QTabBar(this);
  encTab_->setObjectName(QStringLiteral("EncTab"));
  encTab_->addTab(QStringLiteral("Players"));
  encTab_->addTab(QStringLiteral("Teams"));
  layout->addWidget(encTab_);

  model_ = new ReportGridModel(this);
  grid_ = new QTableView(this);
  // A cell cut short reads better than one broken over two lines.
  grid_->setWordWrap(false);
  grid_->setObjectName(QStringLiteral("Grid"));
  grid_->setModel(model_);
  grid_->verticalHeader()->hide();
  grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->horizontalHeader()->setSectionsClickable(true);
  layout->addWidget(grid_, 1);

  matchesLabel_ = new QLabel(this);
  matchesLabel_->setObjectName(QStringLiteral("MatchesLabel"));
  auto* refresh = new QPushButton(QStringLiteral("&Refresh"), this);
  refresh->setObjectName(QStringLiteral("SEARCHVIEWCommand"));
  auto* csv = new QPushButton(QStringLiteral("CSV"), this);
  csv->setObjectName(QStringLiteral("CsvCommand"));
  viewPrint_ = new QPushButton(QStringLiteral("View/Print"), this);
  viewPrint_->setObjectName(QStringLiteral("ViewPrintCommand"));
  viewPrint_->setEnabled(false);
  auto* exit = new QPushButton(QStringLiteral("E&xit"), this);
  exit->setObjectName(QStringLiteral("OKCommand"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(matchesLabel_, 1);
  buttons->addWidget(refresh);
  buttons->addWidget(csv);
  buttons->addWidget(viewPrint_);
  buttons->addWidget(exit);
  layout->addLayout(buttons);

  // The encyclopedia and season lists listen to activated, which fires only when the user picks,
  // even if he picks the same entry again. The other choosers listen to currentIndexChanged, which
  // also fires when code sets the index; TabChosen relies on that to get its redisplay.
  connect(encyclopediaList_, &QComboBox::activated, this, &FBENCYCLOPEDIA::ChooseEncyclopedia);
  connect(zlist_, &QComboBox::currentIndexChanged, this, &FBENCYCLOPEDIA::StatsKindChosen);
  connect(reportList_, &QComboBox::currentIndexChanged, this, [this] { Redisplay(); });
  connect(teamReportList_, &QComboBox::currentIndexChanged, this, [this] { Redisplay(); });
  connect(seasonsList_, &QComboBox::activated, this, &FBENCYCLOPEDIA::SeasonChosen);
  connect(encTab_, &QTabBar::currentChanged, this, &FBENCYCLOPEDIA::TabChosen);
  connect(refresh, &QPushButton::clicked, this, &FBENCYCLOPEDIA::Refresh);
  connect(clear, &QPushButton::clicked, this, [this] {
    ClearFilter();
    Redisplay();
  });
  connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int column) { GridClicked(column, true); });
  // A click in the first data row sorts by its column, just as a click on the heading does. A
  // click in a lower row only numbers the rows again.
  connect(grid_, &QTableView::clicked, this,
          [this](const QModelIndex& index) { GridClicked(index.column(), index.row() == 0); });
  connect(grid_, &QTableView::activated, this,
          [this](const QModelIndex& index) { RowActivated(index.row(), index.column()); });
  connect(viewPrint_, &QPushButton::clicked, this, &FBENCYCLOPEDIA::ViewPrint);
  connect(csv, &QPushButton::clicked, this, &FBENCYCLOPEDIA::SaveCsv);
  connect(exit, &QPushButton::clicked, this, &QDialog::accept);
}

void FBENCYCLOPEDIA::BuildMenus(QVBoxLayout& layout) {
  auto* bar = new QMenuBar(this);
  const auto item = [this](QMenu* menu, const char* caption, const char* object, void (FBENCYCLOPEDIA::*run)()) {
    QAction* action = menu->addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(object));
    connect(action, &QAction::triggered, this, run);
  };
  QMenu* tools = bar->addMenu(QStringLiteral("&Tools"));
  item(tools, "&Add Data To Encyclopedia", "ADDTOENCY", &FBENCYCLOPEDIA::AddData);
  item(tools, "Delete Found Records", "DeleteFoundRecordsMenu", &FBENCYCLOPEDIA::DeleteFoundRecords);
  item(tools, "Delete Year", "DeleteYearMenu", &FBENCYCLOPEDIA::DeleteYear);
  item(tools, "Delete Current Encyclopedia", "ERASEENCY", &FBENCYCLOPEDIA::DeleteWholeEncyclopedia);
  QMenu* edit = bar->addMenu(QStringLiteral("Edit"));
  item(edit, "Encyclopedia Team Abbreviations", "EditTeamAbbrevMenu", &FBENCYCLOPEDIA::EditAbbreviations);
  item(edit, "Encyclopedia Player Names", "EditEncyclopediaPlayerNames", &FBENCYCLOPEDIA::EditPlayerNames);
  item(edit, "Encyclopedia Names", "EditEncyclopediaNames", &FBENCYCLOPEDIA::EditNames);
  // A dialog has no menu bar area of its own, so the layout holds the bar above the other
  // controls.
  layout.setMenuBar(bar);
}

// ActivationChange arrives both when the window gains and when it loses activation, hence the test
// of isActiveWindow. The skip flag covers one activation only and is used up here.
void FBENCYCLOPEDIA::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  if (skipNextActivation_) {
    skipNextActivation_ = false;
    return;
  }
  Activate();
}

// Refills the encyclopedia list and searches again. A message shown inside can make the window
// active again before this has returned, and activating_ stops that nested call.
void FBENCYCLOPEDIA::Activate() {
  if (activating_) return;
  activating_ = true;
  const int shownBefore = prompt_->shown;
  state_.NewsRebuildPending = true;
  {
    const QSignalBlocker blocker(encyclopediaList_);
    encyclopediaList_->clear();
    for (const std::string& name : state_.setup.record.EncName)
      encyclopediaList_->addItem(EncyclopediaFormToQ(TrimBlanks(name)));
  }
  // The record counts encyclopedias from 1 and the list from 0, so a stored 3 selects index 2. A
  // number out of range leaves the list as filled and shows the seasons of whatever files the
  // record yields.
  const int current = state_.setup.record.CurrentEncyclopedia;
  if (current >= 1 && current <= kEncyclopediaCount) {
    encyclopediaList_->setCurrentIndex(current - 1);
    ChooseEncyclopedia(current - 1);
  } else {
    RebuildSeasonsList();
    Redisplay();
  }
  // Cleared only after the search above, so the first activation still sends the flag as it stood
  // when the window was made. Later searches send false.
  loading_ = false;
  activating_ = false;
  // Closing a message box gives the activation back to this window. Without the skip that would
  // start another search, which could show the same message again, and so on without end.
  skipNextActivation_ = prompt_->shown != shownBefore;
}

void FBENCYCLOPEDIA::ChooseEncyclopedia(int index) {
  if (index < 0 || index >= kEncyclopediaCount) return;
  EncyclopediaWork work{state_, *prompt_};
  // The free function of the same name needs the fb:: here, or the member would be found instead.
  // It works on state_, from whose set-up record Redisplay takes the files, so it has to run
  // first.
  ShowSeasons(fb::ChooseEncyclopedia(index, work));
  Redisplay();
}

// Starts from the single entry "None" and replaces it only if the player file was read. With no
// current files, or after a read error, "None" is what gets shown.
void FBENCYCLOPEDIA::RebuildSeasonsList() {
  SeasonsIncluded seasons;
  seasons.entries = {"None"};
  if (const auto files = CurrentEncyclopediaFiles(state_.setup.record, state_.DataRootFolder)) {
    try {
      seasons = BuildSeasonsIncludedList(files->player);
    } catch (const FileError& error) {
      prompt_->Inform(error.what(), kCaption);
    }
  }
  ShowSeasons(std::move(seasons));
}

// An empty list is given the entry "None", which SeasonChosen ignores while it stands alone.
void FBENCYCLOPEDIA::ShowSeasons(SeasonsIncluded seasons) {
  seasons_ = std::move(seasons);
  if (seasons_.entries.empty()) seasons_.entries = {"None"};
  const QSignalBlocker blocker(seasonsList_);
  seasonsList_->clear();
  for (const std::string& entry : seasons_.entries) seasonsList_->addItem(EncyclopediaFormToQ(entry));
  // The box shows the count while no season is picked.
  seasonsList_->setPlaceholderText(EncyclopediaFormToQ(seasons_.shownText));
  seasonsList_->setCurrentIndex(seasons_.shownText.empty() ? 0 : -1);
}

EncyclopediaTab FBENCYCLOPEDIA::ShownTab() const {
  // Any index but 1 counts as Players, including the -1 of a bar without a current tab.
  return encTab_->currentIndex() == 1 ? EncyclopediaTab::Teams : EncyclopediaTab::Players;
}

// Takes the texts as typed, with no check here. Nothing is connected to the boxes' own signals, so
// typing changes nothing on screen until the next redisplay.
EncyclopediaFilter FBENCYCLOPEDIA::CurrentFilter() const {
  EncyclopediaFilter filter;
  filter.name = EncyclopediaFormFromQ(nameText_->text());
  filter.offense = EncyclopediaFormFromQ(offenseText_->text());
  filter.defense = EncyclopediaFormFromQ(defenseText_->text());
  filter.special = EncyclopediaFormFromQ(specialText_->text());
  for (std::size_t i = 0; i < abbrevText_.size(); ++i)
    filter.abbreviations[i] = EncyclopediaFormFromQ(abbrevText_[i]->text());
  filter.firstYear = EncyclopediaFormFromQ(firstYearText_->text());
  filter.lastYear = EncyclopediaFormFromQ(lastYearText_->text());
  for (std::size_t i = 0; i < kMinimumBoxes.size(); ++i)
    filter.*(kMinimumBoxes[i].field) = EncyclopediaFormFromQ(minimumText_[i]->text());
  return filter;
}

// Every search of the window goes through here. It may be called at any time once the controls
// exist, and it replaces both the grid and the found records.
void FBENCYCLOPEDIA::Redisplay() {
  const BusyCursor busy;
  EncyclopediaDisplayRequest request;
  request.tab = ShownTab();
  request.reportText = EncyclopediaFormFromQ(request.tab == EncyclopediaTab::Teams ? teamReportList_->currentText()
                                                                                   : reportList_->currentText());
  request.statsKind = statsKind_;
  request.filter = CurrentFilter();
  request.files = CurrentEncyclopediaFiles(state_.setup.record, state_.DataRootFolder);
  request.loading = loading_;
  // The column widths follow the window's width in grid units.
  request.windowWidth = width() * 15.0;
  try {
    display_ = DisplayGrid(request);
  } catch (const FileError& error) {
    // The earlier result is dropped as a whole, found records included, so that Delete Found
    // Records cannot act on rows that are no longer shown.
    display_ = EncyclopediaDisplay{};
    display_.matchesText = "  No Records Found.  ";
    prompt_->Inform(error.what(), kCaption);
  }
  // Remembers which tab the rows came from. Going back to Players swaps the choosers without a
  // search, so the grid may still hold team rows while the Players tab is in front.
  displayedTab_ = request.tab;
  model_->SetGrid(display_.grid);
  // From here on the model holds the only grid. Sorting changes that one, so code that needs the
  // rows must ask the model and not display_.
  display_.grid = ReportGrid{};
  ApplyGridWidths(*grid_, model_->Grid());
  matchesLabel_->setText(EncyclopediaFormToQ(display_.matchesText));
  matchesLabel_->show();
  viewPrint_->setEnabled(display_.viewPrintEnabled);
}

void FBENCYCLOPEDIA::Refresh() {
  display_.foundRecords.clear();
  display_.rowEntries.clear();
  display_.foundTeams.clear();
  Redisplay();
}

void FBENCYCLOPEDIA::ClearFilter() {
  for (QLineEdit* box : {nameText_, offenseText_, defenseText_, specialText_, firstYearText_, lastYearText_})
    box->clear();
  for (QLineEdit* box : abbrevText_) box->clear();
  for (QLineEdit* box : minimumText_) box->clear();
}

// On Teams the Real\Replay list is fixed at Replay and disabled. Going back to Players enables it
// again but leaves it at Replay.
void FBENCYCLOPEDIA::TabChosen(int tab) {
  const bool teams = tab == 1;
  reportList_->setVisible(!teams);
  teamReportList_->setVisible(teams);
  if (!teams) {
    zlist_->setEnabled(true);
    return;
  }
  // Team-seasons have replay figures only; the choosers' own handling
  // redisplays.
  zlist_->setCurrentIndex(1);
  zlist_->setEnabled(false);
  if (teamReportList_->currentIndex() < 0) teamReportList_->setCurrentIndex(0);
}

void FBENCYCLOPEDIA::StatsKindChosen(int index) {
  // Kinds count from 1: Real is 1 and Replay is 2.
  const int kind = index + 1;
  if (kind == statsKind_) return;
  statsKind_ = kind;
  Redisplay();
}

// A season goes into both year boxes, so "1987" searches from 1987 to 1987. An entry that begins
// with "Seasons" empties both and lifts the limit.
void FBENCYCLOPEDIA::SeasonChosen(int index) {
  if (index < 0) return;
  const std::string text = EncyclopediaFormFromQ(seasonsList_->itemText(index));
  if (seasonsList_->count() == 1 && text == "None") return;
  if (text.starts_with("Seasons")) {
    firstYearText_->clear();
    lastYearText_->clear();
  } else {
    firstYearText_->setText(EncyclopediaFormToQ(text));
    lastYearText_->setText(EncyclopediaFormToQ(text));
  }
  Redisplay();
}

void FBENCYCLOPEDIA::GridClicked(int column, bool sorts) {
  ReportGrid& grid = model_->EditGrid();
  if (sorts) headerSort_.Click(grid, column);
  // Numbered after the sort, so that the numbers follow the new order. The sort moves grid rows
  // only: display_.rowEntries keeps its order, and a position in it need not match the row on
  // screen.
  NumberGridRows(grid);
  // The grid was edited in place, behind the view's back; this call has to follow such an edit.
  model_->GridEdited();
}

// Narrows the search to the row that was activated. Columns 0 and 1 do nothing. On the Teams tab
// column 3 searches for the abbreviation; elsewhere the name from column 2 is used, whichever cell
// was hit.
void FBENCYCLOPEDIA::RowActivated(int row, int column) {
  const ReportGrid& grid = model_->Grid();
  if (column <= 1 || column >= grid.ColumnCount() || row < 0 || row >= grid.RowCount()) return;
  const std::vector<std::string>& cells = grid.rows[static_cast<std::size_t>(row)];
  const std::string name = cells[2];
  const std::string abbreviation = cells[3];
  ClearFilter();
  if (ShownTab() == EncyclopediaTab::Teams && column == 3)
    abbrevText_[0]->setText(EncyclopediaFormToQ(abbreviation));
  else
    nameText_->setText(EncyclopediaFormToQ(name));
  // Comes last because it replaces the grid that the references above point into.
  Refresh();
}

// Used after a deletion or when the adding form asks for it. The found entries go with the rows,
// since they describe the files as they were before and a second Delete Found Records would
// otherwise act on them.
void FBENCYCLOPEDIA::EmptyGrid(bool keepHeadings) {
  ReportGrid& grid = model_->EditGrid();
  grid.rows.clear();
  if (!keepHeadings)
    for (std::string& heading : grid.headers) heading.clear();
  model_->SetGrid(grid);
  display_.foundRecords.clear();
  display_.rowEntries.clear();
  display_.foundTeams.clear();
  viewPrint_->setEnabled(false);
}

// Prints the rows in the order now on screen. When the grid yields no report there is only a beep.
void FBENCYCLOPEDIA::ViewPrint() {
  const auto report = EncyclopediaTextReport(model_->Grid(), ShownTab(), reportList_->currentIndex());
  if (!report) {
    QApplication::beep();
    return;
  }
  StatReportXXX(reports_, *report);
}

void FBENCYCLOPEDIA::SaveCsv() {
  FbCsv csv(state_.setup.ProgramFolder, state_.setup.LeagueFolder, *prompt_, this);
  csv.CopyGrid(CsvGridOf(model_->Grid()));
  dialogs_.Run(csv);
}

void FBENCYCLOPEDIA::AddData() {
  // The form is made once and kept as a child of this window, so its callback is set only here.
  if (addForm_ == nullptr) {
    addForm_ = new ADDENCYCLOPEDIA(state_, reports_.league.rules, *prompt_, this);
    addForm_->SetEmptied([this] { EmptyGrid(false); });
  }
  dialogs_.Run(*addForm_);
  // The adding saved the set-up; the window goes on with the saved one.
  if (auto setup = LoadProgramSetup(state_.folders, state_.screen, *prompt_)) state_.setup = std::move(*setup);
  // Has to follow the reload, because the files are looked up through the set-up record. If the
  // reload gave nothing, the record in memory is used as it stands.
  RebuildSeasonsList();
}

void FBENCYCLOPEDIA::DeleteFoundRecords() {
  EncyclopediaWork work{state_, *prompt_};
  // The rows shown, whatever their order; a search stopped at its limit
  // lists none and so deletes none.
  const MaintenanceResult result = fb::DeleteFoundRecords(displayedTab_, display_.rowEntries, work);
  if (result.outcome == MaintenanceOutcome::Done) EmptyGrid(true);
}

void FBENCYCLOPEDIA::DeleteYear() {
  EncyclopediaWork work{state_, *prompt_};
  if (!CurrentFilesOrSay(work)) return;
  FBEncyclopediaDeleteYear window(work, this);
  dialogs_.Run(window);
  // No season list means the dialog brought no new state to show, and the grid stays. Otherwise
  // its list is shown directly, without reading the file again.
  if (!window.Seasons()) return;
  EmptyGrid(false);
  ShowSeasons(*window.Seasons());
}

void FBENCYCLOPEDIA::DeleteWholeEncyclopedia() {
  EncyclopediaWork work{state_, *prompt_};
  const MaintenanceResult result = DeleteCurrentEncyclopedia(work);
  if (result.outcome != MaintenanceOutcome::Done) return;
  EmptyGrid(false);
  if (result.seasons)
    ShowSeasons(*result.seasons);
  else
    RebuildSeasonsList();
}

// Nothing is refreshed here. When the dialog closes this window normally becomes active again, and
// Activate refills the list from the names in the record.
void FBENCYCLOPEDIA::EditNames() {
  EncyclopediaWork work{state_, *prompt_};
  FbEncEditNames window(work, this);
  dialogs_.Run(window);
}

void FBENCYCLOPEDIA::EditPlayerNames() {
  EncyclopediaWork work{state_, *prompt_};
  FbEditEncyclopediaPlayerNames window(work, this);
  dialogs_.Run(window);
}

void FBENCYCLOPEDIA::EditAbbreviations() {
  EncyclopediaWork work{state_, *prompt_};
  FbEditEncyclopediaTeamAbbreviations window(work, this);
  dialogs_.Run(window);
}

// The commands keep references to the state, the prompt, the dialog runner and the main window, so
// these must outlive them; the report context is copied. The pointer sits in a shared slot, so
// copies of the command find the same window, which the main window owns as its parent.
void RegisterEncyclopediaCommands(EncyclopediaCommandMap& commands, ProgramState& state, ReportContext reports,
                                  Prompt& prompt, DialogRunner& dialogs, QWidget& window) {
  // Made on first use, kept for the life of the main window.
  auto encyclopedia = std::make_shared<FBENCYCLOPEDIA*>(nullptr);
  commands.emplace("ENCYCLOPEDIA", [encyclopedia, &state, reports, &prompt, &dialogs, &window] {
    state.NewsRebuildPending = true;
    if (*encyclopedia == nullptr) *encyclopedia = new FBENCYCLOPEDIA(state, reports, prompt, dialogs, &window);
    dialogs.Run(**encyclopedia);
  });
}

}  // namespace fb
