#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "store/PlaySide.h"
#include "store/RandomDraw.h"
#include "store/TeamFiles.h"
#include "team/AlternateRealityData.h"
#include "team/TeamLoad.h"
#include "team/TeamLoadFixture.h"

namespace fb {
namespace {

constexpr int kSeason = 2000;
constexpr int kSlot = 1;

// A season's NFL figures picked so the bands below are easy to follow.
std::unique_ptr<EraTables> PlainEra() {
  auto era = std::make_unique<EraTables>();
  for (const int season : {kSeason, 2011}) {
    era->yardsPerRush.At(1, season) = 4.0;
    era->completionPct.At(1, season) = 60.0;
    era->interceptionPct.At(1, season) = 2.5;
    era->yardsPerCompletion.At(1, season) = 12.0;
    era->puntReturnAvg.At(1, season) = 9.0;
    era->kickReturnAvg.At(1, season) = 21.0;
  }
  return era;
}

// Draws named by what they give: RollNumber(n) = k, a noise of n that
// comes out as `up` minus `down`, a chance missed.
class DrawScript {
 public:
  DrawScript& Roll(int n, int k) {
    draws_.push_back((k - 0.5) / n);
    return *this;
  }
  DrawScript& Noise(int n, int up = 1, int down = 1) { return Roll(n, up).Roll(n, down); }
  DrawScript& Miss(int n) { return Roll(n, 2); }
  DrawScript& Real(double u) {
    draws_.push_back(u);
    return *this;
  }
  const std::vector<double>& Draws() const { return draws_; }

 private:
  std::vector<double> draws_;
};

class AlternateRealityData : public ::testing::Test {
 protected:
  AlternateRealityData() : side_(std::make_unique<PlaySide>()), era_(PlainEra()) {}

  PlayerBlock& Player() { return side_->players[kSlot]; }
  const AlternateRealityRecord& Record() const { return side_->load.alternateReality[kSlot]; }

  void SetPlayer(const std::string& offense, const std::string& defense, int games) {
    Player() = PlayerBlock{};
    Player().player.offensePosition = offense;
    Player().player.defensePosition = defense;
    Player().realSeason.games = static_cast<std::uint8_t>(games);
    Player().realSeason.seasonYearByte = kSeason - 1850;
  }

  void Build() { BuildAlternateRealityData(*side_, kSlot, *era_); }

