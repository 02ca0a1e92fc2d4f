// Game preparation on the teams of a generated league, and the league norms
// on hand-made figures where the draws can be scripted.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "engine/Game.h"
#include "engine/GamePreparation.h"
#include "engine/LeagueNorms.h"
#include "platform/Prompt.h"
#include "store/EraTable.h"
#include "store/FormationLineups.h"
#include "store/LeagueRules.h"
#include "store/ParksFile.h"
#include "store/PositionWord.h"
#include "store/RandomDraw.h"
#include "store/RosterFile.h"
#include "store/TeamList.h"
#include "support/FixtureGame.h"
#include "support/PreparedLeague.h"
#include "team/TeamLoad.h"

namespace fb {
namespace {

// Checks that preparing a game wipes what an earlier game left on the same Game object and sets up
// the opening kickoff, and that league norms come out of roster figures as worked by hand. Tests
// on a generated league load two teams into a Game and pass the league's environment to
// PrepareGame; tests on fixture sides change single fields instead. Several norm tests build their
// own league figures and script the random draws, so the order and number of draws is part of what
// they pin down. The rules set here give the audibles and challenges that the first test expects
// back.
struct PreparedLeague : test::PreparedLeague {
  PreparedLeague() {
    rules.AudiblesPerHalf = 2;
    rules.ChallengesPerGame = 3;
  }
};

TEST(GamePreparationTest, PreparesTwoLeagueTeamsForTheOpeningKickoff) {
  PreparedLeague l;
  auto game = std::make_unique<Game>();
  ASSERT_TRUE(l.Load(*game, 1, 2));
  // The leftovers are planted after Load, so that their disappearance is the work of PrepareGame
  // and not of the load.
  game->coverage.ReceiverCoverClass[1][5] = kCoverClassCorner;
  game->Side(1).playsOut[3] = 4;
  game->situation.PlayIndex = 40;
  // What a game played before on this Game left behind.
  game->tables.HighlightCount = 3;
  game->tables.HighlightPlays = {{"old", 4}};
  game->tables.FilmFileName = "01VisitorsHomers.flm";
  game->tables.TeamPunts[1] = 5;
  game->tables.SeasonHighNoted[2][7] = 1;

  SeedRandom(5);
  PrepareGame(*game, l.Env());
  EXPECT_EQ(game->tables.HighlightCount, 0);
  EXPECT_TRUE(game->tables.HighlightPlays.empty());
  EXPECT_TRUE(game->tables.FilmFileName.empty()) << "the box score would name the last game's film";
  EXPECT_EQ(game->tables.TeamPunts[1], 0);
  EXPECT_EQ(game->tables.SeasonHighNoted[2][7], 0) << "a season high told last game would stay untold";

  const GameSituation& s = game->situation;
  EXPECT_EQ(game->Side(1).teamNumber, 1);
  EXPECT_EQ(game->Side(2).teamNumber, 2);
  EXPECT_EQ(s.PlayBoxState, PlayBoxCode::Kickoff);
  EXPECT_EQ(s.BallSpot, 65);  // kickoff from the 35
  EXPECT_EQ(s.Quarter, 1);
  EXPECT_EQ(s.ClockSeconds, 900);
  EXPECT_EQ(s.PlayIndex, 0);
  EXPECT_EQ(s.OffenseSide, 1);
  EXPECT_EQ(s.DefenseSide, 2);
  EXPECT_EQ(game->defense.CoverageKind, "MAN");
  EXPECT_EQ(game->defense.DefensivePlayCall, "BASIC");
  EXPECT_EQ(game->offense.OffenseFormation, game->Side(1).plan.BaseOffenseFormation);
  for (int side : {1, 2}) {
    EXPECT_EQ(s.TimeoutsLeft[side], 3);
    EXPECT_EQ(s.AudiblesLeft[side], 2);
    EXPECT_EQ(s.ChallengesLeft[side], 3);
    EXPECT_EQ(game->coverage.RotateCoverageWhenBlitzing[side], 1);
    EXPECT_EQ(game->prepared.TrickPlayCount[side], 0);
    // The rosters are generated, so only the limits are checked: 25 to 75 per cent runs, 3.5 to
    // 7.5 for receiving and at least 8 yards a completion.
    EXPECT_GE(game->prepared.TeamRunPercent[side], 25);
    EXPECT_LE(game->prepared.TeamRunPercent[side], 75);
    EXPECT_GE(game->prepared.TeamReceivingRating[side], 3.5);
    EXPECT_LE(game->prepared.TeamReceivingRating[side], 7.5);
    EXPECT_GE(game->prepared.TeamYardsPerCompletion[side], 8.0);
  }
  EXPECT_EQ(game->coverage.ReceiverCoverClass[1][5], kCoverClassUnset);
  EXPECT_EQ(game->Side(1).playsOut[3], 0);
  // A new league has played no games: no norms, no run-share change, no line.
  EXPECT_EQ(game->prepared.norms, NormAdjustments{});
  EXPECT_EQ(game->prepared.RunShareFactor[1], 1.0);
  EXPECT_EQ(game->prepared.line.LineFavorite, 0);
}

// State shared between the two games would show here: the second is prepared first and then marked
// by hand, and preparing the first afterwards must leave those marks alone.
TEST(GamePreparationTest, TwoGamesPreparedSideBySideKeepTheirOwnState) {
  PreparedLeague l;
  auto first = std::make_unique<Game>();
  auto second = std::make_unique<Game>();
  ASSERT_TRUE(l.Load(*first, 1, 2));
  ASSERT_TRUE(l.Load(*second, 3, 4));
  PrepareGame(*second, l.Env());
  second->situation.BallSpot = 40;
  second->coverage.ReceiverCoverClass[2][7] = kCoverClassSafety;

  // The rules change between the two preparations. The first game then kicks off from 100 - 30 =
  // 70, while the second keeps its hand-set 40.
  l.rules.KickoffSpot = 30;
  PrepareGame(*first, l.Env());

  EXPECT_EQ(first->situation.BallSpot, 70);
  EXPECT_EQ(second->situation.BallSpot, 40);
  EXPECT_EQ(second->coverage.ReceiverCoverClass[2][7], kCoverClassSafety);
  EXPECT_EQ(second->Side(1).teamNumber, 3);
  EXPECT_EQ(second->Side(2).teamNumber, 4);
}

TEST(GamePreparationTest, TheKeptNormsEqualAFreshScanAfterAGame) {
  PreparedLeague l;
  // The kept norms must match a full scan before anything is written, or the later comparison
  // would start from a difference the test did not make.
  EXPECT_EQ(l.norms, ScanLeagueNorms(l.league.Folder(), l.teams->TeamCities));
  int present = 0;
  for (const NormTeam& team : l.norms.teams) present += team.present ? 1 : 0;
  EXPECT_EQ(present, 4);

  // A game puts replay figures on a player of team 2.
  const int format = l.teams->CompareTeams[2].rosterFormat;
  // The change goes to the roster file alone; the norms in memory know nothing of it until team 2
  // is refreshed.
  PlayerBlock block = ReadPlayerBlock(l.league.Folder(), 2, 1, format);
  ASSERT_EQ(block.player.teamNumber, 2);
  // Adding to a 16-bit field gives an int, hence the cast back.
  block.replaySeason.rushingAttempts = static_cast<std::int16_t>(block.replaySeason.rushingAttempts + 20);
  block.replaySeason.rushingYards = static_cast<std::int16_t>(block.replaySeason.rushingYards + 85);
  WritePlayerBlock(l.league.Folder(), 2, 1, block, format);

  const LeagueNorms fresh = ScanLeagueNorms(l.league.Folder(), l.teams->TeamCities);
  // Without this check the test would pass even if the write had changed no figure and the refresh
  // did nothing.
  EXPECT_NE(l.norms, fresh);
  RefreshLeagueNormsTeam(l.norms, l.league.Folder(), l.teams->TeamCities, 2);
  EXPECT_EQ(l.norms, fresh);
}

TEST(GamePreparationTest, AnUnreadableRosterIsNamedOnceByTheNormsScan) {
  PreparedLeague l;
  const auto roster = l.league.Folder() / "FB3.3";
  // The file gives way to a folder of the same name, so the path still exists and team 3 stays
  // present, but its roster can't be read.
  std::filesystem::remove(roster);
  std::filesystem::create_directory(roster);  // reading a folder fails
  ScriptedPrompt prompt;
  // The cache reports through the prompt, so the prompt's history shows how often a complaint was
  // made.
  LeagueNormsCache cache(l.league.Folder(), l.teams->TeamCities, &prompt);
  const LeagueNorms& norms = cache.Get();
  EXPECT_TRUE(norms.teams[3].present);
  EXPECT_TRUE(norms.teams[3].players.empty()) << "the team counts as having no players";
  ASSERT_EQ(UnreadableNormFiles(norms).size(), 1u);
  EXPECT_NE(UnreadableNormFiles(norms)[0].find(roster.string()), std::string::npos);
  // Neither a second Get nor the news that team 3 was written may repeat the message.
  cache.Get();
  cache.TeamWritten(3);
  ASSERT_EQ(prompt.History().size(), 1u) << "once per scan";
  EXPECT_EQ(prompt.History()[0].title, "League Norms");
  EXPECT_NE(prompt.History()[0].text.find(roster.string()), std::string::npos);
}

// A league of one team whose players are given directly.
LeagueNorms OneTeamNorms(std::vector<NormPlayer> players, std::string level = "P") {
  LeagueNorms norms;
  // Teams count from 1, and the one filled in here is the only entry this helper marks as present.
  NormTeam& team = norms.teams[1];
  team.present = true;
  team.levelCode = std::move(level);
  team.seasonYear = 2017;
  team.players = std::move(players);
  return norms;
}

// Each figure is a pair of attempts and yards: {1000, 5000} is 1,000 carries at 5.0 yards. The
// other statistics stay at their defaults, so such a player adds nothing to passes or kicks.
NormPlayer Runner(std::string style, NormFigure real, NormFigure replay) {
  NormPlayer p;
  p.rushingStyle = std::move(style);
  p.real[static_cast<std::size_t>(NormStat::Rush)] = real;
  p.replay[static_cast<std::size_t>(NormStat::Rush)] = replay;
  return p;
}

// Both runners average 5.0 real yards. The first should have 1920 * 5 = 9,600 replay yards and has
// 9,590, the second has exactly his 400, so the league is 10 yards short over 2,000 carries.
TEST(GamePreparationTest, NormsWeighTheShortfallAgainstTheRealRates) {
  // 2,000 replay carries for 9,990 yards where the real rates predict 10,000.
  const LeagueNorms norms =
      OneTeamNorms({Runner("B", {1000, 5000}, {1920, 9590}), Runner("I", {200, 1000}, {80, 400})});
  auto era = std::make_unique<EraTables>();
  // Per player the inside and the outside draw, then the gate, the weight's
  // three draws, the two era draws and the scale's draw (which leaves it).
  const std::array<double, 11> draws = {0.9, 0.9, 0.0, 0.9, 0.0, 0.5, 0.0, 0.5, 0.0, 0.0, 0.75};
  NormAdjustments out;
  {
    // Two runners take 2 * 2 draws, then come 1 + 3 + 2 + 1, which makes 11. The third value, 0.0,
    // is the second runner's inside draw and takes his 80 carries into that sample.
    ScopedRandomScript script(draws);
    ComputeNormAdjustments(norms, 2017, *era, out);
    // One draw fewer than listed would leave a value over, and the values after the dropped one
    // would have gone to the wrong steps.
    EXPECT_EQ(script.Remaining(), 0u);
  }
  // W = 2000 / 1000 + 5 = 7, C = 1 for a modern visitor.
  EXPECT_NEAR(out[NormCategory::Rush], 7 * 10.0 / 2000, 1e-12);
  // Only 80 sampled inside carries; no passes or kicks at all.
  EXPECT_EQ(out[NormCategory::InsideRun], 0);
  EXPECT_EQ(out[NormCategory::Completion], 0);
  EXPECT_EQ(out[NormCategory::FieldGoal], 0);
}

TEST(GamePreparationTest, NormsOfTheOtherCategoriesCountOnlyReplayAttemptsAndAPlayersOwnEra) {
  // A draft league halves the real sack rate and adds half the era's, of the
  // passer's own season rather than the team's.
  NormPlayer passer;
  // The passer's 1990 differs from the team's 2017, which is what tells the two era rates below
  // apart.
  passer.seasonYear = 1990;
  auto figure = [](NormPlayer& p, NormStat s, NormFigure real, NormFigure replay) {
    p.real[static_cast<std::size_t>(s)] = real;
    p.replay[static_cast<std::size_t>(s)] = replay;
  };
  // The pairs are attempts and successes: 240 of 400 is 0.6, so 1,000 replay passes should bring
  // 600 completions, and 599 leaves a shortfall of 1.
  figure(passer, NormStat::Completion, {400, 240}, {1000, 599});
  figure(passer, NormStat::Sack, {400, 20}, {1000, 40});
  // Without replay attempts there is nothing to hold the real interception rate against, and the
  // norm stays 0.
  figure(passer, NormStat::Interception, {400, 8}, {0, 0});
  NormPlayer idle;  // real passes, none in the replay
  // Pooled with the passer, his 10 of 100 would lower the real rate to 250 of 500 and spoil the
  // expected shortfall of 1.
  figure(idle, NormStat::Completion, {100, 10}, {0, 0});
  const LeagueNorms norms = OneTeamNorms({Runner("B", {1000, 5000}, {2000, 10000}), passer, idle}, "D");
  auto era = std::make_unique<EraTables>();
  era->sackPct.At(1, 1990) = 4.0;
  // Taking the team's season instead would predict 1000 * (0.025 + 8 / 200) = 65 sacks, not 45,
  // and the sack check would catch it.
  era->sackPct.At(1, 2017) = 8.0;
  // Three players take 2 draws each, so the gate's 0.0 comes seventh: 6 + 1 + 3 + 2 + 1 = 13.
  const std::array<double, 13> draws = {0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.0, 0.5, 0.0, 0.5, 0.0, 0.0, 0.75};
  NormAdjustments out;
  {
    ScopedRandomScript script(draws);
    ComputeNormAdjustments(norms, 2017, *era, out);
    EXPECT_EQ(script.Remaining(), 0u);
  }
  // W = 7, C = 1. Sacks: 1000 * (0.05 / 2 + 4 / 200) = 45 expected, 40 taken.
  EXPECT_NEAR(out[NormCategory::Sack], 7 * 5.0 / 1000, 1e-12);
  EXPECT_NEAR(out[NormCategory::Completion], 7 * 1.0 / 1000, 1e-12);
  EXPECT_EQ(out[NormCategory::Interception], 0);
  // 2,000 carries for 10,000 yards match the real 5.0 exactly, so the rushing norm is 0 although
  // the gate was passed.
  EXPECT_EQ(out[NormCategory::Rush], 0);
}

TEST(GamePreparationTest, NormsNeedEnoughCarriesToPassTheGate) {
  auto era = std::make_unique<EraTables>();
  // With 3.0 real and 5.0 replay yards a carry the two rates can't cancel out, so a zero norm
  // means the gate stayed shut: 100 carries fail and 200 pass, with a gate draw at either end.
  for (const auto& [carries, passes] : {std::pair{100, false}, std::pair{200, true}}) {
    const LeagueNorms norms = OneTeamNorms({Runner("B", {1000, 3000}, {carries, carries * 5})});
    for (double gateDraw : {0.0, 0.99}) {
      // The single runner takes the first two draws, which puts the gate's draw third. Later draws
      // are left unscripted, since the test asks only for zero or not zero.
      const std::array<double, 3> draws = {0.5, 0.5, gateDraw};
      NormAdjustments out;
      ScopedRandomScript script(draws);
      ComputeNormAdjustments(norms, 2017, *era, out);
      EXPECT_EQ(out[NormCategory::Rush] != 0, passes) << carries << " " << gateDraw;
    }
  }
}

TEST(GamePreparationTest, PreparationDrawsNormsOnlyWhenBothDefensiveLogsArePlausible) {
  PreparedLeague l;
  // 2,000 carries should have given 10,000 yards and gave 9,000, so the rushing norm, once drawn,
  // is positive.
  l.norms = OneTeamNorms({Runner("B", {1000, 5000}, {2000, 9000})});
  l.norms.teams[1].gamesPlayed = 6;
  l.norms.teams[1].plays = 1500;
  for (const bool plausible : {true, false}) {
    auto game = std::make_unique<Game>();
    ASSERT_TRUE(l.Load(*game, 1, 2));
    // Both teams need games behind them, or the norms would be skipped whatever the logs say; the
    // first-game test further down shows that side of it.
    for (int s : {1, 2}) game->Side(s).team.won = 3;
    if (!plausible) {
      // One implausible log is enough to stop the norms, so side 1 keeps its own. Sixty entries
      // holding nothing but prevent calls make this one implausible.
      ScoutingLog& log = game->Side(2).load.scoutDefense;
      for (int e = 0; e < 60; ++e) {
        log.entries[e * ScoutingLog::kEntryLength + ScoutingLog::kDownOffset] = 2;
        log.entries[e * ScoutingLog::kEntryLength + ScoutingLog::kDefensiveCallOffset] = ScoutingLog::kPreventCall;
      }
    }
    SeedRandom(11);
    PrepareGame(*game, l.Env());
    EXPECT_EQ(game->prepared.norms[NormCategory::Rush] > 0, plausible);
    // 1,500 plays over twice the 6 games played give 125 a game; when the norms are stopped the
    // figure stays 0.
    EXPECT_EQ(game->prepared.norms.LeaguePlaysPerGame, plausible ? 1500.0 / 12 : 0.0);
  }
}

// The league around a game of two fixture sides: no other teams, no norms.
struct FixtureLeague {
  FixtureLeague() {
    rules.KickoffSpot = 35;
    rules.QuarterMinutes = 15;
    rules.AudiblesPerHalf = 2;
    rules.ChallengesPerGame = 3;
  }
  GameEnvironment& Env() { return environment.Env(); }

