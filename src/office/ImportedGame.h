#pragma once
// How the game values of an imported box score are booked into the league's
// own records. The master copy has no live game: everything comes from the
// box, whose team-misc records carry each counter as a season and a game
// value and whose player lines carry the game statistics by roster slot.
//
// Every sum stays inside its stored field: a season total at the top of its
// width keeps its top value rather than wrapping round.

#include <array>

#include "engine/Game.h"
#include "postgame/GameResults.h"
#include "store/PlayoffsFile.h"
#include "store/ScheduleFile.h"
#include "store/TeamRecords.h"

namespace fb {

// For one side, right after its league team is loaded: the league's
// team-misc season counters gain the game values of the side's own box
// record (`ownBox`) or of the other side's (`otherBox`); the 20-counter block
// at 247 first drops a season value above 20,000 and counts a game value
// above 1,000 or below 0 as 0. The red-zone and possession game values stay
// in the league record, the possession from the side's box team line.
void BookTeamMiscCounters(const TeamMiscRecord& ownBox, const TeamMiscRecord& otherBox, std::int32_t possessionSeconds,
                          TeamMiscRecord& league);

// Home, division and conference won-lost-tied of both league
// records (bytes above 100 reset to 0 first), and with `internet` the
// internet record too. Conferences are those of the standings.
void BookSplitRecords(int visitorTeam, int homeTeam, int visitorPoints, int homePoints, bool internet,
                      TeamMiscRecord& visitor, TeamMiscRecord& home);

// For one side: injuries, the played mark, the depth usage counters,
// the replay season, the line-play and play-kind counters of every slot
// whose player belongs to `teamNumber`. `league` holds the league team as
// loaded, with the game lines (`gameStats`, `gameLineStats`,
// `gamePlayKindStats`) of the box; `box` holds the box's depth game values.
void BookPlayers(PlaySide& league, const PlaySide& box, int teamNumber);

// On the two league team records held in `game`: won-lost-
// tied, season totals from the game tallies, power points (visitor first).
void BookTeamRecords(Game& game);

// The two results records, the visitor's first.
std::array<GameResultRecord, 2> ImportedResultRecords(const Game& game, int boxNumber, int week);

// The schedule entry of a schedule game, played, with its score,
// box number, won-lost-tied after the game and leader texts.
void BookImportedScheduleGame(const Game& game, int boxNumber, ScheduleGame& entry);

// Slot `PlayoffGameNumber` of the bracket takes the score, the box
// number and the winner (the home team when it scored more, else the
// visitor), who moves on to the game it feeds: the visitor's place when it
// is empty, else the home place.
void BookImportedPlayoffGame(const Game& game, int boxNumber, PlayoffRecord& bracket);

}  // namespace fb
