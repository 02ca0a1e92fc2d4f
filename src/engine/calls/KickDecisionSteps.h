#pragma once
// The steps of the kick decision, each a rule list of its own, with the
// figures they read. The decision runs the steps of every snap inline, where
// a call of each paid its call, return and register saves on every snap;
// they are kept here, out of the decision's own file, so that a test can
// script one of them. Only the decision and its tests include this.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/CallWord.h"
#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/GameHost.h"
#include "engine/calls/CallValues.h"
#include "store/LeagueRules.h"
#include "store/PlaySide.h"
#include "store/RandomDraw.h"

namespace fb::kick_steps {

using namespace std::string_view_literals;

constexpr int kSuddenDeathOvertime = 1;
constexpr int kPossessionOvertime = 2;
// The range the fourth-down rules trust any kicker with.
constexpr int kLeastFourthDownRange = 35;

// The fourth-down plan's to-go band: 0, 1, 2, 3, 4-5, 6-9, 10 and more.
inline int FourthDownToGoBand(int yardsToGo) {
  if (yardsToGo <= 3) return std::max(yardsToGo, 0) + 1;
  if (yardsToGo <= 5) return 5;
  if (yardsToGo <= 9) return 6;
  return 7;
}

// The fourth-down plan's field band: 0-1, 2-9, then by tens up to 50 and more.
inline int FourthDownFieldBand(int ballSpot) {
  if (ballSpot <= 1) return 1;
  if (ballSpot <= 9) return 2;
  return std::min(ballSpot / 10 + 2, 7);
}

// Aggressiveness codes run 0 ("Very Conservative") to 4; a plan byte beyond
// them reads as the nearest.
inline int AggressivenessCode(int code) { return std::clamp(code, 0, 4); }

inline int KickerLongestFieldGoal(const Game& game) {
  const PlaySide& offense = game.Offense();
  const int kicker = offense.roles.kicker;
  if (kicker < 1 || kicker > kMaxPlayerSlot) return 0;
  return PlayerStats(offense, StatsKindCode::RealSeason, kicker).longestFieldGoal;
}

// The figures the rules read, all from the offence's point of view, with the
// draws they take. The word is the caller's ("FG", "PT" or ""; the decision
// passes the snap's call itself), rewritten by each rule that holds. The
// steps, in the order the decision runs them:
// OvertimeFieldGoal, HalfEndFieldGoal, ThirdDownQuickKick, DecideFourthDown,
// PuntSecondThoughts, CommonRules and CarryOut. The rule lists that only one
// other list runs are compiled into it: out of line each paid a call and the
// saves of the registers it uses, on each fourth down that reached it.
class KickRules {
 public:
  KickRules(Game& game, GameEnvironment& env, const OffenseCallValues& call, CallWord& word)
      : game_(game), env_(env), rules_(env.rules), word_(word) {
    const GameSituation& s = game.situation;
    const PlaySide& offense = game.Offense();
    const SnapSituation& view = game.flow.CoachSituation;
    B = s.BallSpot;
    G = s.YardsToGo;
    quarter = s.Quarter;
    clock = s.ClockSeconds;
    down = s.Down;
    M = view.ScoreMargin;
    S = view.SecondsLeftInGame;
    H = view.SecondsLeftInHalf;
    Y = offense.team.seasonYear;
    T = rules_.TwoPointConversions != 0 ? 1 : 0;
    K = AggressivenessCode(offense.plan.LongFieldGoalOption);
    W = call.RemainingTime;
    D = call.FieldGoalDistance;
    C = call.KickChance;
    R = call.KickingRange;
    timeoutsLeft = s.TimeoutsLeft[s.OffenseSide];
    tied = s.Score[s.OffenseSide] == s.Score[s.DefenseSide];
  }

  // The overtime field goal; true when it gave "FG".
  bool OvertimeFieldGoal() {
    // The roll's draw is taken on every snap; the roll itself only in
    // overtime.
    const double roll = Real();
    if (quarter <= 4 || !ProOvertimeRules() || D > 39 || D > R + 2 * K - 11 - RollOf(roll, 7) || C < 0.75) return false;
    const int rule = game_.tables.PlayoffGameFlag ? rules_.OvertimeRulePlayoffs : rules_.OvertimeRuleSeason;
    const bool defenseHadBall = game_.tables.OvertimePossessed[game_.situation.DefenseSide] == 1;
    if (rule == kSuddenDeathOvertime || (rule == kPossessionOvertime && defenseHadBall && tied)) {
      word_ = "FG"_word;
      return true;
    }
    return false;
  }

