/*
 * Plays a finished play out on screen as a queue of small steps. Present copies the play into
 * play_, resets the widgets and queues the lines, sounds, speech, analysis and pauses; RunSteps
 * then works through the queue. A step with a wait or a gate ends the run, and the timer's or the
 * peer's callback enters RunSteps again where it left off. An empty queue leads to Finish, which
 * emits Shown. The steps read play_ when they run, not when they are queued, so play_ may be
 * replaced only together with the queue.
 */
#include "narration/ui/PlayPresenter.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "narration/CrowdCues.h"
#include "platform/SoundPlayer.h"
#include "platform/Speaker.h"

namespace fb {

namespace {

// While the narrator speaks a line it paces the lines; the wait after a
// spoken line is the time the synopsis allows for a character.
constexpr int kSpokenMillisecondsPerCharacter = 70;
// Indexed in step with markers_, which ShowLine indexes by the value of LineMarker, so the order
// here has to follow that enum.
constexpr const char* kMarkerCaptions[] = {"X", "?", "Fd", "F", "TD"};
// Point sizes of the box's font choices 0..4; any other choice reads as 2.
constexpr double kFontSizes[] = {6, 7.5, 9, 10.5, 12};

// The lowest byte is red and the third is blue: 0x0000FF gives (255, 0, 0), pure red. The top byte
// is ignored.
QColor Colour(std::int32_t stored) {
  const auto v = static_cast<std::uint32_t>(stored);
  return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

QString ToQ(const std::string& text) { return QString::fromStdString(text); }

// Without the auto-fill a label leaves its Window colour unpainted, and the back colour would not
// show.
void Paint(QLabel* label, const ShownText& text) {
  label->setText(ToQ(text.text));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Colour(text.fore));
  palette.setColor(QPalette::Window, Colour(text.back));
  label->setPalette(palette);
  label->setAutoFillBackground(true);
}

QLabel* NewLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

// The row count is fixed here, so Fill can set its cells without resizing the table.
QTableWidget* NewTable(QWidget* parent, const char* name) {
  auto* table = new QTableWidget(ShownAnalysis::kRows, 2, parent);
  table->setObjectName(QString::fromLatin1(name));
  table->horizontalHeader()->hide();
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setFocusPolicy(Qt::NoFocus);
  table->setShowGrid(false);
  table->setStyleSheet(QStringLiteral("QTableWidget { background: black; color: white; }"));
  table->horizontalHeader()->setStretchLastSection(true);
  return table;
}

// clearContents deletes the old items and setItem hands the new ones to the table, so nothing is
// freed here.
void Fill(QTableWidget* table, const std::array<std::array<std::string, 2>, ShownAnalysis::kRows>& rows) {
  table->clearContents();
  for (int r = 0; r < ShownAnalysis::kRows; ++r) {
    for (int c = 0; c < 2; ++c) {
      auto* item = new QTableWidgetItem(ToQ(rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
      item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      table->setItem(r, c, item);
    }
  }
}

}  // namespace

QtPresenterTimer::QtPresenterTimer() : timer_(std::make_unique<QTimer>()) {
  timer_->setSingleShot(true);
  QObject::connect(timer_.get(), &QTimer::timeout, [this] {
    // The callback is moved out before it runs because it may call Start, as RunSteps does for the
    // next wait. Clearing done_ afterwards would wipe the callback just stored.
    std::function<void()> done = std::move(done_);
    done_ = nullptr;
    if (done) done();
  });
}

QtPresenterTimer::~QtPresenterTimer() = default;

void QtPresenterTimer::Start(int milliseconds, std::function<void()> done) {
  done_ = std::move(done);
  // Starting a running QTimer restarts it, which together with the overwritten done_ replaces the
  // pending wait. A negative time counts as 0 and fires on the next pass of the event loop.
  timer_->start(std::max(milliseconds, 0));
}

void QtPresenterTimer::Stop() {
  timer_->stop();
  done_ = nullptr;
}

// Builds the widgets once; showing a play only refills, moves and hides them. Qt's parent links
// own them, so the members are plain pointers.
PlayPresenter::PlayPresenter(SoundPlayer& effects, SoundPlayer& crowd, Speaker& speaker, PresenterTimer& timer,
                             std::filesystem::path soundFolder, QWidget* parent)
    : QWidget(parent),
      effects_(effects),
      crowd_(crowd),
      speaker_(speaker),
      timer_(timer),
      soundFolder_(std::move(soundFolder)) {
  setObjectName(QStringLiteral("PlayPresenter"));
  auto* layout = new QGridLayout(this);

  auto* header = new QGridLayout;
  offenseTeam_ = NewLabel(this, "OffenseTeamLabel");
  defenseTeam_ = NewLabel(this, "DefenseTeamLabel");
  offenseFormation_ = NewLabel(this, "OffenseLabel");
  defenseFormation_ = NewLabel(this, "DefenseLabel");
  header->addWidget(offenseTeam_, 0, 0);
  header->addWidget(defenseTeam_, 0, 1);
  header->addWidget(offenseFormation_, 1, 0);
  header->addWidget(defenseFormation_, 1, 1);
  layout->addLayout(header, 0, 0);

  box_ = new QFrame(this);
  box_->setObjectName(QStringLiteral("PbpPicture"));
  box_->setFrameShape(QFrame::Box);
  box_->setLineWidth(2);
  box_->setMinimumSize(160, 120);
  box_->setAutoFillBackground(true);
  defenseLine_ = NewLabel(box_, "PbpDefenseLabel");
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    lines_[i] = new QLabel(box_);
    lines_[i]->setObjectName(QStringLiteral("PbpLabel%1").arg(i));
    lines_[i]->hide();
  }
  for (std::size_t i = 0; i < markers_.size(); ++i) {
    markers_[i] = new QLabel(QString::fromLatin1(kMarkerCaptions[i]), box_);
    markers_[i]->setStyleSheet(QStringLiteral("background: yellow; color: black; font-weight: bold;"));
    markers_[i]->adjustSize();
    markers_[i]->hide();
  }
  layout->addWidget(box_, 1, 0);
  // The lines take the box's width whenever the box is laid out anew.
  box_->installEventFilter(this);

  overCalls_ = NewLabel(this, "HideLabel");
  overCalls_->setWordWrap(true);
  overCalls_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  overCalls_->hide();
  layout->addWidget(overCalls_, 2, 0);

  // The analysis column is one widget, so that a screen with an analysis
  // tab of its own can show it there.
  analysisPanel_ = new QWidget(this);
  analysisPanel_->setObjectName(QStringLiteral("AnalysisPicture"));
  auto* side = new QVBoxLayout(analysisPanel_);
  side->setContentsMargins(0, 0, 0, 0);
  banner_ = NewLabel(analysisPanel_, "ScoreboardLabel0");
  banner_->setAlignment(Qt::AlignCenter);
  banner_->hide();
  side->addWidget(banner_);
  analysis_ = NewTable(analysisPanel_, "Grid");
  side->addWidget(analysis_);
  impactLabel_ = new QLabel(tr("Def Impact"), analysisPanel_);
  impactLabel_->setObjectName(QStringLiteral("ImpactLabel"));
  side->addWidget(impactLabel_);
  impact_ = NewTable(analysisPanel_, "ImpactGrid");
  side->addWidget(impact_);
  for (std::size_t i = 0; i < players_.size(); ++i) {
    auto* row = new QHBoxLayout;
    players_[i] = new QLabel(analysisPanel_);
    // The numbers start at 3 for the player labels and at 1 for the photos: index 0, the offence,
    // is TeamAnalysisLabel3 beside TeamAnalysisPlayerImage1.
    players_[i]->setObjectName(QStringLiteral("TeamAnalysisLabel%1").arg(i + 3));
    photos_[i] = new QLabel(analysisPanel_);
    photos_[i]->setObjectName(QStringLiteral("TeamAnalysisPlayerImage%1").arg(i + 1));
    photos_[i]->setFixedSize(56, 62);
    photos_[i]->setAlignment(Qt::AlignCenter);
    photos_[i]->hide();
    row->addWidget(players_[i], 1);
    row->addWidget(photos_[i]);
    side->addLayout(row);
  }
  highlight_ = NewLabel(analysisPanel_, "HighlightLabel2011");
  highlight_->setAlignment(Qt::AlignCenter);
  highlight_->hide();
  side->addWidget(highlight_);
  // Spans the three rows of column 0: header, box and the panel over the calls.
  layout->addWidget(analysisPanel_, 0, 1, 3, 1);
  layout->setColumnStretch(0, 3);
  layout->setColumnStretch(1, 2);
  layout->setRowStretch(1, 1);
}

PlayPresenter::~PlayPresenter() {
  // The timer belongs to the caller and may live on with a callback that captures this presenter,
  // so the pending wait is dropped first.
  timer_.Stop();
  // A column moved elsewhere goes with its presenter.
  if (analysisPanel_ != nullptr && analysisPanel_->parent() != this) delete analysisPanel_.data();
}

// Keeps 2 pixels free on either side of the lines and 6 to the right of the markers, the same
// margins ShowLine uses. Heights stay as they are, and the event is passed on so that the box
// still handles it.
bool PlayPresenter::eventFilter(QObject* watched, QEvent* event) {
  if (watched == box_ && event->type() == QEvent::Resize) {
    const int width = box_->width() - 4;
    defenseLine_->resize(width, defenseLine_->height());
    for (QLabel* label : lines_) label->setFixedWidth(width);
    for (QLabel* marker : markers_) marker->move(box_->width() - marker->width() - 6, marker->y());
  }
  return QWidget::eventFilter(watched, event);
}

// Measures the first line label for the whole stack, which holds because LayOutStack gives all the
// line labels one font.
int PlayPresenter::LineHeight() const { return lines_[0]->fontMetrics().height() + 4; }

// The wait comes after the act, not before it. A null act makes a pure pause, and a wait of 0 lets
// the next step follow at once. Nothing runs until RunSteps is called.
void PlayPresenter::Queue(std::function<void()> act, int waitMs) { steps_.push_back({std::move(act), waitMs, nullptr}); }

void PlayPresenter::QueueGate(std::function<void(std::function<void()>)> gate) {
  steps_.push_back({nullptr, 0, std::move(gate)});
}

// Runs steps back to back until one has to wait. Each step is taken off the queue before it acts,
// so it stays alive even if the queue is cleared meanwhile.
void PlayPresenter::RunSteps() {
  while (!steps_.empty()) {
    Step step = std::move(steps_.front());
    steps_.pop_front();
    if (step.act) step.act();
    if (step.gate) {
      // Set before the gate is called, because the peer may answer at once. The answer then runs
      // the remaining steps inside this call, and the return below keeps this loop from going on
      // after them.
      waiting_ = true;
      const unsigned presentation = presentation_;
      step.gate([this, presentation] {
        // The number was captured by value, so an answer to an earlier play no longer matches once
        // Present has counted on. An answer that comes while nothing is waiting is dropped as
        // well.
        if (presentation != presentation_ || !waiting_) return;
        waiting_ = false;
        RunSteps();
      });
      return;
    }
    if (step.waitMs > 0) {
      waiting_ = true;
      timer_.Start(step.waitMs, [this] {
        waiting_ = false;
        RunSteps();
      });
      return;
    }
  }
  Finish();
}

void PlayPresenter::Finish() {
  // The client reports every play it has shown, replays too.
  if (peer_ != nullptr && !peer_->IsHost()) peer_->ReportViewed();
  if (!play_.replay) overCalls_->hide();
  setCursor(Qt::ArrowCursor);
  // Emitted last: a connected slot may call Present straight away, and hiding the panel or
  // resetting the cursor after that would undo the new play's set-up.
  Q_EMIT Shown();
}

// Resetting nextLabel_ sends the next line back to the top of the box. The markers are not touched
// here; Present hides them itself.
void PlayPresenter::ClearBox() {
  for (QLabel* label : lines_) {
    label->clear();
    label->hide();
    Paint(label, {"", kShownBlack, kShownWhite});
  }
  nextLabel_ = 0;
}

void PlayPresenter::LayOutStack() {
  const auto choice = static_cast<std::size_t>(play_.fontSizeChoice);
  // A negative choice wraps to a huge index and so gets the default too. Choice 2 gives 9 points,
  // which the factor below turns into 11.7.
  const double size = choice < std::size(kFontSizes) ? kFontSizes[choice] : kFontSizes[2];
  QFont font = lines_[0]->font();
  font.setPointSizeF(size * 1.3);
  font.setBold(play_.fontBold);
  const int width = box_->width() - 4;
  defenseLine_->setGeometry(2, 2, width, LineHeight());
  for (QLabel* label : lines_) {
    label->setFont(font);
    label->setFixedWidth(width);
  }
  const int top = defenseLine_->geometry().bottom() + 1;
  const int h = LineHeight();
  // Lines kept from an earlier play are stacked again from the top at the new height, since the
  // font may have changed; ShowLine places the next line relative to the last of them.
  for (int i = 0; i < nextLabel_; ++i) lines_[static_cast<std::size_t>(i)]->move(2, top + i * h);
}

void PlayPresenter::ShowLine(const ShownLine& line) {
  if (!line.overCalls.empty()) {
    overCalls_->setText(overCalls_->text() + QStringLiteral("\n") + ToQ(line.overCalls));
    overCalls_->show();
  }
  if (!line.inBox) return;
  // The index stops at the last label, 50, and further lines are written into that one.
  const int index = std::min(nextLabel_, kLabels - 1);
  QLabel* label = lines_[static_cast<std::size_t>(index)];
  const int h = LineHeight();
  const int top = defenseLine_->geometry().bottom() + 1;
  // A line that would run below the box moves every line up by one.
  int y = index == 0 ? top : lines_[static_cast<std::size_t>(index - 1)]->y() + h;
  // With h 20, a box 200 high and the line above at y 170, the new line would start at 190 and end
  // at 210. The lines above move up by 20 and it goes to 170 instead.
  if (y + h > box_->height()) {
    for (int i = 0; i < index; ++i) {
      QLabel* above = lines_[static_cast<std::size_t>(i)];
      above->move(above->x(), above->y() - h);
    }
    y -= h;
  }
  label->setGeometry(2, y, box_->width() - 4, h);
  Paint(label, line.box);
  label->show();
  label->raise();
  // There is one label per kind of marker, so a marker that comes again in the same play moves to
  // the newer line. It sits on the bottom edge of that line.
  for (LineMarker marker : line.markers) {
    QLabel* m = markers_[static_cast<std::size_t>(marker)];
    m->move(box_->width() - m->width() - 6, y + h - m->height());
    m->show();
    m->raise();
  }
  nextLabel_ = std::min(index + 1, kLabels - 1);
}

void PlayPresenter::PlaySounds(const std::vector<ShownSound>& sounds) {
  GameSoundSettings settings;
  settings.soundOn = play_.soundOn;
  settings.effectsVolume = play_.effectsVolume;
  settings.crowdVolume = play_.crowdVolume;
  settings.whistleVolume = play_.whistleVolume;
  for (const ShownSound& sound : sounds) {
    // Busy is asked anew for each sound, because a clip started for the one before may now occupy
    // a player.
    const GameSoundChoice choice = ChooseGameSound(sound.code, sound.volume, settings, {effects_.Busy(), crowd_.Busy()},
                                                   play_.fightSongName, play_.fumbleState, draws_);
    if (choice.stopEffects) effects_.Stop();
    for (const SoundClip& clip : choice.clips) {
      SoundPlayer& player = clip.player == SoundChannel::Crowd ? crowd_ : effects_;
      player.SetVolume(static_cast<int>(std::lround(clip.volume)));
      player.Play(soundFolder_ / clip.file);
    }
  }
}

void PlayPresenter::FillAnalysis(const ShownAnalysis& a) {
  analysis_->setVisible(a.visible);
  Fill(analysis_, a.rows);
  Fill(impact_, a.impact);
  impact_->setVisible(a.impactShown);
  impactLabel_->setVisible(a.impactShown);
  const std::array<const ShownText*, 2> players = {&a.offensePlayer, &a.defensePlayer};
  for (std::size_t i = 0; i < players_.size(); ++i) {
    Paint(players_[i], *players[i]);
    QLabel* photo = photos_[i];
    const int side = a.smallPhotos ? 45 : 56;
    // Integer arithmetic: 45 gives a height of 49 and 56 gives 61.
    photo->setFixedSize(side, side * 11 / 10);
    QPixmap picture;
    if (!a.photos[i].empty()) picture.load(ToQ(a.photos[i]));
    // A missing name and a file that fails to load both leave the picture null; the figure's text
    // is tried next, and without one the photo is hidden.
    if (!picture.isNull()) {
      photo->setPixmap(picture.scaled(photo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
      photo->show();
    } else if (!a.figures[i].empty()) {
      // The stock figure of the player's position group.
      photo->setPixmap({});
      photo->setText(ToQ(a.figures[i]));
      photo->setStyleSheet(QStringLiteral("background: #404040; color: white; font-weight: bold;"));
      photo->show();
    } else {
      photo->hide();
    }
  }
  // Has to come last, since the code above has just made these widgets visible again.
  if (analysisElsewhere_) HideOwnAnalysis();
}

void PlayPresenter::LeaveAnalysisToScreen() {
  // The flag covers the plays still to come, as FillAnalysis checks it; the call below hides what
  // is showing now.
  analysisElsewhere_ = true;
  HideOwnAnalysis();
}

void PlayPresenter::HideOwnAnalysis() {
  analysis_->hide();
  impactLabel_->hide();
  impact_->hide();
  for (QLabel* label : players_) label->hide();
  for (QLabel* photo : photos_) photo->hide();
}

void PlayPresenter::ShowHighlight(const ShownText& item) {
  Paint(highlight_, item);
  highlight_->setVisible(!item.text.empty());
}

void PlayPresenter::Present(const ShownPlay& play) {
  // The rest of the interrupted play is dropped, not run: its remaining lines never appear, and
  // neither Shown nor the viewed report is sent for it.
  if (Presenting()) {
    timer_.Stop();
    waiting_ = false;
    steps_.clear();
  }
  // A copy, because the steps run from later timer and peer callbacks, when the caller's play may
  // be gone.
  play_ = play;
  ++presentation_;
  const ShownPlay& p = play_;
  setCursor(Qt::WaitCursor);
  // The stack is laid out against the box's size, which a window not yet
  // shown has only once its layout has run.
  if (layout() != nullptr) layout()->activate();

  // The players fall silent and the play calls are covered.
  if (!p.replay) {
    effects_.Stop();
    crowd_.Stop();
  }
  overCalls_->setText(QStringLiteral(" Viewing Play.. "));
  overCalls_->show();

  // Header, cleared box, border, defence line.
  Paint(offenseTeam_, p.offenseTeam);
  Paint(defenseTeam_, p.defenseTeam);
  Paint(offenseFormation_, p.offenseFormation);
  Paint(defenseFormation_, p.defenseFormation);
  if (p.clearsBox) ClearBox();
  for (QLabel* marker : markers_) marker->hide();
  // The selector names the box so that the border stays off the labels inside it, which are
  // QFrames too. The empty sheet removes the border of an earlier play.
  box_->setStyleSheet(
      p.border ? QStringLiteral("QFrame#PbpPicture { border: 3px solid %1; }").arg(Colour(p.borderColor).name())
               : QString());
  Paint(defenseLine_, p.defenseLine);
  defenseLine_->setVisible(!p.defenseLine.text.empty());
  analysis_->clearContents();
  LayOutStack();

  if (p.displayLocation != 0) overCalls_->setText(ToQ(" " + p.callSummary + " "));

  // A replay shows as many of its lines as the box holds.
  std::size_t firstLine = 0;
  if (p.replay) {
    // The last lines are the ones kept. A box 300 high with lines of 20 gives (300 - 20) / 21 =
    // 13, so a play of 20 lines starts at index 7. At least one line is shown however small the
    // box.
    const int fit = std::max((box_->height() - LineHeight()) / (LineHeight() + 1), 1);
    if (p.lines.size() > static_cast<std::size_t>(fit)) firstLine = p.lines.size() - static_cast<std::size_t>(fit);
  }

  // The host sends a new play before showing it, and shows it once the
  // client has it.
  const bool hostsNewPlay = peer_ != nullptr && peer_->IsHost() && !p.replay;
  if (hostsNewPlay) {
    // Queued ahead of the lines, so none of them appears before the peer resumes. The step after
    // it puts the play's own defence line back over the notice.
    QueueGate([this](std::function<void()> resume) {
      Paint(defenseLine_, ShownText{" Please wait..", 0xFFFFFF, 0x0000FF});
      defenseLine_->show();
      peer_->SendPlay(play_, std::move(resume));
    });
    Queue([this] {
      Paint(defenseLine_, play_.defenseLine);
      defenseLine_->setVisible(!play_.defenseLine.text.empty());
    });
  }
  Queue(nullptr, p.beforeLinesMs);
  for (std::size_t i = firstLine; i < p.lines.size(); ++i) {
    const ShownLine& line = p.lines[i];
    int wait = line.waitMs;
    // The speaking time is added to the line's own wait: 40 characters with a wait of 500 give 500
    // + 40 * 70 = 3300 milliseconds.
    if (!line.spoken.empty()) wait += kSpokenMillisecondsPerCharacter * static_cast<int>(line.spoken.size());
    Queue(
        [this, i] {
          const ShownLine& shown = play_.lines[i];
          PlaySounds(shown.sounds);
          ShowLine(shown);
          if (!shown.spoken.empty()) speaker_.Speak(shown.spoken, SpeechMode::Interrupt);
        },
        wait);
  }
  // Runs once the last line's wait is over, so the later formations and the analysis do not appear
  // ahead of the narration.
  Queue([this] {
    if (play_.laterFormations) {
      offenseFormation_->setText(ToQ(play_.laterOffenseFormation));
      defenseFormation_->setText(ToQ(play_.laterDefenseFormation));
    }
    PlaySounds(play_.crowd);
    if (!play_.fightSong.empty()) {
      effects_.SetVolume(play_.fightSongVolume);
      effects_.Play(soundFolder_ / play_.fightSong);
    }
    FillAnalysis(play_.analysis);
  });
  if (!p.banner.text.empty()) {
    Queue(
        [this] {
          Paint(banner_, play_.banner);
          banner_->show();
        },
        p.bannerMs);
  }
  // Queued even when this play has no banner, because a play cut short during its banner leaves it
  // on screen.
  Queue([this] { banner_->hide(); });
  if (!p.synopsis.empty()) {
    Queue([this] { speaker_.Speak(play_.synopsis, SpeechMode::Background); }, p.synopsisMs);
  }
  if (!p.flagPhrase.empty()) Queue([this] { speaker_.Speak(play_.flagPhrase, SpeechMode::Interrupt); });
  Queue(nullptr, p.betweenPlaysMs);
  // Answers to the ReportViewed that the client sends from Finish: the host goes no further until
  // the client has caught up.
  if (hostsNewPlay) QueueGate([this](std::function<void()> resume) { peer_->AwaitViewed(std::move(resume)); });
  Queue(nullptr, p.touchdownMs);
  // The steps up to the first wait run inside this call. A play without waits or gates is over,
  // with Shown emitted, before Present returns.
  RunSteps();
}

}  // namespace fb
