// The field-goal formula with scripted draws: the kick's distance, the chance
// it shows, the draws it takes and what they decide, and the preview that
// leaves the game alone.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/PlayBox.h"
#include "engine/kicks/FieldGoalKick.h"
#include "engine/kicks/FieldGoalPlay.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

using test::CountedDraws;
using test::FixtureSlot;
using test::kHigh;
using test::RollOf;

std::uint8_t FieldGoalSeasonByte(int year) { return static_cast<std::uint8_t>(year - kSeasonYearByteBase); }

// Side 1 kicks with Tully from the defence's 15; Umber, a punter, holds and
// Ward, a centre, snaps for a 1985 team, so the snap carries the least risk.
// The era table is empty, so the chance starts from the kicker's own ratio.
// Tully has made 16 of 20, his longest 52 yards: his range is 39 yards.
struct KickFixture {
  KickFixture() {
    env.era = era.get();
    PlaySide& off = game->Side(1);
    off.roles.kicker = static_cast<std::uint8_t>(FixtureSlot("Tully"));
    off.roles.holder = static_cast<std::uint8_t>(FixtureSlot("Umber"));
    off.roles.longSnapper = static_cast<std::uint8_t>(FixtureSlot("Ward"));
    off.load.SeasonGames = 16;
    Real().fieldGoalsAttempted = 20;
    Real().fieldGoalsMade = 16;
    game->situation.BallSpot = 15;
    game->situation.PlayIndex = 40;
    game->flow.FieldGoalDistance = 32;
    game->flow.FieldGoalDefenseChoice = "BLOCK";
  }

  PlayerStatLine& Line(StatsKindCode set) { return PlayerStats(game->Side(1), set, game->Side(1).roles.kicker); }
  PlayerStatLine& Real() { return Line(StatsKindCode::RealSeason); }

  std::string Kick(CountedDraws& draws) {
    longest = 52;
    ratio = 0.8;
    return ResolveFieldGoalKick(*game, env.Env(), draws, ratio, longest);
  }
  // A kick whose every draw sits at the top of its range.
  std::string Kick() {
    CountedDraws draws({}, kHigh);
    return Kick(draws);
  }

  std::unique_ptr<EraTables> era = std::make_unique<EraTables>();
  test::TestEnvironment env;
  std::unique_ptr<Game> game = test::MakeFixtureGame();
  double ratio = 0.8;
  double longest = 52;
};

TEST(FieldGoalKickTest, DistanceCountsTheEndZoneTheSnapAndLaterKickersSetUpAYardDeeper) {
  struct Case {
    int ballSpot;
    int kickerSeason;
    const char* posts;
    int distance;
  };
  const std::array<Case, 4> cases{{
      {15, 1985, "ENDLINE", 32},
      {15, 2008, "ENDLINE", 33},
      {15, 2007, "ENDLINE", 32},
      {15, 1985, "GOALLINE", 22},
  }};
  for (const Case& c : cases) {
    KickFixture f;
    f.game->situation.BallSpot = c.ballSpot;
    f.Real().seasonYearByte = FieldGoalSeasonByte(c.kickerSeason);
    f.env.rules.GoalPostPosition = c.posts;
    f.Kick();
    EXPECT_EQ(f.game->flow.FieldGoalDistance, c.distance) << c.kickerSeason << " " << c.posts;
  }
}

