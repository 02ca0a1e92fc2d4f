/*
 * Ranks small hand-built sides with ComputerDepth and reads each man's place back through
 * DepthNumber, where 10 is first on a chart, 9 second, and 0 not ranked. Most cases fill a
 * SmallSide with men who differ in one or two figures, so a rank shows which rule decided. Players
 * must be added before ComputerDepth runs, because the ranks are written into the side's player
 * blocks at that moment. The last case ranks the shared fixture side on every chart and then
 * empties it again with ClearDepthCharts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "roster/DepthChart.h"
#include "support/FixtureSide.h"

namespace fb {
namespace {

constexpr int kTeam = 7;

// A side of bare players: each gets only what a case sets.
struct SmallSide {
  PlaySide side;
  // Slots are handed out from 1, so the first man added is slot 1, the second slot 2. The cases
  // name men by this order of adding.
  int next = 1;

  SmallSide() {
    side.teamNumber = kTeam;
    side.team.levelCode = "P";
    side.team.seasonYear = 1985;
  }

  // Returns the block itself, not a copy, so a case sets further figures on it before ranking. The
  // defaults are a 16-game season in 1985 on the side's own team; a case overrides just what it
  // tests.
  PlayerBlock& Add(std::string offense, std::string defense = "") {
    auto& b = side.players[next++];
    b.player.teamNumber = kTeam;
    b.player.offensePosition = std::move(offense);
    b.player.defensePosition = std::move(defense);
    b.realSeason.games = 16;
    b.realSeason.seasonYearByte = 1985 - kSeasonYearByteBase;
    return b;
  }

  int Depth(int slot, DepthChart chart) const { return DepthNumber(side.players[slot], chart); }
};

void Blocking(PlayerBlock& b, int run, int pass) {
  b.ratings.runBlockRating = static_cast<std::uint8_t>(run);
  b.ratings.passBlockRating = static_cast<std::uint8_t>(pass);
}

TEST(ComputerDepthTest, OffensiveLinemanListedOnAllThreeLineChartsOnePointBehindThePureCodes) {
  SmallSide s;
  Blocking(s.Add("OL"), 6, 6);  // slot 1: ties go to him unless the point counts
  Blocking(s.Add("T"), 6, 6);
  Blocking(s.Add("G"), 6, 6);
  Blocking(s.Add("C"), 6, 6);
  ComputerDepth(s.side, EraTables{});

  EXPECT_EQ(s.Depth(2, DepthChart::Tackle), 10);
  EXPECT_EQ(s.Depth(3, DepthChart::Guard), 10);
  EXPECT_EQ(s.Depth(4, DepthChart::Center), 10);
  EXPECT_EQ(s.Depth(1, DepthChart::Tackle), 9);
  EXPECT_EQ(s.Depth(1, DepthChart::Guard), 9);
  EXPECT_EQ(s.Depth(1, DepthChart::Center), 9);
  // The group code reaches all three line charts, but a pure tackle is not listed at guard.
  EXPECT_EQ(s.Depth(2, DepthChart::Guard), 0);
}

TEST(ComputerDepthTest, GroupCodesGiveAPointToTheSpecialistOrTakeItFromHim) {
  SmallSide s;
  // The codes take slots 1 to 4 in this order. All rate 7, so a tie would go to the lower slot:
  // the "S" in slot 1 would lead the safeties if no point were given to the other two.
  for (const char* code : {"S", "DB", "LB-S", "CB"}) s.Add("", code).ratings.totalDefenseRating = 7;
  ComputerDepth(s.side, EraTables{});

  // Safety list: the pure "S" trails the "DB" and the "LB-S".
  EXPECT_EQ(s.Depth(2, DepthChart::Safety), 10);
  EXPECT_EQ(s.Depth(3, DepthChart::Safety), 9);
  EXPECT_EQ(s.Depth(1, DepthChart::Safety), 8);
  // Cornerback list: the pure "CB" leads the "DB".
  EXPECT_EQ(s.Depth(4, DepthChart::CB), 10);
  EXPECT_EQ(s.Depth(2, DepthChart::CB), 9);
  EXPECT_EQ(s.Depth(3, DepthChart::OLB), 10);
}

TEST(ComputerDepthTest, ReceiverWithFewerThanTenCatchesScoresAQuarter) {
  SmallSide s;
  auto& few = s.Add("WR");
  few.ratings.receivingRating = 8;  // 80, a quarter is 20
  few.realSeason.receptions = 9;
  auto& regular = s.Add("WR");
  regular.ratings.receivingRating = 3;  // 30
  regular.realSeason.receptions = 20;
  ComputerDepth(s.side, EraTables{});
  // The cut decides the order: uncut, 80 would beat 30. Nine catches is the highest count still
  // below ten.
  EXPECT_EQ(s.Depth(2, DepthChart::WR), 10);
  EXPECT_EQ(s.Depth(1, DepthChart::WR), 9);
}

struct GamesCase {
  int halfbackGames;
  int halfbackRunningBackDepth;
};

class HalfbackGamesTest : public testing::TestWithParam<GamesCase> {};

// A workhorse of 600 rushes in 14 games scores 600 / 15 + 2 = 42; the
// halfback's 300 rushes score 300 / (g + 1) + 2 times the games factor.
TEST_P(HalfbackGamesTest, FewGamesCutBothBackScores) {
  // Both backs get the same receiving rating, so rushes and games alone separate them. The
  // workhorse's 42 is the mark the halfback must pass to be ranked 10.
  SmallSide s;
  auto& halfback = s.Add("HB");
  halfback.realSeason.rushingAttempts = 300;
  halfback.realSeason.games = static_cast<std::uint8_t>(GetParam().halfbackGames);
  halfback.ratings.receivingRating = 4;
  auto& workhorse = s.Add("RB");
  workhorse.realSeason.rushingAttempts = 600;
  workhorse.realSeason.games = 14;
  workhorse.ratings.receivingRating = 4;
  ComputerDepth(s.side, EraTables{});
  EXPECT_EQ(s.Depth(1, DepthChart::RB), GetParam().halfbackRunningBackDepth);
  // Checks just that the "HB" code is listed on these two charts as well, whatever his rank there.
  EXPECT_NE(s.Depth(1, DepthChart::BlockingBack), 0);
  EXPECT_NE(s.Depth(1, DepthChart::TE), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, HalfbackGamesTest,
                         testing::Values(GamesCase{14, 9},  // 22: behind
                                         GamesCase{3, 10},  // 77 x 0.8 = 61.6: ahead
                                         GamesCase{2, 9}    // 102 x 0.4 = 40.8: behind again
                                         ));

TEST(ComputerDepthTest, OnlyTenAreRankedAndTheEleventhKeepsNothing) {
  SmallSide s;
  for (int i = 0; i < 11; ++i) s.Add("QB").realSeason.passAttempts = static_cast<std::int16_t>(100 + 10 * i);
  ComputerDepth(s.side, EraTables{});
  // Slot n has 90 + 10n attempts, so the last man added leads: slot 11 with 200 gets 10, slot 2
  // with 110 gets 1, and slot 1 with 100 falls off the list.
  for (int slot = 11; slot >= 2; --slot) EXPECT_EQ(s.Depth(slot, DepthChart::QB), slot - 1) << slot;
  EXPECT_EQ(s.Depth(1, DepthChart::QB), 0);
}

TEST(ComputerDepthTest, HurtAndInactivePlayersAreRankedOtherTeamsAndEmptySlotsAreNot) {
  SmallSide s;
  auto& hurt = s.Add("QB");
  hurt.realSeason.passAttempts = 400;
  hurt.player.injuryGames = 5;
  hurt.depth.injuryStatus = "o";
  auto& inactive = s.Add("QB");
  inactive.realSeason.passAttempts = 300;
  inactive.player.status = kInactiveListMark;
  auto& stranger = s.Add("QB");
  // The most attempts of the three, so he would take the 10 if his team number were ignored.
  stranger.realSeason.passAttempts = 500;
  stranger.player.teamNumber = kTeam + 1;
  ComputerDepth(s.side, EraTables{});
  EXPECT_EQ(s.Depth(1, DepthChart::QB), 10);
  EXPECT_EQ(s.Depth(2, DepthChart::QB), 9);
  EXPECT_EQ(s.Depth(3, DepthChart::QB), 0);

  // A side holding no team ranks nobody, not the empty slots.
  PlaySide empty;
  ComputerDepth(empty, EraTables{});
  for (int p = 1; p <= kMaxPlayerSlot; ++p)
    EXPECT_EQ(empty.players[p].depth.depthValues, (std::array<std::uint8_t, kDepthChartCount>{}));
}

TEST(ComputerDepthTest, DurablePasserWhoMissedGamesCountsHalf) {
  EraTables era;
  era.games.At(1, 1985) = 16;
  era.games.At(1, 2009) = 16;
  SmallSide s;
  auto& backup = s.Add("QB");
  backup.realSeason.passAttempts = 300;  // 150 after the cut
  backup.realSeason.games = 10;
  backup.depth.durabilityRating = 10;
  auto& starter = s.Add("QB");
  starter.realSeason.passAttempts = 200;
  starter.depth.durabilityRating = 10;
  auto& ancient = s.Add("QB");  // season 1910: measured against 2009
  ancient.realSeason.passAttempts = 220;
  ancient.realSeason.games = 12;
  ancient.realSeason.seasonYearByte = 1910 - kSeasonYearByteBase;
  ancient.depth.durabilityRating = 10;
  ComputerDepth(s.side, era);
  // After the cuts the scores are 200, 150 and 220 / 2 = 110. Uncut, the order would be 300, 220,
  // 200, so each man's rank depends on the halving.
  EXPECT_EQ(s.Depth(2, DepthChart::QB), 10);
  EXPECT_EQ(s.Depth(1, DepthChart::QB), 9);
  EXPECT_EQ(s.Depth(3, DepthChart::QB), 8);
}

TEST(ComputerDepthTest, EarlyPassingBackIsJudgedByHisRunning) {
  SmallSide s;
  // 1930: 60 rushes x 3 = 180; 50 passes / 61 is no passer; fewer passes
  // than rushes halves it to 90.
  auto& tailback = s.Add("QB-RB");
  tailback.realSeason.seasonYearByte = 1930 - kSeasonYearByteBase;
  tailback.realSeason.rushingAttempts = 60;
  tailback.realSeason.passAttempts = 50;
  auto& passer = s.Add("QB");
  passer.realSeason.passAttempts = 89;
  auto& thrower = s.Add("QB");
  thrower.realSeason.passAttempts = 91;
  ComputerDepth(s.side, EraTables{});
  // The rivals' 91 and 89 attempts sit one on either side of the expected 90, so a score off by
  // more than a point changes the order.
  EXPECT_EQ(s.Depth(3, DepthChart::QB), 10);
  EXPECT_EQ(s.Depth(1, DepthChart::QB), 9);
  EXPECT_EQ(s.Depth(2, DepthChart::QB), 8);
}

TEST(ComputerDepthTest, FixtureSideFillsEveryChartAndClearEmptiesThem) {
  PlaySide side = test::MakeFixtureSide();
  ComputerDepth(side, EraTables{});
  for (int c = 1; c <= kDepthChartCount; ++c) {
    std::vector<int> ranks;
    for (int p = 1; p <= kMaxPlayerSlot; ++p) {
      const int d = DepthNumber(side.players[p], static_cast<DepthChart>(c));
      if (d != 0) ranks.push_back(d);
    }
    // An empty chart would pass the loop below without checking anything.
    ASSERT_FALSE(ranks.empty()) << kDepthChartNames[c];
    std::sort(ranks.begin(), ranks.end(), std::greater<>());
    // Sorted from the top, the ranks must run 10, 9, 8 without a gap or a repeat. An eleventh
    // ranked man would be compared with 0 and fail.
    for (std::size_t i = 0; i < ranks.size(); ++i) EXPECT_EQ(ranks[i], 10 - static_cast<int>(i)) << c;
  }
  EXPECT_EQ(DepthNumber(side.players[test::FixtureSlot("Archer")], DepthChart::QB), 10);
  EXPECT_EQ(DepthNumber(side.players[test::FixtureSlot("Abbot")], DepthChart::DE), 10);

  ClearDepthCharts(side);
  for (int p = 1; p <= kMaxPlayerSlot; ++p)
    for (const auto d : side.players[p].depth.depthValues) EXPECT_EQ(d, 0);
}

}  // namespace
}  // namespace fb
