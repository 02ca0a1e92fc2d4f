#pragma once
// The highlight box between plays: one item of colour commentary about the
// team with the ball, the game or the league, at most once per value of the
// game clock. The screen asks at every refresh; the items are drawn from the
// screen's own generator and nothing of the game is changed.

#include <string>

#include "engine/ShownPlay.h"

namespace fb {

class FormulaDraws;
class Game;
struct League;
struct ProgramState;

struct HighlightState {
  // The clock value of the last run; 0 before the first.
  int LastHighlightClock = 0;
  int HighlightLeaderCategory = 0;
};

// What the screen knows that the game does not.
struct HighlightScreen {
  bool boxVisible = true;
  bool infoTabFirstPage = true;
  // The game set-up window's spread label, "Point Spread" until computed.
  std::string pointSpreadText = "Point Spread";
  std::string receivedSpreadText;
};

enum class HighlightAction { Unchanged, Ticker, Hide, Show };

struct HighlightItem {
  HighlightAction action = HighlightAction::Unchanged;
  ShownText text;
};

HighlightItem ChooseHighlight(const Game& game, const League& league, const ProgramState& program,
                              const HighlightScreen& screen, HighlightState& state, FormulaDraws& draws);

// The leader category's name (0..23) as the box shows it.
std::string_view LeaderCategoryName(int category);

}  // namespace fb
