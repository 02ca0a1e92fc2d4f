/*
 * Rolls how many yards the recoverer of a loose ball gains, as a whole number from 0 to 100. A
 * short-lived calculator looks up his real-season, replayed-season and current-game statistics,
 * then one roll picks no run, a short run or a full run. That figure passes through a chain of
 * cuts and touchdown chances in which later steps can overwrite earlier ones, so their order
 * shapes the result. Situations that rule a return out are applied last, after the draws have been
 * taken.
 */
#include "engine/fumbles/FumbleReturn.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/formulas/FormulaDraws.h"
#include "store/LeagueRules.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

constexpr int kMinimumReach = 25;
constexpr int kToTheEndZone = 100;
// Limits how far Compute shifts its bands: 52 - 30 = 22, so a roll of 22 or less still never
// reaches a full run.
constexpr int kMaxScoringWeight = 30;
constexpr int kLateInPeriod = 30;  // seconds
constexpr int kFirstRulesYearWithReturns = 1970;

const PlayerStatLine& NoStats() {
  static const PlayerStatLine kNone{};
  return kNone;
}

// Slots count from 1. A slot outside the range gets the shared empty line, so callers can read the
// result without a check.
const PlayerStatLine& StatsOrEmpty(const PlaySide& side, StatsKindCode set, int player) {
  if (player < 1 || player > kMaxPlayerSlot) return NoStats();
  return PlayerStats(side, set, player);
}

bool IsLineman(const PlayerRecord& player) {
  const auto trimmed = [](std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    // An all-blank position has no first character to cut from; substr would throw if handed npos.
    if (first == std::string_view::npos) return std::string_view{};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
  };
  const std::string_view defense = trimmed(player.defensePosition);
  if (defense == "DE"sv || defense == "DT"sv || defense == "DL"sv) return true;
  const std::string_view offense = trimmed(player.offensePosition);
  for (std::string_view code : {"C", "G", "T", "OL", "C-G", "C-T", "G-T", "C-G-T", "QB"}) {
    if (offense == code) return true;
  }
  return false;
}

class ReturnYardage {
 public:
  ReturnYardage(const Game& game, GameEnvironment& env) : g_(game), env_(env), r_(game.result) {
    const int side = r_.FumbleSide;
    const int player = game.snap.FumbleRecoverer;
    if (side >= 1 && side <= kPlaySideCount) {
      const PlaySide& recovering = game.Side(side);
      real_ = &StatsOrEmpty(recovering, StatsKindCode::RealSeason, player);
      replay_ = &StatsOrEmpty(recovering, StatsKindCode::ReplaySeason, player);
      current_ = &StatsOrEmpty(recovering, StatsKindCode::CurrentGame, player);
      lineman_ = player >= 1 && player <= kMaxPlayerSlot && IsLineman(recovering.players[player].player);
    }
  }

  int Compute() {
    const PlayerStatLine& real = *real_;
    const int reach = std::max({static_cast<int>(real.longestRun), static_cast<int>(real.longestReception),
                                static_cast<int>(real.longestKickReturn), static_cast<int>(real.longestPuntReturn),
                                static_cast<int>(real.longestInterceptionReturn), kMinimumReach});
    const int weight = ScoringWeight();

    double y = 0;
    const int k = Roll(100);
    // The weight slides both limits down, trading no-run rolls for full runs. With weight 0, rolls
    // up to 25 give nothing, 26 to 52 a short run and 53 to 100 a full one; with weight 30 the
    // limits are -5 and 22, so 1 to 22 is short and the rest full.
    if (k > 25 - weight && k <= 52 - weight) {
      y = Random() * 6;
      if (OneIn(4) && r_.FumbleState == "D"sv) y = Random() * 40;
      if (OneIn(3) && r_.FumbledPitch) y = Random() * 100;
    } else if (k > 52 - weight) {
      y = FullReturn(reach);
    }
    y = Adjust(y);
    // Tested only after Adjust, so a ruled-out return uses up the same draws as one that counts.
    if (NoReturn()) return 0;
    return static_cast<int>(std::clamp(y, 0.0, static_cast<double>(kToTheEndZone)));
  }

 private:
  int ScoringWeight() {
    const int realTD = real_->fumbleReturnTouchdowns;
    const int replayTD = replay_->fumbleReturnTouchdowns;
    int weight = realTD >= replayTD ? 0 : 15 * realTD;
    // Five replayed games pass this roll one time in three; fifteen or more always pass.
    const bool played = replay_->games >= Roll(15);
    if (played && replayTD < realTD) weight += 15;
    return std::min(weight, kMaxScoringWeight);
  }

