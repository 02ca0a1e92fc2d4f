#pragma once
// What the Game Over window does with the finished game while its tables are
// still loaded: the three box score styles, the play-by-play and both
// together as reports, which mail commands it offers, the flags it sets on
// showing and on leaving, and the playoff news it gives on leaving.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "reports/output/Report.h"
#include "store/LeagueRules.h"
#include "store/ProgramState.h"

namespace fb {

class Prompt;

enum class GameOverBoxStyle { Traditional, Expanded, SideBySide };

// `BoxScoreStyle`: "TRADITIONA", "EXPANDED2" or "SIDEBYSIDE".
std::string_view BoxScoreStyleCode(GameOverBoxStyle style);

// What the reports of the window read beyond the Game.
struct GameOverReportInputs {
  const ProgramState& state;
  const LeagueRulesRecord& rules;
  std::chrono::year_month_day today;
};

// "&Boxscore": writes the game's box score in `style` to "TempBoxFile" of the
// season folder and reads it back as a "BOXSCORE" report, its text up to the
// closing "Game" line. A failure is told through the prompt and gives none.
std::optional<Report> GameOverBoxScoreReport(Game& game, const GameOverReportInputs& inputs, GameOverBoxStyle style,
                                             Prompt& prompt);
// "&Play-By-Play": the play log, kind "FINEPRINT".
Report GameOverPlayByPlayReport(Game& game);
// "&View Both": the team section, the side-by-side player lines whatever the
// style, two empty lines and the play log, kind "BOXSCORE-BOTH".
Report GameOverBothReport(Game& game, const GameOverReportInputs& inputs);

// The box score text the box score mail carries: the team section and the
// player part of `style`, then the play log.
std::vector<std::string> GameOverMailText(Game& game, const GameOverReportInputs& inputs, GameOverBoxStyle style);

// The mail buttons as the window shows them. Each mark says its button was
// used for this game.
struct GameOverMailMarks {
  bool boxScoreSent = false;
  bool statisticianSent = false;
};
struct GameOverMailEnabling {
  bool frame = false;
  bool boxScore = false;
  bool statistician = false;
};
// The frame is off for the internet client and for an exhibition; a used
// button stays off.
GameOverMailEnabling MailEnabling(const Game& game, const ProgramState& state, const GameOverMailMarks& marks);

// The flags the window sets when it shows: `GameOver` on, the schedule flag,
// instant mode and automatic toss off, both coaches human.
void ShowingGameOver(Game& game, ProgramState& state);

// The message leaving a playoff game gives (its caption repeats it); none
// for any other game. A tie announces the visitor.
std::optional<std::string> PlayoffLeavingMessage(const Game& game);

// The flags leaving sets: the game is saved and no longer in progress, the
// news page is rebuilt on the next activation, no internet sides remain.
// The launch then drops the Game itself with its tables.
void LeavingGameOver(Game& game, ProgramState& state);

}  // namespace fb
