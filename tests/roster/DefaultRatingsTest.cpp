#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "roster/DefaultRatings.h"
#include "support/FixtureSide.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

using test::FixtureSlot;
using test::MakeFixtureSide;

constexpr int kStandInYear = 2006;

// Every season plays `games` games, throws 500 passes a team and has a
// standard of 40 receptions (2.5 a game); the stand-in season plays 17.
EraTables FlatEra(int games = 16) {
  EraTables era;
  for (int league = 1; league <= kEraLeagueCount; ++league) {
    for (int year = kEraFirstYear; year <= kEraLastYear; ++year) {
      era.games.At(league, year) = year == kStandInYear ? 17 : games;
      era.passAttempts.At(league, year) = 500;
      era.receptionNorm.At(league, year) = 40;
      era.yardsPerRush.At(league, year) = 4.1;
      era.completionPct.At(league, year) = year == kStandInYear ? 61.5 : 57.25;
      era.yardsPerCompletion.At(league, year) = 11.5;
      era.sackPct.At(league, year) = 6.75;
    }
  }
  return era;
}

std::unique_ptr<PlaySide> Fixture() { return std::make_unique<PlaySide>(MakeFixtureSide()); }

std::vector<std::uint8_t> PlayerBytes(const PlaySide& side) {
  std::vector<std::uint8_t> all;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    std::vector<std::uint8_t> seven(kPlayerBlockBytes), profile(kPlayerRecordLength);
    EncodePlayerBlock(side.players[slot], seven, profile);
    all.insert(all.end(), seven.begin(), seven.end());
    all.insert(all.end(), profile.begin(), profile.end());
  }
  return all;
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// ---- Receiving ----------------------------------------------------------

struct ReceivingCase {
  std::string name;
  std::string position;
  int games, receptions, rushes;
  int season = 1990;
  bool college = false;
  int receiving;
};

class Receiving : public testing::TestWithParam<ReceivingCase> {};

TEST_P(Receiving, FromReceptionsPerGame) {
  const ReceivingCase& c = GetParam();
  auto side = Fixture();
  if (c.college) side->team.levelCode = "C";
  PlayerBlock& b = side->players[1];
  b.player.offensePosition = c.position;
  b.realSeason = {};
  b.realSeason.seasonYearByte = static_cast<std::uint8_t>(c.season - kSeasonYearByteBase);
  b.realSeason.games = static_cast<std::uint8_t>(c.games);
  b.realSeason.receptions = static_cast<std::uint8_t>(c.receptions);
  b.realSeason.rushingAttempts = static_cast<std::int16_t>(c.rushes);
  std::int32_t teamPassAttempts = 1200;  // above 1000: the team factor is 1
  ComputeDefaultRatings(*side, 1, teamPassAttempts, FlatEra());
  EXPECT_EQ(b.ratings.receivingRating, c.receiving);
}

INSTANTIATE_TEST_SUITE_P(DefaultRatings, Receiving,
                         testing::Values(ReceivingCase{"EraStandard", "WR", 16, 40, 0, 1990, false, 5},
                                         ReceivingCase{"TwiceTheStandard", "WR", 16, 80, 0, 1990, false, 9},
                                         ReceivingCase{"NeverAbove13", "WR", 16, 200, 0, 1990, false, 13},
                                         ReceivingCase{"AFewCatchesRateOne", "TE", 16, 1, 0, 1990, false, 1},
                                         ReceivingCase{"UnderAQuarterOfTheSeasonAtMost7", "WR", 3, 30, 0, 1990, false,
                                                       7},
                                         ReceivingCase{"UnderHalfTheSeasonAtMost8", "WR", 7, 35, 0, 1990, false, 8},
                                         // 1955 college: F x 1.3 = 2.6, and 7 games x 1.33 is over half a season.
                                         ReceivingCase{"College1955", "WR", 7, 35, 0, 1955, true, 11},
                                         ReceivingCase{"BackCatchingOften", "RB", 16, 40, 60, 1990, false, 7},
                                         ReceivingCase{"BackCatchingSometimes", "RB", 16, 40, 100, 1990, false, 6},
                                         ReceivingCase{"BackBonusStillCapped", "RB", 16, 200, 10, 1990, false, 13},
                                         ReceivingCase{"NoGamesNoRating", "WR", 0, 5, 0, 1990, false, 0},
                                         ReceivingCase{"NoStatistics", "WR", 0, 0, 0, 1990, false, 0}),
                         [](const auto& info) { return info.param.name; });

