#pragma once
// The desktop's report presenter: the report window, run so that the caller
// waits until it is hidden, or the desktop's program for a file's type. The
// window's File menu works on the lines the window loaded, and a
// side-by-side box score is drawn by the box score view.

#include <QPointer>
#include <functional>
#include <memory>

#include "reports/output/Report.h"
#include "reports/output/ui/ReportWindow.h"

class QWidget;

namespace fb {

class DialogRunner;
class UrlOpener;

class ReportWindowPresenter final : public ReportPresenter {
 public:
  ReportWindowPresenter(ProgramState& state, League& league, ReportState& reports, Prompt& prompt, DialogRunner& runner,
                        UrlOpener& opener, QWidget* parent = nullptr);
  ~ReportWindowPresenter() override;
  ReportWindowPresenter(const ReportWindowPresenter&) = delete;
  ReportWindowPresenter& operator=(const ReportWindowPresenter&) = delete;

  void ShowReportWindow() override;
  bool OpenWithDesktop(const std::filesystem::path& file) override;

  // Opens the game preferences over the report window, which it is given;
  // without one the window's "Game Preferences" does nothing.
  void SetPreferencesOpener(std::function<void(QWidget* over)> opener) { preferencesOpener_ = std::move(opener); }

  // The window of the last showing; null before the first.
  STATREPORT* Window() const { return window_.get(); }
  // What a click on a box score's play line opens, in every window made
  // from now on and in the one already made.
  void SetFilmOpener(FilmOpener opener);

 private:
  void MakeWindow();
  // The star players of the box score view beside the header's logos.
  void ShowStarPhotos();

  ProgramState& state_;
  ReportState& reports_;
  Prompt& prompt_;
  DialogRunner& runner_;
  UrlOpener& opener_;
  // What the window's File menu reports through: this presenter.
  ReportContext context_;
  ReportFileActions fileActions_;
  QPointer<QWidget> parent_;
  FilmOpener filmOpener_;
  std::unique_ptr<STATREPORT> window_;
  std::function<void(QWidget*)> preferencesOpener_;
};

}  // namespace fb
