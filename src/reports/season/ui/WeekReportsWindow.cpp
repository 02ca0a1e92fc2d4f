/*
 * Shows the played weeks beside a grid of minimum boxes and turns a double-clicked week into a
 * report. The registered command creates the window on first use, refills the week list on each
 * run and then passes the window to the dialog runner. BuildReport reads the boxes and the text of
 * the chosen row, has BuildWeekReport make the lines and sends them to the report output. The same
 * window serves later runs, so what was typed into the boxes stays until a button or the user
 * changes it.
 */
#include "reports/season/ui/WeekReportsWindow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "platform/RecordFile.h"
#include "platform/ui/BusyCursor.h"
#include "reports/output/ReportOutput.h"
#include "store/League.h"
#include "store/ProgramState.h"

namespace fb {

FBWEEKREPORTS::FBWEEKREPORTS(ReportContext context, QWidget* parent) : QDialog(parent), context_(context) {
  setWindowTitle("Tolvane Week Reports");
  setSizeGripEnabled(true);
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel("Week:", this));
  weeks_ = new QListWidget(this);
  left->addWidget(weeks_, 1);
  layout->addLayout(left);
  auto* right = new QVBoxLayout;
  auto* frame = new QGroupBox("Report Minimums", this);
  auto* grid = new QGridLayout(frame);
  const auto& infos = WeekMinimumBoxes();
  for (int i = 0; i < kWeekMinimumCount; ++i) {
    const auto& info = infos[static_cast<std::size_t>(i)];
    // The length goes along with the pointer, so the text needs no terminating null.
    auto* box =
        new QLineEdit(QString::fromUtf8(info.firstShown.data(), static_cast<int>(info.firstShown.size())), frame);
    boxes_[static_cast<std::size_t>(i)] = box;
    // Three boxes share a row, with the label one grid row above its box: index 4 puts its label
    // at row 2, column 1 and its box at row 3.
    grid->addWidget(new QLabel(QString::fromUtf8(info.label.data(), static_cast<int>(info.label.size())), frame),
                    i / 3 * 2, i % 3);
    grid->addWidget(box, i / 3 * 2 + 1, i % 3);
  }
  auto* defaults = new QPushButton("Set Default Filter", frame);
  auto* clear = new QPushButton("&Clear Filter", frame);
  grid->addWidget(defaults, 10, 0);
  grid->addWidget(clear, 10, 1);
  right->addWidget(frame);
  auto* cancel = new QPushButton("&Cancel", this);
  right->addWidget(cancel, 0, Qt::AlignRight);
  right->addStretch(1);
  layout->addLayout(right, 1);

  connect(weeks_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { BuildReport(weeks_->row(item)); });
  connect(defaults, &QPushButton::clicked, this, [this] {
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
      const auto text = WeekMinimumBoxes()[i].defaultText;
      boxes_[i]->setText(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
    }
  });
  connect(clear, &QPushButton::clicked, this, [this] {
    for (QLineEdit* box : boxes_) box->clear();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::hide);
}

void FBWEEKREPORTS::Activate() {
  // Clearing comes before the read, so a failed read leaves an empty list and not the weeks of an
  // earlier run.
  weeks_->clear();
  try {
    for (int week : PlayedWeeks(context_.state.setup.LeagueFolder))
      weeks_->addItem(QString::fromStdString(WeekListText(week)));
  } catch (const FileError&) {
    // An unreadable results file lists no week, as an empty one does.
  }
}

void FBWEEKREPORTS::BuildReport(int row) {
  if (row < 0 || row >= weeks_->count()) return;
  std::array<double, kWeekMinimumCount> minimums{};
  for (std::size_t i = 0; i < boxes_.size(); ++i) minimums[i] = WeekMinimumValue(boxes_[i]->text().toStdString());
  std::vector<std::string> lines;
  try {
    // The cursor object lives inside the try block and is gone before the message in the handler
    // appears.
    const BusyCursor busy;
    lines = BuildWeekReport(context_.state.setup.LeagueFolder, context_.league.teams.TeamCities,
                            weeks_->item(row)->text().toStdString(), minimums);
  } catch (const FileError& e) {
    context_.prompt.Inform("The week report could not be built.\n" + std::string(e.what()), "Week Reports");
    return;
  }
  // Reached after a successful build; a failed one returns above and leaves this flag as it was.
  context_.reports.KeepReportOnActivate = true;
  StatReportXXX(context_, TextReport(std::string(kWeekReportKind), std::move(lines)));
}

void RegisterWeekReportsCommand(CommandMap& commands, const ReportContext& context, DialogRunner& dialogs,
                                QWidget& window) {
  // The shared pointer holds the address of the window, so copies of the command reuse one window.
  // It does not own it: the main window, as the parent, deletes it.
  auto form = std::make_shared<FBWEEKREPORTS*>(nullptr);
  commands.emplace("WEEKREPORTS", [form, context, &dialogs, &window] {
    context.state.AutoplayRunning = false;
    if (*form == nullptr) *form = new FBWEEKREPORTS(context, &window);
    (*form)->Activate();
    dialogs.Run(**form);
  });
}

}  // namespace fb
