/*
 * Checks how a game's weather is drawn from a park's record and then copied into the game. Most
 * tests replace the random numbers with a script, because the order and number of draws are part
 * of what is tested: two for temperature unless the park is a dome, two for wind when the park has
 * a wind level, two for the chance of precipitation, and two or three more when it threatens.
 * Rolls turns a wanted die result into the number that produces it. A change to the drawing order
 * breaks these scripts even if the odds stay the same.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "season/WeatherDraw.h"
#include "store/RandomDraw.h"

namespace fb {
namespace {

// The real that makes Roll(n) give k.
double Rolls(int k, int n) { return (k - 0.5) / n; }

// A park with grass and the given precipitation class and wind level. A level of 0 means the wind
// is not drawn.
StadiumRecord OpenPark(int precipitation, int wind) {
  StadiumRecord park;
  park.StadiumKind = kStadiumGrass;
  park.PrecipitationLevel = static_cast<std::uint8_t>(precipitation);
  park.WindLevel = static_cast<std::uint8_t>(wind);
  // One base temperature for each month bucket, counted from 1: bucket 2 reads 70, bucket 5 reads
  // 33 and bucket 6 reads 20.
  park.MonthTemperatures = {80, 70, 60, 45, 33, 20};
  return park;
}

// Draws with a script that must be taken whole, and no more.
DrawnWeather Draw(const StadiumRecord& park, int bucket, bool playoff, const std::vector<double>& script) {
  // The script must be in force before SetWeather runs, and it ends with this function.
  GameDraws draws;
  ScopedRandomScript scripted(script);
  DrawnWeather w = SetWeather(park, bucket, playoff, draws);
  // A number left over means that a draw was skipped, which the weather itself might not show.
  EXPECT_EQ(scripted.Remaining(), 0u) << "draws left untaken";
  return w;
}

TEST(WeatherDrawTest, AMonthFallsInItsBucket) {
  const std::vector<std::pair<std::string, int>> months = {
      {"January", 6},   {"February", 6}, {"April", 6},    {"May", 1},      {"August", 1},
      {"September", 2}, {"October", 3},  {"November", 4}, {"December", 5}, {"Smarch", 6}};
  // A name that is no month falls in bucket 6, together with the first months of the year.
  for (const auto& [month, bucket] : months) EXPECT_EQ(MonthBucketOf(MonthIndexOf(month)), bucket) << month;
}

TEST(WeatherDrawTest, ADomeTakesItsFirstMonthlyBaseUnderItsRoof) {
  StadiumRecord dome = OpenPark(0, 0);
  dome.StadiumKind = kStadiumDome;
  // No temperature draws and no wind draws: only the precipitation's two.
  DrawnWeather w = Draw(dome, 4, false, {Rolls(10, 10), Rolls(1, 5)});
  // Bucket 4 would give 45; the dome ignores the bucket and takes the first entry.
  EXPECT_EQ(w.Temperature, 80);
  EXPECT_EQ(w.WindText, "Dome");
  EXPECT_EQ(w.WindSpeed, 0);
  EXPECT_EQ(w.PrecipitationText, "Dome");
  EXPECT_EQ(w.WeatherFactor, 0);

  // A dome whose record still has a wind: the wind is drawn, but none blows.
  dome.WindLevel = 5;
  // The two wind rolls of 5 come before the precipitation's two and must be taken, though the dome
  // discards their result.
  w = Draw(dome, 4, false, {Rolls(5, 5), Rolls(5, 5), Rolls(1, 10), Rolls(1, 5)});
  EXPECT_EQ(w.WindText, "Dome");
  EXPECT_EQ(w.WindSpeed, 0);
}

TEST(WeatherDrawTest, WindOfLevelOneIsAlwaysCalmAndLevelZeroToo) {
  // This test uses real draws from a fixed seed. With wind level 1 both wind dice have a single
  // side, so the sum is 2 whatever is drawn, and that counts as calm.
  SeedRandom(11);
  GameDraws draws;
  for (int i = 0; i < 50; ++i) {
    const DrawnWeather w = SetWeather(OpenPark(3, 1), 3, false, draws);
    EXPECT_EQ(w.WindText, "Calm");
    EXPECT_EQ(w.WindSpeed, 0);
  }
  // A park that is not a dome and never windy is calm, not a dome.
  const DrawnWeather still = Draw(OpenPark(0, 0), 3, false, {Rolls(8, 15), Rolls(8, 15), Rolls(1, 10), Rolls(1, 5)});
  EXPECT_EQ(still.WindText, "Calm");
  EXPECT_EQ(still.WindSpeed, 0);
  EXPECT_EQ(still.PrecipitationText, "None");
}

TEST(WeatherDrawTest, APlayoffGameIsPlayedInTheLastBucket) {
  // Two equal temperature draws leave the base exactly.
  const DrawnWeather w = Draw(OpenPark(0, 0), 2, true, {Rolls(8, 15), Rolls(8, 15), Rolls(1, 10), Rolls(1, 5)});
  // The call asks for bucket 2, but a playoff game moves to bucket 6 with its base of 20.
  EXPECT_EQ(w.MonthBucket, 6);
  EXPECT_EQ(w.Temperature, 20);
  const DrawnWeather september =
      Draw(OpenPark(0, 0), 2, false, {Rolls(15, 15), Rolls(1, 15), Rolls(1, 10), Rolls(1, 5)});
  // The change is the first roll less the second: 15 - 1 = 14 degrees above the base of 70.
  EXPECT_EQ(september.Temperature, 70 + 14);
}

TEST(WeatherDrawTest, TheWindSpeedPicksItsBand) {
  struct Case {
    int first, second;
    int speed;
    const char* band;
  };
  // The speed is the sum of the two rolls, except that 1 + 1 gives 0. Each sum from 3 to 9 has a
  // band of its own, and from 10 up they share the last one.
  const std::vector<Case> cases = {{1, 1, 0, "Calm"},  {1, 2, 3, "0-5"},   {2, 2, 4, "0-10"},  {2, 3, 5, "5-15"},
                                   {3, 3, 6, "10-20"}, {3, 4, 7, "15-25"}, {4, 4, 8, "20-30"}, {4, 5, 9, "30-40"},
                                   {5, 5, 10, "40+"},  {6, 6, 12, "40+"}};
  for (const Case& c : cases) {
    const DrawnWeather w =
        Draw(OpenPark(0, 6), 1, false,
             {Rolls(8, 15), Rolls(8, 15), Rolls(c.first, 6), Rolls(c.second, 6), Rolls(1, 10), Rolls(1, 5)});
    EXPECT_EQ(w.WindSpeed, c.speed) << c.first << "+" << c.second;
    EXPECT_EQ(w.WindText, c.band) << c.first << "+" << c.second;
  }
}

TEST(WeatherDrawTest, PrecipitationFallsByClassTemperatureAndAmount) {
  // One path through the precipitation draws. It threatens when the first dry roll is 9 or more
  // and the class is at least the second. An empty fall list means that it does not threaten, so
  // no further draws are expected.
  struct Case {
    const char* name;
    int precipitationClass;
    int bucket;             // 1: 80 degrees, 5: 33 degrees
    std::vector<int> dry;   // R(10), R(5)
    std::vector<int> fall;  // R(3) for snow, R(10) amount, R(3) of a heavy fall
    const char* text;
    double factor;
    int rain;
    int snow;
  };
  // A dry day's factor is 0.05 times the class, so class 3 gives 0.15. The first fall roll decides
  // between snow and rain: it snows when the temperature is below 32 plus the roll. The second
  // sets the amount, where 10 is a heavy fall, whose intensity is 4 plus the third roll: 4 + 3 = 7
  // for rain, 4 + 1 = 5 for snow.
  const std::vector<Case> cases = {
      {"a dry day of class 3", 3, 1, {8, 1}, {}, "None", 0.15, 0, 0},
      {"class 0 never gets wet", 0, 1, {10, 1}, {}, "None", 0, 0, 0},
      {"the class must reach R(5)", 2, 1, {9, 3}, {}, "None", 0.1, 0, 0},
      {"it threatens but nothing falls", 5, 1, {10, 5}, {2, 2}, "None", 0.25, 0, 0},
      {"light rain", 5, 1, {9, 1}, {1, 3}, "Light Rain", -0.3, 1, 0},
      {"rain", 5, 1, {9, 1}, {1, 9}, "Rain", -0.6, 3, 0},
      {"heavy rain", 5, 1, {9, 1}, {1, 10, 3}, "Heavy Rain", -0.9, 7, 0},
      // 33 degrees is below 32 + 2: snow.
      {"light snow at 33", 4, 5, {10, 4}, {2, 5}, "Light Snow", -0.7, 0, 1},
      {"snow", 4, 5, {10, 4}, {3, 6}, "Snow", -1.1, 0, 3},
      {"heavy snow", 4, 5, {10, 4}, {3, 10, 1}, "Heavy Snow", -1.5, 0, 5},
      // 33 is not below 32 + 1: rain.
      {"rain at 33", 4, 5, {10, 4}, {1, 6}, "Rain", -0.6, 3, 0},
  };
  for (const Case& c : cases) {
    std::vector<double> script = {Rolls(8, 15), Rolls(8, 15), Rolls(c.dry[0], 10), Rolls(c.dry[1], 5)};
    if (!c.fall.empty()) {
      script.push_back(Rolls(c.fall[0], 3));
      script.push_back(Rolls(c.fall[1], 10));
      // The third roll is scripted for a heavy fall alone; in the other cases it would be left
      // over and fail in Draw.
      if (c.fall.size() > 2) script.push_back(Rolls(c.fall[2], 3));
    }
    const DrawnWeather w = Draw(OpenPark(c.precipitationClass, 0), c.bucket, false, script);
    EXPECT_EQ(w.PrecipitationText, c.text) << c.name;
    EXPECT_DOUBLE_EQ(w.WeatherFactor, c.factor) << c.name;
    EXPECT_EQ(w.RainIntensity, c.rain) << c.name;
    EXPECT_EQ(w.SnowIntensity, c.snow) << c.name;
  }
}

TEST(WeatherDrawTest, AParksTableOfFewerThanTwoParksPlaysInParkOne) {
  ParkTable parks;
  parks.ParkCount = 1;
  // With one park in the table the wanted park 7 is replaced by park 1. With twelve it stands,
  // while 0 and negative numbers also become 1.
  EXPECT_EQ(WeatherParkNumber(parks, 7), 1);
  parks.ParkCount = 12;
  EXPECT_EQ(WeatherParkNumber(parks, 7), 7);
  EXPECT_EQ(WeatherParkNumber(parks, 0), 1);
  EXPECT_EQ(WeatherParkNumber(parks, -3), 1);
}

TEST(WeatherDrawTest, TheDrawGoesIntoTheGame) {
  auto game = std::make_unique<Game>();
  DrawnWeather w;
  w.Temperature = 28;
  w.WindSpeed = 7;
  w.WindText = "15-25";
  w.PrecipitationText = "Heavy Snow";
  w.WeatherFactor = -1.5;
  w.SnowIntensity = 6;
  ApplyWeather(*game, 9, w);
  EXPECT_EQ(game->weather.StadiumIndex, 9);
  EXPECT_EQ(game->weather.Temperature, 28);
  EXPECT_EQ(game->weather.WindSpeed, 7);
  EXPECT_EQ(game->weather.WeatherFactor, -1.5);
  EXPECT_EQ(game->weather.SnowLevel, 6);
  // Snow goes to its own level, so this one stays 0 even though the text says heavy snow. The two
  // texts are kept in the game's tables, apart from the numbers.
  EXPECT_EQ(game->weather.PrecipitationLevel, 0);
  EXPECT_EQ(game->tables.WindText, "15-25");
  EXPECT_EQ(game->tables.PrecipitationText, "Heavy Snow");
}

}  // namespace
}  // namespace fb
