/*
 * Runs the window that follows a finished game: it shows the final score, offers the reports and
 * the league mail, and closes the game's books on leaving. Each showing refreshes the score and
 * the mail buttons from the game. Text reports are built from the game and all go out through
 * Present, while the mail commands note what has been sent and then work out the buttons again.
 * Exit, Escape and the window's close button all end in Leave, which does the closing work once.
 */
#include "launch/ui/GameOverWindow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "engine/Game.h"
#include "launch/GameMail.h"
#include "launch/ui/GraphicalBoxWindow.h"
#include "platform/Cp1252.h"
#include "platform/Prompt.h"
#include "platform/TextTrim.h"
#include "platform/ui/BackgroundPicture.h"
#include "platform/ui/BusyCursor.h"
#include "reports/output/ReportOutput.h"
#include "store/League.h"
#include "store/ProgramState.h"

namespace fb {

namespace {

QString GameOverWindowScreenText(std::string_view cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

}  // namespace

// Only builds the controls; names, scores, the box score choice and the state of the mail buttons
// are filled in by showEvent.
GameOverWindow::GameOverWindow(ReportContext reports, Game& game, const std::filesystem::path& backgroundPicture,
                               QWidget* parent)
    : QDialog(parent), reports_(reports), game_(game) {
  setObjectName("GAMEDONEFORM");
  setWindowTitle("Game Over");
  setSizeGripEnabled(true);
  SetBackgroundPicture(*this, backgroundPicture);

  auto* layout = new QVBoxLayout(this);
  auto* score = new QGridLayout;
  for (int side = 0; side < 2; ++side) {
    teamLabels_[side] = new QLabel(this);
    // The team labels become Label1 and Label2, the score labels further down Label3 and Label4.
    teamLabels_[side]->setObjectName(QString("Label%1").arg(side + 1));
    QFont bold = teamLabels_[side]->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    teamLabels_[side]->setFont(bold);
    scoreLabels_[side] = new QLabel(this);
    scoreLabels_[side]->setObjectName(QString("Label%1").arg(side + 3));
    scoreLabels_[side]->setFont(bold);
    scoreLabels_[side]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    score->addWidget(teamLabels_[side], side, 0);
    score->addWidget(scoreLabels_[side], side, 1);
  }
  score->setColumnStretch(0, 1);
  layout->addLayout(score);

  auto* styles = new QGroupBox("Boxscore Type", this);
  styles->setObjectName("Frame1");
  auto* styleRow = new QHBoxLayout(styles);
  // The three options share the group box as parent, which makes Qt allow only one of them to be
  // checked at a time.
  traditional_ = new QRadioButton("&Traditional", styles);
  traditional_->setObjectName("Option1");
  expanded_ = new QRadioButton("&Expanded", styles);
  expanded_->setObjectName("Option2");
  sideBySide_ = new QRadioButton("&Side-By-Side", styles);
  sideBySide_->setObjectName("Option3");
  for (QRadioButton* option : {traditional_, expanded_, sideBySide_}) styleRow->addWidget(option);
  layout->addWidget(styles);

  const auto button = [this](const char* caption, const char* name) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    // With this off, a focused button doesn't become the default, so Enter keeps meaning Exit,
    // which is made the default at the end of the constructor.
    b->setAutoDefault(false);
    return b;
  };
  auto* commands = new QHBoxLayout;
  QPushButton* boxScore = button("&Boxscore", "Command2");
  QPushButton* playByPlay = button("&Play-By-Play", "Command3");
  QPushButton* both = button("&View Both", "Command4");
  QPushButton* graphical = button("&Graphical Box", "GraphicalBoxCommand");
  QPushButton* exit = button("E&xit", "Command1");
  for (QPushButton* b : {boxScore, playByPlay, both, graphical, exit}) commands->addWidget(b);
  layout->addLayout(commands);

  emailFrame_ = new QGroupBox("Email Options", this);
  emailFrame_->setObjectName("EmailFrame");
  auto* mailRow = new QHBoxLayout(emailFrame_);
  sendBox_ = new QPushButton("Send Box To League Members", emailFrame_);
  sendBox_->setObjectName("SendBoxScoreCommand");
  statistician_ = new QPushButton("Send Game Data To League Statistician", emailFrame_);
  statistician_->setObjectName("StatisticianCommand");
  for (QPushButton* b : {sendBox_, statistician_}) {
    b->setAutoDefault(false);
    mailRow->addWidget(b);
  }
  layout->addWidget(emailFrame_);

