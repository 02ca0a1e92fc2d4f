#pragma once
// The player call card: one skill player's plays, each with what the play
// formulas expect of it for him in this very situation. Every figure is
// worked out on a copy of the game with draws of its own, so opening the
// card, however often, changes nothing of the game and takes nothing from
// its generator. A row's first ten characters name the play the offence's
// call mapping understands.

#include <string>
#include <vector>

namespace fb {

class Game;
struct GameEnvironment;

struct PlayerCallCard {
  // " First Last POS" (the slot's position as the formation names it).
  std::string nameLine;
  // The column header; "" when the league hides the pre-play analysis.
  std::string header;
  // His real season: receiving, passing or rushing by the row kind, or the
  // team's nickname for other kinds.
  std::string seasonLine;
  std::vector<std::string> rows;
  // "WR", "TE", "QB", "RB" (after the split-wide and alignment rules), or
  // the slot's position when it has no plays.
  std::string rowKind;
  // "Fumble 1.2%": his chance of losing the ball on the card's plays; empty
  // under the alternate reality.
  std::string fumbleLine;
  // The small statistics card shown when the league hides the pre-play
  // analysis: his uniform number (0 none) and real-season lines.
  bool smallCardShown = false;
  int player = 0;  // his roster slot
  int uniformNumber = 0;
  std::vector<std::string> smallCard;
};

// The card of formation slot `slot` (1..6) of the offence; an empty card
// when the slot is outside 1..6 or holds nobody.
PlayerCallCard BuildPlayerCallCard(const Game& game, const GameEnvironment& env, int slot, bool expanded);

}  // namespace fb
