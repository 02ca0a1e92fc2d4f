/*
 * Moves the chains after a play: new spot, down, distance and side in possession, plus the
 * third-down, fourth-down and first-down counts. UpdateDownAndDistance filters out calls after
 * which nothing should move and hands the rest to ChainCrew, whose steps all work on the shared
 * game state, so their order matters. Attempts are counted on the old down and distance, then the
 * ball moves, then the first down is tested, and only a fifth down that survives the test becomes
 * a turnover. BallSpot counts the yards to the goal the offence attacks, so each change of
 * possession mirrors it about 100.
 */
#include "engine/clock/DownAndDistance.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/Platoons.h"
#include "engine/stats/GameRecords.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

// In yards to the opponent's goal, so 80 is a side's own 20.
constexpr int kTouchbackSpot = 80;
constexpr int kCollegeOvertimeSpot = 25;
constexpr int kHighSchoolOvertimeSpot = 10;
// Before 1975 an incomplete fourth-down pass into the end zone gave the
// ball to the defence at its 20.
constexpr int kEndZonePassTouchbackBefore = 1975;
// The down is raised past 4 by the move and put back to 1 when the line was reached; a 5 still
// standing means the fourth down failed.
constexpr int kTurnoverOnDowns = 5;

// Pairs 1 with 2, in both directions.
int OppositeSide(int side) { return side % 2 == 1 ? side + 1 : side - 1; }

// Works for one play through references into the Game and environment, so it must not outlive
// them. It is built and run in a single statement.
class ChainCrew {
 public:
  ChainCrew(Game& game, GameEnvironment& env)
      : g_(game),
        env_(env),
        s_(game.situation),
        r_(game.result),
        pen_(game.penalty),
        collegeRules_(env.rules.IsCollege()),
        highSchoolRules_(env.rules.HighSchoolRules != 0),
        defenseAtSnap_(game.situation.DefenseSide) {}

  void Run() {
    Normalise();
    CountThirdAndFourthDowns();
    const bool intercepted = r_.PassResult == "I"sv;
    // Taken before anything moves. On an interception the fumble letter describes the return, not
    // the play, so such a play skips MoveByFumbleState, which would place the ball a second time.
    const bool interceptionFumbled = intercepted && r_.FumbleState != "N"sv;
    if (intercepted) Interception();
    if (!interceptionFumbled) MoveByFumbleState(intercepted);
    if (interceptionFumbled) FumbleOnInterceptionReturn();
    TestFirstDown();
    AutomaticFirstDownAndGoal();
    if (s_.Down == kTurnoverOnDowns && !s_.TouchdownFlag) TurnoverOnDowns();
    if (s_.TouchdownFlag && r_.PassResult != "I"sv && r_.FumbleState == "N"sv) s_.FirstDownFlag = true;
    // Clears a flag an earlier step may have set, so that CreditFirstDown books nothing when the
    // defence recovered.
    if (r_.FumbleState == "D"sv) s_.FirstDownFlag = false;
    CreditFirstDown();
    Finish(interceptionFumbled);
  }

 private:
  bool Overtime() const { return s_.Quarter > 4; }
  bool SeriesOvertime() const { return (collegeRules_ || highSchoolRules_) && Overtime(); }

  void SwapSides() { std::swap(s_.OffenseSide, s_.DefenseSide); }

  void FirstAndTen() {
    s_.Down = 1;
    // Inside the 10 the goal is the line to gain: from the 6 it is first and 6. The spot must
    // therefore be final before this is called.
    s_.YardsToGo = s_.BallSpot < 10 ? s_.BallSpot : 10;
  }

  // Uses the defence noted at construction, since the sides may have been swapped by now. Any
  // stored kind other than the two known ones becomes "MAN".
  void RestoreCoverageKind() {
    const std::string& kind = g_.drive.CoverageKindBySide[defenseAtSnap_];
    g_.defense.CoverageKind = (kind == "MAN"sv || kind == "ZONE"sv) ? kind : "MAN";
  }

  // Under the series overtime the side losing the ball has played a series,
  // and the next one starts a drive of its own.
  void CountOvertimeSeries() {
    if (!SeriesOvertime()) return;
    // Charged to the current offence, so this has to run before SwapSides.
    ++g_.flow.OvertimeSeriesCount[s_.OffenseSide];
    s_.DrivePlays = 0;
    g_.flow.DriveSeconds = 0;
    g_.flow.DriveYards = 0;
  }

