/*
 * Collects the choices for a league website and has it built in one call. Build turns the state of
 * the boxes into a WebsiteChoices record, passes it to BuildLeagueWebsite and reports either
 * success or the list of failures. The window is reused, so the choices made last are still set
 * when it opens again.
 */
#include "reports/season/ui/WebsiteWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "platform/Prompt.h"
#include "platform/ui/BusyCursor.h"
#include "store/League.h"
#include "store/ProgramState.h"

namespace fb {

namespace {
constexpr int kWebsiteScheduleWeeks = 20;
}

FBCREATEWEBSITE::FBCREATEWEBSITE(ReportContext context, WebsiteTeamReports* teamReports, QWidget* parent)
    : QDialog(parent), context_(context), teamReports_(teamReports) {
  setWindowTitle("Create League Website");
  auto* layout = new QVBoxLayout(this);
  auto* frame = new QGroupBox("Reports To Include", this);
  auto* grid = new QGridLayout(frame);
  games_ = new QComboBox(frame);
  // Build passes on the index, not the text: 0 is "None", 1 is "Last 10" and 6 is "All Games".
  // Reordering the entries would change what gets built.
  games_->addItems({"None", "Last 10", "Last 20", "Last 30", "Last 40", "Last 50", "All Games"});
  schedule_ = new QComboBox(frame);
  schedule_->addItem("None");
  // With "None" at index 0, the index equals the starting week: 5 means week 5.
  for (int w = 1; w <= kWebsiteScheduleWeeks; ++w) schedule_->addItem("Start with week " + QString::number(w));
  leaders_ = new QCheckBox("League Leaders", frame);
  compare_ = new QCheckBox("Team Compare Charts", frame);
  teams_ = new QCheckBox("Team Pages", frame);
  // teamReports_ may be null; the two choices that need it are then disabled.
  compare_->setEnabled(teamReports_ != nullptr);
  teams_->setEnabled(teamReports_ != nullptr);
  grid->addWidget(new QLabel("Boxscores", frame), 0, 0);
  grid->addWidget(games_, 0, 1);
  grid->addWidget(new QLabel("Schedule", frame), 1, 0);
  grid->addWidget(schedule_, 1, 1);
  grid->addWidget(leaders_, 2, 0, 1, 2);
  grid->addWidget(compare_, 3, 0, 1, 2);
  grid->addWidget(teams_, 4, 0, 1, 2);
  grid->addWidget(new QLabel("Note: Standings are included on the league home page.", frame), 5, 0, 1, 2);
  layout->addWidget(frame);
  auto* buttons = new QHBoxLayout;
  auto* build = new QPushButton("&Build Website", this);
  auto* cancel = new QPushButton("&Cancel", this);
  buttons->addStretch(1);
  buttons->addWidget(build);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(build, &QPushButton::clicked, this, &FBCREATEWEBSITE::Build);
  connect(cancel, &QPushButton::clicked, this, &QDialog::hide);
}

void FBCREATEWEBSITE::Build() {
  WebsiteChoices choices;
  choices.gameList = games_->currentIndex();
  choices.schedule = schedule_->currentIndex();
  choices.leaders = leaders_->isChecked();
  // A disabled box counts as unchecked even if its check mark is set, so team output is never
  // requested without teamReports_.
  choices.teamCompare = compare_->isEnabled() && compare_->isChecked();
  choices.teamPages = teams_->isEnabled() && teams_->isChecked();
  WebsiteBuild result;
  {
    // The inner block ends the busy cursor before a message appears, so the user does not answer
    // it under a wait cursor.
    const BusyCursor busy;
    result = BuildLeagueWebsite(context_.state, context_.league, choices, teamReports_, context_.prompt);
  }
  if (result.Complete()) {
    context_.prompt.Inform(kWebsiteFinished, kWebsiteFinished);
  } else {
    // Each failure goes on its own line below the heading.
    std::string message = "The website is not complete:";
    for (const auto& f : result.failures) message += "\n" + f;
    context_.prompt.Inform(message, "Create League Website");
  }
  // Closes after a failed build as well; another try means running the command again.
  hide();
}

void RegisterWebsiteCommand(CommandMap& commands, const ReportContext& context, WebsiteTeamReports* teamReports,
                            DialogRunner& dialogs, QWidget& window) {
  // The slot is shared by the command's copies, so one window serves each call. There is no
  // activation step: the window opens just as it was left.
  auto form = std::make_shared<FBCREATEWEBSITE*>(nullptr);
  commands.emplace("CreateWebsite", [form, context, teamReports, &dialogs, &window] {
    if (*form == nullptr) *form = new FBCREATEWEBSITE(context, teamReports, &window);
    dialogs.Run(**form);
  });
}

}  // namespace fb
