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
#include <memory>

namespace fb {

class GameFlow;

// `GamePhases::FinishGame`: PrepareEndOfGame and CommitEndOfGame back to
// back.
void FinishGame(GameFlow& flow);

// The end of a game in its two halves. The first works out all that the
// saves take from the finished game alone (the stars, the roll-ups, the team
// saves' changes to the sides and their draws, the film and the box score)
// and reads no file; the second books the game against what the files and
// the games saved before it hold (its number, the schedule, the bracket, the
// record books, the leaders), commits, and shows the Game Over window. An
// autoplay run makes the first on the thread that played the game and the
// second on the thread that saves the games in turn; nothing the second does
// draws a number.
struct EndOfGameWork;
struct EndOfGameWorkDeleter {
  void operator()(EndOfGameWork* work) const;
};
using EndOfGameWorkPtr = std::unique_ptr<EndOfGameWork, EndOfGameWorkDeleter>;
EndOfGameWorkPtr PrepareEndOfGame(GameFlow& flow);
void CommitEndOfGame(GameFlow& flow, EndOfGameWorkPtr work);

// The date the game is stored with; the system's date unless a test fixes
// it.
using GameDateSource = std::function<std::chrono::year_month_day()>;
void SetGameDateSourceForTests(GameDateSource source);

}  // namespace fb