  void ChangePossessionHousekeeping() {
    CountOvertimeSeries();
    s_.Tempo = 0;
    s_.TempoBeforeStop = 0;
    s_.ClockStopped = true;
    s_.NewSeries = true;
    RestoreCoverageKind();
  }

  // Once both sides have had as many series, the side that had the ball last
  // keeps it for the next period.
  void OvertimeAlternation() {
    if (!SeriesOvertime()) return;
    // Called after a swap, which it undoes when the counts are level. At 1 to 0 the swap stands
    // and the other side gets its series; at 1 to 1 the second swap leaves the ball with the side
    // that just had it.
    if (g_.flow.OvertimeSeriesCount[1] == g_.flow.OvertimeSeriesCount[2]) SwapSides();
  }

  // Overwrites spot and distance, so callers run it after their own placing of the ball. With both
  // rule sets on, the high school spot wins because it is written last; other overtimes keep the
  // spot they have.
  void OvertimeRestart() {
    if (!Overtime()) return;
    if (collegeRules_) {
      s_.BallSpot = kCollegeOvertimeSpot;
      s_.PlayBoxState = PlayBoxCode::Offense;
      s_.Down = 1;
      s_.YardsToGo = 10;
    }
    if (highSchoolRules_) {
      s_.PlayBoxState = PlayBoxCode::Offense;
      s_.Down = 1;
      s_.YardsToGo = 10;
      s_.BallSpot = kHighSchoolOvertimeSpot;
    }
  }

  void SelectPlatoons() { SelectActivePlatoons(g_, env_.rules); }

  void Normalise() {
    // The move subtracts PlayYards from the spot, so yards left on an incompletion or interception
    // would shift the ball wrongly.
    if (r_.PassResult == "X"sv || r_.PassResult == "I"sv) r_.PlayYards = 0;
    s_.OffenseSide = OppositeSide(s_.DefenseSide);
    if (s_.TouchdownFlag && r_.PassResult != "I"sv && r_.FumbleState == "N"sv) s_.FirstDownFlag = true;
  }

  // Runs before the ball moves because it compares the play with the old down and distance.
  // Gaining exactly the distance is not enough alone: 3 yards on third and 3 converts only with a
  // good measurement or a touchdown.
  void CountThirdAndFourthDowns() {
    // An accepted foul that replays the down is no attempt.
    const bool attempt = !pen_.PenaltyAccepted || pen_.LossOfDown || pen_.PenaltyYards >= 0;
    if (!attempt) return;
    const std::string& measure = g_.snap.MeasureResult;
    const bool converted =
        r_.PlayYards > s_.YardsToGo || measure == "GOOD"sv || measure == "AUTOMATIC"sv || s_.TouchdownFlag;
    const int offense = s_.OffenseSide;
    if (s_.Down == 3) {
      ++g_.flow.ThirdDownAttempts[offense];
      if (converted) ++g_.flow.ThirdDownConversions[offense];
    }
    if (s_.Down == 4 && (r_.PlayKind == kPlayKindRun || r_.PlayKind == kPlayKindPass)) {
      ++g_.tables.FourthDownAttempts[offense];
      if (converted) {
        ++g_.tables.FourthDownConversions[offense];
        ++g_.Offense().misc.fourthDownsMade[kGameElement];
      }
    }
  }

  void Interception() {
    ChangePossessionHousekeeping();
    // From the 60, a pass picked off 15 yards deep and returned 10 gives 100 - (60 - 15) - 10 =
    // 45. A catch beyond the goal line without a return exceeds 99 and becomes a touchback.
    s_.BallSpot = 100 - (s_.BallSpot - r_.InterceptionDepth) - r_.InterceptionReturnYards;
    if (s_.BallSpot < 0) s_.BallSpot = 0;
    if (s_.BallSpot > 99) s_.BallSpot = kTouchbackSpot;
    FirstAndTen();
    SwapSides();
    OvertimeAlternation();
    SelectPlatoons();
    s_.DrivePlays = 0;
    g_.flow.DriveYards = 0;
    s_.Tempo = 0;
    s_.PossessionChanged = true;
    s_.TempoBeforeStop = 0;
    OvertimeRestart();
  }

