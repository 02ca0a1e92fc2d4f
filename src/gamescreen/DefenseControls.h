#pragma once
// The defence panel's small controls that shape the call: the coverage shown
// before the snap, the backs that play zone inside man coverage, the line
// play, the style, the blitz option, the quarterback spy, run support by the
// free safety, the swaps, and the man-coverage match-ups. Each sets the
// call's own state on the game the panel waits with; a choice the rules do
// not allow is ignored or undone without a word. Coverage worked out again
// here draws from a generator of its own, so the game's draws stay as they
// were.

#include <array>
#include <string>
#include <vector>

namespace fb {

class Game;

// "Show Coverage": 1 "Tight", 2 "Normal", 3 "Loose". "Tight" and "Loose"
// only over a normal depth, "Normal" only over another; a second click on
// the shown one shows nothing.
void ToggleShowCoverage(Game& game, int label);

// The zone-back labels 0..3 ("Zone DB"): shown in man coverage only, those
// above `limit` hidden, `choice` on.
struct ZoneBacks {
  bool shown = false;
  int limit = 0;
  int base = 0;
  int choice = 0;
};
ZoneBacks ZoneBacksOf(const Game& game);
// False (a beep) when the label was on already or the choice is unchanged.
bool ChooseZoneBacks(Game& game, int index);

// "In", "Out", "Left", "Right" (1..4); the one set again goes back to
// "NORMAL".
void ToggleLinePlay(Game& game, int label);
int LinePlayLabel(const Game& game);
// "Aggressive", "Conservative" (1, 2).
void ToggleStyle(Game& game, int label);
int StyleLabel(const Game& game);
// "Delay" (1) and "Show" (2); showing a blitz clears the blitzers chosen.
void ToggleBlitzOption(Game& game, int label);

// "None", then the defenders behind the line who may watch the
// quarterback: linebackers and the like, not linemen or backs.
struct SpyRow {
  int player = 0;  // roster index, 0 for "None"
  std::string text;
};
std::vector<SpyRow> SpyRows(const Game& game);
int SpyEntry(const Game& game);
void ChooseSpy(Game& game, int entry);

// Run support is offered with exactly four backs, a free safety, and him
// not blitzing; the label shows his name.
bool RunSupportOffered(const Game& game);
std::string RunSupportCaption(const Game& game);
void ToggleRunSupport(Game& game);

// "CB's" swaps the two cornerbacks' assignments; "DE's" and "OLB's" swap the
// players of the two end or outside linebacker slots in the formation.
void ToggleCornerbackSwap(Game& game);
void SwapDefensiveEnds(Game& game);
void SwapOutsideLinebackers(Game& game);

// The match-up panel, one line per receiver slot 1..5: "WR Name 7 vs CB
// Name 6", " (BLITZ!)" for a cover man who blitzes, " vs NONE!" without one.
std::array<std::string, 6> MatchUpLines(const Game& game);
// The receiver's cover class as its list shows it: 0 "vs CB", 1 "vs S",
// 2 "vs LB", -1 unset.
int CoverPreferenceEntry(const Game& game, int slot);
void ChooseCoverPreference(Game& game, int slot, int entry);
// The free-safety list: the slots behind the linebackers; -1 for none.
std::vector<std::string> FreeSafetyRows(const Game& game);
int FreeSafetyEntry(const Game& game);
void ChooseFreeSafety(Game& game, int entry);
bool RotateCoverage(const Game& game);
void SetRotateCoverage(Game& game, bool rotate);
// "Reset": every receiver unset, the fourth back the free safety when there
// are four or more, no blitzers, no run support.
void ResetCoverage(Game& game);
// "Zone DB(s):  " and the backs left over for zone help.
std::string ZoneBacksText(const Game& game);

}  // namespace fb
