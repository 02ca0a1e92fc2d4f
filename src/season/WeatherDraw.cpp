/*
 * Draws a game's weather from its park's record and the month, then copies it into the game. A
 * month name becomes an index and then a bucket, which picks the base temperature; wind and
 * precipitation come from the park's levels and further draws. Temperature has to come before
 * precipitation, because the choice between rain and snow reads it. The game itself is untouched
 * until `ApplyWeather` runs.
 */
#include "season/WeatherDraw.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "engine/Game.h"

namespace fb {

namespace {

constexpr std::array<std::string_view, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};

// Bucket of each month index, January first.
constexpr std::array<int, 12> kMonthBuckets = {6, 6, 6, 6, 1, 1, 1, 1, 2, 3, 4, 5};

// The weather factor of a dry day, by the park's precipitation class 0..5.
constexpr std::array<double, 6> kDryFactors = {0, 0.05, 0.1, 0.15, 0.2, 0.25};

// Wind bands by the drawn speed 3..10; 10 and more is "40+".
constexpr std::array<std::string_view, 8> kWindBands = {"0-5",   "0-10",  "5-15",  "10-20",
                                                        "15-25", "20-30", "30-40", "40+"};
// Speed that maps to the first entry of `kWindBands`; a lower drawn speed counts as calm.
constexpr int kFirstBandSpeed = 3;

constexpr int kTemperatureSpread = 15;

// The text to show and the weather factor that replaces the dry-day one.
struct Fall {
  std::string_view text;
  double factor;
};

constexpr Fall kLightRain{"Light Rain", -0.3};
constexpr Fall kRain{"Rain", -0.6};
constexpr Fall kHeavyRain{"Heavy Rain", -0.9};
constexpr Fall kLightSnow{"Light Snow", -0.7};
constexpr Fall kSnow{"Snow", -1.1};
constexpr Fall kHeavySnow{"Heavy Snow", -1.5};

// A dome takes the first monthly entry whatever the month, and uses no draw.
void DrawTemperature(const StadiumRecord& park, DrawnWeather& w, FormulaDraws& draws) {
  if (park.StadiumKind == kStadiumDome) {
    w.Temperature = park.MonthTemperatures[0];
    return;
  }
  const int base = park.MonthTemperatures.at(static_cast<std::size_t>(w.MonthBucket - 1));
  // Two draws of the same range are set against each other, so the result centres on the base: 50
  // with draws of 12 and 5 gives 57.
  const int up = draws.Roll(kTemperatureSpread);
  const int down = draws.Roll(kTemperatureSpread);
  w.Temperature = base + up - down;
}

// Adds two draws bounded by the park's wind level. Draws of 2 and 3 make speed 5, index 2, "5-15";
// a sum of 2 leaves speed 0 and "Calm".
void DrawWind(const StadiumRecord& park, DrawnWeather& w, FormulaDraws& draws) {
  w.WindSpeed = 0;
  w.WindText = "Calm";
  const int base = park.WindLevel;
  if (base > 0) {
    const int first = draws.Roll(static_cast<std::int16_t>(base));
    const int speed = first + draws.Roll(static_cast<std::int16_t>(base));
    if (speed >= kFirstBandSpeed) {
      w.WindSpeed = speed;
      const auto band = static_cast<std::size_t>(speed - kFirstBandSpeed);
      // Speeds past the table share its last band: 12 gives index 9, cut to 7, "40+".
      w.WindText = kWindBands[std::min(band, kWindBands.size() - 1)];
    }
  }
  // No wind blows under a roof, whatever the park's record says: the wind
  // list shows "Calm" for a dome, and its speed is the calm one.
  if (park.StadiumKind == kStadiumDome) {
    w.WindSpeed = 0;
    w.WindText = "Dome";
  }
}

void DrawPrecipitation(const StadiumRecord& park, DrawnWeather& w, FormulaDraws& draws) {
  const int precipitationClass = park.PrecipitationLevel;
  w.PrecipitationText = "None";
  // The dry factor is set first and stands unless a fall is drawn below; classes above 5 share the
  // last entry.
  w.WeatherFactor = kDryFactors.at(static_cast<std::size_t>(std::min<int>(precipitationClass, 5)));
  const bool wetDay = draws.Roll(10) > 8;
  // Both draws are made before they are combined, so a dry day uses as many of them as a wet day
  // in a dry park.
  const bool wetPark = precipitationClass >= draws.Roll(5);
  if (wetDay && wetPark) {
    // The snow limit is itself drawn: at 33 degrees a draw of 2 sets it at 34, so it snows.
    const bool snow = w.Temperature < draws.Roll(3) + 32;
    const int amount = draws.Roll(10);
    int& intensity = snow ? w.SnowIntensity : w.RainIntensity;
    // Stays null for an amount below 3, which leaves "None", the dry factor and the intensities as
    // they were. An amount of 7 in the cold gives "Snow", factor -1.1 and intensity 3.
    const Fall* fall = nullptr;
    if (amount >= 3 && amount <= 5) {
      fall = snow ? &kLightSnow : &kLightRain;
      intensity = 1;
    } else if (amount >= 6 && amount <= 9) {
      fall = snow ? &kSnow : &kRain;
      intensity = 3;
    } else if (amount == 10) {
      fall = snow ? &kHeavySnow : &kHeavyRain;
      intensity = draws.Roll(3) + 4;
    }
    if (fall != nullptr) {
      w.PrecipitationText = fall->text;
      w.WeatherFactor = fall->factor;
    }
  }
  if (park.StadiumKind == kStadiumDome) w.PrecipitationText = "Dome";
}

}  // namespace