TEST(DefaultRatings, TeamThatBarelyPassedIsMeasuredAgainstTheEraForTheRestOfTheTeam) {
  auto side = Fixture();
  PlayerBlock& b = side->players[FixtureSlot("Hale")];
  b.realSeason.receptions = 40;
  std::int32_t teamPassAttempts = 100;  // under a quarter of 500
  ComputeDefaultRatings(*side, FixtureSlot("Hale"), teamPassAttempts, FlatEra());
  EXPECT_EQ(teamPassAttempts, 500);
  // F = 1 x (2 x 500 / 501 + 1) / 3, just under 1.
  EXPECT_EQ(b.ratings.receivingRating, 5);
}

// ---- Linemen blocking ---------------------------------------------------

struct LinemanCase {
  std::string name;
  bool starter;
  int games;
  double teamRush, leagueRush, timesSacked, leagueSacks;
  int runBlock, passBlock;
};

class LinemenBlocking : public testing::TestWithParam<LinemanCase> {};

// The fixture's line, slots 16..20, starts in offensive formation 1; the
// season is 14 games long.
TEST_P(LinemenBlocking, FromTeamFiguresAndGamesMissed) {
  const LinemanCase& c = GetParam();
  auto side = Fixture();
  for (int s = 1; s <= 5; ++s) {
    side->offenseLineups[1][s] = static_cast<std::uint8_t>(15 + s);
    side->offenseFormationSlots[1][15 + s] = static_cast<std::uint8_t>(s);
  }
  const int slot = c.starter ? 16 : 21;
  side->players[slot].realSeason.games = static_cast<std::uint8_t>(c.games);
  DefaultRatingsRequest request;
  request.choice.linemen = true;
  request.team.rushingAverage = c.teamRush;
  request.league.rushingAverage = c.leagueRush;
  request.team.timesSackedPer100 = c.timesSacked;
  request.league.sacksPer100 = c.leagueSacks;
  ASSERT_EQ(ApplyTeamDefaultRatings(*side, request, FlatEra(14)), "");
  const PlayerRatingsRecord& r = side->players[slot].ratings;
  EXPECT_EQ(r.runBlockRating, c.runBlock);
  EXPECT_EQ(r.passBlockRating, c.passBlock);
}

INSTANTIATE_TEST_SUITE_P(DefaultRatings, LinemenBlocking,
                         testing::Values(
                             // 6 - 2 - 1.5 = 2.5, raised to the floor of 3.
                             LinemanCase{"BenchedAndMissedSix", false, 8, 4.0, 4.0, 6, 6, 3, 3},
                             LinemanCase{"StarterBetterThanTheLeague", true, 14, 4.5, 4.0, 4, 8, 7, 7},
                             LinemanCase{"StarterNeverBelow4", true, 8, 3.0, 4.0, 10, 6, 4, 4},
                             LinemanCase{"MissedThreeHalfPoint", true, 11, 4.0, 4.0, 6, 6, 6, 6},
                             LinemanCase{"NoGamesCountsAsOne", true, 0, 4.0, 4.0, 6, 6, 5, 5},
                             LinemanCase{"AtMost10", true, 14, 9.0, 1.0, 0, 20, 10, 10}),
                         [](const auto& info) { return info.param.name; });

// ---- Defence ------------------------------------------------------------

// A 4-3 starting defence with plain statistics: every lineman 50 tackles,
// every linebacker 50 tackles and an interception, every back 30 tackles.
// League and opponents are alike, so the run figure is 25 and the pass
// figure 30.
struct DefenseFixture {
  std::unique_ptr<PlaySide> side = Fixture();
  DefaultRatingsRequest request;

  static constexpr std::array<std::string_view, 11> kStarters{"Abbot", "Birch", "Crane", "Drake", "Grant", "Ingle",
                                                              "Hearn", "Moss",  "Nash",  "Pratt", "Quinn"};

