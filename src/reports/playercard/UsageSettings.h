#pragma once
// The player card's "Usage" page: how the coaches use one player. Showing
// it reads the records and writes nothing; each setter applies its rule
// under the context's permission and writes into the loaded records only,
// which reach the roster file when the opener saves the team.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextGrid.h"
#include "reports/playercard/PlayerCardContext.h"

namespace fb {

// The entries of the two lists of the backs' settings.
inline constexpr std::array<std::string_view, 4> kUsageFrequencyNames{"Never", "Rarely", "Occasionally", "Often"};

struct UsageTabView {
  // The "Offense" and "Defense" frames take clicks.
  bool sidesEnabled = false;
  bool active = false;
  std::string contract;
  std::string injuryWeeks;
  std::string rushSeason;
  std::string rushGame;
  std::string receivingSeason;
  std::string receivingGame;
  std::string passSeason;
  // As shown: a stored value out of range shows as the rules read it.
  std::array<bool, 5> offenseUsage{};
  std::array<bool, 5> defenseUsage{};
  int offensePreferredSide = 0;
  int defensePreferredSide = 0;
  bool restWhenTired = false;
  bool playAtCrunchTime = false;
  bool playInBlowouts = false;
  bool pullWhenOutOfPosition = false;
  // "Split Wide" and "Hold In To Pass Block": backs and tight ends only.
  bool backSettingsShown = false;
  int splitWide = 0;
  int holdInToPassBlock = 0;
  std::vector<std::string> offenseLineups;
  std::vector<std::string> defenseLineups;
  std::vector<std::string> offenseDepth;
  std::vector<std::string> defenseDepth;
  // Only for a roster player.
  bool usageGridShown = false;
  TextGrid usageGrid;
};

UsageTabView BuildUsageTab(const PlayerCardContext& context);

// The usage grid: real and replay rushes, catches, passes, returns, punts,
// field goals and games missed.
TextGrid BuildUsageGrid(const PlayerCardContext& context);

// The note under the player list: empty unless his usage settings take him
// out of some lineup he holds.
std::string UsageRemovalNote(const PlayerCardContext& context);

// Each setter returns true when it stored the value. The status and target
// boxes need the roster window open and no game; the other controls the
// roster window open. A player from outside the rosters is never changed:
// his block is a copy nobody saves.
bool SetUsageActive(PlayerCardContext& context, bool active);
bool SetUsageContract(PlayerCardContext& context, std::string_view typed);
bool SetUsageInjuryWeeks(PlayerCardContext& context, std::string_view typed);

enum class UsageTarget { RushSeason, RushGame, ReceivingSeason, ReceivingGame };
bool SetUsageTarget(PlayerCardContext& context, UsageTarget target, std::string_view typed);

// `situation` 1..5.
bool SetOffenseUsage(PlayerCardContext& context, int situation, bool plays);
bool SetDefenseUsage(PlayerCardContext& context, int situation, bool plays);
bool SetOffensePreferredSide(PlayerCardContext& context, int listIndex);
bool SetDefensePreferredSide(PlayerCardContext& context, int listIndex);
bool SetSplitWide(PlayerCardContext& context, int listIndex);
bool SetHoldInToPassBlock(PlayerCardContext& context, int listIndex);

enum class UsageFlag { RestWhenTired, PlayAtCrunchTime, PlayInBlowouts, PullWhenOutOfPosition };
bool SetUsageFlag(PlayerCardContext& context, UsageFlag flag, bool on);

}  // namespace fb
