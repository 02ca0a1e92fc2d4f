/*
 * Lets the user type minimums for box score figures, runs them over the league's box score files
 * and lists the matches in a grid. Search reads the boxes and the view, fills hits_ file by file
 * and has ShowHits rebuild the grid. Sorting, printing and opening a box score then work from
 * hits_, so a grid row must stay the same index as its hit. searchedView_ remembers the view those
 * hits were found with. Activate has to run before a search, because it reads the rosters that
 * Search hands on.
 */
#include "reports/season/ui/BoxSearchWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

#include "platform/Cp1252.h"
#include "platform/Prompt.h"
#include "platform/RecordFile.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/FixedPitchFont.h"
#include "reports/boxview/BoxScoreReport.h"
#include "reports/output/ReportOutput.h"
#include "store/League.h"
#include "store/ProgramState.h"

namespace fb {

namespace {

// Hits are shown as they come, but no more often than this: a repaint per
// hit would cost a search of many hits more than its reading.
constexpr int kBoxSearchRepaintMilliseconds = 100;

// Hit cells and headings hold CP1252 bytes, while QString is built from UTF-8; unconverted, an
// accented name would show wrongly.
QString BoxSearchText(const std::string& cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

// The cast to unsigned char matters: toupper is undefined for a negative char, which a CP1252
// letter above 127 can be.
std::string BoxSearchUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

FbBoxSearch::FbBoxSearch(ReportContext context, QWidget* parent) : QDialog(parent), context_(context) {
  setWindowTitle("Box Search");
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* minimums = new QGroupBox("Search Minimums", this);
  auto* grid = new QGridLayout(minimums);
  const auto& infos = BoxSearchBoxes();
  // Each group takes two grid rows, captions above boxes. The first group moves row from -1 to 1,
  // so its captions stand in row 1 and its boxes and group name in row 2; the next group starts at
  // row 3.
  int row = -1;
  int column = 0;
  std::string_view group = "-";
  // The first and the last box are left out here and placed on a line of their own below the
  // groups.
  for (int i = 1; i < kBoxSearchBoxes - 1; ++i) {
    const BoxSearchBoxInfo& info = infos[static_cast<std::size_t>(i)];
    if (info.group != group) {
      group = info.group;
      row += 2;
      column = 1;
      grid->addWidget(new QLabel(QString::fromUtf8(info.group.data(), static_cast<int>(info.group.size())), minimums),
                      row + 1, 0);
    }
    auto* caption = new QLabel(QString::fromUtf8(info.caption.data(), static_cast<int>(info.caption.size())), minimums);
    auto* box = new QLineEdit(minimums);
    box->setMaxLength(3);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance("0000") + 8);
    boxes_[static_cast<std::size_t>(i)] = box;
    grid->addWidget(caption, row, column);
    grid->addWidget(box, row + 1, column);
    ++column;
  }
  row += 2;
  // Box 0 takes columns 0 and 1, the last box columns 3 and 4. With these two each entry of boxes_
  // is set, which Search and "&Clear Filter" rely on when they use the pointers unchecked.
  for (const int i : {0, kBoxSearchBoxes - 1}) {
    const BoxSearchBoxInfo& info = infos[static_cast<std::size_t>(i)];
    auto* box = new QLineEdit(minimums);
    box->setMaxLength(3);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance("0000") + 8);
    boxes_[static_cast<std::size_t>(i)] = box;
    const int at = i == 0 ? 0 : 3;
    grid->addWidget(new QLabel(QString::fromUtf8(info.caption.data(), static_cast<int>(info.caption.size())), minimums),
                    row, at);
    grid->addWidget(box, row, at + 1);
  }
  boxes_[54]->setToolTip(" Deflections ");
  boxes_[55]->setToolTip(" Forced Fumbles ");
  top->addWidget(minimums);

