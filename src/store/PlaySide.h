#pragma once
// One team as a game, a report or the roster screen holds it: the players by
// slot, their statistics, who stands where in every formation and who has
// the special-teams jobs. Tables are indexed by the numbers the rules use
// (formation 1.., formation slot 1..11, player slot 1..75).

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/OneBased.h"
#include "store/GamePlanRecord.h"
#include "store/PlayerRecords.h"
#include "store/PositionCodes.h"
#include "store/SeasonFactors.h"
#include "store/TeamLoadState.h"
#include "store/TeamRecords.h"

namespace fb {

constexpr int kFormationSlotCount = 11;
constexpr int kKickReturnerCount = 3;

template <class T>
using BySlot = OneBased<T, kMaxPlayerSlot>;

// By formation and formation slot: the player slot standing there, 0 when
// the place is empty.
using FormationLineup = OneBased<std::uint8_t, kFormationSlotCount>;
using OffenseLineupTable = OneBased<FormationLineup, kOffenseFormationCount>;
using DefenseLineupTable = OneBased<FormationLineup, kDefenseFormationCount>;

// By formation and player slot: the formation slot 1..11 the player holds,
// 0 for none. On disk these live in each player's PlayerRatingsRecord.
using OffenseFormationSlotTable = OneBased<BySlot<std::uint8_t>, kOffenseFormationCount>;
using DefenseFormationSlotTable = OneBased<BySlot<std::uint8_t>, kDefenseFormationCount>;

// The game-day special-teams jobs: the player slot holding each, 0 for none.
struct SpecialTeamsRoles {
  std::uint8_t kicker = 0;  // field goals and extra points
  std::uint8_t kickoffKicker = 0;
  std::uint8_t punter = 0;
  std::uint8_t returner = 0;  // the punt returner
  std::uint8_t secondReturner = 0;
  OneBased<std::uint8_t, kKickReturnerCount> kickReturners{};  // 1..3
  std::uint8_t longSnapper = 0;
  std::uint8_t holder = 0;
};

// The strength of every formation as its lineup stands, by formation 1..;
// rebuilt whole after each lineup change and never saved. "Left" and "right"
// are the offence's: slots 7 and 8 are its left tackle and guard.
struct FormationRatings {
  template <class T>
  using ByOffense = OneBased<T, kOffenseFormationCount>;
  template <class T>
  using ByDefense = OneBased<T, kDefenseFormationCount>;

  ByOffense<int> FormationRunBlock{};
  ByOffense<int> FormationPassBlock{};
  ByOffense<int> FormationRunBlockLeft{};
  ByOffense<std::int16_t> FormationRunBlockMiddle{};
  ByOffense<int> FormationRunBlockRight{};

  ByDefense<int> FormationRunDefense{};
  ByDefense<int> FormationPassDefense{};
  ByDefense<int> FormationPassRush{};
  ByDefense<int> FormationDefenseTotal{};
  ByDefense<int> FormationRunDefenseLeft{};
  ByDefense<int> FormationRunDefenseMiddle{};
  ByDefense<int> FormationRunDefenseRight{};
  ByDefense<int> FormationShortZone{};  // each zone within -10..10
  ByDefense<int> FormationMediumZone{};
  ByDefense<int> FormationLongZone{};

  // The kick and punt coverage unit: up to three players' coverage values
  // and their last names joined by "-".
  int CoverageUnitRating = 0;
  std::string CoverageUnitNames;
};

// A player's run of plays in this game, kept with his fatigue meter.
struct FatigueCounters {
  int PeriodPlays = 0;       // on the field since the last period break
  int ConsecutivePlays = 0;  // in a row on the field
  int RestPlays = 0;         // in a row off the field; RestPlaysOf while the play box's loop runs
  int ConsecutiveCarries = 0;
  int ConsecutiveTargets = 0;  // passes in a row thrown to him
  int ExtraRecovery = 0;       // 1 adds to his meter at a rest
};

// Where an injury took a player from, so that his return puts him back:
// by formation his slot 1..11 (0 none), and the game-day jobs he held
// (above 0 when he held one; the kick returner's number 1..3).
struct InjurySavedPlaces {
  OneBased<std::uint8_t, kOffenseFormationCount> InjurySavedOffenseSlot{};
  OneBased<std::uint8_t, kDefenseFormationCount> InjurySavedDefenseSlot{};
  std::uint8_t InjurySavedKicker = 0;
  std::uint8_t InjurySavedKickoffKicker = 0;
  std::uint8_t InjurySavedPunter = 0;
  std::uint8_t InjurySavedPuntReturner = 0;
  std::uint8_t InjurySavedLongSnapper = 0;
  std::uint8_t InjurySavedHolder = 0;
  std::uint8_t InjurySavedKickReturner = 0;
};

// The three statistics sets of a player.
enum class StatsKindCode {
  RealSeason = 1,    // drives every formula
  ReplaySeason = 2,  // the season played in this league
  CurrentGame = 3,   // added into the replay season when the game is saved
};

struct PlaySide {
  // The team in this side: its league slot (0 = none) and its team-level
  // records as loaded.
  int teamNumber = 0;
  TeamRecord team;
  TeamMiscRecord misc;
  CoachRecord coach;
  TeamGamePlan plan;

