/*
 * Changes lineups, depth charts and special-teams jobs one edit at a time, clearing the former
 * owner of a place or job before writing the new one. A job is stored twice, as a mark on the
 * player and as a number in the side's roles, and both are written together. Own assignments and
 * game lineups are separate tables: assigning reads the lineup but writes the assignments, while
 * substituting writes the lineup alone. The public setters check their arguments first and leave
 * the side unchanged on bad input, so the private helpers can index without checking the player
 * again.
 */
#include "roster/LineupEditRules.h"

#include "platform/TextTrim.h"
#include "roster/LineupFillShared.h"
#include "store/FormationLineups.h"

namespace fb {

using lineup_fill::IsOneOf;

namespace {

// Slot 0 stands for nobody and fails here, so a number read from a lineup or role is tested before
// it indexes the players.
bool ValidPlayer(int player) { return player >= 1 && player <= kMaxPlayerSlot; }

// A job: the player's own mark for it and the side's holder of it.
struct Job {
  // Both functions return references, so Take and StopDoing can read and overwrite either record
  // of whichever job they are handed.
  std::uint8_t& (*mark)(PlayerBlock&);
  std::uint8_t& (*holder)(SpecialTeamsRoles&);
};

constexpr Job kKickerJob{[](PlayerBlock& b) -> std::uint8_t& { return b.player.kicker; },
                         [](SpecialTeamsRoles& r) -> std::uint8_t& { return r.kicker; }};
constexpr Job kKickoffJob{[](PlayerBlock& b) -> std::uint8_t& { return b.player.kickoffKicker; },
                          [](SpecialTeamsRoles& r) -> std::uint8_t& { return r.kickoffKicker; }};
constexpr Job kPunterJob{[](PlayerBlock& b) -> std::uint8_t& { return b.player.punter; },
                         [](SpecialTeamsRoles& r) -> std::uint8_t& { return r.punter; }};
constexpr Job kReturnerJob{[](PlayerBlock& b) -> std::uint8_t& { return b.player.puntReturner; },
                           [](SpecialTeamsRoles& r) -> std::uint8_t& { return r.returner; }};
constexpr Job kSecondReturnerJob{[](PlayerBlock& b) -> std::uint8_t& { return b.depth.secondPuntReturner; },
                                 [](SpecialTeamsRoles& r) -> std::uint8_t& { return r.secondReturner; }};
constexpr Job kLongSnapperJob{[](PlayerBlock& b) -> std::uint8_t& { return b.player.longSnapper; },
                              [](SpecialTeamsRoles& r) -> std::uint8_t& { return r.longSnapper; }};
constexpr Job kHolderJob{[](PlayerBlock& b) -> std::uint8_t& { return b.player.holder; },
                         [](SpecialTeamsRoles& r) -> std::uint8_t& { return r.holder; }};

void Take(PlaySide& side, const Job& job, int player) {
  std::uint8_t& holder = job.holder(side.roles);
  // The old mark goes before the new one is set; in the other order, giving a job to the man who
  // already has it would leave him unmarked.
  if (ValidPlayer(holder)) job.mark(side.players[holder]) = 0;
  job.mark(side.players[player]) = 1;
  holder = static_cast<std::uint8_t>(player);
}

void StopDoing(PlaySide& side, const Job& job, int player) {
  job.mark(side.players[player]) = 0;
  std::uint8_t& holder = job.holder(side.roles);
  // Emptied only when this player is the holder, so another man's hold on the job stands.
  if (holder == player) holder = 0;
}

// Clears the player's old place first, then the man standing at the new one. With 20 at place 1
// and 31 at place 2, giving place 2 to 20 empties place 1, sets 31's number to 0 and leaves 20
// with number 2.
void TakeKickReturn(PlaySide& side, int place, int player) {
  auto& returners = side.roles.kickReturners;
  for (int k = 1; k <= kKickReturnerCount; ++k)
    if (returners[k] == player) returners[k] = 0;
  side.players[player].player.kickReturnerNumber = 0;
  if (ValidPlayer(returners[place])) side.players[returners[place]].player.kickReturnerNumber = 0;
  side.players[player].player.kickReturnerNumber = static_cast<std::uint8_t>(place);
  returners[place] = static_cast<std::uint8_t>(player);
}

// The slot must be a real one: 0 is the value of a man without a place and would match him.
template <class SlotTable>
int StarterOf(const SlotTable& assignments, int formation, int slot) {
  int starter = 0;
  for (int p = 1; p <= kMaxPlayerSlot; ++p)
    if (assignments[formation][p] == slot) starter = p;
  return starter;
}

template <class LineupTable, class SlotTable>
void Assign(LineupTable& lineups, SlotTable& assignments, int formation, int slot, int player) {
  auto& own = assignments[formation];
  const int standing = lineups[formation][slot];
  // The man in the game lineup may be assigned elsewhere or nowhere, so his entry is cleared by
  // player number; the loop below then finds the men assigned to this slot. With 12 standing at
  // slot 6 and 9 assigned to it, giving it to 15 clears both 12 and 9.
  if (ValidPlayer(standing)) own[standing] = 0;
  for (int p = 1; p <= kMaxPlayerSlot; ++p)
    if (own[p] == slot) own[p] = 0;
  // A man has one entry per formation, so this also takes him off any other slot he had there.
  own[player] = static_cast<std::uint8_t>(slot);
}

template <class LineupTable>
void Substitute(LineupTable& lineups, int formation, int slot, int player) {
  auto& lineup = lineups[formation];
  // Clearing first keeps a man from standing twice in one formation. Moving 30 from slot 3 to slot
  // 7 leaves slot 3 at 0, and whoever stood at slot 7 is overwritten.
  for (int s = 1; s <= kFormationSlotCount; ++s)
    if (lineup[s] == player) lineup[s] = 0;
  lineup[slot] = static_cast<std::uint8_t>(player);
}

bool ValidPlace(int formation, int formationCount, int slot, int player) {
  return formation >= 1 && formation <= formationCount && slot >= 1 && slot <= kFormationSlotCount &&
         ValidPlayer(player);
}

}  // namespace

// Combined codes pass on several charts: C-G is accepted at guard and center but not at tackle,
// while OL is accepted at all three.
bool AcceptedOnDepthChart(DepthChart chart, std::string_view code) {
  const auto c = TrimBlanks(code);
  switch (chart) {
    case DepthChart::QB:
      return IsOneOf(c, {"QB", "QB-RB", "QB-WR"});
    case DepthChart::RB:
    case DepthChart::BlockingBack:
      return IsOneOf(c, {"RB", "QB-RB", "RB-WR", "HB"});
    case DepthChart::WR:
      return IsOneOf(c, {"WR", "RB-WR", "TE-WR", "QB-WR"});
    case DepthChart::TE:
      return IsOneOf(c, {"TE", "TE-WR", "HB"});
    case DepthChart::Guard:
      return IsOneOf(c, {"G", "C-G", "OL", "G-T"});
    case DepthChart::Center:
      return IsOneOf(c, {"C", "C-G", "OL", "C-T"});
    case DepthChart::Tackle:
      return IsOneOf(c, {"T", "C-T", "OL", "G-T"});
    case DepthChart::DE:
      return IsOneOf(c, {"DE", "DL", "DE-LB"});
    case DepthChart::DT:
      return IsOneOf(c, {"DT", "DL", "DE-LB"});
    case DepthChart::ILB:
      return IsOneOf(c, {"ILB", "LB"});
    case DepthChart::OLB:
      return IsOneOf(c, {"OLB", "LB", "DE-LB", "LB-S"});
    case DepthChart::CB:
      return IsOneOf(c, {"CB", "DB"});
    case DepthChart::Safety:
      return IsOneOf(c, {"S", "DB", "LB-S"});
  }
  // Reached by a chart value outside the cases above, which accepts no code.
  return false;
}

bool FitsSpecialTeamsRole(const PlayerRecord& player, int role) {
  const auto s = TrimBlanks(player.specialTeamsPosition);
  switch (static_cast<SpecialTeamsRole>(role)) {
    case SpecialTeamsRole::FieldGoalKicker:
    case SpecialTeamsRole::KickoffKicker:
      return IsOneOf(s, {"ALL", "K", "K-P"});
    case SpecialTeamsRole::Punter:
      return IsOneOf(s, {"ALL", "P", "K-P"});
    case SpecialTeamsRole::PuntReturner:
    case SpecialTeamsRole::SecondPuntReturner:
      return IsOneOf(s, {"ALL", "RET", "PR"});
    case SpecialTeamsRole::KickReturner1:
    case SpecialTeamsRole::KickReturner2:
    case SpecialTeamsRole::KickReturner3:
      return IsOneOf(s, {"ALL", "KR", "RET"});
    // Snapping and holding go by the player's own flags; his special-teams code is not consulted.
    case SpecialTeamsRole::LongSnapper:
      return player.canLongSnap != 0;
    case SpecialTeamsRole::Holder:
      return player.canHold != 0;
  }
  // A role number outside the list passes, unlike an unknown chart in AcceptedOnDepthChart.
  return true;
}

void SetDepthRank(PlaySide& side, DepthChart chart, int rank, int player) {
  if (rank < 1 || rank > kDepthRanksListed || !ValidPlayer(player)) return;
  // Stored depth counts down from kFirstRankDepth, so rank 1 has the highest number and rank 3 is
  // stored as kFirstRankDepth - 2; 0 means off the chart.
  const auto value = static_cast<std::uint8_t>(kFirstRankDepth + 1 - rank);
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    std::uint8_t& depth = DepthNumber(side.players[p], chart);
    if (depth == value) depth = 0;
  }
  // Overwrites the player's former rank on this chart. Nobody moves up, so the rank he left stays
  // vacant.
  DepthNumber(side.players[player], chart) = value;
}

