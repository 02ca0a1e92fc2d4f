#pragma once
// The Developer menu's test controls and season-data tools: the speech,
// replay-challenge and preferences tests, the imports that prepare a
// season, and the roster checks, listings and bulk fixes. Each runs on the
// open league and tells its outcome by message or report.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMenu;
class QPrinter;
class QWidget;

namespace fb {

class DialogRunner;
class Prompt;
class Speaker;
struct League;
struct ProgramState;
struct Report;

struct SeasonDataCommands {
  ProgramState& program;
  League& league;
  Prompt& prompt;
  DialogRunner& dialogs;
  QWidget* parent = nullptr;
  // The play-by-play voice, with the narration's pronunciations.
  Speaker* speaker = nullptr;
  std::function<void(const Report&)> showReport;
  // The game preferences window, as the main menu opens it.
  std::function<void()> openPreferences;
  // After a tool changed the league: the main window reads it again.
  std::function<void()> leagueChanged;
  std::function<bool()> gamePlaying;
};

void AddSeasonDataTools(QMenu& menu, std::shared_ptr<SeasonDataCommands> commands);

// Prints the starter list, a new page for each team, in a fixed-pitch font
// of 8 points. False when the printer could not start.
bool PrintStarterList(const std::vector<std::vector<std::string>>& pages, QPrinter& printer);

}  // namespace fb
