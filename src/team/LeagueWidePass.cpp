/*
 * Works through a loaded team list: totals already in memory become two grids of text, then the
 * team, roster and free-agent files are checked and rewritten where their stored form is out of
 * date. RunLeagueWidePass fixes the order, because the team records supply the draft count and
 * season year, these give the draft share, and the roster upgrade hands that share to each team
 * load. The roster and agent steps borrow one scratch side. A file error is counted in the result
 * and the pass continues.
 */
#include "team/LeagueWidePass.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <string_view>

#include "platform/NumberFormat.h"
#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "roster/RatingsConversion.h"
#include "store/PasserRating.h"
#include "store/PlaySide.h"
#include "store/PlayerRecords.h"
#include "store/RosterFile.h"
#include "store/TeamFiles.h"
#include "team/TeamLoad.h"

namespace fb {

namespace {

// A won-lost-tied sum above this cannot be a season.
constexpr int kMostGamesPlayed = 50;
// Pass attempts beyond this are taken as a damaged total.
constexpr int kMostTeamPassAttempts = 3000;
// Bounds of the draft share, in percent. The value 1 for a list without draft teams is returned
// before they apply.
constexpr double kLeastDraftShare = 25;
constexpr double kMostDraftShare = 100;
// Player 1's ratings record: the first record that tells the roster's form.
constexpr int kFirstRatingsRecord = 6;
// A roster that holds no more than this has no player 1 worth checking.
constexpr std::uintmax_t kLeastRosterBytes = 500;
constexpr std::uint8_t kManagerMarker = TeamMiscRecord::kManagerPrioritiesMarker;

// Free-agent ratings beyond these come from an older form of the pool.
constexpr int kMostAgentRunDefense = 11;
constexpr int kMostAgentPassDefense = 13;
constexpr int kMostAgentRunBlock = 12;
// Lower bound for a defender's total defence and for a lineman's blocking, current and base alike:
// a 3 passes, a 2 does not.
constexpr int kLeastLineRating = 3;

std::string OneDecimal(double value) { return FormatFixed(value, 1); }

// A zero divisor gives 0, so a team without pass attempts or third downs shows 0.0 in its grid
// cells rather than an infinity or a NaN.
double Ratio(double part, double whole) { return whole == 0 ? 0 : part / whole; }

// The whole trimmed code must match, in this spelling and case: "G-T" is a lineman, while "T-G" or
// "g" is not.
bool IsOffensiveLineman(std::string_view position) {
  constexpr std::array<std::string_view, 7> kLine = {"C", "G", "T", "C-G", "C-T", "OL", "G-T"};
  const std::string_view p = TrimBlanks(position);
  for (std::string_view code : kLine)
    if (p == code) return true;
  return false;
}

// Names the totals one grid row reads, so that GridRow serves both offence and defence. All
// members have the same type and the two constants below fill them by position, so a swapped pair
// would compile and put figures in the wrong columns.
struct SideFigures {
  TeamTotal rushAttempts, rushYards, rushTouchdowns, passAttempts, completions, passingYards, sackYards, interceptions,
      touchdownPasses, timesSacked, thirdConverted, thirdPlayed, turnovers, points;
};

constexpr SideFigures kOwnFigures = {kRushingAttempts, kRushingYards, kRushingTouchdowns,   kPassAttempts,
                                     kCompletions,     kPassingYards, kSackYardsLost,       kInterceptionsThrown,
                                     kTouchdownPasses, kTimesSacked,  kThirdDownsConverted, kThirdDownsPlayed,
                                     kTurnovers,       kPointsScored};
constexpr SideFigures kOpponentFigures = {
    kOpponentRushingAttempts, kOpponentRushingYards, kOpponentRushingTouchdowns,   kOpponentPassAttempts,
    kOpponentCompletions,     kOpponentPassingYards, kOpponentSackYardsLost,       kOpponentInterceptionsThrown,
    kOpponentTouchdownPasses, kOpponentTimesSacked,  kOpponentThirdDownsConverted, kOpponentThirdDownsPlayed,
    kOpponentTurnovers,       kPointsAllowed};

// Builds one row from the totals that `f` selects; callers pass at least one game. Passing yards
// are taken net of sack yards: 2000 rushing, 3500 passing and 200 sack yards over 10 games give a
// net 3300 passing, 5300 in total and 530.0 per game. The team is not const because the guard
// below may clear two of its totals.
TeamGridRow GridRow(TeamRecord& team, int slot, int games, const SideFigures& f, bool guardPassAttempts) {
  TeamGridRow row;
  const auto v = [&team](TeamTotal t) { return static_cast<double>(team.Total(t)); };
  row[0] = team.city.substr(0, 15);
  row[1] = OneDecimal(v(f.rushAttempts));
  row[2] = OneDecimal(v(f.rushYards));
  row[3] = OneDecimal(Ratio(v(f.rushYards), v(f.rushAttempts)));
  row[4] = OneDecimal(v(f.rushTouchdowns));
  row[5] = OneDecimal(v(f.passAttempts));
  row[6] = OneDecimal(v(f.completions));
  row[7] = OneDecimal(Ratio(v(f.completions), v(f.passAttempts)) * 100);
  const double netPassing = v(f.passingYards) - v(f.sackYards);
  row[8] = OneDecimal(netPassing);
  row[9] = OneDecimal(Ratio(netPassing, v(f.passAttempts)));
  row[10] = OneDecimal(v(f.interceptions));
  row[11] = OneDecimal(Ratio(v(f.interceptions), v(f.passAttempts)) * 100);
  row[12] = OneDecimal(v(f.touchdownPasses));
  row[13] = OneDecimal(Ratio(v(f.touchdownPasses), v(f.passAttempts)) * 100);
  row[14] =
      OneDecimal(ComputePasserRating(team.Total(f.passAttempts), team.Total(f.completions), team.Total(f.passingYards),
                                     team.Total(f.touchdownPasses), team.Total(f.interceptions)));
  row[15] = OneDecimal(Ratio(v(f.rushYards), games));
  row[16] = OneDecimal(Ratio(netPassing, games));
  const double totalNet = v(f.rushYards) + netPassing;
  row[17] = OneDecimal(Ratio(totalNet, games));
  // Comes after the passing columns have been written, so those still show the stored count. `v`
  // reads the team afresh on each call, so with 3001 attempts the divisor of column 18 shrinks to
  // the rushing attempts alone.
  if (guardPassAttempts && team.Total(f.passAttempts) > kMostTeamPassAttempts) {
    team.Total(f.passAttempts) = 0;
    team.Total(f.timesSacked) = 0;
  }
  row[18] = OneDecimal(Ratio(totalNet, v(f.rushAttempts) + v(f.passAttempts) + v(f.timesSacked)));
  row[21] = OneDecimal(Ratio(v(f.thirdConverted), v(f.thirdPlayed)) * 100);
  row[22] = OneDecimal(Ratio(v(f.turnovers), games));
  row[23] = OneDecimal(Ratio(v(f.points), games));
  // Unused slots and teams without games get no row, so a row's index does not give its slot; this
  // column does.
  row[24] = std::to_string(slot);
  return row;
}

// An empty city name marks a free slot. The loops over the team slots rely on this test.
bool InUse(const LeagueTeamList& list, int slot) { return !list.TeamCities[slot].empty(); }

void Report(Prompt& prompt, std::string_view what, const std::exception& e) {
  const std::string message = std::string(what) + ": " + e.what();
  prompt.Inform(message, "File Error");
}

// The misc records and the draft count.
void CompleteTeamMiscRecords(LeagueTeamList& list, LeagueWidePassContext& context, LeagueWidePassResult& result,
                             int& lastSeasonYear) {
  // Counted anew on each pass; without the reset, a second pass over the same list would add to
  // the first count.
  list.DraftTeamCount = 0;
  for (int t = 1; t <= kTeamSlotCount; ++t) {
    if (!InUse(list, t)) continue;
    try {
      const TeamRecord team = ReadTeamRecord(context.leagueFolder, t);
      // Taken before the misc record is read, so a team whose misc record fails still supplies the
      // year and still counts as a draft team. Slots run upwards, so the last readable team
      // decides.
      lastSeasonYear = team.seasonYear;
      if (TrimBlanks(team.levelCode) == "D") ++list.DraftTeamCount;
      TeamMiscRecord misc = ReadTeamMiscRecord(context.leagueFolder, t);
      // The marker says that the priorities have been filled in once. A record that carries it is
      // neither changed nor written, so later settings survive and a repeated pass does no
      // needless writes.
      if (misc.managerPrioritiesMarker != kManagerMarker) {
        misc.managerPrioritiesMarker = kManagerMarker;
        misc.managerDraftPriorities.fill(TeamMiscRecord::kDefaultManagerPriority);
        WriteTeamMiscRecord(context.leagueFolder, t, misc);
      }
    } catch (const std::exception& e) {
      ++result.failures;
      Report(context.prompt, "Team " + std::to_string(t), e);
    }
  }
}

// Lets player 1 answer for the whole roster: only his ratings record is read, and any marker other
// than the current one calls for the upgrade. A file of 500 bytes or less is never upgraded.
bool RosterNeedsUpgrade(const fs::path& leagueFolder, int team) {
  const fs::path file = ResolveInFolder(leagueFolder, RosterFileName(team));
  if (FileLength(file) <= kLeastRosterBytes) return false;
  std::array<std::uint8_t, kPlayerRecordLength> bytes{};
  ReadRecord(file, kRosterRecordLength, kFirstRatingsRecord, bytes);
  return DecodeRecord<PlayerRatingsRecord>(bytes).ratingsMarker != kRatingsStandMarker;
}

// Upgrades a roster by loading the team into the scratch side and saving it back. It needs
// `list.DraftTeamShare` filled in beforehand, as each load receives it.
void UpgradeRosters(LeagueTeamList& list, LeagueWidePassContext& context, LeagueWidePassResult& result,
                    PlaySide& scratch) {
  if (context.modelLoadInProgress) return;
  int total = 0;
  for (int t = 1; t <= kTeamSlotCount; ++t) total += InUse(list, t) ? 1 : 0;
  int done = 0;
  for (int t = 1; t <= kTeamSlotCount; ++t) {
    if (!InUse(list, t)) continue;
    // Reports the teams finished so far, before this one is counted: with 28 teams the loop sends
    // 0 to 27, and the call after it sends 28 of 28.
    if (context.progress) context.progress({LeagueWideStage::RosterUpgrade, done, total});
    ++done;
    bool needed = false;
    try {
      needed = RosterNeedsUpgrade(context.leagueFolder, t);
    } catch (const std::exception& e) {
      ++result.failures;
      Report(context.prompt, RosterFileName(t), e);
      continue;
    }
    if (!needed) continue;
    TeamLoadContext load{context.leagueFolder, context.rules, list.TeamCities,
                         context.parks,        context.era,   context.prompt};
    load.draftLeagueSizeFactor = list.DraftTeamShare;
    // The load and the save report their own failures; a team that does not
    // load is not saved, so nothing of another team is written over it.
    if (LoadTeam(scratch, t, load) && SaveTeam(scratch, load)) {
      ++result.teamsUpgraded;
      result.sideOneSeasonYear = scratch.team.seasonYear;
    } else {
      ++result.failures;
    }
  }
  if (context.progress) context.progress({LeagueWideStage::RosterUpgrade, total, total});
}

// An agent marked converted before these limits held keeps his ratings
// through the conversion, which leaves marked players alone; his defence is
// cleared all the same.
void ClearImpossibleDefense(PlayerRatingsRecord& r) {
  constexpr int kMostRunDefense = 11;
  constexpr int kMostPassDefense = 12;
  constexpr int kMostPassRush = 11;
  // One rating over its limit discredits all five, the blocking ratings included: run defence 4,
  // pass defence 13 and pass rush 5 leave five zeros. Ratings exactly at the limits stay.
  if (r.runDefenseRating <= kMostRunDefense && r.passDefenseRating <= kMostPassDefense &&
      r.passRushRating <= kMostPassRush)
    return;
  r.runDefenseRating = 0;
  r.passRushRating = 0;
  r.passDefenseRating = 0;
  r.runBlockRating = 0;
  r.passBlockRating = 0;
}

// Tells whether an agent shows the older form: a missing marker, a rating above the limits, or a
// defender or lineman rated below 3. One such agent is enough to send the whole pool through
// ConvertFreeAgents' second loop.
bool AgentNeedsConversion(const PlayerBlock& agent) {
  const PlayerRatingsRecord& r = agent.ratings;
  if (r.ratingsMarker != kRatingsStandMarker) return true;
  if (r.runDefenseRating > kMostAgentRunDefense || r.passDefenseRating > kMostAgentPassDefense ||
      r.runBlockRating > kMostAgentRunBlock)
    return true;
  if (!TrimBlanks(agent.player.defensePosition).empty() && r.totalDefenseRating < kLeastLineRating) return true;
  return IsOffensiveLineman(agent.player.offensePosition) &&
         (r.runBlockRating < kLeastLineRating || r.passBlockRating < kLeastLineRating);
}

// Holds back agents who lack the base ratings for their position. A defender needs at least one
// nonzero base defence rating, and an offensive lineman needs 3 or more in both of the base
// blocking ratings tested here. Those held back keep their stored bytes.
bool AgentTakesConversion(const PlayerBlock& agent) {
  if (agent.realSeason.seasonYearByte > kLastConvertedSeasonByte) return false;
  const PlayerRecord& p = agent.player;
  const bool defends = !TrimBlanks(p.defensePosition).empty();
  const bool hasDefenseBase =
      p.baseDefenseRatings[0] != 0 || p.baseDefenseRatings[1] != 0 || p.baseDefenseRatings[2] != 0;
  if (defends && !hasDefenseBase) return false;
  return !(IsOffensiveLineman(p.offensePosition) &&
           (p.baseBlockingRatings[1] < kLeastLineRating || p.baseBlockingRatings[0] < kLeastLineRating));
}

// Reads the pool whole, looks for a first agent that needs conversion, and only then converts and
// writes the agents one by one. A failed write therefore costs one agent, while a failed read ends
// this step.
void ConvertFreeAgents(LeagueWidePassContext& context, LeagueWidePassResult& result, PlaySide& scratch) {
  const fs::path file = ResolveInFolder(context.leagueFolder, kFreeAgentsFileName);
  std::vector<std::uint8_t> pool;
  int count = 0;
  try {
    // Adding 0.9 before rounding down counts a cut-off last block as an agent once it is longer
    // than about a tenth of a block: 3.5 blocks give 4 agents, 3.05 give 3, and exactly 3 stay 3.
    count = static_cast<int>(std::floor(static_cast<double>(FileLength(file)) / kPlayerBlockBytes + 0.9));
    if (count <= 0) return;
    pool = ReadRecords(file, kPlayerRecordLength, 1, count * kPlayerBlockRecordCount);
  } catch (const std::exception& e) {
    ++result.failures;
    Report(context.prompt, kFreeAgentsFileName, e);
    return;
  }
  // Takes agent numbers from 1 and returns a writable view into `pool`, not a copy, so encoding an
  // agent changes the very bytes that are then written to the file.
  const auto agentBytes = [&pool](int a) {
    return std::span<std::uint8_t>(pool).subspan(static_cast<std::size_t>(a - 1) * kPlayerBlockBytes,
                                                 kPlayerBlockBytes);
  };
  bool needed = false;
  for (int a = 1; a <= count && !needed; ++a) needed = AgentNeedsConversion(DecodePlayerBlock(agentBytes(a), {}));
  if (!needed) return;

  std::array<std::uint8_t, kPlayerRecordLength> unusedProfile{};
  for (int g = 1; g <= count; ++g) {
    if (context.progress) context.progress({LeagueWideStage::FreeAgents, g - 1, count});
    // The conversion works on a player slot of a side, so each agent in turn occupies slot 1.
    // `slot` is a reference and sees the converted ratings.
    PlayerBlock& slot = scratch.players[1];
    slot = DecodePlayerBlock(agentBytes(g), {});
    if (!AgentTakesConversion(slot)) continue;
    ConvertFreeAgentRatings(scratch, 1, context.era);
    ClearImpossibleDefense(slot.ratings);
    const std::span<std::uint8_t> bytes = agentBytes(g);
    EncodePlayerBlock(slot, bytes, unusedProfile);
    try {
      // Record numbers start at 1: agent 1 begins at record 1, agent 2 at kPlayerBlockRecordCount
      // + 1.
      WriteRecords(file, kPlayerRecordLength, kPlayerBlockRecordCount * (g - 1) + 1, bytes);
      ++result.agentsConverted;
    } catch (const std::exception& e) {
      ++result.failures;
      Report(context.prompt, kFreeAgentsFileName, e);
    }
  }
  if (context.progress) context.progress({LeagueWideStage::FreeAgents, count, count});
}

}  // namespace

// The 0 given for a damaged record also keeps that team out of both grids, which ask for at least
// one game.
int TeamGamesPlayed(const TeamRecord& team) {
  const int games = team.won + team.lost + team.tied;
  return games > kMostGamesPlayed ? 0 : games;
}

// Both loops apply the same test in the same slot order, so row n of either grid belongs to the
// same team. `CompareTeams` must be filled before the call.
void BuildTeamStatisticGrids(LeagueTeamList& list, TeamStatisticGrids& grids) {
  grids.offense.clear();
  grids.defense.clear();
  for (int t = 1; t <= kTeamSlotCount; ++t) {
    TeamRecord& team = list.CompareTeams[static_cast<std::size_t>(t)];
    const int games = TeamGamesPlayed(team);
    if (!InUse(list, t) || games < 1) continue;
    grids.offense.push_back(GridRow(team, t, games, kOwnFigures, true));
  }
  for (int t = 1; t <= kTeamSlotCount; ++t) {
    TeamRecord& team = list.CompareTeams[static_cast<std::size_t>(t)];
    const int games = TeamGamesPlayed(team);
    if (!InUse(list, t) || games < 1) continue;
    grids.defense.push_back(GridRow(team, t, games, kOpponentFigures, false));
  }
}

// Each year limit is inclusive: 1959 gives 12 and 1960 gives 14. A year of 0, left when no team
// could be read, falls in the first group.
int EraLeagueSize(int seasonYear) {
  if (seasonYear <= 1959) return 12;
  if (seasonYear <= 1965) return 14;
  if (seasonYear <= 1969) return 16;
  if (seasonYear <= 1975) return 26;
  if (seasonYear <= 1994) return 28;
  if (seasonYear <= 1998) return 30;
  return 32;
}

// In 1980, with a league size of 28, 14 draft teams give 50. In 1996, with a size of 30, 3 teams
// give 10, which is raised to 25; 40 teams in 2005 give 125, which is cut to 100.
double DraftTeamShareFor(int draftTeamCount, int seasonYear) {
  if (draftTeamCount == 0) return 1;
  const double share = static_cast<double>(draftTeamCount) / EraLeagueSize(seasonYear) * 100;
  return std::clamp(share, kLeastDraftShare, kMostDraftShare);
}

LeagueWidePassResult RunLeagueWidePass(LeagueTeamList& list, LeagueWidePassContext& context) {
  LeagueWidePassResult result;
  if (context.grids) BuildTeamStatisticGrids(list, *context.grids);
  int lastSeasonYear = 0;
  CompleteTeamMiscRecords(list, context, result, lastSeasonYear);
  list.DraftTeamShare = DraftTeamShareFor(list.DraftTeamCount, lastSeasonYear);
  // Set ahead of the roster step, which replaces it with the year of each team it upgrades. With
  // no upgrade, the year of the last team read stands.
  result.sideOneSeasonYear = lastSeasonYear;
  auto scratch = std::make_unique<PlaySide>();
  UpgradeRosters(list, context, result, *scratch);
  ConvertFreeAgents(context, result, *scratch);
  return result;
}

// The returned function keeps references to `state`, `league` and `prompt` and the bare `grids`
// pointer, so all of these must outlive it. Only `progress` is held by value.
std::function<void(LeagueTeamList&)> MakeLeagueWidePassHook(ProgramState& state, League& league, Prompt& prompt,
                                                            TeamStatisticGrids* grids, LeagueWideProgressFn progress) {
  return [&state, &league, &prompt, grids, progress = std::move(progress)](LeagueTeamList& list) {
    state.GameInProgress = false;
    // The teams are loaded under the rules of the season being opened.
    LoadRules(state, league, prompt);
    // Built inside the hook, so each call uses the league folder set at that moment. The `false`
    // leaves the roster upgrade switched on.
    LeagueWidePassContext context{
        state.setup.LeagueFolder, league.rules, state.parks, state.eraTables, prompt, false, grids, progress};
    state.SideOneSeasonYear = RunLeagueWidePass(list, context).sideOneSeasonYear;
    state.NewsRebuildPending = false;
  };
}

}  // namespace fb
