// The game screen's menus and the handlers that open windows over it: the
// Lineups menu, the reports written from the game in memory, the manuals,
// the field markers' Quick Sub and the play list's playbook.

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QUrl>
#include <chrono>
#include <memory>

#include "engine/Game.h"
#include "gamescreen/GameMenuReports.h"
#include "gamescreen/ui/GameScreenWindow.h"
#include "gamescreen/ui/PlayDiagramsDialog.h"
#include "gamescreen/ui/QuickSubDialog.h"
#include "net/ui/AddressBookWindow.h"
#include "net/ui/InternetSettingsWindow.h"
#include "platform/ui/OpenMessageBox.h"
#include "platform/ui/UrlOpener.h"
#include "postgame/BoxScoreText.h"
#include "postgame/FixedColumnText.h"
#include "reports/output/ReportOutput.h"
#include "reports/scouting/ui/MatchupWindow.h"
#include "reports/scouting/ui/ScoutingWindows.h"
#include "rosterscreen/ui/RosterForm.h"
#include "store/League.h"
#include "store/ProgramState.h"

namespace fb {

namespace {

// The test is strictly less than, so a clock at exactly 6 still opens the window.
constexpr int kMatchupOpenSeconds = 6;
constexpr const char* kNotOnline = "This feature is not available during online games!";

// The object name identifies the entry in code and the caption is what the coach reads. The action
// is returned so that the caller can connect or disable it.
QAction* Entry(QMenu* menu, const char* name, const char* caption) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(name);
  return action;
}

// Windows not built yet stay in their menus, disabled, as in the main window.
void Disabled(QMenu* menu, const char* name, const char* caption) { Entry(menu, name, caption)->setEnabled(false); }

// The internet windows of the main window, over the game: one of each, kept.
template <class Window>
void ShowInternetWindowOver(QWidget* over, ProgramState& program, Prompt* prompt) {
  // The window's constructor takes a reference to the prompt, so without one it cannot be made.
  if (prompt == nullptr) {
    QApplication::beep();
    return;
  }
  // The search by type covers direct children only; a window of the same type deeper in the tree
  // is not taken for this one.
  auto* window = over->findChild<Window*>(QString(), Qt::FindDirectChildrenOnly);
  if (window == nullptr) window = new Window(program, *prompt, over);
  window->show();
  window->raise();
}

}  // namespace

void GameScreenWindow::BuildMenus() {
  menuBar_ = new QMenuBar(this);
  menuBar_->setObjectName("GameMenuBar");
  // The bar has to stay inside the window, because ApplyLayout gives it a geometry there and lays
  // out the rest of the screen beneath it.
  menuBar_->setNativeMenuBar(false);

  QMenu* lineups = menuBar_->addMenu("Lineups");
  lineups->setObjectName("LINEUPS");
  // Sides are numbered 1 for the visitor and 2 for the home team, here and in OpenScout.
  connect(Entry(lineups, "VisitorLineup", "Visitor Lineup"), &QAction::triggered, this, [this] { OpenLineup(1); });
  connect(Entry(lineups, "HomeLineup", "Home Lineup"), &QAction::triggered, this, [this] { OpenLineup(2); });

  QMenu* reports = menuBar_->addMenu("Reports");
  connect(Entry(reports, "BoxScoreReport", "Box Score"), &QAction::triggered, this, [this] { ShowBoxScore(); });
  connect(Entry(reports, "PbpReport", "Play-By-Play"), &QAction::triggered, this, [this] { ShowPlayByPlayReport(); });
  QMenu* scout = reports->addMenu("Scout");
  connect(Entry(scout, "ScoutTeam1", "Visitor"), &QAction::triggered, this, [this] { OpenScout(1); });
  connect(Entry(scout, "ScoutTeam2", "Home"), &QAction::triggered, this, [this] { OpenScout(2); });
  connect(Entry(reports, "GameInjuryReport", "Injuries"), &QAction::triggered, this, [this] { ShowInjuryReport(); });
  QMenu* usage = reports->addMenu("Usage");
  Disabled(usage, "UsageTeam1", "Usage Visitor");
  Disabled(usage, "UsageTeam2", "Usage Home");
  Disabled(reports, "TenMinuteTickerMenu", "Ten Minute Ticker");

  QMenu* options = menuBar_->addMenu("Options");
  // The play clock stands still until the next box.
  connect(Entry(options, "PlayClockOff", "Pause Clock"), &QAction::triggered, this, [this] {
    // TickPlayClock reads the flag each second and keeps the label hidden while it is set.
    // ShowPlayClock clears it when the next offence or defence box opens.
    clockPaused_ = true;
    playClock_->hide();
  });
  connect(Entry(options, "MatchupOption", "Match-Ups"), &QAction::triggered, this, [this] { OpenMatchupAnalysis(); });
  Disabled(options, "EditNarratorTranslationsMenu", "Edit Narrator Translations");

  QMenu* internet = menuBar_->addMenu("Internet");
  Disabled(internet, "ChatDuringGame", "Chat");
  connect(Entry(internet, "InternetSetup", "Internet Setup"), &QAction::triggered, this,
          [this] { ShowInternetWindowOver<InternetSettingsWindow>(this, program_, services_.prompt); });
  connect(Entry(internet, "LeagueAddressBookGameForm", "League Address Book"), &QAction::triggered, this,
          [this] { ShowInternetWindowOver<AddressBookWindow>(this, program_, services_.prompt); });
  Disabled(internet, "VerifyTeamData", "Verify Team Data");
  Disabled(internet, "VerifyOpponentTolvaneFileDate", "Verify Opponent's Tolvane File Date");
  Disabled(internet, "DisconnectInternetGame", "Disconnect");

  QMenu* quick = menuBar_->addMenu("Quick");
  connect(Entry(quick, "VideoReplayMenu", "Video Replay"), &QAction::triggered, this, [this] { ReplayLastPlay(); });
  connect(Entry(quick, "QuickBoxScore", "Box Score"), &QAction::triggered, this, [this] { ShowBoxScore(); });

  QMenu* help = menuBar_->addMenu("Help");
  connect(Entry(help, "FootballManualMenu", "Football Manual"), &QAction::triggered, this,
          [this] { OpenManual(kFootballManual); });
  connect(Entry(help, "StrategyGuideMenu", "Football Strategy Guide"), &QAction::triggered, this,
          [this] { OpenManual(kStrategyGuide); });
}