  // The kick as the first half runs out; true when it gave "FG".
  bool HalfEndFieldGoal() {
    if (quarter == 2 && B > 1 && C > 0.1 && D <= KickerLongestFieldGoal(game_) + K - 1 && W <= 10) {
      word_ = "FG"_word;
      return true;
    }
    return false;
  }

  void ThirdDownQuickKick() {
    if (down != 3) return;
    const int early = Roll(10);
    if (Y > 1928 + early || Y != game_.Defense().team.seasonYear) return;
    const int deep = Roll(10);
    const int shortA = Roll(2);
    const int shortB = Roll(2);
    const int longer = Roll(5);
    if ((B > deep + 30 && S > 120 && G > shortA) || (B > 35 && S > 200 && G > shortB + 1) ||
        (B > 35 && G > longer + 5 && S > 120)) {
      word_ = "PT"_word;
    }
  }

  // Rules 1-11: whether fourth down is a down to go for. Only the
  // fourth-down rules read the plan's aggressiveness, A: it is looked up
  // here, off the path of the other downs.
  [[gnu::always_inline]] void GoForItRules() {
    A = AggressivenessCode(game_.Offense().plan.FourthDownPlan.at(
        static_cast<std::size_t>(FourthDownIndex(FourthDownToGoBand(G), FourthDownFieldBand(B)))));
    word_ = "PT"_word;
    TrailingBigLateShortYardage();
    ShortOfMidfieldInches(3 * A + 1, 36);
    ShortOfMidfieldInches(A + 1, 35);
    ShortOfMidfieldGoalToGo(Roll(A + 1), false);
    ShortOfMidfieldGoalToGo(Roll(2 * A + 1), true);
    AggressiveShortYardage();
    CautiousLongYardagePunt();
    AggressiveCoinFlip();
    CautiousPunt();
    VeryAggressiveGoesForIt();
    AggressiveGoesForIt();
  }

  // The range redrawn as the game runs out, and never below the least the
  // fourth-down rules trust.
  void SettleFourthDownRange() {
    if (quarter >= 4 && W < 180) R = KickerLongestFieldGoal(game_) + Roll(3);
    R = std::max(R, kLeastFourthDownRange);
  }

  void InRangeRules() {
    if (quarter > 4 && ProOvertimeRules()) {
      const int reach = Roll(4 * K + 2);
      if (B <= reach + 2 * K + 21) {
        word_ = "FG"_word;
        return;
      }
      if (Roll(10) <= 8) return;
    }
    const double nerve = Real();
    if (Close() && C > 0.6 + 0.2 * nerve && clock < 60) {
      word_ = "FG"_word;
      return;
    }
    GoodChanceKicks();
    PoorChanceEarlyGoesForIt();
    LongKickEarlyRethink();
    OldEraDistrustsKick();
    ShortYardageNearGoal();
    LeadingSkipsLongKick();
    LongPoorKickPunts();
    VeryLongPoorKickPunts();
    OldEraPoorKickPunts();
    TrailingLateShortYardage();
    EarliestEraPunts();
    PreModernPunts();
    AtTheGoalLine();
    {
      const int yards = Roll(3);
      const int seconds = Roll(60);
      TrailingLateMediumYardage(yards >= G, S < seconds + 150);
    }
    TrailingLateMediumYardage(Roll(4) + 6 >= G, S < 120);
    TrailingLateMediumYardage(Roll(4) + 10 >= G, S < 75);
    TrailingByScoresLate();
    TrailingBigLate();
    LastTimeoutGoneKick();
    HalfRunningOutKick();
    LeadingLateLongKickPunts();
    TwoPointTryPlays();
    ComfortableLeadLongKickPunts();
    LongKickEarlyRethinkAgain();
  }

