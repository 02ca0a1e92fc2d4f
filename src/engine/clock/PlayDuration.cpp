#include "engine/clock/PlayDuration.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <type_traits>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/formulas/RunOfDraws.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

constexpr int kEraLeague = 1;
constexpr int kFirstTempoYear = 1920;
constexpr int kLastTempoYear = 2050;
// The era's plays per team-game that the play lengths are built for.
constexpr double kBasePlaysPerGame = 62.4;
constexpr double kSlowestTempo = 0.8;
constexpr double kFastestTempo = 1.2;
constexpr int kPasserSlot = 6;
// A passer with this many throws in the game (more in the first three
// quarters) is in a passing game, which never speeds the play up.
constexpr int kPassingGameAttempts = 49;
constexpr int kEarlyPassingGameAttempts = 39;
// The last of the ten-yard marks a play's gain is weighed against.
constexpr int kLastGainMark = 70;

int CurrentGamePassAttempts(const PlaySide& side, int slot) {
  if (slot < 1 || slot > kMaxPlayerSlot) return 0;
  return PlayerStats(side, StatsKindCode::CurrentGame, slot).passAttempts;
}

// Whether the call and the route read "SHORTOUT" one after the other: asked
// of every play, so the two are compared in place rather than joined, and
// in the play's own code rather than by a call that saved its registers.
[[gnu::always_inline]] inline bool ReadsShortOut(std::string_view call, std::string_view route) {
  constexpr std::string_view kShortOut = "SHORTOUT";
  return call.size() + route.size() == kShortOut.size() && kShortOut.starts_with(call) && kShortOut.ends_with(route);
}

// A play takes 68 draws at the most, were every condition to draw for it;
// the run in place asks for a few more.
constexpr std::size_t kMostDurationDraws = 72;

// Seconds of a kick, in place of everything the scrimmage additions gave.
template <class Draws>
int KickSeconds(const Game& game, Draws& draws) {
  const int kind = game.result.PlayKind;
  if (kind == kPlayKindPunt) {
    const int y = game.kick.KickReturnYards;
    int seconds = 0;
    const int shortReturn = 10 + draws.Roll(10);
    if (y >= 0 && y <= shortReturn)
      seconds = draws.Roll(3) + 4;
    else if (y <= 20)
      seconds = draws.Roll(4) + 5;
    else if (y <= 40)
      seconds = draws.Roll(5) + 6;
    else if (y <= 60)
      seconds = draws.Roll(5) + 7;
    else
      seconds = draws.Roll(5) + 8;
    if (game.kick.KickOutcome == "RD"sv) seconds += draws.Roll(7);
    return seconds;
  }
  if (kind == kPlayKindFieldGoal) {
    const int d = game.flow.FieldGoalDistance;
    if (d <= 29) return draws.Roll(2) + 2;
    if (d <= 39) return draws.Roll(3) + 2;
    if (d <= 49) return draws.Roll(3) + 3;
    return draws.Roll(3) + 4;
  }
  const int y = game.result.PlayYards;
  if (y >= 0 && y <= 20) return draws.Roll(4) + 4;
  if (y >= 21 && y <= 49) return draws.Roll(5) + 7;
  if (y >= 50 && y <= 79) return draws.Roll(6) + 9;
  return draws.Roll(6) + 11;
}

template <class Draws>
class Duration {
 public:
  Duration(Game& game, GameEnvironment& env, Draws& draws)
      : g_(game), env_(env), d_(draws), pass_(game.result.PlayKind == kPlayKindPass) {}

  int Run() {
    const int year = g_.Offense().team.seasonYear;
    const double p = env_.era.EraPlaysPerGame(kEraLeague, year);
    const double a = TempoFactor(year, p);
    // Whole seconds until the first figure that is not: counted as an int,
    // they are the same small whole numbers a double would hold.
    int whole = d_.Roll(3) + 1;
    whole = ScrimmageAdditions(whole);
    if (g_.result.PlayKind >= kPlayKindPunt && g_.result.PlayKind <= kPlayKindKickoff) whole = KickSeconds(g_, d_);
    double t = FurtherAdditions(PassAdditions(whole), a, p);
    if (env_.rules.IsCollege()) {
      t = CollegePace(t);
      t = CollegePasserPace(t);
    }
    t = LateInCloseHalf(t);
    if (g_.result.FumbleState != "N"sv && g_.result.FumbleReturnYards > 1) t += g_.result.FumbleReturnYards / 10 + 1;
    return ClockManagement(Scaled(t, a));
  }

