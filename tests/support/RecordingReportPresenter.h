#pragma once
// A report presenter that shows nothing and keeps what it was handed, so a
// test sees which way a report went and what the window would have read.

#include <filesystem>
#include <functional>
#include <vector>

#include "reports/output/Report.h"

namespace fb::test {

class RecordingReportPresenter final : public ReportPresenter {
 public:
  void ShowReportWindow() override {
    ++windowShows;
    if (onShow) onShow();
  }
  bool OpenWithDesktop(const std::filesystem::path& file) override {
    openedFiles.push_back(file);
    return desktopOpens;
  }

  int windowShows = 0;
  std::vector<std::filesystem::path> openedFiles;
  // What OpenWithDesktop answers: false plays a desktop without a program
  // for the file's type.
  bool desktopOpens = true;
  // Runs while the "window" is shown, as a modal window's user would act.
  std::function<void()> onShow;
};

}  // namespace fb::test