  auto* side = new QVBoxLayout;
  auto* display = new QGroupBox("Display", this);
  auto* displayLayout = new QVBoxLayout(display);
  view_ = new QComboBox(display);
  for (int v = 0; v < kBoxSearchViewCount; ++v) {
    const auto name = BoxSearchViewName(static_cast<BoxSearchView>(v));
    view_->addItem(QString::fromUtf8(name.data(), static_cast<int>(name.size())));
  }
  displayLayout->addWidget(view_);
  side->addWidget(display);
  auto* search = new QPushButton("&Search", this);
  auto* print = new QPushButton("View/Print", this);
  auto* clear = new QPushButton("&Clear Filter", this);
  auto* exit = new QPushButton("E&xit", this);
  for (QPushButton* b : {search, print, clear, exit}) side->addWidget(b);
  status_ = new QLabel(this);
  side->addWidget(status_);
  side->addStretch(1);
  top->addLayout(side);
  layout->addLayout(top);

  grid_ = new QTableWidget(this);
  grid_->setFont(FixedPitchFont());
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->verticalHeader()->hide();
  layout->addWidget(grid_, 1);
  resize(1100, 760);

  connect(search, &QPushButton::clicked, this, &FbBoxSearch::Search);
  connect(print, &QPushButton::clicked, this, &FbBoxSearch::ViewPrint);
  connect(clear, &QPushButton::clicked, this, [this] {
    for (QLineEdit* box : boxes_) box->clear();
  });
  // Leaving empties the hit list and the grid, but the window is only hidden: the typed minimums,
  // the view and the rosters remain for the next time.
  connect(exit, &QPushButton::clicked, this, [this] {
    hits_.clear();
    ShowHits();
    hide();
  });
  connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, &FbBoxSearch::SortByColumn);
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { ShowBoxScore(r); });
}

// keepDisplay_ counts for one activation. ViewPrint and ShowBoxScore set it before opening a
// report; the next call clears it and returns without reading the rosters, leaving the hits on
// screen.
void FbBoxSearch::Activate() {
  if (keepDisplay_) {
    keepDisplay_ = false;
    return;
  }
  const BusyCursor busy;
  ReadBoxSearchRosters(context_.state.setup.LeagueFolder, context_.league.teams.TeamCities, rosters_);
}

// Rebuilds the whole grid from hits_. Headings come from searchedView_ rather than the combo box,
// since the user may have picked another view after the search. Column 0 is hidden and holds the
// file name, so cell c of a hit goes to column c + 1.
void FbBoxSearch::ShowHits() {
  const auto headings = BoxSearchHeadings(searchedView_);
  grid_->clear();
  grid_->setColumnCount(static_cast<int>(headings.size()) + 1);
  grid_->setRowCount(static_cast<int>(hits_.size()));
  QStringList labels{""};
  for (const auto& h : headings) labels << BoxSearchText(h);
  grid_->setHorizontalHeaderLabels(labels);
  grid_->setColumnHidden(0, true);
  for (std::size_t r = 0; r < hits_.size(); ++r) {
    grid_->setItem(static_cast<int>(r), 0, new QTableWidgetItem(BoxSearchText(hits_[r].file)));
    for (std::size_t c = 0; c < hits_[r].cells.size(); ++c)
      grid_->setItem(static_cast<int>(r), static_cast<int>(c) + 1,
                     new QTableWidgetItem(BoxSearchText(hits_[r].cells[c])));
  }
  grid_->resizeColumnsToContents();
}

