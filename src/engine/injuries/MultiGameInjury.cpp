#include "engine/injuries/MultiGameInjury.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/formulas/RunOfDraws.h"
#include "engine/injuries/InjuryApplication.h"
#include "engine/injuries/InjuryCandidate.h"
#include "engine/injuries/InjuryKinds.h"
#include "engine/stats/GameRecords.h"
#include "platform/HalfEvenRounding.h"

namespace fb {

namespace {

constexpr int kFullDurability = 10;
constexpr int kFewestGamesOut = 2;
// The longest injuries are cut back to a few weeks past this.
constexpr int kLongInjuryBase = 20;

int RoundHalfEven(double x) { return static_cast<int>(std::nearbyint(x)); }

// The announcement names the new injury, so its kind is chosen first. The
// chooser reads the injured player from `InjuredSide`/`InjuredPlayer`, which
// this check otherwise leaves alone: while they are set the recovery of
// sidelined players waits.
int PickKind(Game& game, GameEnvironment& env, const InjuryCandidate& c) {
  InjuryState& injury = game.injury;
  const int side = injury.InjuredSide;
  const int player = injury.InjuredPlayer;
  injury.InjuredSide = c.side;
  injury.InjuredPlayer = c.player;
  PickInjuryType(game, env);
  injury.InjuredSide = side;
  injury.InjuredPlayer = player;
  game.Side(c.side).players[c.player].player.injuryKind = static_cast<std::uint8_t>(injury.InjuryKind);
  return injury.InjuryKind;
}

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

