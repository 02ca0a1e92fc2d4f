/*
 * Formats the team statistics from a copy, which SettleBoxTallies must adjust before
 * WriteTeamStatistics reads its figures.
 */
#include "gamescreen/GameStatsPage.h"

#include "engine/Game.h"
#include "postgame/BoxScoreFile.h"
#include "postgame/FixedColumnText.h"

namespace fb {

std::vector<std::string> GameTeamStatsLines(const Game& game, const BoxTextSettings& settings) {
  Game copy = game;
  SettleBoxTallies(copy);
  FixedColumnText out;
  WriteTeamStatistics(out, copy, settings, TeamStatisticsPage::GameScreenTab);
  return out.Lines();
}

}  // namespace fb
