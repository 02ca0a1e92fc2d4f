/*
 * Runs the replay challenge form, either as a question to the coach or as a notice that closes by
 * itself. A question waits for one of its two buttons. Notices and rulings go through the clip
 * queue, whose callback starts a hold timer that ends the dialog. In ruling mode the constructor
 * leaves the text empty, and the ruling has to be told afterwards for anything to appear and for
 * the hold to begin.
 */
#include "gamescreen/ui/ChallengeDialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "gamescreen/ui/ClipQueue.h"
#include "platform/Cp1252.h"
#include "store/ProgramState.h"

namespace fb {

namespace {

// How long a computer's challenge, the booth's review and a ruling stay up.
constexpr int kReviewHoldMs = 3000;

QString ChallengeDialogText(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

}  // namespace

ChallengeDialog::ChallengeDialog(ProgramState& program, const ChallengeScene& scene, int percent, Mode mode,
                                 SoundPlayer* voice, QWidget* parent)
    : QDialog(parent), program_(program), scene_(scene), mode_(mode) {
  setObjectName("FBReplayChallenge");
  setWindowTitle(ChallengeDialogText(ChallengeCaption(scene_)));
  resize(480, 220);
  auto* layout = new QVBoxLayout(this);
  text_ = new QLabel(this);
  text_->setObjectName("ChallengeLabel");
  text_->setWordWrap(true);
  text_->setMinimumHeight(90);
  layout->addWidget(text_);
  auto* pct = new QLabel(QStringLiteral("%1%").arg(percent), this);
  pct->setObjectName("ChallengePctLabel");
  layout->addWidget(pct);
  auto* buttons = new QHBoxLayout;
  challenge_ = new QPushButton("Challenge!", this);
  challenge_->setObjectName("ChallengeCommand");
  cancel_ = new QPushButton("Cancel", this);
  cancel_->setObjectName("CancelCommand");
  for (QPushButton* b : {challenge_, cancel_}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  layout->addLayout(buttons);
  hold_ = new QTimer(this);
  hold_->setSingleShot(true);
  // A notice that runs out ends as Accepted, just as a thrown flag does, so the caller has to use
  // Challenged() to tell them apart.
  connect(hold_, &QTimer::timeout, this, [this] {
    finishing_ = true;
    done(QDialog::Accepted);
  });
  clips_ = new ClipQueue(program_.folders.sounds, voice, this);

  connect(challenge_, &QPushButton::clicked, this, [this] {
    // Set before done(), so that whoever hears of the finish already reads the right answer. The
    // finishing flag likewise comes first, so that a close event from then on is accepted.
    challenged_ = true;
    challenge_->setEnabled(false);
    cancel_->setEnabled(false);
    finishing_ = true;
    done(QDialog::Accepted);
  });
  connect(cancel_, &QPushButton::clicked, this, [this] {
    challenge_->setEnabled(false);
    cancel_->setEnabled(false);
    finishing_ = true;
    done(QDialog::Rejected);
  });

  // Ask mode alone is not enough: a booth review or a computer's challenge leaves both buttons
  // disabled and is shown as a notice.
  const bool asks = mode_ == Mode::Ask && !scene_.boothReview && !scene_.computerChallenger;
  challenge_->setEnabled(asks);
  cancel_->setEnabled(asks);
  if (mode_ == Mode::Ruling) return;
  text_->setText(ChallengeDialogText(ChallengeQuestionText(scene_)));
  if (asks) return;
  const ProgramSetupRecord& setup = program_.setup.record;
  std::vector<ClipQueue::Step> steps;
  if (scene_.boothReview && setup.RefereeAnnouncements != 0 && setup.RefereeAnnouncementVolume > 0) {
    // The seed comes from the ball spot alone, so a spot of 35 gives 136, and the roll picks which
    // recording is named.
    LocalDraws draws(static_cast<std::uint64_t>(scene_.ballSpot) + 101u);
    steps.push_back({"FBReplay-PlayUnderReview" + std::to_string(draws.Roll(2)) + ".mp3", true,
                     setup.RefereeAnnouncementVolume, 0, nullptr});
  }
  clips_->Start(std::move(steps), [this] { Hold(); });
}

ChallengeDialog::~ChallengeDialog() = default;

// The ruling's wording and clips are drawn from a seed of spot and down: spot 35 on third down
// gives 35 * 31 + 3 = 1088. With announcements off or at zero volume the text still appears, but
// no clips are queued.
void ChallengeDialog::TellRuling(bool won) {
  const ProgramSetupRecord& setup = program_.setup.record;
  LocalDraws draws(static_cast<std::uint64_t>(scene_.ballSpot) * 31u + static_cast<std::uint64_t>(scene_.down));
  const ChallengeRuling ruling = ChallengeRulingOf(scene_, won, false, draws);
  text_->setText(ChallengeDialogText(ruling.text));
  text_->setStyleSheet("QLabel { color: red; font-weight: bold; }");
  challenge_->setEnabled(false);
  cancel_->setEnabled(false);
  std::vector<ClipQueue::Step> steps;
  if (setup.RefereeAnnouncements != 0 && setup.RefereeAnnouncementVolume > 0)
    for (const std::string& clip : ruling.clips) steps.push_back({clip, true, setup.RefereeAnnouncementVolume, 0, nullptr});
  clips_->Start(std::move(steps), [this] { Hold(); });
}

QString ChallengeDialog::Shown() const { return text_->text(); }

// Starting a running timer begins its three seconds anew.
void ChallengeDialog::Hold() { hold_->start(kReviewHoldMs); }

void ChallengeDialog::closeEvent(QCloseEvent* event) {
  // Once an end has been decided the close goes through. Before that it is refused, and with the
  // cancel button disabled, as in a notice or a ruling, the close box does nothing and the form
  // stays for its full hold.
  if (finishing_) {
    event->accept();
    return;
  }
  event->ignore();
  // While the coach may still cancel, the close box lets the ruling stand.
  if (cancel_->isEnabled()) cancel_->click();
}

// Escape follows the same rule as the close box: it cancels a pending question and is otherwise
// ignored, since the base class is not called.
void ChallengeDialog::reject() {
  if (cancel_->isEnabled()) cancel_->click();
}

}  // namespace fb
