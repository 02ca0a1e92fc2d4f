#pragma once
// The park and weather of a game being set up: the park, month, wind,
// precipitation and temperature choices over the weather draw, and the home
// field advantage caption. The set-up window shows this state and turns its
// clicks into these calls; the draw itself is SetWeather.

#include <array>
#include <string>
#include <string_view>

#include "engine/formulas/FormulaDraws.h"
#include "season/WeatherDraw.h"
#include "store/LeagueRules.h"
#include "store/ParksFile.h"

namespace fb {

class Game;

inline constexpr std::array<std::string_view, 9> kWindItems{"Calm",  "0-5",   "0-10",  "5-15", "10-20",
                                                            "15-25", "20-30", "30-40", "40+"};
inline constexpr std::array<std::string_view, 7> kPrecipitationItems{
    "None", "Light Rain", "Rain", "Heavy Rain", "Light Snow", "Snow", "Heavy Snow"};
inline constexpr int kLowestTypedTemperature = -30;
inline constexpr int kHighestTypedTemperature = 100;
inline constexpr int kSeptemberIndex = 8;
inline constexpr int kJanuaryIndex = 0;

// The month a game is set up in: September, or by `gamesIntoSeason` (the
// schedule week of a schedule game, else the home team's games played) for a
// league game, January for a playoff game.
int DefaultGameMonth(bool leagueGame, bool playoffGame, int gamesIntoSeason);

class ParkWeather {
 public:
  ParkWeather(const ParkTable& parks, FormulaDraws& draws, bool playoffGame);

  // A park or month choice unlocks the weather and draws it anew.
  void ChoosePark(int parkNumber);
  void ChooseMonth(int monthIndex);
  // Manual choices lock the weather against further draws.
  void ChooseWind(int item);
  // Returns the temperature the box is to show after the choice: snow is
  // never warmer than 35 and rain never colder than 28.
  int ChoosePrecipitation(int item);
  // A typed temperature from -30 to 100 is taken (to the nearest degree);
  // anything else is refused and the box shows the current one again.
  bool TypeTemperature(std::string_view text);
  // After the set-up's Ok, or once the game has begun, the weather is fixed.
  void Confirm() { SetupConfirmed = true; }
  void MarkGameStarted() { gameStarted_ = true; }

  // Draws the weather of the chosen park unless it is locked or fixed.
  void SetWeather();
  // Puts the park and weather into the game.
  void ApplyTo(Game& game) const;

  int StadiumIndex() const { return stadiumIndex_; }
  int MonthIndex() const { return monthIndex_; }
  const DrawnWeather& Weather() const { return weather_; }
  bool Dome() const;
  // The wind and precipitation items showing the weather ("Calm" and "None"
  // for a dome).
  int WindItem() const;
  int PrecipitationItem() const;

  bool WeatherLocked = false;
  bool SetupConfirmed = false;

 private:
  const ParkTable& parks_;
  FormulaDraws& draws_;
  bool playoffGame_;
  bool gameStarted_ = false;
  int stadiumIndex_ = 1;
  int monthIndex_ = kSeptemberIndex;
  DrawnWeather weather_;
};

// "Home Field Advantage: ON(n)" or "...: OFF". The rules' level, when set,
// stands for the park's own advantage.
std::string HomeFieldCaption(const LeagueRulesRecord& rules, const ParkTable& parks, int stadiumIndex);

}  // namespace fb
