#pragma once
// What the league reports share in walking the teams: which slots are
// listed, and a side of their own to load each team into, so that a report
// never disturbs the sides a game or a window holds.

#include <memory>

#include "platform/Prompt.h"
#include "store/League.h"
#include "store/PlaySide.h"
#include "store/ProgramState.h"

namespace fb {

// A slot 1..192 whose city, right-trimmed, is not blank.
bool IsListedTeam(const TeamCityTable& cities, int slot);

class ReportTeamLoader {
 public:
  ReportTeamLoader(const ProgramState& state, const League& league, Prompt& prompt);
  ~ReportTeamLoader();
  ReportTeamLoader(const ReportTeamLoader&) = delete;
  ReportTeamLoader& operator=(const ReportTeamLoader&) = delete;

  // Loads the team of `slot` as the program loads any team outside a game.
  // A team that cannot be read is told through the prompt; false then.
  bool Load(int slot);
  const PlaySide& Side() const { return *side_; }

 private:
  const ProgramState& state_;
  const League& league_;
  Prompt& prompt_;
  // The load may raise the season length in the rules it is given; the
  // league's own rules stay as they are.
  LeagueRulesRecord rules_;
  std::unique_ptr<PlaySide> side_;
};

}  // namespace fb
