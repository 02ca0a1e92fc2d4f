/*
 * Carries one side's lineups, jobs, formation places and usage flags between a PlaySide and a
 * fixed-length message. LineupFields sets out the layout once and both directions run through it,
 * so a changed offset or range moves writer and reader together. Outgoing, LineupFromSide copies
 * the side into a record and EncodeLineup writes it; incoming, DecodeLineup checks a message
 * against the receiving side and ApplyLineup stores the record. ApplyLineup checks nothing itself,
 * so a peer's record has to pass DecodeLineup first.
 */
#include "net/NetLineup.h"

#include <algorithm>

#include "net/NetFraming.h"
#include "net/NetRecordIo.h"
#include "roster/EffectiveRatings.h"

namespace fb {
namespace {

// The slot goes through an int so that its range is tested before it is narrowed back. A failed
// Require does not stop the read; DecodeLineup looks at the fault once the fields are through.
void LineupSlot(NetRecordIo& io, int offset, std::uint8_t& value, const char* name) {
  int v = value;
  io.Byte(offset, v, name);
  io.Require(v <= kMaxPlayerSlot, name);
  value = static_cast<std::uint8_t>(v);
}

template <std::size_t N>
void LineupFlags(NetRecordIo& io, int offset, std::array<int, N>& values, const char* name) {
  io.Bytes(offset, values, name);
  for (const int v : values) io.Require(v <= 1, name);
}

void LineupFields(NetRecordIo& io, LineupRecord& r) {
  // Formations and places count from 1, the layout from 0: formation 2, place 3 sits at 20 + 11 +
  // 2 = 33.
  for (int f = 1; f <= kOffenseFormationCount; ++f)
    for (int s = 1; s <= kFormationSlotCount; ++s)
      LineupSlot(io, 20 + 11 * (f - 1) + (s - 1), r.offenseLineups[f][s], "OffenseLineups");
  for (int f = 1; f <= kDefenseFormationCount; ++f)
    for (int s = 1; s <= kFormationSlotCount; ++s)
      LineupSlot(io, 163 + 11 * (f - 1) + (s - 1), r.defenseLineups[f][s], "DefenseLineups");
  for (int n = 1; n <= kKickReturnerCount; ++n) LineupSlot(io, 338 + n, r.roles.kickReturners[n], "KickReturners");
  LineupSlot(io, 342, r.roles.returner, "ReturnerBySide");
  LineupSlot(io, 343, r.roles.secondReturner, "SecondReturnerBySide");
  io.Byte(344, r.deepPuntReturners, "DeepPuntReturners");
  io.Require(r.deepPuntReturners <= 2, "DeepPuntReturners");
  LineupSlot(io, 345, r.roles.kickoffKicker, "KickoffKickerBySide");
  LineupSlot(io, 346, r.roles.kicker, "KickerBySide");
  LineupSlot(io, 347, r.roles.punter, "PunterBySide");
  LineupSlot(io, 350, r.roles.holder, "HolderBySide");
  LineupSlot(io, 351, r.roles.longSnapper, "LongSnapperBySide");
  io.Byte(352, r.OffenseFormation, "OffenseFormation");
  io.Require(r.OffenseFormation >= 1 && r.OffenseFormation <= kOffenseFormationCount, "OffenseFormation");
  // These tables run the other way, from player to place, one byte for each player slot: player 10
  // in formation 2 sits at 353 + 75 + 9 = 437.
  for (int f = 1; f <= kOffenseFormationCount; ++f) {
    for (int p = 1; p <= kMaxPlayerSlot; ++p) {
      int v = r.offenseFormationSlots[f][p];
      io.Byte(353 + 75 * (f - 1) + (p - 1), v, "OffenseFormationPositions");
      io.Require(v <= kFormationSlotCount, "OffenseFormationPositions");
      r.offenseFormationSlots[f][p] = static_cast<std::uint8_t>(v);
    }
  }
  for (int f = 1; f <= kDefenseFormationCount; ++f) {
    for (int p = 1; p <= kMaxPlayerSlot; ++p) {
      int v = r.defenseFormationSlots[f][p];
      io.Byte(1553 + 75 * (f - 1) + (p - 1), v, "DefenseFormationPositions");
      io.Require(v <= kFormationSlotCount, "DefenseFormationPositions");
      r.defenseFormationSlots[f][p] = static_cast<std::uint8_t>(v);
    }
  }
  // Five situations of 75 flags take 375 bytes, so the offensive block from 2753 ends just where
  // the defensive one starts at 3128.
  for (std::size_t u = 0; u < 5; ++u) {
    LineupFlags(io, 2753 + 75 * static_cast<int>(u), r.offensiveUsage[u], "OffensiveUsage");
    LineupFlags(io, 3128 + 75 * static_cast<int>(u), r.defensiveUsage[u], "DefensiveUsage");
  }
  LineupFlags(io, 3503, r.restWhenTired, "RestWhenTired");
  LineupFlags(io, 3578, r.pullWhenOutOfPosition, "PullWhenOutOfPosition");
  LineupFlags(io, 3653, r.playInBlowouts, "PlayInBlowouts");
  LineupFlags(io, 3728, r.playAtCrunchTime, "PlayAtCrunchTime");
}

// Slot 0 means nobody and passes. Another slot indexes the side's players directly, so the caller
// must have checked its range; one whose team number is either no-team value counts as empty.
bool LineupHolds(const PlaySide& side, int slot) {
  if (slot == 0) return true;
  const std::uint8_t team = side.players[slot].player.teamNumber;
  return team != kNoTeam && team != kNoTeamAlternate;
}

// Returns `name` at the first fault, or an empty string. `seen` starts afresh for each formation:
// player 7 may stand in formations 1 and 2, but not at places 1 and 4 of the same one. Nobody (0)
// may fill several places.
template <class Table>
std::string LineupFormationFault(const PlaySide& side, const Table& lineups, int formations, const char* name) {
  for (int f = 1; f <= formations; ++f) {
    std::array<bool, kMaxPlayerSlot + 1> seen{};
    for (int s = 1; s <= kFormationSlotCount; ++s) {
      const int p = lineups[f][s];
      if (!LineupHolds(side, p)) return name;
      if (p == 0) continue;
      if (seen[static_cast<std::size_t>(p)]) return name;
      seen[static_cast<std::size_t>(p)] = true;
    }
  }
  return {};
}

}  // namespace

LineupRecord LineupFromSide(const PlaySide& side, int offenseFormation) {
  LineupRecord r;
  r.offenseLineups = side.offenseLineups;
  r.defenseLineups = side.defenseLineups;
  r.roles = side.roles;
  r.OffenseFormation = offenseFormation;
  // The reader refuses more than 2, so a higher option is sent as 2.
  r.deepPuntReturners = std::min<int>(side.plan.DeepPuntReturnersOption, 2);
  r.offenseFormationSlots = side.offenseFormationSlots;
  r.defenseFormationSlots = side.defenseFormationSlots;
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    const PlayerProfile& profile = side.players[p].profile;
    const auto i = static_cast<std::size_t>(p - 1);
    for (std::size_t u = 0; u < 5; ++u) {
      // The reader refuses flags above 1, so a value other than 1 goes out as 0.
      r.offensiveUsage[u][i] = profile.offenseUsage[u] == 1 ? 1 : 0;
      r.defensiveUsage[u][i] = profile.defenseUsage[u] == 1 ? 1 : 0;
    }
    r.restWhenTired[i] = profile.restWhenTired == 1 ? 1 : 0;
    r.pullWhenOutOfPosition[i] = profile.pullWhenOutOfPosition == 1 ? 1 : 0;
    r.playInBlowouts[i] = profile.playInBlowouts == 1 ? 1 : 0;
    r.playAtCrunchTime[i] = profile.playAtCrunchTime == 1 ? 1 : 0;
  }
  return r;
}

