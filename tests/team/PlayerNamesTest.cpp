/*
 * Checks how a "last,first" name is split into a side's per-slot name tables, and how a player's
 * rushing style is classified, repaired and looked up. The classifier tests build a block with
 * Back, change the few fields a case is about, and pass it to Classified, which runs the
 * classifier on its own copy and hands back the style letter. Many cases sit just beside a weight
 * or rate limit, so a shifted limit shows up here.
 */
#include <gtest/gtest.h>

#include <string>

#include "store/PlaySide.h"
#include "team/PlayerNames.h"

namespace fb {
namespace {

TEST(SplitFullName, Cases) {
  const struct {
    const char* full;
    const char* last;
    const char* first;
  } cases[] = {
      {"Smith,John", "Smith", "John"},
      {"Smith, John", "Smith", "John"},      // the blank after the comma goes
      {"Smith", "Smith", ""},                // no comma
      {"Smith,John,Jr", "Smith", "JohnJr"},  // both commas dropped
      {"  Van Dorn ,  Al ", "Van Dorn", "Al"},
      {"", "", ""},
      {",Al", "", "Al"},
      {"Smith,John ,", "Smith", "John"},  // the blank before a dropped comma goes too
      {"Smith, ,Al", "Smith", "Al"},
  };
  for (const auto& c : cases) {
    const SplitName n = SplitFullName(c.full);
    EXPECT_EQ(n.last, c.last) << c.full;
    EXPECT_EQ(n.first, c.first) << c.full;
  }
}

// The stale first name proves that the split overwrites what the slot held. For slot 0 the short
// names must still equal the copy taken before the call.
TEST(SplitPlayerName, FillsTheSideTables) {
  PlaySide side;
  side.players[12].player.fullName = "Jones,Bo";
  side.firstNames[12] = "stale";
  SplitPlayerName(side, 12);
  EXPECT_EQ(side.lastNames[12], "Jones");
  EXPECT_EQ(side.firstNames[12], "Bo");
  EXPECT_EQ(side.shortNames[12], "Jones");
  const auto before = side.shortNames;
  SplitPlayerName(side, 0);  // no slot: nothing to do
  EXPECT_EQ(side.shortNames, before);
}

struct Body {
  int feet, inches, weight;
};

// Builds a back with 200 carries for 800 yards in 14 games. The style starts as "X", which no
// classifier case expects, so a case cannot pass on a letter left over from here. The year must
// lie within 255 of kSeasonYearByteBase, or the one-byte field wraps.
PlayerBlock Back(Body body, int year = 1975) {
  PlayerBlock b;
  b.player.offensePosition = "RB";
  b.player.rushingStyle = "X";
  b.profile.heightFeet = static_cast<std::uint8_t>(body.feet);
  b.profile.heightInches = static_cast<std::uint8_t>(body.inches);
  b.profile.weight = static_cast<std::int16_t>(body.weight);
  b.ratings.runBlockRating = 2;
  b.realSeason.seasonYearByte = static_cast<std::uint8_t>(year - kSeasonYearByteBase);
  b.realSeason.games = 14;
  b.realSeason.rushingAttempts = 200;
  b.realSeason.rushingYards = 800;
  return b;
}

// The mark is checked on each call, so cases that keep their old style also prove that the block
// was marked.
std::string Classified(PlayerBlock b) {
  ClassifyRushingStyle(b);
  EXPECT_EQ(b.profile.rushingStyleClassified, kRushingStyleClassifiedMark);
  return b.player.rushingStyle;
}

TEST(ClassifyRushingStyle, RunningBacks) {
  PlayerBlock heavyCatcher = Back({6, 0, 225});
  heavyCatcher.realSeason.receptions = 14;  // W = 223: "I", then "B" under 230 pounds
  // Copied after the receptions are set, so the two heavy backs differ in weight alone.
  PlayerBlock heavier = heavyCatcher;
  heavier.profile.weight = 235;            // W = 233: stays "I"
  PlayerBlock light = Back({5, 10, 185});  // 185 <= 189: "O"
  PlayerBlock middle = Back({5, 11, 205});
  PlayerBlock returner = Back({5, 10, 192});
  returner.realSeason.kickReturns = 25;  // 5 pounds lighter: 187 <= 189
  PlayerBlock blocker = Back({5, 10, 186});
  blocker.ratings.runBlockRating = 5;            // 6 pounds heavier: 192 > 189
  // Same body as the light back: 185 is under the 189 of 1975 but over the 179 of 2015.
  PlayerBlock later = Back({5, 10, 185}, 2015);  // light threshold 180 - 1
  PlayerBlock tiny = Back({4, 11, 185});
  const struct {
    const char* what;
    PlayerBlock player;
    const char* style;
  } cases[] = {
      {"heavy under 230", heavyCatcher, "B"},
      {"heavy over 230", heavier, "I"},
      {"light", light, "O"},
      {"middle", middle, "B"},
      {"kick returner", returner, "O"},
      {"blocking back", blocker, "B"},
      {"light threshold drops", later, "B"},
      {"four feet tall", tiny, "O"},
  };
  for (const auto& c : cases) EXPECT_EQ(Classified(c.player), c.style) << c.what;
}

TEST(ClassifyRushingStyle, QuarterbacksAndOthers) {
  // With r as runs per pass and v as yards per run, 30 runs for 85 yards against 400 passes give r
  // = 0.075 and v = 2.83, still "Q". 20 runs for 80 yards have v = 4, and 80 runs have r = 0.2:
  // breaking either limit alone gives "B".
  auto passer = [](int runs, int yards, int passes) {
    PlayerBlock b = Back({6, 2, 220});
    b.player.offensePosition = "QB";
    b.realSeason.rushingAttempts = static_cast<std::int16_t>(runs);
    b.realSeason.rushingYards = static_cast<std::int16_t>(yards);
    b.realSeason.passAttempts = static_cast<std::int16_t>(passes);
    return b;
  };
  PlayerBlock receiver = Back({6, 1, 190});
  receiver.player.offensePosition = "WR";
  const struct {
    const char* what;
    PlayerBlock player;
    const char* style;
  } cases[] = {
      {"pocket passer, r 0.05 v 2", passer(20, 40, 400), "Q"},
      {"r below 0.1, v below 3", passer(30, 85, 400), "Q"},
      {"runs too well", passer(20, 80, 400), "B"},
      {"runs too often", passer(80, 100, 400), "B"},
      {"wide receiver", receiver, "O"},
  };
  for (const auto& c : cases) EXPECT_EQ(Classified(c.player), c.style) << c.what;
}

TEST(ClassifyRushingStyle, NoHeightOrWeightKeepsTheStyle) {
  for (Body body : {Body{0, 0, 200}, Body{6, 0, 0}}) {
    PlayerBlock b = Back(body);
    b.player.rushingStyle = "I";
    EXPECT_EQ(Classified(b), "I");
  }
}

// An empty, unknown or lower-case letter falls back to "O".
TEST(RushingStyle, PocketPasserSurvivesTheNextLoad) {
  const struct {
    const char* stored;
    const char* kept;
  } cases[] = {{"Q", "Q"}, {"I", "I"}, {"O", "O"}, {"B", "B"}, {"", "O"}, {"X", "O"}, {"q", "O"}};
  for (const auto& c : cases) {
    PlayerRecord p;
    p.rushingStyle = c.stored;
    RepairRushingStyle(p);
    EXPECT_EQ(p.rushingStyle, c.kept) << c.stored;
  }
}

TEST(RushingStyle, BuiltInListIsShippedEmpty) { EXPECT_FALSE(BuiltInRushingStyle("Back,Some")); }

}  // namespace
}  // namespace fb
