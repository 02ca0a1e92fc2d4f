#pragma once
// What the league web site asks of the team comparison and the team
// reports: the offence and defence charts of every team with games, and
// each team's statistics, players and roster of the replay season. Both are
// built from the league's files on every call, never from a window's state.

#include <optional>
#include <string>
#include <vector>

#include "platform/Prompt.h"
#include "reports/season/LeagueWebsite.h"
#include "store/League.h"
#include "store/ProgramState.h"

namespace fb {

class LeagueWebsiteTeamPages final : public WebsiteTeamReports {
 public:
  LeagueWebsiteTeamPages(const ProgramState& state, const League& league, Prompt& prompt)
      : state_(state), league_(league), prompt_(prompt) {}

  std::optional<std::vector<std::string>> CompareCharts(bool offense) override;
  std::optional<std::vector<std::string>> TeamReport(int slot) override;

 private:
  const ProgramState& state_;
  const League& league_;
  Prompt& prompt_;
};

}  // namespace fb
