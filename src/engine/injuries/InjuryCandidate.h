#pragma once
// The player one slot of the in-game injury check looks at, and what every
// outcome of the check shares: the narration phrases of a hurt player and
// the bookkeeping of an injury.

#include <string>
#include <string_view>

namespace fb {

class Game;
struct GameEnvironment;
struct PlaySide;

struct InjuryCandidate {
  int side = 0;
  int formationSlot = 0;  // 1..11
  int player = 0;         // roster slot
  bool offense = false;   // his side has the ball
  // His side's roster, which outlives the candidate. His texts are read
  // from it, and trimmed, where an outcome reads them: the check looks at a
  // thousand men a game and reads the texts of a handful, so a slot looked
  // at takes none of them.
  const PlaySide* roster = nullptr;

  // Games he missed in his real season (scaled to this league's season),
  // games he has missed in the replay season, and games left to play.
  double realMissed = 0;
  int replayMissed = 0;
  int gamesLeft = 0;

  // Of the play: the quarter as "1st".."8th", the clock's seconds (told as
  // " 2:05" or "12:05" by the box-score line alone, so put in words there),
  // and the plays the game has left at 30 seconds a play.
  std::string_view quarterOrdinal;
  int clockSeconds = 0;
  int playsLeft = 10;
  // The display code of his lines: the defence's colours for a defender.
  int displayCode = 0;

  bool IsQuarterback() const { return offense && formationSlot == 6; }
  std::string_view OffensePosition() const;
  std::string_view LastName() const;
};

// How an injury shows beyond the narration: the box-score line's status
// text (none when empty) and the game summary's tail ("-temp)", "-game)" or
// none when empty).
struct InjuryRecord {
  std::string boxStatus;
  std::string_view summaryTail;
  // Whether the injury counts against the team's limits.
  bool counts = false;
};

// "<name> was hurt on the play" and up to three pause lines.
void AddHurtOnPlayPhrase(Game& game, GameEnvironment& env, const InjuryCandidate& c);
// Perhaps a remark on how bad it looks, then the walking-off line; returns
// the walking-off line's number.
int AddSeriousInjuryPhrase(Game& game, GameEnvironment& env, const InjuryCandidate& c);
void AddPlayerOkayPhrase(Game& game, GameEnvironment& env, const InjuryCandidate& c);

// The box-score line, the summary entry, the history line and his removal
// from the lineups, once the outcome has told its lines and set his status.
void RecordInjury(Game& game, GameEnvironment& env, const InjuryCandidate& c, const InjuryRecord& record);

// Blank-padded or cut to 25 characters: the quarter, the clock, the team and
// the last name; the status text of a box-score injury line follows it.
std::string InjuryNotePrefix(const Game& game, const InjuryCandidate& c);

}  // namespace fb
