/*
 * Asks for the header and footer text of report copies and stores both in the shared report state.
 * Ok stores what was typed, in the report's encoding, and Cancel empties both texts; nothing is
 * stored while the user types.
 */
#include "reports/output/ui/ReportHeaderDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "platform/Cp1252.h"
#include "platform/TextTrim.h"
#include "reports/output/Report.h"

namespace fb {

namespace {

// The report's own encoding, without the blanks typed after the text.
std::string ReportText(const QLineEdit& box) {
  // Only the right end is trimmed, so blanks typed in front can still indent the text.
  return std::string(TrimRightBlanks(Utf8ToCp1252(box.text().toStdString())));
}

}  // namespace

FBREPORTHEADER::FBREPORTHEADER(ReportState& reports, QWidget* parent)
    : QDialog(parent), reports_(reports), HeaderText(new QLineEdit(this)), FooterText(new QLineEdit(this)) {
  setWindowTitle(QStringLiteral("Enter Header For This Report"));
  if (parent) setWindowIcon(parent->window()->windowIcon());
  HeaderText->setObjectName(QStringLiteral("HeaderText"));
  FooterText->setObjectName(QStringLiteral("FooterText"));

  auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  ok->setObjectName(QStringLiteral("okButton"));
  cancel->setObjectName(QStringLiteral("cancelButton"));
  ok->setDefault(true);

  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Report Header"), this), 0, 0);
  layout->addWidget(HeaderText, 0, 1);
  layout->addWidget(new QLabel(QStringLiteral("Report Footer"), this), 1, 0);
  layout->addWidget(FooterText, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons, 2, 0, 1, 2);
  // The height is asked for after the layout is filled, as the size hint depends on its rows.
  resize(520, sizeHint().height());

  connect(ok, &QPushButton::clicked, this, &FBREPORTHEADER::Ok);
  connect(cancel, &QPushButton::clicked, this, &FBREPORTHEADER::Cancel);
}

void FBREPORTHEADER::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous event comes from the window system, for example when the window is restored from
  // its icon. Text already typed must survive that.
  if (event->spontaneous()) return;
  HeaderText->clear();
  FooterText->clear();
  HeaderText->setFocus();
}

void FBREPORTHEADER::Ok() {
  reports_.ReportHeaderText = ReportText(*HeaderText);
  reports_.ReportFooterText = ReportText(*FooterText);
  accept();
}

// Cancel removes texts set earlier, so later copies carry neither. Escape does not pass through
// here: it reaches QDialog's own reject and leaves the stored texts alone.
void FBREPORTHEADER::Cancel() {
  reports_.ReportHeaderText.clear();
  reports_.ReportFooterText.clear();
  reject();
}

}  // namespace fb
