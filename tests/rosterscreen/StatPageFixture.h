#pragma once
// One team of a generated league loaded into a side with every statistic
// cleared, so that a statistics page test sets only the figures it is about.
// The league is generated and loaded once per test program; each fixture
// works on its own copy of the side.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Prompt.h"
#include "rosterscreen/StatPages.h"
#include "store/EraTable.h"
#include "store/ParksFile.h"
#include "store/TeamList.h"
#include "support/TestLeague.h"
#include "team/TeamLoad.h"

namespace fb::test {

inline constexpr int kStatPageTeam = 2;
inline constexpr std::uint8_t kRealSet = 1;
inline constexpr std::uint8_t kReplaySet = 2;

inline const PlaySide& LoadedStatPageSide() {
  static const PlaySide loaded = [] {
    TestLeague made{4, 11};
    ScriptedPrompt prompt;
    LeagueTeamList list;
    TeamListLoadOptions options;
    options.teamsOnly = true;
    LoadLeagueTeamList(made.Folder(), list, prompt, options);
    LeagueRulesRecord rules;
    EraTables era;
    ParkTable parks;
    LoadLeagueEraTable(made.ProgramFolder(), era);
    LoadParks(made.ProgramFolder(), parks);
    PlaySide side;
    TeamLoadContext context{made.Folder(), rules, list.TeamCities, parks, era, prompt};
    if (!LoadTeam(side, kStatPageTeam, context)) throw std::runtime_error("the test team did not load");
    return side;
  }();
  return loaded;
}

class StatPageTest : public ::testing::Test {
 protected:
  StatPageTest() : side(LoadedStatPageSide()) {
    for (int p = 1; p <= kMaxPlayerSlot; ++p) {
      PlayerBlock& b = side.players[p];
      if (b.player.teamNumber == side.teamNumber) slots_.push_back(p);
      b.realSeason = {};
      b.replaySeason = {};
      b.lineStats = {};
      b.depth.fieldGoalAttemptYards = {};
      b.depth.fieldGoalMadeYards = {};
      b.depth.offensivePlays = {};
      b.depth.defensivePlays = {};
      b.depth.injuryStatus.clear();
      b.player.injuryGames = 0;
      b.player.status = 0;
      side.gameStats[p] = {};
      side.playsOut[p] = 0;
      side.fatigueMeter[p] = 100;
    }
    side.team.seasonTotals.fill(0);
    program.setup.record.RosterStatsChoice = kRealSet;
  }

  // The n-th player of the team (1..), by slot order.
  int Slot(int n) const { return slots_.at(static_cast<std::size_t>(n - 1)); }
  int PlayerCount() const { return static_cast<int>(slots_.size()); }
  PlayerBlock& Player(int n) { return side.players[Slot(n)]; }
  void Name(int n, std::string shortName) { side.shortNames[Slot(n)] = std::move(shortName); }

  StatPage Page(int page, std::uint8_t set = kRealSet) {
    program.setup.record.RosterStatsChoice = set;
    RosterContext context{program, league, prompt, side, 1, nullptr, {}};
    return BuildStatPage(context, page);
  }

  ProgramState program;
  League league;
  ScriptedPrompt prompt;
  PlaySide side;

 private:
  std::vector<int> slots_;
};

// The texts of a grid's rows, column 0, row 0 included.
inline std::vector<std::string> RowTexts(const StatGridBox& grid, std::size_t column = 0) {
  std::vector<std::string> texts;
  for (const auto& row : grid.rows) texts.push_back(row.at(column));
  return texts;
}

}  // namespace fb::test
