#pragma once
// What each play label of the offence panel calls, and the call a player
// row of its list makes: the word, its route or direction, and who carries,
// catches or throws.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace fb {

class Game;

inline constexpr int kPlayLabelCount = 53;

struct PlayLabelCall {
  std::string call;
  std::string route;      // a pass's route
  std::string direction;  // a run's "L", "R" or ""
  bool pass = false;
};

// The caption of play label `index` (0..52); empty outside.
std::string_view PlayLabelCaption(int index);
// The tab page the label stands on: 0 or 1.
int PlayLabelPage(int index);
// The call of play label `index`; nothing for the options and the trick
// pass, whose call depends on more than the label and the row.
std::optional<PlayLabelCall> CallOfPlayLabel(int index, std::string_view strongSide);

// The longest Hail Mary the quarterback of slot 6 throws, in yards: 65,
// shorter for a weak arm by his real-season yards an attempt, longer for a
// strong one, never beyond 70.
int HailMaryRange(const Game& game);

// Which play labels the offence may use from here: the field position, the
// formation's backs and receivers, the alignment and the tempo rule some
// out.
std::array<bool, kPlayLabelCount> PlayLabelsAllowed(const Game& game);

// The call of the player row `slot` (1..6) of the current formation: the
// slot's player carries or catches, the quarterback's slot throws. False,
// and nothing set, when the slot is empty.
bool SetPlayerRowCall(Game& game, const PlayLabelCall& call, int slot);

}  // namespace fb
