/*
 * Builds the set of callbacks behind the report window's file commands. Each callback holds
 * references, so it works on the lines, header and footer as they are when the command runs, not
 * when the set was made. Saving as text and as HTML share one path: ask for a name, settle its
 * extension, ask about an existing file, then write.
 */
#include "reports/output/ui/ReportFileActions.h"

#include "platform/ui/DialogRunner.h"
#include "platform/ui/FileExistsDialog.h"
#include "platform/ui/SaveFileDialog.h"
#include "reports/output/ReportMail.h"
#include "reports/output/ReportSave.h"
#include "reports/output/ui/ReportHeaderDialog.h"
#include "reports/output/ui/ReportPrinting.h"
#include "store/ProgramState.h"

namespace fb {

namespace {

// Asks for a file name, and whether an existing file is replaced or
// extended, then writes the copy.
void SaveCopy(ReportContext& context, const std::vector<std::string>& reportLines, DialogRunner& dialogs,
              QWidget* parent, CopyFormat format) {
  const std::string_view extension = format == CopyFormat::Text ? kTextCopyExtension : kHtmlCopyExtension;
  // The name dialog works on this object, so it must outlive the dialog; an empty ChosenFile()
  // afterwards means no name was picked.
  SaveFileChoice choice;
  choice.SaveFileExtension = std::string(extension);
  FbOrrinSaveFile nameDialog(choice, context.state.setup.ProgramFolder, context.state.setup.LeagueFolder,
                             context.prompt, parent);
  dialogs.Run(nameDialog);
  const auto chosen = choice.ChosenFile();
  if (!chosen) return;

  // The extension is settled before the test for an existing file, so the question concerns the
  // very file that is written.
  const std::filesystem::path file = CopyPathWithExtension(*chosen, extension);
  CopyWrite write = CopyWrite::Replace;
  if (CopyNeedsChoice(file)) {
    DISKCHOICE ask(parent);
    dialogs.Run(ask);
    // Cancel ends here with nothing written. An answer that is neither cancel nor append keeps the
    // preset Replace.
    if (ask.FileExistsChoice() == kFileExistsCancel) return;
    if (ask.FileExistsChoice() == kFileExistsAppend) write = CopyWrite::Append;
  }
  const ReportState& reports = context.reports;
  SaveReportCopy({reportLines, reports.ReportHeaderText, reports.ReportFooterText}, format, write, file,
                 context.prompt);
}

}  // namespace

ReportFileActions MakeReportFileActions(ReportContext& context, const std::vector<std::string>& reportLines,
                                        DialogRunner& dialogs, QWidget* parent) {
  ReportFileActions actions;
  actions.print = [&context, &reportLines, &dialogs, parent] {
    PrintStatReport(context, reportLines, dialogs, parent);
  };
  actions.saveToDisk = [&context, &reportLines, &dialogs, parent] {
    SaveCopy(context, reportLines, dialogs, parent, CopyFormat::Text);
  };
  actions.saveHtml = [&context, &reportLines, &dialogs, parent] {
    SaveCopy(context, reportLines, dialogs, parent, CopyFormat::Html);
  };
  // Mailing is given just the context: it takes neither the loaded lines nor a parent window.
  actions.mailMembers = [&context] { MailReportToMembers(context); };
  actions.editHeader = [&context, &dialogs, parent] {
    FBREPORTHEADER dialog(context.reports, parent);
    dialogs.Run(dialog);
  };
  return actions;
}

}  // namespace fb
