// Snaps through the real driver with every phase the engine has: the
// saved game a person's game keeps, the same snaps watched and in instant
// mode, and the figures of many snaps against the era they are played in.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/InstantHost.h"
#include "engine/PlayBox.h"
#include "engine/SnapDriver.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "postgame/GameBoxRecords.h"
#include "store/RandomDraw.h"
#include "support/IdleHost.h"
#include "support/PreparedLeague.h"
#include "support/ScriptedSnaps.h"
#include "support/TempFolder.h"
#include "support/WatchingHost.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

constexpr std::uint8_t kNormalPenaltyFrequency = 10;
// A league of a whole season: the players of a shorter one keep the totals
// of a whole season, so they would carry and catch more a game than any
// player of the era.
constexpr int kFullSeasonTeams = 10;

// The demo league's teams 1 and 2 at a first and ten, played with the
// engine's phases and the box score writer's records.
struct RealSnaps {
  explicit RealSnaps(GameHost* host = nullptr, int teamCount = 4) : league(teamCount) {
    // Flags at the league's own frequency, as the rules loader leaves it.
    league.rules.PenaltyFrequency = kNormalPenaltyFrequency;
    league.environment.snap = &league.environment.engineSnap;
    if (host != nullptr) league.environment.host = host;
    loaded = league.LoadFirstSnap(*game);
    Env().postGame = &records;
  }
  GameEnvironment& Env() { return league.environment.Env(); }

  // Runs snap `n` of the script and returns what it left: its log rows, the
  // down, distance and spot it set, and the score.
  std::string Snap(long n) {
    const int rowsBefore = game->situation.DriveGridRowCount;
    test::PlaceFirstAndTen(*game);
    test::ScriptSnapCalls(*game, Env().draws, n);
    GameFlow flow(*game, Env());
    RunScrimmagePlay(flow);
    const GameSituation& s = game->situation;
    std::ostringstream out;
    for (int row = rowsBefore + 1; row <= s.DriveGridRowCount; ++row) out << game->log.DriveGridRows[row].Text() << '|';
    out << s.OffenseSide << ' ' << s.Down << '&' << s.YardsToGo << '@' << s.BallSpot << ' ' << s.Score[1] << '-'
        << s.Score[2] << ' ' << PlayBoxCodeText(s.PlayBoxState);
    return out.str();
  }

  // The booking of both sides, team and players.
  std::string Statistics() const {
    std::ostringstream out;
    const PerGameTables& t = game->tables;
    for (int side = 1; side <= 2; ++side) {
      out << t.TeamRushAttempts[side] << ' ' << t.TeamRushYards[side] << ' ' << t.TeamPassAttempts[side] << ' '
          << t.TeamCompletions[side] << ' ' << t.TeamPassYards[side] << ' ' << t.TeamSacksTaken[side] << ' '
          << t.TeamInterceptionsThrown[side] << ' ' << t.TeamFumbles[side] << ' ' << t.PenaltiesBySide[side] << ' '
          << t.PenaltyYardsBySide[side] << ';';
      for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
        const PlayerStatLine& line = game->Side(side).gameStats[slot];
        out << line.rushingAttempts << ',' << line.passAttempts << ',' << line.completions << ' ';
      }
    }
    return out.str();
  }

  test::PreparedLeague league;
  GameBoxRecords records;
  std::unique_ptr<Game> game = std::make_unique<Game>();
  bool loaded = false;
};

constexpr std::size_t kSavedLength = 507500;

std::vector<std::uint8_t> Bytes(const fs::path& path) {
  return ReadWholeFile(path, 1 << 20).value_or(std::vector<std::uint8_t>{});
}

std::size_t FileCount(const fs::path& folder) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
  return count;
}

