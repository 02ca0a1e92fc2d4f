/*
 * Picks an offense's formation, alignment and split-wide men for one play by mixing the team's
 * plan tables, the game situation and random draws. SetStrongSideAndDirection goes first and saves
 * the last formation. LineUpOffense then runs three steps, each reading what the one before left
 * in `game.offense`: the formation decides the back and receiver counts, and the alignment decides
 * whether anyone may split wide. Within a step later assignments override earlier ones, so the
 * order of the tests is their order of priority. Changes of look raise `NewSeries`, which nothing
 * here clears.
 */
#include "engine/calls/OffenseFormation.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/CallWord.h"
#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/GamePhases.h"
#include "engine/PlayBox.h"
#include "store/FormationLineups.h"
#include "store/GamePlanRecord.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

// Zero is also the starting value in ChooseOffenseAlignment and the only alignment that lets
// MarkSplitWideReceivers go on.
constexpr int kAlignmentSplitBacks = 0;
constexpr int kAlignmentTripsLeft = 2;
constexpr int kAlignmentTripsRight = 3;
constexpr int kAlignmentSingleWing = 7;
constexpr int kAlignmentWishbone = 8;
constexpr int kBlowoutFormation = 13;
// A search that cannot reach an allowed formation gives up here.
constexpr int kFormationSearchPasses = 50;

// Inline at every site: a call costs as much as the draw, and a constant range folds.
[[gnu::always_inline]] inline int Roll(GameEnvironment& env, int n) {
  // The bound is narrowed to 16 bits, so `n` has to fit; the largest passed here is 100.
  return env.draws.Roll(static_cast<std::int16_t>(n));
}
[[gnu::always_inline]] inline bool EvenDraw(GameEnvironment& env) { return Roll(env, 2) == 1; }

std::size_t DownBandAt(const SnapSituation& s) {
  return static_cast<std::size_t>(
      DownBandIndex(std::clamp<int>(s.DownBand, 1, kDownBandCount), std::clamp<int>(s.ToGoBand, 1, kToGoBandCount)));
}

// The table holds one block of 28 entries per choice, and choices count from 1. With a band index
// of 10, choice 3 reads entry 10 + 2 * 28 = 66.
std::size_t ChoiceAt(const SnapSituation& s, int choice) {
  return DownBandAt(s) + static_cast<std::size_t>((choice - 1) * 28);
}

std::size_t TimeScoreAt(const SnapSituation& s) {
  return static_cast<std::size_t>(TimeScoreIndex(std::clamp<int>(s.TimeBand, 0, kTimeBandCount - 1),
                                                 std::clamp<int>(s.ScoreBand, 0, kScoreBandCount - 1)));
}

// The range test comes first because plan tables and special formations can hand in 0 or a number
// past the table; those count as forbidden.
bool FormationAllowed(const LeagueRulesRecord& rules, int formation) {
  if (formation < 1 || formation > kOffenseFormationCount) return false;
  return rules.OffensivePlatoonsAllowed[static_cast<std::size_t>(formation)] != 0;
}

// The roster slot standing at `slot` of `formation`'s lineup, 0 for none.
int PlayerAt(const PlaySide& side, int formation, int slot) {
  if (formation < 1 || formation > kOffenseFormationCount) return 0;
  // Only the formation and the stored player number are checked here, so the caller must pass a
  // valid lineup slot.
  const int p = side.offenseLineups[formation][slot];
  return p >= 1 && p <= kMaxPlayerSlot ? p : 0;
}

// An empty slot yields a shared default line, so callers can read statistics without testing for a
// missing man. The reference otherwise points into the side's own players.
const PlayerStatLine& RealLine(const PlaySide& side, int p) {
  static const PlayerStatLine kNobody{};
  return p >= 1 && p <= kMaxPlayerSlot ? side.players[p].realSeason : kNobody;
}

int SplitWideLevel(const PlaySide& side, int p) {
  return p >= 1 && p <= kMaxPlayerSlot ? side.players[p].profile.otherUsageSetting : 0;
}

int ReceptionsAt(const PlaySide& side, int formation, int slot) {
  return RealLine(side, PlayerAt(side, formation, slot)).receptions;
}

int PassAttemptsAt(const PlaySide& side, int formation, int slot) {
  return RealLine(side, PlayerAt(side, formation, slot)).passAttempts;
}

std::size_t Column(int effectiveFormation) {
  return static_cast<std::size_t>(std::clamp(effectiveFormation, 0, kOffenseFormationColumns));
}

