/*
 * Runs the player database window: the lists, check boxes and text boxes write into a
 * DatabaseWindowState, and DisplayGrid builds the whole grid anew from those choices and the
 * loaded database. Open takes over a database and calls Activate, which restores the choices,
 * saves them, shows them in the controls and searches. Opening a card or a printed report sets
 * `activateHeldOff_`, so that a later Activate returns before it touches the grid. Sorting by a
 * heading, the card, the report and the CSV copy all work on the grid the model holds, not on a
 * new search.
 */
#include "history/ui/DatabaseForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>
#include <charconv>

#include "history/DatabaseReports.h"
#include "history/DatabaseSearch.h"
#include "history/DatabaseTextReport.h"
#include "history/GridOrder.h"
#include "history/PlayerDatabaseLoad.h"
#include "history/ui/ReportGridModel.h"
#include "office/CsvGrid.h"
#include "office/ui/CsvForm.h"
#include "platform/Cp1252.h"
#include "platform/RecordFile.h"
#include "platform/ui/GridTable.h"
#include "reports/output/ReportOutput.h"
#include "store/TeamFiles.h"
#include "team/TeamLoad.h"

namespace fb {

namespace {

// DisplayGrid multiplies the grid's pixels by this before it hands on the width: 1000 pixels
// become 15000.
constexpr int kDatabaseFormTwipsPerPixel = 15;
// The window's designed proportion, width to height.
constexpr double kDesignAspect = 14505.0 / 11180.0;
constexpr double kLargestScreenShare = 0.95;

// The database's text is Windows-1252 and Qt's is Unicode. Text shown passes through this function
// and typed text through the next, so that both sides of a comparison have the same encoding.
QString DatabaseFormToQ(std::string_view text) { return QString::fromStdString(Cp1252ToUtf8(text)); }
std::string DatabaseFormFromQ(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

// Clearing and refilling loses the list's current index, so a caller that cares about the
// selection has to set it afterwards.
void FillList(QComboBox& list, const auto& entries) {
  list.clear();
  for (const auto& entry : entries) list.addItem(DatabaseFormToQ(entry));
}

QComboBox* MakeList(QWidget* parent, const char* name) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  // Lets a list grow when it is filled again with longer entries, as the team list can be.
  list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  return list;
}

QCheckBox* MakeCheck(QWidget* parent, const char* name, const char* caption) {
  auto* check = new QCheckBox(caption, parent);
  check->setObjectName(name);
  return check;
}

QLineEdit* MakeText(QWidget* parent, const char* name) {
  auto* text = new QLineEdit(parent);
  text->setObjectName(name);
  return text;
}

}  // namespace

FBDATABASE::FBDATABASE(DatabaseFormServices services, DatabaseCardShower showCard, QWidget* parent)
    : QDialog(parent),
      services_(services),
      showCard_(std::move(showCard)),
      state_(services.program.setup.record),
      cardSide_(std::make_unique<PlaySide>()) {
  setObjectName("FBDATABASE");
  setWindowTitle("Tolvane Database");
  if (parent) setWindowIcon(parent->window()->windowIcon());
  BuildControls();
  ConnectControls();

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect room = screen->availableGeometry();
    // Takes the smaller of 95 percent of the free width and the width that goes with the full free
    // height. On 1920 by 1040 these are 1824 and 1349, so the window becomes 1349 wide and 1039
    // high.
    const int width = static_cast<int>(std::min(room.width() * kLargestScreenShare, room.height() * kDesignAspect));
    resize(width, static_cast<int>(width / kDesignAspect));
  }
  // The signals are already connected, but filling the lists starts no search: their handlers
  // listen to `activated`, which Qt sends only for a choice by the user.
  FillList(*printDiskMax_, kDatabasePrintMaxChoices);
  FillList(*zList_, kDatabaseStatsChoices);
  FillList(*reportList_, kDatabaseReports);
  FillList(*positionList_, kDatabasePositions);
  FillList(*minList_, state_.MinList());
}

// Defined here, where PlaySide is a complete type, because the unique_ptr `cardSide_` needs that
// to delete it.
FBDATABASE::~FBDATABASE() = default;

