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

// The bookings of a play raise the levels without the margins; what they
// raise and the side's figures they set must be those of the full evaluation,
// whichever rule decides.
TEST_F(UsageLevels, RaisingWithoutTheMarginsMatchesTheFullEvaluation) {
  struct Case {
    const char* name;
    int slot;
    int rushReplay, rushToday, catchReplay, catchToday;
    bool gameRule, playoff, exhibition;
    int rushLevel, catchLevel;  // of the full evaluation
  };
  const int lineman = FixtureSlot("Pike");
  // The back's 200 real carries and the receiver's 70 real catches, over a
  // whole real season.
  Real(kReceiver).receptions = 70;
  for (const Case c : {Case{"season rule", kUsageLevelsTestBack, 200, 21, 0, 0, false, false, false, 2, 0},
                       Case{"game rule", kUsageLevelsTestBack, 100, 21, 0, 0, true, false, false, 1, 0},
                       Case{"exhibition", kUsageLevelsTestBack, 300, 21, 0, 0, true, false, true, 1, 0},
                       Case{"playoff folder", kUsageLevelsTestBack, 0, 0, 0, 0, false, true, false, 1, 0},
                       Case{"no real pace", lineman, 2, 0, 0, 0, false, false, false, 3, 0},
                       Case{"receiver", kReceiver, 0, 0, 40, 8, true, false, false, 0, 1}}) {
    rules_.GameUsagePenalties = c.gameRule ? 1 : 0;
    rules_.IsPlayoffFolder = c.playoff ? 1 : 0;
    side_->load.SideGamesPlayed = c.playoff ? 0 : 10;
    side_->plan.UsageBaseRushes[static_cast<std::size_t>(kUsageLevelsTestBack)] = c.playoff ? 230 : 0;
    Replay(c.slot).rushingAttempts = static_cast<std::int16_t>(c.rushReplay);
    Today(c.slot).rushingAttempts = static_cast<std::int16_t>(c.rushToday);
    Replay(c.slot).receptions = static_cast<std::int16_t>(c.catchReplay);
    Today(c.slot).receptions = static_cast<std::int16_t>(c.catchToday);
    side_->rushingUsageLevel[c.slot] = 0;
    side_->receivingUsageLevel[c.slot] = 0;
    side_->passingUsageLevel[c.slot] = 0;
    const GameTypeCode type = c.exhibition ? GameTypeCode::Exhibition : GameTypeCode::League;

    auto raised = std::make_unique<PlaySide>(*side_);
    raised->load.SeasonGames = 0;
    raised->load.UsageProration = 0;
    RaiseUsagePenaltyLevels(*raised, c.slot, UsageContext{rules_, *era_, type, true});
    ASSERT_TRUE(Evaluate(c.slot, type)) << c.name;
    EXPECT_EQ(side_->rushingUsageLevel[c.slot], c.rushLevel) << c.name;
    EXPECT_EQ(side_->receivingUsageLevel[c.slot], c.catchLevel) << c.name;
    EXPECT_EQ(raised->rushingUsageLevel[c.slot], side_->rushingUsageLevel[c.slot]) << c.name;
    EXPECT_EQ(raised->receivingUsageLevel[c.slot], side_->receivingUsageLevel[c.slot]) << c.name;
    EXPECT_EQ(raised->passingUsageLevel[c.slot], side_->passingUsageLevel[c.slot]) << c.name;
    EXPECT_EQ(raised->load.SeasonGames, side_->load.SeasonGames) << c.name;
    EXPECT_DOUBLE_EQ(raised->load.UsageProration, side_->load.UsageProration) << c.name;
  }

  // A man of another team is left alone by both.
  side_->players[kReceiver].player.teamNumber = kFixtureTeamNumber + 1;
  side_->receivingUsageLevel[kReceiver] = 0;
  Today(kReceiver).receptions = 40;
  RaiseUsagePenaltyLevels(*side_, kReceiver, UsageContext{rules_, *era_, GameTypeCode::League, true});
  EXPECT_EQ(side_->receivingUsageLevel[kReceiver], 0);
}

// Where no rule can raise a level the bookings still set the side's figures,
// which the play formulas read, and leave every level as it stood.
TEST_F(UsageLevels, RaisingWithoutARuleSetsTheSideFiguresAndKeepsTheLevels) {
  struct Case {
    const char* name;
    int seasonRule;
    GameTypeCode type;
  };
  Replay(kUsageLevelsTestBack).rushingAttempts = 240;
  Today(kUsageLevelsTestBack).rushingAttempts = 21;
  for (const Case c : {Case{"no rule", 0, GameTypeCode::League},
                       Case{"exhibition under the season rule", 1, GameTypeCode::Exhibition}}) {
    rules_.SeasonUsagePenalties = c.seasonRule;
    rules_.GameUsagePenalties = 0;
    side_->load.SeasonGames = 0;
    side_->load.UsageProration = 0;
    side_->rushingUsageLevel[kUsageLevelsTestBack] = 1;
    RaiseUsagePenaltyLevels(*side_, kUsageLevelsTestBack, UsageContext{rules_, *era_, c.type, true});
    EXPECT_EQ(side_->rushingUsageLevel[kUsageLevelsTestBack], 1) << c.name;
    EXPECT_EQ(side_->load.SeasonGames, 16) << c.name;
    EXPECT_DOUBLE_EQ(side_->load.UsageProration, 1.0) << c.name;
  }
}

}  // namespace
}  // namespace fb::test
