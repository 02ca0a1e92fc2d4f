#pragma once
// The desktop's report presenter: the report window, run so that the caller
// waits until it is hidden, or the desktop's program for a file's type.

#include <QPointer>
#include <memory>

#include "reports/output/Report.h"
#include "reports/output/ui/ReportWindow.h"

class QWidget;

namespace fb {

class DialogRunner;
class UrlOpener;

class ReportWindowPresenter final : public ReportPresenter {
 public:
  ReportWindowPresenter(ProgramState& state, ReportState& reports, Prompt& prompt, DialogRunner& runner,
                        UrlOpener& opener, ReportWindowActions actions, BoxViewFactory boxView,
                        QWidget* parent = nullptr);
  ~ReportWindowPresenter() override;
  ReportWindowPresenter(const ReportWindowPresenter&) = delete;
  ReportWindowPresenter& operator=(const ReportWindowPresenter&) = delete;

  void ShowReportWindow() override;
  bool OpenWithDesktop(const std::filesystem::path& file) override;

  // The window of the last showing; null before the first.
  STATREPORT* Window() const { return window_.get(); }

 private:
  ProgramState& state_;
  ReportState& reports_;
  Prompt& prompt_;
  DialogRunner& runner_;
  UrlOpener& opener_;
  ReportWindowActions actions_;
  BoxViewFactory boxView_;
  QPointer<QWidget> parent_;
  std::unique_ptr<STATREPORT> window_;
};

}  // namespace fb
