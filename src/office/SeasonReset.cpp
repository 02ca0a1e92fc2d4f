/*
 * Puts a league folder back to the state before its first game. ResetStats drives the work in a
 * fixed order: the rules and playoff link, the injury history, the teams one by one, the box
 * scores, the season's log files and last the schedule. The box scores are counted from the length
 * of the results file, so they must go before that file is emptied. A step that fails is
 * remembered in the result but does not stop the later ones.
 */
#include "office/SeasonReset.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/injuries/InjuryHistory.h"
#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "postgame/BigGames.h"
#include "postgame/BoxScoreFile.h"
#include "postgame/GameResults.h"
#include "store/LeagueLeadersFile.h"
#include "store/PlayoffsFile.h"
#include "store/ScheduleFile.h"
#include "store/ScoreTickerFile.h"
#include "store/TeamFiles.h"
#include "team/LoadChecks.h"

namespace fb {

namespace {

// The leaders' text listing, written beside the leaders' record file.
constexpr std::string_view kLeadersTextFileName = "Leaders";
// Two 40-byte records for every game booked in the results file.
constexpr double kResultBytesPerGame = 80;
// A box file this short holds no game: it is left for whoever wrote it.
constexpr std::uintmax_t kLeastBoxFileBytes = 10;
// Entries 11..20 of the misc record's twenty-entry table outlive a season.
constexpr std::size_t kSeasonEntriesOf247 = 10;

// A team slot whose city name is blank holds no team, so the reset passes it by.
bool InUse(const TeamCityTable& cities, int team) { return !TrimBlanks(cities[team]).empty(); }

// Clears the first `count` values, or the whole array when no count is given. `count` must not
// exceed N, since nothing here checks it.
template <class T, std::size_t N>
void Zero(std::array<T, N>& values, std::size_t count = N) {
  std::fill_n(values.begin(), count, T{});
}

// The loops walk pointers so that the fields themselves are cleared, not copies. Each braced list
// must hold pointers of one type, so a field of another type needs a loop or call of its own.
void ZeroSeasonCounters(PlayerDepthRecord& d) {
  for (auto* pair : {&d.fieldGoalAttemptYards, &d.fieldGoalMadeYards, &d.kickoffYardTotal, &d.kickoffDistance,
                     &d.offensivePlays, &d.defensivePlays, &d.teamOffensivePlays, &d.teamDefensivePlays, &d.blitzes})
    Zero(*pair);
  // Missed tackles are kept over the seasons.
  for (auto* pair : {&d.kickoffs, &d.kickoffFigure, &d.kickoffsCounted, &d.gamesStartedOffense, &d.gamesStartedDefense,
                     &d.passesAgainst, &d.completionsAllowed})
    Zero(*pair);
}

// The replay season and the current game of the team statistics block. The
// pairs at 331 and 335 are not the season's and stay.
void ZeroSeasonStatistics(TeamMiscRecord& m) {
  for (auto* pair : {&m.pair67,
                     &m.pair71,
                     &m.pair327,
                     &m.pair339,
                     &m.pair343,
                     &m.pair347,
                     &m.pair479,
                     &m.pair483,
                     &m.pair487,
                     &m.pair491,
                     &m.pair495,
                     &m.pair503,
                     &m.pair507,
                     &m.pair511,
                     &m.pair515,
                     &m.pair519,
                     &m.rushingFirstDowns,
                     &m.passingFirstDowns,
                     &m.penaltyFirstDowns,
                     &m.opponentRushingFirstDowns,
                     &m.opponentPassingFirstDowns,
                     &m.opponentPenaltyFirstDowns,
                     &m.fourthDownsTried,
                     &m.fourthDownsMade,
                     &m.opponentFourthDownsTried,
                     &m.opponentFourthDownsMade})
    Zero(*pair);
  Zero(m.pairs75);
  for (auto* table : {&m.pairs103, &m.pairs127, &m.pointsByQuarter, &m.opponentPointsByQuarter}) Zero(*table);
  // Each entry takes two values, so 2 * 10 = 20 clears indexes 0 to 19, which are entries 1 to 10.
  // Everything from index 20 on stays.
  Zero(m.pairs247, 2 * kSeasonEntriesOf247);
  Zero(m.pairs351);
  Zero(m.pairs411);
  Zero(m.pairs471);
  Zero(m.bytePair194);
  Zero(m.bytePair196);
  Zero(m.bytePairs615);
  Zero(m.doublePair631);
  Zero(m.doublePair647);
  // These counts are single bytes rather than arrays, so they are set through pointers instead of
  // going through Zero.
  for (std::uint8_t* count :
       {&m.homeWon, &m.homeLost, &m.homeTied, &m.divisionWon, &m.divisionLost, &m.divisionTied, &m.furtherWon,
        &m.furtherLost, &m.furtherTied, &m.conferenceWon, &m.conferenceLost, &m.conferenceTied})
    *count = 0;
}

// Must run after the team's players are done: KeepRegularSeasonUsage takes the number of games
// played from won, lost and tied.
void ZeroSeasonResults(TeamRecord& t) {
  t.won = 0;
  t.lost = 0;
  t.tied = 0;
  Zero(t.seasonTotals);
  t.powerFigure = 0;
}

// Limits the value instead of letting it wrap: 300 becomes 255, where a plain cast would give 44,
// and -1 becomes 0.
std::uint8_t AsByte(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

// The playoffs count a player's regular-season use against his limits, so a
// new playoff folder keeps it before the figures go.
void KeepRegularSeasonUsage(PlaySide& side, int slot) {
  const PlayerStatLine& s = side.players[slot].replaySeason;
  TeamGamePlan& plan = side.plan;
  const auto at = static_cast<std::size_t>(slot);
  // A team at 9-6-1 has played 16 games, so a player with 14 games is booked as having missed 2.
  const int teamGames = side.team.won + side.team.lost + side.team.tied;
  // This table starts at index 0 for slot 1, while the others below are indexed by the slot
  // itself. A player with more games than his team counts as having missed none.
  plan.UsageBaseGamesMissed[at - 1] = AsByte(teamGames - s.games);
  plan.UsageBaseRushes[at] = s.rushingAttempts;
  plan.UsageBaseReceptions[at] = s.receptions;
  plan.UsageBasePasses[at] = s.passAttempts;
  plan.UsageBaseKickReturns[at] = s.kickReturns;
  plan.UsageBasePuntReturns[at] = AsByte(s.puntReturns);
  plan.UsageBasePunts[at] = s.punts;
  plan.UsageBaseFieldGoals[at] = s.fieldGoalsAttempted;
}

// The order matters: for a playoff folder each player's usage is kept before his replay line is
// blanked, and the team's own figures go only after the last slot.
void ResetTeam(PlaySide& side, ResetMode mode) {
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    if (mode == ResetMode::PlayoffCreation) KeepRegularSeasonUsage(side, slot);
    PlayerBlock& b = side.players[slot];
    b.replaySeason = PlayerStatLine{};
    b.lineStats = PlayerLineStats{};
    b.playKindStats = PlayerPlayKindStats{};
    // Games off are cleared only for a new playoff folder; a season reset leaves them as they are.
    if (mode == ResetMode::PlayoffCreation) Zero(b.depth.gamesOff);
    ZeroSeasonCounters(b.depth);
  }
  ZeroSeasonStatistics(side.misc);
  ZeroSeasonResults(side.team);
}

// Each team is loaded, reset and saved as one whole.
bool ResetTeams(TeamLoadContext& load, ResetMode mode) {
  // The flags are changed on a copy, so the caller's context keeps its own settings.
  TeamLoadContext pass = load;
  pass.gameInProgress = false;
  pass.lineupBuildSuspended = true;
  pass.folder = nullptr;
  auto side = std::make_unique<PlaySide>();
  bool allReset = true;
  for (int team = 1; team <= kTeamSlotCount; ++team) {
    if (!InUse(load.teamCities, team)) continue;
    // A team that fails to load is not saved, so a partly filled side cannot overwrite its files.
    // The remaining teams are still reset.
    if (!LoadTeam(*side, team, pass)) {
      allReset = false;
      continue;
    }
    ResetTeam(*side, mode);
    if (!SaveTeam(*side, pass)) allReset = false;
  }
  return allReset;
}

// Leaves a file of no length instead of removing it. Only FileError is swallowed; other exceptions
// pass through to the caller.
void EmptyFile(const fs::path& folder, std::string_view name) {
  try {
    ReplaceFileAtomically(ResolveInFolder(folder, name), std::string_view{});
  } catch (const FileError&) {
    // A file that cannot be emptied keeps its old figures; the reset goes on.
  }
}

// Halves round to the even count, as the count always has.
int GamesBooked(const fs::path& folder) {
  // A results file of 1280 bytes means 1280 / 80 = 16 games. A length of 200 gives 2.5 and so 2,
  // while 280 gives 3.5 and so 4. A file whose size cannot be read counts as no games, and then no
  // box score is touched.
  std::error_code error;
  const std::uintmax_t length = fs::file_size(ResolveInFolder(folder, kGameResultsFileName), error);
  if (error) return 0;
  return static_cast<int>(std::nearbyint(static_cast<double>(length) / kResultBytesPerGame));
}

void RemoveBoxScores(const fs::path& folder, int games) {
  for (int g = 1; g <= games; ++g) {
    const fs::path box = ResolveInFolder(folder, BoxScoreFileName(g));
    std::error_code error;
    if (!fs::exists(box, error)) {
      if (!error) EmptyFile(folder, BoxScoreFileName(g));
      continue;
    }
    const std::uintmax_t length = fs::file_size(box, error);
    // A box file of 10 bytes stays and one of 11 is removed. A failed removal is ignored and the
    // loop goes on to the next game.
    if (!error && length > kLeastBoxFileBytes) fs::remove(box, error);
  }
}

// Games marked as lacking a team keep that mark, and the others become unplayed; the result texts
// are cleared for both. If the schedule cannot be loaded, nothing is saved.
bool ResetSchedule(TeamLoadContext& load) {
  Schedule schedule;
  if (!LoadSchedule(load.leagueFolder, load.teamCities, schedule, load.prompt)) return false;
  for (ScheduleGame& game : schedule.ScheduleGames) {
    if (game.GameStatus != kGameTeamEmpty) game.GameStatus = std::string(kGameUnplayed);
    for (std::string* text : {&game.ScoreText, &game.RushingLeaderLine, &game.ReceivingLeaderLine,
                              &game.PassingLeaderLine, &game.InjuryNote})
      text->clear();
  }
  return SaveSchedule(load.leagueFolder, load.teamCities, schedule, load.prompt);
}

}  // namespace

bool ResetStats(TeamLoadContext& load, ResetMode mode) {
  const fs::path& folder = load.leagueFolder;
  bool whole = true;

  // A playoff folder keeps the link to its regular season.
  if (load.rules.IsPlayoffFolder == 0) {
    load.rules.PlayoffSourceFolder.clear();
    load.rules.PlayoffFolderCreated = 0;
    // The call stands before `&& whole` so that it runs even after an earlier failure; the other
    // way round, a false `whole` would skip it. The same order is used for the teams and the
    // schedule below.
    whole = SaveLeagueRules(folder, load.rules, load.prompt) && whole;
  }

  // Only a season reset drops the playoffs file; a playoff folder being created keeps it. A file
  // that is already gone is no error.
  if (mode == ResetMode::Season) {
    std::error_code ignored;
    fs::remove(ResolveInFolder(folder, kPlayoffsFileName), ignored);
  }

  EmptyFile(folder, kInjuryHistoryFileName);

  whole = ResetTeams(load, mode) && whole;

  // Has to come before the loop below, which empties the results file: with a length of 0 the
  // count would be 0 and the box files would remain.
  RemoveBoxScores(folder, GamesBooked(folder));

  for (std::string_view name :
       {kScoutOffenseFileName, kScoutDefenseFileName, kLeagueLeadersFileName, kLeadersTextFileName,
        kGameResultsFileName, kBigGameFileName, kTickerFileName, kStat2000FileName})
    EmptyFile(folder, name);

  return ResetSchedule(load) && whole;
}

}  // namespace fb