int OffenseSlotStarter(const PlaySide& side, int formation, int slot) {
  // The formation is used as a table index, so one out of range answers 0, the same as a slot
  // nobody holds.
  if (formation < 1 || formation > kOffenseFormationCount) return 0;
  return StarterOf(side.offenseFormationSlots, formation, slot);
}

int DefenseSlotStarter(const PlaySide& side, int formation, int slot) {
  if (formation < 1 || formation > kDefenseFormationCount) return 0;
  return StarterOf(side.defenseFormationSlots, formation, slot);
}

void AssignOffenseSlot(PlaySide& side, int formation, int slot, int player) {
  if (!ValidPlace(formation, kOffenseFormationCount, slot, player)) return;
  Assign(side.offenseLineups, side.offenseFormationSlots, formation, slot, player);
  // The spread runs one way, from formation 1: a quarterback set in formation 5 changes formation
  // 5 alone.
  if (formation != 1 || slot != kQuarterbackSlot) return;
  for (int f = 2; f <= kLastSharedQuarterbackFormation; ++f)
    Assign(side.offenseLineups, side.offenseFormationSlots, f, kQuarterbackSlot, player);
}

void AssignDefenseSlot(PlaySide& side, int formation, int slot, int player) {
  if (!ValidPlace(formation, kDefenseFormationCount, slot, player)) return;
  Assign(side.defenseLineups, side.defenseFormationSlots, formation, slot, player);
}

