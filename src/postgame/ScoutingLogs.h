#pragma once
// Each team's logs of the calls its offence and its defence made, which the
// computer coach and the scouting reports read: after a league game the
// game's logs are appended to both teams' logs in memory, and the team save
// writes them.

namespace fb {

class Game;

// For side 1 then side 2: the offensive log, then the defensive log, each
// from its first free entry; a full log is left as it is, and entries past
// the last one are not written.
void AppendScoutingLogs(Game& game);

}  // namespace fb
