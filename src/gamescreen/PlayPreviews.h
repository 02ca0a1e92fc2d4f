#pragma once
// What the panels' lists expect of each choice before it is made: the six
// skill players' figures for a play label, and the punt team's options
// against the returner. Every figure is worked out on a copy of the game
// with draws of its own, so opening a list, however often, changes nothing
// of the game and takes nothing from its generator.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "gamescreen/OffensiveCall.h"
#include "gamescreen/PlayLabelCalls.h"

namespace fb {

class Game;
struct GameEnvironment;

// The call play label `label` gives the player of row `slot` (1..6): the
// options and the trick pass by the row's slot, the rest as the label says.
// Nothing for a label outside 0..52 or a slot outside 1..6.
struct RowCall {
  PlayLabelCall call;
  PlayListPick::Option option = PlayListPick::Option::None;
  // A trick pass: the row's player throws.
  bool rowThrows = false;
};
std::optional<RowCall> RowCallOfLabel(const Game& game, int label, int slot);

// A play label's list: the column header ("" when the league hides the
// pre-play analysis) and one row a slot, "1 Lastname   " and the figures.
struct PlayListPreview {
  std::string header;
  std::array<std::string, 6> rows;
  bool pass = false;
};
PlayListPreview PreviewPlayLabel(const Game& game, const GameEnvironment& env, int label);

// The pick of row `row` (0-based) of label `label`'s list, for
// CallPlayFromPlayList.
PlayListPick PickOfLabelRow(const Game& game, int label, int row, const std::string& rowText);

// The basic page's labels 0..9 (no 4): "Run Right", "Draw Play", "Inside
// Run", "Run Left", "Screen Pass", "Short Pass", "Medium Pass", "Long
// Pass", "Bomb". Empty outside.
inline constexpr int kBasicLabelCount = 10;
std::string_view BasicLabelCaption(int basic);
// The list of a basic label: the category previewed for each player.
PlayListPreview PreviewBasicLabel(const Game& game, const GameEnvironment& env, int basic);
PlayListPick PickOfBasicRow(int basic, int row, const std::string& rowText);
// "Computer Select Runner/Receiver": the category is drawn into a play and
// the computer coach picks who runs or catches it; set in the game, drawn
// from its generator.
bool CallBasicPlayByComputer(Game& game, GameEnvironment& env, int basic);

// The punt team's five options with what each is expected to give: "Punt
// Deep", "Punt Sideline" and "Punt Pooch" with the distance, the returner
// and his return, then the fake run and the fake pass.
std::array<std::string, 5> PuntStrategyRows(const Game& game, GameEnvironment& env);

}  // namespace fb