  DefenseFixture() {
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      PlayerStatLine& s = side->players[slot].realSeason;
      const PlayerStatLine before = s;
      s = {};
      s.games = before.games;
      s.seasonYearByte = before.seasonYearByte;
    }
    for (std::size_t i = 0; i < kStarters.size(); ++i) {
      const int slot = FixtureSlot(kStarters[i]);
      side->defenseLineups[1][i + 1] = static_cast<std::uint8_t>(slot);
      side->defenseFormationSlots[1][slot] = static_cast<std::uint8_t>(i + 1);
      PlayerStatLine& s = Stats(kStarters[i]);
      s.tackles = i < 7 ? 50 : 30;
      if (i >= 4 && i < 7) s.interceptions = 1;
    }
    request.choice.defense = true;
    request.league = {4.0, 60, 11, 6};
    request.team.opponentRushing = 4.0;
    request.team.opponentCompletionPct = 60;
    request.team.opponentYardsPerCompletion = 11;
    request.team.sacksPer100 = 6;
  }
  PlayerBlock& Block(std::string_view name) { return side->players[FixtureSlot(name)]; }
  PlayerStatLine& Stats(std::string_view name) { return Block(name).realSeason; }
};

struct DefenderRatings {
  int run, rush, pass;
};

DefenderRatings Of(const PlayerBlock& b) {
  return {b.ratings.runDefenseRating, b.ratings.passRushRating, b.ratings.passDefenseRating};
}

TEST(DefaultRatings, DefensiveWorkedCases) {
  DefenseFixture f;
  // The tackle's ten sacks are all the starters': pass rush 8 x 10 / 10. With
  // his run defence of 4 and the pass defence of 2 he had, the three add up
  // to 14 and are scaled by 10 / 14.
  f.Stats("Drake").sacks = 10;
  f.Block("Drake").ratings.passDefenseRating = 2;
  f.Stats("Odom").tackles = 8;                    // a reserve corner with few tackles
  f.Block("Tully").ratings.runDefenseRating = 5;  // the kicker
  f.Block("Stone").ratings.passDefenseRating = 5;
  ASSERT_EQ(ApplyTeamDefaultRatings(*f.side, f.request, FlatEra()), "");

  struct Expected {
    std::string_view name;
    int run, rush, pass;
  };
  const Expected expected[] = {
      {"Drake", 2, 5, 1},  // 4, 8, 2 scaled
      {"Ingle", 3, 0, 3},  // 30 x 0.09 = 2.7 pass; 25 x 0.122 - 0.03 run
      {"Pratt", 1, 0, 4},  // the free safety: 30 x 0.17 - 1
      {"Moss", 0, 0, 6},   // 30 x 0.2; a corner keeps his run defence
      {"Odom", 0, 0, 3},   // under 10 tackles: fixed
      {"Abbot", 4, 1, 0},  // a lineman's pass rush is at least 1
      {"Tully", 0, 0, 0},  // no defensive position
      {"Stone", 0, 0, 0},  // a position the rules do not rate
  };
  for (const Expected& e : expected) {
    const DefenderRatings got = Of(f.Block(e.name));
    EXPECT_EQ(got.run, e.run) << e.name;
    EXPECT_EQ(got.rush, e.rush) << e.name;
    EXPECT_EQ(got.pass, e.pass) << e.name;
    const PlayerRatingsRecord& r = f.Block(e.name).ratings;
    EXPECT_EQ(r.totalDefenseRating, TotalDefenseRating(r.runDefenseRating, r.passDefenseRating, r.passRushRating))
        << e.name;
  }
}

// What the play formulas read of a starting defence: the pass formula's
// coverage (linebackers counted one and a half times, the two deep safeties
// 1.2 times, nobody blitzing) and the line's pass rush, which it weighs
// against 34.5 and 12; and the eleven starters' run and pass defence, which
// the computer's run-or-pass call weighs against 38..42 and 33..37.
struct DefenceSums {
  int linePassRush = 0, runDefense = 0, passDefense = 0;
  double coverage = 0;
};

DefenceSums SumsOf(const DefenseFixture& f) {
  DefenceSums s;
  for (int place = 1; place <= kFormationSlotCount; ++place) {
    const PlayerRatingsRecord& r = f.side->players[f.side->defenseLineups[1][place]].ratings;
    s.runDefense += r.runDefenseRating;
    s.passDefense += r.passDefenseRating;
    if (place <= 4) s.linePassRush += r.passRushRating;
    if (place >= 5) s.coverage += r.passDefenseRating * (place <= 7 ? 1.5 : place >= 10 ? 1.2 : 1.0);
  }
  return s;
}

