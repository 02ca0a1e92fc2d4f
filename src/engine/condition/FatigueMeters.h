#pragma once
// The fatigue meters of both sides after a play and at a break.

#include <array>
#include <cstdint>

#include "engine/LoopRunMark.h"
#include "store/LeagueTypes.h"
#include "store/PlaySide.h"

namespace fb {

class Game;
struct GameEnvironment;

// Roster slots 1..75 as bits, slot n at bit n % 64 of word n / 64.
using FatigueSlotBits = std::array<std::uint64_t, 2>;

// What the meters read of a man on the field that only a change from outside
// writes: his letter, his season and his ceiling, and the figures they make.
// Worked out again at every play of his, they cost more than the rest of it.
struct FatigueManFacts {
  double skillCost = 0;
  double lineCost = 0;
  // A defender's share of his cost by era, 1 for the weak letter.
  double effortShare = 1;
  std::int16_t season = 0;
  // His letter's index of the tables by letter, the weak one up, and last
  // any other letter.
  std::uint8_t letterIndex = 0;
  std::uint8_t freshPlays = 0;
  // The draws his letter takes for a stint or a heavy load.
  std::uint8_t letterDraws = 0;
  // Bits of what adds to the cost of a play of his: a ceiling below fresh, a
  // man of both sides in an early season. Most men have neither, and one
  // test of the byte passes both.
  std::uint8_t costTerms = 0;
  // A ceiling no higher than fresh: a rest of a letter of the table keeps
  // him at it.
  bool ceilingAtMostFresh = false;
};

// What the meters keep of one side's men between their steps in a run of
// the play box's loop. Most of a bench sits at its ceiling all game, where a
// rest only counts the plays off: those men are kept as settled, and their
// counts of plays off are owed rather than raised at every step. A settled
// man's true count is his counter plus the side's steps since he settled;
// he leaves the set only for the field, which clears the count, or when the
// memo is found again or the run ends, which pay what it owes first.
// Nothing else in the loop writes a man's meter, his ceiling, his letter or
// his count of plays off but for a change from outside, which moves the
// game's mark of the men's origins; the counters others write they only
// clear. No run outside the loop.
struct RestingMen {
  LoopRunMark mark;
  FatigueSlotBits onTeam{};
  FatigueSlotBits settled{};
  // The side's steps so far, and by slot the step each man settled at.
  std::int32_t restSteps = 0;
  std::array<std::int32_t, kMaxPlayerSlot + 1> settledAtStep{};
  // By slot, for the men of the team; kept and found again with the rest.
  std::array<FatigueManFacts, kMaxPlayerSlot + 1> men{};
};

// A side's lineup of one formation as the meters last read it, with the
// place each slot holds in it and the slots on the field: a lineup seldom
// changes between snaps, and its eleven places were laid out again at every
// one. Kept by the lineup's own bytes, it is never stale; the zeros it starts
// from are the empty lineup's places.
struct FieldLineupMemo {
  FormationLineup lineup{};
  FatigueSlotBits onField{};
  BySlot<std::uint8_t> places{};
};

struct FieldLineupMemos {
  std::array<FieldLineupMemo, kOffenseFormationCount + 1> offence{};
  std::array<FieldLineupMemo, kDefenseFormationCount + 1> defence{};
};

// Values of the players' condition in a game beyond each side's own tables.
struct ConditionState {
  // True while the meters are updated for a break (a timeout, the end of a
  // period): everybody counts as off the field. False at all other times.
  bool BreakInPlay = false;
  // Sides 1 and 2, from index 0.
  std::array<RestingMen, 2> resting{};
  std::array<FieldLineupMemos, 2> fieldLineups{};
};

// One step for every player of sides 1 and 2: those on the field in the
// called formations of a run, a pass or a play without one pay for it, the
// others rest. A meter never rises above the value it started the game
// with. Does nothing, and draws nothing, while the league's fatigue rule is
// off.
void UpdateFatigueMeters(Game& game, GameEnvironment& env);

// A man's plays in a row off the field, with the rests the loop's run still
// owes him. Whatever reads the count while the loop may be running reads it
// here.
int RestPlaysOf(const Game& game, int side, int slot);

// Writes into the men's counters every rest still owed them, so that the
// counters hold the whole count; when a run of the play box's loop ends.
void PayOwedRests(Game& game);

}  // namespace fb
