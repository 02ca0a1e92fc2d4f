#pragma once
// The main window's commands of the schedule and the playoffs: Organize >
// "&Schedule", the Play menu's "&Playoffs" entries, and Reports > "Playoff
// Picture". The games they start and the folder they switch to are the
// main window's, reached through the services.

#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Prompt.h"
#include "platform/ui/DialogRunner.h"
#include "reports/league/ui/ReportsMenu.h"
#include "reports/output/Report.h"

namespace fb {

struct SeasonScreenServices {
  ReportContext reports;
  DialogRunner& dialogs;
  QWidget& window;
  // Opens another season folder as choosing a season does.
  std::function<bool(const std::filesystem::path& folder)> openSeasonFolder;
  // What the season-mode label reads, and a text to show there meanwhile.
  std::function<std::string()> seasonModeCaption;
  std::function<void(std::string_view text)> showSeasonMode;
  // Launches bracket game g (1..15) of the playoff record in memory.
  std::function<void(int game)> playBracketGame;
  // The team choice of a playoff game outside the bracket.
  std::function<void()> playUnscheduledPlayoffGame;
  // The Scheduled Games window on the current folder's schedule.
  std::function<void()> playScheduledGames;
  // The news page and menus follow a changed folder.
  std::function<void()> refresh;
  // The program's background picture, behind the bracket.
  std::filesystem::path backgroundPicture;
};

void RegisterSeasonScreenCommands(CommandMap& commands, CommandConditionMap& conditions,
                                  std::shared_ptr<SeasonScreenServices> services);

// The playoff picture over `parent`.
void OpenPlayoffPicture(SeasonScreenServices& services, QWidget& parent);
// The season-mode label's click.
void ToggleSeasonModeCommand(SeasonScreenServices& services);

}  // namespace fb