// Each case changes the plain kick (0.8 + 0.07 for a 32-yard kick inside a
// 39-yard range = 0.87) in one way.
TEST(FieldGoalKickTest, ShownChanceFollowsTheKickerTheWeatherTheSnapAndTheBlockers) {
  struct Case {
    const char* what;
    std::function<void(KickFixture&)> change;
    double chance;
  };
  const std::vector<Case> cases{
      {"plain", [](KickFixture&) {}, 0.87},
      {"no block attempt", [](KickFixture& f) { f.game->flow.FieldGoalDefenseChoice = "WATCHFAKES"; }, 0.995},
      {"hurry-up", [](KickFixture& f) { f.game->situation.Tempo = 1; }, 0.8 * 0.97 + 0.07},
      {"20 mph behind", [](KickFixture& f) { f.game->weather.WindSpeed = 20; }, 0.97},
      {"20 mph against",
       [](KickFixture& f) {
         f.game->weather.WindSpeed = 20;
         f.game->weather.WindDirection = '-';
       },
       0.77},
      // The wind weighs by the distance asked, not the distance kicked.
      {"20 mph against, asked from 40",
       [](KickFixture& f) {
         f.game->weather.WindSpeed = 20;
         f.game->weather.WindDirection = '-';
         f.game->flow.FieldGoalDistance = 40;
       },
       0.8 - 20.0 / 75 + 0.07},
      {"12 degrees", [](KickFixture& f) { f.game->weather.Temperature = 12; }, 0.8 * 1.02 + 0.07},
      {"two kick blockers", [](KickFixture& f) { f.game->Side(2).load.KickBlockerCount = 2; }, 0.81},
      {"two kick blockers at 37 yards",
       [](KickFixture& f) {
         f.game->Side(2).load.KickBlockerCount = 2;
         f.game->situation.BallSpot = 20;
       },
       0.8 + 0.02 - 0.12},
      {"47 yards, past the range", [](KickFixture& f) { f.game->situation.BallSpot = 30; }, 0.8 - 0.08},
      // Longest 40: range 36 - 3 = 33 by his long, 7 yards past his long.
      {"47 yards, past his long",
       [](KickFixture& f) {
         f.game->situation.BallSpot = 30;
         f.longest = 40;
       },
       0.8 - 0.14 - 0.21},
      {"60 yards", [](KickFixture& f) { f.game->situation.BallSpot = 43; }, 0.8 - 0.21 - 0.24 - 0.1},
      // A perfect record over five kicks loses 0.15 and keeps the plain range.
      {"perfect in five",
       [](KickFixture& f) {
         f.Real().fieldGoalsAttempted = 5;
         f.Real().fieldGoalsMade = 5;
         f.ratio = 1;
       },
       0.85 + 0.04},
      // From the 5 the extra-point rate, kept between 0.7 and 0.999, replaces
      // the field-goal rate; with five tries or fewer the rate stands.
      {"from the 5, 20 of 30 tries",
       [](KickFixture& f) {
         f.game->situation.BallSpot = 5;
         f.Real().extraPointsAttempted = 30;
         f.Real().extraPointsMade = 20;
       },
       0.7 + 0.17},
      {"from the 5, 3 tries",
       [](KickFixture& f) {
         f.game->situation.BallSpot = 5;
         f.Real().extraPointsAttempted = 3;
         f.Real().extraPointsMade = 1;
       },
       0.8 + 0.17},
      // An untrained holder and snapper after 2001: risk 10.
      {"untrained snap and hold",
       [](KickFixture& f) {
         PlaySide& off = f.game->Side(1);
         off.team.seasonYear = 2005;
         off.roles.holder = static_cast<std::uint8_t>(FixtureSlot("Kirk"));
         off.roles.longSnapper = static_cast<std::uint8_t>(FixtureSlot("Pike"));
         off.players[FixtureSlot("Pike")].player.baseBlockingRatings = {1, 1};
       },
       0.8 - 0.18 + 0.07},
      {"untrained snap and hold at 47 yards",
       [](KickFixture& f) {
         PlaySide& off = f.game->Side(1);
         off.team.seasonYear = 2005;
         off.roles.holder = static_cast<std::uint8_t>(FixtureSlot("Kirk"));
         off.roles.longSnapper = static_cast<std::uint8_t>(FixtureSlot("Pike"));
         off.players[FixtureSlot("Pike")].player.baseBlockingRatings = {1, 1};
         f.game->situation.BallSpot = 30;
       },
       0.8 - 0.36 - 0.08},
      // 30 kicks this season against 20 real ones: u = 30 / 21 is above
      // 0.9 x L1, below L2 = 1.7; and a long lowered to 47 leaves the range 36.
      {"overused",
       [](KickFixture& f) {
         f.env.rules.SpecialTeamsUsagePenalties = 1;
         f.env.rules.UsagePenaltyPercent = {0, 0, 10, 20};
         f.env.rules.GamesPerSeason = 16;
         f.Line(StatsKindCode::ReplaySeason).fieldGoalsAttempted = 30;
       },
       0.8 * 0.9 + 0.04},
  };
  for (const Case& c : cases) {
    KickFixture f;
    c.change(f);
    CountedDraws draws({}, kHigh);
    ResolveFieldGoalKick(*f.game, f.env.Env(), draws, f.ratio, f.longest);
    EXPECT_NEAR(f.game->flow.FieldGoalChance, c.chance, 1e-9) << c.what;
  }
}

