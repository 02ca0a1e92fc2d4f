/*
 * Lets the user pick a big game chart and a quantity, then builds the report and hands it to the
 * report output. The radio buttons keep the current choice in chosen_, and ViewReport reads it
 * together with the quantity text when the button is pressed. The registered command keeps at most
 * one such window and brings it forward when it already exists.
 */
#include "seasonscreen/ui/BigGameChartWindow.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <memory>

#include "platform/Prompt.h"
#include "platform/RecordFile.h"
#include "reports/output/ReportOutput.h"
#include "seasonscreen/BigGameChart.h"
#include "store/ProgramState.h"

namespace fb {

namespace {

constexpr const char* kDefaultQuantity = "40";

}  // namespace

BigGameChartWindow::BigGameChartWindow(ReportContext context, QWidget* parent) : QDialog(parent), context_(context) {
  setObjectName("BIGGAMEFORM");
  setWindowTitle("Big Game Chart");
  if (parent != nullptr) setWindowIcon(parent->window()->windowIcon());

  auto* frame = new QGroupBox("Available Reports", this);
  frame->setObjectName("Frame1");
  auto* optionsLayout = new QGridLayout(frame);
  const QFont arial("Arial");
  // The size of options_ drives the loop, so kBigGameChartOptions must hold at least that many
  // entries.
  for (std::size_t i = 0; i < options_.size(); ++i) {
    const BigGameChartOption& option = kBigGameChartOptions[i];
    auto* button =
        new QRadioButton(QString::fromLatin1(option.caption.data(), static_cast<int>(option.caption.size())), frame);
    button->setObjectName(QString("Option1_%1").arg(i + 1));
    button->setFont(arial);
    // Fills columns of four from the top: i = 5 lands in row 1, column 1, both counted from 0.
    optionsLayout->addWidget(button, static_cast<int>(i % 4), static_cast<int>(i / 4));
    connect(button, &QRadioButton::toggled, this, [this, i](bool on) {
      // A change of choice fires toggled twice, once for the button going off, so only the one
      // going on may store its 1-based number.
      if (on) chosen_ = static_cast<int>(i) + 1;
    });
    options_[i] = button;
  }

  auto* quantityLabel = new QLabel("View Quantity", this);
  quantity_ = new QLineEdit(kDefaultQuantity, this);
  quantity_->setObjectName("Text1");
  quantity_->setMaxLength(9);
  quantityLabel->setBuddy(quantity_);
  auto* view = new QPushButton("&View Report", this);
  view->setObjectName("Command1");
  view->setDefault(true);
  auto* cancel = new QPushButton("&Cancel", this);
  cancel->setObjectName("Command2");
  connect(view, &QPushButton::clicked, this, [this] { ViewReport(); });
  // Hiding is not closing, so WA_DeleteOnClose does not act and the choice and quantity are still
  // there at the next show.
  connect(cancel, &QPushButton::clicked, this, &QWidget::hide);

  auto* row = new QHBoxLayout;
  row->addWidget(quantityLabel);
  row->addWidget(quantity_);
  row->addStretch();
  row->addWidget(view);
  row->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame, 1);
  layout->addLayout(row);
}

void BigGameChartWindow::ViewReport() {
  Report report;
  try {
    // The quantity goes on as typed, apart from outer blanks; nothing here checks that it is a
    // number.
    report = BuildBigGameChart(context_.state.setup.LeagueFolder, chosen_, quantity_->text().trimmed().toStdString());
  } catch (const FileError& e) {
    context_.prompt.Inform(std::string("The big game log could not be read.\n") + e.what(), "Big Game Chart");
    return;
  }
  StatReportXXX(context_, report);
}

void RegisterBigGameCommand(CommandMap& commands, const ReportContext& context, QWidget& window) {
  // The handler may be copied, and the shared pointer makes all copies see the same window. The
  // QPointer inside turns null when the window is deleted on closing, so the next command builds a
  // new one. The parent is captured by reference and must outlive the handler.
  auto chart = std::make_shared<QPointer<BigGameChartWindow>>();
  commands.emplace("BIGGAMES", [context, &window, chart] {
    if (chart->isNull()) {
      *chart = new BigGameChartWindow(context, &window);
      (*chart)->setAttribute(Qt::WA_DeleteOnClose);
    }
    (*chart)->show();
    (*chart)->raise();
    (*chart)->activateWindow();
  });
}

}  // namespace fb
