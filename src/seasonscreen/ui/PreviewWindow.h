#pragma once
// "Game Preview": the match-up shown once a game, just before the first
// snap, over the game screen. "Play" closes it and the game goes on; a
// click on a starter opens his player card.

#include <QDialog>
#include <array>
#include <functional>
#include <memory>

#include "seasonscreen/PreGamePreview.h"

class QLabel;
class QTableWidget;

namespace fb {

class Game;
struct ProgramState;

// Plays the pre-game music; a machine without an audio device stays silent.
class PregameMusicPlayer {
 public:
  virtual ~PregameMusicPlayer() = default;
  virtual void Play(const std::filesystem::path& file) = 0;
};
// Through Qt Multimedia, at full volume; errors are ignored.
std::unique_ptr<PregameMusicPlayer> MakeMediaMusicPlayer(QObject* parent);

class PreviewWindow final : public QDialog {
  Q_OBJECT

 public:
  // Opens the card of player `slot` of side `side` of the game shown; the
  // preview fills itself again once the card is closed.
  using CardOpener = std::function<void(int side, int slot, std::function<void()> closed)>;
  PreviewWindow(const ProgramState& program, PregameMusicPlayer& music, CardOpener openCard, QWidget* parent = nullptr);

  // Fills the preview from `game` and shows it modally; `closed` runs once
  // "Play" (or the game screen) has hidden it. The game must stay unchanged
  // while the preview is up.
  void ShowPreview(Game& game, std::function<void()> closed);
  const PreGamePreview& Shown() const { return preview_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void Fill();
  void FillSide(int side);
  void CellClicked(int side, bool offense, int row);

  const ProgramState& program_;
  PregameMusicPlayer& music_;
  CardOpener openCard_;
  Game* game_ = nullptr;
  PreGamePreview preview_;
  std::function<void()> closed_;
  QLabel* park_ = nullptr;
  QLabel* weather_ = nullptr;
  QLabel* spread_ = nullptr;
  struct SideWidgets {
    QLabel* team = nullptr;
    QLabel* coach = nullptr;
    QLabel* logo = nullptr;
    QLabel* quarterback = nullptr;
    QLabel* quarterbackImage = nullptr;
    QTableWidget* offense = nullptr;
    QTableWidget* defense = nullptr;
  };
  std::array<SideWidgets, 2> sides_{};
};

}  // namespace fb
