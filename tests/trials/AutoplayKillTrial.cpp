// Kills an autoplayed season of the demo league at random moments and checks
// the season folder after every kill, as the next opening of the program
// finds it: every file readable, whole games only (a game is in SCORES, the
// schedule and its box score, or in none of them), every team's record equal
// to its results in SCORES, standings for every team, and no injury line of a
// game that was never booked or booked twice. It runs for minutes, so it is
// run by hand, never by CTest:
//
//   fb_kill_trial [KILLS] [SEED] [LONGEST_DELAY_MS]
//
// Each kill comes a random time up to LONGEST_DELAY_MS (400 by default;
// more for a slow build, so that games finish between kills) after the
// start of a child process that opens the league as the program does,
// marks every unplayed game and autoplays them. When a season is played out
// the league is put back as it was generated and the trials go on. The last
// line gives the figures; the exit status is 0 when every check held.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/Game.h"
#include "engine/injuries/InjuryHistory.h"
#include "platform/FolderLock.h"
#include "platform/FolderSession.h"
#include "platform/OneBased.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "postgame/BoxScoreFile.h"
#include "postgame/GameResults.h"
#include "season/Standings.h"
#include "store/TeamFiles.h"
#include "store/TeamRecords.h"
#include "support/DemoSeason.h"
#include "team/TeamLoad.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kLargestFile = std::uintmax_t{64} << 20;

struct Figures {
  int kills = 0;
  int seasonsFinished = 0;
  int journalsFound = 0;  // kills that left a finished or torn journal
  int gamesBooked = 0;    // games on disk, summed over the checks
  int injuryLines = 0;    // history lines, summed over the checks
  int failures = 0;
};

void Complain(Figures& figures, int trial, const std::string& what) {
  ++figures.failures;
  std::fprintf(stderr, "trial %d: %s\n", trial, what.c_str());
}

std::vector<GameResultRecord> ReadResults(const fs::path& folder, bool& whole) {
  std::vector<GameResultRecord> records;
  const auto bytes = ReadWholeFile(folder / std::string(kGameResultsFileName), kLargestFile);
  whole = true;
  if (!bytes) return records;
  whole = bytes->size() % GameResultRecord::kLength == 0;
  for (std::size_t at = 0; at + GameResultRecord::kLength <= bytes->size(); at += GameResultRecord::kLength)
    records.push_back(
        DecodeRecord<GameResultRecord>(std::span(bytes->data() + at, std::size_t{GameResultRecord::kLength})));
  return records;
}

