#pragma once
// The computer offence's steps before the play, in the order
// ComputerCallOffense runs them, with the helpers they call: the kicking
// figures, the clock decisions (timeout, tempo, no play, spike, kneel) and
// the defence's tendencies. Each step that may end the call returns true when
// it made the call.
//
// Each step is compiled into the call: each runs once a snap, and out of line
// each paid a call, a return and the saves and restores of the registers it
// uses, and began on cache lines of its own. They are kept here, out of the
// call's own file, so that a test can run one step alone. Only the call and
// its tests include this.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "coach/SnapSituation.h"
#include "engine/CallWord.h"
#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/GamePhases.h"
#include "engine/GameState.h"
#include "engine/PlayBox.h"
#include "engine/calls/CallValues.h"
#include "store/FormationLineups.h"
#include "store/LeagueRules.h"
#include "store/PositionWord.h"
#include "store/RandomDraw.h"

namespace fb::offense_steps {

using namespace std::string_view_literals;

constexpr int kNormalTempo = 0;
constexpr int kHurryUpTempo = 1;
constexpr int kSlowTempo = 2;
// The seconds left in a half or the game outside the period that counts:
// while the clock and tempo are decided, and afterwards.
constexpr int kOutsidePeriodBeforeTempo = 999;
constexpr int kOutsidePeriodAfterTempo = 900;
// Beyond this many points a call or blitz tally of the record no longer
// tells anything new, and the sums stay well inside the counters.
constexpr int kOffenseCallTallyCap = 5000;
constexpr std::string_view kCollegeLevelCode = "C";

inline int MarginOf(const Game& game) {
  const GameSituation& s = game.situation;
  return s.Score[s.OffenseSide] - s.Score[s.DefenseSide];
}

// The whole seconds of a clock figure less a runoff, rounded down: the
// generator's floor, inline, where std::floor takes a dozen instructions on
// the baseline instruction set. The clock's figures lie far inside the range
// it is exact for.
inline int WholeSeconds(double seconds) { return random_detail::FloorPlusOne(seconds) - 1; }

// The seconds the offence can count on before the snap: a running clock
// takes at least the tempo's runoff, rounded up as the clock draws it.
inline int RemainingTimeAt(const Game& game, int tempo) {
  const GameSituation& s = game.situation;
  if (s.ClockStopped) return s.ClockSeconds;
  const double low = game.clock.RunoffLowBound.at(static_cast<std::size_t>(std::clamp(tempo, 0, kSlowTempo)));
  return WholeSeconds(s.ClockSeconds - low);
}

inline int OffenseTimeouts(const Game& game) { return game.situation.TimeoutsLeft[game.situation.OffenseSide]; }
inline int DefenseTimeouts(const Game& game) { return game.situation.TimeoutsLeft[game.situation.DefenseSide]; }

// The timeout table by the seconds left in the half; the last rule that
// holds decides.
[[gnu::always_inline]] inline void TimeoutByHalfTime(const GameSituation& s, int h, int timeouts, bool& wanted) {
  const bool second = s.Quarter == 2;
  if (h >= 60 && h <= 119) {
    if (timeouts > 0 && s.Down < 4 && s.YardsToGo < 11) wanted = true;
    if (s.Down == 4) wanted = false;
    if (second && s.BallSpot < 35) wanted = false;
  } else if (h >= 0 && h <= 59) {
    wanted = true;
    if (s.Down == 4 && h > 35) wanted = false;
    if (second && s.BallSpot > 50 && s.Down * s.YardsToGo > 25) wanted = false;
  } else if (h >= 120 && h <= 150) {
    if (timeouts > 2 && s.Down * s.YardsToGo < 26) wanted = true;
    if (s.Down == 4) wanted = false;
    if (second && s.BallSpot < 35) wanted = false;
  }
}

// The kneel-down rules of a leading offence in the fourth quarter.
inline bool KneelToEndGame(const Game& game, int margin, int k, int p, int s) {
  const GameSituation& st = game.situation;
  const int down = st.Down;
  const int own = OffenseTimeouts(game);
  const int theirs = DefenseTimeouts(game);
  const int clock = st.ClockSeconds;
  bool kneel = false;
  if ((margin > 8 && clock < 120) || margin > 16) {
    if ((k < p && down <= 4) || (k >= p && k < 2 * p && down <= 3) || (k >= 2 * p && k < 3 * p && down <= 2))
      kneel = true;
  }
  if ((k < p && own < 4 - down) || (k >= p && k < 2 * p && own + 1 < 4 - down) ||
      (k >= 2 * p && k < 3 * p && own + 2 < 4 - down))
    kneel = true;
  if (down == 2 && k <= p + 10 && margin > 8 && theirs < 2) kneel = true;
  if (down == 2 && margin > 8 && clock < 45 && theirs < 3) kneel = true;
  if (down == 2 && margin > 16 && clock < 45 && theirs < 4) kneel = true;
  if (theirs == 0 && k <= -5) kneel = true;
  if (theirs == 0 && down < 4 && s < p) kneel = true;
  return kneel;
}

// Whether the call can read the field-goal chance or the kicking range: on
// fourth down, in overtime, and where the half's or the game's last seconds
// bring in the kicks that read them (the half-end kick and the last-second
// rules at under 30 seconds of the half, the tying or winning kick at under
// 35 of the game). The seconds are those left after the tempo's runoff,
// which is chosen later: the least of any tempo stands in for them.
[[gnu::always_inline]] inline bool KickChanceRead(const Game& game) {
  const GameSituation& s = game.situation;
  if (s.Down == 4 || (s.Quarter != 1 && s.Quarter != 2 && s.Quarter != 3 && s.Quarter != 4)) return true;
  if (s.Quarter == 1 || s.Quarter == 3) return false;
  const auto& low = game.clock.RunoffLowBound;
  const double most = std::max({low[0], low[1], low[2]});
  const int least = std::min(s.ClockSeconds, WholeSeconds(s.ClockSeconds - most));
  return least < (s.Quarter == 2 ? 30 : 35);
}

// The tallies of `pairs` capped in place, and the sums of the first
// `firstPairs` pairs and of the rest. The counts are gathered into one row,
// capped and summed there as a whole and put back: tally by tally, each
// count was a load, two tests and a store of its own.
template <std::size_t N>
[[gnu::always_inline]] inline std::array<int, 2> CapTallies(const std::array<std::array<std::int16_t, 2>*, N>& pairs,
                                                            std::size_t firstPairs) {
  std::array<std::int16_t, 2 * N> row;
  for (std::size_t k = 0; k < N; ++k) std::memcpy(&row[2 * k], pairs[k]->data(), sizeof(*pairs[k]));
  for (std::int16_t& count : row) count = std::clamp<std::int16_t>(count, 0, kOffenseCallTallyCap);
  // The whole row's sum and the first part's, each a plain run the
  // compiler sums a register of counts at a time: a sum that chose its
  // part count by count took the counts out one by one.
  int all = 0;
  for (const std::int16_t count : row) all += count;
  int first = 0;
  for (std::size_t k = 0; k < 2 * firstPairs; ++k) first += row[k];
  for (std::size_t k = 0; k < N; ++k) std::memcpy(pairs[k]->data(), &row[2 * k], sizeof(*pairs[k]));
  return {first, all - first};
}

// The situation, W, D, C and R. The kick chance is the preview's, so the
// figures draw only the range's two rolls from the game.
[[gnu::always_inline]] inline void SetOffenseKickingFigures(Game& game, GameEnvironment& env,
                                                            OffenseCallValues& call) {
  JudgeSnapSituation(game, env.rules);
  const GameSituation& s = game.situation;
  SnapSituation& situation = game.flow.CoachSituation;

  call.RemainingTime = RemainingTimeAt(game, kHurryUpTempo);
  situation.ScoreMargin = MarginOf(game);
  situation.SecondsLeftInHalf = s.Quarter == 2 ? call.RemainingTime : kOutsidePeriodBeforeTempo;
  situation.SecondsLeftInGame = s.Quarter == 4 ? call.RemainingTime : kOutsidePeriodBeforeTempo;

  const PlaySide& offense = game.Offense();
  const bool postsOnGoalLine = position_word::TrimStoredBlanks(std::string_view(env.rules.GoalPostPosition)) == "GOALLINE"sv;
  call.FieldGoalDistance = FieldGoalDistanceFrom(offense, s.BallSpot, postsOnGoalLine);
  game.flow.FieldGoalDistance = call.FieldGoalDistance;

  // The range starts from the kicker's longest kick, as the preview's
  // question reads it: none for a side with no kicker.
  const int kicker = offense.roles.kicker;
  const bool kickerListed = kicker >= 1 && kicker <= kMaxPlayerSlot;
  const PlayerStatLine* line = kickerListed ? &PlayerStats(offense, StatsKindCode::RealSeason, kicker) : nullptr;
  const int longest = line != nullptr ? line->longestFieldGoal : 0;
  // The preview takes no draw, so a snap whose call never reads the chance
  // or the range built on it is spared it; the chance then stays 0. Its
  // question (with the defence's choice as text) is built for it alone.
  if (KickChanceRead(game)) {
    FieldGoalQuestion question = KickerFieldGoalQuestion(offense);
    question.distance = call.FieldGoalDistance;
    GameFlow flow(game, env);
    call.KickChance = env.phases.PreviewFieldGoalChance(flow, question);
  }

  // Both draws are taken whatever the kicker: copied from the batch at once.
  double spread[2];
  env.draws.Reals(spread, 2);
  const int plus = random_detail::RollOf(spread[0], 3);
  const int minus = random_detail::RollOf(spread[1], 3);
  int range = longest + plus - minus + 1;
  range = std::max(range, 20);
  // Only a chance to kick asks whether the kicker has made any.
  if (call.KickChance > 0 && line != nullptr && line->fieldGoalsMade >= 1) range = std::max(range, 35);
  if (call.KickChance == 0) range = 11;
  call.KickingRange = range;
}

// "TIME-OFFENSE" before the snap; `ClockStopWanted` of both sides is cleared
// first, so a wish of the last snap never carries over.
[[gnu::always_inline]] inline bool CallTimeoutBeforeSnap(Game& game, GameEnvironment& env, OffenseCallValues& call) {
  game.defense.ClockStopWanted = {};
  const GameSituation& s = game.situation;
  const int timeouts = OffenseTimeouts(game);
  if (game.offense.ComputerCallRequested == 1 || s.ClockStopped || timeouts <= 0) return false;

  const SnapSituation& situation = game.flow.CoachSituation;
  const int h = situation.SecondsLeftInHalf;
  const int margin = situation.ScoreMargin;
  // Only the half's last 150 seconds or a trailing or level team's last two
  // minutes of the game can want the timeout: the rules between only take
  // the wish away.
  if ((h < 0 || h > 150) && !(margin < 1 && situation.SecondsLeftInGame < 120)) return false;
  const int t = env.rules.TwoPointConversions;
  const bool second = s.Quarter == 2;
  bool wanted = false;
  TimeoutByHalfTime(s, h, timeouts, wanted);

  if (second && s.BallSpot > 85) wanted = false;
  if (second && s.Down == 4 && s.BallSpot > 50) wanted = false;
  if (s.Quarter > 3 && margin > 0) wanted = false;
  if (s.Quarter == 4 && margin < 2 * t - 15) wanted = false;
  if (s.Quarter == 4 && std::abs(margin) > 21) wanted = false;
  if (second && h < 120) {
    if (s.Down == 4 && s.YardsToGo > 1 && s.BallSpot > 40) wanted = false;
    if (s.Down == 4 && s.BallSpot > 50) wanted = false;
    if (h < 60 && s.BallSpot > 70) wanted = false;
    if (h < 90 && s.Down > 2 && s.YardsToGo > 7 && s.BallSpot > 65) wanted = false;
  }
  // A trailing or level team late in the game stops the clock whatever the
  // margin rules above said.
  if (margin < 1 && situation.SecondsLeftInGame < 120 && timeouts > 0) wanted = true;
  if (timeouts <= 0) wanted = false;
  if (second && s.Down == 4 && s.BallSpot > 55 && call.KickChance < 0.3) wanted = false;

  if (!wanted) return false;
  game.defense.ClockStopWanted[s.OffenseSide] = true;
  // The timeout is called at once: no seconds run off before it.
  game.marks.TimeoutRunoffChoice = 0;
  game.offense.OffensivePlayCall = "TIME-OFFENSE"_word;
  return true;
}

[[gnu::always_inline]] inline void ChooseTempo(Game& game, GameEnvironment& env, OffenseCallValues&) {
  // A tempo the user set stays when he asked the computer for the call.
  if (game.offense.ComputerCallRequested == 1) return;
  GameSituation& s = game.situation;
  SnapSituation& situation = game.flow.CoachSituation;
  situation.ScoreMargin = MarginOf(game);
  const int m = situation.ScoreMargin;
  const int sGame = situation.SecondsLeftInGame;
  const int h = situation.SecondsLeftInHalf;
  const int t = env.rules.TwoPointConversions;
  const int clock = s.ClockSeconds;

  int tempo = kNormalTempo;
  const bool college = game.Offense().team.levelCode == kCollegeLevelCode;
  // The four draws are taken whatever the rules find: copied from the batch
  // at once and read in their order.
  double r[4];
  env.draws.Reals(r, 4);
  const int hurryRoll = random_detail::RollOf(r[0], 7);
  if (college && game.prepared.CollegeHurryLevel[s.OffenseSide] >= hurryRoll + 3) tempo = kHurryUpTempo;

  const int secondQuarterRoll = random_detail::RollOf(r[1], 7);
  if (s.Quarter == 2 && m > secondQuarterRoll + 21) tempo = kSlowTempo;

  const int thirdQuarterRoll = random_detail::RollOf(r[2], 3);
  if (s.Quarter == 3 && clock < 360) {
    if (m >= 17) {
      tempo = kSlowTempo;
    } else if (m > thirdQuarterRoll + 14) {
      tempo = kSlowTempo;
    } else if (m < -21) {
      tempo = kHurryUpTempo;
    }
  }

  if (s.Quarter == 4) {
    if (clock < 300) {
      if (m > 0) tempo = kSlowTempo;
      if (m < 0) tempo = kHurryUpTempo;
    } else if (clock < 600) {
      if (m >= 8) tempo = kSlowTempo;
      if (m < -7) tempo = kHurryUpTempo;
    }
  }

  if (s.Quarter > 3 && m >= 2 * t + 14 && tempo != kSlowTempo) tempo = kSlowTempo;
  if (m < -21 && s.Quarter > 2) tempo = kNormalTempo;

  const int evenRoll = random_detail::RollOf(r[3], 2);
  if (m > 0) {
    if (sGame < 500 && evenRoll == 1) tempo = kSlowTempo;
    if (sGame < 180) tempo = kSlowTempo;
  } else if (h < 180) {
    tempo = kHurryUpTempo;
  }

  if (s.DrivePlays == 0) tempo = kNormalTempo;
  if (s.ClockStopped) tempo = kNormalTempo;
  s.Tempo = tempo;
}

// The per-snap resets, W again with the chosen tempo, and "NO-PLAY".
[[gnu::always_inline]] inline bool ResetSnapAndLetClockRun(Game& game, GameEnvironment& env, OffenseCallValues& call) {
  OffensiveCall& offense = game.offense;
  game.result.PlayKind = kPlayKindNone;
  offense.ComboPassCall = 0;
  offense.RoutePlusOption = 0;
  offense.RbWideFlags = {};
  offense.RbWidePlayers = {};
  offense.RbWideSlots = {};
  offense.TeWideFlags = {};
  offense.TeWidePlayers = {};

  const GameSituation& s = game.situation;
  SnapSituation& situation = game.flow.CoachSituation;
  call.RemainingTime = RemainingTimeAt(game, s.Tempo);
  const int w = call.RemainingTime;
  situation.ScoreMargin = MarginOf(game);
  situation.SecondsLeftInGame = s.Quarter > 3 ? w : kOutsidePeriodAfterTempo;
  situation.SecondsLeftInHalf = s.Quarter == 2 ? w : kOutsidePeriodAfterTempo;

  if (s.ClockStopped) return false;
  bool letRun = false;
  if ((s.Quarter == 1 || s.Quarter == 3) && w <= 0) letRun = true;
  if (s.Quarter == 2 && w <= 0 && s.BallSpot > 69) letRun = true;
  if (s.Quarter == 2 && w <= 0 && s.BallSpot > 59 && s.YardsToGo > 9) letRun = true;
  // A pro league lets the clock run down to the two-minute mark.
  if (s.Quarter == 2 && !env.rules.IsCollege() && env.rules.HighSchoolRules == 0 && w <= 120 && s.ClockSeconds > 120)
    letRun = true;
  if (!letRun) return false;
  offense.OffensivePlayCall = "NO-PLAY"_word;
  return true;
}

[[gnu::always_inline]] inline bool CallSpike(Game& game, GameEnvironment& env, OffenseCallValues& call) {
  GameSituation& s = game.situation;
  const int w = call.RemainingTime;
  if (game.offense.ComputerCallRequested != 0 || s.ClockStopped || w <= 15 || w >= 60 || s.Down >= 4) return false;
  const int margin = game.flow.CoachSituation.ScoreMargin;
  // Even with no timeout or one left, never with more.
  bool wanted = env.draws.Roll(2) == OffenseTimeouts(game) + 1;
  if (s.Quarter == 1 || s.Quarter == 3) wanted = false;
  if (s.Quarter == 2 && s.BallSpot > 70) wanted = false;
  if (s.Quarter > 3 && margin >= 0) wanted = false;
  if (s.Down > 2) wanted = false;
  if (env.rules.AllowQBSpikes == 0) wanted = false;
  if (s.Quarter == 4 && std::abs(margin) > 14) wanted = false;
  if (!wanted) return false;
  game.offense.OffensivePlayCall = "SPIKE"_word;
  s.Tempo = kHurryUpTempo;
  game.result.PlayKind = kPlayKindPass;
  return true;
}

[[gnu::always_inline]] inline bool CallKneel(Game& game, GameEnvironment& env, OffenseCallValues& call) {
  GameSituation& s = game.situation;
  if (game.clock.PlayClockSeconds == 0) game.clock.PlayClockSeconds = 40;
  const int p = game.clock.PlayClockSeconds;
  const SnapSituation& situation = game.flow.CoachSituation;
  const int margin = situation.ScoreMargin;
  const bool kneelsAllowed = env.rules.AllowQBKneels != 0;

  bool kneel = false;
  if (kneelsAllowed && game.flow.ConversionKind != "TRYTWO"sv && margin > 0 && (s.Quarter == 2 || s.Quarter == 4) &&
      s.BallSpot < 99 && s.ClockSeconds <= 90 - 10 * DefenseTimeouts(game)) {
    if (s.Down == 4 && margin > 8 && situation.SecondsLeftInGame <= 2) kneel = true;
    if (s.Quarter == 4) {
      const double slowLow = s.ClockStopped ? 0 : game.clock.RunoffLowBound.at(kSlowTempo);
      const int k = WholeSeconds(s.ClockSeconds - slowLow) + 3;
      if (KneelToEndGame(game, margin, k, p, situation.SecondsLeftInGame)) kneel = true;
    }
  }
  // Running out the half from deep in the other side's half needs no lead.
  if (kneelsAllowed && s.Quarter == 2 && call.RemainingTime < 20 && s.BallSpot > 70 && s.BallSpot < 95 && s.Down < 4 &&
      DefenseTimeouts(game) == 0)
    kneel = true;
  if (!kneel) return false;

  OffensiveCall& offense = game.offense;
  const int formation = std::clamp(offense.OffenseFormation, 1, kOffenseFormationCount);
  offense.BallCarrier = game.Offense().offenseLineups[formation][kQuarterbackSlot];
  s.Tempo = kSlowTempo;
  offense.HeadOutOfBoundsOption = false;
  offense.StayInOption = 0;
  offense.ShotgunOption = false;
  offense.PistolOption = 0;
  offense.MotionOption = false;
  offense.OffensivePlayCall = "QBKNEEL"_word;
  return true;
}

// The defence's call and blitz tallies, capped in its record, and the blitz
// rate the pass and run calls read.
[[gnu::always_inline]] inline void ReadDefenseTendencies(Game& game, GameEnvironment&, OffenseCallValues& call) {
  TeamMiscRecord& misc = game.Defense().misc;
  // The five call tallies, then the three blitz tallies.
  const std::array<int, 2> sums =
      CapTallies<8>({&misc.pair479, &misc.pair483, &misc.pair487, &misc.pair491, &misc.pair495, &misc.pair503,
                     &misc.pair507, &misc.pair511},
                    5);
  const int calls = sums[0];
  const int blitzes = sums[1];
  call.DefenseCallCount = 4 + calls;
  call.DefenseBlitzRate = static_cast<double>(blitzes) / call.DefenseCallCount;
}

}  // namespace fb::offense_steps