  bool Run() {
    // Whether he is struck at all is settled within nineteen draws, read
    // where they lie in the batch: nearly every candidate is spared there.
    constexpr std::size_t kMostBeforeLength = 19;
    if (!clock_draws::Run(draws_, kMostBeforeLength, [this](auto& d) { return Struck(d); })) return false;
    int length = 0;
    if (!Length(length)) return false;
    // A breather earlier on the play may have left its severity; the
    // history line of this injury goes by its length.
    g_.injury.InjurySeverity.clear();
    g_.injury.InjuryLength = length;
    Announce(length);
    return true;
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

  template <class Draws>
  bool Struck(Draws& d) {
    if (!Eligible(d) || rules_.MultiGameInjuries != 1) return false;
    return Forced(d) || ByChance(d);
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

  // L + RollNumber(3) - RollNumber(3), the first draw added.
  int Wobble(int length) {
    const int up = draws_.Roll(3);
    const int down = draws_.Roll(3);
    return length + up - down;
  }

  // Games out, this one included; false when the injury comes to nothing.
  bool Length(int& length) {
    const int seasonLength = side_.load.SeasonGames;
    const int played = side_.load.SideGamesPlayed;
    const int gamesLeft = c_.gamesLeft;
    double realMissed = c_.realMissed;

    int l = Owed() + 1;
    if (draws_.Roll(3) == 1) l = Wobble(l);
    l = std::max(l, 1);
    if (realMissed >= draws_.Roll(3)) ++l;
    if (l >= draws_.Roll(5) + 5) l = Wobble(l);
    const bool spare = draws_.Roll(10) < 10;
    if (l > 1 && CaughtUp() && spare) l = 1;
    l = std::max(l, 0);
    if (Owed() == 0 && l > 1) l = 1;
    if (Durability() == kFullDurability) l = 0;
    if (c_.OffensePosition() == "QB" && l > Owed() + 1) l = Owed() + 1;
    if (realMissed == 0) {
      l = std::min(l, 1);
      if (draws_.Roll(5) == 1) return false;
    }
    const bool lightPasser = Real().passAttempts < draws_.Roll(150) + 200;
    if (c_.IsQuarterback() && lightPasser) ++l;
    if (rules_.GamesPerSeason > 4 && seasonLength > 4) {
      const double scale = static_cast<double>(rules_.GamesPerSeason) / seasonLength;
      l = RoundHalfEven(l * scale);
      realMissed *= scale;
    }
    const bool frail = draws_.Roll(4) + 5 >= Durability();
    if (l >= seasonLength - played && frail) {
      if (draws_.Roll(9) >= Durability()) l += draws_.Roll(3);
      if (draws_.Roll(7) >= Durability()) l += draws_.Roll(7);
      for (const int k : {7, 5, 3}) {
        const bool coin = draws_.Roll(2) == 1;
        const bool weak = draws_.Roll(static_cast<std::int16_t>(k)) >= Durability();
        if (coin && weak) l += draws_.Roll(10);
      }
    }
    if (LimitInjury(rules_) && l > 1) {
      if (c_.replayMissed >= realMissed) l = 1;
      if (l + c_.replayMissed >= realMissed + 1) l = RoundHalfEven(realMissed - c_.replayMissed + 1);
      l = std::max(l, 1);
    }
    if (l > draws_.Roll(10) + kLongInjuryBase) {
      const int first = draws_.Roll(10);
      const int second = draws_.Roll(10);
      l = first + second + kLongInjuryBase;
    }
    if (c_.IsQuarterback() && rules_.OverusedInjuryProne == 1) l = OverusedQuarterbackLength(l, gamesLeft);
    if (rules_.IsPlayoffFolder == 1 && l > 2) {
      const double first = draws_.Real();
      const double second = draws_.Real();
      l = RoundHalfEven(l * first * second);
    }
    length = std::max(l, kFewestGamesOut);
    return true;
  }

  // A passer thrown far past his real season may be lost for the rest of it.
  int OverusedQuarterbackLength(int l, int gamesLeft) {
    const double real = Real().passAttempts;
    const double replay = Replay().passAttempts;
    bool severe = false;
    if (overused_) {
      ++l;
      if (real <= draws_.Roll(150) + 150) severe = true;
    }
    const int margin = draws_.Roll(10);
    const double spread = draws_.Real();
    const int year = Real().seasonYearByte + kSeasonYearByteBase;
    const bool worn = Real().games < env_.era.EraGames(1, year) || Durability() < kFullDurability ||
                      replay > real * (1.1 + 0.1 * spread) + margin;
    const bool light = real < draws_.Roll(150) + 250;
    if (worn && (light || replay > real * 1.2 + 20)) {
      const double again = draws_.Real();
      const int marginAgain = draws_.Roll(10);
      if (replay > real * (1 + 0.1 * again) + marginAgain) severe = true;
    }
    if (real < draws_.Roll(150) + 200) {
      const double up = draws_.Real();
      const double down = draws_.Real();
      if (replay > real * (1 + 0.1 * up - 0.1 * down)) severe = true;
    }
    if (!severe) return l;
    const int less = draws_.Roll(3);
    const int more = draws_.Roll(3);
    l = gamesLeft - less + more;
    if (draws_.Roll(2) == 1) l -= draws_.Roll(3);
    if (draws_.Roll(2) == 1) l = draws_.Roll(static_cast<std::int16_t>(gamesLeft + 2));
    if (replay < real * (1 + 0.25 * draws_.Real())) l = gamesLeft - draws_.Roll(3);
    const double spreadAgain = draws_.Real();
    const int marginLast = draws_.Roll(10);
    if (replay > real * (1.2 + 0.2 * spreadAgain) + marginLast) l = gamesLeft + 1;
    return l;
  }

  void Announce(int length) {
    const int kind = PickKind(g_, env_, c_);
    InjuryCheckState& state = g_.injuryCheck;
    ++state.InGameInjuredCount[c_.side];
    ++state.CurrentInjuredCount[c_.side];
    AddHurtOnPlayPhrase(g_, env_, c_);
    AddSeriousInjuryPhrase(g_, env_, c_);
    const bool coin = draws_.Roll(2) == 1;
    const bool serious = length >= draws_.Roll(5) + 4;
    if (coin && serious && NarrationLineCount(g_) < 16) {
      g_.narration.Replace("they're putting " + std::string(c_.LastName()) + " on a cart");
    }

    std::string line = draws_.Roll(10) <= 3 ? "he won't return" : "out for the game";
    const bool remarkCoin = draws_.Roll(2) == 1;
    const bool remarkLength = length >= draws_.Roll(2) + 2;
    if (remarkCoin && remarkLength) line += ", " + Remark(length);
    g_.injury.InjuryNarration = std::string(c_.LastName()) + " out this game plus" + NumberText(length - 1) +
                                " week(s)" + "-" + std::string(BodyPartText(kind));
    AppendNarrationLine(g_, std::move(line), c_.displayCode);

    side_.playsOut[c_.player] = 0;
    const std::string status = NextGameStatus();
    block_.depth.injuryStatus = status;
    Now().injuryStatus = status;

    InjuryRecord record;
    record.boxStatus = "Out" + NumberText(length - 1) + (length == 2 ? " Week" : " Weeks");
    RecordInjury(g_, env_, c_, record);
  }

  std::string Remark(int length) {
    const int draw = draws_.Roll(10);
    if (length >= draws_.Roll(9) + 4) {
      const int worse = draws_.Roll(10);
      if (worse <= 2) return "looks pretty bad";
      if (worse == 3) return "doesn't look good at all";
      if (worse <= 5) return "looks to be a significant injury";
      return "looks pretty serious";
    }
    if (draw <= 2) return "looks bad";
    if (draw == 3) return "doesn't look good";
    if (draw <= 5) return "could be serious";
    return "looks serious";
  }

  // Probable, questionable, doubtful or out for the next game.
  std::string NextGameStatus() {
    constexpr std::string_view kLetters = "pqdo";
    std::string letter(1, kLetters[static_cast<std::size_t>(draws_.Roll(4) - 1)]);
    if (draws_.Roll(2) == 1 && overused_) letter = "o";
    if (!c_.IsQuarterback()) return letter;
    const double real = Real().passAttempts;
    const bool ruledOut = draws_.Roll(3) == 1;
    if (letter != "o" && ruledOut) letter = "o";
    const bool lightPasser = real < draws_.Roll(150) + 150;
    const bool lightCoin = draws_.Roll(2) == 1;
    if (lightPasser && lightCoin) letter = "o";
    const double up = draws_.Real();
    const double down = draws_.Real();
    const bool pastReal = Replay().passAttempts > real * (1 + 0.1 * up - 0.1 * down);
    const bool pastCoin = draws_.Roll(2) == 1;
    if (pastReal && pastCoin) letter = "o";
    return letter;
  }

  Game& g_;
  GameEnvironment& env_;
  const LeagueRulesRecord& rules_;
  FormulaDraws& draws_;
  const InjuryCandidate& c_;
  PlaySide& side_;
  PlayerBlock& block_;
  bool overused_ = false;
};

}  // namespace

bool CheckMultiGameInjury(Game& game, GameEnvironment& env, const InjuryCandidate& c) {
  return MultiGameCheck(game, env, c).Run();
}

}  // namespace fb