  // Must stay declared ahead of rules, which is bound to a member of it during construction.
  test::TestEnvironment environment;
  // A reference, not a copy: what the constructor writes here is what PrepareGame reads through
  // Env().
  LeagueRulesRecord& rules = environment.rules;
};

constexpr int kReceiver = 3;  // a player slot of both fixture sides
constexpr std::size_t kR = kReceiver;

// What one step of the preparation finds left over from the game before,
// and what it must leave.
struct LeftoverCase {
  // Shown as the trace text when a check fails, so it has to tell the cases apart.
  const char* step;
  // The dirty functions of all cases run before one shared PrepareGame and the check functions
  // after it, so two cases must not want different outcomes for the same field.
  std::function<void(Game&)> dirty;
  std::function<void(const Game&)> check;
};

// Built on the first call and kept for the rest of the run, so the reference handed out stays
// valid for both loops of the test that uses it.
const std::vector<LeftoverCase>& LeftoverCases() {
  static const std::vector<LeftoverCase> cases = {
      // The fit and ratings checks of every snap read the packed positions,
      // not the texts: a position edited since they were packed must not
      // leave a stale code for the next game.
      {"1 packed positions",
       [](Game& g) {
         // Packs first and changes the texts afterwards, which is how the codes come to be stale.
         CodePlayerPositions(g.Side(1));
         g.Side(1).players[3].player.offensePosition = " TE ";
         g.Side(1).players[3].player.defensePosition = "LB-S";
       },
       [](const Game& g) {
         for (int side = 1; side <= 2; ++side) {
           for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
             const PlayerPositionCodes& codes = g.Side(side).positionCodes[slot];
             const PlayerRecord& player = g.Side(side).players[slot].player;
             // An ASSERT that fails leaves only this function; the checks of the other cases still
             // run.
             ASSERT_TRUE(codes.coded) << side << ' ' << slot;
             EXPECT_EQ(codes.offense.word, position_word::PackTrimmed(player.offensePosition).word)
                 << side << ' ' << slot;
             EXPECT_EQ(codes.offense.size, position_word::PackTrimmed(player.offensePosition).size)
                 << side << ' ' << slot;
             EXPECT_EQ(codes.defense.word, position_word::PackTrimmed(player.defensePosition).word)
                 << side << ' ' << slot;
             EXPECT_EQ(codes.defense.size, position_word::PackTrimmed(player.defensePosition).size)
                 << side << ' ' << slot;
           }
         }
         // The text has four characters, but the spaces round TE are trimmed before packing.
         EXPECT_EQ(g.Side(1).positionCodes[3].offense.size, 2u);
       }},
      {"1 per-game marks and norms",
       [](Game& g) {
         g.tables.EjectedPlayers[2][kR] = 1;
         g.drive.DriveStartOffenseFormation[1] = 2;
         g.drive.DriveStartDefenseFormation[2] = 2;
         g.drive.BallSpotAtSnap = 44;
         g.drive.RedZonePlays = 3;
         g.drive.FourthDownRunCount = 2;
         g.modes.AutoplayExitRequested = 1;
         // Old norms have to be cleared even when the new game draws none, because then nothing
         // else would overwrite them.
         g.prepared.norms[NormCategory::Rush] = 0.4;
         g.prepared.norms.LeaguePlaysPerGame = 61;
       },
       [](const Game& g) {
         EXPECT_EQ(g.tables.EjectedPlayers[2][kR], 0);
         EXPECT_EQ(g.drive.DriveStartOffenseFormation[1], 0);
         EXPECT_EQ(g.drive.DriveStartDefenseFormation[2], 0);
         EXPECT_EQ(g.drive.BallSpotAtSnap, 0);
         EXPECT_EQ(g.drive.RedZonePlays, 0) << "the last game's counters go with it";
         EXPECT_EQ(g.drive.FourthDownRunCount, 0);
         EXPECT_EQ(g.modes.AutoplayExitRequested, 0);
         EXPECT_EQ(g.prepared.norms, NormAdjustments{});
       }},
      {"4 run share", [](Game& g) { g.prepared.RunShareFactor[2] = 1.3; },
       [](const Game& g) { EXPECT_EQ(g.prepared.RunShareFactor[2], 1.0); }},
      {"5 injury history and fatigue runs",
       [](Game& g) {
         g.tables.InjuryHistoryLines = {"1st-Smith (AAA-game)"};
         FatigueCounters& f = g.Side(1).fatigue[kR];
         f = {4, 6, 0, 2, 3, 1};
         // The letter decides the RestPlays checked below: d gives 10, whatever count the last
         // game left.
         g.Side(1).players[kR].depth.durabilityQualifier = 'd';
         g.Side(1).fatigueMeter[kR] = 88.5;
         g.Side(1).gameStartFatigueMeter[kR] = 88.5;
       },
       [](const Game& g) {
         EXPECT_TRUE(g.tables.InjuryHistoryLines.empty());
         const FatigueCounters& f = g.Side(1).fatigue[kR];
         EXPECT_EQ(f.PeriodPlays, 0);
         EXPECT_EQ(f.ConsecutivePlays, 0);
         EXPECT_EQ(f.ExtraRecovery, 0);
         EXPECT_EQ(f.RestPlays, 10);
         // The meter and its ceiling are the team load's.
         EXPECT_EQ(g.Side(1).fatigueMeter[kR], 88.5);
         EXPECT_EQ(g.Side(1).gameStartFatigueMeter[kR], 88.5);
       }},
      {"6 college hurry", [](Game& g) { g.prepared.CollegeHurryLevel[1] = 7; },
       [](const Game& g) { EXPECT_EQ(g.prepared.CollegeHurryLevel[1], 0); }},
      {"7 game state of the routines",
       [](Game& g) {
         g.flow.BlowoutMode = true;
         g.flow.CrunchTimeNow = 1;
         g.modes.KickoffSpotAdjustment = 5;
         g.penalty.PuntFoulOption = 2;
         g.penalty.InterferenceSeen = 1;
         g.flow.AudibleBoxBusy = 1;
         g.swaps.OLBSwap[1][3] = 1;
         g.swaps.DELBSwap[2][4] = 1;
         g.tables.OffenseStartersLogged[1] = 1;
         g.tables.DefenseStartersLogged[2] = 1;
         g.tables.ScoringPlayFilmIndex = {0, 0, 12};
         g.situation.TempoBeforeStop = 2;
         g.tables.BlitzCounts[2][kR] = 6;
         g.tables.OvertimePossessed[1] = 1;
         g.tables.DriveChartCount = 9;
         g.tables.DriveStartText = " 4:12";
         // 4:12 is 4 * 60 + 12 = 252 seconds, so the text and the number describe the same moment.
         g.tables.DriveStartTextSeconds = 252;
         g.tables.ClockText.clear();
         g.tables.ClockTextNoted = true;
         g.drive.DriveResultText = "Punt";
         g.tables.DriveChartLines = {"line"};
         g.tables.DriveLineOwed = 9;
         PlaySide& side = g.Side(2);
         side.restingPlayerEntered[kR] = 1;
         side.playsOut[kR] = 4;
         side.injurySaved[kR].InjurySavedOffenseSlot[3] = 2;
         side.injurySaved[kR].InjurySavedPunter = 1;
         side.fatigue[kR].ConsecutiveCarries = 3;
         side.fatigue[kR].ConsecutiveTargets = 2;
         side.scheduledRest[kR] = 1;
         // Switched off here because the value to come back is 1; the fields around it are mostly
         // expected to return to 0.
         g.coverage.RotateCoverageWhenBlitzing[1] = 0;
       },
       [](const Game& g) {
         EXPECT_FALSE(g.flow.BlowoutMode);
         EXPECT_EQ(g.flow.CrunchTimeNow, 0);
         EXPECT_EQ(g.modes.KickoffSpotAdjustment, 0);
         EXPECT_EQ(g.penalty.PuntFoulOption, 0);
         EXPECT_EQ(g.penalty.InterferenceSeen, 0);
         EXPECT_EQ(g.flow.AudibleBoxBusy, 0);
         EXPECT_EQ(g.swaps.OLBSwap[1][3], 0);
         EXPECT_EQ(g.swaps.DELBSwap[2][4], 0);
         EXPECT_EQ(g.tables.OffenseStartersLogged[1], 0);
         EXPECT_EQ(g.tables.DefenseStartersLogged[2], 0);
         EXPECT_TRUE(g.tables.ScoringPlayFilmIndex.empty());
         EXPECT_EQ(g.situation.TempoBeforeStop, 0);
         EXPECT_EQ(g.tables.BlitzCounts[2][kR], 0);
         EXPECT_EQ(g.tables.OvertimePossessed[1], 0);
         EXPECT_EQ(g.tables.DriveChartCount, 0);
         EXPECT_EQ(g.tables.DriveStartText, "");
         // The first drive's time and the first safety's clock are written
         // afresh, not taken as written for the last game.
         EXPECT_EQ(g.tables.DriveStartTextSeconds, -1);
         EXPECT_FALSE(g.tables.ClockTextNoted);
         EXPECT_EQ(g.drive.DriveResultText, "");
         EXPECT_TRUE(g.tables.DriveChartLines.empty());
         EXPECT_EQ(g.tables.DriveLineOwed, 0);
         const PlaySide& side = g.Side(2);
         EXPECT_EQ(side.restingPlayerEntered[kR], 0);
         EXPECT_EQ(side.playsOut[kR], 0);
         EXPECT_EQ(side.injurySaved[kR].InjurySavedOffenseSlot[3], 0);
         EXPECT_EQ(side.injurySaved[kR].InjurySavedPunter, 0);
         EXPECT_EQ(side.fatigue[kR].ConsecutiveCarries, 0);
         EXPECT_EQ(side.fatigue[kR].ConsecutiveTargets, 0);
         // The team load marks who sits this game out; it ran before.
         EXPECT_EQ(side.scheduledRest[kR], 1);
         EXPECT_EQ(g.coverage.RotateCoverageWhenBlitzing[1], 1);
       }},
      {"8 cover classes, games and depth counters of the game",
       [](Game& g) {
         g.coverage.ReceiverCoverClass[1][kR] = kCoverClassCorner;
         PlaySide& side = g.Side(1);
         side.gameStats[kR].games = 1;
         side.gameStats[kR].rushingAttempts = 9;
         PlayerDepthRecord& d = side.players[kR].depth;
         // The first number of each pair is kept and the second, the count of this game, goes to
         // 0: {300, 61} becomes {300, 0}. Clearing the whole pair would lose the part that
         // outlives the game.
         d.offensivePlays = {300, 61};
         d.blitzes = {12, 3};
         d.missedTackles = {8, 2};
         d.kickoffDistance = {400, 55};
       },
       [](const Game& g) {
         EXPECT_EQ(g.coverage.ReceiverCoverClass[1][kR], kCoverClassUnset);
         const PlaySide& side = g.Side(1);
         EXPECT_EQ(side.gameStats[kR].games, 0);
         const PlayerDepthRecord& d = side.players[kR].depth;
         EXPECT_EQ(d.offensivePlays, (IntegerCounter{300, 0}));
         EXPECT_EQ(d.blitzes, (IntegerCounter{12, 0}));
         EXPECT_EQ(d.missedTackles, (ByteCounter{8, 0}));
         EXPECT_EQ(d.kickoffDistance, (IntegerCounter{400, 0}));
       }},
      {"10 injury and call state",
       [](Game& g) {
         g.injury.InjuredPlayer = kReceiver;
         g.tables.InjuryNotes[2] = {"Smith, knee"};
         g.injuryCheck.InGameInjuredCount[1] = 3;
         g.injuryCheck.CurrentInjuredCount[2] = 5;
         g.injuryCheck.AutofillPending[1] = 1;
         g.kick.WatchOnside = true;
         // Empty braces set the entries to 0, so the 1 expected afterwards has to be written by
         // the preparation.
         g.tables.PoorPlayWarningOn = {};
         g.tables.PreviousDefenseCallShown = {"BLITZ", "ZONE", "DEEP", "WIDE"};
         g.situation.AudiblesLeft[1] = 0;
         g.tables.OffenseCallLogs[1][5][0] = 3;
         // An entry far into the log is dirtied too, so a reset that clears only the first plays
         // is caught.
         g.tables.DefenseCallLogs[2][150][9] = 1;
         g.tables.OffenseCallCount[1] = 160;
         g.tables.DefenseCallCount[2] = 160;
         g.prepared.TrickPlayCount[2] = 2;
       },
       [](const Game& g) {
         EXPECT_EQ(g.injury.InjuredPlayer, 0);
         EXPECT_TRUE(g.tables.InjuryNotes[2].empty());
         EXPECT_EQ(g.injuryCheck.InGameInjuredCount[1], 0);
         EXPECT_EQ(g.injuryCheck.CurrentInjuredCount[2], 0);
         EXPECT_EQ(g.injuryCheck.AutofillPending[1], 0);
         EXPECT_FALSE(g.kick.WatchOnside);
         EXPECT_EQ(g.tables.PoorPlayWarningOn[1], 1);
         EXPECT_EQ(g.tables.PoorPlayWarningOn[2], 1);
         // The four texts go back to named defaults, not to empty strings; the first two match the
         // BASIC call and MAN coverage a prepared game starts with.
         EXPECT_EQ(g.tables.PreviousDefenseCallShown, (std::array<std::string, 4>{"BASIC", "MAN", "NORMAL", "NORMAL"}));
         // Refilled from AudiblesPerHalf, which FixtureLeague sets to 2.
         EXPECT_EQ(g.situation.AudiblesLeft[1], 2);
         EXPECT_EQ(g.tables.OffenseCallLogs[1][5][0], 0);
         EXPECT_EQ(g.tables.DefenseCallLogs[2][150][9], 0);
         EXPECT_EQ(g.tables.OffenseCallCount[1], 0);
         EXPECT_EQ(g.tables.DefenseCallCount[2], 0);
         EXPECT_EQ(g.prepared.TrickPlayCount[2], 0);
       }},
      {"12 and 13 scoring summary, film, overtime and traces",
       [](Game& g) {
         g.tables.ScoringSummaryCount = 7;
         g.tables.ScoringSummaryLines = {"", "TD"};
         g.situation.FilmPlayCount = 120;
         g.log.Film(3).quarter = 2;
         g.log.PlayKindTrace[5] = kPlayKindPass;
         g.log.PlayOffenseFormationNames.Set(5, "Shotgun");
         g.log.PlayNoteOffenseText[5] = "3/40";
         g.situation.ChallengesLeft[2] = 0;
         g.flow.ConversionKind = "TRYTWO";
         g.flow.OvertimeSeriesCount[1] = 2;
         g.modes.PossessionOvertime = 1;
         g.defense.QBSpy[2] = 9;
       },
       [](const Game& g) {
         // The count starts at 1 while the list of lines is empty, so the count is not the size of
         // the list.
         EXPECT_EQ(g.tables.ScoringSummaryCount, 1);
         EXPECT_TRUE(g.tables.ScoringSummaryLines.empty());
         EXPECT_EQ(g.situation.FilmPlayCount, 0);
         // An empty film still has one element, index 0, so the size to expect is 1 and not 0.
         EXPECT_EQ(g.log.FilmPlays.size(), 1u) << "the film starts again empty";
         EXPECT_EQ(g.log.PlayKindTrace[5], kPlayKindNone);
         EXPECT_EQ(g.log.PlayOffenseFormationNames[5], "");
         EXPECT_EQ(g.log.PlayNoteOffenseText[5], "");
         EXPECT_EQ(g.situation.ChallengesLeft[2], 3);
         EXPECT_EQ(g.flow.ConversionKind, "");
         EXPECT_EQ(g.flow.OvertimeSeriesCount[1], 0);
         EXPECT_EQ(g.modes.PossessionOvertime, 0);
         EXPECT_EQ(g.defense.QBSpy[2], 0);
       }},
      {"14 lineman figures and breakdown tables of the game",
       [](Game& g) {
         PlaySide& side = g.Side(2);
         side.gameLineStats[kR].badRuns = 2;
         side.gameLineStats[kR].sacksAllowed = 1;
         // Cells of the nested tables are dirtied as well as single counters, since a reset of the
         // plain fields alone would leave the tables standing.
         side.gameLineStats[kR].kindIntegerTables[1][4] = 7;
         side.gamePlayKindStats[kR].byteTables[5][9] = 3;
         side.gamePlayKindStats[kR].integerTables[0][0] = 40;
       },
       [](const Game& g) {
         const PlaySide& side = g.Side(2);
         EXPECT_EQ(side.gameLineStats[kR].badRuns, 0);
         EXPECT_EQ(side.gameLineStats[kR].sacksAllowed, 0);
         EXPECT_EQ(side.gameLineStats[kR].kindIntegerTables[1][4], 0);
         EXPECT_EQ(side.gamePlayKindStats[kR].byteTables[5][9], 0);
         EXPECT_EQ(side.gamePlayKindStats[kR].integerTables[0][0], 0);
       }},
      {"15 situation",
       [](Game& g) {
         GameSituation& s = g.situation;
         s.PlayIndex = 140;
         // Quarter 5 is overtime, and the QuarterScores cell dirtied below belongs to the same
         // column, so a reset that stops after four quarters is caught.
         s.Quarter = 5;
         s.ClockSeconds = 12;
         s.Tempo = 1;
         g.tables.TwoMinuteWarningGiven[2] = true;
         g.tables.TwoMinuteWarningGiven[4] = true;
         g.tables.QuarterScores[1][5] = 6;
         g.defense.CoverageKind = "ZONE";
         g.defense.CoverageDepth = "DEEP";
         g.coverage.CornerbacksSwapped[2] = 1;
         g.prepared.CoinTossWinner = 2;
         g.prepared.CoinTossLoser = 1;
         g.modes.CoinTossDone = true;
         s.SecondHalfOffenseSide = 1;
         s.SecondHalfDefenseSide = 2;
         s.BallSpot = 12;
         s.OffenseSide = 2;
         s.DefenseSide = 1;
       },
       [](const Game& g) {
         const GameSituation& s = g.situation;
         EXPECT_EQ(s.PlayIndex, 0);
         EXPECT_EQ(s.Quarter, 1);
         // 15 minutes from the rules, times 60.
         EXPECT_EQ(s.ClockSeconds, 900);
         EXPECT_EQ(s.Tempo, 0);
         EXPECT_FALSE(g.tables.TwoMinuteWarningGiven[2]);
         EXPECT_FALSE(g.tables.TwoMinuteWarningGiven[4]);
         EXPECT_EQ(g.tables.QuarterScores[1][5], 0);
         EXPECT_EQ(g.defense.CoverageKind, "MAN");
         EXPECT_EQ(g.defense.CoverageDepth, "NORMAL");
         EXPECT_EQ(g.coverage.CornerbacksSwapped[2], 0);
         EXPECT_EQ(g.prepared.CoinTossWinner, 0);
         EXPECT_EQ(g.prepared.CoinTossLoser, 0);
         EXPECT_FALSE(g.modes.CoinTossDone);
         EXPECT_EQ(s.SecondHalfOffenseSide, 0);
         EXPECT_EQ(s.SecondHalfDefenseSide, 0);
         EXPECT_EQ(s.BallSpot, 65);  // kickoff from the 35
         EXPECT_EQ(g.prepared.KickoffSpot, 35);
         // The leftover state has side 2 on offense; a new game is set up with side 1 in that
         // place whatever came before.
         EXPECT_EQ(s.OffenseSide, 1);
         EXPECT_EQ(s.DefenseSide, 2);
       }},
      {"17 box, modes and drive grid",
       [](Game& g) {
         g.tables.MvpText = "Smith";
         g.situation.PlayBoxState = PlayBoxCode::GameDone;
         g.tables.PlayInjuryList = "4th-Smith (AAA-temp)";
         g.modes.InstantMode = true;
         g.prepared.AutoCoinToss = true;
         g.situation.DriveGridRowCount = 40;
         // Row 40 tests that the grid shrinks, row 1 that the row which remains is rewritten and
         // not just left.
         g.log.Row(40).SetColumn(DriveGridColumn::ResultText, "Punt");
         g.log.Row(1).SetColumn(DriveGridColumn::Score, "7-3");
       },
       [](const Game& g) {
         EXPECT_EQ(g.tables.MvpText, "");
         EXPECT_EQ(g.situation.PlayBoxState, PlayBoxCode::Kickoff);
         EXPECT_EQ(g.tables.PlayInjuryList, "");
         EXPECT_FALSE(g.modes.InstantMode);
         EXPECT_FALSE(g.prepared.AutoCoinToss);
         EXPECT_EQ(g.situation.DriveGridRowCount, 1);
         // Two elements go with a row count of 1, since index 0 exists but isn't counted.
         ASSERT_EQ(g.log.DriveGridRows.size(), 2u);
         // Column texts are padded to a fixed width: the 11 characters of the quarter title and 14
         // spaces make 25, and an empty score is 6 spaces.
         EXPECT_EQ(g.log.DriveGridRows[1].Column(DriveGridColumn::ResultText), "1st Quarter" + std::string(14, ' '));
         EXPECT_EQ(g.log.DriveGridRows[1].Column(DriveGridColumn::Score), std::string(6, ' '));
       }},
      {"18 and 19 team counters and tallies of the game",
       [](Game& g) {
         // Only the second number is cleared for a new game: {40, 3} becomes {40, 0}.
         g.Side(1).misc.pair67 = {40, 3};
         g.flow.ThirdDownAttempts[1] = 9;
         g.flow.ThirdDownConversions[2] = 4;
         PerGameTables& t = g.tables;
         t.FourthDownAttempts[1] = 2;
         t.FourthDownConversions[1] = 1;
         t.FirstDowns[2] = 18;
         t.PenaltiesBySide[1] = 6;
         t.PenaltyYardsBySide[1] = 45;
         t.TeamRushYards[2] = 130;
         t.YardageTally[1] = 17;
         t.GameTurnovers[2] = 3;
         t.TeamSafeties[1] = 1;
         // Side 1 has none left and side 2 has one, so both have to be refilled to 3.
         g.situation.TimeoutsLeft = {0, 0, 1, 2, 2};
       },
       [](const Game& g) {
         EXPECT_EQ(g.Side(1).misc.pair67, (std::array<std::int16_t, 2>{40, 0}));
         EXPECT_EQ(g.flow.ThirdDownAttempts[1], 0);
         EXPECT_EQ(g.flow.ThirdDownConversions[2], 0);
         const PerGameTables& t = g.tables;
         EXPECT_EQ(t.FourthDownAttempts[1], 0);
         EXPECT_EQ(t.FourthDownConversions[1], 0);
         EXPECT_EQ(t.FirstDowns[2], 0);
         EXPECT_EQ(t.PenaltiesBySide[1], 0);
         EXPECT_EQ(t.PenaltyYardsBySide[1], 0);
         EXPECT_EQ(t.TeamRushYards[2], 0);
         EXPECT_EQ(t.YardageTally[1], 0);
         EXPECT_EQ(t.GameTurnovers[2], 0);
         EXPECT_EQ(t.TeamSafeties[1], 0);
         EXPECT_EQ(g.situation.TimeoutsLeft[1], 3);
         EXPECT_EQ(g.situation.TimeoutsLeft[2], 3);
       }},
  };
  return cases;
}

TEST(GamePreparationTest, AGameLeftOverFromTheLastOneStartsAfresh) {
  FixtureLeague league;
  auto game = test::MakeFixtureGame();
  // One game carries the leftovers of all cases at once and is prepared a single time, so the
  // steps of the preparation are also tested against each other.
  for (const LeftoverCase& c : LeftoverCases()) c.dirty(*game);
  SeedRandom(3);
  PrepareGame(*game, league.Env());
  for (const LeftoverCase& c : LeftoverCases()) {
    SCOPED_TRACE(c.step);
    c.check(*game);
  }
}

TEST(GamePreparationTest, RestCountersStartFromTheDurabilityLetter) {
  FixtureLeague league;
  auto game = test::MakeFixtureGame();
  // Each letter after b adds 5 plays. Player slots begin at 1, hence the i + 1 in both loops
  // below.
  const std::array<std::pair<char, int>, 4> letters = {{{'b', 0}, {'c', 5}, {'d', 10}, {'e', 15}}};
  for (std::size_t i = 0; i < letters.size(); ++i)
    game->Side(2).players[i + 1].depth.durabilityQualifier = static_cast<std::uint8_t>(letters[i].first);
  PrepareGame(*game, league.Env());
  for (std::size_t i = 0; i < letters.size(); ++i)
    EXPECT_EQ(game->Side(2).fatigue[i + 1].RestPlays, letters[i].second) << letters[i].first;
}

TEST(GamePreparationTest, TeamProfilesComeFromTheOwnPlayersRealSeasons) {
  FixtureLeague league;
  auto game = test::MakeFixtureGame();
  // Side 2 never threw a pass; on side 1 a player of another team is ignored.
  for (PlayerBlock& b : game->Side(2).players) {
    // With completions and yards at 0 the quotient would be 0 / (1 + 0) = 0, so a team without
    // passes must get the fixed 11.0 instead.
    b.realSeason.passAttempts = 0;
    b.realSeason.completions = 0;
    b.realSeason.passingYards = 0;
  }
  PlayerBlock& stranger = game->Side(1).players[kR];
  // The number 9 makes him a stranger on side 1; at 30 yards a completion he would distort the
  // average if he were counted.
  stranger.player.teamNumber = 9;
  stranger.realSeason.completions = 300;
  stranger.realSeason.passingYards = 9000;
  PrepareGame(*game, league.Env());

  EXPECT_EQ(game->prepared.TeamYardsPerCompletion[2], 11.0);
  double yards = 0, completions = 0;
  // Repeats the calculation over the roster with the same team filter, so the expected value
  // follows the fixture's numbers.
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    const PlayerBlock& b = game->Side(1).players[p];
    if (b.player.teamNumber != 1) continue;
    yards += b.realSeason.passingYards;
    completions += b.realSeason.completions;
  }
  // The profile has a floor of 8.0, and below it the plain quotient would no longer be the value
  // to expect. The 1 added to the completions keeps the divisor above zero.
  ASSERT_GE(yards / (1 + completions), 8.0);
  EXPECT_DOUBLE_EQ(game->prepared.TeamYardsPerCompletion[1], yards / (1 + completions));
  // A team of runners only is held to three runs in four.
  EXPECT_EQ(game->prepared.TeamRunPercent[2], 75);
}

