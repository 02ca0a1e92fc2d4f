#pragma once
// The defence panel's lists: whom it keys on against the run, whom it
// doubles in man coverage, and which defenders blitz, each row with the
// player's slot position and name (a blitzer also with his pass rush and how
// often he has come this game). A click sets the call's own state; a double
// beyond the defenders free to give it is undone.

#include <array>
#include <string>
#include <vector>

#include "gamescreen/PanelOutcome.h"

namespace fb {

class Game;
struct GameEnvironment;
struct GameFlow;

// The platoon list's formation `formation` (1..16) takes the field with its
// lineup, the call back at "BASIC" with no key, doubles or blitzers; a
// formation the league does not allow is refused without a word.
PanelOutcome ChooseDefensePlatoon(GameFlow& f, int formation);

// Quick defence `q` (1..20) of the defence's game plan: its platoon, its
// coverage, its blitzers by blitz-list entry, its key on the best runner,
// its doubles on the best receivers, run support and the line play.
PanelOutcome ApplyQuickDefense(GameFlow& f, int q);
// The names of the game plan's quick defences, in list order.
std::vector<std::string> QuickDefenseNames(const Game& game);

// The defence's panel opens: the coverage starts at its kind's plain depth
// with the line, the spread and no blitzers; the pass coverage is assigned
// afresh with the panel's own draws.
void PrepareDefensePanel(Game& game);

// `CoverageList`: 0 "Man", 1 "Tight Man", 2 "Loose Man", 3 "Zone",
// 4 "Short Zone", 5 "Deep Zone".
inline constexpr int kCoverageEntries = 6;
const char* CoverageEntryCaption(int entry);
int CoverageEntry(const Game& game);
void ChooseCoverage(Game& game, int entry);

// "None", then offensive slots 1..6 (the key) or 1..5 (the doubles).
std::vector<std::string> KeyListRows(const Game& game);
std::vector<std::string> DoubledListRows(const Game& game);

// The run the key list's figures assume ("Ave Run": 0 "vs Ave Run", 1
// "Draw" ... 14 "Reverse") and the pass the doubled list's assume ("Ave
// Pass": 0 "vs Ave Pass" ... 5 "Bomb").
inline constexpr int kKeyedRunEntries = 15;
inline constexpr int kDoubledPassEntries = 6;
const char* KeyedRunCaption(int entry);
const char* DoubledPassCaption(int entry);
// The two lists with each player's expected figures against the defence's
// call, as the run or the pass of `entry` would go at him, and what keying
// or doubling him takes away; the names alone when the league hides the
// pre-play analysis. Worked out on copies: the game is left as it was.
std::vector<std::string> KeyListRows(const Game& game, const GameEnvironment& env, int runEntry);
std::vector<std::string> DoubledListRows(const Game& game, const GameEnvironment& env, int passEntry);

// The key list's entry for the keyed runner, 0 for none.
int KeyListEntry(const Game& game);
// Entry 0 "None" keys nobody; entry i keys the runner of slot i, and no one
// is doubled then.
void ChooseKeyedRunner(Game& game, int entry);

// Which doubled-list entries (1..5) are doubled now.
std::array<bool, 6> DoubledEntries(const Game& game);
// Entry 0 "None" doubles nobody; entry i (1..5) doubles or frees the
// receiver of slot i. False, and nothing doubled, when no defender is left
// to double him.
bool ChooseDoubled(Game& game, int entry, bool doubled);

// "Doubled (backs/linebackers)" in man coverage, "Doubled (Zone)" in zone.
std::string DoubledCaption(const Game& game);
// The key list is off against the pass calls and with five backs or more;
// the doubles in zone and with three backs or fewer.
bool KeyListAllowed(const Game& game);
bool DoubledListAllowed(const Game& game);

struct BlitzRow {
  int slot = 0;  // the defensive slot
  std::string text;
  bool chosen = false;
};
// The defenders behind the down linemen, linemen left out; `narrow` shortens
// the name of a defender who has blitzed.
std::vector<BlitzRow> BlitzerRows(const Game& game, bool narrow);
// Marks or frees the blitzer of defensive slot `slot`; a real blitz ends a
// shown one.
void ToggleBlitzer(Game& game, int slot);

}  // namespace fb
