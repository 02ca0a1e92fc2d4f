#pragma once
// The demo league's first scheduled games played under the instant host by
// two computer coaches, each game with its own fixed seed, and the means a
// team makes in a game: the figures a season of the league's era is
// measured by. A test checks them against the era's bands and a benchmark
// prints them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Game.h"
#include "engine/PlayBox.h"
#include "engine/QuickGameStart.h"
#include "office/DemoLeague.h"
#include "store/RandomDraw.h"
#include "store/ScheduleFile.h"
#include "support/RealLeague.h"

namespace fb::test {

// Sums over every team-game played.
struct TeamGameSums {
  int games = 0;
  int teamGames = 0;
  int unfinished = 0;
  // Games whose score is not the sum of their scoring lines.
  int scoreMismatches = 0;
  long points = 0;
  long rushes = 0;
  long rushYards = 0;
  long passes = 0;
  long completions = 0;
  long sacks = 0;
  long punts = 0;
  long fieldGoalsMade = 0;

  double PerTeamGame(long sum) const { return teamGames > 0 ? static_cast<double>(sum) / teamGames : 0; }
  double Points() const { return PerTeamGame(points); }
  double ScrimmagePlays() const { return PerTeamGame(rushes + passes + sacks); }
  double Rushes() const { return PerTeamGame(rushes); }
  double Passes() const { return PerTeamGame(passes); }
  double CompletionPercent() const { return passes > 0 ? 100.0 * static_cast<double>(completions) / passes : 0; }
  double YardsPerRush() const { return rushes > 0 ? static_cast<double>(rushYards) / rushes : 0; }
  double Punts() const { return PerTeamGame(punts); }
  double FieldGoalsMade() const { return PerTeamGame(fieldGoalsMade); }
};

// The points a scoring line's running score, visitor first, ends with.
inline std::optional<std::pair<int, int>> ScoreAtLineEnd(const std::string& line) {
  const std::size_t space = line.find_last_of(' ');
  const std::string last = line.substr(space == std::string::npos ? 0 : space + 1);
  const std::size_t dash = last.find('-');
  if (dash == std::string::npos || dash == 0 || dash + 1 >= last.size()) return std::nullopt;
  try {
    return std::make_pair(std::stoi(last.substr(0, dash)), std::stoi(last.substr(dash + 1)));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The demo league with its schedule and the real computer coach.
class CoachedDemoLeague {
 public:
  CoachedDemoLeague() : league_(nullptr, true, kDemoTeamCount, kDemoLeagueSeed) {
    LoadSchedule(league_.league.league.Folder(), league_.league.teams->TeamCities, schedule_, league_.league.prompt);
    league_.league.environment.program->setup.record.DisplaySpeed = "INSTANT";
  }

  int ScheduledGames() const { return schedule_.ScheduleGameCount(); }

  // Plays scheduled game `index` (from 0) with seed `index + 1` and adds its
  // two team-games to `sums`; false when its teams did not load.
  bool PlayScheduledGame(int index, TeamGameSums& sums) {
    const ScheduleGame& scheduled = schedule_.ScheduleGames.at(static_cast<std::size_t>(index));
    auto game = std::make_unique<Game>();
    if (!league_.league.Load(*game, scheduled.VisitorTeam, scheduled.HomeTeam)) return false;
    game->situation.CoachControl = {' ', 'C', 'C', ' ', ' '};
    SeedRandom(static_cast<std::uint64_t>(index) + 1);
    GameEnvironment& env = league_.league.Env();
    StartQuickAutoplayGame(*game, env, nullptr);
    GameFlow flow(*game, env);
    if (SetPlaybox(flow) != PlayBoxStop::GameDone) ++sums.unfinished;
    Add(*game, sums);
    return true;
  }

 private:
  static void Add(const Game& game, TeamGameSums& sums) {
    ++sums.games;
    std::pair<int, int> lined{0, 0};
    for (int line = 1; line < game.tables.ScoringSummaryCount; ++line)
      if (auto score = ScoreAtLineEnd(game.tables.ScoringSummaryLines.at(static_cast<std::size_t>(line))))
        lined = *score;
    if (lined != std::make_pair(game.situation.Score[1], game.situation.Score[2])) ++sums.scoreMismatches;
    const PerGameTables& t = game.tables;
    for (int side = 1; side <= 2; ++side) {
      ++sums.teamGames;
      sums.points += game.situation.Score[side];
      sums.rushes += t.TeamRushAttempts[side];
      sums.rushYards += t.TeamRushYards[side];
      sums.passes += t.TeamPassAttempts[side];
      sums.completions += t.TeamCompletions[side];
      sums.sacks += t.TeamSacksTaken[side];
      sums.punts += t.TeamPunts[side];
      sums.fieldGoalsMade += t.TeamFieldGoalsMade[side];
    }
  }

  RealLeague league_;
  Schedule schedule_;
};

}  // namespace fb::test
