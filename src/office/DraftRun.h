#pragma once
// Running the draft without a window: the draft in progress in one struct,
// the move of a drafted agent onto his team, and "Continue Draft", which
// makes the computer general managers' picks until the draft must stop. A
// pick is booked as one operation on the league folder: the team, the pool
// and the draft log change together or not at all.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "office/FreeAgentPool.h"
#include "store/DraftLog.h"
#include "store/EraTable.h"
#include "store/PlaySide.h"
#include "team/TeamLoad.h"

namespace fb {

// The draft in progress. `side` plays the part of play side 2, where the
// drafting team is loaded.
struct DraftInProgress {
  FreeAgentPoolTables pool;
  DraftLog log;  // `DraftState` and the `DraftPickTexts` of every round
  int DraftingTeam = 0;
  int CurrentRound = 0;
  int CurrentPick = 0;
  int SelectedAgent = 0;
  int BestAgent = 0;
  // The team last put in `side` by a pick (`CurrentTeamNumber`).
  int CurrentTeamNumber = 0;
  std::unique_ptr<PlaySide> side = std::make_unique<PlaySide>();
};

// What a pick reads around the draft. `load` names the league folder, its
// rules, cities and era, and answers through its prompt.
struct DraftRunContext {
  explicit DraftRunContext(TeamLoadContext& teamLoad) : load(teamLoad) {}

  TeamLoadContext& load;
  bool college = false;
  // The season year of the team in play side 1; 0 when unset.
  int sideOneSeasonYear = 0;
  // Called as "Continue Draft" reaches each new round, so that a window can
  // let its waiting events run; empty headless.
  std::function<void(int round)> roundStarting;
};

enum class DraftPutResult { Put, NothingSelected, RosterFull, Failed };

// Moves `SelectedAgent` onto `DraftingTeam` and books it; in a round-by-round
// draft the pick `CurrentPick` of `CurrentRound` is marked made and its text
// stored in the same operation. A full roster ("This Roster Is Full!") or a
// failure (told through the prompt) leaves the files, the pool and the pick
// as they were.
DraftPutResult PutPlayerOnTeam(DraftInProgress& draft, DraftRunContext& context);

// The pick's text: "<city>: <short name> <positions>", 25 characters at most.
std::string DraftPickText(const std::string& city, const PlayerRecord& player);

// His offensive, defensive and special-teams codes, blanks removed, joined by
// single spaces.
std::string DraftPositionCodes(const PlayerRecord& player);

// The computer general manager's choice for `DraftingTeam`, loading the team
// into `side` first when another is there; sets and returns `BestAgent`, 0
// when no agent can be taken or the team cannot be read.
int SuggestAgent(DraftInProgress& draft, DraftRunContext& context);

// Settings a damaged log may carry: a pause outside 1..3 becomes "After
// Draft", a style outside 1..2 "Standard".
void RepairDraftSettings(DraftState& state);

enum class DraftStop {
  PickPause,      // "After Each Pick": the next team is on the clock
  RoundPause,     // "After Each Round": "Round <r> is complete!"
  HumanTurn,      // the team on the clock has a human general manager
  Complete,       // "Round-By-Round Draft Is Complete!"
  NoAgents,       // "There are no more available free agents!"
  RosterFull,     // "This Roster Is Full!"; the pick stays open
  Failed,         // a pick could not be booked; the pick stays open
  UnknownManager  // a general manager kind the draft does not know
};

// "Continue Draft": makes picks from the first open pick until one of the
// stops above. Never more than `RoundCount` x 192 picks in one call.
DraftStop ContinueDraft(DraftInProgress& draft, DraftRunContext& context);

}  // namespace fb