// Fed a team that is the league's average in every figure, the defensive
// ratings add up to less than what the play formulas take for an average
// defence: the pass rush of all eleven starters is scaled to 8, of which the
// line keeps about three quarters; linemen and linebackers start their run
// defence from a run figure of 25, backs their pass defence from a fifth of a
// pass figure of 30.
TEST(DefaultRatings, AverageTeamFiguresRateTheDefenceBelowThePlayFormulasNeutralPoints) {
  struct Row {
    double sacksPer100;            // the league's is 6
    double opponentCompletionPct;  // the league's is 60
  };
  const Row rows[] = {{6, 60}, {6, 54}, {6, 48}, {7.5, 60}, {9, 60}, {9, 48}};
  std::printf("%8s %8s %10s %9s %9s %9s\n", "sacks", "opp cmp", "line rush", "coverage", "run def", "pass def");
  std::vector<DefenceSums> sums;
  for (const Row& row : rows) {
    DefenseFixture f;
    // The starters' share of 35 team sacks as a season spreads them: ends
    // first, then outside linebackers, tackles, the rest.
    const std::pair<std::string_view, int> sacks[] = {{"Abbot", 9}, {"Birch", 6}, {"Crane", 3}, {"Drake", 2},
                                                      {"Grant", 4}, {"Hearn", 3}, {"Ingle", 1}, {"Pratt", 1}};
    for (const auto& [name, n] : sacks) f.Stats(name).sacks = static_cast<std::uint8_t>(n);
    f.request.team.sacksPer100 = row.sacksPer100;
    f.request.team.opponentCompletionPct = row.opponentCompletionPct;
    ASSERT_EQ(ApplyTeamDefaultRatings(*f.side, f.request, FlatEra()), "");
    sums.push_back(SumsOf(f));
    const DefenceSums& s = sums.back();
    std::printf("%8.1f %8.1f %10d %9.1f %9d %9d\n", row.sacksPer100, row.opponentCompletionPct, s.linePassRush,
                s.coverage, s.runDefense, s.passDefense);
  }
  const DefenceSums& average = sums.front();
  EXPECT_LT(average.linePassRush, 12);
  EXPECT_LT(average.coverage, 34.5);
  // At or below 31 the run-or-pass call adds its 3 points of runs whatever it draws.
  EXPECT_LE(average.runDefense, 31);
  EXPECT_LT(average.passDefense, 37);
  // Half again the league's sacks still leaves the line short of an average
  // pass rush; the coverage needs opponents held a tenth under the league's
  // completion rate.
  EXPECT_LT(sums[4].linePassRush, 12);
  EXPECT_GE(sums[1].coverage, 34.5);
}

TEST(DefaultRatings, DefenseRefusesIncompleteDataAndChangesNothing) {
  struct Case {
    std::string_view what;
    void (*spoil)(DefenseFixture&);
  };
  const Case cases[] = {
      {"empty starting place", [](DefenseFixture& f) { f.side->defenseLineups[1][9] = 0; }},
      {"league that never sacked", [](DefenseFixture& f) { f.request.league.sacksPer100 = 0; }},
      {"team sacks out of range", [](DefenseFixture& f) { f.request.team.sacksPer100 = 20; }},
      {"league completions out of range", [](DefenseFixture& f) { f.request.league.completionPct = 70; }},
      {"opponent yards out of range", [](DefenseFixture& f) { f.request.team.opponentYardsPerCompletion = 3.9; }},
  };
  for (const Case& c : cases) {
    DefenseFixture f;
    c.spoil(f);
    const auto before = PlayerBytes(*f.side);
    EXPECT_EQ(ApplyTeamDefaultRatings(*f.side, f.request, FlatEra()), kInsufficientDefenseDataText) << c.what;
    EXPECT_EQ(PlayerBytes(*f.side), before) << c.what;
  }
}

TEST(DefaultRatings, LinemenRefuseWithoutAFullLine) {
  auto side = Fixture();
  DefaultRatingsRequest request;
  request.choice.linemen = true;
  request.team.rushingAverage = request.league.rushingAverage = 4;
  for (int s = 1; s <= 4; ++s) side->offenseLineups[1][s] = static_cast<std::uint8_t>(15 + s);
  EXPECT_EQ(CheckDefaultRatingsData(*side, request), kInsufficientLinemenDataText);
  side->offenseLineups[1][5] = 20;
  EXPECT_EQ(CheckDefaultRatingsData(*side, request), "");
  request.league.rushingAverage = 0.5;
  EXPECT_EQ(CheckDefaultRatingsData(*side, request), kInsufficientLinemenDataText);
}

