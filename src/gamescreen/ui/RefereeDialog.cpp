/*
 * Builds the foul window in the constructor, plays its announcement through a clip queue and turns
 * a click, a key press or a timer into one answer. The constructor fills call_, pauseApplies_ and
 * clips_ before Build, which lays out the widgets from them and queues the clips. Steps of that
 * queue call ShowTexts, and its end calls AnnouncementDone, which starts the closing timer in
 * Notice mode. Buttons, keys and timer meet in AcceptFoul or DeclineFoul, which set answer_ and go
 * through Finish. From then on finishing_ turns further answers away and lets the window close.
 */
#include "gamescreen/ui/RefereeDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/Game.h"
#include "gamescreen/ui/ClipQueue.h"
#include "gamescreen/ui/DialogPictures.h"
#include "platform/Cp1252.h"
#include "platform/TextTrim.h"
#include "platform/ui/GridTable.h"
#include "platform/ui/OpenMessageBox.h"
#include "rosterscreen/ui/StockFigure.h"
#include "store/PasserRating.h"
#include "store/ProgramState.h"

namespace fb {

namespace {

constexpr double kRefereeDialogTwipsPerPixel = 15;
// How long a shown foul stays up after its announcement when pauses apply.
constexpr int kNoticeCloseMs = 1500;
constexpr int kAnnouncementPauseMs = 500;
// The window grows and the buttons move down by this much when the accept options are offered: 900
// / 15 = 60 pixels.
constexpr int kOptionsHeightTwips = 900;
constexpr int kKickoffNoteHeightTwips = 600;
// A photo file this short holds no picture.
constexpr std::uintmax_t kShortestPhoto = 30;

// Rounds to the nearest pixel, so 8300 twips become 553 pixels (8300 / 15 = 553.33).
int Px(double twips) { return static_cast<int>(std::lround(twips / kRefereeDialogTwipsPerPixel)); }

QString RefereeDialogText(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

// The parent owns the label. Word wrap is on for each one, since texts of varying length go into
// fixed rectangles.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect place) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(place);
  label->setWordWrap(true);
  return label;
}

}  // namespace

RefereeDialog::RefereeDialog(ProgramState& program, const Game& game, const PenaltyQuestion& question, Mode mode,
                             SoundPlayer* voice, SoundPlayer* crowd, QWidget* parent)
    : QDialog(parent), program_(program), question_(question), mode_(mode), crowd_(crowd) {
  setObjectName("REFEREE");
  setWindowTitle("Penalty!");
  const ProgramSetupRecord& setup = program_.setup.record;
  RefereeVoice refereeVoice;
  refereeVoice.announcements = setup.RefereeAnnouncements != 0;
  refereeVoice.announcementVolume = setup.RefereeAnnouncementVolume;
  refereeVoice.soundEffects = setup.PlaySoundEffects != 0;
  refereeVoice.crowdVolume = setup.CrowdNoiseVolume;
  // Each foul draws its clips from a generator of its own, so that showing
  // it changes nothing in the game.
  LocalDraws draws(static_cast<std::uint64_t>(game.log.FilmPlays.size()) * 7919u + 17u);
  // The seed depends only on the number of filmed plays, so the same count starts the same draws:
  // 10 plays give 10 * 7919 + 17 = 79207. Build reads call_, so this has to come first.
  call_ = BuildRefereeCall(RefereeFoulOf(game, question), refereeVoice, draws);
  const bool anyHuman = game.situation.CoachControl[1] == 'H' || game.situation.CoachControl[2] == 'H';
  // Instant display drops the pauses only when neither side is coached by a human; with a human
  // coach the pause setting alone decides.
  pauseApplies_ = setup.PenaltyDisplayPause != 0 && (anyHuman || !setup.InstantDisplay());
  bothComputer_ = !anyHuman;
  clips_ = new ClipQueue(program_.folders.sounds, voice, this);
  Build(game);
  PlaceWhereLastShown();
}

void RefereeDialog::PlaceWhereLastShown() {
  // A place that would put the window off the game screen starts it at the
  // corner again.
  ProgramSetupRecord& setup = program_.setup.record;
  const QWidget* screen = parentWidget();
  // The limit is 80 percent of the parent's width, in twips: a parent 1000 pixels wide gives 0.8 *
  // 1000 * 15 = 12000. Without a parent it is 0, so only a stored 0 passes.
  const double limit = std::round(0.8 * (screen != nullptr ? screen->width() : 0) * kRefereeDialogTwipsPerPixel);
  const auto outside = [limit](std::int32_t twips) { return twips < 0 || twips > limit; };
  // One coordinate out of range resets both, so the window never keeps half of an old place.
  if (outside(setup.PenaltyWindowLeft) || outside(setup.PenaltyWindowTop)) {
    setup.PenaltyWindowLeft = 0;
    setup.PenaltyWindowTop = 0;
  }
  move(Px(setup.PenaltyWindowLeft), Px(setup.PenaltyWindowTop));
}

RefereeDialog::~RefereeDialog() = default;

// Creates the widgets at fixed places, then queues the announcement. It runs once, from the
// constructor, and takes what it needs from the game here, because the dialog keeps no reference
// to it.
void RefereeDialog::Build(const Game& game) {
  int heightTwips = 4275;
  if (question_.onKickoff) heightTwips += kKickoffNoteHeightTwips;
  // Options are offered only when a coach decides and there is at least one; the height, the frame
  // and the button row all follow this flag.
  const bool offered = mode_ == Mode::Decide && !question_.acceptOptions.empty();
  if (offered) heightTwips += kOptionsHeightTwips;
  // With both additions the height is 4275 + 600 + 900 = 5775 twips, or 385 pixels.
  setFixedSize(Px(8300), Px(heightTwips));

  auto* title = MakeLabel(this, "Label1", "PENALTY", QRect(Px(385), Px(60), Px(7500), Px(360)));
  QFont bold = title->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 4);
  title->setFont(bold);
  title->setAlignment(Qt::AlignCenter);
  situation_ =
      MakeLabel(this, "Label2", RefereeDialogText(call_.situation), QRect(Px(385), Px(420), Px(7500), Px(300)));
  situation_->setAlignment(Qt::AlignCenter);
  signal_ = MakeLabel(this, "RefereeImage", QString(), QRect(Px(call_.signalLeftTwips), Px(780), Px(1500), Px(1800)));
  signal_->setAlignment(Qt::AlignCenter);
  photo_ = MakeLabel(this, "PenaltyImage", QString(), QRect(Px(6500), Px(780), Px(1500), Px(1650)));
  photo_->setScaledContents(true);
  foul_ = MakeLabel(this, "Label3", QString(), QRect(Px(2000), Px(800), Px(4400), Px(500)));
  foul_->setAlignment(Qt::AlignCenter);
  foul_->setFont(bold);
  yards_ = MakeLabel(this, "Label4", QString(), QRect(Px(2000), Px(1350), Px(4400), Px(400)));
  yards_->setAlignment(Qt::AlignCenter);
  special_ = MakeLabel(this, "SpecialLabel", QString(), QRect(Px(2000), Px(1800), Px(4400), Px(450)));
  special_->setAlignment(Qt::AlignCenter);
  safety_ = MakeLabel(this, "EndZoneHoldingLabel", "Safety!", QRect(Px(2000), Px(2300), Px(4400), Px(400)));
  safety_->setAlignment(Qt::AlignCenter);
  safety_->setFont(bold);
  // These start hidden and appear as the announcement reaches them. The photo is the exception: it
  // is shown further down as soon as a picture is set.
  for (QLabel* hidden : {signal_, photo_, foul_, yards_, special_, safety_}) hidden->hide();