  [[gnu::always_inline]] void OutOfRangeRules() {
    const int nearEdge = Roll(5) + 32;
    const int farEdge = Roll(5) + 39;
    if (B <= nearEdge) {
      CloseButOutOfRange();
    } else if (B <= farEdge) {
      NoMansLand();
    } else if (B > 49) {
      OwnHalf();
    } else {
      BeyondMidfieldOutOfRange();
    }
  }

  [[gnu::always_inline]] void PuntSecondThoughts() {
    if (!word_.Is("PT")) return;
    {
      const int yards = Roll(2);
      const int spot = Roll(5);
      if (yards >= G && spot + 30 >= B) word_.clear();
    }
    {
      const int spot = Roll(5);
      const int yards = Roll(2);
      if (spot + 29 >= B && yards >= G) word_.clear();
    }
    if (B <= 25) word_.clear();
    if (B < 40 && quarter == 4 && M < 0) word_.clear();
    if (B < 50 && quarter > 3 && M < -13) word_.clear();
    if (B < 80 && quarter == 4 && clock < 210 && M < -11) word_.clear();
    if (quarter == 4 && clock < 60 && M < -11) word_.clear();
    if (quarter == 4 && M <= -16 && clock < 90 && B > 64) word_ = "PT"_word;
    if (quarter == 2 && clock < 3 && B < 60) word_.clear();
  }

  // The runs of draws every call takes, whatever the rules find, are copied
  // from the batch at once and read in their order; only the trailing
  // rules' third draw, taken when their other tests hold, falls between.
  [[gnu::always_inline]] void CommonRules() {
    // A rule works out its roll only once its other tests hold.
    const auto first = Reals<3>();
    MidfieldPuntEarly(first[0], first[1]);
    TrailingLateNoPunt(180, 80, first[2]);
    TrailingLateNoPunt(240, 50, Real());
    const auto later = Reals<4>();
    NearGoalNoPunt(later[0]);
    if (TwoPointTry()) word_.clear();
    if (S < 60 && M > 0 && down < 4) word_.clear();
    if (S < 120 && M < 0 && word_.Is("PT")) word_.clear();
    if (S < 120 && M == 0 && word_.Is("PT") && B < RollOf(later[1], 10) + 40) word_.clear();
    if (down == 4 && word_.empty() && quarter == 4 && clock < 300 && M > 0 && B > 45) word_ = "PT"_word;
    if (down == 4 && S < 120 && M < -21 && B > 60) word_ = "PT"_word;
    PlainFourthDownKick();
    if (word_.empty() && down == 4 && S > 300 && B > 60) word_ = "PT"_word;
    if (word_.empty() && down == 4 && G >= RollOf(later[2], 3) + 1 && S > 300 && B > 50) word_ = "PT"_word;
    if (H < 30 && D < R + K + 1 && C > 0.25 && timeoutsLeft <= 0) word_ = "FG"_word;
    if (H < 10 && D < R + K + 1 && C > 0.1) word_ = "FG"_word;
    if (S < 30 && down == 4 && D <= R + K + 1 && M >= -3 && M <= 0 && C > 0.25) word_ = "FG"_word;
    TyingOrWinningKickLate(later[3]);
    OvertimePuntRethink();
  }

  // Execution; true when the call ended.
  [[gnu::always_inline]] bool CarryOut() {
    OffensiveCall& call = game_.offense;
    if (word_.Is("PT")) {
      game_.situation.Tempo = 0;
      game_.result.PlayKind = kPlayKindPunt;
      if (down == 3) {
        call.OffensivePlayCall = "PUNTQUICK"_word;
      } else {
        call.OffensivePlayCall = "PT"_word;
        RedrawField();
      }
      return true;
    }
    if (rules_.IsCollege() && quarter > 4 && (M < -3 || down < 4)) word_.clear();
    if (TwoPointTry()) word_.clear();
    if (word_.Is("FG") && quarter == 4 && ((W < 480 && M < -14) || M < -21)) word_.clear();
    if (word_.Is("FG") && !game_.situation.ClockStopped && timeoutsLeft > 0 && (quarter == 2 || quarter >= 4) &&
        clock < game_.clock.PlayClockSeconds) {
      // Let the clock run down to a few seconds and stop it for the kick.
      game_.defense.ClockStopWanted[game_.situation.OffenseSide] = true;
      const int timeoutCallAt = clock > 3 ? clock - 3 : 0;
      game_.marks.TimeoutRunoffChoice = timeoutCallAt == 0 ? 0 : clock - timeoutCallAt;
      call.OffensivePlayCall = "TIME-OFFENSE"_word;
      return true;
    }
    if (M > 3 && S < 2 && (B < 60 || M > 8)) word_.clear();
    if (word_.Is("FG") || word_.Is("FIELDGOAL")) {
      call.OffensivePlayCall = "FIELDGOAL"_word;
      game_.result.PlayKind = kPlayKindFieldGoal;
      RedrawField();
      return true;
    }
    if (&call.OffensivePlayCall != &word_) call.OffensivePlayCall = word_;
    return false;
  }

