#pragma once
// The built-in historical corrections the team load consults: facts about
// real teams and players of past seasons that the season files got wrong or
// never carried. Each table is reached through one lookup, and the load
// applies what it returns.
//
// The tables are shipped empty: their contents are historical data about
// real people and teams that comes with licensed season data, not with the
// program. Every lookup therefore answers "no correction" until the tables
// are filled; the callers already handle both answers.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace fb {

// The five `HistoryCorrections` values of a side.
using HistoryCorrectionValues = std::array<double, 5>;

// Corrections of a professional team's era, by season and team name (the
// history key is built from the league word "NFL", the season and the
// name).
std::optional<HistoryCorrectionValues> FindHistoryCorrections(int season, std::string_view teamName);

// A corrected spelling of a player's full name ("Last,First").
std::optional<std::string> FindPlayerNameCorrection(std::string_view fullName);

// Position fixes of a player of the 2013 season, found by "First Last";
// empty fields stay as they are.
struct PlayerPositionFix {
  std::string offensePosition;
  std::string defensePosition;
  std::string specialTeamsPosition;
};
std::optional<PlayerPositionFix> FindPlayerPositionFix(std::string_view firstBlankLast);

// A player's nickname, found by "First Last".
std::optional<std::string> FindPlayerNickname(std::string_view firstBlankLast);

}  // namespace fb
