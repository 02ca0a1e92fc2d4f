/*
 * Fills a menu with developer commands and ties each one to a tool that works on the open league.
 * AddSeasonDataTools wraps the tools in small adapters: one runs a tool and then signals that the
 * league changed, another passes the tool's report to a callback. The actions share ownership of
 * one SeasonDataCommands, but the league, program and dialogs it refers to must outlive the menu.
 * Whenever the menu is about to open, its items are switched on or off together, depending on
 * whether a game is being played.
 */
#include "tools/ui/SeasonDataMenu.h"

#include <QAction>
#include <QDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include "engine/Game.h"
#include "engine/challenges/ChallengeTexts.h"
#include "gamescreen/ui/ChallengeDialog.h"
#include "office/LeagueTools.h"
#include "platform/Cp1252.h"
#include "platform/Speaker.h"
#include "platform/TextTrim.h"
#include "platform/ui/DialogRunner.h"
#include "reports/output/Report.h"
#include "tools/ChallengeTest.h"
#include "tools/HistoryImport.h"
#include "tools/ProjectionTools.h"
#include "tools/RosterChecks.h"
#include "tools/RosterProjection.h"
#include "tools/SeasonDataImport.h"

namespace fb {

namespace {

QString SeasonQ(std::string_view text) { return QString::fromStdString(std::string(text)); }

// The speech test: a text box and its "Test" button.
class SpeechTestDialog final : public QDialog {
 public:
  SpeechTestDialog(Speaker& speaker, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Speech Test Frame"));
    setObjectName(QStringLiteral("SpeechFrame"));
    auto* layout = new QHBoxLayout(this);
    auto* text = new QLineEdit(this);
    text->setObjectName(QStringLiteral("SpeechText"));
    auto* test = new QPushButton(QStringLiteral("Test"), this);
    test->setObjectName(QStringLiteral("SpeechTestCommand"));
    layout->addWidget(text);
    layout->addWidget(test);
    // The speaker is held by reference and must outlive the dialog. The text box is a child of the
    // dialog, so the captured pointer lasts as long as the button does.
    connect(test, &QPushButton::clicked, this,
            [&speaker, text] { speaker.Speak(text->text().trimmed().toStdString(), SpeechMode::Background); });
  }
};

void RunChallengeTest(SeasonDataCommands& c) {
  LeagueToolsContext tools{c.program, c.league, c.prompt};
  // The scratch game stays alive until the function returns, so it is still there while the dialog
  // runs.
  auto game = std::make_unique<Game>();
  if (!SetUpChallengeTest(tools, *game)) return;
  const ChallengeScene scene = ChallengeSceneOf(*game, game->Side(1).team.city, game->Side(2).team.city);
  ChallengeDialog dialog(c.program, scene, game->challenge.OverturnChance, ChallengeDialog::Mode::Ask, nullptr,
                         c.parent);
  c.dialogs.Run(dialog);
}

void PrintStarters(SeasonDataCommands& c) {
  LeagueToolsContext tools{c.program, c.league, c.prompt};
  QPrinter printer;
  QPrintDialog dialog(&printer, c.parent);
  c.dialogs.Run(dialog);
  // The dialog writes the user's choices straight into the printer, so the pages are built and
  // printed with those settings, and a cancelled dialog builds nothing.
  if (dialog.result() != QDialog::Accepted) return;
  if (!PrintStarterList(StarterListPages(tools), printer))
    c.prompt.Inform("The starter list could not be printed.", "STARTER LIST BY TEAM");
}

}  // namespace

// Each inner vector starts a page of its own, and one that is too long runs on to further pages.
// False also comes back when a new page or the closing of the print job fails.
bool PrintStarterList(const std::vector<std::vector<std::string>>& pages, QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(8);
  painter.setFont(font);
  // The metrics come from the painter after the font is set, so they are in the printer's units
  // and not the screen's.
  const int lineHeight = painter.fontMetrics().lineSpacing();
  const int pageHeight = painter.viewport().height();
  for (std::size_t p = 0; p < pages.size(); ++p) {
    // A started print job already stands on its first page, so asking for a new one at p == 0
    // would put a blank sheet in front.
    if (p > 0 && !printer.newPage()) return false;
    // drawText takes the baseline, so starting at 0 would put the first line above the page.
    int y = lineHeight;
    for (const std::string& line : pages[p]) {
      // With a line height of 100 and a page height of 1000, baselines 100 to 1000 hold ten lines;
      // the eleventh, at 1100, opens a new page and goes back to 100.
      if (y > pageHeight) {
        if (!printer.newPage()) return false;
        y = lineHeight;
      }
      // The lines are in code page 1252 while fromStdString reads UTF-8, so accented letters would
      // be garbled without the conversion.
      painter.drawText(0, y, QString::fromStdString(Cp1252ToUtf8(line)));
      y += lineHeight;
    }
  }
  return painter.end();
}

void AddSeasonDataTools(QMenu& menu, std::shared_ptr<SeasonDataCommands> commands) {
  std::vector<QAction*> actions;
  const auto add = [&](const char* caption, const char* name, std::function<void(SeasonDataCommands&)> run) {
    QAction* action = menu.addAction(SeasonQ(caption));
    action->setObjectName(SeasonQ(name));
    // The copied shared pointer keeps the commands alive as long as the connection, and the menu
    // as context ends the connection with the menu.
    QObject::connect(action, &QAction::triggered, &menu, [commands, run] { run(*commands); });
    actions.push_back(action);
  };
  const auto tools = [](SeasonDataCommands& c) { return LeagueToolsContext{c.program, c.league, c.prompt}; };
  // leagueChanged is called whatever the tool returns. It may be unset, and calling an empty
  // std::function throws, hence the test.
  const auto changing = [tools](bool (*tool)(LeagueToolsContext&)) {
    return [tools, tool](SeasonDataCommands& c) {
      LeagueToolsContext context = tools(c);
      tool(context);
      if (c.leagueChanged) c.leagueChanged();
    };
  };
  // showReport is called without a test, so it must be set before one of these commands is
  // triggered.
  const auto reporting = [tools](Report (*tool)(LeagueToolsContext&)) {
    return [tools, tool](SeasonDataCommands& c) {
      LeagueToolsContext context = tools(c);
      c.showReport(tool(context));
    };
  };

  menu.addSeparator();
  // Decided once, while the menu is built: a speaker set later adds no item.
  if (commands->speaker != nullptr) {
    add("Speech Test", "SpeechTestCommand", [](SeasonDataCommands& c) {
      SpeechTestDialog dialog(*c.speaker, c.parent);
      c.dialogs.Run(dialog);
    });
  }
  add("Replay Challenge Test Command", "ReplayChallengeTestCommand", RunChallengeTest);
  add("ST Coverage notes!", "Label1", [](SeasonDataCommands& c) { c.openPreferences(); });

  menu.addSeparator();
  add("&Z Import NFL Rosters for quick projection", "ImportRosterCommand", changing(CreateRosterProjection));
  // This import takes a second argument, so it cannot go through changing and repeats its steps
  // here.
  add("&G Football History Import", "FootballHistoryCommand", [tools](SeasonDataCommands& c) {
    LeagueToolsContext context = tools(c);
    ImportSeasonHistory(context, BuiltInHistoryNameCorrections());
    if (c.leagueChanged) c.leagueChanged();
  });
  add("STATS New Season Data Import", "CONVERSIONCommand", changing(ImportStatsSeason));
  add("Projection Year Advancement", "ProjectionCommand", changing(AdvanceProjectionYear));
  add("Schedule Import - Projection", "ProjectionScheduleImportCommand", changing(ImportProjectionSchedule));
  add("Import Projection College, Height, Weight", "Command3", changing(ImportProjectionBiographies));
  add("Update Players From Projection", "UpdatePlayersFromProjection", [tools](SeasonDataCommands& c) {
    LeagueToolsContext context = tools(c);
    UpdatePlayersFromProjection(context);
    if (c.leagueChanged) c.leagueChanged();
  });

  menu.addSeparator();
  add("Check for valid College, Height, Weight, Uniform, Age", "ValidStuffCheckCommand", reporting(ValidStuffCheck));
  add("Print Rosters With College", "PrintRostersWithCollegeCommand", reporting(RostersWithCollege));
  add("STARTER LIST BY TEAM", "Command2", PrintStarters);
  add("Long Last Name Case Lines", "WriteLongNameCaseLines", reporting(LongNameCaseLines));
  add("Add One Year To Everyone's Age", "AddOneYearToAgeCommand", changing(AddOneYearToAge));
  add("Name Teams By Number", "NameTeamsByNumber", changing(NameTeamsByNumber));

  // The list of actions is copied here, so this must follow the last add; an item added later
  // would stay enabled during a game.
  QObject::connect(&menu, &QMenu::aboutToShow, &menu, [commands, actions] {
    // An unset gamePlaying counts as no game, which leaves the tools enabled.
    const bool free = !commands->gamePlaying || !commands->gamePlaying();
    for (QAction* action : actions) action->setEnabled(free);
  });
}

}  // namespace fb
