#pragma once
// "Game Logs" of the Reports menu: one player's season game by game, read
// from each game's box score as the player card's logs are, with the team
// and player chosen from lists and the tab sent to the report output as
// "GAMELOGS". Nothing is written but the report file.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/TextGrid.h"
#include "reports/playercard/GameLogs.h"
#include "store/PlayerRecords.h"
#include "store/TeamList.h"

namespace fb {

inline constexpr std::string_view kGameLogsReportKind = "GAMELOGS";

struct GameLogTeamChoice {
  int teamNumber = 0;
  std::string city;  // trailing blanks removed
};

struct GameLogPlayerChoice {
  int slot = 0;
  std::string shortName;  // trailing blanks removed
};

// Every slot with a city, by city in character order.
std::vector<GameLogTeamChoice> GameLogTeams(const TeamCityTable& cities);

// What the window shows of one team: its games, its games played and its
// roster as the season folder holds them.
struct GameLogTeam {
  int teamNumber = 0;
  int gamesPlayed = 0;  // won + lost + tied
  std::int32_t foreColor = 0;
  std::int32_t backColor = 0xFFFFFF;
  std::vector<GameLogGame> games;
  RosterBlocks roster;
};

// Reads the team's record, colours, roster and games; files are only read
// and a missing one reads as empty.
void ReadGameLogTeam(const std::filesystem::path& leagueFolder, int teamNumber, GameLogTeam& team);

// The roster's players of the team, by short name.
std::vector<GameLogPlayerChoice> GameLogPlayers(const GameLogTeam& team);

// The grid: game places, opponents' abbreviations and the tab's lines of
// `slot` (0: no player chosen, the lines stay empty), then " T" and the
// player's season totals. Rows past the games found in "SCORES" stay empty.
TextGrid BuildPlayerGameLogs(const std::filesystem::path& leagueFolder, const LeagueTeamList& teams,
                             const GameLogTeam& team, int slot, GameLogCategory category);

// The report of the grid under the player's first and last name.
std::vector<std::string> PlayerGameLogReport(const PlayerRecord& player, const TextGrid& grid);

}  // namespace fb
