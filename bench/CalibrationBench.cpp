/*
 * Autoplays seeded seasons of the demo league and prints how near the simulated rates come to the
 * real ones. Each season starts from the same folder snapshot and is played headless. Its files
 * are then read back into season sums, player sums and a rushing cross-check, while the pass
 * tallies come from the runner's environment owner. These collections grow season by season and
 * are reduced to means and spreads only after the last one. The clock runs for the play and is
 * paused while a season is restored or read.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Game.h"
#include "platform/Prompt.h"
#include "postgame/BoxScoreFile.h"
#include "season/AutoplayRunner.h"
#include "season/GameEnvironmentOwner.h"
#include "store/RandomDraw.h"
#include "store/RosterFile.h"
#include "store/TeamFiles.h"
#include "store/TeamRecords.h"
#include "support/DemoSeason.h"
#include "support/SavingLeague.h"
#include "tools/LeagueStatCheck.h"

namespace {

// The spreads below divide by the number of seasons less one, so a single season would show a
// spread of 0 in every row.
constexpr int kCalibrationSeasons = 5;
// Picks the era table's row for every lookup in Rates. The column heading printed by
// DemoSeasonRates spells the year out as text, so the two have to change together.
constexpr int kEraYear = 2017;
constexpr int kNflLeague = 1;

// The league's sums over a season, from every team's season totals.
struct SeasonSums {
  // Counts are kept as doubles so that the quotients taken from them are not cut to whole numbers.
  double teamGames = 0, points = 0, rushes = 0, rushYards = 0, passes = 0, completions = 0, interceptions = 0,
         passYards = 0, sacks = 0, puntReturns = 0, puntReturnYards = 0, kickReturns = 0, kickReturnYards = 0,
         punts = 0, puntYards = 0, fieldGoalTries = 0, fieldGoalsMade = 0;
};

// Reads the team files as they stand on disk, so it must run after a season is played and before
// the folder is restored for the next.
SeasonSums SumSeason(const std::filesystem::path& folder) {
  SeasonSums s;
  for (int team = 1; team <= fb::kDemoTeamCount; ++team) {
    const fb::TeamRecord r = fb::ReadTeamRecord(folder, team);
    const auto t = [&r](fb::TeamTotal total) { return static_cast<double>(r.Total(total)); };
    // A game between two league teams is counted once for each of them, so dividing by this sum
    // gives a figure per team and not per game. Two teams that meet once add 2 here.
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

// A denominator of zero gives 0 instead of a division by zero, so a season without punts, or a
// table without players, still prints a number.
double Ratio(double a, double b) { return b > 0 ? a / b : 0; }

// What the pass formula saw of the defences over every live throw: the
// figures its coverage and pass-rush steps weigh against their neutral
// points (34.5 coverage for a 2017 offence facing four backs, 12 pass rush).
struct DefenceSeen {
  // The three totals are sums over throws, not averages. Print divides them by the calls, so a
  // season with more throws weighs more in the result.
  double calls = 0, coverage = 0, passRush = 0, linePassRush = 0;

  void Add(const fb::PassCalibrationTallies& t) {
    calls += static_cast<double>(t.calls);
    coverage += t.coverageTotal;
    passRush += t.passRushTotal;
    linePassRush += t.linePassRushTotal;
  }
  void Print() const {
    std::printf("\nper live throw: coverage %.2f, pass rush %.2f, line pass rush %.2f (%.0f throws)\n",
                Ratio(coverage, calls), Ratio(passRush, calls), Ratio(linePassRush, calls), calls);
  }
};

// The players whose real season is long enough to be measured against, with
// their autoplayed figures summed over every season played.
constexpr int kLeastRealAttempts = 200;
// Reaching either minimum is enough for AddPlayers to take a player in. PrintPlayers then asks for
// the one that suits each table.
constexpr int kLeastRealCarries = 100;

struct PlayerSums {
  std::string name;
  // The real figures describe one season and are overwritten with each reading, while the played
  // ones below grow with every season. The two are therefore compared only as rates, never as
  // totals.
  double realAttempts = 0, realCompletions = 0, realPassYards = 0, realCarries = 0, realRushYards = 0, realGames = 0;
  double attempts = 0, completions = 0, passYards = 0, carries = 0, rushYards = 0, games = 0;
};

// Teams whose rushing yards differ from the sum of their players', and box
// scores whose team line differs from the sum of their rushing entries.
struct RushingCheck {
  // One instance is carried through all the seasons, so five seasons count each team five times.
  int teams = 0, teamMismatches = 0, boxSides = 0, boxMismatches = 0, unreadBoxes = 0;
  std::string firstMismatch;
};

// Adds one played season to the running sums. The first half compares each team's record with its
// roster, and the second half makes the same comparison inside each box score file.
void AddPlayers(const std::filesystem::path& folder, std::map<std::string, PlayerSums>& players, RushingCheck& check) {
  auto roster = std::make_unique<fb::RosterBlocks>();
  for (int team = 1; team <= fb::kDemoTeamCount; ++team) {
    const fb::TeamRecord record = fb::ReadTeamRecord(folder, team);
    fb::ReadRoster(folder, team, record.rosterFormat, *roster);
    long playersRushYards = 0;
    for (int slot = 1; slot <= fb::kMaxPlayerSlot; ++slot) {
      const fb::PlayerBlock& b = (*roster)[slot];
      // Slots that do not carry this team's number count neither toward the yards nor toward the
      // measured players.
      if (b.player.teamNumber != team) continue;
      // Summed before the minimums are tested, because the team's total has to be matched by all
      // its players and not just by the measured ones.
      playersRushYards += b.replaySeason.rushingYards;
      const fb::PlayerStatLine& real = b.realSeason;
      // Skips a player only when both figures fall short: 210 real passes with 40 carries stays
      // in, 150 passes with 40 carries does not.
      if (real.passAttempts < kLeastRealAttempts && real.rushingAttempts < kLeastRealCarries) continue;
      // The team number in the key keeps players of the same name on different teams apart, and
      // lets each later season find the same entry again.
      PlayerSums& p = players[std::to_string(team) + " " + b.player.fullName];
      p.name = b.player.fullName;
      p.realAttempts = real.passAttempts;
      p.realCompletions = real.completions;
      p.realPassYards = real.passingYards;
      p.realCarries = real.rushingAttempts;
      p.realRushYards = real.rushingYards;
      p.realGames = real.games;
      p.attempts += b.replaySeason.passAttempts;
      p.completions += b.replaySeason.completions;
      p.passYards += b.replaySeason.passingYards;
      p.carries += b.replaySeason.rushingAttempts;
      p.rushYards += b.replaySeason.rushingYards;
      p.games += b.replaySeason.games;
    }
    ++check.teams;
    const long teamRushYards = record.Total(fb::kRushingYards);
    if (teamRushYards != playersRushYards) {
      ++check.teamMismatches;
      // Holds the earliest mismatch only. The box score check below shares the field, so it fills
      // it only if no team has differed before.
      if (check.firstMismatch.empty())
        check.firstMismatch = "team " + std::to_string(team) + " TEAMS " + std::to_string(teamRushYards) +
                              ", players " + std::to_string(playersRushYards);
    }
  }
  // A prompt of its own keeps messages about box score files out of the season's prompt, whose
  // history fails the benchmark at the end if it holds anything.
  fb::ScriptedPrompt quiet;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // A search from position 0 that must match there is a prefix test. Both tests heed case, so
    // BOX12.BOX is read and box12.box is passed over.
    if (name.rfind("BOX", 0) != 0 || entry.path().extension() != ".BOX") continue;
    // A new game for each file, so that no player's yards from the previous box score can enter
    // the sums.
    auto game = std::make_unique<fb::Game>();
    if (!fb::ReadBoxScoreFile(folder, name, *game, quiet)) {
      // An unreadable file is counted by itself and adds no sides, which keeps the mismatch figure
      // relative to the sides that were compared.
      ++check.unreadBoxes;
      continue;
    }
    for (int side = 1; side <= 2; ++side) {
      long entries = 0;
      for (int slot = 1; slot <= fb::kMaxPlayerSlot; ++slot) entries += game->Side(side).gameStats[slot].rushingYards;
      ++check.boxSides;
      if (entries != game->tables.TeamRushYards[side]) {
        ++check.boxMismatches;
        if (check.firstMismatch.empty())
          check.firstMismatch = name + " side " + std::to_string(side) + " team " +
                                std::to_string(game->tables.TeamRushYards[side]) + ", entries " +
                                std::to_string(entries);
      }
    }
  }
}

// One figure of the measured players, real beside autoplayed, with the mean
// of each and the largest difference.
void PrintPlayerFigure(const std::map<std::string, PlayerSums>& players, const char* title,
                       bool (*counts)(const PlayerSums&), double (*real)(const PlayerSums&),
                       double (*played)(const PlayerSums&)) {
  // The column widths match those of the rows and the mean line below, so they have to be changed
  // in all three.
  std::printf("\n%-28s %8s %8s %8s\n", title, "real", "played", "diff");
  double realSum = 0, playedSum = 0, largest = 0;
  int n = 0;
  for (const auto& [key, p] : players) {
    if (!counts(p)) continue;
    const double r = real(p), a = played(p);
    std::printf("%-28s %8.2f %8.2f %+8.2f\n", p.name.c_str(), r, a, a - r);
    realSum += r;
    playedSum += a;
    // The largest difference is taken without its sign, so -6 outweighs +4, while the signed
    // differences may cancel out in the mean.
    largest = std::max(largest, std::abs(a - r));
    ++n;
  }
  // Each player weighs the same in the mean, whatever his number of attempts. If nobody qualifies,
  // n is 0 and Ratio prints zeros.
  std::printf("%-28s %8.2f %8.2f %+8.2f  (%d players, largest difference %.2f)\n", "mean", Ratio(realSum, n),
              Ratio(playedSum, n), Ratio(playedSum - realSum, n), n, largest);
}

void PrintPlayers(const std::map<std::string, PlayerSums>& players) {
  // Requiring played attempts as well leaves out passers who never threw in the simulation. Ratio
  // would give them 0, which would drag down the played mean.
  const auto passer = [](const PlayerSums& p) { return p.realAttempts >= kLeastRealAttempts && p.attempts > 0; };
  const auto runner = [](const PlayerSums& p) { return p.realCarries >= kLeastRealCarries && p.carries > 0; };
  PrintPlayerFigure(
      players, "completion %", passer,
      [](const PlayerSums& p) { return 100 * Ratio(p.realCompletions, p.realAttempts); },
      [](const PlayerSums& p) { return 100 * Ratio(p.completions, p.attempts); });
  // The computer's run-or-pass call pulls the mix toward each passer's real
  // attempts a game.
  PrintPlayerFigure(
      players, "pass attempts a game", passer, [](const PlayerSums& p) { return Ratio(p.realAttempts, p.realGames); },
      [](const PlayerSums& p) { return Ratio(p.attempts, p.games); });
  PrintPlayerFigure(
      players, "yards per attempt", passer, [](const PlayerSums& p) { return Ratio(p.realPassYards, p.realAttempts); },
      [](const PlayerSums& p) { return Ratio(p.passYards, p.attempts); });
  PrintPlayerFigure(
      players, "yards per carry", runner, [](const PlayerSums& p) { return Ratio(p.realRushYards, p.realCarries); },
      [](const PlayerSums& p) { return Ratio(p.rushYards, p.carries); });
}

// One printed row. Plain function pointers are enough because the lambdas in Rates capture
// nothing.
struct Rate {
  const char* name;
  double (*of)(const SeasonSums&);
  // The era table's figure for the row, or NaN where the table has none.
  double (*era)(const fb::EraTables&);
};

// Turns an era figure for a whole season into one per game: 432 rushes over 16 games give 27. The
// rushing and passing rows need it to stand beside figures per team game.
double PerGame(double seasonValue, const fb::EraTables& e) { return Ratio(seasonValue, e.games(kNflLeague, kEraYear)); }

// Built on the first call and shared afterwards. Both sides of a row must use the same unit, which
// is why the era's field goal rate is multiplied by 100 and its other percentages are not. The two
// sack rows differ in their base: 7 sacks with 100 passes make 7.00 per 100 passes but 6.54% of
// dropbacks.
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
      // The era row, the demo league's real seasons and the pass formula's
      // sack norm all count sacks per 100 pass attempts.
      {"sacks per 100 passes", [](const SeasonSums& s) { return 100 * Ratio(s.sacks, s.passes); },
       [](const fb::EraTables& e) { return e.sackPct(kNflLeague, kEraYear); }},
      {"sack % of dropbacks", [](const SeasonSums& s) { return 100 * Ratio(s.sacks, s.passes + s.sacks); },
       [](const fb::EraTables&) { return std::nan(""); }},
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

// The league statistics check's "Weighted" lines of one season: each sets
// the real rate at the replay's volume beside the replay's own.
struct WeightedPair {
  std::string label;
  double expected = 0, replay = 0;
};

// A line such as "Weighted rush: 4.20 4.31" becomes the label "Weighted rush:" with 4.20 expected
// and 4.31 replayed.
std::vector<WeightedPair> WeightedPairs(const fb::Report& report) {
  std::vector<WeightedPair> pairs;
  for (const std::string& line : report.lines) {
    if (line.rfind("Weighted ", 0) != 0) continue;
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    WeightedPair pair{line.substr(0, colon + 1)};
    // The scan skips the blanks after the colon. A line that does not yield both numbers is
    // dropped, so a half-filled pair never reaches the table.
    if (std::sscanf(line.c_str() + colon + 1, "%lf %lf", &pair.expected, &pair.replay) == 2) pairs.push_back(pair);
  }
  return pairs;
}

// Rows are matched by position, with labels and row count taken from the first season. Every
// season must therefore supply the same lines in the same order.
void PrintWeightedPairs(const std::vector<std::vector<WeightedPair>>& seasons) {
  if (seasons.empty()) return;
  std::printf("\n%-22s %9s %9s %9s %9s\n", "league check", "expected", "spread", "replay", "spread");
  // The member pointer lets one routine serve both columns. The spread is the sample standard
  // deviation: values 4 and 6 have mean 5, squares summing to 2, and a spread of 1.41.
  const auto meanAndSpread = [&](std::size_t row, double WeightedPair::*figure) {
    double sum = 0, squares = 0;
    const double n = static_cast<double>(seasons.size());
    for (const auto& s : seasons) sum += s[row].*figure;
    const double mean = sum / n;
    for (const auto& s : seasons) squares += (s[row].*figure - mean) * (s[row].*figure - mean);
    return std::pair{mean, n > 1 ? std::sqrt(squares / (n - 1)) : 0.0};
  };
  for (std::size_t row = 0; row < seasons.front().size(); ++row) {
    const auto [expected, expectedSpread] = meanAndSpread(row, &WeightedPair::expected);
    const auto [replay, replaySpread] = meanAndSpread(row, &WeightedPair::replay);
    std::printf("%-22s %9.2f %9.2f %9.2f %9.2f\n", seasons.front()[row].label.c_str(), expected, expectedSpread, replay,
                replaySpread);
  }
}

// Keeps the played league folder under `FB_BENCH_KEEP` for inspection.
void KeepFolder(const std::filesystem::path& folder, int season) {
  const char* keep = std::getenv("FB_BENCH_KEEP");
  // An unset variable and an empty one both mean that nothing is kept.
  if (keep == nullptr || *keep == '\0') return;
  const std::filesystem::path target = std::filesystem::path(keep) / ("season " + std::to_string(season));
  std::error_code error;
  std::filesystem::create_directories(target, error);
  // Files left by an earlier run are overwritten, but those with no counterpart in this season's
  // folder stay. The error code form does not throw, so a failed copy costs a line on stderr and
  // the run goes on.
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
  // Taken before any play, since every season is restored from it.
  const fb::test::FolderSnapshot before = fb::test::SnapshotFolder(demo.Folder());
  std::vector<SeasonSums> seasons;
  std::map<std::string, PlayerSums> players;
  RushingCheck rushing;
  DefenceSeen seen;
  std::vector<std::vector<WeightedPair>> weighted;
  for (auto _ : state) {
    for (int season = 1; season <= kCalibrationSeasons; ++season) {
      state.PauseTiming();
      // Restoring comes before opening, and opening before marking, so that each season is marked
      // on the untouched league and not on the results of the last one.
      fb::test::RestoreFolder(demo.Folder(), before);
      demo.Open();
      const int marked = demo.MarkWholeSeason();
      state.ResumeTiming();
      // The runner gets an owner of the bench's so that its tallies can be read.
      fb::SeedRandom(static_cast<std::uint64_t>(season) * 7919);
      fb::GameEnvironmentOwner owner(demo.program, demo.season, demo.prompt);
      fb::AutoplayRunner runner(owner, demo.program, demo.season, demo.prompt, nullptr, true);
      const fb::AutoplayRunner::HeadlessRun run = runner.RunHeadless();
      // Fewer games than were marked, or another kind of ending, would distort the rates, so the
      // benchmark stops here before any table is printed.
      if (run.played != marked || run.last != fb::AutoplayStart::RunEnded) {
        state.SkipWithError("a season did not play through");
        return;
      }
      state.PauseTiming();
      seasons.push_back(SumSeason(demo.Folder()));
      AddPlayers(demo.Folder(), players, rushing);
      // The owner lives for one season only, so its tallies must be added before this pass ends.
      seen.Add(owner.Tallies().pass);
      weighted.push_back(WeightedPairs(fb::LeagueStatCheck(demo.program, demo.season, owner.Counters(), demo.prompt)));
      KeepFolder(demo.Folder(), season);
      state.ResumeTiming();
    }
  }
  // Any message left in the season's prompt marks the run as failed with the first one's text,
  // though the tables are still printed.
  if (!demo.prompt.History().empty()) state.SkipWithError(demo.prompt.History().front().text.c_str());

  std::printf("\n%-22s %8s %8s %8s\n", "rate", "mean", "spread", "2017");
  for (const Rate& rate : Rates()) {
    double sum = 0, squares = 0;
    // Averages the seasons' rates instead of pooling their counts, so each season weighs the same
    // and the spread shows how far one season strays.
    for (const SeasonSums& s : seasons) sum += rate.of(s);
    const double n = static_cast<double>(seasons.size());
    const double mean = Ratio(sum, n);
    for (const SeasonSums& s : seasons) squares += (rate.of(s) - mean) * (rate.of(s) - mean);
    const double spread = n > 1 ? std::sqrt(squares / (n - 1)) : 0;
    const double era = rate.era(demo.program.eraTables);
    // NaN marks a row without an era figure, and its last column is left blank.
    if (std::isnan(era))
      std::printf("%-22s %8.2f %8.2f\n", rate.name, mean, spread);
    else
      std::printf("%-22s %8.2f %8.2f %8.2f\n", rate.name, mean, spread, era);
  }
  seen.Print();
  PrintWeightedPairs(weighted);
  PrintPlayers(players);
  std::printf(
      "\nrushing yards: %d of %d team seasons and %d of %d box score sides (%d unread) differ from their "
      "players' sum%s%s\n",
      rushing.teamMismatches, rushing.teams, rushing.boxMismatches, rushing.boxSides, rushing.unreadBoxes,
      rushing.firstMismatch.empty() ? "" : "; first: ", rushing.firstMismatch.c_str());
  std::fflush(stdout);
}
// One iteration already plays all the seasons. Left to choose, the library could run more, and
// those would add the same seeds to the sums again.
BENCHMARK(DemoSeasonRates)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