  void MoveByFumbleState(bool intercepted) {
    if (r_.PassResult == "X"sv) SetLetterMark(r_.FumbleState, 'N');
    const int kickDistance = g_.kick.KickDistance;
    const int kickReturn = g_.kick.KickReturnYards;
    if (r_.FumbleState == "O"sv) {
      s_.NewSeries = true;
      // Gains and fumble advances both bring the goal closer: from the 40, a gain of 6 and an
      // advance of 2 leave 32. The distance shrinks by the same 8.
      s_.BallSpot = std::max(
          s_.BallSpot + kickReturn - r_.PlayYards - r_.FumbleReturnYards - kickDistance - pen_.PenaltyYards, 0);
      s_.YardsToGo = s_.YardsToGo - r_.PlayYards - r_.FumbleReturnYards - pen_.PenaltyYards;
      ++s_.Down;
      // The kicking team's own recovery of a kick is a new series.
      if (kickDistance > 0) {
        s_.Down = 1;
        s_.YardsToGo = 10;
      }
    } else if (r_.FumbleState == "D"sv) {
      ChangePossessionHousekeeping();
      // Seen from the recovering side, so the offence's gain counts against it: from the 60, a
      // gain of 8 and a return of 5 give 100 - 60 + 8 - 5 = 43.
      s_.BallSpot =
          100 - s_.BallSpot + r_.PlayYards + kickDistance - r_.FumbleReturnYards - kickReturn - pen_.PenaltyYards;
      if (s_.BallSpot > 99) s_.BallSpot = kTouchbackSpot;
      // The recovery was carried into the end zone.
      if (s_.BallSpot < 0) {
        s_.BallSpot = 0;
        s_.TouchdownFlag = true;
      }
      s_.YardsToGo = 10;
      s_.Down = 1;
      g_.offense.OffenseAlignment = 0;
      // With a touchdown on the recovery the sides stay as they were at this point.
      if (!s_.TouchdownFlag) {
        SwapSides();
        SelectPlatoons();
        OvertimeAlternation();
      }
      s_.DrivePlays = 0;
      g_.flow.DriveYards = 0;
      s_.PossessionChanged = true;
      OvertimeRestart();
    } else {
      s_.BallSpot = s_.BallSpot - r_.PlayYards - pen_.PenaltyYards;
      s_.YardsToGo = s_.YardsToGo - r_.PlayYards - pen_.PenaltyYards;
      if (!pen_.PenaltyAccepted || pen_.LossOfDown) ++s_.Down;
      // A plain interception also passes through here, already placed as first down, so the
      // increment above has to be undone.
      if (intercepted) s_.Down = 1;
    }
  }

  void FumbleOnInterceptionReturn() {
    s_.Down = 1;
    s_.NewSeries = true;
    // The passing team got the ball back; on "D" the intercepting team keeps
    // the spot of its return.
    if (r_.FumbleState == "O"sv) {
      SwapSides();
      // Interception placed the ball from the intercepting side's view, so returning it to the
      // passing team mirrors it again: 30 becomes 70.
      s_.BallSpot = 100 - s_.BallSpot;
      OvertimeAlternation();
    }
  }

  void TestFirstDown() {
    if (r_.FumbleChangedHands) {
      s_.Down = 1;
      s_.YardsToGo = 10;
      return;
    }
    const auto firstDown = [this] {
      s_.Down = 1;
      s_.YardsToGo = 10;
      s_.FirstDownFlag = true;
    };
    // Below zero the line was clearly passed. Exactly zero is too close to call, and needs an
    // accepted penalty or a measurement in the offence's favour.
    if (s_.YardsToGo < 0) {
      firstDown();
    } else if (s_.YardsToGo == 0) {
      s_.NewSeries = true;
      const std::string& measure = g_.snap.MeasureResult;
      const bool measuredMade = measure == "GOOD"sv || measure == "AUTOMATIC"sv;
      if (pen_.PenaltyAccepted) {
        firstDown();
      } else if (r_.PassResult != "X"sv && measuredMade && (g_.modes.InstantMode || !s_.TouchdownFlag)) {
        firstDown();
      }
    }
  }

  void AutomaticFirstDownAndGoal() {
    if (pen_.AutomaticFirstDown) {
      if (s_.YardsToGo > 0) s_.FirstDownFlag = true;
      s_.Down = 1;
      s_.YardsToGo = 10;
    }
    // Comes after the steps that set a flat 10, and turns first and 10 at the 7 into first and 7.
    if (s_.YardsToGo > s_.BallSpot) s_.YardsToGo = s_.BallSpot;
  }