Game* GameScreenWindow::ChangeableGame() const {
  // While an offence or defence box is open the window holds the game in game_ and may change it.
  // With a kick box only the const shown_ is set, hence the cast below. With no box open the
  // result is null and callers must do nothing.
  if (game_ != nullptr) return game_;
  // A kick box's request holds the game as well: the game thread waits on
  // it until the box is answered.
  return pending_ == Panel::Kick ? const_cast<Game*>(shown_) : nullptr;
}

void GameScreenWindow::ClickOffenseMarker(int marker) {
  if (Game* game = ChangeableGame()) OpenQuickSub(OffenseMarkerClick(*game, marker));
}

void GameScreenWindow::ClickDefenseMarker(int marker) {
  if (Game* game = ChangeableGame()) OpenQuickSub(DefenseMarkerClick(*game, marker));
}

void GameScreenWindow::OpenQuickSub(const MarkerClick& click) {
  // The click's outcomes are tried in order: a beep, then a message, then a selection. The first
  // that applies ends the handling, so the dialog opens only for a click with neither beep nor
  // message.
  if (click.beep) {
    QApplication::beep();
    return;
  }
  if (!click.message.empty()) {
    OpenMessageBox(this, QMessageBox::Warning, click.message, click.title, QMessageBox::Ok,
                   [](QMessageBox::StandardButton) {});
    return;
  }
  Game* game = ChangeableGame();
  if (!click.selection || game == nullptr) return;
  // The open list names players by lineup slot, which the substitution may change.
  playListBox_->hide();
  auto* dialog = new QuickSubDialog(program_, *game, *click.selection, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // The finished signal comes on acceptance and on rejection alike, so picks made before the
  // dialog was closed also show up in the panel.
  connect(dialog, &QDialog::finished, this, [this] { AfterLineupChange(); });
  // TickPlayClock uses this pointer to close the dialog when the play clock asks for it.
  quickSub_ = dialog;
  dialog->open();
}

void GameScreenWindow::OpenMatchupAnalysis() {
  const Game* game = PendingGame();
  // Below 6 seconds there is no time left to read it.
  if (game == nullptr || matchup_ != nullptr ||
      (playClock_->isVisible() && game->flow.PlayClock < kMatchupOpenSeconds)) {
    QApplication::beep();
    return;
  }
  // The window gets the clock's text as it stands now, or an empty string when no clock is shown;
  // TickPlayClock hands it later values.
  auto* window = new FBMATCH(*game, playClock_->isVisible() ? playClock_->text().trimmed() : QString(), this);
  window->setAttribute(Qt::WA_DeleteOnClose);
  // Keeping the pointer stops a second window from opening, and lets TickPlayClock close this one
  // once no box is waiting.
  matchup_ = window;
  window->open();
}

void GameScreenWindow::OpenScout(int side) {
  const Game* game = PendingGame();
  if (game == nullptr || scout_ != nullptr || services_.league == nullptr || services_.prompt == nullptr ||
      services_.reports == nullptr || services_.presenter == nullptr) {
    QApplication::beep();
    return;
  }
  // Below 6 seconds there is no time left to read it.
  if (playClock_->isVisible() && game->flow.PlayClock < kScoutCloseSeconds) return;
  if (program_.InternetHost || program_.InternetClient) {
    OpenMessageBox(this, QMessageBox::Information, kNotOnline, kNotOnline, QMessageBox::Ok,
                   [](QMessageBox::StandardButton) {});
    return;
  }
  // The window reads its own copy of the side: the game goes on logging
  // calls once the box is answered.
  auto copy = std::make_shared<const PlaySide>(game->Side(side));
  auto* window = new FBScout(ReportContext{program_, *services_.league, *services_.reports, *services_.prompt,
                                           *services_.presenter},
                             *copy, game, side, this);
  window->setAttribute(Qt::WA_DeleteOnClose);
  // The empty lambda is there for its capture: the connection holds the shared copy, so *copy
  // stays valid for as long as the window exists.
  connect(window, &QObject::destroyed, this, [copy] {});
  scout_ = window;
  window->open();
}

void GameScreenWindow::AfterLineupChange() {
  Game* game = ChangeableGame();
  if (game == nullptr) return;
  // The score, field and play-by-play are redrawn first, then the panel that waits, if it is the
  // offence's or the defence's. A kick box has no lineup rows to fill.
  Refresh(*game);
  if (pending_ == Panel::Offense) FillOffense(*game);
  if (pending_ == Panel::Defense) FillDefense(*game);
}

void GameScreenWindow::OpenLineup(int side) {
  playListBox_->hide();
  Game* game = ChangeableGame();
  // The order of the tests matters: LineupMenuAllowed dereferences game and so must come after the
  // null check.
  if (game == nullptr || services_.league == nullptr || services_.prompt == nullptr || services_.reports == nullptr ||
      services_.presenter == nullptr || !LineupMenuAllowed(*game, side)) {
    QApplication::beep();
    return;
  }
  // The mode holds while the roster is open. The finished handler sets "GAME" again before it
  // redraws, so the refresh already runs in the game's own mode.
  program_.ScreenMode = "GAMELINEUP";
  auto* roster = new RosterForm(program_, *services_.league, *services_.prompt, game->Side(side), side, game,
                                *services_.reports, *services_.presenter, this);
  roster->setAttribute(Qt::WA_DeleteOnClose);
  connect(roster, &QDialog::finished, this, [this] {
    program_.ScreenMode = "GAME";
    AfterLineupChange();
  });
  roster->open();
}

void GameScreenWindow::OpenPlayDiagrams() {
  // The diagrams are chosen by the open list's heading, so the list must have been opened before.
  auto* dialog = new PlayDiagramsDialog(program_.folders.playDiagrams, playListLabel_->text().toStdString(), this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}

void GameScreenWindow::ShowGameReport(std::string kind, std::vector<std::string> lines) {
  // Reports need the four services together. If one is missing the caller's finished lines are
  // dropped with a beep.
  if (services_.league == nullptr || services_.prompt == nullptr || services_.reports == nullptr ||
      services_.presenter == nullptr) {
    QApplication::beep();
    return;
  }
  ReportContext context{program_, *services_.league, *services_.reports, *services_.prompt, *services_.presenter};
  StatReportXXX(context, TextReport(std::move(kind), std::move(lines)));
}

void GameScreenWindow::ShowBoxScore() {
  const Game* game = shown_;
  if (game == nullptr || services_.league == nullptr) return;
  // GameHasStarted decides from the game and the league's quarter length; before the start there
  // is nothing to report.
  if (!GameHasStarted(*game, services_.league->rules.QuarterMinutes)) {
    QApplication::beep();
    return;
  }
  // Flooring the system clock to days gives the calendar day in UTC.
  const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  const BoxTextSettings settings{program_.setup.record, services_.league->rules, program_.parks,
                                 std::chrono::year_month_day(today)};
  // A copy: building the text settles tallies in the game it reads.
  Game copy = *game;
  ShowGameReport("BOXSCORE", BoxTextBeforeEnd(BuildBoxTextLines(copy, settings)));
}

void GameScreenWindow::ShowPlayByPlayReport() {
  const Game* game = shown_;
  if (game == nullptr || services_.league == nullptr) return;
  // Before the start this returns silently, where the box score beeps.
  if (!GameHasStarted(*game, services_.league->rules.QuarterMinutes)) return;
  // The log is written from a copy, so the game on screen is left as it was.
  Game copy = *game;
  FixedColumnText text;
  WritePlayByPlayLog(text, copy);
  ShowGameReport("FINEPRINT", text.Lines());
}

void GameScreenWindow::ShowInjuryReport() {
  if (shown_ == nullptr) return;
  // The names are read at 1 for the visitor and 2 for the home team; the empty kind goes to the
  // report as it is.
  ShowGameReport("", InjuryReportLines(*shown_, heading_.names[1], heading_.names[2]));
}

void GameScreenWindow::OpenManual(const char* fileName) {
  const std::filesystem::path folder = program_.setup.ProgramFolder;
  // A missing manual ends here with its message as both text and title, so no address is opened
  // for a file that is not there.
  if (const auto missing = MissingManualMessage(folder, fileName)) {
    OpenMessageBox(this, QMessageBox::Warning, *missing, *missing, QMessageBox::Ok, [](QMessageBox::StandardButton) {});
    return;
  }
  const QUrl url = QUrl::fromLocalFile(QString::fromStdString((folder / fileName).string()));
  // An opener supplied with the services takes precedence; otherwise the desktop chooses the
  // program.
  if (services_.urls != nullptr)
    services_.urls->Open(url);
  else
    QDesktopServices::openUrl(url);
}

}  // namespace fb
