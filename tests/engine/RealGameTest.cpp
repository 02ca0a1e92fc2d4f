// Whole games between two computer coaches with the engine's own snap
// phases, kicks, try and toss, told by the game's narration, through the real
// play box: only the coach's calls and the end-of-game sequence are doubles,
// as their layers come later.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/PlayBox.h"
#include "engine/PlayLog.h"
#include "engine/QuickGameStart.h"
#include "postgame/GameBoxRecords.h"
#include "store/RandomDraw.h"
#include "support/RealLeague.h"
#include "support/WatchingHost.h"

namespace fb {
namespace {

using test::kFullSeasonTeams;
using test::Play;
using test::PlayedGame;
using test::RealLeague;

// The running score a scoring line ends with, visitor first.
std::pair<int, int> RunningScore(const std::string& line) {
  const std::string last = line.substr(line.find_last_of(' ') + 1);
  const std::size_t dash = last.find('-');
  return {std::stoi(last.substr(0, dash)), std::stoi(last.substr(dash + 1))};
}

TEST(RealGame, TwentySeededGamesRunFromTheKickoffToTheEndAndScoreByTheirLines) {
  RealLeague league;
  int points = 0;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const int visitor = 1 + static_cast<int>(seed % kFullSeasonTeams);
    const int home = 1 + static_cast<int>((seed + 3) % kFullSeasonTeams);
    const int finishedBefore = league.finishedGames;
    const PlayedGame g = Play(league, visitor, home, seed);
    ASSERT_TRUE(g.loaded);
    EXPECT_EQ(g.stop, PlayBoxStop::GameDone);
    EXPECT_EQ(league.finishedGames, finishedBefore + 1) << "the end of the game ran once";

    // Every score is on a line of its own, with the running score after it:
    // the points of the lines add up to each team's score.
    std::pair<int, int> before{0, 0};
    for (const std::string& line : g.scoringLines) {
      const std::pair<int, int> after = RunningScore(line);
      const int visitorPoints = after.first - before.first;
      const int homePoints = after.second - before.second;
      EXPECT_TRUE((visitorPoints > 0) != (homePoints > 0) && visitorPoints >= 0 && homePoints >= 0) << line;
      for (const int p : {visitorPoints, homePoints})
        EXPECT_TRUE(p == 0 || p == 2 || p == 3 || p == 6 || p == 7 || p == 8) << line;
      before = after;
    }
    EXPECT_EQ(before, std::make_pair(g.visitorScore, g.homeScore));
    points += g.visitorScore + g.homeScore;
  }
  const double perTeam = points / 40.0;
  EXPECT_GE(perTeam, 5.0);
  EXPECT_LE(perTeam, 45.0);
}

// Each film play as a line of text, all but its narration lines: the
// words a play is told in depend on the display, what the film says of the
// play does not.
std::vector<std::string> FilmText(const PlayedGame& g) {
  std::vector<std::string> text;
  for (const FilmPlay& f : g.film) {
    std::ostringstream o;
    o << +f.quarter << ' ' << f.clockSeconds << ' ' << +f.visitorScore << '-' << +f.homeScore << ' ' << +f.down << '&'
      << +f.yardsToGo << '@' << +f.ballSpot << " kind " << +f.playKind << ' ' << +f.offenseFormation << '/'
      << +f.defenseFormation << " [" << f.offenseFormationCode << '|' << f.offenseCallText << '|' << f.defenseFront
      << '|' << f.defenseCallText << "] side " << +f.possessionSide;
    text.push_back(o.str());
  }
  return text;
}

// The display settings change the words only: a game watched, told short or
// on the chalkboard of a horizontal field plays as it does at instant speed,
// call for call, yard for yard, down to its box score and what its film
// says of every play.
TEST(RealGame, TheSameSeedsPlayTheSameGamesWhateverTheDisplay) {
  RealLeague instant;
  test::StandInComputer coach;
  test::WatchingHost host(coach);
  RealLeague watched(&host);
  ProgramSetupRecord& setup = watched.league.environment.program->setup.record;
  struct Display {
    const char* name;
    int shortPlayByPlay;
    int chalkboard;
    int orientation;
  };
  const Display displays[] = {{"watched", 0, 0, 1}, {"short play-by-play", 1, 0, 1}, {"chalkboard", 0, 1, 0}};
  for (const std::uint64_t seed : {99, 5, 17, 23, 42, 64}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const PlayedGame a = Play(instant, 3, 7, seed);
    ASSERT_TRUE(a.loaded);
    ASSERT_EQ(a.stop, PlayBoxStop::GameDone);
    for (const Display& d : displays) {
      SCOPED_TRACE(d.name);
      setup.ShortPlayByPlay = static_cast<std::uint8_t>(d.shortPlayByPlay);
      setup.ChalkboardOn = static_cast<std::uint8_t>(d.chalkboard);
      setup.FieldOrientation = static_cast<std::uint8_t>(d.orientation);
      const int updatesBefore = host.screenUpdates;
      const PlayedGame b = Play(watched, 3, 7, seed, true);
      ASSERT_EQ(b.stop, PlayBoxStop::GameDone);
      EXPECT_GT(host.screenUpdates - updatesBefore, 100) << "the game was watched";
      EXPECT_EQ(a.playLog, b.playLog);
      EXPECT_EQ(a.visitorScore, b.visitorScore);
      EXPECT_EQ(a.homeScore, b.homeScore);
      EXPECT_EQ(a.scoringLines, b.scoringLines);
      EXPECT_EQ(a.boxScore, b.boxScore);
      const std::vector<std::string> filmA = FilmText(a);
      const std::vector<std::string> filmB = FilmText(b);
      ASSERT_EQ(filmA.size(), filmB.size());
      for (std::size_t p = 0; p < filmA.size(); ++p) ASSERT_EQ(filmA[p], filmB[p]) << "film play " << p + 1;
    }
  }
  EXPECT_GT(host.penaltyNotices, 0) << "a watched game shows the fouls its computer coaches decide";
}

}  // namespace
}  // namespace fb