// The flex rotation: every drive opens with the other flex formation than
// the last one opened with, and keeps it.
int RotateFlex(const Game& game, const TeamGamePlan& plan, int formation) {
  if ((formation != 1 && formation != 2) || plan.RotateFlexOffenses == 0) return formation;
  // On a drive's first play a recorded 1 gives 2, and anything else gives 1. Once the drive has
  // plays, a recorded opener is returned as it stands, so the result can be a formation other than
  // 1 or 2.
  const int opened = game.drive.DriveStartOffenseFormation[game.situation.OffenseSide];
  formation = opened == 1 ? 2 : 1;
  if (game.situation.DrivePlays > 0 && formation < 3 && opened > 0) formation = opened;
  return formation;
}

// Formations that need receivers the team does not have give way to ones
// with fewer.
int ReceiverFallbacks(const PlaySide& side, int formation) {
  // The tests run in sequence so one fallback can lead to the next: 5 can drop to 4 and then to 1,
  // and 8 to 6 and then to 4. A 4 reached from 6 or 7 stays, since the test for 4 is already past.
  // An empty slot counts by the default line's receptions.
  if (formation == 5 && ReceptionsAt(side, 5, 5) < 5) formation = 4;
  if (formation == 4 && ReceptionsAt(side, 4, 4) < 5) formation = 1;
  if (formation == 8 && ReceptionsAt(side, 8, 5) <= 3) formation = 6;
  if ((formation == 6 || formation == 7) && ReceptionsAt(side, formation, 5) <= 3) formation = 4;
  return formation;
}

// Steps a forbidden formation towards one the league allows. A formation
// outside the tables has no step of its own and takes formation 1, where
// the search would end anyway. The step depends on the formation alone, so
// a search back at a formation already refused would only go round until it
// gives up: it gives up at once.
int AllowedFormation(const LeagueRulesRecord& rules, const TeamGamePlan& plan, int formation) {
  // Each formation number is one bit of the 32-bit `refused` mask.
  static_assert(kOffenseFormationCount < 32);
  std::uint32_t refused = 0;
  for (int pass = 1; !FormationAllowed(rules, formation); ++pass) {
    if (pass > kFormationSearchPasses) return 1;
    if (formation >= 0 && formation < 32) {
      const std::uint32_t bit = 1U << formation;
      if ((refused & bit) != 0) return 1;
      refused |= bit;
    }
    // A forbidden 7 walks 6, 5, 4 and then takes the plan's base formation; 12 walks down to 9 and
    // does the same. If the base is itself 4, its bit is already set and the search ends at 1.
    // Formations 1, 2, 3 and 13 match no step, so the next pass finds them refused and also ends
    // at 1.
    if (formation == 4 || formation == 9) {
      formation = plan.BaseOffenseFormation;
    } else if ((formation >= 5 && formation <= 8) || (formation >= 10 && formation <= 12)) {
      --formation;
    } else if (formation < 1 || formation > kOffenseFormationCount) {
      formation = 1;
    }
  }
  return formation;
}

}  // namespace

void SetStrongSideAndDirection(Game& game, GameEnvironment& env, OffenseCallValues& /*call*/) {
  const GameSituation& s = game.situation;
  SnapSituation& judged = game.flow.CoachSituation;
  const PlaySide& offense = game.Offense();
  const int margin = s.Score[s.OffenseSide] - s.Score[s.DefenseSide];

  judged.LineupRecheck = false;
  if (s.Quarter > 2 && std::abs(margin) < 9) judged.LineupRecheck = true;
  if (s.Quarter == 4 && margin <= -14) judged.LineupRecheck = true;
  // This reset sits between the tests on purpose of order: the two tests after it can still raise
  // `LineupRecheck`, and the second sees `BlowoutMode` already cleared.
  if (game.modes.GameOverHandled) {
    judged.BlowoutMode = false;
    judged.LineupRecheck = false;
  }
  if (s.Quarter < 4 && s.DrivePlays == 0) judged.LineupRecheck = true;
  if (s.ClockSeconds == 900 && !judged.BlowoutMode) judged.LineupRecheck = true;

  OffensiveCall& call = game.offense;
  // The sides as call words: set by number, with no text built or looked up.
  const bool left = EvenDraw(env);
  const CallWordLiteral strong = left ? "L"_word : "R"_word;
  // Compared before it is overwritten, since `StrongSide` still holds the side from the previous
  // call, including any change a trips alignment made to it.
  if (!call.StrongSide.Is(strong)) game.situation.NewSeries = true;
  call.StrongSide = strong;
  call.PlayDirection = strong;
  // The level works as a chance in 100: at 30, draws up to 30 send the run away from the strong
  // side.
  if (offense.plan.RunWeakLevel[DownBandAt(judged)] >= Roll(env, 100)) {
    call.PlayDirection = left ? "R"_word : "L"_word;
  }

  // Must be saved before ChooseOffenseFormation overwrites `OffenseFormation`; that function
  // reuses the saved value when `Tempo` is 1.
  game.platoons.PreviousOffenseFormation = call.OffenseFormation;
}