  std::unique_ptr<PlaySide> side_;
  std::unique_ptr<EraTables> era_;
};

// Every draw of a back's record in the order taken, down to the two dropped
// draws of an alternate season, and every field that comes of them.
TEST_F(AlternateRealityData, ScriptedRunningBackGetsEveryFieldInDrawOrder) {
  SetPlayer("RB ", "", 16);
  PlayerStatLine& real = Player().realSeason;
  real.fumbles = 3;
  real.rushingAttempts = 200;
  real.rushingYards = 1000;
  real.longestRun = 45;
  real.receptions = 20;
  real.receivingYards = 160;
  real.longestReception = 22;
  real.longestInterceptionReturn = 7;
  PlayerRatingsRecord& ratings = Player().ratings;
  ratings.runBlockRating = 1;
  ratings.passBlockRating = 1;
  ratings.receivingRating = 4;
  ratings.runDefenseRating = 2;
  side_->load.SeasonGames = 16;
  side_->load.alternateReality[kSlot].stored[45] = 0xCC;

  DrawScript s;
  s.Noise(20, 5, 2).Roll(10, 1).Noise(20, 1, 2);             // 4: rushing average, both noises taken
  s.Noise(20, 3, 1).Miss(10);                                // 5: receiving average
  s.Noise(20).Miss(10);                                      // 6: passing average
  s.Noise(10).Miss(10).Miss(10);                             // 7: completions
  s.Noise(50, 1, 4).Miss(10);                                // 8: interceptions
  s.Noise(50).Roll(10, 1).Noise(35, 6, 1);                   // 9: touchdown passes
  s.Noise(3, 3, 1).Roll(5, 1).Roll(3, 1).Noise(3, 1, 2);     // 10: catch rating 4 + 2, then the second chance -1
  s.Noise(7, 2, 1).Miss(10).Noise(7).Miss(10);               // 13: the extra factor, then field goals
  s.Noise(20).Miss(10).Noise(20, 1, 3).Miss(10);             // 14: kick, then punt returns
  s.Noise(10, 4, 1);                                         // 15: receiving usage
  s.Real(0.5).Roll(20, 1).Roll(10, 3).Roll(10, 3).Miss(10);  // 16: a light load, 100 + 1
  s.Real(0.5).Miss(3).Real(0.5).Miss(3).Real(0.5).Miss(3).Roll(3, 1);
  s.Miss(2).Miss(5).Miss(7).Miss(10).Roll(3, 1);  // the alternate season's games
  s.Real(0.5).Real(0.5).Miss(5).Miss(5);          // and its fumbles
  ScopedRandomScript script(s.Draws());

  Build();

  EXPECT_EQ(script.Remaining(), 0u);
  const AlternateRealityRecord& r = Record();
  EXPECT_EQ(r.Games, 16);
  // 5.0975 yards a carry against the era's 4.0: 115 x 4 / 5.0975 = 90.2.
  EXPECT_EQ(r.RushAverageFactor, 90 + 3 - 1);
  EXPECT_EQ(r.ReceivingAverageFactor, 100 + 2);
  // Without passing his figures lie far below every band.
  EXPECT_EQ(r.PassAverageFactor, 250);
  EXPECT_EQ(r.CompletionFactor, 250);
  // 1 per cent against 2.5: 50 x 2.5 and 70 x 2.5.
  EXPECT_EQ(r.InterceptionFactor, 125 - 3);
  EXPECT_EQ(r.TouchdownPassFactor, 175 + 5);
  EXPECT_EQ(r.Receiving, 4 + 2 - 1);
  EXPECT_EQ(r.ExtraFactor1, 100);
  EXPECT_EQ(r.ExtraFactor2, 101);
  EXPECT_EQ(r.FieldGoalFactor, 100);
  EXPECT_EQ(r.KickReturnFactor, 100);
  EXPECT_EQ(r.PuntReturnFactor, 98);
  // 5 / 4 of his share plus 3, then 16 / 16.01 of each usage.
  EXPECT_EQ(r.ReceivingUsage, 128);
  EXPECT_EQ(r.RushUsage, 101);
  EXPECT_EQ(r.PassUsage, 100);
  EXPECT_EQ(r.ExtraUsage1, 100);
  EXPECT_EQ(r.Fumbles, 3);
  EXPECT_EQ(r.RushLong, 45);
  EXPECT_EQ(r.ReceivingLong, 22);
  EXPECT_EQ(r.PassLong, 0);
  EXPECT_EQ(r.InterceptionLong, 7);
  // No defensive or line position: his own ratings stand.
  EXPECT_EQ(r.RunDefense, 2);
  EXPECT_EQ(r.RunBlock, 1);
  EXPECT_EQ(r.stored[45], 0xCC);
}

// A workhorse back's heavy load, the cap at about 22 carries a game and the
// blocker's cap at 200, and a passer's cap at about 40 attempts a game.
TEST_F(AlternateRealityData, UsageCapsHoldHeavyRunnersAndPassers) {
  struct Case {
    const char* position;
    int attempts;
    int runBlock;
    std::vector<double> usageDraws;  // from the first draw of the usage step
    int expected;
  };
  // 400 carries in 16 games: 24.8 a game, above 17 + 3u for any u.
  const auto heavy = [](int up, int down) {
    DrawScript s;
    s.Real(0.9).Roll(10, up).Roll(30, down).Miss(10);
    for (int k = 0; k < 3; ++k) s.Real(0.5).Miss(3);
    return s;
  };
  std::vector<Case> cases;
  // 109 percent of 24.8 carries is 27 a game, above 21: 22 / 24.84 x 100.
  cases.push_back({"RB", 400, 0, heavy(10, 1).Roll(3, 1).Draws(), 89});
  // 170 carries, 10.6 a game: a light load of 100 + 20, and two chances of
  // 50 more (the third needs fewer than 8 a game); 220 percent is 23.2 a
  // game, above 23: 22 / 10.56 x 100.
  {
    DrawScript s;
    s.Real(0.5).Roll(20, 20).Miss(10).Miss(10).Miss(10);
    for (int k = 0; k < 2; ++k) s.Real(0.99).Roll(3, 1).Roll(50, 50);
    s.Real(0.99).Roll(3, 1).Roll(3, 3);
    cases.push_back({"RB", 170, 0, s.Draws(), 208});
  }
  // 60 carries, 3.7 a game: all three chances give 270 percent, still
  // below the cap; a blocker may not pass 200.
  {
    DrawScript s;
    s.Real(0.5).Roll(20, 20).Miss(10).Miss(10).Miss(10);
    for (int k = 0; k < 3; ++k) s.Real(0.99).Roll(3, 1).Roll(50, 50);
    s.Roll(3, 3);
    cases.push_back({"RB", 60, 3, s.Draws(), 200});
    cases.push_back({"RB", 60, 0, s.Draws(), 270});
  }
  // 700 attempts, 43.5 a game: heavy for a passer; 109 percent of it is
  // above 39: 40 / 43.48 x 100.
  cases.push_back({"QB", 700, 0, heavy(10, 1).Roll(4, 1).Draws(), 92});

  for (const Case& k : cases) {
    SetPlayer(k.position, "", 16);
    const bool passer = std::string(k.position) == "QB";
    (passer ? Player().realSeason.passAttempts : Player().realSeason.rushingAttempts) =
        static_cast<std::int16_t>(k.attempts);
    Player().ratings.runBlockRating = static_cast<std::uint8_t>(k.runBlock);

    // The draws for a player without returns, catches or a defensive
    // position: every noise 0 and every chance missed.
    DrawScript s;
    s.Noise(20).Miss(10).Noise(20).Miss(10).Noise(20).Miss(10);
    s.Noise(10).Miss(10).Miss(10).Noise(50).Miss(10).Noise(50).Miss(10);
    s.Noise(7).Miss(10).Noise(7).Miss(10).Noise(20).Miss(10).Noise(20).Miss(10);
    std::vector<double> draws = s.Draws();
    draws.insert(draws.end(), k.usageDraws.begin(), k.usageDraws.end());
    ScopedRandomScript script(draws);

    Build();

    EXPECT_EQ(script.Remaining(), 0u) << k.position << k.attempts;
    // 16 / 16.01 of the value leaves it as it is.
    EXPECT_EQ(passer ? Record().PassUsage : Record().RushUsage, k.expected) << k.position << k.attempts;
  }
}

// Whatever the draws, the groups' limits hold.
TEST_F(AlternateRealityData, PositionGroupsHoldTheirRatingLimitsForAnyDraws) {
  struct Case {
    const char* offense;
    const char* defense;
    int rating;  // every rating of the player
    int receptions;
  };
  const Case cases[] = {
      {"", "DE", 0, 0},   {"", "DT ", 9, 0},  {"", "DL", 2, 0},   {"", "CB", 9, 0},
      {"", "S", 0, 0},    {"", "DB", 2, 0},   {"C-G", "", 1, 0},  {"T", "", 11, 0},
      {"WR", "", 11, 40}, {"TE", "", 10, 40}, {"HB", "", 10, 40},  // more catches than carries: a tight end
  };
  for (const Case& k : cases) {
    for (std::uint64_t seed = 1; seed <= 150; ++seed) {
      SeedRandom(seed);
      SetPlayer(k.offense, k.defense, 16);
      PlayerRatingsRecord& ratings = Player().ratings;
      for (std::uint8_t* rating : {&ratings.runDefenseRating, &ratings.passDefenseRating, &ratings.passRushRating,
                                   &ratings.runBlockRating, &ratings.passBlockRating, &ratings.receivingRating})
        *rating = static_cast<std::uint8_t>(k.rating);
      Player().realSeason.receptions = static_cast<std::uint8_t>(k.receptions);
      Player().realSeason.rushingAttempts = 10;
      Build();
      const AlternateRealityRecord& r = Record();
      const std::string group = std::string(k.offense) + k.defense + " seed " + std::to_string(seed);
      const std::string defense = k.defense;
      if (defense.starts_with("D") && defense != "DB") {
        EXPECT_EQ(r.PassDefense, 0) << group;
        EXPECT_GE(r.RunDefense, 3) << group;
        EXPECT_GE(r.PassRush, 1) << group;
      } else if (!defense.empty()) {
        EXPECT_LE(r.RunDefense, 1) << group;
        EXPECT_LE(r.PassRush, 1) << group;
        EXPECT_GE(r.PassDefense, 3) << group;
      } else if (std::string(k.offense) == "WR") {
        EXPECT_GE(r.Receiving, 1) << group;
        EXPECT_LE(r.Receiving, 12) << group;
      } else if (k.receptions > 0) {
        EXPECT_LE(r.Receiving, 10) << group;
        // Only a running back's carries are drawn.
        EXPECT_EQ(r.RushUsage, 100) << group;
      } else {
        EXPECT_GE(r.RunBlock, 3) << group;
        EXPECT_LE(r.RunBlock, 11) << group;
        EXPECT_GE(r.PassBlock, 3) << group;
        EXPECT_LE(r.PassBlock, 11) << group;
      }
      // No passing at all, whatever the noise.
      EXPECT_EQ(r.CompletionFactor, 250) << group;
      EXPECT_EQ(r.PassAverageFactor, 250) << group;
    }
  }
}

// The usages and fumbles follow his games through 16 bits of room; a
// receiver without a catch rating keeps his real share of the targets.
TEST_F(AlternateRealityData, UsagesFollowTheGamesAndAnUnratedReceiverKeepsHisShare) {
  struct Case {
    int games;
    int usage;
    int fumbles;
  };
  for (const Case& k : {Case{16, 100, 2}, Case{1, 99, 2}, Case{0, 0, 0}}) {
    SeedRandom(3);
    SetPlayer("TE", "", k.games);
    Player().realSeason.receptions = 10;
    Player().realSeason.fumbles = 2;
    Build();
    const AlternateRealityRecord& r = Record();
    EXPECT_EQ(r.ReceivingUsage, k.usage) << k.games;
    for (const std::int16_t usage : {r.RushUsage, r.PassUsage, r.ExtraUsage1, r.ExtraUsage2, r.ExtraUsage3})
      EXPECT_EQ(usage, k.usage) << k.games;
    EXPECT_EQ(r.Fumbles, k.fumbles) << k.games;
    EXPECT_EQ(r.Receiving, 0) << k.games;
  }
}

// Outside the era table's trusted years the 2011 figures stand in: the
// nearest row the table holds for 1850 would read 40 yards a carry.
TEST_F(AlternateRealityData, SeasonByteZeroReadsTheStandInSeason) {
  era_->yardsPerRush.At(1, kEraFirstYear) = 40.0;
  SetPlayer("RB", "", 16);
  Player().realSeason.seasonYearByte = 0;
  Player().realSeason.rushingAttempts = 100;
  Player().realSeason.rushingYards = 600;  // 6.09 a carry: 115 x 4 / 6.09 = 75.48
  DrawScript s;
  s.Noise(20).Miss(10);
  ScopedRandomScript script(s.Draws());
  Build();
  EXPECT_EQ(Record().RushAverageFactor, 75);
}

class AlternateRealityLoad : public test::TeamLoadFixture {
 protected:
  static constexpr int kBuiltSlot = 4;   // a back without a replay game
  static constexpr int kPlayedSlot = 5;  // one who has played
  static constexpr std::uint8_t kStoredGames = 77;

