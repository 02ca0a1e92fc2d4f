/*
 * Converts the base ratings and season statistics of a player into the ratings used in play, and
 * compares the results with worked figures. Most tests overwrite slot 1 of the fixture side with
 * an unconverted player, build the state of a team load by hand, and convert that one slot against
 * an era table that is the same for each year. Others pass small tables of award seasons, line
 * seasons and names, or convert a whole team, in which case the state is filled in by the
 * conversion itself. The ratings marker ties these together: it tells whether a slot's ratings
 * already stand, and the single-player conversion reads it but leaves setting it to its caller.
 */
#include <gtest/gtest.h>

#include <string>

#include "roster/RatingsConversion.h"
#include "support/FixtureSide.h"

namespace fb {
namespace {

using test::FixtureSlot;
using test::kFixtureTeamNumber;
using test::MakeFixtureSide;

// Every season plays 16 games, throws 500 passes a team and has a standard
// of 40 receptions: 2.5 a game.
EraTables RatingsConversionFlatEra() {
  EraTables era;
  // Leagues count from 1 and both limits are inclusive. With the table flat, a difference between
  // a 1975 and a 1990 player comes from the conversion's own rules for the period and not from
  // these figures.
  for (int league = 1; league <= kEraLeagueCount; ++league) {
    for (int year = kEraFirstYear; year <= kEraLastYear; ++year) {
      era.games.At(league, year) = 16;
      era.passAttempts.At(league, year) = 500;
      era.receptionNorm.At(league, year) = 40;
    }
  }
  return era;
}

// The cases fill this by position, so the order of the fields matters: a field inserted in the
// middle would shift the numbers of the cases without a compile error. Trailing values left out
// fall back to 16 games and no statistics.
struct Unconverted {
  std::string offense;
  std::string defense;
  int runBlock = 0, passBlock = 0;                    // base
  int runDefense = 0, passDefense = 0, passRush = 0;  // base
  int season = 1990;
  int games = 16;
  int receptions = 0;
  int rushes = 0;
  int sacks = 0;
};

// Slot 1 of the fixture side made into a player who has not been converted.
PlayerBlock& Prepare(PlaySide& side, const Unconverted& u) {
  PlayerBlock& b = side.players[1];
  b.player.offensePosition = u.offense;
  b.player.defensePosition = u.defense;
  // The record keeps pass block before run block, while Unconverted lists run block first, so the
  // two are swapped here. The defence ratings below need no such swap.
  b.player.baseBlockingRatings = {static_cast<std::uint8_t>(u.passBlock), static_cast<std::uint8_t>(u.runBlock)};
  b.player.baseDefenseRatings = {static_cast<std::uint8_t>(u.runDefense), static_cast<std::uint8_t>(u.passDefense),
                                 static_cast<std::uint8_t>(u.passRush)};
  b.realSeason.seasonYearByte = static_cast<std::uint8_t>(u.season - kSeasonYearByteBase);
  b.realSeason.games = static_cast<std::uint8_t>(u.games);
  b.realSeason.receptions = static_cast<std::uint8_t>(u.receptions);
  b.realSeason.rushingAttempts = static_cast<std::int16_t>(u.rushes);
  b.realSeason.sacks = static_cast<std::uint8_t>(u.sacks);
  // A player marked as standing would be skipped by the conversion. Fields not set in this
  // function, such as the name and the team number, keep the fixture's values, and the season
  // table tests rely on that name.
  b.ratings.ratingsMarker = 0;
  return b;
}

// Supplies what a team conversion would work out for itself. The team number has to match the
// player's own, or the conversion passes him over; the 500 attempts equal the flat era's, which
// makes the team's passing factor 1.
RatingsConversionState TeamState(int seasonGames = 16) {
  RatingsConversionState state;
  state.CurrentTeamNumber = kFixtureTeamNumber;
  state.TeamPassAttempts = 500;
  state.TeamSeasonGames = seasonGames;
  return state;
}

// The six expected figures follow the player in the order the test compares them: run block, pass
// block, run defence, pass defence, pass rush and total defence. Run block comes first here as it
// does in Unconverted.
struct ConversionCase {
  std::string name;
  Unconverted player;
  int runBlock, passBlock, runDefense, passDefense, passRush, totalDefense;
};

class ConvertPlayer : public testing::TestWithParam<ConversionCase> {};

TEST_P(ConvertPlayer, GivesTheGameRatings) {
  const ConversionCase& c = GetParam();
  PlaySide side = MakeFixtureSide();
  const EraTables era = RatingsConversionFlatEra();
  PlayerBlock& b = Prepare(side, c.player);
  RatingsConversionState state = TeamState();
  // The slot number has to be 1, the slot Prepare fills.
  ConvertPlayerRatings(side, 1, state, era);
  EXPECT_EQ(b.ratings.runBlockRating, c.runBlock);
  EXPECT_EQ(b.ratings.passBlockRating, c.passBlock);
  EXPECT_EQ(b.ratings.runDefenseRating, c.runDefense);
  EXPECT_EQ(b.ratings.passDefenseRating, c.passDefense);
  EXPECT_EQ(b.ratings.passRushRating, c.passRush);
  EXPECT_EQ(b.ratings.totalDefenseRating, c.totalDefense);
  EXPECT_EQ(b.ratings.ratingsMarker, 0) << "the caller sets the marker";
}

// Google Test builds test names from the case names, so they must be unique and made of letters,
// digits or underscores. The cornerbacks show run defence folded into pass defence: 2 and 7 give 0
// and 9, while a weak sum of 1 is raised to 3. A tight end's pass block comes out equal to his run
// block, so a base pass block of 4 still ends at 2. In the overflow case 254 + 2 = 256 does not
// fit in a byte, and 254 stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertPlayer,
    testing::Values(
        // Round(1.5 x 3 - 0.01) = 4, but under 0.3 sacks a game caps him at 2;
        // run defence Int(9.1 / 0.85 + 0.5) = 11 is kept to the sum, 10.
        ConversionCase{"ModernEndWithoutSacks", {"", "DE", 0, 0, 7, 0, 3, 1990}, 0, 0, 10, 0, 2, 10},
        // Round(-0.01) = 0, then a lineman rushes at least 1.
        ConversionCase{"ModernEndWithoutRush", {"", "DE", 0, 0, 7, 0, 0, 1990}, 0, 0, 7, 0, 1, 7},
        // 2 x 4, + 1 for a sum of 8 or more, + 1 for 9 or more; the cap of 11
        // does not bite. Run defence Int(4.5 / 0.85 + 0.5) = 5.
        ConversionCase{"SeventiesEnd", {"", "DE", 0, 0, 5, 0, 4, 1975}, 0, 0, 5, 0, 10, 9},
        // Int(1.3 x 4 + 0.5) = 5, + 1 for a sum of 9 or more.
        ConversionCase{"SeventiesTackle", {"", "DT", 0, 0, 8, 0, 4, 1975}, 0, 0, 11, 0, 6, 12},
        // 12 sacks in 16 games: 0.75 a game lifts nothing above Round(10.49) = 10.
        ConversionCase{"ModernPassRusher", {"", "DE", 0, 0, 7, 0, 7, 1990, 16, 0, 0, 12}, 0, 0, 11, 0, 10, 14},
        // Pass defence 5 is above 3: run defence takes the 2 over.
        ConversionCase{"Linebacker", {"", "OLB", 0, 0, 6, 2, 3, 1990, 16, 0, 0, 3}, 0, 0, 9, 3, 2, 11},
        ConversionCase{"Safety", {"", "S", 0, 0, 3, 7, 1, 1990}, 0, 0, 4, 8, 1, 11},
        ConversionCase{"Cornerback", {"", "CB", 0, 0, 2, 7, 0, 1990}, 0, 0, 0, 9, 0, 9},
        ConversionCase{"WeakCornerbackGetsTheFloorSum", {"", "CB", 0, 0, 0, 1, 0, 1990}, 0, 0, 0, 3, 0, 3},
        // 96 catches over 15 + 1 games: 6 a game takes 2 off base run block + 2.
        ConversionCase{"ReceivingTightEnd", {"TE", "", 3, 1, 0, 0, 0, 1990, 15, 96}, 3, 3, 0, 0, 0, 0},
        ConversionCase{"BlockingTightEnd", {"TE", "", 0, 4, 0, 0, 0, 1990, 16, 10}, 2, 2, 0, 0, 0, 0},
        ConversionCase{"BackWithFiveTouches", {"RB", "", 0, 0, 0, 0, 0, 1990, 16, 2, 3}, 1, 1, 0, 0, 0, 0},
        // Base 4, +1 for the catching, -1 for the carries (over 15 a game),
        // then capped at 2 for a workhorse back, raised back to his base.
        ConversionCase{"WorkhorseBack", {"RB", "", 4, 2, 0, 0, 0, 1990, 15, 20, 300}, 4, 3, 0, 0, 0, 0},
        ConversionCase{"ReceiverDoesNotBlock", {"WR", "", 5, 5, 0, 0, 0, 1990}, 0, 0, 0, 0, 0, 0},
        ConversionCase{"LinemanKeepsHisBase", {"G", "", 8, 7, 0, 0, 0, 1990}, 8, 7, 0, 0, 0, 0},
        // A run block past a byte is dropped and he keeps the base run block.
        ConversionCase{"ByteOverflowKeepsTheRating", {"TE", "", 254, 1, 0, 0, 0, 1990}, 254, 254, 0, 0, 0, 0}),
    [](const testing::TestParamInfo<ConversionCase>& info) { return info.param.name; });

// This plain test can share the name of the parameterised class because those cases run under the
// suite name Cases/ConvertPlayer.
TEST(ConvertPlayer, WithoutDefensivePositionClearsDefenseAndBaseRunDefense) {
  PlaySide side = MakeFixtureSide();
  PlayerBlock& b = Prepare(side, {"G", "", 8, 7, 6, 3, 4, 1990});
  // Given a value beforehand, so that the 0 expected below proves the total is cleared and was not
  // merely empty.
  b.ratings.totalDefenseRating = 9;
  RatingsConversionState state = TeamState();
  ConvertPlayerRatings(side, 1, state, RatingsConversionFlatEra());
  EXPECT_EQ(b.ratings.runDefenseRating, 0);
  EXPECT_EQ(b.ratings.passDefenseRating, 0);
  EXPECT_EQ(b.ratings.passRushRating, 0);
  EXPECT_EQ(b.ratings.totalDefenseRating, 0);
  EXPECT_EQ(b.player.baseDefenseRatings[0], 0);
  EXPECT_EQ(b.player.baseDefenseRatings[2], 4) << "only the base run defence is cleared";
}

TEST(ConvertPlayer, BaseRatingsFollowThePositionGroup) {
  struct Case {
    std::string defense;
    std::array<std::uint8_t, 3> base, want;  // run defence, pass defence, pass rush
  };
  // The conversion also trims the base ratings themselves. A tackle loses his base pass defence,
  // an inside linebacker has 5 cut to 3, a cornerback loses his base run defence, and a safety
  // keeps all three.
  for (const Case& c : {Case{"DT", {6, 4, 3}, {6, 0, 3}}, Case{"ILB", {6, 5, 3}, {6, 3, 3}},
                        Case{"CB", {2, 7, 0}, {0, 7, 0}}, Case{"S", {3, 7, 1}, {3, 7, 1}}}) {
    SCOPED_TRACE(c.defense);
    PlaySide side = MakeFixtureSide();
    PlayerBlock& b = Prepare(side, {"", c.defense, 0, 0, c.base[0], c.base[1], c.base[2], 1990});
    RatingsConversionState state = TeamState();
    ConvertPlayerRatings(side, 1, state, RatingsConversionFlatEra());
    EXPECT_EQ(b.player.baseDefenseRatings, c.want);
  }
}

TEST(ConvertPlayer, LeavesAlonePlayersItMustNotConvert) {
  const EraTables era = RatingsConversionFlatEra();
  // Each reason alone must stop the conversion: ratings already marked, a raw load, a season of
  // 2006, or a player of another team.
  enum class Why { Marked, RawLoad, After2005, OtherTeam };
  for (Why why : {Why::Marked, Why::RawLoad, Why::After2005, Why::OtherTeam}) {
    SCOPED_TRACE(static_cast<int>(why));
    PlaySide side = MakeFixtureSide();
    PlayerBlock& b = Prepare(side, {"", "CB", 0, 0, 2, 7, 0, 1990});
    // A cornerback with base ratings 2 and 7 would convert to pass defence 9, so this 4 would
    // visibly change if the conversion went ahead. The line figures are set for the same purpose:
    // they are normally cleared, and a skipped player must keep them.
    b.ratings.passDefenseRating = 4;
    b.lineStats.badRuns = 5;
    side.gameLineStats[1].penalties = 2;
    RatingsConversionState state = TeamState();
    if (why == Why::Marked) b.ratings.ratingsMarker = kRatingsStandMarker;
    if (why == Why::RawLoad) state.rawLoad = true;
    if (why == Why::After2005) b.realSeason.seasonYearByte = 2006 - kSeasonYearByteBase;
    if (why == Why::OtherTeam) b.player.teamNumber = kFixtureTeamNumber + 1;
    // Copied after the reason has been applied, since some reasons alter the record themselves.
    // Comparing the encoded records then covers their stored fields in one step.
    const PlayerBlock before = b;
    ConvertPlayerRatings(side, 1, state, era);
    EXPECT_EQ(EncodeRecord(b.ratings), EncodeRecord(before.ratings));
    EXPECT_EQ(EncodeRecord(b.player), EncodeRecord(before.player));
    EXPECT_EQ(b.lineStats.badRuns, 5);
    EXPECT_EQ(side.gameLineStats[1].penalties, 2);
  }
}

TEST(ConvertPlayer, ClearsTheLineFiguresOfBothSets) {
  PlaySide side = MakeFixtureSide();
  PlayerBlock& b = Prepare(side, {"T", "", 8, 8, 0, 0, 0, 1990});
  b.lineStats.badRuns = 3;
  b.lineStats.penaltyYards = 40;
  b.lineStats.kindByteTables[0][0] = 7;
  // The side holds a second set of line figures per slot, apart from the player block, and one
  // conversion has to clear both.
  side.gameLineStats[1].sacksAllowed = 2;
  RatingsConversionState state = TeamState();
  ConvertPlayerRatings(side, 1, state, RatingsConversionFlatEra());
  EXPECT_EQ(b.lineStats.badRuns, 0);
  EXPECT_EQ(b.lineStats.penaltyYards, 0);
  EXPECT_EQ(b.lineStats.kindByteTables[0][0], 7) << "other line figures stay";
  EXPECT_EQ(side.gameLineStats[1].sacksAllowed, 0);
}

struct RatingsConversionReceivingCase {
  std::string name;
  int receptions;
  int games;
  std::string teamLevel;
  int teamNumber;
  std::int32_t teamPassAttempts;
  int want;
};

class RatingsConversionReceivingRating : public testing::TestWithParam<RatingsConversionReceivingCase> {};

TEST_P(RatingsConversionReceivingRating, ComparesHimWithHisLeague) {
  const RatingsConversionReceivingCase& c = GetParam();
  PlaySide side = MakeFixtureSide(c.teamNumber);
  side.team.levelCode = c.teamLevel;
  PlayerBlock& b = Prepare(side, {"WR", "", 0, 0, 0, 0, 0, 1990, c.games, c.receptions});
  RatingsConversionState state = TeamState();
  state.CurrentTeamNumber = c.teamNumber;
  state.TeamPassAttempts = c.teamPassAttempts;
  // The worked cases follow Int(5 x (1 + 3r) / 4 + 0.5), where r is his catches a game over the
  // league's standard, multiplied by the team factor. At the standard r is 1 and the result is
  // Int(5.5) = 5. The caps for short seasons come on top: 30 catches in 3 games make r = 4, which
  // would rate 16, but 3 games of 16 hold him to 7.
  ConvertPlayerRatings(side, 1, state, RatingsConversionFlatEra());
  EXPECT_EQ(b.ratings.receivingRating, c.want);
}

// The era's standard is 2.5 catches a game; 500 team passes give a team
// factor of 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, RatingsConversionReceivingRating,
    testing::Values(
        RatingsConversionReceivingCase{"AtTheStandard", 40, 16, "P", kFixtureTeamNumber, 500, 5},
        // r = 1.6: Int(5 x (1 + 4.8) / 4 + 0.5) = 7.
        RatingsConversionReceivingCase{"AboveTheStandard", 64, 16, "P", kFixtureTeamNumber, 500, 7},
        // Against three quarters of the standard r = 2.13: Int(9.25 + 0.5) = 9.
        RatingsConversionReceivingCase{"CollegeLeague", 64, 16, "C", kFixtureTeamNumber, 500, 9},
        // A team that threw 250 passes: factor (2 x 500 / 250 + 1) / 3 = 5/3,
        // Int(5 x (1 + 5) / 4 + 0.5) = 8.
        RatingsConversionReceivingCase{"LightPassingTeam", 40, 16, "P", kFixtureTeamNumber, 250, 8},
        // Under a quarter of the era's passing the team is measured as the era.
        RatingsConversionReceivingCase{"TeamBarelyThrew", 40, 16, "P", kFixtureTeamNumber, 100, 5},
        RatingsConversionReceivingCase{"FreeAgentHasNoTeamFactor", 40, 16, "P", kFreeAgentTeamNumber, 250, 5},
        RatingsConversionReceivingCase{"UnderAQuarterOfTheSeasonCapsAtSeven", 30, 3, "P", kFixtureTeamNumber, 500, 7},
        RatingsConversionReceivingCase{"UnderHalfTheSeasonCapsAtEight", 60, 6, "P", kFixtureTeamNumber, 500, 8},
        RatingsConversionReceivingCase{"OneCatchRatesOne", 1, 16, "P", kFixtureTeamNumber, 500, 1},
        RatingsConversionReceivingCase{"NoGamesRatesZero", 5, 0, "P", kFixtureTeamNumber, 500, 0}),
    [](const testing::TestParamInfo<RatingsConversionReceivingCase>& info) { return info.param.name; });