std::string EncodeLineup(const LineupRecord& record) {
  std::string message = EncodeNetFrame(NetTag::Lineup, {}, '\0');
  NetRecordIo io(message, true);
  LineupRecord copy = record;
  LineupFields(io, copy);
  return message;
}

// Length and tag come first, then the layout's ranges, then the players. The player checks use
// slots as array indexes, so they must wait until the range faults are ruled out. `fault` is
// written only on refusal.
std::optional<LineupRecord> DecodeLineup(std::string_view message, const PlaySide& side, std::string* fault) {
  const auto fail = [&](std::string why) -> std::optional<LineupRecord> {
    if (fault != nullptr) *fault = std::move(why);
    return std::nullopt;
  };
  if (message.size() != static_cast<std::size_t>(NetTagLength(NetTag::Lineup)) ||
      FindNetTag(message.substr(0, kNetTagWidth)) != NetTag::Lineup) {
    return fail("tag");
  }
  std::string bytes(message);
  NetRecordIo io(bytes, false);
  LineupRecord r;
  LineupFields(io, r);
  if (!io.Fault().empty()) return fail(io.Fault());
  std::string why = LineupFormationFault(side, r.offenseLineups, kOffenseFormationCount, "OffenseLineups");
  if (why.empty()) why = LineupFormationFault(side, r.defenseLineups, kDefenseFormationCount, "DefenseLineups");
  if (!why.empty()) return fail(why);
  const SpecialTeamsRoles& j = r.roles;
  // The braces widen each slot to int to give the list one type. Jobs are not compared with each
  // other, so one player may hold several.
  for (const int p :
       {int{j.kicker}, int{j.kickoffKicker}, int{j.punter}, int{j.returner}, int{j.secondReturner},
        int{j.kickReturners[1]}, int{j.kickReturners[2]}, int{j.kickReturners[3]}, int{j.longSnapper}, int{j.holder}}) {
    if (!LineupHolds(side, p)) return fail("a job of no player");
  }
  return r;
}

// The record's OffenseFormation is not stored here; a caller that wants it reads it from the
// record.
void ApplyLineup(PlaySide& side, const LineupRecord& r) {
  side.offenseLineups = r.offenseLineups;
  side.defenseLineups = r.defenseLineups;
  side.roles = r.roles;
  side.plan.DeepPuntReturnersOption = static_cast<std::uint8_t>(r.deepPuntReturners);
  side.offenseFormationSlots = r.offenseFormationSlots;
  side.defenseFormationSlots = r.defenseFormationSlots;
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    PlayerProfile& profile = side.players[p].profile;
    const auto i = static_cast<std::size_t>(p - 1);
    for (std::size_t u = 0; u < 5; ++u) {
      profile.offenseUsage[u] = static_cast<std::uint8_t>(r.offensiveUsage[u][i]);
      profile.defenseUsage[u] = static_cast<std::uint8_t>(r.defensiveUsage[u][i]);
    }
    profile.restWhenTired = static_cast<std::uint8_t>(r.restWhenTired[i]);
    profile.pullWhenOutOfPosition = static_cast<std::uint8_t>(r.pullWhenOutOfPosition[i]);
    profile.playInBlowouts = static_cast<std::uint8_t>(r.playInBlowouts[i]);
    profile.playAtCrunchTime = static_cast<std::uint8_t>(r.playAtCrunchTime[i]);
  }
  // Rated last, so that the ratings follow the new lineups and places.
  FormationRatingContext context;
  context.gameInProgress = true;
  CalculateFormationRatings(side, context);
}

}  // namespace fb
