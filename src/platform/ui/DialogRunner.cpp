/*
 * Blocks in the dialog's own event loop until it closes, dropping its result code.
 */
#include "platform/ui/DialogRunner.h"

#include <QDialog>

namespace fb {

void ModalDialogRunner::Run(QDialog& dialog) { dialog.exec(); }

}  // namespace fb
