#pragma once
// The league folder's TICKER file: a schedule game's state near 10:00, near
// 5:00 and in the last 30 seconds of each period, for the other games of the
// week to show.

namespace fb {

class Game;
struct GameEnvironment;

struct ScoreTickerState {};

void WriteScoreTicker(Game& game, GameEnvironment& env);

}  // namespace fb
