#pragma once
// "FBInjuryHistory.txt" in the league folder: one fixed-column line per
// injury of the league's games, each written as one quoted field, so that a
// comma in a player's name stays part of the line.
//
// Columns (from 1): "Game " 1-5, the team's game number 6-7, the kind and
// time 9-17, the city 18-32, the player's "Last,First" 34-53, the status
// from 55; the readers take 55-74.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace fb {

class Game;
class Prompt;
struct GameEnvironment;

inline constexpr std::string_view kInjuryHistoryFileName = "FBInjuryHistory.txt";

// When the player was hurt: it sets the kind columns and the status words.
enum class InjuryHistoryKind { InGame, PreGame, PostGame };

// The line of the player's injury as `game.injury` describes it (severity or
// length; the quarter and clock for an in-game injury), without its
// quotation marks. A quotation mark or control character of the city or the
// name becomes a blank.
std::string InjuryHistoryLine(const Game& game, int side, int player, InjuryHistoryKind kind);

// Appends that line to the file of the league folder and keeps a copy among
// the game's history lines (the first kMaxInjuryHistoryLines). A file that
// cannot be written is told once per game through the environment's prompt
// and the game goes on; a game without a league folder writes no file.
void AppendInjuryHistory(Game& game, GameEnvironment& env, int side, int player,
                         InjuryHistoryKind kind = InjuryHistoryKind::InGame);

// True for a line laid out as the writer lays it out: "Game " first, the game
// number, printable throughout with no quotation mark, a city and a name in
// their columns, and no more than the readers take.
bool IsInjuryHistoryLine(std::string_view line);

// The history lines an imported game brought along: the first
// kMaxInjuryHistoryLines that pass IsInjuryHistoryLine are appended to the
// league folder's file; returns how many lines were refused. A file that
// cannot be written is told through `prompt` (null: not told).
int AppendImportedInjuryHistory(const std::filesystem::path& leagueFolder, std::span<const std::string> lines,
                                Prompt* prompt);

}  // namespace fb
