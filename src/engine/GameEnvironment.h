#pragma once
// Everything around a game that is not the game itself: the program, the
// open league and its rules, the era table and parks, the league's norms,
// the host that asks people, the computer coach that answers for the
// computer, the routines that play the downs, the draw source and the
// program's running tallies. The play box, the snap driver, preparation, the
// match-ups and the formulas' adapters all reach the one environment, so no
// two of them can see a different league, rule set or generator.

#include "engine/GameHost.h"
#include "engine/InstantHost.h"
#include "engine/LeagueNorms.h"
#include "engine/SnapServices.h"
#include "engine/clock/GameClock.h"
#include "engine/formulas/FormulaDraws.h"
#include "engine/formulas/PassFormula.h"
#include "engine/formulas/RunFormula.h"
#include "platform/Prompt.h"
#include "roster/EffectiveRatings.h"
#include "store/EraTable.h"
#include "store/League.h"
#include "store/LeagueRules.h"
#include "store/ParksFile.h"
#include "store/ProgramState.h"

namespace fb {

struct GamePhases;
class SnapPhases;

// The league statistics check's running sums of real plays; they only grow.
struct PlayTallies {
  RunCalibrationTallies run;
  PassCalibrationTallies pass;
  PassDepthTallies passDepth;
  // Facemask tackles told with a flag to follow.
  int FacemaskTally = 0;
};

// Ratings of the alternate-reality seasons, by side; a null entry while the
// league plays the real seasons.
using AlternateRatingsBySide = BySide<const BySlot<AlternateDefenseRatings>*>;

struct GameEnvironment {
  ProgramState& program;
  League& league;
  // The league's rules, or a scenario's own.
  const LeagueRulesRecord& rules;
  const EraTables& era;
  const ParkTable& parks;
  LeagueNormsCache& norms;
  GameHost& host;
  ComputerDecisions& computer;
  const GamePhases& phases;
  SnapPhases& snap;
  // The game's generator; a preview brings a generator of its own.
  FormulaDraws& draws;
  PlayTallies& tallies;
  const AlternateRatingsBySide* alternateRatings = nullptr;
  // Where the game reports a failure that does not stop it (a file it could
  // not write); null reports nothing.
  Prompt* prompt = nullptr;
  // The narration and the post-game records of a snap; null where a caller
  // (a preview, a test of one routine) has none, and the snap then goes
  // without them.
  SnapNarration* narration = nullptr;
  PostGameRecords* postGame = nullptr;
};

}  // namespace fb
