/*
 * Plays one file at a time through a media player that is made by the first Play to find an audio
 * output, then kept. Before that, a volume is only remembered for MakePlayer to apply.
 */
#include "platform/ui/QtSoundPlayer.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#include <algorithm>

namespace fb {

QtSoundPlayer::QtSoundPlayer(QObject* parent) : parent_(parent) {}

bool QtSoundPlayer::MakePlayer() {
  if (player_ != nullptr) return true;
  // The failure is not remembered, so a later Play looks for an output again.
  if (QMediaDevices::defaultAudioOutput().isNull()) return false;
  player_ = new QMediaPlayer(parent_);
  audio_ = new QAudioOutput(parent_);
  audio_->setVolume(static_cast<float>(volume_) / 100.0F);
  player_->setAudioOutput(audio_);
  return true;
}

void QtSoundPlayer::SetVolume(int volume) {
  volume_ = std::clamp(volume, 0, 100);
  if (audio_ != nullptr) audio_->setVolume(static_cast<float>(volume_) / 100.0F);
}

void QtSoundPlayer::Play(const std::filesystem::path& file) {
  if (file.empty()) {
    Stop();
    return;
  }
  if (!MakePlayer()) return;
  player_->setSource(QUrl::fromLocalFile(QString::fromStdString(file.string())));
  player_->play();
}

void QtSoundPlayer::Stop() {
  if (player_ == nullptr) return;
  player_->stop();
  player_->setSource(QUrl());
}

bool QtSoundPlayer::Busy() const {
  if (player_ == nullptr) return false;
  // Loading goes on after play() has returned; counting it as busy keeps a polling caller from
  // taking a sound for finished before it starts.
  switch (player_->mediaStatus()) {
    case QMediaPlayer::LoadingMedia:
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::StalledMedia:
      return true;
    default:
      return player_->playbackState() == QMediaPlayer::PlayingState;
  }
}

}  // namespace fb
