#pragma once
// Turns a player's base ratings and real-season statistics into the game
// ratings that lineups and play formulas read. Runs once per player, the
// first time his team is loaded; the ratings marker says it has been done.

#include <cstdint>
#include <span>
#include <string_view>

#include "store/EraTable.h"
#include "store/PlaySide.h"

namespace fb {

// The total-defence rule shared by the conversion, the editors and the
// roster views: the blend of run defence and the better of pass defence and
// a share of pass rush, never below either defence on its own.
int TotalDefenseRating(int runDefense, int passDefense, int passRush);

// The free-agent pool converts in a scratch side under this team number.
inline constexpr int kFreeAgentTeamNumber = 255;
// Team numbers above this are not league teams and have no team passing to
// compare a receiver against.
inline constexpr int kLastRealTeamNumber = 198;
// Real-season lines after this season (year byte) come with their game
// ratings already set.
inline constexpr int kLastConvertedSeasonByte = 2005 - kSeasonYearByteBase;

// Seasons whose real players get fixed game ratings. A key is the season as
// four digits, a blank, the first name, a blank, the last name.
struct DefensiveAwardSeason {
  static constexpr int kKeepSacks = -1;
  std::string_view key;
  int runDefense = 0;
  int passDefense = 0;
  int passRush = 0;
  int realSacks = kKeepSacks;  // a row may also restate the season's sacks
};

struct OffensiveLineSeason {
  std::string_view key;
  // When set, the row holds only for a team whose city is this.
  std::string_view teamCity;
};

struct RatingsConversionTables {
  std::span<const DefensiveAwardSeason> defensiveAwards;
  std::span<const OffensiveLineSeason> offensiveLineSeasons;
  std::span<const std::string_view> hallOfFameReceivers;  // "First Last"
};

// The tables that ship with the program.
const RatingsConversionTables& BuiltInRatingsConversionTables();

// What the team load sets up before converting its players.
struct RatingsConversionState {
  int CurrentTeamNumber = 0;  // kFreeAgentTeamNumber while the pool converts
  // Real-season pass attempts of the loaded team's players. A team that
  // threw too little for a fair comparison is measured against the era
  // instead, and the replacement stays for the rest of the load.
  std::int32_t TeamPassAttempts = 0;
  std::int32_t TeamSeasonGames = 0;
  bool rawLoad = false;  // league modelling loads teams as they stand
};

// 1.1 when the player is on the Hall of Fame list and 32 or younger, else 1.
double HallOfFameReceiverFactor(const PlayerRecord& player,
                                const RatingsConversionTables& tables = BuiltInRatingsConversionTables());

// Converts the player at `slot` of `side` unless he is marked converted or
// his season or team rules him out. Leaves the marker to the caller.
void ConvertPlayerRatings(PlaySide& side, int slot, RatingsConversionState& state, const EraTables& era,
                          const RatingsConversionTables& tables = BuiltInRatingsConversionTables());

// The award and line-season corrections, and the base-rating limits of a
// defender's position group.
void ApplyDefensiveAwardRatings(PlaySide& side, int slot,
                                const RatingsConversionTables& tables = BuiltInRatingsConversionTables());

// The team season's length in games for the usage and sack-rate figures.
std::int32_t TeamSeasonGamesFor(const TeamRecord& team, const EraTables& era);

// The ratings work of a team load: sets up the state, decides per player
// whether the stored game ratings stand, converts the rest and marks every
// player of the team converted.
void ConvertTeamRatings(PlaySide& side, RatingsConversionState& state, const EraTables& era,
                        const RatingsConversionTables& tables = BuiltInRatingsConversionTables());

// One free agent read into `slot` of a scratch side: converted as a player
// of no team, marked, and cleared when his defence comes out beyond reason.
void ConvertFreeAgentRatings(PlaySide& scratch, int slot, const EraTables& era,
                             const RatingsConversionTables& tables = BuiltInRatingsConversionTables());

}  // namespace fb
