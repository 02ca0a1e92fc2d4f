/*
 * Runs a season's scheduled games by computer and shows the schedule, standings, leaders and live
 * game meanwhile. Two sources feed the grids: with shown_ empty they read the league and own_, and
 * during a run they read the snapshot in shown_, because the league then belongs to the game
 * thread. Play starts the run, the session's updates move the window along, and the outcome
 * callback takes the league back and redraws. A command that can't act during a run asks it to
 * stop and waits in afterRun_. A pause holds the game's reply until EndPause sends it.
 */
#include "seasonscreen/ui/ScheduledGamesWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>

#include "engine/Game.h"
#include "narration/PlayPresentation.h"
#include "platform/FolderSession.h"
#include "platform/RecordFile.h"
#include "postgame/BoxScoreText.h"
#include "reports/boxview/BoxFileReport.h"
#include "reports/output/Report.h"
#include "rosterscreen/ui/StockFigure.h"
#include "season/AutoplayRunner.h"
#include "store/LeagueLeadersFile.h"
#include "store/ProgramSetup.h"
#include "store/ScheduleFile.h"

namespace fb {

namespace {

// Position of the "Live" page in leaderTab_, which BuildControls adds after the pages for Offense
// (0), Defense (1) and Special (2). Moving a page means changing this too.
constexpr int kLiveTab = 3;
constexpr int kWideScreenPixels = 1900;

// Headers and widths are matched by position, and ClickGrid switches on the same column numbers: 0
// status, 1 day, 3 and 5 the coaches. Reordering columns means changing all three.
const std::array<const char*, kWeekGridColumns> kWeekHeaders = {"    Status", "Day",       "Visitor", "",    "Home", "",
                                                                "Rushing",    "Receiving", "Passing", "Misc"};
// Shares of the grid's width. They add up to 0.995, which is why DisplaySked divides by that
// number.
const std::array<double, kWeekGridColumns> kWeekWidths = {0.065, 0.03, 0.13, 0.02, 0.13, 0.02, 0.14, 0.13, 0.2, 0.13};
constexpr std::array<double, 3> kLeaderWidths = {0.62, 0.15, 0.23};
// The order matters: MarkFromList casts the item's position straight to a MarkCommand.
const std::array<const char*, 4> kMarkItems = {"Select Entire Week", "Select All Games", "Deselect Entire Week",
                                               "Deselect All Games"};

QString ToQ(const std::string& text) { return QString::fromStdString(text); }

// Shows rows from firstRow on, with rows[firstRow] landing in table row 0. The row count can grow
// here but never shrinks, so a caller that wants fewer rows sets the count first. Cells beyond the
// table's columns are dropped, and the table owns the new items.
void FillTable(QTableWidget* table, const std::vector<GridRow>& rows, int firstRow) {
  table->setRowCount(std::max<int>(table->rowCount(), static_cast<int>(rows.size()) - firstRow));
  // Every cell is cleared before the rows are filled, so a shorter list
  // leaves nothing of the last one behind.
  table->clearContents();
  for (std::size_t r = static_cast<std::size_t>(firstRow); r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size() && static_cast<int>(c) < table->columnCount(); ++c)
      table->setItem(static_cast<int>(r) - firstRow, static_cast<int>(c), new QTableWidgetItem(ToQ(rows[r][c])));
}

// A read-only table with no rows yet. The row height follows the font, so text still fits when the
// font is larger.
QTableWidget* MakeTable(int columns, QWidget* parent) {
  auto* table = new QTableWidget(0, columns, parent);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->verticalHeader()->hide();
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
  return table;
}

}  // namespace

// The window's end of the game thread during a run: the pauses open the
// now-playing commands; the run's messages go to the window's prompt.
class ScheduledGamesWindow::PauseSide final : public GameWindowSide {
 public:
  // The window is held by reference and owns this object, so the reference stays good as long as
  // the object does.
  PauseSide(ScheduledGamesWindow& window, ComputerDecisions& computer) : GameWindowSide(computer), window_(window) {}

  // The reply is not answered here. BeginPause stores it, and the game goes on when EndPause calls
  // it.
  void PauseAutoplay(const Game& game, GameReply<AutoplayResume> reply) override {
    window_.BeginPause(game, std::move(reply));
  }
  // There is no answer to give, but reply() still has to be called: it is the sign that the
  // message has been dealt with.
  void Inform(std::string_view message, std::string_view title, GameReply<void> reply) override {
    window_.services_.prompt.Inform(message, title);
    reply();
  }
  void AskYesNo(std::string_view question, std::string_view title, PromptKind kind, GameReply<bool> reply) override {
    reply(window_.services_.prompt.AskYesNo(question, title, kind));
  }
  void AskYesNoCancel(std::string_view question, std::string_view title, GameReply<PromptAnswer> reply) override {
    reply(window_.services_.prompt.AskYesNoCancel(question, title));
  }