  int KickingRange() const { return R; }
  bool FourthDown() const { return down == 4; }
  bool InRange() const { return D <= R; }

 private:
  // Inline at every site: a call costs as much as the draw, and a constant range folds.
  [[gnu::always_inline]] int Roll(int n) { return env_.draws.Roll(static_cast<std::int16_t>(std::clamp(n, 0, 32767))); }
  double Real() { return env_.draws.Real(); }
  bool EvenDraw() { return Roll(2) == 1; }
  template <std::size_t N>
  [[gnu::always_inline]] std::array<double, N> Reals() {
    std::array<double, N> r;
    env_.draws.Reals(r.data(), N);
    return r;
  }
  // Roll's answer for a draw already taken.
  static int RollOf(double r, int n) {
    return random_detail::RollOf(r, static_cast<std::int16_t>(std::clamp(n, 0, 32767)));
  }

  bool ProOvertimeRules() const { return !rules_.IsCollege() && rules_.HighSchoolRules == 0; }
  bool Close() const { return M >= -3 && M <= -1; }
  bool TwoPointTry() const { return game_.flow.ConversionKind == "TRYTWO"sv; }

  void RedrawField() {
    if (!game_.modes.InstantMode) env_.host.UpdateScreen(game_, ScreenUpdate::RedrawField);
  }

  // Rules 1-11.
  void TrailingBigLateShortYardage() {
    const int roll = Roll(A + 1);
    if (3 * A + 36 >= B && roll >= G && M < -10 && quarter > 2) word_.clear();
  }
  void ShortOfMidfieldInches(int reach, int edge) {
    const int roll = Roll(reach);
    const bool even = EvenDraw();
    if (B < roll + edge && A / 3.0 >= G && even) word_.clear();
  }
  void ShortOfMidfieldGoalToGo(int roll, bool trailingBig) {
    const bool even = EvenDraw();
    if (B < roll + 35 && G == 0 && (!trailingBig || M < -10) && even) word_.clear();
  }
  void AggressiveShortYardage() {
    const int roll = Roll(3);
    if (3 * A + 30 >= B && roll >= G) word_.clear();
  }
  void CautiousLongYardagePunt() {
    const int caution = Roll(2);
    const int depth = Roll(3 * A + 2);
    const int yards = Roll(A + 1);
    if (caution - 1 >= A && B >= depth + 38 && G >= yards + 1) word_ = "PT"_word;
  }
  void AggressiveCoinFlip() {
    const int nerve = Roll(3);
    const int yards = Roll(A + 1);
    const bool even = EvenDraw();
    if (A >= nerve + 1 && yards >= G && even) word_.clear();
  }
  void CautiousPunt() {
    const int caution = Roll(2);
    const int yards = Roll(3);
    if (caution - 1 >= A && G > yards + 2) word_ = "PT"_word;
  }
  void VeryAggressiveGoesForIt() {
    const int yards = Roll(3);
    if (A == 4 && yards + 1 >= G) word_.clear();
  }
  void AggressiveGoesForIt() {
    const int yards = Roll(3);
    const bool even = EvenDraw();
    if (A == 3 && yards >= G && even) word_.clear();
  }

