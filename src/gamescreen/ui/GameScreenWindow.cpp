#include "gamescreen/ui/GameScreenWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Game.h"
#include "gamescreen/GameScreenPlay.h"
#include "gamescreen/ui/InGameDialogs.h"
#include "gamescreen/ui/PanelCalls.h"
#include "platform/Cp1252.h"
#include "platform/TextTrim.h"
#include "platform/ui/OpenMessageBox.h"
#include "store/ProgramState.h"

namespace fb {

namespace {

// Twips to pixels on a 96-dot screen, the size the design's twips assume.
constexpr double kTwipsPerPixel = 15;
constexpr int kQuarterbackSlot = 6;

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
QString Stored(const std::string& text) { return Text(Cp1252ToUtf8(TrimBlanks(text))); }

QFrame* MakeFrame(QWidget* parent, const char* name) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(name);
  frame->setFrameShape(QFrame::StyledPanel);
  frame->setAutoFillBackground(true);
  return frame;
}

QPushButton* Button(QWidget* parent, const QString& name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

QString Clock(int seconds) {
  return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString BallOn(int ballSpot) {
  if (ballSpot == 50) return QStringLiteral("50");
  return ballSpot < 50 ? QStringLiteral("Opp %1").arg(ballSpot) : QStringLiteral("Own %1").arg(100 - ballSpot);
}

int SlotPlayer(const Game& game, int slot) {
  const int formation = std::clamp(game.offense.OffenseFormation, 1, kOffenseFormationCount);
  const int p = game.Offense().offenseLineups[formation][slot];
  return p >= 1 && p <= kMaxPlayerSlot ? p : 0;
}

}  // namespace

GameScreenWindow::GameScreenWindow(ComputerDecisions& computer, ProgramState& program, const GameScreenHeading& heading,
                                   QWidget* parent)
    : QDialog(parent), GameWindowSide(computer), program_(program), heading_(heading) {
  setObjectName("GAMEFORM");
  setWindowTitle("Tolvane");
  setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
  setSizeGripEnabled(true);
  dialogs_ = new InGameDialogs(program_, heading_, this);
  BuildMenus();
  Build();
  resize(1024, 640);
  ApplyLayout();
  ShowPanel(Panel::None);
}

GameScreenWindow::~GameScreenWindow() = default;

void GameScreenWindow::Build() {
  scoreboard_ = MakeFrame(this, "Picture1");
  for (int side : {1, 2}) {
    auto* logo = new QLabel(Stored(heading_.names[side]), scoreboard_);
    logo->setObjectName(QStringLiteral("TeamImage%1").arg(side));
    logo->setAlignment(Qt::AlignCenter);
    logo->setWordWrap(true);
    logos_[static_cast<std::size_t>(side - 1)] = logo;
  }
  playClock_ = new QLabel(scoreboard_);
  playClock_->setObjectName("PlayClockLabel");
  score_ = new QLabel(scoreboard_);
  score_->setObjectName("ScoreboardLabel0");

  field_ = MakeFrame(this, "FieldPicture");
  field_->setStyleSheet("QFrame#FieldPicture { background-color: #2e7d32; }");

  pbpPanel_ = MakeFrame(this, "PbpPicture");
  auto* pbpLayout = new QVBoxLayout(pbpPanel_);
  pbpLayout->setContentsMargins(2, 2, 2, 2);
  pbp_ = new QListWidget(pbpPanel_);
  pbp_->setObjectName("PbpList");
  pbp_->setWordWrap(true);
  pbpLayout->addWidget(pbp_);

  info_ = new QTabWidget(this);
  info_->setObjectName("InfoTab");
  for (const char* caption : {"%", "Line", "Box", "Stat", "Use", "Out", "Man", "YTD", "Sct"})
    info_->addTab(new QWidget(info_), caption);

  // The offence's panel.
  offense_ = MakeFrame(this, "OffenseFrame");
  offenseTeam_ = new QLabel(offense_);
  offenseTeam_->setObjectName("OffPlayCallTeamLabel");
  for (int k = 1; k <= 6; ++k) {
    auto* label = new QLabel(offense_);
    label->setObjectName(QStringLiteral("PlayerLabel%1").arg(k));
    playerLabels_[static_cast<std::size_t>(k - 1)] = label;
  }
  offenseTab_ = new QTabWidget(offense_);
  offenseTab_->setObjectName("OffenseTab");
  std::array<QWidget*, 2> pages{};
  for (std::size_t page = 0; page < pages.size(); ++page) {
    pages[page] = new QWidget(offenseTab_);
    offenseTab_->addTab(pages[page], page == 0 ? "Plays" : "Specials");
  }
  for (int i = 0; i < kPlayLabelCount; ++i) {
    QPushButton* label = Button(pages[static_cast<std::size_t>(PlayLabelPage(i))], QStringLiteral("OffLabel%1").arg(i),
                                Text(PlayLabelCaption(i)));
    playLabels_[static_cast<std::size_t>(i)] = label;
    connect(label, &QPushButton::clicked, this, [this, i] {
      if (game_ == nullptr) return;
      if (const auto call = CallOfPlayLabel(i, game_->offense.StrongSide)) {
        OpenPlayList(*call, i);
      }
    });
  }
  fieldGoal_ = Button(offense_, "FgCommand", "FG");
  punt_ = Button(offense_, "PuntCommand", "Punt");
  offenseTimeout_ = Button(offense_, "OffenseTimeoutCommand", "Timeout");
  offenseComputer_ = Button(offense_, "OffenseComputerCommand", "CPU");
  connect(fieldGoal_, &QPushButton::clicked, this,
          [this] { AnswerOffense([](Game& g) { return TurnToKick(g, PlayBoxCode::FieldGoal); }); });
  connect(punt_, &QPushButton::clicked, this,
          [this] { AnswerOffense([](Game& g) { return TurnToKick(g, PlayBoxCode::Punt); }); });
  connect(offenseTimeout_, &QPushButton::clicked, this,
          [this] { AnswerOffense([](Game& g) { return TakeOffenseTimeout(g); }); });
  connect(offenseComputer_, &QPushButton::clicked, this, [this] {
    AnswerOffense([this](Game& g) -> PanelRefusal {
      CallOffenseByComputer(Computer(), g, box_);
      return std::nullopt;
    });
  });

  playListBox_ = MakeFrame(offense_, "PlayListBox");
  playListLabel_ = new QLabel(playListBox_);
  playListLabel_->setObjectName("PlayListLabel");
  playList_ = new QListWidget(playListBox_);
  playList_->setObjectName("PlayList");
  playList_->setFont(QFont("Courier New"));
  connect(playList_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { RowChosen(playList_->row(item)); });
  connect(playList_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { RowChosen(playList_->row(item)); });
  auto* closeList = Button(playListBox_, "XPlayBoxCommand", "X");
  connect(closeList, &QPushButton::clicked, playListBox_, &QWidget::hide);
  auto* diagrams = Button(playListBox_, "PlayDiagramsCommand", "?");
  connect(diagrams, &QPushButton::clicked, this, &GameScreenWindow::OpenPlayDiagrams);

  // The defence's panel.
  defense_ = MakeFrame(this, "DefenseFrame");
  defenseTeam_ = new QLabel(defense_);
  defenseTeam_->setObjectName("DefPlayCallTeamLabel");
  const std::array<const char*, 9> defenseCaptions{"Basic", "Run",     "Pass",         "Prevent",    "Goal Line",
                                                   "Run -", "Pass - ", "Pass - Short", "Pass - Long"};
  for (int i = 0; i < 9; ++i) {
    QPushButton* label =
        Button(defense_, QStringLiteral("DefLabel%1").arg(i), defenseCaptions[static_cast<std::size_t>(i)]);
    defenseLabels_[static_cast<std::size_t>(i)] = label;
    connect(label, &QPushButton::clicked, this,
            [this, i] { AnswerDefense([i](Game& g) { return CallDefenseEntry(g, i); }); });
  }
  defenseTimeout_ = Button(defense_, "DefenseTimeoutCommand", "Timeout");
  defenseComputer_ = Button(defense_, "DefenseComputerCommand", "CPU");
  connect(defenseTimeout_, &QPushButton::clicked, this,
          [this] { AnswerDefense([](Game& g) { return TakeDefenseTimeout(g); }); });
  connect(defenseComputer_, &QPushButton::clicked, this, [this] {
    AnswerDefense([this](Game& g) -> PanelRefusal {
      CallDefenseByComputer(Computer(), g, box_);
      return std::nullopt;
    });
  });

  // The kicking game's panel.
  kick_ = MakeFrame(this, "SpecialTeamsFrame");
  kickLabel_ = new QLabel(kick_);
  kickLabel_->setObjectName("SpecialTeamPlayCallLabel");
  for (int i = 1; i <= 7; ++i) {
    QPushButton* button = Button(kick_, QStringLiteral("SpecialCommand%1").arg(i), QString());
    kickButtons_[static_cast<std::size_t>(i - 1)] = button;
    connect(button, &QPushButton::clicked, this, [this, i] { AnswerKick(i); });
  }
  returnSafe_ = new QCheckBox("Return Safe", kick_);
  returnSafe_->setObjectName("ReturnSafeCheck");
}

void GameScreenWindow::ApplyLayout() {
  GameScreenLayoutInput in;
  in.formWidth = width() * kTwipsPerPixel;
  in.formHeight = height() * kTwipsPerPixel;
  if (const QScreen* s = screen()) {
    in.screenWidthPixels = s->size().width();
    in.screenHeightPixels = s->size().height();
  }
  in.gameStarted = true;
  in.verticalField = program_.setup.record.FieldOrientation == 1;
  // The screen is laid out below the menu bar.
  const int menuHeight = menuBar_->sizeHint().height();
  menuBar_->setGeometry(0, 0, width(), menuHeight);
  in.formHeight -= menuHeight * kTwipsPerPixel;
  GameScreenLayout layout = LayOutGameScreen(in);
  if (!layout.laidOut) return;
  layout_ = std::move(layout);
  for (const LaidOutControl& c : layout_.controls) {
    auto* widget = findChild<QWidget*>(QString::fromStdString(c.name));
    if (widget == nullptr) continue;
    const TwipRect& r = c.rect;
    widget->setGeometry(static_cast<int>(std::lround(r.left / kTwipsPerPixel)),
                        static_cast<int>(std::lround(r.top / kTwipsPerPixel)) + menuHeight,
                        static_cast<int>(std::lround(r.width / kTwipsPerPixel)),
                        static_cast<int>(std::lround(r.height / kTwipsPerPixel)));
    if (c.fontPoints > 0) {
      QFont font = widget->font();
      font.setPointSizeF(c.fontPoints);
      widget->setFont(font);
    }
  }
  auto* closeList = playListBox_->findChild<QWidget*>("XPlayBoxCommand");
  if (auto* diagrams = playListBox_->findChild<QWidget*>("PlayDiagramsCommand"))
    diagrams->setGeometry(closeList->x() - closeList->width() - 2, closeList->y(), closeList->width(),
                          closeList->height());
  QFont listFont = playList_->font();
  listFont.setPointSizeF(layout_.playListFontPoints);
  playList_->setFont(listFont);
}

void GameScreenWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  ApplyLayout();
}

void GameScreenWindow::ShowPanel(Panel panel) {
  offense_->setVisible(panel == Panel::Offense);
  defense_->setVisible(panel == Panel::Defense);
  kick_->setVisible(panel == Panel::Kick);
  if (panel != Panel::Offense) playListBox_->hide();
  if (panel == Panel::None) shown_ = nullptr;
  pending_ = panel;
}

void GameScreenWindow::Refresh(const Game& game) {
  const auto& s = game.situation;
  bothComputer_ = s.CoachControl[1] == 'C' && s.CoachControl[2] == 'C';
  QString text = QStringLiteral("%1 %2    %3 %4    Qtr %5  %6")
                     .arg(Stored(heading_.names[1]))
                     .arg(s.Score[1])
                     .arg(Stored(heading_.names[2]))
                     .arg(s.Score[2])
                     .arg(s.Quarter)
                     .arg(Clock(s.ClockSeconds));
  if (s.PlayBoxState == PlayBoxCode::Offense || s.PlayBoxState == PlayBoxCode::Defense)
    text += QStringLiteral("    Down %1  To Go %2  Ball On %3").arg(s.Down).arg(s.YardsToGo).arg(BallOn(s.BallSpot));
  score_->setText(text);
  score_->adjustSize();
  score_->move((scoreboard_->width() - score_->width()) / 2, scoreboard_->height() - score_->height() - 4);
  ShowPlayByPlay(game);
}

void GameScreenWindow::ShowPlayByPlay(const Game& game) {
  const NarrationScript& script = game.narration;
  const int count = script.LineCount();
  const std::string first = count > 0 ? script.Text(1) : std::string();
  // A new play's script starts afresh: the rows shown so far stay.
  if (count < playLines_ || first != firstLine_) playStartRow_ = pbp_->count();
  while (pbp_->count() > playStartRow_) delete pbp_->takeItem(pbp_->count() - 1);
  for (int n = 1; n <= count; ++n) {
    const std::string& line = script.Text(n);
    if (!line.empty()) pbp_->addItem(Text(line));
  }
  playLines_ = count;
  firstLine_ = first;
  pbp_->scrollToBottom();
}

void GameScreenWindow::FillOffense(const Game& game) {
  const int side = game.situation.OffenseSide;
  offenseTeam_->setText(Stored(heading_.names[side]));
  const PlaySide& team = game.Offense();
  for (int k = 1; k <= 6; ++k) {
    const int p = SlotPlayer(game, k);
    playerLabels_[static_cast<std::size_t>(k - 1)]->setText(
        p == 0 ? QString() : QStringLiteral("%1 %2").arg(k).arg(Stored(team.lastNames[p])));
  }
  for (int i = 0; i < kPlayLabelCount; ++i)
    playLabels_[static_cast<std::size_t>(i)]->setEnabled(CallOfPlayLabel(i, game.offense.StrongSide).has_value());
  const bool scrimmage = box_ == PlayBoxCode::Offense;
  fieldGoal_->setEnabled(scrimmage);
  punt_->setEnabled(scrimmage);
  playListBox_->hide();
}

void GameScreenWindow::FillDefense(const Game& game) {
  defenseTeam_->setText(Stored(heading_.names[game.situation.DefenseSide]));
  // Keying a runner and doubling a receiver need the key and double lists.
  defenseLabels_[5]->setEnabled(false);
  defenseLabels_[6]->setEnabled(false);
}

void GameScreenWindow::OpenPlayList(const PlayLabelCall& call, int label) {
  if (game_ == nullptr || pending_ != Panel::Offense) return;
  listCall_ = call;
  playListLabel_->setText(Text(PlayLabelCaption(label)));
  const TwipRect place = PlayListBoxPlace(layout_, label);
  playListBox_->move(static_cast<int>(std::lround(place.left / kTwipsPerPixel)),
                     static_cast<int>(std::lround(place.top / kTwipsPerPixel)));
  playList_->clear();
  const PlaySide& team = game_->Offense();
  for (int k = 1; k <= 6; ++k) {
    const int p = SlotPlayer(*game_, k);
    const QString last = p == 0 ? QString() : Stored(team.lastNames[p]).left(10);
    playList_->addItem(QStringLiteral("%1 %2").arg(k).arg(last, -10));
  }
  playListBox_->show();
  playListBox_->raise();
  playList_->setCurrentRow(0);
  playList_->setFocus();
}

void GameScreenWindow::RowChosen(int row) {
  if (game_ == nullptr || row < 0 || !listCall_) return;
  const int slot = row + 1;
  const PlayLabelCall call = *listCall_;
  AnswerOffense([call, slot](Game& g) { return CallOffenseRow(g, call, slot); });
}

void GameScreenWindow::AnswerOffense(const std::function<std::optional<std::string>(Game&)>& call) {
  if (game_ == nullptr || pending_ != Panel::Offense) return;
  if (auto refusal = call(*game_)) {
    ShowRefusal(*refusal);
    return;
  }
  game_ = nullptr;
  listCall_.reset();
  ShowPanel(Panel::None);
  std::exchange(offenseReply_, nullptr)();
}

void GameScreenWindow::AnswerDefense(const std::function<std::optional<std::string>(Game&)>& call) {
  if (game_ == nullptr || pending_ != Panel::Defense) return;
  if (auto refusal = call(*game_)) {
    ShowRefusal(*refusal);
    return;
  }
  game_ = nullptr;
  ShowPanel(Panel::None);
  std::exchange(defenseReply_, nullptr)();
}

void GameScreenWindow::AnswerKick(int choice) {
  if (pending_ != Panel::Kick || !kickReply_) return;
  SpecialTeamsAnswer answer;
  answer.PlayListChoice = choice;
  answer.ReturnSafe = returnSafe_->isVisible() && returnSafe_->isChecked() ? 1 : 0;
  ShowPanel(Panel::None);
  std::exchange(kickReply_, nullptr)(answer);
}

void GameScreenWindow::ShowRefusal(const std::string& message) {
  OpenMessageBox(this, QMessageBox::Warning, message, kIllegalPlayCallTitle, QMessageBox::Ok,
                 [](QMessageBox::StandardButton) {});
}

void GameScreenWindow::CallOffense(Game& game, PlayBoxCode box, GameReply<void> reply) {
  game_ = &game;
  shown_ = &game;
  box_ = box;
  offenseReply_ = std::move(reply);
  Refresh(game);
  FillOffense(game);
  ShowPanel(Panel::Offense);
  Q_EMIT DecisionPending();
}

void GameScreenWindow::CallDefense(Game& game, PlayBoxCode box, GameReply<void> reply) {
  game_ = &game;
  shown_ = &game;
  box_ = box;
  defenseReply_ = std::move(reply);
  Refresh(game);
  FillDefense(game);
  ShowPanel(Panel::Defense);
  Q_EMIT DecisionPending();
}

void GameScreenWindow::ChooseSpecialTeams(const Game& game, const SpecialTeamsPanel& panel,
                                          GameReply<SpecialTeamsAnswer> reply) {
  shown_ = &game;
  box_ = panel.box;
  kickReply_ = std::move(reply);
  Refresh(game);
  kickLabel_->setText(Stored(heading_.names[panel.side]));
  for (std::size_t i = 0; i < kickButtons_.size(); ++i) {
    const bool shown = i < panel.buttons.size() && i < 6;
    kickButtons_[i]->setVisible(shown);
    if (shown) kickButtons_[i]->setText(Text(panel.buttons[i]));
  }
  returnSafe_->setVisible(panel.returnSafeShown);
  ShowPanel(Panel::Kick);
  Q_EMIT DecisionPending();
}

void GameScreenWindow::UpdateScreen(const Game& game, ScreenUpdate what, GameReply<void> reply) {
  if (what == ScreenUpdate::RefreshGameScreen || what == ScreenUpdate::DisplayScoreboard) Refresh(game);
  reply();
}

void GameScreenWindow::DecidePenalty(const Game& game, const PenaltyQuestion& question,
                                     GameReply<PenaltyAnswer> reply) {
  dialogs_->DecidePenalty(game, question, std::move(reply));
}

void GameScreenWindow::ShowPenaltyNotice(const Game& game, const PenaltyQuestion& question, GameReply<void> reply) {
  dialogs_->ShowPenaltyNotice(game, question, std::move(reply));
}

void GameScreenWindow::AskChallenge(const Game& game, const ChallengeQuestion& question, GameReply<bool> reply) {
  dialogs_->AskChallenge(game, question, std::move(reply));
}

void GameScreenWindow::ShowChallengeRuling(const Game& game, GameReply<void> reply) {
  dialogs_->ShowChallengeRuling(game, std::move(reply));
}

void GameScreenWindow::ChooseCoinToss(const Game& game, const CoinTossQuestion& question,
                                      GameReply<CoinTossChoice> reply) {
  dialogs_->ChooseCoinToss(game, question, std::move(reply));
}

void GameScreenWindow::ChooseSecondHalf(const Game& game, int chooser, GameReply<SecondHalfChoice> reply) {
  dialogs_->ChooseSecondHalf(game, chooser, std::move(reply));
}

QDialog* GameScreenWindow::InGameDialog() const { return dialogs_->Current(); }

void GameScreenWindow::ShowGameOver(Game& game, GameReply<void> reply) {
  ShowPanel(Panel::None);
  if (!gameOverOpener_) {
    reply();
    return;
  }
  gameOverOpener_(game, std::move(reply));
}

void GameScreenWindow::Pace(PaceKind, int, GameReply<void> reply) { reply(); }

void GameScreenWindow::Inform(std::string_view message, std::string_view title, GameReply<void> reply) {
  OpenInform(this, message, title, std::move(reply));
}

void GameScreenWindow::AskYesNo(std::string_view question, std::string_view title, PromptKind kind,
                                GameReply<bool> reply) {
  OpenYesNo(this, question, title, kind, std::move(reply));
}

void GameScreenWindow::AskYesNoCancel(std::string_view question, std::string_view title,
                                      GameReply<PromptAnswer> reply) {
  OpenYesNoCancel(this, question, title, std::move(reply));
}

void GameScreenWindow::GameOver() {
  over_ = true;
  game_ = nullptr;
  close();
}

void GameScreenWindow::reject() {
  // Esc closes an open play list before it asks about the game.
  if (playListBox_->isVisible()) {
    playListBox_->hide();
    return;
  }
  close();
}

void GameScreenWindow::closeEvent(QCloseEvent* event) {
  if (over_) {
    event->accept();
    return;
  }
  event->ignore();
  // Two computer coaches play to the end; nobody's game is left half played.
  if (bothComputer_) {
    QApplication::beep();
    return;
  }
  OpenMessageBox(this, QMessageBox::Warning, "Are you sure?", "End The Game In Progress?",
                 QMessageBox::Yes | QMessageBox::No, [this](QMessageBox::StandardButton button) {
                   if (button != QMessageBox::Yes) return;
                   over_ = true;
                   game_ = nullptr;
                   if (abandon_) abandon_();
                   close();
                 });
}

}  // namespace fb
