/*
 * Turns a league's saved records into small corrections that pull replay results toward what the
 * players' real seasons predict. A scan reads the TEAMS record and roster lines of each slot with
 * a city into a NormTeam, recording a failed read as text instead of stopping.
 * ComputeNormAdjustments then sums attempts, results and expected results by category and makes
 * clamped, partly random adjustments from them. The cache scans once, then rereads just the teams
 * its change list names, or the whole league when told to. The scan must come before the sums, and
 * the order of random draws is part of the result.
 */
#include "engine/LeagueNorms.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/Paths.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "store/RandomDraw.h"
#include "store/RosterFile.h"
#include "store/RosterSeasonLines.h"
#include "store/TeamRecords.h"

namespace fb {

namespace {

constexpr std::string_view kTeamsFileName = "TEAMS";
constexpr std::string_view kDraftLeagueLevel = "D";
constexpr int kNormsFirstLeague = 1;
// Inside and outside runs are sampled only when enough carries were drawn;
// the kick and return categories need more than this many attempts.
constexpr int kMinimumSampledRuns = 100;
constexpr int kMinimumKickAttempts = 10;

// The two gates differ at the boundary: 100 attempts pass a minAttempts of 100, while 10 attempts
// fail a moreThan of 10.
struct CategoryRule {
  NormStat stat;
  double clamp;
  bool scaled;      // the clamp grows with the era scale C
  int minAttempts;  // A(k) must reach this (>=), 0 for none
  int moreThan;     // A(k) must exceed this, -1 for none
};

// Rows are indexed by NormCategory, so their order must follow that enum. The stat of the inside
// and outside run rows is not read, because those two are summed apart from the loop that uses it.
constexpr std::array<CategoryRule, kNormCategoryCount> kCategoryRules = {{
    {NormStat::Rush, 0.5, true, 0, -1},
    {NormStat::Rush, 0.5, true, kMinimumSampledRuns, -1},
    {NormStat::Rush, 0.5, true, kMinimumSampledRuns, -1},
    {NormStat::Completion, 0.03, true, 0, -1},
    {NormStat::Interception, 0.015, false, 0, -1},
    {NormStat::Sack, 0.04, false, 0, -1},
    {NormStat::PassYards, 1.0, true, 0, -1},
    {NormStat::Return, 2.0, false, 0, kMinimumKickAttempts},
    {NormStat::PuntReturn, 2.0, false, 0, kMinimumKickAttempts},
    {NormStat::KickReturn, 2.0, false, 0, kMinimumKickAttempts},
    {NormStat::Punt, 2.0, false, 0, kMinimumKickAttempts},
    {NormStat::FieldGoal, 0.1, false, 0, kMinimumKickAttempts},
}};

TeamRecord ReadTeamRecord(const std::filesystem::path& leagueFolder, int teamNumber) {
  std::array<std::uint8_t, TeamRecord::kLength> bytes{};
  ReadRecord(ResolveInFolder(leagueFolder, kTeamsFileName), TeamRecord::kLength, teamNumber, bytes);
  return DecodeRecord<TeamRecord>(bytes);
}

// A blank city leaves the team not present, and the sums skip it. A failed read still returns a
// present team, holding whatever had been read by then.
NormTeam ScanTeam(const std::filesystem::path& leagueFolder, const TeamCityTable& cities, int n) {
  NormTeam team;
  if (cities[static_cast<std::size_t>(n)].find_first_not_of(' ') == std::string::npos) return team;
  team.present = true;
  std::optional<TeamRecord> record;
  try {
    record = ReadTeamRecord(leagueFolder, n);
  } catch (const std::exception& e) {
    team.unreadable = e.what();
    return team;
  }
  team.levelCode = record->levelCode;
  team.seasonYear = record->seasonYear;
  team.gamesPlayed = record->won + record->lost + record->tied;
  for (TeamTotal t : {kRushingAttempts, kPassAttempts, kTimesSacked, kOpponentRushingAttempts, kOpponentPassAttempts,
                      kOpponentTimesSacked}) {
    team.plays += record->Total(t);
  }

  // Only the team's players, and of each only the lines read here.
  std::vector<RosterSeasonLines> lines;
  try {
    lines = ReadTeamSeasonLines(leagueFolder, n, record->rosterFormat);
  } catch (const std::exception& e) {
    // The games and plays taken from TEAMS above stay in the result, so a team with an unreadable
    // roster still counts toward plays per game.
    team.unreadable = e.what();
    return team;
  }
  for (const RosterSeasonLines& block : lines) {
    NormPlayer player;
    player.rushingStyle = block.player.rushingStyle;
    // A zero byte means no real season, so the year stays 0 instead of becoming the base year; the
    // sack rate then falls back to the team's year.
    if (block.realSeason.seasonYearByte != 0) player.seasonYear = block.realSeason.seasonYearByte + kSeasonYearByteBase;
    for (int s = 0; s < kNormStatCount; ++s) {
      player.real[static_cast<std::size_t>(s)] = NormFigureOf(block.realSeason, static_cast<NormStat>(s));
      player.replay[static_cast<std::size_t>(s)] = NormFigureOf(block.replaySeason, static_cast<NormStat>(s));
    }
    team.players.push_back(std::move(player));
  }
  return team;
}

// Expected is the replay attempts at each man's real rate: 50 replay carries at a real 4.0 yards
// add 200.
struct CategoryTotals {
  double attempts = 0;  // A
  double results = 0;   // B
  double expected = 0;  // E
};

}  // namespace

// The first figure is the divisor of the category's rate, so interceptions and sacks are rated per
// pass attempt but passing yards per completion. A value outside the categories gives 0 and 0.
NormFigure NormFigureOf(const PlayerStatLine& line, NormStat stat) {
  switch (stat) {
    case NormStat::Rush:
      return {line.rushingAttempts, line.rushingYards};
    case NormStat::Completion:
      return {line.passAttempts, line.completions};
    case NormStat::Interception:
      return {line.passAttempts, line.interceptionsThrown};
    case NormStat::Sack:
      return {line.passAttempts, line.timesSacked};
    case NormStat::PassYards:
      return {line.completions, line.passingYards};
    case NormStat::Return:
      return {line.interceptions, line.interceptionReturnYards};
    case NormStat::PuntReturn:
      return {line.puntReturns, line.puntReturnYards};
    case NormStat::KickReturn:
      return {line.kickReturns, line.kickReturnYards};
    case NormStat::Punt:
      return {line.punts, line.puntingYards};
    case NormStat::FieldGoal:
      return {line.fieldGoalsAttempted, line.fieldGoalsMade};
    case NormStat::Count:
      break;
  }
  return {};
}

LeagueNorms ScanLeagueNorms(const std::filesystem::path& leagueFolder, const TeamCityTable& cities) {
  LeagueNorms norms;
  // Slot 0 is not filled and stays not present, so team numbers index the vector directly and
  // loops over all of it pass over that entry.
  for (int n = 1; n <= kTeamSlotCount; ++n)
    norms.teams[static_cast<std::size_t>(n)] = ScanTeam(leagueFolder, cities, n);
  return norms;
}

void RefreshLeagueNormsTeam(LeagueNorms& norms, const std::filesystem::path& leagueFolder, const TeamCityTable& cities,
                            int teamNumber) {
  if (teamNumber < 1 || teamNumber > kTeamSlotCount) return;
  // The whole entry is replaced, so an earlier read failure or a player since gone does not
  // linger.
  norms.teams[static_cast<std::size_t>(teamNumber)] = ScanTeam(leagueFolder, cities, teamNumber);
}

double LeaguePlaysPerGame(const LeagueNorms& norms) {
  double games = 0;
  double plays = 0;
  for (const NormTeam& team : norms.teams) {
    if (!team.present) continue;
    // Plays hold both teams' snaps, so games count twice: 10 games with 1,300 plays give 1,300 /
    // 20 = 65. The test for 10 below is on this doubled count.
    games += 2.0 * team.gamesPlayed;
    plays += team.plays;
  }
  return games >= 10 ? plays / games : 0;
}

void ComputeNormAdjustments(const LeagueNorms& norms, int visitorSeasonYear, const EraTables& era,
                            NormAdjustments& out) {
  std::array<CategoryTotals, kNormCategoryCount> totals{};
  // Sampled runners count whatever their replay carries; every other
  // category only players with replay attempts.
  auto add = [&totals](NormCategory k, const NormFigure& replay, double realRate) {
    CategoryTotals& t = totals[static_cast<std::size_t>(k)];
    t.attempts += replay.attempts;
    t.results += replay.results;
    t.expected += replay.attempts * realRate;
  };
  for (const NormTeam& team : norms.teams) {
    if (!team.present) continue;
    const bool draftLeague = team.levelCode == kDraftLeagueLevel;
    for (const NormPlayer& player : team.players) {
      const auto rateOf = [&player](NormStat s) {
        const NormFigure& real = player.real[static_cast<std::size_t>(s)];
        // Without a real attempt the rate is 0, which avoids a division by zero and makes the
        // man's expected results 0.
        return real.attempts < 1 ? 0.0 : static_cast<double>(real.results) / real.attempts;
      };
      const NormFigure& realRush = player.real[static_cast<std::size_t>(NormStat::Rush)];
      const NormFigure& replayRush = player.replay[static_cast<std::size_t>(NormStat::Rush)];
      // Both draws are taken for every player, whatever his style.
      const std::int32_t insideDraw = RollNumber(200);
      const std::int32_t outsideDraw = RollNumber(200);
      const std::string_view style = player.rushingStyle;
      // The draw is set against his real carries, so a busier runner is likelier to be sampled;
      // what is then added is his replay rushing.
      const bool inside = style == "I" && insideDraw < realRush.attempts;
      const bool outside = style == "O" && outsideDraw < realRush.attempts;
      if (inside) add(NormCategory::InsideRun, replayRush, rateOf(NormStat::Rush));
      if (outside) add(NormCategory::OutsideRun, replayRush, rateOf(NormStat::Rush));
        // Unrolled, the tests of the category fold away.
#pragma GCC unroll 12
      for (int k = 0; k < kNormCategoryCount; ++k) {
        const auto category = static_cast<NormCategory>(k);
        // These two were already added above from the sampled runners, and adding them here would
        // count them again.
        if (category == NormCategory::InsideRun || category == NormCategory::OutsideRun) continue;
        const NormStat s = kCategoryRules[static_cast<std::size_t>(k)].stat;
        const NormFigure& replay = player.replay[static_cast<std::size_t>(s)];
        // Most players have no replay attempts in most categories: their
        // rates there are never worked out.
        if (replay.attempts <= 0) continue;
        double rate = rateOf(s);
        if (category == NormCategory::Sack && draftLeague) {
          const int seasonYear = player.seasonYear != 0 ? player.seasonYear : team.seasonYear;
          // The mean of his own rate and the era's, the latter turned from a percentage to a
          // fraction: a rate of 0.08 and an era figure of 6 give 0.04 + 0.03 = 0.07.
          rate = rate / 2 + era.EraSackPct(kNormsFirstLeague, seasonYear) / 200;
        }
        add(category, replay, rate);
      }
    }
  }

  const double rushAttempts = totals[static_cast<std::size_t>(NormCategory::Rush)].attempts;
  // The threshold is itself drawn, after the draws for the players. Returning here leaves `out` as
  // the caller passed it.
  if (rushAttempts < 100 + RollNumber(100)) return;

  // Grows by 1 with each full thousand rushes up to 10: 3,400 rushes give 3 + 5 = 8, and 5,000 or
  // more give 10.
  double weight = std::min(10.0, std::floor(rushAttempts / 1000) + 5);
  // All three draws are stored before they are tested. Written inside the condition,
  // short-circuiting would skip some of them and shift every later draw.
  const bool x = RollNumber(4) == 1;
  const bool y = rushAttempts < RollNumber(2000);
  const bool z = RollNumber(4) == 1;
  if (x || (y && z)) weight *= 0.5 + RandomReal();

  // Both are drawn even when the year makes one irrelevant, which keeps the sequence steady. They
  // blur the era borders: with k = 3 and j = 4, 1943 keeps 2.0, 1944 to 1954 get 1.6, 1955 to 1969
  // get 1.2 and later years 1.0.
  const int j = RollNumber(10);
  const int k = RollNumber(10);
  double scale = 2.0;
  if (visitorSeasonYear > 1940 + k) {
    scale = 1.6;
    if (visitorSeasonYear > 1950 + j) scale = visitorSeasonYear <= 1969 ? 1.2 : 1.0;
  }
  // One draw picks widening, narrowing or neither, and a second is taken only for the first two.
  switch (RollNumber(4)) {
    case 1:
      scale *= 1 + 0.2 * RandomReal();
      break;
    case 2:
      scale *= 1 - 0.2 * RandomReal();
      break;
    default:
      break;
  }

  for (int c = 0; c < kNormCategoryCount; ++c) {
    const CategoryRule& rule = kCategoryRules[static_cast<std::size_t>(c)];
    const CategoryTotals& t = totals[static_cast<std::size_t>(c)];
    // Guards the division below; a category passed over keeps the value it had in `out`.
    if (t.attempts <= 0) continue;
    if (rule.minAttempts > 0 && t.attempts < rule.minAttempts) continue;
    if (rule.moreThan >= 0 && t.attempts <= rule.moreThan) continue;
    const double limit = rule.scaled ? rule.clamp * scale : rule.clamp;
    // Positive when the replay fell short of expectation. With 1,000 rushes, 4,200 yards expected
    // and 4,000 gained, a weight of 6 gives 6 * 200 / 1,000 = 1.2, which a scale of 2.0 limits to
    // 0.5 * 2.0 = 1.0.
    out.adjust[static_cast<std::size_t>(c)] = std::clamp(weight * (t.expected - t.results) / t.attempts, -limit, limit);
  }
}

std::vector<std::string> UnreadableNormFiles(const LeagueNorms& norms) {
  std::vector<std::string> files;
  for (const NormTeam& team : norms.teams)
    if (!team.unreadable.empty()) files.push_back(team.unreadable);
  return files;
}

// Reads the teams one after another on the calling thread.
const LeagueNorms& LeagueNormsCache::Get() {
  return Get([](std::size_t count, const std::function<void(std::size_t)>& each) {
    for (std::size_t i = 0; i < count; ++i) each(i);
  });
}

// The returned reference is to the cache's own norms, whose contents a later call may replace.
const LeagueNorms& LeagueNormsCache::Get(const Spread& spread) {
  std::vector<int> teams;
  if (changes_ != nullptr) {
    const LeagueChanges::Since since = changes_->ChangesSince(seen_);
    seen_ = since.generation;
    // Must come before the test of scanned_ below: once invalidated, the list of single teams is
    // ignored and the full scan covers them.
    if (since.wholeLeague) Invalidate();
    // Before the first scan there is nothing to bring up to date: the scan
    // reads the team as written.
    if (scanned_ && cities_ != nullptr) teams = since.teams;
  }
  if (!scanned_ && cities_ != nullptr) {
    // Built aside and moved in after the spread returns, so a read that throws leaves the earlier
    // norms and scanned_ untouched.
    LeagueNorms scanned;
    spread(static_cast<std::size_t>(kTeamSlotCount), [&](std::size_t i) {
      const int n = static_cast<int>(i) + 1;
      // Each call writes a different element of a vector whose size is already fixed, so calls on
      // several threads do not collide.
      scanned.teams[static_cast<std::size_t>(n)] = ScanTeam(folder_, *cities_, n);
    });
    norms_ = std::move(scanned);
    scanned_ = true;
    const auto unreadable = UnreadableNormFiles(norms_);
    // Reached only after a full scan; a refresh of single teams records a failure in the team
    // without a message.
    if (prompt_ != nullptr && !unreadable.empty()) {
      std::string text = "The league figures the game norms come from skip files that could not be read:";
      for (const auto& line : unreadable) text += "\n" + line;
      text += "\nThose teams count as having no players.";
      prompt_->Inform(text, "League Norms");
    }
    return norms_;
  }
  spread(teams.size(), [&](std::size_t i) { TeamWritten(teams[i]); });
  return norms_;
}

// A cache built over norms already read has no cities, so the call does nothing there.
void LeagueNormsCache::TeamWritten(int teamNumber) {
  // Before the first scan there is nothing to bring up to date: the scan
  // reads the team as written.
  if (scanned_ && cities_ != nullptr) RefreshLeagueNormsTeam(norms_, folder_, *cities_, teamNumber);
}

}  // namespace fb
