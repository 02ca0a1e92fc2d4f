#pragma once
// What the referee's window shows and says about a foul: the signal
// picture, the four texts, the buttons offered and the clips of the
// announcement, all worked out from the foul without a window. The window
// only puts them on the screen and plays them in order.

#include <string>
#include <string_view>
#include <vector>

#include "engine/GameHost.h"
#include "engine/formulas/FormulaDraws.h"

namespace fb {

class Game;

// The foul as the referee reads it.
struct RefereeFoul {
  PenaltyQuestion question;
  std::string callText;     // `PenaltyCallText`
  std::string category;     // `FoulCategory`
  int penalizedSide = 0;
  int penalizedPlayer = 0;  // 0 for a team foul
  int uniformNumber = 0;    // of the penalised player
  int offenseSide = 1;
  int defenseSide = 2;
  int playKind = 0;
  int down = 1;
  int yardsToGo = 10;
  int signedYards = 0;  // `PenaltyYards`
};

RefereeFoul RefereeFoulOf(const Game& game, const PenaltyQuestion& question);

// One clip of the announcement: the file in the sound folder, whether the
// announcement waits for its end, and the volume 0..100.
struct RefereeClip {
  std::string file;
  bool wait = true;
  int volume = 100;
  bool crowd = false;
};

struct RefereeCall {
  // The stock signal picture's name ("Holding", "Decline", ...); empty when
  // no signal matches. The unsportsmanlike signal stands further left.
  std::string signal;
  int signalLeftTwips = 385;
  std::string situation;
  std::string foulText;
  std::string yardsText;
  std::string specialNote;
  // The captions of the two buttons; an empty caption hides the button.
  std::string acceptCaption = "Accept";
  std::string declineCaption = "Decline";
  std::vector<RefereeClip> clips;
};

// The referee's preferences that shape the announcement.
struct RefereeVoice {
  bool announcements = true;
  int announcementVolume = 100;
  bool soundEffects = true;
  int crowdVolume = 100;
};

// The name of the stock signal picture for the foul's call text and name.
std::string RefereeSignalOf(std::string_view callText, std::string_view penaltyName);
// The foul's clip stem and its number of variants (0: no digit); an empty
// stem when the foul has no clip.
struct FoulClipStem {
  std::string stem;
  int variants = 0;
};
FoulClipStem FoulClipStemOf(const RefereeFoul& foul);

// Variants and the crowd's level come from `draws`, never the game's
// generator: showing a foul changes nothing in the game.
RefereeCall BuildRefereeCall(const RefereeFoul& foul, const RefereeVoice& voice, FormulaDraws& draws);

}  // namespace fb
