#include <gtest/gtest.h>

#include <memory>

#include "support/FixtureSide.h"
#include "team/UsageLevels.h"

namespace fb::test {
namespace {

const int kUsageLevelsTestBack = FixtureSlot("Dunmore");
const int kReceiver = FixtureSlot("Hale");
const int kReturner = FixtureSlot("Odom");

// A 16-game real season (1985) in a 16-game league, season triggers at 100,
// 110 and 120 per cent, game triggers at 10, 15 and 20 per cent; the team has
// played 10 games. The back carried 200 times in 16 real games.
class UsageLevels : public ::testing::Test {
 protected:
  UsageLevels() : side_(std::make_unique<PlaySide>(MakeFixtureSide())) {
    era_->games.At(1, kFixtureSeason) = 16;
    era_->games.At(1, 2006) = 17;
    rules_.GamesPerSeason = 16;
    rules_.UsagePenaltyPercent = {0, 0, 10, 20};
    rules_.UsagePenaltyGameChoice = {0, 5, 10, 15};
    rules_.SeasonUsagePenalties = 1;
    side_->load.SideGamesPlayed = 10;
    Real(kUsageLevelsTestBack).rushingAttempts = 200;
  }

  PlayerStatLine& Real(int slot) { return side_->players[slot].realSeason; }
  PlayerStatLine& Replay(int slot) { return side_->players[slot].replaySeason; }
  PlayerStatLine& Today(int slot) { return side_->gameStats[slot]; }

  std::optional<UsageMargins> Evaluate(int slot, GameTypeCode type = GameTypeCode::League) {
    return ComputeUsagePenaltyLevels(*side_, slot, UsageContext{rules_, *era_, type, true});
  }

