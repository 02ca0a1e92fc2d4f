#pragma once
// Usage-penalty levels: how far a player's replay and current-game workload
// has run past his real season, by the league's usage rules. The play
// formulas penalise a carrier, target or passer by his level (0 none, 3 the
// heaviest); the screens show how many more attempts each trigger allows.
// The levels of a game only ever rise: every call keeps at least the levels
// it found, and only the team load clears them.

#include <optional>

#include "platform/OneBased.h"
#include "store/EraTable.h"
#include "store/GameType.h"
#include "store/LeagueRules.h"
#include "store/PlaySide.h"

namespace fb {

// What the usage rules and the fatigue start read around the side.
struct UsageContext {
  const LeagueRulesRecord& rules;
  const EraTables& era;
  GameTypeCode gameType = GameTypeCode::League;
  bool gameInProgress = false;
};

// A margin of a category without a limit.
inline constexpr int kNoUsageLimit = 999;

// By trigger 1..3: the attempts left before it is passed, negative once it
// is; kNoUsageLimit when no rule limits them.
using UsageMarginRow = OneBased<int, 3>;

struct UsageMargins {
  UsageMarginRow RushUsageMargins{};
  UsageMarginRow ReceivingUsageMargins{};
  UsageMarginRow PassUsageMargins{};
  UsageMarginRow KickReturnUsageMargins{};
  UsageMarginRow PuntReturnUsageMargins{};
  UsageMarginRow PuntUsageMargins{};
  UsageMarginRow FieldGoalUsageMargins{};
};

// Evaluates player `slot` of `side`: sets the side's `SeasonLengthBySide`
// (load.SeasonGames) and `UsageProration`, raises the player's rushing,
// receiving and passing levels, and returns his margins. Nothing changes
// for a slot outside 1..75 or one that does not hold a player of the side's
// team; the result is empty then. The league's `SeasonGames` below 4 and a
// team season outside 1919..2100 are read as 4 and 2006, and are left as
// they are in the records.
std::optional<UsageMargins> ComputeUsagePenaltyLevels(PlaySide& side, int slot, const UsageContext& context);

// The same levels and season figures without the margins, for the play,
// which reads only the levels.
void RaiseUsagePenaltyLevels(PlaySide& side, int slot, const UsageContext& context);

}  // namespace fb