void FbBoxSearch::Search() {
  const auto& folder = context_.state.setup.LeagueFolder;
  const auto files = BoxSearchFiles(folder);
  if (files.empty()) {
    const std::string message = "No Box Scores Are Available In " + folder.string() + "!";
    context_.prompt.Inform(message, message);
    return;
  }
  BoxSearchFilter filter;
  for (int i = 0; i < kBoxSearchBoxes; ++i) {
    // Anything not above zero becomes 0, the value for no minimum: -5 typed into a box filters
    // nothing.
    const double v = BoxFilterValue(boxes_[static_cast<std::size_t>(i)]->text().toStdString());
    filter.minimums[static_cast<std::size_t>(i)] = v > 0 ? v : 0;
  }
  // currentIndex is -1 when nothing is selected; that falls back to the first view.
  const auto view = static_cast<BoxSearchView>(std::max(0, view_->currentIndex()));
  if (!filter.AnySet() && !context_.prompt.AskYesNo("Search Without Any Filters?", "Possible Lengthy Search")) return;
  // Asked when a view has a filter group of its own but none of that group's boxes is filled.
  // Answering no ends the search before the old hits are touched.
  if (BoxSearchAsksForView(view) && !filter.ViewGroupSet(view)) {
    const std::string question = "View " + BoxSearchUpper(BoxSearchViewName(view)) + " For This Search?";
    if (!context_.prompt.AskYesNo(question, question)) return;
  }
  const BusyCursor busy;
  // Set only after both questions, so a refused search leaves the earlier hits under their own
  // headings.
  searchedView_ = view;
  hits_.clear();
  ShowHits();
  QElapsedTimer sinceRepaint;
  sinceRepaint.start();
  for (const std::string& file : files) {
    const std::size_t before = hits_.size();
    try {
      SearchBoxFile(folder, file, filter, view, rosters_, context_.league.teams.TeamCities, hits_);
    } catch (const FileError&) {
      // A file that raises FileError is passed over and the search goes on with the next one.
      continue;
    }
    // Both conditions are needed: no repaint without new hits, and none too soon. If files give
    // hits after 40, 90 and 130 ms, the first two wait and the third repaint shows all of them.
    if (hits_.size() != before && sinceRepaint.elapsed() >= kBoxSearchRepaintMilliseconds) {
      ShowHits();
      status_->setText(QString::fromStdString(BoxSearchStatus(static_cast<int>(hits_.size()))));
      // Lets the grid and the status line paint during the loop. User input is held back, because
      // a click on "&Search" or a heading would change hits_ while this loop is filling it.
      QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      sinceRepaint.restart();
    }
  }
  // Shows the hits that came in after the last timed repaint.
  ShowHits();
  status_->setText(QString::fromStdString(BoxSearchStatus(static_cast<int>(hits_.size()))));
  context_.prompt.Inform("Search Complete. " + std::to_string(hits_.size()) + " Records Found.", "Search Complete");
}

// Sorts hits_ itself and redraws, so double-clicked rows and the printed list follow the new
// order. The column number still counts the hidden file column: the first visible heading is 1.
void FbBoxSearch::SortByColumn(int column) {
  SortBoxSearchHits(hits_, column);
  ShowHits();
}

void FbBoxSearch::ViewPrint() {
  if (hits_.empty()) {
    QApplication::beep();
    return;
  }
  keepDisplay_ = true;
  context_.reports.KeepReportOnActivate = true;
  StatReportXXX(context_, TextReport(std::string(kBoxSearchReportKind), BoxSearchReport(searchedView_, hits_)));
}

// Returns without effect for a row outside the hits. keepDisplay_ is set only once the report has
// loaded; otherwise a failed load would make the next Activate skip its roster read.
void FbBoxSearch::ShowBoxScore(int row) {
  if (row < 0 || row >= static_cast<int>(hits_.size())) return;
  auto report =
      LoadBoxScoreReport(context_.state.setup.LeagueFolder, hits_[static_cast<std::size_t>(row)].file, context_.prompt);
  if (!report) return;
  keepDisplay_ = true;
  context_.reports.KeepReportOnActivate = false;
  StatReportXXX(context_, *report);
}

void RegisterBoxSearchCommand(CommandMap& commands, const ReportContext& context, DialogRunner& dialogs,
                              QWidget& window) {
  // The shared pointer gives each copy of the command the same slot, so one window is made at the
  // first use and reused afterwards. The main window is its parent and deletes it.
  auto form = std::make_shared<FbBoxSearch*>(nullptr);
  commands.emplace("BoxSearchMenu", [form, context, &dialogs, &window] {
    if (*form == nullptr) *form = new FbBoxSearch(context, &window);
    (*form)->Activate();
    dialogs.Run(**form);
  });
}

}  // namespace fb