// ---- Rushing, quarterback, blocking and durability groups ---------------

struct PlayerCase {
  std::string name;
  std::string position;
  int age, games, season, rushes, yards, touchdowns, longest, passes;
  // Expected: short yardage, breakaway, audible base, style, durability.
  int shortYardage, breakaway, quarterbackBase;
  std::string style;
  int durability;
};

class PlayerGroups : public testing::TestWithParam<PlayerCase> {};

TEST_P(PlayerGroups, FromTheRealSeason) {
  const PlayerCase& c = GetParam();
  auto side = Fixture();
  PlayerBlock& b = side->players[1];
  b.player.offensePosition = c.position;
  b.player.age = static_cast<std::uint8_t>(c.age);
  b.realSeason = {};
  b.realSeason.seasonYearByte = static_cast<std::uint8_t>(c.season - kSeasonYearByteBase);
  b.realSeason.games = static_cast<std::uint8_t>(c.games);
  b.realSeason.rushingAttempts = static_cast<std::int16_t>(c.rushes);
  b.realSeason.rushingYards = static_cast<std::int16_t>(c.yards);
  b.realSeason.rushingTouchdowns = static_cast<std::uint8_t>(c.touchdowns);
  b.realSeason.longestRun = static_cast<std::int16_t>(c.longest);
  b.realSeason.passAttempts = static_cast<std::int16_t>(c.passes);
  DefaultRatingsRequest request;
  request.choice = DefaultRatingsChoice::All();
  request.choice.defense = request.choice.linemen = false;
  ASSERT_EQ(ApplyTeamDefaultRatings(*side, request, FlatEra()), "");

  EXPECT_EQ(b.depth.shortYardageRating, c.shortYardage);
  EXPECT_EQ(b.player.shortYardageBase, (c.shortYardage + 1) / 2);
  EXPECT_EQ(b.depth.breakawayRating, c.breakaway);
  EXPECT_EQ(b.player.breakawayBase, (c.breakaway + 1) / 2);
  EXPECT_EQ(b.player.audibleBase, c.quarterbackBase);
  EXPECT_EQ(b.depth.audibleRating, 2 * c.quarterbackBase);
  EXPECT_EQ(b.player.pressureBase, c.quarterbackBase);
  EXPECT_EQ(b.depth.pressureRating, 2 * c.quarterbackBase);
  EXPECT_EQ(b.player.rushingStyle, c.style);
  EXPECT_EQ(b.depth.durabilityRating, c.durability);
  EXPECT_EQ(b.player.durabilityBase, (c.durability + 1) / 2);
}

INSTANTIATE_TEST_SUITE_P(
    DefaultRatings, PlayerGroups,
    testing::Values(
        // 12 touchdowns on 200 carries under 4 a carry: both short-yardage
        // bonuses, but too slow for a breakaway bonus; a 60-yard run keeps 6.
        PlayerCase{"PowerBack", "RB", 26, 16, 1990, 200, 790, 12, 60, 0, 8, 6, 0, "B", 10},
        PlayerCase{"BreakawayBackWhoRarelyScores", "RB", 26, 8, 1990, 150, 800, 2, 60, 0, 6, 8, 0, "B", 5},
        PlayerCase{"LittleUsedBack", "RB", 26, 16, 1990, 20, 60, 1, 15, 0, 4, 6, 0, "B", 10},
        PlayerCase{"ScramblingVeteranQuarterback", "QB", 35, 16, 1990, 60, 240, 5, 25, 400, 5, 3, 5, "B", 10},
        PlayerCase{"YoungBackupQuarterback", "QB", 23, 2, 1990, 5, 10, 0, 8, 15, 3, 1, 1, "O", 1},
        PlayerCase{"ReceiverWithOneLongRun", "WR", 26, 16, 1990, 5, 70, 1, 55, 0, 1, 9, 0, "O", 10},
        PlayerCase{"QuarterbackBackRunsLikeABack", "QB-RB", 26, 16, 1990, 5, 20, 0, 9, 0, 3, 1, 0, "O", 10},
        // No statistics at all: every rate divides by one more carry and
        // the games count as one of the stand-in season's 17.
        PlayerCase{"NoStatisticsOutsideTheEraTable", "K", 26, 0, 1900, 0, 0, 0, 0, 0, 1, 1, 0, "O", 1}),
    [](const auto& info) { return info.param.name; });

