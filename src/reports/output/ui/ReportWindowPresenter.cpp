/*
 * Runs the report window as a dialog and ties it to the rest of the program. Each showing reuses
 * the window or builds a new one, then hands it to the dialog runner. Building it routes the
 * window's commands, film clicks and signals back through this presenter, so the openers can be
 * set before or after. When the box score view is laid out, its star players go beside the
 * header's logos.
 */
#include "reports/output/ui/ReportWindowPresenter.h"

#include <QLayout>
#include <QUrl>

#include "platform/ui/DialogRunner.h"
#include "platform/ui/UrlOpener.h"
#include "reports/boxview/BoxView.h"
#include "reports/boxview/ui/BoxStarStrip.h"
#include "reports/boxview/ui/BoxViewPanel.h"
#include "store/ProgramState.h"

namespace fb {

ReportWindowPresenter::ReportWindowPresenter(ProgramState& state, League& league, ReportState& reports, Prompt& prompt,
                                             DialogRunner& runner, UrlOpener& opener, QWidget* parent)
    : state_(state),
      reports_(reports),
      prompt_(prompt),
      runner_(runner),
      opener_(opener),
      context_{state, league, reports, prompt, *this},
      parent_(parent) {}

ReportWindowPresenter::~ReportWindowPresenter() = default;

void ReportWindowPresenter::MakeWindow() {
  // The window's commands go through this presenter's actions, which are
  // made once the window exists: they work on the lines it loads.
  ReportFileActions forward{
      .print = [this] { fileActions_.print(); },
      .saveToDisk = [this] { fileActions_.saveToDisk(); },
      .saveHtml = [this] { fileActions_.saveHtml(); },
      .mailMembers = [this] { fileActions_.mailMembers(); },
      .editHeader = [this] { fileActions_.editHeader(); },
  };
  window_ = std::make_unique<STATREPORT>(state_, reports_, prompt_, std::move(forward),
                                         MakeBoxViewFactory(state_, reports_, prompt_,
                                                            [this](const std::filesystem::path& film, int play) {
                                                              // Looked up at click time, so a box score view
                                                              // already built follows a later SetFilmOpener.
                                                              if (!filmOpener_) return;
                                                              // Set before the film opens: the report window's
                                                              // next activation would otherwise read the file and
                                                              // paint anew.
                                                              reports_.KeepReportOnActivate = true;
                                                              filmOpener_(film, play);
                                                            }),
                                         parent_.data());
  // Bound to the new window and its lines, so each MakeWindow must replace them; the forwarders
  // above read fileActions_ only when called.
  fileActions_ = MakeReportFileActions(context_, window_->Model().Lines(), runner_, window_.get());
  window_->SetFilmOpener(filmOpener_);
  QObject::connect(window_.get(), &STATREPORT::BoxscoreInformationRequested,
                   [this] { ShowBoxscoreInformation(reports_.box.get(), prompt_); });
  QObject::connect(window_.get(), &STATREPORT::BoxViewLayout, [this] { ShowStarPhotos(); });
  QObject::connect(window_.get(), &STATREPORT::GamePreferencesRequested, [this] {
    if (preferencesOpener_) preferencesOpener_(window_.get());
  });
}

void ReportWindowPresenter::ShowStarPhotos() {
  // Null when the window has no box view or the view is another kind of widget; the header slots
  // are then left alone.
  const auto* view = qobject_cast<const BoxViewPanel*>(window_->BoxView());
  if (view == nullptr) return;
  for (int side = 1; side <= 2; ++side) {
    QWidget* slot = window_->HeaderSlot(side);
    auto* strip = slot->findChild<BoxStarStrip*>();
    // The layout signal can come more than once, so a slot's strip is made once and afterwards
    // only given new places.
    if (strip == nullptr) {
      strip = new BoxStarStrip(side, state_.folders.program, slot);
      slot->layout()->addWidget(strip);
    }
    strip->SetPlaces(view->PhotoPlaces());
  }
}

void ReportWindowPresenter::ShowReportWindow() {
  // The window lives from its first showing until its close box closes it.
  if (!window_ || window_->ClosedByCloseBox()) MakeWindow();
  runner_.Run(*window_);
  window_->ResetWheel();
}

void ReportWindowPresenter::SetFilmOpener(FilmOpener opener) {
  filmOpener_ = std::move(opener);
  // The window holds its own copy, which has to be replaced as well; a window made later gets it
  // in MakeWindow.
  if (window_) window_->SetFilmOpener(filmOpener_);
}

bool ReportWindowPresenter::OpenWithDesktop(const std::filesystem::path& file) {
  return opener_.Open(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}

}  // namespace fb
