#include "narration/ui/PlayByPlayWindow.h"

#include <QVBoxLayout>

#include "narration/ui/PlayPresenter.h"
#include "platform/ui/QtSoundPlayer.h"

namespace fb {

PlayByPlayWindow::PlayByPlayWindow(Speaker& speaker, std::filesystem::path soundFolder, QWidget* parent)
    : QWidget(parent, Qt::Window),
      effects_(std::make_unique<QtSoundPlayer>(this)),
      crowd_(std::make_unique<QtSoundPlayer>(this)),
      timer_(std::make_unique<QtPresenterTimer>()) {
  setObjectName(QStringLiteral("PlayByPlayWindow"));
  setWindowTitle(tr("Play-By-Play"));
  presenter_ = new PlayPresenter(*effects_, *crowd_, speaker, *timer_, std::move(soundFolder), this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(presenter_);
  resize(900, 520);
  connect(presenter_, &PlayPresenter::Shown, this, [this] {
    std::function<void()> shown = std::move(shown_);
    shown_ = nullptr;
    if (shown) shown();
  });
}

// The presenter goes first: it stops its timer, which the window owns.
PlayByPlayWindow::~PlayByPlayWindow() { delete presenter_; }

void PlayByPlayWindow::Show(const ShownPlay& play, std::function<void()> shown) {
  // A play still on its way out is done with: its game waits no longer.
  if (std::function<void()> pending = std::move(shown_)) pending();
  shown_ = std::move(shown);
  show();
  presenter_->Present(play);
}

}  // namespace fb
