// The two-point try told from its first line, and the weather and wind
// remarks.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "narration/ConversionNarration.h"
#include "platform/TextTrim.h"
#include "store/BuiltInPhrases.h"
#include "store/RandomDraw.h"
#include "support/FixtureGame.h"
#include "support/PreparedLeague.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

// Looks the wording up by number, so the tests need not repeat it, and trims it because told lines
// are compared in full.
std::string ConversionNarrationBuiltin(int id) { return std::string(TrimBlanks(BuiltInPhrase(id))); }

TEST(ConversionNarration, TwoYardsConvertAndOneYardDoesNot) {
  struct Case {
    int kind;
    int yards;
    int phrase;
    std::string conversion;
  };
  // The ball is 2 yards out, so gains of 2 and 5 convert, while 1, 0 and -3 fail. Run and pass
  // share the same closing phrases.
  const std::vector<Case> cases = {
      {kPlayKindRun, 2, 100, "2YES"},  {kPlayKindRun, 1, 101, "2NO"},  {kPlayKindRun, -3, 101, "2NO"},
      {kPlayKindPass, 5, 100, "2YES"}, {kPlayKindPass, 0, 101, "2NO"},
  };
  test::PreparedLeague league;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.yards));
    // A new game for each case, because the builder replaces "TRYTWO" with the outcome and may set
    // the touchdown flag.
    auto game = std::make_unique<Game>();
    ASSERT_TRUE(league.LoadFirstSnap(*game));
    GameSituation& s = game->situation;
    s.BallSpot = 2;
    s.TouchdownFlag = false;
    game->flow.ConversionKind = "TRYTWO";
    game->offense.OffensivePlayCall = c.kind == kPlayKindRun ? "DIVE" : "SHORT";
    // The ball carrier field serves both kinds of play: lineup slot 1 for a run, slot 3 for the
    // receiver of a pass.
    game->offense.BallCarrier = game->Side(1).offenseLineups[1][c.kind == kPlayKindRun ? 1 : 3];
    game->result.PlayKind = c.kind;
    game->result.PlayYards = c.yards;
    // A pass for 5 yards counts as complete, one for 0 as incomplete, and a run leaves the result
    // empty.
    game->result.PassResult = c.kind == kPlayKindPass ? (c.yards > 0 ? "C" : "I") : "";
    // A leftover line that must be gone afterwards, since the first line is expected to open the
    // try.
    game->narration.Append("a line of the play before");
    // The seed fixes the draws, yet either opening is accepted, so the check does not hang on
    // which one is drawn.
    SeedRandom(11);
    AddConversionNarration(*game, league.Env());

    const NarrationScript& script = game->narration;
    const std::string& first = script.Text(1).str();
    EXPECT_TRUE(first == ConversionNarrationBuiltin(97) || first == "they're going for two") << first;
    EXPECT_EQ(script.Text(script.LineCount()), ConversionNarrationBuiltin(c.phrase));
    EXPECT_EQ(game->flow.ConversionKind, c.conversion);
    EXPECT_EQ(s.TouchdownFlag, c.conversion == "2YES");
  }
}

// A game with chosen wind, precipitation and quarter. The full clock keeps it far from the
// late-game remark until a test lowers the seconds left.
struct WeatherFixture {
  std::unique_ptr<Game> game = test::MakeFixtureGame();
  test::TestEnvironment environment;

  WeatherFixture(std::string wind, std::string precipitation, int quarter) {
    game->tables.WindText = std::move(wind);
    game->tables.PrecipitationText = std::move(precipitation);
    game->situation.Quarter = quarter;
    game->situation.ClockSeconds = 900;
    game->flow.SecondsLeftInGame = 3600;
  }
  // The phrases told over many plays.
  std::multiset<std::string> Told(void (*builder)(Game&, GameEnvironment&), int plays = 400) {
    // A multiset keeps repeats, so a test can ask how often a phrase was told and not merely
    // whether it was.
    std::multiset<std::string> told;
    for (int play = 0; play < plays; ++play) {
      // Without the reset, lines of earlier plays would be counted again on each later one.
      game->narration.Reset();
      builder(*game, environment.Env());
      for (int n = 1; n <= game->narration.LineCount(); ++n) told.insert(game->narration.Text(n).str());
    }
    return told;
  }
};

