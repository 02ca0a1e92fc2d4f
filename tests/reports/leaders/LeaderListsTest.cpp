// The leader lists over small hand-made pools: the ratings, the two sorts'
// tie orders, the qualifiers and the report's layout.

#include <gtest/gtest.h>

#include "reports/leaders/LeaderLists.h"
#include "reports/leaders/LeadersReport.h"
#include "support/GoldenFiles.h"

namespace fb {
namespace {

// The one team the fixtures use. Players and pool must agree on it, as the pool's abbreviation and
// games played are stored under this number.
constexpr int kSlot = 1;

// Makes an entry with four games and no other figures. The short name is taken before the padding,
// while the label is cut or filled to ten characters: "Many" becomes "Many", six blanks, then "
// AAA". The expected lines below rely on that width.
LeaderEntry Player(std::string name) {
  LeaderEntry e;
  e.player.teamNumber = kSlot;
  e.player.shortName = name;
  name.resize(10, ' ');
  e.label = name + " AAA";
  e.stats.games = 4;
  return e;
}

// A pool of one team of `teamGames` games holding `entries`, each filed
// into the lists its figures admit it to, in the order given.
LeaderPool PoolOf(std::vector<LeaderEntry> entries, int teamGames = 16) {
  LeaderPool pool;
  pool.kind = LeaderStatsKind::Replay;
  pool.TeamAbbreviations[kSlot] = "AAA";
  pool.TeamGamesPlayed[kSlot] = teamGames;
  for (auto& e : entries) {
    pool.entries.push_back(std::move(e));
    // Tests the entry inside the pool, since `e` has been moved from by now. The lists hold
    // indexes and not pointers, so they stay right when the vector grows, and one entry may stand
    // in several lists.
    for (int c = 0; c < kLeaderCategoryCount; ++c)
      if (InLeaderCategory(static_cast<LeaderCategory>(c), pool.entries.back()))
        pool.lists[static_cast<std::size_t>(c)].push_back(static_cast<int>(pool.entries.size()) - 1);
  }
  return pool;
}

// Follows a list's indexes to the names, so it shows the order that the last build left in the
// pool.
std::vector<std::string> NamesInOrder(const LeaderPool& pool, LeaderCategory c) {
  std::vector<std::string> names;
  for (int i : pool.List(c)) names.push_back(pool.entries[static_cast<std::size_t>(i)].player.shortName);
  return names;
}

// The figures of one passer and the rating expected, rounded to a tenth.
struct RatingCase {
  int attempts, completions, yards, touchdowns, interceptions;
  double rating;
};

// The cases reach the limits as well as the middle. For 300 attempts the parts are 1.833, 1.333,
// 1.333 and 1.542; their sum of 6.042 divided by 6 and times 100 is 100.7. One perfect throw hits
// the cap of 2.375 in all four, giving 158.3; the fourth case stops at 0 in each, and no attempts
// give 0 without dividing.
TEST(LeaderListsTest, PasserRatingsFollowTheFourCappedParts) {
  for (const RatingCase& c :
       {RatingCase{300, 200, 2500, 20, 10, 100.7}, RatingCase{400, 260, 3000, 22, 12, 93.3},
        RatingCase{1, 1, 99, 1, 0, 158.3}, RatingCase{10, 2, 5, 0, 3, 0.0}, RatingCase{0, 0, 0, 0, 0, 0.0}}) {
    LeaderEntry e = Player("QB");
    e.stats.passAttempts = static_cast<std::int16_t>(c.attempts);
    e.stats.completions = static_cast<std::int16_t>(c.completions);
    e.stats.passingYards = static_cast<std::int16_t>(c.yards);
    e.stats.passingTouchdowns = static_cast<std::uint8_t>(c.touchdowns);
    e.stats.interceptionsThrown = static_cast<std::uint8_t>(c.interceptions);
    EXPECT_DOUBLE_EQ(ComputeLeaderPasserRating(e), c.rating) << c.attempts << " attempts";
  }
}

// The two sorts agree on D and A but not on the tied pair: the re-reading one leaves C before B,
// the one with a fixed key B before C. Replacing one sort with the other, or with a library sort,
// would change printed ranks.
TEST(LeaderListsTest, ReReadAndFixedKeySortsOrderTiesAsTheirStepsDo) {
  // Figures 10, 5, 5, 20 for A, B, C, D: as attempts (re-read) and as
  // completion rates of 100 attempts each (fixed key).
  std::vector<LeaderEntry> byAttempts, byRate;
  const std::array<std::pair<const char*, int>, 4> figures{{{"A", 10}, {"B", 5}, {"C", 5}, {"D", 20}}};
  for (const auto& [name, figure] : figures) {
    LeaderEntry a = Player(name);
    a.stats.passAttempts = static_cast<std::int16_t>(figure);
    a.stats.completions = 1;
    byAttempts.push_back(a);
    LeaderEntry b = Player(name);
    // With 100 attempts, the completions are the rate in percent: 10 of 100 is 10.0.
    b.stats.passAttempts = 100;
    b.stats.completions = static_cast<std::int16_t>(figure);
    byRate.push_back(b);
  }
  LeaderPool reRead = PoolOf(byAttempts);
  // Sorts the pool's own list in place, so the order can be read from the pool afterwards. The
  // last argument picks the figure: 0 is attempts and 7 the completion rate.
  BuildSecondaryList(reRead, LeaderCategory::Passing, 0);
  EXPECT_EQ(NamesInOrder(reRead, LeaderCategory::Passing), (std::vector<std::string>{"D", "A", "C", "B"}));
  LeaderPool fixed = PoolOf(byRate);
  BuildSecondaryList(fixed, LeaderCategory::Passing, 7);
  EXPECT_EQ(NamesInOrder(fixed, LeaderCategory::Passing), (std::vector<std::string>{"D", "A", "B", "C"}));
}

// Few averages 1000 / 100 = 10.0 yards and Many 800 / 160 = 5.0. Qualifying decides the rank, yet
// each line prints the player's true average.
TEST(LeaderListsTest, QualifiedPassersRankFirstAndShowTheirOwnFigures) {
  // 160 attempts qualify on a 16-game team; the higher average of 100
  // attempts still ranks below.
  LeaderEntry few = Player("Few");
  few.stats.passAttempts = 100;
  few.stats.completions = 60;
  few.stats.passingYards = 1000;
  LeaderEntry many = Player("Many");
  many.stats.passAttempts = 160;
  many.stats.completions = 90;
  many.stats.passingYards = 800;
  LeaderPool pool = PoolOf({few, many});
  const auto lines = BuildSecondaryList(pool, LeaderCategory::Passing, 5);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "  1 Many       AAA  5.0");
  EXPECT_EQ(lines[1], "  2 Few        AAA 10.0");
}

// The expected 35.0 is (1800 - 300 - 5 * 20) / 40: the returns come off, and each touchback costs
// 20 yards.
TEST(LeaderListsTest, NetPuntAverageTakesReturnsAndTouchbacksOff) {
  PlayerStatLine s;
  s.punts = 40;
  s.puntingYards = 1800;
  s.puntReturnYardsAllowed = 300;
  s.puntTouchbacks = 5;
  EXPECT_DOUBLE_EQ(LeaderNetPuntAverage(s), 35.0);
  LeaderEntry e = Player("Punter");
  e.stats = s;
  // Assigning the whole stat line wiped the games set by Player(), so they are set again.
  e.stats.games = 4;
  LeaderPool pool = PoolOf({e});
  EXPECT_EQ(BuildSecondaryList(pool, LeaderCategory::Punting, 6),
            (std::vector<std::string>{"   1 Punter     AAA 35.0"}));
}

TEST(LeaderListsTest, RealSeasonTeamGamesFollowTheSeasonYear) {
  // The years stand on either side of each change: 1959 is the last with 12 games, 1960 the first
  // with 14, 1975 the last with 14 and 1976 the first with 16.
  for (const auto& [year, games] : {std::pair{1959, 12}, {1960, 14}, {1975, 14}, {1976, 16}})
    EXPECT_EQ(RealSeasonTeamGames(year), games) << year;
}

// The choices arrive as list indexes, not as counts. The answer 999 stands for "All" and is an
// upper limit, so a list simply ends when its entries do.
TEST(LeaderListsTest, ViewAndReportLengthsCutOnlyWhenAsked) {
  EXPECT_EQ(PrimaryViewCount(0, 12), 5);
  EXPECT_EQ(PrimaryViewCount(3, 12), 12);
  EXPECT_EQ(PrimaryViewCount(20, 12), 12);
  EXPECT_EQ(ReportLeaderCount(10), 999);
  // The secondary choice has a setting for none at index 0, and index 11 means "All", where the
  // leaders' list reaches it at 10.
  EXPECT_EQ(ReportSecondaryCount(0), 0);
  EXPECT_EQ(ReportSecondaryCount(11), 999);

  // "All" prints every entry of a 40-entry category.
  std::vector<LeaderEntry> runners;
  // Runner i has i attempts for 4 * i yards, so all average 4.0 and the expected order is the
  // reverse of the order of filing.
  for (int i = 1; i <= 40; ++i) {
    LeaderEntry e = Player("R" + std::to_string(i));
    e.stats.rushingAttempts = static_cast<std::int16_t>(i);
    e.stats.rushingYards = static_cast<std::int16_t>(4 * i);
    runners.push_back(e);
  }
  LeaderPool pool = PoolOf(runners);
  LeaderReportChoices choices;
  choices.checked[static_cast<std::size_t>(LeaderCategory::Rushing)] = true;
  choices.topIndex = 10;
  choices.secondaryIndex = 0;
  std::vector<std::string> lines;
  ViewCommandRoutine(pool, choices, "League", lines);
  // Title, heading, 40 ranks and the empty line.
  ASSERT_EQ(lines.size(), 43u);
  EXPECT_EQ(lines[2], "   1 R40        AAA   40  160  4.0  0  0");
  EXPECT_EQ(lines[41], "  40 R1         AAA    1    4  4.0  0  0");
}

// Being in a list and being printed are separate: an entry is filed by the category's figures but
// gets a line just when the ranked figure is above zero.
TEST(LeaderListsTest, LinesOnlyForFiguresAboveZeroKeepTheirRanks) {
  // A hurrier is in the Sacks list but writes no line; a runner's long of
  // 120 is cleaned to 0 and leaves the Rushing Long list.
  LeaderEntry sacker = Player("Sacker");
  sacker.stats.sacks = 3;
  LeaderEntry hurrier = Player("Hurrier");
  hurrier.stats.hurries = 4;
  LeaderEntry runner = Player("Runner");
  runner.stats.rushingAttempts = 10;
  runner.stats.longestRun = 120;
  LeaderPool pool = PoolOf({hurrier, sacker, runner});
  EXPECT_EQ(BuildPrimaryList(pool, LeaderCategory::Sacks, 5).lines,
            (std::vector<std::string>{"   1 Sacker     AAA   3"}));
  EXPECT_EQ(BuildSecondaryList(pool, LeaderCategory::Sacks, 1), (std::vector<std::string>{"   1 Hurrier    AAA    4"}));
  EXPECT_TRUE(BuildSecondaryList(pool, LeaderCategory::Rushing, 2).empty());
  // The cleaning changes the entry in the pool, not a copy, so a list built later sees the 0. The
  // runner was filed third and is entry 2.
  EXPECT_EQ(pool.entries[2].stats.longestRun, 0);
}

// Back has more penalties, 5 against 2, but Guard plays the position asked for and so ranks first.
// Players elsewhere follow; they are not dropped. The position matches although it is just one
// part of "C-G-T".
TEST(LeaderListsTest, PenaltyPositionsRankTheirPlayersFirst) {
  LeaderEntry guard = Player("Guard");
  guard.player.offensePosition = "C-G-T";
  guard.line.penalties = 2;
  LeaderEntry back = Player("Back");
  back.player.offensePosition = "RB";
  back.line.penalties = 5;
  LeaderPool pool = PoolOf({back, guard});
  EXPECT_EQ(BuildPenaltyList(pool, "Guard"),
            (std::vector<std::string>{"   1 Guard      AAA    2", "   2 Back       AAA    5"}));
}

// The whole report of a small replay pool: every category's blocks, the
// padded headings and the tab stops.
TEST(LeaderListsTest, LeadersReportMatchesGolden) {
  // Six players with figures computed from i, so the pool is the same on each run. Changing a
  // formula here changes the report, and the golden copy with it.
  std::vector<LeaderEntry> players;
  for (int i = 1; i <= 6; ++i) {
    LeaderEntry e = Player("Player" + std::to_string(i));
    PlayerStatLine& s = e.stats;
    s.games = static_cast<std::uint8_t>(2 + i % 3);
    s.rushingAttempts = static_cast<std::int16_t>(12 * i);
    s.rushingYards = static_cast<std::int16_t>(41 * i - 30);
    s.rushingTouchdowns = static_cast<std::uint8_t>(i % 3);
    s.longestRun = static_cast<std::int16_t>(5 + 3 * i);
    s.rushingFirstDowns = static_cast<std::uint8_t>(i);
    // Falls as i rises, while the rushing figures climb, so the receiving lists rank the players
    // in the opposite order.
    s.receptions = static_cast<std::uint8_t>(7 - i);
    s.receivingYards = static_cast<std::int16_t>(60 * (7 - i));
    s.longestReception = static_cast<std::int16_t>(10 + i);
    // Players 1 and 2 alone throw, with 70 and 30 attempts; the others stay at zero attempts and
    // completions.
    s.passAttempts = static_cast<std::int16_t>(i == 1 ? 70 : i == 2 ? 30 : 0);
    s.completions = static_cast<std::int16_t>(i == 1 ? 41 : i == 2 ? 15 : 0);
    s.passingYards = static_cast<std::int16_t>(i == 1 ? 505 : i == 2 ? 190 : 0);
    s.passingTouchdowns = static_cast<std::uint8_t>(i == 1 ? 4 : 1);
    s.interceptionsThrown = static_cast<std::uint8_t>(i == 2 ? 2 : 1);
    s.tackles = static_cast<std::uint8_t>(3 * i);
    // The odd players have one sack each, which puts a tie into the golden copy.
    s.sacks = static_cast<std::uint8_t>(i % 2);
    s.interceptions = static_cast<std::uint8_t>(i == 4 ? 2 : 0);
    s.interceptionReturnYards = static_cast<std::int16_t>(i == 4 ? 33 : 0);
    s.kickReturns = static_cast<std::uint8_t>(i == 5 ? 6 : 0);
    s.kickReturnYards = static_cast<std::int16_t>(i == 5 ? 140 : 0);
    s.puntReturns = static_cast<std::int16_t>(i == 6 ? 5 : 0);
    s.puntReturnYards = static_cast<std::int16_t>(i == 6 ? 41 : 0);
    s.fieldGoalsAttempted = static_cast<std::uint8_t>(i == 3 ? 7 : 0);
    s.fieldGoalsMade = static_cast<std::uint8_t>(i == 3 ? 6 : 0);
    s.extraPointsAttempted = static_cast<std::uint8_t>(i == 3 ? 9 : 0);
    s.extraPointsMade = static_cast<std::uint8_t>(i == 3 ? 9 : 0);
    s.punts = static_cast<std::uint8_t>(i == 6 ? 20 : 0);
    s.puntingYards = static_cast<std::int16_t>(i == 6 ? 860 : 0);
    s.fumbles = static_cast<std::uint8_t>(i % 4 == 0 ? 1 : 0);
    s.fumblesRecovered = static_cast<std::uint8_t>(i == 2 ? 1 : 0);
    e.line.penalties = static_cast<std::uint8_t>(i % 3);
    e.line.penaltyYards = static_cast<std::int16_t>(5 * (i % 3));
    e.line.bigHoles = static_cast<std::uint8_t>(i);
    e.player.offensePosition = i % 2 ? "RB" : "G";
    players.push_back(e);
  }
  // The team has 4 games here instead of the default 16, a short season to match the small
  // figures.
  LeaderPool pool = PoolOf(players, 4);
  LeaderReportChoices choices;
  choices.checked.fill(true);
  choices.topIndex = 0;
  choices.secondaryIndex = 1;
  std::vector<std::string> lines;
  // The league's name has blanks at both ends, so the golden copy also records how the title
  // treats them.
  ViewCommandRoutine(pool, choices, "  Test League ", lines);
  test::ExpectMatchesGoldenIn(
      test::FindGoldenFolder(std::filesystem::path(__FILE__).parent_path() / "golden", "tests/reports/leaders/golden"),
      "LEADERS.txt", test::ReportFileText(lines));
}

}  // namespace
}  // namespace fb
