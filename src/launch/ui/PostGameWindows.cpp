/*
 * Opens the windows that follow a game: the film list, the viewer it leads to, and the Game Over
 * window. Each is shown with open(), so calls return at once and later events arrive through
 * callbacks.
 */
#include "launch/ui/PostGameWindows.h"

#include <QApplication>

#include "launch/ui/FilmViewerWindow.h"
#include "launch/ui/GameOverWindow.h"
#include "store/ProgramState.h"

namespace fb {

PostGameWindows::PostGameWindows(ReportContext reports, std::function<bool()> reportWindowShown,
                                 std::filesystem::path backgroundPicture, QWidget& parent)
    : reports_(reports),
      reportWindowShown_(std::move(reportWindowShown)),
      backgroundPicture_(std::move(backgroundPicture)),
      parent_(parent) {}

PostGameWindows::~PostGameWindows() = default;

FilmListWindow* PostGameWindows::FilmList() const { return filmList_.data(); }

FilmViewerWindow* PostGameWindows::FilmViewer() const { return filmViewer_.data(); }

GameOverWindow* PostGameWindows::GameOver() const { return gameOver_.data(); }

void PostGameWindows::ShowFilmList() {
  // The list is made anew for the season chosen now.
  if (filmList_) filmList_->deleteLater();
  filmList_ = new FilmListWindow(
      reports_.state.setup.LeagueFolder, [this](const std::filesystem::path& film, int play) { OpenFilm(film, play); },
      &parent_);
  filmList_->setAttribute(Qt::WA_DeleteOnClose);
  filmList_->open();
}

void PostGameWindows::OpenFilm(const std::filesystem::path& film, int play) {
  QWidget* over = QApplication::activeModalWidget();
  if (over == filmViewer_.data()) over = filmViewer_->parentWidget();
  if (over == nullptr) over = &parent_;
  // A viewer is reused only while it hangs over the same window; otherwise it is replaced, so that
  // it stays a child of the window it must appear above.
  if (!filmViewer_ || filmViewer_->parentWidget() != over) {
    if (filmViewer_) filmViewer_->deleteLater();
    filmViewer_ = new FilmViewerWindow(reports_, reportWindowShown_, over);
  }
  // When the film cannot be opened the viewer is not brought up, but it is kept for the next try.
  if (!filmViewer_->OpenFilm(film, play)) return;
  filmViewer_->open();
  filmViewer_->raise();
}

void PostGameWindows::ShowGameOver(Game& game, std::function<void()> done) {
  auto* window = new GameOverWindow(reports_, game, backgroundPicture_, &parent_);
  gameOver_ = window;
  window->setAttribute(Qt::WA_DeleteOnClose);
  // `done` runs once the window has finished, whichever way it was closed, and may be empty. The
  // connection holds it, so it lasts as long as the window.
  QObject::connect(window, &QDialog::finished, window, [done = std::move(done)] {
    if (done) done();
  });
  window->open();
}

}  // namespace fb
