// The rebuild of the news page's tables from the season folder. Every file is
// read through one folder session that is never committed, so the page can
// be rebuilt while nothing in the folder changes; a roster is read whole in
// one call, and the grids hold numbers as their formats would show them.

#include "mainscreen/NewsTables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

#include "platform/FolderSession.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "store/PasserRating.h"
#include "store/RosterFile.h"
#include "store/TeamFiles.h"

namespace fb {
namespace {

// Leagues up to this year ranked teams by wins over decisions; ties counted
// for nothing until the half-win rule.
constexpr int kNewsTablesLastYearTiesIgnored = 1971;
// A total above this in TEAMS is a damaged count, not a season.
constexpr int kLargestPlausibleTotal = 3000;
// A passer needs this many attempts per team game to be rated on the page.
constexpr int kRatedAttemptsPerGame = 14;
// A defender needs more passes thrown at him than this per team game before
// his completion ratio means anything.
constexpr int kRatedTargetsPerGame = 2;
// Column 15 of the defence grid for a player without a ratio: sorts after
// every real one.
constexpr double kNoCoverageRatio = 9999;
// Real-season games of a statistics line whose year lies outside the era
// table's useful range.
constexpr int kFirstEraGamesYear = 1910;
constexpr int kLastEraGamesYear = 2050;
constexpr int kDefaultSeasonGames = 16;
constexpr int kSeasonGamesEraRow = 1;
constexpr int kPuntTouchbackYards = 20;

// Decimals of the grids' patterns: "####.####" 4, "###.#####" 5 and so on.
constexpr int kKeyDecimals = 7;
constexpr int kPerGameDecimals = 4;
constexpr int kRatioDecimals = 5;
constexpr int kTurnoverDecimals = 3;
constexpr int kPlayerRatioDecimals = 3;
constexpr int kTieBrokenDecimals = 5;
constexpr int kReturnYardsDecimals = 6;
constexpr int kKickingPointsDecimals = 6;
constexpr double kTieBreakDivisor = 100000;
constexpr double kPointsTieBreakDivisor = 1000000;

// A cell as its format pattern writes it and a reader takes it back: the
// value rounded to the pattern's decimals, halves away from zero on the
// decimal digits. The digits are the value's first 15, as the text shows
// them, so a value written as an exact half (0.145) goes up even though its
// nearest double lies a hair below the half.
double AsShown(double value, int decimals) {
  static constexpr std::array<double, 8> kScale = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7};
  if (!std::isfinite(value)) return value;
  const double scale = kScale[static_cast<std::size_t>(decimals)];
  const double scaled = value * scale;
  const double below = std::floor(scaled);
  const double tolerance = std::max(std::fabs(scaled), 1.0) * 4e-15;
  double rounded = std::round(scaled);
  if (std::fabs(scaled - below - 0.5) <= tolerance) rounded = value >= 0 ? below + 1 : below;
  return rounded / scale;
}

// Every ratio of the page reads 0 when there is nothing to divide by.
double NewsTablesRatio(double numerator, double denominator) { return denominator == 0 ? 0 : numerator / denominator; }

double TieBroken(double value, int entry) { return AsShown(value + entry / kTieBreakDivisor, kTieBrokenDecimals); }

// "Last,First" split at its first comma; later commas belong to the first
// name, unlike the team load's split, which drops them.
std::pair<std::string, std::string> SplitAtFirstComma(std::string_view fullName) {
  const std::string_view name = TrimBlanks(fullName);
  const std::size_t comma = name.find(',');
  if (comma == std::string_view::npos) return {std::string(name), std::string()};
  return {std::string(name.substr(0, comma)), std::string(name.substr(comma + 1))};
}

// `NewsTeamList` in city order. The page has always ordered it by this
// exchange sort, and teams of equal cities end up in the order its swaps
// leave them, which is not their number order: a stable sort would show
// them otherwise.
std::vector<int> TeamsInCityOrder(const TeamCityTable& cities) {
  std::vector<int> list;
  for (int t = 1; t <= kTeamSlotCount; ++t)
    if (!TrimBlanks(cities[t]).empty()) list.push_back(t);
  for (std::size_t l = 0; l < list.size(); ++l)
    for (std::size_t i = l + 1; i < list.size(); ++i)
      if (cities[list[l]] > cities[list[i]]) std::swap(list[l], list[i]);
  return list;
}

void FillTeamRow(NewsGrid& grid, int row, int t, TeamRecord& team, const TeamMiscRecord& misc, int division,
                 int rulesYear) {
  const auto total = [&team](TeamTotal k) { return static_cast<double>(team.Total(k)); };
  grid.Set(row, kTeamGridTeam, t);
  grid.Set(row, kTeamGridWins, team.won);
  grid.Set(row, kTeamGridLosses, team.lost);
  grid.Set(row, kTeamGridTies, team.tied);
  grid.Set(row, kTeamGridStandingsKey, AsShown(NewsStandingsKey(team, misc, t, rulesYear), kKeyDecimals));
  grid.Set(row, kTeamGridDivision, division);
  grid.Set(row, 7, misc.divisionWon);
  grid.Set(row, 8, misc.divisionLost);
  grid.Set(row, 9, misc.divisionTied);

  const double games = team.won + team.lost + team.tied;
  const double yards = total(kRushingYards) + total(kPassingYards) - total(kSackYardsLost);
  const double yardsAllowed =
      total(kOpponentRushingYards) + total(kOpponentPassingYards) - total(kOpponentSackYardsLost);
  const auto perGame = [&](int column, double value, int decimals) {
    grid.Set(row, column, AsShown(value / games, decimals));
  };
  if (games > 0) {
    perGame(kTeamGridPointsPerGame, total(kPointsScored), kPerGameDecimals);
    perGame(kTeamGridPointsAllowedPerGame, total(kPointsAllowed), kPerGameDecimals);
    perGame(kTeamGridYardsPerGame, yards, kPerGameDecimals);
    perGame(kTeamGridYardsAllowedPerGame, yardsAllowed, kPerGameDecimals);
    perGame(kTeamGridPowerPerGame, team.powerFigure, kPerGameDecimals);
  }

  // Damaged counts are cleared in the table the panels read, not in TEAMS;
  // everything written after this sees the cleared figures.
  if (team.Total(kPassAttempts) > kLargestPlausibleTotal || team.Total(kTimesSacked) > kLargestPlausibleTotal) {
    team.Total(kPassAttempts) = 0;
    team.Total(kTimesSacked) = 0;
  }
  const double plays = total(kRushingAttempts) + total(kPassAttempts) + total(kTimesSacked);
  const double playsAllowed =
      total(kOpponentRushingAttempts) + total(kOpponentPassAttempts) + total(kOpponentTimesSacked);
  grid.Set(row, kTeamGridYardsPerPlay, AsShown(NewsTablesRatio(yards, plays), kRatioDecimals));
  grid.Set(row, kTeamGridYardsAllowedPerPlay, AsShown(NewsTablesRatio(yardsAllowed, playsAllowed), kRatioDecimals));
  if (games <= 0) return;

  const auto ratio = [&](int column, double numerator, double denominator) {
    grid.Set(row, column, AsShown(NewsTablesRatio(numerator, denominator), kRatioDecimals));
  };
  perGame(21, total(kRushingYards), kPerGameDecimals);
  perGame(22, total(kPassingYards) - total(kSackYardsLost), kPerGameDecimals);
  ratio(23, total(kRushingYards), total(kRushingAttempts));
  grid.Set(row, 24,
           AsShown(TeamPassRate(team.Total(kPassAttempts), team.Total(kCompletions), team.Total(kPassingYards),
                                team.Total(kTouchdownPasses), team.Total(kInterceptionsThrown)),
                   kRatioDecimals));
  grid.Set(row, 25, total(kRushingTouchdowns) + total(kTouchdownPasses));
  perGame(26, total(kTurnovers), kTurnoverDecimals);
  ratio(27, total(kThirdDownsConverted), total(kThirdDownsPlayed));

  grid.Set(row, 31, total(kOpponentRushingYards) / games);
  grid.Set(row, 32, (total(kOpponentPassingYards) - total(kOpponentSackYardsLost)) / games);
  ratio(33, total(kOpponentRushingYards), total(kOpponentRushingAttempts));
  grid.Set(row, 34,
           AsShown(TeamPassRate(team.Total(kOpponentPassAttempts), team.Total(kOpponentCompletions),
                                team.Total(kOpponentPassingYards), team.Total(kOpponentTouchdownPasses),
                                team.Total(kOpponentInterceptionsThrown)),
                   kRatioDecimals));
  grid.Set(row, 35, total(kOpponentRushingTouchdowns) + total(kOpponentTouchdownPasses));
  perGame(36, total(kOpponentTurnovers), kTurnoverDecimals);
  ratio(37, total(kOpponentThirdDownsConverted), total(kOpponentThirdDownsPlayed));

  ratio(41, total(kKickReturnYards), total(kKickReturns));
  ratio(42, total(kPuntReturnYards), total(kPuntReturns));
  ratio(43, total(kFieldGoalsMade), total(kFieldGoalsAttempted));
  ratio(44, total(kPuntingYards), total(kPunts));
}

// Columns 0, 1 and 3 of every player grid; 2 and 4 are text that the panels
// take from the entry.
int NewsTablesAddPlayerRow(NewsGrid& grid, int entry, int team, int teamGames) {
  const int row = grid.AddRow();
  grid.Set(row, 0, entry);
  grid.Set(row, 1, team);
  grid.Set(row, 3, teamGames);
  return row;
}

void AddOffenseRow(NewsGrid& grid, int i, const NewsEntry& e, int teamGames) {
  const PlayerStatLine& s = e.stats;
  const int touchdowns = s.rushingTouchdowns + s.receivingTouchdowns + s.kickReturnTouchdowns + s.puntReturnTouchdowns +
                         s.interceptionReturnTouchdowns + s.fumbleReturnTouchdowns;
  const bool qualifies = s.passAttempts > 0 || s.rushingAttempts > 0 || s.receptions != 0 || s.fumbles != 0 ||
                         s.twoPointConversions != 0 || touchdowns != 0;
  if (!qualifies) return;
  const int row = NewsTablesAddPlayerRow(grid, i, e.team, teamGames);
  const auto tieBroken = [&](int column, double value) { grid.Set(row, column, TieBroken(value, i)); };
  if (s.passAttempts > 0) {
    const bool rated = s.passAttempts >= kRatedAttemptsPerGame * teamGames;
    grid.Set(row, 5, rated ? AsShown(ComputePasserRating(s), kPlayerRatioDecimals) : 0);
    tieBroken(6, s.passAttempts);
    tieBroken(7, s.completions);
    tieBroken(8, s.interceptionsThrown);
    tieBroken(9, s.passingTouchdowns);
    tieBroken(10, s.passingYards);
    tieBroken(11, s.timesSacked);
    grid.Set(row, 12, AsShown(static_cast<double>(s.interceptionsThrown) / s.passAttempts, kPlayerRatioDecimals));
  }
  if (s.rushingAttempts > 0) {
    grid.Set(row, 14, AsShown(static_cast<double>(s.rushingYards) / s.rushingAttempts, kPlayerRatioDecimals));
    tieBroken(15, s.rushingAttempts);
    tieBroken(16, s.rushingYards);
    tieBroken(17, s.rushingTouchdowns);
    tieBroken(18, s.longestRun);
  }
  if (s.receptions != 0 || s.drops != 0) {
    tieBroken(20, s.receptions);
    tieBroken(21, s.drops);
    tieBroken(22, s.receivingYards);
    tieBroken(23, s.longestReception);
    tieBroken(24, s.receivingTouchdowns);
    grid.Set(row, 25, AsShown(NewsTablesRatio(s.receivingYards, s.receptions), kPlayerRatioDecimals));
  }
  tieBroken(26, s.fumbles);
  const double points = 2.0 * s.twoPointConversions + 6.0 * touchdowns;
  grid.Set(row, 28, AsShown(points + i / kPointsTieBreakDivisor, kTieBrokenDecimals));
}

void AddDefenseRow(NewsGrid& grid, int i, const NewsEntry& e, int teamGames, bool replay) {
  const PlayerStatLine& s = e.stats;
  const bool qualifies = s.tackles != 0 || s.stuffs != 0 || s.passesDeflected != 0 || s.hurries != 0 || s.sacks != 0 ||
                         s.interceptions != 0 || s.fumblesRecovered != 0;
  if (!qualifies) return;
  const int row = NewsTablesAddPlayerRow(grid, i, e.team, teamGames);
  const auto tieBroken = [&](int column, double value) { grid.Set(row, column, TieBroken(value, i)); };
  tieBroken(7, s.sacks);
  tieBroken(8, s.interceptions);
  tieBroken(9, s.tackles);
  tieBroken(10, s.stuffs);
  tieBroken(11, s.passesDeflected);
  tieBroken(12, s.hurries);
  tieBroken(13, s.fumblesRecovered);
  tieBroken(14, s.forcedFumbles);
  const std::string_view position = TrimBlanks(e.player.defensePosition);
  const bool coverer = position == "CB" || position == "DB" || position == "S";
  double coverage = kNoCoverageRatio;
  if (replay && coverer && e.coverageTargets > kRatedTargetsPerGame * teamGames)
    coverage = AsShown(static_cast<double>(e.coverageCompletions) / e.coverageTargets, kPlayerRatioDecimals);
  grid.Set(row, 15, coverage);
}

void AddSpecialTeamsRow(NewsGrid& grid, int i, const NewsEntry& e, int teamGames, bool replay) {
  const PlayerStatLine& s = e.stats;
  const bool qualifies = s.kickReturns != 0 || s.fieldGoalsAttempted != 0 || s.extraPointsAttempted != 0 ||
                         s.puntReturns > 0 || s.punts != 0;
  if (!qualifies) return;
  const int row = NewsTablesAddPlayerRow(grid, i, e.team, teamGames);
  const auto shown = [&](int column, double value, int decimals) { grid.Set(row, column, AsShown(value, decimals)); };
  shown(5, NewsTablesRatio(s.kickReturnYards, s.kickReturns), kPlayerRatioDecimals);
  shown(6, s.puntReturns > 0 ? static_cast<double>(s.puntReturnYards) / s.puntReturns : 0, kPlayerRatioDecimals);
  shown(7, s.kickReturnYards + s.puntReturnYards + i / kTieBreakDivisor, kReturnYardsDecimals);
  shown(9, NewsTablesRatio(s.puntingYards, s.punts), kPlayerRatioDecimals);
  const double netYards =
      static_cast<double>(s.puntingYards) - s.puntReturnYardsAllowed - kPuntTouchbackYards * s.puntTouchbacks;
  shown(10, NewsTablesRatio(netYards, s.punts), kPlayerRatioDecimals);
  grid.Set(row, 11, TieBroken(s.fieldGoalsMade, i));
  if (replay) grid.Set(row, 12, TieBroken(s.fieldGoalsMade50Plus, i));
  shown(13, NewsTablesRatio(s.fieldGoalsMade, s.fieldGoalsAttempted), kPlayerRatioDecimals);
  shown(19, 3.0 * s.fieldGoalsMade + s.extraPointsMade + i / kTieBreakDivisor, kKickingPointsDecimals);
}

// Column 3: the games the player's team has played in the replay, or the
// games of the season his real line comes from.
int TeamGames(const NewsEntry& e, const TeamRecord& team, bool replay, const EraTables& era) {
  if (replay) return team.won + team.lost + team.tied;
  const int year = e.stats.seasonYearByte + kSeasonYearByteBase;
  if (year < kFirstEraGamesYear || year > kLastEraGamesYear) return kDefaultSeasonGames;
  return era.EraGames(kSeasonGamesEraRow, year);
}

// Appends the 75 entries of one team and their grid rows.
void AddTeamEntries(NewsTables& tables, int t, RosterBlocks& blocks, const EraTables& era) {
  const bool replay = tables.StatsKind == kReplaySeasonStats;
  const TeamRecord& team = tables.LeagueTeams[static_cast<std::size_t>(t)];
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    PlayerBlock& block = blocks[slot];
    const int i = static_cast<int>(tables.entries.size());
    NewsEntry& e = tables.entries.emplace_back();
    e.team = t;
    e.slot = slot;
    e.player = std::move(block.player);
    std::tie(e.lastName, e.firstName) = SplitAtFirstComma(e.player.fullName);
    e.hasFigures = e.player.teamNumber == t;
    if (!e.hasFigures) continue;
    e.stats = std::move(replay ? block.replaySeason : block.realSeason);
    // The net punting figure must not gain from a damaged negative count.
    e.stats.puntReturnYardsAllowed = std::max<std::int16_t>(e.stats.puntReturnYardsAllowed, 0);
    e.photoFileName = std::move(block.ratings.photoFileName);
    e.coverageTargets = block.depth.passesAgainst[kSeasonElement];
    e.coverageCompletions = block.depth.completionsAllowed[kSeasonElement];
    if (e.stats.games == 0) continue;
    const int games = TeamGames(e, team, replay, era);
    AddOffenseRow(tables.PlayerOffGrid, i, e, games);
    AddDefenseRow(tables.PlayerDefGrid, i, e, games, replay);
    AddSpecialTeamsRow(tables.PlayerSpeGrid, i, e, games, replay);
  }
}

}  // namespace