 private:
  double TempoFactor(int year, double p) {
    double a = 1;
    if (year >= kFirstTempoYear && year <= kLastTempoYear) {
      const double u1 = d_.Real();
      const double u2 = d_.Real();
      a = kBasePlaysPerGame / (p + 2 * u1 - 2 * u2);
      const double completionPct = env_.era.EraCompletionPct(kEraLeague, year);
      const int completionMark = 30 + d_.Roll(25);
      if (completionPct >= 30 && completionPct <= completionMark) a *= 1.03;
      const double pace = g_.prepared.norms.LeaguePlaysPerGame;
      if (pace > 0) a *= std::pow(pace / p, 5.5);
    }
    a = std::clamp(a, kSlowestTempo, kFastestTempo);
    // Each side's own starting passer; the early check is the visitor's.
    const int q1 = g_.Side(1).offenseLineups[1][kPasserSlot];
    const int q2 = g_.Side(2).offenseLineups[1][kPasserSlot];
    const int throws1 = CurrentGamePassAttempts(g_.Side(1), q1);
    const int throws2 = CurrentGamePassAttempts(g_.Side(2), q2);
    if (throws1 > kPassingGameAttempts || throws2 > kPassingGameAttempts ||
        (g_.situation.Quarter < 4 && throws1 > kEarlyPassingGameAttempts))
      a = std::max(a, 1.0);
    return a;
  }

  int ScrimmageAdditions(int t) {
    const CallWord& call = g_.offense.OffensivePlayCall;
    const CallWord& route = g_.offense.PassRoute;
    const int yards = g_.result.PlayYards;
    const int depth = g_.matchups.PassDepth;
    if (g_.offense.HeadOutOfBoundsOption) t += 2;
    const bool shortOut = ReadsShortOut(call.view(), route.view());
    t += d_.RollIf(!shortOut, 2);
    if (g_.result.PlayKind == kPlayKindRun) {
      t += 2;
      const int runMark = d_.Roll(10);
      t += d_.RollIf(runMark < yards, 2);
    }
    if (call.IsOneOf({"SWEEP", "PITCH"})) t += 1;
    if (call.IsOneOf({"DRAW", "DELAYDRAW"})) t += 2;
    if (call.IsOneOf({"REVERSE", "DOUBLEREV", "ENDAROUND"})) t += 3;
    // Short and incomplete passes.
    const int shortPass = d_.Roll(5);
    const bool shortened = pass_ && !g_.result.PasserHoldsBall && yards < shortPass;
    const int shortSeconds = d_.RollIf(shortened, 2) + 1;
    if (shortened) t = shortSeconds;
    if (call.Is("SCREEN")) t += 1 + d_.Roll(4);
    // A run after the catch.
    const bool passNotOut = pass_ && !route.Is("OUT");
    const int catchReach = depth + d_.Roll(4);
    t += static_cast<int>(passNotOut & (catchReach < yards));
    const int gainMark = d_.Roll(3) + 3;
    const int depthMark = d_.Roll(3) + 3;
    const bool broke = (yards >= gainMark) | ((depth > depthMark) & passNotOut);
    t += static_cast<int>(broke) + d_.RollIf(broke, 2);
    // The gain against each ten-yard mark decides its own draw: weighed in,
    // not branched on. A mark more than two yards past the gain (the two
    // rolls move it by two at the most) and not short of a pass's depth
    // can add nothing, nor can any mark after it: their two rolls each are
    // passed over at once. Most plays gain less than the first mark.
    int k = 10;
    for (; k <= kLastGainMark; k += 10) {
      if (yards < k - 2 && !(pass_ && k < depth)) break;
      const int up = d_.Roll(3);
      const int down = d_.Roll(3);
      t += d_.RollIf((yards >= k + up - down) | ((k < depth) & pass_), 2);
    }
    d_.Skip(static_cast<std::size_t>(2 * ((kLastGainMark + 10 - k) / 10)));
    return t;
  }

  int PassAdditions(int t) {
    const PlayResult& r = g_.result;
    t += d_.RollIf(pass_ && r.ExtraPocketTime, 3);
    if (pass_ && g_.offense.RolloutOption) t += 1 + d_.Roll(3);
    t += d_.RollIf(r.PasserHoldsBall, 2);
    if (r.PassResult == "I"sv && r.InterceptionReturnYards > 0) {
      t += 1;
      for (int mark : {15, 35, 55})
        if (r.InterceptionReturnYards > mark) t += 2;
    }
    if (g_.offense.OffensivePlayCall.IsOneOf({"BOMB", "LONG", "HAILMARY"}) && t < 7) t = d_.Roll(6) + 5;
    return t;
  }

  double FurtherAdditions(double t, double a, double p) {
    if (g_.Offense().team.seasonYear < 1936 && g_.Defense().team.seasonYear < 1935) t *= 1.3;
    const bool rare = d_.Roll(50) == 1;
    const int longMark = d_.Roll(8) + 8;
    t -= static_cast<int>(rare & (t > longMark));
    // A long play moves with the tempo: each step up or down is drawn only
    // past the one before it, and weighed in rather than branched on.
    const bool longPlay = t > d_.Roll(5) + 5;
    const bool faster = longPlay & (a > 1 + 0.1 * d_.RealIf(longPlay));
    t += static_cast<int>(faster);
    t += static_cast<int>(faster & (t > d_.RollIf(faster, 7) + 12));
    const bool slower = longPlay & (a < 1 - 0.1 * d_.RealIf(longPlay));
    t -= static_cast<int>(slower);
    t -= static_cast<int>(slower & (t > d_.RollIf(slower, 7) + 12));
    const bool fastEra = (59 + 3 * d_.Real() > p) & (t > 3);
    t += static_cast<int>(fastEra) * d_.RealIf(fastEra);
    const bool earlySeason = d_.Roll(10) + 1965 >= g_.Side(1).team.seasonYear;
    t += static_cast<int>(earlySeason) * (3 * d_.RealIf(earlySeason));
    return t;
  }

