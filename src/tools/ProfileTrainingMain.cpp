// fb_profile_training: the run whose profile the optimised build is compiled
// by (see the top CMakeLists.txt). It does what a user's program spends its
// time on: the demo league's regular season autoplayed headless, as the
// Scheduled Games window plays it, with every team load, computer call,
// narration line and end-of-game save, a week's games side by side.
//   fb_profile_training <scratch folder> [<listing file>]
// The folder is made afresh and removed at the end. With a listing file, the
// name, size and a hash of every file the season left are written there
// first: the build's layout of the core (cmake/LayOutCore.cmake) plays the
// season under the library before and after the layout and keeps the layout
// only when the two listings agree.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "office/DemoLeague.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "season/AutoplayRunner.h"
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

namespace {

namespace fs = std::filesystem;

// Every message shown goes to the build log; a question is answered No,
// which never changes or drops anything.
void TellMessages(const fb::ScriptedPrompt& prompt) {
  for (const fb::ScriptedPrompt::Shown& shown : prompt.History())
    std::fprintf(stderr, "%s: %s\n", shown.title.c_str(), shown.text.c_str());
}

// FNV-1a: a changed byte anywhere shows; no one forges these files.
std::uint64_t HashOf(const std::string& bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

bool WriteListing(const fs::path& root, const fs::path& listing) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::ofstream out(listing, std::ios::binary | std::ios::trunc);
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    out << fs::relative(file, root).generic_string() << ' ' << bytes.size() << ' ' << std::hex << HashOf(bytes)
        << std::dec << '\n';
  }
  out.close();
  return !out.fail();
}

int Train(const fs::path& root, fb::ScriptedPrompt& prompt) {
  const auto made = fb::MakeTestLeague(root, fb::kDemoTeamCount, fb::kDemoLeagueSeed);
  if (!made) {
    std::fprintf(stderr, "fb_profile_training: the demo league could not be made\n");
    return 1;
  }

  auto program = std::make_unique<fb::ProgramState>();
  program->folders = fb::DataFoldersAt(root);
  program->setup.ProgramFolder = program->folders.program;
  program->setup.LeagueFolder = made->folder;
  program->setup.record.DisplaySpeed = "INSTANT";
  fb::LoadLeagueEraTable(program->folders.program, program->eraTables);
  program->eraTablesBuilt = true;
  fb::LoadParks(program->folders.program, program->parks);
  fb::LoadPbpPhraseFile(program->folders.program, fb::kDefaultPhraseFileName, program->phrases, prompt);

  auto league = std::make_unique<fb::League>();
  fb::LoadLeagueTeamList(made->folder, league->teams, prompt, {});
  fb::LoadRules(*program, *league, prompt);
  if (!fb::LoadSchedule(made->folder, league->teams.TeamCities, league->schedule, prompt)) return 1;
  fb::LoadLeagueRecords(made->folder, league->records, prompt);

  int marked = 0;
  for (fb::ScheduleGame& game : league->schedule.ScheduleGames) {
    if (game.GameStatus != fb::kGameUnplayed) continue;
    game.GameStatus = fb::kGamePlayNext;
    game.VisitorCoach = "C";
    game.HomeCoach = "C";
    ++marked;
  }

  fb::SeedRandom(1);
  fb::AutoplayRunner runner(*program, *league, prompt, nullptr, true);
  const fb::AutoplayRunner::HeadlessRun run = runner.RunHeadless();
  if (run.last != fb::AutoplayStart::RunEnded || run.played != marked) {
    std::fprintf(stderr, "fb_profile_training: the season stopped after %d of %d games\n", run.played, marked);
    return 1;
  }
  std::printf("fb_profile_training: %d games played\n", run.played);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: %s <scratch folder> [<listing file>]\n", argv[0]);
    return 2;
  }
  const fs::path root = fs::absolute(argv[1]);
  fb::ScriptedPrompt prompt(fb::PromptAnswer::No);
  try {
    fs::remove_all(root);
    fs::create_directories(root);
    int status = Train(root, prompt);
    TellMessages(prompt);
    if (status == 0 && argc == 3 && !WriteListing(root, argv[2])) {
      std::fprintf(stderr, "fb_profile_training: the listing %s could not be written\n", argv[2]);
      status = 1;
    }
    fs::remove_all(root);
    return status;
  } catch (const std::exception& e) {
    TellMessages(prompt);
    std::fprintf(stderr, "fb_profile_training: %s\n", e.what());
    return 1;
  }
}