TEST(DefaultRatings, SkillBlockingSetsGameRunBlockAndBasePassBlock) {
  auto side = Fixture();
  DefaultRatingsRequest request;
  request.choice.skillBlocking = true;
  side->players[FixtureSlot("Nolan")].player.age = 30;
  ASSERT_EQ(ApplyTeamDefaultRatings(*side, request, FlatEra()), "");
  struct Expected {
    std::string_view name;
    int runBlock, basePassBlock;
  };
  const Expected expected[] = {
      {"Dunmore", 1, 1},  // RB
      {"Marsh", 2, 5},    // TE keeps his base pass block
      {"Nolan", 3, 6},    // a tight end over 29
      {"Hale", 0, 0},     // WR
      {"Pike", 8, 9},     // linemen are not skill blockers
  };
  for (const Expected& e : expected) {
    const PlayerBlock& b = side->players[FixtureSlot(e.name)];
    EXPECT_EQ(b.ratings.runBlockRating, e.runBlock) << e.name;
    EXPECT_EQ(b.player.baseBlockingRatings[0], e.basePassBlock) << e.name;
  }
}

TEST(DefaultRatings, OnlyTheTeamsOwnPlayersAreRatedAndTheyKeepTheirRatingsOnTheNextLoad) {
  auto side = Fixture();
  side->players[2].player.teamNumber = 99;  // another team's player in the side
  side->players[3].ratings.ratingsMarker = 0;
  const auto otherBefore = PlayerBytes(*side);
  DefaultRatingsRequest request;
  request.choice.durability = request.choice.rushingStyle = true;
  ASSERT_EQ(ApplyTeamDefaultRatings(*side, request, FlatEra()), "");
  EXPECT_EQ(side->players[3].ratings.ratingsMarker, kRatingsStandMarker);
  std::vector<std::uint8_t> seven(kPlayerBlockBytes), profile(kPlayerRecordLength);
  EncodePlayerBlock(side->players[2], seven, profile);
  const std::size_t at = (kPlayerBlockBytes + kPlayerRecordLength);
  EXPECT_TRUE(std::equal(seven.begin(), seven.end(), otherBefore.begin() + static_cast<std::ptrdiff_t>(at)));
  for (int slot = 46; slot <= kMaxPlayerSlot; ++slot)
    EXPECT_EQ(side->players[slot].depth.durabilityRating, 0) << "free slot " << slot;
}

TEST(DefaultRatings, LeagueFiguresComeFromTheEraWithAStandInSeason) {
  const EraTables era = FlatEra();
  EXPECT_EQ(LeagueFiguresFromEra(era, 1990), (LeagueFigures{4.1, 57.25, 11.5, 6.75}));
  EXPECT_EQ(LeagueFiguresFromEra(era, 1910), (LeagueFigures{4.1, 61.5, 11.5, 6.75}));
}

// ---- The command and LEAGUE.DAT ----------------------------------------

TEST(DefaultRatings, CommandAsksFirstAndWritesTheLeagueFigures) {
  test::TempFolder folder;
  const EraTables era = FlatEra();
  DefaultRatingsRequest request;  // nothing checked
  request.league = {4.2, 58.5, 11.25, 6};

  auto side = Fixture();
  const auto before = PlayerBytes(*side);
  ScriptedPrompt no(PromptAnswer::No);
  EXPECT_EQ(CalculateDefaultRatings(*side, request, era, folder.Path(), no), DefaultRatingsOutcome::Declined);
  EXPECT_FALSE(std::filesystem::exists(folder / "LEAGUE.DAT"));

  ScriptedPrompt yes;
  EXPECT_EQ(CalculateDefaultRatings(*side, request, era, folder.Path(), yes), DefaultRatingsOutcome::Rated);
  ASSERT_EQ(yes.History().size(), 1u);
  EXPECT_EQ(yes.History()[0].text, kConfirmDefaultRatingsText);
  EXPECT_EQ(yes.History()[0].title, kConfirmDefaultRatingsText);
  EXPECT_EQ(PlayerBytes(*side), before) << "no group checked changes no rating";
  EXPECT_EQ(ReadText(folder / "LEAGUE.DAT"), "4.2,58.5,11.25,6\r\n");
}

