#pragma once
// "LINEUP": one side's lineups, special-teams jobs and formation places, as
// either copy sends them after its coach or its injury routines change
// them. The reader takes a side's lineups only as a local coach could have
// left them: every place names a player of that side or nobody, no player
// stands twice in one formation, every job names a player of the side.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Game.h"

namespace fb {

struct LineupRecord {
  OffenseLineupTable offenseLineups{};
  DefenseLineupTable defenseLineups{};
  SpecialTeamsRoles roles;
  int deepPuntReturners = 0;
  int OffenseFormation = 1;
  OffenseFormationSlotTable offenseFormationSlots{};
  DefenseFormationSlotTable defenseFormationSlots{};
  // By situation 1..5 and player slot 1..75.
  std::array<std::array<int, 75>, 5> offensiveUsage{};
  std::array<std::array<int, 75>, 5> defensiveUsage{};
  std::array<int, 75> restWhenTired{};
  std::array<int, 75> pullWhenOutOfPosition{};
  std::array<int, 75> playInBlowouts{};
  std::array<int, 75> playAtCrunchTime{};
};

LineupRecord LineupFromSide(const PlaySide& side, int offenseFormation);
std::string EncodeLineup(const LineupRecord& record);
// Nullopt, with the field at fault in `fault`, for a message that is not a
// lineup `side` could hold.
std::optional<LineupRecord> DecodeLineup(std::string_view message, const PlaySide& side, std::string* fault = nullptr);
// Puts the lineups, jobs and places into the side and rates its formations
// anew.
void ApplyLineup(PlaySide& side, const LineupRecord& record);

}  // namespace fb
