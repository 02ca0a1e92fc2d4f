#pragma once
// "FBInjuryHistory.txt" in the league folder: one fixed-column line per
// injury of the league's games, each written as one quoted field, so that a
// comma in a player's name stays part of the line.
//
// Columns (from 1): "Game " 1-5, the team's game number 6-7, the kind and
// time 9-17, the city 18-32, the player's "Last,First" 34-53, the status
// from 55; the readers take 55-74.

#include <span>
#include <string>
#include <string_view>

namespace fb {

class FolderSession;
class Game;

inline constexpr std::string_view kInjuryHistoryFileName = "FBInjuryHistory.txt";

// When the player was hurt: it sets the kind columns and the status words.
enum class InjuryHistoryKind { InGame, PreGame, PostGame };

// The line of the player's injury as `game.injury` describes it (severity or
// length; the quarter and clock for an in-game injury), without its
// quotation marks. A quotation mark or control character of the city or the
// name becomes a blank.
std::string InjuryHistoryLine(const Game& game, int side, int player, InjuryHistoryKind kind);

// Adds that line to the game's lines for the league's history file, which
// the end of the game writes with its other saves (so a game that is never
// booked leaves none), and keeps a copy among the game's box score lines (the
// first kMaxInjuryHistoryLines).
void AppendInjuryHistory(Game& game, int side, int player, InjuryHistoryKind kind = InjuryHistoryKind::InGame);

// Stages the lines, each as one quoted field, at the end of the league
// folder's history file in `season`'s transaction.
void StageInjuryHistory(FolderSession& season, std::span<const std::string> lines);

// True for a line laid out as the writer lays it out: "Game " first, the game
// number, printable throughout with no quotation mark, a city and a name in
// their columns, and no more than the readers take.
bool IsInjuryHistoryLine(std::string_view line);

// The history lines an imported game brought along (its box score pads them
// with blanks): of the first `mostLines`, those that pass IsInjuryHistoryLine
// are staged as StageInjuryHistory stages them; returns how many lines were
// refused, those past `mostLines` included.
int StageImportedInjuryHistory(FolderSession& season, std::span<const std::string> lines, int mostLines);

}  // namespace fb