TEST(ConversionNarration, RainAndSnowAreRemarkedOnAfterTheFirstQuarter) {
  const std::string rain = ConversionNarrationBuiltin(123);
  const std::string hardRain = ConversionNarrationBuiltin(125);
  const std::string slick = ConversionNarrationBuiltin(146);

  WeatherFixture first("Calm", "Rain", 1);
  EXPECT_TRUE(first.Told(AddWeatherComment).empty());

  WeatherFixture fourth("Calm", "Rain", 4);
  // More plays than the default, because the checks below compare how often phrases occur.
  const std::multiset<std::string> told = fourth.Told(AddWeatherComment, 3000);
  EXPECT_GT(told.count(rain), told.count(hardRain));
  EXPECT_GT(told.count(hardRain), 0u);
  EXPECT_GT(told.count(slick), 2000u);

  // Strong wind and heavy snow late in the game, so the silence can be put down to the short
  // play-by-play setting.
  WeatherFixture shortPlays("40+", "Heavy Snow", 4);
  shortPlays.environment.program->setup.record.ShortPlayByPlay = 1;
  EXPECT_TRUE(shortPlays.Told(AddWeatherComment).empty());

  // The fans leave a lopsided game late.
  WeatherFixture late("Calm", "None", 4);
  late.game->flow.SecondsLeftInGame = 100;
  // Sides count from 1, so this is 3 against 31, a gap of 28 points with 100 seconds left.
  late.game->situation.Score = {0, 3, 31, 0, 0};
  const std::multiset<std::string> leaving = late.Told(AddWeatherComment);
  // Equal sizes mean that nothing but this phrase was told. That would also hold for no lines at
  // all, which the next check rules out.
  EXPECT_EQ(leaving.size(), leaving.count(ConversionNarrationBuiltin(128)));
  EXPECT_GT(leaving.size(), 0u);
}

TEST(ConversionNarration, TheWindIsRemarkedOnByItsStrengthAndDirection) {
  struct Case {
    std::string wind;
    char direction;
    std::set<int> phrases;
  };
  // The same wind gives other phrases when its direction turns: "40+" yields 135 against 132, with
  // 145 in both. An empty set means that no remark may come.
  const std::vector<Case> cases = {
      {"40+", '-', {135, 145}}, {"40+", '+', {132, 145}}, {"10-20", '+', {131}}, {"15-25", '-', {134}},
      {"0", '+', {130}},        {"0", '-', {133}},        {"0-5", '+', {}},      {"5-15", '-', {}},
      {"Calm", '+', {}},        {"Dome", '-', {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wind + c.direction);
    WeatherFixture f(c.wind, "None", 1);
    f.game->weather.WindDirection = c.direction;
    const std::multiset<std::string> told = f.Told(AddWindComment);
    std::set<std::string> expected;
    for (const int id : c.phrases) expected.insert(ConversionNarrationBuiltin(id));
    // Equality works both ways: each expected phrase must turn up at least once in 400 plays, and
    // no other may.
    EXPECT_EQ(std::set<std::string>(told.begin(), told.end()), expected);
  }

  // Eight times in ten against a strong wind.
  WeatherFixture strong("40+", "None", 1);
  strong.game->weather.WindDirection = '-';
  const std::multiset<std::string> told = strong.Told(AddWindComment, 2000);
  // Of 2000 plays about 1600 should carry the phrase, and 1520 to 1680 pass. The margin of 80 is
  // more than four standard deviations of about 18, so chance alone should hardly ever fail it.
  EXPECT_NEAR(static_cast<double>(told.count(ConversionNarrationBuiltin(135))) / 2000, 0.8, 0.04);
}

}  // namespace
}  // namespace fb