TEST(GamePreparationTest, CollegeHurryLevelFromPlaysPerGameAgainstADrawnThreshold) {
  struct Case {
    int snaps;  // real rushes and passes of the whole roster
    int games;
    double draw;  // the threshold is 65 plus RollNumber(10)
    int level;
  };
  // 80 plays a game beat a threshold of 65 + 1 = 66 and give 6; 68 beat 66 as well but give -2. A
  // draw of 0.5 raises the threshold to 71, which 68 no longer reach.
  const std::array<Case, 4> cases = {{
      {80 * 16, 16, 0.0, 6},
      {68 * 16, 16, 0.0, -2},  // past the threshold but under 70
      {68 * 16, 16, 0.5, 0},   // threshold 71
      {90 * 9, 9, 0.0, 0},     // too few games, the threshold is drawn all the same
  }};
  FixtureLeague league;
  for (const Case& c : cases) {
    auto game = test::MakeFixtureGame();
    PlaySide& college = game->Side(1);
    // Only side 1 is made a college team here, so side 2 must keep level 0 and one draw is enough
    // for the threshold.
    college.team.levelCode = "C";
    for (PlayerBlock& b : college.players) {
      b.realSeason.rushingAttempts = b.realSeason.passAttempts = 0;
      // Games are only lowered, never raised, so no player ends up with more than the case allows.
      b.realSeason.games = std::min<std::uint8_t>(b.realSeason.games, static_cast<std::uint8_t>(c.games));
    }
    college.players[1].realSeason.rushingAttempts = static_cast<std::int16_t>(c.snaps / 2);
    // Takes the remainder rather than a second half, so an odd number of snaps would still add up.
    college.players[2].realSeason.passAttempts = static_cast<std::int16_t>(c.snaps - c.snaps / 2);
    const std::array<double, 1> draws = {c.draw};
    ScopedRandomScript script(draws);
    PrepareGame(*game, league.Env());
    EXPECT_EQ(script.Remaining(), 0u) << c.snaps;
    EXPECT_EQ(game->prepared.CollegeHurryLevel[1], c.level) << c.snaps;
    EXPECT_EQ(game->prepared.CollegeHurryLevel[2], 0);
  }
}