  int buttonsTop = 2850;
  options_ = new QFrame(this);
  options_->setObjectName("PenaltyOptionFrame");
  options_->setFrameShape(QFrame::StyledPanel);
  options_->setGeometry(Px(2000), Px(2800), Px(4400), Px(850));
  auto* optionLayout = new QVBoxLayout(options_);
  optionLayout->setContentsMargins(6, 2, 6, 2);
  optionLayout->addWidget(new QLabel("Accept Penalty And:", options_));
  option1_ = new QRadioButton(options_);
  option1_->setObjectName("AcceptOption1");
  option2_ = new QRadioButton(options_);
  option2_->setObjectName("AcceptOption2");
  optionLayout->addWidget(option1_);
  optionLayout->addWidget(option2_);
  options_->setVisible(offered);
  // The list is known to hold a first entry here, so index 0 is valid; the second is read only
  // after a size check. A preselected option of 1 checks the first button, any other value the
  // second.
  if (offered) {
    option1_->setText(RefereeDialogText(question_.acceptOptions[0]));
    if (question_.acceptOptions.size() > 1) option2_->setText(RefereeDialogText(question_.acceptOptions[1]));
    (question_.preselectedOption == 1 ? option1_ : option2_)->setChecked(true);
    buttonsTop += kOptionsHeightTwips;
  }

