// The game screen shows a finished play: the presenter tells it, then the
// chalkboard re-enacts it on the horizontal field. The game waits on the
// one request until both are done.
#include <QFrame>
#include <QLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/Game.h"
#include "gamescreen/ui/FieldAnimator.h"
#include "gamescreen/ui/FieldWidget.h"
#include "gamescreen/ui/GameScreenWindow.h"
#include "narration/ui/PlayPresenter.h"
#include "platform/Speaker.h"
#include "platform/ui/QtSoundPlayer.h"
#include "season/GameEnvironmentOwner.h"
#include "store/League.h"
#include "store/ProgramState.h"

namespace fb {

namespace {

constexpr double kAnimationTwipsPerPixel = 15;

}  // namespace

void GameScreenWindow::ReleaseAnimation() {
  delete animator_;
  animator_ = nullptr;
  delete presenter_;
  presenter_ = nullptr;
}

void GameScreenWindow::SetNarration(Speaker& speaker, std::filesystem::path soundFolder) {
  ownEffects_ = std::make_unique<QtSoundPlayer>(this);
  ownCrowd_ = std::make_unique<QtSoundPlayer>(this);
  ownTimer_ = std::make_unique<QtPresenterTimer>();
  SetNarration(speaker, *ownEffects_, *ownCrowd_, *ownTimer_, std::move(soundFolder));
}

void GameScreenWindow::SetNarration(Speaker& speaker, SoundPlayer& effects, SoundPlayer& crowd, PresenterTimer& timer,
                                    std::filesystem::path soundFolder) {
  delete presenter_;
  speaker_ = &speaker;
  presenter_ = new PlayPresenter(effects, crowd, speaker, timer, std::move(soundFolder), pbpPanel_);
  presenter_->setObjectName("PlayPresenter");
  pbpPanel_->layout()->addWidget(presenter_);
  // The analysis has the information tab's first page; the play-by-play
  // panel keeps the lines alone.
  if (QWidget* page = info_->widget(0)) {
    QLayout* pageLayout = page->layout();
    if (pageLayout == nullptr) {
      pageLayout = new QVBoxLayout(page);
      pageLayout->setContentsMargins(2, 2, 2, 2);
    }
    pageLayout->addWidget(presenter_->AnalysisPanel());
    // The page shows the play's analysis itself; the column adds its
    // banner and highlight.
    if (infoExtras_ != nullptr) presenter_->LeaveAnalysisToScreen();
  }
  // The list stays for the reports' sake but the presenter shows the plays.
  pbp_->hide();
  connect(presenter_, &PlayPresenter::Shown, this, [this] { AnimateShownPlay(); });
}

void GameScreenWindow::ShowPlay(const Game& game, const ShownPlay& play, GameReply<void> reply) {
  // A play still showing is done with: its game waits no longer.
  if (showReply_) FinishShowingPlay();
  showing_ = &game;
  showReply_ = std::move(reply);
  playShowing_ = true;
  KeepShownPlay(game, play);
  if (replay_ != nullptr) replay_->setEnabled(false);
  if (presenter_ != nullptr) {
    presenter_->Present(play);
  } else {
    AnimateShownPlay();
  }
}

void GameScreenWindow::AnimateShownPlay() {
  if (showing_ == nullptr) return;
  // An abandoned game is gone: nothing of it is read any more.
  if (over_) {
    FinishShowingPlay();
    return;
  }
  const Game& game = *showing_;
  const ProgramSetupRecord& setup = program_.setup.record;
  const bool chalkboard = setup.ChalkboardOn == 1 && !game.modes.ReplayingStoredPlay && !game.modes.InstantMode;
  if (!chalkboard || animator_ == nullptr) {
    FinishShowingPlay();
    return;
  }
  AnimationInput in = AnimationInputOf(game, fieldView_->Scene(), setup);
  in.measureCaption = [points = in.scene.markerFontPoints](const std::string& text) {
    return MeasureCaption(points, text);
  };
  in.formHeight = (height() - menuBar_->height()) * kAnimationTwipsPerPixel;
  if (league_ != nullptr) {
    in.KickoffYardLine = league_->rules.KickoffSpot + in.KickoffSpotAdjustment;
    in.ExtraPointKickLine = league_->rules.ExtraPointKickLine;
    in.goalPostsOnGoalLine = league_->rules.GoalPostPosition == "GOALLINE";
  }
  const PlayAnimation animation = BuildPlayAnimation(in);
  if (animation.frames.empty()) {
    FinishShowingPlay();
    return;
  }
  const int offset = animation.animationOffset;
  const bool animated = animation.animated;
  // The one value handed back, once the play has been shown.
  auto done = std::make_shared<QMetaObject::Connection>();
  *done = connect(animator_, &FieldAnimator::Finished, this, [this, done, offset, animated] {
    disconnect(*done);
    if (animated && showing_ != nullptr && !over_) {
      // The game waits on this request: it is the game thread's own game,
      // which the request lets the window change until it is answered.
      const_cast<Game*>(showing_)->modes.AnimationOffset = offset;
    }
    FinishShowingPlay();
  });
  animator_->Play(animation, fieldView_->Scene(), [this](const AnimationEvent& e) { PlayAnimationEvent(e); });
}

void GameScreenWindow::PlayAnimationEvent(const AnimationEvent& event) {
  switch (event.kind) {
    case AnimationEvent::Kind::Sound:
      if (presenter_ != nullptr && isVisible()) presenter_->PlayGameSound(event.code, event.volume);
      break;
    case AnimationEvent::Kind::Speech:
      if (speaker_ != nullptr && !event.text.empty())
        speaker_->Speak(event.text, event.flags == 2 ? SpeechMode::Interrupt : SpeechMode::Background);
      break;
    case AnimationEvent::Kind::Lines:
    case AnimationEvent::Kind::Refresh:
      // The presenter has shown the lines; the game's next update redraws.
      break;
  }
}

void GameScreenWindow::FinishShowingPlay() {
  showing_ = nullptr;
  playShowing_ = false;
  if (replay_ != nullptr) replay_->setEnabled(true);
  PlaceReplayButton();
  if (GameReply<void> reply = std::move(showReply_)) {
    showReply_ = nullptr;
    reply();
  }
}

void GameScreenWindow::PlaceReplayButton() {
  if (replay_ == nullptr) return;
  replay_->setVisible(animator_ != nullptr && !animator_->Stored().empty() &&
                      program_.setup.record.FieldOrientation == 0);
  // The play-by-play stops above the panel's bottom row of buttons.
  if (QLayout* lines = pbpPanel_->layout())
    lines->setContentsMargins(2, 2, 2, std::max(2, pbpPanel_->height() - replay_->y() + 2));
}

void GameScreenWindow::ReplayLastPlay() {
  if (animator_ == nullptr || playShowing_ || program_.setup.record.FieldOrientation == 1) return;
  animator_->Replay();
}

}  // namespace fb
