#pragma once
// The weather of a game: drawn from the climate of the home park for the
// game's month. The game launch window and the autoplay both draw it; the
// window then lets the user change what was drawn.

#include <string>
#include <string_view>

#include "engine/formulas/FormulaDraws.h"
#include "store/ParksFile.h"

namespace fb {

class Game;

// The playoffs are played in this bucket, whatever the month.
constexpr int kPlayoffMonthBucket = 6;

// What one draw gives.
struct DrawnWeather {
  int MonthBucket = kPlayoffMonthBucket;  // 1..6: which `MonthTemperatures` entry applies
  int Temperature = 0;                    // degrees Fahrenheit
  int WindSpeed = 0;                      // 0 calm, else 3 up to twice the park's `WindLevel`
  std::string WindText;                   // "Calm", "0-5" ... "40+", "Dome"
  std::string PrecipitationText;          // "None", "Light Rain" ... "Heavy Snow", "Dome"
  double WeatherFactor = 0;
  int RainIntensity = 0;  // 0 none, larger heavier
  int SnowIntensity = 0;
};

// The month list's index (0 January .. 11 December) of a month name; -1 for
// anything else.
int MonthIndexOf(std::string_view month);

// The bucket of a month index: May to August 1, September 2, October 3,
// November 4, December 5, and 6 for January to April or no month (-1).
int MonthBucketOf(int monthIndex);

// The park a game draws its weather in: park 1 when the table holds fewer
// than two parks or `stadiumIndex` names none.
int WeatherParkNumber(const ParkTable& parks, int stadiumIndex);

// Draws the weather of `park` for the month bucket; a playoff game is
// played in bucket 6. A dome has its first monthly temperature and no wind
// or precipitation to speak of, though the draws are taken all the same.
DrawnWeather SetWeather(const StadiumRecord& park, int monthBucket, bool playoffGame, FormulaDraws& draws);

// Puts a draw into the game played in park `parkNumber`: the temperature,
// wind and precipitation the formulas, the narration and the box score read.
void ApplyWeather(Game& game, int parkNumber, const DrawnWeather& weather);

}  // namespace fb