  double CollegePace(double t) {
    const GameSituation& s = g_.situation;
    if (!(t < d_.Roll(5) + 32)) return t;
    const bool human = s.CoachControl.at(s.OffenseSide) == 'H';
    const bool coin = d_.Roll(2) == 1;
    if (human && coin) t *= 1.1;
    const bool oneInThree = d_.Roll(3) == 1;
    const bool recentSeason = d_.Roll(10) + 1995 >= g_.Offense().team.seasonYear;
    if (oneInThree && recentSeason) t *= 1.2;
    if (t > d_.Roll(5) + 7) t -= 2 * d_.Real();
    // A side running too many plays.
    for (int side : {1, 2}) {
      const int plays = g_.tables.TeamRushAttempts[side] + g_.tables.TeamPassAttempts[side];
      if (s.Quarter * (d_.Roll(3) + 15) < plays) t = 1 + 1.3 * t;
    }
    return t;
  }

  // The passer's pace in the replay against his real season.
  double CollegePasserPace(double t) {
    const PlaySide& offense = g_.Offense();
    const int formation = std::clamp(g_.offense.OffenseFormation, 1, kOffenseFormationCount);
    const int q = offense.offenseLineups[formation][kPasserSlot];
    double real = 0;
    double replay = 0;
    int replayGames = 0;
    if (q >= 1 && q <= kMaxPlayerSlot) {
      const PlayerStatLine& realLine = PlayerStats(offense, StatsKindCode::RealSeason, q);
      const PlayerStatLine& replayLine = PlayerStats(offense, StatsKindCode::ReplaySeason, q);
      real = realLine.passAttempts / (realLine.games + 0.1);
      replay = replayLine.passAttempts / (replayLine.games + 0.1);
      replayGames = replayLine.games;
    }
    const int gamesMark = d_.Roll(4);
    if (real > 10 && replay > 10 && gamesMark < replayGames) {
      if (replay > real * (1 + 0.1 * d_.Real())) t *= 1.2;
      if (replay < real * (1 - 0.1 * d_.Real())) t *= 0.9;
    }
    return t;
  }

  double LateInCloseHalf(double t) {
    const GameSituation& s = g_.situation;
    const int late = d_.Roll(30) + 30;
    const bool closeHalf = s.Quarter > 3 || s.Quarter == 2;
    const bool close = std::abs(s.Score.at(1) - s.Score.at(2)) < 10;
    if (g_.result.PlayKind < kPlayKindPunt && s.ClockSeconds < late && closeHalf && t > 7 && close) t *= 0.9;
    return t;
  }

  int Scaled(double t, double a) {
    const double u1 = d_.Real();
    const double u2 = d_.Real();
    // The floor of a figure of some tens of seconds, without the library's
    // rounding call.
    int seconds = random_detail::FloorPlusOne(0.5 + a * (t + u1 - u2)) - 1;
    const int yards = g_.result.PlayYards;
    seconds = std::max(seconds, 3);
    if (yards > 14) seconds = std::max(seconds, 4);
    if (yards > 24) seconds = std::max(seconds, 5);
    if (yards > 34) seconds = std::max(seconds, 6);
    return seconds;
  }

  int ClockManagement(int seconds) {
    const GameSituation& s = g_.situation;
    const CallWord& call = g_.offense.OffensivePlayCall;
    if (call.Is("QBKNEEL")) {
      seconds = d_.Roll(2);
      // The kneel runs the period out.
      const bool leads = s.Score.at(s.OffenseSide) > s.Score.at(s.DefenseSide);
      if (s.Quarter > 3 && leads && s.TimeoutsLeft.at(s.DefenseSide) == 0 && s.ClockSeconds < g_.clock.PlayClockSeconds)
        seconds = s.ClockSeconds;
    }
    if (call.Is("SPIKE")) seconds = 0;
    seconds = std::min(seconds, s.ClockSeconds);
    if (call.Is("TIME-OFFENSE") || g_.defense.DefensivePlayCall.Is("TIME-DEFENSE")) seconds = 0;
    return seconds;
  }

  Game& g_;
  GameEnvironment& env_;
  Draws& d_;
  const bool pass_;
};

}  // namespace

void ComputePlayDuration(Game& game, GameEnvironment& env) {
  const std::string& foul = game.penalty.FoulCategory;
  if (game.snap.CanceledPlay == 1 || game.drive.TwoMinuteWarningInPlay == 1 || foul == "OFFPRE"sv || foul == "DEFPRE"sv)
    return;
  game.drive.PlaySeconds = clock_draws::Run(env.draws, kMostDurationDraws, [&](auto& draws) {
    return Duration<std::remove_reference_t<decltype(draws)>>(game, env, draws).Run();
  });
}

}  // namespace fb
