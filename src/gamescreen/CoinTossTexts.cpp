/*
 * Turns game facts into the wording and button states of the coin toss windows, without changing
 * the game. The weather overload for a Game passes its three values to the overload that builds
 * the line. CoinTossViewOf starts from a person's free choice and then overwrites the text and
 * buttons for a deferral or a computer chooser.
 */
#include "gamescreen/CoinTossTexts.h"

#include <algorithm>

#include "engine/Game.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

// Stored texts are blank-padded; the windows show them trimmed.
std::string CoinTossTextsTrimmed(std::string_view text) { return std::string(TrimBlanks(text)); }

// Maps the letters a to z alone, whatever the locale; other bytes, such as those of accented
// letters, pass unchanged.
std::string CoinTossTextsUpper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); });
  return text;
}

// Side 1 is the visitor; any other value gives the home name.
std::string NameOf(int side, const std::string& visitorName, const std::string& homeName) {
  return CoinTossTextsTrimmed(side == 1 ? visitorName : homeName);
}

}  // namespace

std::string CoinTossWeatherLine(int temperature, const std::string& precipitation, const std::string& wind) {
  std::string rain = CoinTossTextsTrimmed(precipitation);
  std::string air = CoinTossTextsTrimmed(wind);
  // Indoor texts are emptied before the tests below. With 72 and "Dome" for both, the trimmed
  // first part is "72°" and the empty wind adds "No Wind"; without that trim the gap would be ten
  // blanks instead of five.
  if (rain == "Dome") rain.clear();
  if (air == "Dome") air.clear();
  // Upper-casing accepts any spelling of "none" here, whereas the wind words below must match
  // exactly.
  if (CoinTossTextsUpper(rain) == "NONE") rain = "Clear";
  // The degree sign stands where the design's character 248 did.
  std::string line = CoinTossTextsTrimmed(std::to_string(temperature) + "\u00B0     " + rain);
  if (air.empty() || air == "Calm" || air == "None")
    line += "     No Wind";
  else
    line += "     Wind: " + air + " mph";
  return CoinTossTextsTrimmed(line);
}

std::string CoinTossWeatherLine(const Game& game) {
  return CoinTossWeatherLine(game.weather.Temperature, game.tables.PrecipitationText, game.tables.WindText);
}

CoinTossView CoinTossViewOf(const CoinTossQuestion& question, const std::string& visitorName,
                            const std::string& homeName, bool humanChooser) {
  CoinTossView view;
  view.caption = CoinTossTextsTrimmed(CoinTossTextsTrimmed(visitorName) + " @ " + CoinTossTextsTrimmed(homeName));
  const int chooser = question.choosingSide;
  const std::string winner = NameOf(question.winner, visitorName, homeName);
  view.colourSide = chooser;
  view.logoSide = chooser;
  view.receive = true;
  view.kick = true;
  view.defer = question.deferAllowed;
  view.text = NameOf(chooser, visitorName, homeName) + " won the toss.";
  // The deferral is tested first, so humanChooser is not consulted in that case. Receive and kick
  // stay on from above, and a second deferral is ruled out.
  if (question.deferred) {
    // The winner's deferral leaves the loser the first-half choice.
    view.text = winner + " won the toss and elected to defer. " + NameOf(question.loser, visitorName, homeName) +
                " make first half choice.";
    view.colourSide = question.loser;
    view.logoSide = question.loser;
    view.defer = false;
  } else if (!humanChooser) {
    // With no human to choose, the window just reports the result and continue is the one button
    // left on.
    view.text = winner + " won the toss and will receive.";
    view.receive = false;
    view.kick = false;
    view.defer = false;
    view.cont = true;
  }
  return view;
}

std::string AfterDeferralText(const std::string& loserName) {
  return CoinTossTextsTrimmed(loserName) + " make the 1st half choice.";
}

std::string SecondHalfText(const std::string& chooserName) {
  return CoinTossTextsTrimmed(chooserName) + " make second half choice.";
}

}  // namespace fb