std::vector<std::string> InjuryLines(const fs::path& folder) {
  std::vector<std::string> lines;
  const auto bytes = ReadWholeFile(folder / std::string(kInjuryHistoryFileName), kLargestFile);
  if (!bytes) return lines;
  const std::string text(bytes->begin(), bytes->end());
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      lines.push_back("unended: " + text.substr(at));
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

void Check(test::DemoSeason& demo, int trial, Figures& figures) {
  const fs::path& folder = demo.Folder();
  if (fs::exists(folder / std::string(kJournalFileName))) ++figures.journalsFound;
  try {
    FolderSession opened(folder);
  } catch (const FileError& e) {
    return Complain(figures, trial, std::string("the folder does not open: ") + e.what());
  }
  ScriptedPrompt prompt;
  League season;
  LoadLeagueTeamList(folder, season.teams, prompt, {});
  Schedule sked;
  if (!LoadSchedule(folder, season.teams.TeamCities, sked, prompt)) Complain(figures, trial, "SKED does not load");

  bool whole = true;
  const std::vector<GameResultRecord> results = ReadResults(folder, whole);
  if (!whole) Complain(figures, trial, "SCORES holds part of a record");
  std::map<int, int> resultsByGame;
  OneBased<int, kTeamSlotCount> won{}, lost{}, tied{}, played{};
  for (const GameResultRecord& r : results) {
    ++resultsByGame[r.GameNumber];
    if (r.TeamNumber < 1 || r.TeamNumber > kTeamSlotCount) {
      Complain(figures, trial, "a result of no team");
      continue;
    }
    ++played[r.TeamNumber];
    if (r.Points > r.OpponentPoints) ++won[r.TeamNumber];
    if (r.Points < r.OpponentPoints) ++lost[r.TeamNumber];
    if (r.Points == r.OpponentPoints) ++tied[r.TeamNumber];
  }
  const int games = static_cast<int>(resultsByGame.size());
  figures.gamesBooked += games;
  int number = 0;
  for (const auto& [game, count] : resultsByGame) {
    if (game != ++number || count != 2)
      Complain(figures, trial, "SCORES: game " + std::to_string(game) + " has " + std::to_string(count) + " results");
  }

  int markedPlayed = 0;
  for (const ScheduleGame& game : sked.ScheduleGames) {
    if (game.GameStatus != kGamePlayed) continue;
    ++markedPlayed;
    auto box = std::make_unique<Game>();
    if (!ReadBoxScoreFile(folder, BoxScoreFileName(game.BoxNumber), *box, prompt))
      Complain(figures, trial, "box score " + std::to_string(game.BoxNumber) + " does not read");
  }
  if (markedPlayed != games)
    Complain(figures, trial,
             std::to_string(markedPlayed) + " games played in SKED, " + std::to_string(games) + " in SCORES");
  if (fs::exists(folder / BoxScoreFileName(games + 1))) Complain(figures, trial, "a box score of a game never booked");

  std::map<std::string, int> teamOfCity;
  for (int team = 1; team <= kDemoTeamCount; ++team) {
    const TeamRecord record = ReadTeamRecord(folder, team);
    if (record.won != won[team] || record.lost != lost[team] || record.tied != tied[team])
      Complain(figures, trial,
               "team " + std::to_string(team) + " is " + std::to_string(record.won) + "-" +
                   std::to_string(record.lost) + "-" + std::to_string(record.tied) + ", SCORES say " +
                   std::to_string(won[team]) + "-" + std::to_string(lost[team]) + "-" + std::to_string(tied[team]));
    teamOfCity[std::string(TrimBlanks(record.city)).substr(0, 15)] = team;
    auto side = std::make_unique<PlaySide>();
    TeamLoadContext context{
        folder, demo.season.rules, season.teams.TeamCities, demo.program.parks, demo.program.eraTables, prompt};
    if (!LoadTeam(*side, team, context)) Complain(figures, trial, "team " + std::to_string(team) + " does not load");
  }
  try {
    const StandingsTable table = RankStandings(folder, season.teams.TeamCities, demo.season.rules.RulesYear);
    for (int team = 1; team <= kDemoTeamCount; ++team)
      if (table.DivisionPlace[team] < 1) Complain(figures, trial, "team " + std::to_string(team) + " has no place");
  } catch (const FileError& e) {
    Complain(figures, trial, std::string("no standings: ") + e.what());
  }

  // Injury lines: none twice, none of a team's game beyond those it played.
  const std::vector<std::string> lines = InjuryLines(folder);
  figures.injuryLines += static_cast<int>(lines.size());
  std::set<std::string> seen;
  for (const std::string& quoted : lines) {
    if (!seen.insert(quoted).second) Complain(figures, trial, "an injury line twice: " + quoted);
    const std::string line = quoted.size() >= 2 ? quoted.substr(1, quoted.size() - 2) : quoted;
    if (!IsInjuryHistoryLine(line.substr(0, std::min<std::size_t>(line.size(), 74)))) {
      Complain(figures, trial, "an injury line out of its layout: " + quoted);
      continue;
    }
    const int gameOfTeam = std::atoi(line.substr(5, 2).c_str());
    const auto city = teamOfCity.find(std::string(TrimBlanks(line.substr(17, 15))));
    if (city == teamOfCity.end()) continue;
    // A post-game injury comes after the game's roll-up: it carries the
    // number of the team's next game.
    const bool postGame = line.substr(8, 9).find("Post") != std::string::npos;
    if (gameOfTeam > played[city->second] + (postGame ? 1 : 0))
      Complain(figures, trial, "an injury line of a game never booked: " + quoted);
  }
  if (!prompt.History().empty()) Complain(figures, trial, "told: " + prompt.History().front().text);
}

void Snapshot(const fs::path& folder, const fs::path& copy) {
  fs::remove_all(copy);
  fs::copy(folder, copy, fs::copy_options::recursive);
}

void Restore(const fs::path& copy, const fs::path& folder) {
  fs::remove_all(folder);
  fs::copy(copy, folder, fs::copy_options::recursive);
}

// The child: the program opening the league and autoplaying what is left of
// its season. Exits 0 once the season is played out, also when the last kill
// landed after the season's last save and left nothing to play.
[[noreturn]] void PlaySeason(test::DemoSeason& demo, std::uint64_t seed) {
  const LeagueFolderLock lock(demo.Folder());
  if (lock.ReadOnly()) ::_exit(2);
  demo.Open();
  if (demo.MarkWholeSeason() == 0) ::_exit(0);
  const AutoplayRunner::HeadlessRun run = demo.Play(seed);
  ::_exit(run.last == AutoplayStart::RunEnded ? 0 : 3);
}

int Run(int kills, std::uint64_t seed, int longestDelayMs) {
  test::DemoSeason demo;
  const fs::path generated = demo.league.Root() / "generated";
  Snapshot(demo.Folder(), generated);
  std::mt19937_64 random(seed);
  // Most kills land inside a game's saves or between games; the longest
  // delay lets a few games finish between kills.
  std::uniform_int_distribution<int> delayMs(1, longestDelayMs);
  Figures figures;
  const auto started = std::chrono::steady_clock::now();
  for (int trial = 1; figures.kills < kills; ++trial) {
    const pid_t child = ::fork();
    if (child == 0) PlaySeason(demo, seed + static_cast<std::uint64_t>(trial));
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) {
      ++figures.kills;
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      ++figures.seasonsFinished;
    } else {
      Complain(figures, trial, "the autoplay stopped with status " + std::to_string(WEXITSTATUS(status)));
    }
    Check(demo, trial, figures);
    if (WIFEXITED(status)) Restore(generated, demo.Folder());
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf(
      "kills %d, seasons played out %d, kills that left a journal %d, games booked at the checks %d, injury lines "
      "at the checks %d, failed checks %d, %.0f s\n",
      figures.kills, figures.seasonsFinished, figures.journalsFound, figures.gamesBooked, figures.injuryLines,
      figures.failures, seconds);
  return figures.failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace fb

int main(int argc, char** argv) {
  const int kills = argc > 1 ? std::atoi(argv[1]) : 60;
  const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  const int longestDelayMs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 400;
  return fb::Run(kills, seed, longestDelayMs);
}
