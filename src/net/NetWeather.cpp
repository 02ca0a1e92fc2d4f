/*
 * Carries the weather from host to client in one fixed-length WEATHER message. BuildWeather fills
 * a WeatherRecord from the game and WeatherFields writes it at fixed offsets; ApplyWeather has the
 * same WeatherFields read it back, and touches the game only when no field was faulted, so one bad
 * value refuses the whole message.
 */
#include "net/NetWeather.h"

#include <cmath>

#include "net/NetFraming.h"
#include "net/NetRecordIo.h"

namespace fb {
namespace {

struct WeatherRecord {
  int Temperature = 0;
  std::string WindText;
  std::string PrecipitationText;
  int RainLevel = 0;
  int SnowLevel = 0;
  double WeatherFactor = 0;
  int WindSpeed = 0;
  int WindCode = 0;
  int StadiumIndex = 0;
};

// Serves both directions, so an offset changed here changes for host and client alike. The texts
// at 22 and 32 take 10 and 20 bytes.
void WeatherFields(NetRecordIo& io, WeatherRecord& r) {
  io.Integer(20, r.Temperature, "Temperature");
  io.Require(r.Temperature >= -60 && r.Temperature <= 140, "Temperature");
  io.Text(22, 10, r.WindText, "WindText");
  io.Text(32, 20, r.PrecipitationText, "PrecipitationText");
  io.Byte(52, r.RainLevel, "RainLevel");
  io.Require(r.RainLevel <= 7, "RainLevel");
  io.Byte(53, r.SnowLevel, "SnowLevel");
  io.Require(r.SnowLevel <= 7, "SnowLevel");
  io.Real(62, r.WeatherFactor, "WeatherFactor");
  // Written as two comparisons that must hold, the test also refuses a NaN, for which both are
  // false.
  io.Require(r.WeatherFactor >= -5 && r.WeatherFactor <= 5, "WeatherFactor");
  io.Byte(70, r.WindSpeed, "WindSpeed");
  io.Byte(71, r.WindCode, "WindCode");
  io.Integer(72, r.StadiumIndex, "StadiumIndex");
  io.Require(r.StadiumIndex >= 0, "StadiumIndex");
}

}  // namespace

std::string BuildWeather(const Game& game) {
  WeatherRecord r;
  r.Temperature = game.weather.Temperature;
  r.WindText = game.tables.WindText;
  r.PrecipitationText = game.tables.PrecipitationText;
  r.RainLevel = game.weather.PrecipitationLevel;
  // The client reads the snow level too; the host fills it.
  r.SnowLevel = game.weather.SnowLevel;
  r.WeatherFactor = game.weather.WeatherFactor;
  // The speed travels in one byte, so its fraction is lost: 12.6 reaches the client as 13.
  r.WindSpeed = static_cast<int>(std::lround(game.weather.WindSpeed));
  r.WindCode = game.tables.InternetWeatherByte;
  r.StadiumIndex = game.weather.StadiumIndex;
  std::string message = EncodeNetFrame(NetTag::Weather, {}, '\0');
  NetRecordIo io(message, true);
  WeatherFields(io, r);
  return message;
}

bool ApplyWeather(std::string_view message, Game& game) {
  if (message.size() != static_cast<std::size_t>(NetTagLength(NetTag::Weather)) ||
      FindNetTag(message.substr(0, kNetTagWidth)) != NetTag::Weather) {
    return false;
  }
  std::string bytes(message);
  NetRecordIo io(bytes, false);
  WeatherRecord r;
  WeatherFields(io, r);
  if (!io.Fault().empty()) return false;
  game.weather.Temperature = r.Temperature;
  // Blanks and NULs that filled the fixed-width field are cut off.
  game.tables.WindText = NetTrim(r.WindText);
  game.tables.PrecipitationText = NetTrim(r.PrecipitationText);
  game.weather.PrecipitationLevel = r.RainLevel;
  game.weather.SnowLevel = r.SnowLevel;
  game.weather.WeatherFactor = r.WeatherFactor;
  game.weather.WindSpeed = r.WindSpeed;
  game.tables.InternetWeatherByte = r.WindCode;
  game.weather.StadiumIndex = r.StadiumIndex;
  return true;
}

}  // namespace fb