  std::unique_ptr<EraTables> era_ = std::make_unique<EraTables>();
  LeagueRulesRecord rules_;
  std::unique_ptr<PlaySide> side_;
};

TEST_F(UsageLevels, SeasonRuleLevelFollowsTheUsedShareOfTheRealSeason) {
  struct Case {
    int replay, today, level;
  };
  // 221 of 200 is a ratio of 1.105, past 110 per cent; 241 passes 120.
  for (const Case c : {Case{200, 0, 0}, Case{200, 1, 1}, Case{200, 21, 2}, Case{220, 21, 3}}) {
    side_->rushingUsageLevel[kUsageLevelsTestBack] = 0;
    Replay(kUsageLevelsTestBack).rushingAttempts = static_cast<std::int16_t>(c.replay);
    Today(kUsageLevelsTestBack).rushingAttempts = static_cast<std::int16_t>(c.today);
    Evaluate(kUsageLevelsTestBack);
    EXPECT_EQ(side_->rushingUsageLevel[kUsageLevelsTestBack], c.level) << c.replay << " + " << c.today;
  }
  EXPECT_EQ(side_->load.SeasonGames, 16);
  EXPECT_DOUBLE_EQ(side_->load.UsageProration, 1.0);
}

TEST_F(UsageLevels, ALevelNeverFallsWithinTheGame) {
  Replay(kUsageLevelsTestBack).rushingAttempts = 240;
  Today(kUsageLevelsTestBack).rushingAttempts = 5;
  Evaluate(kUsageLevelsTestBack);
  ASSERT_EQ(side_->rushingUsageLevel[kUsageLevelsTestBack], 3);
  // A later call that computes less keeps the level.
  Replay(kUsageLevelsTestBack).rushingAttempts = 100;
  Evaluate(kUsageLevelsTestBack);
  EXPECT_EQ(side_->rushingUsageLevel[kUsageLevelsTestBack], 3);
}

TEST_F(UsageLevels, ExhibitionSkipsTheSeasonRuleButNotTheGameRule) {
  rules_.GameUsagePenalties = 1;
  Replay(kUsageLevelsTestBack).rushingAttempts = 300;
  // 21 of 200 carries in one game of a full real season: past 10 per cent.
  Today(kUsageLevelsTestBack).rushingAttempts = 21;
  Evaluate(kUsageLevelsTestBack, GameTypeCode::Exhibition);
  EXPECT_EQ(side_->rushingUsageLevel[kUsageLevelsTestBack], 1);
  Evaluate(kUsageLevelsTestBack);
  EXPECT_EQ(side_->rushingUsageLevel[kUsageLevelsTestBack], 3);
}

TEST_F(UsageLevels, PlayersWithoutARealPaceAreHeldAtTheTop) {
  const int lineman = FixtureSlot("Pike");
  ASSERT_EQ(Real(lineman).rushingAttempts, 0);
  // A real count of 0 counts as 1: two carries are twice his real season.
  Replay(lineman).rushingAttempts = 2;
  Evaluate(lineman);
  EXPECT_EQ(side_->rushingUsageLevel[lineman], 3);

  rules_.SeasonUsagePenalties = 0;
  rules_.GameUsagePenalties = 1;
  const int fullback = FixtureSlot("Garber");  // 40 real carries
  Real(fullback).rushingAttempts = 9;
  Evaluate(fullback);
  EXPECT_EQ(side_->rushingUsageLevel[fullback], 0);
  Today(fullback).rushingAttempts = 1;
  const auto margins = Evaluate(fullback);
  EXPECT_EQ(side_->rushingUsageLevel[fullback], 3);
  ASSERT_TRUE(margins);
  EXPECT_EQ(margins->RushUsageMargins[3], -1);
}

TEST_F(UsageLevels, SeasonExemptionSparesAPlayerWithEnoughRealAttempts) {
  rules_.RushingSeasonUsage = 4;  // 200 real carries
  Real(kUsageLevelsTestBack).rushingAttempts = 250;
  Replay(kUsageLevelsTestBack).rushingAttempts = 400;
  Evaluate(kUsageLevelsTestBack);
  EXPECT_EQ(side_->rushingUsageLevel[kUsageLevelsTestBack], 0);
  Real(kUsageLevelsTestBack).rushingAttempts = 199;
  Evaluate(kUsageLevelsTestBack);
  EXPECT_EQ(side_->rushingUsageLevel[kUsageLevelsTestBack], 3);
}

TEST_F(UsageLevels, MarginsCountDownToEachTrigger) {
  rules_.GameUsagePenalties = 1;
  rules_.MinimumRbGame = 1;
  Replay(kUsageLevelsTestBack).rushingAttempts = 150;
  Today(kUsageLevelsTestBack).rushingAttempts = 5;
  Real(kReturner).kickReturns = 40;
  const auto margins = Evaluate(kUsageLevelsTestBack);
  ASSERT_TRUE(margins);
  // The game allowances, 20, 30 and 40 carries, are tighter than the season's
  // 45, 65 and 85 left.
  EXPECT_EQ(margins->RushUsageMargins, (UsageMarginRow{0, 15, 25, 35}));
  EXPECT_EQ(margins->KickReturnUsageMargins, (UsageMarginRow{0, kNoUsageLimit, kNoUsageLimit, kNoUsageLimit}));

  rules_.GameUsagePenalties = 0;
  rules_.SpecialTeamsUsagePenalties = 1;
  Replay(kReturner).kickReturns = 20;
  const auto returner = Evaluate(kReturner);
  ASSERT_TRUE(returner);
  EXPECT_EQ(returner->KickReturnUsageMargins, (UsageMarginRow{0, 20, 24, 28}));

  // Another team's player in the side's roster is not evaluated.
  side_->players[kReceiver].player.teamNumber = kFixtureTeamNumber + 1;
  Replay(kReceiver).receptions = 200;
  EXPECT_FALSE(Evaluate(kReceiver));
  EXPECT_FALSE(Evaluate(0));
  EXPECT_EQ(side_->receivingUsageLevel[kReceiver], 0);
}

TEST_F(UsageLevels, PlayoffFolderCountsTheRegularSeasonAndThePlayoffGames) {
  rules_.IsPlayoffFolder = 1;
  rules_.SpecialTeamsUsagePenalties = 1;
  side_->load.SideGamesPlayed = 0;
  side_->plan.UsageBaseRushes[static_cast<std::size_t>(kUsageLevelsTestBack)] = 230;
  Real(kReturner).kickReturns = 40;
  side_->plan.UsageBaseKickReturns[static_cast<std::size_t>(kReturner)] = 30;

  // (0 + 16 + 1) / 16 stretches the real season; 230 regular-season carries
  // of 212.5 pass 100 but not 110 per cent.
  Evaluate(kUsageLevelsTestBack);
  EXPECT_DOUBLE_EQ(side_->load.UsageProration, 17.0 / 16);
  EXPECT_EQ(side_->rushingUsageLevel[kUsageLevelsTestBack], 1);
  const auto margins = Evaluate(kReturner);
  ASSERT_TRUE(margins);
  EXPECT_EQ(margins->KickReturnUsageMargins[1], 12);  // 42.5 - 30
}

TEST_F(UsageLevels, OutOfRangeLeagueAndTeamFiguresAreReadSafelyAndLeftInTheRecords) {
  rules_.GamesPerSeason = 2;
  side_->team.seasonYear = 1800;
  side_->team.levelCode = "C";
  side_->load.SideGamesPlayed = 0;
  Replay(kUsageLevelsTestBack).rushingAttempts = 201;
  Evaluate(kUsageLevelsTestBack);
  // 2006's 17 games less 5 for a late college team; 4 league games of 12.
  EXPECT_EQ(side_->load.SeasonGames, 12);
  EXPECT_DOUBLE_EQ(side_->load.UsageProration, 1.0);
  EXPECT_EQ(side_->rushingUsageLevel[kUsageLevelsTestBack], 1);
  EXPECT_EQ(rules_.GamesPerSeason, 2);
  EXPECT_EQ(side_->team.seasonYear, 1800);

  // A team past its league's season stretches the real season by its games.
  rules_.GamesPerSeason = 16;
  side_->team.seasonYear = kFixtureSeason;
  side_->team.levelCode = "P";
  side_->load.SideGamesPlayed = 19;
  Evaluate(kUsageLevelsTestBack);
  EXPECT_DOUBLE_EQ(side_->load.UsageProration, 20.0 / 16);
}

// The play raises the levels without the margins: every player of the side,
// under each rule set, ends with the levels and season figures the full
// evaluation gives, and a slot outside the side is left alone by both.
TEST_F(UsageLevels, RaisingWithoutMarginsLeavesWhatTheFullEvaluationLeaves) {
  struct Case {
    GameTypeCode type;
    int seasonRule, gameRule, minimums, playoff, today;
  };
  const Case cases[] = {
      {GameTypeCode::League, 1, 0, 0, 0, 3},     {GameTypeCode::League, 1, 1, 0, 0, 25},
      {GameTypeCode::Exhibition, 1, 1, 1, 0, 6}, {GameTypeCode::League, 0, 1, 1, 1, 12},
      {GameTypeCode::League, 1, 1, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.today);
    rules_.SeasonUsagePenalties = static_cast<std::uint8_t>(c.seasonRule);
    rules_.GameUsagePenalties = static_cast<std::uint8_t>(c.gameRule);
    rules_.MinimumRbGame = rules_.MinimumWrGame = rules_.MinimumQbGame = static_cast<std::uint8_t>(c.minimums);
    rules_.IsPlayoffFolder = static_cast<std::uint8_t>(c.playoff);
    side_->players[kReceiver].player.teamNumber = kFixtureTeamNumber + 1;
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      Today(slot).rushingAttempts = static_cast<std::int16_t>(c.today);
      Today(slot).receptions = static_cast<std::int16_t>(c.today / 2);
      Today(slot).passAttempts = static_cast<std::int16_t>(c.today * 2);
      Replay(slot).rushingAttempts = static_cast<std::int16_t>(slot * 3);
      Replay(slot).receptions = static_cast<std::int16_t>(slot);
    }
    PlaySide& full = *side_;
    auto raised = std::make_unique<PlaySide>(full);
    const UsageContext context{rules_, *era_, c.type, true};
    for (int slot = 0; slot <= kMaxPlayerSlot + 1; ++slot) {
      ComputeUsagePenaltyLevels(full, slot, context);
      RaiseUsagePenaltyLevels(*raised, slot, context);
    }
    EXPECT_EQ(raised->rushingUsageLevel, full.rushingUsageLevel);
    EXPECT_EQ(raised->receivingUsageLevel, full.receivingUsageLevel);
    EXPECT_EQ(raised->passingUsageLevel, full.passingUsageLevel);
    EXPECT_EQ(raised->load.SeasonGames, full.load.SeasonGames);
    EXPECT_EQ(raised->load.UsageProration, full.load.UsageProration);
  }
}

}  // namespace
}  // namespace fb::test
