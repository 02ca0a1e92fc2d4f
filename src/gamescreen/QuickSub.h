#pragma once
// The Quick Sub window's rules: who may take a formation slot (or a return
// job) in the middle of a game, the rows that list them best first, and the
// writing of a chosen substitute into the game lineups and, when the coach
// makes the change permanent, into the players' own slot assignments.

#include <optional>
#include <string>
#include <vector>

#include "engine/GameState.h"

namespace fb {

class Game;
struct PlaySide;

// What the game screen hands over when a coach clicks one of his players.
struct QuickSubSelection {
  int side = 0;    // `SelectedSide`
  int player = 0;  // `SelectedPlayer`: the player replaced
  int slot = 1;    // `SelectedSlot`, 1..11; 1 for the punt returner
  int returner = 1;  // `SlotIndex`: the kick returner 1..3 replaced
  PlayBoxCode box = PlayBoxCode::Offense;
};

struct QuickSubRow {
  std::string text;
  int player = 0;
  bool keyed = false;
  double key = 0;
};

struct QuickSubList {
  std::string header;
  std::vector<QuickSubRow> rows;  // best first where the list is keyed
};

// What kind of job the selection is about.
enum class QuickSubJob { Offense, KickReturn, PuntReturn, Defense };
QuickSubJob QuickSubJobOf(const Game& game, const QuickSubSelection& selection);

// "Show More" is offered on a line slot of the offence and on any defence.
bool ShowMoreOffered(const QuickSubSelection& selection);

bool QuickSubEligible(const Game& game, const QuickSubSelection& selection, int player, bool showMore);
QuickSubList BuildQuickSubList(const Game& game, const QuickSubSelection& selection, bool showMore);

// Whether a chosen player is tired or still hurt enough to ask "Use <name>
// at reduced effectiveness?" first.
bool NeedsReducedEffectivenessQuestion(const PlaySide& side, int player);
std::string ReducedEffectivenessQuestion(const PlaySide& side, int player);

// The assigned starter whom a permanent change would replace: the highest
// roster slot assigned to the selected slot of the current formation who has
// played today; 0 when there is none or he is the player standing there or
// the one chosen (then no question is asked and the change counts as
// permanent).
int QuickSubStarterToAsk(const Game& game, const QuickSubSelection& selection, int chosen);
// "Also replace the orignal starter (<name>) in this lineup for the
// remainder of the game?" — the word is spelled as the window has always
// spelled it.
std::string PermanentChangeQuestion(const PlaySide& side, int starter);

// Writes the substitute into the game. `permanent` moves the slot
// assignments too; `global` repeats the change in every formation whose slot
// expects the same position (defensive formations 1 and 2 excepted).
void ApplyQuickSub(Game& game, const QuickSubSelection& selection, int chosen, bool permanent, bool global);

// A click on one of the coach's players on the field: the selection the
// Quick Sub window opens with, a refusal with its message and caption, or a
// beep (hurry-up and no-huddle leave no time, unless an injury stopped play).
struct MarkerClick {
  std::optional<QuickSubSelection> selection;
  std::string message;
  std::string title;
  bool beep = false;
};
MarkerClick OffenseMarkerClick(const Game& game, int marker);
// A defender's marker, or a returner's on a kick or punt return.
MarkerClick DefenseMarkerClick(const Game& game, int marker);

// The card of the selected player printed beside the list, line by line
// (an empty text is an empty line).
struct QuickSubCardLine {
  std::string text;
  bool bold = false;
};
std::vector<QuickSubCardLine> QuickSubCardLines(const Game& game, const QuickSubSelection& selection);

// The fatigue column in front of every row: "     " when fresh, " 85% " at 85.
std::string FatigueColumn(double meter);

}  // namespace fb
