/*
 * Checks how the choice of park, month, wind, precipitation and temperature becomes the weather a
 * game is played in. The ParkWeather tests share one small park table and a source of random draws
 * that counts what is taken, so comparing counts tells a fresh draw from a kept weather. The last
 * two tests cover free functions: the default month of a game and the home field caption.
 */
#include <gtest/gtest.h>

#include "engine/Game.h"
#include "season/ParkWeather.h"
#include "support/CountedDraws.h"

namespace fb {
namespace {

using test::CountedDraws;
using test::RollOf;

// Three parks: an open one with wind, a dome, and an open calm one.
ParkTable Parks() {
  // Parks are numbered from 1. Fields not set here keep their defaults, and the third park relies
  // on that for its calm wind.
  ParkTable parks;
  parks.ParkCount = 3;
  StadiumRecord& open = parks.Park(1);
  open.StadiumName = "Open Field";
  open.PrecipitationLevel = 3;
  open.WindLevel = 4;
  open.HomeAdvantage = 2;
  open.MonthTemperatures = {80, 70, 60, 45, 33, 20};
  StadiumRecord& dome = parks.Park(2);
  dome.StadiumName = "The Dome";
  dome.StadiumKind = kStadiumDome;
  // The same value for all months, so the dome test can expect 72 without choosing a month.
  dome.MonthTemperatures = {72, 72, 72, 72, 72, 72};
  StadiumRecord& calm = parks.Park(3);
  calm.StadiumName = "Calm Bowl";
  calm.MonthTemperatures = {90, 80, 70, 60, 50, 40};
  return parks;
}

TEST(ParkWeather, AParkOrMonthChoiceDrawsAnewAndManualChoicesLockIt) {
  const ParkTable parks = Parks();
  CountedDraws draws({}, 0.5);
  ParkWeather w(parks, draws, false);
  w.ChooseMonth(kSeptemberIndex);
  const std::size_t firstDraw = draws.Taken();
  EXPECT_GT(firstDraw, 0u);
  EXPECT_TRUE(w.WeatherLocked);
  EXPECT_EQ(w.Weather().MonthBucket, 2);

  // A locked weather is not drawn again until the park or month changes.
  w.SetWeather();
  // Compares draw counts rather than weather values, since a redraw could happen to give the same
  // weather.
  EXPECT_EQ(draws.Taken(), firstDraw);
  w.ChoosePark(3);
  EXPECT_GT(draws.Taken(), firstDraw);
  EXPECT_EQ(w.Weather().WindText, "Calm");

  w.ChooseWind(4);
  EXPECT_EQ(w.Weather().WindSpeed, 6);
  EXPECT_EQ(w.Weather().WindText, "10-20");
  EXPECT_EQ(w.WindItem(), 4);

  // Snow is never warmer than 35, rain never colder than 28.
  EXPECT_EQ(w.ChoosePrecipitation(5), 35);
  EXPECT_EQ(w.Weather().SnowIntensity, 3);
  EXPECT_DOUBLE_EQ(w.Weather().WeatherFactor, -1.1);
  // Typed below the rain minimum on purpose, so choosing rain has to lift 20 to 28. The same
  // choice also clears the snow set before.
  ASSERT_TRUE(w.TypeTemperature("20"));
  EXPECT_EQ(w.ChoosePrecipitation(3), 28);
  EXPECT_EQ(w.Weather().RainIntensity, 5);
  EXPECT_EQ(w.Weather().SnowIntensity, 0);

  // The set-up's Ok fixes it for good.
  w.Confirm();
  // Before Confirm a change of park took new draws; from here on the count must stand still.
  const std::size_t confirmed = draws.Taken();
  w.ChoosePark(1);
  EXPECT_EQ(draws.Taken(), confirmed);
}

TEST(ParkWeather, ATypedTemperatureOutsideItsRangeIsRefused) {
  const ParkTable parks = Parks();
  CountedDraws draws({}, 0.5);
  ParkWeather w(parks, draws, false);
  w.ChoosePark(1);
  // Rounds to the nearest degree: 41.6 becomes 42, where cutting off the fraction would give 41.
  ASSERT_TRUE(w.TypeTemperature("41.6"));
  EXPECT_EQ(w.Weather().Temperature, 42);
  // Each refused text must leave the 42 in place. "-31" is one below the lowest accepted value,
  // and "50x" shows that a leading number is not enough.
  for (const char* text : {"120", "-31", "warm", "", "50x"}) {
    EXPECT_FALSE(w.TypeTemperature(text)) << text;
    EXPECT_EQ(w.Weather().Temperature, 42) << text;
  }
  EXPECT_TRUE(w.TypeTemperature("-30"));
}

TEST(ParkWeather, ADomeAPlayoffGameAndAParkTableOfOne) {
  ParkTable parks = Parks();
  CountedDraws draws({}, 0.5);
  ParkWeather dome(parks, draws, false);
  dome.ChoosePark(2);
  EXPECT_TRUE(dome.Dome());
  EXPECT_EQ(dome.Weather().Temperature, 72);
  EXPECT_EQ(dome.WindItem(), 0);
  EXPECT_EQ(dome.PrecipitationItem(), 0);

  ParkWeather playoff(parks, draws, true);
  // A playoff game ignores the month asked for and stays in January.
  playoff.ChooseMonth(kSeptemberIndex);
  EXPECT_EQ(playoff.MonthIndex(), kJanuaryIndex);
  EXPECT_EQ(playoff.Weather().MonthBucket, 6);

  parks.ParkCount = 1;
  ParkWeather single(parks, draws, false);
  // With a single park in the table, asking for number 3 ends on park 1.
  single.ChoosePark(3);
  EXPECT_EQ(single.StadiumIndex(), 1);
  Game game;
  single.ApplyTo(game);
  EXPECT_EQ(game.weather.StadiumIndex, 1);
  EXPECT_EQ(game.weather.Temperature, single.Weather().Temperature);
}

TEST(ParkWeather, TheMonthOfALeagueGameFollowsHowFarTheSeasonIs) {
  struct Case {
    bool league, playoff;
    int games, month;
  };
  // The rows sit on the edges: 3 games still give month 8 and 4 give 9, while 16, 17 and 18 give
  // 11, 0 and 8. A playoff gives 0 even after 2 games.
  for (const Case& c : {Case{false, false, 12, 8}, Case{true, false, 0, 8}, Case{true, false, 3, 8},
                        Case{true, false, 4, 9}, Case{true, false, 11, 10}, Case{true, false, 16, 11},
                        Case{true, false, 17, 0}, Case{true, false, 18, 8}, Case{true, true, 2, 0}})
    EXPECT_EQ(DefaultGameMonth(c.league, c.playoff, c.games), c.month) << c.games;
}

// Until the rules name a level, the caption shows the park's own 2; a level of 4 in the rules then
// replaces it.
TEST(ParkWeather, TheHomeFieldCaptionTakesTheRulesLevelOverThePark) {
  const ParkTable parks = Parks();
  LeagueRulesRecord rules;
  EXPECT_EQ(HomeFieldCaption(rules, parks, 1), "Home Field Advantage: OFF");
  rules.HomeFieldOn = 1;
  EXPECT_EQ(HomeFieldCaption(rules, parks, 1), "Home Field Advantage: ON(2)");
  rules.HomeFieldAdvantage = 4;
  EXPECT_EQ(HomeFieldCaption(rules, parks, 1), "Home Field Advantage: ON(4)");
}

}  // namespace
}  // namespace fb