TEST(RatingsConversionReceivingRating, TheTeamPassingStandInLastsForTheLoad) {
  PlaySide side = MakeFixtureSide();
  Prepare(side, {"WR", "", 0, 0, 0, 0, 0, 1990, 16, 40});
  RatingsConversionState state = TeamState();
  // 100 attempts are fewer than a quarter of the era's 500, so the conversion puts the era's
  // figure in their place. It writes that into the state, where it also applies to players
  // converted later with the same state; a different team therefore needs a state of its own.
  state.TeamPassAttempts = 100;
  ConvertPlayerRatings(side, 1, state, RatingsConversionFlatEra());
  EXPECT_EQ(state.TeamPassAttempts, 500);
}

TEST(RatingsConversionReceivingRating, AnEmptyEraTableDividesByNothing) {
  PlaySide side = MakeFixtureSide();
  PlayerBlock& b = Prepare(side, {"WR", "", 0, 0, 0, 0, 0, 1990, 16, 32});
  RatingsConversionState state = TeamState(0);
  state.TeamPassAttempts = 0;
  ConvertPlayerRatings(side, 1, state, EraTables{});
  // No league figure: 2 catches a game stand in, and 2 a game rates 5.
  EXPECT_EQ(b.ratings.receivingRating, 5);
}