  connect(boxScore, &QPushButton::clicked, this, &GameOverWindow::ShowBoxScore);
  connect(playByPlay, &QPushButton::clicked, this, &GameOverWindow::ShowPlayByPlay);
  connect(both, &QPushButton::clicked, this, &GameOverWindow::ShowBoth);
  connect(graphical, &QPushButton::clicked, this, &GameOverWindow::ShowGraphicalBox);
  connect(exit, &QPushButton::clicked, this, &GameOverWindow::Leave);
  connect(sendBox_, &QPushButton::clicked, this, &GameOverWindow::MailBoxScore);
  connect(statistician_, &QPushButton::clicked, this, &GameOverWindow::MailStatistician);
  exit->setDefault(true);
}

GameOverWindow::~GameOverWindow() = default;

// Side-By-Side is also the answer when no option is checked, as before the first showing.
GameOverBoxStyle GameOverWindow::Style() const {
  if (traditional_->isChecked()) return GameOverBoxStyle::Traditional;
  if (expanded_->isChecked()) return GameOverBoxStyle::Expanded;
  return GameOverBoxStyle::SideBySide;
}

GameOverReportInputs GameOverWindow::ReportInputs() const {
  // Taken anew for each report; rounding the system clock down to whole days gives the calendar
  // date in UTC.
  const std::chrono::year_month_day today{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
  return GameOverReportInputs{reports_.state, reports_.league.rules, today};
}

// Runs at every showing, so the box score choice goes back to Side-By-Side each time.
// ShowingGameOver comes first, so that the mail buttons and the score are read from the game and
// state as it leaves them.
void GameOverWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  ShowingGameOver(game_, reports_.state);
  ApplyMailEnabling();
  for (int side = 0; side < 2; ++side) {
    // The game numbers its sides 1 and 2, the label arrays 0 and 1.
    teamLabels_[side]->setText(GameOverWindowScreenText(TrimBlanks(game_.Side(side + 1).team.city)));
    scoreLabels_[side]->setText(QString::number(game_.situation.Score[side + 1]));
  }
  sideBySide_->setChecked(true);
}

// Must run again whenever marks_ changes. A disabled frame also disables both buttons inside it,
// whatever their own setting.
void GameOverWindow::ApplyMailEnabling() {
  const GameOverMailEnabling on = MailEnabling(game_, reports_.state, marks_);
  emailFrame_->setEnabled(on.frame);
  sendBox_->setEnabled(on.boxScore);
  statistician_->setEnabled(on.statistician);
}

void GameOverWindow::Present(const Report& report) {
  // The report window lets a box score line open its film only when no game
  // is in progress; this game is over, though its tables are still loaded.
  const bool exhibition = game_.situation.GameType == GameTypeCode::Exhibition;
  // The flag is down only while the report is handed over. Both writes need the same test: without
  // it on the second, an exhibition would come out with the flag set.
  if (!exhibition) reports_.state.GameInProgress = false;
  StatReportXXX(reports_, report);
  if (!exhibition) reports_.state.GameInProgress = true;
}

void GameOverWindow::ShowBoxScore() {
  std::optional<Report> report;
  {
    BusyCursor busy;
    report = GameOverBoxScoreReport(game_, ReportInputs(), Style(), reports_.prompt);
  }
  if (report) Present(*report);
}

void GameOverWindow::ShowPlayByPlay() { Present(GameOverPlayByPlayReport(game_)); }

// Unlike the box score command, this one doesn't pass on the chosen style.
void GameOverWindow::ShowBoth() { Present(GameOverBothReport(game_, ReportInputs())); }

void GameOverWindow::ShowGraphicalBox() {
  // Created at the first request and used again after that; Leave closes it along with this
  // window.
  if (graphicalBox_ == nullptr) {
    graphicalBox_ = new GraphicalBoxWindow(game_, reports_.state.folders.logos, this);
  }
  graphicalBox_->open();
  graphicalBox_->raise();
}

void GameOverWindow::MailBoxScore() {
  GameMailOutcome outcome;
  {
    BusyCursor busy;
    outcome = MailBoxScoreToMembers(game_, ReportInputs(), Style(), reports_.prompt);
  }
  // Only an outcome that uses up the button is marked. After any other the mark stays as it was,
  // so the failed try alone doesn't count as sent.
  if (UsesUpMailButton(outcome)) marks_.boxScoreSent = true;
  ApplyMailEnabling();
}

void GameOverWindow::MailStatistician() {
  GameMailOutcome outcome;
  {
    BusyCursor busy;
    outcome = SendGameToStatistician(game_, ReportInputs(), reports_.prompt);
  }
  // Has its own mark, so sending the game data doesn't count as sending the box score.
  if (UsesUpMailButton(outcome)) marks_.statisticianSent = true;
  ApplyMailEnabling();
}

void GameOverWindow::Leave() {
  // A second Exit or Escape, for instance while the message below is up, returns here, so
  // LeavingGameOver can't run twice.
  if (left_) return;
  left_ = true;
  if (graphicalBox_ != nullptr) graphicalBox_->close();
  // The message is worked out before LeavingGameOver is handed the game, and serves as both text
  // and title. Without one, the window leaves silently.
  if (const auto message = PlayoffLeavingMessage(game_)) reports_.prompt.Inform(*message, *message);
  LeavingGameOver(game_, reports_.state);
  done(QDialog::Accepted);
}

// QDialog sends Escape and the close button here. Passing them to Leave keeps the closing work
// from being skipped, and the dialog ends as accepted in these cases too.
void GameOverWindow::reject() { Leave(); }

}  // namespace fb
