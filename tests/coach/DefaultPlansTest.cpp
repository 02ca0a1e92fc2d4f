/*
 * Checks the generators that fill a team's default game plan: offence, defence, quick defences and
 * fourth down. TeamFixture supplies a team, its players and an era table; a test adds what its
 * case needs, runs a generator on a zeroed or patterned plan and reads the cells back by down (1
 * to 4) and distance band (1 to 7). The base formations in the plan are read as well as written,
 * so they must be set before the generator runs. Worked cases come first, then checks that each
 * generator leaves the rest of the plan alone, and last a sweep over whole plans for several kinds
 * of team.
 */
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "coach/DefaultPlans.h"
#include "platform/RecordCodec.h"

namespace fb {
namespace {

// The fixture's players all start with this number; a test moves one to kTeam + 1 to make him
// another team's player.
constexpr int kTeam = 7;

// One team on a side with an era table whose every season has the same run
// share, so that each case sets only what it is about.
struct TeamFixture {
  std::unique_ptr<PlaySide> side = std::make_unique<PlaySide>();
  std::unique_ptr<EraTables> era = std::make_unique<EraTables>();
  // A size factor that matters for a draft-league team, level D. The blitz test lowers it to 25.
  double draftFactor = 100.0;
  // Player slots are filled from 1 upwards; slot 0 is left alone.
  int nextSlot = 1;

  // The level is P for a pro team, C for college and D for a draft league. Season and level must
  // be known here, because Add stamps each player with the team's season at the moment it is
  // called.
  explicit TeamFixture(int season, std::string level = "P") {
    side->teamNumber = kTeam;
    side->team.seasonYear = static_cast<std::int16_t>(season);
    side->team.levelCode = std::move(level);
    SetEraEverywhere(450, 550);  // a 45% run era: no era factor on offence, exponent 1 on defence
  }

  // Sets one season in the first row of the table. The run share is runs / (runs + passes), so 450
  // and 550 make 45%. Calling SetEraEverywhere afterwards overwrites the season again, so a single
  // odd season has to be set last.
  void SetEra(int year, int runs, int passes, double sackPct = 0.0) {
    era->rushAttempts.At(1, year) = runs;
    era->passAttempts.At(1, year) = passes;
    era->sackPct.At(1, year) = sackPct;
  }
  void SetEraEverywhere(int runs, int passes) {
    for (int year = kEraFirstYear; year <= kEraLastYear; ++year) SetEra(year, runs, passes);
  }

  // A player of the team with his real season in the team's season.
  PlayerBlock& Add(std::string offense, std::string defense = "") {
    // Returns the block itself, so a test can go on to change the statistics, the team or even the
    // season of the player it has just added.
    PlayerBlock& b = side->players[nextSlot++];
    b.player.teamNumber = kTeam;
    b.player.offensePosition = std::move(offense);
    b.player.defensePosition = std::move(defense);
    b.realSeason.seasonYearByte = static_cast<std::uint8_t>(side->team.seasonYear - kSeasonYearByteBase);
    return b;
  }
  PlayerBlock& AddRunner(int rushes) {
    PlayerBlock& b = Add("RB");
    b.realSeason.rushingAttempts = static_cast<std::int16_t>(rushes);
    return b;
  }
  PlayerBlock& AddPasser(int passes, int rushes = 0) {
    PlayerBlock& b = Add("QB");
    b.realSeason.passAttempts = static_cast<std::int16_t>(passes);
    b.realSeason.rushingAttempts = static_cast<std::int16_t>(rushes);
    return b;
  }
  // Receptions are stored in one byte, so the count per receiver must stay at 255 or below.
  void AddReceivers(int count, int receptions) {
    for (int i = 0; i < count; ++i) Add("WR").realSeason.receptions = static_cast<std::uint8_t>(receptions);
  }
  void AddTightEnds(int count) {
    for (int i = 0; i < count; ++i) Add("TE");
  }