TEST(ConvertPlayer, APlayerWithoutStatisticsConvertsCleanly) {
  PlaySide side = MakeFixtureSide();
  // With 0 games there are no averages per game to form. Base pass rush 3 still goes through the
  // usual steps: it would round to 4, and the cap for an end with few sacks brings it down to 2.
  PlayerBlock& b = Prepare(side, {"RB", "DE", 2, 1, 4, 0, 3, 1990, 0});
  RatingsConversionState state = TeamState(0);
  state.TeamPassAttempts = 0;
  ConvertPlayerRatings(side, 1, state, EraTables{});
  EXPECT_EQ(b.ratings.receivingRating, 0);
  EXPECT_EQ(b.ratings.passRushRating, 2);
  // Base 2 plus an adjustment held to 1 for a back with under 20 touches.
  EXPECT_EQ(b.ratings.runBlockRating, 3);
}

// The key is the season and the name in spoken order, whereas the record stores "Archer,Quinn", so
// a lookup has to turn the name round. The numbers are run defence, pass defence, pass rush and
// sacks.
const std::array<DefensiveAwardSeason, 1> kAwards{{{"1990 Quinn Archer", 8, 0, 10, 26}}};
// The second text is a city. Left empty, the row matches whatever the team's city is; filled in,
// it must equal that city.
const std::array<OffensiveLineSeason, 3> kLineSeasons{
    {{"1990 Quinn Archer", ""}, {"1955 Quinn Archer", ""}, {"1966 Quinn Archer", "Elsewhere"}}};
