/*
 * Shows recorded games play by play and lists the films of a season folder. Opening a film loads
 * all its plays, sets the scroll bar to run from 1 to their count and shows the opening play. From
 * then on the scroll bar is the one way to move: keys act on it, and its value change redraws the
 * window, so its position and the current play stay in step. The list window opens nothing itself
 * but hands the path of the chosen film to the opener it was given.
 */
#include "launch/ui/FilmViewerWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "launch/FilmView.h"
#include "platform/Cp1252.h"
#include "platform/Prompt.h"
#include "postgame/GameFilm.h"
#include "reports/output/ReportOutput.h"
#include "store/ProgramState.h"

namespace fb {

namespace {

constexpr int kPlaysPerPage = 10;

// QString::fromStdString expects UTF-8, so code page 1252 text is converted first; otherwise
// accented letters would come out garbled.
QString ScreenText(std::string_view cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

}  // namespace

FilmViewerWindow::FilmViewerWindow(ReportContext reports, std::function<bool()> reportWindowShown, QWidget* parent)
    : QDialog(parent), reports_(reports), reportWindowShown_(std::move(reportWindowShown)) {
  setObjectName("FBFILM");
  setWindowTitle("GAME FILM");
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);

  auto* board = new QGridLayout;
  const auto label = [this](const char* name) {
    auto* l = new QLabel(this);
    l->setObjectName(name);
    return l;
  };
  teamLabels_[0] = label("TeamLabel1");
  teamLabels_[1] = label("TeamLabel2");
  teamScores_[0] = label("TeamScore1");
  teamScores_[1] = label("TeamScore2");
  quarter_ = label("QuarterLabel");
  clock_ = label("ClockLabel");
  ballOn_ = label("BallOnLabel");
  down_ = label("DownLabel");
  for (int side = 0; side < 2; ++side) {
    board->addWidget(teamLabels_[side], side, 0);
    board->addWidget(teamScores_[side], side, 1);
  }
  board->addWidget(new QLabel("Qtr", this), 0, 2);
  board->addWidget(quarter_, 0, 3);
  board->addWidget(new QLabel("Time", this), 1, 2);
  board->addWidget(clock_, 1, 3);
  board->addWidget(new QLabel("Ball On", this), 0, 4);
  board->addWidget(ballOn_, 0, 5);
  board->addWidget(down_, 1, 4, 1, 2);
  layout->addLayout(board);

  offense_ = label("FinePrintOffenseLabel");
  defense_ = label("FinePrintDefenseLabel");
  layout->addWidget(offense_);
  layout->addWidget(defense_);
  narration_ = new QPlainTextEdit(this);
  narration_->setObjectName("Narration");
  narration_->setReadOnly(true);
  // Without focus the text can't take the arrow and page keys, which are meant to move through the
  // plays.
  narration_->setFocusPolicy(Qt::NoFocus);
  QFont fixed("Monospace");
  fixed.setStyleHint(QFont::TypeWriter);
  narration_->setFont(fixed);
  layout->addWidget(narration_, 1);

  playLabel_ = label("PlayLabel");
  layout->addWidget(playLabel_);
  scroll_ = new QScrollBar(Qt::Horizontal, this);
  scroll_->setObjectName("HScroll");
  // Plays count from 1. This range holds until a film is opened, and setting it before the signal
  // is connected keeps the value change from calling ShowPlay during construction.
  scroll_->setRange(1, 1);
  scroll_->setPageStep(kPlaysPerPage);
  layout->addWidget(scroll_);

  auto* row = new QHBoxLayout;
  pause_ = new QCheckBox("PBP Pause", this);
  pause_->setObjectName("PauseCheck");
  viewPrint_ = new QPushButton("View\\Print", this);
  viewPrint_->setObjectName("ViewPrintCommand");
  // Keeps Enter from pressing this button when the dialog picks a default.
  viewPrint_->setAutoDefault(false);
  auto* cancel = new QPushButton("&Cancel", this);
  cancel->setObjectName("Command1");
  cancel->setAutoDefault(false);
  row->addWidget(pause_);
  row->addStretch(1);
  row->addWidget(viewPrint_);
  row->addWidget(cancel);
  layout->addLayout(row);

