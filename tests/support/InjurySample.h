#pragma once
// Injuries of the in-game check over many scripted scrimmage plays between
// two teams of the prepared demo league, for the plausibility tests and the
// injury benchmark. Only the check runs: each play is set up as a finished
// run or pass, the check looks at it, and a play that took somebody out is
// undone, so that every play meets the same healthy teams.
//
// The demo league's short seasons (fewer than nine teams) leave every player
// with a few real games out of the era's season, which the check reads as
// many games missed; plausible rates need a league of nine teams or more.

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/injuries/InjuryCheck.h"

namespace fb::test {

struct InjurySample {
  int plays = 0;
  int playsWithInjury = 0;  // `InjuryOnPlay` set
  // Every player the check took out (any severity, breathers included), as
  // side and roster slot, once per play.
  std::vector<std::pair<int, int>> takenOut;
  // Of those, the players sent off for a breather, who are not hurt.
  int breathers = 0;
  // The box-score injury lines the plays wrote.
  std::vector<std::string> boxLines;

  // Players hurt for games or for part of the game.
  int Hurt() const { return static_cast<int>(takenOut.size()) - breathers; }
  double HurtPer150Plays() const { return plays == 0 ? 0 : 150.0 * Hurt() / plays; }
};

// Sets up play `i` as a finished scrimmage play.
using ScriptedPlay = std::function<void(Game&, GameEnvironment&, int)>;

// Runs and passes in turn, in quarters 1 to 3 at any clock the check looks
// at, on first to third down; the runs go to the back in slot 1, the passes
// to the receivers of slots 2 to 5. Side 1 and side 2 take turns on offence
// every six plays. The clock and the gain come from `env`'s generator.
inline void ScriptRunOrPass(Game& game, GameEnvironment& env, int i) {
  GameSituation& s = game.situation;
  s.OffenseSide = 1 + (i / 6) % 2;
  s.DefenseSide = 3 - s.OffenseSide;
  s.Quarter = 1 + (i / 2) % 3;
  s.ClockSeconds = 139 + env.draws.Roll(760);
  s.Down = 1 + i % 3;
  s.PlayBoxState = PlayBoxCode::Offense;
  const bool run = i % 2 == 0;
  game.result.PlayKind = run ? kPlayKindRun : kPlayKindPass;
  game.result.PlayYards = env.draws.Roll(15) - 3;
  game.result.PassResult = run ? "" : "C";
  const int carrierSlot = run ? 1 : 2 + (i / 2) % 4;
  game.offense.BallCarrier = game.Offense().offenseLineups[game.offense.OffenseFormation][carrierSlot];
  game.offense.OffensivePlayCall = run ? "DIVE" : "SHORT";
  game.drive.PlaySeconds = 6;
}

// `plays` plays through CheckPlayInjury; the game is left as it was.
inline InjurySample SampleInjuries(Game& game, GameEnvironment& env, int plays,
                                   const ScriptedPlay& script = ScriptRunOrPass) {
  InjurySample sample;
  const Game healthy = game;
  for (int i = 0; i < plays; ++i) {
    ResetNarration(game);
    game.result = PlayResult{};
    game.penalty = PenaltyState{};
    game.snap.CanceledPlay = 0;
    game.snap.SafetyFlag = false;
    game.situation.TouchdownFlag = false;
    game.situation.PossessionChanged = false;
    game.injury.InjuryOnPlay = false;
    script(game, env, i);
    CheckPlayInjury(game, env);
    ++sample.plays;
    if (!game.injury.InjuryOnPlay) continue;
    ++sample.playsWithInjury;
    // A breather always ends with the player's return announced.
    for (int line = 1; line <= NarrationLineCount(game); ++line) {
      const std::string_view text = game.narration.Text(line);
      if (text.starts_with("he'll be back") || text.starts_with("he'll return")) ++sample.breathers;
    }
    for (int s = 1; s <= 2; ++s) {
      const PlaySide& now = game.Side(s);
      const PlaySide& before = healthy.Side(s);
      for (int p = 1; p <= kMaxPlayerSlot; ++p) {
        if (now.playsOut[p] != before.playsOut[p] ||
            now.players[p].player.injuryGames != before.players[p].player.injuryGames ||
            now.players[p].depth.injuryStatus != before.players[p].depth.injuryStatus)
          sample.takenOut.emplace_back(s, p);
      }
      const auto& lines = game.tables.InjuryNotes[s];
      const std::size_t earlier = std::min(lines.size(), healthy.tables.InjuryNotes[s].size());
      sample.boxLines.insert(sample.boxLines.end(), lines.begin() + static_cast<std::ptrdiff_t>(earlier), lines.end());
    }
    game = healthy;
  }
  game = healthy;
  return sample;
}

}  // namespace fb::test