const std::array<std::string_view, 1> kHallOfFame{{"Quinn Archer"}};
const RatingsConversionTables kTables{kAwards, kLineSeasons, kHallOfFame};

TEST(SeasonTables, AnAwardSeasonSetsTheDefenseAndTheSacks) {
  PlaySide side = MakeFixtureSide();  // slot 1 is "Archer,Quinn"
  // He appears in two tables for 1990, as a defender and as a lineman, so one conversion has to
  // apply both. The award row replaces his 12 sacks with 26 as well as his ratings, and the total
  // of 11 is then blended from the replaced ratings.
  PlayerBlock& b = Prepare(side, {"T", "DE", 5, 5, 6, 0, 5, 1990, 16, 0, 0, 12});
  RatingsConversionState state = TeamState();
  ConvertPlayerRatings(side, 1, state, RatingsConversionFlatEra(), kTables);
  EXPECT_EQ(b.ratings.runDefenseRating, 8);
  EXPECT_EQ(b.ratings.passDefenseRating, 0);
  EXPECT_EQ(b.ratings.passRushRating, 10);
  EXPECT_EQ(b.realSeason.sacks, 26);
  EXPECT_EQ(b.ratings.totalDefenseRating, 11);
  EXPECT_EQ(b.ratings.runBlockRating, 11);
  EXPECT_EQ(b.ratings.passBlockRating, 11);
}

