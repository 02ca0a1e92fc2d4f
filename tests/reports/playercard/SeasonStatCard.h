#pragma once
// A player card over a side built in memory, for the statistics page's
// table tests: one player of team 12 in slot 5, every figure zero until a
// test sets it.

#include <memory>

#include "platform/Prompt.h"
#include "reports/playercard/PlayerCardContext.h"
#include "store/League.h"
#include "store/PlaySide.h"
#include "store/ProgramState.h"

namespace fb::test {

struct SeasonStatCard {
  static constexpr int kTeam = 12;
  static constexpr int kOpponent = 7;
  static constexpr int kSlot = 5;

  SeasonStatCard() {
    side->teamNumber = kTeam;
    league->teams.TeamCities[kTeam] = "Fixture City";
    league->teams.TeamCities[kOpponent] = "Rival Town";
    Player().player.teamNumber = kTeam;
  }

  PlayerBlock& Player() { return side->players[kSlot]; }
  PlayerStatLine& Line(StatsKindCode set) { return PlayerStats(*side, set, kSlot); }

  PlayerCardContext Context(bool gameInProgress = false) {
    PlayerCardContext context{*program, *league, prompt, *side, 1, kSlot};
    context.gameInProgress = gameInProgress;
    return context;
  }

  std::unique_ptr<ProgramState> program = std::make_unique<ProgramState>();
  std::unique_ptr<League> league = std::make_unique<League>();
  ScriptedPrompt prompt;
  std::unique_ptr<PlaySide> side = std::make_unique<PlaySide>();
};

}  // namespace fb::test
