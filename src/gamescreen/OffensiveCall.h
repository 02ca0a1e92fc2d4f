#pragma once
// The offence panel's play list: the row the coach picks becomes the
// offensive call. The row is mapped to a call, checked against the field
// position and the blockers, confirmed where the call is drastic, and set in
// the game only once every check has passed, so a refused or unconfirmed
// pick leaves the game as it was.

#include <string>

#include "gamescreen/PanelOutcome.h"

namespace fb {

class Game;
struct GameEnvironment;

// What the play list shows: the six skill players for one play ("PLAY",
// "BASIC"), or the plays of one player ("PLAYER").
enum class PlayListMode { Play, Basic, Player };

struct PlayListPick {
  PlayListMode mode = PlayListMode::Play;
  int row = 0;  // 0-based
  std::string rowText;
  // "PLAYER": the formation slot whose plays are listed.
  int selectedPlayerSlot = 0;
  // "PLAY": the call the row previews for its player (the label's play).
  std::string previewCall;
  std::string previewRoute;
  std::string previewDirection;
  // "BASIC": the basic label's category ("RUN LEFT", "INSIDE RUN", "SHORT" ...).
  std::string basicCategory;
  // "PLAY": an option play's label, whose last character is its side.
  enum class Option { None, Triple, Read, RunPass };
  Option option = Option::None;
  std::string labelCaption;
  // The panel's switches.
  bool hurry = false;
  bool slow = false;
  bool playClockInUse = false;
  bool audibleMark = false;   // the audible option is on
  bool noHuddleMark = false;  // the no-huddle option is on
};

// The answers already given to the questions of an earlier try.
struct PlayListAnswers {
  bool kickerConfirmed = false;
  bool playConfirmed = false;
  bool poorChoiceConfirmed = false;
  // "Don't ask me again this game." ticked in the poor-choice window.
  bool stopPoorChoiceWarnings = false;
};

// A row ending in "---" (a player who may not run the play) only beeps.
PanelOutcome CallPlayFromPlayList(Game& game, GameEnvironment& env, const PlayListPick& pick,
                                  const PlayListAnswers& answers = {});

}  // namespace fb
