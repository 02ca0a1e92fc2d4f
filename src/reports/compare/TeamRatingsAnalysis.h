#pragma once
// The team ratings analysis: every team's lineups, formation by formation,
// as the depth charts put eleven players on the field: blocking, passer
// rating and real-season output for the offence, defensive ratings,
// interceptions and sacks for the defence, with the star players named.
// Each team is loaded once, into a side of the analysis's own.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/OneBased.h"
#include "store/PlayerRecords.h"

namespace fb {

struct ProgramState;
struct League;
class Prompt;

struct OffenseFormationFigures {
  int runBlock = 0;
  int passBlock = 0;
  double passerRating = 0;
  int rushAttempts = 0;
  double rushAverage = 0;
  int receptions = 0;
  double receivingAverage = 0;
  std::string stars;
};

struct DefenseFormationFigures {
  int total = 0;
  int run = 0;
  int pass = 0;
  int rush = 0;
  int interceptions = 0;
  int sacks = 0;
  std::string stars;
};

struct TeamRatingsRow {
  int slot = 0;
  std::string city;
  OneBased<OffenseFormationFigures, kOffenseFormationCount> offense;
  OneBased<DefenseFormationFigures, kDefenseFormationCount> defense;
};

struct TeamRatingsAnalysis {
  std::vector<TeamRatingsRow> teams;
  // Positions into `teams` in display order: team-number order until the
  // first sort, then as the last sort of either grid left it.
  std::vector<int> order;
};

// Every listed team of the league, by slot. nullopt when a team could not be
// read (told through the prompt).
std::optional<TeamRatingsAnalysis> AnalyseTeamRatings(const ProgramState& state, const League& league, Prompt& prompt);

// One grid: headers and one row of cell texts per team in display order.
struct TeamRatingsGrid {
  std::vector<std::string> headers;
  std::vector<int> widthTwips;
  std::vector<std::vector<std::string>> rows;
};

// Sorts the display order by `column` (offence 1..7, defence 1..6; any
// other column keeps it), largest first by the exchange procedure, and
// returns formation `formation`'s grid.
TeamRatingsGrid OffenseRatingsGrid(TeamRatingsAnalysis& analysis, int formation, int column);
TeamRatingsGrid DefenseRatingsGrid(TeamRatingsAnalysis& analysis, int formation, int column);

}  // namespace fb
