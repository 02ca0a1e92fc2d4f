#pragma once
// What the coin toss and the second-half choice show and allow: the
// weather line, the toss text and whose colours and logo it wears, which
// buttons answer, and whether an internet peer's choice applies now.

#include <string>

#include "engine/GameHost.h"
#include "net/NetTossChoice.h"

namespace fb {

class Game;

// "72°     Clear     Wind: 0-5 mph", or "... No Wind".
std::string CoinTossWeatherLine(int temperature, const std::string& precipitation, const std::string& wind);
std::string CoinTossWeatherLine(const Game& game);

struct CoinTossView {
  std::string caption;  // visitor + " @ " + home
  std::string text;
  int colourSide = 0;  // whose colours the text wears
  int logoSide = 0;
  bool receive = false;
  bool kick = false;
  bool defer = false;
  bool cont = false;
};

// `names` by side, 1 visitor and 2 home. `humanChooser`: the side whose
// choice is shown has a human coach.
CoinTossView CoinTossViewOf(const CoinTossQuestion& question, const std::string& visitorName,
                            const std::string& homeName, bool humanChooser);

// The text a human loser reads after the winner deferred.
std::string AfterDeferralText(const std::string& loserName);

// "<team> make second half choice."
std::string SecondHalfText(const std::string& chooserName);

}  // namespace fb