void FBDATABASE::BuildControls() {
  reportList_ = MakeList(this, "ReportList");
  minList_ = MakeList(this, "MinList");
  positionList_ = MakeList(this, "PositionList");
  teamList_ = MakeList(this, "TeamList");
  printDiskMax_ = MakeList(this, "PrintDiskMax");
  zList_ = MakeList(this, "Zlist");

  auto* frame = new QGroupBox(this);
  frame->setObjectName("Frame1");
  freeAgentCheck_ = MakeCheck(frame, "FreeAgentCheck", "Free Agents");
  ageCheck_ = MakeCheck(frame, "AgeCheck", "Age");
  positionCheck_ = MakeCheck(frame, "PositionCheck", "Positions");
  fumbleCheck_ = MakeCheck(frame, "FumbleCheck", "Fumbles");
  valueCheck_ = MakeCheck(frame, "ValueCheck", "Value");
  searchText_ = MakeText(frame, "SearchText");
  firstYearText_ = MakeText(frame, "FirstYearText");
  lastYearText_ = MakeText(frame, "LastYearText");
  firstYearText_->setMaximumWidth(60);
  lastYearText_->setMaximumWidth(60);
  auto* frameRow = new QHBoxLayout(frame);
  for (QCheckBox* check : {freeAgentCheck_, ageCheck_, positionCheck_, fumbleCheck_, valueCheck_})
    frameRow->addWidget(check);
  frameRow->addSpacing(12);
  frameRow->addWidget(new QLabel("Name: Last,First", frame));
  frameRow->addWidget(searchText_, 1);
  frameRow->addWidget(firstYearText_);
  frameRow->addWidget(new QLabel("-", frame));
  frameRow->addWidget(lastYearText_);
  frameRow->addWidget(new QLabel("Years", frame));

  auto* choices = new QGridLayout;
  const auto place = [&](int column, const char* caption, QComboBox* list) {
    choices->addWidget(new QLabel(caption, this), 0, column);
    choices->addWidget(list, 1, column);
  };
  place(0, "Report", reportList_);
  place(1, "Minimum", minList_);
  place(2, "Position", positionList_);
  place(3, "Teams/Divisions", teamList_);
  place(4, "View/Print Max", printDiskMax_);
  place(5, "Statistics", zList_);
  choices->setColumnStretch(6, 1);

  auto* refresh = new QPushButton("&Refresh", this);
  auto* printDisk = new QPushButton("View/Print", this);
  auto* csv = new QPushButton("CSV", this);
  auto* cancel = new QPushButton("&Cancel", this);
  refresh->setObjectName("RefreshCommand");
  printDisk->setObjectName("PrintDiskCommand");
  csv->setObjectName("CsvCommand");
  cancel->setObjectName("Command1");
  // Push buttons in a Qt dialog are auto-default, so without this Enter in a text box would press
  // one of them.
  for (QPushButton* button : {refresh, printDisk, csv, cancel}) button->setAutoDefault(false);
  connect(refresh, &QPushButton::clicked, this, &FBDATABASE::DisplayGrid);
  connect(printDisk, &QPushButton::clicked, this, &FBDATABASE::ViewPrint);
  connect(csv, &QPushButton::clicked, this, &FBDATABASE::CopyToCsv);
  connect(cancel, &QPushButton::clicked, this, &FBDATABASE::CancelWindow);

  recordsFoundLabel_ = new QLabel(" Records Found ", this);
  recordsFoundLabel_->setObjectName("RecordsFoundLabel");
  // Stays hidden until DisplayGrid has a text for it.
  recordsFoundLabel_->hide();
  playoffModuleLabel_ = new QLabel("Playoffs", this);
  playoffModuleLabel_->setObjectName("PlayoffModuleLabel");
  playoffModuleLabel_->hide();

  // The view's own heading row is the heading grid: its clicks sort.
  model_ = new ReportGridModel(this);
  grid_ = new QTableView(this);
  // A cell cut short reads better than one broken over two lines.
  grid_->setWordWrap(false);
  grid_->setObjectName("Grid");
  grid_->setModel(model_);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Qt's own sorting stays off because SortByHeader also numbers the rows again.
  grid_->setSortingEnabled(false);
  grid_->verticalHeader()->hide();
  grid_->horizontalHeader()->setObjectName("HeaderGrid");
  grid_->horizontalHeader()->setSectionsClickable(true);
  grid_->horizontalHeader()->setHighlightSections(false);
  // Sends the grid's key presses through eventFilter, where Enter opens the card.
  grid_->installEventFilter(this);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(recordsFoundLabel_);
  buttons->addWidget(playoffModuleLabel_);
  buttons->addStretch();
  for (QPushButton* button : {refresh, printDisk, csv, cancel}) buttons->addWidget(button);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(choices);
  layout->addWidget(frame);
  layout->addWidget(grid_, 1);
  layout->addLayout(buttons);
}