  // F1-F9.
  void GoodChanceKicks() {
    if (C > 0.35 + 0.1 * Real()) word_ = "FG"_word;
  }
  void PoorChanceEarlyGoesForIt() {
    const double u = Real();
    const int yards = Roll(3);
    if (clock > 300 && C < 0.3 + 0.1 * u && yards + 2 >= G) word_.clear();
  }
  void LongKickEarlyRethink() {
    const int margin = Roll(3);
    const int oneIn4 = Roll(4);
    if (quarter >= 4 || D <= R + K - margin - 2 || oneIn4 != 1) return;
    if (G > 1) word_ = "PT"_word;
    {
      const int spot = Roll(6);
      const int yards = Roll(2);
      const int oneIn7 = Roll(7);
      if (spot + 35 >= B && yards - 1 >= G && oneIn7 == 1) word_.clear();
    }
    if (const int oneIn3 = Roll(3); B < 2 && oneIn3 == 1) word_.clear();
    {
      const int nerve = Roll(2);
      const bool even = EvenDraw();
      const int yards = Roll(2);
      const double u = Real();
      if (A >= nerve + 2 && even && yards >= G && C < 0.5 + 0.3 * u) word_.clear();
    }
  }
  [[gnu::always_inline]] void OldEraDistrustsKick() {
    if (Y > Roll(7) + 1975) return;
    {
      const double u = Real();
      const int yards = Roll(3);
      if (C < 0.3 + 0.3 * u && yards >= G) word_.clear();
    }
    {
      const double u = Real();
      const int yards = Roll(2);
      if (C < 0.3 + 0.3 * u && B < 40 && yards + 2 >= G) word_.clear();
    }
    {
      const int yards = Roll(2);
      const bool even = EvenDraw();
      if (C < 0.5 && yards >= G && even) word_.clear();
    }
    {
      const double u = Real();
      const int nerve = Roll(2);
      const int yards = Roll(2);
      if (C < 0.5 + 0.2 * u && A >= nerve + 2 && yards - 1 >= G) word_.clear();
    }
  }
  void ShortYardageNearGoal() {
    if (Close()) return;
    {
      const int yards = Roll(2);
      const int spot = Roll(10);
      if (yards - 1 >= G && spot + 15 >= B) GoForItByNerve();
    }
    if (const int spot = Roll(15); G == 0 && spot + 20 >= B) GoForItByNerve();
  }
  void GoForItByNerve() {
    const int nerve = Roll(4);
    const bool even = EvenDraw();
    if (A >= nerve && even) word_.clear();
  }
  void LeadingSkipsLongKick() {
    const int oneIn3 = Roll(3);
    const int margin = Roll(2);
    const int distance = Roll(5);
    if (word_.Is("FG") && M > 0 && oneIn3 == 1 && D > R - 1 - margin && D >= distance + 47) word_ = "PT"_word;
  }
  void LongPoorKickPunts() {
    const int distance = Roll(5);
    const double u = Real();
    const bool even = EvenDraw();
    if (S > 300 && D >= distance + 41 && C < 0.1 + 0.1 * u && even) word_ = "PT"_word;
  }
  void VeryLongPoorKickPunts() {
    const int distance = Roll(5);
    const double u = Real();
    const bool even = EvenDraw();
    if (S <= 300 || D < distance + 38 || C >= 0.1 * u || !even) return;
    word_ = "PT"_word;
    const int yards = Roll(2);
    const int spot = Roll(5);
    if (yards >= G && spot + 30 >= B) word_.clear();
  }
  void OldEraPoorKickPunts() {
    const int season = Roll(8);
    const double u = Real();
    if (Y > season + 1975 || C >= 0.25 + 0.3 * u) return;
    word_ = "PT"_word;
    if (Roll(2) + 1 >= G && B < 36) word_.clear();
    if (B <= 15) word_.clear();
    const double first = Real();
    const double second = Real();
    const int yards = Roll(9);
    if (C < 0.1 * first + 0.15 * second && yards >= G) word_.clear();
  }

