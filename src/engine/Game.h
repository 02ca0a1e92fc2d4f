#pragma once
// One game: the play sides with their teams, the situation, the two calls of
// the coming snap, the result of the last snap, the play log, the modes, and
// every value the preparation, the play box, the snap driver, the coverage
// and the match-ups keep for it. Engine functions take the Game by
// reference, so two games (or a test and a game) never share state; the one
// thing they share is the random draw.
//
// Sides 1 (visitor) and 2 (home) play the game; the play analysis board loads
// its teams into sides 3 and 4. A side is large, so each lives on the heap,
// and sides 3 and 4 only once something changes them.
// A copy is a whole second game with sides of its own: previews and screen
// refreshes run on a copy, so nothing they do reaches the game played.

#include <array>
#include <memory>

#include "engine/DefensiveCallSave.h"
#include "engine/GameState.h"
#include "engine/GameValues.h"
#include "engine/LoopRunMark.h"
#include "engine/Matchups.h"
#include "engine/PassCoverage.h"
#include "engine/Platoons.h"
#include "engine/PlayLog.h"
#include "engine/ShownPlay.h"
#include "engine/SnapPhases.h"
#include "engine/challenges/ChallengeAssessment.h"
#include "engine/clock/GameClock.h"
#include "engine/clock/PeriodEnd.h"
#include "engine/clock/ScoreTicker.h"
#include "engine/condition/FatigueMeters.h"
#include "engine/formulas/FormulaDraws.h"
#include "engine/injuries/InjuryCheck.h"
#include "engine/kicks/PuntTexts.h"
#include "engine/snap/FlagAfterPlay.h"
#include "engine/snap/SavedGame.h"

namespace fb {

// The four sides, each on the heap; a copy copies the sides themselves.
// Sides 3 and 4 are made the first time they are asked for to be changed:
// a game played to its end never needs them, and a side is large to clear
// and to carry through the caches. Until then a read gets an empty side.
class PlaySides {
 public:
  PlaySides();
  PlaySides(const PlaySides& other);
  PlaySides& operator=(const PlaySides& other);
  PlaySides(PlaySides&&) noexcept = default;
  PlaySides& operator=(PlaySides&&) noexcept = default;
  ~PlaySides();

  // Side 1..4; anything else throws std::out_of_range. Inline, as every
  // formula reaches its players through it: sides 1 and 2 cost one test.
  PlaySide& operator[](int side) {
    if (static_cast<unsigned>(side - 1) > 1U) return BoardSide(side);
    return *sides_[static_cast<std::size_t>(side)];
  }
  const PlaySide& operator[](int side) const {
    if (static_cast<unsigned>(side - 1) > 1U) return BoardSide(side);
    return *sides_[static_cast<std::size_t>(side)];
  }

  // Whether side 3 or 4 has been made (sides 1 and 2 always are).
  bool Made(int side) const;

 private:
  PlaySide& BoardSide(int side);
  const PlaySide& BoardSide(int side) const;

  std::array<std::unique_ptr<PlaySide>, kPlaySideCount + 1> sides_;
};

class Game {
 public:
  // Side 1..4; anything else throws std::out_of_range.
  PlaySide& Side(int side) { return sides_[side]; }
  const PlaySide& Side(int side) const { return sides_[side]; }
  PlaySide& Offense() { return Side(situation.OffenseSide); }
  PlaySide& Defense() { return Side(situation.DefenseSide); }
  const PlaySide& Offense() const { return Side(situation.OffenseSide); }
  const PlaySide& Defense() const { return Side(situation.DefenseSide); }
  // Whether the side has been made; a side not yet made reads empty.
  bool SideMade(int side) const { return sides_.Made(side); }

  // The league team in each side, 0 for none.
  BySide<int> SideTeamNumber{};

  GameSituation situation;
  OffensiveCall offense;
  DefensiveCall defense;
  PlayResult result;
  PenaltyState penalty;
  KickState kick;
  KickoffValues kickoff;
  InjuryState injury;
  PlayMarks marks;
  PlayStatMarks statMarks;
  FinishedPlayCopies finished;
  SnapValues snap;
  GameModes modes;
  PlayLog log;
  NarrationScript narration;
  // The narration's own generator, seeded once a game by PrepareGame: the
  // words chosen never move the game's draws.
  LocalDraws narrationDraws;
  GameWeather weather;

  // What PrepareGame derives; lives until the next preparation.
  PreparedGameValues prepared;
  // The play box's values shared with the snap and kick routines.
  PlayBoxFlow flow;
  // The game's running tables and tallies.
  PerGameTables tables;
  // The snap driver's values of the current snap.
  SnapDriverValues drive;
  PassCoverage coverage;
  MatchupTotals matchups;
  PlatoonState platoons;
  // Moves whenever a man's team, league or real season may have changed
  // while the play box's loop runs. Nothing in the computer coach's path
  // writes them; the match-ups' league norms stand for the rest of a run
  // while it stays.
  std::uint32_t menOriginsStamp = 0;
  // Something outside the computer coach's path may have written the game:
  // a human coach's panel, from which the roster, the men and the defence's
  // tables can be edited, every message of the internet host, anything while
  // the loop waited to run again. What the loop keeps on the grounds that
  // nothing in that path writes it is found again.
  void ChangedFromOutside() {
    ++menOriginsStamp;
    defense.SlotTablesClear = false;
  }
  // The mark a side's memo of this run of the loop is kept under.
  LoopRunMark LoopRunMarkOf(int teamNumber) const {
    return {flow.LoopRunning ? platoons.checkMemos.run.Id() : 0, menOriginsStamp, teamNumber};
  }
  DefensiveSwapFlags swaps;
  // The clock between plays, the periods, the score ticker and the players'
  // condition.
  GameClockState clock;
  PeriodState period;
  ScoreTickerState ticker;
  ConditionState condition;
  InjuryCheckState injuryCheck;
  ChallengeState challenge;
  // The saved game this game writes after every play.
  ResumePointMemory resumePoint;
  // The foul odds of the snap, from the flag's throw to its category.
  FlagOdds flagOdds;
  // The punt under way, kept between the two calls of a punt a human
  // returner decides, and the punts' per-play records.
  PuntPlayState punt;
  // What the presentation of the plays keeps between them.
  PresentationState shown;

 private:
  PlaySides sides_;
};

// The narration script of the play being built: the reset before a play,
// a line appended with its display code, and the number of lines.
void ResetNarration(Game& game);
void AppendNarrationLine(Game& game, std::string line, int displayCode);
int NarrationLineCount(const Game& game);

// The per-play reset between snaps: takes the copies of the finished play,
// then clears its result and marks; the situation, the main calls, the
// formations and the options kept through a drive stay.
void ClearPlayResultState(Game& game);
// Sets every entry of a table by player slot, element 0 too, to zero: the
// defence's blitzers, picks and doubled receivers, cleared before each call
// and after each play.
void ClearSlotTable(BySlot<int>& table);

}  // namespace fb
