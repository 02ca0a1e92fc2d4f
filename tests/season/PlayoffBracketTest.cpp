/*
 * Checks the playoff bracket rules on a plain PlayoffRecord held in memory. A test fills seeds,
 * teams, winners or scores by hand, calls one bracket function and compares the arrays or the
 * message that comes back. Slot 0 of the arrays stays unused, and 0 as a team number means that no
 * team is there. Seeds 1 to 8 belong to the first bracket and 9 to 16 to the second, while the
 * games of both share one numbering that ends with the championship, game 15.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "season/PlayoffBracket.h"

namespace fb {
namespace {

// Seeds s of bracket 1 are team 10 + s, of bracket 2 team 20 + s.
PlayoffRecord Seeded(int firstBracket, int secondBracket, int reseed = 1) {
  PlayoffRecord r;
  r.ReseedBetweenRounds = static_cast<std::uint8_t>(reseed);
  for (int k = 1; k <= firstBracket; ++k) r.PlayoffSeedTeams[k] = static_cast<std::uint8_t>(10 + k);
  // The offset of 8 puts seed 1 of bracket 2 in slot 9. A first bracket of more than 8 teams would
  // run into these slots and be overwritten here.
  for (int k = 1; k <= secondBracket; ++k) r.PlayoffSeedTeams[8 + k] = static_cast<std::uint8_t>(20 + k);
  return r;
}

// (game, home, visitor) of every game with a team, in game order.
using Pairs = std::vector<std::tuple<int, int, int>>;
Pairs PairsOf(const PlayoffRecord& r) {
  Pairs pairs;
  // A game with one team is listed too, with 0 for the open side, so {9, 11, 0} shows team 11
  // waiting in game 9 for an opponent.
  for (int g = 1; g <= kBracketGames; ++g)
    if (r.PlayoffHomeTeams[g] != 0 || r.PlayoffVisitorTeams[g] != 0)
      pairs.emplace_back(g, r.PlayoffHomeTeams[g], r.PlayoffVisitorTeams[g]);
  return pairs;
}

// The name becomes the suffix of the test's name, so it must be unique and hold just letters,
// digits and underscores.
struct PairingCase {
  const char* name;
  int firstBracket;
  int secondBracket;
  int reseed;
  Pairs expected;
};

class PairingTable : public testing::TestWithParam<PairingCase> {};

TEST_P(PairingTable, PairsTheSeedsOfEachBracket) {
  const PairingCase& c = GetParam();
  PlayoffRecord r = Seeded(c.firstBracket, c.secondBracket, c.reseed);
  // Teams of an earlier pairing go first.
  r.PlayoffHomeTeams[15] = 99;
  // None of the expected lists holds team 99, so a pairing that left the old entry in game 15
  // would fail in PairsOf.
  ASSERT_EQ(SetPairings(r), "");
  EXPECT_EQ(PairsOf(r), c.expected);
}

// Opponents in a full bracket add up to 9: seeds 1-8, 4-5, 2-7 and 3-6, giving 11 v 18 in game 1.
// In smaller brackets the top seeds skip ahead: seed 1 of seven goes to game 9, and a lone team
// goes straight to game 15, at home from bracket 1 and as visitor from bracket 2. With six teams,
// reseeding swaps games 2 and 3, so 4-5 moves from game 2 to game 3.
INSTANTIATE_TEST_SUITE_P(
    Seeds, PairingTable,
    testing::Values(
        PairingCase{
            "EightAndEight",
            8,
            8,
            1,
            {{1, 11, 18}, {2, 14, 15}, {3, 12, 17}, {4, 13, 16}, {5, 21, 28}, {6, 24, 25}, {7, 22, 27}, {8, 23, 26}}},
        PairingCase{
            "SevenWaitsForTheTopSeed", 7, 1, 0, {{2, 12, 17}, {3, 14, 15}, {4, 13, 16}, {9, 11, 0}, {15, 0, 21}}},
        PairingCase{"SixWithoutReseeding", 6, 2, 0, {{2, 14, 15}, {3, 13, 16}, {9, 11, 0}, {10, 12, 0}, {14, 21, 22}}},
        PairingCase{"SixReseeded", 6, 2, 1, {{2, 13, 16}, {3, 14, 15}, {9, 11, 0}, {10, 12, 0}, {14, 21, 22}}},
        PairingCase{"FiveThreeAndFour", 5, 4, 1, {{1, 14, 15}, {9, 11, 0}, {10, 12, 13}, {11, 21, 24}, {12, 22, 23}}},
        PairingCase{"ThreeAndOne", 3, 1, 1, {{9, 12, 13}, {13, 11, 0}, {15, 0, 21}}},
        PairingCase{"OneAndOneMeetInTheChampionship", 1, 1, 1, {{15, 11, 21}}}),
    [](const testing::TestParamInfo<PairingCase>& info) { return info.param.name; });

TEST(PlayoffBracketTest, PairingsAreRefusedWithTheirMessages) {
  PlayoffRecord started = Seeded(8, 8);
  // One winner, with no score, is enough for the playoffs to count as started.
  started.PlayoffWinners[3] = 12;
  EXPECT_EQ(SetPairings(started), kPlayoffsStarted);

  PlayoffRecord oneBracket = Seeded(8, 0);
  EXPECT_EQ(SetPairings(oneBracket), kBothBracketsNeedTeam);

  PlayoffRecord twice = Seeded(4, 4);
  // Slot 10 is seed 2 of bracket 2, and team 13 is already seed 3 of bracket 1, so the search for
  // duplicates has to span both brackets.
  twice.PlayoffSeedTeams[10] = 13;
  EXPECT_EQ(SetPairings(twice), kSeededOnce);
  EXPECT_TRUE(PairsOf(twice).empty()) << "a refusal changes nothing";
}

TEST(PlayoffBracketTest, AHigherSeedMustBeChosenFirst) {
  // Just slot 1 is filled. Slot 1 may be chosen again and slot 2 follows it, but slot 3 is refused
  // because slot 2 is empty, and slot 10 because slot 9 is.
  PlayoffRecord r = Seeded(1, 0);
  EXPECT_TRUE(SeedChoiceAccepted(r, 1));
  EXPECT_TRUE(SeedChoiceAccepted(r, 2));
  EXPECT_FALSE(SeedChoiceAccepted(r, 3));
  EXPECT_TRUE(SeedChoiceAccepted(r, 9)) << "the first seed of the other bracket";
  EXPECT_FALSE(SeedChoiceAccepted(r, 10));
}

TEST(PlayoffBracketTest, AGameWaitsForTheWholePreviousRoundOfBothBrackets) {
  PlayoffRecord r = Seeded(8, 8);
  ASSERT_EQ(SetPairings(r), "");
  // Game 8 is left without a result. It belongs to bracket 2, while game 9 belongs to bracket 1,
  // so the refusal below shows that the wait crosses the brackets.
  for (int g = 1; g <= 7; ++g) {
    r.PlayoffWinners[g] = r.PlayoffHomeTeams[g];
    r.PlayoffHomeScores[g] = 21;
  }
  // The winners entered above do not move on by themselves in this test, so the teams of games 9
  // and 10 are entered by hand.
  r.PlayoffHomeTeams[9] = 11;
  r.PlayoffVisitorTeams[9] = 14;
  r.PlayoffHomeTeams[10] = 12;
  r.PlayoffVisitorTeams[10] = 13;
  const BracketRefusal early = CheckBracketGame(r, 9);
  EXPECT_EQ(early.message, kPreviousRoundOpen);
  EXPECT_EQ(early.caption, kPreviousRoundCaption);
  EXPECT_EQ(CheckBracketGame(r, 8).message, "") << "the first round waits for nothing";

  // A 0-0 game is played once its winner is entered.
  r.PlayoffWinners[8] = r.PlayoffVisitorTeams[8];
  EXPECT_EQ(CheckBracketGame(r, 9).message, "");
  // The views are indexed by game number: [8] is game 8, which has a winner, and not game 9, which
  // has none.
  EXPECT_EQ(BracketGameViews(r)[8].state, BracketGameState::Played);
  EXPECT_EQ(CheckBracketGame(r, 13).message, kPreviousRoundOpen) << "game 10 has its teams and no result";
  // The first round is complete now, so what stops game 11 is its teams. It has none at all and
  // gets the same message as a game with one.
  EXPECT_EQ(CheckBracketGame(r, 11).message, kOneTeamListed);
}

TEST(PlayoffBracketTest, TheBetterSeedIsAtHomeBeforeAGameIsPlayed) {
  PlayoffRecord r = Seeded(8, 8);
  r.PlayoffHomeTeams[9] = 14;     // seed 4 arrived first
  r.PlayoffVisitorTeams[9] = 11;  // seed 1
  r.PlayoffHomeTeams[10] = 13;    // a lone team stays where it is
  // Seed 2 is at home against seed 1, which would call for a swap if the game had no winner yet.
  r.PlayoffHomeTeams[13] = 12;
  r.PlayoffVisitorTeams[13] = 11;
  r.PlayoffWinners[13] = 12;
  r.PlayoffHomeScores[13] = 24;
  PutBetterSeedsAtHome(r);
  EXPECT_EQ(r.PlayoffHomeTeams[9], 11);
  EXPECT_EQ(r.PlayoffVisitorTeams[9], 14);
  EXPECT_EQ(r.PlayoffHomeTeams[10], 13);
  EXPECT_EQ(r.PlayoffHomeTeams[13], 12) << "a played game keeps the sides its scores belong to";
}

TEST(PlayoffBracketTest, ClearingKeepsTheBoxNumbersAndLetsGamesBePlayedAgain) {
  PlayoffRecord r = Seeded(8, 8);
  ASSERT_EQ(SetPairings(r), "");
  r.PlayoffWinners[1] = 11;
  r.PlayoffHomeScores[1] = 17;
  r.PlayoffBoxNumbers[1] = 5;
  ClearPlayoffs(r);
  EXPECT_TRUE(PairsOf(r).empty());
  EXPECT_EQ(r.PlayoffSeedTeams[1], 0);
  EXPECT_FALSE(BracketGamePlayed(r, 1));
  EXPECT_EQ(r.PlayoffBoxNumbers[1], 5);
}

TEST(PlayoffBracketTest, PrintsEachSectionWithItsGames) {
  // The trailing blanks of "Alton  " must be gone from the printed lines.
  TeamCityTable cities;
  cities[11] = "Alton  ";
  cities[18] = "Brisk";
  cities[21] = "Corran";
  PlayoffRecord r;
  r.PlayoffHomeTeams[1] = 11;
  r.PlayoffVisitorTeams[1] = 18;
  r.PlayoffVisitorScores[1] = 3;
  r.PlayoffHomeScores[1] = 27;
  r.PlayoffWinners[1] = 11;
  r.PlayoffHomeTeams[15] = 11;
  r.PlayoffVisitorTeams[15] = 21;
  // The visitor is printed above the home team, which carries the @. Scores appear for the played
  // game 1 and not for the open game 15, and the thirteen games without teams leave no lines.
  const std::vector<std::string> expected{
      "Playoff Brackets",   "",         "  Brisk 3", "@ Alton 27", "",
      std::string(50, '-'), "  Corran", " @Alton",   "",           std::string(50, '-')};
  EXPECT_EQ(BracketPrintLines(r, cities), expected);
}

}  // namespace
}  // namespace fb
