#pragma once
// The end of every game: the saves in their fixed order and the Game Over
// window. The play box runs it once, when the game is over.
//
// Everything a game writes is worked out in memory first (the stars, the
// season roll-up of both teams, the results, the schedule and bracket
// records, the record books, the leaders, the film and the box score), then
// staged in one transaction on the season folder and committed together:
// stopped at any point, the folder opens as it was before the game or as it
// is after it, never with the game half booked. The all-time record book in
// the data root is a transaction of its own, committed after the season
// folder's. A failure before the commit is reported once and leaves every
// file as it was.

#include <chrono>
#include <functional>

namespace fb {

class GameFlow;

// `GamePhases::FinishGame`.
void FinishGame(GameFlow& flow);

// The date the game is stored with; the system's date unless a test fixes
// it.
using GameDateSource = std::function<std::chrono::year_month_day()>;
void SetGameDateSourceForTests(GameDateSource source);

}  // namespace fb