void ChooseOffenseFormation(Game& game, GameEnvironment& env, OffenseCallValues& call) {
  const GameSituation& s = game.situation;
  const SnapSituation& judged = game.flow.CoachSituation;
  PlaySide& offense = game.Offense();
  const TeamGamePlan& plan = offense.plan;

  // One draw picks among five plan choices for this down and distance band. The result is checked
  // against the rules before the overrides, and whatever wins is checked again after them.
  int formation = plan.OffenseFormationChoice[ChoiceAt(judged, Roll(env, 5))];
  formation = RotateFlex(game, plan, formation);
  if (!FormationAllowed(env.rules, formation)) formation = 1;

  // The special-situation formation gives way in a goal-line push.
  const bool atTheGoal = s.BallSpot <= Roll(env, 3) && s.YardsToGo <= 1;
  const bool lateNearGoal = call.RemainingTime < 60 && s.BallSpot < 4 && s.Down < 3;
  if (!atTheGoal && !lateNearGoal) {
    const int special = plan.OffenseSpecialFormation[TimeScoreAt(judged)];
    if (special != 0) formation = special;
  }

  // Placed after the special formation so that one also gives way when the receivers are lacking.
  formation = ReceiverFallbacks(offense, formation);

  const int margin = judged.ScoreMargin;
  if (judged.BlowoutMode && margin > 0) formation = kBlowoutFormation;
  // A lead of more than 8 inside 40 seconds, or any lead inside 30 seconds against a defense
  // without timeouts before fourth down, takes formation 1. Blowout mode is tested afterwards and
  // outranks both.
  if (judged.SecondsLeftInGame < 40 && margin > 8) formation = 1;
  if (judged.SecondsLeftInGame < 30 && margin > 0 && s.TimeoutsLeft[s.DefenseSide] == 0 && s.Down < 4) formation = 1;
  if (judged.BlowoutMode) formation = kBlowoutFormation;

  formation = AllowedFormation(env.rules, plan, formation);
  // Comes after the rules search, so a repeated formation is taken as it was last called and not
  // searched again.
  if (s.Tempo == 1) formation = game.platoons.PreviousOffenseFormation;

  // Stored before the lineup call, which receives the game and the side but not the formation
  // number.
  game.offense.OffenseFormation = formation;
  GameFlow flow(game, env);
  env.phases.QuickLoadOffenseLineup(flow, s.OffenseSide);
  game.offense.EffectiveOffenseFormation = EffectiveOffenseFormationOf(offense, formation);
}

void ChooseOffenseAlignment(Game& game, GameEnvironment& env, OffenseCallValues& /*call*/) {
  GameSituation& s = game.situation;
  const SnapSituation& judged = game.flow.CoachSituation;
  const PlaySide& offense = game.Offense();
  const TeamGamePlan& plan = offense.plan;
  OffensiveCall& o = game.offense;
  const std::size_t column = Column(EffectiveOffenseFormationOf(offense, o.OffenseFormation));
  const int backs = kFormationTables.formationRBCount[column];
  const int receivers = kFormationTables.formationWRCount[column];

  int alignment = kAlignmentSplitBacks;
  if (backs == 3 && plan.AlwaysUseWishbone != 0) alignment = kAlignmentWishbone;
  if (backs == 2) {
    // The plan names one of two sets, 0 or 1, and the level swaps it for the other: with default 1
    // and level 3, a draw of 2 gives 0.
    alignment = plan.DefaultTwoBackSet != 0 ? 1 : 0;
    if (plan.OtherTwoBackSetLevel[DownBandAt(judged)] >= Roll(env, 12)) alignment = 1 - alignment;
  }
  {
    // A draw of 3 asks for at least 12 yards to go. Both draws are taken into named values first,
    // so they are spent even when the formation lacks three receivers.
    const bool longYardage = s.YardsToGo > Roll(env, 7) + 8;
    const bool now = Roll(env, 10) == 1;
    if (receivers == 3 && longYardage && now) {
      if (EvenDraw(env)) {
        alignment = kAlignmentTripsRight;
        // Trips puts the strong side opposite its own side, replacing the one set earlier;
        // `PlayDirection` is left alone.
        o.StrongSide = "L"_word;
      } else {
        alignment = kAlignmentTripsLeft;
        o.StrongSide = "R"_word;
      }
    }
  }
  // Seasons before 1940 get three separate chances at the single wing, each with its own draws,
  // and any one is enough. The second needs the man in slot 1 to out-throw the quarterback slot:
  // with 40 attempts against 25 and a bar of 3 + 4 = 7 it passes. The third drops that comparison.
  if (offense.team.seasonYear < 1940) {
    const int quarterback = PassAttemptsAt(offense, o.OffenseFormation, kQuarterbackSlot);
    const int tailback = PassAttemptsAt(offense, o.OffenseFormation, 1);
    {
      const bool chance = Roll(env, 3) == 1;
      const bool quarterbackRarelyThrows = quarterback < Roll(env, 100);
      if (chance && quarterbackRarelyThrows && tailback > 0) alignment = kAlignmentSingleWing;
    }
    {
      const bool chance = Roll(env, 3) == 1;
      const int bar = Roll(env, 5) + Roll(env, 5);
      if (chance && bar < tailback && quarterback < tailback) alignment = kAlignmentSingleWing;
    }
    {
      const bool chance = Roll(env, 3) == 1;
      const int bar = Roll(env, 5) + Roll(env, 5);
      if (chance && bar < tailback) alignment = kAlignmentSingleWing;
    }
  }
  if (plan.AlwaysUseSingleWing != 0) alignment = kAlignmentSingleWing;

  o.OffenseAlignment = alignment;
  if (alignment != kAlignmentSplitBacks) s.NewSeries = true;
}