TEST(GamePreparationTest, TheFirstGameOfATeamGivesNoNormsAndKeepsItsRunShare) {
  PreparedLeague l;
  // These figures and games would yield a norm, so its absence at the end comes from the home
  // team's missing games.
  l.norms = OneTeamNorms({Runner("B", {1000, 5000}, {2000, 9000})});
  l.norms.teams[1].gamesPlayed = 6;
  l.norms.teams[1].plays = 1500;
  auto game = std::make_unique<Game>();
  ASSERT_TRUE(l.Load(*game, 1, 2));
  // The visitor has played; its rushes came at twice its real share.
  game->Side(1).team.won = 3;
  PlaySide& visitor = game->Side(1);
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    PlayerBlock& b = visitor.players[p];
    if (b.player.teamNumber != 1) continue;
    // Clearing the team's own players first leaves player 1 as the sole source of the shares.
    b.realSeason.rushingAttempts = b.realSeason.passAttempts = b.realSeason.timesSacked = 0;
    b.replaySeason.rushingAttempts = b.replaySeason.passAttempts = b.replaySeason.timesSacked = 0;
  }
  // The real share is 100 / 200 = 0.5 and the replay share 40 / 50 = 0.8. The cube of 0.5 / 0.8 is
  // about 0.244, well under the floor of 0.7 that is expected below.
  visitor.players[1].realSeason.rushingAttempts = 100;
  visitor.players[1].realSeason.passAttempts = 100;
  visitor.players[1].replaySeason.rushingAttempts = 40;
  visitor.players[1].replaySeason.passAttempts = 10;
  SeedRandom(11);
  PrepareGame(*game, l.Env());
  EXPECT_EQ(game->prepared.norms, NormAdjustments{});
  EXPECT_DOUBLE_EQ(game->prepared.RunShareFactor[1], 0.7);  // (0.5 / 0.8)^3, held at 0.7
  // The home team has played nothing yet, so its share stays untouched.
  EXPECT_EQ(game->prepared.RunShareFactor[2], 1.0);
}

