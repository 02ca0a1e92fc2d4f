#include "reports/output/ui/ReportWindowPresenter.h"

#include <QUrl>

#include "platform/ui/DialogRunner.h"
#include "platform/ui/UrlOpener.h"

namespace fb {

ReportWindowPresenter::ReportWindowPresenter(ProgramState& state, ReportState& reports, Prompt& prompt,
                                             DialogRunner& runner, UrlOpener& opener, ReportWindowActions actions,
                                             BoxViewFactory boxView, QWidget* parent)
    : state_(state),
      reports_(reports),
      prompt_(prompt),
      runner_(runner),
      opener_(opener),
      actions_(std::move(actions)),
      boxView_(std::move(boxView)),
      parent_(parent) {}

ReportWindowPresenter::~ReportWindowPresenter() = default;

void ReportWindowPresenter::ShowReportWindow() {
  // The window lives from its first showing until its close box closes it.
  if (!window_ || window_->ClosedByCloseBox()) {
    window_ = std::make_unique<STATREPORT>(state_, reports_, prompt_, actions_, boxView_, parent_.data());
  }
  runner_.Run(*window_);
  window_->ResetWheel();
}

bool ReportWindowPresenter::OpenWithDesktop(const std::filesystem::path& file) {
  return opener_.Open(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}

}  // namespace fb