  connect(scroll_, &QScrollBar::valueChanged, this, &FilmViewerWindow::ShowPlay);
  connect(viewPrint_, &QPushButton::clicked, this, &FilmViewerWindow::ViewPrint);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  scroll_->setFocus();
}

FilmViewerWindow::~FilmViewerWindow() = default;

// The old film is replaced before the check, so after a file with no plays nothing is loaded, and
// ShowPlay and ViewPrint return without doing anything.
bool FilmViewerWindow::OpenFilm(const std::filesystem::path& file, int startPlay) {
  film_ = ReadFilm(file.parent_path(), file.filename().string());
  fileName_ = file.filename().string();
  if (film_.empty()) {
    reports_.prompt.Inform("The game film " + fileName_ + " holds no plays.", "Game Film");
    return false;
  }
  // Decided once for each film opened; without a callback the command stays enabled.
  viewPrint_->setEnabled(!(reportWindowShown_ && reportWindowShown_()));
  // Setting the range and the value could each signal a change and draw a play, or signal nothing
  // if the value stays the same. With the signals held back, the direct call below draws the
  // opening play exactly once.
  const QSignalBlocker quiet(scroll_);
  scroll_->setRange(1, PlayCount());
  scroll_->setValue(FilmOpeningPlay(startPlay, PlayCount()));
  ShowPlay(scroll_->value());
  return true;
}

// Play numbers start at 1 and the vector at 0, so play 3 is read from film_[2]. The empty check
// must come before the clamp, whose upper bound would otherwise be 0 and lie below its lower
// bound.
void FilmViewerWindow::ShowPlay(int play) {
  if (film_.empty()) return;
  current_ = std::clamp(play, 1, PlayCount());
  const FilmPlayView view =
      ViewFilmPlay(film_[static_cast<std::size_t>(current_ - 1)], current_, PlayCount(), fileName_);
  setWindowTitle(ScreenText(view.caption));
  for (int side = 0; side < 2; ++side) {
    teamLabels_[side]->setText(ScreenText(view.teams[static_cast<std::size_t>(side)]));
    teamScores_[side]->setText(ScreenText(view.scores[static_cast<std::size_t>(side)]));
  }
  quarter_->setText(ScreenText(view.quarter));
  clock_->setText(ScreenText(view.clock));
  ballOn_->setText(ScreenText(view.ballOn));
  down_->setText(ScreenText(view.down));
  offense_->setText(ScreenText(view.offense));
  defense_->setText(ScreenText(view.defense));
  playLabel_->setText(ScreenText(view.playLabel));

  narration_->clear();
  if (!pause_->isChecked()) {
    for (const std::string& line : view.printed) narration_->appendPlainText(ScreenText(line));
    return;
  }
  // With the pause on the lines come one by one at the narration's pace; a
  // new play shown meanwhile drops the rest of the old one.
  const int delay = static_cast<int>(std::lround(reports_.state.setup.record.NarrationDelay / 14.0 * 1000.0));
  // Each paused play gets its own timer. As a child of the narration box it is destroyed with it,
  // so no tick can reach a window that is gone.
  auto* timer = new QTimer(narration_);
  timer->setInterval(delay);
  // The lines and the position are held by shared pointers because the ticks come after this
  // method has returned and its local view no longer exists.
  auto lines = std::make_shared<std::vector<std::string>>(view.printed);
  auto next = std::make_shared<std::size_t>(0);
  const int shownPlay = current_;
  connect(timer, &QTimer::timeout, narration_, [this, timer, lines, next, shownPlay] {
    // The timer compares the play it was started for with the one now shown, and removes itself
    // when they differ or its lines have run out.
    if (shownPlay != current_ || *next >= lines->size()) {
      timer->deleteLater();
      timer->stop();
      return;
    }
    narration_->appendPlainText(ScreenText((*lines)[(*next)++]));
  });
  narration_->appendPlainText(ScreenText((*lines)[(*next)++]));
  timer->start();
}

// With the pause on, this holds only the lines that have appeared so far.
QString FilmViewerWindow::PrintedText() const { return narration_->toPlainText(); }

QString FilmViewerWindow::PlayLabelText() const { return playLabel_->text(); }

// Reports the whole film, not just the play on screen.
void FilmViewerWindow::ViewPrint() {
  if (film_.empty()) return;
  StatReportXXX(reports_, GameFilmReport(film_));
}

// Every move goes through the scroll bar, which keeps it within the film and calls ShowPlay only
// when the value changes. With a page of 10, Page Down on play 5 of 12 stops at 12. Other keys go
// on to QDialog, where Escape closes the window.
void FilmViewerWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
      scroll_->triggerAction(QAbstractSlider::SliderSingleStepSub);
      return;
    case Qt::Key_Right:
    case Qt::Key_Down:
      scroll_->triggerAction(QAbstractSlider::SliderSingleStepAdd);
      return;
    case Qt::Key_PageUp:
      scroll_->triggerAction(QAbstractSlider::SliderPageStepSub);
      return;
    case Qt::Key_PageDown:
      scroll_->triggerAction(QAbstractSlider::SliderPageStepAdd);
      return;
    case Qt::Key_Home:
      scroll_->setValue(scroll_->minimum());
      return;
    case Qt::Key_End:
      scroll_->setValue(scroll_->maximum());
      return;
    default:
      break;
  }
  QDialog::keyPressEvent(event);
}

