#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "store/TeamFiles.h"
#include "store/TeamRecords.h"
#include "support/DemoSeason.h"
#include "support/SavingLeague.h"

namespace {

constexpr int kSeasons = 5;
constexpr int kEraYear = 2017;
constexpr int kNflLeague = 1;

// The league's sums over a season, from every team's season totals.
struct SeasonSums {
  double teamGames = 0, points = 0, rushes = 0, rushYards = 0, passes = 0, completions = 0, interceptions = 0,
         passYards = 0, sacks = 0, puntReturns = 0, puntReturnYards = 0, kickReturns = 0, kickReturnYards = 0,
         punts = 0, puntYards = 0, fieldGoalTries = 0, fieldGoalsMade = 0;
};

SeasonSums SumSeason(const std::filesystem::path& folder) {
  SeasonSums s;
  for (int team = 1; team <= fb::kDemoTeamCount; ++team) {
    const fb::TeamRecord r = fb::ReadTeamRecord(folder, team);
    const auto t = [&r](fb::TeamTotal total) { return static_cast<double>(r.Total(total)); };
    s.teamGames += r.won + r.lost + r.tied;
    s.points += t(fb::kPointsScored);
    s.rushes += t(fb::kRushingAttempts);
    s.rushYards += t(fb::kRushingYards);
    s.passes += t(fb::kPassAttempts);
    s.completions += t(fb::kCompletions);
    s.interceptions += t(fb::kInterceptionsThrown);
    s.passYards += t(fb::kPassingYards);
    s.sacks += t(fb::kTimesSacked);
    s.puntReturns += t(fb::kPuntReturns);
    s.puntReturnYards += t(fb::kPuntReturnYards);
    s.kickReturns += t(fb::kKickReturns);
    s.kickReturnYards += t(fb::kKickReturnYards);
    s.punts += t(fb::kPunts);
    s.puntYards += t(fb::kPuntingYards);
    s.fieldGoalTries += t(fb::kFieldGoalsAttempted);
    s.fieldGoalsMade += t(fb::kFieldGoalsMade);
  }
  return s;
}

double Ratio(double a, double b) { return b > 0 ? a / b : 0; }

struct Rate {
  const char* name;
  double (*of)(const SeasonSums&);
  // The era table's figure for the row, or NaN where the table has none.
  double (*era)(const fb::EraTables&);
};

double PerGame(double seasonValue, const fb::EraTables& e) { return Ratio(seasonValue, e.games(kNflLeague, kEraYear)); }

const std::vector<Rate>& Rates() {
  static const std::vector<Rate> rates = {
      {"yards per rush", [](const SeasonSums& s) { return Ratio(s.rushYards, s.rushes); },
       [](const fb::EraTables& e) { return e.yardsPerRush(kNflLeague, kEraYear); }},
      {"rushes per team game", [](const SeasonSums& s) { return Ratio(s.rushes, s.teamGames); },
       [](const fb::EraTables& e) { return PerGame(e.rushAttempts(kNflLeague, kEraYear), e); }},
      {"passes per team game", [](const SeasonSums& s) { return Ratio(s.passes, s.teamGames); },
       [](const fb::EraTables& e) { return PerGame(e.passAttempts(kNflLeague, kEraYear), e); }},
      {"completion %", [](const SeasonSums& s) { return 100 * Ratio(s.completions, s.passes); },
       [](const fb::EraTables& e) { return e.completionPct(kNflLeague, kEraYear); }},
      {"interception %", [](const SeasonSums& s) { return 100 * Ratio(s.interceptions, s.passes); },
       [](const fb::EraTables& e) { return e.interceptionPct(kNflLeague, kEraYear); }},
      {"yards per completion", [](const SeasonSums& s) { return Ratio(s.passYards, s.completions); },
       [](const fb::EraTables& e) { return e.yardsPerCompletion(kNflLeague, kEraYear); }},
      {"sack % of dropbacks", [](const SeasonSums& s) { return 100 * Ratio(s.sacks, s.passes + s.sacks); },
       [](const fb::EraTables& e) { return e.sackPct(kNflLeague, kEraYear); }},
      {"punt-return average", [](const SeasonSums& s) { return Ratio(s.puntReturnYards, s.puntReturns); },
       [](const fb::EraTables& e) { return e.puntReturnAvg(kNflLeague, kEraYear); }},
      {"kick-return average", [](const SeasonSums& s) { return Ratio(s.kickReturnYards, s.kickReturns); },
       [](const fb::EraTables& e) { return e.kickReturnAvg(kNflLeague, kEraYear); }},
      {"punt average", [](const SeasonSums& s) { return Ratio(s.puntYards, s.punts); },
       [](const fb::EraTables& e) { return e.puntAvg(kNflLeague, kEraYear); }},
      {"field goal %", [](const SeasonSums& s) { return 100 * Ratio(s.fieldGoalsMade, s.fieldGoalTries); },
       [](const fb::EraTables& e) { return 100 * e.fieldGoalRate(kNflLeague, kEraYear); }},
      {"points per team game", [](const SeasonSums& s) { return Ratio(s.points, s.teamGames); },
       [](const fb::EraTables&) { return std::nan(""); }},
  };
  return rates;
}

// Keeps the played league folder under `FB_BENCH_KEEP` for inspection.
void KeepFolder(const std::filesystem::path& folder, int season) {
  const char* keep = std::getenv("FB_BENCH_KEEP");
  if (keep == nullptr || *keep == '\0') return;
  const std::filesystem::path target = std::filesystem::path(keep) / ("season " + std::to_string(season));
  std::error_code error;
  std::filesystem::create_directories(target, error);
  std::filesystem::copy(folder, target,
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                        error);
  if (error) std::fprintf(stderr, "The season could not be kept in %s: %s\n", target.c_str(), error.message().c_str());
}

// Five seeded seasons of the demo league, each autoplayed headless with all
// its saves, and the league rates they make beside the era table's row for
// the demo league's season.
void DemoSeasonRates(benchmark::State& state) {
  fb::test::DemoSeason demo;
  const fb::test::FolderSnapshot before = fb::test::SnapshotFolder(demo.Folder());
  std::vector<SeasonSums> seasons;
  for (auto _ : state) {
    for (int season = 1; season <= kSeasons; ++season) {
      state.PauseTiming();
      fb::test::RestoreFolder(demo.Folder(), before);
      demo.Open();
      const int marked = demo.MarkWholeSeason();
      state.ResumeTiming();
      const fb::AutoplayRunner::HeadlessRun run = demo.Play(static_cast<std::uint64_t>(season) * 7919);
      if (run.played != marked || run.last != fb::AutoplayStart::RunEnded) {
        state.SkipWithError("a season did not play through");
        return;
      }
      state.PauseTiming();
      seasons.push_back(SumSeason(demo.Folder()));
      KeepFolder(demo.Folder(), season);
      state.ResumeTiming();
    }
  }
  if (!demo.prompt.History().empty()) state.SkipWithError(demo.prompt.History().front().text.c_str());

  std::printf("\n%-22s %8s %8s %8s\n", "rate", "mean", "spread", "2017");
  for (const Rate& rate : Rates()) {
    double sum = 0, squares = 0;
    for (const SeasonSums& s : seasons) sum += rate.of(s);
    const double n = static_cast<double>(seasons.size());
    const double mean = Ratio(sum, n);
    for (const SeasonSums& s : seasons) squares += (rate.of(s) - mean) * (rate.of(s) - mean);
    const double spread = n > 1 ? std::sqrt(squares / (n - 1)) : 0;
    const double era = rate.era(demo.program.eraTables);
    if (std::isnan(era))
      std::printf("%-22s %8.2f %8.2f\n", rate.name, mean, spread);
    else
      std::printf("%-22s %8.2f %8.2f %8.2f\n", rate.name, mean, spread, era);
  }
  std::fflush(stdout);
}
BENCHMARK(DemoSeasonRates)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
