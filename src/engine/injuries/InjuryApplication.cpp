/*
 * Records an injury, strikes the player from every formation and special-teams job of his side,
 * and gets the holes filled. `ApplyInjury` does all of it in one call. `RemoveScratchedPlayer`
 * saves his places first and only flags the side, so that the in-game check refills once, after
 * both sides' passes. They share `game.injury`: its length must be set before either runs, and
 * before `PickInjuryType`, which reads it to choose the kind.
 */
#include "engine/injuries/InjuryApplication.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/AlternateDefense.h"
#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "roster/LineupAutofill.h"

namespace fb {

namespace {

constexpr int kApplicationGameSides = 2;
constexpr int kKneeInjury = 2;
constexpr int kConcussion = 92;
// Concussions are named in the reports only from this season on.
constexpr int kFirstConcussionSeason = 2005;
// The records keep the length in one byte: without this cap 300 games would wrap to 44.
constexpr int kMaxInjuryGames = 255;

bool ValidPlayer(int side, int player) {
  return side >= 1 && side <= kApplicationGameSides && player >= 1 && player <= kMaxPlayerSlot;
}

void StoreInjuryLength(Game& game, PlaySide& side, int player) {
  InjuryState& injury = game.injury;
  injury.InjurySubstitution = 1;
  // A negative length is corrected in the shared state, so later readers see 0 too. The upper cap
  // goes only into the records.
  injury.InjuryLength = std::max(injury.InjuryLength, 0);
  const int length = std::min(injury.InjuryLength, kMaxInjuryGames);
  side.players[player].player.injuryGames = static_cast<std::uint8_t>(length);
  // A length of 0 leaves both markers as they were. A length of 1 marks the current game with 1
  // and the replay season with 0.
  if (length > 0) {
    PlayerStats(side, StatsKindCode::CurrentGame, player).injuryMarker = static_cast<std::uint8_t>(length);
    PlayerStats(side, StatsKindCode::ReplaySeason, player).injuryMarker = static_cast<std::uint8_t>(length - 1);
  }
}

// Every place the player stands in is emptied, not only the one his own
// formation slot names: an in-game quick refill seats players without
// recording their slots, so the two can disagree.
template <class Lineups, class SlotMarks>
void LeaveFormations(Lineups& lineups, SlotMarks& marks, int formations, int player) {
  for (int f = 1; f <= formations; ++f) {
    for (int k = 1; k <= kFormationSlotCount; ++k) {
      if (lineups[f][k] == player) lineups[f][k] = 0;
    }
    marks[f][player] = 0;
  }
}

void LeaveJobs(SpecialTeamsRoles& roles, int player) {
  for (std::uint8_t* job :
       {&roles.kicker, &roles.kickoffKicker, &roles.punter, &roles.returner, &roles.holder, &roles.longSnapper}) {
    // One man may hold several jobs, so the walk goes on after a match.
    if (*job == player) *job = 0;
  }
  // The kick returners behind him move up.
  auto& returners = roles.kickReturners;
  // Closing up leaves no gap: with 7, 12, 9 in order, losing 7 gives 12, 9, 0 and losing 12 gives
  // 7, 9, 0.
  if (returners[1] == player) {
    returners[1] = returners[2];
    returners[2] = returners[3];
    returners[3] = 0;
  }
  if (returners[2] == player) {
    returners[2] = returners[3];
    returners[3] = 0;
  }
  if (returners[3] == player) returners[3] = 0;
}

void LeaveLineups(PlaySide& side, int player) {
  LeaveFormations(side.offenseLineups, side.offenseFormationSlots, kOffenseFormationCount, player);
  LeaveFormations(side.defenseLineups, side.defenseFormationSlots, kDefenseFormationCount, player);
  LeaveJobs(side.roles, player);
}

// Must run after the removal and before any refill, which could fill the hole it looks for. A side
// that is neither on offense nor on defense leaves `VacatedSlot` untouched.
void MarkVacatedSlot(Game& game, int s) {
  const GameSituation& situation = game.situation;
  const PlaySide& side = game.Side(s);
  const FormationLineup* lineup = nullptr;
  if (s == situation.OffenseSide) {
    lineup = &side.offenseLineups[std::clamp(game.offense.OffenseFormation, 1, kOffenseFormationCount)];
  } else if (s == situation.DefenseSide) {
    lineup = &side.defenseLineups[std::clamp(game.defense.DefenseFormation, 1, kDefenseFormationCount)];
  } else {
    return;
  }
  int vacated = 0;
  for (int k = 1; k <= kFormationSlotCount; ++k) {
    // The highest empty slot wins, even one that was empty before the injury; 0 means the lineup
    // is full.
    if ((*lineup)[k] == 0) vacated = k;
  }
  game.injury.VacatedSlot = vacated;
}

void SendLineup(Game& game, GameEnvironment& env, int side) {
  if (env.program.InternetHost) env.host.SendLineup(game, side);
}

}  // namespace

void RefillLineupsAfterInjury(Game& game, GameEnvironment& env, int s) {
  LineupFillSituation fill;
  fill.gameInProgress = true;
  fill.gameStarted = game.modes.GameStarted;
  fill.gameType = game.situation.GameType;
  fill.computerCoached = game.situation.CoachControl[s] == 'C';
  fill.usageSituationNow = game.flow.CurrentUsageSituation;
  fill.crunchTime = game.flow.CrunchTimeNow != 0;
  fill.blowoutMode = game.flow.BlowoutMode;
  FormationRatingContext ratings;
  ratings.gameInProgress = true;
  ratings.offenseAlignment = game.offense.OffenseAlignment;
  BySlot<AlternateDefenseRatings> alternate{};
  if (env.rules.AlternateRealityMode == 1)
    ratings.ratings.alternateRatings = AlternateDefenseRatingsFor(env, s, game.Side(s), alternate);
  LineupFillPositions* positions = nullptr;
  // The memos are lent only while the loop runs. They are indexed from 0, so side 1 takes entry 0.
  if (game.flow.LoopRunning && (s == 1 || s == 2)) {
    positions = &game.platoons.checkMemos.lineupFills[static_cast<std::size_t>(s - 1)];
    ratings.memo = &game.platoons.formationRatings[static_cast<std::size_t>(s - 1)];
    ratings.memoRun = game.platoons.checkMemos.run.Id();
  }
  AutofillLineups(game.Side(s), fill, ratings, nullptr, positions);
  // The full fill sets the men's own formation places anew.
  game.platoons.MenChanged(s);
}

void ApplyInjury(Game& game, GameEnvironment& env) {
  const int s = game.injury.InjuredSide;
  const int player = game.injury.InjuredPlayer;
  if (!ValidPlayer(s, player)) return;
  PlaySide& side = game.Side(s);
  StoreInjuryLength(game, side, player);
  LeaveLineups(side, player);
  MarkVacatedSlot(game, s);
  RefillLineupsAfterInjury(game, env, s);
  SendLineup(game, env, s);
}

void RemoveScratchedPlayer(Game& game, GameEnvironment& env, int s, int player) {
  if (!ValidPlayer(s, player)) return;
  InjuryCheckState& check = game.injuryCheck;
  // The in-game check compares this count with the one its survey saw, and surveys the side again
  // once it has moved.
  ++check.InjuriesThisPlay;
  check.AutofillPending[s] = 1;

  // What he held, so that his return puts him back.
  PlaySide& side = game.Side(s);
  // Saved before `LeaveLineups` below, which zeroes these same slots and jobs.
  InjurySavedPlaces& saved = side.injurySaved[player];
  for (int f = 1; f <= kOffenseFormationCount; ++f)
    saved.InjurySavedOffenseSlot[f] = side.offenseFormationSlots[f][player];
  for (int f = 1; f <= kDefenseFormationCount; ++f)
    saved.InjurySavedDefenseSlot[f] = side.defenseFormationSlots[f][player];
  const SpecialTeamsRoles& roles = side.roles;
  for (int k = 1; k <= kKickReturnerCount; ++k) {
    if (roles.kickReturners[k] == player) saved.InjurySavedKickReturner = static_cast<std::uint8_t>(k);
  }
  if (roles.kickoffKicker == player) saved.InjurySavedKickoffKicker = 1;
  if (roles.kicker == player) saved.InjurySavedKicker = 1;
  if (roles.punter == player) saved.InjurySavedPunter = 1;
  if (roles.returner == player) saved.InjurySavedPuntReturner = 1;
  if (roles.longSnapper == player) saved.InjurySavedLongSnapper = 1;
  if (roles.holder == player) saved.InjurySavedHolder = 1;
  // The check's survey reads the saved places of the men it keeps alone.
  check.saved[s].men[static_cast<std::size_t>(player / 64)] |= std::uint64_t{1} << (player % 64);

  StoreInjuryLength(game, side, player);
  LeaveLineups(side, player);
  game.platoons.MenChanged(s);
  MarkVacatedSlot(game, s);
  SendLineup(game, env, s);
}

void PickInjuryType(Game& game, GameEnvironment& env) {
  InjuryState& injury = game.injury;
  if (!ValidPlayer(injury.InjuredSide, injury.InjuredPlayer)) return;
  PlaySide& side = game.Side(injury.InjuredSide);
  FormulaDraws& draws = env.draws;
  // Each later draw that succeeds overrides the kind before it: 1..12 at first, then 51..59, then
  // 80..92, and last the knee.
  int kind = draws.Roll(12);
  // Unusual injuries, then the serious kinds of a long one.
  if (draws.Roll(10) == 1) kind = draws.Roll(9) + 50;
  // The bound is 4 to 7 games: shorter injuries never get here, and from 7 games on they always
  // do.
  if (injury.InjuryLength >= draws.Roll(4) + 3) kind = draws.Roll(13) + 79;
  if (draws.Roll(5) == 1) kind = kKneeInjury;
  // The redraw gives 80..91, so it cannot land on the concussion again.
  if (kind == kConcussion && side.team.seasonYear < kFirstConcussionSeason) kind = draws.Roll(12) + 79;
  side.players[injury.InjuredPlayer].player.injuryKind = static_cast<std::uint8_t>(kind);
  injury.InjuryKind = kind;
}

}  // namespace fb
