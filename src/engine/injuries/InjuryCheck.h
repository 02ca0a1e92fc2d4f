#pragma once
// The in-game injury check after a scrimmage play: every formation slot of
// both teams, in a random order, may be hurt for games, for part of this
// game, sent off for a breather or only shaken up.

#include "engine/GameState.h"
#include "engine/LoopRunMark.h"

namespace fb {

class Game;
struct GameEnvironment;

// The check's tallies of the game; the game's preparation empties them.
struct InjuryCheckState {
  // Players of the team hurt in this game who count against the partial
  // limit, and those plus the players carrying games out; both recounted at
  // the start of each side's pass.
  BySide<int> InGameInjuredCount{};
  BySide<int> CurrentInjuredCount{};
  // Players removed during this call, and the sides whose lineups a removal
  // left to refill.
  int InjuriesThisPlay = 0;
  BySide<int> AutofillPending{};
  // Who is on each side's team, and which of them play the line, as the
  // check's survey of the side found them in a run of the play box's loop.
  // A man's team and position change only from outside the loop, which
  // moves the game's mark of the men's origins; the memo is found again
  // then, at a new run, and outside the loop at every survey.
  struct SideMen {
    LoopRunMark mark;
    std::array<std::uint64_t, 2> onTeam{};  // slot n at bit n % 64 of word n / 64
    std::array<std::uint64_t, 2> line{};  // as `onTeam`
    int linemenCount = 0;
    // The men who may back up a skill position, as bits like `onTeam`, and
    // the positions each may fill, by roster slot.
    std::array<std::uint64_t, 2> skilled{};
    std::array<std::uint8_t, kMaxPlayerSlot + 1> backupRoles{};
    // The men whose defensive position is "DE-LB", on the team or not, as
    // bits like `onTeam`: every man the pass looks at asks.
    std::array<std::uint64_t, 2> endsOrLinebackers{};
    // The men of each offensive formation's lineup as the backups' count
    // last read them, as bits like `onTeam` (slot 0 for an empty place), with
    // that lineup, and the formations read so far as bits: a lineup seldom
    // changes between plays. The bits are the lineup's alone, so they hold
    // whatever the mark.
    std::uint32_t lineupsKnown = 0;
    OneBased<FormationLineup, kOffenseFormationCount> lineups{};
    OneBased<std::array<std::uint64_t, 2>, kOffenseFormationCount> lineupMen{};
  };
  BySide<SideMen> men{};
  // The men of each side's team with games to miss, a mark of this game's
  // injury or the inactive list's mark, as the survey found them in a run of
  // the loop. Every writer of those in a running game marks the men's
  // fitness, and a change from outside moves the origins' mark: while both
  // stand the set still holds everyone it must, and a man in it who has since
  // come back counts for nothing. A count of plays to sit out runs down
  // unmarked, so it is not kept here but read afresh at each survey.
  struct SideFlagged {
    LoopRunMark mark;
    std::uint32_t fitnessStamp = 0;
    std::array<std::uint64_t, 2> men{};  // as `SideMen::onTeam`
  };
  BySide<SideFlagged> flagged{};
  // The men of each side who hold a place saved for their return, or have
  // held one, in a run of the loop: found at the run's first survey (or
  // after a change from outside), and a man removed from the lineups since,
  // the one writer of a saved place, added as he is removed.
  struct SideSaved {
    LoopRunMark mark;
    std::array<std::uint64_t, 2> men{};  // as `SideMen::onTeam`
  };
  BySide<SideSaved> saved{};
  // What each man of a side has missed of his real season (scaled to the
  // league's) and of the replay season, as the check's candidates read it,
  // by roster slot, for the men looked at so far in a run of the loop: his
  // records, his team's season and the league's rules stand within a run.
  // Found again outside the loop at every pass.
  struct SideMissed {
    LoopRunMark mark;
    const void* rules = nullptr;
    const void* era = nullptr;
    std::array<std::uint64_t, 2> known{};  // as `SideMen::onTeam`
    std::array<double, kMaxPlayerSlot + 1> real{};
    std::array<int, kMaxPlayerSlot + 1> replay{};
  };
  BySide<SideMissed> missed{};
};

void CheckPlayInjury(Game& game, GameEnvironment& env);

}  // namespace fb