  DefaultPlanInputs Inputs() const { return {*side, *era, draftFactor}; }
};

std::unique_ptr<TeamGamePlan> ZeroPlan() { return std::make_unique<TeamGamePlan>(); }

// A plan whose every byte holds something, so that a generator that writes
// where it should not shows.
std::unique_ptr<TeamGamePlan> PatternedPlan() {
  // The step of 7 has no factor in common with 26, so the bytes run through the whole alphabet
  // before repeating: A, H, O, V, C and so on. Every byte is 65 or more, well above any formation
  // or level, so a leftover cannot pass for a generated value. For the same reason a test must set
  // a valid base formation before generating.
  std::vector<std::uint8_t> bytes(TeamGamePlan::kLength);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>('A' + (i * 7) % 26);
  return std::make_unique<TeamGamePlan>(DecodeRecord<TeamGamePlan>(bytes));
}

// The four downs and seven bands make the 28 cells of a situation table.
std::uint8_t RunPct(const TeamGamePlan& p, int d, int b) { return p.RunPercent[DownBandIndex(d, b)]; }

// Choices count from 1 in the plan and from 0 in the returned array, so result[4] is the fifth
// choice.
std::array<int, 5> OffenseChoices(const TeamGamePlan& p, int d, int b) {
  std::array<int, 5> out{};
  for (int c = 1; c <= 5; ++c) out[c - 1] = p.OffenseFormationChoice[DownBandChoiceIndex(d, b, c)];
  return out;
}
std::array<int, 5> DefenseChoices(const TeamGamePlan& p, int d, int b) {
  std::array<int, 5> out{};
  for (int c = 1; c <= 5; ++c) out[c - 1] = p.DefenseFormationChoice[DownBandChoiceIndex(d, b, c)];
  return out;
}
// Reads the first N kinds of one situation. The tables hold 4 x 7 x 6 = 168 entries, six to a
// situation; run kinds use only four of them, pass kinds all six.
template <std::size_t N>
std::array<int, N> Kinds(const std::array<std::uint8_t, 168>& table, int d, int b) {
  std::array<int, N> out{};
  for (int k = 1; k <= static_cast<int>(N); ++k) out[k - 1] = table[DownBandChoiceIndex(d, b, k)];
  return out;
}
// The weights come back as BASIC, RUN, PASS, PREVENT and GOALLINE, so index 1 is RUN. The sixth
// slot of the situation is not read.
std::array<int, 5> CallWeights(const TeamGamePlan& p, int d, int b) {
  std::array<int, 5> out{};
  for (int k = 1; k <= 5; ++k) out[k - 1] = p.DefenseCallPreference[DownBandChoiceIndex(d, b, k)];
  return out;
}

// ---------------------------------------------------------------- offence

TEST(DefaultOffensePlan, RunPercentagesOfWorkedTeams) {
  // r0 = (2r + 42) / 3 plus the era bonus; the stored cell is the situation's
  // share, rounded, then x 1.03, and past band 1 the third and fourth downs
  // are 35% and 15% of the second.
  struct Case {
    const char* what;
    std::string level;
    int runs, passes;  // of one back and one quarterback
    int down, band, want;
  };
  // The caps act before the factor 1.03, so a stored cell can be above its cap: 95 becomes 97.85
  // and is stored as 98, 90 becomes 92.7 and is stored as 93. The later downs start from the
  // stored second-down cell: 34 gives 0.35 x 34 = 11.9, so 12, and 0.15 x 34 = 5.1, so 5.
  const std::vector<Case> cases = {
      // No statistics: r = 25, r0 = 30.67.
      {"empty 1,1", "P", 0, 0, 1, 1, 65},  // 63.17 -> 63 -> 64.89
      {"empty 2,1", "P", 0, 0, 2, 1, 43},  // 42.01 -> 42 -> 43.26
      {"empty 3,1", "P", 0, 0, 3, 1, 55},  // band 1 keeps its factor: 53.36 -> 53 -> 54.59
      {"empty 4,1", "P", 0, 0, 4, 1, 62},  // 60.11 -> 60 -> 61.8
      {"empty 2,4", "P", 0, 0, 2, 4, 34},  // 33.12 -> 33 -> 33.99
      {"empty 3,4", "P", 0, 0, 3, 4, 12},  // 0.35 x 34
      {"empty 4,4", "P", 0, 0, 4, 4, 5},   // 0.15 x 34
      {"empty 1,7", "P", 0, 0, 1, 7, 18},  // 16.87 -> 17 -> 17.51
      {"empty 3,7", "P", 0, 0, 3, 7, 3},   // 0.35 x 8
      // All runs: a pro team is held to r = 80 (r0 67.33), a college team not (r0 80.6).
      {"pro 1,1 capped at 95", "P", 100, 0, 1, 1, 98},
      {"college 1,2 capped at 90", "C", 100, 0, 1, 2, 93},
      {"pro 1,6 under the ceiling", "P", 100, 0, 1, 6, 61},     // 58.58
      {"college 1,6 over the ceiling", "C", 100, 0, 1, 6, 50},  // 70.1 x 0.7 = 49.08
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TeamFixture t(1985, c.level);
    // A count of zero adds no player at all, so the empty cases also cover a roster with nobody on
    // it.
    if (c.runs > 0) t.AddRunner(c.runs);
    if (c.passes > 0) t.AddPasser(c.passes);
    auto plan = ZeroPlan();
    GenerateDefaultOffensePlan(*plan, t.Inputs());
    EXPECT_EQ(RunPct(*plan, c.down, c.band), c.want);
  }
}

TEST(DefaultOffensePlan, EraBonusAndEraRunShare) {
  struct Case {
    int season;
    int eraRuns, eraPasses;
    int want;  // down 1, band 4 of a team without statistics
  };
  // On first down in band 4 the share is r0 x 1.27, here 30.67 x 1.27 = 38.95. The season's bonus
  // is added to r0 before that factor, while the era's run share multiplies the result: 38.95 x
  // 1.1 = 42.84.
  const std::vector<Case> cases = {
      {1985, 450, 550, 40},  // r0 30.67: 38.95 -> 39 -> 40.17
      {1985, 600, 400, 44},  // run-heavy era x 1.1: 42.84 -> 43 -> 44.29
      {1985, 350, 650, 38},  // pass-heavy era x 0.94: 36.61 -> 37 -> 38.11
      {1955, 450, 550, 45},  // +4 up to 1959: 34.67 x 1.27 = 44.03 -> 44 -> 45.32
      {1965, 450, 550, 42},  // +2 in the 1960s: 41.49 -> 41 -> 42.23
      {1975, 450, 550, 44},  // +3 up to 1978: 42.76 -> 43 -> 44.29
  };
  for (const Case& c : cases) {
    // Season and era share are packed into one number for the failure message: 1985 with 600 runs
    // reads 19850600.
    SCOPED_TRACE(c.season * 10000 + c.eraRuns);
    TeamFixture t(c.season);
    t.SetEraEverywhere(c.eraRuns, c.eraPasses);
    auto plan = ZeroPlan();
    GenerateDefaultOffensePlan(*plan, t.Inputs());
    EXPECT_EQ(RunPct(*plan, 1, 4), c.want);
  }
}

TEST(DefaultOffensePlan, SeasonsOutsideTheEraTableUseTheFallbackYear) {
  TeamFixture t(2060);
  t.SetEraEverywhere(350, 650);
  // Every other season is pass-heavy and would give 38, so the 44 below can come only from the
  // fallback season. This call has to follow SetEraEverywhere.
  t.SetEra(2006, 600, 400);  // only the fallback season is run-heavy
  auto plan = ZeroPlan();
  GenerateDefaultOffensePlan(*plan, t.Inputs());
  EXPECT_EQ(RunPct(*plan, 1, 4), 44);
}

TEST(DefaultOffensePlan, SingleWingTeams) {
  struct Case {
    const char* what;
    int season;
    int runs;      // of one back
    int qbPasses;  // of one quarterback
    int qbRushes;
    // The flag and the base formation are decided apart. Base 12 is the single wing, base 1 the
    // two-back set; in 1942 and in the middle 1946 case the flag is on while the base stays 1.
    int wantFlag, wantBase;
  };
  // The 1946 cases straddle the limits: r0 34.67 gives nothing, 64.6 sets the flag only, and 71.3
  // also moves the base, since that needs 65. From 1950 on neither is set, however much the team
  // runs.
  const std::vector<Case> cases = {
      {"1938 without a passer", 1938, 0, 0, 0, 1, 12},
      {"1938 with a passing quarterback", 1938, 0, 120, 10, 0, 1},
      {"1938 quarterback who runs as much as he throws", 1938, 0, 120, 100, 1, 12},
      {"1933: the passer test starts in 1935", 1933, 0, 120, 10, 1, 12},
      {"1942: flag, base only with r0 >= 65", 1942, 0, 0, 0, 1, 1},
      {"1946 with r0 34.67", 1946, 0, 0, 0, 0, 1},
      {"1946 with r0 64.6", 1946, 70, 30, 0, 1, 1},
      {"1946 with r0 71.3", 1946, 80, 20, 0, 1, 12},
      {"1950", 1950, 80, 20, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TeamFixture t(c.season);
    if (c.runs > 0) t.AddRunner(c.runs);
    if (c.qbPasses > 0) t.AddPasser(c.qbPasses, c.qbRushes);
    auto plan = ZeroPlan();
    const DefaultOffenseOutcome outcome = GenerateDefaultOffensePlan(*plan, t.Inputs());
    EXPECT_EQ(plan->AlwaysUseSingleWing, c.wantFlag);
    EXPECT_EQ(plan->BaseOffenseFormation, c.wantBase);
    // The outcome reports the base formation, not the flag, so it is false for the 1942 team
    // although its flag is on.
    EXPECT_EQ(outcome.singleWingBase, c.wantBase == 12);
  }
}

TEST(DefaultOffensePlan, SingleWingBaseStaysWhereNothingElseApplies) {
  // With no quarterback on the roster, a 1938 team gets the single wing as its base. The tight
  // ends and receivers are added so that other formations are open to it and the base has to hold
  // against them.
  TeamFixture t(1938);
  t.AddTightEnds(2);
  t.AddReceivers(5, 25);
  auto plan = ZeroPlan();
  GenerateDefaultOffensePlan(*plan, t.Inputs());
  // Down 1, band 1: x = 71.4 puts the full house (also 12 before 1950) in the last two.
  EXPECT_EQ(OffenseChoices(*plan, 1, 1), (std::array<int, 5>{12, 12, 12, 12, 12}));
  // Third and long: x = 2.4, every choice goes to three wide.
  EXPECT_EQ(OffenseChoices(*plan, 3, 7), (std::array<int, 5>{4, 4, 4, 4, 4}));
}

TEST(DefaultOffensePlan, FormationChoicesByTightEndsAndReceivers) {
  // A 2005 team without statistics, down 1 and band 1: x = 63.17 gives the
  // last choice "Dbl TE - 1 RB"; three-wide bases also get n2 = 4 choices of 1.
  struct Case {
    const char* what;
    // receiversOver19 players get 25 catches and receiversOver9Only players 15, so the second
    // group passes the lower limit but not the higher one.
    int base, tightEnds, receiversOver19, receiversOver9Only;
    std::array<int, 5> want;
  };
  // Formation 4 has three wide receivers, 6 has four and no tight end, and 9 has two tight ends.
  // Without a tight end the number of good receivers decides: five allow 6, two with a third man
  // over 9 catches allow 4, and none leaves the two-back set.
  const std::vector<Case> cases = {
      {"two tight ends", 1, 2, 5, 0, {1, 1, 1, 1, 9}},
      {"one tight end", 1, 1, 5, 0, {1, 1, 1, 1, 4}},
      {"no tight end", 1, 0, 5, 0, {6, 6, 6, 6, 6}},
      {"no tight end, two good receivers", 1, 0, 2, 1, {4, 4, 4, 4, 4}},
      {"no tight end and no receivers", 1, 0, 0, 0, {1, 1, 1, 1, 1}},
      {"one tight end and no receivers", 1, 1, 0, 0, {1, 1, 1, 1, 1}},
      {"three-wide base", 4, 2, 5, 0, {4, 1, 1, 1, 9}},
      // Fewer than two receivers over 19 catches also puts choice 3 on two backs.
      {"double tight base, one good receiver", 9, 2, 1, 4, {9, 9, 1, 9, 9}},
      {"double tight base, two good receivers", 9, 2, 2, 3, {9, 9, 9, 9, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TeamFixture t(2005);
    t.AddTightEnds(c.tightEnds);
    t.AddReceivers(c.receiversOver19, 25);
    t.AddReceivers(c.receiversOver9Only, 15);
    auto plan = ZeroPlan();
    // The base is input here. It must be in the plan before the generator runs, or the three-wide
    // and double-tight cases would be built on the default base.
    plan->BaseOffenseFormation = static_cast<std::uint8_t>(c.base);
    GenerateDefaultOffensePlan(*plan, t.Inputs());
    EXPECT_EQ(OffenseChoices(*plan, 1, 1), c.want);
  }
}

TEST(DefaultOffensePlan, TightEndsAreCountedOverTheWholeRoster) {
  TeamFixture t(2005);
  t.AddReceivers(5, 25);
  t.AddTightEnds(1);
  PlayerBlock& receivingBack = t.Add("HB");  // more catches than carries: a tight end
  receivingBack.realSeason.receptions = 20;
  receivingBack.realSeason.rushingAttempts = 5;
  receivingBack.player.teamNumber = kTeam + 1;  // traded away, still counted
  // The listed tight end and the converted back make two, so the last choice is 9. Counting only
  // one of them would give 4, as in the one-tight-end case of the test before.
  auto plan = ZeroPlan();
  GenerateDefaultOffensePlan(*plan, t.Inputs());
  EXPECT_EQ(OffenseChoices(*plan, 1, 1), (std::array<int, 5>{1, 1, 1, 1, 9}));
}

// The roster has two tight ends and five good receivers, which would open other formations in a
// later season, so the season alone must hold every choice at 1. Both ends of the span, 1950 and
// 1972, are tested.
TEST(DefaultOffensePlan, AllFiveChoicesAreTwoBacksFrom1950To1972) {
  for (int season : {1950, 1960, 1972}) {
    SCOPED_TRACE(season);
    TeamFixture t(season);
    t.AddTightEnds(2);
    t.AddReceivers(5, 25);
    auto plan = ZeroPlan();
    GenerateDefaultOffensePlan(*plan, t.Inputs());
    for (std::uint8_t f : plan->OffenseFormationChoice) ASSERT_EQ(f, 1);
  }
}

TEST(DefaultOffensePlan, RunAndPassMix) {
  struct Case {
    int down, band;
    std::array<int, 4> run;   // Draw, Inside, Outside, Trick
    std::array<int, 6> pass;  // Screen, Short, Medium, Long, Bomb, Trick
  };
  // The weights are relative and need not add up to 100. Splitting a small sum also loses part of
  // it in rounding: 2 becomes 1.4, 0.4 and 0.2, stored as 1, 0 and 0.
  const std::vector<Case> cases = {
      // Outside 2 x 1.25 = 2.5 rounds to the even 2.
      {1, 1, {0, 77, 2, 0}, {0, 13, 7, 0, 0, 0}},
      // Fourth and one doubles Inside, capped at 100; Screen 3.5 rounds to 4.
      {4, 1, {1, 100, 5, 0}, {4, 12, 14, 3, 1, 0}},
      // Fourth and long: run kinds cut, Medium and Long up, Screen held to
      // Short; then the run weights' sum 2 is split 0.7 / 0.2 / 0.1.
      {4, 5, {1, 0, 0, 0}, {11, 11, 70, 10, 1, 0}},
      // Third and long: sum 51 split into 35.7, 10.2 and 5.1.
      {3, 6, {36, 10, 5, 0}, {5, 5, 45, 28, 2, 0}},
  };
  // A single plan serves all four cases, because the team has no statistics and each case only
  // reads another situation of it.
  TeamFixture t(1985);
  auto plan = ZeroPlan();
  GenerateDefaultOffensePlan(*plan, t.Inputs());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.down * 10 + c.band);
    EXPECT_EQ(Kinds<4>(plan->RunPreference, c.down, c.band), c.run);
    EXPECT_EQ(Kinds<6>(plan->PassPreference, c.down, c.band), c.pass);
  }
}

// The trick shares come from who carries and throws: 106 is 1 + 100 + 5 carries, and 320 is the
// quarterback's 300 passes plus the back's 20. Only receivers' runs and backs' passes count as
// tricks.
TEST(DefaultOffensePlan, TrickPlaysFromReceiversWhoRunAndBacksWhoThrow) {
  TeamFixture t(1985);
  t.AddRunner(100).realSeason.passAttempts = 20;  // trick passes 22
  t.Add("WR").realSeason.rushingAttempts = 5;     // trick runs 15
  t.AddPasser(300);
  auto plan = ZeroPlan();
  GenerateDefaultOffensePlan(*plan, t.Inputs());
  // t_r = 15 / 106 = 14% held to 7; t_p = 22 / (1 + 1.9 x 320) = 3.61%.
  EXPECT_EQ(Kinds<4>(plan->RunPreference, 1, 1), (std::array<int, 4>{0, 77, 2, 7}));
  // The trick share of 3.61% is stored as 4 and taken from Medium, which falls from 7 to 3 against
  // the team without tricks. On the run side, Inside stays at 77 and the 7 is added to it.
  EXPECT_EQ(Kinds<6>(plan->PassPreference, 1, 1), (std::array<int, 6>{0, 13, 3, 0, 0, 4}));
}

TEST(DefaultOffensePlan, OptionLevels) {
  struct Case {
    const char* what;
    int season;
    std::string level, city;
    int runs, passes;  // shape r0: none gives 30.67 (35 later than 1978: no bonus)
    int qbPasses, qbRushes;
    int shotgun, pistol, qbOption;
  };
  // From the later seasons the shotgun level falls as the team runs more: 4 at r0 30.67, 2 at 39.3
  // and 1 at 47.3. The quarterback's option level follows his runs per pass: 40 / 150 = 0.27 gives
  // 1 and 70 / 150 = 0.47 gives 2, but 30 runs give 0.
  const std::vector<Case> cases = {
      {"1964", 1964, "P", "Dallas", 0, 0, 0, 0, 0, 0, 0},
      {"1970 Dallas", 1970, "P", "Dallas", 0, 0, 0, 0, 1, 0, 0},
      {"1970 elsewhere", 1970, "P", "Denver", 0, 0, 0, 0, 0, 0, 0},
      {"1999", 1999, "P", "", 0, 0, 0, 0, 1, 0, 0},
      {"2005, r0 30.67", 2005, "P", "", 0, 0, 0, 0, 4, 0, 0},
      {"2005 draft league", 2005, "D", "", 0, 0, 0, 0, 3, 0, 0},
      {"2005, r0 39.3", 2005, "P", "", 38, 62, 0, 0, 2, 0, 0},
      {"2005, r0 47.3", 2005, "P", "", 50, 50, 0, 0, 1, 0, 0},
      {"2010", 2010, "P", "", 0, 0, 0, 0, 4, 1, 0},
      {"college runner 0.27", 2005, "C", "", 0, 0, 150, 40, 4, 0, 1},
      {"college runner 0.47", 2005, "C", "", 0, 0, 150, 70, 4, 0, 2},
      {"college, 30 runs are too few", 2005, "C", "", 0, 0, 150, 30, 4, 0, 0},
      {"pro runner after 2009", 2012, "P", "", 0, 0, 150, 40, 4, 1, 1},
      {"pro runner before 2010", 2005, "P", "", 0, 0, 150, 40, 4, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TeamFixture t(c.season, c.level);
    t.side->team.city = c.city;
    if (c.runs > 0) t.AddRunner(c.runs);
    // Sacks count as pass plays, so they shape r0 without a passer: 50 runs and 50 sacks make r =
    // 50 and r0 = (100 + 42) / 3 = 47.3. They go to a receiver, so no quarterback with statistics
    // enters the option test.
    if (c.passes > 0) t.Add("WR").realSeason.timesSacked = static_cast<std::uint8_t>(c.passes);
    if (c.qbPasses > 0) t.AddPasser(c.qbPasses, c.qbRushes);
    auto plan = ZeroPlan();
    GenerateDefaultOffensePlan(*plan, t.Inputs());
    // These levels belong to the team and not to a situation, so all 28 cells must agree.
    for (int cell = 0; cell < 28; ++cell) {
      ASSERT_EQ(plan->ShotgunLevel[cell], c.shotgun);
      ASSERT_EQ(plan->PistolLevel[cell], c.pistol);
      ASSERT_EQ(plan->QbOptionPlaysLevel[cell], c.qbOption);
      ASSERT_EQ(plan->HardCountLevel[cell], 2);
      ASSERT_EQ(plan->SpareOffenseLevel[cell], 2);
    }
  }
}

TEST(DefaultOffensePlan, TwoBackSetFollowsTheSeason) {
  for (int season : {1999, 2000}) {
    SCOPED_TRACE(season);
    TeamFixture t(season);
    auto plan = ZeroPlan();
    // The 3 is a marker. Up to 1999 the generator must leave the table as it finds it, and a
    // zeroed plan could not tell that from writing zeros.
    plan->OtherTwoBackSetLevel.fill(3);
    GenerateDefaultOffensePlan(*plan, t.Inputs());
    // The limit lies between the two seasons: 2000 is the first to get level 1 and the default
    // two-back set.
    const int want = season > 1999 ? 1 : 3;
    for (std::uint8_t level : plan->OtherTwoBackSetLevel) ASSERT_EQ(level, want);
    EXPECT_EQ(plan->DefaultTwoBackSet, season > 1999 ? 1 : 0);
  }
}

TEST(DefaultOffensePlan, FieldPositionAndSpecialSituations) {
  for (int season : {1977, 1978}) {
    SCOPED_TRACE(season);
    TeamFixture t(season);
    auto plan = ZeroPlan();
    GenerateDefaultOffensePlan(*plan, t.Inputs());
    EXPECT_EQ(plan->OffenseFieldPositionAdjustment, (std::array<std::uint8_t, 11>{1, 0, 0, 1, 1, 2, 0, 0, 0, 0, 0}));
    // A cell pairs a time situation, 0 to 7, with a score situation, 0 to 10. An adjustment of 0
    // is a valid result and is tested with the cell at time 7.
    struct Cell {
      int time, score, adjustment;
    };
    for (const Cell& c : std::vector<Cell>{
             {0, 5, 4}, {0, 9, 1}, {1, 0, 4}, {2, 5, 5}, {3, 7, 1}, {4, 4, 8}, {5, 9, 7}, {6, 7, 3}, {7, 5, 0}}) {
      SCOPED_TRACE(c.time * 100 + c.score);
      EXPECT_EQ(plan->OffenseSpecialAdjustment[TimeScoreIndex(c.time, c.score)], c.adjustment);
      // The four-receiver formation 6 goes with adjustments 4, 5 and 8, and only from 1978 on; the
      // same cells must hold 0 in 1977.
      const bool wide = season > 1977 && (c.adjustment == 4 || c.adjustment == 5 || c.adjustment == 8);
      EXPECT_EQ(plan->OffenseSpecialFormation[TimeScoreIndex(c.time, c.score)], wide ? 6 : 0);
    }
  }
}

TEST(DefaultOffensePlan, ChangesOnlyTheOffensiveHalf) {
  TeamFixture t(2005);
  t.AddRunner(400);
  t.AddPasser(500, 40);
  auto before = PatternedPlan();
  // The pattern would leave a letter code as the base, which is no formation, so a real one is put
  // in. The three-wide base must come out unchanged.
  before->BaseOffenseFormation = 4;
  auto after = std::make_unique<TeamGamePlan>(*before);
  GenerateDefaultOffensePlan(*after, t.Inputs());
  EXPECT_EQ(after->BaseOffenseFormation, 4);

  // The method is to copy every field the generator may write from the result into the untouched
  // plan and then compare the two encodings. A byte changed outside this list makes them differ,
  // so a field newly written by the generator has to be added here too.
  TeamGamePlan& expect = *before;
  expect.NextGameOffenseRunAdjustment = after->NextGameOffenseRunAdjustment;
  expect.AlwaysUseWishbone = after->AlwaysUseWishbone;
  expect.AlwaysUseSingleWing = after->AlwaysUseSingleWing;
  expect.DefaultTwoBackSet = after->DefaultTwoBackSet;
  expect.OtherTwoBackSetLevel = after->OtherTwoBackSetLevel;
  expect.RunPercent = after->RunPercent;
  expect.OffenseFormationChoice = after->OffenseFormationChoice;
  for (int d = 1; d <= 4; ++d) {
    for (int b = 1; b <= 7; ++b) {
      for (int k = 1; k <= 4; ++k) {  // run kinds 5 and 6 are reserved and kept
        expect.RunPreference[DownBandChoiceIndex(d, b, k)] = after->RunPreference[DownBandChoiceIndex(d, b, k)];
      }
    }
  }
  expect.PassPreference = after->PassPreference;
  expect.OffenseFieldPositionAdjustment = after->OffenseFieldPositionAdjustment;
  expect.OffenseSpecialAdjustment = after->OffenseSpecialAdjustment;
  expect.OffenseSpecialFormation = after->OffenseSpecialFormation;
  for (auto level :
       {&TeamGamePlan::ShotgunLevel, &TeamGamePlan::PlayActionLevel, &TeamGamePlan::RunCounterLevel,
        &TeamGamePlan::RunWeakLevel, &TeamGamePlan::SpareOffenseLevel, &TeamGamePlan::ExtraPassBlockersLevel,
        &TeamGamePlan::PistolLevel, &TeamGamePlan::HardCountLevel, &TeamGamePlan::QbOptionPlaysLevel}) {
    // All nine tables have the same type, so a pointer to member can copy them in one loop.
    expect.*level = (*after).*level;
  }
  EXPECT_EQ(EncodeRecord(expect), EncodeRecord(*after));
}

// ---------------------------------------------------------------- defence

TEST(DefaultDefensePlan, CallWeightsAndFormationsOfAFortyFivePercentEra) {
  // e = 45 gives the exponent 1. Base 4-3: nickel 5, dime 9, stack 11.
  struct Case {
    int down, band;
    // PREVENT and GOALLINE come on top of the first three, so a row can add up to far more than
    // 100.
    std::array<int, 5> weights;  // BASIC, RUN, PASS, PREVENT, GOALLINE
    std::array<int, 5> formations;
  };
  // BASIC is B, RUN is (100 - B) x (x / 100)^p and PASS is the rest. On second down in band 1 that
  // is 29.8, then 70.2 x 0.6165 = 43.2, then 27. GOALLINE is 1.5 times the rounded RUN, with
  // halves going to the even number: 1.5 x 43 = 64.5 is stored as 64.
  const std::vector<Case> cases = {
      // x 92.7, w_r 78.8, w_p 6; band 1 stores no PASS; GOALLINE 1.5 x 79 = 118.5 -> 118.
      {1, 1, {15, 79, 0, 0, 118}, {1, 1, 1, 1, 1}},
      // x 61.65, w_r 43.2, w_p 27, BASIC 29.8.
      {2, 1, {30, 43, 0, 0, 64}, {1, 1, 1, 1, 1}},
      // x 137.7: w_r is held to 100 - B = 65 and w_p is 0: two stacks.
      {3, 1, {35, 65, 0, 0, 98}, {1, 1, 1, 11, 11}},
      // w_p 69: the last three choices nickel.
      {3, 3, {20, 11, 69, 0, 0}, {1, 1, 5, 5, 5}},
      // x 0.7 x 36.45, w_p 51: no change.
      {2, 5, {32, 17, 51, 0, 0}, {1, 1, 1, 1, 1}},
      // w_p 74 on second down: N N D D Q, the first two back to base as w_r > 5.
      {2, 6, {17, 9, 74, 15, 0}, {1, 1, 9, 9, 10}},
      // x 0.6 x 24.75: w_p 68 on first down; PREVENT 6.8.
      {1, 7, {20, 12, 68, 7, 0}, {1, 1, 5, 5, 5}},
      // Fourth and long: RUN 0, PASS 100 - B, BASIC B (3.6 -> 4); PREVENT half of PASS.
      {4, 6, {4, 0, 96, 48, 0}, {5, 9, 9, 10, 10}},
      {4, 7, {2, 0, 98, 49, 0}, {10, 10, 10, 10, 10}},
  };
  TeamFixture t(1995);
  auto plan = ZeroPlan();
  GenerateDefaultDefensePlan(*plan, t.Inputs());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.down * 10 + c.band);
    EXPECT_EQ(CallWeights(*plan, c.down, c.band), c.weights);
    EXPECT_EQ(DefenseChoices(*plan, c.down, c.band), c.formations);
  }
}

TEST(DefaultDefensePlan, RunExponentFollowsTheEra) {
  // Down 2, band 3: x = 1.26 e, B 39, w_r = 61 (x / 100)^p.
  struct Case {
    int eraRuns, eraPasses;  // e = runs / 10
    int wantRun;
  };
  // An exponent above 1 pushes RUN down in a passing era, one below 1 raises it in a running era.
  // For e 50, x is 63 and 61 x 0.63^0.85 = 41.19, more than the 38.4 that exponent 1 would give.
  const std::vector<Case> cases = {
      {400, 600, 24},  // e 40, p 1.35: 61 x 0.504^1.35 = 24.19
      {430, 570, 30},  // e 43, p 1.15: 30.15
      {450, 550, 35},  // e 45, p 1: 34.59
      {470, 530, 37},  // e 47, p 0.95: 37.08
      {500, 500, 41},  // e 50, p 0.85: 41.19
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.eraRuns);
    TeamFixture t(1995);
    t.SetEraEverywhere(c.eraRuns, c.eraPasses);
    auto plan = ZeroPlan();
    GenerateDefaultDefensePlan(*plan, t.Inputs());
    // Index 1 is RUN, because CallWeights counts from 0 while the plan counts kinds from 1.
    EXPECT_EQ(CallWeights(*plan, 2, 3)[1], c.wantRun);
  }
}

TEST(DefaultDefensePlan, BaseFormationShapesTheWeights) {
  struct Case {
    const char* what;
    int season, presetBase, eraRuns, eraPasses;
    int wantBase;
    // weights11 is first down in band 1, a running situation, and weights46 is fourth down in band
    // 6, a passing one, so both sides of each base formation's effect are seen.
    std::array<int, 5> weights11, weights46;
  };
  // The run-heavy cases hit the limit: x is 60 x 2.06 = 123.6, so RUN is held to 100 - 15 = 85.
  // GOALLINE is then 127.5, which rounds to the even 128. The stack base halves the PASS weight of
  // 96 to 48 and drops PREVENT.
  const std::vector<Case> cases = {
      {"editor reset starts from 4-3", 1995, 0, 450, 550, 1, {15, 79, 0, 0, 118}, {4, 0, 96, 48, 0}},
      {"above 14 starts over", 1995, 15, 450, 550, 1, {15, 79, 0, 0, 118}, {4, 0, 96, 48, 0}},
      // A nickel base plays no RUN and no GOALLINE.
      {"nickel base", 1995, 5, 450, 550, 5, {15, 0, 0, 0, 0}, {4, 0, 96, 48, 0}},
      // Run-heavy era before 1951: 5-3 stack, half the PASS and no PREVENT.
      {"stack base", 1948, 1, 600, 400, 12, {15, 85, 0, 0, 128}, {4, 0, 48, 0, 0}},
      {"run-heavy era from 1951", 1951, 1, 600, 400, 1, {15, 85, 0, 0, 128}, {4, 0, 96, 48, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TeamFixture t(c.season);
    t.SetEraEverywhere(c.eraRuns, c.eraPasses);
    auto plan = ZeroPlan();
    // A preset from 1 to 14 is meant to be a real choice. 0 and 15 lie just outside that range and
    // both fall back to the 4-3.
    plan->BaseDefenseFormation = static_cast<std::uint8_t>(c.presetBase);
    GenerateDefaultDefensePlan(*plan, t.Inputs());
    EXPECT_EQ(plan->BaseDefenseFormation, c.wantBase);
    EXPECT_EQ(CallWeights(*plan, 1, 1), c.weights11);
    EXPECT_EQ(CallWeights(*plan, 4, 6), c.weights46);
  }
}

TEST(DefaultDefensePlan, FormationOverridesByBase) {
  struct Case {
    int base;
    // One entry for each offensive formation, counted from 0, so want[3] answers formation 4. A 0
    // means that the formation brings no override.
    std::array<std::uint8_t, 13> want;
  };
  // Offensive formations 4 and 5 have three receivers, 6 four without a
  // tight end, 7 four with one, 8 five; the rest one or two.
  const std::vector<Case> cases = {
      {1, {0, 0, 0, 5, 5, 9, 10, 10, 0, 0, 0, 0, 0}},
      {2, {0, 0, 0, 4, 4, 8, 10, 10, 0, 0, 0, 0, 0}},
      {3, {0, 0, 0, 6, 6, 8, 10, 10, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    TeamFixture t(1995);
    auto plan = ZeroPlan();
    plan->BaseDefenseFormation = static_cast<std::uint8_t>(c.base);
    GenerateDefaultDefensePlan(*plan, t.Inputs());
    EXPECT_EQ(plan->FormationOverride, c.want);
  }
}

TEST(DefaultDefensePlan, BlitzLevelFromThePassRushBehindTheLine) {
  struct Rusher {
    std::string position;
    // statsSeason is the season of the player's figures, which may differ from the team's. Before
    // 1982 the rating is turned into a number of sacks, from 1982 on the sacks themselves count.
    int statsSeason, sacks, rating;
  };
  struct Case {
    const char* what;
    int season;
    std::string level;
    std::vector<Rusher> rushers;
    int want;
  };
  // The totals fall into levels: 0 below 3, 1 from 3, 2 from 11, 3 from 18 and 4 from 24. The
  // factor for an old team season is applied to the level and not to the total: a 1965 total of 18
  // is level 3, then 3 x 0.85 = 2.55, stored as 3.
  const std::vector<Case> cases = {
      {"nobody", 1995, "P", {}, 0},
      {"2 sacks", 1995, "P", {{"OLB", 1995, 2, 5}}, 0},
      {"3 sacks", 1995, "P", {{"OLB", 1995, 3, 5}}, 1},
      {"10 sacks", 1995, "P", {{"ILB", 1995, 10, 0}}, 1},
      {"11 sacks", 1995, "P", {{"CB", 1995, 11, 0}}, 2},
      {"17 sacks", 1995, "P", {{"S", 1995, 17, 0}}, 2},
      {"18 sacks", 1995, "P", {{"OLB", 1995, 9, 1}, {"ILB", 1995, 9, 1}}, 3},
      {"23 sacks", 1995, "P", {{"OLB", 1995, 23, 1}}, 3},
      {"24 sacks", 1995, "P", {{"OLB", 1995, 24, 1}}, 4},
      {"linemen do not count", 1995, "P", {{"DE", 1995, 20, 9}, {"DT", 1995, 20, 9}, {"DL", 1995, 20, 9}}, 0},
      // 1.5 for an outside linebacker without a rating; a total between two
      // bands belongs to the lower one.
      {"1 sack and an unrated OLB: 2.5", 1995, "P", {{"OLB", 1995, 1, 0}}, 0},
      {"9 sacks and an unrated OLB: 10.5", 1995, "P", {{"OLB", 1995, 9, 0}}, 1},
      {"10 sacks and an unrated OLB: 11.5", 1995, "P", {{"OLB", 1995, 10, 0}}, 2},
      // Ratings before 1982: x 3.5 (1977-81), x 3 (1961-76), x 2.5 (to 1960).
      {"1979 rating 4: 14", 1985, "P", {{"ILB", 1979, 0, 4}}, 2},
      {"1965 rating 6: 18, x 0.85", 1965, "P", {{"ILB", 1965, 0, 6}}, 3},   // 2.55 -> 3
      {"1965 rating 4: 12, x 0.85", 1965, "P", {{"ILB", 1965, 0, 4}}, 2},   // 1.7 -> 2
      {"1955 rating 10: 25, x 0.8", 1955, "P", {{"ILB", 1955, 0, 10}}, 3},  // 3.2 -> 3
      {"1975 level 1, x 0.9", 1975, "P", {{"ILB", 1975, 0, 1}}, 1},         // 0.9 -> 1
      // A draft-league team at size factor 25: x 0.75, 24 -> 18.
      {"draft league", 1995, "D", {{"OLB", 1995, 24, 1}}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TeamFixture t(c.season, c.level);
    // Set for every case, although only level D may use it. The pro team with 3 sacks shows this:
    // 3 x 0.75 = 2.25 would drop it to level 0.
    t.draftFactor = 25;
    for (const Rusher& r : c.rushers) {
      PlayerBlock& b = t.Add("", r.position);
      // Replaces the season that Add has stamped on the player, so that a 1985 team can have a man
      // with 1979 figures.
      b.realSeason.seasonYearByte = static_cast<std::uint8_t>(r.statsSeason - kSeasonYearByteBase);
      b.realSeason.sacks = static_cast<std::uint8_t>(r.sacks);
      b.ratings.passRushRating = static_cast<std::uint8_t>(r.rating);
    }
    auto plan = ZeroPlan();
    GenerateDefaultDefensePlan(*plan, t.Inputs());
    // One level is worked out for the team and written to every situation of all four blitz
    // tables.
    for (auto table : {&TeamGamePlan::BlitzOneOption, &TeamGamePlan::BlitzTwoOption, &TeamGamePlan::BlitzThreeOption,
                       &TeamGamePlan::BlitzFourPlusOption}) {
      for (std::uint8_t level : (*plan).*table) ASSERT_EQ(level, c.want);
    }
  }
}

TEST(DefaultDefensePlan, PlayersOfOtherTeamsDoNotRush) {
  TeamFixture t(1995);
  PlayerBlock& b = t.Add("", "OLB");
  b.realSeason.sacks = 30;
  // 30 sacks would give level 4 to his own team, so a 0 shows that the team number is checked. The
  // count of tight ends in the offensive plan makes no such check.
  b.player.teamNumber = kTeam + 1;
  auto plan = ZeroPlan();
  GenerateDefaultDefensePlan(*plan, t.Inputs());
  EXPECT_EQ(plan->BlitzOneOption[0], 0);
}

TEST(DefaultDefensePlan, OldErasAndPuntReturners) {
  struct Case {
    int season, returners;
    int cornerSwap, cornerMatch, deepReturners;
  };
  // Two deep returners need both a season up to 1985 and two men with at least 10 returns; 1985
  // and 1986 differ only in the season. The corner settings change between 1972 and 1973.
  const std::vector<Case> cases = {
      {1965, 2, 0, 1, 2}, {1972, 1, 0, 1, 1}, {1973, 0, 1, 0, 1},
      {1985, 2, 1, 0, 2}, {1986, 2, 1, 0, 1}, {1915, 0, 1, 0, 1},  // the fallback era year 2016 is modern
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.season);
    TeamFixture t(c.season);
    for (int i = 0; i < c.returners; ++i) t.Add("WR").realSeason.puntReturns = 10;
    // One return short of the limit. In the 1972 case he would be the second returner if 9 were
    // enough, and the result would be 2.
    t.Add("WR").realSeason.puntReturns = 9;
    auto plan = ZeroPlan();
    // A value the generator never produces, so that both 0 and 1 must have been written and not
    // just left over.
    plan->CornerMatchOption = 7;
    GenerateDefaultDefensePlan(*plan, t.Inputs());
    for (std::uint8_t v : plan->CornerbackSwapOption) ASSERT_EQ(v, c.cornerSwap);
    EXPECT_EQ(plan->CornerMatchOption, c.cornerMatch);
    EXPECT_EQ(plan->DeepPuntReturnersOption, c.deepReturners);
  }
}

TEST(DefaultDefensePlan, FixedSettingsAndSpecialSituations) {
  for (int season : {1972, 1973}) {
    SCOPED_TRACE(season);
    TeamFixture t(season);
    auto plan = ZeroPlan();
    GenerateDefaultDefensePlan(*plan, t.Inputs());
    EXPECT_EQ(plan->CoverTightEndRatingMinimum, 8);
    EXPECT_EQ(plan->CoverTightEndAvgMinimum, 15);
    EXPECT_EQ(plan->GoalLineInside, 10);
    EXPECT_EQ(plan->NextGameDefenseRunAdjustment, 5);
    EXPECT_EQ(plan->OnsideKickOption, 2);
    EXPECT_EQ(plan->LongFieldGoalOption, 2);
    EXPECT_EQ(plan->DefenseFieldPositionAdjustment, (std::array<std::uint8_t, 11>{1, 0, 0, 1, 1, 2, 0, 0, 0, 0, 0}));
    for (int cell = 0; cell < 28; ++cell) {
      ASSERT_EQ(plan->ManCoverageOption[cell], 2);
      ASSERT_EQ(plan->QbSpyOption[cell], 2);
      ASSERT_EQ(plan->DefensiveEndSwapOption[cell], 0);
    }
    struct Cell {
      int time, score, adjustment, formation;
    };
    // The cells show that an adjustment does not always bring a formation: time 0 with score 4 and
    // time 5 with score 3 have an adjustment and formation 0.
    for (const Cell& c : std::vector<Cell>{{0, 4, 1, 0},
                                           {0, 10, 4, 4},
                                           {1, 9, 5, 4},
                                           {4, 9, 6, 4},
                                           {4, 10, 8, 8},
                                           {5, 3, 7, 0},
                                           {6, 6, 0, 0},
                                           {7, 10, 0, 0}}) {
      SCOPED_TRACE(c.time * 100 + c.score);
      EXPECT_EQ(plan->DefenseSpecialAdjustment[TimeScoreIndex(c.time, c.score)], c.adjustment);
      // The adjustments are the same in both seasons, but formations are named only from 1973 on.
      // Up to 1972 each of these cells holds 0.
      EXPECT_EQ(plan->DefenseSpecialFormation[TimeScoreIndex(c.time, c.score)], season >= 1973 ? c.formation : 0);
    }
  }
}

TEST(DefaultDefensePlan, ChangesOnlyTheDefensiveHalf) {
  TeamFixture t(1995);
  auto before = PatternedPlan();
  // A base from 1 to 14 is kept, so 2 must come through. The letter code of the pattern would be
  // replaced and the base would then differ from the copy.
  before->BaseDefenseFormation = 2;
  auto after = std::make_unique<TeamGamePlan>(*before);
  GenerateDefaultDefensePlan(*after, t.Inputs());
  EXPECT_EQ(after->BaseDefenseFormation, 2);

  // Works as in the offensive test: the fields the defence may write are copied over and the
  // encodings compared. The base formation is not in the list, so a change to it would fail as
  // well.
  TeamGamePlan& expect = *before;
  expect.CoverTightEndRatingMinimum = after->CoverTightEndRatingMinimum;
  expect.CoverTightEndAvgMinimum = after->CoverTightEndAvgMinimum;
  expect.OnsideKickOption = after->OnsideKickOption;
  expect.SidelinePuntOption = after->SidelinePuntOption;
  expect.EndZoneKickReturnOption = after->EndZoneKickReturnOption;
  expect.BlockPuntsOption = after->BlockPuntsOption;
  expect.LongFieldGoalOption = after->LongFieldGoalOption;
  expect.DeepPuntReturnersOption = after->DeepPuntReturnersOption;
  expect.NextGameDefenseRunAdjustment = after->NextGameDefenseRunAdjustment;
  expect.CornerMatchOption = after->CornerMatchOption;
  expect.GoalLineInside = after->GoalLineInside;
  expect.FormationOverride = after->FormationOverride;
  expect.DefenseCallPreference = after->DefenseCallPreference;
  expect.DefenseFormationChoice = after->DefenseFormationChoice;
  expect.DefenseFieldPositionAdjustment = after->DefenseFieldPositionAdjustment;
  expect.DefenseSpecialAdjustment = after->DefenseSpecialAdjustment;
  expect.DefenseSpecialFormation = after->DefenseSpecialFormation;
  for (auto option :
       {&TeamGamePlan::ManCoverageOption, &TeamGamePlan::VaryCoverDepthOption, &TeamGamePlan::LineSlantOption,
        &TeamGamePlan::KeyRunnersOption, &TeamGamePlan::DoubleReceiversOption, &TeamGamePlan::DoubleTwoReceiversOption,
        &TeamGamePlan::RunVersusThreeBacksOption, &TeamGamePlan::QbSpyOption, &TeamGamePlan::AggressiveOption,
        &TeamGamePlan::ConservativeOption, &TeamGamePlan::DefensiveBackBlitzOption, &TeamGamePlan::CornerbackSwapOption,
        &TeamGamePlan::DefensiveEndSwapOption, &TeamGamePlan::OutsideLinebackerSwapOption,
        &TeamGamePlan::BlitzOneOption, &TeamGamePlan::BlitzTwoOption, &TeamGamePlan::BlitzThreeOption,
        &TeamGamePlan::BlitzFourPlusOption}) {
    expect.*option = (*after).*option;
  }
  EXPECT_EQ(EncodeRecord(expect), EncodeRecord(*after));
}

// ------------------------------------------------- quick defences, fourth down

TEST(DefaultQuickDefenses, RowsOfTheTable) {
  struct Row {
    int k;
    const char* label;
    int formation, coverage, doubleOne, doubleTwo, keyRunner, linePlay;
    // One flag for each of nine blitz entries. Entries not given in a row are 0, so {1, 0, 1}
    // sends the first and the third.
    std::array<int, 9> blitz;
  };
  const std::vector<Row> rows = {
      {1, "3-3 Double-1 Tight", 4, 1, 1, 0, 0, 0, {}}, {3, "3-3 Double-1 Blitz-1", 4, 0, 1, 0, 0, 0, {1}},
      {5, "3-2 Double-2 Loose", 8, 2, 1, 1, 0, 0, {}}, {6, "3-3 Double-1 Blitz-2", 4, 0, 1, 0, 0, 0, {1, 0, 1}},
      {9, "4-3 Blitz-3", 1, 0, 0, 0, 0, 0, {1, 1, 1}}, {10, "2-4 Blitz-2", 7, 0, 0, 0, 0, 0, {1, 0, 0, 1}},
      {12, "3-3 Deep Zone", 4, 5, 0, 0, 0, 0, {}},     {17, "6-3 Run Key", 15, 0, 0, 0, 1, 0, {}},
      {18, "5-3 Run Tight", 12, 1, 0, 0, 1, 0, {}},    {20, "4-3 Run Outside", 1, 0, 0, 0, 1, 2, {}},
  };
  auto plan = PatternedPlan();
  // Taken before the call, because the setter must not touch this byte; comparing it with a fixed
  // value would only test the pattern.
  const std::uint8_t marker = plan->QuickDefenseMarker;
  SetDefaultQuickDefenses(*plan);
  const auto bytes = EncodeRecord(*plan);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.k);
    const auto i = static_cast<std::size_t>(r.k - 1);
    // Stored blank-padded to 25 characters.
    const std::string stored(bytes.begin() + 2146 + 25 * static_cast<long>(i),
                             bytes.begin() + 2146 + 25 * static_cast<long>(i + 1));
    EXPECT_EQ(stored, std::string(r.label) + std::string(25 - std::string(r.label).size(), ' '));
    EXPECT_EQ(plan->QuickDefenseFormation[i], r.formation);
    EXPECT_EQ(plan->QuickDefenseCoverage[i], r.coverage);
    EXPECT_EQ(plan->QuickDefenseDoubleOne[i], r.doubleOne);
    EXPECT_EQ(plan->QuickDefenseDoubleTwo[i], r.doubleTwo);
    EXPECT_EQ(plan->QuickDefenseKeyRunner[i], r.keyRunner);
    EXPECT_EQ(plan->QuickDefenseLinePlay[i], r.linePlay);
    EXPECT_EQ(plan->QuickDefenseRunSupport[i], 0);
    for (int entry = 1; entry <= 9; ++entry) {
      // Quick defences and blitz entries both count from 1 in the index function, while the
      // expected row counts from 0.
      EXPECT_EQ(plan->QuickDefenseBlitzer[QuickDefenseBlitzerIndex(r.k, entry)], r.blitz[entry - 1]) << entry;
    }
  }
  EXPECT_EQ(plan->QuickDefenseMarker, marker);
}

TEST(DefaultQuickDefenses, EveryBlitzFlagIsResetAndOnlyQuickDefencesChange) {
  auto before = PatternedPlan();
  auto after = std::make_unique<TeamGamePlan>(*before);
  SetDefaultQuickDefenses(*after);
  int blitzers = 0;
  for (std::uint8_t flag : after->QuickDefenseBlitzer) blitzers += flag;
  // The sum is 9 only if every flag was reset: a single letter left from the pattern would add at
  // least 65.
  EXPECT_EQ(blitzers, 1 + 2 + 1 + 3 + 2);

  TeamGamePlan& expect = *before;
  expect.QuickDefenseLabel = after->QuickDefenseLabel;
  expect.QuickDefenseFormation = after->QuickDefenseFormation;
  expect.QuickDefenseKeyRunner = after->QuickDefenseKeyRunner;
  expect.QuickDefenseDoubleOne = after->QuickDefenseDoubleOne;
  expect.QuickDefenseDoubleTwo = after->QuickDefenseDoubleTwo;
  expect.QuickDefenseBlitzer = after->QuickDefenseBlitzer;
  expect.QuickDefenseCoverage = after->QuickDefenseCoverage;
  expect.QuickDefenseRunSupport = after->QuickDefenseRunSupport;
  expect.QuickDefenseLinePlay = after->QuickDefenseLinePlay;
  EXPECT_EQ(EncodeRecord(expect), EncodeRecord(*after));
}

TEST(DefaultFourthDownPlan, EveryCellAverageAndNothingElse) {
  auto before = PatternedPlan();
  auto after = std::make_unique<TeamGamePlan>(*before);
  SetDefaultFourthDownPlan(*after);
  const auto a = EncodeRecord(*before);
  const auto b = EncodeRecord(*after);
  // Goes byte by byte and not field by field, so that the place of the table is tested too: 49
  // cells from byte 54 to byte 102. The pattern holds no byte as low as 2, so each 2 found there
  // was written by the setter.
  for (int offset = 0; offset < TeamGamePlan::kLength; ++offset) {
    if (offset >= 54 && offset < 54 + 49) {
      ASSERT_EQ(b[static_cast<std::size_t>(offset)], 2) << offset;
    } else {
      ASSERT_EQ(a[static_cast<std::size_t>(offset)], b[static_cast<std::size_t>(offset)]) << offset;
    }
  }
}

// ------------------------------------------------------------- whole plan

struct TeamKind {
  const char* what;
  int season;
  const char* level;
  void (*build)(TeamFixture&);
};

void NoPlayers(TeamFixture&) {}
// Touches many rules at once: a quarterback who also runs, good receivers, a tight end, 14 sacks
// from a linebacker, which is blitz level 2, and two punt returners above the limit of 10.
void ModernPasser(TeamFixture& t) {
  t.AddPasser(550, 60).realSeason.timesSacked = 40;
  t.AddRunner(300).realSeason.receptions = 40;
  t.AddReceivers(3, 70);
  t.AddTightEnds(1);
  PlayerBlock& rusher = t.Add("", "OLB");
  rusher.realSeason.sacks = 14;
  for (int i = 0; i < 2; ++i) t.Add("WR").realSeason.puntReturns = 30;
}
// A quarterback with twice as many runs as passes does not count as a passer, so this roster keeps
// the single wing in 1938. The linebacker's rating is what counts in seasons without sacks.
void OldRunner(TeamFixture& t) {
  t.AddRunner(250);
  t.AddPasser(40, 80);
  t.Add("", "ILB").ratings.passRushRating = 9;
}
// Five receivers with far more carries and passes than the one back push the trick shares to
// extremes, so that their limits and the rounding are put under strain.
void TrickHeavy(TeamFixture& t) {
  t.AddRunner(10);
  for (int i = 0; i < 5; ++i) {
    PlayerBlock& b = t.Add("WR");
    b.realSeason.rushingAttempts = 100;
    b.realSeason.passAttempts = 300;
  }
}

// The same rosters are reused over several seasons and levels, so that the rules for era, college
// and draft league meet the same figures. The season 2090 lies past the era table and needs the
// fallback year.
const TeamKind kTeamKinds[] = {
    {"empty modern", 2015, "P", NoPlayers},     {"empty old", 1925, "P", NoPlayers},
    {"modern passer", 2012, "P", ModernPasser}, {"college passer", 2012, "C", ModernPasser},
    {"draft league", 2020, "D", ModernPasser},  {"single wing", 1938, "P", OldRunner},
    {"fifties", 1955, "P", OldRunner},          {"trick heavy", 1990, "P", TrickHeavy},
    {"far future", 2090, "P", ModernPasser},
};

class DefaultPlanWhole : public ::testing::TestWithParam<TeamKind> {};

// Runs the four generators on a zeroed plan. Fields that no generator writes therefore stay 0,
// which is what the range checks see for them.
std::unique_ptr<TeamGamePlan> FullDefaultPlan(const TeamFixture& t) {
  auto plan = ZeroPlan();
  GenerateDefaultOffensePlan(*plan, t.Inputs());
  GenerateDefaultDefensePlan(*plan, t.Inputs());
  SetDefaultQuickDefenses(*plan);
  SetDefaultFourthDownPlan(*plan);
  return plan;
}

// The limits are inclusive. The fatal assertions leave this helper at the first bad cell, so a
// broken table gives one message with its index while the caller goes on to the next table.
template <std::size_t N>
void ExpectWithin(const char* name, const std::array<std::uint8_t, N>& table, int low, int high) {
  for (std::size_t i = 0; i < N; ++i) {
    ASSERT_GE(table[i], low) << name << "[" << i << "]";
    ASSERT_LE(table[i], high) << name << "[" << i << "]";
  }
}

TEST_P(DefaultPlanWhole, EveryValueOfAZeroPlanIsInRange) {
  TeamFixture t(GetParam().season, GetParam().level);
  GetParam().build(t);
  const auto plan = FullDefaultPlan(t);
  const TeamGamePlan& p = *plan;

  // The plan starts with 0 here, which is not a formation, so a lower limit of 1 shows that the
  // generator has filled the base in.
  EXPECT_GE(p.BaseOffenseFormation, 1);
  EXPECT_LE(p.BaseOffenseFormation, 13);
  EXPECT_GE(p.BaseDefenseFormation, 1);
  EXPECT_LE(p.BaseDefenseFormation, 16);
  ExpectWithin("OffenseFormationChoice", p.OffenseFormationChoice, 1, 13);
  ExpectWithin("DefenseFormationChoice", p.DefenseFormationChoice, 1, 16);
  ExpectWithin("RunPercent", p.RunPercent, 0, 100);
  ExpectWithin("RunPreference", p.RunPreference, 0, 100);
  ExpectWithin("PassPreference", p.PassPreference, 0, 100);
  ExpectWithin("OffenseFieldPositionAdjustment", p.OffenseFieldPositionAdjustment, 0, 6);
  ExpectWithin("DefenseFieldPositionAdjustment", p.DefenseFieldPositionAdjustment, 0, 6);
  ExpectWithin("OffenseSpecialAdjustment", p.OffenseSpecialAdjustment, 0, 8);
  ExpectWithin("DefenseSpecialAdjustment", p.DefenseSpecialAdjustment, 0, 8);
  // Formation 0 is allowed in the special tables and the override table, where it means that no
  // formation is named; in the choice tables above every cell needs a real one.
  ExpectWithin("OffenseSpecialFormation", p.OffenseSpecialFormation, 0, 13);
  ExpectWithin("DefenseSpecialFormation", p.DefenseSpecialFormation, 0, 16);
  ExpectWithin("FormationOverride", p.FormationOverride, 0, 16);
  ExpectWithin("FourthDownPlan", p.FourthDownPlan, 2, 2);
  for (int d = 1; d <= 4; ++d) {
    for (int b = 1; b <= 7; ++b) {
      for (int k = 1; k <= 4; ++k) ASSERT_LE(p.DefenseCallPreference[DownBandChoiceIndex(d, b, k)], 100);
      // The goal-line weight is 1.5 x RUN in band 1; the editor shows more
      // than 100 as 100.
      ASSERT_LE(p.DefenseCallPreference[DownBandChoiceIndex(d, b, 5)], 150);
    }
  }
  // The list compiles only because all these tables have the same array type. A table of another
  // size needs its own ExpectWithin call, like the quick defence tables below.
  for (const auto* level : {&p.ShotgunLevel,
                            &p.PlayActionLevel,
                            &p.RunCounterLevel,
                            &p.RunWeakLevel,
                            &p.SpareOffenseLevel,
                            &p.ExtraPassBlockersLevel,
                            &p.PistolLevel,
                            &p.HardCountLevel,
                            &p.QbOptionPlaysLevel,
                            &p.BlitzOneOption,
                            &p.BlitzTwoOption,
                            &p.BlitzThreeOption,
                            &p.BlitzFourPlusOption,
                            &p.DefensiveBackBlitzOption,
                            &p.KeyRunnersOption,
                            &p.DoubleReceiversOption,
                            &p.DoubleTwoReceiversOption,
                            &p.VaryCoverDepthOption,
                            &p.ManCoverageOption,
                            &p.LineSlantOption,
                            &p.AggressiveOption,
                            &p.ConservativeOption,
                            &p.CornerbackSwapOption,
                            &p.QbSpyOption,
                            &p.RunVersusThreeBacksOption,
                            &p.DefensiveEndSwapOption,
                            &p.OutsideLinebackerSwapOption}) {
    ExpectWithin("level", *level, 0, 4);
  }
  EXPECT_GE(p.GoalLineInside, 1);
  EXPECT_LE(p.GoalLineInside, 99);
  EXPECT_LE(p.CoverTightEndRatingMinimum, 10);
  EXPECT_LE(p.CoverTightEndAvgMinimum, 20);
  EXPECT_LE(p.CornerMatchOption, 1);
  EXPECT_LE(p.AlwaysUseSingleWing, 1);
  EXPECT_LE(p.DefaultTwoBackSet, 1);
  EXPECT_GE(p.DeepPuntReturnersOption, 1);
  EXPECT_LE(p.DeepPuntReturnersOption, 2);
  ExpectWithin("QuickDefenseFormation", p.QuickDefenseFormation, 1, 16);
  ExpectWithin("QuickDefenseCoverage", p.QuickDefenseCoverage, 0, 5);
  ExpectWithin("QuickDefenseBlitzer", p.QuickDefenseBlitzer, 0, 1);
  ExpectWithin("QuickDefenseLinePlay", p.QuickDefenseLinePlay, 0, 2);
}

TEST_P(DefaultPlanWhole, SameInputsGiveTheSamePlanAndRegeneratingChangesNothing) {
  TeamFixture t(GetParam().season, GetParam().level);
  GetParam().build(t);
  const auto first = FullDefaultPlan(t);
  const auto second = FullDefaultPlan(t);
  EXPECT_EQ(EncodeRecord(*first), EncodeRecord(*second));

  // The second run starts from a finished plan, whose base formations are now input. A single-wing
  // base of 12, for example, must lead to the same plan again and not be treated as a new starting
  // point.
  auto again = std::make_unique<TeamGamePlan>(*first);
  GenerateDefaultOffensePlan(*again, t.Inputs());
  GenerateDefaultDefensePlan(*again, t.Inputs());
  EXPECT_EQ(EncodeRecord(*again), EncodeRecord(*first));
}

INSTANTIATE_TEST_SUITE_P(Teams, DefaultPlanWhole, ::testing::ValuesIn(kTeamKinds),
                         [](const ::testing::TestParamInfo<TeamKind>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names and wants each one to be unique, so "empty modern" becomes
                           // empty_modern and two kinds must not share the same text. The cast is
                           // needed because isalnum is undefined for negative values of char.
                           std::string name;
                           for (const char* c = info.param.what; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

}  // namespace
}  // namespace fb
