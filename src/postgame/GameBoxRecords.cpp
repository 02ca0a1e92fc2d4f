/*
 * Serves the engine's per-play record calls by handing them to the statistics and box score
 * writers, keeping no state of its own between calls.
 */
#include "postgame/GameBoxRecords.h"

#include <chrono>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/stats/PlayStats.h"
#include "postgame/BoxScoreFile.h"
#include "postgame/BoxScoreText.h"

namespace fb {

// The fb:: qualifier is needed: unqualified, the name would find this member first and the call
// would recurse without end.
void GameBoxRecords::UpdatePlayStats(Game& game, GameEnvironment& env) { fb::UpdatePlayStats(game, env); }

std::vector<std::uint8_t> GameBoxRecords::BoxScoreImage(Game& game, GameEnvironment& env) {
  // Read once, so the header date and the box text share one day even when midnight passes between
  // them.
  const std::chrono::year_month_day today{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
  const BoxTextSettings settings{env.program.setup.record, env.rules, env.parks, today};
  BoxScoreInputs inputs;
  inputs.dateText = BoxHeaderDate(game, today);
  inputs.boxText = BuildBoxTextLines(game, settings);
  inputs.internetHost = env.program.InternetHost;
  return BuildBoxScoreImage(game, inputs);
}

}  // namespace fb