TEST(GamePreparationTest, LeagueCheckRefusesMixedPlayoffAndOutOfDecadeLeagues) {
  PreparedLeague l;
  EXPECT_TRUE(LeagueAllowsNorms(l.Env()));

  // Each rule is broken alone and then put back, so that a refusal can only come from the one just
  // changed.
  const int season = l.teams->CompareTeams[3].seasonYear;
  l.teams->CompareTeams[3].seasonYear = 1985;
  EXPECT_FALSE(LeagueAllowsNorms(l.Env()));
  l.teams->CompareTeams[3].seasonYear = season;

  l.rules.IsPlayoffFolder = 1;
  EXPECT_FALSE(LeagueAllowsNorms(l.Env()));
  l.rules.IsPlayoffFolder = 0;

  l.rules.GameEra = 10;  // the 2000's hold no 2017 league
  EXPECT_FALSE(LeagueAllowsNorms(l.Env()));
  l.rules.GameEra = 11;
  // Accepting again at the end shows that the earlier changes were undone and that 2017 falls
  // within era 11.
  EXPECT_TRUE(LeagueAllowsNorms(l.Env()));
}

TEST(GamePreparationTest, AnImplausibleDefensiveLogStopsTheNorms) {
  ScoutingLog log;
  // Writes count entries beginning at index from, so later calls append to earlier ones. Entry e
  // starts at e * kEntryLength, and the down and the call sit at fixed offsets within it.
  auto fill = [&log](int count, ScoutingLog::DefensiveCallType call, int from) {
    for (int e = from; e < from + count; ++e) {
      log.entries[e * ScoutingLog::kEntryLength + ScoutingLog::kDownOffset] = 1;
      log.entries[e * ScoutingLog::kEntryLength + ScoutingLog::kDefensiveCallOffset] = call;
    }
  };
  fill(9, ScoutingLog::kRunCall, 0);
  fill(51, ScoutingLog::kPassCall, 9);  // 85 per cent passes
  EXPECT_FALSE(DefensiveLogPlausible(log, 1990));
  // The same log passes for 1949, so the season decides along with the share of passes.
  EXPECT_TRUE(DefensiveLogPlausible(log, 1949));
  // Starting at 60 keeps the first entries, which makes 51 passes in 90 calls.
  fill(30, ScoutingLog::kRunCall, 60);  // now 57 per cent
  EXPECT_TRUE(DefensiveLogPlausible(log, 1990));
}

}  // namespace
}  // namespace fb
