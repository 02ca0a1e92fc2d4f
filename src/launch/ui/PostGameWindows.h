#pragma once
// The windows after a game as the main window reaches them: the Game Over
// window of a finished game, the film list of "Game &Films" and the film
// viewer that both the list and the report window open. Each is opened
// without waiting; the caller hears of the end through its callback.

#include <QPointer>
#include <filesystem>
#include <functional>
#include <memory>

#include "reports/output/Report.h"

class QWidget;

namespace fb {

class FilmListWindow;
class FilmViewerWindow;
class Game;
class GameOverWindow;

class PostGameWindows final {
 public:
  // `reportWindowShown` tells whether the report window is open; the Game
  // Over window is drawn on `backgroundPicture`.
  PostGameWindows(ReportContext reports, std::function<bool()> reportWindowShown,
                  std::filesystem::path backgroundPicture, QWidget& parent);
  ~PostGameWindows();
  PostGameWindows(const PostGameWindows&) = delete;
  PostGameWindows& operator=(const PostGameWindows&) = delete;

  // "Game &Films": the films of the current season folder.
  void ShowFilmList();
  // The viewer on film `film` at play `play` (the first when 0), over the
  // window that is modal now, if any.
  void OpenFilm(const std::filesystem::path& film, int play);
  // The Game Over window of the finished `game`; `done` runs once the user
  // has left it. The game must stay alive until then.
  void ShowGameOver(Game& game, std::function<void()> done);

  // The windows last opened, while they live.
  FilmListWindow* FilmList() const;
  FilmViewerWindow* FilmViewer() const;
  GameOverWindow* GameOver() const;

 private:
  ReportContext reports_;
  std::function<bool()> reportWindowShown_;
  std::filesystem::path backgroundPicture_;
  QWidget& parent_;
  QPointer<FilmListWindow> filmList_;
  QPointer<FilmViewerWindow> filmViewer_;
  QPointer<GameOverWindow> gameOver_;
};

}  // namespace fb