TEST(EngineSnapPhases, APersonsGameKeepsItsSavedGameAfterEverySnap) {
  test::TempFolder folder;
  test::IdleHost host;
  RealSnaps snaps(&host);
  ASSERT_TRUE(snaps.loaded);
  Game& game = *snaps.game;
  game.Side(1).team.city = "Visitors";
  game.Side(2).team.city = "Homers";
  for (int side = 1; side <= 2; ++side) game.SideTeamNumber[side] = game.Side(side).teamNumber;
  game.situation.CoachControl = {' ', 'H', 'C', ' ', ' '};
  snaps.league.environment.program->setup.LeagueFolder = folder.Path();
  SeedRandom(11);

  const fs::path saved = folder.Path() / "Visitors @ Homers.HAL";
  for (long n = 0; n < 6; ++n) {
    snaps.Snap(n);
    const std::vector<std::uint8_t> bytes = Bytes(saved);
    ASSERT_EQ(bytes.size(), kSavedLength) << "snap " << n;
    for (const auto& [side, slot] : std::vector<std::pair<int, int>>{{1, 1}, {1, 11}, {2, 1}, {2, 75}}) {
      const std::size_t at = 500000 + 50 * (75 * (side - 1) + slot - 1);
      EXPECT_EQ(bytes[at], 99) << side << "/" << slot;
      EXPECT_EQ(LoadDouble(&bytes[at + 11]), game.Side(side).fatigueMeter[slot]) << side << "/" << slot;
    }
  }
  EXPECT_TRUE(fs::exists(folder.Path() / "Resume Previous Play - Visitors @ Homers.HAL"));
}

TEST(EngineSnapPhases, InstantAndComputerOnlyGamesWriteNothing) {
  for (const bool instant : {true, false}) {
    SCOPED_TRACE(instant ? "instant" : "watched, both coaches the computer");
    test::TempFolder folder;
    test::IdleHost host;
    RealSnaps snaps(instant ? nullptr : &host);
    ASSERT_TRUE(snaps.loaded);
    snaps.game->modes.InstantMode = instant;
    snaps.league.environment.program->setup.LeagueFolder = folder.Path();
    SeedRandom(11);
    for (long n = 0; n < 4; ++n) snaps.Snap(n);
    EXPECT_EQ(FileCount(folder.Path()), 0u);
  }
}

TEST(EngineSnapPhases, WatchingTheSnapsChangesNothing) {
  constexpr long kSnaps = 400;
  RealSnaps instant;
  test::StandInComputer coach;
  test::WatchingHost host(coach);
  RealSnaps watched(&host);
  ASSERT_TRUE(instant.loaded && watched.loaded);
  instant.game->modes.InstantMode = true;
  watched.game->modes.InstantMode = false;

  std::vector<std::string> instantSnaps;
  std::vector<std::string> watchedSnaps;
  SeedRandom(2024);
  for (long n = 0; n < kSnaps; ++n) instantSnaps.push_back(instant.Snap(n));
  SeedRandom(2024);
  for (long n = 0; n < kSnaps; ++n) watchedSnaps.push_back(watched.Snap(n));

  EXPECT_GT(host.screenUpdates, kSnaps) << "the watched snaps were shown";
  for (long n = 0; n < kSnaps; ++n) ASSERT_EQ(instantSnaps[n], watchedSnaps[n]) << "snap " << n;
  EXPECT_EQ(instant.Statistics(), watched.Statistics());
}

TEST(EngineSnapPhases, TwoThousandSnapsLandAroundTheEraTheyArePlayedIn) {
  RealSnaps snaps(nullptr, kFullSeasonTeams);
  ASSERT_TRUE(snaps.loaded);
  snaps.game->modes.InstantMode = true;
  SeedRandom(2017);
  const test::SnapFigures f = test::RunScriptedSnaps(*snaps.game, snaps.Env(), 2000);
  // The 2017 row: 4.08 yards a rush, 62.1 % completed, 2.5 % intercepted,
  // 6.4 % of dropbacks sacked.
  EXPECT_GT(f.rushes, 700);
  EXPECT_GT(f.passAttempts, 700);
  EXPECT_GE(f.YardsPerRush(), 3.0);
  EXPECT_LE(f.YardsPerRush(), 5.5);
  EXPECT_GE(f.CompletionPercent(), 50.0);
  EXPECT_LE(f.CompletionPercent(), 75.0);
  EXPECT_GE(f.InterceptionPercent(), 1.0);
  EXPECT_LE(f.InterceptionPercent(), 5.0);
  EXPECT_GE(f.SackPercent(), 3.0);
  EXPECT_LE(f.SackPercent(), 11.0);
  EXPECT_GE(f.FoulsPer100Snaps(), 2.0);
  EXPECT_LE(f.FoulsPer100Snaps(), 15.0);
}

}  // namespace
}  // namespace fb