void SubstituteOffense(PlaySide& side, int formation, int slot, int player) {
  if (!ValidPlace(formation, kOffenseFormationCount, slot, player)) return;
  Substitute(side.offenseLineups, formation, slot, player);
}

void SubstituteDefense(PlaySide& side, int formation, int slot, int player) {
  if (!ValidPlace(formation, kDefenseFormationCount, slot, player)) return;
  Substitute(side.defenseLineups, formation, slot, player);
}

void AssignSpecialTeamsRole(PlaySide& side, int role, int player) {
  if (!ValidPlayer(player)) return;
  switch (static_cast<SpecialTeamsRole>(role)) {
    case SpecialTeamsRole::FieldGoalKicker:
      Take(side, kKickerJob, player);
      // The jobs given up are those of the new kicker himself; if another man holds or snaps, he
      // keeps that job.
      StopDoing(side, kHolderJob, player);
      StopDoing(side, kLongSnapperJob, player);
      return;
    case SpecialTeamsRole::KickoffKicker:
      // Kicking off excludes nothing, so a holder or long snapper who takes it keeps his other
      // job.
      Take(side, kKickoffJob, player);
      return;
    case SpecialTeamsRole::Punter:
      Take(side, kPunterJob, player);
      StopDoing(side, kLongSnapperJob, player);
      return;
    case SpecialTeamsRole::PuntReturner:
      Take(side, kReturnerJob, player);
      return;
    case SpecialTeamsRole::SecondPuntReturner:
      Take(side, kSecondReturnerJob, player);
      return;
    case SpecialTeamsRole::KickReturner1:
    case SpecialTeamsRole::KickReturner2:
    case SpecialTeamsRole::KickReturner3:
      // Kick returner roles 6 to 8 become places 1 to 3 by taking off the role before them, 5;
      // role 7 gives place 2.
      TakeKickReturn(side, role - static_cast<int>(SpecialTeamsRole::SecondPuntReturner), player);
      return;
    case SpecialTeamsRole::LongSnapper:
      Take(side, kLongSnapperJob, player);
      StopDoing(side, kHolderJob, player);
      StopDoing(side, kKickerJob, player);
      // The kickoff job is left alone here, so a long snapper may still kick off.
      StopDoing(side, kPunterJob, player);
      return;
    case SpecialTeamsRole::Holder:
      Take(side, kHolderJob, player);
      StopDoing(side, kLongSnapperJob, player);
      StopDoing(side, kKickerJob, player);
      return;
  }
}

}  // namespace fb