FilmListWindow::FilmListWindow(const std::filesystem::path& seasonFolder, FilmViewerOpener openFilm, QWidget* parent)
    : QDialog(parent), seasonFolder_(seasonFolder), openFilm_(std::move(openFilm)) {
  setObjectName("FbGameFilmList");
  setWindowTitle("Available Game Films");
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  folderLabel_ = new QLabel(this);
  folderLabel_->setObjectName("Label2");
  folderLabel_->setWordWrap(true);
  files_ = new QListWidget(this);
  files_->setObjectName("File1");
  auto* hint = new QLabel("Double-click to view game.", this);
  hint->setObjectName("Label1");
  auto* ok = new QPushButton("Ok", this);
  ok->setObjectName("Command1");
  // Enter must stay free to open the current film instead of pressing Ok and closing the list.
  ok->setAutoDefault(false);
  layout->addWidget(folderLabel_);
  layout->addWidget(files_, 1);
  layout->addWidget(hint);
  layout->addWidget(ok, 0, Qt::AlignRight);
  // A single click opens, as the list always did; Enter opens the current
  // film for the keyboard.
  connect(files_, &QListWidget::itemClicked, this, &FilmListWindow::OpenItem);
  connect(files_, &QListWidget::itemActivated, this, &FilmListWindow::OpenItem);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  Refresh();
}

FilmListWindow::~FilmListWindow() = default;

// Row n of the list must match names_[n], since OpenItem finds the file by row; refill both
// together and don't sort the list on its own. The first row is made current so that Enter has a
// film to open.
void FilmListWindow::Refresh() {
  folderLabel_->setText("Games in " + QString::fromStdString(seasonFolder_.string()));
  files_->clear();
  names_ = SeasonFilmFiles(seasonFolder_);
  for (const std::string& name : names_) files_->addItem(QString::fromStdString(Cp1252ToUtf8(name)));
  if (files_->count() > 0) files_->setCurrentRow(0);
}

void FilmListWindow::OpenItem(QListWidgetItem* item) {
  if (item == nullptr || !openFilm_) return;
  const int row = files_->row(item);
  if (row < 0 || static_cast<std::size_t>(row) >= names_.size()) return;
  // Takes the stored file name, not the item's text, which was converted for display and may no
  // longer match the name on disk. Play 0 asks for the film's first play.
  openFilm_(seasonFolder_ / names_[static_cast<std::size_t>(row)], 0);
}

}  // namespace fb