TEST(SeasonTables, LineSeasonsBeforeSixtyOneRateTenAndACityRowNeedsItsCity) {
  struct Case {
    int season;
    std::string city;
    int want;
  };
  // A matching row gives 10 for 1955 but 11 for 1966. The 1966 row counts only when the city is
  // Elsewhere, and 1991 has no row, so in those two mismatches the base 5 stands.
  for (const Case& c : {Case{1955, "Fixture City", 10}, Case{1966, "Fixture City", 5}, Case{1966, "Elsewhere", 11},
                        Case{1991, "Fixture City", 5}}) {
    SCOPED_TRACE(c.season);
    PlaySide side = MakeFixtureSide();
    side.team.city = c.city;
    PlayerBlock& b = Prepare(side, {"T", "", 5, 5, 0, 0, 0, c.season});
    RatingsConversionState state = TeamState();
    ConvertPlayerRatings(side, 1, state, RatingsConversionFlatEra(), kTables);
    EXPECT_EQ(b.ratings.runBlockRating, c.want);
    EXPECT_EQ(b.ratings.passBlockRating, c.want);
  }
}

TEST(SeasonTables, HallOfFameReceiversGetAYoungMansBoost) {
  PlayerRecord p;
  p.fullName = "Archer,Quinn";
  // 32 is the last age with the boost and 33 the first without it. Both the age and the listed
  // name are needed: the player of 25 below gets nothing because his name is not in the table.
  p.age = 32;
  EXPECT_DOUBLE_EQ(HallOfFameReceiverFactor(p, kTables), 1.1);
  p.age = 33;
  EXPECT_DOUBLE_EQ(HallOfFameReceiverFactor(p, kTables), 1.0);
  p.age = 25;
  p.fullName = "Bascom,Lee";
  EXPECT_DOUBLE_EQ(HallOfFameReceiverFactor(p, kTables), 1.0);
  EXPECT_DOUBLE_EQ(HallOfFameReceiverFactor(p), 1.0) << "the shipped list is empty";
}