TEST(DefaultRatings, CommandShowsTheRefusalAndWritesNothing) {
  test::TempFolder folder;
  auto side = Fixture();
  DefaultRatingsRequest request;
  request.choice.linemen = true;
  ScriptedPrompt prompt;
  EXPECT_EQ(CalculateDefaultRatings(*side, request, FlatEra(), folder.Path(), prompt), DefaultRatingsOutcome::Refused);
  ASSERT_EQ(prompt.History().size(), 2u);
  EXPECT_EQ(prompt.History()[1].text, kInsufficientLinemenDataText);
  EXPECT_EQ(prompt.History()[1].title, kInsufficientLinemenDataText);
  EXPECT_FALSE(std::filesystem::exists(folder / "LEAGUE.DAT"));
}

TEST(DefaultRatings, CommandReportsAFileThatCannotBeWrittenAndKeepsTheRatings) {
  test::TempFolder folder;
  auto side = Fixture();
  side->players[1].realSeason.games = 8;
  DefaultRatingsRequest request;
  request.choice.durability = true;
  ScriptedPrompt prompt;
  EXPECT_EQ(CalculateDefaultRatings(*side, request, FlatEra(), folder / "missing" / "league", prompt),
            DefaultRatingsOutcome::Rated);
  EXPECT_EQ(side->players[1].depth.durabilityRating, 5);
  ASSERT_EQ(prompt.History().size(), 2u);
  EXPECT_NE(prompt.History()[1].text.find("LEAGUE.DAT"), std::string::npos);
}

LeagueFigures LoadedFigures(const std::filesystem::path& folder, const LeagueFigures& whenMissing) {
  LeagueFigures figures = whenMissing;
  ScriptedPrompt prompt;
  EXPECT_TRUE(LoadLeagueDataFile(folder, figures, prompt));
  EXPECT_TRUE(prompt.History().empty());
  return figures;
}

TEST(DefaultRatings, LeagueDataFileRoundTripAndDefaults) {
  test::TempFolder folder;
  const LeagueFigures fallback{4.1, 57.25, 11.5, 6.75};
  EXPECT_EQ(LoadedFigures(folder.Path(), fallback), fallback) << "a missing file gives the defaults";

  // Written by hand in another spelling: the file is found whatever its case.
  const std::string handWritten = "3.9,57.25,10.8,7\r\n";
  std::ofstream(folder / "league.dat", std::ios::binary) << handWritten;
  const LeagueFigures read = LoadedFigures(folder.Path(), fallback);
  EXPECT_EQ(read, (LeagueFigures{3.9, 57.25, 10.8, 7}));
  SaveLeagueDataFile(folder.Path(), read);
  EXPECT_EQ(ReadText(folder / "league.dat"), handWritten) << "byte for byte";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << "no second spelling";

  struct Case {
    std::string text;
    LeagueFigures figures;
  };
  const Case cases[] = {
      {"4.5,60", {4.5, 60, 0, 0}},
      {"4.5x,abc,.5,-1\r\n", {4.5, 0, 0.5, -1}},
      {"", {0, 0, 0, 0}},
      {"1,2,3,4,5\r\n9,9,9,9\r\n", {1, 2, 3, 4}},
      {"nan,inf,-inf,2", {0, 0, 0, 2}},
  };
  for (const Case& c : cases) {
    std::ofstream(folder / "league.dat", std::ios::binary | std::ios::trunc) << c.text;
    EXPECT_EQ(LoadedFigures(folder.Path(), fallback), c.figures) << c.text;
  }
}

TEST(DefaultRatings, UnreadableLeagueDataFileIsReportedAndChangesNothing) {
  test::TempFolder folder;
  std::ofstream(folder / "LEAGUE.DAT", std::ios::binary) << std::string(100 << 10, '1');  // not one short line
  LeagueFigures figures{4.1, 57.25, 11.5, 6.75};
  ScriptedPrompt prompt;
  EXPECT_FALSE(LoadLeagueDataFile(folder.Path(), figures, prompt));
  EXPECT_EQ(figures, (LeagueFigures{4.1, 57.25, 11.5, 6.75}));
  ASSERT_EQ(prompt.History().size(), 1u);
  EXPECT_NE(prompt.History()[0].text.find("LEAGUE.DAT"), std::string::npos);
}

}  // namespace
}  // namespace fb
