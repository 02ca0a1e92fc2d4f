#pragma once
// Default ratings worked out from real-season statistics: one player's
// receiving rating, and the chosen rating groups of a whole team from its
// statistics, its starting lineups (offensive and defensive formation 1) and
// the club, opponent and league figures a person types in. The league
// figures of the last run are left in "LEAGUE.DAT".

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/Prompt.h"
#include "roster/RatingsConversion.h"
#include "store/EraTable.h"
#include "store/PlaySide.h"

namespace fb {

inline constexpr std::string_view kLeagueDataFileName = "LEAGUE.DAT";

inline constexpr std::string_view kConfirmDefaultRatingsText = "Are you sure..all changes are permanent?";
inline constexpr std::string_view kInsufficientLinemenDataText = "Insufficient data to rate linemen!";
inline constexpr std::string_view kInsufficientDefenseDataText = "Insufficient data to rate defensive players!";

// The League Data boxes, in the order "LEAGUE.DAT" keeps them.
struct LeagueFigures {
  double rushingAverage = 0;      // yards per rush
  double completionPct = 0;       // percent
  double yardsPerCompletion = 0;  // yards
  double sacksPer100 = 0;         // per 100 pass attempts
  bool operator==(const LeagueFigures&) const = default;
};

// The Team Data boxes: the club's own and its opponents' figures.
struct TeamFigures {
  double timesSackedPer100 = 0;  // "Times Sacked/100 Att"
  double rushingAverage = 0;     // "Team Rushing Ave"
  double opponentRushing = 0;
  double opponentCompletionPct = 0;
  double opponentYardsPerCompletion = 0;
  double sacksPer100 = 0;  // the defence's sacks per 100 opponent attempts
};

// The rating groups to compute; unchecked groups are left alone.
struct DefaultRatingsChoice {
  bool receiver = false;
  bool defense = false;  // needs defensive formation 1 full and the team, opponent and league figures
  bool linemen = false;  // needs offensive formation 1's line full and the rushing and sack figures
  bool skillBlocking = false;
  bool pressure = false;
  bool audible = false;
  bool breakaway = false;
  bool shortYardage = false;
  bool rushingStyle = false;
  bool durability = false;

  static DefaultRatingsChoice All() { return {true, true, true, true, true, true, true, true, true, true}; }
};

struct DefaultRatingsRequest {
  DefaultRatingsChoice choice;
  TeamFigures team;
  LeagueFigures league;
};

// The League Data boxes as the form fills them: the era figures of `seasonYear`
// (2006 for a season the table does not cover), first league column.
LeagueFigures LeagueFiguresFromEra(const EraTables& era, int seasonYear);

// Real-season pass attempts of the side's own players (those whose team
// number is the side's), the yardstick of the receiving rating.
std::int32_t TeamPassAttemptsOf(const PlaySide& side);

// Sets `Receiving` of the player at `slot` from his receptions per game
// against his era. A team that threw fewer than a quarter of its era's
// passes is measured against the era instead: `teamPassAttempts` is then
// raised in place so that the rest of the team is measured the same way.
// College teams are those whose level code is "C". A player without games
// or receptions gets 0 (a back's pass-catching bonus aside).
void ComputeDefaultRatings(PlaySide& side, int slot, std::int32_t& teamPassAttempts, const EraTables& era,
                           const RatingsConversionTables& tables = BuiltInRatingsConversionTables());

// The reason the chosen groups cannot be computed for the side as it stands,
// or an empty view when they can: the exact message texts above.
std::string_view CheckDefaultRatingsData(const PlaySide& side, const DefaultRatingsRequest& request);

// Computes every chosen group for the side's own players, in the fixed order
// receiver, linemen, defence, skill blocking, short yardage, breakaway,
// audible, pressure, rushing style, durability. Returns the refusal of
// CheckDefaultRatingsData and changes nothing when the data fall short.
//
// Afterwards every player of the team carries the ratings marker
// (kRatingsStandMarker) as a loaded team's players do, so a save and the
// next load keep these game ratings instead of converting the base ratings
// again. A caller that builds players from nothing should therefore choose
// every group whose game ratings it wants (receiver, linemen, defence, skill
// blocking); DefaultRatingsChoice::All() with complete lineups and figures
// does that.
std::string_view ApplyTeamDefaultRatings(PlaySide& side, const DefaultRatingsRequest& request, const EraTables& era,
                                         const RatingsConversionTables& tables = BuiltInRatingsConversionTables());

enum class DefaultRatingsOutcome {
  Declined,  // the person answered No
  Refused,   // the data fell short; the message has been shown
  Rated,
};

// The "&Calculate Ratings" command: asks first, applies the chosen groups
// to the side in memory (saving the team is the roster screen's), then
// writes the league figures to "LEAGUE.DAT" in `leagueFolder`. A file that
// cannot be written is reported through the prompt; the ratings stay.
DefaultRatingsOutcome CalculateDefaultRatings(PlaySide& side, const DefaultRatingsRequest& request,
                                              const EraTables& era, const std::filesystem::path& leagueFolder,
                                              Prompt& prompt);

// "LEAGUE.DAT": one text line, the four league figures in plain decimal with
// a period, separated by commas, ended by CR LF. Replaced whole; throws
// FileError when it cannot be written.
void SaveLeagueDataFile(const std::filesystem::path& leagueFolder, const LeagueFigures& figures);

// Reads "LEAGUE.DAT" back into `figures`, which stay as they are when the
// folder has no such file. Each figure is read by its leading numeric part
// (always finite), 0 when it has none or is missing from the line. A file
// that cannot be read or is far longer than its one line is reported through
// `prompt`, leaves `figures` as they were and gives false.
bool LoadLeagueDataFile(const std::filesystem::path& leagueFolder, LeagueFigures& figures, Prompt& prompt);

}  // namespace fb
