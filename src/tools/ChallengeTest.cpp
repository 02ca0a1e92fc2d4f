/*
 * Checks that team slots 1 and 2 are filled, loads each team into the side of the same number with
 * lineups built and autofilled, then writes the situation, formations and challenge fields
 * straight into the game. A false return from a failed load can leave one side already filled.
 */
#include "tools/ChallengeTest.h"

#include "engine/Game.h"
#include "engine/challenges/ChallengeAssessment.h"
#include "platform/TextTrim.h"
#include "roster/LineupAutofill.h"
#include "store/FormationLineups.h"
#include "tools/ToolTeams.h"

namespace fb {

bool SetUpChallengeTest(LeagueToolsContext& tools, Game& game) {
  // Both slots are checked before either is loaded, so an empty slot 2 is told while the game is
  // still untouched.
  for (int side = 1; side <= 2; ++side) {
    if (TrimBlanks(tools.league.teams.TeamCities[side]).empty()) {
      tools.prompt.Inform(
          "The challenge test plays team 1 against team 2, and slot " + std::to_string(side) + " holds no team.",
          "Replay Challenge Test");
      return false;
    }
  }
  TeamLoadContext load = ToolLoadContext(tools, tools.program.setup.LeagueFolder, tools.league.teams.TeamCities);
  load.lineupBuildSuspended = false;
  for (int side = 1; side <= 2; ++side) {
    PlaySide& playSide = game.Side(side);
    if (!LoadTeam(playSide, side, load)) return false;
    BuildGameLineups(playSide, LineupBuildContext{});
    AutofillLineups(playSide, LineupFillSituation{});
  }
  game.situation.OffenseSide = 1;
  game.situation.DefenseSide = 2;
  game.offense.OffenseFormation = 1;
  game.defense.DefenseFormation = 1;
  game.challenge.ChallengingSide = 1;
  game.challenge.OverturnChance = 0;
  game.challenge.BoothReview = false;
  game.result.ChallengeKind = std::string(kPossibleInterceptionChallenge);
  return true;
}

}  // namespace fb