void FBDATABASE::ConnectControls() {
  // One lambda connects each list to its own Choose method through a pointer to member. The order
  // of the steps counts: the choice goes into `state_` first, ShowChoices then refills the team
  // and minimum lists from it, and DisplayGrid searches last with the settled choices.
  const auto chosen = [this](QComboBox* list, void (DatabaseWindowState::*choose)(int)) {
    // `activated` is not sent by setCurrentIndex, so the program can select an entry without
    // coming back here.
    connect(list, &QComboBox::activated, this, [this, choose](int index) {
      (state_.*choose)(index);
      SaveChoices();
      ShowChoices();
      DisplayGrid();
    });
  };
  chosen(reportList_, &DatabaseWindowState::ChooseReport);
  chosen(minList_, &DatabaseWindowState::ChooseMinimum);
  chosen(positionList_, &DatabaseWindowState::ChoosePosition);
  chosen(teamList_, &DatabaseWindowState::ChooseTeam);
  chosen(zList_, &DatabaseWindowState::ChooseStatsList);
  // This list neither saves nor searches: the number has no effect on the grid and is read when
  // ViewPrint builds its report.
  connect(printDiskMax_, &QComboBox::activated, this, [this](int index) { state_.printMax = index; });

  const auto checked = [this](QCheckBox* check, bool DatabaseChoices::*choice) {
    // `clicked` comes only from the user, whereas `toggled` would also answer the setChecked calls
    // in ShowChoices. Check boxes and text boxes search at once but, unlike the lists, do not save
    // the choices.
    connect(check, &QCheckBox::clicked, this, [this, choice](bool on) {
      state_.Choices().*choice = on;
      DisplayGrid();
    });
  };
  checked(freeAgentCheck_, &DatabaseChoices::freeAgents);
  checked(ageCheck_, &DatabaseChoices::age);
  checked(positionCheck_, &DatabaseChoices::position);
  checked(fumbleCheck_, &DatabaseChoices::fumbles);
  checked(valueCheck_, &DatabaseChoices::value);

  const auto typed = [this](QLineEdit* text, std::string DatabaseChoices::*choice) {
    // `textChanged` comes with every change of the text, so each typed letter starts a new search.
    connect(text, &QLineEdit::textChanged, this, [this, choice](const QString& now) {
      state_.Choices().*choice = DatabaseFormFromQ(now);
      DisplayGrid();
    });
  };
  typed(searchText_, &DatabaseChoices::searchText);
  typed(firstYearText_, &DatabaseChoices::firstYear);
  typed(lastYearText_, &DatabaseChoices::lastYear);

  connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, &FBDATABASE::SortByHeader);
  connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) { OpenPlayerCard(index.row()); });
}

// Clears the hold before Activate; otherwise a hold left from an earlier card or report would keep
// the grid of the previous database on show.
void FBDATABASE::Open(PlayerDatabase database) {
  database_ = std::move(database);
  activateHeldOff_ = false;
  Activate();
}

void FBDATABASE::Activate() {
  // Set before the hold is tested, so it happens even when the rest of the activation is skipped.
  services_.program.NewsRebuildPending = true;
  if (activateHeldOff_) return;
  playoffModuleLabel_->setVisible(services_.league.rules.IsPlayoffFolder != 0);
  // Comes before the next three calls because ShowChoices and DisplayGrid read the choices it
  // restores.
  state_.Restore(services_.league.teams.TeamCities, services_.league.teams.DivisionNames);
  SaveChoices();
  ShowChoices();
  DisplayGrid();
}

// Copies the state into the controls. The signals are blocked meanwhile, so that showing the
// choices cannot pass for new ones and start further searches.
void FBDATABASE::ShowChoices() {
  const DatabaseChoices& c = state_.Choices();
  const auto select = [](QComboBox* list, int index) {
    const QSignalBlocker quiet(list);
    list->setCurrentIndex(index);
  };
  // The entries of these two lists depend on the state, so they are filled again on each call, and
  // before the selections below, because filling loses the index.
  for (auto [list, entries] :
       {std::pair{teamList_, &state_.TeamList().entries}, std::pair{minList_, &state_.MinList()}}) {
    const QSignalBlocker quiet(list);
    FillList(*list, *entries);
  }
  select(reportList_, c.reportIndex);
  select(minList_, c.minimumIndex);
  select(positionList_, c.positionIndex);
  select(teamList_, c.teamIndex);
  select(printDiskMax_, state_.printMax);
  // `statsKind` counts from 1 and the list from 0, so kind 2 selects entry 1.
  select(zList_, c.statsKind - 1);
  for (auto [check, on] :
       {std::pair{freeAgentCheck_, c.freeAgents}, std::pair{ageCheck_, c.age}, std::pair{positionCheck_, c.position},
        std::pair{fumbleCheck_, c.fumbles}, std::pair{valueCheck_, c.value}}) {
    const QSignalBlocker quiet(check);
    check->setChecked(on);
  }
}