  accept_ = new QPushButton(this);
  accept_->setObjectName("ACCEPT");
  // In a QDialog push buttons are auto-default, so Enter could press one. Turning this off on both
  // buttons keeps a stray Enter from deciding the foul.
  accept_->setAutoDefault(false);
  accept_->setGeometry(Px(2335), Px(buttonsTop), Px(1200), Px(400));
  decline_ = new QPushButton(this);
  decline_->setObjectName("DECLINE");
  decline_->setAutoDefault(false);
  decline_->setGeometry(Px(5515), Px(buttonsTop + 5), Px(1200), Px(400));
  // An automatic decision offers one "Ok", centred under the note.
  const int centred = Px(2000 + 4400 / 2 - 1200 / 2);
  accept_->setText(call_.acceptCaption.empty() ? "Accept" : RefereeDialogText(call_.acceptCaption));
  decline_->setText(call_.declineCaption.empty() ? "Decline" : RefereeDialogText(call_.declineCaption));
  // An empty caption means the choice is not on offer. The button is hidden, and keyPressEvent
  // tests that visibility before it takes A or D in Decide mode.
  accept_->setVisible(!call_.acceptCaption.empty());
  decline_->setVisible(!call_.declineCaption.empty());
  // The centred left edge is 2000 + 2200 - 600 = 3600 twips, or 240 pixels. Only the horizontal
  // place changes.
  if (call_.acceptCaption == "Ok") accept_->move(centred, accept_->y());
  if (call_.declineCaption == "Ok") decline_->move(centred, decline_->y());
  connect(accept_, &QPushButton::clicked, this, &RefereeDialog::AcceptFoul);
  connect(decline_, &QPushButton::clicked, this, &RefereeDialog::DeclineFoul);

  auto* onKickoff = MakeLabel(this, "PenaltyAssessedOnKickoffLabel", "This Penalty Will Be Assessed On The Kickoff.",
                              QRect(Px(385), Px(buttonsTop + 500), Px(7500), Px(400)));
  onKickoff->setAlignment(Qt::AlignCenter);
  onKickoff->setVisible(question_.onKickoff);