  double FullReturn(int reach) {
    const bool hasTD = real_->fumbleReturnTouchdowns > 0;
    double y = 0;
    if (lineman_) {
      y = Random() * reach;
      if (OneIn(5)) y = 100 * Random() * Random();
      if (OneIn(2) && hasTD) y = kToTheEndZone;
      if (OneIn(100)) y = kToTheEndZone;
    } else {
      y = Random() * 100;
      {
        const bool lucky = OneIn(2);
        const double chase = 30 * Random();
        // The second chance mostly helps short runs: a y of 5 is often below the chase value,
        // while a y of 30 or more stays as it is.
        if (lucky && chase > y) y = Random() * 100;
      }
      {
        const bool lucky = OneIn(2);
        const double chase = 40 * Random();
        if (lucky && chase > y) y = Random() * reach;
      }
      if (OneIn(4) && y < 30) y = Random() * 100;
      if (OneIn(3)) y = kToTheEndZone;
      {
        const bool first = OneIn(2);
        const bool second = OneIn(3);
        if (first && second && r_.PlayYards >= Roll(3)) y = kToTheEndZone;
      }
      if (OneIn(2) && hasTD) y = kToTheEndZone;
      {
        const double spot = 70 + 15 * Random();
        if (OneIn(3) && g_.situation.BallSpot > spot) y = kToTheEndZone;
      }
    }
    const int margin = std::abs(g_.situation.Score[1] - g_.situation.Score[2]);
    // With a lead of 30 points or more, about half of the runs over 10 yards shrink to 1 to 10,
    // including those just set to the end zone. Adjust can still raise them again.
    if (Roll(10) < 6 && y > 10 && margin > 29) y = Roll(10);
    return y;
  }

  double Adjust(double y) {
    const int realTD = real_->fumbleReturnTouchdowns;
    {
      const int gain = Roll(20) + 3;
      const double cut = 30 + 30 * Random();
      if (OneIn(3) && r_.PlayYards > gain && y > cut) y *= Random();
    }
    {
      const bool lucky = OneIn(3);
      // Applies even when Compute left y at 0. No real touchdown never passes, one passes half the
      // time and two or more always, which with the one-in-three roll makes 1 in 6 and 1 in 3.
      if (realTD >= Roll(2) && lucky) y = kToTheEndZone;
    }
    // Holds only while the replay trails the real total: with 2 real and 1 replayed, a touchdown
    // already scored in this game makes 2 and ends the extra chance.
    if (OneIn(3) && r_.FumbleState == "D"sv && realTD > 0 &&
        replay_->fumbleReturnTouchdowns + current_->fumbleReturnTouchdowns < realTD) {
      y = kToTheEndZone;
    }
    // Stands after the touchdown chances so that it cuts those too: nine times in ten the
    // offence's recoverer gains nothing.
    if (r_.FumbleState == "O"sv) {
      y *= Random() * Random() * Random();
      if (Roll(10) != 10) y = 0;
      if (real_->rushingAttempts == 0) y = 0;
    }
    if (g_.offense.OffensivePlayCall.Is("BADSNAP") && r_.PlayKind < kPlayKindPunt && r_.PlayYards >= -1) {
      if (Roll(10) != 10) y = 0;
    }
    if (r_.PlayKind == kPlayKindPass && r_.PassResult != "K"sv) {
      if (Roll(10) <= 5) y *= Random();
      // A depth of 5 counts as shallow on rolls of 6 to 20, a depth of 20 or more never does.
      const bool shallow = g_.matchups.PassDepth < Roll(20);
      if (Roll(10) < 8 && shallow) y *= Random();
    }
    {
      const double cut = 30 + 30 * Random();
      const TeamRecord& offense = g_.Offense().team;
      // A team without a win or loss always passes; at 8 games only a roll of 8 does, and from 9
      // on none.
      const bool fewGames = Roll(8) >= offense.won + offense.lost;
      if (Roll(10) < 5 && y > cut && fewGames) y *= Random();
    }
    return y;
  }

  bool NoReturn() const {
    const GameSituation& s = g_.situation;
    if (r_.PlayKind > kPlayKindPass) return true;
    if (r_.PassResult == "I"sv) return true;
    if (env_.rules.IsCollege() && env_.rules.RulesYear < kFirstRulesYearWithReturns) return true;
    if (s.ClockSeconds < kLateInPeriod) return true;
    if (s.Quarter == 1 || s.Quarter == 3) return true;
    if (s.Quarter > 4 && g_.Offense().team.levelCode == "C"sv) return true;
    if (s.Quarter > 4 && env_.rules.OvertimeRulePlayoffs == 2) return true;
    return g_.kick.PuntMuffed == 1;
  }

  // Every draw a test names is taken even when an earlier part of the test
  // already failed, so a drawing operand never stands behind a && that could
  // skip it.
  int Roll(int n) { return env_.draws.Roll(static_cast<std::int16_t>(n)); }
  bool OneIn(int n) { return Roll(n) == 1; }
  double Random() { return env_.draws.Real(); }

  const Game& g_;
  GameEnvironment& env_;
  const PlayResult& r_;
  // These start on the empty line, so Compute never meets a null pointer when the side is out of
  // range. real_ must stay declared first, since the next two copy it.
  const PlayerStatLine* real_ = &NoStats();
  const PlayerStatLine* replay_ = real_;
  const PlayerStatLine* current_ = real_;
  bool lineman_ = false;
};

}  // namespace

int ComputeFumbleReturnYards(const Game& game, GameEnvironment& env) { return ReturnYardage(game, env).Compute(); }

}  // namespace fb
