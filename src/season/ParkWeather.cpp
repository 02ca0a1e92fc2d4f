/*
 * Holds the weather of one game during set-up and hands it to the game at the end. A park or month
 * choice clears the lock and calls SetWeather, which draws once and locks again. Wind,
 * precipitation and temperature choices set the lock and overwrite parts of what was drawn. The
 * value tables are read by list position, so their order must match the item texts in the header.
 */
#include "season/ParkWeather.h"

#include <cmath>
#include <cstdlib>

#include "engine/Game.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

// The speed a wind item sets, by its index.
constexpr std::array<int, kWindItems.size()> kWindItemSpeeds{0, 3, 4, 5, 6, 7, 8, 9, 10};

// The weather factor, rain intensity and snow intensity that one precipitation item sets. No row
// has both rain and snow above zero.
struct FallValues {
  double factor;
  int rain;
  int snow;
};
constexpr std::array<FallValues, kPrecipitationItems.size()> kPrecipitationValues{{
    {0, 0, 0},
    {-0.3, 2, 0},
    {-0.6, 3, 0},
    {-0.9, 5, 0},
    {-0.7, 0, 2},
    {-1.1, 0, 3},
    {-1.5, 0, 5},
}};
// Snow no warmer and rain no colder than these, in degrees Fahrenheit.
constexpr int kWarmestSnow = 35;
constexpr int kColdestRain = 28;

// A text that is not in the list gives item 0, which is "Calm" for wind and "None" for
// precipitation.
template <std::size_t N>
int ItemOf(const std::array<std::string_view, N>& items, std::string_view text) {
  for (std::size_t i = 0; i < N; ++i)
    if (items[i] == text) return static_cast<int>(i);
  return 0;
}

}  // namespace

// Months count from January as 0, so week 12 of a league game gives 8 + 3 = 11, December. A count
// below 0 or above 17 falls back to September.
int DefaultGameMonth(bool leagueGame, bool playoffGame, int gamesIntoSeason) {
  if (playoffGame) return kJanuaryIndex;
  if (!leagueGame) return kSeptemberIndex;
  const int v = gamesIntoSeason;
  if (v >= 0 && v <= 3) return kSeptemberIndex;
  if (v >= 4 && v <= 7) return kSeptemberIndex + 1;
  if (v >= 8 && v <= 11) return kSeptemberIndex + 2;
  if (v >= 12 && v <= 16) return kSeptemberIndex + 3;
  if (v == 17) return kJanuaryIndex;
  return kSeptemberIndex;
}

ParkWeather::ParkWeather(const ParkTable& parks, FormulaDraws& draws, bool playoffGame)
    : parks_(parks), draws_(draws), playoffGame_(playoffGame) {}

// Locking before the draw makes a second call return at once, so the weather stays as drawn until
// a park or month choice clears the lock.
void ParkWeather::SetWeather() {
  if (WeatherLocked || gameStarted_ || SetupConfirmed) return;
  WeatherLocked = true;
  stadiumIndex_ = WeatherParkNumber(parks_, stadiumIndex_);
  if (playoffGame_) monthIndex_ = kJanuaryIndex;
  weather_ = ::fb::SetWeather(parks_.Park(stadiumIndex_), MonthBucketOf(monthIndex_), playoffGame_, draws_);
}

void ParkWeather::ChoosePark(int parkNumber) {
  WeatherLocked = false;
  stadiumIndex_ = parkNumber;
  SetWeather();
}

void ParkWeather::ChooseMonth(int monthIndex) {
  monthIndex_ = monthIndex < 0 || monthIndex > 11 ? kJanuaryIndex : monthIndex;
  WeatherLocked = false;
  SetWeather();
}

void ParkWeather::ChooseWind(int item) {
  if (item < 0 || item >= static_cast<int>(kWindItems.size())) return;
  WeatherLocked = true;
  weather_.WindSpeed = kWindItemSpeeds[static_cast<std::size_t>(item)];
  weather_.WindText = kWindItems[static_cast<std::size_t>(item)];
}

int ParkWeather::ChoosePrecipitation(int item) {
  if (item < 0 || item >= static_cast<int>(kPrecipitationItems.size())) return weather_.Temperature;
  WeatherLocked = true;
  const FallValues& values = kPrecipitationValues[static_cast<std::size_t>(item)];
  weather_.PrecipitationText = kPrecipitationItems[static_cast<std::size_t>(item)];
  weather_.WeatherFactor = values.factor;
  weather_.RainIntensity = values.rain;
  weather_.SnowIntensity = values.snow;
  // Snow chosen at 50 degrees brings the temperature down to 35, and rain chosen at 20 brings it
  // up to 28.
  if (values.snow > 0 && weather_.Temperature > kWarmestSnow) weather_.Temperature = kWarmestSnow;
  if (values.rain > 0 && weather_.Temperature < kColdestRain) weather_.Temperature = kColdestRain;
  return weather_.Temperature;
}

bool ParkWeather::TypeTemperature(std::string_view text) {
  WeatherLocked = true;
  const std::string trimmed(TrimBlanks(text));
  char* end = nullptr;
  const double value = std::strtod(trimmed.c_str(), &end);
  // The whole trimmed text must be a finite number, so "70F" is refused. The range is tested
  // before rounding, so 100.4 is refused too.
  const bool number = !trimmed.empty() && end == trimmed.c_str() + trimmed.size() && std::isfinite(value);
  if (!number || value < kLowestTypedTemperature || value > kHighestTypedTemperature) return false;
  weather_.Temperature = static_cast<int>(std::nearbyint(value));
  return true;
}

void ParkWeather::ApplyTo(Game& game) const { ApplyWeather(game, WeatherParkNumber(parks_, stadiumIndex_), weather_); }

bool ParkWeather::Dome() const {
  return parks_.Park(WeatherParkNumber(parks_, stadiumIndex_)).StadiumKind == kStadiumDome;
}

int ParkWeather::WindItem() const { return ItemOf(kWindItems, weather_.WindText); }

int ParkWeather::PrecipitationItem() const { return ItemOf(kPrecipitationItems, weather_.PrecipitationText); }

std::string HomeFieldCaption(const LeagueRulesRecord& rules, const ParkTable& parks, int stadiumIndex) {
  if (rules.HomeFieldOn != 1) return "Home Field Advantage: OFF";
  int advantage = rules.HomeFieldAdvantage;
  // A level of 0 in the rules means the park's own advantage, looked up only for a valid park
  // number.
  if (advantage == 0 && stadiumIndex >= 1 && stadiumIndex <= kMaxParks)
    advantage = parks.Park(stadiumIndex).HomeAdvantage;
  return "Home Field Advantage: ON(" + std::to_string(advantage) + ")";
}

}  // namespace fb
