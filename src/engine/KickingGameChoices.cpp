/*
 * Makes the computer coach's choices in the kicking game and names the play box that follows. The
 * kicking side's functions store a call word in the game and return the other side's box; the
 * return and defence functions set their own answer and then run the play through `f.phases`. A
 * choice starts from a default that later rules overwrite, so the order of the tests is their
 * priority. The one-point try differs: it runs at once and leaves the next kickoff set up.
 */
#include "engine/KickingGameChoices.h"

#include <array>
#include <cstdlib>

#include "engine/Returners.h"
#include "store/RandomDraw.h"

// Every draw a rule names is taken whichever way the rule's other tests go,
// so that a game replays the same sequence of draws.

namespace fb {

namespace {

constexpr int kTwoMinuteWindow = 120;
constexpr int kLateFourthQuarter = 180;


int Score(const Game& g, int side) { return g.situation.Score[side]; }

// The cast narrows to 16 bits, so a range built from a plan option has to stay below 32768.
int Draw(int n) { return RollNumber(static_cast<std::int16_t>(n)); }

// Touchdowns per return of a returner with at least one return and one
// touchdown; below zero when the rule passes him over.
double TouchdownRate(int returns, int touchdowns) {
  // The negative result falls below every rate band of the callers, so such a returner changes no
  // call. Two touchdowns in 40 returns give 0.05, the middle band.
  if (returns < 1 || touchdowns < 1) return -1;
  return static_cast<double>(touchdowns) / returns;
}

const PlayerStatLine* RealSeason(const PlaySide& side, int slot) {
  // An unfilled role, slot 0, ends here as null; callers then skip the whole returner rule, its
  // draws included.
  if (slot < 1 || slot > kMaxPlayerSlot) return nullptr;
  return &PlayerStats(side, StatsKindCode::RealSeason, slot);
}

bool CollegeOrHighSchoolOvertime(const GameFlow& f) {
  return f.game.situation.Quarter > 4 && (f.rules.IsCollege() || f.rules.HighSchoolRules != 0);
}

// The sideline punt of a team that leads late: pin the other side deep.
bool LateLeadPinsDeep(const GameFlow& f) {
  const auto& s = f.game.situation;
  const int lead = Score(f.game, s.OffenseSide) - Score(f.game, s.DefenseSide);
  // Leads of 1 to 8 count: 7 ahead with 170 seconds left qualifies, 9 ahead does not.
  return s.Quarter == 4 && s.ClockSeconds < kLateFourthQuarter && lead > 0 && lead < 9;
}

}  // namespace

// Margins are the trying side's score less the other's and must match exactly: 2 behind goes for
// two, 3 behind does not.
bool GoesForTwoAtMargin(int margin) {
  constexpr std::array<int, 11> kMargins{1, 4, 5, 12, 14, 19, -2, -5, -12, -14, -19};
  for (int m : kMargins) {
    if (m == margin) return true;
  }
  return false;
}

PlayBoxCode ChooseComputerKickoff(GameFlow& f) {
  auto& g = f.game;
  const auto& s = g.situation;
  CallWord& call = g.offense.OffensivePlayCall;
  // On a kickoff the receivers already stand as the offence, so the kickers are the defence and a
  // negative margin means the kickers trail.
  const int kicking = s.DefenseSide;
  const int receiving = s.OffenseSide;
  const int margin = Score(g, kicking) - Score(g, receiving);
  const bool trailing = margin < 0;
  f.game.flow.ScoreMargin = margin;

  // Keep the ball away from a returner who breaks kicks for scores.
  call = "KICKDEEP"_word;
  const PlaySide& receivers = g.Side(receiving);
  if (const PlayerStatLine* r = RealSeason(receivers, receivers.roles.kickReturners[1])) {
    const double t = TouchdownRate(r->kickReturns, r->kickReturnTouchdowns);
    const bool endOfHalf = s.Quarter == 2 && s.ClockSeconds < 30;
    if (t >= 0.06) {
      if (Draw(10) <= 6) call = "KICKANGLE"_word;
      // Drawn into a variable first, because `&&` would skip the draw whenever an earlier test
      // failed.
      const bool late = Draw(2) == 1;
      if (trailing && s.Quarter > 3 && late) call = "KICKANGLE"_word;
    } else if (t >= 0.03) {
      if (Draw(10) <= 4) call = "KICKANGLE"_word;
      const bool coin = Draw(2) == 1;
      if (endOfHalf && coin) call = "KICKDEEP"_word;
    } else if (t >= 0) {
      if (Draw(10) <= 2) call = "KICKANGLE"_word;
      // For the weakest scoring rate the end of the half restores the deep kick without a coin;
      // the squib rule below still overrides it under 10 seconds.
      if (endOfHalf) call = "KICKDEEP"_word;
    }
  }

  if (s.Quarter == 2 && s.ClockSeconds < 10) call = "KICKSQUIB"_word;

  // The fourth quarter.
  const int a = g.Side(kicking).plan.OnsideKickOption;
  if (s.Quarter == 4) {
    if (margin < -7 - f.rules.TwoPointConversions && s.ClockSeconds < 30 * a + 180) {
      call = "KICKANGLE"_word;
      if (Draw(100) <= 16 * a) call = "KICKONSIDE"_word;
      if (s.ClockSeconds < 30) call = "KICKONSIDE"_word;
    }
    if (trailing) {
      // The wider windows go to the larger deficits, so a team that needs
      // two scores starts kicking onside earlier than one that needs one.
      int window = 0;
      if (margin >= -7) {
        // With the option at 2, trailing by 7 opens the window at 120 seconds plus a draw of 60,
        // by 10 at 240 plus a draw of 180, and by 15 at 360 plus a draw of 180.
        window = Draw(15 * a + 30) + 15 * a + 90;
      } else if (margin >= -14) {
        window = 30 * a + 180 + Draw(45 * a + 90);
      } else {
        window = 60 * a + 240 + Draw(45 * a + 90);
      }
      if (s.ClockSeconds < window) call = "KICKONSIDE"_word;
    } else if (margin >= 1) {
      // A leader squibs on a coin inside two minutes, and regardless of the coin in the closing
      // seconds. A tied score enters neither branch and keeps the call made so far.
      const bool coin = Draw(2) == 1;
      if (s.ClockSeconds < kTwoMinuteWindow && coin) call = "KICKSQUIB"_word;
      if (s.ClockSeconds < Draw(10) + 10) call = "KICKSQUIB"_word;
    }
  }

  // The surprise onside kick.
  const bool bold = a >= Draw(2) + 1;
  const bool lateEnough = s.Quarter >= Draw(3) + 1;
  const bool closeEnough = std::abs(margin) >= Draw(20);
  const bool whim = Draw(3) == 1;
  const bool chance = Draw(10) == 1;
  if (bold && trailing && lateEnough && (closeEnough || whim) && chance) call = "KICKONSIDE"_word;

  return PlayBoxCode::KickReturn;
}

PlayBoxCode ChooseComputerKickReturn(GameFlow& f) {
  auto& g = f.game;
  const auto& s = g.situation;
  const int margin = Score(g, s.DefenseSide) - Score(g, s.OffenseSide);
  const bool kickerTrails = margin < 0;
  const int gap = std::abs(margin);
  const int window = Draw(60) + 120;
  // The flag is only ever raised here, never cleared, so a value set earlier stays. Deficits of 1
  // to 19 count.
  if (s.Quarter == 4 && s.ClockSeconds < window && kickerTrails && gap < 20) g.kick.WatchOnside = true;
  const int longWindow = Draw(900);
  const int reach = Draw(15);
  const bool whim = Draw(3) == 1;
  // The second chance reaches further back in the quarter but needs a closer score: a kicker
  // trailing by 10 needs a reach of at least 10.
  if (s.Quarter == 4 && s.ClockSeconds < longWindow && kickerTrails && reach >= gap && whim) {
    g.kick.WatchOnside = true;
  }
  return f.phases.RunKickoffPlay(f);
}

PlayBoxCode ChooseComputerPuntFromOffense(GameFlow& f) {
  auto& g = f.game;
  const auto& s = g.situation;
  CallWord& call = g.offense.OffensivePlayCall;
  const int a = g.Side(s.OffenseSide).plan.SidelinePuntOption;
  call = "PUNTDEEP"_word;
  // `BallSpot` counts yards to the goal being attacked, so low values leave little room for a deep
  // punt. With the option at 1 the limit is 48 plus a draw of 2.
  if (s.BallSpot <= Draw(a + 1) + 2 * a + 46) call = "PUNTSIDELINE"_word;
  const bool often = Draw(100) <= 12 * a;
  const bool shortField = Draw(2 * a + 1) + 47 >= s.BallSpot;
  if (often && shortField) call = "PUNTSIDELINE"_word;

  const PlaySide& receivers = g.Side(s.DefenseSide);
  if (const PlayerStatLine* p = RealSeason(receivers, receivers.roles.returner)) {
    const double t = TouchdownRate(p->puntReturns, p->puntReturnTouchdowns);
    // Both draws are taken before the rate band is chosen, so each band uses up the same number.
    // At a rate of 0.06 with option 2, an aim of 6 or less and a room of 15 turn punts from inside
    // 65 to the sideline.
    if (t >= 0) {
      const int aim = Draw(10);
      const int room = Draw(20);
      if (t >= 0.06) {
        if (aim <= 3 * a && s.BallSpot < 80 - room) call = "PUNTSIDELINE"_word;
      } else if (t >= 0.03) {
        if (aim <= 2 * a && s.BallSpot < 75 - room) call = "PUNTSIDELINE"_word;
      } else if (aim <= a && s.BallSpot < 70 - room) {
        call = "PUNTSIDELINE"_word;
      }
    }
  }
  if (LateLeadPinsDeep(f)) call = "PUNTSIDELINE"_word;
  return PlayBoxCode::PuntReturn;
}

// Unlike the punt chosen from the offence's box, this one reads neither the plan's option nor the
// returner's record; its limit is 50 plus a draw of 5.
PlayBoxCode ChooseComputerPunt(GameFlow& f) {
  auto& g = f.game;
  const auto& s = g.situation;
  CallWord& call = g.offense.OffensivePlayCall;
  call = "PUNTDEEP"_word;
  if (Draw(5) + 50 >= s.BallSpot) call = "PUNTSIDELINE"_word;
  const bool whim = Draw(5) == 1;
  const bool shortField = Draw(5) + 50 >= s.BallSpot;
  if (whim && shortField) call = "PUNTSIDELINE"_word;
  if (LateLeadPinsDeep(f)) call = "PUNTSIDELINE"_word;
  return PlayBoxCode::PuntReturn;
}

PlayBoxCode ChooseComputerPuntReturn(GameFlow& f) {
  auto& g = f.game;
  const auto& s = g.situation;
  const int b = g.Side(s.DefenseSide).plan.BlockPuntsOption;
  g.kick.PuntReturnChoice = "RETURN";
  if (s.BallSpot < Draw(15) + 35) g.kick.PuntReturnChoice = "LETROLL";
  // A higher option widens the block zone and raises its odds: at 2 the ball must lie beyond 80
  // plus a draw of 5, and the roll of 100 must be 50 or less.
  const int reach = Draw(2 * b + 1) + 90 - 5 * b;
  const bool rush = Draw(100) <= 20 * b + 10;
  if (s.BallSpot > reach && rush) g.kick.PuntReturnChoice = "BLOCK";
  // Cleared on every punt so an earlier setting cannot carry over, and before the call below,
  // which runs the play.
  g.kick.WatchFakes = false;
  return f.phases.RunPuntPlay(f);
}

PlayBoxCode ChooseComputerFieldGoal(GameFlow& f) {
  f.game.offense.OffensivePlayCall = "FIELDGOAL"_word;
  return PlayBoxCode::FieldGoalReturn;
}

PlayBoxCode ChooseComputerFieldGoalDefense(GameFlow& f) {
  f.game.flow.FieldGoalDefenseChoice = "BLOCK";
  const PlayBoxCode next = f.phases.RunFieldGoalPlay(f);
  if (!f.game.modes.InstantMode) f.host.UpdateScreen(f.game, ScreenUpdate::ShowPlayCallingBox);
  return next;
}

PlayBoxCode ChooseComputerConversion(GameFlow& f) {
  auto& g = f.game;
  auto& s = g.situation;
  const int margin = Score(g, s.OffenseSide) - Score(g, s.DefenseSide);
  f.game.flow.ScoreMargin = margin;
  int choice = 1;
  if (f.rules.TwoPointConversions == 1 && s.Quarter == 4 && GoesForTwoAtMargin(margin)) choice = 2;
  // Independent of the two-point setting and the margin: from the side's second overtime series
  // on, this overrides a choice of one.
  if (CollegeOrHighSchoolOvertime(f) && f.game.flow.OvertimeSeriesCount[s.OffenseSide] > 1) choice = 2;

  if (choice == 1) {
    f.game.flow.ConversionKind = "TRYONE";
    f.phases.RunConversionPlay(f);
    s.Down = 1;
    s.YardsToGo = 10;
    // The spot is turned into yards to the goal attacked: a kickoff from the 35 with no adjustment
    // gives 65.
    s.BallSpot = 100 - f.rules.KickoffSpot - g.modes.KickoffSpotAdjustment;
    ClearPlayResultState(g);
    s.PlayBoxState = PlayBoxCode::Kickoff;
    CheckComputerKickReturner(f);
    ApplyOvertimePlacement(g, f.rules);
    // Read back from the state, not returned as a constant, so that whatever the overtime
    // placement leaves there reaches the caller.
    return s.PlayBoxState;
  }
  // The try is run from the 2 whoever chose it; the ball still stands on the
  // extra-point kick line here.
  f.game.flow.ConversionKind = "TRYTWO";
  s.BallSpot = 2;
  s.YardsToGo = 2;
  s.Down = 1;
  return PlayBoxCode::ExtraPointOffense;
}

}  // namespace fb
