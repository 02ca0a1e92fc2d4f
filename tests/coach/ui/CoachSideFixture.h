#pragma once
// The first team of the demo league, loaded once for a test program's coach
// windows; each test edits its own copy.

#include <memory>

#include "rosterscreen/RosterScreen.h"
#include "store/FormationLineups.h"
#include "support/DemoSeason.h"
#include "support/QtApp.h"
#include "team/TeamLoad.h"

namespace fb::test {

struct CoachSide {
  CoachSide() {
    const int first = BuildRosterTeamList(demo.season.teams.TeamCities).slots.front();
    RosterContext context{demo.program, demo.season, demo.prompt, *side, 1, nullptr, {}};
    TeamLoadContext load = RosterTeamLoadContext(context);
    loaded = LoadTeam(*side, first, load);
    // As the roster screen shows a team outside a game.
    BuildGameLineups(*side, LineupBuildContext{});
    team = first;
  }
  static CoachSide& Shared() {
    static CoachSide* shared = new CoachSide;
    return *shared;
  }

  DemoSeason demo;
  std::unique_ptr<PlaySide> side = std::make_unique<PlaySide>();
  int team = 0;
  bool loaded = false;
};

}  // namespace fb::test
