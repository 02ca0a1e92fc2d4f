#pragma once
// The window a watched game shows its plays in until the game screen hosts
// the presenter: the play-by-play with its sounds and the narrator's voice.

#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/ShownPlay.h"

namespace fb {

class PlayPresenter;
class QtPresenterTimer;
class QtSoundPlayer;
class Speaker;

class PlayByPlayWindow final : public QWidget {
  Q_OBJECT

 public:
  // `speaker` is the narrator's and must outlive the window.
  PlayByPlayWindow(Speaker& speaker, std::filesystem::path soundFolder, QWidget* parent);
  ~PlayByPlayWindow() override;

  // Shows `play` and calls `shown` once it has been shown.
  void Show(const ShownPlay& play, std::function<void()> shown);

 private:
  std::unique_ptr<QtSoundPlayer> effects_;
  std::unique_ptr<QtSoundPlayer> crowd_;
  std::unique_ptr<QtPresenterTimer> timer_;
  PlayPresenter* presenter_ = nullptr;
  std::function<void()> shown_;
};

}  // namespace fb