void FBDATABASE::SaveChoices() { SaveProgramSetup(services_.program.setup, services_.prompt); }

// Gives the heading colours for the search, indexed by team number, with only the chosen team's
// entry read from its file. An empty result means that no single team is chosen or that its
// colours could not be read.
std::vector<std::array<std::int32_t, 2>> FBDATABASE::ChosenTeamColors() const {
  const DatabaseChoices& c = state_.Choices();
  if (c.teamIndex < 1 || static_cast<std::size_t>(c.teamIndex) > c.teamListEntries.size()) return {};
  // Entry 0 of the list is not a team, so list index 1 belongs to `teamListEntries[0]`.
  const int team = c.teamListEntries[static_cast<std::size_t>(c.teamIndex - 1)];
  // One element more than there are slots, so that team number kTeamSlotCount is still a valid
  // index. Teams other than the chosen one keep the pair 0 and 0xFFFFFF.
  std::vector<std::array<std::int32_t, 2>> colors(kTeamSlotCount + 1, {0, 0xFFFFFF});
  try {
    const TeamMiscRecord misc = ReadTeamMiscRecord(services_.program.setup.LeagueFolder, team);
    colors[static_cast<std::size_t>(team)] = {misc.primaryColor, misc.secondaryColor};
  } catch (const FileError&) {
    // A team without its colours is headed in black and white.
    return {};
  }
  return colors;
}

// The one place that searches: it takes the choices as they stand in `state_`, replaces the
// model's grid, then sets widths, heading colours and the count. The cursor override set first is
// undone by the last line, and a return added in between would have to restore it too.
void FBDATABASE::DisplayGrid() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  recordsFoundLabel_->hide();
  // Before the window is first laid out its own width stands for the grid's.
  const int pixels = grid_->isVisible() ? grid_->viewport()->width() : width();
  // At least one pixel is assumed, so the width handed to the search is never 0.
  state_.Choices().gridWidth = std::max(1, pixels) * kDatabaseFormTwipsPerPixel;
  // A null pointer tells the search that the era tables have not been built.
  state_.Choices().era = services_.program.eraTablesBuilt ? &services_.program.eraTables : nullptr;
  DatabaseDisplay display = DisplayDatabaseGrid(database_, state_.Choices(), ChosenTeamColors());
  model_->SetGrid(std::move(display.grid));
  // Has to follow SetGrid, as the widths are read from the grid the model now holds.
  ApplyGridWidths(*grid_, model_->Grid());
  grid_->horizontalHeader()->setStyleSheet(
      QString("QHeaderView::section { color: %1; background-color: %2; }")
          .arg(ColorFromRgbValue(display.headerText).name(), ColorFromRgbValue(display.headerBackground).name()));
  // The new rows stand in the order of the search, so the heading sort remembered from the old
  // grid no longer describes them.
  state_.ForgetHeaderSort();
  recordsFoundLabel_->setText(DatabaseFormToQ(display.recordsFound));
  recordsFoundLabel_->setVisible(!display.recordsFound.empty());
  QApplication::restoreOverrideCursor();
}

const ReportGrid& FBDATABASE::Grid() const { return model_->Grid(); }

// The state decides from the click which column to sort and in which direction; a column below 0
// means there is nothing to sort. The row numbers are written again after the sort so that they
// run in the new order, and GridEdited tells the model once both edits are done.
void FBDATABASE::SortByHeader(int column) {
  const DatabaseHeaderSort sort = state_.ClickHeader(model_->Grid(), column);
  if (sort.column < 0) return;
  SortGridRows(model_->EditGrid(), sort.column, sort.descending);
  NumberGridRows(model_->EditGrid());
  model_->GridEdited();
}