// The match is exact, capitals included. An unknown name gives -1, which `MonthBucketOf` turns
// into the playoff bucket.
int MonthIndexOf(std::string_view month) {
  for (std::size_t i = 0; i < kMonthNames.size(); ++i)
    if (kMonthNames[i] == month) return static_cast<int>(i);
  return -1;
}

// "September" has index 8 and so bucket 2.
int MonthBucketOf(int monthIndex) {
  if (monthIndex < 0 || monthIndex >= static_cast<int>(kMonthBuckets.size())) return kPlayoffMonthBucket;
  return kMonthBuckets[static_cast<std::size_t>(monthIndex)];
}

// Falls back to the neutral park when fewer than two parks are loaded or the index lies outside
// 1..`kMaxParks`.
int WeatherParkNumber(const ParkTable& parks, int stadiumIndex) {
  if (parks.ParkCount < 2 || stadiumIndex < 1 || stadiumIndex > kMaxParks) return kNeutralPark;
  return stadiumIndex;
}

DrawnWeather SetWeather(const StadiumRecord& park, int monthBucket, bool playoffGame, FormulaDraws& draws) {
  DrawnWeather w;
  // Keeps the bucket at 1 or more, as `DrawTemperature` subtracts 1 from it to index the monthly
  // temperatures.
  w.MonthBucket = monthBucket >= 1 && monthBucket <= kPlayoffMonthBucket ? monthBucket : kPlayoffMonthBucket;
  if (playoffGame) w.MonthBucket = kPlayoffMonthBucket;
  DrawTemperature(park, w, draws);
  DrawWind(park, w, draws);
  DrawPrecipitation(park, w, draws);
  return w;
}

void ApplyWeather(Game& game, int parkNumber, const DrawnWeather& weather) {
  GameWeather& w = game.weather;
  w.StadiumIndex = parkNumber;
  w.Temperature = weather.Temperature;
  w.WindSpeed = weather.WindSpeed;
  w.WeatherFactor = weather.WeatherFactor;
  // In the game this field holds the drawn rain intensity, whereas the park's field of the same
  // name is its precipitation class.
  w.PrecipitationLevel = weather.RainIntensity;
  w.SnowLevel = weather.SnowIntensity;
  game.tables.WindText = weather.WindText;
  game.tables.PrecipitationText = weather.PrecipitationText;
}

}  // namespace fb
