#pragma once
// The multi-game check of a candidate, for its source and for the later
// checks' one: whether he is struck is settled within a few draws that the
// injury check reads in place from the batch together with the part-game
// check's, as nearly every candidate is spared by both.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/injuries/InjuryCandidate.h"
#include "engine/injuries/InjuryKinds.h"
#include "platform/HalfEvenRounding.h"

namespace fb::multi_game {

constexpr int kFullDurability = 10;
// The most draws `Struck` takes.
constexpr std::size_t kMostStruckDraws = 19;

class MultiGameCheck {
 public:
  MultiGameCheck(Game& game, GameEnvironment& env, const InjuryCandidate& c)
      : g_(game),
        env_(env),
        rules_(env.rules),
        draws_(env.draws),
        c_(c),
        side_(game.Side(c.side)),
        block_(side_.players[c.player]) {}

  // The whole check: true when the candidate was hurt.
  bool Run();

  // Once struck: the injury's length, the announcement and the record;
  // false when it comes to nothing.
  bool Hurt();

  // Whether he is struck at all, within `kMostStruckDraws` draws: nearly
  // every candidate is spared here.
  template <class Draws>
  bool Struck(Draws& d) {
    if (!Eligible(d) || rules_.MultiGameInjuries != 1) return false;
    return Forced(d) || ByChance(d);
  }

 private:
  // Looked up where they are read: the check keeps only the references it
  // was made with, as most candidates are spared on their first draw and
  // read none of these.
  const PlayerStatLine& Real() const { return block_.realSeason; }
  const PlayerStatLine& Replay() const { return block_.replaySeason; }
  PlayerStatLine& Now() const { return side_.gameStats[c_.player]; }
  int Durability() const { return block_.depth.durabilityRating; }
  int Owed() const { return side_.load.GamesOwed[c_.player]; }
  bool CaughtUp() const { return c_.replayMissed >= c_.realMissed; }

  bool QuarterbackHit() const {
    return g_.marks.QuarterbackKnockedDown == 1 || g_.marks.QuarterbackPressured == 1 || g_.result.PassResult == "K";
  }

  // A player who has missed his real-life total is spared, unless used far
  // past his real season.
  template <class Draws>
  bool Eligible(Draws& d) {
    const bool abused = rules_.OverusedInjuryProne == 1;
    const bool limit = LimitInjury(rules_);
    const bool caughtUp = CaughtUp();
    if (c_.IsQuarterback()) {
      if (abused) {
        const int margin = d.Roll(20) + 10;
        overused_ =
            Replay().passAttempts > 1.05 * Real().passAttempts && Real().passAttempts + margin < Replay().passAttempts;
      }
      const bool spare = d.Roll(10) < 10;
      return !(Durability() == kFullDurability || ((limit || spare) && !overused_ && caughtUp));
    }
    if (c_.offense && c_.formationSlot <= 5) {
      if (abused) {
        const int catchMargin = d.Roll(10) + 10;
        if (Replay().receptions > 1.05 * Real().receptions && Real().receptions + catchMargin < Replay().receptions)
          overused_ = true;
        const int runMargin = d.Roll(20) + 10;
        if (Replay().rushingAttempts > 1.05 * Real().rushingAttempts &&
            Real().rushingAttempts + runMargin < Replay().rushingAttempts)
          overused_ = true;
      }
      const bool spare = d.Roll(10) < 10;
      return !((limit || spare) && !overused_ && caughtUp);
    }
    const bool spare = d.Roll(10) < 10;
    return !((limit || spare) && caughtUp);
  }

  template <class Draws>
  bool Forced(Draws& d) {
    const GameSituation& s = g_.situation;
    // A player who still owes as many games as are left is made to miss
    // them. The roll of four is at least one, so a player who owes no more
    // games than are left is never made to: his four draws go unread.
    bool forcedByDebt = false;
    if (Owed() > c_.gamesLeft) {
      const bool seasonUnderWay = side_.load.SideGamesPlayed >= d.Roll(15);
      const bool owesTheRest = Owed() >= d.Roll(4) + c_.gamesLeft;
      const bool lateEnough = s.Quarter >= d.Roll(4);
      const bool coin = d.Roll(2) == 1;
      forcedByDebt = seasonUnderWay && owesTheRest && lateEnough && coin;
    } else {
      d.Skip(4);
    }

    // A little-used passer who is being used; anyone else passes over the
    // passer's eight draws.
    if (!c_.IsQuarterback()) {
      d.Skip(8);
      return forcedByDebt;
    }
    const bool oneInFive = d.Roll(5) == 1;
    const bool lightPasser = Real().passAttempts < d.Roll(150) + 200;
    const double up = d.Real();
    const double down = d.Real();
    const bool pastReal = Replay().passAttempts > Real().passAttempts * (1 + 0.1 * up - 0.1 * down);
    const bool owes = Owed() >= d.Roll(2);
    const bool throwing = Now().passAttempts >= d.Roll(20);
    const bool anyway = d.Roll(5) == 1;
    const bool oneInThree = d.Roll(3) == 1;
    const bool forcedPasser = oneInFive && lightPasser && (pastReal || (owes && (throwing || anyway) && oneInThree));
    return forcedByDebt || forcedPasser;
  }

  template <class Draws>
  bool ByChance(Draws& d) {
    double odds = Durability() * 30 + 50;
    if (!c_.offense) odds *= 0.5;
    if (Owed() + d.Roll(5) >= c_.gamesLeft) odds *= 0.1;
    if (Owed() >= d.Roll(10) + 3) odds *= 0.3;
    if (overused_) odds *= 0.5;
    if (c_.IsQuarterback() && g_.result.PlayKind == kPlayKindPass && QuarterbackHit()) odds *= 0.5;
    if (c_.IsQuarterback() && overused_) odds *= 0.5;
    odds = std::max(odds, 10.0);
    // A miss spares him whatever the last draw says.
    if (d.Roll(static_cast<std::int16_t>(RoundHalfToEven(odds))) != 1) {
      d.Skip(1);
      return false;
    }
    const bool spare = d.Roll(10) < 10;
    return !(!overused_ && CaughtUp() && spare);
  }

  int Wobble(int length);
  bool Length(int& length);
  int OverusedQuarterbackLength(int l, int gamesLeft);
  void Announce(int length);
  std::string Remark(int length);
  std::string NextGameStatus();

  Game& g_;
  GameEnvironment& env_;
  const LeagueRulesRecord& rules_;
  FormulaDraws& draws_;
  const InjuryCandidate& c_;
  PlaySide& side_;
  PlayerBlock& block_;
  bool overused_ = false;
};

}  // namespace fb::multi_game