// Finds the player through the index kept in the row and not through the row's position, because
// sorting moves the rows. Any check that fails returns without opening a card.
void FBDATABASE::OpenPlayerCard(int row) {
  const ReportGrid& grid = model_->Grid();
  if (row < 0 || row >= grid.RowCount() || grid.ColumnCount() == 0) return;
  // The hidden last column holds the row's database index.
  const std::string& cell = grid.rows[static_cast<std::size_t>(row)].back();
  int index = 0;
  const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), index);
  // The index counts from 1, so index 1 is `entries[0]`. A cell that does not begin with a number,
  // or a number outside the database, opens nothing.
  if (error != std::errc() || index < 1 || index > database_.DatabasePlayerCount()) return;
  const DatabaseEntry& entry = database_.entries[static_cast<std::size_t>(index - 1)];

  PlayerCardRequest request;
  request.gameInProgress = services_.program.GameInProgress;
  // A free agent is handed over as the block in the database. Any other player is read again with
  // his whole team.
  if (entry.FreeAgent()) {
    request.outsidePlayer = entry.block;
  } else {
    // The team as it stands in the league, and the player by the slot the
    // loader found him in: two players of one name stay apart.
    TeamLoadContext load{services_.program.setup.LeagueFolder, services_.league.rules,
                         services_.league.teams.TeamCities,    services_.program.parks,
                         services_.program.eraTables,          services_.prompt};
    load.gameInProgress = services_.program.GameInProgress;
    load.changes = &services_.league.changes;
    // The slot is checked first because it indexes `players` below. The team is loaded into
    // `cardSide_`, which the window owns, so `request.side` stays valid after this function
    // returns, until the next card loads another team over it.
    if (entry.slot < 1 || entry.slot > kMaxPlayerSlot || !LoadTeam(*cardSide_, entry.teamNumber, load)) return;
    // The slot was found when the database was loaded. If it no longer holds a player of that
    // team, no card opens.
    if (cardSide_->players[entry.slot].player.teamNumber != entry.teamNumber) return;
    request.side = cardSide_.get();
    request.slot = entry.slot;
  }
  // Set before the card is shown, so that an Activate caused by its closing leaves the sorted grid
  // and the current row alone.
  activateHeldOff_ = true;
  if (showCard_) showCard_(request);
}

void FBDATABASE::ShowCurrentCard() {
  const QModelIndex current = grid_->currentIndex();
  if (current.isValid()) OpenPlayerCard(current.row());
}

void FBDATABASE::ViewPrint() {
  // The choices are put in the state before they are saved. The report is then built from the grid
  // as it stands, with any heading sort, and with the maximum chosen in the View/Print list.
  state_.StoreForViewPrint();
  SaveChoices();
  StatReportXXX(services_.reports, BuildDatabaseTextReport(model_->Grid(), state_.printMax));
  activateHeldOff_ = true;
}

void FBDATABASE::CopyToCsv() {
  FbCsv csv(services_.program.setup.ProgramFolder, services_.program.setup.LeagueFolder, services_.prompt, this);
  // Copies the grid before the window runs, so the CSV has the rows in the order now on show.
  csv.CopyGrid(CsvGridOf(model_->Grid()));
  services_.dialogs.Run(csv);
  // The window becomes active again when the CSV window closes.
  Activate();
}

// Leaving by Cancel still stores and saves the choices before the dialog closes.
void FBDATABASE::CancelWindow() {
  state_.StoreForCancel();
  SaveChoices();
  accept();
}

// Enter on the grid opens the card of the current row, as a double click does. Returning true ends
// the handling of the key there; all other events go on to QDialog.
bool FBDATABASE::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      ShowCurrentCard();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void RegisterDatabaseCommands(DatabaseCommandMap& commands, DatabaseFormServices services, UrlOpener& urls,
                              StockFigurePainter stockFigure, QWidget& window) {
  // Kept between runs of the command: the first VIEWDATABASE makes the window and its card opener,
  // and later ones use them again. The holder owns the opener, while the form belongs to `window`
  // as its Qt parent.
  struct Holder {
    std::unique_ptr<PlayerCardOpener> cards;
    FBDATABASE* form = nullptr;
  };
  auto holder = std::make_shared<Holder>();
  // The command shares ownership of the holder, but `urls` and `window` are held by reference and
  // must outlive the command map.
  commands.emplace("VIEWDATABASE", [holder, services, &urls, stockFigure, &window] {
    if (holder->form == nullptr) {
      // Made before the form because the form's callback keeps a plain pointer to it.
      holder->cards = std::make_unique<PlayerCardOpener>(
          PlayerCardServices{services.program, services.league, services.prompt, services.dialogs, urls, stockFigure},
          window);
      holder->form = new FBDATABASE(
          services, [cards = holder->cards.get()](const PlayerCardRequest& request) { cards->ShowPlayerCard(request); },
          &window);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Loaded at each opening, although the window is kept, so the grid starts from the league as
    // it stands now.
    PlayerDatabaseLoadResult loaded = LoadPlayerDatabase(services.program, services.league, services.prompt);
    QApplication::restoreOverrideCursor();
    // Searches before the window is shown; on the first opening DisplayGrid therefore works from
    // the window's width and not the grid's.
    holder->form->Open(std::move(loaded.database));
    services.dialogs.Run(*holder->form);
  });
}

}  // namespace fb
