// fb_league_check: the league statistics check without a window, for the
// people who tune the play formulas. It reads the data root's program
// folder as the program's start-up does and prints the report of one season
// folder; with --play it first autoplays the folder's unplayed games, so
// that the engine's counters cover that season.

#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "season/AutoplayRunner.h"
#include "season/GameEnvironmentOwner.h"
#include "store/EraTable.h"
#include "store/League.h"
#include "store/LeagueRules.h"
#include "store/ParksFile.h"
#include "store/PhraseFile.h"
#include "store/ProgramState.h"
#include "store/RandomDraw.h"
#include "store/RecordBook.h"
#include "store/ScheduleFile.h"
#include "store/TeamList.h"
#include "tools/LeagueStatCheck.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUsage = "usage: fb_league_check [--play <seed>] <season folder>\n";

// Messages go to the error stream; a question is answered No, which never
// changes or drops anything.
class ConsolePrompt final : public fb::Prompt {
 public:
  void Inform(std::string_view message, std::string_view title) override { Tell(message, title); }
  bool AskYesNo(std::string_view question, std::string_view title, fb::PromptKind) override {
    Tell(question, title);
    return false;
  }
  fb::PromptAnswer AskYesNoCancel(std::string_view question, std::string_view title) override {
    Tell(question, title);
    return fb::PromptAnswer::No;
  }

 private:
  static void Tell(std::string_view message, std::string_view title) { std::cerr << title << ": " << message << '\n'; }
};

bool ParseSeed(std::string_view text, std::uint64_t& seed) {
  if (text.empty() || text.size() > 19) return false;
  seed = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    seed = seed * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return true;
}

// Marks every unplayed game for the autoplay, both sides coached by the
// computer, as the scheduled games window does for a whole season.
int MarkUnplayedGames(fb::Schedule& schedule) {
  int marked = 0;
  for (fb::ScheduleGame& game : schedule.ScheduleGames) {
    if (game.GameStatus != fb::kGameUnplayed) continue;
    game.GameStatus = fb::kGamePlayNext;
    game.VisitorCoach = "C";
    game.HomeCoach = "C";
    ++marked;
  }
  return marked;
}

int Run(int argc, char** argv) {
  bool play = false;
  std::uint64_t seed = 0;
  fs::path folder;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    if (arg == "--play" && i + 1 < argc && ParseSeed(argv[i + 1], seed)) {
      play = true;
      ++i;
    } else if (folder.empty() && !arg.empty() && arg.front() != '-') {
      folder = fs::path(arg);
    } else {
      std::cerr << kUsage;
      return 2;
    }
  }
  std::error_code error;
  if (folder.empty() || !fs::is_directory(folder, error)) {
    std::cerr << kUsage;
    return 2;
  }

  ConsolePrompt prompt;
  auto program = std::make_unique<fb::ProgramState>();
  program->folders = fb::DataFoldersAt(fb::LocateDataRoot());
  // A data root the program never started in has no program folder yet:
  // the copies installed with the program stand in for it.
  const fs::path programFolder =
      fs::is_directory(program->folders.program, error) ? program->folders.program : fb::InstalledDataFolder();
  program->folders.program = programFolder;
  program->setup.ProgramFolder = programFolder;
  program->setup.LeagueFolder = fs::absolute(folder, error);
  program->setup.record.DisplaySpeed = "INSTANT";
  fb::LoadLeagueEraTable(programFolder, program->eraTables);
  program->eraTablesBuilt = true;
  fb::LoadParks(programFolder, program->parks);
  fb::LoadPbpPhraseFile(programFolder, fb::kDefaultPhraseFileName, program->phrases, prompt);

  auto league = std::make_unique<fb::League>();
  const fs::path& leagueFolder = program->setup.LeagueFolder;
  fb::LoadLeagueTeamList(leagueFolder, league->teams, prompt, {});
  fb::LoadRules(*program, *league, prompt);
  if (!fb::LoadSchedule(leagueFolder, league->teams.TeamCities, league->schedule, prompt)) return 1;
  fb::LoadLeagueRecords(leagueFolder, league->records, prompt);

  fb::GameEnvironmentOwner owner(*program, *league, prompt);
  if (play && MarkUnplayedGames(league->schedule) > 0) {
    fb::SeedRandom(seed);
    fb::AutoplayRunner runner(owner, *program, *league, prompt, nullptr, true);
    const fb::AutoplayRunner::HeadlessRun run = runner.RunHeadless();
    if (run.last != fb::AutoplayStart::RunEnded) {
      std::cerr << "The season stopped after " << run.played << " games.\n";
      return 1;
    }
  }

  const fb::Report report = fb::LeagueStatCheck(*program, *league, owner.Counters(), prompt);
  for (const std::string& line : report.lines) std::cout << line << '\n';
  std::cout.flush();
  return std::cout ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "fb_league_check: " << e.what() << '\n';
    return 1;
  }
}