  // Statistics sets 1 and 2, and the replay season's line figures, are part
  // of each block; the current game's copies live only here.
  RosterBlocks players{};
  BySlot<PlayerStatLine> gameStats{};
  BySlot<PlayerLineStats> gameLineStats{};
  BySlot<PlayerPlayKindStats> gamePlayKindStats{};

  OffenseFormationSlotTable offenseFormationSlots{};
  DefenseFormationSlotTable defenseFormationSlots{};
  OffenseLineupTable offenseLineups{};
  DefenseLineupTable defenseLineups{};
  SpecialTeamsRoles roles;
  FormationRatings formationRatings;

  // What keeps a player off the field in this game.
  BySlot<std::int16_t> playsOut{};              // plays he must still sit out
  BySlot<std::uint8_t> restingPlayerEntered{};  // 1 when the coach sent him in anyway
  BySlot<std::uint8_t> scheduledRest{};         // 1 when he is held out of this game
  // Usage-penalty levels 0..3 of the three groups, 0 = none.
  BySlot<std::uint8_t> passingUsageLevel{};
  BySlot<std::uint8_t> rushingUsageLevel{};
  BySlot<std::uint8_t> receivingUsageLevel{};
  // Freshness, 100 when fresh: the meter now (`FatigueMeters`), and the
  // ceiling a resting player recovers to (`FatigueCeiling`).
  BySlot<double> fatigueMeter{};
  BySlot<double> gameStartFatigueMeter{};
  BySlot<FatigueCounters> fatigue{};
  BySlot<InjurySavedPlaces> injurySaved{};

  // Split from each player's "Last,First" at every load; the short name is
  // the one narration and the screens show.
  BySlot<std::string> firstNames{};
  BySlot<std::string> lastNames{};
  BySlot<std::string> shortNames{};
  // Coded as a game starts, never saved.
  BySlot<PlayerPositionCodes> positionCodes{};
  // Derived from the real seasons at every load, never saved.
  PlayerLossFactors lossFactors;
  // The team load's other records and derived values.
  TeamLoadState load;
  // The counted plays of this game, with the ball and without it, that the
  // men of the team have not yet had added to their teamOffensivePlays and
  // teamDefensivePlays: raising all seventy-five blocks of both sides each
  // play was a walk through the whole roster for figures seldom read. Read
  // through TeamOffensivePlaysInGame and TeamDefensivePlaysInGame; settled
  // into the blocks by SettleTeamPlays before anything writes the blocks out
  // or changes who is on the team.
  int unsettledOffensivePlays = 0;
  int unsettledDefensivePlays = 0;
};

namespace play_side_detail {
// One raise at a time stopped at the largest count the field holds.
inline std::int16_t WithUnsettled(std::int16_t kept, int unsettled) {
  return static_cast<std::int16_t>(std::min<int>(kept + unsettled, std::numeric_limits<std::int16_t>::max()));
}
inline bool OnTeam(const PlaySide& side, int slot) {
  return side.players[slot].player.teamNumber == side.teamNumber;
}
}  // namespace play_side_detail

// The current game's team plays of the man in the slot while he was on the
// roster, the unsettled plays included.
inline std::int16_t TeamOffensivePlaysInGame(const PlaySide& side, int slot) {
  const std::int16_t kept = side.players[slot].depth.teamOffensivePlays[kGameElement];
  if (side.unsettledOffensivePlays == 0 || !play_side_detail::OnTeam(side, slot)) return kept;
  return play_side_detail::WithUnsettled(kept, side.unsettledOffensivePlays);
}
inline std::int16_t TeamDefensivePlaysInGame(const PlaySide& side, int slot) {
  const std::int16_t kept = side.players[slot].depth.teamDefensivePlays[kGameElement];
  if (side.unsettledDefensivePlays == 0 || !play_side_detail::OnTeam(side, slot)) return kept;
  return play_side_detail::WithUnsettled(kept, side.unsettledDefensivePlays);
}

// Adds the unsettled plays to the men of the team, as each play would have.
inline void SettleTeamPlays(PlaySide& side) {
  if (side.unsettledOffensivePlays == 0 && side.unsettledDefensivePlays == 0) return;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    if (!play_side_detail::OnTeam(side, slot)) continue;
    PlayerDepthRecord& d = side.players[slot].depth;
    d.teamOffensivePlays[kGameElement] =
        play_side_detail::WithUnsettled(d.teamOffensivePlays[kGameElement], side.unsettledOffensivePlays);
    d.teamDefensivePlays[kGameElement] =
        play_side_detail::WithUnsettled(d.teamDefensivePlays[kGameElement], side.unsettledDefensivePlays);
  }
  side.unsettledOffensivePlays = 0;
  side.unsettledDefensivePlays = 0;
}

inline PlayerStatLine& PlayerStats(PlaySide& side, StatsKindCode set, int slot) {
  auto& block = side.players.at(slot);
  switch (set) {
    case StatsKindCode::RealSeason:
      return block.realSeason;
    case StatsKindCode::ReplaySeason:
      return block.replaySeason;
    case StatsKindCode::CurrentGame:
      break;
  }
  return side.gameStats[slot];
}

inline const PlayerStatLine& PlayerStats(const PlaySide& side, StatsKindCode set, int slot) {
  return PlayerStats(const_cast<PlaySide&>(side), set, slot);
}

}  // namespace fb
