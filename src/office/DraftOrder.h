#pragma once
// Which team owns each pick of each round of the league's draft: the order's
// team list, the grid's texts, picks filled for every round, the random order
// and the list of one team's choices. The window works on a `DraftLog`
// loaded from the season folder and saves it with `SaveDraftLog`.

#include <cstdint>
#include <string>
#include <vector>

#include "store/DraftLog.h"
#include "store/TeamList.h"

namespace fb {

inline constexpr std::uint8_t kLoopDraftStyle = 1;
inline constexpr std::uint8_t kStandardDraftStyle = 2;

// The team numbers whose city is not blank, ordered by city (by character
// code); `DraftTeamCount` is its size.
std::vector<int> BuildDraftTeamOrder(const TeamCityTable& cities);

// Rounds of the draft as the order shows them: `RoundCount` kept to 0..50.
int DraftRoundsShown(const DraftState& state);

std::string DraftPickCaption(int pick);    // "Pick 3"
std::string DraftRoundCaption(int round);  // "Round 2"

// The pick position in `round` that belongs with pick `pick` of round 1: in a
// "Loop" draft even rounds run backwards.
int MatchingPick(std::uint8_t style, int teamCount, int pick, int round);

// A grid cell: the made pick's text, the owner's city without its trailing
// blanks, or blank.
std::string DraftOrderCellText(const DraftLog& log, const TeamCityTable& cities, int pick, int round);

// Gives `team` the matching pick of every round 2..RoundCount; a pick that
// has been made keeps its owner.
void FillEveryRound(DraftState& state, int teamCount, int pick, int team);

// Clears the made mark and the text of a made pick and returns the text,
// trimmed. The player stays on the team that drafted him.
std::string CancelMadePick(DraftLog& log, int pick, int round);

// Clears the owners and the pick texts of every pick of the draft's rounds;
// the made marks stay.
void ClearDraftOrder(DraftLog& log);

// True once any pick 1..teamCount of the draft's rounds has been made.
bool DraftHasBegun(const DraftState& state, int teamCount);

// Draws the order of round 1 from `teamOrder`, each pick among the teams not
// yet placed, and copies it into all 50 rounds by the draft's style.
void SetRandomDraftOrder(DraftState& state, const std::vector<int>& teamOrder);

// The report lines of the picks `team` owns: its city and " Draft choices",
// an empty line, then "rr-pp  " and the pick's text (or one blank) per pick.
std::vector<std::string> TeamDraftChoiceLines(const DraftLog& log, int team, const std::string& city);

}  // namespace fb
