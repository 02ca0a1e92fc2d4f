/*
 * Checks how a play's formations, alignment and defensive call are chosen from the two coaches'
 * plans, and how the pre-game line is worked out. The platoon tests write plans, rules and drive
 * state into a Game, run SelectActivePlatoons on it, and read the result back from the same Game,
 * so what one call leaves behind is still there for the next. The line test builds its own games
 * and reads the value ComputeGameLine returns.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Game.h"
#include "engine/Platoons.h"
#include "engine/SnapPhases.h"
#include "store/FormationLineups.h"

namespace fb {
namespace {

// Starts with every formation allowed and both plans on ordinary bases, so a test changes only
// what it is about. No test sets who has the ball; side 1 is taken as the offense and side 2 as
// the defense of a fresh Game.
struct PlatoonFixture {
  PlatoonFixture() {
    rules.OffensivePlatoonsAllowed.fill(1);
    rules.DefensivePlatoonsAllowed.fill(1);
    for (int s : {1, 2}) {
      game->Side(s).plan.BaseOffenseFormation = 4;
      game->Side(s).plan.BaseDefenseFormation = 5;
    }
  }
  TeamGamePlan& OffensePlan() { return game->Side(1).plan; }
  TeamGamePlan& DefensePlan() { return game->Side(2).plan; }

  std::unique_ptr<Game> game = std::make_unique<Game>();
  LeagueRulesRecord rules;
};

TEST(PlatoonsTest, FlexFormationsRotateByTheFormationTheLastSeriesBegunWith) {
  struct Case {
    int base;
    bool rotate;
    int driveStart;
    int expected;
  };
  // Only formations 1 and 2 take turns. With base 1 and rotation on, a last series begun in 1
  // gives 2 and one begun in 2 gives 1, while a start of 0 or 5 leaves the base standing. Base 4
  // stays 4 even with rotation on.
  for (const Case c : {Case{1, true, 0, 1}, Case{1, true, 1, 2}, Case{1, true, 2, 1}, Case{2, true, 1, 2},
                       Case{1, true, 5, 1}, Case{2, true, 5, 2}, Case{1, false, 1, 1}, Case{4, true, 1, 4},
                       // A plan naming no formation, or one past the tables, plays the first.
                       Case{0, false, 0, 1}, Case{0, true, 1, 2}, Case{20, false, 0, 1}}) {
    // A new fixture for each row, because a selection also records its formations as the previous
    // ones.
    PlatoonFixture f;
    f.OffensePlan().BaseOffenseFormation = static_cast<std::uint8_t>(c.base);
    f.OffensePlan().RotateFlexOffenses = c.rotate ? 1 : 0;
    f.game->drive.DriveStartOffenseFormation[1] = c.driveStart;
    f.DefensePlan().BaseDefenseFormation = static_cast<std::uint8_t>(c.base);
    f.DefensePlan().RotateFlexDefenses = c.rotate ? 1 : 0;
    f.game->drive.DriveStartDefenseFormation[2] = c.driveStart;
    SelectActivePlatoons(*f.game, f.rules);
    EXPECT_EQ(f.game->offense.OffenseFormation, c.expected) << c.base << " " << c.driveStart;
    EXPECT_EQ(f.game->defense.DefenseFormation, c.expected) << c.base << " " << c.driveStart;
    EXPECT_EQ(f.game->platoons.PreviousOffenseFormation, c.expected);
    EXPECT_EQ(f.game->platoons.PreviousDefenseFormation, c.expected);
  }
}

TEST(PlatoonsTest, AForbiddenFormationFallsBackToTheFirstAndTheCallIsPlain) {
  PlatoonFixture f;
  // Entries 4 and 5 are the fixture's own base formations, so just the ones the plans ask for are
  // forbidden.
  f.rules.OffensivePlatoonsAllowed[4] = 0;
  f.rules.DefensivePlatoonsAllowed[5] = 0;
  f.game->defense.DefensivePlayCall = "BLITZ";
  f.game->defense.BlitzOption = 1;
  f.game->defense.QuickDefenseChoice = 3;
  f.game->drive.CoverageKindBySide[2] = "ZONE";
  SelectActivePlatoons(*f.game, f.rules);
  EXPECT_EQ(f.game->offense.OffenseFormation, 1);
  EXPECT_EQ(f.game->defense.DefenseFormation, 1);
  EXPECT_EQ(f.game->defense.DefensivePlayCall, "BASIC");
  EXPECT_EQ(f.game->defense.BlitzOption, 0);
  EXPECT_EQ(f.game->defense.QuickDefenseChoice, 0);
  EXPECT_EQ(f.game->defense.CoverageKind, "ZONE");

  // Unlike ZONE above, PREVENT does not carry over into the plain call; the coverage becomes MAN.
  f.game->drive.CoverageKindBySide[2] = "PREVENT";
  SelectActivePlatoons(*f.game, f.rules);
  EXPECT_EQ(f.game->defense.CoverageKind, "MAN");
}

TEST(PlatoonsTest, AlignmentFollowsTheBacksOfTheFormationAndThePlan) {
  int twoBacks = 0, threeBacks = 0;
  // Finds the lowest-numbered formation with each count of backs, so the test does not depend on
  // the order of the tables. Formations count from 1, which leaves 0 free to mean not found.
  for (int n = 1; n <= kOffenseFormationCount; ++n) {
    if (kFormationTables.formationRBCount[n] == 2 && twoBacks == 0) twoBacks = n;
    if (kFormationTables.formationRBCount[n] == 3 && threeBacks == 0) threeBacks = n;
  }
  ASSERT_NE(twoBacks, 0);
  ASSERT_NE(threeBacks, 0);

  PlatoonFixture f;
  f.OffensePlan().BaseOffenseFormation = static_cast<std::uint8_t>(twoBacks);
  f.OffensePlan().DefaultTwoBackSet = 1;
  SelectActivePlatoons(*f.game, f.rules);
  EXPECT_EQ(f.game->offense.OffenseAlignment, 1);

  f.OffensePlan().BaseOffenseFormation = static_cast<std::uint8_t>(threeBacks);
  f.OffensePlan().AlwaysUseWishbone = 1;
  SelectActivePlatoons(*f.game, f.rules);
  EXPECT_EQ(f.game->offense.OffenseAlignment, kWishboneAlignment);

  // The wishbone flag is still set from the step before, so this also shows that the single wing
  // wins when both are asked for.
  f.OffensePlan().AlwaysUseSingleWing = 1;
  SelectActivePlatoons(*f.game, f.rules);
  EXPECT_EQ(f.game->offense.OffenseAlignment, kSingleWingAlignment);
}

TEST(PlatoonsTest, NothingChangesInTheExtraPointDefenseBox) {
  PlatoonFixture f;
  f.game->situation.PlayBoxState = PlayBoxCode::ExtraPointDefense;
  // Neither value is what the fixture's plans would produce (formation 4 and a BASIC call), so a
  // selection that ran would show.
  f.game->offense.OffenseFormation = 9;
  f.game->defense.DefensivePlayCall = "BLITZ";
  SelectActivePlatoons(*f.game, f.rules);
  EXPECT_EQ(f.game->offense.OffenseFormation, 9);
  EXPECT_EQ(f.game->defense.DefensivePlayCall, "BLITZ");
}

TEST(PlatoonsTest, TheGameLineWeighsPowerPerGameWithTheHomeField) {
  struct Case {
    // The favorite is a side number, 1 for the visitor and 2 for the home team, or 0 for none.
    int visitorPower, visitorGames, homePower, homeGames, advantage, homeFieldOn, favorite, points;
  };
  for (const Case c : {
           Case{600, 10, 580, 10, 1, 1, 1, 1},                                      // |60 - 61|
           Case{600, 10, 600, 10, 0, 1, 0, 0}, Case{600, 10, 620, 10, 4, 0, 2, 5},  // home field off: 62 + 3 - 60
           Case{600, 10, 600, 10, 2, 1, 2, 3}, Case{600, 0, 580, 10, 1, 1, 0, 0},   // a first game: no line
           Case{605, 10, 580, 10, 0, 1, 1, 0},                                      // 60.5 - 61 rounds to the even 0
       }) {
    auto game = std::make_unique<Game>();
    auto parks = std::make_unique<ParkTable>();
    LeagueRulesRecord rules;
    rules.HomeFieldOn = static_cast<std::uint8_t>(c.homeFieldOn);
    parks->Park(7).HomeAdvantage = static_cast<std::uint8_t>(c.advantage);
    TeamRecord& visitor = game->Side(1).team;
    TeamRecord& home = game->Side(2).team;
    visitor.powerFigure = static_cast<std::int16_t>(c.visitorPower);
    visitor.won = static_cast<std::uint8_t>(c.visitorGames);
    home.powerFigure = static_cast<std::int16_t>(c.homePower);
    // Splits the home games between wins and losses, 10 into 5 and 5, so the per-game figure comes
    // out right only if losses count as games too.
    home.won = static_cast<std::uint8_t>(c.homeGames / 2);
    home.lost = static_cast<std::uint8_t>(c.homeGames - c.homeGames / 2);
    // Must name the same park that was given the advantage above, or the row's advantage would not
    // reach the line.
    home.parkNumber = 7;
    const GameLine line = ComputeGameLine(*game, rules, *parks);
    EXPECT_EQ(line.LineFavorite, c.favorite) << c.visitorPower << " " << c.homePower;
    EXPECT_EQ(line.LinePoints, c.points) << c.visitorPower << " " << c.homePower;
  }
}

}  // namespace
}  // namespace fb
