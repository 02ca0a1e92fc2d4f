#pragma once
// What every stoppage in place of a snap shares: the seconds that run off
// before it, the timeout it charges, the row it logs and the rest it gives
// the players.

#include <string>
#include <string_view>

namespace fb {

class DriveGridRow;
class Game;
struct GameEnvironment;

// Runs up to `seconds` off the clock, never below 0:00 and never backwards,
// into `PlaySeconds`, the offence's time of possession and `DriveSeconds`.
// Returns the seconds that ran.
int RunOffClock(Game& game, int seconds);

// Charges the side one timeout when the timeout commands would take it (a
// timeout left, none called before this snap); false, and nothing charged,
// otherwise.
bool ChargeTimeout(Game& game, int side);

// The timeout line: "<team> calls time (<left> remaining)", with the count
// after this timeout.
std::string TimeoutLine(const Game& game, int side);

// The offence's 3-character abbreviation and a blank, as a drive-grid result
// begins; a side's abbreviation without blanks; a side's team name.
std::string ResultAbbreviation(const Game& game);
std::string SideAbbreviation(const Game& game, int side);
std::string SideTeamName(const Game& game, int side);

// The per-play traces and formation names of a stoppage.
void TraceStoppage(Game& game);

// Opens the stoppage's drive-grid row, which shows no formations, with its
// result text; null when this copy of the game logs no rows (the internet
// client).
DriveGridRow* LogStoppageRow(Game& game, GameEnvironment& env, std::string_view resultText);

// A stoppage rests everybody: nobody is on the field for it.
void RestAtStoppage(Game& game, GameEnvironment& env);

}  // namespace fb
