// The game screen's field display between plays: the field, the scoreboard,
// the "Line" page and the mouse-over card, each redrawn from a model built
// while a screen update or a call is pending.

#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>
#include <chrono>

#include "gamescreen/FieldScene.h"
#include "gamescreen/LineupGrids.h"
#include "gamescreen/PlayerCard.h"
#include "gamescreen/Scoreboard.h"
#include "gamescreen/SecondMonitor.h"
#include "gamescreen/ui/FieldInfoViews.h"
#include "gamescreen/ui/FieldWidget.h"
#include "gamescreen/ui/GameScreenWindow.h"
#include "gamescreen/ui/SecondMonitorWindow.h"
#include "platform/Prompt.h"
#include "store/League.h"
#include "store/ProgramState.h"

namespace fb {

namespace {

constexpr double kTwipsPerPixel = 15;

QWidget* InfoPage(QTabWidget* tabs, const QString& caption) {
  for (int i = 0; i < tabs->count(); ++i)
    if (tabs->tabText(i) == caption) return tabs->widget(i);
  return nullptr;
}

}  // namespace

void GameScreenWindow::BuildFieldDisplay() {
  auto* fieldLayout = new QVBoxLayout(field_);
  fieldLayout->setContentsMargins(0, 0, 0, 0);
  fieldView_ = new FieldWidget(field_);
  fieldLayout->addWidget(fieldView_);
  connect(fieldView_, &FieldWidget::MarkerClicked, this, [this](int marker) {
    if (marker > 0) ClickOffenseMarker(marker);
    if (marker < 0) ClickDefenseMarker(-marker);
  });
  connect(fieldView_, &FieldWidget::MarkerHovered, this, &GameScreenWindow::HoverMarker);
  card_ = new PlayerCardView(fieldView_);

  auto* boardLayout = new QVBoxLayout(scoreboard_);
  boardLayout->setContentsMargins(0, 0, 0, 0);
  scoreboardView_ = new ScoreboardWidget(scoreboard_);
  boardLayout->addWidget(scoreboardView_);
  // The logos, the play clock and the ticker stand over the painted strip.
  scoreboardView_->lower();
  score_->hide();

  if (QWidget* page = InfoPage(info_, "Line")) {
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    lineupView_ = new LineupGridsView(page);
    pageLayout->addWidget(lineupView_);
  }
  secondMonitor_ = new SecondMonitorWindow(this, [this] {
    // Closing the window switches the option off, saved at once.
    program_.setup.record.DualMonitor = 0;
    if (services_.prompt != nullptr) SaveProgramSetup(program_.setup, *services_.prompt);
  });
  connect(info_, &QTabWidget::currentChanged, this, [this] {
    if (const Game* game = PendingGame()) ShowFieldDisplay(*game);
  });
}

void GameScreenWindow::ShowFieldDisplay(const Game& game) {
  const ProgramSetupRecord& setup = program_.setup.record;
  FieldSceneSettings set;
  set.formWidth = width() * kTwipsPerPixel;
  set.formHeight = (height() - menuBar_->height()) * kTwipsPerPixel;
  if (const LaidOutControl* field = layout_.Find("FieldPicture")) set.field = field->rect;
  if (const QScreen* s = screen()) {
    set.screenWidth = s->size().width() * kTwipsPerPixel;
    set.screenHeight = s->size().height() * kTwipsPerPixel;
  }
  set.vertical = setup.FieldOrientation == 1;
  set.fontChoice = setup.PlayerMarkerFontChoice;
  set.offenseStats = setup.OffensiveStatsOnField != 0;
  set.defenseStats = setup.DefensiveStatsOnField != 0;
  set.statColor = setup.StatColorChoice;
  set.uniformNumbers = setup.DisplayUniformNumbers != 0;
  set.genericEndZones = setup.GenericEndZones != 0;
  if (league_ != nullptr) {
    set.kickoffYardLine = league_->rules.KickoffSpot;
    set.goalPostPosition = league_->rules.GoalPostPosition;
  }
  fieldView_->SetScene(BuildFieldScene(game, set));

  ScoreboardSettings board;
  board.style = static_cast<ScoreboardStyle>(setup.ScoreboardDisplay <= 3 ? setup.ScoreboardDisplay : 0);
  board.stats = static_cast<ScoreboardStatsKind>(setup.ScoreboardStats <= 2 ? setup.ScoreboardStats : 0);
  board.teamColors = setup.ScoreboardTeamColors != 0;
  board.challengesAllowed = league_ != nullptr && league_->rules.ChallengesPerGame != 0;
  ScoreboardModel model = BuildScoreboard(game, board);
  setWindowTitle(QString::fromUtf8(model.caption.c_str()));
  scoreboardView_->SetModel(std::move(model));

  if (lineupView_ != nullptr && info_->tabText(info_->currentIndex()) == "Line")
    lineupView_->Show(BuildLineupGrids(game, league_ != nullptr && league_->rules.GameFatigueMeter != 0));
  card_->hide();

  const bool dual = setup.DualMonitor != 0 && !game.modes.InstantMode && !game.modes.GameOver;
  if (dual && league_ != nullptr) {
    const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    const BoxTextSettings box{setup, league_->rules, program_.parks, std::chrono::year_month_day(today)};
    secondMonitor_->Show(BuildSecondMonitor(game, box));
  } else if (secondMonitor_->isVisible()) {
    secondMonitor_->HideQuietly();
  }
}

void GameScreenWindow::HoverMarker(int marker) {
  // The card reads the game only while a call waits for the coach.
  const Game* game = PendingGame();
  if (game == nullptr || marker == 0 || pending_ == Panel::Kick) {
    card_->hide();
    return;
  }
  card_->Show(BuildPlayerCard(*game, marker, 1), fieldView_->MarkerRect(marker));
}

}  // namespace fb