  // G1-G15.
  void TrailingLateShortYardage() {
    const int yards = Roll(3);
    if (M < -3 && yards + 2 >= G && S < 210) word_.clear();
  }
  void EarliestEraPunts() {
    const int season = Roll(10);
    const int yards = Roll(2);
    if (Y <= season + 1925 && B > 30 && G > yards + 2) word_ = "PT"_word;
  }
  void PreModernPunts() {
    if (const int yards = Roll(2); Y < 1929 && B > 30 && G > yards + 4) word_ = "PT"_word;
  }
  void AtTheGoalLine() {
    if (B > 1) return;
    if (const bool even = EvenDraw(); quarter < 4 && even) word_.clear();
    const bool even = EvenDraw();
    const int wait = Roll(300);
    if (quarter == 4 && M < -3 && even && W < wait + 300) word_.clear();
  }
  void TrailingLateMediumYardage(bool yardsHold, bool timeHolds) {
    if (yardsHold && M < -3 && timeHolds) word_.clear();
  }
  void TrailingByScoresLate() {
    if (S < Roll(30) + 90 && -T - 10 <= M && M < -3) word_.clear();
  }
  void TrailingBigLate() {
    if (S < 240 && M < -14) word_.clear();
  }
  void LastTimeoutGoneKick() {
    const double u = Real();
    if (H < 25 && C > 0.1 + 0.1 * u && timeoutsLeft <= 0) word_ = "FG"_word;
  }
  void HalfRunningOutKick() {
    if (H < 10) word_ = "FG"_word;
  }
  void LeadingLateLongKickPunts() {
    const int distance = Roll(5);
    const double u = Real();
    if (M > 0 && quarter == 4 && W < 120 && D >= distance + 47 && C < 0.1 + 0.1 * u) word_ = "PT"_word;
  }
  void TwoPointTryPlays() {
    if (TwoPointTry()) word_.clear();
  }
  void ComfortableLeadLongKickPunts() {
    const int distance = Roll(3);
    const int margin = Roll(2);
    if (!word_.Is("FG") || M <= 0 || D < K + 47 + distance || D < R + K - 2 - margin) return;
    word_ = "PT"_word;
    const int spot = Roll(5);
    const int oneIn4 = Roll(4);
    if (B <= spot + 25 && G < 2 && oneIn4 == 1) word_.clear();
  }
  [[gnu::always_inline]] void LongKickEarlyRethinkAgain() {
    const int distance = Roll(2 * K + 3);
    const double u = Real();
    if (!word_.Is("FG") || quarter >= 4 || D < distance + K + 31 || C >= 0.1 + 0.1 * u) return;
    {
      const int yards = Roll(2);
      const int spot = Roll(5);
      const int more = Roll(3);
      if (G < yards && B <= spot + 30 && G < more + 3) word_.clear();
    }
    {
      const int spot = Roll(7);
      const int yards = Roll(3);
      if (B > spot + 40 && G >= yards + 1) word_ = "PT"_word;
    }
  }

  // Out of range, by how far from the goal the ball is.
  void OwnHalf() {
    if (S < 180 && M < 0) word_.clear();
    if (const int spot = Roll(10); S < 360 && M < -10 && G < 7 && B < spot + 45) word_.clear();
    if (B > 65 && S > 300) word_ = "PT"_word;
    {
      const int season = Roll(7);
      const int spot = Roll(10);
      if (Y <= season + 1925 && G > 0 && B > spot + 25) word_ = "PT"_word;
    }
    if (M > 0 && quarter > 3 && B > 45) word_ = "PT"_word;
  }
  void BeyondMidfieldOutOfRange() {
    if (const bool even = EvenDraw(); M < 0 && G < 2 && even && S < 180) word_.clear();
    if (const int yards = Roll(2); Y < 1930 && G >= yards + 2 && B > 25) word_ = "PT"_word;
  }
  [[gnu::always_inline]] void NoMansLand() {
    word_.clear();
    if (G >= Roll(3) + 3) word_ = "PT"_word;
    {
      const int spot = Roll(5);
      const int yards = Roll(2);
      if (B >= spot + 37 && G >= yards + 1) word_ = "PT"_word;
    }
    {
      const int yards = Roll(3);
      const int spot = Roll(3);
      if (G >= yards + 3 && B > spot + 34) word_ = "PT"_word;
    }
    if (G < 2 && B < 37) word_.clear();
    if (const int yards = Roll(2); Y < 1930 && G > yards + 1 && B > 25) word_ = "PT"_word;
    if (S < 240) {
      if (M < -10) {
        if (G < 11) word_.clear();
      } else if (M <= -4) {
        if (G < 7) word_.clear();
      } else if (M <= -1) {
        if (W < 180) word_.clear();
      } else if (M > 0) {
        if (G > 0) word_ = "PT"_word;
        if (Roll(3) == 1) word_ = "PT"_word;
      }
    }
    if (M > 0 && quarter == 4 && W < 360 && G > 0 && B > 35) word_ = "PT"_word;
    if (B > 35 && std::abs(M) > 14 && W > 240) word_ = "PT"_word;
  }
  [[gnu::always_inline]] void CloseButOutOfRange() {
    word_.clear();
    if (G >= Roll(3) + 3) word_ = "PT"_word;
    {
      const int spot = Roll(4);
      const int yards = Roll(3);
      if (B >= spot + 34 && G >= yards) word_ = "PT"_word;
    }
    if (const int yards = Roll(5); B > 29 && G >= yards + 3) word_ = "PT"_word;
    {
      const int season = Roll(8);
      const int yards = Roll(2);
      if (Y <= season + 1925 && G > yards + 1 && B > 30) word_ = "PT"_word;
    }
    {
      const int season = Roll(8);
      const int yards = Roll(3);
      if (Y <= season + 1925 && G > yards + 1 && B > 35) word_ = "PT"_word;
    }
  }