TEST(SeasonTables, HallOfFameLiftsOnlyAReceiverAboveTheStandard) {
  PlaySide side = MakeFixtureSide();
  // 80 catches in 16 games are 5 a game, twice the standard, and at 28 he is young enough for the
  // factor to apply.
  PlayerBlock& b = Prepare(side, {"WR", "", 0, 0, 0, 0, 0, 1990, 16, 80});
  b.player.age = 28;
  RatingsConversionState state = TeamState();
  ConvertPlayerRatings(side, 1, state, RatingsConversionFlatEra(), kTables);
  // r = 2: Int(5 x 7 x 1.1 / 4 + 0.5) = 10, against 9 without the boost.
  EXPECT_EQ(b.ratings.receivingRating, 10);
}

TEST(TotalDefense, BlendsAndNeverFallsBelowEitherDefense) {
  // The blend can exceed both defences, as 8 and 4 give 11 here. The next two lines show the
  // floors, pass defence 9 and run defence 12 coming back whole. Pass rush is no such floor: in
  // the last line a rush of 10 still leaves the total at 7.
  EXPECT_EQ(TotalDefenseRating(8, 4, 9), 11);
  EXPECT_EQ(TotalDefenseRating(0, 9, 0), 9);
  EXPECT_EQ(TotalDefenseRating(12, 0, 0), 12);
  EXPECT_EQ(TotalDefenseRating(3, 2, 10), 7);
}

