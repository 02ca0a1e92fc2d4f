// The demo league's defences rated at the pass formula's neutral points.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "office/DemoDefenceRatings.h"
#include "office/DemoLeague.h"
#include "store/LeagueRules.h"
#include "support/PreparedLeague.h"

namespace fb {
namespace {

TEST(DemoDefenceRatings, NeutralPointsFollowThePassFormulasSlopes) {
  const LeagueFigures league{4.1, 62.1, 11.3, 6.4};
  struct Case {
    double sacksPer100, opponentCompletionPct;
    int season;
    double linePassRush, coverage;
  };
  const Case cases[] = {
      {6.4, 62.1, 2017, 12, 34.5},    // the league's own figures
      {7.4, 62.1, 2017, 14, 34.5},    // a sack more a hundred passes: 0.005 of sack chance a point
      {6.4, 59.1, 2017, 12, 37.5},    // three points of completions fewer: 0.01 a point of coverage
      {5.4, 64.1, 2017, 10, 32.5},    // worse at both
      {6.4, 62.1, 1995, 12, 32.5},    // the norm of an older season
  };
  for (const Case& c : cases) {
    TeamFigures team;
    team.sacksPer100 = c.sacksPer100;
    team.opponentCompletionPct = c.opponentCompletionPct;
    const StartingDefenceFigures f = NeutralStartingDefence(team, league, c.season);
    EXPECT_NEAR(f.linePassRush, c.linePassRush, 1e-9) << c.sacksPer100;
    EXPECT_NEAR(f.coverage, c.coverage, 1e-9) << c.opponentCompletionPct << " " << c.season;
    EXPECT_NEAR(f.linebackerCoverage + f.backCoverage, f.coverage, 1e-9);
  }
  // An average 2017 defence: linebackers of 1.8 (three counted one and a half
  // times) and backs of 6 (the two safeties 1.2 times) make the norm of 34.5,
  // and a fifth back of 6 put deep for a linebacker adds the 4.5 the norm
  // adds for him: 1.2 x 6 - 1.5 x 1.8.
  TeamFigures average;
  average.sacksPer100 = league.sacksPer100;
  average.opponentCompletionPct = league.completionPct;
  const StartingDefenceFigures f = NeutralStartingDefence(average, league, 2017);
  EXPECT_NEAR(f.linebackerCoverage, 3 * 1.5 * 1.8, 1e-9);
  EXPECT_NEAR(f.backCoverage, (2 + 2 * 1.2) * 6, 1e-9);
}

// Every team of a generated league, loaded as a game loads it, starts a
// defence within rounding of where its figures put it, and the league's
// average team at the neutral points themselves.
TEST(DemoDefenceRatings, GeneratedTeamsStartTheirDefenceAtTheirNeutralPoints) {
  constexpr int kTeams = 8;
  constexpr std::uint64_t kSeed = 2017;
  test::PreparedLeague prepared(kTeams, kSeed);
  DemoLeagueOptions options;
  options.teamCount = kTeams;
  options.seed = kSeed;
  const std::vector<DemoTeam> teams = BuildDemoTeams(options, *prepared.era);
  const LeagueFigures league = LeagueFiguresFromEra(*prepared.era, kDemoSeason);

  LeagueRulesContext rulesContext;
  rulesContext.leagueFolder = prepared.league.Folder();
  rulesContext.photosRoot = prepared.league.Root() / "PlayerPhotos";
  auto rules = LoadLeagueRules(rulesContext, prepared.prompt);
  ASSERT_TRUE(rules);

  double rush = 0, coverage = 0;
  for (const DemoTeam& t : teams) {
    SCOPED_TRACE(t.team.city);
    auto side = std::make_unique<PlaySide>();
    TeamLoadContext context{prepared.league.Folder(), rules->rules, prepared.teams->TeamCities, *prepared.parks,
                            *prepared.era, prepared.prompt};
    context.computerCoached = true;
    ASSERT_TRUE(LoadTeam(*side, t.teamNumber, context));
    BuildGameLineups(*side, LineupBuildContext{});
    const StartingDefenceFigures got = StartingDefenceOf(*side);
    const StartingDefenceFigures want = NeutralStartingDefence(t.figures, league, kDemoSeason);
    // Four linemen, three linebackers and four backs round their ratings.
    EXPECT_NEAR(got.linePassRush, want.linePassRush, 2.0);
    EXPECT_NEAR(got.linebackerCoverage, want.linebackerCoverage, 2.5);
    EXPECT_NEAR(got.backCoverage, want.backCoverage, 2.5);
    rush += got.linePassRush;
    coverage += got.coverage;
  }
  const StartingDefenceFigures average = NeutralStartingDefence(
      TeamFigures{0, 0, 0, league.completionPct, 0, league.sacksPer100}, league, kDemoSeason);
  EXPECT_NEAR(rush / kTeams, average.linePassRush, 1.0);
  EXPECT_NEAR(coverage / kTeams, average.coverage, 1.5);
}

}  // namespace
}  // namespace fb