  // The offender's photo, or his kind's stock figure.
  const PenaltyState& p = game.penalty;
  // Slot and side are checked before they index the player tables, and a foul without a valid
  // offender shows no photo. A safety shows none either.
  if (p.PenalizedPlayer >= 1 && p.PenalizedPlayer <= kMaxPlayerSlot && (p.PenalizedSide == 1 || p.PenalizedSide == 2) &&
      !question_.safety) {
    const PlaySide& side = game.Side(p.PenalizedSide);
    const PlayerBlock& block = side.players[p.PenalizedPlayer];
    PictureRules rules;
    rules.shortestBytes = kShortestPhoto;
    rules.endings = {".BMP", ".GIF", ".JPG", "JPEG"};
    rules.refuseUnderscoreStem = true;
    std::optional<QPixmap> picture = LoadDialogPicture(program_.PhotoFolder, block.ratings.photoFileName, rules);
    if (!picture)
      picture = DrawStockFigure(GetPlayerImageKind(block.player, block.realSeason), photo_->size(),
                                ColorFromRgbValue(side.misc.secondaryColor), ColorFromRgbValue(side.misc.primaryColor));
    photo_->setPixmap(*picture);
    photo_->show();
  }

  // Only AnnouncementDone starts this timer, and only in Notice mode. It ends in AcceptFoul, so a
  // foul that closes by itself counts as accepted.
  closeTimer_ = new QTimer(this);
  closeTimer_->setSingleShot(true);
  connect(closeTimer_, &QTimer::timeout, this, &RefereeDialog::AcceptFoul);

  // The announcement: a pause, the clips, and the texts as they are read.
  std::vector<ClipQueue::Step> steps;
  // A step without a file only waits. This one delays the first clip.
  if (pauseApplies_ && program_.setup.record.RefereeAnnouncementVolume != 1)
    steps.push_back({"", false, 0, kAnnouncementPauseMs, nullptr});
  for (std::size_t i = 0; i < call_.clips.size(); ++i) {
    const RefereeClip& clip = call_.clips[i];
    ClipQueue::Step step{clip.file, clip.wait, clip.volume, 0, nullptr};
    // A step holds one action to run before its clip, so the crowd and yards tests below replace
    // this one when they match. ShowTexts shows the signal as well.
    if (i == 0) step.before = [this] { signal_->show(); };
    if (clip.crowd) {
      // The crowd has a player of its own beside the referee's voice.
      step.before = [this, clip] {
        // Without a crowd player the step passes silently.
        if (crowd_ == nullptr) return;
        crowd_->SetVolume(clip.volume);
        crowd_->Play(program_.folders.sounds / clip.file);
      };
      // The crowd player takes the file from its own copy of the clip. Clearing it in the step
      // keeps the voice queue from playing it too.
      step.file.clear();
    }
    // The texts appear with the clip that reads the yards: a file name containing "yards" or
    // starting with a digit. The cast is needed because isdigit is undefined for negative char
    // values.
    if (clip.file.find("yards") != std::string::npos || std::isdigit(static_cast<unsigned char>(clip.file[0])))
      step.before = [this] { ShowTexts(); };
    steps.push_back(std::move(step));
  }
  // At this volume setting the signal gets a pause of its own after the clips, before the end of
  // the queue brings up the texts.
  if (pauseApplies_ && program_.setup.record.RefereeAnnouncementVolume == 0)
    steps.push_back({"", false, 0, kAnnouncementPauseMs, [this] { signal_->show(); }});
  clips_->Start(std::move(steps), [this] { AnnouncementDone(); });
}

// May run several times, from a yards clip and again from AnnouncementDone. It only copies from
// call_, so repeating it changes nothing.
void RefereeDialog::ShowTexts() {
  if (!call_.signal.empty()) {
    // If the picture can't be loaded, the signal's own text stands in its place.
    std::optional<QPixmap> picture =
        LoadDialogPicture(program_.folders.program, "Signal" + call_.signal + ".png", PictureRules{});
    if (picture)
      signal_->setPixmap(picture->scaled(signal_->size(), Qt::KeepAspectRatio));
    else
      signal_->setText(QString::fromStdString(call_.signal));
  }
  signal_->show();
  foul_->setText(RefereeDialogText(call_.foulText));
  yards_->setText(RefereeDialogText(call_.yardsText));
  special_->setText(RefereeDialogText(call_.specialNote));
  foul_->show();
  yards_->show();
  special_->show();
}