  void TurnoverOnDowns() {
    s_.ClockStopped = true;
    if (Overtime()) {
      g_.tables.OvertimePossessed[s_.OffenseSide] = 1;
      CountOvertimeSeries();
    }
    // After a safety the sides are not exchanged and no drive is ended here.
    if (!g_.snap.SafetyFlag) {
      SwapSides();
      OvertimeAlternation();
      g_.offense.OffenseAlignment = 0;
      EndDrive(g_, "Turnover on downs");
    }
    s_.Tempo = 0;
    s_.TempoBeforeStop = 0;
    s_.NewSeries = true;
    s_.PossessionChanged = true;
    RestoreCoverageKind();
    SelectPlatoons();

    // Kept from before the mirroring, as the pass depth is measured towards the old goal: 15 deep
    // from the 12 reached the end zone.
    const int spotBefore = s_.BallSpot;
    s_.BallSpot = std::abs(100 - s_.BallSpot);
    if (env_.rules.RulesYear < kEndZonePassTouchbackBefore && r_.PassResult == "X"sv &&
        g_.matchups.PassDepth >= spotBefore)
      s_.BallSpot = kTouchbackSpot;
    FirstAndTen();
    s_.BallSpot = std::max(s_.BallSpot, 0);
    OvertimeRestart();
  }

  void CreditFirstDown() {
    if (!s_.FirstDownFlag) return;
    PlaySide& offense = g_.Side(s_.OffenseSide);
    ++g_.tables.FirstDowns[s_.OffenseSide];
    if (pen_.FlagOnPlay) {
      ++offense.misc.penaltyFirstDowns[kGameElement];
      return;
    }
    const int carrier = g_.offense.BallCarrier;
    // The carrier indexes the player statistics, so a slot outside the range gets no personal
    // credit while the team's count still rises.
    const bool validCarrier = carrier >= 1 && carrier <= kMaxPlayerSlot;
    if (r_.PlayKind == kPlayKindRun) {
      if (validCarrier) ++PlayerStats(offense, StatsKindCode::CurrentGame, carrier).rushingFirstDowns;
      ++offense.misc.rushingFirstDowns[kGameElement];
    } else if (r_.PlayKind == kPlayKindPass) {
      if (validCarrier && r_.PassResult == "C"sv)
        ++PlayerStats(offense, StatsKindCode::CurrentGame, carrier).receivingFirstDowns;
      ++offense.misc.passingFirstDowns[kGameElement];
    }
  }

  void Finish(bool interceptionFumbled) {
    if (s_.TouchdownFlag) s_.NewSeries = true;
    if (!g_.modes.InstantMode) {
      env_.host.UpdateScreen(g_, ScreenUpdate::RedrawField);
      env_.host.UpdateScreen(g_, ScreenUpdate::RefreshGameScreen);
    }
    s_.OffenseSide = OppositeSide(s_.DefenseSide);
    s_.BallSpot = std::clamp(s_.BallSpot, 0, 99);
    // Interception set the distance for the other side's spot. Picked off at the 4 and fumbled
    // back, the ball is at 96, and the distance must be 10 again. The clamp above comes first so
    // this reads a valid spot.
    if (interceptionFumbled) FirstAndTen();
    s_.YardsToGo = std::max(s_.YardsToGo, 0);
    s_.BallSpot = std::clamp(s_.BallSpot, 0, 99);
  }

  Game& g_;
  GameEnvironment& env_;
  GameSituation& s_;
  PlayResult& r_;
  PenaltyState& pen_;
  const bool collegeRules_;
  const bool highSchoolRules_;
  // A copy, not a reference, so it survives the swaps.
  const int defenseAtSnap_;
};

bool PreSnapFoul(const std::string& category) {
  return category == "OFFPRE"sv || category == "DEFPRE"sv || category == "DELAY"sv;
}

}  // namespace

// The done mark is set before the remaining exits, so a play that moves nothing also counts as
// handled. Outside the now-playing view the mark does not hold back a second call, which would
// move the ball again.
void UpdateDownAndDistance(Game& game, GameEnvironment& env) {
  // In the now-playing view both the snap driver and the autoplay pause may
  // ask; the chains move once.
  if (game.marks.DownDistanceDone == 1 && game.period.NowPlayingViewActive) return;
  game.marks.DownDistanceDone = 1;
  if (game.snap.CanceledPlay == 1) return;
  const CallWord& call = game.offense.OffensivePlayCall;
  if (game.drive.PeriodEndedBeforeSnap == 1 || call.Is("TIME-OFFENSE") || call.Is("NO-PLAY") ||
      game.defense.DefensivePlayCall.Is("TIME-DEFENSE"))
    return;
  // A foul before the snap is marched off by the penalty itself.
  if (PreSnapFoul(game.penalty.FoulCategory) || game.penalty.DownNotCounted) return;
  ChainCrew(game, env).Run();
}

}  // namespace fb
