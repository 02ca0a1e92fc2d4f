#pragma once
// The league folder's TICKER file: a schedule game's state near 10:00, near
// 5:00 and in the last 30 seconds of each period, for the other games of the
// week to show.

namespace fb {

class Game;
struct GameEnvironment;

struct ScoreTickerState {
  // The record number written last.
  int TickerRecordCount = 0;
  // The phase of the record written last (1 near 10:00, 2 near 5:00, 3 the
  // last 30 seconds); the ticker displays choose their records by it.
  int TickerPhaseNow = 0;
  // A ticker that cannot be written is told once a game, not three times a
  // quarter.
  bool WriteFailureReported = false;
};

// Only in a schedule game, and only when the clock lies in one of the three
// phases; a file that cannot be written is reported through the
// environment's prompt and the game goes on.
void WriteScoreTicker(Game& game, GameEnvironment& env);

}  // namespace fb