 private:
  ScheduledGamesWindow& window_;
};

// side_ is built from services_, so services_ must be declared before it in the class. Activate
// fills widgets and therefore comes after BuildControls.
ScheduledGamesWindow::ScheduledGamesWindow(ScheduledGamesServices services, QWidget* parent)
    : QDialog(parent),
      services_(std::move(services)),
      side_(std::make_unique<PauseSide>(*this, services_.environments.Computer())) {
  setObjectName("AUTOPLAYSKED");
  setWindowTitle("Tolvane Scheduled Games");
  setSizeGripEnabled(true);
  BuildControls();
  Activate();
}

// The outcome callback in Play clears session_, so it is still set here only when a run has not
// reported its end. release() gives up ownership without deleting the object the run's lambda
// points to.
ScheduledGamesWindow::~ScheduledGamesWindow() {
  if (session_ != nullptr) {
    // Only on the program's way out: the game thread may still hold the
    // session until its runner joins it, so the session is left to it.
    StopForExit();
    (void)session_.release();
  }
}

void ScheduledGamesWindow::StopForExit() {
  if (session_ == nullptr) return;
  session_->RequestStop();
  // The pause is not answered: the program's abandon ends the game there.
  pauseReply_ = nullptr;
}

// Builds the window from top to bottom: week row, week grid, standings beside leaders, then the
// command frame. The signals are connected after the widgets are filled, so adding the tabs and
// list items sets off none of the handlers.
void ScheduledGamesWindow::BuildControls() {
  auto* layout = new QVBoxLayout(this);

  auto* weekRow = new QHBoxLayout;
  previous_ = new QPushButton("<", this);
  previous_->setObjectName("Command5");
  next_ = new QPushButton(">", this);
  next_->setObjectName("Command4");
  weekLabel_ = new QLabel("Week:", this);
  weekLabel_->setObjectName("Label1");
  progress_ = new QProgressBar(this);
  progress_->setObjectName("AutoplayProgress");
  progress_->setTextVisible(true);
  // A range of 0 to 0 would make Qt draw a moving busy bar. With 0 to 1 the bar is simply empty
  // until a run starts.
  progress_->setRange(0, 1);
  progress_->setValue(0);
  progress_->setFormat("");
  pleaseWait_ = new QLabel("Please Wait..", this);
  pleaseWait_->setObjectName("PleaseWaitLabel");
  pleaseWait_->hide();
  weekRow->addWidget(previous_);
  weekRow->addWidget(weekLabel_);
  weekRow->addWidget(next_);
  weekRow->addWidget(progress_, 1);
  weekRow->addWidget(pleaseWait_);
  layout->addLayout(weekRow);

  grid_ = MakeTable(kWeekGridColumns, this);
  grid_->setObjectName("Grid");
  QStringList headers;
  for (const char* h : kWeekHeaders) headers << h;
  grid_->setHorizontalHeaderLabels(headers);
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  layout->addWidget(grid_, 3);

  auto* lower = new QHBoxLayout;
  standTab_ = new QTabWidget(this);
  standTab_->setObjectName("StandTab");
  auto* standPage = new QWidget(standTab_);
  auto* standLayout = new QHBoxLayout(standPage);
  // All standings tables sit on this single page, and the tab handler below finds the page again
  // as the parent of standLists_[0].
  for (std::size_t i = 0; i < standLists_.size(); ++i) {
    standLists_[i] = MakeTable(kStandingsColumns, standPage);
    standLists_[i]->setObjectName(QString("StandList%1").arg(i));
    standLists_[i]->horizontalHeader()->hide();
    standLayout->addWidget(standLists_[i]);
  }
  // One page serves the three tabs: the tab picks the divisions.
  for (int t = 0; t < kStandingsTabCount; ++t)
    standTab_->addTab(t == 0 ? standPage : new QWidget(standTab_), kStandingsTabCaptions[static_cast<std::size_t>(t)]);
  lower->addWidget(standTab_, 4);

  leaderTab_ = new QTabWidget(this);
  leaderTab_->setObjectName("LeaderTab");
  for (int page = 0; page < 3; ++page) {
    auto* widget = new QWidget(leaderTab_);
    auto* grids = new QGridLayout(widget);
    for (int i = 0; i < 8; ++i) {
      // Eight tables to a page, in two columns of four. Page 1 with i = 5 gives table 13, placed
      // at row 1, column 1.
      const int n = page * 8 + i;
      auto* table = MakeTable(3, widget);
      table->setObjectName(QString("LeaderGrid%1").arg(n));
      table->horizontalHeader()->hide();
      // One row more than the places, because row 0 holds the grid's title.
      table->setRowCount(kLeaderGridPlaces + 1);
      leaderGrids_[static_cast<std::size_t>(n)] = table;
      grids->addWidget(table, i % 4, i / 4);
    }
    leaderTab_->addTab(widget, page == 0 ? "Offense" : page == 1 ? "Defense" : "Special");
  }
  auto* live = new QWidget(leaderTab_);
  auto* liveLayout = new QVBoxLayout(live);
  notAvailable_ = new QLabel("  No Games Selected  ", live);
  notAvailable_->setObjectName("NotAvailableLabel");
  liveLayout->addWidget(notAvailable_);
  nowPlaying_ = new QFrame(live);
  nowPlaying_->setObjectName("NowPlayingFrame");
  auto* panel = new QGridLayout(nowPlaying_);
  // Sides are numbered 1 and 2, as in the game's Score and the view's arrays, so slot 0 of these
  // label arrays is not filled and the layout row is s - 1.
  for (int s = 1; s <= 2; ++s) {
    teamLabels_[static_cast<std::size_t>(s)] = new QLabel(nowPlaying_);
    teamLabels_[static_cast<std::size_t>(s)]->setObjectName(QString("TeamLabel%1").arg(s));
    scoreLabels_[static_cast<std::size_t>(s)] = new QLabel("99", nowPlaying_);
    scoreLabels_[static_cast<std::size_t>(s)]->setObjectName(QString("ScoreLabel%1").arg(s));
    panel->addWidget(teamLabels_[static_cast<std::size_t>(s)], s - 1, 0);
    panel->addWidget(scoreLabels_[static_cast<std::size_t>(s)], s - 1, 1);
    auto* pictures = new QHBoxLayout;
    // Each side gets a logo, a uniform and a quarterback picture. They stay hidden until
    // ShowPicture has something to draw, so no empty frames appear.
    for (auto* images : {&logoImages_, &uniformImages_, &qbImages_}) {
      auto* image = new QLabel(nowPlaying_);
      image->setFixedSize(48, 48);
      image->setScaledContents(true);
      image->hide();
      (*images)[static_cast<std::size_t>(s)] = image;
      pictures->addWidget(image);
    }
    logoImages_[static_cast<std::size_t>(s)]->setObjectName(QString("TeamImage%1").arg(s));
    uniformImages_[static_cast<std::size_t>(s)]->setObjectName(QString("UniformImage%1").arg(s));
    qbImages_[static_cast<std::size_t>(s)]->setObjectName(QString("QbImage%1").arg(s));
    panel->addLayout(pictures, s - 1, 3);
  }
  quarterLabel_ = new QLabel(" 1 ", nowPlaying_);
  quarterLabel_->setObjectName("QUARTERLABEL");
  clockLabel_ = new QLabel(" 15:00 ", nowPlaying_);
  clockLabel_->setObjectName("ClockLabel");
  downLabel_ = new QLabel("4th and 99", nowPlaying_);
  downLabel_->setObjectName("DownLabel");
  onLabel_ = new QLabel("Ball On:", nowPlaying_);
  onLabel_->setObjectName("OnLabel");
  timerLabel_ = new QLabel("0", nowPlaying_);
  timerLabel_->setObjectName("NowPlayingTimerLabel");
  timerLabel_->hide();
  panel->addWidget(quarterLabel_, 0, 2);
  panel->addWidget(clockLabel_, 1, 2);
  panel->addWidget(downLabel_, 2, 0);
  panel->addWidget(onLabel_, 2, 1);
  panel->addWidget(timerLabel_, 2, 2);
  pbpList_ = new QListWidget(nowPlaying_);
  pbpList_->setObjectName("PbpList");
  panel->addWidget(pbpList_, 3, 0, 1, 3);
  auto* commands = new QHBoxLayout;
  // Makes one now-playing button. Each starts disabled, since a command means something only while
  // a game waits in a pause; BeginPause enables the ones that apply and EndPause disables them
  // again.
  const auto command = [this, commands](const char* name, const char* caption, const char* tip) {
    auto* button = new QPushButton(caption, nowPlaying_);
    button->setObjectName(name);
    if (*tip != '\0') button->setToolTip(tip);
    button->setEnabled(false);
    commands->addWidget(button);
    return button;
  };
  continue_ = command("ContinueCommand", "Continue", "");
  nextPlay_ = command("NextPlayCommand", "Next", " Forward to next play. ");
  finish_ = command("FinishGameCommand", "Finish", " Finish This Game Without Pausing. ");
  exit_ = command("ExitCommand", "Exit", "");
  join_ = command("JoinGameCommand", "Join", " Join the current game in progress. ");
  box_ = command("BoxCommand", "Box", " View Boxscore. ");
  panel->addLayout(commands, 4, 0, 1, 3);
  liveLayout->addWidget(nowPlaying_, 1);
  nowPlaying_->hide();
  leaderTab_->addTab(live, "Live");
  lower->addWidget(leaderTab_, 4);
  layout->addLayout(lower, 3);

  frame1_ = new QFrame(this);
  frame1_->setObjectName("Frame1");
  auto* frame = new QHBoxLayout(frame1_);
  gameList_ = new QListWidget(frame1_);
  gameList_->setObjectName("GameList");
  for (const char* item : kMarkItems) gameList_->addItem(item);
  // Room for five rows, one more than the four items. The items must be added first, because
  // sizeHintForRow gives -1 for a row that does not exist.
  gameList_->setMaximumHeight(gameList_->sizeHintForRow(0) * 5);
  frame->addWidget(gameList_);
  auto* teams = new QGridLayout;
  teams->addWidget(new QLabel("Select All For", frame1_), 0, 0);
  selectTeam_ = new QComboBox(frame1_);
  selectTeam_->setObjectName("SelectTeamList");
  selectTeam_->setPlaceholderText("Select Team");
  teams->addWidget(selectTeam_, 0, 1);
  teams->addWidget(new QLabel("Favorite Team", frame1_), 1, 0);
  favoriteTeam_ = new QComboBox(frame1_);
  favoriteTeam_->setObjectName("FavoriteTeam");
  favoriteTeam_->setPlaceholderText("Favorite Team");
  teams->addWidget(favoriteTeam_, 1, 1);
  frame->addLayout(teams);
  cpu_ = new QPushButton("CPU", frame1_);
  cpu_->setObjectName("Command2");
  cpu_->setToolTip(" Set All Coaches To Computer ");
  ticker_ = new QCheckBox("Ten Minute Ticker", frame1_);
  ticker_->setObjectName("TickerCheck");
  play_ = new QPushButton("&Play", frame1_);
  play_->setObjectName("Command7");
  pause_ = new QPushButton("Pa&use", frame1_);
  pause_->setObjectName("Command1");
  cancel_ = new QPushButton("&Cancel", frame1_);
  cancel_->setObjectName("Command6");
  // The list type is written out because buttons and a check box have no common type the compiler
  // could deduce.
  for (QWidget* w : std::initializer_list<QWidget*>{cpu_, ticker_, play_, pause_, cancel_}) frame->addWidget(w);
  layout->addWidget(frame1_);

  countdownTimer_ = new QTimer(this);
  countdownTimer_->setInterval(1000);

  connect(previous_, &QPushButton::clicked, this, [this] { ShowWeek(week_ - 1); });
  connect(next_, &QPushButton::clicked, this, [this] { ShowWeek(week_ + 1); });
  connect(grid_, &QTableWidget::cellClicked, this, &ScheduledGamesWindow::ClickGrid);
  connect(gameList_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { MarkFromList(gameList_->row(item)); });
  connect(gameList_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { MarkFromList(gameList_->row(item)); });
  // activated comes only from the user's choice, so clearing and refilling the lists in Activate
  // raises no question.
  connect(selectTeam_, &QComboBox::activated, this, [this](int entry) { ChooseTeam(entry, false); });
  connect(favoriteTeam_, &QComboBox::activated, this, [this](int entry) { ChooseTeam(entry, true); });
  connect(cpu_, &QPushButton::clicked, this, &ScheduledGamesWindow::AllComputer);
  // clicked, unlike toggled, is not sent by setChecked, so Activate can set the box without saving
  // the rules. The choice goes both to the league's rules and to own_, because the grids take the
  // ticker from own_ when no run is on.
  connect(ticker_, &QCheckBox::clicked, this, [this](bool on) {
    services_.league.rules.TenMinuteTicker = on ? "Y" : "N";
    own_.ticker = on;
    if (services_.saveRules) services_.saveRules();
    DisplaySked();
    DisplayStandings();
  });
  connect(standTab_, &QTabWidget::currentChanged, this, [this](int) {
    // The one page moves to the tab chosen.
    QWidget* page = standLists_[0]->parentWidget();
    // Example: the page is on tab 0 and the user picks tab 2. The page leaves tab 0, an empty
    // widget takes its place, the empty widget on tab 2 is deleted and the page goes in there.
    // removeTab does not delete the widget, hence the explicit delete. Signals are blocked because
    // these steps change the current tab and would call this handler again.
    if (standTab_->currentWidget() != page) {
      const int tab = standTab_->currentIndex();
      const QSignalBlocker block(standTab_);
      for (int t = 0; t < kStandingsTabCount; ++t)
        if (standTab_->widget(t) == page) {
          standTab_->removeTab(t);
          standTab_->insertTab(t, new QWidget(standTab_), kStandingsTabCaptions[static_cast<std::size_t>(t)]);
        }
      QWidget* placeholder = standTab_->widget(tab);
      standTab_->removeTab(tab);
      delete placeholder;
      standTab_->insertTab(tab, page, kStandingsTabCaptions[static_cast<std::size_t>(tab)]);
      standTab_->setCurrentIndex(tab);
    }
    DisplayStandings();
  });
  // Any change of tab is saved at once, including BeginPause's switch to Live. A running session
  // is also told whether the Live page is in view.
  connect(leaderTab_, &QTabWidget::currentChanged, this, [this](int tab) {
    services_.program.setup.record.AutoplayLeaderTab = static_cast<std::uint8_t>(tab);
    SaveProgramSetup(services_.program.setup, services_.prompt);
    if (session_ != nullptr) session_->FollowLive(tab == kLiveTab);
  });
  connect(play_, &QPushButton::clicked, this, &ScheduledGamesWindow::Play);
  connect(pause_, &QPushButton::clicked, this, &ScheduledGamesWindow::StopRun);
  connect(cancel_, &QPushButton::clicked, this, &ScheduledGamesWindow::Cancel);
  connect(continue_, &QPushButton::clicked, this, [this] { EndPause(AutoplayResume::Continue); });
  connect(nextPlay_, &QPushButton::clicked, this, [this] { EndPause(AutoplayResume::NextPlay); });
  connect(finish_, &QPushButton::clicked, this, [this] { EndPause(AutoplayResume::FinishGame); });
  connect(exit_, &QPushButton::clicked, this, [this] {
    // Set before the pause is answered, because the answer lets the run end and the outcome
    // callback reads this flag to decide whether to close the window.
    exitPending_ = true;
    EndPause(AutoplayResume::Exit);
  });
  connect(box_, &QPushButton::clicked, this, [this] {
    // The copy exists only during a pause, so without one there is no game to report on.
    if (pausedCopy_ == nullptr || !services_.showReport) return;
    // Whole days counted from the system clock, so this is the date in UTC and may differ from the
    // local one near midnight.
    const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    const BoxTextSettings settings{services_.program.setup.record, services_.league.rules, services_.program.parks,
                                   std::chrono::year_month_day(today)};
    // A copy: building the text settles tallies in the game it reads.
    Game copy = *pausedCopy_;
    services_.showReport(TextReport("BOXSCORE", BuildBoxTextLines(copy, settings)));
  });
  connect(countdownTimer_, &QTimer::timeout, this, &ScheduledGamesWindow::CountDown);

  // The tab kept from the last visit; only the user's choice is saved.
  const int tab = services_.program.setup.record.AutoplayLeaderTab;
  const QSignalBlocker quiet(leaderTab_);
  // The saved value is a byte and can be out of range: 7, for example, falls back to tab 0. The
  // blocker above keeps this call from saving the setup again.
  leaderTab_->setCurrentIndex(tab <= kLiveTab ? tab : 0);
  resize(1200, 780);
}

// Starts the window on the league as loaded. own_ must be taken first, since the ticker box, the
// team lists and the grids read it; clearing shown_ makes the grids read the league itself.
void ScheduledGamesWindow::Activate() {
  pleaseWait_->hide();
  services_.program.PlayoffGameFlag = false;
  own_ = TakeSeasonSnapshot(services_.program.setup.LeagueFolder, services_.league);
  shown_.reset();
  week_ = FirstOpenWeek(services_.league.schedule.ScheduleGames);
  ticker_->setChecked(own_.ticker);
  selectTeam_->clear();
  favoriteTeam_->clear();
  for (int team = 1; team <= kTeamSlotCount; ++team) {
    const std::string& city = own_.cities[static_cast<std::size_t>(team)];
    // Slots without a city are left out, so a list position is not a team number. The slot is
    // stored as the item's data and ChooseTeam reads it from there.
    if (city.empty()) continue;
    selectTeam_->addItem(ToQ(city), team);
    favoriteTeam_->addItem(ToQ(city), team);
  }
  DisplaySked();
  DisplayStandings();
}

// Redraws the week grid and the leaders, but not the standings, which callers redraw themselves
// when they may have changed.
void ScheduledGamesWindow::DisplaySked() {
  weekLabel_->setText(QString("Week: %1").arg(week_));
  const bool wide = width() > kWideScreenPixels;
  WeekGrid grid;
  if (shown_ != nullptr) {
    // The snapshot is const and shared, so the grid is built from copies of its games and time
    // zones and can't alter what the run handed over.
    std::vector<ScheduleGame> games = shown_->games;
    std::vector<int> zones = shown_->timeZones;
    grid = BuildWeekGrid(games, zones, shown_->cities, shown_->records, week_, shown_->ticker, wide);
  } else {
    grid = BuildWeekGrid(services_.league.schedule.ScheduleGames, own_.timeZones, own_.cities, own_.records, week_,
                         own_.ticker, wide);
  }
  // Maps each grid row to its place in the schedule, counted from 1. ClickGrid and MarkFromList
  // depend on it, so it must be replaced together with the rows.
  weekRows_ = grid.gameIndexes;
  // Sets the exact count first, since FillTable does not shrink a table. The extra row stays
  // blank, and ClickGrid ignores it because weekRows_ has no entry for it.
  grid_->setRowCount(static_cast<int>(grid.rows.size()) + 1);
  FillTable(grid_, grid.rows, 0);
  // With a viewport 1000 pixels wide, the visitor column gets 0.13 * 1000 / 0.995, cut down to
  // 130.
  const int total = std::max(1, grid_->viewport()->width());
  for (int c = 0; c < kWeekGridColumns; ++c)
    grid_->setColumnWidth(c, static_cast<int>(kWeekWidths[static_cast<std::size_t>(c)] * total * 1.0 / 0.995));
  DisplayLeaders();
}

// Between runs the leaders come from the league's record, not from own_, which then supplies just
// the ticker setting.
void ScheduledGamesWindow::DisplayLeaders() {
  const SeasonSnapshot& season = shown_ != nullptr ? *shown_ : own_;
  const auto grids =
      BuildLeaderGrids(shown_ != nullptr ? season.leaders : services_.league.leaders.record, season.ticker);
  for (int n = 0; n < kLeaderGridCount; ++n) {
    QTableWidget* table = leaderGrids_[static_cast<std::size_t>(n)];
    const LeaderGrid& grid = grids[static_cast<std::size_t>(n)];
    std::vector<GridRow> rows(1, GridRow{grid.title, "", ""});
    for (const auto& place : grid.places) rows.push_back(GridRow(place.begin(), place.end()));
    FillTable(table, rows, 0);
    const int width = table->viewport()->width();
    for (int col = 0; col < 3; ++col)
      table->setColumnWidth(col, static_cast<int>(kLeaderWidths[static_cast<std::size_t>(col)] * width));
  }
}

// The selected tab picks the divisions. Each grid must have a first row, because its headings are
// read to count the groups.
void ScheduledGamesWindow::DisplayStandings() {
  const SeasonSnapshot& season = shown_ != nullptr ? *shown_ : own_;
  const auto grids = BuildStandings(season, standTab_->currentIndex(), false);
  for (std::size_t g = 0; g < grids.size(); ++g) {
    QTableWidget* table = standLists_[g];
    table->setRowCount(static_cast<int>(grids[g].rows.size()));
    FillTable(table, grids[g].rows, 0);
    // The divisions shown share the width: the figures take what they
    // need, the cities the rest.
    int groups = 0;
    // A division takes four columns, a city and three figures, and counts as used when its heading
    // in row 0 is not empty. The used ones must come first, as the width loop tests col / 4 <
    // groups.
    for (int col = 0; col < kStandingsColumns; col += 4)
      groups += !grids[g].rows[0][static_cast<std::size_t>(col)].empty();
    const int figure = table->fontMetrics().horizontalAdvance(QStringLiteral("99")) + 8;
    const int group = table->viewport()->width() / std::max(1, groups);
    for (int col = 0; col < kStandingsColumns; ++col) {
      const bool used = col / 4 < groups;
      // With a viewport of 400, two groups and a figure width of 24, each group has 200: the city
      // gets 200 - 72 = 128 and the figures 24 each. Unused columns get width 0 and disappear. In
      // a narrow window the city never gets less than a figure.
      table->setColumnWidth(col, !used ? 0 : col % 4 == 0 ? std::max(figure, group - 3 * figure) : figure);
    }
  }
}

// The clamp lets the arrow buttons pass week - 1 or week + 1 unchecked: "<" in week 1 stays there.
// Changing the week is allowed during a run, as the grids then read the snapshot.
void ScheduledGamesWindow::ShowWeek(int week) {
  week_ = std::clamp(week, 1, kLastScheduleWeek);
  DisplaySked();
}

// Runs one of the four mark commands, with weekRows_ naming the games of the week on show.
// Afterwards the Live page shows the game panel if any game is marked and the "No Games Selected"
// label if none is.
void ScheduledGamesWindow::MarkFromList(int item) {
  if (item < 0 || item >= static_cast<int>(kMarkItems.size())) return;
  if (Running()) {
    // The league can't be changed while the game thread has it, so the command is stored and
    // called again when the run is over. There is one place for it: a later command replaces an
    // earlier one.
    afterRun_ = [this, item] { MarkFromList(item); };
    StopRun();
    return;
  }
  auto& games = services_.league.schedule.ScheduleGames;
  ApplyMarkCommand(games, weekRows_, static_cast<MarkCommand>(item));
  const bool marked = AnyMarked(games);
  if (marked && !nowPlaying_->isVisible()) ShowStockPanel();
  nowPlaying_->setVisible(marked);
  notAvailable_->setVisible(!marked);
  DisplaySked();
}

// A click means something different by column: status marks or unmarks the game, day opens the
// weekday choice, the two narrow columns switch a coach, and the others open the box score.
void ScheduledGamesWindow::ClickGrid(int row, int column) {
  if (Running()) {
    afterRun_ = [this, row, column] { ClickGrid(row, column); };
    StopRun();
    return;
  }
  if (row < 0 || row >= static_cast<int>(weekRows_.size())) return;
  const int index = weekRows_[static_cast<std::size_t>(row)];
  // Schedule indexes start at 1 and the vector at 0.
  ScheduleGame& game = services_.league.schedule.ScheduleGames[static_cast<std::size_t>(index - 1)];
  const bool open = game.GameStatus == kGameUnplayed || game.GameStatus == kGamePlayNext;
  switch (column) {
    case 0:
      // A marked game goes back to unplayed, a played game is refused with a message, and any
      // other status becomes marked.
      if (game.GameStatus == kGamePlayNext)
        game.GameStatus = kGameUnplayed;
      else if (game.GameStatus == kGamePlayed)
        services_.prompt.Inform(kGamePlayedMessage, "Game Played");
      else
        game.GameStatus = kGamePlayNext;
      break;
    case 1:
      // Returns without a redraw, because the choice calls DisplaySked itself through the
      // callback.
      if (services_.chooseWeekday) services_.chooseWeekday(index, this, [this] { DisplaySked(); });
      return;
    case 3:
      // "H" becomes "C" and anything else becomes "H". A game that is neither unplayed nor marked
      // keeps its coaches.
      if (open) game.VisitorCoach = game.VisitorCoach == "H" ? "C" : "H";
      break;
    case 5:
      if (open) game.HomeCoach = game.HomeCoach == "H" ? "C" : "H";
      break;
    default:
      OpenBox(index);
      return;
  }
  DisplaySked();
}

// The checks run from the general to the particular, and the first that applies gives its message:
// ticker mode, then a game not played, then a game without a box number. After those the report is
// built, and shown if there is one.
void ScheduledGamesWindow::OpenBox(int gameIndex) {
  const ScheduleGame& game = services_.league.schedule.ScheduleGames[static_cast<std::size_t>(gameIndex - 1)];
  Prompt& prompt = services_.prompt;
  if (services_.league.rules.TenMinuteTicker == "Y") {
    prompt.Inform(kTickerBoxMessage, kTickerBoxMessage);
  } else if (game.GameStatus != kGamePlayed) {
    prompt.Inform(kGameNotPlayedMessage, kGameNotPlayedMessage);
  } else if (game.BoxNumber == 0) {
    prompt.Inform(kNoBoxFileMessage, kNoBoxFileMessage);
  } else if (const auto report = ScheduleGameBoxReport(services_.program.setup.LeagueFolder, game, prompt)) {
    if (services_.showReport) services_.showReport(*report);
  }
}

// Serves both team lists. During a run it refuses with a beep and stores nothing, unlike the
// commands that wait in afterRun_.
void ScheduledGamesWindow::ChooseTeam(int entry, bool favorite) {
  if (Running()) {
    QApplication::beep();
    return;
  }
  // An entry of -1 gives team 0, which the range check below turns away.
  const int team = entry >= 0 ? (favorite ? favoriteTeam_ : selectTeam_)->itemData(entry).toInt() : 0;
  if (team < 1 || team > kTeamSlotCount) return;
  const std::string& city = services_.league.teams.TeamCities[team];
  auto& games = services_.league.schedule.ScheduleGames;
  const std::string question =
      favorite ? "Set All " + city + " Games To Human Coached?" : "Select All " + city + " Games?";
  if (!services_.prompt.AskYesNo(question, question, PromptKind::Question)) return;
  if (favorite)
    SetHumanCoach(games, team);
  else
    MarkTeamGames(games, team);
  DisplaySked();
}

// The schedule is written before the question is asked, so the file keeps the coaches as they were
// before the change, whatever the answer. The change itself is made in memory and reaches the file
// with a later save.
void ScheduledGamesWindow::AllComputer() {
  if (Running()) {
    afterRun_ = [this] { AllComputer(); };
    StopRun();
    return;
  }
  SaveSchedule(services_.program.setup.LeagueFolder, services_.league.teams.TeamCities, services_.league.schedule,
               services_.prompt);
  const std::string question = "Set All Coaches To Computer?";
  if (!services_.prompt.AskYesNo(question, question, PromptKind::Question)) return;
  SetAllComputerCoaches(services_.league.schedule.ScheduleGames);
  DisplaySked();
}

// Starts a run over the marked games. Session and snapshot are in place before the game thread
// starts, so no redraw can read the league once it has been handed over. If the thread refuses the
// game, both are dropped again.
void ScheduledGamesWindow::Play() {
  if (Running()) return;
  // The updates may arrive after the window is gone (the program closing
  // during a run): they then change nothing.
  const QPointer<ScheduledGamesWindow> self(this);
  AutoplayUpdates updates;
  updates.gameStarted = [self](int played, int total, int week, const std::string& visitor, const std::string& home) {
    if (self) self->GameStarted(played, total, week, visitor, home);
  };
  updates.gameEnded = [self](std::shared_ptr<const SeasonSnapshot> snapshot, int played) {
    if (self) self->GameEnded(std::move(snapshot), played);
  };
  updates.nowPlaying = [self](const NowPlayingView& view) {
    if (self) self->ShowNowPlaying(view);
  };
  updates.finished = [self](AutoplayStart last, int played) {
    if (self) self->RunFinished(last, played);
  };
  auto session = std::make_unique<AutoplaySession>(services_.environments, services_.program, services_.league,
                                                   services_.post, std::move(updates));
  session->FollowLive(leaderTab_->currentIndex() == kLiveTab);
  // The thread's lambda uses this plain pointer while session_ keeps ownership, so the session
  // must live until the run has ended.
  AutoplaySession* run = session.get();
  session_ = std::move(session);
  // From here the league belongs to the game thread: the window shows a
  // copy until the first game hands it the season it left.
  auto start = std::make_shared<SeasonSnapshot>(own_);
  // own_ may be older than the latest marks and coach changes, so games and leaders are copied
  // from the league as it is now.
  start->games = services_.league.schedule.ScheduleGames;
  start->leaders = services_.league.leaders.record;
  shown_ = std::move(start);
  exitPending_ = false;
  const bool started = services_.games.Play(
      std::make_unique<Game>(), *side_, DrawGameSeed(), [run](Game&, GameEnvironment& env) { run->Run(env); },
      [this, self](std::unique_ptr<Game>, GameThreadHost::Outcome outcome) {
        if (!self) return;
        if (outcome == GameThreadHost::Outcome::Failed)
          services_.prompt.Inform("Autoplay stopped: a game failed before its end and was not saved.", "Autoplay");
        // The order matters: the session goes first, then own_ is read afresh from the returned
        // league, then shown_ is cleared, so the redraws below show the league and not the run's
        // last copy.
        session_.reset();
        own_ = TakeSeasonSnapshot(services_.program.setup.LeagueFolder, services_.league);
        shown_.reset();
        SetCommandsEnabled(true);
        DisplaySked();
        DisplayStandings();
        // Leaving comes before a waiting command: when either flag is set the window closes and
        // afterRun_ is not called.
        if (exitPending_ || closeAfterRun_) {
          exitPending_ = false;
          Leave();
          return;
        }
        // Moved out and cleared before the call, because a moved-from function has no defined
        // content and the command may itself store a new one.
        if (auto after = std::move(afterRun_)) {
          afterRun_ = nullptr;
          after();
        }
      });
  if (!started) {
    session_.reset();
    shown_.reset();
    services_.prompt.Inform("Another game is being played: autoplay waits until it is over.", "Autoplay");
    return;
  }
  play_->setEnabled(false);
  ticker_->setEnabled(false);
}

// During a run this only asks for a stop and returns at once. The run ends later, and whatever has
// to follow it belongs in afterRun_ or the closing flags.
void ScheduledGamesWindow::StopRun() {
  if (session_ != nullptr) {
    session_->RequestStop();
    return;
  }
  // Without a run, Pause keeps the marks made so far.
  SaveSchedule(services_.program.setup.LeagueFolder, services_.league.teams.TeamCities, services_.league.schedule,
               services_.prompt);
}

// Refused with a beep in a pause, and put off until the end of a run. Otherwise the marks on all
// games are removed before Leave, so the schedule saved on closing has none.
void ScheduledGamesWindow::Cancel() {
  if (Paused()) {
    QApplication::beep();
    return;
  }
  if (Running()) {
    afterRun_ = [this] { Cancel(); };
    StopRun();
    return;
  }
  services_.program.NewsRebuildPending = true;
  ApplyMarkCommand(services_.league.schedule.ScheduleGames, {}, MarkCommand::DeselectAll);
  Leave();
}

// The flag is cleared because the close it asked for is happening now. close() leads to
// closeEvent, which does the saving.
void ScheduledGamesWindow::Leave() {
  closeAfterRun_ = false;
  close();
}

void ScheduledGamesWindow::SaveOnLeaving() {
  pleaseWait_->show();
  // repaint draws the label at once; a plain update would wait for the event loop, which does not
  // run during the save. The window is disabled meanwhile and enabled again afterwards.
  pleaseWait_->repaint();
  setEnabled(false);
  services_.program.GameInProgress = false;
  services_.program.InstantMode = false;
  services_.program.NewsRebuildPending = true;
  SaveScheduleAndLeaders(services_.program, services_.league, services_.prompt);
  setEnabled(true);
  pleaseWait_->hide();
}

// Closing has three cases: a pause refuses it, a run is asked to stop and closes the window from
// its outcome callback, and otherwise the season is saved first. The base class then rejects the
// dialog, which sends the finished signal OpenScheduledGames listens to.
void ScheduledGamesWindow::closeEvent(QCloseEvent* event) {
  if (Paused()) {
    // A game waits inside its pause: it is left with Exit or played on.
    QApplication::beep();
    event->ignore();
    return;
  }
  if (Running()) {
    closeAfterRun_ = true;
    StopRun();
    event->ignore();
    return;
  }
  SaveOnLeaving();
  QDialog::closeEvent(event);
}

void ScheduledGamesWindow::keyPressEvent(QKeyEvent* event) {
  // Esc is Cancel, which a pause refuses.
  if (event->key() == Qt::Key_Escape) {
    Cancel();
    return;
  }
  QDialog::keyPressEvent(event);
}

// played counts the games already finished, so the caption adds one: 0 of 12 reads "Game 1 of 12".
// The grid follows the run to a new week, and the play list starts empty for each game when the
// Live page is in view.
void ScheduledGamesWindow::GameStarted(int played, int total, int week, const std::string& visitor,
                                       const std::string& home) {
  progress_->setRange(0, std::max(1, total));
  progress_->setValue(played);
  progress_->setFormat(QString("Game %1 of %2: %3 at %4").arg(played + 1).arg(total).arg(ToQ(visitor), ToQ(home)));
  if (week != week_) {
    week_ = week;
    RequestRedraw();
  }
  if (leaderTab_->currentIndex() == kLiveTab) {
    pbpList_->clear();
    nowPlaying_->show();
    notAvailable_->hide();
  }
}

// Replaces the whole snapshot, so anything the grids need from the run must be inside it. The
// league itself is not read here.
void ScheduledGamesWindow::GameEnded(std::shared_ptr<const SeasonSnapshot> snapshot, int played) {
  shown_ = std::move(snapshot);
  progress_->setValue(played);
  RequestRedraw();
}

void ScheduledGamesWindow::RequestRedraw() {
  // Games may end faster than the grids are drawn: the updates that came
  // meanwhile are drawn once, so the window never falls behind the run.
  if (redrawPending_) return;
  redrawPending_ = true;
  // A timer of 0 fires once control is back in the event loop. Passing this as its context cancels
  // it if the window is destroyed first.
  QTimer::singleShot(0, this, [this] {
    redrawPending_ = false;
    DisplaySked();
    DisplayStandings();
  });
}

// Only the bar moves here. The league is not back until the outcome callback in Play, so nothing
// may read or change it at this point.
void ScheduledGamesWindow::RunFinished(AutoplayStart last, int played) {
  (void)last;
  progress_->setValue(played);
}

// Shows one state of the live game. New lines are added to the play list and the oldest go once
// the limit is passed; the other fields are simply overwritten.
void ScheduledGamesWindow::ShowNowPlaying(const NowPlayingView& view) {
  for (int s = 1; s <= 2; ++s) {
    const auto at = static_cast<std::size_t>(s);
    teamLabels_[at]->setText(ToQ(view.teams[at]));
    scoreLabels_[at]->setText(ToQ(view.scores[at]));
    teamLabels_[at]->setStyleSheet(s == view.offenseSide ? "font-weight: bold" : "");
  }
  quarterLabel_->setText(ToQ(view.quarter));
  clockLabel_->setText(ToQ(view.clock));
  downLabel_->setText(ToQ(view.down));
  onLabel_->setText(ToQ(view.ballOn));
  for (const std::string& line : view.newLines) pbpList_->addItem(ToQ(line));
  // A season followed play by play would otherwise grow the list without end.
  while (pbpList_->count() > kNowPlayingListLimit) delete pbpList_->takeItem(0);
  pbpList_->scrollToBottom();
  for (int s = 1; s <= 2; ++s) {
    const auto at = static_cast<std::size_t>(s);
    ShowPicture(logoImages_[at], view.logos[at], false);
    ShowPicture(uniformImages_[at], view.uniforms[at], false);
  }
  // Any side other than 2 counts as 1, which keeps the index valid. Only the offense's quarterback
  // is refreshed; the other side keeps its last picture.
  const auto offense = static_cast<std::size_t>(view.offenseSide == 2 ? 2 : 1);
  ShowPicture(qbImages_[offense], view.quarterbacks[offense], true);
}

// Remembers the last file for each label, so a play that changes nothing does not load it from
// disk again. A file that failed to load is remembered too and is tried again only after another
// path has been shown.
void ScheduledGamesWindow::ShowPicture(QLabel* image, const std::filesystem::path& file, bool stockWhenNone) {
  // Uses find, not operator[]: that would insert an empty path, and a first call with an empty
  // path would then look already done and draw no stock figure.
  const auto shown = shownPictures_.find(image);
  if (shown != shownPictures_.end() && shown->second == file) return;
  shownPictures_[image] = file;
  QPixmap picture;
  if (!file.empty()) picture.load(QString::fromStdString(file.string()));
  if (picture.isNull() && stockWhenNone)
    picture = DrawStockFigure("QB", image->size(), palette().color(QPalette::Highlight), Qt::white);
  image->setPixmap(picture);
  image->setVisible(!picture.isNull());
}

// Clears the pictures of the last game and puts the stock figure in both quarterback places, for
// when games are marked but none is being played.
void ScheduledGamesWindow::ShowStockPanel() {
  for (int s = 1; s <= 2; ++s) {
    const auto at = static_cast<std::size_t>(s);
    ShowPicture(logoImages_[at], {}, false);
    ShowPicture(uniformImages_[at], {}, false);
    ShowPicture(qbImages_[at], {}, true);
  }
}

NowPlayingFolders ScheduledGamesWindow::Folders() const {
  const ProgramState& program = services_.program;
  return {program.folders.logos, program.folders.uniforms, program.PhotoFolder};
}

void ScheduledGamesWindow::SetCommandsEnabled(bool on) {
  frame1_->setEnabled(on);
  grid_->setEnabled(on);
  play_->setEnabled(on && !Running());
  ticker_->setEnabled(on && !Running());
}

// Called when the run stops at a pause. The game waits until the stored reply is answered, by a
// button or by the countdown. The frame and the grid are disabled meanwhile, which also puts Play,
// Pause and Cancel out of reach.
void ScheduledGamesWindow::BeginPause(const Game& game, GameReply<AutoplayResume> reply) {
  pauseReply_ = std::move(reply);
  // A copy, so the Box command has a game to read that belongs to the window.
  pausedCopy_ = std::make_unique<Game>(game);
  leaderTab_->setCurrentIndex(kLiveTab);
  nowPlaying_->show();
  notAvailable_->hide();
  ShowNowPlaying(BuildNowPlayingView(game, own_.cities, Folders()));
  const int seconds = services_.league.rules.KeyPlayPauseTime;
  // A pause time of 0 means no countdown: the game waits until a button is pressed.
  if (seconds != 0) {
    countdown_ = seconds;
    timerLabel_->setText(ToQ(PauseCountdownText(countdown_)));
    timerLabel_->show();
    countdownTimer_->start();
  }
  const GameSituation& s = game.situation;
  // True when the fourth quarter or a later one has ended with the scores unequal. At 24 to 17
  // Next and Exit are off, as no play is left; at 17 to 17 they stay on.
  const bool decided = s.Quarter > 3 && game.marks.QuarterEnded == 1 && s.Score[1] != s.Score[2];
  continue_->setEnabled(true);
  finish_->setEnabled(true);
  box_->setEnabled(true);
  nextPlay_->setEnabled(!decided);
  exit_->setEnabled(!decided);
  // Joining a game needs the game screen, which this program does not have
  // yet.
  join_->setEnabled(false);
  frame1_->setEnabled(false);
  grid_->setEnabled(false);
}

// Answers the pause exactly once. If a button and the countdown both arrive, the second finds no
// reply and does nothing.
void ScheduledGamesWindow::EndPause(AutoplayResume command) {
  if (!pauseReply_) return;
  countdownTimer_->stop();
  timerLabel_->hide();
  for (QPushButton* b : {continue_, nextPlay_, finish_, exit_, join_, box_}) b->setEnabled(false);
  frame1_->setEnabled(true);
  grid_->setEnabled(true);
  pausedCopy_.reset();
  // The member is cleared before the call, so the window no longer counts as holding a reply if
  // the answer leads back into it.
  auto reply = std::move(pauseReply_);
  pauseReply_ = nullptr;
  reply(command);
}

// Runs once a second. From 3 it shows 2, then 1, and at 0 continues the game, three seconds after
// the pause began.
void ScheduledGamesWindow::CountDown() {
  // A countdown left by a change of tab waits for a command.
  if (leaderTab_->currentIndex() != kLiveTab) countdownTimer_->stop();
  if (countdown_ <= 0 || !Paused()) {
    timerLabel_->hide();
    return;
  }
  --countdown_;
  timerLabel_->setText(ToQ(PauseCountdownText(countdown_)));
  if (countdown_ == 0) EndPause(AutoplayResume::Continue);
}

// Loads the schedule and leaders before creating the window, whose constructor already draws them.
// Returns nullptr if the schedule can't be loaded. The window deletes itself on closing, so the
// caller must not use the pointer after closed has run.
ScheduledGamesWindow* OpenScheduledGames(ScheduledGamesServices services, QWidget* parent,
                                         std::function<void()> closed) {
  ProgramState& program = services.program;
  League& league = services.league;
  const std::filesystem::path& folder = program.setup.LeagueFolder;
  if (!LoadSchedule(folder, league.teams.TeamCities, league.schedule, services.prompt)) return nullptr;
  try {
    FolderSession season(folder);
    LeagueLeadersRecord record;
    if (ReadLeagueLeaders(season, record)) {
      league.leaders.record = record;
      league.leaders.folder = folder;
      league.leaders.read = true;
    }
  } catch (const FileError&) {
    // The grids stay empty; the first game played reads the table again.
  }
  auto* window = new ScheduledGamesWindow(std::move(services), parent);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowModality(Qt::WindowModal);
  program.windows.autoplayWindow = true;
  // parent is the context of this connection and must not be null, or Qt makes no connection and
  // closed is never called. program is captured by reference and must outlive the window.
  QObject::connect(window, &QDialog::finished, parent, [&program, closed = std::move(closed)] {
    program.windows.autoplayWindow = false;
    if (closed) closed();
  });
  window->show();
  return window;
}

}  // namespace fb