TEST(TeamConversion, MarksEveryPlayerAndConvertsOnlyWhatNeedsIt) {
  PlaySide side = MakeFixtureSide();
  const EraTables era = RatingsConversionFlatEra();
  const int end = FixtureSlot("Abbot");
  const int corner = FixtureSlot("Moss");
  const int modern = FixtureSlot("Nash");
  // An out-of-range rating under the marker is converted again.
  side.players[end].ratings.passRushRating = 13;
  // A stray player of another team in slot 50, and a 2010 season.
  side.players[50].player.teamNumber = 3;
  // The stray player is cleared and not converted: this 7 has to read 0 afterwards.
  side.players[50].ratings.runBlockRating = 7;
  side.players[modern].realSeason.seasonYearByte = 2010 - kSeasonYearByteBase;
  // Without the marker he looks unconverted. His 2010 season is too late for conversion, yet he
  // must still end up marked.
  side.players[modern].ratings.ratingsMarker = 0;
  // This player's ratings stand and are in range, so he serves as the control: his record has to
  // come out byte for byte the same.
  const PlayerRatingsRecord cornerBefore = side.players[corner].ratings;

  RatingsConversionState state;
  // The state goes in empty. The conversion fills in the team number, the season length and the
  // pass attempts, which add up to 480 + 90 + 12 = 582, before it rates the players.
  ConvertTeamRatings(side, state, era);

  EXPECT_EQ(state.CurrentTeamNumber, kFixtureTeamNumber);
  EXPECT_EQ(state.TeamPassAttempts, 480 + 90 + 12);
  EXPECT_EQ(state.TeamSeasonGames, 16);
  // The marker is set in all slots, including those whose players were skipped or cleared, so a
  // second pass would not convert them again without a fresh reason.
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
    EXPECT_EQ(side.players[slot].ratings.ratingsMarker, kRatingsStandMarker) << slot;
  EXPECT_LE(side.players[end].ratings.passRushRating, 10);
  EXPECT_EQ(side.players[50].ratings.runBlockRating, 0);
  EXPECT_EQ(EncodeRecord(side.players[corner].ratings), EncodeRecord(cornerBefore));
}