  // C1-C20.
  void MidfieldPuntEarly(double yards, double spot) {
    if (down == 4 && word_.empty() && quarter < 4 && clock > 10 && G >= RollOf(yards, 3) && B >= RollOf(spot, 5) + 40)
      word_ = "PT"_word;
  }
  void TrailingLateNoPunt(int seconds, int spot, double season) {
    if (S >= seconds || M >= -3 || B >= spot || Y <= RollOf(season, 20) + 1925) return;
    if (M < -(T + 10)) {
      word_.clear();
    } else if (Roll(3) >= G) {
      word_.clear();
    }
  }
  void NearGoalNoPunt(double spot) {
    if (word_.Is("PT") && B < RollOf(spot, 5) + 30) word_.clear();
  }
  void PlainFourthDownKick() {
    if (D > R || !word_.empty() || down != 4 || G <= 1 || B <= 1 || H <= 90 || S <= 240) return;
    if (M >= -10) word_ = "FG"_word;
    if (quarter <= 3) word_ = "FG"_word;
  }
  void TyingOrWinningKickLate(double seconds) {
    if (M < -3 || M > 0 || D >= R + K + 1 || S >= RollOf(seconds, 7) + 28) return;
    if (timeoutsLeft <= 0 && C > 0.25) word_ = "FG"_word;
    if (S < 25 && timeoutsLeft <= 0) word_ = "FG"_word;
    if (S < 15) word_ = "FG"_word;
  }
  void OvertimePuntRethink() {
    if (rules_.LeagueLevel == kProfessionalLeague && quarter > 4 && word_.Is("PT") && !tied) {
      word_.clear();
      if (C > 0.1 + 0.2 * Real()) word_ = "FG"_word;
    }
    if (rules_.IsCollege() && quarter > 4 && word_.Is("PT")) word_.clear();
    if (!tied && quarter > 4 && word_.Is("PT")) word_.clear();
  }

  Game& game_;
  GameEnvironment& env_;
  const LeagueRulesRecord& rules_;
  CallWord& word_;

  int A = 2, K = 0, M = 0, S = 0, H = 0, B = 0, G = 0, Y = 0, T = 0, W = 0, D = 0, R = 0;
  double C = 0;
  int quarter = 1, clock = 0, down = 1, timeoutsLeft = 0;
  bool tied = false;
};

// Rules 1-11 and the range they settle, which the later steps read as the
// call's: the in-range rules (F1-F9, G1-G15) or the out-of-range rules after
// them; R is redrawn late in the game and raised to 35 here. Out of line:
// fourth down is one snap in several, and its rules would crowd the
// decision's common path.
[[gnu::noinline]] inline void FourthDownRules(KickRules& rules, OffenseCallValues& call) {
  rules.GoForItRules();
  rules.SettleFourthDownRange();
  call.KickingRange = rules.KickingRange();
  if (rules.InRange()) {
    rules.InRangeRules();
  } else {
    rules.OutOfRangeRules();
  }
}

[[gnu::always_inline]] inline void DecideFourthDown(KickRules& rules, OffenseCallValues& call) {
  if (rules.FourthDown()) FourthDownRules(rules, call);
}

}  // namespace fb::kick_steps