  void WriteTeamWithStoredRecords() {
    PlaySide side = test::MakeFixtureSide(kTeam);
    side.players[kPlayedSlot].replaySeason.games = 2;
    WriteTeamRecord(TeamImage());
    WriteRoster(RosterImage(side));
    for (const int slot : {kBuiltSlot, kPlayedSlot}) {
      AlternateRealityRecord stored{};
      stored.Games = kStoredGames;
      stored.RushAverageFactor = 1;
      WriteRecord(File(std::string(kAlternateFileName)), AlternateRealityRecord::kLength, (kTeam - 1) * 192 + slot,
                  EncodeRecord(stored));
    }
  }
};

TEST_F(AlternateRealityLoad, OnlyPlayersWithoutAReplayGameAreDrawnAndOnlyInAlternateReality) {
  WriteTeamWithStoredRecords();
  for (const int mode : {0, 1}) {
    rules_.AlternateRealityMode = static_cast<std::uint8_t>(mode);
    const auto side = Load();
    const auto& records = side->load.alternateReality;
    EXPECT_EQ(records[kPlayedSlot].Games, kStoredGames) << mode;
    EXPECT_EQ(records[kPlayedSlot].RushAverageFactor, 1) << mode;
    if (mode == 1) {
      EXPECT_EQ(records[kBuiltSlot].Games, side->players[kBuiltSlot].realSeason.games);
      EXPECT_GT(records[kBuiltSlot].RushAverageFactor, 1);
    } else {
      EXPECT_EQ(records[kBuiltSlot].Games, kStoredGames);
    }
  }
}

}  // namespace
}  // namespace fb