void MarkSplitWideReceivers(Game& game, GameEnvironment& env, OffenseCallValues& /*call*/) {
  GameSituation& s = game.situation;
  const PlaySide& offense = game.Offense();
  OffensiveCall& o = game.offense;
  // Leaves before any draw is made, so other alignments spend none here.
  if (o.OffenseAlignment != kAlignmentSplitBacks) return;
  const std::size_t column = Column(EffectiveOffenseFormationOf(offense, o.OffenseFormation));
  const int backs = kFormationTables.formationRBCount[column];
  const int receivers = kFormationTables.formationWRCount[column];
  const int tightEnds = kFormationTables.formationTECount[column];

  // Down times distance must beat the draw plus 20: third and 8 gives 24 and passes on draws below
  // 4, while third and 10 gives 30 and passes on draws below 10.
  const bool longYardage = s.Down * s.YardsToGo > Roll(env, 10) + 20;
  const bool trailing = game.flow.CoachSituation.ScoreMargin < 0;
  const bool enoughBacks = backs >= Roll(env, 2);
  if (longYardage && trailing && enoughBacks) {
    for (int back = 1; back <= std::min(backs, 2); ++back) {
      const int p = PlayerAt(offense, o.OffenseFormation, back);
      const int level = SplitWideLevel(offense, p);
      // The squared level is tried twice, the second draw being made only if the first fails.
      // Level 3 gives 9, so draws up to 9 split the back.
      bool wide = level * level >= Roll(env, 30);
      if (!wide) wide = level * level >= Roll(env, 30);
      if (!wide) continue;
      o.RbWideFlags[static_cast<std::size_t>(back)] = 1;
      o.RbWidePlayers[static_cast<std::size_t>(back)] = p;
      o.RbWideSlots[static_cast<std::size_t>(back)] = back;
      s.NewSeries = true;
      // At most one back goes wide; the second is tried only when the first stays in.
      break;
    }
  }

  if (tightEnds == 0) return;
  int tightEnd = 0;
  // Tight ends fill the lineup after the backs and receivers: one back and two receivers leave
  // slots 4 and 5. The count rises before the draw, so the second man keeps index 2 even when the
  // first stays in. Unlike the backs, both may split.
  for (int slot = backs + receivers + 1; slot <= 5 && tightEnd < 2; ++slot) {
    ++tightEnd;
    const int p = PlayerAt(offense, o.OffenseFormation, slot);
    const int level = SplitWideLevel(offense, p);
    if (level * level < Roll(env, 12)) continue;
    o.TeWideFlags[static_cast<std::size_t>(tightEnd)] = 1;
    o.TeWidePlayers[static_cast<std::size_t>(tightEnd)] = p;
    s.NewSeries = true;
  }
}

// The three compiled into one: each runs once a call, and a call of its own
// paid its call, return and register saves.
[[gnu::flatten]] void LineUpOffense(Game& game, GameEnvironment& env, OffenseCallValues& call) {
  ChooseOffenseFormation(game, env, call);
  ChooseOffenseAlignment(game, env, call);
  MarkSplitWideReceivers(game, env, call);
}

}  // namespace fb
