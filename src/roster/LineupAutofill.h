#pragma once
// Automatic lineups: every formation of a side gets eleven players and the
// special-teams jobs get their players. The fills only ever fill what is
// empty, so places set by hand and the players' own formation slots survive
// every run.

#include <array>
#include <cstdint>
#include <string_view>

#include "roster/EffectiveRatings.h"
#include "store/GameType.h"
#include "store/PlaySide.h"

namespace fb {

// What the fills know of the game around them. Outside a game only the
// switches at the end matter.
struct LineupFillSituation {
  bool gameInProgress = false;
  bool gameStarted = false;  // the opening kickoff is behind us
  GameTypeCode gameType = GameTypeCode::League;
  bool computerCoached = false;  // the side's coach is the computer
  // The coming snap: 1 obvious passing .. 5 obvious running, 3 neutral.
  int usageSituationNow = 3;
  bool crunchTime = false;
  bool blowoutMode = false;
  // An in-game quick refill: fill the places but leave the players' own
  // formation slots alone.
  bool quickRefill = false;
  // A league tool is saving teams one after another; the special-teams jobs
  // stay as they are stored.
  bool bulkTeamUpdate = false;
  // The caller only wants the formation ratings brought up to date.
  bool formationRatingsOnly = false;
  // The player window shows every formation with its own labels.
  bool playerWindowShown = false;
};

// Whether a player plays in position at a formation slot, and the formation
// whose slot labels stand for it: flex formations 1 and 2 take the layout of
// the formation the game plan names for them.
struct SlotFit {
  bool inPosition = true;
  int slotTableFormation = 0;
};

// Formation 0 stands for "no formation": on offence everybody fits there, on
// defence nobody does. A formation or slot out of range is taken as in
// position without a look-up.
SlotFit CheckOffensiveSlotFit(const TeamGamePlan& plan, int formation, int slot, std::string_view offensivePosition,
                              bool playerWindowShown = false);
SlotFit CheckDefensiveSlotFit(const TeamGamePlan& plan, int formation, int slot, std::string_view defensivePosition,
                              bool playerWindowShown = false);

// What the offensive and defensive fills make of each man's positions: the
// bit of his position for the places' fit and the kinds of position his
// values ask about. A running game's play box keeps one a side, as it keeps
// the special-teams fill's reading (below): nothing in a running game
// changes the men's positions, and each refill read them of every candidate
// again. The box forgets it when its loop starts.
struct LineupFillPositions {
  std::array<std::uint32_t, kMaxPlayerSlot + 1> offenseFitBit{};
  std::array<std::uint16_t, kMaxPlayerSlot + 1> offenseKinds{};
  std::array<bool, kMaxPlayerSlot + 1> offenseRead{};
  std::array<std::uint32_t, kMaxPlayerSlot + 1> defenseFitBit{};
  std::array<std::uint16_t, kMaxPlayerSlot + 1> defenseKinds{};
  std::array<bool, kMaxPlayerSlot + 1> defenseRead{};
};

// The one entry the rest of the program calls: fills the empty places of
// every offensive and defensive formation and the empty special-teams jobs,
// then rebuilds the formation ratings (`ratings` gives what they read beyond
// the situation). Outside a game it also clears the play-outs and
// usage-penalty levels of the side and of `otherSide` when one is given
// (both sides of a game are cleared together). `positions`, when given,
// holds the men's positions as the side has them: a man it has read is
// taken from it, and one it has not is read into it.
void AutofillLineups(PlaySide& side, LineupFillSituation situation, const FormationRatingContext& ratings = {},
                     PlaySide* otherSide = nullptr, LineupFillPositions* positions = nullptr);

// The three fills one by one, for the in-game refills.
void AutofillOffensiveLineups(PlaySide& side, const LineupFillSituation& situation,
                              LineupFillPositions* positions = nullptr);
void AutofillDefensiveLineups(PlaySide& side, const LineupFillSituation& situation,
                              LineupFillPositions* positions = nullptr);
// What the special-teams fill reads of each man's positions: the codes of
// his offensive and special-teams positions and the return kinds they give
// him. A running game's play box keeps one a side, since its men's positions
// hold while the box's loop runs and each kick's refill asks them of the
// whole roster again; the box forgets it when its loop starts.
struct SpecialTeamsPositions {
  std::array<std::uint64_t, kMaxPlayerSlot + 1> offense{};
  std::array<std::uint64_t, kMaxPlayerSlot + 1> special{};
  std::array<std::uint8_t, kMaxPlayerSlot + 1> kinds{};
  std::array<bool, kMaxPlayerSlot + 1> read{};
  // The men of a return kind on the side's team, in roster order, listed
  // once at the first kick whether they may play then or not.
  bool returnSlotsListed = false;
  std::uint8_t returnSlotCount = 0;
  std::array<std::uint8_t, kMaxPlayerSlot> returnSlots{};
  // Set by the keeper before each fill, and moved whenever whether a man
  // may play may have changed since the last one: the listed men found to
  // may play at one kick stand at the next while it holds.
  std::uint32_t fitnessMark = 0;
  bool mayPlayFound = false;
  std::uint32_t mayPlayMark = 0;
  std::uint8_t mayPlayCount = 0;
  std::array<std::uint8_t, kMaxPlayerSlot> mayPlay{};
};

// `positions`, when given, holds the men's positions as the side has them:
// a man it has read is taken from it, and one it has not is read into it.
void AutofillSpecialTeams(PlaySide& side, const LineupFillSituation& situation,
                          SpecialTeamsPositions* positions = nullptr);

// Empties every lineup, formation slot and special-teams job of the side,
// and the copies kept in the player records, ahead of a fresh fill. Depth
// charts, usage settings and ratings stay.
void EraseLineups(PlaySide& side);

}  // namespace fb
