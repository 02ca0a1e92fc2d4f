/*
 * Checks what can go wrong before or at the snap: a bad snap, a false start and encroachment.
 * BadSnapOdds and ComputePreSnapFoulOdds are compared with numbers worked out by hand; BadSnap,
 * PreSnapFoul and MarkEncroachment then run on scripted reals chosen to hit or miss those odds.
 * Each case builds a fresh FoulFixture, because a foul changes the play call, the flags and the
 * clock state. The scripts list the draws in the order the code takes them, so adding, dropping or
 * moving a draw breaks these tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameEnvironment.h"
#include "engine/snap/PreSnapFouls.h"
#include "store/FormationLineups.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/IdleHost.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

using test::kHigh;
using test::RollOf;

// Keeps the screen updates in the order they arrive, so a test can check both which ones came and
// that none came twice.
class ScreenLog final : public test::IdleHost {
 public:
  std::vector<ScreenUpdate> updates;
  void UpdateScreen(const Game&, ScreenUpdate what) override { updates.push_back(what); }
};

// Counts the narrations of a play and ignores the other two calls, so a foul that is told twice or
// not at all shows up in the number.
class NarrationCount final : public SnapNarration {
 public:
  int plays = 0;
  void BuildPlayNarration(Game&, GameEnvironment&) override { ++plays; }
  void DescribePrePlaySituation(Game&, GameEnvironment&) override {}
  void DescribeHurryUp(Game&, GameEnvironment&) override {}
};

// First and ten at the offence's 35 (65 to go) with ten minutes left in the
// first quarter, the visitor on offence; average penalty settings, normal
// frequency, a 1985 offence and an average centre.
struct FoulFixture {
  // The environment holds pointers to host and narration. Members are destroyed in reverse order,
  // so declaring these two first keeps them alive longer than the environment.
  ScreenLog host;
  NarrationCount narration;
  test::TestEnvironment environment;
  std::unique_ptr<Game> game = test::MakeFixtureGame();

  FoulFixture() {
    environment.host = &host;
    environment.rules.LeagueLevel = "P";
    environment.rules.PenaltyFrequency = 10;
    Env().narration = &narration;
    // Both sides get the same values, so a difference between offence and defence in a result
    // comes from the rule and not from the teams.
    for (int side = 1; side <= 2; ++side) {
      game->Side(side).team.penaltySetting = 3;
      game->Side(side).team.levelCode = "P";
      game->Side(side).team.seasonYear = 1985;
    }
    auto& s = game->situation;
    s.Quarter = 1;
    s.ClockSeconds = 600;
    s.BallSpot = 65;
    s.Down = 1;
    s.YardsToGo = 10;
    // This agrees with the clock set above: 600 seconds of the first quarter and three more
    // quarters of 900 make 3300.
    game->flow.SecondsLeftInGame = 3300;
    game->offense.OffensivePlayCall = "OFFTACKLE";
    game->defense.DefenseAttitude = "NORMAL";
    Center().ratings.runBlockRating = 5;
  }

  GameEnvironment& Env() { return environment.Env(); }
  // Slot 9 of offensive formation 1 is the centre. The lineup is looked up at each call, and the
  // returned reference lets a test change his rating in place.
  PlayerBlock& Center() { return game->Side(1).players[game->Side(1).offenseLineups[1][9]]; }
};

// The result is the N in "one bad snap in N", so a larger number means a surer snap: a good centre
// raises 600 to 780, and rain, haste and a weak centre bring it down to 147.
TEST(PreSnapFoulsTest, BadSnapOddsFollowWeatherTempoCentreAndSnap) {
  struct Case {
    const char* what;
    double weather;
    int tempo;
    int centerRating;
    const char* call;
    bool shotgun;
    int pistol;
    int alignment;
    int odds;
  };
  const Case cases[] = {
      {"dry, average centre", 0, 0, 5, "OFFTACKLE", false, 0, 0, 600},
      {"shotgun kneel-down", 0, 0, 5, "QBKNEEL", true, 0, 0, 1150},
      {"good centre", 0, 0, 8, "OFFTACKLE", false, 0, 0, 780},
      {"weak centre in the rain, hurry-up", -0.5, 1, 2, "OFFTACKLE", false, 0, 0, 147},
      {"snow, hurry-up, weak centre, shotgun: floor first", -1.5, 1, 0, "OFFTACKLE", true, 0, 0, 60},
      {"pistol snap to a back", -0.3, 0, 5, "OFFTACKLE", false, 1, 5, 182},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FoulFixture f;
    f.game->weather.WeatherFactor = c.weather;
    f.game->situation.Tempo = c.tempo;
    f.Center().ratings.runBlockRating = static_cast<std::uint8_t>(c.centerRating);
    f.game->offense.OffensivePlayCall = c.call;
    f.game->offense.ShotgunOption = c.shotgun;
    f.game->offense.PistolOption = c.pistol;
    f.game->offense.OffenseAlignment = c.alignment;
    EXPECT_EQ(BadSnapOdds(*f.game), c.odds);
  }
}

// In alignment 7 the man in slot 1 takes the snap, and his passing record counts. With 9 attempts
// the odds drop by a fifth, from 600 to 480; the tenth attempt restores them.
TEST(PreSnapFoulsTest, SingleWingSnapToABackWhoRarelyThrows) {
  FoulFixture f;
  f.game->offense.OffenseAlignment = 7;
  PlayerBlock& tailback = f.game->Side(1).players[f.game->Side(1).offenseLineups[1][1]];
  tailback.realSeason.passAttempts = 9;
  EXPECT_EQ(BadSnapOdds(*f.game), 480);
  tailback.realSeason.passAttempts = 10;
  EXPECT_EQ(BadSnapOdds(*f.game), 600);
}

TEST(PreSnapFoulsTest, BadSnapIsAFumbledRunByTheQuarterback) {
  FoulFixture f;
  f.game->offense.OffensivePlayCall = "LONG";
  f.game->result.PlayKind = kPlayKindPass;
  const std::vector<double> miss{kHigh};
  {
    ScopedRandomScript script(miss);
    BadSnap(*f.game, f.Env());
  }
  EXPECT_EQ(f.game->offense.OffensivePlayCall, "LONG");

  // A 1 in 600 is the hit for this fixture's odds. The call, the fumble state, the play kind and
  // the carrier must change together: what was a pass is now a run that the quarterback fumbles.
  const std::vector<double> hit{RollOf(1, 600)};
  ScopedRandomScript script(hit);
  BadSnap(*f.game, f.Env());
  EXPECT_EQ(f.game->offense.OffensivePlayCall, "BADSNAP");
  EXPECT_EQ(f.game->result.FumbleState, "Y");
  EXPECT_EQ(f.game->result.PlayKind, kPlayKindRun);
  EXPECT_EQ(f.game->offense.BallCarrier, f.game->Side(1).offenseLineups[1][kQuarterbackSlot]);
}

// The snap's real is tested against the fewest odds before the odds are
// worked out: a play at those odds must still fumble on its one real in 39.
TEST(PreSnapFoulsTest, BadSnapAtTheFewestOdds) {
  FoulFixture f;
  f.game->weather.WeatherFactor = -1.5;
  f.game->situation.Tempo = 1;
  f.Center().ratings.runBlockRating = 0;
  f.game->offense.ShotgunOption = true;
  f.game->offense.PistolOption = 1;
  f.game->offense.OffensivePlayCall = "LONG";
  ASSERT_EQ(BadSnapOdds(*f.game), 39);
  {
    // A 2 is the nearest miss to the winning 1, and it must still cost exactly one draw.
    const std::vector<double> miss{RollOf(2, 39)};
    ScopedRandomScript script(miss);
    BadSnap(*f.game, f.Env());
    EXPECT_EQ(script.Remaining(), 0u);
  }
  EXPECT_EQ(f.game->offense.OffensivePlayCall, "LONG");
  const std::vector<double> hit{RollOf(1, 39)};
  ScopedRandomScript script(hit);
  BadSnap(*f.game, f.Env());
  EXPECT_EQ(f.game->offense.OffensivePlayCall, "BADSNAP");
}

TEST(PreSnapFoulsTest, OddsOfAVisitingHurryUpOffence) {
  FoulFixture f;
  f.game->situation.Tempo = 1;
  // Two blitzers add 30 to the defence's base of 65, 15 for each. Together with the hurry-up they
  // also account for what the offence has above its base of 320.
  f.game->defense.BlitzerCount = 2;
  const std::vector<double> late{kHigh};
  ScopedRandomScript script(late);
  const PreSnapFoulOdds odds = ComputePreSnapFoulOdds(*f.game, f.Env());
  EXPECT_EQ(script.Remaining(), 0u) << "the hurry-up test takes its draw of 200";
  // The sum is 438, scaled by 0.05 for the normal frequency and 1.05 for the visitor, which gives
  // 22.995 in a thousand. The home defence gets 0.95 instead: 95 x 0.05 x 0.95 = 4.5125.
  EXPECT_DOUBLE_EQ(odds.offense, (320 + 58 + 40 + 20) * 0.05 * 1.05);
  EXPECT_DOUBLE_EQ(odds.defense, (65 + 30) * 0.05 * 0.95);
}

TEST(PreSnapFoulsTest, OddsBySettingsHardCountHomeSideAndLateHalf) {
  struct Case {
    const char* what;
    int offenseSetting;
    int defenseSetting;
    int hardCount;
    int offenseSide;
    int frequency;
    int quarter;
    int clock;
    double offense;
    double defense;
  };
  // Formation 1 of the defence has four down linemen.
  const Case cases[] = {
      {"penalty-prone offence, disciplined defence", 5, 1, 0, 1, 10, 1, 600, 320 * 1.3 * 0.05 * 1.05,
       65 * 0.7 * 0.05 * 0.95},
      {"hard count at home", 3, 3, 1, 2, 10, 1, 600, 325 * 0.05 * 0.95, (65 + 4 + 15) * 0.05 * 1.05},
      {"frequency 0", 3, 3, 0, 1, 0, 1, 600, 0, 0},
      {"last minute of the half", 3, 3, 0, 1, 10, 2, 60, 0, 0},
      {"a minute and a second left", 3, 3, 0, 1, 10, 2, 61, 320 * 0.05 * 1.05, 65 * 0.05 * 0.95},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FoulFixture f;
    f.game->Side(1).team.penaltySetting = static_cast<std::uint8_t>(c.offenseSetting);
    f.game->Side(2).team.penaltySetting = static_cast<std::uint8_t>(c.defenseSetting);
    f.game->offense.HardCountOption = c.hardCount;
    f.game->situation.OffenseSide = c.offenseSide;
    // The sides are 1 and 2, so 3 minus one gives the other. Both fields have to move together, or
    // one team would be on both sides of the ball.
    f.game->situation.DefenseSide = 3 - c.offenseSide;
    // Whichever side has the ball gets the fixture's lineup for formation 1, so the home row is
    // worked out from the same positions as the visitor rows.
    f.game->Side(c.offenseSide).offenseLineups[1] = test::FixtureOffenseLineup();
    f.environment.rules.PenaltyFrequency = static_cast<std::uint8_t>(c.frequency);
    f.game->situation.Quarter = c.quarter;
    f.game->situation.ClockSeconds = c.clock;
    const PreSnapFoulOdds odds = ComputePreSnapFoulOdds(*f.game, f.Env());
    EXPECT_NEAR(odds.offense, c.offense, 1e-9);
    EXPECT_NEAR(odds.defense, c.defense, 1e-9);
  }
}

TEST(PreSnapFoulsTest, DraftLeagueTeamsCountTheirPlayersMarks) {
  FoulFixture f;
  // At level D the marks of single players count on top of the team setting, which stays at 3
  // here. A minus makes a foul likelier and a plus less likely.
  f.game->Side(1).team.levelCode = "D";
  f.game->Side(2).team.levelCode = "D";
  PlaySide& offense = f.game->Side(1);
  PlaySide& defense = f.game->Side(2);
  offense.players[offense.offenseLineups[1][7]].player.penaltyTendency = "-";  // a tackle
  offense.players[offense.offenseLineups[1][6]].player.penaltyTendency = "+";  // the quarterback
  defense.players[defense.defenseLineups[1][1]].player.penaltyTendency = "-";  // an end
  const int linebacker = defense.defenseLineups[1][5];
  defense.players[linebacker].player.penaltyTendency = "-";
  const PreSnapFoulOdds plain = ComputePreSnapFoulOdds(*f.game, f.Env());
  // The tackle's minus adds 10 x 1.5 and the quarterback's plus takes off 1.5, so 320 becomes
  // 333.5. On defence the end's minus adds 5 x 1.5, which makes 72.5.
  EXPECT_NEAR(plain.offense, (320 + 10 * 1.5 - 1.5) * 0.05 * 1.05, 1e-9);
  EXPECT_NEAR(plain.defense, (65 + 5 * 1.5) * 0.05 * 0.95, 1e-9) << "a linebacker counts only when he blitzes";

  // The flags are indexed by the player's place in the roster array, not by his slot in the
  // lineup. The count is kept separately and has to be raised as well.
  f.game->defense.BlitzFlags[linebacker] = 1;
  f.game->defense.BlitzerCount = 1;
  const PreSnapFoulOdds blitz = ComputePreSnapFoulOdds(*f.game, f.Env());
  // The blitz itself adds 15, and the linebacker's mark now counts beside the end's for 7.5 each:
  // 65 + 15 + 15 = 95.
  EXPECT_NEAR(blitz.defense, (65 + 15 + 2 * 5 * 1.5) * 0.05 * 0.95, 1e-9);
}

// The window is tested before anything else happens. A play outside it takes no draw and leaves
// the penalty fields as they were, so later random results do not shift.
TEST(PreSnapFoulsTest, NoFoulIsConsideredOutsideItsWindow) {
  struct Case {
    const char* what;
    int quarter;
    int clock;
    const char* league;
    const char* call;
    int canceled;
  };
  const Case cases[] = {
      {"last 59 seconds of the half", 2, 59, "P", "OFFTACKLE", 0},
      {"last 59 seconds of the game", 4, 30, "P", "SHORT", 0},
      {"college overtime", 5, 600, "C", "OFFTACKLE", 0},
      {"kneel-down", 1, 600, "P", "QBKNEEL", 0},
      {"fumbled punt snap", 1, 600, "P", "FUMBLEPUNT-RUN", 0},
      {"whistled dead", 1, 600, "P", "OFFTACKLE", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FoulFixture f;
    f.game->situation.Quarter = c.quarter;
    f.game->situation.ClockSeconds = c.clock;
    f.environment.rules.LeagueLevel = c.league;
    f.game->offense.OffensivePlayCall = c.call;
    f.game->snap.CanceledPlay = c.canceled;
    // An ordinary call that finds no foul writes "N" here, so a value that survives shows that the
    // function left before reaching that point.
    f.game->penalty.FoulCategory = "OFF";
    // The last real, 1 of 1000, would be a false start on an open play, so a window that failed to
    // close would be noticed.
    const std::vector<double> draws{RollOf(1, 15), RollOf(2, 5), kHigh, RollOf(1, 1000)};
    ScopedRandomScript script(draws);
    EXPECT_FALSE(PreSnapFoul(*f.game, f.Env()));
    EXPECT_EQ(script.Remaining(), draws.size()) << "no draw is taken";
    EXPECT_EQ(f.game->penalty.FoulCategory, "OFF");
  }
  // 20 seconds left closes the window in the second and fourth quarters but not in the third.
  FoulFixture open;
  open.game->situation.Quarter = 3;
  open.game->situation.ClockSeconds = 20;
  EXPECT_TRUE(PreSnapFoulsConsidered(*open.game, open.Env())) << "the third quarter runs to its end";
}

TEST(PreSnapFoulsTest, TheDrawOfAThousandPicksFalseStartEncroachmentOrNothing) {
  // u = 320 x 0.05 x 1.05 = 16.8 -> 17; u + v = 16.8 + 3.0875 -> 20.
  struct Case {
    int roll;
    const char* category;
  };
  // The rolls stand on both sides of each limit. The offence owns 1 to 17 and the defence 18 to
  // 20, because the second limit is the rounded sum of both odds and not a range of its own; 21 is
  // the first roll without a foul.
  const Case cases[] = {{1, "OFFPRE"}, {17, "OFFPRE"}, {18, "DEFPRE"}, {20, "DEFPRE"}, {21, "N"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roll);
    FoulFixture f;
    f.game->modes.InstantMode = false;
    // The order is fixed: a draw of 15, a draw of 5, a high real, and last the draw of a thousand
    // that decides.
    const std::vector<double> draws{RollOf(15, 15), RollOf(2, 5), kHigh, RollOf(c.roll, 1000)};
    ScopedRandomScript script(draws);
    const bool replaced = PreSnapFoul(*f.game, f.Env());
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(f.game->penalty.FoulCategory, c.category);
    EXPECT_EQ(replaced, std::string(c.category) != "N");
    // A foul replaces the play, so these states must move as one: flag up, clock stopped, play not
    // counted, one narration and one scoreboard update. Without a foul none of them changes.
    EXPECT_EQ(f.game->penalty.FlagOnPlay, replaced);
    EXPECT_EQ(f.game->result.PreSnapFoulFlag, replaced ? 1 : 0);
    EXPECT_EQ(f.game->situation.ClockStopped, replaced);
    EXPECT_EQ(f.game->penalty.PlayCounts, !replaced);
    EXPECT_EQ(f.narration.plays, replaced ? 1 : 0);
    EXPECT_EQ(f.host.updates,
              replaced ? std::vector<ScreenUpdate>{ScreenUpdate::DisplayScoreboard} : std::vector<ScreenUpdate>{});
  }
}

TEST(PreSnapFoulsTest, EarlySeasonsTwoPointTriesAndRemeasuredFirstDownsCallNoFalseStart) {
  struct Case {
    const char* what;
    int season;
    double seasonDraw;
    double eraDraw;
    const char* conversion;
    int yardsToGo;
    const char* measure;
    bool considered;
  };
  // The draw of 15 is added to 1965 to give the last early season. A 3 gives 1968, so 1970 is past
  // it and the draw of 5 no longer matters. For 1960 a 1 on the draw of 5 rules the foul out and a
  // 2 lets it through. Zero yards to go blocks it just when a measurement came before.
  const Case cases[] = {
      {"1960 and the draw of 5 gives 1", 1960, RollOf(1, 15), RollOf(1, 5), "", 10, "", false},
      {"1960, but the draw of 5 gives 2", 1960, RollOf(1, 15), RollOf(2, 5), "", 10, "", true},
      {"1970 is past 1965 plus 3", 1970, RollOf(3, 15), RollOf(1, 5), "", 10, "", true},
      {"two-point try", 1985, RollOf(1, 15), RollOf(2, 5), "TRYTWO", 10, "", false},
      {"no yards to go after a measurement", 1985, RollOf(1, 15), RollOf(2, 5), "", 0, "SHORT", false},
      {"no yards to go, nothing measured", 1985, RollOf(1, 15), RollOf(2, 5), "", 0, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FoulFixture f;
    f.game->Side(1).team.seasonYear = static_cast<std::int16_t>(c.season);
    f.game->flow.ConversionKind = c.conversion;
    f.game->situation.YardsToGo = c.yardsToGo;
    f.game->drive.PreviousMeasureResult = c.measure;
    // The draw of a thousand is 1, a sure false start once it is reached, so the return value
    // tells directly whether the foul was considered.
    const std::vector<double> draws{c.seasonDraw, c.eraDraw, kHigh, RollOf(1, 1000)};
    ScopedRandomScript script(draws);
    EXPECT_EQ(PreSnapFoul(*f.game, f.Env()), c.considered);
    // The season draws are taken even when the two-point try or the measurement rules the foul
    // out, which leaves two reals unused.
    EXPECT_EQ(script.Remaining(), c.considered ? 0u : 2u);
  }
}

TEST(PreSnapFoulsTest, EncroachmentForcedAfterThePlay) {
  struct Case {
    const char* what;
    int frequency;
    int hardCount;
    int alignment;
    const char* alreadyForced;
    std::vector<double> draws;
    bool forced;
  };
  // There are two ways to force the foul: 1 in 100 on a plain play, or 1 in 75 with a hard count
  // and enough time. With 150 seconds left a draw of 89 leaves 61 and passes, while 90 leaves 60
  // and is refused.
  const Case cases[] = {
      {"one in a hundred", 10, 0, 0, "", {RollOf(1, 100), kHigh, kHigh}, true},
      {"hard count with time left", 10, 1, 0, "", {kHigh, RollOf(1, 75), RollOf(89, 120)}, true},
      {"hard count too late", 10, 1, 0, "", {kHigh, RollOf(1, 75), RollOf(90, 120)}, false},
      {"frequency 0", 0, 0, 0, "", {RollOf(1, 100), kHigh, kHigh}, false},
      {"direct snap to a back", 10, 0, 5, "", {RollOf(1, 100), kHigh, kHigh}, false},
      {"single wing", 10, 0, 7, "", {RollOf(1, 100), kHigh, kHigh}, false},
      {"a foul already forced", 10, 0, 0, "FACEMASK TACKLE", {RollOf(1, 100), kHigh, kHigh}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FoulFixture f;
    f.environment.rules.PenaltyFrequency = static_cast<std::uint8_t>(c.frequency);
    f.game->offense.HardCountOption = c.hardCount;
    f.game->offense.OffenseAlignment = c.alignment;
    f.game->penalty.ForcedFoul = c.alreadyForced;
    // The hard-count rows depend on this value, since the draw of 120 is weighed against it;
    // another clock would move the limit between 89 and 90.
    f.game->situation.ClockSeconds = 150;
    ScopedRandomScript script(c.draws);
    MarkEncroachment(*f.game, f.Env());
    EXPECT_EQ(script.Remaining(), 0u) << "all three draws are taken";
    EXPECT_EQ(f.game->penalty.FlagOnPlay, c.forced);
    // A foul forced earlier stays in place and raises no flag here, so the function never
    // overwrites one with encroachment.
    EXPECT_EQ(f.game->penalty.ForcedFoul, c.forced ? "ENCROACHMENT" : c.alreadyForced);
    EXPECT_EQ(f.game->penalty.ForcedFoulSide, c.forced ? "DEF" : "");
  }
}

}  // namespace
}  // namespace fb
