// Whole games between two computer coaches on a generated league, through
// the real play box, snap driver and run and pass formulas, with stand-ins
// for the clock, the kicks, the credits and the coach's calls.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/FormulaInputs.h"
#include "engine/Game.h"
#include "engine/PlayBox.h"
#include "engine/QuickGameStart.h"
#include "engine/ScrimmageResolution.h"
#include "store/RandomDraw.h"
#include "support/PreparedLeague.h"
#include "support/StandInPhases.h"

namespace fb {
namespace {

// The league the games are played in; one serves a whole test.
struct GameLeague {
  GameLeague() {
    league.rules.AudiblesPerHalf = 2;
    league.rules.ChallengesPerGame = 2;
    league.environment.program->setup.record.DisplaySpeed = "INSTANT";
  }
  test::PreparedLeague league;
};

struct WholeGame {
  explicit WholeGame(GameLeague& shared, int visitor = 1, int home = 2) : league(shared.league) {
    loaded = league.Load(*game, visitor, home);
    game->situation.CoachControl = {' ', 'C', 'C', ' ', ' '};
  }

  // The stand-ins book into this game's ledger.
  PlayBoxStop Play(std::uint64_t seed) {
    league.environment.standInSnap.ledger = &ledger;
    test::FillStandInGamePhases(league.environment.phases, ledger);
    SeedRandom(seed);
    GameEnvironment& env = league.Env();
    league.environment.standInSnap.statsEnvironment = &env;
    StartQuickAutoplayGame(*game, env, nullptr);
    GameFlow flow(*game, env);
    return SetPlaybox(flow);
  }

  // Every drive-grid row and per-play trace of the game, as one text.
  std::string PlayLogText() const {
    std::string text;
    for (int row = 1; row <= game->situation.DriveGridRowCount; ++row) {
      text += game->log.DriveGridRows[row].Text();
      text += '\n';
    }
    for (int play = 1; play <= game->situation.PlayIndex; ++play) {
      const auto p = static_cast<std::size_t>(play);
      text +=
          std::to_string(game->log.PlayKindTrace[p]) + "/" + std::to_string(game->log.PlayOffenseSideTrace[p]) + ";";
    }
    return text + "\n" + std::to_string(game->situation.Score[1]) + "-" + std::to_string(game->situation.Score[2]);
  }

