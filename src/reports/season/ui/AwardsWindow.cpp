/*
 * Shows a dialog with a check box per division and, once Continue is pressed, builds the awards
 * report for the teams those divisions select. The AwardFlags in the program setup carry the
 * choice: Activate loads them into the boxes, Continue stores them, and RunLeagueAwards derives
 * the teams from them. Activate has to run before each showing, because it also clears the mark
 * that tells Continue from a plain close.
 */
#include "reports/season/ui/AwardsWindow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "platform/Cp1252.h"
#include "platform/RecordFile.h"
#include "platform/ui/BusyCursor.h"
#include "reports/output/ReportOutput.h"
#include "reports/season/LeagueAwards.h"
#include "store/League.h"
#include "store/ProgramState.h"

namespace fb {

FbValidAwards::FbValidAwards(ReportContext context, QWidget* parent) : QDialog(parent), context_(context) {
  setWindowTitle("Select Divisions To Be Included In Awards Report");
  auto* layout = new QVBoxLayout(this);
  for (auto& box : checks_) {
    box = new QCheckBox(this);
    layout->addWidget(box);
  }
  auto* buttons = new QHBoxLayout;
  auto* all = new QPushButton("Select All", this);
  auto* clear = new QPushButton("Clear All", this);
  auto* go = new QPushButton("Continue", this);
  buttons->addWidget(all);
  buttons->addWidget(clear);
  buttons->addWidget(go);
  layout->addLayout(buttons);
  connect(all, &QPushButton::clicked, this, [this] { SetAll(true); });
  connect(clear, &QPushButton::clicked, this, [this] { SetAll(false); });
  connect(go, &QPushButton::clicked, this, &FbValidAwards::Continue);
}

void FbValidAwards::Activate() {
  continued_ = false;
  auto& flags = context_.state.setup.record.AwardFlags;
  for (int d = 1; d <= 18; ++d) {
    auto& flag = flags[static_cast<std::size_t>(d - 1)];
    // Stored values other than 0 and 1 count as not chosen.
    if (flag > 1) flag = 0;
    // Division names count from 1, flags and boxes from 0. The extra blank lines up one-digit
    // numbers.
    const std::string caption = (d < 10 ? " " : "") + std::to_string(d) + " " + context_.league.teams.DivisionNames[d];
    checks_[static_cast<std::size_t>(d - 1)]->setText(QString::fromStdString(Cp1252ToUtf8(caption)));
    checks_[static_cast<std::size_t>(d - 1)]->setChecked(flag == 1);
  }
}

void FbValidAwards::SetAll(bool on) {
  for (std::size_t d = 0; d < checks_.size(); ++d) {
    checks_[d]->setChecked(on);
    context_.state.setup.record.AwardFlags[d] = on ? 1 : 0;
  }
  // Saved at once, so Select All and Clear All last even if the dialog is then closed; boxes
  // ticked by hand are stored only by Continue.
  SaveProgramSetup(context_.state.setup, context_.prompt);
}

void FbValidAwards::Continue() {
  for (std::size_t d = 0; d < checks_.size(); ++d)
    context_.state.setup.record.AwardFlags[d] = checks_[d]->isChecked() ? 1 : 0;
  continued_ = true;
  SaveProgramSetup(context_.state.setup, context_.prompt);
  hide();
}

void RunLeagueAwards(ReportContext& context) {
  auto lists = std::make_unique<AwardLists>();
  {
    const BusyCursor busy;
    const auto chosen = AwardChosenTeams(context.state.setup.record.AwardFlags);
    // Copied before the build, so the choice stays in the report state even if building fails.
    for (int t = 1; t <= kReportTeamSlots; ++t) context.reports.ChosenTeams[t] = chosen[t];
    try {
      BuildLeagueAwards(context.state.setup.LeagueFolder, context.league.teams.TeamCities, chosen, *lists);
    } catch (const FileError& e) {
      context.prompt.Inform("The awards could not be built.\n" + std::string(e.what()), "Awards");
      return;
    }
  }
  StatReportXXX(context, TextReport(std::string(kAwardsReportKind), WriteAwardsReport(*lists)));
}

void RegisterAwardsCommand(CommandMap& commands, const ReportContext& context, DialogRunner& dialogs, QWidget& window) {
  // Copies of the command share this pointer and so one dialog, made on first use and owned by
  // `window`. Both `dialogs` and `window` are captured by reference and must outlive the command.
  auto form = std::make_shared<FbValidAwards*>(nullptr);
  commands.emplace("AWARDS", [form, ctx = context, &dialogs, &window]() mutable {
    if (*form == nullptr) *form = new FbValidAwards(ctx, &window);
    (*form)->Activate();
    dialogs.Run(**form);
    if ((*form)->Continued()) RunLeagueAwards(ctx);
  });
}

}  // namespace fb
