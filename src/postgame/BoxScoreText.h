#pragma once
// The printable box text of a game: the header and team section that every
// box score style starts with, and the play log that the box score file
// adds after the player part. The writers put their lines into a
// FixedColumnText; callers that show a report write "TEMPTLV.TXT" from it,
// the box score file takes its lines as they are.

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Game.h"
#include "postgame/BoxScoreFile.h"
#include "postgame/FixedColumnText.h"
#include "store/LeagueRules.h"
#include "store/ParksFile.h"
#include "store/ProgramSetup.h"

namespace fb {

// What the box text reads beyond the Game.
struct BoxTextSettings {
  const ProgramSetupRecord& setup;
  const LeagueRulesRecord& rules;
  const ParkTable& parks;
  // The date a game still running is shown with; a finished game shows the
  // date it was first stored with (`GameDateText`) once it has one.
  std::chrono::year_month_day today;
  // The side the host plays in an internet game, 0 otherwise.
  int hostSide = 0;
  // `CompactBoxScore`: the short form of the game screen's small views.
  bool compact = false;
};

// The value a text starts with, read the way a number typed in front of a
// name is read: blanks skipped, a sign, digits and one decimal point. A team
// named by its season ("49ers") is told apart by it.
double LeadingValue(std::string_view text);

// "mm-dd-yyyy".
std::string BoxDateText(std::chrono::year_month_day date);
// The date the header shows: the game's stored date once a finished game
// has one, else `today`.
std::string BoxHeaderDate(const Game& game, std::chrono::year_month_day today);

// The header, the score by quarter, the scoring and drive summaries, the
// team statistics, the injury report, the players not available and the
// highlights. Settles the tallies the header records store first
// (`SettleBoxTallies`), rounds both possession times to whole seconds, and
// drops a repeated time prefix from a scoring line, in the Game itself.
void WriteBoxScoreTeamSection(FixedColumnText& out, Game& game, const BoxTextSettings& settings);

// Where the team statistics are shown: the box score's rows follow the
// set-up's expanded totals; the game screen's page always carries them.
enum class TeamStatisticsPage { BoxScore, GameScreenTab };

// The team statistics rows, from the abbreviations' line to "Net Offense".
// Rounds both possession times to whole seconds in the Game; callers settle
// the tallies first (`SettleBoxTallies`).
void WriteTeamStatistics(FixedColumnText& out, Game& game, const BoxTextSettings& settings, TeamStatisticsPage page);

// One line per drive-grid row, quarter breaks left out, and a closing "Game"
// line once the game is over. Cuts the result and play columns of the rows
// it writes to the widths the log shows.
void WritePlayByPlayLog(FixedColumnText& out, Game& game);

// The box text the box score file stores: the team section, the player part
// of the set-up's box-score style, an empty line, the play log, and the
// starting lineups.
std::vector<std::string> BuildBoxTextLines(Game& game, const BoxTextSettings& settings);
// The same text as one writer's buffer.
FixedColumnText BuildBoxText(Game& game, const BoxTextSettings& settings);

// Writes the box score file of the game with the box text built from it now
// and the date its header shows. `inputs.boxText` and `inputs.dateText` are
// replaced.
void WriteBoxScoreFileWithText(const std::filesystem::path& leagueFolder, std::string_view boxFileName, Game& game,
                               const BoxTextSettings& settings, BoxScoreInputs inputs);

}  // namespace fb