  test::PreparedLeague& league;
  test::GameLedger ledger;
  std::unique_ptr<Game> game = std::make_unique<Game>();
  bool loaded = false;
};

TEST(WholeGame, FiftySeededGamesRunFromTheKickoffToTheEnd) {
  GameLeague league;
  // The formulas' inputs of real snaps are filled whole.
  int checkedSnaps = 0;
  const GameEnvironment& env = league.league.environment.Env();
  league.league.environment.standInSnap.onTackle = [&](Game& game) {
    if (checkedSnaps++ % 25 != 0) return;
    EXPECT_EQ(UnfilledRunInputs(game, env), std::vector<std::string>{});
    EXPECT_EQ(UnfilledPassInputs(game, env), std::vector<std::string>{});
  };
  for (std::uint64_t seed = 1; seed <= 50; ++seed) {
    WholeGame g(league, 1 + static_cast<int>(seed % 4), 1 + static_cast<int>((seed + 1) % 4));
    ASSERT_TRUE(g.loaded);
    PlayBoxStop stop{};
    ASSERT_NO_THROW(stop = g.Play(seed)) << seed;
    const Game& game = *g.game;
    EXPECT_EQ(stop, PlayBoxStop::GameDone) << seed;
    EXPECT_EQ(game.situation.PlayBoxState, PlayBoxCode::GameDone) << seed;
    EXPECT_EQ(g.ledger.finishedGames, 1) << seed;
    EXPECT_GE(game.situation.Quarter, 4) << seed;

    // Every snap opened its row and left its traces.
    EXPECT_GT(g.ledger.snaps, 80) << seed;
    EXPECT_EQ(game.situation.PlayIndex, g.ledger.snaps) << seed;
    EXPECT_EQ(game.situation.DriveGridRowCount, g.ledger.snaps + 1) << seed;
    for (int play = 1; play <= game.situation.PlayIndex; ++play) {
      const int kind = game.log.PlayKindTrace[play];
      EXPECT_TRUE(kind == kPlayKindRun || kind == kPlayKindPass) << seed << " play " << play;
    }
    EXPECT_GT(g.ledger.runs, 10) << seed;
    EXPECT_GT(g.ledger.passes, 10) << seed;

    EXPECT_EQ(game.situation.Score[1], g.ledger.PointsOf(1)) << seed;
    EXPECT_EQ(game.situation.Score[2], g.ledger.PointsOf(2)) << seed;
    EXPECT_TRUE(g.ledger.offField.empty()) << seed << ": " << g.ledger.offField.front();

    // The booking: each side's tallies are its players' game lines summed.
    for (int side = 1; side <= 2; ++side) {
      int rushes = 0;
      int passes = 0;
      int completions = 0;
      for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
        const PlayerStatLine& line = game.Side(side).gameStats[slot];
        rushes += line.rushingAttempts;
        passes += line.passAttempts;
        completions += line.completions;
      }
      EXPECT_EQ(game.tables.TeamRushAttempts[side], rushes) << seed << " side " << side;
      EXPECT_EQ(game.tables.TeamPassAttempts[side], passes) << seed << " side " << side;
      EXPECT_EQ(game.tables.TeamCompletions[side], completions) << seed << " side " << side;
    }
    EXPECT_GT(game.tables.TeamRushAttempts[1] + game.tables.TeamRushAttempts[2], 0) << seed;
  }
}

TEST(WholeGame, TheSameSeedPlaysTheSameGameAndPreviewsChangeNothing) {
  GameLeague league;
  WholeGame first(league);
  WholeGame second(league);
  WholeGame previewed(league);
  ASSERT_TRUE(first.loaded && second.loaded && previewed.loaded);
  // Between every two snaps the coach looks at what a run and a pass would
  // do against the defence as it stands and against a plain one.
  int previews = 0;
  ASSERT_EQ(first.Play(77), PlayBoxStop::GameDone);
  ASSERT_EQ(second.Play(77), PlayBoxStop::GameDone);
  const GameEnvironment& env = league.league.environment.Env();
  league.league.environment.standInComputer.beforeCall = [&](Game& game) {
    PreviewRun(game, env);
    PreviewRun(game, env, true);
    PreviewPass(game, env, "SHORT", true);
    ++previews;
  };
  ASSERT_EQ(previewed.Play(77), PlayBoxStop::GameDone);
  league.league.environment.standInComputer.beforeCall = nullptr;
  EXPECT_GT(previews, 50);
  EXPECT_EQ(first.PlayLogText(), second.PlayLogText());
  EXPECT_EQ(first.PlayLogText(), previewed.PlayLogText());

  WholeGame other(league);
  ASSERT_EQ(other.Play(78), PlayBoxStop::GameDone);
  EXPECT_NE(first.PlayLogText(), other.PlayLogText()) << "the seed decides the game";
}

TEST(WholeGame, AGameOfFourHundredPlaysKeepsEveryPlay) {
  GameLeague league;
  WholeGame g(league);
  ASSERT_TRUE(g.loaded);
  g.league.environment.standInSnap.fixedPlaySeconds = 9;  // four quarters of 100 snaps
  ASSERT_EQ(g.Play(5), PlayBoxStop::GameDone);
  const Game& game = *g.game;
  EXPECT_GE(game.situation.PlayIndex, 400);
  EXPECT_EQ(game.situation.DriveGridRowCount, g.ledger.snaps + 1);
  EXPECT_EQ(game.situation.FilmPlayCount, kMaxFilmPlays) << "the film keeps its last record for the later plays";
  const int last = game.situation.PlayIndex;
  EXPECT_NE(game.log.PlayKindTrace[last], kPlayKindNone);
  EXPECT_EQ(game.situation.Score[1] + game.situation.Score[2], g.ledger.PointsOf(1) + g.ledger.PointsOf(2));
}

}  // namespace
}  // namespace fb
