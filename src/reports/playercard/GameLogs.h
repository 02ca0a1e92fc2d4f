#pragma once
// The "Game Logs" page: the player's replay season game by game, one row
// per game of his team in the results file, with his line of the chosen
// category from that game's box score, and a last row with his season
// totals. The box score keeps no player identity, so a game's line is
// whoever held the player's roster slot on his team's side that game.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextGrid.h"
#include "postgame/BoxScoreRecords.h"
#include "postgame/GameResults.h"
#include "reports/playercard/PlayerCardContext.h"
#include "store/PlayerRecords.h"
#include "store/TeamList.h"

namespace fb {

// The statistic categories of the page's inner tab strip, in tab order.
enum class GameLogCategory { Run, Rec, Pass, Def, Ret, Punt, Kick, Pen, Plays, Count };
inline constexpr int kGameLogCategoryCount = static_cast<int>(GameLogCategory::Count);

// "Run", "Rec", "Pass", "Def", "Ret", "Punt", "Kick", "Pen", "Plays".
std::string_view GameLogCategoryCaption(GameLogCategory category);

// The category the page opens on for a player: what he did most in his
// real season, defence for a defender without an offensive position, and
// runs for a player with neither an offensive nor a special-teams position.
GameLogCategory ChooseGameLogCategory(const PlayerBlock& player);

// The header line above the category's lines.
std::string_view GameLogHeader(GameLogCategory category);

// The player's figures in one game, as the game's box score holds them.
struct GameLogBoxLine {
  PlayerStatLine line;
  PlayerGameRecord record;
};

// His line of one game; a game he did not play in (`Games` 0) gives 99
// dashes and a blank, whatever the category.
std::string GameLogLine(GameLogCategory category, const GameLogBoxLine& game);
// His replay-season line of the category, cut to the 48 characters the
// grid shows and three blanks.
std::string GameLogTotalsLine(GameLogCategory category, const PlayerBlock& player);

// One game of the team in the results file: the team's own record of it and
// the number of its box score, counted from the record's place in the file.
struct GameLogGame {
  GameResultRecord result;
  int boxNumber = 0;
};

// The team's records of "SCORES" in file order. A missing file, or one that
// cannot be read, gives none; team numbers outside 1..192 have none.
std::vector<GameLogGame> ReadGameLogGames(const std::filesystem::path& leagueFolder, int teamNumber);

// The figures of `slot` on the visitor's or the home side of box score
// `boxNumber`. A missing file, a file too short to hold the slot's records
// or one that cannot be read gives zeros for what could not be read.
GameLogBoxLine ReadGameLogBoxLine(const std::filesystem::path& leagueFolder, int boxNumber, bool visitor, int slot);

// The game column of a row: result letter, own score, "@" for an away game,
// the opponent's city and score.
std::string GameLogResultText(const GameResultRecord& game, int sideTeamNumber, const TeamCityTable& cities);

// The page's grid: three columns (row number, game, the category's line
// under its header), a row for each of the team's games played this
// season and the totals row " T". Games past those the results file holds
// leave their rows empty. `gridWidthTwips` is the width the grid is shown
// at, which the second column takes a third of.
TextGrid BuildGameLogGrid(const PlayerCardContext& context, GameLogCategory category, int gridWidthTwips);

}  // namespace fb
