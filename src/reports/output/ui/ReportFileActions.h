#pragma once
// What the report window's File menu and buttons do with the report it has
// loaded: print it, save it as text or HTML, mail it to the league's
// members, and give its copies a header and a footer.

#include <functional>
#include <string>
#include <vector>

#include "reports/output/Report.h"

class QWidget;

namespace fb {

class DialogRunner;

struct ReportFileActions {
  std::function<void()> print;        // `PrintStatReport`
  std::function<void()> saveToDisk;   // `SaveStatReportToDisk`
  std::function<void()> saveHtml;     // `HtmlStatReportChoice`
  std::function<void()> mailMembers;  // `EMAILLEAGUEMEMBERS`
  std::function<void()> editHeader;   // `FBREPORTHEADER`
};

// The actions work on `reportLines`, the lines as the window loaded them;
// `context`, `reportLines`, `dialogs` and `parent` must outlive them.
ReportFileActions MakeReportFileActions(ReportContext& context, const std::vector<std::string>& reportLines,
                                        DialogRunner& dialogs, QWidget* parent);

}  // namespace fb
