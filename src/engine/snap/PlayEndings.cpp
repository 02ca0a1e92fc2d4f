/*
 * Books the two endings through the game's own state: the result column, the script, the
 * statistics and the scoring lines. The canceled play clears the safety and touchdown flags, so
 * neither outlives the whistle. The penalty safety picks its lineman by a draw and uses him for
 * both the statistic and the scoring line.
 */
#include "engine/snap/PlayEndings.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/credit/CreditDefenders.h"
#include "engine/stats/GameRecords.h"

namespace fb {

void NarrateCanceledPlay(Game& game, GameEnvironment& env) {
  SetResultColumn(game, AbbreviationField(game.Offense()) + " Canceled Play");
  game.snap.SafetyFlag = false;
  game.situation.TouchdownFlag = false;

  AppendNarrationLine(
      game, env.draws.Roll(10) <= 3 ? "the whistle blew before the play!" : "the whistle had blown the play dead!", 0);
  if (env.draws.Roll(10) == 1) {
    // Rolls 1 and 2 give the referee, 3 and 4 the fan, 5 to 10 the drunk fan.
    const int why = env.draws.Roll(10);
    AppendNarrationLine(game,
                        why <= 2   ? "we have an injured referee"
                        : why <= 4 ? "we have a fan on the field"
                                   : "we have a drunk fan on the field",
                        0);
  }
  if (NarrationLineCount(game) > 0) game.narration.Current().displayCode = kBannerDisplayCode;

  static constexpr std::array<const char*, 4> kDowns{"1st", "2nd", "3rd", "4th"};
  // The clamp keeps the index below within the four names.
  const int down = std::clamp(game.situation.Down, 1, 4);
  AppendNarrationLine(game, std::string("they'll replay ") + kDowns[static_cast<std::size_t>(down - 1)] + " down",
                      kBannerDisplayCode);
}

void ScoreSafetyByPenalty(Game& game, GameEnvironment& env) {
  const int side = game.situation.DefenseSide;
  const credit::DefenceOnField field(game, side);
  const int lineman = field.Player(env.draws.Roll(static_cast<std::int16_t>(field.LineCount())));
  PlaySide& defence = game.Side(side);
  // Only a player the side holds gets the statistic; the team's count and the scoring line follow
  // either way.
  if (credit::HoldsPlayer(defence, lineman)) ++PlayerStats(defence, StatsKindCode::CurrentGame, lineman).safeties;
  ++game.tables.TeamSafeties[side];

  RebuildClockText(game);
  AddSafetyLine(game, env.league, side, lineman, game.penalty.PenaltyCallText);
}

}  // namespace fb