double NewsStandingsKey(const TeamRecord& team, const TeamMiscRecord& misc, int teamNumber, int rulesYear) {
  const double wins = team.won;
  const double losses = team.lost;
  const double ties = team.tied;
  const double pct = rulesYear <= kNewsTablesLastYearTiesIgnored
                         ? NewsTablesRatio(wins, wins + losses)
                         : NewsTablesRatio(wins + ties / 2, wins + losses + ties);
  const double divisionWins = misc.divisionWon;
  const double divisionTies = misc.divisionTied;
  const double divisionPct =
      (divisionWins + divisionTies / 2) / (divisionWins + misc.divisionLost + divisionTies + 0.01);
  return pct * 1000000 + 200 * (wins - losses) + 100 * ties + divisionPct + (10000.0 - teamNumber) / 10000;
}

NewsTables BuildNewsTables(const NewsTablesInputs& inputs) {
  NewsTables tables;
  const TeamCityTable& cities = inputs.teams.TeamCities;

  tables.NewsTeamList = TeamsInCityOrder(cities);
  tables.viewList.reserve(kFixedViewTexts.size() + tables.NewsTeamList.size() + kTeamPanelViewTexts.size());
  tables.viewList.assign(kFixedViewTexts.begin(), kFixedViewTexts.end());
  for (const int t : tables.NewsTeamList) tables.viewList.push_back(cities[t]);
  tables.viewList.insert(tables.viewList.end(), kTeamPanelViewTexts.begin(), kTeamPanelViewTexts.end());

  std::vector<int> inUse = tables.NewsTeamList;
  std::sort(inUse.begin(), inUse.end());
  for (const int t : inUse) {
    const int division = inputs.teams.DivisionOfTeam[t];
    if (division < 1 || division > kDivisionCount) continue;
    tables.DivisionHasTeams[division] = 1;
    ++tables.DivisionTeamCount[division];
  }

  // One session for the whole rebuild, never committed. A folder whose
  // interrupted commit cannot be finished is not read at all: its files are
  // between two states.
  std::optional<FolderSession> folder;
  try {
    folder.emplace(inputs.leagueFolder);
  } catch (const FileError&) {
    tables.unreadableTeams = inUse;
    tables.built = true;
    return tables;
  }

  // A team whose TEAMS or TEAMMISC record cannot be read is left out whole;
  // one whose roster alone cannot be read keeps its team row, so that the
  // standings and team panels still show it, and has no players.
  tables.teams.reserve(inUse.size());
  for (const int t : inUse) {
    const auto k = static_cast<std::size_t>(t);
    try {
      tables.LeagueTeams[k] = ReadTeamRecord(*folder, t);
      tables.MainMenuTeamMisc[k] = ReadTeamMiscRecord(*folder, t);
    } catch (const FileError&) {
      tables.LeagueTeams[k] = TeamRecord{};
      tables.MainMenuTeamMisc[k] = TeamMiscRecord{};
      tables.unreadableTeams.push_back(t);
      continue;
    }
    tables.teams.push_back(t);
    FillTeamRow(tables.TeamGrid, tables.TeamGrid.AddRow(), t, tables.LeagueTeams[k], tables.MainMenuTeamMisc[k],
                inputs.teams.DivisionOfTeam[t], inputs.rules.RulesYear);
  }

  tables.StatsKind = tables.AnyTeamPlayed() ? kReplaySeasonStats : kRealSeasonStats;
  tables.NewsStatsKind = tables.StatsKind;

  tables.entries.reserve(tables.teams.size() * kNewsEntriesPerTeam + 1);
  // A roster is some 150 KB in memory: one buffer serves every team.
  const auto blocks = std::make_unique<RosterBlocks>();
  for (const int t : tables.teams) {
    try {
      ReadRoster(*folder, t, tables.LeagueTeams[static_cast<std::size_t>(t)].rosterFormat, *blocks);
    } catch (const FileError&) {
      tables.unreadableTeams.push_back(t);
      continue;
    }
    AddTeamEntries(tables, t, *blocks, inputs.era);
  }
  std::sort(tables.unreadableTeams.begin(), tables.unreadableTeams.end());
  tables.built = true;
  return tables;
}

}  // namespace fb
