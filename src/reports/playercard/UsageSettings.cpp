/*
 * Gathers what the usage page shows for one player and writes the user's changes back into his
 * record. BuildUsageTab reads the record, the saved and current lineups and the depth values into
 * a view, and BuildUsageGrid adds the table of season totals. The Set functions work directly on
 * the context's player: each first checks that editing is allowed and, where a number comes in,
 * that it is in range, and returns false with the record untouched when it is not.
 * UsageRemovalNote only words a warning and changes no lineup.
 */
#include "reports/playercard/UsageSettings.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/NumberFormat.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"
#include "store/TeamList.h"

namespace fb {

namespace {

constexpr int kContractWidth = 6;
// Defensive formation 16 is the blowout defence, which no one plans for.
constexpr int kUsageSettingsListedDefenseFormations = 15;
// The era table's games per season covers these years; others read the
// last one.
constexpr int kUsageEraFirstYear = 1910;
constexpr int kUsageEraLastYear = 2015;

// A depth chart to list: which stored value to read and the text put before the rank.
struct DepthLine {
  std::size_t chart;  // element of PlayerDepthRecord::depthValues
  const char* label;
};
constexpr std::array<DepthLine, 8> kOffenseDepthLines{{{0, "Quarterback: #"},
                                                       {1, "Running Back: #"},
                                                       {2, "Blocking Back: #"},
                                                       {3, "Wide Receiver: #"},
                                                       {4, "Tight End: #"},
                                                       {5, "Guard: #"},
                                                       {6, "Center: #"},
                                                       {7, "Tackle: #"}}};
constexpr std::array<DepthLine, 6> kDefenseDepthLines{{{8, "Defensive End: #"},
                                                       {9, "Defensive Tackle: #"},
                                                       {10, "Inside Linebacker: #"},
                                                       {11, "Outside Linebacker: #"},
                                                       {12, "Cornerback: #"},
                                                       {13, "Safety: #"}}};

// The first seven rows follow the order of UsageFigures, and "Games Missed" must stay at row 7,
// where BuildUsageGrid writes it separately.
constexpr std::array<const char*, 8> kUsageGridRows{"Rushing",  "Receiving", "Passing",     "Kick Ret",
                                                    "Punt Ret", "Punting",   "Field Goals", "Games Missed"};

// Decides whether the split-wide and pass-blocking choices are shown. The trimmed position must
// match an entry whole, so "TE-WR" counts and plain "WR" does not.
bool IsBack(const PlayerRecord& player) {
  static constexpr std::array<std::string_view, 6> kBacks{"RB", "TE", "RB-WR", "TE-WR", "HB", "QB-RB"};
  const std::string_view offense = TrimBlanks(player.offensePosition);
  return std::find(kBacks.begin(), kBacks.end(), offense) != kBacks.end();
}

// The stricter of the two permissions: status, contract, injury weeks and targets are locked
// during a game, while the usage and side settings need only an open roster. Neither lets a player
// from outside be changed.
bool MayEditStatus(const PlayerCardContext& context) { return context.rosterOpenWithoutGame && !context.outsidePlayer; }

bool MayEditSides(const PlayerCardContext& context) { return context.rosterOpen && !context.outsidePlayer; }

// A typed figure as the boxes have always read it: the number the text
// begins with, 0 for none, rounded to a whole number; none when it falls
// outside `low`..`high`.
std::optional<int> TypedFigure(std::string_view typed, int low, int high) {
  // With the default rounding mode, nearbyint sends halves to the even number, so "2.5" is read as
  // 2 and "3.5" as 4. The range is checked after rounding: with a limit of 99, "99.4" passes as 99
  // and "99.6" is refused as 100.
  const double value = std::nearbyint(LeadingNumber(typed));
  if (value < low || value > high) return std::nullopt;
  return static_cast<int>(value);
}

// Formation slots are numbered from 1, and each holds the roster slot of the man playing there.
bool InGameLineup(const FormationLineup& lineup, int slot) {
  for (int s = 1; s <= kFormationSlotCount; ++s)
    if (lineup[s] == slot) return true;
  return false;
}

// Lists the formations where the player has a place, from the saved table or, during a game, from
// the lineup in use. The saved table is looked up by roster slot, but the game lineup has to be
// searched for him. Formation numbers start at 1, so `formations` may be 16 at most for the 17
// names.
template <class SlotTable, class LineupTable>
std::vector<std::string> LineupLines(const PlayerCardContext& context, const SlotTable& saved, const LineupTable& game,
                                     int formations, const std::array<std::string_view, 17>& names) {
  std::vector<std::string> lines;
  for (int f = 1; f <= formations; ++f) {
    const bool held = saved[f][context.slot] != 0;
    const bool playing = context.gameInProgress && InGameLineup(game[f], context.slot);
    if (!held && !playing) continue;
    std::string line(names[static_cast<std::size_t>(f)]);
    // The star marks a formation he is playing in now without holding a place in the saved lineup.
    // A saved place never gets one, whether he is playing or not.
    if (playing && !held) line += "*";
    lines.push_back(std::move(line));
  }
  return lines;
}

template <std::size_t N>
std::vector<std::string> DepthLines(const PlayerDepthRecord& depth, const std::array<DepthLine, N>& charts) {
  std::vector<std::string> lines;
  for (const DepthLine& chart : charts) {
    // The stored value counts down from the top rank: 10 shows as "#1" and 9 as "#2". Zero means
    // he has no place on that chart and adds no line.
    const int stored = depth.depthValues[chart.chart];
    if (stored != 0) lines.push_back(chart.label + std::to_string(11 - stored));
  }
  return lines;
}

// Zero and negative figures become empty cells, which keeps unused categories blank.
std::string Positive(int figure) { return figure > 0 ? std::to_string(figure) : std::string(); }

// The order here is the row order of the grid, as the callers copy element r into row r.
std::array<int, 7> UsageFigures(const PlayerStatLine& line) {
  return {line.rushingAttempts, line.receptions, line.passAttempts,       line.kickReturns,
          line.puntReturns,     line.punts,      line.fieldGoalsAttempted};
}

}  // namespace

TextGrid BuildUsageGrid(const PlayerCardContext& context) {
  TextGrid grid;
  grid.columns = {{"Usage", 1400}, {"  Real", 800}, {"    Rep", 800}};
  grid.fixedForeColor = context.fixedForeColor;
  grid.fixedBackColor = context.fixedBackColor;
  grid.rows.assign(kUsageGridRows.size(), std::vector<std::string>(3));
  grid.rowSlots.assign(kUsageGridRows.size(), 0);
  for (std::size_t r = 0; r < kUsageGridRows.size(); ++r) grid.rows[r][0] = kUsageGridRows[r];

  const PlayerBlock& block = context.Player();
  const std::array<int, 7> real = UsageFigures(block.realSeason);
  for (std::size_t r = 0; r < real.size(); ++r) grid.rows[r][1] = Positive(real[r]);
  // The stored byte is an offset from a base year. A year outside the range on either side reads
  // 2015, so 1905 does too, not 1910.
  int year = block.realSeason.seasonYearByte + kSeasonYearByteBase;
  if (year < kUsageEraFirstYear || year > kUsageEraLastYear) year = kUsageEraLastYear;
  // Games missed is the season's length less his games: 16 - 14 gives 2. It is written directly
  // rather than through Positive, so a 0 is shown.
  grid.rows[7][1] = std::to_string(context.program.eraTables.games(1, year) - block.realSeason.games);

  if (context.league.rules.IsPlayoffFolder == 0) {
    const std::array<int, 7> replay = UsageFigures(block.replaySeason);
    for (std::size_t r = 0; r < replay.size(); ++r) grid.rows[r][2] = Positive(replay[r]);
    const int team = block.player.teamNumber;
    // Without a valid team number there is no record to count from, and the replay cell for games
    // missed stays blank, as it does before the team's first game. A team at 10-3-1 has played 14,
    // so a man with 12 games missed 2.
    if (team >= 1 && team <= kTeamSlotCount) {
      const TeamRecord& record = context.league.teams.CompareTeams.at(static_cast<std::size_t>(team));
      const int played = record.won + record.lost + record.tied;
      if (played > 0) grid.rows[7][2] = std::to_string(played - block.replaySeason.games);
    }
  } else {
    // A playoff folder shows what the regular season left in the plan.
    const TeamGamePlan& plan = context.side.plan;
    // The first seven tables are read at the roster slot itself, the games-missed one an element
    // lower. The slot must be at least 1, because slot 0 would wrap that last index round.
    const auto at = static_cast<std::size_t>(context.slot);
    const std::array<int, 8> carried{plan.UsageBaseRushes.at(at),      plan.UsageBaseReceptions.at(at),
                                     plan.UsageBasePasses.at(at),      plan.UsageBaseKickReturns.at(at),
                                     plan.UsageBasePuntReturns.at(at), plan.UsageBasePunts.at(at),
                                     plan.UsageBaseFieldGoals.at(at),  plan.UsageBaseGamesMissed.at(at - 1)};
    for (std::size_t r = 0; r < carried.size(); ++r) grid.rows[r][2] = Positive(carried[r]);
  }
  return grid;
}

UsageTabView BuildUsageTab(const PlayerCardContext& context) {
  const PlayerBlock& block = context.Player();
  const PlayerProfile& profile = block.profile;
  UsageTabView view;
  view.sidesEnabled = MayEditSides(context);
  // Only a status of 0 counts as active; any other value shows the box cleared.
  view.active = block.player.status == 0;
  view.rushSeason = std::to_string(block.ratings.runTargets[kSeasonElement]);
  view.rushGame = std::to_string(block.ratings.runTargets[kGameElement]);
  view.receivingSeason = std::to_string(block.ratings.catchTargets[kSeasonElement]);
  view.receivingGame = std::to_string(block.ratings.catchTargets[kGameElement]);
  view.passSeason = std::to_string(block.ratings.passAttemptTarget);
  view.injuryWeeks = std::to_string(block.player.injuryGames);
  view.contract = std::string(TrimBlanks(block.ratings.contract));

  // Out-of-range bytes show as the lineup rules read them; the record keeps
  // them until the user changes that control.
  view.restWhenTired = profile.restWhenTired == 1;
  for (int k = 1; k <= kUsageSituationCount; ++k) {
    // Situations count from 1 in the record and from 0 in the view.
    view.offenseUsage[static_cast<std::size_t>(k - 1)] = UsageSituationFlag(profile.offenseUsage, k) == 1;
    view.defenseUsage[static_cast<std::size_t>(k - 1)] = UsageSituationFlag(profile.defenseUsage, k) == 1;
  }
  view.pullWhenOutOfPosition = profile.pullWhenOutOfPosition >= 1;
  // An unknown choice shows as the first list entry. The limits, 2 here and 3 for the back
  // settings, match those the setters accept.
  view.offensePreferredSide = profile.offensePreferredSide > 2 ? 0 : profile.offensePreferredSide;
  view.defensePreferredSide = profile.defensePreferredSide > 2 ? 0 : profile.defensePreferredSide;
  view.playInBlowouts = profile.playInBlowouts >= 1;
  view.playAtCrunchTime = profile.playAtCrunchTime >= 1;

  // For other positions the two back settings keep the view's defaults, whatever the record holds.
  view.backSettingsShown = IsBack(block.player);
  if (view.backSettingsShown) {
    view.splitWide = profile.otherUsageSetting <= 3 ? profile.otherUsageSetting : 0;
    view.holdInToPassBlock = profile.passBlockChoice <= 3 ? profile.passBlockChoice : 0;
  }

  const PlaySide& side = context.side;
  view.offenseLineups = LineupLines(context, side.offenseFormationSlots, side.offenseLineups, kOffenseFormationCount,
                                    kFormationTables.offenseFormationNames);
  view.defenseLineups = LineupLines(context, side.defenseFormationSlots, side.defenseLineups,
                                    kUsageSettingsListedDefenseFormations, kFormationTables.defenseFormationNames);
  view.offenseDepth = DepthLines(block.depth, kOffenseDepthLines);
  view.defenseDepth = DepthLines(block.depth, kDefenseDepthLines);

  // For an outside player the grid is not even built, so its team and plan figures are not read.
  view.usageGridShown = !context.outsidePlayer;
  if (view.usageGridShown) view.usageGrid = BuildUsageGrid(context);
  return view;
}

// Returns the warning, or an empty text when nothing applies. A side counts only if he has a
// position there, at least one of its situations is set to 0, and he holds a place in one of its
// saved lineups. Sitting out a situation without a lineup place gives no note.
std::string UsageRemovalNote(const PlayerCardContext& context) {
  const PlayerBlock& block = context.Player();
  const PlaySide& side = context.side;
  const auto sitsOut = [](const auto& usage) {
    for (int k = 1; k <= kUsageSituationCount; ++k)
      if (UsageSituationFlag(usage, k) == 0) return true;
    return false;
  };
  const auto holdsSlot = [&](const auto& table, int formations) {
    for (int f = 1; f <= formations; ++f)
      if (table[f][context.slot] != 0) return true;
    return false;
  };
  bool removed = false;
  if (!TrimBlanks(block.player.offensePosition).empty())
    removed = sitsOut(block.profile.offenseUsage) && holdsSlot(side.offenseFormationSlots, kOffenseFormationCount);
  if (!TrimBlanks(block.player.defensePosition).empty())
    removed = removed ||
              (sitsOut(block.profile.defenseUsage) && holdsSlot(side.defenseFormationSlots, kDefenseFormationCount));
  if (!removed) return {};
  return " " + std::string(TrimBlanks(side.lastNames[context.slot])) +
         " will be removed from some lineups based on his usage settings. ";
}

// Writes one of just two values, so setting him active or inactive replaces any other status he
// had.
bool SetUsageActive(PlayerCardContext& context, bool active) {
  if (!MayEditStatus(context)) return false;
  context.Player().player.status = active ? 0 : kInactiveListMark;
  return true;
}

bool SetUsageContract(PlayerCardContext& context, std::string_view typed) {
  if (!MayEditStatus(context)) return false;
  // Blanks are trimmed before the cut, so leading ones do not use up the six characters: "
  // ABCDEFGH" is kept as "ABCDEF".
  context.Player().ratings.contract = std::string(TrimBlanks(typed).substr(0, kContractWidth));
  return true;
}

bool SetUsageInjuryWeeks(PlayerCardContext& context, std::string_view typed) {
  if (!MayEditStatus(context)) return false;
  // The limit of 99 also keeps the figure within the byte it is stored in. Text without a leading
  // number is read as 0 and so clears the injury.
  const std::optional<int> weeks = TypedFigure(typed, 0, 99);
  if (!weeks) return false;
  context.Player().player.injuryGames = static_cast<std::uint8_t>(*weeks);
  return true;
}

bool SetUsageTarget(PlayerCardContext& context, UsageTarget target, std::string_view typed) {
  if (!MayEditStatus(context)) return false;
  PlayerRatingsRecord& ratings = context.Player().ratings;
  const bool season = target == UsageTarget::RushSeason || target == UsageTarget::ReceivingSeason;
  const bool rushing = target == UsageTarget::RushSeason || target == UsageTarget::RushGame;
  // The limit depends on both questions: 99 for either single-game target, 999 for a season of
  // rushing and 199 for a season of receiving. Each fits the 16-bit counter.
  const int high = !season ? 99 : rushing ? 999 : 199;
  const std::optional<int> figure = TypedFigure(typed, 0, high);
  if (!figure) return false;
  // Rushing or receiving picks the counter, season or game the element in it. The reference makes
  // the assignment below change the player's record.
  IntegerCounter& targets = rushing ? ratings.runTargets : ratings.catchTargets;
  targets[season ? kSeasonElement : kGameElement] = static_cast<std::int16_t>(*figure);
  return true;
}

bool SetOffenseUsage(PlayerCardContext& context, int situation, bool plays) {
  if (!MayEditSides(context) || situation < 1 || situation > kUsageSituationCount) return false;
  // The flag is returned by reference, so this writes into the record. The situation must be
  // checked first, as it selects the byte. Only 0 and 1 are stored, the values BuildUsageTab and
  // UsageRemovalNote test for.
  UsageSituationFlag(context.Player().profile.offenseUsage, situation) = plays ? 1 : 0;
  return true;
}

bool SetDefenseUsage(PlayerCardContext& context, int situation, bool plays) {
  if (!MayEditSides(context) || situation < 1 || situation > kUsageSituationCount) return false;
  UsageSituationFlag(context.Player().profile.defenseUsage, situation) = plays ? 1 : 0;
  return true;
}

namespace {

// Shared by the list settings: the member pointer names the byte to write, and `last` is the
// highest index accepted, so 2 allows three choices and 3 allows four. A list with nothing
// selected, index -1, is refused.
bool SetListByte(PlayerCardContext& context, std::uint8_t PlayerProfile::*field, int listIndex, int last) {
  if (!MayEditSides(context) || listIndex < 0 || listIndex > last) return false;
  context.Player().profile.*field = static_cast<std::uint8_t>(listIndex);
  return true;
}

}  // namespace

bool SetOffensePreferredSide(PlayerCardContext& context, int listIndex) {
  return SetListByte(context, &PlayerProfile::offensePreferredSide, listIndex, 2);
}

bool SetDefensePreferredSide(PlayerCardContext& context, int listIndex) {
  return SetListByte(context, &PlayerProfile::defensePreferredSide, listIndex, 2);
}

// IsBack decides only whether this setting is shown; the setter itself accepts any position.
bool SetSplitWide(PlayerCardContext& context, int listIndex) {
  return SetListByte(context, &PlayerProfile::otherUsageSetting, listIndex, 3);
}

bool SetHoldInToPassBlock(PlayerCardContext& context, int listIndex) {
  return SetListByte(context, &PlayerProfile::passBlockChoice, listIndex, 3);
}

bool SetUsageFlag(PlayerCardContext& context, UsageFlag flag, bool on) {
  if (!MayEditSides(context)) return false;
  PlayerProfile& profile = context.Player().profile;
  // Resting when tired is the starting choice, and the tests below redirect the pointer for the
  // other flags. A new flag needs its own test here, or it would change the resting setting.
  std::uint8_t* field = &profile.restWhenTired;
  if (flag == UsageFlag::PlayAtCrunchTime) field = &profile.playAtCrunchTime;
  if (flag == UsageFlag::PlayInBlowouts) field = &profile.playInBlowouts;
  if (flag == UsageFlag::PullWhenOutOfPosition) field = &profile.pullWhenOutOfPosition;
  *field = on ? 1 : 0;
  return true;
}

}  // namespace fb
