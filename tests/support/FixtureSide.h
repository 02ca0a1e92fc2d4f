/*
 * Turns a compile-time table of made-up players into the in-memory team that engine tests play
 * with, without reading any file. The side builder walks the table and has the player builder
 * expand each row into a full player block, mixing the row's values with constants shared by
 * everyone. The name lookup walks the same table, so its answer is the slot the builder used, and
 * only the row order ties the two together. One season constant dates both the team and its
 * players' statistics.
 */
#pragma once
// A plausible side built in memory: a 45-man roster of a 1985 pro team with
// every position group two or three deep, game ratings already converted,
// a real season's statistics and every usage situation open. Tests change
// the few players they are about.

#include <array>
#include <string>
#include <string_view>

#include "roster/RatingsConversion.h"
#include "store/PlaySide.h"

namespace fb::test {

// Only the default for a side built without a number; games between two fixture sides pass 1 and 2
// instead.
inline constexpr int kFixtureTeamNumber = 12;
inline constexpr int kFixtureSeason = 1985;

// Rows fill this by position, so reordering fields silently shifts every rating in the table.
// Numbers left off the end of a row stay 0.
struct FixturePlayer {
  std::string_view fullName;  // "Last,First"
  std::string_view offense;
  std::string_view defense;
  std::string_view special;
  int runBlock = 0;
  int passBlock = 0;
  int runDefense = 0;
  int passDefense = 0;
  int passRush = 0;
  int receiving = 0;
  int coverage = 0;  // special-teams coverage 0..3
  int receptions = 0;
  int rushes = 0;
  int passes = 0;
  int sacks = 0;
};

// Slot order: quarterbacks, backs, receivers, tight ends, the line, then
// the defence front to back, then the kickers.
inline constexpr std::array<FixturePlayer, 45> kFixtureRoster{{
    {"Archer,Quinn", "QB", "", "", 0, 0, 0, 0, 0, 0, 0, 0, 40, 480},
    {"Bascom,Lee", "QB", "", "", 0, 0, 0, 0, 0, 0, 0, 0, 10, 90},
    {"Cole,Dade", "QB", "", "", 0, 0, 0, 0, 0, 0, 0, 0, 2, 12},
    {"Dunmore,Ray", "RB", "", "KR", 3, 2, 0, 0, 0, 5, 1, 38, 260},
    {"Ealing,Sam", "RB", "", "", 4, 3, 0, 0, 0, 4, 1, 30, 120},
    {"Fenn,Otis", "RB", "", "KR", 2, 1, 0, 0, 0, 3, 2, 12, 60},
    {"Garber,Al", "HB", "", "", 5, 4, 0, 0, 0, 3, 2, 8, 40},
    {"Hale,Wes", "WR", "", "PR", 0, 0, 0, 0, 0, 9, 0, 70, 4},
    {"Ives,Carl", "WR", "", "", 0, 0, 0, 0, 0, 7, 0, 55},
    {"Jarvis,Ned", "WR", "", "KR", 0, 0, 0, 0, 0, 6, 1, 30},
    {"Kemp,Tory", "WR", "", "", 0, 0, 0, 0, 0, 5, 1, 18},
    {"Lund,Roy", "RB-WR", "", "PR", 0, 0, 0, 0, 0, 5, 2, 14, 10},
    {"Marsh,Ivo", "TE", "", "", 6, 5, 0, 0, 0, 6, 0, 40},
    {"Nolan,Bo", "TE", "", "", 7, 6, 0, 0, 0, 4, 1, 15},
    {"Orr,Len", "TE-WR", "", "", 4, 3, 0, 0, 0, 5, 1, 20},
    {"Pike,Stan", "T", "", "", 8, 9},
    {"Quill,Abe", "T", "", "", 7, 8},
    {"Rusk,Moe", "T", "", "", 6, 6},
    {"Stroud,Gus", "G", "", "", 9, 7},
    {"Tate,Hal", "G", "", "", 8, 7},
    {"Upton,Jed", "G", "", "", 6, 5},
    {"Vance,Kip", "C", "", "LS", 8, 8},
    {"Ward,Lon", "C-G", "", "", 6, 6},
    {"Yates,Rex", "OL", "", "", 6, 6},
    {"Abbot,Cy", "", "DE", "", 0, 0, 8, 0, 9, 0, 0, 0, 0, 0, 12},
    {"Birch,Dan", "", "DE", "", 0, 0, 7, 0, 7, 0, 0, 0, 0, 0, 8},
    {"Crane,Eli", "", "DE", "", 0, 0, 6, 0, 5, 0, 1, 0, 0, 0, 3},
    {"Drake,Fox", "", "DT", "", 0, 0, 9, 0, 6, 0, 0, 0, 0, 0, 6},
    {"Eads,Gil", "", "DT", "", 0, 0, 8, 0, 5, 0, 0, 0, 0, 0, 4},
    {"Frost,Hy", "", "DL", "", 0, 0, 6, 0, 4, 0, 1, 0, 0, 0, 2},
    {"Grant,Ike", "", "OLB", "", 0, 0, 8, 3, 5, 0, 1, 0, 0, 0, 6},
    {"Hearn,Jay", "", "OLB", "", 0, 0, 7, 3, 4, 0, 2, 0, 0, 0, 3},
    {"Ingle,Kel", "", "ILB", "", 0, 0, 9, 3, 2, 0, 1},
    {"Joyce,Lyle", "", "ILB", "", 0, 0, 7, 2, 1, 0, 2},
    {"Kirk,Mac", "", "LB", "", 0, 0, 6, 2, 2, 0, 3},
    {"Lowe,Nat", "", "DE-LB", "", 0, 0, 6, 2, 5, 0, 2, 0, 0, 0, 4},
    {"Moss,Odie", "", "CB", "", 0, 0, 0, 9, 0, 0, 0},
    {"Nash,Pat", "", "CB", "", 0, 0, 0, 8, 0, 0, 1},
    {"Odom,Red", "", "CB", "KR", 0, 0, 0, 6, 0, 0, 3},
    {"Pratt,Sid", "", "S", "", 0, 0, 3, 7, 1, 0, 1},
    {"Quinn,Ted", "", "S", "", 0, 0, 2, 6, 0, 0, 2},
    {"Rhodes,Ugo", "", "DB", "", 0, 0, 1, 6, 0, 0, 3},
    {"Stone,Vic", "", "LB-S", "", 0, 0, 4, 5, 1, 0, 2},
    {"Tully,Walt", "", "", "K"},
    {"Umber,Xan", "", "", "P"},
}};

// The row's values are narrowed without a range check, so ratings, receptions and sacks must stay
// within 0 to 255.
inline PlayerBlock MakeFixturePlayer(const FixturePlayer& f, int teamNumber, int uniformNumber) {
  PlayerBlock b;
  PlayerRecord& p = b.player;
  p.uniformNumber = static_cast<std::uint8_t>(uniformNumber);
  p.leagueOfOrigin = 1;
  p.teamNumber = static_cast<std::uint8_t>(teamNumber);
  p.durabilityBase = 3;
  p.breakawayBase = 2;
  p.shortYardageBase = 2;
  p.fullName = std::string(f.fullName);
  // The last name, cut to ten characters: "Archer,Quinn" gives "Archer". A name without a comma
  // would be used whole.
  p.shortName = p.fullName.substr(0, p.fullName.find(',')).substr(0, 10);
  p.age = 26;
  p.offensePosition = std::string(f.offense);
  p.defensePosition = std::string(f.defense);
  p.specialTeamsPosition = std::string(f.special);
  // Pass blocking comes first here, the reverse of the row's order: Dunmore's 3 and 2 are stored
  // as 2 and 3.
  p.baseBlockingRatings = {static_cast<std::uint8_t>(f.passBlock), static_cast<std::uint8_t>(f.runBlock)};
  p.baseDefenseRatings = {static_cast<std::uint8_t>(f.runDefense), static_cast<std::uint8_t>(f.passDefense),
                          static_cast<std::uint8_t>(f.passRush)};
  p.kickoffAverage = 60;

  PlayerStatLine& real = b.realSeason;
  real.games = 16;
  // The year is held as an offset from the base so that it fits in one byte.
  real.seasonYearByte = static_cast<std::uint8_t>(kFixtureSeason - kSeasonYearByteBase);
  real.receptions = static_cast<std::uint8_t>(f.receptions);
  // Yards are derived from the counts at fixed averages, so they always agree with them: 38
  // receptions give 456 yards, too many for a byte.
  real.receivingYards = static_cast<std::int16_t>(12 * f.receptions);
  real.rushingAttempts = static_cast<std::int16_t>(f.rushes);
  real.rushingYards = static_cast<std::int16_t>(4 * f.rushes);
  real.passAttempts = static_cast<std::int16_t>(f.passes);
  // Multiplying before dividing keeps the 60 percent rate: 480 passes give 288 completions, and 12
  // give 36 / 5 = 7, rounded down.
  real.completions = static_cast<std::int16_t>(f.passes * 3 / 5);
  real.passingYards = static_cast<std::int16_t>(7 * f.passes);
  real.sacks = static_cast<std::uint8_t>(f.sacks);
  // The replay season gets only its year, the same as the real one; its counts keep their
  // defaults.
  b.replaySeason.seasonYearByte = real.seasonYearByte;

  PlayerRatingsRecord& r = b.ratings;
  r.runBlockRating = static_cast<std::uint8_t>(f.runBlock);
  r.passBlockRating = static_cast<std::uint8_t>(f.passBlock);
  r.runDefenseRating = static_cast<std::uint8_t>(f.runDefense);
  r.passDefenseRating = static_cast<std::uint8_t>(f.passDefense);
  r.passRushRating = static_cast<std::uint8_t>(f.passRush);
  // Computed from the same three ratings stored above, so the total cannot disagree with its
  // parts.
  r.totalDefenseRating = static_cast<std::uint8_t>(TotalDefenseRating(f.runDefense, f.passDefense, f.passRush));
  r.receivingRating = static_cast<std::uint8_t>(f.receiving);
  r.ratingsMarker = kRatingsStandMarker;

  PlayerDepthRecord& depth = b.depth;
  // These are alike for the whole roster, so a test that depends on differences between players
  // must set them itself.
  depth.shortYardageRating = 4;
  depth.breakawayRating = 4;
  depth.durabilityRating = 6;

  PlayerProfile& profile = b.profile;
  // Situations count from 1. Both flags are opened whatever the position, so even the kickers are
  // open on offence and defence.
  for (int situation = 1; situation <= 5; ++situation) {
    UsageSituationFlag(profile.offenseUsage, situation) = 1;
    UsageSituationFlag(profile.defenseUsage, situation) = 1;
  }
  profile.playAtCrunchTime = 1;
  profile.playInBlowouts = 1;
  profile.coverageRating = static_cast<std::uint8_t>(f.coverage);
  return b;
}

// Slots 1..45 hold kFixtureRoster in order; slots 46..75 are empty.
inline PlaySide MakeFixtureSide(int teamNumber = kFixtureTeamNumber) {
  PlaySide side;
  side.teamNumber = teamNumber;
  side.team.city = "Fixture City";
  side.team.nickname = "Testers";
  side.team.levelCode = "P";
  side.team.abbreviation = "FXC";
  side.team.seasonYear = kFixtureSeason;
  side.team.rosterFormat = kSevenRecordRosterFormat;
  // The table counts from 0 and slots from 1. The uniform number equals the slot: Archer wears 1
  // and Umber 45.
  for (std::size_t i = 0; i < kFixtureRoster.size(); ++i)
    side.players[i + 1] = MakeFixturePlayer(kFixtureRoster[i], teamNumber, static_cast<int>(i) + 1);
  return side;
}

// The slot of the fixture player with this last name, 0 when there is none.
inline int FixtureSlot(std::string_view lastName) {
  // Compares the whole text before the comma, case included. "Quinn" therefore finds Quinn,Ted in
  // slot 41, not Archer,Quinn in slot 1.
  for (std::size_t i = 0; i < kFixtureRoster.size(); ++i) {
    const std::string_view name = kFixtureRoster[i].fullName;
    if (name.substr(0, name.find(',')) == lastName) return static_cast<int>(i) + 1;
  }
  // No player sits in slot 0, so it cannot be mistaken for a match; a misspelt name gives 0 rather
  // than an error.
  return 0;
}

}  // namespace fb::test
