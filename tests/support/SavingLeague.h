#pragma once
// A ten-team demo league whose games end with the real end-of-game saves,
// for the tests and the benchmark of the end of a game; and snapshots of a
// season folder to compare and put back.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/PlayBox.h"
#include "engine/QuickGameStart.h"
#include "platform/FolderSession.h"
#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "postgame/FinishGame.h"
#include "store/RandomDraw.h"
#include "store/ScheduleFile.h"
#include "support/RealLeague.h"

namespace fb::test {

using FolderSnapshot = std::map<std::string, std::vector<std::uint8_t>>;

// Every file of the folder but a journal.
inline FolderSnapshot SnapshotFolder(const std::filesystem::path& folder) {
  constexpr std::uintmax_t kLargestFile = 64u << 20;
  FolderSnapshot files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    if (name == kJournalFileName) continue;
    if (auto bytes = ReadWholeFile(entry.path(), kLargestFile)) files[name] = std::move(*bytes);
  }
  return files;
}

// Puts the folder back as the snapshot holds it. A file that already holds
// its bytes is left alone: rewriting it would leave the disk work that the
// next save's sync then pays for. A file that changed is written back over
// itself, as the saves write: replaced by a new file, each would free an
// inode, and a file system without a journal passes over the inodes freed
// in the last half minute at every file the next save creates.
inline void RestoreFolder(const std::filesystem::path& folder, const FolderSnapshot& files) {
  const FolderSnapshot now = SnapshotFolder(folder);
  for (const auto& [name, bytes] : now)
    if (!files.contains(name)) std::filesystem::remove(folder / name);
  std::filesystem::remove(folder / std::string(kJournalFileName));
  for (const auto& [name, bytes] : files) {
    const auto found = now.find(name);
    if (found == now.end() || found->second != bytes) {
      const std::filesystem::path path = folder / name;
      ResizeFile(path, bytes.size());
      WriteAtCuttingBack(path, 0, bytes);
    }
  }
}

struct SavingLeague {
  SavingLeague() {
    TestEnvironment& e = real.league.environment;
    e.phases.FinishGame = &FinishGame;
    e.program->setup.LeagueFolder = Folder();
    // The data root's folders, where the all-time record book lives: left
    // empty, a league whose rules keep that book would write it into the
    // working folder.
    e.program->folders = DataFoldersAt(real.league.league.Root());
    e.Env().prompt = &prompt;
    LoadSchedule(Folder(), real.league.teams->TeamCities, e.league->schedule, prompt);
    SetGameDateSourceForTests([] {
      return std::chrono::year_month_day{std::chrono::year{2017}, std::chrono::month{9}, std::chrono::day{10}};
    });
  }
  ~SavingLeague() { SetGameDateSourceForTests(nullptr); }
  SavingLeague(const SavingLeague&) = delete;
  SavingLeague& operator=(const SavingLeague&) = delete;

  const std::filesystem::path& Folder() { return real.league.league.Folder(); }
  const ScheduleGame& Scheduled(int index) {
    return real.league.environment.league->schedule.ScheduleGames.at(static_cast<std::size_t>(index - 1));
  }

  // Loads scheduled game `index` (1-based) and starts it as the autoplay
  // does, both coaches the computer at the instant speed; null when a team
  // did not load.
  std::unique_ptr<Game> Start(int index, GameTypeCode type = GameTypeCode::League) {
    auto game = std::make_unique<Game>();
    const ScheduleGame& scheduled = Scheduled(index);
    if (!real.league.Load(*game, scheduled.VisitorTeam, scheduled.HomeTeam)) return nullptr;
    game->situation.CoachControl = {' ', 'C', 'C', ' ', ' '};
    real.league.environment.program->setup.record.DisplaySpeed = "INSTANT";
    SeedRandom(static_cast<std::uint64_t>(index) + 40);
    StartQuickAutoplayGame(*game, real.league.Env(), nullptr);
    game->situation.GameType = type;
    if (type == GameTypeCode::League) {
      game->tables.ScheduleGameFlag = "Y";
      game->tables.CurrentGameIndex = index;
    }
    return game;
  }

  // Plays scheduled game `index` to its end, saves included; null when it
  // did not load or did not finish.
  std::unique_ptr<Game> Play(int index, GameTypeCode type = GameTypeCode::League) {
    std::unique_ptr<Game> game = Start(index, type);
    if (game == nullptr) return nullptr;
    GameFlow flow(*game, real.league.Env());
    if (SetPlaybox(flow) != PlayBoxStop::GameDone) return nullptr;
    return game;
  }

  RealLeague real{nullptr, true};
  ScriptedPrompt prompt;
};

}  // namespace fb::test