// Calls ShowTexts once more because the queue may hold no yards clip to trigger it; the texts
// would otherwise never appear.
void RefereeDialog::AnnouncementDone() {
  ShowTexts();
  safety_->setVisible(question_.safety);
  // Without pauses the timer runs for 0 ms, which closes the window on a later turn of the event
  // loop and not inside this callback. In Decide mode the window waits for the coach.
  if (mode_ == Mode::Notice) closeTimer_->start(pauseApplies_ ? kNoticeCloseMs : 0);
}

// Reached from the button, the A key, a click in Notice mode and the timer, so a second call after
// the first has to do nothing.
void RefereeDialog::AcceptFoul() {
  if (finishing_) return;
  answer_.accept = true;
  answer_.option = 0;
  // Option 0 means there was no choice to make; otherwise it counts from 1. If the options were
  // never offered, neither button is checked and the answer is 1.
  if (!question_.acceptOptions.empty()) answer_.option = option2_->isChecked() ? 2 : 1;
  Finish(true);
}

void RefereeDialog::DeclineFoul() {
  if (finishing_) return;
  // The question is asked only when the coach had accept options in view. The answer arrives in
  // the callback, so this call returns with the foul undecided, and No leaves the window as it
  // was.
  if (mode_ == Mode::Decide && !question_.autoDeclined && options_->isVisible()) {
    OpenMessageBox(this, QMessageBox::Question, "Decline This Penalty?", "Decline This Penalty?",
                   QMessageBox::Yes | QMessageBox::No, [this](QMessageBox::StandardButton button) {
                     if (button != QMessageBox::Yes) return;
                     answer_.accept = false;
                     Finish(false);
                   });
    return;
  }
  answer_.accept = false;
  Finish(false);
}

// Sets finishing_ first, then stops the clips and the timer, so that nothing queued acts on a
// window that is closing.
void RefereeDialog::Finish(bool accepted) {
  finishing_ = true;
  clips_->Stop();
  closeTimer_->stop();
  safety_->hide();
  // The window's place is kept for the next foul and the next session; a
  // foul that two computer coaches accept leaves the file alone.
  ProgramSetupRecord& setup = program_.setup.record;
  // Pixels go back to twips: x 200 is stored as 3000, which PlaceWhereLastShown turns into 200
  // again.
  setup.PenaltyWindowLeft = static_cast<std::int32_t>(std::lround(x() * kRefereeDialogTwipsPerPixel));
  setup.PenaltyWindowTop = static_cast<std::int32_t>(std::lround(y() * kRefereeDialogTwipsPerPixel));
  if ((!accepted || !bothComputer_) && saveSetup_) saveSetup_();
  // The result is Accepted for a declined foul too; the decision itself is in answer_.
  done(QDialog::Accepted);
}

// Upper-casing the typed text makes a and A alike. In Notice mode either key closes the window
// whatever buttons are shown. Both keys are used up here even when they do nothing.
void RefereeDialog::keyPressEvent(QKeyEvent* event) {
  const QString key = event->text().toUpper();
  if (key == "A") {
    if (mode_ == Mode::Notice || accept_->isVisible()) AcceptFoul();
    return;
  }
  if (key == "D") {
    if (mode_ == Mode::Notice || decline_->isVisible()) DeclineFoul();
    return;
  }
  QDialog::keyPressEvent(event);
}

void RefereeDialog::mousePressEvent(QMouseEvent* event) {
  // A shown foul closes on a click anywhere.
  if (mode_ == Mode::Notice) {
    AcceptFoul();
    return;
  }
  QDialog::mousePressEvent(event);
}

void RefereeDialog::closeEvent(QCloseEvent* event) {
  if (finishing_) {
    event->accept();
    return;
  }
  // The referee's decision is never closed away.
  event->ignore();
}

// QDialog calls this for Escape. Doing nothing keeps the foul open until it is answered, which is
// why Finish calls done directly.
void RefereeDialog::reject() {}

}  // namespace fb