TEST(FieldGoalKickTest, SeasonLengthsAreRaisedForTheReckoningOnly) {
  KickFixture f;
  f.env.rules.GamesPerSeason = 0;
  PlaySide& off = f.game->Side(1);
  off.load.SeasonGames = 0;
  off.load.SideGamesPlayed = 10;
  f.Kick();
  EXPECT_EQ(f.env.rules.GamesPerSeason, 0);
  EXPECT_EQ(off.load.SeasonGames, 0);
  // 4 games over 8, at least 1, then stretched by (10 + 2) / 8.
  EXPECT_DOUBLE_EQ(off.load.UsageProration, 1.5);
}

TEST(FieldGoalKickTest, AGoodKickTakesThreeDrawsAndLeavesTheKickerAndTheTrace) {
  KickFixture f;
  CountedDraws draws({kHigh, RollOf(870, 1000), kHigh}, kHigh);
  EXPECT_EQ(f.Kick(draws), "G");
  EXPECT_EQ(draws.Taken(), 3u);
  EXPECT_EQ(f.game->offense.BallCarrier, FixtureSlot("Tully"));
  EXPECT_NEAR(f.ratio, 0.87, 1e-9);
  EXPECT_EQ(f.game->log.PlayKindTrace[41], kPlayKindFieldGoal);
  EXPECT_NEAR(f.game->log.PlayChanceTrace[41], 87, 1e-9);
}

TEST(FieldGoalKickTest, AMissDrawsEveryBlockRoll) {
  struct Case {
    const char* what;
    const char* defence;
    int blockers;
    std::vector<double> missDraws;  // Roll(20), Roll(3), Roll(2), Roll(3), Roll(7), Roll(5)
    const char* result;
  };
  const std::vector<Case> cases{
      {"nothing", "BLOCK", 0, {kHigh, kHigh, kHigh, kHigh, kHigh, kHigh}, "M"},
      {"one in twenty", "BLOCK", 0, {RollOf(1, 20), kHigh, kHigh, kHigh, kHigh, kHigh}, "BK"},
      {"one in twenty, watching fakes", "WATCHFAKES", 0, {RollOf(1, 20), kHigh, kHigh, kHigh, kHigh, kHigh}, "M"},
      {"the rush", "BLOCK", 1, {kHigh, RollOf(1, 3), RollOf(1, 2), RollOf(1, 3), kHigh, kHigh}, "BK"},
      {"the rush, too few blockers", "BLOCK", 1, {kHigh, RollOf(1, 3), RollOf(2, 2), RollOf(1, 3), kHigh, kHigh}, "M"},
      // 32 yards against a range of 39 less 7: long enough to be low.
      {"the rush on a long kick", "BLOCK", 1, {kHigh, RollOf(1, 3), RollOf(1, 2), kHigh, RollOf(7, 7), kHigh}, "BK"},
      {"the rush against a watching defence",
       "WATCHFAKES",
       1,
       {kHigh, RollOf(1, 3), RollOf(1, 2), RollOf(1, 3), kHigh, kHigh},
       "M"},
      {"the rush through a watching defence",
       "WATCHFAKES",
       1,
       {kHigh, RollOf(1, 3), RollOf(1, 2), RollOf(1, 3), kHigh, RollOf(1, 5)},
       "BK"},
  };
  for (const Case& c : cases) {
    KickFixture f;
    f.game->flow.FieldGoalDefenseChoice = c.defence;
    f.game->Side(2).load.KickBlockerCount = c.blockers;
    std::vector<double> script{kHigh, kHigh};  // no shortening roll, a miss
    script.insert(script.end(), c.missDraws.begin(), c.missDraws.end());
    script.push_back(kHigh);
    CountedDraws draws(script, 0.0);
    EXPECT_EQ(f.Kick(draws), c.result) << c.what;
    EXPECT_EQ(draws.Taken(), 9u) << c.what;
  }
}

