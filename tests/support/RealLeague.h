#pragma once
// A ten-team demo league whose games run on the engine's own snap phases,
// kicks, try and toss, through the real play box, and every play is told by
// the game's narration over the built-in phrases: only the end-of-game
// sequence is a double, and the coach's calls too unless the league is made
// with the real computer coach. Whole-game tests and the game
// benchmark play in it.

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/PlayBox.h"
#include "engine/QuickGameStart.h"
#include "postgame/GameBoxRecords.h"
#include "store/RandomDraw.h"
#include "support/PreparedLeague.h"

namespace fb::test {

// A league of a whole season: the players of a shorter one keep the totals
// of a whole season, so they would carry and catch more a game than any
// player of the era.
inline constexpr int kFullSeasonTeams = 10;

// A ten-team demo league whose games run on the engine's routines.
struct RealLeague {
  // With `useComputerCoach` the computer's calls come from the real coach;
  // `teamCount` and `seed` make another league (the demo league itself).
  explicit RealLeague(GameHost* host = nullptr, bool useComputerCoach = false, int teamCount = kFullSeasonTeams,
                      std::uint64_t seed = 2017)
      : league(teamCount, seed) {
    if (useComputerCoach) league.environment.UseComputerCoach();
    league.rules.PenaltyFrequency = 10;
    league.rules.AudiblesPerHalf = 2;
    league.rules.ChallengesPerGame = 2;
    league.environment.snap = &league.environment.engineSnap;
    if (host != nullptr) league.environment.host = host;
    GamePhases& phases = league.environment.phases;
    phases.RunAudibleBox = [](GameFlow& f) { return f.phases.RunScrimmagePlay(f); };
    phases.FinishGame = [this](GameFlow&) { ++finishedGames; };
    league.environment.Env().postGame = &records;
    league.environment.Env().narration = &league.environment.gameNarration;
  }

  PreparedLeague league;
  GameBoxRecords records;
  int finishedGames = 0;
};

struct PlayedGame {
  bool loaded = false;
  PlayBoxStop stop{};
  int visitorScore = 0;
  int homeScore = 0;
  std::vector<std::string> scoringLines;
  std::string playLog;
  // The box score file's image of the finished game.
  std::vector<std::uint8_t> boxScore;
  // The game film's plays 1 to `FilmPlayCount`.
  std::vector<FilmPlay> film;
};

// Plays the teams' game from the coin toss to its end; a watched game is
// taken one decision at a time, as the screen's timer takes it.
inline PlayedGame Play(RealLeague& l, int visitor, int home, std::uint64_t seed, bool watched = false) {
  PlayedGame played;
  auto game = std::make_unique<Game>();
  played.loaded = l.league.Load(*game, visitor, home);
  if (!played.loaded) return played;
  game->situation.CoachControl = {' ', 'C', 'C', ' ', ' '};
  l.league.environment.program->setup.record.DisplaySpeed = watched ? "REGULAR" : "INSTANT";
  SeedRandom(seed);
  GameEnvironment& env = l.league.Env();
  StartQuickAutoplayGame(*game, env, nullptr);
  GameFlow flow(*game, env);
  played.stop = SetPlaybox(flow);
  for (int tick = 0; played.stop == PlayBoxStop::SpectatorTick && tick < 20000; ++tick) {
    game->modes.SpectatorStepDone = false;
    played.stop = SetPlaybox(flow);
  }
  played.visitorScore = game->situation.Score[1];
  played.homeScore = game->situation.Score[2];
  for (int line = 1; line < game->tables.ScoringSummaryCount; ++line)
    played.scoringLines.push_back(game->tables.ScoringSummaryLines.at(static_cast<std::size_t>(line)));
  std::ostringstream log;
  for (int row = 1; row <= game->situation.DriveGridRowCount; ++row) log << game->log.DriveGridRows[row].Text() << '\n';
  played.playLog = log.str();
  played.boxScore = l.records.BoxScoreImage(*game, env);
  for (int play = 1; play <= game->situation.FilmPlayCount; ++play) played.film.push_back(game->log.Film(play));
  return played;
}

}  // namespace fb::test
