/*
 * Plays whole games twice from the same seed, once without a host and once with a host that draws
 * the screen at each update, and compares the results. Display does the drawing: it builds the
 * field scenes, cards, grids and info boxes from a const Game under a script of random numbers, so
 * that a draw taken by display code shows up. Its counters are checked at the end, because the
 * comparison would prove nothing if little had been drawn.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/Game.h"
#include "gamescreen/FieldScene.h"
#include "gamescreen/InfoPanels.h"
#include "gamescreen/LineupGrids.h"
#include "gamescreen/PlayerCard.h"
#include "gamescreen/Scoreboard.h"
#include "store/RandomDraw.h"
#include "support/RealLeague.h"
#include "support/WatchingHost.h"

namespace fb {
namespace {

// Everything the screen draws between plays, in both views, with the card
// on every marker; a script of draws around it shows it takes none.
struct Display {
  // The three counters run on across both seeds and are judged once, after the games.
  int updates = 0;
  int scenes = 0;
  int scoreboardsChecked = 0;
  bool drewAll = true;
  // The lambda runs at once to build rules that differ from the defaults in two switches, so the
  // usage grid is built with both penalties on.
  LeagueRulesRecord usageRules = [] {
    LeagueRulesRecord r;
    r.SeasonUsagePenalties = 1;
    r.GameUsagePenalties = 1;
    return r;
  }();
  EraTables era;

  void Draw(const Game& game) {
    ++updates;
    const std::array<double, 3> draws{0.25, 0.5, 0.75};
    // The script stays in force until Draw returns, so it covers the scenes, the panels and the
    // scoreboard alike.
    ScopedRandomScript script(draws);
    for (const bool vertical : {false, true}) {
      FieldSceneSettings set;
      set.vertical = vertical;
      set.formWidth = 19200;
      set.formHeight = 11400;
      set.field = vertical ? TwipRect{50, 1000, 9500, 10400} : TwipRect{1900, 1000, 15360, 5200};
      const FieldScene scene = BuildFieldScene(game, set);
      if (scene.drawn) ++scenes;
    }
    // Negative markers are the defence and positive ones the offence. The range also passes
    // through 0, which is no marker at all, so the card must cope with that too.
    for (const int set : {0, 1, 2})
      for (int marker = -11; marker <= 11; ++marker) BuildPlayerCard(game, marker, set);
    BuildLineupGrids(game, true);
    for (const InfoBoxMode mode : {InfoBoxMode::LastPlay, InfoBoxMode::RecentPlays, InfoBoxMode::Box})
      InfoBoxLines(game, mode);
    BuildSituationTendencies(game);
    for (const int side : {1, 2}) {
      BuildPlayerStatsPanel(game, side);
      BuildOutGrid(game, side, true);
      BuildSeasonComparison(game, side, true);
      BuildUsageGrid(game, side, UsageRules{usageRules, era});
    }
    const ScoreboardModel board = BuildScoreboard(game, ScoreboardSettings{});
    const GameSituation& s = game.situation;
    // Until a side has the ball there is no comparison to make, and the counter leaves such
    // updates out.
    if (s.OffenseSide >= 1 && s.OffenseSide <= 2) {
      ++scoreboardsChecked;
      EXPECT_EQ(board.scores[1], std::to_string(s.Score[1]));
      EXPECT_EQ(board.scores[2], std::to_string(s.Score[2]));
      EXPECT_EQ(board.clock, ScoreboardClockText(s.ClockSeconds));
      EXPECT_EQ(board.quarter, std::to_string(s.Quarter));
      // A box state without a text of its own is compared as "OFFENSE".
      EXPECT_EQ(board.downDistance,
                DownDistanceText(s.Down, s.YardsToGo, s.BallSpot, PlayBoxCodeText(s.PlayBoxState).empty()
                                                                       ? "OFFENSE"
                                                                       : PlayBoxCodeText(s.PlayBoxState)));
    }
    // All three numbers must still be waiting. The flag is only ever cleared, so one offending
    // update among hundreds still fails the final check.
    if (script.Remaining() != draws.size()) drewAll = false;
  }
};

TEST(FieldDisplayWatch, DrawingEveryUpdateInBothViewsNeverChangesTheGame) {
  test::RealLeague instant;
  test::StandInComputer coach;
  test::WatchingHost host(coach);
  Display display;
  // The callback holds a reference to display, which therefore has to outlive the games played
  // through the host.
  host.display = [&display](const Game& game, ScreenUpdate) { display.Draw(game); };
  test::RealLeague watched(&host);
  for (const std::uint64_t seed : {7, 31}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const test::PlayedGame a = test::Play(instant, 2, 6, seed);
    // An unfinished game would make the comparisons below meaningless, so the test stops here.
    ASSERT_EQ(a.stop, PlayBoxStop::GameDone);
    const test::PlayedGame b = test::Play(watched, 2, 6, seed, true);
    ASSERT_EQ(b.stop, PlayBoxStop::GameDone);
    // Both games start from the same seed, so a number taken or a field changed by the drawing
    // could send the second one down another path. The log would show where they part.
    EXPECT_EQ(a.playLog, b.playLog);
    EXPECT_EQ(a.visitorScore, b.visitorScore);
    EXPECT_EQ(a.homeScore, b.homeScore);
    EXPECT_EQ(a.boxScore, b.boxScore) << "statistics and possession times";
  }
  EXPECT_GT(display.updates, 200);
  EXPECT_GT(display.scenes, 200) << "the field was drawn, not skipped";
  EXPECT_GT(display.scoreboardsChecked, 200);
  EXPECT_TRUE(display.drewAll) << "the display took none of the game's draws";
}

}  // namespace
}  // namespace fb