TEST(TeamConversion, AReceiverWithoutAReceivingRatingIsConvertedAgain) {
  PlaySide side = MakeFixtureSide();
  const int receiver = FixtureSlot("Hale");  // 70 catches
  // A rating of 0 beside 70 catches cannot be a finished conversion, so it counts as a reason to
  // convert him again, just as an out-of-range rating does.
  side.players[receiver].ratings.receivingRating = 0;
  RatingsConversionState state;
  ConvertTeamRatings(side, state, RatingsConversionFlatEra());
  EXPECT_GT(side.players[receiver].ratings.receivingRating, 0);
}

TEST(TeamConversion, SeasonLengthOfCollegeTeams) {
  EraTables era = RatingsConversionFlatEra();
  // Only league 1 is changed, so the 9 expected for 1960 also shows which league's row is read: a
  // row still holding 16 would give 11. The professional team takes the era's 16 as it stands,
  // while the college team of the same year gets 11.
  era.games.At(1, 1960) = 12;
  era.games.At(1, 1940) = 11;
  TeamRecord team;
  team.seasonYear = 1985;
  team.levelCode = "P";
  EXPECT_EQ(TeamSeasonGamesFor(team, era), 16);
  team.levelCode = "C";
  EXPECT_EQ(TeamSeasonGamesFor(team, era), 11);
  team.seasonYear = 1960;
  EXPECT_EQ(TeamSeasonGamesFor(team, era), 9);
  team.seasonYear = 1940;
  EXPECT_EQ(TeamSeasonGamesFor(team, era), 9) << "never fewer than 9";
}

TEST(FreeAgentConversion, MarksAndClearsADefenseBeyondReason) {
  PlaySide scratch = MakeFixtureSide(0);
  PlayerBlock& b = Prepare(scratch, {"", "CB", 0, 0, 0, 15, 0, 1990});
  b.player.teamNumber = kFreeAgentTeamNumber;
  // Unlike the conversion of a single team player, this call needs no state from its caller and
  // sets the marker itself.
  ConvertFreeAgentRatings(scratch, 1, RatingsConversionFlatEra());
  EXPECT_EQ(b.ratings.ratingsMarker, kRatingsStandMarker);
  EXPECT_EQ(b.ratings.passDefenseRating, 0) << "pass defence 15 is beyond reason";

  // This is the same slot again, so both references name one block. Prepare puts the marker back
  // to 0, without which the second conversion would be skipped and the 0 from the first would
  // remain. A pass defence of 8 is within reason and is kept.
  PlayerBlock& fair = Prepare(scratch, {"", "CB", 0, 0, 0, 8, 0, 1990});
  fair.player.teamNumber = kFreeAgentTeamNumber;
  ConvertFreeAgentRatings(scratch, 1, RatingsConversionFlatEra());
  EXPECT_EQ(fair.ratings.passDefenseRating, 8);
}

}  // namespace
}  // namespace fb