TEST(FieldGoalKickTest, TheKicksOwnLuckChangesTheKickButNotTheShownChance) {
  struct Case {
    const char* what;
    std::function<void(KickFixture&)> change;
    std::vector<double> script;  // up to the Roll(1000)
    double ratio;
    std::size_t drawsAfter = 7;  // a miss: six block rolls and the snap
  };
  const std::vector<Case> cases{
      {"short roll 1 of 20: 31 is under 32", [](KickFixture&) {}, {RollOf(1, 20)}, 0.87 * 0.94},
      {"short roll 2 of 20", [](KickFixture&) {}, {RollOf(2, 20)}, 0.87},
      {"league correction",
       [](KickFixture& f) { f.game->prepared.norms[NormCategory::FieldGoal] = 0.05; },
       {kHigh},
       0.92},
      {"hot replay season: 10 of 10",
       [](KickFixture& f) {
         f.Line(StatsKindCode::ReplaySeason).fieldGoalsAttempted = 10;
         f.Line(StatsKindCode::ReplaySeason).fieldGoalsMade = 10;
       },
       {kHigh},
       0.87 * 0.8},
      {"even replay season, first real low",
       [](KickFixture& f) {
         f.Line(StatsKindCode::ReplaySeason).fieldGoalsAttempted = 10;
         f.Line(StatsKindCode::ReplaySeason).fieldGoalsMade = 8;
       },
       {kHigh, 0.0},
       0.87 * 0.9},
      {"even replay season, both reals high",
       [](KickFixture& f) {
         f.Line(StatsKindCode::ReplaySeason).fieldGoalsAttempted = 10;
         f.Line(StatsKindCode::ReplaySeason).fieldGoalsMade = 8;
       },
       {kHigh, kHigh, kHigh},
       0.87},
      {"cold replay season: 7 of 10",
       [](KickFixture& f) {
         f.Line(StatsKindCode::ReplaySeason).fieldGoalsAttempted = 10;
         f.Line(StatsKindCode::ReplaySeason).fieldGoalsMade = 7;
       },
       {kHigh, kHigh},
       1,
       1},  // 0.87 x 1.2 is sure to go in: only the snap is drawn after
  };
  for (const Case& c : cases) {
    KickFixture f;
    c.change(f);
    std::vector<double> script = c.script;
    script.push_back(kHigh);  // Roll(1000): a miss
    CountedDraws draws(script, kHigh);
    f.Kick(draws);
    EXPECT_NEAR(f.game->flow.FieldGoalChance, 0.87, 1e-9) << c.what;
    EXPECT_NEAR(f.ratio, c.ratio, 1e-9) << c.what;
    EXPECT_EQ(draws.Taken(), script.size() + c.drawsAfter) << c.what;
  }
}

TEST(FieldGoalKickTest, AnUntrainedPairFumblesOneSnapInTen) {
  for (const auto& [roll, result] : std::vector<std::pair<int, std::string>>{{10, "F"}, {11, "G"}}) {
    KickFixture f;
    PlaySide& off = f.game->Side(1);
    off.team.seasonYear = 2005;
    off.roles.holder = static_cast<std::uint8_t>(FixtureSlot("Kirk"));
    off.roles.longSnapper = static_cast<std::uint8_t>(FixtureSlot("Pike"));
    off.players[FixtureSlot("Pike")].player.baseBlockingRatings = {1, 1};
    CountedDraws draws({kHigh, RollOf(1, 1000), RollOf(roll, 100)});
    EXPECT_EQ(f.Kick(draws), result) << roll;
  }
}

TEST(FieldGoalKickTest, PreviewAnswersTheQuestionAndLeavesTheGameAndItsGenerator) {
  KickFixture f;
  // The game's own state differs from the question in every value asked.
  f.game->Side(1).roles.kicker = 0;
  f.game->flow.FieldGoalDefenseChoice = "WATCHFAKES";
  f.game->flow.FieldGoalDistance = 50;
  f.game->flow.FieldGoalChance = 0.25;
  f.game->offense.BallCarrier = FixtureSlot("Dunmore");
  const double proration = f.game->Side(1).load.UsageProration = 3;

  GamePhases::FieldGoalQuestion question;
  question.kicker = FixtureSlot("Tully");
  question.distance = 32;
  question.ratio = 0.8;
  question.longest = 52;
  question.defenseChoice = "BLOCK";

  const std::array<double, 4> script{0.1, 0.2, 0.3, 0.4};
  ScopedRandomScript scripted(script);
  GameFlow flow(*f.game, f.env.Env());
  EXPECT_NEAR(PreviewFieldGoalChance(flow, question), 0.87, 1e-9);
  EXPECT_EQ(scripted.Remaining(), script.size());

  EXPECT_EQ(f.game->Side(1).roles.kicker, 0);
  EXPECT_EQ(f.game->flow.FieldGoalDefenseChoice, "WATCHFAKES");
  EXPECT_EQ(f.game->flow.FieldGoalDistance, 50);
  EXPECT_DOUBLE_EQ(f.game->flow.FieldGoalChance, 0.25);
  EXPECT_EQ(f.game->offense.BallCarrier, FixtureSlot("Dunmore"));
  EXPECT_EQ(f.game->Side(1).load.UsageProration, proration);
  EXPECT_EQ(f.game->log.PlayKindTrace[41], 0);
  EXPECT_EQ(f.game->log.PlayChanceTrace[41], 0);
}

}  // namespace
}  // namespace fb
